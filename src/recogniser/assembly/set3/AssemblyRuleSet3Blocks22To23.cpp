// Assembly set 3, blocks 22 and 23: kind-40 elements (and kind-13 ones
// bent back up) with an upright under or inside them or horizontals inside
// them; kind-42 elements (and kind-15 ones tagged 1025) with what meets
// their ends, what hangs under them, and their re-kinding to 148.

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

// One past the last element. It is the starting value for searches that may never run, so a single
// found() test covers both a skipped search and a failed one. With 12 elements it is 13.
int NotFound() { return PadElementCount + 1; }
// The rules read this point only after StrokesCross has succeeded earlier in the same condition.
// Keep that order, because the slot is shared and would otherwise hold a point from some earlier
// pair.
const PadPoint& C() { return CrossingPoints[1]; }
// Vertices are numbered from 1, so the count is also the number of the last vertex. The end-to-end
// tests below use it that way.
int VC(int e) { return El(e).VertexCount; }

// A left-falling stroke s (or a joined pair 29/30) under b's foot at point
// `foot`; with a left-falling s also the right-falling partner t, else t 0.
// Answers s, or not found.
int fallerPair(int level, const PadPoint& foot, int& t)
{
    // The height comes from `level` and only the X from `foot`, so a caller can look for strokes
    // that start on a horizontal while lining up with an upright that ends elsewhere. R3.69 does
    // this with r and k.
    const auto place = [&](int e) { return near(Top(e).Y, level, 10) && near(Top(e).X, foot.X, 10); };
    int s = FirstElement([&](int s) { return KindIs(s, {3, 29, 30}) && place(s); });
    t = 0;
    // Kinds 29 and 30 stand for both strokes and pass with t left at 0. A kind-3 stroke counts
    // only with its kind-4 partner at the same place; without one, the answer becomes not found.
    if (found(s) && Kind(s) == 3) {
        const int t1 = FirstElement([&](int t) { return Kind(t) == 4 && place(t); });
        if (found(t1))
            t = t1;
        else
            s = NotFound();
    }
    return s;
}

// R3.69 (l found).
void rule3_69(int i, int k, int l)
{
    if (KindIs(l, {13, 40})) {
        addRadical("R3.69", 596, i, k, l);
        return;
    }
    // Remembers that the search for q ran, even if it found nothing. The choice of H0 below
    // depends on this and not on whether q was found.
    bool qSearched = false;
    int q = NotFound();
    // Y grows downwards, so this asks for a horizontal whose top lies below the top of i.
    if (Kind(l) == 2 && Top(l).Y > Top(i).Y) {
        // An element not yet listed with i whose left end falls inside i rules out both the plain
        // form 1023 and the larger form 1867. The frame test after this block still runs.
        const int p = FirstElement([&](int p) {
            return p != k && !IsListedWith(p, i) && XInsideSpan(Left(p), Left(i), Right(i), 10)
                   && YInsideSpan(Left(p), Top(i), Bottom(i), 10);
        });
        if (!found(p)) {
            if (near(Bottom(k).Y, Bottom(i).Y, 10)) {
                addRadical("R3.69", 1023, i, k, l);
            } else {
                qSearched = true;
                q = FirstElement([&](int q) { return Kind(q) == 2 && IsWithinXSpanOf(i, q) && IsWithinYSpanOf(q, i); });
                int r = NotFound();
                if (found(q))
                    r = FirstElement([&](int r) {
                        return r != q && Kind(r) == 2 && XInsideSpan(Bottom(k), Left(r), Right(r), 3)
                               && YInsideSpan(Top(r), Bottom(i), Bottom(k), 8);
                    });
                if (found(r)) {
                    int t = 0;
                    // The falling strokes must start at the height of r but under the foot of k,
                    // which may end a little above or below r.
                    const int s = fallerPair(Bottom(r).Y, Bottom(k), t);
                    if (found(s))
                        addRadical8("R3.69", 1867, i, r, k, s, t, q, 0, 0);
                }
            }
        }
    }
    // Once q has been searched for, it replaces l completely: if q was not found, H0 is not found
    // either and the frame test is skipped. Otherwise the crossing horizontal l is used.
    const int H0 = qSearched ? q : l;
    // There is no return above after 1023 or 1867, so the frame form 1050 can be added for the
    // same seed as well. P starts at 0 and is passed by name for ClosesFrameWith to fill in.
    if (found(H0) && Kind(H0) == 2 && near(Top(k).Y, Centre(H0).Y, 20)) {
        int P = 0;
        const int u = FirstElement([&](int u) { return ClosesFrameWith(u, H0, P, false, 0); });
        if (found(u))
            addRadical8("R3.69", 1050, i, k, u, H0, P, 0, 0, 0);
    }
}

// R3.71 and R3.72 (a found, b and c not).
void rule3_71(int i, int a)
{
    // d, e, f, g and h form a chain in which each search runs only if the one before it succeeded.
    // Finding f is enough to settle the rule; g and h only decide which form is written.
    const int d = FirstElement([&](int d) { return Kind(d) == 1 && near(Top(d).Y, Bottom(i).Y, 10) && IsWithinXSpanOf(d, i); });
    int e = NotFound(), f = NotFound();
    if (found(d))
        e = FirstElement([&](int e) {
            return Kind(e) == 66 && IsWithinXSpanOf(d, e) && Top(e).Y > Bottom(i).Y && YInsideStroke(Bottom(e), d, 5);
        });
    if (found(e))
        f = FirstElement([&](int f) {
            return Kind(f) == 2 && YInsideSpan(Bottom(f), Bottom(e), Bottom(d), 20) && IsWithinXSpanOf(d, f);
        });
    if (found(f)) {
        const int g = FirstElement([&](int g) {
            return g != a && Kind(g) == 2 && SameXSpan8(g, f) && YInsideSpan(Bottom(g), Bottom(e), Bottom(d), 20);
        });
        int h = NotFound();
        if (found(g))
            h = FirstElement([&](int h) {
                return h != g && h != a && Kind(h) == 2 && SameXSpan8(h, f) && near(Bottom(h).Y, Bottom(d).Y, 20);
            });
        // The longer form needs both g and h. If g is found but h is not, g is dropped and the
        // five-member form 280 is written.
        if (found(h))
            addRadical8("R3.71", 1847, i, d, a, e, f, g, h, 0);
        else
            addRadical8("R3.71", 280, i, d, a, e, f, 0, 0, 0);
        return;
    }
    // R3.72
    const int m = FirstElement([&](int m) {
        // R3.72 expects a to stick out on both sides of i: m must start between the left ends of a
        // and i, and n between their right ends.
        return IsVerticalLike(m, "L") && XInsideSpan(Top(m), Left(a), Left(i), 40) && SameYSpan(m, i);
    });
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return KindIs(n, {13, 19}) && XInsideSpan(Top(n), Right(i), Right(a), 40) && SameYSpan(n, i);
        });
        if (found(n)) {
            addRadical("R3.72", 1866, i, a, m, n);
            return;
        }
    }
    // With no side strokes, the pair still counts, but only if a lies below the top of i by a
    // margin taken from the height of i. A horizontal level with the top is left alone.
    if (Top(a).Y - ElementHeightPart(i, 20) > Top(i).Y)
        addRadical("R3.72", 421, i, a);
}

// The rules run in order, and a candidate commits the seed: once k is found, R3.70 to R3.73 are
// not tried, and once a is found, R3.73 is not tried, even if nothing gets added. Widening the
// test for k or a therefore takes seeds away from the later rules.
void block22Seed(int i)
{
    // R3.67
    const int j = FirstElement([&](int j) {
        return (IsHorizontalLike(j, "B") && EndsMeetLoosely(i, 1, j, 1) && EndsMeetLoosely(i, VC(i), j, VC(j)))
               || (Kind(j) == 3 && EndsMeetLoosely(i, 1, j, 2) && Right(i).X - ElementWidthPart(i, 3) > Right(j).X);
    });
    if (found(j) && Kind(i) == 40) {
        // A kind-3 stroke accepted by the second alternative has already passed this width test.
        // The repeat matters for one accepted as horizontal-like, which gets 66 if it reaches too
        // far right.
        merge("R3.67", i, j, Kind(j) == 3 && Right(i).X - ElementWidthPart(i, 3) > Right(j).X ? 55 : 66);
        return;
    }
    // R3.68
    const int k = FirstElement([&](int k) {
        // The foot of k may be level with the bottom of i, level with its second vertex, or
        // anywhere lower. From the second pass on, a foot between the centre and the bottom of i
        // is accepted too.
        return KindIs(k, {1, 3}) && XInsideSpan(Top(k), Left(i), Right(i), 5)
               && (near(Bottom(k).Y, Bottom(i).Y, 10) || near(Bottom(k).Y, V(i, 2).Y, 10) || Bottom(k).Y > Bottom(i).Y
                   || (RecognitionPass > 1 && YInsideSpan(Bottom(k), Centre(i), Bottom(i), 5)))
               && Top(k).Y < Top(i).Y + ElementHeightPart(i, 5);
    });
    if (found(k)) {
        // i itself is excluded because k may well cross it; the kind-3 case further down even
        // requires that crossing.
        const int l = FirstElement([&](int l) {
            return l != i && IsActiveElement(l) && YInsideStroke(Bottom(l), k, 10) && XInsideStroke(Bottom(k), l, 10)
                   && StrokesCross(l, k);
        });
        if (found(l)) {
            rule3_69(i, k, l);
            return;
        }
        // k may run past the bottom of i by less than a fifth of its own height. A k 100 high
        // passes with 19 to spare below (95 < 100) but not with 20. If k ends at or above the
        // bottom of i, the right side is zero or negative and the test holds.
        if (Kind(k) == 1 && near(Bottom(k).Y, Bottom(i).Y, 10) && H(k) > 5 * (Bottom(k).Y - Bottom(i).Y)) {
            // If k rises above i, a horizontal m on its top and a kind-33 element n around i make
            // the larger form. If either is missing, control falls through to the plain pair
            // below.
            if (Top(k).Y < Top(i).Y) {
                const int m = FirstElement([&](int m) {
                    return Kind(m) == 2 && XInsideSpan(Top(k), Left(m), Right(m), 3) && near(Top(k).Y, Bottom(m).Y, 10);
                });
                if (found(m)) {
                    const int n = FirstElement([&](int n) {
                        return Kind(n) == 33 && YInsideSpan(Top(n), Bottom(m), Top(i), 10) && IsWithinXSpanOf(i, n)
                               && Bottom(n).Y > Bottom(i).Y && CentreWithinXSpanOf(m, n);
                    });
                    if (found(n)) {
                        addRadical("R3.68", 626, i, k, m, n);
                        return;
                    }
                }
            }
            // Such an element inside i suppresses the plain pair, and nothing else is tried for
            // this seed.
            const int o = FirstElement([&](int o) {
                return KindIs(o, {8, 9, 11}) && IsWithinXSpanOf(o, i)
                       && (IsBesideVertically(o, i) || (Bottom(o).Y < Bottom(i).Y && YInsideStroke(Vn(o), k, 5)));
            });
            if (!found(o))
                addRadical("R3.68", 238, i, k);
            return;
        }
        if (Kind(k) == 3 && Bottom(i).Y + ElementHeightPart(i, 3) < Bottom(k).Y && StrokesCross(i, k)
            && XInsideSpan(C(), Left(i), Right(i), 6))
            addRadical("R3.68", 911, i, k);
        return;
    }
    // R3.70
    const int a = FirstElement([&](int a) { return Kind(a) == 2 && IsWithinYSpanOf(a, i) && IsWithinXSpanOf(i, a); });
    if (found(a)) {
        const int b = FirstElement([&](int b) { return Kind(b) == 2 && IsWithinYSpanOf(b, i) && IsWithinXSpanOf(b, a); });
        if (found(b)) {
            addRadical("R3.70", 235, i, a, b);
            return;
        }
        const int c = FirstElement([&](int c) {
            return Kind(c) == 19 && XInsideSpan(Top(c), Left(a), Left(i), 20) && near(Top(c).Y, Top(i).Y, 10)
                   && Bottom(c).Y > Bottom(i).Y;
        });
        if (found(c)) {
            addRadical("R3.70", 400, i, a, c);
            return;
        }
        rule3_71(i, a);
        return;
    }
    // R3.73
    const int b = FirstElement([&](int b) {
        return Kind(b) == 41 && El(b).Tags(4) == 23 && YInsideSpan(Top(b), Top(i), Bottom(i), 10) && IsWithinXSpanOf(i, b);
    });
    if (found(b))
        addRadical("R3.73", 400, i, b);
}

// R3.80 and R3.81 (h not found, or v found).
void rule3_80(int i)
{
    // A kind-40 x must have no companion of its own and must directly follow i in element order,
    // skipping only i's own companion. For i = 5 that means 6, or 7 when 6 is the companion of 5.
    const int x = FirstElement([&](int x) {
        const bool kindOk = Kind(x) == 13 || (Kind(x) == 19 && El(x).Tags(11) == 6)
                            || (Kind(x) == 40 && El(x).Companions[1] == 0
                                && (x == i + 1 || (x == i + 2 && El(i).Companions[1] == i + 1)));
        return kindOk && near(Left(x).X, Left(i).X, 15) && Top(i).Y - DU() <= Top(x).Y && Top(x).Y <= Bottom(i).Y + DU()
               && Bottom(x).Y > Bottom(i).Y && Left(i).X + ElementWidthPart(i, 3) < Right(x).X;
    });
    if (!found(x)) {
        // R3.81
        const int z = FirstElement([&](int z) { return Kind(z) == 1 && (EndsMeet(i, 1, z, 2) || EndsMeet(i, 4, z, 1)); });
        // z may join at vertex 1 or at vertex 4 of i. The form is then chosen by height: 92 if z
        // starts above i, otherwise 93.
        if (found(z) && El(i).Tags(9) != 2)
            merge("R3.81", i, z, Top(z).Y < Top(i).Y ? 92 : 93);
        return;
    }
    // A horizontal of about the width of x, lying between the two, keeps i and x apart: the rule
    // ends with no merge and no radical.
    const int y = FirstElement([&](int y) {
        return IsHorizontalLike(y, "B") && CentreWithinXSpanOf(y, x) && W(y) < 1.5 * W(x) && IsWithinYSpanOf(y, x)
               && YInsideSpan(Left(y), Bottom(i), Bottom(x), 20);
    });
    if (found(y))
        return;
    // F says that the pad holds a recognised element that belongs to neither i nor x. In that case
    // the pair cannot be the whole character, and the last branch below is closed to it.
    const bool F = found(FirstElement([&](int z) {
        return z != i && z != x && IsRecognizedElement(z) && !IsListedWith(z, i) && !IsListedWith(z, x);
    }));
    // The top of x decides. Taking the parts as plain fractions, with i from 0 to 60 and F false,
    // a top at 10 gives 72, at 50 gives 70, and at 30 the two stay separate and name a character.
    // With F true and vertex 1 at 0, the top at 30 gives 72 and at 40 gives 70.
    if (Top(i).Y + ElementHeightPart(i, 3) > Top(x).Y || (F && V(i, 1).Y + ElementHeightPart(i, 2) >= Top(x).Y)) {
        merge("R3.80", i, x, 72);
    } else if (Bottom(i).Y - ElementHeightPart(i, 3) < Top(x).Y || F) {
        merge("R3.80", i, x, 70);
    } else {
        addRadical("R3.80", 1025, i);
        addRadical("R3.80", 160, x);
        directKanji("R3.80", 3594);
    }
}

// R3.75 to R3.79; answers false when R3.80 follows.
bool rule3_75(int i)
{
    // The answer is false when there is no h inside i, or when a stroke v starts at the first
    // vertex of i. Once past both tests it is true, even if none of the rules below adds anything,
    // and R3.80 is not tried.
    const int h = FirstElement([&](int h) {
        return Kind(h) == 2 && YInsideSpan(Centre(h), Top(i), Bottom(i), 10) && CentreWithinXSpanOf(i, h);
    });
    if (!found(h))
        return false;
    const int v = FirstElement([&](int v) {
        return (KindIs(v, {6, 106, 176}) && PointsRoughlyNear(V(i, 1), Top(v)) && Bottom(i).Y < V(v, 2).Y)
               || (IsVerticalLike(v, "B") && PointsRoughlyNear(V(i, 1), Top(v)) && !XInsideSpan(Top(v), Left(i), Right(i), 4)
                   && El(v).Tags(4) != 1726 && PointsRoughlyNear(Vn(i), Bottom(v)));
    });
    if (found(v))
        return false;
    // R3.75
    bool skip76 = false;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && XInsideSpan(Top(k), Left(i), Right(i), 4) && IsWithinYSpanOf(i, k);
    });
    if (found(k)) {
        const int l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "L")
                   && (PointInsideBox(Top(k), Left(l), Right(l), 5, 0) || near(Top(k).Y, Centre(l).Y, 15));
        });
        if (found(l)) {
            const int m = FirstElement([&](int m) {
                return Kind(m) == 2 && XInsideSpan(Top(k), Left(m), Right(m), 3) && YInsideSpan(Top(m), Bottom(l), Top(i), 10);
            });
            if (found(m)) {
                int o = 0;
                // The level here is the bottom of i itself. The answer o stays 0 when n is a
                // joined pair of kind 29 or 30.
                const int n = fallerPair(Bottom(i).Y, Bottom(k), o);
                if (found(n)) {
                    addRadical8("R3.75", 3583, l, m, k, n, o, i, h, 0);
                    skip76 = true;
                }
            }
        }
    }
    // Only a match of R3.76 skips R3.77 and R3.78. After a match of R3.75 this flag stays false,
    // so those two are still tried.
    bool skip78 = false;
    if (!skip76) {
        // R3.76
        int q = 0, r = 0;
        const int p = FirstElement([&](int p) { return JoinsAtCorner(p, i, q, r, false); });
        if (found(p)) {
            addRadical8("R3.76", 1517, i, h, p, q, r, 0, 0, 0);
            skip78 = true;
        }
    }
    if (!skip78) {
        // R3.77
        const int s = FirstElement([&](int s) {
            return (KindIs(s, {32, 37, 53}) && IsWithinYSpanOf(i, s) && near(Left(i).X, V(s, 2).X, 10))
                   || (IsLeftFalling(s) && PointsRoughlyNear(V(i, 1), Top(s)) && Bottom(s).Y > Bottom(i).Y);
        });
        int t = NotFound();
        if (found(s))
            t = FirstElement([&](int t) {
                return KindIs(t, {15, 17}) && YInsideSpan(Left(t), Bottom(i), Bottom(s), 10) && near(Left(t).X, Left(i).X, 10);
            });
        int u = NotFound();
        // A kind-1 or kind-3 s needs a short stroke u at its top as well as t. For kinds 32, 37
        // and 53, t alone is enough, and u stays not found.
        if (found(t) && KindIs(s, {1, 3}))
            u = FirstElement([&](int u) {
                return KindIs(u, {2, 3}) && Left(u).Y > Right(u).Y && PointsNear(Left(u), Top(s));
            });
        if (found(t) && (KindIs(s, {32, 37, 53}) || found(u))) {
            addRadical8("R3.77", 358, i, h, s, t, Member(u), 0, 0, 0);
        } else {
            // R3.78
            const int w = FirstElement([&](int w) {
                return KindIs(w, {1, 3}) && near(Top(w).Y, Top(i).Y, 20) && near(Right(w).X, Left(i).X, 20)
                       && Bottom(w).Y > Bottom(i).Y;
            });
            // The key point is set only if addRadical succeeded; otherwise currentRadical() would
            // not be the radical meant here.
            if (found(w) && Kind(w) == 3 && addRadical("R3.78", 1764, i, h, w))
                currentRadical().KeyPointA = V(i, 4);
        }
    }
    // R3.79
    if (Kind(i) == 42) {
        // The tags record whether h crosses i and runs on to the right of the crossing (63) or not
        // (360), and which element h is. They are written while i is still kind 42, before it
        // becomes 148.
        const bool crossed = StrokesCross(i, h) && C().X + ElementWidthPart(i, 10) < Right(h).X;
        El(i).Tags(11) = crossed ? 63 : 360;
        El(i).Tags(12) = h;
        rekind("R3.79", i, 148);
    }
    return true;
}

void block23Seed(int i)
{
    // R3.74
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 4}) && EndsMeetLoosely(i, 1, j, 1) && EndsMeetLoosely(i, VC(i), j, VC(j));
    });
    if (found(j)) {
        merge("R3.74", i, j, 66);
        return;
    }
    if (!rule3_75(i))
        rule3_80(i);
    // R3.82
    if (!KindIs(i, {15, 42, 148}))
        return;
    // a must start at the first vertex of i and reach clearly below its bottom. For a kind-15 seed
    // there is one more condition, that the two bottoms are not nearly level.
    const int a = FirstElement([&](int a) {
        return (KindIs(a, {1, 3}) || IsVerticalLike(a, "R")) && PointsNear(V(i, 1), Top(a))
               && V(i, 1).X + ElementWidthPart(i, 5) > Top(a).X && V(i, 1).Y - ElementHeightPart(i, 4) < Top(a).Y
               && Bottom(i).Y + ElementHeightPart(i, 2) < Bottom(a).Y
               && (Kind(i) != 15 || !near(Bottom(i).Y, Bottom(a).Y, 5));
    });
    if (found(a))
        merge("R3.82", i, a, Kind(a) == 3 ? 68 : 69);
}

}  // namespace

void ruleSet3Block22()
{
    ForEachSeedElement([](int i) {
        // A kind-13 element qualifies if its centre lies below its last vertex, that is, if its
        // end comes back up past the middle.
        if (Kind(i) == 40 || (Kind(i) == 13 && Centre(i).Y > Vn(i).Y))
            block22Seed(i);
    });
}

void ruleSet3Block23()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 42 || (Kind(i) == 15 && El(i).Tags(11) == 1025))
            block23Seed(i);
    });
}

}  // namespace recogniser::set3
