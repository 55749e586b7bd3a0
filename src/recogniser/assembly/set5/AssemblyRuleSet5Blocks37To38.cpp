// Assembly set 5, blocks 37 and 38 (rules R5.252 to R5.267): a vertical
// with a hook at its right and a falling or hooked stroke below it; and the
// figures around the top of a kind-16 element (bars crossing it, a frame, a
// dot, a bar lower down with a falling stroke, a vertical beside it).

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

namespace recogniser::set5 {

namespace {

using namespace shorthand;

// Matches two families of figures around a vertical and records them as radicals, or joins two
// strokes into one. Block 37 gathers a hook, a falling stroke and its partner around the seed,
// then uses a bar or a dot to choose the result. Block 38 passes a kind-16 seed to kind16Top,
// which branches on what it finds: a bar at the top, a bar lower down, or a vertical to the left.
// A branch taken for a bar is final even when it records nothing. CP() reads the crossing left by
// the latest StrokesCross call, so the two must stay paired.
int U() { return DrawingUnit; }
// Vertices count from 1, so an element with five vertices gives number 4. The element needs at
// least two.
const PadPoint& LastButOne(int e) { return V(e, El(e).VertexCount - 1); }
int Len(int e) { return StrokeLength(e); }
const PadPoint& CP() { return CrossingPoints[1]; }

bool block37Seed(int i)
{
    // A kind-25 seed must be over four times as high as wide, and a kind-30 seed must be tall and
    // start near its left edge, so that both can serve as the vertical.
    return KindIs(i, {15, 16, 17}) || IsVerticalLike(i, "L") || (Kind(i) == 25 && 4 * W(i) < H(i))
           || (Kind(i) == 30 && IsTallElement(i) && Top(i).X < Left(i).X + ElementWidthPart(i, 3));
}

// Collects the hook h, the falling stroke c and its partner l, and gives up as soon as one is
// missing. The bar b is optional and matters only for seeds of kinds 15 and 17.
void hookedVertical(int i)
{
    // A kind-30 seed also supplies the falling stroke c below, so its right edge does not mark the
    // vertical; its top does.
    const int rx = Kind(i) == 30 ? Top(i).X : Right(i).X;
    const int h = FirstElement([&](int x) {
        // The hook's right end must meet the vertical. The element drawn directly after the seed
        // gets further ways to qualify, provided nothing lies between the two.
        return KindIs(x, {5, 12, 15, 57, 98, 124, 140}) && YInsideSpan(Right(x), Top(i), Last(i), 10)
               && (near(Right(x).X, rx, 10) || near(Right(x).X, Last(i).X, 15)
                   || (x == i + 1 && Kind(i) == 17 && XInsideStroke(Right(x), i, 4) && NothingBetweenHorizontally(x, i))
                   || (x == i + 1 && KindIs(i, {15, 16}) && near(Right(x).X, Top(i).X, 4)
                       && NothingBetweenHorizontally(x, i)))
               && (Kind(x) == 57 || Right(x).Y - ElementHeightPart(i, 5) < Top(x).Y);
    });
    if (!found(h))
        return;
    int c = Kind(i) == 30 ? i : FirstElement([&](int c) {
        return (KindIs(c, {4, 11, 52}) || (Kind(c) == 19 && El(c).Tags(10) == 3333)) && Left(c).Y > Top(i).Y - U()
               && Left(c).Y < Bottom(i).Y - ElementHeightPart(i, 4) && Left(c).X > Top(i).X - U()
               && Left(c).X < Right(i).X + ElementHeightPart(i, 2) && Bottom(c).X > Right(i).X + ElementHeightPart(i, 6)
               && Bottom(c).Y < Bottom(i).Y + ElementHeightPart(i, 2) && NothingBetweenHorizontally(i, c);
    });
    if (!found(c))
        return;
    // Kinds 11 and 52 fill both roles, so l and c become the same index. Before R5.254 c is then
    // set to 0, which keeps one element from being listed twice.
    const int l = KindIs(c, {11, 52}) ? c : FirstElement([&](int l) {
        return Kind(l) == 3 && YInsideSpan(Bottom(l), Top(i), Bottom(c), 20) && Top(i).X - U() < Bottom(l).X
               && Bottom(l).X < Right(c).X - U() && Len(l) < 1.5 * H(i);
    });
    if (!found(l))
        return;
    // An upright element spanning the whole height of c within the figure shows that the strokes
    // belong to something else.
    const int z = FirstElement([&](int z) {
        return KindIs(z, {1, 8, 13, 19}) && IsWithinYSpanOf(c, z) && XInsideSpan(Top(z), Top(i), Right(c), 0);
    });
    if (found(z))
        return;
    const int b = FirstElement([&](int b) {
        return KindIs(b, {2, 4}) && Left(h).X - ElementWidthPart(b, 2) < Left(b).X && Right(b).X < Bottom(c).X
               && Top(b).Y < Top(i).Y && Top(i).Y - ElementHeightPart(i, 2) < Bottom(b).Y && Len(b) < Len(c);
    });
    // R5.252: a bar over the hook.
    if (found(b) && KindIs(i, {15, 17})) {
        if (Kind(b) == 2)
            addRadical8("R5.252", 1507, i, h, l, c, b, 0, 0, 0);
        else
            addRadical8("R5.252", 1223, i, h, l, c, b, 0, 0, 0);
        return;
    }
    // Seeds of kinds 15 and 17 that had no bar end here.
    if (!KindIs(i, {1, 3, 16, 25, 30}))
        return;
    // R5.253: a short hook of kind 57.
    if (Kind(h) == 57 && Bottom(h).Y - Right(h).Y < 1.5 * (Right(h).Y - Top(h).Y)) {
        // Short means that the part of the hook below its right end is under 1.5 times the part
        // above: top 10, right end 30 and bottom 55 give 25 against 30. A bar crossing it and
        // reaching past the centre of c prevents the radical, and the later rules are not tried
        // either way.
        const int y = FirstElement(
            [&](int y) { return CrossesHorizontal(h, y, Bottom(h).Y) && Centre(c).X < Right(y).X; });
        if (!found(y))
            addRadical("R5.253", 64, i, h, l, c);
        return;
    }
    // R5.254: a dot at the hook's corner.
    if (l == c)
        c = 0;
    const int t = FirstElement([&](int t) {
        return IsNotAmong(t, i, h, l, c, 0, 0, 0, 0) && IsDotStroke(t, 5, 0)
               && PointInsideBox(Right(t), Left(h), Top(i), 40, 40);
    });
    if (found(t))
        addRadical8("R5.254", 1872, i, h, l, t, c, 0, 0, 0);
    else
        addRadical("R5.255", 223, i, h, l, c);
}

// R5.256 to R5.259: a top bar j and a bar k crossing the seed.
void crossedTop(int i, int j, int k)
{
    // R5.256: a second crossing bar.
    const int m = FirstElement([&](int m) {
        return m != j && m != k && KindIs(m, {2, 3}) && CentreWithinXSpanOf(k, m) && StrokesCross(i, m)
               && CrossingCount == 1 && YInsideSpan(CP(), Top(i), Bottom(i), 15);
    });
    if (found(m)) {
        // An element that spans the seed sideways within its height blocks the rule. The return
        // below applies in both cases, so a second crossing bar rules out R5.257 to R5.259.
        const int x = FirstElement([&](int x) {
            return IsActiveElement(x) && IsNotAmong(x, i, j, k, m, 0, 0, 0, 0) && IsWithinYSpanOf(x, i)
                   && IsWithinXSpanOf(i, x);
        });
        if (!found(x))
            addRadical("R5.256", 209, i, j, k, m);
        return;
    }
    // R5.257: a frame on the crossing bar.
    int q = 0;
    const int f = FirstElement([&](int f) {
        // The reset gives each candidate a fresh q, so a value left by a rejected one cannot pass
        // into the radical. The top bar j may be neither f nor q.
        q = 0;
        return f != j && ClosesFrameWith(f, k, q, false, 0) && q != j;
    });
    if (found(f)) {
        addRadical8("R5.257", 97, i, j, k, f, q, 0, 0, 0);
        return;
    }
    // R5.258: a dot under the crossing bar.
    const int t = FirstElement([&](int t) {
        return IsDotStroke(t, 5, 2) && IsWithinYSpanOf(t, i) && Top(t).Y > Left(k).Y && Left(t).X > Left(k).X - U()
               && Right(t).X < Right(i).X;
    });
    if (found(t)) {
        // The top bar j is left out of the members here.
        addRadical("R5.258", 267, i, k, t, 0);
        return;
    }
    // R5.259: two crossing bars.
    bool cross = IsLeftFalling(j) && IsLeftFalling(k);
    // The crossing on j must be further from the seed's top than a fifth of the length of j: more
    // than 10 for a stroke of 50.
    if (cross)
        cross = StrokesCross(i, j) && PointInsideBox(CP(), Bottom(j), Top(j), 10, 5)
                && 5 * PointDistance(CP(), Top(i)) > Len(j);
    // The second StrokesCross call replaces the crossing point, so the test on j had to be
    // finished first. On k the crossing must lie near its upper end: 8 from the top and 40 from
    // the bottom passes, as 32 is below 40.
    if (cross)
        cross = StrokesCross(i, k) && 4 * PointDistance(CP(), Top(k)) < PointDistance(CP(), Bottom(k));
    // The extra word is set only on success. When both conditions hold, 2094 overwrites 2064.
    if (addRadical("R5.259", 1164, i, j, k, 0)) {
        if (Top(i).Y < Top(j).Y || El(k).SavedKind == 3)
            currentRadical().ExtraWords(1) = 2064;
        if (cross)
            currentRadical().ExtraWords(1) = 2094;
    }
}

// R5.260 to R5.263: the top bar j and no crossing bar.
void topBarAlone(int i, int j)
{
    int q = 0;
    const int f = FirstElement([&](int f) { return ClosesFrameWith(f, j, q, true, 0); });
    const int c = FirstElement([&](int c) {
        return Kind(c) == 66 && IsWithinYSpanOf(c, i) && Left(c).X > Left(j).X && Right(c).X < Top(i).X;
    });
    // A frame on the bar leaves R5.263 as the one remaining chance; its radical holds the vertical
    // and the seed but neither the bar nor the frame.
    if (found(f)) {
        // R5.263: a vertical left of the seed.
        const int v = FirstElement([&](int v) {
            return Kind(v) == 1 && Right(v).X < Bottom(i).X && Left(i).X - ElementHeightPart(i, 2) < Right(v).X
                   && Top(v).Y > Top(i).Y - U() && Bottom(v).Y < Bottom(i).Y;
        });
        if (found(v) && NothingBetweenHorizontally(v, i))
            addRadical("R5.263", 578, v, i, 0, 0);
        return;
    }
    // R5.260.
    if (4 * (Right(j).X - Top(i).X) < Top(i).X - Left(j).X || found(c)) {
        // The bar is lopsided when its right arm is under a quarter of the left. On a bar from X 0
        // to 100, a seed at 85 passes with 60 against 85, while one at 70 fails with 120 against
        // 70. The kind-66 element left of the seed gives the same result without that test.
        addRadical("R5.260", 1748, i, j, 0, 0);
        return;
    }
    // R5.261: a second bar over the first.
    const int b = FirstElement([&](int b) {
        return Kind(b) == 2 && SameXSpan8(b, j) && Bottom(b).Y < Top(j).Y && NothingBetweenVertically(b, j);
    });
    if (found(b)) {
        // Something crossing the upper bar, or ending at its right end, blocks the rule, and
        // R5.262 is not tried after that.
        const int y = FirstElement([&](int y) {
            return CrossesVertical(b, y, 4)
                   || (IsActiveElement(y) && y != b && y != j && y != i && PointsRoughlyNear(Last(y), Right(b)));
        });
        if (!found(y))
            addRadical("R5.261", 1053, i, j, b, 0);
        return;
    }
    // R5.262: the bar and the seed alone, drawn in order.
    const PadPoint p1 = Top(i);
    // Both points are copied before the radical is added, so later crossing tests cannot alter
    // them. Without a crossing the seed's top serves for both.
    const PadPoint p2 = StrokesCross(i, j) ? CP() : Top(i);
    if (addRadicalIfInOrder("R5.262", 553, j, i, 0, 0)) {
        currentRadical().KeyPointA = p1;
        currentRadical().KeyPointB = p2;
    }
}

// R5.264 and R5.265: a bar g lower down with a falling stroke or a dot.
void lowerBar(int i, int g)
{
    const int l = FirstElement([&](int l) {
        return Kind(l) == 3 && Len(l) < H(i) && YInsideSpan(Top(l), Top(i), Bottom(i), 4) && StrokesCross(l, i);
    });
    if (found(l)) {
        // The crossing is computed again and copied at once, so both arm lengths are measured from
        // the point where l meets the seed.
        const bool crossed = StrokesCross(l, i);
        const PadPoint cp = CP();
        const int dR = PointDistance(Right(l), cp);
        const int dL = PointDistance(cp, Left(l));
        // The stroke counts as low when it starts under the bar and either its left arm is under
        // three times the right, as 25 against 10 is, or the crossing lies well below the bar.
        const bool low = Top(l).Y > Bottom(g).Y && crossed
                         && (dL < 3 * dR || Bottom(g).Y + ElementHeightPart(i, 4) < cp.Y
                             || (StrokeChordAngle(l) > 2.8 && Bottom(g).Y + ElementHeightPart(i, 8) < cp.Y));
        if (low) {
            // A long stroke with the greater part on the left gets its own code: length 60 on a
            // seed 100 high, with arms of 25 left and 10 right, gives 120 over 100 and 13 under
            // 25.
            if (2 * Len(l) > H(i) && 1.3 * dR < dL)
                addRadical("R5.264", 1523, i, g, l, 0);
            else
                addRadical("R5.264", 2064, i, g, l, 0);
        } else if (Left(l).Y > Left(g).Y) {
            addRadical("R5.264", 532, i, g, l, 0);
        } else {
            addRadical("R5.264", 2064, i, g, l, 0);
        }
        return;
    }
    // The partner is either a dot below the bar's left end or a kind-3 stroke near the seed's foot
    // that ends below the bar.
    const int t = FirstElement([&](int t) {
        return (IsDotStroke(t, 5, 2) && IsWithinYSpanOf(t, i) && Top(t).Y > Left(g).Y
                && (Left(t).X > Left(g).X - U() || Left(g).X < Right(t).X) && Right(t).X < Right(i).X)
               || (Kind(t) == 3 && Left(t).Y < Bottom(i).Y + ElementHeightPart(i, 2)
                   && Top(t).Y < Bottom(i).Y - ElementHeightPart(i, 3) && Top(t).Y > Top(i).Y - U()
                   && Bottom(t).Y > Bottom(g).Y && Left(t).X < Right(i).X
                   && Left(g).X + ElementWidthPart(g, 3) < Right(t).X && Right(t).X < Right(g).X + W(g));
    });
    if (!found(t))
        return;
    if (IsHorizontalLike(g, "B")) {
        // An element as tall as the seed that ends at the seed's top and matches the bar's
        // position claims the bar, so nothing is recorded.
        const int x = FirstElement([&](int x) {
            return KindIs(x, {32, 47}) && SameYSpan(x, i) && near(LastButOne(x).X, Left(g).X, 10)
                   && near(Right(x).X, Right(g).X, 10) && PointsRoughlyNear(Right(x), Top(i));
        });
        if (found(x))
            return;
    }
    // A short kind-3 stroke away from the bar gets the same code as a dot, unless OnlyDotsLeft
    // holds. On a seed 100 high, a length of 30 gives 90 and passes; a height of 20 then needs a
    // distance over 10 from the bar.
    if (Kind(t) == 3 && 3 * Len(t) < H(i) && 2 * DistanceToStroke(Top(t), g) > H(t) && !OnlyDotsLeft(i, g, t, 0))
        addRadical("R5.265", 267, i, g, t, 0);
    else if (Kind(t) == 3)
        addRadical("R5.265", 532, i, g, t, 0);
    else
        addRadical("R5.265", 267, i, g, t, 0);
}

void kind16Top(int i)
{
    // A kind-47 element ending at the seed's top rules out the whole block for this seed.
    if (found(FirstElement([&](int w) { return Kind(w) == 47 && PointsNear(Right(w), Top(i)); })))
        return;
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {2, 3}) && H(j) < H(i) && Bottom(j).Y < Bottom(i).Y && XInsideSpan(Top(i), Left(j), Right(j), 10)
              && ((near(Left(j).Y, Top(i).Y, 15) && near(Right(j).Y, Top(i).Y, 15)) || near(Centre(j).Y, Top(i).Y, 10)
                  || YInsideSpan(Top(i), Left(j), Right(j), 10))))
            return false;
        // A bar that crosses the seed must do so within the top seventh: on a seed 70 high, no
        // more than 10 below its top. A bar that does not cross passes this test.
        if (StrokesCross(i, j) && !(H(i) >= 7 * (CP().Y - Top(i).Y)))
            return false;
        // In SequenceMode no top bar is accepted, so R5.256 to R5.263 are out of reach and the
        // search continues with the lower bar. The space between is checked only for a bar whose
        // centre is not below the seed's top.
        return !SequenceMode && (Centre(j).Y > Top(i).Y || NothingBetweenVertically(j, i));
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return k != j && KindIs(k, {2, 3}) && XInsideSpan(Top(i), Left(k), Right(k), 7) && StrokesCross(i, k)
                   && CrossingCount == 1 && YInsideSpan(CP(), Top(i), Bottom(i), 15);
        });
        if (found(k))
            crossedTop(i, j, k);
        else
            topBarAlone(i, j);
        return;
    }
    const int g = FirstElement([&](int g) {
        return Kind(g) == 2 && XInsideSpan(Top(i), Left(g), Right(g), 10) && YInsideSpan(Top(g), Top(i), Bottom(i), 15);
    });
    int s = PadElementCount + 1;
    // An element of kind 42 or 66 around the seed's centre keeps the lower bar from being used,
    // and control moves on to the vertical at the left.
    if (found(g))
        s = FirstElement([&](int s) {
            return KindIs(s, {42, 66}) && IsWithinYSpanOf(s, i) && XInsideSpan(Centre(i), Left(s), Right(s), 5);
        });
    if (found(g) && !found(s)) {
        lowerBar(i, g);
        return;
    }
    // R5.266 and R5.267: the vertical nearest left of the seed.
    const int v = MaxElementBy(
        [&](int x) {
            return Kind(x) == 1 && Right(x).X < Top(i).X && Left(i).X - ElementHeightPart(i, 2) < Right(x).X
                   && Top(x).Y > Top(i).Y - U() && Bottom(x).Y < Bottom(i).Y;
        },
        [&](int x) { return Top(x).X; });
    // The largest top X among the verticals left of the seed marks the nearest one. found(v) is
    // tested first, so the second check never receives a not-found index.
    if (!found(v) || !NothingBetweenHorizontally(v, i))
        return;
    // Strokes whose feet touch and whose tops are level are joined rather than recorded, if the
    // vertical is less than three seed widths high: 80 passes for a seed 30 wide, 95 does not.
    if (PointsAdjacent(Bottom(v), Last(i)) && H(v) < 3 * W(i) && near(Top(v).Y, Top(i).Y, 15)) {
        mergeTraced("R5.266", i, v, 40, [&] { MergeStrokePair(i, v, 40); });
        return;
    }
    // A bar crossing the vertical keeps it from being paired with the seed.
    if (!found(FirstElement([&](int y) { return CrossesHorizontal(v, y, Bottom(v).Y); })))
        addRadical("R5.267", 578, v, i, 0, 0);
}

}  // namespace

void ruleSet5Block37()
{
    ForEachSeedElement([](int i) {
        if (block37Seed(i))
            hookedVertical(i);
    });
}

void ruleSet5Block38()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 16)
            kind16Top(i);
    });
}

}  // namespace recogniser::set5
