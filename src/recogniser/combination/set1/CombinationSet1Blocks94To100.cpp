// Combination set 1, blocks 94 to 100: frames with two marks inside, pairs
// of falling strokes, and the whole kanji named by their arrangement.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

namespace {

// Tries seven arrangements of radicals, each by walking seed radicals and searching partners by
// code and place; once a set fits, its parts are joined under a new code or the whole kanji is
// named. The blocks share the radical slots and CurrentRadical, which is read straight after a
// successful join. Earlier results serve later blocks: 1338 pairs from blocks 95 and 97 flank the
// seed in block 98, and 183 pairs from block 96 stack up in block 99. Y grows downward, so a
// larger Y is lower.
bool bothFlat(int j, int k) { return RadicalCodeIsAnyOf(j, {199, 873}) && RadicalCodeIsAnyOf(k, {199, 873}); }

}  // namespace

void combinationSet1Block94(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1862, 69, 582}))
            return;
        auto mark = [&](int x) { return RadicalCodeIsAnyOf(x, {199, 873, 1617, 1444, 19}) && RadicalCentreInsideRadical(x, i, 10); };
        const int j = FirstRadical(ctx, mark);
        // One past the last slot is no valid index, so k stays a miss when no first mark was
        // found.
        int k = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, j))
            k = FirstRadical(ctx, [&](int x) { return mark(x) && x != j && RadicalsOverlapInXOnly(x, j); });
        if (IsRadicalIndex(ctx, k)) {
            // An 1862 gives 3704 or 722, the other seeds 3705 or 3660, and the first of each needs
            // both marks from 199 and 873. An 1862 with a 199 and a 19 thus becomes 722.
            const int code = RadicalCodeIsAnyOf(i, {1862}) ? (bothFlat(j, k) ? 3704 : 722) : (bothFlat(j, k) ? 3705 : 3660);
            // The gap under the lower mark is measured before the join. With the seed's bottom at
            // 100 and marks ending at 70 and 80 it is 20.
            const int a1 = B(i).Y - std::max(B(j).Y, B(k).Y);
            if (join("C1.94", code, i, j, k))
                A1(CurrentRadical) = a1;
        } else {
            const int l = FirstRadical(ctx, [&](int x) {
                return (code(x) == 478 || (code(x) == 2085 && A1(x) == 226)) && RadicalCentreInsideRadical(x, i, 8)
                       && IsNearBySize(B(i).Y, B(x).Y, 5);
            });
            if (IsRadicalIndex(ctx, l)) {
                // Any other live radical inside the seed blocks the 226, and the seed goes on to
                // step 3.
                const int m = FirstRadical(ctx, [&](int x) {
                    return code(x) > 0 && x != l && x != i && RadicalCentreInsideRadical(x, i, 8);
                });
                if (!IsRadicalIndex(ctx, m)) {
                    join("C1.94", 226, i, l);
                    return;
                }
            }
        }
        // Step 3, for a seed still live (step 1 may have joined it).
        if (!RadicalCodeIsAnyOf(i, {1862, 69, 582}))
            return;
        // The partner has to end in the lowest fifth of the seed or below it: with the bottom at
        // 200 and a height of 50, its bottom must pass 190.
        const int n = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {1834, 43}) && RadicalCentreInsideRadical(x, i, 5) && B(x).Y > B(i).Y - H(i) / 5;
        });
        if (!IsRadicalIndex(ctx, n))
            return;
        // 346 is noted only when step 1 found its first partner.
        const bool deep = IsRadicalIndex(ctx, j) && H(i) > 3 * (B(i).Y - B(j).Y);
        // For a height of 90 a gap of 20 counts as deep, since 90 > 60, and a gap of 30 does not.
        if (join("C1.94", 772, i, n) && deep)
            A4(CurrentRadical) = 346;
    });
}

void combinationSet1Block95(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {613, 306, 75}))
            return;
        // The strokes form a two by two grid: j under i, k to the right of i, l under k. All are
        // found before the first join, so an incomplete grid leaves them untouched.
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {613, 306}) && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {613, 306}) && RadicalIsLeftOfRadical(i, x, 8); });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {613, 306}) && RadicalIsAboveRadical(k, x); });
        if (!IsRadicalIndex(ctx, l))
            return;
        if (!join("C1.95", 1338, i, j))
            return;
        // Saved here because the next join moves CurrentRadical to the second pair.
        const int a = CurrentRadical;
        if (!join("C1.95", 1338, k, l))
            return;
        const int b = CurrentRadical;
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 221 && A4(x) == 3741 && RadicalCentreInsideRadical(a, x, 10) && RadicalCentreInsideRadical(b, x, 10)
                   && B(a).Y < P1(x).Y + DrawingUnit && B(b).Y < P1(x).Y + DrawingUnit;
        });
        // The slot after the 221 goes in whatever it holds (a join refuses a free one).
        if (IsRadicalIndex(ctx, m) && m + 1 <= 100)
            join("C1.95", 3741, m, m + 1, a, b);
    });
}

void combinationSet1Block96(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {613, 306, 75}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {613, 306, 75}) && stackedWith(x, i) && IsNearBySize(H(x), H(i), 10);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // This search is a veto: one of these codes below either stroke means that no 183 is made.
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {388, 1795, 1796, 3724, 1063}) && (RadicalIsAboveRadical(i, x) || RadicalIsAboveRadical(j, x));
        });
        if (!IsRadicalIndex(ctx, k))
            join("C1.96", 183, i, j);
    });
}

void combinationSet1Block97(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {613, 306, 75}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {613, 306, 75}) && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {613, 306}) && RadicalIsAboveRadical(j, x); });
        if (IsRadicalIndex(ctx, k))
            return;
        // A withdrawn j keeps its box, which the searches below read.
        if (code(j) != 75)
            join("C1.97", 1338, i, j);
        const int l = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {1770, 1766}) && RadicalCentreInsideRadical(j, x, 8) && B(i).Y > T(x).Y;
        });
        if (!IsRadicalIndex(ctx, l))
            return;
        // A 1766 fills both roles, so m is then the same radical as l; a 1770 needs a separate
        // 285, 403 or 13 that starts level with its left end.
        int m = l;
        if (code(l) != 1766)
            m = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {285, 403, 13}) && IsNearBySize(T(x).Y, L(l).Y, 12) && T(x).X > L(l).X - H(l) / 10
                       && C(l).X > T(x).X;
            });
        if (!IsRadicalIndex(ctx, m))
            return;
        const int n = FirstRadical(ctx, [&](int x) {
            return code(x) == 226 && RadicalWithinXSpanOf(x, l, 0) && T(x).Y > C(l).Y - H(l) / 5 && T(x).Y < B(m).Y;
        });
        if (IsRadicalIndex(ctx, n) && NoOtherRadicals(ctx, i, j, l, m, n))
            setDirectKanji("C1.97", 9255);
    });
}

void combinationSet1Block98(CombinationContext& ctx)
{
    seedsOfCode(ctx, 211, [&](int i) {
        const int U = DrawingUnit;
        // The left pair may pass the seed's top point by less than one drawing unit, and k mirrors
        // this on the right. With the top at X 100 and a unit of 5, j must end before 105 and k
        // begin after 95.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 1338 && R(x).X < T(i).X + U && B(x).Y < L(i).Y + U && L(x).X > L(i).X - 3 * U;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 1338 && x != j && L(x).X > T(i).X - U && B(x).Y < R(i).Y + U && R(x).X < R(i).X + 3 * U;
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {75, 306, 613, 37, 3673, 628}) && A2(x) != 37 && RadicalIsAboveRadical(x, i)
                   && C(x).Y < T(j).Y && C(x).Y < T(k).Y;
        });
        if (IsRadicalIndex(ctx, l) && NoOtherRadicals(ctx, i, j, k, l, 0))
            setDirectKanji("C1.98", 1051);
    });
}

void combinationSet1Block99(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {75, 306, 613, 628}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 183 && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 183 && RadicalIsDirectlyAbove(j, x); });
        if (!IsRadicalIndex(ctx, k))
            return;
        // The 211 must reach lower than the lower pair, while its top lies between the top of i
        // and the bottom of k. The result is the kanji of block 98, reached from other parts.
        const int l = FirstRadical(ctx, [&](int x) {
            return code(x) == 211 && RadicalsAlignedInX(k, x) && B(x).Y > B(k).Y && YInsideSpan(T(x), T(i), B(k), 20);
        });
        if (IsRadicalIndex(ctx, l) && NoOtherRadicals(ctx, i, j, k, l, 0))
            setDirectKanji("C1.99", 1051);
    });
}

void combinationSet1Block100(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1808, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1808, 1811}) && stackedWith(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.100", 2118, i, j);
    });
}

}  // namespace recogniser::cset1
