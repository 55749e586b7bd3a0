// Combination set 1, blocks 146 to 160: the field 16 with what stands over
// and under it, the 281, 25, 182 and sun 8 groups, the moon 722 group with its
// partners, and the 2060, 338 and 441 groups.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// The field takes one of two kinds of radical directly above it. Six of the codes join at once as
// 1871. A 294 or 261 must also have B(j) between the field's sides, with a tolerance of 3, and
// then gives 287 or 290 depending on a 176 that encloses the field in X and reaches further down.
void combinationSet1Block146(CombinationContext& ctx)
{
    seedsOfCode(ctx, 16, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {269, 873, 403, 199, 1617, 1444, 294, 261}) && RadicalIsDirectlyAbove(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (!RadicalCodeIsAnyOf(j, {294, 261})) {
            join("C1.146", 1871, j, i);
            return;
        }
        if (!XInsideSpan(B(j), L(i), R(i), 3))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 176 && RadicalWithinXSpanOf(i, x, 0) && B(i).Y < B(x).Y && T(j).Y < T(x).Y;
        });
        joinWithOrWithout(ctx, "C1.146", 287, 290, j, i, k);
    });
}

void combinationSet1Block147(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {16, 66}))
            return;
        // A one-stroke radical starting at the seed's bottom.
        const int j = FirstRadical(ctx, [&](int x) {
            // hasMember is tested before m1Element is read below, and m2(x) <= 0 keeps out
            // radicals with a second member. The order of these tests must stay, since the
            // stroke's points are taken from that first member.
            if (!(RadicalCodeIsAnyOf(x, {160, 176, 1770}) && hasMember(x) && m2(x) <= 0))
                return false;
            // The start point must meet the bottom of the seed, and the stroke must run far enough
            // to the right. With R(i).X 200 and W(i) 100, R(x).X has to be greater than 190.
            const PadPoint& first = m1Element(x).Vertices[1];
            return XInsideSpan(first, L(i), R(i), 3) && IsNearBySize(B(i).Y, first.Y, 10) && T(x).Y > T(i).Y
                   && R(i).X - W(i) / 10 < R(x).X;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.147", 415, i, j);
    });
}

// Two routes are tried. The first needs a 20 at the seed's bottom and a 34 beside it, and gives
// 145. If either is absent, the second looks for a 211, 197 or 13 below the seed and gives 1028. A
// 20 without its 34 therefore does not end the work.
void combinationSet1Block148(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1871, 321, 16}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 20 && XInsideSpan(T(x), L(i), R(i), -5) && IsNearBySize(B(i).Y, T(x).Y, 5);
        });
        if (IsRadicalIndex(ctx, j)) {
            const int k = FirstRadical(ctx, [&](int x) {
                // The 34 must begin below the first third of the seed: with T(i).Y 10 and H(i) 90,
                // T(x).Y has to be greater than 40. It may reach less than two DrawingUnits past
                // B(j).Y.
                return code(x) == 34 && T(i).Y + H(i) / 3 < T(x).Y && B(j).Y + 2 * DrawingUnit > B(x).Y
                       && T(x).X > T(j).X - DrawingUnit;
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.148", 145, i, j, k);
                return;
            }
        }
        const int j2 = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {211, 197, 13}) && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j2))
            return;
        // A 197 needs no further part, so k2 stays 0 and the last test lets it through by its
        // code. A 211 or a 13 must find its own kind of companion, or nothing is joined.
        int k2 = 0;
        if (code(j2) == 211) {
            k2 = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {269, 403, 199, 1617, 1444, 13}) && XInsideSpan(R(x), L(j2), T(j2), -5)
                       && IsNearBySize(B(x).Y, R(j2).Y, 8);
            });
        } else if (code(j2) == 13) {
            k2 = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {457, 1775}) && XInsideSpan(T(j2), L(x), R(x), 7) && YInsideSpan(R(x), T(j2), B(j2), 7)
                       && IsNearBySize(T(x).Y, B(i).Y, 10);
            });
        }
        if (code(j2) == 197 || IsRadicalIndex(ctx, k2))
            join("C1.148", 1028, i, j2, code(j2) == 197 ? 0 : k2);
    });
}

// Step 1 may join the field, and the later steps run if it is still a 16. Step 2 looks at the
// radicals above it or to its right, step 3 at those below, and last comes a group of three 16s. A
// partner found in step 2 or 3 ends the work even when its case joins nothing.
void combinationSet1Block149(CombinationContext& ctx)
{
    seedsOfCode(ctx, 16, [&](int i) {
        // Step 1: a 15/38/182/1546 over it with a 387 below, or a 121/736 group directly below.
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {15, 38, 182, 1546}) && RadicalIsDirectlyAbove(x, i); });
        // One more than the slot count is not a valid index, so without a j the test of k below
        // fails and the other branch is taken. The 387 matters only together with a radical over
        // the field.
        int k = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, j))
            k = FirstRadical(ctx, [&](int x) { return code(x) == 387 && RadicalIsAboveRadical(i, x); });
        if (IsRadicalIndex(ctx, k)) {
            join("C1.149", 588, i, j, k);
        } else {
            const int k2 = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {121, 1765, 540, 736}) && RadicalIsDirectlyAbove(i, x);
            });
            if (IsRadicalIndex(ctx, k2))
                join("C1.149", code(k2) == 736 ? 564 : 337, i, k2);
        }
        // Step 1 falls through after a join, so the seed's code is tested again here. Without this
        // a slot that has become 588, 337 or 564 would be treated as a plain field by the steps
        // below.
        if (code(i) != 16)
            return;
        // Step 2: by a radical above it.
        const int j3 = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {394, 728, 510, 509, 61, 1446, 2140, 3007, 3008, 3603, 43, 1860, 208, 18})
                    && RadicalIsAboveRadical(x, i))
                   || (RadicalCodeIsAnyOf(x, {990, 3636}) && RadicalIsLeftOfRadical(i, x, 6));
        });
        if (IsRadicalIndex(ctx, j3)) {
            static const CodeRow above[] = {
                {{728}, 729}, {{1860}, 1573}, {{509}, 1118}, {{1446}, 1140}, {{2140, 3007, 3008, 3603}, 987}, {{43}, 1593},
                {{18, 208}, 1592}, {{990, 3636}, 3475},
            };
            switch (code(j3)) {
            case 394: {
                const int kk = FirstRadical(ctx, [&](int x) {
                    return IsDotLikeRadical(x) && RadicalsAlignedInX(j3, x) && RadicalWithinYSpanOf(x, j3, 0);
                });
                joinWithOrWithout(ctx, "C1.149", 3035, 846, i, j3, kk);
                break;
            }
            case 510: {
                // A 510 over the field is not enough by itself. The radical below the field
                // decides: 407 gives 80, 3070 gives 3069, and without either the field stays
                // unjoined.
                const int kk = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {407, 3070}) && RadicalIsAboveRadical(i, x); });
                if (IsRadicalIndex(ctx, kk))
                    join("C1.149", code(kk) == 407 ? 80 : 3069, i, j3, kk);
                break;
            }
            case 61: {
                // A 700 above the 61 gives 1140, the same result as a 1446 above the field. Block
                // 137 makes that 1446 from a 700 and a 61, so both stages of grouping are covered.
                const int kk = FirstRadical(ctx, [&](int x) {
                    return (IsDotLikeRadical(x) || code(x) == 700) && RadicalIsAboveRadical(x, j3);
                });
                if (IsRadicalIndex(ctx, kk))
                    join("C1.149", code(kk) == 700 ? 1140 : 1172, i, j3, kk);
                break;
            }
            default: join("C1.149", resultFor(above, code(j3)), i, j3); break;
            }
            return;
        }
        // Step 3: by a radical below it.
        const int k3 = FirstRadical(ctx, [&](int x) {
            // Of these codes, 19, 20, 37 and 3673 have cases of their own and the rest have a row
            // in the table. What reaches the default without a row was therefore accepted by
            // IsCode722GroupRadical.
            return ((RadicalCodeIsAnyOf(x, {2120, 2061, 57, 19, 322, 225, 37, 3673, 20, 3070, 407}) || IsCode722GroupRadical(x))
                    && RadicalIsAboveRadical(i, x))
                   || (code(x) == 3658 && RadicalIsDirectlyAbove(i, x));
        });
        if (IsRadicalIndex(ctx, k3)) {
            static const CodeRow below[] = {
                {{2120}, 730}, {{2061}, 679}, {{57}, 385}, {{322}, 1335}, {{225}, 1596}, {{407, 3070}, 3211}, {{3658}, 1034},
            };
            switch (code(k3)) {
            case 19: {
                const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {608, 1888}) && RadicalIsAboveRadical(x, i); });
                joinWithOrWithout(ctx, "C1.149", 1594, 1302, i, k3, l);
                break;
            }
            case 37: case 3673: {
                // The 37 or 3673 needs a 323 directly below it. The three then give 1335, as a
                // single 322 below the field does through the table.
                const int l = FirstRadical(ctx, [&](int x) { return code(x) == 323 && RadicalIsDirectlyAbove(k3, x); });
                if (IsRadicalIndex(ctx, l))
                    join("C1.149", 1335, i, k3, l);
                break;
            }
            case 20: {
                const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {45, 589, 1881}) && RadicalIsDirectlyAbove(k3, x); });
                if (IsRadicalIndex(ctx, l))
                    join("C1.149", 1605, i, k3, l);
                break;
            }
            default:
                // resultFor gives 0 for a code without a row, and the branch relies on that. A new
                // code in the search above that has neither a row nor a case would silently become
                // 375.
                if (const int result = resultFor(below, code(k3)))
                    join("C1.149", result, i, k3);
                else
                    join("C1.149", 375, i, k3);   // a 722-group radical
                break;
            }
            return;
        }
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 16 && RadicalIsLeftOfRadical(i, x, 0); });
        if (!IsRadicalIndex(ctx, l))
            return;
        // The third 16 completes a group of three: it stands over the pair, may reach less than
        // one DrawingUnit past T(i).Y, and must lie strictly between L(i).X and R(l).X. Two 16s
        // side by side without it are not joined.
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 16 && B(x).Y < T(i).Y + DrawingUnit && L(x).X > L(i).X && R(x).X < R(l).X;
        });
        if (IsRadicalIndex(ctx, m))
            join("C1.149", 681, i, l, m);
    });
}

// The radical j inside the 281 picks the case. The table holds the plain pairs. Other codes need a
// third part, are blocked by one, or take a point over from the joined radical.
void combinationSet1Block150(CombinationContext& ctx)
{
    seedsOfCode(ctx, 281, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {34, 1129, 708, 3274, 543, 137, 99, 1725, 1295, 3003, 423, 739, 421, 435, 51, 1179, 606, 2140,
                                          3107, 92, 1329, 1123, 413, 1343})
                   && T(x).Y > T(i).Y && B(i).Y + H(i) / 2 > B(x).Y && RadicalWithinXSpanOf(x, i, 2) && L(i).X - W(i) / 8 < L(x).X;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {
            {{34}, 282}, {{1129}, 392}, {{543}, 1245}, {{1725}, 1133}, {{3003}, 1465}, {{1295}, 3088}, {{739}, 65}, {{1179}, 1180},
            {{606}, 1274}, {{92}, 3369}, {{1329}, 3373}, {{1123}, 3452}, {{413}, 3456}, {{1343}, 3541},
        };
        switch (code(j)) {
        case 708: case 3274: {
            static const CodeRow third[] = {{{209, 3735}, 3495}, {{541, 682}, 3496}, {{77}, 3540}, {{2120}, 3591}, {{534}, 3633}};
            // The third part must begin before the lowest tenth of the seed: with B(i).Y 200 and
            // H(i) 200, T(x).Y has to be below 180. If none is found, the pair is joined anyway,
            // as 618 for a 708 and 354 for a 3274.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {209, 3735, 682, 541, 77, 2120, 534}) && RadicalIsAboveRadical(j, x)
                       && B(i).Y - H(i) / 10 > T(x).Y;
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.150", resultFor(third, code(k)), i, j, k);
            else
                join("C1.150", code(j) == 708 ? 618 : 354, i, j);
            break;
        }
        case 99: case 137: {
            // Here the extra radical is a veto: if one of these lies in the 99 or 137, or in the
            // seed, 791 is not made.
            const int k = FirstRadical(ctx, [&](int x) {
                return (RadicalCodeIsAnyOf(x, {183, 613}) && RadicalCentreInsideRadical(x, j, 5))
                       || (RadicalCodeIsAnyOf(x, {161, 267, 320}) && RadicalCentreInsideRadical(x, i, 3));
            });
            if (!IsRadicalIndex(ctx, k))
                join("C1.150", 791, i, j);
            break;
        }
        case 423: {
            // The chain goes straight down from the 423: a 20 directly below it, then a 137 or 99
            // below the 20. All four become 1360, and a gap in the chain leaves them apart.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalIsDirectlyAbove(j, x); });
            if (!IsRadicalIndex(ctx, k))
                break;
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {137, 99}) && RadicalIsAboveRadical(k, x); });
            if (IsRadicalIndex(ctx, l))
                join("C1.150", 1360, i, j, k, l);
            break;
        }
        case 51: case 421: case 435: {
            // The point is copied before the join, because the join may change the slot it is read
            // from. It is written to P1 of CurrentRadical if the join reports success; after a
            // refused join that index need not belong to this group.
            const PadPoint bottom = B(j);
            if (join("C1.150", 420, i, j))
                P1(CurrentRadical) = bottom;
            break;
        }
        case 2140: case 3107: {
            const int k = FirstRadical(ctx, [&](int x) {
                return code(x) == 849 && RadicalIsDirectlyAbove(j, x) && RadicalCentreInsideRadical(x, i, 2);
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.150", 921, i, j, k);
            break;
        }
        default: join("C1.150", resultFor(single, code(j)), i, j); break;
        }
    });
}

// The partner lies below the 25 or has the seed's point inside it. Codes other than 8 join through
// the table, while an 8 also looks for a 199 near the seed's right side to choose between 902 and
// 823.
void combinationSet1Block151(CombinationContext& ctx)
{
    seedsOfCode(ctx, 25, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {8, 213, 761, 40, 24}) && (RadicalIsAboveRadical(i, x) || RadicalPointInsideRadical(i, x));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {{{213, 761}, 158}, {{40}, 41}, {{24}, 26}};
        if (code(j) != 8) {
            join("C1.151", resultFor(single, code(j)), i, j);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) {
            // The mark must begin between L(j).X and R(i).X, end between R(i).Y and B(j).Y, and
            // start no lower than one DrawingUnit past B(i).Y. The tolerance in Y is 20, much
            // wider than the 5 in X.
            return code(x) == 199 && XInsideSpan(L(x), L(j), R(i), 5) && YInsideSpan(B(x), R(i), B(j), 20)
                   && T(x).Y < B(i).Y + DrawingUnit;
        });
        joinWithOrWithout(ctx, "C1.151", 902, 823, i, j, k);
    });
}

// A radical over the seed, or an 8 that starts level with it, is tried first, and if one is found
// the neighbours are not examined, even when its rule refuses. Otherwise a radical beside or
// directly above the seed picks the result.
void combinationSet1Block152(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {182, 117, 1546}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {16, 66, 321, 569, 3107}) && RadicalIsDirectlyAbove(x, i))
                   || (code(x) == 8 && XInsideSpan(T(i), L(x), R(x), 5) && IsNearBySize(T(i).Y, T(x).Y, 5));
        });
        if (IsRadicalIndex(ctx, j)) {
            if (code(j) != 3107) {
                join("C1.152", 396, i, j);
                return;
            }
            // A 3107 needs a 90 around it, and C(i).Y must be smaller than B(x).Y of that 90, so
            // the seed's centre does not lie below it. The three then become 3742.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 90 && RadicalCentreInsideRadical(j, x, 4) && C(i).Y < B(x).Y; });
            if (IsRadicalIndex(ctx, k))
                join("C1.152", 3742, k, j, i);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {426, 1847, 1320, 520, 226, 950, 1369, 240, 67, 84, 539, 172, 594}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (RadicalCodeIsAnyOf(x, {61, 182, 117}) && RadicalIsLeftOfRadical(i, x, 0))
                   || (RadicalCodeIsAnyOf(x, {431, 429}) && RadicalIsDirectlyAbove(x, i));
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        static const CodeRow single[] = {
            {{426}, 427}, {{1847}, 1487}, {{226, 520, 950}, 529}, {{1369}, 1558}, {{61}, 335}, {{240}, 3341}, {{67}, 3371},
            {{431}, 3514}, {{429}, 3516}, {{172, 594}, 3527},
        };
        switch (code(k)) {
        case 117: case 182: {
            // Two such radicals side by side need a third over them. The result is 3133 if the
            // codes of all three are 117; one 182 or 1546 among them is enough to make it 181.
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {182, 117}) && RadicalIsOverPair(x, i, k); });
            if (IsRadicalIndex(ctx, l))
                join("C1.152", code(i) == 117 && code(k) == 117 && code(l) == 117 ? 3133 : 181, i, k, l);
            break;
        }
        case 1320:
            // The 1320 gives 1487 if other radicals are present besides this pair. If the pair is
            // all there is, it is left alone.
            if (!NoOtherRadicals(ctx, i, k, 0, 0, 0))
                join("C1.152", 1487, i, k);
            break;
        case 84:
            if (code(i) == 182)
                join("C1.152", 3379, i, k);
            break;
        case 539:
            // With the 539, the seed has to be a 182, and C(k).Y must be smaller than B(i).Y. A
            // 539 whose centre lies lower than the seed's bottom is refused.
            if (code(i) == 182 && C(k).Y < B(i).Y)
                join("C1.152", 3445, i, k);
            break;
        default: join("C1.152", resultFor(single, code(k)), i, k); break;
        }
    });
}

// The steps run in a fixed order, and the first one that finds its partner ends the work for this
// 8, joined or not. This order decides between rival partners: with a second 8 to the right, for
// example, the radicals above and below are not looked at as partners on their own.
void combinationSet1Block153(CombinationContext& ctx)
{
    seedsOfCode(ctx, 8, [&](int i) {
        // Step 1: a 261/294 over it, or a 211/294 under it.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {261, 294}) && RadicalIsDirectlyAbove(x, i))
                   || (RadicalCodeIsAnyOf(x, {211, 294}) && RadicalIsDirectlyAbove(i, x));
        });
        if (IsRadicalIndex(ctx, j)) {
            // A 294 may have been found above or below, so the side is read from the positions: a
            // smaller T(j).Y means j is over the 8. Below it, a 211 or 414 directly above the 8
            // turns the 501 into 222 or 1092.
            if (T(j).Y < T(i).Y) {
                join("C1.153", 1080, i, j);
                return;
            }
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {211, 414}) && RadicalIsDirectlyAbove(x, i); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.153", 501, i, j);
            else
                join("C1.153", code(k) == 211 ? 222 : 1092, i, j, k);
            return;
        }
        // Step 2: a 7 level with it.
        const int k = FirstRadical(ctx, [&](int x) {
            // The 8 must lie within the Y span of the 7, not the other way round. The pair gives
            // 9, or 598 when a 55 lies above the 7.
            return code(x) == 7 && RadicalWithinYSpanOf(i, x, 0) && (RadicalsShareColumn(i, x) || RadicalWithinXSpanOf(i, x, 0));
        });
        if (IsRadicalIndex(ctx, k)) {
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 55 && RadicalIsAboveRadical(x, k); });
            joinWithOrWithout(ctx, "C1.153", 598, 9, i, k, l);
            return;
        }
        // Step 3: a second 8 stacked with it.
        const int k8 = FirstRadical(ctx, [&](int x) { return code(x) == 8 && RadicalIsLeftOfRadical(i, x, 0); });
        if (IsRadicalIndex(ctx, k8)) {
            // The third part has to sit close over the pair: B(x).Y may pass T(i).Y by less than
            // one DrawingUnit and must not be more than half of H(i) higher. With T(i).Y 100 and
            // H(i) 60, it has to be greater than 70.
            const int l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {8, 3660}) && L(x).X > L(i).X - DrawingUnit && R(x).X < R(k8).X + DrawingUnit
                       && B(x).Y < T(i).Y + DrawingUnit && T(i).Y - H(i) / 2 < B(x).Y;
            });
            if (IsRadicalIndex(ctx, l)) {
                join("C1.153", 1534, i, k8, l);
                return;
            }
            const int n = ctx.RadicalSlotCount;
            // The three readings depend on the slot count, and && stops code(3) from being read
            // unless there are three slots. This loosens the rule for a k8 that lies within the Y
            // span of i, which is accepted only when few is true.
            const bool few = n == 2 || (n == 3 && (code(1) == 291 || code(2) == 291 || code(3) == 291));
            if ((IsNearBySize(T(i).Y, T(k8).Y, 10) && IsNearBySize(B(i).Y, B(k8).Y, 10)) || RadicalWithinYSpanOf(i, k8, 0)
                || (RadicalWithinYSpanOf(k8, i, 0) && few))
                join("C1.153", 3185, i, k8);
            return;
        }
        // Step 4: by a radical above it.
        const int nn = FirstRadical(ctx, [&](int x) {
            // All but one of these stand above the 8; the 62 stands to its right. The 16, 316,
            // 421, 435 and 111 look for a third radical, and without it the 16 and the 316 are not
            // joined.
            return (RadicalCodeIsAnyOf(x, {32, 16, 435, 421, 316, 158, 8, 588, 573, 1013, 1070, 1036, 111, 223, 64, 1788, 1377, 608, 1888,
                                           708, 194, 630})
                    && RadicalIsAboveRadical(x, i))
                   || (code(x) == 62 && RadicalIsLeftOfRadical(i, x, 7));
        });
        if (IsRadicalIndex(ctx, nn)) {
            static const CodeRow above[] = {
                {{32}, 1298}, {{158}, 159}, {{8}, 820}, {{588}, 715}, {{573}, 574}, {{1013}, 895}, {{1070}, 859}, {{1036}, 1174},
                {{64, 223, 1788}, 1136}, {{1377}, 1327}, {{608, 1888}, 1508}, {{708}, 3094}, {{194}, 3120}, {{62}, 3186}, {{630}, 3187},
            };
            switch (code(nn)) {
            case 16: {
                const int o = FirstRadical(ctx, [&](int x) { return code(x) == 260 && RadicalIsDirectlyAbove(x, nn); });
                if (IsRadicalIndex(ctx, o))
                    join("C1.153", 499, i, nn, o);
                break;
            }
            case 421: case 435: {
                const int o = FirstRadical(ctx, [&](int x) {
                    // The 50 or 3706 has to be left of both the upper radical and the 8, so it
                    // flanks the whole column. If it is beside one of them alone, the pair is
                    // joined without it.
                    return RadicalCodeIsAnyOf(x, {50, 3706}) && RadicalIsLeftOfRadical(x, nn, 1) && RadicalIsLeftOfRadical(x, i, 2);
                });
                joinWithOrWithout(ctx, "C1.153", 1269, 436, i, nn, o);
                break;
            }
            case 316: {
                const int o = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {297, 37, 3673}) && RadicalIsAboveRadical(x, nn); });
                if (IsRadicalIndex(ctx, o))
                    join("C1.153", code(o) == 297 ? 315 : 894, i, nn, o);
                break;
            }
            case 111: {
                const int o = FirstRadical(ctx, [&](int x) { return code(x) == 814 && RadicalIsAboveRadical(i, x); });
                joinWithOrWithout(ctx, "C1.153", 801, 1346, i, nn, o);
                break;
            }
            default: join("C1.153", resultFor(above, code(nn)), i, nn); break;
            }
            return;
        }
        // Step 5: by a radical below it.
        const int p = FirstRadical(ctx, [&](int x) {
            // The outer brackets make the position test apply to all the alternatives. A 2140 is
            // taken from below the 8 if its A4 holds 1877, and it then shares the case of 17 and
            // 1877.
            return (RadicalCodeIsAnyOf(x, {365, 212, 411, 221, 417, 758, 747, 814, 272, 3707, 571, 81, 17, 300, 201, 21, 226, 520, 950, 23,
                                           57, 3135, 187, 24})
                    || RadicalCodeIsAnyOf(x, {811, 134, 189, 139, 635, 1024, 997, 1877, 1880}) || (code(x) == 2140 && A4(x) == 1877))
                   && RadicalIsAboveRadical(i, x);
        });
        if (IsRadicalIndex(ctx, p)) {
            static const CodeRow below[] = {
                {{365}, 835}, {{212}, 214}, {{411}, 450}, {{221}, 1475}, {{417}, 1431}, {{758}, 789}, {{747}, 799}, {{814}, 366},
                {{272, 3707}, 690}, {{300}, 566}, {{201}, 878}, {{21}, 1562}, {{226, 520, 950}, 621}, {{23, 1880}, 1227},
                {{3135}, 665}, {{187}, 3188}, {{24}, 3279}, {{811}, 3403}, {{134, 139, 189}, 3559}, {{635, 1024}, 3560}, {{997}, 3561},
            };
            switch (code(p)) {
            case 571: {
                const int q = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {83, 582}) && RadicalIsAboveRadical(x, i); });
                if (IsRadicalIndex(ctx, q))
                    join("C1.153", 644, i, p, q);
                break;
            }
            case 81: {
                const int q = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsAboveRadical(p, x); });
                if (IsRadicalIndex(ctx, q))
                    join("C1.153", 629, i, p, q);
                break;
            }
            case 17: case 1877: case 2140: {
                // This second radical is searched above the 8, while p lies below it, so the 8 is
                // in the middle. A 22 directly below p is optional and changes 623 to 624. Without
                // q nothing is joined.
                const int q = FirstRadical(ctx, [&](int x) {
                    return RadicalCodeIsAnyOf(x, {2140, 3007, 3008, 3603}) && RadicalIsAboveRadical(x, i);
                });
                if (!IsRadicalIndex(ctx, q))
                    break;
                const int r = FirstRadical(ctx, [&](int x) { return code(x) == 22 && RadicalIsDirectlyAbove(p, x); });
                if (IsRadicalIndex(ctx, r))
                    join("C1.153", 624, i, p, q, r);
                else
                    join("C1.153", 623, i, p, q);
                break;
            }
            case 57: {
                const int q = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {64, 1788, 223}) && RadicalIsAboveRadical(p, x); });
                if (IsRadicalIndex(ctx, q))
                    join("C1.153", 970, i, p, q);
                break;
            }
            default: join("C1.153", resultFor(below, code(p)), i, p); break;
            }
            return;
        }
        // Step 6: a 13 stacked on it.
        const int q = FirstRadical(ctx, [&](int x) { return code(x) == 13 && RadicalIsLeftOfRadical(x, i, 0); });
        if (IsRadicalIndex(ctx, q)) {
            join("C1.153", 265, i, q);
            return;
        }
        // Step 7, always last: a dot above and a dot below.
        const int r = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, i); });
        // Both dots are needed, one on each side. They give the same 9 that step 2 gives for a
        // single 7 crossing the 8, so the dots stand for a 7 that was drawn in pieces.
        if (!IsRadicalIndex(ctx, r))
            return;
        const int s = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(i, x); });
        if (IsRadicalIndex(ctx, s))
            join("C1.153", 9, r, i, s);
    });
}

// The position of the 7 inside the seed decides among four results, tested in this order: reaching
// the bottom gives 8, touching a side gives 722, standing clear of both sides gives 1029, and the
// positions in between give 3660. A 1862 skips the side test and becomes 722 if the 7 does not
// reach the bottom.
void combinationSet1Block154(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {69, 582, 78, 1862}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 7 && RadicalCentreInsideRadical(x, i, 5); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // With B(i).Y 300 and H(i) 200 the limit is 290. A 7 with B(j).Y 295 therefore closes the
        // bottom and gives 8, while one with 250 goes on to the tests below.
        if (B(i).Y - H(i) / 20 < B(j).Y) {
            join("C1.154", 8, i, j);
        } else if (code(i) == 1862 || L(j).X < L(i).X + DrawingUnit || R(j).X > R(i).X - DrawingUnit) {
            // The open height below the 7 is measured before the join, while both radicals still
            // have their own points, and is stored in A1 of the new 722. With B(i).Y 300 and
            // B(j).Y 250 it is 50. It is written if the join reports success.
            const int a1 = B(i).Y - B(j).Y;
            if (join("C1.154", 722, i, j))
                A1(CurrentRadical) = a1;
        } else if (L(i).X + W(i) / 8 < L(j).X && R(i).X - W(i) / 8 > R(j).X) {
            join("C1.154", 1029, i, j);
        } else {
            join("C1.154", 3660, i, j);
        }
    });
}

// A radical above the seed is tried first, and one beside it if there is none above. Step 3
// follows in both cases, provided the seed is still in the 722 group, so a partner that led to no
// join does not rule out the larger group.
void combinationSet1Block155(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!IsCode722GroupRadical(i))
            return;
        // Step 1: by a radical above it.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {547, 61, 215, 116, 822, 411, 18, 272, 3707, 181, 71, 1186, 465}) && RadicalIsAboveRadical(x, i))
                   || (code(x) == 211 && RadicalIsDirectlyAbove(x, i));
        });
        if (IsRadicalIndex(ctx, j)) {
            static const CodeRow above[] = {
                {{547}, 548}, {{61}, 610}, {{116, 215}, 524}, {{411, 822}, 927}, {{18}, 779}, {{272, 3707}, 793}, {{211}, 142},
                {{181}, 3354}, {{71}, 3376}, {{1186}, 3467}, {{465}, 3600},
            };
            join("C1.155", resultFor(above, code(j)), i, j);
        } else {
            // Step 2: by a radical stacked with it.
            const int k = FirstRadical(ctx, [&](int x) {
                // The side matters: the first two lines take radicals to the left of the seed, the
                // last three those to its right. An 8 on the left is allowed a tolerance of 7
                // where the other left-hand codes have 0.
                return (RadicalCodeIsAnyOf(x, {778, 94, 222, 280, 521, 1794, 1795}) && RadicalIsLeftOfRadical(x, i, 0))
                       || (code(x) == 8 && RadicalIsLeftOfRadical(x, i, 7))
                       || (RadicalCodeIsAnyOf(x, {1032, 1165, 2163, 390, 458, 1193, 3643, 647, 1223, 688, 636})
                           && RadicalIsLeftOfRadical(i, x, 0))
                       || (RadicalCodeIsAnyOf(x, {602, 603}) && RadicalIsLeftOfRadical(i, x, 1));
            });
            if (IsRadicalIndex(ctx, k)) {
                static const CodeRow stacked[] = {
                    {{8}, 643}, {{778}, 885}, {{94}, 944}, {{222}, 986}, {{280}, 1511}, {{1032}, 1033}, {{521}, 3446},
                    {{1794, 1795}, 3517}, {{458}, 3481}, {{1193, 3643}, 3490}, {{647}, 3501}, {{1223}, 3598}, {{688}, 3601},
                };
                switch (code(k)) {
                case 602: case 603: {
                    // The radical below the 602 or 603 refines the result. A 603 alone gives 1131
                    // and with a 64 below it 1289; a 602 gives 1802 and 1803. With a 2120, 182 or
                    // 117 below, the two codes are no longer told apart.
                    const int l = FirstRadical(ctx, [&](int x) {
                        return RadicalCodeIsAnyOf(x, {64, 1788, 223, 2120, 182, 117}) && RadicalIsAboveRadical(k, x);
                    });
                    if (!IsRadicalIndex(ctx, l))
                        join("C1.155", code(k) == 603 ? 1131 : 1802, i, k);
                    else if (RadicalCodeIsAnyOf(l, {64, 223, 1788}))
                        join("C1.155", code(k) == 603 ? 1289 : 1803, i, k, l);
                    else
                        join("C1.155", code(l) == 2120 ? 1804 : 3400, i, k, l);
                    break;
                }
                case 1165: {
                    // Two 1165s are needed side by side, and x != k keeps the first from being
                    // found twice. The 297 is tested against the first of them, and then all four
                    // radicals become 1749.
                    const int l = FirstRadical(ctx, [&](int x) { return code(x) == 1165 && x != k && RadicalIsLeftOfRadical(k, x, 0); });
                    if (!IsRadicalIndex(ctx, l))
                        break;
                    const int m = FirstRadical(ctx, [&](int x) { return code(x) == 297 && RadicalIsAboveRadical(x, k); });
                    if (IsRadicalIndex(ctx, m))
                        join("C1.155", 1749, i, k, l, m);
                    break;
                }
                case 390: case 2163: {
                    // The pair is joined if no live radical other than the seed lies to the left
                    // of k. Another one there means that k may belong with it, so the pair is left
                    // alone.
                    const int l = FirstRadical(ctx, [&](int x) { return live(x) && x != i && RadicalIsLeftOfRadical(x, k, 1); });
                    if (!IsRadicalIndex(ctx, l))
                        join("C1.155", 1437, i, k);
                    break;
                }
                case 636: {
                    // The mark must lie in the 636 and end above its lowest quarter: with B(k).Y
                    // 180 and H(k) 80, B(x).Y has to be below 160. A character code is then set
                    // directly instead of a join, and only if these three radicals are all there
                    // is.
                    const int l = FirstRadical(ctx, [&](int x) {
                        return RadicalCodeIsAnyOf(x, {199, 873, 13}) && RadicalCentreInsideRadical(x, k, 0) && B(k).Y - H(k) / 4 > B(x).Y;
                    });
                    if (IsRadicalIndex(ctx, l) && NoOtherRadicals(ctx, i, k, l, 0, 0))
                        setDirectKanji("C1.155", 9911);
                    break;
                }
                default: join("C1.155", resultFor(stacked, code(k)), i, k); break;
                }
            }
        }
        // Step 3: a second half on the right with a cap over both.
        if (!IsCode722GroupRadical(i))
            return;
        // The partner must begin strictly to the right of the seed and share its row. It is the
        // right half of a figure whose cap k3 spans both halves.
        const int j3 = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {198, 3715, 874}) && RadicalsShareRow(i, x) && L(x).X > R(i).X; });
        if (!IsRadicalIndex(ctx, j3))
            return;
        const int k3 = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {61, 3700}) && RadicalIsOverPair(x, i, j3); });
        if (!IsRadicalIndex(ctx, k3))
            return;
        // The cap may still be in two parts. A 61 needs a 4 or 3732 above it, which is passed on
        // as l3. A 3700, which block 142 makes from those same parts, is complete, so l3 stays 0.
        int l3 = 0;
        if (code(k3) == 61) {
            l3 = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {4, 3732}) && RadicalIsAboveRadical(x, k3); });
            if (!IsRadicalIndex(ctx, l3))
                return;
        }
        // A radical between the halves is optional: to the right of the seed and to the left of
        // j3. A 147 there gives 3610, a 23 or 1880 gives 3162. Without it the right half decides:
        // a 198 gives 1637, the others 3731.
        const int m3 = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {23, 1880, 147}) && RadicalIsLeftOfRadical(i, x, 8) && RadicalIsLeftOfRadical(x, j3, 8);
        });
        if (IsRadicalIndex(ctx, m3))
            joinRefill("C1.155", code(m3) == 147 ? 3610 : 3162, i, j3, k3, m3, l3, 0);
        else
            join("C1.155", code(j3) == 198 ? 1637 : 3731, i, j3, k3, l3);
    });
}

// The partner lies to the right of the 2060. A 1053 completes a 14 at once, while 13 or 505 needs
// a 7 on the right as well, and 261 or 294 needs a dot above it. The other codes go through the
// table, except for 802, which needs a 183 or 71.
void combinationSet1Block156(CombinationContext& ctx)
{
    seedsOfCode(ctx, 2060, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return ((RadicalCodeIsAnyOf(x, {1053, 505, 13}) || (code(x) == 2085 && A1(x) == 14)) && RadicalsShareRow(i, x) && L(x).X > R(i).X)
                   || (RadicalCodeIsAnyOf(x, {294, 261}) && IsNearBySize(B(i).Y, B(x).Y, 4) && T(i).Y - H(i) / 4 < T(x).Y && L(x).X > R(i).X)
                   || (RadicalCodeIsAnyOf(x, {1724, 698, 608, 1888, 1572, 940, 130, 471, 1162}) && RadicalIsLeftOfRadical(i, x, 0))
                   || (code(x) == 802 && RadicalIsLeftOfRadical(i, x, 2));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow single[] = {
            {{1724}, 472}, {{698}, 699}, {{608, 1888}, 714}, {{1572}, 1111}, {{940}, 1314}, {{130}, 3173}, {{471}, 3331}, {{1162}, 3455},
        };
        switch (code(j)) {
        case 1053: case 2085:
            // A 2085 gets here if its A1 holds 14. It is turned into a 1053 before the join, so
            // both cases build the 14 from the same parts.
            recode("C1.156", j, 1053);
            join("C1.156", 14, i, j);
            break;
        case 13: case 505: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 7 && RadicalIsLeftOfRadical(i, x, 1); });
            if (IsRadicalIndex(ctx, k))
                join("C1.156", 14, i, j, k);
            break;
        }
        case 261: case 294: {
            const int k = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, j); });
            if (IsRadicalIndex(ctx, k))
                join("C1.156", 14, i, j, k);
            break;
        }
        case 802: {
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {183, 71}) && RadicalIsLeftOfRadical(i, x, 1); });
            if (IsRadicalIndex(ctx, k))
                join("C1.156", code(k) == 183 ? 819 : 3543, i, j, k);
            break;
        }
        default: join("C1.156", resultFor(single, code(j)), i, j); break;
        }
    });
}

// The first step is for 338 and 1093, and a 487 goes straight to step 2. The first step does not
// return after a join, so the code test before step 2 is what stops a seed that has been joined.
// It also ends the work for a 1093.
void combinationSet1Block157(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {338, 1093, 487}))
            return;
        if (code(i) != 487) {
            const int j = FirstRadical(ctx, [&](int x) {
                return (RadicalCodeIsAnyOf(x, {46, 2078, 59, 551, 414, 78, 69, 1862}) && RadicalIsLeftOfRadical(i, x, 8))
                       || ((IsDotLikeRadical(x) || RadicalCodeIsAnyOf(x, {414, 551})) && RadicalIsDirectlyAbove(x, i));
            });
            if (IsRadicalIndex(ctx, j)) {
                if (RadicalCodeIsAnyOf(j, {59, 2078})) {
                    const int k = FirstRadical(ctx, [&](int x) { return code(x) == 55 && RadicalIsOverPair(x, j, i); });
                    joinWithOrWithout(ctx, "C1.157", 1290, 1232, i, j, k);
                } else if (RadicalCodeIsAnyOf(j, {414, 551})) {
                    // 414 and 551 are accepted on the right of the seed as well as directly above
                    // it, so the position is tested again. Above, a 175 or 907 on the right
                    // chooses between 782 and 3291; on the right the result is 1690.
                    if (RadicalIsDirectlyAbove(j, i)) {
                        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsLeftOfRadical(i, x, 2); });
                        joinWithOrWithout(ctx, "C1.157", 782, 3291, i, j, k);
                    } else {
                        join("C1.157", 1690, i, j);
                    }
                } else if (code(j) == 46) {
                    join("C1.157", 963, i, j);
                } else if (RadicalCodeIsAnyOf(j, {69, 78, 1862})) {
                    join("C1.157", 3530, i, j);
                } else {
                    join("C1.157", 441, i, j);   // a dot-like radical
                }
            }
        }
        // Step 2: a 2009 stacked with it and a 43 across both.
        if (!RadicalCodeIsAnyOf(i, {338, 487}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 2009 && RadicalIsLeftOfRadical(x, i, 0); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The 43 must span both the 2009 and the seed. For a 487 these three are enough for a
        // 1040, while a 338 still lacks one stroke, which is searched for below.
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalSpansOverPair(x, j, i); });
        if (!IsRadicalIndex(ctx, k))
            return;
        if (code(i) == 487) {
            join("C1.157", 1040, i, j, k);
            return;
        }
        // The stroke that a rule noted as belonging to this seed's 1040.
        const int l = FirstRadical(ctx, [&](int x) {
            // The tag has to hold both the result 1040 and the index of this seed, so a stroke
            // noted for another seed is not taken. hasMember stands first because the tag is read
            // from the first member.
            return RadicalCodeIsAnyOf(x, {873, 199}) && hasMember(x) && m1Element(x).AbsorbedTag().X == 1040 && m1Element(x).AbsorbedTag().Y == i;
        });
        if (IsRadicalIndex(ctx, l))
            join("C1.157", 1040, i, j, k, l);
    });
}

// A second radical inside or directly below the seed is tried first, and finding one ends the work
// even if it is not joined. Without one, the seed may take a stroke at its right edge together
// with a 13 under the same span, giving the 1690 that block 157 also makes.
void combinationSet1Block158(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {338, 45, 1093}))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            // Two 45s are not accepted as a pair, so at least one of the two has to be another
            // code. The test x != i keeps the seed from pairing with itself.
            return RadicalCodeIsAnyOf(x, {338, 45, 1093, 61}) && x != i && !(code(x) == 45 && code(i) == 45)
                   && (RadicalPointInsideRadical(i, x) || RadicalIsDirectlyAbove(i, x));
        });
        if (IsRadicalIndex(ctx, k)) {
            if (RadicalCodeIsAnyOf(k, {45, 338})) {
                // Both halves are set to 338 before the join, so a 339 is built from two 338s
                // whichever of the accepted codes they had.
                setCode("C1.158", i, 338);
                setCode("C1.158", k, 338);
                join("C1.158", 339, i, k);
            } else if (code(k) == 61 && code(i) == 338) {
                join("C1.158", 641, i, k);
            }
            return;
        }
        const int j = FirstRadical(ctx, [&](int x) {
            // The stroke must begin where the seed ends: L(x).X near R(i).X and T(x).Y near
            // T(i).Y. The 13 then has to lie within the X span of this stroke and share the seed's
            // row.
            return RadicalCodeIsAnyOf(x, {873, 199}) && IsNearBySize(L(x).X, R(i).X, 10) && IsNearBySize(T(x).Y, T(i).Y, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 13 && RadicalWithinXSpanOf(x, j, 0) && RadicalsShareRow(i, x); });
        if (IsRadicalIndex(ctx, l))
            join("C1.158", 1690, i, j, l);
    });
}

// The 441 is a result of block 157. A 213 or 761 must have its centre in the right half of the
// seed, which C(x).X > C(i).X ensures, and gives 82. An 870 stacked with the seed gives 1714.
void combinationSet1Block159(CombinationContext& ctx)
{
    seedsOfCode(ctx, 441, [&](int i) {
        // In its right half, level with it; or stacked with it.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {213, 761}) && RadicalsShareRow(i, x) && C(x).X > C(i).X && XInsideSpan(C(x), L(i), R(i), 0))
                   || (code(x) == 870 && stackedWith(x, i));
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.159", code(j) == 870 ? 1714 : 82, i, j);
    });
}

// The four parts form a chain from top to bottom, and each search starts from the part found
// before it. The 413 stands over two radicals from nearly the same list, though 613 is accepted
// only as the second, and a 226, 520 or 950 ends the chain. If one link is absent nothing is
// joined.
void combinationSet1Block160(CombinationContext& ctx)
{
    seedsOfCode(ctx, 413, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673, 75, 306}) && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {75, 306, 613, 37, 3673}) && RadicalIsDirectlyAbove(j, x); });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {226, 520, 950}) && RadicalIsDirectlyAbove(k, x); });
        if (IsRadicalIndex(ctx, l))
            join("C1.160", 1575, i, j, k, l);
    });
}

}  // namespace recogniser::cset1
