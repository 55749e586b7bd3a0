// Assembly set 6, blocks 65 to 79: kana built from hooks, loops and bends
// (a hook crossed by a vertical, a hook over a vertical, hooks under a dot,
// kind-141 elements, loops with a stroke at their left end merged into one
// element, the merged loops with a vertical, two dots over a hook) and a
// tall stroke standing on a hook.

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
#include <cstdint>
#include <utility>

namespace recogniser::set6b {

namespace {

using namespace shorthand;

// Read anew on each call, so the margins in these rules follow the current DrawingUnit and not a
// copy taken earlier.
int U() { return DrawingUnit; }


// These kinds may serve as the upper stroke in R6.365 and as the third stroke in R6.367. Widening
// the list loosens both rules.
bool kanaStrokeKind(int k) { return KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}); }

// R6.363: a hook crossed once by a vertical.
void rule6_363(int i)
{
    if (!(KindIs(i, {5, 10, 140}) && Vn(i).X > V(i, 1).X))
        return;
    // CrossingCount is read straight after StrokesCross and belongs to that call, so the two tests
    // must stay in this order. The last test keeps the vertical's top away from the hook's first
    // vertex: with W(i) of 50 the distance must be more than 5.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 4}) && El(j).Tags(10) != 285 && Top(j).X - 3 * U() <= Bottom(j).X
               && Top(j).Y < Left(i).Y && Bottom(i).Y + ElementHeightPart(i, 5) < Bottom(j).Y && StrokesCross(i, j)
               && CrossingCount == 1 && 10 * PointDistance(V(i, 1), Top(j)) > W(i);
    });
    if (!found(j))
        return;
    // The result is judged by whether CurrentRadical moved, so the trace line appears only when a
    // radical was really added.
    const int before = CurrentRadical;
    AddRadicalIfCompleteFlagged(7036, i, j, 0, 0);
    if (CurrentRadical != before)
        TraceRule(TraceSet, "R6.363", "added radical 7036 from " + memberList({i, j}));
}

// R6.364: a hook with a vertical or left-falling stroke under it.
void rule6_364(int i)
{
    if (!KindIs(i, {5, 10, 15, 98, 124, 128, 140}))
        return;
    // Slack for how far below the hook's bottom the lower stroke may start. With a hook bottom at
    // 100 and a unit of 10, a top at 109 still passes outside SequenceMode, while inside it the
    // top must be above 100.
    const int d = SequenceMode ? 0 : U();
    // Y grows downwards, so the stroke must start below the hook's top and end below its bottom. A
    // left-falling stroke must also be steep enough: H(j) of 10 allows W(j) of 12 but not 13. Kind
    // 15 has to meet one further depth condition, either at the stroke's top or at its bottom.
    const int j = FirstElement([&](int j) {
        return (IsVerticalLike(j, "B") || (IsLeftFalling(j) && 1.3 * H(j) > W(j))) && Bottom(j).Y > Bottom(i).Y
               && (XInsideSpan(Top(j), Left(i), Right(i), 5) || near(Top(j).X, Vn(i).X, 15)) && Top(i).Y < Top(j).Y
               && Top(j).Y < Bottom(i).Y + d
               && (Kind(i) != 15 || Top(i).Y + ElementHeightPart(i, 4) <= Top(j).Y
                   || Bottom(i).Y + ElementHeightPart(i, 2) <= Bottom(j).Y);
    });
    if (!found(j))
        return;
    // In SequenceMode 7001 is withheld when the stroke hardly reaches below the hook and also
    // starts clearly to the right of the hook's end.
    if (!(SequenceMode && Bottom(i).Y + ElementHeightPart(i, 5) > Bottom(j).Y
          && Top(j).X - ElementWidthPart(j, 10) > Vn(i).X))
        addRadicalIfComplete("R6.364", 7001, i, j, 0, 0);
    // Adding 7001 can absorb the hook. Without this exit an absorbed element could be used a
    // second time for radical 24.
    if (Kind(i) == KindAbsorbed)
        return;
    // This search also runs when 7001 was withheld or did not complete. It wants a third stroke
    // that j crosses near its foot.
    const int k = FirstElement(
        [&](int k) { return CrossesHorizontal(j, k, Bottom(j).Y - ElementHeightPart(j, 3)); });
    if (found(k))
        addRadicalIfInOrder("R6.364", 24, i, j, k, 0);
}

// R6.365: a hook under a dot or a short stroke.
void rule6_365(int i)
{
    if (!(KindIs(i, {5, 10, 15, 25, 98}) || (Kind(i) == 20 && SequenceMode)))
        return;
    // The upper stroke must have its centre above the hook's top but must not float too high: with
    // the hook's top at 100 and H(i) of 40, its bottom has to lie below 60. The wider side
    // tolerance is granted only to the stroke drawn directly before the hook.
    const int j = FirstElement([&](int j) {
        if (!((IsDotStroke(j, 3, 2) || kanaStrokeKind(j)) && Centre(j).Y < Top(i).Y
              && Top(i).Y - H(i) < Bottom(j).Y))
            return false;
        if (!(XInsideStroke(Centre(j), i, 20)
              || ((SequenceMode || PadElementCount == 2) && j + 1 == i && XInsideStroke(Right(j), i, 40)
                  && Left(i).X - W(i) < Left(j).X)))
            return false;
        if (!NothingBetweenVertically(j, i))
            return false;
        // A vertical counts as a short stroke up to half the hook's height, so H(i) of 40 allows
        // H(j) up to 20.
        if (IsVerticalLike(j, "B") && !(2 * H(j) <= H(i)))
            return false;
        if (SequenceMode) {
            if (KindIs(j, {5, 15, 98}) && !(2 * H(j) <= H(i)))
                return false;
            // In SequenceMode the vertical must also nearly reach the hook: a stroke of length 40
            // may end at most 10 away from it.
            if (IsVerticalLike(j, "B") && !(4 * DistanceToStroke(Bottom(j), i) <= StrokeLength(j)))
                return false;
        }
        return true;
    });
    if (!found(j))
        return;
    // Three findings veto the rule: a recognised element lying within the hook's width and ending
    // above its bottom, a vertical starting at the hook's first vertex, or a kind 1 or 3 stroke
    // level with that vertex that ends at the hook's bottom height. In those cases the hook has
    // another partner.
    const int k = FirstElement([&](int k) {
        if (IsRecognizedElement(k) && k != j && k != i && Bottom(k).Y < Bottom(i).Y
            && Top(k).Y > Top(j).Y - H(j) && XInsideStroke(Right(k), i, 0)
            && Left(k).X > Left(i).X - ElementWidthPart(i, 4) && XInsideStroke(Left(k), i, 0)
            && Right(k).X < Right(i).X + ElementWidthPart(i, 4))
            return true;
        if (IsVerticalLike(k, "B") && k != j && PointsNear(Top(k), V(i, 1)))
            return true;
        return KindIs(k, {1, 3}) && YInsideStroke(V(i, 1), k, 10) && near(V(i, 1).X, Top(k).X, 10)
               && near(Bottom(i).Y, Bottom(k).Y, 8) && NothingBetweenHorizontally(k, i);
    });
    // Zero stands for "none" here, because the search below runs only in SequenceMode and found(l)
    // is tested in either case.
    int l = 0;
    if (SequenceMode && IsHorizontalLike(j, "B")) {
        // A second horizontal of like span above j makes j the lower of two stacked bars, not a
        // lone stroke over the hook.
        l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "L") && SameXSpan3(l, j) && Top(l).Y < Top(j).Y && NothingBetweenVertically(l, j);
        });
    }
    if (found(k) || found(l))
        return;
    // This pair is settled as 303 alone. The return keeps 6003 from being tried on it even when
    // 303 does not complete.
    if (KindIs(i, {5, 10}) && Kind(j) == 2) {
        addRadicalIfComplete("R6.365", 303, i, j, 0, 0);
        return;
    }
    int p = 0;
    // A left-falling stroke that meets the hook blocks 6003.
    const int m = FirstElement([&](int m) { return LeftFallerMeetsStroke(m, i, p, false); });
    if (!found(m))
        addRadicalIfComplete("R6.365", 6003, i, j, 0, 0);
}

// R6.366: kind 141 re-kinded to 43 or 31, or katakana 7003 / 7046.
void rule6_366(int i)
{
    if (Kind(i) != 141)
        return;
    // The element's end may drop at most one and a half times as far below its top as its start
    // does. With the top at 100 and the start at 120, the end may lie down to 130.
    if (Vn(i).Y <= Top(i).Y + 1.5 * (V(i, 1).Y - Top(i).Y) && IsWideElement(i)) {
        setKind("R6.366", i, 43);
        return;
    }
    // A lone element stays kind 141 here, so that the two readings below can still be tried on it.
    // It is re-kinded only when more than dots remains on the pad.
    if (1.3 * H(i) > W(i) && !OnlyDotsLeft(i, 0, 0, 0)) {
        setKind("R6.366", i, 31);
        return;
    }
    // The choice between the codes depends on the search alone: when a stroke is found and 7003
    // does not complete, 7046 is not tried instead.
    const int j = FirstElement([&](int j) { return MeetsStrokeFromAbove(j, i, 2, 5); });
    if (found(j))
        addRadicalIfComplete("R6.366", 7003, i, j, 0, 0);
    else
        addRadicalIfComplete("R6.366", 7046, i, 0, 0, 0);
}

// R6.367: kinds 104, 115 and 132 with a crossing stroke.
void rule6_367(int i)
{
    if (!KindIs(i, {104, 115, 132}))
        return;
    // The crossing stroke's bottom must lie, within the tolerance, between the element's top and
    // its second aux point, so a bar crossing further down is ignored.
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "L") && YInsideSpan(Bottom(j), Top(i), El(i).AuxPoints(2), 20) && StrokesCross(j, i);
    });
    if (!found(j))
        return;
    if (Kind(i) == 104) {
        addRadicalIfComplete("R6.367", 6013, i, j, 0, 0);
    } else if (Kind(i) == 115) {
        addRadicalIfComplete("R6.367", 6033, i, j, 0, 0);
    } else {
        // Kind 132 shares code 6033 with kind 115 but needs a third stroke, inside its height and
        // to the right of its top. Without one nothing is added.
        const int k = FirstElement(
            [&](int k) { return kanaStrokeKind(k) && IsWithinYSpanOf(k, i) && Left(k).X > Top(i).X; });
        if (found(k))
            addRadicalIfComplete("R6.367", 6033, i, j, k, 0);
    }
}

// Merges j into i as `kind`; for a hooked j the loop keeps j's
// last-but-one vertex as its first aux point.
void mergeKeepingBend(const char* label, int i, int j, int kind)
{
    // The vertex is copied before the merge, since merging rewrites the strokes. It is stored only
    // after a successful merge to kind 99, where R6.372 and R6.376 later read it as the first aux
    // point.
    const PadPoint bend = V(j, El(j).VertexCount - 1);
    if (mergeTraced(label, i, j, kind, [&] { MergeStrokePair(i, j, kind); }) && kind == 99)
        El(i).AuxPoints(1) = bend;
}

// R6.368: a kind-126 loop with a stroke ending at its left end.
void rule6_368(int i)
{
    if (Kind(i) != 126)
        return;
    // The stroke must come down to the loop's left end from above the loop's top. A stroke that
    // starts lower is not its lead-in.
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 5, 124}) && PointsNear(Left(i), Bottom(j)) && Top(j).Y < Top(i).Y;
    });
    if (!found(j))
        return;
    // A straight lead-in of kind 1 or 3 gives kind 122, and a bent one of kind 5 or 124 gives 99.
    mergeKeepingBend("R6.368", i, j, KindIs(j, {1, 3}) ? 122 : 99);
}

// R6.369: a kind-21 or kind-26 loop with a stroke through its left end.
void rule6_369(int i)
{
    if (!KindIs(i, {21, 26}))
        return;
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 3, 5, 124}) && YInsideStroke(Left(i), j, 8) && near(Bottom(i).Y, Bottom(j).Y, 10)))
            return false;
        // DistanceToStroke leaves its nearest point in NearestStrokePoint, so the line below must
        // follow it directly. With a first segment of 50 the loop's left end has to be less than
        // 10 from the stroke.
        const int d = DistanceToStroke(Left(i), j);
        return 5 * d < SegmentLength(i, 1) && V(i, 2).X > NearestStrokePoint.X;
    });
    if (!found(j))
        return;
    // A straight stroke could belong to something else, so it is merged only when nothing but dots
    // would remain. A bent one is merged without that condition.
    if (KindIs(j, {1, 3})) {
        if (OnlyDotsLeft(i, j, 0, 0))
            mergeKeepingBend("R6.369", i, j, 122);
    } else {
        mergeKeepingBend("R6.369", i, j, 99);
    }
}

// R6.370: loops of kinds 126 to 128 with a hook ending at their left end.
void rule6_370(int i)
{
    if (!KindIs(i, {126, 127, 128}))
        return;
    const int j = FirstElement(
        [&](int j) { return KindIs(j, {5, 10, 15, 98, 124, 140}) && PointsNear(Bottom(j), Left(i)); });
    if (!found(j))
        return;
    // Looks for the vertical that R6.372 will want beside the merged loop, using nearly the same
    // limits on its top and bottom. Without such a vertical the merge is allowed only when the
    // pair stands alone.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 1 && near(Right(j).X, Top(k).X, 10) && Left(j).X < Top(k).X && Top(j).Y > Top(k).Y
               && Bottom(j).Y - 2 * U() < Bottom(k).Y;
    });
    if (!(found(k) || OnlyDotsLeft(i, j, 0, 0)))
        return;
    // The loop's kind decides the result: 126 becomes 120, 127 becomes 119 and 128 becomes 121.
    const int kind = Kind(i) == 128 ? 121 : Kind(i) == 127 ? 119 : 120;
    // Both points are saved before the merge changes the strokes. They then become aux points 1
    // and 2, against which R6.372 measures the vertical's top and bottom.
    const PadPoint right = Right(j), bottom = Bottom(j);
    if (mergeTraced("R6.370", i, j, kind, [&] { MergeStrokePair(i, j, kind); })) {
        El(i).AuxPoints(1) = right;
        El(i).AuxPoints(2) = bottom;
    }
}

// R6.371: a hook followed by a loop stroke becomes kind 121.
void rule6_371(int i)
{
    if (!KindIs(i, {5, 10, 124, 140}))
        return;
    // The hook's end must meet the first vertex of the loop stroke, so that the merged outline
    // runs on from one into the other.
    const int j = FirstElement([&](int j) { return KindIs(j, {15, 98, 128}) && PointsNear(Vn(i), V(j, 1)); });
    if (!found(j))
        return;
    mergeTraced("R6.371", i, j, 121, [&] { MergeStrokePair(i, j, 121); });
    if (Kind(j) == 128)
        traced::writeKind(TraceSet, "R6.371", i, 98);
}

// R6.372: the merged loops with a vertical.
void rule6_372(int i)
{
    if (!KindIs(i, {99, 105, 119, 120, 121}))
        return;
    // Aux points 1 and 2 hold what the merging rules stored, so the vertical is compared with the
    // former separate stroke, not with the whole merged outline. It must start above point 1 and
    // may end up to two units above point 2: with that point at 200 and a unit of 10, a bottom at
    // 181 passes.
    const PadPoint& a1 = El(i).AuxPoints(1);
    const int j = FirstElement([&](int j) {
        return Kind(j) == 1 && (near(a1.X, Top(j).X, 10) || XInsideSpan(Right(j), a1, El(i).AuxPoints(3), 5))
               && Left(i).X < Top(j).X && a1.Y > Top(j).Y && El(i).AuxPoints(2).Y - 2 * U() < Bottom(j).Y;
    });
    if (!found(j))
        return;
    // Kind 121 is refused when the vertical starts at its first vertex, and kind 119 when its
    // fourth aux point has no positive X. Neither falls back to another code.
    if (KindIs(i, {99, 105, 120}))
        addRadicalIfComplete("R6.372", 6044, i, j, 0, 0);
    else if (Kind(i) == 121 && !PointsNear(V(i, 1), Top(j)))
        addRadicalIfComplete("R6.372", 6046, i, j, 0, 0);
    else if (Kind(i) == 119 && El(i).AuxPoints(4).X > 0)
        addRadicalIfComplete("R6.372", 6024, i, j, 0, 0);
}

// R6.373: kind 134 with a stroke ending at its start becomes kind 116.
void rule6_373(int i)
{
    if (Kind(i) != 134)
        return;
    // The other stroke's lower end must touch the element's first vertex. The element keeps its
    // index and takes the new kind.
    const int j = FirstElement([&](int j) { return KindIs(j, {1, 4}) && PointsNear(V(i, 1), Bottom(j)); });
    if (found(j))
        mergeTraced("R6.373", i, j, 116, [&] { MergeStrokePair(i, j, 116); });
}

// R6.374: kind 131 with a stroke at its top.
void rule6_374(int i)
{
    if (Kind(i) != 131)
        return;
    // Kinds 2 and 3 have to touch the element's top with their right end. The kinds in the second
    // list may merely lie over its left part, provided they do not hang too low and do not cross
    // it. Kinds 38 and 137 qualify either way.
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {2, 3, 38, 137}) && PointsNear(Top(i), Right(j)))
               || (KindIs(j, {1, 4, 8, 9, 14, 38, 137}) && XInsideSpan(Right(j), Left(i), Top(i), 20)
                   && Bottom(j).Y < Top(i).Y + ElementHeightPart(i, 2) + U() && !StrokesCross(i, j));
    });
    if (found(j))
        addRadicalIfComplete("R6.374", 6015, i, j, 0, 0);
}

// R6.375: kind 107 with a stroke ending at its start.
void rule6_375(int i)
{
    if (Kind(i) != 107)
        return;
    // The stroke ending at the start decides the outcome: none gives 6019, kind 3 is merged in to
    // form kind 131, which R6.374 takes as its seed, and a bent stroke gives 6015 directly, the
    // code R6.374 also uses.
    const int j = FirstElement([&](int j) { return KindIs(j, {3, 5, 10, 124}) && PointsNear(Bottom(j), V(i, 1)); });
    if (!found(j))
        addRadicalIfComplete("R6.375", 6019, i, 0, 0, 0);
    else if (Kind(j) == 3)
        mergeTraced("R6.375", i, j, 131, [&] { MergeStrokePair(i, j, 131); });
    else
        addRadicalIfComplete("R6.375", 6015, i, j, 0, 0);
}

// R6.376: two dots over a hook (6004, or 2162 for a long kind-99 hook).
void rule6_376(int i)
{
    if (!(KindIs(i, {99, 120}) || IsDotLikeElement(i)))
        return;
    // An aux point whose X is zero counts as unset, and the second vertex takes its place. This
    // lets merged kinds and plain dot-like elements share the tests below.
    const PadPoint V0 = El(i).AuxPoints(1).X > 0 ? El(i).AuxPoints(1) : V(i, 2);
    const PadPoint v1 = V(i, 1);
    int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 2, 3, 4, 5, 57, 58, 98, 142}) && W(j) < W(i) && H(j) < H(i)))
            return false;
        // A candidate reaching below the seed's first vertex is measured, as
        // the rule's source does, by the x of the seed's centre against the
        // y of its bottom, and must stand between V and the seed's right end.
        if (Bottom(j).Y >= v1.Y
            && !(Centre(i).X > Bottom(j).Y && V0.X < Bottom(j).X && Bottom(j).X < Vn(i).X + ElementWidthPart(i, 7)
                 && Left(j).X < Right(i).X && Bottom(j).X < Right(i).X + ElementWidthPart(i, 10)))
            return false;
        // The stroke may start only slightly to the right of V0. With v1.X at 20 and V0.X at 60
        // its left end must be below 68.
        if (!(Left(j).X < V0.X + (V0.X - v1.X) / 5))
            return false;
        return 2 * DistanceToStroke(Bottom(j), i) < StrokeLength(j) || KindIs(i, {99, 120}) || Bottom(j).Y > Top(i).Y;
    });
    int k = PadElementCount + 1;
    // A second dot is sought only when the first is itself dot-sized. Otherwise k keeps its "none"
    // value.
    if (found(j) && IsDotStroke(j, 4, 2)) {
        k = FirstElement([&](int k) {
            if (!(IsDotStroke(k, 4, 2) && k != j && v1.X < Right(k).X && Right(k).X < Centre(i).X
                  && Left(k).X < V(i, 2).X && Bottom(k).Y < Top(i).Y + U()))
                return false;
            // The dots may come in either order, so both are tried as the upper one. With the
            // lower dot's top at 100, its length 20 and a unit of 10, the upper dot's bottom must
            // lie between 70 and 110.
            return (Top(j).Y - 1.5 * StrokeLength(j) < Bottom(k).Y && Bottom(k).Y < Top(j).Y + U()
                    && NothingBetweenVertically(k, j))
                   || (Top(k).Y - 1.5 * StrokeLength(k) < Bottom(j).Y && Bottom(j).Y < Top(k).Y + U()
                       && NothingBetweenVertically(j, k));
        });
        // After the swap k is the higher dot and j the one nearer the hook. Code 2162 relies on
        // this: j becomes a member and k the extra.
        if (found(k) && Top(k).Y > Top(j).Y)
            std::swap(j, k);
    }
    if (found(j)) {
        // Code 6004 takes a single stroke over the seed, so a found k rules it out. Outside
        // SequenceMode a horizontal over a merely dot-like seed is refused too.
        if (OnlyDotsLeft(i, j, 0, 0) && !found(k) && !(IsDotLikeElement(i) && IsHorizontalLike(j, "B") && !SequenceMode)) {
            addRadical("R6.376", 6004, i, j, 0, 0);
            return;
        }
        const PadPoint& a3 = El(i).AuxPoints(3);
        // The third aux point must lie low in the hook: with a top at 0 and a bottom at 100, below
        // 60. The extra is set last in the chain because it applies to the current radical, which
        // must be the one just added.
        if (Kind(i) == 99 && a3.Y - Top(i).Y > 1.5 * (Bottom(i).Y - a3.Y) && Centre(i).X > El(i).AuxPoints(1).X
            && addRadical("R6.376", 2162, i, j, 0, 0) && found(k))
            SetCurrentRadicalExtra(k);
        return;
    }
    // Reached only when no stroke was found over the seed. R6.372 accepts kind 105 just as it does
    // 120.
    if (Kind(i) == 120 && OnlyDotsLeft(i, 0, 0, 0))
        traced::writeKind(TraceSet, "R6.376", i, 105);
}

// R6.377: a tall stroke standing on a hook drawn right after it.
void rule6_377(int i)
{
    // Element indices start at 1, so the first element has no predecessor to serve as the tall
    // stroke.
    if (i < 2)
        return;
    if (!(KindIs(i, {99, 154}) || (Kind(i) == 97 && Left(i).X + ElementWidthPart(i, 5) > El(i).AuxPoints(1).X)))
        return;
    const int j = i - 1;
    // The stroke must be less than half as high as the hook, so H(i) of 60 allows at most 29. It
    // must also end close to the hook's top, with nothing in between.
    if (!(KindIs(j, {1, 3, 4}) && IsTallElement(j) && 2 * H(j) < H(i) && IsWithinXSpanOf(j, i)
          && XInsideSpan(Bottom(j), V(i, 1), Right(i), 4) && near(Bottom(j).Y, Top(i).Y, 3) && Centre(j).Y < V(i, 1).Y
          && NothingBetweenVertically(j, i)))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {2, 3}) && XInsideStroke(Top(j), k, 5) && Top(j).Y + ElementHeightPart(j, 3) > Top(k).Y
               && Top(j).Y - 2 * H(j) < Bottom(k).Y && NothingBetweenVertically(k, j);
    });
    int l = PadElementCount + 1;
    // A vertical crossing k shows that k belongs to another shape. It is then left out and the
    // pair is added as 841, as it is when no k exists.
    if (found(k))
        l = FirstElement([&](int l) {
            return l != j && (IsVerticalLike(l, "B") || Kind(l) == 112) && IsWithinXSpanOf(l, k)
                   && YInsideSpan(Centre(k), Top(l), Bottom(l), -2) && StrokesCross(l, k);
        });
    if (found(k) && !found(l))
        addRadical("R6.377", 1215, i, j, k, 0);
    else
        addRadical("R6.377", 841, i, j, 0, 0);
}

}  // namespace

// Block n runs rule R6.(n + 298), from block 65 with R6.363 to block 79 with R6.377. Blocks 70 to
// 73 create kinds 99 and 119 to 121, which block 74 takes as seeds, so they have to run before it
// for a fresh merge to be seen.
void ruleSet6Block65() { ForEachSeedElement(rule6_363); }
void ruleSet6Block66() { ForEachSeedElement(rule6_364); }
void ruleSet6Block67() { ForEachSeedElement(rule6_365); }
void ruleSet6Block68() { ForEachSeedElement(rule6_366); }
void ruleSet6Block69() { ForEachSeedElement(rule6_367); }
void ruleSet6Block70() { ForEachSeedElement(rule6_368); }
void ruleSet6Block71() { ForEachSeedElement(rule6_369); }
void ruleSet6Block72() { ForEachSeedElement(rule6_370); }
void ruleSet6Block73() { ForEachSeedElement(rule6_371); }
void ruleSet6Block74() { ForEachSeedElement(rule6_372); }
void ruleSet6Block75() { ForEachSeedElement(rule6_373); }
void ruleSet6Block76() { ForEachSeedElement(rule6_374); }
void ruleSet6Block77() { ForEachSeedElement(rule6_375); }
void ruleSet6Block78() { ForEachSeedElement(rule6_376); }
void ruleSet6Block79() { ForEachSeedElement(rule6_377); }

}  // namespace recogniser::set6b
