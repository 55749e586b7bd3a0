// Assembly set 6, blocks 24 to 28: a bar crossed by a vertical with
// falling strokes at the crossing, a hooked stroke with a stroke at its
// left, strokes coming down onto a base bar (corner joins, frames), two
// bars with a stem or a stroke through both, and a bar crossed by a
// left-falling stroke with a right-falling partner.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::set6first {

namespace {

using namespace shorthand;

// Groups loose strokes into radical records by testing them against fixed geometric layouts. Each
// block offers seed elements to a rule function, which searches for partner strokes one after
// another and, once they fit, passes a code and the member indices to an addRadical variant. The
// rules run from the more specific layout to the plainer one, and an early return keeps the later
// ones from trying the same seed. StrokesCross leaves its result in the shared CrossingPoints and
// CrossingCount, so a crossing has to be read or copied before the next crossing test. Y grows
// downwards, and an index of 0 counts as not found.
int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
int HPart(int e, int d) { return ElementHeightPart(e, d); }
int WPart(int e, int d) { return ElementWidthPart(e, d); }
int Dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
const PadPoint& C1() { return CrossingPoints[1]; }
bool Absorbed(int e) { return Kind(e) == KindAbsorbed; }
int Tag(int e, int k) { return El(e).Tags(k); }

template <typename Test>
bool anyElement(Test pass)
{
    return found(FirstElement(pass));
}

// Block 24: x runs through the crossing P of the bar i and the vertical a.
bool runsThrough(int x, int i, int a, const PadPoint& p)
{
    // The doubled terms limit how far x may reach past the cross: its overshoot beyond the bar's
    // right end must be less than the distance from P to that end, and likewise above and below
    // the vertical. With P at X 100 and the bar ending at 140, x must end left of 180. P may also
    // lie at most just under a fifth of x's length away from x.
    return Left(x).X < p.X && p.X < Right(x).X && Top(x).Y < p.Y && p.Y < Bottom(x).Y
           && Right(x).X < 2 * Right(i).X - p.X && Top(x).Y > 2 * Top(a).Y - p.Y && Bottom(x).Y < 2 * Bottom(a).Y - p.Y
           && Left(i).X < p.X && 5 * DistanceToStroke(p, x) < Len(x);
}

// R6.78 and R6.79 for one bar.
void block24Seed(int i)
{
    if (Kind(i) != 2)
        return;
    // The crossing test comes last, so when the search stops at a the crossing table describes i
    // with a.
    const int a = FirstElement([&](int a) {
        return Kind(a) == 1 && XSpan(Top(a), i, 3) && YSpan(Top(i), a, 10) && StrokesCross(i, a);
    });
    if (!found(a))
        return;
    // P is a copy because C1() refers to the shared table, which a later crossing test would
    // overwrite.
    const PadPoint p = C1();
    // R6.78 (128 in four forms).
    const int L = FirstElement([&](int x) { return Kind(x) == 3 && runsThrough(x, i, a, p); });
    const int R = FirstElement([&](int x) { return Kind(x) == 4 && runsThrough(x, i, a, p); });
    // A falling stroke through P may be one stroke or two short ones. R is replaced by b at the
    // upper left and e at the lower right, L by c at the upper right and d at the lower left. The
    // halves are looked for only when the whole stroke was not found; otherwise they stay 0 and
    // fail the tests below.
    int b = 0, e = 0, c = 0, d = 0;
    if (!found(R)) {
        // The centre must lie in the quadrant between the bar's left end and the top of the
        // vertical, while the outer limits stop a long stroke that merely passes through this
        // quadrant. The other three halves mirror this test.
        b = FirstElement([&](int b) {
            return Kind(b) == 4 && PointInsideBox(Centre(b), Left(i), Top(a), 20, 20)
                   && Left(i).X - WPart(i, 2) < Left(b).X && Top(a).Y - HPart(a, 2) < Top(b).Y;
        });
        e = FirstElement([&](int e) {
            return Kind(e) == 4 && PointInsideBox(Centre(e), Right(i), Bottom(a), 20, 20)
                   && Right(i).X + WPart(i, 2) > Right(e).X && Bottom(a).Y + HPart(a, 2) > Bottom(e).Y;
        });
    }
    if (!found(L)) {
        c = FirstElement([&](int c) {
            return Kind(c) == 3 && PointInsideBox(Centre(c), Right(i), Top(a), 20, 20)
                   && Right(i).X + WPart(i, 2) > Right(c).X && Top(a).Y - HPart(a, 2) < Top(c).Y;
        });
        d = FirstElement([&](int d) {
            return Kind(d) == 3 && PointInsideBox(Centre(d), Left(i), Bottom(a), 20, 20)
                   && Left(i).X - WPart(i, 2) < Left(d).X && Bottom(a).Y + HPart(a, 2) > Bottom(d).Y;
        });
    }
    // The four forms exclude each other, since b and e exist only without R, and c and d only
    // without L. Their order therefore does not affect the result.
    if (found(b) && found(c) && found(d) && found(e))
        addRadical8("R6.78", 128, i, a, b, c, d, e);
    else if (found(L) && found(R))
        addRadical("R6.78", 128, i, a, L, R);
    else if (found(L) && found(b) && found(e))
        addRadical8("R6.78", 128, i, a, L, b, e);
    else if (found(R) && found(c) && found(d))
        addRadical8("R6.78", 128, i, a, R, c, d);
    // R6.79 (128).
    if (Kind(i) != 2)
        return;
    // The kind of i is tested again above because R6.78 may just have absorbed the bar. Here the
    // two sides are compound strokes: f ends at P from the left, and g below starts at P towards
    // the right.
    const int f = FirstElement([&](int f) {
        return Kind(f) == 57 && PointsRoughlyNear(Right(f), p) && Left(i).X - WPart(i, 3) < Left(f).X
               && Bottom(a).Y + HPart(a, 3) > Bottom(f).Y && Top(a).Y - HPart(a, 3) < Top(f).Y;
    });
    if (!found(f))
        return;
    const int g = FirstElement([&](int g) {
        return Kind(g) == 11 && PointsRoughlyNear(Left(g), p) && Right(i).X + WPart(i, 3) > Right(g).X
               && Bottom(a).Y + HPart(a, 3) > Bottom(g).Y && Top(a).Y - HPart(a, 3) < Top(g).Y;
    });
    if (found(g))
        addRadical("R6.79", 128, i, a, f, g);
}

// R6.80 and R6.81 for one hooked stroke.
void block25Seed(int i)
{
    if (!(MatchesHookKinds(i) || KindIs(i, {8, 103})))
        return;
    // The smallest value of Left(i).X - Top(x).X belongs to the candidate whose top lies furthest
    // right, so the nearest stroke wins. With the hook's left edge at 200, tops at 150 and 180
    // give 50 and 20, and the second is taken. The value may be negative, because candidates are
    // limited by the pen-down point and not by the left edge.
    int a = MinElementBy(
        [&](int x) {
            // The partner must match the hooked stroke in height at both ends. A kind-4 seed that
            // starts at the same point as x is refused, since the two then fork from one point
            // instead of standing side by side.
            return (Kind(x) == 3 || IsVerticalLike(x, "L")) && Top(x).X < El(i).PenDownPoint.X
                   && near(Bottom(i).Y, Bottom(x).Y, 10) && near(Top(i).Y, Top(x).Y, 8) && SameYSpanLoose(i, x)
                   && !(Kind(i) == 4 && PointsNear(V(i, 1), V(x, 1)));
        },
        [&](int x) { return Left(i).X - Top(x).X; });
    if (!found(a))
        return;
    // R6.80 (5).
    int b = FirstElement([&](int b) {
        // The third stroke can stand between a and the hook, or, in the second form, be a
        // left-falling stroke further left than an upright a.
        if (IsVerticalLike(b, "B") && IsBesideVertically(b, i) && Left(b).X > Right(a).X && Right(b).X < Left(i).X)
            return true;
        return IsLeftFalling(b) && IsVerticalLike(a, "B") && IsBesideVertically(a, b) && SameYSpan(b, i)
               && Left(a).X > Right(b).X && NothingBetweenHorizontally(b, a);
    });
    if (found(b)) {
        // After the swap a is the left stroke and b the middle one, whichever form matched. If b
        // is dropped below, R6.81 goes on with this left stroke.
        if (Left(a).X > Right(b).X)
            std::swap(a, b);
        const int bb = b;
        if (anyElement([&](int c) {
                if (CrossesHorizontal(a, c, Bottom(a).Y))
                    return true;
                return IsActiveElement(c) && c != bb && IsWithinYSpanOf(c, a) && Left(c).X > Left(a).X
                       && Right(a).X < Top(i).X;
            }))
            b = 0;
    }
    if (found(b)) {
        // A horizontal through b at the height of the hook's top ends the work on this seed
        // altogether, so R6.81 is not tried either.
        if (anyElement([&](int d) { return CrossesHorizontal(b, d, Top(i).Y); }))
            return;
        // The member order matters to this call, so both drawing orders of the two left strokes
        // are offered. The second is tried only while i has not been absorbed, or the same strokes
        // could be recorded twice.
        addRadicalIfInOrder("R6.80", 5, a, b, i);
        if (!Absorbed(i))
            addRadicalIfInOrder("R6.80", 5, b, a, i);
        return;
    }
    // R6.81 (7043, 37, 20).
    if (!NothingBetweenHorizontally(a, i))
        return;
    // For kinds 8 and 103 the pair is accepted at once when nothing but dots remains besides it,
    // ahead of the vetoes below.
    if (KindIs(i, {8, 103}) && OnlyDotsLeft(i, a, 0, 0)) {
        addRadical("R6.81", 7043, a, i);
        return;
    }
    // Any one of three neighbours blocks R6.81: an upright kind-3 stroke crossing a, a horizontal
    // through the foot of an upright a, or a horizontal through a kind-8 hook at the height of its
    // right end.
    if (anyElement([&](int e) {
            if (Kind(e) == 3 && IsVerticalLike(e, "B") && XInsideStroke(Top(e), a, 2)) {
                const bool crosses = StrokesCross(e, a);
                if (crosses && XInsideStroke(C1(), a, 8))
                    return true;
            }
            if (IsVerticalLike(a, "L") && CrossesHorizontal(a, e, Bottom(a).Y))
                return true;
            return Kind(i) == 8 && CrossesHorizontal(i, e, Right(i).Y);
        }))
        return;
    // Code 37 needs a second segment longer than two fifths of the whole stroke: with a length of
    // 200 it must exceed 80. The hook must also be less than one and a half times as wide as a.
    // Pairs that fail any part of the test are offered as 20.
    if ((Kind(i) == 19 || Tag(i, 3) == 457) && StrokeMatchesPattern(i, "DAR")
        && 2.5 * SegmentLength(i, 2) > Len(i) && V(i, 3).Y < V(i, 4).Y && Kind(a) == 3 && W(i) < 1.5 * W(a))
        addRadicalIfInOrder("R6.81", 37, a, i);
    else
        addRadicalIfInOrder("R6.81", 20, a, i);
}

// R6.85 steps 2 to 4 (980, 386); returns false when R6.86 is to follow.
bool rule6_85Bars(int i, int a, int b)
{
    // The result tells the caller whether R6.86 may still run. It is false until s, hanging from
    // the underside of the bar, and two strokes t and u across it have been found.
    const int s = FirstElement([&](int s) {
        return Kind(s) == 3 && IsTallElement(s) && near(Bottom(i).Y, Top(s).Y, 15) && XInsideStroke(Top(s), i, 4);
    });
    if (!found(s))
        return false;
    // The crossing is read only after StrokesCross has succeeded, and it must also fall within the
    // bar's own extent, widened by d.
    auto crossedBar = [&](int x, int d) {
        const bool crosses = StrokesCross(s, x);
        return crosses && XInsideStroke(C1(), x, d);
    };
    const int t = FirstElement(
        [&](int t) { return t != i && IsHorizontalLike(t, "B") && IsWithinYSpanOf(t, s) && crossedBar(t, 5); });
    if (!found(t))
        return false;
    const int u = FirstElement([&](int u) {
        return u != i && u != s && u != t && (IsHorizontalLike(u, "L") || Kind(u) == 3) && crossedBar(u, 8);
    });
    if (!found(u))
        return false;
    const int w = FirstElement([&](int w) {
        return IsNotAmong(w, i, a, b, s, t, u, 0, 0) && IsHorizontalLike(w, "B") && IsWithinYSpanOf(w, s)
               && crossedBar(w, 5);
    });
    // z is looked for only with a third bar w, and it must reach lower than the lowest of i and
    // the three bars. Without w it stays 0 and the shorter form is used.
    int z = 0;
    if (found(w)) {
        const int low = PickExtremeStroke4(i, t, u, w, "B");
        z = FirstElement([&](int z) {
            return KindIs(z, {4, 19})
                   && (PointInsideBox(Top(z), Top(s), Last(s), 7, 7) || (SameYSpan(s, z) && near(Top(s).X, Top(z).X, 10)))
                   && Bottom(low).Y < Bottom(z).Y;
        });
    }
    // Code 980 needs both w and z. If w is there but z is not, 386 is built from i, a, b, s, t and
    // u, and w is left out of the members.
    if (found(z))
        addRadical8("R6.85", 980, i, a, b, s, t, u, w, z);
    else
        addRadical8("R6.85", 386, i, a, b, s, t, u);
    // True is returned whether or not the record was accepted, so the caller stops once these
    // strokes are present.
    return true;
}

// R6.82 to R6.86 for one base bar.
void block26Seed(int i)
{
    if (Kind(i) != 2)
        return;
    // R6.82 (207).
    int inner = 0, right = 0, bar = 0;
    // A stroke that fits a box corner with the bar rules out the whole block for this seed. The
    // three output arguments are not read afterwards.
    if (anyElement([&](int f) { return FitsBoxCorner(f, i, inner, right, bar); }))
        return;
    {
        int b = 0, c = 0;
        // The call fills in b and c for the a that is found. If no fallers hang from the bar the
        // corner is not recorded, and the search goes on with R6.83.
        const int a = FirstElement([&](int a) { return JoinsAtCorner(a, i, b, c, false); });
        if (found(a)) {
            int e = 0;
            const int d = FirstElement([&](int d) { return FallersHangFromStroke(d, i, e); });
            if (found(d)) {
                addRadical8("R6.82", 207, i, a, b, c, d, e);
                return;
            }
        }
    }
    // R6.83 (990).
    int b = 0;
    const int a = FirstElement([&](int a) { return ClosesFrameWith(a, i, b, false, 0); });
    if (!found(a))
        return;
    // With b still 0 the frame was closed by a alone. Setting b to a lets the later tests read b's
    // points without a special case.
    if (b == 0)
        b = a;
    // The upright c must stand between the two sides and run well through the bar: the part below
    // must be more than half the part above. With the bar's bottom at Y 100 and c's top at 40, c
    // has to end below 130.
    const int c = FirstElement([&](int c) {
        return IsVerticalLike(c, "L") && XInsideSpan(Top(c), Centre(a), Centre(b), 5) && IsWithinYSpanOf(i, c)
               && 2 * (Bottom(c).Y - Bottom(i).Y) > Bottom(i).Y - Top(c).Y && Top(i).Y - HPart(a, 3) > Top(c).Y;
    });
    if (found(c)) {
        const int d = FirstElement([&](int d) {
            return d != c && KindIs(d, {2, 3}) && SameXSpan3(d, i) && YInsideSpan(Top(d), Bottom(c), Top(i), 10);
        });
        if (found(d)) {
            addRadical8("R6.83", 990, i, a, b, c, d);
            return;
        }
    }
    // R6.84 (1856).
    int f = 0;
    const int e = FirstElement([&](int e) { return FallersHangFromStroke(e, i, f); });
    if (found(e)) {
        // An upright between the sides that starts above their centres and ends below the bar
        // blocks 1856. The return after it applies in both cases, so hanging fallers also exclude
        // R6.85 and R6.86.
        if (!anyElement([&](int y) {
                return IsVerticalLike(y, "B") && XInsideSpan(Top(y), Top(a), Top(b), 5) && Bottom(y).Y > Bottom(i).Y
                       && Centre(a).Y > Top(y).Y && Centre(b).Y > Top(y).Y;
            }))
            addRadical8("R6.84", 1856, i, a, b, e, f);
        return;
    }
    // R6.85 (980, 386).
    const int g = FirstElement([&](int g) {
        return g != b && Kind(g) == 3 && Top(g).Y < Top(a).Y && Bottom(g).Y < Bottom(a).Y
               && (PointInsideStroke(Bottom(g), a) || PointsNear(Bottom(g), Top(a)));
    });
    // A falling stroke that comes down onto a does not stop the rule by itself. It does so
    // together with a stroke at the bar's right end, or with one whose foot lies between the feet
    // of a and b.
    if (found(g)) {
        const int h = FirstElement([&](int h) {
            return KindIs(h, {1, 3, 4}) && YSpan(Right(i), h, 20)
                   && (PointInsideStroke(Right(i), h) || near(Right(i).X, Top(h).X, 20));
        });
        const int k = FirstElement([&](int k) {
            return k != a && k != b && KindIs(k, {1, 3, 4}) && SameYSpanLoose(k, a)
                   && XInsideSpan(Bottom(k), Bottom(a), Bottom(b), 0);
        });
        if (found(h) || found(k))
            return;
    }
    if (rule6_85Bars(i, a, b))
        return;
    // R6.86 (2140, 1076).
    const PadPoint q = Right(b);
    // Conditions A to E each describe something standing inside the frame or level with its sides;
    // one match leaves the three strokes unrecorded by R6.86.
    if (anyElement([&](int p) {
            if (p != a && p != b && IsVerticalLike(p, "B") && IsWithinYSpanOf(i, p) && XInsideSpan(Top(p), Left(a), q, 5))
                return true;   // A
            if (KindInSet(p, {33, 43, 112, 118, 133}) && CentreWithinXSpanOf(p, i) && IsBesideVertically(a, p)
                && IsBesideVertically(b, p) && near(Bottom(p).Y, Bottom(i).Y, 10))
                return true;   // B
            if (IsHorizontalLike(p, "B") && SameXSpan3(p, i) && YInsideSpan(Centre(p), Top(a), Top(i), 20))
                return true;   // C
            if (KindIs(p, {19, 48}) && IsWithinXSpanOf(p, i) && IsWithinYSpanOf(p, a))
                return true;   // D
            return KindIs(p, {1, 3, 4}) && IsWithinXSpanOf(p, i) && SameYSpan(p, a) && SameYSpan(p, b);   // E
        }))
        return;
    // For 2140 both sides must pass clearly through the bar: with 60 above the crossing, more than
    // 20 must lie below it. Sides of kind 4 and kind 3, in that order, skip this and can only
    // become 1076.
    if (!(Kind(a) == 4 && Kind(b) == 3)) {
        // The distances along a are measured before b is tested, because the crossing of i with b
        // replaces the one in the table.
        bool crossBoth = StrokesCross(i, a) && 3 * Dist(C1(), Bottom(a)) > Dist(C1(), Top(a));
        if (crossBoth) {
            const bool crossesB = StrokesCross(i, b);
            crossBoth = crossesB && 3 * Dist(C1(), Bottom(b)) > Dist(C1(), Top(b));
        }
        if (crossBoth) {
            addRadicalIfInOrder("R6.86", 2140, i, a, b);
            return;
        }
    }
    // For upright sides, a bar lying over both tops and reaching past them blocks 1076, as the
    // shape is then closed at the top too.
    if (IsVerticalLike(a, "B") && IsVerticalLike(b, "C") && anyElement([&](int r) {
            return r != i && IsHorizontalLike(r, "B") && near(Left(r).Y, Top(a).Y, 15) && near(Right(r).Y, Top(b).Y, 15)
                   && Left(r).X < Top(a).X && Right(r).X > Top(b).X && NothingBetweenVertically(r, a);
        }))
        return;
    addRadicalIfInOrder("R6.86", 1076, a, b, i);
}

// R6.87 and R6.88: the bars joined by the stem b.
void rules6_87To6_88(int i, int a, int b)
{
    // A second upright level with the stem blocks both rules, unless it runs right past both bars.
    // Take a unit of 10, a top bar starting at Y 50, a lower bar ending at 120 and a stem 60 high:
    // an upright to the right of the stem from 30 to 155 is 125 high and passes both, so it does
    // not block.
    const int d = FirstElement([&](int d) {
        if (!(IsVerticalLike(d, "B") && SameYSpan(d, b) && XInsideStroke(Top(d), i, 5)))
            return false;
        const bool passesBoth = IsWithinYSpanOf(b, d) && 2 * H(b) < H(d) && Left(d).X > Right(b).X
                                && XInsideStroke(Top(d), i, 4) && Top(d).Y < Top(i).Y - U() / 2.0
                                && Bottom(d).Y > Bottom(a).Y + U();
        return !passesBoth;
    });
    int e = 0;
    // e matters only when there is a gap between the top bar and the stem. It is a stroke through
    // the bar whose lower part is longer than a quarter of the stem, and it blocks both rules.
    if (Top(b).Y > Bottom(i).Y)
        e = FirstElement([&](int e) {
            if (e == b)
                return false;
            const bool crosses = StrokesCross(e, i);
            return crosses && H(b) < 4 * (Bottom(e).Y - C1().Y) && W(i) < 10 * (C1().X - Left(i).X)
                   && H(e) > (Bottom(e).Y - C1().Y) / 4 && Bottom(e).Y < Bottom(a).Y + U();
        });
    int f = 0;
    // f is searched only for a lower bar whose tag 1 is -1. It must cross that bar exactly once
    // and more than a fifth of its own length from either end. It is not a veto: R6.88 uses it as
    // a member.
    if (Tag(a, 1) == -1)
        f = FirstElement([&](int f) {
            if (!(Kind(f) == 4 && Right(f).X > Left(a).X && Bottom(f).Y > Top(b).Y
                  && 2 * H(b) + Bottom(b).Y > Bottom(f).Y))
                return false;
            const bool crosses = StrokesCross(f, a);
            return crosses && CrossingCount == 1 && 5 * Dist(C1(), Top(f)) > Len(f)
                   && 5 * Dist(C1(), Bottom(a)) > Len(a) && 5 * Dist(C1(), Bottom(f)) > Len(f) && Tag(f, 3) != 94;
        });
    if (found(d) || found(e))
        return;
    // This asks whether the stem rises above the top bar by more than a fifth of what lies below
    // that bar's top. With 100 below, more than 20 must stand above. One further vertical across
    // the lower bar is tolerated, two are not, and R6.88 is skipped either way.
    if (5 * (Top(i).Y - Top(b).Y) > Bottom(b).Y - Top(i).Y) {
        const int count = CountElements([&](int x) { return x != b && CrossesVertical(a, x, 10); });
        if (count < 2)
            addRadical("R6.87", 137, i, a, b);
        return;
    }
    // R6.88 (46, 1072, 47).
    const int c = FirstElement([&](int c) {
        // The second upright is preferred to f, so 46 wins over 1072 when both are present.
        return IsVerticalLike(c, "B") && XInsideSpan(Bottom(c), Bottom(b), Right(i), 10) && IsWithinYSpanOf(b, c);
    });
    if (found(c)) {
        addRadical("R6.88", 46, i, a, b, c);
        return;
    }
    if (found(f)) {
        addRadical("R6.88", 1072, i, a, b, f);
        return;
    }
    if (anyElement([&](int g) { return g != i && g != a && CrossesHorizontal(b, g, Top(a).Y); }))
        return;
    // Code 47 expects the order top bar, stem, lower bar. The extra word is written only after a
    // successful add, since currentRadical() would otherwise not be the record meant here.
    if (addRadicalIfInOrder("R6.88", 47, i, b, a) && Tag(a, 1) == -1)
        currentRadical().ExtraWords(3) = 1886;
}

// R6.89 to R6.91: the bars crossed by one stroke b.
void rules6_89To6_91(int i, int a)
{
    // The crossing must lie at least a fifth of the bar's length from either end. On a bar 100
    // long, 20 from the left passes and 15 does not.
    auto crossesAwayFromEnds = [](int s, int bar) {
        const bool crosses = StrokesCross(s, bar);
        return crosses && 5 * Dist(C1(), Left(bar)) >= Len(bar) && 5 * Dist(C1(), Right(bar)) >= Len(bar);
    };
    int b = FirstElement([&](int b) {
        return KindIs(b, {1, 3, 4}) && Top(b).Y < Top(i).Y && Bottom(b).Y > Bottom(a).Y && crossesAwayFromEnds(b, i)
               && crossesAwayFromEnds(b, a);
    });
    // A kind-43 element level with the stroke, or a kind-10 or kind-20 element around it, clears
    // b, and the test below then ends the rule.
    if (found(b) && anyElement([&](int d) {
            if (Kind(d) == 43 && (SameXSpan8(d, i) || SameXSpan8(d, a)) && Centre(d).Y > Top(b).Y
                && Bottom(b).Y > Bottom(d).Y)
                return true;
            return KindIs(d, {10, 20}) && IsWithinXSpanOf(b, d) && IsWithinYSpanOf(d, b);
        }))
        b = 0;
    if (!found(b))
        return;
    int c = FirstElement([&](int c) {
        return c != a && Kind(c) == 2 && SameXSpan8(c, i) && IsWithinYSpanOf(c, b) && StrokesCross(b, c);
    });
    // With a third bar, a kind-3 stroke whose bend sense is not negative is settled in this
    // branch. It returns even if nothing is added, so R6.90 sees only the other strokes.
    if (found(c) && Kind(b) == 3 && StrokeBendSense(b) >= 0) {
        // R6.89 (872, 477).
        const int middle = PickExtremeStroke(i, a, c, "M");
        const int h = FirstElement([&](int h) {
            return Kind(h) == 4 && XInsideSpan(Top(h), Centre(b), Right(i), 10) && near(Top(h).Y, Bottom(middle).Y, 20);
        });
        if (found(h)) {
            addRadical8("R6.89", 872, i, a, b, c, h);
            return;
        }
        // Code 477 is held back when another active stroke, neither a horizontal nor a dot,
        // crosses b near the X of its top.
        if (!anyElement([&](int e) {
                return IsNotAmong(e, i, a, b, c, 0, 0, 0, 0) && IsActiveElement(e) && !IsHorizontalLike(e, "B")
                       && !IsDotStroke(e, 5, 2) && XInsideStroke(Top(b), e, 7) && IsWithinYSpanOf(e, b)
                       && StrokesCross(e, b);
            }))
            addRadical("R6.89", 477, i, a, b, c);
        return;
    }
    if (found(c)) {
        // R6.90 (3658, 116).
        if (Kind(b) == 4
            && anyElement([&](int e) { return Kind(e) == 3 && Top(e).X > Top(b).X && Bottom(e).X < Bottom(b).X; }))
            return;
        // The swap makes a the upper of the two bars. The tests for h and k rely on this, because
        // their feet must stand on a.
        if (Bottom(a).Y > Bottom(c).Y)
            std::swap(a, c);
        const int h = FirstElement([&](int h) {
            return IsVerticalLike(h, "B") && XInsideSpan(Bottom(h), Left(a), Top(b), 5) && near(Top(h).Y, Top(b).Y, 10)
                   && near(Bottom(h).Y, Top(a).Y, 10);
        });
        // Both side strokes are needed for 3658. If only h is there, the rule falls through to the
        // plain 116.
        if (found(h)) {
            const int k = FirstElement([&](int k) {
                return IsVerticalLike(k, "B") && XInsideSpan(Bottom(k), Top(b), Right(a), 5)
                       && near(Top(k).Y, Top(b).Y, 10) && near(Bottom(k).Y, Top(a).Y, 10);
            });
            if (found(k)) {
                addRadical8("R6.90", 3658, i, a, b, c, h, k);
                return;
            }
        }
        if (!anyElement([&](int m) {
                return m != i && m != a && m != c && IsRecognizedElement(m) && IsWithinYSpanOf(m, b)
                       && IsWithinXSpanOf(b, m);
            }))
            addRadical("R6.90", 116, i, a, b, c);
        return;
    }
    // R6.91 (7007, 46).
    if (Kind(b) == 4) {
        // The stroke must stick out above the top bar and below the lower one by more than an
        // eighth of the top bar's height; for a height of 16 that is more than 2.
        if (H(i) < 8 * (Top(i).Y - Top(b).Y) && H(i) < 8 * (Bottom(b).Y - Bottom(a).Y))
            addRadicalIfComplete("R6.91", 7007, i, a, b);
    } else if (Kind(b) == 1 && Left(a).X < Left(i).X) {
        // c is used again here for a vertical that joins the left ends of the two bars.
        c = FirstElement([&](int c) {
            return Kind(c) == 1 && (XInsideSpan(Top(c), Left(i), Top(b), 20) || PointsNear(Top(c), Left(i)))
                   && near(Top(c).Y, Left(i).Y, 10) && near(Bottom(c).Y, Left(a).Y, 10);
        });
        if (found(c) && !anyElement([&](int e) {
                return IsActiveElement(e) && e != i && e != a && IsWithinXSpanOf(b, e) && YSpan(Bottom(e), b, 8);
            }))
            addRadical("R6.91", 46, i, a, b, c);
    }
}

}  // namespace

// Block 24, R6.78 and R6.79 (128).
void ruleSet6Block24() { ForEachSeedElement(block24Seed); }

// Block 25, R6.80 and R6.81 (5, 7043, 37, 20).
void ruleSet6Block25() { ForEachSeedElement(block25Seed); }

// Block 26, R6.82 to R6.86 (207, 990, 1856, 980, 386, 2140, 1076).
void ruleSet6Block26() { ForEachSeedElement(block26Seed); }

// Block 27, R6.87 to R6.91: a top bar and a lower bar with a stem, or
// crossed by one stroke.
void ruleSet6Block27()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int a = FirstElement([&](int a) {
            return Kind(a) == 2 && Top(a).Y > Bottom(i).Y && CentreWithinXSpanOf(i, a) && 2 * W(a) > W(i);
        });
        if (!found(a))
            return;
        // The stem may run past the bottom of the lower bar by less than a fifth of its own
        // height. Whether it exists decides between the two rule groups, so a seed goes through
        // just one of them.
        const int b = FirstElement([&](int b) {
            return IsVerticalLike(b, "B") && XInsideStroke(Top(b), i, 5) && XInsideStroke(Bottom(b), a, 5)
                   && near(Top(b).Y, Bottom(i).Y, 15) && near(Bottom(b).Y, Top(a).Y, 15)
                   && H(b) > 5 * (Bottom(b).Y - Bottom(a).Y);
        });
        if (found(b))
            rules6_87To6_88(i, a, b);
        else
            rules6_89To6_91(i, a);
    });
}

// Block 28, R6.92 (139, 134, 189, 1877): a bar crossed by a left-falling
// stroke with a right-falling partner.
void ruleSet6Block28()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int a = FirstElement([&](int a) {
            return Kind(a) == 3 && XSpan(Top(a), i, 5) && Bottom(i).Y - HPart(a, 8) > Top(a).Y
                   && Left(i).X + WPart(i, 3) > Left(a).X && StrokesCross(i, a);
        });
        if (!found(a))
            return;
        // The partner starts level with the bar's right end and ends level with the foot of a.
        const int b = FirstElement([&](int b) {
            return Kind(b) == 4 && XSpan(Top(b), i, 7) && near(Top(b).Y, Right(i).Y, 10)
                   && near(Bottom(b).Y, Bottom(a).Y, 8);
        });
        if (!found(b))
            return;
        // c is optional and has two forms: a wide stroke at the right end of a, or another bar
        // between i and the foot of a.
        int c = FirstElement([&](int c) {
            if (KindIs(c, {2, 3}) && c != i && IsWideElement(c) && XInsideStroke(Right(a), c, 5)
                && near(Right(a).Y, Centre(c).Y, 15))
                return true;
            return Kind(c) == 2 && SameXSpan8(c, i) && YInsideSpan(Top(c), Bottom(i), Bottom(a), 20);
        });
        // A kind-66 element around c, ending above the bar, only removes c; the rule goes on
        // without it.
        if (found(c) && anyElement([&](int f) {
                return Kind(f) == 66 && CentreWithinXSpanOf(c, f) && IsWithinYSpanOf(c, f) && Bottom(f).Y < Top(i).Y;
            }))
            c = 0;
        int e = 0;
        if (found(c))
            e = FirstElement([&](int e) {
                return e != i && e != a && e != b && Top(e).Y > Bottom(c).Y - U() && Bottom(e).Y < Top(i).Y + U()
                       && XInsideStroke(Top(a), e, 10);
            });
        // g stands for strokes that tie a or b to something else: a horizontal starting at the
        // foot of a, or a left-falling stroke that slants across beside b. Like e, it ends the
        // rule.
        const int g = FirstElement([&](int g) {
            if (g == i || g == a || g == b)
                return false;
            if (IsHorizontalLike(g, "B") && PointsNear(Left(g), Bottom(a)))
                return true;
            return IsLeftFalling(g) && IsBesideVertically(g, b) && Bottom(g).X < Bottom(b).X && Top(g).X > Top(b).X;
        });
        if (found(e) || found(g))
            return;
        if (found(c)) {
            // The position of c picks the code: below the bar it gives 139, otherwise 134 for a
            // kind-2 stroke and 189 for a kind-3 one.
            if (Top(c).Y > Bottom(i).Y) {
                addRadical("R6.92", 139, i, a, b, c);
            } else {
                const int code = Kind(c) == 2 ? 134 : 189;
                if (addRadical("R6.92", code, i, a, b, c))
                    currentRadical().KeyPointA = Left(c);
            }
            return;
        }
        // The flag records that a and b really cross: b starts left of a's top, and the crossing
        // lies clearly below the bar and more than a fifth of b's length from its top. It does not
        // change the code 1877, only the mark left in KeyPointB.X.
        bool flag = Top(b).X < Top(a).X && Top(b).Y > Top(i).Y - U();
        if (flag) {
            const bool crosses = StrokesCross(a, b);
            flag = crosses && Bottom(i).Y + HPart(b, 5) < C1().Y && 5 * Dist(Top(b), C1()) > Len(b);
        }
        if (addRadical("R6.92", 1877, i, a, b) && flag)
            currentRadical().KeyPointB.X = -515;
    });
}

}  // namespace recogniser::set6first
