// Combination set 1, blocks 30 to 49: ticks and dots completing frames and
// hooks, direct code writes by noted codes, and the 414/111/1780/29 groups.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// The result code keeps the kind of partner apart: a 285 gives 722 and a 13 gives 3660. Block 63
// uses the same split for its 1810 seeds, so the two mappings need to stay in step.
void combinationSet1Block30(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1745, [&](int i) {
        // At its top left: the partner's centre near the top-left corner.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {285, 13}) && IsNearBySize(C(x).X, L(i).X, 8) && IsNearBySize(C(x).Y, T(i).Y, 8);
        });
        // Which aux fields this join writes is not settled: none yet.
        if (IsRadicalIndex(ctx, j))
            join("C1.30", code(j) == 285 ? 722 : 3660, i, j);
    });
}

// The partner on the right serves as evidence and is not joined. The new code 363 is still
// accepted as a seed by blocks 60 and 64, which list it beside 933 and 3736.
void combinationSet1Block31(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {933, 3736}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {78, 1814, 1207, 1745}) && besideOnRight(x, i); });
        if (IsRadicalIndex(ctx, j))
            recode("C1.31", i, 363);
    });
}

void combinationSet1Block32(CombinationContext& ctx)
{
    seedsOfCode(ctx, 43, [&](int i) {
        // The partner must be more than twice as wide as it is high: at height 20, width 41 passes
        // and width 40 does not.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {208, 18}) && 2 * H(x) < W(x) && RadicalsShareRow(i, x);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.32", 201, i, j);
    });
}

// Rewrites a lone 613 or 516 to 75. Two searches decide it: the first must find something below or
// inside the seed, the second must find no other 613 in its row or column.
void combinationSet1Block33(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // hasMember has to come before m1Element, since the saved kind is read from the seed's
        // first member.
        if (!(RadicalCodeIsAnyOf(i, {613, 516}) && hasMember(i) && m1Element(i).SavedKind != 58))
            return;
        // No code test: a withdrawn radical below or inside counts too.
        const int j = FirstRadical(ctx, [&](int x) {
            return x != i && (RadicalIsAboveRadical(i, x) || RadicalCentreInsideRadical(x, i, 0));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The seed may itself be a 613 and would share its own row, so x != i keeps it from
        // blocking itself.
        const int k = FirstRadical(ctx, [&](int x) {
            return x != i && code(x) == 613 && (RadicalsShareRow(i, x) || RadicalsShareColumn(i, x));
        });
        if (!IsRadicalIndex(ctx, k))
            recode("C1.33", i, 75);
    });
}

void combinationSet1Block34(CombinationContext& ctx)
{
    seedsOfCode(ctx, 217, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {19, 1444, 1617}) && atBottomOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.34", 3735, i, j);
    });
}

void combinationSet1Block35(CombinationContext& ctx)
{
    seedsOfCode(ctx, 2, [&](int i) {
        // A lower radical: less tall than the seed.
        const int j = FirstRadical(ctx, [&](int x) {
            // The height test is strict, so a partner exactly as tall as the seed is refused.
            return RadicalCodeIsAnyOf(x, {269, 403, 1444, 1617, 285, 199, 13}) && H(x) < H(i) && RadicalIsDirectlyAbove(x, i);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.35", 471, i, j);
    });
}

// Needs two partners at once, a dot across the seed's bottom point and a tick across its top
// point. With either missing nothing is written, and the seed and the partner found stay as they
// were.
void combinationSet1Block36(CombinationContext& ctx)
{
    seedsOfCode(ctx, 92, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && XInsideSpan(B(i), L(x), R(x), 5) && IsNearBySize(B(i).Y, C(x).Y, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {19, 1444, 1617, 285, 403}) && XInsideSpan(T(i), L(x), R(x), 8)
                   && IsNearBySize(T(i).Y, C(x).Y, 5);
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.36", 426, i, j, k);
    });
}

// Tries two readings in order. A tick at the top gives 2060 and ends the work on this seed, so the
// 294 inside is looked for just when no such tick exists.
void combinationSet1Block37(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1771, 2009}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {285, 403, 1444, 1617, 269}) && atTopOf(x, i); });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.37", 2060, i, j);
            return;
        }
        // Being inside is not enough: the 294's centre must also lie to the right of the seed's
        // centre.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 294 && RadicalCentreInsideRadical(x, i, 0) && C(x).X > C(i).X;
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.37", 122, i, k);
    });
}

// The partner picks the code: 1444 or 1617 gives 680, while 19, 199 or 821 gives 404.
void combinationSet1Block38(CombinationContext& ctx)
{
    seedsOfCode(ctx, 128, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {19, 199, 821, 1444, 1617}) && atTopOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.38", RadicalCodeIsAnyOf(j, {1444, 1617}) ? 680 : 404, i, j);
    });
}

void combinationSet1Block39(CombinationContext& ctx)
{
    seedsOfCode(ctx, 15, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {61, 19, 43}) && RadicalIsDirectlyAbove(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Maps the partner above to the result: 61 gives 1061, 19 gives 625, and the remaining
        // case, 43, gives 167.
        join("C1.39", code(j) == 61 ? 1061 : code(j) == 19 ? 625 : 167, i, j);
    });
}

// Turns a 2085 back into the 208 noted in its first aux value. This needs some radical directly
// below the seed and none that the seed is left of, so a neighbour on that side leaves the 2085
// standing.
void combinationSet1Block40(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 2085 && A1(i) == 208))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return RadicalIsLeftOfRadical(i, x, 8); });
        if (!IsRadicalIndex(ctx, k))
            setCode("C1.40", i, 208);
    });
}

void combinationSet1Block41(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 1321 && A1(i) == 43))
            return;
        // A 13 stacked with the seed does not count as the radical below. As it is then not j, the
        // next search can still pick it up as a blocker.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalIsDirectlyAbove(i, x) && !(code(x) == 13 && stackedWith(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Any second stacked radical prevents the change. j is left out because the radical below
        // may itself be stacked with the seed.
        const int k = FirstRadical(ctx, [&](int x) { return x != j && stackedWith(x, i); });
        if (!IsRadicalIndex(ctx, k))
            setCode("C1.41", i, 43);
    });
}

// Works by elimination: a live radical below ends the attempt, and after that the seed needs a
// live stacked radical or a 38 that encloses its centre before it becomes 1776.
void combinationSet1Block42(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(RadicalCodeIsAnyOf(i, {43, 1834}) && A3(i) == 1321))
            return;
        const int below = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsAboveRadical(i, x); });
        if (IsRadicalIndex(ctx, below))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) > 0 && stackedWith(x, i)) || (code(x) == 38 && RadicalCentreInsideRadical(i, x, 0));
        });
        if (IsRadicalIndex(ctx, j))
            setCode("C1.42", i, 1776);
    });
}

// Gives a 29 its noted code 111 back when no live radical has its centre inside it. The result
// then passes the code test of block 46.
void combinationSet1Block43(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 29 && hasMember(i) && noteCode(i) == 111))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalCentreInsideRadical(x, i, 0); });
        if (!IsRadicalIndex(ctx, j))
            setCode("C1.43", i, 111);
    });
}

void combinationSet1Block44(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(RadicalCodeIsAnyOf(i, {619, 620}) && A4(i) == 32))
            return;
        // No code test in the stacked case: a withdrawn radical counts too.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {23, 1880, 24, 390, 8, 20, 163, 75, 306}) && RadicalIsDirectlyAbove(i, x))
                   || (x != i && code(x) != 622 && stackedWith(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 622 && stackedWith(x, i); });
        if (!IsRadicalIndex(ctx, k))
            setCode("C1.44", i, 32);
    });
}

// The counterpart of block 33: there the lack of a 613 in line changes the seed, here its presence
// does. The seed is a 1165 and cannot match itself, so no x != i is needed.
void combinationSet1Block45(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 1165 && hasMember(i) && savedTag(i) == 613))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 613 && (RadicalsShareRow(i, x) || RadicalsShareColumn(i, x));
        });
        if (IsRadicalIndex(ctx, j))
            recode("C1.45", i, 613);
    });
}

// Tries three groups of partners in order: a larger stroke around the seed for 71, a dot on top
// for 552, then a radical below for 3138, 413 or 3043. A dot match ends the block, whereas step 1
// runs on to the check before step 3.
void combinationSet1Block46(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // An untagged 111 is let in by shape, when twice its height exceeds its width: at width 60
        // it must be more than 30 high. A 414 needs neither test.
        if (!(code(i) == 414 || (code(i) == 111 && hasMember(i) && (savedTag(i) == 111 || 2 * H(i) > W(i)))))
            return;
        // Taken before any join can change the seed. A 111 that got in by shape alone has this
        // false, so it can use steps 1 and 2 but not step 3. savedTag needs no guard here, as a
        // 111 has already passed hasMember.
        const bool tagged111 = code(i) == 111 && savedTag(i) == 111;
        // Step 1.
        const int j = FirstRadical(ctx, [&](int x) {
            // The partner may start a quarter of the seed's height above it and must end below it.
            // For a seed from 100 to 140, its top must lie between 90 and 140, both excluded, and
            // its bottom beyond 140.
            return RadicalCodeIsAnyOf(x, {1058, 1834, 43}) && T(x).Y < B(i).Y && T(x).Y > T(i).Y - H(i) / 4
                   && B(x).Y > B(i).Y && T(x).X < T(i).X && R(x).X > B(i).X - DrawingUnit && R(x).X > L(i).X;
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.46", 71, i, j);
        } else {
            // Step 2.
            const int k = FirstRadical(ctx, [&](int x) {
                return IsDotLikeRadical(x) && IsNearBySize(T(i).Y, B(x).Y, 10) && XInsideSpan(T(i), L(x), R(x), 5);
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.46", 552, i, k);
                return;
            }
        }
        // Step 3, for a seed that is still live: a withdrawn seed is not
        // joined a second time.
        if (!(code(i) == 414 || (code(i) == 111 && tagged111)))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {61, 2031}) && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, l))
            return;
        // A 1025 inside the lower radical is checked first, so it gives 3138 whether that radical
        // is a 61 or a 2031.
        const int m = FirstRadical(ctx, [&](int x) { return code(x) == 1025 && RadicalCentreInsideRadical(x, l, 5); });
        if (IsRadicalIndex(ctx, m)) {
            join("C1.46", 3138, i, l, m);
        } else if (code(l) == 61) {
            join("C1.46", 413, i, l);
        } else {
            // Reached for a 2031 only. A 13, 403 or 873 in the seed's row whose bottom falls
            // between the lower radical's left end and the seed's bottom point blocks the join.
            const int n = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {13, 403, 873}) && RadicalsShareRow(x, i) && XInsideSpan(B(x), L(l), B(i), 15);
            });
            if (!IsRadicalIndex(ctx, n))
                join("C1.46", 3043, i, l);
        }
    });
}

// Needs no partner. Block 44 lists 24 but not 28 among the radicals it accepts below a seed, so
// the rewrite matters beyond this block.
void combinationSet1Block47(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 28)
            recode("C1.47", i, 24);
    });
}

// Goes from the most specific reading to the least: the four-part 1717, then 46 with a 211, then a
// plain rewrite to 29. A 1717 search that breaks off halfway falls through to the 211 test.
void combinationSet1Block48(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1780, [&](int i) {
        // Tops must be level, but the partner has to end well above the seed's bottom. With a seed
        // 90 high ending at 190, the partner's bottom must be above 160.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {137, 99}) && RadicalsShareColumn(i, x) && IsNearBySize(T(i).Y, T(x).Y, 15)
                   && B(x).Y < B(i).Y - H(i) / 3;
        });
        if (IsRadicalIndex(ctx, j)) {
            // This list also holds 137 and 99, the codes of j. Starting to the right of j's right
            // end is what keeps j from being chosen twice.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {2, 652, 137, 99}) && RadicalsShareRow(j, x) && L(x).X > R(j).X;
            });
            if (IsRadicalIndex(ctx, k)) {
                // The accepted closing stroke depends on k: 2 or 652 goes with 505 or 13, and 137
                // or 99 goes with 157 or 1779. Its top and right end must lie near those of k.
                const int l = FirstRadical(ctx, [&](int x) {
                    return ((RadicalCodeIsAnyOf(k, {2, 652}) && RadicalCodeIsAnyOf(x, {505, 13}))
                            || (RadicalCodeIsAnyOf(k, {137, 99}) && RadicalCodeIsAnyOf(x, {157, 1779})))
                           && IsNearBySize(T(k).Y, T(x).Y, 10) && IsNearBySize(R(k).X, R(x).X, 10);
                });
                if (IsRadicalIndex(ctx, l)) {
                    join("C1.48", 1717, i, j, k, l);
                    return;
                }
            }
        }
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 211 && XInsideSpan(T(x), L(i), R(i), 5) && T(x).Y < T(i).Y && B(x).Y > B(i).Y
                   && IsNearBySize(B(i).Y, L(x).Y, 7);
        });
        if (IsRadicalIndex(ctx, m)) {
            join("C1.48", 46, i, m);
            return;
        }
        // Held back until the second pass, so a 1780 without partners keeps its code through the
        // first pass and can still be joined as such.
        if (code(i) == 1780 && B(i).X <= P1(i).X && RecognitionPass > 1)
            recode("C1.48", i, 29);
    });
}

// Looks for a tick above first, and finding one settles the seed as 913 or 281. The 294 reading
// below is reached only without such a tick.
void combinationSet1Block49(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {29, 1780, 648}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {269, 199, 403, 13, 1617, 1444}) && RadicalIsDirectlyAbove(x, i)
                   && XInsideSpan(C(x), L(i), R(i), 5);
        });
        if (IsRadicalIndex(ctx, j)) {
            // Zero stands for no third partner, so the plain 281 join is used unless the search
            // below finds one.
            int l = 0;
            // A 13 must reach well into the seed: its part above the seed's top must be less than
            // 1.5 times its part below. With 50 above, 40 below passes as 50 < 60, but 30 below
            // fails as 50 is not < 45.
            if (code(j) == 13 && B(j).Y - T(i).Y > DrawingUnit && (T(i).Y - T(j).Y) < 1.5 * (B(j).Y - T(i).Y))
                l = Partner(ctx, FirstRadical(ctx, [&](int x) {
                        return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalPointInsideRadical(i, x)
                               && XInsideSpan(B(j), L(x), R(x), 4) && IsNearBySize(B(j).Y, T(x).Y, 15);
                    }));
            if (l > 0)
                join("C1.49", 913, i, j, l);
            else
                join("C1.49", 281, i, j);
            return;
        }
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 294 && RadicalsShareColumn(i, x) && YInsideSpan(T(x), T(i), B(i), 8)
                   && IsNearBySize(B(x).Y, B(i).Y, 8);
        });
        if (!IsRadicalIndex(ctx, m))
            return;
        // The blocker skips only free slots: withdrawn radicals block too.
        const int n = FirstRadical(ctx, [&](int x) { return code(x) != 0 && x != m && RadicalCentreInsideRadical(x, i, 4); });
        if (IsRadicalIndex(ctx, n))
            return;
        // The 199 is optional. Both codes are passed on, and 122 is also what block 37 gives for a
        // seed joined with a 294 alone.
        const int o = FirstRadical(ctx, [&](int x) {
            return code(x) == 199 && RadicalWithinYSpanOf(x, m, 0) && XInsideSpan(B(m), L(x), R(x), 8);
        });
        joinWithOrWithout(ctx, "C1.49", 919, 122, i, m, o);
    });
}

}  // namespace recogniser::cset1
