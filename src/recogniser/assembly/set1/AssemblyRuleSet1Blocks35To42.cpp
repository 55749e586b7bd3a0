// Assembly set 1, blocks 35 to 42: compound elements. A vertical joined
// with the strokes drawn right after it into a corner, strokes whose ends
// meet joined into loops and frames, a rising horizontal re-kinded as a
// left-falling stroke, and a wide stroke with four slanting strokes inside.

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

#include <cstdlib>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Merge b into a as `kind`, recorded when it happened.
void mergeInto(const char* label, int a, int b, int kind)
{
    mergeTraced(label, a, b, kind, [&] { MergeStrokePair(a, b, std::uint8_t(kind)); });
}

// Merge b and c into a as `kind`. Whether it happened is read from the elements afterwards, so the
// trace appears only when a has the kind and both partners are absorbed.
void mergeThree(const char* label, int a, int b, int c, int kind)
{
    MergeStrokeTriple(a, b, c, std::uint8_t(kind));
    if (Kind(a) == kind && Kind(b) == KindAbsorbed && Kind(c) == KindAbsorbed)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + ", " + std::to_string(c) + " into " + std::to_string(a) + " as kind "
                   + std::to_string(kind);
        });
}

// Joins i and the stroke drawn next into an outer corner, and l with m into an inner one. The
// partners are all settled before the first merge, because a merge changes strokes that the
// searches measure. The base n is required but stays unmerged.
void rule1_57(int i)
{
    const int j = i + 1;
    int k = 0;
    if ((IsHorizontalLike(j, "B") || KindIs(j, {5, 10, 20})) && PointsRoughlyNear(Top(i), Left(j))) {
        // A j of kind 2, 3 or 4 needs a separate right side among the next three elements: for j =
        // 5 those are 6, 7 and 8. Any other j serves as its own right side, so k becomes j.
        if (KindIs(j, {2, 3, 4})) {
            for (int e = j + 1; e < j + 4 && e <= PadElementCount && k == 0; ++e)
                if (IsVerticalLike(e, "B") && PointsRoughlyNear(Top(e), Right(j))
                    && Top(i).Y + ElementHeightPart(i, 4) < Bottom(e).Y)
                    k = e;
        } else {
            k = j;
        }
    }
    if (k == 0)
        return;
    // A kind 47 element here is an inner corner already joined; it passes its own test and later
    // stands for both l and m.
    const int l = FirstElement([&](int l) {
        return (IsVerticalLike(l, "B") && IsWithinXSpanOf(l, j) && Top(l).Y > Top(i).Y
                && Bottom(i).Y + ElementHeightPart(i, 2) > Bottom(l).Y)
               || (Kind(l) == 47 && XInsideStroke(Right(l), j, 8) && YInsideStroke(Top(l), i, 7)
                   && near(Right(l).X, Bottom(k).X, 15) && Bottom(i).Y + ElementHeightPart(i, 2) > Bottom(l).Y);
    });
    if (!found(l))
        return;
    // The inner horizontal may be up to four positions from l either way: for l = 9, elements 5 to
    // 13.
    const int m = Kind(l) == 47 ? l : FirstElement([&](int m) {
        return m != j && std::abs(l - m) < 5 && IsHorizontalLike(m, "B") && PointsRoughlyNear(Top(l), Left(m))
               && Top(m).Y > Top(j).Y && Centre(l).Y > Left(m).Y && Centre(m).X > Top(l).X && near(Right(m).X, Bottom(k).X, 15);
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return n != j && KindIs(n, {10, 17, 20, 33, 43}) && Left(n).X < Bottom(i).X && Right(n).X > Bottom(k).X
               && near(Top(n).Y, Bottom(i).Y, 10);
    });
    if (!found(n))
        return;
    if (found(FirstElement([&](int x) {
            return IsRecognizedElement(x) && IsNotAmong(x, i, j, k, l, m, n, 0, 0) && CentreWithinXSpanOf(x, n)
                   && Top(x).Y > Top(j).Y && Bottom(x).Y < Top(n).Y;
        })))
        return;
    if (k == j)
        mergeInto("R1.57", i, j, 43);
    else
        mergeThree("R1.57", i, j, k, 43);
    if (m != l)
        mergeInto("R1.57", l, m, 47);
}

void rule1_58(int i)
{
    // The height of j is weighed against the width of i: if W(i) is 60, H(j) must exceed 40.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && PointInsideBox(Top(j), Left(i), Right(i), 5, 40) && 1.5 * H(j) > W(i);
    });
    if (!found(j))
        return;
    // One stroke touching either end of i is enough to keep its kind, as is a kind 66 element of
    // the same width that i lies within in height.
    const int x = FirstElement([&](int x) {
        return PointsNear(Right(x), Left(i)) || PointsNear(Left(x), Right(i)) || PointsNear(Top(x), Left(i))
               || PointsNear(Top(x), Right(i)) || PointsNear(Bottom(x), Left(i)) || PointsNear(Bottom(x), Right(i))
               || (Kind(x) == 66 && IsWithinYSpanOf(i, x) && SameXSpan8(i, x));
    });
    if (!found(x))
        rekind("R1.58", i, 3);
}

// Joins a kind 70 element, such as block 37 makes, to the vertical whose bottom it starts at; the
// vertical j survives.
void rule1_60(int i)
{
    const int j = FirstElement([&](int j) { return IsVerticalLike(j, "B") && PointsNear(First(i), Bottom(j)); });
    if (!found(j))
        return;
    if (found(FirstElement([&](int x) {
            return x != i && x != j && IsActiveElement(x) && PointInsideBox(First(x), Bottom(j), Top(j), -5, 8)
                   && !IsHorizontalLike(x, "B");
        })))
        return;
    // Both points are copied before the merge, so j receives them as they stood in i beforehand.
    const PadPoint start = First(i), fourth = V(i, 4);
    mergeInto("R1.60", j, i, 78);
    El(j).AuxPoints(1) = start;
    El(j).AuxPoints(2) = fourth;
}

// Steps 4 to 7 of the corner rule: ends meeting another stroke's end.
bool rule1_62EndJoins(int i)
{
    // The first partner found ends the search, so a corner that fits several joins gets the
    // earliest result of 44, 73, 74 and 85.
    const int m = FirstElement([&](int m) { return KindIs(m, {5, 10, 12, 15, 17, 140}) && EndsMeetLoosely(i, 1, m, 1); });
    if (found(m)) {
        El(i).AuxPoints(1) = Bottom(i);
        mergeInto("R1.62", i, m, 44);
        return true;
    }
    const int n = FirstElement([&](int n) { return Kind(n) == 1 && EndsMeet(i, 3, n, 2); });
    if (found(n)) {
        mergeInto("R1.62", i, n, 73);
        return true;
    }
    const int o = FirstElement([&](int o) { return Kind(o) == 2 && EndsMeet(i, 1, o, 2); });
    if (found(o)) {
        mergeInto("R1.62", i, o, 74);
        return true;
    }
    const int p = FirstElement([&](int p) { return p != i && Kind(p) == 47 && EndsMeet(i, 3, p, 1); });
    if (found(p))
        mergeInto("R1.62", i, p, 85);
    return found(p);
}

// Tries larger figures before simple end joins. A fitting j or l ends the rule even if no merge
// follows, so the end joins are reached only without them.
void rule1_62(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 48 && PointsNear(Right(i), Top(j)) && near(Bottom(i).Y, Bottom(j).Y, 10);
    });
    if (found(j)) {
        // If j meets both ends of i, the two close into kind 66. Otherwise k must run from i's
        // bottom and stop short of j, which leaves the figure open.
        if (PointsNear(Bottom(i), Left(j))) {
            mergeInto("R1.62", i, j, 66);
        } else {
            const int k = FirstElement([&](int k) {
                return Kind(k) == 2 && PointsNear(Bottom(i), Left(k)) && Left(j).X - ElementWidthPart(i, 10) > Right(k).X;
            });
            if (found(k))
                mergeThree("R1.62", i, j, k, 83);
        }
        return;
    }
    // Several kinds compete for the nearest place but kind 2 alone is merged. If a kind 10 stroke
    // lies closer than a kind 2 one, neither is joined here and the search goes on to l.
    const int b = MinElementBy(
        [&](int b) { return KindIs(b, {2, 10, 15, 17, 20, 42, 98}) && PointsNear(Bottom(i), Left(b)) && SameXSpan8(i, b); },
        [&](int b) { return PointDistance(Bottom(i), Left(b)); });
    if (found(b) && Kind(b) == 2) {
        mergeInto("R1.62", i, b, 41);
        return;
    }
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 16}) && PointsNear(Right(i), Top(l)) && Right(i).X - ElementWidthPart(i, 5) < Top(l).X
               && Top(l).Y + ElementHeightPart(l, 5) > Right(i).Y;
    });
    if (found(l)) {
        if (Kind(l) == 1) {
            if (SameYSpan(i, l))
                mergeInto("R1.62", i, l, 43);
        } else {
            // For H(l) = 50, an H(i) below 60 gives kind 33 by size alone. A taller i needs some
            // other element's centre inside it, or the result is 34.
            const bool inside = H(i) < 1.2 * H(l)
                                || found(FirstElement([&](int y) { return y != l && y != i && PointInsideStroke(Centre(y), i); }));
            mergeInto("R1.62", i, l, inside ? 33 : 34);
        }
        return;
    }
    rule1_62EndJoins(i);
}

// Accepts i when two kind 3 and two kind 4 strokes inside it cross in pairs, l over j and m over
// k. These four are tested but neither merged nor listed in the radical.
void rule1_63(int i)
{
    const auto inside = [&](int x) {
        return IsWithinXSpanOf(x, i) && Top(x).Y > Top(i).Y && Bottom(i).Y + ElementHeightPart(i, 3) > Bottom(x).Y;
    };
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && inside(j); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return k != j && Kind(k) == 3 && inside(k) && SameYSpan(j, k); });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) { return Kind(l) == 4 && inside(l) && SameYSpan(j, l) && StrokesCross(l, j); });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return m != l && Kind(m) == 4 && inside(m) && SameYSpan(j, m) && StrokesCross(m, k);
    });
    if (!found(m))
        return;
    int n = 0;
    if (Kind(i) == 20)
        n = Member(FirstElement([&](int n) {
            return IsVerticalLike(n, "B") && SameYSpan(n, i) && PointsRoughlyNear(Top(n), Left(i));
        }));
    if (found(FirstElement(
            [&](int x) { return IsActiveElement(x) && IsNotAmong(x, i, j, k, l, m, n, 0, 0) && inside(x); })))
        return;
    if (n != 0)
        mergeInto("R1.63", n, i, 43);
    addRadical("R1.63", 582, n, i);
}

// Tries partners in a fixed order, with i absorbing the one that fits. A j that meets i ends the
// rule even when neither of its shapes applies.
void rule1_64(int i)
{
    const int j = FirstElement([&](int j) { return Kind(j) == 2 && EndsMeetLoosely(i, 1, j, 2); });
    if (found(j)) {
        // Equal widths close into kind 42. If j sticks out to the left, k has to start at its left
        // end and stop short of i.
        if (SameXSpan8(i, j)) {
            mergeInto("R1.64", i, j, 42);
        } else if (Left(j).X < Left(i).X) {
            const int k = FirstElement([&](int k) {
                return Kind(k) == 19 && PointsNear(Left(j), Top(k)) && near(Right(k).Y, Left(i).Y, 10)
                       && Left(i).X - ElementWidthPart(j, 10) > Right(k).X;
            });
            if (found(k))
                mergeThree("R1.64", i, j, k, 83);
        }
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 1 && EndsMeetLoosely(i, 1, k, 2) && SameYSpan(i, k); });
    if (found(k)) {
        mergeInto("R1.64", i, k, 40);
        return;
    }
    const int l = FirstElement([&](int l) {
        return KindIs(l, {32, 47}) && PointsNear(Top(i), Right(l)) && near(Left(i).X, V(l, 2).X, 5)
               && Bottom(i).Y + ElementHeightPart(i, 4) < Bottom(l).Y;
    });
    if (found(l)) {
        mergeInto("R1.64", i, l, Kind(l) == 32 ? 68 : 69);
        return;
    }
    struct EndJoin {
        int kind, seedEnd, partnerEnd, result;
    };
    // Rows are tried in order and one join is made at most. A kind 19 stroke that meets i at both
    // listed ends gives 92, because that row precedes 94.
    for (const EndJoin& e : {EndJoin{1, 1, 1, 73}, EndJoin{2, 3, 1, 74}, EndJoin{19, 3, 3, 92}, EndJoin{19, 1, 1, 94}}) {
        const int x = FirstElement([&](int x) { return Kind(x) == e.kind && EndsMeet(i, e.seedEnd, x, e.partnerEnd); });
        if (found(x)) {
            mergeInto("R1.64", i, x, e.result);
            return;
        }
    }
}

}  // namespace

void ruleSet1Block35()
{
    // rule1_57 reads i + 1, so the last element cannot be a seed.
    const int n = PadElementCount - 1;
    for (int i = 1; i <= n; ++i)
        if (IsVerticalLike(i, "B"))
            rule1_57(i);
}

void ruleSet1Block36()
{
    ForEachSeedElement([](int i) {
        // Y grows downward, so a larger Y at the left end means the stroke rises to the right.
        if (Kind(i) == 2 && Left(i).Y > Right(i).Y && StrokeChordAngle(i) < 3.0)
            rule1_58(i);
    });
}

// A bent stroke, a horizontal ending where it ends and a hook starting at
// the horizontal's other end, drawn one after the other.
void ruleSet1Block37()
{
    const int n = PadElementCount - 2;
    for (int i = 1; i <= n; ++i) {
        if (!KindIs(i, {5, 10, 12, 15, 20, 59, 98, 124, 128, 140}))
            continue;
        const int j = i + 1, k = i + 2;
        // The gap also scales with j: for W(j) = 40 it must stay under 10, here and at the left
        // end below.
        if (!(IsHorizontalLike(j, "B") && SameXSpan8(i, j) && PointsRoughlyNear(Vn(i), Right(j))
              && 4 * PointDistance(Vn(i), Right(j)) < W(j)))
            continue;
        if (!((MatchesHookKinds(k) || KindIs(k, {5, 6, 10, 12, 15, 17, 20, 40, 59, 98, 124, 128, 140}))
              && El(k).Companions[1] == 0 && PointsRoughlyNear(Left(j), First(k)) && 4 * PointDistance(Left(j), First(k)) < W(j)))
            continue;
        // Hooks and kind 40 yield 70, the kind block 38 starts from.
        mergeThree("R1.59", i, j, k, MatchesHookKinds(k) || Kind(k) == 40 ? 70 : 67);
    }
}

void ruleSet1Block38()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 70)
            rule1_60(i);
    });
}

// A small curl drawn right after the vertical whose ends it joins: a loop.
void ruleSet1Block39()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 3 && StrokeMatchesPattern(i, "EH")))
            return;
        const int w = W(i);
        // For w = 20 the field must be wider than 100, and the curl's ends less than 5 apart in x
        // but more than 5 in y. The last test makes sure that i - 1 is an element.
        if (!(5 * w < QuilloFieldWidth && w > 4 * std::abs(First(i).X - Vn(i).X) && Vn(i).Y > First(i).Y
              && w < 4 * (Vn(i).Y - First(i).Y) && i > 1))
            return;
        const int h = i - 1;
        if (IsVerticalLike(h, "B") && PointsAdjacent(First(i), Top(h)) && PointsAdjacent(Vn(i), Bottom(h)))
            mergeInto("R1.61", h, i, 66);
    });
}

// Kind 47 seeds include the inner corners that block 35 joins.
void ruleSet1Block40()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 47)
            rule1_62(i);
    });
}

// Kind 43 seeds include corners joined in blocks 35 and 40.
void ruleSet1Block41()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {20, 43}) && IsWideElement(i))
            rule1_63(i);
    });
}

void ruleSet1Block42()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 48)
            rule1_64(i);
    });
}

}  // namespace recogniser::set1
