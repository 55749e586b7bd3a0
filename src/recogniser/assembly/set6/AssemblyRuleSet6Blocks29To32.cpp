// Assembly set 6, blocks 29 to 32: a horizontal as the top or middle bar of
// a larger shape (a left-falling stroke through or under it, two verticals
// across it, a stroke coming down onto it), the left-falling stroke merged
// with a right-falling one under it, the tall left-falling stroke with its
// kind-58 tail, and kind-11 elements with two strokes below.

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
#include <cstdlib>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Tries bars, falling strokes and kind-11 elements as seeds, and either records the strokes found
// around them as a radical or merges two strokes into one of a new kind. For a bar, control is
// handed down a chain: R6.301 passes to R6.302 and then R6.303, while R6.304 passes to R6.305 when
// it lacks its verticals. Each search reads the points of the strokes found before it, so the
// order of the searches is fixed. Both 0 and PadElementCount + 1 stand for no element.
// StrokesCross writes the shared CrossingPoints, which must be read before another crossing test
// replaces it.
int U() { return DrawingUnit; }

// R6.303: the left- and right-falling strokes under the bar with a vertical
// at their foot make 1857; the bar itself is not a member.
void rule6_303(int i, int j)
{
    // The kind is tested again because R6.302 calls this after it may have absorbed the bar. The
    // falling stroke must also start close enough under the bar.
    if (Kind(i) != 2 || !(Top(j).Y - Bottom(i).Y < ElementHeightPart(j, 4)))
        return;
    // A vertical that runs clearly through the bar blocks the rule. With 40 of it above the bar's
    // bottom edge, more than 10 below is enough.
    const int q = FirstElement([&](int q) {
        return Kind(q) == 1 && IsWithinXSpanOf(q, i) && IsWithinYSpanOf(i, q)
               && 4 * (Bottom(q).Y - Bottom(i).Y) > Bottom(i).Y - Top(q).Y;
    });
    if (found(q))
        return;
    // r stands to the left of j and slants towards it, so the two either stay apart or meet at
    // their feet.
    const int r = FirstElement([&](int r) {
        return Kind(r) == 4 && SameYSpan(r, j) && Left(r).X > Left(i).X
               && (Right(r).X < Left(j).X || PointsRoughlyNear(Bottom(r), Bottom(j))) && Left(r).X < Left(j).X
               && XInsideSpan(Top(r), Left(i), Right(i), 7);
    });
    if (!found(r))
        return;
    const int s = FirstElement([&](int s) {
        return s != j && s != r && (KindIs(s, {1, 16}) || IsVerticalLike(s, "L"))
               && (PointsRoughlyNear(Bottom(j), Top(s)) || PointsRoughlyNear(Bottom(r), Top(s)));
    });
    if (!found(s))
        return;
    // An already recognised element that spans both falling strokes in width, and starts between
    // their tops and the foot of s, blocks the rule.
    const int t = FirstElement([&](int t) {
        return IsRecognizedElement(t) && IsWithinXSpanOf(j, t) && IsWithinXSpanOf(r, t)
               && YInsideSpan(Top(t), Top(j), Bottom(s), 20);
    });
    if (!found(t))
        addRadical("R6.303", 1857, j, r, s, 0);
}

// R6.302: a left-falling stroke starting near the bar, with a kind-66 or
// kind-8 element beside it; R6.303 follows in every case.
void rule6_302(int i, int j)
{
    const int k = FirstElement([&](int k) {
        return (Kind(k) == 66 && YInsideSpan(Top(k), Top(j), Bottom(j), 10)
                && XInsideSpan(Left(k), Top(j), Bottom(j), 20))
               || (Kind(k) == 8 && near(Top(k).Y, Bottom(i).Y, 20) && XInsideSpan(Top(k), Top(j), Right(i), 15));
    });
    // Without k the rule goes on to R6.303 whatever l is, and l's second
    // test would read k's points: l is looked for only with k found.
    int l = PadElementCount + 1;
    if (found(k))
        l = FirstElement([&](int l) {
            // l blocks the two kinds of k alike: it is a horizontal through j near its foot, or a
            // right-falling stroke level with j that the right end of k runs into.
            return (l != i && CrossesHorizontal(j, l, Bottom(j).Y - ElementHeightPart(j, 4)))
                   || (Kind(l) == 4 && SameYSpan(j, l) && XInsideSpan(Right(k), Left(l), Right(l), 5));
        });
    if (!found(k) || found(l)) {
        rule6_303(i, j);
        return;
    }
    if (Kind(k) == 66) {
        // m, n and o form a chain in which each test reads the points of the one before. The
        // initial value PadElementCount + 1 counts as not found, so a break in the chain leads to
        // the plain 682.
        int m = PadElementCount + 1;
        int n = PadElementCount + 1;
        int o = PadElementCount + 1;
        // The chain is started only if there is room under the bar to the right of k.
        if (Right(k).X + ElementHeightPart(k, 2) < Right(i).X)
            m = FirstElement([&](int m) {
                return IsLeftFalling(m) && XInsideSpan(Top(m), Right(k), Right(i), 15)
                       && near(Top(m).Y, Bottom(i).Y, 15);
            });
        if (found(m))
            n = FirstElement([&](int n) {
                return IsVerticalLike(n, "B") && XInsideSpan(Top(n), Top(m), Right(i), 20) && SameYSpan(m, n);
            });
        if (found(n))
            o = FirstElement([&](int o) {
                return IsHorizontalLike(o, "B") && o != i && XInsideSpan(Left(o), Right(k), Top(m), 20)
                       && Right(o).X > Right(n).X && YInsideStroke(Top(o), m, 4);
            });
        if (found(o))
            addRadical8("R6.302", 3365, i, j, k, m, n, o, 0, 0);
        else
            addRadical("R6.302", 682, i, j, k, 0);
    }
    if (Kind(k) == 8) {
        // A dot between j and the kind-8 stroke blocks 1887.
        const int p = FirstElement([&](int p) {
            return IsDotStroke(p, 4, 0) && IsWithinYSpanOf(p, k) && Left(p).X > Left(j).X && Right(p).X < Right(k).X;
        });
        if (!found(p))
            addRadicalIfInOrder("R6.302", 1887, i, j, k, 0);
    }
    // R6.303 is also tried after a radical was offered here; its first line stops it if the bar
    // has been used.
    rule6_303(i, j);
}

// R6.301: a left-falling stroke through or under the bar.
void rule6_301(int i)
{
    // The stroke qualifies in two ways: it starts above the bar and crosses it, or it starts near
    // the bar's underside and runs well below it.
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 3 && XInsideSpan(Top(j), Left(i), Right(i), 7)))
            return false;
        if (Top(j).Y < Top(i).Y && StrokesCross(i, j))
            return true;
        return near(Top(j).Y, Bottom(i).Y, 10) && Bottom(i).Y + ElementHeightPart(j, 4) < Bottom(j).Y;
    });
    if (!found(j))
        return;
    // A stroke that hardly rises above the bar belongs to R6.302. If ElementWidthPart(i, 10) is 10
    // and the bar's top is at Y 80, a stroke starting at 72 goes there, while one starting at 65
    // stays in this rule.
    if (Top(j).Y >= Top(i).Y - ElementWidthPart(i, 10)) {
        rule6_302(i, j);
        return;
    }
    // k is a second left-falling stroke, above the bar, that the top of j touches.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && PointInsideBox(Top(j), Left(k), Right(k), 20, 20) && Left(k).Y < Left(i).Y
               && CentreWithinXSpanOf(k, i);
    });
    if (!found(k))
        return;
    // Either of two strokes ends the rule: a horizontal through the foot of j, or a right-falling
    // stroke that crosses k within its width.
    const int l = FirstElement([&](int l) {
        if (l != i && l != k && CrossesHorizontal(j, l, Bottom(j).Y))
            return true;
        if (!(Kind(l) == 4 && SameXSpan3(l, k) && SameYSpanLoose(l, k) && StrokesCross(l, k)))
            return false;
        return XInsideSpan(CrossingPoints[1], Left(k), Right(k), 5);
    });
    if (found(l))
        return;
    int n = 0;
    // ClosesFrameWith sets n, so the test on Top(n) has to come after it in the same condition.
    int m = FirstElement([&](int m) { return ClosesFrameWith(m, i, n, false, k) && Top(n).Y > Top(k).Y - U(); });
    if (found(m)) {
        addRadical8("R6.301", 97, i, j, k, m, n, 0, 0, 0);
        return;
    }
    // This comes before the search for fallers, so when only dots are left the bar, j and k are
    // recorded as 7017 without looking further.
    if (OnlyDotsLeft(i, j, k, 0)) {
        addRadical("R6.301", 7017, i, j, k, 0);
        return;
    }
    // m is set back to 0 so that a j that is not upright enough skips the search and counts as
    // having no fallers.
    m = 0;
    if (IsVerticalLike(j, "L"))
        m = FirstElement([&](int m) {
            return LeftFallerMeetsStroke(m, j, n, false) && Top(m).Y > Left(i).Y - U() && Top(n).Y > Right(i).Y - U();
        });
    if (found(m)) {
        // The extra data goes into the record just made, so it is written only when the add
        // succeeds. The 1164 record also carries 7017, the code used above when nothing else is
        // left.
        if (addRadical8("R6.301", 32, i, j, k, m, n, 0, 0, 0))
            currentRadical().KeyPointB = Top(j);
    } else if (addRadical("R6.301", 1164, i, j, k, 0)) {
        currentRadical().ExtraWords(1) = 7017;
    }
}

// R6.305: no pair of verticals across the bar; a stroke coming down onto it.
void rule6_305(int i)
{
    const int j = FirstElement(
        [&](int j) { return MeetsStrokeFromAbove(j, i, 2, 5) && XInsideSpan(Bottom(j), Left(i), Right(i), 4); });
    if (!found(j))
        return;
    // l is another stroke that crosses the bar. It shows that j is not the only stroke meeting the
    // bar and ends the rule below.
    const int l = FirstElement([&](int l) {
        if (!(l != j && XInsideSpan(Top(l), Left(i), Right(i), 20) && YInsideSpan(Top(i), Top(l), Bottom(l), 20)
              && StrokesCross(i, l)))
            return false;
        return XInsideSpan(CrossingPoints[1], Left(i), Right(i), 5);
    });
    int m = FirstElement([&](int m) {
        return m != j && KindIs(m, {1, 3, 4}) && XInsideSpan(Bottom(m), Left(i), Right(i), 20)
               && near(Bottom(m).Y, Top(i).Y, 10) && near(Top(m).Y, Top(j).Y, 10) && Top(m).Y < Top(i).Y - U();
    });
    // A second stroke standing on the bar next to j would end the rule, but not if a horizontal
    // crosses it at its foot; m is then set back to not found.
    if (found(m)) {
        const int q = FirstElement([&](int q) { return CrossesHorizontal(m, q, Bottom(m).Y); });
        if (found(q))
            m = PadElementCount + 1;
    }
    if (found(l) || found(m))
        return;

    // 295: a kind-9/11 element under the bar, two left-falling strokes and a
    // right-falling one.
    const int w1 = FirstElement([&](int w) {
        return KindIs(w, {9, 11}) && near(Top(w).Y, Bottom(i).Y, 10) && XInsideSpan(Top(w), Left(i), Right(i), 5);
    });
    // The four parts are looked for one by one, each placed by the one before: w2 passes the foot
    // of w1, w3 lies further right or lower than w2 without crossing it, and w4 starts on w3.
    if (found(w1)) {
        const int w2 = FirstElement([&](int w) {
            return Kind(w) == 3 && PointInsideBox(Bottom(w1), Left(w), Right(w), 10, 10) && Top(w).Y > Bottom(i).Y;
        });
        int w3 = PadElementCount + 1;
        if (found(w2))
            w3 = FirstElement([&](int w) {
                return Kind(w) == 3 && w != w2 && (Top(w).X > Top(w2).X || Top(w).Y > Top(w2).Y)
                       && Centre(w2).Y < Bottom(w).Y
                       && (Bottom(w).X > Bottom(w2).X || Bottom(w).Y > Bottom(w2).Y) && !StrokesCross(w2, w);
            });
        int w4 = PadElementCount + 1;
        if (found(w3))
            w4 = FirstElement([&](int w) {
                if (!(IsRightFalling(w) && PointInsideBox(Left(w), Left(w3), Right(w3), 10, 10)))
                    return false;
                // If w4 crosses w3, the part to the right of the crossing must be more than three
                // times the part to the left: with 10 on the left, more than 30 on the right.
                // Failing that, it is enough that its left end is nearer to w3 than its right end.
                if (StrokesCross(w, w3)
                    && PointDistance(CrossingPoints[1], Right(w)) > 3 * PointDistance(CrossingPoints[1], Left(w)))
                    return true;
                return DistanceToStroke(Left(w), w3) < DistanceToStroke(Right(w), w3);
            });
        if (found(w4)) {
            addRadical8("R6.305", 295, i, j, w1, w2, w3, w4, 0, 0);
            return;
        }
    }
    // The crossing is computed afresh because the searches above have used the table. A stroke
    // that runs more than a third of its height below the crossing passes through the bar instead
    // of standing on it: with 50 above, more than 25 below ends the rule.
    if (StrokesCross(i, j) && CrossingPoints[1].Y - Top(j).Y < 2 * (Bottom(j).Y - CrossingPoints[1].Y))
        return;

    int o1 = 0;
    int o2 = 0;
    int o3 = 0;
    int o4 = 0;
    // On the first pass, strokes at the bar's ends are checked as signs of a larger frame. A
    // failed search is set back to 0, the starting value that the corner search below expects in
    // o1.
    if (RecognitionPass == 1) {
        o1 = FirstElement([&](int o) {
            return (KindIs(o, {1, 3}) && PointsNear(Left(i), Top(o)))
                   || (KindInSet(o, {5, 10, 20}) && PointsRoughlyNear(Right(i), Bottom(o))
                       && near(Top(j).Y, Top(o).Y, 15));
        });
        if (!found(o1))
            o1 = 0;
    }
    if (!found(o1)) {
        // A true answer writes o1, o3 and o4 even for a corner then refused.
        o2 = FirstElement(
            [&](int o) { return FitsBoxCorner(o, i, o1, o3, o4) && (j == o || j == o1 || j == o3 || j == o4); });
    }
    if (!found(o1) && !found(o2)) {
        // o3 and o4 go into ContinueElement with whatever the corner search left in them, so
        // clearing them here could change which elements are considered.
        o3 = ContinueElement(o3, [&](int o) { return Kind(o) == 47 && PointsRoughlyNear(Bottom(o), Left(i)); });
        if (found(o3))
            o4 = ContinueElement(o4, [&](int o) {
                return Kind(o) == 42 && near(Bottom(o).Y, Top(j).Y, 15) && XInsideSpan(Top(j), Left(o), Right(o), 8);
            });
    }
    // An index that a refused corner left in o1 or o4 counts here as well and ends the rule.
    if (found(o1) || found(o2) || found(o4))
        return;
    if (IsWideElement(j) && 2 * W(j) > W(i) && 2 * DistanceToStroke(Bottom(j), i) > StrokeLength(i))
        return;
    // The bound on i is checked before stroke i + 1 is read. The test covers the order j, bar,
    // left-falling stroke, with the last starting at the bar's left end.
    if (i < PadElementCount && j + 1 == i && Kind(i + 1) == 3 && PointsRoughlyNear(Top(i + 1), Left(i))
        && Left(i).X + ElementWidthPart(i, 10) > Top(i + 1).X)
        return;
    // A stroke taller than half the bar's width is refused: over a bar 100 wide, 50 still passes.
    if (2 * H(j) > W(i))
        return;
    // Three strokes in direct succession, right-falling, left-falling and bar, become 1076. The
    // check j > 1 keeps j - 1 a valid index.
    if (j + 1 == i && j > 1 && IsLeftFalling(j) && IsRightFalling(j - 1) && IsWithinXSpanOf(j - 1, i)
        && Right(j - 1).X < Left(j).X && StrokeLength(j - 1) < 1.5 * W(i) && Bottom(j - 1).Y < Bottom(i).Y + U()
        && Bottom(j - 1).Y >= Top(j).Y) {
        addRadical("R6.305", 1076, j - 1, j, i, 0);
        return;
    }
    // One of three conditions is enough: j is at most a third of the bar's width, at most a fifth
    // of the drawing size, or directly before the bar. With a bar 120 wide and a drawing size of
    // 300, a height of 50 fails the first and passes the second.
    if (3 * H(j) <= W(i) || 5 * H(j) <= DrawingSize || j + 1 == i)
        addRadicalIfInOrder("R6.305", 43, j, i, 0, 0);
}

// R6.304: two verticals across the bar.
void rule6_304(int i)
{
    auto acrossBar = [&](int e) {
        return XInsideSpan(Top(e), Left(i), Right(i), 10) && XInsideSpan(Bottom(e), Left(i), Right(i), 10);
    };
    // The vertical must be shorter than the bar is wide, and both its ends must lie over the bar.
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && H(j) < W(i) && YInsideSpan(Top(i), Top(j), Bottom(j), 5) && acrossBar(j)
               && StrokesCross(i, j);
    });
    PadPoint P{};
    int k = PadElementCount + 1;
    if (found(j)) {
        // The crossing of i and j is copied, because the search for k overwrites the table.
        P = CrossingPoints[1];
        k = FirstElement(
            [&](int k) { return IsVerticalLike(k, "B") && SameYSpan(k, j) && acrossBar(k) && StrokesCross(i, k); });
    }
    if (!found(k)) {
        rule6_305(i);
        return;
    }
    const PadPoint c = CrossingPoints[1];   // the crossing of i and k
    const int e = PickExtremeStroke4(j, k, 0, 0, "L");
    const int l = FirstElement([&](int l) {
        if (KindIs(l, {5, 10, 20, 42}) && PointsRoughlyNear(Top(e), V(l, 1)))
            return true;
        // A parallel bar blocks the rule when both verticals run past it by more than a fifth of
        // their height. For verticals 100 high, a lower bar needs both feet more than 20 beneath
        // its centre; for an upper bar the tops are measured.
        if (!(IsHorizontalLike(l, "B") && SameXSpan3(i, l) && std::min(Bottom(j).X, Bottom(k).X) > Left(l).X
              && std::max(Bottom(j).X, Bottom(k).X) < Right(l).X))
            return false;
        const int cy = Centre(l).Y;
        return (Top(l).Y > Top(i).Y && 5 * (Bottom(j).Y - cy) > H(j) && 5 * (Bottom(k).Y - cy) > H(k))
               || (Top(l).Y < Top(i).Y && 5 * (cy - Top(j).Y) > H(j) && 5 * (cy - Top(k).Y) > H(k));
    });
    int o = PadElementCount + 1;
    // The kind-43 element matters only when both verticals are crossed in their lower third. For
    // one from Y 0 to 90, that means a crossing below 60.
    if (P.Y - Top(j).Y > 2 * (Bottom(j).Y - P.Y) && c.Y - Top(k).Y > 2 * (Bottom(k).Y - c.Y))
        o = FirstElement([&](int o) {
            return Kind(o) == 43 && SameXSpan8(i, o) && SameYSpan(o, j) && SameYSpan(o, k);
        });
    if (found(l) || found(o))
        return;
    // m closes the shape at the feet. The gap at each foot may be at most half the height of its
    // vertical. In addition, m is at most 1.3 times as wide as the distance between the feet, so
    // 130 for feet 100 apart, or one foot nearly reaches it.
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && m != i && PointsRoughlyNear(Left(m), Bottom(j))
               && PointsRoughlyNear(Right(m), Bottom(k)) && XInsideSpan(Centre(m), Bottom(j), Bottom(k), 10)
               && H(j) >= 2 * (Left(m).Y - Bottom(j).Y) && H(k) >= 2 * (Right(m).Y - Bottom(k).Y)
               && NothingBetweenVertically(j, m) && NothingBetweenVertically(k, m)
               && (1.3 * std::abs(Bottom(k).X - Bottom(j).X) >= W(m) || Bottom(j).Y + ElementHeightPart(j, 5) >= Left(m).Y
                   || Bottom(k).Y + ElementHeightPart(k, 5) >= Right(m).Y);
    });
    if (!(YInsideSpan(P, Top(j), Bottom(j), 5) && YInsideSpan(CrossingPoints[1], Top(k), Bottom(k), 5))) {
        const int p = FirstElement([&](int p) {
            return p != i && p != m
                   && (CrossesHorizontal(j, p, Bottom(j).Y) || CrossesHorizontal(k, p, Bottom(j).Y));
        });
        if (found(p))
            return;
    }
    if (found(m)) {
        addRadical("R6.304", 421, i, j, k, m);
        return;
    }
    // The kinds are read before the add, because adding a radical may change the kinds of its
    // members.
    const bool F = Kind(j) == 3 && Kind(k) == 4;
    if (addRadical("R6.304", 2140, i, j, k, 0) && F)
        currentRadical().ExtraWords(4) = 1877;
    // A further bar at the feet is not made a member; it is only tagged, and this search runs
    // whether or not the record was accepted.
    const int n = FirstElement([&](int n) {
        return IsHorizontalLike(n, "B") && SameXSpan3(i, n) && Top(n).Y > Bottom(i).Y
               && (near(Bottom(j).Y, Left(n).Y, 10) || near(Bottom(k).Y, Right(n).Y, 10));
    });
    if (found(n)) {
        El(n).Tags(11) = 435;
        TraceRuleWith(TraceSet, "R6.304", [&] { return "stroke " + std::to_string(n) + " tagged 435"; });
    }
}

// R6.306: a left-falling stroke over a right-falling one becomes kind 11.
void rule6_306(int i)
{
    const int j = FirstElement([&](int j) {
        if (Kind(j) != 4)
            return false;
        // j is accepted if the foot of i falls in its box, unless its tag 3 is 457, or if it
        // starts near that foot with the two strokes overlapping sideways. It must also be less
        // than twice as long as i and end lower.
        const bool a = PointInsideBox(Bottom(i), Left(j), Right(j), 20, 20) && El(j).Tags(3) != 457;
        const bool b = a
                       || (PointsNear(Bottom(i), Top(j)) && Centre(j).X > Left(i).X && Centre(i).X > Left(j).X
                           && !PointInsideBox(V(j, 1), V(i, 1), Left(i), 0, 0));
        return b && StrokeLength(j) < 2 * StrokeLength(i) && Bottom(j).Y > Bottom(i).Y;
    });
    if (!found(j))
        return;
    // k is another left-falling stroke that j seems to start from, being nearer to k at its top
    // than at its bottom. Finding one prevents the merge.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && k != i
               && (near(Right(k).X, Left(j).X, 20) || XInsideSpan(Top(j), Bottom(k), Top(k), 20))
               && Top(k).Y < Top(j).Y + U() && Bottom(k).Y - ElementHeightPart(k, 10) > Top(i).Y
               && DistanceToStroke(Top(j), k) < DistanceToStroke(Bottom(j), k);
    });
    bool F = !found(k);
    // If the strokes cross, only a short tail of i may lie beyond the crossing. With 20 to its
    // left end and 70 to its right end, 80 exceeds 70 and the merge is refused.
    if (StrokesCross(i, j)
        && 4 * PointDistance(CrossingPoints[1], Left(i)) > PointDistance(Right(i), CrossingPoints[1]))
        F = false;
    // The merge is also refused when a right-falling stroke crosses i and a left-falling one
    // crosses j; one of the two alone does not prevent it. The box comparisons come first, so
    // StrokesCross runs only on strokes that overlap.
    if (F) {
        const int l = FirstElement([&](int l) {
            return Kind(l) == 4 && l != j && Left(l).X < Right(i).X && Right(l).X > Left(i).X
                   && Bottom(l).Y > Top(i).Y && Top(l).Y < Bottom(i).Y && StrokesCross(l, i);
        });
        if (found(l)) {
            const int m = FirstElement([&](int m) {
                return Kind(m) == 3 && m != i && Left(m).X < Right(j).X && Right(m).X > Left(j).X
                       && Bottom(m).Y > Top(j).Y && Top(m).Y < Bottom(j).Y && StrokesCross(m, j);
            });
            if (found(m))
                F = false;
        }
    }
    // When j bends back so that its right end is nearer to the left end of i than its own left end
    // is, a kind-1 or kind-16 stroke starting at its foot prevents the merge.
    if (F && PointDistance(Left(i), Right(j)) < PointDistance(Left(i), Left(j))) {
        const int n = FirstElement([&](int n) { return KindIs(n, {1, 16}) && PointsNear(Top(n), Bottom(j)); });
        if (found(n))
            F = false;
    }
    if (!F)
        return;
    // The combined stroke is kind 11, the kind that R6.308 takes as its seed, so a merge made here
    // can feed Block 32 if that runs later.
    mergeTraced("R6.306", i, j, 11, [&] { MergeStrokePairIfAdjacent(i, j, 11); });
    El(i).Tags(11) = 613;
    TraceRuleWith(TraceSet, "R6.306", [&] { return "stroke " + std::to_string(i) + " tagged 613"; });
}

// R6.307: a tall left-falling stroke and the kind-58 stroke drawn next from
// its foot become kind 52.
void rule6_307(int i)
{
    // The bound is tested before stroke i + 1 is read, since i may be the last element.
    if (IsLeftFalling(i) && IsTallElement(i) && i + 1 <= PadElementCount && Kind(i + 1) == 58
        && PointsNear(Bottom(i), Left(i + 1)))
        mergeTraced("R6.307", i, i + 1, 52, [&] { MergeStrokePair(i, i + 1, 52); });
}

// R6.308: a kind-11 element with a stroke in it and a left-falling stroke
// beside it.
void rule6_308(int i)
{
    if (Kind(i) != 11)
        return;
    // j starts inside the kind-11 element and ends level with its bottom or in its lower half.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 4}) && XInsideSpan(Left(j), Left(i), Right(i), 10)
               && YInsideSpan(Left(j), Top(i), Bottom(i), 10)
               && (near(Bottom(j).Y, Bottom(i).Y, 10) || YInsideSpan(Bottom(j), Centre(i), Bottom(i), 0));
    });
    if (!found(j))
        return;
    // k must reach further right than j, and the gap between them must be less than the width of
    // i. With j ending at X 150 and i 60 wide, k has to begin left of 210.
    const int k = FirstElement([&](int k) {
        return IsLeftFalling(k) && (near(Top(k).Y, Top(i).Y, 5) || YInsideSpan(Top(k), Top(i), Bottom(i), 5))
               && near(Bottom(k).Y, Bottom(j).Y, 5) && Right(k).X > Right(j).X && Right(j).X + W(i) > Left(k).X;
    });
    if (found(k))
        addRadical("R6.308", 253, i, j, k, 0);
}

}  // namespace

// The kind test here spares R6.301 its own check; R6.303, at the end of that chain, repeats it
// because the bar may have been used meanwhile.
void ruleSet6Block29()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 2)
            rule6_301(i);
    });
}

// R6.305 has no entry of its own and is reached only through R6.304, when the pair of verticals is
// not found.
void ruleSet6Block30()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 2)
            rule6_304(i);
    });
}

// Merging of falling strokes is switched off while SequenceMode is set, so the strokes then stay
// separate.
void ruleSet6Block31()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 3 && !SequenceMode)
            rule6_306(i);
    });
}

// Two full passes are made, so the merges of R6.307 are finished for the whole drawing before
// R6.308 starts looking for its strokes.
void ruleSet6Block32()
{
    ForEachSeedElement(rule6_307);
    ForEachSeedElement(rule6_308);
}

}  // namespace recogniser::set6b
