// Assembly set 1, block 43: a hooked or bent stroke with the stem on its
// left and the stroke that closes it at the bottom. After a long list of
// counter-indications the three become one box element (kind 66) whose tag
// words record how the bottom sits, or, with a stroke inside, radical 520.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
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

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Returns a reference into the shared CrossingPoints array, so the value is whatever the latest
// crossing test left there. The rules below read it straight after a StrokesCross call in the same
// condition.
const PadPoint& C() { return CrossingPoints[1]; }
int WP(int e, int n) { return ElementWidthPart(e, n); }
int HP(int e, int n) { return ElementHeightPart(e, n); }

// Chooses the elements from which rule1_65 tries to build a box. Some kinds pass outright, others
// only with a fitting outline or a tag already set. A kind with a branch of its own is decided
// there, except kinds 2 and 4, which fall through when their auxiliary word differs.
bool seed43(int i)
{
    const int k = Kind(i);
    if (KindIs(i, {12, 17, 20, 59, 98, 124, 140}))
        return true;
    if (KindIs(i, {5, 10, 15}))
        return Left(i).X + WP(i, 3) < Vn(i).X || (IsTallElement(i) && Left(i).X + WP(i, 5) < Bottom(i).X)
               || El(i).Tags(11) == 2 || (5 * W(i) < QuilloFieldWidth && Bottom(i).X > Left(i).X);
    // Segment 1 must take up enough of the width: at width 230 it has to be longer than 100.
    if (k == 58)
        return 2.3 * SegmentLength(i, 1) > W(i);
    if (KindIs(i, {2, 4}) && El(i).AuxWords(2) == 1022)
        return true;
    if (k == 4 && StrokeBendSense(i) < 0)
        return true;
    // Y grows downwards, so the rightmost point must lie in the upper half. With top 100 and
    // bottom 200, a right point at 140 passes (40 < 60) and one at 160 fails.
    if (k == 57)
        return Right(i).Y - Top(i).Y < Bottom(i).Y - Right(i).Y;
    // The top point must lie in the right third of the span: with left 0 and right 90, its X must
    // exceed 60.
    if (k == 29)
        return 2 * (Right(i).X - Top(i).X) < Top(i).X - Left(i).X;
    if (KindIs(i, {7, 30}))
        return El(i).Tags(9) == 10;
    // An element of kind 43 later serves as its own stem, so rule1_65 looks for no separate one.
    return k == 43 && El(i).Tags(9) == 2;
}

// The tests a bottom-stroke candidate x must pass before it is weighed.
bool bottomCandidate(int x, int i, int j, int h, int best, const PadPoint& P, int wd)
{
    // Besides horizontals, a kind 3 stroke may be the bottom if it was written just after the stem
    // and the bent stroke. With j = 4 and i = 5 that means x = 6, or also 7 or 8 when an inner
    // horizontal h exists that is not the best candidate so far.
    const bool shape = IsHorizontalLike(x, "B")
                       || (Kind(x) == 3 && j == i - 1
                           && (x == i + 1 || (h != 0 && h != best && (x == i + 2 || x == i + 3))) && SameXSpan8(i, x)
                           && PointsNear(Bottom(j), Left(x)));
    if (!shape || !near(P.Y, Left(x).Y, 7))
        return false;
    // The right end must be level with the foot of the bent stroke. The second way in applies only
    // if that foot hangs below x and x is wide enough: for i 130 wide, x must exceed 100.
    if (!(near(Right(x).Y, Bottom(i).Y, 10)
          || (Bottom(i).Y > Right(x).Y && near(Right(x).Y, Bottom(i).Y, 5) && 1.3 * W(x) > W(i) && !KindIs(i, {4, 58}))))
        return false;
    // Rejects a stroke that meets the stem too high. With the stem top at 0 and P.Y at 100, a left
    // end at 60 or above fails, unless x is more than three times as wide as the stem is high.
    if (Left(x).Y - Top(j).Y <= 1.5 * (P.Y - Left(x).Y) && !(3 * H(j) < W(x)))
        return false;
    if (!(Right(x).X > Left(i).X && Right(i).X - WP(i, 3) > Left(x).X && P.X + WP(i, 3) < Right(x).X))
        return false;
    // One aligned end is enough, so a bottom that is too short or too long on one side still
    // qualifies.
    if (!(near(Left(x).X, P.X, 10) || near(Right(x).X, Bottom(i).X, 10)))
        return false;
    if (!(W(x) < 2 * W(i) && !IsDotStroke(x, 10, 0)))
        return false;
    // In a flat box the bottom must cover most of the width. At wd = 300 and H(i) = 100, a stroke
    // 180 wide fails (288 < 300) unless both end gaps are under a twentieth of the neighbouring
    // stroke's height. At 150 or less it fails in any case.
    if (3 * H(i) <= wd && wd > 1.6 * W(x)
        && !(2 * W(x) > wd && H(j) > 20 * std::abs(Left(x).Y - P.Y) && H(i) > 20 * std::abs(Right(x).Y - Bottom(i).Y)))
        return false;
    // Here the stem starts above the bent stroke and to the right of its left end. A bottom that
    // then sticks out clearly on both sides is rejected.
    if (Left(i).X + WP(i, 10) < Top(j).X && Top(i).Y - HP(i, 8) > Top(j).Y && P.X - WP(x, 10) > Left(x).X
        && !(Bottom(i).X + WP(x, 10) >= Right(x).X))
        return false;
    if (Left(i).X + WP(i, 4) < Top(j).X && Left(x).X + WP(x, 4) < P.X && !(Top(i).Y - HP(j, 5) <= Top(j).Y))
        return false;
    if (KindIs(i, {5, 10, 15, 59, 98, 140}) && Right(i).X - WP(i, 5) > Bottom(i).X && IsLeftFalling(j)
        && XInsideSpan(Bottom(i), Left(x), Right(x), 3) && !(Left(i).Y <= Top(j).Y))
        return false;
    // StrokesCross has to run before C() is read, so keep the order of these tests. With H(i) =
    // 100 and W(x) = 80, x is rejected when the crossing is more than 20 from the foot of i and
    // also more than 20 from the right end of x.
    if (KindIs(i, {5, 10, 15, 98, 124, 140}) && Kind(j) == 3 && Kind(x) == 4 && StrokesCross(i, x)
        && Bottom(j).Y - HP(j, 4) > Top(x).Y && 5 * PointDistance(C(), Bottom(i)) > H(i)
        && !(4 * PointDistance(C(), Right(x)) <= W(x)))
        return false;
    // A kind 3 stroke whose pen-down point is its right end was drawn leftwards, and must start
    // close to the foot of i or beyond it.
    if (Kind(x) == 3 && El(x).PenDownPoint.X == Right(x).X && !(Bottom(i).X - WP(i, 3) <= Right(x).X))
        return false;
    if (Kind(i) == 4 && Left(i).X - WP(x, 4) < Left(x).X && !(Bottom(i).Y - HP(i, 4) <= Left(x).Y))
        return false;
    // In sequence mode x may lie below both feet, but no further under the stem than the stem is
    // high: a stem from 0 to 100 allows a top of x down to 200.
    if (SequenceMode && Bottom(i).Y - HP(i, 3) > Bottom(j).Y && Top(x).Y > Bottom(i).Y
        && !(Bottom(j).Y + H(j) >= Top(x).Y))
        return false;
    return true;
}

// Builds the box around the bent stroke i. It finds the stem j, then the best bottom k, then looks
// for reasons against the join. A plain return drops the attempt at once, whereas a nonzero b (a
// blocking element) or e (a continuing horizontal) only prevents the merge and lets the tag step
// at the end run. The merged box replaces the stem at index j.
void rule1_65(int i)
{
    int j = i;
    // Kind 43 already contains its stem, so j stays equal to i. Otherwise the stem is the upright
    // whose top is closest to the left end of i, provided it reaches far enough down beside i.
    if (Kind(i) != 43)
        j = MinElementBy(
            [&](int x) {
                return x != i && (IsVerticalLike(x, "B") || (Kind(x) == 4 && El(x).Tags(10) == 61))
                       && PointsRoughlyNear(Left(i), Top(x)) && Top(i).Y + HP(i, 3) < Bottom(x).Y
                       && (Kind(i) != 4 || Kind(x) != 3);
            },
            [&](int x) { return PointDistance(Left(i), Top(x)); }, 1000);
    if (!found(j))
        return;
    // Elements are numbered from 1, so 0 can stand for "none" in h and in the later results of
    // Member. This first h serves only the choice of the bottom stroke.
    int h = Member(FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && CentreWithinXSpanOf(h, i) && YInsideSpan(Left(h), Left(i), Bottom(j), 15);
    }));
    const int wd = Right(i).X - Left(j).X;
    // P is the corner where the bottom should meet the stem. It is a copy, so it keeps the stem's
    // old foot after the merge. For kind 43 the lowest point belongs to the other leg, so P is
    // taken from the stem part of the outline.
    PadPoint P = Bottom(j);
    if (Kind(j) == 43) {
        if (El(j).VertexCount == 4)
            P = First(j);
        else
            FindSegmentPoint(j, 1, "U=E", P);
    }
    int k = 0;
    double bestD = 1000, bestE = 1000;
    // The best candidate so far is passed to bottomCandidate, so the element order can influence
    // which kind 3 strokes are admitted.
    for (int x = 1; x <= PadElementCount; ++x) {
        if (!bottomCandidate(x, i, j, h, k, P, wd))
            continue;
        const int d = PointDistance(Left(x), P) + PointDistance(Right(x), Bottom(i));
        const int v = std::abs(Left(x).Y - P.Y) + std::abs(Right(x).Y - Bottom(i).Y);
        // The smallest sum of end gaps wins. The element right after the current best may also
        // replace it if it lies lower and is less than 20 percent worse: after 50, a gap of 59 is
        // still accepted. In both cases the vertical gap must stay below 1.5 times the best one.
        if ((d < bestD || (k != 0 && x == k + 1 && Bottom(x).Y > Bottom(k).Y && d < 1.2 * bestD)) && v < 1.5 * bestE) {
            k = x;
            bestD = d;
            bestE = v;
        }
    }
    if (k == 0)
        return;
    // Repeats the search now that k is known, with the top of k instead of the stem's foot as the
    // lower limit.
    h = Member(FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && CentreWithinXSpanOf(h, i) && YInsideSpan(Left(h), Left(i), Top(k), 5);
    }));
    // Early drops.
    if (Kind(k) == 4 && Kind(i) == 5 && h == 0 && (Right(k).X > Right(i).X || PointsRoughlyNear(Bottom(i), Right(k))))
        return;
    if (KindIs(i, {5, 10}) && XInsideSpan(Top(j), Left(i), Right(i), 3) && Left(k).X + WP(k, 3) > Right(j).X)
        return;
    // Kind 29 is accepted only in writing order and with close joints: for i = 5 the stem must be
    // 4 and the bottom between 5 and 9.
    if (Kind(i) == 29 && !(j == i - 1 && i <= k && k <= i + 4 && PointsNear(Top(j), Left(i))
                           && PointsRoughlyNear(Bottom(j), Left(k))))
        return;
    // The bottom hangs too far below a flat bent stroke. If the stem is 40 high and ends at 100, a
    // left end below 140 meets the stem's half of this test; the right side must fail likewise.
    if (h != 0 && W(i) > 1.5 * H(i) && H(j) < Left(k).Y - P.Y && H(i) < Right(k).Y - Bottom(i).Y)
        return;
    // Kind 2 needs three consecutive elements, for example 4, 5 and 6 as stem, i and bottom.
    if (Kind(i) == 2 && !(j == i - 1 && k == i + 1))
        return;
    // A horizontal continuing the bottom beyond the box.
    int e = 0;
    // Only of interest when the centre of i is not above k. The stroke e then lies level with k on
    // the side k leaves open, touching either P or the foot of i, so k is just one piece of a
    // broken line.
    if ((k == i + 1 || k == i + 2) && (Centre(i).X < Left(k).X || Centre(i).X > Right(k).X))
        e = Member(FirstElement([&](int e) {
            return e != k && IsHorizontalLike(e, "B")
                   && ((PointsNear(Left(e), P) && near(Left(k).Y, Right(e).Y, 12) && Right(e).X < Left(k).X
                        && Centre(i).X > Right(e).X)
                       || (PointsNear(Right(e), Bottom(i)) && near(Right(k).Y, Left(e).Y, 12) && Right(k).X < Left(e).X
                           && Centre(i).X < Left(e).X));
        }));
    int b = 0;
    // The first group of blockers is sought only for broad shapes: at H(i) = 100 the width must
    // exceed 130.
    const bool searchA = Right(i).X - Left(j).X > 1.3 * H(i);
    if (searchA) {
        b = Member(FirstElement([&](int x) {
            if (IsOnlyStrokeAbove(x, i, 1, 5) && h == 0)
                return true;
            // An upright through k blocks when it belongs mostly to what lies below. With the
            // bottom of k at 100 and the upright starting at 90, it must end below 120.
            if (IsVerticalLike(x, "B") && H(x) > 3 * W(x) && x != j && h == 0 && YInsideSpan(Bottom(k), Top(x), Bottom(x), 20)
                && Top(x).Y > Top(i).Y && XInsideSpan(Top(x), Left(k), Right(k), 5) && !SameYSpan10(x, i)
                && Bottom(x).Y - Bottom(k).Y > 2 * (Bottom(k).Y - Top(x).Y)
                && !(x < PadElementCount && MatchesHookKinds(x + 1) && SameYSpan(x, x + 1)
                     && XInsideSpan(Top(x + 1), Top(x), Right(i), 100)))
                return true;
            // For a bottom narrower than two thirds of i, an upright that comes from above i and
            // ends beside k blocks as well.
            if (IsVerticalLike(x, "B") && 1.5 * W(k) < W(i) && XInsideSpan(Bottom(x), Left(i), Right(i), 4)
                && YInsideSpan(Top(i), Top(x), Bottom(x), 8) && (Bottom(x).X < Left(k).X || Bottom(x).X > Right(k).X))
                return true;
            return KindIs(x, {20, 43, 47, 66}) && CentreWithinXSpanOf(k, x) && CentreWithinXSpanOf(x, i)
                   && YInsideSpan(Top(x), Top(i), Bottom(k), 15);
        }));
        // Lifts the block when the left-falling stroke starts level with i and a kind 13 or 19
        // element begins at the underside of k.
        if (b != 0 && IsLeftFalling(b) && near(Top(b).Y, Top(i).Y, 12)
            && found(FirstElement([&](int y) {
                   return KindIs(y, {13, 19}) && XInsideSpan(Top(y), Left(k), Right(k), 8) && near(Top(y).Y, Bottom(k).Y, 12);
               })))
            b = 0;
    }
    // On the first pass only: k starts well to the right of the stem, and another upright inside i
    // meets its left end, so k belongs to that upright instead.
    if (searchA && b == 0 && RecognitionPass == 1 && Right(j).X + WP(i, 7) < Left(k).X)
        b = Member(FirstElement([&](int x) {
            return x != j && IsVerticalLike(x, "B") && PointsRoughlyNear(Top(x), Left(k)) && Top(x).Y + HP(x, 5) > Left(k).Y
                   && PointInsideStroke(Top(x), i) && near(Bottom(x).Y, Bottom(i).Y, 8);
        }));
    // Concerns a stem that leans left going down, by more than a quarter of its height (over 25
    // for a height of 100), with h and k both running past i on the right. A tall upright of kind
    // 1 or 3 inside i then blocks.
    if (h != 0 && KindIs(i, {5, 10, 12, 17, 20, 59, 98, 124, 140}) && Bottom(j).X < Top(j).X && 4 * W(j) > H(j)
        && Left(k).X > P.X && PointInsideBox(Left(i), Top(j), P, -5, 5) && Right(h).X > Right(i).X
        && Right(k).X > Bottom(i).X)
        b = Member(FirstElement([&](int x) {
            return x != j && KindIs(x, {1, 3}) && IsTallElement(x) && IsWithinXSpanOf(x, i) && SameYSpan(x, i);
        }));
    // Upper edge of the whole shape, the reference for the height proportions tested below.
    const int T = std::min(Top(i).Y, Top(j).Y);
    // Further counter-indications, each while nothing blocks yet.
    if (b == 0) {
        if (Left(k).X < P.X && Right(k).X > Bottom(i).X) {
            // When k overhangs both feet, two or more uprights rising through the top of i,
            // together with a horizontal inside, end the attempt.
            const int n = CountElements([&](int x) {
                return x != j && IsVerticalLike(x, "B") && Top(x).Y < Top(i).Y && Centre(i).Y < Bottom(x).Y
                       && IsWithinXSpanOf(x, i);
            });
            if (n > 1 && found(FirstElement([&](int y) {
                    return IsHorizontalLike(y, "B") && CentreWithinXSpanOf(y, k) && IsWithinYSpanOf(y, i);
                })))
                return;
        }
    }
    // Both feet reach well below k, so k looks like another inner stroke and h itself becomes the
    // blocker. With T = 0 and both feet at 100, the ends of k must lie above 80.
    if (b == 0 && h != 0 && !KindIs(i, {20, 58}) && 5 * (P.Y - Left(k).Y) > P.Y - T
        && 5 * (Bottom(i).Y - Right(k).Y) > Bottom(i).Y - T)
        b = h;
    if (b == 0) {
        b = Member(FirstElement([&](int x) {
            return Top(x).Y > Top(i).Y && Left(x).X > Left(j).X - DU() && Right(x).X < Right(i).X + DU()
                   && ((KindIs(x, {45, 51}) && IsWithinYSpanOf(k, x))
                       || (KindIs(x, {5, 10, 98}) && near(Bottom(x).Y, Bottom(k).Y, 8) && Top(x).Y < Top(k).Y
                           && !IsHorizontalLike(x, "B")));
        }));
        // Kinds 5, 10 and 98 block only if an upright between them and k backs them up; kinds 45
        // and 51 block by themselves.
        if (b != 0 && KindIs(b, {5, 10, 98})
            && !found(FirstElement([&](int y) {
                   return y != i && y != j && KindIs(y, {1, 3, 16, 25}) && YInsideSpan(Top(y), Top(b), Bottom(k), 20)
                          && XInsideStroke(Top(y), b, 10) && XInsideStroke(Top(y), k, 5);
               })))
            b = 0;
    }
    if (b == 0 && KindIs(i, {12, 17, 98}))
        b = Member(FirstElement([&](int x) { return CrossesVertical(k, x, 5) && Top(i).Y + HP(i, 4) < Top(x).Y; }));
    // The bottom is narrower than the box here, so it may be the head of something written below.
    // The searches in this branch look for strokes hanging from its underside.
    if (b == 0 && h == 0
        && ((Left(k).X > P.X && Right(k).X < Bottom(i).X)
            || (Kind(i) == 43 && Left(i).X + WP(i, 7) < Left(k).X && Right(i).X - WP(i, 7) > Right(k).X))) {
        const int f = Member(FirstElement([&](int f) {
            return KindIs(f, {3, 9, 152}) && XInsideSpan(Top(f), Left(k), Right(k), 7) && near(Top(f).Y, Bottom(k).Y, 20);
        }));
        // Kinds 9 and 152 under k block at once. A kind 3 stroke blocks only with a partner at its
        // foot or a bent stroke beginning along it, and most of those bent kinds need one more
        // stroke as confirmation.
        if (f != 0 && KindIs(f, {9, 152})) {
            b = f;
        } else if (f != 0 && Kind(f) == 3) {
            b = Member(FirstElement([&](int x) {
                return (KindIs(x, {2, 3, 151}) && x != f && x != k
                        && (PointsNear(Bottom(f), Left(x))
                            || (XInsideSpan(Bottom(f), Left(x), Right(x), 7) && near(Bottom(f).Y, Left(x).Y, 10)
                                && Centre(f).Y < Bottom(x).Y)))
                       || (KindIs(x, {5, 10, 20, 57, 59, 66}) && x != i
                           && (PointsRoughlyNear(First(x), Top(f)) || PointInsideBox(First(x), Top(f), Bottom(f), -4, 5)));
            }));
            if (b != 0 && KindIs(b, {5, 10, 20, 57, 59})
                && !found(FirstElement([&](int y) {
                       return (KindIs(y, {13, 19, 103}) && XInsideSpan(Top(y), Top(f), Right(k), 10)
                               && near(Top(y).Y, Bottom(k).Y, 20))
                              || (IsVerticalLike(y, "B") && SameYSpan(b, y) && PointsNear(Top(y), Left(b))
                                  && PointInsideBox(First(b), Top(f), Bottom(f), 5, 5));
                   })))
                b = 0;
        }
        if (b == 0) {
            const int g = FirstElement([&](int g) {
                return KindIs(g, {16, 48}) && IsTallElement(g) && XInsideStroke(Top(g), k, 4) && near(Top(g).Y, Bottom(k).Y, 15)
                       && NothingBetweenVertically(k, g);
            });
            int scratch = 0;
            // The tall stroke under k blocks only if no left-falling stroke meets it. The value
            // left in scratch is not used.
            if (found(g) && !found(FirstElement([&](int y) { return LeftFallerMeetsStroke(y, g, scratch, false); })))
                b = g;
        }
    }
    if (b == 0 && Left(k).X > P.X)
        b = Member(FirstElement([&](int x) {
            if (!(IsVerticalLike(x, "B") && PointsRoughlyNear(Bottom(x), Left(k))
                  && PointDistance(Bottom(x), Left(k)) < PointDistance(P, Left(k))))
                return false;
            // An upright hanging from i is tolerated as an inner stroke. For H(i) = 120 a height
            // over 100 is enough; over 40 it must also cross h, with C() read after that
            // StrokesCross call.
            const bool standsOnI = SameYSpan(i, x) && XInsideStroke(Top(x), i, 3)
                                   && (1.2 * H(x) > H(i)
                                       || (3 * H(x) > H(i) && h != 0 && StrokesCross(x, h) && XInsideStroke(C(), h, 7)
                                           && YInsideStroke(C(), x, 7)));
            return !standsOnI;
        }));
    if (b == 0)
        b = Member(FirstElement([&](int x) {
            // A dot near the gap between i and k blocks. With the foot of i at 100 and the bottom
            // of k at 120, the dot's bottom must lie between 80 and 120.
            return (IsDotLikeElement(x) && CentreWithinXSpanOf(x, i) && Bottom(x).Y < Bottom(k).Y
                    && std::abs(Bottom(i).Y - Bottom(x).Y) < Bottom(k).Y - Bottom(i).Y)
                   || (IsHookedElement(x, 0) && CentreWithinXSpanOf(x, i) && YInsideSpan(Top(x), Top(i), Bottom(i), 10)
                       && near(Bottom(x).Y, Bottom(i).Y, 5));
        }));
    // The stem reaches noticeably below k: with T = 0 and the left end of k at 80, P.Y must exceed
    // 90. A bent stroke starting less than half as far from P as k does is then the better
    // partner.
    if (b == 0 && 8 * (P.Y - Left(k).Y) > Left(k).Y - T) {
        b = Member(FirstElement([&](int x) {
            return x != i && KindIs(x, {5, 10, 15, 17, 20, 98}) && PointsRoughlyNear(Left(x), P)
                   && P.Y - HP(j, 3) < Left(x).Y && 2 * PointDistance(Left(x), P) < PointDistance(P, Left(k));
        }));
        // A bent stroke that does not quite touch P loses its claim when a kind 1 or 3 upright
        // leads down to its top edge.
        if (b != 0 && !PointsNear(Left(b), P)
            && found(FirstElement([&](int y) {
                   return KindIs(y, {1, 3}) && YInsideSpan(Top(b), Top(y), Bottom(y), 10)
                          && YInsideSpan(Top(y), Bottom(k), Top(b), -5) && XInsideSpan(Top(y), Left(b), Right(b), 15);
               })))
            b = 0;
    }
    // With i hanging below k and no inner horizontal, another horizontal near the foot of i is
    // preferred as the bottom. A kind 20 stroke that touches both its neighbours is exempt.
    if (b == 0 && KindIs(i, {5, 10, 20}) && IsLeftFalling(j) && Bottom(i).Y - HP(i, 7) > Right(k).Y
        && Left(i).Y + HP(i, 10) > Top(j).Y && h == 0
        && !(Kind(i) == 20 && PointsNear(Right(k), Bottom(i)) && PointsNear(Top(j), Left(i))))
        b = Member(FirstElement([&](int x) {
            return x != k && IsHorizontalLike(x, "B") && CentreWithinXSpanOf(i, x) && near(Bottom(i).Y, Top(x).Y, 15);
        }));
    if (b == 0) {
        const int v = FirstElement([&](int v) {
            return IsVerticalLike(v, "B") && XInsideSpan(Top(v), Left(i), Right(i), 4) && Top(v).Y < Top(i).Y
                   && Centre(i).Y <= Bottom(v).Y;
        });
        if (found(v)) {
            // Four or five short strokes of kind 2 or 4 around an upright that rises through the
            // top of i form a different shape, so the attempt ends.
            const int n = CountElements([&](int y) {
                return KindIs(y, {2, 4}) && Left(y).X > Left(j).X && Right(y).X < Right(i).X && Top(y).Y > Top(i).Y
                       && Bottom(y).Y < Bottom(k).Y;
            });
            if (n == 4 || n == 5)
                return;
        }
        const auto under = [&](int x, int kind) {
            return Kind(x) == kind && XInsideStroke(Top(x), k, 10) && near(Top(x).Y, Bottom(k).Y, 10);
        };
        // Kinds 90 and 91 have to be present together under k; one alone changes nothing.
        if (found(FirstElement([&](int x) { return under(x, 90); })) && found(FirstElement([&](int y) { return under(y, 91); })))
            return;
        if (Right(k).X > Bottom(i).X) {
            // A stroke falling from above the shape to the level of k or lower ends the attempt.
            // Kinds 29 and 30 suffice alone, while a plain left-falling stroke needs a kind 4
            // partner on its right.
            const int x = FirstElement([&](int x) {
                return (IsLeftFalling(x) || KindIs(x, {29, 30})) && Top(x).Y < T && Bottom(x).Y >= Bottom(k).Y
                       && XInsideSpan(Top(x), Top(j), Right(i), 8);
            });
            if (found(x)) {
                if (KindIs(x, {29, 30}))
                    return;
                if (found(FirstElement([&](int y) {
                        return Kind(y) == 4 && YInsideSpan(Top(y), Top(x), Bottom(x), 8)
                               && (near(Right(x).X, Left(y).X, 15) || XInsideSpan(Top(y), Centre(x), Right(x), 20));
                    })))
                    return;
            }
        }
    }
    if (b == 0 && Left(k).X > P.X && Right(k).X < Bottom(i).X)
        b = Member(FirstElement([&](int x) {
            return KindIs(x, {15, 17, 20, 33}) && CentreWithinXSpanOf(k, x) && CentreWithinXSpanOf(x, i)
                   && YInsideSpan(Bottom(k), Top(x), Bottom(x), 7) && Top(x).Y > Top(i).Y;
        }));
    if (b == 0) {
        if (IsWideElement(i) && Left(j).X + WP(i, 5) < Left(k).X
            && found(FirstElement([&](int x) {
                   return IsLeftFalling(x) && Top(x).Y > Top(i).Y && PointInsideBox(Left(k), Bottom(x), Top(x), 0, 7);
               })))
            return;
        int a = FirstElement([&](int a) { return IsOnlyStrokeAbove(a, k, 1, 5); });
        if (found(a)
            && !found(FirstElement([&](int y) {
                   return y != a && y != k && y != j && CentreWithinXSpanOf(y, i) && Top(i).Y - HP(i, 5) < Top(y).Y
                          && Bottom(k).Y + HP(i, 5) > Bottom(y).Y;
               }))
            && found(FirstElement([&](int x) { return ClosesFrameWith(x, i, a, false, 0); })))
            return;
        // An upright starting at k and lying mostly below it, together with a left-falling stroke
        // beside i, shows that k belongs to the group underneath.
        const int y = FirstElement([&](int y) {
            return IsVerticalLike(y, "B") && XInsideStroke(Top(y), k, 4) && Top(y).Y < Bottom(i).Y
                   && near(Top(y).Y, Bottom(k).Y, 15) && Centre(y).Y > Bottom(k).Y;
        });
        if (found(y) && found(FirstElement([&](int x) {
                return x != j && IsLeftFalling(x) && IsBesideVertically(x, i) && XInsideStroke(Top(x), i, 10);
            })))
            return;
        if (Bottom(i).Y - HP(i, 5) > Bottom(k).Y
            && found(FirstElement([&](int y) {
                   return y != i && y != j && KindIs(y, {1, 20, 43}) && PointsNear(Vn(y), Right(k)) && IsInsideElement(y, i)
                          && Centre(i).X < Right(y).X;
               })))
            return;
    }
    // A horizontal between the inner one and the bottom: radical 520.
    if (b == 0 && h != 0 && Left(k).Y < P.Y && Bottom(i).Y > Right(k).Y) {
        // Looks for a wider kind 2 stroke that passes both feet more closely than k does. It is
        // then the real bottom, and k is the second inner horizontal.
        const int x = FirstElement([&](int x) {
            return x != k && x != h && Kind(x) == 2 && Left(x).X < P.X && Bottom(i).X < Right(x).X
                   && DistanceToStroke(P, x) < PointDistance(P, Left(k))
                   && DistanceToStroke(Bottom(i), x) < PointDistance(Bottom(i), Right(k));
        });
        if (found(x) && !found(FirstElement([&](int y) {
                return IsRecognizedElement(y) && IsNotAmong(y, j, k, h, x, 0, 0, 0, 0) && IsInsideElement(y, i);
            }))) {
            addRadical8("R1.65", 520, i, j, k, h, x, 0, 0, 0);
            // The radical now accounts for these strokes, so b is set to keep the merge into kind
            // 66 from running as well.
            b = x;
        }
    }
    // Both feet extend well below k and exactly one horizontal lies above it within the stem's
    // height, so k is treated as no bottom. Two or more horizontals do not trigger this.
    if (b == 0 && Bottom(i).Y - HP(i, 4) > Right(k).Y && P.Y - HP(j, 10) > Left(k).Y
        && CountElements([&](int y) {
               return IsHorizontalLike(y, "B") && CentreWithinXSpanOf(y, i) && IsWithinYSpanOf(y, j) && Bottom(y).Y < Top(k).Y;
           }) == 1)
        return;
    // The four flags are worked out before the merge, while j still has the stem's own outline.
    // This one means that the stem pierces i and that k overhangs both feet.
    bool f1 = Top(j).Y < Top(i).Y && Left(i).X < Top(j).X && Left(k).X < P.X && Right(k).X > Bottom(i).X;
    const bool f2 = P.X - WP(i, 10) >= Left(k).X && Bottom(i).X + WP(i, 10) < Right(k).X;
    const bool f3 = KindIs(i, {12, 17}) && Bottom(i).Y > Left(k).Y;
    // The bottom hangs clear of both legs, with a gap of more than DU() at each corner.
    const bool f4 = Top(k).Y > Bottom(i).Y && Top(k).Y > Bottom(j).Y && PointDistance(Left(k), Bottom(j)) > DU()
                    && PointDistance(Right(k), Bottom(i)) > DU();
    if (e == 0 && b == 0) {
        MergeStrokeRun(j, i, k, 66);
        // The kind is checked because the merge need not have produced a box; only a real one is
        // traced.
        if (Kind(j) == 66)
            TraceRuleWith(TraceSet, "R1.65", [&] {
                return "merged " + std::to_string(i) + ", " + std::to_string(k) + " into " + std::to_string(j) + " as kind 66";
            });
    } else {
        // Only f1 depends on a completed merge. The other three flags are still written to the
        // stem below.
        f1 = false;
    }
    TPadElement& stem = El(j);
    if (f1)
        stem.Tags(11) = 533;
    if (f2)
        stem.Tags(8) = 109;
    if (f3)
        stem.Tags(8) = 463;
    if (f4)
        stem.Tags(6) = 910;
    // The remaining values describe a finished box, so anything else stops here.
    if (Kind(j) != 66)
        return;
    // Signed distance from the underside of k to the stem's old foot: 105 against 100 gives 5, and
    // a negative value means the foot ends above it.
    stem.Tags(12) = P.Y - Bottom(k).Y;
    // Records a crossed lower right corner when both strokes clearly overshoot. A bottom 150 wide
    // must run more than 10 past the crossing, and a bent stroke 100 high more than 10 below it.
    // StrokesCross must come before the reads of C(), which is also stored two lines further on.
    if (Right(k).X > Bottom(i).X && Bottom(i).Y > Bottom(k).Y && h != 0 && W(h) > 1.1 * W(j) && StrokesCross(i, k)
        && W(k) < 15 * (Right(k).X - C().X) && H(i) < 10 * (Bottom(i).Y - C().Y)) {
        stem.Tags(7) = 311;
        stem.AuxPoints(1) = C();
    }
}

}  // namespace

void ruleSet1Block43()
{
    // The seed test runs immediately before the rule for each element, so it sees kinds and tags
    // changed by earlier seeds.
    ForEachSeedElement([](int i) {
        if (seed43(i))
            rule1_65(i);
    });
}

}  // namespace recogniser::set1
