// Assembly set 6, blocks 39 to 42: left-falling strokes with right-falling
// partners: two pairs side by side, the nearest partner beside a
// left-falling stroke taken in turns (a stroke between them, a roof over
// them), a roofed pair found by nearness, and a hooked element over two
// falling strokes and a vertical.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Groups left-falling strokes (kind 3) or other seeds with right-falling partners (kind 4) and
// adds the accepted groups as radicals. The four block functions at the end walk the seed
// elements; a rule then finds its parts one after another by position, with later searches relying
// on the parts already found. Block 40 is a chain: rule6_331 picks a partner, rule6_332 handles
// one at the right and passes one at the left to rule6_333, which hands over to rule6_334 when no
// third stroke is there. That chain shares one Block40. Y grows downwards throughout.
int U() { return DrawingUnit; }

// The element nearest to i (centre to centre) among those that pass.
template <typename Test>
int nearestTo(int i, Test pass)
{
    return MinElementBy(pass, [&](int e) { return PointDistance(Centre(i), Centre(e)); });
}

// R6.330: two left-falling strokes with two right-falling ones.
void rule6_330(int i)
{
    if (Kind(i) != 3)
        return;
    // The second left-falling stroke has to start close to the seed's left end, so the two follow
    // each other down to the left.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && k != i && near(Top(k).Y, Left(i).Y, 8) && near(Top(k).X, Left(i).X, 8)
               && W(k) < 2 * W(i) && StrokeLength(k) < 3 * W(i) && PointDistance(Left(i), Top(k)) < 2 * StrokeLength(k);
    });
    if (!found(k))
        return;
    const int j = FirstElement([&](int j) {
        // The limits scale with the pair already found: with W(i) = 30 and W(k) = 25, j must be
        // narrower than 55 and shorter than 90.
        return Kind(j) == 4 && PointInsideBox(Top(j), Left(k), Right(i), 5, 20) && W(i) + W(k) > W(j)
               && StrokeLength(j) < 3 * W(i);
    });
    if (!found(j))
        return;
    // The second right-falling stroke starts above the lower part of j but no higher than one unit
    // above the seed's right end, which keeps the two right-falling strokes overlapping in height.
    const int l = FirstElement([&](int l) {
        return Kind(l) == 4 && l != j && Bottom(j).Y - ElementHeightPart(j, 3) > Top(l).Y
               && Top(l).Y > Right(i).Y - U() && Left(i).X - U() < Top(l).X && Top(l).X < Right(i).X + 2 * U()
               && W(i) + W(k) > W(l) && StrokeLength(l) < 3 * W(i);
    });
    if (!found(l))
        return;
    const int b = PickExtremeStroke(j, l, k, "B");
    const int p = PickExtremeStroke4(i, j, l, k, "L");
    const int q = PickExtremeStroke4(i, j, l, k, "R");
    // Any fifth element centred in the area of the four strokes, or under the seed's width, vetoes
    // the radical. The extreme strokes picked above give the area its lower, left and right
    // limits; its upper limit is the seed's top.
    const int m = FirstElement([&](int m) {
        return m != i && m != j && m != l && m != k && YInsideSpan(Centre(m), Top(i), Bottom(b), 5)
               && (XInsideSpan(Centre(m), Left(p), Right(q), 0) || IsWithinXSpanOf(i, m));
    });
    if (!found(m))
        addRadical("R6.330", 1791, i, k, j, l);
}

// Block 40 keeps its turn cursor and candidate counter over the whole walk.
struct Block40 {
    // Index of the partner taken last; the next turn looks only at higher indexes, and 0 starts
    // again from the first element.
    int s = 0;
    // Candidates counted so far. Each turn adds to it, but rule6_334 also resets it and stores a
    // search result in it.
    int T = 0;
};

// R6.332's blocker p between or around the pair.
bool blocksPair(int p, int i, int j)
{
    if (IsTallElement(p) && !KindIs(p, {1, 16, 146}) && p != i && p != j
        && (IsWithinYSpanOf(i, p) || IsWithinYSpanOf(j, p))
        && (XInsideSpan(Top(p), Left(i), Right(j), 10) || XInsideSpan(Bottom(p), Left(i), Right(j), 10)))
        return true;
    // Here the partner's bottom gives the level at which p is tested against it.
    if (CrossesHorizontal(j, p, Bottom(j).Y))
        return true;
    if (Kind(p) == 13 && XInsideSpan(Top(p), Right(i), Left(j), 0) && IsWithinYSpanOf(j, p))
        return true;
    if (Kind(p) == 13 && IsVerticalLike(j, "R") && SameYSpanLoose(i, p) && XInsideSpan(Top(j), Top(i), Top(p), 5))
        return true;
    if (KindIs(p, {33, 43, 66}) && Left(p).X > Right(i).X && IsBesideVertically(j, p) && IsWithinXSpanOf(j, p))
        return true;
    if (Kind(p) == 67 && PointInsideStroke(Right(i), p) && Left(j).X > Right(p).X - U())
        return true;
    return KindIs(p, {14, 40, 103, 137}) && XInsideSpan(V(p, 1), Left(i), Right(j), 10)
           && (YInsideStroke(V(p, 1), i, 5) || IsWithinYSpanOf(i, p));
}

// R6.334: no stroke under the pair; a kind-66 roof with a bar under the
// pair, or the tags that mark a pair of like length.
void rule6_334(Block40& b, int i, int j)
{
    b.T = 0;
    // The roof's bottom must be level with both tops, and it may fall short of the pair's outer
    // sides by less than two units. The partner is the left stroke here and the seed the right
    // one.
    const int v = FirstElement([&](int v) {
        return Kind(v) == 66 && near(Bottom(v).Y, Top(i).Y, 10) && near(Bottom(v).Y, Top(j).Y, 10)
               && Left(v).X - 2 * U() < Left(j).X && Right(v).X + 2 * U() > Right(i).X;
    });
    if (found(v)) {
        // A wide kind-3 stroke serves as the bar: it must run past both feet, and its right end
        // must lie less than one partner height below the partner's foot. Without a bar the pair
        // can still be tagged below.
        b.T = FirstElement([&](int w) {
            return Kind(w) == 3 && w != i && IsWideElement(w) && Left(w).X < Bottom(j).X && Right(w).X > Bottom(i).X
                   && Bottom(j).Y + H(j) > Right(w).Y;
        });
        if (found(b.T)) {
            addRadical("R6.334", 1076, i, j, b.T, 0);
            return;
        }
    }
    // Neither stroke may be more than twice as long as the other: 40 and 80 pass, 40 and 81 do
    // not.
    if (2 * StrokeLength(i) >= StrokeLength(j) && 2 * StrokeLength(j) >= StrokeLength(i)) {
        El(i).Tags(9) = 260;
        El(j).Tags(9) = 260;
        // Only the partner stores a link to the other stroke; the seed gets the shared tag alone.
        El(j).Tags(10) = i;
        TraceRuleWith(TraceSet, "R6.334", [&] {
            return "strokes " + std::to_string(i) + " and " + std::to_string(j) + " tagged 260";
        });
    }
}

// R6.333: a partner reaching under the seed; a stroke under both.
void rule6_333(Block40& b, int i, int& j)
{
    // The third stroke may end between the feet of the partner and the seed, or, if it is kind 4,
    // on the far side of the partner. In both cases it must overlap them in height.
    int q = FirstElement([&](int q) {
        const bool lower = Top(i).Y + ElementHeightPart(i, 3) < Bottom(q).Y
                           && Bottom(j).Y - ElementHeightPart(j, 3) > Top(q).Y;
        return (KindIs(q, {1, 4}) && q != j && XInsideSpan(Bottom(q), Bottom(j), Bottom(i), 0) && lower)
               || (Kind(q) == 4 && XInsideSpan(Bottom(j), Bottom(q), Bottom(i), 0) && lower);
    });
    if (!found(q)) {
        rule6_334(b, i, j);
        return;
    }
    // Puts the stroke with the leftmost foot in j, since the tests and part orders below count on
    // it. With feet at x = 40 for j and 30 for q, the two change places. The swap reaches the
    // caller through the reference, but b.s was set earlier, so the next turn's start is
    // unaffected.
    if (Bottom(q).X < Bottom(j).X)
        std::swap(j, q);
    if (H(q) < 3 * StrokeLength(i)) {
        // r is a stroke rising to the right above the group: it starts left of both the seed and j
        // and ends right of j.
        const int r = FirstElement([&](int r) {
            return KindIs(r, {2, 3}) && Left(r).Y > Right(r).Y && Right(r).X > Right(j).X && Left(r).X < Left(i).X
                   && Left(r).X < Right(j).X && Top(r).Y < Top(i).Y + U() && Bottom(r).Y > Top(i).Y - H(i);
        });
        if (found(r)) {
            const int t = FirstElement(
                [&](int t) { return IsActiveElement(t) && IsMostlyInsideElement(q, t) && !IsMostlyInsideElement(r, t); });
            if (!found(t))
                addRadical("R6.333", 253, i, j, q, r);
        }
    }
    // The four-part radical may have absorbed the seed, in which case it must not be used again in
    // the smaller groups below.
    if (Kind(i) == KindAbsorbed)
        return;
    if (Kind(q) != 1) {
        addRadicalIfInOrder("R6.333", 208, j, q, i, 0);
        return;
    }
    const int u = FirstElement([&](int u) {
        return Kind(u) == 66 && IsBesideVertically(q, u) && XInsideSpan(Top(q), Left(u), Right(u), 3)
               && IsInsideElement(j, u) && IsInsideElement(i, u);
    });
    if (found(u)) {
        // Kind 316 needs the roof to hold these three strokes and nothing else; with a further
        // element inside, the kind-18 test still follows.
        const int w = FirstElement([&](int w) { return IsInsideElement(w, u) && w != i && w != j && w != q; });
        if (!found(w)) {
            addRadical("R6.333", 316, u, q, j, i);
            return;
        }
    }
    int x = 0;
    if (Centre(q).Y > Bottom(j).Y)
        x = FirstElement([&](int x) {
            // A bar or dot low on the vertical, below j's foot, speaks against kind 18.
            return (IsHorizontalLike(x, "B") || IsDotLikeElement(x)) && Bottom(x).Y > Bottom(j).Y
                   && Bottom(q).Y - ElementHeightPart(q, 3) > Bottom(x).Y && IsWithinXSpanOf(q, x);
        });
    if (!found(x))
        addRadicalIfInOrder("R6.333", 18, q, j, i, 0);
}

// R6.332: a partner at the right of the seed with nothing between them.
void rule6_332(Block40& b, int i, int& j)
{
    // A further falling stroke, less than twice the seed's length, that starts within the seed's
    // box or has the partner starting within its own, makes the pairing ambiguous and ends the
    // turn.
    const int o = FirstElement([&](int o) {
        return IsRecognizedElement(o) && o != j && o != i && KindIs(o, {3, 4}) && StrokeLength(o) < 2 * StrokeLength(i)
               && (PointInsideBox(Top(o), Left(i), Right(i), 20, 5) || PointInsideBox(Top(j), Left(o), Right(o), 20, 5));
    });
    if (found(o))
        return;
    // The candidate test lets a partner through only clear to the right or wholly to the left, so
    // this branch takes the left-hand ones.
    if (Left(j).X <= Right(i).X) {
        rule6_333(b, i, j);
        return;
    }
    const int g = Left(j).X - Right(i).X;
    // A wide gap is allowed only for neighbours in element order. Otherwise, with a gap of 60,
    // both strokes must be longer than 20.
    if (!((3 * StrokeLength(i) > g && 3 * StrokeLength(j) > g) || std::abs(j - i) == 1))
        return;
    const int p = FirstElement([&](int p) { return blocksPair(p, i, j); });
    if (found(p))
        return;
    if (El(i).Tags(6) == 653)
        return;
    int u = 0;
    // The bound guarantees that element i + 2 exists, and u is compared only after the call has
    // had the chance to set it. If the next two elements belong together in this way, the seed is
    // left alone.
    if (IsVerticalLike(i, "L") && i + 1 < PadElementCount && LeftFallerMeetsStroke(i + 1, i, u, false) && u == i + 2)
        return;
    addRadicalIfInOrder("R6.332", 37, i, j, 0, 0);
}

// R6.331: the turns of one seed.
void rule6_331(Block40& b, int i)
{
    if (Kind(i) != 3)
        return;
    for (;;) {
        const int from = b.s;
        auto candidate = [&](int e) {
            // With Right(i).X = 100 and a seed length of 50, a partner must start at x = 105 or
            // beyond, or else end no further right than the seed's left end. Unless it lies wholly
            // to the left, it must also start high enough beside the seed.
            return e > from && Kind(e) == 4 && SameYSpan(i, e)
                   && (!(Left(e).X < Right(i).X + StrokeLength(i) / 10) || Right(e).X <= Left(i).X)
                   && (!(Right(e).X >= Left(i).X) || Top(e).Y < Top(i).Y + ElementHeightPart(i, 3));
        };
        b.T += CountElements(candidate);
        int j = nearestTo(i, candidate);
        b.s = found(j) ? j : 0;
        // Taken before the call, because rule6_334 may overwrite b.T.
        const bool F = b.T > 1;
        if (found(j))
            rule6_332(b, i, j);
        // Another turn needs a seed that is still kind 3, a partner found and a count above one.
        // The loop ends because each partner has a higher index than the one before: if 4, 6 and 9
        // qualify and 6 is nearest, the next turn considers only 9.
        if (!(Kind(i) == 3 && found(j) && F)) {
            b.s = 0;
            return;
        }
    }
}

// R6.335: the nearest right-falling partner beside a left-falling stroke or
// a vertical, a second stroke under them and a roof stroke over both.
void rule6_335(int i)
{
    if (!(IsLeftFalling(i) || Kind(i) == 1))
        return;
    // Kind 2 counts as a right-falling stroke only when it stands exactly two places before the
    // seed in element order.
    auto rightKind = [&](int e) { return Kind(e) == 4 || (Kind(e) == 2 && e == i - 2); };
    int j = nearestTo(i, [&](int e) {
        return rightKind(e) && near(Bottom(i).Y, Bottom(e).Y, 8) && near(Top(i).Y, Top(e).Y, 5)
               && (Left(e).X >= Right(i).X + U() / 2 || Right(e).X <= Left(i).X);
    });
    if (!found(j))
        return;
    int k = nearestTo(i, [&](int e) {
        const bool low = Top(i).Y + ElementHeightPart(i, 3) < Bottom(e).Y;
        const bool a = KindIs(e, {1, 4}) && e != j && XInsideSpan(Bottom(e), Bottom(j), Bottom(i), 0) && low;
        const bool b = rightKind(e) && XInsideSpan(Bottom(j), Bottom(e), Bottom(i), 0) && low;
        if (!(a || b))
            return false;
        const bool c = (Bottom(j).Y + ElementHeightPart(j, 4) > Top(e).Y || Top(e).Y < Bottom(i).Y || Kind(e) == 2)
                       && Bottom(e).Y < std::max(Bottom(i).Y, Bottom(j).Y) + std::max(H(i), H(j));
        // Rejects a stroke that both ends below the partner and is taller than the partner's
        // length and two units, since it is too large for this group.
        const bool d = !(Bottom(e).Y > Bottom(j).Y && H(e) > StrokeLength(j) && H(e) > 2 * U());
        return c && d;
    });
    if (!found(k))
        return;
    if (H(k) >= 3 * H(i))
        return;
    // As in rule6_333, j ends up with the leftmost foot, which the roof test relies on.
    if (Bottom(k).X < Bottom(j).X)
        std::swap(j, k);
    const int l = FirstElement([&](int l) {
        return KindIs(l, {2, 3}) && Left(l).Y > Right(l).Y && Right(l).X > Right(j).X && Left(l).X < Left(i).X
               && Left(l).X < Right(j).X && Top(l).Y < Top(i).Y + U() && Bottom(l).Y > Top(i).Y - 2 * StrokeLength(i)
               && Top(l).Y < Top(k).Y;
    });
    if (!found(l))
        return;
    // A recognised element between the roof stroke and the seed's top shows that the roof belongs
    // to something else, so it vetoes the group.
    const int m = FirstElement([&](int m) {
        return IsRecognizedElement(m) && IsNotAmong(m, i, j, k, l, 0, 0, 0, 0) && XInsideStroke(Centre(m), l, 0)
               && Centre(l).Y < Top(m).Y && Centre(m).Y < Top(i).Y;
    });
    // A vertical seed gives weaker evidence than a left-falling one, so k must directly precede
    // it: for seed 5, k must be 4.
    if (!found(m) && (IsLeftFalling(i) || k + 1 == i))
        addRadical("R6.335", 253, i, j, k, l);
}

// R6.336: a hooked element with two falling strokes under it, a frame
// partner, and maybe a vertical.
void rule6_336(int i)
{
    if (!IsHookedElement(i, 0))
        return;
    const int j = FirstElement([&](int j) {
        // The left-falling stroke may start level with the hook's top or its bottom; this choice
        // later decides between the two radicals. The right-falling one has to start near the
        // bottom.
        return Kind(j) == 3 && (near(Top(j).Y, Top(i).Y, 10) || near(Top(j).Y, Bottom(i).Y, 10))
               && Bottom(i).Y + ElementHeightPart(i, 5) < Bottom(j).Y && XInsideStroke(Top(j), i, 4);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 4 && near(Top(k).Y, Bottom(i).Y, 10) && near(Bottom(j).Y, Bottom(k).Y, 7)
               && XInsideStroke(Top(k), i, 4);
    });
    if (!found(k))
        return;
    int m = 0;
    // The frame search also supplies m, which goes into the radical together with l.
    const int l = FirstElement([&](int l) { return ClosesFrameWith(l, i, m, false, 0); });
    if (!found(l))
        return;
    const int n = FirstElement([&](int n) {
        return Kind(n) == 1 && near(Top(n).Y, Top(i).Y, 10) && near(Bottom(n).Y, Bottom(j).Y, 7)
               && XInsideStroke(Top(n), i, 3);
    });
    // The vertical and the height of j must agree. With the hook's centre at y = 50, a vertical
    // and j starting at 60 give 1836; no vertical and j starting at 40 give 1890; a vertical with
    // j starting at 40 gives nothing.
    if (found(n)) {
        if (Centre(i).Y < Top(j).Y)
            addRadical8("R6.336", 1836, l, m, i, j, k, n, 0, 0);
    } else if (Centre(i).Y > Top(j).Y) {
        addRadical8("R6.336", 1890, l, m, i, j, k, 0, 0, 0);
    }
}

}  // namespace

void ruleSet6Block39() { ForEachSeedElement(rule6_330); }

void ruleSet6Block40()
{
    // Declared outside the walk on purpose: b.s is back at 0 when a seed's turns end, but b.T
    // carries over, so a Block40 made per seed would change how many turns later seeds get.
    Block40 b;
    ForEachSeedElement([&](int i) { rule6_331(b, i); });
}

void ruleSet6Block41() { ForEachSeedElement(rule6_335); }

void ruleSet6Block42() { ForEachSeedElement(rule6_336); }

}  // namespace recogniser::set6b
