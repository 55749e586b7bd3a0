// Assembly set 3, blocks 17 to 21: the radical around elements of kinds
// 45, 51 and 59; uprights and horizontals joined to bent elements (kinds
// 17, 12, 34, 33, 43, 62, 66, 71, 18, 21, 35, 22, 61); the radicals inside
// kinds 61, 66 and 71 and around kind 71.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set3 {

namespace {

using namespace shorthand;

// Joins bent elements with the uprights and bars that touch them, and adds radicals around the
// shapes that result. Each block walks over the seed elements, filters them by kind and hands them
// to a seed function, which searches for partners and then calls merge or addRadical. The order of
// blocks and walks matters: kind 17 from the first walk of block 18 feeds the second, whose kind
// 33 feeds the third, and kinds 61, 66 and 71 made in blocks 18 and 19 are the seeds of blocks 20
// and 21. AuxPoints 1 and 2, stored when a bar is merged, carry its ends to those later blocks.
int NotFound() { return PadElementCount + 1; }
const PadPoint& C() { return CrossingPoints[1]; }
int Len(int e) { return StrokeLength(e); }
PadPoint Aux(int e, int k) { return El(e).AuxPoints(k); }

void block17Seed(int i)
{
    // R3.56
    const PadPoint A = Aux(i, 1);
    // j stands to the left, k to the right and l between them. All three are required, so the seed
    // is given up as soon as one is missing.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 57}) && Right(j).X < A.X + DU() && Left(i).X - 2 * W(i) < Right(j).X
               && YInsideSpan(Right(j), Top(i), Bottom(i), 5);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 4 && Top(k).Y > Top(i).Y - DU() && Top(k).Y < Bottom(j).Y && Top(k).X > A.X - DU();
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return (Kind(l) == 3 || IsDotStroke(l, 5, 2)) && YInsideSpan(Bottom(l), A, Bottom(k), 20)
               && XInsideSpan(Left(l), A, Right(k), 0);
    });
    if (!found(l))
        return;
    const auto bar = [&](int b) {
        return Kind(b) == 2 && YInsideSpan(Top(b), A, Bottom(i), 20) && XInsideSpan(A, Left(b), Right(b), 20)
               && Left(b).X > Left(j).X && Right(b).X < Right(k).X + DU();
    };
    // The bars are found as a chain, each tested against the centre of the one before, and the
    // inequalities keep one bar from being counted twice.
    int m = FirstElement(bar);
    // Three separate bars: n is another bar than m.
    int n = found(m) ? FirstElement([&](int n) { return bar(n) && n != m && CentreWithinXSpanOf(m, n); }) : NotFound();
    int o = found(n) ? FirstElement([&](int o) { return bar(o) && o != n && o != m && CentreWithinXSpanOf(n, o); })
                     : NotFound();
    int P = 0;
    if (!found(m) || !found(n)) {
        // With fewer than two bars a hooked element may take their place. It then fills all three
        // member slots, and its HookPartner becomes the last member. Two bars without a third skip
        // this search and lead to code 527.
        const int h = FirstElement([&](int h) {
            return IsHookedElement(h, i) && XInsideSpan(A, Left(h), Right(h), 20) && YInsideSpan(Top(h), A, Bottom(i), 20)
                   && Bottom(h).Y < Bottom(i).Y;
        });
        if (found(h)) {
            m = n = o = h;
            P = HookPartner;
        }
    }
    if (found(o))
        addRadical8("R3.56", 1743, i, j, l, k, m, n, o, P);
    else
        addRadical("R3.56", 527, i, j, l, k);
}

void block18Walk1Seed(int i)
{
    // R3.57
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && PointsAdjacent(Top(i), Right(j)) && Right(j).X - ElementWidthPart(j, 5) < Top(i).X;
    });
    if (!found(j))
        return;
    if (Kind(j) == 2)
        merge("R3.57", i, j, 17);
    else if (3 * Len(j) > H(i))
        merge("R3.57", i, j, 12);
}

// R3.58 step 6 and R3.59 step 2: how many elements stand in the seed's
// span (a), and how many of them are dots beside the upright (b).
void countInside(int i, int u, bool lowerTest, int& a, int& b)
{
    a = b = 0;
    for (int e = 1; e <= PadElementCount; ++e) {
        // With lowerTest set, a left-falling stroke that starts above the seed but reaches past
        // its top counts too.
        if (!(IsWithinXSpanOf(e, i)
              && (YInsideSpan(Top(e), Top(i), Bottom(i), 20)
                  || (lowerTest && Kind(e) == 3 && YInsideSpan(Top(i), Top(e), Bottom(e), 10)))))
            continue;
        ++a;
        // u itself is never counted in b but may be counted in a. Equal counts therefore mean that
        // everything in the span is a dot and that u is not among them.
        if (e != u && IsDotStroke(e, 3, 3) && (SameYSpanLoose(e, u) || IsBesideVertically(e, i)))
            ++b;
    }
}

void block18Walk2Seed(int i)
{
    // R3.58
    int j = NotFound();
    // Kind 20 skips the search for an upright, so it can only be joined through R3.59 or R3.60.
    if (Kind(i) != 20)
        j = FirstElement([&](int j) {
            return (Kind(j) == 1 || (Kind(j) == 8 && IsVerticalLike(j, "B"))) && PointsNear(Left(i), Top(j))
                   && 3 * PointDistance(Top(j), V(i, 1)) < Len(j)
                   && (Vn(i).X >= Left(i).X + ElementWidthPart(i, 3) || 5 * PointDistance(Bottom(j), Vn(i)) >= W(i));
        });
    if (found(j)) {
        // If another upright of the same height starts closer to the seed's left end, j is dropped
        // without being replaced, and the seed moves on to R3.59.
        const int k = FirstElement([&](int k) {
            return k != j && IsVerticalLike(k, "B") && SameYSpan(k, j) && PointsNear(Left(i), Top(k))
                   && PointDistance(Top(k), Left(i)) < PointDistance(Top(j), Left(i));
        });
        if (found(k))
            j = NotFound();
    }
    int l = NotFound();
    if (found(j))
        l = FirstElement([&](int l) {
            return (l != j && l != i && PointInsideStroke(Centre(l), i))
                   || (IsVerticalLike(l, "B") && YInsideSpan(Top(i), Top(l), Bottom(l), 8) && IsWithinXSpanOf(l, i)
                       && !IsDotStroke(l, 5, 0));
        });
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && PointInsideBox(Left(i), Left(m), Right(m), 20, 20) && Bottom(m).Y < Bottom(i).Y;
    });
    int n = NotFound();
    if (found(m) && found(j)) {
        // A bar or frame over the top of j, together with the left-falling m, shows that j belongs
        // to another shape. Finding n also shuts out R3.60 further down.
        n = FirstElement([&](int n) {
            return (KindIs(n, {40, 66}) || IsHorizontalLike(n, "B")) && IsWithinYSpanOf(n, j)
                   && XInsideSpan(Top(j), Left(n), Right(n), 5);
        });
        if (found(n))
            j = NotFound();
    }
    if (found(j)) {
        int a = 0, b = 0;
        countInside(i, j, true, a, b);
        // Exactly three elements, all of them dots, stop the join; two dots, or three dots and a
        // bar, do not.
        if (a == 3 && b == 3)
            j = NotFound();
    }
    if (found(j)) {
        // Kind 34 is open at the bottom: j has to reach the seed's lower end, and for a kind 17
        // seed it must also be more than 1.2 times as high. For a seed 100 high, a j of 130 can
        // give 34, while one of 110 gives 33. An element l inside demands that j reach even
        // further down.
        if (Bottom(j).Y > Bottom(i).Y - DU() && (H(j) > 1.2 * H(i) || Kind(i) != 17)
            && (!found(l) || Bottom(i).Y + ElementHeightPart(i, 3) < Bottom(j).Y)) {
            merge("R3.58", i, j, 34);
        } else {
            // The positions are compared before the merge, while i and j still have their own
            // points.
            if (Left(i).X + ElementWidthPart(i, 5) <= Top(j).X)
                El(i).Tags(11) = 117;
            merge("R3.58", i, j, 33);
        }
    } else {
        // R3.59
        int p = FirstElement([&](int p) {
            // p may rise above the seed by less than a quarter of what lies below the seed's top:
            // with 80 below, less than 20. It must also be long enough, over 100 for a seed 140
            // high.
            return Kind(p) == 3 && IsTallElement(p) && 4 * (Top(i).Y - Top(p).Y) < Bottom(p).Y - Top(i).Y
                   && PointsNear(Left(i), Top(p)) && 5 * PointDistance(Left(i), Top(p)) < W(i)
                   && near(Bottom(i).Y, Bottom(p).Y, 7) && Centre(p).Y < Bottom(i).Y && Centre(i).Y < Bottom(p).Y
                   && Bottom(i).Y - ElementHeightPart(i, 3) < Bottom(p).Y && 1.4 * Len(p) > H(i);
        });
        if (found(p)) {
            int a = 0, b = 0;
            countInside(i, p, false, a, b);
            // Three or more dots with nothing else in the span rule p out, whereas R3.58 tests for
            // exactly three.
            if (a == b && b > 2)
                p = NotFound();
        }
        if (found(p) && (!found(m) || m == p)) {
            // The tag goes on p and not on i, because p is the first element of this merge.
            if (Left(i).X + ElementWidthPart(i, 5) <= Top(p).X)
                El(p).Tags(11) = 117;
            merge("R3.59", p, i, Kind(i) == 20 ? 43 : 62);
        }
    }
    // R3.60
    if (!KindIs(i, {15, 17, 20}) || found(n))
        return;
    const int q = FirstElement([&](int q) {
        return Kind(q) == 1 && near(Top(i).Y, Top(q).Y, 20) && XInsideSpan(Top(q), Left(i), Right(i), 10);
    });
    if (!found(q))
        return;
    // Any other stroke that could form the left side, or a horizontal crossing q, makes q an
    // unsuitable partner.
    const int r = FirstElement([&](int r) {
        return CrossesHorizontal(q, r, Bottom(q).Y) || (IsVerticalLike(r, "B") && r != q && PointsRoughlyNear(Top(r), Left(i)))
               || (Kind(r) == 3 && PointInsideBox(Left(i), Left(r), Right(r), 20, 20) && Bottom(r).Y < Bottom(i).Y);
    });
    if (found(r))
        return;
    if (Kind(i) == 20) {
        // Kind 20 is accepted only below a bar s that has a kind 29 or 30 element with it. Without
        // s, t stays unset and the seed ends here too.
        const int s = FirstElement([&](int s) {
            return IsHorizontalLike(s, "B") && SameXSpan3(s, i) && Bottom(s).Y < Top(i).Y && NothingBetweenVertically(s, i);
        });
        int t = NotFound();
        if (found(s))
            t = FirstElement([&](int t) {
                return KindIs(t, {29, 30}) && CentreWithinXSpanOf(s, t) && YInsideSpan(Top(s), Top(t), Top(i), 20)
                       && Bottom(t).Y + 3 * H(t) > Top(s).Y;
            });
        if (!found(t))
            return;
    }
    // The upright may cross the seed only near its own top: with q 80 high, a crossing 20 or more
    // below its top ends the rule.
    if (StrokesCross(i, q) && H(q) <= 4 * (C().Y - Top(q).Y))
        return;
    // q drawn directly before i, with i running from q's top round to q's foot, is a closed shape
    // and becomes kind 66. SequenceMode blocks only the kind 34 merge below.
    if (q + 1 == i && PointsNear(Vn(i), Bottom(q)) && PointsRoughlyNear(V(i, 1), Top(q))) {
        merge("R3.60", i, q, 66);
    } else if (Vn(i).X + ElementWidthPart(i, 5) > Bottom(q).X && !SequenceMode) {
        merge("R3.60", i, q, 34);
        El(i).Tags(11) = 117;
    }
}

void block18Walk3Seed(int i)
{
    // R3.61
    const int y1 = V(i, 1).Y;
    // Of all bars that fit, the lowest is taken. It may lie above vertex 1 by less than a third of
    // that vertex's distance from the top: with the top at Y 0 and the vertex at 300, below Y 200.
    const int j = MaxElementBy(
        [&](int j) {
            return IsHorizontalLike(j, "L") && El(j).Tags(10) != 873 && CentreWithinXSpanOf(i, j)
                   && Left(j).X < Left(i).X + ElementWidthPart(i, 4) && near(Left(j).Y, y1, 8) && YInsideStroke(Right(j), i, 8)
                   && 3 * (y1 - Left(j).Y) < y1 - Top(i).Y;
        },
        [&](int j) { return Left(j).Y; });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "B") && IsWithinXSpanOf(k, i) && YInsideStroke(Top(i), k, 10);
    });
    if (found(k))
        return;
    PadPoint a1 = Right(j);
    if (Right(j).X > Right(i).X && StrokesCross(i, j)) {
        // The clamp keeps the index valid in both directions: a count of 0 reads entry 1, and a
        // count beyond the array reads its last entry.
        const PadPoint last = CrossingPoints[std::clamp(CrossingCount, 1, int(CrossingPoints.size()) - 1)];
        if (Centre(i).X < last.X)
            a1 = last;
    }
    // Both points are stored before the merge, while V(i, 1) is still the seed's own vertex. Point
    // 1 is the right end of the closing bar and point 2 the left, the order in which block 20
    // reads them.
    El(i).AuxPoints(1) = a1;
    El(i).AuxPoints(2) = V(i, 1);
    if (y1 > Right(j).Y)
        El(i).Tags(11) = 722;
    merge("R3.61", i, j, 71);
}

void block19Walk1Seed(int i)
{
    // R3.62
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 2 || (j + 1 == i && IsHorizontalLike(j, "B"))) && PointsAdjacent(Right(j), Top(i));
    });
    if (found(j)) {
        // Kind 18 needs the seed to reach well to the left of its top, about as far as j's left
        // end or beyond; otherwise the result is kind 21.
        if (Left(i).X + ElementWidthPart(i, 3) < Top(i).X && Left(i).X - ElementWidthPart(i, 5) < Left(j).X)
            mergeIfAdjacent("R3.62", j, i, 18);
        else
            mergeIfAdjacent("R3.62", j, i, 21);
        // A touching bar settles the seed, so the kind 15 or 17 partner below is not tried,
        // whatever mergeIfAdjacent did.
        return;
    }
    const int k = FirstElement([&](int k) { return KindIs(k, {15, 17}) && PointsNear(Top(i), Left(k)); });
    if (!found(k))
        return;
    // Any element that starts beside the seed and ends within the width of the pair keeps the two
    // from being joined.
    const int l = FirstElement([&](int l) {
        return l != i && l != k && XInsideSpan(Right(l), Left(i), Right(k), 0) && Left(i).X - 2 * DU() < Left(l).X
               && YInsideSpan(Left(l), Top(i), Bottom(i), 20);
    });
    if (!found(l))
        merge("R3.62", i, k, 35);
}

void block19Walk2Seed(int i)
{
    // R3.63
    const int j = FirstElement([&](int j) { return Kind(j) == 2 && EndsMeetLoosely(i, 1, j, 2); });
    if (found(j))
        merge("R3.63", i, j, 22);
}

void block19Walk3Seed(int i)
{
    // R3.64
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && PointsNear(Left(j), V(i, 1)) && Right(j).X > Right(i).X
               && Right(j).Y < Bottom(i).Y - 2 * DU();
    });
    if (!found(j))
        return;
    const int c = Bottom(i).Y - ElementHeightPart(i, 3);
    // The ends are copied first because j is used up by the merge; they are stored in the seed
    // only afterwards.
    const PadPoint left = Left(j), right = Right(j);
    // Kind 71 needs both ends of the bar above the level c. With c at Y 200, ends at 150 and 160
    // give 71, while a left end at 220 gives 61.
    merge("R3.64", i, j, c > V(i, 1).Y && c > Right(j).Y ? 71 : 61);
    El(i).AuxPoints(2) = left;
    El(i).AuxPoints(1) = right;
}

void block20Seed(int i)
{
    const bool box = Kind(i) == 66;
    // Kind 66 is measured by its own outline, the other kinds by the bar ends in AuxPoints, with a
    // different tolerance for each.
    const int XL = box ? Left(i).X : Aux(i, 2).X;
    const int XR = box ? Right(i).X : Aux(i, 1).X;
    const int Wd = box ? ElementWidthPart(i, 10) : ElementWidthPart(i, 5);
    // R3.65
    const int j = FirstElement([&](int j) {
        // The bar has to span nearly the full width: with edges at X 100 and 200 and a tolerance
        // of 10, it must start left of 110 and end right of 190.
        return Kind(j) == 2 && YInsideSpan(Centre(j), Top(i), Bottom(i), 7) && Left(j).X < XL + Wd && Right(j).X > XR - Wd;
    });
    if (!found(j))
        return;
    // Kinds 61 and 71 always try the inner upright, kind 66 only when its tag 7 is 311.
    if (!(box && El(i).Tags(7) != 311)) {
        const int k = FirstElement([&](int k) {
            return KindIs(k, {1, 3}) && IsTallElement(k) && IsWithinYSpanOf(j, k) && near(Top(k).Y, Top(i).Y, 7)
                   && near(Bottom(k).Y, Aux(i, 1).Y, 7) && IsWithinXSpanOf(k, i) && XInsideStroke(Centre(k), i, 4);
        });
        if (found(k)) {
            addRadical("R3.65", box ? 3107 : 311, i, j, k);
            return;
        }
    }
    const auto inner = [&](int x) {
        // In kind 61 a short bar may stand in for a dot, provided it is less than half as wide as
        // the frame.
        return (IsDotStroke(x, 3, 3) || (Kind(i) == 61 && Kind(x) == 2 && 2 * W(x) < W(i))) && IsInsideElement(x, i);
    };
    const int l = FirstElement([&](int l) { return inner(l) && Bottom(l).Y < Bottom(j).Y + DU(); });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) { return inner(m) && m != l && Top(m).Y > Top(j).Y - DU(); });
    if (!found(m))
        return;
    // Kind 66 must hold nothing beyond the bar and the two dots; this extra check does not apply
    // to kinds 61 and 71.
    if (box && found(FirstElement([&](int n) {
            return IsRecognizedElement(n) && n != j && n != l && n != m && IsInsideElement(n, i);
        })))
        return;
    addRadical("R3.65", 310, i, j, l, m);
}

void block21Seed(int i)
{
    // R3.66
    const PadPoint A = Aux(i, 1);
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && CentreWithinXSpanOf(j, i) && YInsideSpan(Right(j), Top(i), A, 10);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return k != j && (IsHorizontalLike(k, "B") || (Kind(k) == 3 && IsWideElement(k))) && CentreWithinXSpanOf(k, i)
               && Right(k).Y > Top(i).Y && Right(k).Y < A.Y + ElementHeightPart(i, 10);
    });
    bool added = false;
    if (found(k)) {
        // When l crosses the seed, the part right of the crossing must be shorter than 1.3 times
        // the left part: for 50 on the left, under 65. Without a crossing, l has to start close to
        // A.
        const int l = FirstElement([&](int l) {
            if (l == j || l == k || Kind(l) != 3)
                return false;
            if (StrokesCross(l, i))
                return PointDistance(C(), A) < W(i) && PointDistance(Right(l), C()) < 1.3 * PointDistance(C(), Left(l));
            return CrossingCount == 0 && Top(l).Y < Bottom(i).Y && Right(l).X > Left(i).X && PointsRoughlyNear(Top(l), A);
        });
        if (found(l)) {
            // l is set as the ignored element so that the search for m passes it over. There is no
            // return before the reset at the end, which therefore always runs.
            IgnoredElement = l;
            const int m = FirstElement([&](int m) {
                return MeetsStrokeFromAbove(m, i, 2, -20) && Bottom(m).X < Right(i).X - ElementWidthPart(i, 5);
            });
            if (found(m)) {
                addRadical8("R3.66", 463, i, j, k, m, l, 0, 0, 0);
                added = true;
            }
        }
    }
    // A missing k, l or m falls back to code 1810, which needs only the seed and its bar j.
    if (!added)
        addRadical("R3.66", 1810, i, j);
    IgnoredElement = 0;
}

}  // namespace

void ruleSet3Block17()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {45, 51, 59}))
            block17Seed(i);
    });
}

void ruleSet3Block18()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 16)
            block18Walk1Seed(i);
    });
    ForEachSeedElement([](int i) {
        // Elements carrying either of these two tag values are kept out of the upright joins
        // altogether.
        if (KindIs(i, {15, 17, 20}) && El(i).Tags(11) != 1025 && El(i).Tags(12) != 38)
            block18Walk2Seed(i);
    });
    ForEachSeedElement([](int i) {
        // The first vertex must not lie too deep: in an element 140 high, less than 100 below the
        // top.
        if (Kind(i) == 33 && 1.4 * (V(i, 1).Y - Top(i).Y) < H(i))
            block18Walk3Seed(i);
    });
}

void ruleSet3Block19()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 13)
            block19Walk1Seed(i);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 14)
            block19Walk2Seed(i);
    });
    ForEachSeedElement([](int i) {
        // Takes the kind 33 elements that R3.61 did not turn into 71, along with the kind 62 ones
        // from R3.59. Vertex 1 must lie above the lowest point, so that the seed has a part
        // hanging below the bar.
        if (KindIs(i, {33, 62}) && V(i, 1).Y < Bottom(i).Y)
            block19Walk3Seed(i);
    });
}

void ruleSet3Block20()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {61, 66, 71}))
            block20Seed(i);
    });
}

void ruleSet3Block21()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 71)
            block21Seed(i);
    });
}

}  // namespace recogniser::set3
