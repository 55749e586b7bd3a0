// Assembly set 2, block 30: a horizontal (or a kind-41 element) with two
// verticals standing on it, and the shapes built over them: horizontals
// across the verticals, inner strokes, kind-66 frames, falling strokes
// hanging from the horizontal, rows of short horizontals beside them.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <utility>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


// Seed i with the pair j and k standing on it. The helpers below rely on j having the left foot
// and k the right one, which horizontalUnderTwoVerticals settles by a swap before it fills this
// in. Y grows downwards throughout, so a smaller Y is higher up.
struct TwoVerticals {
    int i = 0, j = 0, k = 0;
    double h = 0;   // half a drawing unit
    // x lies at the top of the verticals.
    bool atTop(int x) const
    {
        // The lowest point of x may be at most h above either vertical's top and has to stay above
        // the seed. With h 5, tops at 100 and 104 and the seed's top at 200, Bottom(x).Y must lie
        // between 99 and 200.
        return Bottom(x).Y > Top(j).Y - h && Bottom(x).Y > Top(k).Y - h && Bottom(x).Y < Top(i).Y;
    }
};

// R2.54 steps 5 to 10: radical 962 over a third and fourth vertical.
void r254Frame(const TwoVerticals& s)
{
    const int i = s.i, j = s.j, k = s.k;
    auto standsOnSeed = [&](int x) {
        // A looser test than the caller's standing lambda: the foot may miss the seed's top by 10
        // instead of 5, and nothing is asked about what lies between the stroke and the seed.
        return IsVerticalLike(x, "B") && near(Bottom(x).Y, Top(i).Y, 10) && XInsideSpan(Bottom(x), Left(i), Right(i), 40);
    };
    const int l = FirstElement([&](int l) { return l != j && l != k && standsOnSeed(l); });
    if (!found(l))
        return;
    int m = 0;
    // A fourth vertical is looked for under a kind-2 seed alone. With a kind-41 seed m stays 0,
    // which also selects the other search for n below and leaves an empty place in the radical.
    if (Kind(i) == 2)
        m = Member(FirstElement([&](int m) { return m != j && m != k && m != l && standsOnSeed(m); }));
    int n;
    if (m) {
        // The smallest Y is the highest of the four tops: tops at 40, 44, 38 and 41 give 38, and
        // the centre of the covering stroke is compared with that.
        const int t = std::min({Top(j).Y, Top(k).Y, Top(l).Y, Top(m).Y});
        n = FirstElement([&](int n) {
            return KindIs(n, {2, 150}) && SameXSpan3(n, i) && near(t, Centre(n).Y, 8) && near(Right(n).X, Right(i).X, 4);
        });
    } else {
        // Without a fourth vertical, a kind-47 element has to do the work of the covering stroke:
        // its top is level with j's top and its bottom point comes down to the seed's left end.
        n = FirstElement([&](int n) {
            return Kind(n) == 47 && XInsideSpan(Bottom(n), Left(i), Right(i), 40) && near(Bottom(n).Y, Left(i).Y, 10)
                   && near(Top(n).Y, Top(j).Y, 10) && near(Right(n).X, Right(i).X, 5);
        });
    }
    if (!found(n))
        return;
    int o;
    // A kind-150 element fills two places of the radical, so no separate falling stroke is
    // searched and the same index is passed as n and o.
    if (Kind(n) == 150) {
        o = n;
    } else {
        o = FirstElement([&](int o) {
            if (Kind(o) != 3)
                return false;
            if (m) {
                // With four verticals the falling stroke may cover either the top of the vertical
                // picked with "L" or the left end of n. Either one is enough.
                const int x = PickExtremeStroke4(j, k, l, m, "L");
                return PointInsideBox(Top(x), Top(o), Bottom(o), 0, 0) || PointInsideBox(Left(n), Top(o), Bottom(o), 0, 0);
            }
            return PointInsideBox(V(n, 2), Top(o), Bottom(o), 0, 0);
        });
    }
    if (!found(o))
        return;
    const int p = FirstElement([&](int p) {
        return p != n && Kind(p) == 2 && SameXSpan3(p, i) && YInsideSpan(Right(p), Right(n), Right(i), 10);
    });
    if (found(p))
        addRadical8("R2.54", 962, i, j, k, l, m, n, o, p);
}

// R2.55: inner falling strokes between the verticals. Answers whether the
// seed is done.
bool r255Inner(const TwoVerticals& s)
{
    const int i = s.i, j = s.j, k = s.k;
    if (Kind(i) != 2)
        return false;
    const int l = FirstElement([&](int l) {
        // This stroke starts left of j's foot and still reaches past the seed's left end. With
        // DU() 10, j's top at 100 and the seed's bottom at 200, its top must lie below 80, its
        // centre between 100 and 200, and its bottom above 210.
        return l != j && l != k && Kind(l) == 4 && Left(l).X < Bottom(j).X && Right(l).X > Left(i).X
               && Bottom(l).Y < Bottom(i).Y + DU() && Top(j).Y < Centre(l).Y && Centre(l).Y < Bottom(i).Y
               && Top(j).Y - 2 * DU() < Top(l).Y;
    });
    if (!found(l))
        return false;
    const int m = FirstElement([&](int m) {
        // The mirror image on the right: kind 3 instead of 4, measured against k's foot and top
        // and the seed's right end.
        return m != j && m != k && Kind(m) == 3 && Right(m).X > Bottom(k).X && Left(m).X < Right(i).X
               && Bottom(m).Y < Bottom(i).Y + DU() && Top(k).Y < Centre(m).Y && Centre(m).Y < Bottom(i).Y
               && Top(k).Y - 2 * DU() < Top(m).Y;
    });
    if (!found(m))
        return false;
    const int n = FirstElement([&](int n) {
        return Kind(n) == 1 && XInsideSpan(Top(n), Left(i), Right(i), 4) && near(Top(n).Y, Bottom(i).Y, 20);
    });
    // q is evidence for the choice of radical and is not itself passed on. It needs the whole
    // chain: n starting at the seed's bottom edge, o passing n, then q beside o. A break anywhere
    // leaves it 0.
    int q = 0;
    if (found(n)) {
        const int o = FirstElement([&](int o) {
            return KindIs(o, {17, 33, 43}) && XInsideSpan(Top(n), Left(o), Right(o), 4)
                   && YInsideSpan(Top(o), Top(n), Bottom(n), 10);
        });
        if (found(o))
            q = Member(FirstElement([&](int q) {
                return Kind(q) == 3
                       && (XInsideSpan(Left(o), Left(q), Right(q), 0) || XInsideSpan(Right(q), Left(o), Top(n), -5))
                       && (YInsideSpan(Top(o), Top(q), Bottom(q), 0) || YInsideSpan(Top(q), Top(i), Top(o), -5))
                       && Bottom(i).Y - 2 * DU() < Top(q).Y;
            }));
    }
    if (q) {
        // This variant leaves the seed out of the member list. The top of n is recorded as key
        // point B only when the radical was really added, because currentRadical() would otherwise
        // not be this one.
        if (addRadical("R2.55", 201, j, k, l, m))
            currentRadical().KeyPointB = Top(n);
    } else if (Kind(j) == 1 && Kind(k) == 1) {
        addRadical8("R2.55", 201, i, j, k, l, m, 0, 0, 0);
    }
    // Once l and m are found the seed counts as done, even if the verticals are not both of kind 1
    // and nothing was added. R2.56 and the later rules are then not tried.
    return true;
}

// R2.56: a second horizontal with the seed's left edge and a kind-66
// element between the verticals. Answers whether the seed is done.
bool r256Frame(const TwoVerticals& s)
{
    const int i = s.i, j = s.j, k = s.k;
    if (Kind(i) != 2)
        return false;
    // Several strokes can share the seed's left edge at this height, so the one closest to j's top
    // is taken instead of the first that fits.
    const int l = MinElementBy(
        [&](int c) { return KindIs(c, {2, 43}) && SameLeftEdge(c, i) && near(Top(c).Y, Top(j).Y, 10); },
        [&](int c) { return DistanceToStroke(Top(j), c); });
    if (!found(l))
        return false;
    const int m = FirstElement([&](int m) {
        // The element must start before j's right edge and end after k's left edge, so it bridges
        // the gap between the verticals and does not just sit in part of it.
        return Kind(m) == 66 && Left(m).X < Right(j).X && Right(m).X > Left(k).X && IsWithinYSpanOf(m, j);
    });
    if (!found(m))
        return false;
    // The kind of l decides the result: 671 when it is kind 2, 1736 when it is kind 43.
    addRadical8("R2.56", Kind(l) == 2 ? 671 : 1736, i, j, k, l, m, 0, 0, 0);
    return true;
}

// R2.58 to R2.60, with l and m the two horizontals at the top.
void r258To260(const TwoVerticals& s, int l, int m)
{
    const int i = s.i, j = s.j, k = s.k;
    const double h = s.h;
    // R2.58
    const int n = FirstElement([&](int n) {
        return n != l && n != i && Kind(n) == 2 && SameXSpan8(n, m) && YInsideSpan(Bottom(n), Top(j), Top(i), 20);
    });
    if (found(n)) {
        // A third horizontal settles the matter for this seed: either it fits between the inner
        // sides of j and k, or nothing is added. R2.59 and R2.60 are not reached in either case.
        if (!(near(Left(n).X, Right(j).X, 15) && near(Right(n).X, Left(k).X, 15)))
            return;
        int q = 0;
        // FallersHangFromStroke hands back the partner of o through q, so q is read only after o
        // was found. With fallers the result is 166 including the seed; without them it is 235
        // built from j, k, l, m and n, and the seed stays out.
        const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, i, q); });
        if (found(o))
            addRadical8("R2.58", 166, i, j, k, l, m, n, o, q);
        else
            addRadical8("R2.58", 235, j, k, l, m, n, 0, 0, 0);
        return;
    }
    // R2.59
    const int b = FirstElement([&](int b) {
        // The three tests in this search are vetoes for R2.59 and R2.60. The first is a kind-1
        // stroke that starts level with the verticals, between them, and runs on below the seed.
        if (Kind(b) == 1 && XInsideSpan(Top(b), Top(j), Top(k), 10) && near(Top(b).Y, Top(j).Y, 10)
            && Bottom(b).Y > Bottom(i).Y)
            return true;
        // Second veto: a wide element spanning both verticals at their own height, other than the
        // three horizontals already in use.
        if (b != i && b != l && b != m && IsWideElement(b) && IsWithinXSpanOf(j, b) && IsWithinXSpanOf(k, b)
            && IsWithinYSpanOf(b, j))
            return true;
        // Third veto: an element that holds both l and m and comes down to the seed's top with the
        // same width as the seed.
        return KindIs(b, {33, 43}) && IsInsideElement(l, b) && IsInsideElement(m, b) && SameXSpan8(b, i)
               && near(Bottom(b).Y, Top(i).Y, 10);
    });
    int q = 0;
    const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, i, q); });
    if (found(b))
        return;
    if (found(o)) {
        auto under = [&](int x) {
            // The area below the seed's top and between the fallers o and q. With the seed's
            // bottom at 200 and H(j) 60, an element counts if it ends above 290.
            return Top(x).Y > Top(i).Y && Bottom(x).Y < Bottom(i).Y + 1.5 * H(j) && Left(x).X > Left(o).X
                   && Right(x).X < Right(q).X;
        };
        const int r = FirstElement([&](int r) { return Kind(r) == 4 && under(r); });
        int sIdx = 0, u = 0;
        if (found(r))
            sIdx = Member(FirstElement([&](int x) { return x != r && Kind(x) == 4 && under(x); }));
        // A third element in that area that is already recognised means the two kind-4 strokes are
        // not a pair of their own.
        if (sIdx)
            u = Member(FirstElement([&](int u) { return u != r && u != sIdx && IsRecognizedElement(u) && under(u); }));
        // The two kind-4 strokes become a separate radical 255. Radical 1039 follows whether or
        // not this pair was added.
        if (found(r) && sIdx && !u)
            addRadical("R2.59", 255, r, sIdx);
        addRadical8("R2.59", 1039, i, j, k, l, m, o, q, 0);
        return;
    }
    // R2.60
    if (Left(m).X < Left(j).X - h && Right(m).X > Right(k).X + h && Left(i).X < Bottom(j).X - h
        && Right(i).X > Bottom(k).X + h) {
        // u and w would be outer verticals joining the ends of l to the ends of the seed. w is
        // searched only after u, so both sides must be closed to suppress radical 1309; a single
        // side does not.
        const int u = FirstElement([&](int u) {
            return u != j && u != k && IsVerticalLike(u, "B") && PointsRoughlyNear(Top(u), Left(l))
                   && PointsRoughlyNear(Bottom(u), Left(i));
        });
        int w = 0;
        if (found(u))
            w = Member(FirstElement([&](int w) {
                return w != j && w != k && w != u && IsVerticalLike(w, "B") && PointsRoughlyNear(Top(w), Right(l))
                       && PointsRoughlyNear(Bottom(w), Right(i));
            }));
        if (!w)
            addRadical8("R2.60", 1309, i, j, k, l, m, 0, 0, 0);
    } else if (Kind(j) == 1 && Kind(k) == 1) {
        addRadical8("R2.60", 235, i, j, k, l, m, 0, 0, 0);
    }
}

// R2.61 and R2.62, with l the horizontal at the top and no second one.
void r261To262(const TwoVerticals& s, int l)
{
    const int i = s.i, j = s.j, k = s.k;
    // R2.61
    if (Kind(i) == 2) {
        // A kind-43 element as wide as l whose bottom rests on the seed. Finding it ends the
        // function, with fallers below the seed choosing 1520 over 1832.
        const int m = FirstElement([&](int m) {
            return Kind(m) == 43 && IsWithinXSpanOf(m, i) && SameXSpan8(m, l) && YInsideSpan(Top(m), Top(j), Top(l), 10)
                   && near(Bottom(m).Y, Top(i).Y, 10);
        });
        if (found(m)) {
            int q = 0;
            const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, i, q); });
            if (found(o))
                addRadical8("R2.61", 1520, i, j, k, l, m, o, q, 0);
            else
                addRadical8("R2.61", 1832, i, j, k, l, m, 0, 0, 0);
            return;
        }
    }
    // R2.62
    const int m = FirstElement([&](int m) {
        return Kind(m) == 43 && IsWithinXSpanOf(m, i) && SameYSpan(m, j) && IsWithinXSpanOf(j, m) && IsWithinXSpanOf(k, m);
    });
    // A kind-43 element around both verticals is not enough by itself: without a kind-3 stroke
    // over it the code goes on to the fallers below.
    if (found(m)) {
        const int n = FirstElement([&](int n) { return Kind(n) == 3 && PointInsideBox(V(m, 2), Top(n), Bottom(n), 0, 0); });
        if (found(n)) {
            addRadical8("R2.62", 962, i, j, k, l, m, n, 0, 0);
            return;
        }
    }
    int q = 0;
    const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, i, q); });
    // With fallers under the seed one of three radicals is tried, in this order: 1255 with a
    // kind-70 or kind-72 element below, 166 with a dot between l and the seed's bottom, and 57
    // with neither. The plain cross shapes further down are then skipped.
    if (found(o)) {
        int v = FirstElement([&](int v) {
            // The element must start below the seed, but not too far under the fallers: with
            // Bottom(o).Y 300 and H(o) 80 its top has to be above 380.
            return KindIs(v, {70, 72}) && Top(v).Y > Bottom(i).Y && Bottom(o).Y + H(o) > Top(v).Y
                   && Left(v).X > Left(o).X - DU() && Right(q).X + ElementWidthPart(q, 2) > Right(v).X;
        });
        if (found(v)) {
            addRadical8("R2.62", 1255, i, j, k, l, o, q, v, 0);
            return;
        }
        v = FirstElement([&](int v) {
            return IsDotLikeElement(v) && IsWithinXSpanOf(v, i) && Top(v).Y > Top(l).Y && Bottom(v).Y < Bottom(i).Y;
        });
        if (found(v))
            addRadical8("R2.62", 166, i, j, k, l, o, q, v, 0);
        else
            addRadical8("R2.62", 57, i, j, k, l, o, q, 0, 0);
        return;
    }
    if (!(Kind(j) == 1 && Kind(k) == 1))
        return;
    if (found(FirstElement(
            [&](int y) { return Kind(y) == 2 && SameXSpan8(y, l) && near(Bottom(y).Y, Top(j).Y, 20); })))
        return;
    // l has to run through the middle of both verticals. With j from 100 to 200 and l from 148 to
    // 152, the gaps above and below l are both 48 and it fits. W(l) must also exceed half of H(j)
    // and of H(k).
    if (!(2 * W(l) > H(j) && 2 * W(l) > H(k) && near(Bottom(j).Y - Bottom(l).Y, Top(l).Y - Top(j).Y, 4)
          && near(Bottom(k).Y - Bottom(l).Y, Top(l).Y - Top(k).Y, 4)))
        return;
    // StrokesCross leaves its result in the shared CrossingPoints, so the point is read straight
    // after the call, before the test against k overwrites it.
    if (!(StrokesCross(l, j) && YInsideSpan(CrossingPoints[1], Top(j), Bottom(j), 10)))
        return;
    if (!(StrokesCross(l, k) && YInsideSpan(CrossingPoints[1], Top(k), Bottom(k), 10)))
        return;
    // Neither foot may reach far below the seed's end on its side: with H(j) 100 the limit is just
    // under 20.
    if (!(H(j) > 5 * (Bottom(j).Y - Left(i).Y) && H(k) > 5 * (Bottom(k).Y - Right(i).Y)))
        return;
    int z = 0;
    if (W(i) < W(l))
        z = Member(FirstElement([&](int z) {
            return IsVerticalLike(z, "B") && SameYSpan(z, j) && SameYSpan(z, k) && XInsideStroke(Top(z), l, 20);
        }));
    if (z) {
        addRadical8("R2.62", 1023, l, j, k, z, i, 0, 0, 0);
        return;
    }
    // The seed is not a member of radical 2140. It gets 435 in Tags(11) instead, and its left end
    // becomes key point A if the radical was added.
    const bool added = addRadical("R2.62", 2140, j, k, l);
    El(i).Tags(11) = 435;
    if (added)
        currentRadical().KeyPointA = Left(i);
}

// R2.63: a horizontal right of the right vertical. Answers whether the
// seed is done.
bool r263RightBar(const TwoVerticals& s)
{
    const int i = s.i, j = s.j, k = s.k;
    // A kind-43 element around both verticals finishes the seed with nothing added, so R2.64 is
    // not tried either.
    if (found(FirstElement([&](int x) {
            return Kind(x) == 43 && CentreWithinXSpanOf(x, i) && SameYSpan(x, j) && IsWithinXSpanOf(j, x)
                   && IsWithinXSpanOf(k, x);
        })))
        return true;
    const int l = FirstElement([&](int l) {
        // l may start from 2 * DU() left of k up to half the remaining way to the seed's right
        // end. With k's right edge at 100, its foot at 98 and the seed ending at 160, Left(l).X
        // must be below 131. Its centre still has to lie right of k.
        return Kind(l) == 2 && YInsideSpan(Left(l), Top(i), Top(k), 5) && Left(k).X - 2 * DU() < Left(l).X
               && Right(k).X + (Right(i).X - Bottom(k).X) / 2 > Left(l).X && Centre(l).X > Right(k).X
               && (Right(l).X < Right(i).X + DU() || near(Right(l).X, Right(i).X, 5))
               && NothingBetweenHorizontally(k, l);
    });
    if (!found(l))
        return false;
    const int m = FirstElement(
        [&](int m) { return Kind(m) == 150 && SameXSpan8(m, i) && near(Right(m).Y, Top(k).Y, 15); });
    // A kind-150 element alone decides nothing. If no horizontal n lies between its right end and
    // l, the search goes on with the shapes below.
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return n != l && n != i && Kind(n) == 2 && CentreWithinXSpanOf(n, m)
                   && YInsideSpan(Top(n), Right(m), Top(l), 8);
        });
        if (found(n)) {
            addRadical8("R2.63", 1071, i, j, k, l, m, n, 0, 0);
            return true;
        }
    }
    const int p = FirstElement([&](int p) {
        return (Kind(p) == 2 && p != i && SameXSpan8(p, l) && YInsideSpan(Left(p), Top(i), Top(k), 10))
               || CrossesVertical(l, p, 3);
    });
    // From here on k must rise higher than j. Returning false keeps the seed open for R2.64.
    if (found(p) || !(Top(j).Y > Top(k).Y))
        return false;
    int m2 = FirstElement([&](int m) {
        return m != l && IsHorizontalLike(m, "B") && SameXSpan8(m, i) && near(Bottom(m).Y, Top(k).Y, 20);
    });
    // A horizontal at the height of k's top ends the rule. Radical 451 is held back if a kind-14
    // element runs past it or another horizontal lies under it within k's height, but the seed is
    // done all the same.
    if (found(m2)) {
        if (!found(FirstElement([&](int y) {
                return (Kind(y) == 14 && IsWithinYSpanOf(m2, y) && XInsideSpan(Top(y), Left(m2), Right(m2), 0))
                       || (IsHorizontalLike(y, "B") && y != m2 && y != l && y != i && CentreWithinXSpanOf(y, m2)
                           && IsWithinYSpanOf(y, k));
            })))
            addRadical8("R2.63", 451, i, j, k, l, m2, 0, 0, 0);
        return true;
    }
    // m2 is used again here, now for a kind-5 or kind-10 element whose bottom point meets k's top.
    // It is used further down to choose between 887 and 71.
    m2 = FirstElement([&](int m) { return KindIs(m, {5, 10}) && PointsNear(Bottom(m), Top(k)); });
    if (found(FirstElement([&](int z) {
            // A vertical that rises above the seed's centre by more than a quarter of H(j) blocks
            // both results: with H(j) 80 that means more than 20.
            return IsVerticalLike(z, "B") && IsWithinXSpanOf(z, i) && YInsideStroke(Top(i), z, 7)
                   && 4 * (Centre(i).Y - Top(z).Y) > H(j);
        })))
        return true;
    if (found(m2))
        addRadical8("R2.63", 887, i, j, k, l, m2, 0, 0, 0);
    else
        addRadical("R2.63", 71, i, j, k, l);
    return true;
}

// R2.64: three short horizontals at each side of the verticals.
void r264Rows(const TwoVerticals& s)
{
    const int i = s.i, j = s.j, k = s.k;
    // The tops must be level and j of kind 1; the kind of k is not asked here.
    if (!(near(Top(j).Y, Top(k).Y, 10) && Kind(j) == 1))
        return;
    int left[3] = {0, 0, 0}, right[3] = {0, 0, 0};
    const int reach[3] = {12, 12, 10};
    for (int t = 0; t < 3; ++t) {
        // Each pass takes the first horizontal ending at j's left side that is not already in the
        // array. Without the inner loop the same stroke would fill all three places. The third
        // pass allows a distance of 10 instead of 12.
        left[t] = Member(FirstElement([&](int x) {
            for (int u = 0; u < t; ++u)
                if (left[u] == x)
                    return false;
            return IsHorizontalLike(x, "B") && YInsideSpan(Right(x), Top(j), Bottom(j), 20)
                   && near(Right(x).X, Left(j).X, reach[t]) && Right(x).X < Left(k).X;
        }));
        // One missing stroke ends the rule, so the radical is added with three on each side or not
        // at all.
        if (!left[t])
            return;
    }
    for (int t = 0; t < 3; ++t) {
        right[t] = Member(FirstElement([&](int x) {
            for (int u = 0; u < t; ++u)
                if (right[u] == x)
                    return false;
            // The same search mirrored: the left end has to meet k's right side and stay right of
            // j.
            return IsHorizontalLike(x, "B") && YInsideSpan(Left(x), Top(k), Bottom(k), 20)
                   && near(Left(x).X, Right(k).X, reach[t]) && Left(x).X > Right(j).X;
        }));
        if (!right[t])
            return;
    }
    addRadical12("R2.64", 615, i, j, k, left[0], left[1], left[2], right[0], right[1], right[2]);
}

// Finds the pair for one seed, rejects seeds with a disturbing element near them, orders the pair
// from left to right and then tries the rules in sequence. A helper that returns true ends the
// seed; r254Frame shows success through the seed's kind instead. Level tops with a horizontal
// across them lead to R2.57 to R2.62, and a seed without one goes on to R2.63 and R2.64.
void horizontalUnderTwoVerticals(int i)
{
    TwoVerticals s;
    s.i = i;
    s.h = DU() / 2.0;
    auto standing = [&](int x) {
        // The foot may pass a little through the seed as long as most of the stroke is above it.
        // For a seed from 200 to 204, a stroke from 100 to 203 gives 104 > 6 and stands; one from
        // 198 to 204 gives 6 > 8 and does not.
        return IsVerticalLike(x, "B") && near(Bottom(x).Y, Top(i).Y, 5) && XInsideSpan(Bottom(x), Left(i), Right(i), 10)
               && Bottom(i).Y - Top(x).Y > 2 * (Bottom(x).Y - Top(i).Y) && DistanceToStroke(Bottom(x), i) < H(x)
               && NothingBetweenVertically(x, i);
    };
    // R2.54
    int j = FirstElement(standing);
    if (!found(j))
        return;
    int k = FirstElement([&](int k) { return k != j && standing(k); });
    // The two kinds must agree unless one of them is 1, which goes with any other kind.
    if (!found(k) || !(Kind(k) == Kind(j) || Kind(j) == 1 || Kind(k) == 1))
        return;
    // b collects what rules the seed out: a kind-16 element starting at its right end, or a larger
    // element around it. It is worked out with j and k in the order they were found; doing this
    // after the swap would change which of them is tested in which way.
    const int b = FirstElement([&](int b) {
        if (Kind(b) == 16 && PointsNear(Right(i), Top(b)))
            return true;
        return IsWithinYSpanOf(i, b) && b != j && b != k && CentreWithinXSpanOf(i, b) && !KindIs(b, {3, 4, 43})
               && !(IsWithinYSpanOf(j, b) && IsInsideElement(k, b));
    });
    if (Bottom(j).X > Bottom(k).X)
        std::swap(j, k);
    // The verticals have to stand side by side: each foot, raised by a part of that stroke's
    // height, must still be below the other's top. The part differs for j and k, so this relies on
    // the swap above.
    if (Bottom(j).Y - ElementHeightPart(j, 3) < Top(k).Y || Bottom(k).Y - ElementHeightPart(k, 10) < Top(j).Y)
        return;
    if (found(b))
        return;
    s.j = j;
    s.k = k;
    r254Frame(s);
    // r254Frame returns nothing. A seed that has been absorbed must not be offered to the later
    // rules.
    if (Kind(i) == KindAbsorbed)
        return;
    if (r255Inner(s) || r256Frame(s))
        return;
    // R2.57
    int l = 0;
    // Tops that are not level leave l at 0, which sends the seed past all rules with a top
    // horizontal to R2.63.
    if (near(Top(j).Y, Top(k).Y, 15))
        l = Member(FirstElement([&](int l) {
            return Kind(l) == 2 && CentreWithinXSpanOf(l, i) && Left(l).X < Right(j).X && Right(l).X > Left(k).X
                   && s.atTop(l) && IsWithinYSpanOf(l, j) && IsWithinYSpanOf(l, k);
        }));
    if (l) {
        // Two horizontals: m is another stroke than l, whatever the span
        // test makes of a stroke measured against itself.
        const int m = FirstElement([&](int m) {
            return m != i && m != l && Kind(m) == 2 && CentreWithinXSpanOf(m, l) && Left(m).X < Left(k).X
                   && Right(m).X > Right(j).X && s.atTop(m);
        });
        if (!found(m)) {
            r261To262(s, l);
            return;
        }
        const int t = PickExtremeStroke(l, m, 0, "T");
        // The upper horizontal has to be level with the tops: together with atTop, h 5 and both
        // tops at 100 put its bottom between 95 and 105. m must also bridge the gap between the
        // verticals, which its search did not yet demand.
        if (Bottom(t).Y < Top(j).Y + s.h && Bottom(t).Y < Top(k).Y + s.h && Left(m).X < Right(j).X
            && Right(m).X > Left(k).X) {
            const int lower = PickExtremeStroke(l, m, 0, "B");
            const int x = FirstElement([&](int x) {
                if (IsVerticalLike(x, "B") && XInsideSpan(Top(x), Left(j), Right(k), 10) && IsWithinYSpanOf(lower, x))
                    return true;
                if (KindIs(x, {10, 20, 77}) && SameXSpan3(x, i) && near(Last(x).Y, Right(m).Y, 10))
                    return true;
                return IsRecognizedElement(x) && x != l && x != m && x != j && x != k && Top(x).Y > Top(m).Y
                       && Bottom(x).Y < Bottom(i).Y && CentreWithinXSpanOf(x, m);
            });
            // Any x found suppresses radical 8, but the seed still ends here and r258To260 is not
            // tried. The marker belongs to the record just added, hence the test of the result.
            if (!found(x) && addRadical8("R2.57", 8, i, j, k, l, m, 0, 0, 0))
                currentRadical().Marker = 4880;
            return;
        }
        r258To260(s, l, m);
        return;
    }
    // R2.63 and R2.64 take horizontal seeds only.
    if (Kind(i) != 2)
        return;
    if (r263RightBar(s))
        return;
    r264Rows(s);
}

}  // namespace

void ruleSet2Block30()
{
    ForEachSeedElement([](int i) {
        // Kind-41 seeds take part in fewer rules, since R2.55, R2.56, R2.61, R2.63 and R2.64
        // insist on kind 2.
        if (KindIs(i, {2, 41}))
            horizontalUnderTwoVerticals(i);
    });
}

}  // namespace recogniser::set2
