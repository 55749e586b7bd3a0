// Assembly set 7, blocks 7 to 16: the left stroke of a moon-like frame
// (kind 42) with its partners, the bent frames of kinds 32 and 47, the
// hooks of kinds 8, 13 and 19, bent bars with a bar at the foot, and the
// frames of kinds 40 and 43 closed by a bar.

#include "recogniser/assembly/set7/AssemblyRuleSet7Joints.h"

namespace recogniser::set7 {

namespace {

using namespace later;

bool isKind42Seed(int i) { return Kind(i) == 42 || kind15or17Tagged(i); }

// Rules 7a to 7g: one seed, tried rule after rule while it keeps its kind.
void rule7(int i)
{
    if (!isKind42Seed(i))
        return;
    const int seedKind = Kind(i);
    // 7a/7b: a hook starting at the seed's top.
    const int j = FirstElement([&](int j) { return KindIs(j, {13, 19, 103, 137}) && atTop(i, j); });
    if (found(j)) {
        const int k = FirstElement([&](int k) { return KindIs(k, {10, 20}) && inside(k, j); });
        if (found(k)) {
            addRadical("R7.7a", 227, i, j, k);
        } else {
            // The hook's foot beside the seed's foot closes the frame (35); a
            // hook reaching lower is 72, a shorter one 70.
            const int kind = near(Bottom(j).Y, Bottom(i).Y, 10) ? 35 : Bottom(j).Y > Bottom(i).Y ? 72 : 70;
            merge("R7.7b", i, j, kind);
        }
    }
    // 7c runs on the seed as it now stands (a seed taken into a radical is
    // not merged again).
    if (Kind(i) == KindAbsorbed)
        return;
    const int v = FirstElement([&](int v) { return verticalAbove(i, v) || verticalBelow(i, v); });
    if (found(v))
        merge("R7.7c", i, v, verticalAbove(i, v) ? 92 : 93);
    // 7d to 7g: a kind 1 or 3 stroke from the seed's top, the right side.
    const auto rightSide = [&](int j) {
        return KindIs(j, {1, 3}) && atTop(i, j) && Centre(j).X > Centre(i).X;
    };
    const int s = FirstElement(rightSide);
    if (!found(s))
        return;
    if (Kind(i) == seedKind) {
        const int k = FirstElement([&](int k) { return KindIs(k, {12, 15, 17, 25}) && k != i && atTop(s, k); });
        if (found(k))
            addRadical("R7.7d", 722, i, s, k);
    }
    // 7e: the two sides alone, with no bar between them; 7f: two bars
    // between them; 7g: the sides with one bar.
    const auto between = [&](int b) {
        return horizontal(b) && b != i && b != s && Centre(b).X > Left(i).X && Centre(b).X < Right(s).X
               && Centre(b).Y > Top(i).Y && Centre(b).Y < Bottom(i).Y;
    };
    const int h1 = FirstElement(between);
    if (Kind(i) == seedKind && !found(h1))
        merge("R7.7e", i, s, Kind(s) == 1 ? 69 : 68);
    if (Kind(i) == seedKind && found(h1)) {
        const int h2 = ContinueElement(h1, between);
        if (found(h2))
            addRadical("R7.7f", Kind(s) == 1 ? 3660 : 722, i, s, h1, h2);
    }
    if (Kind(i) == seedKind)
        merge("R7.7g", i, s, near(Bottom(s).Y, Bottom(i).Y, 8) ? 66 : 34);
}

// Rule 8a: a bent frame with a kind 16, or a tall kind 3 of more than two
// vertices, at its right end.
void rule8(int i)
{
    if (Kind(i) != 32)
        return;
    const int j = FirstElement([&](int j) {
        return (Kind(j) == 16 || (Kind(j) == 3 && IsTallElement(j) && El(j).VertexCount > 2)) && atRightEnd(i, j);
    });
    if (found(j))
        merge("R7.8a", i, j, 62);
}

// Rules 9a to 9d: a bent frame of kind 32 or 47 with a bar at its foot, a
// vertical at its right end, a kind 16 or a kind 48.
void rule9(int i)
{
    if (!KindIs(i, {32, 47}))
        return;
    const int seedKind = Kind(i);
    const int j = FirstElement([&](int j) { return horizontal(j) && atFoot(i, j); });
    if (found(j)) {
        merge("R7.9a", i, j, 41);
        return;
    }
    const int v = FirstElement([&](int v) { return vertical(v) && atRightEnd(i, v); });
    if (found(v)) {
        merge("R7.9b", i, v, 43);
        return;
    }
    const int k = FirstElement([&](int k) { return Kind(k) == 16 && meets(i, k); });
    if (found(k)) {
        merge("R7.9c", i, k, 33);
        return;
    }
    const int m = FirstElement([&](int m) { return Kind(m) == 48 && meets(i, m); });
    if (!found(m))
        return;
    // Kind 66 when the kind 48 closes the frame at its foot.
    if (rn(V(m, 1), Bottom(i)) || rn(Vn(m), Bottom(i)))
        merge("R7.9d", i, m, 66);
    else
        merge("R7.9d", i, m, seedKind == 32 ? 68 : 69);
}

// Rule 10a: a flat bent frame with a short kind 1 or 3 at its right end.
void rule10(int i)
{
    if (!(KindIs(i, {32, 47, 150}) && 2 * H(i) < W(i)))
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {1, 3}) && 2 * SL(j) < W(i) && atRightEnd(i, j); });
    if (!found(j))
        return;
    merge("R7.10a", i, j, 43);
    ShapeCode3(i) = 83;
}

// Rules 11a to 11e: a hook of kind 19, 8 or 13 with its partners.
void rule11(int i)
{
    if (!((Kind(i) == 19 && ShapeCode(i) != 457) || KindIs(i, {8, 13})))
        return;
    const int next = i + 1;
    // 11a: the tall stroke drawn right after the hook, from its top.
    if (next <= PadElementCount && KindIs(next, {12, 15, 17, 20}) && IsTallElement(next) && atTop(i, next)) {
        X(i, 2) = Top(next);
        merge("R7.11a", i, next, 71);
        return;
    }
    const int h = FirstElement([&](int h) {
        return horizontal(h) && atTop(i, h) && !(Kind(h) == 3 && HintCode(i) == 6010);
    });
    if (found(h)) {
        merge("R7.11b", i, h, 41);
        ShapeHint(i) = 3708;
        return;
    }
    // The upright closing the hook: its foot on the hook's last vertex.
    const int v = FirstElement([&](int v) { return v != i && vertical(v) && rn(Bottom(v), Vn(i)); });
    if (found(v)) {
        merge("R7.11c", i, v, 40);
        return;
    }
    const int b = FirstElement([&](int b) { return KindIs(b, {10, 12, 20}) && meets(i, b); });
    if (found(b)) {
        merge("R7.11d", i, b, 66);
        return;
    }
    const int m = FirstElement([&](int m) { return Kind(m) == 48 && meets(i, m); });
    if (found(m))
        merge("R7.11e", i, m, Top(m).Y < Centre(i).Y ? 92 : 94);
}

enum class Joint { None, Bar, Upright, Hook19, Frame47 };

void rule12(int i)
{
    if (!(KindIs(i, {5, 20}) && Bottom(i).X > Right(i).X - EWP(i, 2)))
        return;
    if (Kind(i) == 5) {
        const int h = FirstElement([&](int h) {
            return horizontal(h) && SameXSpan3(i, h) && Top(i).Y - 2 * H(i) < Top(h).Y && Top(h).Y < Top(i).Y;
        });
        if (found(h))
            return;
    }
    // The nearest candidate; an upright or a kind 19 must be nearer by more
    // than a fifth.
    int best = 10000;
    int j = 0;
    Joint joint = Joint::None;
    for (int c = 1; c <= PadElementCount; ++c) {
        if (horizontal(c) && rn(Bottom(i), Right(c)) && near(Left(i).X, Left(c).X, 8) && Centre(c).X > Left(i).X
            && Right(c).Y > Bottom(i).Y - EHP(i, 4) && Right(c).X - EWP(c, 2) < Bottom(i).X) {
            const int dist = d(Bottom(i), Right(c));
            if (dist < best) {
                best = dist;
                j = c;
                joint = Joint::Bar;
            }
        } else if (vertical(c) && rn(Left(i), Top(c)) && near(Bottom(i).Y, Bottom(c).Y, 5) && Centre(c).Y < Bottom(i).Y
                   && Top(c).X < Left(i).X + EWP(i, 4) && Top(c).Y + EHP(c, 4) > Left(i).Y) {
            const int dist = d(Left(i), Top(c));
            if (dist < best - best / 5) {
                best = dist;
                j = c;
                joint = Joint::Upright;
            }
        } else if (Kind(c) == 19 && PointsNearLoosely(Left(i), Top(c))
                   && (PointsNearLoosely(Bottom(i), Right(c))
                       || (Bottom(i).X <= Right(c).X && Right(c).X < Bottom(i).X + EHP(i, 2)
                           && Right(c).Y + EHP(c, 4) > Bottom(i).Y))
                   && Right(c).Y - EHP(c, 3) < Bottom(i).Y) {
            const int dist = d(Left(i), Top(c));
            if (dist < best - best / 5) {
                best = dist;
                j = c;
                joint = Joint::Hook19;
            }
        } else if (Kind(c) == 47 && (rn(Bottom(i), Right(c)) || rn(Left(i), Bottom(c)))) {
            const int dist = d(Bottom(i), Right(c));
            if (dist < best) {
                best = dist;
                j = c;
                joint = Joint::Frame47;
            }
        }
    }
    if (j == 0)
        return;
    const int dot = FirstElement([&](int k) {
        return IsDotLikeElement(k) && SameXSpan3(i, k) && YInsideSpan(Top(k), Top(i), Bottom(i), 5)
               && d(Bottom(i), Vn(k)) < d(Bottom(i), Right(j));
    });
    if (found(dot))
        return;
    if (joint == Joint::Bar) {
        const int k = FirstElement([&](int k) {
            if (!((vertical(k) || Kind(k) == 16) && Top(k).X > Right(j).X - EWP(j, 3)))
                return false;
            return DistanceToStroke(Top(k), j) < best;
        });
        if (found(k))
            return;
    }
    switch (joint) {
    case Joint::Bar: {
        if (IsWithinYSpanOf(j, i)) {
            const int k = FirstElement([&](int k) {
                return horizontal(k) && k != j && CentreWithinXSpanOf(i, k) && near(Bottom(i).Y, Top(k).Y, 10)
                       && Top(k).Y > Top(j).Y && DistanceToStroke(Bottom(i), k) < Bottom(i).Y - Right(j).Y;
            });
            if (found(k))
                return;
        }
        const int l = FirstElement([&](int l) {
            return IsActiveElement(l) && l != i && l != j && !horizontal(l)
                   && (rn(Top(l), Left(j)) || rn(Top(l), Top(i)) || rn(Bottom(l), Left(i)));
        });
        if (!found(l)) {
            if (!(Right(j).X - EWP(j, 4) < Bottom(i).X))
                return;
        } else if ((rn(Top(l), Left(i)) && Bottom(j).Y + EHP(i, 4) > Bottom(l).Y)
                   || (rn(Top(l), Left(j)) && vertical(l) && Right(j).X - EWP(j, 8) > Bottom(i).X)) {
            return;
        }
        const bool besideUpright = i > 1 && IsVerticalLike(i - 1, "B") && SameYSpan(i - 1, i)
                                   && near(Top(i - 1).X, Left(i).X, 10);
        if (Kind(j) == 4 && IsTallElement(i) && 2 * W(j) < W(i) && !besideUpright)
            merge("R7.12a", i, j, 17);
        else
            merge("R7.12a", i, j, 42);
        return;
    }
    case Joint::Upright:
        merge("R7.12b", j, i, 43);
        return;
    case Joint::Hook19:
        merge("R7.12c", i, j, 66);
        return;
    case Joint::Frame47:
        merge("R7.12d", i, j, Top(i).Y < Top(j).Y ? 93 : 95);
        return;
    case Joint::None:
        return;
    }
}

// Rules 13a to 13c: a kind 48 (an upright with a bar to the left of its
// foot) with a bar from the left ending on the upright, an upright standing on the bar's left
// end, or a kind 47.
void rule13(int i)
{
    if (Kind(i) != 48)
        return;
    const int h = FirstElement([&](int h) {
        return h != i && horizontal(h) && Centre(h).X < Top(i).X && DistanceToStroke(Right(h), i) <= DU();
    });
    if (found(h)) {
        merge("R7.13a", i, h, 42);
        return;
    }
    const int v = FirstElement([&](int v) { return v != i && vertical(v) && rn(Bottom(v), Left(i)); });
    if (found(v)) {
        merge("R7.13b", i, v, 40);
        return;
    }
    const int f = FirstElement([&](int f) { return Kind(f) == 47 && meets(i, f); });
    if (found(f))
        merge("R7.13c", i, f, 66);
}

void rule14a(int i)
{
    if (!(Kind(i) == 10 && ShapeCode3(i) == 38 && 3 * H(i) > W(i)))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && PointInsideBox(Left(i), Top(j), Bottom(j), 0, 7) && Bottom(j).Y + EHP(j, 2) < Bottom(i).Y;
    });
    if (found(j))
        setKind("R7.14a", i, 17);
}

// Rule 14b: a wide bent bar with a kind 1, 3 or 4 at its left; the
// partner takes it in.
void rule14b(int i)
{
    if (!(KindIs(i, {5, 10, 15, 20}) && IsWideElement(i)))
        return;
    const int j = FirstElement([&](int j) { return KindIs(j, {1, 3, 4}) && atLeft(i, j); });
    if (found(j))
        merge("R7.14b", j, i, Kind(i) == 15 && Kind(j) == 3 ? 62 : 43);
}

void rule15(int i)
{
    if (!KindIs(i, {40, 43}))
        return;
    const bool seed40 = Kind(i) == 40;
    int j = MinElementBy(
        [&](int j) {
            return horizontal(j)
                   && (rn(V(i, 1), Left(j)) || (near(Left(j).X, Left(i).X, 10) && near(Left(j).Y, V(i, 1).Y, 15)))
                   && (rn(Vn(i), Right(j)) || (near(Right(j).X, Right(i).X, 10) && near(Right(j).Y, Vn(i).Y, 15)))
                   && (seed40 ? Bottom(j).Y < Top(i).Y + EHP(i, 4) : Centre(i).Y < Top(j).Y);
        },
        [&](int j) { return d(V(i, 1), Left(j)); });
    if (!found(j))
        return;
    if (!seed40) {
        int counted = 0;
        bool foot = false;
        bool insideFlag = false;
        for (int k = 1; k <= PadElementCount; ++k) {
            if (horizontal(k) && IsWithinXSpanOf(k, i) && k != j && Top(k).Y > Top(i).Y && Bottom(k).Y < Bottom(j).Y)
                ++counted;
            if (KindIs(k, {3, 9, 152}) && XInsideSpan(Top(k), Left(j), Right(j), 10) && near(Top(k).Y, Bottom(j).Y, 15)) {
                if (KindIs(k, {9, 152})) {
                    foot = true;
                } else {
                    const int l = FirstElement([&](int l) {
                        return KindIs(l, {2, 3, 151}) && l != k && l != j
                               && (PointsNear(Bottom(k), Left(l))
                                   || (XInsideSpan(Bottom(k), Left(l), Right(l), 7) && near(Bottom(k).Y, Left(l).Y, 10)));
                    });
                    if (found(l))
                        foot = true;
                }
            }
            if (k != j && IsWithinYSpanOf(k, i) && CentreWithinXSpanOf(k, i))
                insideFlag = true;
        }
        if (counted > 2 || (foot && !insideFlag))
            return;
    }
    if (!(Bottom(i).Y - EHP(i, 4) > Bottom(j).Y))
        return;
    const int k = FirstElement([&](int k) {
        return horizontal(k) && k != j && CentreWithinXSpanOf(k, i) && YInsideSpan(Centre(k), Top(i), Top(j), 20);
    });
    if (found(k)) {
        if (StandClearOf(i, j, k))
            addRadical("R7.15a", 1029, i, j, k);
        else if (StandsBetween(i, j, k))
            addRadical("R7.15a", 3013, i, j, k);
        else
            addRadical("R7.15a", 3660, i, j, k);
        return;
    }
    // (a) an upright under the bar with a stroke beside the frame.
    const int m1 = FirstElement([&](int m) {
        return vertical(m) && XInsideStroke(Top(m), j, 4) && Top(m).Y < Bottom(i).Y && near(Top(m).Y, Bottom(j).Y, 15);
    });
    if (found(m1)) {
        const int n = FirstElement([&](int n) {
            return n != j && KindInSet(n, {1, 3}) && IsBesideVertically(n, i) && XInsideStroke(Top(n), i, 10);
        });
        if (found(n))
            return;
    }
    // (b) a tall kind 16 or 48 under the bar that no left-falling stroke meets.
    const int m2 = FirstElement([&](int m) {
        return IsTallElement(m) && KindIs(m, {16, 48}) && XInsideStroke(Top(m), j, 4) && near(Top(m).Y, Bottom(j).Y, 15)
               && NothingBetweenVertically(j, m);
    });
    if (found(m2)) {
        int r = 0;
        const int n = FirstElement([&](int n) { return LeftFallerMeetsStroke(m2, n, r, false); });
        if (!found(n))
            return;
    }
    // (c) an upright under the bar with a dot above it inside the frame.
    const int m3 = FirstElement([&](int m) {
        return vertical(m) && XInsideStroke(Top(m), j, 4) && Centre(i).Y < Top(m).Y && Top(m).Y < Bottom(j).Y + EHP(m, 8);
    });
    if (found(m3)) {
        const int dot = FirstElement([&](int q) {
            return IsDotLikeElement(q) && SameXSpan8(q, i) && Top(q).Y > Top(i).Y && Bottom(q).Y < Top(j).Y
                   && near(Bottom(q).Y, Top(m3).Y, 10);
        });
        if (found(dot))
            return;
    }
    merge("R7.15b", i, j, 66);
}

void rule16(int i)
{
    if (!KindIs(i, {41, 42}))
        return;
    const int j = MinElementBy(
        [&](int j) {
            const bool shape = (vertical(j) && rn(V(i, 1), Top(j)) && rn(Vn(i), Bottom(j)))
                               || (KindIs(j, {3, 4}) && 1.2 * H(j) > W(j) && PointsNear(V(i, 1), Top(j))
                                   && PointsNear(Vn(i), Bottom(j)));
            return shape && Top(j).Y + EHP(j, 4) > Top(i).Y && Bottom(j).Y - EHP(j, 4) < Bottom(i).Y
                   && (!IsLeftFalling(j) || V(i, 1).Y - EHP(j, 10) <= Top(j).Y || EHP(j, 10) >= Vn(i).X - Bottom(j).X);
        },
        [&](int j) { return d(V(i, 1), Top(j)) + d(Vn(i), Bottom(j)); }, 1000);
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsActiveElement(k) && k != i && k != j && d(V(k, 1), V(i, 1)) < d(V(i, 1), Top(j));
    });
    if (!found(k))
        merge("R7.16a", i, j, 66);
}

}  // namespace

void ruleSet7Block7() { ForEachSeedElement(rule7); }
void ruleSet7Block8() { ForEachSeedElement(rule8); }
void ruleSet7Block9() { ForEachSeedElement(rule9); }
void ruleSet7Block10() { ForEachSeedElement(rule10); }
void ruleSet7Block11() { ForEachSeedElement(rule11); }
void ruleSet7Block12() { ForEachSeedElement(rule12); }
void ruleSet7Block13() { ForEachSeedElement(rule13); }

void ruleSet7Block14()
{
    // Re-kinding only in a pass nothing has changed yet, tested once.
    if (!AssemblyChanged)
        ForEachSeedElement(rule14a);
    ForEachSeedElement(rule14b);
}

void ruleSet7Block15()
{
    if (!AssemblyChanged)
        ForEachSeedElement(rule15);
}

void ruleSet7Block16()
{
    if (!AssemblyChanged)
        ForEachSeedElement(rule16);
}

}  // namespace recogniser::set7
