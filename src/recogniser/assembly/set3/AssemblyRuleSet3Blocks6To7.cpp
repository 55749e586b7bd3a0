// Assembly set 3, blocks 6 and 7: a horizontal joined at its left end to
// the left-falling or upright stroke it starts from, a dot merged at its
// right end; and horizontals and third strokes joined to kind-23 strokes.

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

// Joins horizontals and kind 23 strokes to the neighbours they touch, seed by seed. For a
// horizontal, a stroke is first sought at its left end and checked against a list of vetoes, then
// the joins of R3.30 or R3.31 are tried, and in several of the outcomes a dot at the right end
// follows in R3.32. Kind 23 seeds go through a shorter chain that stops at the first partner
// found. The geometry tests leave results in the shared CrossingPoints and NearestStrokePoint, so
// these must be read or copied before the next call that sets them.
const PadPoint& C() { return CrossingPoints[1]; }
int Len(int e) { return StrokeLength(e); }

// R3.29 step 1: the slant the horizontal i starts from.
bool startsFrom(int i, int j)
{
    // The height limit follows the drawing: with DrawingSize = 300, j must be less than 200 high.
    if (!(Kind(j) == 3 && H(j) < (2 * DrawingSize) / 3))
        return false;
    // There are three ways to start from j: the left end lies in j's box, or i directly follows j
    // and starts left of its centre, or the left end is near j's top in x while j is steep, for
    // example less than 40 wide at a height of 60.
    bool start = PointInsideBox(Left(i), Left(j), Right(j), 20, 20)
                 || (PointInsideBox(Left(i), Left(j), Right(j), -10, 20) && i == j + 1 && Left(i).X < Centre(j).X)
                 || (near(Left(i).X, Top(j).X, 20) && 1.5 * W(j) < H(j) && YInsideSpan(Left(i), Top(j), Bottom(j), 5));
    // A last chance for a short but tall j. DistanceToStroke stands last in the condition because
    // the next line uses the NearestStrokePoint it leaves behind.
    if (!start && 10 * Len(j) < QuilloFieldHeight && IsTallElement(j) && 2 * DistanceToStroke(Left(i), j) < Len(j))
        start = PointInsideBox(NearestStrokePoint, Bottom(j), Top(j), 5, 5);
    if (!start)
        return false;
    // Even a good start is refused if the sizes do not fit: with W(i) = 40, j must be less than
    // 100 high. If j is wide, i may not start further right of its centre than half its width.
    return H(j) < 2.5 * W(i) && W(j) < W(i) + DU() && El(j).Tags(8) != 1019 && !PointsAdjacent(Left(i), Top(j))
           && (!IsWideElement(j) || 2 * (Left(i).X - Centre(j).X) <= W(j));
}

// R3.29 step 2: an element that forbids joining i to j.
bool vetoes(int i, int j, int v)
{
    // a
    if (v != i && v != j
        && (EndsMeetLoosely(v, 1, i, 1) || PointsNear(Left(v), Left(i)) || PointInsideBox(Left(v), Left(j), Right(j), 6, 5))
        && Left(j).X <= Left(v).X && Left(v).X < Left(i).X + ElementWidthPart(i, 4) && !KindIs(v, {2, 4, 61, 66, 146}))
        return true;
    // b
    if (EndsMeetLoosely(v, El(v).VertexCount, i, 2) && !KindIs(v, {3, 43}))
        return true;
    // c
    if (KindIs(v, {12, 15, 17, 20, 22}) && PointsRoughlyNear(Left(v), Top(j)) && 5 * PointDistance(Left(v), Top(j)) < Len(j))
        return true;
    // d
    if (KindIs(v, {15, 17, 98})
        && (PointsNear(Bottom(j), V(v, 1))
            || (YInsideSpan(V(v, 1), Centre(j), Bottom(j), 20) && near(V(v, 1).X, Bottom(j).X, 15))))
        return true;
    // e
    if (KindIs(v, {2, 3, 5, 10, 20}) && v != i && v != j && PointsRoughlyNear(Left(v), Top(j))
        && 5 * PointDistance(Left(v), Top(j)) < Len(j) && 1.5 * H(j) > W(i))
        return true;
    // f
    if (Kind(v) == 42 && PointsRoughlyNear(V(v, 1), Top(j)) && 1.5 * H(j) > W(i))
        return true;
    // g
    if ((Kind(v) == 42 || (KindIs(v, {5, 15}) && El(v).Tags(11) == 1025)) && IsVerticalLike(j, "L")
        && PointsRoughlyNear(V(v, 1), Top(j)) && PointsRoughlyNear(V(v, 4), Bottom(j)))
        return true;
    // h
    if (KindIs(v, {154, 155}) && XInsideSpan(Top(j), Left(v), Right(v), 5)
        && Top(j).Y < Top(v).Y + ElementHeightPart(v, 3) && Bottom(v).Y < Bottom(j).Y)
        return true;
    // i
    if (El(j).Tags(11) == 111 && v != i && IsHorizontalLike(v, "B") && IsWithinYSpanOf(v, j)
        && near(Left(v).X, Right(j).X, 15))
        return true;
    // k
    if (Kind(v) == 1 && 1.3 * H(v) > H(j) && PointInsideBox(Top(v), Left(j), Right(j), 40, 40)
        && PointDistance(Top(v), Centre(j)) < PointDistance(Left(i), Centre(j))
        && DistanceToStroke(Top(v), j) < DistanceToStroke(Left(i), j))
        return true;
    // l: each crossing point read right after its own call
    if (IsHorizontalLike(v, "B") && KindInSet(j, {1}) && SameYSpan(v, j) && XInsideSpan(Left(v), Centre(i), Right(i), 15)) {
        // The crossing of i and j has to be examined before StrokesCross(i, v) runs, since both
        // calls report through the same C().
        const bool crossesJ = StrokesCross(i, j);
        if (crossesJ && XInsideSpan(C(), Left(i), Centre(i), 15)) {
            const bool crossesV = StrokesCross(i, v);
            // The veto needs j crossing i in its left half and v crossing it in its right half,
            // each with a tolerance of 15.
            if (crossesV && XInsideSpan(C(), Centre(i), Right(i), 15))
                return true;
        }
    }
    // m
    if (KindIs(v, {4, 58})
        && (((SameYSpan(j, v) || PointsNear(Top(v), Top(j))) && XInsideSpan(Right(i), Left(v), Right(v), 30))
            || PointInsideBox(Right(i), Left(v), Right(v), 20, 20)
            || (v == j + 1 && i == v + 1 && Left(v).X < Right(i).X + ElementWidthPart(i, 3)
                && Len(j) < 7 * DistanceToStroke(Left(i), j))))
        return true;
    // n
    if (KindIs(v, {11, 52}) && YInsideStroke(Left(v), j, 20) && XInsideSpan(Centre(j), Left(v), Bottom(v), 10)
        && StrokesCross(v, j))
        return true;
    // o
    if (Kind(v) == 2 && v != i && YInsideSpan(Top(v), Top(j), Bottom(j), 10) && XInsideSpan(Top(j), Left(v), Right(v), 5)
        && StrokesCross(v, j) && Len(i) < 4 * (C().X - Left(v).X))
        return true;
    // None of the clauses applied to this v. The caller asks again for other elements, and one
    // veto is enough.
    return false;
}

// R3.30: answers true when i was merged into j (or the merge was tried).
bool rule3_30(int i, int j)
{
    // F means that joining i to j is still allowed. Steps 2 to 4 can only clear it, and nothing is
    // changed on the pad until step 5.
    bool F = true;
    int P = 0;
    // 1
    const int l = FirstElement([&](int l) { return CrossesVertical(i, l, 7) && Top(l).Y < Top(j).Y; });
    int n = PadElementCount + 1;
    if (found(l)) {
        // l, m and n are searched as a chain: n is looked for only if both l and m exist, and
        // otherwise keeps its not-found value.
        const int m = FirstElement([&](int m) { return FallerMeetsStroke(m, l, P, false) && Bottom(m).Y < Bottom(i).Y + DU(); });
        if (found(m))
            n = FirstElement([&](int n) {
                return (LeftFallerMeetsStroke(n, l, P, false) && Top(n).Y > Top(i).Y - DU())
                       || (KindIs(n, {29, 30}) && near(Top(n).Y, Bottom(i).Y, 10) && near(Top(n).X, Centre(l).X, 10));
            });
    }
    // 2
    if (found(n)) {
        // A stroke crossed by i with strokes meeting it on both searches is taken as a group of
        // its own, so i is not given to j.
        F = false;
    } else if (found(l) && IsVerticalLike(j, "B") && QuilloFieldHeight < 5 * H(j) && 1.5 * H(j) > W(i)) {
        // This applies only to a j that is large in the field: with QuilloFieldHeight = 500, H(j)
        // must exceed 100. Another kind 2 stroke starting at j then stops the join.
        if (found(FirstElement([&](int m) {
                return Kind(m) == 2 && m != i && PointInsideBox(Left(m), Left(j), Right(j), -5, 7);
            })))
            F = false;
    }
    // 3
    bool cross = false;
    if (F) {
        cross = StrokesCross(i, j);
        if (cross) {
            // A copy, because C() refers to shared storage that a later crossing test can
            // overwrite.
            const PadPoint c = C();
            const int a = PointDistance(Left(i), c), b = PointDistance(Top(j), c), d = PointDistance(Bottom(j), c);
            const int Q = i == j + 1 ? 4 : 5;
            // The part of i left of the crossing must be short. If i follows j directly and 5 lie
            // to the left, 15 to the right give a ratio of 3 and are refused, while 20 give 4 and
            // pass, provided DU() allows the 5. The test a > 0 avoids a division by zero.
            if (a > 0 && (a > DU() || PointDistance(Right(i), c) / a < Q))
                F = false;
            // The crossing may not sit exactly at j's top, nor divide j too unevenly. The division
            // is in whole numbers: with b = 20, d = 79 gives 3 and passes, d = 80 gives 4 and is
            // refused. A crossing at the bottom, d = 0, passes.
            if (b == 0 || (b > 0 && d / b > 3) || (d > 0 && b / d > 3))
                F = false;
        }
    }
    // 4
    if (F && !cross) {
        // This call also sets NearestStrokePoint, which the next test reads. The search further
        // down calls DistanceToStroke again and so has to come after it.
        const int D = DistanceToStroke(Left(i), j);
        if (Left(i).X < NearestStrokePoint.X && Left(i).Y < NearestStrokePoint.Y) {
            F = false;
        } else if (Len(j) < 10 * D) {
            // Only a noticeable gap is compared with other elements: for Len(j) = 100, that is a D
            // of 11 or more. Then i is refused if another element lies closer to j, apart from
            // kind 4 and kind 2 strokes that start lower than i.
            if (found(FirstElement([&](int w) {
                    return w != i && w != j && (DistanceToStroke(Left(w), j) < D || DistanceToStroke(Top(w), j) < D)
                           && !(Kind(w) == 2 && Left(i).Y < Left(w).Y) && Kind(w) != 4;
                })))
                F = false;
        }
    }
    // 5
    if (!F || !NothingBetweenHorizontally(j, i))
        return false;
    int l2 = PadElementCount + 1;
    // A flat i that is level or rises to the right skips this search. With W(i) = 100 and H(i) =
    // 20 it is skipped, so the join gets kind 150.
    if (!(Left(i).Y >= Right(i).Y && W(i) >= 5 * H(i)))
        l2 = FirstElement([&](int l) {
            return Kind(l) == 1 && XInsideSpan(Bottom(l), Left(i), Right(i), 8)
                   && (YInsideSpan(Bottom(l), Top(j), Bottom(i), 10) || near(Bottom(l).Y, Right(i).Y, 15));
        });
    int m2 = PadElementCount + 1;
    if (found(l2))
        m2 = FirstElement([&](int m) {
            return m != i && IsHorizontalLike(m, "B") && YInsideSpan(Left(m), Top(l2), Bottom(l2), 10)
                   && near(Left(m).X, Bottom(l2).X, 15) && Right(m).X < Right(i).X + ElementWidthPart(i, 3);
        });
    // An upright ending on i, with a bar starting from it, selects kind 29. Missing either one
    // leads to kind 150.
    if (found(m2)) {
        merge("R3.30", j, i, 29);
        El(j).Tags(7) = 802;
    } else {
        // The left end is saved first, since the merge takes i into j.
        const PadPoint left = Left(i);
        merge("R3.30", j, i, 150);
        El(j).AuxPoints(1) = left;
    }
    // True means that R3.31 must not be tried for this seed, whatever the merge itself answered.
    return true;
}

// R3.31: answers false when the seed ends here.
bool rule3_31(int i, bool& kFound)
{
    const int k = FirstElement([&](int k) {
        return (Kind(k) == 3 && EndsMeet(i, 1, k, 1) && StrokeChordAngle(k) < 2.5)
               || (Kind(k) == 1 && El(k).Tags(10) == 285 && PointsNear(Left(i), Top(k)));
    });
    kFound = found(k);
    // Without k nothing has been touched, so true lets the caller go on to R3.32. Every later exit
    // returns false.
    if (!kFound)
        return true;
    // A bar that starts no further right than about i's left end and reaches past k's right end
    // stops the join.
    if (found(FirstElement([&](int u) {
            return IsHorizontalLike(u, "B") && Right(k).X < Right(u).X && Left(u).X < Left(i).X + DU()
                   && IsWithinYSpanOf(i, u);
        })))
        return false;
    const PadPoint left = Left(i);
    El(k).AuxPoints(1) = left;
    // Worked out before the merges, which change k's box. In the last condition, with k's top at
    // 100 and the left end at 110, k's bottom must lie above 210.
    const bool Y = H(k) < DrawingSize / 2.0 && H(k) - DU() < W(i) && Top(k).Y < left.Y
                   && Bottom(k).Y - left.Y < 10 * (left.Y - Top(k).Y);
    if (12 * H(k) < QuilloFieldHeight && H(k) < 4 * H(i) && Right(i).Y + 2 < Vn(i).Y && near(Bottom(k).Y, Vn(i).Y, 20)) {
        merge("R3.31", k, i, 43);
    } else if (!found(FirstElement([&](int u) {
                   // The merge is held back if a lower horizontal u lies nearer to k's top than
                   // i's left end does.
                   return Kind(u) == 2 && CentreWithinXSpanOf(i, u) && left.Y < Left(u).Y
                          && DistanceToStroke(Top(k), u) < PointDistance(left, Top(k));
               }))) {
        merge("R3.31", k, i, 32);
    }
    // 6
    if (Kind(k) == 32 && 4 * H(k) < W(k) && Right(k).Y >= Centre(k).Y)
        rekind("R3.31", k, 29);
    // If the previous step has already turned k into kind 29, the test for kind 32 fails here, so
    // at most one of the two changes is made.
    if (Kind(k) == 32 && 4 * H(k) < W(k) && El(k).Tags(5) == 1022 && Vn(k).Y >= Bottom(k).Y - ElementHeightPart(k, 2))
        rekind("R3.31", k, 43);
    if (Kind(k) == 32 && Y) {
        El(k).Tags(8) = 111;
        El(k).AuxPoints(1) = left;
    }
    // The kind of i is read again. It is still 2 when the search for u held back the merge above,
    // and i can then join k with kind 150 if Y holds.
    if (Kind(i) == 2 && Y) {
        merge("R3.31", k, i, 150);
        El(k).AuxPoints(1) = left;
    }
    return false;
}

// R3.32: a dot at the horizontal's right end.
void rule3_32(int i)
{
    const int o = FirstElement([&](int o) {
        return IsDotStroke(o, 3, 0) && PointInsideBox(Right(i), Top(o), Bottom(o), -2, 8)
               && SegmentLength(o, 1) < (3 * SegmentLength(i, 1)) / 2;
    });
    if (!found(o) || !NothingBetweenHorizontally(i, o))
        return;
    // lo and hi enclose the horizontal and the dot together. With tops at 100 and 104 and bottoms
    // at 110 and 130, D is 30, so the bottom of v must lie between 70 and 160.
    const int lo = std::min(Top(i).Y, Top(o).Y), hi = std::max(Bottom(i).Y, Bottom(o).Y), D = hi - lo;
    const int v = FirstElement([&](int v) {
        return KindIs(v, {1, 3}) && Top(v).Y < lo && lo - D < Bottom(v).Y && Bottom(v).Y < hi + D
               && Left(i).X - DU() < Bottom(v).X && Bottom(v).X < Right(i).X - ElementWidthPart(i, 5);
    });
    // A stroke v that comes down onto the pair from above makes the check of the surroundings
    // unnecessary.
    if (!found(v)) {
        const int w = FirstElement([&](int w) {
            // The comparisons are strict, so an element that only touches the line at distance D
            // does not count as crossing it.
            const auto inY = [&](int y) { return Top(w).Y < y && y < Bottom(w).Y; };
            const auto inX = [&](int x) { return Left(w).X < x && x < Right(w).X; };
            return ((inY(lo - D) || inY(hi + D)) && (Left(w).X < Right(o).X + D || Right(w).X > Left(i).X - D))
                   || ((inX(Right(o).X + D) || inX(Left(i).X - D)) && (Top(w).Y < hi || lo < Bottom(w).Y));
        });
        if (found(w))
            return;
    }
    // If the two cross, i may run past the dot only a little: with 100 before the crossing, less
    // than 20 may follow it.
    if (StrokesCross(i, o)) {
        if (!(5 * PointDistance(C(), Right(i)) < PointDistance(Left(i), C())))
            return;
    } else if (!(2 * DistanceToStroke(Right(i), o) < Len(i))) {
        // Without a crossing, the gap must be less than half of i's length, for example below 30
        // for a length of 60.
        return;
    }
    const int p = FirstElement([&](int p) {
        return (IsHorizontalLike(p, "B") || Kind(p) == 47) && PointsRoughlyNear(Right(p), Top(o))
               && near(Left(p).X, Left(i).X, 5);
    });
    int q = PadElementCount + 1;
    if (found(p))
        q = FirstElement([&](int q) {
            return (IsHorizontalLike(q, "B") || Kind(q) == 19) && PointsRoughlyNear(Right(q), Bottom(o))
                   && near(Left(q).X, Left(i).X, 5);
        });
    // Horizontals ending at both the top and the bottom of o, and aligned with i on the left,
    // claim it for themselves. Only one of them does not prevent the merge.
    if (!(found(p) && found(q)))
        mergeIfAdjacent("R3.32", i, o, 151);
}

void block6Seed(int i)
{
    // R3.29
    int j = FirstElement([&](int j) { return startsFrom(i, j); });
    if (found(j)) {
        // A veto also rules out R3.31, but the dot at the right end is independent of it and is
        // still tried.
        const int v = FirstElement([&](int v) { return vetoes(i, j, v); });
        if (found(v)) {
            rule3_32(i);
            return;
        }
        if (rule3_30(i, j)) {
            rule3_32(i);
            return;
        }
        j = PadElementCount + 1;
    }
    bool kFound = false;
    // A false answer means that R3.31 had a partner k, and the dot is then not tried.
    if (!rule3_31(i, kFound))
        return;
    rule3_32(i);
}

void block7Seed(int i)
{
    // R3.33
    const int j = FirstElement([&](int j) {
        // A kind 2 stroke must adjoin the seed's bottom, while the element directly after the seed
        // may be any horizontal-like one and needs only PointsNear.
        return (Kind(j) == 2 && PointsAdjacent(Bottom(i), Right(j)))
               || (j == i + 1 && IsHorizontalLike(j, "B") && PointsNear(Bottom(i), Right(j)));
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return KindIs(k, {13, 19}) && (PointsAdjacent(Left(j), Top(k)) || (k == j + 1 && PointsNear(Left(j), Top(k))));
        });
        if (found(k)) {
            // Top(k) is copied before k is merged away, whereas V(i, 2) below is read from the
            // joined stroke.
            const PadPoint topK = Top(k);
            mergeTriple("R3.33", i, j, k, 78);
            El(i).AuxPoints(1) = V(i, 2);
            El(i).AuxPoints(2) = topK;
            return;
        }
    }
    // R3.34
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && (EndsMeet(i, 4, l, 2) || EndsMeet(i, 1, l, 1) || EndsMeet(i, 1, l, 2));
    });
    if (found(l)) {
        // The junctions are tested in the same order as in the search, so 84 remains for the case
        // where the seed's end 1 meets l's end 2. If several hold, the first decides.
        const int kind = EndsMeet(i, 4, l, 2) ? 92 : EndsMeet(i, 1, l, 1) ? 95 : 84;
        merge("R3.34", i, l, kind);
        return;
    }
    // R3.35
    const int m = FirstElement([&](int m) { return Kind(m) == 47 && EndsMeet(i, 4, m, 3); });
    // Kind 47 is sought at the seed's end 4 and goes before kind 48 at its end 1; finding the
    // former ends the seed.
    if (found(m)) {
        merge("R3.35", i, m, 91);
        return;
    }
    const int n = FirstElement([&](int n) { return Kind(n) == 48 && EndsMeet(i, 1, n, 1); });
    if (found(n))
        merge("R3.35", i, n, 90);
}

}  // namespace

void ruleSet3Block6()
{
    ForEachSeedElement([](int i) {
        // The kind is tested when each seed's turn comes, so a horizontal that an earlier seed's
        // merge has changed to another kind is passed over.
        if (Kind(i) == 2)
            block6Seed(i);
    });
}

void ruleSet3Block7()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 23)
            block7Seed(i);
    });
}

}  // namespace recogniser::set3
