// Combination set 4, blocks 155 to 239: the last joins into larger parts,
// the recodes that ask for another pass, and the whole kanji named by their
// arrangement. code(x) is a partner's code when its search found it.

#include "recogniser/combination/set4/CombinationSet4Blocks.h"

#include <cstdlib>
#include <string>

namespace recogniser::cset4 {

// Three parts coded 13, 285 or 403 are linked as a chain: j stands against the seed and k against
// j, both through Stk 8. The seed itself must be 13, and k's answer means nothing unless j was
// found, which is why j's code is tested first. The 438 made here is one of the partners block 157
// accepts.
void combinationSet4Block155(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 13)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 285, 403}) && Stk(8, x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {13, 285, 403}) && Stk(8, x, j()); });
        if (in(j.code(), {13, 285, 403}) && k())
            joinLive("C4.155", 438, i, j(), k());
    });
}

// A 15 is taken as 83 when it is clearly wider than tall and some coded part lies directly above.
// With a height of 40 the width must exceed 60. Block 157 takes 83 as a seed, so the recode opens
// that path.
void combinationSet4Block156(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 15 && 1.5 * H(i) < W(i)))
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && DirAbove(x, i); });
        if (j() && j.code() >= 1)
            recodeLive("C4.156", i, 83);
    });
}

// Sorts what stands above an 83, 582 or 1862 into 700, 429 or 55. A finished group (18, 438, 208)
// decides at once. Separate strokes are counted through j, l and m, and the part below, n, settles
// the choice once three are there.
void combinationSet4Block157(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A seed 100 wide passes up to a height just under 130.
        if (!(codeIn(i, {83, 582, 1862}) && H(i) < 1.3 * W(i)))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 18, 199, 208, 260, 269, 323, 403, 438, 1617}) && Above(x, i);
        });
        // Looks for a stroke level with the 260 or 323 found as j: its bottom may rise at most one
        // height of j over j's top, and its own top must be higher than the seed's.
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 403, 1617}) && T(j()).Y - H(j()) < B(x).Y && T(x).Y < T(i).Y
                   && XIn(B(x), L(i), R(i), 40);
        });
        auto l = search(ctx, [&](int x) { return codeIn(x, {13, 199, 269, 403, 1617}) && j() != x && Above(x, i); });
        // Each search shuts out the strokes already taken, so j, l and m are three different
        // parts. Without the exclusions one stroke could be counted twice and pass for three.
        auto m = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 403, 1617}) && j() != x && x != l() && Above(x, i);
        });
        auto n = search(ctx, [&](int x) { return code(x) >= 1 && Above(i, x); });
        const int cj = j.code();
        if (in(cj, {18, 438}))
            joinLive("C4.157", 700, i, j());
        if (cj == 208)
            joinLive("C4.157", 429, i, j());
        if (in(cj, {260, 323}) && k())
            joinLive("C4.157", 429, i, j(), k());
        if (!in(cj, {13, 199, 269, 403, 1617}))
            return;
        // With three strokes above, a 61 below gives 700 and another coded part below gives 429,
        // each taking all three strokes. With nothing below, or with fewer than three strokes, the
        // result is 55 and takes j alone; l and m stay as they are. For example, j and l found but
        // no m gives 55 from the seed and j.
        if (n.code() == 61 && l() && m() && n())
            joinLive("C4.157", 700, i, j(), l(), m());
        if (l() && m() && n() && n.code() >= 1 && n.code() != 61)
            joinLive("C4.157", 429, i, j(), l(), m());
        if (l() && m() && !n())
            joinLive("C4.157", 55, i, j());
        if (l() && !m())
            joinLive("C4.157", 55, i, j());
        if (!l())
            joinLive("C4.157", 55, i, j());
    });
}

// Carries on from the 55 of block 157. A 260 or 323 within the seed's sides gives 429, the same
// code block 157 makes from three strokes; a 478 starting below the seed's top, with its centre
// above the seed's bottom, gives 510.
void combinationSet4Block158(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 55)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 478 && AlignX(x, i) && T(x).Y > T(i).Y && C(x).Y < B(i).Y)
                   || (codeIn(x, {260, 323}) && WithinX(x, i, 10) && YIn(B(x), T(i), B(i), -10));
        });
        if (in(j.code(), {260, 323}))
            joinLive("C4.158", 429, i, j());
        if (j.code() == 478)
            joinLive("C4.158", 510, i, j());
    });
}

// Extends the 429 or 700 made by blocks 157 and 158. The partner's code alone picks the result, as
// the search has already tied each code to its own place: 116 must start within the seed's height,
// while 19, 1444 and 1617 must lie directly above.
void combinationSet4Block159(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {429, 700}))
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 116 && ShareCol(i, x) && YIn(T(x), T(i), B(i), 5))
                   || (codeIn(x, {19, 1444, 1617}) && DirAbove(x, i));
        });
        if (in(j.code(), {19, 1444, 1617}))
            joinLive("C4.159", 1085, i, j());
        if (j.code() == 116)
            joinLive("C4.159", 484, i, j());
    });
}

void combinationSet4Block160(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 227)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 199, 269, 403, 1444, 1617}) && DirAbove(x, i); });
        if (in(j.code(), {13, 199, 269, 403, 1444, 1617}))
            joinLive("C4.160", 847, i, j());
    });
}

// A 972 becomes 2064 beside a suitable part, or 651 with a 157 or 1046 at its centre. Block 196
// looks for that 2064.
void combinationSet4Block161(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 972)
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) >= 1 && !in(code(x), {199, 255, 269, 403, 873, 6002, 7000}) && Stk(8, i, x);
        });
        auto k = search(ctx, [&](int x) { return CentreIn(i, x, 3); });
        // The code tests repeat those of the search, so the flag holds just for a real partner
        // outside the excluded codes.
        const bool beside = j() && j.code() >= 1 && !in(j.code(), {199, 255, 269, 403, 873, 6002, 7000});
        // Something at the centre blocks the recode, even when its code is neither 157 nor 1046;
        // in that case the seed is left as 972.
        if (beside && !k()) {
            recodeLive("C4.161", i, 2064);
            passAgain(ctx, "C4.161");
        }
        // The two joins differ in whether a neighbour was found, and between them the centred part
        // is taken in both cases.
        if (in(k.code(), {157, 1046}) && beside && k())
            joinLive("C4.161", 651, i, k());
        if (in(k.code(), {157, 1046}) && !j() && k())
            joinLive("C4.161", 651, i, k());
    });
}

// Joins a tick inside the sides of a 37 to give 297. A 37 whose F2 is 37 is refused; mark37 writes
// that value, so the pairs built by blocks 237 and 238 are not taken here while they keep it.
void combinationSet4Block162(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 37 && F2(i) != 37))
            return;
        auto j = search(ctx, [&](int x) {
            // The tick must start below the seed's top but less than one seed height under its
            // bottom. For a seed from Y 20 to 60, the tick's top may lie between 20 and 100.
            return Tick(x) && WithinX(x, i, 0) && T(x).Y > T(i).Y && H(i) + B(i).Y > T(x).Y;
        });
        if (j() && RecognitionPass > 1) {
            joinLive("C4.162", 297, i, j());
            passAgain(ctx, "C4.162");
        }
        // On the first pass the join waits until nothing else has changed; on later passes it
        // needs no such check. The two pass tests exclude each other, so one seed cannot take both
        // branches for the same pass number.
        if (j() && RecognitionPass <= 1 && !CombinationChanged) {
            joinLive("C4.162", 297, i, j());
            passAgain(ctx, "C4.162");
        }
    });
}

// Both parts are renamed and neither is joined: the 30 becomes 1814 and its partner 175, whether
// it was 175 or 907. Block 172 accepts the 1814 as a partner.
void combinationSet4Block163(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 30)
            return;
        auto j = search(ctx, [&](int x) {
            // The bottoms must agree within 8, and the partner's left point must sit within 10 of
            // the X kept in the seed's KeyPoint.
            return codeIn(x, {175, 907}) && Near(B(i).Y, B(x).Y, 8) && Near(KeyPoint(i).X, L(x).X, 10);
        });
        if (in(j.code(), {175, 907})) {
            recodeLive("C4.163", i, 1814);
            recodeLive("C4.163", j(), 175);
        }
    });
}

void combinationSet4Block164(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 974)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {245, 974}) && Stk(8, x, i); });
        auto k = search(ctx, [&](int x) { return code(x) == 1025 && Stk(8, i, x); });
        if (in(j.code(), {245, 974}) && k())
            joinLive("C4.164", 3338, i, j(), k());
    });
}

// A 69 under one of the listed parts is read as 78. The list holds 933 and 3736, the seeds of
// block 172, which in turn accepts a 78 beneath them.
void combinationSet4Block165(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 69)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 297 && Above(x, i))
                   || (codeIn(x, {61, 84, 338, 363, 381, 521, 522, 933, 1057, 1071, 1093, 1792, 1793, 1794, 1795, 3736})
                       && Stk(8, x, i));
        });
        if (in(j.code(), {61, 84, 297, 338, 363, 381, 521, 522, 933, 1057, 1071, 1093, 1792, 1793, 1794, 1795, 3736})) {
            recodeLive("C4.165", i, 78);
            passAgain(ctx, "C4.165");
        }
    });
}

// A seed recoded with nothing to look for, and a pass requested.
namespace {

// A match always asks for another pass, so the seed test should refuse the code it recodes to;
// otherwise the same radical would match again and keep asking. The callers below hold to this:
// block 166, for one, tests for 1844 and writes 83.
template <typename Seed>
void recodeAndPass(CombinationContext& ctx, const char* label, Seed seed, int to)
{
    seeds(ctx, [&](int i) {
        if (!seed(i))
            return;
        recodeLive(label, i, to);
        passAgain(ctx, label);
    });
}

}  // namespace

// The width must be more than twice the height: 90 by 40 qualifies, 80 by 40 does not.
void combinationSet4Block166(CombinationContext& ctx)
{
    recodeAndPass(ctx, "C4.166", [](int i) { return code(i) == 1844 && W(i) > 2 * H(i); }, 83);
}

// A 39 wider than tall becomes 55 if a part lies directly below and its own centre is empty. Block
// 227 can make a 39 by joining a stroke to a 69, so such a join may be reread here.
void combinationSet4Block167(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 39 && W(i) > H(i)))
            return;
        auto j = search(ctx, [&](int x) { return DirAbove(i, x); });
        auto k = search(ctx, [&](int x) { return CentreIn(x, i, 5); });
        if (j() && !k()) {
            recodeLive("C4.167", i, 55);
            passAgain(ctx, "C4.167");
        }
    });
}

// Works with block 169 as a pair: something below and nothing above turns 407 into 2140, and the
// mirrored layout turns 2140 back into 407. As the two conditions cannot hold for the same layout,
// the pair does not swap one radical to and fro while its neighbours stand still.
void combinationSet4Block168(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 407)
            return;
        auto j = search(ctx, [&](int x) { return Above(i, x); });
        auto k = search(ctx, [&](int x) { return Above(x, i); });
        if (j() && !k()) {
            recodeLive("C4.168", i, 2140);
            passAgain(ctx, "C4.168");
        }
    });
}

void combinationSet4Block169(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 2140)
            return;
        auto j = search(ctx, [&](int x) { return Above(i, x); });
        auto k = search(ctx, [&](int x) { return Above(x, i); });
        if (!j() && k()) {
            recodeLive("C4.169", i, 407);
            passAgain(ctx, "C4.169");
        }
    });
}

// Turns a 75 or 306 into 613 when Memo4 of its first stroke says 613, unless a coded part directly
// below fits between its sides.
void combinationSet4Block170(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {75, 306}) && Memo4(m1(i)) == 613))
            return;
        // The fit allows one DrawingUnit at either side, so a part that sticks out slightly still
        // counts as lying beneath the seed and blocks the recode.
        auto j = search(ctx, [&](int x) {
            return code(x) >= 1 && DirAbove(i, x) && L(x).X > L(i).X - DrawingUnit && R(x).X < R(i).X + DrawingUnit;
        });
        if (!j())
            recodeLive("C4.170", i, 613);
    });
}

// The partner starts inside the seed's height and runs on below its bottom. A 272 gives 3001, the
// other four codes give 239.
void combinationSet4Block171(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        // Only these seeds have a line (the search has no other effect).
        if (!in(ci, {15, 38, 83, 1862}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {37, 272, 306, 613, 3673}) && XIn(T(x), L(i), R(i), 5) && YIn(T(x), T(i), B(i), 10)
                   && B(x).Y > B(i).Y;
        });
        // The shape limit applies to 38, 83 and 1862 but not to 15, which joins at any proportion.
        // At a width of 100 the height must stay under 120.
        const bool flat = in(ci, {38, 83, 1862}) && H(i) < 1.2 * W(i);
        if (j.code() == 272 && ci == 15)
            joinLive("C4.171", 3001, i, j());
        if (j.code() == 272 && flat)
            joinLive("C4.171", 3001, i, j());
        if (in(j.code(), {37, 306, 613, 3673}) && ci == 15)
            joinLive("C4.171", 239, i, j());
        if (in(j.code(), {37, 306, 613, 3673}) && flat)
            joinLive("C4.171", 239, i, j());
    });
}

// Completes blocks 163 and 165, which write the 1814 and 78 looked for here. The 363 it leaves is
// on block 165's list as well, so that block still recognises the upper part afterwards.
void combinationSet4Block172(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {933, 3736}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {78, 1814}) && Stk(8, i, x); });
        if (in(j.code(), {78, 1814}))
            recodeLive("C4.172", i, 363);
    });
}

// With a single slot in use the rule is skipped, so a 106 or 3661 standing alone keeps its code.
// The height must exceed four times F1: with F1 at 20, more than 80.
void combinationSet4Block173(CombinationContext& ctx)
{
    if (ctx.RadicalSlotCount <= 1)
        return;
    recodeAndPass(ctx, "C4.173", [](int i) { return codeIn(i, {106, 3661}) && H(i) > 4 * F1(i); }, 16);
}

// A 433 does not outlive this rule once more than one slot is in use: F4 decides between 956 and
// 121, and both outcomes ask for another pass.
void combinationSet4Block174(CombinationContext& ctx)
{
    if (ctx.RadicalSlotCount <= 1)
        return;
    seeds(ctx, [&](int i) {
        if (code(i) != 433)
            return;
        if (F4(i) == 956) {
            recodeLive("C4.174", i, 956);
            passAgain(ctx, "C4.174");
        }
        if (F4(i) != 956) {
            recodeLive("C4.174", i, 121);
            passAgain(ctx, "C4.174");
        }
    });
}

// What the first stroke remembers decides here, not the layout: an absorbed 722 or a saved kind of
// 33 or 29 turns 1810 into 3660.
void combinationSet4Block175(CombinationContext& ctx)
{
    recodeAndPass(
        ctx, "C4.175",
        [](int i) {
            return code(i) == 1810
                   && (Absorbed(m1(i)) == 722 || SavedKind(m1(i)) == 33 || SavedKind(m1(i)) == 29);
        },
        3660);
}

void combinationSet4Block176(CombinationContext& ctx)
{
    recodeAndPass(ctx, "C4.176", [](int i) { return code(i) == 78 && Absorbed(m1(i)) == 117; }, 117);
}

// The return half of a trial run by block 178. A 211 whose first stroke carries the tag 1058 goes
// back to 1058, and no pass is asked for.
void combinationSet4Block177(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 211 && Tag(m1(i)) == 1058)
            recodeLive("C4.177", i, 1058);
    });
}

// Lets a 1058 be tried as 211 for another pass if Memo4 of its first stroke holds 211. Should it
// still be 211 when block 177 next meets it, the tag sends it back to 1058.
void combinationSet4Block178(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The tag test makes the trial happen once: after the tag is set, a radical restored to
        // 1058 no longer qualifies.
        if (!(code(i) == 1058 && Memo4(m1(i)) == 211 && Tag(m1(i)) != 1058))
            return;
        recodeLive("C4.178", i, 211);
        // Tag and memo belong to the stroke, not to the radical. The tag tells block 177 what to
        // restore, and writing 0 to memo 4 removes the 211 that started the trial.
        setTag("C4.178", m1(i), 1058);
        setMemo("C4.178", m1(i), 4, 0);
        passAgain(ctx, "C4.178");
    });
}

// Memo3 holding 211 keeps the radical at 1058, even if its first stroke has 43 as its second
// absorbed code.
void combinationSet4Block179(CombinationContext& ctx)
{
    recodeAndPass(
        ctx, "C4.179", [](int i) { return code(i) == 1058 && Absorbed2(m1(i)) == 43 && Memo3(m1(i)) != 211; }, 43);
}

// The part at the centre decides: a 7 gives 1862, another part gives 69. With an empty centre the
// code stays 1546 but a pass is still requested, so each outcome asks for one.
void combinationSet4Block180(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1546)
            return;
        auto j = search(ctx, [&](int x) { return CentreIn(x, i, 5); });
        if (j.code() == 7) {
            recodeLive("C4.180", i, 1862);
            passAgain(ctx, "C4.180");
        }
        if (j() && j.code() != 7) {
            recodeLive("C4.180", i, 69);
            passAgain(ctx, "C4.180");
        }
        if (!j())
            passAgain(ctx, "C4.180");
    });
}

// Just a very narrow 1745 is left alone: at a height of 100 the width must be above 50 for the
// recode to 360.
void combinationSet4Block181(CombinationContext& ctx)
{
    recodeAndPass(ctx, "C4.181", [](int i) { return code(i) == 1745 && 2 * W(i) > H(i); }, 360);
}

// Adds a 199 that starts no higher than one DrawingUnit above the seed's left point and ends
// between its left and top points. Block 222 reaches the same 267 for a 211 by testing the seed's
// shape instead.
void combinationSet4Block182(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {211, 36, 261, 294}))
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 199 && WithinY(x, i, 5) && T(x).Y > L(i).Y - DrawingUnit && XIn(R(x), L(i), T(i), -4);
        });
        if (j() && ci == 211) {
            joinLive("C4.182", 267, i, j());
            passAgain(ctx, "C4.182");
        }
        // The other three seeds need more than the partner: F1 must exceed a twentieth of the
        // height, so above 10 for a seed 200 high. A 211 is joined without that test.
        if (j.code() == 199 && in(ci, {36, 261, 294}) && H(i) / 20 < F1(i)) {
            joinLive("C4.182", 267, i, j());
            passAgain(ctx, "C4.182");
        }
    });
}

void combinationSet4Block183(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {13, 285}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {37, 260, 3673}) && WithinY(x, i, 5) && XIn(T(i), L(x), R(x), 5);
        });
        if (in(j.code(), {37, 260, 3673})) {
            joinLive("C4.183", 1067, i, j());
            passAgain(ctx, "C4.183");
        }
    });
}

// Builds a column of three: the seed, a 61 below it, then a 285, 505 or 1770 directly under the
// 61. The last must be taller than wide and have its top within the 61's sides, give or take 4.
void combinationSet4Block184(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 194)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && Above(i, x); });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {285, 505, 1770}) && W(x) < H(x) && DirAbove(j(), x) && XIn(T(x), L(j()), R(j()), 4);
        });
        if (j.code() == 61 && k())
            joinLive("C4.184", 1153, i, j(), k());
    });
}

void combinationSet4Block185(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 245)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 13 && XIn(T(x), L(i), R(i), 5) && WithinY(i, x, 0); });
        if (j.code() == 13) {
            joinLive("C4.185", 46, i, j());
            passAgain(ctx, "C4.185");
        }
    });
}

void combinationSet4Block186(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1775)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {72, 317, 636}) && DirAbove(i, x); });
        if (in(j.code(), {72, 317, 636})) {
            joinLive("C4.186", 622, i, j());
            passAgain(ctx, "C4.186");
        }
    });
}

// Names the kanji from what lies between the 99 or 137 above and the bottom of the 516. The parts
// between are counted, not joined.
void combinationSet4Block187(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 516)
            return;
        // The upper part must end higher than the seed begins.
        auto j = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && ShareCol(i, x) && T(i).Y > B(x).Y; });
        if (!j())
            return;
        int c1 = 0, c2 = 0, a1 = 0, a2 = 0;
        for (int k = 1; k <= ctx.RadicalSlotCount; ++k) {
            // Empty slots and the two frame parts are passed over. A part counts if it starts
            // below the upper part's bottom and ends above the seed's bottom, with one DrawingUnit
            // of slack at each end.
            if (code(k) < 1 || k == i || k == j() || !(T(k).Y > B(j()).Y - DrawingUnit && B(k).Y < B(i).Y + DrawingUnit))
                continue;
            // c1 counts all parts between and c2 those with a listed code; a1 and a2 keep the
            // first and last slot counted. With one part between, a1 and a2 are the same slot.
            ++c1;
            if (a1 == 0)
                a1 = k;
            a2 = k;
            if (codeIn(k, {199, 260, 269, 285, 403, 873, 1444, 1617}))
                ++c2;
        }
        // Equal counts mean that no unlisted part lies between. Then either a single 260 is there,
        // or two parts with different codes, neither of them 260. So 199 with 269 names 5662,
        // while 199 with 199, or 260 with 403, does not.
        if (c1 == c2
            && ((c2 == 1 && code(a1) == 260)
                || (c2 == 2 && code(a1) != 260 && code(a2) != 260 && code(a1) != code(a2))))
            setDirectKanji("C4.187", 5662);
    });
}

void combinationSet4Block188(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 69)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {72, 317, 636}) && CentreIn(x, i, 4); });
        // The second part's test reads the first part's centre, as written.
        auto k = search(ctx, [&](int x) { return codeIn(x, {72, 317, 636}) && ShareRow(j(), x) && CentreIn(j(), i, 4); });
        if (in(j.code(), {72, 317, 636}) && k())
            joinLive("C4.188", 1883, i, j(), k());
    });
}

// The width of the tick under a 211 chooses the code: for a seed 100 wide, a tick of 49 gives 99
// and one of 50 gives 137. Both results are seeds of block 190.
void combinationSet4Block189(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 211)
            return;
        // The tick must lie under the seed's bottom point, and the gap down to its top must be
        // smaller than the seed's height.
        auto j = search(ctx, [&](int x) {
            return Tick(x) && Above(i, x) && XIn(B(i), L(x), R(x), 5) && H(i) > T(x).Y - B(i).Y;
        });
        if (j() && 2 * W(j()) < W(i))
            joinLive("C4.189", 99, i, j());
        if (j() && 2 * W(j()) >= W(i))
            joinLive("C4.189", 137, i, j());
    });
}

// Adds the stroke above a 99 or 137, such as block 189 or 191 makes. A 19 gives 2, which blocks
// 203, 211 and 236 look for; the other strokes give 652.
void combinationSet4Block190(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {99, 137}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {19, 269, 285, 403}) && DirAbove(x, i); });
        if (j.code() == 19)
            joinLive("C4.190", 2, i, j());
        if (in(j.code(), {269, 285, 403}))
            joinLive("C4.190", 652, i, j());
    });
}

void combinationSet4Block191(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A 72 qualifies if its extreme points are well placed: top and bottom points between the
        // left and right ones, and left and right points between the top and bottom ones. This
        // gives a second way to 137, beside block 189.
        if (!(code(i) == 72 && XIn(T(i), L(i), R(i), 4) && XIn(B(i), L(i), R(i), 4) && YIn(L(i), T(i), B(i), 0)
              && YIn(R(i), T(i), B(i), 0)))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {19, 1444, 1617}) && XIn(B(i), L(x), R(x), 4) && YIn(B(i), B(x), T(x), -5);
        });
        if (in(j.code(), {19, 1444, 1617}))
            joinLive("C4.191", 137, i, j());
    });
}

// Joins two parts coded 36 or 211 that stand as a pair, on condition that some part lies under
// both. That lower part is proof of the arrangement and is not taken into the 3008.
void combinationSet4Block192(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {36, 211}) && XIn(T(i), L(i), R(i), 4) && XIn(B(i), L(i), R(i), 5)))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {36, 211}) && Stk(0, i, x) && XIn(T(x), L(x), R(x), 4) && XIn(B(x), L(x), R(x), 5);
        });
        auto k = search(ctx, [&](int x) { return UnderPair(x, i, j()); });
        if (in(j.code(), {36, 211}) && k())
            joinLive("C4.192", 3008, i, j());
    });
}

// One seed test serves several joins, and the partner's code picks among them. The seed's own code
// matters for a 211 alone: 16 gives 251 and 1592 gives 484. The 66 made with a 13 can go on to
// block 197.
void combinationSet4Block193(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {16, 1592}))
            return;
        // Each code has its own place: a 1819 ends near the seed's top, a 13, 137 or 211 starts in
        // the seed's lowest third, and a 173 lies above. For a seed from Y 10 to 100, the lowest
        // third begins at 70.
        auto j = search(ctx, [&](int x) {
            return (code(x) == 1819 && Near(B(x).Y, T(i).Y, 10) && XIn(B(x), L(i), R(i), 10))
                   || (codeIn(x, {13, 137, 211}) && DirAbove(i, x) && B(i).Y - H(i) / 3 < T(x).Y
                       && XIn(T(x), L(i), R(i), 3))
                   || (code(x) == 173 && Above(x, i));
        });
        auto k = search(ctx, [&](int x) { return code(x) == 1818 && Near(B(x).Y, T(i).Y, 10) && XIn(B(x), B(j()), R(i), 10); });
        // This tick bridges the 1819 and the 1818: its left end is level with the top of one, its
        // right end with the top of the other, and it sticks out past both. It matters just for
        // the four-part join to 1573, which block 194 needs.
        auto l = search(ctx, [&](int x) {
            return Tick(x) && Near(L(x).Y, T(j()).Y, 10) && Near(R(x).Y, T(k()).Y, 10) && L(x).X < T(j()).X
                   && R(x).X > T(k()).X;
        });
        const int cj = j.code();
        if (cj == 13)
            joinLive("C4.193", 66, i, j());
        if (cj == 137)
            joinLive("C4.193", 423, i, j());
        if (cj == 173)
            joinLive("C4.193", 3045, i, j());
        if (cj == 211 && ci == 16)
            joinLive("C4.193", 251, i, j());
        if (cj == 211 && ci == 1592)
            joinLive("C4.193", 484, i, j());
        if (cj == 1819 && k() && l())
            joinLive("C4.193", 1573, i, j(), k(), l());
    });
}

// Names a kanji from four parts: the seed, two parts from 72, 317 and 636 side by side within its
// sides, and a 1573 from block 193 under the pair. noOther must agree that nothing else is left
// over.
void combinationSet4Block194(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {69, 83, 582}))
            return;
        auto j = search(ctx, [&](int x) {
            // The pair must start below the seed's top, and the first may end no lower than half a
            // seed height under its bottom: down to 80 for a seed from 20 to 60.
            return codeIn(x, {72, 317, 636}) && WithinX(x, i, 0) && T(x).Y > T(i).Y && H(i) / 2 + B(i).Y > B(x).Y;
        });
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {72, 317, 636}) && j() != x && WithinX(x, i, 0) && T(x).Y > T(i).Y && ShareRow(j(), x);
        });
        auto l = search(ctx, [&](int x) { return code(x) == 1573 && UnderPair(x, j(), k()); });
        if (in(j.code(), {72, 317, 636}) && k() && l() && noOther(ctx, i, j(), k(), l()))
            setDirectKanji("C4.194", 9838);
    });
}

void combinationSet4Block195(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1083)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 8 && Above(x, i); });
        // The first of the pair is taken by code alone; its place is checked by the next search,
        // which needs both in one row and under the 8. With l missing, the kanji is not named.
        auto k = search(ctx, [&](int x) { return codeIn(x, {134, 189}); });
        auto l = search(ctx, [&](int x) {
            return codeIn(x, {134, 189}) && x != k() && ShareRow(k(), x) && UnderPair(j(), k(), x);
        });
        if (j.code() == 8 && k() && l() && noOther(ctx, i, j(), k(), l()))
            setDirectKanji("C4.195", 10492);
    });
}

// Two 988 stand as a pair with a 121, 540 or 1765 beneath. The 2064 is tested against both the
// seed and the lower part; block 161 can supply it.
void combinationSet4Block196(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 988)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 988 && Stk(0, i, x); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {121, 540, 1765}) && UnderPair(x, i, j()); });
        auto l = search(ctx, [&](int x) { return code(x) == 2064 && Stk(1, x, i) && Stk(2, x, k()); });
        if (j.code() == 988 && k() && l() && noOther(ctx, i, j(), k(), l()))
            setDirectKanji("C4.196", 12237);
    });
}

// A 13 directly above, ending within the seed's top third, extends a 16 to 321 and a 66 to 569.
// With the seed's top at 30 and a height of 90, the 13 must end above Y 60. The 66 may come from
// block 193.
void combinationSet4Block197(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {16, 66}))
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 13 && DirAbove(x, i) && H(i) / 3 + T(i).Y > B(x).Y && XIn(B(x), L(i), R(i), 3);
        });
        if (j() && ci == 16)
            joinLive("C4.197", 321, i, j());
        if (j() && ci == 66)
            joinLive("C4.197", 569, i, j());
    });
}

// The same part stands above and below, and the middle one tells two kanji apart: 47 names 3305
// and 1002 names 3326.
void combinationSet4Block198(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 556)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {47, 1002}) && Above(i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 556 && Above(j(), x); });
        if (j.code() == 47 && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.198", 3305);
        if (j.code() == 1002 && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.198", 3326);
    });
}

// A grid of two by two: a pair of 187 with a 195 under each. The second 195 is tied to the second
// 187 and also to the first 195, so the lower two must form a pair themselves.
void combinationSet4Block199(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 187)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 187 && Stk(0, i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 195 && Above(i, x); });
        auto l = search(ctx, [&](int x) { return code(x) == 195 && Above(j(), x) && Stk(0, k(), x); });
        if (j.code() == 187 && k() && l() && noOther(ctx, i, j(), k(), l()))
            setDirectKanji("C4.199", 569);
    });
}

// Three equal parts, one over the other two. The upper one is sought last because its test needs
// both lower ones.
void combinationSet4Block200(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 130)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 130 && Stk(0, i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 130 && OverPair(x, i, j()); });
        if (j.code() == 130 && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.200", 4721);
    });
}

void combinationSet4Block201(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 635)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {119, 1063}) && DirAbove(i, x); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {13, 285, 403}) && Stk(4, x, j()); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {13, 873}) && Stk(7, j(), x); });
        if (in(j.code(), {119, 1063}) && k() && l() && noOther(ctx, i, j(), k(), l()))
            setDirectKanji("C4.201", 996);
    });
}

// Two placements count: the inner part shares the seed's bottom within 10, or it lies wholly
// inside the seed's height. In both it must stay within the seed's sides.
void combinationSet4Block202(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 769)
            return;
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {272, 3707}) && WithinX(x, i, 0) && Near(B(i).Y, B(x).Y, 10))
                   || (codeIn(x, {272, 3707}) && WithinX(x, i, 0) && WithinY(x, i, 0));
        });
        if (in(j.code(), {272, 3707}) && noOther(ctx, i, j()))
            setDirectKanji("C4.202", 996);
    });
}

// noOther is not consulted, so further parts in the drawing do not stop the kanji from being
// named.
void combinationSet4Block203(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 621)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 2 && Stk(0, x, i); });
        if (j.code() == 2)
            setDirectKanji("C4.203", 4549);
    });
}

void combinationSet4Block204(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 405)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 147 && Above(x, i); });
        if (j.code() == 147 && noOther(ctx, i, j()))
            setDirectKanji("C4.204", 5658);
    });
}

// Two separate uses of a 509. A second 509 beside it makes the larger part 3117; an 83 or 582
// within its height, with a listed part below, names the whole kanji. The lower part k plays no
// role in the first.
void combinationSet4Block205(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 509)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 509 && Stk(0, i, x)) || (codeIn(x, {83, 582}) && WithinY(x, i, 5) && ShareCol(i, x));
        });
        auto k = search(ctx, [&](int x) { return codeIn(x, {206, 325, 497, 1879}) && Above(i, x); });
        if (j.code() == 509)
            joinLive("C4.205", 3117, i, j());
        if (in(j.code(), {83, 582}) && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.205", 755);
    });
}

void combinationSet4Block206(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 675)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 1076 && DirAbove(x, i); });
        if (j.code() == 1076 && noOther(ctx, i, j()))
            setDirectKanji("C4.206", 5054);
    });
}

void combinationSet4Block207(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1598)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 1598 && Stk(0, i, x); });
        if (j.code() == 1598)
            joinLive("C4.207", 3274, i, j());
    });
}

void combinationSet4Block208(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 186)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 186 && Stk(0, i, x); });
        if (j.code() == 186 && noOther(ctx, i, j()))
            setDirectKanji("C4.208", 3090);
    });
}

// The two 983 sit inside the 17, one against each side: outer edges agree within 7 and inner edges
// stay clear of the opposite side. Shutting out j keeps a single wide 983 from filling both
// places.
void combinationSet4Block209(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 17)
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 983 && WithinY(x, i, 10) && Near(L(i).X, L(x).X, 7) && R(x).X < R(i).X;
        });
        auto k = search(ctx, [&](int x) {
            return code(x) == 983 && j() != x && WithinY(x, i, 10) && Near(R(i).X, R(x).X, 7) && L(x).X > L(i).X;
        });
        if (j.code() == 983 && k())
            joinLive("C4.209", 3431, i, j(), k());
    });
}

void combinationSet4Block210(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 556)
            return;
        // A 2140 counts as a middle part if its F4 holds 1877, so a radical recoded by block 168
        // can still be recognised here.
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {17, 474, 1877}) && DirAbove(x, i)) || (code(x) == 2140 && F4(x) == 1877 && DirAbove(x, i));
        });
        auto k = search(ctx, [&](int x) { return code(x) == 556 && DirAbove(x, j()); });
        // The two 61 are looked for on either side of the middle part's top: l between its left
        // and top points, m between its top and right points. They can stand in for the upper 556
        // when that one is absent.
        auto l = search(ctx, [&](int x) { return code(x) == 61 && YIn(B(x), T(j()), L(j()), 0) && XIn(R(x), L(j()), T(j()), 0); });
        auto m = search(ctx, [&](int x) {
            return code(x) == 61 && x != l() && YIn(B(x), T(j()), R(j()), 0) && XIn(L(x), T(j()), R(j()), 0);
        });
        const int cj = j.code();
        // With a 556 above and nothing left over, a middle 474 names 13058 and the other middles
        // name 455. With no 556 above, the two 61 must be present, and a 474 then names 455 as
        // well.
        if (cj == 474 && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.210", 13058);
        if (in(cj, {17, 1877, 2140}) && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.210", 455);
        if (in(cj, {17, 474, 1877, 2140}) && k() && !noOther(ctx, i, j(), k()) && l() && m()
            && noOther(ctx, i, j(), l(), m()))
            setDirectKanji("C4.210", 455);
        if (in(cj, {17, 474, 1877, 2140}) && !k() && l() && m() && noOther(ctx, i, j(), l(), m()))
            setDirectKanji("C4.210", 455);
    });
}

// A 260 inside the lower two thirds of a 2 gives 3662, or 3339 if a 1054 lies directly above and
// is taken in too. For a seed with top 30 and height 90, the 260 must start below Y 60 and end
// within 7 of the seed's bottom.
void combinationSet4Block211(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 2)
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 260 && AlignX(x, i) && Near(B(x).Y, B(i).Y, 7) && H(i) / 3 + T(i).Y < T(x).Y;
        });
        auto k = search(ctx, [&](int x) { return code(x) == 1054 && DirAbove(x, i); });
        if (j.code() == 260 && k())
            joinLive("C4.211", 3339, i, j(), k());
        if (j.code() == 260 && !k())
            joinLive("C4.211", 3662, i, j());
    });
}

void combinationSet4Block212(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 182)
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {199, 873, 1779}) && R(x).X > R(i).X && YIn(B(x), T(i), B(i), 10);
        });
        const bool found = in(j.code(), {199, 873, 1779});
        if (found && noOther(ctx, i, j()))
            joinLive("C4.212", 6006, i, j());
        // Other parts normally prevent this join; SequenceMode lifts that condition.
        if (found && !noOther(ctx, i, j()) && SequenceMode)
            joinLive("C4.212", 6006, i, j());
    });
}

void combinationSet4Block213(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 6019)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {36, 211}) && Stk(4, x, i); });
        if (in(j.code(), {36, 211}))
            joinLive("C4.213", 6016, i, j());
    });
}

// The code test shuts out 15 along with empty slots, so a 1781 with just a 15 above keeps its
// code.
void combinationSet4Block214(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1781)
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && code(x) != 15 && Above(x, i); });
        if (j() && j.code() >= 1 && j.code() != 15) {
            recodeLive("C4.214", i, 968);
            passAgain(ctx, "C4.214");
        }
    });
}

// Needs a stroke above and a second part k at the left. k is evidence alone and is not joined. The
// stroke's code picks the result: 255 gives 3634, 199 or 403 gives 2162.
void combinationSet4Block215(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {457, 1406, 6037, 8004}))
            return;
        // The stroke must end above the seed's top, and the gap must be smaller than the seed's
        // height: for a top at 100 and a height of 40, it ends between Y 60 and 100.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {199, 255, 403}) && XIn(T(i), L(x), R(x), -1) && B(x).Y < T(i).Y
                   && T(i).Y - H(i) < B(x).Y;
        });
        auto k = search(ctx, [&](int x) { return code(x) >= 1 && XIn(L(x), L(i), C(i), 0) && YIn(B(x), T(i), B(i), 20); });
        if (j.code() == 255 && k() && k.code() >= 1)
            joinLive("C4.215", 3634, i, j());
        if (in(j.code(), {199, 403}) && k() && k.code() >= 1)
            joinLive("C4.215", 2162, i, j());
    });
}

// Leads to the same 239 as block 171, but from the partner's place directly below and with no
// limit on the seed's shape. The 613 can come from block 170.
void combinationSet4Block216(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {83, 582}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {75, 603, 613}) && DirAbove(i, x); });
        if (in(j.code(), {75, 603, 613}))
            joinLive("C4.216", 239, i, j());
    });
}

void combinationSet4Block217(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1460)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 550 && Above(i, x); });
        if (j.code() == 550)
            joinLive("C4.217", 3263, i, j());
    });
}

void combinationSet4Block218(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {272, 3707}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {581, 1168, 1504}) && DirAbove(x, i); });
        if (j.code() == 581)
            joinLive("C4.218", 250, i, j());
        if (j.code() == 1168)
            joinLive("C4.218", 539, i, j());
        if (j.code() == 1504)
            joinLive("C4.218", 776, i, j());
    });
}

void combinationSet4Block219(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 62)
            return;
        auto j = search(ctx, [&](int x) {
            // The 1025 overlaps the seed from above: its bottom lies between the seed's top and
            // its right point, and its top is less than half a seed height over the seed's.
            return code(x) == 1025 && ShareCol(i, x) && B(x).Y > T(i).Y && B(x).Y < R(i).Y && T(i).Y - H(i) / 2 < T(x).Y;
        });
        if (j.code() == 1025)
            joinLive("C4.219", 169, i, j());
    });
}

void combinationSet4Block220(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // KeyPoint's X is compared with 2120, the code written below, so here it serves as a
        // remembered code and not as a position. A neighbour must be found, and it must not be 88,
        // 522, 1792 or 1793.
        if (!(code(i) == 170 && KeyPoint(i).X == 2120))
            return;
        auto j = search(ctx, [&](int x) { return Stk(8, i, x); });
        if (j() && !in(j.code(), {88, 522, 1792, 1793}))
            recodeLive("C4.220", i, 2120);
    });
}

void combinationSet4Block221(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 272)
            return;
        // SavedKind of 3 on the first stroke rules a partner out even though its code fits.
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 269, 873}) && SavedKind(m1(x)) != 3 && Stk(4, i, x); });
        if (in(j.code(), {13, 269, 873}))
            joinLive("C4.221", 58, i, j());
    });
}

void combinationSet4Block222(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The outline picks the right kind of 211: the top point lies right of the middle, the
        // right point lies in the upper two thirds, and the bottom point is not right of the top
        // one. With left 0, width 80, top 10 and height 90, the top's X must exceed 40 and the
        // right point must be above Y 70.
        if (!(code(i) == 211 && W(i) / 2 + L(i).X < T(i).X && 2 * H(i) / 3 + T(i).Y > R(i).Y && B(i).X <= T(i).X))
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 199 && YIn(C(x), L(i), B(i), 20) && XIn(R(x), L(i), B(i), 20) && T(x).Y > L(i).Y;
        });
        if (j.code() == 199)
            joinLive("C4.222", 267, i, j());
    });
}

// Goes back to the 1067 held in F4 once a neighbour stands beside the seed and nothing lies above
// it.
void combinationSet4Block223(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {272, 3707}) && F4(i) == 1067))
            return;
        auto j = search(ctx, [&](int x) { return Stk(0, i, x); });
        auto k = search(ctx, [&](int x) { return Above(x, i); });
        if (j() && !k())
            recodeLive("C4.223", i, 1067);
    });
}

// Joins three strokes paired one after another, j with the seed and k with j, into 76.
void combinationSet4Block224(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {19, 269, 285, 403, 1444, 1617}))
            return;
        // Neither stroke may be three times as wide as the other: widths of 30 and 89 pass, 30 and
        // 90 do not.
        auto like = [](int a, int b) { return 3 * W(a) > W(b) && 3 * W(b) > W(a); };
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {19, 269, 285, 403, 1444, 1617}) && Above(i, x) && VPair(i, x) && like(i, x))
                   || (codeIn(x, {19, 269, 285, 403, 1444, 1617}) && XIn(L(x), L(i), R(i), 5) && VPair(i, x) && like(i, x));
        });
        auto k = search(ctx, [&](int x) {
            return (codeIn(x, {19, 269, 285, 403, 1444, 1617}) && i != x && Above(j(), x) && VPair(j(), x) && like(j(), x))
                   || (codeIn(x, {19, 269, 285, 403, 1444, 1617}) && i != x && XIn(L(x), L(j()), R(j()), 5)
                       && VPair(j(), x) && like(j(), x));
        });
        const int cj = j.code();
        // The three tests together demand that at least one stroke is not a 19. If seed, j and k
        // are all 19, nothing is joined.
        if (in(cj, {19, 269, 285, 403, 1444, 1617}) && in(ci, {269, 285, 403, 1444, 1617}) && k())
            joinLive("C4.224", 76, i, j(), k());
        if (in(cj, {269, 285, 403, 1444, 1617}) && ci == 19 && k())
            joinLive("C4.224", 76, i, j(), k());
        if (cj == 19 && in(k.code(), {269, 285, 403, 1444, 1617}) && ci == 19 && k())
            joinLive("C4.224", 76, i, j(), k());
    });
}

// Two aligned ticks, the second starting below the first one's bottom, become 7. The tag 11 goes
// on the seed's first stroke, not on the new radical.
void combinationSet4Block225(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!Tick(i))
            return;
        auto j = search(ctx, [&](int x) { return Tick(x) && AlignX(x, i) && T(x).Y > B(i).Y && VPair(x, i); });
        if (j()) {
            joinLive("C4.225", 7, i, j());
            setTag("C4.225", m1(i), 11);
        }
    });
}

void combinationSet4Block226(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!Tick(i))
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 457 && AlignX(x, i) && B(x).Y > B(i).Y && Near(L(i).Y, T(x).Y, 4)
                   && H(x) > T(x).Y - L(i).Y;
        });
        if (j.code() == 457)
            joinLive("C4.226", 245, i, j());
    });
}

// Puts the stroke directly above into the seed. Whichever seed has such a stroke, another pass is
// requested, even where the join is refused.
void combinationSet4Block227(CombinationContext& ctx)
{
    // Pairs of seed code and joined code; a 69 with its stroke becomes 39. The seeds missing from
    // the table, 19, 1444 and 1617, are handled by the tests after the loop.
    static constexpr int byCode[][2] = {{8, 1},     {69, 39},    {83, 55},    {109, 1077},  {226, 510},   {227, 847},
                                        {522, 521}, {582, 55},   {1375, 48},  {1792, 1794}, {1793, 1795}};
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {8, 19, 69, 83, 109, 226, 227, 522, 582, 1375, 1444, 1617, 1792, 1793}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 403, 873, 1444, 1617}) && DirAbove(x, i) && Near(T(i).Y, B(x).Y, 10);
        });
        if (!j())
            return;
        for (const auto& row : byCode)
            if (ci == row[0]) {
                joinLive("C4.227", row[1], i, j());
                passAgain(ctx, "C4.227");
            }
        const int cj = j.code();
        const bool dot = in(ci, {1444, 1617});
        // True if the stroke's bottom falls within the seed's sides, with 20 to spare. It is
        // worked out ahead of the joins and kept, so the tests below share one answer.
        const bool under = XIn(B(j()), L(i), R(i), 20);
        // A 19 may take the stroke whatever its listed code, but a 1444 or 1617 refuses 403, 1444
        // and 1617. Those cases fall through to a bare request for another pass.
        if (in(cj, {13, 199, 269, 873}) && dot && under) {
            joinLive("C4.227", 43, i, j());
            passAgain(ctx, "C4.227");
        }
        if (ci == 19 && under) {
            joinLive("C4.227", 43, i, j());
            passAgain(ctx, "C4.227");
        }
        if (dot && !under)
            passAgain(ctx, "C4.227");
        if (in(cj, {403, 1444, 1617}) && dot && under)
            passAgain(ctx, "C4.227");
        if (ci == 19 && !under)
            passAgain(ctx, "C4.227");
    });
}

void combinationSet4Block228(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {157, 1008, 1046, 1748}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {19, 1444, 1617}) && WithinY(x, i, 0) && WithinX(x, i, 5); });
        if (in(j.code(), {19, 1444, 1617}))
            joinLive("C4.228", 3131, i, j());
    });
}

// The lower stroke must start and end lower than the seed, and the two must overlap in X. Seeds
// and partners come from separate code lists, so the order upper, then lower, is fixed.
void combinationSet4Block229(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {199, 269, 873}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {285, 403, 1444, 1617}) && T(x).Y > T(i).Y && B(x).Y > B(i).Y && L(x).X < R(i).X
                   && R(x).X > L(i).X && L(i).X < R(x).X && R(i).X > L(x).X && VPair(i, x);
        });
        if (in(j.code(), {285, 403, 1444, 1617}))
            joinLive("C4.229", 1321, i, j());
    });
}

void combinationSet4Block230(CombinationContext& ctx)
{
    // A 497 becomes 325 when its second stroke reaches exactly as low as the radical itself. The
    // check on m2 comes first so that no bottom point is read for a stroke index of zero.
    recodeAndPass(ctx, "C4.230", [](int i) { return code(i) == 497 && m2(i) > 0 && elB(m2(i)).Y == B(i).Y; }, 325);
}

// Ends the trial begun by block 232, as block 177 does for block 178: the tag on the first stroke
// brings a 414 back to 111.
void combinationSet4Block231(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 414 && Tag(m1(i)) == 111)
            recodeLive("C4.231", i, 111);
    });
}

// Tries a 111 as 414 when something lies below it and its first stroke absorbed a 111. The tag
// records that the trial was made, so it is not repeated after block 153's counterpart, block 231,
// restores the code.
void combinationSet4Block232(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 111)
            return;
        auto j = search(ctx, [&](int x) { return Above(i, x); });
        const bool first = Tag(m1(i)) != 111 && Absorbed(m1(i)) == 111;
        // On the first pass exactly two slots must be in use; from the second pass on, the count
        // does not matter.
        if ((j() && RecognitionPass > 1 && first) || (j() && RecognitionPass <= 1 && ctx.RadicalSlotCount == 2 && first)) {
            recodeLive("C4.232", i, 414);
            setTag("C4.232", m1(i), 111);
            passAgain(ctx, "C4.232");
        }
    });
}

void combinationSet4Block233(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1837)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 1810 && Stk(0, i, x); });
        if (j.code() == 1810) {
            recodeLive("C4.233", i, 1809);
            passAgain(ctx, "C4.233");
        }
    });
}

// F2 holding 2009 marks the 613 that may change. Another 613 as neighbour is refused, so two of
// them side by side do not set off the recode in each other.
void combinationSet4Block234(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 613 && F2(i) == 2009))
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && code(x) != 613 && Stk(0, i, x); });
        if (j() && j.code() >= 1 && j.code() != 613) {
            recodeLive("C4.234", i, 2009);
            passAgain(ctx, "C4.234");
        }
    });
}

void combinationSet4Block235(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 471)
            return;
        // The codes are split by place: most must lie directly below the 471, whereas 117 and 182
        // must stand beside it through Stk 0.
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {45, 61, 147, 311, 722, 772, 896, 1029, 1810, 1881, 2120, 3013, 3660, 3704, 3705})
                    && DirAbove(i, x))
                   || (codeIn(x, {117, 182}) && Stk(0, i, x));
        });
        if (in(j.code(), {45, 61, 117, 147, 182, 311, 722, 772, 896, 1029, 1810, 1881, 2120, 3013, 3660, 3704, 3705})) {
            recodeLive("C4.235", i, 215);
            passAgain(ctx, "C4.235");
        }
    });
}

// A 2 with a short stroke at its left becomes 215, the code block 235 gives a 471. The stroke may
// reach the seed's left point with either its right or its left end, within 8.
void combinationSet4Block236(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 2)
            return;
        auto j = search(ctx, [&](int x) {
            // The stroke ends within the seed's height and starts less than half a seed height
            // above its top.
            const bool beside = codeIn(x, {13, 285, 403}) && YIn(B(x), T(i), B(i), 5) && T(i).Y - H(i) / 2 < T(x).Y;
            return (beside && Near(R(x).X, L(i).X, 8)) || (beside && Near(L(x).X, L(i).X, 8));
        });
        if (in(j.code(), {13, 285, 403})) {
            recodeLive("C4.236", i, 215);
            passAgain(ctx, "C4.236");
        }
    });
}

namespace {

// The 37 keeps how its two strokes stand: the spread of their tops, the
// right point of the left stroke and the left point of the right one.
void mark37(const char* label, int made, int left, int right)
{
    // A join that gave no slot leaves nothing to mark.
    if (!made)
        return;
    // The points are read from the two first strokes, since the joined radical's own outline no
    // longer tells them apart. For tops at X 40 and 65, F1 becomes 25.
    F1(made) = std::abs(elT(m1(left)).X - elT(m1(right)).X);
    KeyPoint(made) = elR(m1(left));
    Extra(made) = elL(m1(right));
    // Block 162 checks this value and leaves such a 37 alone.
    F2(made) = 37;
    TraceRuleWith(TraceSet, label, [&] {
        return "radical " + std::to_string(made) + " keeps top spread " + std::to_string(F1(made)) + " and mark 37";
    });
}

}  // namespace

// Two strokes in one row become 578, 37, 323 or 260, depending on their heights and on how they
// lean towards each other. Whichever join is chosen, a pass is requested and the left stroke is
// tagged 37.
void combinationSet4Block237(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 13)
            return;
        auto j = search(ctx, [&](int x) {
            if (!(codeIn(x, {13, 269, 285, 403, 873}) && ShareRow(i, x)))
                return false;
            // The gap between the strokes must be less than twice the longer one: strokes of 30
            // and 50 may stand up to 100 apart. The two cases cover a partner on the right and one
            // on the left.
            const int len = 2 * std::max(Len(m1(x)), Len(m1(i)));
            return (L(x).X > R(i).X && HPair(i, x) && len > L(x).X - R(i).X)
                   || (L(i).X > R(x).X && HPair(x, i) && len > R(i).X - L(x).X);
        });
        if (!j())
            return;
        // a is the stroke whose top lies further left, whichever of the two was the seed. The lean
        // tests and the order of the joins below rely on this.
        const int a = T(i).X < T(j()).X ? i : j();
        const int b = a == i ? j() : i;
        // Noted before the joins, so that the tag set at the end goes to this stroke whatever a
        // join does to slot a.
        const int leftStroke = m1(a);
        // One stroke is much the taller: over a fifth of DrawingSize, more than one and a half
        // times the other, and with its centre lower. The shorter one is passed first to the join.
        // The second branch needs no code test, as its tall stroke is the seed, a 13.
        if (in(j.code(), {13, 285}) && 5 * H(j()) > DrawingSize && 1.5 * H(i) < H(j()) && C(i).Y < C(j()).Y) {
            joinLive("C4.237", 578, i, j());
        } else if (5 * H(i) > DrawingSize && 1.5 * H(j()) < H(i) && C(j()).Y < C(i).Y) {
            // The sum tells how much further apart the bottoms are than the tops. Left stroke from
            // X 50 to 40 and right from 60 to 80 gives 10 + 20 = 30, so the pair spreads or stays
            // parallel and becomes 37.
            joinLive("C4.237", 578, j(), i);
        } else if ((T(a).X - B(a).X) + (B(b).X - T(b).X) >= 0) {
            // Here the strokes close towards the bottom and the left one decides. Left from 50 to
            // 40 and right from 80 to 60 gives 10 - 20 = -10 with the left leaning left, hence
            // 323; a left stroke from 40 to 50 gives 260.
            mark37("C4.237", joinLive("C4.237", 37, a, b), a, b);
        } else if (T(a).X > B(a).X) {
            joinLive("C4.237", 323, a, b);
        } else {
            joinLive("C4.237", 260, a, b);
        }
        passAgain(ctx, "C4.237");
        setTag("C4.237", leftStroke, 37);
    });
}

// A second way to a marked 37: a short stroke leaning left, followed by a tick that falls to the
// right. The stroke must be shorter than a quarter of DrawingSize, so under 100 for a size of 400.
void combinationSet4Block238(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(codeIn(i, {13, 269, 285, 403, 873}) && B(i).X < T(i).X && 4 * Len(m1(i)) < DrawingSize))
            return;
        // The tops must be level within 8, and the tick must end higher than the stroke.
        auto j = search(ctx, [&](int x) {
            return Tick(x) && R(x).Y > L(x).Y && Near(T(i).Y, T(x).Y, 8) && B(x).Y < B(i).Y && HPair(i, x);
        });
        if (!j())
            return;
        mark37("C4.238", joinLive("C4.238", 37, i, j()), i, j());
        passAgain(ctx, "C4.238");
        setTag("C4.238", m1(i), 37);
    });
}

// Takes a 37 with or without the mark from mark37, since F2 is not consulted here.
void combinationSet4Block239(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {37, 3673}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 383 && DirAbove(i, x); });
        if (j.code() == 383)
            joinLive("C4.239", 384, i, j());
    });
}

}  // namespace recogniser::cset4
