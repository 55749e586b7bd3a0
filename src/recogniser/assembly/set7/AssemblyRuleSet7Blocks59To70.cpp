// Assembly set 7, blocks 59 to 70: three bars on an upright, an upright
// with the nearest bar at one of its ends (the four corners), boxes begun
// from a bar, hooks with a dot, re-kinding of kinds 82, 101 and 19, the
// radicals of a few small frames, and a bar drawn from a left-falling
// stroke just before it.

#include "recogniser/assembly/set7/AssemblyRuleSet7Joints.h"

#include <algorithm>
#include <string>

namespace recogniser::set7 {

namespace {

using namespace later;

void rule59(int i)
{
    if (Kind(i) != 2)
        return;
    const auto nearInOrder = [&](int x) { return std::abs(x - i) < 4; };
    const int j = FirstElement([&](int j) {
        return nearInOrder(j) && vertical(j) && H(j) < W(i) && near(Right(i).Y, Top(j).Y, 15)
               && Right(i).X - EWP(i, 4) < Top(j).X && Top(j).X < Right(i).X;
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return nearInOrder(k) && Kind(k) == 2 && SameXSpan8(k, i) && near(Right(k).Y, Bottom(j).Y, 15)
               && Right(k).X - EWP(k, 4) < Bottom(j).X && Bottom(j).X < Right(k).X;
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return nearInOrder(l) && Kind(l) == 2 && l != i && l != k && CentreWithinXSpanOf(i, l)
               && YInsideSpan(Left(l), Left(i), Left(k), 5) && YInsideSpan(Right(l), Right(i), Right(k), 5);
    });
    if (!found(l))
        return;
    mergeTriple("R7.59a", i, j, k, 148);
    // Measured on the frame as it stands after the merge.
    TagCode(i) = Right(l).X > Right(i).X + EWP(i, 10) ? 63 : 360;
    TagCode2(i) = l;
}

// The four joints of rule 60, tried in this order for one candidate bar.
bool meetsAnEnd(int i, int j)
{
    const PadPoint* ends[4][4] = {
        {&Top(i), &Right(j), &Bottom(i), &Left(j)},
        {&Top(i), &Left(j), &Bottom(i), &Right(j)},
        {&Bottom(i), &Right(j), &Top(i), &Left(j)},
        {&Bottom(i), &Left(j), &Top(i), &Right(j)},
    };
    for (const auto& e : ends) {
        // e: this end of i, this end of j, the other end of i, the other end of j.
        const int dist = d(*e[0], *e[1]);
        if (rn(*e[0], *e[1]) && 3 * dist <= d(*e[0], *e[3]) && 3 * dist <= d(*e[2], *e[1]))
            return true;
    }
    return false;
}

bool kindInWideBarSet(int e)
{
    return KindIs(e, {4, 5, 7, 10, 12, 15, 17, 20, 29, 30, 57, 58, 59, 98, 124, 140});
}

void rule60(int i, int n)
{
    if (!(vertical(i) && TagCode(i) != 111))
        return;
    const int k0 = FirstElement([&](int k) {
        return KindIs(k, {20, 33, 43, 66}) && IsWithinXSpanOf(i, k) && YInsideSpan(Top(k), Top(i), Bottom(i), 5);
    });
    const int j = MinElementBy([&](int j) { return j != i && horizontal(j) && meetsAnEnd(i, j); },
                               [&](int j) { return d(Top(i), Right(j)); });
    if (!found(j))
        return;
    // 60a: the bar at the top, to the left.
    if (rn(Top(i), Right(j)) && Centre(j).X < Top(i).X && Centre(i).Y > Right(j).Y && NoteCode2(i) != 260) {
        const int k1 = FirstElement([&](int k) {
            return Kind(k) == 4 && XInsideSpan(Bottom(k), Left(j), Left(i), 10) && SameYSpanLoose(k, i);
        });
        if (Kind(i) == 3 && !PointsAdjacent(Top(i), Right(j)) && found(k1))
            return;
        const int k2 = FirstElement([&](int k) {
            return IsActiveElement(k) && k != i && k != j && XInsideStroke(Top(i), k, 4) && Top(k).Y > Top(j).Y
                   && Bottom(k).Y < Top(i).Y + EHP(i, 4);
        });
        if (found(k2))
            return;
        if (Kind(i) == 3) {
            const int k3 = FirstElement([&](int k) {
                return horizontal(k) && k != i && k != j && SameXSpan3(j, k) && Top(k).Y > Top(j).Y
                       && YInsideStroke(Right(k), i, 0) && Right(k).X > Top(i).X;
            });
            if (found(k3))
                return;
        }
        const bool x = StrokesCross(i, j);
        const bool y = Right(j).X - EWP(j, 10) >= Top(i).X;
        if (Kind(i) == 3 && (El(i).VertexCount > 2 || Right(j).X - EWP(j, 3) > Left(i).X))
            merge("R7.60a", j, i, 5);
        else
            merge("R7.60a", j, i, 20);
        // Written whether or not the merge took place.
        if (x)
            NoteCode(j) = 267;
        if (y)
            ShapeCode5(j) = 1748;
        return;
    }
    // 60b: the bar at the top, to the right.
    if (rn(Top(i), Left(j)) && Kind(i) != 3 && Centre(j).X > Top(i).X && Centre(i).Y > Left(j).Y && TagCode(i) != 111
        && Kind(j) != 3 && HintCode(j) != 285) {
        if (!PointsAdjacent(Top(i), Left(j))) {
            const int k = FirstElement([&](int k) {
                return KindIs(k, {10, 20}) && IsWithinXSpanOf(k, j) && Right(j).X - EWP(j, 10) > Bottom(k).X
                       && near(Bottom(k).Y, Right(j).Y, 15) && NothingBetweenVertically(k, j);
            });
            if (found(k))
                return;
        }
        if (Kind(j) == 4) {
            const int k = FirstElement([&](int k) {
                return Kind(k) == 2 && XInsideStroke(Top(i), k, 4) && IsWithinYSpanOf(k, i) && ReachesIntoStroke(j, k, 2);
            });
            if (found(k))
                return;
        }
        const auto sideStroke = [&](int s) {
            return KindIs(s, {1, 3, 4}) && H(s) < W(j) && XInsideStroke(Bottom(s), j, 3);
        };
        const auto nextUpright = [&]() {
            return i < n && KindIs(i + 1, {1, 3}) && SameYSpan(i, i + 1) && XInsideSpan(Top(i + 1), Top(i), Right(j), 0);
        };
        if (j == i - 1 && Top(i).X > Left(j).X && j > 1 && i < n && sideStroke(j - 1) && nextUpright())
            return;
        if (j == i - 2 && Top(i).X > Left(j).X && i < n && sideStroke(j + 1) && nextUpright())
            return;
        // The stroke after the seed is looked at only when there is one.
        if ((Kind(i) == 3 || HintCode(i) == 285) && i < n && IsVerticalLike(i + 1, "B") && Bottom(i + 1).Y > Bottom(i).Y + EHP(i, 2)
            && PointInsideBox(Top(i + 1), Bottom(i), Top(i), 20, 10) && j != i + 1)
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 2 && CentreWithinXSpanOf(j, k) && Left(k).Y > Left(j).Y
                   && DistanceToStroke(Top(i), k) < d(Left(j), Top(i));
        });
        if (found(k))
            return;
        const PadPoint corner = Left(j);
        merge("R7.60b", i, j, 47);
        X(i, 2) = corner;
        return;
    }
    if (XInsideSpan(Bottom(i), Left(j), Right(j), 7) || found(k0))
        return;
    // 60c: the bar at the foot, to the left.
    if (rn(Bottom(i), Right(j)) && Centre(j).X < Bottom(i).X && Centre(i).Y < Right(j).Y) {
        const int dist = d(Bottom(i), Right(j));
        if (!(dist > DU() && dist > std::min(H(i), W(j)) / 5.0 && j != i - 1))
            merge("R7.60c", i, j, 48);
        return;
    }
    // 60d: the bar at the foot, to the right.
    if (rn(Bottom(i), Left(j)) && Left(j).X + EHP(j, 3) > Bottom(i).X && Left(j).Y > Bottom(i).Y - EHP(i, 3)
        && TagCode(i) != 111 && NoteCode2(i) != 260) {
        if (Kind(i) == 4 && Kind(j) == 4 && !(j == i + 2 && kindInWideBarSet(i + 1))) {
            merge("R7.60d", i, j, 4);
            return;
        }
        if (KindInSet(i, {3}) && 4 * d(Left(i), Left(j)) > W(j)) {
            const int k = FirstElement([&](int k) {
                return KindInSet(k, {4}) && SameYSpan(k, i) && Left(k).X > Right(i).X - EWP(i, 4)
                       && d(Right(i), Left(k)) < d(Left(i), Left(j));
            });
            if (found(k))
                return;
        }
        merge("R7.60d", i, j, 19);
    }
}

// Rule 61a: a bar with an upright from its left end, a second upright and
// a lower bar (the box begun from its top-left corner): the first upright
// takes in the bar; the other two stay free for later rules.
void rule61(int i)
{
    if (!horizontal(i))
        return;
    const int j = FirstElement([&](int j) { return j != i && vertical(j) && rn(Left(i), Top(j)); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return k != j && vertical(k) && rn(Right(i), Top(k)); });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) { return l != i && horizontal(l) && rn(Bottom(j), Left(l)); });
    if (found(l))
        merge("R7.61a", j, i, 47);
}

// Rule 62a: a bent bar with a kind 1 or 3 ending at its first vertex.
void rule62a(int i)
{
    if (!KindIs(i, {15, 17, 98}))
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {1, 3}) && (rn(Vn(j), V(i, 1)) || rn(Bottom(j), V(i, 1))); });
    if (!found(j))
        return;
    // The joint, for the later rules of kind 6.
    X(i, 2) = V(i, 1);
    merge("R7.62a", i, j, 6);
}

void rule62b(int i)
{
    if (!(Kind(i) == 82 && V(i, 1).Y < Top(i).Y + EHP(i, 5) && Right(i).Y < Bottom(i).Y - EHP(i, 5)))
        return;
    const int j = FirstElement([&](int j) {
        if (!IsDotStroke(j, 2, 2))
            return false;
        const std::string directions = GetStrokeDirections(j);
        return directions != "DA" && H(j) < H(i) + DU() && PointInsideBox(Vn(i), Top(j), Bottom(j), -2, 8)
               && Top(j).Y > Top(i).Y - 2 * DU();
    });
    if (found(j))
        merge("R7.62b", i, j, 152);
}

// Rule 63a: a kind 9 with a dot at its last vertex.
void rule63(int i)
{
    if (Kind(i) != 9)
        return;
    const int j = FirstElement([&](int j) {
        return j != i && IsDotStroke(j, 2, 2) && (rn(Vn(i), V(j, 1)) || rn(Vn(i), Top(j)));
    });
    if (found(j))
        mergeIfAdjacent("R7.63a", i, j, 152);
}

void rule64a(int i)
{
    if (!(((Kind(i) == 82 && NoteCode2(i) == 2) || Kind(i) == 101) && PadElementCount > 1))
        return;
    setKind("R7.64a", i, 42);
    NoteCode2(i) = 2;
}

void rule64b(int i)
{
    if (Kind(i) != 95)
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {41, 49}) && PointsNear(Bottom(i), V(j, 1)); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return horizontal(k) && YInsideSpan(Left(k), Top(j), Bottom(j), 20) && CentreWithinXSpanOf(k, j);
    });
    if (!found(k))
        return;
    const int l = FirstElement([&](int l) {
        return horizontal(l) && SameXSpan8(l, k) && YInsideSpan(Left(l), Top(j), Bottom(j), 20);
    });
    if (!found(l))
        return;
    const int m = FirstElement([&](int m) {
        return horizontal(m) && m != l && SameXSpan8(m, k) && YInsideSpan(Left(m), Top(j), Bottom(j), 20);
    });
    if (found(m))
        addRadical8("R7.64b", 1815, i, j, k, l, m);
}

void rule65a(int i)
{
    if (Kind(i) != 16)
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && meets(i, j); });
    if (found(j))
        merge("R7.65a", i, j, 12);
}

void rule65b(int i)
{
    if (!(Kind(i) == 34 && ShapeCode5(i) == 582))
        return;
    const int j = FirstElement([&](int j) { return horizontal(j) && meets(i, j); });
    if (found(j))
        merge("R7.65b", i, j, 66);
}

// Rule 65c: a kind 5 with a vertical touching both its ends.
void rule65c(int i)
{
    if (Kind(i) != 5)
        return;
    const int v = FirstElement([&](int v) {
        return vertical(v) && (rn(V(i, 1), Top(v)) || rn(V(i, 1), Bottom(v))) && (rn(Vn(i), Top(v)) || rn(Vn(i), Bottom(v)));
    });
    if (found(v))
        merge("R7.65c", v, i, 66);
}

// Rule 65d: a kind 142 with a bar above it (the bar is the first member).
void rule65d(int i)
{
    if (Kind(i) != 142)
        return;
    const int h = FirstElement([&](int h) {
        return horizontal(h) && Bottom(h).Y <= Top(i).Y + DU() && XInsideSpan(Centre(h), Left(i), Right(i), 0);
    });
    if (found(h))
        addRadical("R7.65d", 85, h, i);
}

// Rule 65e: kinds 6, 92, 106, 176 with the kind 2 nearest their top above
// them, and a second kind 2: 1055 when both bars lie within the seed's
// x-span, else 670; the nearest bar alone gives 85.
void rule65e(int i)
{
    if (!KindIs(i, {6, 92, 106, 176}))
        return;
    const int j = MinElementBy([&](int j) { return Kind(j) == 2 && Centre(j).Y < Top(i).Y + DU(); },
                               [&](int j) { return DistanceToStroke(Top(i), j); }, 2 * DU() + 1);
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return Kind(k) == 2 && k != j && inside(k, i); });
    if (found(k)) {
        const bool within = IsWithinXSpanOf(j, i) && IsWithinXSpanOf(k, i);
        addRadical("R7.65e", within ? 1055 : 670, i, j, k);
        return;
    }
    addRadical("R7.65e", 85, j, i);
}

void rule65f(int i)
{
    if (Kind(i) != 13)
        return;
    const int b = FirstElement([&](int b) { return Kind(b) == 20 && meets(i, b); });
    if (found(b)) {
        merge("R7.65f", i, b, 66);
        return;
    }
    const int v = FirstElement([&](int v) { return vertical(v) && meets(i, v); });
    if (found(v)) {
        merge("R7.65f", i, v, 40);
        return;
    }
    const int h = FirstElement([&](int h) { return horizontal(h) && meets(i, h); });
    if (found(h))
        merge("R7.65f", i, h, 41);
}

// Rule 66a: a bar with a left-falling stroke from its right end.
void rule66a(int i)
{
    if (!IsHorizontalLike(i, "L"))
        return;
    const int j = FirstElement([&](int j) { return j != i && Kind(j) == 3 && rn(Right(i), V(j, 1)); });
    if (found(j))
        mergeIfAdjacent("R7.66a", i, j, 5);
}

// Rule 66b: a short left-falling stroke, a dot at its foot and a kind 9 or 152.
void rule66b(int i)
{
    if (!(Kind(i) == 3 && 4 * SL(i) < DrawingSize))
        return;
    const int j = FirstElement([&](int j) { return j != i && IsDotStroke(j, 2, 2) && rn(Bottom(i), V(j, 1)); });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return KindIs(k, {9, 152}) && (meets(i, k) || meets(j, k)); });
    if (found(k))
        mergeTriple("R7.66b", i, j, k, 11);
}

void rule67(int i)
{
    if (!(Kind(i) == 32 && Right(i).Y == Top(i).Y))
        return;
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 42 || kind15or17Tagged(j)) && !IsDotLikeElement(j) && near(Left(j).X, V(i, 2).X, 5)
               && near(Top(j).Y, V(i, 2).Y, 5);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return (horizontal(k) && SameXSpan3(i, k) && YInsideSpan(Right(k), Top(i), Top(j), 20))
               || (KindIs(k, {13, 19}) && rn(Top(k), V(j, 1)));
    });
    if (found(k))
        return;
    // The fourth vertex, or the last of a stroke with fewer (the slots past
    // the polyline hold nothing of j).
    const PadPoint v4 = V(j, std::min(4, El(j).VertexCount));
    if (addRadical("R7.67a", 1884, i, j))
        RecognizedRadicals[CurrentRadical].KeyPointA = v4;
}

void rule68(int i)
{
    if (!(Kind(i) == 19 && HintCode(i) != 3333))
        return;
    const int j = FirstElement([&](int j) { return Kind(j) == 3 && SameYSpan(j, i) && Top(j).X < Top(i).X; });
    if (found(j))
        setKind("R7.68a", i, 13);
}

// Rule 69a: an upright with a kind 2 and a left-falling stroke on its left,
// nothing crossing the upright.
void rule69(int i)
{
    if (!vertical(i))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && Centre(j).X < Left(i).X && DistanceToStroke(Right(j), i) <= DU();
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && k != j && Centre(k).X < Left(i).X && IsWithinYSpanOf(k, i);
    });
    if (!found(k))
        return;
    const int x = FirstElement([&](int x) { return x != i && IsActiveElement(x) && StrokesCross(i, x); });
    if (!found(x))
        addRadical("R7.69a", 1042, i, j, k);
}

void rule70(int h)
{
    const int f = h - 1;
    if (!(Kind(h) == 2 && Kind(f) == 3 && H(f) < DrawingSize / 3 && HintCode(h) == 0 && HintCode(f) == 0))
        return;
    bool joint = PointInsideBox(Left(h), Left(f), Right(f), 20, 10)
                 || (PointInsideBox(Left(h), Left(f), Right(f), -10, 20) && Centre(f).X > Left(h).X)
                 || (near(Left(h).X, Top(f).X, 20) && 1.5 * W(f) < H(f) && YInsideSpan(Left(h), Top(f), Bottom(f), 5));
    if (!joint && 10 * SL(f) < QuilloFieldHeight && IsTallElement(f)) {
        // The nearest point is read right after the distance that set it.
        const int dist = DistanceToStroke(Left(h), f);
        joint = 2 * dist < SL(f) && PointInsideBox(NearestStrokePoint, Bottom(f), Top(f), 5, 5);
    }
    if (!joint)
        return;
    if (!(H(f) < 2.5 * W(h) && W(f) < W(h) + DU() && NoteCode(f) != 1019 && !PointsAdjacent(Left(h), Top(f))))
        return;
    if (StrokesCross(h, f) && !(W(h) >= 5 * (CrossingPoints[1].X - Left(h).X)))
        return;
    if (IsWideElement(f) && !(2 * (Left(h).X - Centre(f).X) <= W(f)))
        return;
    merge("R7.70a", f, h, 150);
}

}  // namespace

void ruleSet7Block59() { ForEachSeedElement(rule59); }

void ruleSet7Block60()
{
    const int n = PadElementCount;
    ForEachSeedElement([n](int i) { rule60(i, n); });
}

void ruleSet7Block61() { ForEachSeedElement(rule61); }

void ruleSet7Block62()
{
    ForEachSeedElement(rule62a);
    ForEachSeedElement(rule62b);
}

void ruleSet7Block63() { ForEachSeedElement(rule63); }

void ruleSet7Block64()
{
    ForEachSeedElement(rule64a);
    ForEachSeedElement(rule64b);
}

void ruleSet7Block65()
{
    ForEachSeedElement(rule65a);
    ForEachSeedElement(rule65b);
    ForEachSeedElement(rule65c);
    ForEachSeedElement(rule65d);
    ForEachSeedElement(rule65e);
    ForEachSeedElement(rule65f);
}

void ruleSet7Block66()
{
    ForEachSeedElement(rule66a);
    ForEachSeedElement(rule66b);
}

void ruleSet7Block67() { ForEachSeedElement(rule67); }
void ruleSet7Block68() { ForEachSeedElement(rule68); }
void ruleSet7Block69() { ForEachSeedElement(rule69); }

void ruleSet7Block70()
{
    const int n = PadElementCount;
    for (int h = 2; h <= n; ++h)
        rule70(h);
}

}  // namespace recogniser::set7
