// Assembly set 5, block 39 (rules R5.268 to R5.286), the set's last: a
// stroke turning down at its right (kinds 5, 12, 15, 17, 98) with a
// left-falling stroke at its first vertex and what stands in the frame, or
// with a low left-falling stroke and the bars over or across it, or
// without one, with a left-falling stroke inside the frame.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
// The crossing point is a global, so it has meaning only after a StrokesCross call that succeeded.
// Each use here stands after such a call in the same && chain, and that order must be kept.
const PadPoint& CP() { return CrossingPoints[1]; }
// FirstElement answers with an index past the element count when nothing passes, which is the
// value found() rejects. The same value, PadElementCount + 1, is assigned by hand below to discard
// a stroke already chosen.
template <typename Test>
bool any(Test t) { return found(FirstElement(t)); }

// Carries one seed through the rule functions. frameSeed fills it, lowA alone changes it
// afterwards (far), and the others take it as const.
struct Frame {
    int i = 0;
    PadPoint q;          // the seed's first vertex
    int a = 0;           // the left-falling stroke at it (0: none)
    // Guards reads of a, since a stays 0 when no stroke was found and 0 is no stroke to measure.
    bool aFound = false; // as step 1 found it
    // Set by lowA when a crosses the seed well to the right of q. It lets the seed go on to the
    // closing rules, which then take a itself as their l.
    bool far = false;
    // Ends the seed at once, before any rule is tried.
    bool dropped = false;
};

// R5.268 to R5.274: a and b found. True when one of them added.
void rulesWithB(const Frame& f, int b)
{
    const int i = f.i, a = f.a;
    const PadPoint q = f.q;
    // c must start more than a quarter of the seed's width short of its right side: with a width
    // of 80 and the right at 100, Left(c).X must be below 80.
    const int c = FirstElement([&](int c) {
        return c != b && KindIs(c, {1, 3}) && YInsideSpan(Top(c), Top(a), Bottom(i), 20)
               && XInsideSpan(Top(c), q, Right(i), -4) && Left(c).X < Right(i).X - ElementWidthPart(i, 4);
    });
    // Strokes of the same kind pass even if they cross; strokes of different kinds must not cross.
    // Once this branch is entered it returns in every case, so R5.271 and later are tried only
    // when b has no such partner.
    if (found(c) && (Kind(b) == Kind(c) || !StrokesCross(b, c))) {
        // R5.268: a bar on the top of a.
        int h = FirstElement([&](int h) {
            return Kind(h) == 2 && XInsideSpan(Top(a), Left(h), Right(h), 10) && near(Bottom(h).Y, Top(a).Y, 10);
        });
        // A bar with a vertical through it is not a bar on the top of a, so h is discarded and the
        // seed goes on to R5.269 with b and c.
        if (found(h) && any([&](int y) { return CrossesVertical(h, y, 8); }))
            h = PadElementCount + 1;
        if (found(h)) {
            addRadical8("R5.268", 814, i, a, b, c, h, 0, 0, 0);
            return;
        }
        // R5.269.
        const int r = FirstElement([&](int r) {
            return Kind(r) == 4 && IsWithinYSpanOf(r, i) && Left(r).X > Left(a).X && Right(r).X < Right(i).X + U()
                   && StrokesCross(r, b) && StrokesCross(r, c);
        });
        if (found(r)) {
            addRadical8("R5.269", 1405, i, a, b, c, r, 0, 0, 0);
            return;
        }
        // R5.270.
        if (!any([&](int d) { return d != b && d != c && IsDotStroke(d, 5, 3) && IsInsideElement(d, i); }))
            addRadical("R5.270", 365, i, a, b, c);
        return;
    }
    // R5.271: a right-falling stroke inside the frame.
    int r = FirstElement([&](int r) {
        return Kind(r) == 4 && PointInsideStroke(Centre(r), i) && Top(r).Y > Top(a).Y && Left(r).X > Left(a).X - U()
               && (near(Right(r).X, Right(i).X, 10) || Right(r).X > Right(i).X) && StrokesCross(b, r);
    });
    if (found(r)) {
        // Any other active stroke inside the frame blocks the addition, and the return still keeps
        // the later rules from reading r as something else.
        if (!any([&](int z) { return IsActiveElement(z) && z != r && z != b && IsInsideElement(z, i); }))
            addRadical("R5.271", 1739, i, a, b, r);
        return;
    }
    // R5.272: a dot.
    const int d = FirstElement([&](int d) {
        return IsDotStroke(d, 3, 2) && IsWithinYSpanOf(d, i) && Right(d).X < Right(i).X && Left(d).X > Left(a).X - U()
               && Top(d).Y < Top(b).Y && !StrokesCross(d, b);
    });
    if (found(d)) {
        // Both branches use the same four strokes; only the number passed differs, chosen by
        // whether the dot is of kind 4.
        if (Kind(d) == 4)
            addRadical("R5.272", 3683, i, a, b, d);
        else
            addRadical("R5.272", 1322, i, a, b, d);
        return;
    }
    // R5.273: a right-falling stroke out of the frame.
    r = FirstElement([&](int r) {
        return Kind(r) == 4 && SameYSpan(a, r) && Left(r).X < Right(i).X + ElementWidthPart(i, 3)
               && Right(r).X > Right(i).X && Len(r) < 2 * Len(a);
    });
    if (found(r)) {
        // A bar reaching from left of a's top to right of r's top, with its right end within r's
        // height, blocks the rule.
        if (!any([&](int x) {
                return Kind(x) == 2 && Left(x).X < Top(a).X && Right(x).X > Top(r).X && YInsideStroke(Right(x), r, 5);
            }))
            addRadical("R5.273", 965, i, a, b, r);
        return;
    }
    // R5.274.
    if (!any([&](int z) { return IsActiveElement(z) && z != b && IsInsideElement(z, i); }))
        addRadical("R5.274", 734, i, a, b, 0);
}

// R5.275 to R5.277: seeds of kinds 15 and 17 with a.
void barsBesideA(const Frame& f)
{
    const int i = f.i, a = f.a;
    const PadPoint q = f.q;
    const int t = FirstElement([&](int t) {
        return Kind(t) == 1 && PointInsideBox(Top(t), Bottom(a), Top(a), 20, 10) && near(Bottom(t).Y, Bottom(i).Y, 10);
    });
    // e starts as not found and is looked for only once t exists, so a kind 66 stroke inside the
    // frame does not stop the rules by itself.
    int e = PadElementCount + 1;
    if (found(t))
        e = FirstElement([&](int e) { return Kind(e) == 66 && IsInsideElement(e, i); });
    if (found(e))
        return;
    // A kind 19 stroke under the foot of an upright a, level with it at the bottom and with the
    // seed at the right, ends these rules.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 19 && IsVerticalLike(a, "B") && XInsideSpan(Bottom(a), Left(k), Right(k), 5)
               && YInsideSpan(Bottom(k), Top(i), Bottom(i), 7) && near(Right(k).X, Right(i).X, 15)
               && near(Bottom(a).Y, Bottom(k).Y, 15);
    });
    if (found(k))
        return;
    // R5.275: two bars beside a tall a.
    if (2 * H(a) > H(i) && Top(a).Y + ElementHeightPart(a, 2) < q.Y) {
        const int p = FirstElement([&](int p) {
            return IsHorizontalLike(p, "B") && YInsideSpan(Left(p), Top(a), q, 4) && SameXSpan3(p, i)
                   && Left(p).X < Left(a).X + ElementWidthPart(a, 2);
        });
        if (found(p)) {
            // The second bar must run across the seed's right side and be wider than half the
            // seed. If either bar is missing, control falls through to R5.276.
            const int q2 = FirstElement([&](int x) {
                return IsHorizontalLike(x, "B") && IsWithinYSpanOf(x, i) && 2 * W(x) > W(i)
                       && XInsideSpan(Right(i), Left(x), Right(x), 5);
            });
            if (found(q2)) {
                addRadical("R5.275", 1090, i, a, p, q2);
                return;
            }
        }
    }
    // R5.276 and R5.277.
    if (!(DistanceToStroke(q, a) < ElementWidthPart(i, 4)))
        return;
    const int p = FirstElement([&](int p) {
        return IsHorizontalLike(p, "B") && PointInsideBox(Left(p), Top(a), Bottom(a), 0, 6)
               && near(Right(p).X, Right(i).X, 4);
    });
    if (found(p)) {
        // The lower bar is tied to p by its centre and must start between the foot of a and the
        // foot of the seed.
        const int q2 = FirstElement([&](int x) {
            return IsHorizontalLike(x, "B") && CentreWithinXSpanOf(p, x) && YInsideSpan(Left(x), Bottom(a), Bottom(i), 6);
        });
        if (found(q2)) {
            addRadical("R5.276", 1090, i, a, p, q2);
            return;
        }
    }
    // The tag goes on the backup element before the addition is tried, so it stays even when
    // addRadical returns false.
    PadElementBackup[i].Tags(12) = 38;
    // The key point is written only after a successful addition, because currentRadical() would
    // otherwise not be the one meant here.
    if (addRadical("R5.277", 38, i, a, 0, 0))
        currentRadical().KeyPointA = q;
}

// R5.278 to R5.282: a low a, or a seed of kind 12.
void lowA(Frame& f)
{
    const int i = f.i, a = f.a;
    const PadPoint q = f.q;
    // Among the bars of kind 2 whose bottom is level with a's top, the one nearest to that top
    // wins.
    int g = MinElementBy(
        [&](int x) {
            return Kind(x) == 2 && XInsideSpan(Top(a), Left(x), Right(x), 5) && near(Bottom(x).Y, Top(a).Y, 15);
        },
        [&](int x) { return DistanceToStroke(Top(a), x); });
    // Another horizontal crossing a below g means that g is not the only bar, so g is discarded
    // and the rules from R5.280 on decide.
    if (found(g) && any([&](int y) { return y != g && CrossesHorizontal(a, y, Top(i).Y) && Top(y).Y > Top(g).Y; }))
        g = PadElementCount + 1;
    if (found(g)) {
        // R5.278: a stroke standing on g.
        const int s = MinElementBy([&](int x) { return MeetsStrokeFromAbove(x, g, 1, 5); },
                                   [&](int x) { return DistanceToStroke(Bottom(x), g); });
        if (found(s)) {
            addRadical("R5.278", 167, i, a, g, s);
            return;
        }
        // R5.279.
        if (any([&](int x) {
                return (KindIs(x, {5, 10, 20}) && PointsNear(Last(x), Right(g)))
                       || (Kind(x) == 66 && IsWithinXSpanOf(x, g) && IsWithinYSpanOf(g, x));
            }))
            return;
        // dy is how far a rises above g. It must exceed half a unit and a twelfth of a's height to
        // count as passing through: with U() at 10 and H(a) at 60, dy of 6 gives 167, while 5
        // gives 625.
        const int dy = Top(g).Y - Top(a).Y;
        if (2 * dy > U() && H(a) < 12 * dy)
            addRadical("R5.279", 167, i, a, g, 0);
        else
            addRadical("R5.279", 625, i, a, g, 0);
        return;
    }
    // R5.280: a cover over a.
    const int c = FirstElement([&](int c) {
        return Kind(c) == 66 && XInsideSpan(Top(a), Left(c), Right(c), 10) && near(Top(a).Y, Bottom(c).Y, 10);
    });
    if (found(c)) {
        const int v = FirstElement(
            [&](int v) { return IsVerticalLike(v, "B") && SameYSpan(v, c) && IsWithinXSpanOf(v, c); });
        // With an upright inside the cover, two radicals are added: cover with upright, then seed
        // with a. Without one, all three strokes go into a single radical.
        if (found(v)) {
            addRadical("R5.280", 346, c, v, 0, 0);
            addRadical("R5.280", 1546, i, a, 0, 0);
        } else {
            addRadical("R5.280", 1061, i, a, c, 0);
        }
        return;
    }
    // R5.281: bars that a crosses.
    f.far = StrokesCross(i, a) && 5 * (CP().X - q.X) > Right(i).X - CP().X;
    const int x1 = FirstElement([&](int x) { return CrossesHorizontal(a, x, Top(i).Y); });
    bool alone = !found(x1);
    // When a bar crosses a, far survives only if the crossing lies at least a quarter of the way
    // along: 15 or more in a span of 60. Nearer to q, the bars decide and far is cleared.
    if (!alone && f.far)
        alone = !(StrokesCross(i, a) && 3 * (CP().X - q.X) < Right(i).X - CP().X);
    if (!alone) {
        f.far = false;
        const int x2 = FirstElement([&](int x) { return x != x1 && CrossesHorizontal(a, x, Top(i).Y); });
        int x3 = PadElementCount + 1;
        // Three bars go into the radical together, but with two only x1 is named, the first in
        // element order.
        if (found(x2))
            x3 = FirstElement([&](int x) { return x != x1 && x != x2 && CrossesHorizontal(a, x, Top(i).Y); });
        if (found(x3))
            addRadical8("R5.281", 1863, i, a, x1, x2, x3, 0, 0, 0);
        else
            addRadical("R5.281", 167, i, a, x1, 0);
        return;
    }
    // R5.282: a alone.
    if (KindIs(i, {12, 15, 17}) && !f.far
        && !any([&](int z) { return z != a && IsBesideVertically(z, i) && CentreWithinXSpanOf(z, i); })
        && addRadicalIfInOrder("R5.282", 1546, a, i, 0, 0))
        currentRadical().KeyPointA = q;
}

// R5.283 to R5.286: the closing rules, on the left-falling stroke l.
void closingRules(const Frame& f)
{
    const int i = f.i, a = f.a;
    const PadPoint q = f.q;
    // A far a is used without these tests. Otherwise l must end level with the seed and either
    // cross it from above, more than a tenth of its width right of q, or start level with its top
    // and reach below its centre.
    const int l = f.far ? a : FirstElement([&](int l) {
        return Kind(l) == 3 && XInsideSpan(Top(l), q, Right(i), 10)
               && ((Top(l).Y < Top(i).Y && StrokesCross(i, l) && W(i) < 10 * (CP().X - q.X))
                   || (Centre(i).Y < Bottom(l).Y && near(Top(l).Y, Top(i).Y, 10)))
               && near(Bottom(l).Y, Bottom(i).Y, 5);
    });
    if (!found(l))
        return;
    // An upright as tall as l and nearer to both q and the seed's last point fits the frame better
    // than l, so nothing is added.
    if (KindIs(i, {15, 17, 98}) && Last(i).X < Bottom(l).X && q.X + ElementWidthPart(i, 5) < Top(l).X
        && any([&](int v) {
               return IsVerticalLike(v, "B") && SameYSpan(v, l) && PointDistance(q, Top(v)) < PointDistance(q, Top(l))
                      && PointDistance(Last(i), Bottom(v)) < PointDistance(Last(i), Bottom(l));
           }))
        return;
    // l must rise above the seed's top by more than a tenth of the seed's height, so 11 for a
    // height of 100. This branch always returns; a lower l goes to R5.285 and R5.286.
    if (ElementHeightPart(i, 10) < Top(i).Y - Top(l).Y) {
        // R5.283: one stroke right of l.
        const int tallest = std::max(H(i), f.aFound ? H(a) : 0);
        // The candidate must end below a line one l-height above l's top, or half that in
        // SequenceMode. With Top(l).Y at 100 and H(l) at 40, its bottom must be past 60, or past
        // 80 in SequenceMode.
        auto counted = [&](int x) {
            return KindIs(x, {1, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && Left(x).X > Right(l).X && Right(x).X > Right(i).X
                   && H(x) < tallest && Centre(i).Y > Top(x).Y && Top(l).Y - H(l) < Bottom(x).Y
                   && (!SequenceMode || Top(l).Y - ElementHeightPart(l, 2) < Bottom(x).Y);
        };
        const int n = CountElements(counted);
        // n counts every candidate, while r is the longest one that is also level with the frame
        // and has no other stroke starting between l and itself.
        int r = MaxElementBy(
            [&](int x) {
                return counted(x) && YInsideSpan(Centre(x), Top(l), Bottom(i), 10)
                       && (!SequenceMode || Top(i).Y + ElementHeightPart(i, 5) < Bottom(x).Y)
                       && !any([&](int y) {
                              return y != x && y != i && XInsideSpan(Left(y), Right(l), Right(x), 0)
                                     && (YInsideSpan(Top(y), Top(x), Bottom(i), 5)
                                         || YInsideSpan(Bottom(y), Top(x), Bottom(i), 5));
                          });
            },
            [&](int x) { return Len(x); });
        // An upright r is given up when a kind 3 or 16 stroke follows it directly on the right at
        // about its height; R5.284 then decides without it.
        if (found(r) && Kind(r) == 1 && KindIs(i, {5, 17})
            && any([&](int k) {
                   return KindIs(k, {3, 16}) && Top(k).X > Top(r).X && (!f.aFound || Left(k).X > Right(a).X)
                          && NothingBetweenVertically(r, k)
                          && (IsWithinYSpanOf(r, k)
                              || (Bottom(r).Y < Bottom(k).Y && Top(k).Y - ElementHeightPart(r, 4) < Top(r).Y));
               }))
            r = PadElementCount + 1;
        if (found(r) && OnlyDotsLeft(i, l, r, 0) && (n == 1 || n == 3)) {
            addRadicalIfComplete("R5.283", 6006, i, l, r, 0);
            return;
        }
        // R5.284.
        if (!any([&](int y) {
                return (IsRightFalling(y) && y != l && IsWithinXSpanOf(y, i) && Top(y).Y > Top(l).Y
                        && Bottom(y).Y < Bottom(i).Y)
                       || (IsVerticalLike(y, "B") && IsVerticalLike(l, "L") && PointsNear(Top(y), q) && SameYSpan(i, y));
            }))
            addRadical("R5.284", 182, i, l, 0, 0);
        return;
    }
    // R5.285: bars across a low l.
    int g = 0;
    // The last match in element order wins. Strokes of the second group must also reach further
    // right than the current g, but one crossing l replaces g whatever its reach. The test on g
    // avoids reading element 0 before there is a match.
    for (int x = 1; x <= PadElementCount; ++x) {
        if ((KindIs(x, {2, 4, 7, 27}) && StrokesCross(x, l))
            || (KindIs(x, {1, 3}) && IsTallElement(x) && IsWithinYSpanOf(x, l) && Left(x).X < Top(l).X
                && Right(x).X > q.X - 2 * U() && Left(x).X > q.X - 2 * (W(i) / 3) && Right(x).X > (g ? Right(g).X : 0)))
            g = x;
    }
    bool twin = false;
    if (g != 0 && Kind(g) == 2) {
        // The second bar is another stroke than g.
        const int h = FirstElement([&](int h) { return h != g && Kind(h) == 2 && SameXSpan8(g, h) && IsWithinYSpanOf(h, l); });
        twin = found(h);
        if (twin)
            addRadical("R5.285", 651, i, l, g, h);
    }
    // A g that crosses neither the seed nor l adds nothing and is only tagged.
    if (g != 0 && !twin) {
        if (StrokesCross(g, i))
            addRadical("R5.285", 504, i, l, g, 0);
        else if (StrokesCross(g, l))
            addRadical("R5.285", 653, i, l, g, 0);
        else
            El(g).Tags(6) = 653;
    }
    // R5.286.
    if (Kind(i) != KindAbsorbed && !any([&](int z) {
            return IsRecognizedElement(z) && z != l && IsWithinXSpanOf(z, i) && Top(z).X > Top(l).X
                   && IsBesideVertically(z, i);
        }))
        addRadical("R5.286", 117, i, l, 0, 0);
}

// Looks for the left-falling stroke a at the seed's first vertex, then chooses the path. Without
// a, the closing rules follow directly. With a, either lowA or the pair rulesWithB and barsBesideA
// runs, and the closing rules follow only if lowA left far set.
void frameSeed(int i)
{
    Frame f;
    f.i = i;
    f.q = V(i, 1);
    const PadPoint q = f.q;
    // The top of a may lie up to half the seed's width to either side of q: for a width of 80 and
    // q at 100, between 60 and 140. The stroke nearest to q is taken.
    int a = MinElementBy(
        [&](int x) {
            return IsLeftFalling(x) && YInsideSpan(q, Top(x), Bottom(x), 10) && Left(x).X < q.X
                   && q.X - ElementWidthPart(i, 2) < Top(x).X && Top(x).X < q.X + ElementWidthPart(i, 2);
        },
        [&](int x) { return DistanceToStroke(q, x); }, 1000);
    // A stroke short for its distance from q does not belong to it: a length of 50 at a distance
    // of 20 fails, since 50 < 60. The seed then goes on as if there were no a.
    if (found(a) && Len(a) < 3 * DistanceToStroke(q, a))
        a = PadElementCount + 1;
    f.aFound = found(a);
    if (found(a)) {
        const int v = FirstElement([&](int v) {
            return (Kind(v) == 1
                    && (PointsRoughlyNear(Top(v), Left(i)) || PointInsideBox(Top(v), Bottom(a), Top(a), 0, 5))
                    && near(Bottom(v).Y, Bottom(i).Y, 10))
                   || (Kind(v) == 152 && Kind(a) == 3 && PointsNear(V(v, 1), Left(a)));
        });
        // Kind 152 at the left end of a drops the seed outright. A kind 1 stroke does so only if a
        // horizontal crosses a, or if its top is nearer to a's centre than q is.
        if (found(v) && Kind(v) == 152)
            f.dropped = true;
        else if (found(v) && Kind(v) == 1) {
            if (any([&](int h) { return CrossesHorizontal(a, h, Left(i).Y); }))
                f.dropped = true;
            else if (PointDistance(Top(v), Centre(a)) < PointDistance(q, Centre(a)))
                f.dropped = true;
        }
        // A horizontal starting at the top of an a at least as tall as the seed, and running past
        // the seed's centre, also drops it.
        if (!f.dropped && H(a) >= H(i)
            && any([&](int x) {
                   return IsHorizontalLike(x, "L") && PointsNear(Left(x), Top(a))
                          && Left(x).X + ElementWidthPart(x, 8) > Top(a).X && Centre(i).X < Right(x).X;
               }))
            f.dropped = true;
        if (f.dropped)
            return;   // not even the closing rules
        f.a = a;
        int b = FirstElement([&](int b) {
            return KindIs(b, {1, 3}) && El(b).Tags(10) != 873 && YInsideSpan(Top(b), Top(a), Bottom(i), 20)
                   && XInsideSpan(Top(b), q, Right(i), 10) && Bottom(b).X > Bottom(a).X - 3 * U()
                   && Bottom(b).Y < Bottom(i).Y + 3 * U();
        });
        // Kind 12 goes to lowA even when b exists. Other seeds need b missing and a ending in the
        // seed's lowest third: for a height of 90 and a bottom at 190, at 160 or below.
        if (Kind(i) == 12 || (!found(b) && Bottom(a).Y >= Bottom(i).Y - ElementHeightPart(i, 3))) {
            lowA(f);
        } else {
            // A bent stroke inside the frame discards b. This happens after the branch is chosen,
            // so such a seed does not turn to lowA.
            if (found(b) && any([&](int x) {
                    return (IsBentStroke(x) || KindIs(x, {13, 40})) && YInsideSpan(Top(x), Top(a), Bottom(i), 10)
                           && Bottom(x).Y < Bottom(i).Y + U() && Left(x).X > Left(a).X - U()
                           && Right(x).X < Right(i).X + U();
                }))
                b = PadElementCount + 1;
            if (found(b))
                rulesWithB(f, b);
            // This runs even when rulesWithB has just been called; neither call reports back
            // whether it added a radical.
            if (KindIs(i, {15, 17}))
                barsBesideA(f);
        }
        if (!f.far)
            return;   // the seed is done before the closing rules
    }
    // Reached without a, or with far set. One of these kinds starting near the seed's left end
    // keeps the closing rules from running.
    if (any([&](int w) { return KindIs(w, {8, 9, 19, 52}) && PointsRoughlyNear(Top(w), Left(i)); }))
        return;
    closingRules(f);
}

}  // namespace

void ruleSet5Block39()
{
    // Each seed gets a fresh Frame in frameSeed, so no choice made for one seed is carried in it
    // to the next.
    ForEachSeedElement([](int i) {
        if (KindIs(i, {5, 12, 15, 17, 98}))
            frameSeed(i);
    });
}

}  // namespace recogniser::set5
