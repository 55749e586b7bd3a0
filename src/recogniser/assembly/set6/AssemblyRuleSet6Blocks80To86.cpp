// Assembly set 6, blocks 80 to 86: kana and a few radicals from short
// strokes beside a vertical or at the upper left of a left-falling stroke,
// kind-156 elements, hooks with a stroke ending in them, and a bar crossed
// by a left-falling stroke.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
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

namespace recogniser::set6b {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }

// Used by R6.385 in SequenceMode to pick the recognised strokes that may claim a short stroke for
// themselves.
bool kanaStrokeKind(int k) { return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}); }

// A stroke l crossing the upper part of k, the crossing within the middle
// three fifths of l's x-extent; `reach` is how far down k the crossing may lie.
bool crossesUpperPart(int l, int k, int reach)
{
    if (!StrokesCross(l, k))
        return false;
    // The point is the one left by the StrokesCross call above, so no other crossing test may come
    // between them. For a stroke from X 0 to 100 the crossing must lie strictly between 20 and 80.
    const PadPoint c = CrossingPoints[1];
    return 4 * (c.X - Left(l).X) > Right(l).X - c.X && c.X - Left(l).X < 4 * (Right(l).X - c.X)
           && Top(k).Y + reach > c.Y;
}

// R6.378: a short stroke over another of about the same extent, a vertical
// at their left.
void rule6_378(int i)
{
    // The seed is the lower stroke of the pair. Apart from kind 130, each kind must also show a
    // suitable shape: wide, nearly level, matching a pattern, or with its lowest point between its
    // ends.
    const bool seed = Kind(i) == 130 || ((KindIs(i, {9, 103}) || El(i).Tags(12) == 1) && IsWideElement(i))
                      || (Kind(i) == 4 && StrokeMatchesPattern(i, "dAr"))
                      || (Kind(i) == 14 && near(Left(i).Y, Right(i).Y, 10))
                      || (Kind(i) == 2 && XInsideSpan(Bottom(i), Left(i), Right(i), 5));
    if (!seed)
        return;
    // The upper stroke must line up with the seed at both ends and be less than one and a half
    // times as long: a seed of 40 allows up to 59. When a kind-4 seed is paired and either stroke
    // is steep, the seed must in turn be at least one and a half times the upper stroke's length.
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {2, 3, 5, 10, 12, 57, 98}) || (Kind(j) == 20 && 2.5 * H(j) < W(j))) && j != i
               && near(Left(i).X, Left(j).X, 5) && near(Right(i).X, Right(j).X, 3)
               && 1.5 * StrokeLength(i) > StrokeLength(j) && Bottom(j).Y < Top(i).Y + U()
               && (!SequenceMode || SameXSpan3(i, j))
               && !(Kind(i) == 4 && (2 * H(i) > W(i) || 2 * H(j) > W(j)) && !(1.5 * StrokeLength(j) <= StrokeLength(i)));
    });
    if (!found(j))
        return;
    if (SequenceMode && Kind(i) == 8 && KindIs(j, {5, 10, 12}))
        return;
    if (KindIs(j, {2, 5, 10})) {
        // A stroke that comes down onto the upper one, or a vertical crossing it, shows that the
        // upper stroke is part of another shape, so the rule gives up.
        const int m = FirstElement([&](int m) {
            return (MeetsStrokeFromAbove(m, j, 2, 5) && XInsideSpan(Bottom(m), Left(j), Right(j), 8))
                   || CrossesVertical(j, m, 10);
        });
        if (found(m))
            return;
    }
    // The vertical must stand to the left of both strokes, start above the upper one and reach
    // below the top of the lower one.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3, 8}) && IsTallElement(k) && Bottom(k).X < Left(i).X && Bottom(k).X < Left(j).X
               && Top(i).Y < Bottom(k).Y && Top(j).Y > Top(k).Y;
    });
    // The cross stroke is sought only on a kind 1 or 3 vertical. In all other cases l keeps its
    // "none" value and 6016 is out of reach.
    int l = PadElementCount + 1;
    if (found(k) && Kind(k) != 8)
        l = FirstElement(
            [&](int l) { return KindIs(l, {2, 3}) && l != i && l != j && crossesUpperPart(l, k, ElementHeightPart(k, 2)); });
    // The fullest reading comes first: four strokes give 6016, three give 6022. Both need
    // everything else on the pad to be dots. If other strokes remain, the vertical is ignored and
    // the pair goes on towards 6010.
    if (found(l) && OnlyDotsLeft(i, j, k, l)) {
        addRadical("R6.378", 6016, i, j, k, l);
        return;
    }
    if (found(k) && OnlyDotsLeft(i, j, k, 0)) {
        addRadical("R6.378", 6022, i, j, k, 0);
        return;
    }
    // The two patterns differ in the case of the last letter. A kind-4 seed admitted by the first
    // must also match this one, except in SequenceMode.
    if (Kind(i) == 4 && !StrokeMatchesPattern(i, "dAR") && !SequenceMode)
        return;
    // Two kind-2 strokes yield a code only together with the vertical, in the branches above.
    // Alone they are not enough for 6010.
    if (Kind(i) == 2 && Kind(j) == 2)
        return;
    if (!NothingBetweenVertically(j, i))
        return;
    // A steep seed is easily part of a larger shape, so for it a right-falling stroke at its end
    // or a vertical close to both strokes blocks 6010.
    if (2 * H(i) > W(i)) {
        const int n = FirstElement([&](int n) {
            return (SequenceMode && IsRightFalling(n) && n != j && XInsideStroke(Right(n), i, 0)
                    && YInsideStroke(Bottom(n), i, 5))
                   || (IsVerticalLike(n, "B") && YInsideStroke(Left(j), n, 5) && YInsideStroke(Top(i), n, 10)
                       && XInsideSpan(Top(n), Top(i), Centre(j), 15));
        });
        if (found(n))
            return;
    }
    if ((KindIs(i, {9, 103}) || El(i).Tags(12) == 1) && Kind(j) == 5 && 1.3 * H(j) > W(j) && 1.3 * H(i) > W(i))
        return;
    addRadicalIfComplete("R6.378", 6010, i, j, 0, 0);
}

// R6.379: a dot beside a vertical.
void rule6_379(int i)
{
    if (!(IsDotLikeElement(i) && !KindIs(i, {18, 21})))
        return;
    // The vertical must stand to the left without touching the dot, cover the dot's centre in
    // height, and not be much shorter than it: with H(k) of 50, H(i) must be below 65.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3, 8}) && IsTallElement(k) && Bottom(k).X < Left(i).X && !StrokesCross(i, k)
               && YInsideSpan(Centre(i), Top(k), Bottom(k), 5) && H(i) < 1.3 * H(k);
    });
    if (found(k) && Kind(k) != 8) {
        // Passing H(k) as the reach lets the cross stroke lie anywhere down the vertical, whereas
        // R6.378 accepts only the part set by ElementHeightPart(k, 2).
        const int l = FirstElement([&](int l) { return KindIs(l, {2, 3}) && crossesUpperPart(l, k, H(k)); });
        if (found(l) && OnlyDotsLeft(i, k, l, 0)) {
            addRadical("R6.379", 6016, i, k, l, 0);
            return;
        }
    }
    if (!found(k)) {
        if (Kind(i) == 101)
            addRadicalIfComplete("R6.379", 6010, i, 0, 0, 0);
        return;
    }
    // The plain reading 6022 is taken unless the dot is of kind 42 or 154, is taller than two
    // thirds of the vertical and has nothing between them. With H(k) of 60, a dot of H(i) 40 still
    // goes this way and one of 41 goes on to the merge tests.
    if (1.5 * H(i) <= H(k) || !KindIs(i, {42, 154}) || !NothingBetweenHorizontally(k, i)) {
        addRadicalIfComplete("R6.379", 6022, i, k, 0, 0);
        return;
    }
    // The three flags are different ways for the dot to match the vertical's height: nearly level
    // at both ends, higher at the top with some slack below, or lower at the bottom with some
    // slack above. If none holds and the pair stands alone, it stays 6022.
    const int q7 = ElementHeightPart(k, 7), q3 = ElementHeightPart(k, 3);
    const bool a = Top(i).Y < Top(k).Y + q7 && Bottom(i).Y > Bottom(k).Y - q7;
    const bool b = Top(i).Y <= Top(k).Y && Bottom(i).Y > Bottom(k).Y - q3;
    const bool c = Top(i).Y < Top(k).Y + q3 && Bottom(i).Y >= Bottom(k).Y;
    if (OnlyDotsLeft(i, k, 0, 0) && !a && !b && !c) {
        addRadicalIfComplete("R6.379", 6022, i, k, 0, 0);
        return;
    }
    // A strongly slanted kind-3 stroke standing more than two units away is not taken as the side
    // of a merged shape.
    if (Kind(k) == 3 && 1.3 * W(k) > H(k) && Left(i).X - Left(k).X > 2 * U()) {
        addRadicalIfComplete("R6.379", 6022, i, k, 0, 0);
        return;
    }
    // Another slanted stroke starting in the box spanned by the vertical's ends stops the rule
    // without any result, so neither the merge nor 6022 happens.
    const int m = FirstElement([&](int m) {
        return m != k && KindIs(m, {3, 164}) && PointInsideBox(Top(m), Bottom(k), Top(k), -4, 5);
    });
    if (found(m))
        return;
    // The vertical k is passed first and the dot second. The resulting kind 66 is what R6.380
    // looks for below its seed and what R6.384 treats as a blocker.
    mergeTraced("R6.379", k, i, 66, [&] { MergeStrokePairIfAdjacent(k, i, 66); });
    if (OnlyDotsLeft(i, 0, 0, 0)) {
        El(i).Tags(8) = 6022;
        TraceRuleWith(TraceSet, "R6.379", [&] { return "stroke " + std::to_string(i) + " marked 6022"; });
    }
}

// R6.380: kind 156 over a kind-66 element or a vertical.
void rule6_380(int i)
{
    if (Kind(i) != 156)
        return;
    // Either a kind-66 element lies below with a matching width, or a vertical stands within the
    // seed's width, starts level with its top and runs out below it. For a seed bottom at 100 and
    // a unit of 10, the kind-66 element must start below 90.
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 66 && SameXSpan3(i, j) && Top(j).Y > Bottom(i).Y - U() && NothingBetweenVertically(i, j))
               || (IsVerticalLike(j, "B") && IsWithinXSpanOf(j, i) && near(Top(i).Y, Top(j).Y, 10)
                   && Bottom(j).Y > Bottom(i).Y);
    });
    if (!found(j))
        return;
    if (Kind(j) == 66)
        addRadical("R6.380", 2149, i, j, 0, 0);
    else
        addRadical("R6.380", 1027, i, j, 0, 0);
}

// R6.381: hooks of kinds 9, 108, 129 and 130 with a stroke ending in them.
void rule6_381(int i)
{
    if (!(KindIs(i, {9, 108, 129, 130}) && El(i).Tags(3) != 1221))
        return;
    // The stroke must end over the left two thirds of the stretch between the hook's left end and
    // its top: with these at X 30 and 90, its end must be left of 70.
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 4}) && XInsideSpan(Bottom(j), Left(i), Top(i), 0)
              && Bottom(j).X < Top(i).X - (Top(i).X - Left(i).X) / 3))
            return false;
        // A stroke that does not cross is accepted at once. One that does may do so just once and
        // only at its own lower end, which is a touch and not a passage through the hook.
        if (!StrokesCross(i, j))
            return true;
        return CrossingCount == 1 && PointsNear(CrossingPoints[1], Bottom(j));
    });
    if (found(j) && OnlyDotsLeft(i, j, 0, 0)) {
        addRadical("R6.381", 6020, i, j, 0, 0);
        return;
    }
    // Tried also when j was found but other strokes remain. Kinds 2 and 3 are measured by their
    // right end, the bent kinds by their last vertex.
    const int k = FirstElement([&](int k) {
        return (KindIs(k, {2, 3}) && PointsNear(Right(k), V(i, 1)))
               || (KindIs(k, {8, 9, 52}) && PointsNear(Vn(k), V(i, 1)));
    });
    if (found(k) && OnlyDotsLeft(i, k, 0, 0)) {
        // The results 107 and 131 are the seed kinds of R6.375 and R6.374.
        const int kind = KindIs(k, {2, 3}) ? 107 : 131;
        mergeTraced("R6.381", i, k, kind, [&] { MergeStrokePair(i, k, kind); });
    }
}

// R6.382: a rising stroke, then a bar and a left-falling stroke (katakana チ).
void rule6_382(int i)
{
    // The rule relies on drawing order and takes the next two elements as the bar and the falling
    // stroke, so the index check must come before they are read.
    if (!(SequenceMode && i + 2 <= PadElementCount && KindIs(i, {2, 3}) && Left(i).Y > Right(i).Y
          && 1.6 * W(i) > H(i)))
        return;
    const int j = i + 1, k = i + 2;
    // The bar must be more than twice as long as the rising stroke: a stroke of 15 needs a bar
    // over 30. The falling stroke must start over the bar and span its height.
    if (!(IsHorizontalLike(j, "B") && CentreWithinXSpanOf(i, j) && Bottom(i).Y < Top(j).Y
          && Top(j).Y < Bottom(i).Y + ElementWidthPart(j, 2) && W(j) > 2 * StrokeLength(i) && Kind(k) == 3
          && XInsideStroke(Top(k), j, 4) && IsWithinYSpanOf(j, k)))
        return;
    // The falling stroke's top has to tie up with the rising stroke, either inside its box under
    // one of two tolerance pairs or a little below it. The latter holds only for a short rising
    // stroke and within twice its length.
    if (PointInsideBox(Top(k), Left(i), Right(i), 10, -3) || PointInsideBox(Top(k), Left(i), Right(i), -3, 10)
        || (XInsideStroke(Top(k), i, 20) && Top(k).Y > Bottom(i).Y && 2 * W(i) < W(j)
            && DistanceToStroke(Top(k), i) < 2 * StrokeLength(i)))
        addRadicalIfComplete("R6.382", 7017, i, j, k, 0);
}

// R6.384: the bar with the left-falling stroke through it (ナ-like 36).
void rule6_384(int i, int j)
{
    // The kind is tested anew because R6.383 may call this right after passing the same bar to
    // radical 2064.
    if (Kind(i) != 2)
        return;
    // Each of these strokes means that the bar and j are part of something bigger: a parallel
    // vertical through the bar, another stroke crossing the bar at its middle, a second bar of
    // like span along j, or a stroke running down from the bar's right end to j's foot.
    const int m = FirstElement([&](int m) {
        if (IsVerticalLike(m, "B") && m != j && IsWithinYSpanOf(i, m) && SameYSpan(j, m)
            && XInsideSpan(Top(m), Left(i), Right(i), 8))
            return true;
        if (KindIs(m, {1, 3, 4}) && SameYSpanLoose(j, m) && IsWithinXSpanOf(m, i) && YInsideStroke(Centre(i), m, 0)
            && StrokesCross(m, i) && YInsideStroke(CrossingPoints[1], m, 5))
            return true;
        if (IsHorizontalLike(m, "B") && SameXSpan3(m, i) && IsWithinYSpanOf(m, j))
            return true;
        return KindIs(m, {3, 16}) && PointsAdjacent(Right(i), Top(m)) && near(Bottom(j).Y, Bottom(m).Y, 8);
    });
    if (found(m))
        return;
    // An upright j could also be the stem of a closed or ruled shape, so a bar at its foot, a
    // surrounding kind-66 element or another vertical at the bar's left end rules it out.
    if (IsVerticalLike(j, "L")) {
        const int n = FirstElement([&](int n) {
            return (IsHorizontalLike(n, "B") && n != i && XInsideSpan(Bottom(j), Left(n), Right(n), 3)
                    && near(Bottom(j).Y, Top(n).Y, 10))
                   || (Kind(n) == 66 && SameXSpan8(i, n) && SameYSpan(j, n) && IsWithinXSpanOf(j, n)
                       && IsWithinYSpanOf(i, n))
                   || (IsVerticalLike(n, "B") && n != j && IsWithinXSpanOf(n, i) && YInsideStroke(Left(i), n, 8));
        });
        if (found(n))
            return;
    }
    if (El(i).Tags(10) == 821 && H(i) > U() && near(Bottom(i).Y, Bottom(j).Y, 10)) {
        addRadicalIfInOrder("R6.384", 182, i, j, 0, 0);
        return;
    }
    // Measured before the radical is added, as adding may alter the elements. It tells how far j
    // rises above the bar's bottom: with the bar's bottom at 120 and j's top at 80 the stored
    // value is 40.
    const int extent = Bottom(i).Y - Top(j).Y;
    if (addRadicalIfInOrder("R6.384", 36, i, j, 0, 0))
        currentRadical().ExtraWords(1) = extent;
    // This part runs whether or not 36 was added. It wants an element of kind 32 or 47 around j's
    // top and one hanging from the bar beside j. Both are needed for the direct result.
    const int p = FirstElement([&](int p) {
        return KindIs(p, {32, 47}) && IsWithinYSpanOf(p, j) && near(Bottom(p).Y, Left(i).Y, 10) && Top(p).Y < Top(i).Y
               && XInsideStroke(Top(j), p, 5);
    });
    if (!found(p))
        return;
    const int q = FirstElement([&](int q) {
        return KindIs(q, {13, 14, 19, 103})
               && (near(Top(q).Y, Bottom(i).Y, 10) || YInsideSpan(Top(q), Bottom(i), Bottom(j), 5))
               && near(Bottom(j).Y, Bottom(q).Y, 7) && XInsideStroke(Top(q), i, 4);
    });
    if (found(q)) {
        DirectKanjiResult = 6612;
        TraceRule(TraceSet, "R6.384", "direct result 6612");
    }
}

// R6.383: a bar crossed by a left-falling stroke from above.
void rule6_383(int i)
{
    if (Kind(i) != 2)
        return;
    // The part of j below the crossing must be more than a third of the part above it: 60 above
    // needs over 20 below. The distances use the point from the StrokesCross call just before.
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 3 && El(j).Tags(10) != 4444 && XInsideSpan(Top(j), Left(i), Right(i), 7) && Top(j).Y < Top(i).Y
              && StrokesCross(i, j)))
            return false;
        return 3 * PointDistance(CrossingPoints[1], Left(j)) > PointDistance(CrossingPoints[1], Top(j));
    });
    // The rise above the bar is checked after the search, so a first match that fails here ends
    // the rule and no later stroke is tried.
    if (!found(j) || Top(j).Y >= Top(i).Y - ElementWidthPart(i, 10))
        return;
    // A second falling stroke is sought only when j is more than twice as high as it and the bar
    // are wide: H(j) of 100 needs both widths below 50.
    int k = 0;
    if (H(j) > 2 * W(j) && H(j) > 2 * W(i))
        k = FirstElement([&](int k) {
            if (!(Kind(k) == 3 && k != j && IsWithinYSpanOf(k, j) && Top(k).Y > Bottom(i).Y
                  && XInsideSpan(Top(j), Left(k), Right(k), -4) && StrokesCross(k, j)))
                return false;
            return XInsideSpan(CrossingPoints[1], Left(k), Right(k), 5);
        });
    if (found(k)) {
        addRadical("R6.383", 2064, i, j, k, 0);
        rule6_384(i, j);
        return;
    }
    // A second bar level with j's top opens the way to the three-stroke radical 221. Without it
    // only the plain crossing remains.
    const int l = FirstElement(
        [&](int l) { return Kind(l) == 2 && SameXSpan8(l, i) && near(Top(j).Y, Bottom(l).Y, 15); });
    if (!found(l)) {
        rule6_384(i, j);
        return;
    }
    // Looks for content under the upper bar. If there is any, 221 needs proof that it fits there,
    // either through FitsBoxCorner or through a radical from the list below.
    const int m = FirstElement(
        [&](int m) { return m != i && m != j && m != l && IsWithinYSpanOf(m, j) && Right(m).X < Right(l).X; });
    int n = PadElementCount + 1;
    int rad = 0;
    if (found(m)) {
        int r = 0, s = 0, t = 0;
        n = FirstElement([&](int n) { return FitsBoxCorner(n, l, r, s, t); });
        if (!found(n)) {
            // The radical list starts at 1 and ends at the first zero code, with 100 as the upper
            // bound. A radical counts when it overlaps the upper bar sideways and its bottom is
            // level with the bar.
            for (int x = 1; x <= 100 && RecognizedRadicals[x].Code != 0; ++x) {
                const TRecognizedRadical& R = RecognizedRadicals[x];
                if (RadicalCodeIsAnyOf(x, {253, 1791, 765, 0}) && R.Leftmost.X < Right(l).X
                    && R.Rightmost.X > Left(l).X && near(R.Bottommost.Y, Top(l).Y, 10)) {
                    rad = x;
                    break;
                }
            }
        }
    }
    if ((!found(m) || found(n) || rad != 0) && IsTallElement(j)) {
        addRadical("R6.383", 221, l, i, j, 0);
        return;
    }
    rule6_384(i, j);
}

// R6.387: one short stroke at the upper left of a left-falling stroke.
void rule6_387(int i, int j)
{
    // R6.386 can pass 0 for j after giving up both strokes, and i may just have been used by 7012
    // or 7018. Either case must stop here.
    if (!(Kind(i) == 3 && found(j)))
        return;
    // When j starts well below the top of a steep seed, the pair is tried as the side-by-side form
    // 1005. The return at the end of this branch keeps the codes further down from being tried for
    // it.
    if (Top(i).Y + ElementHeightPart(i, 4) < Top(j).Y && El(i).SegmentTypes[1] == 1 && 1.5 * W(i) < H(i)
        && NothingBetweenHorizontally(j, i)) {
        const int s = FirstElement([&](int s) {
            return (s != i && s != j && PointsRoughlyNear(Right(s), Bottom(j)))
                   || (s != i && s != j && PointsRoughlyNear(Left(s), Top(j))) || CrossesHorizontal(i, s, Bottom(i).Y);
        });
        if (found(s))
            return;
        // The gap between the strokes is bounded by the seed's height: H(i) of 60 allows a gap of
        // 39.
        if (!(IsTallElement(i) && 1.5 * (Left(i).X - Right(j).X) < H(i)))
            return;
        // The rule does not fix which stroke comes first, so the swapped order is tried if the
        // first attempt left the seed unabsorbed.
        addRadicalIfInOrder("R6.387", 1005, i, j, 0, 0);
        if (Kind(i) != KindAbsorbed)
            addRadicalIfInOrder("R6.387", 1005, j, i, 0, 0);
        // Stores 7015, the code the last branch of this rule gives, in the new radical's key
        // point, so that the other reading stays on record with 1005.
        if (Kind(i) == KindAbsorbed && CurrentRadical >= 1)
            currentRadical().KeyPointA.X = 7015;
        return;
    }
    if (Top(i).Y > Bottom(j).Y)
        return;
    const int D = PointDistance(Centre(j), Centre(i));
    if (SequenceMode) {
        // In SequenceMode j is given up if a recognised element lies nearer to it than the seed
        // does, or if a bar joins j to the seed's top.
        const int r = FirstElement([&](int r) {
            return (IsRecognizedElement(r) && r != i && r != j && PointDistance(Centre(j), Centre(r)) < D)
                   || (IsHorizontalLike(r, "B") && YInsideStroke(Left(r), j, 8) && XInsideStroke(Top(i), r, 8)
                       && near(Top(i).Y, Bottom(r).Y, 10));
        });
        if (found(r))
            return;
    }
    // The upright form of j must be more than a third of the seed's height, so H(i) of 60 needs
    // H(j) above 20. Whatever fits neither this nor the next test ends as 7015.
    if ((Kind(j) == 1 || (5 * W(j) < H(j) && El(i).VertexCount > 2)) && 3 * H(j) > H(i)) {
        addRadicalIfComplete("R6.387", 7042, i, j, 0, 0);
        return;
    }
    if (Kind(j) == 4 && W(i) > 1.3 * H(j) && Centre(j).Y < Top(i).Y && 1.2 * W(j) > H(j))
        addRadicalIfComplete("R6.387", 7037, i, j, 0, 0);
    else
        addRadicalIfComplete("R6.387", 7015, i, j, 0, 0);
}

// R6.386: two short strokes at the upper left of the seed, found by nearness.
void rule6_386(int i, int j)
{
    const int d = SequenceMode ? 5 : 10;
    const double part = 3.0 * StrokeLength(i) / 4.0;
    const double half = StrokeLength(i) / 2.0;
    // Among the strokes that pass, the one whose centre is nearest the seed's centre wins. With a
    // seed length of 80 it must be shorter than 60, and its bottom may be at most 40 above j's
    // top.
    int k = MinElementBy(
        [&](int k) {
            return KindIs(k, {1, 4}) && k != j && StrokeLength(k) < part && Top(j).Y - half < Bottom(k).Y
                   && Bottom(k).Y < Bottom(i).Y && Centre(i).Y > Top(k).Y && Right(k).X < Top(i).X
                   && Left(j).X - Right(k).X < StrokeLength(i) && near(Top(i).Y, Top(j).Y, d)
                   && NothingBetweenHorizontally(k, j);
        },
        [&](int k) { return PointDistance(Centre(k), Centre(i)); });
    if (!found(k)) {
        rule6_387(i, j);
        return;
    }
    const PadPoint c1 = Centre(j), c2 = Centre(k);
    const int d1 = DistanceToStroke(c1, i);
    const int d2 = DistanceToStroke(c2, i);
    // The smaller of the two distances is the bar a rival must beat: any active element closer
    // than this to either stroke may claim it. A vertical ending near the tops and standing
    // between j and the seed's right end is exempt.
    const int D = std::min(d1, d2);
    int r = 0;
    if (SequenceMode) {
        r = FirstElement([&](int r) {
            return IsActiveElement(r) && r != i && r != j && r != k
                   && (DistanceToStroke(c1, r) < D || DistanceToStroke(c2, r) < D)
                   && !(IsVerticalLike(r, "B") && Bottom(r).Y < Top(j).Y + U() && Bottom(r).Y < Top(k).Y + U()
                        && Left(r).X > Left(j).X && Right(r).X < Right(i).X);
        });
    }
    if (!found(r)) {
        // Strokes stacked above each other give 7012. Otherwise 7018 needs at least one centre
        // below the seed's top. If neither holds, the pair adds nothing.
        if (SameXSpan3(j, k) && !SameYSpanLoose(j, k))
            addRadicalIfComplete("R6.386", 7012, i, j, k, 0);
        else if (Centre(j).Y > Top(i).Y || Centre(k).Y > Top(i).Y)
            addRadicalIfComplete("R6.386", 7018, i, j, k, 0);
    } else {
        // Strokes nearer to the rival are dropped. A surviving k takes the place of j, so the
        // single-stroke rule still gets its chance.
        if (DistanceToStroke(c1, r) < D)
            j = 0;
        if (DistanceToStroke(c2, r) < D)
            k = 0;
        if (j == 0 && k != 0)
            j = k;
    }
    // Also called after 7012 or 7018 was tried. If that used up the seed, its changed kind ends
    // the call at once.
    rule6_387(i, j);
}

// R6.385: one or two short strokes at the upper left of a left-falling stroke.
void rule6_385(int i)
{
    if (!(Kind(i) == 3 && El(i).Tags(10) != 4444))
        return;
    const double part = 3.0 * StrokeLength(i) / 4.0;
    const int j = MinElementBy(
        [&](int j) {
            return KindIs(j, {1, 2, 4}) && StrokeLength(j) < part && Bottom(j).Y < Bottom(i).Y && Right(j).X < Top(i).X
                   && (near(Left(i).X, Left(j).X, 10) || near(Top(i).Y, Top(j).Y, 10));
        },
        [&](int j) { return PointDistance(Centre(j), Centre(i)); });
    if (!found(j))
        return;
    // Sends the usual falling stroke to R6.386. What stays here is a seed whose pen came down at
    // its left end, or a flat one with a wide stroke reaching over its left edge.
    if (El(i).PenDownPoint.X != Left(i).X
        && !(IsWideElement(j) && Left(j).X + ElementWidthPart(j, 3) > Left(i).X && 1.5 * W(i) >= H(i))) {
        rule6_386(i, j);
        return;
    }
    const double half = StrokeLength(i) / 2.0;
    int k = FirstElement([&](int k) {
        return KindIs(k, {2, 4}) && k != j && StrokeLength(k) < part && Top(j).Y - half < Bottom(k).Y
               && Bottom(k).Y < Bottom(i).Y && Right(k).X < Top(i).X && near(Left(i).X, Left(j).X, 10)
               && NothingBetweenHorizontally(k, j);
    });
    const PadPoint c1 = Centre(j);
    // Without a second stroke its centre is replaced by the first one's, so both distances agree
    // and the minimum is simply that of j.
    const PadPoint c2 = found(k) ? Centre(k) : c1;
    const int d1 = DistanceToStroke(c1, i);
    const int d2 = DistanceToStroke(c2, i);
    const int D = std::min(d1, d2);
    int r = 0;
    if (SequenceMode) {
        r = FirstElement([&](int r) {
            if (!(IsRecognizedElement(r) && r != i && r != j && r != k && kanaStrokeKind(r)))
                return false;
            return (Centre(j).Y < Bottom(r).Y && DistanceToStroke(c1, r) < D)
                   || (found(k) && Centre(k).Y < Bottom(r).Y && DistanceToStroke(c2, r) < D);
        });
        // The next search depends on r being 0 for "none", but a failed FirstElement does not
        // return 0.
        if (!found(r))
            r = 0;
    }
    if (r == 0)
        r = FirstElement([&](int r) {
            return IsVerticalLike(r, "B") && r != i && r != j && r != k && IsWithinXSpanOf(r, j) && IsWithinYSpanOf(j, r);
        });
    // With two strokes found, a blocker that ends above j's bottom costs only the second stroke.
    // Both are cleared and j goes on alone.
    if (found(r) && found(k) && Bottom(r).Y < Bottom(j).Y) {
        k = 0;
        r = 0;
    }
    if (found(r))
        return;
    if (found(k)) {
        // Only a clear side-by-side pair gives 7018 and anything doubtful becomes 7012, while
        // R6.386 asks for clear stacking before it gives 7012.
        if (SameYSpanLoose(j, k) && !SameXSpan3(j, k))
            addRadicalIfComplete("R6.385", 7018, i, j, k, 0);
        else
            addRadicalIfComplete("R6.385", 7012, i, j, k, 0);
    } else if (NothingBetweenVertically(j, i) && 2 * StrokeLength(i) > Top(i).Y - Bottom(j).Y) {
        // A lone stroke must lie less than twice the seed's length above the seed's top: a length
        // of 40 allows a gap of 79. Overlap makes the gap negative and passes.
        addRadicalIfComplete("R6.385", 7037, i, j, 0, 0);
    }
}

}  // namespace

// Blocks 80 to 85 run R6.378 to R6.383 and block 86 runs R6.385. R6.384, R6.386 and R6.387 have no
// block of their own, since they need a partner stroke and are called from R6.383 and R6.385.
// Block 81 creates the kind 66 that blocks 82 and 85 test for.
void ruleSet6Block80() { ForEachSeedElement(rule6_378); }
void ruleSet6Block81() { ForEachSeedElement(rule6_379); }
void ruleSet6Block82() { ForEachSeedElement(rule6_380); }
void ruleSet6Block83() { ForEachSeedElement(rule6_381); }
void ruleSet6Block84() { ForEachSeedElement(rule6_382); }
void ruleSet6Block85() { ForEachSeedElement(rule6_383); }
void ruleSet6Block86() { ForEachSeedElement(rule6_385); }

}  // namespace recogniser::set6b
