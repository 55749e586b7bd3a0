// Assembly set 7, blocks 41 to 58: the larger frames (kinds 70 to 95)
// taking one more stroke, frames closed by two bars, hooks with a
// right-falling stroke, and bent bars crossing a hook.

#include "recogniser/assembly/set7/AssemblyRuleSet7Joints.h"

namespace recogniser::set7 {

namespace {

using namespace later;

// Rules 41a to 41c: a kind 93 with a vertical, a bent bar or a bar.
void rule41(int i)
{
    if (Kind(i) != 93)
        return;
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v))
        merge("R7.41a", i, v, 91);
    if (Kind(i) == KindAbsorbed)
        return;
    // The kind is not tested for 93 again here, so a seed that 41a has just made 91 can still take
    // a bent bar and end as 67. Rule 41c below does ask for 93 again and so runs only when neither
    // earlier merge changed the seed.
    const int b = FirstElement([&](int b) { return KindIs(b, {15, 17, 20}) && meets(i, b); });
    if (found(b))
        merge("R7.41b", i, b, 67);
    if (Kind(i) != 93)
        return;
    const int h = FirstElement([&](int h) { return horizontal(h) && meets(i, h); });
    if (found(h))
        merge("R7.41c", i, h, 70);
}

// Rules 42a and 42b: a kind 94 with a stroke whose top lies at its last vertex. A vertical gives
// 90 at once; a kind 16 also needs a kind 2 whose right end lies at the seed's first vertex, and
// the three give 67.
void rule42(int i)
{
    if (Kind(i) != 94)
        return;
    const int j = FirstElement([&](int j) { return (vertical(j) || Kind(j) == 16) && rn(Vn(i), Top(j)); });
    if (!found(j))
        return;
    if (Kind(j) != 16) {
        merge("R7.42a", i, j, 90);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 2 && rn(V(i, 1), Right(k)); });
    if (found(k))
        mergeTriple("R7.42b", i, j, k, 67);
}

// Rule 43a: a kind 70, which rule 41c can produce from a kind 93 and a bar, goes on to 67 when it
// meets a kind 16.
void rule43(int i)
{
    if (Kind(i) != 70)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 16 && meets(i, j); });
    if (found(j))
        merge("R7.43a", i, j, 67);
}

void rule44(int i)
{
    if (Kind(i) != 95)
        return;
    const int j = FirstElement([&](int j) { return vertical(j) && meets(i, j); });
    if (found(j))
        merge("R7.44a", i, j, 90);
}

// Rules 45a and 45b: a kind 45 or 51 with a vertical (which takes it in:
// 65 when the vertical reaches well below the seed, else 66), or with a
// right-falling bar or a kind 126.
void rule45(int i)
{
    if (!KindIs(i, {45, 51}))
        return;
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v)) {
        // The result kind is worked out before the merge runs, so both bottoms are those of the
        // separate strokes.
        merge("R7.45a", v, i, Bottom(v).Y > Bottom(i).Y + EHP(i, 4) ? 65 : 66);
        // The vertical is the element that stays, so the seed must not go on to 45b.
        return;
    }
    const int h = FirstElement([&](int h) { return (IsHorizontalLike(h, "R") || Kind(h) == 126) && meets(i, h); });
    if (found(h))
        merge("R7.45b", i, h, 82);
}

// Rules 46a and 46b: a kind 73 gives 87, which rule 50 can carry on to 75 with a bar, while a kind
// 94 gives 75 directly. The second is looked for only when no kind 73 meets the seed.
void rule46(int i)
{
    if (Kind(i) != 84)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 73 && meets(i, j); });
    if (found(j)) {
        merge("R7.46a", i, j, 87);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 94 && meets(i, k); });
    if (found(k))
        merge("R7.46b", i, k, 75);
}

// Rules 47a and 47b: the same two results as rule 46, reached from a kind 85 with a kind 23 or a
// kind 92.
void rule47(int i)
{
    if (Kind(i) != 85)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 23 && meets(i, j); });
    if (found(j)) {
        merge("R7.47a", i, j, 87);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 92 && meets(i, k); });
    if (found(k))
        merge("R7.47b", i, k, 75);
}

// Rules 48a and 48b: a kind 40 or 43 closed by two bars at its ends (the
// first vertex and the last), or by a kind 47 and a bent bar.
void rule48(int i)
{
    if (!KindIs(i, {40, 43}))
        return;
    const bool seed40 = Kind(i) == 40;
    const int h1 = FirstElement([&](int h) { return horizontal(h) && h != i && (rn(V(i, 1), Left(h)) || rn(V(i, 1), Right(h))); });
    if (found(h1)) {
        // The second bar must differ from the first, or one bar touching both ends would close the
        // frame alone. When there is no second bar, the first is left untouched and 48b is tried.
        const int h2 = FirstElement([&](int h) {
            return horizontal(h) && h != i && h != h1 && (rn(Vn(i), Left(h)) || rn(Vn(i), Right(h)));
        });
        if (found(h2)) {
            mergeTriple("R7.48a", i, h1, h2, seed40 ? 88 : 86);
            return;
        }
    }
    const int f = FirstElement([&](int f) { return Kind(f) == 47 && meets(i, f); });
    if (!found(f))
        return;
    // The bent bar may touch either the seed or the kind 47, since the two are not yet one
    // element.
    const int b = FirstElement([&](int b) { return KindIs(b, {17, 20}) && (meets(i, b) || meets(f, b)); });
    if (!found(b))
        return;
    // Written before the merge, and kept when it is refused.
    if (seed40 && Kind(b) == 17)
        TagCode(i) = 88;
    mergeTriple("R7.48b", i, f, b, seed40 ? 89 : 87);
}

// Rules 49a and 49b carry on the frames closed by rule 48. A kind 43 closed by two bars is 86,
// becomes 87 here with two more strokes, and 75 with a bar in rule 50; a kind 40 runs through 88,
// 89 and 76 in the same way.
void rule49(int i)
{
    if (!KindIs(i, {86, 88}))
        return;
    const bool seed86 = Kind(i) == 86;
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v)) {
        const int w = FirstElement([&](int w) { return w != v && (vertical(w) || Kind(w) == 16) && meets(i, w); });
        if (found(w)) {
            if (!seed86 && Kind(w) == 16)
                TagCode(i) = 88;
            mergeTriple("R7.49a", i, v, w, seed86 ? 87 : 89);
            return;
        }
    }
    // Also reached when one vertical meets the frame but no second stroke does.
    const int f = FirstElement([&](int f) { return Kind(f) == 40 && meets(i, f); });
    if (found(f))
        merge("R7.49b", i, f, seed86 ? 75 : 76);
}

void rule50(int i)
{
    if (!KindIs(i, {87, 89}))
        return;
    const int h = FirstElement([&](int h) { return horizontal(h) && meets(i, h); });
    if (found(h))
        merge("R7.50a", i, h, Kind(i) == 87 ? 75 : 76);
}

// Rule 51a: a kind 43 with one bar starting at its first vertex and another ending at its last,
// with a gap between the two bars, gives 83.
void rule51(int i)
{
    if (Kind(i) != 43)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 2 && rn(V(i, 1), Left(j)); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 2 && k != j && rn(Vn(i), Right(k)) && Right(j).X + EWP(i, 10) < Left(k).X;
    });
    // The blocking bar and the hook between are measured against k.
    if (!found(k))
        return;
    // A bar that matches either side bar in x-span, starts below the seed's top and ends less than
    // DU() below its bottom blocks the rule, even when a hook is found.
    const int l = FirstElement([&](int l) {
        return horizontal(l) && (SameXSpan8(l, j) || SameXSpan8(l, k)) && Top(i).Y < Top(l).Y
               && Bottom(l).Y < Bottom(i).Y + DU();
    });
    const int m = FirstElement([&](int m) {
        return KindIs(m, {13, 19}) && near(Top(i).Y, Top(m).Y, 10) && near(Right(j).X, Top(m).X, 8)
               && XInsideSpan(Top(m), Centre(j), Left(k), 0);
    });
    if (found(l))
        return;
    // Without a hook in the gap, the three strokes are accepted only if nothing but dots remains
    // besides them.
    if (OnlyDotsLeft(i, j, k, 0) || found(m))
        mergeTriple("R7.51a", i, j, k, 83);
}

void rule52(int i)
{
    if (!(KindIs(i, {8, 13}) && TagCode2(i) == 1))
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 1 && meets(i, j); });
    if (found(j))
        merge("R7.52a", i, j, 40);
}

// Rule 53a: a tall upright with a short left-falling stroke at its foot.
void rule53(int i)
{
    if (!(Kind(i) == 1 && IsTallElement(i)))
        return;
    // The foot stroke must be shorter than two thirds of the upright: for an upright of length
    // 300, 199 passes (597 < 600) and 200 does not.
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && 3 * SL(j) < 2 * SL(i) && rn(Bottom(i), V(j, 1)); });
    if (found(j))
        mergeIfAdjacent("R7.53a", i, j, 8);
}

void rule54(int i)
{
    if (!(KindIs(i, {9, 19, 52}) || (Kind(i) == 4 && ShapeCode(i) == 1165)))
        return;
    // StrokesCross comes last so that the shared crossing results describe the stroke that was
    // accepted. Another crossing test between this search and the reads below would overwrite
    // them.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 15, 17, 20}) && rn(Top(i), V(j, 1)) && Bottom(j).Y > Bottom(i).Y && StrokesCross(i, j);
    });
    if (!found(j))
        return;
    // Read right after the crossing test that found j.
    const int n = CrossingPoints[2].Y > CrossingPoints[1].Y ? 2 : 1;
    // The lower of the first two points is taken: with Y values 120 and 310, n is 2, and a tie
    // keeps 1.
    const PadPoint crossing = CrossingPoints[n];
    const bool twoCrossings = CrossingCount == 2;
    // Settled before the merge, which gives the seed kind 61 and takes in j, so that these kind
    // tests would no longer hold.
    const bool noted = KindIs(i, {4, 52}) && Kind(j) == 5 && twoCrossings;
    // A kind 52 uses its second vertex, the others the last but one, so a seed of five vertices
    // uses the fourth.
    const int v = Kind(i) == 52 ? 2 : El(i).VertexCount - 1;
    X(i, 3) = V(i, v);
    X(i, 2) = crossing;
    merge("R7.54a", i, j, 61);
    if (noted)
        NoteCode(i) = 23;
}

// Rule 55a: a bent bar with a kind 16 or 57 at its last vertex.
void rule55(int i)
{
    if (!KindIs(i, {5, 10, 97, 98, 127, 140}))
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {16, 57}) && (rn(Vn(i), V(j, 1)) || rn(Vn(i), Top(j))); });
    if (!found(j))
        return;
    X(i, 2) = Vn(i);
    merge("R7.55a", i, j, 45);
}

// Rule 56a: a hook with a shorter right-falling stroke near its last vertex becomes 40 or 152,
// depending on how the stroke sits beside it.
void rule56(int i)
{
    if (!KindIs(i, {8, 9, 19, 108, 130}))
        return;
    const bool fussy = Kind(i) == 8 || HintCode(i) == 3434;
    const int j = FirstElement([&](int j) {
        if (!(IsRightFalling(j) && SL(j) < SL(i) && H(j) < H(i) + DU()))
            return false;
        // A stroke drawn right after the seed may lie further off, as long as the distance is
        // under half its length: for length 100, 49 passes and 50 fails.
        if (!(PointInsideBox(Vn(i), Top(j), Bottom(j), -2, 8) || (j == i + 1 && 2 * DistanceToStroke(Vn(i), j) < SL(j))))
            return false;
        if (!(Top(j).Y > Top(i).Y - 2 * DU()))
            return false;
        // A kind 2 counts only if the seed's last segment does not run downwards.
        if (Kind(j) == 2 && !(Vn(i).Y <= V(i, El(i).VertexCount - 1).Y && SegmentAngle(i, 3) <= 2.5))
            return false;
        // The stricter tests apply when only dots remain and the stroke starts near the seed's
        // top. For a seed 120 high, a stroke 100 high passes the first test and one 101 high fails
        // (121.2 > 120).
        if (fussy && OnlyDotsLeft(i, j, 0, 0) && Top(j).Y < Top(i).Y + EHP(i, 4)) {
            if (1.2 * H(j) > H(i))
                return false;
            if (Bottom(j).Y > Bottom(i).Y - EHP(i, 4) && 5 * DistanceToStroke(Vn(i), j) > SL(j))
                return false;
        }
        return true;
    });
    if (!found(j))
        return;
    if (SL(j) > W(i)) {
        // A long stroke is refused when a bar starting near the x of the seed's top crosses it.
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && near(Left(k).X, Top(i).X, 15) && YInsideSpan(Left(k), Top(i), Bottom(i), 8)
                   && YInsideSpan(Left(k), Top(j), Bottom(j), 8) && Right(k).X > Top(j).X && StrokesCross(j, k);
        });
        if (found(k))
            return;
    }
    const bool upright = Top(i).X <= Left(i).X + EWP(i, 3) && Top(j).Y < Top(i).Y + EHP(i, 4)
                         && (Bottom(j).Y < Right(i).Y + EHP(i, 8)
                             || (Bottom(j).Y < Right(i).Y + EHP(i, 5) && Top(j).Y < Top(i).Y + EHP(i, 8)))
                         && StrokeChordAngle(j) > 1.0;
    mergeIfAdjacent("R7.56a", i, j, upright ? 40 : 152);
}

// Rule 57a: a kind 11 with a vertical drawn right after it.
void rule57a(int i, int n)
{
    // The count is tested before element j is read, since the last seed has no element after it.
    const int j = i + 1;
    if (Kind(i) == 11 && j <= n && vertical(j) && meets(i, j))
        merge("R7.57a", i, j, 152);
}

// Rule 57b: a kind 47 with a bent bar starting at its foot gives 44. The foot is kept in X(i, 2),
// where rule 58d reads it.
void rule57b(int i)
{
    if (Kind(i) != 47)
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {5, 10, 12, 15, 17}) && rn(Bottom(i), V(j, 1)); });
    if (!found(j))
        return;
    X(i, 2) = Bottom(i);
    merge("R7.57b", i, j, 44);
}

void rule58a(int i)
{
    if (!(Kind(i) == 140 && SegmentAngle(i, 2) > 2.5 && PadElementCount > 1 && !AssemblyChanged))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 4}) && H(j) < 1.5 * H(i)
               && (PointsNear(Left(i), Top(j))
                   || (near(Left(i).X, Top(j).X, 20) && YInsideSpan(Top(j), Top(i), Bottom(i), 20)
                       && YInsideSpan(Left(i), Top(j), Bottom(j), 10)));
    });
    if (found(j))
        merge("R7.58a", j, i, 43);
}

// Rule 58b: a kind 12, a kind 3 and a kind 162 drawn in a row.
void rule58b(int i, int n)
{
    // Testing k against n covers j as well. Only the first two strokes must touch; the kind 162 is
    // accepted by its place in the order.
    const int j = i + 1;
    const int k = i + 2;
    if (Kind(i) == 12 && k <= n && Kind(j) == 3 && Kind(k) == 162 && meets(i, j))
        mergeTriple("R7.58b", i, j, k, 67);
}

// Rules 58c and 58d: a kind 44 with a bent bar, or with a kind 48 that
// takes it in.
void rule58cd(int i)
{
    if (Kind(i) != 44)
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {5, 10, 20}) && meets(i, j); });
    if (found(j)) {
        merge("R7.58c", i, j, 67);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 48 && meets(i, k); });
    if (!found(k))
        return;
    // The joint is copied before the seed is taken in, then handed to the kind 48 that stays.
    const PadPoint joint = X(i, 2);
    merge("R7.58d", k, i, 79);
    X(k, 2) = joint;
}

}  // namespace

void ruleSet7Block41() { ForEachSeedElement(rule41); }
void ruleSet7Block42() { ForEachSeedElement(rule42); }
void ruleSet7Block43() { ForEachSeedElement(rule43); }
void ruleSet7Block44() { ForEachSeedElement(rule44); }
void ruleSet7Block45() { ForEachSeedElement(rule45); }
void ruleSet7Block46() { ForEachSeedElement(rule46); }
void ruleSet7Block47() { ForEachSeedElement(rule47); }
void ruleSet7Block48() { ForEachSeedElement(rule48); }
void ruleSet7Block49() { ForEachSeedElement(rule49); }
void ruleSet7Block50() { ForEachSeedElement(rule50); }
void ruleSet7Block51() { ForEachSeedElement(rule51); }
void ruleSet7Block52() { ForEachSeedElement(rule52); }
void ruleSet7Block53() { ForEachSeedElement(rule53); }
void ruleSet7Block54() { ForEachSeedElement(rule54); }
void ruleSet7Block55() { ForEachSeedElement(rule55); }
void ruleSet7Block56() { ForEachSeedElement(rule56); }

void ruleSet7Block57()
{
    const int n = PadElementCount;
    ForEachSeedElement([n](int i) { rule57a(i, n); });
    ForEachSeedElement(rule57b);
}

// Each rule passes over all the seeds before the next begins, so a 43 made by 58a is in place
// before 58b starts.
void ruleSet7Block58()
{
    const int n = PadElementCount;
    ForEachSeedElement(rule58a);
    ForEachSeedElement([n](int i) { rule58b(i, n); });
    ForEachSeedElement(rule58cd);
}

}  // namespace recogniser::set7
