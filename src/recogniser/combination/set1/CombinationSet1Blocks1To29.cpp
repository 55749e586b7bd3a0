// Combination set 1, blocks 1 to 29: small radicals completing the radical
// they belong to, and recodes by what stands around a radical.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"

namespace recogniser::cset1 {

// The seed is the 20, and the first listed or dot-like radical directly above it picks the result:
// a 37 over the 20 gives 3166, a 497 over it gives 858. One partner is looked up per seed, so the
// match found first decides even if another radical above would also fit.
void combinationSet1Block1(CombinationContext& ctx)
{
    seedsOfCode(ctx, 20, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {7, 94, 137, 99, 497, 664, 37, 3673, 265}) || IsDotLikeRadical(x))
                   && RadicalIsDirectlyAbove(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // A dot-like radical without an entry (199, 821) ends the rule.
        switch (code(j)) {
        case 7: join("C1.1", 56, i, j); break;
        // These three codes are missing from the list in the search, so they get here by passing
        // IsDotLikeRadical.
        case 19: case 1444: case 1617: join("C1.1", 348, i, j); break;
        case 37: case 3673: join("C1.1", 3166, i, j); break;
        case 94: join("C1.1", 1395, i, j); break;
        case 99: case 137: join("C1.1", 675, i, j); break;
        case 265: join("C1.1", 3388, i, j); break;
        case 497: join("C1.1", 858, i, j); break;
        case 664: join("C1.1", 3125, i, j); break;
        default: break;
        }
    });
}

// Joins a dot-like radical whose saved tag is 435 with a 2140 above it into 435, unless a radical
// found below or beside the seed speaks against it.
void combinationSet1Block2(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Members[1] is checked first, so a radical without a first member drops out before its
        // saved tag is compared.
        if (!(IsDotLikeRadical(i) && rad(i).Members[1] > 0 && savedTag(i) == 435))
            return;
        // This search runs to the first free slot, past the slot count.
        int j = 1;
        // The bound of 100 is tested before code(j) is read, and Members[1] before m1Element(j),
        // so keep this order. The two thirds tests make the radicals overlap in x: with L(j).X 0,
        // R(j).X 30 and W(j) 10 per third, L(i).X must be below 10 and R(i).X above 20.
        while (j <= 100 && code(j) != 0
               && !(code(j) == 2140 && rad(j).Members[1] > 0 && m1Element(j).ShapeCodes3().X != 1076
                    && RadicalIsAboveRadical(j, i) && L(j).X + W(j) / 3 > L(i).X && R(j).X - W(j) / 3 < R(i).X))
            ++j;
        // The loop stops on a match, on a free slot or past slot 100; the last two mean that no
        // 2140 was found.
        if (j > 100 || code(j) == 0)
            return;
        // This search is a veto. One of the listed codes below the seed, or a 1837 in its column
        // and within its height, leaves the seed as it is.
        const int k = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {394, 1165, 61, 1837, 1021, 16, 338}) && RadicalIsAboveRadical(i, x))
                   || (code(x) == 1837 && RadicalsShareColumn(x, i) && RadicalWithinYSpanOf(i, x, 0));
        });
        if (IsRadicalIndex(ctx, j) && !IsRadicalIndex(ctx, k))
            join("C1.2", 435, i, j);
    });
}

// Looks for a 19 over an 8 or 34 over another 19 and joins the two 19s into 7.
void combinationSet1Block3(CombinationContext& ctx)
{
    seedsOfCode(ctx, 19, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {8, 34}) && RadicalIsAboveRadical(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The second 19 is measured against j, not against the seed, which is what places the 8 or
        // 34 between the two.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 19 && RadicalsShareColumn(i, x) && RadicalIsAboveRadical(j, x);
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.3", 7, i, k);   // the 8/34 between them stays apart
    });
}

void combinationSet1Block4(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Both the present code and the saved tag must be 15, so a radical that reads 15 but
        // carries another tag is passed over.
        if (!(code(i) == 15 && rad(i).Members[1] > 0 && savedTag(i) == 15))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {43, 1834}) && atTopOf(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.4", 1007, i, j);
    });
}

// Two independent rules for 1067: a recode to 272 when something stands on its top, then a join to
// 291 with a 199 or 873 in its lower part.
void combinationSet1Block5(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1067, [&](int i) {
        // Standing on top means that the bottom point of x is near the height of the seed's top
        // point and its centre lies within the seed's x-span. The seed itself and withdrawn
        // radicals are left out.
        const int j = FirstRadical(ctx, [&](int x) {
            return x != i && code(x) > 0 && IsNearBySize(B(x).Y, T(i).Y, 10) && XInsideSpan(C(x), L(i), R(i), 0);
        });
        if (IsRadicalIndex(ctx, j)) {
            const int k = FirstRadical(ctx, [&](int x) { return code(x) > 0 && stackedWith(x, i); });
            // A live radical stacked with the seed blocks the recode. Once the recode has taken
            // effect, the code test below ends the rule, so 272 does not go on to the 291 join.
            if (!IsRadicalIndex(ctx, k))
                recode("C1.5", i, 272);
        }
        // Leaning left: the bottom point lies left of the top point.
        if (code(i) != 1067 || !(B(i).X < T(i).X))
            return;
        const int l = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {199, 873}) && inLowerPartOf(x, i); });
        if (IsRadicalIndex(ctx, l))
            join("C1.5", 291, i, l);
    });
}

void combinationSet1Block6(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {306, 75, 613}))
            return;
        // The last condition limits how far the partner may rise over the seed: with T(i).Y at 100
        // and H(i) at 40, T(x).Y must be greater than 90.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {323, 37, 3673, 260}) && XInsideSpan(T(i), L(x), R(x), 4)
                   && YInsideSpan(B(x), T(i), B(i), 10) && T(i).Y - H(i) / 4 < T(x).Y;
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        int k = 0;
        // A third member is sought just for 37 and 3673. With 323 or 260, k stays 0 and the result
        // is 291, even if a 61 stands below.
        if (RadicalCodeIsAnyOf(j, {37, 3673}))
            k = Partner(ctx, FirstRadical(ctx, [&](int x) {
                    return code(x) == 61 && (RadicalIsDirectlyAbove(i, x) || RadicalCentreInsideRadical(x, i, 5));
                }));
        if (k > 0)
            join("C1.6", 384, i, j, k);
        else
            join("C1.6", 291, i, j);
    });
}

// Joins a 1834 with a dot-like radical crossing it. The cases are tried from the most specific to
// the most general: 747 with a matching 111, then 301 for a lopsided partner, and last 99 or 137
// with their measures stored.
void combinationSet1Block7(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1834, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && (RadicalsAlignedInX(i, x) || XInsideSpan(L(x), T(i), R(i), 20))
                   && R(i).X - W(i) / 4 > L(x).X && RadicalWithinYSpanOf(x, i, 0);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The 111 must run nearly parallel to j: both ends within an eighth of DrawingSize, and
        // each one's L plus half its W short of the other's R. The overlap tests keep two short
        // radicals lying side by side from passing on the end distances alone.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 111 && std::abs(L(x).X - L(j).X) < DrawingSize / 8
                   && std::abs(R(x).X - R(j).X) < DrawingSize / 8 && L(x).X + W(x) / 2 < R(j).X
                   && L(j).X + W(j) / 2 < R(x).X && YInsideSpan(R(x), T(i), R(j), 15);
        });
        if (IsRadicalIndex(ctx, k)) {
            join("C1.7", 747, i, j, k);
            return;
        }
        // Here j hardly reaches to the left of the seed's top point but clearly passes it on the
        // right. With T(i).X at 50 and W(i) at 40, R(j).X must be above 58. Dividing by 2.0 keeps
        // the half of an odd DrawingUnit.
        if (L(j).X >= T(i).X - DrawingUnit / 2.0 && R(j).X > T(i).X + W(i) / 5) {
            join("C1.7", 301, i, j);
            return;
        }
        // The measures are taken before the join withdraws i and j.
        const int a1 = B(j).Y - T(i).Y, a3 = T(i).X - L(j).X, a4 = R(j).X - T(i).X;
        // The first point combines the x of the seed's top with the y of j's top; the second is
        // L(j). Block 21 searches around the second one, so a change here moves its partner
        // search.
        const PadPoint p1{T(i).X, T(j).Y}, p2 = L(j);
        // The relative width decides the code: with W(i) at 20, a W(j) of 35 gives 99 and one of
        // 34 gives 137. The measures are written after a successful join, so a refused one leaves
        // CurrentRadical untouched.
        if (join("C1.7", W(j) > 1.7 * W(i) ? 99 : 137, i, j)) {
            A1(CurrentRadical) = a1;
            A2(CurrentRadical) = 0;
            // The two reaches are taken from the seed's top point: with L(j).X 10, T(i).X 25 and
            // R(j).X 60, A3 becomes 15 and A4 becomes 35.
            A3(CurrentRadical) = a3;
            A4(CurrentRadical) = a4;
            P1(CurrentRadical) = p1;
            P2(CurrentRadical) = p2;
        }
    });
}

void combinationSet1Block8(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 43 && offCentreTop(i)))
            return;
        // The tests run both ways: the centre of x lies in the seed's height and the seed's centre
        // in the x-span of x, so the two have to cross or nearly so.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {13, 269, 199, 403}) && YInsideSpan(C(x), T(i), B(i), 4)
                   && XInsideSpan(C(i), L(x), R(x), 0);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.8", 1076, i, j);
    });
}

// A 1834 with something below it becomes 43. Block 7 seeds on 1834 and Block 8 on 43, so this
// recode moves the radical from the reach of one rule to that of the other; their order matters.
void combinationSet1Block9(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1834, [&](int i) {
        // No code test: a withdrawn radical below counts too.
        const int j = FirstRadical(ctx, [&](int x) { return x != i && RadicalIsAboveRadical(i, x); });
        if (IsRadicalIndex(ctx, j))
            recode("C1.9", i, 43);
    });
}

// Turns 269 into 403 when nothing is directly below it, except in sequence mode. Blocks 8, 15 and
// 21 accept both codes as partners, while Block 25 lists 403 but not 269.
void combinationSet1Block10(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 269 && !SequenceMode))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            recode("C1.10", i, 403);
    });
}

void combinationSet1Block11(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Members[1] guards the m1Element read, so it has to stay in front of it.
        if (!(RadicalCodeIsAnyOf(i, {15, 1624, 338}) && rad(i).Members[1] > 0 && m1Element(i).LinkCodes().X == 3691))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && IsNearBySize(B(i).Y, R(x).Y, 10) && XInsideSpan(B(i), L(x), R(x), 10);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // k stays 0 for 1624 and 338; the inner 199 or 873 is looked for when the seed is a 15.
        int k = 0;
        if (code(i) == 15)
            k = Partner(ctx, FirstRadical(ctx, [&](int x) {
                    return RadicalCodeIsAnyOf(x, {199, 873}) && RadicalCentreInsideRadical(x, i, 0);
                }));
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 55 && RadicalIsDirectlyAbove(x, i); });
        // A 338 needs just the 55 above it for 3164, and passes k as 0 for no fourth member. A 15
        // needs both the 55 and the inner radical. A 1624 fails both alternatives and gives 3691.
        if (IsRadicalIndex(ctx, l) && (code(i) == 338 || k > 0))
            join("C1.11", 3164, i, j, l, k);
        else
            join("C1.11", 3691, i, j);
    });
}

void combinationSet1Block12(CombinationContext& ctx)
{
    seedsOfCode(ctx, 223, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {821, 302}) && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, j))
            join("C1.12", 527, i, j);
    });
}

void combinationSet1Block13(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1779, 821, 881}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 7 && RadicalsShareColumn(i, x) && RadicalsShareRow(i, x);
        });
        // The side on which the 7 reaches further decides: R(j).X 50 against R(i).X 40 gives 63,
        // while equal values give 360.
        if (IsRadicalIndex(ctx, j))
            join("C1.13", R(j).X > R(i).X ? 63 : 360, i, j);
    });
}

void combinationSet1Block14(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {6042, 8016}))
            return;
        // The radical on the left is a witness: it must be live and not standalone, but it is
        // neither joined nor changed.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) > 0 && !IsStandaloneCode(x) && RadicalIsLeftOfRadical(x, i, 8);
        });
        if (IsRadicalIndex(ctx, j))
            setCode("C1.14", i, 578);
    });
}

// Tries two partners for 134 and 189 in a fixed order. A match at aux point 1 gives 11 and
// returns, so a 37 directly above, which would give 3639, is considered just when the first search
// finds nothing.
void combinationSet1Block15(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {134, 189}))
            return;
        // Level with aux point 1: the partner's centre at its height, the
        // point within the partner's x-span widened by a quarter.
        if (P1(i).X > 0 || P1(i).Y > 0) {
            const int j = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {403, 13, 269}) && IsNearBySize(C(x).Y, P1(i).Y, 10)
                       && XInsideSpan(P1(i), L(x), R(x), -4);
            });
            if (IsRadicalIndex(ctx, j)) {
                join("C1.15", 11, i, j);
                return;
            }
        }
        if (!RadicalCodeIsAnyOf(i, {134, 189}))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 37 && RadicalIsDirectlyAbove(x, i); });
        // The radical above is passed first and the seed second, the reverse of the join to 11.
        if (IsRadicalIndex(ctx, k))
            join("C1.15", 3639, k, i);
    });
}

void combinationSet1Block16(CombinationContext& ctx)
{
    seedsOfCode(ctx, 261, [&](int i) {
        // Besides lying in the lower part, the partner must be right of the seed's centre; equal
        // centres do not match.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {199, 873}) && inLowerPartOf(x, i) && C(x).X > C(i).X;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.16", 565, i, j);
    });
}

void combinationSet1Block17(CombinationContext& ctx)
{
    seedsOfCode(ctx, 251, [&](int i) {
        // A dot-like radical counts when it is below the seed, or when its centre sits near the
        // height of the seed's bottom point within its x-span. The second case catches one that
        // touches or overlaps the bottom edge.
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x)
                   && (RadicalIsAboveRadical(i, x)
                       || (IsNearBySize(C(x).Y, B(i).Y, 10) && XInsideSpan(C(x), L(i), R(i), 0)));
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.17", 423, i, j);
            // Leaving here gives the dot-like partner priority and keeps the 484 rule from using a
            // seed that has just been joined.
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {208, 18}) && RadicalIsDirectlyAbove(x, i); });
        if (IsRadicalIndex(ctx, k))
            join("C1.17", 484, i, k);
    });
}

void combinationSet1Block18(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {206, 325, 1879}))
            return;
        // The centre of the dot-like radical must be near the seed's bottom point in both x and y;
        // being somewhere below is not enough.
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && IsNearBySize(C(x).X, B(i).X, 10) && IsNearBySize(C(x).Y, B(i).Y, 10);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.18", 747, i, j);
    });
}

void combinationSet1Block19(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1624, [&](int i) {
        // Standalone radicals below do not count, apart from 360, 63 and 61. The first two are
        // results of Block 13, so a pair joined there can still trigger this recode. Blocks 4 and
        // 20 take 15 but not 1624 as a seed.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) > 0 && RadicalIsDirectlyAbove(i, x) && XInsideSpan(C(i), L(x), R(x), 0)
                   && (!IsStandaloneCode(x) || RadicalCodeIsAnyOf(x, {360, 63, 61}));
        });
        if (IsRadicalIndex(ctx, j))
            recode("C1.19", i, 15);
    });
}

void combinationSet1Block20(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 15 || SequenceMode)
            return;
        // The 19 must end within the seed's height, by its R point, and also fit the seed's
        // x-span.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 19 && YInsideSpan(R(x), T(i), B(i), 5) && RadicalWithinXSpanOf(x, i, 20);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.20", 312, i, j);
    });
}

void combinationSet1Block21(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Aux point 2 at 0,0 counts as not set. Block 7 fills it when it forms 99 or 137.
        if (!(RadicalCodeIsAnyOf(i, {137, 99}) && (P2(i).X != 0 || P2(i).Y != 0)))
            return;
        // At aux point 2: the point inside the partner's box widened by a quarter.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {403, 269, 285, 13}) && XInsideSpan(P2(i), L(x), R(x), -4)
                   && YInsideSpan(P2(i), T(x), B(x), -4);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        const int k = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {20, 61}) && RadicalIsAboveRadical(i, x); });
        // Block 1 accepts a 497 directly above a 20 and makes 858 of it, so the 20 left apart here
        // can serve as its seed. If Block 1 reached the 99 or 137 first, it would make 675 and
        // this rule would find no seed.
        if (IsRadicalIndex(ctx, k))
            join("C1.21", 497, i, j);   // the 20/61 below stays apart
    });
}

void combinationSet1Block22(CombinationContext& ctx)
{
    seedsOfCode(ctx, 563, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 13 && RadicalsShareRow(i, x) && RadicalWithinXSpanOf(x, i, 0);
        });
        int k = 0;
        if (IsRadicalIndex(ctx, j))
            k = Partner(ctx, FirstRadical(ctx, [&](int x) {
                    // Leaving out j makes sure that two different 13s are found, not the same one
                    // twice.
                    return x != j && code(x) == 13 && RadicalsShareRow(i, x) && RadicalWithinXSpanOf(x, i, 0);
                }));
        if (k > 0) {
            join("C1.22", 109, i, j, k);
            return;
        }
        // Reached with no 13 or with a single one; both end as 61, and A3 keeps the former code
        // 563.
        recode("C1.22", i, 61);
        A3(i) = 563;   // also when the recode was refused
    });
}

void combinationSet1Block23(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Restores 457 when the first member still carries it as its shape code; a 873 without a
        // first member stays as it is.
        if (code(i) == 873 && rad(i).Members[1] > 0 && m1Element(i).ShapeCode().X == 457)
            recode("C1.23", i, 457);
    });
}

void combinationSet1Block24(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 1772)
            recode("C1.24", i, 376);
    });
}

void combinationSet1Block25(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // One past the slot count stands for no match, so a seed that is neither 323 nor 37 leaves
        // at the index test.
        int j = ctx.RadicalSlotCount + 1;
        // The two seeds need different layouts: a 323 wants its partner stacked with it, a 37
        // wants it in the same row.
        if (code(i) == 323)
            j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {199, 873, 13}) && stackedWith(x, i); });
        else if (code(i) == 37)
            j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {13, 873, 285, 403}) && RadicalsShareRow(i, x); });
        if (!IsRadicalIndex(ctx, j))
            return;
        // The radical above either part is a condition for the join and does not become a member.
        // Both parts are excluded so that neither can serve as its own witness.
        const int k = FirstRadical(ctx, [&](int x) {
            return x != i && x != j && code(x) > 0 && (RadicalIsDirectlyAbove(x, i) || RadicalIsDirectlyAbove(x, j));
        });
        // Which aux fields this join writes is not settled: none yet.
        if (IsRadicalIndex(ctx, k))
            join("C1.25", 272, i, j);
    });
}

// Nothing live directly below turns 1839 into 363; otherwise the code stays.
void combinationSet1Block26(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1839, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsDirectlyAbove(i, x); });
        if (!IsRadicalIndex(ctx, j))
            recode("C1.26", i, 363);
    });
}

void combinationSet1Block27(CombinationContext& ctx)
{
    seedsOfCode(ctx, 3680, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {435, 61}) && RadicalIsDirectlyAbove(x, i); });
        // There are three outcomes: nothing above recodes to 896, a 435 above joins into 1048, and
        // a 61 above leaves 3680 unchanged. The 435 may itself come from Block 2.
        if (!IsRadicalIndex(ctx, j))
            recode("C1.27", i, 896);
        else if (code(j) == 435)
            join("C1.27", 1048, j, i);
    });
}

void combinationSet1Block28(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1058, [&](int i) {
        // The stacked radical just confirms the recode to 160 and keeps its own code.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {2113, 121, 1765, 540, 218, 3664, 1177, 1786, 24, 28, 92, 2120, 238, 413, 108,
                                          479})
                   && stackedWith(x, i);
        });
        if (IsRadicalIndex(ctx, j))
            recode("C1.28", i, 160);
    });
}

void combinationSet1Block29(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A3 holds the code to go back to. The height must be under a third of the field, and
        // multiplying avoids a rounded division: for a field height of 100, an H of 33 passes with
        // 99 and 34 fails with 102.
        if (!(code(i) == 272 && A3(i) == 3707 && 3 * H(i) < QuilloFieldHeight))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsDirectlyAbove(i, x); });
        // Even a low enough 272 stays unchanged when no live radical is directly below it.
        if (IsRadicalIndex(ctx, j))
            recode("C1.29", i, 3707);
    });
}

}  // namespace recogniser::cset1
