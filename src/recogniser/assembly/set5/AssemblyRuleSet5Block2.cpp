// Assembly set 5, block 2: the enclosing shapes of kinds 33, 34, 62 and 118
// filled by what stands in or beside them: two horizontals across with a
// vertical through them, a vertical under one bar, strokes inside, two
// verticals beside, a vertical poking out at the top, two bars inside.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <utility>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }

// Made afresh for each shape, so neither the flag nor the position carries over to the next one.
// rules5_21To5_23 and rule5_24 move mPos, and a later search for m goes on from there instead of
// starting over.
struct Seed {
    int i = 0;
    bool pairFound = false;
    int mPos = 0;   // the shared position of the searches for m
};

// R5.18 to R5.20: two horizontals across the shape.
void rules5_18To5_20(Seed& s)
{
    const int i = s.i;
    PadPoint p{};
    FindSegmentPoint(i, 1, "R", p);
    // Moves p halfway to the right end: 40 with the end at 100 becomes 70. A bar may cover either
    // this point or the shape's centre.
    p.X = p.X + (Right(i).X - p.X) / 2;
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && YInsideSpan(Top(j), Top(i), Bottom(i), 5) && CentreWithinXSpanOf(j, i)
               && near(Right(j).X, Right(i).X, 7) && (XInsideStroke(p, j, 5) || XInsideStroke(Centre(i), j, 5));
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return k != j && IsHorizontalLike(k, "B") && YInsideStroke(Top(k), i, 10) && CentreWithinXSpanOf(k, i)
               && near(Right(k).X, Right(i).X, 8) && (XInsideStroke(p, k, 5) || XInsideStroke(Centre(i), k, 5));
    });
    if (!found(k)) {
        // R5.20: one horizontal with a vertical hanging under it.
        const int k2 = Bottom(j).Y >= Bottom(i).Y ? PadElementCount + 1 : FirstElement([&](int k) {
            return Kind(k) == 1 && near(Top(k).Y, Top(i).Y, 10) && near(Bottom(k).Y, Top(j).Y, 10)
                   && YInsideStroke(Centre(k), i, 8) && XInsideStroke(Top(k), i, 4);
        });
        const int l = FirstElement([&](int l) {
            return (Kind(l) == 2 && l != j && CentreWithinXSpanOf(i, l) && YInsideSpan(Top(l), Top(i), Bottom(i), 10))
                   || (IsVerticalLike(l, "B") && l != k2 && IsBesideVertically(l, i) && IsWithinXSpanOf(l, i));
        });
        // The order of the terms matters: the extra word is written only after the add succeeded,
        // and only for a bar low in the shape. With bottoms at 160 and 140 the gap is 20, so H(i)
        // must exceed 60.
        if (found(k2) && !found(l) && addRadical("R5.20", 772, i, j, k2, 0)
            && H(i) > 3 * (Bottom(i).Y - Bottom(j).Y))
            currentRadical().ExtraWords(4) = 346;
        return;
    }
    // Set as soon as the second bar is found, whether or not a rule below adds anything; R5.25 to
    // R5.29 are then skipped for this shape.
    s.pairFound = true;
    const int b = PickExtremeStroke(j, k, 0, "B");
    // l has to pass through both bars: it starts at or above the shape's top, give or take the
    // tolerance, and ends more than U() / 2 below b. With U() at 20 and b ending at 100, its
    // bottom must be past 110.
    int l = FirstElement([&](int l) {
        return IsVerticalLike(l, "B") && (Top(i).Y > Top(l).Y || near(Top(l).Y, Top(i).Y, 10))
               && Bottom(b).Y + U() / 2 < Bottom(l).Y && XInsideStroke(Centre(l), j, 5);
    });
    if (found(l)) {
        const int m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && YInsideSpan(Top(m), Top(l), Top(i), 5) && SameXSpan3(m, i);
        });
        int n = PadElementCount + 1;
        if (found(m))
            n = FirstElement([&](int n) { return DotAtUpperRight(n, m, 2); });
        if (found(m) && found(n)) {
            addRadical8("R5.18", 960, i, j, k, l, m, n, 0, 0);
        } else if (Top(l).Y > Top(i).Y - U()) {
            const bool added = Kind(i) == 62 ? addRadical("R5.18", 106, i, j, k, l) : addRadical("R5.18", 3661, i, j, k, l);
            if (added)
                currentRadical().ExtraWords(1) = Bottom(i).Y - std::max(Bottom(j).Y, Bottom(k).Y);
        }
        return;
    }
    // R5.19: a kind-1 stroke through the pair.
    l = FirstElement([&](int l) {
        return Kind(l) == 1 && near(Top(l).Y, Top(i).Y, 10) && near(Bottom(l).Y, Bottom(b).Y, 10)
               && XInsideSpan(Top(l), Left(i), Right(i), 4);
    });
    if (!found(l))
        return;
    int m = FirstElement([&](int m) {
        return KindIs(m, {31, 142}) && near(Last(m).Y, Top(i).Y, 10) && XInsideSpan(Last(m), Left(i), Right(i), 5);
    });
    if (found(m)) {
        addRadical8("R5.19", 105, i, j, k, l, m, 0, 0, 0);
        return;
    }
    if (Kind(i) == 33 && Top(l).Y < Top(i).Y - U())
        return;
    m = FirstElement([&](int m) {
        return Kind(m) == 66 && IsWithinXSpanOf(m, i) && Top(m).Y > Bottom(l).Y && Centre(m).Y < Bottom(i).Y;
    });
    // The order of these cases decides: a kind-66 element below l comes first, then, for kind 33,
    // an l poking out a little above the top with k wider than the shape on both sides. A kind-33
    // shape whose l pokes out by more than U() was already turned away above.
    if (found(m))
        addRadical8("R5.19", 1074, i, j, k, l, m, 0, 0, 0);
    else if (Kind(i) == 33 && Top(i).Y - ElementHeightPart(i, 10) > Top(l).Y
             && Right(i).X + ElementWidthPart(i, 10) < Right(k).X && Left(i).X - ElementWidthPart(i, 10) > Left(k).X)
        addRadical("R5.19", 968, i, j, k, l);
    else
        addRadical("R5.19", 1781, i, j, k, l);
}

// R5.21 to R5.23: two horizontals and a vertical inside, strokes standing
// inside, or a kind-66 element inside.
void rules5_21To5_23(Seed& s)
{
    const int i = s.i;
    int j = FirstElement([&](int j) {
        // The shape's centre must lie within the bar, the reverse of the test in R5.18, so a short
        // bar to one side does not count.
        return Kind(j) == 2 && YInsideSpan(Top(j), Top(i), Bottom(i), 10) && CentreWithinXSpanOf(i, j);
    });
    if (!found(j)) {
        // R5.23: a kind-66 element inside.
        const int k = FirstElement([&](int k) { return Kind(k) == 66 && IsInsideElement(k, i); });
        if (!found(k))
            return;
        int m = 0, n = 0;
        int l = FirstElement([&](int l) {
            if (!JoinsAtCorner(l, i, m, n, true))
                return false;
            s.mPos = m;
            return true;
        });
        if (found(l)) {
            if (Kind(m) == 3 && Kind(n) == 4)
                addRadical8("R5.23", 3648, i, k, l, m, n, 0, 0, 0);
            else
                addRadical8("R5.23", 1348, i, k, l, m, n, 0, 0, 0);
            return;
        }
        l = FirstElement([&](int l) { return MeetsStrokeFromAbove(l, i, 2, 5); });
        if (found(l))
            addRadical("R5.23", 268, i, k, l, 0);
        return;
    }
    int k = FirstElement([&](int k) {
        return k != j && KindIs(k, {2, 173}) && YInsideSpan(Bottom(k), Top(i), Bottom(i), 10) && CentreWithinXSpanOf(i, k)
               && (Kind(k) != 173 || Bottom(j).Y < Bottom(k).Y);
    });
    if (!found(k)) {
        // R5.22: strokes standing inside the shape.
        const int k2 = FirstElement(
            [&](int k) { return KindIs(k, {1, 3, 4}) && IsInsideElement(k, i) && Bottom(k).Y < Bottom(j).Y; });
        if (!found(k2))
            return;
        // l is optional: without it m keeps the not-found value, and only the three-member form
        // with a kind-4 k2 and a j reaching past the shape's right side remains.
        const int l = FirstElement(
            [&](int l) { return KindIs(l, {1, 3, 4}) && IsInsideElement(l, i) && Top(l).Y > Top(j).Y; });
        int m = PadElementCount + 1;
        if (found(l)) {
            m = ContinueElement(s.mPos, [&](int m) { return MeetsStrokeFromAbove(m, i, 2, 5); });
            s.mPos = m;
        }
        const int n = FirstElement([&](int n) {
            return n != l && n != k2 && n != j && IsRecognizedElement(n) && IsInsideElement(n, i);
        });
        if (found(n))
            return;
        if (found(m))
            addRadical8("R5.22", 513, i, j, k2, Member(l), m, 0, 0, 0);
        else if (Kind(k2) == 4 && Right(j).X > Right(i).X)
            addRadical("R5.22", 1740, i, j, k2, 0);
        return;
    }
    // Puts the upper bar in j and the lower in k. A kind-173 k was accepted only when it ended
    // below j, so it is never exchanged and the next step can still find it in k.
    if (Bottom(k).Y < Bottom(j).Y)
        std::swap(j, k);
    // A kind-173 k serves as the vertical as well and fills two slots of the record. Otherwise l
    // must start above the shape, cross j and end at the top of k.
    const int l = Kind(k) == 173 ? k : FirstElement([&](int l) {
        return Kind(l) == 1 && XInsideSpan(Bottom(l), Left(k), Right(k), 5) && Top(l).Y < Top(i).Y
               && near(Bottom(l).Y, Top(k).Y, 10) && Bottom(l).Y > Top(j).Y && StrokesCross(l, j);
    });
    if (!found(l))
        return;
    const int m = ContinueElement(s.mPos, [&](int m) {
        return m != j && m != k && Kind(m) == 2 && (SameXSpan8(m, j) || SameXSpan8(m, k)) && near(Top(m).Y, Top(l).Y, 10);
    });
    s.mPos = m;
    // m counts as a third bar only while fewer than two different verticals cross it. A second
    // crossing sets o, and the match is recorded without m.
    int o = PadElementCount + 1;
    if (found(m)) {
        const int n = FirstElement([&](int n) { return CrossesVertical(m, n, 10); });
        if (found(n))
            o = FirstElement([&](int o) { return o != n && CrossesVertical(m, o, 10); });
    }
    if (found(m) && !found(o))
        addRadical8("R5.21", 889, i, j, k, l, m, 0, 0, 0);
    else
        addRadical("R5.21", 968, i, j, k, l);
}

// R5.24: two verticals beside the shape.
void rule5_24(Seed& s)
{
    const int i = s.i;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && XInsideSpan(Top(j), Left(i), Right(i), 5) && IsBesideVertically(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return k != j && IsVerticalLike(k, "B") && XInsideSpan(Top(k), Left(i), Right(i), 5) && IsBesideVertically(k, j);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsHorizontalLike(l, "B") && YInsideSpan(Top(l), Top(i), Bottom(i), 8) && CentreWithinXSpanOf(i, l)
               && IsWithinYSpanOf(l, j) && IsWithinYSpanOf(l, k);
    });
    if (found(l)) {
        if (First(i).Y - ElementHeightPart(i, 10) < Left(l).Y || Last(i).Y - ElementHeightPart(i, 10) < Right(l).Y) {
            const int m = FirstElement([&](int m) { return IsOnlyStrokeAbove(m, i, 1, 5); });
            if (found(m))
                return;
        }
        // Both sides must stick out by more than U() for 773: for a shape from 100 to 300 and U()
        // at 20, a bar from 79 to 321 does and one from 80 to 321 does not.
        if (Left(l).X < Left(i).X - U() && Right(l).X > Right(i).X + U())
            addRadical("R5.24", 773, i, j, k, l);
        else
            addRadical("R5.24", 711, i, j, k, l);
        return;
    }
    int n = 0;
    const int m = ContinueElement(s.mPos, [&](int m) { return HangsFromStroke(m, i, n); });
    s.mPos = m;
    if (found(m))
        addRadical8("R5.24", 469, i, j, k, 0, m, n, 0, 0);
}

// The arguments are evaluated first, so the add has been tried before the point is written; after
// a failed add nothing is touched. The point takes X from j's top and Y from the shape's: a j
// starting at (150, 80) and a shape top at 120 give (150, 120).
void keyPointAtTop(bool added, int i, int j)
{
    if (added)
        currentRadical().KeyPointA = PadPoint{Top(j).X, Top(i).Y};
}

// R5.29: no horizontal over the vertical j.
void rule5_29(int i, int j)
{
    if (!(Top(j).Y < Top(i).Y))
        return;
    int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && XInsideSpan(Top(j), Left(k), Right(k), 4)
               && YInsideSpan(Top(k), Top(j), Top(i), 20);
    });
    int l = PadElementCount + 1;
    if (found(k))
        l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "B") && SameXSpan8(l, k) && YInsideSpan(Top(l), Top(j), Top(i), 8);
        });
    const int d = FirstElement(
        [&](int d) { return IsDotLikeElement(d) && CentreWithinXSpanOf(d, i) && IsWithinYSpanOf(d, i); });
    if (found(l) || found(d))
        return;
    if (found(k)) {
        const int m = FirstElement([&](int m) {
            return IsActiveElement(m)
                   && (IsInsideElement(m, i) || (m != j && m != k && IsWithinXSpanOf(j, m) && IsWithinYSpanOf(k, m)));
        });
        if (!found(m))
            addRadical("R5.29", 1504, i, j, k, 0);
        return;
    }
    l = 0;
    k = FirstElement([&](int k) {
        if (!ClosesFrameWith(k, i, l, true, 0))
            return false;
        // With l still 0 the closing element stands alone and its own ends bound j's top; with a
        // partner the bounds are the tops of the two.
        return l == 0 ? XInsideSpan(Top(j), Left(k), Right(k), 20) : XInsideSpan(Top(j), Top(k), Top(l), 20);
    });
    bool added = false;
    if (found(k)) {
        const int m = FirstElement([&](int m) {
            return m != j && KindIs(m, {1, 2, 3, 4, 27, 58}) && IsInsideElement(m, i) && Top(m).X < Bottom(j).X;
        });
        if (found(m)) {
            const int n = FirstElement([&](int n) {
                return n != j && KindIs(n, {1, 2, 3, 4, 27, 58}) && IsInsideElement(n, i) && Top(n).X > Bottom(j).X;
            });
            if (found(n)) {
                if (ClosesFrameWith(k, i, l, false, 0))
                    added = addRadical8("R5.29", 1037, i, j, k, l, m, n, 0, 0);
                else
                    added = addRadical8("R5.29", 3278, i, j, k, l, m, n, 0, 0);
            }
        }
    }
    if (added)
        return;
    k = FirstElement([&](int k) { return Kind(k) == 151 && IsInsideElement(k, i); });
    if (found(k)) {
        addRadical("R5.29", 736, i, j, k, 0);
        return;
    }
    // The crossing point is copied straight after the test, before another one can overwrite it,
    // and is used only when cross is true, since otherwise it may stem from an earlier test.
    const bool cross = StrokesCross(i, j);
    const PadPoint c = CrossingPoints[1];
    // The second case is a crossing near j's foot: for j from 100 to 200 crossed at 170, the parts
    // are 70 and 30, 70 > 45 holds, and with U() at 20 so does 30 < 40. Crossed at 150 the parts
    // are equal and 22 is chosen.
    if ((!cross && Centre(i).Y > Bottom(j).Y)
        || (cross && c.Y - Top(j).Y > 1.5 * (Bottom(j).Y - c.Y) && Bottom(j).Y - c.Y < 2 * U()))
        addRadical("R5.29", 39, i, j, 0, 0);
    else
        keyPointAtTop(addRadical("R5.29", 22, i, j, 0, 0), i, j);
}

// R5.27: two pairs of small strokes left and right of j. True when it added.
bool rule5_27(int i, int j, int k)
{
    const int hb = std::max(Bottom(i).Y, Bottom(j).Y) + ElementHeightPart(j, 3);
    auto band = [&](int e) { return Top(e).Y > Top(i).Y - U() && Bottom(e).Y > Top(i).Y && Bottom(e).Y < hb; };
    auto inS = [&](int e) { return KindIs(e, {2, 3, 4, 27, 58}); };
    int l = FirstElement([&](int l) {
        return band(l) && (inS(l) || IsDotLikeElement(l)) && Left(l).X > Left(i).X - U() && Right(l).X < Right(j).X + U();
    });
    int m = PadElementCount + 1, n = PadElementCount + 1, o = PadElementCount + 1;
    if (found(l))
        m = FirstElement([&](int m) {
            return band(m) && m != l && inS(m) && Left(m).X > Left(i).X - U() && IsWithinXSpanOf(m, i)
                   && Right(m).X < Right(j).X + U();
        });
    // A dot-like l fills the left side by itself; otherwise a second stroke m is required before
    // the right side is searched.
    if (found(m) || (found(l) && IsDotLikeElement(l))) {
        n = FirstElement([&](int n) {
            return band(n) && n != l && n != m && (inS(n) || IsDotLikeElement(n)) && Right(n).X < Right(i).X + U()
                   && Left(n).X > Left(j).X - U();
        });
        if (found(n))
            o = FirstElement([&](int o) {
                return band(o) && o != l && o != m && o != n && inS(o) && Right(o).X < Right(i).X + U()
                       && Left(o).X > Left(j).X - U();
            });
    }
    if (!(found(o) || (found(n) && IsDotLikeElement(n))))
        return false;
    // A side filled by one dot puts the same element in both of its slots, so the tests and the
    // record below get four valid members.
    if (!found(m))
        m = l;
    if (!found(o))
        o = n;
    // Brings each pair into the order kind 4 before kind 3, which the test for 1385 relies on.
    if (Kind(l) == 3 && Kind(m) == 4)
        std::swap(l, m);
    if (Kind(n) == 3 && Kind(o) == 4)
        std::swap(n, o);
    if (Kind(l) == 4 && Kind(m) == 3 && Kind(n) == 4 && Kind(o) == 3 && PointInsideBox(First(m), First(l), V(l, 2), 0, 0)
        && PointInsideBox(First(o), First(n), V(n, 2), 0, 0))
        addRadical8("R5.27", 1385, i, j, k, l, m, n, o, 0);
    else if (((IsHorizontalLike(l, "B") && IsHorizontalLike(m, "B")) || IsDotLikeElement(l))
             && ((IsHorizontalLike(n, "B") && IsHorizontalLike(o, "B")) || IsDotLikeElement(n)) && W(i) > 1.5 * H(i))
        addRadical8("R5.27", 3668, i, j, k, l, m, n, o, 0);
    else
        addRadical8("R5.27", 719, i, j, k, l, m, n, o, 0);
    // Returned for four filled places whatever addRadical8 answered, so the caller does not go on
    // to R5.28.
    return true;
}

// R5.25 to R5.29: a vertical standing in the shape, poking out at its top.
void rules5_25To5_29(int i)
{
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && XInsideSpan(Top(j), Left(i), Right(i), 4)
               && XInsideSpan(Bottom(j), Left(i), Right(i), 4) && Top(j).Y < Top(i).Y + ElementHeightPart(i, 10)
               && Bottom(j).Y > Top(i).Y + ElementHeightPart(i, 4);
    });
    if (!found(j))
        return;
    const int x = FirstElement([&](int x) {
        return x != i && KindIs(x, {33, 43}) && CentreWithinXSpanOf(x, i) && YInsideSpan(Top(x), Top(i), Bottom(j), 20);
    });
    int y = PadElementCount + 1;
    // A kind-3 j that ends above the shape's bottom may be one half of a falling pair; a kind-4
    // stroke y starting beside it rules the whole group out.
    if (Kind(j) == 3 && Bottom(j).Y < Bottom(i).Y)
        y = FirstElement([&](int y) {
            return Kind(y) == 4 && YInsideSpan(Top(y), Top(j), Bottom(j), 20)
                   && (near(Top(j).X, Left(y).X, 15) || XInsideSpan(Left(y), Left(j), Right(j), 10));
        });
    if (found(x) || found(y))
        return;
    const bool lowJ = Bottom(i).Y - ElementHeightPart(i, 3) < Bottom(j).Y;
    // IgnoredElement is shared state, set so that the next search overlooks j, which would
    // otherwise stand between k and the shape. It has to be 0 again before the rules below run, so
    // no return may be placed in between.
    IgnoredElement = j;
    int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && XInsideSpan(Top(j), Left(k), Right(k), 5) && Bottom(k).Y < Top(i).Y
               && (near(Bottom(k).Y, Top(j).Y, 20)
                   || (k == i - 1 && Top(k).X < Top(i).X && near(Bottom(k).Y, Top(j).Y, 5) && NothingBetweenVertically(k, i)));
    });
    if (found(k)) {
        // One crossing element besides j is allowed. More than one resets k to the not-found
        // value, which sends the shape to R5.29 as if no bar were there.
        const int crossing =
            CountElements([&](int e) { return e != j && IsWithinYSpanOf(k, e) && IsWithinXSpanOf(e, k); });
        if (crossing > 1)
            k = PadElementCount + 1;
    }
    IgnoredElement = 0;
    if (!found(k)) {
        rule5_29(i, j);
        return;
    }
    if (lowJ) {
        const int l = FirstElement([&](int l) { return MeetsStrokeFromAbove(l, k, 1, 5); });
        if (found(l)) {
            addRadical("R5.25", 845, i, j, k, l);
            return;
        }
    }
    // R5.26: two falling strokes from j's top.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 3 && YInsideSpan(Right(l), Top(j), Top(i), 0) && XInsideSpan(Right(l), Left(i), Top(j), -10);
    });
    int m = PadElementCount + 1;
    if (found(l))
        m = FirstElement([&](int m) {
            return Kind(m) == 4 && YInsideSpan(Left(m), Top(j), Top(i), 0) && XInsideSpan(Left(m), Top(j), Right(i), -10);
        });
    if (found(m) && lowJ) {
        if (addRadical8("R5.26", 1720, i, j, k, l, m, 0, 0, 0)) {
            currentRadical().KeyPointB = Top(j);
            currentRadical().KeyPointA.X = Top(i).Y;
        }
        const int n = FirstElement([&](int n) {
            return KindIs(n, {1, 3}) && PointInsideStroke(Top(n), i) && Right(n).X < Right(j).X
                   && Bottom(j).Y + ElementHeightPart(j, 2) > Bottom(n).Y && Left(l).X - 2 * U() < Left(n).X;
        });
        if (found(n)) {
            const int o = FirstElement([&](int o) {
                return KindIs(o, {1, 3, 4}) && PointInsideStroke(Top(o), i) && Left(o).X > Left(j).X
                       && Bottom(j).Y + ElementHeightPart(j, 2) > Bottom(o).Y && Right(m).X + 2 * U() > Right(o).X;
            });
            if (found(o)) {
                const int p = FirstElement([&](int p) { return p != n && p != o && IsInsideElement(p, i); });
                if (!found(p))
                    addRadical("R5.26", 323, n, o, 0, 0);
            }
        }
        return;
    }
    if (rule5_27(i, j, k))
        return;
    // R5.28: j poking out through k.
    if (!(lowJ && Top(j).Y < Top(i).Y))
        return;
    // The division by 3.0 keeps the fraction: with U() at 20 the limit is about 6.67, so an
    // overshoot of 7 passes and 6 does not.
    if (Top(k).Y - Top(j).Y > U() / 3.0) {
        addRadical("R5.28", 1504, i, j, k, 0);
        return;
    }
    const int l2 = FirstElement([&](int l) { return Kind(l) == 3 && StrokesCross(l, k) && Left(l).X < Left(i).X; });
    if (found(l2)) {
        // Stays false both when the counterpart m2 is found and when l2 ends above the shape's top
        // and no search is made; in either case the bar and l2 are left out of the record.
        bool searchedInVain = false;
        if (Bottom(l2).Y > Top(i).Y) {
            const int m2 = FirstElement([&](int m) {
                return Kind(m) == 4 && near(Top(k).Y, Top(m).Y, 20) && XInsideSpan(Top(m), Top(j), Right(i), 20)
                       && Right(m).X > Right(i).X - U();
            });
            searchedInVain = !found(m2);
        }
        if (searchedInVain)
            keyPointAtTop(addRadical("R5.28", 141, i, j, k, l2), i, j);
        else
            keyPointAtTop(addRadical("R5.28", 22, i, j, 0, 0), i, j);
        return;
    }
    const int m2 = FirstElement([&](int m) {
        return IsActiveElement(m) && Top(m).Y > Top(k).Y && Bottom(m).Y < Bottom(i).Y && Top(m).Y < Top(i).Y
               && XInsideStroke(Top(j), m, 5);
    });
    if (!found(m2))
        keyPointAtTop(addRadical("R5.28", 849, i, j, k, 0), i, j);
}

// R5.30: two horizontals inside the shape.
void rule5_30(int i)
{
    int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && YInsideSpan(Top(j), Top(i), Bottom(i), 8) && CentreWithinXSpanOf(j, i);
    });
    if (!found(j))
        return;
    int k = FirstElement([&](int k) {
        return k != j && IsHorizontalLike(k, "B") && YInsideSpan(Top(k), Top(i), Bottom(i), 5) && CentreWithinXSpanOf(k, i);
    });
    if (!found(k))
        return;
    if (Top(k).Y < Top(j).Y)
        std::swap(j, k);
    int m = 0, n = 0;
    const int l = FirstElement([&](int l) { return JoinsAtCorner(l, i, m, n, true); });
    if (found(l)) {
        if (Kind(l) == 4)
            addRadical8("R5.30", 779, i, j, k, l, m, n, 0, 0);
        else
            addRadical8("R5.30", 793, i, j, k, l, m, n, 0, 0);
        return;
    }
    PadPoint p{};
    if (El(i).Companions[1] == 0)
        FindSegmentPoint(i, 1, "U=W=E", p);
    else
        p = First(i);
    const int inner = FirstElement([&](int e) { return e != j && e != k && IsInsideElement(e, i); });
    if (found(inner))
        return;
    const PadPoint f = First(i);
    const PadPoint last = Last(i);
    // Holds when the shape ends well above where it starts and the lower bar lies close to that
    // end. With the start at 300 and the end at 200, a right end of k at 185 passes (75 < 100) and
    // one at 180 fails (100 is not below 100).
    if (f.Y - ElementHeightPart(i, 3) > last.Y && 5 * (last.Y - Right(k).Y) < f.Y - last.Y) {
        bool added = false;
        if (KindIs(i, {33, 34})) {
            added = addRadical("R5.30", 1809, i, j, k, 0);
            if (added)
                currentRadical().ExtraWords(1) = Bottom(i).Y - last.Y;
        } else {
            added = addRadical("R5.30", 1764, i, j, k, 0);
        }
        if (added)
            currentRadical().KeyPointA = Left(k);
        return;
    }
    if (p.Y + ElementHeightPart(i, 3) < last.Y && p.Y + ElementHeightPart(i, 10) > Left(k).Y) {
        // Written to the shape itself, and before the add, so the value stays even if the add
        // fails.
        El(i).AuxPoints(2) = First(i);
        addRadical("R5.30", 1810, i, j, k, 0);
        return;
    }
    // The first matching case wins, and 3660 takes whatever is left. In the third, an H(i) of 200
    // passes with a start 19 below k's left end and fails with 20.
    if (StandClearOf(i, j, k))
        addRadical("R5.30", 1029, i, j, k, 0);
    else if (StandsBetween(i, j, k))
        addRadical("R5.30", 3013, i, j, k, 0);
    else if (PointsNear(First(i), Left(k)) && H(i) > 10 * (f.Y - Left(k).Y))
        addRadical("R5.30", 8, i, j, k, 0);
    else if (Kind(i) == 62 || El(i).Tags(3) == 722 || El(i).Tags(3) == 285)
        addRadical("R5.30", 722, i, j, k, 0);
    else
        addRadical("R5.30", 3660, i, j, k, 0);
}

}  // namespace

void ruleSet5Block2()
{
    // Taken once, so elements appended by the rules are not visited; the caller checks for a break
    // only after the whole walk.
    const int count = PadElementCount;
    for (int i = 1; i <= count; ++i) {
        if (!KindIs(i, {33, 34, 62, 118}))
            continue;
        Seed s;
        s.i = i;
        rules5_18To5_20(s);
        // Each later group asks the kind again, since an earlier match may have changed it. A
        // shape that stays kind 34 gets only the first and the last group.
        if (KindIs(i, {33, 62, 118}))
            rules5_21To5_23(s);
        if (KindIs(i, {33, 62, 118}))
            rule5_24(s);
        if (KindIs(i, {33, 62}) && !s.pairFound)
            rules5_25To5_29(i);
        if (KindIs(i, {33, 34, 62, 118}))
            rule5_30(i);
    }
}

}  // namespace recogniser::set5
