// Assembly set 4, block 10: a left-falling stroke (or a kind-29/30 element)
// whose top is crossed or capped by a horizontal, with a right-falling
// stroke meeting it from the right, and what lies over, beside and under
// the cross.

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// The second argument n picks the part of the element's size, and the result serves as a margin
// that grows with the element, so small and large writing pass through the same tests.
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }
// Reads shared state: the crossing tests leave their point behind, so CP() belongs to the test
// that ran last and must be read before another one is made.
const PadPoint& CP() { return CrossingPoints[1]; }

// The seed, its right stroke (0 for kinds 29 and 30) and its cap.
struct Seed {
    // j has three states: 0 for kinds 29 and 30, a real index, or one past the last element when
    // it was not found or not searched. Only the first two reach mainPart and rule4_33, so in
    // those rules jFound() is false just for the kinds that have no right stroke.
    int i = 0, j = 0, k = 0;
    bool jFound() const { return found(j); }
};

// Y grows downwards, so the cap has to lie below the seed's top by more than EHP(i, 15) and above
// its bottom by more than EHP(i, 3). The first element that passes is taken; a result past the end
// means there is no cap.
int findCap(int i)
{
    return FirstElement([&](int k) {
        // A horizontal of another kind than 2 counts only when it stands directly before the seed
        // in the element list. StrokesCross must stay ahead of the CP() test, which reads its
        // result. A dot-like cap needs no crossing, only a bottom that falls within the seed's
        // height.
        return ((Kind(k) == 2 || (IsHorizontalLike(k, "L") && k == i - 1 && Top(i).Y < Top(k).Y))
                && XInsideSpan(Top(i), Left(k), Right(k), -2) && Bottom(i).Y - EHP(i, 3) > Top(k).Y
                && Top(i).Y + EHP(i, 15) < Top(k).Y && StrokesCross(i, k)
                && (XInsideSpan(CP(), Left(k), Right(k), 4) || XInsideSpan(Top(i), Left(k), Right(k), 5)))
               || (IsDotLikeElement(k) && XInsideSpan(Top(i), Left(k), Right(k), 5) && Centre(i).Y > Top(k).Y
                   && YInsideSpan(Bottom(k), Top(i), Bottom(i), 6));
    });
}

// Conditions common to all candidates are checked first, then three ways of meeting the seed:
// ending close to it without a crossing, standing clear to its right as the next element, or
// crossing it with a short overshoot. k must be a found cap, because its position is read at once.
int findRightStroke(int i, int k)
{
    return FirstElement([&](int j) {
        // j may not start in the last tenth between cap and seed bottom: with the cap's top at 100
        // and the bottom at 300 the limit is 300 - 20 = 280. Kind 14 passes only if the distance
        // from Vn(j) to its bottom is under a fifth of its length.
        if (!((Kind(j) == 4 || (Kind(j) == 14 && 5 * PointDistance(Vn(j), Bottom(j)) < Len(j)))
              && Bottom(i).Y - (Bottom(i).Y - Top(k).Y) / 10 > Top(j).Y && Centre(j).Y > Bottom(k).Y
              && near(Bottom(j).Y, Bottom(i).Y, 6) && (near(Top(j).X, Top(i).X, 10) || near(Top(j).Y, Bottom(k).Y, 20))
              && !(IsTallElement(j) && Centre(j).Y > Bottom(i).Y)))
            return false;
        if (!StrokesCross(j, i) && 2 * DistanceToStroke(V(j, 1), i) < Len(j))
            return true;
        // The gap allowed here depends on how far the cap reaches past j's left end. A cap ending
        // at 400 with j starting at 360 allows a distance below 80; a cap that ends before j
        // allows none.
        if (!StrokesCross(j, i) && j == i + 1 && Left(j).X > Right(i).X && near(Top(j).Y, Right(k).Y, 10)
            && DistanceToStroke(V(j, 1), i) < 2 * (Right(k).X - Left(j).X))
            return true;
        // The part of j before the crossing must be short against the rest: 10 before and 60 after
        // passes with 50 < 60, while 15 before fails with 75.
        return StrokesCross(j, i) && 5 * PointDistance(CP(), V(j, 1)) < PointDistance(Right(j), CP());
    });
}

// Step 3: strokes that show the cap belongs to something else.
bool capCancelled(const Seed& s)
{
    // Each search looks for a neighbour that lays claim to the cap, and the first hit decides.
    // capSeed then treats the cap as not found, so neither mainPart nor rule4_33 runs.
    const int i = s.i, j = s.j, k = s.k;
    int b = FirstElement([&](int b) {
        return Kind(b) == 1 && (near(Top(b).X, Top(i).X, 15) || (s.jFound() && near(Top(b).X, Top(j).X, 15)))
               && XInsideSpan(Top(b), Left(k), Right(k), 4) && YInsideSpan(Top(k), Top(b), Bottom(b), 8);
    });
    // Tried only for a seed steep enough to pass as a vertical. The result goes into the same b,
    // so one test below serves both searches.
    if (!found(b) && IsVerticalLike(i, "L"))
        b = FirstElement([&](int b) {
            return KindIs(b, {3, 9, 108, 130}) && b != i && Top(i).X + EWP(b, 4) > Right(b).X
                   && Left(k).X + EWP(k, 4) < Right(b).X && Centre(b).Y < Bottom(i).Y
                   && Top(k).Y - EHP(b, 4) < Top(b).Y && Centre(b).Y > Left(k).Y;
        });
    if (found(b))
        return true;
    if (s.jFound() && Top(j).Y < Right(k).Y && Top(j).X > Top(i).X) {
        const int d = FirstElement([&](int d) {
            return Kind(d) == 3 && d != i && Bottom(d).X < Bottom(j).X && Top(d).X > Top(j).X && StrokesCross(d, j)
                   && PointInsideBox(CP(), Left(d), Right(d), 8, 8);
        });
        if (found(d))
            return true;
    }
    // Applies when the cap reaches only a little to the right of the seed's top and j is short:
    // for a seed of length 200, j must be under 100. A vertical that comes down onto the cap then
    // cancels it.
    if (s.jFound() && Right(k).X - EWP(k, 3) < Top(i).X && 2 * Len(j) < Len(i)) {
        const int v = FirstElement([&](int v) {
            return IsVerticalLike(v, "B") && XInsideSpan(Bottom(v), Left(k), Right(k), 4)
                   && near(Bottom(v).Y, Top(k).Y, 10) && Top(i).Y < Bottom(v).Y && Centre(v).Y < Top(k).Y;
        });
        if (found(v))
            return true;
    }
    // findRightStroke accepts a crossing j only if 5 times the overshoot is below the rest, so
    // this test leaves a narrow doubtful band. With a rest of 70, overshoots between 10 and 14 get
    // here, and a kind-66 element around the cap then cancels it.
    if (s.jFound() && StrokesCross(j, i) && 7 * PointDistance(CP(), V(j, 1)) > PointDistance(Right(j), CP())) {
        const int e = FirstElement([&](int e) {
            return Kind(e) == 66 && IsWithinYSpanOf(e, i) && IsWithinYSpanOf(k, e) && CentreWithinXSpanOf(k, e)
                   && near(Top(j).Y, Bottom(e).Y, 10);
        });
        if (found(e))
            return true;
    }
    return false;
}

// Returns true as soon as m is found, which keeps mainPart from trying its other rules. The height
// of m's right end against the seed's top selects 11; lower ends go on to the dot search.
bool rule4_23(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 150 && CentreWithinXSpanOf(m, k) && Right(m).Y < Top(k).Y && Bottom(m).Y > Top(i).Y;
    });
    if (!found(m))
        return false;
    if (Right(m).Y - EHP(m, 3) <= Top(i).Y) {
        addRadical("R4.23", 11, i, j, k, m);
        return true;
    }
    // d stays 0, which counts as not found, unless the seed slants enough: with H(i) at 100, W(i)
    // must be above 25 before a dot at m's right end can turn 883 into 602.
    int d = 0;
    if (Kind(i) == 3 && 4 * W(i) > H(i))
        d = FirstElement(
            [&](int d) { return IsDotStroke(d, 4, 0) && PointInsideBox(Right(m), Top(d), Bottom(d), -2, -2); });
    if (found(d))
        addRadical8("R4.23", 602, i, j, k, m, d);
    else
        addRadical("R4.23", 883, i, j, k, m);
    return true;
}

// Kind 43 gives 661 by itself. Kinds 5, 10 and 20 reach the same result only with a vertical v
// near their left end, which then joins as a further member; without v they lead to 307.
bool rule4_24(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    const int m = FirstElement([&](int m) {
        return ((Kind(m) == 43 && IsWithinXSpanOf(m, k))
                || (KindIs(m, {5, 10, 20}) && Right(m).X < Right(k).X && Left(k).X + EWP(k, 3) < Right(m).X
                    && Left(k).X - EWP(k, 5) < Left(m).X))
               && XInsideSpan(Top(i), Left(m), Right(m), 15) && Top(m).Y > Top(i).Y && near(Bottom(m).Y, Top(k).Y, 15);
    });
    if (!found(m))
        return false;
    if (Kind(m) == 43) {
        addRadical("R4.24", 661, i, j, k, m);
        return true;
    }
    const int v = FirstElement([&](int v) {
        return IsVerticalLike(v, "B") && XInsideSpan(Bottom(v), Left(k), Top(i), 20) && PointsRoughlyNear(Top(v), Left(m))
               && near(Bottom(v).Y, Top(k).Y, 15);
    });
    if (found(v)) {
        addRadical8("R4.24", 661, i, j, k, m, v);
        return true;
    }
    // A bar near the seed's top prevents 307, yet the function still returns true, so the seed is
    // claimed without a radical and the later rules of mainPart are not tried.
    const int h = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && h != k && XInsideSpan(Top(i), Left(h), Right(h), 4)
               && near(Bottom(h).Y, Top(i).Y, 15);
    });
    if (!found(h))
        addRadical("R4.24", 307, i, j, k, m);
    return true;
}

bool rule4_25(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    const int w = FirstElement([&](int w) {
        return Kind(w) == 3 && IsWideElement(w) && PointInsideBox(Top(i), Left(w), Right(w), 5, 0);
    });
    if (!found(w))
        return false;
    const int b = FirstElement([&](int b) {
        return IsRecognizedElement(b) && IsNotAmong(b, i, j, k, w, 0, 0, 0, 0) && CentreWithinXSpanOf(b, k)
               && IsWithinYSpanOf(b, i);
    });
    // Another recognised element between the strokes blocks 189, but the true result still ends
    // mainPart for this seed.
    if (found(b))
        return true;
    // The point is copied first, so that it does not depend on what addRadical does to its
    // members.
    const PadPoint left = Left(w);
    if (addRadical("R4.25", 189, i, j, k, w))
        currentRadical().KeyPointA = left;
    return true;
}

// R4.26 from step 5 on (t found, no o, no f).
void rule4_26Rest(const Seed& s, int t)
{
    // Everything turns on a third bar n. If there is one, the code after the long block below
    // handles three bars as R4.26; if not, that block settles the two bars k and t and returns.
    const int i = s.i, j = s.j, k = s.k;
    int P = 0;
    // The lower bar is neither the cap nor the upper bar.
    const int n = FirstElement([&](int n) {
        if (!(Kind(n) == 2 && CentreWithinXSpanOf(k, n) && n != t && n != k
              && YInsideSpan(Bottom(n), Top(i), Bottom(i), 10)))
            return false;
        // P is the lowest of the three bars and is rewritten for each candidate that gets this
        // far. After a hit it belongs to the accepted n, and the searches further down rely on
        // that.
        P = PickExtremeStroke(k, t, n, "B");
        if (!StrokesCross(i, P))
            return false;
        if (s.jFound())
            return Top(j).Y > Bottom(P).Y || StrokesCross(j, P);
        // Without a right stroke the seed itself has to cross P twice. CrossingCount still comes
        // from the StrokesCross(i, P) call above, since the branch for j was not taken.
        return CrossingCount == 2;
    });
    if (!found(n)) {
        // R4.27 / R4.28
        int kk = k, tt = t;
        // Afterwards tt is the upper bar and kk the lower one. If the cap ends at 104 and t starts
        // at 140, they change places and the cap becomes tt.
        if (Top(tt).Y > Bottom(kk).Y)
            std::swap(kk, tt);
        // A crossing counts only if the seed's top stands clear of the upper bar by at least
        // EHP(i, 10). A top that merely touches the bar is handled as R4.27.
        bool crossedLow = StrokesCross(i, tt);
        if (crossedLow)
            crossedLow = DistanceToStroke(Top(i), tt) >= EHP(i, 10);
        if (!crossedLow) {
            int p = 0;
            const int f = FirstElement([&](int f) {
                return ClosesFrameWith(f, tt, p, true, 0)
                       || (Kind(f) == 1 && XInsideSpan(Bottom(f), Left(tt), Right(tt), 5)
                           && near(Bottom(f).Y, Top(tt).Y, 10));
            });
            // Kind 1 ends the rule without a radical. It has to be tested before p is used,
            // because the second way of finding f does not set a partner.
            if (found(f)) {
                if (Kind(f) == 1)
                    return;
                if (Kind(f) == 3 && Kind(p) == 4)
                    addRadical8("R4.27", 3639, i, j, kk, tt, f, p);
                else
                    addRadical8("R4.27", 259, i, j, kk, tt, f, p);
                return;
            }
            const int a = FirstElement([&](int a) { return MeetsStrokeFromAbove(a, i, 1, 10); });
            if (found(a))
                return;
            const PadPoint left = Left(tt);
            if (addRadical("R4.27", 134, i, j, kk, tt))
                currentRadical().KeyPointA = left;
            return;
        }
        int p = 0;
        int f = FirstElement([&](int f) {
            return ClosesFrameWith(f, kk, p, true, 0) && Top(f).Y > Top(tt).Y && (p == 0 || Top(p).Y > Top(tt).Y);
        });
        if (found(f)) {
            addRadical8("R4.28", 185, i, j, kk, tt, f, p);
            return;
        }
        const int e = FirstElement([&](int e) {
            return Kind(e) == 66 && CentreWithinXSpanOf(e, kk) && YInsideSpan(Bottom(e), Top(i), Bottom(tt), 10)
                   && near(Top(e).Y, Top(i).Y, 10);
        });
        if (found(e)) {
            addRadical8("R4.28", 1047, i, j, kk, tt, e);
            return;
        }
        // The first search may have left a partner in p, and the next condition reads 0 as having
        // none.
        p = 0;
        f = FirstElement([&](int f) {
            return ClosesFrameWith(f, tt, p, false, 0) && Bottom(f).X < Top(i).X && (p == 0 || Right(p).X > Top(i).X);
        });
        if (found(f)) {
            addRadical8("R4.28", 603, i, j, kk, tt, f, p);
            return;
        }
        const int B = PickExtremeStroke(kk, tt, 0, "B");
        const int T = PickExtremeStroke(kk, tt, 0, "T");
        const int g = FirstElement([&](int g) {
            return Kind(g) == 66 && SameXSpan8(g, T) && near(Top(g).Y, Top(i).Y, 15)
                   && YInsideSpan(Bottom(g), Bottom(T), Top(B), 20);
        });
        // Here the strokes are split into two radicals: g takes the upper bar, and the seed keeps
        // its right stroke and the lower bar.
        if (found(g)) {
            addRadical("R4.28", 16, g, T);
            addRadical("R4.28", 17, i, j, B);
            return;
        }
        const int h = FirstElement([&](int h) {
            return h != kk && h != tt && CrossesHorizontal(i, h, Bottom(kk).Y) && EHP(i, 15) < CP().Y - Top(i).Y;
        });
        if (found(h))
            addRadical8("R4.28", 3734, i, j, kk, tt, h);
        else
            addRadical("R4.28", 139, i, j, kk, tt);
        return;
    }
    int T = PickExtremeStroke(k, t, n, "T");
    const int b = FirstElement([&](int b) {
        return (Kind(b) == 1 && PointsNear(Bottom(b), Left(n)))
               || (b != k && b != t && b != n && CentreWithinXSpanOf(b, T) && Top(b).Y > Bottom(T).Y
                   && Bottom(b).Y < Top(P).Y);
    });
    if (found(b))
        return;
    const int u = FirstElement([&](int u) {
        return Kind(u) == 2 && SameXSpan8(u, k) && u != t && u != n && u != k
               && (YInsideSpan(Bottom(u), Top(i), Bottom(i), 10) || near(Top(u).Y, Top(i).Y, 10));
    });
    // A fourth bar matters only as the possible top of a closed frame. If no frame is found, u is
    // dropped and the rule goes on with the three bars.
    if (found(u)) {
        if (Top(u).Y < Top(T).Y)
            T = u;
        int p = 0;
        const int f = FirstElement([&](int f) { return ClosesFrameWith(f, T, p, false, 0); });
        if (found(f)) {
            addRadical8("R4.26", 980, i, j, k, t, n, u, f, p);
            return;
        }
    }
    int z = 0;
    if (s.jFound())
        z = FirstElement([&](int z) {
            return Kind(z) == 2 && z != P && YInsideSpan(Top(z), Bottom(P), Top(j), 20)
                   && XInsideSpan(Right(j), Left(z), Right(z), 20);
        });
    int q = FirstElement([&](int q) {
        return Kind(q) == 43 && CentreWithinXSpanOf(k, q) && near(Bottom(q).Y, Top(k).Y, 15);
    });
    // A q with a lone stroke above it is not used here; setting it to 0 lets the rule fall through
    // to 872.
    if (found(q) && found(FirstElement([&](int a) { return IsOnlyStrokeAbove(a, q, 1, 5); })))
        q = 0;
    if (found(z))
        return;
    if (found(q)) {
        if (Top(q).Y - EHP(i, 10) > Top(i).Y && Left(q).X + EWP(q, 5) < Left(k).X
            && Right(q).X - EWP(q, 5) > Right(k).X)
            addRadical8("R4.26", 456, i, j, k, t, n, q);
        else
            addRadical8("R4.26", 1047, i, j, k, t, n, q);
        return;
    }
    addRadical8("R4.26", 872, i, j, k, t, n);
}

// R4.29 to R4.31 (no o).
void rule4_29To31(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    const int r = FirstElement([&](int r) { return DotAtUpperRight(r, k, 2); });
    if (found(r)) {
        // The stroke's start may lie below the cap's right end by two thirds of its length, in
        // whole numbers: a length of 100 gives 2 * 33 = 66.
        const int st = FirstElement([&](int x) {
            return Kind(x) == 3 && x != i && XInsideSpan(Bottom(x), Left(i), Right(k), 5) && Top(x).Y > Right(k).Y - DU()
                   && Top(x).Y < Right(k).Y + 2 * (Len(x) / 3) && Right(x).X > Top(i).X + DU()
                   && Right(x).X < Right(k).X + 2 * DU() && near(Bottom(x).Y, Bottom(i).Y, 4)
                   && ((s.jFound() && StrokesCross(x, j)) || StrokesCross(x, i));
        });
        if (found(st))
            addRadical8("R4.29", 992, i, j, k, r, st);
        else
            addRadical("R4.29", 474, i, j, k, r);
        return;
    }
    // The dot is compared with the right stroke if there is one, otherwise with the seed.
    // DistanceToStroke also sets NearestStrokePoint, so the comparison with the dot's centre has
    // to follow it.
    const int ref = s.jFound() ? j : i;
    const int d = FirstElement([&](int d) {
        return IsDotStroke(d, 5, 0) && Left(d).X > Left(i).X
               && (s.jFound() ? Right(d).X < Bottom(j).X : Right(d).X < Bottom(i).X)
               && XInsideSpan(Left(d), Left(k), Right(k), 6) && XInsideSpan(Right(d), Left(k), Right(k), 6)
               && YInsideSpan(Top(d), Bottom(k), Bottom(i), 10) && DistanceToStroke(Top(d), ref) > 0
               && Centre(d).Y > NearestStrokePoint.Y;
    });
    if (found(d)) {
        addRadical("R4.30", 546, i, j, k, d);
        return;
    }
    const int e = FirstElement([&](int e) {
        return Kind(e) == 5 && YInsideSpan(Top(e), Top(k), Bottom(i), 10) && XInsideSpan(V(e, 1), Left(i), Right(k), 8)
               && (s.jFound() ? Bottom(e).X < Right(j).X : Bottom(e).X < Right(i).X)
               && Right(e).X < Right(k).X + EWP(k, 3);
    });
    if (found(e)) {
        addRadical("R4.30", 991, i, j, k, e);
        return;
    }
    const int g = FirstElement([&](int g) {
        return (Kind(g) == 66 && near(Left(g).X, Left(k).X, 20) && near(Right(g).X, Right(k).X, 20)
                && YInsideSpan(Top(k), Top(g), Bottom(g), 4))
               || (Kind(g) == 148 && El(g).Tags(12) == k) || (Kind(g) == 9 && PointsNear(Vn(g), Top(i)));
    });
    if (found(g)) {
        if (Kind(g) == 9) {
            addRadical("R4.30", 3005, i, j, k, g);
        } else if (Kind(g) == 66) {
            addRadical("R4.30", 1235, i, j, k, g);
        } else {
            // Only kind 3 is checked, and for that kind j is a found stroke here. If another
            // active element begins near j's top, no radical is made, but the function still
            // returns.
            const bool startsAtJ = Kind(i) == 3 && found(FirstElement([&](int a) {
                                       return IsActiveElement(a) && IsNotAmong(a, i, j, k, g, 0, 0, 0, 0)
                                              && PointsRoughlyNear(V(a, 1), Top(j));
                                   }));
            if (!startsAtJ)
                addRadical("R4.30", 1329, i, j, k, g);
        }
        return;
    }
    // R4.31
    bool G = s.jFound() && Top(j).X < Top(i).X && Top(j).Y > Top(k).Y - DU() && StrokesCross(i, j);
    // G must be settled before the next StrokesCross call replaces the crossing point. The
    // crossing has to lie below the cap and more than a fifth of j's length from its top: beyond
    // 20 for a length of 100.
    if (G)
        G = Bottom(k).Y + EHP(j, 5) < CP().Y && 5 * PointDistance(Top(j), CP()) > Len(j);
    // With H(i) at 100, W(k) must exceed 150. StrokesCross stands last so that the following line
    // reads the crossing of seed and cap.
    bool wide = Kind(i) == 3 && W(k) > 1.5 * H(i) && StrokesCross(i, k);
    if (wide)
        wide = EHP(k, 6) < Left(j).X - CP().X;
    const bool added = wide ? addRadical("R4.31", 1877, i, j, k) : addRadical("R4.31", 17, i, j, k);
    const int dot = FirstElement([&](int d) {
        return IsDotStroke(d, 5, 2) && Top(d).Y > Top(k).Y - DU() && Bottom(d).Y < Bottom(i).Y + DU()
               && XInsideSpan(Right(d), Left(k), Top(i), 0);
    });
    int st = 0;
    if (found(dot))
        st = FirstElement([&](int x) {
            return KindIs(x, {1, 2, 3}) && Len(x) < Len(k) && Top(x).Y > Top(k).Y - DU()
                   && ((s.jFound() && Bottom(x).Y < Bottom(j).Y + DU()) || Bottom(x).Y < Bottom(i).Y + DU())
                   && XInsideSpan(Left(x), Top(i), Right(k), -5);
        });
    if (!added)
        return;
    // The pair of marks takes precedence over G. The marks are not members of the radical; they
    // only supply its key points.
    if (found(dot) && found(st)) {
        currentRadical().KeyPointA = Left(dot);
        currentRadical().KeyPointB = Right(st);
    } else if (G) {
        currentRadical().KeyPointB.X = -515;
    }
}

void rule4_32(const Seed& s, int t, int o)
{
    // The three bars are sorted by height. The top one forms a radical with the frame strokes f
    // and p, while the other two go with the seed. Without a closed frame neither radical is
    // added.
    const int T = PickExtremeStroke(o, t, s.k, "T");
    int p = 0;
    const int f = FirstElement([&](int f) { return ClosesFrameWith(f, T, p, false, 0); });
    if (!found(f))
        return;
    const int M = PickExtremeStroke(o, t, s.k, "M");
    const int B = PickExtremeStroke(o, t, s.k, "B");
    addRadical("R4.32", 1076, T, f, p);
    addRadical("R4.32", 139, s.i, s.j, M, B);
}

void mainPart(const Seed& s)
{
    if (rule4_23(s) || rule4_24(s) || rule4_25(s))
        return;
    const int i = s.i, j = s.j, k = s.k;
    // R4.26: the upper horizontal (not the cap itself).
    int t = MaxElementBy(
        [&](int x) {
            // Among the bars that pass, the one with the largest Y is taken, which is the lowest
            // on the pad.
            return Kind(x) == 2 && x != k && !FindStrokeWithin(x, i, j) && CentreWithinXSpanOf(k, x)
                   && (YInsideSpan(Bottom(x), Top(i), Bottom(i), 10) || near(Bottom(x).Y, Top(i).Y, 15))
                   && (Top(x).Y < Top(i).Y || StrokesCross(x, i));
        },
        [&](int x) { return Top(x).Y; });
    if (found(t)
        && found(FirstElement([&](int e) {
               return Kind(e) == 66 && CentreWithinXSpanOf(t, e) && IsWithinYSpanOf(t, e) && Bottom(e).Y < Top(k).Y;
           })))
        t = 0;
    int o = 0;
    // An element between the two bars, over the seed's top, sends the seed to rule4_32 instead of
    // rule4_26Rest.
    if (found(t) && Bottom(t).Y < Top(k).Y)
        o = FirstElement([&](int o) {
            return o != t && o != k && o != i && o != j && Top(o).Y > Bottom(t).Y - DU()
                   && Bottom(o).Y < Top(k).Y + DU() && XInsideSpan(Top(i), Left(o), Right(o), 10);
        });
    int f = 0;
    if (found(t) && !found(o)) {
        f = FirstElement([&](int f) {
            return Kind(f) == 5 && YInsideSpan(Top(f), Top(k), Bottom(i), 10)
                   && XInsideSpan(V(f, 1), Left(i), Right(k), 8);
        });
        // f is withdrawn when a left-falling stroke other than the seed crosses it and ends at
        // about the same height; the two then belong together and no longer block R4.26.
        if (found(f) && found(FirstElement([&](int g) {
                return IsLeftFalling(g) && g != i && XInsideStroke(Top(g), f, 15) && YInsideStroke(Top(f), g, 20)
                       && near(Bottom(f).Y, Bottom(g).Y, 10) && StrokesCross(g, f);
            })))
            f = 0;
    }
    if (found(t) && !found(o) && !found(f)) {
        rule4_26Rest(s, t);
        return;
    }
    if (found(o))
        rule4_32(s, t, o);
    else
        rule4_29To31(s);
}

// R4.33: the cap is not a plain horizontal.
void rule4_33(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    const int g = FirstElement([&](int g) {
        return Kind(g) == 66 && XInsideStroke(Top(i), g, 4) && near(Top(i).Y, Top(g).Y, 8) && Top(i).Y < Bottom(g).Y;
    });
    if (found(g)) {
        addRadical("R4.33", 1047, i, j, k, g);
        return;
    }
    const int b = FirstElement([&](int b) {
        return IsRecognizedElement(b) && b != k && b != j && XInsideSpan(Top(i), Left(b), Right(b), 10)
               && YInsideSpan(Bottom(b), Top(i), Bottom(i), 15);
    });
    const int f = FirstElement([&](int f) {
        return IsLeftFalling(f) && 1.4 * H(f) < H(i) && YInsideStroke(V(k, 1), f, 6) && near(Centre(f).X, V(k, 1).X, 10)
               && 3 * DistanceToStroke(V(k, 1), f) < Len(f);
    });
    if (found(b))
        return;
    // high means that the seed rises clearly above the cap. When the cap's top does not show this,
    // a seed with exactly three crossings is judged by the crossing point instead.
    bool high = Top(k).Y - EHP(k, 5) > Top(i).Y;
    if (!high && StrokesCross(i, k) && CrossingCount == 3)
        high = CP().Y - EHP(k, 5) > Top(i).Y;
    if (high) {
        if (found(f))
            addRadical("R4.33", 883, i, j, k, f);
        else
            addRadical("R4.33", 139, i, j, k);
        return;
    }
    int p = 0;
    const int c = FirstElement([&](int c) { return ClosesFrameWith(c, k, p, true, 0); });
    if (found(c)) {
        if (Kind(c) == 3 && Kind(p) == 4)
            addRadical8("R4.33", 3639, i, j, k, c, p);
        else
            addRadical8("R4.33", 259, i, j, k, c, p);
    } else if (found(f)) {
        addRadical("R4.33", 11, i, j, k, f);
    } else {
        addRadical("R4.33", 134, i, j, k);
    }
}

// Control runs from the cap to the right stroke, then to the cancelling test, mainPart and
// rule4_33. The order matters: findRightStroke reads the cap's position, and capCancelled needs
// both strokes.
void capSeed(int i)
{
    if (!KindIs(i, {3, 29, 30}))
        return;
    Seed s;
    s.i = i;
    s.k = findCap(i);
    if (found(s.k) && Kind(i) == 3)
        s.j = findRightStroke(i, s.k);
    else if (Kind(i) == 3)
        s.j = PadElementCount + 1;   // not searched: not found
    if (found(s.k) && capCancelled(s))
        s.k = PadElementCount + 1;
    const bool jUsable = s.jFound() || s.j == 0;
    if (found(s.k) && IsHorizontalLike(s.k, "L") && jUsable)
        mainPart(s);
    else if (Kind(i) == 3 && !s.jFound())
        return;
    // mainPart may already have absorbed the seed, so its kind is read again. A horizontal-like
    // cap of another kind than 2 gets this second chance if mainPart left the seed free.
    if (Kind(i) != KindAbsorbed && found(s.k) && Kind(s.k) != 2 && jUsable)
        rule4_33(s);
}

}  // namespace

void ruleSet4Block10() { ForEachSeedElement(capSeed); }

}  // namespace recogniser::set4
