// Combination set 1, blocks 131 to 145: the 341, 201, 272, 433, 176, 387
// and 700 groups, the direct recodes of 2163/2170, the mouth 61 with what
// stands over or around it, and the frames 2031 and 38 with what lies inside.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// A 341 is paired with the first 61 or 722-group radical that lies within its X span and whose
// T(x).Y is greater than P1(i).Y. The kind that was found decides the result: a 61 gives 342, a
// 722-group radical gives 219. The comparison is strict, so with P1(i).Y at 100 a candidate whose
// T(x).Y is exactly 100 is passed over.
void combinationSet1Block131(CombinationContext& ctx)
{
    seedsOfCode(ctx, 341, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 61 || IsCode722GroupRadical(x)) && RadicalWithinXSpanOf(x, i, 0) && T(x).Y > P1(i).Y;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.131", code(j) == 61 ? 342 : 219, i, j);
    });
}

// One dot directly above the 201 gives 1377, but a second dot directly above the first cancels the
// join. The second search starts from the dot j and not from the seed, so it tests for a stack of
// two dots.
void combinationSet1Block132(CombinationContext& ctx)
{
    seedsOfCode(ctx, 201, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsDirectlyAbove(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsDirectlyAbove(x, j); });
        if (!IsRadicalIndex(ctx, k))
            join("C1.132", 1377, i, j);
    });
}

// The seeds 272, 3707 and 438 are treated alike, and the partner alone decides the result. Four of
// the partners stand directly above the seed, while 690 stands directly below it. A 272 under a 7
// gives 119, and a 272 over a 690 gives 3093.
void combinationSet1Block133(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {272, 3707, 438}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {301, 8, 7, 19}) && RadicalIsDirectlyAbove(x, i))
                   || (code(x) == 690 && RadicalIsDirectlyAbove(i, x));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow rows[] = {{{301}, 432}, {{8}, 690}, {{7}, 119}, {{19}, 433}, {{690}, 3093}};
        join("C1.133", resultFor(rows, code(j)), i, j);
    });
}

// A dot above the 433 is looked for first and gives 119; without one, a 414 above gives 432. Block
// 133 gives the same two codes to a 272 under a 7 or a 301, so different groupings of the upper
// part end in the same result.
void combinationSet1Block134(CombinationContext& ctx)
{
    seedsOfCode(ctx, 433, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, i); });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.134", 119, i, j);
        } else {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 414 && RadicalIsAboveRadical(x, i); });
            if (IsRadicalIndex(ctx, k))
                join("C1.134", 432, i, k);
        }
        // A join above may have given this slot a new code, so the seed is tested again. Without
        // this test a slot that has just become a 119 or a 432 could also be taken into a 3079.
        if (code(i) != 433)
            return;
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 297 && RadicalIsAboveRadical(x, i); });
        if (IsRadicalIndex(ctx, l))
            join("C1.134", 3079, l, i);
    });
}

// The partner must lie within the 176 in X and in Y, and B(i).Y must exceed B(x).Y. The rest is
// decided in order: a 99 or 137 gives 3751 at once, a 208 or 18 above the seed gives 656, and what
// remains ends as 1519 or 177, depending on a 20 directly below.
void combinationSet1Block135(CombinationContext& ctx)
{
    seedsOfCode(ctx, 176, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {72, 636, 317, 137, 99}) && RadicalWithinXSpanOf(x, i, 5) && RadicalWithinYSpanOf(x, i, 2)
                   && B(i).Y > B(x).Y;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (RadicalCodeIsAnyOf(j, {99, 137})) {
            join("C1.135", 3751, i, j);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {208, 18}) && RadicalIsAboveRadical(x, i); });
        if (IsRadicalIndex(ctx, k)) {
            join("C1.135", 656, i, j, k);
            return;
        }
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalIsDirectlyAbove(i, x); });
        joinWithOrWithout(ctx, "C1.135", 1519, 177, i, j, l);
    });
}

// The radical above the 387 picks the rule. 1861 and 1099 join at once, 423 and 1494 join unless a
// 474 lies under the pair, 1372 needs an 8 above it, and 144 needs a neighbour on both sides. If
// that condition fails nothing is joined, and no other upper radical is tried for this seed.
void combinationSet1Block136(CombinationContext& ctx)
{
    seedsOfCode(ctx, 387, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {423, 1494, 1861, 1099, 1372, 144}) && RadicalIsAboveRadical(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        switch (code(j)) {
        case 423: case 1494: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 474 && RadicalIsUnderPair(i, j, x, false); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.136", 483, i, j);
            break;
        }
        case 1372: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 8 && RadicalIsAboveRadical(x, j); });
            if (IsRadicalIndex(ctx, k))
                join("C1.136", 1704, i, j, k);
            break;
        }
        case 144: {
            // The order of the arguments gives the sides: k stands to the right of the 144 and l
            // to its left. A row of 285, 144 and 59 from left to right, with the 387 below the
            // 144, becomes one 3571.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {59, 164, 2078}) && RadicalIsLeftOfRadical(j, x, 0); });
            if (!IsRadicalIndex(ctx, k))
                break;
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {285, 13, 403, 505}) && RadicalIsLeftOfRadical(x, j, 0); });
            if (IsRadicalIndex(ctx, l))
                join("C1.136", 3571, i, j, k, l);
            break;
        }
        case 1861: join("C1.136", 151, i, j); break;
        default: join("C1.136", 391, i, j); break;   // 1099
        }
    });
}

// The parts are searched downwards: the 700, a 61 below it, then a third radical below the 61.
// Without a third the pair becomes 1446. With a 22 in third place the result is 1440, and 99 and
// 137 share the result 1602.
void combinationSet1Block137(CombinationContext& ctx)
{
    seedsOfCode(ctx, 700, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 61 && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {147, 151, 22, 137, 99, 483, 121, 1765, 540}) && RadicalIsAboveRadical(j, x);
        });
        if (!IsRadicalIndex(ctx, k)) {
            join("C1.137", 1446, i, j);
            return;
        }
        static const CodeRow rows[] = {{{147}, 1347}, {{151, 483}, 1393}, {{22}, 1440}, {{99, 137}, 1602}, {{121, 540, 1765}, 3563}};
        join("C1.137", resultFor(rows, code(k)), i, j, k);
    });
}

// The seed's code is corrected here and nothing is joined. A neighbour on the right alone makes it
// 2170 and a neighbour on the left alone makes it 2163, whichever of the two it was before. With
// neighbours on both sides, or on neither, the code stays as it is.
void combinationSet1Block138(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {2163, 2170}))
            return;
        // Both searches take every slot in range, whatever its code.
        const int j = FirstRadical(ctx, [&](int x) { return RadicalIsLeftOfRadical(i, x, 8); });
        const int k = FirstRadical(ctx, [&](int x) { return RadicalIsLeftOfRadical(x, i, 8); });
        const bool first = IsRadicalIndex(ctx, j), second = IsRadicalIndex(ctx, k);
        if (first && !second)
            setCode("C1.138", i, 2170);
        else if (second && !first)
            setCode("C1.138", i, 2163);
    });
}

namespace {

// Blocks 139 to 141 share this list, so a change here changes all three. Codes that count at one
// step of a column, such as 7, 43 or 13, are added at that step instead.
bool isSmallMark(int x) { return RadicalCodeIsAnyOf(x, {19, 199, 1617, 1444, 873}); }

}  // namespace

// The column over the 61 is climbed step by step: j above i, k above j, l above k, m above l. A 7
// at k, or a 7 or 43 at l, ends the climb early by standing for the steps that remain. If a step
// finds nothing, nothing is joined.
void combinationSet1Block139(CombinationContext& ctx)
{
    seedsOfCode(ctx, 61, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return isSmallMark(x) && RadicalIsAboveRadical(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return (isSmallMark(x) || code(x) == 7) && RadicalIsAboveRadical(x, j); });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = code(k) == 7 ? k : FirstRadical(ctx, [&](int x) {
            return (isSmallMark(x) || RadicalCodeIsAnyOf(x, {43, 7})) && RadicalIsAboveRadical(x, k);
        });
        if (!IsRadicalIndex(ctx, l))
            return;
        const int m = RadicalCodeIsAnyOf(l, {7, 43}) ? l : FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {19, 199, 1617, 1444, 13, 403, 269, 873}) && RadicalIsAboveRadical(x, l);
        });
        if (!IsRadicalIndex(ctx, m))
            return;
        // An index that was carried upwards is replaced by 0, so the same radical is not handed
        // over twice. With the 61 in slot 2, a mark in slot 3 and a 7 in slot 5, the indexes k, l
        // and m are all 5 and the call receives 2, 3, 5, 0, 0, 0.
        joinRefill("C1.139", 2149, i, j, k, l == k ? 0 : l, m == l ? 0 : m, 0);
    });
}

// Here the climb from the 61 begins with a 7. Above it there must be either one more 7, 43 or
// 1321, or two small marks one above the other. A single small mark over the 7 is not enough.
void combinationSet1Block140(CombinationContext& ctx)
{
    seedsOfCode(ctx, 61, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 7 && RadicalIsAboveRadical(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return (isSmallMark(x) || RadicalCodeIsAnyOf(x, {7, 43, 1321})) && RadicalIsAboveRadical(x, j);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int l = RadicalCodeIsAnyOf(k, {7, 43, 1321}) ? k
                                                           : FirstRadical(ctx, [&](int x) { return isSmallMark(x) && RadicalIsAboveRadical(x, k); });
        if (IsRadicalIndex(ctx, l))
            join("C1.140", 2149, i, j, k, l);   // a radical named twice is joined once
    });
}

// A 2085 counts as the upper part of the column if its A1 holds 2149, so a 2085 that carries
// another value is left alone. One small mark has to lie between it and the 61.
void combinationSet1Block141(CombinationContext& ctx)
{
    seedsOfCode(ctx, 61, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return isSmallMark(x) && RadicalIsAboveRadical(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 2085 && A1(x) == 2149 && RadicalIsAboveRadical(x, j); });
        if (IsRadicalIndex(ctx, k))
            join("C1.141", 2149, i, j, k);
    });
}

// The three steps are tried in order. Step 1 ends the work when it reaches its join; otherwise
// step 2 gets its turn. Step 2 claims the mouth as soon as it finds its partner n, even if a
// further condition then refuses the join, so step 3 runs when no n was found.
void combinationSet1Block142(CombinationContext& ctx)
{
    seedsOfCode(ctx, 61, [&](int i) {
        // Step 1: a column over the mouth, nothing across its centre.
        bool done = false;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {478, 76, 7, 255}) && RadicalsShareColumn(i, x) && B(x).Y < T(i).Y + DrawingUnit;
        });
        if (IsRadicalIndex(ctx, j)) {
            int k;
            if (RadicalCodeIsAnyOf(j, {478, 76}))
                k = FirstRadical(ctx, [&](int x) {
                    // For a 478 or 76 the second part may be a dot or one of five other codes. The
                    // last line of the test allows two places for it: higher than j, or in the gap
                    // between j and the mouth.
                    return ((IsDotLikeRadical(x) && RadicalsAlignedInX(j, x))
                            || (RadicalCodeIsAnyOf(x, {269, 199, 13, 403, 873}) && XInsideSpan(C(x), L(j), R(j), 10)))
                           && (C(x).Y < T(j).Y || (B(x).Y < T(i).Y && T(x).Y > B(j).Y));
                });
            else
                k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {43, 7, 255}) && RadicalsShareColumn(j, x) && B(x).Y < T(i).Y; });
            if (IsRadicalIndex(ctx, k)) {
                const int top = std::min(T(j).Y, T(k).Y);
                // No other live radical may cross C(i).X between the higher of the two parts and
                // the bottom of the mouth. The X comparisons are strict, so a radical that ends
                // exactly at C(i).X does not count. If one is found, the column is not joined.
                const int m = FirstRadical(ctx, [&](int x) {
                    return live(x) && x != i && x != j && x != k && L(x).X < C(i).X && C(i).X < R(x).X && B(x).Y < B(i).Y && T(x).Y > top;
                });
                if (!IsRadicalIndex(ctx, m)) {
                    // The proportions of k choose the result. With H(k) 10, a W(k) of 11 is
                    // upright and gives 3725, while 12 gives 2149. A k whose code is not in this
                    // list gives 2149 whatever its proportions.
                    const bool upright = RadicalCodeIsAnyOf(k, {269, 199, 13, 403, 873, 43, 255}) && W(k) < 1.2 * H(k);
                    join("C1.142", upright ? 3725 : 2149, i, j, k);
                    done = true;
                }
            }
        }
        if (done)
            return;
        // Step 2: a radical around the mouth, the result by its code.
        const int n = FirstRadical(ctx, [&](int x) {
            // 37, 134 and 189 are accepted both above and below the mouth, so their cases in the
            // switch test the position again before they choose a result.
            return (RadicalCodeIsAnyOf(x, {497, 325, 1879, 206, 189, 134, 139, 37, 3673, 941, 124, 956, 842, 3039, 3052, 3163, 116, 3091,
                                           4, 3732})
                    && RadicalIsAboveRadical(x, i))
                   || (RadicalCodeIsAnyOf(x, {458, 37, 134, 189}) && RadicalIsAboveRadical(i, x))
                   || (code(x) == 22 && RadicalIsDirectlyAbove(i, x)) || (code(x) == 62 && RadicalIsLeftOfRadical(i, x, 0));
        });
        if (IsRadicalIndex(ctx, n)) {
            static const CodeRow single[] = {
                {{497}, 498}, {{206, 325, 1879}, 3665}, {{941}, 942}, {{956}, 1597}, {{124}, 945}, {{22}, 1115}, {{842}, 1341},
                {{3039}, 3018}, {{3052}, 3053}, {{62}, 3148}, {{3163}, 216}, {{3091}, 3532}, {{4, 3732}, 3700},
            };
            switch (code(n)) {
            // Below the mouth the result is 3147. Otherwise n must be near enough: with B(n).Y 100
            // and H(n) 40 the limit is 120, so a mouth with T(i).Y 110 gives 191 and one with 125
            // is refused.
            case 134: case 189:
                if (RadicalIsAboveRadical(i, n))
                    join("C1.142", 3147, i, n);
                else if (B(n).Y + H(n) / 2 > T(i).Y)
                    join("C1.142", 191, i, n);
                break;
            case 139:
                if (T(i).Y < B(n).Y)
                    join("C1.142", 191, i, n);
                break;
            case 458: {
                const int o = FirstRadical(ctx, [&](int x) { return code(x) == 394 && RadicalIsAboveRadical(x, i); });
                joinWithOrWithout(ctx, "C1.142", 3256, 89, i, n, o);
                break;
            }
            case 116: {
                const int o = FirstRadical(ctx, [&](int x) { return code(x) == 55 && RadicalIsDirectlyAbove(x, n); });
                if (IsRadicalIndex(ctx, o))
                    join("C1.142", 3655, i, n, o);
                break;
            }
            // When n begins higher than the mouth, the larger groups are tried before the pair: a
            // 20 directly below the mouth gives 930, then p gives 60 or 384, and last the pair
            // alone gives 850. Testing the pair first would use up both radicals before their
            // third part was looked for.
            case 37: case 3673:
                if (T(n).Y < T(i).Y) {
                    const int o = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalIsDirectlyAbove(i, x); });
                    if (IsRadicalIndex(ctx, o)) {
                        join("C1.142", 930, i, n, o);
                        break;
                    }
                    const int p = FirstRadical(ctx, [&](int x) {
                        return (RadicalCodeIsAnyOf(x, {75, 306, 613, 37, 3673, 628}) && RadicalIsAboveRadical(x, n))
                               || (IsDotLikeRadical(x) && RadicalIsAboveRadical(x, i) && T(x).Y > T(n).Y);
                    });
                    if (IsRadicalIndex(ctx, p)) {
                        if (IsDotLikeRadical(p))
                            join("C1.142", 60, i, p, n);
                        else
                            join("C1.142", 384, i, n, p);
                        break;
                    }
                    // This search is a veto. One of the four codes directly below the mouth, or a
                    // dot directly above n, keeps the 850 from being made.
                    const int q = FirstRadical(ctx, [&](int x) {
                        return (RadicalCodeIsAnyOf(x, {896, 649, 3647, 1072}) && RadicalIsDirectlyAbove(i, x))
                               || (IsDotLikeRadical(x) && RadicalIsDirectlyAbove(x, n));
                    });
                    if (!IsRadicalIndex(ctx, q))
                        join("C1.142", 850, i, n);
                } else if (W(i) >= W(n) || C(n).X >= L(i).X) {
                    // Either condition is enough. With W(i) 20, W(n) 30 and L(i).X 50, the mouth
                    // is the narrower one, so a C(n).X of 45 is refused and one of 50 is accepted.
                    join("C1.142", 843, i, n);
                }
                break;
            default: join("C1.142", resultFor(single, code(n)), i, n); break;
            }
            return;
        }
        // Step 3: a 20 under the mouth, or a figure standing directly over it.
        const int o = FirstRadical(ctx, [&](int x) { return code(x) == 20 && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, o)) {
            const int p = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {211, 260}) && RadicalIsDirectlyAbove(x, i); });
            if (!IsRadicalIndex(ctx, p))
                join("C1.142", 195, i, o);
            else
                join("C1.142", code(p) == 211 ? 1395 : 492, i, o, p);
            return;
        }
        // A radical whose A2 holds 37 is left out. A 414 is judged by the point B(p), which must
        // fall between the sides of the mouth with a tolerance of 40, and the pair then becomes
        // the 413 that block 160 starts from.
        const int p = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {414, 75, 306, 613, 37, 3673, 628}) && A2(x) != 37 && RadicalIsDirectlyAbove(x, i);
        });
        if (!IsRadicalIndex(ctx, p))
            return;
        if (code(p) == 414) {
            if (XInsideSpan(B(p), L(i), R(i), 40))
                join("C1.142", 413, i, p);
            return;
        }
        // A 37 or 3673 above p is tried before a second radical directly above p. So 384 takes
        // precedence over 3701 and 383.
        const int q = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673}) && RadicalIsAboveRadical(x, p); });
        if (IsRadicalIndex(ctx, q)) {
            join("C1.142", 384, i, p, q);
            return;
        }
        const int r = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {75, 306, 613, 628}) && RadicalIsDirectlyAbove(x, p); });
        joinWithOrWithout(ctx, "C1.142", 3701, 383, i, p, r);
    });
}

// The radical j inside the 2031 picks the case. Codes in the table join as a plain pair, while the
// others first look at what else lies in, over or under the frame. A case that refuses leaves the
// frame unjoined, and no second candidate for j is tried.
void combinationSet1Block143(CombinationContext& ctx)
{
    seedsOfCode(ctx, 2031, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {18, 272, 3707, 61, 17, 94, 32, 514, 121, 1765, 20, 37, 3673, 306, 75, 613, 72, 636, 317, 128,
                                          286, 183, 1233, 3679, 1025, 203, 1877})
                   && RadicalCentreInsideRadical(x, i, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Another radical inside the frame, whatever its code.
        auto otherInside = [&](int except) {
            return FirstRadical(ctx, [&](int x) { return x != except && code(x) != 0 && RadicalCentreInsideRadical(x, i, 0); });
        };
        static const CodeRow single[] = {
            {{18, 272, 3707}, 316}, {{17, 1877}, 362}, {{94}, 96}, {{32}, 1612}, {{121, 1765}, 1333}, {{514}, 1332}, {{286}, 288},
            {{1233, 3679}, 1294}, {{1025}, 3151}, {{203}, 3153},
        };
        switch (code(j)) {
        case 61:
            if (!IsRadicalIndex(ctx, otherInside(j)))
                join("C1.143", 319, i, j);
            break;
        case 20: case 37: case 3673: {
            // A 582 or 69 below j becomes the third part of a 3152. A 137 or 99 in the same place
            // blocks the rule, so neither 3152 nor 229 is made.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {582, 69, 137, 99}) && RadicalWithinXSpanOf(x, i, 0) && RadicalWithinYSpanOf(x, i, 4)
                       && RadicalIsAboveRadical(j, x);
            });
            if (!IsRadicalIndex(ctx, k))
                join("C1.143", 229, i, j);
            else if (RadicalCodeIsAnyOf(k, {582, 69}))
                join("C1.143", 3152, i, j, k);
            break;
        }
        case 75: case 306: case 613: {
            // The 109 or 81 below the frame is tested before the check for other contents, so 667
            // can be made even when something else lies inside. The later results, 1614 and 1549,
            // need j to have no company in the frame.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {109, 81}) && RadicalIsAboveRadical(i, x); });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.143", 667, i, j, k);
                break;
            }
            if (IsRadicalIndex(ctx, otherInside(j)))
                break;
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {269, 199, 13, 403}) && RadicalIsDirectlyAbove(x, i); });
            joinWithOrWithout(ctx, "C1.143", 1614, 1549, i, j, l);
            break;
        }
        case 72: case 317: case 636: {
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {269, 199, 13, 403}) && RadicalIsDirectlyAbove(x, i); });
            if (IsRadicalIndex(ctx, k)) {
                const int l = FirstRadical(ctx, [&](int x) { return code(x) == 394 && RadicalSpansOverRadical(x, k); });
                if (IsRadicalIndex(ctx, l))
                    join("C1.143", 1478, i, j, k, l);
                else
                    join("C1.143", 1614, i, j, k);
            } else if (m2(j) > 0 && m2Element(j).ShapeCodes3().X == 211 && XInsideSpan(T(j), L(i), R(i), 4)
                       && YInsideSpan(L(j), T(i), B(i), 4)) {
                // The test of m2(j) stands before the read of m2Element(j), so the member is read
                // only if m2(j) is positive. If the 211 or either position test fails, the pair
                // becomes 695 instead of 16.
                join("C1.143", 16, i, j);
            } else {
                join("C1.143", 695, i, j);
            }
            break;
        }
        case 128: case 183: {
            // Both 128 and 183 need two radicals at the top of the frame, k and, wholly to its
            // left, l. R(x).X below L(k).X fixes that order. Without both of them nothing is
            // joined.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {414, 551, 111}) && XInsideSpan(B(x), L(i), R(i), 5) && IsNearBySize(B(x).Y, T(i).Y, 10);
            });
            if (!IsRadicalIndex(ctx, k))
                break;
            const int l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {13, 269, 403, 199}) && XInsideSpan(B(x), L(i), R(i), 10) && R(x).X < L(k).X
                       && IsNearBySize(B(x).Y, T(i).Y, 10);
            });
            if (!IsRadicalIndex(ctx, l))
                break;
            if (code(j) == 128) {
                join("C1.143", 832, i, j, k, l);
                break;
            }
            const int m = FirstRadical(ctx, [&](int x) { return code(x) == 183 && x != j && RadicalCentreInsideRadical(x, i, 10); });
            if (!IsRadicalIndex(ctx, m))
                break;
            // The two 183s are put in order by height, because the dot has to lie below the upper
            // one and above the lower one. If T(j).Y is 40 and T(m).Y is 70, u is j and w is m.
            // All six radicals then become 479.
            const int u = T(j).Y < T(m).Y ? j : m;   // m on a tie
            const int w = u == j ? m : j;
            const int n = FirstRadical(ctx, [&](int x) {
                return IsDotLikeRadical(x) && RadicalsShareColumn(x, i) && RadicalIsAboveRadical(u, x) && RadicalIsAboveRadical(x, w);
            });
            if (IsRadicalIndex(ctx, n))
                joinRefill("C1.143", 479, i, j, k, l, m, n);
            break;
        }
        default: join("C1.143", resultFor(single, code(j)), i, j); break;
        }
    });
}

// The contents are searched while the seed still has its old code, because a 1624 is excused from
// the T(x).Y test. Recoding it to 38 before the search would lose that exception. The recode
// happens once j is found, and it stays even if the chosen case then refuses the join.
void combinationSet1Block144(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {38, 1546, 1624, 15}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {61, 213, 761, 128, 8, 108, 387, 343, 960, 1030, 911, 3716, 34, 177, 1321, 1776, 8020, 8029,
                                           2149, 3725, 16, 7, 255})
                    && RadicalCentreInsideRadical(x, i, 4) && (code(i) == 1624 || T(x).Y > P1(i).Y - DrawingUnit))
                   || (RadicalCodeIsAnyOf(x, {199, 19, 873}) && RadicalCentreInsideRadical(x, i, 0))
                   || (RadicalCodeIsAnyOf(x, {59, 164, 2078}) && XInsideSpan(L(x), L(i), R(i), -8) && B(i).Y - H(x) / 4 > T(x).Y
                       && T(x).Y > P1(i).Y - DrawingUnit)
                   || (code(x) == 457 && RadicalCentreInsideRadical(x, i, 3));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return live(x) && x != j && RadicalCentreInsideRadical(x, i, 0); });
        const bool alone = !IsRadicalIndex(ctx, k);
        // The seed becomes a 38 first, whatever follows.
        setCode("C1.144", i, 38);
        static const CodeRow single[] = {
            {{213, 761}, 212}, {{128}, 129}, {{8}, 440}, {{343}, 1141}, {{164}, 1193}, {{59, 2078}, 3643}, {{960, 1030}, 1367},
            {{34}, 1300}, {{177}, 178}, {{1321, 8020, 8029}, 1322}, {{1776}, 3683}, {{2149, 3725}, 3248}, {{255}, 487},
        };
        switch (code(j)) {
        case 61:
            if (alone)
                join("C1.144", 62, i, j);
            break;
        case 199: case 873:
            if (alone)
                join("C1.144", 1093, i, j);
            break;
        case 19:
            if (alone)
                join("C1.144", 1859, i, j);
            break;
        case 16: {
            // A 16 is checked for company again with a tolerance of 5, where the search for k used
            // 0. The value of alone is therefore not used in this case.
            const int x5 = FirstRadical(ctx, [&](int x) { return live(x) && x != j && RadicalCentreInsideRadical(x, i, 5); });
            if (!IsRadicalIndex(ctx, x5))
                join("C1.144", 3528, i, j);
            break;
        }
        case 108: {
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 81 && RadicalIsDirectlyAbove(x, i); });
            if (IsRadicalIndex(ctx, l))
                join("C1.144", 829, i, j, l);
            break;
        }
        case 387: {
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 52 && RadicalIsDirectlyAbove(x, i); });
            joinWithOrWithout(ctx, "C1.144", 1088, 3730, i, j, l);
            break;
        }
        case 911: case 3716: {
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 38 && RadicalsShareColumn(i, x); });
            if (!IsRadicalIndex(ctx, l))
                break;
            // This rule needs two 38s with a 911 or 3716 in each, four radicals in all. The test x
            // != j stops the same inner radical from being counted for both frames.
            const int m = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {911, 3716}) && x != j && RadicalCentreInsideRadical(x, l, 2);
            });
            if (IsRadicalIndex(ctx, m))
                join("C1.144", 912, i, j, l, m);
            break;
        }
        case 7: join("C1.144", A3(j) == 285 ? 1322 : 3684, i, j); break;
        case 457: {
            // The third part must lie within the 457 in X, with C(x).Y smaller than B(j).Y, and
            // also inside the seed. Without it the 457 is not joined.
            const int l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {613, 306, 75}) && RadicalWithinXSpanOf(x, j, 3) && RadicalCentreInsideRadical(x, i, 5)
                       && C(x).Y < B(j).Y;
            });
            if (IsRadicalIndex(ctx, l))
                join("C1.144", 3135, i, j, l);
            break;
        }
        default: join("C1.144", resultFor(single, code(j)), i, j); break;
        }
    });
}

// Two partners lead to the same 862: a 16 directly below the seed, or an 8 at its bottom.
void combinationSet1Block145(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {680, 404}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 16 && RadicalIsDirectlyAbove(i, x)) || (code(x) == 8 && atBottomOf(x, i));
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.145", 862, i, j);
    });
}

}  // namespace recogniser::cset1
