// Combination set 1, blocks 104 to 108: the 226 group with what stands
// around it, the 239 and 225 groups, and stacked 72/636/317.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

namespace {

// Serves to choose the seeds of block 104, to test them again between its steps, and to find the
// second radical of a pair. Block 103 spells out the same three codes itself, so a change here
// does not reach it.
bool is226Group(int x) { return RadicalCodeIsAnyOf(x, {226, 520, 950}); }

}  // namespace

// Tries four rules in turn on the same seed: a single partner, a pair of group radicals, an 806,
// and a last list of single partners. A rule that joins nothing lets the next one try; after a
// join the repeated group test ends the turn if the seed's code no longer fits.
void combinationSet1Block104(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!is226Group(i))
            return;
        // Step 1: one partner, the result by its code.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {211, 36, 269, 199, 403, 13, 1617, 1444, 602, 603}) && RadicalIsDirectlyAbove(x, i))
                   || (RadicalCodeIsAnyOf(x, {20, 37, 3673, 306, 613, 75}) && RadicalIsDirectlyAbove(i, x))
                   || (code(x) == 1029 && RadicalIsAboveRadical(x, i));
        });
        if (IsRadicalIndex(ctx, j)) {
            const int cj = code(j);
            if (cj == 20) {
                join("C1.104", 188, i, j);
            } else if (cj == 36 || cj == 211) {
                join("C1.104", 449, i, j);
            } else if (cj == 1029) {
                join("C1.104", 3033, i, j);
            } else if (cj == 602 || cj == 603) {
                join("C1.104", 3581, i, j);
            } else if (RadicalCodeIsAnyOf(j, {37, 75, 306, 613, 3673})) {
                // Here k is a reason not to join: when a 117 or 83 stands so, j is left alone and
                // the seed goes on to the rules below.
                const int k = FirstRadical(ctx, [&](int x) {
                    return (code(x) == 117 && RadicalIsDirectlyAbove(j, x))
                           || (code(x) == 83 && RadicalIsDirectlyAbove(i, x) && C(j).Y > T(x).Y);
                });
                if (!IsRadicalIndex(ctx, k)) {
                    // The dot-like radical is optional; whether it is found only decides between
                    // 3060 and 147.
                    const int l = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalCentreInsideRadical(x, i, 0); });
                    joinWithOrWithout(ctx, "C1.104", 3060, 147, i, j, l);
                }
            } else {
                // What is left for this branch is 269, 199, 403, 13, 1617 and 1444, all found
                // directly above the seed.
                const int m = FirstRadical(ctx, [&](int x) { return code(x) == 245 && RadicalCentreInsideRadical(i, x, 5) && T(j).Y < T(x).Y; });
                if (IsRadicalIndex(ctx, m))
                    join("C1.104", 130, i, j, m);
                // The rule's second test (an x set against a y) is left out.
                else if (L(i).X - W(i) / 5 <= B(j).X)
                    join("C1.104", 510, i, j);
            }
        }
        if (!is226Group(i))
            return;
        // The partner must lie to the right of the seed, so a pair is taken up from its left
        // member and not a second time from the right one.
        const int n = FirstRadical(ctx, [&](int x) { return is226Group(x) && RadicalIsLeftOfRadical(i, x, 0); });
        if (IsRadicalIndex(ctx, n)) {
            const int o = FirstRadical(ctx, [&](int x) { return code(x) == 88 && RadicalIsUnderPair(x, i, n, false); });
            // Starts one past the last slot, which is no radical index, so the four-part join is
            // passed over when there is no o to search under.
            int p = ctx.RadicalSlotCount + 1;
            if (IsRadicalIndex(ctx, o))
                p = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalIsAboveRadical(o, x); });
            if (IsRadicalIndex(ctx, p))
                join("C1.104", 271, i, n, o, p);
            else joinWithOrWithout(ctx, "C1.104", 593, 3062, i, n, o);
        }
        if (!is226Group(i))
            return;
        const int q = FirstRadical(ctx, [&](int x) {
            return code(x) == 806 && RadicalWithinXSpanOf(i, x, 5) && YInsideSpan(T(i), P1(x), B(x), 20);
        });
        if (IsRadicalIndex(ctx, q))
            join("C1.104", 981, i, q);
        if (!is226Group(i))
            return;
        const int r = FirstRadical(ctx, [&](int x) {
            return (code(x) == 431 && RadicalIsLeftOfRadical(i, x, 0))
                   || (RadicalCodeIsAnyOf(x, {2113, 119, 1338}) && RadicalIsLeftOfRadical(x, i, 0))
                   || (RadicalCodeIsAnyOf(x, {261, 294}) && RadicalIsDirectlyAbove(x, i))
                   || (code(x) == 474 && RadicalIsDirectlyAbove(i, x));
        });
        if (!IsRadicalIndex(ctx, r))
            return;
        switch (code(r)) {
        case 431: join("C1.104", 1268, i, r); break;
        case 2113: join("C1.104", 3072, i, r); break;
        case 119: join("C1.104", 3303, i, r); break;
        case 474: join("C1.104", 3064, i, r); break;
        case 1338: join("C1.104", 3522, i, r); break;
        default:
            // 261 and 294 come here, and they join only with a 226, not with 520 or 950. The upper
            // radical r is passed first, unlike in the other cases.
            if (code(i) == 226)
                join("C1.104", 327, r, i);
            break;
        }
    });
}

namespace {

// Block 105: a 239 and a radical stacked with it, the result by its code.
struct StackedRow {
    // An initializer_list only refers to its codes. They live as long as the static table below,
    // so a row has to be written there and not built from a temporary list.
    std::initializer_list<int> partners;
    int result;
};
// No code stands in two rows, so the order of the rows does not affect the result.
const StackedRow Block105Rows[] = {
    {{778}, 1701}, {{1321}, 842}, {{539}, 1567}, {{235, 1309}, 1613}, {{214, 665}, 1674},
    {{384}, 1374}, {{738}, 3343}, {{122}, 3356}, {{262}, 3357},
};

}  // namespace

void combinationSet1Block105(CombinationContext& ctx)
{
    seedsOfCode(ctx, 239, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            // This list has to hold the same codes as the table: one missing here would never
            // reach its row, and one missing there would end the seed's turn without a join.
            return RadicalCodeIsAnyOf(x, {778, 1321, 539, 235, 1309, 214, 665, 384, 738, 122, 262}) && stackedWith(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        for (const StackedRow& row : Block105Rows)
            if (RadicalCodeIsAnyOf(j, row.partners)) {
                join("C1.105", row.result, i, j);
                break;
            }
    });
}

void combinationSet1Block106(CombinationContext& ctx)
{
    seedsOfCode(ctx, 225, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            // The two X tests ask for a true overlap. With L(i).X 10 and R(i).X 50, an x whose
            // L(x).X is 50 fails, as 50 is not greater than 50.
            return RadicalCodeIsAnyOf(x, {1, 20, 1730, 1837, 509, 1035, 323, 37, 3673, 306})
                   && (RadicalWithinYSpanOf(i, x, 0) || RadicalsShareRow(i, x)) && L(i).X < R(x).X && R(i).X > L(x).X;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        switch (code(j)) {
        case 1: {
            // A 1 is not enough by itself: without one of these below it nothing is joined, and no
            // other j is tried for the seed.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {121, 1765, 540}) && RadicalIsAboveRadical(j, x); });
            if (IsRadicalIndex(ctx, k))
                join("C1.106", 684, i, j, k);
            break;
        }
        case 20: case 37: case 306: case 323: case 3673: join("C1.106", 1117, i, j); break;
        case 1730: case 1837: join("C1.106", 739, i, j); break;
        case 509: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 211 && RadicalIsDirectlyAbove(j, x); });
            if (IsRadicalIndex(ctx, k))
                join("C1.106", 1211, i, j, k);
            break;
        }
        case 1035: {
            // The 176 is optional, unlike the third radical of cases 1 and 509: the join is asked
            // for either way, with 3065 or 527 as its result.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 176 && RadicalCentreInsideRadical(i, x, 4); });
            joinWithOrWithout(ctx, "C1.106", 3065, 527, i, j, k);
            break;
        }
        default: break;
        }
    });
}

void combinationSet1Block107(CombinationContext& ctx)
{
    seedsOfCode(ctx, 509, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 211 && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Both side radicals have to pass this one test, which does not tell left from right.
        auto side = [&](int x) {
            return RadicalCodeIsAnyOf(x, {37, 3673}) && RadicalWithinXSpanOf(i, x, 5) && RadicalWithinYSpanOf(x, i, 8);
        };
        const int k = FirstRadical(ctx, side);
        if (!IsRadicalIndex(ctx, k))
            return;
        // Without x != k the search would find the first side radical again and count it twice.
        const int l = FirstRadical(ctx, [&](int x) { return side(x) && x != k; });
        if (IsRadicalIndex(ctx, l))
            join("C1.107", 3695, i, j, k, l);
    });
}

// In a stack of two group radicals the lower one is the seed, since the search wants the partner
// above it. Its code alone picks the result: 72 over 636 gives 1586, 636 over 72 gives 983.
void combinationSet1Block108(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {72, 636, 317}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {141, 35}) && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {72, 636, 317}) && RadicalIsAboveRadical(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(j) == 141)
            join("C1.108", 220, i, j);
        else if (code(j) == 35)
            join("C1.108", 3067, i, j);
        else
            join("C1.108", code(i) == 636 ? 1586 : 983, i, j);
    });
}

}  // namespace recogniser::cset1
