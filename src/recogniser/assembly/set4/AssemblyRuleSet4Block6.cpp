// Assembly set 4, block 6: a vertical crossed by a horizontal with a pair
// of falling strokes under the crossing (one left-falling and one
// right-falling, or one kind-29/30 element playing both parts), and what
// stands above or below the crossing.

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeDirection.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// The second argument is a divisor-like grade, not a length, so EWP and EHP tolerances scale with
// the element while the plain numbers passed to near() do not.
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }
// This is a reference into shared storage that the next StrokesCross overwrites. Read it directly
// after the StrokesCross it belongs to, as the && chains below do, or copy it.
const PadPoint& CP() { return CrossingPoints[1]; }

// The cross and its falling strokes, shared by the rules of one seed.
struct Cross {
    // Element indices: i is the vertical seed, j the horizontal, k the right-falling stroke and l
    // the left-falling one. k equals l when one element plays both parts.
    int i = 0, j = 0, k = 0, l = 0;
    // A copy of where i meets j, kept because later rules run StrokesCross on other pairs. It has
    // to change whenever j does.
    PadPoint c;
};

// Works on four consecutive elements: a horizontal-like seed, a vertical-like stroke, then kinds 3
// and 4. It proposes nothing and only settles the first two kinds, which the later pass over the
// seeds tests for.
void rule4_9(int i)
{
    // The count test comes before any look at i + 1 to i + 3, so a seed among the last three
    // elements is left alone.
    if (!(IsHorizontalLike(i, "B") && i + 3 <= PadElementCount))
        return;
    const int v = i + 1, a = i + 2, b = i + 3;
    if (!(IsVerticalLike(v, "B") && Kind(v) != Kind(i) && Kind(a) == 3 && Kind(b) == 4))
        return;
    if (!(StrokesCross(i, v) && XInsideSpan(CP(), Left(i), Right(i), 4) && YInsideSpan(CP(), Top(v), Bottom(v), 7)))
        return;
    if (!(PointsRoughlyNear(V(a, 1), CP()) && PointsRoughlyNear(V(b, 1), CP())))
        return;
    if (!(XInsideSpan(V(a, 1), Left(i), Right(i), 4) && XInsideSpan(V(b, 1), Left(i), Right(i), 4)))
        return;
    if (!(YInsideSpan(V(a, 1), Top(v), Bottom(v), 5) && YInsideSpan(V(b, 1), Top(v), Bottom(v), 5)))
        return;
    // Direct writes: no saved kind, no pass stamp, no change flag.
    PadElements[i].Kind = 2;
    // crossedVertical accepts kind 1 seeds only, so this write can turn v into a seed for it.
    PadElements[v].Kind = 1;
    NormalizeStrokeDirection(i);
    TraceRuleWith(TraceSet, "R4.9", [&] {
        return "strokes " + std::to_string(i) + " and " + std::to_string(v) + " become kinds 2 and 1";
    });
}

// Step 1: the first horizontal across the seed that has a falling pair under
// the crossing. False when none has.
bool findCross(Cross& x)
{
    const int i = x.i;
    // Declared outside the loop so that each round resumes after the horizontal just rejected.
    // Resetting it inside would find the same one for ever.
    int j = 0;
    for (;;) {
        j = ContinueElement(j, [&](int j) {
            // Y grows downwards, so the last test wants the crossing clearly below the seed's top.
            // StrokesCross has to stay ahead of the CP() tests.
            return IsHorizontalLike(j, "B") && XInsideSpan(Centre(i), Left(j), Right(j), 15)
                   && YInsideSpan(Bottom(j), Top(i), Bottom(i), 0) && StrokesCross(i, j)
                   && XInsideSpan(CP(), Left(j), Right(j), 5) && EHP(i, 15) < CP().Y - Top(i).Y;
        });
        if (!found(j))
            return false;
        const PadPoint c = CP();
        // A single element is tried before any pair and wins if both exist. It must spread to both
        // sides of the seed's top, and the seed must reach well below its top.
        const int k = FirstElement([&](int k) {
            return KindIs(k, {29, 30}) && near(Top(k).Y, Bottom(j).Y, 10) && XInsideSpan(Bottom(i), Left(k), Right(k), 8)
                   && near(Top(k).X, c.X, 20) && Left(k).X < Top(i).X && Top(i).X < Right(k).X
                   && Top(k).Y + EHP(k, 3) < Bottom(i).Y;
        });
        if (found(k)) {
            x.j = j, x.k = k, x.l = k, x.c = c;
            return true;
        }
        // Among the left-falling candidates the one starting nearest the crossing wins. Inside
        // these lambdas x is the candidate element and hides the Cross parameter. A kind 1
        // candidate must be short: with H(i) at 100, H(x) may be 50 at most.
        const int l = MinElementBy(
            [&](int x) {
                return (IsLeftFalling(x) || Kind(x) == 9) && Bottom(x).X < Left(i).X && near(Top(x).Y, Bottom(j).Y, 8)
                       && near(Top(x).X, Left(i).X, 8) && Left(j).Y + EHP(x, 2) < Bottom(x).Y
                       && Top(x).Y + EHP(x, 3) < Bottom(i).Y && (Kind(x) != 1 || 2 * H(x) <= H(i))
                       && Top(x).Y + EHP(x, 3) > c.Y;
            },
            [&](int x) { return PointDistance(Top(x), c); });
        // Without a left stroke this horizontal is given up and the next one is tried.
        if (!found(l))
            continue;
        // The right stroke is judged against the l already chosen. If none fits, no second left
        // stroke is tried; the loop moves on to the next horizontal.
        const int k2 = MinElementBy(
            [&](int x) {
                // The top may sit near the horizontal, or lower beside l if the element directly
                // follows l or its left end is close to the seed. The final negated group rejects
                // a long, wide stroke passing the seed's foot, and only when all its parts hold:
                // with Len(l) at 100, Len(x) must exceed 170.
                return IsRightFalling(x) && Kind(x) != Kind(l) && Bottom(x).X > Right(i).X
                       && (near(Top(x).Y, Bottom(j).Y, 8)
                           || (YInsideSpan(Top(x), Bottom(j), Bottom(l), 4) && Bottom(l).Y + EHP(l, 4) > Bottom(x).Y
                               && (x == l + 1 || 4 * DistanceToStroke(Left(x), i) < W(x))))
                       && near(Top(x).X, Right(i).X, 8) && Right(j).Y + EHP(x, 2) < Bottom(x).Y
                       && Top(x).Y + EHP(x, 3) < Bottom(i).Y && (Kind(x) != 1 || 2 * H(x) <= H(i))
                       && Centre(x).Y > Right(j).Y
                       && !(Len(x) > 1.7 * Len(l) && IsWideElement(x) && Left(x).X + EWP(x, 15) < Bottom(i).X
                            && Bottom(l).Y + EHP(l, 2) > Bottom(i).Y && Bottom(i).X - EWP(x, 15) > Top(l).X);
            },
            [&](int x) { return PointDistance(Top(x), c); });
        if (found(k2)) {
            x.j = j, x.k = k2, x.l = l, x.c = c;
            return true;
        }
    }
}

// True makes crossedVertical drop the seed without a proposal.
bool blocked(const Cross& x)
{
    const int i = x.i, k = x.k, l = x.l;
    const int b = FirstElement([&](int b) {
        // Three obstacles count: a kind 33 or 66 element enclosing the seed, or an upright of kind
        // 1 or 16 standing between the seed and the centre of either falling stroke.
        return (KindIs(b, {33, 66}) && XInsideSpan(Top(i), Left(b), Right(b), 10) && IsWithinYSpanOf(b, i)
                && YInsideSpan(Top(b), Top(i), Bottom(i), 7))
               || (KindIs(b, {1, 16}) && b != i && YInsideSpan(Top(l), Top(b), Bottom(b), 10)
                   && Centre(l).X < Left(b).X && Right(b).X < Left(i).X)
               || (KindIs(b, {1, 16}) && b != i && YInsideSpan(Top(l), Top(b), Bottom(b), 10)
                   && Centre(k).X > Right(b).X && Left(b).X > Right(i).X);
    });
    if (!found(b))
        return false;
    // A box with a bar across it, standing level with the seed's foot, is
    // part of the character.
    if (Kind(b) == 66 && near(Bottom(b).Y, Bottom(i).Y, 10)) {
        // The exemption needs kind 66 and a bar inside it; a kind 33 element always blocks.
        const int x2 = FirstElement(
            [&](int x) { return IsHorizontalLike(x, "B") && CentreWithinXSpanOf(x, b) && IsWithinYSpanOf(x, b); });
        if (found(x2))
            return false;
    }
    return true;
}

// Moves the cross to a kind 2 stroke of similar span that lies nearer the tops of both falling
// strokes. With those tops at Y 60 and j at 40, a stroke at 55 takes over.
void closerHorizontal(Cross& x)
{
    const int i = x.i, k = x.k, l = x.l;
    for (int h = 1; h <= PadElementCount; ++h) {
        // Read afresh each round, so every later candidate has to beat the last one accepted. The
        // strict comparisons keep j from replacing itself and leave ties with the earlier stroke.
        const int j = x.j;
        if (Kind(h) == 2 && SameXSpan8(h, j) && std::abs(Top(h).Y - Top(k).Y) < std::abs(Top(j).Y - Top(k).Y)
            && std::abs(Top(h).Y - Top(l).Y) < std::abs(Top(j).Y - Top(l).Y) && StrokesCross(i, h)
            && XInsideSpan(CP(), Left(h), Right(h), 5) && YInsideSpan(CP(), Top(i), Centre(k), 20)
            && EHP(i, 15) < CP().Y - Top(i).Y) {
            // Both fields change together, while CP() still holds the crossing of i and h.
            x.j = h;
            x.c = CP();
        }
    }
}

void rule4_10(const Cross& x, int m, int q)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    // Looks for a stroke over the seed's top. Taking the largest Top Y picks the lowest one, the
    // closest to the cross.
    const int n = MaxElementBy(
        [&](int e) {
            return KindIs(e, {2, 3}) && e != j && e != l && e != q && 1.5 * W(e) > H(e)
                   && (YInsideSpan(Top(i), Left(e), Right(e), 8) || near(Top(i).Y, Bottom(e).Y, 15)
                       || YInsideSpan(Bottom(e), Top(i), Top(j), -20))
                   && XInsideSpan(Top(i), Left(e), Right(e), 10) && Top(m).Y + EHP(m, 3) > Top(e).Y
                   && Top(q).Y + EHP(q, 3) > Top(e).Y;
        },
        [&](int e) { return Top(e).Y; });
    int b = 0;
    if (found(n)) {
        // Such an element disqualifies n: either it lies between n and the seed's top, or it ends
        // at n's right end. The rule then proposes 128 as if n were absent.
        b = FirstElement([&](int b) {
            return (IsNotAmong(b, i, j, m, q, n, 0, 0, 0) && IsWithinXSpanOf(i, b) && Centre(n).Y < Top(b).Y
                    && Top(b).Y < Top(i).Y)
                   || (KindIs(b, {5, 10, 20}) && PointsNear(Bottom(b), Right(n)) && SameXSpan8(n, b));
        });
        // Another horizontal level with m ends the rule with no proposal, but this is only checked
        // once n exists.
        const int o = FirstElement([&](int o) {
            return IsHorizontalLike(o, "B") && o != n && o != j && IsWithinYSpanOf(o, m) && SameXSpan3(o, j);
        });
        if (found(o))
            return;
    }
    if (!found(n) || found(b)) {
        addRadical8("R4.10", 128, i, j, k, l, m, q);
        return;
    }
    if (Kind(n) != 2) {
        addRadical8("R4.10", 680, i, j, k, l, m, q, n);
        return;
    }
    const int t = FirstElement([&](int t) {
        return El(t).Tags(11) == 63 && El(t).Tags(12) == n && Bottom(t).Y < Top(m).Y + DU();
    });
    int w = 0, u = 0;
    // u and w are uprights at the left and right ends of j, level with the seed's foot. w is
    // sought only after u, so a found w implies both.
    if (found(t)) {
        u = FirstElement([&](int u) {
            return IsVerticalLike(u, "L") && u != i && YInsideSpan(Left(j), Top(u), Bottom(u), 10)
                   && near(Bottom(u).Y, Bottom(i).Y, 5) && near(Top(u).X, Left(j).X, 5);
        });
        if (found(u))
            w = FirstElement([&](int w) {
                return IsVerticalLike(w, "B") && w != i && w != u && YInsideSpan(Left(j), Top(w), Bottom(w), 10)
                       && near(Bottom(w).Y, Bottom(i).Y, 5) && near(Left(w).X, Right(j).X, 5);
            });
    }
    // With t present but the pair of uprights incomplete, nothing is proposed. Without t the
    // answer is 404.
    if (found(w))
        addRadical12("R4.10", 1344, i, j, k, l, m, q, n, t, u, w);
    else if (!found(t))
        addRadical8("R4.10", 404, i, j, k, l, m, q, n);
}

// R4.11; false when R4.12 decides the seed.
bool rule4_11(const Cross& x)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    // Picks the element nearest the seed's top: a stroke that is level or rises to the right, or a
    // kind 66 or 174 element that ends above j.
    const int m = MinElementBy(
        [&](int e) {
            return (KindIs(e, {2, 3}) && e != j && 3 * W(e) > H(e) && Left(e).Y >= Right(e).Y
                    && PointInsideBox(Top(i), Left(e), Right(e), 0, 0) && H(e) < 1.5 * H(i))
                   || (KindIs(e, {66, 174}) && XInsideSpan(Top(i), Left(e), Right(e), 5) && near(Top(i).Y, Top(e).Y, 10)
                       && Bottom(e).Y < Top(j).Y);
        },
        [&](int e) { return DistanceToStroke(Top(i), e); });
    if (!found(m))
        return false;
    if (KindIs(m, {66, 174})) {
        // Kind 174 stands in for its own bar, while kind 66 needs a separate kind 2 stroke inside.
        // Without one, 121 is proposed and m is left out.
        const int n = Kind(m) == 174 ? m : FirstElement([&](int n) {
            return Kind(n) == 2 && CentreWithinXSpanOf(n, m) && n != j && YInsideSpan(Top(n), Top(m), Bottom(m), 8);
        });
        if (!found(n)) {
            addRadical("R4.11", 121, i, j, k, l);
            return true;
        }
        int p1 = 0, p2 = 0;
        const int o = FirstElement([&](int o) { return JoinsAtCorner(o, m, p1, p2, false); });
        if (found(o))
            addRadical12("R4.11", 1400, i, j, k, l, m, n, o, p1, p2);
        else
            addRadical8("R4.11", 337, i, j, k, l, m, n);
        return true;
    }
    int p = 0;
    // Any of these means m belongs to something else: a kind 2 stroke parallel to j, a frame
    // closed with m, or another stroke crossing m. Returning false still lets the later rules try
    // the seed.
    const int b = FirstElement([&](int b) {
        return (Kind(b) == 2 && SameXSpan8(b, j) && b != m && YInsideSpan(Bottom(b), Top(i), Bottom(i), 20))
               || (Kind(m) == 2 && ClosesFrameWith(b, m, p, true, 0))
               || (b != i && StrokesCross(b, m) && XInsideSpan(CP(), Left(m), Right(m), 4)
                   && YInsideSpan(CP(), Top(b), Bottom(b), 10));
    });
    if (found(b))
        return false;
    if (Kind(m) == 3) {
        // A stroke crossing a kind 3 m settles the seed with no proposal, since true stops the
        // rules that follow.
        const int d = FirstElement([&](int d) {
            return SameYSpanLoose(d, m) && SameXSpan3(d, m) && StrokesCross(d, m)
                   && XInsideSpan(CP(), Left(m), Right(m), 5);
        });
        if (found(d))
            return true;
    }
    // Only the element directly after m is considered. If it falls rightwards from m's right end
    // and reaches about as far as j, m is taken to go with it, so 121 is proposed without m.
    const int r = m + 1;
    if (r <= PadElementCount && IsNotAmong(r, i, j, k, l, m, 0, 0, 0) && IsRightFalling(r)
        && PointsNear(Right(m), Left(r)) && Right(r).X > Right(j).X - DU()) {
        addRadical("R4.11", 121, i, j, k, l);
        return true;
    }
    // Both ends are copied before the proposal, so the key points do not depend on what that call
    // does to the seed. They are stored only if it succeeds.
    const PadPoint bottom = Bottom(i), top = Top(i);
    if (addRadical8("R4.11", 32, i, j, k, l, m)) {
        currentRadical().KeyPointA = bottom;
        currentRadical().KeyPointB = top;
    }
    return true;
}

// R4.12; false when R4.13 decides the seed.
bool rule4_12(const Cross& x)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    // A second kind 2 stroke crossing the seed above j. CP() is here the crossing with m, not x.c:
    // with H(i) at 100, it must lie more than 5 below the seed's top.
    const int m = FirstElement([&](int m) {
        return Kind(m) == 2 && m != j && Bottom(m).Y < Top(j).Y && XInsideSpan(Top(i), Left(m), Right(m), 5)
               && YInsideSpan(Bottom(m), Top(i), Top(j), 20) && StrokesCross(m, i)
               && H(i) < 20 * (CP().Y - Top(i).Y);
    });
    if (!found(m))
        return false;
    // Unlike m, this third horizontal need not cross the seed, only lie over its top within the
    // tolerances.
    const int n = FirstElement([&](int n) {
        return IsHorizontalLike(n, "L") && n != j && n != m && Bottom(n).Y < Top(j).Y
               && XInsideSpan(Top(i), Left(n), Right(n), 5) && YInsideSpan(Bottom(n), Top(i), Top(j), 20);
    });
    if (found(n)) {
        // A kind 1 stroke ending at j's left end settles the seed with no proposal.
        const int b = FirstElement([&](int b) { return Kind(b) == 1 && PointsNear(Bottom(b), Left(j)); });
        if (found(b))
            return true;
        if (Kind(j) == 2 && Kind(m) == 2 && Kind(n) == 3)
            addRadical8("R4.12", 50, i, j, k, l, m, n);
        else
            addRadical8("R4.12", 3706, i, j, k, l, m, n);
        return true;
    }
    // The wider of the two horizontals decides the number; equal widths give 620.
    if (W(m) > W(j))
        addRadical8("R4.12", 619, i, j, k, l, m);
    else
        addRadical8("R4.12", 620, i, j, k, l, m);
    return true;
}

// Handles a horizontal at the seed's foot. Once m is found the result is true even if a
// surrounding kind 66 element suppresses the proposal, so R4.14 and R4.15 are not tried.
bool rule4_13(const Cross& x)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && m != j && m != k && m != l && XInsideStroke(Bottom(i), m, 8)
               && YInsideSpan(Bottom(m), Bottom(j), Bottom(i), 20) && (SameXSpan8(m, j) || W(m) < W(j));
    });
    if (!found(m))
        return false;
    const int b =
        FirstElement([&](int b) { return Kind(b) == 66 && CentreWithinXSpanOf(m, b) && IsWithinYSpanOf(m, b); });
    if (!found(b))
        addRadical8("R4.13", 1103, i, j, k, l, m);
    return true;
}

// Handles a dot at the upper right of j. After m is found it returns true on every path, including
// those that propose nothing.
bool rule4_14(const Cross& x)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    const PadPoint c = x.c;
    // In sequence mode the search is skipped and m is set one past the last element.
    const int m = SequenceMode ? PadElementCount + 1 : FirstElement([&](int m) { return DotAtUpperRight(m, j, 1); });
    if (!found(m))
        return false;
    // A companion to m, either a second dot or a kind 3 stroke lined up with it. The dot is then
    // left out and the plain 121 proposed.
    const int d = FirstElement([&](int d) {
        return (d != m && IsDotStroke(d, 5, 0) && DotAtUpperRight(d, j, 3) && Left(d).X > Top(i).X)
               || (Kind(d) == 3 && Left(d).X > Top(i).X && near(Left(d).X, Left(m).X, 10)
                   && Bottom(d).Y < Top(m).Y + DU() && Top(m).Y - 2 * Len(m) < Bottom(d).Y
                   && near(Right(d).X, Right(m).X, 8));
    });
    const int e = FirstElement([&](int e) {
        return IsDotStroke(e, 5, 0) && e != l && e != m && YInsideSpan(Centre(e), Top(j), Top(k), 0)
               && XInsideSpan(Centre(e), Left(j), Top(i), 0);
    });
    // Tested before d, so a dot on the left between j and k suppresses the proposal even when m
    // has a companion.
    if (found(e))
        return true;
    if (found(d)) {
        addRadical("R4.14", 121, i, j, k, l);
        return true;
    }
    if (Centre(m).X >= Right(j).X)
        return true;
    const int n = FirstElement([&](int n) {
        return IsRightFalling(n) && PointInsideBox(Vn(n), Left(j), Top(i), 0, 0) && 1.5 * Len(n) < H(i);
    });
    // 455 needs both falling strokes to start below the crossing and clear of it on opposite
    // sides. A single element with k equal to l cannot meet both side tests, so without n it gets
    // 3711.
    if (found(n))
        addRadical8("R4.14", 128, i, j, k, l, m, n);
    else if (c.Y + EHP(i, 10) < Top(l).Y && c.X - EWP(j, 10) > Top(l).X && c.Y + EHP(i, 10) < Top(k).Y
             && c.X + EWP(j, 10) < Top(k).X)
        addRadical8("R4.14", 455, i, j, k, l, m);
    else
        addRadical8("R4.14", 3711, i, j, k, l, m);
    return true;
}

// The fallback once the earlier rules have declined. Its cases go from special to plain, and each
// early return prevents a second proposal.
void rule4_15(const Cross& x)
{
    const int i = x.i, j = x.j, k = x.k, l = x.l;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 150 && Right(m).Y < Top(j).Y && XInsideSpan(Top(i), Left(m), Right(m), 5)
               && YInsideSpan(Right(m), Top(i), Top(j), 20);
    });
    if (found(m)) {
        addRadical8("R4.15", 481, i, j, k, l, m);
        return;
    }
    // Covers falling strokes that start above j and cross each other. The crossing may not be too
    // near either top: with 60 from it to the bottom, the part above must exceed 30.
    if (Top(k).Y < Top(j).Y && IsStrokeIndex(l) && Top(l).Y < Top(j).Y && Left(k).X < Left(i).X
        && Right(l).X > Right(i).X && StrokesCross(k, l)
        && 2 * PointDistance(Top(k), CP()) > PointDistance(Bottom(k), CP())
        && 2 * PointDistance(Top(l), CP()) > PointDistance(Bottom(l), CP())) {
        addRadical("R4.15", 128, i, j, k, l);
        return;
    }
    // Uses the saved point because CP() may by now hold the crossing of k and l.
    if (PointsNear(Top(k), x.c)) {
        addRadical("R4.15", 121, i, j, k, l);
        return;
    }
    // Tries the horizontal first, then the vertical first. The second attempt is skipped if the
    // first has absorbed the seed.
    addRadicalIfInOrder("R4.15", 121, j, i, l, k);
    if (Kind(i) != KindAbsorbed)
        addRadicalIfInOrder("R4.15", 121, i, j, l, k);
}

// Finds the cross, drops it if blocked, refines the horizontal, then hands the seed to the rules.
// closerHorizontal must run before them, since they measure from j and c.
void crossedVertical(int i)
{
    if (Kind(i) != 1)
        return;
    Cross x;
    x.i = i;
    if (!findCross(x))
        return;
    if (blocked(x))
        return;
    closerHorizontal(x);
    const int j = x.j;
    int q = 0;
    // Looks for a stroke m that meets j and has its right end past j's left end. The accepting
    // test also fills q, the partner index rule4_10 needs.
    const int m = FirstElement([&](int m) {
        if (ClosesFrameWith(m, j, q, false, i) && Bottom(m).Y - EHP(m, 3) > Top(i).Y
            && Bottom(q).Y - EHP(q, 3) > Top(i).Y)
            return Right(m).X > Left(j).X;
        return FallerMeetsStroke(m, i, q, false) && near(Bottom(m).Y, Top(j).Y, 8) && Centre(m).Y < Left(j).Y
               && Right(m).X > Left(j).X;
    });
    // rule4_10 takes the seed for good, even when it proposes nothing.
    if (found(m)) {
        rule4_10(x, m, q);
        return;
    }
    // The order matters: the first rule to return true ends the chain, whether or not it made a
    // proposal.
    if (rule4_11(x) || rule4_12(x) || rule4_13(x) || rule4_14(x))
        return;
    rule4_15(x);
}

}  // namespace

void ruleSet4Block6()
{
    // This pass covers all seeds before the next begins, so crossedVertical sees the kinds rule4_9
    // has written.
    ForEachSeedElement(rule4_9);
    ForEachSeedElement(crossedVertical);
}

}  // namespace recogniser::set4
