// Assembly set 6, blocks 55 to 64: a bar over a vertical with falling
// strokes below, the hiragana 6013, kind-152 elements under a bar, a bar
// crossed near its left end by a short vertical, a bar with a left-falling
// stroke ending at its left end, frames with a dot inside, pairs of kinds
// 90 and 91, kind-83 elements, and kind-58 strokes with a left-falling one.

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

// Recognises arrangements of bars, uprights, falling strokes and frames, mostly recording them as
// numbered radicals, with a few merges and one tag as other outcomes. Each block gives its rule to
// ForEachSeedElement; the rule filters the seed by kind, gathers partners through FirstElement,
// then runs searches that veto the result or choose between numbers. Extra data goes into
// currentRadical(), so it is written only after the add call has succeeded. Rules that test a
// crossing position call StrokesCross first, because it fills the shared CrossingPoints.
int U() { return DrawingUnit; }

// Marks a stroke without consuming it. R6.352 in blocks 48 to 54 skips falling strokes that carry
// this tag, so setting it keeps j out of that merge.
void tag111(const char* label, int j)
{
    El(j).Tags(11) = 111;
    TraceRuleWith(TraceSet, label, [&] { return "stroke " + std::to_string(j) + " tagged 111"; });
}

// R6.353: a bar over a vertical with a left- and a right-falling stroke below.
void rule6_353(int i)
{
    if (Kind(i) != 2)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && YInsideSpan(Top(i), Top(j), Bottom(j), 8) && XInsideSpan(Top(j), Left(i), Right(i), 4);
    });
    if (!found(j))
        return;
    // The start must lie in the box between the bar's left end and the foot of the upright, and
    // the feet must be level. The search for l mirrors this on the right side.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && PointInsideBox(Top(k), Left(i), Bottom(j), 10, 20) && near(Bottom(k).Y, Bottom(j).Y, 5);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindIs(l, {4, 8, 13, 19}) && PointInsideBox(Top(l), Bottom(j), Right(i), 10, 20)
               && near(Bottom(l).Y, Bottom(j).Y, 5);
    });
    if (!found(l))
        return;
    // A second upright of the same height between the two falling strokes means a different
    // arrangement, so nothing is recorded.
    const int m = FirstElement(
        [&](int m) { return Kind(m) == 1 && SameYSpan(m, j) && XInsideSpan(Top(m), Right(k), Left(l), -5); });
    if (found(m))
        return;
    // A stroke through the top of the upright that is level or rises to the right gives 32,
    // whatever the kind of l. Its height must stay below one and a half times that of j: for 60,
    // below 90.
    const int n = FirstElement([&](int n) {
        return KindIs(n, {2, 3}) && n != i && !IsVerticalLike(n, "L") && Left(n).Y >= Right(n).Y
               && PointInsideBox(Top(j), Left(n), Right(n), 0, 0) && H(n) < 1.5 * H(j);
    });
    if (found(n)) {
        if (addRadical8("R6.353", 32, i, j, k, l, n, 0, 0, 0))
            currentRadical().KeyPointB = Top(j);
        return;
    }
    // Only a plain kind-4 stroke leads to the choice between 619, 620 and 1765; the other kinds
    // accepted for l all end in 1598.
    if (Kind(l) == 4) {
        const int o = FirstElement([&](int o) {
            return CrossesHorizontal(j, o, Bottom(j).Y) && o != i && Top(o).Y < Top(k).Y + U();
        });
        if (found(o)) {
            // Compares the widths of the strokes picked with "B" and "T" from the bar and o: 40
            // against 60 gives 619, while equal widths give 620.
            if (W(PickExtremeStroke(i, o, 0, "B")) < W(PickExtremeStroke(i, o, 0, "T")))
                addRadical8("R6.353", 619, i, j, k, l, o, 0, 0, 0);
            else
                addRadical8("R6.353", 620, i, j, k, l, o, 0, 0, 0);
        } else {
            addRadical("R6.353", 1765, i, j, k, l);
        }
        return;
    }
    addRadical("R6.353", 1598, i, j, k, l);
}

// R6.354: kinds 129 and 143 with a vertical at the right and a stroke across it.
void rule6_354(int i)
{
    if (!KindIs(i, {129, 143}))
        return;
    // The upright has to cover the full height of i and either stand near its right edge or have
    // that edge within its own width.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 16}) && IsWithinYSpanOf(i, j)
               && (near(Right(i).X, Right(j).X, 20) || XInsideSpan(Right(i), Left(j), Right(j), 0));
    });
    if (!found(j))
        return;
    // The third stroke must cross the upright at the height of i's top; without it the pair is
    // left alone.
    const int k = FirstElement([&](int k) { return CrossesHorizontal(j, k, Top(i).Y); });
    if (found(k))
        addRadicalIfComplete("R6.354", 6013, i, j, k, 0);
}

// R6.355: a kind-152 element under a bar with a left-falling stroke through it.
void rule6_355(int i)
{
    if (Kind(i) != 152)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && XInsideSpan(Top(i), Left(j), Right(j), 5) && Top(i).Y > Bottom(j).Y;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        // Tested before the return below, because a successful StrokesCross supplies the crossing
        // point used there.
        if (!(Kind(k) == 3 && StrokesCross(k, j)))
            return false;
        // The crossing may lie less than one unit below the top of i, and k must run more than one
        // unit past that top. With a unit of 10 and a top at 50, a crossing at 58 passes and one
        // at 62 fails, and k must end below 60.
        return CrossingPoints[1].Y - U() < Top(i).Y && Top(i).Y < Bottom(k).Y - U() && Right(k).X < Right(i).X;
    });
    if (found(k))
        addRadical("R6.355", 35, i, j, k, 0);
}

// R6.356: a bar crossed near its left end by a short vertical.
void rule6_356(int i)
{
    if (Kind(i) != 2)
        return;
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 1 && near(Centre(j).X, Left(i).X, 20) && YInsideSpan(Top(i), Top(j), Bottom(j), 5)
              && 4 * H(j) > W(j) && 2 * W(i) > H(j)))
            return false;
        // Without a crossing, the nearness tests above are enough. With one, it must lie in about
        // the first sixth of the bar: 8 from the left end and 50 from the right passes (40 < 50),
        // 12 and 46 does not.
        if (!StrokesCross(i, j))
            return true;
        return 5 * (CrossingPoints[1].X - Left(i).X) < Right(i).X - CrossingPoints[1].X;
    });
    if (!found(j))
        return;
    const int a = FirstElement(
        [&](int a) { return near(Bottom(j).Y, Top(a).Y, 15) && XInsideSpan(Bottom(j), Left(a), Right(a), 5); });
    // Either a stroke hanging from the bar or another upright of the same height beside j. Both
    // suggest that j belongs to something larger, so j is tagged instead of used.
    const int b = FirstElement([&](int b) {
        return (KindIs(b, {1, 4}) && near(Top(b).Y, Bottom(i).Y, 20) && XInsideSpan(Top(b), Left(i), Right(i), 5))
               || (IsVerticalLike(b, "B") && SameYSpan(b, j) && XInsideSpan(Left(b), Right(j), Right(i), 0));
    });
    const int c = FirstElement([&](int c) {
        return IsHorizontalLike(c, "B") && SameXSpan3(c, i) && YInsideSpan(Top(c), Top(j), Bottom(j), -10);
    });
    // Found only through a chain: c is a bar sharing the width of i, d one on the other side of j,
    // and e a partner sharing the width of d. If a link is missing, e stays out of range and reads
    // as not found.
    int e = PadElementCount + 1;
    if (found(c)) {
        const int d = FirstElement([&](int d) {
            return IsHorizontalLike(d, "B") && Left(j).X - 2 * StrokeLength(i) < Right(d).X && Right(d).X < Right(j).X
                   && StrokeLength(d) < 2 * StrokeLength(i) && YInsideSpan(Top(d), Top(j), Bottom(j), -10);
        });
        if (found(d))
            e = FirstElement([&](int e) {
                return IsHorizontalLike(e, "B") && SameXSpan3(e, d) && YInsideSpan(Top(e), Top(j), Bottom(j), -10);
            });
    }
    // With bars on both sides of the upright the rule leaves without a radical and without a tag.
    if (found(e))
        return;
    if (found(b)) {
        tag111("R6.356", j);
        return;
    }
    // The radical needs an element starting at the foot of j, or a pad that holds just these two
    // elements. In other cases j is only tagged.
    if (found(a) || PadElementCount == 2) {
        if (Kind(i) == 2)
            addRadicalIfInOrder("R6.356", 414, i, j, 0, 0);
    } else {
        tag111("R6.356", j);
    }
}

// R6.357: a bar with a left-falling stroke ending at its left end merges
// into it as kind 150.
void rule6_357(int i)
{
    if (Kind(i) != 2)
        return;
    // The two lengths must be comparable: for a bar 60 wide, j has to be longer than 20 and
    // shorter than 120. The bar's left end must also sit a little above j's foot.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && !IsHorizontalLike(j, "L") && PointsNear(Left(i), Bottom(j))
               && Left(i).Y + ElementHeightPart(j, 20) < Bottom(j).Y && 2 * W(i) > StrokeLength(j)
               && 3 * StrokeLength(j) > W(i);
    });
    if (!found(j))
        return;
    // Saved before the merge, which can alter i, and then stored on j, the stroke that carries the
    // result, as in R6.352.
    const PadPoint leftEnd = Left(i);
    if (mergeTraced("R6.357", j, i, 150, [&] { MergeStrokePairIfAdjacent(j, i, 150); }))
        El(j).AuxPoints(1) = leftEnd;
}

// R6.358: a frame of kind 33 or 43 with a dot inside and a bar over it.
void rule6_358(int i)
{
    if (!KindIs(i, {33, 43}))
        return;
    const int j = FirstElement([&](int j) { return IsDotStroke(j, 4, 1) && IsMostlyInsideElement(j, i); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && SameXSpan8(k, i) && Bottom(k).Y < Top(i).Y && NothingBetweenVertically(k, i);
    });
    if (!found(k))
        return;
    // The dot must be the only thing inside. An upright that passes through the height of the bar
    // within the width of the dot also blocks, as it would tie bar and dot together.
    const int l = FirstElement([&](int l) {
        return (l != j && IsInsideElement(l, i))
               || (IsVerticalLike(l, "B") && l != i && IsWithinYSpanOf(k, l) && IsWithinXSpanOf(l, j));
    });
    if (!found(l))
        addRadical("R6.358", 1778, i, j, k, 0);
}

// R6.359: a kind-90 element with its kind-91 partner, a bar over and under.
void rule6_359(int i)
{
    if (Kind(i) != 90)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 91 && SameYSpan(i, j) && Left(j).X > Right(i).X; });
    if (!found(j))
        return;
    // Several bars may span both tops, so the one closest to the top of i is taken rather than the
    // first in element order.
    const int k = MinElementBy(
        [&](int e) {
            return KindIs(e, {2, 43}) && near(Top(i).Y, Top(e).Y, 5) && Left(e).X < Top(i).X && Top(j).X < Right(e).X;
        },
        [&](int e) { return DistanceToStroke(Top(i), e); });
    if (found(k)) {
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && near(Bottom(i).Y, Top(l).Y, 6) && SameLeftEdge(k, l) && NothingBetweenVertically(i, l);
        });
        if (found(l)) {
            // The same four slots are used either way; the kind of the upper element alone decides
            // between 1000 for a plain bar and 1828 for kind 43.
            if (Kind(k) == 2)
                addRadical("R6.359", 1000, i, j, k, l);
            else
                addRadical("R6.359", 1828, i, j, k, l);
        }
    }
    // The kind was already tested on entry, so this matters only if the radical added above has
    // changed it; the five-part form is then not tried.
    if (Kind(i) != 90)
        return;
    // One flat stroke has to pass under both feet, with its left end level with i's foot and its
    // right end level with j's.
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && Left(m).X < Bottom(i).X && Right(m).X > Bottom(j).X
               && near(Left(m).Y, Bottom(i).Y, 10) && near(Right(m).Y, Bottom(j).Y, 10);
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return KindIs(n, {41, 60}) && (YInsideStroke(Top(i), n, 5) || near(Top(i).Y, Top(n).Y, 5))
               && near(Top(i).X, Right(n).X, 15);
    });
    if (!found(n))
        return;
    // Mirrors the search for n: this element stands at the right of j's top, as n stands at the
    // left of i's. Both are required for 3015.
    const int o = FirstElement([&](int o) {
        return Kind(o) == 42 && (YInsideStroke(Top(j), o, 5) || near(Top(j).Y, Top(o).Y, 5))
               && near(Top(j).X, Left(o).X, 15);
    });
    if (found(o))
        addRadical8("R6.359", 3015, i, j, m, n, o, 0, 0, 0);
}

// R6.360: a kind-83 element with strokes hanging from both its ends.
void rule6_360(int i)
{
    if (Kind(i) != 83)
        return;
    // This stroke hangs from the first vertex of i and the next one from the last vertex, so the
    // direction in which i was drawn matters.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {8, 13, 19}) && near(Top(i).Y, Top(j).Y, 10) && near(V(i, 1).X, Top(j).X, 8);
    });
    if (!found(j))
        return;
    // The foot of the upright must be level with j's and still left of j's right end, so j passes
    // beneath or beside it.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && near(Top(i).Y, Top(k).Y, 10) && near(Vn(i).X, Top(k).X, 8) && Top(k).X > Top(j).X
               && near(Bottom(k).Y, Bottom(j).Y, 5) && Bottom(k).X < Right(j).X;
    });
    if (!found(k))
        return;
    // Taken before the radical is added, so the stored key points and bottom are those of the
    // separate strokes.
    const PadPoint tj = Top(j), tk = Top(k);
    const int bottom = Bottom(i).Y;
    if (addRadical("R6.360", 1661, i, j, k, 0)) {
        currentRadical().KeyPointA = tj;
        currentRadical().KeyPointB = tk;
        currentRadical().ExtraWords(4) = bottom;
    }
}

// R6.361: a kind-58 stroke with a left-falling stroke at its left.
void rule6_361(int i)
{
    if (Kind(i) != 58)
        return;
    // The falling stroke may stand clear to the left, touch the left edge, or meet vertex 2 of i;
    // the last case is told apart again below.
    const int j = FirstElement([&](int j) {
        return IsLeftFalling(j) && SameYSpanLoose(i, j) && Top(j).Y + ElementHeightPart(j, 5) > Top(i).Y
               && Bottom(j).Y - ElementHeightPart(j, 4) < Bottom(i).Y
               && (Left(i).X > Right(j).X || near(Left(i).X, Right(j).X, 10) || near(V(i, 2).X, Right(j).X, 10));
    });
    if (!found(j))
        return;
    int k = 0;
    // The inner element is sought only if both strokes start together and the first segment of i
    // is long: for a height of 80, more than 40. Otherwise k stays 0 and the merge as kind 46 is
    // out of reach.
    if (PointsRoughlyNear(Left(i), Top(j)) && 2 * SegmentLength(i, 1) > H(i))
        k = FirstElement([&](int k) { return IsRecognizedElement(k) && IsInsideElement(k, i); });
    if (found(k))
        mergeTraced("R6.361", i, j, 46, [&] { MergeStrokePair(i, j, 46); });
    else if (near(V(i, 2).X, Right(j).X, 10))
        addRadical("R6.361", 628, i, j, 0, 0);
    else
        addRadical("R6.361", 3673, j, i, 0, 0);
}

// R6.362: a kind-58 stroke with a left-falling stroke starting on it.
void rule6_362(int i)
{
    if (Kind(i) != 58)
        return;
    const PadPoint& v2 = V(i, 2);
    const int j = FirstElement([&](int j) {
        if (Kind(j) != 3)
            return false;
        // Three ways to be placed right: sharing the height of i, starting near vertex 2 of an i
        // taller than a quarter of the field, or starting in its box at less than an eighth of j's
        // own length from it.
        const bool A = SameYSpanLoose(i, j)
                       || (PointsRoughlyNear(v2, Top(j)) && Centre(i).Y < Bottom(j).Y && 4 * H(i) > QuilloFieldHeight)
                       || (PointInsideBox(Top(j), Left(i), Right(i), 0, 5)
                           && 8 * DistanceToStroke(Top(j), i) < StrokeLength(j));
        if (!A)
            return false;
        // j must start below the top of i, normally in its upper part. If the two are neighbours
        // in element numbering, the start may lie lower, as long as it stays clear of the bottom.
        const bool B = Top(i).Y < Top(j).Y
                       && (Top(i).Y + ElementHeightPart(i, 3) > Top(j).Y
                           || (std::abs(i - j) == 1 && Bottom(i).Y - ElementHeightPart(i, 3) > Top(j).Y));
        if (!B)
            return false;
        // Whichever alternative holds, the start must be closer to i than a quarter of j's length:
        // for a length of 80, less than 20, or less than 10 if only the last alternative applies.
        return (PointInsideBox(Top(j), v2, Right(i), 0, 0) || PointsRoughlyNear(v2, Top(j))
                || 8 * DistanceToStroke(Top(j), i) < StrokeLength(j))
               && 4 * DistanceToStroke(Top(j), i) < StrokeLength(j);
    });
    if (!found(j))
        return;
    // An upright standing between the centres of the two, and covering the height of both tops,
    // separates them and blocks 628.
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "B") && k != j && YInsideStroke(Top(i), k, 5) && YInsideStroke(Top(j), k, 5)
               && Centre(j).X < Centre(k).X && Centre(k).X < Centre(i).X;
    });
    if (!found(k))
        addRadical("R6.362", 628, i, j, 0, 0);
}

}  // namespace

void ruleSet6Block55() { ForEachSeedElement(rule6_353); }

void ruleSet6Block56() { ForEachSeedElement(rule6_354); }

void ruleSet6Block57() { ForEachSeedElement(rule6_355); }

void ruleSet6Block58() { ForEachSeedElement(rule6_356); }

void ruleSet6Block59() { ForEachSeedElement(rule6_357); }

void ruleSet6Block60() { ForEachSeedElement(rule6_358); }

void ruleSet6Block61() { ForEachSeedElement(rule6_359); }

void ruleSet6Block62() { ForEachSeedElement(rule6_360); }

void ruleSet6Block63() { ForEachSeedElement(rule6_361); }

void ruleSet6Block64() { ForEachSeedElement(rule6_362); }

}  // namespace recogniser::set6b
