/*
 * Answers yes or no on how elements stand to one another: same span or edge, one within the other,
 * a free gap between two, or a crossing. The simple span tests compare edges, and the gap tests
 * combine them while going through the elements on the pad. Containment tests fail when the first
 * element is unrecognised or the pair is listed together. Some answers rest on shared results:
 * StrokesCross has to run before CrossingPoints is read, and DistanceToStroke before
 * NearestStrokePoint.
 */
#include "recogniser/ElementRelations.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser {

namespace {
using namespace shorthand;
const PadPoint& Lp(int a) { return Left(a); }
const PadPoint& Rp(int a) { return Right(a); }
const PadPoint& Tp(int a) { return Top(a); }
const PadPoint& Bp(int a) { return Bottom(a); }
bool listed(int a, int b) { return IsListedWith(a, b); }
bool recognised(int a) { return IsRecognizedElement(a); }
bool kindIn(int a, std::initializer_list<int> kinds) { return KindIs(a, kinds); }

// Close edges alone would also accept two small elements side by side, so each must reach past the
// other's middle. For spans 0 to 20 and 22 to 42, with W 20, the middle 32 lies beyond 20 and the
// pair fails.
bool sameXSpan(int a, int b, int d)
{
    return a != b && near(Lp(a).X, Lp(b).X, d) && near(Rp(a).X, Rp(b).X, d) && Lp(b).X + W(b) / 2 < Rp(a).X
        && Lp(a).X + W(a) / 2 < Rp(b).X;
}

// The common start of the containment tests.
bool containable(int a, int b, bool differ)
{
    // Only a has to be recognised; b is not checked.
    return recognised(a) && !listed(a, b) && !(differ && a == b);
}
}  // namespace

bool SameXSpan8(int a, int b) { return sameXSpan(a, b, 8); }
bool SameXSpan3(int a, int b) { return sameXSpan(a, b, 3); }

// Not symmetric: a may end short of b's right edge as long as W(b) is under three times W(a), so
// W(a) 20 allows W(b) up to 59.
bool SameLeftEdge(int a, int b)
{
    if (a == b || !near(Lp(a).X, Lp(b).X, 8))
        return false;
    if (!near(Rp(a).X, Rp(b).X, 8) && !(Rp(a).X < Rp(b).X && W(b) < 3 * W(a)))
        return false;
    return Lp(b).X + W(b) / 2 < Rp(a).X && Lp(a).X + W(a) / 2 < Rp(b).X;
}

bool SameYSpan(int a, int b)
{
    return a != b && near(Tp(a).Y, Tp(b).Y, 8) && near(Bp(a).Y, Bp(b).Y, 7) && Tp(b).Y + H(b) / 2 < Bp(a).Y
        && Tp(a).Y + H(a) / 2 < Bp(b).Y && H(b) < 4 * H(a) && H(a) < 4 * H(b);
}

bool SameYSpan10(int a, int b)
{
    if (a == b || !near(Tp(a).Y, Tp(b).Y, 10) || !near(Bp(a).Y, Bp(b).Y, 10))
        return false;
    if (!(Bp(b).Y - H(b) / 3 < Bp(a).Y && Bp(a).Y - H(a) / 3 < Bp(b).Y && Tp(a).Y < Tp(b).Y + H(b) / 3
          && Tp(b).Y < Tp(a).Y + H(a) / 3 && H(b) < 2 * H(a) && H(a) < 2 * H(b)))
        return false;
    // Compares how far the tops and the bottoms are apart. A pair that is merely shifted, 100 to
    // 160 against 115 to 175, gives 15 and 15 and passes here; a large shift at one end only does
    // not.
    const int t = std::abs(Tp(a).Y - Tp(b).Y), u = std::abs(Bp(a).Y - Bp(b).Y);
    return std::abs(t - u) < std::min(H(a), H(b)) / 3;
}

bool SameYSpanLoose(int a, int b)
{
    return a != b && near(Tp(a).Y, Tp(b).Y, 6) && near(Bp(a).Y, Bp(b).Y, 5) && Tp(b).Y + H(b) / 3 < Bp(a).Y
        && Tp(a).Y + H(a) / 3 < Bp(b).Y;
}

// Like SameLeftEdge, this lets a be the shorter one, so swapping the arguments can change the
// answer.
bool SameTopEdge(int a, int b)
{
    if (a == b || !near(Tp(a).Y, Tp(b).Y, 6))
        return false;
    if (!near(Bp(a).Y, Bp(b).Y, 8) && !(Bp(a).Y < Bp(b).Y && H(b) < 3 * H(a)))
        return false;
    return Tp(b).Y + H(b) / 3 < Bp(a).Y && Tp(a).Y + H(a) / 3 < Bp(b).Y;
}

bool IsInsideElement(int a, int b)
{
    return containable(a, b, true) && Lp(b).X < Lp(a).X && Rp(a).X < Rp(b).X && Tp(b).Y < Tp(a).Y && Bp(a).Y < Bp(b).Y;
}

// The centre must lie strictly inside b, but each edge may stick out by less than a quarter of b's
// size: with W(b) 40, by up to 9 units.
bool IsMostlyInsideElement(int a, int b)
{
    if (!containable(a, b, true) || !PointInsideStroke(ElementCentre(a), b))
        return false;
    const int w = W(b) / 4, h = H(b) / 4;
    return Lp(b).X - w < Lp(a).X && Rp(a).X < Rp(b).X + w && Tp(b).Y - h < Tp(a).Y && Bp(a).Y < Bp(b).Y + h;
}

bool IsWithinYSpanOf(int a, int b)
{
    // No separate check for a == b is needed, because the strict comparisons already reject it.
    return containable(a, b, false) && Tp(b).Y < Tp(a).Y && Bp(a).Y < Bp(b).Y;
}

bool IsNearlyWithinYSpanOf(int a, int b)
{
    const int h = H(b) / 4;
    return containable(a, b, true) && Tp(b).Y - h < Tp(a).Y && Bp(a).Y < Bp(b).Y + h;
}

bool IsWithinXSpanOf(int a, int b)
{
    return containable(a, b, false) && Lp(b).X < Lp(a).X && Rp(a).X < Rp(b).X;
}

// Here a may stick out of b on either side; what counts is that its centre keeps a tenth of b's
// span away from both edges.
bool CentreWithinXSpanOf(int a, int b)
{
    return containable(a, b, true) && Lp(b).X < Rp(a).X && Lp(a).X < Rp(b).X
        && XInsideSpan(ElementCentre(a), Lp(b), Rp(b), 10);
}

// A much shorter a is accepted as well, provided it overlaps b in height and exceeds it by less
// than a tenth at either end.
bool IsBesideVertically(int a, int b)
{
    if (!containable(a, b, true))
        return false;
    if (SameYSpan(a, b))
        return true;
    const int h = H(b) / 10;
    return Tp(b).Y - h < Tp(a).Y && Bp(a).Y < Bp(b).Y + h && Tp(b).Y < Bp(a).Y && Tp(a).Y < Bp(b).Y;
}

// Ranks by the highest point in every case, so 'B' means the stroke that starts lowest, not the
// one that reaches lowest. A c of 0 or less is absent, and a null which counts as 'T'.
int PickExtremeStroke(int a, int b, int c, const char* which)
{
    int top = Tp(b).Y < Tp(a).Y ? b : a;
    if (c > 0 && Tp(c).Y < Tp(top).Y)
        top = c;
    int low = Tp(a).Y < Tp(b).Y ? b : a;
    if (c > 0 && Tp(c).Y > Tp(low).Y)
        low = c;
    const char w = which ? which[0] : 'T';
    if (w == 'B')
        return low;
    // With tops at 10, 50 and 30 for a, b and c, top is a and low is b, so c is returned. With
    // only two strokes the answer is b.
    if (w == 'M') {
        if (c <= 0)
            return b;
        if (a != top && a != low)
            return a;
        if ((b == top || b == low) && c != top && c != low)
            return c;
        return b;
    }
    return top;
}

int PickExtremeStroke4(int a, int b, int c, int d, const char* which)
{
    if (b == 0)
        return a;
    const bool right = which && which[0] == 'R';
    // Both directions compare left edges, so 'R' picks the stroke that starts furthest right. Ties
    // keep the earlier argument.
    auto better = [&](int x, int so) { return right ? Lp(x).X > Lp(so).X : Lp(x).X < Lp(so).X; };
    int r = better(b, a) ? b : a;
    if (c > 0 && better(c, r))
        r = c;
    if (d > 0 && better(d, r))
        r = d;
    return r;
}

// Expects a above b. Each element f is first tested as a possible obstacle in three ways, then a
// list of exceptions may excuse it; the first one left over makes the answer false.
bool NothingBetweenVertically(int a, int b)
{
    const PadPoint p1{Lp(a).X + W(a) / 2, IsVerticalLike(a, "B") ? Bp(a).Y : Bp(a).Y - H(a) / 10};
    const PadPoint p2{Lp(b).X + W(b) / 2, IsVerticalLike(b, "B") ? Tp(b).Y : Tp(b).Y + H(b) / 10};
    // The two already overlap in height, so there is no gap to search.
    if (p2.Y < p1.Y)
        return true;
    static constexpr std::initializer_list<int> s2 = {19, 29, 30, 32, 33, 37, 43, 47, 68, 69, 71, 77, 82};
    static constexpr std::initializer_list<int> s3 = {6, 19, 21, 29, 30, 37, 40, 44, 47, 68, 69, 71, 79, 82, 152};
    for (int f = 1; f <= PadElementCount; ++f) {
        const PadPoint l{Lp(f).X, Tp(f).Y + H(f) / 2};
        const PadPoint r{Rp(f).X, l.Y};
        // A very flat element is measured against b's real top and not the point a tenth further
        // down.
        const PadPoint t = 7 * H(f) < W(f) ? Tp(b) : p2;
        const bool isListed = listed(f, a) || listed(f, b);
        const PadPoint cf = ElementCentre(f);
        bool candidate = false;
        // The divisor -5 widens the gap by a fifth at both ends: between heights 100 and 150, a
        // middle from 91 to 159 counts.
        if (recognised(f) && f != a && f != b && !isListed && YInsideSpan(l, p1, t, -5)) {
            const bool overGap = (W(f) < std::min(W(a), W(b)) / 4 && XInsideSpan(cf, Lp(a), Rp(a), 20)
                                  && XInsideSpan(cf, Lp(b), Rp(b), 20))
                || XInsideSpan(p1, l, r, 20) || XInsideSpan(p2, l, r, 20);
            // An element surrounding both a and b does not separate them, unless it is a tall one
            // of the kinds listed.
            const bool notAround = !(IsNearlyWithinYSpanOf(a, f) && IsNearlyWithinYSpanOf(b, f))
                || (IsTallElement(f) && KindInSet(f, {1, 3, 4, 16}));
            candidate = overGap && notAround;
        }
        // An element that mostly encloses a but leaves b outside also separates the two, wherever
        // its middle lies. The next test does the same for b, with its own list of exempt kinds.
        if (!candidate && IsActiveElement(f) && IsMostlyInsideElement(a, f) && f != b && !IsMostlyInsideElement(b, f)
            && !kindIn(f, s2))
            candidate = true;
        if (!candidate && IsActiveElement(f) && IsMostlyInsideElement(b, f) && f != a && !IsMostlyInsideElement(a, f)
            && !kindIn(f, s3))
            candidate = true;
        if (!candidate)
            continue;
        if (f == AttachedItem1)
            continue;
        if (IsTinyElement(f, 20) && 4 * W(f) < W(a) && 4 * W(f) < W(b)
            && !(kindIn(f, {1, 3}) && kindIn(b, {33, 43}) && IsHorizontalLike(a, "B") && XInsideStroke(Bp(f), b, 0)))
            continue;
        if (AttachedItem1 > 0 && Rp(f).X < Tp(AttachedItem1).X + DrawingUnit)
            continue;
        // A vertical that runs down past both and keeps clear of their middle halves stands beside
        // the gap, not in it.
        if (IsVerticalLike(f, "B") && Tp(f).Y < ElementCentre(a).Y && ElementCentre(b).Y < Bp(f).Y
            && !XInsideStroke(Tp(f), a, 4) && !XInsideStroke(Bp(f), b, 4))
            continue;
        if (kindIn(b, {19, 48}) && !XInsideSpan(Tp(b), Lp(f), Rp(f), -2))
            continue;
        if (kindIn(a, {20, 47}) && !XInsideSpan(Bp(a), Lp(f), Rp(f), -2))
            continue;
        if (kindIn(b, {42, 148}) && kindIn(f, {23, 44}))
            continue;
        // The order matters: DistanceToStroke sets the NearestStrokePoint read after it. The
        // element is excused when b's top lies off the stroke and above the closest point on it.
        if (kindIn(f, {3, 4}) && El(f).Kind != El(a).Kind && DistanceToStroke(Tp(b), f) > 0
            && Tp(b).Y < NearestStrokePoint.Y)
            continue;
        return false;
    }
    return true;
}

// The sideways counterpart, with a on the left. The gap is taken from a tenth inside a's right
// edge to a tenth inside b's left edge.
bool NothingBetweenHorizontally(int a, int b)
{
    const PadPoint p1{Rp(a).X - W(a) / 10, ElementCentre(a).Y};
    const PadPoint p2{Lp(b).X + W(b) / 10, ElementCentre(b).Y};
    if (p2.X < p1.X)
        return true;
    for (int i = 1; i <= PadElementCount; ++i) {
        const int ci = ElementCentre(i).X;
        // One x value stands for the whole element: the top point for hook kinds, the right end
        // for kind 17, the centre otherwise.
        const int x = MatchesHookKinds(i) ? Tp(i).X : (El(i).Kind == 17 ? Rp(i).X : ci);
        const PadPoint q1{x, Tp(i).Y}, q2{x, Bp(i).Y};
        bool blocks = recognised(i) && i != a && i != b && XInsideSpan(q1, p1, p2, 0) && Tp(a).Y < Bp(i).Y
            && Tp(b).Y < Bp(i).Y && Tp(i).Y < Bp(a).Y && Tp(i).Y < Bp(b).Y
            && (YInsideSpan(p1, q1, q2, 20) || YInsideSpan(p2, q1, q2, 20) || (IsWithinYSpanOf(i, a) && IsWithinYSpanOf(i, b)))
            && Lp(a).X < Lp(i).X && (Rp(i).X < Rp(b).X || ci != x) && !(IsWithinXSpanOf(a, i) && IsWithinXSpanOf(b, i))
            && !(El(i).Kind == 3 && Tp(i).X > p2.X) && !(IsLeftFalling(a) && MatchesHookKinds(b) && KindInSet(i, {33, 43}));
        // Kind 3 that runs out beyond b's right edge and below a's bottom does not separate the
        // two, unless it crosses a and not b.
        if (blocks && El(i).Kind == 3)
            blocks = Rp(i).X <= Rp(b).X || Bp(i).Y <= Bp(a).Y || (StrokesCross(i, a) && !StrokesCross(i, b));
        if (blocks)
            return false;
        // Kinds 42 and 66 around a, ending before b, block even if their centre lies outside the
        // gap; kinds 41 and 66 around b do the same from the other side.
        if (kindIn(i, {42, 66}) && IsWithinXSpanOf(a, i) && IsBesideVertically(a, i) && Rp(i).X < Lp(b).X)
            return false;
        if (kindIn(i, {41, 66}) && IsWithinXSpanOf(b, i) && IsBesideVertically(b, i) && Rp(a).X < Lp(i).X)
            return false;
    }
    return true;
}

// A positive level asks for a crossing above that height, and 0 asks for a to start at b: with
// H(a) 60, its top may be at most 5 units from b's bottom. A negative level gives false.
bool CrossesHorizontal(int a, int b, int level)
{
    if (!IsHorizontalLike(b, "B") || !XInsideStroke(ElementCentre(a), b, 40))
        return false;
    if (level > 0) {
        if (!(Tp(a).Y < ElementCentre(b).Y
              && (level > Bp(b).Y || (StrokesCross(a, b) && CrossingPoints[1].Y < level))))
            return false;
    } else if (level < 0) {
        return false;
    } else if (!(10 * std::abs(Bp(b).Y - Tp(a).Y) < H(a))) {
        return false;
    }
    // StrokesCross is called again because the branches above may not have run it, and
    // CrossingPoints must belong to this pair. The crossing must also avoid the outer seventh at
    // either end of b.
    return StrokesCross(a, b) && XInsideSpan(CrossingPoints[1], Lp(b), Rp(b), 7);
}

// Judges by position only: a starts within b's height and b's bottom point lies within a's width.
// The strokes themselves are not intersected.
bool CrossesVertical(int a, int b, int d)
{
    return IsVerticalLike(b, "B") && YInsideSpan(Tp(a), Tp(b), Bp(b), 10) && XInsideSpan(Bp(b), Lp(a), Rp(a), d);
}

// a is the wide one here, and both ends of b and c must keep their distance from it. Passing the
// same element as b and c tests a single neighbour, with W(b) in place of the stroke length.
bool StandClearOf(int a, int b, int c)
{
    const int m = b == c ? W(b) / 4 : std::max(StrokeLength(b), StrokeLength(c)) / 4;
    if (!(1.2 * W(b) < W(a) && 1.2 * W(c) < W(a)))
        return false;
    if (StrokesCross(a, b) || StrokesCross(a, c))
        return false;
    return DistanceToStroke(Lp(b), a) >= m && DistanceToStroke(Rp(b), a) >= m && DistanceToStroke(Lp(c), a) >= m
        && DistanceToStroke(Rp(c), a) >= m;
}

bool StandsBetween(int a, int b, int c)
{
    // The required distance grows with W(a) but stops at two drawing units: with W(a) 30 it is 5,
    // if two units are at least that much.
    const int m = std::min(W(a) / 6, 2 * DrawingUnit);
    return W(b) > 1.2 * W(a) && W(c) > 1.2 * W(a) && IsWithinXSpanOf(a, b) && IsWithinXSpanOf(a, c)
        && DistanceToStroke(Lp(b), a) >= m && DistanceToStroke(Rp(b), a) >= m && DistanceToStroke(Lp(c), a) >= m
        && DistanceToStroke(Rp(c), a) >= m;
}

}  // namespace recogniser
