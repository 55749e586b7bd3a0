// Assembly set 3, blocks 24 to 26: kind-41 elements with an upright or a
// horizontal; kind-43 elements with a horizontal at their foot, corners,
// strokes standing on them, stacked figures and hanging strokes; three
// uprights with dots between them.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set3 {

namespace {

using namespace shorthand;

// Stands in for the result of a search that was skipped because an earlier member is missing, so
// the found() tests need no special case.
int NotFound() { return PadElementCount + 1; }
// Valid only straight after a successful StrokesCross, as in the crossedHigh test of R3.88.
const PadPoint& C() { return CrossingPoints[1]; }
int VC(int e) { return El(e).VertexCount; }

// The first rule that matches ends the block. Closing i comes first and the loose pairing with a
// horizontal last, so that R3.85 sees only seeds that none of the joins has taken.
void block24Seed(int i)
{
    // R3.83
    if (Kind(i) == 41) {
        const int j = FirstElement([&](int j) {
            return Kind(j) == 1 && EndsMeetLoosely(i, 1, j, 1) && EndsMeetLoosely(i, VC(i), j, VC(j));
        });
        if (found(j)) {
            merge("R3.83", i, j, 66);
            return;
        }
    }
    // This test goes by tag and not by kind, so it applies to both kinds of seed that
    // ruleSet3Block24 lets in.
    if (El(i).Tags(4) == 23) {
        const int k = FirstElement([&](int k) { return MeetsStrokeFromAbove(k, i, 1, 5); });
        if (found(k)) {
            addRadical("R3.83", 4, i, k);
            return;
        }
    }
    // R3.84
    const int l = FirstElement([&](int l) {
        // l must start at the first vertex of i and end clearly below it. The margin is taken from
        // the height of i, which keeps out strokes that merely run alongside.
        return (KindIs(l, {1, 16}) || (IsVerticalLike(l, "L") && El(l).SegmentTypes[1] == 1)) && EndsMeetLoosely(i, 1, l, 1)
               && Bottom(i).Y + ElementHeightPart(i, 2) < Bottom(l).Y;
    });
    if (found(l)) {
        // The last two vertices of i are saved before the merge, because afterwards i also stands
        // for l and its vertices need not be the same. With 4 vertices, vertex 4 goes to slot 1
        // and vertex 3 to slot 2.
        El(i).AuxPoints(1) = Vn(i);
        El(i).AuxPoints(2) = V(i, VC(i) - 1);
        merge("R3.84", i, l, 71);
        return;
    }
    // R3.85
    const int m = FirstElement([&](int m) {
        // The right ends must nearly coincide, while the left end of m may stick out by a good
        // part of the width of i. How far it sticks out picks the form below.
        return Kind(m) == 2 && YInsideSpan(Left(m), Top(i), Bottom(i), 5)
               && (near(Left(m).X, Left(i).X, 10)
                   || (Left(i).X - ElementWidthPart(i, 2) < Left(m).X && Left(m).X < Left(i).X))
               && near(Right(m).X, Right(i).X, 5);
    });
    if (!found(m))
        return;
    // Another element inside i, or an upright along its right edge, means that i belongs to a
    // larger figure, so the pair is not recorded.
    const int n = FirstElement([&](int n) {
        return (n != m && n != i && IsInsideElement(n, i))
               || (IsVerticalLike(n, "B") && near(Left(n).X, Right(i).X, 20) && near(Top(n).Y, Top(i).Y, 20)
                   && near(Bottom(n).Y, Bottom(i).Y, 20));
    });
    if (found(n))
        return;
    // Taking the parts as plain fractions, with i starting at X 100 and 70 wide, m is accepted
    // with a left end beyond 65. A left end below 90 gives 3736, and one from 90 on gives 933.
    if (Left(i).X - ElementWidthPart(i, 7) > Left(m).X)
        addRadical("R3.85", 3736, i, m);
    else
        addRadical("R3.85", 933, i, m);
}

// R3.88 (h found, k or l not).
void rule3_88(int i, int h)
{
    // Both legs of the figure must pass the same test, so it is shared by the searches for a and
    // b.
    const auto upright = [&](int a) { return IsVerticalLike(a, "B") && IsBesideVertically(a, i) && IsWithinXSpanOf(a, i); };
    const int a = FirstElement(upright);
    if (!found(a))
        return;
    int b = FirstElement([&](int b) { return b != a && upright(b); });
    if (!found(b))
        return;
    // True if h crosses x and the part of x above the crossing is less than 1.5 times the part
    // below. For an x from 0 to 100, a crossing at 59 passes (59 < 61.5) and one at 60 does not
    // (60 < 60). The rule is dropped only if this holds for both legs.
    const auto crossedHigh = [&](int x) {
        return Top(x).Y > Top(i).Y && IsWithinYSpanOf(h, x) && StrokesCross(h, x)
               && C().Y - Top(x).Y < 1.5 * (Bottom(x).Y - C().Y);
    };
    if (crossedHigh(a) && crossedHigh(b))
        return;
    // Member leaves 0 when there is no such stroke, which the test further down relies on. c must
    // be known before the search for d, or the stroke on top could be taken for a foreign one.
    const int c = Member(FirstElement([&](int c) { return IsOnlyStrokeAbove(c, i, 2, 5); }));
    // A foreign element between the top of i and the foot horizontal stops the rule, since the
    // radical would leave it out.
    const int d = FirstElement([&](int d) {
        return IsNotAmong(d, i, h, a, b, c, 0, 0, 0) && CentreWithinXSpanOf(d, i) && Top(d).Y > Top(i).Y
               && Bottom(d).Y < Bottom(h).Y;
    });
    if (found(d))
        return;
    if (c != 0) {
        addRadical8("R3.88", 1077, i, h, a, b, c, 0, 0, 0);
        return;
    }
    // e and f are looked for only without a c, and they count only together. If either is missing,
    // the plain four-member form 109 is written.
    const int e = FirstElement([&](int e) { return Kind(e) == 3 && PointInsideBox(V(i, 2), Top(e), Bottom(e), 0, 0); });
    int f = NotFound();
    if (found(e))
        f = FirstElement([&](int f) {
            return Kind(f) == 2 && SameXSpan8(f, h) && YInsideSpan(Bottom(f), Top(i), Top(h), 10);
        });
    if (found(f))
        addRadical8("R3.88", 962, i, h, a, b, e, f, 0, 0);
    else
        addRadical("R3.88", 109, i, h, a, b);
}

// R3.87 and R3.88: a horizontal at the foot.
void rule3_87(int i)
{
    // A flat kind-2 stroke may lie a little off the bottom of i if nothing is in between. A
    // slanting horizontal-like stroke gets no tolerance: the bottom of i must lie within its own
    // height range.
    const int h = FirstElement([&](int h) {
        return CentreWithinXSpanOf(i, h)
               && ((Kind(h) == 2 && near(Centre(h).Y, Bottom(i).Y, 15) && NothingBetweenVertically(i, h))
                   || (IsHorizontalLike(h, "L") && YInsideSpan(Bottom(i), Top(h), Bottom(h), 0)));
    });
    if (!found(h))
        return;
    const int k = FirstElement([&](int k) {
        return k != h && IsHorizontalLike(k, "B") && IsWithinYSpanOf(k, i) && SameXSpan8(k, i);
    });
    // The second inner horizontal is another stroke than the first.
    const int l = found(k) ? FirstElement([&](int l) {
        return l != h && l != k && IsHorizontalLike(l, "B") && IsWithinYSpanOf(l, i) && SameXSpan8(l, k);
    })
                           : NotFound();
    // Only h is handed on. A single inner horizontal k is not among the members rule3_88 knows, so
    // it can turn up there as d and stop the rule.
    if (!found(k) || !found(l)) {
        rule3_88(i, h);
        return;
    }
    const int m = FirstElement([&](int m) {
        return KindIs(m, {20, 45, 51}) && XInsideSpan(Bottom(m), Left(h), Left(i), 20) && near(Bottom(m).Y, Left(h).Y, 20);
    });
    if (found(m))
        return;
    // Both ends of h must lie below the matching ends of i, the left one against vertex 1 and the
    // right one against the last vertex. Only then is an upright n under the figure looked for.
    if (Left(h).Y - ElementHeightPart(i, 15) > V(i, 1).Y && Right(h).Y - ElementHeightPart(i, 15) > Vn(i).Y) {
        const int n = FirstElement([&](int n) {
            return IsVerticalLike(n, "B") && IsWithinYSpanOf(h, n) && near(Top(n).Y, Bottom(i).Y, 8)
                   && XInsideSpan(Top(n), Left(i), Right(i), 4);
        });
        if (found(n)) {
            addRadical8("R3.87", 501, i, h, k, l, n, 0, 0, 0);
            return;
        }
    }
    // Either an upright starting on h, when the middle of h is not clearly to the right of the
    // left edge of i, or a further recognised element inside i stops both remaining forms.
    const int o = FirstElement([&](int o) {
        return (IsVerticalLike(o, "B") && XInsideStroke(Top(o), h, 3) && near(Top(o).Y, Centre(h).Y, 7)
                && Centre(h).X - DU() <= Left(i).X)
               || (IsRecognizedElement(o) && IsNotAmong(o, i, h, k, l, 0, 0, 0, 0) && IsInsideElement(o, i));
    });
    if (found(o))
        return;
    // 226 needs h to stay within a small margin of i on both sides. Sticking out too far on one
    // side is enough for 520.
    if (Left(i).X - ElementWidthPart(i, 20) < Left(h).X && Right(i).X + ElementWidthPart(i, 20) > Right(h).X)
        addRadical("R3.87", 226, i, h, k, l);
    else
        addRadical("R3.87", 520, i, h, k, l);
}

// R3.90 to R3.92: corners and a vertical standing on the top.
void rule3_90(int i)
{
    // s, t and u start at 0 and are handed to FitsBoxCorner to fill in, so corners that are absent
    // leave empty places in the radical.
    int s = 0, t = 0, u = 0;
    const int r = FirstElement([&](int r) { return FitsBoxCorner(r, i, s, t, u); });
    if (found(r)) {
        addRadical8("R3.90", 1085, i, r, s, t, u, 0, 0, 0);
        return;
    }
    int L = 0, P = 0;
    const int v = FirstElement([&](int v) { return JoinsAtCorner(v, i, L, P, true); });
    if (found(v)) {
        addRadical("R3.91", Kind(v) == 1 || El(v).Tags(12) == 18 ? 700 : 429, i, v, L, P);
        return;
    }
    // R3.92
    const int w = FirstElement([&](int w) {
        return Kind(w) == 1 && XInsideSpan(Bottom(w), Left(i), Right(i), 3) && near(Bottom(w).Y, Top(i).Y, 10);
    });
    if (!found(w))
        return;
    const int x = FirstElement([&](int x) {
        return (Kind(x) == 1 && SameYSpan(x, w) && XInsideSpan(Bottom(x), Left(i), Right(i), 10))
               || (Kind(x) == 2 && near(Bottom(w).Y, Top(x).Y, 20) && XInsideSpan(Bottom(w), Left(x), Right(x), 5)
                   && DistanceToStroke(Bottom(w), x) < DistanceToStroke(Bottom(w), i));
    });
    if (found(x))
        return;
    const int y = FirstElement([&](int y) {
        return CrossesHorizontal(w, y, Top(i).Y - ElementHeightPart(w, 20)) && Top(w).Y + ElementHeightPart(w, 10) < Bottom(y).Y;
    });
    if (!found(y))
        return;
    const int z = FirstElement([&](int z) {
        return IsActiveElement(z) && CentreWithinXSpanOf(y, z) && IsWithinYSpanOf(y, z) && Bottom(y).Y < Top(i).Y;
    });
    if (found(z))
        return;
    // g does not decide whether the rule holds, only which form is written: 1045 with g as fourth
    // member, 1152 without it.
    const int g = FirstElement([&](int g) {
        return Kind(g) == 66 && XInsideSpan(Bottom(w), Left(g), Right(g), 4) && Top(g).Y > Bottom(y).Y && Bottom(g).Y < Top(i).Y;
    });
    if (found(g))
        addRadical("R3.92", 1045, i, w, y, g);
    else
        addRadical("R3.92", 1152, i, w, y);
}

// R3.93: a stacked figure.
void rule3_93(int i)
{
    const int a = FirstElement([&](int a) {
        return Kind(a) == 1 && XInsideSpan(Bottom(a), Left(i), Right(i), 4) && near(Bottom(a).Y, Top(i).Y, 20);
    });
    if (!found(a))
        return;
    // Twice the height of a sets how far down the lower parts may start. If a is 30 high and i
    // ends at 100, c must start above 160; d and e get the same 60 below the bottom of c.
    const int U = 2 * H(a);
    const int b = FirstElement([&](int b) { return Kind(b) == 2 && IsWithinYSpanOf(b, a) && near(Left(b).X, Top(a).X, 20); });
    if (!found(b))
        return;
    const int c = FirstElement([&](int c) {
        return c != b && Kind(c) == 2 && IsWithinXSpanOf(c, i) && Top(i).Y < Top(c).Y && Top(c).Y < Bottom(i).Y + U;
    });
    if (!found(c))
        return;
    // The X limits keep the two falling strokes on their sides: d starts between the left of i and
    // the right of c, e between the left of c and the right of i.
    const int d = FirstElement([&](int d) {
        return Kind(d) == 3 && XInsideSpan(Top(d), Left(i), Right(c), 20) && Top(c).Y - DU() < Top(d).Y
               && Top(d).Y < Bottom(c).Y + U;
    });
    if (!found(d))
        return;
    const int e = FirstElement([&](int e) {
        return Kind(e) == 4 && XInsideSpan(Top(e), Left(c), Right(i), 20) && Top(c).Y - DU() < Top(e).Y
               && Top(e).Y < Bottom(c).Y + U;
    });
    if (!found(e))
        return;
    // From here on the reach is set by the neighbour above and not by a: f may start up to one
    // height of d below d, and g up to one height of f below f.
    const int f = FirstElement([&](int f) {
        return KindIs(f, {29, 30}) && XInsideSpan(Top(f), Left(c), Right(c), 20) && Top(c).Y < Top(f).Y
               && Top(f).Y < Bottom(d).Y + H(d);
    });
    if (!found(f))
        return;
    const int g = FirstElement([&](int g) {
        return Kind(g) == 66 && IsWithinXSpanOf(g, f) && Top(f).Y < Top(g).Y && Top(g).Y < Bottom(f).Y + H(f);
    });
    if (!found(g))
        return;
    const auto bar = [&](int h) { return Kind(h) == 2 && IsWithinYSpanOf(h, g) && SameXSpan8(h, g); };
    const int h = FirstElement(bar);
    // The two horizontals inside g count only as a pair. A single one is dropped and the
    // eight-member form 1785 is written.
    const int k = found(h) ? FirstElement([&](int k) { return k != h && bar(k); }) : NotFound();
    if (found(k))
        addRadical12("R3.93", 1575, i, a, b, c, d, e, f, g, h, k, 0, 0);
    else
        addRadical8("R3.93", 1785, i, a, b, c, d, e, f, g);
}

// R3.94: one stroke standing on the seed.
void rule3_94(int i)
{
    int t = 0;
    // t is used only if exactly one stroke was counted, so it does not matter which of several it
    // would hold. Kind-1 strokes get a second chance with a different limit.
    const int count = CountElements(
        [&](int e) { return IsOnlyStrokeAbove(e, i, 3, 5) || (Kind(e) == 1 && IsOnlyStrokeAbove(e, i, 2, 5)); }, &t);
    if (count != 1)
        return;
    int P = 0;
    // u shows that t is part of a frame or hook over i. It holds back only the attempt with t
    // first.
    const int u = FirstElement([&](int u) {
        return ClosesFrameWith(u, i, P, true, 0)
               || (Kind(u) == 11 && XInsideSpan(Bottom(u), Left(i), Bottom(t), 20) && near(Bottom(u).Y, Top(i).Y, 10)
                   && Bottom(u).Y > Top(t).Y);
    });
    if (!found(u))
        addRadicalIfInOrder("R3.94", 55, t, i);
    // The opposite order is tried next, but only if the call above has not already absorbed i.
    if (Kind(i) != KindAbsorbed)
        addRadicalIfInOrder("R3.94", 55, i, t);
}

// R3.95: a second element below.
void rule3_95(int i)
{
    const int a = FirstElement([&](int a) {
        return a != i && KindIs(a, {33, 43}) && IsWithinXSpanOf(i, a) && near(Bottom(i).Y, Top(a).Y, 10);
    });
    if (!found(a))
        return;
    // b takes one of three shapes. Kinds 43 and 47 share the right edge of i and kind 20 the left
    // edge; a plain upright touches neither and needs the horizontal c to close the corner.
    const int b = FirstElement([&](int b) {
        return (KindIs(b, {43, 47}) && XInsideStroke(V(b, 1), i, 5) && near(Bottom(b).Y, Bottom(i).Y, 10)
                && YInsideStroke(Top(b), i, 5) && near(Right(b).X, Right(i).X, 10))
               || (Kind(b) == 20 && XInsideStroke(Bottom(b), i, 5) && near(Bottom(b).Y, Bottom(i).Y, 10)
                   && YInsideStroke(Top(b), i, 5) && near(Left(b).X, Left(i).X, 10))
               || (IsVerticalLike(b, "B") && XInsideSpan(Bottom(b), Left(i), Right(i), 5) && near(Bottom(b).Y, Bottom(i).Y, 20)
                   && YInsideSpan(Top(b), Top(i), Bottom(i), 4));
    });
    if (!found(b))
        return;
    int c = 0;
    // c must run from the top of b to the right edge of i. For the bent kinds it stays 0, as they
    // form the corner by themselves.
    if (!KindIs(b, {20, 43, 47})) {
        c = FirstElement([&](int c) {
            return IsHorizontalLike(c, "B") && YInsideSpan(Right(c), Top(i), Bottom(i), 5) && near(Right(c).X, Right(i).X, 10)
                   && XInsideSpan(Left(c), Left(i), Right(i), 5) && PointsRoughlyNear(Left(c), Top(b));
        });
        if (!found(c))
            return;
    }
    // The point is copied before addRadical runs, while b is still as it was matched, and it is
    // stored only if the radical was added.
    const PadPoint topB = Top(b);
    if (addRadical("R3.95", 341, i, a, b, c))
        currentRadical().KeyPointA = topB;
}

// R3.96: a hanging stroke.
void rule3_96(int i)
{
    const int d = FirstElement([&](int d) {
        return d != i && Kind(d) == 43 && near(Bottom(i).Y, Top(d).Y, 15) && IsWithinXSpanOf(i, d);
    });
    if (!found(d))
        return;
    // The same test finds both inner horizontals, and the second search leaves out the first
    // result. With fewer than two the rule ends before the hanging stroke is looked for.
    const auto bar = [&](int e) { return Kind(e) == 2 && IsWithinYSpanOf(e, i) && SameXSpan8(e, i); };
    const int e = FirstElement(bar);
    if (!found(e))
        return;
    const int f = FirstElement([&](int f) { return f != e && bar(f); });
    if (!found(f))
        return;
    int L = 0;
    const int g = FirstElement([&](int g) { return HangsFromStroke(g, i, L); });
    if (found(g))
        addRadical8("R3.96", 519, i, d, e, f, g, L, 0, 0);
}

// Nothing here returns early, so one seed can match several rules. Each step from R3.87 on tests
// the kind again because an earlier one may have merged or absorbed i; without that, a used-up
// seed would be matched again.
void block25Seed(int i)
{
    // R3.86
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && EndsMeetLoosely(i, 1, j, 1) && EndsMeetLoosely(i, VC(i), j, VC(j));
    });
    if (found(j))
        merge("R3.86", i, j, 66);
    if (Kind(i) == 43)
        rule3_87(i);
    // R3.89
    if (Kind(i) == 43) {
        const int p = FirstElement([&](int p) { return Kind(p) == 2 && EndsMeetLoosely(i, 1, p, 1); });
        if (found(p)) {
            // q must meet the last vertex of i with its second end and start clearly to the right
            // of p. The gap ensures two separate strokes and not one pair overlapping across the
            // top.
            const int q = FirstElement([&](int q) {
                return q != p && Kind(q) == 2 && EndsMeetLoosely(i, VC(i), q, 2)
                       && Right(p).X + ElementWidthPart(i, 10) < Left(q).X;
            });
            if (found(q))
                mergeTriple("R3.89", i, p, q, 83);
        }
    }
    // The first stroke of i must be shorter than half its width: for a width of 100, 49 passes and
    // 50 does not. R3.93 sets the same limit on the height of i, and R3.94 a looser one, where 66
    // passes (99 < 100) and 67 does not.
    if (Kind(i) == 43 && 2 * SegmentLength(i, 1) < W(i))
        rule3_90(i);
    if (Kind(i) == 43 && 2 * H(i) < W(i))
        rule3_93(i);
    if (Kind(i) == 43 && 1.5 * H(i) < W(i))
        rule3_94(i);
    if (Kind(i) == 43)
        rule3_95(i);
    if (Kind(i) == 43)
        rule3_96(i);
}

void block26Seed(int i)
{
    // R3.97
    const int reach = (3 * H(i)) / 2;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && SameYSpan(j, i) && Top(j).X > Top(i).X && PointDistance(Top(j), Top(i)) < reach;
    });
    if (!found(j))
        return;
    // k needs only the same top edge as i, whereas j must match its whole vertical span, so the
    // last upright may be longer or shorter.
    const int k = FirstElement([&](int k) {
        return k != j && IsVerticalLike(k, "B") && SameTopEdge(i, k) && Top(k).X > Top(i).X
               && PointDistance(Top(k), Top(i)) < reach;
    });
    if (!found(k))
        return;
    // The dot must be less than two thirds as high as j. Beside a j of 60, a dot of 39 passes
    // (58.5 < 60) and one of 40 does not.
    const int l = FirstElement([&](int l) {
        return l != i && l != j && l != k && IsDotStroke(l, 3, 3) && XInsideSpan(Bottom(l), Centre(i), Right(j), 0)
               && IsWithinYSpanOf(l, j) && 1.5 * H(l) < H(j);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return IsDotStroke(m, 3, 3) && IsNotAmong(m, i, j, k, l, 0, 0, 0, 0) && XInsideSpan(Bottom(m), Left(j), Right(k), 0)
               && IsWithinYSpanOf(m, k) && 1.5 * H(m) < H(k);
    });
    if (!found(m))
        return;
    const PadPoint ci = Centre(i);
    // Several strokes may lie to the left of i, so the one whose right end is nearest to the
    // centre of i is taken, not the first in element order.
    const int n = MinElementBy(
        [&](int n) {
            return KindIs(n, {1, 3, 4}) && IsNotAmong(n, i, j, k, l, m, 0, 0, 0) && IsWithinYSpanOf(n, i)
                   && Right(n).X < Top(i).X;
        },
        [&](int n) { return PointDistance(ci, Right(n)); });
    if (!found(n))
        return;
    // A horizontal crossing even one of the three uprights points to a different figure and ends
    // the rule.
    const int o = FirstElement([&](int o) {
        return CrossesHorizontal(i, o, Bottom(i).Y) || CrossesHorizontal(j, o, Bottom(j).Y)
               || CrossesHorizontal(k, o, Bottom(k).Y);
    });
    if (found(o))
        return;
    // The strokes must follow each other from left to right as n, i, l, j, m, k, with nothing in
    // the five gaps. The radical lists them in another order, uprights first.
    if (NothingBetweenHorizontally(n, i) && NothingBetweenHorizontally(i, l) && NothingBetweenHorizontally(l, j)
        && NothingBetweenHorizontally(j, m) && NothingBetweenHorizontally(m, k))
        addRadical8("R3.97", 1075, i, j, k, n, l, m, 0, 0);
}

}  // namespace

void ruleSet3Block24()
{
    ForEachSeedElement([](int i) {
        // Kind-129 elements come in only with 245 in tag 11. They skip the closing test at the
        // start of block24Seed, which is for kind 41.
        if (Kind(i) == 41 || (Kind(i) == 129 && El(i).Tags(11) == 245))
            block24Seed(i);
    });
}

void ruleSet3Block25()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 43)
            block25Seed(i);
    });
}

void ruleSet3Block26()
{
    ForEachSeedElement([](int i) {
        // The seed is the leftmost of the three uprights and may be of kind 3, while the second
        // one must be of kind 1.
        if (KindIs(i, {1, 3}))
            block26Seed(i);
    });
}

}  // namespace recogniser::set3
