// Assembly set 6, blocks 13 to 18: verticals with dots or a small sign and
// crossing bars, two verticals with short bars on both sides, bars and
// falling strokes around compound elements (kinds 170, 32, 37, 47, 1, 8, 9,
// 14, 43, 60, 19), a bar crossed by the two strokes drawn right after it,
// and the four-stroke double cross.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set6first {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
int HPart(int e, int d) { return ElementHeightPart(e, d); }
int WPart(int e, int d) { return ElementWidthPart(e, d); }
int Dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
const PadPoint& C1() { return CrossingPoints[1]; }
const PadPoint& Aux1(int e) { return El(e).AuxPoints(1); }

// Where the latest search for a partner l of blocks 14 and 15 stopped (the
// element found, or past the last one): R6.39's search for its bar skips
// that element. 0 until block 14 makes such a search.
int lastLStop = 0;

template <typename Test>
int searchL(Test pass)
{
    lastLStop = FirstElement(pass);
    return lastLStop;
}

// R6.29 to R6.30 for one seed; returns the index where R6.29's search for
// n stopped (0 when it did not run), which R6.31 continues.
int rules6_29To6_30(int i)
{
    const int j = FirstElement([&](int j) {
        const bool dotAtLeft = IsDotStroke(j, 3, 3) && IsWithinYSpanOf(j, i) && 2 * H(j) <= H(i)
                               && Centre(i).Y + HPart(i, 10) > Top(j).Y && Bottom(j).X < Right(i).X
                               && HPart(i, 3) > Left(i).X - Right(j).X;
        if (dotAtLeft)
            return true;
        return IsSmallMarkElement(j) && IsWithinYSpanOf(j, i) && XSpan(Top(i), j, 7) && 2 * H(j) <= H(i)
               && Centre(i).Y + HPart(i, 10) > Bottom(j).Y;
    });
    if (!found(j))
        return 0;
    const bool small = IsSmallMarkElement(j);
    int k = 0;
    int n = 0;
    bool rule30 = small;
    if (!small) {
        k = FirstElement([&](int k) {
            return k != j && IsDotStroke(k, 3, 3) && IsWithinYSpanOf(k, i) && 2 * H(k) <= H(i)
                   && Top(i).Y + HPart(i, 2) > Top(k).Y && Bottom(k).X > Top(i).X
                   && HPart(i, 3) > Left(k).X - Right(i).X;
        });
        if (!(found(k) && H(i) > 2 * H(j) && H(i) > 2 * H(k) && (H(i) > 3 * H(j) || H(i) > 3 * H(k))
              && Bottom(i).Y - Bottom(j).Y > Top(j).Y - Top(i).Y))
            return 0;
        // R6.29 (3636, 990): two wide strokes crossing the seed under the dots.
        auto crossingBar = [&](int x) {
            if (!(KindIs(x, {2, 3}) && IsWideElement(x)))
                return false;
            const bool crosses = StrokesCross(x, i);
            return crosses && Bottom(j).Y < C1().Y && H(i) < 10 * (Bottom(i).Y - C1().Y);
        };
        int l = FirstElement(crossingBar);
        int m = found(l) ? FirstElement([&](int m) { return m != l && crossingBar(m); }) : PadElementCount + 1;
        if (!found(l) || !found(m)) {
            rule30 = true;
        } else {
            if (Top(m).Y < Top(l).Y)
                std::swap(l, m);
            if (!(KindIs(j, {3, 4}) && KindIs(k, {3, 4})))
                return 0;
            n = FirstElement([&](int n) {
                if (Kind(n) == 66 && CentreWithinXSpanOf(m, n) && IsWithinYSpanOf(m, n))
                    return true;
                if (IsHorizontalLike(n, "B") && IsNotAmong(n, i, j, k, l, m, 0, 0, 0) && SameXSpan3(n, l)
                    && IsWithinXSpanOf(i, n) && IsWithinYSpanOf(n, i))
                    return true;
                return KindIs(n, {3, 4}) && IsNotAmong(n, i, j, k, l, m, 0, 0, 0) && IsWithinYSpanOf(n, i)
                       && 2 * H(n) <= H(i) && Top(i).Y + HPart(i, 2) > Top(n).Y && Bottom(n).X > Top(i).X
                       && HPart(i, 3) > Left(n).X - Right(i).X;
            });
            if (!found(n)) {
                if (Kind(j) == 3 && Kind(k) == 4)
                    addRadical8("R6.29", 3636, i, j, k, l, m);
                else if (Kind(j) != Kind(k))
                    addRadical8("R6.29", 990, i, j, k, l, m);
            }
            return n;
        }
    }
    // R6.30 (291, 1067): nothing else stands at the seed's left.
    if (!rule30 || Kind(i) != 1)
        return n;
    const int o = FirstElement([&](int o) { return o != j && Left(o).X < Left(i).X && Bottom(o).Y > Top(i).Y; });
    if (found(o))
        return n;
    const int p = FirstElement([&](int p) {
        return Kind(p) == 4 && YInsideStroke(Top(p), i, 4) && near(Top(p).X, Centre(i).X, 20)
               && near(Bottom(i).Y, Bottom(p).Y, 15);
    });
    if (found(p))
        addRadical("R6.30", 291, i, j, k, p);
    else
        addRadical("R6.30", 1067, i, j, k, 0);
    return n;
}

// R6.31 (534): two verticals with three short bars on each side. Returns
// true when the radical's members were all found (the seed then ends).
bool rule6_31(int i, int nStop)
{
    if (!KindIs(i, {1, 3}))
        return false;
    const int v = FirstElement([&](int v) {
        return Kind(v) == 1 && SameYSpanLoose(i, v) && Top(v).X > Top(i).X && Top(i).X + H(i) > Top(v).X
               && NothingBetweenHorizontally(i, v);
    });
    // The later bars are measured against v and one another; the rule needs
    // every one of them, so it stops at the first that is missing.
    if (!found(v))
        return false;
    const int h1 = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && YSpan(Right(h), i, 20)
               && (near(Right(h).X, Right(i).X, 20) || XInsideSpan(Right(h), Top(i), Bottom(i), 20))
               && W(h) < H(i) + U();
    });
    if (!found(h1))
        return false;
    const int h2 = FirstElement([&](int h) {
        return h != h1 && IsHorizontalLike(h, "B") && YSpan(Right(h), i, 10) && SameXSpan8(h, h1)
               && W(h) < H(i) + U();
    });
    if (!found(h2))
        return false;
    const int h3 = FirstElement([&](int h) {
        return h != i && h != h1 && h != h2 && KindIs(h, {2, 3}) && YSpan(Right(h), i, 10)
               && (near(Right(h).X, Right(i).X, 15) || XInsideSpan(Right(h), Top(i), Bottom(i), 20)
                   || XInsideSpan(Right(h), Top(i), Top(v), 0) || near(Right(h).X, Right(v).X, 10))
               && W(h) < 1.5 * H(i);
    });
    if (!found(h3))
        return false;
    const int h4 = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && IsNotAmong(h, h1, h2, h3, 0, 0, 0, 0, 0) && YSpan(Left(h), v, 20)
               && near(Left(h).X, Right(v).X, 12) && W(h) < H(v) + U();
    });
    if (!found(h4))
        return false;
    // Continues R6.29's search for n (from 1 when that did not run).
    const int h5 = ContinueElement(nStop, [&](int h) {
        return IsHorizontalLike(h, "B") && IsNotAmong(h, h1, h2, h3, h4, 0, 0, 0, 0) && YSpan(Left(h), v, 10)
               && near(Left(h).X, Right(v).X, 10) && W(h) < H(v) + U();
    });
    if (!found(h5))
        return false;
    const int h6 = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && IsNotAmong(h, h1, h2, h3, h4, h5, 0, 0, 0) && YSpan(Left(h), v, 10)
               && near(Left(h).X, Right(v).X, 12) && W(h) < H(v) + U();
    });
    if (!found(h6))
        return false;
    addRadical8("R6.31", 534, i, h1, h2, h3, v, h4, h5, h6);
    return true;
}

// R6.32 (1042): a vertical with a bar and a left-falling stroke at its left.
void rule6_32(int i)
{
    if (Kind(i) != 1)
        return;
    auto clearOfCrossing = [&](int x) {
        const bool crosses = StrokesCross(i, x);
        return !crosses || !XInsideSpan(C1(), Left(x), Right(x), 4);
    };
    const int a = FirstElement([&](int a) {
        return Kind(a) == 2 && YSpan(Right(a), i, 10) && near(Right(a).X, Left(i).X, 20) && W(a) < H(i) + U()
               && NothingBetweenHorizontally(a, i) && clearOfCrossing(a);
    });
    if (!found(a))
        return;
    const int b = FirstElement([&](int b) {
        return Kind(b) == 3 && YInsideSpan(Right(b), Right(a), Bottom(i), 10) && near(Right(b).X, Left(i).X, 20)
               && W(b) < H(i) + U() && NothingBetweenHorizontally(b, i) && clearOfCrossing(b);
    });
    if (!found(b))
        return;
    const int c = FirstElement([&](int c) {
        if (!(IsRecognizedElement(c) && c != i && c != a && c != b))
            return false;
        if (Top(c).Y < Top(a).Y && Bottom(c).Y > Top(b).Y && Top(c).X > Left(a).X && Top(c).X < Top(i).X
            && StrokesCross(c, a))
            return true;
        return CentreWithinXSpanOf(c, a) && IsWithinYSpanOf(c, i);
    });
    if (!found(c))
        addRadical("R6.32", 1042, i, a, b);
}

// R6.33 (1116): the kind-170 element with four bars.
void rule6_33(int i)
{
    if (!(Kind(i) == 170 && El(i).SegmentTypes[1] == 1 && First(i).Y + HPart(i, 2) < Aux1(i).Y))
        return;
    auto inBand = [&](int x) {
        return Left(x).Y > First(i).Y - U() && Right(x).Y < Aux1(i).Y + U();
    };
    auto bar = [&](int x) { return IsHorizontalLike(x, "L") && near(Left(x).X, Left(i).X, 15) && inBand(x); };
    const int j = FirstElement(bar);
    const int k = FirstElement([&](int k) { return k != j && bar(k); });
    const int l = searchL([&](int l) { return l != j && l != k && bar(l); });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return m != j && m != k && m != l && IsHorizontalLike(m, "L") && CentreWithinXSpanOf(l, m) && inBand(m);
    });
    if (!found(m))
        return;
    for (int x : {j, k, l, m})
        if (near(Left(x).Y, Top(i).Y, 15)) {
            addRadical8("R6.33", 1116, i, j, k, l, m);
            return;
        }
}

// R6.34 (1116): a kind-32, 37 or 47 element with bars and two falling strokes.
void rule6_34(int i)
{
    if (!KindIs(i, {32, 37, 47}))
        return;
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "L") && near(Left(j).X, Left(i).X, 15) && IsWithinYSpanOf(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "L") && SameXSpan8(k, j) && near(Left(k).X, Left(i).X, 15)
               && IsWithinYSpanOf(k, i);
    });
    if (!found(k))
        return;
    const int l = searchL([&](int l) {
        return l != j && IsHorizontalLike(l, "L") && CentreWithinXSpanOf(k, l) && IsWithinYSpanOf(l, i)
               && Left(l).X < Bottom(i).X;
    });
    if (!found(l))
        return;
    int low = l;
    if (Bottom(k).Y > Bottom(low).Y)
        low = k;
    if (Bottom(j).Y > Bottom(low).Y)
        low = j;
    const int m = FirstElement([&](int m) {
        return KindIs(m, {2, 3}) && Top(m).Y > Bottom(low).Y && XInsideStroke(Bottom(i), m, 15)
               && (YInsideStroke(Bottom(i), m, 20) || near(Bottom(i).Y, Centre(m).Y, 20))
               && Right(low).X - WPart(low, 5) > Right(m).X;
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return n != m && IsLeftFalling(n) && Left(n).X < Right(low).X && Left(n).X > Right(m).X - U()
               && Right(n).X < Right(low).X + U() && Top(n).Y > Right(low).Y - U() && Bottom(n).Y > Right(low).Y
               && Bottom(n).Y < Bottom(m).Y;
    });
    if (!found(n))
        return;
    const int o = FirstElement([&](int o) {
        return o != n && IsRightFalling(o)
               && (YInsideStroke(Right(m), o, 20) || near(Centre(m).Y, Bottom(o).Y, 8))
               && Top(o).Y > Top(low).Y - U() && near(Bottom(m).Y, Bottom(o).Y, 8) && Centre(m).X < Left(o).X
               && Centre(n).X > Left(o).X && near(Right(o).X, Right(low).X, 5);
    });
    if (found(o)) {
        addRadical8("R6.34", 1116, i, j, k, l, m, n, o);
    }
}

// R6.35 and R6.36 (896, 1072): the kind-170 element with a stroke at its start.
void rules6_35To6_36(int i)
{
    if (Kind(i) != 170)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointInsideBox(First(i), Left(j), Right(j), 0, -4)
               && Left(j).X + WPart(j, 5) < First(i).X && Right(j).X < Right(i).X;
    });
    if (found(j)) {
        addRadical("R6.35", 896, i, j);
        return;
    }
    const int k = MinElementBy(
        [&](int k) {
            return Kind(k) == 2
                   && (near(First(i).Y, Left(k).Y, 10)
                       || (k == i - 1 && near(First(i).Y, Left(k).Y, 5) && Centre(i).Y > Bottom(k).Y));
        },
        [&](int k) { return DistanceToStroke(First(i), k); });
    if (found(k))
        addRadical("R6.36", 1072, i, k);
}

// R6.37 (630, 1123, 573): a vertical or compound element topped by a
// stroke, with a wide bar and a stroke crossing it.
void rule6_37(int i)
{
    if (!KindIs(i, {1, 8, 9, 14}))
        return;
    int q = 0;
    if (Kind(i) == 1) {
        q = FirstElement([&](int q) {
            return Kind(q) == 3 && 1.3 * W(q) > H(q)
                   && (PointsNear(Bottom(i), Left(q)) || PointInsideBox(Bottom(i), Left(q), Right(q), 20, -10))
                   && Centre(q).X > Bottom(i).X;
        });
        if (!found(q))
            return;
    }
    const bool compoundSeed = KindIs(i, {8, 9, 14});
    const int j = FirstElement([&](int j) {
        if ((Kind(j) == 3 || IsHorizontalLike(j, "L")) && PointsRoughlyNear(Top(i), Left(j)))
            return true;
        if ((Kind(j) == 42 || (Kind(j) == 15 && El(j).Tags(11) == 1025)) && PointsNear(Top(i), First(j)))
            return true;
        return Kind(j) == 66 && compoundSeed && near(Left(j).X, Top(i).X, 20) && near(Bottom(j).Y, Top(i).Y, 20);
    });
    // k and l are measured against j and k; without them nothing follows.
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3}) && IsWideElement(k) && YInsideStroke(Left(k), i, 8) && near(Left(k).X, Top(i).X, 10)
               && near(Right(k).X, Right(j).X, 3) && Centre(j).X < Right(k).X;
    });
    if (!found(k))
        return;
    const int l = searchL([&](int l) {
        if (!(l != i && KindIs(l, {4, 8, 13, 14}) && XInsideStroke(Top(l), j, 5) && Centre(i).Y < Bottom(l).Y))
            return false;
        const bool crosses = StrokesCross(k, l);
        if (!(crosses && Bottom(l).Y - HPart(l, 4) > C1().Y))
            return false;
        return (Kind(j) != 42 && XSpan(Top(l), j, 8) && Top(l).Y < Top(k).Y && Top(l).X < Right(k).X
                && Top(l).Y > Top(j).Y - U())
               || (Kind(j) == 42 && near(Top(l).Y, Bottom(j).Y, 10));
    });
    if (!found(l))
        return;
    if (KindIs(j, {42, 66}) || El(j).Tags(11) == 1025) {
        addRadical8("R6.37", 630, i, j, k, l, q);
        return;
    }
    const int n = FirstElement([&](int n) {
        return n != k && IsHorizontalLike(n, "B") && Bottom(n).Y > Bottom(i).Y - U()
               && Bottom(i).Y + HPart(i, 2) > Bottom(n).Y && Left(n).X > Left(i).X - U()
               && Right(n).X < Bottom(l).X + U() && XInsideStroke(Centre(n), k, 0);
    });
    if (found(n)) {
        addRadical8("R6.37", 1123, i, j, k, l, n, q);
    } else {
        addRadical8("R6.37", 573, i, j, k, l, q);
    }
}

// R6.38 (3163): a wide kind-43 element with a vertical and three bars, or a
// hook on the vertical.
void rule6_38(int i)
{
    if (!(Kind(i) == 43 && W(i) > 1.5 * H(i)))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && XInsideStroke(Top(j), i, 3) && IsWithinYSpanOf(i, j)
               && Bottom(j).Y - Bottom(i).Y > Top(i).Y - Top(j).Y;
    });
    if (!found(j))
        return;
    auto bar = [&](int x) {
        return IsHorizontalLike(x, "B") && XInsideStroke(Bottom(j), x, 3) && CentreWithinXSpanOf(x, i)
               && (IsWithinYSpanOf(x, j) || near(Centre(x).Y, Bottom(j).Y, 15));
    };
    const int k = FirstElement(bar);
    if (found(k)) {
        const int l = searchL([&](int l) { return l != k && bar(l); });
        const int m = found(l) ? FirstElement([&](int m) { return m != k && m != l && bar(m); })
                               : PadElementCount + 1;
        if (found(m))
            addRadical8("R6.38", 3163, i, j, k, l, m);
        return;
    }
    const int n = FirstElement([&](int n) {
        return IsHookedElement(n, j) && CentreWithinXSpanOf(n, i) && Top(n).Y > Top(i).Y
               && Bottom(i).Y + HPart(i, 2) > Top(n).Y && Bottom(n).Y > Bottom(i).Y;
    });
    if (found(n)) {
        // The bar the last hook test found, if any.
        const int h = HookPartner > 0 ? HookPartner : 0;
        addRadical("R6.38", 3163, i, j, n, h);
    }
}

// R6.39 (1123, 573): the kind-60 element with a wide bar and a stroke
// crossing it.
void rule6_39(int i)
{
    if (Kind(i) != 60)
        return;
    // Not the element where the latest search for l stopped (the last
    // kind-60 seed's, or block 14's for the first).
    const int skipped = lastLStop;
    const int j = FirstElement([&](int j) {
        return j != skipped && KindIs(j, {2, 3}) && IsWideElement(j) && YInsideStroke(Left(j), i, 8)
               && SameXSpan3(i, j);
    });
    const int k = FirstElement([&](int k) {
        if (!(KindIs(k, {4, 8, 13, 14, 137}) && XInsideStroke(Top(k), i, 8) && SameYSpanLoose(i, k)
              && Last(i).Y < Bottom(k).Y && near(Right(k).X, Right(i).X, 5)))
            return false;
        return StrokesCross(i, k);
    });
    if (!found(k))
        return;
    const int l = searchL([&](int l) {
        return IsHorizontalLike(l, "B") && Bottom(l).Y > Bottom(i).Y - U() && Bottom(i).Y + HPart(i, 2) > Bottom(l).Y
               && near(Centre(i).X, Left(l).X, 7) && Right(l).X < Bottom(k).X + U();
    });
    if (found(l))
        addRadical("R6.39", 1123, i, Member(j), k, l);
    else
        addRadical("R6.39", 573, i, Member(j), k, 0);
}

// R6.40 (3651, 71): the kind-19 hook with a vertical, a bar at the
// vertical's side and one over it.
void rule6_40(int i)
{
    if (Kind(i) != 19)
        return;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && near(Bottom(i).Y, Bottom(j).Y, 10) && Centre(i).Y < Bottom(j).Y
               && Top(i).Y > Top(j).Y && XSpan(Bottom(j), i, 8);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && near(Left(k).X, Top(j).X, 15) && YInsideStroke(Left(k), j, 4);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return l != k && KindIs(l, {2, 3}) && IsWideElement(l) && XInsideStroke(Top(j), l, 5) && SameXSpan3(i, l)
               && near(Top(j).Y, Bottom(l).Y, 8) && NothingBetweenVertically(l, j);
    });
    if (found(l)) {
        addRadical("R6.40", 3651, i, j, k, l);
    } else if (Kind(j) == 1 && Kind(k) == 2 && near(Bottom(i).Y, Bottom(j).Y, 20)
               && near(Left(k).X, Right(j).X, 20)) {
        addRadical("R6.40", 71, i, j, k);
    }
}

// R6.41 / R6.42 step 1: x crosses the seed near its middle.
bool crossesNearMiddle(int x, int i)
{
    const bool crosses = StrokesCross(x, i);
    return crosses && 3 * Dist(C1(), Top(x)) > Dist(C1(), Bottom(x)) && Dist(C1(), Top(x)) < 3 * Dist(C1(), Bottom(x));
}

// The two strokes after the seed: short, upright-ish, crossing it in turn.
bool twoCrossers(int i, int j, int k)
{
    return 1.5 * H(j) > W(j) && Len(j) < Len(i) && 1.5 * H(k) > W(k) && Len(k) < Len(i)
           && XInsideStroke(Centre(j), i, 10) && XInsideStroke(Centre(k), i, 10) && Left(k).X > Left(j).X
           && crossesNearMiddle(j, i) && crossesNearMiddle(k, i);
}

// The bar o under the crossers' feet gets the tag 435.
bool barUnderFeet(int i, int j, int k, int o)
{
    return IsWideElement(o) && SameXSpan3(i, o) && Left(o).X < Bottom(j).X && Right(o).X > Bottom(k).X
           && near(Bottom(j).Y, Centre(o).Y, 15) && NothingBetweenVertically(j, o);
}

void tagBar(const char* label, int o)
{
    PadElements[o].Tags(11) = 435;
    TraceRuleWith(TraceSet, label, [&] { return "stroke " + std::to_string(o) + " tagged 435"; });
}

}  // namespace

// Block 13, R6.29 to R6.32.
void ruleSet6Block13()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {1, 3}) && El(i).SegmentTypes[1] == 1 && 1.2 * H(i) > W(i)))
            return;
        const int nStop = rules6_29To6_30(i);
        if (rule6_31(i, nStop))
            return;
        rule6_32(i);
    });
}

// Block 14, R6.33 to R6.38: six seed walks, then one break check.
void ruleSet6Block14()
{
    lastLStop = 0;
    ForEachSeedElement(rule6_33);
    ForEachSeedElement(rule6_34);
    ForEachSeedElement(rules6_35To6_36);
    ForEachSeedElement(rule6_37);
    ForEachSeedElement(rule6_38);
}

// Block 15, R6.39 and R6.40: two seed walks.
void ruleSet6Block15()
{
    ForEachSeedElement(rule6_39);
    ForEachSeedElement(rule6_40);
}

// Block 16, R6.41 (421, 2140): a bar crossed by the two strokes drawn right
// after it.
void ruleSet6Block16()
{
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (Kind(i) != 2)
            continue;
        const int j = i + 1, k = i + 2, o = i + 3;
        if (!(KindIs(j, {1, 3, 4}) && KindIs(k, {1, 3, 4}) && twoCrossers(i, j, k)))
            continue;
        const int m = FirstElement([&](int m) {
            if (IsHorizontalLike(m, "B") && m != i && PointsNear(Bottom(j), Left(m)) && PointsNear(Bottom(k), Right(m)))
                return true;
            if (IsHorizontalLike(m, "B") && m != i && CentreWithinXSpanOf(m, i) && IsWithinYSpanOf(m, j))
                return true;
            return Kind(m) == 3 && PointInsideBox(Top(j), Left(m), Right(m), 20, 20);
        });
        if (found(m)) {
            if (m == k + 1 && Top(m).Y > Bottom(i).Y)
                addRadical("R6.41", 421, i, j, k, m);
            continue;
        }
        // The kinds as they were before the add absorbs j and k.
        const bool leftRight = Kind(j) == 3 && Kind(k) == 4;
        if (addRadical("R6.41", 2140, i, j, k) && leftRight)
            currentRadical().ExtraWords(4) = 1877;
        if (o <= PadElementCount && IsHorizontalLike(o, "B") && barUnderFeet(i, j, k, o))
            tagBar("R6.41", o);
    }
}

// Block 17, R6.42 (2140): the same with a wide left-falling stroke as the bar.
void ruleSet6Block17()
{
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (!(Kind(i) == 3 && IsWideElement(i)))
            continue;
        const int j = i + 1, k = i + 2, o = i + 3;
        if (!(IsRightFalling(j) && KindIs(k, {1, 3, 4}) && twoCrossers(i, j, k)))
            continue;
        addRadical("R6.42", 2140, i, j, k);
        if (Kind(o) == 3 && barUnderFeet(i, j, k, o))
            tagBar("R6.42", o);
    }
}

// Block 18, R6.43 (211 twice; the direct kanji 12175): two crosses of a
// bar and a vertical, on a pad of exactly four strokes.
void ruleSet6Block18()
{
    if (PadElementCount != 4)
        return;
    ForEachSeedElement([](int i) {
        if (PadElementCount != 4 || !IsHorizontalLike(i, "B"))
            return;
        const int j = FirstElement(
            [&](int j) { return IsVerticalLike(j, "B") && IsWithinXSpanOf(j, i) && IsWithinYSpanOf(i, j); });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return k != i && IsHorizontalLike(k, "L") && IsWithinXSpanOf(k, j) && Bottom(i).Y < Left(k).Y + U()
                   && Bottom(j).Y + 2 * U() < Left(k).Y && Right(k).X > Right(i).X;
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return l != j && IsVerticalLike(l, "B") && IsWithinXSpanOf(l, k) && YInsideStroke(Right(k), l, 5)
                   && Top(l).X > Right(i).X - U() && Top(l).Y < Right(i).Y;
        });
        if (!found(l))
            return;
        addRadical("R6.43", 211, i, j);
        addRadical("R6.43", 211, k, l);
        const int before = DirectKanjiResult;
        SetDirectKanjiIfNothingLeft(12175);
        if (DirectKanjiResult != before)
            TraceRule(TraceSet, "R6.43", "direct kanji 12175");
    });
}

}  // namespace recogniser::set6first
