// Assembly set 1, blocks 51 to 53: compound elements grown from a vertical
// with a bent stroke and a bottom (kind 61), from a bent stroke and the
// stroke closing it (kinds 42, 66, 83 and the end-joint chain), and from a
// kind-19 corner and the horizontal over it (kind 41 and others).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// The kind is narrowed to one byte on its way into MergeStrokePair, so a caller must stay within 0
// to 255. Element a is the one that lives on; later code goes on reading a, not b.
void mergeInto(const char* label, int a, int b, int kind)
{
    mergeTraced(label, a, b, kind, [&] { MergeStrokePair(a, b, std::uint8_t(kind)); });
}

// The outcome is read back from the table: the trace is written only when a has taken the wanted
// kind and both b and c are marked absorbed, so a merge that did not go through leaves no trace.
void mergeThree(const char* label, int a, int b, int c, int kind)
{
    MergeStrokeTriple(a, b, c, std::uint8_t(kind));
    if (Kind(a) == kind && Kind(b) == KindAbsorbed && Kind(c) == KindAbsorbed)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + ", " + std::to_string(c) + " into " + std::to_string(a) + " as kind "
                   + std::to_string(kind);
        });
}

// The first element after s that passes (none past the table's end).
template <typename Test>
int firstAfter(int s, Test pass)
{
    return ContinueElement(s, pass);
}

// Each search builds on the strokes found before it, and the first failure ends the rule with
// nothing changed. The middle horizontal k and the inner stroke m serve as evidence only: they are
// not passed to the merge, which joins i, j and the bottom l.
void rule1_76(int i)
{
    // The scan for j runs from one place before the seed to two after it: i = 5 gives s = 3 and x
    // from 4 to 7, while i = 1 is clamped to s = 0 and x from 1 to 3. The later searches share
    // this lower bound but not the upper one.
    const int s = std::max(i - 2, 0);
    int j = 0;
    for (int x = s + 1; x <= i + 2 && x <= PadElementCount && j == 0; ++x)
        if (KindIs(x, {5, 12, 15, 17, 140}) && PointsRoughlyNear(Top(i), Left(x)) && near(Bottom(i).Y, Bottom(x).Y, 7))
            j = x;
    if (j == 0)
        return;
    // The order of the tests matters, because each StrokesCross call replaces CrossingPoints. The
    // left overhang is measured at the crossing with i, the right one at the crossing with j, and
    // k must stick out by at least DU() on both sides.
    const int k = firstAfter(s, [&](int x) {
        return IsHorizontalLike(x, "B") && YInsideStroke(Left(x), i, 4) && YInsideStroke(Right(x), i, 4)
               && CentreWithinXSpanOf(x, j) && StrokesCross(i, x) && CrossingPoints[1].X - Left(x).X >= DU()
               && StrokesCross(j, x) && Right(x).X - CrossingPoints[1].X >= DU();
    });
    if (!found(k))
        return;
    // Both ends must lie between k and the feet of i and j, with a tolerance of 6, which keeps the
    // bottom from being taken from above the middle horizontal.
    const int l = firstAfter(s, [&](int x) {
        return IsHorizontalLike(x, "B") && (near(Left(x).X, Bottom(i).X, 15) || XInsideSpan(Left(x), Bottom(i), Left(j), 0))
               && near(Right(x).X, Right(j).X, 10) && YInsideSpan(Left(x), Left(k), Bottom(i), 6)
               && YInsideSpan(Right(x), Right(k), Bottom(j), 6);
    });
    if (!found(l))
        return;
    // Y grows downwards. The inner stroke is either an upright as tall as i, or a dot inside j
    // that is not confined to the height of k and ends above the foot of l.
    const int m = firstAfter(s, [&](int x) {
        return (KindIs(x, {1, 3}) && IsTallElement(x) && SameYSpan(i, x) && Top(j).Y - ElementHeightPart(i, 8) < Top(x).Y
                && IsWithinXSpanOf(x, j))
               || (IsDotStroke(x, 5, 0) && IsInsideElement(x, j) && (Bottom(x).Y < Bottom(k).Y || Top(x).Y > Top(k).Y)
                   && Bottom(x).Y < Bottom(l).Y);
    });
    if (!found(m))
        return;
    // The ends of the bottom are copied while l is still an element of its own; the merge that
    // absorbs it comes after.
    El(i).AuxPoints(2) = Left(l);
    El(i).AuxPoints(1) = Right(l);
    mergeThree("R1.76", i, j, l, 61);
}

// The chain tried when a bent stroke has no closing horizontal.
void rule1_77Chain(int i)
{
    // seedEnd and partnerEnd are vertex numbers: the first row asks whether vertex 2 of a kind-1
    // stroke meets vertex 1 of the seed, and then gives kind 23.
    struct Item {
        int kind, seedEnd, partnerEnd, result;
        // The seed is itself of kind 20, so the row that looks for a second kind-20 stroke has to
        // leave the seed out.
        bool otherThanSeed;
    };
    for (const Item& it : {Item{1, 1, 2, 23, false}, Item{2, 3, 1, 26, false}, Item{20, 3, 1, 84, true}}) {
        const int x = FirstElement([&](int x) {
            return Kind(x) == it.kind && (!it.otherThanSeed || x != i) && EndsMeet(i, it.seedEnd, x, it.partnerEnd);
        });
        if (found(x)) {
            mergeInto("R1.77", i, x, it.result);
            return;
        }
    }
    const int x93 = FirstElement([&](int x) { return Kind(x) == 47 && EndsMeet(i, 3, x, 3); });
    if (found(x93)) {
        mergeInto("R1.77", i, x93, 93);
    } else {
        const int x95 = FirstElement([&](int x) { return Kind(x) == 47 && EndsMeet(i, 1, x, 1); });
        if (found(x95)) {
            mergeInto("R1.77", i, x95, 95);
            return;
        }
    }
    const int a = FirstElement([&](int a) { return Kind(a) == 48 && PointsNear(Bottom(i), Left(a)); });
    if (!found(a))
        return;
    // The search goes on from the top of a, so the strokes must form a path from the foot of i
    // through a to b. Finding a without b merges nothing here.
    const int b = FirstElement([&](int b) { return Kind(b) == 2 && PointsNear(Top(a), Left(b)); });
    if (found(b))
        mergeThree("R1.77", i, a, b, 88);
}

// A kind-19 partner is tried first, then a closing horizontal, and the end-joint chain only when
// no horizontal qualifies. A horizontal that was chosen and then refused does not lead to the
// chain.
void rule1_77(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 19 && PointsNear(Left(i), Top(j)) && near(Bottom(i).Y, Bottom(j).Y, 10);
    });
    if (found(j)) {
        // When the foot of i reaches j's right end the two strokes close the shape alone (66).
        // Otherwise a separate kind-2 stroke has to reach that foot, starting clearly to the right
        // of j (83).
        if (PointsNear(Bottom(i), Right(j))) {
            mergeInto("R1.77", i, j, 66);
        } else {
            const int k = FirstElement([&](int k) {
                return Kind(k) == 2 && PointsNear(Bottom(i), Right(k)) && Right(j).X + ElementWidthPart(i, 10) < Left(k).X;
            });
            if (found(k))
                mergeThree("R1.77", i, j, k, 83);
        }
        // Once a kind-19 partner exists the rule ends here, even if neither merge was possible.
        return;
    }
    // k becomes the candidate whose right end is nearest the foot of i, and r the last one that
    // did not improve on it. Distances 9, 4, 6 leave k on the second and r on the third; on a tie
    // the earlier one stays k.
    int k = 0, r = 0, best = 1000;
    for (int x = 1; x <= PadElementCount; ++x) {
        const bool shape = (Kind(x) == 2 && PointsNear(Bottom(i), Right(x)))
                           || (SequenceMode && IsHorizontalLike(x, "B") && PointsRoughlyNear(Bottom(i), Right(x))
                               && Right(x).X < Bottom(i).X + DU());
        if (!(shape && Left(i).Y + ElementHeightPart(i, 3) < Right(x).Y
              && (near(Left(i).X, Left(x).X, 10) || (El(i).Tags(10) == 1022 && near(Left(i).X, Left(x).X, 7)))))
            continue;
        const int d = PointDistance(Bottom(i), Right(x));
        if (d < best) {
            best = d;
            k = x;
        } else {
            r = x;
        }
    }
    // A lower r replaces k when the gap between their right ends is more than a sixth of the drop
    // from i's top to r. With i's top at 10 and r at 100, a k at 80 gives 120 > 90 and yields,
    // while a k at 90 gives 60 and stays.
    if (k != 0 && r != 0 && r != k && Right(r).Y > Right(k).Y && 6 * (Right(r).Y - Right(k).Y) > Right(r).Y - Top(i).Y
        && !found(FirstElement([&](int x) {
               return (IsHorizontalLike(x, "B") && x != k && x != r && SameXSpan3(i, x) && IsWithinYSpanOf(x, i))
                      || (IsVerticalLike(x, "B") && XInsideSpan(Top(x), Left(r), Right(r), 5) && IsWithinYSpanOf(r, x)
                          && Centre(i).Y < Top(r).Y);
           })))
        k = r;
    if (k == 0) {
        rule1_77Chain(i);
        return;
    }
    const bool spoiled = found(FirstElement([&](int x) {
        if (MeetsStrokeFromAbove(x, k, 1, 10) && Bottom(i).Y - ElementHeightPart(i, 3) < Top(x).Y)
            return true;
        if (IsVerticalLike(x, "B") && PointsAdjacent(Top(x), Left(i)) && SameYSpan(x, i)
            && Bottom(x).Y - ElementHeightPart(x, 8) < Left(k).Y && 3 * PointDistance(Left(k), Bottom(i)) > W(k))
            return true;
        // Another horizontal nearer to the foot of i casts doubt on k. If k ends 20 away, a stroke
        // passing at 3 spoils it (15 < 20) and one at 4 does not; if k ends exactly on the foot,
        // this test cannot spoil it.
        if (IsHorizontalLike(x, "B") && x != k && x != i
            && (PointDistance(Bottom(i), Right(x)) < PointDistance(Right(k), Bottom(i))
                || 5 * DistanceToStroke(Bottom(i), x) < PointDistance(Right(k), Bottom(i))))
            return true;
        return KindIs(x, {45, 51}) && CentreWithinXSpanOf(x, k) && IsWithinYSpanOf(k, x);
    }));
    // A bottom starting well to the right of i's left end is refused, unless some other horizontal
    // lies within the height of i and spans its centre.
    const bool shortBottom = Left(i).X + ElementWidthPart(i, 4) < Left(k).X
                             && !found(FirstElement([&](int x) {
                                    return x != k && IsHorizontalLike(x, "B") && CentreWithinXSpanOf(i, x) && IsWithinYSpanOf(x, i);
                                }));
    if (!spoiled && !shortBottom)
        mergeInto("R1.77", i, k, 42);
}

// The partners are tried in a fixed order: the horizontal above, a rising vertical, a dot, a
// descending vertical, a flat stroke, and a taller bent stroke. If the horizontal is refused the
// search moves on, whereas a rising vertical ends the rule even when it is not merged.
void rule1_78(int i)
{
    const double w = W(i);
    const int j = MinElementBy(
        [&](int x) {
            // The top of i may lie from a tenth of its width left of j's left end to a third right
            // of it: for a width of 60, less than 6 to the left and less than 20 to the right.
            return Kind(x) == 2 && near(Left(x).Y, Top(i).Y, 20) && Top(i).Y + ElementHeightPart(i, 3) >= Left(x).Y
                   && Left(x).X - w / 10 < Top(i).X && Top(i).X < Left(x).X + w / 3 && near(Right(x).X, Right(i).X, 8);
        },
        [&](int x) { return PointDistance(Top(i), Left(x)); }, 1000);
    if (found(j)) {
        // The join is blocked by an active stroke that starts nearer to i's top than j is, or by a
        // vertical joining the right ends of i and j. A kind-1 vertical spanning i and over 1.5
        // times its height is let through.
        const bool blocked = found(FirstElement([&](int x) {
            if (x != j && x != i && IsActiveElement(x) && PointDistance(First(x), Top(i)) < DistanceToStroke(Top(i), j)
                && !PointsAdjacent(Left(j), Top(i)))
                return true;
            return IsVerticalLike(x, "B") && PointsRoughlyNear(Right(i), Bottom(x)) && near(Right(j).Y, Top(x).Y, 10)
                   && !(Kind(x) == 1 && IsWithinYSpanOf(i, x) && H(x) > 1.5 * H(i));
        }));
        if (!blocked && NothingBetweenVertically(j, i) && (!SequenceMode || 5 * PointDistance(Top(i), Left(j)) < W(j))) {
            // Here j is the survivor, so the tag and the word go on j. The overhang is measured
            // before the merge, while j is still the plain horizontal.
            if (Left(j).X < Top(i).X - W(j) / 20.0)
                El(j).Tags(4) = 23;
            mergeInto("R1.78", j, i, 41);
            El(j).AuxWords(2) = 3708;
            return;
        }
    }
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && PointsNear(Right(i), Bottom(k)) && SameYSpan(i, k)
               && Right(i).X - ElementWidthPart(i, 5) < Bottom(k).X;
    });
    if (found(k)) {
        // n stays 0 unless l, m and n are all found around the vertical; when they are, k is taken
        // to belong to that larger group and i is left unmerged.
        int n = 0;
        const int l = FirstElement([&](int l) { return Kind(l) == 3 && PointsNear(Left(l), Top(k)); });
        if (found(l)) {
            const int m = FirstElement([&](int m) {
                return IsHorizontalLike(m, "B") && IsWithinYSpanOf(m, k) && near(Left(m).X, Right(k).X, 15);
            });
            if (found(m))
                n = Member(FirstElement([&](int n) {
                    return IsVerticalLike(n, "B") && IsWithinXSpanOf(n, m) && near(Top(n).Y, Right(m).Y, 15);
                }));
        }
        if (n == 0)
            mergeInto("R1.78", i, k, 40);
        return;
    }
    const int dot = FirstElement([&](int x) {
        return IsDotStroke(x, 3, 0) && PointInsideStroke(Right(i), x)
               && (Kind(x) != 20
                   || (3 * StrokeLength(x) < StrokeLength(i) && PointInsideBox(Right(i), Left(x), Bottom(x), 10, 5)));
    });
    if (found(dot)) {
        mergeInto("R1.78", i, dot, 152);
        return;
    }
    const int down = FirstElement([&](int x) {
        return Kind(x) == 1 && (PointsAdjacent(Right(i), Top(x)) || (x == i + 1 && PointsNear(Right(i), Top(x))));
    });
    if (found(down)) {
        mergeInto("R1.78", i, down, 23);
        return;
    }
    const int flat = FirstElement([&](int x) { return Kind(x) == 2 && EndsMeet(i, 1, x, 2); });
    if (found(flat)) {
        mergeInto("R1.78", i, flat, 26);
        return;
    }
    const int x = FirstElement([&](int x) {
        return KindIs(x, {15, 17, 20}) && PointsNear(Top(i), Left(x)) && H(x) > (3 * H(i)) / 2;
    });
    if (!found(x))
        return;
    // If a kind-3 stroke lies closer to the start of x than the top of i does, that start is taken
    // to belong to the other stroke and nothing is merged.
    if (Centre(x).Y < Right(i).Y && found(FirstElement([&](int y) {
            return Kind(y) == 3 && PointInsideBox(First(x), Bottom(y), Top(y), -1, 10)
                   && DistanceToStroke(First(x), y) < PointDistance(Top(i), First(x));
        })))
        return;
    El(i).AuxPoints(1) = Right(i);
    El(i).AuxPoints(2) = V(i, 2);
    mergeInto("R1.78", i, x, 71);
}

void rule1_79(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 10, 12, 15, 17, 20, 98}) && PointsNear(Top(i), First(j)) && Vn(i).Y - DU() < Bottom(j).Y
               && (StrokesCross(i, j) || PointsNear(Right(i), Bottom(j)));
    });
    // A 19 with a 20 is left alone here; rule1_77 handles that pair from the bent stroke's side.
    if (!found(j) || (Kind(i) == 19 && Kind(j) == 20))
        return;
    El(i).AuxPoints(2) = V(i, El(i).VertexCount - 1);
    // The crossing is computed afresh so that CrossingPoints belongs to this pair. The lower of
    // the first two points is kept: of Y values 40 and 72, the one at 72.
    if (StrokesCross(i, j))
        El(i).AuxPoints(1) = CrossingPoints[2].Y > CrossingPoints[1].Y ? CrossingPoints[2] : CrossingPoints[1];
    else
        El(i).AuxPoints(1) = Right(i);
    mergeInto("R1.79", i, j, 61);
}

}  // namespace

// The walk over the verticals is finished before the kind-20 walk begins, so the second walk sees
// the kinds and absorbed strokes the first one left.
void ruleSet1Block51()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {1, 3}) && IsTallElement(i))
            rule1_76(i);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 20)
            rule1_77(i);
    });
}

void ruleSet1Block52()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 19 && El(i).Tags(3) != 457)
            rule1_78(i);
    });
}

void ruleSet1Block53()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {9, 19}) && Bottom(i).X < Right(i).X)
            rule1_79(i);
    });
}

}  // namespace recogniser::set1
