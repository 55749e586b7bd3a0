// Assembly set 7, blocks 1 to 6: a left-falling stroke joined to the
// vertical or left-falling stroke under its left end, a rising bar with a
// tall stroke at its end, a tall hook with a vertical and bars, a bent
// frame with a stroke hanging at its right, strokes drawn in a row, and
// the joints at the top of kinds 6, 23, 106 and 176.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set7 {

namespace {

using namespace shorthand;

int EHP(int e, int n) { return ElementHeightPart(e, n); }
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int SL(int e) { return StrokeLength(e); }
int d(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }

void rule1(int i)
{
    if (!(Kind(i) == 3 && (!IsHorizontalLike(i, "L") || HintCode(i) == 285)))
        return;
    // The gap at the joint must be under a third of the seed's length: a stroke of 90 allows less
    // than 30. The last group of conditions restricts only a bar-like seed, which must start far
    // enough left or right of j's top as measured, or clearly above it.
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 3}) && j != i && PointsRoughlyNear(Left(i), Top(j))))
            return false;
        const int D = d(Left(i), Top(j));
        return SL(i) > 3 * D && H(j) > H(i) - DU() && StrokeChordAngle(j) < StrokeChordAngle(i)
               && StrokeChordAngle(i) - StrokeChordAngle(j) > 0.5
               && (Left(i).X + EWP(i, 8) >= Top(j).X || !IsHorizontalLike(i, "L")
                   || Left(i).Y + EWP(i, 10) <= Top(j).Y);
    });
    if (!found(j) || !NothingBetweenVertically(i, j))
        return;
    const int D = d(Left(i), Top(j));
    if (Kind(j) == 1) {
        // Looks for a reason not to merge: a recognised element that ends at the same joint. With
        // a gap D of 12, an end 10 away from one of the two points blocks the pair. A dot or hook
        // beside the vertical and below the seed's top blocks it too.
        const int k = FirstElement([&](int k) {
            if (!(IsRecognizedElement(k) && k != i && k != j))
                return false;
            const PadPoint& v1 = V(k, 1);
            const PadPoint& vn = Vn(k);
            return (PointsRoughlyNear(v1, Left(i)) && PointsRoughlyNear(v1, Top(j))
                    && (d(v1, Left(i)) <= D || d(v1, Top(j)) <= D))
                   || (PointsRoughlyNear(vn, Left(i)) && PointsRoughlyNear(vn, Top(j))
                       && (d(vn, Left(i)) <= D || d(vn, Top(j)) <= D
                           || (IsRightFalling(k) && SL(k) < SL(i) && 3 * d(vn, Top(j)) <= SL(k))))
                   || ((IsDotLikeElement(k) || IsHookedElement(k, j)) && IsWithinXSpanOf(j, k)
                       && Top(i).Y < Top(k).Y && Centre(k).Y < Bottom(j).Y);
        });
        if (found(k))
            return;
        mergeIfAdjacent("R7.1a", i, j, 53);
        // Drawn the other way round, the vertical takes in the seed.
        if (Kind(j) == 1)
            mergeIfAdjacent("R7.1a", j, i, 53);
        return;
    }
    // Written whether or not the merge then waits for the drawing order.
    X(i, 2) = Left(i);
    // The kind 37 made here can be a seed of rule 4, which reads X(i, 2) as the corner it measures
    // from.
    mergeIfAdjacent("R7.1b", i, j, 37);
}

void rule2(int i)
{
    if (Kind(i) != 3)
        return;
    // The bar must rise to the right from the seed's top and be less than 1.3 times as long: for a
    // seed of 100, under 130.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && PointsRoughlyNear(Top(i), Left(j)) && IsWideElement(j) && Left(j).Y > Right(j).Y
               && SL(j) < 1.3 * SL(i);
    });
    if (!found(j))
        return;
    // The tall stroke may start at the bar's right end or below its right half, provided it starts
    // lower than the seed's top. It has to lean to the right going down.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 4})
               && (PointsRoughlyNear(Top(k), Right(j))
                   || (XInsideSpan(Top(k), Centre(j), Right(j), 0) && Top(i).Y < Top(k).Y
                       && Top(k).Y < Bottom(i).Y + 2 * DU()))
               && IsTallElement(k) && Bottom(k).X > Top(k).X && SameYSpanLoose(k, i);
    });
    if (!found(k))
        return;
    // Required beside the three, but not taken in.
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 3, 9, 152}) && l != i && l != k && Left(l).X > Left(i).X && Right(l).X < Right(k).X
               && Top(l).Y > Top(j).Y && Bottom(l).Y < std::max(Bottom(i).Y, Bottom(k).Y) + 3 * DU();
    });
    if (found(l))
        mergeTriple("R7.2a", j, i, k, 80);
}

// Builds a box from a tall bent stroke, a vertical at its left and the lowest bar at the
// vertical's foot. At least one bar is needed between; a second one decides between a merged kind
// 71 and a finished radical.
void rule3ab(int i)
{
    if (!(KindIs(i, {5, 15, 17, 20, 98}) && IsTallElement(i)))
        return;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && PointsRoughlyNear(Top(j), V(i, 1)) && Bottom(j).Y < Bottom(i).Y - EHP(i, 3);
    });
    if (!found(j))
        return;
    // The lowest bar at the vertical's foot.
    const int k = MaxElementBy(
        [&](int k) {
            return IsHorizontalLike(k, "B") && PointsRoughlyNear(Bottom(j), Left(k)) && CentreWithinXSpanOf(k, i)
                   && YInsideStroke(Right(k), i, 6);
        },
        [&](int k) { return Top(k).Y; }, -1);
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsHorizontalLike(l, "B") && SameXSpan3(l, k) && YInsideSpan(Left(l), V(i, 1), Left(k), 5)
               && YInsideSpan(Right(l), Top(i), Right(k), 5);
    });
    if (!found(l) || !(Bottom(j).Y - EHP(j, 7) < Left(k).Y))
        return;
    // The second inner bar is held to a looser height tolerance than the first, 15 against 5.
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && m != l && SameXSpan3(m, k) && YInsideSpan(Left(m), V(i, 1), Left(k), 15)
               && YInsideSpan(Right(m), Top(i), Right(k), 15);
    });
    if (found(m)) {
        // CrossingPoints is used only when crossed is true, because otherwise it may hold the
        // result of an earlier test. The clamp keeps the index within 1 to 10: a count of 0 reads
        // entry 1, a count of 12 entry 10.
        bool crossed = Right(k).X > Right(i).X - DU();
        if (crossed)
            crossed = StrokesCross(i, k);
        const PadPoint first = CrossingPoints[1];
        const PadPoint last = CrossingPoints[std::clamp(CrossingCount, 1, 10)];
        // The points go to j, not to the seed, because j is the element that takes in the others.
        // They are written before the merge, while its own foot can still be read.
        X(j, 2) = crossed && Centre(i).X < last.X ? first : Right(k);
        X(j, 3) = Bottom(j);
        mergeTriple("R7.3a", j, i, k, 71);
        return;
    }
    X(j, 3) = Left(j);
    addRadicalIfInOrder("R7.3b", 1810, j, i, l, k);
}

void rule3c(int i)
{
    if (!KindIs(i, {32, 37, 47}))
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 42 && IsInsideElement(j, i); });
    if (found(j))
        addRadical("R7.3c", 87, i, j);
}

void rule4(int i)
{
    if (!KindIs(i, {32, 37}))
        return;
    // Copied before the merge, since the seed's foot and right end may differ once it has taken in
    // the hanging stroke.
    const PadPoint P = X(i, 2);
    const PadPoint B0 = Bottom(i);
    const PadPoint R0 = Right(i);
    // Of several candidates the one starting furthest right wins. It must start beyond a third of
    // the way from the corner to the right end: with the corner at 30 and the end at 90, to the
    // right of 50.
    const int j = MaxElementBy(
        [&](int j) {
            return KindIs(j, {1, 4, 14}) && 5 * SL(j) > W(i) && Top(j).X > P.X + (Right(i).X - P.X) / 3
                   && Top(j).X < Right(i).X + DU() && Top(j).Y >= Top(i).Y - DU() && Top(j).Y < P.Y + DU()
                   && near(Bottom(j).Y, Bottom(i).Y, 5) && Centre(i).Y < Bottom(j).Y
                   && !(Kind(i) == 32 && Kind(j) == 1 && Right(j).X < Right(i).X - EWP(i, 3));
        },
        [&](int j) { return Top(j).X; }, -1);
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return MeetsStrokeFromAbove(k, i, 2, 10); });
    if (found(k))
        return;
    const PadPoint jt = Top(j);
    const PadPoint jb = Bottom(j);
    merge("R7.4a", i, j, 80);
    // Written whether or not the merge took place.
    X(i, 2) = B0;
    // The corner moves from slot 2 to slot 3, because slot 2 now holds the old foot. Code reading
    // these points must know which kind it has before it.
    X(i, 3) = P;
    X(i, 4) = jt;
    X(i, 5) = jb;
    X(i, 6) = R0;
}

// Kinds 29 and 30 count only when lopsided: with 60 units to the left of the top, fewer than 30
// may lie to the right.
bool nextIsBarLike(int j)
{
    return KindIs(j, {5, 12, 15, 17, 20, 57, 58, 59, 98, 124, 140})
           || (KindIs(j, {29, 30}) && 2 * (Right(j).X - Top(j).X) < Top(j).X - Left(j).X);
}

void rule5a(int i, int n)
{
    const int j = i + 1;
    const int k = i + 2;
    if (k > n)
        return;
    // The second bar must be clearly nearer the vertical's foot than its top: if it starts 60 from
    // the top, it has to be less than 40 from the foot.
    if (!(IsVerticalLike(i, "R") && nextIsBarLike(j)
          && (PointsRoughlyNear(Top(i), Left(j)) || PointsNearLoosely(Top(i), Left(j)))
          && 1.5 * d(Top(i), Left(j)) < SL(i) && IsHorizontalLike(k, "B") && Kind(k) != 58
          && (PointsRoughlyNear(Bottom(i), Left(k)) || PointsNearLoosely(Bottom(i), Left(k)))
          && Right(j).Y < Right(k).Y && 1.5 * d(Bottom(i), Left(k)) < d(Top(i), Left(k))
          && 1.5 * d(Bottom(i), Left(k)) < SL(i) && near(Right(j).X, Right(k).X, 5)))
        return;
    const int gap = std::abs(Right(j).X - Right(k).X);
    if (!(W(j) > gap && W(k) > gap))
        return;
    // The bar must come within a seventh of the distance between the feet on at least one side.
    // With feet at 0 and 70, a bar from 11 to 59 is refused, and one starting at 10 is accepted.
    const int e = (Bottom(j).X - Bottom(i).X) / 7;
    if (Left(k).X <= Bottom(i).X + e || Right(k).X >= Bottom(j).X - e)
        mergeTriple("R7.5a", i, j, k, 66);
}

void rule5b(int i)
{
    if (!(Kind(i) == 12 && StrokeMatchesPattern(i, "ED") && 1.5 * H(i) < W(i) && SegmentAngle(i, 2) > 2.4))
        return;
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "L") && SameXSpan8(i, j) && PointsRoughlyNear(Bottom(i), Right(j))
               && Left(j).Y > Left(i).Y;
    });
    if (found(j))
        merge("R7.5b", i, j, 42);
}

void rule5c(int i)
{
    if (!KindIs(i, {15, 17}))
        return;
    // The vertical has to end above the seed's last vertex, yet more than a third of the seed's
    // height away from it, so that the two feet do not meet.
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && Vn(i).Y > Bottom(j).Y && Bottom(j).X + EWP(i, 4) > Vn(i).X
               && 3 * d(Bottom(j), Vn(i)) > H(i);
    });
    if (found(j) && OnlyDotsLeft(i, j, 0, 0))
        merge("R7.5c", i, j, 141);
}

// R7.5d to R7.5f: a left-falling stroke with a bar or a bent bar starting
// at its top.
void rule5def(int i)
{
    if (Kind(i) != 3)
        return;
    // A kind 2 comes first, and finding one ends the rule even when the merge is refused; the bent
    // bars are then not tried.
    const int j = FirstElement([&](int j) { return Kind(j) == 2 && PointsRoughlyNear(Top(i), Left(j)); });
    if (found(j)) {
        if (mergeIfAdjacent("R7.5d", j, i, 32)) {
            // The corner the later rules measure from, on the seed and on
            // the new element.
            X(i, 2) = Left(j);
            X(j, 2) = Left(j);
        }
        return;
    }
    const int k = FirstElement([&](int k) { return KindIs(k, {5, 10, 20, 59}) && PointsRoughlyNear(Top(i), Left(k)); });
    if (!found(k))
        return;
    // A flat partner, say 100 wide and under 50 high, gives kind 43. A taller one gives kind 77,
    // and its second vertex is copied before the merge to serve as the corner; rule 23c can later
    // add a bar to that kind.
    if (2 * H(k) < W(k)) {
        merge("R7.5e", i, k, 43);
        return;
    }
    const PadPoint corner = V(k, 2);
    merge("R7.5f", i, k, 77);
    X(i, 2) = corner;
}

void rule6(int i)
{
    if (!KindIs(i, {6, 23, 106, 176}))
        return;
    // Sets how far below the seed's top the bar may start. With 60 units left down to X(i, 2), a
    // kind 23 allows less than 4 and the other kinds less than 30.
    const int f = Kind(i) == 23 ? 15 : 2;
    const int j = FirstElement([&](int j) { return Kind(j) == 42 && NoteCode2(j) != 2 && PointsRoughlyNear(Vn(j), Top(i)); });
    if (found(j)) {
        merge("R7.6a", i, j, 67);
    } else {
        // Tried only if no kind 42 ends at the seed's top; here the partner has to start there.
        // Finding one ends the rule, while after 6a the search for a bar still follows.
        const int j2 = FirstElement([&](int j2) {
            return (Kind(j2) == 42 || (Kind(j2) == 15 && TagCode(j2) == 1025)) && NoteCode2(j2) != 2
                   && PointsRoughlyNear(V(j2, 1), Top(i)) && Bottom(j2).Y < V(i, 2).Y;
        });
        if (found(j2)) {
            merge("R7.6b", i, j2, 79);
            return;
        }
    }
    int h = FirstElement([&](int h) {
        return IsHorizontalLike(h, "L") && PointsRoughlyNear(Left(h), Top(i))
               && f * (Left(h).Y - Top(i).Y) < X(i, 2).Y - Left(h).Y && Left(h).X + EWP(h, 3) > Top(i).X;
    });
    if (!found(h))
        return;
    // A nearer start at the same top takes precedence over h. If it belongs to a bar, that bar is
    // used; if not, h becomes 0, which is no element number, and the merge is dropped.
    const int h2 = FirstElement([&](int h2) {
        return h2 != h && h2 != i && PointsRoughlyNear(Left(h2), Top(i))
               && d(Left(h2), Top(i)) < d(Left(h), Top(i));
    });
    if (found(h2))
        h = IsHorizontalLike(h2, "B") ? h2 : 0;
    if (h > 0)
        merge("R7.6c", i, h, 44);
}

}  // namespace

void ruleSet7Block1() { ForEachSeedElement(rule1); }

void ruleSet7Block2()
{
    // The last element is never a seed in this block, as the loop stops at n - 1.
    const int n = PadElementCount;
    for (int i = 1; i <= n - 1; ++i)
        rule2(i);
}

void ruleSet7Block3()
{
    ForEachSeedElement(rule3ab);
    ForEachSeedElement(rule3c);
}

void ruleSet7Block4() { ForEachSeedElement(rule4); }

void ruleSet7Block5()
{
    const int n = PadElementCount;
    // The row rule runs over all seeds first, because rules 5b and 5c could otherwise use up kinds
    // 12, 15 and 17, which it needs as its middle element.
    ForEachSeedElement([n](int i) { rule5a(i, n); });
    ForEachSeedElement(rule5b);
    ForEachSeedElement(rule5c);
    ForEachSeedElement(rule5def);
}

// Runs after block 5, so a kind 42 built by rule 5b can already serve as a partner here.
void ruleSet7Block6() { ForEachSeedElement(rule6); }

}  // namespace recogniser::set7
