// Assembly set 1, blocks 14 to 20: radicals of six to nine strokes, each
// found by a chain of partner searches where every stroke is placed by the
// ones found before it. Two rules leave a code in a partner instead, for
// the later sets to read.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Recognises seven composite shapes, each grown from a seed stroke i that a block function has
// filtered by kind. A rule fixes one partner at a time and tests the next against those already
// held, so the searches cannot be reordered freely, and a missing required partner ends the rule.
// The finished set of indices goes to addRadical or addRadical8 with a code, 0 filling an unused
// place. StrokesCross leaves its result in the shared CrossingPoints, so a condition that reads a
// crossing has to call it first. Y grows downwards throughout.
void writeCode(const char* label, int e, const char* word, int& slot, int code)
{
    // The slot refers straight into the element, while e and word feed only the trace text.
    // Nothing ties the two together, so a caller has to name the same word it passes.
    slot = code;
    TraceRuleWith(TraceSet, label, [&] {
        return std::string(word) + " of " + std::to_string(e) + " := " + std::to_string(code);
    });
}

// Works between two uprights, j on the left and the seed on the right. The pieces k, l and m on
// the seed's side are optional, while n, o and p on j's side are required. Depending on how
// complete the right side is, code 1019 is either recorded as a radical or left in Tags[8] of j.
void rule1_34(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3}) && IsTallElement(j) && SameYSpan(j, i) && Top(j).X < Top(i).X;
    });
    if (!found(j))
        return;
    // A quarter of the gap between the two tops, positive because j was chosen with its top left
    // of i's. With tops at X 100 and 180, q is 20: k and l must begin right of 120, and n and o
    // must end more than 20 short of i's right edge.
    const int q = (Top(i).X - Top(j).X) / 4;
    const int k = FirstElement([&](int k) {
        return (Kind(k) == 19 || (Kind(k) == 4 && El(k).VertexCount > 2)) && near(Top(k).Y, Top(i).Y, 8)
               && near(Right(k).X, Top(i).X, 15) && Left(k).X > Top(j).X + q;
    });
    int l = 0, m = 0;
    if (found(k)) {
        l = FirstElement([&](int l) {
            return KindIs(l, {2, 47}) && near(Right(l).X, Bottom(i).X, 15)
                   && Top(j).X + (Top(i).X - Top(j).X) / 3 < Left(l).X && YInsideSpan(Right(l), Right(k), Bottom(i), 20)
                   && (Kind(l) == 2 || near(Bottom(l).Y, Bottom(i).Y, 8)) && Left(l).X > Top(j).X + q;
        });
        // A kind 2 stroke needs an upright m running from its height down to i's foot. Without one
        // l goes back to 0, which counts as not found and sends the rule to the tag write. A kind
        // 47 stroke has already been tested for reaching i's foot, so it needs no m.
        if (found(l) && Kind(l) == 2) {
            m = FirstElement([&](int m) {
                return KindIs(m, {1, 3}) && near(Top(m).Y, Left(l).Y, 20) && near(Bottom(m).Y, Bottom(i).Y, 8)
                       && XInsideSpan(Top(m), Left(l), Right(l), 20);
            });
            if (!found(m))
                l = 0;
        }
    }
    // A short horizontal well left of i may sit lower than j's top.
    const auto leftOfI = [&](int e) { return Kind(e) == 2 && Right(e).X < Left(i).X - (Left(i).X - Right(j).X) / 3; };
    // The looser height test is open only to a kind 2 stroke ending more than a third of the gap
    // before i. With j's right edge at 100 and i's left edge at 160, its right end must be left of
    // 140. Other candidates need their top close to j's top.
    const int n = FirstElement([&](int n) {
        return (KindIs(n, {2, 48}) || (Kind(n) == 3 && El(n).VertexCount > 2))
               && YInsideSpan(Bottom(n), Top(j), Bottom(j), 10) && (leftOfI(n) || near(Top(n).Y, Top(j).Y, 8))
               && near(Left(n).X, Top(j).X, 10) && Right(n).X < Right(i).X - q;
    });
    if (!found(n))
        return;
    const int o = FirstElement([&](int o) {
        return KindIs(o, {2, 20}) && YInsideSpan(Top(o), Top(i), Bottom(i), 10)
               && (leftOfI(o) || near(Bottom(o).Y, Bottom(j).Y, 8)) && YInsideSpan(Left(o), Left(n), Bottom(j), 20)
               && XInsideSpan(Left(o), Bottom(j), Right(n), 0) && Right(o).X < Right(i).X - q;
    });
    if (!found(o))
        return;
    // The bar p has to lie between the foot of n and the top of o and reach from j across to i,
    // which is why both are settled first.
    const int p = FirstElement([&](int p) {
        return Kind(p) == 2 && YInsideSpan(Left(p), Bottom(n), Top(o), 10) && near(Left(p).X, Top(j).X, 10)
               && near(Right(p).X, Top(i).X, 10);
    });
    if (!found(p))
        return;
    // A found l implies a found k, because l is searched for only after k. A kind 47 l leaves m at
    // 0, so m may be an empty place here.
    if (found(l) && Kind(n) == 48 && Kind(o) == 20)
        addRadical8("R1.34", 1019, i, j, k, l, n, o, p, Member(m));
    else
        writeCode("R1.34", j, "Tags[8]", El(j).Tags(8), 1019);
}

// Looks for i and j side by side with two crossing strokes below their tops. The lower pair is
// swapped over: k starts in j's column and l in i's, so they have to cross on the way down.
void rule1_35(int i)
{
    const int j = FirstElement([&](int j) { return Kind(j) == 4 && SameYSpanLoose(j, i) && Left(j).X > Right(i).X; });
    if (!found(j))
        return;
    // The start of k may lie from j's top down to a third of j's height past its foot. For j
    // running from Y 100 to 160, that is between 100 and 180. The test against i is needed since
    // both are kind 3.
    const int k = FirstElement([&](int k) {
        return k != i && Kind(k) == 3 && StrokeBendSense(k) >= 0 && XInsideSpan(Top(k), Left(j), Right(j), 10)
               && Top(k).Y > Top(j).Y && Bottom(j).Y + H(j) / 3 > Top(k).Y;
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        if (!(l != j && Kind(l) == 4 && StrokeBendSense(l) >= 0 && XInsideSpan(Top(l), Left(i), Right(i), 10)
              && Top(l).Y > Top(i).Y && Bottom(i).Y + H(i) / 3 > Top(l).Y && near(Bottom(k).Y, Bottom(l).Y, 8)
              && StrokesCross(k, l)))
            return false;
        // Valid only because StrokesCross was the last test above; another call in between would
        // replace the point.
        const PadPoint c = CrossingPoints[1];
        // Both strokes must carry on past the crossing, so that merely touching tips don't count.
        // If the part of k above the crossing is 80 long, the part beyond it must be longer than
        // 20, and l is held to the same ratio.
        return 4 * PointDistance(Left(k), c) > PointDistance(Top(k), c)
               && 4 * PointDistance(Right(l), c) > PointDistance(Top(l), c);
    });
    if (found(l))
        addRadical("R1.35", 1054, i, j, k, l);
}

// Built around the flat stroke k: the uprights i and m end on it, l hangs from it, n lies to the
// left of l and o passes l's foot. The stroke p is optional and only decides which code is
// recorded.
void rule1_36(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 4}) && IsWideElement(j) && YInsideSpan(Left(j), Top(i), Bottom(i), 5)
               && near(Left(j).X, Top(i).X, 15);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && XInsideSpan(Bottom(i), Left(k), Right(k), 5) && near(Top(k).Y, Bottom(i).Y, 10);
    });
    if (!found(k))
        return;
    const int m = FirstElement([&](int m) {
        return m != i && IsVerticalLike(m, "B") && XInsideSpan(Bottom(m), Left(k), Bottom(i), 10)
               && near(Bottom(m).Y, Left(k).Y, 10);
    });
    if (!found(m))
        return;
    // An upright of kind 1 could match i, m or l, so the two already placed are excluded by index.
    const int l = FirstElement([&](int l) {
        return l != i && l != m && KindIs(l, {1, 16}) && XInsideSpan(Top(l), Left(k), Right(k), 4)
               && near(Top(l).Y, Bottom(k).Y, 15);
    });
    if (!found(l))
        return;
    const int n = FirstElement([&](int n) {
        return Kind(n) == 3 && YInsideSpan(Top(n), Bottom(k), Bottom(l), 20) && XInsideSpan(Top(n), Left(k), Top(l), 20)
               && W(n) < W(k);
    });
    if (!found(n))
        return;
    // The top of o may lie from 2 DU above k's top to one height of l past l's foot. With l
    // running from Y 200 to 260, the lower limit is 320. Its left end must also be left of l's
    // foot.
    const int o = FirstElement([&](int o) {
        return o != n && Kind(o) == 3 && XInsideSpan(Right(o), Bottom(l), Right(k), -5) && Top(k).Y - 2 * DU() < Top(o).Y
               && Bottom(l).Y + H(l) > Top(o).Y && Left(o).X < Bottom(l).X;
    });
    if (!found(o))
        return;
    const int p = FirstElement([&](int p) {
        return (Kind(p) == 4 || IsDotStroke(p, 5, 2)) && YInsideSpan(Top(p), Bottom(k), Bottom(l), 0)
               && XInsideSpan(Top(p), Top(l), Right(k), 20) && W(p) < W(k);
    });
    if (found(p))
        addRadical8("R1.36", 959, i, j, m, k, l, n, o, p);
    else
        addRadical8("R1.36", 1806, i, j, m, k, l, n, o, 0);
}

// Checks the same layout twice, around i with k, l and m, and around j to its right with n, o and
// p. In both halves an upright hangs from the flat stroke, another stroke lies across the upright,
// and a shorter one comes down from above. The last search looks for a reason to refuse, so
// finding nothing there is the success case.
void rule1_37(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && near(Left(j).Y, Right(i).Y, 20) && Left(j).X > Right(i).X && near(W(j), W(i), 3);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "L") && XInsideSpan(Top(k), Left(i), Right(i), 4) && near(Top(k).Y, Bottom(i).Y, 20);
    });
    if (!found(k))
        return;
    // On this side the stroke has to really cross k, at a point within k's height. Its counterpart
    // o is judged by position alone.
    const int l = FirstElement([&](int l) {
        return l != k && KindIs(l, {2, 3}) && IsWithinYSpanOf(l, k) && CentreWithinXSpanOf(l, i) && StrokesCross(l, k)
               && YInsideSpan(CrossingPoints[1], Top(k), Bottom(k), 5);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return KindIs(m, {1, 3, 4}) && H(m) < H(k) && XInsideSpan(Bottom(m), Left(i), Right(i), 5)
               && near(Bottom(m).Y, Top(i).Y, 20);
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return Kind(n) == 1 && XInsideSpan(Top(n), Left(j), Right(j), 4) && near(Top(n).Y, Bottom(j).Y, 20)
               && near(Bottom(n).Y, Bottom(k).Y, 10);
    });
    if (!found(n))
        return;
    const int o = FirstElement([&](int o) {
        return o != l && IsHorizontalLike(o, "B") && CentreWithinXSpanOf(o, j) && YInsideSpan(Top(o), Top(n), Bottom(n), 5);
    });
    if (!found(o))
        return;
    const int p = FirstElement([&](int p) {
        return KindIs(p, {1, 3, 4}) && H(p) < H(n) && XInsideSpan(Bottom(p), Left(j), Right(j), 5)
               && near(Bottom(p).Y, Top(j).Y, 20);
    });
    if (!found(p))
        return;
    // An upright between k and n of similar height refuses the shape at once. Otherwise an outside
    // element does so if it lies between k's left edge and n's right edge and overlaps the height
    // from the higher top of m and p down to k's foot. With edges 100 and 240 and heights 50 to
    // 200, an element at X 120 to 200 and Y 180 to 230 counts.
    const int q = FirstElement([&](int q) {
        if (IsVerticalLike(q, "B") && SameYSpanLoose(q, k) && SameYSpanLoose(q, n) && XInsideSpan(Top(q), Top(k), Top(n), 15))
            return true;
        return IsActiveElement(q) && IsNotAmong(q, i, j, k, l, m, n, o, p) && Left(q).X > Left(k).X
               && Right(q).X < Right(n).X && std::min(Top(m).Y, Top(p).Y) < Bottom(q).Y && Top(q).Y < Bottom(k).Y;
    });
    if (!found(q))
        addRadical8("R1.37", 1206, i, j, k, l, m, n, o, p);
}

// Handles a tall shape in two layers. Above the flat seed stand a, b and two uprights; below it
// hang e and f, then h with the three bars g, r and s. The upper layer is recorded only after the
// lower one has been followed as far as s, and the lower layer then gets one code or two,
// depending on t.
void rule1_38(int i)
{
    // Taking the leftmost a here and the rightmost b below gives the widest pair, which leaves the
    // most room for the uprights that must start between them.
    const int a = MinElementBy(
        [&](int a) {
            return Kind(a) == 4 && near(Bottom(a).Y, Centre(i).Y, 5) && Top(a).Y < Left(i).Y
                   && XInsideSpan(Bottom(a), Left(i), Centre(i), 0);
        },
        [](int a) { return Top(a).X; });
    if (!found(a))
        return;
    const int b = MaxElementBy(
        [&](int b) {
            return Kind(b) == 3 && near(Bottom(b).Y, Centre(i).Y, 5) && Top(b).Y < Right(i).Y
                   && XInsideSpan(Bottom(b), Centre(i), Right(i), 0);
        },
        [](int b) { return Top(b).X; });
    if (!found(b))
        return;
    const auto upright = [&](int c) {
        return IsVerticalLike(c, "B") && near(Bottom(c).Y, Centre(i).Y, 5) && Centre(i).Y > Top(c).Y
               && XInsideSpan(Top(c), Top(a), Top(b), 5);
    };
    const int c = FirstElement(upright);
    if (!found(c))
        return;
    // Uses the same test as c, so excluding c is what makes this a second stroke.
    const int d = FirstElement([&](int d) { return d != c && upright(d); });
    if (!found(d))
        return;
    const int e = FirstElement([&](int e) {
        return Kind(e) == 4 && near(Top(e).Y, Left(i).Y, 5) && Bottom(e).Y > Left(i).Y && Left(e).X > Left(i).X
               && Right(i).X - ElementWidthPart(i, 3) > Right(e).X;
    });
    if (!found(e))
        return;
    const int f = FirstElement([&](int f) {
        return Kind(f) == 3 && near(Top(f).Y, Right(i).Y, 5) && Bottom(f).Y > Right(i).Y && Right(f).X < Right(i).X
               && Left(i).X + ElementWidthPart(i, 3) < Left(f).X;
    });
    if (!found(f))
        return;
    const int g = FirstElement([&](int g) {
        return g != i && IsHorizontalLike(g, "B") && Left(g).X < Bottom(e).X && Right(g).X > Bottom(f).X
               && near(Bottom(f).Y, Centre(g).Y, 5) && Centre(g).Y > Centre(f).Y;
    });
    if (!found(g))
        return;
    const int h = FirstElement([&](int h) {
        return h != e && h != f && (IsVerticalLike(h, "B") || Kind(h) == 3) && !IsHorizontalLike(h, "L")
               && XInsideSpan(Top(h), Left(e), Right(f), 0) && near(Top(h).Y, Bottom(f).Y, 5) && Top(h).Y > Top(e).Y
               && Top(h).Y > Top(f).Y;
    });
    if (!found(h))
        return;
    // The height range for r starts at the seed's foot and that for s only at h's top, so neither
    // search settles which bar is higher. Their order is worked out later by PickExtremeStroke.
    const int r = FirstElement([&](int r) {
        return r != g && r != i && r != e && r != f && IsHorizontalLike(r, "B")
               && YInsideSpan(Bottom(r), Bottom(i), Bottom(h), 15) && XInsideSpan(Top(h), Left(r), Right(r), 7);
    });
    if (!found(r))
        return;
    const int s = FirstElement([&](int s) {
        return s != g && s != r && s != i && s != e && s != f && IsHorizontalLike(s, "B")
               && YInsideSpan(Bottom(s), Top(h), Bottom(h), 10) && XInsideSpan(Top(h), Left(s), Right(s), 10);
    });
    if (!found(s))
        return;
    // Recorded before p and t are tried, so the upper layer stands even when p is missing and the
    // rule ends there.
    addRadical8("R1.38", 201, i, c, d, a, b, 0, 0, 0);
    const int lowest = PickExtremeStroke(g, r, s, "B");
    const int p = FirstElement([&](int p) {
        return Kind(p) == 4 && IsNotAmong(p, g, r, s, e, f, 0, 0, 0) && near(Top(p).Y, Right(lowest).Y, 4)
               && Top(p).Y < Bottom(h).Y && near(Bottom(p).Y, Bottom(h).Y, 4) && near(Left(p).X, Top(h).X, 4)
               && std::max(Right(s).X, Right(g).X) > Left(p).X && std::min(Left(s).X, Left(g).X) < Right(p).X;
    });
    if (!found(p))
        return;
    // Mirrors p on the other side of h: p begins at h and t ends there, and both reach down to
    // about h's foot.
    const int t = FirstElement([&](int t) {
        return Kind(t) == 3 && IsNotAmong(t, g, r, s, h, e, f, 0, 0) && near(Top(t).Y, Left(lowest).Y, 4)
               && Top(t).Y < Bottom(h).Y && near(Bottom(t).Y, Bottom(h).Y, 4) && near(Right(t).X, Top(h).X, 4)
               && std::min(Left(s).X, Left(g).X) < Right(t).X;
    });
    if (found(t)) {
        addRadical8("R1.38", 1836, e, f, h, g, r, s, p, t);
    } else {
        // Without t the lower layer is split by height. The top bar joins e and f under code 1076,
        // and the middle and bottom bars join h and p under code 139.
        addRadical("R1.38", 1076, e, f, PickExtremeStroke(g, r, s, "T"));
        addRadical("R1.38", 139, PickExtremeStroke(g, r, s, "M"), PickExtremeStroke(g, r, s, "B"), h, p);
    }
}

// Assembles a frame with i on top, j at the left, k running on from j's foot and l at the right,
// plus two flat strokes m and n inside.
void rule1_39(int i)
{
    // The left side must be next to the seed in index order, on either side: for seed 7 only
    // elements 6 and 8 qualify.
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && (i - j == 1 || j - i == 1) && PointsRoughlyNear(Left(i), Top(j));
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {5, 10, 12, 15, 17, 98, 128, 140}) && PointsRoughlyNear(Bottom(j), Left(k));
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsVerticalLike(l, "B") && SameYSpanLoose(j, l) && XInsideStroke(Top(l), i, 5)
               && XInsideStroke(Bottom(l), k, 5);
    });
    if (!found(l))
        return;
    const auto bar = [&](int m) {
        return IsHorizontalLike(m, "B") && SameXSpan3(m, i) && YInsideStroke(Left(m), j, 10) && IsWithinXSpanOf(l, m);
    };
    const int m = FirstElement(bar);
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) { return n != m && bar(n); });
    if (!found(n))
        return;
    // Refuses the frame if a left-falling stroke passes around j's top, or if a third flat stroke
    // lies within j's height over k.
    const int x = FirstElement([&](int x) {
        if (IsLeftFalling(x) && x != i && x != j && x != l && PointInsideBox(Top(j), Top(x), Bottom(x), 0, 0))
            return true;
        return IsHorizontalLike(x, "B") && x != i && x != m && x != n && IsWithinYSpanOf(x, j) && CentreWithinXSpanOf(x, k);
    });
    if (found(x))
        return;
    // The code is kept on k as well as in the radical, so it can be read from that element alone.
    El(k).Tags(9) = 1835;
    addRadical8("R1.39", 1835, i, j, k, l, m, n, 0, 0);
}

// Treats i as a stroke that starts at the upright j and encloses what lies inside. With k on top,
// l below and two dots m and n, it records code 1474. If k, m or n is missing, it may still leave
// 3691 in AuxWords[2] of j.
void rule1_40(int i)
{
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "L") && YInsideSpan(First(i), Top(j), Bottom(j), 8) && First(i).X > Left(j).X
               && First(i).X < Right(j).X + DU() && 2.5 * H(j) > H(i);
    });
    if (!found(j))
        return;
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && near(Bottom(i).Y, Top(l).Y, 10) && XInsideStroke(Bottom(i), l, 20)
               && Bottom(l).Y > Bottom(j).Y - DU();
    });
    if (!found(l))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && near(Top(j).Y, Bottom(k).Y, 15) && XInsideStroke(Top(j), k, 20) && SameXSpan3(k, l);
    });
    // Both start at 0 and are searched for only when the step before succeeded. A gap therefore
    // doesn't end the rule but leads on to the weaker result.
    int m = 0, n = 0;
    if (found(k))
        m = FirstElement([&](int m) {
            return IsDotStroke(m, 4, 2) && IsInsideElement(m, i) && (Kind(m) == 4 || 1.3 * W(m) <= W(i));
        });
    // The size limits keep large strokes from passing as dots: inside an i 70 high, n must be less
    // than 50 high. The two dots must also share a kind unless one of them is kind 4.
    if (found(k) && found(m))
        n = FirstElement([&](int n) {
            return n != m && n != l && IsDotStroke(n, 4, 2) && Left(n).X > Left(j).X && Right(n).X < Right(i).X
                   && Top(n).Y > Top(i).Y && Bottom(n).Y < Bottom(l).Y + DU() && (Kind(n) == 4 || 1.3 * W(n) <= W(i))
                   && 1.4 * H(n) < H(i) && (Kind(n) == Kind(m) || Kind(m) == 4 || Kind(n) == 4);
        });
    if (found(k) && found(m) && found(n)) {
        const int x = FirstElement([&](int x) {
            if (IsVerticalLike(x, "B") && XInsideStroke(Bottom(x), l, 4) && Top(x).Y < Top(k).Y && Bottom(x).Y > Bottom(l).Y)
                return true;
            return IsRecognizedElement(x) && IsNotAmong(x, i, j, l, k, m, n, 0, 0) && IsInsideElement(x, i);
        });
        if (!found(x))
            addRadical8("R1.40", 1474, i, j, k, l, m, n, 0, 0);
        // A complete set refused because of x stops here too and does not fall back to the tag.
        return;
    }
    const int y = FirstElement([&](int y) {
        return Kind(y) == 2 && y != l && IsWithinYSpanOf(y, i) && SameXSpan3(y, i);
    });
    // The last condition wants i to start in the upper half of j. For j running from Y 100 to 200,
    // a start at 140 gives 40 against 60 and passes, while 160 fails.
    if (!found(y) && KindIs(i, {5, 10, 20}) && 1.5 * W(j) < H(j) && 0.5 * W(i) < H(j)
        && First(i).Y - Top(j).Y < Bottom(j).Y - First(i).Y)
        writeCode("R1.40", j, "AuxWords[2]", El(j).AuxWords(2), 3691);
}

}  // namespace

// The kind of the seed is settled here; rule1_34 relies on it and does not test it again.
void ruleSet1Block14() { ForEachSeedElement([](int i) { if (Kind(i) == 1) rule1_34(i); }); }
void ruleSet1Block15() { ForEachSeedElement([](int i) { if (Kind(i) == 3) rule1_35(i); }); }
void ruleSet1Block16() { ForEachSeedElement([](int i) { if (Kind(i) == 1) rule1_36(i); }); }
void ruleSet1Block17() { ForEachSeedElement([](int i) { if (Kind(i) == 2) rule1_37(i); }); }
void ruleSet1Block18() { ForEachSeedElement([](int i) { if (IsHorizontalLike(i, "B")) rule1_38(i); }); }
void ruleSet1Block19() { ForEachSeedElement([](int i) { if (IsHorizontalLike(i, "B")) rule1_39(i); }); }
void ruleSet1Block20()
{
    // Seeds of kind 15, 98 or 128 can only lead to code 1474, because the fallback in rule1_40
    // accepts just 5, 10 and 20.
    ForEachSeedElement([](int i) {
        if (KindIs(i, {5, 10, 15, 20, 98, 128}))
            rule1_40(i);
    });
}

}  // namespace recogniser::set1
