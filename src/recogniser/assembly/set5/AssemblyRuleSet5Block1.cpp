// Assembly set 5, block 1: an element of kind 150 completed by the strokes
// around its right-hand end: a vertical hanging below that end with what
// crosses or closes it, falling strokes or a dot under it, a kind-173
// element beside it, or a vertical with two bars over a boxed frame.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

// Walks the elements and, for each one of kind 150, looks for the strokes that complete it and
// records the match through addRadical under a rule label. seed picks the vertical whose top is
// nearest in height to the seed's right end and routes by that top: clearly higher goes to R5.1 to
// R5.4, the rest to R5.5 to R5.13. R5.14 to R5.17 follow while the seed still has kind 150. Y
// grows downwards, so a larger Y is lower. StrokesCross leaves its meeting point in the shared
// CrossingPoints, so CP is read only straight after a successful crossing test.
const PadPoint& CP() { return CrossingPoints[1]; }

// R5.3: the tail below j (a kind-33 or kind-47 element), else j with k alone.
void rule5_3(int i, int j, int k)
{
    // The test matches isTail term by term, so a tail let through by R5.2 is found again here; the
    // first match in element order wins, which may be another element than the one R5.2 saw. A
    // change to one test needs the same change in the other.
    const int n = FirstElement([&](int n) {
        return (Kind(n) == 33 && XInsideStroke(Bottom(j), n, 5) && YInsideSpan(Top(n), Bottom(k), Bottom(j), 10))
               || (Kind(n) == 47 && XInsideStroke(Top(j), n, 10) && YInsideSpan(Right(n), Right(i), Bottom(j), 10)
                   && near(Bottom(n).Y, Left(k).Y, 10));
    });
    if (found(n)) {
        if (Kind(n) == 33)
            addRadical("R5.3", 923, i, j, k, n);
        else
            addRadical("R5.3", 430, i, j, k, n);
    } else if (Kind(k) == 3) {
        addRadical("R5.3", 1879, i, j, k, 0);
    } else {
        addRadical("R5.3", 325, i, j, k, 0);
    }
}

// The tail position of R5.2 that sends the seed on to R5.3.
bool isTail(int i, int j, int k, int m)
{
    return (Kind(m) == 33 && XInsideStroke(Bottom(j), m, 5) && YInsideSpan(Top(m), Bottom(k), Bottom(j), 10))
           || (Kind(m) == 47 && XInsideStroke(Top(j), m, 10) && YInsideSpan(Right(m), Right(i), Bottom(j), 10)
               && near(Bottom(m).Y, Left(k).Y, 10));
}

// R5.1 to R5.4: j starts clearly above the seed's right end.
void rules5_1To5_4(int i, int j)
{
    // A flat k level with j's foot is a base and not a crossing, so kind 2 is refused there.
    // StrokesCross has to come before the two CP tests, which demand that the meeting point lies
    // on k between the seed's right end and j's foot.
    const int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3}) && XInsideStroke(Bottom(j), k, -10) && !(Kind(k) == 2 && near(Bottom(j).Y, Top(k).Y, 20))
               && StrokesCross(k, j) && YInsideSpan(CP(), Right(i), Bottom(j), 10) && XInsideStroke(CP(), k, 8);
    });
    // A crossing stroke counts only if j also reaches below the seed's bottom: with Bottom(i).Y at
    // 200, a j ending at 200 still goes to R5.4.
    if (!found(k) || Bottom(j).Y <= Bottom(i).Y) {
        // R5.4: no crossing stroke.
        const int l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "B") && Right(l).Y > Right(i).Y && XInsideStroke(Bottom(j), l, 10)
                   && near(Bottom(j).Y, Top(l).Y, 10);
        });
        if (found(l))
            addRadical("R5.4", 497, i, j, l, 0);
        return;
    }
    // R5.1: a closing hook under the crossing stroke.
    int m = 0;
    // A single hook of kind 29 or 30 is tried before a pair of fallers. With the hook, m stays 0
    // and its slot in the record is empty.
    int l = FirstElement([&](int l) {
        return KindIs(l, {29, 30}) && near(Top(l).Y, Bottom(k).Y, 10) && near(Top(l).X, Bottom(j).X, 10);
    });
    if (!found(l)) {
        l = FirstElement([&](int l) {
            return FallersHangFromStroke(l, k, m) && Right(l).X < Right(j).X && Left(m).X > Left(j).X;
        });
    }
    // A closing hook ends the group even when k is of kind 3 and nothing is added, so R5.2 and
    // R5.3 are not tried on it.
    if (found(l)) {
        if (Kind(k) == 2)
            addRadical8("R5.1", 481, i, j, k, l, m, 0, 0, 0);
        return;
    }
    // R5.2: j standing on a horizontal.
    l = FirstElement([&](int l) {
        return l != k && IsHorizontalLike(l, "B") && XInsideStroke(Bottom(j), l, 5) && near(Bottom(j).Y, Centre(l).Y, 10);
    });
    if (found(l)) {
        // m2 is an obstacle to R5.2: an element of kind 20, 45 or 51 ending near the left half of
        // l, a recognised element crossing j, l or k, or a further horizontal. The CP test uses
        // the first of the three crossings that succeeds.
        const int m2 = FirstElement([&](int m) {
            if (KindIs(m, {20, 45, 51}) && XInsideSpan(Bottom(m), Left(l), Centre(l), 20)
                && near(Bottom(m).Y, Left(l).Y, 20))
                return true;
            if (IsRecognizedElement(m) && IsNotAmong(m, i, j, k, l, 0, 0, 0, 0) && XInsideStroke(Bottom(j), m, 5)
                && Top(m).Y > Right(i).Y && Centre(m).Y < Bottom(l).Y
                && (StrokesCross(m, j) || StrokesCross(m, l) || StrokesCross(m, k)) && Left(j).X - DrawingUnit < CP().X)
                return true;
            // A further horizontal is no obstacle from 1.5 times W(i) on: with W(i) at 100, a W(m)
            // of 149 blocks and 150 does not.
            return IsHorizontalLike(m, "B") && m != k && m != l && IsWithinYSpanOf(m, j) && Left(m).X < Right(k).X
                   && Right(m).X > Bottom(j).X && W(m) < 1.5 * W(i);
        });
        // With no obstacle R5.2 is added, and R5.3 gets its turn only if the seed still has kind
        // 150. An obstacle stops the group unless it is a tail, which R5.3 can take as a member.
        if (!found(m2)) {
            addRadical("R5.2", 747, i, j, k, l);
            if (Kind(i) != 150)
                return;
        } else if (!isTail(i, j, k, m2)) {
            return;
        }
    }
    rule5_3(i, j, k);
}

// R5.5 to R5.13: j starts at the seed's right end.
void rules5_5To5_13(int i, int j)
{
    int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3}) && XInsideSpan(Top(j), Left(k), Right(k), 10)
               && YInsideSpan(Bottom(k), Top(j), Bottom(j), 10) && !near(Left(k).X, Right(j).X, 20);
    });
    if (found(k)) {
        // R5.5: a kind-47 tail.
        int l = FirstElement([&](int l) {
            return Kind(l) == 47 && XInsideSpan(Top(j), Left(l), Right(l), 10)
                   && YInsideSpan(Right(l), Right(i), Bottom(j), 10) && near(Bottom(l).Y, Left(k).Y, 10);
        });
        if (found(l)) {
            addRadical("R5.5", 430, i, j, k, l);
            return;
        }
        // R5.6: a kind-40 foot.
        l = FirstElement([&](int l) {
            return Kind(l) == 40 && XInsideSpan(Bottom(j), Left(l), Right(l), 5) && near(Bottom(l).Y, Bottom(j).Y, 10)
                   && Top(l).Y > Top(k).Y;
        });
        if (found(l)) {
            addRadical("R5.6", 343, i, j, k, l);
            return;
        }
        // R5.7: a horizontal, a second stroke and a vertical at j's foot.
        int mStop = 0;   // where the search for m stopped (0: it did not run)
        l = FirstElement([&](int l) {
            return Kind(l) == 2 && YInsideSpan(Left(l), Bottom(k), Bottom(j), 10) && near(Left(l).X, Bottom(j).X, 15)
                   && W(l) < W(k);
        });
        if (found(l)) {
            const int m = FirstElement([&](int m) {
                return KindIs(m, {2, 3}) && m != l && m != k
                       && (PointInsideBox(Bottom(j), Left(m), Right(m), 10, 20) || near(Bottom(j).Y, Right(m).Y, 10));
            });
            // Kept whether or not the search matched, because R5.8 continues its own search for m
            // from this place.
            mStop = m;
            if (found(m)) {
                const int n = FirstElement([&](int n) {
                    return Kind(n) == 1
                           && (XInsideSpan(Bottom(n), Left(m), Bottom(j), 15) || PointsNear(Bottom(n), Left(m)))
                           && Top(n).Y > Left(k).Y
                           && (PointInsideBox(Bottom(n), Left(m), Right(m), 10, 20) || near(Bottom(n).Y, Left(m).Y, 10));
                });
                if (found(n)) {
                    addRadical8("R5.7", 1071, i, j, k, l, m, n, 0, 0);
                    return;
                }
            }
        }
        // R5.8: two horizontals joined by a vertical.
        l = FirstElement([&](int l) {
            return Kind(l) == 2 && l != k && XInsideSpan(Bottom(j), Left(l), Right(l), 4)
                   && YInsideSpan(Bottom(l), Top(j), Bottom(j), 8);
        });
        if (found(l)) {
            // Puts the upper horizontal in k and the lower in l: tops at 120 and 90 are exchanged.
            // The exchange stays in force when no joining vertical is found, so R5.9 then works
            // with the upper one as k.
            if (Top(k).Y > Top(l).Y)
                std::swap(k, l);
            const int m = ContinueElement(mStop, [&](int m) {
                return IsVerticalLike(m, "B") && near(Left(k).Y, Top(m).Y, 12) && near(Left(l).Y, Bottom(m).Y, 12)
                       && near(Left(k).X, Top(m).X, 8);
            });
            if (found(m)) {
                addRadical8("R5.8", 430, i, j, k, l, m, 0, 0, 0);
                return;
            }
        }
        // R5.9: blocked or doubled.
        int m = FirstElement([&](int m) {
            // Four forms of m keep R5.9 from its plain match: a kind-33 or kind-43 element ending
            // level with j, a listed kind sharing the seed's x-span, a second bar, or another
            // stroke that starts near k and ends level with j.
            return (KindIs(m, {33, 43}) && IsWithinXSpanOf(j, m) && YInsideStroke(Top(m), j, 5)
                    && near(Bottom(m).Y, Bottom(j).Y, 5))
                   || (KindIs(m, {5, 10, 12, 15, 17, 20}) && SameXSpan3(i, m) && YInsideSpan(Top(m), Top(i), Bottom(k), 40))
                   // A second bar beside k: k itself is not its own double.
                   || (IsHorizontalLike(m, "B") && m != k && SameXSpan3(m, k) && YInsideStroke(Top(m), j, 5))
                   || (KindIs(m, {1, 3, 4}) && m != j && XInsideStroke(Top(m), k, 4) && near(Bottom(m).Y, Bottom(j).Y, 7)
                       && Top(m).Y < Bottom(k).Y + ElementHeightPart(j, 7));
        });
        if (!found(m)) {
            addRadical("R5.9", 206, i, j, k, 0);
        } else if (IsHorizontalLike(m, "B")) {
            if (Top(m).Y < Top(k).Y)
                std::swap(k, m);
            const int n = FirstElement([&](int n) {
                return KindIs(n, {1, 3, 4}) && IsTallElement(n) && std::min(Left(m).X, Left(k).X) < Left(n).X
                       && Left(n).X < Bottom(j).Y && near(Top(n).Y, Left(k).Y, 15) && near(Bottom(n).Y, Left(m).Y, 15);
            });
            if (found(n))
                addRadical8("R5.9", 430, i, j, k, m, n, 0, 0, 0);
        }
        // Once k was found, R5.10 to R5.13 are skipped, even if R5.9 added nothing.
        return;
    }
    // R5.10: a horizontal at j's right with a twin.
    k = FirstElement([&](int k) {
        return Kind(k) == 2 && YInsideSpan(Left(k), Top(j), Bottom(j), 10) && near(Left(k).X, Right(j).X, 10);
    });
    if (found(k)) {
        // The twin is another stroke: k itself always has its own x-span.
        const int l = FirstElement([&](int l) { return Kind(l) == 2 && l != k && SameXSpan8(l, k); });
        if (found(l)) {
            addRadical("R5.10", 752, i, j, k, l);
            return;
        }
    }
    // R5.11: a left-falling stroke meeting j.
    int l = 0;
    k = FirstElement([&](int k) { return LeftFallerMeetsStroke(k, j, l, false); });
    if (found(k)) {
        addRadical("R5.11", 815, i, j, k, l);
        return;
    }
    // R5.12.
    k = FirstElement([&](int k) {
        return (Kind(k) == 33 && XInsideSpan(Top(j), Left(k), Right(k), 5) && YInsideSpan(Top(k), Top(j), Bottom(j), 10))
               || (Kind(k) == 66 && XInsideSpan(Bottom(j), Left(k), Right(k), 3)
                   && YInsideSpan(Top(k), Top(j), Bottom(j), 5) && near(Bottom(k).Y, Bottom(j).Y, 20))
               || (Kind(k) == 12 && XInsideSpan(Top(j), Left(k), Right(k), 20) && StrokesCross(k, j));
    });
    // A kind-12 k crossing j adds nothing but still returns, which keeps R5.13 from taking j
    // alone.
    if (found(k)) {
        if (Kind(k) == 33)
            addRadical("R5.12", 828, i, j, k, 0);
        else if (Kind(k) == 66)
            addRadical("R5.12", 343, i, j, k, 0);
        return;
    }
    // R5.13: j alone.
    if (!(DistanceToStroke(Top(j), i) < H(i)))
        return;
    if (Kind(j) == 1) {
        // The conditional sets l to the not-found value when H(j) reaches W(i), so no bar can
        // block. With W(i) at 60, an H(j) of 60 is added at once, while 59 needs that no kind-2
        // stroke passes the IsOnlyStrokeAbove test.
        l = H(j) >= W(i) ? PadElementCount + 1
                         : FirstElement([&](int l) { return Kind(l) == 2 && IsOnlyStrokeAbove(j, l, 1, 5); });
        if (!found(l))
            addRadical("R5.13", 1808, i, j, 0, 0);
    } else if (Kind(j) == 16) {
        addRadical("R5.13", 1811, i, j, 0, 0);
    }
}

// R5.14 and R5.15: falling strokes, or a dot, under the right end.
void rules5_14And5_15(int i)
{
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && near(Top(j).Y, Right(i).Y, 10) && XInsideSpan(Top(j), Top(i), Right(i), 10)
               && Left(i).X + ElementWidthPart(i, 2) < Top(j).X;
    });
    if (found(j)) {
        const int k = FirstElement([&](int k) {
            if (!(Kind(k) == 4 && near(Bottom(k).Y, Bottom(j).Y, 5) && Top(k).X < Top(j).X && Bottom(k).X > Bottom(j).X
                  && StrokesCross(k, j)))
                return false;
            // The crossing must divide k within limits: d1 more than a tenth of d2 and less than
            // four times it. Distances 5 and 45 pass, since 50 > 45; 4 and 46 fail, since 40 < 46;
            // 40 and 10 fail at the other end.
            const int d1 = PointDistance(CP(), Top(k));
            const int d2 = PointDistance(CP(), Right(k));
            return 10 * d1 > d2 && d1 < 4 * d2;
        });
        if (!found(k)) {
            addRadicalIfComplete("R5.14", 7009, i, j, 0, 0);
            return;
        }
        if (IsHorizontalLike(k, "R")) {
            const int l = FirstElement([&](int l) {
                return l != k && Kind(l) == 4 && YInsideSpan(Top(l), Top(i), Bottom(j), 10)
                       && XInsideStroke(Left(l), i, 5) && Bottom(l).Y > Bottom(k).Y;
            });
            if (found(l))
                return;
        }
        addRadical("R5.14", 622, i, j, k, 0);
        return;
    }
    // More of the dot must lie below the seed's right end than above it: with the end at 100, a
    // dot from 95 to 110 passes (10 > 5) and one from 88 to 110 fails (10 < 12).
    const int k = FirstElement([&](int k) {
        return IsDotStroke(k, 3, 0) && near(Top(k).Y, Right(i).Y, 10) && Bottom(k).Y - Right(i).Y > Right(i).Y - Top(k).Y
               && XInsideSpan(Top(k), Left(i), Right(i), 5)
               && (!IsVerticalLike(k, "R") || Top(k).Y + ElementHeightPart(k, 4) >= Right(i).Y);
    });
    if (found(k))
        addRadical("R5.15", 1808, i, k, 0, 0);
}

// R5.17: a vertical with two horizontals and a boxed frame below.
void rule5_17(int i)
{
    const int j = FirstElement([&](int j) {
        return (IsVerticalLike(j, "B") && XInsideSpan(Top(j), Left(i), Centre(i), 5) && near(Top(j).Y, Right(i).Y, 10))
               || (Kind(j) == 40 && IsWithinXSpanOf(j, i) && near(Top(j).Y, Right(i).Y, 10));
    });
    if (!found(j))
        return;
    // A kind-40 j stands for both verticals and the first bar at once, so k and l start as j and
    // the record then holds j in three slots. Otherwise both are searched for, and either one
    // missing ends the rule.
    int k = j;
    int l = j;
    if (Kind(j) != 40) {
        k = FirstElement([&](int k) {
            return IsVerticalLike(k, "B") && XInsideSpan(Top(k), Centre(i), Right(i), 5) && near(Top(k).Y, Right(i).Y, 12);
        });
        if (!found(k))
            return;
        l = FirstElement([&](int l) { return IsHorizontalLike(l, "B") && IsWithinYSpanOf(l, j) && IsWithinXSpanOf(l, i); });
    }
    if (!found(l))
        return;
    const int m = FirstElement(
        [&](int m) { return m != l && IsHorizontalLike(m, "B") && IsWithinYSpanOf(m, j) && IsWithinXSpanOf(m, i); });
    if (!found(m))
        return;
    const int n = FirstElement(
        [&](int n) { return KindIs(n, {33, 43}) && near(Top(n).Y, Bottom(j).Y, 10) && IsWithinXSpanOf(m, n); });
    if (!found(n))
        return;
    const int o = FirstElement([&](int o) { return Kind(o) == 66 && IsInsideElement(o, n); });
    if (found(o))
        addRadical8("R5.17", 3744, i, j, k, l, m, n, o, 0);
}

void seed(int i)
{
    const PadPoint aux = El(i).AuxPoints(1);
    const int j = MinElementBy(
        [&](int e) {
            return (IsVerticalLike(e, "B") || Kind(e) == 16) && Top(e).Y < Right(i).Y + ElementWidthPart(i, 3)
                   && Bottom(e).Y > Right(i).Y && XInsideSpan(Top(e), aux, Right(i), 10);
        },
        [&](int e) { return std::abs(Right(i).Y - Top(e).Y); }, 1000);
    if (found(j)) {
        // The margin decides the group: with the right end at 200 and a margin of 10, a top at 185
        // goes to R5.1 to R5.4 and a top at 195 to R5.5 to R5.13.
        if (Top(j).Y < Right(i).Y - ElementHeightPart(i, 5))
            rules5_1To5_4(i, j);
        else
            rules5_5To5_13(i, j);
    }
    // The kind is asked again before each later group, so a seed whose kind changed under an
    // earlier rule is left alone.
    if (Kind(i) == 150)
        rules5_14And5_15(i);
    if (Kind(i) == 150) {
        // R5.16: a kind-173 element beside the seed.
        const int k = FirstElement(
            [&](int k) { return Kind(k) == 173 && SameXSpan3(i, k) && YInsideStroke(Right(i), k, 5); });
        if (found(k))
            addRadical("R5.16", 497, i, k, 0, 0);
    }
    if (Kind(i) == 150)
        rule5_17(i);
}

}  // namespace

// True means only that a break was signalled, and ApplyAssemblyRules5 then drops the rest of the
// set; matches are not reported here.
bool ruleSet5Block1()
{
    // Taken once, so elements appended during the walk do not become seeds.
    const int n = PadElementCount;
    for (int i = 1; i <= n; ++i) {
        if (Kind(i) != 150)
            continue;
        seed(i);
        if (PadCheckForBreak())
            return true;
    }
    return false;
}

}  // namespace recogniser::set5
