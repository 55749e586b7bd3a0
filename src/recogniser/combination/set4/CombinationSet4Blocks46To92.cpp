// Combination set 4, blocks 46 to 92: more radicals joined with their
// neighbours, and the four kanji that a 29 with one partner stands for.

#include "recogniser/combination/set4/CombinationSet4Blocks.h"

namespace recogniser::cset4 {

// Joins radicals in a fixed order of rules. A block picks seeds by code, searches for partners by
// code and position, and joins what it finds into a radical with a new code. In a table of rows
// the left number is the partner's code and the right one the result; partners that need a further
// condition are mostly left out of the table and joined by separate joinLive calls. A later search
// may use the result of an earlier one, so their order matters. Blocks also feed each other: a
// code made in one can be the seed of a later one.
void combinationSet4Block46(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{218, 3546}, {3664, 3546}, {307, 3334}, {1427, 3547}, {1474, 3545}};
    seeds(ctx, [&](int i) {
        if (code(i) != 1067)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {218, 307, 1427, 1474, 3664}) && Stk(0, i, x); });
        joinByCode("C4.46", rows, i, j());
    });
}

// The 109 needs a bound of its own, because it has to start well down the seed: with T(i).Y 100
// and H(i) 90, T(x).Y must be over 130. The other three codes need only the Stk test.
void combinationSet4Block47(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{59, 3468}, {164, 3468}, {2078, 3468}, {109, 3702}};
    seeds(ctx, [&](int i) {
        if (code(i) != 444)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 109 && Stk(2, i, x) && (H(i) / 3 + T(i).Y) < T(x).Y)
                   || (codeIn(x, {59, 164, 2078}) && Stk(0, i, x));
        });
        joinByCode("C4.47", rows, i, j());
    });
}

// The two groups of partners stand on opposite sides of the seed, as the swapped arguments of Stk
// show. A 2187 can also be a partner, but it has no row.
void combinationSet4Block48(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{67, 3627},   {302, 1874},  {1321, 1874}, {1776, 1874},
                                  {8020, 1874}, {8029, 1874}, {983, 3472},  {1586, 3472}};
    seeds(ctx, [&](int i) {
        if (code(i) != 2187)
            return;
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {302, 1321, 1776, 8020, 8029}) && Stk(0, x, i))
                   || (codeIn(x, {67, 983, 1586, 2187}) && Stk(0, i, x));
        });
        // The third 2187 is placed against the seed and j together, so j has to be searched first.
        auto k = search(ctx, [&](int x) { return code(x) == 2187 && OverPair(x, i, j()); });
        joinByCode("C4.48", rows, i, j());
        // Three 2187 make a 3628. Two alone are not joined here, and both stay available to later
        // blocks such as 57.
        if (code(j()) == 2187 && k())
            joinLive("C4.48", 3628, i, j(), k());
    });
}

// The partner comes first in the Stk test and the seed second, the reverse of blocks 46 and 50.
// Swapping them would look on the wrong side.
void combinationSet4Block49(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{277, 3451}, {1433, 3631}};
    seeds(ctx, [&](int i) {
        if (code(i) != 640)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {277, 1433}) && Stk(0, x, i); });
        joinByCode("C4.49", rows, i, j());
    });
}

void combinationSet4Block50(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{338, 3450}, {1093, 3450}, {1859, 3450}, {697, 3284}, {861, 3619}, {1728, 3295}};
    seeds(ctx, [&](int i) {
        if (code(i) != 262)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {338, 697, 861, 1093, 1728, 1859}) && Stk(0, i, x); });
        joinByCode("C4.50", rows, i, j());
    });
}

// A 57 over the seed has priority. The partners of the second search count only when there is
// none, which is why their joins all test that j found nothing.
void combinationSet4Block51(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{57, 3254}};
    seeds(ctx, [&](int i) {
        if (code(i) != 92)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 57 && DirAbove(x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {31, 160, 710, 870, 1158}) && Stk(0, i, x); });
        joinByCode("C4.51", rows, i, j());
        if (code(k()) == 31 && !j() && k())
            joinLive("C4.51", 3348, i, k());
        if (code(k()) == 710 && !j() && k())
            joinLive("C4.51", 3513, i, k());
        if (code(k()) == 160 && !j() && k())
            joinLive("C4.51", 3614, i, k());
        if (code(k()) == 870 && !j() && k())
            joinLive("C4.51", 3615, i, k());
        if (code(k()) == 1158 && !j() && k())
            joinLive("C4.51", 3044, i, k());
    });
}

// The partner may overhang the seed, but only a little. With T(i).Y 100, B(i).Y 180 and H(i) 80,
// B(x).Y must lie between 80 and 200. With L(i).X 40 and W(i) 60, R(x).X must be over 20 and still
// below R(i).X.
void combinationSet4Block52(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{285, 3281}, {403, 3281}, {1444, 3281}, {1617, 3281}};
    seeds(ctx, [&](int i) {
        if (code(i) != 34)
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {285, 403, 1444, 1617}) && (H(i) / 4 + B(i).Y) > B(x).Y && C(i).Y > T(x).Y
                   && (T(i).Y - H(i) / 4) < B(x).Y && (T(i).Y - H(x)) < T(x).Y && R(x).X < R(i).X
                   && (L(i).X - W(i) / 3) < R(x).X && C(i).X > L(x).X && W(x) < 2 * W(i);
        });
        joinByCode("C4.52", rows, i, j());
    });
}

void combinationSet4Block53(CombinationContext& ctx) { seedBesideOne(ctx, "C4.53", {105}, {314}, 1528); }

// The 53 gets no margin in x but one of 20 in y, and only its B(x) is held against the seed. The
// rest of it may reach beyond the seed's T.
void combinationSet4Block54(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{53, 3317}};
    seeds(ctx, [&](int i) {
        if (code(i) != 1317)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 53 && WithinX(x, i, 0) && YIn(B(x), T(i), B(i), 20); });
        joinByCode("C4.54", rows, i, j());
    });
}

void combinationSet4Block55(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Once a rule has named the kanji, these joins would only blur it.
        if (!(codeIn(i, {175, 907}) && DirectKanjiResult == 0))
            return;
        // Up to three partners are looked for: j directly above the seed, k a 1777 that the seed
        // fits into, and l a second stroke above k.
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 199, 269, 285, 403}) && DirAbove(x, i); });
        auto k = search(ctx, [&](int x) { return code(x) == 1777 && WithinX(i, x, 5) && YIn(T(i), T(x), B(x), 10); });
        // l takes the same codes as j, so j must be excluded, or one stroke could fill both
        // places.
        auto l = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 285, 403}) && j() != x && DirAbove(x, k());
        });
        // The four joins below exclude each other through k, l and the comparison of j with k, so
        // at most one of them applies to a seed.
        const auto topHalf = [&] { return codeIn(j(), {13, 199, 269, 285, 403}); };
        if (topHalf() && k() && l())
            joinLive("C4.55", 913, i, j(), k(), l());
        // Without l, the single stroke decides by its position. If its Y is 50 and that of k is
        // 70, it belongs to the whole and gives 913.
        if (topHalf() && k() && !l() && elT(m1(j())).Y < elT(m1(k())).Y)
            joinLive("C4.55", 913, i, j(), k());
        // If its Y is 80 against 70 for k, the stroke lies inside k and is joined with the seed
        // alone, as 1024. The 1777 stays free.
        if (topHalf() && k() && !l() && elT(m1(j())).Y >= elT(m1(k())).Y)
            joinLive("C4.55", 1024, i, j());
        if (topHalf() && !k())
            joinLive("C4.55", 1024, i, j());
    });
}

// A 63, 253 or 360 above the 83 or 582 blocks the join. The 93 made here is the seed of block 70,
// so this block has to run before that one.
void combinationSet4Block56(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {175, 907}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {83, 582}) && Above(x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {63, 253, 360}) && Above(x, j()); });
        if (codeIn(j(), {83, 582}) && !k())
            joinLive("C4.56", 93, i, j());
    });
}

void combinationSet4Block57(CombinationContext& ctx) { seedBesideOne(ctx, "C4.57", {280}, {2187}, 1635); }

// A pair of 150 becomes 3126, which is the seed of the next block: two 150 over an 8 end up as
// 1389 within one run.
void combinationSet4Block58(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{150, 3126}, {1600, 1850}, {1795, 1849}};
    seeds(ctx, [&](int i) {
        if (code(i) != 150)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {150, 1600, 1795}) && Stk(0, x, i); });
        joinByCode("C4.58", rows, i, j());
    });
}

void combinationSet4Block59(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{8, 1389}, {292, 3269}};
    seeds(ctx, [&](int i) {
        if (code(i) != 3126)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {8, 292}) && Above(i, x); });
        joinByCode("C4.59", rows, i, j());
    });
}

// The rows look only at the partner, so both seed codes give the same 1120.
void combinationSet4Block60(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{61, 1120}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {11, 883}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && Stk(4, i, x); });
        joinByCode("C4.60", rows, i, j());
    });
}

// Runs before the blocks that use some of these partners as seeds: 121, 540 and 1765 in block 79,
// and 2120 in block 77. A 1403 above them therefore has first claim.
void combinationSet4Block61(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{117, 1497}, {182, 1497},  {121, 1676}, {540, 1676},
                                  {1765, 1676}, {514, 3576}, {614, 3533}, {2120, 3228}};
    seeds(ctx, [&](int i) {
        if (code(i) != 1403)
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {117, 121, 182, 514, 540, 614, 1765, 2120}) && DirAbove(i, x);
        });
        joinByCode("C4.61", rows, i, j());
    });
}

// The 298 has its own position test, Stk 8 with the seed first, while the other three partners
// must be above the seed. One shared test would accept a 298 in the wrong place.
void combinationSet4Block62(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{116, 3220}, {215, 3220}, {298, 3365}, {344, 3068}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {541, 682}))
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 298 && Stk(8, i, x)) || (codeIn(x, {116, 215, 344}) && Above(x, i));
        });
        joinByCode("C4.62", rows, i, j());
    });
}

// Needs the whole stack of three, seed over j over 1723. With the 1723 absent, seed and j are left
// as they are.
void combinationSet4Block63(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1045)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {37, 556, 3673}) && DirAbove(i, x); });
        auto k = search(ctx, [&](int x) { return code(x) == 1723 && DirAbove(j(), x); });
        if (code(j()) == 556 && k())
            joinLive("C4.63", 3150, i, j(), k());
        if (codeIn(j(), {37, 3673}) && k())
            joinLive("C4.63", 3168, i, j(), k());
    });
}

// For most partners the seed code does not matter. With a 192 it does, so 192 has no row and is
// joined below: 18 gives 1348, while 272 and 3707 give 3648.
void combinationSet4Block64(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{63, 1517}, {360, 1517}, {1041, 1517}, {83, 700}, {348, 21}, {1887, 21}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {18, 272, 3707}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {63, 83, 192, 348, 360, 1041, 1887}) && Above(i, x); });
        joinByCode("C4.64", rows, i, j());
        if (code(j()) == 192 && code(i) == 18)
            joinLive("C4.64", 1348, i, j());
        if (code(j()) == 192 && codeIn(i, {272, 3707}))
            joinLive("C4.64", 3648, i, j());
    });
}

// The 91 may hang out below the seed by half of H(i): with B(i).Y 160 and H(i) 60, B(x).Y must
// stay under 190. At the other end only DU() is allowed.
void combinationSet4Block65(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{91, 1677}};
    seeds(ctx, [&](int i) {
        if (code(i) != 648)
            return;
        auto j = search(ctx, [&](int x) {
            return code(x) == 91 && T(x).Y > (T(i).Y - DU()) && (H(i) / 2 + B(i).Y) > B(x).Y && WithinX(x, i, 3);
        });
        joinByCode("C4.65", rows, i, j());
    });
}

// Block 78 makes a 1030, and blocks 83 and 88 make a 167, but all of them run later. Such a
// radical can meet this rule only when the blocks are run again.
void combinationSet4Block66(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{960, 3184}, {1030, 3208}};
    seeds(ctx, [&](int i) {
        if (code(i) != 167)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {960, 1030}) && Above(x, i); });
        joinByCode("C4.66", rows, i, j());
    });
}

// Block 65 runs first, so a 91 that it joined with a 648 is no longer there as a partner.
void combinationSet4Block67(CombinationContext& ctx) { seedBesideOne(ctx, "C4.67", {1671}, {91}, 1715); }

// The 457 is joined only with the full set: a 19 starting within its rows, one 1372 above that bar
// and one below it.
void combinationSet4Block68(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 457)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 19 && YIn(L(x), T(i), B(i), 5); });
        auto k = search(ctx, [&](int x) {
            return code(x) == 1372 && CentreIn(x, i, 3) && (T(j()).Y + 2 * DU()) > B(x).Y;
        });
        // The two margins overlap. With T(j()).Y 120 and DU() 4, k must end before 128 and l must
        // start after 112, so a small 1372 could fit both; testing against k keeps it from being
        // used twice.
        auto l = search(ctx, [&](int x) {
            return code(x) == 1372 && x != k() && CentreIn(x, i, 4) && (T(j()).Y - 2 * DU()) < T(x).Y;
        });
        if (code(j()) == 19 && k() && l())
            joinLive("C4.68", 1503, i, j(), k(), l());
    });
}

void combinationSet4Block69(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{745, 1470}, {746, 1583}};
    seeds(ctx, [&](int i) {
        if (code(i) != 376)
            return;
        // Because L(x).X must be beyond R(i).X, only the first of two 376 in a row can be the
        // seed, and the pair is not met a second time from its other end.
        auto j = search(ctx, [&](int x) {
            return (code(x) == 376 && ShareRow(i, x) && L(x).X > R(i).X) || (codeIn(x, {745, 746}) && Above(x, i));
        });
        // A third 376 in the same row blocks the 1307, since it would be unclear which two belong
        // together.
        auto k = search(ctx, [&](int x) { return code(x) == 376 && i != x && j() != x && ShareRow(x, i); });
        joinByCode("C4.69", rows, i, j());
        if (code(j()) == 376 && !k())
            joinLive("C4.69", 1307, i, j());
    });
}

void combinationSet4Block70(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{114, 1868}, {1297, 1604}};
    seeds(ctx, [&](int i) {
        if (code(i) != 93)
            return;
        // The 344 is searched here but has no row, because its result depends on a tick above it.
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {114, 344}) && Stk(1, x, i)) || (code(x) == 1297 && Stk(0, x, i));
        });
        auto k = search(ctx, [&](int x) { return Tick(x) && Above(j(), x); });
        auto l = search(ctx, [&](int x) { return code(x) == 92 && Stk(1, x, i); });
        auto m = search(ctx, [&](int x) {
            return (codeIn(x, {61, 176}) && Stk(2, x, i)) || (codeIn(x, {61, 176}) && DirAbove(i, x));
        });
        joinByCode("C4.70", rows, i, j());
        // With a tick above, a 344 gives 1868, the same as a 114. Without one it gives 1480.
        if (code(j()) == 344 && k())
            joinLive("C4.70", 1868, i, j(), k());
        if (code(j()) == 344 && !k())
            joinLive("C4.70", 1480, i, j());
        // The seed still 93: the joins with j above were refused.
        if (codeIn(j(), {114, 1297}) && code(m()) == 176 && code(i) == 93 && l() && m())
            joinLive("C4.70", 3049, i, l(), m());
        if (code(j()) == 344 && code(m()) == 176 && code(i) == 93 && l() && m())
            joinLive("C4.70", 3049, i, l(), m());
        // Without j none of the joins above can have touched the seed, so this case needs no test
        // that the code is still 93. The same holds for the other two cases without j.
        if (code(m()) == 176 && !j() && l() && m())
            joinLive("C4.70", 3049, i, l(), m());
        if (codeIn(j(), {114, 1297}) && code(m()) == 61 && code(i) == 93 && l() && m())
            joinLive("C4.70", 3019, i, l(), m());
        if (code(j()) == 344 && code(m()) == 61 && code(i) == 93 && l() && m())
            joinLive("C4.70", 3019, i, l(), m());
        if (code(m()) == 61 && !j() && l() && m())
            joinLive("C4.70", 3019, i, l(), m());
        // A 92 with nothing found for m gives 1326. With m it gives 3049 for a 176 and 3019 for a
        // 61, so m has to be ruled out here, or the smaller join would be taken too early.
        if (codeIn(j(), {114, 1297}) && code(i) == 93 && l() && !m())
            joinLive("C4.70", 1326, i, l());
        if (code(j()) == 344 && code(i) == 93 && l() && !m())
            joinLive("C4.70", 1326, i, l());
        if (!j() && l() && !m())
            joinLive("C4.70", 1326, i, l());
    });
}

void combinationSet4Block71(CombinationContext& ctx) { seedOverOne(ctx, "C4.71", 3143, 3048, 3144); }

// Both radicals are tied to the seed's span: its own T and that of the partner must lie between
// L(i) and R(i) within 3, and the partner must start within 20 of B(i).Y.
void combinationSet4Block72(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{75, 661}, {306, 661}};
    seeds(ctx, [&](int i) {
        if (!(code(i) == 346 && XIn(T(i), L(i), R(i), 3)))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {75, 306}) && DirAbove(i, x) && XIn(T(x), L(i), R(i), 3) && Near(T(x).Y, B(i).Y, 20);
        });
        joinByCode("C4.72", rows, i, j());
    });
}

void combinationSet4Block73(CombinationContext& ctx) { seedOverOne(ctx, "C4.73", 1077, 1018, 3394); }

void combinationSet4Block74(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {45, 589, 622, 1881}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 121 && Above(i, x); });
        // A live radical on either side of the seed blocks the join, which is why Stk is asked in
        // both directions.
        auto k = search(ctx, [&](int x) {
            return (code(x) >= 1 && Stk(0, x, i)) || (code(x) >= 1 && Stk(0, i, x));
        });
        // A 121 that is not joined here is still free for block 79, where it is a seed.
        if (code(j()) == 121 && !k())
            joinLive("C4.74", 3406, i, j());
    });
}

// Seed and partner have the same code, so this joins two equal radicals.
void combinationSet4Block75(CombinationContext& ctx) { seedBesideOne(ctx, "C4.75", {747}, {747}, 3209); }

void combinationSet4Block76(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{61, 1414}};
    seeds(ctx, [&](int i) {
        if (code(i) != 32)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && Stk(4, i, x); });
        joinByCode("C4.76", rows, i, j());
    });
}

void combinationSet4Block77(CombinationContext& ctx) { seedBesideOne(ctx, "C4.77", {2120}, {114, 3670}, 1628); }

// The 211 comes with or without a bar of its own: with a 199 or 873 the three make a 1030, without
// one the two make a 581.
void combinationSet4Block78(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 16)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 211 && DirAbove(x, i); });
        // The last bound reads the y of j's right point, as the rule has it.
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {199, 873}) && L(x).X > (T(j()).X - DU()) && R(x).X < (R(j()).X + DU())
                   && T(x).Y > (T(j()).Y - DU()) && B(x).Y < (R(j()).Y + DU());
        });
        if (code(j()) == 211 && k())
            joinLive("C4.78", 1030, i, j(), k());
        if (code(j()) == 211 && !k())
            joinLive("C4.78", 581, i, j());
    });
}

// A 122 has no row, because a 187 directly above the seed must stop that join. With a row, the
// table would join it before the test for the 187 is reached.
void combinationSet4Block79(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{76, 1198}, {94, 1522}, {105, 1529}, {193, 1526}, {257, 877}, {520, 1563}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {121, 540, 1765}))
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 520 && Above(i, x)) || (codeIn(x, {76, 94, 105, 122, 193, 257}) && Stk(0, i, x));
        });
        auto k = search(ctx, [&](int x) { return code(x) == 187 && DirAbove(x, i); });
        joinByCode("C4.79", rows, i, j());
        if (code(j()) == 122 && !k())
            joinLive("C4.79", 920, i, j());
    });
}

// Runs before block 81, which also searches for a 387, so a 387 with a 426 or 958 above it is
// joined here first.
void combinationSet4Block80(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{426, 594}, {958, 172}};
    seeds(ctx, [&](int i) {
        if (code(i) != 387)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {426, 958}) && Above(x, i); });
        joinByCode("C4.80", rows, i, j());
    });
}

void combinationSet4Block81(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{60, 1254},  {68, 70},     {155, 1561}, {167, 1697},
                                  {232, 3503}, {1020, 1750}, {1167, 854}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {2140, 3007, 3008, 3603}))
            return;
        // Five of these codes have no row: 62, 88, 95, 564 and 674. Their joins depend on what
        // stands next to or below j and are decided one by one after the table.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {60, 62, 68, 88, 95, 155, 167, 232, 564, 674, 1020, 1167}) && Above(i, x);
        });
        auto k = search(ctx, [&](int x) { return code(x) == 296 && Above(j(), x); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {121, 540, 1765}) && Above(j(), x); });
        auto m = search(ctx, [&](int x) { return code(x) == 187 && Stk(7, x, j()); });
        auto n = search(ctx, [&](int x) { return code(x) == 50 && Stk(0, x, j()); });
        auto p = search(ctx, [&](int x) { return codeIn(x, {175, 387, 907}) && Above(j(), x); });
        joinByCode("C4.81", rows, i, j());
        if (code(j()) == 674 && k())
            joinLive("C4.81", 1668, i, j(), k());
        // The 95 must be set in from the seed by more than a fifth of W(i): with L(i).X 20 and
        // W(i) 100, L(j()).X must be over 40.
        if (code(j()) == 95 && l() && (W(i) / 5 + L(i).X) < L(j()).X)
            joinLive("C4.81", 1542, i, j(), l());
        // If it is not set in from the seed, being set in from l by a fifth of W(l()) will do. The
        // first half repeats the test above in reverse, so the two joins cannot both apply.
        if (code(j()) == 95 && l() && (W(i) / 5 + L(i).X) >= L(j()).X && (W(l()) / 5 + L(l()).X) < L(j()).X)
            joinLive("C4.81", 1542, i, j(), l());
        // Here the extra search works the other way round: a 187 found beside the 62 prevents the
        // join, as a 50 does for the 564 below.
        if (code(j()) == 62 && !m())
            joinLive("C4.81", 180, i, j());
        if (code(j()) == 564 && !n())
            joinLive("C4.81", 735, i, j());
        if (code(j()) == 88 && codeIn(p(), {175, 907}) && p())
            joinLive("C4.81", 270, i, j(), p());
        // A 387 below the 88 counts as p but is not accepted for the 270. It therefore prevents
        // both joins with the 88.
        if (code(j()) == 88 && !p())
            joinLive("C4.81", 3242, i, j());
    });
}

// A 444 is also the seed of block 47, which runs earlier, so only one that was left unjoined there
// gets here.
void combinationSet4Block82(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{37, 443}, {444, 443}};
    seeds(ctx, [&](int i) {
        if (code(i) != 260)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {37, 444, 3673}) && DirAbove(i, x); });
        joinByCode("C4.82", rows, i, j());
    });
}

void combinationSet4Block83(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{19, 625},   {199, 625},  {1444, 625}, {1617, 625}, {43, 167},
                                  {61, 1061},  {215, 1863}, {727, 728},  {1014, 728}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {38, 1546, 1624, 1862}))
            return;
        // A 727 or 1014 is taken through Stk unless it is both a tick and directly above the seed;
        // in that case the last line takes it. The last line accepts a tick of other codes too,
        // but only those with a row are joined.
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {43, 61, 215}) && DirAbove(x, i))
                   || (codeIn(x, {727, 1014}) && !DirAbove(x, i) && Stk(0, x, i))
                   || (codeIn(x, {727, 1014}) && !Tick(x) && Stk(0, x, i))
                   || (!codeIn(x, {43, 61, 215}) && Tick(x) && DirAbove(x, i));
        });
        joinByCode("C4.83", rows, i, j());
    });
}

void combinationSet4Block84(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{19, 213}, {1444, 213}, {1617, 213}};
    seeds(ctx, [&](int i) {
        // L(i) must lie more than three fifths of the way from T(i) to B(i) in y. With T(i).Y 0
        // and B(i).Y 100, an L(i).Y of 70 passes (70 against 45) and one of 55 does not (55
        // against 67.5).
        if (!(code(i) == 1165 && (L(i).Y - T(i).Y) > 1.5 * (B(i).Y - L(i).Y)))
            return;
        // The bar must start inside the seed or at most DU() beyond R(i).X, and its length is
        // limited by the seed's H: with H(i) 50, W(x) must be under 65.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {19, 1444, 1617}) && WithinY(x, i, 10) && L(x).X > L(i).X && L(x).X < (R(i).X + DU())
                   && W(x) < 1.3 * H(i);
        });
        joinByCode("C4.84", rows, i, j());
    });
}

// The join needs the two radicals to be alone, which noOther checks, and the seed's first stroke
// to have no companion. The test on B(x) and T(x) leaves out strokes that do not lean the right
// way.
void combinationSet4Block85(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 1058 && Companion1(m1(i)) == 0))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 285}) && B(x).X < T(x).X && Stk(0, x, i); });
        if (codeIn(j(), {13, 285}) && noOther(ctx, i, j()))
            joinLive("C4.85", 7043, i, j());
    });
}

void combinationSet4Block86(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {61, 2031}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 403}) && DirAbove(x, i) && Near(T(i).Y, B(x).Y, 20);
        });
        // Two kinds of partner share this search: a narrow stroke that starts near B(i).Y, where W
        // 20 needs H over 30, and a 348 or 1887 below. The joins test the code of k to tell them
        // apart.
        auto k = search(ctx, [&](int x) {
            return (codeIn(x, {13, 285, 403, 505}) && 1.5 * W(x) < H(x) && XIn(T(x), L(i), R(i), 7)
                    && Near(B(i).Y, T(x).Y, 10))
                   || (codeIn(x, {348, 1887}) && Above(i, x));
        });
        auto l = search(ctx, [&](int x) { return code(x) == 1093 && CentreIn(x, i, 10); });
        auto m = search(ctx, [&](int x) { return codeIn(x, {18, 208}) && CentreIn(x, i, 5); });
        // No code test here: a withdrawn radical inside the seed counts too.
        auto n = search(ctx, [&](int x) { return x != m() && CentreIn(x, i, 5); });
        const auto top = [&] { return codeIn(j(), {13, 199, 269, 403}); };
        if (top() && codeIn(k(), {348, 1887}) && k())
            joinLive("C4.86", 349, i, j(), k());
        if (top() && codeIn(k(), {13, 285, 403, 505}) && k())
            joinLive("C4.86", 1108, i, j(), k());
        // The 1093 inside the seed counts only when k found nothing, and the plain pair of seed
        // and top stroke comes last.
        if (top() && !k() && l())
            joinLive("C4.86", 1623, i, j(), l());
        if (top() && !k() && !l())
            joinLive("C4.86", 1618, i, j());
        // Without a top stroke the seed can still enclose an 18 or 208, but only if that is the
        // one thing inside it.
        if (!j() && m() && !n())
            joinLive("C4.86", 316, i, m());
    });
}

// The 896 may stand at a distance, as it only has to share the column and start below B(i).Y. The
// 61 has to be directly below. Block 83 also uses a 43, as a partner, and gets it first.
void combinationSet4Block87(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{61, 194}, {896, 305}};
    seeds(ctx, [&](int i) {
        if (code(i) != 43)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 896 && ShareCol(i, x) && T(x).Y > B(i).Y) || (code(x) == 61 && DirAbove(i, x));
        });
        joinByCode("C4.87", rows, i, j());
    });
}

// Gives the same 167 from a 43 as block 83 does, but for an 83 whose fourth memo is 285. An 83
// without that memo is not touched here.
void combinationSet4Block88(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{43, 167}};
    seeds(ctx, [&](int i) {
        if (!(code(i) == 83 && Memo4(m1(i)) == 285))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 43 && DirAbove(x, i) && XIn(L(i), L(x), C(x), 4); });
        joinByCode("C4.88", rows, i, j());
    });
}

// The 175 and 907 are those that blocks 55, 56 and 81 have left unjoined.
void combinationSet4Block89(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{61, 530}, {175, 419}, {907, 419}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {23, 1880}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {61, 175, 907}) && Stk(4, i, x); });
        joinByCode("C4.89", rows, i, j());
    });
}

// All three partners must be there: a tick inside the 81 that is more than half as wide, a 2140
// directly above and an 8 below. If one is absent nothing is joined, and block 91 can still take
// the 81 with the 2140.
void combinationSet4Block90(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 81)
            return;
        auto j = search(ctx, [&](int x) {
            return Tick(x) && WithinY(x, i, 5) && L(x).X > (L(i).X - DU()) && R(x).X < (R(i).X + DU())
                   && 2 * W(x) > W(i);
        });
        auto k = search(ctx, [&](int x) { return code(x) == 2140 && DirAbove(x, i); });
        auto l = search(ctx, [&](int x) { return code(x) == 8 && Above(i, x); });
        if (j() && k() && l())
            joinLive("C4.90", 895, i, j(), k(), l());
    });
}

// The radical above the seed goes first. A 153 or 372 below is used only when there is none above.
void combinationSet4Block91(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{2140, 1066}, {3007, 1066}, {3008, 1066}, {3603, 1066}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {81, 109}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {2140, 3007, 3008, 3603}) && DirAbove(x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {153, 372}) && Above(i, x); });
        joinByCode("C4.91", rows, i, j());
        if (!j() && k())
            joinLive("C4.91", 3099, i, k());
    });
}

void combinationSet4Block92(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{19, 446},    {1444, 446}, {1617, 446}, {99, 791},    {137, 791},
                                  {233, 79},    {421, 420},  {423, 1249}, {1494, 1249}, {543, 1245},
                                  {739, 65},    {1129, 392}, {1169, 3414}, {1430, 3298}, {1725, 1133},
                                  {3279, 3372}, {3301, 1630}};
    seeds(ctx, [&](int i) {
        if (code(i) != 29)
            return;
        // The part beside, above or below the 29 that names it.
        const auto side = [](int x) { return codeIn(x, {92, 99, 121, 137, 413, 421, 543, 739, 1129, 1329, 1725}); };
        const auto stroke = [](int x) { return codeIn(x, {61, 233, 423, 458, 1169, 1430, 1494, 2078, 3279, 3301}); };
        // The search sorts by shape as well as code. A side code is taken by its box unless it is
        // a tick that crosses the seed's rows and shares its column; a tick like that is taken
        // whatever its code. A stroke code that is no such tick must lie close to the seed's box,
        // ending at most half of H(i) below B(i).Y.
        auto j = search(ctx, [&](int x) {
            return (side(x) && !Tick(x) && WithinX(x, i, 5) && YIn(T(i), T(x), C(x), 8))
                   || (side(x) && !YIn(L(x), T(i), B(i), 5) && WithinX(x, i, 5) && YIn(T(i), T(x), C(x), 8))
                   || (side(x) && !ShareCol(i, x) && WithinX(x, i, 5) && YIn(T(i), T(x), C(x), 8))
                   || (stroke(x) && Tick(x) && ShareCol(i, x) && YIn(L(x), T(i), B(i), 5))
                   || (stroke(x) && T(x).Y > (T(i).Y - DU()) && (H(i) / 2 + B(i).Y) > B(x).Y && WithinX(x, i, 3))
                   || (!stroke(x) && Tick(x) && ShareCol(i, x) && YIn(L(x), T(i), B(i), 5));
        });
        auto k = search(ctx, [&](int x) { return codeIn(x, {1444, 1617}) && Above(x, i); });
        joinByCode("C4.92", rows, i, j());
        // A 61, 458 or 2078 has no row, so as j it leads to no join. A 1444 or 1617 above the 29
        // is then used in its place and gives the 446 that it would give as j.
        if (codeIn(j(), {61, 458, 2078}) && k())
            joinLive("C4.92", 446, i, k());
        // For 413, 92, 121 and 1329 there is no row. They set the kanji directly, and the 29 and
        // its partner are left unjoined.
        if (code(j()) == 413)
            setDirectKanji("C4.92", 1999);
        if (code(j()) == 92)
            setDirectKanji("C4.92", 795);
        if (code(j()) == 121)
            setDirectKanji("C4.92", 1334);
        if (code(j()) == 1329)
            setDirectKanji("C4.92", 860);
    });
}

}  // namespace recogniser::cset4
