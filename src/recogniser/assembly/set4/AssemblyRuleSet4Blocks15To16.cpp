// Assembly set 4, blocks 15 and 16, the last of the set: a box with a
// falling stroke, a bar and two dots inside, and a wide box with two
// verticals inside.

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// Both rules start from a box and collect strokes placed relative to it, giving up as soon as a
// required one is not found. The first rule depends on the crossing point left behind by the
// stroke crossing test, so its searches and tests must stay in their order. The second works by
// exclusion: it gathers its two strokes and then records the radical only if no further element
// disturbs the shape.
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }

void rule4_58(int i)
{
    if (Kind(i) != 66)
        return;
    // This first pass wants a stroke that starts above and left of the box's centre and is longer
    // than half its width: in a box 100 wide, 51 passes and 50 does not.
    int j = FirstElement([&](int j) {
        return Kind(j) == 3 && IsInsideElement(j, i) && Centre(i).Y > Top(j).Y && Centre(i).X > Left(j).X
               && 2 * Len(j) > W(i);
    });
    // The fallback drops the position test and accepts a shorter stroke, over a third of the
    // width, provided its bend sense is not negative.
    if (!found(j))
        j = FirstElement([&](int j) {
            return Kind(j) == 3 && IsInsideElement(j, i) && StrokeBendSense(j) >= 0 && 3 * Len(j) > W(i);
        });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return KindIs(k, {2, 4}) && IsInsideElement(k, i) && StrokesCross(k, j); });
    if (!found(k))
        return;
    // The first crossing of k with j, kept before the dot tests call the
    // crossing test again.
    const PadPoint c = CrossingPoints[1];
    const auto dotLeftOfJ = [&](int x) {
        return IsDotStroke(x, 3, 6) && IsInsideElement(x, i) && Top(x).X < Top(j).X && Top(x).Y < c.Y;
    };
    const int l = FirstElement([&](int l) { return l != k && dotLeftOfJ(l); });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) { return m != l && m != k && dotLeftOfJ(m); });
    if (!found(m))
        return;
    // These tests come after both dots are chosen, so a dot that touches j ends the rule instead
    // of sending the search on to another candidate.
    if (StrokesCross(l, j))
        return;
    if (StrokesCross(m, j))
        return;
    addRadical8("R4.58", 1870, i, j, k, l, m);
}

void rule4_59(int i)
{
    if (!(Kind(i) == 66 && IsWideElement(i)))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 4, 27}) && 1.3 * H(j) > W(j) && IsBesideVertically(j, i) && IsWithinXSpanOf(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        if (!(KindIs(k, {1, 3, 4, 27}) && 1.3 * H(k) > W(k) && k != j && IsBesideVertically(k, i)
              && IsWithinXSpanOf(k, i) && !SameXSpan3(j, k) && (IsVerticalLike(j, "B") || IsVerticalLike(k, "B"))))
            return false;
        if (Kind(j) == 3 && Kind(k) == 4 && Right(k).X > Right(i).X - EWP(i, 5)
            && !(Bottom(k).Y >= Bottom(i).Y - EHP(i, 5)))
            return false;
        // A kind 3 and kind 4 pair, in either order, must have tops at least a quarter of the
        // box's width apart: with W(i) = 100, 25 passes and 24 is refused.
        if (((Kind(j) == 3 && Kind(k) == 4) || (Kind(j) == 4 && Kind(k) == 3))
            && !(4 * std::abs(Top(j).X - Top(k).X) >= W(i)))
            return false;
        return true;
    });
    if (!found(k))
        return;
    const int x = FirstElement([&](int x) {
        return x != j && x != k && IsActiveElement(x)
               && (IsInsideElement(x, i) || (IsWithinYSpanOf(i, x) && IsWithinXSpanOf(x, i)));
    });
    // y stays 0, which counts as not found, unless j or k rises clearly above the box. Then a
    // horizontal that meets one of their tops also blocks the radical, just as the stray element x
    // does.
    int y = 0;
    if (Top(j).Y < Top(i).Y - EHP(i, 5) || Top(k).Y < Top(i).Y - EHP(i, 5))
        y = FirstElement([&](int y) {
            return IsHorizontalLike(y, "B") && CentreWithinXSpanOf(i, y)
                   && (near(Left(y).Y, Top(j).Y, 10) || near(Right(y).Y, Top(k).Y, 10));
        });
    if (!found(x) && !found(y))
        addRadical("R4.59", 81, i, j, k);
}

}  // namespace

void ruleSet4Block15() { ForEachSeedElement(rule4_58); }

void ruleSet4Block16() { ForEachSeedElement(rule4_59); }

}  // namespace recogniser::set4
