// Combination set 1, blocks 109 to 114, the end of the first half: the 1/510
// group over a 211 or 17, pairs of 7, the 29 frame with what stands in it,
// and the 187, 30/1814 and 87/1884 groups with their partners.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// Readings are tried from the most specific down: 510 over 17 or 1877 joins at once, two bars
// between the pair make a four-part join, and last a 1 over an empty 211 joins as a pair. A seed
// that fits none of these is left as it was. Y grows downwards, so a larger Y means lower.
void combinationSet1Block109(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1, 510}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 211 && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {17, 1877}) && RadicalIsDirectlyAbove(i, x));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(i) == 510 && RadicalCodeIsAnyOf(j, {17, 1877})) {
            join("C1.109", 3074, i, j);
            return;
        }
        // Two short bars under the seed's two ends, between it and the 211 or 17.
        const int k = FirstRadical(ctx, [&](int x) {
            // The bar's right end must lie between the seed's left end and the top of j, so k is
            // the left bar. The search for l mirrors this with the bar's left end and the seed's
            // right end.
            return RadicalCodeIsAnyOf(x, {7, 255, 1321}) && XInsideSpan(R(x), L(i), T(j), 0)
                   && YInsideSpan(B(x), B(i), L(j), 0) && T(x).Y > B(i).Y;
        });
        // A value past the slot count stands for no radical, so l fails the index test below when
        // the left bar is absent, and the right bar is not even searched for.
        int l = ctx.RadicalSlotCount + 1;
        if (IsRadicalIndex(ctx, k))
            l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {7, 255, 1321}) && XInsideSpan(L(x), T(j), R(i), 0)
                       && YInsideSpan(B(x), B(i), L(j), 0) && T(x).Y > B(i).Y;
            });
        if (IsRadicalIndex(ctx, l)) {
            // The bars may have matched as 255 or 1321, so both are set to 7 before the join.
            setCode("C1.109", k, 7);
            setCode("C1.109", l, 7);
            join("C1.109", code(i) == 1 ? 1527 : 3026, i, j, k, l);
            return;
        }
        // Without both bars, 510 over 211 and 1 over 17 or 1877 stay apart; only 1 over 211 goes
        // on.
        if (code(i) != 1 || code(j) != 211)
            return;
        // A radical with a positive code centred in the 211, margin 3, means the 211 has content
        // of its own, and the bare pair 3213 is then not made.
        const int m = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalCentreInsideRadical(x, j, 3); });
        if (!IsRadicalIndex(ctx, m))
            join("C1.109", 3213, i, j);
    });
}

// Steps 1 and 2 exclude each other, since step 2 runs only when no second 7 stands to the right.
// Step 3 follows either, unless a 13 in the gap has already ended the seed, and it tests the
// seed's code afresh because a join may have changed it.
void combinationSet1Block110(CombinationContext& ctx)
{
    seedsOfCode(ctx, 7, [&](int i) {
        // Step 1: a second 7 beside it, with what stands in the gap.
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 7 && RadicalsShareRow(i, x) && L(x).X > R(i).X; });
        if (IsRadicalIndex(ctx, j)) {
            // A gap radical of the 75 group must reach below both 7s and start less than half the
            // seed's height under the lower one. With H(i) 40 and bottoms at 100 and 110, its top
            // must be above 130 and its bottom below 110.
            const int k = FirstRadical(ctx, [&](int x) {
                return (RadicalCodeIsAnyOf(x, {75, 306, 613, 37, 3673, 628}) && A2(x) != 37 && XInsideSpan(T(x), R(i), L(j), 0)
                        && B(x).Y > B(i).Y && B(x).Y > B(j).Y && T(x).Y < H(i) / 2 + std::max(B(i).Y, B(j).Y))
                       || (code(x) == 13 && R(i).X < T(x).X && T(x).X < L(j).X && RadicalWithinYSpanOf(i, x, 5)
                           && RadicalWithinYSpanOf(i, j, 5));
            });
            bool lFound = false;
            if (IsRadicalIndex(ctx, k)) {
                if (code(k) == 13) {
                    join("C1.110", 3677, i, j, k);
                    return;
                }
                // The four-part join needs a 722 group radical directly under the gap radical.
                // Without one lFound stays false and the two 7s can still join as a plain pair.
                const int l = FirstRadical(ctx, [&](int x) { return IsCode722GroupRadical(x) && RadicalIsDirectlyAbove(k, x); });
                lFound = IsRadicalIndex(ctx, l);
                if (lFound)
                    join("C1.110", 918, i, j, k, l);
            }
            if (!lFound && code(i) == 7) {
                // m is a veto: a 19, 7, 1444 or 1617 above or below either 7, or a 272 or 3707
                // directly under either, keeps the plain pair 1337 from being made.
                const int m = FirstRadical(ctx, [&](int x) {
                    return (RadicalCodeIsAnyOf(x, {19, 7, 1444, 1617})
                            && (RadicalIsAboveRadical(i, x) || RadicalIsAboveRadical(x, i) || RadicalIsAboveRadical(j, x)
                                || RadicalIsAboveRadical(x, j)))
                           || (RadicalCodeIsAnyOf(x, {272, 3707}) && (RadicalIsDirectlyAbove(i, x) || RadicalIsDirectlyAbove(j, x)));
                });
                if (!IsRadicalIndex(ctx, m))
                    join("C1.110", 1337, i, j);
            }
        } else {
            // Step 2: a dot above or below, or a 1046/157/38 below.
            const int k = FirstRadical(ctx, [&](int x) {
                return IsDotLikeRadical(x) && (RadicalIsAboveRadical(i, x) || RadicalIsAboveRadical(x, i));
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.110", 478, i, k);
            } else {
                // Tried only when no dot matched, so a dot takes precedence over these three
                // codes.
                const int n = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {1046, 157, 38}) && RadicalIsAboveRadical(i, x); });
                if (IsRadicalIndex(ctx, n))
                    join("C1.110", 1055, i, n);
            }
        }
        // Step 3: a two-stroke 7 whose strokes lie above and below a 569's levels.
        if (code(i) != 7 || m2(i) <= 0)
            return;
        // a becomes the stroke with the higher top, b the other. With tops at Y 50 for the first
        // stroke and 20 for the second, 50 < 20 is false, so a is the second stroke; equal tops
        // also make the second stroke a.
        const bool secondHigher = !(m1Element(i).Topmost.Y < m2Element(i).Topmost.Y);
        const TPadElement& a = secondHigher ? m2Element(i) : m1Element(i);
        const TPadElement& b = secondHigher ? m1Element(i) : m2Element(i);
        const int j3 = FirstRadical(ctx, [&](int x) {
            return code(x) == 569 && RadicalsAlignedInX(x, i) && RadicalsAlignedInY(i, x) && a.Bottommost.Y < A1(x)
                   && b.Topmost.Y > A2(x);
        });
        if (IsRadicalIndex(ctx, j3))
            join("C1.110", 92, i, j3);
    });
}

void combinationSet1Block111(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {29, 1780}))
            return;
        // A partner may start less than one DrawingUnit above the frame and hang out below it by
        // less than half the frame's height. A frame from Y 100 to 140 with H 40 takes a partner
        // whose bottom is above 160.
        auto inFrame = [&](int x) {
            return T(x).Y > T(i).Y - DrawingUnit && B(x).Y < B(i).Y + H(i) / 2 && RadicalWithinXSpanOf(x, i, 3);
        };
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {2078, 59, 334, 554, 306, 291, 1701, 625, 735, 121, 1765, 540, 32, 221, 3222}) && inFrame(x)
                   && !RadicalIsLeftOfRadical(x, i, 8);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Codes with a row join the frame as a pair. 32, 121, 540 and 1765 have none, so resultFor
        // gives 0 and they drop to the last branch; a row added here for one of them would cut it
        // off from that branch.
        static const CodeRow single[] = {
            {{554}, 555}, {{306}, 1506}, {{291}, 1106}, {{1701}, 1409}, {{625}, 1299}, {{735}, 1404}, {{221}, 3140}, {{3222}, 3141},
        };
        const int cj = code(j);
        if (cj == 59 || cj == 2078) {
            // A 59 or 2078 joins the frame with or without a radical over it. When there is one,
            // it is passed as the first part, ahead of the frame.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {15, 182, 117}) && RadicalIsDirectlyAbove(x, i); });
            if (IsRadicalIndex(ctx, k))
                join("C1.111", 152, k, i, j);
            else
                join("C1.111", 1241, i, j);
        } else if (cj == 334) {
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {238, 911, 3716}) && RadicalIsAboveRadical(x, i); });
            joinWithOrWithout(ctx, "C1.111", 3336, 948, i, j, k);
        } else if (const int result = resultFor(single, cj)) {
            join("C1.111", result, i, j);
        } else {
            // 32, 121, 540 or 1765: a second one of the same code, then a 71 under both.
            int jj = j;
            // The twin must carry exactly cj, so a 540 does not pair with a 1765, and x != j keeps
            // a radical from being its own twin.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == cj && x != j && inFrame(x); });
            if (!IsRadicalIndex(ctx, k))
                return;
            int kk = k;
            if (T(jj).X > T(kk).X)
                std::swap(jj, kk);   // the left one first
            // A 71 under both gives 742 for two 32s and 1540 for the other codes. Without it only
            // two 121s join, as 1006.
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 71 && RadicalIsUnderPair(x, jj, kk, false); });
            if (IsRadicalIndex(ctx, l))
                join("C1.111", cj == 32 ? 742 : 1540, i, jj, kk, l);
            else if (cj == 121)
                join("C1.111", 1006, i, jj, kk);
        }
    });
}

void combinationSet1Block112(CombinationContext& ctx)
{
    seedsOfCode(ctx, 187, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {415, 423, 1494, 23, 1880, 501, 121, 540, 1765, 1727}) && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {36, 211}) && RadicalIsDirectlyAbove(i, x)) || (code(x) == 187 && stackedWith(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Each code in the search above except 187 has a row here. A code added there needs one
        // too, since the result goes to join unchecked.
        static const CodeRow rows[] = {
            {{415}, 720}, {{423, 1494}, 422}, {{23, 1880}, 797}, {{501}, 796}, {{36, 211}, 95}, {{121, 540, 1765}, 867}, {{1727}, 136},
        };
        if (code(j) != 187) {
            join("C1.112", resultFor(rows, code(j)), i, j);
            return;
        }
        // A 61, 195, 8 or 1510 under either 187 vetoes the stacked pair 3100.
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {61, 195, 8, 1510}) && (RadicalIsAboveRadical(i, x) || RadicalIsAboveRadical(j, x));
        });
        if (!IsRadicalIndex(ctx, k))
            join("C1.112", 3100, i, j);
    });
}

void combinationSet1Block113(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {30, 1814}))
            return;
        // The first alternative wants the partner's top in a window from just above P1 to a
        // quarter of the seed's height below its bottom: with B(i) at 200 and H(i) 80, the top
        // must be above 220. The second takes a stroke over the seed instead.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {596, 61, 57, 119, 94, 490, 1048, 669, 495, 979, 1025, 10, 793, 779, 22, 719, 3668, 1206,
                                           31, 823, 902})
                    && T(x).Y > P1(i).Y - DrawingUnit && T(x).Y < B(i).Y + H(i) / 4 && L(x).X > L(i).X - 2 * DrawingUnit
                    && L(x).X < R(i).X)
                   || (RadicalCodeIsAnyOf(x, {19, 1444, 1617, 285, 199}) && RadicalIsAboveRadical(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        static const CodeRow rows[] = {
            {{596}, 595}, {{94}, 200}, {{490}, 1303}, {{1048}, 1157}, {{669}, 995}, {{495}, 827}, {{979}, 1368}, {{10, 1025}, 227},
            {{793}, 3075}, {{779}, 3361}, {{22}, 3090}, {{719, 3668}, 3167}, {{1206}, 3286}, {{31}, 3407}, {{823, 902}, 3457},
        };
        // A partner with a third radical stacked beside the seed.
        auto third = [&](int c) { return FirstRadical(ctx, [&](int x) { return code(x) == c && RadicalIsLeftOfRadical(i, x, 0); }); };
        switch (code(j)) {
        case 61: {
            // A 61 joins only with a 95 beside the seed, and a 57 only with a 93. Failing that
            // nothing is joined, and no other partner is tried because j was fixed by the first
            // match.
            const int k = third(95);
            if (IsRadicalIndex(ctx, k))
                join("C1.113", 1197, i, j, k);
            break;
        }
        case 57: {
            const int k = third(93);
            if (IsRadicalIndex(ctx, k))
                join("C1.113", 412, i, j, k);
            break;
        }
        case 119: {
            const int k = third(267);
            joinWithOrWithout(ctx, "C1.113", 371, 370, i, j, k);
            break;
        }
        case 19: case 199: case 285: case 1444: case 1617:
            // A 1444 or 1617 ending close to the seed's top gives 1884: a bottom at 108 and a top
            // at 100 differ by 8, inside the 15. With the bottom at 60 it gives 87, as 19, 199 and
            // 285 do at any distance. Both results are seed codes of block 114.
            if (RadicalCodeIsAnyOf(j, {1444, 1617}) && IsNearBySize(B(j).Y, T(i).Y, 15))
                join("C1.113", 1884, i, j);
            else
                join("C1.113", 87, i, j);
            break;
        default: join("C1.113", resultFor(rows, code(j)), i, j); break;
        }
    });
}

void combinationSet1Block114(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {87, 1884}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {88, 711, 773, 74, 3671, 17, 1877, 474, 89, 112, 61, 167}) && inLowerPartOf(x, i))
                   || (IsCode722GroupRadical(x) && inLowerPartOf(x, i)) || (code(x) == 1025 && pointAt(B(i), x));
        });
        if (IsRadicalIndex(ctx, j)) {
            static const CodeRow rows[] = {
                {{88}, 1256}, {{711, 773}, 1214}, {{74, 3671}, 852}, {{17, 1877}, 731}, {{474}, 737}, {{89}, 1566},
                {{1025}, 847}, {{112}, 3177}, {{167}, 3492},
            };
            if (code(j) == 61) {
                // Nothing below the 61; this search takes withdrawn radicals too.
                const int k = FirstRadical(ctx, [&](int x) { return code(x) != 0 && x != i && x != j && RadicalIsAboveRadical(j, x); });
                if (!IsRadicalIndex(ctx, k))
                    join("C1.114", 3311, i, j);
            } else if (IsCode722GroupRadical(j)) {
                join("C1.114", 3366, i, j);
            } else {
                join("C1.114", resultFor(rows, code(j)), i, j);
            }
        }
        // The join above may have given the seed a new code, such as 1256 for an 88, and the 622
        // is then not considered. If j was found but not joined, the 622 still gets its chance.
        if (!RadicalCodeIsAnyOf(i, {87, 1884}))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 622 && stackedWith(x, i); });
        if (IsRadicalIndex(ctx, k))
            join("C1.114", 576, i, k);
    });
}

}  // namespace recogniser::cset1
