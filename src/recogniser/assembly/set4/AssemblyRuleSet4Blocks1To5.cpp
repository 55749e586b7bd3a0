// Assembly set 4, blocks 1 to 5: a horizontal with a stroke coming down on
// it and a bent stroke or frame under it, a kind-78 element with four
// horizontals, hooked seeds with a left stroke and two dots, two bent
// strokes with bars between them, and hooked seeds with a left-falling
// stroke under a horizontal.

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// For each seed, a block picks the strokes that define the shape and then either adds a radical or
// hands the chosen indices to a rule that refines the match. Searches come in two sorts: those for
// members, where finding nothing ends the rule, and those for blockers, where finding something
// does. Blocks 1 and 5 branch to different rules according to what they find, and a rule that then
// refuses does not send control back to the other branch. Rules that read CrossingPoints or
// CrossingCount must do so right after the crossing test that fills them.
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }

// Adds the radical when no element b disturbs it. The blockers are strokes beside k under the bar,
// a tall stroke left of k, one that hangs from the bar where k starts, one that closes a frame
// with i, and a second bar across j. q receives the frame partner but is not used afterwards.
void rule4_1(int i, int j, int k)
{
    int q = 0;
    const int b = FirstElement([&](int b) {
        return (IsWithinYSpanOf(b, k) && CentreWithinXSpanOf(b, i))
               || (KindIs(b, {1, 3}) && IsWithinYSpanOf(i, b) && (SameYSpanLoose(b, k) || H(b) > H(k))
                   && XInsideSpan(Centre(b), Left(i), Top(k), 20))
               || (Kind(b) == 3 && near(Top(b).Y, Bottom(i).Y, 15) && near(Top(b).X, Top(k).X, 15))
               || ClosesFrameWith(b, i, q, true, 0)
               || (KindIs(b, {2, 150}) && b != i && IsWithinXSpanOf(j, b)
                   && YInsideSpan(Centre(b), Top(j), Bottom(j), 8));
    });
    if (!found(b))
        addRadical("R4.1", 4, i, j, k);
}

// Reached when no bent stroke hangs from i. It looks for a lower element k and then for a stroke
// l, perhaps with a partner p, that closes a frame with it.
void rule4_2(int i, int j)
{
    const int k = FirstElement([&](int k) {
        return (KindIs(k, {2, 32, 33, 43}) || (Kind(k) == 3 && IsWideElement(k))) && Top(k).Y > Bottom(i).Y
               && (CentreWithinXSpanOf(i, k)
                   || (Kind(k) == 32 && near(V(k, El(k).VertexCount - 1).X, Left(i).X, 5)
                       && near(Right(k).X, Right(i).X, 5)));
    });
    if (!found(k))
        return;
    int p = 0;
    const int l = FirstElement([&](int l) {
        // The tests of the partner p are made only when there is one.
        if (!(ClosesFrameWith(l, k, p, false, 0) && Top(l).Y > Top(j).Y && Left(i).X - EWP(i, 8) < Left(l).X
              && (p == 0 || (Right(i).X + EWP(i, 8) > Right(p).X && SameYSpanLoose(l, p)))
              && NothingBetweenVertically(i, l)))
            return false;
        // Without a partner, l has to be taller than the gap between it and the seed. If i ends at
        // 100 and l starts at 130, l must be more than 30 high.
        if (p == 0)
            return H(l) > Top(l).Y - Bottom(i).Y;
        // With a partner, the gap is measured from the higher of the two tops and compared with
        // the taller of the two strokes, so one short side does not spoil the frame.
        return IsStrokeIndex(p) && Top(p).Y > Top(j).Y
               && std::min(Top(l).Y, Top(p).Y) - Bottom(i).Y < std::max(H(p), H(l)) && NothingBetweenHorizontally(l, p);
    });
    if (!found(l))
        return;
    const int b = FirstElement(
        [&](int b) { return Kind(b) == 3 && PointInsideBox(Top(l), Top(b), Bottom(b), 10, 5); });
    if (found(b))
        return;
    // The kind of k picks the code. A kind 43 counts as flat when twice its height is below its
    // width: at width 100, height 49 gives 1150 and height 50 gives 1722. Kind 33 also ends at
    // 1722.
    const int code = KindIs(k, {2, 3})                  ? 187
                     : Kind(k) == 32                    ? 780
                     : Kind(k) == 43 && 2 * H(k) < W(k) ? 1150
                                                        : 1722;
    // The point is copied before the record is made, so KeyPointA gets the position k had before
    // the call. It is set only when the radical was really added.
    const PadPoint top = Top(k);
    if (addRadical8("R4.2", code, i, j, k, l, p))
        currentRadical().KeyPointA = top;
}

// The caller has checked that i is of kind 78. AuxPoints(1) and AuxPoints(2) split the seed: j
// must start between its top and the first point, the other bars between the second point and its
// bottom.
void rule4_3(int i)
{
    TPadElement& e = El(i);
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && YInsideSpan(Left(j), Top(i), e.AuxPoints(1), 0) && near(Left(j).X, Top(i).X, 10);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && YInsideSpan(Left(k), e.AuxPoints(2), Bottom(i), 20)
               && near(Left(k).X, e.AuxPoints(2).X, 10);
    });
    if (!found(k))
        return;
    // From here on the bars are tied to k by their width and no longer need to start near
    // AuxPoints(2).X.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && SameXSpan8(l, k) && YInsideSpan(Left(l), e.AuxPoints(2), Bottom(i), 20);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 2 && SameXSpan8(m, k) && m != l && YInsideSpan(Left(m), e.AuxPoints(2), Bottom(i), 20);
    });
    if (found(m))
        addRadical8("R4.3", 1815, i, j, k, l, m);
}

// A kind 4 stroke qualifies by its tags or, without them, by its shape: three or more vertices, a
// positive bend and a width over 1.7 times the height. At height 50 it must be wider than 85.
bool rule4_4Seed(int i)
{
    TPadElement& e = El(i);
    return MatchesHookKinds(i) || KindIs(i, {19, 28})
           || (Kind(i) == 4 && (e.Tags(3) == 457 || e.Tags(9) == 4))
           || (Kind(i) == 4 && e.VertexCount >= 3 && StrokeBendSense(i) > 0 && W(i) > 1.7 * H(i));
}

// Picks j to the left of the seed, then dot k, then dot l, and refuses lookalikes before it
// chooses between two codes. The order matters: the test for k reads j, and the test for l reads
// both.
void rule4_4(int i)
{
    if (!rule4_4Seed(i))
        return;
    // A kind 4 seed without either tag is weaker evidence, so the search below holds it to a
    // stricter limit on the length of j.
    const bool plain = Kind(i) == 4 && El(i).Tags(3) != 457 && El(i).Tags(9) != 4;
    const int j = MinElementBy(
        [&](int x) {
            if (!(KindIs(x, {1, 3}) && Right(x).X < Left(i).X + EWP(i, 10) && Bottom(x).X < Left(i).X
                  && Left(i).X - Right(x).X < W(i) && NothingBetweenHorizontally(x, i)))
                return false;
            // The left stroke may stand beside the seed, be its index neighbour with roughly the
            // same height span, or be shorter than twice the seed's height and overlap the seed's
            // top, end just above it or end within its height.
            const bool level =
                IsBesideVertically(x, i) || (std::abs(i - x) == 1 && SameYSpanLoose(i, x))
                || (H(x) < 2 * H(i)
                    && (YInsideSpan(Top(i), Top(x), Bottom(x), 10)
                        || (Top(i).Y > Bottom(x).Y && Bottom(x).Y + EHP(x, 15) > Top(i).Y)
                        || YInsideSpan(Bottom(x), Top(i), Bottom(i), 10)));
            if (!level)
                return false;
            // An element with the index just before the seed may be as long as the seed itself;
            // others must stay below the larger of the seed's height and width.
            if (!(Len(x) < std::max(H(i), W(i)) || (x == i - 1 && Len(x) <= Len(i))))
                return false;
            // For a plain seed of length 100, a left stroke of 49 passes and one of 50 does not.
            if (plain && !(2 * Len(x) < Len(i)))
                return false;
            return Left(i).X - Right(x).X < 2 * W(i);
        },
        [&](int x) { return DistanceToStroke(Right(x), i); });
    if (!found(j))
        return;
    // Of the dots above the seed's bottom, the one whose top is lowest is taken. The last
    // exclusion drops a bar that runs from the top of j across the start of the seed, which would
    // otherwise pass as a flat dot.
    const int k = MaxElementBy(
        [&](int x) {
            return (IsDotStroke(x, 3, 1) || IsDotStroke(x, 4, 2)) && x != j && W(x) < W(i) && Left(x).X < Right(i).X
                   && Right(x).X > Left(i).X - DU() && Bottom(x).Y < Bottom(i).Y
                   && Top(x).Y > Top(i).Y - std::max(H(i), W(i)) && !StrokesCross(x, i)
                   && !(IsTallElement(i) && Left(x).X < Top(i).X && Centre(i).Y < Top(x).Y)
                   && !(IsHorizontalLike(x, "B") && near(Top(i).Y, Right(x).Y, 10) && near(Top(j).Y, Left(x).Y, 10)
                        && Left(x).X < Top(j).X && Right(x).X > V(i, 1).X);
        },
        [&](int x) { return Top(x).Y; });
    if (!found(k))
        return;
    // l is again the candidate with the lowest top, now with k excluded. The element that follows
    // k by index may pass a second form of the dot test.
    const int l = MaxElementBy(
        [&](int x) {
            if (!((IsDotStroke(x, 3, 1) || (x == k + 1 && IsDotStroke(x, 3, 3))) && x != k && W(x) < W(i)
                  && Left(x).X < Right(i).X + 3 * DU() && Left(x).X > Right(j).X))
                return false;
            // T is the higher of the tops of seed and k. The dot may start up to EHP(i, 2) above
            // it, or up to the seed's full height when its index is close to that of k.
            const int T = std::min(Top(i).Y, Top(k).Y);
            if (!(T - EHP(i, 2) < Top(x).Y
                  || (std::abs(x - k) < 5 && (x == k + 1 || !IsVerticalLike(x, "B")) && T - H(i) < Top(x).Y)))
                return false;
            return Bottom(x).Y < Bottom(i).Y + EHP(i, 2) && Top(x).Y < Bottom(i).Y + EHP(i, 10);
        },
        [&](int x) { return Top(x).Y; });
    if (!found(l))
        return;
    // Shapes that look like the radical but are another one.
    if (Top(i).Y > Bottom(k).Y && Top(i).Y > Bottom(l).Y && (Kind(k) == 1 || Kind(l) == 1))
        return;
    if (SameYSpan(i, j) && (Kind(l) == 3 || Kind(k) == 3) && SameXSpan3(k, l))
        return;
    if (Kind(i) == 19 && IsVerticalLike(k, "B") && IsVerticalLike(l, "B")) {
        const int L = PickExtremeStroke4(j, k, 0, 0, "L");
        const int R = PickExtremeStroke4(j, k, 0, 0, "R");
        if (1.3 * H(L) > H(i) && near(Right(i).X, Bottom(R).X, 10) && near(Bottom(i).Y, Bottom(L).Y, 7))
            return;
    }
    // k and l were ranked by height, so either may be the kind 20 element. This test and the next
    // cover both assignments.
    if (Kind(l) == 20 && IsHorizontalLike(k, "B") && IsWithinYSpanOf(k, l) && CentreWithinXSpanOf(k, l))
        return;
    if (Kind(k) == 20 && IsHorizontalLike(l, "B") && IsWithinYSpanOf(l, k) && CentreWithinXSpanOf(l, k))
        return;
    if (Kind(k) == 2 && IsVerticalLike(l, "B") && IsWithinXSpanOf(l, k) && near(Bottom(l).Y, Top(k).Y, 15))
        return;
    if (Kind(k) == 2 && Kind(l) == 1 && IsWithinYSpanOf(k, l) && near(Left(k).X, Top(l).X, 15)
        && near(Bottom(l).Y, Bottom(i).Y, 10))
        return;
    if (Kind(j) == 3 && IsRightFalling(i) && IsVerticalLike(l, "B") && IsHorizontalLike(k, "B") && Kind(k) != Kind(l)
        && YInsideSpan(Left(k), Top(l), Bottom(l), 7) && near(Left(k).X, Right(l).X, 5))
        return;
    // The crossing has to be single and clear of the seed's first vertex and right end, so a
    // stroke that merely touches an end does not count. CrossingCount and CrossingPoints belong to
    // the StrokesCross call just before them in the condition.
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && Top(m).X > Left(i).X && Top(m).Y < Bottom(i).Y && Bottom(m).Y > Top(i).Y
               && StrokesCross(i, m) && CrossingCount == 1 && PointDistance(CrossingPoints[1], V(i, 1)) > EHP(i, 4)
               && PointDistance(CrossingPoints[1], Right(i)) > EWP(i, 4);
    });
    // With a crossing stroke the radical is recorded at once, and the blocker search below is not
    // made.
    if (found(m)) {
        addRadical8("R4.4", 631, i, j, k, l, m);
        return;
    }
    // Blocks the version without a crossing stroke. The last alternative excludes the four chosen
    // members by index, since they could otherwise match the area it searches.
    const int b = FirstElement([&](int b) {
        return (KindIs(b, {32, 37, 47}) && XInsideSpan(Top(i), Left(b), Right(b), 8)
                && YInsideSpan(Top(b), Top(i), Bottom(i), 8))
               || (KindIs(b, {10, 20}) && Top(k).X < Top(i).X && PointsNear(Top(k), Left(b)) && Top(b).Y < Top(i).Y)
               || (IsActiveElement(b) && IsNotAmong(b, i, j, k, l, 0, 0, 0, 0) && Bottom(b).Y < Bottom(i).Y
                   && std::min(Top(k).Y, Top(l).Y) < Top(b).Y && Right(b).X > Left(i).X && Left(b).X < Right(i).X);
    });
    if (!found(b))
        addRadical("R4.4", 2061, i, j, k, l);
}

// Both segments must be substantial, but they are measured differently: the first against the
// height, the second against the whole length. With height 60 and length 90, the first must exceed
// 20 and the second 30.
bool rule4_5Bent(int e)
{
    return El(e).VertexCount == 3 && 3 * SegmentLength(e, 1) > H(e) && 3 * SegmentLength(e, 2) > Len(e);
}

// i and j form a pair with their bends at nearly the same level, and k is the bar at that level.
// Bars l, m and n are then sought relative to these three; l is required, while m and n only
// change the code.
void rule4_5(int i)
{
    if (!(KindIs(i, {3, 57}) && rule4_5Bent(i)))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {4, 11}) && rule4_5Bent(j) && SameYSpan(i, j) && near(V(i, 2).Y, V(j, 2).Y, 12);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && Left(k).X < Top(i).X && Right(k).X > Top(j).X
               && near(Left(k).Y, V(i, 2).Y, 8) && near(Right(k).Y, V(j, 2).Y, 8);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsHorizontalLike(l, "B") && l != k && Left(l).X < Top(i).X && Right(l).X > Top(j).X
               && YInsideSpan(Left(l), Top(i), V(i, 2), 10) && YInsideSpan(Right(l), Top(i), V(j, 2), 10);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return m != k && m != l && IsHorizontalLike(m, "B") && CentreWithinXSpanOf(m, k)
               && YInsideStroke(Left(m), i, 8) && YInsideStroke(Right(m), j, 8);
    });
    // n is sought only when m lies within the width of k. Otherwise it stays 0, which counts as
    // not found, and the radical falls back to the version with m alone.
    int n = 0;
    if (found(m) && IsWithinXSpanOf(m, k)) {
        // The upper limit for n is the topmost of the bars found so far, so the result does not
        // depend on which of them was matched first.
        const int t = PickExtremeStroke(k, l, m, "T");
        n = FirstElement([&](int n) {
            return n != k && n != l && IsHorizontalLike(n, "B") && SameXSpan8(n, m)
                   && YInsideSpan(Top(n), Top(t), V(i, 2), 8);
        });
    }
    if (found(m) && found(n))
        addRadical8("R4.5", 166, i, j, k, l, m, n);
    else if (found(m))
        addRadical8("R4.5", 1039, i, j, k, l, m);
    else
        addRadical("R4.5", 57, i, j, k, l);
}

// The box l is already known to reach below the seed. A bar m in it leads to 443 or 444, depending
// on whether a frame closes with k; without m the code is 355.
void rule4_6(int i, int j, int k, int l)
{
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && CentreWithinXSpanOf(m, l) && YInsideSpan(Top(m), Bottom(i), Bottom(l), 20);
    });
    if (found(m)) {
        int p = 0;
        const int n = FirstElement([&](int n) { return ClosesFrameWith(n, k, p, true, 0); });
        if (found(n))
            addRadical8("R4.6", 443, i, j, k, l, m, n, p);
        else
            addRadical8("R4.6", 444, i, j, k, l, m);
        return;
    }
    const int o = FirstElement([&](int o) {
        return IsVerticalLike(o, "B") && XInsideSpan(Bottom(o), Left(k), Right(k), 5) && near(Bottom(o).Y, Top(k).Y, 20);
    });
    // A vertical on k refuses the plain version only if the box, raised by EHP(l, 10), starts
    // above the tops of both i and j. With a box that starts lower, the vertical is tolerated.
    const int h = Top(l).Y - EHP(l, 10);
    if (found(o) && h < Top(i).Y && h < Top(j).Y)
        return;
    addRadical("R4.6", 355, i, j, k, l);
}

// The vertical standing on k, when there is exactly one.
bool standsOn(int v, int k)
{
    return Kind(v) == 1 && XInsideSpan(Bottom(v), Left(k), Right(k), 5) && near(Bottom(v).Y, Top(k).Y, 15);
}

// Handles a single vertical v standing on k. A bar m across v decides the path: with it the code
// is 858 or 675, without it the rule turns to a frame closing with k.
void rule4_7(int i, int j, int k, int v)
{
    const int m = FirstElement([&](int m) {
        return KindIs(m, {2, 150}) && m != k && XInsideSpan(Top(v), Left(m), Right(m), 5)
               && YInsideSpan(Right(m), Top(v), Bottom(v), 10);
    });
    // m has to be searched first, because the last alternative would otherwise count that bar as a
    // blocker near the foot of v.
    const int b = FirstElement([&](int b) {
        return (Kind(b) == 66 && near(Top(b).Y, Top(v).Y, 20) && XInsideSpan(Top(v), Left(b), Right(b), 5))
               || (Kind(b) == 43 && CentreWithinXSpanOf(k, b) && Top(b).Y > Top(k).Y && Bottom(b).Y < Bottom(i).Y)
               || (IsActiveElement(b) && b != k && b != v && b != Member(m)
                   && XInsideSpan(Bottom(v), Left(b), Right(b), 5) && Bottom(v).Y - EHP(v, 4) < Top(b).Y
                   && Bottom(b).Y < Top(k).Y + DU());
    });
    if (found(b))
        return;
    if (found(m)) {
        // A kind 150 element gets code 858 on its own. A kind 2 bar gets that code only together
        // with a left-falling stroke n at its left end, and 675 without one.
        if (Kind(m) == 150) {
            addRadical8("R4.7", 858, i, j, k, v, m);
            return;
        }
        const int c = FirstElement([&](int c) {
            return c != v && IsVerticalLike(c, "L") && XInsideSpan(Top(c), Left(m), Top(v), 20) && IsWithinYSpanOf(m, c);
        });
        if (found(c))
            return;
        const int n = FirstElement([&](int n) {
            return IsLeftFalling(n) && YInsideSpan(Left(m), Top(n), Bottom(n), 5) && near(Right(n).X, Left(m).X, 30);
        });
        if (found(n))
            addRadical8("R4.7", 858, i, j, k, v, m, n);
        else
            addRadical8("R4.7", 675, i, j, k, v, m);
        return;
    }
    int p = 0;
    const int f = FirstElement([&](int f) {
        return ClosesFrameWith(f, k, p, false, 0) && Right(f).X < Bottom(v).X
               && (p == 0 ? Left(f).X > Bottom(v).X : Left(p).X > Bottom(v).X);
    });
    if (found(f))
        addRadical8("R4.7", 21, i, j, k, v, f, p);
}

// Reached when the number of verticals on k is not one. It needs a second bar l below k, and i and
// j must belong to the upper bar.
void rule4_8(int i, int j, int k)
{
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && SameXSpan3(l, k) && Left(l).X < Top(j).X && Right(l).X > Top(i).X
               && YInsideSpan(Bottom(l), Bottom(k), Bottom(i), 5);
    });
    if (!found(l))
        return;
    // When i ends clearly lower than j, another kind 3 stroke may carry on from the foot of j to
    // the level of i. Such a stroke makes this a different shape, so finding it ends the rule.
    int o = 0;
    if (Bottom(i).Y - EHP(i, 4) > Bottom(j).Y)
        o = FirstElement([&](int o) {
            return Kind(o) == 3 && o != j && SameXSpan3(o, l) && near(Bottom(o).Y, Bottom(i).Y, 5)
                   && near(Top(o).Y, Bottom(j).Y, 10);
        });
    const int q = FirstElement([&](int q) {
        return IsHorizontalLike(q, "B") && q != k && q != l && SameXSpan3(q, k) && IsWithinYSpanOf(q, i);
    });
    if (found(o) || found(q))
        return;
    if (!(Top(i).Y < Right(l).Y && Top(j).Y < Left(l).Y))
        return;
    // One of the two strokes starting nearer to k than to l is enough. If i starts 4 from k and 9
    // from l, j is not measured.
    bool nearer = DistanceToStroke(Top(i), k) < DistanceToStroke(Top(i), l);
    if (!nearer)
        nearer = DistanceToStroke(Top(j), k) < DistanceToStroke(Top(j), l);
    if (nearer)
        addRadical("R4.8", 1812, i, j, k, l);
}

}  // namespace

// A frame closing with the bar rules out the seed before either rule is tried. After that, a bent
// stroke under the bar selects rule4_1, and its absence rule4_2.
void ruleSet4Block1()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int j = FirstElement([&](int j) { return MeetsStrokeFromAbove(j, i, 1, 5); });
        if (!found(j))
            return;
        int p = 0;
        const int f = FirstElement([&](int f) { return ClosesFrameWith(f, i, p, true, j); });
        if (found(f))
            return;
        const int k = FirstElement([&](int k) {
            return IsBentStroke(k) && near(Bottom(i).Y, Top(k).Y, 10) && Top(k).Y + EHP(k, 5) > Top(i).Y
                   && XInsideSpan(Top(k), Left(i), Right(i), 10) && NothingBetweenVertically(i, k);
        });
        if (found(k))
            rule4_1(i, j, k);
        else
            rule4_2(i, j);
    });
}

// The kind is tested here because rule4_3 reads the seed's AuxPoints without checking it.
void ruleSet4Block2()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 78)
            rule4_3(i);
    });
}

void ruleSet4Block3() { ForEachSeedElement(rule4_4); }

void ruleSet4Block4() { ForEachSeedElement(rule4_5); }

// The branches exclude each other: a box l goes to rule4_6, exactly one vertical on k to rule4_7,
// and anything else to rule4_8. Among several left-falling strokes, the one that starts closest to
// the hook is paired with it.
void ruleSet4Block5()
{
    ForEachSeedElement([](int i) {
        if (!MatchesHookKinds(i))
            return;
        const int j = MinElementBy(
            [&](int x) {
                return IsLeftFalling(x) && Top(x).X < Left(i).X && near(Bottom(i).Y, Bottom(x).Y, 7)
                       && near(Top(i).Y, Top(x).Y, 10) && SameYSpanLoose(x, i);
            },
            [&](int x) { return Left(i).X - Top(x).X; });
        if (!found(j))
            return;
        // The bar may lie near the top of either stroke, but it has to extend past both of their
        // starting points.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && (near(Bottom(k).Y, Top(i).Y, 15) || near(Bottom(k).Y, Top(j).Y, 15))
                   && Left(k).X < Top(j).X && Right(k).X > Top(i).X;
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return Kind(l) == 66 && Left(l).X < Left(j).X + DU() && Right(l).X > Right(i).X - DU()
                   && YInsideSpan(Top(l), Top(k), Bottom(i), 10) && Bottom(l).Y > Bottom(i).Y;
        });
        if (found(l)) {
            rule4_6(i, j, k, l);
            return;
        }
        int v = FirstElement([&](int v) { return standsOn(v, k); });
        if (found(v)) {
            // A second vertical sets v past the last element, which counts as not found. Two
            // verticals therefore take the same path as none.
            const int w = FirstElement([&](int w) { return w != v && standsOn(w, k); });
            if (found(w))
                v = PadElementCount + 1;
        }
        if (found(v))
            rule4_7(i, j, k, v);
        else
            rule4_8(i, j, k);
    });
}

}  // namespace recogniser::set4
