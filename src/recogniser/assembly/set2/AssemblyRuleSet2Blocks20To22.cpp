// Assembly set 2, blocks 20 to 22: a crossing pair with a dot in each
// quarter, the strokes over a kind-77 element and a kind-142 element in a
// kind-66 frame, and the compound elements of kinds 31 and 142 with a
// right-falling stroke inside or under them.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


}  // namespace

// A left-falling stroke crossed by a right-falling one, a dot in each of
// the four quarters about the crossing, and perhaps a box under a stroke.
void ruleSet2Block20()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 3)
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 4 && StrokesCross(i, j); });
        if (!found(j))
            return;
        // The crossing is copied because CrossingPoints is shared and a later crossing test would
        // replace it. The four dot searches all measure from this point.
        const PadPoint c = CrossingPoints[1];
        // The larger height and width of the two strokes limit how far a dot may lie from the
        // crossing. With c.Y = 100 and hh = 80, the upper dot's bottom must fall strictly between
        // 20 and 100.
        const int hh = std::max(H(i), H(j));
        const int ww = std::max(W(i), W(j));
        // The dots are sought in the order above, left, below, right, each between the two arms
        // that bound its quarter. A dot already taken is excluded from later searches, and one
        // empty quarter ends the rule.
        const int k = FirstElement([&](int k) {
            return IsDotStroke(k, 5, 0)
                   && (XInsideSpan(Right(k), Left(j), Right(i), 5) || XInsideSpan(Left(k), Left(j), Right(i), 5))
                   && c.Y - hh < Bottom(k).Y && Bottom(k).Y < c.Y;
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return l != k && IsDotStroke(l, 5, 2)
                   && (YInsideSpan(Right(l), Top(j), Bottom(i), 5) || YInsideSpan(Left(l), Top(j), Bottom(i), 5))
                   && c.X - ww < Right(l).X && Right(l).X < c.X;
        });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) {
            return m != k && m != l && IsDotStroke(m, 5, 2)
                   && (XInsideSpan(Right(m), Left(i), Right(j), 5) || XInsideSpan(Left(m), Left(i), Right(j), 5))
                   && c.Y < Top(m).Y && Top(m).Y < c.Y + hh;
        });
        if (!found(m))
            return;
        const int n = FirstElement([&](int n) {
            return n != k && n != l && n != m && IsDotStroke(n, 5, 2)
                   && (YInsideSpan(Right(n), Top(i), Bottom(j), 5) || YInsideSpan(Left(n), Top(i), Bottom(j), 5))
                   && c.X < Left(n).X && Left(n).X < c.X + ww;
        });
        if (!found(n))
            return;
        const int o = FirstElement(
            [&](int o) { return Kind(o) == 66 && (IsInsideElement(i, o) || IsInsideElement(j, o)); });
        // The box, the upright on it and the stroke from the upright's top form a chain, each
        // found relative to the one before. If a link is missing, p and q fall to 0 and the plain
        // 1059 is added without the box.
        int p = 0, q = 0;
        if (found(o))
            p = Member(FirstElement([&](int p) {
                return Kind(p) == 1 && near(Bottom(p).Y, Top(o).Y, 20) && XInsideSpan(Bottom(p), Left(o), Right(o), 5);
            }));
        if (p)
            q = Member(FirstElement([&](int q) {
                // q may overhang the box by less than the box's own width: with Right(o).X = 200
                // and W(o) = 120 it must end before 320.
                return Kind(q) == 2 && YInsideSpan(Left(q), Top(p), Bottom(p), 8) && near(Left(q).X, Top(p).X, 20)
                       && Right(o).X + W(o) > Right(q).X;
            }));
        if (q)
            addRadical12("R2.41", 234, i, j, k, l, m, n, o, p, q);
        else
            addRadical8("R2.41", 1059, i, j, k, l, m, n, 0, 0);
    });
}

// The two strokes over a kind-77 element (R2.42); a kind-142 element in a
// kind-66 frame with a right-falling stroke and a stroke on top (R2.43).
void ruleSet2Block21()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 77)
            return;
        // The kind-77 element serves as an anchor for position only; the radical is made of k and
        // l and does not include i.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 1 && XInsideSpan(Bottom(k), Left(i), Right(i), 5) && near(Bottom(k).Y, Top(i).Y, 20);
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "B") && IsWithinYSpanOf(l, k) && near(Left(l).X, Top(k).X, 20)
                   && Right(l).X > Right(k).X && Right(i).X + 2 * DU() > Right(l).X;
        });
        if (found(l))
            addRadical("R2.42", 414, k, l);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) != 142)
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 66 && IsInsideElement(i, j); });
        if (!found(j))
            return;
        // k has to be inside the frame but not inside i. Overlapping i's right part and reaching
        // below its top is enough.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4 && IsInsideElement(k, j) && Right(k).X > Bottom(i).X && Left(k).X < Right(i).X
                   && Bottom(k).Y > Top(i).Y && Top(k).Y < Bottom(j).Y;
        });
        if (!found(k))
            return;
        // A stroke meeting the frame from above is required; without it the parts found so far
        // stay separate.
        const int l = FirstElement([&](int l) { return MeetsStrokeFromAbove(l, j, 2, 5); });
        if (found(l))
            addRadical("R2.43", 1623, i, j, k, l);
    });
}

namespace {

// R2.44 step 7 and R2.45: a dot at the right of the seed, level with it.
int dotAtRight(int i)
{
    TPadElement& e = El(i);
    // Auxiliary points 1 and 4 must be level within 8 before a dot is looked for. Callers take the
    // 0 returned here, or for a failed search, as no dot.
    if (!near(e.AuxPoints(1).Y, e.AuxPoints(4).Y, 8))
        return 0;
    return Member(FirstElement([&](int q) {
        return KindIs(q, {10, 20}) && near(Bottom(q).Y, Right(i).Y, 15) && near(Top(q).Y, Top(i).Y, 15)
               && Left(q).X < Top(i).X && XInsideSpan(Bottom(q), Top(i), Right(i), 10);
    }));
}

// R2.44: a right-falling stroke j inside the seed.
void fallerInside(int i, int j)
{
    // The cases are tried in a fixed order, and the first that adds a radical for the seed
    // returns: a second kind-4 stroke inside, then a stroke on top, then j starting near a5. Code
    // 338 is what remains for the rest.
    TPadElement& e = El(i);
    const PadPoint a1 = e.AuxPoints(1), a4 = e.AuxPoints(4), a5 = e.AuxPoints(5);
    int c = 0;
    PadPoint p{};
    // c counts the usable crossings and p is the lower one when there are two. With three or more
    // c stays 0, which shuts out the case that tests c > 0 below.
    if (StrokesCross(i, j) && CrossingCount < 3) {
        c = CrossingCount;
        if (c == 1)
            p = CrossingPoints[1];
        else if (c == 2)
            p = CrossingPoints[2].Y > CrossingPoints[1].Y ? CrossingPoints[2] : CrossingPoints[1];
        // A single crossing near j's start, with its top in the box of a5 and a1, is discounted,
        // as if j had not crossed the seed.
        if (c == 1 && PointInsideBox(Top(j), a5, a1, 0, 0) && PointDistance(Left(j), p) < PointDistance(Right(j), p))
            c = 0;
    }
    const int k = FirstElement([&](int k) {
        return k != j && Kind(k) == 4 && IsInsideElement(k, i)
               && (Bottom(k).Y <= Bottom(i).Y - ElementHeightPart(i, 5) || Left(i).X + ElementWidthPart(i, 5) <= Bottom(k).X);
    });
    if (found(k)) {
        // Code 1068 needs both l, starting within half its own length of the seed's right end, and
        // m above them. If either is missing the result is 487 with just the two inner strokes.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 4 && PointDistance(Right(i), Left(l)) < StrokeLength(l) / 2
                   && ElementWidthPart(i, 2) < W(l);
        });
        int m = 0;
        if (found(l))
            m = Member(FirstElement([&](int m) {
                return KindIs(m, {5, 10}) && PointInsideBox(Bottom(m), Top(i), Right(l), 20, 0);
            }));
        if (m)
            addRadical8("R2.44", 1068, i, j, k, l, m, 0, 0, 0);
        else
            addRadical("R2.44", 487, i, j, k);
        return;
    }
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && near(Bottom(l).Y, Top(i).Y, 10) && XInsideSpan(Top(i), Left(l), Right(l), 5);
    });
    if (found(l)) {
        // m is something standing on or crossing the top stroke l, which then may not belong to
        // the seed. A kind-20 m is tolerated unless a horizontal stroke n crosses its height;
        // other kinds rule out 441.
        const int m = FirstElement([&](int m) {
            if (MeetsStrokeFromAbove(m, l, 2, 5))
                return true;
            if (IsVerticalLike(m, "B") && IsWithinYSpanOf(l, m) && IsWithinXSpanOf(m, l) && StrokesCross(m, l)
                && YInsideSpan(CrossingPoints[1], Top(m), Bottom(m), 3))
                return true;
            if (IsVerticalLike(m, "B") && IsWithinXSpanOf(m, l) && near(Bottom(m).Y, Top(l).Y, 15))
                return true;
            return Kind(m) == 20 && near(Bottom(m).Y, Top(l).Y, 15) && XInsideSpan(Bottom(m), Left(l), Right(l), 20);
        });
        bool stands = true;
        if (found(m)) {
            if (Kind(m) != 20)
                stands = false;
            else if (found(FirstElement([&](int n) {
                         return IsHorizontalLike(n, "B") && IsWithinYSpanOf(n, m) && CentreWithinXSpanOf(n, m);
                     })))
                stands = false;
        }
        if (stands) {
            addRadical("R2.44", 441, i, j, l);
            return;
        }
    }
    // o crosses the seed below j's bottom. It is tagged, not added to the radical, and the choice
    // of code for the seed goes on regardless.
    const int o = FirstElement([&](int o) {
        return Kind(o) == 4 && Left(o).X < Right(j).X && Left(i).X - 3 * DU() < Left(o).X
               && YInsideSpan(Top(o), Top(i), Bottom(i), 10) && StrokesCross(o, i)
               && CP(CrossingCount).Y > Bottom(j).Y;
    });
    if (found(o)) {
        El(o).Tags(11) = 1040;
        // Set before the addRadical calls below, since it counts on from CurrentRadical as it
        // stands here.
        El(o).Tags(12) = CurrentRadical + 1;
        note("R2.44", o, "tagged 1040");
    }
    // j must run on far enough past the crossing p. With 30 from p to its right end, its top must
    // be less than 60 from p and a4 less than 120.
    if ((PointsNear(a5, First(j)) || PointInsideBox(First(j), a5, a1, 5, 5)) && c > 0
        && 2 * PointDistance(p, Right(j)) > PointDistance(p, Top(j))
        && 4 * PointDistance(p, Right(j)) > PointDistance(p, a4)) {
        const int q = dotAtRight(i);
        if (q)
            addRadical("R2.44", 3653, i, j, q);
        else
            addRadical("R2.44", 45, i, j);
        return;
    }
    // Notes 45, the code of the branch above, beside 338 when more than a fifth of j lies past the
    // last crossing. The crossing is computed again because the search for o may have replaced it.
    int w = 0;
    if (StrokesCross(i, j) && CP(CrossingCount).Y < Bottom(j).Y
        && 5 * PointDistance(CP(CrossingCount), Bottom(j)) > StrokeLength(j))
        w = 45;
    if (addRadical("R2.44", 338, i, j))
        currentRadical().ExtentA = w;
    // Separate from the seed: an upright at its right side and a right-falling stroke beside that
    // upright form their own radical, whether or not 338 was added.
    const int r = FirstElement(
        [&](int r) { return IsVerticalLike(r, "B") && SameYSpan(r, i) && near(Right(i).X, Top(r).X, 10); });
    if (!found(r))
        return;
    const int s = FirstElement([&](int s) {
        return s != r && IsRightFalling(s) && IsBesideVertically(s, r) && XInsideStroke(Centre(r), s, 20);
    });
    if (found(s))
        addRadical("R2.44", 551, r, s);
}

// R2.45: a right-falling stroke under the seed.
void fallerUnder(int i)
{
    TPadElement& e = El(i);
    const PadPoint a5 = e.AuxPoints(5);
    // j must start above the seed's foot and end at or beyond its lower right. The last condition
    // refuses a stroke that merely passes under the seed, unless its top is within half its length
    // of a5: within 50 for a length of 100.
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 4 && Bottom(i).Y - ElementHeightPart(i, 10) > Left(j).Y && Bottom(j).Y > Right(i).Y))
            return false;
        if (!(XInsideSpan(Left(j), Left(i), Right(i), 20) || near(Left(j).X, Left(i).X, 7)
              || PointsNear(First(j), V(i, El(i).VertexCount - 1)) || PointsNear(First(j), Right(i))))
            return false;
        return (near(Right(j).Y, Bottom(i).Y, 4) || Right(j).Y > Bottom(i).Y)
               && (near(Right(j).X, Right(i).X, 10) || Right(j).X > Right(i).X)
               && (2 * PointDistance(Top(j), a5) <= StrokeLength(j) || !PointInsideBox(Bottom(i), Left(j), Right(j), 20, 8));
    });
    if (!found(j))
        return;
    const bool cross = StrokesCross(i, j);
    // Covers a stroke that hangs close to a kind-142 seed without crossing it, or crosses once
    // right at its start: a crossing 10 from the left end needs more than 60 to the right end.
    if ((!cross && Kind(i) == 142 && Top(j).Y > Top(i).Y && 2 * DistanceToStroke(Left(j), i) < StrokeLength(j))
        || (CrossingCount == 1 && 6 * PointDistance(CrossingPoints[1], Left(j)) < PointDistance(CrossingPoints[1], Right(j)))) {
        addRadical("R2.45", 589, i, j);
        return;
    }
    if (cross && CrossingPoints[1].X > 0) {
        int k = 0;
        if (Top(j).Y > Top(i).Y && El(i).Companions[1] != 0)
            k = Member(FirstElement([&](int k) {
                return Kind(k) == 2
                       && ((XInsideSpan(Top(i), Left(k), Right(k), 5) && YInsideSpan(Top(k), Top(i), Top(j), 10))
                           || PointsNear(Left(k), Top(i)));
            }));
        // An upright standing on k means k belongs to something above, so k is dropped and the
        // search goes on to the dot.
        if (k && found(FirstElement([&](int l) {
                return IsVerticalLike(l, "B") && near(Bottom(l).Y, Top(k).Y, 15)
                       && XInsideSpan(Bottom(l), Left(k), Right(k), 0);
            })))
            k = 0;
        if (k) {
            addRadical("R2.45", PointsNear(Left(k), Top(i)) ? 332 : 991, i, j, k);
            return;
        }
        const int q = dotAtRight(i);
        if (q) {
            addRadical("R2.45", 3653, i, j, q);
            return;
        }
        // StrokesCross runs again so that CrossingPoints[1] belongs to i and j after the searches
        // above. Code 1881 needs at least two crossings, the first more than a seventh of j's
        // length from its top: over 10 for a length of 70.
        bool lowCross = Top(j).X < Top(i).X && StrokesCross(i, j);
        lowCross = lowCross && CrossingCount > 1 && 7 * PointDistance(CrossingPoints[1], Top(j)) > StrokeLength(j);
        addRadical("R2.45", lowCross ? 1881 : 45, i, j);
        return;
    }
    if (Kind(i) != 142)
        return;
    // No radical is added on this path. A stroke close under the seed and wide enough, over 60 for
    // a seed 90 wide, turns kind 142 into kind 31, and j is left alone.
    const int p = FirstElement([&](int p) {
        return 1.5 * W(p) > W(i) && XInsideSpan(Centre(i), Left(p), Right(p), 5) && near(Bottom(i).Y, Top(p).Y, 15);
    });
    if (found(p))
        setKind("R2.45", i, 31);
}

}  // namespace

// Kind-31 and kind-142 elements with a right-falling stroke inside or
// under them.
void ruleSet2Block22()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {31, 142}))
            return;
        TPadElement& e = El(i);
        const PadPoint a1 = e.AuxPoints(1), a2 = e.AuxPoints(2), a3 = e.AuxPoints(3), a5 = e.AuxPoints(5);
        const int j = FirstElement([&](int j) {
            if (!(Kind(j) == 4 && IsInsideElement(j, i) && Top(j).Y > a5.Y && Right(j).Y > a3.Y))
                return false;
            // Without a crossing, j counts as inside if its right end is nearer to the seed's
            // outline than its bottom is to the seed's bottom.
            if (!StrokesCross(j, i))
                return DistanceToStroke(Right(j), i) < Bottom(i).Y - Bottom(j).Y;
            if (CrossingCount == 1 && PointInsideBox(CrossingPoints[1], a1, a2, 0, 0))
                return true;
            // With other crossings the last one decides: j may poke out by less than a third of
            // the seed's height, under 30 for a height of 90, and the crossing must be nearer to
            // its bottom than to its left end.
            StrokesCross(j, i);
            const PadPoint x = CP(CrossingCount);
            return 3 * PointDistance(x, Bottom(j)) < H(i) && PointDistance(x, Bottom(j)) < PointDistance(x, Left(j));
        });
        // The two cases exclude each other. Once a stroke inside is found, strokes under the seed
        // are not looked at, even if no radical comes of it.
        if (found(j))
            fallerInside(i, j);
        else
            fallerUnder(i);
    });
}

}  // namespace recogniser::set2
