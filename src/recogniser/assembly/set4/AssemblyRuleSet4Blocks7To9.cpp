// Assembly set 4, blocks 7 to 9: a vertical with a horizontal at its top
// and a falling pair at its foot, a kind-29/30 element under a horizontal
// and a box, and two stacked horizontals with a tall stroke on their left
// (kana shapes, taken only when nothing else is drawn).

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set4 {

namespace {

using namespace shorthand;

// Three independent walks over the seeds, of which the first has two stages. toppedVertical
// settles the bar, the foot and the spacing, then toppedVerticalRules tries R4.16 to R4.20 in
// order; in R4.16 to R4.19, finding the element that marks the rule ends the chain, even if it
// adds nothing. The other two walks each apply one rule directly. CP() reads shared state that the
// next crossing test overwrites, so its value belongs to the most recent StrokesCross call.
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int EHP(int e, int n) { return ElementHeightPart(e, n); }
const PadPoint& CP() { return CrossingPoints[1]; }

// R4.16 to R4.20 for a seed whose top bar j and foot k (and l) stand.
void toppedVerticalRules(int i, int j, int k, int l, bool F)
{
    // R4.16
    const int m = FirstElement([&](int m) { return KindIs(m, {33, 43}) && Bottom(j).Y < Top(m).Y && Top(m).Y < Bottom(i).Y; });
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return IsHorizontalLike(n, "B") && CentreWithinXSpanOf(n, m) && Top(n).Y > Top(m).Y
                   && Bottom(n).Y < Bottom(m).Y + EHP(m, 4);
        });
        // o is tried only after n, and may reach further below m. Both bars are needed for code
        // 250; with n alone the radical is recorded as 776 and n is left out.
        int o = 0;
        if (found(n))
            o = FirstElement([&](int o) {
                return IsHorizontalLike(o, "B") && o != n && CentreWithinXSpanOf(o, m) && Top(o).Y > Top(m).Y
                       && Bottom(o).Y < Bottom(m).Y + EHP(m, 2);
            });
        if (found(o))
            addRadical8("R4.16", 250, i, j, k, l, m, n, o);
        else
            addRadical8("R4.16", 776, i, j, k, l, m);
        return;
    }
    // R4.17
    const int n = FirstElement([&](int n) {
        // The foot must start above the last third of the stretch of i below the box. If the box
        // ends at 40 and i at 100, the limit is 100 - 60 / 3 = 80.
        return KindIs(n, {66, 174}) && XInsideSpan(Top(i), Left(n), Right(n), 5) && Top(n).Y > Bottom(j).Y
               && Bottom(n).Y - EHP(n, 4) <= Top(k).Y && Bottom(i).Y - (Bottom(i).Y - Bottom(n).Y) / 3 > Top(k).Y;
    });
    if (found(n)) {
        // A kind 174 element needs no separate inner bar, so it fills both places in the record. A
        // kind 66 box has to have a kind 2 bar inside.
        const int o = Kind(n) == 174 ? n : FirstElement([&](int o) {
            return Kind(o) == 2 && SameXSpan3(o, n) && YInsideSpan(Left(o), Top(n), Bottom(n), 5);
        });
        if (found(o)) {
            addRadical8("R4.17", 250, i, j, k, l, n, o);
            return;
        }
        int q = 0;
        const int p = FirstElement([&](int p) {
            return FallerMeetsStroke(p, i, q, true) && IsInsideElement(p, n) && IsInsideElement(q, n);
        });
        if (found(p)) {
            addRadical8("R4.17", 249, i, j, k, l, n, p, q);
            return;
        }
        // Both points are read before the call that adds the radical, and are stored only if it
        // succeeds.
        const PadPoint top = Top(n), bottom = Bottom(n);
        if (addRadical8("R4.17", 539, i, j, k, l, n)) {
            currentRadical().KeyPointA = top;
            currentRadical().KeyPointB = bottom;
        }
        return;
    }
    // R4.18
    const int m2 = FirstElement([&](int m) {
        // The stroke has to rise to the right, and the top of i must fall within its bounds.
        return KindIs(m, {2, 3}) && m != j && !IsVerticalLike(m, "L") && Left(m).Y > Right(m).Y
               && PointInsideBox(Top(i), Left(m), Right(m), 0, 0);
    });
    if (found(m2)) {
        if (Kind(m2) == 3) {
            // A kind 3 stroke could be half of another shape, so it is refused when a kind 4
            // stroke starts at its right end or on it, or when a stroke of similar extent crosses
            // it. Kind 2 skips both tests.
            const int r = FirstElement([&](int r) {
                return Kind(r) == 4
                       && (PointsNear(Right(m2), Left(r)) || PointInsideBox(Left(r), Left(m2), Right(m2), 0, 0));
            });
            if (found(r))
                return;
            const int d = FirstElement([&](int d) {
                return SameYSpanLoose(d, m2) && SameXSpan3(d, m2) && StrokesCross(d, m2)
                       && XInsideSpan(CP(), Left(m2), Right(m2), 5);
            });
            if (found(d))
                return;
        }
        const PadPoint bottom = Bottom(i), top = Top(i);
        if (addRadical8("R4.18", 32, i, j, k, l, m2)) {
            currentRadical().KeyPointA = bottom;
            currentRadical().KeyPointB = top;
        }
        return;
    }
    // R4.19
    const int h = FirstElement([&](int h) {
        return CrossesHorizontal(i, h, Bottom(i).Y) && h != j && Top(h).Y > Bottom(j).Y && Centre(k).Y > Right(h).Y
               && Centre(l).Y > Left(h).Y;
    });
    if (found(h)) {
        // The widths of the two bars choose the code; equal widths give 620.
        if (W(h) < W(j))
            addRadical8("R4.19", 619, i, j, k, l, h);
        else
            addRadical8("R4.19", 620, i, j, k, l, h);
        return;
    }
    // R4.20
    if (Kind(k) == 4 && Right(l).X > Right(i).X + DU() / 2.0 && Left(k).X > Right(l).X + DU() / 2.0)
        return;
    // A value past the last element counts as not found, so with F set the search for a stray
    // falling stroke is skipped and r does not block the radical.
    int r = PadElementCount + 1;
    if (!F)
        r = FirstElement([&](int r) {
            return KindIs(r, {3, 4}) && r != k && r != l && IsWithinYSpanOf(r, i) && IsWithinXSpanOf(r, j);
        });
    int v = 0;
    if (!found(r))
        v = FirstElement([&](int v) {
            return Kind(v) == 1 && SameYSpan(v, i) && XInsideSpan(Bottom(v), Centre(l), Centre(k), 5)
                   && YInsideSpan(Top(l), Top(v), Bottom(v), 5);
        });
    // The vertical must rise above the centre of the bar by more than a fifth of its height: with
    // H(i) = 100, 21 passes and 20 does not. The foot must not start too far above the middle of i
    // either.
    if (found(r) || found(v) || 5 * (Centre(j).Y - Top(i).Y) <= H(i) || Centre(i).Y - DU() >= Top(k).Y)
        return;
    // The members go in as bar, vertical, l, k here, unlike the rules above, which put the
    // vertical first.
    addRadical("R4.20", 540, j, i, l, k);
}

// Finds the bar j, then a foot made of one kind 29 or 30 element or, failing that, of a kind 3 and
// a kind 4 stroke. Blockers and proportions are checked before the rules run.
void toppedVertical(int i)
{
    if (Kind(i) != 1)
        return;
    bool F = false;
    int j = FirstElement([&](int j) {
        return Kind(j) == 2 && XInsideSpan(Top(i), Left(j), Right(j), 5) && YInsideSpan(Centre(j), Top(i), Bottom(i), 30);
    });
    if (!found(j))
        return;
    // Moves j to later bars that lie between the top of i and the current j, so that the uppermost
    // crossing bar tends to be used. Top(j) changes with each move, which narrows the range for
    // the next one.
    for (int x = j + 1; x <= PadElementCount; ++x)
        if (Kind(x) == 2 && XInsideSpan(Top(i), Left(x), Right(x), 5) && YInsideSpan(Bottom(x), Top(i), Top(j), 20))
            j = x;
    // If the peak lies left of i, the part left of the peak must be at least half as wide as the
    // part right of it. With left 10 and peak 20, a right end at 40 still passes and 41 does not.
    int k = FirstElement([&](int k) {
        return KindIs(k, {29, 30}) && YInsideSpan(Top(k), Bottom(j), Bottom(i), 10)
               && XInsideSpan(Bottom(i), Left(k), Right(k), 4)
               && (Top(k).X >= Left(i).X || 2 * (Top(k).X - Left(k).X) >= Right(k).X - Top(k).X);
    });
    int l = PadElementCount + 1;
    if (!found(k)) {
        l = MinElementBy(
            [&](int x) {
                return Kind(x) == 3 && YInsideSpan(Top(x), Bottom(j), Bottom(i), 10) && near(Top(x).X, Left(i).X, 10)
                       && Bottom(x).X < Left(i).X && Bottom(j).Y + EHP(x, 2) < Bottom(x).Y;
            },
            [&](int x) { return DistanceToStroke(Right(x), i); }, 1000);
        // The right stroke is sought only once l stands, since its test and its ranking both use
        // l. Without l, k remains not found and the check below ends the rule.
        if (found(l))
            k = MinElementBy(
                [&](int x) {
                    return Kind(x) == 4 && YInsideSpan(Top(x), Bottom(j), Bottom(i), 10)
                           && near(Top(x).X, Right(i).X, 10) && Bottom(x).X > Right(i).X
                           && Bottom(j).Y + EHP(x, 2) < Bottom(x).Y
                           && (Left(i).X <= Top(x).X || Left(i).X <= Top(l).X || 2 * W(l) >= W(x));
                },
                [&](int x) { return PointDistance(Left(x), Right(l)); });
        if (!found(k))
            return;
    }
    const bool lFound = found(l);
    int q = 0;
    // Blocks on a falling pair that meets i between bar and foot, or on a second vertical of the
    // same height span above the foot. The left limit is taken from l for a two-stroke foot and
    // from k otherwise.
    int b = FirstElement([&](int b) {
        return (FallerMeetsStroke(b, i, q, false) && Top(b).Y > Top(j).Y - DU() && Bottom(b).Y < Top(k).Y + DU())
               || (Kind(b) == 1 && SameYSpan(i, b)
                   && XInsideSpan(Top(b), lFound ? Left(l) : Left(k), Right(k), 5));
    });
    const int x = FirstElement([&](int x) {
        return (Kind(x) == 66 && IsWithinYSpanOf(x, i))
               || (KindIs(x, {3, 29, 30}) && x != l && x != k && Top(x).Y > Left(j).Y - DU()
                   && Bottom(x).Y < Bottom(k).Y + DU() && XInsideSpan(Top(x), Left(j), Top(k), 0));
    });
    // A box beside i or another falling element between bar and foot explains the extra strokes,
    // so it cancels the blocker. F passes this on to R4.20.
    if (found(x)) {
        b = 0;
        F = true;
    }
    // Keeps the foot low enough and the bar not too wide. With the bar ending at 20 and i at 100,
    // a foot at 37 passes (68 > 63) and one at 36 does not (64 against 64). A bar 100 wide needs i
    // higher than 50.
    if (found(b) || Top(k).Y + EHP(k, 5) >= Bottom(i).Y || 4 * (Top(k).Y - Bottom(j).Y) <= Bottom(i).Y - Top(k).Y
        || 2 * H(i) <= W(j))
        return;
    // A one-element foot takes both roles. Without this, l would still point past the last element
    // when the rules read its position.
    if (KindIs(k, {29, 30}) && !lFound)
        l = k;
    toppedVerticalRules(i, j, k, l, F);
}

// From a kind 29 or 30 seed, finds the bar j, a box k below the bar's top and a stroke l that
// starts at the bar and reaches the foot of the box.
void rule4_21(int i)
{
    if (!KindIs(i, {29, 30}))
        return;
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && CentreWithinXSpanOf(j, i)
               && (IsWithinYSpanOf(j, i) || (Bottom(i).Y <= Bottom(j).Y && H(i) > Bottom(j).Y - Bottom(i).Y));
    });
    if (!found(j))
        return;
    // Kinds 3 and 30 do not block, because l is picked from those same kinds.
    const int b = FirstElement([&](int b) {
        return b != i && b != j && !KindIs(b, {3, 30}) && IsWithinXSpanOf(b, i)
               && YInsideSpan(Top(b), Top(i), Top(j), 0);
    });
    if (found(b))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 66 && Top(k).Y > Top(j).Y && (CentreWithinXSpanOf(k, j) || CentreWithinXSpanOf(j, k));
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return KindIs(l, {3, 30}) && l != i && near(Top(l).Y, Bottom(j).Y, 10)
               && XInsideSpan(Top(l), Left(j), Right(j), 8) && XInsideSpan(Top(l), Left(k), Right(k), 8)
               && YInsideStroke(Bottom(k), l, 6) && Top(k).Y >= Top(l).Y - DU();
    });
    if (!found(l))
        return;
    // A kind 3 stroke needs a kind 4 partner starting along its height. Kind 30 is accepted alone,
    // and m then stays 0.
    int m = 0;
    if (Kind(l) == 3)
        m = FirstElement([&](int m) {
            return Kind(m) == 4 && YInsideSpan(Top(m), Top(l), Bottom(l), 7) && XInsideSpan(Top(m), Left(k), Right(k), 20);
        });
    if (found(m) || Kind(l) == 30)
        addRadical8("R4.21", 604, i, k, l, Member(m), j);
}

// Pairs two bars whose ends line up, refuses them if a vertical joins them, and then needs a tall
// stroke k on their left. A bar l across k leads to code 6016; without it, stricter conditions
// apply for 6022.
void rule4_22(int i)
{
    if (!KindIs(i, {2, 3}))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 4}) && j != i && Right(j).X > Left(i).X && Right(i).X > Left(j).X
               && near(Left(i).X, Left(j).X, 5) && near(Right(i).X, Right(j).X, 3) && Bottom(i).Y < Top(j).Y + DU();
    });
    if (!found(j))
        return;
    const int b = FirstElement([&](int b) {
        return IsVerticalLike(b, "B") && XInsideStroke(Top(b), i, 10) && XInsideStroke(Bottom(b), j, 10)
               && Top(b).Y < Bottom(j).Y && Bottom(b).Y > Top(i).Y;
    });
    if (found(b))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3, 8}) && k != i && IsTallElement(k) && Bottom(k).X < Left(i).X && Bottom(k).X < Left(j).X
               && Right(k).X + H(k) > Left(i).X && Top(i).Y < Bottom(k).Y && Top(k).Y - EHP(k, 3) < Top(i).Y
               && Top(j).Y > Top(k).Y && Bottom(k).Y + EHP(k, 4) > Top(j).Y && NothingBetweenHorizontally(k, i)
               && NothingBetweenHorizontally(k, j) && (Top(k).Y <= Bottom(i).Y || Top(k).X <= Left(i).X)
               && !(Kind(i) == 3 && Kind(j) == 2 && Kind(k) != 8 && PointsRoughlyNear(Left(i), Top(k)));
    });
    if (!found(k))
        return;
    int l = 0;
    // A kind 8 stroke is not tested for a crossing bar, so it goes on to the version without one.
    if (Kind(k) != 8)
        l = FirstElement([&](int l) {
            if (!(KindIs(l, {2, 3}) && l != i && l != j && StrokesCross(l, k)))
                return false;
            const PadPoint c = CP();
            // The crossing may not be too close to either end of l. For a bar from 0 to 90, it has
            // to lie between 10 and 72, and it must also be in the upper part of k.
            return 8 * (c.X - Left(l).X) > Right(l).X - c.X && c.X - Left(l).X < 4 * (Right(l).X - c.X)
                   && Top(k).Y + EHP(k, 2) > c.Y;
        });
    if (found(l)) {
        // StrokesCross(i, k) replaces the crossing found for l, so CP() now gives the point where
        // k cuts the upper bar. A cut well inside that bar refuses the shape.
        if (IsHorizontalLike(i, "L") && CentreWithinXSpanOf(l, i) && StrokesCross(i, k)
            && Left(i).X + EWP(i, 5) < CP().X)
            return;
        addRadicalIfComplete("R4.22", 6016, i, j, k, l);
        return;
    }
    // Without l, this needs a pad of at most three elements, unless SequenceMode is set.
    if (PadElementCount >= 4 && !SequenceMode)
        return;
    // In this version the left stroke has to stay clear of both bars.
    if (StrokesCross(k, i))
        return;
    if (StrokesCross(k, j))
        return;
    addRadicalIfComplete("R4.22", 6022, i, j, k, 0);
}

}  // namespace

void ruleSet4Block7() { ForEachSeedElement(toppedVertical); }

void ruleSet4Block8() { ForEachSeedElement(rule4_21); }

void ruleSet4Block9() { ForEachSeedElement(rule4_22); }

}  // namespace recogniser::set4
