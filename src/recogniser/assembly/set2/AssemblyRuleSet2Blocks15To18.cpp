// Assembly set 2, blocks 15 to 18: elements of kinds 41, 47 and 129
// completed into boxes, two flat strokes over a crossing pair with a row of
// dots, and a left-falling stroke with the short stroke drawn after it.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set2 {

using namespace shorthand;

namespace {


// R2.28 to R2.30 for one seed.
void enclosedBox(int i)
{
    int m = 0;
    // A kind-47 seed needs a horizontal m closing it near its bottom, otherwise no rule here
    // applies. For the other seed kinds m stays 0 and is passed on as an empty member.
    if (Kind(i) == 47) {
        m = Member(ContinueElement(i, [&](int m) {
            return IsHorizontalLike(m, "B") && SameXSpan8(i, m) && Left(m).Y < Bottom(i).Y
                   && Bottom(i).Y - ElementHeightPart(i, 4) < Left(m).Y;
        }));
        if (!m)
            return;
    }
    // R2.28
    int j = Member(FirstElement([&](int j) {
        // The inner element either starts at the seed's left edge or, for kind 66, sits wholly
        // right of it. A kind-15 element tagged 1025 is accepted as if it were kind 42.
        if ((KindIs(j, {10, 20, 42}) || (Kind(j) == 15 && El(j).Tags(11) == 1025)) && IsWithinYSpanOf(j, i)
            && near(Left(j).X, Left(i).X, 5) && Left(i).X - ElementWidthPart(i, 7) < Left(j).X)
            return true;
        return Kind(j) == 66 && IsWithinYSpanOf(j, i) && XInsideSpan(Centre(j), Left(i), Right(i), 20)
               && Left(j).X > Left(i).X;
    }));
    int n = 0;
    if (j && KindIs(j, {10, 20})) {
        const int next = j + 1;
        // Kinds 10 and 20 need the next element as their lower horizontal. If it does not fit, j
        // is dropped, which opens R2.29 when m is 0 too.
        if (next < PadElementCount && IsHorizontalLike(next, "B") && SameXSpan8(next, j)
            && PointsRoughlyNear(Right(next), Last(j)))
            n = next;
        else
            j = 0;
    }
    if (j) {
        // The new kind has to be set before the Kind(j) tests further down, which would otherwise
        // miss this case.
        if (El(j).Tags(11) == 1025)
            rekind("R2.28", j, 42);
        // yb is the lower edge of the inner element and yr the level where the seed closes. With
        // the seed's top at 100, the inner element from 140 to 170 and yr 210, k must run from 100
        // to 140 and l from 170 to 210.
        const int yb = n ? Bottom(n).Y : Bottom(j).Y;
        const int yr = m ? Right(m).Y : Last(i).Y;
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && near(Top(k).Y, Top(i).Y, 10) && near(Bottom(k).Y, Top(j).Y, 10)
                   && YInsideSpan(Centre(k), Top(i), Top(j), 20) && XInsideSpan(Bottom(k), Left(i), Right(j), 10);
        });
        int l = 0;
        if (found(k))
            l = Member(FirstElement([&](int l) {
                return l != k && IsVerticalLike(l, "B") && near(Top(l).Y, yb, 10) && near(Bottom(l).Y, yr, 10)
                       && YInsideSpan(Centre(l), Bottom(j), Bottom(i), 20)
                       && XInsideSpan(Bottom(l), Left(i), Right(j), 10);
            }));
        if (l) {
            addRadical8("R2.28", Kind(j) == 66 ? 1105 : 144, i, j, k, l, m, n, 0, 0);
        } else if (Kind(j) == 42) {
            // With the two verticals incomplete, any vertical in the left part of the seed blocks
            // the simpler radicals.
            const int o = FirstElement([&](int o) {
                return IsVerticalLike(o, "B") && IsWithinYSpanOf(o, i)
                       && XInsideSpan(Centre(o), Left(i), Centre(j), 20);
            });
            if (!found(o)) {
                // DistanceToStroke leaves the closest point in the shared NearestStrokePoint, so
                // each distance test must come right before the line that reads it. Both ends of j
                // must meet the seed clearly right of its left edge to get 1885 instead of 107.
                bool inner = El(i).Companions[2] > 0 && DistanceToStroke(First(j), i) < 1000;
                inner = inner && ElementWidthPart(i, 10) < NearestStrokePoint.X - Left(i).X;
                inner = inner && DistanceToStroke(Last(j), i) < 1000;
                inner = inner && ElementWidthPart(i, 10) < NearestStrokePoint.X - Left(i).X;
                addRadical("R2.28", inner ? 1885 : 107, i, j, m, n);
            }
        }
    }
    // R2.29
    if (!j && !m) {
        // A kind-47 seed has m by now, so only kinds 41 and 129 come this way. v must join the
        // seed at one of its two ends.
        const int v = FirstElement([&](int v) {
            return KindIs(v, {1, 16}) && (EndsMeet(i, 1, v, 2) || EndsMeet(i, 4, v, 1));
        });
        if (found(v)) {
            if (Kind(v) == 16) {
                // The point is stored before the merge, after which V(i, 3) may no longer be the
                // same point.
                El(i).AuxPoints(1) = V(i, 3);
                merge("R2.29", i, v, 44);
            } else {
                // A stroke that starts higher than the seed gives 94, one starting level or lower
                // gives 95.
                merge("R2.29", i, v, Top(v).Y < Top(i).Y ? 94 : 95);
            }
        }
    }
    // R2.30
    if (Kind(i) == 41 || (Kind(i) == 47 && m) || (Kind(i) == 129 && El(i).Tags(11) == 245)) {
        const int p = FirstElement([&](int p) {
            return Kind(p) == 91 && SameYSpan(i, p) && XInsideSpan(Top(p), Left(i), Right(i), 10);
        });
        if (!found(p))
            return;
        // The kind-1 stroke must be inside the seed and end left of p. Without it p alone adds
        // nothing.
        const int q = FirstElement(
            [&](int q) { return Kind(q) == 1 && IsInsideElement(q, i) && Right(q).X < Left(p).X; });
        if (found(q))
            addRadical("R2.30", 1584, i, p, q, m);
    }
}

}  // namespace

void ruleSet2Block15()
{
    ForEachSeedElement([](int i) {
        // Kind 129 is taken as a seed only with tag 245, the same condition that R2.30 repeats.
        if (KindIs(i, {41, 47}) || (Kind(i) == 129 && El(i).Tags(11) == 245))
            enclosedBox(i);
    });
}

// Two flat strokes, a crossing pair of falling strokes and a row of dots.
void ruleSet2Block16()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {10, 12, 20, 98, 140}) && IsWideElement(i)))
            return;
        // The bottom point of i must fall near the middle of j or right of it. With Left(j).X 50,
        // Bottom(i).X 100 and DU() 10, j has to end before 160.
        const int j = FirstElement([&](int j) {
            return j != i && KindIs(j, {10, 12, 20, 98, 140}) && IsWideElement(j)
                   && XInsideSpan(Bottom(i), Left(j), Right(j), 20)
                   && Right(j).X - Bottom(i).X < Bottom(i).X - Left(j).X + DU() && Left(i).X - 3 * DU() < Left(j).X;
        });
        if (!found(j))
            return;
        // k stands to j as j does to i, but more kinds are allowed and its left end must lie well
        // inside the X span of i.
        const int k = FirstElement([&](int k) {
            return k != i && k != j && KindIs(k, {5, 10, 12, 15, 17, 20, 98, 140})
                   && XInsideSpan(Bottom(j), Left(k), Right(k), 20)
                   && Right(k).X - Bottom(j).X < Bottom(j).X - Left(k).X + DU()
                   && XInsideSpan(Left(k), Left(i), Right(i), -5);
        });
        if (!found(k))
            return;
        const int l = FirstElement([&](int l) {
            return Kind(l) == 3 && Top(l).Y < Top(i).Y && Bottom(l).Y > Left(j).Y && StrokesCross(i, l)
                   && DistanceToStroke(Left(j), l) < ElementWidthPart(j, 2)
                   && DistanceToStroke(Left(k), l) < ElementWidthPart(j, 2);
        });
        if (!found(l))
            return;
        const int m = FirstElement([&](int m) {
            return Kind(m) == 4 && near(Top(m).Y, Top(l).Y, 5) && PointInsideBox(Bottom(m), Left(i), Top(l), 20, 20);
        });
        if (!found(m))
            return;
        // The dots may begin up to DU() left of the leftmost of the four strokes: left edges at
        // 40, 35, 50 and 42 with DU() 10 give 25. Vertically they are held to k's own height,
        // widened by DU() both ways.
        const int x0 = std::min({Left(k).X, Left(l).X, Left(j).X, Left(i).X}) - DU();
        auto inDotArea = [&](int e) {
            return Left(e).X > x0 && Right(e).X < Right(k).X + DU() && Top(e).Y > Top(k).Y - DU()
                   && Bottom(e).Y < Bottom(k).Y + DU();
        };
        const int n = FirstElement(
            [&](int n) { return n != m && (IsDotStroke(n, 5, 3) || Kind(n) == 167) && inDotArea(n); });
        if (!found(n))
            return;
        // One kind-167 element completes the rule by itself; otherwise four separate dots are
        // needed.
        if (Kind(n) == 167) {
            addRadical8("R2.31", 938, i, j, k, l, m, n, 0, 0);
            return;
        }
        // The remaining dot searches use the same test, so each must exclude the dots already
        // taken or it would return the first one again.
        const int o = FirstElement([&](int o) { return o != m && o != n && IsDotStroke(o, 5, 3) && inDotArea(o); });
        if (!found(o))
            return;
        const int p = FirstElement(
            [&](int p) { return p != m && p != n && p != o && IsDotStroke(p, 5, 3) && inDotArea(p); });
        if (!found(p))
            return;
        const int q = FirstElement(
            [&](int q) { return q != m && q != n && q != o && q != p && IsDotStroke(q, 5, 3) && inDotArea(q); });
        if (found(q))
            addRadical12("R2.31", 938, i, j, k, l, m, n, o, p, q);
    });
}

// The short stroke drawn right after a left-falling stroke records it.
void ruleSet2Block17()
{
    // The loop reads i + 1 and i + 2, so it stops two short of the end: with 5 elements i runs to
    // 3. Fewer than three elements give no pass at all.
    const int last = PadElementCount - 2;
    for (int i = 1; i <= last; ++i) {
        if (!IsLeftFalling(i))
            continue;
        const int j = i + 1, k = i + 2;
        if (!KindIs(j, {5, 57, 59, 124}))
            continue;
        const bool besideSpan = (XInsideSpan(First(j), Left(i), Right(i), 20) || near(First(j).X, Right(i).X, 20))
                                && YInsideSpan(First(j), Left(i), Right(i), 10);
        // A start that is not beside the stroke is still accepted close to its top: for a stroke
        // of length 90, nearer than 30.
        if (!besideSpan
            && !(PointsRoughlyNear(Top(i), First(j)) && PointDistance(Top(i), First(j)) < StrokeLength(i) / 3))
            continue;
        bool starts;
        // When the strokes cross, they must do so once, with most of j on the right: a start at 40
        // and a crossing at 60 need Right(j).X above 90. When they do not cross, j has to start at
        // less than half the distance that V(j, 2) has from i.
        if (StrokesCross(i, j))
            starts = CrossingCount == 1
                     && Right(j).X - CrossingPoints[1].X > 1.5 * (CrossingPoints[1].X - First(j).X);
        else
            starts = 2 * DistanceToStroke(First(j), i) < DistanceToStroke(V(j, 2), i)
                     && (StrokeChordAngle(i) <= 2.5 || Top(i).X + ElementWidthPart(i, 10) >= First(j).X);
        if (!starts)
            continue;
        if (!(Kind(k) == 4 && SameXSpan3(k, j) && SameYSpanLoose(k, j) && YInsideStroke(Top(k), j, 10)))
            continue;
        // A tall, upright i with a narrow pair beside it is left alone. With H(i) 120, H(j) 70 and
        // 90 from Left(i).X to Right(j).X, the tests give 120 > 105 and 108 < 120; if j also ends
        // high enough, nothing is recorded.
        if (IsVerticalLike(i, "L") && H(i) > 1.5 * H(j) && Bottom(j).Y - ElementHeightPart(j, 5) < Bottom(i).Y
            && 1.2 * (Right(j).X - Left(i).X) < H(i))
            continue;
        // Nothing is merged here. The link is kept as two tags on j, the second being the index of
        // i.
        El(j).Tags(5) = 45;
        El(j).Tags(6) = i;
        note("R2.32", j, "belongs to left-falling stroke " + std::to_string(i));
    }
}

// A left-falling stroke and the short stroke drawn after it, with a
// right-falling stroke inside the short one, become one element.
void ruleSet2Block18()
{
    ForEachSeedElement([](int i) {
        const int j = i + 1;
        if (Kind(i) != 3 || j > PadElementCount)
            return;
        if (!(KindIs(j, {5, 57, 59, 124}) || (Kind(j) == 3 && El(j).Tags(12) == 10)))
            return;
        // j has to start right of i's left edge and clearly above its bottom, then end lower and
        // further right than i. It may begin slightly above i's top.
        if (!(First(j).X + ElementWidthPart(i, 7) > Bottom(j).X && First(j).X > Left(i).X && Right(j).X > Right(i).X
              && Right(i).X + StrokeLength(i) > First(j).X && Bottom(i).Y - ElementHeightPart(i, 7) > First(j).Y
              && Top(i).Y - ElementHeightPart(i, 7) < First(j).Y && Bottom(j).Y > Bottom(i).Y))
            return;
        const int k = FirstElement([&](int k) {
            if (!(IsRightFalling(k) && IsInsideElement(k, j)))
                return false;
            if (!StrokesCross(j, k))
                return true;
            // If k crosses j, little of it may stick out: with 90 from its start to the crossing,
            // less than 30 may follow.
            return 3 * PointDistance(CrossingPoints[1], Last(k)) < PointDistance(CrossingPoints[1], First(k));
        });
        // k serves as proof only and is not passed to the merge, which joins i and j.
        if (found(k))
            mergeKeepingEnds("R2.33", i, j);
    });
}

}  // namespace recogniser::set2
