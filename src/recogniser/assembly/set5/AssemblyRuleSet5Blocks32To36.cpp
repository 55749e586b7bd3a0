// Assembly set 5, blocks 32 to 36 (rules R5.234 to R5.251): a hook with the
// left-falling stroke beside it and the bar across both; a stroke joined at
// the start of a bent element; a kind-38 element with its base and dot; a
// roof over a vertical with falling strokes; and the figures of a vertical
// with a left-falling and a right-falling stroke at its sides.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <climits>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

// Searches the pad for fixed arrangements of strokes and records a radical, or a merge of two
// strokes, when the geometry fits. The ruleSet5 functions filter seed elements by kind, then look
// up partners one at a time, with later searches bounded by the elements already found. A failed
// search yields an index that found() rejects, which ends the attempt or passes control to the
// next rule. StrokesCross leaves its result in the shared CrossingPoints and CrossingCount, so
// CP() has to be read after the call it belongs to and before another one. Y grows downward, so a
// smaller Y is higher.
int U() { return DrawingUnit; }
int Len(int e) { return StrokeLength(e); }
const PadPoint& CP() { return CrossingPoints[1]; }

// Finds the falling stroke j, then the bar k over both, then rejects the figure if a stranger o
// stands in it. What is left is split by the kind of the bar, a dot at its upper right, or a
// second bar at the top of j, tested in that order.
void block32Seed(int i)
{
    // The gap between j and the seed must stay under two seed widths: with a seed 20 wide whose
    // left edge is at X 100, j must reach past X 60.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && Top(j).X < Right(i).X && near(Bottom(i).Y, Bottom(j).Y, 5) && Top(j).Y < Top(i).Y
               && Left(i).X - Right(j).X < 2 * W(i);
    });
    if (!found(j))
        return;
    // The seed may start slightly left of the crossing, by less than a quarter of the bar's left
    // arm: with the crossing at X 100 and the bar's left end at 60, its top must lie right of X
    // 90. Its top must also be above the middle of the stretch of j under a flat bar: bar at Y 40
    // and foot of j at 100 give a limit of 70.
    const int k = FirstElement([&](int k) {
        return (KindIs(k, {2, 43}) || (KindIs(k, {33, 34}) && IsWideElement(k)))
               && YInsideSpan(Top(k), Top(j), Bottom(j), 40) && Left(k).X < Top(j).X && Right(k).X > Top(i).X
               && XInsideSpan(Top(i), Left(k), Right(k), 7) && Top(k).Y - 2 * U() < Top(i).Y
               && Bottom(k).Y + (Bottom(j).Y - Top(k).Y) / 2 > Top(i).Y && StrokesCross(j, k) && CrossingCount == 1
               && CP().X - (CP().X - Left(k).X) / 4 < Top(i).X;
    });
    if (!found(k))
        return;
    // Either a vertical standing on the bar left of j, or another recognised element inside the
    // figure, rules it out. A dot at the upper right of the bar is exempt because R5.235 below
    // needs it.
    const int o = FirstElement([&](int o) {
        return (IsVerticalLike(o, "B") && near(Bottom(o).Y, Top(k).Y, 8) && Bottom(o).Y > Top(j).Y
                && XInsideSpan(Bottom(o), Left(k), Top(j), 8))
               || (IsRecognizedElement(o) && Kind(o) != 2 && o != i && o != j && IsWithinXSpanOf(o, k)
                   && IsWithinYSpanOf(o, j) && !DotAtUpperRight(o, k, 2));
    });
    if (found(o))
        return;
    // These bar kinds settle the result at once, so neither the dot nor the second bar is looked
    // for.
    if (KindIs(k, {33, 34, 43})) {
        addRadical("R5.234", 1107, i, j, k, 0);
        return;
    }
    const int d = FirstElement([&](int d) { return DotAtUpperRight(d, k, 2); });
    if (found(d)) {
        // The bar leads the member list here, unlike in the other results of this block. The key
        // point is written only after addRadical reports success, so that it goes to the radical
        // just added.
        if (addRadical("R5.235", 584, k, i, j, d))
            currentRadical().KeyPointA = Top(i);
        return;
    }
    // The bar k has to be excluded, since it also spans j and could lie near enough to its top.
    const int h = FirstElement([&](int h) {
        return h != k && IsHorizontalLike(h, "B") && XInsideSpan(Top(j), Left(h), Right(h), 4)
               && near(Top(j).Y, Bottom(h).Y, 20);
    });
    if (found(h))
        addRadical("R5.236", 127, i, j, k, h);
    else
        addRadical("R5.237", 1452, i, j, k, 0);
}

// R5.243 to R5.245: a dot d and a third falling stroke c found.
void dotAndFaller(int i, int a, int b, int d, int c, bool separate)
{
    // R5.243: a bar crossing the vertical with a dot on it.
    const int h = FirstElement([&](int h) {
        // The crossing must lie below the vertical's top and above the centre of d, which places
        // the dot under the bar. StrokesCross stands before the two CP() tests because it supplies
        // the point they read.
        return IsHorizontalLike(h, "B") && XInsideSpan(Top(i), Left(h), Right(h), 5) && StrokesCross(h, i)
               && Top(i).Y + ElementHeightPart(i, 30) < CP().Y && Centre(d).Y > CP().Y;
    });
    if (found(h)) {
        // A bar without its own dot e is dropped, and the search goes on with R5.244.
        const int e = FirstElement([&](int e) { return DotAtUpperRight(e, h, 2) && Left(e).X >= Top(i).X - U(); });
        if (found(e)) {
            addRadical8("R5.243", 616, i, a, b, d, c, h, e, 0);
            return;
        }
    }
    // R5.244: the highest bar at the vertical's top, its twins, a hook, a frame.
    int g = MinElementBy(
        [&](int x) {
            // Among the bars level with the vertical's top the smallest top Y wins, which is the
            // highest one.
            return IsHorizontalLike(x, "B") && near(Centre(x).Y, Top(i).Y, 10) && XInsideStroke(Top(i), x, 5);
        },
        [&](int x) { return Top(x).Y; }, INT_MAX);
    // Both start as not found, so the found() tests below hold up when the searches are skipped.
    int m = PadElementCount + 1;
    int n = PadElementCount + 1;
    if (found(g)) {
        m = FirstElement([&](int m) {
            return IsHorizontalLike(m, "B") && SameXSpan8(m, g) && YInsideSpan(Top(m), Bottom(g), Bottom(c), 10);
        });
        if (found(m))
            n = FirstElement([&](int n) {
                // The third bar is looked for only once the second is known, because it must
                // differ from m.
                return n != m && IsHorizontalLike(n, "B") && SameXSpan8(n, g)
                       && YInsideSpan(Centre(n), Centre(g), Bottom(c), 10);
            });
    }
    const int g0 = Member(g);
    // Without a pair of bars g and m, a single hooked element at the vertical's top can take their
    // place. It must end clearly above the vertical's foot.
    if (!found(g) || !found(m))
        n = FirstElement([&](int n) {
            return IsHookedElement(n, g0) && near(Top(n).Y, Top(i).Y, 10) && XInsideStroke(Top(i), n, 4)
                   && Bottom(n).Y < Bottom(i).Y - ElementHeightPart(i, 4);
        });
    // A hook fills the slots of the missing bars. If no bar was found and the hook is element 7,
    // then g, m and n all become 7; if g was found, it is kept and only m is replaced.
    if (found(n) && IsHookedElement(n, g0)) {
        m = n;
        if (g0 == 0)
            g = n;
    }
    if (found(n)) {
        int q = 0;
        // ClosesFrameWith also hands back a further member through q, which goes into the radical
        // along with f. The dot d is excluded because it already has a place in the figure.
        const int f = FirstElement([&](int f) { return f != d && ClosesFrameWith(f, Member(g), q, true, 0); });
        if (found(f)) {
            addRadical12("R5.244", 1732, i, a, b, d, c, Member(g), Member(m), n, f, q);
            return;
        }
    }
    // R5.245: nothing else standing among them unless they were drawn together.
    const int lo = std::min({i, a, b, d, c});
    const int hi = std::max({i, a, b, d, c});
    // Five elements with consecutive indices span exactly 4, as 3 to 7 do, and skip the check.
    // Indices 3, 4, 5, 6 and 9 span 6, so something else may lie among them and the area is
    // searched.
    if (hi - lo > 4) {
        const int x = FirstElement([&](int x) {
            return IsNotAmong(x, i, a, b, d, c, 0, 0, 0) && IsRecognizedElement(x)
                   && ((YInsideSpan(Top(x), Top(i), Bottom(b), 20) && YInsideSpan(Bottom(x), Top(i), Bottom(i), 20))
                       || SameYSpan(i, x))
                   && XInsideSpan(Centre(x), Left(a), Right(b), 20);
        });
        if (found(x))
            return;
    }
    // The members are the same either way; the code depends on whether the right-falling stroke
    // came with its partner or had to be found by a search of its own.
    if (separate)
        addRadical8("R5.245", 1788, i, a, b, d, c, 0, 0, 0);
    else
        addRadical8("R5.245", 64, i, a, b, d, c, 0, 0, 0);
}

// R5.247 to R5.251 on seeds of kinds 16 and 25.
void lowerBars(int i, int a, int b)
{
    // R5.247: a dot right of the right-falling stroke.
    int t = FirstElement([&](int t) {
        // A dot drawn directly after b is accepted at a wider gap. Otherwise the gap must be
        // smaller than the one between the vertical and b plus a drawing unit: with 10 between
        // those and a unit of 8, the dot must begin less than 18 right of b.
        return t != b && IsDotStroke(t, 5, 1) && YInsideSpan(Centre(t), Top(i), Bottom(i), 10) && Left(b).X < Left(t).X
               && Left(t).X < Right(b).X + H(i)
               && (t == b + 1 || (Left(t).X - Right(b).X < Left(b).X - Right(i).X + U() && SameYSpan(b, t)))
               && NothingBetweenHorizontally(b, t);
    });
    if (found(t)) {
        // A stroke crossing the dot, or a second dot to its right, shows that t belongs to
        // something else. Setting t to the not-found index cancels R5.247 but lets the later rules
        // run.
        const int z = FirstElement([&](int z) {
            return (IsActiveElement(z) && SameYSpanLoose(t, z) && SameXSpan3(t, z) && StrokesCross(t, z))
                   || (IsDotStroke(z, 5, 1) && z != t && YInsideSpan(Centre(z), Top(t), Bottom(t), -4)
                       && Left(t).X < Left(z).X && Left(z).X < Right(t).X + H(i));
        });
        if (found(z))
            t = PadElementCount + 1;
    }
    if (found(t)) {
        addRadical("R5.247", 58, i, a, b, t);
        return;
    }
    // R5.248: bars crossing the vertical's end.
    const int x1 = FirstElement([&](int x) { return CrossesHorizontal(i, x, Last(i).Y); });
    if (found(x1)) {
        const int x2 = FirstElement([&](int x) { return x != x1 && CrossesHorizontal(i, x, Last(i).Y); });
        // The code depends on how high the upper bar sits. Near the vertical's top, two bars give
        // 1063 and one gives 433; lower down, two give 620 and one gives nothing here. Control
        // continues to the rules below in each of these cases.
        const int top = found(x2) ? PickExtremeStroke(x1, x2, 0, "T") : x1;
        if (Top(top).Y < Top(i).Y + ElementHeightPart(i, 8)) {
            if (found(x2))
                addRadical8("R5.248", 1063, i, a, b, x1, x2, 0, 0, 0);
            else
                addRadical("R5.248", 433, i, a, b, x1);
        } else if (found(x2)) {
            addRadical8("R5.248", 620, i, a, b, x1, x2, 0, 0, 0);
        }
    }
    // R5.249: a bar across the lower vertical and a bar at its top.
    const int y1 = FirstElement([&](int y) {
        return CrossesHorizontal(i, y, Bottom(i).Y - ElementHeightPart(i, 3))
               && Top(i).Y + ElementHeightPart(i, 5) < Top(y).Y;
    });
    if (found(y1)) {
        // The second bar starts at the vertical and runs to the right, at a height between the
        // vertical's top and the lower bar. Without it the lower bar alone does not satisfy this
        // rule.
        const int y2 = FirstElement([&](int y) {
            return y != y1 && Kind(y) == 2 && YInsideSpan(Left(y), Top(i), Top(y1), 10) && near(Left(y).X, Top(i).X, 20);
        });
        if (found(y2)) {
            addRadical8("R5.249", 432, i, a, b, y1, y2, 0, 0, 0);
            return;
        }
    }
    // R5.250: a bar across the end: a kana.
    const int z1 = FirstElement([&](int z) { return CrossesHorizontal(i, z, Last(i).Y); });
    // The test equals the one for x1, so a single low bar that got no code from R5.248 arrives
    // here unless R5.249 has taken it.
    if (found(z1)) {
        addRadicalIfComplete("R5.250", 7030, i, a, b, z1);
        return;
    }
    // R5.251: the vertical with its two falling strokes alone.
    const int w = FirstElement([&](int w) {
        // An element that ends at the vertical's top, or a kind-4 stroke above a on a seed with
        // the right tag, means the three strokes are part of a larger figure, so no radical is
        // added.
        return (KindIs(w, {19, 41, 70, 94}) && PointsRoughlyNear(Last(w), Top(i)))
               || (El(i).Tags(10) == 1111 && Kind(w) == 4 && SameXSpan8(w, a) && IsWithinYSpanOf(w, i)
                   && Bottom(w).Y < Top(a).Y);
    });
    if (!found(w) && !IsLeftFalling(i))
        addRadical("R5.251", 272, i, a, b, 0);
}

// Tries the richest figure first. Once both the dot d and the stroke c are found, dotAndFaller has
// the final say, and the seed is not offered to R5.246 or lowerBars even if nothing was added.
void block36Seed(int i)
{
    // The left-falling stroke a nearest to the vertical, with the partner b
    // that came with it.
    int p = 0;
    // LeftFallerMeetsStroke can return a partner through p. A b still at 0 after the loop means
    // that no partner came with a, and one must be searched for.
    int a = PadElementCount + 1;
    int b = 0;
    int best = 10000;
    for (int x = 1; x <= PadElementCount; ++x) {
        const bool qualifies = LeftFallerMeetsStroke(x, i, p, false)
                               || (Kind(x) == 3 && Right(x).X < Top(i).X + U()
                                   && YInsideSpan(Top(x), Top(i), Bottom(i), 20) && Left(i).X - H(i) < Left(x).X
                                   && Len(x) < 1.5 * Len(i) && NothingBetweenHorizontally(x, i));
        // The distance is measured between right edges and the smallest wins: with the vertical at
        // 100, a stroke ending at 85 beats one ending at 70. On a tie the earlier element stays.
        if (qualifies && Right(i).X - Right(x).X < best) {
            best = Right(i).X - Right(x).X;
            a = x;
            b = p;
            p = 0;
        }
    }
    if (!found(a))
        return;
    bool separate = false;
    if (b == 0) {
        // DistanceToStroke sets NearestStrokePoint, so it must run before the last comparison.
        // Together they demand that the foot of b stands clear of the vertical and to its right.
        b = FirstElement([&](int b) {
            return IsRightFalling(b) && near(Left(b).X, Top(i).X, 15) && Top(i).Y - ElementHeightPart(i, 5) < Top(b).Y
                   && Bottom(i).Y - ElementHeightPart(i, 7) > Top(b).Y && DistanceToStroke(Bottom(b), i) > 0
                   && Bottom(b).X > NearestStrokePoint.X;
        });
        separate = true;
        if (!found(b))
            return;
    }
    // Because the top of b is the same for each candidate, the smallest difference picks the
    // lowest dot: with that top at Y 60, a dot ending at 50 scores 10 and beats one ending at 40,
    // which scores 20.
    const int d = MinElementBy(
        [&](int x) {
            return IsDotStroke(x, 5, 2) && Bottom(x).Y < Bottom(a).Y && Right(x).X < Top(i).X && Bottom(x).Y >= Top(i).Y
                   && Right(x).X > Left(a).X - U();
        },
        [&](int x) { return Top(b).Y - Bottom(x).Y; });
    int c = PadElementCount + 1;
    if (found(d))
        c = MinElementBy(
            [&](int x) {
                // On a kind-1 seed, a stroke whose box takes in the vertical's top is refused. The
                // key again prefers the candidate that ends lowest.
                return x != a && x != b && Kind(x) == 3 && YInsideSpan(Bottom(x), Top(i), Bottom(b), 15)
                       && Top(i).Y - H(i) < Top(x).Y && Top(i).X - U() < Left(x).X && Left(x).X < Right(b).X + U()
                       && (Kind(i) != 1 || !PointInsideBox(Top(i), Bottom(x), Top(x), 20, 10));
            },
            [&](int x) { return Top(a).Y - Bottom(x).Y; });
    if (found(d) && found(c)) {
        dotAndFaller(i, a, b, d, c, separate);
        return;
    }
    // R5.246: a stroke under the vertical's foot, two bars and a vertical above.
    const int e = FirstElement([&](int e) {
        // The stroke may cross the vertical only close to its foot. CP() is read only when
        // StrokesCross has returned true, so the point belongs to this pair.
        return (Kind(e) == 3 || El(e).Tags(1) == -1) && Right(e).X > Left(i).X && Top(b).Y - 2 * U() < Top(e).Y
               && Bottom(e).Y > Bottom(i).Y && Top(e).Y < Bottom(i).Y + ElementHeightPart(i, 2)
               && Right(e).X < Right(b).X + ElementWidthPart(e, 3) && H(e) < 2 * H(i)
               && (!StrokesCross(e, i) || Bottom(i).Y - ElementHeightPart(i, 8) < CP().Y);
    });
    // A kind-1 seed also needs e to be exactly three places after it: seed 4 accepts only element
    // 7. Other seed kinds have no such limit.
    if (found(e) && (Kind(i) != 1 || e == i + 3)) {
        const int u = FirstElement([&](int u) {
            return Kind(u) == 2 && XInsideSpan(Top(i), Left(u), Right(u), 4)
                   && YInsideSpan(Bottom(u), Top(i), Top(a), 20);
        });
        int s = PadElementCount + 1;
        if (found(u)) {
            // The upper part counts only as a whole: bar u, bar w starting at the vertical above
            // it, and vertical s standing on u left of w. If one is absent, the plain result with
            // e is recorded instead.
            const int w = FirstElement([&](int w) {
                return Kind(w) == 2 && near(Left(w).X, Top(i).X, 10) && YInsideSpan(Left(w), Top(i), Top(u), 10);
            });
            if (found(w)) {
                s = FirstElement([&](int s) {
                    return Kind(s) == 1 && near(Bottom(s).Y, Left(u).Y, 10)
                           && XInsideSpan(Bottom(s), Left(u), Left(w), 10);
                });
                if (found(s)) {
                    addRadical8("R5.246", 959, i, a, b, e, u, w, s, 0);
                    return;
                }
            }
        }
        addRadical("R5.246", 431, i, a, b, e);
        return;
    }
    // Seeds of kinds 1 and 3 stop here.
    if (KindIs(i, {16, 25}))
        lowerBars(i, a, b);
}

}  // namespace

void ruleSet5Block32()
{
    ForEachSeedElement([](int i) {
        if (MatchesHookKinds(i) || KindIs(i, {8, 19}))
            block32Seed(i);
    });
}

void ruleSet5Block33()
{
    ForEachSeedElement([](int i) {
        // Kind 82 needs its tag, and kind 101 must begin at its leftmost point, because R5.239
        // measures from the left edge to the second vertex.
        if (!(KindIs(i, {18, 21, 22, 26}) || (Kind(i) == 82 && El(i).Tags(11) == 1406)
              || (Kind(i) == 101 && First(i).X == Left(i).X)))
            return;
        // R5.238: a stroke joined at the seed's start.
        if (!KindIs(i, {22, 101})) {
            // Seeds of kinds 26 and 82 accept only a kind-3 stroke at their start, while 18 and 21
            // also take kind 1. A merge does not end the function, which is why the seed's kind is
            // tested again before R5.239.
            const int j = FirstElement([&](int j) {
                return KindIs(j, {1, 3}) && EndsMeetLoosely(j, 1, i, 1) && (!KindIs(i, {26, 82}) || Kind(j) != 1);
            });
            if (found(j))
                mergeTraced("R5.238", i, j, 36, [&] { MergeStrokePair(i, j, 36); });
        }
        // R5.239: a vertical crossing the seed, and a bar.
        if (!KindIs(i, {18, 21, 22, 26, 82, 101}))
            return;
        // The single crossing must fall between the seed's left edge and its second vertex, and j
        // must stand out above it by at least a third of a drawing unit: 10 for a unit of 30.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {1, 3}) && Top(j).Y < Top(i).Y && near(Bottom(j).Y, Bottom(i).Y, 5)
                   && XInsideSpan(Top(j), Left(i), Right(i), 10) && StrokesCross(i, j) && CrossingCount == 1
                   && XInsideSpan(CP(), Left(i), V(i, 2), 10) && CP().Y - Top(j).Y >= U() / 3;
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return KindIs(k, {2, 4}) && Left(k).X < Top(j).X && Right(k).X > Left(j).X && Left(k).Y > Top(j).Y
                   && Right(k).Y < Bottom(j).Y + U() && Top(k).Y > Top(i).Y && Right(k).X < V(i, 2).X
                   && std::min(Left(i).X, Bottom(j).X) - 2 * U() < Left(k).X;
        });
        // With no bar the pair is still recorded, except when j is of kind 1, the seed's saved
        // kind is 58 and the pad holds more than two elements.
        if (found(k))
            addRadical("R5.239", 454, i, j, k, 0);
        else if (!(Kind(j) == 1 && El(i).SavedKind == 58 && PadElementCount > 2))
            addRadical("R5.239", 31, i, j, 0, 0);
    });
}

void ruleSet5Block34()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 38)
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 3 && (PointsNear(First(i), Left(j)) || PointInsideBox(Left(j), First(i), Bottom(i), 5, 5));
        });
        if (!found(j))
            return;
        const int k = FirstElement([&](int k) {
            return KindIs(k, {2, 151}) && near(Left(k).Y, Bottom(i).Y, 15) && XInsideStroke(Bottom(i), k, 4);
        });
        if (!found(k))
            return;
        // A kind-151 element stands for both the bar and its dot, so its index fills both slots.
        // Otherwise a separate dot is needed at the bar's right end.
        const int d = Kind(k) == 151 ? k : FirstElement([&](int d) {
            return IsDotStroke(d, 4, 1) && YInsideStroke(Right(k), d, 5) && near(Right(k).X, Centre(d).X, 10)
                   && NothingBetweenHorizontally(k, d);
        });
        if (found(d))
            addRadical("R5.240", 77, j, i, k, d);
    });
}

void ruleSet5Block35()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 16
              || (KindIs(i, {1, 3}) && (El(i).Tags(11) == 505 || StrokeMatchesPattern(i, "DH")))))
            return;
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 2 && IsWithinXSpanOf(i, j) && near(Bottom(j).Y, Top(i).Y, 20); });
        if (!found(j))
            return;
        // The partner k stands left of the seed and may lean, but not lie flat: at a height of 50,
        // a width of 55 passes and 70 fails.
        const int k = FirstElement([&](int k) {
            return KindIs(k, {1, 3}) && 1.2 * H(k) > W(k) && near(Top(k).Y, Top(i).Y, 8)
                   && Centre(i).Y - U() < Bottom(k).Y && XInsideSpan(Top(k), Left(j), Top(i), 20)
                   && NothingBetweenHorizontally(k, i);
        });
        if (!found(k))
            return;
        // The outer strokes l and r must each be less high than k, which keeps the inner pair from
        // being taken for them.
        const int l = FirstElement([&](int l) {
            return l != k && Kind(l) == 3 && YInsideSpan(Top(l), Top(j), Bottom(i), 20) && Top(l).X < Top(k).X
                   && Left(j).X - ElementWidthPart(j, 5) < Top(l).X && H(l) < H(k);
        });
        if (!found(l))
            return;
        const int r = FirstElement([&](int r) {
            return Kind(r) == 4 && YInsideSpan(Top(r), Top(j), Bottom(i), 20) && Top(r).X > Top(i).X
                   && Top(r).X < Right(j).X + ElementWidthPart(j, 5) && H(r) < H(k);
        });
        if (!found(r))
            return;
        // The vertical on the roof is optional. Without it the five strokes are recorded as they
        // are; with it, a bar h crossing it selects the code, and the roof itself is kept from
        // being that bar.
        const int v = FirstElement([&](int v) {
            return (IsVerticalLike(v, "B") && XInsideSpan(Bottom(v), Left(j), Right(j), 5)
                    && near(Bottom(v).Y, Top(j).Y, 15))
                   || MeetsStrokeFromAbove(v, j, 2, 5);
        });
        if (!found(v)) {
            addRadical8("R5.242", 3667, i, j, k, l, r, 0, 0, 0);
            return;
        }
        const int h = FirstElement([&](int h) { return h != j && CrossesHorizontal(v, h, Top(j).Y); });
        if (found(h))
            addRadical8("R5.241", 278, i, j, k, l, r, v, h, 0);
        else
            addRadical8("R5.241", 745, i, j, k, l, r, v, 0, 0);
    });
}

void ruleSet5Block36()
{
    ForEachSeedElement([](int i) {
        // A kind-25 seed must be more than four times as high as wide: 10 wide needs over 40. A
        // kind-3 seed must have its second vertex below its centre, so that its first run makes up
        // the upper half.
        if (KindIs(i, {1, 16}) || (Kind(i) == 25 && 4 * W(i) < H(i))
            || (Kind(i) == 3 && IsTallElement(i) && El(i).VertexCount > 3 && Centre(i).Y < V(i, 2).Y))
            block36Seed(i);
    });
}

}  // namespace recogniser::set5
