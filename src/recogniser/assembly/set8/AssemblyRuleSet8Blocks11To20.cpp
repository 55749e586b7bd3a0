// Assembly set 8, blocks 11 to 20: corrections of single elements by their
// pattern and proportions, an upright crossed by a horizontal, and the
// trial pairs 3333, 1770/1111, 2323, 160, 2162, 1146, 1772, 505 and 1035.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set8 {

namespace {

using namespace shorthand;

int Len(int e) { return StrokeLength(e); }
int Seg(int e, int k) { return SegmentLength(e, k); }

// Kind 58 becomes radical 3010 when it is the only element, otherwise kind 22, 20 or 4. The order
// of the tests matters: with a third-segment angle of 1.1 both the first and the second can hold,
// so the proportions decide for 22 and the element becomes 20 only if they fail.
void rule8_11j(int i)
{
    if (!(Kind(i) == 58 && unchanged()))
        return;
    if (PadElementCount == 1) {
        addRadical("R8.11j", 3010, i);
        return;
    }
    const int n = El(i).VertexCount;
    // Segment n - 1 is the last one of n vertices. A first segment of 40 against a last one of 50
    // passes, as 60 > 50; H(i) is weighed against W(i) with the same factor.
    if (Seg(i, 1) * 1.5 > Seg(i, n - 1) && H(i) * 1.5 > W(i) && SegmentAngle(i, 3) < 1.2) {
        setKind("R8.11j", i, 22);
    } else if (SegmentAngle(i, 3) > 1.0) {
        setKind("R8.11j", i, 20);
        HintCode(i) = 37;
    } else {
        setKind("R8.11j", i, 4);
        // rule8_15a refuses elements coded 3010, so this kind 4 is not taken there as a seed.
        HintCode(i) = 3010;
    }
}

// R8.14b: a radical 38 around the element, or a radical 226 whose left
// and bottom points lie within it, keeps the element as it is.
bool radicalForbids14(int i)
{
    const int r = ScanPassRadicals([&](int r) {
        const TRecognizedRadical& x = RecognizedRadicals[r];
        return (x.Code == 38 && Top(i).Y > x.Topmost.Y && Bottom(i).Y < x.Bottommost.Y && Right(i).X < x.Rightmost.X
                && Left(i).X > x.Leftmost.X - DU())
               || (x.Code == 226 && XInsideSpan(x.Leftmost, Left(i), Right(i), 0)
                   && YInsideSpan(x.Bottommost, Top(i), Bottom(i), 0));
    });
    // An occupied slot means that the scan stopped at a matching radical; a free one means that
    // none matched.
    return !isRadicalSlotFree(r);
}

// Looks for a horizontal j across the seed and a dot k near it, then lets l and m veto the
// reading; what passes becomes kind 14 with code 2162. Block 14 skips that code, so the result is
// not turned into kind 13 there. Block 16 restores elements with the same code, but only of kinds
// 19 and 26.
void rule8_15a(int i)
{
    const bool seed = Kind(i) == 4 || NoteCode(i) == 72
                      || (KindIs(i, {8, 130}) && neverMerged(i) && Bottom(i).X > Top(i).X);
    if (!(seed && HintCode(i) != 1221 && HintCode(i) != 3010))
        return;
    // StrokesCross has to run before CrossingCount and CrossingPoints are read. In the second
    // alternative the crossing may not lie too low: with the seed's top at Y 0 and its bottom at
    // 100, a crossing at 70 passes (70 < 90) and one at 80 fails (80 < 60 is false).
    const int j = FirstElement([&](int j) {
        return (KindInSet(j, {32, 47}) && XInsideSpan(Top(i), Left(j), Right(j), 10)
                && YInsideSpan(Right(j), Top(i), Vn(i), 10) && StrokesCross(j, i))
               || ((IsHorizontalLike(j, "L") || ((El(j).SavedKind == 2 || El(j).SavedKind == 3) && H(j) * 1.5 < W(j)))
                   && XInsideSpan(Top(i), Left(j), Right(j), 10) && StrokesCross(j, i) && CrossingCount == 1
                   && CrossingPoints[1].Y - Top(i).Y < 3 * (Bottom(i).Y - CrossingPoints[1].Y));
    });
    if (!found(j))
        return;
    // Kept as a copy because CrossingPoints is shared, and another crossing test would overwrite
    // it.
    const PadPoint x1 = CrossingPoints[1];   // where j crosses the seed
    const int k = FirstElement([&](int k) {
        return IsDotStroke(k, 5, 2) && k != j && Left(i).X < Left(k).X && Left(k).X < Right(j).X + DU()
               && Bottom(k).Y < Right(i).Y + 2 * DU() && Bottom(k).Y > Top(i).Y - 3 * DU() && H(k) * 1.5 < H(i)
               && HintCode(k) != 285 && !(Kind(j) == 3 && Kind(k) == 3);
    });
    if (!found(k))
        return;
    if (IsVerticalLike(i, "R") && IsHorizontalLike(j, "L")) {
        // Two things veto the reading: a stroke of kind 4, 29 or 30 starting at the crossing, or,
        // when the dot ends above the seed's top, a second horizontal below j with a matching
        // span.
        const int l = FirstElement([&](int l) {
            return (KindIs(l, {4, 29, 30}) && l != i && PointsNear(x1, Top(l)))
                   || (Bottom(k).Y < Top(i).Y && IsHorizontalLike(l, "B") && SameXSpan3(l, j)
                       && Bottom(j).Y < Top(l).Y && Top(l).Y < Bottom(i).Y + DU());
        });
        if (found(l))
            return;
    }
    // A second upright of the same vertical span, standing between the seed and the right end of
    // j, also rules the reading out.
    const int m = FirstElement([&](int m) {
        return IsVerticalLike(m, "B") && SameYSpan(m, i) && Top(m).Y < Right(j).Y
               && XInsideSpan(Top(m), Top(i), Right(j), 20);
    });
    // The seed must be longer than half of W(j): for W(j) 100 a length of 50 fails and 51 passes.
    if (found(m) || !(2 * Len(i) > W(j)))
        return;
    // Must precede setKind, because once the kind is 14 a former kind 4 can no longer be told
    // apart.
    if (Kind(i) == 4 || NoteCode(i) == 72)
        El(i).ExtraPoints(23).X = 72;
    setKind("R8.15a", i, 14);
    HintCode(i) = 2162;
}

// The seed tests name just the kind and a shape or tag code; RunTrialPair adds the checks on the
// trial code and on unchanged().
bool seed18(int i) { return Kind(i) == 51 && TagCode(i) == 1230; }
bool seed19(int i) { return Kind(i) == 16 && ShapeCode3(i) == 2085; }
bool seed20(int i) { return KindIs(i, {15, 17}) && ShapeCode(i) == 24; }

}  // namespace

// Undo half of a trial pair. Kind and code must both match, because codes are shared: 2162 is also
// set on kind 14 by rule8_15a. A restoreTo of 0 means the element's own SavedKind, which suits
// trials that start from several kinds.
void RestoreTrialKind(const char* label, std::initializer_list<int> kinds, int code, int restoreTo)
{
    ForEachSeedElement([&](int i) {
        if (KindIs(i, kinds) && HintCode(i) == code && unchanged())
            rekind(label, i, restoreTo != 0 ? restoreTo : El(i).SavedKind);
    });
}

// The restore runs before the trial; the other way round, a kind set a moment ago would itself
// match the restore test. An element that still carries the trial code is not tried again, so the
// code works as the memory that this reading has been used.
void RunTrialPair(const TrialPair& pair)
{
    RestoreTrialKind(pair.restoreLabel, {pair.trialKind}, pair.code, pair.restoreTo);
    ForEachSeedElement([&](int i) {
        if (pair.seed(i) && HintCode(i) != pair.code && unchanged()) {
            setKind(pair.trialLabel, i, pair.trialKind);
            HintCode(i) = pair.code;
        }
    });
}

// The steps build on each other. Kind 98 is offered to 11a, then 11b, and 11c takes what is left.
// A 15 from 11c can still become 42 in 11g, and a 4 from rule8_11j can become 19 in 11l. Kind 50
// turns into 1 after 11h has run, so 11h does not see it in the same call.
void ruleSet8Block11()
{
    ForEachSeedElement([](int i) {
        if (KindIs(i, {96, 98}) && ShapeCode5(i) == 4 && !OnlyDotsLeft(i, 0, 0, 0))
            setKind("R8.11a", i, 6);
    });
    ForEachSeedElement([](int i) {
        // For W(i) 100 the last point must lie less than 25 short of the right edge.
        if (Kind(i) == 98 && El(i).VertexCount == 4 && W(i) > 4 * (Right(i).X - Vn(i).X) && !OnlyDotsLeft(i, 0, 0, 0))
            setKind("R8.11b", i, 20);
    });
    // Takes the kind 98 that 11a and 11b left. For H(i) 90 and W(i) 100, the ends count as close
    // when they are less than 30 apart in Y and less than 50 in X.
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 98 && !OnlyDotsLeft(i, 0, 0, 0)))
            return;
        // The ends lie close together: a closed box.
        const bool closed = H(i) > 3 * std::abs(V(i, 1).Y - Vn(i).Y) && W(i) > 2 * std::abs(V(i, 1).X - Vn(i).X);
        setKind("R8.11c", i, closed ? 66 : 15);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 124 && AngleAtVertex(i, 2) < 0.3)
            setKind("R8.11d", i, 3);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 54 && near(V(i, 1).X, Vn(i).X, 5) && unchanged())
            setKind("R8.11e", i, 41);
    });
    ForEachSeedElement([](int i) {
        // Code 1025 is enough by itself. Otherwise the fourth and last vertex must itself be the
        // leftmost point, as the comparison with Left(i).X is exact.
        if (Kind(i) == 5
            && (HintCode(i) == 1025
                || (El(i).VertexCount == 4 && StrokeMatchesPattern(i, "RHL") && V(i, 4).X == Left(i).X
                    && 2 * Seg(i, 3) > W(i) && SegmentAngle(i, 3) > 1.0 && AngleAtVertex(i, 3) < 2.0)))
            setKind("R8.11f", i, 42);
    });
    ForEachSeedElement([](int i) {
        // With H(i) 60 the second segment must exceed 40 and the third 20; with W(i) 50 the fourth
        // vertex must lie less than 20 to the right of the first.
        if (Kind(i) == 15 && StrokeMatchesPattern(i, "RDH=W") && Seg(i, 2) * 1.5 > H(i) && 3 * Seg(i, 3) > H(i)
            && Seg(i, 3) * 1.5 > Seg(i, 1) && (El(i).SegmentTypes[3] == 4 || SegmentAngle(i, 4) > 2.7)
            && V(i, 4).X < W(i) * 0.4 + V(i, 1).X)
            setKind("R8.11g", i, 42);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 1 && TagCode(i) == 111 && unchanged())
            setKind("R8.11h", i, 3);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 50 && unchanged())
            setKind("R8.11i", i, 1);
    });
    ForEachSeedElement(rule8_11j);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 19 && HintCode(i) == 3333 && AssemblyUnchanged())
            rekind("R8.11k", i, 4);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 4 && ShapeCode(i) == 457 && HintCode(i) != 3333 && AssemblyUnchanged()) {
            setKind("R8.11l", i, 19);
            HintCode(i) = 3333;
            // Clearing the shape code keeps 11l from matching this element again after 11k has put
            // it back to kind 4, even if the hint code is replaced meanwhile.
            ShapeCode(i) = 0;
        }
    });
}

void ruleSet8Block12()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 16 && (HintCode(i) == 1770 || HintCode(i) == 1111) && AssemblyUnchanged())
            rekind("R8.12a", i, El(i).SavedKind);
    });
    // Each source kind has its own bar on repeats: 48 only its code 1770, kind 1 the codes 1111
    // and 5555, and kind 3 any hint code at all. For kind 3 with a first segment of 80, the second
    // must be longer than 20 and shorter than 40.
    ForEachSeedElement([](int i) {
        const int hc = HintCode(i);
        const bool trial =
            (Kind(i) == 48 && neverMerged(i) && W(i) * 1.5 < H(i) && hc != 1770 && AssemblyUnchanged())
            || (Kind(i) == 1 && Vn(i).Y < Bottom(i).Y && Vn(i).X < Bottom(i).X && hc != 1111 && hc != 5555
                && unchanged())
            || (Kind(i) == 3 && StrokeMatchesPattern(i, "DH") && 1.2 < AngleAtVertex(i, 2)
                && AngleAtVertex(i, 2) < 2.5 && 4 * Seg(i, 2) > Seg(i, 1) && 2 * Seg(i, 2) < Seg(i, 1) && hc == 0
                && unchanged());
        if (!trial)
            return;
        // Read before setKind; afterwards the kind is 16 and the choice of code below would give
        // 1111 for a former 48 too.
        const int before = Kind(i);
        setKind("R8.12b", i, 16);
        HintCode(i) = before == 48 ? 1770 : 1111;
    });
}

void ruleSet8Block13()
{
    // Kind 19 is also the trial kind of 11l and 16b, so code 2323 is what limits this restore to
    // the elements of 13b.
    RestoreTrialKind("R8.13a", {19}, 2323, 0);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 8 && neverMerged(i) && StrokeMatchesPattern(i, "DE=R") && 3 * Seg(i, 2) > Seg(i, 1)
            && AngleAtVertex(i, 2) > 1.15 && HintCode(i) != 2323 && unchanged()) {
            setKind("R8.13b", i, 19);
            HintCode(i) = 2323;
        }
    });
}

void ruleSet8Block14()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 13 && HintCode(i) == 160 && AssemblyUnchanged())
            rekind("R8.14a", i, El(i).SavedKind);
    });
    // Besides its own code 160, the codes 2162, 1221 and 3333 are skipped, which other trials
    // leave on kinds accepted here. The radical scan stands last, so it runs only for elements
    // that pass the rest.
    ForEachSeedElement([](int i) {
        const int hc = HintCode(i);
        if ((Kind(i) == 19 || (KindIs(i, {1, 4, 14}) && ShapeCode(i) == 160)) && hc != 160 && hc != 6010
            && hc != 2162 && hc != 1221 && hc != 3333 && unchanged() && !radicalForbids14(i)) {
            setKind("R8.14b", i, 13);
            HintCode(i) = 160;
        }
    });
}

void ruleSet8Block15()
{
    // rule8_15a asks neither unchanged() nor its own code 2162, so this pass limit is the bound
    // placed on it here.
    if (RecognitionPass < 25)
        ForEachSeedElement(rule8_15a);
}

void ruleSet8Block16()
{
    RestoreTrialKind("R8.16a", {19, 26}, 2162, 82);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 82 && HintCode(i) != 2162 && unchanged() && StrokeMatchesPattern(i, "1raDaR")) {
            // With W(i) 70 the second vertex must be less than 10 to the right of the first for
            // kind 19. A second vertex to the left gives a negative difference and so 19 as well.
            setKind("R8.16b", i, W(i) > 7 * (V(i, 2).X - V(i, 1).X) ? 19 : 26);
            HintCode(i) = 2162;
        }
    });
}

void ruleSet8Block17()
{
    RestoreTrialKind("R8.17a", {51}, 1146, 84);
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 84 && HintCode(i) != 1146 && unchanged()))
            return;
        // Only the first fitting upright j is examined. The trial is dropped when a horizontal or
        // a kind 47 also ends at the foot of that j; an upright without one does not prevent it.
        const int j = FirstElement([&](int j) {
            return IsVerticalLike(j, "B") && PointsRoughlyNear(Top(j), Left(i)) && Bottom(j).Y < Bottom(i).Y;
        });
        if (found(j)) {
            const int k = FirstElement([&](int k) {
                return (IsHorizontalLike(k, "B") || Kind(k) == 47) && PointsRoughlyNear(Bottom(j), Right(k));
            });
            if (found(k))
                return;
        }
        setKind("R8.17b", i, 51);
        HintCode(i) = 1146;
    });
}

void ruleSet8Block18() { RunTrialPair({"R8.18a", "R8.18b", 6, 1772, 51, seed18}); }
void ruleSet8Block19() { RunTrialPair({"R8.19a", "R8.19b", 24, 505, 16, seed19}); }
// Restores to SavedKind because seed20 accepts both 15 and 17. Block 21 sets the same kind 45 and
// code 1035, so this restore reverses its result too.
void ruleSet8Block20() { RunTrialPair({"R8.20a", "R8.20b", 45, 1035, 0, seed20}); }

}  // namespace recogniser::set8
