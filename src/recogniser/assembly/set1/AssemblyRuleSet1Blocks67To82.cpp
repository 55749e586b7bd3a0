// Assembly set 1, blocks 67 to 82, the closing blocks: kana shapes added
// only when nothing but dots is left beside their members, merges of
// strokes touching a vertex of a kana-shaped element, and the last radicals
// of the set (841, 1215, 2064, 2113, 2145).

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

#include <array>

namespace recogniser::set1 {

namespace {

using namespace shorthand;

// This is a reference to the live point, so its value changes with the next StrokesCross call.
// Read it right after the call it belongs to, or copy it.
const PadPoint& CP() { return CrossingPoints[1]; }
const PadPoint& Aux1(int e) { return El(e).AuxPoints(1); }

void mergeInto(const char* label, int a, int b, int kind)
{
    mergeTraced(label, a, b, kind, [&] { MergeStrokePair(a, b, std::uint8_t(kind)); });
}

// AddRadicalIfComplete, recorded when the record is taken.
void addIfComplete(const char* label, int code, int a, int b, int c, int d, bool flagged = false)
{
    // Missing members are passed as 0. The saved value shows whether the call added a record; if
    // not, nothing is traced.
    const int before = CurrentRadical;
    if (flagged)
        AddRadicalIfCompleteFlagged(code, a, b, c, d);
    else
        AddRadicalIfComplete(code, a, b, c, d);
    if (CurrentRadical != before)
        TraceRuleWith(TraceSet, label, [&] { return "added radical " + std::to_string(code) + " from " + memberList({a, b, c, d}); });
}

// The upright j normally crosses i two or three times. A single crossing counts only near i's
// stored contact point, and not for kind 111. A horizontal k through the upper part of j then
// decides between 6001 and 6034.
void rule1_93(int i)
{
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {1, 4}) || IsVerticalLike(j, "L")) && StrokesCross(i, j)
               && (CrossingCount == 2 || CrossingCount == 3
                   || (CrossingCount == 1 && Kind(i) != 111 && PointsRoughlyNear(CP(), Aux1(i))))
               && First(i).X > CP().X;
    });
    if (!found(j))
        return;
    StrokesCross(i, j);   // the point where j was found
    // A copy is needed: the test for k calls StrokesCross again, and a reference would compare
    // each new crossing with itself.
    const PadPoint q = CP();
    const int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3, 4, 130}) && StrokesCross(j, k) && CrossingCount == 1 && YInsideSpan(CP(), Top(j), q, 10);
    });
    if (found(k))
        addIfComplete("R1.93", 6001, i, j, k, 0);
    else
        addIfComplete("R1.93", 6034, i, j, 0, 0);
}

// First a flat stroke j must cross i once between its top and its stored point; then a separate
// stroke k is looked for beside i.
void rule1_94(int i)
{
    const int j = FirstElement([&](int j) {
        return KindIs(j, {2, 3, 151}) && StrokesCross(i, j) && CrossingCount == 1 && YInsideSpan(CP(), Top(i), Aux1(i), 20);
    });
    if (!found(j))
        return;
    const int k = Member(FirstElement([&](int k) {
        // k has to stay clear of i: it starts to the right of i's top, does not cross it, and ends
        // within its height.
        return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Top(k).Y > Top(i).Y - DU() && Left(k).X > Top(i).X
               && Centre(k).Y > Top(i).Y && Bottom(k).Y < Bottom(i).Y && !StrokesCross(i, k)
               && Left(k).X < Right(i).X + ElementWidthPart(i, 2) && YInsideSpan(Bottom(k), Top(i), Bottom(i), 0)
               && Left(k).X > Left(i).X && Centre(i).X < Right(k).X;
    }));
    // Without k the record 6005 is possible only with a kind-151 partner. Any other partner gives
    // 6013, provided the seed carries that code in tag 12; otherwise nothing is added.
    if (k != 0 || Kind(j) == 151)
        addIfComplete("R1.94", 6005, i, j, k, 0);
    else if (El(i).Tags(12) == 6013)
        addIfComplete("R1.94", 6013, i, j, 0, 0);
}

// With a tall stroke j at the left the rule chooses among 6021, 6030 and 6026 and then stops.
// Without one it looks for strokes crossing i itself: two flat ones, or a dot crossed more than
// once, give 6031, and one alone may give 2064.
void rule1_95(int i)
{
    const int j = FirstElement([&](int j) {
        // The feet of i and j must be level within 5, and j may not be too far off: with j's top
        // at X 20 and a height of 80, i's top may lie at 100 but not beyond.
        return KindIs(j, {1, 3, 8, 19}) && IsTallElement(j) && Bottom(j).X < Left(i).X && Top(j).X + H(j) >= Top(i).X
               && near(Bottom(i).Y, Bottom(j).Y, 5);
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) { return KindIs(k, {2, 3}) && StrokesCross(k, j); });
        int l = 0;
        // Of the possible strokes l, the one whose right end lies least far right of j's top is
        // taken. The search is made only once k is known to cross j.
        if (found(k))
            l = Member(MinElementBy(
                [&](int x) {
                    return KindIs(x, {1, 2, 3, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Bottom(x).Y > Top(j).Y - DU()
                           && Top(x).Y < Top(i).Y && Left(x).X > Top(j).X && near(Bottom(x).X, Right(i).X, 5);
                },
                [&](int x) { return Right(x).X - Top(j).X; }));
        // A kind-8 stroke j never takes this exit, even when l was found; it goes on to the
        // choices below.
        if (l != 0 && Kind(j) != 8) {
            addIfComplete("R1.95", 6021, i, j, k, l);
            return;
        }
        // This is a new search, for a stroke crossing i rather than j. It fails when j's foot is
        // level with i's top.
        const int k2 = FirstElement([&](int k) {
            return KindIs(k, {2, 130}) && StrokesCross(i, k) && CrossingCount == 1 && YInsideSpan(CP(), Top(i), Bottom(i), 10)
                   && !near(Bottom(j).Y, Top(i).Y, 10);
        });
        int l2 = 0;
        if (found(k2))
            l2 = Member(FirstElement([&](int l) {
                return IsHorizontalLike(l, "B") && SameXSpan8(k2, l) && Bottom(l).Y < Bottom(k2).Y
                       && (near(Bottom(l).Y, Top(i).Y, 10) || YInsideStroke(Bottom(l), i, 5));
            }));
        // A second flat stroke above k2 gives 6030, k2 alone 6026. With no k2 at all, a dot over
        // i's top can still give 6030, with three members.
        if (l2 != 0) {
            addIfComplete("R1.95", 6030, i, j, k2, l2);
        } else if (found(k2)) {
            addIfComplete("R1.95", 6026, i, j, k2, 0);
        } else {
            const int d = FirstElement([&](int d) {
                return IsDotLikeElement(d) && XInsideSpan(Top(i), Left(d), Right(d), 5) && near(Top(d).Y, Top(i).Y, 8);
            });
            if (found(d))
                addIfComplete("R1.95", 6030, i, j, d, 0);
        }
        // A left-hand stroke was found, so the shapes without one are not tried, whatever was
        // added.
        return;
    }
    const int m = FirstElement([&](int m) {
        return (IsHorizontalLike(m, "B") || Kind(m) == 130) && StrokesCross(i, m) && CrossingCount == 1
               && YInsideSpan(CP(), Top(i), Bottom(i), 10) && XInsideStroke(CP(), m, 4);
    });
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return (IsHorizontalLike(n, "B") || Kind(n) == 130) && SameXSpan3(m, n) && YInsideSpan(Bottom(n), Top(i), Bottom(i), 10);
        });
        if (found(n)) {
            addIfComplete("R1.95", 6031, i, m, n, 0);
            return;
        }
    }
    // A dot-like stroke that i crosses more than once does the work of both flat strokes, so the
    // code is the same but the third member is 0.
    const int d = FirstElement([&](int d) {
        return IsDotLikeElement(d) && IsWithinYSpanOf(d, i) && XInsideSpan(Top(i), Left(d), Right(d), 5) && Centre(d).Y < Vn(i).Y
               && StrokesCross(i, d) && CrossingCount > 1;
    });
    if (found(d)) {
        addIfComplete("R1.95", 6031, i, d, 0, 0);
        return;
    }
    // C as the last crossing test above left it.
    const PadPoint c = CP();
    // The point must lie more than DU() right of m's left end and beyond the first third of m: for
    // m from 0 to 90, past 30.
    if (found(m) && El(i).Tags(3) != 83 && c.X - Left(m).X > DU() && 2 * (c.X - Left(m).X) > Right(m).X - c.X)
        addRadical("R1.95", 2064, i, m);
}

// The two steps are independent: a flat stroke beginning near i's top may add 6040, and the change
// of kind below is considered in either case.
void rule1_96(int i)
{
    const int e = FirstElement([&](int e) {
        return Kind(e) == 2 && W(e) < 1.5 * W(i) && near(Left(e).X, Top(i).X, 10) && YInsideSpan(Left(e), Top(i), Aux1(i), 10);
    });
    if (found(e))
        addIfComplete("R1.96", 6040, i, e, 0, 0);
    // The element becomes kind 8 only if strokes other than dots remain, it does not carry tag 83,
    // and no active element within its height lies across its top.
    if (Kind(i) == 123 && El(i).Tags(3) != 83 && !OnlyDotsLeft(i, 0, 0, 0)
        && !found(FirstElement([&](int y) {
               return IsActiveElement(y) && IsWithinYSpanOf(y, i) && XInsideSpan(Top(i), Left(y), Right(y), 20);
           }))) {
        rekind("R1.96", i, 8);
        El(i).Tags(8) = 1000;
    }
}

// One or two flat strokes must cross the upper part of the seed. Seeds of kind 1, 4, 16 or 57 also
// need a lower stroke l and end without it; kind 102 goes on with l as 0.
void rule1_101(int i)
{
    // The sideways tolerance for l is tightened to 5 when the pad holds exactly four elements.
    const int t = PadElementCount == 4 ? 5 : 15;
    // The height limit depends on the seed: kind 102 is measured down to its stored contact point,
    // kinds 1, 4, 16 and 57 down to vertex 2. A right-falling seed of another kind finds no
    // crossing stroke and drops out.
    const auto crossing = [&](int x) {
        return KindIs(x, {2, 3}) && StrokesCross(i, x) && CrossingCount == 1
               && ((Kind(i) == 102 && YInsideSpan(CP(), Top(i), Aux1(i), 20))
                   || (KindIs(i, {1, 4, 16, 57}) && YInsideSpan(CP(), Top(i), V(i, 2), 20)));
    };
    const int j = FirstElement(crossing);
    if (!found(j))
        return;
    const int k = Member(FirstElement([&](int k) { return k != j && crossing(k); }));
    int l = 0;
    if (KindIs(i, {1, 4, 16, 57})) {
        l = Member(FirstElement([&](int l) {
            // l has to begin below the centre of i and reach below its foot, starting less than
            // one length of i under that foot. With i 100 long, l must be longer than 20.
            return KindIs(l, {4, 129, 130}) && Centre(i).Y < Top(l).Y && Bottom(i).Y + ElementHeightPart(i, 5) < Bottom(l).Y
                   && Left(l).X < Right(i).X && Bottom(i).Y + StrokeLength(i) > Top(l).Y
                   && 5 * StrokeLength(l) > StrokeLength(i)
                   && (XInsideSpan(Bottom(i), Left(l), Right(l), 0) || near(Bottom(i).X, Left(l).X, t))
                   && NothingBetweenVertically(i, l)
                   && (!SequenceMode || PointDistance(Vn(i), First(l)) < StrokeLength(l));
        }));
        if (l == 0)
            return;
    }
    if (k != 0) {
        // In sequence mode a right-falling seed with a lower stroke is held back from 6007. It
        // does not fall through to 6011 either.
        if (!(l != 0 && IsRightFalling(i) && SequenceMode))
            addIfComplete("R1.101", 6007, i, j, k, l);
    } else if (Kind(i) == 102 || l != 0) {
        addIfComplete("R1.101", 6011, i, j, l, 0);
    }
}

// A flat stroke crossing the upper part of i gives 6017. Only without one is a stroke sitting on
// i's top tried, for 6041. The last test, for kind 106, runs after either and may add a further
// record.
void rule1_103(int i)
{
    const int j = FirstElement([&](int j) {
        // A kind-142 seed adds a condition: the crossing must lie above its fifth stored point.
        return KindIs(j, {2, 3}) && Bottom(j).Y < Bottom(i).Y && StrokesCross(i, j) && CrossingCount == 1
               && YInsideSpan(CP(), Top(i), Aux1(i), 20) && (Kind(i) != 142 || El(i).AuxPoints(5).Y > CP().Y);
    });
    if (found(j)) {
        addIfComplete("R1.103", 6017, i, j, 0, 0);
    } else {
        const int k = FirstElement([&](int k) {
            // The foot of k has to be level with i's top within 5. A flat stroke starting right at
            // that top is excluded, and so is a horizontal over kinds 6 and 106 wider than half of
            // i: for i 60 wide, one over 30.
            return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Left(k).X > First(i).X - 1.5 * StrokeLength(k)
                   && Right(k).X > Left(i).X && Left(k).X < Right(i).X && near(Bottom(k).Y, Top(i).Y, 5)
                   && !(KindIs(k, {2, 3}) && PointsNear(Left(k), Top(i)))
                   && !(IsHorizontalLike(k, "L") && KindIs(i, {6, 106}) && 2 * W(k) > W(i) && XInsideStroke(Top(i), k, 5));
        });
        // A recognised element under k, overlapping the heights between k and the foot of i, means
        // k may belong to that element, so nothing is added.
        if (found(k) && !found(FirstElement([&](int y) {
                return y != i && y != k && IsRecognizedElement(y) && XInsideStroke(Centre(y), k, 0) && Top(y).Y < Bottom(i).Y
                       && Bottom(y).Y > Top(k).Y;
            })))
            addIfComplete("R1.103", 6041, i, k, 0, 0);
    }
    if (Kind(i) == 106) {
        const int l = FirstElement([&](int l) { return Kind(l) == 3 && PointsNear(Top(i), Right(l)); });
        if (found(l))
            addIfComplete("R1.103", 6045, i, l, 0, 0);
    }
}

// Three strokes make the shape: i at the left, an upright j to its right, and a horizontal k over
// j that stays clear of i. A further stroke b in the wrong place cancels it.
void rule1_107(int i)
{
    const int j = FirstElement([&](int j) {
        // The distance is limited by the height of j: with j 60 high, its top must be less than 90
        // to the right of i's top. i must be more than half as high as j.
        return KindIs(j, {1, 3, 16}) && El(j).SegmentTypes[1] == SegVertical && Top(j).X > Top(i).X
               && Top(j).X > Bottom(i).X - DU() && Top(j).X < Top(i).X + 1.5 * H(j) && IsBesideVertically(i, j)
               && 2 * H(i) > H(j);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsHorizontalLike(k, "B") && XInsideStroke(Top(j), k, 10) && Top(j).Y + ElementHeightPart(j, 12) < Top(k).Y
               && Bottom(j).Y - ElementHeightPart(j, 3) > Bottom(k).Y && StrokeLength(k) < StrokeLength(j) && !StrokesCross(k, i);
    });
    if (!found(k))
        return;
    // b stays 0 when nothing stands in the way. Sequence mode uses the wider set of tests; outside
    // it only a seed that is vertical-like is checked, so other seeds pass without a search.
    int b = 0;
    if (SequenceMode)
        b = Member(FirstElement([&](int x) {
            return IsNotAmong(x, i, j, k, 0, 0, 0, 0, 0)
                   && (PointInsideBox(Centre(x), Bottom(i), Top(j), 10, 10) || (XInsideStroke(Top(i), x, 8) && StrokesCross(i, x))
                       || (IsRightFalling(i) && IsLeftFalling(x) && Top(i).X > Top(x).X && SameYSpan(x, i)
                           && NothingBetweenHorizontally(x, i)));
        }));
    else if (IsVerticalLike(i, "R"))
        b = Member(FirstElement([&](int x) {
            return IsNotAmong(x, i, j, k, 0, 0, 0, 0, 0) && XInsideStroke(Top(i), x, 10) && IsWithinYSpanOf(x, i);
        }));
    if (b == 0)
        addIfComplete("R1.107", 6009, i, j, k, 0);
}

// The search starts from a short stroke j above i, then looks for an upright k below right, its
// companion l and a second stroke m. Which of these exist selects 2145, 2113 or a merge into kind
// 141. If j is present without k, the last part also tries a lower stroke p for 1215 or 841.
void rule1_109(int i)
{
    // Several strokes can lie above i, so the one whose foot is nearest to i is taken.
    const int j = Member(MinElementBy(
        [&](int x) {
            return KindIs(x, {1, 3, 4}) && XInsideSpan(Centre(x), First(i), Right(i), 0) && near(Bottom(x).Y, Top(i).Y, 3)
                   && Centre(x).Y < First(i).Y && NothingBetweenVertically(x, i);
        },
        [&](int x) { return DistanceToStroke(Bottom(x), i); }));
    int k = 0;
    if (j != 0) {
        k = Member(FirstElement([&](int k) {
            // k must be narrow, more than three times as high as wide, and start close to i: with
            // a height of 50, its top must be less than 25 from the stroke.
            return IsVerticalLike(k, "B") && 3 * W(k) < H(k) && XInsideSpan(Top(k), Right(i), Bottom(i), 10)
                   && Top(k).Y > Right(i).Y && Bottom(i).Y + 2 * DU() > Top(k).Y && 2 * DistanceToStroke(Top(k), i) < H(k);
        }));
        // k is dropped when i ends to the right of it and another stroke descends from i's first
        // point. The search then goes on as if no upright had been found.
        if (k != 0 && KindIs(i, {10, 140}) && Vn(i).X > Top(k).X
            && found(FirstElement([&](int c) {
                   return KindIs(c, {1, 3, 4}) && PointsNear(Top(c), First(i)) && H(c) < 2.5 * H(i);
               })))
            k = 0;
    }
    int l = 0;
    if (k != 0) {
        l = Member(FirstElement([&](int l) {
            // l must be shorter than 1.3 times the height of k, so under 65 for a k of 50, and
            // must reach past k's top to the right.
            if (!(l != k && KindIs(l, {2, 4}) && StrokeLength(l) < 1.3 * H(k) && Right(l).X > Top(k).X))
                return false;
            if (!(PointsRoughlyNear(Top(k), Left(l)) || (near(Top(l).X, Top(k).X, 15) && YInsideSpan(Top(l), Top(k), Bottom(k), 10))
                  || (PointInsideBox(Left(l), Bottom(i), Right(i), 20, -5) && 1.5 * DistanceToStroke(Left(l), i) < StrokeLength(l))))
                return false;
            // One call per statement: the nearest point read below is the
            // one the call from the left end leaves, as the rule orders them.
            if (!StrokesCross(l, i)) {
                const int fromRight = DistanceToStroke(Right(l), i);
                const int fromLeft = DistanceToStroke(Left(l), i);
                if (fromRight > fromLeft && Top(i).Y + ElementHeightPart(i, 10) < NearestStrokePoint.Y)
                    return true;
            }
            return PointDistance(Top(l), NearestStrokePoint) < PointDistance(Top(l), First(i));
        }));
    } else if (j != 0) {
        // Without an upright, one tall element of kind 47 or 50 has to take the place of both k
        // and l.
        l = Member(FirstElement([&](int l) {
            return KindIs(l, {47, 50}) && IsTallElement(l) && XInsideSpan(V(l, 2), Right(i), Bottom(i), 10)
                   && Top(i).Y + ElementHeightPart(i, 5) < Top(l).Y && Bottom(i).Y + ElementHeightPart(i, 5) > Top(l).Y;
        }));
    }
    if (l != 0) {
        // f is the upright that m is measured against: k, or l when there is no k.
        const int f = k != 0 ? k : l;
        const int m = Member(FirstElement([&](int m) {
            return m != l && m != k && KindIs(m, {2, 3, 4}) && StrokeLength(m) < 1.2 * H(f)
                   && (PointInsideBox(Left(m), Right(i), Bottom(i), 10, 10) || PointInsideBox(Left(m), Left(l), Right(l), 20, -10)
                       || PointsRoughlyNear(Left(m), Left(f)))
                   && Right(m).X > Top(f).X;
        }));
        // An outside stroke blocks both records if it spans j and ends between j's top and i's
        // foot, or if it crosses i at its centre. The members found so far are left out of the
        // test.
        const bool blocked = found(FirstElement([&](int b) {
            return IsActiveElement(b) && IsNotAmong(b, i, j, k, l, m, 0, 0, 0)
                   && ((IsWithinXSpanOf(j, b) && YInsideSpan(Bottom(b), Top(j), Bottom(i), 5))
                       || (PointInsideStroke(Centre(i), b) && StrokesCross(b, i)));
        }));
        if (!blocked) {
            if (m != 0)
                addRadical8("R1.109", 2145, i, j, l, m, k, 0, 0, 0);
            // In sequence mode without the vertical the height test alone decides.
            else if (!SequenceMode
                     || ((k == 0 || Top(k).Y <= Bottom(i).Y) && StrokeLength(j) > Top(i).Y - Bottom(j).Y))
                addRadical("R1.109", 2113, i, j, l, k);
        }
    } else {
        int n = 0;
        // With no l, a single element of kind 11 or 52 beside k can stand for the remaining
        // strokes, and 2145 is then added with four members.
        if (j != 0 && k != 0)
            n = Member(FirstElement([&](int n) {
                return KindIs(n, {11, 52}) && W(n) < 1.2 * H(k)
                       && (PointsRoughlyNear(Left(n), Top(k))
                           || (near(Left(n).X, Top(k).X, 15) && Right(n).X > Right(k).X
                               && YInsideSpan(Left(n), Top(k), Bottom(k), 10)));
            }));
        if (n != 0) {
            addRadical("R1.109", 2145, i, j, k, n);
        } else {
            const int v = FirstElement([&](int v) {
                return IsVerticalLike(v, "R") && Bottom(v).Y < Bottom(i).Y && 2 * W(v) < W(i) && PointsNear(First(i), Top(v));
            });
            // A crossing is tolerated only level with i's top, within 10. CP() may be read here
            // because StrokesCross has just run; the merge also requires that nothing but dots is
            // left besides i and v.
            if (found(v) && (!StrokesCross(i, v) || near(CP().Y, Top(i).Y, 10)) && OnlyDotsLeft(i, v, 0, 0))
                mergeInto("R1.109", i, v, 141);
        }
    }
    // From here on j is required and k must be absent. This part is reached after the branches
    // above whether or not they added a record.
    if (j == 0 || k != 0)
        return;
    const int p = FirstElement([&](int p) {
        // For kinds 29 and 30 the left end must be less than half as far from the top as the right
        // end: with the right end 30 away, under 15.
        const bool hook = (KindIs(p, {7, 126, 150})
                           || (KindIs(p, {29, 30}) && 2 * PointDistance(Top(p), Left(p)) < PointDistance(Top(p), Right(p))))
                          && XInsideStroke(Bottom(i), p, 10)
                          && (YInsideStroke(Bottom(i), p, 10) || near(Bottom(i).Y, Top(p).Y, 15)) && Bottom(i).Y < Bottom(p).Y + DU();
        // A wide stroke of kind 4 or 126 may instead start at the last vertex of i, at a gap under
        // a quarter of i's height. The looser nearness test counts only if it directly follows i
        // in the table.
        return hook
               || (KindIs(p, {4, 126}) && IsWideElement(p)
                   && (PointsNear(Vn(i), First(p)) || (PointsRoughlyNear(Vn(i), First(p)) && p == i + 1))
                   && 4 * PointDistance(Vn(i), First(p)) < H(i));
    });
    if (!found(p))
        return;
    // Another active stroke starting at p's left end suggests that p belongs with it, so the rule
    // gives up.
    if (KindIs(p, {4, 126}) && found(FirstElement([&](int b) {
            return b != i && b != j && b != p && IsActiveElement(b) && PointsNear(First(b), Left(p));
        })))
        return;
    const int q = FirstElement([&](int q) {
        return KindIs(q, {2, 3}) && XInsideStroke(Top(j), q, 5) && Top(j).Y + ElementHeightPart(j, 3) > Top(q).Y
               && Top(j).Y - 2 * H(j) < Bottom(q).Y && NothingBetweenVertically(q, j);
    });
    // An upright r through the flat stroke q rules out 1215. So 841 is the result both when q is
    // missing and when r crosses it.
    int r = 0;
    if (found(q))
        r = Member(FirstElement([&](int r) {
            return r != j && (IsVerticalLike(r, "B") || Kind(r) == 112) && IsWithinXSpanOf(r, q)
                   && YInsideSpan(Centre(q), Top(r), Bottom(r), -2) && StrokesCross(r, q);
        }));
    if (found(q) && r == 0)
        addRadical("R1.109", 1215, i, j, p, q);
    else
        addRadical("R1.109", 841, i, j, p, 0);
}

// A vertex-contact merge: the first x of `kinds` passing `test` merges into
// the seed; `store`, where the row has one, writes a point into the seed
// afterwards, merged or not.
struct ContactRule {
    const char* label;
    // Unused places are 0 and never match, since contactPartner skips elements of kind 0.
    std::array<int, 3> kinds;
    bool (*test)(int i, int x);
    // contactMerge calls this without a null check, so a row that leaves it null, such as kRule98,
    // may only be used for its partner search.
    int (*kind)(int i, int x);   // 0: no merge
    void (*store)(int i, int x);
};

// The search is kept apart from the merge so that rule1_98 can use it and choose its own result.
int contactPartner(const ContactRule& r, int i)
{
    return FirstElement([&](int x) {
        const int k = Kind(x);
        return k != 0 && (k == r.kinds[0] || k == r.kinds[1] || k == r.kinds[2]) && r.test(i, x);
    });
}

void contactMerge(const ContactRule& r, int i)
{
    const int x = contactPartner(r, i);
    if (!found(x))
        return;
    const int kind = r.kind(i, x);
    if (kind != 0)
        mergeInto(r.label, i, x, kind);
    if (r.store)
        r.store(i, x);
}

// clang-format off
// R1.98 has three branches with their own results, so its row leaves them
// to rule1_98: kind 133 (nothing stored), kind 106 (then the contact point
// stored, merged or not), and a kind-4 partner that is neither (nothing).
const ContactRule kRule98{"R1.98", {1, 3, 4},
    [](int i, int x) { return PointsNear(First(i), Bottom(x)) && Bottom(x).Y - ElementHeightPart(x, 5) < First(i).Y; },
    nullptr, nullptr};
// The contact point stored here is the lower limit rule1_101 uses when it looks for strokes
// crossing a kind-102 element.
const ContactRule kRule99{"R1.99", {1, 4},
    [](int i, int x) { return PointsNear(First(i), Bottom(x)); },
    [](int, int) { return 102; },
    [](int i, int x) { El(i).AuxPoints(1) = Bottom(x); }};
// The touching stroke has to be longer than a third of i's height: with i 60 high, over 20.
const ContactRule kRule100{"R1.100", {2, 3},
    [](int i, int x) { return PointsNear(Right(x), Top(i)) && 3 * StrokeLength(x) > H(i) && Bottom(x).Y < Bottom(i).Y; },
    [](int, int) { return 99; },
    [](int i, int x) { El(i).AuxPoints(1) = Right(x); }};
// Together with kRule105 this builds kind 113 from either side. A 137 becomes 136 by contact at
// its start, and kRule105 then turns the 136 into 113 by contact at its end.
const ContactRule kRule104{"R1.104", {2, 3},
    [](int i, int x) { return PointsAdjacent(Right(x), First(i)); },
    [](int i, int) { return Kind(i) == 138 ? 113 : 136; }, nullptr};
const ContactRule kRule105{"R1.105", {2, 4},
    [](int i, int x) { return PointsAdjacent(Left(x), Vn(i)); },
    [](int i, int) { return Kind(i) == 136 ? 113 : 138; }, nullptr};
// clang-format on

void rule1_98(int i)
{
    const int x = contactPartner(kRule98, i);
    if (!found(x))
        return;
    // The first branch needs a partner whose top is less than 3 * DU() above the top of i. A
    // taller one of kind 1 falls to the next branch; a taller one of kind 4 leaves i as it is.
    if (Top(x).Y + 3 * DU() > Top(i).Y && Kind(i) == 128 && Kind(x) != 3) {
        mergeInto(kRule98.label, i, x, 133);
    } else if (KindIs(x, {1, 3})) {
        mergeInto(kRule98.label, i, x, 106);
        // rule1_103 measures its crossings on a kind-106 element from the top down to this point.
        El(i).AuxPoints(1) = Bottom(x);
    }
}

template <typename Seed, typename Rule>
void walk(Seed seed, Rule rule)
{
    ForEachSeedElement([&](int i) {
        if (seed(i))
            rule(i);
    });
}

}  // namespace

void ruleSet1Block67()
{
    walk([](int i) { return KindIs(i, {96, 100, 104, 111, 123}) || (Kind(i) == 30 && El(i).Tags(10) == 8001); }, rule1_93);
}
void ruleSet1Block68() { walk([](int i) { return KindIs(i, {96, 100, 123}); }, rule1_94); }
void ruleSet1Block69()
{
    walk([](int i) { return KindIs(i, {100, 123}); }, [](int i) {
        // rule1_96 comes second because it can turn a 123 into kind 8, and rule1_95 is meant for
        // the kinds the seed test let in. The kind is read again in between.
        rule1_95(i);
        if (Kind(i) == 123)
            rule1_96(i);
    });
}
void ruleSet1Block70()
{
    walk([](int i) { return Kind(i) == 109; }, [](int i) {
        // This is a reduced form of the first part of rule1_95: the same 6021, without its fourth
        // member and without a limit on how far left j may be.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3, 8}) && IsTallElement(j) && Bottom(j).X < Left(i).X && near(Bottom(i).Y, Bottom(j).Y, 5);
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) { return KindIs(k, {2, 3}) && StrokesCross(k, j); });
        if (found(k))
            addIfComplete("R1.97", 6021, i, j, k, 0);
    });
}
void ruleSet1Block71() { walk([](int i) { return KindIs(i, {98, 128}); }, rule1_98); }
void ruleSet1Block72() { walk([](int i) { return Kind(i) == 129; }, [](int i) { contactMerge(kRule99, i); }); }
void ruleSet1Block73() { walk([](int i) { return Kind(i) == 122; }, [](int i) { contactMerge(kRule100, i); }); }
void ruleSet1Block74() { walk([](int i) { return KindIs(i, {16, 57, 102}) || IsRightFalling(i); }, rule1_101); }
void ruleSet1Block75()
{
    if (SequenceMode)
        return;
    walk([](int i) { return Kind(i) == 106; }, [](int i) {
        const int j = FirstElement([&](int j) { return KindIs(j, {2, 3}) && PointsNear(Right(j), First(i)); });
        if (!found(j))
            return;
        // The upright k is only evidence: it must start under the left half of j and match i in
        // height, and it is not merged.
        const int k = FirstElement([&](int k) {
            return IsVerticalLike(k, "L") && XInsideSpan(Top(k), Left(j), Centre(j), 0) && SameYSpanLoose(k, i);
        });
        // The flat stroke j survives and the seed i is the one taken in, the reverse of the other
        // merges in these blocks.
        if (found(k))
            mergeTraced("R1.102", j, i, 51, [&] { MergeStrokePairIfAdjacent(j, i, 51); });
    });
}
void ruleSet1Block76()
{
    walk([](int i) {
        if (KindIs(i, {6, 106, 118, 176}))
            return true;
        TPadElement& e = El(i);
        // The fifth stored point must lie between points 2 and 1 and in the lower half of that
        // stretch: with point 2 at 20 and point 1 at 80, below 50.
        return Kind(i) == 142 && YInsideSpan(e.AuxPoints(5), e.AuxPoints(2), e.AuxPoints(1), 0)
               && e.AuxPoints(1).Y - (e.AuxPoints(1).Y - e.AuxPoints(2).Y) / 2 < e.AuxPoints(5).Y;
    }, rule1_103);
}
void ruleSet1Block77() { walk([](int i) { return KindIs(i, {137, 138}); }, [](int i) { contactMerge(kRule104, i); }); }
void ruleSet1Block78() { walk([](int i) { return KindIs(i, {136, 137}); }, [](int i) { contactMerge(kRule105, i); }); }
void ruleSet1Block79()
{
    walk([](int i) { return IsBentStroke(i) || (El(i).Tags(11) == 160 && IsActiveElement(i)); }, [](int i) {
        const int j = FirstElement([&](int j) {
            // j must pass under the top of i, with its shorter part to the left, and stay above
            // the lowest part of i.
            return Kind(j) == 2 && XInsideSpan(Top(i), Left(j), Right(j), 20) && Top(j).Y > Top(i).Y
                   && Top(i).X - Left(j).X < Right(j).X - Top(i).X && Bottom(i).Y - ElementHeightPart(i, 3) > Left(j).Y;
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return KindIs(k, {1, 3, 16}) && XInsideSpan(Right(k), Top(i), Right(j), 20) && IsWithinYSpanOf(j, k)
                   && Bottom(k).Y < Bottom(i).Y;
        });
        if (found(k))
            addIfComplete("R1.106", 6014, i, j, k, 0);
    });
}
void ruleSet1Block80()
{
    // Tag 10 with the value 285 takes an element out of this rule even if its shape fits.
    walk([](int i) { return (KindIs(i, {1, 8, 13, 14}) || IsVerticalLike(i, "R")) && El(i).Tags(10) != 285; }, rule1_107);
}
void ruleSet1Block81()
{
    walk([](int i) { return KindIs(i, {5, 10, 124, 140}); }, [](int i) {
        const int j = FirstElement([&](int j) { return IsOnlyStrokeAbove(j, i, 2, 5); });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            // k must come one or two places before i in the table. Outside sequence mode it must
            // also be small: a k of 30 needs an i higher than 54.
            return k != j && KindIs(k, {1, 3, 4}) && IsTallElement(k) && PointsRoughlyNear(Top(k), First(i))
                   && Centre(k).Y > First(i).Y && Bottom(k).Y < Bottom(i).Y && (k == i - 1 || k == i - 2)
                   && (SequenceMode || 1.8 * H(k) < H(i));
        });
        if (found(k))
            addIfComplete("R1.108", 7003, j, k, i, 0);
    });
}
void ruleSet1Block82()
{
    walk([](int i) {
        // A kind-57 element counts only when its right end is in the upper third: with its top at
        // 0 and its foot at 90, above 30.
        return KindIs(i, {5, 10, 124, 140}) || (Kind(i) == 57 && 2 * (Right(i).Y - Top(i).Y) < Bottom(i).Y - Right(i).Y);
    }, rule1_109);
}

}  // namespace recogniser::set1
