// Assembly set 6, blocks 87 to 94: kana from crossed loops, two dots over a
// stroke (the water and ice dots, 2085), hooks of kinds 9 and 19 with bars,
// a vertical with a left-falling stroke beside it, and kind-8 elements with
// the strokes around their top.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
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

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Slack for the position tests in rule6_395, rule6_397 and rule6_398, so their margins follow
// DrawingUnit.
int U() { return DrawingUnit; }

// Y grows downwards here. The comparisons are strict, so boxes that only touch do not overlap, nor
// do two flat strokes at the same height. The rules use it as a quick filter before StrokesCross.
bool boxesOverlap(int a, int b)
{
    return Left(a).X < Right(b).X && Right(a).X > Left(b).X && Top(a).Y < Bottom(b).Y && Bottom(a).Y > Top(b).Y;
}

// R6.388: a kind-110 loop crossed twice by a vertical (hiragana), else a box.
void rule6_388(int i)
{
    if (Kind(i) != 110)
        return;
    // StrokesCross leaves its result in CrossingCount and CrossingPoints, so it has to run before
    // they are read and for this same pair. Both aux points of the loop must lie right of the
    // matching crossing.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 4, 130}) && StrokesCross(i, j) && CrossingCount == 2
               && El(i).AuxPoints(1).X > CrossingPoints[1].X && El(i).AuxPoints(2).X > CrossingPoints[2].X;
    });
    // Once a crossing vertical is found the seed is finished, even if addRadicalIfComplete adds
    // nothing; the change to kind 66 is only for loops without one.
    if (found(j)) {
        addRadicalIfComplete("R6.388", 6023, i, j, 0, 0);
        return;
    }
    // An element alone on the pad keeps kind 110. Otherwise the first aux point must lie near the
    // left side and the second further in. Kind 66 is also what rules6_390To6_391 looks for below
    // stacked bars.
    if (PadElementCount > 1 && Left(i).X + ElementWidthPart(i, 4) > El(i).AuxPoints(1).X
        && Left(i).X + ElementWidthPart(i, 3) < El(i).AuxPoints(2).X)
        setKind("R6.388", i, 66);
}

// R6.389: a kind-97 hook crossed by a stroke right of its aux point.
void rule6_389(int i)
{
    if (Kind(i) != 97)
        return;
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 3, 4}) && StrokesCross(i, j)))
            return false;
        // CrossingPoints[1] comes from the StrokesCross call just above. The height limit keeps
        // out long strokes: with a hook 40 high, the crossing stroke must be less than 80 high.
        return XInsideSpan(CrossingPoints[1], El(i).AuxPoints(1), Right(i), 20) && H(j) < 2 * H(i);
    });
    if (found(j))
        addRadicalIfComplete("R6.389", 6032, i, j, 0, 0);
}

// R6.391: one dot over the seed (225, 1005, 1321).
void rule6_391(int i, int j)
{
    // Tries a group of four first: seed and dot, plus a dot-like s right of the seed and a kind-3
    // t right of the dot, each level with its neighbour. If s or t is missing, control falls
    // through to the single-dot tests.
    if (KindIs(i, {3}) && Kind(j) == 4) {
        const int s = FirstElement([&](int s) {
            return (Kind(s) == 4 || IsDotStroke(s, 5, 7))
                   && (SameYSpan(s, i) || (near(Top(s).Y, Top(i).Y, 20) && near(Bottom(s).Y, Bottom(i).Y, 15)))
                   && Left(s).X > Right(i).X;
        });
        if (found(s)) {
            const int t = FirstElement(
                [&](int t) { return Kind(t) == 3 && SameYSpan(t, j) && Left(t).X > Right(j).X; });
            if (found(t)) {
                addRadical("R6.391", 225, i, j, s, t);
                return;
            }
        }
    }
    // A dot still of kind 2 or 3, one with a saved kind, or one with something between it and the
    // seed is refused. So is one right of a vertical-like seed that reaches below the seed's top.
    if (KindIs(j, {2, 3}) || El(j).SavedKind != 0 || !NothingBetweenVertically(j, i)
        || (Left(j).X > Right(i).X && IsVerticalLike(i, "L") && Bottom(j).Y > Top(i).Y))
        return;
    // Over a horizontal seed, a vertical dot that another element crosses at its foot is part of
    // some other shape, so the rule gives up. The seed itself is left out of the search, as it may
    // well meet the dot there.
    if (IsHorizontalLike(i, "L") && IsVerticalLike(j, "R")) {
        const int u = FirstElement([&](int u) { return u != i && CrossesHorizontal(j, u, Bottom(j).Y); });
        if (found(u))
            return;
    }
    // An element outside the simple stroke kinds that passes IsInsideElement with the dot but not
    // with the seed also stops the rule.
    const int w = FirstElement([&](int w) {
        return IsActiveElement(w) && !KindIs(w, {1, 2, 3, 4, 27, 58}) && IsInsideElement(j, w) && !IsInsideElement(i, w);
    });
    if (found(w))
        return;
    // Covers a pair numbered just before the seed, such as dot 4, kind-3 stroke 5 and seed 6: when
    // the two strokes are level and the seed reaches under the second, the first is not taken as a
    // lone dot.
    if (j + 2 == i && Kind(j + 1) == 3 && SameYSpanLoose(j, j + 1) && Left(j + 1).X > Right(j).X
        && Right(i).X + ElementWidthPart(i, 4) > Left(j + 1).X)
        return;
    // Worked out before any radical is added, because a successful add can leave the seed with
    // kind KindAbsorbed and the shape test would then see that kind. With a dot 20 wide, the seed
    // must be longer than 30.
    const bool F = IsHorizontalLike(i, "L") && IsWithinXSpanOf(j, i) && 1.5 * W(j) < StrokeLength(i);
    // A vertical dot beside the upper part of a taller bent stroke gives 1005 instead of 1321. The
    // height test needs a clear difference: a dot 50 high needs a seed more than 60 high.
    if (Kind(j) == 1 && Kind(i) == 3 && StrokeMatchesPattern(i, "DH") && 1.2 * H(j) < H(i)
        && Top(i).Y - ElementHeightPart(i, 10) < Top(j).Y && Centre(j).Y < Centre(i).Y) {
        addRadicalIfInOrder("R6.391", 1005, j, i, 0, 0);
        return;
    }
    // The extra word belongs to the radical just added, so it is written only if the call
    // succeeded and the seed was absorbed; otherwise currentRadical() could be a different one.
    if (addRadicalIfInOrder("R6.391", 1321, j, i, 0, 0) && Kind(i) == KindAbsorbed && F)
        currentRadical().ExtraWords(1) = 43;
}

// R6.390 and R6.391 on one seed: two dots over a stroke.
void rules6_390To6_391(int i)
{
    // Kind-3 strokes qualify only with a short first segment, under half of QuilloFieldWidth, and
    // without the tag value -1.
    if (!(KindIs(i, {11, 14, 24, 38, 52, 53})
          || (Kind(i) == 3 && El(i).Tags(1) != -1 && SegmentLength(i, 1) < QuilloFieldWidth / 2)))
        return;
    // Finds the first dot: it must end well above the seed's foot, start near the seed's left
    // edge, not run clearly past its right edge and not cross it.
    int j = FirstElement([&](int j) {
        return IsDotStroke(j, 3, 2) && El(j).SavedKind == 0 && Bottom(j).Y < Bottom(i).Y - ElementHeightPart(i, 2)
               && near(Left(j).X, Left(i).X, 10) && (Right(j).X < Right(i).X || near(Right(j).X, Right(i).X, 10))
               && !StrokesCross(i, j);
    });
    if (!found(j))
        return;
    // A kind-1 dot crossed at its foot, or a kind-2 dot crossed by a vertical, is treated as part
    // of a larger shape and ends both rules for this seed.
    if (Kind(j) == 1 && found(FirstElement([&](int l) { return CrossesHorizontal(j, l, Bottom(j).Y); })))
        return;
    if (Kind(j) == 2 && found(FirstElement([&](int l) { return CrossesVertical(j, l, 10); })))
        return;
    // The second dot may line up with the first on the left, or both may end over the seed. The
    // kinds must also fit: 1 with 1 or 2, and 2 with 1, are refused, while 2 with 2 is allowed.
    int k = FirstElement([&](int k) {
        return IsDotStroke(k, 3, 2) && El(k).SavedKind == 0 && k != j
               && Bottom(k).Y < Bottom(i).Y - ElementHeightPart(k, 2)
               && (near(Left(k).X, Left(j).X, 10)
                   || (XInsideSpan(Bottom(j), Left(i), Right(i), 20) && XInsideSpan(Bottom(k), Left(i), Right(i), 20)))
               && (Right(k).X < Right(i).X || near(Right(k).X, Right(i).X, 10)) && !StrokesCross(j, k)
               && !StrokesCross(i, k) && !(Kind(j) == 1 && KindIs(k, {1, 2})) && !(Kind(j) == 2 && Kind(k) == 1);
    });
    // PadElementCount + 1 is the not-found value that found() rejects. Without a second dot the
    // search is skipped, so m reads as no obstacle for the single-dot rule.
    int m = PadElementCount + 1;
    // Looks for an element crossing either dot, or crossing a kind-3 seed. Each CrossingPoints[1]
    // is read straight after its own StrokesCross call, since the next call overwrites it.
    if (found(k))
        m = FirstElement([&](int m) {
            if (boxesOverlap(m, k) && StrokesCross(m, k) && XInsideSpan(CrossingPoints[1], Left(k), Right(k), 5))
                return true;
            if (boxesOverlap(m, j) && StrokesCross(m, j) && XInsideSpan(CrossingPoints[1], Left(j), Right(j), 5))
                return true;
            return Kind(i) == 3 && boxesOverlap(m, i) && StrokesCross(m, i)
                   && YInsideSpan(CrossingPoints[1], Left(i), Right(i), 5);
        });
    // Detects another active element that starts near a dot's top and ends near its bottom, so the
    // dot's place is already covered by a second stroke.
    auto drawnOver = [&](int e, int over) {
        return e != j && e != k && e != i && IsActiveElement(e) && PointsRoughlyNear(V(e, 1), Top(over))
               && PointsRoughlyNear(Vn(e), Bottom(over));
    };
    const int n = FirstElement([&](int n) { return drawnOver(n, j); });
    int p = PadElementCount + 1;
    if (found(k))
        p = FirstElement([&](int p) { return drawnOver(p, k); });
    // From here j is the upper dot and k the lower. The vertical-gap tests and the order j, k, i
    // given to addRadicalIfInOrder depend on this. n and p were found before the swap and keep
    // their results.
    if (found(k) && Top(k).Y < Top(j).Y)
        std::swap(j, k);
    // True when the dot's foot is below the seed's top by more than the dot's length: a dot 30
    // long ending at 150 passes with a seed top at 100. If another stroke starts at that top, both
    // dots are dropped, which ends the rule at the single-dot check.
    if (Kind(i) == 3 && StrokeLength(j) < Bottom(j).Y - Top(i).Y) {
        const int q = FirstElement([&](int q) { return KindIs(q, {2, 3}) && PointsRoughlyNear(Top(i), Left(q)); });
        if (found(q)) {
            j = PadElementCount + 1;
            k = PadElementCount + 1;
        }
    }
    if (SequenceMode && found(j) && IsVerticalLike(j, "B") && Kind(i) == 3 && found(k) && Kind(k) == 4
        && IsWithinYSpanOf(k, j) && near(Left(k).X, Centre(j).X, 15))
        return;
    // Two-dot case. Seeds of kinds 24, 52 and 53 skip the check for elements in between. Once
    // inside, the function returns even if no radical was added, so the single-dot rule is not
    // tried as well.
    if (found(k) && !found(m) && !found(n) && !found(p)
        && (KindIs(i, {24, 52, 53}) || (NothingBetweenVertically(j, k) && NothingBetweenVertically(k, i)))) {
        // F1 and F2 read the shapes before addRadicalIfInOrder, which can absorb the elements and
        // change their kinds.
        const bool F1 = IsHorizontalLike(j, "B") && IsHorizontalLike(k, "B") && Kind(i) == 3 && IsWideElement(i);
        const bool F2 = IsHorizontalLike(k, "L") && IsHorizontalLike(i, "B");
        if (!SequenceMode) {
            // Holds back 2085 when the lower dot, the seed and element i + 1 are bars and i + 2 is
            // a kind-66 element, in order downwards with matching widths. Elements count from 1,
            // so with 6 on the pad i may be at most 4, which keeps i + 2 valid.
            const bool stacked = i + 1 < PadElementCount && IsHorizontalLike(k, "B") && IsHorizontalLike(i, "B")
                                 && IsHorizontalLike(i + 1, "B") && Kind(i + 2) == 66 && SameXSpan8(i, i + 1)
                                 && SameXSpan8(i + 1, i + 2) && Top(i + 1).Y > Top(i).Y && Top(i + 2).Y > Top(i + 1).Y;
            if (!stacked)
                addRadicalIfInOrder("R6.390", 2085, j, k, i, 0);
            // The seed's kind tells whether the radical was really made. If it was held back or
            // refused, no extra word may be written.
            const bool absorbed = Kind(i) == KindAbsorbed;
            const TPadElement &ei = El(i), &ej = El(j), &ek = El(k);
            if (absorbed) {
                // Absorbed elements have lost their Kind, so the drawn kinds are read from
                // SavedKind. The first match wins: kinds 2, 2, 3 give 14 even when F1 also holds.
                if (ei.SavedKind == 3 && ej.SavedKind == 2 && ek.SavedKind == 2)
                    currentRadical().ExtraWords(1) = 14;
                else if (F1)
                    currentRadical().ExtraWords(1) = 226;
                else if (ej.SavedKind == 4 && ek.SavedKind == 4 && ei.SavedKind == 3 && near(Top(j).Y, Top(k).Y, 10)
                         && near(Top(j).Y, Top(i).Y, 10))
                    currentRadical().ExtraWords(1) = 208;
            }
            // Looks for a further bar under the seed and a kind-66 element under that bar. Each
            // gap is limited to twice the width of the stroke above: a seed 60 wide ending at 200
            // needs the bar's top between 200 and 320.
            if (F2) {
                const int u = FirstElement([&](int u) {
                    return IsHorizontalLike(u, "B") && SameXSpan8(i, u) && Bottom(i).Y < Top(u).Y
                           && Top(u).Y < Bottom(i).Y + 2 * W(i) && NothingBetweenVertically(i, u);
                });
                const int w = found(u) ? FirstElement([&](int w) {
                    return Kind(w) == 66 && SameXSpan8(w, u) && Bottom(u).Y < Top(w).Y
                           && Top(w).Y < Bottom(u).Y + 2 * W(u) && NothingBetweenVertically(u, w);
                })
                                       : PadElementCount + 1;
                // The full stack replaces any extra word set above with 2149, and returning here
                // also skips the change to 7019.
                if (found(w)) {
                    if (absorbed)
                        currentRadical().ExtraWords(1) = 2149;
                    return;
                }
            }
            // The absorbed test comes first so that currentRadical() is the one made here. The
            // code changes only if nothing but dots remains besides the three strokes.
            if (absorbed && currentRadical().ExtraWords(1) == 14 && OnlyDotsLeft(i, j, k, 0)) {
                currentRadical().Code = 7019;
                TraceRule(TraceSet, "R6.390", "radical re-coded 7019");
            }
        }
        return;
    }
    // Reached when there is no usable pair. An overdrawn second dot (p) does not stop the
    // single-dot rule, but a crossing element or an overdrawn first dot does, and so does
    // SequenceMode.
    if (!found(j) || found(m) || found(n) || SequenceMode)
        return;
    rule6_391(i, j);
}

// R6.392: a kind-9 or kind-19 hook with a hook over it and bars.
void rule6_392(int i)
{
    if (!KindIs(i, {9, 19}))
        return;
    // The outer hook must start up and left of the seed, or level with its left edge, while the
    // seed's right end stays within the hook's lower right part.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 10, 20, 139})
               && (PointInsideBox(Left(j), Top(i), Left(i), 0, 0) || near(Left(j).X, Left(i).X, 20))
               && PointInsideBox(Right(i), Right(j), Bottom(j), -5, 0);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && near(Bottom(j).Y, Centre(k).Y, 15) && XInsideSpan(Bottom(j), Left(k), Right(k), 10);
    });
    // A bar at the outer hook's foot settles the seed. A second kind-2 bar at the seed's top, with
    // ends within 3 of the first bar's, gives 1397; without it the result is 367.
    if (found(k)) {
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && near(Bottom(l).Y, Top(i).Y, 10) && near(Left(k).X, Left(l).X, 3)
                   && near(Right(k).X, Right(l).X, 3);
        });
        if (found(l))
            addRadical("R6.392", 1397, i, j, k, l);
        else
            addRadical("R6.392", 367, i, j, k, 0);
        return;
    }
    // For outer hooks of kinds 20 and 139 that reach well below the seed, a bar of equal width
    // across the seed gives 1810. AuxPoints(2) is moved to the seed's second point before the
    // radical is added.
    if (KindIs(j, {20, 139}) && Bottom(i).Y + ElementHeightPart(i, 2) < Bottom(j).Y) {
        const int m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && SameXSpan8(i, m) && YInsideSpan(Centre(m), Top(i), Bottom(i), 5);
        });
        if (found(m)) {
            El(i).AuxPoints(2) = V(i, 2);
            addRadical("R6.392", 1810, i, j, m, 0);
            return;
        }
    }
    // 312 is the last resort and needs the outer hook free of any bar under or over its centre
    // within its height.
    const int n = FirstElement(
        [&](int n) { return IsHorizontalLike(n, "B") && CentreWithinXSpanOf(j, n) && IsWithinYSpanOf(n, j); });
    if (!found(n))
        addRadical("R6.392", 312, i, j, 0, 0);
}

// R6.393: a vertical with a tall left-falling stroke at its left (八-like).
void rule6_393(int i)
{
    if (!(Kind(i) == 1 && El(i).Tags(10) != 873))
        return;
    // With tag 285 the vertical must not lean back past the top of the left stroke.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && IsTallElement(j) && SameYSpan(j, i) && Top(j).X < Top(i).X
               && (El(i).Tags(10) != 285 || Bottom(i).X >= Top(j).X);
    });
    if (!found(j))
        return;
    // Two kinds of obstacle: a simple stroke or dot crossing the left stroke, or a level hook
    // starting to the right within the left stroke's height. With the vertical's right edge at 100
    // and a height of 80, a hook starting between 100 and 180 blocks.
    const int l = FirstElement([&](int l) {
        return ((KindIs(l, {1, 2, 3, 4, 27, 58}) || IsDotLikeElement(l)) && boxesOverlap(l, j) && StrokesCross(l, j))
               || (MatchesHookKinds(l) && SameYSpan(l, j) && Right(i).X < Left(l).X && Left(l).X < Right(i).X + H(j));
    });
    if (found(l))
        return;
    // When the strokes were not drawn one after the other, more than two recognised elements
    // between them delay the match until pass 3, unless some recognised element spans both
    // strokes.
    if (j + 1 != i) {
        const int c1 = CountElements([&](int e) {
            return IsRecognizedElement(e) && e != i && e != j && IsWithinYSpanOf(e, i) && Right(j).X < Left(e).X
                   && Right(e).X < Left(i).X;
        });
        const int c2 = CountElements(
            [&](int e) { return IsRecognizedElement(e) && Left(e).X < Top(j).X && Right(e).X > Top(i).X; });
        if (c1 > 2 && c2 == 0 && RecognitionPass < 3)
            return;
    }
    if (SequenceMode && IsRightFalling(i))
        addRadicalIfInOrder("R6.393", 37, j, i, 0, 0);
    else
        addRadicalIfInOrder("R6.393", 323, j, i, 0, 0);
}

// R6.397: a kind-8 element with a bar from its top (1057, 1014, 381).
void rule6_397(int i)
{
    // The bar must start at the seed's top. A looser fit is accepted only if the bar was drawn
    // just before the seed and a kind-3 stroke follows at the seed's foot; i < PadElementCount
    // keeps i + 1 valid.
    const int c = FirstElement([&](int c) {
        if (!(KindIs(c, {2, 3}) && 3 * W(c) > H(c)))
            return false;
        const bool meet = PointsNear(Top(i), Left(c))
                          || (PointsRoughlyNear(Top(i), Left(c)) && c + 1 == i && i < PadElementCount
                              && Kind(i + 1) == 3 && YInsideStroke(Vn(i), i + 1, 5) && near(Vn(i).X, Top(i + 1).X, 5));
        return meet && Centre(c).X > Top(i).X && 2 * H(i) > W(c);
    });
    if (!found(c))
        return;
    // D is the gap between the seed's top and the bar's start. Any other element ending closer
    // than that to either point claims the joint: with a gap of 12, an end 8 away rejects the
    // match. With no gap, none can be closer.
    const int D = PointDistance(Top(i), Left(c));
    const int d = FirstElement([&](int d) {
        if (IsRecognizedElement(d) && d != i && d != c
            && (PointDistance(V(d, 1), Top(i)) < D || PointDistance(Vn(d), Top(i)) < D
                || PointDistance(V(d, 1), Left(c)) < D || PointDistance(Vn(d), Left(c)) < D))
            return true;
        return IsVerticalLike(d, "B") && YInsideStroke(Left(c), d, 5) && YInsideStroke(Top(i), d, 10)
               && XInsideSpan(Top(d), Top(i), Centre(c), 15);
    });
    if (found(d))
        return;
    const PadPoint last = Vn(i);
    // Finds a stroke that starts around the seed's foot and does not end clearly above it. If it
    // crosses the seed, the crossing must lie near the foot: for a stroke 80 high, at most 20 from
    // the seed's last point.
    const int e = FirstElement([&](int e) {
        if (!((Kind(e) == 3 || IsVerticalLike(e, "L")) && YInsideSpan(Top(e), Right(c), last, 20)
              && (PointInsideBox(last, Top(e), Bottom(e), 0, 20) || PointInsideBox(Top(e), Top(i), last, 0, 20)
                  || near(Top(e).X, last.X, 20))
              && Bottom(e).Y > Bottom(i).Y - U()))
            return false;
        if (!StrokesCross(e, i))
            return true;
        return 4 * PointDistance(last, CrossingPoints[1]) <= H(e);
    });
    // Finding this stroke settles the seed either way: 1057 is added or f blocks it, and 1014 and
    // 381 are not tried.
    if (found(e)) {
        const int f = FirstElement([&](int f) {
            return (Kind(f) == 14 && IsWithinYSpanOf(c, f) && XInsideSpan(Top(f), Left(c), Right(c), 20))
                   || (IsHorizontalLike(f, "B") && IsWithinYSpanOf(f, i) && XInsideSpan(Top(i), Left(f), Right(f), 10));
        });
        if (!found(f))
            addRadical("R6.397", 1057, i, c, e, 0);
        return;
    }
    const int h = FirstElement([&](int h) {
        return Kind(h) == 4 && XInsideSpan(Top(h), Left(c), Right(c), 20) && Top(h).Y > Top(c).Y
               && Centre(i).Y > Top(h).Y && Bottom(i).Y - ElementHeightPart(i, 3) < Bottom(h).Y;
    });
    if (found(h))
        addRadical("R6.397", 1014, i, c, h, 0);
    else
        addRadical("R6.397", 381, i, c, 0, 0);
}

// R6.396: a left-falling stroke from the top of the kind-8 element.
void rule6_396(int i)
{
    const int j = FirstElement(
        [&](int j) { return KindIs(j, {3, 11}) && PointsNear(Left(j), Top(i)) && W(j) < 2 * H(i); });
    // Zero marks an empty slot in the add calls, so a failed search, which returns PadElementCount
    // + 1, is set back to 0 before k is passed on.
    int k = 0;
    if (found(j) && Kind(j) == 3) {
        k = FirstElement([&](int k) {
            return Kind(k) == 4 && XInsideSpan(Left(k), Left(j), Right(j), 40)
                   && YInsideSpan(Left(k), Top(j), Right(i), 20) && H(k) < 2 * H(i)
                   && Bottom(i).Y - ElementHeightPart(i, 3) < Bottom(k).Y;
        });
        if (!found(k))
            k = 0;
    }
    // A kind-11 stroke is enough alone; a kind-3 stroke also needs the kind-4 stroke k. A kind-3
    // stroke without it passes the seed on to rule6_397.
    if (k != 0 || (found(j) && Kind(j) == 11)) {
        addRadicalIfInOrder("R6.396", 1014, j, i, k, 0);
        // The parts may have been drawn in either order. The second order is tried only while the
        // seed is still kind 8, so a first success is not repeated.
        if (Kind(i) == 8)
            addRadicalIfInOrder("R6.396", 1014, i, j, k, 0);
        return;
    }
    rule6_397(i);
}

// R6.395: a bar over the kind-8 element, or a vertical at its right.
void rule6_395(int i)
{
    const int p = FirstElement([&](int p) {
        return Kind(p) == 2 && XInsideSpan(Top(i), Left(p), Right(p), 4) && near(Top(i).Y, Bottom(p).Y, 20);
    });
    // Handles a seed with a companion under a bar. A vertical standing on the bar beside the seed
    // spoils this reading, and the search for a vertical at the right goes on instead.
    if (found(p) && El(i).Tags(12) != 1 && El(i).Companions[1] > 0) {
        const int q = FirstElement(
            [&](int q) { return IsVerticalLike(q, "B") && IsWithinXSpanOf(q, p) && IsBesideVertically(q, i); });
        if (!found(q)) {
            if (addRadical("R6.395", 47, i, p, 0, 0))
                currentRadical().ExtraWords(3) = 1886;
            // The later rules still run on this seed whether or not 47 was added, so it can yield
            // more than one candidate.
            rule6_396(i);
            return;
        }
    }
    // The vertical must start above the seed's right end and reach about as low as its foot. Of
    // the three closeness tests one is enough; the last accepts a distance under 30 for a seed 90
    // wide.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && Top(k).Y < Right(i).Y - U() && Bottom(i).Y - ElementHeightPart(i, 10) < Bottom(k).Y
               && Left(k).X > Top(i).X
               && (near(Right(i).X, Bottom(k).X, 20) || XInsideSpan(Bottom(k), Top(i), Right(i), 20)
                   || 3 * DistanceToStroke(Right(i), k) < W(i));
    });
    if (!found(k)) {
        rule6_396(i);
        return;
    }
    const int s = FirstElement([&](int s) { return IsLeftFalling(s) && PointsNear(Top(i), Left(s)); });
    // A left-falling stroke starting at the seed's top ends the chain here, without going on to
    // rule6_396.
    if (found(s))
        return;
    // The companion decides both the code and the expected drawing order: vertical first for 3709,
    // seed first for 197.
    if (El(i).Companions[1] == 0)
        addRadicalIfInOrder("R6.395", 3709, k, i, 0, 0);
    else
        addRadicalIfInOrder("R6.395", 197, i, k, 0, 0);
}

// R6.394: a kind-8 element with a stroke from its top to the right.
void rule6_394(int i)
{
    // Entry to a chain for kind-8 seeds: each rule hands the seed on when its own stroke is not
    // found, from here to rule6_395, rule6_396 and rule6_397. The later ones do not check the kind
    // again, so they rely on this test.
    if (Kind(i) != 8)
        return;
    // The stroke may stick out left of the seed's top by less than a third of its width: 10 to the
    // left needs a width over 30.
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {2, 3}) && near(Left(j).X, Top(i).X, 15) && Right(j).X > Top(i).X
              && W(j) > 3 * (Top(i).X - Left(j).X) && YInsideSpan(Left(j), Top(i), Bottom(i), 8)))
            return false;
        if (StrokesCross(i, j))
            return true;
        // DistanceToStroke also sets NearestStrokePoint, so it must run before the last test reads
        // it. That test keeps the nearest point away from the seed's right end.
        const int d = DistanceToStroke(Left(j), i);
        return d < 1.5 * W(j) && Right(i).X - ElementWidthPart(i, 3) > NearestStrokePoint.X;
    });
    if (!found(j)) {
        rule6_395(i);
        return;
    }
    const int v = FirstElement(
        [&](int v) { return IsVerticalLike(v, "B") && IsWithinXSpanOf(v, j) && IsWithinYSpanOf(j, v); });
    if (found(v))
        return;
    // If a stroke at the seed's top has a kind-4 or kind-17 stroke below it that crosses j, the
    // strokes form another shape and the rule stops.
    const int l = FirstElement([&](int l) { return KindIs(l, {2, 3}) && PointsNear(Left(l), Top(i)); });
    if (found(l)) {
        const int m = FirstElement([&](int m) {
            return KindIs(m, {4, 17}) && XInsideSpan(Top(m), Left(l), Right(l), 20) && SameYSpanLoose(m, i)
                   && StrokesCross(j, m);
        });
        if (found(m))
            return;
    }
    // Refuses a nearly straight seed without a companion under a flat stroke: at height 120, that
    // means a second segment under 40 and a width under 30.
    if (El(i).Companions[1] == 0 && 3 * SegmentLength(i, 2) < H(i) && 4 * W(i) < H(i) && IsHorizontalLike(j, "L"))
        return;
    if (El(i).Tags(12) == 1) {
        // The crossing decides the code. With 30 of the stroke left of it and 80 right, 90 > 80
        // gives 761; with 20 on the left, 60 < 80 gives 213, as does no crossing.
        if (StrokesCross(i, j)
            && 3 * PointDistance(Left(j), CrossingPoints[1]) > PointDistance(CrossingPoints[1], Right(j)))
            addRadical("R6.394", 761, i, j, 0, 0);
        else
            addRadical("R6.394", 213, i, j, 0, 0);
        return;
    }
    addRadicalIfInOrder("R6.394", 301, i, j, 0, 0);
    // Tries the other drawing order only if the first call did not absorb the seed.
    if (Kind(i) != KindAbsorbed)
        addRadicalIfInOrder("R6.394", 301, j, i, 0, 0);
}

// R6.398: a vertical on a bar with a second vertical at the bar's right.
void rule6_398(int i)
{
    if (Kind(i) != 1)
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3})
               && (YInsideSpan(Bottom(i), Left(j), Right(j), 0) || near(Bottom(i).Y, Centre(j).Y, 15))
               && XInsideSpan(Bottom(i), Left(j), Right(j), 20);
    });
    if (!found(j))
        return;
    // The second vertical must pass the bar's level, starting more than one unit above the bar's
    // top and ending more than one unit below its right end.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && k != i && Top(k).Y < Top(j).Y - U() && Bottom(k).Y > Right(j).Y + U()
               && Left(k).X > Top(i).X
               && (near(Right(j).X, Bottom(k).X, 20) || XInsideSpan(Bottom(k), Bottom(i), Right(j), 20));
    });
    if (!found(k))
        return;
    // Another bar across the second vertical blocks the match; j is left out because it is the bar
    // already in use.
    const int l = FirstElement(
        [&](int l) { return l != j && IsHorizontalLike(l, "B") && IsWithinXSpanOf(k, l) && IsWithinYSpanOf(l, k); });
    if (!found(l))
        addRadicalIfInOrder("R6.398", 197, i, j, k, 0);
}

// R6.399: a vertical with a left-falling stroke from its top and a bar at
// its foot (1014).
void rule6_399(int i)
{
    if (Kind(i) != 1)
        return;
    // Several strokes may start near the seed's top, so the one with the closest start is taken
    // rather than the first in pad order.
    const int j = MinElementBy([&](int j) { return Kind(j) == 3 && PointsNear(Left(j), Top(i)) && W(j) < 2 * H(i); },
                               [&](int j) { return PointDistance(Left(j), Top(i)); });
    if (!found(j))
        return;
    const int l = FirstElement([&](int l) {
        return (IsHorizontalLike(l, "L") || Kind(l) == 151) && IsWithinXSpanOf(i, l) && near(Bottom(i).Y, Left(l).Y, 15);
    });
    // A kind-151 element at the foot needs no separate kind-4 stroke, so k stays 0 and is passed
    // as an empty slot. With a plain bar the kind-4 stroke is required, and without it nothing is
    // added.
    int k = 0;
    if (found(l) && Kind(l) != 151) {
        k = FirstElement([&](int k) {
            return Kind(k) == 4 && XInsideSpan(Left(k), Left(j), Right(j), 40)
                   && YInsideSpan(Left(k), Top(j), Right(l), 20) && H(k) < 2 * H(i);
        });
        if (!found(k))
            k = 0;
    }
    if (k != 0 || (found(l) && Kind(l) == 151))
        addRadical("R6.399", 1014, i, j, k, l);
}

}  // namespace

// Each block runs its rule over the seed elements. Block 89 covers both dot rules in one pass, and
// block 92 starts the whole kind-8 chain, which is why rule6_395, rule6_396 and rule6_397 have no
// block of their own.
void ruleSet6Block87() { ForEachSeedElement(rule6_388); }
void ruleSet6Block88() { ForEachSeedElement(rule6_389); }
void ruleSet6Block89() { ForEachSeedElement(rules6_390To6_391); }
void ruleSet6Block90() { ForEachSeedElement(rule6_392); }
void ruleSet6Block91() { ForEachSeedElement(rule6_393); }
void ruleSet6Block92() { ForEachSeedElement(rule6_394); }
void ruleSet6Block93() { ForEachSeedElement(rule6_398); }
void ruleSet6Block94() { ForEachSeedElement(rule6_399); }

}  // namespace recogniser::set6b
