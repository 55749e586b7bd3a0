// Assembly set 4, block 14: frame seeds (kinds 66, 174, 175). A census of
// what lies inside the seed decides whether it qualifies and whether it
// takes the path with an inner bar j (second bar, hanging strokes, the
// stroke above, a vertical through the frame, then a common tail) or the
// path without one (a vertical through the frame's middle, a pair of
// verticals inside it).

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>
#include <utility>

namespace recogniser::set4 {

namespace {

using namespace shorthand;

int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }
// Holds the point of the most recent crossing test. In the long conditions below, the test
// therefore has to come before CP() and no other crossing test may stand between them.
const PadPoint& CP() { return CrossingPoints[1]; }
// A successful rule can absorb the seed, so throughStroke asks this between its stages to keep a
// used seed from entering a second radical.
bool absorbed(int e) { return Kind(e) == KindAbsorbed; }

// Census of the seed's inside; false when the seed does not qualify.
struct Census {
    // nH counts horizontals and dots, nV verticals, and nBig the elements that are not small. F1
    // says whether the seed qualifies, F2 that no bar or vertical fills the frame in a disturbing
    // way, and F3 whether the vertical counted last starts above the frame.
    int nH = 0, nV = 0, nBig = 0;
    bool F1 = true, F2 = true, F3 = false;
};

Census takeCensus(int i)
{
    Census c;
    const int tag10 = El(i).Tags(10);
    // Seeds with these tags skip the census and qualify with all counts at zero, so frameSeed
    // picks their path by j alone.
    if (tag10 == 8 || tag10 == 226)
        return c;
    for (int x = 1; x <= PadElementCount; ++x) {
        const bool inside = IsInsideElement(x, i) || (SameYSpan10(x, i) && IsWithinXSpanOf(x, i))
                            || (SameXSpan8(x, i) && IsWithinYSpanOf(x, i));
        if (!inside || El(x).BuilderMark().Y == -1)
            continue;
        // Small needs both an absolute and a relative limit. With W(i) at 100, W(x) may be at most
        // 24, and it must not exceed 2 * DU() either.
        const bool small = W(x) <= 2 * DU() && H(x) <= 2 * DU() && 4 * W(x) < W(i) && 4 * H(x) < H(i);
        if (!small)
            ++c.nBig;
        if (IsHorizontalLike(x, "B") || IsDotLikeElement(x)) {
            ++c.nH;
            // With W(i) at 90 the limit is 60: a bar of 61 clears F2, one of 60 does not.
            if (W(x) > 2 * (W(i) / 3))
                c.F2 = false;
        } else if (IsVerticalLike(x, "B")) {
            ++c.nV;
            if (!SameYSpanLoose(x, i))
                c.F2 = false;
            // Each vertical overwrites the flag, so the result depends on the order of the
            // elements and not on whether one of several verticals starts higher.
            c.F3 = Top(x).Y < Top(i).Y;
        } else if (!IsListedWith(x, i)) {
            // An element that is neither bar, dot nor vertical is accepted only if it is listed
            // with the seed.
            c.F1 = false;
        }
    }
    // A modest, regular content is forgiven its size. Two bars and one vertical would give nBig =
    // 3 and fail the next test; the reset lets them pass.
    if (c.F1 && c.nH <= 2 && c.nV <= 2 && c.F2)
        c.nBig = 0;
    if (c.nBig > 2)
        c.F1 = false;
    // Comes last on purpose: one bar with two verticals, the last of them rising above the frame,
    // qualifies even if an earlier test cleared F1.
    if (c.nH == 1 && c.nV == 2 && c.F3)
        c.F1 = true;
    return c;
}

// A bar across the frame, sticking out on either side by less than one and
// a half times the rest of it.
bool barAcross(int x, int i, int sideDiv)
{
    // The bar must overlap the frame sideways and may pass either side by less than EWP(i,
    // sideDiv). frameSeed and pathWithJ use different divisors for the first and the second bar.
    return Right(x).X > Left(i).X && Left(x).X < Right(i).X && Right(i).X + EWP(i, sideDiv) > Right(x).X
           && Left(i).X - EWP(i, sideDiv) < Left(x).X;
}

bool overhangFits(int x, int i)
{
    // Each overhang is weighed against the rest of the bar or frame. For a frame from 100 to 200,
    // a bar from 60 to 190 passes on the left with 40 < 135, while a bar from 0 to 150 fails with
    // 100 against 75.
    return Left(i).X - Left(x).X < 1.5 * (Right(x).X - Left(i).X)
           && Right(x).X - Right(i).X < 1.5 * (Right(i).X - Left(x).X);
}

// ---- Path with j: the second bar (R4.37 to R4.39) ----

void secondBarRules(int i, int j, int k)
{
    // A pair of fallers t and p under the seed is tried first, then a stroke h hanging from it,
    // and last the two-sided frame of R4.39. The first group that fits ends the function.
    int p = 0;
    const int t = FirstElement([&](int t) { return FallersHangFromStroke(t, i, p); });
    int o = 0, q = 0;
    // o and q are signs that the fallers belong to something else. They are searched only when t
    // exists and otherwise stay 0, which counts as not found.
    if (found(t)) {
        o = FirstElement([&](int o) {
            return o != p
                   && (YInsideSpan(Top(o), Bottom(i), Top(t), 0) || YInsideSpan(Bottom(o), Bottom(i), Top(t), 0))
                   && (IsWithinXSpanOf(k, o) || IsWithinXSpanOf(t, o));
        });
        q = FirstElement([&](int q) {
            return KindIs(q, {13, 19, 103}) && XInsideSpan(Top(q), Top(t), Right(i), 10) && SameYSpanLoose(t, q)
                   && IsMostlyInsideElement(p, q);
        });
    }
    int l = 0;
    if (found(t) && !found(o) && !found(q)) {
        const int h = FirstElement([&](int h) { return HangsFromStroke(h, i, l); });
        if (found(h))
            addRadical8("R4.37", 1002, i, j, k, t, p, h, l);
        else
            addRadical8("R4.37", 147, i, j, k, t, p);
        return;
    }
    // Reached when there are no fallers or when o or q disputes them. With fallers present, the
    // search resumes from p instead of starting at the first element.
    const int h = ContinueElement(found(t) ? p : 0, [&](int h) { return HangsFromStroke(h, i, l); });
    if (found(h)) {
        // The search for the closing stroke goes on from where the search
        // for o stopped (one past the end when o was searched in vain).
        int g = 0;
        const int f = ContinueElement(found(t) ? o : 0, [&](int f) { return ClosesFrameWith(f, h, g, false, 0); });
        if (found(f))
            addRadical8("R4.38", 424, i, j, k, Member(t), h, l, f, g);
        else
            addRadical8("R4.38", 327, i, j, k, Member(t), h, l);
        return;
    }
    // R4.39: a two-sided frame under the seed.
    const int a = FirstElement([&](int a) {
        return Kind(a) == 23 && YInsideSpan(Bottom(i), Top(a), V(a, 2), 20) && Top(a).X < Left(i).X
               && Right(a).X + 2 * DU() > Left(i).X;
    });
    int g = 0;
    if (found(a)) {
        const int b = FirstElement([&](int b) {
            return Kind(b) == 2 && YInsideSpan(Right(b), V(a, 2), Bottom(a), 10) && near(Right(b).X, Bottom(a).X, 10);
        });
        // From here each search runs only if the one before it succeeded; a 0 passes down the
        // chain and counts as not found. All six strokes are needed, so g alone can be tested at
        // the end.
        const int c = !found(b) ? 0 : FirstElement([&](int c) {
            return Kind(c) == 3 && XInsideSpan(Top(c), Left(b), Right(b), 10) && near(Top(c).Y, Bottom(b).Y, 10);
        });
        const int d = !found(c) ? 0 : FirstElement([&](int d) {
            return Kind(d) == 73 && SameYSpan(d, a) && YInsideSpan(Bottom(i), Top(d), V(d, 2), 20)
                   && Top(d).X > Right(i).X && Left(d).X - 2 * DU() < Right(i).X;
        });
        const int e = !found(d) ? 0 : FirstElement([&](int e) {
            return Kind(e) == 2 && e != b && YInsideSpan(Left(e), V(d, 2), Bottom(d), 10)
                   && near(Left(e).X, Bottom(d).X, 10);
        });
        g = !found(e) ? 0 : FirstElement([&](int g) {
            return Kind(g) == 1 && XInsideSpan(Top(g), Left(e), Right(e), 10) && near(Top(g).Y, Bottom(e).Y, 10);
        });
        if (found(g)) {
            addRadical12("R4.39", 1154, i, j, k, a, b, c, d, e, g);
            return;
        }
    }
    // The plain results below wait for a pass in which nothing has changed so far, because a
    // change may still provide a better partner for the seed.
    if (AssemblyChanged) {
        // Only the stamp: the driver looks at the seed again after the pass.
        El(i).PassStamp = RecognitionPass;
        TraceRuleWith(TraceSet, "R4.39", [&] { return "stroke " + std::to_string(i) + " stamped for the next pass"; });
        return;
    }
    if (El(i).Tags(8) == 109)
        addRadical("R4.39", 520, i, j, k);
    else
        addRadical("R4.39", 226, i, j, k);
}

// ---- The tail (R4.49 to R4.51) ----

void tail(int i, int j, int S)
{
    // S is the stroke the caller has already examined. If it was found, the tail goes on only for
    // a kind 3 whose left end lies outside the frame. An S absorbed by an earlier rule no longer
    // has that kind and stops here too.
    if (found(S) && !(Kind(S) == 3 && !XInsideSpan(Left(S), Left(i), Right(i), 5)))
        return;
    const int s3 = FirstElement([&](int s) {
        return Kind(s) == 3 && IsWithinYSpanOf(i, s) && XInsideSpan(Top(s), Left(i), Right(i), 7);
    });
    if (found(s3)) {
        const int c3 = FirstElement([&](int c) {
            return KindIs(c, {4, 7}) && StrokesCross(c, s3) && Centre(i).Y < Top(c).Y && near(Top(c).X, Left(i).X, 5);
        });
        if (found(c3)) {
            const int h3 = FirstElement([&](int h) {
                return Kind(h) == 2 && XInsideSpan(Top(s3), Left(h), Right(h), 5) && near(Bottom(h).Y, Top(s3).Y, 10)
                       && !FindStrokeWithin(h, 0, 0);
            });
            if (found(h3))
                addRadical8("R4.49", 33, i, j, s3, c3, h3);
            else
                addRadical("R4.49", 3740, i, j, s3, c3);
            return;
        }
    }
    const int v = FirstElement([&](int v) {
        return (Kind(v) == 1 && XInsideSpan(Top(v), Left(i), Right(i), 5) && IsBesideVertically(v, i)
                && IsWithinXSpanOf(v, j))
               || (Kind(v) == 14 && IsWithinYSpanOf(i, v) && Top(v).X < Right(i).X && Right(v).X > Left(i).X);
    });
    // Both kinds end the tail, but only kind 1 makes a radical; a kind 14 running past the frame
    // just blocks the rules below.
    if (found(v)) {
        if (Kind(v) == 1)
            addRadical("R4.50", 16, i, j, v);
        return;
    }
    if (Kind(i) != 66)
        return;
    const int h4 = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && SameXSpan8(h, i) && Bottom(h).Y < Top(i).Y && Bottom(h).Y > Top(i).Y - H(i);
    });
    int r4 = 0, l4 = 0;
    if (found(h4)) {
        l4 = FirstElement([&](int l) {
            return KindIs(l, {1, 3}) && IsTallElement(l) && XInsideStroke(Top(l), h4, 20)
                   && near(Top(l).Y, Left(h4).Y, 15) && Bottom(l).Y > Top(i).Y + EHP(i, 7)
                   && Bottom(l).Y - EHP(l, 5) < Left(j).Y;
        });
        // r4 is searched only once the bar h4 above the frame and the left leg l4 are known, since
        // its position is measured against both. It must start right of l4 and reach down past the
        // frame's top.
        if (found(l4))
            r4 = FirstElement([&](int r) {
                return (MatchesHookKinds(r) || IsRightFalling(r)) && Top(r).X > Top(l4).X
                       && XInsideStroke(Top(r), h4, 20) && near(Top(r).Y, Left(h4).Y, 15)
                       && Bottom(r).Y > Top(i).Y + EHP(i, 7) && Bottom(r).Y - EHP(r, 5) < Right(j).Y;
            });
    }
    if (found(r4)) {
        addRadical8("R4.51", 444, i, j, h4, l4, r4);
        return;
    }
    // The tag is read before addRadical so that the stored value is the one the seed had on entry.
    // The early return matters because currentRadical() would otherwise be a different radical.
    const int T = El(i).Tags(12);
    if (!addRadical("R4.51", 8, i, j))
        return;
    TRecognizedRadical& r = currentRadical();
    r.ExtraWords(1) = T;
    // d1 and d2 measure the gaps between the ends of the bar and the frame. NearestStrokePoint is
    // overwritten by each call, so xl has to be saved before the second one. An end that sticks
    // out beyond the nearest point counts as having no gap.
    int d1 = DistanceToStroke(Left(j), i);
    const int xl = NearestStrokePoint.X;
    if (Left(j).X < xl)
        d1 = 0;
    int d2 = DistanceToStroke(Right(j), i);
    // If both ends have their nearest point at the same X, the second distance says nothing about
    // the right side, and a fixed part of the frame's width is used.
    const int xr = NearestStrokePoint.X;
    if (xr == xl)
        d2 = EWP(i, 2);
    else if (Right(j).X > xr)
        d2 = 0;
    // Asks for a wide gap on the right and a narrow one on the left: with W(i) at 100, d2 must be
    // above 20 and d1 below 10.
    if (W(i) < 5 * d2 && W(i) > 10 * d1)
        r.ExtraWords(2) = 1510;
    if (Left(j).X < Left(i).X && Right(j).X > Right(i).X)
        r.ExtraWords(4) = 6113;
}

// ---- Path with j: the through stroke (R4.43 to R4.48) ----

// R4.43 step 6, first condition: a stroke crossing s in the upper three
// quarters of its part below the seed.
bool crossesLowerPart(int x, int i, int j, int s)
{
    // StrokesCross comes before CP() because the point is taken from it. With the seed's bottom at
    // 200 and that of s at 300, the crossing must lie between 200 and 275.
    return IsRecognizedElement(x) && x != i && x != j && x != s && XInsideStroke(Centre(s), x, 5) && StrokesCross(x, s)
           && Bottom(i).Y < CP().Y && CP().Y < Bottom(s).Y - (Bottom(s).Y - Bottom(i).Y) / 4;
}

// R4.43; u gets the partner of the last search that found one.
void rule4_43(int i, int j, int s, int& u)
{
    // u goes back to throughStroke and becomes the starting point of the ContinueElement searches
    // in topEndRules and rule4_46. At 0 they start from the beginning.
    u = 0;
    const int c = FirstElement([&](int c) { return CrossesHorizontal(s, c, Top(i).Y); });
    if (found(c)) {
        const int d = FirstElement([&](int d) {
            return (d != c && (IsHorizontalLike(d, "B") || Kind(d) == 3) && IsWideElement(d)
                    && XInsideStroke(Bottom(s), d, 8) && StrokesCross(s, d) && YInsideSpan(CP(), Bottom(i), Bottom(s), 0)
                    && !StrokesCross(d, i))
                   || (IsDotLikeElement(d) && XInsideStroke(Bottom(s), d, 4) && near(Bottom(s).Y, Bottom(d).Y, 10)
                       && Top(d).Y > Top(i).Y);
        });
        if (found(d)) {
            u = d;
            // A dot-like d serves as its own lower bar, so only the bar f at the top of s is still
            // needed. If e or f is lacking, 92 is used with d alone.
            const int e = IsDotLikeElement(d) ? d : FirstElement([&](int e) {
                return IsHorizontalLike(e, "B") && e != d && near(Bottom(e).Y, Bottom(s).Y, 20) && IsWithinXSpanOf(s, e);
            });
            int f = 0;
            if (found(e))
                f = FirstElement([&](int f) {
                    return KindIs(f, {2, 3}) && f != c && IsWideElement(f)
                           && (PointInsideBox(Top(s), Left(f), Right(f), 0, 0)
                               || (Kind(f) == 2 && near(Top(s).Y, Bottom(f).Y, 20)));
                });
            if (found(e) && found(f))
                addRadical8("R4.43", 426, i, j, s, c, d, e, f);
            else
                addRadical8("R4.43", 92, i, j, s, c, d);
            return;
        }
    }
    const int g = FirstElement([&](int g) {
        return Kind(g) == 151 && (near(Top(g).Y, Bottom(s).Y, 10) || YInsideSpan(Bottom(s), Top(g), Bottom(g), 10))
               && XInsideSpan(Bottom(s), Left(g), Right(g), 5);
    });
    if (found(g)) {
        u = g;
        addRadical8("R4.43", 1476, i, j, s, Member(c), g);
        return;
    }
    if (found(c)) {
        const int h = FirstElement([&](int h) { return Kind(h) == 3 && PointInsideBox(Top(s), Left(h), Right(h), 20, 20); });
        if (found(h)) {
            u = h;
            addRadical8("R4.43", 1060, i, j, s, c, h);
            return;
        }
    }
    const int c2 = FirstElement([&](int c) {
        return Kind(c) == 2 && XInsideStroke(Top(s), c, 3) && Top(c).Y > Top(s).Y && Bottom(c).Y < Top(i).Y;
    });
    if (found(c2)) {
        const int r = FirstElement([&](int r) { return DotAtUpperRight(r, c2, 2); });
        // u is set before the result is checked, so a failed search hands the continued searches a
        // start behind the last element.
        u = r;   // one past the end when none
        if (found(r)) {
            addRadical8("R4.43", 1030, i, j, s, c2, r);
            return;
        }
    }
    const int x = FirstElement([&](int x) {
        return crossesLowerPart(x, i, j, s)
               || (IsHorizontalLike(x, "B") && XInsideStroke(Top(s), x, 4) && near(Bottom(x).Y, Top(s).Y, 10));
    });
    // If x is found, nothing is added. The seed stays free, and throughStroke goes on with the
    // top-end rules.
    if (!found(x))
        addRadical("R4.43", 569, i, j, s);
}

// R4.44 / R4.45; G is set again when R4.45 leaves the bottom end to R4.46/47.
void topEndRules(int i, int j, int s, int u, bool& G)
{
    // A second vertical of the same height settles the matter as R4.44. Otherwise a bar t at the
    // upper end of s is sought, and R4.45 is chosen by how s passes through it.
    const int v = FirstElement([&](int v) {
        return IsVerticalLike(v, "B") && SameYSpan(v, s) && XInsideSpan(Bottom(v), Left(i), Right(i), 5);
    });
    if (found(v)) {
        const int w = ContinueElement(u, [&](int w) {
            return Kind(w) == 2 && SameXSpan3(w, j) && Bottom(w).Y < Top(i).Y && Bottom(w).Y > Top(s).Y;
        });
        if (found(w))
            addRadical8("R4.44", 1013, i, j, s, v, w);
        else
            addRadical("R4.44", 168, i, j, s, v);
        return;
    }
    // Several bars may lie between the top of s and the frame; the one with the largest bottom Y,
    // which is nearest the frame, is taken.
    const int t = MaxElementBy(
        [&](int t) {
            return Kind(t) == 2 && t != j && XInsideSpan(Top(s), Left(t), Right(t), 5)
                   && (near(Top(t).Y, Top(s).Y, 10) || YInsideSpan(Top(t), Top(s), Top(i), 20));
        },
        [&](int t) { return Bottom(t).Y; });
    if (!found(t)) {
        if (XInsideStroke(Bottom(s), i, 5) && Top(s).Y < Top(i).Y - EHP(i, 10)
            && (Bottom(s).Y > Bottom(i).Y + EHP(i, 10) || near(Bottom(s).Y, Bottom(i).Y, 15)))
            addRadical("R4.45", 321, i, j, s);
        return;
    }
    const int y = FirstElement([&](int y) {
        return IsRecognizedElement(y) && y != s && y != t && XInsideSpan(Centre(y), Left(t), Right(t), 20)
               && YInsideSpan(Centre(y), Bottom(t), Top(i), 15) && StrokesCross(y, t);
    });
    if (found(y))
        return;
    // s must stick out above t by more than half a DU(). With DU() at 20, s starting at 100 and t
    // at 115, 105 > 100 holds; with t at 110 it does not.
    if (Top(t).Y - DU() / 2 > Top(s).Y) {
        const int r = ContinueElement(u, [&](int r) { return DotAtUpperRight(r, t, 2); });
        if (found(r)) {
            addRadical8("R4.45", 1030, i, j, s, t, r);
            return;
        }
        const int g = FirstElement([&](int g) {
            return Kind(g) == 151 && near(Top(g).Y, Bottom(s).Y, 10) && XInsideSpan(Bottom(s), Left(g), Right(g), 5);
        });
        if (found(g))
            addRadical8("R4.45", 1476, i, j, s, t, g);
        else
            addRadical("R4.45", 581, i, j, s, t);
        return;
    }
    // s runs through the frame and below it, so the foot has to decide. Setting G again is what
    // lets throughStroke call rule4_46 after this function.
    if (Bottom(s).Y > Bottom(i).Y + EHP(i, 10)) {
        G = true;
        return;
    }
    const int x = ContinueElement(u, [&](int x) {
        return Kind(x) == 40 && near(Top(x).Y, Top(i).Y, 5) && Bottom(x).Y > Bottom(i).Y;
    });
    if (found(x)) {
        addRadical8("R4.45", 287, i, j, s, t, x);
        return;
    }
    int p = 0;
    const int b = FirstElement([&](int b) { return FallersHangFromStroke(b, i, p); });
    if (found(b))
        addRadical8("R4.45", 1224, i, j, s, t, b, p);
    else
        addRadical("R4.45", 290, i, j, s, t);
}

void rule4_46(int i, int j, int s, int u)
{
    // h is a bar or dot on the part of s below the frame. A dot gives 423 at once, while a bar
    // first needs a look for a second bar e at the foot of s.
    const int h = FirstElement([&](int h) {
        return (IsHorizontalLike(h, "B") && XInsideSpan(Bottom(s), Left(h), Right(h), 5)
                && YInsideSpan(Bottom(h), Bottom(i), Bottom(s), 8))
               || (IsDotLikeElement(h) && XInsideSpan(Bottom(s), Left(h), Right(h), 5)
                   && YInsideSpan(Top(h), Bottom(i), Bottom(s), 15) && near(Bottom(h).Y, Bottom(s).Y, 5));
    });
    if (found(h)) {
        if (IsDotLikeElement(h)) {
            addRadical("R4.46", 423, i, j, s, h);
            return;
        }
        const int e = FirstElement([&](int e) {
            return IsHorizontalLike(e, "B") && e != h && XInsideSpan(Bottom(s), Left(e), Right(e), 5)
                   && near(Bottom(s).Y, Top(e).Y, 12);
        });
        if (found(e)) {
            const int y = FirstElement([&](int y) {
                return KindIs(y, {1, 2}) && IsNotAmong(y, i, j, s, h, e, 0, 0, 0) && CentreWithinXSpanOf(y, e)
                       && YInsideSpan(Centre(y), Bottom(i), Top(e), 20) && Bottom(y).Y < Top(e).Y;
            });
            // A kind 1 or 2 stroke between the frame and e prevents 423, and the function returns
            // without trying the results for a single bar.
            if (!found(y))
                addRadical8("R4.46", 423, i, j, s, h, e);
            return;
        }
        int p1 = 0, p2 = 0;
        const int x = FirstElement([&](int x) { return JoinsAtCorner(x, i, p1, p2, false); });
        // The corner shape may be taken at any time, but the plain 251 waits until the pass has
        // brought no change. Until then the seed stays free.
        if (found(x))
            addRadical8("R4.46", 484, i, j, s, h, x, p1, p2);
        else if (!AssemblyChanged)
            addRadical8("R4.46", 251, i, j, s, h);
        return;
    }
    const int g = FirstElement([&](int g) {
        return Kind(g) == 151 && YInsideSpan(Bottom(s), Top(g), Bottom(g), 0)
               && XInsideSpan(Bottom(s), Left(g), Right(g), 10);
    });
    if (found(g)) {
        const int c = ContinueElement(u, [&](int c) {
            return Kind(c) == 33 && CentreWithinXSpanOf(i, c) && StrokesCross(c, s)
                   && YInsideSpan(CP(), Bottom(i), Bottom(s), 10);
        });
        if (found(c)) {
            addRadical8("R4.46", 564, i, j, s, g, c);
            return;
        }
    }
    // The last resort for a bare foot: s has to end on the frame's axis and clearly below it, and
    // no other stroke may cross it in the part that crossesLowerPart checks.
    if (XInsideStroke(Bottom(s), i, 5) && (Top(s).Y < Top(i).Y - EHP(i, 10) || near(Top(s).Y, Top(i).Y, 15))
        && Bottom(s).Y > Bottom(i).Y + EHP(i, 10)
        && !found(FirstElement([&](int x) { return crossesLowerPart(x, i, j, s); })))
        addRadical("R4.46", 66, i, j, s);
}

// Returns the element the tail tests.
int throughStroke(int i, int j)
{
    // s may begin inside the upper part of the frame and end inside the lower part. A kind 3 with
    // more than two vertices is refused if it is too tall: above 130 for H(i) at 100.
    const int s = FirstElement([&](int s) {
        return IsVerticalLike(s, "B") && !(Kind(s) == 3 && El(s).VertexCount > 2 && H(s) > 1.3 * H(i))
               && XInsideStroke(Centre(s), i, 5) && Top(s).Y < Top(i).Y + EHP(i, 2)
               && Bottom(s).Y > Bottom(i).Y - EHP(i, 3);
    });
    if (!found(s)) {
        // R4.48: a hooked stroke at the frame's right.
        const int h = FirstElement([&](int h) {
            return (KindIs(h, {13, 19, 103}) || (Kind(h) == 4 && El(h).Tags(3) == 457))
                   && XInsideSpan(Top(h), Left(i), Right(i), 5) && near(Top(h).Y, Top(i).Y, 8) && Centre(i).Y > Top(h).Y
                   && Bottom(h).Y > Bottom(i).Y && Right(h).X > Right(i).X - DU();
        });
        if (found(h)) {
            const PadPoint bottom = Bottom(i);
            if (addRadical("R4.48", 415, i, j, h))
                currentRadical().KeyPointA = bottom;
        }
        // The result may be one past the end; tail then treats it as having no stroke and runs its
        // full course.
        return h;
    }
    int u = 0;
    if (Top(s).Y < Top(i).Y - EHP(i, 10) && Bottom(s).Y > Bottom(i).Y + EHP(i, 10))
        rule4_43(i, j, s, u);
    // G is the permission for the rules at the foot of s. It is withdrawn when s starts above the
    // frame, and only topEndRules can give it back.
    bool G = true;
    if (!absorbed(i)) {
        bool startsAbove = Top(s).Y < Top(i).Y - EHP(i, 7);
        // When the top of s is not clearly higher, the crossing is consulted: it has to lie in the
        // frame's upper half with s rising above it by more than EHP(i, 7).
        if (!startsAbove && StrokesCross(i, s))
            startsAbove = Centre(i).Y > CP().Y && CP().Y - EHP(i, 7) > Top(s).Y;
        if (startsAbove) {
            G = false;
            topEndRules(i, j, s, u, G);
        }
    }
    if (!absorbed(i) && G && Bottom(s).Y > Bottom(i).Y + DU())
        rule4_46(i, j, s, u);
    // Completes the test before it: s ends no more than DU() below the frame. The bar decides
    // between the results, and 3107 needs W(j) above 140 for W(i) at 100 as well as an overhang on
    // both sides.
    if (!absorbed(i) && G && Bottom(s).Y <= Bottom(i).Y + DU()) {
        if (W(j) > 1.4 * W(i) && Left(j).X < Left(i).X - EWP(i, 6) && Right(j).X > Right(i).X + EWP(i, 6))
            addRadical("R4.47", 3107, i, j, s);
        else
            addRadical("R4.47", 16, i, j, s);
    }
    return s;
}

// R4.41 / R4.42: the stroke above the frame. True when one of them applied
// (the tail has run then).
bool strokeAbove(int i, int j)
{
    // First looks for strokes that take part in the shape besides a. Some of them send the seed on
    // to throughStroke by a false result; a kind 3 leaving the frame's top gets its own rule,
    // R4.41.
    const int a = FirstElement([&](int a) { return IsOnlyStrokeAbove(a, i, 1, 5); });
    if (!found(a))
        return false;
    int g = 0;
    const int v = FirstElement([&](int v) {
        return (IsVerticalLike(v, "B") && SameYSpan(v, i) && XInsideStroke(Top(v), i, 5))
               || (Kind(v) == 3 && XInsideStroke(Top(v), i, 4) && near(Top(v).Y, Top(i).Y, 10)
                   && Bottom(v).Y > Bottom(i).Y + EHP(i, 5))
               || ClosesFrameWith(v, i, g, false, 0)
               || (KindIs(v, {13, 19}) && near(Right(a).X, Left(v).X, 20) && near(Bottom(a).Y, Bottom(v).Y, 20)
                   && Centre(a).Y > Top(v).Y);
    });
    int w = 0, x = 0;
    if (!found(v)) {
        w = FirstElement([&](int w) {
            return Kind(w) == 2 && (SameXSpan8(i, w) || IsWithinXSpanOf(i, w)) && IsWithinXSpanOf(a, w)
                   && StrokesCross(a, w) && YInsideSpan(CP(), Top(a), Bottom(a), 5);
        });
        if (found(w))
            x = FirstElement([&](int x) {
                return IsVerticalLike(x, "L") && SameYSpan(x, a) && IsWithinXSpanOf(x, w) && StrokesCross(x, w)
                       && YInsideSpan(CP(), Top(x), Bottom(x), 5);
            });
    }
    // v can have been found in four ways, so the second one is tested again here. This branch
    // returns true even when m or n is missing, which keeps throughStroke from running.
    if (found(v) && Kind(v) == 3 && XInsideStroke(Top(v), i, 4) && near(Top(v).Y, Top(i).Y, 10)
        && Bottom(v).Y > Bottom(i).Y + EHP(i, 5)) {
        const int m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && CentreWithinXSpanOf(i, m) && Top(m).Y > Bottom(i).Y
                   && near(Left(m).Y, Bottom(v).Y, 5);
        });
        if (found(m)) {
            const int n = FirstElement([&](int n) {
                return IsVerticalLike(n, "B") && n != v && Top(n).Y > Bottom(j).Y && XInsideStroke(Top(n), m, 4)
                       && YInsideStroke(Centre(m), n, 10);
            });
            if (found(n))
                addRadical8("R4.41", 3002, i, j, a, v, m, n);
        }
        tail(i, j, a);
        return true;
    }
    if (found(v) || found(x) || (Kind(a) == 1 && found(w)))
        return false;
    // R4.42
    addRadical("R4.42", 1, i, j, a);
    // The seed's radical is already made; what follows looks under the frame for a vertical with a
    // falling stroke on either side and three rising bars below. These form two further radicals,
    // and only if all six are present.
    const int a1 = FirstElement([&](int x) {
        return IsVerticalLike(x, "B") && XInsideSpan(Top(x), Left(i), Right(i), 5) && near(Bottom(i).Y, Top(x).Y, 15);
    });
    if (found(a1)) {
        const int b1 = FirstElement([&](int x) {
            // The falling stroke may end below the vertical by less than the vertical's own H(a1):
            // if a1 ends at 300 and H(a1) is 100, b1 must end above 400.
            return Kind(x) == 3 && Top(x).Y > Bottom(i).Y - DU() && Top(x).Y < Bottom(a1).Y && Top(x).X < Top(a1).X
                   && Top(x).X > Left(i).X - DU() && Bottom(x).Y < Bottom(a1).Y + H(a1);
        });
        const int c1 = !found(b1) ? 0 : FirstElement([&](int x) {
            return Kind(x) == 4 && Top(x).Y > Bottom(i).Y - DU() && Top(x).Y < Bottom(a1).Y && Top(x).X > Top(a1).X
                   && Top(x).X < Right(i).X + DU() && Bottom(x).Y < Bottom(a1).Y + H(a1);
        });
        if (found(c1)) {
            // With Y growing downwards, a larger Y on the left means that the stroke climbs to the
            // right.
            const auto rising = [&](int x) {
                return KindIs(x, {2, 3}) && Left(x).Y > Right(x).Y && Bottom(x).Y > Bottom(a1).Y;
            };
            const int d1 = FirstElement([&](int x) {
                return rising(x) && XInsideSpan(Bottom(a1), Left(x), Right(x), 7) && Top(x).Y < Bottom(a1).Y + EHP(a1, 2);
            });
            const int e1 = !found(d1) ? 0 : FirstElement([&](int x) {
                return rising(x) && x != d1 && XInsideSpan(Bottom(a1), Left(x), Right(x), 10)
                       && Top(x).Y < Bottom(d1).Y + H(a1);
            });
            const int f1 = !found(e1) ? 0 : FirstElement([&](int x) {
                return rising(x) && x != d1 && x != e1 && XInsideSpan(Bottom(a1), Left(x), Right(x), 10)
                       && Top(x).Y < Bottom(e1).Y + H(a1);
            });
            if (found(f1)) {
                addRadical("R4.42", 272, a1, b1, c1);
                addRadical("R4.42", 76, d1, e1, f1);
            }
        }
    }
    tail(i, j, a);
    return true;
}

void pathWithJ(int i, int j)
{
    // Kind 175 stands for its own second bar. Otherwise k must keep more than EHP(i, 10) away from
    // j in height, so that the same line drawn twice is not taken for two bars.
    const int k = Kind(i) == 175 ? i : FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && k != j && barAcross(k, i, 4)
               && YInsideSpan(Centre(k), Top(i), Bottom(i), 10) && std::abs(Centre(k).Y - Top(j).Y) > EHP(i, 10)
               && overhangFits(k, i);
    });
    if (found(k)) {
        secondBarRules(i, j, k);
        return;
    }
    // R4.40: a stroke hanging onto the frame.
    int l = 0;
    const int h = FirstElement([&](int h) { return HangsFromStroke(h, i, l); });
    if (found(h)) {
        const int b = FirstElement([&](int b) {
            return IsActiveElement(b) && b != j && IsWithinXSpanOf(b, i) && IsBesideVertically(b, i);
        });
        // An active element within the frame's width above or below it blocks 1080. The path ends
        // there in either case, without the tail.
        if (!found(b))
            addRadical("R4.40", 1080, i, j, h, l);
        return;
    }
    if (strokeAbove(i, j))
        return;
    // Runs after strokeAbove has declined. The tail follows even if a rule has applied, and relies
    // on its check of S to stop.
    const int S = throughStroke(i, j);
    tail(i, j, S);
}

// ---- Path without j (R4.52 to R4.57) ----

// R4.54: v starts above the seed and e is a bar at its foot.
void rule4_54(int i, int v, int e)
{
    const int a = FirstElement([&](int a) {
        return Kind(a) == 2 && CentreWithinXSpanOf(i, a) && YInsideSpan(Bottom(a), Bottom(i), Bottom(v), 40);
    });
    // One past the end, so that a missing a makes b count as not found.
    int b = PadElementCount + 1;
    if (found(a))
        b = FirstElement([&](int b) {
            return Kind(b) == 2 && b != a && SameXSpan8(b, a) && YInsideSpan(Bottom(b), Bottom(i), Bottom(v), 40);
        });
    const int e0 = e;
    bool again = false;
    // The caller's e may be one of the two bars just found. In that case the foot of v is searched
    // again, and e0 keeps the old choice.
    if ((found(a) && e == a) || (found(b) && e == b)) {
        e = FirstElement([&](int x) {
            return Kind(x) == 2 && CentreWithinXSpanOf(i, x) && near(Top(x).Y, Bottom(v).Y, 20);
        });
        again = true;
    }
    int c = 0;
    // Without a second bar, or if the repeated search fails, the first e is restored and c stays
    // 0, which leaves only the simple shape below.
    if (!found(b) || (again && !found(e)))
        e = e0;
    else
        c = FirstElement([&](int c) {
            return Kind(c) == 2 && CentreWithinXSpanOf(i, c) && near(Top(c).Y, Top(v).Y, 10);
        });
    if (found(c)) {
        const auto crossesTop = [&](int x) { return CrossesVertical(c, x, 10) && YInsideSpan(Top(c), Top(x), Bottom(x), 3); };
        const int x = FirstElement(crossesTop);
        const int y = !found(x) ? 0 : FirstElement([&](int y) { return y != x && crossesTop(y); });
        // Two strokes crossing the top bar c mean that it belongs to another shape, so nothing is
        // added.
        if (found(x) && found(y))
            return;
        addRadical8("R4.54", 1056, i, v, e, a, b, c);
        return;
    }
    const int z = FirstElement([&](int z) {
        return (z != e && CrossesHorizontal(v, z, Bottom(e).Y))
               || (KindIs(z, {20, 45, 51}) && XInsideSpan(Bottom(z), Left(e), Centre(e), 20)
                   && near(Bottom(z).Y, Left(e).Y, 20))
               || (SameYSpan(z, v) && IsWithinXSpanOf(z, i));
    });
    if (found(z))
        return;
    // The comparison is made before addRadical, so that it uses the positions as they are now.
    const bool endsAbove = Bottom(e).Y < Bottom(v).Y;
    if (addRadical("R4.54", 600, i, v, e) && endsAbove)
        currentRadical().KeyPointA.Y = 280;
}

void pathWithoutJ(int i)
{
    // v has to pass the level Top(i).Y + EHP(i, 2), starting above and ending below it. It serves
    // two groups of rules: a long v leads to R4.52 to R4.55, one that keeps roughly to the frame's
    // height to R4.56 and R4.57.
    const int v = FirstElement([&](int v) {
        return Kind(v) == 1 && Top(v).Y < Top(i).Y + EHP(i, 2) && Bottom(v).Y > Top(i).Y + EHP(i, 2)
               && XInsideSpan(Top(v), Left(i), Right(i), 5);
    });
    int d = 0;
    if (found(v))
        d = FirstElement([&](int d) {
            return IsDotLikeElement(d) && IsWithinXSpanOf(v, d) && YInsideSpan(Centre(d), Bottom(i), Bottom(v), 0);
        });
    // v must leave the frame clearly at the bottom, while its top may lie slightly inside. A
    // dot-like element on the part below the frame rules this group out.
    if (found(v) && !found(d) && Top(v).Y < Top(i).Y + EHP(i, 8) && Bottom(v).Y > Bottom(i).Y + EHP(i, 8)) {
        const int f = FirstElement([&](int f) {
            return Kind(f) == 66 && f != i && XInsideSpan(Top(v), Left(f), Right(f), 10) && Top(f).Y > Top(v).Y
                   && Bottom(f).Y < Bottom(v).Y;
        });
        int e = 0;
        if (found(f)) {
            addRadical("R4.52", 224, i, v, f);
        } else {
            e = FirstElement([&](int e) {
                return KindIs(e, {2, 3, 151})
                       && (near(Centre(e).Y, Bottom(v).Y, 10) || YInsideSpan(Bottom(v), Top(e), Bottom(e), -10))
                       && XInsideSpan(Bottom(v), Left(e), Right(e), 8);
            });
            if (found(e)) {
                if (Kind(e) == 151) {
                    addRadical("R4.53", 108, i, v, e);
                } else if (Kind(e) == 3 && !IsHorizontalLike(e, "L")) {
                    const int r = FirstElement([&](int r) {
                        return IsRightFalling(r) && Len(r) < 1.2 * Len(e)
                               && PointInsideBox(Right(e), Top(r), Bottom(r), -20, 5);
                    });
                    if (found(r))
                        addRadical("R4.53", 108, i, v, e, r);
                } else if (Top(v).Y < Top(i).Y) {
                    rule4_54(i, v, e);
                }
            }
        }
        // R4.55
        if (!found(f) && !found(e) && Top(v).Y < Top(i).Y && !AssemblyChanged) {
            // Any z that could be a partner of v holds the simple result back. The search is made
            // only while the pass has changed nothing.
            const int z = FirstElement([&](int z) {
                return (SameYSpan(z, v) && IsWithinXSpanOf(z, i))
                       || (IsActiveElement(z) && z != i && XInsideStroke(Bottom(v), z, 3) && YInsideStroke(Top(z), v, 5)
                           && StrokesCross(z, v) && Kind(z) != 82)
                       || ((El(v).Tags(10) == 5555 || Kind(z) == 148) && z != i && IsWithinYSpanOf(z, v)
                           && XInsideSpan(Centre(v), Left(i), Right(i), 10));
            });
            if (!found(z))
                addRadical("R4.55", 1065, i, v);
        }
    }
    // R4.56 / R4.57: a pair of verticals in the frame.
    if (!(Kind(i) == 66 && found(v) && Top(v).Y > Top(i).Y - H(i) / 3.0 && Bottom(v).Y < Bottom(i).Y + H(i) / 3.0))
        return;
    const int w = FirstElement([&](int w) {
        return IsVerticalLike(w, "B") && SameYSpan(w, v) && XInsideSpan(Top(w), Left(i), Right(i), 5);
    });
    if (!found(w))
        return;
    // The pair is put in order from left to right, because the searches for the rungs measure from
    // the right of L to the left of R.
    int L = v, R = w;
    if (Top(w).X < Top(v).X)
        std::swap(L, R);
    const int h = FirstElement([&](int h) {
        return (IsHorizontalLike(h, "B") || IsDotLikeElement(h)) && IsInsideElement(h, i)
               && near(Left(h).X, Right(L).X, 20) && near(Right(h).X, Left(R).X, 20);
    });
    int h2 = 0;
    // A dot-like h stands for both rungs, so h2 is then the same element.
    if (found(h))
        h2 = IsDotLikeElement(h) ? h : FirstElement([&](int x) {
            return IsHorizontalLike(x, "B") && IsInsideElement(x, i) && SameXSpan8(x, h);
        });
    if (found(h) && found(h2)) {
        int l = 0;
        const int g = FirstElement([&](int g) { return HangsFromStroke(g, i, l); });
        if (found(g))
            addRadical8("R4.56", 645, i, L, R, h, h2, g, l);
        else
            addRadical8("R4.56", 3746, i, L, R, h, h2);
        return;
    }
    const int b = FirstElement(
        [&](int b) { return IsHorizontalLike(b, "B") && CentreWithinXSpanOf(b, i) && IsWithinYSpanOf(b, i); });
    // A bar centred in the frame that did not fit as a pair of rungs leaves the shape open, and
    // nothing is added.
    if (found(b))
        return;
    if (El(i).Tags(8) == 109) {
        addRadical("R4.57", 109, i, L, R);
        return;
    }
    // If one of the verticals rises above the frame, a bar at its upper end blocks 81. Without
    // such a rise the search is not needed.
    if (Top(L).Y < Top(i).Y - EHP(i, 5) || Top(R).Y < Top(i).Y - EHP(i, 5)) {
        const int t = FirstElement([&](int t) {
            return IsHorizontalLike(t, "B") && CentreWithinXSpanOf(i, t)
                   && (near(Left(t).Y, Top(L).Y, 10) || near(Right(t).Y, Top(R).Y, 10));
        });
        if (found(t))
            return;
    }
    addRadical("R4.57", 81, i, L, R);
}

// Kinds 174 and 175 act as their own bar j, while kind 66 has to find one. The census then decides
// whether the seed is used at all, and together with j it selects one of the two paths.
void frameSeed(int i)
{
    if (!KindIs(i, {66, 174, 175}))
        return;
    const int j = KindIs(i, {174, 175}) ? i : FirstElement([&](int j) {
        return Kind(j) == 2 && barAcross(j, i, 2) && YInsideSpan(Centre(j), Top(i), Bottom(i), 5) && overhangFits(j, i);
    });
    const Census c = takeCensus(i);
    if (!c.F1)
        return;
    // Two or more verticals lead to the path without j even if a bar exists. The exception is F3
    // with fewer than two bars: nV = 2, nH = 1 and a last vertical rising above the frame stay
    // with j.
    if (!found(j) || (c.nV >= 2 && (!c.F3 || c.nH >= 2)))
        pathWithoutJ(i);
    else
        pathWithJ(i, j);
}

}  // namespace

void ruleSet4Block14() { ForEachSeedElement(frameSeed); }

}  // namespace recogniser::set4
