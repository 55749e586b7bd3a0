// Combination set 4, blocks 1 to 45: radicals beside, above and inside a
// seed joined into the larger radical they make, and four whole kanji.

#include "recogniser/combination/set4/CombinationSet4Blocks.h"

namespace recogniser::cset4 {

// Joins radicals from the context into larger radical codes, or names a kanji outright with
// setDirectKanji. A block tests a seed i by its code, sometimes with a memo, then looks for
// partners j, k and so on by code and position. Later searches often measure from an earlier
// result, so their declarations must stay in dependency order. Where the partner's code alone
// fixes the result, a rows table and joinByCode settle it; other cases are spelled out with
// joinLive or joinAbsorb, and the shortest blocks pass their codes to seedOverOne or
// seedBesideOne. Results feed other blocks: 474 made by block 22 is a partner in block 2.
void combinationSet4Block1(CombinationContext& ctx)
{
    // The first number is the partner's code, the second the code the pair becomes, so partners 4
    // and 3732 both give 3197. Codes 107, 121, 155, 521, 540, 1765, 1794, 1795 and 3132 pass the
    // search for j but have no row, because their result depends on another neighbour or a further
    // test. A row for one of them would join it before those tests run.
    static const CodeTo rows[] = {
        {1, 1363},    {4, 3197},    {3732, 3197}, {31, 3196},   {57, 3374},   {59, 1609},   {78, 1609},
        {2078, 1609}, {84, 1204},   {88, 1345},   {98, 1652},   {3637, 1652}, {122, 1550},  {189, 3509},
        {218, 1261},  {3664, 1261}, {239, 3688},  {257, 1262},  {289, 1265},  {309, 1425},  {334, 3198},
        {350, 1709},  {366, 1132},  {398, 1481},  {408, 3199},  {3079, 3199}, {413, 1708},  {431, 1267},
        {452, 3453},  {471, 3443},  {488, 3424},  {520, 3569},  {608, 3448},  {1888, 3448}, {627, 1490},
        {667, 3293},  {692, 3201},  {726, 3511},  {741, 3202},  {845, 1707},  {1504, 1707}, {858, 3420},
        {862, 1578},  {863, 3411},  {1751, 3411}, {899, 1353},  {913, 994},   {960, 1306},  {1030, 1306},
        {966, 3570},  {1019, 3488}, {1031, 1189}, {1107, 3312}, {1193, 1653}, {3643, 1653}, {1194, 3485},
        {1206, 3292}, {1433, 3315}, {1650, 3200}, {1733, 3500}, {1762, 1761},
    };
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {76, 2085}))
            return;
        // A new partner code must be added both here and in rows: with a row alone it is never
        // found as j.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {1,    4,    31,   57,   59,   78,   84,   88,   98,   107,  121,  122,  155,  189,
                              218,  239,  257,  289,  309,  334,  350,  366,  398,  408,  413,  431,  452,  471,
                              488,  520,  521,  540,  608,  627,  667,  692,  726,  741,  845,  858,  862,  863,
                              899,  913,  960,  966,  1019, 1030, 1031, 1107, 1193, 1194, 1206, 1433, 1504, 1650,
                              1733, 1751, 1762, 1765, 1794, 1795, 1888, 2078, 3079, 3132, 3637, 3643, 3664, 3732})
                   && Stk(0, i, x);
        });
        // These three codes can also be j itself. Here they count as a third part, placed relative
        // to the seed and j together.
        auto k = search(ctx, [&](int x) { return codeIn(x, {121, 540, 1765}) && UnderPair(x, i, j()); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {2140, 3007, 3008, 3603}) && Above(x, j()); });
        // Any code from 1 up is accepted, because n serves as a veto: whatever stands in this
        // relation to j stops the 3518 and 3568 joins.
        auto n = search(ctx, [&](int x) { return code(x) >= 1 && Stk(8, j(), x); });
        joinByCode("C4.1", rows, i, j());
        // A 3132 partner is joined with or without k. With k the three parts become 1246; without
        // it the pair alone becomes 1619.
        if (code(j()) == 3132 && k())
            joinLive("C4.1", 1246, i, j(), k());
        if (code(j()) == 3132 && !k())
            joinLive("C4.1", 1619, i, j());
        // When l exists, 155 has to pass a height test: elC at 40 against elT at 30 joins, while
        // 30 against 30 does not. Without l, the next branch joins to the same 3116 with no
        // comparison.
        if (code(j()) == 155 && l() && elC(m1(l())).Y > elT(m1(i)).Y)
            joinLive("C4.1", 3116, i, j());
        if (code(j()) == 155 && !l())
            joinLive("C4.1", 3116, i, j());
        // Code 107 needs k; the pair alone is left unjoined by this block.
        if (code(j()) == 107 && k())
            joinLive("C4.1", 3351, i, j(), k());
        if (codeIn(j(), {521, 1794, 1795}) && !n())
            joinLive("C4.1", 3518, i, j());
        if (codeIn(j(), {121, 540, 1765}) && !n())
            joinLive("C4.1", 3568, i, j());
    });
}

void combinationSet4Block2(CombinationContext& ctx)
{
    static const CodeTo rows[] = {
        {88, 1356},  {93, 3418},  {206, 103},   {325, 103},   {1879, 103},  {214, 999},   {252, 3249},
        {3641, 3249}, {578, 3280}, {1005, 3280}, {665, 1753}, {790, 3391},  {823, 1283},  {902, 3300},
        {1143, 3608}, {2149, 3118}, {3725, 3118},
    };
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {2149, 3725}))
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {88, 93, 206, 214, 252, 325, 474, 578, 665, 790, 823, 902, 1005, 1143, 1879, 2149, 3641,
                              3725})
                   && Stk(0, i, x);
        });
        // Uses the same relation as j with the arguments swapped, so k and j lie on opposite sides
        // of the seed.
        auto k = search(ctx, [&](int x) { return code(x) == 2094 && Stk(0, x, i); });
        joinByCode("C4.2", rows, i, j());
        // 474 is the one partner accepted above that has no row. It needs 2094 as a third part,
        // and without it the seed and 474 stay separate here.
        if (code(j()) == 474 && k())
            joinLive("C4.2", 1462, i, j(), k());
    });
}

void combinationSet4Block3(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{85, 1671}, {625, 1671}, {1331, 68}, {1618, 614}};
    seeds(ctx, [&](int i) {
        if (code(i) != 61)
            return;
        // The relation tested depends on the code, and the argument order matters: 85, 246 and 625
        // are tested with the seed first, 20, 37 and the rest of their group with the seed second.
        // Moving a code between groups reverses the position it must have.
        auto j = search(ctx, [&](int x) {
            return (code(x) == 213 && Stk(7, i, x)) || (codeIn(x, {85, 246, 625}) && Above(i, x))
                   || (codeIn(x, {20, 37, 75, 163, 211, 573, 613, 1331, 3673}) && Above(x, i))
                   || (codeIn(x, {414, 551, 1618}) && DirAbove(i, x));
        });
        auto k = search(ctx, [&](int x) { return codeIn(x, {11, 883}) && Stk(8, x, i); });
        // Has to hold against j and the seed at once, under a different relation for each, so it
        // ties the two together before the 850 join.
        auto l = search(ctx, [&](int x) { return codeIn(x, {262, 513, 2085}) && Stk(1, x, j()) && Stk(2, x, i); });
        // Measured from j, not from the seed. 414 appears both here and among the codes for j, so
        // two 414s can follow each other in one chain.
        auto m = search(ctx, [&](int x) { return codeIn(x, {111, 414}) && DirAbove(j(), x); });
        joinByCode("C4.3", rows, i, j());
        // Here k is a veto: an 11 or 883 beside the seed keeps the 246 pair from becoming 977.
        if (code(j()) == 246 && !k())
            joinLive("C4.3", 977, i, j());
        if (code(j()) == 211 && XIn(B(j()), L(i), R(i), 40))
            joinLive("C4.3", 94, i, j());
        // The partner is passed before the seed, here and in the 3024 join, the reverse of the
        // other joins in this block. These partners were found with the seed as the second
        // argument of Above.
        if (codeIn(j(), {20, 37, 75, 163, 613, 3673}) && l())
            joinLive("C4.3", 850, j(), i);
        if (code(j()) == 573)
            joinLive("C4.3", 3024, j(), i);
        // The kanji is set only when the context holds exactly two radical slots, so a third slot
        // blocks it.
        if (code(j()) == 213 && ctx.RadicalSlotCount == 2)
            setDirectKanji("C4.3", 1152);
        if (codeIn(j(), {414, 551}) && m())
            joinLive("C4.3", 890, i, j(), m());
    });
}

void combinationSet4Block4(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{81, 666},   {109, 666},   {213, 583},  {761, 583},
                                  {457, 415},  {506, 1270},  {798, 1281}, {823, 1247}, {902, 3302}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {8, 1809}))
            return;
        // 457 is placed by comparing box points instead of a named relation: the tops must lie
        // within 10 of each other, while 457 must go past the seed in both B().Y and R().X. The
        // other partners use Stk or Above.
        auto j = search(ctx, [&](int x) {
            return (code(x) == 457 && Near(T(x).Y, T(i).Y, 10) && XIn(T(x), L(i), R(i), 4) && B(x).Y > B(i).Y
                    && R(x).X > R(i).X)
                   || (codeIn(x, {506, 798}) && Stk(7, i, x)) || (codeIn(x, {81, 109, 823, 902}) && Above(i, x))
                   || (codeIn(x, {213, 761}) && Above(x, i));
        });
        joinByCode("C4.4", rows, i, j());
    });
}

void combinationSet4Block5(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{13, 3129}, {199, 3129}, {269, 3129}, {403, 3129}, {1112, 3130}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {163, 1813}))
            return;
        // The four codes that become 3129 must also end close to the seed, with B(x).Y and T(i).Y
        // within 20. 1112 has no such distance limit.
        auto j = search(ctx, [&](int x) {
            return (code(x) == 1112 && Above(x, i))
                   || (codeIn(x, {13, 199, 269, 403}) && DirAbove(x, i) && Near(T(i).Y, B(x).Y, 20));
        });
        joinByCode("C4.5", rows, i, j());
    });
}

void combinationSet4Block6(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{117, 126}, {182, 126}, {160, 3747}, {457, 3747}, {203, 1692}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {722, 1029, 1810, 3013, 3660, 3704, 3705}))
            return;
        // For 160 and 457 the right side is checked against a fifth of the seed's width: with
        // R(i).X at 100 and W(i) at 50, R(x).X must be above 90. They must also start level with
        // the seed, within 10, and reach past its B().Y.
        auto j = search(ctx, [&](int x) {
            return (codeIn(x, {117, 182, 203, 722, 1029, 1810, 3013, 3660, 3704, 3705}) && Stk(0, i, x))
                   || (codeIn(x, {160, 457}) && XIn(T(x), L(i), R(i), 4) && (R(i).X - W(i) / 5) < R(x).X
                       && Near(T(i).Y, T(x).Y, 10) && B(x).Y > B(i).Y);
        });
        joinByCode("C4.6", rows, i, j());
        // Two 3704s are the special pair and become 3703. The next two tests divide up the
        // remaining pairs of these seven codes, all giving 1210: seed 3704 with partner 722 fails
        // the first two tests and is caught by the third.
        if (code(j()) == 3704 && code(i) == 3704)
            joinLive("C4.6", 3703, i, j());
        if (codeIn(j(), {722, 1029, 1810, 3013, 3660, 3704, 3705}) && codeIn(i, {722, 1029, 1810, 3013, 3660, 3705}))
            joinLive("C4.6", 1210, i, j());
        if (codeIn(j(), {722, 1029, 1810, 3013, 3660, 3705}) && code(i) == 3704)
            joinLive("C4.6", 1210, i, j());
    });
}

void combinationSet4Block7(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 424)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {20, 37, 3673}) && DirAbove(i, x); });
        // k and l use the same relation with opposite argument order, so they must stand on
        // opposite sides of the seed.
        auto k = search(ctx, [&](int x) { return code(x) == 71 && Stk(8, x, i); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {59, 164, 2078}) && Stk(8, i, x); });
        auto m = search(ctx, [&](int x) { return codeIn(x, {45, 589, 622, 1881}) && Above(j(), x); });
        // All five parts are required; if one is absent, this block joins none of them.
        if (codeIn(j(), {20, 37, 3673}) && k() && l() && m())
            joinAbsorb("C4.7", 3157, i, j(), k(), l(), m(), 0);
    });
}

void combinationSet4Block8(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{2, 1680}, {652, 1680}, {156, 3573}, {443, 1660}, {823, 1359}, {902, 3299}};
    seeds(ctx, [&](int i) {
        if (code(i) != 2094)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {2, 156, 443, 652, 823, 902}) && Stk(0, i, x); });
        joinByCode("C4.8", rows, i, j());
    });
}

void combinationSet4Block9(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{900, 1271}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {524, 771}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 900 && Stk(0, i, x); });
        joinByCode("C4.9", rows, i, j());
    });
}

void combinationSet4Block10(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {22, 849}))
            return;
        // The two 628s are told apart by R(x).X against KeyPoint(i).X, with tolerances that
        // overlap by DU() on either side. With KeyPoint at 100 and DU() at 5, a radical with
        // R(x).X at 103 passes both tests, so the search for k must exclude j.
        auto j = search(ctx, [&](int x) {
            return code(x) == 628 && CentreIn(x, i, 10) && T(x).Y > KeyPoint(i).Y && R(x).X < (KeyPoint(i).X + DU());
        });
        auto k = search(ctx, [&](int x) {
            return code(x) == 628 && j() != x && CentreIn(x, i, 10) && T(x).Y > KeyPoint(i).Y
                   && R(x).X > (KeyPoint(i).X - DU());
        });
        auto l = search(ctx, [&](int x) {
            return code(x) == 421 && Near(B(x).Y, T(i).Y, 15) && XIn(KeyPoint(i), L(x), R(x), 4);
        });
        // Seed 22 takes the 421 when there is one, giving 627 from four parts, and otherwise gives
        // 1386 from three. Seed 849 ignores l altogether.
        if (code(j()) == 628 && code(i) == 22 && k() && l())
            joinLive("C4.10", 627, i, j(), k(), l());
        if (code(j()) == 628 && code(i) == 22 && k() && !l())
            joinLive("C4.10", 1386, i, j(), k());
        if (code(j()) == 628 && code(i) == 849 && k())
            joinLive("C4.10", 1385, i, j(), k());
    });
}

void combinationSet4Block11(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1855)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {253, 765, 1791}) && DirAbove(x, i); });
        auto k = search(ctx, [&](int x) { return code(x) == 387 && WithinX(x, i, 0) && T(x).Y < B(i).Y; });
        if (codeIn(j(), {253, 765, 1791}) && k())
            joinLive("C4.11", 1681, i, j(), k());
    });
}

void combinationSet4Block12(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The seed is chosen by its memo value of 77 and by having no second member; its code just
        // has to be above zero. The partner is found the same way with 78, and no position is
        // compared between the two.
        if (!(code(i) > 0 && secondMember(i) == 0 && Memo1(m1(i)) == 77))
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && secondMember(x) == 0 && Memo1(m1(x)) == 78; });
        // Placed relative to j, not to the seed, so the position of this third part says nothing
        // about the seed itself.
        auto k = search(ctx, [&](int x) { return codeIn(x, {272, 438, 3707}) && DirAbove(j(), x); });
        if (j() && k() && code(j()) >= 1)
            joinLive("C4.12", 2120, i, j(), k());
    });
}

void combinationSet4Block13(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1035)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 61 && Stk(7, x, i); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {175, 907}) && Stk(4, i, x); });
        // Both limits scale with the seed's width. With C(i).X at 50, R(i).X at 100 and W(i) at
        // 100, L(x).X must be above 40 and R(x).X above 80.
        auto l = search(ctx, [&](int x) {
            return code(x) == 19 && noOther(ctx, i, x) && YIn(L(x), T(i), B(i), 4) && (C(i).X - W(i) / 10) < L(x).X
                   && (R(i).X - W(i) / 5) < R(x).X;
        });
        if (code(j()) == 61 && k())
            joinLive("C4.13", 3095, i, j(), k());
        // The kanji stands when the join above was refused or had no partner.
        if (code(j()) == 61 && k() && code(i) == 1035 && l())
            setDirectKanji("C4.13", 7324);
        if (code(j()) == 61 && !k() && l())
            setDirectKanji("C4.13", 7324);
        // Without a 61, l is enough for the kanji whether or not k was found.
        if (!j() && l())
            setDirectKanji("C4.13", 7324);
    });
}

void combinationSet4Block14(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 69)
            return;
        // The comparison of L().X keeps the seed from matching itself and makes the left radical
        // of a pair the seed, so the two are not also tried in reverse.
        auto j = search(ctx, [&](int x) { return code(x) == 69 && ShareRow(i, x) && L(x).X > L(i).X; });
        // The stroke has to span both: it starts left of the seed, ends right of j, and its two
        // ends fall within the height range of the seed and of j respectively.
        auto k = search(ctx, [&](int x) {
            return Tick(x) && YIn(L(x), T(i), B(i), 4) && YIn(R(x), T(j()), B(j()), 4) && L(x).X < L(i).X
                   && R(x).X > R(j()).X;
        });
        if (code(j()) == 69 && k())
            joinLive("C4.14", 781, i, j(), k());
    });
}

void combinationSet4Block15(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {261, 294}))
            return;
        auto j = search(ctx, [&](int x) { return Tick(x) && Above(x, i); });
        // No position is tested for k or l. They are found so that they can be named to noOther,
        // and they are not passed to the join.
        auto k = search(ctx, [&](int x) { return codeIn(x, {199, 255, 269, 403, 873, 6002}); });
        // Excluding k makes l a second, different radical. Without that, a single one would be
        // counted twice.
        auto l = search(ctx, [&](int x) { return codeIn(x, {199, 255, 269, 403, 873, 6002}) && x != k(); });
        // Three cases lead to the same 7019; they differ in how many extra radicals, two, one or
        // none, are handed to noOther.
        if (j() && code(i) == 261 && k() && l() && noOther(ctx, i, j(), k(), l()))
            joinLive("C4.15", 7019, i, j());
        if (j() && code(i) == 261 && k() && !l() && noOther(ctx, i, j(), k()))
            joinLive("C4.15", 7019, i, j());
        if (j() && code(i) == 261 && !k() && noOther(ctx, i, j()))
            joinLive("C4.15", 7019, i, j());
        // IsSplit is set only if joinLive reports success, because the join is the last operand of
        // the condition. Seed 294 is given no k or l in the noOther call.
        if (j() && code(i) == 294 && noOther(ctx, i, j()) && joinLive("C4.15", 8050, i, j()))
            rad(CurrentRadical).IsSplit = true;
    });
}


void combinationSet4Block16(CombinationContext& ctx) { seedOverOne(ctx, "C4.16", 753, 105, 1679); }
void combinationSet4Block17(CombinationContext& ctx) { seedOverOne(ctx, "C4.17", 681, 3164, 3578); }
void combinationSet4Block18(CombinationContext& ctx) { seedOverOne(ctx, "C4.18", 1712, 1176, 3624); }
void combinationSet4Block19(CombinationContext& ctx) { seedOverOne(ctx, "C4.19", 301, 552, 1423); }

void combinationSet4Block20(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 3007)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 972 && Above(i, x); });
        // Tied to the seed by identity, F1(i) equal to m1(x), and not by position.
        auto k = search(ctx, [&](int x) { return codeIn(x, {13, 256, 403}) && F1(i) == m1(x); });
        if (code(j()) == 972)
            joinLive("C4.20", 3006, i, j());
        if (code(j()) == 972 && k() && noOther(ctx, i, j(), k()))
            setDirectKanji("C4.20", 9839);
    });
}

void combinationSet4Block21(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 3389)
            return;
        // The partner must start level with the seed, within 10, and extend past the seed's T().Y.
        // No new radical is joined; the kanji is set directly.
        auto j = search(ctx, [&](int x) {
            return code(x) == 260 && WithinX(x, i, 10) && Near(T(i).Y, T(x).Y, 10) && B(x).Y > T(i).Y;
        });
        if (code(j()) == 260)
            setDirectKanji("C4.21", 338);
    });
}

void combinationSet4Block22(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{13, 474}, {199, 474}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {17, 1877}))
            return;
        // Stk alone does not settle it: C(i).Y must also be greater than B(x).Y.
        auto j = search(ctx, [&](int x) { return codeIn(x, {13, 199}) && Stk(1, i, x) && C(i).Y > B(x).Y; });
        joinByCode("C4.22", rows, i, j());
    });
}

void combinationSet4Block23(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{47, 749}, {1021, 3593}};
    seeds(ctx, [&](int i) {
        if (code(i) != 1737)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {47, 1021}) && DirAbove(i, x); });
        joinByCode("C4.23", rows, i, j());
    });
}

void combinationSet4Block24(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {302, 821}))
            return;
        auto j = search(ctx, [&](int x) { return Tick(x) && Above(x, i); });
        if (j() && noOther(ctx, i, j()))
            joinLive("C4.24", 303, i, j());
        // Together with the test before it, this means that the pair joins when noOther holds or
        // SequenceMode is on. Other radicals block it only outside SequenceMode.
        if (j() && !noOther(ctx, i, j()) && SequenceMode)
            joinLive("C4.24", 303, i, j());
    });
}

void combinationSet4Block25(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{722, 1784},  {1029, 1784}, {1810, 1784}, {3013, 1784},
                                  {3660, 1784}, {3704, 1784}, {3705, 1784}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {722, 1029, 1810, 3013, 3660, 3704, 3705}))
            return;
        // The seven codes are the ones block 6 pairs under Stk(0). Here they are paired under
        // Above and all give 1784, so a code added to the family has to be considered in both
        // blocks.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {722, 1029, 1810, 3013, 3660, 3704, 3705}) && Above(i, x);
        });
        joinByCode("C4.25", rows, i, j());
    });
}

void combinationSet4Block26(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{85, 1438}, {625, 1438}};
    seeds(ctx, [&](int i) {
        if (code(i) != 321)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {85, 625}) && Above(i, x); });
        auto k = search(ctx, [&](int x) { return Tick(x) && DirAbove(x, i); });
        // The limit on T(x).Y is taken from k, so l has meaning only when k exists; both joins
        // that look at l require k first.
        auto l = search(ctx, [&](int x) {
            return code(x) == 176 && WithinX(i, x, 0) && B(i).Y < B(x).Y && T(k()).Y < T(x).Y;
        });
        joinByCode("C4.26", rows, i, j());
        // An 85 or 625 as j rules out both of these joins. Otherwise the mark k comes first in the
        // argument list, ahead of the seed, and l decides between 287 and 290.
        if (!j() && k() && l())
            joinLive("C4.26", 287, k(), i, l());
        if (!j() && k() && !l())
            joinLive("C4.26", 290, k(), i);
    });
}

void combinationSet4Block27(CombinationContext& ctx) { seedOverOne(ctx, "C4.27", 573, 22, 3539); }
void combinationSet4Block28(CombinationContext& ctx) { seedOverOne(ctx, "C4.28", 155, 155, 1411); }

void combinationSet4Block29(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {245, 1790}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {226, 520}) && CentreIn(x, i, 5); });
        // Measured from j, whereas l is measured from the seed. The codes 1444 and 1617 are
        // accepted for l alone.
        auto k = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 285, 403, 873}) && DirAbove(x, j()) && T(x).Y < T(i).Y;
        });
        // The mark must end within the first third of the seed: with T(i).Y at 20 and H(i) at 90,
        // B(x).Y must be below 50.
        auto l = search(ctx, [&](int x) {
            return codeIn(x, {13, 199, 269, 285, 403, 873, 1444, 1617}) && DirAbove(x, i)
                   && (H(i) / 3 + T(i).Y) > B(x).Y && XIn(B(x), L(i), R(i), 4);
        });
        // The fuller match is tried first, and j with k gives 130. If k is absent, l still gives
        // 3732, but j is left out of that join and remains a separate radical. With j alone
        // nothing is joined.
        if (codeIn(j(), {226, 520}) && k())
            joinLive("C4.29", 130, i, j(), k());
        if (codeIn(j(), {226, 520}) && !k() && l())
            joinLive("C4.29", 3732, i, l());
        if (!j() && l())
            joinLive("C4.29", 3732, i, l());
    });
}

void combinationSet4Block30(CombinationContext& ctx)
{
    // All three partners give 3732, the code block 29 also makes, and block 1 takes 3732 as a
    // partner.
    static const CodeTo rows[] = {{160, 3732}, {457, 3732}, {1775, 3732}};
    seeds(ctx, [&](int i) {
        if (code(i) != 43)
            return;
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {160, 457, 1775}) && ShareCol(i, x) && PtNear(L(i), T(x));
        });
        joinByCode("C4.30", rows, i, j());
    });
}

void combinationSet4Block31(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{95, 1401}};
    seeds(ctx, [&](int i) {
        if (code(i) != 95)
            return;
        // Stricter than block 14: the second 95 must start beyond the seed's right side, so
        // overlapping ones do not pair, and the seed cannot match itself.
        auto j = search(ctx, [&](int x) { return code(x) == 95 && ShareRow(i, x) && L(x).X > R(i).X; });
        joinByCode("C4.31", rows, i, j());
    });
}

void combinationSet4Block32(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{565, 57}};
    seeds(ctx, [&](int i) {
        if (!(code(i) == 2140 && secondMember(i) == 0))
            return;
        // Both arms ask for the same place, in the seed's column with T(x).Y within 10 of B(i).Y.
        // A Tick is accepted whatever its code; anything else must be 565.
        auto j = search(ctx, [&](int x) {
            return (Tick(x) && ShareCol(i, x) && Near(T(x).Y, B(i).Y, 10))
                   || (code(x) == 565 && !Tick(x) && ShareCol(i, x) && Near(T(x).Y, B(i).Y, 10));
        });
        joinByCode("C4.32", rows, i, j());
        // After a 57 the pair is withdrawn and the join below refuses it.
        if (j() && code(j()) != 565)
            joinLive("C4.32", 435, i, j());
    });
}

void combinationSet4Block33(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{128, 1479}};
    seeds(ctx, [&](int i) {
        if (code(i) != 165)
            return;
        // One search serves two outcomes: 128 is joined through the table, while 36, 211 and 636
        // set a kanji without a join.
        auto j = search(ctx, [&](int x) {
            return codeIn(x, {36, 128, 211, 636}) && WithinX(x, i, 5) && Near(B(x).Y, B(i).Y, 5)
                   && YIn(C(x), L(i), B(i), -5);
        });
        joinByCode("C4.33", rows, i, j());
        if (codeIn(j(), {36, 211, 636}))
            setDirectKanji("C4.33", 474);
    });
}

void combinationSet4Block34(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{182, 3370}, {198, 1119}, {1002, 3378}, {1025, 1885}};
    seeds(ctx, [&](int i) {
        if (code(i) != 47)
            return;
        auto j = search(ctx, [&](int x) {
            return (code(x) == 1025 && CentreIn(x, i, 0)) || (codeIn(x, {117, 182, 198, 1002}) && Stk(7, i, x));
        });
        // From here k, l, m and n form a column around the seed: k before it, l before k, m after
        // it, n after m. The links at l and n depend on their neighbour, so a gap at k or m breaks
        // the chain.
        auto k = search(ctx, [&](int x) { return code(x) == 821 && Above(x, i); });
        auto l = search(ctx, [&](int x) { return codeIn(x, {99, 137}) && Above(x, k()); });
        auto m = search(ctx, [&](int x) { return Tick(x) && Above(i, x); });
        auto n = search(ctx, [&](int x) { return code(x) == 1139 && Above(m(), x); });
        auto p = search(ctx, [&](int x) { return code(x) == 183 && CentreIn(x, i, 5); });
        auto q = search(ctx, [&](int x) { return code(x) == 61 && Stk(0, i, x); });
        // r and s are placed against the seed and q as a pair, so they need q as well as i.
        auto r = search(ctx, [&](int x) { return codeIn(x, {63, 360, 1041}) && OverPair(x, i, q()); });
        auto s = search(ctx, [&](int x) { return code(x) == 267 && UnderPair(x, i, q()); });
        joinByCode("C4.34", rows, i, j());
        // 117 has no row because it becomes 3370 only when more than two radical slots are in use.
        // With exactly two, it is left alone, whereas 182 gives 3370 regardless.
        if (code(j()) == 117 && ctx.RadicalSlotCount > 2)
            joinLive("C4.34", 3370, i, j());
        // A j found above rules the column out, so the five-part join is tried only when no
        // simpler partner exists.
        const bool all = !j() && k() && l() && m() && n();
        if (all)
            joinAbsorb("C4.34", 1138, i, k(), l(), m(), n(), 0);
        // One missing part of the column is enough to reach this: with k, l and m present but n
        // empty, the seed and p become 1176.
        if (!j() && !(k() && l() && m() && n()) && p())
            joinLive("C4.34", 1176, i, p());
        // The seed's code is tested again because an earlier join in the same pass may have
        // changed it. The code of r then selects the result: 63 gives 3689, and 360 or 1041 gives
        // 1571.
        if (code(i) == 47 && q() && r() && code(r()) == 63 && s())
            joinLive("C4.34", 3689, i, q(), r(), s());
        if (code(i) == 47 && q() && r() && codeIn(r(), {360, 1041}) && s())
            joinLive("C4.34", 1571, i, q(), r(), s());
    });
}

void combinationSet4Block35(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{128, 1469}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {313, 1760}))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 128 && Stk(2, x, i); });
        joinByCode("C4.35", rows, i, j());
    });
}

void combinationSet4Block36(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{911, 3603}, {3716, 3603}};
    seeds(ctx, [&](int i) {
        if (!codeIn(i, {911, 3716}))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {911, 3716}) && Stk(0, i, x); });
        // The 176 must start after the first quarter of the seed and before its end: with T(i).Y
        // at 10 and H(i) at 80, T(x).Y must be above 30 and below B(i).Y.
        auto k = search(ctx, [&](int x) {
            return code(x) == 176 && ShareCol(i, x) && B(i).Y > T(x).Y && (H(i) / 4 + T(i).Y) < T(x).Y;
        });
        joinByCode("C4.36", rows, i, j());
        // Retests both codes after the table join, so 596 is a fallback for a seed and partner
        // that still have their old codes. The next test covers a seed that never had a partner.
        if (codeIn(j(), {911, 3716}) && codeIn(i, {911, 3716}) && k())
            joinLive("C4.36", 596, i, k());
        if (!j() && k())
            joinLive("C4.36", 596, i, k());
    });
}


void combinationSet4Block37(CombinationContext& ctx) { seedBesideOne(ctx, "C4.37", {50, 3706}, {564}, 3234); }
void combinationSet4Block38(CombinationContext& ctx) { seedBesideOne(ctx, "C4.38", {669}, {669}, 3238); }

void combinationSet4Block39(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{285, 463}, {1444, 463}, {1617, 463}};
    seeds(ctx, [&](int i) {
        // The code 510 is not enough; Memo3 must hold 463, the same code that the join gives.
        // Block 43 uses 463 as its seed.
        if (!(code(i) == 510 && Memo3(m1(i)) == 463))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {285, 1444, 1617}) && PointIn(i, x); });
        joinByCode("C4.39", rows, i, j());
    });
}

void combinationSet4Block40(CombinationContext& ctx) { seedBesideOne(ctx, "C4.40", {1683}, {1559}, 3250); }
void combinationSet4Block41(CombinationContext& ctx) { seedBesideOne(ctx, "C4.41", {409}, {496}, 3519); }

void combinationSet4Block42(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 796)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 1253 && Stk(2, i, x); });
        auto k = search(ctx, [&](int x) { return codeIn(x, {45, 622, 1881}) && Stk(1, i, x); });
        // Both partners are needed, each under its own relation to the seed; 1253 alone gives
        // nothing here.
        if (code(j()) == 1253 && k())
            joinLive("C4.42", 3252, i, j(), k());
    });
}

void combinationSet4Block43(CombinationContext& ctx)
{
    static const CodeTo rows[] = {{376, 3288}, {614, 3253}};
    seeds(ctx, [&](int i) {
        if (code(i) != 463)
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, {376, 614}) && Stk(0, i, x); });
        joinByCode("C4.43", rows, i, j());
    });
}

void combinationSet4Block44(CombinationContext& ctx) { seedBesideOne(ctx, "C4.44", {741}, {459, 3031}, 3330); }
void combinationSet4Block45(CombinationContext& ctx) { seedBesideOne(ctx, "C4.45", {211}, {1031}, 3469); }

}  // namespace recogniser::cset4
