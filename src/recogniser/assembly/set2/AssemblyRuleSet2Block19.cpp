// Assembly set 2, block 19: a left-falling stroke with the short stroke that
// starts at or near its top, merged, added as a radical or left alone.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


// P(j, e): the start of j lies at the right of e or at its top.
bool startsBeside(int j, int e)
{
    return ((XInsideSpan(First(j), Left(e), Right(e), 20) || near(First(j).X, Right(e).X, 20))
            && YInsideSpan(First(j), Left(e), Right(e), 10))
           || PointsNear(Top(e), First(j));
}

// j starts on e: crosses it once near j's start, or, not crossing, starts
// f times nearer to it than its second vertex does.
bool startsOn(int e, int j, int f, bool angleTest)
{
    // The crossing results are read straight after the call that finds them. The single crossing
    // must lie within the first sixth of the run from j's start to its right end: with a start at
    // x 100 and a right end at 220, a crossing at 115 passes (75 < 105) and one at 120 fails (100
    // < 100).
    if (StrokesCross(e, j))
        return CrossingCount == 1 && 5 * (CrossingPoints[1].X - First(j).X) < Right(j).X - CrossingPoints[1].X;
    // The test is strict: with f = 4 and a start 5 away from e, the second vertex must be more
    // than 20 away. Equal zero distances fail.
    if (!(f * DistanceToStroke(First(j), e) < DistanceToStroke(V(j, 2), e)))
        return false;
    // Reached only when the strokes do not cross. Above a chord angle of 2.5, j may start no
    // further right of e's top than the width allowance.
    return !angleTest || StrokeChordAngle(e) <= 2.5 || Top(e).X + ElementWidthPart(e, 10) >= First(j).X;
}

// R2.34: the short stroke of seed i, or 0.
int shortStrokeOf(int i)
{
    const int j = FirstElement([&](int j) {
        // An element tagged 45 that names i in tag 6 is accepted at once, without any test of kind
        // or position.
        if (El(j).Tags(5) == 45 && El(j).Tags(6) == i)
            return true;
        if (!(KindIs(j, {5, 10, 20, 57, 59, 124}) && startsBeside(j, i)))
            return false;
        // Rejects a kind-5 stroke that returns to the foot of a kind-1 seed while the pair stays
        // narrow. With W(j) = 80 and H(i) = 120, that means an end less than 16 from the foot and
        // a joint width under 100.
        if (Kind(j) == 5 && Kind(i) == 1 && 5 * PointDistance(Bottom(i), Last(j)) < W(j)
            && 1.2 * (Right(j).X - Left(i).X) < H(i))
            return false;
        return startsOn(i, j, Kind(j) == 57 ? 4 : 2, true);
    });
    if (!found(j))
        return 0;
    const int d0 = DistanceToStroke(First(j), i);
    // Looks for another stroke with a better claim to j. It must be strictly nearer to j's start
    // than i is, so a tie leaves j with i, and i itself can never match.
    const int rival = FirstElement([&](int k) {
        if (!(k != j && KindIs(k, {1, 3}) && startsBeside(j, k)))
            return false;
        if (StrokesCross(k, j)) {
            if (!(CrossingCount == 1
                  && 5 * (CrossingPoints[1].X - First(j).X) < Right(j).X - CrossingPoints[1].X))
                return false;
        } else if (!(3 * DistanceToStroke(First(j), k) < DistanceToStroke(V(j, 2), k))) {
            return false;
        }
        return DistanceToStroke(First(j), k) < d0;
    });
    if (found(rival))
        return 0;
    // A kind-5 or kind-57 stroke lower in height than i is given up when a kind-2 or kind-3
    // element has its left end at i's top.
    if (KindIs(j, {5, 57}) && H(j) < H(i)
        && found(FirstElement([&](int k) { return KindIs(k, {2, 3}) && PointsNear(Left(k), Top(i)); })))
        return 0;
    return j;
}

// R2.40: the last resort.
void lastResort(int i, int j)
{
    // r and t are vetoes: r is another element starting at i's foot, closer than a fifth of i's
    // length, and t is a kind-2 stroke across a vertical within j. t is looked up only when there
    // is no r, since either one leaves the pair alone.
    int r = 0;
    if (KindIs(j, {5, 10, 20, 57}))
        r = Member(FirstElement([&](int r) {
            return r != i && r != j && IsActiveElement(r) && !KindIs(r, {20, 42, 66}) && PointsNear(First(r), Bottom(i))
                   && 5 * PointDistance(First(r), Bottom(i)) < StrokeLength(i);
        }));
    int t = 0;
    if (!r) {
        const int s = FirstElement(
            [&](int s) { return IsVerticalLike(s, "B") && SameYSpan(s, j) && IsWithinXSpanOf(s, j); });
        if (found(s))
            t = Member(FirstElement([&](int t) {
                return Kind(t) == 2 && YInsideSpan(Right(t), Top(j), Bottom(j), 5) && CentreWithinXSpanOf(t, j)
                       && XInsideSpan(Centre(s), Left(t), Right(t), 10);
            }));
    }
    if (r || t || El(i).Tags(8) == 1019)
        return;
    if (Kind(j) == 10 && 3 * std::max(H(j), H(i)) < W(j)) {
        mergeIfAdjacent("R2.40", i, j, 43);
        return;
    }
    // The height comparison and j's start are taken while i and j are still separate elements,
    // because the merge comes before their use.
    const bool tall = Kind(i) == 1 && El(j).SavedKind == 58 && Bottom(i).Y + ElementHeightPart(i, 20) > Bottom(j).Y;
    const PadPoint start = First(j);
    mergeIfAdjacent("R2.40", i, j, 31);
    El(i).Tags(11) = 15;
    El(i).AuxPoints(1) = start;
    if (tall)
        El(i).Tags(7) = 551;
    note("R2.40", i, "tagged 15");
}

// Tries the rules in order, and the first one that decides returns, so later rules see only pairs
// the earlier ones let through. Some returns leave the pair unchanged on purpose, which also keeps
// it from the last resort.
void leftFallerWithShortStroke(int i)
{
    const int j = shortStrokeOf(i);
    if (!j)
        return;

    // R2.35
    if ((Kind(j) != 5 || SegmentLength(j, 2) < SegmentLength(j, 1)) && PointsNear(Top(i), First(j))
        && Top(i).Y + ElementHeightPart(i, 5) > First(j).Y && 2 * H(j) < H(i) && H(j) < W(j) && 3 * H(i) > W(j)
        && (El(i).SegmentTypes[1] == 1 || Kind(j) == 10 || PointsAdjacent(Top(i), First(j)))) {
        // A match here blocks the merge, but the function returns either way: a pair with the
        // R2.35 shape is never offered to the later rules.
        const int l = FirstElement([&](int l) {
            if (IsHorizontalLike(l, "B") && PointsNear(Left(l), Top(i)))
                return true;
            if (Kind(l) == 2 && PointsRoughlyNear(Right(l), Bottom(j)) && 1.2 * W(l) > W(j)
                && near(Left(l).X, Top(i).X, 15))
                return true;
            return IsDotLikeElement(l) && SameXSpan3(l, j) && IsWithinYSpanOf(l, i) && near(Bottom(l).Y, Bottom(j).Y, 8);
        });
        if (!found(l)) {
            const PadPoint start = First(j);
            merge("R2.35", i, j, 77);
            El(i).AuxPoints(1) = start;
        }
        return;
    }

    // R2.36
    if (Kind(i) == 1 && H(i) > 1.5 * H(j) && Bottom(j).Y - ElementHeightPart(j, 5) < Bottom(i).Y)
        return;
    // Y grows downwards, so a kind-20 stroke goes on only if its left end lies below the top third
    // of i. With i from 0 to 90, a left end at 30 stops here (60 <= 60).
    if (Kind(j) == 20 && 2 * (Left(j).Y - Top(i).Y) <= Bottom(i).Y - Left(j).Y)
        return;
    // The neighbours found from here on steer the remaining rules: c and e bar R2.37 and R2.38,
    // while b, e and f bar R2.39 and the last resort.
    const int b = Member(FirstElement([&](int b) {
        return Kind(b) == 2 && YInsideSpan(Bottom(b), Top(i), Top(j), 5) && XInsideSpan(Top(i), Left(b), Right(b), 4);
    }));
    const int c = Member(FirstElement([&](int c) {
        return c != i && KindIs(c, {1, 3, 4, 29, 30}) && XInsideSpan(Top(c), Left(j), Right(j), 5)
               && near(Top(c).Y, Top(j).Y, 10) && Bottom(j).Y + 2 * DU() < Bottom(c).Y;
    }));
    // e is sought only when a kind-16 element has its top at j's foot; otherwise it stays 0 and
    // bars nothing.
    int e = 0;
    if (Kind(i) == 3 && KindIs(j, {5, 10})) {
        const int d = FirstElement([&](int d) { return Kind(d) == 16 && PointsNear(Bottom(j), Top(d)); });
        if (found(d))
            e = Member(FirstElement([&](int e) {
                return Kind(e) == 2 && YInsideSpan(Bottom(e), Top(i), Top(j), 10)
                       && XInsideSpan(Centre(i), Left(e), Right(e), 10) && StrokesCross(i, e);
            }));
    }
    const int f = Member(FirstElement([&](int f) {
        return f != i && Kind(f) == 3 && XInsideSpan(Top(f), Left(j), Right(j), 20)
               && YInsideSpan(Top(f), Top(i), Centre(j), -10) && PointInsideStroke(Centre(f), j)
               && Bottom(f).Y < Bottom(j).Y + DU();
    }));
    // Kind 15 is not among the kinds R2.37 and R2.38 accept, and f stops R2.39, so the new kind is
    // the whole outcome for this pair.
    if (f && Kind(j) != 10)
        setKind("R2.36", j, 15);
    const int a = Member(FirstElement([&](int a) {
        return Kind(a) == 2 && PointsNear(Bottom(i), Left(a)) && PointInsideBox(Right(a), Right(j), Bottom(j), 20, 15);
    }));
    const int g = Member(FirstElement([&](int g) {
        return Kind(g) == 4
               && (PointsRoughlyNear(First(g), First(j)) || PointInsideStroke(First(g), j)
                   || PointInsideStroke(Bottom(g), j));
    }));

    // g makes up for a negative bend sense or a foot of j lying too far right, but it does not
    // override a, c or e.
    if (KindIs(j, {5, 57, 124}) && !a
        && (LastDiagonalBendSense(j) >= 0 || Bottom(i).X + ElementWidthPart(i, 5) > Bottom(j).X || g) && !c && !e) {
        // R2.37
        if (Kind(j) == 5 && !g && PointsNear(Top(i), First(j)) && Bottom(i).Y + ElementHeightPart(i, 5) > Bottom(j).Y) {
            if (Kind(i) == 1) {
                merge("R2.37", i, j, 33);
            } else if (Left(j).X + ElementWidthPart(j, 10) < Top(i).X && Top(i).Y > Top(j).Y) {
                // j is passed before i here, the reverse of the other radicals in this block.
                addRadicalIfInOrder("R2.37", 117, j, i, 0, 0);
            } else {
                // h is a wide element level with i's foot and beneath j's foot; for W(i) = 60 it
                // must be wider than 40. The ends are kept only if h exists and no active element
                // q lies within j's height and about i's width.
                const int h = FirstElement([&](int h) {
                    return 1.5 * W(h) > W(i) && !KindIs(h, {3, 4}) && XInsideSpan(Bottom(j), Left(h), Right(h), 8)
                           && near(Bottom(i).Y, Top(h).Y, 15);
                });
                int q = 0;
                if (found(h))
                    q = Member(FirstElement([&](int q) {
                        return IsActiveElement(q) && IsWithinYSpanOf(q, j)
                               && Left(i).X - ElementWidthPart(j, 3) < Left(q).X
                               && Right(i).X + ElementWidthPart(j, 3) > Right(q).X;
                    }));
                if (found(h) && !q)
                    mergeKeepingEnds("R2.37", i, j);
                else
                    merge("R2.37", i, j, 62);
            }
            return;
        }
        // R2.38
        if (H(j) < 1.3 * W(j) && StrokeMatchesPattern(j, "RDHL")
            && 1.5 * (SegmentLength(j, 2) + SegmentLength(j, 4)) > SegmentLength(j, 3)
            && found(FirstElement([&](int g2) { return IsActiveElement(g2) && g2 != i && IsInsideElement(g2, j); }))) {
            // The key point is set only after a successful add, so no other radical is altered. A
            // failed add does not fall back to the merge below.
            if (addRadical("R2.38", 38, i, j))
                currentRadical().KeyPointA = First(j);
        } else {
            mergeKeepingEnds("R2.38", i, j);
        }
        return;
    }

    // R2.39
    if (b || e || f)
        return;
    if (a) {
        // A second kind-2 stroke under j's foot makes a four-member radical, 367; without it the
        // three strokes form 312.
        const int k = FirstElement([&](int k) {
            return k != a && Kind(k) == 2 && XInsideSpan(Bottom(j), Left(k), Right(k), 10)
                   && near(Bottom(j).Y, Top(k).Y, 20);
        });
        if (found(k))
            addRadical("R2.39", 367, i, j, a, k);
        else
            addRadical("R2.39", 312, i, j, a);
        return;
    }
    // With H(i) = 50, j must be wider than 100. The second exception sends a kind-3 seed on to the
    // last resort while j is under 150 wide and its foot is clearly lower than i's.
    if (PointsNear(Top(i), First(j)) && W(j) > 2 * H(i)
        && !(IsLeftFalling(i) && PointInsideBox(Left(j), Top(i), Bottom(i), -2, 4) && Bottom(i).Y < Bottom(j).Y)
        && !(Kind(i) == 3 && KindIs(j, {5, 10, 57, 59, 124}) && W(j) < 3 * H(i)
             && Bottom(j).Y - ElementHeightPart(j, 3) > Bottom(i).Y)) {
        mergeIfAdjacent("R2.39", i, j, 43);
        return;
    }
    lastResort(i, j);
}

}  // namespace

void ruleSet2Block19()
{
    // The lookups run afresh for each seed, so a later seed is judged against the elements as
    // earlier merges and kind changes left them.
    ForEachSeedElement([](int i) {
        if (IsLeftFalling(i))
            leftFallerWithShortStroke(i);
    });
}

}  // namespace recogniser::set2
