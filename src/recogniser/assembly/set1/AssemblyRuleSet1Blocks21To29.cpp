// Assembly set 1, blocks 21 to 29: a falling or flat stroke joined to the
// vertical whose foot it meets (kinds 8, 151, 152) unless the pair belongs
// to a larger shape; codes left in verticals beside hooks; short hooks
// merged onto verticals; a stroke crossed by a dot or by two flat strokes;
// and a few re-kindings.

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

// Reshapes the stroke list: pairs and triples are merged into new kinds, tag words are set, kinds
// are changed, and a few radicals are recorded. A block function filters the seeds, then its rule
// finds partners and looks for strokes that speak against the change before making it. Because a
// merge alters the elements themselves, measurements of the original pair have to be taken
// beforehand, and the kind is read afterwards to see whether the merge took hold. CrossingPoints
// and CrossingCount are shared and describe the latest StrokesCross call.
int Len(int e) { return StrokeLength(e); }
double chord(int e) { return StrokeChordAngle(e); }

void setTag(const char* label, int e, int k, int value)
{
    // Replaces whatever the tag word held, without comparing it first.
    El(e).Tags(k) = value;
    TraceRuleWith(TraceSet, label, [&] {
        return "Tags[" + std::to_string(k) + "] of " + std::to_string(e) + " := " + std::to_string(value);
    });
}

// Joins the seed to an upright j whose foot rests on it. It first collects the surroundings a and
// h, then looks for a stroke b that would claim the pair for a larger shape. What passes is merged
// into j, as kind 152 with a third stroke or as kind 8 without, and a kind 8 result may get tags.
void rule1_41(int i)
{
    // A seed with more than two points is also limited in length. One 60 long needs a j longer
    // than 90, or else a field wider than 240 together with a j longer than 30. A seed with just
    // two points skips this test.
    const int j = FirstElement([&](int j) {
        return j != i && IsVerticalLike(j, "B") && chord(j) < 2.0
               && ((PointInsideBox(Bottom(j), Left(i), Right(i), 20, -2) && 4 * DistanceToStroke(Bottom(j), i) < H(j))
                   || PointsAdjacent(Bottom(j), Left(i)))
               && (El(i).VertexCount == 2 || 1.5 * Len(i) < Len(j)
                   || (4 * Len(i) < QuilloFieldWidth && Len(i) < 2 * Len(j)));
    });
    if (!found(j))
        return;
    // Picks the nearest such stroke to the right of j that ends at about the seed's level. The
    // filter keeps the distance positive, so the smallest value is the closest one.
    int a = MinElementBy(
        [&](int a) { return KindIs(a, {4, 13, 14, 103}) && Top(a).X > Top(j).X && near(Bottom(a).Y, Bottom(i).Y, 4); },
        [&](int a) { return Top(a).X - Top(j).X; });
    // Turns a miss into 0, the value the later tests on a compare with.
    a = Member(a);
    const int h = Member(FirstElement([&](int h) {
        return KindIs(h, {20, 42, 148}) && PointsRoughlyNear(First(h), Top(j)) && Bottom(h).Y < Bottom(j).Y;
    }));
    // Taken once as the yardstick for rivals: another stroke with First or Vn as close to j's foot
    // as the seed is, ties included, blocks the merge.
    const int dist = DistanceToStroke(Bottom(j), i);
    // Anything that makes the pair part of a larger shape.
    const int b = FirstElement([&](int x) {
        if (x != i && x != j && (PointDistance(First(x), Bottom(j)) <= dist || PointDistance(Vn(x), Bottom(j)) <= dist))
            return true;
        if (x != i && x != j && XInsideSpan(Top(j), Left(x), Right(x), 4) && Top(j).Y + ElementHeightPart(j, 5) < Bottom(x).Y
            && StrokesCross(x, j) && Top(j).Y + ElementHeightPart(j, 5) < CrossingPoints[1].Y)
            return true;
        // A flat stroke starting near j's top normally blocks the merge. It is let through if it
        // lies within a's height and runs past a's top, if it lies within h's height, or if h is
        // kind 20 and the stroke ends near its foot.
        if (x != i && Kind(x) == 2 && Kind(j) == 1 && YInsideSpan(Left(x), Top(j), Top(i), 10)
            && near(Left(x).X, Top(j).X, 20) && !(a != 0 && IsWithinYSpanOf(x, a) && Top(a).X < Right(x).X)
            && (h == 0 || (!IsWithinYSpanOf(x, h) && (Kind(h) != 20 || !PointsRoughlyNear(Right(x), Bottom(h))))))
            return true;
        if (x != i && Kind(x) == 2 && IsWithinXSpanOf(j, x) && near(Bottom(j).Y, Top(x).Y, 20) && Bottom(i).Y > Bottom(x).Y)
            return true;
        // Applies when j stands far to the right on the seed. For a seed from X 100 to 190 with
        // j's foot at 170, the left part is 70 and twice the right part is 40, so the test holds.
        if (x != i && Kind(x) == 2 && Kind(j) == 1 && Bottom(j).X - Left(i).X > 2 * (Right(i).X - Bottom(j).X)
            && YInsideSpan(Left(x), Top(j), Top(i), 10) && near(Right(x).X, Top(j).X, 20))
            return true;
        if (x != j && KindIs(x, {1, 59}) && PointInsideBox(Bottom(x), Left(i), Right(i), 0, 0))
            return true;
        return Kind(x) == 4 && Kind(j) == 3 && near(Top(x).Y, Top(j).Y, 10) && Bottom(x).X < Bottom(j).X
               && XInsideSpan(Bottom(x), Left(i), Right(i), 20) && Centre(j).Y < Bottom(x).Y && Bottom(x).Y < Bottom(i).Y;
    });
    int d = 0;
    // The pair c and d is sought only if nothing blocked the merge. A found d can therefore
    // replace the length and angle tests below, but cannot lift a refusal by b.
    if (!found(b)) {
        const int c = FirstElement([&](int c) {
            return Kind(c) == 4 && Top(c).Y < Right(i).Y && (near(Top(c).Y, Top(j).Y, 10) || Top(c).Y > Top(j).Y)
                   && Left(c).X > Top(j).X && Right(i).X + H(j) > Left(c).X;
        });
        if (found(c))
            d = Member(FirstElement([&](int d) {
                return KindIs(d, {1, 2, 3}) && Len(d) < 1.5 * Len(c) && PointInsideBox(Left(d), Left(c), Right(c), 10, 20);
            }));
    }
    // Without d, the seed's first segment must be shorter than one and a half times j's, so a j
    // segment of 60 allows less than 90.
    if (!((!found(b) && SegmentLength(i, 1) < 1.5 * SegmentLength(j, 1) && chord(i) < 3.0) || d != 0))
        return;
    if (DistanceToStroke(Bottom(j), i) > 2 * DU())
        return;
    if (Kind(j) == 4 && 1.5 * W(i) > H(i) && 1.5 * H(j) > W(j) && PointsRoughlyNear(Right(i), Right(j)))
        return;
    // Recorded now because the merge changes both strokes and later crossing tests overwrite the
    // point. With a seed 30 high, j's foot must reach more than 10 below the crossing.
    const bool crossed = StrokesCross(i, j) && H(i) < 3 * (Bottom(j).Y - CrossingPoints[1].Y);
    const int next = i + 1;
    // The three strokes must follow one another as j, i and next. Comparing i with PadElementCount
    // comes first so that next cannot run past the last element.
    if (i < PadElementCount && j == i - 1 && Kind(next) == 4 && Top(j).Y + ElementHeightPart(j, 6) < Top(next).Y
        && (PointInsideBox(Right(i), Top(next), Bottom(next), 0, 0) || PointsRoughlyNear(Right(i), Bottom(next)))
        && Top(next).Y + ElementHeightPart(next, 4) < Right(i).Y) {
        MergeStrokeTriple(j, i, next, 152);
        if (Kind(j) == 152)
            TraceRuleWith(TraceSet, "R1.41", [&] {
                return "merged " + std::to_string(i) + ", " + std::to_string(next) + " into " + std::to_string(j) + " as kind 152";
            });
    } else if (3 * (Right(i).X - Bottom(j).X) > Bottom(j).X - Left(i).X) {
        mergeTraced("R1.41", j, i, 8, [&] { MergeStrokePairIfAdjacent(j, i, 8); });
    }
    // The kind of j shows whether a merge above took hold. If not, a second chance needs a stroke
    // q that starts at j's top and comes down far enough towards a, and exactly one element
    // counted by CrossesHorizontal at a's foot. This merge goes through MergeStrokePair, not the
    // variant that depends on adjacency.
    if (Kind(j) != 8 && Kind(j) != 152 && a != 0) {
        const int q = FirstElement([&](int q) {
            return ((((Kind(q) == 3 || IsHorizontalLike(q, "L")) && PointsNear(Top(j), Left(q)))
                     || ((Kind(q) == 42 || (Kind(q) == 15 && El(q).Tags(11) == 1025)) && PointsNear(Top(j), First(q))))
                    && Bottom(q).Y + ElementHeightPart(a, 4) > Top(a).Y);
        });
        if (found(q) && CountElements([&](int x) { return CrossesHorizontal(a, x, Bottom(a).Y); }) == 1)
            mergeTraced("R1.41", j, i, 8, [&] { MergeStrokePair(j, i, 8); });
    }
    if (Kind(j) == 8) {
        if (H(j) < 1.2 * W(i))
            setTag("R1.41", j, 12, 43);
        if (crossed)
            setTag("R1.41", j, 10, 211);
    }
}

// Joins the seed to a stroke j met by its right end and keeps the result in i as kind 151. Most of
// the work after finding j is looking for reasons to refuse: a crowded margin, a rival stroke n, a
// closed outline through p and q, or an upright t above s and j.
void rule1_42(int i)
{
    const int j = FirstElement([&](int j) {
        bool meets = Kind(j) == 4 && PointInsideBox(Right(i), Top(j), Bottom(j), -2, 8);
        // A kind 1 stroke is accepted only directly after the seed, with the element before the
        // seed standing over it. The check that i is above 1 keeps h from falling below the first
        // element.
        if (!meets && Kind(j) == 1 && j == i + 1 && i > 1) {
            const int h = i - 1;
            meets = (IsVerticalLike(h, "B") || Kind(h) == 3) && XInsideStroke(Bottom(h), i, 40) && Top(h).Y < Top(i).Y
                    && Bottom(h).Y < Bottom(i).Y + DU() && YInsideStroke(Right(i), j, 5)
                    && near(Right(i).X, Centre(j).X, 15) && 1.5 * DistanceToStroke(Right(i), j) < H(j);
        }
        // Lengths are whole numbers, so the limit is rounded down: a seed 41 long gives 61, and j
        // may be at most 60.
        return meets && Len(j) < (3 * Len(i)) / 2 && H(j) < DrawingSize / 2;
    });
    if (!found(j))
        return;
    if (!NothingBetweenHorizontally(i, j))
        return;
    if (Kind(i) == 3 && !IsHorizontalLike(i, "L") && 1.2 * Len(j) > Len(i))
        return;
    // Widens the pair's box by its own height. A pair from Y 100 to 140 and X 50 to 150 has hh 40,
    // which puts the margin lines at Y 60 and 180 and at X 10 and 190.
    const int T = std::min(Top(i).Y, Top(j).Y), B = std::max(Bottom(i).Y, Bottom(j).Y);
    const int hh = B - T, lx = Left(i).X - hh, rx = Right(j).X + hh;
    // A stroke coming from above whose foot lands over the seed, short of its right end, excuses
    // the pair from the margin test.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3}) && Top(k).Y < T && Bottom(k).Y > T - hh && Bottom(k).Y < B + hh
               && Bottom(k).X > Left(i).X - DU() && Right(i).X - ElementWidthPart(i, 5) > Bottom(k).X;
    });
    if (!found(k)) {
        // Something crossing the margin of one pair-height around the pair.
        const int m = FirstElement([&](int x) {
            const bool row = (Top(x).Y < T - hh && T - hh < Bottom(x).Y) || (Top(x).Y < B + hh && B + hh < Bottom(x).Y);
            const bool column = (Left(x).X < rx && rx < Right(x).X) || (Left(x).X < lx && lx < Right(x).X);
            return (row && (Left(x).X < rx || Right(x).X > lx)) || (column && (Top(x).Y < B || Bottom(x).Y > T));
        });
        if (found(m))
            return;
    }
    // Collects strokes that have a better claim to i or j. In the last case a kind 3 stroke passes
    // the seed and reaches further below it than above: with the seed from Y 100 to 110 and n from
    // 80 to 140, that is 30 against 20.
    const int n = FirstElement([&](int n) {
        if (KindIs(n, {16, 25, 98}) && (PointInsideStroke(Right(i), n) || PointInsideStroke(Centre(i), n)))
            return true;
        if (Kind(n) == 5 && IsBesideVertically(j, n) && near(Left(n).X, Right(i).X, 5) && StrokesCross(n, j)
            && YInsideSpan(CrossingPoints[1], Top(n), Bottom(n), 7))
            return true;
        if (KindIs(n, {2, 4, 20, 42}) && n != j && 4 * PointDistance(First(n), Top(j)) < Len(j))
            return true;
        return Kind(n) == 3 && IsWithinYSpanOf(i, n) && XInsideSpan(Top(n), Left(i), Right(i), 10)
               && Bottom(n).Y - Bottom(i).Y > Top(i).Y - Top(n).Y;
    });
    if (found(n))
        return;
    // Strokes next to each other in index order may lie further apart. For j 60 long, the gap must
    // be under 30 if j follows i directly and under 20 otherwise.
    const int f = j == i + 1 ? 2 : 3;
    // Called again here because the search for n may have left a different crossing in
    // CrossingPoints. If the strokes cross, the end of i beyond the crossing must be less than a
    // fifth of the part before it: under 10 for 50.
    const bool cross = StrokesCross(i, j);
    if (!((!cross && f * DistanceToStroke(Right(i), j) < Len(j))
          || (cross && 5 * PointDistance(CrossingPoints[1], Right(i)) < PointDistance(Left(i), CrossingPoints[1]))))
        return;
    // Together p and q test whether j is the right side of a closed outline, with p meeting its
    // top, q its foot, and both beginning near the seed's left end.
    const int p = FirstElement([&](int p) {
        return p != i && p != j && (IsHorizontalLike(p, "B") || Kind(p) == 47) && PointsRoughlyNear(Right(p), Top(j))
               && near(Left(p).X, Left(i).X, 5);
    });
    int q = 0;
    if (found(p)) {
        q = Member(FirstElement([&](int q) {
            return q != i && q != j && q != p
                   && (IsHorizontalLike(q, "B")
                       || (Kind(q) == 19 && Top(q).Y < Left(i).Y && Left(i).X + ElementWidthPart(i, 4) > Left(q).X))
                   && PointsRoughlyNear(Right(q), Bottom(j)) && Bottom(q).Y > Bottom(i).Y && near(Left(q).X, Left(i).X, 5);
        }));
        // A flat closing stroke counts only with an upright joining the two.
        if (q != 0 && Kind(q) != 19
            && !found(FirstElement([&](int r) {
                   return r != j && IsVerticalLike(r, "R") && PointsRoughlyNear(Top(r), Left(p))
                          && PointsRoughlyNear(Bottom(r), Left(q)) && YInsideSpan(Centre(r), Left(p), Left(q), 4);
               })))
            q = 0;
    }
    int t = 0;
    // Tried only when no closed outline was found. Here s is a kind 3 stroke level with j that
    // starts close to it, and t is an upright coming down between them from above, which refuses
    // the merge.
    if (q == 0) {
        const int s = FirstElement([&](int s) {
            return s != i && Kind(s) == 3 && SameYSpan(s, j) && near(Top(s).X, Top(j).X, 5) && Left(s).X < Left(i).X + DU()
                   && Right(s).X > Left(i).X && W(i) > 2 * (Left(j).X - Right(s).X);
        });
        if (found(s))
            t = Member(FirstElement([&](int t) {
                return Kind(t) == 1 && Top(s).X - 3 * DU() < Top(t).X && Top(t).X < Top(j).X + 3 * DU()
                       && Top(t).Y < Top(s).Y - 2 * DU() && Bottom(t).Y > Top(i).Y;
            }));
    }
    // The outline blocks the merge only if one of its two strokes is kind 2 and at least one of
    // them truly meets j under the stricter PointsNear test.
    if (q != 0 && (Kind(p) == 2 || Kind(q) == 2) && (PointsNear(Right(p), Top(j)) || PointsNear(Right(q), Bottom(j))))
        return;
    if (t != 0)
        return;
    mergeTraced("R1.42", i, j, 151, [&] { MergeStrokePairIfAdjacent(i, j, 151); });
}

// Recognises an upright j with the seed on its right and k on its left, both holding a flat stroke
// of their own. Nothing is merged; the upright is marked with 1726 in Tags[4].
void rule1_43(int i)
{
    const int j = FirstElement([&](int j) {
        return ((Kind(j) == 1 && IsWithinYSpanOf(i, j)) || (KindIs(j, {23, 44}) && IsBesideVertically(j, i)))
               && Left(i).X + ElementWidthPart(i, 4) > Top(j).X && NothingBetweenHorizontally(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {19, 41, 54}) && IsWithinYSpanOf(k, j) && Right(k).X - ElementWidthPart(k, 4) < Top(j).X
               && NothingBetweenHorizontally(k, j);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsHorizontalLike(l, "B") && CentreWithinXSpanOf(l, k) && IsWithinYSpanOf(l, k);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && CentreWithinXSpanOf(m, i) && IsWithinYSpanOf(m, i);
    });
    if (!found(m))
        return;
    if (Kind(j) == 1) {
        setTag("R1.43", j, 4, 1726);
        return;
    }
    // When j is kind 23 or 44 the mark does not go on j. It goes on a separate upright n standing
    // between k and j, and without one nothing is written.
    const int n = FirstElement([&](int n) {
        return IsVerticalLike(n, "B") && XInsideSpan(Top(n), Right(k), Right(j), 20) && near(Bottom(n).Y, Bottom(k).Y, 15)
               && YInsideSpan(Top(n), Top(j), Bottom(j), 10);
    });
    if (found(n))
        setTag("R1.43", n, 4, 1726);
}

// Gathers a frame around the seed: j descends from its left end past its foot, k lies below with a
// matching width, and l is the only stroke above.
void rule1_44(int i)
{
    const int j = FirstElement([&](int j) {
        return (IsVerticalLike(j, "B") || KindIs(j, {23, 44})) && near(Top(j).Y, Top(i).Y, 10)
               && near(Left(i).X, Top(j).X, 10) && Bottom(j).Y > Bottom(i).Y;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && SameXSpan3(k, i) && YInsideSpan(Left(k), Bottom(i), V(j, 2), 10);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) { return IsOnlyStrokeAbove(l, i, 1, 5); });
    if (!found(l))
        return;
    int m = 0;
    // An upright needs a further stroke m running on from its foot. A j of kind 23 or 44 goes
    // without, and m stays 0 as an empty place.
    if (!KindIs(j, {23, 44})) {
        m = FirstElement([&](int m) { return KindIs(m, {5, 10, 15, 17, 20}) && PointsRoughlyNear(Bottom(j), Left(m)); });
        if (!found(m))
            return;
    }
    // The seed's second tag word names a sixth member (none when not positive).
    addRadical8("R1.44", 928, i, j, k, l, m, El(i).Tags(12), 0, 0);
}

// Attaches a small three-point stroke at the foot of the upright seed, making kind 13. Its first
// segment must be flat and clearly the longer one: with 45 for the first, the second must be under
// 30.
void rule1_45(int i)
{
    const int j = FirstElement([&](int j) {
        const std::uint8_t second = El(j).SegmentTypes[2];
        return IsActiveElement(j) && El(j).VertexCount == 3 && H(i) > 1.5 * H(j) && PointsAdjacent(Bottom(i), Left(j))
               && First(j).X == Left(j).X && V(j, 3).Y < First(j).Y && El(j).SegmentTypes[1] == SegHorizontal
               && (second == SegVertical || second == SegDiagonalDownLeft || second == SegDiagonalDownRight)
               && 1.5 * SegmentLength(j, 2) < SegmentLength(j, 1);
    });
    if (found(j))
        mergeTraced("R1.45", i, j, 13, [&] { MergeStrokePair(i, j, 13); });
}

// Attaches a short stroke to the right end of the seed. The seed must be more than three times as
// tall as j is long, so a height of 90 allows less than 30. The seed's own kind picks the result:
// 19 becomes 13, and 4 becomes 14.
void rule1_46(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 4}) && PointsAdjacent(Right(i), Bottom(j)) && chord(j) > chord(i) && 3 * Len(j) < H(i);
    });
    if (!found(j))
        return;
    const int kind = Kind(i) == 19 ? 13 : 14;
    mergeTraced("R1.46", i, j, kind, [&] { MergeStrokePair(i, j, std::uint8_t(kind)); });
}

// Tries three outcomes in turn: a dot that crosses the seed, then two flat strokes on it, both
// giving code 6035, and last a change of kind that only kind 103 can reach.
void rule1_47(int i)
{
    // One crossing is not enough for a dot. CrossingCount belongs to the call just before it, so
    // the order of these tests matters.
    const int d = FirstElement([&](int d) {
        return IsDotLikeElement(d) && StrokesCross(i, d) && CrossingCount > 1
               && YInsideSpan(CrossingPoints[1], Top(i), Bottom(i), 10);
    });
    if (found(d)) {
        addTraced("R1.47", 6035, {i, d}, [&] { AddRadicalIfComplete(6035, i, d, 0, 0); });
        return;
    }
    const int j = FirstElement([&](int j) {
        return j != i && KindIs(j, {2, 5, 10, 130}) && StrokesCross(i, j) && CrossingCount == 1
               && YInsideSpan(CrossingPoints[1], Top(i), Bottom(i), 10);
    });
    if (found(j)) {
        // Only j was tested for crossing the seed; k is accepted by matching j's span and ending
        // within the seed's height. The two kinds must differ unless both are 2. If no k turns up,
        // the rule goes on to the change of kind.
        const int k = FirstElement([&](int k) {
            return k != i && KindIs(k, {2, 5, 10, 130}) && (Kind(k) != Kind(j) || Kind(k) == 2) && SameXSpan8(j, k)
                   && YInsideSpan(Bottom(k), Top(i), Bottom(i), 10);
        });
        if (found(k)) {
            addTraced("R1.47", 6035, {i, j, k}, [&] { AddRadicalIfComplete(6035, i, j, k, 0); });
            return;
        }
    }
    if (Kind(i) != 103 || OnlyDotsLeft(i, 0, 0, 0))
        return;
    const int l = FirstElement([&](int l) { return Kind(l) == 3 && SameYSpan(l, i) && Top(l).X < Top(i).X; });
    // Kind 8 needs a narrow shape with a long fourth segment and no kind 3 stroke level with it on
    // the left. Segments of 10, 20 and 40 in a box 60 high and 30 wide pass, as 30 is below 40 and
    // 60 above 45.
    if (!found(l) && SegmentLength(i, 2) + SegmentLength(i, 3) < SegmentLength(i, 4) && H(i) > 1.5 * W(i)) {
        El(i).Tags(11) = 160;
        rekind("R1.47", i, 8);
    } else {
        rekind("R1.47", i, 13);
    }
    // Set for both outcomes. The test after it can also give a kind 13 result the value 160 in
    // Tags[11], going by how low Vn lies.
    El(i).Tags(12) = 1;
    if (Bottom(i).Y - ElementHeightPart(i, 5) < Vn(i).Y)
        El(i).Tags(11) = 160;
}

}  // namespace

void ruleSet1Block21()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {2, 3}) && chord(i) > 2.4)
            rule1_41(i);
    });
}

void ruleSet1Block22()
{
    ForEachSeedElement([](int i) {
        // Only kind 3 has to pass the angle test here, whereas block 21 asks it of kind 2 as well.
        if (Kind(i) == 2 || (Kind(i) == 3 && chord(i) > 2.4))
            rule1_42(i);
    });
}

void ruleSet1Block23()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {20, 42, 48, 148}))
            rule1_43(i);
    });
}

void ruleSet1Block24()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 148)
            rule1_44(i);
    });
}

void ruleSet1Block25()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 1)
            rule1_45(i);
    });
}

void ruleSet1Block26()
{
    ForEachSeedElement([](int i) {
        const int n = El(i).VertexCount;
        if (KindIs(i, {4, 19}) && (n == 3 || n == 4))
            rule1_46(i);
    });
}

void ruleSet1Block27()
{
    ForEachSeedElement([](int i) {
        // A kind 8 stroke is taken only while its first companion entry is 0; the other four kinds
        // come in regardless.
        if (KindIs(i, {13, 14, 103, 130}) || (Kind(i) == 8 && El(i).Companions[1] == 0))
            rule1_47(i);
    });
}

// Changes a kind 103 stroke whose Tags[11] is 6 into kind 19 when a recognised element is centred
// over its width and lies beside it.
void ruleSet1Block28()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 103 && El(i).Tags(11) == 6))
            return;
        const int j = FirstElement([&](int j) {
            return IsRecognizedElement(j) && CentreWithinXSpanOf(j, i) && IsBesideVertically(j, i);
        });
        if (found(j))
            rekind("R1.48", i, 19);
    });
}

// Turns a kind 9 stroke into kind 11 when a similar one stands level with it, on either side, with
// nothing between them.
void ruleSet1Block29()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 9 && Vn(i).Y > Left(i).Y))
            return;
        // Kind 11 is accepted as a partner so that a pair of kind 9 strokes converts fully: once
        // the first has become 11, the second still finds it when its own turn comes.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {9, 11}) && Vn(j).Y > Left(j).Y && SameYSpan(j, i)
                   && ((Left(j).X > Left(i).X && NothingBetweenHorizontally(i, j))
                       || (Left(i).X > Left(j).X && NothingBetweenHorizontally(j, i)));
        });
        if (found(j))
            rekind("R1.49", i, 11);
    });
}

}  // namespace recogniser::set1
