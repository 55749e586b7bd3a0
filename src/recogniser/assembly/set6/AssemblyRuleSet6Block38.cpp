// Assembly set 6, block 38: a left-falling stroke and its right-falling
// partners, taken in turns, the nearest after the last one each time. A
// crossing pair builds the X-shaped and roofed radicals; a pair that only
// touches at the top or the bottom is completed after the turns with dots,
// small strokes and hooks.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Left-falling strokes serve as seeds, and for each one the later kind-4 and kind-7 strokes are
// tried as partners until a contact flag is raised, the seed is absorbed or no candidate remains.
// A partner with one clear crossing goes through rule6_320 and rule6_321, which hands down to
// rule6_322 and rule6_323; the others go to rule6_324. One Seed carries the pair, its crossing
// point and the flags from the turns to the finishing rules. StrokesCross and DistanceToStroke
// leave their points in shared globals, so a result must be read or copied before the next such
// call.
int U() { return DrawingUnit; }

// One instance lasts for all turns of a seed and its flags are not cleared between turns. F1 or F2
// ends the turns, so the finishing rules see the pair that raised it.
struct Seed {
    int i = 0;
    int j = 0;          // the partner of the current (or last) turn
    bool F1 = false;    // the pair meets at the top
    bool F2 = false;    // the pair meets at the bottom
    // Raised in rule6_323 when rule6_320 has set F1 in the same turn; rule6_328 does nothing
    // without it.
    bool F3 = false;    // a crossing pair met after F1
    PadPoint c0{};      // where i and j crossed, as the turn's test left it
};

// Callers set the mark whether or not their addRadical succeeded.
void tagPartner72(const char* label, int j)
{
    El(j).Tags(8) = 72;
    TraceRuleWith(TraceSet, label, [&] { return "stroke " + std::to_string(j) + " tagged 72"; });
}

// R6.320: a crossing pair under a bar with a vertical at its left foot.
void rule6_320(Seed& s)
{
    // Besides looking for 1072, this sets the contact flags that rule6_323 reads later in the same
    // turn, so it has to run before rule6_321.
    const int i = s.i, j = s.j;
    const PadPoint c0 = s.c0;
    if (!(Kind(j) == 4 && Kind(i) == 3))
        return;
    const int k = FirstElement([&](int k) {
        // Y grows downwards: the foot of k must lie close to the seed's left part, and its top
        // must be above the crossing.
        return IsVerticalLike(k, "B") && k != i && k != j && StrokeChordAngle(k) < 2.0
               && ((PointInsideBox(Bottom(k), Left(i), c0, 20, 0) && 4 * DistanceToStroke(Bottom(k), i) < H(k))
                   || (PointsAdjacent(Bottom(k), Left(i)) && Left(i).X <= Bottom(k).X))
               && Top(k).Y < c0.Y;
    });
    if (found(k)) {
        // The top of k has to fall in the left half of the bar, and the bar must end near the
        // seed's right end.
        const int l = FirstElement([&](int l) {
            return Kind(l) == 2 && XInsideSpan(Top(k), Left(l), Centre(l), 0)
                   && Left(l).Y + ElementWidthPart(l, 5) > Top(k).Y && Left(l).Y - ElementHeightPart(k, 7) < Top(k).Y
                   && near(Right(l).X, Right(i).X, 5) && Right(l).Y < Right(i).Y + U();
        });
        if (found(l))
            addRadical("R6.320", 1072, i, j, k, l);
    }
    // F1 means the crossing is close to the partner's left end: 10 from the left and 50 from the
    // right gives 40 < 50 and sets it, while 10 and 40 does not. It is tested even when 1072 was
    // added.
    if (4 * PointDistance(c0, Left(j)) < PointDistance(Right(j), c0))
        s.F1 = true;
    // F2 here needs the crossing close to the seed's right end, for example 8 against 50 from the
    // left, and the seed's top nearer to the partner than the partner's top is to the seed.
    if (5 * PointDistance(c0, Right(i)) < PointDistance(Left(i), c0)
        && DistanceToStroke(Top(i), j) < DistanceToStroke(Top(j), i))
        s.F2 = true;
}

// R6.323: a crossing pair with neither bar nor frame.
void rule6_323(Seed& s)
{
    // The last step of the chain from rule6_321. F2 ends it at once, and the searches for q, r and
    // t decide between the radicals with a bar and those of the bare pair.
    const int i = s.i, j = s.j;
    if (!(Kind(j) == 4 && Kind(i) == 3 && !s.F2))
        return;
    if (IsHorizontalLike(i, "L") && IsVerticalLike(j, "R") && !YInsideSpan(s.c0, Top(j), Bottom(j), 4))
        return;
    // With a top contact the decision is put off: rule6_328 chooses among 317, 636 and 72 after
    // the dots and roofs have been tried.
    if (s.F1) {
        s.F3 = true;
        return;
    }
    const int q = FirstElement([&](int q) {
        return Kind(q) == 2 && PointsNear(Right(q), Top(i)) && Left(q).X < Left(j).X + U()
               && Left(q).Y - ElementHeightPart(j, 10) < Top(j).Y;
    });
    // One past the last element counts as not found, so r and t read as missing when their
    // searches are skipped.
    int r = PadElementCount + 1;
    if (found(q))
        r = FirstElement([&](int r) { return IsLeftFalling(r) && PointInsideBox(Left(q), Top(r), Bottom(r), -5, 0); });
    int t = PadElementCount + 1;
    if (IsHorizontalLike(j, "R"))
        t = FirstElement([&](int t) {
            if (Kind(t) == 4 && YInsideStroke(Top(t), i, 5) && XInsideStroke(Left(t), j, 5))
                return true;
            // StrokesCross stands last in this condition so that CrossingPoints[1] belongs to i
            // and t when the next line reads it.
            if (!(IsLeftFalling(t) && t != j && XInsideStroke(Top(t), i, 5) && YInsideStroke(Centre(i), t, 5)
                  && StrokesCross(i, t)))
                return false;
            // The crossing must lie beyond the leftmost fifth of the seed: on a seed from x = 0 to
            // 100, x = 30 passes (120 > 70) and x = 15 fails (60 > 85).
            return 4 * (CrossingPoints[1].X - Left(i).X) > Right(i).X - CrossingPoints[1].X;
        });
    if (found(q) && !found(r)) {
        // A bar drawn more than two places before the seed, centred left of both strokes and wider
        // than 1.5 seed heights, gets no radical. The return below still ends the rule, so the
        // bare-pair codes are not tried either.
        if (!(q + 2 < i && Centre(q).X < Left(i).X && Centre(q).X < Left(j).X && 1.5 * H(i) < W(q))) {
            const bool added = StrokeBendSense(j) == 1 ? addRadical("R6.323", 175, i, j, q, 0)
                                                       : addRadical("R6.323", 907, i, j, q, 0);
            // The key point is written only after a successful add, when the current radical is
            // the one just made.
            if (added)
                currentRadical().KeyPointA = Left(q);
        }
        return;
    }
    // This reads the shared crossing result, so any crossing test added or moved above this line
    // affects the check that follows.
    const PadPoint c1 = CrossingPoints[1];
    // The crossing must be more than a fifth of the seed's length from its right end: over 20 for
    // a length of 100. A found t also blocks the radicals below.
    if (5 * PointDistance(c1, Right(i)) <= StrokeLength(i) || found(t))
        return;
    if (IsHorizontalLike(i, "L") && IsVerticalLike(j, "R")) {
        addRadicalIfInOrder("R6.323", 211, i, j, 0, 0);
        return;
    }
    // A partner under half the seed's length, such as 45 against 100, gives 317. Like 211 above,
    // it returns before the partner is tagged.
    if (2 * StrokeLength(j) < StrokeLength(i)) {
        addRadicalIfInOrder("R6.323", 317, i, j, 0, 0);
        return;
    }
    if (StrokeBendSense(j) == 1)
        addRadical("R6.323", 636, i, j, 0, 0);
    else
        addRadical("R6.323", 72, i, j, 0, 0);
    tagPartner72("R6.323", j);
}

// R6.322: a crossing pair without the bar of R6.321; a kind-66 roof.
void rule6_322(Seed& s)
{
    const int i = s.i, j = s.j;
    const int n = FirstElement([&](int n) {
        return Kind(n) == 66 && IsWithinYSpanOf(n, i) && XInsideSpan(Top(i), Left(n), Right(n), 7)
               && Centre(n).Y < Top(j).Y;
    });
    if (!found(n)) {
        rule6_323(s);
        return;
    }
    // The kind-2 bar of rule6_321 was not found, so any horizontal-like stroke will do here, even
    // one level with the seed's top.
    const int m = FirstElement([&](int m) {
        return IsHorizontalLike(m, "B") && m != j && XInsideStroke(Top(i), m, 10) && Bottom(m).Y >= Top(i).Y
               && (Left(m).X < Left(j).X || near(Left(j).X, Left(m).X, 10)) && Top(j).Y > Left(m).Y - U();
    });
    if (found(m))
        addRadical("R6.322", 701, i, j, m, n);
    else
        addRadical("R6.322", 830, i, j, n, 0);
}

// R6.321: a crossing pair under a bar.
void rule6_321(Seed& s)
{
    const int i = s.i, j = s.j;
    // The seed has to stick out above the bar, the bar must start about as far left as the partner
    // or further, and the partner may begin at most one unit above the bar's left end.
    const int m = FirstElement([&](int m) {
        return Kind(m) == 2 && XInsideStroke(Top(i), m, 10) && Top(i).Y + ElementHeightPart(i, 20) < Top(m).Y
               && (Left(m).X < Left(j).X || near(Left(j).X, Left(m).X, 10)) && Top(j).Y > Left(m).Y - U();
    });
    if (!found(m)) {
        rule6_322(s);
        return;
    }
    const int n = FirstElement([&](int n) {
        return Kind(n) == 66 && IsWithinYSpanOf(n, i) && XInsideStroke(Top(i), n, 7) && Bottom(m).Y < Top(n).Y
               && Centre(n).Y < Top(j).Y;
    });
    if (found(n)) {
        addRadical("R6.321", 701, i, j, m, n);
        return;
    }
    // A flat partner ends the rule without a radical: height 20 and width 60 gives 60 <= 60.
    if (3 * H(j) <= W(j))
        return;
    // The test is repeated to refresh CrossingPoints[1] after the searches. The ratio turns away a
    // crossing right at the partner's top: distances 10 and 60 pass (70 > 60), 10 and 80 do not.
    if (StrokesCross(i, j)
        && 7 * PointDistance(CrossingPoints[1], Top(j)) > PointDistance(CrossingPoints[1], Right(j))) {
        const int o = FirstElement([&](int o) {
            return DotAtUpperRight(o, m, 2)
                   || (KindIs(o, {10, 20}) && IsWithinXSpanOf(o, m) && Left(o).Y > Top(i).Y
                       && near(Bottom(o).Y, Right(m).Y, 15));
        });
        if (IsVerticalLike(i, "L")) {
            // For an upright seed, another kind-3 stroke that starts at the bar's level and ends
            // at the seed's top withholds all three radicals below.
            const int p = FirstElement([&](int p) {
                return Kind(p) == 3 && p != i && near(Top(p).Y, Bottom(m).Y, 10) && near(Right(p).X, Top(i).X, 10);
            });
            if (found(p))
                return;
        }
        if (found(o))
            KindIs(o, {10, 20}) ? addRadical("R6.321", 3739, i, j, m, o) : addRadical("R6.321", 3712, i, j, m, o);
        else
            addRadical("R6.321", 515, i, j, m, 0);
        return;
    }
    if (Kind(i) == 1) {
        El(i).Tags(4) = 4444;
        TraceRuleWith(TraceSet, "R6.321", [&] { return "stroke " + std::to_string(i) + " tagged 4444"; });
    } else {
        addRadical("R6.321", 17, i, j, m, 0);
    }
}

// R6.324: a pair that does not cross: touching ends, or contact at the top
// (F1) or the bottom (F2).
void rule6_324(Seed& s)
{
    // Also receives pairs that do cross, when the crossing is too near a lower end, is not the
    // only one, or the partner's tag 3 is 94.
    const int i = s.i, j = s.j;
    if (Kind(i) != 3)
        return;
    const PadPoint c0 = s.c0;
    // A crossing within a fifth of both lengths from both bottoms gives 260: for two strokes of
    // length 100, at most 20 from each foot.
    if (c0.X > 0 && 5 * PointDistance(c0, Bottom(i)) <= StrokeLength(i)
        && 5 * PointDistance(c0, Bottom(j)) <= StrokeLength(j)) {
        addRadical("R6.324", 260, i, j, 0, 0);
        return;
    }
    // d is the gap between the partner's first point and the seed; the nearest point is copied
    // because the later distance call replaces it.
    int d = DistanceToStroke(V(j, 1), i);
    PadPoint np = NearestStrokePoint;
    // A gap under a tenth of the seed's length picks height part 12, otherwise 3. With length 100,
    // d = 5 gives 12 and d = 10 gives 3.
    int g = StrokeLength(i) > 10 * d ? 12 : 3;
    // The partner must reach past two thirds of the seed's width and height: for a seed 90 wide,
    // its right end lies more than 60 from the seed's left.
    if (Left(i).X + 2 * (W(i) / 3) < Right(j).X && Top(i).Y + 2 * (H(i) / 3) < Bottom(j).Y
        && StrokeLength(j) > 2 * d && StrokeLength(i) > 2 * d && 7 * d < DrawingSize
        && Top(i).Y + ElementHeightPart(i, g) < Top(j).Y && YInsideSpan(np, V(i, 1), Vn(i), 5)
        && (XInsideSpan(np, V(i, 1), Vn(i), 5) || near(np.X, Right(i).X, 20))) {
        s.F1 = true;
        TraceRule(TraceSet, "R6.324", "the pair meets at the top");
    }
    // The bottom contact is tried only without a top contact and with level feet, so this rule
    // raises at most one of the two flags.
    if (s.F1 || !near(Bottom(i).Y, Bottom(j).Y, 5))
        return;
    // The same measurement with the roles exchanged: the seed's first point against the partner.
    d = DistanceToStroke(V(i, 1), j);
    np = NearestStrokePoint;
    g = StrokeLength(j) > 10 * d ? 12 : 3;
    if (Right(j).X - 2 * (W(j) / 3) > Left(i).X && Top(j).Y + 2 * (H(j) / 3) < Bottom(i).Y
        && StrokeLength(i) > 2 * d && StrokeLength(j) > 2 * d && 7 * d < DrawingSize
        && Top(j).Y + ElementHeightPart(j, g) < Top(i).Y && YInsideSpan(np, V(j, 1), Vn(j), 8)
        && (XInsideSpan(np, V(j, 1), Vn(j), 5) || near(np.X, Left(j).X, 15))) {
        s.F2 = true;
        TraceRule(TraceSet, "R6.324", "the pair meets at the bottom");
    }
}

// R6.328: a crossing pair met after the top contact.
void rule6_328(const Seed& s)
{
    const int i = s.i, j = s.j;
    // Earlier rules may have absorbed the seed, hence the activity check. The crossing is tested
    // again because their searches have overwritten the shared points.
    if (!(s.F3 && IsActiveElement(i) && StrokesCross(i, j)))
        return;
    const PadPoint c2 = CrossingPoints[1];
    // The crossing must keep away from both tops: 10 from the seed's top and 50 from its left end
    // fails, since 40 > 50 is false.
    if (!(4 * PointDistance(c2, Top(i)) > PointDistance(c2, Left(i))
          && 4 * PointDistance(c2, Top(j)) > PointDistance(c2, Right(j))))
        return;
    if (2 * StrokeLength(j) < StrokeLength(i)) {
        addRadical("R6.328", 317, i, j, 0, 0);
        return;
    }
    if (StrokeBendSense(j) == 1)
        addRadical("R6.328", 636, i, j, 0, 0);
    else
        addRadical("R6.328", 72, i, j, 0, 0);
    tagPartner72("R6.328", j);
}

// R6.325 to R6.328: the pair meeting at the top, completed by dots, a
// kind-31 or kind-10/20 roof, a merge into kind 29, or 613.
void rules6_325To6_328(Seed& s)
{
    // The completions are tried in order, and found(b) and found(p) decide which later ones may
    // run. Most exits without a completed 613, merge or roof pass through rule6_328.
    const int i = s.i, j = s.j;
    // R6.325
    int c = 0;
    for (int e = 1; e <= PadElementCount; ++e) {
        if (!(e != j && IsWithinYSpanOf(e, i) && IsActiveElement(e) && Kind(e) != 33
              && XInsideSpan(Top(i), Left(e), Right(e), 0) && StrokesCross(i, e)))
            continue;
        // Crossing points count from 1, and the size check keeps p inside the array. A stroke that
        // crosses the seed's upper part twice counts twice, which alone stops the rule.
        for (int p = 1; p <= CrossingCount && p < int(CrossingPoints.size()); ++p)
            if (CrossingPoints[p].Y < Top(i).Y + ElementHeightPart(i, 2))
                ++c;
    }
    if (c >= 2)
        return;
    int a = MinElementBy(
        [&](int e) {
            return e != i && e != j && IsDotStroke(e, 3, 3) && Left(i).X - W(i) < Right(e).X
                   && Right(e).X < Top(i).X + U() && YInsideSpan(Bottom(e), Top(i), Bottom(i), 5)
                   && Top(e).Y >= Top(i).Y - ElementHeightPart(i, 10);
        },
        [&](int e) { return DistanceToStroke(Right(e), i); });
    int b = PadElementCount + 1;
    if (found(a)) {
        // The right dot is ranked by its distance to whichever of the two strokes is nearer, as it
        // may sit beside either.
        b = MinElementBy(
            [&](int e) {
                return e != i && e != j && e != a && IsDotStroke(e, 3, 3) && Top(i).X - U() < Left(e).X
                       && Left(e).X < Right(j).X + W(i) && YInsideStroke(Bottom(e), i, 7)
                       && Top(e).Y >= Top(i).Y - ElementHeightPart(i, 10);
            },
            [&](int e) {
                const int di = DistanceToStroke(Left(e), i);
                const int dj = DistanceToStroke(Left(e), j);
                return std::min(di, dj);
            });
    } else {
        // Without a left dot, one small mark under the seed's top can stand for both dots; a and b
        // then hold the same index.
        a = FirstElement([&](int a) {
            return IsSmallMarkElement(a) && XInsideSpan(Top(i), Left(a), Right(a), 5) && Top(a).Y > Top(i).Y
                   && Centre(j).Y > Bottom(a).Y;
        });
        if (found(a))
            b = a;
    }
    if (found(b) && !SequenceMode) {
        const int o = FirstElement([&](int o) {
            return IsDotStroke(o, 3, 3) && o != j && o != a && o != b && Left(i).X - W(i) < Right(o).X
                   && Right(o).X < Top(i).X + U() && IsWithinYSpanOf(o, i);
        });
        // 291 is withheld only when all of this holds: a third dot at the left, a seed whose first
        // segment type is 1, no crossing, and a short partner, such as length 40 (60) against a
        // seed height of 100.
        if (!(found(o) && El(i).SegmentTypes[1] == 1 && !StrokesCross(i, j) && 1.5 * StrokeLength(j) < H(i)))
            addRadical("R6.325", 291, i, j, a, b);
    }
    // R6.326
    int p = PadElementCount + 1;
    if (!found(b) || SequenceMode) {
        p = FirstElement([&](int p) {
            return Kind(p) == 31 && El(p).Tags(11) == 15 && XInsideSpan(Top(i), El(p).AuxPoints(1), Right(p), 10)
                   && near(Top(i).Y, El(p).AuxPoints(1).Y, 10);
        });
        if (found(p)) {
            // Another recognised element beneath the end of p withholds 239, but p still counts as
            // found, so the merge and 613 are skipped.
            const int q = FirstElement([&](int q) {
                return IsRecognizedElement(q) && !IsListedWith(q, p) && q != i && q != j && q != p
                       && XInsideSpan(Vn(p), Left(q), Right(q), 0) && YInsideSpan(Top(q), Top(p), Bottom(i), 5);
            });
            if (!found(q))
                addRadical("R6.326", 239, i, j, p, 0);
        }
    }
    if (!found(p) && !found(b)) {
        const int r = FirstElement([&](int r) {
            return KindIs(r, {10, 20}) && IsWideElement(r) && XInsideSpan(Top(i), Left(r), Right(r), 10)
                   && near(Top(i).Y, Top(r).Y, 20);
        });
        if (found(r)) {
            // The wide roof needs a kind-3 stroke at its left end, less than twice as tall as the
            // roof is wide. Without it the search goes on to R6.327.
            const int t = FirstElement([&](int t) {
                return Kind(t) == 3 && PointInsideBox(Left(r), Top(t), Bottom(t), 0, 10) && H(t) < 2 * W(r);
            });
            if (found(t)) {
                addRadical("R6.326", 239, i, j, r, t);
                return;
            }
        }
    }
    if (found(p) || found(b) || s.F2) {
        rule6_328(s);
        return;
    }
    // R6.327
    if (El(i).Tags(10) == 4444 && IsWithinYSpanOf(j, i) && 2 * H(j) <= H(i)) {
        rule6_328(s);
        return;
    }
    if (PointsNear(Top(i), Top(j))) {
        // Called only to set NearestStrokePoint; the returned distance is not used.
        DistanceToStroke(V(j, 1), i);
        const PadPoint np = NearestStrokePoint;
        // A contact in the first third of the seed's length rules out the merge and 613: 25 along
        // a seed of 90 gives 75 < 90.
        if (3 * PointDistance(np, V(i, 1)) < StrokeLength(i)
            || PointDistance(np, V(i, 1)) <= 2 * std::abs(Bottom(j).Y - Bottom(i).Y)) {
            rule6_328(s);
            return;
        }
    }
    // 0 also reads as not found, which is the result when the pair is not wider than it is high or
    // the partner is too short.
    int k = 0;
    if (Right(j).X > Right(i).X && 2 * StrokeLength(j) > StrokeLength(i)
        && Right(j).X - Left(i).X > std::max(Bottom(i).Y, Bottom(j).Y) - Top(i).Y)
        k = FirstElement([&](int k) {
            return IsActiveElement(k) && Kind(k) != 4 && Left(k).X > Left(i).X - U() && Right(k).X < Right(j).X + U()
                   && Top(k).Y > Top(j).Y && Top(k).Y < Bottom(i).Y + 1.5 * H(i);
        });
    // No merge when k and k + 1 are a second kind-3 and kind-4 pair with the same spans as this
    // one. The test k < PadElementCount must come first, since it keeps k + 1 on the pad.
    if (found(k)
        && !(k < PadElementCount && Kind(k) == 3 && Kind(k + 1) == 4 && SameXSpan8(k, i) && SameXSpan8(k + 1, j)
             && PointInsideBox(Top(k + 1), Top(k), Bottom(k), 10, 10))) {
        mergeTraced("R6.327", i, j, 29, [&] { MergeStrokePairIfAdjacent(i, j, 29); });
        return;
    }
    if (StrokeChordAngle(j) > 1.3 && Bottom(i).Y + ElementHeightPart(i, 3) < Bottom(j).Y)
        return;
    int u = 0;
    // The bound keeps i + 2 on the pad, and the call has to precede the comparison because it
    // fills u.
    if (IsVerticalLike(i, "L") && i + 1 < PadElementCount && LeftFallerMeetsStroke(i + 1, i, u, false) && u == i + 2)
        return;
    addRadicalIfInOrder("R6.327", 613, i, j, 0, 0);
}

// R6.329: the pair meeting at the bottom, with nothing across the partner.
void rule6_329(const Seed& s)
{
    const int i = s.i, j = s.j;
    // Runs after the top-contact rules too, so the kind is checked again in case the seed has been
    // absorbed.
    if (!(s.F2 && Kind(i) == 3))
        return;
    // The partner's foot must not end well above the seed's. Tiny pairs are exempt if the seed's
    // top lies beside the partner: with a field height of 2000, lengths under 100 and 200.
    if (!(Bottom(i).Y - ElementHeightPart(i, 3) < Bottom(j).Y)
        && !(20 * StrokeLength(i) < QuilloFieldHeight && 10 * StrokeLength(j) < QuilloFieldHeight
             && PointInsideBox(Top(i), Top(j), Bottom(j), 0, 5)))
        return;
    const int t0 = FirstElement([&](int t) { return CrossesHorizontal(j, t, Bottom(j).Y - ElementHeightPart(j, 5)); });
    int t = PadElementCount + 1;
    // For an upright partner, a similar right-falling stroke to its right with nothing between
    // them also blocks 628.
    if (!found(t0) && IsVerticalLike(j, "R"))
        t = FirstElement([&](int t) {
            return t != j && IsRightFalling(t) && Top(t).X > Top(j).X && IsWithinYSpanOf(t, j)
                   && SameYSpanLoose(t, i) && NothingBetweenHorizontally(j, t);
        });
    if (found(t0) || found(t))
        return;
    if (addRadical("R6.329", 628, i, j, 0, 0))
        currentRadical().ExtraWords(3) = 1878;
    tagPartner72("R6.329", j);
}

// R6.319: the turns of one seed.
void rule6_319(int i)
{
    if (!IsLeftFalling(i))
        return;
    Seed s;
    s.i = i;
    for (;;) {
        const int from = s.j;
        // The nearest candidate is taken, but only among indices above the last partner. If 3 and
        // 5 both qualify and 5 is nearer, 5 is tried and 3 is passed over. The rising index also
        // guarantees that the loop ends.
        const int j = MinElementBy(
            [&](int e) {
                return e > from && KindIs(e, {4, 7}) && Right(e).X > Left(i).X && Bottom(e).Y > Top(i).Y
                       && Bottom(e).Y < Bottom(i).Y + H(i);
            },
            [&](int e) { return PointDistance(Centre(e), Centre(i)); });
        if (!found(j))
            break;
        s.j = j;
        const bool cross = StrokesCross(i, j);
        s.c0 = CrossingPoints[1];
        // A clear crossing is single and away from both feet: for two strokes of length 80, more
        // than 10 from the seed's bottom and more than 16 from the partner's.
        if (cross && CrossingCount == 1 && 8 * PointDistance(s.c0, Bottom(i)) > StrokeLength(i)
            && 5 * PointDistance(s.c0, Bottom(j)) > StrokeLength(j) && El(j).Tags(3) != 94) {
            rule6_320(s);
            rule6_321(s);
        } else {
            rule6_324(s);
        }
        if (s.F1 || s.F2 || Kind(i) == KindAbsorbed)
            break;
    }
    // Zero means that no partner was ever found; otherwise s.j still names the last one tried,
    // which the rules below use.
    if (s.j == 0)
        return;
    if (s.F1 && Kind(i) == 3)
        rules6_325To6_328(s);
    rule6_329(s);
}

}  // namespace

void ruleSet6Block38() { ForEachSeedElement(rule6_319); }

}  // namespace recogniser::set6b
