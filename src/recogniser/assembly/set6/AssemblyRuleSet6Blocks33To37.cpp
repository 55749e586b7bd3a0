// Assembly set 6, blocks 33 to 37: kind-63 seeds and what hangs from them,
// the re-kinding of kind 137 and the merge of two left-falling strokes, the
// hiragana 6006 (a hook crossed by a vertical with a stroke to its right),
// and dots at the left of kind-82 elements.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }

// R6.309 to R6.312 on one kind-63 seed.
void rules6_309To6_312(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointInsideBox(El(i).AuxPoints(2), Bottom(j), Top(j), 8, 8)
               && Bottom(i).Y + ElementHeightPart(i, 2) > Bottom(j).Y;
    });
    bool skip310 = false;
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return IsHorizontalLike(k, "C") && XInsideStroke(Top(j), k, 10)
                   && Right(k).X - ElementWidthPart(k, 4) > Top(j).X && YInsideSpan(Left(k), Top(j), Top(i), 10);
        });
        if (found(k)) {
            addRadical("R6.309", 991, i, j, k, 0);
            skip310 = true;
        }
    }
    bool skip311 = false;
    if (!skip310) {
        const int l = FirstElement([&](int l) {
            return KindIs(l, {32, 37, 47}) && PointInsideBox(El(i).AuxPoints(2), Bottom(l), El(l).AuxPoints(1), 0, 8);
        });
        if (found(l)) {
            addRadical("R6.310", 332, i, l, 0, 0);
            skip311 = true;
        }
    }
    if (!skip311) {
        const int m = FirstElement([&](int m) { return IsDotStroke(m, 5, 0) && IsInsideElement(m, i); });
        if (found(m))
            addRadical("R6.311", 750, i, m, 0, 0);
    }
    if (Kind(i) == 63 && found(j) && Bottom(j).Y < Bottom(i).Y + U())
        addRadical("R6.312", 45, i, j, 0, 0);
}

// R6.314: a kind-137 element as wide as it is tall whose ends lie level
// becomes kind 40.
void rule6_314(int i)
{
    if (!(2 * W(i) > H(i) && H(i) > 3 * std::abs(V(i, 1).Y - Vn(i).Y)))
        return;
    if (!StrokeMatchesPattern(i, "DarE")
        || V(i, El(i).VertexCount - 1).X >= Left(i).X + ElementWidthPart(i, 3))
        setKind("R6.314", i, 40);
}

// R6.313: a kind-137 element with a left-falling stroke before it and at
// most one vertical beside them becomes kind 13.
void rule6_313(int i)
{
    const int j = LastElement(
        [&](int j) { return IsLeftFalling(j) && SameYSpanLoose(j, i) && Top(j).X < V(i, 1).X; });
    if (j == 0) {
        rule6_314(i);
        return;
    }
    int K = 0;
    const int c = CountElements(
        [&](int k) {
            return k != i && Left(k).X > Left(j).X && Centre(i).X > Right(j).X && SameYSpanLoose(j, k);
        },
        &K);
    if (c == 0 || (c == 1 && IsVerticalLike(K, "B"))) {
        setKind("R6.313", i, 13);
        if (c == 1)
            setKind("R6.313", K, 1);
        return;
    }
    rule6_314(i);
}

// R6.315: a steep left-falling stroke and a shorter one ending beside it
// become kind 140.
void rule6_315(int i)
{
    if (!(Kind(i) == 3 && StrokeChordAngle(i) > 2.5))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointsAdjacent(Right(i), Right(j)) && StrokeChordAngle(i) > StrokeChordAngle(j)
               && 1.3 * StrokeLength(j) < StrokeLength(i);
    });
    if (found(j))
        mergeTraced("R6.315", i, j, 140, [&] { MergeStrokePair(i, j, 140); });
}

// The kinds that may stand at the right of the hiragana's crossed hook.
bool rightStrokeKind(int k) { return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}); }

// R6.316: a hook crossed once by a vertical, a third stroke at the right.
void rule6_316(int i)
{
    if (!KindIs(i, {5, 10, 15, 17, 25, 98, 128}))
        return;
    const int j = FirstElement([&](int j) {
        const bool shape = KindIs(j, {1, 3})
                           || (Kind(j) == 20 && 2 * W(j) < H(j) && 5 * W(j) < QuilloFieldWidth)
                           || (KindIs(j, {5, 57, 124}) && 2.5 * SegmentLength(j, 1) < StrokeLength(j)
                               && 5 * SegmentLength(j, 1) < QuilloFieldWidth);
        if (!(shape && StrokesCross(j, i) && CrossingCount == 1))
            return false;
        return H(i) < 20 * (CrossingPoints[1].Y - Top(j).Y) && W(i) < 20 * (CrossingPoints[1].X - Left(i).X);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return rightStrokeKind(k) && Left(k).X > Right(j).X && Right(k).X > Right(i).X && Top(k).Y < Bottom(i).Y
               && Bottom(k).Y > Top(j).Y && H(k) < std::max(H(i), H(j)) && NothingBetweenHorizontally(i, k)
               && !(SequenceMode && Kind(k) == 2 && Left(k).X > Right(i).X);
    });
    if (!found(k))
        return;
    int l = PadElementCount + 1;
    if (IsVerticalLike(k, "B") && SequenceMode)
        l = FirstElement([&](int l) { return CrossesHorizontal(k, l, Bottom(k).Y); });
    if (!found(l))
        addRadicalIfComplete("R6.316", 6006, i, j, k, 0);
}

// R6.317: the same hiragana from a right-falling or kind-20 hook, its
// partners drawn just before and after it.
void rule6_317(int i)
{
    if (!((Kind(i) == 4 && StrokeBendSense(i) < 0) || (Kind(i) == 20 && 1.3 * H(i) > W(i))))
        return;
    const int j = ContinueElement(std::max(i - 1, 1) - 1, [&](int j) {
        if (!(KindIs(j, {1, 3}) && StrokeBendSense(j) >= 0 && StrokesCross(j, i) && CrossingCount == 1))
            return false;
        const PadPoint c = CrossingPoints[1];
        return Centre(i).Y > c.Y && 8 * PointDistance(c, Top(j)) > H(i) && 5 * PointDistance(c, Left(i)) > W(i);
    });
    if (!found(j) || j > i + 1)
        return;
    const int k = ContinueElement(i, [&](int k) {
        return rightStrokeKind(k) && Left(k).X > Right(j).X && Right(k).X > Right(i).X && Top(k).Y < Bottom(i).Y
               && H(k) < H(i) && NothingBetweenHorizontally(i, k);
    });
    if (found(k) && k <= i + 2)
        addRadicalIfComplete("R6.317", 6006, i, j, k, 0);
}

// R6.318: one or two dots at the left of a kind-82 element (or a kind-4
// stroke tagged 162), with a left-falling stroke at its foot.
void rule6_318(int i)
{
    if (!(Kind(i) == 82 || (Kind(i) == 4 && El(i).Tags(7) == 162)))
        return;
    const PadPoint& v1 = V(i, 1);
    int XR = 0;
    if (El(i).SegmentTypes[1] == 1) {
        XR = v1.X + ElementWidthPart(i, 10);
    } else {
        PadPoint P{};
        FindSegmentPoint(i, 1, "D=H", P);
        XR = P.X;
    }
    if (Centre(i).X < XR || Left(i).X > XR)
        XR = v1.X + ElementWidthPart(i, 5);
    // The conditions the two dots share, from "right end left of the centre" on.
    auto dotPlace = [&](int d) {
        return Right(d).X < Centre(i).X && Left(d).X < XR + StrokeLength(d) / 2 && Bottom(d).Y < Top(i).Y + U()
               && Bottom(d).Y > Top(i).Y - 1.5 * H(i);
    };
    auto dotReach = [&](int d) { return Right(d).X >= v1.X || (3 * StrokeLength(d) <= H(i) && Kind(d) == 4); };
    int j = FirstElement([&](int j) {
        return (IsDotStroke(j, 4, 7) || IsDotStroke(j, 4, 3))
               && Right(j).X > std::min(Left(i).X, v1.X - ElementWidthPart(j, 2)) && dotPlace(j)
               && (Kind(j) != 3 || (V(i, 2).Y < v1.Y && XInsideSpan(Bottom(j), v1, V(i, 2), 8))) && dotReach(j);
    });
    int k = PadElementCount + 1;
    if (found(j))
        k = FirstElement([&](int k) {
            return IsDotStroke(k, 4, 7) && k != j && Right(k).X > v1.X - ElementWidthPart(k, 2) && dotPlace(k)
                   && dotReach(k);
        });
    if (found(k) && Top(k).Y > Top(j).Y)
        std::swap(j, k);
    int l = 0;
    if (found(j) && (El(i).Tags(9) == 6 || Kind(i) == 4)) {
        l = FirstElement([&](int l) {
            return Kind(l) == 3 && near(Bottom(l).Y, Bottom(i).Y, 7) && near(Left(l).X, Left(i).X, 5)
                   && Left(l).X < V(i, 2).X + U() && Bottom(l).Y > V(i, 3).Y && 2 * W(l) < W(i);
        });
        if (!found(l))
            l = 0;
    }
    if (Kind(i) == 4 && l == 0)
        return;
    if (found(j) && addRadical("R6.318", 2162, i, j, l, 0) && found(k))
        SetCurrentRadicalExtra(k);
}

}  // namespace

void ruleSet6Block33()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 63)
            rules6_309To6_312(i);
    });
}

void ruleSet6Block34()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 137)
            rule6_313(i);
    });
    ForEachSeedElement(rule6_315);
}

void ruleSet6Block35() { ForEachSeedElement(rule6_316); }

void ruleSet6Block36() { ForEachSeedElement(rule6_317); }

void ruleSet6Block37() { ForEachSeedElement(rule6_318); }

}  // namespace recogniser::set6b
