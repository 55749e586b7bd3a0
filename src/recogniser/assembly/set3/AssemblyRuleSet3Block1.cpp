// Assembly set 3, block 1: an upright crossed near its top by a horizontal
// with a dot above it, told apart by what else crosses or hangs from the
// upright (trees, frames below, strokes on either side).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set3 {

namespace {

using namespace shorthand;

// Looks for an upright with a crossbar and a dot above it, and adds the radicals that fit the
// strokes around them. For each seed, the crossbar j, the nearest dot k and the left-falling
// stroke n are found first. Without n the seed goes to withoutFaller; otherwise a plain j goes
// through plainHorizontal, which passes on to withBranch only if it finds a branch, and a bent j
// goes to withBranch directly. Crossing tests share CrossingPoints and CrossingCount, so C() must
// be read before the next StrokesCross call. PadElementCount + 1 stands for "nothing found".
const PadPoint& C() { return CrossingPoints[1]; }

// One search counter serves several searches of the block and lives from
// seed to seed: the veto search of each seed continues where the last use
// of it stopped.
int searchCounter = 0;

bool isSeed(int i)
{
    TPadElement& e = El(i);
    // Kinds 1, 4, 13 and 19 need a matching tag as well. A kind 4 element with three vertices also
    // qualifies by size: with a field height of 300 it must be taller than 100.
    return e.Kind == 14 || (e.Kind == 1 && (e.Tags(9) == 2 || e.Tags(9) == 3)) || (e.Kind == 13 && e.Tags(12) == 1)
           || ((e.Kind == 4 || e.Kind == 19) && e.Tags(9) == 4)
           || (e.Kind == 4 && e.VertexCount == 3 && 3 * H(i) > QuilloFieldHeight);
}

// The horizontal (or kind 32/37/47/77 element) across the seed's top.
bool crossesTop(int i, int j)
{
    // The order within the condition matters: C() is the crossing that the StrokesCross call just
    // before it has left behind.
    if (KindIs(j, {32, 37, 47, 77}) && XInsideSpan(Top(i), Left(j), Right(j), 10) && StrokesCross(i, j)
        && YInsideSpan(C(), Top(i), Vn(i), 40))
        return true;
    if (!(IsHorizontalLike(j, "L") && XInsideSpan(Left(i), Left(j), Right(j), -10)))
        return false;
    if (!StrokesCross(j, i))
        return false;
    // More than one crossing rules j out here, because C() would then name only one of several
    // points.
    if (CrossingCount != 1 || !XInsideSpan(C(), Left(j), Right(j), 10))
        return false;
    const PadPoint c = C();
    // Y grows downwards. With the seed running from Y 0 to 100, the second test puts the crossing
    // above Y 80, and the first keeps it clear of the very top. A kind 13 seed must also be
    // crossed at least a third of the way along j: for j from X 0 to 90, at X 30 or further right.
    return ElementHeightPart(i, 20) < c.Y - Top(i).Y && c.Y - Top(i).Y < 4 * (Bottom(i).Y - c.Y)
           && (Kind(i) != 13 || 2 * (c.X - Left(j).X) >= Right(j).X - c.X);
}

bool dotCounts(int i, int j, int k)
{
    // Any one of four placements is enough; the last relies on drawing order and takes only the
    // three elements drawn directly after the seed.
    const bool placed = XInsideSpan(Centre(k), Left(i), Right(j), 10)
                        || (XInsideSpan(Left(k), Top(i), Right(j), 40) && Kind(k) == 4 && 4 * StrokeLength(k) < W(j))
                        || PointInsideBox(Right(j), Top(k), Bottom(k), 0, 0)
                        || (i < k && k < i + 4 && Left(k).X > Top(i).X && Left(k).X < Right(j).X + ElementWidthPart(j, 5));
    if (!placed)
        return false;
    // The dot must start above j's right end and be clearly smaller than the seed: a dot 40 high
    // needs a seed higher than 60. Anything standing between dot and j also rules it out.
    if (!(Top(k).Y < Right(j).Y && Top(i).Y - 3 * DU() < Bottom(k).Y && 1.5 * H(k) < H(i)
          && NothingBetweenVertically(k, j)))
        return false;
    // A flat stroke that is no dot under the stricter test counts as a second bar once it is wider
    // than two thirds of j.
    if (IsHorizontalLike(k, "B") && !IsDotStroke(k, 5, 2) && 1.5 * W(k) > W(j))
        return false;
    // If the element drawn just before k ends in the middle of k, then k belongs to that element
    // and is no separate dot. The test k > 1 keeps k - 1 a valid element number.
    if (k > 1 && KindIs(k - 1, {8, 9, 13, 19}) && YInsideSpan(Vn(k - 1), Top(k), Bottom(k), 8)
        && near(Vn(k - 1).X, Centre(k).X, 10) && Bottom(k - 1).Y < Right(j).Y)
        return false;
    return true;
}

// The left-falling stroke below j that crosses the seed (drawing order
// reversed: the last one drawn).
int crossingFaller(int i, int j, int other)
{
    // The answer is 0 when nothing matches, unlike the other searches, and seed() tests for
    // exactly that. The height test comes after StrokesCross because it reads the crossing of n
    // with the seed.
    return LastElement([&](int n) {
        return Kind(n) == 3 && n != j && n != other && StrokesCross(n, i) && Right(j).Y < C().Y;
    });
}

// Working set of one seed, filled step by step: i, j and k by seed(), p by plainHorizontal. T is
// the element that bounds the branch on the left, which is either p or a bent j. P1 is the left
// reference point and P0 the crossing of n with the seed.
struct Seed {
    int i = 0, j = 0, k = 0, n = 0, p = 0;
    int T = 0;
    bool F = false;
    PadPoint P0, P1;
    // Value of CurrentRadical before any rule ran; a higher value at the end shows that this seed
    // has added a radical.
    int radicalAtStart = 0;
};

// R3.15, R3.16: no left-falling stroke crosses the seed below j.
void withoutFaller(const Seed& s)
{
    const int i = s.i, j = s.j, k = s.k;
    if (!KindIs(j, {2, 3}))
        return;
    // b is a further bar to the left of the upright, at a height between the seed's top and j.
    const int b = FirstElement([&](int b) {
        return Kind(b) == 2 && YInsideSpan(Bottom(b), Top(i), Bottom(j), 40) && Left(b).X > Left(j).X - DU()
               && Right(b).X < Top(i).X + DU();
    });
    if (found(b)) {
        addRadical("R3.15", 1362, i, j, k, b);
        const int c = FirstElement([&](int c) {
            return Kind(c) == 2 && YInsideSpan(Bottom(c), Bottom(j), Bottom(i), 15) && Left(c).X > Left(j).X - DU()
                   && Right(c).X < Centre(i).X + DU();
        });
        if (found(c)) {
            int e = 0;
            // The count has to be exactly one, so that e names the only element standing in the
            // lower left area. With two or more there, neither code 7 nor the direct kanji is
            // added.
            const int count = CountElements(
                [&](int e) {
                    return e != c && YInsideSpan(Top(e), Bottom(j), Bottom(i), 0) && Bottom(e).Y < Bottom(i).Y + DU()
                           && Left(e).X > Left(j).X - DU() && Right(e).X < Bottom(i).X;
                },
                &e);
            if (count == 1 && KindIs(e, {2, 3}) && IsWideElement(e)) {
                addRadical("R3.15", 7, c, e);
                directKanji("R3.15", 2153);
            }
        }
        // Once b is found the seed is finished here, so code 284 is not tried even if c was
        // missing.
        return;
    }
    // A left-falling stroke that starts above the seed and reaches down to its foot blocks code
    // 284.
    const int r = FirstElement([&](int r) {
        return Kind(r) == 3 && near(Bottom(r).Y, Bottom(i).Y, 5) && Top(r).Y < Top(i).Y
               && XInsideSpan(Top(r), Left(j), Right(j), 3);
    });
    if (!found(r))
        addRadical("R3.16", 284, i, j, k);
}

// R3.8: a small tree beside the seed. Its c4 is the block's search counter.
void rule3_8(const Seed& s)
{
    const int i = s.i, j = s.j;
    searchCounter = 0;
    const int c1 = FirstElement([&](int c) {
        return Kind(c) == 1 && IsWithinYSpanOf(j, c) && XInsideSpan(Top(c), Left(j), Top(i), 10);
    });
    if (!found(c1))
        return;
    const int c2 = FirstElement([&](int c) {
        return KindIs(c, {2, 3}) && Right(c).X < Top(i).X + DU() && XInsideSpan(Top(c1), Left(c), Right(c), 5)
               && near(Centre(c).Y, Top(c1).Y, 15);
    });
    if (!found(c2))
        return;
    // c4 is an alias, so whatever value it ends up with goes into the radical and also stays in
    // searchCounter, where the veto search of the next seed picks it up.
    int& c4 = searchCounter;
    c4 = 0;
    const int c3 = FirstElement([&](int c) {
        return (LeftFallerMeetsStroke(c, c1, c4, false) && Top(c).Y > Top(j).Y - DU())
               || (KindIs(c, {29, 30}) && near(Top(c).Y, Left(j).Y, 15) && near(Top(c).X, Bottom(c1).X, 15));
    });
    if (found(c3))
        addRadical("R3.8", 32, c1, c2, c3, c4);
}

// R3.2 to R3.8 on a seed whose j is a plain horizontal. Answers true when
// R3.9 follows (F set, T chosen).
bool plainHorizontal(Seed& s)
{
    const int i = s.i, j = s.j, k = s.k, n = s.n;
    // R3.2
    int p = FirstElement([&](int p) {
        // p is a leg at j's left end whose foot is level with that of the seed or of n. Its top
        // may lie left of j, but by less than a quarter of its length: for a leg of length 100,
        // less than 25.
        return KindIs(p, {1, 3, 8}) && p != n && p != j
               && (near(Bottom(p).Y, Bottom(i).Y, 5) || near(Bottom(p).Y, Bottom(n).Y, 5))
               && Top(p).Y + ElementHeightPart(p, 5) > Left(j).Y && Left(j).X - Top(p).X < StrokeLength(p) / 4.0
               && (PointsNear(Top(p), Left(j)) || ((j == p + 1 || p == j + 1) && PointsRoughlyNear(Top(p), Left(j)))
                   || (near(Top(p).Y, Left(j).Y, 20) && Left(j).X < Top(p).X
                       && Top(p).X < Left(j).X + ElementWidthPart(j, 10)));
    });
    // A short p may be the left arm of a small tree instead of a leg. With j's top at Y 100 and
    // the seed's foot at 400, p is checked if it ends above Y 300. When a matching right stroke q
    // and an upright r between the two exist, p is dropped and the later rules go on without a
    // branch.
    if (found(p) && Kind(p) == 3 && Kind(j) == 2 && Top(p).X > Left(j).X
        && Bottom(p).Y < Bottom(i).Y - (Bottom(i).Y - Top(j).Y) / 3) {
        const int q = FirstElement([&](int q) {
            return Kind(q) == 4 && SameYSpan(q, p)
                   && (PointsNear(Top(p), Top(q)) || XInsideSpan(Top(q), Top(p), Top(i), 20));
        });
        if (found(q)) {
            const int r = ContinueElement(searchCounter, [&](int r) {
                return Kind(r) == 1 && IsWithinYSpanOf(j, r) && XInsideSpan(Top(r), Centre(p), Centre(q), 0);
            });
            searchCounter = r;
            if (found(r))
                p = PadElementCount + 1;
        }
    }
    if (found(p)) {
        s.p = p;
        // Kind 8 gets its radical at once and ends the seed's rules; kinds 1 and 3 go on to R3.9
        // as the branch.
        if (Kind(p) == 8) {
            addRadical8("R3.2", 1234, i, j, k, n, p, 0, 0, 0);
            return false;
        }
        s.F = true;
        s.T = p;
        return true;
    }
    // R3.3
    const auto slant = [&](int s2) {
        // The stroke has to cross the upright reasonably near its own middle: if the part left of
        // the crossing measures 100, the part on the right must be longer than 20.
        return KindIs(s2, {2, 3}) && s2 != j && s2 != k && s2 != n
               && Bottom(s2).Y < Bottom(i).Y - ElementHeightPart(i, 4) && Centre(s2).Y < Centre(n).Y
               && XInsideStroke(Centre(i), s2, 10) && YInsideStroke(Right(s2), i, 10) && StrokesCross(s2, i)
               && PointDistance(C(), Left(s2)) < 5 * PointDistance(Right(s2), C());
    };
    const int s1 = FirstElement(slant);
    const int t = found(s1) ? FirstElement([&](int t) { return slant(t) && t != s1; }) : PadElementCount + 1;
    if (found(t)) {
        // If a kind 40 element joins both ends of h, code 531 is held back. The seed still ends
        // here, so none of the following rules takes over.
        const int h = PickExtremeStroke(j, s1, t, "T");
        const int u = FirstElement([&](int u) {
            return Kind(u) == 40 && PointsRoughlyNear(V(u, 1), Left(h)) && PointsRoughlyNear(Vn(u), Right(h));
        });
        if (!found(u))
            addRadical8("R3.3", 531, i, j, k, n, s1, t, 0, 0);
        return false;
    }
    // R3.4
    searchCounter = 0;
    const int v = FirstElement([&](int v) {
        return Kind(v) == 66 && Top(v).Y > Right(j).Y && Bottom(v).Y < Bottom(i).Y && Left(v).X > Left(j).X - 2 * DU()
               && Right(v).X < Centre(i).X;
    });
    int w = PadElementCount + 1;
    if (found(v))
        w = FirstElement([&](int w) {
            return IsHorizontalLike(w, "L") && Top(w).Y > Bottom(v).Y - 2 * DU() && Left(w).Y > Bottom(v).Y
                   && Bottom(w).Y < Bottom(i).Y + ElementHeightPart(i, 3) && Left(w).X > Left(j).X - ElementWidthPart(j, 3)
                   && Right(w).X < Centre(i).X;
        });
    int x = PadElementCount + 1;
    // x is a disturbing element: something inside the frame's height, an upright at w's level or a
    // stroke running down onto w. R3.4 and R3.5 both need it to be absent.
    if (found(w)) {
        x = ContinueElement(searchCounter, [&](int x) {
            return (IsWithinYSpanOf(x, v) && IsWithinXSpanOf(x, j))
                   || (Kind(x) == 1 && near(Top(x).Y, Centre(w).Y, 20) && IsWithinXSpanOf(x, w))
                   || (KindIs(x, {3, 4}) && XInsideSpan(Bottom(x), Left(w), Right(w), 20)
                       && YInsideSpan(Top(x), Top(v), Top(w), 10));
        });
        searchCounter = x;
    }
    const int y = FirstElement([&](int y) { return Kind(y) == 3 && y != n && StrokesCross(y, i) && Right(j).Y < C().Y; });
    int z = PadElementCount + 1;
    if (found(y))
        z = FirstElement([&](int z) {
            // The seed crossing is checked first, since the later StrokesCross calls can replace
            // the point that C() reads. As none of n, y and z may cross another, they are three
            // separate strokes.
            return Kind(z) == 3 && z != n && z != y && StrokesCross(z, i) && Right(j).Y < C().Y && !StrokesCross(z, n)
                   && !StrokesCross(z, y) && !StrokesCross(y, n);
        });
    if (found(w) && !found(x)) {
        // With three fallers, frame and bar become radicals of their own and the kanji is named
        // directly; otherwise both go into code 286 together with the seed.
        if (found(z)) {
            addRadical("R3.4", 61, v);
            addRadical("R3.4", 1444, w);
            addRadical8("R3.4", 3738, i, j, k, n, y, z, 0, 0);
            directKanji("R3.4", 7577);
        } else {
            addRadical8("R3.5", 286, i, j, k, n, v, w, 0, 0);
        }
        return false;
    }
    // R3.6
    if (Kind(i) == 4 || El(i).AuxWords(2) == 72) {
        // Here k is itself an upright that starts above the seed and ends on j, so it does not
        // count as a dot and the seed gets no radical.
        if (IsVerticalLike(k, "R") && Top(k).Y < Top(i).Y && Top(j).Y - ElementHeightPart(i, 10) < Top(i).Y
            && XInsideStroke(Bottom(k), j, 3))
            return false;
    }
    const int b1 = FirstElement([&](int b) {
        return Kind(b) == 16 && XInsideSpan(Top(b), Left(j), Top(i), 10) && SameYSpan(b, i);
    });
    int b3 = PadElementCount + 1, b2 = PadElementCount + 1;
    // Each search runs only when the one before succeeded, because its conditions read that
    // element's points. The start of b1 must lie close to b2: for a b2 of length 60, nearer than
    // 30.
    if (found(b1))
        b2 = FirstElement([&](int b) {
            return KindIs(b, {2, 3}) && Left(b).Y > Right(b).Y && XInsideStroke(Top(b1), b, 40)
                   && (YInsideStroke(Top(b1), b, 40) || near(Top(b1).Y, Bottom(b).Y, 15))
                   && 2 * DistanceToStroke(Top(b1), b) < StrokeLength(b);
        });
    if (found(b2))
        b3 = FirstElement([&](int b) {
            return KindIs(b, {2, 3, 4}) && b != j && IsWithinYSpanOf(b, b1)
                   && XInsideSpan(Right(b), Left(b1), Bottom(i), 20);
        });
    if (found(b3)) {
        addRadical8("R3.6", 936, i, j, k, n, b1, b2, b3, 0);
        return false;
    }
    // R3.7
    if (found(z))
        addRadical8("R3.7", 3738, i, j, k, n, y, z, 0, 0);
    else
        addRadical("R3.7", 283, i, j, k, n);
    // Runs in addition to R3.7, as it builds its radical from other elements beside the seed.
    rule3_8(s);
    return false;
}

// X of vertex number `vertex` of j; past j's last vertex the last one (the
// rule wants a point near j's right end).
const PadPoint& vertexOfJ(int j, int vertex)
{
    return V(j, vertex <= El(j).VertexCount ? vertex : El(j).VertexCount);
}

// R3.9 to R3.13 (F set).
void withBranch(Seed& s)
{
    // s.p is still 0 when j is bent, since plainHorizontal has then been skipped.
    const int i = s.i, j = s.j, k = s.k, n = s.n, p = Member(s.p);
    const PadPoint P0 = s.P0, P1 = s.P1;
    // R3.9
    searchCounter = 0;
    // Selects the vertex of j that g's right end has to reach: with five vertices, V(j, 3) for
    // kind 77 and V(j, 4) for the other kinds.
    const int B = Kind(j) == 77 ? 2 : 1;
    const int T0 = s.T;
    int g = FirstElement([&](int g) {
        return ((KindIs(g, {4, 5, 15, 17, 20, 42, 57, 98}) || IsHorizontalLike(g, "B")) && g != k && g != j
                && Top(g).Y > P1.Y - DU() && Bottom(i).Y + H(g) > Bottom(g).Y && Left(g).X > Left(T0).X - DU()
                && Right(g).X < P0.X && V(j, El(j).VertexCount - B).X - DU() < Right(g).X)
               || (IsHorizontalLike(g, "B") && YInsideSpan(Bottom(g), P1, Bottom(i), 7)
                   && XInsideSpan(vertexOfJ(j, T0), Left(g), Right(g), 5) && Left(g).X <= P1.X - DU());
    });
    if (found(g) && IsHorizontalLike(g, "B")) {
        const int h = ContinueElement(searchCounter, [&](int h) {
            return IsVerticalLike(h, "B")
                   && ((XInsideSpan(Top(h), Left(g), Right(g), 5) && YInsideSpan(Top(h), Top(j), Bottom(j), 20))
                       || (YInsideSpan(Left(g), Top(h), Bottom(h), 7) && near(Left(g).X, Top(h).X, 15)
                           && IsWithinYSpanOf(h, i) && IsWithinXSpanOf(h, j)));
        });
        searchCounter = h;
        if (found(h)) {
            // From here on T stands for the last stroke of a small tree around g and no longer for
            // the branch, and R3.10 reads this new value.
            s.T = 0;
            const int o = FirstElement([&](int o) {
                return Kind(o) == 3 && YInsideSpan(Top(o), Bottom(g), Bottom(h), 20)
                       && XInsideSpan(Top(o), Left(j), Top(h), 20) && W(o) < W(i);
            });
            if (found(o))
                s.T = FirstElement([&](int t) {
                    return (Kind(t) == 3 || El(t).Tags(1) == -1) && t != o && XInsideSpan(Right(t), Bottom(h), Top(i), 0)
                           && Top(t).Y > Top(g).Y && Top(t).Y < Bottom(h).Y + H(h);
                });
            if (found(s.T)) {
                const int T = s.T;
                const int d = FirstElement([&](int d) {
                    return IsDotStroke(d, 5, 2) && YInsideSpan(Top(d), Bottom(g), Bottom(h), 20)
                           && XInsideSpan(Top(d), Top(h), Top(i), 20) && W(d) < W(i);
                });
                if (found(d))
                    addRadical("R3.9", 431, h, o, d, T);
                else
                    addRadical("R3.9", 1759, g, h, o, T);
                // The bar now belongs to the tree, so g is cleared to keep R3.10 to R3.12 from
                // using it again.
                g = PadElementCount + 1;
            }
        }
    }
    if (found(g)) {
        bool added = false;
        if (IsHorizontalLike(g, "B")) {
            // R3.10
            const int T = s.T;
            if (found(T) && StrokesCross(T, g) && XInsideSpan(C(), Left(g), Right(g), 5)
                && YInsideSpan(C(), Top(T), Bottom(T), 7)) {
                addRadical8("R3.10", 493, i, j, k, n, p, g, 0, 0);
                added = true;
            }
            // R3.11
            if (!added && Left(g).X > P1.X - DU() && Bottom(g).Y < Bottom(i).Y - ElementHeightPart(i, 4)) {
                const int a = FirstElement([&](int a) {
                    return (IsVerticalLike(a, "B") && a != n && IsWithinYSpanOf(a, i) && IsWithinXSpanOf(a, j)
                            && YInsideSpan(Left(g), Top(a), Bottom(a), 5))
                           || (Kind(a) == 42 && CentreWithinXSpanOf(a, g) && Top(a).Y > Bottom(g).Y
                               && Bottom(a).Y < Bottom(i).Y + DU());
                });
                // Key points are written only if the radical was really added; otherwise they
                // would land in an earlier one. R3.14 leaves code 372 out so that these two points
                // survive.
                if (!found(a) && addRadical8("R3.11", 372, i, j, k, n, p, g, 0, 0)) {
                    currentRadical().KeyPointA = Left(g);
                    currentRadical().KeyPointB = Right(g);
                }
            }
        }
        // R3.12
        if (Kind(g) == 4)
            addRadical8("R3.12", 153, i, j, k, n, p, g, 0, 0);
        else if (KindIs(g, {5, 15, 17, 20, 42, 57, 98}))
            addRadical8("R3.12", 523, i, j, k, n, p, g, 0, 0);
    }
    // R3.13
    if (Kind(i) == KindAbsorbed)
        return;
    const int e = FirstElement([&](int e) {
        return Kind(e) == 1 && e != p && Top(e).Y > Top(j).Y - DU() && Bottom(e).Y < Bottom(i).Y + 2 * DU()
               && XInsideSpan(Top(e), Left(j), Left(k), 7);
    });
    int f = PadElementCount + 1;
    if (found(e))
        f = FirstElement([&](int f) {
            return Kind(f) == 2 && IsWithinYSpanOf(f, e) && IsWithinXSpanOf(e, f) && Left(f).X < P1.X;
        });
    // If p starts inside the box of the left-falling stroke drawn just before it, the two belong
    // together, and code 283 is added without p.
    if (found(f))
        addRadical8("R3.13", 318, i, j, k, n, p, e, f, 0);
    else if (p > 1 && Kind(p) == 1 && j == p + 1 && Kind(p - 1) == 3
             && PointInsideBox(Top(p), Left(p - 1), Right(p - 1), 5, 5))
        addRadical("R3.13", 283, i, j, k, n);
    else
        addRadical8("R3.13", 232, i, j, k, n, p, 0, 0, 0);
}

void seed(int i)
{
    Seed s;
    s.i = i;
    s.radicalAtStart = CurrentRadical;
    // The seed is set as the ignored element only while j and k are searched. It is cleared before
    // the first return, so no path leaves it set.
    IgnoredElement = i;
    const int j = FirstElement([&](int j) { return crossesTop(i, j); });
    int k = PadElementCount + 1;
    // Among all dots that qualify, the one whose lower end is nearest to j wins, not the one drawn
    // first.
    if (found(j))
        k = MinElementBy([&](int k) { return IsDotStroke(k, 2, 2) && k != j && dotCounts(i, j, k); },
                         [&](int k) { return DistanceToStroke(Bottom(k), j); });
    IgnoredElement = 0;
    if (found(k)) {
        // Another bar between dot and j means that the dot stands over that bar, so k is
        // discarded.
        const int m = ContinueElement(searchCounter, [&](int m) {
            return m != j && m != k && (IsHorizontalLike(m, "B") || KindIs(m, {32, 37, 47}))
                   && YInsideSpan(Top(m), Top(k), Top(j), 20) && XInsideSpan(Left(k), Left(m), Right(m), 10);
        });
        searchCounter = m;
        if (found(m))
            k = PadElementCount + 1;
    }
    if (!found(j) || !found(k))
        return;
    s.j = j;
    s.k = k;
    searchCounter = 0;
    const int n = crossingFaller(i, j, 0);
    if (n == 0) {
        withoutFaller(s);
        return;
    }
    s.n = n;
    // The crossing of n's own call: LastElement stops right after it.
    s.P0 = C();
    bool branch;
    if (KindIs(j, {32, 37, 47, 77})) {
        s.F = true;
        // For a bent j the reference point is a vertex instead of the left end: vertex 2 for kind
        // 37, otherwise the last but one, such as V(j, 3) with four vertices.
        s.P1 = V(j, Kind(j) == 37 ? 2 : El(j).VertexCount - 1);
        s.T = j;
        branch = true;
    } else {
        s.P1 = Left(j);
        branch = plainHorizontal(s);
    }
    if (branch)
        withBranch(s);
    // R3.14
    if (CurrentRadical > s.radicalAtStart && currentRadical().Code != 372) {
        // The points go into the radical added last, even if this seed has added several.
        currentRadical().KeyPointA = s.P1;
        currentRadical().KeyPointB = s.P0;
        TraceRuleWith(TraceSet, "R3.14", [&] { return "reference points of radical " + std::to_string(CurrentRadical); });
    }
}

}  // namespace

void ruleSet3Block1()
{
    // The reset is done once per call and not per seed, so the result does not depend on an
    // earlier pass.
    searchCounter = 0;
    ForEachSeedElement([](int i) {
        if (isSeed(i))
            seed(i);
    });
}

}  // namespace recogniser::set3
