// Assembly set 1, blocks 30 to 34: radicals around a hook with a right-
// falling stroke at its foot; a short left-falling stroke under a vertical
// flattened into a horizontal; and radicals whose strokes were drawn in one
// fixed order, read from the strokes drawn right after (or around) the seed.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeDirection.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Builds radicals by taking one seed stroke, searching for partner strokes by kind, position and
// crossing, and adding the complete set under a rule label and a number. Hook-like seeds go
// through up to three rules in turn, until one returns true and so uses up the seed. Blocks 31, 33
// and 34 take their partners from the neighbouring indices instead, so they match just one drawing
// order. Block 32 adds no radical but turns a stroke into kind 2. StrokesCross and
// DistanceToStroke leave their points in shared variables, so a point has to be read after its own
// call and before the next one.
int Len(int e) { return StrokeLength(e); }
// The result is a reference to shared state, not a copy: the next StrokesCross call can change it.
// In the conditions below, StrokesCross therefore has to stand before C() in the same && chain.
const PadPoint& C() { return CrossingPoints[1]; }

// Step 9 of the hook rule: the reference points of a radical it added.
void hookKeyPoints(bool added, int i, int j)
{
    // Only a radical that was really added gets points, because currentRadical() is looked up here
    // and not passed in. Call this directly on the result of the add, before another radical is
    // added.
    if (!added)
        return;
    currentRadical().KeyPointA = Top(i);
    currentRadical().KeyPointB = Top(j);
}

// The hook with a right-falling stroke at its foot. Returns false when the
// pair does not hold (the next rule is tried on the seed).
bool rule1_50(int i)
{
    // The optional left-falling stroke at the hook's top, met in one of three ways. The last way
    // reads NearestStrokePoint, which the DistanceToStroke call just before it sets, so the two
    // tests cannot be swapped.
    const int c0 = FirstElement([&](int c) {
        return Kind(c) == 3
               && (PointsNear(Top(i), Top(c))
                   || (PointInsideBox(Top(i), Left(c), Right(c), 20, -10) && Top(i).X > Left(c).X + W(c) / 4.0)
                   || (DistanceToStroke(Top(i), c) <= DU() / 2.0 && YInsideStroke(NearestStrokePoint, c, 5)));
    });
    // Y grows downward, so the stroke has to start above the hook's right end and finish level
    // with the hook's foot. It may start higher than the hook's top only if it is near that top or
    // near the top of c0.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {4, 11, 14, 52}) && Left(j).Y < Right(i).Y && near(Bottom(j).Y, Bottom(i).Y, 5)
               && (near(Left(j).Y, Top(i).Y, 10) || Left(j).Y > Top(i).Y || (found(c0) && near(Left(j).Y, Top(c0).Y, 10)))
               && Left(j).X > Left(i).X - DU() && Right(j).X > Right(i).X && Right(i).Y - ElementHeightPart(i, 3) < Right(j).Y
               && Right(i).X + H(i) > Left(j).X;
    });
    // k stays 0 when no third stroke is found, and the tests below choose their branch by that
    // value. Kinds 11 and 52 fill both places, so the same index is then passed as j and as k.
    int k = 0;
    if (found(j)) {
        if (KindIs(j, {11, 52}))
            k = j;
        else
            k = Member(FirstElement([&](int k) {
                // A stroke much shorter than j may cross it freely; a longer one only close to its
                // own left end. With j 90 long, k up to 60 skips the crossing test, k above 60 and
                // below 135 must not cross or must cross at most half as far from its left end as
                // from its right, and 135 or more is refused.
                return KindIs(k, {1, 2, 3}) && Len(k) < 1.5 * Len(j) && PointInsideBox(Left(k), Left(j), Bottom(j), -8, -20)
                       && (Kind(k) != 2 || Top(j).Y + ElementHeightPart(k, 5) <= Top(k).Y)
                       && (1.5 * Len(k) <= Len(j) || !StrokesCross(j, k)
                           || 2 * PointDistance(C(), Left(k)) <= PointDistance(C(), Right(k)))
                       && Centre(k).X > Left(j).X && Bottom(k).Y < Bottom(j).Y
                       && (Kind(k) != 3 || !PointsAdjacent(Left(k), Top(i)));
            }));
    }
    bool holds = false;
    if (k != 0) {
        // The bent stroke h counts against the match only when a stroke g starts at the hook's
        // top; without g it is not even searched for, and h stays 0.
        const int g = FirstElement([&](int g) { return KindIs(g, {2, 3}) && PointsNear(Left(g), Top(i)); });
        int h = 0;
        if (found(g))
            h = Member(FirstElement([&](int h) {
                return KindIs(h, {5, 15, 17, 20}) && XInsideSpan(Top(k), Left(h), Right(h), 20) && near(Top(k).Y, Top(h).Y, 10);
            }));
        holds = h == 0;
        if (holds)
            holds = !found(FirstElement([&](int x) {
                return IsActiveElement(x) && IsNotAmong(x, i, j, k, Member(c0), 0, 0, 0, 0)
                       && Top(j).Y + ElementHeightPart(j, 4) < Top(x).Y && Centre(x).Y < Bottom(i).Y && Left(x).X > Left(i).X
                       && Right(x).X < Right(j).X;
            }));
    } else {
        // Without a third stroke the hook itself has to cross j, well away from the ends. For j 60
        // long, the crossing must be more than 12 from the hook's right end, more than 20 to the
        // right of its left end and more than 12 from j's left end. Testing found(j) first keeps j
        // from being used as an index when the search failed.
        holds = found(j) && El(i).Companions[1] == 0 && Kind(i) != 9 && StrokesCross(i, j)
                && 5 * PointDistance(C(), Right(i)) > Len(j) && C().X - Left(i).X > Len(j) / 3.0
                && PointDistance(C(), Left(j)) > Len(j) / 5.0;
    }
    if (!holds)
        return false;
    // c0 is taken as it is unless another kind-4 stroke starts at its right end. In that case the
    // search for a roof below starts afresh, and c0 is no longer used.
    if (found(c0)
        && !found(FirstElement([&](int d) { return Kind(d) == 4 && d != j && PointsNear(Right(c0), Left(d)); }))) {
        addRadical("R1.50", 896, i, j, k, c0);
        return true;
    }
    // The roof chosen anew: the horizontal nearest above j's top, unless a
    // bent stroke starts at the hook's top first.
    int c = 0;
    int best = 1000;
    // The bent stroke wins wherever it stands in the order: it also clears a roof picked earlier
    // in the loop, and the break stops a later one from being picked. Control then passes to the
    // search for c2.
    for (int e = 1; e <= PadElementCount; ++e) {
        if (KindIs(e, {20, 42, 148}) && PointsRoughlyNear(First(e), Top(i)) && Bottom(e).Y < Bottom(i).Y) {
            c = 0;
            break;
        }
        // With a third stroke present, the roof has to sit at the higher of the two tops, j's or
        // k's; without one, at j's top.
        const bool roof = Kind(e) == 2 && Left(e).X < Top(i).X && Right(e).X > Top(j).X
                          && ((k != 0 && Top(e).Y < Bottom(k).Y && near(Bottom(e).Y, std::min(Top(j).Y, Top(k).Y), 5))
                              || (k == 0 && Top(e).Y < Left(j).Y && near(Bottom(e).Y, Top(j).Y, 5)));
        // The distance is measured to j's top even when k is the higher one. The strict comparison
        // keeps the earlier stroke on a tie, and a distance of 1000 or more is not accepted.
        if (roof && std::abs(Top(j).Y - Bottom(e).Y) < best) {
            best = std::abs(Top(j).Y - Bottom(e).Y);
            c = e;
        }
    }
    // The test on c comes first so that the search never runs with index 0. A spoiled roof does
    // not end the rule: it goes on to c2 as if there were no roof.
    const bool spoiled = c != 0 && found(FirstElement([&](int x) {
        return (KindIs(x, {1, 20}) && PointsNear(Bottom(x), Right(c)))
               || ((Kind(x) == 42 || El(x).Tags(11) == 1025) && SameXSpan8(c, x) && IsWithinYSpanOf(c, x))
               || MeetsStrokeFromAbove(x, c, 3, 4)
               || (x != j && x != k && CentreWithinXSpanOf(x, c) && Top(x).Y > Bottom(c).Y && Bottom(x).Y < Bottom(i).Y);
    }));
    if (c != 0 && !spoiled) {
        // The hook may rise above the roof by up to a third of its depth below it. With a flat
        // roof at Y 40 and the hook's foot at 100 the allowance is 20, so a hook top at Y 20 or
        // lower on the pad is accepted at once.
        if (Top(i).Y >= Top(c).Y - (Bottom(i).Y - Bottom(c).Y) / 3.0) {
            hookKeyPoints(addRadical("R1.50", 1072, i, j, k, c), i, j);
            return true;
        }
        const int m = FirstElement([&](int m) { return Kind(m) == 2 && PointsNear(Left(m), Top(i)); });
        int o = 0, n = 0;
        // For a hook that rises higher, two different bars are needed between the horizontal at
        // its top and the roof. One bar alone leaves o at 0, and the plain form with the roof is
        // tried instead.
        if (found(m)) {
            const auto bar = [&](int e) {
                return Kind(e) == 2 && CentreWithinXSpanOf(e, m) && YInsideSpan(Top(e), Bottom(m), Top(c), 10);
            };
            n = Member(FirstElement(bar));
            if (n != 0)
                o = Member(FirstElement([&](int o) { return o != n && bar(o); }));
        }
        if (o != 0) {
            hookKeyPoints(addRadical8("R1.50", 1116, i, j, k, c, m, n, o, 0), i, j);
            return true;
        }
        // Returning true without adding anything is deliberate control flow: the seed counts as
        // used, so rules 1.51 and 1.52 are not tried on it.
        if (found(FirstElement([&](int p) { return KindIs(p, {5, 10, 12, 20}) && PointsRoughlyNear(Top(i), Left(p)); })))
            return true;
        hookKeyPoints(addRadical("R1.50", 1072, i, j, k, c), i, j);
        return true;
    }
    // The falling stroke has to reach past j's top, to the right, more than twice as far as it
    // reaches left of the hook's top: 10 on the left needs more than 20 on the right. If none
    // fits, the radical is added with i, j and k alone.
    const int c2 = FirstElement([&](int c) {
        return c != k && Kind(c) == 3 && near(Bottom(c).Y, Top(i).Y, 15)
               && (PointsNear(Left(c), Top(i)) || XInsideStroke(Top(i), c, 20))
               && 2 * (Top(i).X - Left(c).X) < Right(c).X - Top(j).X;
    });
    if (found(c2))
        hookKeyPoints(addRadical("R1.50", 3647, i, j, k, c2), i, j);
    else
        hookKeyPoints(addRadical("R1.50", 1049, i, j, k), i, j);
    return true;
}

// A left-falling stroke beside the hook with a dot inside and a dot on it.
// Returns false when no second dot is found (the next rule is tried).
bool rule1_51(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && near(Top(j).Y, Top(i).Y, 4) && Bottom(j).Y > Right(i).Y - DU() && Top(j).X > Top(i).X
               && Bottom(j).X > Bottom(i).X;
    });
    if (!found(j))
        return false;
    const int k = FirstElement([&](int k) {
        return IsDotStroke(k, 4, 0) && XInsideSpan(Right(k), Top(i), Top(j), 0) && YInsideSpan(Bottom(k), Top(i), Right(i), 20);
    });
    if (!found(k))
        return false;
    const int l = FirstElement([&](int l) {
        return l != k && IsDotStroke(l, 2, 6) && Len(l) < Len(j) && YInsideSpan(Top(l), Top(j), Bottom(j), 40)
               && (XInsideSpan(Left(l), Left(j), Right(j), 15) || near(Top(j).X, Left(l).X, 15));
    });
    if (!found(l))
        return false;
    // Two things spoil the match: a stroke drawn before j that lies inside the frame of hook and
    // j, or a stroke other than the two dots that meets the crossing test at the height of l's
    // bottom.
    const bool spoiled = found(FirstElement([&](int x) {
        if (!IsActiveElement(x))
            return false;
        if (x != i && x != k && x != l && x < j && Left(x).X > Left(i).X && Right(x).X < Right(j).X
            && std::min(Top(i).Y, Top(j).Y) < Top(x).Y && std::max(Bottom(i).Y, Bottom(j).Y) > Bottom(x).Y)
            return true;
        return x != k && x != l && CrossesHorizontal(j, x, Bottom(l).Y);
    }));
    // A spoiled match still returns true, so rule 1.52 is not tried. Only a search that finds no
    // j, k or l hands the seed on.
    if (!spoiled)
        addRadical("R1.51", 369, i, j, k, l);
    return true;
}

// Last rule for a hook seed: a stroke j from the hook's top, a horizontal k below it that ends
// near j's right end, and a falling stroke l. The kind and sub-code of j then decide which radical
// is added, if any.
void rule1_52(int i)
{
    const int j = FirstElement([&](int j) {
        return ((Kind(j) == 3 || IsHorizontalLike(j, "L")) && PointsNear(Top(i), Left(j)))
               || ((KindIs(j, {5, 10, 20, 42}) || (Kind(j) == 15 && El(j).Tags(11) == 1025)) && PointsNear(Top(i), First(j)));
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && YInsideSpan(Left(k), Bottom(j), Bottom(i), 8) && near(Left(k).X, Top(i).X, 10)
               && near(Right(j).X, Right(k).X, 3);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindIs(l, {4, 13, 14}) && XInsideSpan(Top(l), Left(j), Right(j), 5)
               && ((Kind(j) != 42 && XInsideSpan(Top(l), Left(j), Right(j), 8) && Top(l).Y < Top(k).Y
                    && Top(l).X < Right(k).X && Top(l).Y > Top(j).Y - DU())
                   || (Kind(j) == 42 && near(Top(l).Y, Bottom(j).Y, 10)));
    });
    if (!found(l))
        return;
    // This test has to come before the one on kinds 5, 10 and 20: such a stroke with sub-code 1025
    // gives radical 630, while without it the rule ends with nothing added.
    if (Kind(j) == 42 || El(j).Tags(11) == 1025) {
        addRadical("R1.52", 630, i, j, k, l);
        return;
    }
    if (KindIs(j, {5, 10, 20}))
        return;
    const int m = FirstElement([&](int m) {
        return m != k && IsHorizontalLike(m, "B") && Bottom(m).Y > Bottom(i).Y - DU()
               && Bottom(i).Y + ElementHeightPart(i, 2) > Bottom(m).Y
               && (near(Top(i).X, Left(m).X, 8) || near(Left(i).X, Left(m).X, 10)) && Right(m).X < Right(l).X + DU();
    });
    // The lower horizontal m joins the radical only if no other active stroke below k spans it.
    // Otherwise m is left out and the smaller radical 573 is still tried.
    if (found(m) && !found(FirstElement([&](int y) {
            return IsActiveElement(y) && CentreWithinXSpanOf(m, y) && IsWithinYSpanOf(m, y) && Top(y).Y > Bottom(k).Y
                   && y != i && y != l;
        })))
        addRadical8("R1.52", 1123, i, j, k, l, m, 0, 0, 0);
    else
        addRadical("R1.52", 573, i, j, k, l);
}

// Tells whether stroke x speaks against flattening i under the vertical j. The first group of
// tests looks at strokes other than i and j that touch j's top or an end of i; the later ones look
// for particular kinds at i's right end, at j's foot or crossing either stroke.
bool rule1_54Blocks(int x, int i, int j)
{
    const auto near5 = [&](const PadPoint& p) { return PointsNear(p, Top(j)) && p.Y < Top(j).Y + ElementHeightPart(j, 5); };
    if (x != i && x != j && IsRecognizedElement(x)) {
        // The last point of x is left out for kind 10 and for verticals, which count here by their
        // first point alone.
        const bool endAtTop = near5(First(x)) || (Kind(x) != 10 && !IsVerticalLike(x, "B") && near5(Vn(x)));
        if (endAtTop && !XInsideSpan(Top(j), Left(x), Right(x), 5))
            return true;
        for (const PadPoint* p : {&Right(i), &Left(i)})
            if (PointsAdjacent(*p, First(x)) || PointsAdjacent(*p, Vn(x)))
                return true;
    }
    if (IsRightFalling(x) && Len(x) < 1.2 * Len(i) && PointInsideBox(Right(i), Top(x), Bottom(x), -20, 5))
        return true;
    if (Kind(x) == 2 && near(Bottom(j).Y, Top(x).Y, 20) && XInsideSpan(Bottom(j), Left(x), Right(x), 10))
        return true;
    if (Kind(x) == 2 && IsWithinYSpanOf(x, i) && Right(x).X > Left(i).X && Left(x).X < Right(i).X && StrokesCross(i, x))
        return true;
    if (KindIs(x, {6, 67, 98}) && IsWithinXSpanOf(j, x) && StrokesCross(j, x))
        return true;
    if (KindIs(x, {10, 20, 57, 59}) && PointsRoughlyNear(Right(i), First(x)))
        return true;
    // A vertical through i blocks unless it barely passes it: the part above the crossing must be
    // less than five times the part below. With 40 above and 20 below it blocks; with 50 above and
    // 10 below it does not.
    return Kind(x) == 1 && x != j && IsWithinXSpanOf(x, i) && Bottom(x).Y > Top(i).Y && Top(x).Y < Bottom(i).Y
           && StrokesCross(i, x) && C().Y - Top(x).Y < 5 * (Bottom(x).Y - C().Y);
}

void rule1_54(int i)
{
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 1 && XInsideSpan(Bottom(j), Left(i), Right(i), 10)
              && (YInsideSpan(Bottom(j), Left(i), Right(i), 5) || 3 * DistanceToStroke(Bottom(j), i) <= W(i))))
            return false;
        // How close j's foot must be depends on i and on the order drawn. For a narrow i of width
        // 60, a vertical drawn just before it may end up to 12 away, another one only up to 4; a
        // wide i needs no more than the test above.
        return IsWideElement(i) || (j == i - 1 && 5 * DistanceToStroke(Bottom(j), i) <= W(i))
               || 15 * DistanceToStroke(Bottom(j), i) <= W(i);
    });
    if (!found(j))
        return;
    // A bent stroke ending between j's foot and centre, left of i's end, does
    // not count as a blocker; the search goes on past it to one that does.
    const auto excepted = [&](int b) {
        return Kind(b) == 20 && YInsideSpan(Bottom(b), Bottom(j), Centre(j), 0) && Bottom(b).X < Right(i).X;
    };
    // The exception is tested inside the search, not on its result, so an excepted stroke cannot
    // hide a real blocker with a higher index.
    const int b = FirstElement([&](int x) { return rule1_54Blocks(x, i, j) && !excepted(x); });
    if (found(b))
        return;
    // The centre height is read once, before either extreme is overwritten, so that both get the
    // same Y. The direction is normalised last, when the new kind and the levelled points are in
    // place.
    const int y = Centre(i).Y;
    rekind("R1.54", i, 2);
    El(i).Topmost.Y = y;
    El(i).Bottommost.Y = y;
    El(i).Tags(1) = -1;
    NormalizeStrokeDirection(i);
}

}  // namespace

// Tries the three hook rules in order on each accepted seed. The && chain stops at the first rule
// that returns true, even if that rule added no radical.
void ruleSet1Block30()
{
    ForEachSeedElement([](int i) {
        // Kinds 13, 103 and 173 count as hooks only in certain proportions. At height 40, kinds 13
        // and 103 must be narrower than 60 and also shorter than a fifth of DrawingSize; kind 173
        // must be narrower than 52.
        const bool seed = KindIs(i, {8, 9, 123})
                          || (KindIs(i, {13, 103}) && W(i) < 1.5 * H(i) && 5 * Len(i) < DrawingSize)
                          || (Kind(i) == 173 && 1.3 * H(i) > W(i));
        if (seed && !rule1_50(i) && !rule1_51(i))
            rule1_52(i);
    });
}

// Two verticals under a horizontal with two more horizontals between them,
// drawn in that order.
void ruleSet1Block31()
{
    ForEachSeedElement([](int i) {
        // The limit keeps i + 4 within the pad: with five elements only the first can be the seed.
        if (!(i <= PadElementCount - 4 && IsHorizontalLike(i, "B")))
            return;
        const int a = i + 1, b = i + 2, c = i + 3, d = i + 4;
        const int du = DU();
        if (!(IsVerticalLike(a, "B") && XInsideSpan(Top(a), Left(i), Centre(i), 10) && YInsideSpan(Left(i), Top(a), Centre(a), 10)
              && IsVerticalLike(b, "B") && XInsideSpan(Top(b), Centre(i), Right(i), 10)
              && YInsideSpan(Right(i), Top(b), Centre(b), 10) && IsHorizontalLike(c, "B") && IsWithinXSpanOf(c, i)
              && (Left(c).X >= Left(a).X - du || Right(c).X <= Right(b).X + du) && IsWithinYSpanOf(c, a)
              && IsWithinYSpanOf(c, b) && IsHorizontalLike(d, "B") && IsWithinXSpanOf(d, i) && SameXSpan8(c, d)
              && (Left(d).X >= Bottom(a).X - du || Right(d).X <= Bottom(b).X + du)
              && (YInsideSpan(Top(d), Bottom(c), Bottom(a), 20) || near(Top(d).Y, Bottom(a).Y, 10)
                  || near(Top(d).Y, Bottom(b).Y, 10))
              && NothingBetweenVertically(a, d) && NothingBetweenVertically(b, d)))
            return;
        // Legs that lean apart may spread only so far: with tops 40 apart, the feet may be at most
        // 60 apart. Other pairs of leg kinds are not measured.
        if (Kind(a) == 3 && Kind(b) == 4 && !(Bottom(b).X - Bottom(a).X <= 1.5 * (Top(b).X - Top(a).X)))
            return;
        // A further horizontal level with the lower of the two feet closes the frame, and then
        // nothing is added.
        const int x = FirstElement([&](int x) {
            return IsHorizontalLike(x, "B") && IsNotAmong(x, i, c, d, 0, 0, 0, 0, 0) && SameXSpan3(i, x)
                   && near(Top(x).Y, std::max(Bottom(a).Y, Bottom(b).Y), 10) && NothingBetweenVertically(a, x);
        });
        if (!found(x))
            addRadical8("R1.53", 235, i, a, b, c, d, 0, 0, 0);
    });
}

// Only a left-falling stroke that is not too steep is considered, for example one of width 50 and
// height below 85, and in SequenceMode the block changes nothing.
void ruleSet1Block32()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 3 && H(i) < 1.7 * W(i) && !SequenceMode)
            rule1_54(i);
    });
}

// A bent stroke with four horizontals drawn after it and a vertical through
// them last.
void ruleSet1Block33()
{
    ForEachSeedElement([](int i) {
        if (!(i <= PadElementCount - 5 && KindIs(i, {5, 10, 12, 15, 20, 58, 98, 124, 140})))
            return;
        const int a = i + 1, b = i + 2, c = i + 3, d = i + 4, e = i + 5;
        // The four horizontals must run from top to bottom in drawing order, with the second
        // ending at the bent stroke's lower right. The vertical starts no lower than about the
        // bent stroke's top and reaches past the third, and past or near the fourth.
        if (!(IsHorizontalLike(a, "B") && IsHorizontalLike(b, "B") && IsHorizontalLike(c, "B") && IsHorizontalLike(d, "B")
              && IsVerticalLike(e, "B") && YInsideStroke(Right(a), i, 5) && Centre(a).Y < Centre(b).Y
              && Centre(b).Y < Centre(c).Y && Centre(c).Y < Centre(d).Y && CentreWithinXSpanOf(a, i) && SameXSpan3(i, b)
              && SameXSpan3(i, c) && SameXSpan3(a, d) && XInsideStroke(Top(e), i, 5) && XInsideStroke(Top(e), a, 5)
              && XInsideStroke(Top(e), b, 5) && XInsideStroke(Bottom(e), c, 5) && XInsideStroke(Bottom(e), d, 5)
              && near(Bottom(i).Y, Right(b).Y, 5) && near(Bottom(i).X, Right(b).X, 5) && Top(e).Y < Top(i).Y + DU()
              && Centre(c).Y < Bottom(e).Y && (Centre(d).Y < Bottom(e).Y || near(Bottom(e).Y, Centre(d).Y, 10))))
            return;
        // A vertical close along the bent stroke's left side rules the radical out.
        const int x = FirstElement([&](int x) {
            return IsVerticalLike(x, "B") && SameYSpanLoose(i, x) && near(Right(x).X, Left(i).X, 5);
        });
        if (!found(x))
            addRadical8("R1.55", 608, i, a, b, c, d, e, 0, 0);
    });
}

// Nine strokes in one order: three falling strokes onto a bent stroke
// under a vertical, then a cross with two falling strokes from it.
void ruleSet1Block34()
{
    if (PadElementCount < 9)
        return;
    // m is the fifth of the nine strokes, so the loop bounds keep m - 4 and m + 4 within the pad;
    // with exactly nine elements only m = 5 is tried.
    const int last = PadElementCount - 4;
    for (int m = 5; m <= last; ++m) {
        if (!(KindIs(m, {5, 10, 12, 15, 20, 58, 98, 124, 140}) && IsWideElement(m)))
            continue;
        const int a = m - 4, b = m - 3, c = m - 2, d = m - 1, e = m + 1, f = m + 2, g = m + 3, h = m + 4;
        // The feet of a, b and c must stand in order from left to right on top of m.
        // StrokesCross(e, f) comes near the end because the last comparison reads its point: with
        // 30 of f above the crossing, more than 20 must lie below it.
        if (!(IsVerticalLike(d, "B") && PointsRoughlyNear(Top(d), Left(m)) && near(Bottom(d).Y, Bottom(m).Y, 5)
              && IsRightFalling(a) && XInsideSpan(Bottom(a), Top(d), Centre(m), 40) && near(Bottom(a).Y, Top(m).Y, 5)
              && NothingBetweenVertically(a, m) && IsRightFalling(b) && XInsideStroke(Bottom(b), m, 6)
              && near(Bottom(b).Y, Top(m).Y, 5) && NothingBetweenVertically(b, m) && Bottom(b).X > Bottom(a).X
              && IsLeftFalling(c) && XInsideSpan(Bottom(c), Centre(m), Right(m), 40) && near(Bottom(c).Y, Top(m).Y, 5)
              && NothingBetweenVertically(c, m) && Bottom(c).X > Bottom(b).X && IsHorizontalLike(e, "B")
              && CentreWithinXSpanOf(e, m) && near(Right(e).Y, Bottom(m).Y, 4) && near(Left(e).Y, Bottom(d).Y, 4)
              && Centre(d).Y < Left(e).Y && Centre(m).Y < Right(e).Y && IsVerticalLike(f, "B") && XInsideStroke(Top(f), e, 4)
              && Bottom(f).Y > Bottom(e).Y && StrokesCross(e, f) && C().Y - Top(f).Y < 1.5 * (Bottom(f).Y - C().Y)))
            continue;
        // Taken by value, so the tests on g and h keep using the crossing of e and f whatever
        // later calls write to the shared point.
        const PadPoint cp = C();
        if (!(IsLeftFalling(g) && near(Top(g).Y, cp.Y, 5) && near(Top(g).X, cp.X, 5) && Left(g).X < cp.X
              && Left(g).Y > cp.Y && IsRightFalling(h) && near(Top(h).Y, cp.Y, 5) && near(Top(h).X, cp.X, 5)
              && Right(h).X > cp.X && Right(h).Y > cp.Y))
            continue;
        // The nine strokes are split into two radicals, five and four strokes. The second is tried
        // whether or not the first was added.
        addRadical8("R1.56", 429, a, b, c, d, m, 0, 0, 0);
        addRadical("R1.56", 121, e, f, g, h);
    }
}

}  // namespace recogniser::set1
