// Combination set 1, blocks 161 to 176, the end of the set: the hand 175/907
// with its partners, the 93 and 88 groups, pass requests for 108, the 1072,
// 119 and 363 groups, the 896 group under a radical, the cap 55 over a radical
// and the 83/582 group.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// Four steps try one seed in turn, each taking the first partner that FirstRadical returns. A
// partner that leads to no join in one step does not end the block: the next step still gets its
// try as long as slot i holds a 175 or 907.
void combinationSet1Block161(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // seeds is not told a code here, unlike seedsOfCode, so the lambda filters for itself. Its
        // return gives up this seed only, not the block.
        if (!RadicalCodeIsAnyOf(i, {175, 907}))
            return;
        // Reads the code of slot i afresh on each call. A join that gives the slot another code
        // thereby stops the later steps, while one that leaves 175 or 907 in place lets them go
        // on. Storing the answer once would lose that.
        auto stillHand = [&] { return RadicalCodeIsAnyOf(i, {175, 907}); };
        // Step 1: a radical stacked with it.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {144, 432, 455, 3711, 175, 907, 13, 16}) && RadicalIsLeftOfRadical(x, i, 8);
        });
        if (IsRadicalIndex(ctx, j)) {
            switch (code(j)) {
            // A 13 alone is not enough. Without one of the six codes above the hand nothing is
            // joined here, and step 2 takes over.
            case 13: {
                const int k = FirstRadical(ctx, [&](int x) {
                    return RadicalCodeIsAnyOf(x, {1779, 157, 1046, 821, 302, 1022}) && RadicalIsAboveRadical(x, i);
                });
                if (IsRadicalIndex(ctx, k))
                    join("C1.161", 1032, i, j, k);
                break;
            }
            case 16:
                // With four or more slots the 16 is left alone and the hand goes on to the later
                // steps.
                if (ctx.RadicalSlotCount < 4)
                    join("C1.161", 3276, i, j);
                break;
            case 144: {
                const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {137, 99}) && RadicalIsUnderPair(x, j, i, false); });
                joinWithOrWithout(ctx, "C1.161", 607, 503, i, j, k);
                break;
            }
            // The partner is a second hand, and k is a possible third one over the two. Whether k
            // was found decides between 3145 and 3429.
            case 175: case 907: {
                const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsOverPair(x, j, i); });
                joinWithOrWithout(ctx, "C1.161", 3145, 3429, i, j, k);
                break;
            }
            default: join("C1.161", 434, i, j); break;   // 432, 455, 3711
            }
        } else {
            // Reached only when the search above found no j at all. A j that was found but not
            // joined does not lead here.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {29, 648}) && PointInsideBox(P1(i), B(x), R(x), 20, 20);
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.161", 332, i, k);
        }
        // Step 2: by a radical above it (or a 137/99/108 below).
        if (stillHand()) {
            const int j2 = FirstRadical(ctx, [&](int x) {
                return (RadicalCodeIsAnyOf(x, {163, 1813, 211, 414, 569, 321, 16, 66, 1546, 38, 1004, 3682, 911, 3716, 238, 3032})
                        && RadicalIsAboveRadical(x, i))
                       || (RadicalCodeIsAnyOf(x, {137, 99, 108}) && RadicalIsAboveRadical(i, x));
            });
            if (IsRadicalIndex(ctx, j2)) {
                // Has a row for every code of the search except 211, 414, 99 and 137, which the
                // branches below handle. A code added to the search needs a row or a branch too,
                // since resultFor yields 0 when there is no row, as the tests on its result in
                // blocks 175 and 176 show.
                static const CodeRow single[] = {
                    {{163, 1813}, 93}, {{16, 66, 321, 569}, 1564}, {{108}, 1286}, {{38, 1546}, 1547}, {{1004, 3682}, 3042},
                    {{238, 911, 3716}, 3105}, {{3032}, 3328},
                };
                if (RadicalCodeIsAnyOf(j2, {211, 414})) {
                    // Both values are read before the join, because afterwards slot j2 can't be
                    // relied on to hold them. They are written to CurrentRadical, the radical the
                    // join made, and only if the join took place.
                    const int a1 = A1(j2), a2 = A2(j2);
                    if (join("C1.161", code(j2) == 211 ? 102 : 54, i, j2)) {
                        A1(CurrentRadical) = a1;
                        A2(CurrentRadical) = a2;
                    }
                } else if (RadicalCodeIsAnyOf(j2, {99, 137})) {
                    // Here k is an obstacle, not a partner: a 1785, 1575 or 144 beside the hand
                    // blocks 174, and the hand stays available for step 3.
                    const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1785, 1575, 144}) && RadicalIsLeftOfRadical(x, i, 8); });
                    if (!IsRadicalIndex(ctx, k))
                        join("C1.161", 174, i, j2);
                } else {
                    join("C1.161", resultFor(single, code(j2)), i, j2);
                }
            }
        }
        // Step 3: four hands, two by two.
        if (stillHand()) {
            // The seed has to be the upper left hand: j3 is to its right, k below it and l to the
            // right of k. If one of the three is missing nothing is joined, so a seed in another
            // corner goes on to step 4.
            const int j3 = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsLeftOfRadical(i, x, 0); });
            if (IsRadicalIndex(ctx, j3)) {
                const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsAboveRadical(i, x); });
                if (IsRadicalIndex(ctx, k)) {
                    const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsLeftOfRadical(k, x, 0); });
                    if (IsRadicalIndex(ctx, l))
                        join("C1.161", 929, i, j3, k, l);
                }
            }
        }
        // Step 4: a left-falling stroke at its left.
        if (!stillHand())
            return;
        // The stroke may end lower than the hand, but by less than one DrawingUnit. For example,
        // with B(i).Y at 300 and a DrawingUnit of 40, B(x).Y has to stay below 340.
        const int j4 = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {403, 285}) && YInsideSpan(T(i), T(x), B(x), 20) && B(x).Y < B(i).Y + DrawingUnit
                   && IsNearBySize(R(x).X, L(i).X, 10);
        });
        if (IsRadicalIndex(ctx, j4))
            join("C1.161", 45, i, j4);
    });
}

// The first partner found settles the result for this seed. If it is one that needs a third
// radical and that is missing, no other partner is tried.
void combinationSet1Block162(CombinationContext& ctx)
{
    seedsOfCode(ctx, 93, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {358, 373, 513, 1218, 275, 3097, 1600, 786, 136}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (RadicalCodeIsAnyOf(x, {3711, 455, 1512}) && RadicalIsLeftOfRadical(x, i, 2));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Leaves out 275, 455, 1512 and 3711, which have branches of their own below.
        static const CodeRow single[] = {
            {{358}, 359}, {{373}, 418}, {{513}, 993}, {{1218}, 1694}, {{3097}, 135}, {{1600}, 3275}, {{786}, 3294}, {{136}, 3347},
        };
        // The character is set outright as 326. No join is made and neither i nor j is passed on.
        if (code(j) == 275) {
            setDirectKanji("C1.162", 326);
        } else if (RadicalCodeIsAnyOf(j, {455, 1512, 3711})) {
            // The 455, 1512 or 3711 counts only together with a 72, 636 or 317 that is also left
            // of the seed. Without it the 93 stays as it is.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {72, 636, 317}) && RadicalIsLeftOfRadical(x, i, 1); });
            if (IsRadicalIndex(ctx, k))
                join("C1.162", 3297, i, j, k);
        } else {
            join("C1.162", resultFor(single, code(j)), i, j);
        }
    });
}

// Handles the partners beside an 88, while block 164 handles those below it. The first partner
// found decides alone, so one whose extra condition fails leaves the 88 unjoined here.
void combinationSet1Block163(CombinationContext& ctx)
{
    seedsOfCode(ctx, 88, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {2120, 1321, 88, 2009, 170, 256, 3000, 226, 3256, 61}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (code(x) == 89 && RadicalIsLeftOfRadical(x, i, 2));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {
            {{2120}, 1292}, {{1321}, 1407}, {{256}, 1361}, {{3000}, 3055}, {{226}, 3218}, {{61}, 3507}, {{3256}, 1467},
        };
        switch (code(j)) {
        case 88: {
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsUnderPair(x, i, j, false); });
            joinWithOrWithout(ctx, "C1.163", 3531, 1410, i, j, k);
            break;
        }
        case 2009: {
            // The third radical has to reach across the pair: it starts left of the 2009 and may
            // fall short of R(i).X by less than two DrawingUnits. Its half-height line must lie
            // below the top of the seed: with B(x).Y at 300 and H(x) at 100, T(i).Y has to be
            // under 250.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {29, 281}) && T(i).Y > R(x).Y - DrawingUnit && B(x).Y - H(x) / 2 > T(i).Y && L(j).X > L(x).X
                       && R(x).X + 2 * DrawingUnit > R(i).X;
            });
            if (!IsRadicalIndex(ctx, k))
                break;
            // A 29 completes the group at once. With a 281 there is one more question, a 2061
            // directly below the seed, which makes it 1486 instead of 1840.
            if (code(k) == 29) {
                join("C1.163", 1689, i, j, k);
                break;
            }
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 2061 && RadicalIsDirectlyAbove(i, x); });
            if (IsRadicalIndex(ctx, l))
                join("C1.163", 1486, i, j, k, l);
            else
                join("C1.163", 1840, i, j, k);
            break;
        }
        case 170: {
            // The 43 over both is required; a 170 and an 88 alone are not joined.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalIsOverPair(x, j, i); });
            if (IsRadicalIndex(ctx, k))
                join("C1.163", 1373, i, j, k);
            break;
        }
        // Without this case an 89 would reach the default, where the table has no row for it.
        case 89: break;   // ends the block for this seed
        default: join("C1.163", resultFor(single, code(j)), i, j); break;
        }
    });
}

// The partner k lies below the 88. A further radical l then either picks the result, for 175 and
// 907, or forbids the join, for 211.
void combinationSet1Block164(CombinationContext& ctx)
{
    seedsOfCode(ctx, 88, [&](int i) {
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {387, 175, 907, 1800, 1825, 1145, 121, 1765, 540, 390, 211}) && RadicalIsAboveRadical(i, x);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        static const CodeRow single[] = {{{387}, 812}, {{1145, 1800, 1825}, 1390}, {{121, 540, 1765}, 1705}, {{390}, 3296}};
        if (RadicalCodeIsAnyOf(k, {175, 907})) {
            // A crown above the seed is optional: it only decides between 270 and 276.
            const int l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {2140, 3007, 3008, 3603, 226, 520, 950}) && RadicalIsAboveRadical(x, i);
            });
            joinWithOrWithout(ctx, "C1.164", 270, 276, i, k, l);
        } else if (code(k) == 211) {
            // A 2085, 1321 or 1776 to the left of the 88 blocks 3473, leaving the radicals free
            // for another rule.
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {2085, 1321, 1776}) && RadicalIsLeftOfRadical(x, i, 0); });
            if (!IsRadicalIndex(ctx, l))
                join("C1.164", 3473, i, k);
        } else {
            join("C1.164", resultFor(single, code(k)), i, k);
        }
    });
}

// The 143 made here is the seed code of block 166, so the two blocks form a chain when they run in
// this order.
void combinationSet1Block165(CombinationContext& ctx)
{
    seedsOfCode(ctx, 34, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.165", 143, i, j);
    });
}

void combinationSet1Block166(CombinationContext& ctx)
{
    seedsOfCode(ctx, 143, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {20, 5, 438}) || IsCode722GroupRadical(x)) && RadicalIsDirectlyAbove(i, x);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The listed codes are tested first, so 1161 is left for partners that came in through
        // IsCode722GroupRadical alone.
        join("C1.166", code(j) == 20 ? 473 : RadicalCodeIsAnyOf(j, {5, 438}) ? 726 : 1161, i, j);
    });
}

void combinationSet1Block167(CombinationContext& ctx)
{
    seedsOfCode(ctx, 61, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            // The 34 has to start near the top of the 61 or higher and run out well below it. With
            // T(i).Y at 100, B(i).Y at 180 and H(i) at 80, T(x).Y must be under 110 and B(x).Y
            // over 196.
            return code(x) == 34 && XInsideSpan(T(x), L(i), R(i), 20) && T(i).Y + H(i) / 8 > T(x).Y && B(i).Y + H(i) / 5 < B(x).Y;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        join("C1.167", 108, i, j);
        // Asked whether or not the join took place.
        ctx.PassRequested = true;
        TraceRule(TraceSet, "C1.167", "asked for another pass");
    });
}

// Makes the same 108 as block 167 from other parts, here a 600 with a stroke to its right, and
// asks for another pass for the same reason.
void combinationSet1Block168(CombinationContext& ctx)
{
    seedsOfCode(ctx, 600, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {13, 403, 269, 1444, 1617, 285, 199}) && RadicalIsLeftOfRadical(i, x, 2);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        join("C1.168", 108, i, j);
        ctx.PassRequested = true;
        TraceRule(TraceSet, "C1.168", "asked for another pass");
    });
}

// The 833 made from a 210 or 727 is the seed of block 170, which can extend it to 834. The 1116
// made from a 1072 is not taken up there.
void combinationSet1Block169(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1839, 933, 3736}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1072, 210, 727}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.169", code(j) == 1072 ? 1116 : 833, i, j);
    });
}

void combinationSet1Block170(CombinationContext& ctx)
{
    seedsOfCode(ctx, 833, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 76 && stackedWith(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.170", 834, i, j);
    });
}

// Four attempts run from the most specific reading to the loosest. Once an attempt has all its
// parts the block returns for this seed, even if the join itself fails; an attempt with parts
// missing falls through to the next.
void combinationSet1Block171(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1072, [&](int i) {
        // 1: a 16 above.
        const int j1 = FirstRadical(ctx, [&](int x) { return code(x) == 16 && RadicalIsAboveRadical(x, i); });
        if (IsRadicalIndex(ctx, j1)) {
            join("C1.171", 957, i, j1);
            return;
        }
        // 2: a crown directly above, or a 211 with a 13 beside it.
        const int j2 = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {2140, 3007, 3008, 3603, 7011, 211}) && RadicalIsDirectlyAbove(x, i);
        });
        // k2 has three meanings: 0 says no third radical is needed, -1 that a needed one is
        // missing, and a positive value is its index. A 2140 above keeps k2 at 0 and joins as a
        // pair; a 211 with its 13 in slot 5 passes 5; a 211 without a 13 gives -1 and goes on to
        // attempt 3.
        int k2 = 0;
        if (IsRadicalIndex(ctx, j2) && code(j2) == 211) {
            k2 = FirstRadical(ctx, [&](int x) { return code(x) == 13 && RadicalsShareRow(x, j2) && RadicalWithinYSpanOf(x, j2, 20); });
            if (!IsRadicalIndex(ctx, k2))
                k2 = -1;
        }
        if (IsRadicalIndex(ctx, j2) && k2 >= 0) {
            join("C1.171", 1048, i, j2, k2);
            return;
        }
        // 3: a 211 directly above with a 61 at each side of its top, or a 556 under it.
        const int j3 = FirstRadical(ctx, [&](int x) { return code(x) == 211 && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, j3)) {
            // A 61 found here is the left one: R(x).X must lie between L(j3).X and T(j3).X. With
            // those at 100 and 150, a value of 130 fits and 160 does not.
            const int k = FirstRadical(ctx, [&](int x) {
                return (code(x) == 61 && T(x).Y > L(j3).Y - DrawingUnit && T(i).Y + H(i) / 5 > B(x).Y && R(x).X < T(j3).X
                        && R(x).X > L(j3).X)
                       || (code(x) == 556 && RadicalWithinYSpanOf(x, j3, 5) && XInsideSpan(B(j3), L(x), R(x), 5));
            });
            if (IsRadicalIndex(ctx, k)) {
                if (code(k) == 556) {
                    join("C1.171", 1742, i, j3, k);
                    return;
                }
                // The mirror image of the search for k: L(x).X must lie between T(j3).X and
                // R(j3).X. One 61 alone joins nothing, and the block goes on to attempt 4.
                const int l = FirstRadical(ctx, [&](int x) {
                    return code(x) == 61 && x != k && T(x).Y > R(j3).Y - DrawingUnit && T(i).Y + H(i) / 5 > B(x).Y && L(x).X > T(j3).X
                           && L(x).X < R(j3).X;
                });
                if (IsRadicalIndex(ctx, l)) {
                    join("C1.171", 1742, i, j3, k, l);
                    return;
                }
            }
        }
        // 4: a 29/1780/648 in its column with a dot between, or a 446.
        const int j4 = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {29, 1780, 648, 446}) && RadicalsShareColumn(i, x) && YInsideSpan(T(i), T(x), B(x), 5);
        });
        if (!IsRadicalIndex(ctx, j4))
            return;
        // A 446 needs no dot, while a 29, 1780 or 648 does; both ways lead to 465.
        if (code(j4) == 446) {
            join("C1.171", 465, i, j4);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && (RadicalsShareColumn(x, i) || RadicalWithinXSpanOf(x, j4, 0)) && YInsideSpan(T(x), T(i), T(j4), 10);
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.171", 465, i, j4, k);
    });
}

// The codes in the first group must be above the seed; those in the second need only be stacked
// with it, in whichever order stackedWith accepts.
void combinationSet1Block172(CombinationContext& ctx)
{
    seedsOfCode(ctx, 119, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {1068, 333, 355, 3697, 708}) && RadicalIsAboveRadical(x, i))
                   || (RadicalCodeIsAnyOf(x, {119, 520, 1314, 697, 1728}) && x != i && stackedWith(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow rows[] = {
            {{1068}, 757}, {{333, 355, 3697}, 1194}, {{708}, 120}, {{119}, 3221}, {{520}, 3303}, {{1314}, 3352}, {{697, 1728}, 3582},
        };
        join("C1.172", resultFor(rows, code(j)), i, j);
    });
}

// Builds up from a left and right pair, i and j. With nothing under them they become 1726, with k
// under both 1317, and with the inner parts l and n as well 1463. Block 176 takes up the 1726 as a
// partner.
void combinationSet1Block173(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {363, 1839, 933, 3736}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1745, 360, 63, 1041}) && RadicalsShareRow(i, x) && L(x).X > R(i).X; });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The radical below must touch the level of both bottoms and span the pair: each of its
        // ends may stop short of the pair's outer edge by less than two DrawingUnits.
        int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {565, 19, 1444, 1617, 348, 1887}) && IsNearBySize(T(x).Y, B(i).Y, 10)
                   && IsNearBySize(T(x).Y, B(j).Y, 10) && L(i).X + 2 * DrawingUnit > L(x).X && R(j).X - 2 * DrawingUnit < R(x).X;
        });
        if (!IsRadicalIndex(ctx, k)) {
            join("C1.173", 1726, i, j);
            return;
        }
        if (IsDotLikeRadical(k)) {
            // A dot under both with a 37 above it is joined into 565 first.
            const int m = FirstRadical(ctx, [&](int x) { return code(x) == 37 && RadicalIsAboveRadical(k, x); });
            // The dot and the 37 have to be joined before the larger group, and k must then follow
            // CurrentRadical to the new 565. If there is no 37, or that join fails, k becomes 0
            // and the block stops: the pair is not even joined to 1726.
            k = IsRadicalIndex(ctx, m) && join("C1.173", 565, k, m) ? CurrentRadical : 0;
        }
        if (k <= 0)
            return;
        // The inner radical stands between i and j and may overlap each of them by less than one
        // DrawingUnit.
        const int l = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {1012, 1823}) && L(x).X > R(i).X - DrawingUnit && R(x).X < L(j).X + DrawingUnit
                   && IsNearBySize(B(x).Y, B(i).Y, 8);
        });
        // One past the last slot stands for "not found", so n fails IsRadicalIndex when its search
        // is skipped. The search is skipped without an l because its condition measures against
        // B(l).
        int n = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, l))
            n = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {13, 269, 403}) && XInsideSpan(B(x), R(i), B(l), 30) && IsNearBySize(B(x).Y, B(l).Y, 8);
            });
        int o = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, n) && code(l) == 1012 && hasMember(l) && m1Element(l).VertexCount >= 2) {
            const PadPoint second = m1Element(l).Vertices[2];
            o = FirstRadical(ctx, [&](int x) {
                return IsDotLikeRadical(x) && IsNearBySize(L(x).X, T(l).X, 20) && L(j).X + 2 * DrawingUnit > R(x).X
                       && YInsideSpan(L(x), T(l), second, 20);
            });
        }
        // A valid n implies a valid l, so testing n first keeps code(l) from being read for a
        // missing radical. A 1823 does without the dot o, a 1012 needs it; otherwise the smaller
        // 1317 is made from i, j and k.
        if (IsRadicalIndex(ctx, n) && (IsRadicalIndex(ctx, o) || code(l) == 1823))
            joinRefill("C1.173", 1463, i, j, k, l, n, IsRadicalIndex(ctx, o) ? o : 0);
        else
            join("C1.173", 1317, i, j, k);
    });
}

// The seed is the lower part and j the radical over it. Several cases then look for a 43 higher
// still, over j, which is either required or changes the result.
void combinationSet1Block174(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {896, 649, 3680, 3647}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {43, 215, 116, 61, 1168, 8, 1309, 235, 490}) && RadicalIsDirectlyAbove(x, i))
                   || (RadicalCodeIsAnyOf(x, {363, 933, 3736, 1839}) && RadicalSitsAboveOverlapping(x, i) && R(x).X < R(i).X - W(i) / 4.0);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {{{43}, 305}, {{116, 215}, 1192}, {{1168}, 1735}, {{235, 1309}, 1723}};
        // Takes the radical to look above as an argument, because the 43 is sought over j and not
        // over the seed.
        auto capOver = [&](int of) { return FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalIsAboveRadical(x, of); }); };
        switch (code(j)) {
        case 61: {
            // With no 43 the result depends on the seed: 570 for 896 and 3647, 3678 for 649 and
            // 3680. With a 43 the seed's code no longer matters, and the dot l decides between 915
            // and 914.
            const int k = capOver(j);
            if (!IsRadicalIndex(ctx, k)) {
                join("C1.174", RadicalCodeIsAnyOf(i, {896, 3647}) ? 570 : 3678, i, j);
                break;
            }
            const int l = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalWithinXSpanOf(j, x, 0) && RadicalWithinYSpanOf(x, j, 0); });
            if (IsRadicalIndex(ctx, l))
                join("C1.174", 915, i, j, k, l);
            else
                join("C1.174", 914, i, j, k);
            break;
        }
        case 8:
            // An 8 counts only if its A4 is 6113 and a 43 is above it. It then gives 915, the same
            // as a 61 with both 43 and dot.
            if (A4(j) == 6113) {
                const int k = capOver(j);
                if (IsRadicalIndex(ctx, k))
                    join("C1.174", 915, i, j, k);
            }
            break;
        case 363: case 933: case 1839: case 3736: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalSitsAboveOverlapping(x, j) && RadicalsShareColumn(i, x); });
            if (IsRadicalIndex(ctx, k))
                join("C1.174", 3063, i, j, k);
            break;
        }
        case 490: {
            const int k = capOver(j);
            if (IsRadicalIndex(ctx, k))
                join("C1.174", 3752, k, j, i);
            break;
        }
        default: join("C1.174", resultFor(single, code(j)), i, j); break;
        }
    });
}

// The first radical found below the 55 decides. Most partners are a plain pair from the table; the
// switch holds those where a further radical is renamed, required, forbidden or changes the
// result.
void combinationSet1Block175(CombinationContext& ctx)
{
    seedsOfCode(ctx, 55, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return ((RadicalCodeIsAnyOf(x, {3734, 872, 20, 37, 3673, 1039, 119, 23, 1880, 215, 227, 203, 384, 411, 213, 631, 95, 757, 56,
                                            289, 267, 1382, 682, 541})
                     || RadicalCodeIsAnyOf(x, {553, 1094, 669, 520, 810, 1088, 35, 862, 2061, 3691, 3241, 1164, 156, 24, 3530, 761})
                     || IsCode37Radical(x))
                    && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {507, 1042}) && RadicalSitsAboveOverlapping(i, x) && C(i).X + DrawingUnit > R(x).X);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {
            {{872, 3734}, 456}, {{20}, 48}, {{119}, 910}, {{23, 1880}, 997}, {{215}, 3163}, {{227}, 228}, {{203}, 326}, {{384}, 395},
            {{411}, 410}, {{213, 761}, 461}, {{95}, 762}, {{757}, 788}, {{56}, 349}, {{289}, 952}, {{267}, 1015}, {{1382}, 1081},
            {{553}, 1108}, {{1094}, 1095}, {{669}, 1524}, {{520}, 939}, {{507, 1042}, 1250}, {{810}, 1447}, {{1088}, 1448},
            {{35}, 1553}, {{862}, 1577}, {{1164}, 3326}, {{156}, 3345}, {{24}, 3389}, {{541, 682}, 3460}, {{3530}, 1290},
        };
        // 306, 75 and 613 are not in the search lists, so they get here only through
        // IsCode37Radical.
        if (RadicalCodeIsAnyOf(j, {37, 3673}) || (RadicalCodeIsAnyOf(j, {306, 75, 613}) && IsCode37Radical(j))) {
            join("C1.175", 3635, i, j);
            return;
        }
        switch (code(j)) {
        case 1039: {
            // The marks under the 1039 are renamed; only the 55 and the 1039 are joined.
            const int k = FirstRadical(ctx, [&](int x) { return (code(x) == 7 || IsDotLikeRadical(x)) && RadicalIsDirectlyAbove(j, x); });
            if (IsRadicalIndex(ctx, k)) {
                if (code(k) == 7) {
                    setCode("C1.175", k, 255);
                } else {
                    setCode("C1.175", k, 199);
                    // A second dot is renamed too if its T(x).Y lies between C(j).Y and half a
                    // height below the 1039. With C(j).Y at 150, B(j).Y at 200 and H(j) at 100,
                    // that is from 150 to 250, both ends excluded.
                    const int l = FirstRadical(ctx, [&](int x) {
                        return IsDotLikeRadical(x) && x != k && RadicalWithinXSpanOf(x, j, 0) && C(j).Y < T(x).Y
                               && B(j).Y + H(j) / 2 > T(x).Y;
                    });
                    if (IsRadicalIndex(ctx, l))
                        setCode("C1.175", l, 199);
                }
            }
            join("C1.175", 254, i, j);
            break;
        }
        case 631: {
            // A 108 here can come from block 167 or 168. It makes the result 1533, a 238 makes it
            // 1275, and with neither the pair becomes 632.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {238, 108}) && RadicalIsAboveRadical(j, x); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.175", 632, i, j);
            else
                join("C1.175", code(k) == 238 ? 1275 : 1533, i, j, k);
            break;
        }
        case 2061: {
            // An 81 or 109 below the 2061 blocks the join.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {81, 109}) && RadicalIsAboveRadical(j, x); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.175", 3066, i, j);
            break;
        }
        case 3691: {
            // The 199 or 873 inside the 3691 is required, whereas for a 3241 below it only chooses
            // between two results.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {199, 873}) && RadicalCentreInsideRadical(x, j, 0); });
            if (IsRadicalIndex(ctx, k))
                join("C1.175", 3164, i, j, k);
            break;
        }
        case 3241: {
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {199, 873}) && RadicalCentreInsideRadical(x, j, 0) && C(j).Y < T(x).Y;
            });
            joinWithOrWithout(ctx, "C1.175", 3283, 3277, i, j, k);
            break;
        }
        default:
            // IsCode37Radical can let in codes that have neither a case nor a row. For these
            // resultFor gives 0 and nothing is joined.
            if (const int result = resultFor(single, code(j)))
                join("C1.175", result, i, j);
            break;
        }
    });
}

// The partner may be above, below, inside or level with the seed, and the first one found fixes
// the case. A case whose extra condition fails ends the block for this seed without trying another
// partner.
void combinationSet1Block176(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {83, 582}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 194 && RadicalIsAboveRadical(x, i)) || (RadicalCodeIsAnyOf(x, {211, 1726}) && RadicalIsDirectlyAbove(x, i))
                   || (RadicalCodeIsAnyOf(x, {92, 22, 20, 163, 175, 907, 203, 669, 520, 3014, 1090}) && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {613, 306, 75, 628}) && RadicalWithinXSpanOf(x, i, 0) && IsNearBySize(T(x).Y, T(i).Y, 20))
                   || (RadicalCodeIsAnyOf(x, {215, 116}) && RadicalWithinYSpanOf(i, x, 10) && C(x).Y + H(x) / 4 > B(i).Y
                       && RadicalsAlignedInX(x, i))
                   || (IsDotLikeRadical(x) && (RadicalIsDirectlyAbove(i, x) || RadicalCentreInsideRadical(x, i, 5)));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {{{203}, 1330}, {{215, 116}, 3163}, {{520}, 3127}, {{3014}, 3318}, {{1090}, 3392}};
        // The two helpers look in opposite directions: below searches under whichever radical is
        // given, aboveSeed over the seed only.
        auto below = [&](std::initializer_list<int> codes, int of) {
            return FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, codes) && RadicalIsAboveRadical(of, x); });
        };
        auto aboveSeed = [&](std::initializer_list<int> codes) {
            return FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, codes) && RadicalIsAboveRadical(x, i); });
        };
        switch (code(j)) {
        case 75: case 306: case 613: case 628: {
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {269, 403, 1444, 1617, 285, 199, 13}) && RadicalIsDirectlyAbove(x, i) && RadicalWithinXSpanOf(x, i, 0);
            });
            // Starts as "not found", so without a mark k above the seed the 48 is ruled out and
            // the position test for 657 gets its turn. The same happens when k is there but
            // nothing live lies below j.
            int l = ctx.RadicalSlotCount + 1;
            if (IsRadicalIndex(ctx, k))
                l = FirstRadical(ctx, [&](int x) { return live(x) && RadicalIsAboveRadical(j, x); });
            if (IsRadicalIndex(ctx, l))
                join("C1.176", 48, k, i, j);
            else if (T(j).Y < T(i).Y + DrawingUnit)
                join("C1.176", 657, i, j);
            break;
        }
        case 1726: {
            // A 1726, such as block 173 makes, is joined only with something inside it. For a 53
            // the value in A3 separates 3722 from 1695.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {53, 983, 1586}) && RadicalCentreInsideRadical(x, j, 4); });
            if (!IsRadicalIndex(ctx, k))
                break;
            if (code(k) == 53)
                join("C1.176", A3(k) == 3722 ? 3722 : 1695, i, j, k);
            else
                join("C1.176", 1445, i, j, k);
            break;
        }
        case 22: {
            // Stricter than the search that found the 22: it must be directly below the seed or
            // have its top level with the seed's.
            if (!(RadicalIsDirectlyAbove(i, j) || IsNearBySize(T(i).Y, T(j).Y, 15)))
                break;
            const int k = aboveSeed({360, 63, 1041, 1023});
            if (IsRadicalIndex(ctx, k)) {
                // The 1004 and 3682 made here are both partners in step 2 of block 161, where they
                // lead to 3042.
                join("C1.176", code(k) == 63 ? 1004 : code(k) == 1023 ? 1101 : 3682, i, j, k);
                break;
            }
            const int l = aboveSeed({1866});
            joinWithOrWithout(ctx, "C1.176", 1568, 1100, i, j, l);
            break;
        }
        case 163: {
            // Any live radical above the seed, whatever its code, blocks 3405.
            const int k = FirstRadical(ctx, [&](int x) { return live(x) && RadicalIsAboveRadical(x, i); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.176", 3405, i, j);
            break;
        }
        case 194: {
            const int k = below({553, 20}, i);
            if (!IsRadicalIndex(ctx, k))
                join("C1.176", 1331, i, j);
            else
                join("C1.176", code(k) == 553 ? 1153 : 1415, i, j, k);
            break;
        }
        case 211: {
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {2120, 777, 990}) && RadicalIsDirectlyAbove(i, x); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.176", 1152, i, j);
            else
                join("C1.176", code(k) == 2120 ? 775 : 597, i, j, k);
            break;
        }
        case 92: {
            // A 99 or 137 above the seed blocks 138.
            const int k = aboveSeed({99, 137});
            if (!IsRadicalIndex(ctx, k))
                join("C1.176", 138, i, j);
            break;
        }
        case 20: {
            // Searched under the 20 and not under the seed, so the group is read downwards as i,
            // j, k.
            const int k = below({121, 1765, 540}, j);
            joinWithOrWithout(ctx, "C1.176", 876, 1375, i, j, k);
            break;
        }
        case 175: case 907: {
            // The radical above is required: a 63 gives 1751, a 360 or 1041 gives 863, and without
            // one the hand below stays unjoined.
            const int k = aboveSeed({360, 1041, 63});
            if (IsRadicalIndex(ctx, k))
                join("C1.176", code(k) == 63 ? 1751 : 863, i, j, k);
            break;
        }
        case 669: {
            const int k = aboveSeed({114, 3670});
            if (IsRadicalIndex(ctx, k))
                join("C1.176", 1098, i, j, k);
            break;
        }
        default:
            // Each listed partner code has either a case above or a row in the table, so a result
            // of 0 leaves only radicals that came in through IsDotLikeRadical.
            if (const int result = resultFor(single, code(j))) {
                join("C1.176", result, i, j);
            } else {
                // A dot-like radical directly below or inside, with a 203 below it.
                const int k = below({203}, j);
                if (IsRadicalIndex(ctx, k))
                    join("C1.176", 3128, i, j, k);
            }
            break;
        }
    });
}

}  // namespace recogniser::cset1
