// Assembly set 7, blocks 17 to 40: the frames and hooks the first blocks
// built (kinds 41, 47, 49, 54, 55, 73, 74, 92 ...) growing by one stroke,
// the tall bent bars with an upright from their first vertex, and the
// three-bar frame drawn in a row.

#include "recogniser/assembly/set7/AssemblyRuleSet7Joints.h"

namespace recogniser::set7 {

namespace {

using namespace later;

// Rules 17a and 17b: a kind 49 with a kind 20 or a kind 23.
void rule17(int i)
{
    if (Kind(i) != 49)
        return;
    // A kind 20 is tried first and ends the rule when found, so a kind 23 is looked for only when
    // no kind 20 meets the seed.
    const int j = FirstElement([&](int j) { return Kind(j) == 20 && meets(i, j); });
    if (found(j)) {
        merge("R7.17a", i, j, 70);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 23 && meets(i, k); });
    if (!found(k))
        return;
    // Copied before the merge, so X(i, 2) gets the top k had as a stroke of its own. The four
    // rules here that build kind 78 (17b, 38b, 39a, 40a) all store the top of the part taken in
    // there.
    const PadPoint top = Top(k);
    merge("R7.17b", i, k, 78);
    X(i, 2) = top;
}

// Tries a kind 41 with several partners in turn. The kind is tested again before each later step,
// because a merge in an earlier one may have turned the seed into something else.
void rule18(int i)
{
    if (Kind(i) != 41)
        return;
    // Y grows downwards. The vertical either stands on the frame's first vertex or hangs from its
    // fourth, and the gap must stay under a third of the vertical's height: one 90 high may be
    // less than 30 away.
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "V") && 2 * H(j) > H(i)
               && ((rn(V(i, 1), Bottom(j)) && 3 * d(V(i, 1), Bottom(j)) < H(j))
                   || (rn(V(i, 4), Top(j)) && 3 * d(V(i, 4), Top(j)) < H(j)));
    });
    if (found(j)) {
        // Here a hit is a veto: a stroke across the vertical's foot, another vertical starting
        // over the frame's width and spanning its top, or a kind 66 inside the frame leaves the
        // pair unmerged.
        const int k = FirstElement([&](int k) {
            return CrossesHorizontal(j, k, Bottom(j).Y)
                   || (k != j && vertical(k) && XInsideSpan(Top(k), Left(i), Right(i), 5)
                       && YInsideSpan(Top(i), Top(k), Bottom(k), 5))
                   || (Kind(k) == 66 && IsInsideElement(k, i));
        });
        if (!found(k))
            merge("R7.18a", i, j, Top(j).Y < Top(i).Y ? 94 : 95);
    }
    if (Kind(i) == 41) {
        const int b = FirstElement([&](int b) { return KindIs(b, {10, 20}) && V(b, 2).Y < Top(i).Y && rn(V(i, 1), Bottom(b)); });
        if (found(b))
            merge("R7.18b", i, b, 70);
    }
    if (Kind(i) == 41) {
        // The upright must pass right through the frame. For a frame 100 high it has to reach more
        // than 50 below the foot and start more than 10 above the top.
        const int v = FirstElement([&](int v) {
            return vertical(v) && XInsideSpan(Top(v), Left(i), Right(i), 5) && IsWithinYSpanOf(i, v)
                   && H(i) < 2 * (Bottom(v).Y - Bottom(i).Y) && H(i) < 10 * (Top(i).Y - Top(v).Y);
        });
        if (found(v)) {
            // Read before the radical is recorded, so that it is the seed's hint as it stood on
            // entry. The extra word is written only when addRadical reports success, as
            // CurrentRadical must then name this rule's record.
            const int hint = ShapeHint(i);
            if (addRadical("R7.18c", 46, i, v) && hint == 3708)
                RecognizedRadicals[CurrentRadical].ExtraWords(3) = 3708;
        }
    }
    if (Kind(i) == 41) {
        const int t = FirstElement([&](int t) {
            return KindIs(t, {1, 16}) && rn(V(i, 1), Top(t)) && Bottom(t).Y > Bottom(i).Y + EHP(i, 2);
        });
        if (found(t))
            merge("R7.18d", i, t, 71);
    }
    if (Kind(i) == 41) {
        // The last step needs two partners with the frame, a kind 48 below the first vertex and a
        // kind 20 ending at the last one, both level with the frame's left edge. Missing either
        // one ends the rule.
        const int m = FirstElement([&](int m) { return Kind(m) == 48 && rn(V(i, 1), Top(m)) && near(Left(m).X, Left(i).X, 10); });
        if (!found(m))
            return;
        const int k = FirstElement([&](int k) { return Kind(k) == 20 && rn(Vn(i), Bottom(k)) && near(Left(k).X, Left(i).X, 10); });
        if (!found(k))
            return;
        // A fourth stroke meeting the frame from above only changes the code, 847 in place of 227.
        // Rule 19a makes the same choice with the same two codes, so the two places belong
        // together.
        const int l = FirstElement([&](int l) { return MeetsStrokeFromAbove(l, i, 0, 10); });
        if (found(l))
            addRadical("R7.18e", 847, i, m, k, l);
        else
            addRadical("R7.18e", 227, i, m, k);
    }
}

// Rule 19a: a kind 19 hook with a kind 20 and a kind 42.
void rule19(int i)
{
    if (Kind(i) != 19)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 20 && meets(i, j); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return Kind(k) == 42 && atTop(i, k); });
    if (!found(k))
        return;
    // The kind 20 already in use is left out, since it could otherwise be counted a second time as
    // the stroke from above.
    const int l = FirstElement([&](int l) { return l != j && MeetsStrokeFromAbove(l, k, 0, 10); });
    if (found(l))
        addRadical("R7.19a", 847, i, j, k, l);
    else
        addRadical("R7.19a", 227, i, j, k);
}

// Follows a chain of three: from the seed's first vertex along a bar to its right end, and from
// there to the foot of a kind 20. A kind 40 may be the seed only if its first vertex lies clearly
// above its last.
void rule20(int i)
{
    if (!(KindIs(i, {13, 103, 130}) || (Kind(i) == 40 && V(i, 1).Y + EHP(i, 4) < Vn(i).Y)))
        return;
    const int j = FirstElement([&](int j) {
        return horizontal(j) && PointsNear(V(i, 1), Left(j)) && Right(j).X - EHP(j, 3) < Right(i).X;
    });
    if (!found(j))
        return;
    // The bar has to end against the lower half of the kind 20, between its centre and its foot,
    // and close to the foot sideways.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 20 && YInsideSpan(Right(j), Centre(k), Bottom(k), 0) && near(Right(j).X, Bottom(k).X, 10);
    });
    // The run is handed over from the kind 20 through the bar to the seed, so here the seed is the
    // last member and not the first.
    if (found(k))
        mergeRun("R7.20a", k, j, i, 70);
}

// Rules 21a to 21d: one search for a bar or a kind 47/48 at the top or the
// foot of a kind 23.
void rule21(int i)
{
    if (Kind(i) != 23)
        return;
    // Only one partner is looked up for both ends. If it proves unusable, the rule ends without
    // trying another element at the other end.
    const int j = FirstElement([&](int j) {
        return (horizontal(j) || KindIs(j, {47, 48})) && (atTop(i, j) || atFoot(i, j));
    });
    if (!found(j))
        return;
    // The top is asked first, so a partner that passes both tests counts as a top one. Hint 187
    // blocks the general merges 21b and 21d, but not a kind 48 at the top or a kind 47 at the
    // foot.
    if (atTop(i, j)) {
        if (Kind(j) == 48)
            merge("R7.21a", i, j, 90);
        else if (HintCode(i) != 187)
            merge("R7.21b", i, j, 95);
        return;
    }
    if (Kind(j) == 47)
        merge("R7.21c", i, j, 91);
    else if (HintCode(i) != 187)
        merge("R7.21d", i, j, 92);
}

// Finds one vertical starting at the seed's first vertex, then goes through the possible results
// from the narrowest to the general one. The first case that fits ends the rule, so moving a case
// changes which kind a pair gets.
void rule22(int i)
{
    if (!KindIs(i, {12, 15, 17}))
        return;
    // A vertical leaning to the left, or not crossing the seed, passes at once. One leaning right
    // is refused only if the crossing is deep in both strokes: with 90 units of height it must lie
    // more than 10 below the top, and likewise more than a ninth of the way along the seed.
    const int j = FirstElement([&](int j) {
        if (!(vertical(j) && rn(V(i, 1), Top(j))))
            return false;
        if (!(Bottom(j).X <= Top(j).X))
            return true;
        if (!StrokesCross(i, j))
            return true;
        // StrokesCross leaves its result in the shared CrossingPoints, whose first entry is number
        // 1, so it must be read before another crossing test is made.
        const PadPoint c = CrossingPoints[1];
        return !(8 * (c.Y - Top(j).Y) > Bottom(j).Y - c.Y && 8 * (c.X - V(i, 1).X) > Right(i).X - c.X);
    });
    if (!found(j))
        return;
    // Both factors loosen the test below. When the two strokes end near each other, f2 = 100 makes
    // the width condition almost void: a seed 10 wide and 300 high passes with 1000 > 300, while
    // with f2 = 2 it fails with 20 > 300.
    const int f1 = j == i - 1 ? 2 : 5;
    const int f2 = PointsNear(Vn(i), Bottom(j)) ? 100 : 2;
    if (KindIs(i, {15, 17}) && W(i) * f2 > H(i) && 2 * d(Vn(i), Bottom(j)) < W(i) && V(i, 1).X + EWP(i, f1) > Vn(i).X) {
        merge("R7.22a", i, j, 66);
        return;
    }
    // The seed ends at its lowest point, so a bar level with that foot and within its width
    // settles the case. The vertical j is named first in this merge and takes in the seed.
    if (Vn(i).Y == Bottom(i).Y) {
        const int k = FirstElement([&](int k) {
            return IsHorizontalLike(k, "L") && IsWithinXSpanOf(i, k) && near(Bottom(i).Y, Top(k).Y, 15);
        });
        if (found(k)) {
            merge("R7.22b", j, i, 43);
            return;
        }
    }
    if (Kind(i) == 12 && StrokeMatchesPattern(i, "ED") && 2 * H(j) < W(i)) {
        merge("R7.22c", j, i, 43);
        return;
    }
    // A vertical running well below the seed gives kind 34. Kind 77 needs more: a kind 12 seed of
    // pattern "ED", a left-falling j, and a further vertical that starts above j and ends on one
    // of the two strokes.
    if (Bottom(j).Y > Bottom(i).Y + EHP(i, 4)) {
        bool bent = Kind(i) == 12 && StrokeMatchesPattern(i, "ED") && Top(j).Y + EHP(j, 5) > Vn(i).Y && IsLeftFalling(j);
        if (bent) {
            const int k = FirstElement([&](int k) {
                return vertical(k) && XInsideStroke(Bottom(k), i, 4) && Top(k).Y < Top(j).Y
                       && (YInsideStroke(Bottom(k), i, 20) || YInsideStroke(Bottom(k), j, 5));
            });
            bent = found(k);
        }
        merge("R7.22d", i, j, bent ? 77 : 34);
        return;
    }
    // The left-falling stroke must be the element just before the seed and rise well above its
    // first vertex: of a height of 90, more than 30 has to lie above that point.
    if (IsLeftFalling(j) && 2 * (V(i, 1).Y - Top(j).Y) > Bottom(j).Y - V(i, 1).Y && 1.5 * H(i) > W(i)
        && Bottom(i).X <= Right(i).X && j == i - 1 && Bottom(i).Y > Bottom(j).Y) {
        // A crossing is accepted only near the seed's start, within the first quarter of its
        // width: for a seed 100 wide, less than 25 to the right of the first vertex.
        bool clear = !StrokesCross(i, j);
        if (!clear)
            clear = W(i) > 4 * (CrossingPoints[1].X - V(i, 1).X);
        if (clear) {
            merge("R7.22e", j, i, 31);
            return;
        }
    }
    // A kind 3 never reaches the general case below. It is either recorded as a radical with the
    // seed, when it starts far enough to the right, or it takes the seed in.
    if (Kind(j) == 3) {
        if (V(i, 1).X + EWP(i, 5) <= Top(j).X)
            addRadical("R7.22f", 117, i, j);
        else
            merge("R7.22f", j, i, 62);
        return;
    }
    merge("R7.22g", i, j, 33);
}

bool isBarSeed23(int i)
{
    return KindIs(i, {5, 10, 20}) || (Kind(i) == 12 && StrokeMatchesPattern(i, "ED") && SegmentAngle(i, 2) > 2.4);
}

bool leftStroke23(int l, int i)
{
    return KindInSet(l, {1, 8, 9, 50, 53}) && PointsNearLoosely(Top(l), Left(i)) && Bottom(l).Y > Bottom(i).Y;
}

// Reads a frame from elements in a row: the seed and the two bars directly after it. The left
// stroke may be drawn after those three or just before the seed. The first test keeps i + 3 a
// valid element number.
void rule23a(int i, int n)
{
    if (i + 3 > n || !isBarSeed23(i))
        return;
    const int j = i + 1;
    const int k = i + 2;
    if (!(horizontal(j) && SameXSpan3(i, j) && YInsideStroke(Right(j), i, 10) && Left(j).Y > Left(i).Y))
        return;
    if (!(horizontal(k) && SameXSpan3(i, k)
          && (PointsNearLoosely(Bottom(i), Right(k)) || YInsideSpan(Right(k), Right(j), Bottom(i), 15))
          && Left(k).Y > Left(j).Y))
        return;
    // Elements are numbered from 1, so i > 1 keeps the look back from reaching number 0. The left
    // stroke is only required here; the merge below does not take it in.
    if (!leftStroke23(i + 3, i) && !(i > 1 && leftStroke23(i - 1, i)))
        return;
    merge("R7.23a", i, k, 148);
    // The first bar stays free; the frame names it.
    TagCode(i) = 63;
    // This holds the element number of the bar, i + 1, and not a kind or a code.
    TagCode2(i) = j;
}

// Rule 23b: a kind 20 with a vertical at its left, drawn in a row.
void rule23b(int i)
{
    if (Kind(i) != 20)
        return;
    const int j = FirstElement([&](int j) { return vertical(j) && atLeft(i, j); });
    if (found(j))
        mergeIfAdjacent("R7.23b", j, i, 43);
}

// Rule 23c: a kind 77 with a bar at its foot.
void rule23c(int i)
{
    if (Kind(i) != 77)
        return;
    const int j = FirstElement([&](int j) { return horizontal(j) && atFoot(i, j); });
    if (found(j))
        merge("R7.23c", i, j, 68);
}

// Rule 24a: a left-falling stroke with a kind 19 or 40 and a bar inside it.
void rule24(int i)
{
    if (Kind(i) != 3)
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {19, 40}) && meets(i, j); });
    if (!found(j))
        return;
    // The bar has to lie inside the hook j, not merely inside the left-falling seed.
    const int k = FirstElement([&](int k) { return horizontal(k) && k != i && inside(k, j); });
    // The result feeds later blocks of the same run: rule 27 can grow a kind 54 into 55 or 56, and
    // rule 28 a kind 55 into 56.
    if (found(k))
        mergeTriple("R7.24a", i, j, k, Kind(j) == 40 ? 55 : 54);
}

// Rule 25a: a kind 47, 53 or 11 with a bar or a kind 2, 42 or 48 at its foot.
void rule25(int i)
{
    if (!((KindIs(i, {47, 53}) && !IsLoneKind53(i)) || Kind(i) == 11))
        return;
    // A kind 42 or 48 with a bar inside it is passed over and the search goes on; bars and kind 2
    // partners skip that inner test.
    const int j = FirstElement([&](int j) {
        if (!((IsHorizontalLike(j, "L") || KindIs(j, {2, 42, 48})) && atFoot(i, j)))
            return false;
        if (!KindIs(j, {42, 48}))
            return true;
        const int inner = FirstElement([&](int h) { return horizontal(h) && h != i && inside(h, j); });
        return !found(inner);
    });
    if (!found(j))
        return;
    // A kind 47 with a bar or a kind 2 is left as it is. Rule 26 looks at the pair of kinds 47 and
    // 2 next and asks for a kind 20 as well.
    if (Kind(j) == 48)
        merge("R7.25a", i, j, 55);
    else if (Kind(j) == 42)
        merge("R7.25a", i, j, 56);
    else if (Kind(i) != 47)
        merge("R7.25a", i, j, 54);
}

// Rule 26a: a kind 47 with a kind 2 at its foot and a kind 20.
void rule26(int i)
{
    if (Kind(i) != 47)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 2 && atFoot(i, j); });
    if (!found(j))
        return;
    // The kind 20 may touch either half of the pair, since the three are joined in one step.
    const int k = FirstElement([&](int k) { return Kind(k) == 20 && (meets(i, k) || meets(j, k)); });
    if (found(k))
        mergeTriple("R7.26a", i, j, k, 56);
}

void rule27(int i)
{
    if (Kind(i) != 54)
        return;
    // The kind 1 comes first. The kind 55 it yields can still gain a bar in rule 28, whereas the
    // second case goes to 56 directly.
    const int j = FirstElement([&](int j) { return Kind(j) == 1 && meets(i, j); });
    if (found(j)) {
        merge("R7.27a", i, j, 55);
        return;
    }
    const int k = FirstElement([&](int k) { return KindIs(k, {5, 20}) && meets(i, k); });
    if (found(k))
        merge("R7.27b", i, k, 56);
}

// Rule 28a: a kind 55 with a bar at its last vertex.
void rule28(int i)
{
    if (Kind(i) != 55)
        return;
    const int j = FirstElement([&](int j) {
        return horizontal(j) && j != i && (rn(Vn(i), V(j, 1)) || rn(Vn(i), Left(j)) || rn(Vn(i), Right(j)));
    });
    if (found(j))
        merge("R7.28a", i, j, 56);
}

// Rule 29a: a left-falling stroke with a right-falling one from the same
// start (their first vertices near): kind 29 with a kind 4, kind 30 with a
// falling kind 2.
void rule29(int i)
{
    if (Kind(i) != 3)
        return;
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 4 || (Kind(j) == 2 && IsRightFalling(j))) && PointsNear(V(i, 1), V(j, 1));
    });
    if (found(j))
        mergeIfAdjacent("R7.29a", i, j, Kind(j) == 4 ? 29 : 30);
}

void rule30(int i)
{
    // Four seed kinds may take a kind 8 or 13, but only kinds 32 and 37 go on to try a kind 16. A
    // partner found here ends the rule, whatever the merge did.
    if (KindIs(i, {32, 37, 47, 53})) {
        const int j = FirstElement([&](int j) { return KindIs(j, {8, 13}) && meets(i, j); });
        if (found(j)) {
            merge("R7.30a", i, j, 36);
            return;
        }
    }
    if (KindIs(i, {32, 37})) {
        const int k = FirstElement([&](int k) { return Kind(k) == 16 && meets(i, k); });
        if (found(k))
            merge("R7.30b", i, k, 62);
    }
}

// Rule 31a: a kind 150 with a bent bar and a bar across it, in order.
void rule31(int i)
{
    if (Kind(i) != 150)
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {5, 15, 17, 20}) && meets(i, j); });
    if (!found(j))
        return;
    // The bar is tested against the bent bar j, not against the kind 150 seed.
    const int k = FirstElement([&](int k) { return horizontal(k) && k != i && StrokesCross(j, k); });
    if (found(k))
        addRadicalIfInOrder("R7.31a", 1090, i, j, k, 0);
}

// Like rule 33, this makes a kind 73, which rule 36 picks up as its seed later in the same run.
void rule32(int i)
{
    if (Kind(i) != 48)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 1 && meets(i, j); });
    if (found(j))
        merge("R7.32a", i, j, 73);
}

void rule33(int i)
{
    if (Kind(i) != 47)
        return;
    const int j = FirstElement([&](int j) { return vertical(j) && meets(i, j); });
    if (found(j))
        merge("R7.33a", i, j, 73);
}

// A kind 82 tagged 1406 stands in for a kind 26. Rule 37 spells out the same test, so a change
// here concerns that rule too.
bool isKind26Seed(int i) { return Kind(i) == 26 || (Kind(i) == 82 && TagCode(i) == 1406); }

void rule34(int i)
{
    if (!isKind26Seed(i))
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 48 && rn(Left(i), Top(j)); });
    if (found(j)) {
        merge("R7.34a", i, j, 86);
    } else {
        const int j2 = FirstElement([&](int j2) { return Kind(j2) == 47 && rn(Right(i), Bottom(j2)); });
        if (found(j2))
            merge("R7.34b", i, j2, 88);
    }
    // A seed that grew in the first half has normally left these kinds, so the four-part frame is
    // tried only on one that is still unmerged.
    if (!KindIs(i, {26, 82}))
        return;
    // Walks round the frame: up a vertical from the seed's right end, over to a kind 20 at its
    // top, then back to the seed's left end, where l must end about level with the kind 20's foot.
    const int v = FirstElement([&](int v) { return vertical(v) && rn(Right(i), Bottom(v)); });
    if (!found(v))
        return;
    const int k = FirstElement([&](int k) { return Kind(k) == 20 && rn(Left(k), Top(v)); });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return (vertical(l) || Kind(l) == 19) && rn(Left(i), Top(l)) && near(Bottom(l).Y, Bottom(k).Y, 4);
    });
    if (!found(l))
        return;
    if (Kind(l) == 19) {
        // A kind 19 on the left must also reach the kind 20's foot with its right end. If it does
        // not, nothing is merged at all.
        if (rn(Right(l), Bottom(k))) {
            // The first call joins three parts and the second adds the fourth, both naming the
            // same final kind, so the seed never shows an intermediate kind of its own. The
            // vertical case below works the same way.
            mergeTriple("R7.34c", i, v, k, 76);
            merge("R7.34c", i, l, 76);
        }
        return;
    }
    mergeTriple("R7.34d", i, v, k, 89);
    merge("R7.34d", i, l, 89);
}

void rule35(int i)
{
    if (Kind(i) != 74)
        return;
    // Partners are tried in a fixed order, a kind 20, a kind 19, then a vertical, and only the
    // first one found is used even if several meet the seed.
    const int j = FirstElement([&](int j) { return Kind(j) == 20 && meets(i, j); });
    if (found(j)) {
        merge("R7.35a", i, j, 88);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 19 && meets(i, k); });
    if (found(k)) {
        merge("R7.35b", i, k, 86);
        return;
    }
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v))
        merge("R7.35c", i, v, 85);
}

// Rules 36a to 36d: a kind 73 with a bar at its top (93 to the left, 94 to
// the right), a hook, a kind 20, or a bar elsewhere.
void rule36(int i)
{
    if (Kind(i) != 73)
        return;
    // The bar at the top has to be tried before the last search, which takes a bar meeting the
    // seed anywhere and would give kind 85 instead of 93 or 94. Equal centres count as right and
    // give 94.
    const int t = FirstElement([&](int t) { return horizontal(t) && atTop(i, t); });
    if (found(t)) {
        merge("R7.36a", i, t, Centre(t).X < Centre(i).X ? 93 : 94);
        return;
    }
    const int h = FirstElement([&](int h) { return KindIs(h, {8, 19}) && meets(i, h); });
    if (found(h)) {
        merge("R7.36b", i, h, 91);
        return;
    }
    const int b = FirstElement([&](int b) { return Kind(b) == 20 && meets(i, b); });
    if (found(b)) {
        merge("R7.36c", i, b, 90);
        return;
    }
    const int o = FirstElement([&](int o) { return horizontal(o) && meets(i, o); });
    if (found(o))
        merge("R7.36d", i, o, 85);
}

void rule37(int i)
{
    if (!(KindIs(i, {21, 26}) || (Kind(i) == 82 && TagCode(i) == 1406)))
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {1, 3}) && meets(i, j); });
    if (found(j))
        merge("R7.37a", i, j, 36);
}

void rule38(int i)
{
    if (Kind(i) != 92)
        return;
    // Kind 92 comes from rule 21d, among others. A vertical is preferred to a hook, and only the
    // hook case stores a point for later use.
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v)) {
        merge("R7.38a", i, v, 91);
        return;
    }
    const int h = FirstElement([&](int h) { return KindIs(h, {13, 19}) && meets(i, h); });
    if (!found(h))
        return;
    const PadPoint top = Top(h);
    merge("R7.38b", i, h, 78);
    X(i, 2) = top;
}

void rule39(int i)
{
    if (Kind(i) != 23)
        return;
    // Rules 18 and 21 have run by now, so a kind 41 or 23 that found a partner there normally no
    // longer matches here.
    const int j = FirstElement([&](int j) { return Kind(j) == 41 && meets(i, j); });
    if (!found(j))
        return;
    const PadPoint top = Top(j);
    merge("R7.39a", i, j, 78);
    X(i, 2) = top;
}

void rule40(int i)
{
    if (Kind(i) != 19)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 102 && meets(i, j); });
    if (!found(j))
        return;
    const PadPoint top = Top(j);
    merge("R7.40a", i, j, 78);
    X(i, 2) = top;
}

}  // namespace

// The order of the blocks matters, since some rules use kinds built just before: 21 makes the 92
// of rule 38, 32 and 33 make the 73 of rule 36.
void ruleSet7Block17() { ForEachSeedElement(rule17); }
void ruleSet7Block18() { ForEachSeedElement(rule18); }
void ruleSet7Block19() { ForEachSeedElement(rule19); }
void ruleSet7Block20() { ForEachSeedElement(rule20); }
void ruleSet7Block21() { ForEachSeedElement(rule21); }
void ruleSet7Block22() { ForEachSeedElement(rule22); }

void ruleSet7Block23()
{
    const int n = PadElementCount;
    // Three separate passes, so that every seed is tried for the row frame before rule 23b can
    // join a kind 20, also a seed of 23a, to a vertical.
    ForEachSeedElement([n](int i) { rule23a(i, n); });
    ForEachSeedElement(rule23b);
    ForEachSeedElement(rule23c);
}

void ruleSet7Block24() { ForEachSeedElement(rule24); }
void ruleSet7Block25() { ForEachSeedElement(rule25); }
void ruleSet7Block26() { ForEachSeedElement(rule26); }
void ruleSet7Block27() { ForEachSeedElement(rule27); }
void ruleSet7Block28() { ForEachSeedElement(rule28); }
void ruleSet7Block29() { ForEachSeedElement(rule29); }
void ruleSet7Block30() { ForEachSeedElement(rule30); }
void ruleSet7Block31() { ForEachSeedElement(rule31); }
void ruleSet7Block32() { ForEachSeedElement(rule32); }
void ruleSet7Block33() { ForEachSeedElement(rule33); }
void ruleSet7Block34() { ForEachSeedElement(rule34); }
void ruleSet7Block35() { ForEachSeedElement(rule35); }
void ruleSet7Block36() { ForEachSeedElement(rule36); }
void ruleSet7Block37() { ForEachSeedElement(rule37); }
void ruleSet7Block38() { ForEachSeedElement(rule38); }
void ruleSet7Block39() { ForEachSeedElement(rule39); }
void ruleSet7Block40() { ForEachSeedElement(rule40); }

}  // namespace recogniser::set7
