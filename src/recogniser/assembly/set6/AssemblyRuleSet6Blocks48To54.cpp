// Assembly set 6, blocks 48 to 54: a leaning vertical with three strokes
// across it, three stacked falling strokes, kind-176 elements over a
// left-falling stroke, hooks of kinds 29 and 30 with a tick, dots or a frame,
// kind-67 frames with strokes inside, kind-47 elements with two bars inside,
// and a flat stroke with a left-falling one coming down onto its left end.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Tests groups of strokes and frames for fixed arrangements and records them as numbered radicals,
// or, in the last block, merges a falling stroke with the flat one below it. Each block passes one
// function to ForEachSeedElement, and that function narrows the match with successive FirstElement
// searches, returning when a needed partner is missing or a blocking element turns up. Where
// several rules share a seed, their order sets the priority and an early return keeps the later
// ones out. StrokesCross leaves its crossing in the shared CrossingPoints, which must be read
// before the next crossing test.
int U() { return DrawingUnit; }

// R6.343: a leaning vertical with a short bar at its top and two strokes across.
void rule6_343(int i)
{
    // The foot must lie strictly left of the top, so an exactly upright stroke is not a seed.
    if (!(KindIs(i, {1, 3}) && Bottom(i).X < Top(i).X))
        return;
    // The top of i may lie between the heights of the bar's two ends, which admits a slanted bar,
    // or merely be near its centre height. The bar has to be narrower than i is tall.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && XInsideSpan(Top(i), Left(j), Right(j), 4)
               && (YInsideSpan(Top(i), Left(j), Right(j), 0) || near(Top(i).Y, Centre(j).Y, 20)) && W(j) < H(i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "L") && XInsideSpan(Top(i), Left(k), Right(k), 5)
               && YInsideSpan(Top(k), Top(i), Bottom(i), 5) && Top(k).Y > Bottom(j).Y;
    });
    if (!found(k))
        return;
    // Kinds 2 and 3 also fit the bar already found, and i itself can be kind 3, hence the explicit
    // exclusions.
    const int l = FirstElement([&](int l) {
        return KindIs(l, {2, 3}) && l != j && l != k && l != i && XInsideSpan(Top(i), Left(l), Right(l), 0)
               && YInsideSpan(Bottom(l), Top(i), Bottom(i), 8) && StrokesCross(l, i);
    });
    if (!found(l))
        return;
    // An extra recognised element on i blocks the radical if it starts above the lower of k and l.
    // Since Y grows downwards, max picks the lower one: with tops at 60 and 90, an element at 75
    // blocks and one at 95 does not.
    const int m = FirstElement([&](int m) {
        return IsRecognizedElement(m) && IsNotAmong(m, i, j, k, l, 0, 0, 0, 0) && XInsideStroke(Top(i), m, 5)
               && IsWithinYSpanOf(m, i) && std::max(Top(k).Y, Top(l).Y) > Top(m).Y;
    });
    if (!found(m))
        addRadical("R6.343", 3735, i, j, k, l);
}

// R6.344: three strokes of one falling kind stacked.
void rule6_344(int i)
{
    if (!KindIs(i, {3, 4}))
        return;
    // The seed's kind is fixed for the whole stack, so kinds 3 and 4 are not mixed, apart from the
    // Tags(1) exception for the third stroke.
    const int ki = Kind(i);
    // Tops must increase strictly from i to j to k, so a given stack matches only from its highest
    // stroke. Kind 3 may also be staggered: j's left end lies in the left half of i and i's right
    // end is over j.
    const int j = FirstElement([&](int j) {
        return Kind(j) == ki && Top(j).Y > Top(i).Y
               && (SameXSpan3(j, i)
                   || (ki == 3 && XInsideSpan(Left(j), Left(i), Centre(i), 10) && XInsideStroke(Right(i), j, 5)))
               && NothingBetweenVertically(i, j);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return (Kind(k) == ki || (ki == 3 && El(k).Tags(1) == -1)) && Top(k).Y > Top(j).Y
               && ((SameXSpan3(k, i) && k != j) || (SameXSpan3(k, j) && k != i)
                   || (ki == 3 && XInsideSpan(Left(k), Left(j), Centre(j), 10) && XInsideStroke(Right(j), k, 5)))
               && NothingBetweenVertically(j, k);
    });
    if (!found(k))
        return;
    // Strokes of a stack must stay apart; a crossing between any two of them ends the rule.
    if (StrokesCross(i, j) || StrokesCross(j, k) || StrokesCross(i, k))
        return;
    // Kind 4 is finished here, so everything below deals with left-falling stacks only.
    if (ki == 4) {
        addRadicalIfComplete("R6.344", 7032, i, j, k, 0);
        return;
    }
    // Three strokes numbered in a row, with a steep last one starting close to the middle one,
    // make 2060 instead of 76. Close means under a third of j's length: for a length of 90, less
    // than 30.
    if (j == i + 1 && k == j + 1 && IsVerticalLike(k, "L") && PointInsideBox(Top(k), Left(j), Right(j), 4, 0)
        && 3 * DistanceToStroke(Top(k), j) < StrokeLength(j)) {
        addRadical("R6.344", 2060, i, j, k, 0);
        return;
    }
    // Looks for something that speaks against a plain stack: from the second pass on, a frame-like
    // element of the listed kinds around j, or otherwise a falling or upright stroke that starts
    // on k above the foot of i and runs down past k's top.
    const int l = FirstElement([&](int l) {
        if (RecognitionPass > 1 && KindIs(l, {20, 42, 43, 66}) && IsWithinYSpanOf(j, l) && CentreWithinXSpanOf(j, l)
            && Centre(i).Y < Top(l).Y)
            return true;
        return (IsLeftFalling(l) || Kind(l) == 1) && l != i && l != j && l != k && XInsideStroke(Top(l), k, 8)
               && Top(l).Y < Bottom(i).Y && Bottom(l).Y > Top(k).Y;
    });
    if (!found(l)) {
        addRadicalIfInOrder("R6.344", 76, i, j, k, 0);
        return;
    }
    // Only a kind-1 stroke can join the stack, as 3748. It is refused when it forms a falling pair
    // with the next element; the check l < PadElementCount keeps l + 1 within range. For other
    // kinds of l nothing is recorded.
    if (Kind(l) == 1
        && !(l < PadElementCount && IsLeftFalling(l) && IsRightFalling(l + 1) && YInsideStroke(Top(l + 1), l, 5)))
        addRadicalIfInOrder("R6.344", 3748, i, j, k, l);
}

// R6.345: a kind-176 element over or under a left-falling stroke.
void rule6_345(int i)
{
    if (Kind(i) != 176)
        return;
    // Either order is accepted, and NothingBetweenVertically gets the upper element first in both
    // cases. The result is 76, the number R6.344 gives to three separate strokes.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && SameXSpan3(i, j)
               && ((Top(i).Y > Top(j).Y && NothingBetweenVertically(j, i))
                   || (Top(i).Y < Top(j).Y && NothingBetweenVertically(i, j)));
    });
    if (found(j))
        addRadical("R6.345", 76, j, i, 0, 0);
}

// R6.348: a hook over a bar, a frame under the bar and a falling pair in it.
void rule6_348(int i)
{
    // The bar may lie inside the hook's height or below it by less than that height: a hook 40
    // tall ending at Y 100 accepts a bar whose bottom is above 140.
    const int n = FirstElement([&](int n) {
        return Kind(n) == 2 && IsWithinXSpanOf(n, i) && XInsideSpan(Centre(i), Left(n), Right(n), 5)
               && (IsWithinYSpanOf(n, i) || (Bottom(i).Y < Bottom(n).Y && H(i) > Bottom(n).Y - Bottom(i).Y));
    });
    if (!found(n))
        return;
    // Anything else starting between the hook's top and the bar rules the shape out. Kinds 3 and
    // 30 are let through because they are the kinds q may have.
    const int m = FirstElement([&](int m) {
        return m != i && m != n && !KindIs(m, {3, 30}) && IsWithinXSpanOf(m, i)
               && YInsideSpan(Top(m), Top(i), Top(n), 0);
    });
    if (found(m))
        return;
    const int p = FirstElement([&](int p) {
        return Kind(p) == 66 && Top(p).Y > Bottom(n).Y && (CentreWithinXSpanOf(p, n) || CentreWithinXSpanOf(n, p));
    });
    if (!found(p))
        return;
    // i can be of kind 30 too, so it has to be excluded. The stroke starts level with the bar and
    // spans the full height of the frame p.
    const int q = FirstElement([&](int q) {
        return KindIs(q, {3, 30}) && q != i && near(Top(q).Y, Bottom(n).Y, 10)
               && XInsideSpan(Top(q), Left(n), Right(n), 8) && XInsideSpan(Top(q), Left(p), Right(p), 8)
               && IsWithinYSpanOf(p, q);
    });
    if (!found(q))
        return;
    // A kind-3 q needs a kind-4 partner, while a kind-30 q stands alone. A failed search is reset
    // to 0 because the test below compares with 0, and r also fills an empty slot of the radical.
    int r = 0;
    if (Kind(q) == 3) {
        r = FirstElement([&](int r) {
            return Kind(r) == 4 && YInsideSpan(Top(r), Top(q), Bottom(q), 7)
                   && XInsideSpan(Top(r), Left(p), Right(p), 20);
        });
        if (!found(r))
            r = 0;
    }
    if (r != 0 || Kind(q) == 30)
        addRadical8("R6.348", 604, i, p, q, r, n, 0, 0, 0);
}

// R6.346 to R6.348 on one hook of kind 29 or 30.
void rules6_346To6_348(int i)
{
    if (!KindIs(i, {29, 30}))
        return;
    // R6.346
    const int c = FirstElement([&](int c) {
        return Kind(c) == 31 && XInsideSpan(Top(i), Left(c), Right(c), 5) && near(Top(i).Y, Right(c).Y, 10);
    });
    bool skip3 = false;
    if (found(c)) {
        // An element that covers the last vertex of c and starts between the top of c and the foot
        // of the hook blocks the first form, unless it is already listed with c or i.
        const int d = FirstElement([&](int d) {
            return IsRecognizedElement(d) && !IsListedWith(d, c) && !IsListedWith(d, i) && d != i
                   && XInsideSpan(Vn(c), Left(d), Right(d), 0) && YInsideSpan(Top(d), Top(c), Bottom(i), 5);
        });
        if (!found(d)) {
            addRadical("R6.346", 239, i, c, 0, 0);
            skip3 = true;
        }
    }
    // Starts out of range, so that it reads as not found whenever the second form of R6.346 is
    // skipped or finds no e.
    int f = PadElementCount + 1;
    if (!skip3) {
        const int e = FirstElement([&](int e) {
            return KindIs(e, {10, 20}) && XInsideSpan(Top(i), Left(e), Right(e), 5) && near(Top(i).Y, Left(e).Y, 10);
        });
        if (found(e)) {
            f = FirstElement([&](int f) { return Kind(f) == 3 && PointInsideBox(Left(e), Top(f), Bottom(f), 0, 0); });
            if (found(f))
                addRadical("R6.346", 239, i, e, f, 0);
        }
    }
    // Finding c is enough to stop here, even if d blocked its radical; the later rules see only
    // hooks without a top stroke of this sort.
    if (found(c) || found(f))
        return;
    // R6.347
    const int g = FirstElement([&](int g) {
        return IsDotStroke(g, 2, 3) && XInsideSpan(Right(g), Left(i), Top(i), 0) && IsWithinYSpanOf(g, i);
    });
    int h = PadElementCount + 1;
    if (found(g))
        h = FirstElement([&](int h) {
            return IsDotStroke(h, 2, 3) && XInsideSpan(Left(h), Top(i), Right(i), 0) && IsWithinYSpanOf(h, i);
        });
    // A dot on each side of the hook's top is needed. When the left one is of kind 4, a second
    // mark at the right is sought, and it turns 291 into 132.
    if (found(g) && found(h)) {
        int k = 0;
        if (Kind(g) == 4)
            k = FirstElement([&](int k) {
                return k != h && IsDotStroke(k, 5, 3) && XInsideSpan(Left(k), Top(i), Right(i), 0)
                       && IsWithinYSpanOf(k, i);
            });
        if (found(k))
            addRadical("R6.347", 132, i, g, h, k);
        else
            addRadical("R6.347", 291, i, g, h, 0);
        return;
    }
    // Reached only when neither R6.346 nor the dot pair claimed the hook.
    rule6_348(i);
}

// R6.349 and R6.350 on one kind-67 frame.
void rules6_349To6_350(int i)
{
    if (Kind(i) != 67)
        return;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && XInsideStroke(Top(j), i, 8) && IsBesideVertically(i, j);
    });
    if (found(j)) {
        // A falling stroke whose right end meets the upright takes precedence over a second
        // upright, so 545 is tried before 1184 and 544.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3 && k != j && near(Right(k).X, Left(j).X, 10) && Right(k).X > Left(i).X
                   && YInsideSpan(Top(k), Top(j), Bottom(j), 10);
        });
        if (found(k)) {
            addRadical("R6.349", 545, i, j, k, 0);
            return;
        }
        const int l = FirstElement([&](int l) {
            return IsVerticalLike(l, "L") && l != j && IsBesideVertically(i, l) && XInsideStroke(Top(l), i, 8);
        });
        if (found(l))
            addRadical("R6.349", 1184, i, j, l, 0);
        else
            addRadical("R6.349", 544, i, j, 0, 0);
        // An upright standing on the frame ends the work on this seed, so R6.350 sees only frames
        // without one.
        return;
    }
    // R6.350. A frame of fewer than three vertices has no end vertex to stop
    // at: the search stops at the last vertex.
    const int n = El(i).VertexCount;
    int s = 3;
    // Walks from vertex 3 to the first segment of type 2. With five vertices and types 1 and 2 at
    // indexes 2 and 3, it stops at vertex 4. With two vertices the loop does not run and the clamp
    // below gives 2; with none it gives 1.
    while (s < n && El(i).SegmentTypes[s - 1] != 2)
        ++s;
    s = std::min(s, std::max(n, 1));
    const PadPoint P = V(i, s);
    // A bar of kind 2 counts only if it rises to the right. The upper limit is taken from P, one
    // unit above it, rather than from the top of the frame.
    const int u = FirstElement([&](int u) {
        return (KindIs(u, {3, 57}) || (Kind(u) == 2 && Right(u).Y < Left(u).Y))
               && XInsideSpan(Right(u), Left(i), Right(i), 0) && Right(u).Y > P.Y - U()
               && Left(u).Y < Bottom(i).Y + 2 * U();
    });
    if (!found(u))
        return;
    // A kind-57 element takes the place of both strokes, so it fills both slots of the radical;
    // other kinds need a separate second stroke.
    int w = u;
    if (Kind(u) != 57) {
        w = FirstElement([&](int w) {
            return KindIs(w, {3, 4}) && w != u && XInsideSpan(Right(w), Left(i), Right(i), 0) && Top(w).Y > P.Y - U()
                   && Bottom(w).Y < Bottom(i).Y + 2 * U();
        });
        if (!found(w))
            return;
    }
    if (Kind(u) == 3 && Kind(w) == 3)
        addRadical("R6.350", 3729, i, u, w, 0);
    else
        addRadical("R6.350", 1838, i, u, w, 0);
}

// R6.351: a kind-47 element with two bars inside.
void rule6_351(int i)
{
    if (Kind(i) != 47)
        return;
    // Used for both bars. Each must start above the lowest fifth of the element: with a bottom at
    // 100 and a height of 50, its top has to be above 90.
    auto bar = [&](int e) {
        return IsHorizontalLike(e, "B") && CentreWithinXSpanOf(e, i) && IsWithinYSpanOf(e, i)
               && Top(e).Y < Bottom(i).Y - H(i) / 5.0;
    };
    const int j = FirstElement(bar);
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return bar(k) && k != j; });
    if (!found(k))
        return;
    // Blocks the radical on an upright near the right edge that overlaps in height, on a further
    // element inside besides the two bars, or on an upright of the same height within the width.
    const int l = FirstElement([&](int l) {
        return (KindIs(l, {1, 16}) && near(Top(l).X, Right(i).X, 20) && Top(l).Y < Bottom(i).Y
                && Bottom(l).Y > Top(i).Y)
               || (IsActiveElement(l) && l != j && l != k && IsInsideElement(l, i))
               || (Kind(l) == 1 && SameYSpan(l, i) && IsWithinXSpanOf(l, i));
    });
    if (!found(l))
        addRadical("R6.351", 1839, i, j, k, 0);
}

// R6.352 step 3 (a) to (d): a stroke that stands against the merge.
bool rule6_352Blocker(int i, int j, int c)
{
        if (IsWithinYSpanOf(i, c) && XInsideSpan(Top(c), Left(i), Right(i), 5))
            return true;
        // The crossing must lie well inside both strokes, not just at their tips. StrokesCross(j,
        // c) comes before the two tests that read CrossingPoints[1].
        if (Left(i).X + ElementWidthPart(i, 8) < Bottom(j).X && IsHorizontalLike(c, "L") && SameXSpan3(c, i)
            && YInsideSpan(Centre(c), Top(j), Bottom(j), 7) && StrokesCross(j, c)
            && YInsideSpan(CrossingPoints[1], Top(j), Bottom(j), 4) && XInsideSpan(CrossingPoints[1], Left(c), Right(c), 3))
            return true;
        if (Left(i).X + ElementWidthPart(i, 3) < Bottom(j).X && KindIs(c, {1, 4}) && Bottom(c).X > Top(c).X
            && SameYSpanLoose(c, j) && XInsideSpan(Bottom(c), Left(i), Bottom(j), 20)
            && Bottom(c).Y < Bottom(i).Y + U())
            return true;
        if (IsRecognizedElement(c) && YInsideSpan(Top(c), Top(j), Bottom(i), 0) && IsOnlyStrokeAbove(j, c, 2, 5))
            return true;
    return false;
}

// R6.352: a flat stroke with a left-falling stroke coming down onto its left end.
void rule6_352(int i)
{
    // Kind 3 is allowed as well, so the width test is what makes i a flat stroke.
    if (!(KindIs(i, {2, 3}) && W(i) > H(i)))
        return;
    // Tag 111, which tag111 sets in blocks 55 to 64, keeps a stroke out of this merge. The last
    // condition wants the chord angles to differ by more than 0.2, so two nearly parallel strokes
    // do not count as a corner.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && Top(j).Y < Top(i).Y && El(j).Tags(11) != 111
               && (PointsNear(Left(j), Left(i)) || PointInsideBox(Bottom(j), Left(i), Right(i), 10, 10)
                   || (XInsideSpan(Bottom(j), Left(i), Right(i), 10) && near(Bottom(j).Y, Top(i).Y, 20)))
               && !(IsHorizontalLike(j, "L") && Bottom(j).Y < Top(i).Y && 2 * DistanceToStroke(Left(j), i) > H(j))
               && std::fabs(StrokeChordAngle(i) - StrokeChordAngle(j)) > 0.2;
    });
    if (!found(j))
        return;
    // A dot at j's right end does not block by itself; it switches off test (e) in the next
    // search.
    const int d = FirstElement(
        [&](int d) { return IsDotStroke(d, 5, 0) && PointInsideBox(Right(j), Top(d), Bottom(d), -4, 5); });
    const int c = FirstElement([&](int c) {
        if (c == j)
            return false;
        // (a) to (d) leave out i and j, (e) only j.
        if (c != i && rule6_352Blocker(i, j, c))
            return true;
        // Test (e): a flat stroke level with the top of an upright j, sharing the width of i. It
        // must be more than twice as wide as tall, so a width of 50 needs a height below 25.
        return !found(d) && KindInSet(c, {2, 3}) && 2 * H(c) < W(c) && SameXSpan8(i, c)
               && near(Top(j).Y, Bottom(c).Y, 15) && IsVerticalLike(j, "B")
               && XInsideSpan(Bottom(j), Left(i), Right(i), 4);
    });
    if (found(c))
        return;
    if (PointInsideBox(Left(i), Top(j), Bottom(j), -5, 4) && Top(j).Y - ElementHeightPart(j, 4) < Right(i).Y) {
        // Copied before the merge, which can change the elements; the merged stroke j then keeps
        // the old left end of i as an auxiliary point.
        const PadPoint leftEnd = Left(i);
        if (mergeTraced("R6.352", j, i, 150, [&] { MergeStrokePairIfAdjacent(j, i, 150); }))
            El(j).AuxPoints(1) = leftEnd;
        return;
    }
    // Only a j shorter than half the width of i and standing wholly in its right half is checked
    // for a companion stroke. In other cases e stays 0 and does not block.
    int e = 0;
    if (2 * StrokeLength(j) < W(i) && Centre(i).X < Left(j).X)
        e = FirstElement([&](int e) {
            return e != j && KindInSet(e, {1, 3, 4}) && IsWithinXSpanOf(e, i) && SameYSpanLoose(e, j);
        });
    // Finds a stroke truly crossing j: a wide one, or an upright one in the second half. In both
    // conditions StrokesCross precedes the use of CrossingPoints[1], since the earlier crossing
    // tests have overwritten it.
    const int f = FirstElement([&](int f) {
        if (f == i || f == j)
            return false;
        if (KindIs(f, {2, 3}) && IsWideElement(f) && XInsideStroke(Top(j), f, 10) && YInsideStroke(Top(f), j, 10)
            && StrokesCross(j, f) && XInsideStroke(CrossingPoints[1], f, 5) && YInsideStroke(CrossingPoints[1], j, 5))
            return true;
        return IsVerticalLike(f, "B") && XInsideStroke(Top(f), j, 10) && YInsideStroke(Top(j), f, 10)
               && StrokesCross(j, f) && XInsideStroke(CrossingPoints[1], j, 5) && YInsideStroke(CrossingPoints[1], f, 5);
    });
    const int g = FirstElement([&](int g) {
        return IsDotStroke(g, 4, 1) && YInsideSpan(Right(i), Top(g), Bottom(g), 15) && near(Centre(g).X, Right(i).X, 7);
    });
    int h = 0;
    // Matters for a narrow range only: j is under a third of i's length here, and the last merge
    // wants over a fifth. For an i of 150 that is a j between 30 and 50.
    if (!found(g) && Kind(j) == 3 && 3 * StrokeLength(j) < StrokeLength(i)
        && Left(i).X + ElementHeightPart(i, 3) < Left(j).X)
        h = FirstElement([&](int h) {
            return IsRecognizedElement(h) && IsWithinXSpanOf(h, i) && Top(h).Y > Top(i).Y
                   && NothingBetweenVertically(i, h);
        });
    // Comes before the check of e, f and h, so those do not hold back this merge; a dot at i's
    // right end does.
    if (!found(g) && Kind(i) == 2 && Left(i).X >= Left(j).X && Bottom(j).Y - ElementHeightPart(j, 15) > Left(i).Y
        && YInsideSpan(Right(i), Top(j), Bottom(j), 5)) {
        mergeTraced("R6.352", j, i, 150, [&] { MergeStrokePairIfAdjacent(j, i, 150); });
        return;
    }
    if (found(e) || found(h) || found(f))
        return;
    // A j of a fifth of i's length or less is left alone: against 100, a length of 21 merges as
    // kind 9 and 20 does not.
    if (5 * StrokeLength(j) > StrokeLength(i))
        mergeTraced("R6.352", j, i, 9, [&] { MergeStrokePairIfAdjacent(j, i, 9); });
}

}  // namespace

void ruleSet6Block48() { ForEachSeedElement(rule6_343); }

void ruleSet6Block49() { ForEachSeedElement(rule6_344); }

void ruleSet6Block50() { ForEachSeedElement(rule6_345); }

void ruleSet6Block51() { ForEachSeedElement(rules6_346To6_348); }

void ruleSet6Block52() { ForEachSeedElement(rules6_349To6_350); }

void ruleSet6Block53() { ForEachSeedElement(rule6_351); }

void ruleSet6Block54() { ForEachSeedElement(rule6_352); }

}  // namespace recogniser::set6b
