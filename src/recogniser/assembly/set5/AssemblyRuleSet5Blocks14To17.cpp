// Assembly set 5, blocks 14 to 17: the kind-68 run elements completed by
// what stands on and in them, the open box of kinds 33, 34 and 69 (a bar
// under it, a bent stroke it joins, the strokes inside it), and three
// falling strokes drawn in a row under a kind-11 or kind-52 element.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set5 {

namespace {

using namespace shorthand;

// Completes elements of a few container-like kinds by searching for the strokes on, in and under
// them, then merges a pair or records a radical with its parts. Blocks 14 and 16 try several rules
// in turn on one seed, and read its kind again in between because an earlier step may have changed
// it. Block 15 merges a bar with the value 69, one of the kinds block 16 takes as a seed. Searches
// often serve as vetoes: a stroke that is found can stop a radical. PadElementCount + 1 stands for
// nothing found.
int U() { return DrawingUnit; }
const PadPoint& V2(int e) { return V(e, 2); }
const PadPoint& V4(int e) { return V(e, 4); }
int Len(int e) { return StrokeLength(e); }

// R5.53: a right-falling stroke inside the run element, with dots. True
// when it found its k.
bool rule5_53(int i)
{
    const int k = FirstElement([&](int k) {
        return Kind(k) == 4 && PointInsideStroke(Top(k), i) && near(Top(k).Y, First(i).Y, 15);
    });
    if (!found(k))
        return false;
    // A bar under k's foot, still above the seed's foot, vetoes both radicals here. The answer is
    // nevertheless true, which also keeps the caller from trying R5.54.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 2 && near(Bottom(k).Y, Top(l).Y, 20) && XInsideSpan(Bottom(k), Left(l), Right(l), 10)
               && Bottom(l).Y < Bottom(i).Y;
    });
    if (found(l))
        return true;
    const int m = FirstElement([&](int m) {
        return IsDotStroke(m, 3, 1) && Left(m).X > Left(i).X && Right(m).X < Right(k).X && Top(m).Y > First(i).Y
               && Bottom(m).Y < Bottom(k).Y + U();
    });
    // n starts as not found and is searched only once m exists, so a found n means two different
    // dots. The second may reach lower than the first, being measured against the seed's foot and
    // not against k's.
    int n = PadElementCount + 1;
    if (found(m))
        n = FirstElement([&](int n) {
            return n != m && IsDotStroke(n, 3, 1) && Left(n).X > Left(i).X && Right(n).X < Right(k).X
                   && Top(n).Y > First(i).Y && Bottom(n).Y < Bottom(i).Y + ElementHeightPart(i, 2);
        });
    if (found(n)) {
        addRadical("R5.53", 955, i, k, m, n);
        return true;
    }
    // Reached with one dot or none; a single dot is not put into the radical. A kind-3 stroke o
    // beside k vetoes 844, but the function still answers true because k was found.
    const int o = FirstElement([&](int o) {
        return Kind(o) == 3 && SameYSpanLoose(k, o) && XInsideSpan(Centre(o), Bottom(k), Right(i), 40);
    });
    if (!found(o))
        addRadical("R5.53", 844, i, k, 0, 0);
    return true;
}

void block14Seed(int i)
{
    // R5.52: a stroke on the top left.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3}) && Right(j).Y < Top(i).Y && near(Left(j).X, Left(i).X, 5) && Centre(j).X > Left(i).X
               && Left(j).X < Right(i).X - ElementWidthPart(i, 5) && Bottom(j).Y < Top(i).Y + U();
    });
    const int x1 = FirstElement([&](int x) {
        return Kind(x) == 1 && XInsideSpan(Right(x), V4(i), Right(i), 5) && near(Top(x).Y, Top(i).Y, 10)
               && near(Bottom(x).Y, V2(i).Y, 10);
    });
    int x2 = PadElementCount + 1;
    if (found(j))
        x2 = FirstElement(
            [&](int x) { return Kind(x) == 1 && XInsideSpan(Top(x), Left(j), Right(j), 8) && IsWithinYSpanOf(j, x); });
    const int x3 = FirstElement([&](int x) {
        return Kind(x) == 2 && YInsideSpan(Top(x), Top(i), V2(i), 5) && near(Left(x).X, V4(i).X, 10)
               && near(Right(x).X, Right(i).X, 10);
    });
    bool foundK = false;
    // R5.52 needs j and none of the three obstacles. If that fails, R5.53 is tried unless x3
    // exists, so x1 or x2 alone does not prevent it.
    if (found(j) && !found(x1) && !found(x2) && !found(x3)) {
        int y = PadElementCount + 1;
        // This veto is looked for only on seeds carrying tag value 1814. When y is found nothing
        // is recorded, and R5.53 is not tried either.
        if (El(i).Tags(10) == 1814)
            y = FirstElement([&](int y) {
                return KindIs(y, {29, 30}) && CentreWithinXSpanOf(j, y) && YInsideSpan(Top(j), Top(y), Top(i), 10);
            });
        if (!found(y)) {
            if (Kind(j) == 3 && near(Bottom(j).Y, Top(i).Y, 15))
                addRadical("R5.52", 1884, i, j, 0, 0);
            else
                addRadical("R5.52", 87, i, j, 0, 0);
        }
    } else if (!found(x3)) {
        foundK = rule5_53(i);
    }
    // R5.54: a vertical or a bar at the side, a kind-66 element beside a bent stroke.
    if (Kind(i) == 68 && !foundK) {
        if (found(x1)) {
            if (addRadical("R5.54", 806, i, x1, 0, 0))
                currentRadical().KeyPointA = Bottom(x1);
        } else if (found(x3)) {
            addRadical("R5.54", 1764, i, x3, 0, 0);
        } else {
            const int j2 = FirstElement([&](int j) {
                return KindIs(j, {15, 17, 20}) && XInsideSpan(Left(j), Left(i), Right(i), 0) && near(Left(j).X, V4(i).X, 7)
                       && YInsideSpan(Left(j), First(i), Bottom(i), 10) && near(Bottom(j).Y, Bottom(i).Y, 5);
            });
            if (found(j2)) {
                const int k = FirstElement([&](int k) {
                    return Kind(k) == 66 && Left(k).X > Left(i).X - U() && Right(k).X < Right(j2).X + U()
                           && IsBesideVertically(k, j2) && YInsideSpan(Top(k), Top(j2), Bottom(j2), 20)
                           && H(k) < H(j2) + U();
                });
                if (found(k))
                    addRadical("R5.54", 169, i, j2, k, 0);
            }
        }
    }
    if (Kind(i) == KindAbsorbed)
        currentRadical().KeyPointA = First(i);
    // R5.55: a vertical with horizontals on both sides.
    if (Kind(i) != 68)
        return;
    // The vertical splits the run element into a left and a right side. R5.55 needs two different
    // bars on each side, and one missing bar ends the rule without a record.
    const int v = FirstElement([&](int j) {
        return Kind(j) == 1 && XInsideSpan(Top(j), First(i), Right(i), 4) && near(Top(j).Y, First(i).Y, 20)
               && Bottom(j).Y < Bottom(i).Y;
    });
    if (!found(v))
        return;
    // The bars are measured from the height of the seed's first point, not from its topmost point.
    const int top = First(i).Y;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && Left(k).X > Left(i).X && Right(k).X < Top(v).X + U() && top < Left(k).Y
               && Left(k).Y < Bottom(v).Y;
    });
    if (!found(k))
        return;
    // The second bar on a side may lie up to one drawing unit below the vertical's foot, while the
    // first must lie above it. With the foot at 80 and a unit of 10, the limits are 80 and 90.
    const int l = FirstElement([&](int l) {
        return l != k && Kind(l) == 2 && Left(l).X > Left(i).X && Right(l).X < Top(v).X + U() && top < Right(l).Y
               && Right(l).Y < Bottom(v).Y + U();
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return Kind(m) == 2 && Left(m).X > Top(v).X - U() && Right(i).X + 2 * U() > Right(m).X && top < Left(m).Y
               && Left(m).Y < Bottom(v).Y;
    });
    if (!found(m))
        return;
    const int n = FirstElement([&](int n) {
        return n != m && Kind(n) == 2 && Left(n).X > Top(v).X - U() && Right(i).X + 2 * U() > Right(n).X
               && top < Left(n).Y && Left(n).Y < Bottom(v).Y + U();
    });
    if (found(n) && addRadical8("R5.55", 1420, i, v, k, l, m, n, 0, 0))
        currentRadical().KeyPointA = Bottom(v);
}

// R5.59 step 6: a right-falling stroke with a dot in the box.
void fallerWithDot(int i, int p, int h, const PadPoint& t)
{
    // The stroke must begin between h and p and end in the lower half of the space between t and
    // the foot: with t at 40 and the foot at 100, its end must be below 70.
    const int r = FirstElement([&](int r) {
        return IsRightFalling(r) && XInsideSpan(Top(r), Left(i), Right(i), 15) && near(Top(r).Y, V2(i).Y, 10)
               && Bottom(h).Y < Top(r).Y && Top(r).Y < Top(p).Y && Bottom(i).Y - (Bottom(i).Y - t.Y) / 2 < Bottom(r).Y
               && Bottom(r).Y < Bottom(i).Y + ElementHeightPart(i, 3);
    });
    if (!found(r))
        return;
    const int s = FirstElement([&](int s) {
        return IsDotStroke(s, 5, 3) && XInsideSpan(Left(s), Top(r), Right(i), 0) && Top(s).Y > V2(i).Y - U() / 2.0
               && Bottom(s).Y < Bottom(r).Y;
    });
    if (found(s))
        addRadical8("R5.59", 522, i, p, r, s, h, 0, 0, 0);
}

// R5.59 and R5.60: one horizontal under the top of the box.
void rules5_59And5_60(int i, const PadPoint& t)
{
    // Both rules depend on h, so a box without a horizontal in this zone gets nothing from them.
    const int h = FirstElement([&](int h) {
        return IsHorizontalLike(h, "B") && CentreWithinXSpanOf(h, i) && YInsideSpan(Left(h), Top(i), t, 10);
    });
    if (!found(h))
        return;
    // p is the stroke at the foot of the box. Its right end may pass the box by a part of the
    // width or a part of the height, so a tall narrow box still allows a fair overhang.
    const int p = FirstElement([&](int p) {
        return p != h && KindIs(p, {2, 3, 151})
               && (XInsideSpan(Bottom(i), Left(p), Right(p), 20) || PointsRoughlyNear(Bottom(i), Left(p)))
               && (Right(i).X + ElementWidthPart(i, 3) > Right(p).X || Right(i).X + ElementHeightPart(i, 2) > Right(p).X)
               && t.Y - 3 * U() < Right(p).Y;
    });
    if (found(p)) {
        // Kind 151 is recorded without looking for q, and the form with a dot is still tried
        // afterwards.
        if (Kind(p) == 151) {
            addRadical("R5.59", 1792, i, p, h, 0);
            fallerWithDot(i, p, h, t);
            return;
        }
        // The test for q depends on whether it crosses p: a crossing stroke must end level with
        // the box's foot, while another must have p's right end on it. The same crossing test then
        // picks 522 or 1792.
        const int q = FirstElement([&](int q) {
            if (!(Kind(q) == 4 && YInsideSpan(Left(q), Top(i), Bottom(i), 10)))
                return false;
            if (StrokesCross(q, p))
                return near(Bottom(q).Y, Bottom(i).Y, 5) && Right(i).X + ElementWidthPart(i, 3) > Right(q).X;
            return XInsideStroke(Right(p), q, 5);
        });
        if (found(q)) {
            if (StrokesCross(q, p))
                addRadical("R5.59", 522, i, p, q, h);
            else
                addRadical("R5.59", 1792, i, p, q, h);
            return;
        }
        fallerWithDot(i, p, h, t);
        return;
    }
    // R5.60: a left-falling stroke and a bent foot.
    const int u = FirstElement([&](int u) { return Kind(u) == 3 && near(Left(u).X, Top(i).Y, 10) && Len(u) < H(i); });
    if (found(u)) {
        const int v = FirstElement([&](int v) {
            return KindIs(v, {15, 17}) && near(Left(v).X, Left(u).X, 15) && near(Bottom(v).Y, Bottom(i).Y, 5)
                   && Bottom(i).Y - ElementHeightPart(i, 4) >= Top(v).Y;
        });
        if (found(v)) {
            addRadical("R5.60", 358, i, h, u, v);
            return;
        }
    }
    // A second horizontal in the same zone vetoes 1809. This is also reached when u was found but
    // no bent foot v goes with it.
    const int w = FirstElement([&](int w) {
        return w != h && IsHorizontalLike(w, "B") && CentreWithinXSpanOf(w, i) && YInsideSpan(Left(w), Top(i), t, 10);
    });
    if (!found(w) && addRadical("R5.60", 1809, i, h, 0, 0)) {
        // Keeps the height from t down to the foot, for example 60 for t at 40 and a foot at 100.
        // Both fields belong to the record just added, hence the check on addRadical.
        currentRadical().ExtraWords(1) = Bottom(i).Y - t.Y;
        currentRadical().KeyPointA = t;
    }
}

// Tries the merge of R5.57 first, then the radicals of R5.57 to R5.60, of which a joined element j
// excludes the last three, and finally R5.61. The kind is checked before each stage so that a seed
// already used up is not taken again.
void block16Seed(int i)
{
    // R5.57: the box joined into a bent stroke under it.
    const int x = FirstElement(
        [&](int x) { return KindIs(x, {5, 10, 15, 17, 20}) && PointsRoughlyNear(Bottom(i), First(x)); });
    if (found(x)) {
        // Both points are copied before the merge, which may alter the box's vertices. They are
        // stored on x, the first element of the merge, and only when it succeeded.
        const PadPoint last = Last(i);
        const PadPoint third = V(i, El(i).VertexCount - 2);
        if (mergeTraced("R5.57", x, i, 79, [&] { MergeStrokePair(x, i, 79); })) {
            El(x).AuxPoints(1) = last;
            El(x).AuxPoints(2) = third;
        }
    }
    if (!KindIs(i, {33, 34, 69}))
        return;
    // t is the end of the box that the later height tests start from: the last point for kind 34,
    // the first point for kinds 33 and 69.
    const PadPoint t = Kind(i) == 34 ? Last(i) : First(i);
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 42 || (Kind(j) == 15 && El(j).Tags(11) == 1025)) && SameLeftEdge(i, j)
               && PointsRoughlyNear(Bottom(i), Last(j));
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            return MeetsStrokeFromAbove(k, i, 2, 10)
                   || (IsLeftFalling(k) && XInsideStroke(Right(k), i, 20) && near(Bottom(k).Y, Top(i).Y, 15)
                       && near(Left(k).X, Left(i).X, 10));
        });
        // The stroke k above only chooses between the radical with three parts and the one with
        // two; j alone is enough for a record.
        if (found(k))
            addRadical("R5.57", 847, i, j, k, 0);
        else
            addRadical("R5.57", 227, i, j, 0, 0);
    } else {
        // R5.58: two horizontals inside the box.
        auto inner = [&](int e) {
            return IsHorizontalLike(e, "B") && YInsideSpan(Left(e), t, Bottom(i), 10) && near(Left(e).X, Left(i).X, 10)
                   && Right(e).X > Bottom(i).X + W(e) / 2.0;
        };
        const int k = FirstElement(inner);
        int l = PadElementCount + 1;
        if (found(k))
            l = FirstElement([&](int l) { return l != k && inner(l); });
        if (!found(l)) {
            rules5_59And5_60(i, t);
        } else {
            // Anything else active in the box, or a vertical through one of the bars, vetoes all
            // the radicals of R5.58.
            const int m = FirstElement([&](int m) {
                return (IsActiveElement(m) && m != k && m != l && m != i && YInsideSpan(Centre(m), t, Bottom(i), 5)
                        && XInsideSpan(Centre(m), Left(i), Right(i), 5))
                       || (IsVerticalLike(m, "B") && XInsideSpan(Top(m), Left(k), Right(k), 5)
                           && (IsWithinYSpanOf(k, m) || IsWithinYSpanOf(l, m)));
            });
            if (!found(m)) {
                const int j2 = FirstElement([&](int j) {
                    return IsHorizontalLike(j, "B") && CentreWithinXSpanOf(j, i) && YInsideSpan(Right(j), t, Top(i), 10);
                });
                if (!found(j2)) {
                    addRadical("R5.58", 1062, i, k, l, 0);
                } else {
                    // A bar counts as lying above the box only within one box height: with the top
                    // at 100 and a height of 60, the bar's top must be below 40. Its kind then
                    // decides between 3723 and 1795.
                    const int n = FirstElement([&](int n) {
                        return MeetsStrokeFromAbove(n, i, 2, 5)
                               || (Kind(n) == 2 && CentreWithinXSpanOf(n, i) && Bottom(n).Y < Top(i).Y
                                   && Top(i).Y - H(i) < Top(n).Y);
                    });
                    if (found(n) && Kind(n) == 2)
                        addRadical8("R5.58", 3723, i, j2, k, l, n, 0, 0, 0);
                    else if (found(n))
                        addRadical8("R5.58", 1795, i, j2, k, l, n, 0, 0, 0);
                    else
                        addRadical("R5.58", 1793, i, j2, k, l);
                }
            }
        }
    }
    // R5.61: a left-falling stroke at the foot.
    if (!KindIs(i, {33, 34, 69}))
        return;
    // The stroke at the foot may not be much wider than the box: for a box 40 wide, it must stay
    // under 60.
    const int f = FirstElement([&](int j) {
        return Kind(j) == 3 && PointInsideBox(Bottom(i), Left(j), Right(j), 20, -5) && W(j) < 1.5 * W(i);
    });
    if (!found(f))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && near(Left(i).X, Left(k).X, 15) && YInsideSpan(Left(k), t, Bottom(i), 8)
               && near(Right(k).X, Right(i).X, 4) && Left(k).Y < Top(f).Y + U();
    });
    if (!found(k))
        return;
    // The last part starts above bar k and ends level with f, so it spans the height between them.
    // R5.61 records nothing unless f, k and l are all present.
    const int l = FirstElement([&](int l) {
        return KindIs(l, {4, 13, 14}) && near(Top(l).Y, V2(i).Y, 15) && Top(l).Y < Bottom(k).Y
               && XInsideSpan(Top(l), Left(i), Right(i), 7) && near(Bottom(l).Y, Bottom(f).Y, 5);
    });
    if (found(l))
        addRadical("R5.61", 630, i, f, k, l);
}

}  // namespace

void ruleSet5Block14()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 68)
            block14Seed(i);
    });
}

// R5.56: closes the box with a bar that meets its last point. A kind-33 seed must end well above
// its start, by more than a part of its height; kind 34 needs no such check.
void ruleSet5Block15()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 34 || (Kind(i) == 33 && First(i).Y - ElementHeightPart(i, 3) > Last(i).Y)))
            return;
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "B") && PointsNear(Right(j), Last(i)) && near(Left(j).X, V2(i).X, 15)
                   && 3 * (Bottom(i).Y - Left(j).Y) > Left(j).Y - Top(i).Y;
        });
        if (found(j))
            mergeTraced("R5.56", i, j, 69, [&] { MergeStrokePair(i, j, 69); });
    });
}

// Kinds 69 and 34 go straight in. Kind 33 must not have the saved kind 43, must end left of its
// right edge, and must end clearly higher than it starts.
void ruleSet5Block16()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {69, 34})
            || (Kind(i) == 33 && El(i).SavedKind != 43 && Last(i).X < Right(i).X
                && First(i).Y - ElementHeightPart(i, 3) > Last(i).Y))
            block16Seed(i);
    });
}

void ruleSet5Block17()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {11, 52}))
            return;
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "B") && XInsideStroke(Top(i), j, 5) && YInsideSpan(Centre(j), Top(i), Left(i), 10);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            // The three strokes must have consecutive indices, so only k is searched. The bound k
            // + 2 <= PadElementCount is tested before l and m are read: with 10 elements, k can be
            // 8 at most.
            if (!(Kind(k) == 3 && PointInsideBox(Bottom(i), Left(k), Right(k), 5, 5) && k + 2 <= PadElementCount))
                return false;
            const int l = k + 1;
            const int m = k + 2;
            // l must start and end further right or further down than k without crossing it. m has
            // to start within l's box and stay under 1.3 times its length, so under 65 for an l of
            // 50.
            return Kind(l) == 3 && (Top(l).X > Top(k).X || Top(l).Y > Top(k).Y) && Centre(k).Y < Bottom(l).Y
                   && (Bottom(l).X > Bottom(k).X || Bottom(l).Y > Bottom(k).Y) && !StrokesCross(k, l) && IsRightFalling(m)
                   && PointInsideBox(Left(m), Left(l), Right(l), 6, 6) && Len(m) < 1.3 * Len(l);
        });
        if (found(k))
            addRadical8("R5.62", 295, i, j, k, k + 1, k + 2, 0, 0, 0);
    });
}

}  // namespace recogniser::set5
