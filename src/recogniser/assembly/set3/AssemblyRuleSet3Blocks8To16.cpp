// Assembly set 3, blocks 8 to 16: horizontals joined at the foot of kind-53
// elements, radicals below horizontals and from kinds 32, 37, 47 and 53,
// dots and short strokes joined to the ends of elements, stacked pairs of
// bent elements, and the radicals at the foot of kinds 5, 10, 97, 98, 127,
// 140 and 153.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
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

// One past the last element index. The rules below assign it to an index when they want a later
// found() test to fail.
int NotFound() { return PadElementCount + 1; }
// Reads shared state: a point that StrokesCross leaves behind. Each condition here that uses C()
// therefore calls StrokesCross first, and swapping the two would test a stale point.
const PadPoint& C() { return CrossingPoints[1]; }
int Len(int e) { return StrokeLength(e); }
// The last-but-one vertex.
const PadPoint& Vn1(int e) { return V(e, El(e).VertexCount - 1); }

// Block 8 ---------------------------------------------------------------

void block8Seed(int i)
{
    // R3.36
    int j = MaxElementBy(
        [&](int j) {
            // Y grows downwards, so the candidate's left end lies near the seed's foot, from a
            // part of the seed's height above it to 2 DU below. MaxElementBy then keeps the lowest
            // candidate.
            return KindIs(j, {2, 42, 48}) && near(Left(j).X, Bottom(i).X, 15) && Left(j).Y <= Bottom(i).Y + 2 * DU()
                   && Bottom(i).Y - ElementHeightPart(i, 3) < Left(j).Y;
        },
        [&](int j) { return Left(j).Y; });
    if (found(j)) {
        // Counts rival bars that start at the same foot. If j is of kind 42 or 48, a rival counts
        // only when it ends well short of j's right end.
        const int c = CountElements([&](int h) {
            return IsHorizontalLike(h, "B") && h != j && near(Left(h).X, Bottom(i).X, 15) && IsWithinYSpanOf(h, i)
                   && (Kind(j) == 2 || Right(h).X < Right(j).X - ElementWidthPart(j, 3));
        });
        // Two or more rivals make the joint ambiguous. Dropping j skips the merge but not the
        // seed, which still goes on to R3.37 and R3.38.
        if (c > 1)
            j = NotFound();
        const bool F = c == 0 && El(i).Companions[1] == 0 && AngleAtVertex(i, 2) > 2.0;
        if (found(j)) {
            // The result depends on j's kind and on F. For example, a kind-48 bar with no rival,
            // no companion in slot 1 and an angle of 2.3 gives 40, while the same bar with one
            // rival gives 55. Kind 42 gives 56 whatever F is.
            const int kind = Kind(j) == 2 ? (F ? 19 : 54) : Kind(j) == 42 ? 56 : (F ? 40 : 55);
            merge("R3.36", i, j, kind);
            return;
        }
    }
    // R3.37
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && YInsideSpan(Left(k), Top(i), Bottom(i), 10) && near(Left(k).X, Left(i).X, 20)
               && IsTallElement(i);
    });
    if (found(k)) {
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && SameXSpan8(l, k) && YInsideSpan(Left(l), Top(i), Bottom(i), 10);
        });
        if (found(l)) {
            // An optional extra part: a kind-3 stroke below both bars that passes the seed's foot
            // from upper right to lower left. It turns radical 363 into 373, and its absence does
            // not stop the rule.
            const int m = FirstElement([&](int m) {
                return Kind(m) == 3 && Left(m).Y > Left(k).Y && Left(m).Y > Left(l).Y && Top(m).Y > Right(k).Y - 2 * DU()
                       && Top(m).Y > Right(l).Y - 2 * DU() && Top(m).X > Bottom(i).X && Bottom(m).X < Bottom(i).X
                       && Top(m).Y < Bottom(i).Y;
            });
            if (found(m))
                addRadical("R3.37", 373, i, k, l, m);
            else
                addRadical("R3.37", 363, i, k, l);
            return;
        }
    }
    // R3.38
    const int n = FirstElement([&](int n) {
        // Kind 4 is placed by its top and kind 11 by its left end, but both must start in the left
        // and upper part of the seed. Kind 11 must also not rise more than DU above the seed's
        // top.
        return (Kind(n) == 4 && Left(i).X - DU() < Top(n).X && Top(n).X < Right(i).X - ElementWidthPart(i, 4)
                && Top(i).Y < Top(n).Y && Top(n).Y < Top(i).Y + ElementHeightPart(i, 2))
               || (Kind(n) == 11 && Left(i).X - DU() < Left(n).X && Left(n).X < Right(i).X - ElementWidthPart(i, 4)
                   && Top(i).Y < Left(n).Y && Left(n).Y < Top(i).Y + ElementHeightPart(i, 2) && Top(n).Y > Top(i).Y - DU());
    });
    if (!found(n))
        return;
    // A kind-11 element stands for both strokes, so n and o are then the same index. Kind 4 needs
    // a separate short stroke of kind 2 or 3 beside it.
    const int o = Kind(n) == 11 ? n : FirstElement([&](int o) {
        return KindIs(o, {2, 3}) && Left(o).X < Right(n).X + DU() && Right(o).X > Top(n).X
               && YInsideSpan(Left(o), Top(n), Bottom(n), 20) && Len(o) < Len(n) + DU();
    });
    if (!found(o))
        return;
    // Acts as a veto: another recognised element lying mostly inside the seed means that the space
    // is taken, and radical 649 is not added.
    const int p = FirstElement([&](int p) {
        return IsRecognizedElement(p) && p != o && p != i && p != n && IsMostlyInsideElement(p, i);
    });
    if (!found(p))
        addRadical("R3.38", 649, i, n, o);
}

// Block 9 ---------------------------------------------------------------

void block9Walk1Seed(int i)
{
    // R3.39
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && XInsideSpan(Top(j), Left(i), Right(i), 8) && near(Bottom(i).Y, Top(j).Y, 10)
               && NothingBetweenVertically(i, j);
    });
    if (!found(j))
        return;
    // The vertical may start either at the seed bar or inside the box of j, so it is accepted when
    // it hangs from j rather than from the bar itself.
    const int k = FirstElement([&](int k) {
        return IsVerticalLike(k, "R") && Top(k).Y > Top(j).Y - DU() && Bottom(k).Y > Bottom(j).Y - DU()
               && XInsideSpan(Top(k), Left(i), Right(i), 8)
               && (near(Bottom(i).Y, Top(k).Y, 10) || PointInsideBox(Top(k), Left(j), Right(j), 5, 5));
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        // The height limit is relative to the vertical: with H(k) at 40, l must be lower than 60.
        return KindIs(l, {4, 58}) && l != k && near(Left(l).X, Top(k).X, 8) && NothingBetweenHorizontally(k, l)
               && YInsideSpan(Left(l), Top(k), Centre(k), -4) && H(l) < 1.5 * H(k);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return m != j && m != k && IsLeftFalling(m) && XInsideSpan(Left(m), Right(l), Left(l), 0)
               && YInsideSpan(Top(m), Centre(i), Centre(l), 0);
    });
    if (!found(m))
        return;
    // Looks for a further element below the bar that starts above the foot of k. Finding one
    // vetoes the radical. Elements of at least the seed's width, or three times the height of k,
    // do not count.
    const int n = FirstElement([&](int n) {
        return IsActiveElement(n) && IsNotAmong(n, i, j, k, l, m, 0, 0, 0) && W(n) < W(i) && H(n) < 3 * H(k)
               && XInsideStroke(Centre(n), i, 10) && !IsWithinXSpanOf(i, n) && Top(n).Y > Bottom(i).Y
               && Top(n).Y < Bottom(k).Y;
    });
    // The seed bar is not passed to the radical; it serves only to locate the four parts.
    if (!found(n))
        addRadical("R3.39", 3680, j, k, l, m);
}

void block9Walk2Seed(int i)
{
    // R3.40
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && YInsideSpan(Left(j), Top(i), Bottom(i), 10) && near(Left(j).X, V(i, 2).X, 10);
    });
    // Declared outside the nested searches because it records whether R3.40 found its last part.
    // It stays NotFound() if a search on the way fails, and that is what lets R3.41 run.
    int n = NotFound();
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return KindIs(k, {1, 3, 4}) && Top(k).Y > Top(i).Y - DU() && StrokesCross(k, j)
                   && XInsideSpan(C(), Left(j), Right(j), 8) && YInsideSpan(C(), Top(k), Bottom(k), 5);
        });
        if (found(k)) {
            const int l = FirstElement([&](int l) {
                return Kind(l) == 66 && near(Bottom(k).Y, Top(l).Y, 10) && XInsideSpan(Bottom(k), Left(l), Right(l), 10)
                       && near(Bottom(l).Y, Bottom(i).Y, 3);
            });
            if (found(l)) {
                // Shared by two searches, so that both bars meet the same test. The second search
                // only adds n != m, to get two different bars inside l.
                const auto bar = [&](int m) {
                    return Kind(m) == 2 && YInsideSpan(Top(m), Top(l), Bottom(l), 10) && SameXSpan8(m, l);
                };
                const int m = FirstElement(bar);
                if (found(m))
                    n = FirstElement([&](int n) { return n != m && bar(n); });
                if (found(n)) {
                    addRadical8("R3.40", 445, i, j, k, l, m, n, 0, 0);
                    int P = 0;
                    // P is filled by reference with the partner of o. Both go into radical 37, and
                    // directKanji is reached only when this pair exists on top of radical 445.
                    const int o = FirstElement([&](int o) { return FallersHangFromStroke(o, l, P); });
                    if (found(o)) {
                        addRadical("R3.40", 37, o, P);
                        directKanji("R3.40", 5633);
                    }
                }
            }
        }
    }
    if (!found(n)) {
        // R3.41
        const int p = FirstElement([&](int p) { return KindIs(p, {8, 13}) && PointsAdjacent(Right(i), Top(p)); });
        if (found(p)) {
            // The seed's kind is tested again before R3.42, so a seed that now has kind 36 or 62
            // goes no further.
            merge("R3.41", i, p, 36);
        } else if (KindIs(i, {32, 37})) {
            const int q = FirstElement([&](int q) { return Kind(q) == 16 && PointsAdjacent(Right(i), Top(q)); });
            if (found(q))
                merge("R3.41", i, q, 62);
        }
    }
    // R3.42
    if (!KindIs(i, {32, 37, 47, 53}))
        return;
    // The vertical must start below the seed's last segment, between its last-but-one vertex and
    // its right end, and must end level with the seed's foot.
    const int r = FirstElement([&](int r) {
        return Kind(r) == 1 && near(Bottom(i).Y, Bottom(r).Y, 4) && Top(r).Y > Top(i).Y - DU()
               && XInsideSpan(Top(r), Vn1(i), Right(i), 5);
    });
    if (!found(r))
        return;
    const int s = FirstElement([&](int s) {
        return KindIs(s, {33, 43, 62}) && near(Bottom(s).Y, Bottom(r).Y, 5) && YInsideSpan(Top(s), Top(i), Bottom(r), 5)
               && XInsideSpan(Bottom(r), Left(s), Right(s), 5);
    });
    if (!found(s))
        return;
    // Used twice, like the bar test of R3.40, to find two different horizontals that pass over the
    // top of r. They may stick out a little to the left of the seed and to the right of s.
    const auto bar = [&](int t) {
        return Kind(t) == 2 && XInsideSpan(Top(r), Left(t), Right(t), 5) && Left(t).X > Left(i).X - 2 * DU()
               && Right(t).X < Right(s).X + ElementWidthPart(s, 2) && YInsideSpan(Bottom(t), Top(i), Top(s), 20);
    };
    const int t = FirstElement(bar);
    if (!found(t))
        return;
    const int u = FirstElement([&](int u) { return u != t && bar(u); });
    if (!found(u))
        return;
    // Any active element inside the seed other than the five parts vetoes the radical.
    const int v = FirstElement([&](int v) {
        return IsActiveElement(v) && IsNotAmong(v, i, r, s, t, u, 0, 0, 0) && IsInsideElement(v, i);
    });
    if (!found(v))
        addRadical8("R3.42", 1026, i, r, s, t, u, 0, 0, 0);
}

// Blocks 10 to 13 -------------------------------------------------------

void block10Seed(int i)
{
    // R3.43
    const PadPoint a2 = El(i).AuxPoints(2);
    const int j = MaxElementBy(
        [&](int j) {
            if (Kind(j) != 3)
                return false;
            // Three ways for the foot of j to meet the seed's left end: close to it, in the box
            // from left end to top, or within the left part of the seed's width at a matching
            // height.
            const bool place = PointsNear(Bottom(j), Left(i)) || PointInsideBox(Bottom(j), Left(i), Top(i), 10, 20)
                               || (Left(i).X < Bottom(j).X && Bottom(j).X < Left(i).X + ElementWidthPart(i, 2)
                                   && YInsideSpan(Bottom(j), Left(i), Top(i), -5));
            if (!place)
                return false;
            // This call also sets NearestStrokePoint, which the return below reads, so it must
            // stay ahead of it. As an example, a foot 12 away from the seed needs a distance of
            // more than 4 to the auxiliary point.
            if (!(DistanceToStroke(Bottom(j), i) < 3 * PointDistance(Bottom(j), a2)))
                return false;
            return a2.X > NearestStrokePoint.X;
        },
        [&](int j) { return Bottom(j).Y; });
    // MaxElementBy has chosen the candidate with the lowest foot. The resulting kind 152 is the
    // seed kind of block12Seed.
    if (found(j))
        merge("R3.43", j, i, 152);
}

// Kinds 8 and 9 qualify as they are, while the others depend on mode, shape or tags. Kind 38 must
// end clearly below its first vertex, and kind 13 needs a second sign in its segment type or its
// tag.
bool isBlock11Seed(int i)
{
    TPadElement& e = El(i);
    switch (e.Kind) {
    case 8:
    case 9:
        return true;
    case 108:
        return !SequenceMode;
    case 38:
        return V(i, 1).Y + ElementHeightPart(i, 4) < Vn(i).Y && SegmentAngle(i, 2) > 0.8;
    case 13:
        return e.SegmentTypes[1] == 3 || e.Tags(12) == 1;
    default:
        return false;
    }
}

// Runs a chain of refusals, from cheap shape tests to distances, on whether j is a dot at the last
// vertex of i. A candidate that survives them all is accepted, except that the last test decides
// by itself for a nearly full-height dot.
bool dotAtEnd(int i, int j)
{
    if (!IsDotStroke(j, 2, 4))
        return false;
    if (GetStrokeDirections(j) == "DA")
        return false;
    if (!(H(j) < H(i) + DU()))
        return false;
    // If the end lies outside the box of j, only the very next element gets a second chance. The
    // end must then be nearer than the length of j, and NearestStrokePoint, just set by
    // DistanceToStroke, must fall in the wider box.
    if (!PointInsideBox(Vn(i), Top(j), Bottom(j), -2, 8)) {
        if (!(j == i + 1 && DistanceToStroke(Vn(i), j) < Len(j)))
            return false;
        if (!PointInsideBox(NearestStrokePoint, Top(j), Bottom(j), 20, 5))
            return false;
    }
    if (!(Top(j).Y < Bottom(i).Y && Top(i).Y - 2 * DU() < Top(j).Y))
        return false;
    // A flat dot counts only if the seed's last segment runs level or upwards.
    if (Kind(j) == 2 && !(Vn(i).Y <= Vn1(i).Y && SegmentAngle(i, 3) <= 2.5))
        return false;
    // For a seed 50 high, its end may be at most 10 away from the flat dot.
    if (Kind(i) == 8 && Kind(j) == 2 && !(5 * DistanceToStroke(Vn(i), j) <= H(i)))
        return false;
    if (IsHorizontalLike(j, "B") && !(Right(j).X >= Right(i).X))
        return false;
    // Here j runs over nearly the whole height of i, so it could be a stroke in its own right. The
    // limits are tighter: with H(j) at 40 and Len(j) at 45, i must be at least 48 high and its end
    // at most 9 away.
    if ((Kind(i) == 8 || El(i).Tags(10) == 3434) && OnlyDotsLeft(i, j, 0, 0)
        && Top(j).Y < Top(i).Y + ElementHeightPart(i, 4) && Bottom(j).Y > Bottom(i).Y - ElementHeightPart(i, 4))
        return 1.2 * H(j) <= H(i) && 5 * DistanceToStroke(Vn(i), j) <= Len(j);
    return true;
}

void block11Seed(int i)
{
    // R3.44
    const int j = FirstElement([&](int j) { return dotAtEnd(i, j); });
    if (!found(j))
        return;
    if (Kind(i) == 8 && (near(Top(i).Y, Top(j).Y, 20) || Top(i).Y > Top(j).Y)) {
        const int k = FirstElement([&](int k) {
            return KindIs(k, {2, 3}) && PointsNear(Left(k), Top(i)) && near(Right(k).X, Right(j).X, 10);
        });
        if (found(k)) {
            // The parts are tried in two orders, bar first and then seed first. The second try is
            // skipped once i has been absorbed, and the return keeps the strokes out of the merge
            // below either way.
            addRadicalIfInOrder("R3.44", 1014, k, i, j);
            if (Kind(i) != KindAbsorbed)
                addRadicalIfInOrder("R3.44", 1014, i, k, j);
            return;
        }
    }
    // Both flags compare i with j, so they are taken before mergeIfAdjacent can change either
    // element.
    const bool F1 = IsLeftFalling(j) && H(j) > W(i);
    const bool F2 = Kind(i) == 8 && Kind(j) == 1 && SameYSpan(i, j) && H(j) > W(i);
    int l = NotFound();
    // A bar that starts at the seed and crosses a long j shows that j belongs to a larger figure.
    // Finding one prevents the merge. A j no longer than the seed's width skips this search.
    if (Len(j) > W(i))
        l = FirstElement([&](int l) {
            return Kind(l) == 2 && near(Left(l).X, Top(i).X, 15) && YInsideSpan(Left(l), Top(i), Bottom(i), 8)
                   && YInsideSpan(Left(l), Top(j), Bottom(j), 8) && Right(l).X > Top(j).X && StrokesCross(j, l);
        });
    if (!found(l)) {
        mergeIfAdjacent("R3.44", i, j, 152);
        if (F1)
            El(i).Tags(12) = 1057;
        else if (F2)
            El(i).Tags(12) = 6002;
    }
}

void block12Seed(int i)
{
    // R3.45
    const int j = FirstElement([&](int j) {
        // The bar must start at the seed's top and be less than twice as wide as the seed. An "L"
        // horizontal is refused when the seed's top falls within its span, as it then passes over
        // the seed instead of starting there.
        return KindIs(j, {2, 3}) && PointsNear(Top(i), Left(j)) && W(j) < 2 * W(i)
               && !(IsHorizontalLike(j, "L") && XInsideSpan(Top(i), Left(j), Right(j), 5));
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return (IsActiveElement(k) && k != i && k != j && YInsideSpan(Bottom(k), Top(j), Bottom(i), 40)
                && near(Left(k).X, Left(i).X, 5))
               || (KindIs(k, {9, 152}) && SameYSpan(i, k) && XInsideSpan(Centre(k), Left(j), Right(j), -10));
    });
    // k is a veto, for instance an element that shares the seed's left edge and ends between the
    // bar and the seed's foot.
    if (found(k))
        return;
    // Tag 12 is set by R3.44 when the joined stroke was left-falling and higher than the seed's
    // width. Other values, 6002 included, lead to 727.
    if (El(i).Tags(12) == 1057)
        addRadical("R3.45", 1057, i, j);
    else
        addRadical("R3.45", 727, i, j);
}

void block13Seed(int i)
{
    // R3.46
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && SameYSpan(i, j) && near(V(i, 2).X, Right(j).X, 10)
               && V(i, 1).X + SegmentLength(i, 1) / 3 < Right(j).X;
    });
    if (!found(j))
        return;
    // A real crossing lies away from the top of j and between the seed's first two vertices. A
    // mere touch at the top therefore gets tag 628, not 31.
    const bool crossed = StrokesCross(i, j) && PointDistance(C(), Top(j)) > ElementHeightPart(j, 8)
                         && XInsideSpan(C(), V(i, 1), V(i, 2), 5);
    El(j).Tags(11) = crossed ? 31 : 628;
    merge("R3.46", j, i, 29);
}

// Block 14 --------------------------------------------------------------

// "x fits E" of R3.48.
bool fitsUnder(int x, int E)
{
    return KindIs(x, {9, 11, 19, 52}) && XInsideSpan(Left(x), V(E, 2), Right(E), -2)
           && YInsideSpan(Left(x), V(E, 2), Bottom(E), 8) && H(x) < H(E);
}

// R3.48 step 2 for E: the stroke that fits E, or the fallback pair.
int strokeUnder(int E, int other, int& fallback)
{
    // A single fitting stroke is preferred, and fallback then keeps the caller's 0. The exclusion
    // of other keeps a stroke already used under the first bent element from being taken again.
    const int k = FirstElement([&](int k) { return k != other && fitsUnder(k, E); });
    if (found(k))
        return k;
    const int k1 = FirstElement([&](int k1) {
        return KindIs(k1, {1, 3}) && PointInsideBox(Bottom(k1), V(E, 2), Right(E), -2, 5) && H(k1) < H(E);
    });
    if (!found(k1))
        return NotFound();
    fallback = k1;
    // The second half of the fallback pair starts in the same corner as k1 but ends lower on the
    // right. The function returns this stroke, while k1 travels back through the reference.
    return FirstElement([&](int k) {
        return KindIs(k, {2, 4}) && PointInsideBox(Top(k), V(E, 2), Right(E), -2, 5) && IsWithinYSpanOf(k, E)
               && Right(k).Y > Right(k1).Y;
    });
}

// R3.48; answers true when it added its radical.
bool rule3_48(int i)
{
    // Finds the lower element of the stacked pair: its side ends line up with the seed's, its left
    // end is lower, and its upper half begins no further down than the seed's foot.
    const int j = FirstElement([&](int j) {
        return j != i && KindIs(j, {18, 21, 22, 26, 58, 107}) && near(Right(i).X, Right(j).X, 8)
               && near(Left(i).X, Left(j).X, 5) && Left(i).Y < Left(j).Y && Top(j).Y + ElementHeightPart(j, 2) > Bottom(i).Y;
    });
    if (!found(j))
        return false;
    int k1 = 0, l1 = 0;
    const int k = strokeUnder(i, 0, k1);
    if (!found(k))
        return false;
    // Passing k keeps the single-stroke search from giving the same stroke to both bent elements.
    const int l = strokeUnder(j, k, l1);
    if (!found(l))
        return false;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && Top(m).Y > Top(i).Y && Bottom(m).Y < Top(j).Y + DU() && XInsideSpan(Top(m), Left(i), V(i, 2), 20)
               && Left(j).X - W(m) < Left(m).X;
    });
    if (!found(m))
        return false;
    const int n = FirstElement([&](int n) {
        return KindIs(n, {1, 3}) && PointInsideBox(Top(n), Left(m), Right(m), 0, 0) && near(Bottom(n).Y, Bottom(j).Y, 3);
    });
    if (!found(n))
        return false;
    const int o = FirstElement([&](int o) {
        return Kind(o) == 1 && YInsideSpan(Top(o), Top(i), Top(j), 0) && near(Bottom(o).Y, Bottom(j).Y, 3)
               && XInsideSpan(Top(o), Top(n), V(j, 2), 10);
    });
    if (!found(o))
        return false;
    // k1 and l1 fill the last used slots and stay 0, an empty slot, when a single stroke fitted.
    addRadical12("R3.48", 1195, i, j, k, l, m, n, o, k1, l1, 0, 0, 0);
    return true;
}

void block14Walk1Seed(int i)
{
    // R3.47
    if (Kind(i) == 22) {
        const int j = FirstElement([&](int j) { return KindIs(j, {1, 3}) && PointsNear(V(i, 1), Top(j)); });
        if (found(j)) {
            // The seed ends here whether or not the two were adjacent enough to merge, so R3.48
            // and R3.49 are not tried.
            mergeIfAdjacent("R3.47", j, i, 46);
            return;
        }
    }
    if (rule3_48(i))
        return;
    // R3.49
    const int p = FirstElement([&](int p) {
        return IsHorizontalLike(p, "B") && Top(p).Y < Top(i).Y && CentreWithinXSpanOf(p, i) && W(p) < 1.5 * W(i);
    });
    if (!found(p))
        return;
    const int q = FirstElement([&](int q) { return Kind(q) == 150 && Top(q).Y < Top(p).Y && CentreWithinXSpanOf(p, q); });
    if (found(q))
        addRadical("R3.49", 165, i, p, q);
}

void block14Walk2Seed(int i)
{
    // R3.50
    int j = FirstElement([&](int j) {
        return KindIs(j, {1, 8}) && near(Top(j).X, Left(i).X, 15) && Top(j).Y < Top(i).Y && near(Bottom(j).Y, Bottom(i).Y, 5);
    });
    int k = 0;
    if (found(j) && Kind(j) == 1) {
        // A plain vertical needs a bar at its foot, whereas kind 8 does not. Member gives 0 for a
        // failed search, which drops j here and otherwise serves as the empty slot in radical 660.
        k = Member(FirstElement([&](int k) {
            return IsHorizontalLike(k, "L") && near(Bottom(j).Y, Centre(k).Y, 5) && XInsideSpan(Bottom(j), Left(k), Right(k), 8)
                   && NothingBetweenVertically(j, k);
        }));
        if (k == 0)
            j = NotFound();
    }
    if (!found(j))
        return;
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && l != k && (XInsideSpan(Top(j), Left(l), Right(l), 10) || PointsRoughlyNear(Top(j), Left(l)))
               && near(Top(j).Y, Bottom(l).Y, 10);
    });
    if (!found(l))
        return;
    // The dot is required: it must lie inside the corner formed by the seed and j, or nothing is
    // added.
    const int m = FirstElement([&](int m) {
        return IsDotStroke(m, 5, 1) && Left(m).X > Left(i).X && Right(m).X < V(i, 2).X && Left(m).Y > Left(i).Y
               && Right(m).Y < Bottom(j).Y;
    });
    if (found(m))
        addRadical8("R3.50", 660, i, j, l, m, k, 0, 0, 0);
}

// Blocks 15 and 16 ------------------------------------------------------

void block15Seed(int i)
{
    // R3.51
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3}) && XInsideSpan(Top(j), Left(i), V(i, 2), 20)
               && (near(Top(j).Y, Top(i).Y, 20) || YInsideSpan(Top(j), Top(i), Bottom(i), 20))
               && Top(j).Y < Top(i).Y + ElementHeightPart(i, 2) && near(Bottom(j).Y, Bottom(i).Y, 5);
    });
    if (!found(j))
        return;
    // The crossing stroke must be shorter than 1.5 times j, so under 60 for a j of length 40, and
    // must meet it within its vertical span.
    const int k = FirstElement([&](int k) {
        return k != j && KindIs(k, {2, 3, 4}) && Len(k) < 1.5 * Len(j) && StrokesCross(k, j)
               && YInsideSpan(C(), Top(j), Bottom(j), 10);
    });
    if (!found(k))
        return;
    // Any further element inside the seed vetoes both radicals.
    const int l = FirstElement([&](int l) { return l != j && l != k && IsInsideElement(l, i); });
    if (found(l))
        return;
    if (Kind(j) == 3)
        addRadical("R3.51", 3715, i, j, k);
    else
        addRadical("R3.51", 874, i, j, k);
}

// R3.52 step 1: the dot at the seed's foot.
bool dotAtFoot(int i, int j)
{
    // The element written straight after the seed may pass a second form of the dot test. Its
    // index also changes the margin D and opens the last placement test below.
    if (!(IsDotStroke(j, 3, 1) || (j == i + 1 && IsDotStroke(j, 3, 4))))
        return false;
    if (!(Top(j).Y > Top(i).Y))
        return false;
    const int D = j == i + 1 ? -5 : 10;
    bool placed = XInsideStroke(Bottom(i), j, D) && YInsideStroke(Bottom(i), j, D);
    if (!placed)
        placed = PointsNear(Bottom(i), Bottom(j));
    // DistanceToStroke comes last in this condition because the next line reads the
    // NearestStrokePoint it leaves.
    if (!placed && j == i + 1 && Kind(j) == 4 && !StrokesCross(i, j) && DistanceToStroke(Vn(i), j) < 0.75 * Len(j))
        placed = PointInsideBox(NearestStrokePoint, Left(j), Right(j), 10, 10);
    if (!placed)
        return false;
    // Crossing strokes must meet almost at the seed's end. With Len(j) at 30 the distance must be
    // under 6, against under 15 for strokes that do not cross.
    if (StrokesCross(i, j)) {
        if (!(5 * DistanceToStroke(Vn(i), j) < Len(j)))
            return false;
    } else if (!(2 * DistanceToStroke(Vn(i), j) < Len(j))) {
        return false;
    }
    return !SequenceMode || IsRightFalling(j);
}

void block16Seed(int i)
{
    // R3.52
    const int j = KindIs(i, {97, 127, 153}) ? i : FirstElement([&](int j) { return dotAtFoot(i, j); });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return k != i && KindIs(k, {5, 10, 20, 45, 59, 98, 140}) && XInsideSpan(Bottom(j), Left(k), Right(k), 10)
                   && near(Bottom(j).Y, Top(k).Y, 10);
        });
        int l = NotFound();
        // Kinds 45 and 59 already contain their vertical, as R3.54 builds them by merging one in,
        // so k is used for l as well.
        if (found(k))
            l = KindIs(k, {45, 59}) ? k : FirstElement([&](int l) {
                return (Kind(l) == 16 || IsVerticalLike(l, "L")) && XInsideSpan(Top(l), Left(k), Right(k), 5)
                       && near(Top(l).Y, Top(k).Y, 10) && Bottom(l).Y > Bottom(k).Y;
            });
        if (found(k) && found(l)) {
            // A horizontal that crosses l, or branches off to its right, vetoes the rule. The
            // return then skips R3.53 too.
            const int m = FirstElement([&](int m) {
                return CrossesHorizontal(l, m, Bottom(l).Y)
                       || (Kind(l) != 16 && IsHorizontalLike(m, "B") && IsWithinYSpanOf(m, l) && near(Left(m).X, Right(l).X, 10));
            });
            const int n = FirstElement([&](int n) {
                return n != l && Kind(n) == 3 && XInsideSpan(Top(n), Left(i), Vn(k), 20)
                       && YInsideSpan(Top(n), Top(j), Centre(l), 20);
            });
            if (found(m))
                return;
            if (found(n))
                addRadical8("R3.52", 475, i, j, k, l, n, 0, 0, 0);
            else
                addRadical("R3.52", 409, i, j, k, l);
            return;
        }
        // R3.53
        if (SequenceMode || (KindIs(i, {10, 98, 140}) && Kind(j) != 2)) {
            // True when the seed ends in the upper third of a vertical dot. With the dot from 0 to
            // 40 and the seed's end at 10, 30 exceeds 20.
            const bool F = Kind(j) == 1 && Bottom(j).Y - Vn(i).Y > 2 * (Vn(i).Y - Top(j).Y);
            // The order matters: currentRadical() is the new radical only if the add succeeded.
            if (addRadicalIfInOrder("R3.53", 397, i, j) && F)
                currentRadical().Marker = 7001;
        }
        return;
    }
    // R3.54
    const int p = FirstElement([&](int p) {
        // A plain vertical must directly follow the seed, be higher than it and not be the last
        // element. Kind 16 needs none of this.
        if (!(Kind(p) == 16 || (IsVerticalLike(p, "B") && p < PadElementCount && p == i + 1 && H(p) > H(i))))
            return false;
        if (!PointsNear(Bottom(i), Top(p)))
            return false;
        // If both tops are nearly level, the strokes may just stand side by side, so the closer
        // test for adjacency is required.
        if (near(Top(i).Y, Top(p).Y, 30) && !PointsAdjacent(Bottom(i), Top(p)))
            return false;
        // In sequence mode a vertical that hardly leans right is refused if it starts above the
        // seed's foot and not clearly to its right. With DU at 8, "clearly" means at least 4.
        if (SequenceMode && Kind(p) != 16 && Bottom(p).X < Top(p).X + DU() && Top(p).Y < Bottom(i).Y
            && Top(p).X < Bottom(i).X + DU() / 2.0)
            return false;
        return true;
    });
    if (found(p)) {
        const int q = FirstElement([&](int q) {
            return IsActiveElement(q) && !IsHorizontalLike(q, "B") && XInsideStroke(Top(p), q, 4) && Top(q).Y > Top(i).Y
                   && Bottom(q).Y < Bottom(p).Y;
        });
        if (found(q))
            return;
        // The joint is stored before the merge, while p is still a separate element with its own
        // top.
        El(i).AuxPoints(1) = Top(p);
        merge("R3.54", i, p, Kind(p) == 16 ? 45 : 59);
        return;
    }
    // R3.55
    const int r = FirstElement([&](int r) {
        return (IsBentStroke(r) || (El(r).Tags(11) == 160 && IsActiveElement(r))) && IsWithinYSpanOf(i, r)
               && XInsideSpan(Top(r), Left(i), Vn(i), 20);
    });
    if (!found(r))
        return;
    // A vertical to the right of r that crosses the seed vetoes radical 7014.
    const int s = FirstElement([&](int s) {
        return IsVerticalLike(s, "B") && Left(s).X > Top(r).X && Right(s).X < Right(i).X && StrokesCross(s, i)
               && YInsideStroke(C(), s, 7);
    });
    if (!found(s))
        addRadicalIfComplete("R3.55", 7014, i, r);
}

}  // namespace

void ruleSet3Block8()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 53 && !Kind53HasNeighbour(i))
            block8Seed(i);
    });
}

void ruleSet3Block9()
{
    // Absorbed elements that were of kind 2 are let in because R3.39 uses the bar only as a
    // position, so it may already belong to something else.
    ForEachSeedElement([](int i) {
        if (KindIs(i, {2, 66}) || (Kind(i) == KindAbsorbed && El(i).SavedKind == 2))
            block9Walk1Seed(i);
    });
    ForEachSeedElement([](int i) {
        if (KindIs(i, {32, 37, 47, 53}))
            block9Walk2Seed(i);
    });
}

void ruleSet3Block10()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 151)
            block10Seed(i);
    });
}

void ruleSet3Block11()
{
    ForEachSeedElement([](int i) {
        if (isBlock11Seed(i))
            block11Seed(i);
    });
}

void ruleSet3Block12()
{
    // Kind 152 is what R3.43 and R3.44 produce, so this walk can build on their merges if it runs
    // after them.
    ForEachSeedElement([](int i) {
        if (Kind(i) == 152)
            block12Seed(i);
    });
}

void ruleSet3Block13()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 58)
            block13Seed(i);
    });
}

void ruleSet3Block14()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {18, 21, 22, 26, 58, 107}))
            block14Walk1Seed(i);
    });
    // Seeds of kind 21 and 26 are visited by both walks, and the second sees the kinds as the
    // first left them.
    ForEachSeedElement([](int i) {
        if (KindIs(i, {21, 26}) || (Kind(i) == 82 && El(i).Tags(11) == 1406))
            block14Walk2Seed(i);
    });
}

void ruleSet3Block15()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {21, 22}))
            block15Seed(i);
    });
}

void ruleSet3Block16()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {5, 10, 97, 98, 127, 140, 153}))
            block16Seed(i);
    });
}

}  // namespace recogniser::set3
