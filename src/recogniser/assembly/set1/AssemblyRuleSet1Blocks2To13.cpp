// Assembly set 1, blocks 2 to 13: kinds the classifier gave single strokes
// corrected by their neighbours (re-kindings and two merges with the stroke
// drawn next), then the frame of a horizontal with two legs, two inner
// strokes and a closing stroke.
//
// The re-kindings here write the kind byte alone: the saved kind, the pass
// stamp and the changed flag stay, so they do not make the driver run a
// further pass (block 3 keeps the old kind as the saved kind itself).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

}  // namespace

// A short stroke crossed by the right-falling stroke drawn next.
void ruleSet1Block2()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 98 && i < PadElementCount && El(i).VertexCount < 5
            && First(i).X + ElementWidthPart(i, 4) > Vn(i).X && Kind(i + 1) == 4 && SameYSpan(i, i + 1)
            && SameXSpan3(i, i + 1) && StrokesCross(i, i + 1))
            rekind("R1.22", i, 5);
    });
}

// A stroke hanging from a vertical at its left end, or ending on a
// horizontal, is a bent stroke.
void ruleSet1Block3()
{
    ForEachSeedElement([](int i) {
        if (!((KindIs(i, {2, 4, 7, 29, 30}) && El(i).Tags(3) == 1779) || Kind(i) == 98))
            return;
        const int before = Kind(i);
        const int j = FirstElement([&](int j) {
            if (!(IsVerticalLike(j, "B") || Kind(j) == 19))
                return false;
            if (Kind(i) != 2)
                return PointsRoughlyNear(Top(j), Left(i));
            return PointsNear(Top(j), Left(i)) && SameYSpan(i, j);
        });
        if (IsStrokeIndex(j)) {
            if (KindIs(i, {2, 4}))
                rekind("R1.23", i, 20);
            else
                rekind("R1.23", i, 2 * H(i) < W(i) ? 10 : 15);
        }
        if (KindIs(i, {4, 7, 98})) {
            const int k = FirstElement([&](int k) {
                return IsHorizontalLike(k, "B")
                       && (PointsNear(Right(k), Bottom(i))
                           || (IsWithinXSpanOf(i, k) && near(Bottom(i).Y, Right(k).Y, 15)));
            });
            if (IsStrokeIndex(k) && !(Kind(i) == 98 && Kind(k) == 4 && Vn(i).X < Right(k).X))
                rekind("R1.23", i, 20);
        }
        if (Kind(i) != before)
            El(i).SavedKind = std::uint8_t(before);
    });
}

// A kind-19 stroke carries no sub-code.
void ruleSet1Block4()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 19 && El(i).Tags(3) != 0) {
            El(i).Tags(3) = 0;
            TraceRuleWith(TraceSet, "R1.24", [&] { return "stroke " + std::to_string(i) + " sub-code cleared"; });
        }
    });
}

// A steep right-falling stroke beside a left-falling or vertical one, with
// no vertical standing between them, is kind 19.
void ruleSet1Block5()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 4 && El(i).Tags(3) == 457 && 1.5 * H(i) > W(i)))
            return;
        // (A) a stroke at its left over the same height.
        const auto besideIt = [&](int j) {
            if (!(KindIs(j, {1, 3}) && W(j) < 1.5 * H(j) && H(j) < StrokeLength(i) && SameYSpan(j, i)
                  && Top(j).X < Top(i).X && !PointsAdjacent(First(i), First(j))))
                return false;
            const bool startTogether = PointsNear(First(i), First(j))
                                       || 5 * DistanceToStroke(First(i), j) <= StrokeLength(j)
                                       || 5 * DistanceToStroke(First(j), i) <= StrokeLength(j);
            if (startTogether && !(1.7 * W(j) <= H(j) || W(i) + W(j) <= DrawingSize / 4.0))
                return false;
            return NothingBetweenHorizontally(j, i);
        };
        // The first element that meets (A) or, failing (A), (B): one element
        // at a time, as R3.1 and R6.323 read the same words.
        const int j = FirstElement([&](int j) { return besideIt(j) || (Kind(j) == 1 && PointsNear(Right(i), Bottom(j))); });
        if (!IsStrokeIndex(j))
            return;
        const int l = FirstElement([&](int l) {
            return l != i && l != j && IsVerticalLike(l, "B") && XInsideSpan(Top(l), Centre(j), Centre(i), 0)
                   && Top(l).Y < Top(i).Y && Centre(i).Y < Bottom(l).Y;
        });
        if (!IsStrokeIndex(l))
            rekind("R1.25", i, 19);
    });
}

// A kind-107 stroke that starts flat and turns down right of its centre,
// on a left-leaning vertical.
void ruleSet1Block6()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 107 && El(i).SegmentTypes[1] == SegHorizontal))
            return;
        PadPoint p{};
        FindSegmentPoint(i, 2, "D", p);
        if (!(p.X > Centre(i).X))
            return;
        const int j = FirstElement([&](int j) { return IsVerticalLike(j, "L") && PointsNear(Top(j), Left(i)); });
        if (IsStrokeIndex(j))
            rekind("R1.26", i, 22);
    });
}

// A dot followed by the left-falling stroke that starts where it ends.
void ruleSet1Block7()
{
    const int n = PadElementCount - 1;
    for (int i = 1; i <= n; ++i) {
        if (!(Kind(i) == 26 || IsDotLikeElement(i)))
            continue;
        const int j = i + 1;
        if (Kind(j) == 3 && PointsRoughlyNear(Vn(i), Top(j)) && Right(i).X - ElementWidthPart(i, 4) < Top(j).X
            && 2 * StrokeLength(j) > W(i))
            mergeTraced("R1.27", i, j, 51, [&] { MergeStrokePair(i, j, 51); });
    }
}

void ruleSet1Block8()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {1, 4}) && El(i).Tags(4) == 1779))
            return;
        const int j = FirstElement([&](int j) {
            return IsVerticalLike(j, "L") && PointsNear(Top(j), First(i)) && SameYSpanLoose(i, j);
        });
        if (IsStrokeIndex(j))
            rekind("R1.28", i, 20);
    });
}

// A horizontal drawn from the upper part of the vertical drawn just before.
void ruleSet1Block9()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 2 && El(i).AuxWords(2) == 83 && i > 1))
            return;
        const int h = i - 1;
        if (IsVerticalLike(h, "B") && PointsNear(Top(h), Left(i)) && Bottom(h).Y - Left(i).Y > Left(i).Y - Top(h).Y
            && H(h) < 3 * El(i).AuxWords(3))
            rekind("R1.29", i, 20);
    });
}

void ruleSet1Block10()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 5 && El(i).Tags(11) == 9))
            return;
        const int j = FirstElement([&](int j) {
            return CrossesHorizontal(i, j, Bottom(i).Y - ElementHeightPart(i, 3))
                   && YInsideSpan(Bottom(j), Top(i), Bottom(i), 4);
        });
        if (IsStrokeIndex(j))
            rekind("R1.30", i, 45);
    });
}

// A kind-169 element with something above it and nothing below it.
void ruleSet1Block11()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 169 && PadElementCount > 1))
            return;
        const int j = FirstElement([&](int j) {
            return IsActiveElement(j) && Centre(i).Y < Top(j).Y && Left(j).X < Right(i).X && Right(j).X > Left(i).X;
        });
        const int k = FirstElement([&](int k) {
            return IsActiveElement(k) && Centre(i).Y > Bottom(k).Y && Left(k).X < Right(i).X && Right(k).X > Left(i).X;
        });
        if (IsStrokeIndex(k) && !IsStrokeIndex(j))
            rekind("R1.31", i, 167);
    });
}

// A vertical whose foot the next stroke flicks up from is a hooked vertical,
// unless a left-falling stroke drawn after that ends at the same foot.
void ruleSet1Block12()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 1 && i < PadElementCount))
            return;
        const int j = i + 1;
        if (!(Kind(j) == 4 && PointsAdjacent(Bottom(i), Bottom(j)) && 4 * StrokeLength(j) < H(i)))
            return;
        const double a = StrokeChordAngle(j);
        if (!(0.5 < a && a < 1.1))
            return;
        if (j < PadElementCount && Kind(i + 2) == 3 && PointsRoughlyNear(Bottom(i), Bottom(i + 2)))
            return;
        mergeTraced("R1.32", i, j, 16, [&] { MergeStrokePair(i, j, 16); });
    });
}

namespace {

// The inner strokes' tests shared by both of them: bottom between the
// horizontal's and the left leg's, nearer the left leg at its left end and
// the right leg at its right end, and no wider than the frame.
// The distances are taken one per statement, in the rule's order, so the
// nearest point they leave behind is always that of the last one named.
bool innerStroke(int e, int i, int j, int k)
{
    if (!YInsideSpan(Bottom(e), Bottom(i), Bottom(j), 20))
        return false;
    const int leftToJ = DistanceToStroke(Left(e), j);
    const int leftToK = DistanceToStroke(Left(e), k);
    if (!(leftToJ < leftToK))
        return false;
    const int rightToK = DistanceToStroke(Right(e), k);
    const int rightToJ = DistanceToStroke(Right(e), j);
    if (!(rightToK < rightToJ))
        return false;
    return 1.2 * W(e) < W(i) || (Left(e).X > Left(j).X - DU() && Right(e).X < Right(k).X + DU());
}

void rule1_33(int i)
{
    int j = FirstElement([&](int j) {
        return (IsVerticalLike(j, "L") || (KindIs(j, {8, 19}) && 3 * W(j) > H(j) && 3 * W(j) > W(i)))
               && near(Top(j).Y, Left(i).Y, 15) && XInsideStroke(Top(j), i, 20)
               && 2 * (Bottom(i).Y - Top(j).Y) < Bottom(j).Y - Top(i).Y;
    });
    if (!IsStrokeIndex(j))
        return;
    int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "L") && k != j && near(Top(k).Y, Right(i).Y, 15)
               && (XInsideStroke(Top(k), i, 20) || near(Top(k).X, Right(i).X, 20))
               && 2 * (Bottom(i).Y - Top(k).Y) < Bottom(k).Y - Top(i).Y;
    });
    if (!IsStrokeIndex(k))
        return;
    if (Top(j).X > Top(k).X)
        std::swap(j, k);   // j is the left leg, k the right one
    const int l = FirstElement([&](int l) {
        return (IsHorizontalLike(l, "B") || IsDotLikeElement(l) || (Kind(l) == 3 && IsWideElement(l)))
               && YInsideSpan(Bottom(l), Bottom(i), Bottom(j), 20) && near(Left(l).X, Top(j).X, 10)
               && near(Right(l).X, Left(k).X, 10) && innerStroke(l, i, j, k);
    });
    if (!IsStrokeIndex(l))
        return;
    // A dot serves as both inner strokes.
    const int m = IsDotLikeElement(l) ? l : FirstElement([&](int m) {
        return (IsHorizontalLike(m, "B") || (Kind(m) == 3 && IsWideElement(m))) && SameXSpan8(m, l)
               && innerStroke(m, i, j, k);
    });
    if (!IsStrokeIndex(m))
        return;
    int n = 0;
    if (KindIs(j, {8, 19}) && Right(j).X > Bottom(k).X) {
        n = j;
    } else {
        n = FirstElement([&](int n) {
            return KindIs(n, {2, 3}) && n != m && n != l && IsWideElement(n) && Left(n).X < Bottom(j).X
                   && (Right(n).X > Bottom(k).X || near(Right(n).X, Left(k).X, 10))
                   && (Bottom(k).Y > Right(n).Y || near(Right(n).Y, Bottom(k).Y, 20))
                   && (near(Left(n).Y, Bottom(j).Y, 10) || YInsideSpan(Centre(n), Bottom(j), Bottom(k), 0))
                   && Centre(n).Y > Bottom(l).Y && Centre(n).Y > Bottom(m).Y;
        });
        if (!IsStrokeIndex(n))
            return;
    }
    // Two inner strokes reaching past the right leg's top under a falling
    // stroke that ends there: not this frame.
    if (IsHorizontalLike(n, "L") && m != l && Right(l).X - ElementWidthPart(l, 3) > Top(k).X
        && Right(m).X - ElementWidthPart(m, 3) > Top(k).X
        && IsStrokeIndex(FirstElement([&](int x) { return IsLeftFalling(x) && PointsRoughlyNear(Bottom(x), Top(k)); })))
        return;
    const int p = FirstElement([&](int p) {
        if (Kind(p) == 1 && p != j && p != k && IsBesideVertically(k, p) && XInsideSpan(Top(p), Top(j), Top(k), 10))
            return true;
        if (KindIs(p, {5, 10, 20, 58}) && IsWithinYSpanOf(p, k) && XInsideSpan(Top(k), Left(p), Right(p), 20))
            return true;
        return IsHorizontalLike(p, "B") && IsNotAmong(p, i, l, m, n, 0, 0, 0, 0) && IsWithinYSpanOf(p, j)
               && SameXSpan3(p, i) && Centre(p).X < Right(k).X;
    });
    if (IsStrokeIndex(p))
        return;
    const int d = (Top(k).X - Top(j).X) / 5;
    int o = 0, q = 0;
    if (IsHorizontalLike(n, "B"))
        o = FirstElement([&](int o) { return FallersHangFromStroke(o, n, q); });
    // Each crossing test reads the point its own call left.
    if (IsStrokeIndex(o) && StrokesCross(i, j) && H(j) < 20 * (CrossingPoints[1].Y - Top(j).Y) && StrokesCross(i, k)
        && H(k) < 20 * (CrossingPoints[1].Y - Top(k).Y)) {
        addRadical8("R1.33", 166, i, j, k, l, m, n, o, q);
        return;
    }
    if (Bottom(k).Y - ElementHeightPart(k, 10) <= Right(n).Y
        && !(Left(i).Y - ElementHeightPart(j, 15) < Top(j).Y && Right(i).Y - ElementHeightPart(k, 15) < Top(k).Y
             && Left(l).X > Left(j).X - d && Left(m).X > Left(j).X - d && Right(l).X < Right(k).X + d
             && Right(m).X < Right(k).X + d))
        return;
    int s = 0;
    const int r = FirstElement([&](int r) { return HangsFromStroke(r, i, s); });
    const bool added = IsStrokeIndex(r) ? addRadical8("R1.33", 247, i, j, k, l, m, n, r, s)
                                        : addRadical8("R1.33", 246, i, j, k, l, m, n, 0, 0);
    if (added) {
        currentRadical().KeyPointA = Bottom(k);
        currentRadical().KeyPointB = Bottom(n);
    }
}

}  // namespace

// A horizontal with two legs, two inner strokes and a closing stroke.
void ruleSet1Block13()
{
    ForEachSeedElement([](int i) {
        if (IsHorizontalLike(i, "B"))
            rule1_33(i);
    });
}

}  // namespace recogniser::set1
