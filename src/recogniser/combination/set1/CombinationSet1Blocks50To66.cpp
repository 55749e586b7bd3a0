// Combination set 1, blocks 50 to 66: hooks and frames with their ticks, a
// whole kanji named by its arrangement (block 59), and the 61/2031, 360/63
// and 1809/1810 groups.

#include "recogniser/combination/set1/CombinationSet1Blocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"

namespace recogniser::cset1 {

void combinationSet1Block50(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // A 245 noted as 1843 passes whatever its shape. Without the note, its bottom must lie
        // less than one drawing unit below its left end.
        if (!(code(i) == 245 && (A4(i) == 1843 || B(i).Y - L(i).Y < DrawingUnit)))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) == 294 && RadicalsShareColumn(i, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.50", 591, i, j);
    });
}

// Gives the same 281 that block 49 builds from other seeds, and so a possible seed for block 58.
void combinationSet1Block51(CombinationContext& ctx)
{
    seedsOfCode(ctx, 43, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 285 && IsNearBySize(C(x).X, L(i).X, 10) && IsNearBySize(C(x).Y, L(i).Y, 10);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.51", 281, i, j);
    });
}

void combinationSet1Block52(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // The X of the first aux point is tested here as a mark, not as a position: 88 is also the
        // code this join gives.
        if (!(code(i) == 334 && P1(i).X == 88))
            return;
        // The partner's bottom must lie between half a seed width left of the seed and the seed's
        // centre. For a seed starting at 100 and 40 wide, that means right of 80 and left of the
        // centre.
        const int j = FirstRadical(ctx, [&](int x) {
            return code(x) == 2009 && RadicalsShareRow(i, x) && B(x).X > L(i).X - W(i) / 2 && C(i).X > B(x).X
                   && RadicalsFormHorizontalPair(x, i);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // With just two slots in use the pair is joined at once. With more, the join is refused
        // when the partner counts as left of the seed.
        if (ctx.RadicalSlotCount == 2 || !RadicalIsLeftOfRadical(j, i, 8)) {
            // The partner's top is copied before the join, which may change the slots. It is
            // stored only on success, when CurrentRadical stands for the joined radical.
            const PadPoint top = T(j);
            if (join("C1.52", 88, i, j))
                P1(CurrentRadical) = top;
        }
    });
}

void combinationSet1Block53(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {578, 1005}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {199, 269, 285, 13, 403}) && stackedWith(x, i) && IsNearBySize(C(x).Y, T(i).Y, 8);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.53", 1067, i, j);
    });
}

void combinationSet1Block54(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {381, 245}))
            return;
        // The margin is negative, so the centre must lie well within the seed's height and not
        // merely near its ends.
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {285, 403, 13}) && IsNearBySize(C(x).X, R(i).X, 10)
                   && YInsideSpan(C(x), T(i), B(i), -5);
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.54", 1057, i, j);
    });
}

// A partner in the lower part is joined as 1063. Failing that, a stacked 578 merely changes the
// seed to 217, the seed code of block 34, and is itself left unjoined.
void combinationSet1Block55(CombinationContext& ctx)
{
    seedsOfCode(ctx, 1164, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {37, 3673, 306, 628}) && inLowerPartOf(x, i); });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.55", 1063, i, j);
            return;
        }
        const int k = FirstRadical(ctx, [&](int x) { return code(x) == 578 && stackedWith(x, i); });
        if (IsRadicalIndex(ctx, k))
            setCode("C1.55", i, 217);
    });
}

// Puts back the code noted in the first aux value, but only if it is 2064 or 2094 and the seed is
// left of some live radical.
void combinationSet1Block56(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 1164 && (A1(i) == 2064 || A1(i) == 2094)))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return code(x) > 0 && RadicalIsLeftOfRadical(i, x, 8); });
        if (IsRadicalIndex(ctx, j))
            recode("C1.56", i, A1(i));
    });
}

// Builds a group from the seed, a radical k below it and, depending on k, a third radical l. The
// seed's code then picks the result: 43 gives 745, while 137 and 99 give 483 or 278.
void combinationSet1Block57(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {43, 137, 99}))
            return;
        // The seed must cover the middle third of the radical below. If that runs from 100 to 160,
        // the seed has to start left of 120 and end right of 140.
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {272, 3707, 387, 323}) && RadicalIsDirectlyAbove(i, x)
                   && R(x).X - W(x) / 3 < R(i).X && L(x).X + W(x) / 3 > L(i).X;
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        // One past the last slot is no radical index, so l counts as not found whenever neither
        // search below runs.
        int l = ctx.RadicalSlotCount + 1;
        if (RadicalCodeIsAnyOf(k, {272, 3707}))
            l = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {285, 403, 269, 1617, 1444, 19, 13}) && RadicalIsLeftOfRadical(x, k, 7)
                       && R(x).X > L(i).X - DrawingUnit;
            });
        else if (code(k) == 323 && R(i).X > R(k).X && L(i).X < T(k).X)
            l = FirstRadical(ctx, [&](int x) {
                return code(x) == 37 && RadicalWithinXSpanOf(k, x, 0) && RadicalsAlignedInY(x, k);
            });
        // The third radical is required for 272, 3707 and 323. A 387 is enough by itself and is
        // joined with l unset.
        if (!(IsRadicalIndex(ctx, l) || code(k) == 387))
            return;
        const int lp = Partner(ctx, l);
        if (code(i) == 43) {
            join("C1.57", 745, i, k, lp);
            return;
        }
        // A 16 above a 137 or 99 extends the group to 483 and is passed to the join ahead of the
        // seed. A 43 seed has already returned and never gets this far.
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) == 16 && RadicalIsDirectlyAbove(x, i) && RadicalsShareColumn(i, x);
        });
        if (IsRadicalIndex(ctx, m))
            join("C1.57", 483, m, i, k, lp);
        else
            join("C1.57", 278, i, k, lp);
    });
}

void combinationSet1Block58(CombinationContext& ctx)
{
    seedsOfCode(ctx, 281, [&](int i) {
        // The listed codes pass directly, but a 1058 must have a first member whose second
        // companion entry is above zero. hasMember comes first because that entry is read from the
        // member.
        const int j = FirstRadical(ctx, [&](int x) {
            return (RadicalCodeIsAnyOf(x, {1776, 1321, 8020, 8029, 302})
                    || (code(x) == 1058 && hasMember(x) && m1Element(x).Companions[1] > 0))
                   && RadicalWithinYSpanOf(x, i, 0) && IsNearBySize(R(x).X, L(i).X, 8) && C(i).X > R(x).X;
        });
        if (IsRadicalIndex(ctx, j))
            join("C1.58", 2104, i, j);
    });
}

// First tries to join a dot to the seed. A seed still coded 10 after that is tested as the top
// part of a whole character made of three radicals.
void combinationSet1Block59(CombinationContext& ctx)
{
    seedsOfCode(ctx, 10, [&](int i) {
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && RadicalWithinYSpanOf(x, i, 20) && RadicalsAlignedInX(i, x);
        });
        // The code depends on how far the dot reaches past the seed's right end. For a seed 100
        // wide, 25 beyond gives 63, since 100 < 125, while 20 or less gives 1041.
        if (IsRadicalIndex(ctx, j))
            join("C1.59", W(i) < 5 * (R(j).X - R(i).X) ? 63 : 1041, i, j);
        // A successful join changes the seed's code, so this stops a joined seed from also being
        // used for the whole character.
        if (code(i) != 10)
            return;
        const int b = FirstRadical(ctx, [&](int x) {
            return code(x) == 13 && RadicalWithinXSpanOf(x, i, 4) && RadicalWithinYSpanOf(i, x, 20);
        });
        if (!IsRadicalIndex(ctx, b))
            return;
        const int k = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {175, 907}) && RadicalWithinXSpanOf(b, x, 4) && IsNearBySize(B(b).Y, T(x).Y, 10)
                   && T(x).Y > B(i).Y;
        });
        // The character is named directly, so nothing else may be on the pad. The two zeros fill
        // the unused places in the list of allowed radicals.
        if (IsRadicalIndex(ctx, k) && NoOtherRadicals(ctx, i, b, k, 0, 0))
            setDirectKanji("C1.59", 6788);
    });
}

void combinationSet1Block60(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {933, 3736, 363, 1839, 360, 63}))
            return;
        // Level with it: the partner's centre within the seed's y-span, near
        // its right edge (its left edge for 360 and 63).
        const bool onLeft = RadicalCodeIsAnyOf(i, {360, 63});
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {13, 285, 873, 199}) && YInsideSpan(C(x), T(i), B(i), 0)
                   && IsNearBySize(C(x).X, onLeft ? L(i).X : R(i).X, 10);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        // Another radical of these codes in the same row blocks the join. x != i is needed because
        // a 360 or 63 seed would otherwise find itself.
        const int k = FirstRadical(ctx, [&](int x) {
            return x != i && RadicalCodeIsAnyOf(x, {1745, 360, 1041, 63}) && RadicalsShareRow(i, x);
        });
        // Which aux fields this join writes is not settled: none yet.
        if (!IsRadicalIndex(ctx, k))
            join("C1.60", 8, i, j);
    });
}

// With a dot j the order is: a second dot for 226, a crossing stroke for 16, then 8 if the seed is
// empty inside. Once a dot is found the 211 reading further down is not tried.
void combinationSet1Block61(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {61, 2031}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return IsDotLikeRadical(x) && RadicalWithinYSpanOf(x, i, 20) && RadicalsAlignedInX(i, x);
        });
        if (IsRadicalIndex(ctx, j)) {
            const int k = FirstRadical(ctx, [&](int x) {
                // Second dots are accepted before the stroke test. A stroke must really cross the
                // dot j, and both need a member before their first strokes can be compared.
                if (IsDotLikeRadical(x) && x != j && RadicalWithinYSpanOf(x, i, 20) && RadicalsAlignedInX(i, x))
                    return true;
                return RadicalCodeIsAnyOf(x, {13, 403, 285, 873}) && RadicalWithinXSpanOf(x, i, 20)
                       && RadicalsAlignedInY(i, x) && hasMember(j) && hasMember(x)
                       && StrokesCross(rad(j).Members[1], rad(x).Members[1]);
            });
            if (IsRadicalIndex(ctx, k)) {
                join("C1.61", IsDotLikeRadical(k) ? 226 : 16, i, j, k);
                return;
            }
            const int m = FirstRadical(ctx, [&](int x) {
                return code(x) > 0 && x != i && x != j && RadicalCentreInsideRadical(x, i, 0);
            });
            if (IsRadicalIndex(ctx, m))
                return;
            // The dot's overhang and the seed's tag are read before the join, while i and j still
            // describe the separate radicals. A seed without a member gives tag 0.
            const bool across = L(j).X < L(i).X && R(j).X > R(i).X;
            const int tag = hasMember(i) ? m1Element(i).ShapeTag().Y : 0;
            if (join("C1.61", 8, i, j)) {
                if (across)
                    A4(CurrentRadical) = 6113;
                A1(CurrentRadical) = tag;
            }
            return;
        }
        // All four extreme points of the 211 must lie within the seed's spans, with a wide margin
        // of 30 that lets the stroke stick out.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 211 && YInsideSpan(L(x), T(i), B(i), 30) && YInsideSpan(R(x), T(i), B(i), 30)
                   && XInsideSpan(T(x), L(i), R(i), 30) && XInsideSpan(B(x), L(i), R(i), 30)
                   && RadicalsShareColumn(i, x) && RadicalsShareRow(i, x);
        });
        if (!IsRadicalIndex(ctx, k))
            return;
        const int m = FirstRadical(ctx, [&](int x) {
            return code(x) > 0 && x != i && x != k && RadicalCentreInsideRadical(x, i, 0);
        });
        // A wide 211 over a flat seed gives 3107. For a seed 100 by 60, a 211 of width 150
        // qualifies, since 150 > 140 and 84 < 100; with a seed height of 80 it is 16, since 112 is
        // not < 100.
        if (!IsRadicalIndex(ctx, m))
            join("C1.61", W(k) > 1.4 * W(i) && 1.4 * H(i) < W(i) ? 3107 : 16, i, k);
    });
}

void combinationSet1Block62(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // An aux point of (0, 0) counts as not set, and such a 43 is left alone.
        if (!(code(i) == 43 && (P1(i).X != 0 || P1(i).Y != 0)))
            return;
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {226, 520, 950}) && RadicalIsDirectlyAbove(i, x); });
        if (IsRadicalIndex(ctx, j))
            recode("C1.62", i, 211);
    });
}

// Closes an 1810, as built in block 64, with a tick at a point saved in its first member. The
// codes follow block 30: 13 gives 3660, and 403 or 285 gives 722.
void combinationSet1Block63(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 1810 && hasMember(i)))
            return;
        const PadPoint p = m1Element(i).ExtraPoints(3);
        const int j = FirstRadical(ctx, [&](int x) { return RadicalCodeIsAnyOf(x, {13, 403, 285}) && pointAt(p, x); });
        if (IsRadicalIndex(ctx, j))
            join("C1.63", code(j) == 13 ? 3660 : 722, i, j);
    });
}

// Joins a seed to a longer stroke starting level with it, at the right end for the first group and
// at the left end for the others. The first group can end as 1810, the others as 1793 or 1809.
void combinationSet1Block64(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {933, 3736, 363, 1839, 360, 63, 1041}))
            return;
        // A 1041 seed takes the tests of 360 and 63, as in block 66.
        const bool group1 = RadicalCodeIsAnyOf(i, {933, 3736, 363, 1839});
        const int j = FirstRadical(ctx, [&](int x) {
            if (!(RadicalCodeIsAnyOf(x, {13, 505}) && IsNearBySize(T(i).Y, T(x).Y, 15) && B(i).Y < B(x).Y))
                return false;
            if (group1)
                return IsNearBySize(R(i).X, T(x).X, 15);
            // A 505 is accepted only at the right end, so seeds of the second group need a 13.
            return code(x) != 505 && IsNearBySize(L(i).X, T(x).X, 15);
        });
        if (!IsRadicalIndex(ctx, j))
            return;
        if (group1) {
            // One of these codes further right in the row blocks the 1810. The seed stays
            // unjoined, as the return below applies either way.
            const int k = FirstRadical(ctx, [&](int x) {
                return RadicalCodeIsAnyOf(x, {1745, 360, 63, 1041}) && RadicalsShareRow(i, x) && L(x).X > T(j).X;
            });
            if (!IsRadicalIndex(ctx, k))
                join("C1.64", 1810, i, j);
            return;
        }
        const int l = FirstRadical(ctx, [&](int x) { return code(x) == 7 && RadicalIsAboveRadical(i, x) && T(x).Y < B(j).Y; });
        if (IsRadicalIndex(ctx, l)) {
            join("C1.64", 1793, i, j, l);
            return;
        }
        // The drop of the stroke below the seed's bottom, which block 65 reads later. It is above
        // zero because j had to end lower: bottoms at 110 and 190 give 80.
        const int a1 = B(j).Y - B(i).Y;
        const PadPoint p1{L(i).X, B(i).Y};
        if (join("C1.64", 1809, i, j)) {
            A1(CurrentRadical) = a1;
            P1(CurrentRadical) = p1;
        }
    });
}

void combinationSet1Block65(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {1809, 1764}))
            return;
        // A 722-group partner's AuxValue2 is the height of its frame stroke: the
        // seed may be at most four times as tall (0: not measured, no test).
        auto frameFits = [&](int x) { return code(x) == 1810 || A2(x) == 0 || H(i) < 4 * A2(x); };
        // Frames too small for the seed are passed over: with a measured height of 20, a seed 79
        // high fits and one 80 high does not.
        const int j = FirstRadical(ctx, [&](int x) {
            return (code(x) == 1810 || (IsCode722GroupRadical(x) && frameFits(x))) && besideOnRight(x, i);
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.65", 257, i, j);
            return;
        }
        // An 1809 whose drop is short for its height may become 8. With a drop of 30 the height
        // must exceed 90, and a drop of 0, meaning none noted, rules the change out.
        if (!(code(i) == 1809 && A1(i) > 0 && H(i) > 3 * A1(i)))
            return;
        // The size test is left out here on purpose of the rule: a 722-group radical refused above
        // for its height still blocks the rewrite to 8.
        const int k = FirstRadical(ctx, [&](int x) {
            return ((code(x) == 1810 || IsCode722GroupRadical(x)) && besideOnRight(x, i))
                   || (code(x) == 1057 && stackedWith(x, i)) || (code(x) == 297 && RadicalIsAboveRadical(x, i));
        });
        if (!IsRadicalIndex(ctx, k))
            recode("C1.65", i, 8);
    });
}

// The first join gives 1764, which block 65 accepts as a seed beside 1809. Here the stroke is a
// 285 or 403, where block 64 takes a 13.
void combinationSet1Block66(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!RadicalCodeIsAnyOf(i, {360, 63, 1041}))
            return;
        const int j = FirstRadical(ctx, [&](int x) {
            return RadicalCodeIsAnyOf(x, {285, 403}) && IsNearBySize(T(i).Y, T(x).Y, 15) && B(i).Y < B(x).Y
                   && IsNearBySize(L(i).X, T(x).X, 15);
        });
        if (IsRadicalIndex(ctx, j)) {
            join("C1.66", 1764, i, j);
            return;
        }
        // The 569 must start above the seed while its first member starts below the seed's bottom,
        // so the seed lies between the two. hasMember guards the read of that member.
        const int k = FirstRadical(ctx, [&](int x) {
            return code(x) == 569 && RadicalsAlignedInX(x, i) && T(x).Y < T(i).Y && hasMember(x) && m1Element(x).Topmost.Y > B(i).Y;
        });
        if (IsRadicalIndex(ctx, k))
            join("C1.66", 1129, i, k);
    });
}

}  // namespace recogniser::cset1
