// Combination set 1, blocks 67 to 86: the 211 and 121 groups with what they
// hold, hooks with dots under and over them, and three ticks in a column.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// A FirstRadical miss gives an index that IsRadicalIndex refuses, so the join is reached only with
// a partner found; the other blocks use the same pattern. The 121 made here is a seed code of
// blocks 70 to 72.
void combinationSet1Block67(CombinationContext& ctx)
{
    seedsOfCode(ctx, 211, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {306, 75, 613}) && atBottomOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.67", 121, i, j);
    });
}

void combinationSet1Block68(CombinationContext& ctx)
{
    seedsOfCode(ctx, 211, [&](int i) {
        // Y grows downwards, so the partner's centre has to lie strictly below P1 and strictly
        // above the seed's bottom point; a centre level with either is refused. The resulting 1765
        // is a seed code of blocks 70 to 72, as 121 is.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {37, 3673}) && C(x).Y > P1(i).Y && C(x).Y < B(i).Y && XInsideSpan(C(x), L(i), R(i), 0);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.68", 1765, i, j);
    });
}

void combinationSet1Block69(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The bottom-point test binds only to 137 and 99; a 211 or 972 is taken without it. As 137
        // and 99 are also results of this block, such a radical can come back as a seed and become
        // 215 with another dot at its bottom.
        if (!(RadicalCodeIsAnyOf(i, {211, 972})
              || (RadicalCodeIsAnyOf(i, {137, 99}) && XInsideSpan(B(i), L(i), R(i), 4))))
            return;
        // One dot search serves all the outcomes. With a 211 seed 20 wide the limit is 34, so a
        // dot 40 wide gives 99 and one 30 wide gives 137.
        const int j = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && atBottomOf(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // From a 211 the dot's width tells 99 from 137, as in block 7.
        if (code(i) == 211)
            join("C1.69", W(j) > 1.7 * W(i) ? 99 : 137, i, j);
        else
            join("C1.69", 215, i, j);
    });
}

void combinationSet1Block70(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(RadicalCodeIsAnyOf(i, {121, 1765, 540}) && offCentreTop(i)))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {272, 3707, 1067}) && RadicalsShareRow(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.70", 708, i, j);
    });
}

void combinationSet1Block71(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {121, 1765, 540}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            // The order of the tests matters: hasMember(x) has to hold before m1Element(x) is
            // called, and && stops at the first failure. A radical that fails hasMember is
            // therefore no partner at all, and neither is one whose ShapeCodes2().Y is 653.
            return RadicalCodeIsAnyOf(x, {285, 403, 1617, 1444, 19}) && H(x) < H(i) && RadicalIsDirectlyAbove(x, i)
                   && hasMember(x) && m1Element(x).ShapeCodes2().Y != 653;
        });
        // Which aux fields this join writes is not settled: none yet.
        if (IsRadicalIndex(ctx, j))
            join("C1.71", 32, i, j);
    });
}

void combinationSet1Block72(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {121, 1765, 540, 32}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 260 && C(x).Y < C(i).Y && XInsideSpan(C(x), L(i), R(i), -5) && YInsideSpan(C(x), T(i), B(i), -5);
        });
        // The code is compared before join runs, so it is still the seed's own. A 32, which block
        // 71 makes from the other three codes, becomes 680; the others become 128.
        if (IsRadicalIndex(ctx, j))
            join("C1.72", code(i) == 32 ? 680 : 128, i, j);
    });
}

void combinationSet1Block73(CombinationContext& ctx)
{
    seedsOfCode(ctx, 47, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1779, 1022, 821, 881}) && atRightOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.73", 941, i, j);
    });
}

// Two mirrored cases lead to 47: a 294 looks for a dot beneath its bottom point, a 1834 for one
// over its top point. Block 73 takes its seeds from code 47.
void combinationSet1Block74(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Starts as an index that IsRadicalIndex refuses, so a seed that is neither 294 nor 1834
        // reaches the final test without a join.
        int j = ctx.RadicalSlotCount + 1;
        if (code(i) == 294)
            j = FirstRadical(ctx, [&](int x) {
                // The nearness tests place the dot at the end of the stroke; the centre comparison
                // then settles that it lies below that end and not above it.
                return IsDotLikeRadical(x) && IsNearBySize(C(x).X, B(i).X, 10) && IsNearBySize(T(x).Y, B(i).Y, 10)
                       && C(x).Y > B(i).Y;
            });
        else if (code(i) == 1834)
            j = FirstRadical(ctx, [&](int x) {
                return IsDotLikeRadical(x) && IsNearBySize(C(x).X, T(i).X, 10) && IsNearBySize(B(x).Y, T(i).Y, 10)
                       && C(x).Y < T(i).Y;
            });
        if (IsRadicalIndex(ctx, j))
            join("C1.74", 47, i, j);
    });
}

void combinationSet1Block75(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {553, 1748, 157}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The join needs both partners, the dot above and a 2060 in the same row. Comparing the
        // bottom points keeps out a 2060 whose foot is level with the seed's in X or to the right
        // of it.
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 2060 && RadicalsShareRow(x, i) && B(x).X < B(i).X; });
        if (IsRadicalIndex(ctx, k))
            join("C1.75", 14, i, j, k);
    });
}

void combinationSet1Block76(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {294, 552}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            // The seed's foot has to meet the partner: within its width, give or take the margin,
            // near its bottom level, and lower than its top.
            return code(x) == 457 && XInsideSpan(B(i), L(x), R(x), 8) && IsNearBySize(B(x).Y, B(i).Y, 10) && T(x).Y < B(i).Y;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // A 552 is complete with the 457 alone, whereas a 294 needs a dot too. The return keeps a
        // joined 552 out of the dot search, which could otherwise join the same seed a second
        // time.
        if (code(i) == 552) {
            join("C1.76", 451, i, j);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && RadicalWithinYSpanOf(x, i, 0) && IsNearBySize(L(x).X, B(i).X, 10);
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.76", 451, i, j, k);
    });
}

void combinationSet1Block77(CombinationContext& ctx)
{
    seedsOfCode(ctx, 294, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 323 && XInsideSpan(B(i), L(x), R(x), 8) && RadicalWithinYSpanOf(x, i, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // As with a 294 in block 76, a partner at the foot is not enough and a dot has to complete
        // the shape. Here the dot must be above the seed, and the result is 119.
        const int k = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, i); });
        if (IsRadicalIndex(ctx, k))
            join("C1.77", 119, i, j, k);
    });
}

void combinationSet1Block78(CombinationContext& ctx)
{
    seedsOfCode(ctx, 294, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 346 && RadicalIsDirectlyAbove(i, x) && RadicalsShareColumn(i, x);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.78", 333, i, j);
    });
}

void combinationSet1Block79(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1025, [&](int i) {
        // Rising from inside it: the partner's bottom inside the seed's box,
        // its top above the seed's top.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {261, 294, 13, 285, 403}) && XInsideSpan(B(x), L(i), R(i), 0)
                   && YInsideSpan(B(x), T(i), B(i), 0) && T(x).Y < T(i).Y;
        });
        // The partner decides the result: 261 and 294 lead to 941, which block 73 also gives,
        // while 13, 285 and 403 lead to 533. Only the one match returned by FirstRadical counts,
        // even if partners of both kinds are present.
        if (IsRadicalIndex(ctx, j))
            join("C1.79", RadicalCodeIsAnyOf(j, {261, 294}) ? 941 : 533, i, j);
    });
}

// Two routes are tried in turn. The first needs an 83 or 582 under the seed and something further
// below that; if either is missing, control falls through to the second, which pairs two stacked
// 1080 radicals.
void combinationSet1Block80(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1080, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {83, 582}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j)) {
            // No code test: a withdrawn radical under the partner counts too.
            const int k = FirstRadical(ctx, [&](int x) { return x != j && RadicalIsDirectlyAbove(j, x); });
            if (IsRadicalIndex(ctx, k)) {
                // The radical k serves only as evidence and does not become a part of the 519. The
                // return follows whether or not the join succeeds, so the second route is not
                // tried after it.
                join("C1.80", 519, i, j);
                return;
            }
        }
        const int l = FirstRadical(ctx, [&](int x) { return x != i && code(x) == 1080 && stackedWith(x, i); });
        if (IsRadicalIndex(ctx, l))
            join("C1.80", 3215, i, l);
    });
}

// Builds a chain of three strokes, the second following the seed and the third following the
// second, then looks for a radical that forbids the join.
void combinationSet1Block81(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {285, 403, 1444, 1617, 269}))
            return;
        // A stroke follows another if it lies below it, or if its top level and left edge fall
        // within the upper one's box. The second case lets strokes that overlap in height still
        // form a chain.
        auto next = [&](int upper, int x) {
            return RadicalIsAboveRadical(upper, x)
                   || (YInsideSpan(T(x), T(upper), B(upper), -2) && XInsideSpan(L(x), L(upper), R(upper), -2));
        };
        const int j = FirstRadical(ctx, [&](int x) {
            return x != i && RadicalCodeIsAnyOf(x, {285, 403, 1444, 1617, 269}) && next(i, x);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            // The third stroke alone must have its left end lower than its right end, and 19 is
            // accepted only in this place.
            return x != i && x != j && RadicalCodeIsAnyOf(x, {285, 403, 1444, 1617, 19, 269}) && L(x).Y > R(x).Y && next(j, x);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        // The box round all three strokes is there for the blocker test, with mid as its middle
        // height: a top of 100 and a bottom of 200 give 150.
        const int left = std::min({L(i).X, L(j).X, L(k).X}), right = std::max({R(i).X, R(j).X, R(k).X});
        const int top = std::min({T(i).Y, T(j).Y, T(k).Y}), bottom = std::max({B(i).Y, B(j).Y, B(k).Y});
        const int mid = top + (bottom - top) / 2;
        // The blocker skips only free slots.
        const int m = FirstRadical(ctx, [&](int x) {
            // A blocker lies strictly between the left and right limits and crosses the middle
            // height. With mid at 150, a radical from 140 to 160 blocks and one from 110 to 140
            // does not. The chain's own strokes are left out because they could pass these tests
            // themselves.
            return code(x) != 0 && x != i && x != j && x != k && L(x).X > left && R(x).X < right && T(x).Y < mid
                   && B(x).Y > mid;
        });
        // The sense is reversed here: a miss is what allows the join.
        if (!IsRadicalIndex(ctx, m))
            join("C1.81", 76, i, j, k);
    });
}

void combinationSet1Block82(CombinationContext& ctx)
{
    seedsOfCode(ctx, 213, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {19, 1444, 1617}) && RadicalIsDirectlyAbove(x, i) && RadicalWithinXSpanOf(i, x, 0);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            // The third part is placed by the other two. Its top lies in X between the seed's top
            // and the right end of j and is near that right end in height, while its bottom stays
            // above the seed's bottom.
            return RadicalCodeIsAnyOf(x, {160, 457}) && XInsideSpan(T(x), T(i), R(j), 5) && IsNearBySize(T(x).Y, R(j).Y, 10)
                   && B(x).Y < B(i).Y;
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.82", 244, i, j, k);
    });
}

void combinationSet1Block83(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A 553 qualifies only if its P2 is lower than its P1; a 1748 needs no such test. As 267
        // is both a partner code and the result, a joined 267 can become the partner of another
        // seed.
        if (!((code(i) == 553 && P2(i).Y > P1(i).Y) || code(i) == 1748))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {199, 873, 267}) && RadicalsShareRow(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.83", 267, i, j);
    });
}

void combinationSet1Block84(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The seed must be wide enough for its height and rise to the right by more than two
        // drawing units. At a width of 40 the limit is 60, so a height of 50 passes and a height
        // of 60 fails, the comparison being strict.
        if (!(RadicalCodeIsAnyOf(i, {1834, 1058}) && 1.5 * W(i) > H(i) && R(i).Y + 2 * DrawingUnit < L(i).Y))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 37 && RadicalWithinYSpanOf(x, i, 0) && XInsideSpan(T(i), L(x), R(x), 4);
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.84", 431, i, j);
            return;
        }
        // Reached only when no single 37 crosses at the seed's top point. Two pieces can then take
        // its place: k starts left of that point, but less than two drawing units beyond the
        // seed's left edge, and l starts between that point and the right edge.
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {285, 403, 1617, 1444}) && RadicalWithinYSpanOf(x, i, 0) && T(x).X < T(i).X
                   && T(x).X > L(i).X - 2 * DrawingUnit;
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {199, 873}) && RadicalWithinYSpanOf(x, i, 0) && XInsideSpan(T(x), T(i), R(i), 0);
        });
        if (IsRadicalIndex(ctx, l))
            join("C1.84", 431, i, k, l);
    });
}

void combinationSet1Block85(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {272, 3707}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {285, 403, 1617, 1444}) && RadicalIsAboveRadical(i, x) && RadicalsFormVerticalPair(i, x);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.85", 431, i, j);
    });
}

// The 90 route needs j above the seed and k inside it. If either is missing, the seed is tried for
// 913 with m and n.
void combinationSet1Block86(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1777, 29, 1780}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {414, 1780}) && RadicalIsAboveRadical(x, i) && IsNearBySize(B(x).Y, T(i).Y, 8);
        });
        int k = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, j))
            k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {761, 213}) && RadicalCentreInsideRadical(x, i, 3); });
        if (IsRadicalIndex(ctx, k)) {
            // Zero stands for no fourth part. Only a 29 or 1780 looks for one, and l is not tested
            // before the join, so this part is optional.
            int l = 0;
            if (RadicalCodeIsAnyOf(i, {29, 1780}))
                l = Partner(ctx, FirstRadical(ctx, [&](int x) {
                        return RadicalCodeIsAnyOf(x, {1444, 1617, 13, 269, 285}) && PointsNear(R(i), T(x)) && C(i).Y > B(x).Y;
                    }));
            // Copied before the join so that nothing join does to the slot of k can alter the
            // point. It is written only when join reports success, as CurrentRadical can be relied
            // on to be the new radical only then.
            const PadPoint kb = B(k);
            if (join("C1.86", 90, i, j, k, l))
                P1(CurrentRadical) = kb;
            return;
        }
        const int m = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalPointInsideRadical(i, x) && YInsideSpan(T(x), T(i), B(i), 7);
        });
        if (!IsRadicalIndex(ctx, m))
            return;
        const int n = FirstRadical(ctx, [&](int x) {
            // The 13 has to end near the top level of m and below the seed's top. Its own top may
            // start slightly lower than the seed's: with a seed 60 high, by less than 3.
            return code(x) == 13 && XInsideSpan(C(x), L(i), R(i), 5) && XInsideSpan(B(x), L(m), R(m), 40)
                   && IsNearBySize(B(x).Y, T(m).Y, 8) && T(i).Y < B(x).Y && B(x).Y < B(m).Y && T(x).Y < T(i).Y + H(i) / 20;
        });
        if (IsRadicalIndex(ctx, n))
            join("C1.86", 913, i, m, n);
    });
}

}  // namespace recogniser::cset1
