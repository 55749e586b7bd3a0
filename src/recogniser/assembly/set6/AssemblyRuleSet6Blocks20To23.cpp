// Assembly set 6, blocks 20 to 23: hooked or bent strokes with bars
// across them or a stroke at their left, a box of four strokes drawn in a
// row with a fifth falling stroke, and a vertical with a left-falling
// partner (bars across both, a hook or a second vertical beside them).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>
#include <utility>

namespace recogniser::set6first {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
int HPart(int e, int d) { return ElementHeightPart(e, d); }
int WPart(int e, int d) { return ElementWidthPart(e, d); }
int Dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
// Reads slot 1 of the shared crossing list, so the point is whatever was last stored there. Use or
// copy it before another crossing test can replace it.
const PadPoint& C1() { return CrossingPoints[1]; }
bool Absorbed(int e) { return Kind(e) == KindAbsorbed; }
int Tag(int e, int k) { return El(e).Tags(k); }

template <typename Test>
bool anyElement(Test pass)
{
    return found(FirstElement(pass));
}

// Compares the shared result before and after the call, so a trace appears only when the kanji
// really changed. Setting 2972 while 2972 is already stored leaves no trace.
void setDirectKanji(const char* label, int kanji)
{
    const int before = DirectKanjiResult;
    SetDirectKanjiIfNothingLeft(kanji);
    if (DirectKanjiResult != before)
        TraceRuleWith(TraceSet, label, [&] { return "direct kanji " + std::to_string(kanji); });
}

// R6.70: nothing is added when one of these strokes lies about i and a.
bool rule6_70Veto(int i, int a)
{
    // The tests run in order for each element k, and the first that holds ends the search. Only
    // test A leaves out i and a by index, so a change to any other test must allow for k being one
    // of them.
    return anyElement([&](int k) {
        if (Kind(k) == 2 && k != i && k != a && PointsAdjacent(Left(k), Top(i)))
            return true;   // A
        if (KindIs(k, {10, 12, 20}) && IsHorizontalLike(a, "L") && PointsRoughlyNear(Left(k), Top(i))
            && PointsNearLoosely(Bottom(k), Right(i)))
            return true;   // B
        if (Kind(k) == 102 && IsHorizontalLike(a, "L") && PointsRoughlyNear(First(k), Right(i)))
            return true;   // C
        // One end has to fall inside the other stroke's box, and k must stay under twice the
        // length of a: with Len(a) at 40, a k of 79 vetoes and one of 80 does not.
        if (Kind(k) == 4 && Kind(a) == 3
            && (PointInsideBox(Left(k), Top(a), Bottom(a), 10, 10) || PointInsideBox(Right(a), Top(k), Bottom(k), 10, 10))
            && Len(k) < 2 * Len(a))
            return true;   // D
        if (IsLeftFalling(k) && Tag(a, 10) == 873 && SameYSpanLoose(k, i) && Top(k).X < Top(i).X)
            return true;   // E
        if (KindIs(k, {9, 11, 151, 152}) && Kind(a) == 2 && IsInsideElement(k, i))
            return true;   // F
        if (Kind(k) == 1 && IsWithinXSpanOf(k, i) && near(Bottom(k).Y, Bottom(i).Y, 15) && Centre(i).Y > Top(k).Y) {
            // The veto needs the bar to start strictly nearer to k than to i, which suggests that
            // the bar belongs to k. Equal distances do not veto.
            const int toK = DistanceToStroke(Left(a), k);
            const int toI = DistanceToStroke(Left(a), i);
            if (toK < toI)
                return true;   // G
        }
        if (IsVerticalLike(k, "B") && IsBentStroke(i) && SameYSpan(k, i) && XInsideStroke(Bottom(k), i, 5))
            return true;   // H
        if (KindIs(k, {10, 12, 15, 17, 20, 98, 140}) && IsVerticalLike(a, "L") && IsWithinXSpanOf(a, k)
            && Top(a).Y < Bottom(k).Y && Bottom(a).Y > Top(k).Y)
            return true;   // I
        // Y grows downwards, so k must fall towards the right here. It may start at most one
        // drawing unit above the bottom of a, and must stay within the height of i.
        return KindIs(k, {2, 4}) && Right(k).Y > Left(k).Y && Kind(a) == 3 && SameXSpan8(k, a)
               && Top(k).Y > Bottom(a).Y - U() && IsWithinYSpanOf(k, i);   // J
    });
}

// R6.67 to R6.70 for a seed of block 21 with its bar a.
void rules6_67To6_70(int i, int a)
{
    // The caller's search ended on a, so the crossing data still describe i and a. The point is
    // copied because later tests may overwrite the shared list; without a crossing, the left end
    // of the bar stands in.
    const PadPoint p = CrossingCount > 0 ? C1() : Left(a);
    // b is a bar at the top of i with nothing between the two. Whether it exists decides the
    // branch below: R6.68 needs it, R6.67 and R6.69 need it missing.
    const int b = FirstElement([&](int b) {
        return b != a && KindIs(b, {2, 3}) && (YSpan(Top(i), b, 10) || near(Top(i).Y, Bottom(b).Y, 10))
               && XSpan(Top(i), b, 10) && NothingBetweenVertically(b, i);
    });
    const int c = FirstElement([&](int c) {
        return c != a && c != b && KindIs(c, {2, 3}) && YSpan(Bottom(c), i, 10) && XSpan(Top(i), c, 10);
    });
    const int d = FirstElement([&](int d) {
        return KindIs(d, {32, 77}) && CentreWithinXSpanOf(i, d) && IsWithinYSpanOf(a, d)
               && near(Top(d).Y, Top(i).Y, 15);
    });
    // Either the bar starts clearly to the left of i, or the crossing lies more than a sixth of
    // the way along the bar and c or d backs it up. For a bar from X 0 to 60, a crossing at 11
    // passes (55 > 49) and one at 10 fails (50 > 50).
    const bool crossedBar = YSpan(p, i, 20)
                            && (Left(i).X - WPart(i, 4) > Left(a).X
                                || (5 * (C1().X - Left(a).X) > Right(a).X - C1().X && (found(c) || found(d))));
    if (crossedBar) {
        int f = 0;
        if (!found(b)) {
            // R6.67 (416).
            f = FirstElement([&](int f) {
                return Kind(f) == 40 && XSpan(Top(i), f, 10) && IsWithinYSpanOf(f, i) && Top(f).Y > Top(a).Y;
            });
            if (found(f)) {
                addRadical("R6.67", 416, i, a, f);
                return;
            }
        } else {
            // R6.68 (490, 1094).
            if (found(c)) {
                // One more bar across i blocks 490. Nothing is added then, and 1094 is not tried
                // instead, because that code is kept for the case where c is missing.
                if (!anyElement([&](int g) {
                        return g != a && g != b && g != c && IsHorizontalLike(g, "L") && IsWithinYSpanOf(g, i)
                               && XInsideStroke(Top(i), g, 5);
                    }))
                    addRadical("R6.68", 490, i, a, b, c);
            } else {
                addRadical("R6.68", 1094, i, a, b);
            }
            return;
        }
        // R6.69 (merges into kind 30, 761).
        if (Kind(i) == 4 || CrossingCount != 1)
            return;
        // h stays 0 unless a passes the horizontal test, and 0 counts as not found. The partner
        // sought is a separate kind 3 stroke starting near the top of i, well to the right of the
        // bar's left end.
        int h = 0;
        if (IsHorizontalLike(a, "B"))
            h = FirstElement([&](int h) {
                return h != a && Kind(h) == 3 && SameYSpan(h, i) && PointsNear(Top(h), Top(i))
                       && Top(h).X - WPart(h, 2) > Left(a).X;
            });
        if (found(h)) {
            mergeTraced("R6.69", h, i, 30, [&] { MergeStrokePair(h, i, 30); });
        } else if (KindInSet(i, {14}) && Kind(a) == 3 && IsTallElement(a) && PointsRoughlyNear(Top(i), Top(a))) {
            // Here the bar a itself is the merge partner, as it is tall and starts near the top of
            // i.
            mergeTraced("R6.69", a, i, 30, [&] { MergeStrokePair(a, i, 30); });
        } else {
            // Both stroke orders are tried, i before a first. The check on i keeps the second call
            // from running once the first has used the stroke up.
            addRadicalIfInOrder("R6.69", 761, i, a);
            if (!Absorbed(i))
                addRadicalIfInOrder("R6.69", 761, a, i);
        }
        return;
    }
    // R6.70 (761, 213).
    if (!(near(Left(a).X, Left(i).X, 8) && Left(i).X + WPart(i, 2) > Left(a).X))
        return;
    if (rule6_70Veto(i, a))
        return;
    // These exclusions concern only the pair itself, unlike the veto, which looks at the
    // surrounding strokes. The first rejects a p that lies too far to the right of the bar's left
    // end.
    if (p.X - WPart(i, 4) > Left(a).X || Kind(i) == 4 || (Tag(i, 10) == 176 && Last(i).Y < Right(a).Y)
        || (AssemblyChanged && Kind(i) == 19 && Kind(a) == 2))
        return;
    int code = 213;
    // Tested again so that C1() belongs to this pair when the next line reads it. Code 761 needs
    // the crossing more than a quarter of the way along: parts of 11 and 29 give 33 > 29 and 761,
    // parts of 10 and 30 give 30 > 30 and 213.
    const bool crosses = StrokesCross(i, a);
    if (crosses && 3 * Dist(Left(a), C1()) > Dist(C1(), Right(a)))
        code = 761;
    // The order is the reverse of R6.69: the bar is tried as the first stroke, and i before a is
    // only the fallback.
    addRadicalIfInOrder("R6.70", code, a, i);
    if (!Absorbed(i))
        addRadicalIfInOrder("R6.70", code, i, a);
}

// R6.71 (512, 1008 with 160, direct kanji 6376).
void rule6_71(int i)
{
    // Block 21 calls this after the bar rules, which may already have used up the seed.
    if (Absorbed(i))
        return;
    // l starts to the left of i, within its height, and ends above its bottom. The strict
    // comparison of the left ends also keeps l from being i itself.
    const int l = FirstElement([&](int l) {
        return (KindIs(l, {10, 12, 15, 17, 20, 98, 140}) || (Kind(l) == 30 && Right(l).X - WPart(l, 4) < Top(l).X))
               && YSpan(Left(l), i, 10) && Left(l).X < Left(i).X && Last(l).Y < Bottom(i).Y;
    });
    if (!found(l))
        return;
    // m is an upright that crosses l and ends above the bottom of i. The position tests come
    // first, so the crossing test runs only for strokes that already fit.
    const int m = FirstElement([&](int m) {
        if (!(IsVerticalLike(m, "B") && XInsideSpan(Bottom(m), Left(i), Right(l), 10) && Top(m).Y < First(l).Y
              && Bottom(m).Y > Top(l).Y))
            return false;
        return StrokesCross(l, m) && Bottom(m).Y < Bottom(i).Y;
    });
    if (found(m)) {
        addRadical("R6.71", 512, i, l, m);
    } else if (PadElementCount == 2) {
        DirectKanjiResult = 6376;
        TraceRule(TraceSet, "R6.71", "direct kanji 6376");
        addRadical("R6.71", 1008, i);
        addRadical("R6.71", 160, l);
    }
}

}  // namespace

// Block 20, R6.66 (490): a hooked or bent stroke with three bars across it.
void ruleSet6Block20()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {13, 14}) || IsBentStroke(i) || (Kind(i) == 4 && Tag(i, 3) == 457)
              || (Tag(i, 11) == 160 && IsActiveElement(i))))
            return;
        // Picks the bar nearest to the top of i. The distance must be under a third of H(a): at a
        // distance of 4, an H(a) of 13 passes (13 > 12) and 12 does not.
        const int a = MinElementBy(
            [&](int a) {
                if (!(KindIs(a, {2, 3}) && XInsideStroke(Top(i), a, 7) && W(a) < 3 * W(i)))
                    return false;
                return H(a) > 3 * DistanceToStroke(Top(i), a);
            },
            [&](int a) { return DistanceToStroke(Top(i), a); }, 1000);
        if (!found(a))
            return;
        // Each end of a further bar must lie between the matching end of a and the bottom of i,
        // with a margin of 20. The test excludes a, so the caller only has to keep b and c apart.
        auto bar = [&](int x) {
            return x != a && KindIs(x, {2, 3}) && IsWideElement(x) && XInsideStroke(Top(i), x, 5)
                   && YInsideSpan(Left(x), Left(a), Bottom(i), 20) && YInsideSpan(Right(x), Right(a), Bottom(i), 20);
        };
        const int b = FirstElement(bar);
        if (!found(b))
            return;
        // b and c come in element order, not by height, so neither can be taken for the upper bar.
        const int c = FirstElement([&](int c) { return c != b && bar(c); });
        if (found(c))
            addRadical("R6.66", 490, i, a, b, c);
    });
}

// Block 21, R6.67 to R6.71: a hooked or bent stroke with a bar, or with a
// stroke at its left.
void ruleSet6Block21()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {13, 14, 103, 108, 130}) || IsBentStroke(i) || (Kind(i) == 4 && Tag(i, 3) == 457)
              || (Kind(i) == 137 && First(i).Y + HPart(i, 3) < Last(i).Y)
              || (Tag(i, 11) == 160 && IsActiveElement(i))))
            return;
        // Cleared for each seed, so that a count left by an earlier one is not taken for a
        // crossing of this stroke.
        CrossingCount = 0;
        int e = 0;
        // e is a stroke meeting the right end or lower part of i. Finding one skips the bar rules
        // but not R6.71. Seeds exempt from this search keep e at 0 and go on to the bar search.
        if (!(Tag(i, 11) == 160 || (Kind(i) == 13 && Tag(i, 10) != 160)))
            e = FirstElement([&](int e) {
                if (e != i && IsVerticalLike(e, "B") && SameYSpan(e, i)
                    && (PointsAdjacent(Right(i), Bottom(e)) || XInsideStroke(Bottom(e), i, 40)))
                    return true;
                return KindIs(e, {5, 15, 20, 58}) && SameYSpan(e, i) && PointsRoughlyNear(Right(i), Bottom(e));
            });
        if (!found(e) && !KindIs(i, {14, 108, 130})) {
            const int a = FirstElement([&](int a) {
                if (!KindIs(a, {2, 3}))
                    return false;
                const bool crosses = StrokesCross(i, a);
                if (crosses && YSpan(C1(), i, 20) && (near(Left(a).X, Left(i).X, 10) || Left(a).X < Left(i).X)
                    && Left(i).X + WPart(i, 10) < Right(a).X)
                    return true;
                // Without a crossing, a bar may still count if it starts just to the right of the
                // stroke. A bar that crosses but failed the test above is turned away here by the
                // crossing count.
                if (!(CrossingCount == 0 && Top(i).X - 2 * U() < Left(a).X && YSpan(Bottom(a), i, 10)))
                    return false;
                // The distance call must come first, because it leaves the point that the next
                // line compares with. A bar of length 10 may be up to 39 away, not 40.
                const int d = DistanceToStroke(Left(a), i);
                return d < 4 * Len(a) && Left(a).X > NearestStrokePoint.X;
            });
            if (found(a))
                rules6_67To6_70(i, a);
        }
        // Runs whether or not a bar was found, and checks for itself that the seed is still free.
        rule6_71(i);
    });
}

// Block 22, R6.72 (460): two bars and two verticals drawn one after another
// with a falling stroke fifth.
void ruleSet6Block22()
{
    // Leaves room for the four elements after i, so i + 4 stays in range. With five elements only
    // i = 1 is tried, and with four the loop does not run.
    const int last = PadElementCount - 4;
    for (int i = 1; i <= last; ++i) {
        if (!IsHorizontalLike(i, "L"))
            continue;
        // Looks only at the three elements right after i, in whatever order they were drawn.
        // Elements count from 1, so 0 can mean that none fits.
        auto among = [&](auto pass) {
            for (int x = i + 1; x <= i + 3; ++x)
                if (pass(x))
                    return x;
            return 0;
        };
        const int j = among([&](int j) { return IsHorizontalLike(j, "L") && SameXSpan8(i, j) && Top(j).Y > Bottom(i).Y; });
        if (j == 0)
            continue;
        // k stands in the left half of the upper bar and fits between the two bars, with one
        // drawing unit to spare at either end.
        const int k = among([&](int k) {
            return IsVerticalLike(k, "R") && IsWithinXSpanOf(k, i) && IsWithinXSpanOf(k, j) && Centre(i).X > Top(k).X
                   && Top(k).Y > Left(i).Y - U() && Bottom(k).Y < Left(j).Y + U();
        });
        if (k == 0)
            continue;
        // l stands in the right half, starts near the right end of the upper bar and must run well
        // past the lower one, by more than half the gap between them. With right ends at Y 20 and
        // 60, it has to end below 80.
        const int l = among([&](int l) {
            return l != k && IsVerticalLike(l, "R") && Centre(i).X < Top(l).X && Top(l).X < Right(i).X
                   && Right(l).X < Right(j).X + U() && Right(i).Y - U() < Top(l).Y && Top(l).Y < Right(j).Y
                   && Top(l).Y < Right(i).Y + 2 * U() && Bottom(l).Y > Right(j).Y + (Right(j).Y - Right(i).Y) / 2.0;
        });
        if (l == 0)
            continue;
        const int f = i + 4;
        // The fifth stroke starts left of the right vertical's right end.
        if (Kind(f) == 3 && Top(f).Y > Right(j).Y - U() && Bottom(l).Y + 3 * U() > Bottom(f).Y
            && Top(f).X > Bottom(k).X && Top(f).X < Right(l).X + U())
            addRadical8("R6.72", 460, i, j, k, l, f);
    }
}

// Block 23, R6.73 to R6.77: a vertical with a left-falling partner.
void ruleSet6Block23()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 1)
            return;
        // Among the fitting strokes, the one whose top and bottom are most nearly level with those
        // of i wins. Differences of 5 and 10 total 15 and beat 0 and 20.
        const int a = MinElementBy(
            [&](int x) { return IsLeftFalling(x) && IsTallElement(x) && SameYSpanLoose(x, i) && Top(x).X < Top(i).X; },
            [&](int x) { return std::abs(Top(x).Y - Top(i).Y) + std::abs(Bottom(x).Y - Bottom(i).Y); });
        if (!found(a))
            return;
        // A tenth of the distance between the tops, used as the least overhang of the bars on both
        // sides. Integer division makes it 0 for distances under 10, but the strict comparisons
        // still require some overhang.
        const int w = (Top(i).X - Top(a).X) / 10;
        int b = FirstElement([&](int b) {
            return Kind(b) == 2 && Left(b).X < Top(a).X - w && Right(b).X > Top(i).X + w
                   && YInsideStroke(Right(b), i, 20) && YInsideStroke(Right(b), a, 20) && StrokesCross(i, b)
                   && StrokesCross(a, b);
        });
        if (found(b)) {
            // R6.73: a second bar (another element than b).
            int c = FirstElement([&](int c) {
                return c != b && Kind(c) == 2 && SameXSpan3(c, b)
                       && (SameXSpan8(c, b) || (StrokesCross(c, i) && StrokesCross(c, a))) && Left(c).X < Top(a).X - w
                       && Right(c).X > Top(i).X + w && YSpan(Right(c), i, 10);
            });
            if (found(c)) {
                // Both bars end barely to the right of i, which selects 770 before any of the
                // shape tests below.
                if (Top(i).X + WPart(b, 10) > Right(b).X && Top(i).X + WPart(b, 10) > Right(c).X) {
                    addRadical("R6.73", 770, i, a, b, c);
                    return;
                }
                // Makes b the upper bar and c the lower one. The test for 46 relies on this when
                // it checks that a stays between them.
                if (Top(c).Y < Top(b).Y)
                    std::swap(b, c);
                const int top = PickExtremeStroke(b, c, 0, "T");
                const int bottom = PickExtremeStroke(b, c, 0, "B");
                const int d = FirstElement([&](int d) {
                    return IsDotStroke(d, 3, 0) && Centre(a).X - U() < Left(d).X && Right(d).X < Bottom(i).X + U()
                           && Top(top).Y - U() < Top(d).Y && Bottom(bottom).Y + U() > Bottom(d).Y;
                });
                // True when i and a both start above and end below both bars. i is measured
                // against the right ends and a against the left ends, so slanting bars are judged
                // on the side each stroke stands on.
                const bool pastBoth = Bottom(i).Y > Right(b).Y && Bottom(i).Y > Right(c).Y && Bottom(a).Y > Left(b).Y
                                      && Bottom(a).Y > Left(c).Y && Top(i).Y < Right(b).Y && Top(i).Y < Right(c).Y
                                      && Top(a).Y < Left(b).Y && Top(a).Y < Left(c).Y;
                if (pastBoth || found(d)) {
                    // Code 46 is for a short a that stays between the bars, within one drawing
                    // unit, beside a much longer i: an H(a) of 40 needs an H(i) of 61 or more.
                    // Anything else here is 51.
                    if (1.5 * H(a) < H(i) && Top(a).Y > Left(b).Y - U() && Bottom(a).Y < Left(c).Y + U()
                        && (Kind(a) == 1 || W(a) <= U()))
                        addRadical("R6.73", 46, i, a, b, c);
                    else
                        addRadical("R6.73", 51, i, a, b, c);
                } else if (Left(a).X > Left(b).X && Left(a).X > Left(c).X && Right(b).X > Right(i).X
                           && Right(c).X > Right(i).X) {
                    // 435 is dropped only if all three conditions hold. In the last one, where a
                    // passes its bar end by 5, i must pass its own by more than 20.
                    if (!(H(i) > 1.5 * H(a) && Bottom(i).Y - Right(c).Y > U()
                          && Bottom(i).Y - Right(c).Y > 4 * (Bottom(a).Y - Left(c).Y)))
                        addRadical("R6.73", 435, i, a, b, c);
                }
                // The dot gets its own radical first, since the kanji is set only if nothing is
                // left over.
                if (found(d)) {
                    addRadical("R6.73", 199, d);
                    setDirectKanji("R6.73", 2972);
                }
                return;
            }
            // R6.74 (811, 2140, 407, 13).
            if (Kind(a) != 3)
                return;
            const int s = FirstElement([&](int s) {
                return Kind(s) == 3 && !IsVerticalLike(s, "L") && PointInsideBox(Top(a), Left(s), Right(s), 10, 0);
            });
            if (found(s)) {
                // A bar crossing s rules out 811. The strokes then go on to the 2140 and 407 tests
                // rather than being given up.
                const int t = FirstElement([&](int t) {
                    return Kind(t) == 2 && IsWithinYSpanOf(t, s) && Left(t).X < Right(s).X && Right(t).X > Left(s).X
                           && StrokesCross(t, s);
                });
                if (!found(t)) {
                    addRadical("R6.74", 811, i, a, b, s);
                    return;
                }
            }
            // 2140 needs a bar more than twice as long as either stroke and an a with just two
            // vertices. With W(b) at 100, both H values must be 49 or less.
            if (2 * H(i) < W(b) && 2 * H(a) < W(b) && El(a).VertexCount == 2) {
                addRadical("R6.74", 2140, i, a, b);
                return;
            }
            addRadical("R6.74", 407, i, a, b);
            // Keep this search after the 407 call. The test does not exclude i, which could match
            // it for as long as it remains kind 1.
            auto upright = [&](int u) {
                return Kind(u) == 1 && SameYSpan(u, i) && XInsideSpan(Right(u), Right(a), Right(b), 20);
            };
            const int u = FirstElement(upright);
            if (!found(u))
                return;
            // A second upright decides the kanji: 6754 with two, 3186 with one.
            const int w2 = FirstElement([&](int x) { return x != u && upright(x); });
            addRadical("R6.74", 13, u);
            if (found(w2)) {
                addRadical("R6.74", 13, w2);
                setDirectKanji("R6.74", 6754);
            } else {
                setDirectKanji("R6.74", 3186);
            }
            return;
        }
        // R6.75 (5).
        const int f = FirstElement(
            [&](int f) { return KindIs(f, {13, 137}) && SameYSpan(i, f) && Top(f).X > Top(i).X; });
        // Once such a stroke exists the seed is finished, even if the drawing order does not fit
        // and nothing is added.
        if (found(f)) {
            addRadicalIfInOrder("R6.75", 5, a, i, f);
            return;
        }
        // R6.76 (438).
        const int g = FirstElement([&](int g) {
            return g != a && Kind(g) == 1 && IsBesideVertically(g, i) && Dist(Top(g), Top(a)) < (3 * H(i)) / 2;
        });
        if (found(g)) {
            // Blocks the rule if some element spans the width of one of the three strokes within
            // its height, or if something other than g lies between a and i.
            if (anyElement([&](int h) {
                    return (IsWithinYSpanOf(h, i) && IsWithinXSpanOf(i, h)) || (IsWithinYSpanOf(h, a) && IsWithinXSpanOf(a, h))
                           || (IsWithinYSpanOf(h, g) && IsWithinXSpanOf(g, h))
                           || (h != g && IsWithinYSpanOf(h, i) && Left(h).X > Right(a).X && Right(h).X < Left(i).X);
                }))
                return;
            addRadicalIfInOrder("R6.76", 438, a, g, i);
            // The order g, a, i is accepted only when a comes directly after g.
            if (!Absorbed(a) && a == g + 1)
                addRadicalIfInOrder("R6.76", 438, g, a, i);
            return;
        }
        // R6.77 (3657, 1379).
        if (!(Dist(Top(i), Top(a)) < H(i) && Left(i).X - Right(a).X >= U() && NothingBetweenHorizontally(a, i)))
            return;
        // p has to end close to the foot of a, and q below has to start close to the right side of
        // i. Both are required; without either, nothing is added.
        const int p = FirstElement([&](int p) {
            return Kind(p) == 19 && YSpan(Right(p), a, 5) && Bottom(a).X - 2 * U() < Right(p).X
                   && Right(p).X < Right(a).X + 2 * U();
        });
        if (!found(p))
            return;
        const int q = FirstElement([&](int q) {
            return Kind(q) == 48 && YSpan(Left(q), i, 5) && near(Left(q).X, Right(i).X, 20);
        });
        if (!found(q))
            return;
        // A bar level with the bottom of i and reaching past the feet of both strokes turns 1379
        // into 3657.
        const int r = FirstElement([&](int r) {
            return IsHorizontalLike(r, "B") && Left(r).X < Bottom(a).X && Right(r).X > Bottom(i).X
                   && near(Centre(r).Y, Bottom(i).Y, 10);
        });
        if (found(r))
            addRadical8("R6.77", 3657, i, a, p, q, r);
        else
            addRadical("R6.77", 1379, i, a, p, q);
    });
}

}  // namespace recogniser::set6first
