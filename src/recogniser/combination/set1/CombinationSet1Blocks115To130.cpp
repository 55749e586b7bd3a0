// Combination set 1, blocks 115 to 130: the start of the second half. The
// 1748/553 group around a 61, the 1165 and 1049/34 groups, the 260 with what
// stands under it, the grass crown 2140 over the radical below it, and the
// 253 and 407 groups.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

void combinationSet1Block115(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A 302 is admitted when its first stroke has 1748 as the X of its shape codes, or on a
        // pass after the first whatever its strokes are. hasMember comes first so that the stroke
        // is read only when there is one.
        if (!(RadicalCodeIsAnyOf(i, {1748, 553, 157, 1046, 1779})
              || (code(i) == 302 && ((hasMember(i) && m1Element(i).ShapeCodes3().X == 1748) || RecognitionPass > 1))))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 61 && RadicalCentreInsideRadical(x, i, 5); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The dot's right end against the x of the seed's bottommost point.
        const int k = FirstRadical(ctx, [&](int x) {
            // The dot must lie above the 61 yet start below the seed's top. Its ends may overshoot
            // the seed's left end and bottommost point by less than one DrawingUnit. The dot is
            // optional and only decides which of the two codes the join gets.
            return IsDotLikeRadical(x) && RadicalIsAboveRadical(x, j) && T(x).Y > T(i).Y && L(x).X > L(i).X - DrawingUnit
                   && R(x).X < B(i).X + DrawingUnit;
        });
        joinWithOrWithout(ctx, "C1.115", 836, 155, i, j, k);
    });
}

void combinationSet1Block116(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {157, 1046, 1779}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            // The heights must agree at both ends, but more closely at the bottom, margin 5, than
            // at the top, margin 15.
            return RadicalCodeIsAnyOf(x, {72, 317, 636}) && XInsideSpan(T(x), L(i), R(i), 10) && IsNearBySize(T(x).Y, T(i).Y, 15)
                   && IsNearBySize(B(x).Y, B(i).Y, 5);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // 504 needs both a 636 and a right end beyond the seed's: with R(j).X 120 and R(i).X 100 a
        // 636 gives 504, while a 72 or 317 in the same place gives 653.
        join("C1.116", code(j) == 636 && R(j).X > R(i).X ? 504 : 653, i, j);
    });
}

// A 34-like partner is looked for first and settles the seed, giving 2120, 509 or 77. The row of
// three 1165s is considered only when there is no such partner.
void combinationSet1Block117(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1165, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            // A 34 qualifies by its code alone. A 160 has to pass further tests on its own
            // outline, and hasMember guards the reading of its first stroke.
            bool shape = code(x) == 34;
            if (!shape && code(x) == 160 && XInsideSpan(T(x), L(x), R(x), 5) && hasMember(x)) {
                const TPadElement& e = m1Element(x);
                shape = e.VertexCount > 0 && e.Vertices[e.VertexCount].X < R(x).X;
            }
            return shape && (RadicalsShareColumn(i, x) || XInsideSpan(R(i), L(x), R(x), -5)) && YInsideSpan(B(i), T(x), B(x), 0);
        });
        if (IsRadicalIndex(ctx, j)) {
            // A 272 or 3707 at the partner takes precedence and becomes the third part. Only when
            // there is none does a 43 directly over the seed come into play, choosing between the
            // two codes of the other join.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {272, 3707}) && XInsideSpan(T(x), L(j), R(j), 5) && YInsideSpan(T(x), T(j), B(j), -5);
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.117", 2120, i, j, k);
                return;
            }
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 43 && RadicalIsDirectlyAbove(x, i); });
            joinWithOrWithout(ctx, "C1.117", 509, 77, i, j, l);
            return;
        }
        const int j2 = FirstRadical(ctx, [&](int x) { return code(x) == 1165 && RadicalsShareRow(x, i); });
        if (!IsRadicalIndex(ctx, j2))
            return;
        // Two 1165s in a row are not enough: the join waits for this third index, which must
        // differ from j2.
        const int k2 = FirstRadical(ctx, [&](int x) { return code(x) == 1165 && x != j2 && RadicalsShareRow(x, i); });
        if (IsRadicalIndex(ctx, k2))
            join("C1.117", 394, i, j2, k2);
    });
}

// Reaches the same 2120 as block 117, but from a 3281 that needs nothing more than a 272 or 3707
// directly below it.
void combinationSet1Block118(CombinationContext& ctx)
{
    seedsOfCode(ctx, 3281, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {272, 3707}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.118", 2120, i, j);
    });
}

void combinationSet1Block119(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1049, [&](int i) {
        // The stroke has to start near P1, or at its height within 10 and to the left of it, and
        // end to the right of P2. A stroke that stops short of P2's X is therefore not taken.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {1617, 1444, 285})
                   && (PointsRoughlyNear(L(x), P1(i)) || (IsNearBySize(L(x).Y, P1(i).Y, 10) && L(x).X < P1(i).X))
                   && R(x).X > P2(i).X;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.119", 3647, i, j);
    });
}

void combinationSet1Block120(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1049, 34}))
            return;
        // The partner's corner is compared with P1 for a 1049 but with the topmost point for a 34,
        // so the two seed codes share one search.
        const PadPoint p = code(i) == 1049 ? P1(i) : T(i);
        // The partner's left end and top must each be within 10 of p, and P2 must lie below the
        // partner's middle height. With B(x) at 200 and H(x) 75 the limit is 162.5, which a P2 at
        // Y 163 passes.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {360, 63, 1041}) && IsNearBySize(L(x).X, p.X, 10) && IsNearBySize(T(x).Y, p.Y, 10)
                   && P2(i).Y > B(x).Y - H(x) / 2.0;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.120", code(i) == 1049 ? 522 : 1792, i, j);
    });
}

// An 8 directly above gives the codes that block 120 also makes, 522 and 1792. A 1 gives 521 and
// 1794, which block 123 reaches from those two when it finds a stroke directly above them.
void combinationSet1Block121(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1049, 34}))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {8, 1}) && RadicalIsDirectlyAbove(x, i); });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (code(i) == 1049)
            join("C1.121", code(j) == 8 ? 522 : 521, i, j);
        else
            join("C1.121", code(j) == 8 ? 1792 : 1794, i, j);
    });
}

void combinationSet1Block122(CombinationContext& ctx)
{
    seedsOfCode(ctx, 478, [&](int i) {
        // Used for both searches, so the two 16s meet the same test: inside the seed's height with
        // no margin, and aligned with it in X. The seed code 478 is what block 110 makes of a 7
        // and a dot.
        auto beside = [&](int x) { return code(x) == 16 && RadicalWithinYSpanOf(x, i, 0) && RadicalsAlignedInX(x, i); };
        const int j = FirstRadical(ctx, beside);
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return x != j && beside(x); });
        if (IsRadicalIndex(ctx, k))
            join("C1.122", 1316, i, j, k);
    });
}

// This is the middle of a chain of codes. A 1049 with a 360 becomes 522 in block 120, a 13
// directly above makes that 521 here, and a 75 directly above makes that 388 in block 124.
void combinationSet1Block123(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {522, 1792, 1793}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {269, 199, 403, 13, 1617, 1444, 19}) && RadicalIsDirectlyAbove(x, i);
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.123", code(i) == 522 ? 521 : code(i) == 1792 ? 1794 : 1795, i, j);
            return;
        }
        // Reached only when no stroke stands directly above. The side matters: a 150 has to be to
        // the right of the seed, a 568 to its left.
        const int k = FirstRadical(ctx, [&](int x) {
            return (code(x) == 150 && RadicalIsLeftOfRadical(i, x, 0)) || (code(x) == 568 && RadicalIsLeftOfRadical(x, i, 0));
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.123", code(k) == 150 ? 149 : 567, i, k);
    });
}

void combinationSet1Block124(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {521, 1794, 1795, 3723}))
            return;
        // A radical whose A2 is 37 is passed over even if its code is in the list, the same
        // exclusion as in block 110's gap search. The seeds 1795 and 3723 share the result 1797.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {75, 306, 613, 37, 3673, 628}) && A2(x) != 37 && RadicalIsDirectlyAbove(x, i);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.124", code(i) == 521 ? 388 : code(i) == 1794 ? 1796 : 1797, i, j);
    });
}

void combinationSet1Block125(CombinationContext& ctx)
{
    seedsOfCode(ctx, 260, [&](int i) {
        // Step 1: what stands under the 260, or a 613 over it.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {37, 3673, 13, 505, 19, 269}) && RadicalIsAboveRadical(i, x);
        });
        if (IsRadicalIndex(ctx, j)) {
            // A 13, 269 or 505 whose top is not lower than the seed's makes no join here. As j was
            // found, the 613 is not tried either, and the seed goes on to step 2 still a 260.
            if (RadicalCodeIsAnyOf(j, {37, 3673}))
                join("C1.125", 225, i, j);
            else if (RadicalCodeIsAnyOf(j, {13, 269, 505}) && T(j).Y > T(i).Y)
                join("C1.125", 1857, i, j);
            else if (code(j) == 19)
                join("C1.125", 1076, i, j);
        } else {
            const int k = FirstRadical(ctx, [&](int x) {
                return code(x) == 613 && XInsideSpan(T(x), L(i), R(i), 8) && RadicalWithinYSpanOf(i, x, 8);
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.125", 291, i, k);
        }
        // Step 2: a stacked stroke with a live radical under the pair; that radical stays apart.
        if (code(i) != 260)
            return;
        // Runs only if step 1 left the seed a 260. The stroke may stand on either side of it,
        // margin 8.
        const int j2 = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {199, 269, 13, 873}) && (RadicalIsLeftOfRadical(x, i, 8) || RadicalIsLeftOfRadical(i, x, 8));
        });
        if (!IsRadicalIndex(ctx, j2))
            return;
        // The radical under the pair is a condition only and is not passed to join. It has to be
        // live and differ from both parts, so neither part can serve as its own evidence.
        const int l = FirstRadical(ctx, [&](int x) { return live(x) && x != i && x != j2 && RadicalIsUnderPair(x, j2, i, false); });
        if (IsRadicalIndex(ctx, l))
            join("C1.125", 208, i, j2);
    });
}

// The first listed radical under the crown decides the whole outcome: if its branch then makes no
// join, no other candidate is tried. The 61 or 2031 across the crown is looked for only when the
// list finds nothing.
void combinationSet1Block126(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {2140, 3007, 3008, 3603}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {626, 29, 261, 4, 1047, 1044, 251, 541, 682, 823, 902, 17, 474, 661, 329, 897, 214, 665, 1197,
                                           1372, 685, 82, 636, 72})
                    || RadicalCodeIsAnyOf(x, {317, 965, 3128, 188, 658, 657, 543, 674, 3169, 1559, 94, 3223, 501, 426, 958, 1189, 22,
                                              69, 582, 684, 1114, 1179, 648})
                    || RadicalCodeIsAnyOf(x, {1651, 3703, 1210, 3732, 1877, 36}))
                   && RadicalIsAboveRadical(i, x);
        });
        if (!IsRadicalIndex(ctx, j)) {
            // Nothing under the crown: a 61 or 2031 in its column spanning its ends.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {61, 2031}) && RadicalsShareColumn(x, i) && YInsideSpan(L(i), T(x), B(x), 10)
                       && YInsideSpan(R(i), T(x), B(x), 10);
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.126", 168, i, k);
            return;
        }
        // Together with the cases below, these rows cover each code of the search above. A code
        // added to the search needs a row or a case, because the default branch hands resultFor's
        // answer straight to join.
        static const CodeRow single[] = {
            {{626}, 1733}, {{1047}, 256}, {{251, 1044}, 331}, {{541, 682}, 542}, {{823}, 1428}, {{902}, 840}, {{661}, 1220},
            {{329}, 1304}, {{897}, 1643}, {{214}, 1645}, {{665}, 1754}, {{1197}, 1664}, {{1372}, 3034}, {{685}, 3054},
            {{965}, 3106}, {{3128}, 633}, {{657, 658}, 3239}, {{543}, 3240}, {{188}, 3241}, {{674}, 3243}, {{3169}, 3313},
            {{1559}, 3337}, {{3223}, 3428}, {{501}, 3432}, {{1189}, 3470}, {{684}, 3506}, {{1114}, 3508}, {{1179}, 3604},
            {{1651}, 3605}, {{1210, 3703}, 3606},
        };
        const int cj = code(j);
        switch (cj) {
        case 29: case 36: case 261: case 648: {
            // These four codes join only with a 3661 or 106 whose left end and top fall within j's
            // box, margin 20. Without it crown and partner stay apart.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {3661, 106}) && XInsideSpan(L(x), L(j), R(j), 20) && YInsideSpan(T(x), T(j), B(j), 20);
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.126", 982, i, j, k);
            break;
        }
        case 4: case 3732: {
            // A 5 directly under the partner gives 6 whether or not a 2085 is present. The 2085 to
            // the left matters only without the 5, where it vetoes the pair 1696.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 5 && RadicalIsDirectlyAbove(j, x); });
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 2085 && RadicalIsLeftOfRadical(x, j, 0); });
            if (IsRadicalIndex(ctx, k))
                join("C1.126", 6, i, j, k);
            else if (!IsRadicalIndex(ctx, l))
                join("C1.126", 1696, i, j);
            break;
        }
        case 17: case 474: case 1877: {
            // The 407 may start anywhere from just below j's top to two of j's heights under its
            // bottom. With j from Y 100 to 140 and H(j) 40, its top must lie between 100 and 220.
            const int k = FirstRadical(ctx, [&](int x) {
                return code(x) == 407 && RadicalsAlignedInX(x, j) && T(x).Y > T(j).Y && B(j).Y + 2 * H(j) > T(x).Y;
            });
            if (IsRadicalIndex(ctx, k))
                join("C1.126", cj == 17 ? 973 : 3108, i, j, k);
            break;
        }
        case 82: {
            // The 82 joins the crown in either case; a 407, 3070 or second crown directly below it
            // is taken in as a third part.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {407, 3070, 2140, 3007, 3008, 3603}) && RadicalIsDirectlyAbove(j, x);
            });
            joinWithOrWithout(ctx, "C1.126", 3433, 3087, i, j, k);
            break;
        }
        case 72: case 317: case 636: {
            // A veto: a 578 or 1005 to the right of the partner, margin 8, leaves the crown and
            // the partner apart.
            const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {578, 1005}) && RadicalIsLeftOfRadical(j, x, 8); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.126", 3102, i, j);
            break;
        }
        case 94: {
            // A live radical on either side of the 94 blocks the pair, whatever its code.
            const int k = FirstRadical(ctx, [&](int x) {
                return live(x) && (RadicalIsLeftOfRadical(j, x, 0) || RadicalIsLeftOfRadical(x, j, 0));
            });
            if (!IsRadicalIndex(ctx, k))
                join("C1.126", 3360, i, j);
            break;
        }
        case 426: case 958: {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 387 && RadicalIsAboveRadical(j, x); });
            if (!IsRadicalIndex(ctx, k))
                join("C1.126", 3463, i, j);
            break;
        }
        case 22: case 69: case 582: {
            // For a 22 no stroke is needed and k stays 0 in the join. A 69 or 582 must have a 13
            // or 505 in its row, with its top over the partner, or the case ends here.
            int k = 0;
            if (cj != 22) {
                k = FirstRadical(ctx, [&](int x) {
                    return RadicalCodeIsAnyOf(x, {13, 505}) && RadicalsShareRow(j, x) && XInsideSpan(T(x), L(j), R(j), 3);
                });
                if (!IsRadicalIndex(ctx, k))
                    break;
            }
            // The two inner parts are told apart by their centres: the 2120 left of j's centre,
            // the 108 right of it. The comparisons are strict, so a part centred exactly on j's X
            // counts for neither. Blocks 117 and 118 both make 2120.
            const int l = FirstRadical(ctx, [&](int x) { return code(x) == 2120 && RadicalCentreInsideRadical(x, j, 4) && C(x).X < C(j).X; });
            if (!IsRadicalIndex(ctx, l))
                break;
            const int m = FirstRadical(ctx, [&](int x) { return code(x) == 108 && RadicalCentreInsideRadical(x, j, 4) && C(x).X > C(j).X; });
            if (IsRadicalIndex(ctx, m))
                joinRefill("C1.126", 3499, i, j, l, m, k, 0);
            break;
        }
        default: join("C1.126", resultFor(single, cj), i, j); break;
        }
    });
}

void combinationSet1Block127(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {253, 765, 1791}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {402, 19, 1444, 1617, 652, 2, 1730, 397, 265, 968}) && RadicalIsAboveRadical(i, x);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Only partners that join as a plain pair have a row. 19, 1444, 1617 and 397 are handled
        // before the table is read, because they need further radicals.
        static const CodeRow single[] = {{{402}, 401}, {{2, 652}, 350}, {{1730}, 900}, {{265}, 3057}, {{968}, 3086}};
        if (RadicalCodeIsAnyOf(j, {19, 1444, 1617})) {
            // The stroke alone is not joined: a 991 directly below it is required. The result is
            // 252 for a 253 and 3641 for a 765 or 1791.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 991 && RadicalIsDirectlyAbove(j, x); });
            if (IsRadicalIndex(ctx, k))
                join("C1.127", code(i) == 253 ? 252 : 3641, i, j, k);
        } else if (code(j) == 397) {
            // A 397 needs a whole chain, a 736 below it and a 907 or 175 centred in that 736. If a
            // link is missing nothing is joined, so no partial result is left behind.
            const int k = FirstRadical(ctx, [&](int x) { return code(x) == 736 && RadicalIsAboveRadical(j, x); });
            if (!IsRadicalIndex(ctx, k))
                return;
            const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {907, 175}) && RadicalCentreInsideRadical(x, k, 3); });
            if (IsRadicalIndex(ctx, l))
                join("C1.127", 1381, i, j, k, l);
        } else {
            join("C1.127", resultFor(single, code(j)), i, j);
        }
    });
}

void combinationSet1Block128(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A 407 or 2140 whose first stroke has 1076 as the X of its shape codes is not taken as a
        // seed; one without a member is.
        if (!(RadicalCodeIsAnyOf(i, {407, 2140}) && !(hasMember(i) && m1Element(i).ShapeCodes3().X == 1076)))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return ((IsDotLikeRadical(x) || RadicalCodeIsAnyOf(x, {211, 43})) && RadicalIsAboveRadical(x, i))
                   || (RadicalCodeIsAnyOf(x, {13, 285, 403, 873}) && RadicalsShareRow(x, i) && RadicalWithinXSpanOf(x, i, 6));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The branches go by code before dot-likeness, so a radical with code 13, 285, 403 or 873
        // is treated as a stroke in the seed's row even if it was found as a dot.
        if (RadicalCodeIsAnyOf(j, {43, 211})) {
            join("C1.128", 1188, i, j);
        } else if (RadicalCodeIsAnyOf(j, {13, 285, 403, 873})) {
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {13, 285, 403, 873}) && x != j && RadicalsShareRow(j, x) && RadicalWithinXSpanOf(x, i, 6);
            });
            // No radicals are joined here. The strokes lead to a direct kanji code instead: 6754
            // when a second stroke stands in the same row, 3186 when there is one.
            setDirectKanji("C1.128", IsRadicalIndex(ctx, k) ? 6754 : 3186);
        } else if (RadicalIsDirectlyAbove(j, i)) {
            // The search accepted a dot that is merely above the seed, but the join wants it
            // directly above. A dot that fails this is not replaced by another candidate.
            join("C1.128", 298, i, j);
        }
    });
}

// Three readings in order: a second 139 to the right, something over the seed, then a 37 in its
// column. Once a radical is found over the seed the block ends, even if no join came of it, so the
// 37 is tried only with nothing there.
void combinationSet1Block129(CombinationContext& ctx)
{
    seedsOfCode(ctx, 139, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 139 && x != i && RadicalIsLeftOfRadical(i, x, 0); });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.129", 1070, i, j);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {253, 1791, 765, 61}) && RadicalIsAboveRadical(x, i))
                   || (IsDotLikeRadical(x) && RadicalIsDirectlyAbove(x, i) && XInsideSpan(T(i), L(x), R(x), 3));
        });
        if (IsRadicalIndex(ctx, k)) {
            if (code(k) == 61) {
                // A 61 over the seed counts only with a crown above it, and the three parts give
                // 256, the code block 126 gives a crown over a 1047.
                const int l = FirstRadical(ctx, [&](int x) {
                    return RadicalCodeIsAnyOf(x, {2140, 3007, 3008, 3603}) && RadicalIsAboveRadical(x, k);
                });
                if (IsRadicalIndex(ctx, l))
                    join("C1.129", 256, i, k, l);
            } else if (RadicalCodeIsAnyOf(k, {253, 765, 1791})) {
                join("C1.129", 586, i, k);
            } else {
                join("C1.129", 3733, i, k);
            }
            return;
        }
        // The 37 has to share the seed's column and end within the seed's height, so its bottom is
        // neither above nor below the 139.
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 37 && RadicalsShareColumn(i, x) && YInsideSpan(B(x), T(i), B(i), 0); });
        if (!IsRadicalIndex(ctx, l))
            return;
        // A 188 to the right vetoes the pair if it starts left of the 37's right end by more than
        // a fifth of the 37's width. With R(l).X 200 and W(l) 50 the limit is 190: a 188 starting
        // at 180 blocks the join, one at 195 does not.
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 188 && RadicalIsLeftOfRadical(i, x, 0) && R(l).X - W(l) / 5 > L(x).X;
        });
        if (!IsRadicalIndex(ctx, m))
            join("C1.129", 602, i, l);
    });
}

// Takes up the 1188 that block 128 makes. The side depends on the partner: 17 and 1877 must stand
// directly above the seed, the other four codes below it.
void combinationSet1Block130(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1188, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {348, 565, 1887, 147}) && RadicalIsAboveRadical(i, x))
                   || (RadicalCodeIsAnyOf(x, {17, 1877}) && RadicalIsDirectlyAbove(x, i));
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Each code of the search has a row, which the join relies on, as the result is passed on
        // unchecked.
        static const CodeRow rows[] = {{{348, 565, 1887}, 805}, {{147}, 1183}, {{17, 1877}, 3493}};
        join("C1.130", resultFor(rows, code(j)), i, j);
    });
}

}  // namespace recogniser::cset1
