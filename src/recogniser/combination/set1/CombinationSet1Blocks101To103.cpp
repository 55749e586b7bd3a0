// Combination set 1, blocks 101 to 103: a whole kanji from a column of four
// radicals, and the 510 and 226 groups with what stands under them.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// Walks down a column from the seed: a 43 below 2118, then a 1309, a 235 or a radical whose A4 is
// 4880, then an 896 directly below that. Each search keeps its first hit, so a level that fails
// ends the seed's turn without another try for the level above.
void combinationSet1Block101(CombinationContext& ctx)
{
    seedsOfCode(ctx, 2118, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {1309, 235}) || A4(x) == 4880) && RadicalIsAboveRadical(j, x);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 896 && RadicalIsDirectlyAbove(k, x); });
        if (!IsRadicalIndex(ctx, l))
            return;
        setCode("C1.101", k, 8);   // nothing is joined
        setDirectKanji("C1.101", 4880);
    });
}

// A 474 gives 3306, a 17 or 1877 gives 3074. Block 104 can make a 510 too, but later in the chain,
// so this block meets that one only when the set runs again.
void combinationSet1Block102(CombinationContext& ctx)
{
    seedsOfCode(ctx, 510, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {17, 1877, 474}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.102", code(j) == 474 ? 3306 : 3074, i, j);
    });
}

void combinationSet1Block103(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {226, 520, 950}))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 457 && YInsideSpan(B(i), T(x), B(x), 20) && XInsideSpan(L(i), L(x), R(x), 20);
        });
        // A k alone joins nothing, l must be found as well. With 272 or 3707 the result is 599;
        // with 37 or 3673 it is 866 if a 213 or 761 stands above the seed, else 662.
        if (IsRadicalIndex(ctx, k)) {
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {272, 3707, 37, 3673}) && RadicalIsDirectlyAbove(k, x); });
            if (IsRadicalIndex(ctx, l)) {
                if (RadicalCodeIsAnyOf(l, {272, 3707})) {
                    join("C1.103", 599, i, k, l);
                } else {
                    const int m = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {213, 761}) && RadicalIsAboveRadical(x, i); });
                    if (IsRadicalIndex(ctx, m))
                        join("C1.103", 866, i, k, l, m);
                    else
                        join("C1.103", 662, i, k, l);
                }
            }
        }
        // A join above may have used up the seed, so its code is read again before the second rule
        // relies on it.
        if (!RadicalCodeIsAnyOf(i, {226, 520, 950}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 431 && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.103", 3404, i, j);
    });
}

}  // namespace recogniser::cset1
