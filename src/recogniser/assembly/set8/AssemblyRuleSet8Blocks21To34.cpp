// Assembly set 8, blocks 21 to 34: a crossed kind-17 element, kind 53
// straightened, kind 32 re-read as an open frame, radical 613 and the
// trial pairs 187, 1814, 302, 8021, 1546, 1221, 648, 1771, 29 and 1768.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set8 {

namespace {

using namespace shorthand;

int EHP(int e, int n) { return ElementHeightPart(e, n); }
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int Seg(int e, int k) { return SegmentLength(e, k); }
// The last vertex but one, so the element needs at least two vertices; rule33 uses it as the place
// where the bar should start.
const PadPoint& Vp(int e) { return V(e, El(e).VertexCount - 1); }

bool seed22(int i) { return Kind(i) == 6; }
bool seed23(int i) { return Kind(i) == 69; }
bool seed24(int i) { return Kind(i) == 5 && TagCode(i) == 1025; }
bool seed25(int i) { return Kind(i) == 130 && ShapeCode(i) == 1221; }
// The bottom must lie left of the top by more than half of W(i), and the last point almost at the
// bottom: for H(i) 60, less than 3 above it. Dividing by 2.0 and 20.0 keeps the fractions of small
// sizes.
bool seed28(int i)
{
    return Kind(i) == 16 && Bottom(i).X < Top(i).X - W(i) / 2.0 && Vn(i).Y > Bottom(i).Y - H(i) / 20.0;
}

void trial26(int i)
{
    if (!(Kind(i) == 42 && Vn(i).X > V(i, 1).X && HintCode(i) != 1546 && NoteCode2(i) != 2 && unchanged()))
        return;
    // The left-falling stroke must pass the first vertex in height and have its top within 10 of
    // it in X.
    const int j = FirstElement([&](int j) {
        return IsLeftFalling(j) && YInsideSpan(V(i, 1), Top(j), Bottom(j), 20) && near(V(i, 1).X, Top(j).X, 10);
    });
    if (!found(j))
        return;
    setKind("R8.26b", i, 15);
    HintCode(i) = 1546;
}

// Every kind 14 that passes the gate changes; the neighbour only chooses between 13 and 4. Code
// 1221 then also keeps rule 14b and rule8_15a from taking the result as a seed.
void trial27(int i)
{
    if (!(Kind(i) == 14 && HintCode(i) != 1221 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return (KindIs(j, {2, 3}) && XInsideStroke(Top(i), j, 4) && StrokesCross(i, j)
                && YInsideStroke(CrossingPoints[1], i, 5))
               || (Kind(j) == 42 && PointsRoughlyNear(Vn(j), Top(i)));
    });
    setKind("R8.27b", i, found(j) ? 13 : 4);
    HintCode(i) = 1221;
}

void trial29(int i)
{
    if (!(Kind(i) == 53 && HintCode(i) != 1771 && unchanged()))
        return;
    // The partner is a kind 4 of the same vertical span to the left, with nothing between the two.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 4 && SameYSpan(j, i) && Bottom(j).X < Bottom(i).X && NothingBetweenHorizontally(j, i);
    });
    if (!found(j))
        return;
    setKind("R8.29b", i, 3);
    HintCode(i) = 1771;
}

void trial32(int i)
{
    const bool first = Kind(i) == 4 && ShapeCode(i) == 94 && HintCode(i) != 1768 && unchanged();
    // The kind-1 alternative asks neither the trial code nor the gate.
    bool second = false;
    // Looks for a kind 1 bowed to the right between two kind-3 neighbours in the element order.
    // The index tests come before i - 1 and i + 1 are read, and StrokesCross comes last so that
    // the crossing used below belongs to this pair. For H(i) 120, W(i) must exceed 10.
    if (!first && Kind(i) == 1 && Centre(i).X > Top(i).X && Centre(i).X > Bottom(i).X && 12 * W(i) > H(i) && 1 < i
        && i < PadElementCount && Kind(i - 1) == 3 && StrokesCross(i - 1, i)) {
        const int crossingY = CrossingPoints[1].Y;
        second = Centre(i).Y > crossingY && Kind(i + 1) == 3 && IsWithinYSpanOf(i + 1, i);
    }
    if (!(first || second))
        return;
    setKind("R8.32b", i, 25);
    HintCode(i) = 1768;
}

// Has no restore step of its own: block 31 puts kind 37 with code 29 back to 32.
void rule33(int i)
{
    if (!(Kind(i) == 32 && HintCode(i) != 29 && unchanged()))
        return;
    // The bar has to start within 10 in X of the last vertex but one, and lie below that vertex
    // yet clear of the element's bottom.
    const int j = FirstElement([&](int j) {
        return IsHorizontalLike(j, "B") && YInsideSpan(Left(j), Top(i), Bottom(i), 10) && Vp(i).Y < Left(j).Y
               && Bottom(i).Y - EHP(i, 4) > Left(j).Y && near(Left(j).X, Vp(i).X, 10);
    });
    if (!found(j))
        return;
    // A radical already read inside the frame blocks the change, unless its code is 72 or 317.
    const int r = ScanPassRadicals([&](int r) {
        const TRecognizedRadical& x = RecognizedRadicals[r];
        return PointInsideBox(RadicalCentre(r), Bottom(i), Right(i), 10, 10) && !RadicalCodeIsAnyOf(r, {72, 317})
               && x.Topmost.Y > Top(i).Y && x.Leftmost.X > Left(i).X;
    });
    if (!isRadicalSlotFree(r))
        return;
    setKind("R8.33a", i, 37);
    HintCode(i) = 29;
}

// R8.34b: a two-member radical 613 with a live stroke under its first
// member is read as one kind-29 element instead.
void split613()
{
    // The list ends at the first slot with code 0, or after slot 100.
    for (int r = 1; r <= 100 && RecognizedRadicals[r].Code != 0; ++r) {
        const TRecognizedRadical& x = RecognizedRadicals[r];
        if (x.Code != 613 || x.Members[2] <= 0)
            continue;
        const int m1 = x.Members[1];
        const int m2 = x.Members[2];
        // Below means a top lower than that of the first member, with the two overlapping in X.
        const int below = FirstElement([&](int e) {
            return IsActiveElement(e) && Top(e).Y > Top(m1).Y && Left(e).X < Right(m1).X && Right(e).X > Left(m1).X;
        });
        if (!found(below))
            continue;
        MergeStrokePair(m1, m2, 29);
        if (Kind(m1) == 29)
            TraceRule(TraceSet, "R8.34b",
                      "radical 613 in slot " + std::to_string(r) + ": merged " + std::to_string(m2) + " into " +
                          std::to_string(m1) + " as kind 29");
        // Block 34 looks for kind 29 together with this code and then adds radical 613 for the
        // single element.
        HintCode(m1) = 613;
    }
}

}  // namespace

// Shares kind 45 and code 1035 with block 20, whose restore step undoes this change; hence there
// is none here.
void ruleSet8Block21()
{
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 17 && XInsideSpan(Bottom(i), V(i, 1), V(i, 2), 8) && HintCode(i) != 1035 && unchanged()))
            return;
        // StrokesCross stands before the last test because that test reads the crossing it has
        // just found.
        const int j = FirstElement([&](int j) {
            return IsHorizontalLike(j, "L") && Left(j).X < Right(i).X && Right(j).X > Bottom(i).X
                   && IsWithinYSpanOf(j, i) && StrokesCross(i, j) && XInsideSpan(CrossingPoints[1], Left(j), Right(j), 5);
        });
        if (!found(j))
            return;
        setKind("R8.21a", i, 45);
        HintCode(i) = 1035;
    });
}

// The pairs of blocks 22 to 25 each start from one kind, so they name the kind to return to. Code
// 187 is used again in block 34, there with kind 44 instead of 23.
void ruleSet8Block22() { RunTrialPair({"R8.22a", "R8.22b", 23, 187, 6, seed22}); }
void ruleSet8Block23() { RunTrialPair({"R8.23a", "R8.23b", 68, 1814, 69, seed23}); }
void ruleSet8Block24() { RunTrialPair({"R8.24a", "R8.24b", 15, 302, 5, seed24}); }
void ruleSet8Block25() { RunTrialPair({"R8.25a", "R8.25b", 14, 8021, 130, seed25}); }

void ruleSet8Block26()
{
    // Block 24 also tries kind 15, but with code 302, so the two restores do not touch each
    // other's elements.
    RestoreTrialKind("R8.26a", {15}, 1546, 42);
    ForEachSeedElement(trial26);
}

void ruleSet8Block27()
{
    // Both outcomes of trial27 are listed, since it may have chosen 13 or 4.
    RestoreTrialKind("R8.27a", {4, 13}, 1221, 0);
    ForEachSeedElement(trial27);
}

void ruleSet8Block28() { RunTrialPair({"R8.28a", "R8.28b", 3, 648, 16, seed28}); }

void ruleSet8Block29()
{
    RestoreTrialKind("R8.29a", {3}, 1771, 53);
    ForEachSeedElement(trial29);
}

void ruleSet8Block30()
{
    // Very narrow elements only: for W(i) 10, H(i) must exceed 50. They must also be nearly
    // straight, either by the angle at the second vertex or because the first segment is tiny,
    // under 10 against a second of 70.
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 53 && 5 * W(i) < H(i)
              && ((Top(i).X - EWP(i, 5) < Bottom(i).X && AngleAtVertex(i, 2) > 2.0) || 7 * Seg(i, 1) < Seg(i, 2))))
            return;
        // A recognised element that starts at the foot of this one keeps it at kind 53.
        const int k = FirstElement([&](int k) { return IsRecognizedElement(k) && PointsRoughlyNear(Bottom(i), V(k, 1)); });
        if (!found(k))
            setKind("R8.30a", i, 1);
    });
}

void ruleSet8Block31()
{
    // Undoes two trials at once, the 150 set below and the 37 set by rule33, as both carry code 29
    // and come from kind 32.
    RestoreTrialKind("R8.31a", {37, 150}, 29, 32);
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 32 && NoteCode(i) == 111 && HintCode(i) != 29 && unchanged()))
            return;
        setKind("R8.31b", i, 150);
        HintCode(i) = 29;
        El(i).ExtraPoints(2) = V(i, 2);
    });
}

void ruleSet8Block32()
{
    // Restores to SavedKind because trial32 starts from kind 4 or kind 1.
    RestoreTrialKind("R8.32a", {25}, 1768, 0);
    ForEachSeedElement(trial32);
}

void ruleSet8Block33() { ForEachSeedElement(rule33); }

// Radical 613 passes through two stages in separate calls. split613 merges its members into one
// kind 29 coded 613, and the first loop of a later call adds the radical for that element.
void ruleSet8Block34()
{
    bool called = false;
    ForEachSeedElement([&](int i) {
        if (Kind(i) == 29 && HintCode(i) == 613 && unchanged()) {
            addRadical("R8.34a", 613, i);
            called = true;
        }
    });
    // Existing radicals are split only if the first loop added none, so one call does not do both.
    if (!called && unchanged())
        split613();
    // The kind matters as much as the code here, because block 22 uses 187 with kind 23.
    RestoreTrialKind("R8.34c", {44}, 187, 0);
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 95 && HintCode(i) != 187 && unchanged()))
            return;
        setKind("R8.34d", i, 44);
        El(i).ExtraPoints(2) = V(i, 3);
        HintCode(i) = 187;
    });
}

}  // namespace recogniser::set8
