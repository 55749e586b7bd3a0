// Assembly set 6, blocks 95 to 109, the set's closing blocks: seeds of the
// higher kinds that earlier rules and merges made (151, 164, 161, 43, 42,
// 31, 142, 59, 51, 9, 11, 19, 52) and falling strokes of kinds 5, 10 and 15;
// the undoing of the kind-82 re-kinding when block 106 runs again; and a
// walk over the radical list for the 226 records.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <string>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }

// R6.400: a vertical rising into a kind-151 element from above (34).
void rule6_400(int i)
{
    if (Kind(i) != 151)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && XInsideSpan(Bottom(j), Left(i), Right(i), 5)
               && YInsideSpan(Bottom(j), Top(i), Bottom(i), 10) && Top(j).Y < Top(i).Y;
    });
    if (!found(j))
        return;
    const PadPoint top = Top(j);
    if (addRadical("R6.400", 34, i, j))
        currentRadical().KeyPointB = top;
}

// R6.401: a left-falling stroke beside a kind-164 element, starting higher.
void rule6_401(int i)
{
    if (Kind(i) != 164)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && SameXSpan3(i, j) && Top(i).Y > Top(j).Y && NothingBetweenHorizontally(j, i);
    });
    if (found(j))
        addRadical("R6.401", 2060, j, i);
}

// R6.402: a dot or a left-falling stroke across the fifth vertex of a
// kind-161 element (170 with the left-falling stroke, else 77). An element
// of fewer than five vertices is read at its last vertex.
void rule6_402(int i)
{
    if (Kind(i) != 161)
        return;
    const PadPoint v5 = V(i, std::min(5, El(i).VertexCount));
    const int j = FirstElement([&](int j) {
        const bool shape = IsDotStroke(j, 3, 2)
                           || (Kind(j) == 3 && v5.Y - Top(j).Y < Bottom(j).Y - v5.Y && Bottom(j).X < v5.X);
        return shape && PointInsideBox(v5, V(j, 1), Vn(j), -4, -4);
    });
    if (!found(j))
        return;
    if (Kind(j) == 3)
        addRadical("R6.402", 170, i, j);
    else
        addRadical("R6.402", 77, i, j);
}

// R6.403: two hooks end to end, with a left-falling stroke or a dot at the
// second one's end (170, 77).
void rule6_403(int i)
{
    if (!KindIs(i, {9, 11, 52}))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {8, 9, 11, 52, 152}) && j != i
               && (PointInsideBox(Vn(i), Top(j), Left(j), 20, 20) || PointInsideBox(V(j, 1), V(i, 2), Vn(i), 20, 20));
    });
    if (!found(j))
        return;
    if (Kind(j) == 152) {
        addRadical("R6.403", 77, i, j);
        return;
    }
    const PadPoint e = Vn(j);
    const int k = FirstElement([&](int k) {
        if (Kind(k) == 3
            && (PointInsideBox(e, Top(k), Bottom(k), 0, 20)
                || (near(Top(k).X, e.X, 15) && e.Y + ElementHeightPart(j, 5) > Top(k).Y))
            && Bottom(k).Y - e.Y > (e.Y - Top(k).Y) - U())
            return true;
        return IsDotStroke(k, 4, 1) && YInsideSpan(e, Top(k), Bottom(k), 20) && near(Right(j).X, Left(k).X, 10);
    });
    if (!found(k))
        return;
    if (Kind(k) == 3) {
        const bool above = e.Y < Top(k).Y;
        if (addRadical("R6.403", 170, i, j, k) && above)
            currentRadical().KeyPointA.X = 2120;
    } else {
        addRadical("R6.403", 77, i, j, k);
    }
}

// R6.404: a short stroke crossing a kind-5/15 element once (1032 with a
// kind-34 element under the same span, else 907 for a crossing low in the
// seed and inside the short stroke).
void rule6_404(int i)
{
    if (!KindIs(i, {5, 15}))
        return;
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {4, 58}) && El(j).Tags(3) != 1165 && StrokeLength(j) < StrokeLength(i)))
            return false;
        if (!StrokesCross(i, j))
            return false;
        return CrossingCount == 1
               && (YInsideSpan(CrossingPoints[1], Top(i), Bottom(i), 5)
                   || XInsideSpan(CrossingPoints[1], Left(i), Right(i), 5));
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 34 && SameXSpan8(k, i) && near(Bottom(k).Y, Bottom(i).Y, 5) && Vn(k).Y < Top(i).Y;
    });
    if (found(k)) {
        addRadical("R6.404", 1032, i, j, k);
        return;
    }
    if (!StrokesCross(i, j))
        return;
    if (CrossingCount != 1)
        return;
    const PadPoint c = CrossingPoints[1];
    const PadPoint first = V(i, 1);
    if (Top(i).Y + ElementHeightPart(i, 10) < c.Y && 10 * PointDistance(c, Left(j)) > PointDistance(c, Right(j))
        && PointDistance(c, Left(j)) < 10 * PointDistance(c, Right(j))) {
        if (addRadical("R6.404", 907, i, j))
            currentRadical().KeyPointA = first;
    }
}

// R6.406: a kind-40 element at the seed's top with a bar on it (3697).
void rule6_406(int i)
{
    if (Kind(i) != 43)
        return;
    const int s = FirstElement([&](int s) {
        return Kind(s) == 40 && IsWithinXSpanOf(s, i) && YInsideSpan(Top(i), Top(s), Bottom(s), 5);
    });
    if (!found(s))
        return;
    const int t = FirstElement(
        [&](int t) { return Kind(t) == 2 && IsWithinXSpanOf(s, t) && near(Bottom(t).Y, Top(s).Y, 20); });
    if (found(t))
        addRadical("R6.406", 3697, i, s, t);
}

// R6.405: a kind-43 element over a wider bar: a merge into a frame (kind
// 66) when something other than a vertical lies inside it, else 187 with a
// stroke meeting it from above, 109 with a small mark beside it, or 563.
// Every way out goes on to R6.406.
void rule6_405(int i)
{
    int j = MinElementBy(
        [&](int e) {
            return (Kind(e) == 2 && near(Top(e).Y, Bottom(i).Y, 20))
                   || (IsHorizontalLike(e, "L") && YInsideSpan(Bottom(i), Top(e), Bottom(e), 0));
        },
        [&](int e) {
            const int a = DistanceToStroke(V(i, 1), e);
            const int b = DistanceToStroke(Vn(i), e);
            return a + b;
        });
    if (!(found(j) && Left(j).X < Left(i).X && Right(j).X > Right(i).X && W(j) > W(i)))
        return;
    // Something other than a vertical inside the seed.
    const int l = FirstElement(
        [&](int l) { return !IsVerticalLike(l, "B") && CentreWithinXSpanOf(l, i) && IsWithinYSpanOf(l, i); });
    const int m = FirstElement([&](int m) {
        return m != i && m != j && IsTallElement(m) && XInsideSpan(Bottom(m), Left(j), Left(i), 20)
               && near(Bottom(m).Y, Left(j).Y, 10);
    });
    int n = PadElementCount + 1;
    if (found(m))
        n = FirstElement([&](int n) {
            return n != i && n != j && n != m && IsTallElement(n) && XInsideSpan(Bottom(n), Right(i), Right(j), 20)
                   && near(Bottom(n).Y, Right(j).Y, 10);
        });
    int p = PadElementCount + 1;
    if (Centre(j).X - U() < Left(i).X)
        p = FirstElement([&](int p) {
            return IsVerticalLike(p, "B") && XInsideStroke(Top(p), j, 3) && near(Top(p).Y, Centre(j).Y, 7);
        });
    if (found(n) || found(p))
        return;
    if (found(l)) {
        const auto span = [&](int e) { return PointDistance(V(i, 1), Left(e)) + PointDistance(Vn(i), Right(e)); };
        const int nearer = MinElementBy([&](int e) { return Kind(e) == 2; }, span, span(j));
        if (found(nearer))
            j = nearer;
        const bool F = IsWithinXSpanOf(i, j) && 1.3 * W(i) < W(j);
        mergeTraced("R6.405", i, j, 66, [&] { MergeStrokePair(i, j, 66); });
        if (F) {
            El(i).Tags(8) = 109;
            TraceRule(TraceSet, "R6.405", "stroke " + std::to_string(i) + " noted 109");
        }
        return;
    }
    const int n1 = El(i).VertexCount;
    if (V(i, 1).X >= V(i, 2).X + U() && Vn(i).X <= V(i, n1 - 1).X - U()) {
        const int q = FirstElement([&](int q) { return MeetsStrokeFromAbove(q, i, 2, 5); });
        if (found(q)) {
            addRadical("R6.405", 187, i, j, q);
            return;
        }
    }
    const int saved = El(i).SavedKind;
    const bool lookForR = El(i).Tags(12) == 6002 || saved == 100 || saved == 112 || saved == 118 || saved == 133;
    int r = 0;
    if (lookForR) {
        r = FirstElement([&](int r) { return IsActiveElement(r) && IsWithinXSpanOf(r, i) && IsBesideVertically(r, i); });
        if (!found(r))
            return;
    }
    if (r != 0 && KindIs(r, {112, 118, 133}))
        addRadical("R6.405", 109, i, r, j);
    else
        addRadical("R6.405", 563, i, j);
}

void rules6_405To6_406(int i)
{
    if (Kind(i) != 43)
        return;
    rule6_405(i);
    rule6_406(i);
}

// R6.407: a short stroke at the bottom of a kind-31/142 element (hiragana).
void rule6_407(int i)
{
    if (!(KindIs(i, {31, 142}) && Bottom(i).Y > Left(i).Y))
        return;
    const int j = FirstElement(
        [&](int j) { return KindIs(j, {4, 58}) && PointInsideBox(Bottom(i), Left(j), Right(j), 20, 8); });
    if (found(j))
        addRadicalIfComplete("R6.407", 6047, i, j);
}

// R6.408: a kind-59 element standing on a bar, a second bar at its foot
// and a vertical on the first bar (887).
void rule6_408(int i)
{
    if (Kind(i) != 59)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && near(Bottom(i).Y, Top(j).Y, 15) && XInsideSpan(Bottom(i), Left(j), Right(j), 20);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && k != j && near(Left(k).X, Bottom(i).X, 20) && YInsideSpan(Left(k), Top(i), Bottom(i), 5);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return Kind(l) == 1 && near(Bottom(l).Y, Top(j).Y, 15) && XInsideSpan(Bottom(l), Left(j), Bottom(i), 20)
               && Top(l).Y > Top(i).Y;
    });
    if (found(l))
        addRadical("R6.408", 887, i, j, k, l);
}

// R6.409: a dot and a left-falling stroke meeting at their right ends: 628
// when the stroke starts at the dot's start, else a merge into kind 57.
void rule6_409(int i)
{
    if (!IsDotStroke(i, 3, 0))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointsNear(Right(i), Right(j)) && 2 * StrokeLength(j) > StrokeLength(i)
               && 2 * StrokeLength(i) > StrokeLength(j);
    });
    if (!found(j))
        return;
    if (PointInsideBox(V(j, 1), V(i, 1), V(i, 2), 20, 5)) {
        addRadical("R6.409", 628, i, j);
        return;
    }
    const int ends = PointDistance(Right(i), Right(j));
    if (!(ends < PointDistance(Bottom(i), Bottom(j)) && ends < PointDistance(Top(i), Top(j))))
        return;
    // A stroke crossing in the middle of both extents keeps them apart.
    bool apart = IsVerticalLike(i, "R") && IsHorizontalLike(j, "L");
    if (apart)
        apart = StrokesCross(i, j);
    if (apart)
        apart = XInsideSpan(CrossingPoints[1], Left(j), Right(j), 7)
                && YInsideSpan(CrossingPoints[1], Top(i), Bottom(i), 7);
    if (!apart)
        mergeTraced("R6.409", i, j, 57, [&] { MergeStrokePairIfAdjacent(i, j, 57); });
}

// R6.410: a bar across the loop of a self-crossing kind-51 element, above
// the loop's crossing (hiragana).
void rule6_410(int i)
{
    if (Kind(i) != 51)
        return;
    if (!StrokesCross(i, i))
        return;
    const PadPoint c = CrossingPoints[1];
    const int j = FirstElement([&](int j) {
        if (!(IsHorizontalLike(j, "B") && YInsideSpan(Bottom(j), Top(i), c, 7)))
            return false;
        if (!StrokesCross(j, i))
            return false;
        return XInsideStroke(CrossingPoints[1], j, 10);
    });
    if (found(j))
        addRadicalIfComplete("R6.410", 6013, i, j);
}

// R6.411: a flat stroke crossed in its middle by a falling element (24 with
// a bar, 28 with a left-falling stroke).
void rule6_411(int i)
{
    if (!(KindIs(i, {5, 45, 51, 59, 139}) && El(i).Tags(10) != 302))
        return;
    const int d = Kind(i) == 5 ? 3 : 7;
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {2, 3}) && H(j) < 1.5 * W(j) && YInsideSpan(Centre(j), Top(i), Bottom(i), 5)
              && XInsideSpan(Centre(i), Left(j), Right(j), -2)))
            return false;
        if (!StrokesCross(i, j))
            return false;
        return XInsideStroke(CrossingPoints[1], j, d) && YInsideStroke(CrossingPoints[1], i, d);
    });
    if (!found(j))
        return;
    if (Kind(i) == 59 && Centre(i).X < Bottom(i).X) {
        const int k = FirstElement([&](int k) {
            return k != j && IsHorizontalLike(k, "B") && PointsNear(Bottom(i), Right(k))
                   && near(Left(i).X, Left(k).X, 8);
        });
        if (found(k))
            return;
    }
    if (Kind(i) == 5 && found(FirstElement([&](int l) { return CrossesVertical(j, l, 5); })))
        return;
    if (Kind(j) == 2)
        addRadical("R6.411", 24, i, j);
    else
        addRadical("R6.411", 28, i, j);
}

// R6.412: a kind-51 element: the hiragana 6003 it was tagged for, or a
// re-kinding by its segment types (67 or 45).
void rule6_412(int i)
{
    if (Kind(i) != 51)
        return;
    TPadElement& e = El(i);
    if (e.Tags(12) == 6003) {
        addRadical("R6.412", 6003, i);
        return;
    }
    const auto& t = e.SegmentTypes;
    if (t[1] == 2 && t[2] == 1 && (t[3] == 2 || t[3] == 3) && t[4] == 1 && (t[5] == 2 || t[5] == 4)
        && 10 * SegmentLength(i, 2) > H(i)) {
        setKind("R6.412", i, 67);
        return;
    }
    if (t[1] == 2 && e.Tags(11) != 390)
        setKind("R6.412", i, 45);
}

// R6.413: a kind-82 element that R6.414 made in an earlier pass gets its
// saved kind back (the byte alone; its mark 34 stays, so R6.414 leaves it).
void rule6_413(int i)
{
    TPadElement& e = El(i);
    if (!(e.Kind == 82 && e.Tags(10) == 34))
        return;
    e.Kind = e.SavedKind;
    TraceRuleWith(TraceSet, "R6.413",
                  [&] { return "stroke " + std::to_string(i) + " kind 82 back to " + std::to_string(e.Kind); });
}

// R6.414: a hook tagged 2162 with a dot at its upper left becomes kind 82.
void rule6_414(int i)
{
    if (!(KindIs(i, {9, 19}) && El(i).Tags(12) == 2162 && El(i).Tags(10) != 34))
        return;
    const int j = FirstElement([&](int j) {
        return IsDotStroke(j, 4, 2) && V(i, 1).X - ElementWidthPart(j, 2) < Right(j).X && Centre(i).X > Right(j).X
               && Top(i).Y - 1.5 * H(i) < Bottom(j).Y && Bottom(j).Y < Top(i).Y + U();
    });
    if (!found(j))
        return;
    setKind("R6.414", i, 82);
    El(i).Tags(10) = 34;
}

// R6.415: a falling stroke with a stroke meeting it from above, a short
// stroke at its left and a base (187 on a bar, 308 on another base).
void rule6_415(int i)
{
    if (!KindIs(i, {5, 10}))
        return;
    const int j = FirstElement(
        [&](int j) { return MeetsStrokeFromAbove(j, i, 2, 5) && XInsideSpan(Bottom(j), Left(i), Right(i), 4); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 4 && SameYSpan(k, i) && XInsideSpan(Bottom(k), Left(i), Bottom(i), 20)
               && Left(i).X - ElementWidthPart(i, 15) < Top(k).X;
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindInSet(l, {2, 32, 33, 43})
               && (near(Bottom(i).Y, Right(l).Y, 15) || near(Bottom(k).Y, Left(l).Y, 15)) && Left(l).X < Bottom(k).X
               && Right(l).X > Bottom(i).X;
    });
    if (!found(l))
        return;
    if (Kind(l) == 2)
        addRadical("R6.415", 187, i, j, k, l);
    else
        addRadical("R6.415", 308, i, j, k);
}

// R6.416: a stroke over a falling one (hiragana 6028 with strokes at both
// sides, else a merge into kind 51 when the two meet).
void rule6_416(int i)
{
    if (!KindIs(i, {2, 4, 5, 10, 15, 25, 57, 98, 128}))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 15, 25, 57, 98, 106, 128}) && Vn(i).Y < V(j, 1).Y + U() && SameXSpan3(i, j)
               && NothingBetweenVertically(i, j);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {3, 4, 8, 11, 14, 24, 38, 52, 103, 108, 129, 130, 137}) && Left(k).X < Left(j).X
               && Bottom(k).Y < Bottom(j).Y + 2 * U() && Top(i).Y + ElementHeightPart(i, 3) < Top(k).Y
               && NothingBetweenHorizontally(k, j);
    });
    if (found(k)) {
        const int l = FirstElement([&](int l) {
            return KindIs(l, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Left(l).X > Right(j).X - U()
                   && Bottom(l).Y < Bottom(j).Y + 2 * U() && Top(i).Y + ElementHeightPart(i, 3) < Top(l).Y
                   && NothingBetweenHorizontally(j, l);
        });
        if (found(l)) {
            addRadicalIfComplete("R6.416", 6028, i, j, k, l);
            return;
        }
    }
    if (!(3 * PointDistance(Vn(i), Top(j)) < W(i) || PointsRoughlyNear(Vn(i), Top(j))))
        return;
    if (KindIs(i, {2, 4}) && KindIs(j, {5, 15, 25, 57}))
        return;
    const PadPoint start = V(j, 1);
    mergeTraced("R6.416", i, j, 51, [&] { MergeStrokePair(i, j, 51); });
    El(i).AuxPoints(1) = start;
}

// R6.417: a kind-42 bracket with a bar across it becomes a kind-148 frame,
// unless a vertical at one of its ends stands outside it.
void rule6_417(int i)
{
    if (Kind(i) != 42)
        return;
    const int j = FirstElement(
        [&](int j) { return IsHorizontalLike(j, "B") && IsWithinYSpanOf(j, i) && CentreWithinXSpanOf(i, j); });
    if (!found(j))
        return;
    const int v = FirstElement([&](int v) {
        return IsVerticalLike(v, "B") && (PointsRoughlyNear(Top(v), V(i, 1)) || PointsRoughlyNear(Bottom(v), Vn(i)))
               && !XInsideSpan(Top(v), Left(i), Right(i), 3);
    });
    if (found(v))
        return;
    setKind("R6.417", i, 148);
    El(i).Tags(11) = Right(i).X + ElementWidthPart(i, 10) < Right(j).X ? 63 : 360;
    El(i).Tags(12) = j;
}

// R6.418: a 226 radical with a kind-19 hook under its left end and a
// vertical standing on it that a stroke crosses: the hook alone (457) and
// the crossed vertical (211).
void rule6_418()
{
    for (int r = 1; r <= 100 && RecognizedRadicals[r].Code != 0; ++r) {
        const TRecognizedRadical& rad = RecognizedRadicals[r];
        if (rad.Code != 226)
            continue;
        const int s = FirstElement([&](int s) {
            return Kind(s) == 19 && XInsideSpan(rad.Leftmost, Left(s), Centre(s), 0)
                   && YInsideSpan(rad.Bottommost, Centre(s), Bottom(s), 0);
        });
        if (!found(s))
            continue;
        const int t = FirstElement([&](int t) {
            return Kind(t) == 1 && XInsideSpan(Bottom(t), rad.Leftmost, rad.Rightmost, 3)
                   && near(Bottom(t).Y, rad.Topmost.Y, 15);
        });
        if (!found(t))
            continue;
        const int u = FirstElement([&](int u) { return CrossesHorizontal(t, u, Bottom(t).Y - ElementHeightPart(t, 7)); });
        if (!found(u))
            continue;
        addRadical("R6.418", 457, s);
        addRadical("R6.418", 211, t, u);
    }
}

}  // namespace

void ruleSet6Block95() { ForEachSeedElement(rule6_400); }
void ruleSet6Block96() { ForEachSeedElement(rule6_401); }
void ruleSet6Block97() { ForEachSeedElement(rule6_402); }
void ruleSet6Block98() { ForEachSeedElement(rule6_403); }
void ruleSet6Block99() { ForEachSeedElement(rule6_404); }
void ruleSet6Block100() { ForEachSeedElement(rules6_405To6_406); }
void ruleSet6Block101() { ForEachSeedElement(rule6_407); }
void ruleSet6Block102() { ForEachSeedElement(rule6_408); }
void ruleSet6Block103() { ForEachSeedElement(rule6_409); }
void ruleSet6Block104() { ForEachSeedElement(rule6_410); }
void ruleSet6Block105() { ForEachSeedElement(rule6_411); }

// Three walks, no break check between them.
void ruleSet6Block106()
{
    ForEachSeedElement(rule6_412);
    ForEachSeedElement(rule6_413);
    ForEachSeedElement(rule6_414);
}

void ruleSet6Block107() { ForEachSeedElement(rule6_415); }
void ruleSet6Block108() { ForEachSeedElement(rule6_416); }

// Two walks; the set returns after them.
void ruleSet6Block109()
{
    ForEachSeedElement(rule6_417);
    rule6_418();
}

}  // namespace recogniser::set6b
