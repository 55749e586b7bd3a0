// Assembly set 1, blocks 44 to 50: radicals built of several strokes around
// verticals and bent strokes, two dots or a hook with a horizontal joined
// into one element, two verticals under a horizontal joined into a frame,
// and radicals on a kind-43 corner.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// Short forms for tolerances that scale with the size of an element.
int WP(int e, int n) { return ElementWidthPart(e, n); }
int HP(int e, int n) { return ElementHeightPart(e, n); }

// Adds a radical of up to eleven members, with 0 for an empty slot. Success is read from
// CurrentRadical: if the call leaves it unchanged, nothing is traced and the result is false.
bool add12(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h, int x, int y, int z)
{
    const int before = CurrentRadical;
    AddRadical12(code, a, b, c, d, e, f, g, h, x, y, z, 0);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label, [&] {
        return "added radical " + std::to_string(code) + " from " + memberList({a, b, c, d, e, f, g, h, x, y, z});
    });
    return true;
}

// Finds the horizontal k that closes the bottom between i and j, then picks the code by what lies
// inside: two horizontals give 510, a horizontal with a vertical 1871, one horizontal 1, and none
// 1618.
void rule1_66(int i)
{
    const int j = i + 1;
    // The scan reaches five elements past i and keeps the smallest sum of the two corner gaps.
    // Gaps of 3 and 4 make 7 and beat 5 and 5; on a tie the earlier stroke stays.
    int k = 0, best = 10000;
    for (int x = 1; x <= i + 5 && x <= PadElementCount; ++x) {
        if (!(IsHorizontalLike(x, "B") && PointsRoughlyNear(Bottom(i), Left(x)) && PointsRoughlyNear(Bottom(j), Right(x))))
            continue;
        const int d = PointDistance(Bottom(i), Left(x)) + PointDistance(Bottom(j), Right(x));
        if (d < best) {
            best = d;
            k = x;
        }
    }
    if (k == 0)
        return;
    const int l = FirstElement([&](int l) {
        return l != k && IsHorizontalLike(l, "B") && CentreWithinXSpanOf(l, j) && IsWithinYSpanOf(l, j);
    });
    if (found(l)) {
        // One search covers both forms of m, so if a horizontal and a vertical are both present,
        // the one found first settles the code.
        const int m = FirstElement([&](int m) {
            return (IsHorizontalLike(m, "B") && m != l && m != k && CentreWithinXSpanOf(m, j) && IsWithinYSpanOf(m, j))
                   || (IsVerticalLike(m, "B") && IsBesideVertically(m, j) && IsWithinXSpanOf(m, l));
        });
        if (found(m) && IsHorizontalLike(m, "B"))
            addRadical8("R1.66", 510, i, j, k, l, m, 0, 0, 0);
        else if (found(m))
            addRadical8("R1.66", 1871, i, j, k, l, m, 0, 0, 0);
        else
            addRadical("R1.66", 1, i, j, k, l);
    } else if (k == i + 2) {
        // With no horizontal inside, k counts only if it was drawn right after j.
        addRadical("R1.66", 1618, i, j, k, 0);
    }
}

// Tests three strokes drawn in the order j, i, k. The vertical j must start above the other two,
// while they start above its centre and i ends about level with it.
void rule1_67(int i)
{
    const int j = i - 1, k = i + 1;
    const int c = Centre(j).Y;
    // If j does not end above i's bottom it has to come close to i instead: for H(j) = 60 the
    // distance must be under 10.
    if (!(IsVerticalLike(j, "B") && IsVerticalLike(k, "B") && SameYSpan(i, k) && XInsideSpan(Top(j), Top(i), Top(k), 4)
          && Top(j).Y < Top(i).Y && Top(j).Y < Top(k).Y && Top(i).Y < c && Top(k).Y < c && near(Bottom(j).Y, Bottom(i).Y, 10)
          && PointsRoughlyNear(Right(i), Bottom(k)) && near(Top(i).Y, Top(k).Y, 7)
          && (Bottom(j).Y < Bottom(i).Y || 6 * DistanceToStroke(Bottom(j), i) < H(j))))
        return;
    if (!found(FirstElement([&](int y) { return IsActiveElement(y) && YInsideStroke(Top(y), j, 15) && IsInsideElement(i, y); })))
        addRadical("R1.67", 238, j, i, k, 0);
}

// Matches a vertical, a horizontal from its middle, a second vertical and a base, drawn in that
// order. A stroke drawn just before them across the top of i changes the code from 71 to 451.
void rule1_68(int i)
{
    const int j = i + 1, k = i + 2, l = i + 3;
    // The allowed gaps follow the stroke sizes. For H(i) = 40, H(k) = 28 and W(j) = 30, i must end
    // less than 10 from l, k less than 20 from l, and j must start less than 15 from i.
    if (!(IsHorizontalLike(j, "B") && near(Left(j).X, Centre(i).X, 6) && YInsideStroke(Left(j), i, 4) && W(j) < 2 * H(i)
          && IsHorizontalLike(l, "B") && near(Bottom(i).Y, Centre(l).Y, 7) && XInsideStroke(Bottom(i), l, 5)
          && YInsideSpan(Right(j), Top(i), Right(l), 4) && IsVerticalLike(k, "B") && near(Bottom(k).Y, Centre(l).Y, 5)
          && XInsideSpan(Bottom(k), Left(l), Bottom(i), 20) && Top(k).Y > Top(i).Y
          && 4 * DistanceToStroke(Bottom(i), l) < H(i) && 1.4 * DistanceToStroke(Bottom(k), l) < H(k)
          && 2 * DistanceToStroke(Left(j), i) < W(j)))
        return;
    if (i > 1) {
        const int m = i - 1;
        if (IsHorizontalLike(m, "B") && near(Top(i).Y, Centre(m).Y, 7) && XInsideStroke(Top(i), m, 5)
            && 4 * DistanceToStroke(Top(i), m) < H(i)) {
            // Another recognised element touching either end of the top stroke m blocks 451.
            if (!found(FirstElement([&](int y) {
                    return IsRecognizedElement(y) && IsNotAmong(y, i, j, k, l, m, 0, 0, 0)
                           && (PointsRoughlyNear(Left(m), First(y)) || PointsRoughlyNear(Left(m), Vn(y))
                               || PointsRoughlyNear(Right(m), First(y)) || PointsRoughlyNear(Right(m), Vn(y)));
                })))
                addRadical8("R1.68", 451, m, i, j, k, l, 0, 0, 0);
            // Once m fits, the rule ends even if 451 was blocked, so these strokes are not tried
            // as 71.
            return;
        }
    }
    // A stroke that lies across i within its height blocks 71.
    if (!found(FirstElement([&](int y) {
            return IsRecognizedElement(y) && IsNotAmong(y, i, j, k, l, 0, 0, 0, 0) && IsWithinYSpanOf(y, i)
                   && IsWithinXSpanOf(i, y);
        })))
        addRadical("R1.68", 71, i, j, k, l);
}

// Joins the kind 20 stroke i to the vertical j it meets, with j taking the kind 43 result.
void rule1_69(int i)
{
    const int j = FirstElement([&](int j) {
        // If the heights do not match, j has to be small: for H(i) = 20 and W(i) = 90 it must be
        // under 40. The last clause refuses a left-falling j that ends higher than i when i's left
        // end lies along it and i is tall for its width.
        return IsVerticalLike(j, "B") && EndsMeetLoosely(i, 1, j, 1)
               && (SameYSpan(i, j) || (H(j) < 2 * H(i) && 2 * H(j) < W(i)))
               && !(IsLeftFalling(j) && PointInsideBox(Left(i), Top(j), Bottom(j), -2, 4) && Bottom(j).Y < Bottom(i).Y
                    && 2 * H(i) > W(i));
    });
    if (found(j))
        mergeTraced("R1.69", j, i, 43, [&] { MergeStrokePairIfAdjacent(j, i, 43); });
}

// Takes five strokes strictly in drawing order: i, two horizontals below it, a stroke from i's
// start that reaches further down, and a dot. A stroke drawn out of turn is enough to miss the
// radical.
void rule1_70(int i)
{
    const int j = i + 1, k = i + 2, l = i + 3, m = i + 4;
    if (IsHorizontalLike(j, "B") && CentreWithinXSpanOf(j, i) && Top(j).Y > Top(i).Y && Bottom(i).Y + HP(i, 2) > Bottom(j).Y
        && IsHorizontalLike(k, "B") && CentreWithinXSpanOf(k, i) && Top(k).Y > Bottom(j).Y && Bottom(i).Y + H(i) > Bottom(k).Y
        && KindIs(l, {8, 14, 19, 103}) && PointsRoughlyNear(First(i), Top(l)) && Bottom(l).Y > Bottom(i).Y
        && Vn(l).Y > Bottom(k).Y && IsDotStroke(m, 5, 4) && PointInsideBox(Vn(l), First(m), Vn(m), -3, -2)
        && Top(m).Y < Bottom(l).Y && Top(m).Y > Bottom(j).Y)
        addRadical8("R1.70", 1792, i, j, k, l, m, 0, 0, 0);
}

// Places each stroke relative to those already found, and the first missing one ends the rule,
// except for the optional dot o. The strokes i and j serve as context and are not listed as
// members.
void rule1_71(int i)
{
    // The seed decides what j must be: the only stroke above a kind 43 corner, or, for kinds 2 and
    // 32, a kind 14 stroke that starts over i and has i's right end within its height.
    int j = FirstElement([&](int j) {
        return (Kind(i) == 43 && IsOnlyStrokeAbove(j, i, 1, 5))
               || (KindIs(i, {2, 32}) && Kind(j) == 14 && XInsideSpan(Top(j), Left(i), Right(i), 20)
                   && YInsideSpan(Right(i), Top(j), Bottom(j), 20));
    });
    // A kind 2 seed also needs a vertical starting at its left end. Setting j to 0 makes the next
    // test fail as if j had never been found.
    if (found(j) && Kind(i) == 2
        && !found(FirstElement([&](int v) { return IsVerticalLike(v, "L") && PointsNear(Top(v), Left(i)); })))
        j = 0;
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && CentreWithinXSpanOf(k, i)
               && ((Kind(i) == 43 && near(Top(k).Y, Bottom(i).Y, 5) && Top(k).Y > Top(i).Y)
                   || (KindIs(i, {2, 32}) && IsWithinYSpanOf(k, j)));
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindIs(l, {1, 16}) && XInsideSpan(Top(l), Left(k), Right(k), 4) && near(Top(l).Y, Bottom(k).Y, 20);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 3 && YInsideSpan(Top(m), Bottom(k), Bottom(l), 20) && XInsideSpan(Top(m), Left(i), Top(l), 20)
               && W(m) < W(i);
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return n != m && (Kind(n) == 3 || El(n).Tags(1) == -1) && XInsideSpan(Right(n), Bottom(l), Right(i), 0)
               && Top(n).Y > Top(k).Y && Bottom(l).Y + H(l) > Top(n).Y;
    });
    if (!found(n))
        return;
    const int o = FirstElement([&](int o) {
        return IsDotStroke(o, 5, 2) && YInsideSpan(Top(o), Bottom(k), Bottom(l), 20)
               && XInsideSpan(Top(o), Top(l), Right(i), 20) && W(o) < W(i);
    });
    // The dot decides both code and members: 431 lists o and leaves k out, while 1759 lists k.
    if (found(o))
        addRadical("R1.71", 431, l, m, o, n);
    else
        addRadical("R1.71", 1759, k, l, m, n);
}

// Pairs two dots, or a hook and a horizontal, of matching width. Two verticals reaching up past
// the pair's middle turn it into one kind 156 element; failing that, two slanting strokes and a
// closing stroke give radical 980.
void rule1_72(int i)
{
    const int j = FirstElement([&](int j) {
        return j != i && SameXSpan8(i, j)
               && ((IsHookedElement(i, 0) && IsHorizontalLike(j, "B")) || (IsDotLikeElement(i) && IsDotLikeElement(j)));
    });
    if (!found(j))
        return;
    // u is the higher of the pair and w the lower, whichever one was the seed. y0 lies halfway:
    // Top(u).Y = 20 and Bottom(w).Y = 60 give 40, and both v and g must start above that level.
    const int u = Top(j).Y < Top(i).Y ? j : i;
    const int w = u == j ? i : j;
    const int y0 = Bottom(w).Y - (Bottom(w).Y - Top(u).Y) / 2;
    const int v = FirstElement([&](int v) {
        return (IsVerticalLike(v, "B") || Kind(v) == 53) && XInsideSpan(Bottom(v), Left(j), Right(j), 0) && Bottom(v).Y > y0
               && Top(v).Y < y0;
    });
    // A v without a matching g does not end the rule; it goes on to the slanting strokes.
    if (found(v)) {
        const int g = FirstElement([&](int g) {
            return g != v && (IsVerticalLike(g, "B") || KindIs(g, {53, 164})) && near(Bottom(g).Y, Bottom(w).Y, 5)
                   && Centre(v).Y < Bottom(g).Y && Top(g).Y < y0;
        });
        if (found(g)) {
            mergeTraced("R1.72", u, w, 156, [&] { MergeStrokePair(u, w, 156); });
            return;
        }
    }
    // a starts on i and b on j, and the two must end at about the same height.
    const int a = FirstElement([&](int a) {
        return Kind(a) == 3 && near(Top(a).Y, Top(i).Y, 10) && Bottom(j).Y + HP(i, 5) < Bottom(a).Y
               && XInsideStroke(Top(a), i, 4);
    });
    if (!found(a))
        return;
    const int b = FirstElement([&](int b) {
        return Kind(b) == 4 && near(Top(b).Y, Bottom(j).Y, 10) && near(Bottom(b).Y, Bottom(a).Y, 8) && XInsideStroke(Top(b), j, 4);
    });
    if (!found(b))
        return;
    int q = 0;
    const int c = FirstElement([&](int c) { return ClosesFrameWith(c, u, q, false, 0); });
    if (found(c))
        addRadical8("R1.72", 980, c, q, i, j, a, b, 0, 0);
}

// Builds a figure from a left side i, a right side j, bars k to n, a slanting stroke o and a top
// stroke p. The additions are tried in order: a kind 43 cover gives 277, a cover with a second
// horizontal 237, a crossing stroke below the bars 1705 or 3473, and the plain figure 88.
void rule1_73(int i)
{
    const PadPoint vi = KindIs(i, {53, 164}) ? V(i, 3) : V(i, 1);
    int j = 0, best = 10000;
    for (int x = 1; x <= PadElementCount; ++x) {
        if (!(IsVerticalLike(x, "B") || Kind(x) == 53))
            continue;
        // x either shares i's height loosely, or ends no higher than about i's bottom and starts
        // near vi or a little above i.
        const bool span = SameYSpanLoose(i, x)
                          || ((near(Bottom(x).Y, Bottom(i).Y, 10) || Bottom(x).Y > Bottom(i).Y)
                              && (near(vi.Y, Top(x).Y, 8) || (Top(x).Y < Top(i).Y && Top(i).Y - HP(i, 3) < Top(x).Y)));
        if (!span)
            continue;
        // A right side has to end to the right of i, but a kind 19 seed also accepts one that ends
        // within its own width.
        if (!(Bottom(x).X > Bottom(i).X || (Kind(i) == 19 && XInsideSpan(Bottom(x), Left(i), Right(i), 4))))
            continue;
        if ((Kind(i) == 4 && Kind(x) == 3) || (Kind(i) == 3 && Kind(x) == 4))
            continue;
        // For a kind-19 seed the last candidate wins.
        if (Kind(i) == 19) {
            j = x;
        } else if (Bottom(x).X - Bottom(i).X < best) {
            // Keeps the closest candidate: if i ends at x = 10, a stroke ending at 35 wins over
            // one at 50 in either order.
            best = Bottom(x).X - Bottom(i).X;
            j = x;
        }
    }
    if (j == 0)
        return;
    PadPoint P = Kind(j) == 53 ? V(j, 2) : Top(j);
    bool g = true;
    // Looks for a separate stroke above j. For Top(i).X = 10 and Top(j).X = 70, c must start right
    // of 40 and end left of 110. Without one, g stays true and P moves down j, which lets j itself
    // stick out above the top bar.
    if (Kind(j) != 53) {
        const int c = FirstElement([&](int c) {
            return KindIs(c, {1, 3, 4}) && Centre(c).Y < Top(j).Y && Top(i).X + (Top(j).X - Top(i).X) / 2 < Left(c).X
                   && Top(j).X + 2 * ((Top(j).X - Top(i).X) / 3) > Bottom(c).X;
        });
        g = !found(c);
        if (g)
            P.Y += HP(j, 5);
    }
    // The top bar is the horizontal closest in height to P, not the first one that fits.
    int k = MinElementBy(
        [&](int x) {
            return IsHorizontalLike(x, "B") && XInsideSpan(P, Left(x), Right(x), 7) && near(Bottom(x).Y, P.Y, 15)
                   && Left(x).X + WP(x, 3) > Left(i).X && (Kind(j) != 53 || Right(x).Y >= Top(j).Y);
        },
        [&](int x) { return std::abs(Bottom(x).Y - P.Y); });
    int l = 0, m = 0, n = 0, r = 0;
    if (found(k)) {
        // Further bars must match k in width and pass the centre of j. The searches depend on each
        // other: without l there is no search for m, and without m none for n.
        const auto bar = [&](int e) {
            return IsHorizontalLike(e, "B") && SameXSpan3(e, k) && XInsideSpan(Centre(j), Left(e), Right(e), 10)
                   && Left(e).X + WP(e, 3) > Left(i).X
                   && (YInsideSpan(Top(e), Top(i), Bottom(i), 10) || near(Bottom(j).Y, Top(e).Y, 15));
        };
        l = Member(FirstElement(bar));
        if (l != 0)
            m = Member(FirstElement([&](int e) { return e != l && bar(e); }));
        if (m != 0) {
            // A kind 19 seed is its own bottom bar, so no other stroke is looked for.
            if (Kind(i) == 19)
                n = i;
            else
                n = Member(MinElementBy(
                    [&](int x) {
                        return x != k && x != l && x != m && IsHorizontalLike(x, "B")
                               && XInsideSpan(Bottom(j), Left(x), Right(x), 8)
                               && (YInsideSpan(Top(x), Top(i), Bottom(i), 10) || near(Bottom(i).Y, Left(x).Y, 10));
                    },
                    [&](int x) { return DistanceToStroke(Bottom(j), x); }));
        }
        // r is looked for only when j runs on well below both n and i.
        if (n != 0 && Bottom(n).Y < Bottom(j).Y && Bottom(i).Y + HP(i, 10) < Bottom(j).Y && !near(Bottom(j).Y, Top(n).Y, 15))
            r = Member(FirstElement([&](int r) {
                return IsNotAmong(r, i, j, k, l, m, n, 0, 0) && CrossesHorizontal(j, r, Bottom(j).Y - DU())
                       && Left(r).Y > Bottom(i).Y;
            }));
    } else {
        // With no single top bar, a kind 156 element, such as rule1_72 makes, can stand for all
        // the bars, so l, m and n take its number. If there is none either, n is 0 and the rule
        // ends just below.
        k = Member(FirstElement([&](int k) {
            return Kind(k) == 156 && XInsideSpan(P, Left(k), Right(k), 5)
                   && ((near(Top(k).Y, P.Y, 15) && near(Bottom(k).Y, Bottom(j).Y, 10))
                       || (IsVerticalLike(j, "B") && IsBesideVertically(j, k)))
                   && (Kind(j) != 53 || Top(k).Y >= Top(j).Y);
        }));
        l = m = n = k;
    }
    if (n == 0)
        return;
    // The extreme bar must be level with the bottom of j, unless r accounts for j running further
    // down.
    if (Kind(k) != 156 && Kind(i) != 19) {
        const int t = PickExtremeStroke(l, m, n, "B");
        if (!(near(Bottom(j).Y, Centre(t).Y, 8) || r != 0))
            return;
    }
    int o = i;
    // Seeds of kind 53 and 164 serve as o themselves. Others need a separate kind 3 stroke passing
    // their top, and the nearest one is taken.
    if (!KindIs(i, {53, 164})) {
        o = MinElementBy(
            [&](int x) {
                // NearestStrokePoint is read right after DistanceToStroke in the same chain, so
                // these two tests must keep their order.
                return Kind(x) == 3 && PointInsideBox(Top(i), Top(x), Bottom(x), -10, -10) && StrokeLength(x) < 5 * H(i)
                       && DistanceToStroke(Top(i), x) < StrokeLength(x)
                       && PointInsideBox(NearestStrokePoint, Left(x), Right(x), 20, 20);
            },
            [&](int x) { return DistanceToStroke(Top(i), x); });
        if (!found(o))
            return;
    }
    int p = j;
    // j doubles as the top stroke if it is kind 53, or if it rises above k with no separate stroke
    // over it. Otherwise a short stroke standing on k has to be found.
    if (!(Kind(j) == 53 || (g && Top(k).Y - HP(k, 15) > Top(j).Y))) {
        p = MinElementBy(
            [&](int x) {
                return x != o && x != j && x != i && KindIs(x, {1, 3, 4}) && XInsideStroke(Bottom(x), k, 10)
                       && Right(x).X < Right(k).X + 2 * DU() && near(Bottom(x).X, Top(j).X, 10)
                       && near(Bottom(x).Y, Top(k).Y, 10) && Top(x).Y < Top(k).Y && H(x) < H(i);
            },
            [&](int x) { return DistanceToStroke(Bottom(x), k); });
        if (!found(p))
            return;
    }
    // An extra element within i's height and over k blocks the figure, unless its kind is in this
    // list.
    if (found(FirstElement([&](int x) {
            return IsNotAmong(x, i, j, k, l, m, n, o, p) && !KindIs(x, {1, 2, 3, 4, 27, 58}) && Left(x).X > Left(i).X
                   && CentreWithinXSpanOf(x, k) && IsWithinYSpanOf(x, i);
        })))
        return;
    const int s = FirstElement([&](int s) {
        return Kind(s) == 43 && XInsideSpan(Top(o), Left(s), Right(s), 10) && YInsideSpan(Top(s), Top(o), Top(i), 10);
    });
    if (found(s)) {
        add12("R1.73", 277, i, j, k, l, m, n, o, p, s, 0, 0);
        return;
    }
    int s2 = FirstElement([&](int s) {
        return KindIs(s, {2, 150}) && XInsideSpan(Top(o), Left(s), Right(s), 10) && near(Top(o).Y, Right(s).Y, 15);
    });
    int t2 = 0;
    // A kind 2 cover counts only with a kind 3 stroke at its left end. Kind 150 needs no such
    // partner, and t2 then stays 0.
    if (found(s2) && Kind(s2) == 2) {
        t2 = Member(FirstElement([&](int t) {
            return t != o && Kind(t) == 3 && PointInsideBox(Left(s2), Top(t), Bottom(t), 0, 10);
        }));
        if (t2 == 0)
            s2 = 0;
    }
    // A cover without a second horizontal u is passed over, and the rule goes on to r and the
    // plain figure.
    if (found(s2)) {
        const int u = FirstElement([&](int u) {
            return Kind(u) == 2 && SameXSpan8(u, s2) && YInsideSpan(Right(u), Right(s2), Right(k), 10);
        });
        if (found(u)) {
            add12("R1.73", 237, i, j, k, l, m, n, o, p, s2, u, t2);
            return;
        }
    }
    // Finding r rules out the plain figure: the code is 1705 with a matching w and 3473 without
    // one.
    if (r != 0) {
        int z = 0;
        const int w = FirstElement([&](int w) {
            int partner = 0;
            if (LeftFallerMeetsStroke(w, j, partner, false)) {
                z = partner;
                if (Top(w).Y > Top(r).Y - DU())
                    return true;
            }
            return KindIs(w, {29, 30}) && near(Bottom(j).X, Top(w).X, 15) && near(Centre(r).Y, Top(w).Y, 10)
                   && Bottom(w).Y > Bottom(r).Y;
        });
        if (found(w))
            add12("R1.73", 1705, i, j, k, l, m, n, o, p, r, w, z);
        else
            add12("R1.73", 3473, i, j, k, l, m, n, o, p, r, 0, 0);
        return;
    }
    // The key point is written only after a successful add, so a radical that was current before
    // is not altered.
    if (addRadical8("R1.73", 88, i, j, k, l, m, n, o, p))
        currentRadical().KeyPointA = Top(o);
}

// Joins two verticals and the horizontal i between their lower ends into one kind 40 frame, which
// j carries.
void rule1_74(int i)
{
    // j may run past i by less than a third of its part above i: for Left(i).Y = 80 and Top(j).Y =
    // 20, Bottom(j).Y must be under 100. CrossingPoints is read only after StrokesCross has
    // reported a crossing.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && near(Bottom(j).X, Left(i).X, 20)
               && (!StrokesCross(i, j) || Left(i).X + WP(i, 5) > CrossingPoints[1].X) && IsWithinYSpanOf(i, j)
               && 3 * (Bottom(j).Y - Left(i).Y) < Left(i).Y - Top(j).Y;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return k != j && Kind(k) == 1 && near(Bottom(k).X, Right(i).X, 20)
               && (!StrokesCross(i, k) || Right(i).X - WP(i, 5) < CrossingPoints[1].X) && IsWithinYSpanOf(i, k)
               && near(Top(k).Y, Top(j).Y, 10) && 3 * (Bottom(k).Y - Right(i).Y) < Right(i).Y - Top(k).Y;
    });
    if (!found(k))
        return;
    // A horizontal of like width closer to either foot, or another element ending nearer to i's
    // right end than k does, stops the rule. The comparisons are strict, so i does not block
    // itself.
    if (found(FirstElement([&](int x) {
            return (Kind(x) == 2 && SameXSpan8(i, x)
                    && (PointDistance(Bottom(j), Left(x)) < PointDistance(Bottom(j), Left(i))
                        || PointDistance(Bottom(k), Right(x)) < PointDistance(Bottom(k), Right(i))))
                   || (x != i && x != j && x != k && PointDistance(Right(i), Bottom(x)) < PointDistance(Bottom(k), Right(i)));
        })))
        return;
    // These points are copied first because the merge changes the strokes they are read from.
    const PadPoint left = Left(i), right = Right(i), top = Top(k);
    MergeStrokeTriple(j, i, k, 40);
    if (Kind(j) == 40)
        TraceRuleWith(TraceSet, "R1.74", [&] {
            return "merged " + std::to_string(i) + ", " + std::to_string(k) + " into " + std::to_string(j) + " as kind 40";
        });
    // The frame's outline is written whether or not the merge was made.
    TPadElement& stem = El(j);
    // From vertex 1, which is not written here, the outline goes to the left end of i, along to
    // its right end and up to the top of k.
    stem.Vertices[2] = left;
    stem.Vertices[3] = right;
    stem.Vertices[4] = top;
    stem.VertexCount = 4;
}

// Starts from a kind 43 corner i that ends near the horizontal j, with k starting on the left half
// of j and a tall l on the right half. An inner vertical gives 311; without one, two dots give
// 310.
void rule1_75(int i)
{
    // The corner must lie within j's width and not be too narrow: for W(j) = 80, W(i) must exceed
    // 40.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && IsWithinXSpanOf(i, j) && near(Bottom(i).Y, Centre(j).Y, 15) && 2 * W(i) > W(j);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 19 && XInsideSpan(Top(k), Left(j), Centre(j), 15) && near(Top(k).Y, Left(j).Y, 10)
               && near(Right(k).X, Right(j).X, 5);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindIs(l, {3, 16}) && IsTallElement(l) && XInsideSpan(Top(l), Centre(j), Right(j), 15)
               && near(Top(l).Y, Right(j).Y, 10);
    });
    if (!found(l))
        return;
    // m has to reach from i down to k. Finding it ends the rule, so the dots are not looked at.
    const int m = FirstElement([&](int m) {
        return IsVerticalLike(m, "L") && IsWithinYSpanOf(j, m) && near(Top(m).Y, Top(i).Y, 7) && near(Bottom(m).Y, Bottom(k).Y, 7)
               && XInsideStroke(Bottom(m), k, 5) && XInsideStroke(Top(m), i, 5);
    });
    if (found(m)) {
        addRadical8("R1.75", 311, i, j, k, l, m, 0, 0, 0);
        return;
    }
    const int d1 = FirstElement([&](int d) {
        return IsDotStroke(d, 3, 3) && IsWithinXSpanOf(d, i) && Top(d).Y > Top(i).Y && Bottom(d).Y < Bottom(j).Y + DU();
    });
    if (!found(d1))
        return;
    const int d2 = FirstElement([&](int d) {
        return d != d1 && IsDotStroke(d, 3, 3) && IsWithinXSpanOf(d, k) && Top(d).Y > Top(j).Y - DU() && Bottom(d).Y < Bottom(k).Y;
    });
    // 310 also requires that no other recognised element lies inside the corner.
    if (found(d2) && !found(FirstElement([&](int y) {
            return y != j && y != k && y != l && y != d1 && y != d2 && IsRecognizedElement(y) && IsInsideElement(y, i);
        })))
        addRadical8("R1.75", 310, i, j, k, l, d1, d2, 0, 0);
}

}  // namespace

// A corner with a stroke from its bend, and the horizontals that close it.
void ruleSet1Block44()
{
    // rule1_66 reads i + 1, so the last element is left out as a seed. In the segment test, a
    // second segment of 60 asks for a first one above 30.
    const int n = PadElementCount - 1;
    for (int i = 1; i <= n; ++i)
        if (Kind(i) == 53 && 2 * SegmentLength(i, 1) > SegmentLength(i, 2) && KindIs(i + 1, {5, 12, 15, 17, 20})
            && PointsRoughlyNear(V(i, 2), First(i + 1)))
            rule1_66(i);
}

void ruleSet1Block45()
{
    // Each pass keeps i clear of the ends by as many places as its rule reads: one on both sides
    // for rule1_67, three after i for rule1_68 and four for rule1_70.
    const int n = PadElementCount;
    for (int i = 2; i <= n - 1; ++i)
        if (KindIs(i, {8, 19, 103}))
            rule1_67(i);
    for (int i = 1; i <= n - 3; ++i)
        if (IsVerticalLike(i, "B"))
            rule1_68(i);
    for (int i = 1; i <= n; ++i)
        if (Kind(i) == 20)
            rule1_69(i);
    for (int i = 1; i <= n - 4; ++i)
        if (KindIs(i, {5, 10, 12, 15, 17, 20}))
            rule1_70(i);
}

// The width test applies to kind 43 seeds alone; kinds 2 and 32 are taken at any width.
void ruleSet1Block46()
{
    ForEachSeedElement([](int i) {
        if ((Kind(i) == 43 && IsWideElement(i)) || KindIs(i, {2, 32}))
            rule1_71(i);
    });
}

// The kind 156 elements made here can replace the separate bars in rule1_73, which works only if
// this block runs before block 48.
void ruleSet1Block47()
{
    ForEachSeedElement([](int i) {
        if (IsDotLikeElement(i) || IsHookedElement(i, 0))
            rule1_72(i);
    });
}

void ruleSet1Block48()
{
    ForEachSeedElement([](int i) {
        if (IsVerticalLike(i, "B") || KindIs(i, {19, 53, 164}))
            rule1_73(i);
    });
}

void ruleSet1Block49()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 2)
            rule1_74(i);
    });
}

// Kind 43 seeds include the corners that rule1_69 joins in block 45.
void ruleSet1Block50()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 43)
            rule1_75(i);
    });
}

}  // namespace recogniser::set1
