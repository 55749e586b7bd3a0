// Assembly set 2, blocks 7 to 14: horizontals stacked under or beside a
// spine, runs of strokes drawn one after the other, and a vertical or
// left-falling stroke joined with the stroke that meets its end.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cmath>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


// R2.14: a horizontal, a left-falling stroke at its left end, a vertical
// under it and two horizontals on the vertical's right.
void stackedOnLeftFaller(int i)
{
    // The division result is cut to a whole number, so a W(i) of 49 gives a limit of 9. Below 5
    // the limit becomes 0, and because the distance tests that use it are strict, no stroke can
    // then pass.
    const int w = W(i) / 5;
    // The searches run as a chain in which each one measures against the strokes already picked. A
    // failure further down ends the rule for this seed; the code doesn't go back to try another j.
    // Y grows downwards throughout, so a greater Y means lower on the pad.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3
               && (PointInsideBox(Left(i), Left(j), Right(j), 20, 20)
                   || (near(Left(i).X, Top(j).X, 20) && YInsideSpan(Left(i), Top(j), Bottom(j), 5)))
               && H(j) < 5 * W(i) && W(j) < 2 * W(i) && DistanceToStroke(Left(i), j) < w;
    });
    if (!found(j))
        return;
    // The vertical may start near the seed's left end or somewhat further right under the seed,
    // but it has to reach lower than the left-falling stroke. The last test keeps k's own left
    // edge close to the seed.
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "B")
               && (PointsRoughlyNear(Left(i), Top(k))
                   || (Top(k).X > Left(i).X && Right(i).X - ElementWidthPart(i, 3) > Top(k).X
                       && near(Left(i).Y, Top(k).Y, 15)))
               && Bottom(k).Y > Bottom(j).Y && DistanceToStroke(Left(k), i) < w;
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return IsHorizontalLike(l, "B") && YInsideSpan(Left(l), Top(k), Bottom(k), 10)
               && near(Left(l).X, Right(k).X, 10) && DistanceToStroke(Left(l), k) < w;
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && SameXSpan8(m, l) && YInsideSpan(Left(m), Top(k), Bottom(k), 10)
               && DistanceToStroke(Left(m), k) < w;
    });
    if (!found(m))
        return;
    // From here the logic turns round: n is a stroke that must not exist. It is a further active
    // stroke that starts between j and the seed's right end, below j's top and above the lowest
    // part of k, and ends within k's height. Such a stroke means the five belong to a larger
    // shape, so the rule adds nothing.
    const int n = FirstElement([&](int n) {
        return IsActiveElement(n) && IsNotAmong(n, i, j, k, l, m, 0, 0, 0)
               && XInsideSpan(Top(n), Left(j), Right(i), 10) && Top(n).Y > Top(j).Y
               && Bottom(k).Y - ElementHeightPart(k, 4) > Top(n).Y && YInsideSpan(Bottom(n), Top(k), Bottom(k), -5);
    });
    if (!found(n))
        addRadical8("R2.14", 752, i, j, k, l, m, 0, 0, 0);
}

// R2.15: two verticals under a roof, each with horizontals.
void twoVerticalsUnderRoof(int i)
{
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && PointInsideBox(Top(i), Top(j), Bottom(j), 10, 10); });
    if (!found(j))
        return;
    // The roof is j together with k: the horizontal has to span j's top in X, and its bottom must
    // lie between j's top and the top of the seed, with a margin of 20.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && XInsideSpan(Top(j), Left(k), Right(k), 10) && YInsideSpan(Bottom(k), Top(j), Top(i), 20);
    });
    if (!found(k))
        return;
    // Both verticals have to end at about the same height. With the seed's bottom at Y 200, a
    // second vertical ending at 195 fits the margin of 10, while one ending at 230 does not.
    const int l = FirstElement([&](int l) {
        return l != i && Kind(l) == 1 && XInsideSpan(Bottom(l), Bottom(i), Right(k), 7) && Top(l).Y > Top(j).Y
               && near(Bottom(l).Y, Bottom(i).Y, 10);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return m != j && Kind(m) == 2 && YInsideSpan(Bottom(m), Top(l), Bottom(l), 4)
               && XInsideSpan(Top(l), Left(m), Right(m), 5);
    });
    if (!found(m))
        return;
    // This horizontal is tied to the foot of l, whereas m may sit anywhere along l's height.
    // Together they fix the horizontals of the right-hand vertical.
    const int n = FirstElement([&](int n) {
        return n != j && Kind(n) == 2 && SameXSpan8(n, m) && near(Bottom(n).Y, Bottom(l).Y, 10);
    });
    if (!found(n))
        return;
    // A veto with two forms: another vertical running beside l within the width of m, or another
    // horizontal as wide as k lying strictly between k and the foot of l. Either one shows a
    // fuller shape than the six strokes collected here.
    const int o = FirstElement([&](int o) {
        return (IsVerticalLike(o, "B") && SameYSpan(o, l) && IsWithinXSpanOf(o, m))
               || (IsHorizontalLike(o, "B") && SameXSpan3(o, k) && o != m && o != n && Bottom(o).Y < Bottom(l).Y
                   && Top(o).Y > Bottom(k).Y);
    });
    if (!found(o))
        addRadical8("R2.15", 1472, i, j, k, l, m, n, 0, 0);
}

}  // namespace

void ruleSet2Block7()
{
    ForEachSeedElement([](int i) {
        if (IsHorizontalLike(i, "B"))
            stackedOnLeftFaller(i);
    });
    // R2.15 gets its own pass, so it starts after R2.14 has gone through its seeds and works on
    // whatever state that pass left behind.
    ForEachSeedElement([](int i) {
        if (Kind(i) == 1)
            twoVerticalsUnderRoof(i);
    });
}

// A horizontal beside a tall left-falling stroke, a second horizontal and a
// vertical closing them on the right.
void ruleSet2Block8()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // The left-falling stroke has to end close to where the seed begins. Tests on the left
        // end, the top and the centre together keep the seed mainly to the right of j, so a
        // horizontal that merely crosses j is not taken.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && IsTallElement(j) && near(Left(i).X, Right(j).X, 15)
                   && YInsideSpan(Left(i), Left(j), Right(j), 40) && Left(i).X > Left(j).X
                   && Left(i).X + ElementWidthPart(i, 5) > Top(j).X && Right(j).X + 3 * DU() > Left(i).X
                   && Centre(i).X > Right(j).X;
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return IsHorizontalLike(k, "B") && SameXSpan8(i, k) && near(Left(k).X, Right(j).X, 10)
                   && YInsideSpan(Left(k), Top(j), Bottom(j), 20) && Right(i).X > Right(j).X;
        });
        if (!found(k))
            return;
        // The vertical has to close both horizontals on the right. The min and max lines test the
        // two right ends at once: with ends at Y 30 and 70, a vertical from 25 to 90 passes, but
        // one that starts at 35 fails because the upper end would stick out above it.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 1 && SameYSpan(l, j) && EndsMeetLoosely(l, 1, i, 2) && 2 * H(l) > H(j)
                   && Right(i).X - ElementWidthPart(i, 5) < Top(l).X && near(Right(k).X, Left(l).X, 10)
                   && Right(k).X - ElementWidthPart(k, 5) < Top(l).X && Right(i).X - ElementWidthPart(i, 4) < Right(l).X
                   && Right(j).X - ElementWidthPart(j, 4) < Right(l).X
                   && std::min(Right(i).Y, Right(k).Y) > Top(l).Y && std::max(Right(i).Y, Right(k).Y) < Bottom(l).Y;
        });
        if (!found(l))
            return;
        // Any further element centred in the box from j's top to l's bottom, or starting in or
        // just around it, cancels the match if its top is above the lower horizontal k. It would
        // have to be part of the same shape, which the four strokes alone would misname.
        const int m = FirstElement([&](int m) {
            return m != i && m != j && m != k && m != l
                   && (PointInsideBox(Centre(m), Top(j), Bottom(l), 0, 0)
                       || PointInsideBox(Top(m), Top(j), Bottom(l), 10, 5))
                   && Top(m).Y < Top(k).Y;
        });
        if (!found(m))
            addRadical("R2.16", 770, i, j, k, l);
    });
}

// Four horizontals drawn one after the other with a kind-66 element under
// them (R2.17); eight strokes drawn in a fixed order (R2.18).
void ruleSet2Block9()
{
    // The loop reads up to i + 3, so it stops three short of the count. With 10 elements the last
    // seed is 7 and its fourth stroke is number 10.
    const int last17 = PadElementCount - 3;
    for (int i = 1; i <= last17; ++i) {
        if (Kind(i) != 2)
            continue;
        const int j = i + 1, k = i + 2, l = i + 3;
        // Each horizontal has to lie wholly below the one before it with nothing in between. The
        // neighbour checks make the group one unbroken stack, which the X-span tests alone would
        // not ensure.
        if (!(Kind(j) == 2 && CentreWithinXSpanOf(i, j) && Top(j).Y > Bottom(i).Y && NothingBetweenVertically(i, j)))
            continue;
        if (!(Kind(k) == 2 && SameXSpan8(k, i) && Top(k).Y > Bottom(j).Y && NothingBetweenVertically(j, k)))
            continue;
        if (!(Kind(l) == 2 && SameXSpan8(l, i) && Top(l).Y > Bottom(k).Y && NothingBetweenVertically(k, l)))
            continue;
        // The four horizontals have to be consecutive in drawing order, but this element is
        // searched for instead of being taken as i + 4, so other strokes may have been drawn
        // before it.
        const int m = ContinueElement(l, [&](int m) {
            return Kind(m) == 66 && SameXSpan8(m, l) && Top(m).Y > Bottom(l).Y && NothingBetweenVertically(l, m);
        });
        if (found(m))
            addRadical8("R2.17", 2149, i, j, k, l, m, 0, 0, 0);
    }
    // Eight consecutive strokes are read, up to i + 7, hence the seven kept free at the end. With
    // fewer than eight elements the limit is below 1 and the loop does not run.
    const int last18 = PadElementCount - 7;
    for (int i = 1; i <= last18; ++i) {
        if (!(Kind(i) == 3 && Kind(i + 1) == 4))
            continue;
        const int j = i + 1, k = i + 2, l = i + 3, m = i + 4, n = i + 5, o = i + 6, p = i + 7;
        // The opening pair must meet near the top and be of similar length. The factor of 2.5 is
        // applied both ways: lengths of 100 and 41 pass, since 102.5 exceeds 100, whereas 100 and
        // 40 only tie and fail.
        if (!((PointsRoughlyNear(Right(i), Left(j)) || PointInsideBox(Left(j), Left(i), Right(i), 5, 5))
              && Right(j).X > Right(i).X && 2.5 * StrokeLength(j) > StrokeLength(i)
              && 2.5 * StrokeLength(i) > StrokeLength(j)))
            continue;
        if (!(IsHorizontalLike(k, "B") && Top(k).Y > Top(j).Y && Bottom(i).Y + H(i) > Top(k).Y
              && Left(i).X - ElementWidthPart(i, 4) < Left(k).X && Right(j).X + ElementWidthPart(j, 3) > Right(k).X))
            continue;
        if (!(IsHorizontalLike(l, "B") && Top(l).Y > Top(k).Y && Left(i).X - W(i) < Left(l).X
              && Right(j).X + W(j) > Right(l).X))
            continue;
        // The last stroke drawn is tested before m, n and o because all three are measured against
        // it: the vertical has to end on it, and the two short strokes must not reach far below
        // it.
        if (!((IsHorizontalLike(p, "B") || (Kind(p) == 3 && !IsVerticalLike(p, "L"))) && Top(p).Y > Top(l).Y
              && Left(i).X - W(i) < Left(p).X))
            continue;
        if (!(IsVerticalLike(m, "B") && Top(m).Y > Top(i).Y && Top(m).Y < Bottom(l).Y && Bottom(m).Y > Top(l).Y
              && near(Bottom(m).Y, Centre(p).Y, 5) && XInsideStroke(Top(m), k, -10)
              && XInsideStroke(Centre(m), l, -10) && YInsideStroke(Centre(l), m, 10)
              && XInsideStroke(Bottom(m), p, 0)))
            continue;
        // The two short strokes are placed by the foot of the vertical, n on its left and o on its
        // right. Each may overlap that foot by a part of its own width, and each has to be shorter
        // than H(m), so a long stroke drawn at the same point in the sequence is refused.
        if (!(KindIs(n, {1, 2, 4, 11}) && StrokeLength(n) < H(m) && Top(l).Y - ElementHeightPart(n, 3) < Top(n).Y
              && Bottom(p).Y + ElementHeightPart(n, 3) > Bottom(n).Y
              && Bottom(m).X + ElementWidthPart(n, 3) > Right(n).X && Left(p).X - W(n) < Left(n).X))
            continue;
        if (!(KindIs(o, {1, 2, 3, 4, 57}) && StrokeLength(o) < H(m) && Top(l).Y - ElementHeightPart(o, 3) < Top(o).Y
              && Bottom(p).Y + ElementHeightPart(o, 3) > Bottom(o).Y
              && Bottom(m).X - ElementWidthPart(o, 3) < Left(o).X && Right(p).X + W(o) > Right(o).X))
            continue;
        addRadical8("R2.18", 262, i, j, k, l, m, n, o, p);
    }
}

// A vertical with two bent strokes and two horizontals drawn after it.
void ruleSet2Block10()
{
    // Five consecutive strokes are read, so the last seed is four before the end. The rule
    // therefore depends on the drawing order: vertical, upper bend, upper horizontal, lower bend,
    // lower horizontal.
    const int last = PadElementCount - 4;
    for (int i = 1; i <= last; ++i) {
        if (!IsVerticalLike(i, "B"))
            continue;
        const int j = i + 1, k = i + 2, l = i + 3, m = i + 4;
        // The first bend and the horizontal after it belong to the upper half of the vertical.
        // DU() gives slack around the centre: with the centre at Y 50 and a DU() of 8, the bend
        // has to end above 58, while the lower bend has to start below 42.
        if (!(KindIs(j, {5, 10, 12, 20, 58, 140}) && PointsRoughlyNear(Top(i), Left(j)) && Centre(j).X > Top(i).X
              && Bottom(j).Y > Top(i).Y && Centre(i).Y + DU() > Bottom(j).Y))
            continue;
        // This horizontal closes the upper box by running from the vertical to the end of the
        // first bend. Without the test on its right end, an unrelated bar inside the frame would
        // be accepted.
        if (!(IsHorizontalLike(k, "B") && near(Left(k).X, Top(i).X, 5) && Right(k).X > Top(i).X
              && Left(k).X < Bottom(j).X && PointsRoughlyNear(Right(k), Bottom(j)) && Centre(i).Y + DU() > Left(k).Y))
            continue;
        if (!(KindIs(l, {5, 10, 12, 20, 58, 140}) && near(Left(l).X, Bottom(i).X, 5) && Right(l).X > Bottom(i).X
              && Left(l).X < Right(k).X && near(Bottom(l).Y, Bottom(i).Y, 5) && Centre(i).Y - DU() < Left(l).Y))
            continue;
        // The lower box is closed in the same way, but from the foot of the vertical. The lower
        // bend's centre must also lie over this bar, so the bar can't be a mere stub at the
        // corner.
        if (!(IsHorizontalLike(m, "B") && PointsRoughlyNear(Bottom(i), Left(m)) && PointsRoughlyNear(Right(m), Bottom(l))
              && XInsideStroke(Centre(l), m, 5)))
            continue;
        addRadical8("R2.19", 227, i, j, k, l, m, 0, 0, 0);
    }
}

// A horizontal, a vertical from its left end, and the strokes of two boxes
// drawn within the six strokes after them.
void ruleSet2Block11()
{
    ForEachSeedElement([](int i) {
        if (!IsHorizontalLike(i, "B"))
            return;
        const int j = FirstElement([&](int j) {
            return IsVerticalLike(j, "B") && near(Top(j).Y, Left(i).Y, 5) && Top(j).X > Left(i).X - DU()
                   && Left(i).X + ElementWidthPart(i, 3) > Top(j).X;
        });
        if (!found(j))
            return;
        // The seven strokes have to lie in one run that starts with whichever of i and j was drawn
        // first. With i = 4 and j = 5 the run is 4 to 10, so at least 10 elements are needed. The
        // other one of the pair can fall inside the window, which is why later tests exclude j.
        const int lo = std::min(i, j);
        const int hi = lo + 6;
        if (hi > PadElementCount)
            return;
        // The window is searched backwards, so the last drawn horizontal at the foot of j wins
        // over an earlier one that also fits. Zero can stand for "none" because element numbers
        // start at 1.
        int k = 0;
        for (int x = hi; x >= lo + 1 && !k; --x)
            if (IsHorizontalLike(x, "B") && SameXSpan3(i, x) && near(Bottom(j).Y, Left(x).Y, 4)
                && Bottom(j).Y - ElementHeightPart(j, 4) < Left(x).Y && Left(x).X - ElementWidthPart(x, 4) < Bottom(j).X
                && Left(x).X + ElementWidthPart(x, 3) > Bottom(j).X)
                k = x;
        if (!k)
            return;
        // Searches the window forwards and answers 0 when nothing fits. Its results are therefore
        // tested directly as true or false.
        auto inWindow = [&](auto test) {
            for (int x = lo + 1; x <= hi; ++x)
                if (test(x))
                    return x;
            return 0;
        };
        const int l = inWindow([&](int l) {
            return KindIs(l, {5, 10, 12, 20, 42, 58, 98}) && CentreWithinXSpanOf(l, i) && IsWithinYSpanOf(l, j)
                   && near(Left(l).X, Top(j).X, 5);
        });
        if (!l)
            return;
        // A kind-42 stroke serves as both the bend and the bar below it, so l and m then carry the
        // same number. For the other kinds the bar must be the very next stroke, inside the
        // window, starting near the vertical and above its foot.
        int m = 0;
        if (Kind(l) == 42)
            m = l;
        else if (l + 1 <= hi && IsHorizontalLike(l + 1, "B") && SameXSpan3(l + 1, l)
                 && near(Left(l + 1).X, Bottom(j).X, 5) && Left(l + 1).Y < Bottom(j).Y)
            m = l + 1;
        if (!m)
            return;
        // The two inner verticals each bridge a gap. This one runs from the level of the seed down
        // to the top of l; the next runs from the bottom of m down to k. Matching both ends
        // prevents one long vertical from counting for either box.
        const int n = inWindow([&](int n) {
            return n != j && IsVerticalLike(n, "B") && IsWithinXSpanOf(n, l) && near(Top(n).Y, Right(i).Y, 5)
                   && near(Bottom(n).Y, Top(l).Y, 5) && Bottom(n).Y > Bottom(i).Y && Top(n).Y < Top(l).Y;
        });
        if (!n)
            return;
        const int o = inWindow([&](int o) {
            return o != j && o != n && IsVerticalLike(o, "B") && IsWithinXSpanOf(o, m)
                   && near(Bottom(o).Y, Right(k).Y, 5) && near(Top(o).Y, Bottom(m).Y, 5) && Bottom(o).Y > Bottom(m).Y
                   && Top(o).Y < Top(k).Y;
        });
        if (o)
            addRadical8("R2.20", 144, i, j, k, l, m, n, o, 0);
    });
}

// A vertical and a horizontal whose ends meet.
void ruleSet2Block12()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        // Vertices are numbered from 1, so the count is also the number of the last vertex. The
        // search for j tries the four pairings of first and last vertices.
        const int ni = El(i).VertexCount;
        const int j = FirstElement([&](int j) {
            const int nj = El(j).VertexCount;
            return Kind(j) == 2 && El(j).Tags(1) != -1
                   && (EndsMeet(i, 1, j, nj) || EndsMeet(i, 1, j, 1) || EndsMeet(i, ni, j, nj) || EndsMeet(i, ni, j, 1));
        });
        if (!found(j))
            return;
        const int nj = El(j).VertexCount;
        // The strict test above finds the partner, and the looser ones here only pick the case. A
        // short pair may satisfy several of them, so the order decides: the first branch that
        // holds is taken and the later ones are not tried.
        if (EndsMeetLoosely(i, 1, j, nj)) {
            merge("R2.21", j, i, 20);
        } else if (EndsMeetLoosely(i, 1, j, 1)) {
            // Looks for a rival that has a better claim to the corner at the top left, mostly a
            // stroke lying nearer to the top of i than the left end of j does. A rival ends the
            // work on this seed altogether; the branches below are not tried instead.
            const int k = FirstElement([&](int k) {
                if (Kind(k) == 3 && PointInsideBox(Top(i), Top(k), Bottom(k), 20, 10)
                    && DistanceToStroke(Top(i), k) < PointDistance(Top(i), Left(j)))
                    return true;
                if (KindIs(k, {2, 3, 15, 17}) && k != j && PointDistance(Left(k), Top(i)) < PointDistance(Left(j), Top(i)))
                    return true;
                if (Kind(k) == 12 && PointsRoughlyNear(Left(k), Left(j)) && SameXSpan8(j, k) && IsWithinYSpanOf(j, k)
                    && PointDistance(Left(k), Top(i)) < DU())
                    return true;
                return Kind(k) == 20 && IsWithinXSpanOf(k, j) && Right(j).X - ElementWidthPart(j, 10) > Bottom(k).X
                       && near(Bottom(k).Y, Right(j).Y, 15) && NothingBetweenVertically(k, j)
                       && !PointsAdjacent(Top(i), Left(j));
            });
            if (found(k))
                return;
            // The corner is copied before the merge, because the point is wanted as it stood in
            // the separate horizontal. It is stored on i afterwards, so the merge can't overwrite
            // it.
            const PadPoint corner = Left(j);
            merge("R2.21", i, j, 47);
            El(i).AuxPoints(1) = corner;
        } else if (PointsAdjacent(Bottom(i), Right(j))) {
            merge("R2.21", i, j, 48);
        } else if (EndsMeetLoosely(i, ni, j, 1)) {
            merge("R2.21", i, j, 19);
        }
    });
}

namespace {

// R2.22 step 5: the checks that cancel the stroke l, in their order.
bool lowerBarCancelled(int i, int j, int k, int l)
{
    // One further stroke crossing the horizontal is tolerated, a second is not. If i is crossed by
    // k and one other stroke the bar survives this check; with k and two others it is cancelled. A
    // kind-112 element cancels at once, without a second hit.
    const int o = FirstElement([&](int o) {
        return (o != k && CrossesVertical(i, o, 10))
               || (Kind(o) == 112 && IsWithinXSpanOf(o, i) && IsWithinYSpanOf(i, o));
    });
    if (found(o)) {
        if (Kind(o) == 112)
            return true;
        if (found(FirstElement([&](int p) { return p != k && p != o && CrossesVertical(i, p, 10); })))
            return true;
    }
    // An element that encloses the bar but not the left-falling stroke shows that the two belong
    // to different parts. One that encloses both says nothing against the match.
    if (found(FirstElement([&](int q) { return q != k && IsInsideElement(l, q) && !IsInsideElement(j, q); })))
        return true;
    if (Left(l).X > Left(k).X && Left(l).X > Left(j).X && !NothingBetweenHorizontally(k, l))
        return true;
    // An active stroke that passes over the top of k and starts well above its foot cancels the
    // bar. The limit includes equality: with k ending at Y 100 and a DU() of 8, a stroke starting
    // at 92 still counts.
    if (found(FirstElement([&](int r) {
            return r != i && r != j && r != k && IsActiveElement(r) && XInsideSpan(Top(k), Left(r), Right(r), 7)
                   && YInsideSpan(Top(r), Top(k), Bottom(k), 7) && Top(r).Y <= Bottom(k).Y - DU();
        })))
        return true;
    if (found(FirstElement([&](int s) { return s != i && s != j && s != k && SameXSpan3(s, l) && StrokesCross(s, l); })))
        return true;
    if (found(FirstElement([&](int t) {
            return (Kind(t) == 43 && CentreWithinXSpanOf(t, i) && near(Bottom(t).Y, Top(i).Y, 10))
                   || (KindIs(t, {5, 15, 17, 20}) && PointsNear(First(t), Top(k)));
        })))
        return true;
    if (found(FirstElement(
            [&](int u) { return KindIs(u, {5, 10, 20}) && PointInsideBox(Left(u), Bottom(j), Top(j), -4, 7); })))
        return true;
    // FallerMeetsStroke needs this variable for its call; nothing further down reads it.
    int w = 0;
    if (found(FirstElement([&](int v) { return FallerMeetsStroke(v, k, w, true); })))
        return true;
    // This check applies only when the stroke k leans to the left. StrokesCross has to come before
    // the span test, because CrossingPoints holds the result of the latest crossing test.
    if (IsLeftFalling(k)
        && found(FirstElement([&](int x) {
               return (Kind(x) == 4 && SameYSpanLoose(k, x) && StrokesCross(k, x)
                       && YInsideSpan(CrossingPoints[1], Top(k), Bottom(k), 7))
                      || (Kind(x) == 1 && SameYSpan(x, k) && XInsideSpan(Top(x), Top(k), Right(l), 20));
           })))
        return true;
    if (Top(l).X < Top(j).X && near(Top(l).Y, Top(j).Y, 8)
        && found(FirstElement([&](int y) { return MeetsStrokeFromAbove(y, i, 2, 5); })))
        return true;
    // Here a single neighbour is harmless. The bar is cancelled only if the vertical is flanked on
    // both sides, by y on its left and z on its right, since the pair would form a shape of their
    // own around k.
    if (Kind(k) == 1) {
        const int y = FirstElement([&](int y) {
            return y != j && KindIs(y, {3, 5, 10, 57, 98}) && IsWithinYSpanOf(y, k) && Right(y).X < Right(k).X
                   && Centre(y).X > Left(j).X;
        });
        const int z = FirstElement([&](int z) {
            return z != l && KindIs(z, {4, 11}) && IsWithinYSpanOf(z, k) && Left(z).X >= Top(k).X
                   && Centre(z).X < Right(l).X;
        });
        if (found(y) && found(z))
            return true;
    }
    return false;
}

}  // namespace

// A horizontal with a left-falling stroke and a vertical under it, and a
// lower bar between them.
void ruleSet2Block13()
{
    ForEachSeedElement([](int i) {
        if (!IsHorizontalLike(i, "B"))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && XInsideSpan(Top(j), Left(i), Right(i), 10) && near(Top(j).Y, Bottom(i).Y, 20);
        });
        if (!found(j))
            return;
        // The vertical has to start under the horizontal, within the height of j or near j's first
        // point, and run on below j's foot. Comparing the feet separates it from short strokes
        // hanging beside j.
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && XInsideSpan(Top(k), Left(j), Right(i), 5)
                   && (YInsideSpan(Top(k), Top(j), Bottom(j), 20) || PointsRoughlyNear(Top(k), First(j)))
                   && Top(k).Y < Bottom(j).Y && Bottom(k).Y > Bottom(j).Y
                   && Top(i).Y - ElementHeightPart(k, 10) < Top(k).Y;
        });
        if (!found(k))
            return;
        // A second vertical under the same horizontal, ending level with k, would make a frame
        // with two legs. The rule gives up on the seed before it looks for the lower bar.
        const int n = FirstElement([&](int n) {
            return n != j && n != k && IsVerticalLike(n, "B") && XInsideSpan(Top(n), Left(i), Right(i), 4)
                   && near(Top(n).Y, Bottom(i).Y, 10) && near(Bottom(n).Y, Bottom(k).Y, 4);
        });
        if (found(n))
            return;
        // The bar is held within k's height and close to k, at less than one and a half times its
        // own length. The last test refuses a right-falling stroke that crosses a left-falling k
        // within the bar's own width, as that is a crossing pair and not a bar.
        const int l = FirstElement([&](int l) {
            return KindIs(l, {2, 4, 58}) && Right(l).Y > Left(i).Y && YInsideSpan(Right(l), Top(k), Bottom(k), 0)
                   && Left(l).Y > Bottom(i).Y && Right(i).X + ElementWidthPart(i, 2) > Right(l).X
                   && Top(k).X - 2 * DU() < Left(l).X && Right(i).X - ElementWidthPart(i, 5) > Left(l).X
                   && DistanceToStroke(Left(l), k) < 1.5 * StrokeLength(l) && Bottom(l).Y < Bottom(k).Y
                   && !(Kind(k) == 3 && Kind(l) == 4 && StrokesCross(l, k)
                        && XInsideSpan(CrossingPoints[1], Left(l), Right(l), 5));
        });
        if (!found(l) || lowerBarCancelled(i, j, k, l))
            return;
        // Chooses between two readings of the same four strokes. If k rises through the
        // horizontal, k is listed before j. The && keeps CrossingPoints from being read unless
        // StrokesCross has just succeeded. With the crossing at Y 40 and a height part of 6, a k
        // starting at 30 qualifies and one starting at 36 does not.
        bool inOrder = Top(k).Y < Top(i).Y && StrokesCross(k, i);
        inOrder = inOrder && CrossingPoints[1].Y - ElementHeightPart(k, 10) >= Top(k).Y
                  && Top(j).Y > Top(k).Y + DU() && Top(j).Y > Top(i).Y - DU() && near(Top(j).Y, Top(l).Y, 20);
        if (inOrder)
            addRadicalIfInOrder("R2.22", 121, i, k, j, l);
        else
            addRadical("R2.22", 956, i, j, k, l);
    });
}

namespace {

// R2.23 and R2.24: a stroke whose top meets the left end of the seed.
// Answers whether j was found.
bool leftEndJoins(int i)
{
    const int j = FirstElement([&](int j) {
        if (!(j != i && KindIs(j, {1, 3, 19}) && El(j).Tags(10) != 6010 && PointsNear(Left(i), Top(j))
              && Top(j).Y + ElementHeightPart(j, 5) > Left(i).Y && !XInsideSpan(Top(j), Left(i), Right(i), 4)))
            return false;
        // The gap must be small against the seed: under 30 for a length of 90. Very short seeds,
        // below a twentieth of the field width, get an easier limit taken from W(i) instead,
        // provided they lie to the right of j's top.
        if (!(3 * DistanceToStroke(Left(i), j) < StrokeLength(i)
              || (20 * StrokeLength(i) < QuilloFieldWidth && Left(i).X > Top(j).X
                  && 1.5 * DistanceToStroke(Left(i), j) < W(i))))
            return false;
        // The gap is also measured against j, so a tiny j can't claim a long seed. Except for kind
        // 19, j must have the smaller chord angle.
        return 3 * DistanceToStroke(Left(i), j) < H(j) && H(j) > H(i) - DU()
               && (Kind(j) == 19 || StrokeChordAngle(j) < StrokeChordAngle(i));
    });
    if (!found(j))
        return false;
    // k is a stroke that speaks against joining i and j. It is looked up here but consulted only
    // for R2.24, so R2.23 can still add its radical when k exists.
    const int k = FirstElement([&](int k) {
        if (k != i && k != j && IsWideElement(k) && Kind(k) != 82 && near(Top(k).Y, Top(j).Y, 10)
            && XInsideSpan(Top(j), Left(k), Right(k), 4) && YInsideSpan(Left(k), Top(i), Bottom(j), 10))
            return true;
        if (k != i && k != j && IsWideElement(k) && IsWithinYSpanOf(k, j) && XInsideSpan(Top(j), Left(k), Right(k), 4)
            && 2 * StrokeLength(k) > H(j))
            return true;
        if (KindIs(k, {12, 20, 140}) && PointsNearLoosely(Last(k), Right(i)) && near(Left(i).X, Top(j).X, 5)
            && Top(j).Y < Left(i).Y)
            return true;
        return Kind(k) == 4 && PointsNear(Left(i), Right(k))
               && PointDistance(Left(i), Right(k)) < 3 * PointDistance(Left(i), Top(j)) && 2 * StrokeLength(k) > StrokeLength(i);
    });
    int n = 0;
    if (IsVerticalLike(j, "L")) {
        // The same test serves for both bars on the vertical; the second search merely leaves out
        // the first bar.
        auto barOnJ = [&](int l) {
            return IsHorizontalLike(l, "B") && YInsideSpan(Left(l), Top(j), Bottom(j), 20)
                   && Right(i).X + W(i) > Right(l).X && near(Left(l).X, Top(j).X, 10)
                   && 2 * DistanceToStroke(Left(l), j) < W(l);
        };
        const int l = FirstElement(barOnJ);
        int m = 0;
        if (found(l))
            m = Member(FirstElement([&](int m) { return m != l && barOnJ(m); }));
        if (m)
            n = Member(FirstElement([&](int n) {
                // StrokesCross stands last so that the crossing point read below belongs to n and
                // j. The left end of n must be below both bars' left ends, while its top has to
                // clear only the higher of their right ends: with right ends at 40 and 55, a top
                // at 45 passes.
                if (!(n != l && n != m && KindIs(n, {2, 3}) && Left(n).Y > Left(l).Y && Left(n).Y > Left(m).Y
                      && std::min(Right(l).Y, Right(m).Y) < Top(n).Y && XInsideStroke(Bottom(j), n, 10)
                      && Top(n).Y < Bottom(j).Y && StrokesCross(n, j)))
                    return false;
                // Some of j must stick out below the crossing. A left-falling n needs less of it:
                // if the two height parts are 15 and 9, a tail of 12 is enough for kind 3 but not
                // for kind 2.
                return ElementHeightPart(j, 6) < Bottom(j).Y - CrossingPoints[1].Y
                       || (Kind(n) == 3 && ElementHeightPart(j, 10) < Bottom(j).Y - CrossingPoints[1].Y);
            }));
        if (n) {
            // A horizontal across the top of j stops the radical but not the return, so the
            // strokes matched for R2.23 are never merged by R2.24 in the same call.
            const int o = FirstElement([&](int o) {
                return IsHorizontalLike(o, "B") && IsNotAmong(o, i, j, l, m, n, 0, 0, 0)
                       && XInsideSpan(Top(j), Left(o), Right(o), 8) && YInsideSpan(Bottom(o), Top(i), Bottom(j), 10);
            });
            if (!found(o))
                addRadical8("R2.23", 373, i, j, l, m, n, 0, 0, 0);
            return true;
        }
    }
    // R2.24
    if (found(k))
        return true;
    if (Kind(j) == 3) {
        // The search for j already made sure that its angle is the smaller one; here the bend has
        // to be a clear one. Angles of 2.6 and 2.2 are joined, 2.6 and 2.4 are left as two
        // strokes.
        if (StrokeLength(j) > 2 * DU() && StrokeLength(i) > 2 * DU()
            && StrokeChordAngle(i) - StrokeChordAngle(j) > 0.3) {
            El(i).AuxPoints(1) = Bottom(i);
            merge("R2.24", i, j, 37);
        }
    } else if (Kind(j) == 1) {
        // p is a stroke that competes for the joint at the top of j. It is not constant because
        // the two checks after it can set it back to 0, which found() treats as no rival.
        int p = FirstElement([&](int p) {
            if (Kind(p) == 4 && PointsNear(Bottom(p), Bottom(i)))
                return true;
            if (p != i && p != j && PointsNear(Left(p), Top(j)) && !PointsNear(Left(p), Bottom(p)) && Kind(p) != 150
                && (!IsHorizontalLike(p, "B") || Top(j).Y + ElementHeightPart(j, 7) >= Left(p).Y))
                return true;
            if (KindIs(p, {20, 42}) && PointsNear(First(p), Top(j)))
                return true;
            if (Kind(p) == 14 && XInsideSpan(Top(p), Left(i), Right(i), 0) && near(Top(i).Y, Top(p).Y, 5))
                return true;
            if (Kind(p) == 3 && SameXSpan3(p, i) && PointInsideBox(Top(j), Left(p), Right(p), 10, 0)
                && std::fabs(StrokeChordAngle(i) - StrokeChordAngle(p)) < 1
                && DistanceToStroke(Top(j), p) < PointDistance(Top(j), Bottom(i)))
                return true;
            return Kind(p) == 66 && IsWithinXSpanOf(j, p) && SameYSpan(j, p);
        });
        // A horizontal at the top of j stops being a rival if another vertical hangs under it and
        // ends level with j. The veto is then lifted as a whole, without a search for a further
        // rival.
        if (found(p) && IsHorizontalLike(p, "B") && PointsNear(Left(p), Top(j))
            && found(FirstElement([&](int q) {
                   return IsVerticalLike(q, "B") && IsWithinXSpanOf(q, p) && near(Top(q).Y, Centre(p).Y, 8)
                          && near(Bottom(q).Y, Bottom(j).Y, 8);
               })))
            p = 0;
        // In the same way a right-falling rival is dropped when a short horizontal or left-falling
        // stroke lies against it.
        if (found(p) && Kind(p) == 4 && PointsNear(Left(p), Top(j))
            && found(FirstElement([&](int l) {
                   return KindIs(l, {2, 3}) && Left(l).X < Right(p).X + DU() && Right(l).X > Top(p).X
                          && YInsideSpan(Left(l), Top(p), Bottom(p), 20) && StrokeLength(l) < StrokeLength(p) + DU();
               })))
            p = 0;
        if (!found(p)) {
            mergeIfAdjacent("R2.24", i, j, 53);
            // The pair is tried the other way round unless the first attempt already absorbed the
            // seed. Without this check an absorbed stroke would be handed to a second merge.
            if (Kind(i) != KindAbsorbed)
                mergeIfAdjacent("R2.24", j, i, 53);
        }
    } else if (Kind(j) == 19 && Top(j).Y + ElementHeightPart(j, 4) > Left(i).Y) {
        const int p = FirstElement([&](int p) {
            if (KindIs(p, {10, 20, 42, 48}) && (PointsRoughlyNear(Left(p), Top(j)) || PointsRoughlyNear(First(p), Top(j))))
                return true;
            if (KindIs(p, {5, 10, 15, 17, 20, 98}) && PointInsideBox(Left(p), Top(i), Bottom(i), -1, 5)
                && IsWithinYSpanOf(j, p))
                return true;
            return (IsHorizontalLike(p, "B") || KindIs(p, {20, 43, 47})) && XInsideSpan(Bottom(i), Left(p), Right(p), 10)
                   && Left(p).X + ElementWidthPart(p, 3) < Top(j).X && near(Top(p).Y, Bottom(i).Y, 10)
                   && Top(j).Y + ElementHeightPart(j, 4) > Bottom(p).Y && YInsideSpan(Top(p), Top(i), Centre(j), 10);
        });
        if (!found(p))
            merge("R2.24", i, j, 54);
    }
    // The answer is true even if a rival or an angle test prevented the merge, so it can't be read
    // as a sign that the strokes were changed.
    return true;
}

// R2.25: a horizontal whose right end meets the top of the seed. Answers
// whether that horizontal was found.
bool horizontalOnTop(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && PointsAdjacent(Right(j), Top(i))
               && (El(j).Tags(10) == 0 || Right(j).X - ElementWidthPart(j, 10) < Top(i).X);
    });
    if (!found(j))
        return false;
    // A right-falling stroke starting at the left end of j normally blocks the joint. This is
    // waived when the horizontal was drawn just before the seed and the gap is at most a tenth of
    // the seed's length, so up to 8 for a length of 80: the two were then most likely written in
    // one go.
    if (!(10 * PointDistance(Right(j), Top(i)) <= StrokeLength(i) && j == i - 1)
        && found(FirstElement([&](int k) { return Kind(k) == 4 && SameYSpan(k, i) && PointsNear(Top(k), Left(j)); })))
        return true;
    // This check runs only while AssemblyChanged is set. It keeps the horizontal free when its
    // right end crosses or lies near a stroke of the listed kinds, judged against three times the
    // seed's own distance from that stroke.
    if (AssemblyChanged && found(FirstElement([&](int l) {
            return KindIs(l, {1, 16, 17, 33, 71}) && YInsideSpan(Right(j), Top(l), Bottom(l), 4)
                   && near(Right(j).X, Right(l).X, 15)
                   && (StrokesCross(j, l) || DistanceToStroke(Right(j), l) < 3 * DistanceToStroke(Right(i), l));
        })))
        return true;
    // A seed of one short segment is treated as a hook on the horizontal: with W(j) at 70 it has
    // to be shorter than 50. It skips the angle and rival tests below, and coinciding ends are
    // merged without the adjacency test.
    if (El(i).VertexCount == 2 && 1.4 * SegmentLength(i, 1) < W(j)) {
        if (PointsCoincide(Right(j), Top(i)))
            merge("R2.25", j, i, 10);
        else
            mergeIfAdjacent("R2.25", j, i, 10);
        return true;
    }
    const double a = StrokeChordAngle(j);
    const double b = StrokeChordAngle(i);
    // The permitted angle of the seed depends on the horizontal. With a = 1.4 any b below 2.5 will
    // do; with a = 1.8 b has to be below 1.3. An a of exactly 1.57 fits neither case.
    if (!((a < 1.57 && b < 2.5) || (a > 1.57 && a - b > 0.5)))
        return true;
    const int p = FirstElement([&](int p) {
        return KindIs(p, {5, 12, 15, 17, 20, 25, 71}) && near(Right(p).X, Right(j).X, 15) && YInsideStroke(Right(j), p, 4);
    });
    if (found(p))
        return true;
    if (PointsCoincide(Right(j), Top(i)))
        merge("R2.25", j, i, 5);
    else
        mergeIfAdjacent("R2.25", j, i, 5);
    // True is returned whether or not the ends were adjacent enough to merge, so the caller does
    // not go on to R2.26 for this seed.
    return true;
}

// R2.26: a right-falling stroke starting with the seed. Answers whether it
// was found.
bool fallerPairAtStart(int i)
{
    const int j = FirstElement([&](int j) {
        // The tops may lie only a little apart in X: if the two W values add up to 90, j may start
        // less than 6 to the right of i. A j that starts to the left gives a negative difference
        // and passes.
        if (!(Kind(j) == 4 && (W(i) + W(j)) / 15 > Top(j).X - Top(i).X && SameYSpan(i, j)))
            return false;
        if (EndsMeetLoosely(i, 1, j, 1))
            return true;
        if (!(j == i + 1 && PointsNear(First(i), First(j)) && 2 * StrokeLength(i) > StrokeLength(j)
              && 2 * StrokeLength(j) > StrokeLength(i)))
            return false;
        // Called for its side effect: it sets NearestStrokePoint, which the next line reads, so
        // the unused result is no reason to remove it. The point has to be near the start of i: at
        // a distance of 10 from First(i) it must be more than 50 from Left(i).
        DistanceToStroke(First(j), i);
        return 5 * PointDistance(NearestStrokePoint, First(i)) < PointDistance(NearestStrokePoint, Left(i));
    });
    if (!found(j))
        return false;
    // Rivals matter only when i starts higher than j, since its upper end may then belong to
    // another stroke, such as a horizontal crossing i, a bent stroke starting with j, or a
    // vertical reached by both outer ends.
    if (Top(i).Y < Top(j).Y) {
        const int q = FirstElement([&](int q) {
            if (Kind(q) == 2 && IsWithinYSpanOf(q, i) && StrokesCross(i, q)
                && XInsideSpan(CrossingPoints[1], Left(q), Right(q), 4) && XInsideSpan(Top(j), Left(q), Right(q), 4)
                && 2 * W(q) > W(i))
                return true;
            if (Kind(q) == 5 && PointsNear(First(q), First(j)) && Left(j).X + ElementWidthPart(j, 3) < Right(q).X
                && Bottom(j).Y - ElementHeightPart(j, 3) < Bottom(q).Y && Left(j).X + ElementWidthPart(j, 3) > Last(q).X)
                return true;
            return KindIs(q, {1, 16}) && IsWithinYSpanOf(i, q) && IsWithinYSpanOf(j, q)
                   && near(Right(i).X, Top(q).X, 15) && near(Left(j).X, Top(q).X, 15)
                   && DistanceToStroke(Right(i), q) < 4 * PointDistance(Right(i), Left(j))
                   && DistanceToStroke(Left(j), q) < 4 * PointDistance(Right(i), Left(j));
        });
        if (found(q))
            return true;
    }
    // A wide, flat pair is merged without further tests. W values of 60 and 50 with a greatest H
    // of 50 give 110 against 100 and take this branch.
    if (W(i) + W(j) > 2 * std::max(H(i), H(j))) {
        merge("R2.26", i, j, 29);
    } else {
        // Strokes that cross well inside j are a real crossing and stay apart. With the crossing
        // 15 from Left(j) and 60 from Right(j), 75 exceeds 60 and nothing is merged; at 10 from
        // the left, 50 does not, and the small overshoot is ignored.
        const bool crosses = StrokesCross(i, j);
        if (!(crosses && 5 * PointDistance(CrossingPoints[1], Left(j)) > PointDistance(Right(j), CrossingPoints[1])))
            merge("R2.26", i, j, 30);
    }
    return true;
}

// R2.27: two steep left-falling strokes crossed by one right-falling stroke.
void crossedLeftFallers(int i)
{
    // The seed's angle is checked first, so seeds outside the range cost no search. The partner
    // has to fall in the same open range, and one right-falling stroke must then cross both.
    const double ai = StrokeChordAngle(i);
    if (!(2.4 < ai && ai < 3.0))
        return;
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 3 && SameXSpan8(i, j)))
            return false;
        const double aj = StrokeChordAngle(j);
        return 2.4 < aj && aj < 3.0;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return Kind(k) == 4 && StrokesCross(k, i) && StrokesCross(k, j); });
    if (found(k))
        addRadicalIfComplete("R2.27", 7007, i, j, k, 0);
}

}  // namespace

// Left-falling strokes joined with the stroke that meets an end of them.
void ruleSet2Block14()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 3)
            return;
        // The answer is ignored on purpose of the flow here: what counts is whether the seed is
        // still kind 3. A merge can change its kind, and the rules below assume a left-falling
        // stroke, so they run only for a seed that was left as it was.
        leftEndJoins(i);
        if (Kind(i) != 3)
            return;
        // The remaining rules exclude one another. As soon as one finds its partner stroke the
        // seed is finished, even if that rule decided against a merge, so changing the order would
        // change which rule claims a seed.
        if (horizontalOnTop(i))
            return;
        if (fallerPairAtStart(i))
            return;
        crossedLeftFallers(i);
    });
}

}  // namespace recogniser::set2
