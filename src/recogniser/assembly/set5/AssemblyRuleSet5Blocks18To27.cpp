// Assembly set 5, blocks 18 to 27 (rules R5.201 to R5.219): hooked seeds
// with a crossing bar and a falling stroke, kind-72 and kind-54 elements
// and the merge chains that grow from them (54 to 55 or 56, 55 to 56, 32 to
// 77 or 43, 77 to 68), a row of kind-8 elements with four dots, and the
// stem frames on a left-falling or hooked seed.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
// Vertices are numbered from 1, so index VertexCount is the end of the stroke and one less is the
// vertex before it.
const PadPoint& LastButOne(int e) { return V(e, El(e).VertexCount - 1); }
int Len(int e) { return StrokeLength(e); }

// Three separate ways lead to acceptance: a listed kind, kind 4 carrying 1165 in tag 3, or kind 82
// with few vertices and a compact shape. For kind 82 the height counts 1.7 times against the
// width, so a seed 100 wide passes at height 60 (102) but not at 55 (93.5).
bool block18Seed(int i)
{
    return KindIs(i, {9, 11, 19, 52, 106, 118}) || (Kind(i) == 4 && El(i).Tags(3) == 1165)
           || (Kind(i) == 82 && El(i).VertexCount < 7 && 1.7 * H(i) > W(i)
               && First(i).Y < Top(i).Y + ElementHeightPart(i, 5) && YInsideSpan(Left(i), First(i), Last(i), 8));
}

// Tries the rules in order and stops at the first that applies. A hook that fails the proportions
// of R5.201 does not end the work: the seed goes on to R5.202. R5.203 needs the bar k of R5.202 as
// well, and is reached only when no stroke l was found for it.
void block18Rules(int i)
{
    // R5.201: a kind-5 or kind-20 hook crossing the seed twice.
    if (!KindIs(i, {106, 118})) {
        // Both points are filled inside the search because StrokesCross leaves its result in the
        // shared CrossingCount and CrossingPoints, which the next crossing test overwrites.
        PadPoint up{}, down{};
        const int j = FirstElement([&](int j) {
            if (!(KindIs(j, {5, 20}) && Right(j).X - ElementWidthPart(j, 10) > Bottom(j).X && Right(j).X > Left(i).X
                  && Bottom(j).X < Bottom(i).X && YInsideSpan(Top(j), Top(i), Left(i), 10) && Bottom(j).Y > Left(i).Y
                  && StrokesCross(i, j) && CrossingCount == 2))
                return false;
            // The crossings may come in either order along the stroke. Y grows downwards, so the
            // smaller Y is the upper one.
            const bool firstUpper = CrossingPoints[1].Y < CrossingPoints[2].Y;
            up = firstUpper ? CrossingPoints[1] : CrossingPoints[2];
            down = firstUpper ? CrossingPoints[2] : CrossingPoints[1];
            return true;
        });
        // Each crossing must keep clear of the stroke ends by more than a fifth of the size it is
        // measured against. With a seed 100 high, the upper crossing has to lie more than 20 below
        // its top.
        if (found(j) && H(i) < 5 * (up.Y - Top(i).Y) && W(j) < 5 * (up.X - Left(j).X)
            && 5 * PointDistance(Bottom(j), down) > H(j) && 5 * PointDistance(Right(i), down) > W(i)) {
            addRadical("R5.201", 1880, i, j, 0, 0);
            return;
        }
    }
    // R5.202: a crossing horizontal and a left-falling stroke.
    PadPoint q{};
    const int k = FirstElement([&](int k) {
        if (!(IsHorizontalLike(k, "L") && XInsideSpan(Top(i), Left(k), Right(k), 10)
              && YInsideSpan(Top(k), Top(i), Left(i), 10) && StrokesCross(i, k)))
            return false;
        // Kept now, since the search for l calls StrokesCross again and would replace this point.
        q = CrossingPoints[1];
        return true;
    });
    if (!found(k))
        return;
    // The stroke normally has to start lower than a third of the way from the seed's top to the
    // bar's crossing: with the top at 10 and the crossing at 40, below 20. If the stroke and the
    // bar directly follow the seed in the table, in that order, starting level with the seed's top
    // is enough.
    const int l = FirstElement([&](int l) {
        return IsLeftFalling(l) && l != k
               && (Top(i).Y + (q.Y - Top(i).Y) / 3 < Top(l).Y || (l == i + 1 && k == i + 2 && Top(l).Y >= Top(i).Y))
               && Bottom(l).Y > Left(i).Y && XInsideSpan(Top(l), q, Right(k), 30) && Last(i).X > Bottom(l).X
               && StrokesCross(l, i) && CrossingCount == 1 && Left(i).Y - ElementHeightPart(i, 8) < CrossingPoints[1].Y;
    });
    if (found(l)) {
        // Code 23 needs a bar that runs on well past the falling stroke's top and a seed that is
        // not too high for it: for a bar 50 wide, less than 65. Otherwise the result is 1880, the
        // code R5.201 also gives.
        const int code = (Right(k).X - ElementWidthPart(i, 10) > Top(l).X && H(i) < 1.3 * W(k)) ? 23 : 1880;
        addRadical("R5.202", code, i, k, l, 0);
        return;
    }
    // R5.203: a hook crossing the seed once: a kana.
    const int m = FirstElement([&](int m) {
        // StrokesCross has to stand before the tests on CrossingCount and CrossingPoints, which
        // read what it has just stored.
        return m != i && KindIs(m, {9, 11, 52, 108, 129, 130}) && StrokesCross(m, i) && CrossingCount == 1
               && V(i, 2).X < CrossingPoints[1].X;
    });
    if (found(m))
        addRadicalIfComplete("R5.203", 6050, i, k, m, 0);
}

// The stem frames (R5.214 to R5.219).
void stemFrame(int i)
{
    // A seed of another kind than 3 serves as its own right part; only kind 3 has to look for a
    // separate one.
    int v = i;
    if (Kind(i) == 3) {
        v = MinElementBy(
            [&](int e) {
                // The right part must be wider than the seed and start on it, either at a shared
                // top or along the seed's height. The remaining gap has to be under a fifth of its
                // width, so a part 50 wide may start less than 10 away.
                return KindIs(e, {2, 4, 19, 130}) && 1.5 * W(e) > H(e) && W(e) > W(i)
                       && ((KindIs(e, {4, 19}) && PointsNear(Top(i), Top(e)))
                           || (YInsideSpan(Top(e), Top(i), Bottom(i), 20)
                               && (XInsideSpan(Left(e), Top(i), Bottom(i), 20) || near(Left(e).X, Right(i).X, 10))))
                       && W(e) > 5 * DistanceToStroke(Left(e), i);
            },
            [&](int e) { return DistanceToStroke(Left(e), i); }, 1000);
        if (!found(v))
            return;
    }
    // This is the corner from which the stem's foot is measured. Kinds 7 and 126 give their second
    // vertex, the others the top of the right part.
    const PadPoint q = KindIs(i, {7, 126}) ? V(i, 2) : Top(v);
    const int w = MinElementBy(
        [&](int e) {
            // The foot must lie between the corner and the right part's right end, and not much
            // lower than that end. For a right part of kind 130, or with 802 in tag 7, the lower
            // limit may be taken from its bottom instead.
            return KindIs(e, {1, 47}) && XInsideSpan(Bottom(e), q, Right(v), 40)
                   && Right(v).X - ElementWidthPart(v, 5) > Bottom(e).X && q.Y - 2 * U() < Bottom(e).Y
                   && (Bottom(e).Y < Right(v).Y + U()
                       || ((Kind(v) == 130 || El(v).Tags(7) == 802) && Bottom(e).Y < Bottom(v).Y + U()));
        },
        [&](int e) { return DistanceToStroke(Bottom(e), i); }, 1000);
    if (!found(w))
        return;
    // A kind-47 stem also fills the place of the side stroke, so w and c are then the same
    // element. Otherwise c starts at the stem's right side; if it crosses the stem, the piece on
    // the left must be less than a quarter of the piece on the right, so 5 on the left needs more
    // than 20 on the right.
    const int c = Kind(w) == 47 ? w : FirstElement([&](int e) {
        return e != i && e != v && KindIs(e, {2, 3, 4}) && W(e) < W(v) + U() && YInsideSpan(Left(e), Top(w), Bottom(w), 10)
               && near(Left(e).X, Right(w).X, 10) && Right(e).X > Bottom(w).X
               && (!StrokesCross(e, w) || 4 * (CrossingPoints[1].X - Left(e).X) < Right(e).X - CrossingPoints[1].X);
    });
    if (!found(c))
        return;
    const int r = v;   // the right part, or the seed itself
    // The seed already goes into the first place of the rule calls, so the place of the right part
    // becomes 0, the mark for an empty one. Distances to the right part must use r from here on.
    if (v == i)
        v = 0;
    // R5.214: a cover on the stem.
    const int h = FirstElement([&](int h) {
        return Kind(h) == 66 && XInsideSpan(Top(w), Left(h), Right(h), 20) && near(Top(w).Y, Bottom(h).Y, 10)
               && NothingBetweenVertically(h, w);
    });
    if (found(h)) {
        addRadical8("R5.214", 890, i, v, w, c, h, 0, 0, 0);
        return;
    }
    // R5.215: two bars across the stem.
    const int h1 = FirstElement([&](int h) {
        // The two bar searches share one height band and differ in the end of the stem whose X
        // they test. Hence h1 need not be the upper bar, and h2 must exclude it explicitly.
        return h != c && IsHorizontalLike(h, "B") && XInsideStroke(Top(w), h, 5) && YInsideSpan(Top(h), Top(w), Left(c), 10);
    });
    if (found(h1)) {
        const int h2 = FirstElement([&](int h) {
            return h != h1 && h != c && IsHorizontalLike(h, "B") && XInsideStroke(Bottom(w), h, 5)
                   && YInsideSpan(Top(h), Top(w), Left(c), 10);
        });
        if (found(h2)) {
            // A kind-148 element whose tag 12 names one of the two bars is taken into the radical
            // and changes the code from 803 to 804.
            const int e = FirstElement(
                [&](int e) { return Kind(e) == 148 && (El(e).Tags(12) == h1 || El(e).Tags(12) == h2); });
            if (found(e))
                addRadical8("R5.215", 804, i, v, w, c, h1, h2, e, 0);
            else
                addRadical8("R5.215", 803, i, v, w, c, h1, h2, 0, 0);
            return;
        }
    }
    // If several wide strokes lie level with the stem's top, the one closest to that top is taken.
    const int g = MinElementBy(
        [&](int e) {
            return e != v && e != i && (IsHorizontalLike(e, "B") || KindIs(e, {5, 10, 20})) && IsWideElement(e)
                   && XInsideSpan(Top(w), Left(e), Right(e), 5) && near(Top(w).Y, Top(e).Y, 10) && Top(e).Y < Left(c).Y;
        },
        [&](int e) { return DistanceToStroke(Top(w), e); });
    // Without a partner the frame counts only if c is a bar or the stem's foot comes close to the
    // right part: for a stem 50 high, nearer than 10.
    if (!found(g)) {
        // R5.219: no wide partner.
        if (IsHorizontalLike(c, "B") || 5 * DistanceToStroke(Bottom(w), r) < H(w))
            addRadical("R5.219", 802, i, v, w, c);
        return;
    }
    // A box of kind 42 or 148 around the stem's X and within its height stops R5.216 to R5.218, so
    // nothing is recorded for this seed.
    const int k = FirstElement(
        [&](int k) { return KindIs(k, {42, 148}) && IsWithinYSpanOf(k, w) && IsWithinXSpanOf(w, k); });
    if (found(k))
        return;
    if (KindIs(g, {5, 10, 20})) {
        addRadical8("R5.216", 822, i, v, w, c, g, 0, 0, 0);
        return;
    }
    // R5.217: a frame closed on the wide partner.
    int p = 0;
    // ClosesFrameWith can set p to a further element of the closing, which takes the place after f
    // in the radical.
    int f = FirstElement([&](int f) { return ClosesFrameWith(f, g, p, true, 0); });
    if (found(f)) {
        addRadical8("R5.217", 1724, i, v, w, c, g, f, p, 0);
        return;
    }
    // R5.218: a vertical standing on it.
    f = FirstElement([&](int f) {
        return IsVerticalLike(f, "B") && XInsideStroke(Bottom(f), g, 4) && near(Bottom(f).Y, Top(g).Y, 15);
    });
    // One past the last element stands for "not found". Starting from it keeps the last test valid
    // when there is no vertical f and the search for x is skipped.
    int x = PadElementCount + 1;
    if (found(f))
        x = FirstElement([&](int x) { return CrossesHorizontal(f, x, Bottom(x).Y) && SameXSpan3(x, g); });
    // The vertical counts only together with the stroke x at its foot. If either is missing, the
    // partner alone gives 411 and f is left out.
    if (found(f) && found(x))
        addRadical8("R5.218", 803, i, v, w, c, g, f, x, 0);
    else
        addRadical8("R5.218", 411, i, v, w, c, g, 0, 0, 0);
}

}  // namespace

void ruleSet5Block18()
{
    // A return inside the seed function ends the work on that seed only; it passes nothing back
    // that could stop the walk.
    ForEachSeedElement([](int i) {
        if (block18Seed(i))
            block18Rules(i);
    });
}

void ruleSet5Block19()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 72)
            return;
        const int j = FirstElement([&](int j) {
            return IsVerticalLike(j, "B") && XInsideSpan(Top(j), Left(i), Right(i), 5) && near(Top(j).Y, Top(i).Y, 10)
                   && Bottom(j).Y < Bottom(i).Y;
        });
        if (!found(j))
            return;
        // The element above is optional: it only decides between 459 and 458.
        const int k = FirstElement([&](int k) {
            return KindIs(k, {31, 142}) && Left(i).X - ElementWidthPart(i, 2) < Left(k).X && Right(k).X < Right(i).X + U()
                   && near(Bottom(k).Y, Top(i).Y, 10);
        });
        if (found(k))
            addRadical("R5.204", 459, i, j, k, 0);
        else
            addRadical("R5.204", 458, i, j, 0, 0);
    });
}

void ruleSet5Block20()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 54)
            return;
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 2 && SameXSpan8(i, j) && YInsideSpan(Left(j), Top(i), Bottom(i), 5); });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && XInsideSpan(Top(k), Left(j), Right(j), 5)
                   && XInsideSpan(Top(k), Left(i), Right(i), 5) && near(Top(k).Y, Bottom(j).Y, 15)
                   && near(Bottom(k).Y, Bottom(i).Y, 15);
        });
        if (!found(k))
            return;
        // Any other active stroke whose bottom meets the seed's end rules the radical out. R5.206
        // looks for the same contact when it merges a kind-1 or kind-20 stroke into the seed.
        const int l = FirstElement([&](int l) {
            return l != k && l != j && l != i && IsActiveElement(l) && PointsRoughlyNear(Bottom(l), Last(i));
        });
        if (!found(l))
            addRadical("R5.205", 591, i, j, k, 0);
    });
}

void ruleSet5Block21()
{
    ForEachSeedElement([](int i) {
        // While AssemblyChanged is set, the seed is passed over for both rules, not only for the
        // merge.
        if (Kind(i) != 54 || AssemblyChanged)
            return;
        // R5.206: a stroke hanging from the seed's end.
        const int j = FirstElement([&](int j) {
            // Rough nearness is narrowed by the seed's size: for a seed 80 wide, the gap must be
            // under 20.
            return KindIs(j, {1, 20}) && PointsRoughlyNear(Bottom(j), Last(i))
                   && 4 * PointDistance(Bottom(j), Last(i)) < W(i) && Top(i).X - 2 * U() < Left(j).X
                   && El(j).Tags(4) != 1726;
        });
        if (found(j)) {
            // A kind-1 stroke gives 55, which R5.208 can still extend to 56 with a bar; a kind-20
            // stroke leads to 56 in one step.
            const int kind = Kind(j) == 1 ? 55 : 56;
            mergeTraced("R5.206", i, j, kind, [&] { MergeStrokePair(i, j, std::uint8_t(kind)); });
            return;
        }
        // R5.207.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && YInsideSpan(Left(k), V(i, 2), Bottom(i), 5) && near(Left(k).X, Left(i).X, 20);
        });
        if (found(k))
            addRadical("R5.207", 363, i, k, 0, 0);
    });
}

void ruleSet5Block22()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 55)
            return;
        // The bar must end, not start, at the seed's last vertex.
        const int j = FirstElement([&](int j) { return Kind(j) == 2 && PointsNear(Last(i), Right(j)); });
        if (found(j))
            mergeTraced("R5.208", i, j, 56, [&] { MergeStrokePair(i, j, 56); });
    });
}

void ruleSet5Block23()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 56)
            return;
        // The left bar may line up with the seed's leftmost point or with its second vertex, but
        // candidates are ranked by their distance from the leftmost point alone.
        const int j = MinElementBy(
            [&](int e) {
                return IsHorizontalLike(e, "B") && (near(Left(e).X, Left(i).X, 8) || near(Left(e).X, V(i, 2).X, 8))
                       && XInsideStroke(Right(e), i, 15) && YInsideSpan(Left(e), V(i, 2), Bottom(i), 10);
            },
            [&](int e) { return std::abs(Left(e).X - Left(i).X); });
        if (!found(j))
            return;
        const int k = MinElementBy(
            [&](int e) {
                // This mirrors the left bar, with the last but one vertex in place of the second.
                // The right bar may begin at most just under two units before the left one ends.
                return e != j && IsHorizontalLike(e, "B")
                       && (near(Right(e).X, Right(i).X, 8) || near(Right(e).X, LastButOne(i).X, 8))
                       && YInsideStroke(Right(e), i, 15) && Left(e).X < Right(i).X && Right(j).X - 2 * U() < Left(e).X;
            },
            [&](int e) { return std::abs(Right(e).X - Right(i).X); });
        if (found(k))
            addRadical("R5.209", 52, i, j, k, 0);
    });
}

void ruleSet5Block24()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 32)
            return;
        // The partner starts at the seed's right end and may not reach lower than the seed's
        // centre. The gap is limited by its length: a stroke 30 long allows less than 20.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3}) && PointsNear(Right(i), Top(j)) && Centre(i).Y >= Bottom(j).Y
                   && 1.5 * PointDistance(Right(i), Top(j)) < Len(j);
        });
        if (!found(j))
            return;
        // Only a kind-3 partner can belong to something else, so it is kept apart when a kind-1
        // stroke starts in its box or a hook crosses it.
        if (Kind(j) == 3) {
            const int k = FirstElement([&](int k) {
                return (KindInSet(k, {1}) && PointInsideBox(Top(k), Left(j), Right(j), 5, -5))
                       || (KindIs(k, {13, 19, 103}) && XInsideSpan(Top(k), Left(j), Right(j), 7) && StrokesCross(k, j)
                           && YInsideSpan(CrossingPoints[1], Top(k), Bottom(k), 7));
            });
            if (found(k))
                return;
        }
        // The proportions decide the merged kind: a seed 100 wide becomes 77 from height 40
        // upwards and 43 below that. Kind 77 is the seed of R5.211 and R5.212.
        const int kind = 2.5 * H(i) >= W(i) ? 77 : 43;
        mergeTraced("R5.210", i, j, kind, [&] { MergeStrokePair(i, j, std::uint8_t(kind)); });
    });
}

void ruleSet5Block25()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 77)
            return;
        // R5.211: a bar ending at the seed's end.
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 2 && Left(j).X > Left(i).X && PointsNear(Right(j), Last(i)); });
        if (found(j)) {
            // A tall hook that passes through the bar and starts level with the seed blocks the
            // merge. The seed is finished either way, so R5.212 is tried only when no such bar
            // exists.
            const int k = FirstElement([&](int k) {
                return KindIs(k, {13, 19, 103}) && XInsideSpan(Top(k), Left(j), Right(j), 10) && Top(k).Y < Bottom(j).Y
                       && Bottom(k).Y > Right(j).Y && near(Top(k).Y, Top(i).Y, 10);
            });
            if (!found(k))
                mergeTraced("R5.211", i, j, 68, [&] { MergeStrokePair(i, j, 68); });
            return;
        }
        // R5.212: two bent strokes hanging one under the other.
        const int k = FirstElement([&](int k) {
            // The bent stroke should hang about centred under the seed's end: its right part may
            // exceed the left one by less than a unit. With a unit of 10 and 30 on the left, the
            // right must stay under 40.
            return KindIs(k, {10, 20}) && XInsideSpan(Last(i), Left(k), Right(k), 20)
                   && Right(k).X - Last(i).X < Last(i).X - Left(k).X + U() && near(Last(i).Y, Top(k).Y, 10)
                   && DistanceToStroke(Left(k), i) < ElementWidthPart(k, 3);
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return l != k && KindIs(l, {5, 10, 15, 17}) && XInsideSpan(Bottom(k), Left(l), Right(l), 20)
                   && Right(l).X - Bottom(k).X < Bottom(k).X - Left(l).X + U() && near(Bottom(k).Y, Top(l).Y, 10)
                   && DistanceToStroke(Left(l), i) < ElementWidthPart(k, 3);
        });
        if (found(l))
            addRadical("R5.212", 1855, i, k, l, 0);
    });
}

void ruleSet5Block26()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 8)
            return;
        // The row is built from left to right, each member compared with the one before it. The
        // third may also be of kind 13, 14 or 103.
        const int j = FirstElement([&](int j) { return Kind(j) == 8 && SameYSpan(i, j) && Top(j).X > Top(i).X; });
        if (!found(j))
            return;
        const int k = FirstElement(
            [&](int k) { return KindIs(k, {8, 13, 14, 103}) && SameYSpan(k, j) && Top(k).X > Top(j).X; });
        if (!found(k))
            return;
        const int d1 = FirstElement([&](int d) {
            return IsDotStroke(d, 5, 2) && XInsideSpan(Top(d), Top(i), Top(j), -10)
                   && YInsideSpan(Bottom(d), Top(i), Bottom(i), 20);
        });
        if (!found(d1))
            return;
        const int d2 = FirstElement([&](int d) {
            // One dot can pass both the test on its bottom and the one on its top, so each search
            // leaves out the dots already taken.
            return d != d1 && IsDotStroke(d, 5, 2) && XInsideSpan(Top(d), Top(i), Top(j), -10)
                   && YInsideSpan(Top(d), Top(i), Bottom(i), 20);
        });
        if (!found(d2))
            return;
        const int d3 = FirstElement([&](int d) {
            return d != d2 && d != d1 && IsDotStroke(d, 5, 2) && XInsideSpan(Top(d), Top(j), Top(k), -10)
                   && YInsideSpan(Bottom(d), Top(j), Bottom(j), 20);
        });
        if (!found(d3))
            return;
        const int d4 = FirstElement([&](int d) {
            return d != d3 && d != d2 && d != d1 && IsDotStroke(d, 5, 2) && XInsideSpan(Top(d), Top(j), Top(k), -10)
                   && YInsideSpan(Top(d), Top(j), Bottom(j), 20);
        });
        // All seven elements are required; a row with fewer dots records nothing here.
        if (found(d4))
            addRadical8("R5.213", 886, i, j, k, d1, d2, d3, d4, 0);
    });
}

void ruleSet5Block27()
{
    ForEachSeedElement([](int i) {
        // Kind 150 is accepted only when its right end lies about level with its bottom.
        if (KindIs(i, {3, 7, 29, 30, 126}) || (Kind(i) == 150 && near(Right(i).Y, Bottom(i).Y, 10)))
            stemFrame(i);
    });
}

}  // namespace recogniser::set5
