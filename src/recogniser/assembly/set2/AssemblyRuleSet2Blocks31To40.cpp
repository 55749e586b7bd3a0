// Assembly set 2, blocks 31 to 40: a horizontal with two legs, shapes of
// strokes written one right after the other (their partners are the next
// strokes in drawing order, in one or several assignments of roles), a
// vertical with a crossing bar, a frame and a falling pair, and the merge
// of a short stroke with a horizontal, a vertical and a second short stroke.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


}  // namespace

// A horizontal with two legs and a second horizontal across them.
void ruleSet2Block31()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // The leg starts in the right half of the bar, and may rise above the bar's top by less
        // than a fifth of its own height. A leg 100 high may stand out by 15, since 75 is below
        // 100, but not by 25.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 1 && XInsideSpan(Top(j), Left(i), Right(i), 20)
                   && Left(i).X + ElementWidthPart(i, 2) < Top(j).X && near(Bottom(i).Y, Top(j).Y, 10)
                   && H(j) > 5 * (Top(i).Y - Top(j).Y);
        });
        if (!found(j))
            return;
        // The left leg's overshoot is measured from the bar's bottom, not from its top as for j.
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "L") && SameYSpan(k, j) && near(Bottom(i).Y, Top(k).Y, 10)
                   && XInsideSpan(Top(k), Left(i), Top(j), 20) && H(k) > 5 * (Bottom(i).Y - Top(k).Y);
        });
        if (!found(k))
            return;
        // A third vertical starting at the bar to the left of j makes the choice of legs doubtful,
        // so the rule gives up.
        if (found(FirstElement([&](int b) {
                return Kind(b) == 1 && b != j && b != k && near(Bottom(i).Y, Top(b).Y, 20)
                       && XInsideSpan(Top(b), Left(i), Top(j), 20);
            })))
            return;
        if (!(near(Bottom(i).Y, Top(j).Y, 15) || near(Bottom(i).Y, Top(k).Y, 15)))
            return;
        // The second horizontal has to reach the height range of both legs with its right end,
        // stay clear of both feet, and extend under both tops.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && SameXSpan8(i, l) && YInsideStroke(Right(l), j, 10)
                   && Left(l).Y + ElementHeightPart(k, 5) < Bottom(k).Y && YInsideStroke(Right(l), k, 10)
                   && Right(l).Y + ElementHeightPart(j, 5) < Bottom(j).Y && XInsideStroke(Top(j), l, 20)
                   && XInsideStroke(Top(k), l, 20);
        });
        if (!found(l))
            return;
        if (found(FirstElement([&](int c) {
                return IsRecognizedElement(c) && Kind(c) != 70 && c != l && c != k && c != i && IsWithinYSpanOf(c, j)
                       && IsWithinXSpanOf(j, c);
            })))
            return;
        // A closing frame takes precedence: its two strokes, m and p, join the six-member radical,
        // and the vetoes below are not consulted.
        int p = 0;
        const int m = FirstElement([&](int m) { return ClosesFrameWith(m, i, p, false, 0); });
        if (found(m)) {
            addRadical8("R2.65", 979, i, j, k, l, m, p, 0, 0);
            return;
        }
        // These neighbours veto only the plain four-stroke form. They are a further stroke
        // crossing the bar, a left-falling stroke from its left end, a kind-33 or kind-43 element
        // at or just under it, a bent stroke ending level with its right end, and a kind-66 frame
        // around l.
        const int d = FirstElement([&](int d) {
            if (d != j && d != k && CrossesVertical(i, d, 5))
                return true;
            if (IsLeftFalling(d) && d != i && d != j && d != k && d != l && PointsNear(First(d), Left(i)))
                return true;
            if (KindIs(d, {33, 43}) && CentreWithinXSpanOf(i, d)
                && (near(Bottom(d).Y, Top(i).Y, 20) || YInsideSpan(Top(d), Top(i), Top(l), 20)))
                return true;
            if (KindIs(d, {10, 20, 77}) && SameXSpan3(d, i) && near(Last(d).Y, Right(i).Y, 10))
                return true;
            return Kind(d) == 66 && SameXSpan8(d, l) && IsWithinYSpanOf(l, d);
        });
        if (!found(d))
            addRadical("R2.65", 298, i, j, k, l);
    });
}

// Two strokes each with a horizontal and a leg, written in a row.
void ruleSet2Block32()
{
    // The limit keeps i + 5 inside the pad: with 8 elements the last start is 3 and n is 8. With
    // fewer than 6 the loop does not run at all.
    const int last = PadElementCount - 5;
    const int w = QuilloFieldWidth;
    for (int i = 1; i <= last; ++i) {
        const int j = i + 1, k = i + 2, l = i + 3, m = i + 4, n = i + 5;
        if (!((IsVerticalLike(i, "L") || Kind(i) == 3) && Bottom(i).Y < 0.7 * w && StrokeLength(i) < w / 2.0))
            continue;
        // Sizes are held against the field width so that only small groups pass. On a field 300
        // wide the strokes i, j, l and m have to be shorter than 150, and the legs k and n shorter
        // than 100.
        if (!(StrokeLength(j) < w / 2.0 && StrokeLength(l) < w / 2.0 && StrokeLength(m) < w / 2.0
              && StrokeLength(k) < w / 3.0 && StrokeLength(n) < w / 3.0))
            continue;
        // The bar starts on the first stroke or at its foot, no more than two DU outside that
        // stroke's x range, and has to stick out to the right of it.
        if (!((IsHorizontalLike(j, "B") || (Kind(j) == 3 && IsWideElement(j)))
              && (YInsideSpan(Left(j), Top(i), Bottom(i), 20) || PointsNear(Left(j), Bottom(i)))
              && Right(j).X > Right(i).X && Left(i).X - 2 * DU() <= Left(j).X && Left(j).X <= Right(i).X + 2 * DU()))
            continue;
        if (!(KindIs(k, {1, 3, 4}) && XInsideSpan(Top(k), Left(j), Right(j), 20) && Bottom(k).Y > Bottom(j).Y
              && near(Top(k).Y, Bottom(j).Y, 10) && Bottom(k).Y < 0.7 * w))
            continue;
        // The second group starts where the first bar ends: the bar's right end lies within l's
        // height, l starts no further left than about one DU before it, and l stays in the upper
        // half of the field.
        if (!((IsVerticalLike(l, "L") || Kind(l) == 3) && YInsideSpan(Right(j), Top(l), Bottom(l), 0)
              && Top(l).X > Right(j).X - DU() && Bottom(l).Y < w / 2.0))
            continue;
        if (!((IsHorizontalLike(m, "B") || (Kind(m) == 3 && IsWideElement(m)))
              && (YInsideSpan(Left(m), Top(l), Bottom(l), 20) || PointsNear(Left(m), Bottom(l)))
              && Right(m).X > Right(l).X && Left(l).X - 2 * DU() <= Left(m).X && Left(m).X <= Right(l).X + 2 * DU()))
            continue;
        if (!(KindIs(n, {1, 3, 4}) && XInsideSpan(Top(n), Left(l), Right(m), 20) && Bottom(n).Y > Bottom(m).Y
              && near(Top(n).Y, Bottom(m).Y, 10) && Bottom(n).Y < 0.7 * w))
            continue;
        addRadical8("R2.66", 2118, i, j, k, l, m, n, 0, 0);
    }
}

namespace {

// R2.67: a vertical with a bent stroke from its top, two bars, a base, a
// left-falling stroke across and a stroke on top.
void r267(int i)
{
    // Five partners come from the drawing order alone, so the caller has to guarantee that i + 5
    // is a valid element.
    const int j = i + 1, k = i + 2, l = i + 3, m = i + 4, n = i + 5;
    if (!(KindIs(j, {5, 17, 20}) && PointsRoughlyNear(Top(i), Left(j)) && YInsideStroke(Bottom(i), j, 5)))
        return;
    // Both bars have to lie within the height of i with their centres under the bent stroke, which
    // makes them the inner bars of the shape.
    for (int x : {k, l})
        if (!(IsHorizontalLike(x, "B") && CentreWithinXSpanOf(x, j) && IsWithinYSpanOf(x, i)))
            return;
    if (!(KindIs(m, {2, 3}) && IsWideElement(m) && CentreWithinXSpanOf(j, m) && near(Bottom(i).Y, Left(m).Y, 10)))
        return;
    // StrokesCross has to come before the conditions that read CrossingPoints[1]. The crossing
    // must lie below the right end of the second bar and clearly above the foot of j, while n
    // itself ends level with that foot and with i's left edge.
    if (!(Kind(n) == 3 && YInsideStroke(Right(n), j, 5) && Right(n).X > Right(i).X - DU() && StrokesCross(n, j)
          && Right(k).Y < CrossingPoints[1].Y && Bottom(j).Y - ElementHeightPart(j, 5) > CrossingPoints[1].Y
          && near(Bottom(n).Y, Bottom(j).Y, 4) && near(Left(n).X, Left(i).X, 4)))
        return;
    // The top stroke is the one member searched among all elements, so it may have been written at
    // any time. Without it no radical is added.
    const int o = FirstElement([&](int o) {
        return KindIs(o, {1, 3, 4}) && XInsideStroke(Centre(o), j, 5) && StrokeLength(o) < 2 * W(j)
               && near(Bottom(o).Y, Top(j).Y, 10) && NothingBetweenVertically(o, j);
    });
    if (found(o))
        addRadical8("R2.67", 463, i, j, k, l, m, n, o, 0);
}

// R2.68: a vertical on a horizontal, a falling pair under it and a base.
void r268(int i)
{
    const int j = i + 1, k = i + 2, l = i + 3, m = i + 4;
    if (!(IsHorizontalLike(j, "B") && XInsideStroke(Bottom(i), j, 4) && near(Bottom(i).Y, Centre(j).Y, 10)
          && Bottom(i).Y < Bottom(j).Y + DU() && Centre(i).Y < Bottom(j).Y && NothingBetweenVertically(i, j)))
        return;
    // The pair stands under the bar on either side of i: k starts between the bar's left end and
    // i's foot, and l between that foot and the bar's right end.
    if (!(IsRightFalling(k) && XInsideSpan(Top(k), Left(j), Bottom(i), 40) && near(Left(j).Y, Top(k).Y, 10)))
        return;
    if (!(IsLeftFalling(l) && XInsideSpan(Top(l), Bottom(i), Right(j), 40) && near(Right(j).Y, Top(l).Y, 10)
          && NothingBetweenVertically(j, l)))
        return;
    // The base has to extend beyond the feet of both falling strokes and lie level with the foot
    // of k, with nothing in between.
    if (!(KindIs(m, {2, 3}) && IsWideElement(m) && SameXSpan3(j, m) && Left(m).X < Bottom(k).X
          && Right(m).X > Bottom(l).X && near(Bottom(k).Y, Centre(m).Y, 8) && NothingBetweenVertically(k, m)
          && NothingBetweenVertically(l, m)))
        return;
    // Three things refuse the shape: a foreign element between the falling strokes, another stroke
    // crossing i at its foot, and, under a long base, an element starting beyond the bar that
    // spans the base's height. Long means over 1.2 times the bar, so with a bar of 100 a base of
    // 130 is checked and one of 115 is not.
    if (found(FirstElement([&](int x) {
            if (IsRecognizedElement(x) && x != i && x != j && x != k && x != l && x != m
                && XInsideSpan(Top(x), Top(k), Top(l), 40) && YInsideSpan(Top(x), Top(i), Centre(m), 10))
                return true;
            if (x != j && CrossesHorizontal(i, x, Bottom(i).Y))
                return true;
            return IsRecognizedElement(x) && StrokeLength(m) > 1.2 * StrokeLength(j) && IsWithinYSpanOf(m, x)
                   && XInsideSpan(Top(x), Right(j), Right(m), 40);
        })))
        return;
    // A stroke starting at either end of the base suggests that the base belongs to something
    // else. Radical 308 then leaves m out, while 187 includes it.
    const int y = FirstElement([&](int y) {
        return KindIs(y, {1, 3, 4}) && y != i && y != j && y != k && y != l && y != m
               && (PointsNear(Top(y), Left(m)) || PointsNear(Top(y), Right(m))) && !XInsideStroke(Top(y), m, 4);
    });
    if (found(y))
        addRadical("R2.68", 308, i, j, k, l);
    else
        addRadical8("R2.68", 187, i, j, k, l, m, 0, 0, 0);
}

}  // namespace

// Runs R2.67 over the whole pad before R2.68 starts, so the larger shape has first claim on
// strokes that both could use. The limits differ because r267 reads up to i + 5 and r268 up to i +
// 4.
void ruleSet2Block33()
{
    const int last67 = PadElementCount - 5;
    for (int i = 1; i <= last67; ++i)
        if (IsVerticalLike(i, "B"))
            r267(i);
    const int last68 = PadElementCount - 4;
    for (int i = 1; i <= last68; ++i)
        if (IsVerticalLike(i, "B"))
            r268(i);
}

// A bent stroke on a horizontal on a tall hook or left-falling stroke,
// written in a row.
void ruleSet2Block34()
{
    const int last = PadElementCount - 2;
    for (int i = 1; i <= last; ++i) {
        if (!KindIs(i, {5, 10, 15, 98, 124, 128, 140}))
            continue;
        // The horizontal and the tall stroke may have been written in either order, so both
        // assignments are tried. Once the first has absorbed i, the second has to be skipped.
        for (const auto& [j, k] : {std::pair{i + 1, i + 2}, std::pair{i + 2, i + 1}}) {
            if (Kind(i) == KindAbsorbed)
                break;
            if (!(IsHorizontalLike(j, "B") && XInsideStroke(Centre(i), j, 4) && XInsideStroke(Bottom(i), j, 4)
                  && near(Bottom(i).Y, Top(j).Y, 10) && NothingBetweenVertically(i, j)))
                continue;
            // The tall stroke starts at the horizontal and may rise above it only by less than
            // ElementHeightPart(k, 10), so that it hangs from the bar instead of crossing it.
            if (!((KindIs(k, {16, 48}) || IsLeftFalling(k)) && IsTallElement(k) && XInsideStroke(Top(k), j, 4)
                  && near(Bottom(j).Y, Top(k).Y, 10) && Top(j).Y - ElementHeightPart(k, 10) < Top(k).Y
                  && NothingBetweenVertically(j, k)))
                continue;
            // Another element lying across k's start within its height means that k belongs to a
            // different shape, and this assignment is dropped.
            if (found(FirstElement([&](int x) {
                    return IsRecognizedElement(x) && x != i && x != j && x != k && XInsideStroke(Top(k), x, 5)
                           && IsWithinYSpanOf(x, k);
                })))
                continue;
            addRadical("R2.69", 24, i, j, k);
        }
    }
}

// A vertical, a bent stroke from it and a falling pair under them.
void ruleSet2Block35()
{
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (!KindIs(i, {1, 3}))
            continue;
        const int j = i + 1, k = i + 2, l = i + 3;
        // The bent stroke need not touch i, but the gap has to be less than half of i's height:
        // for a height of 80, a distance of 39 passes and 40 does not.
        if (!(KindIs(j, {5, 10, 140}) && YInsideStroke(First(j), i, 5) && Right(j).X > Right(i).X
              && 2 * DistanceToStroke(First(j), i) < H(i) && NothingBetweenHorizontally(i, j)))
            continue;
        // The left-falling stroke starts under the bent stroke, lower than i's top and not far
        // below its foot, and has to end well below both i and j.
        if (!(IsLeftFalling(k) && XInsideSpan(Top(k), Left(j), Last(j), 10) && Top(k).Y > Top(i).Y
              && Bottom(i).Y + ElementHeightPart(i, 4) > Top(k).Y && Bottom(i).Y + ElementHeightPart(i, 3) < Bottom(k).Y
              && Bottom(j).Y + ElementHeightPart(j, 3) < Bottom(k).Y))
            continue;
        // The right-falling stroke starts either near the top of k or close to k along its length.
        // In the second case the gap has to be under a quarter of l's own length, so a stroke of
        // 60 may begin less than 15 away.
        if (!(Kind(l) == 4 && Top(l).Y < Bottom(k).Y
              && (PointsRoughlyNear(Top(k), Top(l))
                  || (YInsideStroke(Top(l), k, 7) && 4 * DistanceToStroke(Top(l), k) < StrokeLength(l)))
              && Centre(k).Y < Bottom(l).Y))
            continue;
        addRadical("R2.70", 239, i, j, k, l);
    }
}

// A bent stroke with a vertical, a horizontal and a hook written round it.
void ruleSet2Block36()
{
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (!KindIs(i, {5, 10, 12, 20, 98, 140}))
            continue;
        // Each row gives the vertical, the horizontal and the hook. The last two rows take the
        // hook from the stroke written just before i, which for the first element would be index
        // 0; the l > 0 test below drops those rows.
        const int roles[6][3] = {{i + 1, i + 2, i + 3}, {i + 1, i + 3, i + 2}, {i + 2, i + 1, i + 3},
                                 {i + 3, i + 1, i + 2}, {i + 1, i + 2, i - 1}, {i + 2, i + 1, i - 1}};
        for (const auto& r : roles) {
            const int j = r[0], k = r[1], l = r[2];
            if (!(l > 0 && IsVerticalLike(j, "B") && IsHorizontalLike(k, "B")))
                continue;
            // A kind-4 stroke can stand in for the hook when its segments show a steep enough
            // turn. It also has to be wide for its height: at a height of 90 the width must exceed
            // 30.
            if (!(MatchesHookKinds(l)
                  || (Kind(l) == 4 && (El(l).SegmentTypes[1] == 1 || El(l).SegmentTypes[1] == 4)
                      && SegmentAngle(l, 2) > 1.0 && Top(l).Y + ElementHeightPart(l, 3) < V(l, 2).Y
                      && 3 * W(l) > H(l))))
                continue;
            // The four strokes have to close round each other: j starts on the bent stroke, the
            // right end of k meets that stroke's end and the height range of l, and l starts near
            // the left end of i and ends below j.
            if (!(SameYSpanLoose(i, j) && XInsideStroke(Top(j), i, 4) && SameXSpan3(k, i) && YInsideStroke(Right(k), l, 6)
                  && PointsRoughlyNear(Last(i), Right(k)) && PointsRoughlyNear(Left(i), Top(l)) && Top(l).Y < Left(k).Y
                  && Top(j).Y < Bottom(k).Y && Bottom(j).Y < Bottom(l).Y))
                continue;
            addRadical("R2.71", 458, i, j, k, l);
            // The first assignment that fits ends the search, so one bent stroke is not offered
            // again in another role order.
            break;
        }
    }
}

// Two columns of two bars beside a falling pair, written in a row (R2.72);
// a vertical with a crossing bar, a frame over it and a falling pair
// (R2.73).
void ruleSet2Block37()
{
    const int last = PadElementCount - 5;
    for (int i = 1; i <= last; ++i) {
        if (!IsLeftFalling(i))
            continue;
        // The rows cover two writing orders: the right half of the falling pair directly after i,
        // or after the two left bars. In both, k and l are the left bars from top to bottom, and m
        // and n the right ones.
        const int roles[2][5] = {{i + 1, i + 2, i + 3, i + 4, i + 5}, {i + 3, i + 1, i + 2, i + 4, i + 5}};
        for (const auto& r : roles) {
            if (Kind(i) == KindAbsorbed)
                break;
            const int j = r[0], k = r[1], l = r[2], m = r[3], n = r[4];
            if (!((MatchesHookKinds(j) || IsRightFalling(j)) && SameYSpan(i, j) && Left(j).X > Right(i).X
                  && NothingBetweenHorizontally(i, j)))
                continue;
            // A left bar may reach past the top of i by less than one DU and has to begin to the
            // left of it. The allowed slants mirror each other across the columns: kind 2 or 4 for
            // upper left and lower right, kind 2 or 3 for lower left and upper right.
            if (!(KindIs(k, {2, 4}) && IsWithinYSpanOf(k, i) && Right(k).X < Top(i).X + DU() && Left(k).X < Top(i).X
                  && NothingBetweenHorizontally(k, i)))
                continue;
            if (!(KindIs(l, {2, 3}) && IsWithinYSpanOf(l, i) && Right(l).X < Top(i).X + DU() && Left(l).X < Top(i).X
                  && NothingBetweenHorizontally(l, i) && Top(l).Y >= Bottom(k).Y))
                continue;
            if (!(KindIs(m, {2, 3}) && IsWithinYSpanOf(m, j) && Left(m).X > Top(j).X - DU() && Right(m).X > Top(j).X
                  && NothingBetweenHorizontally(j, m)))
                continue;
            if (!(KindIs(n, {2, 4}) && IsWithinYSpanOf(n, j) && Left(n).X > Top(j).X - DU() && Right(n).X > Top(j).X
                  && NothingBetweenHorizontally(j, n) && Top(n).Y >= Bottom(m).Y))
                continue;
            addRadical8("R2.72", 1117, i, j, k, l, m, n, 0, 0);
            break;
        }
    }
    // R2.73 searches the whole pad for its partners, so unlike R2.72 it does not depend on the
    // strokes being written in a row.
    const int count = PadElementCount;
    for (int i = 1; i <= count; ++i) {
        if (!IsVerticalLike(i, "B"))
            continue;
        // The bar is looked for close to the foot of the vertical, at ElementHeightPart(i, 5)
        // above it.
        const int j = FirstElement(
            [&](int j) { return CrossesHorizontal(i, j, Bottom(i).Y - ElementHeightPart(i, 5)); });
        if (!found(j))
            continue;
        int p = 0;
        const int k = FirstElement([&](int k) { return ClosesFrameWith(k, j, p, false, i); });
        if (!found(k))
            continue;
        int r = 0;
        // The pair may meet the vertical itself or hang from the bar. In the second case the
        // vertical's foot has to fall between the two strokes, and both centres have to lie lower
        // than the bar's ends. The helper fills r, so it has to run before r is read.
        const int l = FirstElement([&](int l) {
            if (LeftFallerMeetsStroke(l, i, r, false))
                return true;
            return FallersHangFromStroke(l, j, r) && XInsideSpan(Bottom(i), Left(l), Right(r), 3)
                   && Centre(l).Y > Left(j).Y && Centre(r).Y > Right(j).Y;
        });
        if (found(l)) {
            // The call's outcome is read from CurrentRadical: a changed value means that the
            // radical was added, and only then is a trace written.
            const int before = CurrentRadical;
            AddRadical6IfInOrder(128, k, p, j, i, l, r);
            if (CurrentRadical != before)
                TraceRuleWith(TraceSet, "R2.73", [&] {
                    return "added radical 128 from " + memberList({k, p, j, i, l, r});
                });
        }
    }
}

// A left-falling stroke, a bar from it and a falling pair under the bar,
// written in a row.
void ruleSet2Block38()
{
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (!IsLeftFalling(i))
            continue;
        const int j = i + 1, k = i + 2, l = i + 3;
        // The bar starts on the left-falling stroke or a little to its right, with the gap kept
        // below ElementWidthPart(j, 4). It may not start to the left of that stroke.
        if (!(IsHorizontalLike(j, "B") && YInsideStroke(Left(j), i, 5) && Left(j).X >= Left(i).X
              && Right(i).X + ElementWidthPart(j, 4) > Left(j).X))
            continue;
        if (!(Kind(k) == 3 && XInsideStroke(Top(k), j, 15) && YInsideStroke(Top(k), i, 8)
              && near(Top(k).Y, Right(j).Y, 8) && Bottom(k).Y > Bottom(i).Y))
            continue;
        // The last two conditions make the pair cross over: k starts to the right of l and ends to
        // the left of it. A k running from x 80 to 30 and an l from 40 to 90 pass, as 80 > 40 and
        // 30 < 90.
        if (!(Kind(l) == 4 && XInsideSpan(Top(l), Left(i), Right(j), 15) && YInsideStroke(Top(l), i, 8)
              && near(Top(l).Y, Left(j).Y, 8) && Bottom(l).Y > Bottom(i).Y && Top(k).X > Top(l).X
              && Bottom(k).X < Bottom(l).X))
            continue;
        addRadical("R2.74", 622, i, j, k, l);
    }
}

// A short stroke over a horizontal, with a vertical from its left end and
// a second short stroke from the vertical's foot, becomes one element.
void ruleSet2Block39()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 12, 15, 17, 20}))
            return;
        // Several horizontals may fit, so the one whose right end is nearest to the foot of i is
        // taken, not the first one found.
        const int j = MinElementBy(
            [&](int x) { return IsHorizontalLike(x, "B") && SameXSpan8(i, x) && near(Bottom(i).Y, Right(x).Y, 7); },
            [&](int x) { return PointDistance(Bottom(i), Right(x)); });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && PointsRoughlyNear(Left(i), Top(k))
                   && Bottom(i).Y + ElementHeightPart(i, 4) < Bottom(k).Y;
        });
        if (!found(k))
            return;
        // The second short stroke starts at the vertical's foot and may fall short of the right
        // edge of i by less than ElementWidthPart(i, 3).
        const int l = FirstElement([&](int l) {
            return l != i && KindIs(l, {5, 10, 12, 15, 17, 20}) && PointsRoughlyNear(Bottom(k), First(l))
                   && Right(i).X - ElementWidthPart(i, 3) < Right(l).X;
        });
        if (!found(l))
            return;
        // A horizontal between j and l has to exist for the rule to apply, but it is not merged
        // and stays an element of its own.
        const int m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && CentreWithinXSpanOf(m, i) && YInsideSpan(Left(m), Left(j), First(l), 7);
        });
        if (!found(m))
            return;
        // The merge is refused only when all three hold: the vertical stands clearly inside the
        // left ends of both short strokes, and the right end of j lies clearly below the foot of
        // i. One or two of them are tolerated.
        if (Left(i).X + ElementWidthPart(i, 5) < Top(k).X && Left(l).X + ElementWidthPart(l, 5) < Bottom(k).X
            && Right(j).Y - ElementHeightPart(i, 5) > Bottom(i).Y)
            return;
        // Both points are copied before the merges, because i is rebuilt by them and its second
        // vertex might no longer be the one wanted. They are stored as auxiliary points at the
        // end, so that the merges cannot overwrite them.
        const PadPoint second = V(i, 2);
        const PadPoint foot = Bottom(k);
        merge("R2.75", i, j, 42);
        MergeStrokeTriple(i, k, l, 79);
        // Kind 79 on i shows that the triple merge went through, and the trace depends on it.
        if (Kind(i) == 79)
            TraceRuleWith(TraceSet, "R2.75", [&] {
                return "merged " + std::to_string(k) + ", " + std::to_string(l) + " into " + std::to_string(i)
                       + " as kind 79";
            });
        El(i).AuxPoints(1) = foot;
        El(i).AuxPoints(2) = second;
    });
}

// A horizontal with two legs and a frame or side strokes between them.
void ruleSet2Block40()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // The left leg starts in the left half of the bar and may rise above it only a little.
        // With the bar from 20 to 24 and a leg from 14 to 100, twice 10 is less than 80, so it
        // passes.
        const int j = FirstElement([&](int j) {
            return (IsVerticalLike(j, "B") || (Kind(j) == 3 && IsTallElement(j))) && near(Top(j).Y, Bottom(i).Y, 15)
                   && XInsideSpan(Top(j), Left(i), Right(i), 10) && Left(i).X + ElementWidthPart(i, 2) > Top(j).X
                   && 2 * (Bottom(i).Y - Top(j).Y) < Bottom(j).Y - Top(i).Y;
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && SameYSpan(k, j) && Top(j).X < Top(k).X && near(Top(k).Y, Bottom(i).Y, 15)
                   && XInsideSpan(Top(k), Left(i), Right(i), 10) && 2 * (Bottom(i).Y - Top(k).Y) < Bottom(k).Y - Top(i).Y;
        });
        if (!found(k))
            return;
        // A stroke meeting the bar from above, or a third vertical starting at the bar or passing
        // through its height, means a different shape.
        if (found(FirstElement([&](int b) {
                if (MeetsStrokeFromAbove(b, i, 0, 5))
                    return true;
                return Kind(b) == 1 && b != j && b != k && XInsideSpan(Top(b), Left(i), Right(i), 10)
                       && (near(Top(b).Y, Bottom(i).Y, 20) || YInsideSpan(Top(i), Top(b), Bottom(b), 4));
            })))
            return;
        // The frame has to overlap the feet of both legs and end level with the left one. At least
        // one leg must start nearer to the bar than to the frame: with the bar's bottom at 20, a
        // leg from 22 and a frame from 50, the distances are 2 and 28.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 66 && CentreWithinXSpanOf(l, i) && Bottom(k).X < Right(l).X && Bottom(j).X > Left(l).X
                   && near(Bottom(j).Y, Bottom(l).Y, 10) && Top(l).Y > Bottom(i).Y
                   && (Top(j).Y - Bottom(i).Y < Top(l).Y - Top(j).Y || Top(k).Y - Bottom(i).Y < Top(l).Y - Top(k).Y);
        });
        if (found(l)) {
            addRadical("R2.76", 333, i, j, k, l);
            return;
        }
        // Without a frame, two side strokes are needed instead. The first ends at the left leg and
        // the second starts at the right leg, so they stand outside the pair; a kind-15 stroke
        // counts as the second only when its tag 11 is 1025.
        const int m = FirstElement([&](int m) {
            return Kind(m) == 41 && IsWithinYSpanOf(m, j) && near(Right(m).X, Top(j).X, 10);
        });
        if (!found(m))
            return;
        const int n = FirstElement([&](int n) {
            return (Kind(n) == 42 || (Kind(n) == 15 && El(n).Tags(11) == 1025)) && IsWithinYSpanOf(n, k)
                   && near(Left(n).X, Right(k).X, 10);
        });
        if (found(n))
            addRadical8("R2.76", Kind(j) == 3 ? 3078 : 1860, i, j, k, m, n, 0, 0, 0);
    });
}

}  // namespace recogniser::set2
