// Assembly set 6, block 19: one walk over the verticals (kind 1), each
// tried against a tree of shapes built on it: a top bar and the corner
// merges with it, a bottom bar with middle bars, frames and falling
// strokes, a crossing bar, falling strokes or a dot under the top bar, then
// a base bar a2 with a second bar across the vertical, and last a stroke
// falling to the left from the vertical's top.
//
// The letters share a few slots: a search "continued" starts after what
// its slot holds at that moment, and a letter counts as found when its slot
// holds an element number, whichever letter wrote it last.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set6first {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
int HPart(int e, int d) { return ElementHeightPart(e, d); }
int WPart(int e, int d) { return ElementWidthPart(e, d); }
int Dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
// StrokesCross leaves its result in CrossingPoints and CrossingCount, so this is the first
// crossing of whichever pair was tested last. Read it directly after the call it belongs to;
// another StrokesCross in between, even inside a search, replaces the point.
const PadPoint& C1() { return CrossingPoints[1]; }
bool Absorbed(int e) { return Kind(e) == KindAbsorbed; }
int Tag(int e, int k) { return El(e).Tags(k); }

// The shared letter slots of one seed.
struct Slots {
    int a = 0;    // a, a2
    int K = 0;    // k, k2, k3, Bar (and R1)
    int M = 0;    // m, j4, m2, v, k4, m5, Inner
    int N = 0;    // n, e2, u2, e5, p6, t6
    int U = 0;    // u1, o, h, p2, u3, h5, h6, q6, Right (the corner output)
    int B = 0;    // b, e, q, r, g
    int D = 0;    // d, w
    int H1 = 0;   // h1, r, r2
    int H2 = 0;   // h2, r3
};

// Working state of one vertical. block19Seed makes a fresh one per seed, so no slot carries over
// to the next vertical. Within a seed the stages do see what earlier ones left, and their order is
// therefore part of the rules.
struct Seed {
    int i = 0;
    Slots s;
    // Set when the bar runs on a little past the vertical's top on that side. The corner merge is
    // then put off: R6.53 and the end of R6.51 refuse such a seed, and R6.55 merges it if the
    // vertical is still free.
    bool right = false;   // the flags of R6.44
    bool left = false;
    int c = 0, c3 = 0, L1 = 0, z = 0;
};

template <typename Test>
bool anyElement(Test pass)
{
    return found(FirstElement(pass));
}

// Stage 1: the top bar a, dropped when another bar lies nearer the top of
// i or when verticals cross it.
void findTopBar(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    // A bar is accepted in two ways: one of its ends touches either end of the vertical, unless
    // its tag 1 is -1, or it lies close to the top. The first way also lets in a bar at the foot,
    // which R6.44 needs for its merges into kinds 48 and 19.
    s.a = FirstElement([&](int a) {
        if (Kind(a) != 2)
            return false;
        if ((PointsNear(Top(i), Right(a)) || PointsNear(Top(i), Left(a)) || PointsNear(Bottom(i), Right(a))
             || PointsNear(Bottom(i), Left(a)))
            && Tag(a, 1) != -1)
            return true;
        // The bar may lie a little below the top: with H(i) 100 a centre 19 lower passes and one
        // 20 lower fails. A bar above the top gives a negative value and passes this part.
        return XSpan(Top(i), a, 4) && near(Top(i).Y, Bottom(a).Y, 8) && 5 * (Centre(a).Y - Top(i).Y) < H(i)
               && NothingBetweenVertically(a, i);
    });
    const int a = s.a;
    if (!found(a) || !XSpan(Top(i), a, 20))
        return;
    s.B = FirstElement([&](int b) {
        if (!(b != a && IsHorizontalLike(b, "B") && XSpan(Top(i), b, 4) && near(Top(i).Y, Centre(b).Y, 8)))
            return false;
        const int toB = DistanceToStroke(Top(i), b);
        const int toA = DistanceToStroke(Top(i), a);
        return toB < toA;
    });
    if (found(s.B)) {
        s.a = 0;
        return;
    }
    auto crossingUpright = [&](int u) {
        if (!(IsVerticalLike(u, "B") && u != i && XSpan(Left(u), a, 7) && H(u) < W(a)))
            return false;
        const bool crosses = StrokesCross(u, a);
        return crosses && YSpan(C1(), u, 4);
    };
    // One upright across the bar is tolerated, a second one drops it; an element of kind 90 or 91
    // standing on the bar drops it at once. When the bar is kept, u1 stays in slot U, and R6.50
    // continues its search for u3 from there unless the slot was written since.
    s.U = FirstElement([&](int u1) {
        if (crossingUpright(u1))
            return true;
        return KindIs(u1, {90, 91}) && XSpan(Bottom(u1), a, 10) && near(Bottom(u1).Y, Top(a).Y, 15);
    });
    if (!found(s.U))
        return;
    if (KindIs(s.U, {90, 91})) {
        s.a = 0;
        return;
    }
    const int u1 = s.U;
    s.N = FirstElement([&](int u2) { return u2 != u1 && u2 != i && crossingUpright(u2); });
    if (found(s.N))
        s.a = 0;
}

// Stage 2, R6.44: corner merges of i and a.
void rule6_44(Seed& sd)
{
    const int i = sd.i;
    const int a = sd.s.a;
    // The vertical may rise above the corner by at most a quarter of its reach: with Top(i).Y 0
    // and Bottom(i).Y 100 a bar end at 25 gives 75 <= 75 and passes, at 26 it gives 78 <= 74 and
    // fails. The same 3 to 1 measure applies along the bar and at the other three corners.
    if (PointsNear(Top(i), Right(a)) && 3 * (Right(a).Y - Top(i).Y) <= Bottom(i).Y - Right(a).Y
        && 3 * (Right(a).X - Top(i).X) <= Top(i).X - Left(a).X
        && 3 * Dist(Top(i), Right(a)) < std::min(Len(a), H(i))) {
        if (Top(i).X < Right(a).X) {
            sd.right = true;
        } else if (!anyElement([&](int x) { return CrossesHorizontal(i, x, Bottom(i).Y); })) {
            // Kind 20 keeps the bar as the element that stays, hence a comes first, while kinds
            // 47, 48 and 19 below keep the vertical. Either way i stops being of kind 1, and the
            // later stages skip it.
            if (PointsCoincide(Top(i), Right(a)))
                mergeTraced("R6.44", a, i, 20, [&] { MergeStrokePair(a, i, 20); });
            else
                mergeTraced("R6.44", a, i, 20, [&] { MergeStrokePairIfAdjacent(a, i, 20); });
        }
    } else if (PointsAdjacent(Top(i), Left(a)) && 3 * (Left(a).Y - Top(i).Y) <= Bottom(i).Y - Left(a).Y
               && 3 * (Top(i).X - Left(a).X) <= Right(a).X - Top(i).X) {
        if (Top(i).X > Left(a).X) {
            sd.left = true;
        } else if (!anyElement([&](int x) {
                       return Kind(x) == 12 && PointsRoughlyNear(Left(x), Left(a)) && SameXSpan8(a, x)
                              && IsWithinYSpanOf(a, x) && Dist(Left(x), Top(i)) < U();
                   })) {
            // The corner is copied before the merge, which rewrites i and takes in a. It is then
            // stored as AuxPoints(1), the point that block 5 of set 5 reads from its kind-47
            // seeds.
            const PadPoint corner = Left(a);
            mergeTraced("R6.44", i, a, 47, [&] { MergeStrokePair(i, a, 47); });
            PadElements[i].AuxPoints(1) = corner;
        }
    } else if (PointsAdjacent(Bottom(i), Right(a)) && 3 * (Right(a).X - Bottom(i).X) <= Bottom(i).X - Left(a).X
               && 3 * (Bottom(i).Y - Right(a).Y) <= Right(a).Y - Top(i).Y) {
        mergeTraced("R6.44", i, a, 48, [&] { MergeStrokePair(i, a, 48); });
    } else if (PointsAdjacent(Bottom(i), Left(a)) && 3 * (Bottom(i).X - Left(a).X) <= Right(a).X - Bottom(i).X
               && 3 * (Bottom(i).Y - Left(a).Y) <= Left(a).Y - Top(i).Y && Tag(i, 11) != 111 && Tag(i, 9) != 260) {
        mergeTraced("R6.44", i, a, 19, [&] { MergeStrokePair(i, a, 19); });
    }
}

// Stage 3, R6.45 to R6.49: a bottom bar c under the top bar.
void stage3(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    const int a = s.a;
    const int c = sd.c;
    // k is a further bar crossing the vertical. R6.45 to R6.48 need it, and need no element of
    // kind 40 or 43 around the vertical; otherwise control drops to R6.49, which looks for a
    // different middle bar in the same slot.
    s.K = FirstElement([&](int k) {
        if (!(k != c && k != a && Kind(k) == 2))
            return false;
        const bool crosses = StrokesCross(i, k);
        return crosses && XSpan(C1(), k, 4) && YSpan(Top(k), i, 10);
    });
    const int k = s.K;
    int l = 0;
    if (found(k))
        l = FirstElement([&](int l) {
            return l != k && l != a && l != c && KindIs(l, {40, 43}) && IsWithinYSpanOf(l, i) && IsWithinXSpanOf(i, l);
        });
    if (found(k) && !found(l)) {
        // R6.45 (980).
        s.M = FirstElement([&](int m) { return ClosesFrameWith(m, a, s.N, false, 0); });
        // ClosesFrameWith has written its second stroke into slot N; m and n are the sides of a
        // frame under the top bar. Once m is found each path down to the last 243 returns, so
        // R6.47 and R6.48 are tried only without such a pair.
        const int m = s.M;
        if (found(m)) {
            const int n = s.N;
            s.U = FirstElement([&](int o) {
                return KindIs(o, {3, 29, 30}) && XSpan(Top(o), c, 5) && near(Top(o).Y, Bottom(c).Y, 10);
            });
            int o = s.U;
            int p = 0;
            if (found(o))
                p = FirstElement([&](int p) {
                    if (!(Kind(p) == 2 && XSpan(Top(o), p, 5) && YSpan(Bottom(p), o, 10)))
                        return false;
                    return StrokesCross(o, p);
                });
            if (found(p) && Kind(o) == 3)
                s.B = FirstElement([&](int q) {
                    if (!(Kind(q) == 4 && near(Bottom(q).Y, Bottom(o).Y, 5)
                          && (near(Top(q).X, Top(o).X, 10) || near(Top(q).Y, Bottom(p).Y, 20))))
                        return false;
                    const bool crosses = StrokesCross(q, o);
                    return crosses && 5 * Dist(C1(), Left(q)) < Dist(Right(q), C1());
                });
            // Slot B still holds an older letter when the search for q was not run, so q is taken
            // as 0 in that case.
            const int q = (found(p) && Kind(o) == 3) ? s.B : 0;
            if (found(p) && (found(q) || Kind(o) != 3)) {
                addTraced("R6.45", 980, {i, c, k, m, n, o, a, p, Member(q)},
                          [&] { AddRadical12(980, i, c, k, m, n, o, a, p, Member(q), 0, 0, 0); });
                return;
            }
            // R6.46 (243, 75, 3592, 1737, 485, 1064).
            s.U = FirstElement([&](int o) {
                return Kind(o) == 3 && XSpan(Top(o), c, 20) && near(Top(o).Y, Left(c).Y, 10)
                       && NothingBetweenVertically(c, o);
            });
            o = s.U;
            if (found(o)) {
                s.B = FirstElement([&](int r) {
                    return (KindIs(r, {5, 10, 20}) && IsWideElement(r)
                            && PointInsideBox(Left(r), Bottom(o), Top(o), -3, 8))
                           || (Kind(r) == 31 && PointInsideStroke(Top(o), r));
                });
                if (found(s.B))
                    o = s.U = 0;
            }
            if (found(o)) {
                const int sx = FirstElement([&](int x) {
                    return KindInSet(x, {4}) && XSpan(Top(x), c, 20) && Top(x).X > Top(o).X - U()
                           && near(Top(x).Y, Left(c).Y, 10);
                });
                if (found(sx)) {
                    // A stroke on each side under c gives two records, the frame as 243 and the
                    // pair as 75, and the second is added only if the two stand side by side. One
                    // stroke alone joins the frame's own record instead, as 3592 with a kind-13
                    // partner or 1737 without.
                    addRadical8("R6.46", 243, i, a, c, k, m, n);
                    if (Kind(sx) == 4 && SameYSpan(sx, o) && NothingBetweenHorizontally(o, sx))
                        addRadical("R6.46", 75, o, sx);
                } else {
                    const int t = FirstElement([&](int t) {
                        return Kind(t) == 13 && SameYSpanLoose(o, t) && XInsideSpan(Top(t), Top(o), Right(c), 15);
                    });
                    if (found(t))
                        addRadical8("R6.46", 3592, i, a, c, k, m, n, o, t);
                    else
                        addRadical8("R6.46", 1737, i, a, c, k, m, n, o);
                }
                return;
            }
            s.U = FirstElement([&](int h) {
                return h != k && h != c && Kind(h) == 2 && CentreWithinXSpanOf(h, a)
                       && YInsideSpan(Top(h), Bottom(a), Bottom(i), 10);
            });
            const int h = s.U;
            if (found(h)) {
                s.B = FirstElement([&](int g) { return ClosesFrameWith(g, c, s.D, false, i); });
                const int g = s.B;
                if (found(g)) {
                    const int w = s.D;
                    const int x = FirstElement([&](int x) {
                        return Kind(x) == 66 && CentreWithinXSpanOf(x, c) && Top(x).Y > Top(c).Y - U();
                    });
                    if (found(x))
                        addTraced("R6.46", 485, {i, a, c, m, n, h, g, w, k, x},
                                  [&] { AddRadical12(485, i, a, c, m, n, h, g, w, k, x, 0, 0); });
                    else
                        addTraced("R6.46", 1064, {i, a, c, m, n, h, g, w, k},
                                  [&] { AddRadical12(1064, i, a, c, m, n, h, g, w, k, 0, 0, 0); });
                    return;
                }
            }
            addRadical8("R6.46", 243, i, a, c, k, m, n);
            return;
        }
        // R6.47 (514, 471).
        if (!FindStrokeWithin(a, 0, 0)) {
            s.M = FirstElement([&](int j4) {
                return Kind(j4) == 4
                       && ((YInsideSpan(Bottom(j4), Bottom(k), Top(c), 20)
                            && XInsideSpan(Left(j4), Bottom(i), Right(c), 20))
                           || IsOnlyStrokeAbove(j4, a, 2, 4));
            });
            const int j4 = s.M;
            if (found(j4)) {
                // j4 may stand low at the right or lie above the top bar, and its position against
                // k tells the two apart: with Top(k).Y 80 a Bottom(j4).Y of 120 gives 514 and one
                // of 40 gives 471.
                if (Bottom(j4).Y > Top(k).Y)
                    addRadical8("R6.47", 514, i, a, c, k, j4);
                else
                    addRadical8("R6.47", 471, i, a, c, k, j4);
                return;
            }
        }
        if (found(s.M))
            return;
        // R6.48 (262, 2).
        s.M = FirstElement([&](int m2) {
            if (FallerMeetsStroke(m2, i, s.N, false) && Bottom(m2).Y < Bottom(c).Y + U()
                && Top(m2).Y > Top(k).Y - U())
                return true;
            return ClosesFrameWith(m2, c, s.N, false, 0) && Top(m2).Y > Top(k).Y - U();
        });
        const int m2 = s.M;
        if (found(m2)) {
            const int e2 = s.N;
            s.U = FirstElement([&](int p2) {
                return KindIs(p2, {29, 30}) && IsWithinXSpanOf(a, p2)
                       && (IsWithinYSpanOf(a, p2) || near(Top(a).Y, Bottom(p2).Y, 10));
            });
            if (found(s.U)) {
                addRadical8("R6.48", 262, i, a, c, k, m2, e2, s.U);
                return;
            }
        }
        if (Top(i).Y < Top(a).Y) {
            const bool crosses = StrokesCross(i, c);
            // A vertical that rises above a and also runs far through c is not this shape: with
            // W(c) 100 a foot 26 below the crossing gives 100 < 104 and stops the rule, while 25
            // does not.
            if (crosses && W(c) < 4 * (Bottom(i).Y - C1().Y))
                return;
        }
        // A middle bar of at most half W(a) is rejected if it stops further than WPart(a, 3) from
        // either end of a; a longer one is not tested for that.
        if (2 * W(k) <= W(a)
            && (Right(a).X - WPart(a, 3) > Right(k).X || Left(a).X + WPart(a, 3) < Left(k).X))
            return;
        // The order of the two conditions matters: a c whose tag 1 is -1 gives 1886, and only
        // otherwise does a vertical that is the highest point of the record give 215. With
        // neither, the word is not written here.
        if (addRadical("R6.48", 2, a, i, k, c)) {
            if (Tag(c, 1) == -1)
                currentRadical().ExtraWords(3) = 1886;
            else if (Top(i).Y == currentRadical().Topmost.Y)
                currentRadical().ExtraWords(3) = 215;
        }
        return;
    }
    // R6.49 (451).
    s.K = FirstElement([&](int k2) {
        // k2 starts at the vertical and runs to the right, ending level with c, so it need not
        // cross i as k had to. v is a vertical on the left that starts lower and has its foot at
        // the same height; without both there is no record.
        return k2 != c && Kind(k2) == 2 && near(Left(k2).X, Top(i).X, 10) && near(Right(k2).X, Right(c).X, 5)
               && YSpan(Top(k2), i, 5);
    });
    const int k2 = s.K;
    if (!found(k2))
        return;
    s.M = FirstElement([&](int v) {
        return Kind(v) == 1 && XInsideSpan(Bottom(v), Left(a), Top(i), 10) && Top(v).Y > Top(i).Y
               && near(Bottom(v).Y, Bottom(i).Y, 10);
    });
    if (found(s.M))
        addRadical8("R6.49", 451, i, a, c, k2, s.M);
}

// R6.51 (386, 777, 3664, 3637, 98, 401, 402, 325, 206, 221).
void rule6_51(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    const int a = s.a;
    const int c3 = sd.c3;
    s.M = FirstElement([&](int m5) { return ClosesFrameWith(m5, a, s.N, false, 0); });
    const int m5 = s.M;
    if (found(m5)) {
        const int e5 = s.N;
        s.U = FirstElement([&](int h5) {
            return h5 != c3 && (IsHorizontalLike(h5, "B") || Kind(h5) == 3) && SameXSpan3(h5, a)
                   && YSpan(Centre(h5), i, 10);
        });
        const int h5 = s.U;
        if (found(h5)) {
            // Y grows downwards, so std::max picks the lower of the two bars: bottoms at 140 and
            // 155 put the key point at 155, at the X of the vertical's foot.
            if (addRadical8("R6.51", 386, i, a, c3, m5, e5, h5))
                currentRadical().KeyPointA = PadPoint{Bottom(i).X, std::max(Bottom(c3).Y, Bottom(h5).Y)};
            return;
        }
        if (Bottom(i).X < Top(i).X && anyElement([&](int q5) {
                return KindIs(q5, {1, 4}) && q5 != i && Bottom(q5).X > Top(q5).X
                       && near(Bottom(q5).Y, Bottom(i).Y, 8) && YSpan(Top(q5), i, 5) && XSpan(Top(q5), c3, 5)
                       && DistanceToStroke(Top(q5), i) < WPart(c3, 5);
            }))
            return;
        // The vertical may stick out above a by no more than HPart(m5, 3): with Top(a).Y 100 and a
        // part of 20, Top(i).Y 80 passes and 79 does not. The frame ends the rule in either case.
        if (Top(a).Y - HPart(m5, 3) <= Top(i).Y)
            addRadical8("R6.51", 777, i, a, c3, m5, e5);
        return;
    }
    s.U = FirstElement([&](int h6) {
        return Kind(h6) == 66 && CentreWithinXSpanOf(h6, a) && near(Bottom(i).Y, Top(h6).Y, 10);
    });
    if (found(s.U)) {
        addRadical("R6.51", 3664, i, a, c3, s.U);
        return;
    }
    s.U = 0;   // q6 starts at 0
    s.N = FirstElement([&](int p6) {
        const bool frame = ClosesFrameWith(p6, c3, s.U, true, 0)
                           || (FallerMeetsStroke(p6, i, s.U, true) && Top(p6).Y > Top(a).Y - U()
                               && Bottom(p6).Y < Bottom(c3).Y + U());
        if (!frame)
            return false;
        const int q6 = s.U;
        // p6 and q6 may be one and the same element that supplies both sides; two separate strokes
        // must have the vertical's top between their centres.
        return p6 == q6 || XInsideSpan(Top(i), Centre(p6), Centre(q6), 10);
    });
    const int p6 = s.N;
    if (found(p6)) {
        const int q6 = s.U;
        if (anyElement([&](int r6) {
                return KindIs(r6, {3, 4}) && r6 != p6 && r6 != q6 && Top(r6).Y > Top(a).Y
                       && Bottom(r6).Y < Bottom(c3).Y && Centre(r6).X > Left(a).X && Centre(r6).X < Right(a).X;
            }))
            return;
        if (Kind(p6) == 3 && Kind(q6) == 4)
            addRadical8("R6.51", 3637, i, a, c3, p6, q6);
        else
            addRadical8("R6.51", 98, i, a, c3, p6, q6);
        return;
    }
    const int s6 = FirstElement([&](int s6) {
        return Kind(s6) == 40 && XSpan(Bottom(i), s6, 5) && near(Bottom(i).Y, Bottom(s6).Y, 10)
               && Top(s6).Y > Bottom(c3).Y - U();
    });
    if (found(s6)) {
        // FitsBoxCorner can fill these three slots. They are cleared first so that a letter from
        // an earlier stage is not taken for part of the corner and passed on through Member() to
        // code 401.
        s.M = s.U = s.K = 0;   // Inner, Right, Bar
        s.N = FirstElement([&](int t6) { return FitsBoxCorner(t6, a, s.M, s.U, s.K); });
        if (found(s.N))
            addRadical8("R6.51", 401, i, a, c3, s6, s.N, Member(s.M), Member(s.U), Member(s.K));
        else
            addRadical("R6.51", 402, i, a, c3, s6);
        return;
    }
    // What follows is the vertical with two bars and at most one more upright, so the conditions
    // get strict. The rise above a may be at most half the tail below c3: a rise of 20 needs a
    // tail of 40, and 39 ends the rule.
    if (sd.right || sd.left || 2 * (Top(a).Y - Top(i).Y) > Bottom(i).Y - Bottom(c3).Y)
        return;
    if (Centre(a).Y > Top(i).Y && anyElement([&](int u7) {
            if (IsVerticalLike(u7, "B") && XInsideSpan(Bottom(u7), Left(c3), Left(i), 0) && IsWithinYSpanOf(u7, i)
                && near(Bottom(u7).Y, Left(c3).Y, 10))
                return true;
            return IsActiveElement(u7) && u7 != a && u7 != c3 && IsWithinXSpanOf(i, u7) && IsWithinYSpanOf(u7, i)
                   && YSpan(Centre(u7), i, 5);
        }))
        return;
    const int w7 = FirstElement([&](int w7) {
        return IsVerticalLike(w7, "L") && YInsideStroke(Left(a), w7, 3) && near(Left(a).X, Centre(w7).X, 15)
               && H(w7) < W(a) && Left(c3).Y + HPart(w7, 10) >= Bottom(w7).Y;
    });
    if (found(w7)) {
        // Code 325 is for a vertical that rises above the bar by more than HPart(i, 12), 206 for
        // one that does not. With Top(a).Y 100 and a part of 10, Top(i).Y 89 gives 325 and 90
        // gives 206.
        if (Top(a).Y - HPart(i, 12) > Top(i).Y)
            addRadicalIfInOrder("R6.51", 325, w7, a, c3, i);
        else
            addRadicalIfInOrder("R6.51", 206, w7, a, c3, i);
    } else {
        addRadicalIfInOrder("R6.51", 221, a, c3, i);
    }
}

// Stage 4, R6.50 to R6.53: a bar crossing i below a, falling strokes or a
// dot.
void stage4(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    const int a = s.a;
    // R6.50 (1044, 1027).
    sd.c3 = FirstElement([&](int c3) {
        if (!(c3 != a && Kind(c3) == 2))
            return false;
        const bool crosses = StrokesCross(i, c3);
        return crosses && XSpan(C1(), c3, 5) && YInsideSpan(C1(), Bottom(a), Bottom(i), 10);
    });
    const int c3 = sd.c3;
    if (found(c3)) {
        auto crossingBar = [&](int x) {
            if (!(Kind(x) == 2 && SameXSpan3(x, c3)))
                return false;
            const bool crosses = StrokesCross(i, x);
            return crosses && YInsideSpan(Bottom(x), Bottom(a), Bottom(i), 10);
        };
        // Slot K may hold a number from stage 3, and the search then starts after it; from an
        // empty slot it starts at the beginning. The searches in slots M, N and U below work the
        // same way, so clearing a slot in an earlier stage changes what is found here.
        s.K = ContinueElement(s.K, crossingBar);
        const int k3 = s.K;
        if (found(k3)) {
            s.M = ContinueElement(s.M, [&](int k4) { return k4 != k3 && crossingBar(k4); });
            const int k4 = s.M;
            if (found(k4)) {
                if (XSpan(Top(i), a, 3)) {
                    const int middle = PickExtremeStroke(c3, k3, k4, "M");
                    s.N = ContinueElement(s.N, [&](int u2) {
                        return IsVerticalLike(u2, "B") && XInsideSpan(Top(u2), Left(a), Bottom(i), 10)
                               && near(Top(u2).Y, Top(i).Y, 10) && near(Bottom(u2).Y, Left(middle).Y, 10);
                    });
                }
                int u3 = 0;
                if (found(s.N)) {
                    const int u2 = s.N;
                    s.U = ContinueElement(s.U, [&](int u3) {
                        return IsVerticalLike(u3, "B") && SameYSpan(u3, u2)
                               && XInsideSpan(Top(u3), Bottom(i), Right(a), 10);
                    });
                    u3 = s.U;
                }
                if (found(u3))
                    addRadical8("R6.50", 1044, i, a, c3, k3, k4, s.N, u3);
                else
                    addRadical8("R6.50", 1027, i, a, c3, k3, k4);
            }
        }
        // A vertical beside i in slot D, or an element number in slot M, ends the stage before
        // R6.51. That covers a k4 found just above, whether or not its record was made.
        if (found(s.D) || found(s.M))
            return;
        rule6_51(sd);
        return;
    }
    // R6.52 (433).
    sd.L1 = FirstElement([&](int l1) { return LeftFallerMeetsStroke(l1, i, s.K, false); });
    const int L1 = sd.L1;
    if (found(L1)) {
        const int R1 = s.K;
        // A pair of falling strokes L1 and R1 has been met, and from here the stage ends with or
        // without a record. sd.L1 stays set, which also keeps R6.54 from pairing the bar with the
        // vertical.
        if (anyElement([&](int x8) { return IsOnlyStrokeAbove(x8, a, 1, 5); }))
            return;
        if (10 * (Centre(a).Y - Top(i).Y) >= H(i))
            return;
        // A left-falling stroke numbered just before the bar and ending at it shows that the bar
        // belongs to another shape. The test a > 1 keeps a - 1 from becoming 0, which is not an
        // element number.
        if (a > 1 && IsLeftFalling(a - 1)
            && (PointsNear(Bottom(a - 1), Left(a))
                || (XInsideStroke(Bottom(a - 1), a, 8) && near(Bottom(a - 1).Y, Top(a).Y, 15))))
            return;
        if (addRadical("R6.52", 433, a, i, L1, R1)) {
            // The mark is set at once when the vertical starts below the bar's top. Otherwise the
            // bar must lie close to the vertical's top, L1 must be longer than R1 and start near
            // the bar, and R1 must start clear of the bar and no further from the vertical than
            // from it.
            bool mark = Top(i).Y > Top(a).Y;
            if (!mark) {
                mark = 20 * (Centre(a).Y - Top(i).Y) < Bottom(i).Y - Centre(a).Y && Len(L1) > Len(R1)
                       && 3 * DistanceToStroke(Top(L1), a) < Len(L1) && DistanceToStroke(Top(R1), a) > U()
                       && DistanceToStroke(Left(R1), i) <= DistanceToStroke(Top(R1), a);
            }
            if (mark)
                currentRadical().ExtraWords(4) = 956;
        }
        return;
    }
    // R6.53 (552).
    sd.z = FirstElement([&](int z) {
        if (!(IsDotStroke(z, 1, 6) && near(Left(z).X, Bottom(i).X, 7) && Left(z).Y > Top(i).Y
              && Bottom(z).Y < Bottom(i).Y + U() && Centre(z).X >= Centre(i).X))
            return false;
        const bool crosses = StrokesCross(i, z);
        // A dot may cut the vertical if less than a third of it lies to the left: with Len(z) 30 a
        // crossing 9 from its left end passes and 10 fails.
        return !crosses || Len(z) > 3 * (C1().X - Left(z).X);
    });
    if (found(sd.z) && !anyElement([&](int y) { return MeetsStrokeFromAbove(y, a, 1, 5); }) && !sd.right
        && !sd.left)
        addRadicalIfInOrder("R6.53", 552, a, i, sd.z);
}

// Stage 5, R6.54 (954, 294).
void rule6_54(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    // These were set by stage 4. Even if no record came of it, finding c3, L1 or z means that more
    // than a bar and a vertical is present, so the plain pair is not recorded.
    if (found(sd.c3) || found(sd.L1) || found(sd.z))
        return;
    if (!(Bottom(i).Y - Bottom(s.a).Y > 2 * (Top(s.a).Y - Top(i).Y)))
        return;
    if (anyElement([&](int x) { return LeftFallerMeetsStroke(x, i, s.a, false); }))
        return;
    // a is taken from the slot only now, because the search just above hands slot a to
    // LeftFallerMeetsStroke as its output argument.
    const int a = s.a;
    const int k9 = FirstElement([&](int k9) {
        return Kind(k9) == 19 && YInsideSpan(Top(k9), Left(a), Bottom(i), 10) && near(Bottom(k9).Y, Bottom(i).Y, 10)
               && XSpan(Bottom(i), k9, 5);
    });
    if (found(k9)) {
        const int p9 = FirstElement([&](int p9) {
            return KindIs(p9, {15, 17}) && YInsideSpan(Top(p9), Right(a), Bottom(i), 5)
                   && near(Left(p9).X, Right(i).X, 10) && near(Right(p9).X, Right(a).X, 5);
        });
        if (found(p9)) {
            addRadical("R6.54", 954, i, a, k9, p9);
            return;
        }
    }
    if (anyElement([&](int q) {
            if (SameYSpan(i, q) && near(Top(q).Y, Bottom(a).Y, 20) && XSpan(Top(q), a, 40) && W(q) < W(a))
                return true;   // A
            if (q != i && q != a && XSpan(Top(q), a, 4) && YSpan(Top(q), i, 10))
                return true;   // B
            if (KindIs(q, {19, 41}) && CentreWithinXSpanOf(a, q) && YSpan(Top(i), q, 5)
                && near(Bottom(q).Y, Bottom(i).Y, 15))
                return true;   // C
            if (KindIs(q, {20, 42}) && CentreWithinXSpanOf(q, a) && XSpan(Bottom(i), q, 7)
                && near(Bottom(i).Y, Top(q).Y, 15))
                return true;   // D
            return q != a && (IsDotLikeElement(q) || KindIs(q, {2, 3, 4})) && XInsideStroke(Bottom(i), q, 5)
                   && YInsideStroke(Centre(q), i, 0);   // E
        }))
        return;
    const bool crosses = StrokesCross(i, a);
    // Bar and vertical may cross once, close to the top: for a vertical from 0 to 120 a crossing
    // at 19 gives 95 < 101 and passes, at 20 it gives 100 < 100 and fails.
    if (crosses && !(CrossingCount == 1 && 5 * (C1().Y - Top(i).Y) < Bottom(i).Y - C1().Y))
        return;
    if (a > 1 && KindIs(a - 1, {10, 20}) && SameXSpan8(a - 1, a) && PointsRoughlyNear(Last(a - 1), Right(a)))
        return;
    if (!(H(a) > 2 * (Top(i).Y - Bottom(a).Y)))
        return;
    if (Tag(i, 10) == 285 || Tag(i, 10) == 2222)
        return;
    // The reach is measured before the record is tried, as that may change the members. It is
    // stored only if i was absorbed, the sign that the record was made: a foot at 180 and a bar
    // top at 60 store 120.
    const int reach = Bottom(i).Y - Top(a).Y;
    addRadicalIfInOrder("R6.54", 294, a, i);
    if (Absorbed(i))
        currentRadical().ExtraWords(1) = reach;
}

// Stage 7, R6.56 to R6.60: a base bar a2 under the vertical.
void stage7(Seed& sd)
{
    const int i = sd.i;
    Slots& s = sd.s;
    // Slot a changes its meaning here: the top bar is forgotten and the nearest bar at the foot
    // takes its place, if there is one. R6.62 to R6.65 test the same slot later and run only
    // without such a base bar.
    s.a = MinElementBy(
        [&](int g) {
            return Kind(g) == 2 && (XSpan(Bottom(i), g, 4) || (Tag(g, 1) == -1 && XSpan(Bottom(i), g, 10)))
                   && near(Bottom(i).Y, Centre(g).Y, 15);
        },
        [&](int g) { return DistanceToStroke(Bottom(i), g); }, 1000);
    if (found(s.a)) {
        const int a2 = s.a;
        const int x = FirstElement(
            [&](int x) { return CrossesVertical(a2, x, 7) && YInsideSpan(Top(a2), Top(x), Bottom(x), 5); });
        if (found(x) && anyElement([&](int y) {
                return y != x && IsVerticalLike(y, "L") && XSpan(Top(y), a2, 7) && YSpan(Top(a2), y, 5);
            }))
            s.a = 0;
    }
    if (!found(s.a))
        return;
    // R6.56 (958).
    s.H1 = s.H2 = 0;
    // The shape is a kind-66 element on the vertical with one bar below it, one above and one at
    // the vertical's top, and two dots inside it. Each part is looked up only if the one before
    // was found. h1 and h2 stay in their slots, and R6.57 and R6.58 continue after them.
    const int p = FirstElement([&](int p) { return Kind(p) == 66 && IsWithinYSpanOf(p, i) && IsWithinXSpanOf(i, p); });
    if (found(p)) {
        s.H1 = FirstElement([&](int h1) {
            return Kind(h1) == 2 && IsWithinXSpanOf(i, h1) && YInsideSpan(Top(h1), Bottom(p), Bottom(i), 10);
        });
        if (found(s.H1)) {
            s.H2 = FirstElement([&](int h2) {
                return Kind(h2) == 2 && IsWithinXSpanOf(i, h2) && YInsideSpan(Bottom(h2), Top(i), Top(p), 10);
            });
            if (found(s.H2)) {
                const int h3 = FirstElement([&](int h3) {
                    return KindIs(h3, {2, 3}) && XSpan(Top(i), h3, 5) && near(Top(i).Y, Centre(h3).Y, 10);
                });
                if (found(h3)) {
                    const int d1 = FirstElement([&](int d1) {
                        return IsDotStroke(d1, 3, 3) && IsInsideElement(d1, p) && Right(d1).X < Right(i).X + U();
                    });
                    if (found(d1)) {
                        const int d2 = FirstElement([&](int d2) {
                            return d2 != d1 && IsDotStroke(d2, 3, 3) && IsInsideElement(d2, p)
                                   && Left(d2).X > Left(i).X - U();
                        });
                        if (found(d2)) {
                            addRadical8("R6.56", 958, i, p, s.H1, s.H2, h3, d1, s.a, d2);
                            s.a = 0;
                        }
                    }
                }
            }
        }
    }
    if (Kind(i) != 1 || !found(s.a))
        return;
    const int a2 = s.a;
    s.B = FirstElement([&](int q) {
        if (!(q != a2 && IsHorizontalLike(q, "B")
              && (XSpan(Top(i), q, 5)
                  || (near(Left(q).X, Top(i).X, 15)
                      && (near(Right(q).X, Right(a2).X, 5) || XInsideSpan(Right(q), Top(i), Right(a2), 4))))
              && YInsideSpan(Centre(q), Bottom(i), Top(i), 7)))
            return false;
        const bool crosses = StrokesCross(i, q);
        // A crossing counts if it lies below the top by more than U() or by more than a fifth of
        // H(i), whichever is smaller. With H(i) 20 and U() 5 a depth of 5 passes, as 20 < 25, and
        // 4 fails.
        return !crosses || C1().Y - Top(i).Y > U() || H(i) < 5 * (C1().Y - Top(i).Y);
    });
    const int q = s.B;
    if (!found(q) || !IsHorizontalLike(q, "B"))
        return;
    // Tested anew so that CrossingCount and C1() describe i and q. R6.57 also takes a bar crossed
    // near its left end: for q from 0 to 100 a crossing at 28 gives 72 > 70 and passes, at 29 it
    // gives 71 > 72.5 and does not. Other crossings go on to R6.58 and the rules after it.
    const bool cross = StrokesCross(i, q);
    if (!cross || (CrossingCount == 1 && Right(q).X - C1().X > 2.5 * (C1().X - Left(q).X))) {
        // R6.57 (71, 413, 301).
        s.H1 = ContinueElement(s.H1, [&](int r) {
            return Kind(r) == 1 && XInsideSpan(Bottom(r), Left(a2), Top(i), 10) && Top(r).Y > Top(i).Y
                   && near(Bottom(r).Y, Bottom(i).Y, 10);
        });
        if (found(s.H1)) {
            addRadical("R6.57", 71, i, a2, q, s.H1);
            return;
        }
        const int sx = FirstElement([&](int x) {
            return Kind(x) == 40 && PointsRoughlyNear(Left(a2), First(x)) && PointsRoughlyNear(Right(a2), Last(x));
        });
        if (found(sx)) {
            addRadical("R6.57", 413, i, a2, q, sx);
            return;
        }
        // t and u make no record; either one shows that the two bars belong to a larger shape and
        // blocks code 301. t is looked for only with a kind-4 q over a base bar whose tag 1 is -1.
        int t = 0;
        if (Kind(q) == 4 && Tag(a2, 1) == -1)
            t = FirstElement([&](int t) {
                return Kind(t) == 3 && SameYSpan(t, q) && XInsideSpan(Top(i), Top(t), Top(q), 0)
                       && Left(i).X - W(a2) < Left(t).X;
            });
        const int u = FirstElement([&](int u) {
            if (Kind(u) == 32 && CentreWithinXSpanOf(a2, u) && IsWithinXSpanOf(i, u)
                && YInsideSpan(Right(u), Bottom(q), Top(a2), 0))
                return true;
            if (Kind(u) == 20 && SameYSpan(u, i) && PointsNear(Left(u), Top(i))
                && XInsideSpan(Bottom(u), Bottom(i), Right(a2), 20))
                return true;
            if (u != q && u != a2 && CrossesHorizontal(i, u, Bottom(i).Y))
                return true;
            return IsHorizontalLike(u, "B") && SameXSpan8(q, u) && YInsideStroke(Left(u), i, 8);
        });
        if (!found(t) && !found(u))
            addRadical("R6.57", 301, i, q, a2);
        return;
    }
    // R6.58 (334, 1319, 217 with 7, 215).
    s.H1 = ContinueElement(s.H1, [&](int r2) {
        return r2 != q && r2 != a2 && Kind(r2) == 2 && XSpan(Top(i), r2, 5) && YSpan(Top(r2), i, 10);
    });
    const int r2 = s.H1;
    if (found(r2)) {
        s.H2 = ContinueElement(s.H2, [&](int r3) {
            return r3 != q && r3 != a2 && Kind(r3) == 2 && SameXSpan8(r3, r2) && YSpan(Top(r3), i, 10);
        });
        const int r3 = s.H2;
        if (found(r3)) {
            // One further active element across the vertical stops code 334, and the rule then
            // ends without falling back to a record with fewer bars.
            if (!anyElement([&](int x) {
                    return IsActiveElement(x) && IsNotAmong(x, i, a2, q, r2, r3, 0, 0, 0) && IsWithinXSpanOf(i, x)
                           && IsWithinYSpanOf(x, i);
                })) {
                if (addRadical8("R6.58", 334, i, a2, q, r2, r3))
                    currentRadical().KeyPointA.X = 88;
            }
            return;
        }
        const int s2 = FirstElement([&](int s2) {
            return Kind(s2) == 66 && SameXSpan8(s2, r2) && near(Top(s2).Y, Top(i).Y, 10)
                   && Top(PickExtremeStroke(a2, q, r2, "T")).Y > Bottom(s2).Y;
        });
        if (found(s2)) {
            addRadical8("R6.58", 1319, i, a2, q, r2, s2);
            return;
        }
        const int t2 = FirstElement([&](int t2) {
            return Kind(t2) == 3 && PointInsideBox(Top(i), Left(t2), Right(t2), 5, 40) && CentreWithinXSpanOf(t2, q);
        });
        if (found(t2)) {
            // Two records come from this shape. The key point of the first is written before the
            // second is added, because currentRadical() would then mean the second.
            if (addRadical("R6.58", 217, i, t2, q))
                currentRadical().KeyPointA = Bottom(i);
            addRadical("R6.58", 7, r2, a2);
            return;
        }
        const bool crosses = StrokesCross(i, a2);
        if (crosses && W(a2) < 4 * (Bottom(i).Y - C1().Y))
            return;
        addRadical("R6.58", 215, i, a2, q, r2);
        return;
    }
    // W(q) > 0 guards the division, and the cast keeps the fraction: 70 / 100 in whole numbers
    // would be 0. A base bar under 0.8 of the upper one, as 0.7 here, goes to R6.59 unless its tag
    // 1 is -1.
    if (W(q) > 0 && double(W(a2)) / W(q) < 0.8 && Tag(a2, 1) != -1) {
        // R6.59 (652, 99).
        const int u2 = FirstElement([&](int u2) {
            return Kind(u2) == 3 && PointBetweenPoints(Top(i), Left(u2), Right(u2), Top(u2), Bottom(u2));
        });
        if (found(u2)) {
            addRadical("R6.59", 652, i, a2, q, u2);
            return;
        }
        // Code 99 is offered with the vertical first and then with the upper bar first. The second
        // try is made only if i is not absorbed yet, so the same strokes are not recorded twice.
        addRadicalIfInOrder("R6.59", 99, i, q, a2);
        if (!Absorbed(i))
            addRadicalIfInOrder("R6.59", 99, q, i, a2);
        if (Absorbed(i))
            currentRadical().KeyPointA = PadPoint{currentRadical().Topmost.X, Bottom(q).Y};
        return;
    }
    // R6.60 (158, 25, 652, 137).
    const int w2 = FirstElement([&](int w2) {
        if (!(Kind(w2) == 3 && (near(Right(w2).X, Right(a2).X, 5) || XInsideSpan(Right(w2), Bottom(i), Right(a2), 5))
              && near(Right(w2).Y, Top(i).Y, 5) && near(Left(q).X, Left(a2).X, 4)
              && Right(w2).Y < Right(q).Y + U() && Left(w2).Y > Bottom(a2).Y))
            return false;
        const bool crosses = StrokesCross(w2, a2);
        return crosses && 3 * Dist(C1(), Left(w2)) > Dist(C1(), Top(w2));
    });
    if (found(w2)) {
        const int x2 = FirstElement([&](int x2) {
            return Kind(x2) == 13 && PointInsideBox(Top(x2), Left(w2), Right(w2), 20, 20) && Top(x2).Y > Bottom(a2).Y
                   && Right(a2).X + W(a2) > Right(x2).X;
        });
        int y2 = 0;
        if (found(x2))
            y2 = FirstElement([&](int y2) {
                return KindIs(y2, {2, 3}) && YSpan(Left(y2), x2, 20) && near(Left(y2).X, Left(x2).X, 20);
            });
        if (found(y2))
            addRadical8("R6.60", 158, i, a2, q, w2, x2, y2);
        else
            addRadical("R6.60", 25, i, a2, q, w2);
        return;
    }
    const int z2 = FirstElement([&](int z2) {
        return z2 != q && Kind(z2) == 3 && PointBetweenPoints(Top(i), Left(z2), Right(z2), Top(z2), Bottom(z2))
               && Bottom(z2).Y < Top(a2).Y && Centre(z2).Y < Top(q).Y;
    });
    if (found(z2)) {
        addRadical("R6.60", 652, i, a2, q, z2);
        return;
    }
    auto uprightOnBar = [&](int x) { return x != i && IsVerticalLike(x, "L") && XSpan(Top(x), a2, 20); };
    int count = CountElements([&](int x) { return uprightOnBar(x) && IsWithinYSpanOf(a2, x); });
    // 100 simply lies above the limit of 2 tested below: one other upright with the same Y span as
    // i is enough to refuse the shape, while of the uprights merely counted one is tolerated and
    // two are not.
    if (anyElement([&](int x) { return uprightOnBar(x) && SameYSpan(i, x); }))
        count = 100;
    const int y4 = FirstElement([&](int y4) {
        if (IsVerticalLike(y4, "B") && y4 != i && IsWithinYSpanOf(q, y4) && XInsideSpan(Centre(y4), Left(q), Right(q), 8))
            return true;
        if (Kind(y4) == 66 && YInsideSpan(Bottom(y4), Top(q), Bottom(a2), 0) && XSpan(Bottom(i), y4, 5))
            return true;
        return Kind(y4) == 43 && SameYSpan10(y4, i) && SameXSpan8(y4, a2);
    });
    bool over187 = false;
    // The list of records starts at index 1 and ends at the first Code of 0. A vertical whose top
    // lies right under a 187 record is taken to go with it, and code 137 is held back.
    for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[r].Code != 0; ++r) {
        const TRecognizedRadical& rad = RecognizedRadicals[r];
        if (RadicalCodeIsAnyOf(r, {187}) && XInsideSpan(Top(i), rad.Leftmost, rad.Rightmost, 5)
            && near(rad.Bottommost.Y, Top(i).Y, 15)) {
            over187 = true;
            break;
        }
    }
    if (count < 2 && !found(y4) && !over187) {
        if (addRadical("R6.60", 137, i, a2, q)) {
            currentRadical().KeyPointB = Left(q);
            if (Tag(a2, 1) == -1)
                currentRadical().ExtraWords(3) = 1886;
        }
    }
}

// Stage 8, R6.61 (3636, 272).
void rule6_61(Seed& sd)
{
    const int i = sd.i;
    if (Kind(i) != 1 || SequenceMode)
        return;
    // R3 is a local output and not a shared slot. It is filled by the call to
    // LeftFallerMeetsStroke at the start of the test, so the check on Top(R3) must stay behind
    // that call.
    int R3 = 0;
    const int L3 = FirstElement([&](int l3) {
        return LeftFallerMeetsStroke(l3, i, R3, false) && Top(l3).Y > Top(i).Y && Top(R3).Y > Top(i).Y;
    });
    if (!found(L3))
        return;
    const int h7 = FirstElement([&](int h7) {
        return CrossesHorizontal(i, h7, Bottom(i).Y - HPart(i, 5)) && Bottom(h7).Y > Bottom(R3).Y;
    });
    if (found(h7)) {
        const int h8 = FirstElement([&](int h8) {
            return Kind(h8) == 2 && SameXSpan8(h8, h7) && YInsideSpan(Top(h8), Bottom(R3), Bottom(i), 0);
        });
        if (found(h8)) {
            addRadical8("R6.61", 3636, i, L3, R3, h7, h8);
            return;
        }
    }
    // One match is enough to end the rule. A bar h7 that found no h8 is caught here too, since the
    // third test is the same call that found h7; code 272 is thus kept for a vertical without such
    // a bar.
    if (anyElement([&](int v) {
            if (Kind(v) == 4 && YInsideSpan(Bottom(v), Top(i), Top(L3), 20) && near(Right(v).X, Right(L3).X, 20)
                && near(Left(v).X, Left(L3).X, 20))
                return true;
            if (CrossesHorizontal(i, v, Top(L3).Y))
                return true;
            if (CrossesHorizontal(i, v, Bottom(i).Y - HPart(i, 5)))
                return true;
            if (IsHookedElement(v, 0) && IsBesideVertically(v, i))
                return true;
            return Kind(v) == 3 && PointInsideBox(Top(i), Left(v), Right(v), 40, 5) && Left(L3).X < Left(v).X + U();
        }))
        return;
    if (Kind(R3) == 1 && SameYSpan(i, L3) && SameYSpan(i, R3))
        return;
    addRadicalIfInOrder("R6.61", 272, i, L3, R3);
    if (!Absorbed(i))
        addRadicalIfInOrder("R6.61", 272, L3, i, R3);
    if (Absorbed(i))
        currentRadical().ExtraWords(4) = 1067;
}

// Stage 8, R6.62 to R6.65: a stroke j5 falling to the left from i's top.
void rules6_62To6_65(Seed& sd)
{
    const int i = sd.i;
    if (Kind(i) != 1 || found(sd.s.a))
        return;
    const int j5 = FirstElement([&](int j5) {
        if (!((Kind(j5) == 3 || (Kind(j5) == 2 && Left(j5).Y > Right(j5).Y)) && 2 * H(i) > H(j5)))
            return false;
        if (Tag(j5, 10) == 2009)
            return true;
        if (!PointInsideBox(Top(i), Top(j5), Bottom(j5), 8, -8))
            return false;
        const bool crosses = StrokesCross(i, j5);
        if (!crosses) {
            const int toTop = DistanceToStroke(Top(i), j5);
            const int toBottom = DistanceToStroke(Bottom(i), j5);
            return toTop < toBottom;
        }
        // One crossing in the top quarter is allowed: with H(i) 100 a depth of 24 gives 96 and
        // passes, 25 gives 100 and fails.
        return CrossingCount == 1 && H(i) > 4 * (C1().Y - Top(i).Y);
    });
    if (!found(j5))
        return;
    // R6.62 (2060).
    const int k5 = FirstElement([&](int k5) {
        if (!(Kind(k5) == 3
              && (SameXSpan8(k5, j5)
                  || (k5 == j5 - 1 && XInsideStroke(Right(k5), j5, 40) && YInsideStroke(Bottom(k5), j5, 40)))))
            return false;
        // j5 is not excluded by number; it drops out because neither strict comparison of the
        // bottoms holds for a stroke against itself. A k5 ending above j5 passes with nothing
        // between the two, a lower one must be nearer to the top of i.
        if (Bottom(k5).Y < Bottom(j5).Y && NothingBetweenVertically(k5, j5))
            return true;
        if (!(Bottom(k5).Y > Bottom(j5).Y))
            return false;
        const int toK = DistanceToStroke(Top(i), k5);
        const int toJ = DistanceToStroke(Top(i), j5);
        return toK < toJ;
    });
    int m6 = 0;
    if (found(k5)) {
        const int l5 = FirstElement([&](int l5) {
            return Kind(l5) == 2 && PointInsideBox(Left(l5), Left(k5), Top(k5), 5, 5)
                   && Right(k5).X + W(k5) < Right(l5).X;
        });
        if (found(l5))
            m6 = FirstElement([&](int m6) {
                return Kind(m6) == 3 && Bottom(m6).Y < Bottom(i).Y && Top(m6).Y > Bottom(l5).Y
                       && Left(m6).X >= Left(i).X && Right(l5).X + WPart(l5, 3) > Right(m6).X;
            });
        // l5 and m6 together point to a larger shape and let the seed go on to R6.63. Without them
        // k5 ends the seed, with a record only if j5 is of kind 3.
        if (!found(m6)) {
            if (Kind(j5) == 3)
                addRadical("R6.62", 2060, j5, k5, i);
            return;
        }
    }
    // R6.63 (218, 811, 97, 217, 448).
    const int f5 = FirstElement([&](int f5) {
        return f5 != j5 && IsHorizontalLike(f5, "L") && XSpan(Top(i), f5, 5) && YSpan(Bottom(f5), i, 7)
               && Bottom(f5).Y > Bottom(j5).Y - U();
    });
    // With a bar f5 on the vertical, the shapes that have an extra part are tried first and the
    // plain 217 last. Each path below returns, so R6.64 and R6.65 see only verticals without f5.
    if (found(f5)) {
        const int o5 = FirstElement([&](int o5) {
            return o5 != j5 && KindIs(o5, {3, 4}) && XInsideSpan(Centre(o5), Left(f5), Right(f5), 7)
                   && YSpan(Centre(o5), i, 5);
        });
        if (Kind(j5) != 3 || found(o5))
            return;
        const int p5 = FirstElement([&](int p5) {
            return Kind(p5) == 66 && XSpan(Bottom(i), p5, 5) && near(Bottom(i).Y, Top(p5).Y, 10);
        });
        if (found(p5)) {
            addRadical("R6.63", 218, i, j5, f5, p5);
            return;
        }
        const int q7 = FirstElement([&](int q7) {
            return IsVerticalLike(q7, "L") && SameYSpan(q7, i) && XInsideSpan(Top(q7), Top(i), Right(f5), 7);
        });
        if (found(q7)) {
            addRadical("R6.63", 811, i, j5, f5, q7);
            return;
        }
        if (anyElement([&](int r7) {
                return KindInSet(r7, {20, 42, 148}) && Top(r7).Y > Top(j5).Y && Bottom(r7).Y < Bottom(i).Y
                       && near(Top(i).X, First(r7).X, 15);
            }))
            return;
        int t7 = 0;
        const int s7 = FirstElement([&](int s7) {
            return ClosesFrameWith(s7, f5, t7, false, 0) && XInsideSpan(Top(i), Centre(s7), Centre(t7), 5);
        });
        if (found(s7)) {
            addRadical8("R6.63", 97, i, j5, f5, s7, t7);
        } else if (addRadical("R6.63", 217, i, j5, f5)) {
            currentRadical().KeyPointA = Bottom(i);
            currentRadical().KeyPointB = Bottom(f5);
        }
        return;
    }
    const int u5 = FirstElement([&](int u5) {
        return Kind(u5) == 2 && XSpan(Top(j5), u5, 10) && YInsideSpan(Top(u5), Top(j5), Top(i), 15);
    });
    if (found(u5)) {
        if (!anyElement([&](int w) { return KindIs(w, {5, 10, 12, 15, 17, 20}) && PointsRoughlyNear(Top(i), Left(w)); }))
            addRadical("R6.63", 448, i, j5, u5);
        return;
    }
    // R6.64 (649).
    const int h66 = FirstElement([&](int h) {
        return Kind(h) == 66 && near(Bottom(h).Y, Top(j5).Y, 10) && Bottom(h).Y < Top(i).Y + U()
               && XSpan(Top(j5), h, 0);
    });
    // A kind-66 element above j5 widens the search for a kind-4 r: the stroke may then start as
    // far right as that element's right side, and from just above its bottom, instead of being
    // bound by j5.
    const bool hasH66 = found(h66);
    const int r = FirstElement([&](int r) {
        if (Kind(r) == 4 && Top(r).X > Left(i).X - U()
            && (Top(r).X < Right(j5).X || (hasH66 && Top(r).X < Right(h66).X))
            && (Top(r).Y > Top(j5).Y || (hasH66 && Top(r).Y > Bottom(h66).Y - U()))
            && Top(i).Y + HPart(i, 2) > Top(r).Y)
            return true;
        return Kind(r) == 11 && Left(r).X > Left(i).X - U() && Left(r).X < Right(j5).X && Left(r).Y > Top(j5).Y
               && Top(i).Y + HPart(i, 2) > Left(r).Y && Top(r).Y > Top(j5).Y;
    });
    int sx = 0;
    if (found(r)) {
        // A kind-11 element supplies both strokes by itself and is passed twice, as sx and as r. A
        // kind-4 r needs a separate stroke x that starts near the vertical and is not much longer
        // than r.
        sx = Kind(r) == 11 ? r : FirstElement([&](int x) {
            return x != j5 && KindIs(x, {2, 3}) && Left(x).X < Right(r).X + U() && Left(x).X > Left(i).X - U()
                   && Right(x).X > Top(r).X && YSpan(Left(x), r, 20) && Len(x) < Len(r) + U();
        });
    }
    if (found(sx)) {
        // A further element to the right blocks code 649, except under a kind-66 element; a frame
        // of kind 32, 37, 47 or 53 around j5 does not count. If blocked, the seed is not finished
        // and goes on to R6.65.
        if (hasH66 || !anyElement([&](int t) {
                return IsNotAmong(t, i, j5, sx, r, 0, 0, 0, 0) && Top(t).Y + HPart(t, 2) > Top(j5).Y
                       && Left(t).X + WPart(t, 2) > Right(i).X
                       && !(KindIs(t, {32, 37, 47, 53}) && IsMostlyInsideElement(j5, t));
            })) {
            addRadical("R6.64", 649, i, j5, sx, r);
            return;
        }
    }
    // R6.65 (2060, 652, 2009).
    const bool crosses = StrokesCross(i, j5);
    bool goOn = false;
    if (!crosses) {
        if (Bottom(i).Y > Bottom(j5).Y) {
            goOn = true;
        } else {
            // DistanceToStroke also sets NearestStrokePoint, so the call has to come before that
            // point is read. The vertical's top must lie to the right of the point of j5 nearest
            // to its centre.
            const int d = DistanceToStroke(Centre(i), j5);
            goOn = d > 0 && Top(i).X > NearestStrokePoint.X;
        }
    }
    // A crossing is accepted in the top third: for a vertical from 0 to 90, one at 29 gives 58 <
    // 61 and passes, one at 30 gives 60 < 60 and fails. CrossingCount is tested first, since
    // without a crossing C1() says nothing about this pair.
    if (!goOn)
        goOn = CrossingCount > 0 && 2 * (C1().Y - Top(i).Y) < Bottom(i).Y - C1().Y && Kind(j5) == 3;
    if (!goOn)
        return;
    const int x = FirstElement([&](int x) {
        if (Kind(x) == 3 && XSpan(Bottom(i), x, 5) && YInsideSpan(Centre(x), Top(j5), Bottom(i), 5)
            && Top(x).Y > Top(j5).Y && Bottom(x).Y < Bottom(i).Y)
            return true;
        return IsDotLikeElement(x) && XSpan(Bottom(i), x, 4) && near(Bottom(x).Y, Bottom(i).Y, 10);
    });
    if (SequenceMode && anyElement([&](int y) {
            return KindIs(y, {2, 3, 4}) && IsWithinYSpanOf(y, i)
                   && (IsWithinXSpanOf(i, y) || near(Right(i).X, Left(y).X, 10));
        }))
        return;
    if (found(x)) {
        if (Kind(x) == 3)
            addRadicalIfInOrder("R6.65", 2060, j5, x, i);
        else
            addRadical("R6.65", 652, i, j5, x);
        return;
    }
    // A flat j5 is held back while RecognitionPass is 1 or less and accepted later: W(j5) 60 with
    // H(j5) 30 has to wait, with 31 it does not.
    if (2 * H(j5) <= W(j5) && RecognitionPass <= 1)
        return;
    if (IsHorizontalLike(j5, "L") && anyElement([&](int z) {
            return z != j5 && IsHorizontalLike(z, "L") && Top(z).Y < Top(j5).Y && SameXSpan8(z, j5)
                   && NothingBetweenVertically(z, j5);
        }))
        return;
    if (SequenceMode && 5 * DistanceToStroke(Top(i), j5) >= H(i))
        return;
    addRadicalIfInOrder("R6.65", 2009, j5, i);
}

void block19Seed(int i)
{
    Seed sd;
    sd.i = i;
    findTopBar(sd);
    Slots& s = sd.s;
    if (found(s.a)) {
        rule6_44(sd);
        const int a = s.a;
        // R6.44 may have merged the vertical, so its kind is checked again here and before the
        // later stages, as a merge or a record can take it.
        if (Kind(i) == 1 && XSpan(Top(i), a, 20) && near(Top(i).Y, Bottom(a).Y, 5)) {
            sd.c = MinElementBy(
                [&](int c) {
                    return c != a && Kind(c) == 2
                           && (XSpan(Bottom(i), c, 4) || (Tag(c, 1) == -1 && XSpan(Bottom(i), c, 10)))
                           && near(Centre(c).Y, Bottom(i).Y, 10) && Centre(c).Y > Bottom(i).Y - HPart(i, 5);
                },
                [&](int c) { return DistanceToStroke(Bottom(i), c); });
            s.D = FirstElement([&](int d) {
                return IsVerticalLike(d, "B") && XSpan(Top(d), a, 5) && IsBesideVertically(i, d);
            });
            int f = 0;
            s.B = FirstElement([&](int e) {
                return FallersHangFromStroke(e, a, f) && XInsideSpan(Top(i), Left(e), Right(f), 4)
                       && Top(i).Y < Bottom(e).Y;
            });
            // Stage 3 needs the bottom bar without company: a second vertical beside i under the
            // top bar, or falling strokes hanging around it, leave the seed to the later stages.
            if (found(sd.c) && !found(s.D) && !found(s.B))
                stage3(sd);
            if (Kind(i) == 1 && (!found(sd.c) || !near(Centre(sd.c).Y, Bottom(i).Y, 30)))
                stage4(sd);
            if (Kind(i) == 1)
                rule6_54(sd);
        }
        // Stage 6, R6.55 (merges into kinds 20, 47).
        if (Kind(i) == 1) {
            // The merges put off by R6.44 are made now if no rule has taken the vertical. The
            // overhang must be under a fifth of the bar: W(top) 100 allows 19 and not 20.
            const int top = s.a;
            if (sd.right && W(top) > 5 * (Right(top).X - Top(i).X))
                mergeTraced("R6.55", top, i, 20, [&] { MergeStrokePair(top, i, 20); });
            else if (sd.left && W(top) > 5 * (Top(i).X - Left(top).X))
                mergeTraced("R6.55", top, i, 47, [&] { MergeStrokePair(top, i, 47); });
        }
    }
    if (Kind(i) != 1)
        return;
    // These three also run when a top bar was found but left the vertical free. stage7 comes first
    // because it decides slot a, which R6.62 to R6.65 read.
    stage7(sd);
    rule6_61(sd);
    rules6_62To6_65(sd);
}

}  // namespace

// Block 19, R6.44 to R6.65: the verticals.
void ruleSet6Block19()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 1)
            block19Seed(i);
    });
}

}  // namespace recogniser::set6first
