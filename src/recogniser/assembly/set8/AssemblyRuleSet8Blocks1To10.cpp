// Assembly set 8, blocks 1 to 10: a few radicals of lone shapes, a dot or
// hook taken into the frame around it, small signs over a horizontal,
// frames pierced from above, and the first trial pairs (112, 34, 582).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set8 {

namespace {

using namespace shorthand;

int EHP(int e, int n) { return ElementHeightPart(e, n); }
int Len(int e) { return StrokeLength(e); }

// R8.1c: an upright beside a stroke to its right, drawn as a character of
// its own (sequence mode only).
void rule8_1c(int i)
{
    // Kinds 130 and 4 need proof of shape: for 130 with W(i) 50, H(i) must exceed about 42, and
    // kind 4 must have bend sense 1.
    const bool upright = KindIs(i, {8, 13, 14, 19, 103}) || (Kind(i) == 130 && H(i) * 1.2 > W(i))
                         || (Kind(i) == 4 && StrokeBendSense(i) == 1);
    if (!(upright && neverMerged(i)))
        return;
    // The tops must lie within 4 of each other and j must stay under twice H(i). With nothing
    // between the two, j is accepted if the pair is all there is apart from dots, or if its bend
    // sense is below 1.
    const int j = FirstElement([&](int j) {
        if (!(KindIs(j, {1, 4, 25}) && near(Top(i).Y, Top(j).Y, 4) && Bottom(i).Y - EHP(i, 4) > Top(j).Y
              && Bottom(j).Y > Top(i).Y + DU() && H(j) < 2 * H(i) && Top(i).X < Top(j).X))
            return false;
        // A kind 4 that stays within the upright's vertical span and has its left point on the
        // upright is not a separate stroke beside it.
        if (IsVerticalLike(i, "R") && Kind(j) == 4 && IsWithinYSpanOf(j, i) && XInsideStroke(Left(j), i, 0))
            return false;
        return NothingBetweenHorizontally(i, j) && (OnlyDotsLeft(i, j, 0, 0) || StrokeBendSense(j) < 1);
    });
    if (!found(j))
        return;
    // Two things veto the pair: a kind 2 reaching past the upright on both sides, or a third
    // stroke k level with j when both are under half of H(i). The gap from j to k must be shorter
    // than j: with j 30 long and ending at X 100, k must start before 130.
    const int k = FirstElement([&](int k) {
        return (Kind(k) == 2 && Left(k).X < Left(i).X && Right(k).X > Right(i).X && IsWithinYSpanOf(k, i)
                && IsWithinYSpanOf(k, j))
               || (k != j && KindIs(k, {1, 2, 4, 5, 10, 15, 20, 25, 57, 58, 98}) && 2 * H(j) < H(i)
                   && 2 * H(k) < H(i) && SameYSpanLoose(j, k) && NothingBetweenHorizontally(j, k)
                   && Len(j) + Right(j).X > Left(k).X && OnlyDotsLeft(i, j, k, 0));
    });
    if (found(k))
        return;
    if (NothingBetweenHorizontally(i, j))
        addRadicalIfComplete("R8.1c", 6002, i, j);
}

// R8.3a: a small sign over a horizontal, or standing on one.
void rule8_3a(int i)
{
    // Three readings are tried in order: radical 2140 with a kind-2 horizontal, a merge with the
    // nearest bar at the foot, and radical 6002 for a lone kind 112. Once a bar is found the
    // method returns, whether or not it merged.
    if (!IsSmallMarkElement(i))
        return;
    // The second alternative admits a small sign wherever the bar lies within its vertical span:
    // with a field height of 500, H(i) must be under 100 and W(j) more than twice W(i).
    const int j = FirstElement([&](int j) {
        return Kind(j) == 2 && IsWithinXSpanOf(i, j) && IsWithinYSpanOf(j, i)
               && (Bottom(i).Y - EHP(i, 3) > Top(j).Y || (5 * H(i) < QuilloFieldHeight && W(j) > 2 * W(i)));
    });
    if (found(j)) {
        addRadical("R8.3a", 2140, i, j);
        return;
    }
    // Among the horizontals whose top is within 7 of the sign's bottom, the one with its centre
    // nearest to that bottom is taken.
    const int l = MinElementBy(
        [&](int l) {
            return IsHorizontalLike(l, "B") && CentreWithinXSpanOf(l, i) && near(Bottom(i).Y, Top(l).Y, 7);
        },
        [&](int l) { return std::abs(Centre(l).Y - Bottom(i).Y); }, 1000);
    if (found(l)) {
        const int k = FirstElement([&](int k) { return IsInsideElement(k, i); });
        // Measured before the merge: afterwards the sign spans the bar itself.
        const bool overWideBar = IsWithinXSpanOf(i, l) && W(i) * 1.5 < W(l);
        // A bar that is wide, such as 70 under a sign of 40, is merged only if something lies
        // inside the sign. A bar that is not wide is merged either way.
        if (!(!found(k) && overWideBar))
            merge("R8.3a", i, l, 66);
        if (found(k) && overWideBar) {
            // Marks the merged sign that had both an inner element and a wide bar; a merge with a
            // narrower bar gets no note.
            NoteCode(i) = 109;
            TraceRule(TraceSet, "R8.3a", "stroke " + std::to_string(i) + " noted 109");
        }
        return;
    }
    if (PadElementCount == 1 && Kind(i) == 112)
        addRadical("R8.3a", 6002, i);
}

// R8.6b: a kind-33 element with two like strokes beside or inside it.
void rule8_6b(int i)
{
    // Becomes kind 43 when there is a base line j, two strokes k and l of the same direction, and
    // no further element inside.
    if (!(Kind(i) == 33 && Bottom(i).Y - EHP(i, 4) < Vn(i).Y))
        return;
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && IsWithinXSpanOf(i, j) && near(Bottom(i).Y, Centre(j).Y, 20);
    });
    if (!found(j))
        return;
    // Shared by the searches for k and l, so that both strokes are judged by the same measure.
    auto upright = [&](int x) { return IsVerticalLike(x, "B") && IsWithinXSpanOf(x, i) && IsBesideVertically(x, i); };
    auto level = [&](int x) {
        return IsHorizontalLike(x, "B") && IsWithinYSpanOf(x, i) && CentreWithinXSpanOf(x, i);
    };
    const int k = FirstElement([&](int k) { return upright(k) || level(k); });
    if (!found(k))
        return;
    // The partner must run the same way as k, and k is the first stroke that fitted. If k is an
    // upright, two level strokes do not make a pair.
    const int l = FirstElement([&](int l) {
        return l != k && (upright(l) || level(l))
               && ((IsHorizontalLike(k, "B") && IsHorizontalLike(l, "B"))
                   || (IsVerticalLike(k, "B") && IsVerticalLike(l, "B")));
    });
    if (!found(l))
        return;
    // The four elements already accounted for are left out; any other one inside the element stops
    // the change.
    const int m = FirstElement([&](int m) { return m != k && m != l && m != i && m != j && IsInsideElement(m, i); });
    if (!found(m))
        setKind("R8.6b", i, 43);
}

// R8.8d: kinds 124 and 140, by their neighbour or their proportions.
void rule8_8d(int i)
{
    if (!(KindIs(i, {124, 140}) && PadElementCount > 1 && unchanged()))
        return;
    // The following element may not exist; n is used only after i < PadElementCount has been
    // tested, and that order must stay.
    const int n = i + 1;
    if (Kind(i) == 124 && i < PadElementCount && (IsHorizontalLike(n, "L") || KindInSet(n, {2}))
        && XInsideStroke(Left(n), i, 20) && YInsideStroke(Left(n), i, 5)) {
        setKind("R8.8d", i, 3);
        return;
    }
    // With W(i) 60 and a field height of 600, H(i) must be above about 46 and below 60, and the
    // second segment more than 1.5 times the first.
    if (H(i) * 1.3 > W(i) && SegmentLength(i, 1) * 1.5 < SegmentLength(i, 2) && 10 * H(i) < QuilloFieldHeight)
        setKind("R8.8d", i, 3);
    else if (SegmentLength(i, 1) * 1.4 > Len(i))
        setKind("R8.8d", i, 10);
    else
        setKind("R8.8d", i, 5);
}

}  // namespace

void ruleSet8Block1()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {1, 2, 3, 4, 27, 58}) && ShapeCode4(i) == 653)
            addRadical("R8.1a", 403, i);
    });
    // The dot or hook is merged into the frame j, not the frame into it. An element that passes
    // both tests counts as a dot and gives kind 174.
    ForEachSeedElement([](int i) {
        if (!(IsDotLikeElement(i) || IsHookedElement(i, 0)))
            return;
        // The mark must sit low in the frame: its bottom within 10 of the frame's, its centre
        // above the frame's bottom, and the frame's centre on it within 6.
        const int j = FirstElement([&](int j) {
            return KindIs(j, {43, 112, 118, 133}) && near(Bottom(j).Y, Bottom(i).Y, 10)
                   && Bottom(j).Y - EHP(j, 3) < Vn(i).Y && Centre(i).Y < Bottom(j).Y && CentreWithinXSpanOf(i, j)
                   && XInsideStroke(Centre(j), i, 6);
        });
        if (found(j))
            merge("R8.1b", j, i, IsDotLikeElement(i) ? 174 : 175);
    });
    if (SequenceMode)
        ForEachSeedElement(rule8_1c);
}

// Joins a kind 150, an upright j to its left and a horizontal l ending at j into radical 3007. At
// most one stroke may stand between j and the kind 150.
void ruleSet8Block2()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 150 && near(Top(i).X, Bottom(i).X, 20)))
            return;
        const int j = FirstElement(
            [&](int j) { return Kind(j) == 1 && SameYSpan(j, i) && Right(j).X < Left(i).X; });
        if (!found(j))
            return;
        // The lambda parameter hides this k, which CountElements fills through the pointer. It is
        // read only when the count is 1, so the 0 never serves as an element number.
        int k = 0;
        const int count = CountElements(
            [&](int k) {
                return k != i && k != j && IsActiveElement(k) && Top(k).Y < Bottom(j).Y && Bottom(k).Y > Top(j).Y
                       && Right(j).X < Centre(k).X && Centre(k).X < Left(i).X;
            },
            &k);
        // A single stroke in between is tolerated if it is a kind 1 with the same vertical span as
        // j.
        if (!(count == 0 || (count == 1 && Kind(k) == 1 && SameYSpan(j, k))))
            return;
        // The two widths must be within a factor of two: for W(i) 40, W(l) must lie between 20 and
        // 80, both excluded.
        const int l = FirstElement([&](int l) {
            return IsHorizontalLike(l, "B") && YInsideStroke(Right(l), j, 4) && near(Right(l).X, Left(j).X, 20)
                   && W(l) < 2 * W(i) && W(i) < 2 * W(l);
        });
        // The order of the conditions matters: CurrentRadical is used only after addRadical has
        // succeeded. The extra word records the stroke in between, which is not passed as a
        // member.
        if (found(l) && addRadical("R8.2a", 3007, i, j, l) && count == 1)
            RecognizedRadicals[CurrentRadical].ExtraWords(1) = k;
    });
}

void ruleSet8Block3() { ForEachSeedElement(rule8_3a); }

void ruleSet8Block4()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {43, 118}) && ShapeCode3(i) != 83))
            return;
        // The piercing stroke must start above the frame, within its width, and end no more than
        // one DU() above its bottom.
        const int j = FirstElement([&](int j) {
            return Kind(j) == 1 && XInsideSpan(Top(j), Left(i), Right(i), 3) && Top(j).Y < Top(i).Y
                   && Bottom(j).Y > Bottom(i).Y - DU();
        });
        if (!found(j))
            return;
        // Another 33 or 43 centred within the frame's width, with its top between the frame's top
        // and the stroke's foot, keeps the kind unchanged.
        const int k = FirstElement([&](int k) {
            return k != i && KindIs(k, {33, 43}) && CentreWithinXSpanOf(k, i)
                   && YInsideSpan(Top(k), Top(i), Bottom(j), 20);
        });
        if (!found(k))
            setKind("R8.4a", i, 33);
    });
}

void ruleSet8Block5()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 106 && El(i).SegmentTypes[1] == 3 && near(Vn(i).X, Right(i).X, 8)))
            return;
        // A recognised element whose first or last vertex meets the top of this one blocks the
        // change to 52.
        const int k = FirstElement([&](int k) {
            return IsRecognizedElement(k) && k != i
                   && (PointsRoughlyNear(Top(i), V(k, 1)) || PointsRoughlyNear(Top(i), Vn(k)));
        });
        if (!found(k))
            setKind("R8.5a", i, 52);
    });
}

void ruleSet8Block6()
{
    // The partner is the next element in order, and the index test guards the access to i + 1. H
    // of the two may differ by less than a factor of three: for 30, the other must be between 10
    // and 90.
    ForEachSeedElement([](int i) {
        if (IsVerticalLike(i, "B") && i < PadElementCount && Kind(i + 1) == 10
            && PointsNear(Top(i), Left(i + 1)) && 3 * H(i) > H(i + 1) && 3 * H(i + 1) > H(i))
            merge("R8.6a", i, i + 1, 43);
    });
    ForEachSeedElement(rule8_6b);
}

void ruleSet8Block7()
{
    ForEachSeedElement([](int i) {
        if (!IsDotLikeElement(i))
            return;
        const int j = FirstElement([&](int j) {
            return Kind(j) == 150 && Right(j).X > Left(i).X && Left(j).X < Right(i).X
                   && Right(j).Y < Top(i).Y + DU();
        });
        if (!found(j))
            return;
        rekind("R8.7a", i, 18);
        // Block 8 skips elements coded 111, so this kind 18 is not put on trial as 21 there.
        HintCode(i) = 111;
    });
}

void ruleSet8Block8()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 128)
            setKind("R8.8a", i, TagCode(i) == 69 ? 33 : 15);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 113)
            addRadicalIfComplete("R8.8b", 6027, i);
    });
    // Must run before rule8_8d, which accepts kind 140 as well and would otherwise decide this
    // element by its proportions and leave out code 7036.
    ForEachSeedElement([](int i) {
        if (Kind(i) == 140 && ShapeCode(i) == 285 && PadElementCount > 1 && unchanged()) {
            setKind("R8.8c", i, 3);
            HintCode(i) = 7036;
        }
    });
    ForEachSeedElement(rule8_8d);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 114)
            addRadicalIfComplete("R8.8e", 6028, i);
    });
    // Trials start from 18, 107 or 136, but the restore goes to 18 for all three.
    RestoreTrialKind("R8.8f", {21}, 112, 18);
    if (PadElementCount > 1)
        ForEachSeedElement([](int i) {
            if (KindIs(i, {18, 107, 136}) && HintCode(i) != 112 && HintCode(i) != 111 && unchanged()) {
                setKind("R8.8g", i, 21);
                HintCode(i) = 112;
            }
        });
}

void ruleSet8Block9()
{
    // Restores to SavedKind, since the trial below starts from kind 9 or kind 157.
    RestoreTrialKind("R8.9a", {8}, 34, 0);
    ForEachSeedElement([](int i) {
        const int hc = HintCode(i);
        // Code 3434 shields kind 9 only. For kind 157 the size decides: with DrawingSize 300, H(i)
        // must be under 100.
        if (((Kind(i) == 9 && hc != 34 && hc != 3434 && IsTallElement(i))
             || (Kind(i) == 157 && hc != 34 && 3 * H(i) < DrawingSize))
            && unchanged()) {
            setKind("R8.9b", i, 8);
            HintCode(i) = 34;
        }
    });
}

void ruleSet8Block10()
{
    if (PadElementCount > 1)
        ForEachSeedElement([](int i) {
            if (Kind(i) != 131)
                return;
            PadPoint p;
            FindSegmentPoint(i, 1, "R=E", p);
            // The point found must lie in the lower half: with the top at Y 0 and the bottom at
            // 100, below Y 50.
            if (2 * (Bottom(i).Y - p.Y) < H(i))
                setKind("R8.10a", i, 152);
        });
    RestoreTrialKind("R8.10b", {80}, 582, 43);
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 43 && V(i, 1).X < V(i, 2).X && V(i, 4).X > V(i, 3).X && HintCode(i) != 582 && unchanged()))
            return;
        setKind("R8.10c", i, 80);
        TPadElement& e = El(i);
        const PadPoint v1 = V(i, 1), v2 = V(i, 2), v3 = V(i, 3), v4 = V(i, 4);
        e.ExtraPoints(2) = v1;
        e.ExtraPoints(3) = v2;
        e.ExtraPoints(4) = v3;
        e.ExtraPoints(5) = v4;
        // The third vertex is stored a second time after the fourth, so the points run 1, 2, 3, 4
        // and back to 3.
        e.ExtraPoints(6) = v3;
        HintCode(i) = 582;
    });
}

}  // namespace recogniser::set8
