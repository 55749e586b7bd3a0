// Assembly set 6, blocks 1 to 12: hooks with a dot or a right-falling
// stroke (and the three-dot form), verticals with a bar, dots and falling
// strokes, a row of four dots, the kind-79, 6/176 and 44 elements, two bars
// with a left-falling stroke and a dot between, and kind-51 elements.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set6first {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
int HPart(int e, int d) { return ElementHeightPart(e, d); }
int WPart(int e, int d) { return ElementWidthPart(e, d); }
int Dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
// Returns a reference to slot 1 of the shared crossing table, not a copy. Callers run StrokesCross
// on the pair they mean before reading it, because the slot says nothing about which strokes it
// belongs to.
const PadPoint& C1() { return CrossingPoints[1]; }
bool Absorbed(int e) { return Kind(e) == KindAbsorbed; }

// Seeds of blocks 2 and 3: a hook or bent stroke, or a kind-10 hook whose
// second leg is not short.
bool hookSeed(int i, std::initializer_list<int> kinds)
{
    // The leg test rejects a kind-10 hook whose second leg is half the first or less: with a first
    // leg of 20, a second leg of 11 passes and one of 10 does not.
    return KindIs(i, kinds) || (Kind(i) == 10 && 2 * SegmentLength(i, 2) > SegmentLength(i, 1));
}

// R6.3's partner (R6.7 continues its search).
bool rule6_3Partner(int i, int k)
{
    // The partner ends level with the seed at the bottom, yet its last point lies above the seed's
    // top, since Y grows downwards here.
    return Kind(k) == 34 && SameXSpan8(k, i) && near(Bottom(k).Y, Bottom(i).Y, 5) && Last(k).Y < Top(i).Y;
}

// R6.4's partner (R6.6 continues its search).
bool rule6_4Partner(int i, int j, int l)
{
    // The bar j may itself pass the dot test, so it is excluded by index. The dot must start to
    // the right of the bar's top point.
    return IsDotStroke(l, 5, 2) && l != j && IsInsideElement(l, i) && Left(l).X > Top(j).X;
}

// R6.9 and R6.10: the hook of kind 5 or 15 with a right-falling stroke
// from its corner, alone or with three dots.
void rules6_9To6_10(int i)
{
    const int j2 = FirstElement([&](int j2) {
        // A stroke that ends short of the hook's right edge is dropped before the costlier corner
        // tests.
        if (!(Kind(j2) == 4 && Right(j2).X > Right(i).X))
            return false;
        // Three alternative ways to count as starting at the corner: close to the second vertex,
        // level with the hook's top but a little to its right (by less than the hook's width), or
        // inside the box from the corner down to the hook's bottom.
        const bool nearCorner = PointsRoughlyNear(V(i, 2), First(j2))
                                || (near(Top(i).Y, Top(j2).Y, 10) && Left(j2).X > Right(i).X
                                    && Right(i).X + W(i) > Left(j2).X)
                                || PointInsideBox(First(j2), V(i, 2), Bottom(i), -8, 20);
        if (!nearCorner)
            return false;
        // The stroke must also start above and to the right of the hook's centre, which rules out
        // one that merely passes near the corner from the hook's left or lower half.
        const PadPoint c = Centre(i);
        return c.X < First(j2).X && c.Y > First(j2).Y;
    });
    if (!found(j2))
        return;

    // R6.9 (132).
    const int k = FirstElement([&](int k) {
        // The first of the three dots sits by the hook itself, between its bottom and right
        // points, unlike the next two, which lie under the falling stroke.
        return k != j2 && IsDotStroke(k, 5, 0) && PointInsideBox(Right(k), Bottom(i), Right(i), 10, 40);
    });
    if (found(k)) {
        // Takes the candidate whose bottom is nearest the falling stroke. The next search repeats
        // the test without it, so l and m go into the radical in order of distance rather than of
        // index.
        const int l = MinElementBy(
            [&](int l) {
                return l != j2 && l != k && IsDotStroke(l, 5, 3)
                       && PointInsideBox(Bottom(l), V(i, 2), Right(j2), 0, -5);
            },
            [&](int l) { return DistanceToStroke(Bottom(l), j2); });
        if (found(l)) {
            const int m = MinElementBy(
                [&](int m) {
                    return m != k && m != j2 && m != l && IsDotStroke(m, 5, 3)
                           && PointInsideBox(Bottom(m), V(i, 2), Right(j2), 0, -5);
                },
                [&](int m) { return DistanceToStroke(Bottom(m), j2); });
            if (found(m)) {
                addRadical8("R6.9", 132, i, j2, k, l, m);
                // Once all three dots are found R6.10 is not tried, whatever addRadical8 reports.
                // If any dot is missing, control falls through to R6.10 instead.
                return;
            }
        }
    }

    // R6.10 (7013, 628).
    bool joins = PointsNear(V(i, 2), First(j2));
    // A start that is not close to the corner still joins if it lies in the box below it, provided
    // any crossing is within a tenth of the stroke's length from its start. For a length of 100, a
    // crossing 9 away joins and one 10 away does not.
    if (!joins && PointInsideBox(First(j2), V(i, 2), Bottom(i), 0, 20)) {
        const bool crosses = StrokesCross(i, j2);
        joins = !crosses || 10 * Dist(First(j2), C1()) < Len(j2);
    }
    if (joins) {
        // One shape, two codes: the mode decides which is recorded, never both, whereas R6.2 may
        // try both for the same pair.
        if (SequenceMode)
            addRadical("R6.10", 7013, i, j2);
        else
            addRadical("R6.10", 628, i, j2);
    }
}

// R6.16 step 3a / 4a: the later dot reaches low enough.
bool reachesLowEnough(int a, int b)
{
    // Normally b must reach below the top fifth of a, but if b follows a directly by index it may
    // end as much as half of a's height above a's top. With a's top at 100 and height 50, the
    // limits are 110 and 75. Two dots that are both small against the writing field pass without
    // either test.
    return Top(a).Y + HPart(a, 5) < Bottom(b).Y || (b == a + 1 && Top(a).Y - HPart(a, 2) < Bottom(b).Y)
           || (H(a) < QuilloFieldHeight / 10 && H(b) < QuilloFieldHeight / 15);
}

// R6.16 steps 1 to 9 for one seed.
void rule6_16(int i)
{
    // An optional element beneath the row. Tag value 1835 is the code R6.21 records for a kind-44
    // element. When p is missing, the row can still match; hasP then keeps the unusable index out
    // of the later tests.
    const int p = FirstElement([&](int p) {
        return (KindInSet(p, {6, 44, 79}) || El(p).Tags(9) == 1835) && SitsUnderStrokeEnd(i, p);
    });
    const bool hasP = found(p);

    // The bottoms must move strictly to the right at each step of the row, here and in the two
    // searches that follow, so the four indices are always different.
    const int j = FirstElement([&](int j) {
        if (!(IsDotStroke(j, 3, 3) && Bottom(j).X > Bottom(i).X && NothingBetweenHorizontally(i, j)))
            return false;
        // Neighbouring dots need some shared height, tested from several end points. Standing on
        // the same element p is accepted in place of that.
        return YSpan(Bottom(j), i, 0) || YSpan(Top(i), j, 0) || YSpan(Top(j), i, 0) || Top(i).Y == Top(j).Y
               || (hasP && SitsUnderStrokeEnd(j, p));
    });
    if (!found(j))
        return;

    const int k = FirstElement([&](int k) {
        if (!(IsDotStroke(k, 3, 3) && Bottom(k).X > Bottom(j).X))
            return false;
        // Height and reachesLowEnough are required together on this path. A dot resting on p may
        // skip both, but must then reach past p's left edge.
        if (NothingBetweenHorizontally(j, k)
            && ((Bottom(k).Y < Bottom(j).Y && Bottom(k).Y > Top(j).Y - HPart(j, 3)) || YSpan(Top(j), k, 0)
                || YSpan(Top(k), j, 0) || Top(k).Y == Top(i).Y || Top(k).Y == Top(j).Y)
            && reachesLowEnough(j, k))
            return true;
        return hasP && SitsUnderStrokeEnd(k, p) && Right(k).X > Left(p).X && NothingBetweenHorizontally(j, k);
    });
    if (!found(k))
        return;

    const int l = FirstElement([&](int l) {
        if (!(IsDotStroke(l, 3, 3) && Bottom(l).X > Bottom(k).X))
            return false;
        if (NothingBetweenHorizontally(k, l)
            && ((Bottom(l).Y < Bottom(k).Y && Bottom(l).Y > Top(k).Y - HPart(k, 2)) || YSpan(Top(k), l, 0)
                || YSpan(Top(l), k, 0) || Top(l).Y == Top(k).Y)
            && reachesLowEnough(k, l))
            return true;
        if (hasP && SitsUnderStrokeEnd(l, p) && Left(l).X > Left(p).X && NothingBetweenHorizontally(k, l))
            return true;
        // Last resort for a flat final stroke: a kind-2 stroke counts as the fourth dot if j, k
        // and l have consecutive indices, it is less than twice as high as k, and it starts within
        // half its own width of k's right edge.
        return Kind(l) == 2 && Kind(k) == 4 && l == k + 1 && k == j + 1 && NothingBetweenHorizontally(k, l)
               && H(l) < 2 * H(k) && Top(k).Y - HPart(k, 2) < Bottom(l).Y && Right(k).X + WPart(l, 2) > Left(l).X;
    });
    if (!found(l))
        return;

    // Step 5: drawn close together in order, unless a vertical with a dot
    // before it stands at the seed's left.
    const int dots[4] = {i, j, k, l};
    // Since the four indices differ, a largest difference below 4 means they are four consecutive
    // numbers in some order. Indices 5, 6, 7, 8 are compact, while 5, 6, 7, 9 are not.
    bool compact = true;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (std::abs(dots[a] - dots[b]) >= 4)
                compact = false;
    if (compact) {
        // Clearing compact does not refuse the row. It switches on the fifth-dot test and the
        // vetoes b, c, d, e and g, which a compact row is spared.
        const int n = FirstElement([&](int n) {
            return Kind(n) == 1 && IsWithinYSpanOf(i, n) && Top(n).X < Top(i).X && NothingBetweenHorizontally(n, i)
                   && 2 * DistanceToStroke(Left(i), n) < H(n);
        });
        if (found(n)) {
            const int o = FirstElement([&](int o) {
                return IsDotStroke(o, 3, 3) && IsWithinYSpanOf(o, n) && Top(o).X < Top(n).X
                       && NothingBetweenHorizontally(o, n) && 2 * DistanceToStroke(Right(o), n) < H(n);
            });
            if (found(o))
                compact = false;
        }
    }
    // One third of the row's full width, used by veto b. For a row from 0 to 90 the gap is 30, so
    // a space of 31 between two neighbours refuses it.
    const int gap = (Right(l).X - Left(i).X) / 3;

    // Step 7: a fifth dot in the row.
    if (!compact && KindIs(j, {1, 3})) {
        // A further dot at the right counts if its space is less than three times the one between
        // k and l: with 10 between those, it must be closer than 30. If k and l overlap, the
        // product is negative, so m has to overlap l by more than three times as much.
        const int m = FirstElement([&](int m) {
            return IsDotStroke(m, 3, 3) && Top(m).X > Top(l).X
                   && Left(m).X - Right(l).X < 3 * (Left(l).X - Right(k).X) && NothingBetweenHorizontally(l, m)
                   && (SameYSpan(l, m) || (Bottom(m).Y < Bottom(l).Y && Top(l).Y - HPart(l, 2) < Bottom(m).Y)
                       || YSpan(Bottom(l), m, 0) || YSpan(Top(m), l, 0) || Top(m).Y == Top(l).Y);
        });
        // Five dots are not this radical, so the seed is given up altogether rather than matched
        // with four of them.
        if (found(m))
            return;
    }

    // Step 8: the vetoes, in order.
    auto topIn = [](int x, int box) { return PointInsideBox(Top(x), Top(box), Bottom(box), 20, 20); };
    // A dot that starts within the body of i or k is part of a crossing or branching shape, not a
    // separate dot of the row.
    if (topIn(j, i) || topIn(k, i) || topIn(l, i) || topIn(j, k) || topIn(l, k))
        return;   // a
    if (!compact
        && (Left(j).X - Right(i).X > gap || Left(k).X - Right(j).X > gap || Left(l).X - Right(k).X > gap))
        return;   // b
    if (!compact) {   // c
        // Looks at neighbours only: a right-falling stroke followed by a left-falling one whose
        // bottoms meet forms a V rather than two dots.
        for (int a = 0; a < 3; ++a) {
            const int x = dots[a], y = dots[a + 1];
            if (Kind(x) == 4 && Kind(y) == 3 && PointsNear(Bottom(x), Bottom(y)))
                return;
        }
    }
    // A tall vertical between two falling strokes is refused. If both neighbours are 20 high, k at
    // 31 triggers this and k at 30 does not.
    if (!compact && KindIs(j, {3, 4}) && KindIs(l, {3, 4}) && Kind(k) == 1 && H(k) > 1.5 * H(l)
        && H(k) > 1.5 * H(j))
        return;   // d
    // Height contrast again, now for a stroke that looks vertical: more than twice the height of a
    // falling neighbour, or simply taller than both j and l when the kinds run 4, 3, vertical, 4.
    if (!compact
        && ((IsVerticalLike(j, "B") && KindIs(i, {3, 4}) && 2 * H(i) < H(j))
            || (IsVerticalLike(i, "B") && KindIs(j, {3, 4}) && 2 * H(j) < H(i))
            || (IsVerticalLike(k, "B") && Kind(i) == 4 && Kind(j) == 3 && Kind(l) == 4 && H(j) < H(k)
                && H(l) < H(k))))
        return;   // e
    // Not limited to loose rows: a wide stroke whose centre is already past the next dot's top
    // breaks the left-to-right order even when the indices are consecutive.
    if ((IsWideElement(j) && Centre(j).X > Top(k).X) || (IsWideElement(k) && Centre(k).X > Top(l).X))
        return;   // f
    // The left and right extremes cover all four dots, but tp and bt are chosen among i, j and k
    // alone. Step h makes its own choice from i, j and l, so the two pairs are not
    // interchangeable.
    const int lm = PickExtremeStroke4(i, j, k, l, "L");
    const int rm = PickExtremeStroke4(i, j, k, l, "R");
    const int tp = PickExtremeStroke(i, j, k, "T");
    const int bt = PickExtremeStroke(i, j, k, "B");
    auto isDot = [&](int n) { return n == i || n == j || n == k || n == l; };
    if (!compact) {   // g
        const int n = FirstElement([&](int n) {
            if (isDot(n) || KindInSet(n, {6, 15, 17, 44, 79}))
                return false;
            if (Kind(n) == KindAbsorbed) {
                // An absorbed element is judged by the element it was merged into, found through
                // its companion slot. The index is checked first because it is used to look up a
                // kind. Kind 15 is exempt when it stands by itself but not as an owner.
                const int owner = El(n).Companions[1];
                if (owner > 0 && IsStrokeIndex(owner) && KindIs(owner, {6, 17, 44, 79}))
                    return false;
            }
            // Any other element that starts within the row's width and overlaps its height, give
            // or take a quarter of the extreme dot's height, spoils a loose row.
            return XInsideSpan(Left(n), Left(lm), Right(rm), 0) && Bottom(n).Y > Bottom(tp).Y - HPart(tp, 4)
                   && Top(n).Y < Top(bt).Y + HPart(bt, 4);
        });
        if (found(n))
            return;
    }
    {   // h
        const int top = PickExtremeStroke(i, j, l, "T");
        const int bottom = PickExtremeStroke(i, j, l, "B");
        // Applies to compact rows as well, and has no exempt kinds: any element that lies wholly
        // between the row's top and bottom and overlaps it sideways refuses the match.
        const int o = FirstElement([&](int o) {
            return !isDot(o) && Top(o).Y > Top(top).Y && Bottom(o).Y < Bottom(bottom).Y && Left(lm).X < Right(o).X
                   && Right(rm).X > Left(o).X;
        });
        if (found(o))
            return;
    }
    {   // i: how far the dots overlap one another
        // c[a] counts the other dots that have a left or right end within dot a's width. One pair
        // that partly overlaps gives 1 to each, a total of 2.
        int c[4] = {0, 0, 0, 0};
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (a != b
                    && (XInsideSpan(Left(dots[b]), Left(dots[a]), Right(dots[a]), 0)
                        || XInsideSpan(Right(dots[b]), Left(dots[a]), Right(dots[a]), 0)))
                    ++c[a];
        // A neighbour lying entirely within the other's width is refused outright; 100 is just a
        // value that is sure to exceed the limit below.
        if (IsWithinXSpanOf(j, i) || IsWithinXSpanOf(i, j) || IsWithinXSpanOf(j, k) || IsWithinXSpanOf(k, j)
            || IsWithinXSpanOf(k, l) || IsWithinXSpanOf(l, k))
            c[0] = 100;
        // One partly overlapping pair passes with its total of 2. Two such pairs give 4 and are
        // refused, as is a single dot overlapped by two others.
        if (c[0] > 1 || c[1] > 1 || c[2] > 1 || c[3] > 1 || c[0] + c[1] + c[2] + c[3] >= 3)
            return;
    }
    if (Kind(i) == 3 && Kind(j) == 4 && Kind(k) == 3 && Kind(l) == 4)
        return;   // j
    // Here i, j and k form a group of their own around a tall middle vertical, and l is the
    // outsider: it sticks out above or below j, or stands farther from k than k does from i. The
    // next veto mirrors this with i as the outsider.
    if (Kind(i) == 3 && Kind(j) == 1 && Kind(k) == 4 && H(j) > 1.5 * H(i) && H(j) > 1.5 * H(k) && H(j) > H(l)
        && (Top(l).Y < Top(j).Y || Bottom(l).Y > Bottom(j).Y || Left(l).X - Right(k).X > Left(k).X - Right(i).X))
        return;   // k
    if (Kind(j) == 3 && Kind(k) == 1 && Kind(l) == 4 && H(k) > 1.5 * H(j) && H(k) > 1.5 * H(l) && H(k) > H(i)
        && (Top(i).Y < Top(k).Y || Bottom(i).Y > Bottom(k).Y || Left(j).X - Right(i).X > Left(l).X - Right(j).X))
        return;   // l
    // The same falling, vertical, falling group, this time beside a stroke more than twice as high
    // as its outer members. Unless that stroke is a true kind 1, it must also exceed a tenth of
    // the field height. The veto after this is the mirror image.
    if (IsVerticalLike(i, "B") && Kind(j) == 3 && Kind(k) == 1 && Kind(l) == 4 && 2 * H(j) < H(i)
        && 2 * H(l) < H(i) && 1.5 * H(j) < H(k) && 1.5 * H(l) < H(k) && H(i) > H(k)
        && (Kind(i) == 1 || 10 * H(i) > QuilloFieldHeight))
        return;   // m
    if (IsVerticalLike(l, "B") && Kind(i) == 3 && Kind(j) == 1 && Kind(k) == 4 && 2 * H(i) < H(l)
        && 2 * H(k) < H(l) && 1.5 * H(i) < H(j) && 1.5 * H(k) < H(j) && H(l) > H(j)
        && (Kind(l) == 1 || 10 * H(l) > QuilloFieldHeight))
        return;   // n
    if (Kind(j) == 3 && KindIs(i, {1, 3}) && Kind(k) == 4 && KindIs(l, {1, 3}) && IsWithinYSpanOf(i, j)
        && IsWithinYSpanOf(l, j) && Top(k).Y > Top(i).Y && 1.4 * H(i) < H(j) && Right(j).X + WPart(j, 5) > Left(k).X)
        return;   // o
    if (Kind(i) == 4 && (IsVerticalLike(j, "B") || Kind(j) == 4) && IsVerticalLike(k, "B") && Kind(l) == 3) {   // p
        // The kinds alone do not refuse this pattern. It also takes a bar just below the lowest of
        // i, j and k that runs from left of j's foot to right of l's.
        const int low = PickExtremeStroke(i, j, k, "B");
        const int q = FirstElement([&](int q) {
            return Kind(q) == 2 && near(Top(q).Y, Bottom(low).Y, 15) && Left(q).X < Bottom(j).X
                   && Right(q).X > Bottom(l).X;
        });
        if (found(q))
            return;
    }
    addRadical("R6.16", 387, i, j, k, l);
}

}  // namespace

// Block 1, R6.1 (397): a hook with a dot at its lower end.
void ruleSet6Block1()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10}))
            return;
        const int j = FirstElement([&](int j) {
            // The distance limit scales with the dot: for a dot 30 long, the hook's end may be 19
            // away (28.5) but not 20.
            if (!(IsDotStroke(j, 2, 6) && XSpan(Bottom(i), j, 10) && YSpan(Bottom(i), j, 10)
                  && DistanceToStroke(Last(i), j) * 1.5 < Len(j)))
                return false;
            if (!StrokesCross(i, j))
                return true;
            // A dot may cut through the hook once, and then only near its tip: the crossing must
            // be over five times closer to the hook's last point than to its right edge.
            return CrossingCount == 1 && 5 * Dist(C1(), Last(i)) < Dist(C1(), Right(i));
        });
        if (found(j))
            addRadicalIfInOrder("R6.1", 397, i, j);
    });
}

// Block 2, R6.2 to R6.10: a hook or bent stroke with a right-falling stroke.
void ruleSet6Block2()
{
    ForEachSeedElement([](int i) {
        if (!hookSeed(i, {5, 15, 57, 124}))
            return;
        // Both indices outlive the first searches, because R6.6 and R6.7 resume from them and so
        // pass over a partner that R6.4 or R6.3 has already used. Zero means that no search has
        // been made yet.
        int k = 0;
        int l = 0;
        const int j = FirstElement([&](int j) {
            // The stroke must start level with the hook's top or on the hook itself, share some
            // height with it, and be longer than a third of its height. Its start has to stay left
            // of the hook's right edge while its end reaches the right half or beyond.
            if (!(Kind(j) == 4 && (near(Top(i).Y, Top(j).Y, 7) || PointInsideStroke(Top(j), i))
                  && Bottom(j).Y > Top(i).Y && Bottom(i).Y > Top(j).Y && 3 * Len(j) > H(i)
                  && Top(j).X > First(i).X - U() && Top(j).X < Right(i).X - WPart(i, 8)
                  && Right(j).X > Right(i).X - WPart(i, 2)))
                return false;
            const int topDistance = DistanceToStroke(Top(j), i);
            const int bottomDistance = DistanceToStroke(Bottom(j), i);
            // The upper end has to be the attached one, so a stroke whose lower end is closer to
            // the hook is not a match.
            if (!(topDistance < bottomDistance))
                return false;
            // Measured again so NearestStrokePoint is the point nearest j's top.
            const int topAgain = DistanceToStroke(Top(j), i);
            if (!(2 * topAgain < Len(j)))
                return false;
            // Depends on the distance measured just above; another measurement placed in between
            // would replace NearestStrokePoint with a point for a different end.
            return Bottom(j).X > NearestStrokePoint.X && El(j).Tags(3) != 1165;
        });
        if (found(j)) {
            // Case A is a stroke that starts clearly below the hook's top, by more than a fifth of
            // its height: 21 for a height of 100, not 20. It may cross the hook only near its own
            // left end. If either part fails, case B is tried.
            bool caseA = H(i) < 5 * (Top(j).Y - Top(i).Y);
            if (caseA)
                caseA = !StrokesCross(j, i) || 3 * Dist(C1(), Left(j)) < Dist(Right(j), C1());
            if (caseA) {
                // R6.2 (7013, 628).
                addRadicalIfComplete("R6.2", 7013, i, j);
                // The limit is stricter for 628 than for 7013. With 60 from the crossing to the
                // right end, 7013 allows up to 19 on the left side and 628 only up to 5.
                if (!Absorbed(i) && (CrossingCount == 0 || 10 * Dist(C1(), Left(j)) < Dist(Right(j), C1())))
                    addRadicalIfInOrder("R6.2", 628, i, j);
            } else {
                bool caseB = StrokesCross(i, j) && 3 * Dist(C1(), Right(j)) > Dist(Left(j), C1());
                if (caseB) {
                    const int sense = StrokeBendSense(j);
                    // A negative bend sense is enough by itself. Otherwise the stroke must be
                    // short, under half the hook's height, or be unbent and start more than a
                    // quarter of the way down the hook.
                    caseB = sense < 0 || 2 * Len(j) < H(i) || (sense == 0 && Top(i).Y + HPart(i, 4) < Top(j).Y);
                }
                if (caseB) {
                    // R6.3 (1032).
                    k = FirstElement([&](int k) { return rule6_3Partner(i, k); });
                    if (found(k)) {
                        addRadical("R6.3", 1032, i, j, k);
                    } else {
                        // R6.4 (750).
                        if (StrokesCross(i, j)) {
                            // R6.4 is reached only when R6.3 found no partner, and a dot found
                            // here also holds back R6.5.
                            l = FirstElement([&](int l) { return rule6_4Partner(i, j, l); });
                            if (found(l))
                                addRadical("R6.4", 750, i, j, l);
                        }
                        // R6.5 (907).
                        if (!found(l) && CrossingCount == 1 && Left(i).Y + HPart(i, 8) < C1().Y
                            && 5 * Dist(C1(), Left(j)) > Dist(C1(), Right(j))
                            && Dist(C1(), Left(j)) < 4 * Dist(C1(), Right(j))) {
                            // The key point is written only when addRadical reports success;
                            // otherwise currentRadical would not be the entry meant here.
                            if (addRadical("R6.5", 907, i, j))
                                currentRadical().KeyPointA = First(i);
                        }
                    }
                }
            }
            // R6.6 to R6.8.
            if (!Absorbed(i) && StrokesCross(i, j)) {
                // These rules run after either case, even if an earlier rule has recorded this
                // pair, but not once the hook has been absorbed.
                l = ContinueElement(l, [&](int l) { return rule6_4Partner(i, j, l); });
                if (found(l)) {
                    addRadical("R6.6", 750, i, j, l);
                } else {
                    k = ContinueElement(k, [&](int k) { return rule6_3Partner(i, k); });
                    if (found(k)) {
                        addRadical("R6.7", 1032, i, j, k);
                    } else if (StrokesCross(i, j)
                               && !(CrossingCount == 1 && First(i).Y + HPart(i, 10) > C1().Y)) {
                        // R6.8 (175): the lower of two crossings.
                        const PadPoint p = (CrossingCount == 2 && CrossingPoints[2].Y > C1().Y) ? CrossingPoints[2]
                                                                                               : C1();
                        // The split may be far more uneven than in R6.5: with 20 on the right
                        // side, the left side may be anything from 3 to 799.
                        if (Top(i).Y + HPart(i, 8) < p.Y && 10 * Dist(p, Left(j)) > Dist(p, Right(j))
                            && Dist(p, Left(j)) < 40 * Dist(p, Right(j))) {
                            if (addRadical("R6.8", 175, i, j))
                                currentRadical().KeyPointA = First(i);
                        }
                    }
                }
            }
        }
        // Independent of whether j was found. The kind is read afresh, so a hook absorbed by an
        // earlier rule drops out, and so do the other seed kinds of this block.
        if (KindIs(i, {5, 15}))
            rules6_9To6_10(i);
    });
}

// Block 3, R6.11 (132): the hook with a right-falling stroke and three dots.
void ruleSet6Block3()
{
    ForEachSeedElement([](int i) {
        if (!hookSeed(i, {5, 15}))
            return;
        // In contrast to R6.9, the stroke is placed by the hook's width, not its corner. For a
        // hook 30 wide it must start less than 15 beyond the right edge and end more than 10
        // beyond it.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 4 && (near(Top(i).Y, Top(j).Y, 7) || PointInsideStroke(Top(j), i))
                   && Bottom(j).Y > Top(i).Y && Bottom(i).Y > Top(j).Y && Top(j).X > First(i).X - U()
                   && Right(i).X + WPart(i, 2) > Left(j).X && Right(i).X + WPart(i, 3) < Right(j).X
                   && DistanceToStroke(Left(j), i) < DistanceToStroke(Bottom(j), i);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return k != j && IsDotStroke(k, 5, 0) && PointInsideBox(Right(k), Bottom(i), Right(i), 10, 40);
        });
        if (!found(k))
            return;
        // Shared by the two dots under the stroke. The first two matches by index are used, not
        // the nearest, and the inequality tests keep one dot from filling two places.
        auto underBar = [&](int x) {
            return IsDotStroke(x, 3, 3) && PointInsideBox(Bottom(x), V(i, 2), Right(j), 0, -5);
        };
        const int l = FirstElement([&](int l) { return l != j && l != k && underBar(l); });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) { return m != j && m != k && m != l && underBar(m); });
        if (found(m))
            addRadical8("R6.11", 132, i, j, k, l, m);
    });
}

// Block 4, R6.12 and R6.13 (455, 1512): a vertical with a bar, a dot and
// two falling strokes.
void ruleSet6Block4()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        // The bar must cross near the vertical's top point sideways and leave enough of the
        // vertical below it, more than a quarter of the bar's own height.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 2 && XSpan(Top(i), j, 4) && YSpan(Top(j), i, 10)
                   && HPart(j, 4) < Bottom(i).Y - Bottom(j).Y;
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) { return DotAtUpperRight(k, j, 2); });
        if (!found(k))
            return;
        // The falling stroke has to begin in the area under the bar, at most one drawing unit
        // above the bar's left end and one unit right of the vertical, and be lower in height than
        // the vertical. The search for m mirrors this on the other side.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 3 && PointBetweenPoints(Top(l), Left(j), Right(j), Top(i), Bottom(i))
                   && Top(l).Y > Left(j).Y - U() && Top(l).X < Right(i).X + U() && Left(l).X < Right(i).X
                   && H(l) < H(i);
        });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) {
            return KindIs(m, {4, 13, 19}) && PointBetweenPoints(Top(m), Left(j), Right(j), Top(i), Bottom(i))
                   && Top(m).Y > Right(j).Y - U() && Top(m).X > Left(i).X - U() && Right(m).X > Left(i).X
                   && H(m) < H(i);
        });
        if (!found(m))
            return;
        // The last stroke's kind alone separates the two rules. Kinds 13 and 19 lead to R6.13,
        // which has neither the second-dot veto nor the check on the dot's position.
        if (Kind(m) == 4) {
            // R6.12: no second dot beside the first.
            const int n = FirstElement([&](int n) {
                return n != k && IsDotStroke(n, 5, 0)
                       && (DotAtUpperRight(n, j, 2) || YSpan(Bottom(n), k, 0) || YSpan(Bottom(k), n, 0));
            });
            if (!found(n) && Centre(k).X < Right(j).X)
                addRadical8("R6.12", 455, i, j, k, l, m);
        } else {
            addRadical8("R6.13", 1512, i, j, k, l, m);
        }
    });
}

// Block 5, R6.14 (1649): a vertical with a right-falling stroke, a dot
// and two left-falling strokes at its left.
void ruleSet6Block5()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        // The falling stroke starts beside the vertical and ends about level with its foot.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 4 && near(Top(i).X, Left(j).X, 15) && near(Bottom(i).Y, Bottom(j).Y, 10)
                   && YSpan(Top(j), i, 20);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return k != j && IsDotStroke(k, 3, 6) && Top(k).Y > Top(i).Y - 2 * U() && Top(k).Y < Centre(j).Y
                   && Top(k).X > Top(i).X && Top(k).X < Right(j).X + U();
        });
        if (!found(k))
            return;
        // The caller chooses which end must lie within the vertical's height: the bottom for l,
        // the top for m. One stroke can satisfy both, hence the check that m differs from l.
        // Dividing by 2.0 keeps the half, so a height of 25 allows 12.5 to the left.
        auto leftFaller = [&](int x, const PadPoint& end) {
            return Kind(x) == 3 && Len(x) < H(i) && YSpan(end, i, 10) && Top(x).X < Top(i).X
                   && Top(x).X > Top(i).X - H(i) / 2.0;
        };
        const int l = FirstElement([&](int l) { return leftFaller(l, Bottom(l)); });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) { return m != l && leftFaller(m, Top(m)); });
        if (!found(m))
            return;
        // Acts as a veto: the radical is recorded only if no element is found crossing at the
        // level of the vertical's foot.
        const int n = FirstElement([&](int n) { return CrossesHorizontal(i, n, Bottom(i).Y); });
        if (!found(n))
            addRadical8("R6.14", 1649, i, j, k, l, m);
    });
}

// Block 6, R6.15 (810): a vertical with a hook and a bar at its left.
void ruleSet6Block6()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 19 && near(Top(j).Y, Top(i).Y, 5) && YSpan(Right(j), i, 8)
                   && near(Right(j).X, Left(i).X, 10);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            // Kinds 32 and 47 must reach down to the vertical's foot by themselves. A plain bar is
            // excused, because a separate stroke found below has to complete it.
            return KindIs(k, {2, 32, 47}) && (Kind(k) == 2 || near(Bottom(k).Y, Bottom(i).Y, 5))
                   && Right(k).Y > Right(j).Y && YSpan(Right(k), i, 4) && near(Right(k).X, Left(i).X, 10);
        });
        if (!found(k))
            return;
        if (KindIs(k, {32, 47})) {
            // One element does the work of both the bar and the stroke under it, so its index
            // fills the third and fourth places.
            addRadical("R6.15", 810, i, j, k, k);
            return;
        }
        const int l = FirstElement([&](int l) {
            return KindIs(l, {1, 3}) && near(Top(l).Y, Bottom(k).Y, 10) && XSpan(Top(l), k, 10);
        });
        if (found(l))
            addRadical("R6.15", 810, i, j, k, l);
    });
}

// Block 7, R6.16 (387): four dots in a row.
void ruleSet6Block7()
{
    ForEachSeedElement([](int i) {
        // The seed passes a tighter first size limit than the later dots, 2 against 3, and the
        // rule is skipped altogether in sequence mode.
        if (IsDotStroke(i, 2, 3) && !SequenceMode)
            rule6_16(i);
    });
}

// Block 8, R6.17 and R6.18 (928, 1841, 19): the kind-79 element with its
// bars.
void ruleSet6Block8()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 79)
            return;
        TPadElement& e = El(i);
        // The bar starts at the element's left edge and may end anywhere from its second vertex to
        // its right edge. Its height is tested at the right end and again at the centre, so a
        // sloping bar can pass by either. For kind-79 elements formed by R6.20, the auxiliary
        // points used here are set in that rule.
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "B") && near(Left(j).X, Left(i).X, 10)
                   && (near(Right(j).X, V(i, 2).X, 5) || XInsideSpan(Right(j), V(i, 2), Right(i), 0)
                       || near(Right(j).X, Right(i).X, 10))
                   && (YInsideSpan(Right(j), V(i, 1), e.AuxPoints(1), 10)
                       || YInsideSpan(Centre(j), V(i, 1), e.AuxPoints(1), 10));
        });
        int k = FirstElement([&](int k) { return IsOnlyStrokeAbove(k, i, 2, 20); });
        int l = 0;
        if (!found(k)) {
            k = 0;
            l = FirstElement([&](int l) { return HangsFromStroke(l, i, k); });
        }
        if (!found(k))
            return;
        // The second bar lies lower, between the second vertex and the second auxiliary point.
        // Whether it exists chooses between 928 and 1841.
        const int m = FirstElement([&](int m) {
            return m != j && IsHorizontalLike(m, "B") && CentreWithinXSpanOf(m, i)
                   && YInsideSpan(Left(m), V(i, 2), e.AuxPoints(2), 10);
        });
        // R6.17; a missing bar j is no member and leaves the second key point.
        const bool added = found(m) ? addRadical("R6.17", 928, i, Member(j), k, m)
                                    : addRadical("R6.17", 1841, i, Member(j), k, 0);
        if (added) {
            currentRadical().KeyPointA = El(i).AuxPoints(1);
            if (found(j))
                currentRadical().KeyPointB = Left(j);
        }
        // R6.18.
        if (found(l))
            addRadical("R6.18", 19, l);
    });
}

// Block 9, R6.19 (3005): the kind-6 or 176 element with a bar and a
// right-falling stroke at its foot.
void ruleSet6Block9()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {6, 176}))
            return;
        // The bar must lie in the element's lower part, from its first auxiliary point to its
        // bottom, and the element's right end must rest within it.
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "B") && YInsideSpan(Bottom(j), El(i).AuxPoints(1), Bottom(i), 7)
                   && XInsideStroke(Right(i), j, 4);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4 && near(Top(j).Y, Centre(j).Y, 10) && XInsideStroke(Top(k), j, 4)
                   && near(Bottom(i).Y, Bottom(k).Y, 8);
        });
        if (found(k))
            addRadical("R6.19", 3005, i, j, k);
    });
}

// Block 10, R6.20 to R6.22: the kind-44 element, joined to a hook or a
// kind-48 stroke, or with its inner strokes (1835, 3012).
void ruleSet6Block10()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 44)
            return;
        const int j = FirstElement([&](int j) {
            return (KindIs(j, {5, 10, 20}) && PointsAdjacent(First(i), Bottom(j)))
                   || (Kind(j) == 48 && PointsAdjacent(First(i), Top(j)));
        });
        if (found(j)) {
            // R6.20.
            if (Kind(j) == 48) {
                // Both points are copied before the merge, since i is one of the strokes handed
                // over and its points may not survive it. The merged element is then read through
                // j, the first stroke passed.
                const PadPoint third = V(i, 3);
                const PadPoint start = First(i);
                mergeTraced("R6.20", j, i, 79, [&] { MergeStrokePair(j, i, 79); });
                // Written whether or not the merge was made.
                PadElements[j].AuxPoints(1) = third;
                PadElements[j].AuxPoints(2) = start;
            } else {
                // Here the kind-44 element comes first in the merge and the hook second, the
                // reverse of the kind-48 case, and no auxiliary points are written.
                mergeTraced("R6.20", i, j, 67, [&] { MergeStrokePair(i, j, 67); });
            }
        } else {
            // R6.21 (1835).
            const int v = FirstElement([&](int v) {
                // The vertical must start in the top third of the element, end below its top
                // quarter, and not go much lower than the first auxiliary point.
                return IsVerticalLike(v, "B") && XSpan(Top(v), i, 5) && near(Top(v).Y, Top(i).Y, 10)
                       && (near(Bottom(v).Y, El(i).AuxPoints(1).Y, 10) || Bottom(v).Y < El(i).AuxPoints(1).Y)
                       && Top(i).Y + HPart(i, 4) < Bottom(v).Y && Top(i).Y + HPart(i, 3) > Top(v).Y;
            });
            // The bars are measured against the vertical and each other; the
            // rule goes no further without them.
            const int k = !found(v) ? PadElementCount + 1 : FirstElement([&](int k) {
                return (IsHorizontalLike(k, "B") || IsDotLikeElement(k)) && SameXSpan8(k, i)
                       && near(Left(i).X, Left(k).X, 10) && YInsideSpan(Left(k), Top(i), El(i).AuxPoints(1), 10)
                       && Bottom(k).Y < Bottom(v).Y;
            });
            // PadElementCount + 1 is an index that found() rejects, so a missing vertical or first
            // bar carries through to here without its index being measured.
            const int l = !found(k) ? PadElementCount + 1 : FirstElement([&](int l) {
                return IsHorizontalLike(l, "B") && SameXSpan8(l, k) && near(Left(i).X, Left(l).X, 10)
                       && YInsideSpan(Left(l), Top(i), El(i).AuxPoints(1), 10);
            });
            const PadPoint third = V(i, 3);
            if (found(l)) {
                // With both bars present, the lower key point comes from the second bar. The
                // branch below has no such bar: it accepts a dot-like k alone but not a plain bar,
                // and sets only KeyPointB.
                if (addRadical("R6.21", 1835, i, v, k, l)) {
                    currentRadical().KeyPointA = Left(l);
                    currentRadical().KeyPointB = third;
                }
            } else if (found(k) && IsDotLikeElement(k)) {
                if (addRadical("R6.21", 1835, i, v, k, 0))
                    currentRadical().KeyPointB = third;
            }
        }
        // R6.22 (3012).
        if (Kind(i) != 44)
            return;
        const int v = FirstElement([&](int v) {
            if (!(IsVerticalLike(v, "B") && XInsideStroke(Top(v), i, 4) && SameYSpanLoose(i, v)))
                return false;
            // StrokesCross has to run first, because CrossingCount then describes this pair. The
            // vertical must cut the element exactly twice.
            const bool crosses = StrokesCross(i, v);
            return crosses && CrossingCount == 2;
        });
        if (!found(v))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3 && near(El(i).AuxPoints(1).Y, Top(k).Y, 10) && near(Bottom(v).Y, Bottom(k).Y, 5)
                   && near(Top(k).X, Centre(v).X, 10);
        });
        if (!found(k))
            return;
        // The hook test is looser than the one in R6.20, roughly near instead of adjacent, so a
        // hook that was too far away to be merged can still block this radical.
        const int hook = FirstElement([&](int l) {
            return KindIs(l, {5, 10, 20}) && PointsRoughlyNear(First(i), Bottom(l));
        });
        if (!found(hook))
            addRadical("R6.22", 3012, i, v, k);
    });
}

// Block 11, R6.23: two bars with a left-falling stroke and a dot between
// them become one kind-152 element.
void ruleSet6Block11()
{
    ForEachSeedElement([](int i) {
        if (!IsHorizontalLike(i, "L"))
            return;
        const int j = FirstElement([&](int j) {
            // The bars must be close compared with the lower one's width: with a space of 30
            // between them, it has to be wider than 60.
            return IsHorizontalLike(j, "L") && CentreWithinXSpanOf(i, j) && Top(j).Y > Bottom(i).Y
                   && W(j) > 2 * (Top(j).Y - Bottom(i).Y);
        });
        if (!found(j))
            return;
        int k = 0;
        // k is meaningful only when the count is exactly 1. That single element must then be a
        // left-falling stroke that links the two bars, touching the upper at its top and the lower
        // at its bottom.
        const int count = CountElements(
            [&](int n) { return IsWithinXSpanOf(n, j) && PointInsideBox(Centre(n), Left(i), Right(j), 5, 5); }, &k);
        if (!(count == 1 && Kind(k) == 3 && near(Top(k).Y, Bottom(i).Y, 7) && near(Bottom(k).Y, Top(j).Y, 7)))
            return;
        // The search resumes after j, so a dot with a lower index than the lower bar is not
        // considered.
        const int l = ContinueElement(j, [&](int l) {
            return IsDotStroke(l, 4, 1) && YSpan(Right(j), l, 8) && near(Right(j).X, Centre(l).X, 8);
        });
        // Supporting evidence only: a vertical starting at the lower bar, or another bar directly
        // above the upper one. It must exist, but it is not merged.
        const int m = FirstElement([&](int m) {
            return (IsVerticalLike(m, "B") && XSpan(Top(m), j, 4) && near(Top(m).Y, Centre(j).Y, 7))
                   || (IsHorizontalLike(m, "L") && Bottom(m).Y < Top(i).Y && CentreWithinXSpanOf(m, i) && m != j
                       && NothingBetweenVertically(m, i));
        });
        if (found(l) && found(m)) {
            // The lower bar survives as the merged element and takes in the falling stroke and the
            // dot; the upper bar stays separate. The kinds are checked afterwards so that the
            // trace reports only a merge that really happened.
            MergeStrokeTriple(j, k, l, 152);
            if (Kind(j) == 152 && Kind(k) == KindAbsorbed && Kind(l) == KindAbsorbed)
                TraceRuleWith(TraceSet, "R6.23", [&] {
                    return "merged " + std::to_string(k) + ", " + std::to_string(l) + " into " + std::to_string(j)
                           + " as kind 152";
                });
        }
    });
}

// Block 12, R6.24 to R6.28: the kind-51 element (merges into kinds 65 and
// 82; 6028, 28, 24).
void ruleSet6Block12()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 51)
            return;
        // R6.24.
        int j = FirstElement([&](int j) {
            // The stroke has to start where the kind-51 element starts and reach below it, with
            // its right edge near the element's last point.
            return KindIs(j, {1, 3}) && PointsNear(First(i), Top(j)) && near(Last(i).X, Right(j).X, 10)
                   && Bottom(j).Y > Bottom(i).Y;
        });
        bool toRule28 = false;
        if (found(j)) {
            mergeTraced("R6.24", j, i, 65, [&] { MergeStrokePair(j, i, 65); });
            // Set even if the merge was not made, so R6.27 is skipped either way; R6.28 checks the
            // kind again for itself.
            toRule28 = true;
        } else {
            // R6.25.
            bool added25 = false;
            // One element at the left and, in the next search, one at the right, both starting
            // below the top third and ending less than two drawing units below the kind-51
            // element's bottom.
            j = FirstElement([&](int j) {
                return KindIs(j, {3, 4, 8, 11, 14, 24, 38, 52, 103, 108, 129, 130, 137}) && Left(j).X < Left(i).X
                       && Bottom(j).Y < Bottom(i).Y + 2 * U() && Top(j).Y > Top(i).Y + HPart(i, 3);
            });
            if (found(j)) {
                const int k = FirstElement([&](int k) {
                    return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Left(k).X > Right(i).X - U()
                           && Bottom(k).Y < Bottom(i).Y + 2 * U() && Top(k).Y > Top(i).Y + HPart(i, 3);
                });
                if (found(k) && OnlyDotsLeft(i, j, k, 0)) {
                    addRadicalIfComplete("R6.25", 6028, i, j, k);
                    // Set whether or not the radical was recorded. It stops R6.26 from trying the
                    // same code, 6028, but unlike R6.26 it still lets R6.27 run.
                    added25 = true;
                }
            }
            if (!added25) {
                // R6.26.
                const int l = FirstElement([&](int l) {
                    return (KindIs(l, {29, 98, 128, 140}) || (Kind(l) == 112 && IsWideElement(l)))
                           && IsWithinXSpanOf(i, l) && YSpan(Top(l), i, 4) && Bottom(l).Y < Bottom(i).Y + 2 * U();
                });
                if (found(l)) {
                    addRadicalIfComplete("R6.26", 6028, i, l);
                    toRule28 = true;
                }
            }
        }
        // R6.27 (28, 24).
        if (!toRule28 && El(i).SegmentTypes[1] == 2) {
            const int m =
                FirstElement([&](int m) { return CrossesHorizontal(i, m, Bottom(i).Y - HPart(i, 4)); });
            // The crossing is sought a quarter of the height above the foot. Its kind picks the
            // code: 28 for a left-falling stroke, 24 for anything else.
            if (found(m) && El(i).Tags(11) != 390) {
                if (Kind(m) == 3)
                    addRadical("R6.27", 28, i, m);
                else
                    addRadical("R6.27", 24, i, m);
            }
        }
        // R6.28 (merge into kind 82).
        if (Kind(i) != 51)
            return;
        // The joining stroke must start at the element's last point and be wider than half the
        // element's height: for a height of 50, at least 26.
        const int n = FirstElement([&](int n) {
            return (IsHorizontalLike(n, "R") || KindIs(n, {7, 126})) && PointsNear(Last(i), First(n))
                   && 2 * W(n) > H(i);
        });
        if (found(n))
            mergeTraced("R6.28", i, n, 82, [&] { MergeStrokePair(i, n, 82); });
    });
}

}  // namespace recogniser::set6first
