// Assembly set 4, blocks 11 to 13: three short walks over box seeds (kind
// 66) with a bar, a vertical or a hooked stroke beside them.

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// Each rule takes a seed box and looks for its other members one at a time, testing candidates
// against the members already chosen. That fixes the order of the searches: a later one reads the
// positions found by an earlier one. A required member that is not found ends the rule for that
// seed, and nothing is recorded before the last step.
int EHP(int e, int n) { return ElementHeightPart(e, n); }

void rule4_34(int i)
{
    if (Kind(i) != 66)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && IsWithinXSpanOf(i, j) && YInsideSpan(Left(j), Top(i), Bottom(i), 5);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && IsWithinYSpanOf(i, k) && XInsideSpan(Top(k), Left(i), Right(i), 5);
    });
    if (!found(k))
        return;
    // Top(l).Y has to lie below Bottom(i).Y, so the seed box cannot match itself here and needs no
    // l != i test.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 66 && XInsideSpan(Bottom(k), Left(l), Right(l), 5) && Top(l).Y > Bottom(i).Y
               && near(Bottom(l).Y, Bottom(k).Y, 10);
    });
    if (found(l))
        addRadical("R4.34", 1846, i, j, k, l);
}

void rule4_35(int i)
{
    if (Kind(i) != 66)
        return;
    // The stroke has to start near the box's top and run past its bottom by more than EHP(i, 2);
    // one that ends level with the box is no match.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && XInsideSpan(Top(j), Left(i), Right(i), 5) && near(Top(j).Y, Top(i).Y, 20)
               && Bottom(i).Y + EHP(i, 2) < Bottom(j).Y;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {13, 19}) && XInsideSpan(Top(k), Left(i), Right(i), 5) && near(Top(k).Y, Bottom(i).Y, 15)
               && near(Bottom(j).Y, Bottom(k).Y, 5);
    });
    if (!found(k))
        return;
    // The dot is optional and decides the code: 1853 with the dot as fourth member, 1851 without
    // it.
    const int d = FirstElement([&](int d) {
        return IsDotStroke(d, 5, 0) && IsWithinXSpanOf(d, k) && YInsideSpan(Top(d), Bottom(i), Bottom(k), 0);
    });
    if (found(d))
        addRadical("R4.35", 1853, i, j, k, d);
    else
        addRadical("R4.35", 1851, i, j, k);
}

void rule4_36(int i)
{
    if (Kind(i) != 66)
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && XInsideSpan(Top(j), Left(i), Right(i), 3) && near(Top(j).Y, Top(i).Y, 10)
               && Bottom(i).Y + EHP(i, 3) < Bottom(j).Y;
    });
    if (!found(j))
        return;
    // Several bars may lie near the foot of j. The closest one is taken, because l is then matched
    // against its width.
    const int k = MinElementBy(
        [&](int x) {
            return IsHorizontalLike(x, "L") && XInsideStroke(Bottom(j), x, 3) && near(Centre(x).Y, Bottom(j).Y, 15);
        },
        [&](int x) { return DistanceToStroke(Bottom(j), x); });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && SameXSpan8(l, k) && YInsideSpan(Top(l), Bottom(i), Bottom(j), 0);
    });
    if (!found(l))
        return;
    // m lies on the left side of the vertical and n on the right. The strict comparisons with j's
    // own edges keep j, which also has kind 1, from being taken as either.
    const int m = FirstElement([&](int m) {
        return KindIs(m, {1, 3, 4}) && Left(m).X > Left(i).X && Right(m).X < Right(j).X && IsWithinYSpanOf(m, i);
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return KindIs(n, {1, 3, 4}) && Right(n).X < Right(i).X && Left(n).X > Left(j).X && IsWithinYSpanOf(n, i);
    });
    if (found(n))
        addRadical8("R4.36", 1861, i, j, k, l, m, n);
}

}  // namespace

void ruleSet4Block11() { ForEachSeedElement(rule4_34); }

void ruleSet4Block12() { ForEachSeedElement(rule4_35); }

void ruleSet4Block13() { ForEachSeedElement(rule4_36); }

}  // namespace recogniser::set4
