// Assembly set 3, blocks 2 to 5: short strokes merged into hooks and the
// radicals around a hook; closing strokes and inner dots of boxes; the
// frame around a horizontal; the radical beside an upright.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set3 {

namespace {

using namespace shorthand;

// Searches the pad's elements for strokes that belong together and either merges them into one
// element or records them as a radical. Each block function at the end picks seeds by kind and
// hands them one at a time to a helper, which looks for partner strokes in turn and gives up a
// rule when a needed one is absent. Blocks 3 to 5 also look for an element that speaks against the
// group before they write a result. The rules for a seed run in the order written, and an early
// return keeps later ones from running. NotFound() is the index one past the last element and
// marks an absent partner.
int NotFound() { return PadElementCount + 1; }
PadPoint Aux(int e, int k) { return El(e).AuxPoints(k); }

// R3.19 to R3.23 on a hook seed of kind 6, 92, 106 or 176.
void hookRadicals(int i)
{
    // R3.19
    const int a = FirstElement([&](int a) {
        // Stroke a has to end at the height of the hook's first auxiliary point, between that
        // point and the hook's right end. Then b must lie across the top of a, and c must start at
        // a's right side somewhere between its top and bottom.
        return Kind(a) == 1 && near(Aux(i, 1).Y, Bottom(a).Y, 15) && XInsideSpan(Bottom(a), Aux(i, 1), Right(i), 10);
    });
    if (found(a)) {
        const int b = FirstElement([&](int b) {
            return Kind(b) == 2 && XInsideSpan(Top(a), Left(b), Right(b), 5) && near(Bottom(b).Y, Top(a).Y, 15);
        });
        if (found(b)) {
            const int c = FirstElement([&](int c) {
                return Kind(c) == 2 && c != a && YInsideSpan(Left(c), Top(a), Bottom(a), 5) && near(Left(c).X, Right(a).X, 15);
            });
            // The answer of addRadical is part of the test: if it is false, the seed goes on to
            // R3.20 instead of ending here.
            if (found(c) && addRadical("R3.19", 1747, i, a, b, c))
                return;
        }
    }
    // R3.20
    const int d = FirstElement([&](int d) {
        return Kind(d) == 2 && (near(Left(d).X, Top(i).X, 10) || XInsideSpan(Left(d), Top(i), Aux(i, 1), 0))
               && YInsideSpan(Left(d), Top(i), Aux(i, 1), 10);
    });
    if (found(d)) {
        // While d starts between the hook's top and its first auxiliary point, e has to start
        // between that point and the hook's bottom, with the hook's right end inside e's x span.
        const int e = FirstElement([&](int e) {
            return Kind(e) == 2 && e != d && XInsideSpan(Right(i), Left(e), Right(e), 20)
                   && YInsideSpan(Top(e), Aux(i, 1), Bottom(i), 20);
        });
        if (found(e) && addRadical("R3.20", 1090, i, d, e))
            return;
    }
    // R3.21
    const int f = MinElementBy(
        [&](int f) {
            // Several strokes may end level with the hook's top, so the one nearest to that top is
            // taken rather than the first in element order.
            return Kind(f) == 2 && near(Bottom(f).Y, Top(i).Y, 15) && XInsideSpan(Top(i), Left(f), Right(f), 7);
        },
        [&](int f) { return DistanceToStroke(Top(i), f); });
    // R3.21 to R3.23 all build on f, so without it nothing more can be done for this hook.
    if (!found(f))
        return;
    const int g = FirstElement([&](int g) {
        // Here the second stroke lies below f, starting between the hook's top and its first
        // auxiliary point. NothingBetweenVertically keeps a pair with another element between them
        // from being taken.
        return Kind(g) == 2 && SameXSpan8(g, f) && YInsideSpan(Top(g), Top(i), Aux(i, 1), 10)
               && NothingBetweenVertically(g, f);
    });
    if (found(g)) {
        addRadical("R3.21", 670, i, f, g);
        return;
    }
    // R3.22
    const int h = FirstElement([&](int h) {
        // Now the second stroke lies above f. The upward gap must stay below ElementWidthPart(h,
        // 2), so the allowed distance grows with the width of h itself.
        return Kind(h) == 2 && CentreWithinXSpanOf(h, f) && Top(h).Y < Top(f).Y && NothingBetweenVertically(h, f)
               && Top(f).Y - ElementWidthPart(h, 2) < Top(h).Y;
    });
    if (found(h)) {
        addRadical("R3.22", 1055, i, f, h);
        // The return matters because R3.23 has no further search: once f is known it either merges
        // f - 1, f and i or adds a radical of i and f. Its test f > 1 comes before f - 1 is used
        // as an index. With W(f) = 80, the end of f - 1 must be less than 20 from the right end of
        // f.
        return;
    }
    // R3.23
    if (Centre(f).X >= Top(i).X && f + 1 == i && f > 1 && KindIs(f - 1, {5, 10, 12, 15, 20, 59, 98, 124, 128, 140})
        && SameXSpan8(f - 1, f) && PointsRoughlyNear(Vn(f - 1), Right(f)) && 4 * PointDistance(Vn(f - 1), Right(f)) < W(f))
        mergeTriple("R3.23", f - 1, f, i, 67);
    else
        addRadical("R3.23", 85, i, f);
}

// Tries to extend the seed at its top first, then looks for radicals around it. R3.18 is reached
// only when R3.17 finds no partner.
void block2Seed(int i)
{
    // R3.17
    const int j = FirstElement([&](int j) { return Kind(j) == 42 && PointsAdjacent(Vn(j), Top(i)); });
    if (found(j)) {
        merge("R3.17", i, j, 67);
    } else {
        // R3.18
        const int k = FirstElement([&](int k) {
            // The second form of k must also end above the seed's second vertex, so that it does
            // not reach down past the part of the seed it is joined to.
            return (IsHorizontalLike(k, "L") && PointsNear(Left(k), Top(i)))
                   || ((KindIs(k, {42, 148}) || (Kind(k) == 15 && El(k).Tags(11) == 1025)) && PointsNear(V(k, 1), Top(i))
                       && Bottom(k).Y < V(i, 2).Y);
        });
        if (found(k)) {
            if (KindIs(k, {42, 148}) || El(k).Tags(11) == 1025) {
                // Both second vertices are copied before the merge, because afterwards k holds the
                // joined stroke and its vertex numbers need not mean the same points. The copies
                // then become the auxiliary points of k, the seed's vertex first.
                const PadPoint q = V(k, 2);
                const PadPoint second = V(i, 2);
                merge("R3.18", k, i, 79);
                El(k).AuxPoints(1) = second;
                El(k).AuxPoints(2) = q;
            } else if (KindIs(i, {6, 92, 106, 176}) && Left(k).X + ElementWidthPart(k, 5) > Top(i).X) {
                // The direction is reversed here: the hook i takes in k, whereas the branch above
                // lets k take in i.
                merge("R3.18", i, k, 44);
            }
        }
    }
    // The kind is read afresh, since a merge above may have changed it. A seed of kind 23 that is
    // still of that kind stops here.
    if (KindIs(i, {6, 92, 106, 176}))
        hookRadicals(i);
}

// "x is placed in E" and "x fits E" of the box rule.
bool placedIn(int x, int E, int w)
{
    return PointInsideStroke(Right(x), E)
           || (Top(x).X > Left(E).X + w && Top(x).X < Right(E).X + DU() && Top(x).Y > Top(E).Y - DU()
               && Top(x).Y < Bottom(E).Y - ElementHeightPart(E, 4));
}
// The height limit is relative: with H(E) = 40, x must be less than 60 high. The other two tests
// make x end below E's left point and to the left of its right point.
bool fits(int x, int E) { return Bottom(x).Y > Left(E).Y && Bottom(x).X < Right(E).X && 1.5 * H(E) > H(x); }

// The first and second dot of box E (d1 other than `notD1`; d2 other than
// `notD2` besides d1).
int firstDot(int E, int w, int notD1)
{
    // Kinds 4 and 57 and dot strokes need their right end inside E, while kind 3 may also qualify
    // by the position of its top through placedIn.
    return FirstElement([&](int d) {
        return d != notD1 && fits(d, E)
               && (((KindIs(d, {4, 57}) || IsDotStroke(d, 5, 2)) && PointInsideStroke(Right(d), E))
                   || (Kind(d) == 3 && placedIn(d, E, w)));
    });
}
int secondDot(int E, int w, int d1, int notD2)
{
    // Kind 57 counts as both dots at once, so the same index is given back and the caller gets d1
    // == d2.
    if (Kind(d1) == 57)
        return d1;
    // Two dots of the same kind must also agree in length within the tolerance of 10. Dots of
    // different kinds are not compared.
    return FirstElement([&](int d) {
        return d != d1 && d != notD2 && placedIn(d, E, w) && fits(d, E)
               && (KindIs(d, {2, 3}) || (Kind(d1) == 3 && IsDotStroke(d, 4, 2)))
               && (Kind(d) != Kind(d1) || near(StrokeLength(d1), StrokeLength(d), 10));
    });
}

void block3Seed(int i)
{
    // R3.24
    if (KindIs(i, {12, 15, 17})) {
        const int j = FirstElement([&](int j) { return KindIs(j, {1, 3}) && PointsAdjacent(Bottom(j), V(i, 1)); });
        if (found(j)) {
            const int a = FirstElement([&](int a) {
                return IsVerticalLike(a, "L") && PointsNear(V(i, 1), Top(a)) && near(Bottom(i).Y, Bottom(a).Y, 10);
            });
            // c leaves the not-found value only if an upright a and two different bars are
            // present. One bar alone does not stop the merge.
            int c = NotFound();
            if (found(a)) {
                const auto bar = [&](int b) { return IsHorizontalLike(b, "B") && CentreWithinXSpanOf(b, i) && IsWithinYSpanOf(b, i); };
                const int b = FirstElement(bar);
                if (found(b))
                    c = FirstElement([&](int c) { return c != b && bar(c); });
            }
            // This ends the seed altogether, so the box rules R3.25 and R3.26 are not tried
            // either.
            if (found(c))
                return;
            // Bottom(j) is read before the merge takes j into i.
            El(i).AuxPoints(1) = Bottom(j);
            merge("R3.24", i, j, 6);
            return;
        }
    }
    // R3.25
    const int w = W(i) / 5;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {15, 17, 20, 42, 98}) && SameYSpan(i, k) && Centre(k).X > Right(i).X;
    });
    // The 0 means that no element is excluded yet. For the second box, d1 is passed instead, so
    // that one dot cannot serve as the first dot of both.
    int d1 = firstDot(i, w, 0);
    int d2 = found(d1) ? secondDot(i, w, d1, 0) : NotFound();
    // The search returns dots in element order, so the kind 3 dot may come second. It is moved to
    // the front because the pair test of R3.26 expects kind 3 in d1.
    if (found(d1) && found(d2) && Kind(d2) == 3 && Kind(d1) != 3)
        std::swap(d1, d2);
    // A kind 3 stroke that starts high in the box, away from its right side, and crosses the other
    // stroke is not accepted as a dot pair. Dropping d2 rules out R3.25 and, as d1 is of kind 3,
    // R3.26 as well.
    if (found(d2) && Kind(d1) == 3 && Kind(d2) != 3 && Top(d1).X < Right(i).X - ElementWidthPart(i, 4)
        && Top(d1).Y < Top(i).Y + ElementHeightPart(i, 5) && StrokesCross(d1, d2))
        d2 = NotFound();
    int d4 = NotFound();
    if (found(d2) && found(k)) {
        const int d3 = firstDot(k, w, d1);
        if (found(d3)) {
            d4 = Kind(d3) == 57 ? d3 : FirstElement([&](int d) {
                return d != d3 && d != d2 && placedIn(d, k, w) && fits(d, k)
                       && (KindIs(d, {2, 3}) || (Kind(d3) == 3 && IsDotStroke(d, 4, 2)))
                       && (Kind(d) != Kind(d3) || near(StrokeLength(d3), StrokeLength(d), 10));
            });
        }
        if (found(d4)) {
            // Two things speak against the double box: a recognised element whose top lies between
            // the two box centres, or a bar within the height of k that is centred on either box.
            const int v = FirstElement([&](int v) {
                return (IsRecognizedElement(v) && IsNotAmong(v, i, k, d1, d2, d3, d4, 0, 0) && IsBesideVertically(v, k)
                        && XInsideSpan(Top(v), Centre(i), Centre(k), 0))
                       || (IsHorizontalLike(v, "B") && IsNotAmong(v, i, k, d1, d2, d3, d4, 0, 0)
                           && (CentreWithinXSpanOf(v, i) || CentreWithinXSpanOf(v, k)) && IsWithinYSpanOf(v, k));
            });
            if (found(v))
                return;
            // Four dots of kind 3 get code 3671; a single dot of another kind is enough to give
            // code 74.
            if (Kind(d1) == 3 && Kind(d2) == 3 && Kind(d3) == 3 && Kind(d4) == 3)
                addRadical8("R3.25", 3671, i, k, d1, d2, d3, d4, 0, 0);
            else
                addRadical8("R3.25", 74, i, k, d1, d2, d3, d4, 0, 0);
            return;
        }
    }
    // R3.26
    const bool pair = (found(d2) && Kind(d1) == 3 && Kind(d2) == 4) || (found(d1) && Kind(d1) == 57);
    // The pair is tested first, so H(d1) is read only for a dot that was found. For a box 70 high,
    // the dot must be less than 50 high.
    if (!pair || !(1.4 * H(d1) < H(i)))
        return;
    const int w2 = FirstElement([&](int x) {
        return (IsLeftFalling(x) && YInsideStroke(Left(i), x, 5) && near(Centre(x).X, Left(i).X, 10))
               || (IsRecognizedElement(x) && x != d1 && x != d2 && x != i
                   && (IsInsideElement(x, i) || PointsRoughlyNear(Top(x), Left(i))));
    });
    // With a kind 57 dot, d1 and d2 are the same element and it is passed twice.
    if (!found(w2))
        addRadical("R3.26", 3727, i, d1, d2);
}

// Collects the frame step by step: j is the upright near the left end of i, k a bar with the same
// x span, and l the upright at the right ends of i and k.
void block4Seed(int i)
{
    // R3.27
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3}) && IsTallElement(j) && YInsideSpan(Left(i), Left(j), Right(j), 40) && Left(i).X > Left(j).X
               && Left(i).X + ElementWidthPart(i, 5) > Top(j).X && Right(j).X + 3 * DU() > Left(i).X
               && Centre(i).X > Right(j).X;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && SameXSpan8(i, k) && YInsideSpan(Left(k), Top(j), Bottom(j), 20)
               && Right(i).X > Right(j).X;
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        // G is the distance between the tops of the two uprights and scales the limits below. With
        // G = 120, l must be narrower than 30, i and k wider than 40, and both must start less
        // than 40 to the right of j's top. A candidate not to the right of j gives G <= 0 and
        // fails on 4 * W(l) < G.
        const int G = Top(l).X - Top(j).X;
        return IsVerticalLike(l, "B") && SameYSpan(l, j) && 4 * W(l) < G && 2 * H(l) > H(j)
               && near(Right(i).X, Left(l).X, 10) && Right(i).X - ElementWidthPart(i, 5) < Top(l).X
               && near(Right(k).X, Left(l).X, 10) && Right(k).X - ElementWidthPart(k, 5) < Top(l).X
               && Right(i).X - ElementWidthPart(i, 4) < Right(l).X && 3 * W(i) > G && 3 * W(k) > G
               && Top(j).X + G / 3 > Left(i).X && Top(j).X + G / 3 > Left(k).X
               && Right(j).X - ElementWidthPart(j, 4) < Right(l).X && std::min(Right(i).Y, Right(k).Y) > Top(l).Y
               && std::max(Right(i).Y, Right(k).Y) < Bottom(l).Y;
    });
    if (!found(l))
        return;
    const int v = FirstElement([&](int v) {
        // Keeps the frame's own strokes from vetoing it in the first two cases; the kind 66 case
        // does not use it.
        const bool other = v != i && v != j && v != k && v != l;
        return (other && IsRecognizedElement(v) && XInsideSpan(Right(v), Right(j), Left(l), 20)
                && YInsideStroke(Centre(v), j, 5) && IsWithinYSpanOf(i, v) && IsWithinYSpanOf(k, v))
               || (other && IsRecognizedElement(v) && Top(v).Y < std::max(Top(j).Y, Top(k).Y) - DU()
                   && ((Left(j).X < Centre(v).X && Centre(v).X < Right(l).X && IsBesideVertically(v, l))
                       || PointInsideBox(Top(v), Top(j), Bottom(l), 10, 5)
                       || PointInsideBox(Top(v), Bottom(j), Top(l), 10, 5)))
               || (Kind(v) == 66 && IsWithinXSpanOf(j, v) && IsWithinXSpanOf(l, v) && (SameYSpan(j, v) || SameYSpan(l, v)));
    });
    if (!found(v))
        addRadical("R3.27", 770, i, j, k, l);
}

void block5Seed(int i)
{
    // R3.28
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 10, 20, 58, 98}) && near(Bottom(j).Y, Bottom(i).Y, 5)
               && YInsideSpan(Left(j), Top(i), Bottom(i), 8) && near(Left(j).X, Right(i).X, 10);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        // Kind 48 stands for k and l together, which is why it must also begin level with the top
        // of i.
        return (Kind(k) == 2 || (Kind(k) == 48 && near(Top(k).Y, Top(i).Y, 5))) && Left(k).Y < Left(j).Y
               && YInsideSpan(Left(k), Top(i), Bottom(i), 8) && near(Left(k).X, Right(i).X, 10);
    });
    if (!found(k))
        return;
    // For kind 48 no separate upright is searched and l is the same index as k.
    const int l = Kind(k) == 48 ? k : FirstElement([&](int l) {
        return Kind(l) == 1 && near(Bottom(l).Y, Top(k).Y, 10) && XInsideSpan(Bottom(l), Left(k), Right(k), 10)
               && Bottom(l).Y - ElementHeightPart(l, 4) < Bottom(k).Y;
    });
    if (!found(l))
        return;
    // A recognised element blocks the radical only if it is neither one of the parts nor listed
    // with one, and lies within their common outline. A further bar between k and j starting at
    // the right side of i blocks it too.
    const int v = FirstElement([&](int v) {
        return (IsNotAmong(v, i, j, k, l, 0, 0, 0, 0) && !IsListedWith(v, i) && !IsListedWith(v, j) && !IsListedWith(v, k)
                && !IsListedWith(v, l) && IsRecognizedElement(v)
                && Top(v).Y > std::min(Top(i).Y, Top(l).Y) - ElementHeightPart(i, 4)
                && Bottom(v).Y < std::max(Bottom(i).Y, Bottom(j).Y) + ElementHeightPart(i, 4)
                && Left(v).X >= Left(i).X - DU() && Right(v).X < Right(j).X + DU())
               || (IsHorizontalLike(v, "B") && v != k && YInsideSpan(Left(v), Bottom(k), Top(j), 0)
                   && near(Left(v).X, Right(i).X, 5));
    });
    if (!found(v))
        addRadical("R3.28", 1007, i, j, k, l);
}

}  // namespace

void ruleSet3Block2()
{
    ForEachSeedElement([](int i) {
        // Kind 23 is admitted for R3.17 and R3.18 only, since hookRadicals is guarded by a list
        // without it.
        if (KindIs(i, {6, 23, 92, 106, 176}))
            block2Seed(i);
    });
}

void ruleSet3Block3()
{
    ForEachSeedElement([](int i) {
        // Only strokes that end to the right of where they start are taken as boxes.
        if (KindIs(i, {12, 15, 17, 20, 42, 98}) && Vn(i).X > V(i, 1).X)
            block3Seed(i);
    });
}

void ruleSet3Block4()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 2)
            block4Seed(i);
    });
}

void ruleSet3Block5()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {1, 3}) && IsTallElement(i))
            block5Seed(i);
    });
}

}  // namespace recogniser::set3
