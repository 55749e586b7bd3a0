// Combination set 1, blocks 87 to 93: the 77 and 221 groups with what
// stands over and under them, and falling strokes with dots.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

namespace {

// One list for block 87, so that its upright-bar test and its three-bar search accept the same
// codes. Only the code is looked at; size and place are left to the callers.
bool isBarCode8(int x) { return RadicalCodeIsAnyOf(x, {13, 403, 269, 285, 873, 199, 505}); }

}  // namespace

// Tries each 77 against a series of patterns, from a single partner to three bars beneath it. The
// stages share the seed, so the later ones first check that its code is still 77 and thereby pass
// over a seed that an earlier stage has used up.
void combinationSet1Block87(CombinationContext& ctx)
{
    seedsOfCode(ctx, 77, [&](int i) {
        // Tells whether the search for n may run. It stays false once j or l has been found, even
        // if no join came of it; the last two stages depend only on the seed's code.
        bool step4 = false;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {272, 3707, 438}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.87", 2120, i, j);
        } else {
            // The partner is a 43 directly above, or a dot lying across the seed's top. With the
            // seed's top at 100 and a height of 40, the dot's bottom must be above 110.
            const int k = FirstRadical(ctx, [&](int x) {
                return (code(x) == 43 && RadicalIsDirectlyAbove(x, i))
                       || (IsDotLikeRadical(x) && XInsideSpan(T(i), L(x), R(x), 5) && RadicalWithinYSpanOf(x, i, 8)
                           && B(x).Y < T(i).Y + H(i) / 4);
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.87", 509, i, k);
                step4 = true;
            } else {
                const int l = FirstRadical(ctx, [&](int x) {
                    return (RadicalCodeIsAnyOf(x, {77, 182, 117}) && RadicalIsLeftOfRadical(i, x, 0))
                           || (code(x) == 77 && RadicalsShareRow(x, i) && RadicalsFormHorizontalPair(x, i));
                });
                if (IsRadicalIndex(ctx, l)) {
                    // Two 77s give 1372. A 182 or 117 gives 389, unless a 61 lies below it, in
                    // which case this stage joins nothing.
                    if (code(l) == 77) {
                        join("C1.87", 1372, i, l);
                    } else {
                        const int m = FirstRadical(ctx, [&](int x) { return code(x) == 61 && RadicalIsAboveRadical(l, x); });
                        if (!IsRadicalIndex(ctx, m))
                            join("C1.87", 389, i, l);
                    }
                } else {
                    step4 = true;
                }
            }
        }
        // Step 4 after the join of step 2 would join the withdrawn seed
        // again: it runs for a seed that is still live only.
        if (step4 && code(i) == 77) {
            const int n = FirstRadical(ctx, [&](int x) {
                return (IsCode722GroupRadical(x) || RadicalCodeIsAnyOf(x, {17, 1877})) && RadicalIsAboveRadical(i, x);
            });
            if (IsRadicalIndex(ctx, n)) {
                // A radical of the 722 group is enough for 1693, while a 17 or 1877 also needs a
                // partner above the seed to give 1433.
                if (IsCode722GroupRadical(n)) {
                    if (join("C1.87", 1693, i, n)) {
                        // Kept in a local because CurrentRadical is shared and can change with a
                        // later join. The new radical is the marker between o on its left and p on
                        // its right; those two are joined into 20 without it.
                        const int N = CurrentRadical;
                        const int o = FirstRadical(ctx, [&](int x) {
                            return RadicalCodeIsAnyOf(x, {285, 13}) && RadicalIsLeftOfRadical(x, N, 0);
                        });
                        if (IsRadicalIndex(ctx, o)) {
                            const int p = FirstRadical(ctx, [&](int x) { return code(x) == 160 && RadicalIsLeftOfRadical(N, x, 0); });
                            if (IsRadicalIndex(ctx, p))
                                join("C1.87", 20, o, p);
                        }
                    }
                } else {
                    const int q = FirstRadical(ctx, [&](int x) {
                        return RadicalCodeIsAnyOf(x, {253, 1791, 765}) && RadicalIsAboveRadical(x, i);
                    });
                    if (IsRadicalIndex(ctx, q))
                        join("C1.87", 1433, i, n, q);
                }
            }
        }
        if (code(i) == 77) {
            const int a = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673, 323}) && RadicalIsAboveRadical(i, x); });
            if (IsRadicalIndex(ctx, a)) {
                // The bar may stand in one of three places: upright within the width of a, with
                // its foot left of a, or with its foot right of a. The outer two must come within
                // a fifth of the seed's width: for a seed from 100 to 150, a left bar has to reach
                // beyond 90 and a right bar has to start before 160.
                const int b = FirstRadical(ctx, [&](int x) {
                    return (isBarCode8(x) && H(x) > W(x) && RadicalsOverlapInY(x, a) && RadicalWithinXSpanOf(x, a, 0))
                           || (RadicalCodeIsAnyOf(x, {13, 403, 269, 285, 1444, 1617}) && RadicalsOverlapInY(x, a)
                               && B(x).X < L(a).X && R(x).X > L(i).X - W(i) / 5)
                           || (RadicalCodeIsAnyOf(x, {13, 873, 199}) && RadicalsOverlapInY(x, a) && B(x).X > R(a).X
                               && L(x).X < R(i).X + W(i) / 5);
                });
                if (IsRadicalIndex(ctx, b))
                    join("C1.87", 2120, i, a, b);
            }
        }
        if (code(i) == 77) {
            // The bar below must be less than twice as high as the seed. The returns from here on
            // end only the work on this seed, and no stage follows that they could skip.
            const int a = FirstRadical(ctx, [&](int x) { return isBarCode8(x) && RadicalIsAboveRadical(i, x) && H(x) < 2 * H(i); });
            if (!IsRadicalIndex(ctx, a))
                return;
            // The two further bars stand beside a, with a quarter of its height as slack. If a
            // runs from 200 to 240, such a bar must end below 190 and start above 250. It must
            // also be lower in height than the seed and have its top within the seed's width.
            auto small = [&](int x) {
                return isBarCode8(x) && x != a && XInsideSpan(T(x), L(i), R(i), -4) && H(x) < H(i)
                       && B(x).Y > T(a).Y - H(a) / 4 && T(x).Y < B(a).Y + H(a) / 4;
            };
            const int b = FirstRadical(ctx, small);
            if (!IsRadicalIndex(ctx, b))
                return;
            // Without the test against b, the same search would return b again and one bar would
            // count twice.
            const int c = FirstRadical(ctx, [&](int x) { return small(x) && x != b; });
            if (IsRadicalIndex(ctx, c))
                join("C1.87", 2120, i, a, b, c);
        }
    });
}

void combinationSet1Block88(CombinationContext& ctx)
{
    seedsOfCode(ctx, 857, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 260 && inLowerPartOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.88", 262, i, j);
    });
}

void combinationSet1Block89(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {253, 1791}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 83 && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.89", 1085, i, j);
    });
}

// Four steps share one seed. A join in one step can use it up, so each later step tests for 221
// again before it searches.
void combinationSet1Block90(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 221 && A4(i) != 3741))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {19, 1076}) && RadicalsShareColumn(i, x) && IsNearBySize(B(i).Y, B(x).Y, 5);
        });
        if (IsRadicalIndex(ctx, j)) {
            // A partner that counts as a dot completes a 2 at once. Otherwise a further radical
            // above the seed is needed for 262, and without it the seed goes on to the next step.
            if (IsDotLikeRadical(j)) {
                join("C1.90", 2, i, j);
            } else {
                const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {75, 306, 613, 37}) && RadicalIsAboveRadical(x, i); });
                if (IsRadicalIndex(ctx, k))
                    join("C1.90", 262, i, j, k);
            }
        }
        int l = ctx.RadicalSlotCount + 1;
        if (code(i) == 221) {
            l = FirstRadical(ctx, [&](int x) {
                // P1 of the seed must fall within the partner's width. In height the partner may
                // start up to one drawing unit above P1 and end up to two below the seed's bottom,
                // both limits excluded.
                return RadicalCodeIsAnyOf(x, {37, 3673, 306, 613, 75}) && XInsideSpan(P1(i), L(x), R(x), 4)
                       && T(x).Y > P1(i).Y - DrawingUnit && B(x).Y < B(i).Y + 2 * DrawingUnit;
            });
            if (IsRadicalIndex(ctx, l))
                join("C1.90", 32, i, l);
        }
        // Step 3 would take up a seed that step 1 joined: a live seed only.
        if (!IsRadicalIndex(ctx, l) && code(i) == 221 && C(i).X > B(i).X) {
            const int a = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {253, 1791, 765}) && RadicalIsDirectlyAbove(x, i); });
            if (IsRadicalIndex(ctx, a)) {
                const int b = FirstRadical(ctx, [&](int x) {
                    // The second partner is tied to the seed's foot: its bottom may be no more
                    // than about one drawing unit higher, and its top must stay within A2(i) above
                    // the foot.
                    return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalsAlignedInX(x, i) && B(x).Y > B(i).Y - DrawingUnit
                           && T(x).Y > B(i).Y - A2(i);
                });
                if (IsRadicalIndex(ctx, b))
                    join("C1.90", code(a) == 253 ? 252 : 3641, i, a, b);
            }
        }
        if (code(i) != 221)
            return;
        const int m = FirstRadical(ctx, [&](int x) {
            // The level A3(i) limits the partner from below, with a tenth of the seed's height as
            // slack at both ends. For a seed with its top at 100, a height of 50 and A3 at 140,
            // the partner must start below 95 and end above 145.
            return RadicalCodeIsAnyOf(x, {260, 37, 3673}) && T(x).Y > T(i).Y - H(i) / 10 && B(x).Y < A3(i) + H(i) / 10
                   && RadicalWithinXSpanOf(x, i, 5) && XInsideSpan(B(i), L(x), R(x), 5);
        });
        if (IsRadicalIndex(ctx, m))
            join("C1.90", code(m) == 260 ? 98 : 3637, i, m);
    });
}

void combinationSet1Block91(CombinationContext& ctx)
{
    seedsOfCode(ctx, 972, [&](int i) {
        // "Between its top and the level of its aux value 3" takes the tests of block 90, step 4.
        const int j = FirstRadical(ctx, [&](int x) {
            // Unlike block 90, this does not ask that the seed's bottom point fall within the
            // partner's width. A 37 has a second way in, directly above the seed, where neither
            // the height limits nor the width test apply.
            return (RadicalCodeIsAnyOf(x, {260, 37, 3673}) && T(x).Y > T(i).Y - H(i) / 10 && B(x).Y < A3(i) + H(i) / 10
                    && RadicalWithinXSpanOf(x, i, 5))
                   || (code(x) == 37 && RadicalIsDirectlyAbove(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The dot is a blocker: one above the partner stops the join, so only a miss leads on.
        const int k = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, j); });
        if (!IsRadicalIndex(ctx, k))
            join("C1.91", code(j) == 260 ? 990 : 3636, i, j);
    });
}

// Climbs from the lowest part: j above the seed, a dot k above j, and l above the dot. A missing
// link ends the attempt.
void combinationSet1Block92(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {109, 81}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673, 75, 306, 628}) && RadicalIsAboveRadical(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, j); });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673, 75, 306, 628}) && RadicalIsAboveRadical(x, k); });
        // The parts are passed from top to bottom, so the seed comes last here and not first as in
        // the other joins.
        if (IsRadicalIndex(ctx, l))
            join("C1.92", 3642, l, k, j, i);
    });
}

void combinationSet1Block93(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {75, 628, 306, 37}))
            return;
        // A 199 is accepted in place of a dot, but both must pass the same two position tests
        // below the seed.
        const int j = FirstRadical(ctx, [&](int x) {
            return (IsDotLikeRadical(x) || code(x) == 199) && RadicalIsAboveRadical(i, x) && RadicalsFormVerticalPair(i, x);
        });
        // Which aux fields this join writes is not settled: none yet.
        if (IsRadicalIndex(ctx, j))
            join("C1.93", 297, i, j);
    });
}

}  // namespace recogniser::cset1
