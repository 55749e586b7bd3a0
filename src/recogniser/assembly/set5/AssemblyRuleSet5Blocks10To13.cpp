// Assembly set 5, blocks 10 to 13: joins onto hooked and bent strokes. A
// short falling stroke before a kind-125 element, a stroke under a hooked
// element with a dot beside it, a run of strokes along a wide element, and
// the bars at the foot and top of a bent stroke (radicals or a kind-148
// element).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <utility>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

// Tests seed elements against geometric rules that look for partner strokes near them, then merges
// strokes into one element or records a radical. Partners come from FirstElement searches, and an
// index of PadElementCount + 1 stands for nothing found. Blocks 10 to 12 each apply a single rule.
// Block 13 branches: block13Seed looks for a bar at the seed's foot, hands over to rule5_51 when
// there is no usable one, and to rules5_48To5_50 when the bar at the top is missing. The rules
// read and change the same pad, so their order matters.
int U() { return DrawingUnit; }
const PadPoint& Prev(int e) { return V(e, El(e).VertexCount - 1); }
int Len(int e) { return StrokeLength(e); }
int SegLen(int e, int s) { return SegmentLength(e, s); }

// Accepts a seed in one of five ways; kinds 5 and 20 pass without a measurement. The others need a
// long enough final part, for example a kind-57 element whose first segment is under half its last
// one, or the tag value 2162 on an active element.
bool block11Seed(int i)
{
    const TPadElement& e = El(i);
    const int n = e.VertexCount;
    // The n > 1 test comes before the segment lookups, so a last segment exists. The clamp holds
    // the SegmentTypes index between 1 and SegmentTypeCount, while SegLen still measures the real
    // last segment. With a first segment of 10, the last must be longer than 30.
    return KindIs(i, {5, 20})
           || (Kind(i) == 15 && IsTallElement(i) && e.SegmentTypes[2] == 1 && 2 * SegLen(i, 2) > H(i))
           || (Kind(i) == 57 && IsTallElement(i) && 2 * SegLen(i, 1) < SegLen(i, n - 1))
           || (IsActiveElement(i) && El(i).Tags(5) == 2162)
           || (Kind(i) == 4 && n > 1 && e.SegmentTypes[std::clamp(n - 1, 1, SegmentTypeCount)] == 1
               && 3 * SegLen(i, 1) < SegLen(i, n - 1));
}

// R5.45 step 1: the stroke under the seed.
bool underHook(int i, int j)
{
    // The kind of j decides which of its points must lie near the seed's foot: its top, a point
    // traced along it for kind 126, or just the height of its left end for kind 2.
    bool first = false;
    if (KindIs(j, {7, 29, 32})) {
        first = PointsRoughlyNear(Bottom(i), Top(j));
    } else if (Kind(j) == 126) {
        PadPoint r{};
        TraceStrokeFromPoint(j, First(j), Prev(j), 'T', r);
        first = PointsRoughlyNear(Bottom(i), r);
    } else if (Kind(j) == 2) {
        first = near(Bottom(i).Y, Left(j).Y, 10);
    }
    // The foot must land in the first third of j. If j runs from x 0 to 90, a foot at 20 passes
    // (40 < 70) and one at 30 fails (60 < 60 is false).
    if (first && Bottom(i).X > Left(j).X && 2 * (Bottom(i).X - Left(j).X) < Right(j).X - Bottom(i).X
        && 2 * DistanceToStroke(Bottom(i), j) < H(i))
        return true;
    // Second way in, tried when the foot test fails: a wide stroke that starts beside the lower
    // part of the seed, is wider than it, and begins closer to it than a tenth of its own width.
    return KindIs(j, {2, 4}) && IsWideElement(j) && Top(i).Y + ElementHeightPart(i, 3) < Left(j).Y
           && Left(j).Y < Bottom(i).Y && XInsideSpan(Left(j), Bottom(i), Right(i), -4) && W(j) > W(i)
           && 10 * DistanceToStroke(Left(j), i) < W(j);
}

// R5.48 to R5.50: j found at the foot but no bar at the top.
void rules5_48To5_50(int i, int j)
{
    // R5.48: a hook at the right.
    int l = FirstElement([&](int l) {
        return KindIs(l, {9, 19}) && Top(l).Y < Top(i).Y + U() && near(Right(l).X, Right(i).X, 5)
               && YInsideSpan(Bottom(l), Top(i), Bottom(i), 10) && Left(l).X > Left(j).X - U();
    });
    if (found(l)) {
        // A further bar at the height of the hook's top, with both ends in line with j, selects
        // the four-part radical. Either way the chain ends here, whatever addRadical answers.
        const int m = FirstElement([&](int m) {
            return Kind(m) == 2 && near(Bottom(m).Y, Top(l).Y, 10) && near(Left(m).X, Left(j).X, 3)
                   && near(Right(m).X, Right(j).X, 3);
        });
        if (found(m))
            addRadical("R5.48", 1397, i, j, m, l);
        else
            addRadical("R5.48", 367, i, j, l, 0);
        return;
    }
    // R5.49: a stroke standing on j's left part.
    int k = FirstElement([&](int k) {
        // The last test keeps k's top away from the seed's left end: for a k 50 high the gap must
        // be more than 10.
        return KindIs(k, {1, 3}) && XInsideSpan(Bottom(k), Left(j), Right(j), 10) && near(Bottom(k).Y, Left(j).Y, 10)
               && Top(k).Y < Top(i).Y && 5 * PointDistance(Left(i), Top(k)) > H(k);
    });
    if (found(k)) {
        l = FirstElement([&](int l) {
            return l != j && Kind(l) == 2 && !FindStrokeWithin(l, 0, 0) && near(Bottom(l).Y, Top(k).Y, 10)
                   && XInsideSpan(Top(k), Left(l), Right(l), 5);
        });
        if (found(l))
            addRadical("R5.49", 941, i, j, k, l);
        else
            addRadical("R5.49", 533, i, j, k, 0);
        return;
    }
    // R5.50: runs of strokes at the seed's left.
    k = FirstElement([&](int k) {
        return Kind(k) == 3 && near(Top(k).Y, Top(i).Y, 15)
               && (near(Top(k).X, Left(i).X, 15) || near(Top(k).X, Left(j).X, 15));
    });
    if (found(k)) {
        // A vertical that begins on k, nearer to it than the seed's start is to k's top, cancels
        // k. Resetting k to the not-found index sends control on to the search for y.
        const int x = FirstElement([&](int x) {
            return IsVerticalLike(x, "B") && PointInsideBox(Top(x), Bottom(k), Top(k), 0, 10)
                   && DistanceToStroke(Top(x), k) < PointDistance(First(i), Top(k));
        });
        if (found(x))
            k = PadElementCount + 1;
    }
    if (found(k)) {
        mergeTraced("R5.50", k, i, 68, [&] { MergeStrokeRun(k, i, j, 68); });
        return;
    }
    // One of six placements is enough for y, and finding it rules out radical 10 below. A y that
    // is neither a fitting kind 1 nor kind 70 therefore leaves the strokes as they are.
    const int y = FirstElement([&](int y) {
        return (IsVerticalLike(y, "B") && IsWithinXSpanOf(y, j) && Bottom(y).Y > Top(i).Y && Top(y).Y < Bottom(j).Y)
               || (IsVerticalLike(y, "B") && PointsRoughlyNear(Top(y), Left(i)))
               || (KindIs(y, {13, 19}) && PointsRoughlyNear(Top(y), Left(j)))
               || (IsHorizontalLike(y, "B") && IsWithinYSpanOf(y, i) && SameXSpan3(y, j))
               || (IsHorizontalLike(y, "B") && Kind(i) == 10 && Left(y).Y < Left(i).Y && SameXSpan3(y, i))
               || (IsHorizontalLike(y, "B") && Bottom(i).Y > Right(j).Y && Right(y).Y > Right(j).Y && SameXSpan3(y, j)
                   && near(Right(y).Y, Bottom(i).Y, 20));
    });
    if (!found(y)) {
        // No radical when the foot meets j's right end with little overhang. With j 100 wide, an
        // overhang of 20 blocks it (100 > 80) and one of 30 does not.
        if (!(PointsRoughlyNear(Bottom(i), Right(j)) && W(j) > 4 * (Right(j).X - Bottom(i).X)))
            addRadicalIfInOrder("R5.50", 10, i, j, 0, 0);
        return;
    }
    if (Kind(y) == 1 && PointsNear(Top(y), Left(i)) && Bottom(y).Y > Bottom(j).Y + H(i) / 2.0)
        mergeTraced("R5.50", y, i, 69, [&] { MergeStrokeRun(y, i, j, 69); });
    else if (Kind(y) == 70)
        mergeTraced("R5.50", y, i, 70, [&] { MergeStrokeTriple(y, i, j, 70); });
}

// R5.51: two horizontals and a vertical on a kind-20 seed.
void rule5_51(int i)
{
    if (Kind(i) != 20)
        return;
    auto bar = [&](int e) { return Kind(e) == 2 && SameXSpan8(e, i) && YInsideSpan(Right(e), Top(i), Bottom(i), 20); };
    int j = FirstElement(bar);
    if (!found(j))
        return;
    int k = FirstElement([&](int k) { return k != j && bar(k); });
    if (!found(k))
        return;
    // Puts the lower bar in k, since Y grows downwards: right ends at 80 and 40 are swapped so
    // that j is the one at 40. The tests below and the merge depend on this order.
    if (Right(k).Y < Right(j).Y)
        std::swap(j, k);
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 3, 16}) && Bottom(l).Y > Bottom(k).Y - U() && Top(l).Y < Top(i).Y + U()
               && XInsideSpan(Top(l), Left(i), Right(i), 10)
               && (Right(k).Y + ElementHeightPart(i, 4) >= Bottom(i).Y || Top(l).Y <= Top(i).Y);
    });
    // The vertical l is evidence only and is not merged. The lower bar must lie below the seed's
    // centre; it is joined to the seed, while the upper bar's index is kept in Tags(12).
    if (found(l) && Centre(i).Y < Right(k).Y) {
        El(i).Tags(11) = 63;
        El(i).Tags(12) = j;
        mergeTraced("R5.51", i, k, 148, [&] { MergeStrokePair(i, k, 148); });
    }
}

// Works as a decision tree on the foot bar j and the top bar k. Several branches return without
// adding anything, because a stroke they found contradicts the radical, and no later branch is
// tried then.
void block13Seed(int i)
{
    // R5.47: a horizontal at the foot and one at the top right.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && near(Bottom(i).Y, Centre(j).Y, 15) && Bottom(i).Y < Right(j).Y + H(i) / 2.0
               && near(Left(i).X, Left(j).X, 3) && Bottom(i).X + ElementWidthPart(j, 10) < Right(j).X
               && Right(j).X - Bottom(i).X < 1.1 * (Bottom(i).X - Left(j).X);
    });
    // x is a lower horizontal ending at the seed's foot. It makes j the wrong foot bar, so the
    // seed goes to R5.51 just as if j had not been found.
    int x = PadElementCount + 1;
    if (found(j))
        x = FirstElement(
            [&](int x) { return Kind(x) == 2 && Right(x).Y > Right(j).Y && PointsNear(Bottom(i), Right(x)); });
    if (!found(j) || found(x)) {
        rule5_51(i);
        return;
    }
    const int k = FirstElement([&](int k) {
        return k != j && Kind(k) == 2 && YInsideSpan(Right(k), Top(i), Top(j), 5)
               && (near(Right(k).X, Right(i).X, 10) || near(Right(k).X, Right(j).X, 10));
    });
    if (!found(k)) {
        rules5_48To5_50(i, j);
        return;
    }
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 3}) && SameYSpan(l, i) && XInsideSpan(Top(l), Left(i), Right(i), 10)
               && XInsideSpan(Bottom(l), Left(j), Right(j), 10);
    });
    if (found(l)) {
        // A second vertical standing on j stops radical 1021, and the return below applies in both
        // cases.
        const int m = FirstElement([&](int m) {
            return m != l && IsVerticalLike(m, "B") && XInsideSpan(Bottom(m), Left(j), Right(j), 10)
                   && near(Bottom(m).Y, Top(j).Y, 10);
        });
        if (!found(m))
            addRadical("R5.47", 1021, i, j, k, l);
        return;
    }
    // The twin of k is another bar than k itself.
    const int m = FirstElement([&](int m) {
        return m != j && m != k && Kind(m) == 2 && SameXSpan8(m, k) && YInsideSpan(Right(m), Top(i), Bottom(i), 5);
    });
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return IsVerticalLike(n, "B") && PointsRoughlyNear(Top(n), First(i)) && near(Bottom(i).Y, Bottom(n).Y, 5);
        });
        if (!found(n) && addRadical("R5.47", 1745, i, k, m, 0))
            currentRadical().ExtraWords(1) = Bottom(i).Y - std::max(Bottom(k).Y, Bottom(m).Y);
        return;
    }
    // A stroke that starts in the upper half of the seed and passes below j selects the merge
    // instead of a radical. The top bar k is not merged; its index goes into Tags(12).
    const int n = FirstElement([&](int n) {
        return KindIs(n, {1, 3, 16, 30}) && XInsideSpan(Top(n), Left(i), Right(i), 10) && Centre(i).Y > Top(n).Y
               && Bottom(n).Y > Bottom(j).Y;
    });
    if (found(n)) {
        mergeTraced("R5.47", i, j, 148, [&] { MergeStrokePair(i, j, 148); });
        El(i).Tags(11) = 63;
        El(i).Tags(12) = k;
    } else if (!PointsRoughlyNear(Bottom(i), Right(j))) {
        addRadicalIfInOrder("R5.47", 1041, i, k, j, 0);
    }
}

}  // namespace

// R5.44: the two-point stroke must be shorter than the seed is high and end where the seed starts.
// It is passed to the merge first, ahead of the seed.
void ruleSet5Block10()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 125)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 4 && El(j).VertexCount == 2 && Len(j) < H(i) && PointsNear(V(j, 2), First(i));
        });
        if (found(j))
            mergeTraced("R5.44", j, i, 51, [&] { MergeStrokePairIfAdjacent(j, i, 51); });
    });
}

void ruleSet5Block11()
{
    ForEachSeedElement([](int i) {
        if (!block11Seed(i))
            return;
        const int j = FirstElement([&](int j) { return underHook(i, j); });
        if (!found(j))
            return;
        // The dot confirms the join but is not merged. Its right end must lie left of j's middle,
        // and its height is bounded: with the seed's top at 100 and j's bottom at 140, the dot's
        // bottom must be below 40.
        const int k = FirstElement([&](int k) {
            return IsDotStroke(k, 4, 7) && std::min(Left(i).X, First(i).X - ElementWidthPart(k, 2)) < Right(k).X
                   && Right(k).X < Right(j).X - W(j) / 2.0 && V(i, 2).X + Len(k) / 2 > Left(k).X
                   && Bottom(k).Y < Top(i).Y + U() && Bottom(k).Y > Top(i).Y - 1.5 * (Bottom(j).Y - Top(i).Y);
        });
        if (found(k))
            mergeTraced("R5.45", i, j, 82, [&] { MergeStrokePairIfAdjacent(i, j, 82); });
    });
}

// R5.46: needs a lower horizontal that meets the seed's end and a kind-3 stroke at its left side.
// The latter may start at the seed's left end or between the left ends of the two strokes.
void ruleSet5Block12()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {5, 10, 20, 140}) && IsWideElement(i)))
            return;
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "B") && SameXSpan3(i, j) && Left(j).Y > Left(i).Y
                   && PointsRoughlyNear(Right(j), Last(i));
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3
                   && (PointsRoughlyNear(Left(i), Top(k))
                       || (YInsideSpan(Top(k), Left(i), Left(j), 5) && near(Top(k).X, Left(i).X, 15)));
        });
        if (found(k))
            mergeTraced("R5.46", i, j, 68, [&] { MergeStrokeRun(i, j, k, 68); });
    });
}

// Takes only seeds whose lowest point lies right of their centre, which is the side where
// block13Seed expects the foot.
void ruleSet5Block13()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {5, 10, 20}) && Centre(i).X < Bottom(i).X)
            block13Seed(i);
    });
}

}  // namespace recogniser::set5
