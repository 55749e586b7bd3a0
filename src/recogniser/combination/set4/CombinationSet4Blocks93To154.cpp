// Combination set 4, blocks 93 to 154: joins that complete kanji from their
// parts, in rule order. The lines of a block are tried in order for a seed;
// code(x) is a partner's code when its search found it, code(x()) later.

#include "recogniser/combination/set4/CombinationSet4Blocks.h"

namespace recogniser::cset4 {

// Two separate routes lead out of a 238: a second 238 or a tick as j, and failing that a k and l
// pair. j.code() keeps the value from the search even after a join has used j, so the two j lines
// exclude each other whatever the first one did to the radicals.
void combinationSet4Block93(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 238)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 238 && !Tick(x) && DirAbove(i, x) && Near(B(i).Y, T(x).Y, 15) && Near(C(i).X, T(x).Y, 10))
                   || (code(x) == 238 && !Above(i, x) && DirAbove(i, x) && Near(B(i).Y, T(x).Y, 15)
                       && Near(C(i).X, T(x).Y, 10))
                   || (Tick(x) && Above(i, x));
        });
        auto k = search(ctx, [&](int x) { return codeIn(x, {69, 582, 1862}) && WithinX(i, x, 0) && WithinY(i, x, 5); });
        auto l = search(ctx, [&](int x) { return Tick(x) && XIn(T(i), L(x), R(x), 3) && Near(T(i).Y, C(x).Y, 10); });
        if (j() && j.code() == 238)
            joinLive("C4.93", 596, i, j());
        if (j() && j.code() != 238)
            joinLive("C4.93", 1456, i, j());
        // The seed's code is read afresh here, because a join above may have taken it. A radical
        // that has been joined no longer carries its positive code, so this line runs when no j
        // was found or when the j join was refused.
        if (code(i) == 238 && k() && l())
            joinLive("C4.93", 626, l(), k(), i);
    });
}

void combinationSet4Block94(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {30, 1814}))
            return;
        auto j = search(ctx, [&](int x) {
            // The reach below the seed depends on the partner. With B(i).Y = 200 and H(i) = 80, a
            // 213 or 761 needs T(x).Y under 220, while a 2060 needs its B(x).Y under 240. Both
            // must also have T(x).Y above KeyPoint(i).Y less one DrawingUnit.
            return (codeIn(x, {213, 761}) && T(x).Y > KeyPoint(i).Y - DrawingUnit && H(i) / 4 + B(i).Y > T(x).Y
                    && L(i).X - 2 * DrawingUnit < L(x).X)
                   || (code(x) == 2060 && T(x).Y > KeyPoint(i).Y - DrawingUnit && H(i) / 2 + B(i).Y > B(x).Y
                       && WithinX(x, i, 3));
        });
        if (in(j.code(), {213, 761}))
            joinLive("C4.94", 452, i, j());
        // The 1453 join also asks that CombinationChanged is still clear, a condition the 452 join
        // does not have. Once something has set that flag, a fitting 2060 is passed over here.
        if (j.code() == 2060 && !CombinationChanged)
            joinLive("C4.94", 1453, i, j());
    });
}

void combinationSet4Block95(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {578, 1005}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {72, 317, 636}) && Stk(0, x, i); });
        if (in(j.code(), {72, 317, 636}))
            joinLive("C4.95", 1308, i, j());
    });
}

// The 1076 is passed to the join before the seed, unlike in block 95, where the seed goes first.
// Keep the order of the parts when editing these calls, since the blocks choose it case by case.
void combinationSet4Block96(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {226, 510, 520, 950}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 1076 && Above(x, i); });
        if (j.code() == 1076)
            joinLive("C4.96", 424, j(), i);
    });
}

// A match sets the kanji directly and joins nothing, so this block leaves the seed and its partner
// as they were. The partner's code alone picks the kanji.
void combinationSet4Block97(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 3473)
            return;
        auto j = search(ctx, [&](int x) {
            // The partner must end clear of the seed's lower fifth. With B(i).Y = 300 and H(i) =
            // 100, B(x).Y has to be less than 280; a partner at exactly 280 fails.
            return codeIn(x, {1321, 2085}) && Stk(1, x, i) && B(i).Y - H(i) / 5 > B(x).Y;
        });
        if (j.code() == 2085)
            setDirectKanji("C4.97", 1286);
        if (j.code() == 1321)
            setDirectKanji("C4.97", 3190);
    });
}

// One search covers two kinds of partner. A 262, 2085 or 3726 completes the seed by itself, while
// a 16 centred in the seed is just the core of a four-part join and needs k and l as well.
void combinationSet4Block98(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 14)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 16 && CentreIn(x, i, 0))
                   || (codeIn(x, {262, 2085, 3726}) && ShareRow(i, x) && WithinX(x, i, 0));
        });
        // k and l are both placed relative to j, not to the seed: k directly above it and l
        // directly below. They count solely on the 16 line, so the three two-part joins ignore
        // them.
        auto k = search(ctx, [&](int x) { return codeIn(x, {15, 38, 182, 1546}) && DirAbove(x, j()); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {17, 1877}) && DirAbove(j(), x); });
        if (j.code() == 262)
            joinLive("C4.98", 3618, i, j());
        if (j.code() == 2085)
            joinLive("C4.98", 1551, i, j());
        if (j.code() == 3726)
            joinLive("C4.98", 3119, i, j());
        if (j.code() == 16 && k() && l())
            joinLive("C4.98", 3377, i, j(), k(), l());
    });
}

// The four-part 1590 has first claim on the seed, and 988, made from m and the seed, is the
// fallback. The four 988 lines split the remaining cases by which of j, k and l was missing, so
// that at most one of them matches.
void combinationSet4Block99(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 657)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 15 && DirAbove(x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {226, 520, 950}) && Above(i, x); });
        // l hangs from k rather than from the seed, so it has meaning only once k is found. That
        // is why the lines below test k() before l().
        auto l = search(ctx, [&](int x) { return codeIn(x, {45, 589, 622, 1881}) && DirAbove(k(), x); });
        auto m = search(ctx, [&](int x) { return codeIn(x, {261, 294, 553}) && DirAbove(x, i); });
        if (j.code() == 15 && k() && l())
            joinLive("C4.99", 1590, i, j(), k(), l());
        // With j, k and l all present the 1590 join has just been tried, so the seed's code is
        // read again to see whether it was refused. The three lines after this one need no such
        // test, since a part was missing and 1590 was not tried.
        if (j.code() == 15 && k() && l() && code(i) == 657 && m())
            joinLive("C4.99", 988, m(), i);
        if (j.code() == 15 && k() && !l() && m())
            joinLive("C4.99", 988, m(), i);
        if (j.code() == 15 && !k() && m())
            joinLive("C4.99", 988, m(), i);
        if (!j() && m())
            joinLive("C4.99", 988, m(), i);
    });
}

// The partner's code first decides the family: the 269 group gives 260 and ends there, while 199,
// 873 and 19 go on to choose between 2162 and 255. A 77 above either part blocks 255 but has no
// say over 260 or 2162.
void combinationSet4Block100(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {199, 873}))
            return;
        auto j = search(ctx, [&](int x) {
            const bool right = L(x).X > R(i).X;
            // Neither radical's left end may fall inside the other's span, and they must not share
            // a column. This stricter test is used just for an 873 lying to the right; the later
            // alternatives accept a 199 or 873 exactly when the spans do overlap.
            const bool apart = !ShareCol(i, x) && !XIn(L(x), L(i), R(i), 0) && !XIn(L(i), L(x), R(x), 0);
            return (codeIn(x, {269, 403, 1444, 1617}) && ShareRow(i, x) && right)
                   || (codeIn(x, {269, 403, 1444, 1617}) && YIn(B(i), T(x), B(x), 0) && right)
                   || (codeIn(x, {269, 403, 1444, 1617}) && YIn(B(x), T(i), B(i), 0) && right)
                   || (code(x) == 873 && apart && YIn(B(i), T(x), B(x), 0) && right)
                   || (code(x) == 873 && apart && YIn(B(x), T(i), B(i), 0) && right)
                   || (code(x) == 873 && apart && ShareRow(i, x) && right)
                   || (codeIn(x, {199, 873}) && XIn(L(i), L(x), R(x), 0))
                   || (codeIn(x, {199, 873}) && XIn(L(x), L(i), R(i), 0))
                   || (codeIn(x, {199, 873}) && ShareCol(i, x))
                   || (code(x) == 19 && 10 * W(x) < QuilloFieldWidth && SameXSpan8(m1(i), m1(x)));
        });
        // k is sought at the lower end of j: T(x).Y within 15 of B(j()).Y, and B(j()) between L(x)
        // and C(x) with a tolerance of 5. It therefore has to meet j in the first half of its own
        // span.
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {19, 516, 1829, 8004, 8017}) && Near(B(j()).Y, T(x).Y, 15) && XIn(B(j()), L(x), C(x), 5);
        });
        auto l = search(ctx, [&](int x) { return (code(x) == 77 && Above(x, i)) || (code(x) == 77 && Above(x, j())); });
        const int cj = j.code();
        if (in(cj, {269, 403, 1444, 1617}))
            joinLive("C4.100", 260, i, j());
        // Past this point j is a 199, 873 or 19. The return also ends the work for a seed that has
        // just been offered as 260, so none of the 255 lines can see it.
        if (!in(cj, {199, 873}) && cj != 19)
            return;
        // Each flag narrows the one before it. For T(i).Y = 100, H(i) = 30 and a j in the same
        // column with T(j()).Y = 140, H(j()) = 50 and W(j()) = 20, all four are true. They are
        // worked out before the joins, so a join cannot alter the choice.
        const bool col = in(cj, {199, 873}) && ShareCol(i, j());
        const bool lower = col && T(j()).Y > T(i).Y;
        const bool taller = lower && H(j()) > H(i);
        const bool upright = taller && H(j()) > W(j());
        if (upright && k())
            joinLive("C4.100", 2162, i, j(), k());
        // This and the next five lines cover the ways of falling short of the 2162 case: no shared
        // column, not lower, not taller, not upright, upright without k, and a 19. Each gives 255
        // unless l is found. If 2162 was matched but refused, none of them applies.
        if (in(cj, {199, 873}) && !ShareCol(i, j()) && !l())
            joinLive("C4.100", 255, i, j());
        if (col && T(j()).Y <= T(i).Y && !l())
            joinLive("C4.100", 255, i, j());
        if (lower && H(j()) <= H(i) && !l())
            joinLive("C4.100", 255, i, j());
        if (taller && H(j()) <= W(j()) && !l())
            joinLive("C4.100", 255, i, j());
        if (upright && !k() && !l())
            joinLive("C4.100", 255, i, j());
        if (cj == 19 && !l())
            joinLive("C4.100", 255, i, j());
    });
}

// Block 100 reaches 2162 with three parts and has the seed codes used here among its choices for
// k. This block starts from such a part and needs just one short stroke beside it.
void combinationSet4Block101(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {1829, 1843, 8004, 8017}))
            return;
        auto j = search(ctx, [&](int x) {
            // The stroke has to end near the seed's upper left. With L(i).X = 100 and W(i) = 90,
            // R(x).X must lie between 70 and 130, and the length of its first member must be under
            // 45. B(x).Y may pass T(i).Y by less than one DrawingUnit.
            return codeIn(x, {13, 19, 199, 269, 403, 873, 1444, 1617}) && 2 * Len(m1(x)) < W(i)
                   && B(x).Y < T(i).Y + DrawingUnit && (T(i).Y - H(i) / 2) - DrawingUnit < B(x).Y
                   && W(i) / 3 + L(i).X > R(x).X && L(i).X - W(i) / 3 < R(x).X;
        });
        if (in(j.code(), {13, 19, 199, 269, 403, 873, 1444, 1617}))
            joinLive("C4.101", 2162, i, j());
    });
}

// The lower part may be a single 37 or two separate strokes, k and l. The pair is tried only when
// no 37 was found, so a refused 37 join does not fall back to it.
void combinationSet4Block102(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 260)
            return;
        auto j = search(ctx, [&](int x) {
            // The gap allowed under the seed grows with the partner: it must be less than twice
            // W(x). A 37 with W(x) = 40 may start up to, but not at, 80 below B(i).Y.
            return code(x) == 37 && ShareCol(i, x) && T(x).Y > B(i).Y && 2 * W(x) > T(x).Y - B(i).Y;
        });
        auto k = search(ctx, [&](int x) {
            // k lines up with the seed at the L side and l at the R side, each within 5. Both may
            // begin slightly before the seed ends, by less than one DrawingUnit.
            return codeIn(x, {269, 403, 873, 1444, 1617}) && Near(L(i).X, L(x).X, 5) && T(x).Y > B(i).Y - DrawingUnit;
        });
        auto l = search(ctx, [&](int x) {
            return codeIn(x, {199, 873}) && Near(R(i).X, R(x).X, 5) && T(x).Y > B(i).Y - DrawingUnit;
        });
        if (j.code() == 37)
            joinLive("C4.102", 225, i, j());
        if (!j() && k() && l())
            joinLive("C4.102", 225, i, k(), l());
    });
}

// Makes 225 from a seed and either one ready partner to its right or two strokes, k level with
// T(i).Y and l level with B(i).Y. The block then looks back at what the seed was, and turns the
// new radical into 64 when it was a 507.
void combinationSet4Block103(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {507, 1321, 1776, 8020, 8029}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {255, 1165, 1771, 1775, 3675}) && ShareRow(i, x) && L(x).X > R(i).X;
        });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {269, 403, 873, 1444, 1617}) && Near(T(i).Y, T(x).Y, 5) && L(x).X > R(i).X - DrawingUnit;
        });
        auto l = search(ctx, [&](int x) {
            // 873 is in both lists, so x != k() is needed to stop one stroke from serving as both
            // k and l. The last condition keeps l from ending well short of where k begins.
            return codeIn(x, {199, 873}) && x != k() && Near(B(i).Y, B(x).Y, 5) && L(x).X > R(i).X - DrawingUnit
                   && R(x).X > L(k()).X - DrawingUnit;
        });
        // Holds what joinLive returns, which is the slot of the new radical, or 0 when no join was
        // made. The recoding lines test it so that they do not write a code to slot 0.
        int made = 0;
        if (in(j.code(), {255, 1165, 1771, 1775, 3675}))
            made = joinLive("C4.103", 225, i, j());
        if (!j() && k() && l())
            made = joinLive("C4.103", 225, i, k(), l());
        // The 507 beside its partner is a whole 64.
        if (in(j.code(), {255, 1165, 1771, 1775, 3675}) && code(i) == -507 && made)
            setLiveCode("C4.103", made, 64);
        // The seed is tested for -507, not 507, because a join leaves its parts with their codes
        // negated. The sign shows that the seed was taken, and the number shows what it had been.
        if (!j() && k() && l() && code(i) == -507 && made)
            setLiveCode("C4.103", made, 64);
    });
}

// Builds the 2009 that block 142 looks for above a 19 when it makes 189. A 13 or 285 may seed it
// only if W(i) is less than H(i).
void combinationSet4Block104(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {13, 285}) && W(i) < H(i)))
            return;
        auto j = search(ctx, [&](int x) {
            // 285 is both a seed code and a partner code, hence the explicit i != x. The partner's
            // first member must be shorter than one and a half times the seed's: for a seed length
            // of 40, less than 60.
            return codeIn(x, {285, 403, 1444, 1617}) && i != x && PtInBox(T(i), L(x), R(x), -10, -10)
                   && 1.5 * Len(m1(i)) > Len(m1(x));
        });
        if (in(j.code(), {285, 403, 1444, 1617}))
            joinLive("C4.104", 2009, i, j());
    });
}

// A second way to 64: block 103 gets it by recoding a 225 made with a 507, and here a finished 225
// takes a 13 or 505 as its missing part.
void combinationSet4Block105(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 225)
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 505}) && XIn(T(x), L(i), R(i), 4) && WithinY(i, x, 0);
        });
        if (in(j.code(), {13, 505}))
            joinLive("C4.105", 64, i, j());
    });
}

void combinationSet4Block106(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {507, 810}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 942 && Stk(0, i, x); });
        if (j.code() == 942)
            joinLive("C4.106", 3115, i, j());
    });
}

void combinationSet4Block107(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 145)
            return;
        // The arguments of Stk change places between the two alternatives, so the 374 and the 314
        // are accepted on opposite sides of the seed. The tolerance differs too, 0 for the 374 and
        // 5 for the 314.
        auto j = search(ctx, [&](int x) { return (code(x) == 374 && Stk(0, x, i)) || (code(x) == 314 && Stk(5, i, x)); });
        if (j.code() == 314)
            joinLive("C4.107", 3335, i, j());
        if (j.code() == 374)
            joinLive("C4.107", 3629, i, j());
    });
}

// The two partners 209 and 3735 lead to the same 3402, so either form may be present. The other
// two have results of their own.
void combinationSet4Block108(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1446)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {209, 460, 583, 3735}) && Above(i, x); });
        if (in(j.code(), {209, 3735}))
            joinLive("C4.108", 3402, i, j());
        if (j.code() == 460)
            joinLive("C4.108", 3205, i, j());
        if (j.code() == 583)
            joinLive("C4.108", 3401, i, j());
    });
}

// The side is part of the rule: a 211 counts above the seed and is passed first in its join, while
// 58, 59 and 164 count directly below and are passed second.
void combinationSet4Block109(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 57)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 211 && Above(x, i)) || (codeIn(x, {58, 59, 164}) && DirAbove(i, x));
        });
        if (j.code() == 58)
            joinLive("C4.109", 3353, i, j());
        if (in(j.code(), {59, 164}))
            joinLive("C4.109", 1255, i, j());
        if (j.code() == 211)
            joinLive("C4.109", 805, j(), i);
    });
}

// Four results compete for a 474, tried in the order 3206, 1226, 3207, 3574. The long conditions
// split each result by what was found earlier, and read the seed's code again wherever an earlier
// line may already have used it.
void combinationSet4Block110(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 474)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 474 && Stk(0, i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 474 && OverPair(x, i, j()); });
        auto l = search(ctx, [&](int x) { return code(x) == 8 && Stk(1, x, i); });
        // m depends on l as well as on the seed, since it has to lie below l. A result that uses m
        // therefore asks for l() first.
        auto m = search(ctx, [&](int x) {
            return codeIn(x, {722, 1029, 1810, 3013, 3660, 3704, 3705}) && Stk(2, x, i) && Above(l(), x);
        });
        // n must begin less than one DrawingUnit past L(l()).X and still reach beyond C(i).X. For
        // L(l()).X = 50, a DrawingUnit of 10 and C(i).X = 90, that means L(x).X under 60 and
        // R(x).X over 90.
        auto n = search(ctx, [&](int x) {
            return codeIn(x, {29, 1780}) && WithinY(i, x, 5) && L(x).X < L(l()).X + DrawingUnit && C(i).X < R(x).X;
        });
        auto p = search(ctx, [&](int x) { return code(x) == 3268 && Stk(0, x, i); });
        // k is looked for only beside a j (it stands over the pair).
        auto hasK = [&] { return j() && k(); };
        const bool pair = j.code() == 474;
        if (pair && hasK())
            joinLive("C4.110", 3206, i, j(), k());
        // The refused 3206 leaves the seed to the lines below.
        if (pair && hasK() && code(i) == 474 && l() && m() && n())
            joinLive("C4.110", 1226, i, l(), m(), n());
        // Same join as the line above, for a pair that has no k. No new test of the seed is
        // needed, because 3206 asks for k and so cannot have been tried.
        if (pair && !hasK() && l() && m() && n())
            joinLive("C4.110", 1226, i, l(), m(), n());
        if (!j() && l() && m() && n())
            joinLive("C4.110", 1226, i, l(), m(), n());
        // 3207 is the 1226 group without n. The !n() matters: where n was found and the 1226 join
        // was refused, the seed does not drop to 3207 but goes on to the 3574 lines.
        if (pair && hasK() && code(i) == 474 && l() && m() && !n())
            joinLive("C4.110", 3207, i, l(), m());
        if (pair && !hasK() && l() && m() && !n())
            joinLive("C4.110", 3207, i, l(), m());
        if (!j() && l() && m() && !n())
            joinLive("C4.110", 3207, i, l(), m());
        if (pair && hasK() && code(i) == 474 && p())
            joinLive("C4.110", 3574, i, p());
        // l and m together mean that 1226 or 3207 was offered a moment ago, so the seed must still
        // read 474. In the next two lines one of them is missing, neither join was tried, and the
        // test is left out.
        if (pair && !hasK() && l() && m() && code(i) == 474 && p())
            joinLive("C4.110", 3574, i, p());
        if (pair && !hasK() && l() && !m() && p())
            joinLive("C4.110", 3574, i, p());
        if (pair && !hasK() && !l() && p())
            joinLive("C4.110", 3574, i, p());
        if (!j() && l() && m() && code(i) == 474 && p())
            joinLive("C4.110", 3574, i, p());
        if (!j() && l() && !m() && p())
            joinLive("C4.110", 3574, i, p());
        if (!j() && !l() && p())
            joinLive("C4.110", 3574, i, p());
    });
}

void combinationSet4Block111(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The rule is switched off while SequenceMode is set, and no seed is then examined
        // further.
        if (!(codeIn(i, {7, 255}) && !SequenceMode))
            return;
        auto j = search(ctx, [&](int x) {
            // The stroke may start above B(i).Y by less than a quarter of its own H(x). Sideways
            // the room is uneven: with L(i).X = 100, R(i).X = 140 and W(i) = 40 it must start
            // before 148 and end after 40.
            return codeIn(x, {13, 269, 285, 403, 505, 1444, 1617}) && H(x) / 4 + T(x).Y > B(i).Y
                   && W(i) / 5 + R(i).X > L(x).X && R(x).X > L(i).X - 1.5 * W(i);
        });
        if (in(j.code(), {13, 269, 285, 403, 505, 1444, 1617}))
            joinLive("C4.111", 2085, i, j());
    });
}

// Decides whether a radical of this family should read 1810, by how far one of its members rises.
// It recodes the seed in place and joins nothing; the 1809 beside it merely loosens the measure.
void combinationSet4Block112(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {722, 1029, 1810, 3013, 3660, 3704, 3705}))
            return;
        int e = 0;
        const auto& ms = rad(i).Members;
        // Members is read from index 1 and a value of 0 or less ends the list. The search stops at
        // the first member of kind 33; if there is none, e stays 0 and the seed is left alone
        // before e is used as a member number.
        for (int n = 1; n <= 99 && ms[n] > 0; ++n)
            if (SavedKind(ms[n]) == 33) {
                e = ms[n];
                break;
            }
        if (e == 0)
            return;
        auto k = search(ctx, [&](int x) { return code(x) == 1809 && ShareRow(i, x) && L(i).X > R(x).X; });
        // With an 1809 to the left, a third of H(i) is enough; without it, half is required. For
        // elB(e).Y = 200 and H(i) = 60, V1(e).Y must be under 180 in the first case and at most
        // 170 in the second.
        if (elB(e).Y - H(i) / 3 > V1(e).Y && k())
            recodeLive("C4.112", i, 1810);
        if (elB(e).Y - H(i) / 3 > V1(e).Y && !k() && elB(e).Y - H(i) / 2 >= V1(e).Y)
            recodeLive("C4.112", i, 1810);
    });
}

void combinationSet4Block113(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 294)
            return;
        auto j = search(ctx, [&](int x) {
            // The partner has to start inside the seed's extent and finish level with it: T(x).Y
            // strictly between T(i).Y and B(i).Y, and the two B values within 7.
            return codeIn(x, {37, 260, 3673}) && AlignX(i, x) && T(i).Y < T(x).Y && B(i).Y > T(x).Y
                   && Near(B(i).Y, B(x).Y, 7);
        });
        if (in(j.code(), {37, 260, 3673}))
            joinLive("C4.113", 253, i, j());
    });
}

void combinationSet4Block114(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int e = m3(i);
        // e > 0 stands before the uses of e, so a seed without a third member is dropped before
        // its points are read. That member must be the one that reaches B(i).Y exactly, and its Vn
        // must lie to the left of its V1.
        if (!(code(i) == 2060 && e > 0 && elB(e).Y == B(i).Y && Vn(e).X < V1(e).X))
            return;
        // The crossing point is read right after each crossing test.
        auto j = search(ctx, [&](int x) {
            if (!(codeIn(x, {285, 403, 1444, 1617}) && AlignX(i, x)))
                return false;
            // The early return matters beyond speed: CrossingPoints is read only after a test that
            // succeeded for this very pair, so a point left by another candidate is not mistaken
            // for this one.
            if (!StrokesCross(e, m1(x)))
                return false;
            // The point is copied at once because the next StrokesCross call may replace it. It
            // must then fall within the partner's first member in X, with tolerance 4, and within
            // e in Y, with tolerance 7.
            const PadPoint X = CrossingPoints[1];
            return XInEl(X, m1(x), 4) && YInEl(X, e, 7);
        });
        if (j())
            joinLive("C4.114", 209, i, j());
    });
}

// A 121, 540 or 1765 directly below settles the 297 as 408. Only when there is none do k and l
// count, and 1413 then needs both of them. Block 142 makes the same two results straight from its
// own seeds.
void combinationSet4Block115(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 297)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {121, 540, 1765}) && DirAbove(i, x); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {199, 873}) && Above(i, x); });
        auto l = search(ctx, [&](int x) { return code(x) == 167 && Stk(1, x, i); });
        if (in(j.code(), {121, 540, 1765}))
            joinLive("C4.115", 408, i, j());
        if (!j() && k() && l())
            joinLive("C4.115", 1413, i, k(), l());
    });
}

// Makes the 297 that block 115 starts from, and that block 122 accepts as a partner.
void combinationSet4Block116(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {75, 306, 628}))
            return;
        auto j = search(ctx, [&](int x) {
            // The partner starts lower than the seed, but no more than one seed height past its
            // end. With T(i).Y = 100, B(i).Y = 160 and H(i) = 60, T(x).Y must lie between 100 and
            // 220, both ends excluded.
            return codeIn(x, {199, 285, 873}) && WithinX(x, i, 0) && T(x).Y > T(i).Y && H(i) + B(i).Y > T(x).Y
                   && VPair(i, x);
        });
        if (in(j.code(), {199, 285, 873}))
            joinLive("C4.116", 297, i, j());
    });
}

// Blocks 117 to 120: one partner above or below, one result.
namespace {

// Shared body for blocks whose partner has a single code. partnerAbove just swaps the arguments of
// Above; the parts are joined seed first either way. The array behind seedCodes lives until the
// caller's full expression ends, so the list must not be kept for use after this call.
void stackedPair(CombinationContext& ctx, const char* label, std::initializer_list<int> seedCodes, int partner,
                 bool partnerAbove, int result)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, seedCodes))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == partner && (partnerAbove ? Above(x, i) : Above(i, x)); });
        if (j.code() == partner)
            joinLive(label, result, i, j());
    });
}

}  // namespace

void combinationSet4Block117(CombinationContext& ctx) { stackedPair(ctx, "C4.117", {72, 636}, 36, false, 140); }
// The one block of these four that wants its partner above the seed, so its flag is true.
void combinationSet4Block118(CombinationContext& ctx) { stackedPair(ctx, "C4.118", {407}, 60, true, 3170); }
void combinationSet4Block119(CombinationContext& ctx) { stackedPair(ctx, "C4.119", {1109}, 2061, false, 1110); }
void combinationSet4Block120(CombinationContext& ctx) { stackedPair(ctx, "C4.120", {1003}, 631, false, 3575); }

// The further pass is requested whenever a partner was found, since the value joinLive returns is
// not looked at. It gives rules that need the 669 another chance to see it.
void combinationSet4Block121(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {210, 727}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && DirAbove(i, x); });
        if (in(j.code(), {99, 137})) {
            joinLive("C4.121", 669, i, j());
            passAgain(ctx, "C4.121");
        }
    });
}

// Works on two kinds of seed, a 99 or 137 and a sufficiently large-valued 301, and two kinds of
// partner. A hook gives 471 or 215 by relative position; a mark gives 2 or 857 by whether it is a
// tick.
void combinationSet4Block122(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (ci < 1)
            return;
        auto j = search(ctx, [&](int x) {
            // The first two alternatives take a 43 or 1834 below the seed with T(x) inside its
            // span. The third works the other way up, with B(x).Y within 8 of T(i).Y in a shared
            // column, and is the one route by which a 19, 297, 1444 or 1617 gets in.
            return (codeIn(x, {43, 1834}) && !ShareCol(i, x) && DirAbove(i, x) && XIn(T(x), L(i), R(i), 3))
                   || (codeIn(x, {43, 1834}) && !Near(T(i).Y, B(x).Y, 8) && DirAbove(i, x) && XIn(T(x), L(i), R(i), 3))
                   || (codeIn(x, {19, 43, 297, 1444, 1617, 1834}) && ShareCol(i, x) && Near(T(i).Y, B(x).Y, 8));
        });
        const int cj = j.code();
        // Must come before the lines that read T(j()) and Tick(j()), since they need a real
        // partner slot.
        if (!j())
            return;
        const bool dot = in(ci, {99, 137});
        // A 301 counts only if ten times F1(i) exceeds F2(i). With F2(i) = 100, an F1(i) of 11
        // passes and 10 does not.
        const bool wide301 = ci == 301 && 10 * F1(i) > F2(i);
        const bool hook = in(cj, {43, 1834});
        const bool mark = in(cj, {19, 297, 1444, 1617});
        // Whether j is a tick is asked of j as it was found.
        const bool tick = Tick(j());
        if (hook && dot && T(j()).Y < T(i).Y)
            joinLive("C4.122", 471, i, j());
        if (hook && wide301 && T(j()).Y < T(i).Y)
            joinLive("C4.122", 471, i, j());
        // Equal T values belong here: only a partner strictly higher than the seed gives 471, and
        // a tie gives 215.
        if (hook && dot && T(j()).Y >= T(i).Y)
            joinLive("C4.122", 215, i, j());
        if (hook && wide301 && T(j()).Y >= T(i).Y)
            joinLive("C4.122", 215, i, j());
        int made = 0;
        if (mark && dot && tick)
            made = joinLive("C4.122", 2, i, j());
        if (mark && wide301 && tick)
            made = joinLive("C4.122", 2, i, j());
        // The seed on top: the 2 remembers it stands for 215.
        if (mark && dot && tick && made && T(i).Y == T(made).Y) {
            // Block 145 reads this mark. It turns such a 2 back into 215 when a fitting radical
            // stands directly below it, so the value written here and the one tested there have to
            // stay the same.
            F3(made) = 215;
            TraceRule(TraceSet, "C4.122", "feature 3 of the new radical := 215");
        }
        if (mark && wide301 && tick && made && T(i).Y == T(made).Y) {
            F3(made) = 215;
            TraceRule(TraceSet, "C4.122", "feature 3 of the new radical := 215");
        }
        if (mark && dot && !tick)
            joinLive("C4.122", 857, i, j());
        if (mark && wide301 && !tick)
            joinLive("C4.122", 857, i, j());
    });
}

// The bar j is the main partner: with k it gives 3132 and without k 3027. The 61 above is
// considered only when there is no bar.
void combinationSet4Block123(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {117, 182}))
            return;
        auto j = search(ctx, [&](int x) {
            if (!(codeIn(x, {269, 285, 403, 1444, 1617}) && W(x) < H(i)))
                return false;
            const bool reach = L(i).X - W(i) / 2 < R(x).X;
            // The four lines come down to two choices. The bar is either stacked on the seed or
            // carries Memo2 653 on its first member, and it is either no tick or at most half as
            // wide as the seed. With W(i) = 60, a tick passes up to W(x) = 30.
            return (Stk(6, x, i) && WithinY(x, i, 0) && reach && !Tick(x))
                   || (Stk(6, x, i) && WithinY(x, i, 0) && reach && 2 * W(x) <= W(i))
                   || (Memo2(m1(x)) == 653 && WithinY(x, i, 0) && reach && !Tick(x))
                   || (Memo2(m1(x)) == 653 && WithinY(x, i, 0) && reach && 2 * W(x) <= W(i));
        });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {19, 199, 873}) && WithinY(x, i, 0) && R(x).X > R(i).X && VPair(i, x);
        });
        auto l = search(ctx, [&](int x) { return code(x) == 61 && Above(x, i); });
        const bool bar = in(j.code(), {269, 285, 403, 1444, 1617});
        if (bar && k())
            joinLive("C4.123", 3132, i, j(), k());
        if (bar && !k())
            joinLive("C4.123", 3027, i, j());
        if (!j() && l())
            joinLive("C4.123", 1513, i, l());
    });
}

// 1555 and 1318 share the seed, and a 225 holding a 176 separates them. With both present an 85 or
// 625 is offered as 1555 and 1318 is ruled out; a 62 then makes nothing. The 225 is not one of the
// parts of 1318.
void combinationSet4Block124(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {62, 85, 625}))
            return;
        const int DU = DrawingUnit;
        auto j = search(ctx, [&](int x) { return code(x) == 225 && XIn(B(i), L(x), R(x), 10) && WithinY(x, i, 4); });
        auto k = search(ctx, [&](int x) { return code(x) == 176 && CentreIn(j(), x, 4); });
        // What serves as l depends on the seed. A 62 needs a tick near T(i), while an 85 or 625
        // needs a 61 beside it. The lines for 85 and 625 therefore repeat the test for 61, and
        // those for 62 do not.
        auto l = search(ctx, [&](int x) {
            return (ci == 62 && Tick(x) && XIn(T(i), L(x), R(x), 6) && Near(T(i).Y, B(x).Y, 7))
                   || (code(x) == 61 && ci != 62 && WithinY(x, i, 5) && L(i).X - W(i) / 2 < R(x).X
                       && B(i).X + 2 * DU > L(x).X);
        });
        auto m = search(ctx, [&](int x) {
            return codeIn(x, {175, 907}) && WithinY(x, i, 5) && L(x).X > B(i).X - DU && W(i) / 2 + R(i).X > L(x).X;
        });
        auto n = search(ctx, [&](int x) {
            // The tick must sit around the seed's lower end. With B(i).Y = 200, H(i) = 60 and a
            // DrawingUnit of 10, B(x).Y must be over 180 and T(x).Y under 230.
            return Tick(x) && XIn(B(i), L(x), R(x), 5) && B(i).Y - 2 * DU < B(x).Y && H(i) / 2 + B(i).Y > T(x).Y;
        });
        const bool has225 = j.code() == 225;
        if (has225 && in(ci, {85, 625}) && k())
            joinLive("C4.124", 1555, i, j(), k());
        if (has225 && ci == 62 && !k() && l() && m() && n())
            joinLive("C4.124", 1318, i, l(), m(), n());
        if (has225 && l.code() == 61 && in(ci, {85, 625}) && !k() && l() && m() && n())
            joinLive("C4.124", 1318, i, l(), m(), n());
        if (ci == 62 && !j() && l() && m() && n())
            joinLive("C4.124", 1318, i, l(), m(), n());
        if (l.code() == 61 && in(ci, {85, 625}) && !j() && l() && m() && n())
            joinLive("C4.124", 1318, i, l(), m(), n());
    });
}

// A 61 directly below completes any of the three seeds, and the seed's code picks the result. The
// code is read once into ci, so the first join cannot affect the second test.
void combinationSet4Block125(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {217, 221, 1164}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && DirAbove(i, x); });
        if (j() && ci == 217)
            joinLive("C4.125", 218, i, j());
        if (j.code() == 61 && in(ci, {221, 1164}))
            joinLive("C4.125", 3664, i, j());
    });
}

void combinationSet4Block126(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 346)
            return;
        // j and k are placed at the two ends of B(i).Y, one near L(i).X and the other near R(i).X,
        // with 20 allowed in both directions. The second accepts more codes, 285 and 505 as well
        // as 13.
        auto j = search(ctx, [&](int x) { return code(x) == 13 && Near(T(x).X, L(i).X, 20) && Near(T(x).Y, B(i).Y, 20); });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {13, 285, 505}) && Near(T(x).X, R(i).X, 20) && Near(T(x).Y, B(i).Y, 20);
        });
        if (j.code() == 13 && k())
            joinLive("C4.126", 772, i, j(), k());
    });
}

// Reaches the same 218 as block 125 from other parts: a 94 with a bar directly above it instead of
// a 217 with a 61 below.
void combinationSet4Block127(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 94)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {285, 403, 1444, 1617}) && DirAbove(x, i); });
        if (in(j.code(), {285, 403, 1444, 1617}))
            joinLive("C4.127", 218, i, j());
    });
}

// Blocks 128 and 129: one partner directly below.
namespace {

// Differs from stackedPair in asking for DirAbove instead of Above, and in taking one seed code.
// The two helpers are not interchangeable, because the relation they test is not the same.
void partnerBelow(CombinationContext& ctx, const char* label, int seedCode, int partner, int result)
{
    seeds(ctx, [&](int i) {
        if (code(i) != seedCode)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == partner && DirAbove(i, x); });
        if (j.code() == partner)
            joinLive(label, result, i, j());
    });
}

}  // namespace

void combinationSet4Block128(CombinationContext& ctx) { partnerBelow(ctx, "C4.128", 201, 1037, 1719); }
void combinationSet4Block129(CombinationContext& ctx) { partnerBelow(ctx, "C4.129", 1338, 61, 3701); }

// The 1003 is looked for above the seed and the 296 and 444 below it, yet in each case the seed is
// passed first to the join.
void combinationSet4Block130(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 124)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 1003 && Above(x, i)) || (codeIn(x, {296, 444}) && Above(i, x));
        });
        if (j.code() == 296)
            joinLive("C4.130", 3123, i, j());
        if (j.code() == 444)
            joinLive("C4.130", 3258, i, j());
        if (j.code() == 1003)
            joinLive("C4.130", 3358, i, j());
    });
}

// Both partners must share a column and a row with the seed, so the parts overlap. j has priority,
// and k is used only when there is no j, with k then passed before the seed.
void combinationSet4Block131(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {99, 137}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {69, 83, 582}) && ShareCol(i, x) && ShareRow(i, x); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {157, 302, 1046, 1779}) && ShareCol(i, x) && ShareRow(i, x); });
        if (in(j.code(), {69, 83, 582}))
            joinLive("C4.131", 16, i, j());
        if (!j() && k())
            joinLive("C4.131", 1021, k(), i);
    });
}

void combinationSet4Block132(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {269, 285, 403}))
            return;
        auto j = search(ctx, [&](int x) {
            // The seed must end within the 34: B(i).Y has to fall between T(x).Y and B(x).Y.
            // Sideways, a shared column or a B(i) within 5 of the 34's span will do.
            return (code(x) == 34 && ShareCol(i, x) && YIn(B(i), T(x), B(x), 0))
                   || (code(x) == 34 && XIn(B(i), L(x), R(x), 5) && YIn(B(i), T(x), B(x), 0));
        });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {272, 438, 3707}) && XIn(T(x), L(j()), R(j()), 5) && DirAbove(j(), x);
        });
        if (j.code() == 34 && k())
            joinLive("C4.132", 2120, i, j(), k());
    });
}

void combinationSet4Block133(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 2113)
            return;
        auto j = search(ctx, [&](int x) {
            // The mark has to be small and clear of the seed's lower third. With B(i).Y = 300 and
            // H(i) = 90, it needs H(x) under 45 and B(x).Y under 270.
            return codeIn(x, {13, 19, 285, 403, 1444, 1617}) && Stk(3, i, x) && 2 * H(x) < H(i)
                   && B(i).Y - H(i) / 3 > B(x).Y;
        });
        if (in(j.code(), {13, 19, 285, 403, 1444, 1617}))
            joinLive("C4.133", 2145, i, j());
    });
}

void combinationSet4Block134(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {45, 622, 1881}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {619, 620}) && Stk(0, x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {29, 648, 1780}) && UnderPair(x, j(), i, true); });
        if (in(j.code(), {619, 620}) && k())
            joinLive("C4.134", 3046, i, j(), k());
    });
}

// Collects four parts one by one, each search leaving out those already chosen, and then makes
// sure that nothing else lies within the group. The early returns are needed because later
// searches and the outer edges read the slots of the earlier parts.
void combinationSet4Block135(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {160, 176, 1221, 8026}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 19, 199, 285, 403, 1444, 1617}) && L(x).X < L(i).X && T(x).Y < B(i).Y
                   && T(i).Y - H(i) / 2 < B(x).Y;
        });
        if (!j())
            return;
        auto k = search(ctx, [&](int x) {
            // The code lists overlap, so x != j() stops one stroke from being taken twice. How far
            // up k may lie is measured by the seed's width: with T(i).Y = 100 and W(i) = 30,
            // B(x).Y must be over 40.
            return x != j() && codeIn(x, {13, 19, 199, 269, 285, 403, 873, 1444, 1617}) && R(x).X > R(j()).X
                   && R(x).X < R(i).X + W(i) && T(x).Y < B(i).Y && T(i).Y - 2 * W(i) < B(x).Y;
        });
        if (!k())
            return;
        auto l = search(ctx, [&](int x) {
            return x != j() && x != k() && codeIn(x, {13, 19, 199, 269, 285, 403, 873, 1444, 1617})
                   && L(x).X > L(i).X && R(x).X < R(i).X + 2 * W(i) && T(x).Y < B(i).Y + H(i) / 3
                   && T(i).Y - 2 * W(i) < B(x).Y;
        });
        if (!l())
            return;
        const int right = std::max({R(i).X, R(k()).X, R(l()).X});
        const int top = std::min({T(i).Y, T(k()).Y, T(l()).Y});
        const int bottom = std::max(B(i).Y, B(j()).Y);
        // m is an intruder: a live radical outside the group that lies wholly inside its edges.
        // Finding one cancels the join. The comparisons are strict, so a radical that just touches
        // an edge does not count as inside.
        auto m = search(ctx, [&](int x) {
            return code(x) >= 1 && x != i && x != j() && x != k() && x != l() && L(x).X > L(j()).X && R(x).X < right
                   && T(x).Y > top && B(x).Y < bottom;
        });
        if (!m())
            joinLive("C4.135", 2061, i, j(), k(), l());
    });
}

// The three-part counterpart of block 135. It does without 8026 as a seed, and a seed already used
// for a 2061 no longer carries one of the codes asked for here.
void combinationSet4Block136(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {160, 176, 1221}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 19, 199, 873}) && L(x).X > T(i).X && R(x).X < R(i).X && T(x).Y < B(i).Y
                   && T(i).Y - 2 * W(i) < B(x).Y;
        });
        if (!j())
            return;
        auto k = search(ctx, [&](int x) {
            return x != j() && codeIn(x, {13, 19, 199, 873}) && L(x).X > L(i).X && R(x).X < R(i).X + 2 * W(i)
                   && T(x).Y < B(i).Y + H(i) / 3 && T(i).Y - 2 * W(i) < B(x).Y;
        });
        if (!k())
            return;
        // The box's left edge is the seed's and its bottom the lowest of the
        // three, as block 135 takes the group's outer edges.
        const int left = std::min({L(i).X, L(j()).X, L(k()).X});
        const int right = std::max({R(i).X, R(j()).X, R(k()).X});
        const int top = std::min({T(i).Y, T(j()).Y, T(k()).Y});
        const int bottom = std::max({B(i).Y, B(j()).Y, B(k()).Y});
        // As in block 135, one live radical strictly inside the edges is enough to drop the join.
        auto m = search(ctx, [&](int x) {
            return code(x) >= 1 && x != i && x != j() && x != k() && L(x).X > left && R(x).X < right && T(x).Y > top
                   && B(x).Y < bottom;
        });
        if (!m())
            joinLive("C4.136", 3737, i, j(), k());
    });
}

// Finds three strokes under a 77 for the same 2120 that block 132 builds from other parts. They
// share one code list and one position test, so the searches can tell them apart only by excluding
// the slots already taken.
void combinationSet4Block137(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 77)
            return;
        // A stroke may end a little above the seed's own end, by less than a tenth of H(i). With
        // B(i).Y = 200 and H(i) = 50, B(x).Y must be over 195.
        auto below = [&](int x) { return WithinX(x, i, 2) && B(i).Y - H(i) / 10 < B(x).Y; };
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 19, 199, 269, 285, 403, 873, 1444, 1617}) && below(x); });
        if (!j())
            return;
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {13, 19, 199, 269, 285, 403, 873, 1444, 1617}) && j() != x && below(x);
        });
        if (!k())
            return;
        auto l = search(ctx, [&](int x) {
            return codeIn(x, {13, 19, 199, 269, 285, 403, 873, 1444, 1617}) && j() != x && x != k() && below(x);
        });
        if (!l())
            return;
        auto m = search(ctx, [&](int x) {
            const bool other = code(x) >= 1 && i != x && j() != x && x != k() && x != l() && L(x).X > L(i).X
                               && R(x).X < R(i).X && T(x).Y > B(i).Y;
            // Passing any one of the three comparisons is enough, so the limit is the largest B
            // value of the strokes. With 200, 220 and 240, a radical ending at 230 blocks the join
            // and one ending at 245 does not.
            return (other && B(x).Y < B(l()).Y) || (other && B(x).Y < B(k()).Y) || (other && B(x).Y < B(j()).Y);
        });
        if (!m())
            joinLive("C4.137", 2120, i, j(), k(), l());
    });
}

// Recognises a whole character by counting strokes above the 267. It accepts exactly four simple
// strokes, however they were grouped into radicals, and only when nothing else live remains on the
// pad. It then merges them and sets the kanji directly.
void combinationSet4Block138(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 267)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && Stk(8, x, i); });
        if (!j())
            return;
        // Slots 1 to 4 are used and index 0 stays free, in line with radical numbers that start at
        // 1. Unused places remain 0 and are passed on as such when two or three radicals are
        // joined.
        int a[5] = {0, 0, 0, 0, 0};
        int noted = 0;
        int strokes = 0;
        for (int l = 1; l <= ctx.RadicalSlotCount; ++l) {
            // A radical with a fifth member is skipped here, so the loop over four members below
            // sees the whole of each one it counts. A skipped radical is not noted, and if live it
            // makes the later check give up.
            if (l == i || l == j() || !Above(l, i) || code(l) < 1 || m5(l) != 0)
                continue;
            for (int n = 1; n <= 4 && rad(l).Members[n] > 0; ++n) {
                const int k = SavedKind(rad(l).Members[n]);
                // One member of another kind ends the work on this seed altogether, not just on
                // this radical.
                if (!(k == 1 || k == 2 || k == 3 || k == 4 || k == 27 || k == 29 || k == 30 || k == 58))
                    return;
                // The test notes a radical once, at its first member, even though the stroke count
                // grows with each member. A fifth radical ends the attempt, since there is room
                // for four.
                if (std::find(a + 1, a + 1 + noted, l) == a + 1 + noted) {
                    if (noted == 4)
                        return;
                    a[++noted] = l;
                }
                // Kinds 29 and 30 count as two strokes. One member of kind 29 and two of kind 1
                // give 2 + 1 + 1 = 4, which passes.
                strokes += (k == 29 || k == 30) ? 2 : 1;
            }
        }
        if (strokes != 4)
            return;
        // No other live radical: every live one is i, j or noted.
        for (int x = 1; x <= ctx.RadicalSlotCount; ++x)
            if (code(x) >= 1 && x != i && x != j() && std::find(a + 1, a + 1 + noted, x) == a + 1 + noted)
                return;
        // The strokes above as one 487; a single radical above takes the
        // code itself (a join of one radical would read slot 0).
        if (noted >= 2)
            joinLive("C4.138", 487, a[1], a[2], a[3], a[4]);
        else if (noted == 1)
            recodeLive("C4.138", a[1], 487);
        setDirectKanji("C4.138", 3373);
    });
}

// The 99 or 137 goes first, and k is considered only without it. A 1637 centred on k stops the 23
// and 1880 from giving 1552, but the 47 line does not ask about it.
void combinationSet4Block139(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {76, 2085}))
            return;
        // The partner must start below the seed's first third: with T(i).Y = 100 and H(i) = 90,
        // T(x).Y has to be over 130.
        auto j = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && Stk(2, i, x) && H(i) / 3 + T(i).Y < T(x).Y; });
        auto k = search(ctx, [&](int x) { return codeIn(x, {23, 47, 1880}) && Stk(0, i, x); });
        auto l = search(ctx, [&](int x) { return code(x) == 1637 && CentreIn(k(), x, 2); });
        if (in(j.code(), {99, 137}))
            joinLive("C4.139", 1560, i, j());
        if (in(k.code(), {23, 1880}) && !j() && k() && !l())
            joinLive("C4.139", 1552, i, k());
        if (k.code() == 47 && !j() && k())
            joinLive("C4.139", 1252, i, k());
    });
}

// Turns a 578 into the 1005 that block 95 also accepts, on the strength of what stands with it.
// The partner is not joined. A second member must exist, because its kind decides how strict the
// test is.
void combinationSet4Block140(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 578 && m2(i) > 0))
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) >= 1 && Stk(8, i, x)) || (codeIn(x, {1003, 1401}) && !Stk(8, i, x) && WithinX(i, x, 10));
        });
        const int cj = j.code();
        // Read once before any recoding. If the second member is of kind 16, just four partner
        // codes are convincing enough; otherwise a partner with any live code will do.
        const bool sixteen = SavedKind(m2(i)) == 16;
        if (j() && !sixteen && cj >= 1) {
            recodeLive("C4.140", i, 1005);
            passAgain(ctx, "C4.140");
        }
        if (in(cj, {1003, 1004, 1401, 3682}) && sixteen) {
            recodeLive("C4.140", i, 1005);
            passAgain(ctx, "C4.140");
        }
        if (in(cj, {1003, 1401}) && !sixteen) {
            recodeLive("C4.140", i, 1005);
            passAgain(ctx, "C4.140");
        }
    });
}

// Settles a 578 as one of the two codes that block 97 pairs with a 3473: 2085 when a small stroke
// k can be joined to it, 1321 when there is none. j must be present but is not joined.
void combinationSet4Block141(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // m2(i) > 0 guards the reads of that member that follow. The first member must be less
        // than a third of ElH of the second: a length of 20 needs a value over 60.
        if (!(code(i) == 578 && m2(i) > 0 && SavedKind(m2(i)) == 16 && 3 * Len(m1(i)) < ElH(m2(i))))
            return;
        auto j = search(ctx, [&](int x) { return Stk(8, i, x); });
        auto k = search(ctx, [&](int x) {
            // k has to end beside the upper part of the seed. With T(i).Y = 100, B(i).Y = 190 and
            // H(i) = 90, B(x).Y must lie between 70 and 190, and H(x) must be under 45.
            return codeIn(x, {13, 199, 269}) && B(x).Y < B(i).Y && T(i).Y - H(i) / 3 < B(x).Y && L(x).X < R(i).X
                   && L(i).X - W(i) < R(x).X && 2 * H(x) < H(i);
        });
        if (j() && k()) {
            joinLive("C4.141", 2085, i, k());
            passAgain(ctx, "C4.141");
        }
        if (j() && !k()) {
            recodeLive("C4.141", i, 1321);
            passAgain(ctx, "C4.141");
        }
    });
}

// Chooses among many results by the code of one neighbour, l. Apart from the 255 with a 167, which
// is tried first, each line asks for particular l codes, so normally one result applies. The last
// lines handle a seed that stands beside a like one.
void combinationSet4Block142(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {37, 75, 306, 613, 628, 3673}) && F2(i) != 37))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 255 && Above(i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 167 && Stk(1, x, i); });
        auto l = search(ctx, [&](int x) {
            return (codeIn(x, {19, 43, 47, 99, 116, 137, 206, 215, 217, 221, 243, 563, 777, 972, 1451, 1834, 3163})
                    && DirAbove(x, i))
                   || (code(x) == 61 && F3(x) == 563 && DirAbove(x, i))
                   || (codeIn(x, {296, 619, 620}) && DirAbove(i, x)) || (code(x) == 71 && Above(i, x));
        });
        // m, n, p, q and r describe what goes with l, not with the seed. They refine the result: a
        // 260 centred in l, for example, turns 139 into 185.
        auto m = search(ctx, [&](int x) { return code(x) == 260 && CentreIn(x, l(), 0); });
        auto n = search(ctx, [&](int x) { return code(x) == 19 && CentreIn(x, l(), 8); });
        auto p = search(ctx, [&](int x) { return code(x) == 2009 && DirAbove(x, l()); });
        auto q = search(ctx, [&](int x) {
            return code(x) == 13 && XIn(B(x), L(l()), R(l()), 3) && Near(B(l()).Y, B(x).Y, 15) && T(x).Y < T(l()).Y;
        });
        auto r = search(ctx, [&](int x) { return codeIn(x, {111, 1076}) && DirAbove(x, l()); });
        auto s = search(ctx, [&](int x) { return codeIn(x, {75, 306, 613}) && Stk(8, i, x); });
        const bool j255 = j.code() == 255;
        const int cl = l.code();
        // Each pair of lines: with the 255 below and no 167 beside, or
        // without the 255.
        auto free = [&] { return (j255 && !k()) || !j(); };
        if (j255 && k())
            joinLive("C4.142", 1413, i, j(), k());
        // The 71 just confirms the reading: the seed becomes 75 and the 71 remains a radical of
        // its own.
        if (cl == 71 && free() && l())
            recodeLive("C4.142", i, 75);
        if (cl == 296 && free() && l())
            joinLive("C4.142", 1296, i, l());
        if (in(cl, {619, 620}) && free() && l())
            joinLive("C4.142", 408, i, l());
        if (cl == 777 && free() && l())
            joinLive("C4.142", 259, l(), i);
        if (in(cl, {99, 137, 972}) && free() && l() && m())
            joinLive("C4.142", 185, l(), m(), i);
        if (in(cl, {99, 137, 972}) && free() && l() && !m())
            joinLive("C4.142", 139, l(), i);
        if (cl == 1451 && free() && l())
            joinLive("C4.142", 946, l(), i);
        if (cl == 243 && free() && l() && n())
            joinLive("C4.142", 980, l(), n(), i);
        if (in(cl, {116, 215}) && free() && l())
            joinLive("C4.142", 3734, l(), i);
        if (in(cl, {47, 221}) && free() && l())
            joinLive("C4.142", 134, l(), i);
        // A 19 needs the 2009 above it to count for 189, while the 217 in the next line gives 189
        // by itself.
        if (cl == 19 && free() && l() && p())
            joinLive("C4.142", 189, l(), p(), i);
        if (cl == 217 && free() && l())
            joinLive("C4.142", 189, l(), i);
        if (cl == 3163 && free() && l())
            joinLive("C4.142", 456, l(), i);
        if (in(cl, {61, 563}) && free() && l() && q())
            joinLive("C4.142", 661, l(), q(), i);
        if (cl == 206 && free() && l())
            joinLive("C4.142", 11, l(), i);
        // A 43 or 1834 settles nothing without r: with a 111 above it the result is 11, and with a
        // 1076 it is 259. If r is missing, the seed is left as it is.
        if (in(cl, {43, 1834}) && free() && l() && r.code() == 111)
            joinLive("C4.142", 11, r(), l(), i);
        if (in(cl, {43, 1834}) && free() && l() && r.code() == 1076)
            joinLive("C4.142", 259, r(), l(), i);
        // Two like strokes side by side: both become 306.
        if (j255 && k() && code(i) >= 1 && s()) {
            // This case follows the 1413 join, so the seed was first checked to be live. The two
            // cases below have no 1413 to follow, but they demand that no l was found.
            recodeLive("C4.142", i, 306);
            recodeLive("C4.142", s(), 306);
        }
        if (j255 && !k() && !l() && s()) {
            recodeLive("C4.142", i, 306);
            recodeLive("C4.142", s(), 306);
        }
        if (!j() && !l() && s()) {
            recodeLive("C4.142", i, 306);
            recodeLive("C4.142", s(), 306);
        }
    });
}

// A stroke centred in the seed and a separate tick directly below it show that the seed is a 38.
// Both stay unjoined; j() != x keeps one mark from filling both roles.
void combinationSet4Block143(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {15, 1624}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {19, 199, 873}) && CentreIn(x, i, 0); });
        auto k = search(ctx, [&](int x) { return Tick(x) && j() != x && DirAbove(i, x); });
        if (in(j.code(), {19, 199, 873}) && k())
            recodeLive("C4.143", i, 38);
    });
}

// Falls back on the tag 551 of the first member when no live radical stands directly below the
// seed. The further pass lets other rules act on the new code.
void combinationSet4Block144(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {15, 1624}) && Tag(m1(i)) == 551))
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && DirAbove(i, x); });
        if (!j()) {
            recodeLive("C4.144", i, 551);
            passAgain(ctx, "C4.144");
        }
    });
}

// Completes what block 122 prepared. A 2 whose F3 is 215 could be read either way, and a radical
// from this list directly below decides for 215. Without one it stays a 2, mark and all.
void combinationSet4Block145(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 2 && F3(i) == 215))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {45, 61, 81, 147, 311, 622, 722, 772, 896, 1029, 1810, 2120, 3013, 3660, 3704, 3705})
                   && DirAbove(i, x);
        });
        if (in(j.code(), {45, 61, 81, 147, 311, 622, 722, 772, 896, 1029, 1810, 2120, 3013, 3660, 3704, 3705})) {
            recodeLive("C4.145", i, 215);
            passAgain(ctx, "C4.145");
        }
    });
}

void combinationSet4Block146(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 383)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {262, 513, 2085}) && Stk(0, x, i); });
        if (in(j.code(), {262, 513, 2085}))
            recodeLive("C4.146", i, 850);
    });
}

void combinationSet4Block147(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1586)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 2187 && Stk(0, x, i); });
        if (!j() && !noOther(ctx, i, 0))
            recodeLive("C4.147", i, 983);
    });
}

void combinationSet4Block148(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {302, 821}))
            return;
        // The partner must begin where the seed ends, and run straight down or to the left: B(x).X
        // may equal T(x).X but not exceed it.
        auto j = search(ctx, [&](int x) { return code(x) == 211 && B(x).X <= T(x).X && PtNear(B(i), T(x)); });
        if (j.code() == 211)
            joinLive("C4.148", 24, i, j());
    });
}

void combinationSet4Block149(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Only a narrow 381 qualifies: with a QuilloFieldWidth of 400, W(i) must be under 80. The
        // 727 made here is one of the seeds of block 121.
        if (!(code(i) == 381 && 5 * W(i) < QuilloFieldWidth))
            return;
        auto j = search(ctx, [&](int x) {
            // The partner's size is limited by the seed's. For a seed with W and H both 50, W(x)
            // must be under 100 and H(x) under 60.
            return codeIn(x, {13, 19, 873}) && Stk(8, i, x) && W(x) < 2 * W(i) && H(x) < 1.2 * H(i);
        });
        if (in(j.code(), {13, 19, 873}))
            joinLive("C4.149", 727, i, j());
    });
}

void combinationSet4Block150(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The join waits until RecognitionPass is above 1, so a 478 and a 61 below it are left
        // apart while the value is still 1, open to other rules.
        if (!(code(i) == 478 && RecognitionPass > 1))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && Above(i, x); });
        if (j.code() == 61)
            joinLive("C4.150", 2149, i, j());
    });
}

// Memo2 of the first member offers 910 as another reading of the 554. It is adopted unless a 76
// stands below.
void combinationSet4Block151(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 554 && Memo2(m1(i)) == 910))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 76 && Above(i, x); });
        if (!j())
            recodeLive("C4.151", i, 910);
    });
}

// Makes a 301 from a 414 and the tick under it; block 122 has a use for the 301. The join is
// dropped when another live radical lies within the tick's span and lines up with the seed.
void combinationSet4Block152(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 414)
            return;
        auto j = search(ctx, [&](int x) { return Tick(x) && DirAbove(i, x); });
        auto k = search(ctx, [&](int x) {
            return code(x) >= 1 && i != x && j() != x && WithinX(x, j(), 0) && AlignY(x, i);
        });
        if (j() && !k())
            joinLive("C4.152", 301, i, j());
    });
}

// Two radicals of the 99 and 137 kind, one above the other, give 334 provided nothing live stands
// between them. If something does, another pass is requested instead, which leaves time for it to
// be combined first. A seed without such a partner may still give 1651.
void combinationSet4Block153(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {99, 137}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && Above(i, x); });
        auto k = search(ctx, [&](int x) {
            return code(x) >= 1 && AlignX(x, i) && T(x).Y > T(i).Y && B(x).Y < B(j()).Y;
        });
        auto l = search(ctx, [&](int x) { return code(x) == 810 && Stk(0, x, i); });
        if (in(j.code(), {99, 137}) && k() && k.code() >= 1)
            passAgain(ctx, "C4.153");
        if (in(j.code(), {99, 137}) && !k())
            joinLive("C4.153", 334, i, j());
        if (!j() && l())
            joinLive("C4.153", 1651, i, l());
    });
}

void combinationSet4Block154(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (ci < 1)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 61 && WithinY(x, i, 5) && WithinX(x, i, 20))
                   || (code(x) == 61 && WithinY(x, i, 5) && XIn(L(i), L(x), R(x), -20));
        });
        auto k = search(ctx, [&](int x) {
            // The tick must lie between the level of T(i).Y and the 61. It may overhang L(i).X and
            // B(i).X by less than one DrawingUnit on either side.
            return Tick(x) && Above(x, j()) && T(x).Y > T(i).Y && L(x).X > L(i).X - DrawingUnit
                   && R(x).X < B(i).X + DrawingUnit;
        });
        // A 302 is accepted only when its first member is tagged 1748; the other codes need no
        // such proof. The tick then decides between the three-part 836 and the two-part 155.
        const bool hook = in(ci, {157, 294, 553, 1046, 1748, 1779}) || (ci == 302 && Tag(m1(i)) == 1748);
        if (j.code() == 61 && hook && k())
            joinLive("C4.154", 836, i, j(), k());
        if (j.code() == 61 && hook && !k())
            joinLive("C4.154", 155, i, j());
    });
}

}  // namespace recogniser::cset4
