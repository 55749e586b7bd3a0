// The final assembly set, blocks 22 to 29.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <utility>

namespace recogniser::finalset {

namespace {
// Finds small groups of strokes by their geometry and either records each group as a radical or
// merges two strokes into one of another kind. Each block runs per seed element i, looks for
// partners one after another with FirstElement, and leaves as soon as a required one is missing,
// so nothing is recorded for a partial pattern. StrokesCross leaves its result in CrossingCount
// and c1(), and DistanceToStroke leaves NearestStrokePoint, so these must be read right after the
// call that set them. Y grows downwards throughout.
bool Vert(int e, const char* side = "B") { return IsVerticalLike(e, side); }
bool Horiz(int e, const char* side = "B") { return IsHorizontalLike(e, side); }

// e hangs from the horizontal i: its top on i, reaching below it.
bool HangsFrom(int e, int i)
{
    // A sloping bar is judged by its centre height: with the centre at 100, a top at 110 still
    // counts as on it. The strict comparison of bottoms also keeps i from matching itself, which
    // is why callers need no separate test for that.
    return XInsideSpan(Top(e), Left(i), Right(i), 8) && near(Top(e).Y, C(i).Y, 15) && Bottom(e).Y > Bottom(i).Y;
}

// e stands on the horizontal i: its foot on i, rising above it.
bool StandsOn(int e, int i)
{
    // The strict comparison of tops rules out i itself here too.
    return XInsideSpan(Bottom(e), Left(i), Right(i), 8) && near(Bottom(e).Y, C(i).Y, 15) && Top(e).Y < Top(i).Y;
}
}  // namespace

void finalSetBlock22()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        const int j = FirstElement([&](int j) { return Kind(j) == 1 && HangsFrom(j, i); });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) { return k != j && Kind(k) == 1 && HangsFrom(k, i); });
        if (!IsStrokeIndex(k))
            return;
        // A third hanging element of whatever kind vetoes the match, so this radical needs exactly
        // two strokes below the bar.
        const int m = FirstElement([&](int m) { return m != j && m != k && m != i && IsActiveElement(m) && HangsFrom(m, i); });
        if (IsStrokeIndex(m))
            return;
        AddRadical(1833, i, j, k, 0);
        Fired("R9.22a", {i, j, k}, 1833);
    });
}

void finalSetBlock23()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 9)
            return;
        // The end of i may meet j either at V(j, 1) or at its top, which covers a stroke whose
        // highest point is not V(j, 1).
        const int j = FirstElement([&](int j) {
            return j != i && IsRightFalling(j) && (PointsRoughlyNear(Vn(i), V(j, 1)) || PointsRoughlyNear(Vn(i), Top(j)));
        });
        if (!IsStrokeIndex(j))
            return;
        MergeStrokePair(i, j, 152);
        Fired("R9.23a", {i, j}, 152, "merged as kind");
    });
}

void finalSetBlock24()
{
    // ト: an upright with a stroke starting on it and running off to the right.
    ForEachSeedElement([](int i) {
        if (!Vert(i))
            return;
        // The start of j must lie within a third of the upright's height from it: for a height of
        // 90, closer than 30. Requiring j to reach further right than i also stops i from being
        // its own partner.
        const int j = FirstElement([&](int j) {
            return (KindIs(j, {4, 58}) || (Kind(j) == 20 && HintCode(j) == 37)) && YInsideSpan(V(j, 1), Top(i), Bottom(i), 0)
                   && 3 * DistanceToStroke(V(j, 1), i) < H(i) && Right(j).X > Right(i).X && Left(j).X >= Left(i).X - DU();
        });
        if (!IsStrokeIndex(j))
            return;
        AddRadical(551, i, j, 0, 0);
        Fired("R9.24a", {i, j}, 551);
    });
}

void finalSetBlock25()
{
    ForEachSeedElement([](int i) {
        if (!IsLeftFalling(i))
            return;
        const int j = FirstElement([&](int j) {
            // Hint code 7036 admits a stroke whose kind is not in the list.
            if (!(KindIs(j, {5, 10, 20, 57, 59, 124, 140}) || HintCode(j) == 7036))
                return false;
            const PadPoint v1 = V(j, 1);
            if (!(((XInsideSpan(v1, Left(i), Right(i), 20) || near(v1.X, Right(i).X, 20)) && YInsideStroke(v1, i, 10))
                  || PointsNear(Top(i), v1)))
                return false;
            // j has to reach down into at least the last quarter of i: with i ending at 200 and 80
            // high, the bottom of j must be below 180.
            if (!(Bottom(i).Y - H(i) / 4 < Bottom(j).Y))
                return false;
            // One crossing is allowed if j overshoots i only slightly at its start. Starting at x
            // 100 and crossing at 110, j must extend beyond 160. This verdict is final, so the
            // distance test below applies only to strokes that do not cross.
            if (StrokesCross(i, j))
                return CrossingCount == 1 && 5 * (c1().X - v1.X) < (Right(j).X - c1().X);
            // Without a crossing, j must leave i: its start has to be less than half as far from i
            // as V(j, 2). For chord angles above 2.5 the start may also lie no more than a tenth
            // of i's width to the right of i's top.
            return 2 * DistanceToStroke(v1, i) < DistanceToStroke(V(j, 2), i)
                   && (StrokeChordAngle(i) <= 2.5 || Top(i).X + W(i) / 10 >= v1.X);
        });
        if (!IsStrokeIndex(j))
            return;
        MergeStrokePair(i, j, 31);
        Fired("R9.25a", {i, j}, 31, "merged as kind");
    });
}

void finalSetBlock26()
{
    ForEachSeedElement([](int i) {
        if (!Horiz(i))
            return;
        const int j = FirstElement([&](int j) {
            if (!(Vert(j) && near(Left(j).X, Left(i).X, 15) && YInsideSpan(Top(i), Top(j), Bottom(j), 5) && 4 * H(j) > W(j)))
                return false;
            // The bar may stick out to the left by less than a quarter of what remains on the
            // right: from 100 with a crossing at 110, it must end beyond 150.
            if (StrokesCross(i, j))
                return 4 * (c1().X - Left(i).X) < (Right(i).X - c1().X);
            // A false result from StrokesCross is not enough here; the count must be zero as well
            // before the gap is measured.
            if (CrossingCount != 0)
                return false;
            // This call must come first because it sets NearestStrokePoint. The gap to the left of
            // the bar must be shorter than the bar: starting at 120 with the nearest point at 100,
            // the bar needs a width over 20.
            const int d = DistanceToStroke(Left(i), j);
            return d > 0 && Left(i).X > NearestStrokePoint.X && W(i) > Left(i).X - NearestStrokePoint.X;
        });
        if (!IsStrokeIndex(j))
            return;
        // A stroke around the foot of j decides for 71 and ends the search; the rising-bar
        // patterns below are tried only when there is none.
        const int k = FirstElement([&](int k) {
            return (KindIs(k, {8, 19, 24, 103, 108, 130, 136, 137, 138}) || (Kind(k) == 13 && TagCode2(k) == 1))
                   && XInsideSpan(Bottom(j), Left(k), Right(k), 8) && YInsideSpan(Bottom(j), C(k), Bottom(k), -4);
        });
        if (IsStrokeIndex(k)) {
            AddRadical(71, i, j, k, 0);
            Fired("R9.26a", {i, j, k}, 71);
            return;
        }
        if (!(IsRightFalling(j) && Left(i).Y > Right(i).Y))
            return;
        // The score is how far the top of l lies above the top of j, and the smallest wins. With j
        // at 100, a top at 90 scores 10 and one at 105 scores -5, so the latter is preferred.
        const int l = MinElementBy(
            [&](int l) { return KindIs(l, {32, 37, 47, 53}) && SameYSpan(l, j) && XInsideStroke(Top(j), l, 5); },
            [&](int l) { return Top(j).Y - Top(l).Y; }, 1000);
        if (IsStrokeIndex(l)) {
            AddRadical(649, i, j, l, 0);
            Fired("R9.26b", {i, j, l}, 649);
        } else {
            AddRadical(414, i, j, 0, 0);
            Fired("R9.26b", {i, j}, 414);
        }
    });
}

void finalSetBlock27()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 2)
            return;
        // 27a: two uprights standing on the bar, with a kind 19 and a kind 48 stroke.
        int j = FirstElement([&](int j) { return Vert(j) && StandsOn(j, i); });
        // A miss anywhere in 27a falls through to 27b instead of returning, since the same bar may
        // still carry the simpler pattern.
        if (IsStrokeIndex(j)) {
            const int j0 = j;
            int k = FirstElement([&](int k) { return k != j0 && Vert(k) && StandsOn(k, i); });
            if (IsStrokeIndex(k)) {
                // FirstElement does not sort by position, so the pair is swapped to record the
                // left upright before the right one.
                if (Left(k).X < Left(j).X)
                    std::swap(j, k);
                const int l = FirstElement([&](int l) { return Kind(l) == 19 && XInsideSpan(C(l), Left(i), Right(i), 0); });
                const int m = FirstElement([&](int m) { return Kind(m) == 48 && XInsideSpan(C(m), Left(i), Right(i), -4); });
                if (IsStrokeIndex(l) && IsStrokeIndex(m)) {
                    AddRadical8(3657, i, j, k, l, m, 0, 0, 0);
                    Fired("R9.27a", {i, j, k, l, m}, 3657);
                    return;
                }
            }
        }
        // 27b: two kind 1 strokes standing on it.
        j = FirstElement([&](int j) { return Kind(j) == 1 && StandsOn(j, i); });
        // j comes from a fresh search limited to kind 1, so uprights found for 27a do not carry
        // over.
        if (!IsStrokeIndex(j))
            return;
        const int j0 = j;
        int k = FirstElement([&](int k) { return k != j0 && Kind(k) == 1 && StandsOn(k, i); });
        if (!IsStrokeIndex(k))
            return;
        if (Left(k).X < Left(j).X)
            std::swap(j, k);
        AddRadical(1831, i, j, k, 0);
        Fired("R9.27b", {i, j, k}, 1831);
    });
}

void finalSetBlock28()
{
    // 扌: a wide bar, an upright crossing it and a rising stroke across the
    // upright; without the rising stroke the bar and the upright are 十.
    ForEachSeedElement([](int i) {
        if (!KindIs(i, {2, 3}) || !IsWideElement(i))
            return;
        // Kind 3 is in both lists, hence the explicit test that j is not the bar itself.
        const int j = FirstElement([&](int j) { return j != i && KindIs(j, {1, 3, 4, 16, 25}) && IsTallElement(j) && StrokesCross(i, j); });
        if (!IsStrokeIndex(j))
            return;
        // The rising stroke is drawn right after the upright or right after
        // the bar: 扌's third stroke, not a bar that only happens to cross.
        const int k = FirstElement([&](int k) {
            // The stroke must rise to the right and lie wholly below the bar: with the bar's
            // bottom at 100, its top must be past 100.
            return k != i && k != j && (k == j + 1 || k == i + 1) && KindIs(k, {2, 3}) && Right(k).Y < Left(k).Y
                   && Top(k).Y > Bottom(i).Y && StrokesCross(k, j);
        });
        if (IsStrokeIndex(k)) {
            AddRadical(2064, i, j, k, 0);
            Fired("R9.28a", {i, j, k}, 2064);
        } else {
            AddRadical(211, i, j, 0, 0);
            Fired("R9.28a", {i, j}, 211);
        }
    });
}

void finalSetBlock29()
{
    // 丬-like: an upright, a short bar on its left and a stroke rising from its left, nothing crossing.
    ForEachSeedElement([](int i) {
        if (!Vert(i))
            return;
        const int j = FirstElement([&](int j) {
            // The bar may touch the upright or run past its right edge by up to DU(), but it must
            // start to the left of it.
            return Kind(j) == 2 && Right(j).X <= Right(i).X + DU() && Left(j).X < Left(i).X && YInsideSpan(C(j), Top(i), Bottom(i), 4);
        });
        if (!IsStrokeIndex(j))
            return;
        const int k = FirstElement([&](int k) {
            return Kind(k) == 3 && Left(k).X < Left(i).X && YInsideSpan(C(k), Top(i), Bottom(i), 4) && k != j;
        });
        if (!IsStrokeIndex(k))
            return;
        // The veto covers active elements other than the three members; whether j or k crosses i
        // is not tested here.
        const int x = FirstElement([&](int x) { return x != j && x != k && x != i && IsActiveElement(x) && StrokesCross(x, i); });
        if (IsStrokeIndex(x))
            return;
        AddRadical(1042, i, j, k, 0);
        Fired("R9.29a", {i, j, k}, 1042);
    });
}

}  // namespace recogniser::finalset
