// Assembly set 2, blocks 1 to 6: the large radicals of a spine with strokes
// hung on it, short strokes joined to the end of the stroke before them, and
// the completion of kind-51 and kind-121 elements.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set2 {

using namespace shorthand;

// A spine with a cross stroke at its top, three strokes across it and a
// frame of two uprights round them.
void ruleSet2Block1()
{
    // Works by elimination. Each search keeps the first element that fits, and a miss ends the
    // work on this spine, so nothing is recorded until the last steps. There is no backtracking:
    // if the first k leads nowhere, a second candidate is not tried.
    ForEachSeedElement([](int i) {
        if (!IsVerticalLike(i, "B"))
            return;
        // Y grows downward here. The spine may start inside j's box, or below j if the gap is
        // small for j's width: with W(j) = 60 the distance must be under 40. DistanceToStroke has
        // to run before the XInsideStroke test, which reads the NearestStrokePoint it leaves
        // behind.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {2, 3}) && Left(j).Y > Right(j).Y - DU()
                   && (PointInsideBox(Top(i), Left(j), Right(j), 0, -5)
                       || (Top(i).Y > Bottom(j).Y && 1.5 * DistanceToStroke(Top(i), j) < W(j)
                           && XInsideStroke(NearestStrokePoint, j, 4)));
        });
        if (!IsStrokeIndex(j))
            return;
        // k passes through the top of the spine. Its bottom must lie strictly below j's bottom,
        // which also keeps j itself from being taken again; l and m carry the same condition.
        const int k = FirstElement([&](int k) {
            return IsHorizontalLike(k, "B") && XInsideStroke(Top(i), k, 4)
                   && YInsideSpan(Bottom(k), Top(j), Bottom(i), 10) && Bottom(k).Y > Bottom(j).Y;
        });
        if (!IsStrokeIndex(k))
            return;
        // l and m are the other two strokes across the spine. Those ending level with the spine's
        // foot are refused, because a stroke there is what the search for r looks for at the end.
        const int l = FirstElement([&](int l) {
            return l != k && CrossesHorizontal(i, l, Bottom(i).Y) && !near(Bottom(l).Y, Bottom(i).Y, 10)
                   && Bottom(l).Y > Bottom(j).Y;
        });
        if (!IsStrokeIndex(l))
            return;
        const int m = FirstElement([&](int m) {
            return m != k && m != l && CrossesHorizontal(i, m, Bottom(i).Y) && !near(Bottom(m).Y, Bottom(i).Y, 20)
                   && Bottom(m).Y > Bottom(j).Y;
        });
        if (!IsStrokeIndex(m))
            return;
        // k, l and m were found in element order, not in order of height, so the topmost and the
        // lowest are picked out here. The frame uprights are measured against the ends of these
        // two.
        const int t = PickExtremeStroke(k, l, m, "T");
        const int b = PickExtremeStroke(k, l, m, "B");
        // The left upright has to run from the left end of the top stroke to the left end of the
        // lowest one, within 10 at both ends. The search for o mirrors this on the right.
        const int n = FirstElement([&](int n) {
            return IsVerticalLike(n, "B") && near(Top(n).Y, Left(t).Y, 10) && near(Bottom(n).Y, Left(b).Y, 10)
                   && XInsideSpan(Right(n), Left(t), Right(i), 40);
        });
        if (!IsStrokeIndex(n))
            return;
        int o = FirstElement([&](int o) {
            return IsVerticalLike(o, "B") && near(Top(o).Y, Right(t).Y, 10) && near(Bottom(o).Y, Right(b).Y, 10)
                   && XInsideSpan(Left(o), Right(t), Left(i), 40);
        });
        // When the spine starts below j, j is tied to the rest only by position. Something lying
        // between j and the top stroke then breaks the group, and clearing o makes the next test
        // give up.
        if (IsStrokeIndex(o) && Top(i).Y > Bottom(j).Y && !NothingBetweenVertically(j, t))
            o = 0;
        if (!IsStrokeIndex(o))
            return;
        const int p = FirstElement([&](int p) {
            return KindIs(p, {3, 29, 30}) && near(Top(p).Y, Bottom(b).Y, 10) && near(Top(p).X, Bottom(i).X, 10);
        });
        // A kind-29 or kind-30 element fills both places under the frame, so p and q become the
        // same index. A kind-3 stroke needs a separate kind-4 partner starting at the same spot.
        int q = 0;
        if (IsStrokeIndex(p)) {
            if (KindIs(p, {29, 30}))
                q = p;
            else
                q = FirstElement([&](int q) {
                    return Kind(q) == 4 && near(Top(q).Y, Bottom(b).Y, 10) && near(Top(q).X, Bottom(i).X, 10);
                });
        }
        if (IsStrokeIndex(p) && IsStrokeIndex(q)) {
            addRadical12("R2.1", 517, i, j, k, l, m, n, o, p, q);
            return;
        }
        // Reached when the pair under the frame is incomplete. A horizontal stroke through the
        // spine's foot then gives 917; without it the spine is left with no radical.
        const int r = FirstElement([&](int r) {
            return r != m && IsHorizontalLike(r, "B") && CentreWithinXSpanOf(r, l)
                   && near(Bottom(r).Y, Bottom(i).Y, 10) && XInsideSpan(Bottom(i), Left(r), Right(r), 5);
        });
        if (IsStrokeIndex(r))
            addRadical8("R2.1", 917, i, j, k, l, m, n, o, r);
    });
}

namespace {

// Decides which elements may serve as the spine. Besides the listed kinds it takes a tall kind-4
// stroke that is wider than a quarter of its height (over 25 for a height of 100) and bulges right
// of its end, and a kind-1 stroke whose last point lies above and left of its lowest point, unless
// tag 10 is 1111.
bool block2Seed(int i)
{
    if (KindIs(i, {15, 16, 25, 57, 98}))
        return true;
    if (Kind(i) == 4 && IsTallElement(i) && 4 * W(i) > H(i) && Right(i).X - ElementWidthPart(i, 15) > Last(i).X)
        return true;
    return Kind(i) == 1 && Last(i).Y < Bottom(i).Y && Last(i).X < Bottom(i).X && El(i).Tags(10) != 1111;
}

// The crossing the last StrokesCross left lies in the upper half of i.
bool crossingHigh(int i)
{
    // Reads the shared crossing state, so it must follow a StrokesCross call on the same spine.
    // For a spine from 0 to 100, a crossing at 40 passes (40 < 60) and one at 50 does not. A count
    // other than one gives false.
    return CrossingCount == 1 && CrossingPoints[1].Y - Top(i).Y < Bottom(i).Y - CrossingPoints[1].Y;
}

// R2.2 step 4 (a): a left-falling stroke whose right end lies on the spine.
bool endsOnSpine(int k, int i)
{
    // The order of the operands matters: DistanceToStroke sets the NearestStrokePoint that the
    // last comparison reads. That comparison lets the top of k lie right of the spine by no more
    // than the width part.
    return PointInsideStroke(Right(k), i) && DistanceToStroke(Top(k), i) < 5 * StrokeLength(k)
           && Top(k).X - ElementWidthPart(k, 8) <= NearestStrokePoint.X;
}

// The spine with its left-falling strokes (R2.2 to R2.4) and the crossing
// point kept with the radical (R2.5).
void block2Rules(int i)
{
    // Clears the count left by earlier work, since crossingHigh and the R2.5 test read it even
    // when no crossing test has run for this spine.
    CrossingCount = 0;
    bool high = false;
    int j = 0, k = 0, l = 0, m = 0, n = 0;
    bool mFound = false;

    bool onlyR25 = false;
    // A kind-16 spine whose top touches the right end of a kind-2 stroke skips R2.2 to R2.4
    // altogether.
    if (Kind(i) == 16) {
        const int h = FirstElement([&](int h) { return Kind(h) == 2 && PointsAdjacent(Top(i), Right(h)); });
        onlyR25 = IsStrokeIndex(h);
    }
    if (!onlyR25) {
        // From here a miss is carried as 0, so later steps can test an index as true or false and
        // pass it on as an empty slot. A kind-4 spine accepts j only if the two are neighbours in
        // element order.
        j = Member(FirstElement([&](int j) {
            if (!(Kind(j) == 3 && StrokeLength(j) < StrokeLength(i)))
                return false;
            const bool placed = (StrokesCross(i, j) && crossingHigh(i))
                                || PointInsideBox(Top(i), Left(j), Right(j), 0, 10) || PointsNear(Top(i), Top(j));
            return placed && (Kind(i) != 4 || std::abs(i - j) == 1);
        }));
        // Saved at once, because the searches for k and l call StrokesCross again and overwrite
        // the crossing. R2.4 needs the answer for j much later.
        high = crossingHigh(i);
        if (j)
            k = Member(FirstElement([&](int k) {
                if (!(k != j && Kind(k) == 3 && StrokeLength(k) < StrokeLength(i)))
                    return false;
                if (endsOnSpine(k, i))
                    return true;
                // Kinds 16 and 25 may also be crossed by k. The part from the crossing to k's top
                // must be under half the part to its left end, k must be longer than a seventh of
                // j, and the crossing must lie in the upper two thirds: on a spine from 0 to 90,
                // above 60.
                return KindIs(i, {16, 25}) && Right(i).X - ElementWidthPart(i, 5) > Top(i).X && StrokesCross(i, k)
                       && CrossingCount == 1
                       && 2 * PointDistance(CrossingPoints[1], Top(k)) < PointDistance(CrossingPoints[1], Left(k))
                       && 7 * StrokeLength(k) > StrokeLength(j)
                       && CrossingPoints[1].Y - Top(i).Y < 2 * (Bottom(i).Y - CrossingPoints[1].Y);
            }));
        if (k)
            l = Member(FirstElement([&](int l) {
                if (!(l != j && l != k && Kind(l) == 3 && StrokeLength(l) < StrokeLength(i)))
                    return false;
                if (endsOnSpine(l, i))
                    return true;
                // Unlike k, l may cross a spine of any seed kind, again once and in the upper two
                // thirds.
                return StrokesCross(i, l) && CrossingCount == 1
                       && CrossingPoints[1].Y - Top(i).Y < 2 * (Bottom(i).Y - CrossingPoints[1].Y);
            }));
        if (l) {
            m = Member(FirstElement([&](int m) {
                if (!KindIs(m, {4, 9, 11, 52, 150}))
                    return false;
                // m must start level with the spine and close to it. The last alternative allows a
                // gap if m reaches past the spine's right side and the gap is under a third of m's
                // length: under 20 for a length of 60.
                if (YInsideSpan(Left(m), Top(i), Bottom(i), 20)
                    && (PointInsideBox(Left(m), Top(i), Right(i), 0, 5) || XInsideSpan(Left(m), Top(i), Right(i), -10)
                        || (YInsideSpan(Left(m), Top(i), Bottom(i), 5) && Right(m).X > Right(i).X
                            && 3 * DistanceToStroke(Left(m), i) < StrokeLength(m))))
                    return true;
                return Kind(m) == 4 && SameYSpanLoose(i, m) && Right(m).X > Right(i).X && Top(m).X > Top(i).X
                       && Top(i).X + W(i) > Top(m).X;
            }));
            mFound = m != 0;
        }
        // Kept apart from mFound on purpose. A kind-4 m needs a short stroke n between it and the
        // spine before R2.2 goes ahead, yet mFound stays true without n, so R2.3 and R2.4 are
        // still ruled out.
        bool r22Goes = mFound;
        if (mFound && Kind(m) == 4) {
            n = Member(FirstElement([&](int n) {
                return n != j && n != k && n != l && KindIs(n, {1, 2, 3})
                       && PointInsideBox(Left(n), Top(i), Right(m), 0, 0) && StrokeLength(n) < StrokeLength(i)
                       && YInsideSpan(Left(n), Top(i), Bottom(i), 20);
            }));
            r22Goes = n != 0;
        }
        if (r22Goes) {
            // Looks for a kind-2 stroke directly over j. What stands on that stroke decides the
            // code: with no such stroke, or with a kind-5, 10 or 20 element standing on it, the
            // result is 1727 and o is not handed to the radical.
            const int o = FirstElement([&](int o) {
                return Kind(o) == 2 && near(Top(j).Y, Bottom(o).Y, 20) && XInsideSpan(Top(j), Left(o), Right(o), 5)
                       && NothingBetweenVertically(o, j);
            });
            if (!IsStrokeIndex(o)) {
                addRadical8("R2.2", 1727, i, j, k, l, m, n, 0, 0);
            } else {
                int p = FirstElement([&](int p) {
                    return KindIs(p, {5, 10, 20}) && XInsideSpan(Bottom(p), Left(o), Right(o), 10)
                           && near(Bottom(p).Y, Top(o).Y, 10);
                });
                if (IsStrokeIndex(p)) {
                    addRadical8("R2.2", 1727, i, j, k, l, m, n, 0, 0);
                } else {
                    // q is handed to ClosesFrameWith and read afterwards together with p: kinds 3
                    // and 4 give 3638, other pairs 1608. Without a frame, a dot inside the group
                    // gives 3014, and 203 is the fallback.
                    int q = 0;
                    p = FirstElement([&](int p) { return ClosesFrameWith(p, o, q, true, 0); });
                    if (IsStrokeIndex(p)) {
                        addRadical12("R2.2", Kind(p) == 3 && Kind(q) == 4 ? 3638 : 1608, i, j, k, l, m, n, o, p, q);
                    } else {
                        p = FirstElement([&](int p) {
                            return IsDotStroke(p, 3, 1) && Left(p).X > Left(j).X && Right(p).X < Right(i).X
                                   && Top(p).Y > Top(j).Y && Bottom(p).Y < Bottom(i).Y;
                        });
                        if (IsStrokeIndex(p))
                            addRadical8("R2.2", 3014, i, j, k, l, m, n, o, p);
                        else
                            addRadical8("R2.2", 203, i, j, k, l, m, n, o, 0);
                    }
                }
            }
        }
        // R2.3 and R2.4: j and k but no m, on a spine other than kind 15.
        if (j && k && !mFound && Kind(i) != 15) {
            if (l) {
                // With l present but no m, R2.3 wants a further kind-3 stroke over j and two
                // different dots beside it. Each search runs only if the one before succeeded, and
                // if one fails R2.4 is not tried instead.
                const int m3 = FirstElement([&](int m) {
                    return Kind(m) == 3 && (SameXSpan3(j, m) || IsWithinXSpanOf(j, m)) && Top(m).Y < Top(j).Y
                           && Top(j).Y - StrokeLength(j) < Bottom(m).Y;
                });
                int n3 = 0, o3 = 0;
                if (IsStrokeIndex(m3))
                    n3 = Member(FirstElement([&](int n) {
                        return IsDotStroke(n, 3, 1) && XInsideSpan(Bottom(n), Left(j), Right(j), 30)
                               && Top(n).Y > Top(m3).Y - DU() && Bottom(n).Y < Bottom(j).Y + DU();
                    }));
                if (n3)
                    o3 = Member(FirstElement([&](int o) {
                        return o != n3 && IsDotStroke(o, 3, 1) && XInsideSpan(Bottom(o), Left(m3), Right(j), 30)
                               && Top(o).Y > Top(m3).Y - DU() && Bottom(o).Y < Bottom(j).Y + DU();
                    }));
                if (o3)
                    addRadical8("R2.3", 568, i, j, k, l, m3, n3, o3, 0);
            } else {
                bool r24 = true;
                // If j did not cross in the upper half, it must still sit near the start of the
                // spine: for a spine 100 long, no more than 20 away. Kinds 57 and 98 get no such
                // allowance.
                if (!high && (KindIs(i, {57, 98}) || 5 * DistanceToStroke(First(i), j) > StrokeLength(i)))
                    r24 = false;
                if (r24 && Kind(i) == 16 && IsHorizontalLike(j, "L"))
                    r24 = false;
                if (r24) {
                    // On a kind-16 spine p is a veto, not a part. A dot between the strokes, an
                    // active element inside the spans of j and the spine, or a stroke crossing the
                    // spine level with k's bottom stops R2.4.
                    int p = 0;
                    if (Kind(i) == 16)
                        p = Member(FirstElement([&](int p) {
                            if (p == j || p == k)
                                return false;
                            if (IsDotStroke(p, 5, 2) && XInsideSpan(Right(p), Left(j), Right(i), 0)
                                && YInsideSpan(Bottom(p), Top(j), Bottom(k), 0))
                                return true;
                            if (p != i && IsActiveElement(p) && IsWithinXSpanOf(p, j) && IsWithinYSpanOf(p, i))
                                return true;
                            return CrossesHorizontal(i, p, Bottom(k).Y) && StrokesCross(i, p)
                                   && XInsideSpan(CrossingPoints[1], Left(p), Right(p), 5);
                        }));
                    if (!p)
                        addRadical("R2.4", 2094, i, j, k, 0);
                }
            }
        }
    }
    // R2.5
    if (Kind(i) == KindAbsorbed && CrossingCount == 1 && CurrentRadical >= 1) {
        // The kind is read afresh, so this applies when the spine has become absorbed by this
        // point. The point stored is whatever the last StrokesCross left; a crossing test added
        // further up would change which one is kept.
        currentRadical().KeyPointA = CrossingPoints[1];
        TraceRuleWith(TraceSet, "R2.5", [&] { return "crossing point kept with radical " + std::to_string(CurrentRadical); });
    }
}

}  // namespace

// A spine with three left-falling strokes and a stroke on its right.
void ruleSet2Block2()
{
    ForEachSeedElement([](int i) {
        if (block2Seed(i))
            block2Rules(i);
    });
}

// Two strokes of the bent kinds drawn end to start are one stroke.
void ruleSet2Block3()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 15, 25, 57, 98, 128}))
            return;
        // The joint runs from the end of i to the start of j, so drawing direction counts. A loose
        // joint is accepted only when nothing lies between the two strokes.
        const int j = FirstElement([&](int j) {
            return j != i && KindIs(j, {5, 15, 25, 57, 98, 128})
                   && (PointsAdjacent(Last(i), First(j)) || (PointsNear(Last(i), First(j)) && NothingBetweenVertically(i, j)));
        });
        if (!IsStrokeIndex(j))
            return;
        // A kind-4 stroke crossing either part over the same spans vetoes the merge, and both
        // strokes stay as they are.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 4
                   && ((SameYSpanLoose(k, i) && SameXSpan3(k, i) && StrokesCross(k, i))
                       || (SameYSpanLoose(k, j) && SameXSpan3(k, j) && StrokesCross(k, j)));
        });
        if (IsStrokeIndex(k))
            return;
        // The joint is read before merge changes the two elements and written after it, so the
        // merge cannot overwrite the stored point.
        const PadPoint joint = First(j);
        merge("R2.6", i, j, 51);
        El(i).AuxPoints(1) = joint;
    });
}

// A kind-39 stroke and the left-falling stroke drawn next to it.
void ruleSet2Block4()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 39)
            return;
        // Next to it means neighbours in element order, on either side, as well as sharing both
        // spans.
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 3 && std::abs(i - j) == 1 && SameXSpan8(i, j) && SameYSpan(i, j); });
        if (IsStrokeIndex(j))
            merge("R2.7", i, j, 63);
    });
}

// A left-falling stroke with the three strokes drawn after it (R2.8); a
// bent stroke and the one that continues it (R2.9).
void ruleSet2Block5()
{
    // Stops three short so that i + 3 stays within the element count. With 6 elements i runs from
    // 1 to 3 and l reaches 6; with fewer than four the loop does not run.
    const int last = PadElementCount - 3;
    for (int i = 1; i <= last; ++i) {
        if (!IsLeftFalling(i))
            continue;
        // The four strokes must be consecutive elements; a stroke drawn in between makes the rule
        // fail. The tests then go down the group: j starts level with the top of i, k starts
        // beside i just under j, and l crosses k and ends level with it.
        const int j = i + 1, k = i + 2, l = i + 3;
        if (!(KindIs(j, {5, 10, 20}) && near(Top(i).Y, Left(j).Y, 5) && Left(j).X < Top(i).X + DU()
              && Centre(j).X > Top(i).X))
            continue;
        if (!(KindIs(k, {5, 10, 20}) && YInsideStroke(First(k), i, 4) && near(Bottom(j).Y, Top(k).Y, 5)
              && Right(k).X > Bottom(j).X && Left(k).X < Right(j).X && Left(k).X > Left(i).X))
            continue;
        if (!(Kind(l) == 4 && StrokesCross(k, l) && Top(k).Y - 2 * DU() < Top(l).Y
              && near(Bottom(k).Y, Bottom(l).Y, 4)))
            continue;
        // The code depends on whether j runs on into the start of k: 612 if they meet, 3653 if
        // there is a gap.
        addRadical("R2.8", PointsNear(Bottom(j), First(k)) ? 612 : 3653, i, j, k, l);
    }
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {5, 10, 20}))
            return;
        // Touching ends will do for elements anywhere in the order. The looser distance is
        // accepted only for the element drawn directly after i.
        const int j = FirstElement([&](int j) {
            return j != i && KindIs(j, {5, 15, 17, 20})
                   && (PointsAdjacent(Last(i), First(j)) || (j == i + 1 && PointsRoughlyNear(Last(i), First(j))));
        });
        if (!IsStrokeIndex(j) || (Kind(i) == 20 && Kind(j) == 20))
            return;
        const PadPoint joint = First(j);
        merge("R2.9", i, j, 51);
        // Block 6 reads this tag in R2.13, where it lets radical 390 be added without the test of
        // the element's proportions.
        El(i).Tags(11) = 390;
        El(i).AuxPoints(1) = joint;
    });
}

namespace {

// R2.10: a second rightward segment after a downward one.
void tagSecondRightward(int i)
{
    // Only the second rightward segment is judged, by the one before it. Directions R, H, R are
    // tagged; R, R, H, R are not, because the count reaches two at the second segment and the loop
    // ends there.
    int counted = 0;
    const int segments = El(i).VertexCount - 1;
    for (int s = 1; s <= segments && counted < 2; ++s) {
        if (SegmentDirectionLetter(i, s) != "R")
            continue;
        if (++counted == 2 && s > 1) {
            const std::string before = SegmentDirectionLetter(i, s - 1);
            if (before == "H" || before == "D") {
                El(i).Tags(11) = 390;
                note("R2.10", i, "tagged 390");
            }
        }
    }
}

}  // namespace

// A kind-51 or kind-121 element with its upright and its cross stroke.
void ruleSet2Block6()
{
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {51, 121}))
            return;
        // Must come before R2.13, which reads the tag set here.
        tagSecondRightward(i);

        // R2.11
        int j = FirstElement([&](int j) {
            const bool verticalL = IsVerticalLike(j, "L");
            // The upright starts level with the element's top, near its left part, and reaches
            // below its centre. If it starts left of the element's first point it may not rise
            // more than half a DU above the top, and a vertical-like stroke is refused there
            // outright.
            if (!((KindIs(j, {3, 29, 30}) || verticalL) && near(Top(j).Y, Top(i).Y, 10) && Centre(i).Y < Bottom(j).Y
                  && (XInsideSpan(Top(j), Left(i), V(i, 2), 20) || near(Top(j).X, Left(i).X, 10))))
                return false;
            if (Top(j).X < First(i).X && !(Top(j).Y >= Top(i).Y - DU() / 2.0))
                return false;
            return !verticalL || Top(j).X >= First(i).X;
        });
        bool jFound = IsStrokeIndex(j);
        // A stroke starting at the top of a kind-3 upright changes its meaning. If it is a kind-4
        // stroke through the right half of the element, the two become kind 30; otherwise the
        // upright no longer counts, which also opens the dot case of R2.12.
        if (jFound && Kind(j) == 3) {
            const int k = FirstElement([&](int k) { return k != i && k != j && PointsNear(First(k), Top(j)); });
            if (IsStrokeIndex(k)) {
                if (Kind(k) == 4 && StrokesCross(k, i) && Centre(i).X < CP(CrossingCount).X
                    && near(Bottom(j).Y, Bottom(k).Y, 5))
                    merge("R2.11", j, k, 30);
                else
                    jFound = false;
            }
        }

        // R2.12
        const int l = Member(FirstElement([&](int l) {
            if (!(KindIs(l, {4, 7}) || (Kind(l) == 2 && Left(l).Y < Right(l).Y)))
                return false;
            // CP(CrossingCount) is the last crossing and is read only after StrokesCross has
            // succeeded. It must lie below the element's right end, and l may not simply continue
            // the element from its end.
            if (PointsNear(Last(i), First(l)) || !StrokesCross(l, i) || !(CP(CrossingCount).Y > Right(i).Y))
                return false;
            if (!(near(Bottom(i).Y, Right(l).Y, 7) || (jFound && near(Bottom(j).Y, Right(l).Y, 7))))
                return false;
            // More than an eighth of l must lie between the first crossing and its right end: over
            // 10 for a length of 80.
            if (!(8 * PointDistance(CrossingPoints[1], Right(l)) > StrokeLength(l)))
                return false;
            return !IsHorizontalLike(l, "R") || Bottom(i).Y - ElementHeightPart(i, 4) <= Right(l).Y
                   || 2 * (CrossingPoints[1].X - Left(l).X) <= Right(l).X - CrossingPoints[1].X;
        }));
        // Without an upright, a dot over the element can take its place. The dot may end left of
        // the element's start only if it is kind 4 and at most a third of the element's height in
        // length.
        if (l && !jFound && Top(i).Y + ElementHeightPart(i, 5) < Top(l).Y) {
            const int m = FirstElement([&](int m) {
                return m != l && IsDotStroke(m, 4, 7) && First(i).X - ElementWidthPart(m, 2) < Right(m).X
                       && Centre(l).X > Right(m).X && Bottom(m).Y < Top(i).Y + DU()
                       && Bottom(m).Y > Top(i).Y - 1.5 * H(i)
                       && (Right(m).X >= First(i).X || (3 * StrokeLength(m) <= H(i) && Kind(m) == 4));
            });
            if (IsStrokeIndex(m)) {
                // The crossing is computed again because the merge depends on how far l starts
                // before it. With W(l) = 70, a start less than 10 from the crossing, or no
                // crossing at all, gives kind 82; a longer lead-in goes on to radical 320.
                const bool crosses = StrokesCross(i, l);
                if (!crosses || 7 * PointDistance(First(l), CrossingPoints[1]) < W(l)) {
                    merge("R2.12", i, l, 82);
                    return;
                }
            }
            // The key point is written only if the radical was added, as currentRadical() would
            // otherwise be a different one. R2.13 is skipped either way.
            if (addRadical("R2.12", 320, i, l))
                currentRadical().KeyPointA = Right(i);
            return;
        }

        // R2.13
        if (!jFound)
            return;
        // A kind-29 or kind-30 upright is enough for 612 by itself, so l may be 0 here. Other
        // uprights without l need the 390 tag, or kind 3 with a wide enough element: W = 50 passes
        // for H = 74 but not for H = 75.
        if (KindIs(j, {29, 30}) || l) {
            addRadical("R2.13", 612, i, j, l, 0);
        } else if (El(i).Tags(11) == 390
                   || (Kind(j) == 3 && Left(i).X + ElementWidthPart(i, 3) < Last(i).X && 1.5 * W(i) > H(i))) {
            if (Kind(j) != 1)
                addRadical("R2.13", 390, i, j);
        }
    });
}

}  // namespace recogniser::set2
