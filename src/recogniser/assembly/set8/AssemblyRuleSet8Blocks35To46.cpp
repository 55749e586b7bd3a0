// Assembly set 8, blocks 35 to 46: dots and hooks taken into the upright
// or box beside them, thin bent strokes read as straight ones, and the
// corrections of single kinds of block 46; trial pairs 302, 1776, 176, 28,
// 8000, 2222, 3434, 94, 6262 and 1165.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

namespace recogniser::set8 {

namespace {

using namespace shorthand;

int EHP(int e, int n) { return ElementHeightPart(e, n); }
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int Len(int e) { return StrokeLength(e); }
int Seg(int e, int k) { return SegmentLength(e, k); }
int Vertices(int e) { return El(e).VertexCount; }

bool seed35(int i) { return KindIs(i, {57, 59}) && neverMerged(i) && SegmentAngle(i, 2) < 0.7; }
bool seed36(int i) { return Kind(i) == 57 && ShapeCode3(i) == 285; }
// The stroke must end right of and below its start. At 110 wide and 100 high it fails the flatness
// test (130 > 110) and then has to fall at least a quarter of its height: from Y 20 to 45 or lower
// down.
bool seed37(int i)
{
    return Kind(i) == 40 && Vn(i).X > V(i, 1).X && Vn(i).Y > V(i, 1).Y
           && (H(i) * 1.3 <= W(i) || V(i, 1).Y + EHP(i, 4) <= Vn(i).Y);
}
bool seed38(int i) { return Kind(i) == 13 && V(i, 1).Y + EHP(i, 5) > Vn(i).Y; }
bool seed46k(int i) { return Kind(i) == 4 && ShapeCode(i) == 1165; }

// Joins a dot or hook i to the upright or box j at its left. The first search finds j, the second
// looks for an element that forbids the join; its test needs j, so their order is fixed.
void rule37a(int i)
{
    // Kind 97 counts without the dot test. Kinds 5 and 124 count only when they end in their own
    // right third: a right edge at 90 and a width of 60 put the limit at 70. Rule 37b, by
    // contrast, lets a dot-like kind 18 through.
    const bool seed = (IsDotLikeElement(i) && !KindIs(i, {18, 21, 102, 107})) || Kind(i) == 97
                      || (KindIs(i, {5, 124}) && Right(i).X - EWP(i, 3) < Vn(i).X);
    if (!seed)
        return;
    const int j = FirstElement([&](int j) {
        // The seed may stick out to the left of j by at most a third of what it sticks out on the
        // right, so 5 on the left needs 15 on the right. The foot of j must also lie closer to the
        // seed than two thirds of j's height: under 40 for a height of 60.
        return (IsVerticalLike(j, "L") || (Kind(j) == 4 && H(j) * 1.3 > W(j))) && near(Top(i).Y, Top(j).Y, 10)
               && (Left(i).X >= Left(j).X || 3 * (Left(j).X - Left(i).X) <= Right(i).X - Right(j).X)
               && near(Left(i).X, Right(j).X, 10) && near(Bottom(i).Y, Bottom(j).Y, 8)
               && DistanceToStroke(Bottom(j), i) * 1.5 < H(j) && NothingBetweenHorizontally(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return KindIs(k, {33, 43}) && YInsideStroke(Top(k), j, 10) && IsWithinXSpanOf(i, k);
    });
    if (!found(k))
        merge("R8.37a", i, j, 66);
}

void rule37b(int i)
{
    if (!(IsDotLikeElement(i) && !KindIs(i, {21, 102, 107})))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 10, 20}) && SameXSpan3(i, j) && YInsideSpan(Top(i), Top(j), Bottom(j), 5)
               && near(Bottom(j).Y, Bottom(i).Y, 10);
    });
    if (!found(j))
        return;
    merge("R8.37b", j, i, 148);
    // Written whether or not the merge took place.
    TagCode(j) = 360;
    // Here the field holds an element number, j's own, while block 46 compares the same field with
    // codes such as 582 and 69.
    TagCode2(j) = j;
    NoteCode(j) = 2;
}

void rule39a(int i)
{
    if (!(Kind(i) == 170 && StrokeMatchesPattern(i, "DaReUwDa")))
        return;
    PadPoint p;
    FindSegmentPoint(i, 3, "D", p);
    if (!(p.X > Right(i).X - EWP(i, 3) && near(V(i, 1).Y, p.Y, 10) && unchanged()))
        return;
    // The partner is searched from element 2.
    const int j = ContinueElement(1, [&](int j) {
        return IsVerticalLike(j, "B") && XInsideStroke(Bottom(j), i, 4) && Centre(i).Y < Bottom(j).Y
               && EHP(i, 4) + Top(i).Y > Top(j).Y;
    });
    if (found(j))
        setKind("R8.39a", i, 40);
}

void trial39(int i)
{
    // Either the first arm is shorter than two thirds of the last (30 against 50 passes, since 45
    // < 50), or the stroke is less than half as wide as high and ends less than a tenth of its
    // width right of its start. With n vertices the last arm is segment n - 1.
    if (!(Kind(i) == 57 && neverMerged(i) && HintCode(i) != 8000
          && (Seg(i, 1) * 1.5 < Seg(i, Vertices(i) - 1)
              || (2 * W(i) < H(i) && EWP(i, 10) + V(i, 1).X > Vn(i).X))
          && unchanged()))
        return;
    // The hint written below marks the stroke for the restore step that block 39 calls with 8000.
    // A stroke that is narrow, ends nearly under its start and, if it has three vertices, opens
    // wider than 2.0 at the bend goes without it.
    setKind("R8.39c", i, 3);
    // Measured after the re-kinding.
    if (2 * W(i) >= H(i) || (Vertices(i) == 3 && AngleAtVertex(i, 2) <= 2.0) || EWP(i, 10) + V(i, 1).X <= Vn(i).X)
        HintCode(i) = 8000;
}

void trial41(int i)
{
    if (!(Kind(i) == 8 && neverMerged(i) && StrokeMatchesPattern(i, "D=Hre") && HintCode(i) != 3434 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "R") && YInsideSpan(Vn(i), Top(j), Bottom(j), 8) && near(Vn(i).X, Centre(j).X, 5)
               && NothingBetweenHorizontally(i, j);
    });
    if (!found(j))
        return;
    setKind("R8.41b", i, 9);
    HintCode(i) = 3434;
}

// R8.42b and R8.43a: a thin bent stroke with one short arm read as a
// straight one; `size` is the measure along the stroke.
bool thinBent(int i, int size, int across)
{
    const int hc = HintCode(i);
    // With size 200 and across 50, an arm of 35 is short enough (175 < 200) as long as it is also
    // below two drawing units; that second limit keeps a sizeable arm of a very long stroke from
    // counting as short. Blocks 42 and 43 write hint 2222 themselves, so a stroke still carrying
    // it isn't taken again.
    return KindIs(i, {19, 20, 47, 48}) && neverMerged(i) && Vertices(i) == 3 && hc != 7777 && hc != 2222
           && unchanged()
           && ((5 * Seg(i, 1) < size && Seg(i, 1) < 2 * DU()) || (5 * Seg(i, 2) < size && Seg(i, 2) < 2 * DU()))
           && size > 3 * across;
}

// Ends the trial of trial44 for strokes it left at kind 15; those it made 16 or 1 aren't looked at
// here. The hint 94 isn't cleared, and trial44 refuses strokes that carry it, so the two don't
// swap a stroke back and forth.
void restore44(int i)
{
    if (!(Kind(i) == 15 && HintCode(i) == 94 && unchanged()))
        return;
    if (Top(i).X > Left(i).X && PadElementCount > 2 && IsTallElement(i))
        setKind("R8.44a", i, 16);
    else
        rekind("R8.44a", i, 25);
}

void trial44(int i)
{
    if (!(Kind(i) == 25 && HintCode(i) != 94 && unchanged()))
        return;
    int j = 0;
    if (3 * W(i) <= H(i))
        j = FirstElement([&](int j) {
            return KindIs(j, {12, 15, 17, 20, 42}) && PointsNear(V(i, 1), V(j, 1)) && SameYSpan(i, j);
        });
    // Height 100 shows the cases. Width 30 lets the partner search run, and a partner makes the
    // stroke kind 1. Width 45 skips the search, j stays 0, and the stroke becomes 16 if its centre
    // lies left of its top, otherwise 15. Width 60 fails the narrow test and gives 15.
    if (found(j))
        setKind("R8.44b", i, 1);
    else
        setKind("R8.44b", i, Centre(i).X < Top(i).X && 2 * W(i) < H(i) ? 16 : 15);
    HintCode(i) = 94;
}

void rule45b(int i)
{
    if (!(Kind(i) == 4 && W(i) < H(i) * 1.3 && HintCode(i) == 0 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return PointsRoughlyNear(Top(i), V(j, 1))
               && (KindIs(j, {12, 17, 20, 98}) || (KindIs(j, {5, 10, 15}) && Centre(j).X < Bottom(j).X)
                   || (Kind(j) == 58 && 2 * Seg(j, 1) > W(j)));
    });
    if (!found(j))
        return;
    setKind("R8.45b", i, 4);   // the same kind: stamped and turned its way
    // The rule demands a hint of 0, so this value stops it from stamping the same stroke again on
    // the next pass.
    HintCode(i) = 61;
}

void rule45c(int i)
{
    if (!((Kind(i) == 103 || (Kind(i) == 13 && TagCode(i) == 160)) && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 3 && near(Bottom(i).Y, Bottom(j).Y, 15) && Left(j).X < Top(i).X
              && Bottom(i).Y - EHP(i, 5) > Top(j).Y && Top(i).Y - EHP(i, 8) < Top(j).Y))
            return false;
        // StrokesCross fills CrossingPoints, so the point is read straight after it. Whether the
        // strokes cross or merely come close, the top of j has to be within a fifth of j's length
        // of the meeting place, under 20 for a length of 100.
        if (StrokesCross(i, j))
            return 5 * PointDistance(CrossingPoints[1], Top(j)) < Len(j);
        return 5 * DistanceToStroke(Top(j), i) < Len(j);
    });
    if (found(j))
        merge("R8.45c", i, j, 30);
}

void rule45d(int i)
{
    if (!KindIs(i, {118, 133}))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 3, 4, 16, 25, 98}) && StrokesCross(i, j) && CrossingCount == 2
               && Vn(i).X < CrossingPoints[2].X && Bottom(j).Y > Bottom(i).Y - DU();
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsRecognizedElement(k) && k != j && IsWithinYSpanOf(k, i) && SameXSpan3(k, i);
    });
    if (!found(k))
        merge("R8.45d", i, j, 116);
}

void rule46a(int i)
{
    if (!(Kind(i) == 100 && Bottom(i).Y - EHP(i, 10) < Vn(i).Y && XInsideStroke(Vn(i), i, 15)
          && 2 * H(i) < QuilloFieldHeight))
        return;
    const int j = FirstElement([&](int j) {
        return IsRecognizedElement(j) && CentreWithinXSpanOf(i, j) && near(Top(j).Y, Bottom(i).Y, 10)
               && NothingBetweenVertically(i, j);
    });
    if (!found(j))
        return;
    const int k = FirstElement(
        [&](int k) { return k != i && k != j && IsWithinXSpanOf(k, i) && IsBesideVertically(k, i); });
    if (!found(k))
        setKind("R8.46a", i, 31);
}

void rule46h(int i)
{
    const TPadElement& e = El(i);
    if (!((KindIs(i, {112, 133}) || (Kind(i) == 118 && Bottom(i).Y - EHP(i, 4) < El(i).ExtraPoints(2).Y))
          && W(i) < 3 * (Vn(i).X - Left(i).X) && 10 * W(i) > DrawingSize))
        return;
    const int j = FirstElement([&](int j) {
        return IsRecognizedElement(j) && CentreWithinXSpanOf(j, i)
               && (IsBesideVertically(j, i) || (YInsideStroke(Top(i), j, 20) && Centre(i).Y < Bottom(j).Y))
               && !IsInsideElement(i, j);
    });
    // With a neighbour j, or at least twice as wide as high outside sequence mode, the stroke is
    // read as 40 or 43. Otherwise control falls through to the type of the last segment, which can
    // lead to 118 or to no change.
    if (found(j) || (W(i) >= 2 * H(i) && !SequenceMode)) {
        const bool box = Kind(i) == 112 && e.VertexCount == 4
                         && (e.SegmentTypes[2] == 1 || e.SegmentTypes[2] == 4) && V(i, 4).X - EWP(i, 4) < V(i, 3).X;
        setKind("R8.46h", i, box ? 40 : 43);
        NoteCode2(i) = 2;
        return;
    }
    // The lower bound keeps the index at 1 for a stroke with a single vertex; four vertices give
    // segment 3.
    const int last = e.SegmentTypes[std::max(1, e.VertexCount - 1)];
    if (last == 2 || last == 3)
        rekind("R8.46h", i, 118);
}

void trial46i(int i)
{
    if (!(Kind(i) == 112 && !OnlyDotsLeft(i, 0, 0, 0) && Vertices(i) < 6 && HintCode(i) != 6262))
        return;
    PadPoint p;
    FindSegmentPoint(i, 2, "D=A", p);
    if (!((p.Y > EHP(i, 4) + Top(i).Y || Bottom(i).Y - EHP(i, 4) > Vn(i).Y) && unchanged()))
        return;
    const int k = FirstElement(
        [&](int k) { return KindIs(k, {43, 66}) && IsWithinXSpanOf(i, k) && IsBesideVertically(k, i); });
    if (found(k))
        return;
    setKind("R8.46j", i, 152);
    HintCode(i) = 6262;
}

void rule46k(int i)
{
    if (!(Kind(i) == 3 && HintCode(i) == 0 && unchanged()))
        return;
    const int tenth = Len(i) / 10;
    const int j = FirstElement([&](int j) {
        if (!(Kind(j) == 1 && 2 * H(j) > H(i) && YInsideStroke(Top(j), i, 20) && Left(i).X - tenth < Top(j).X
              && Top(j).X < tenth + Right(i).X))
            return false;
        if (Right(j).X < Left(i).X && Top(j).Y < Left(i).Y && H(j) < Len(i))
            return false;
        if (!StrokesCross(i, j))
            return true;
        // One crossing is allowed if it falls in the top quarter of j: for a height of 80, less
        // than 20 below its top.
        return CrossingCount == 1 && H(j) > 4 * (CrossingPoints[1].Y - Top(j).Y);
    });
    if (!found(j))
        return;
    setKind("R8.46k", i, 3);   // the same kind, stamped once
    HintCode(i) = 2009;
}

}  // namespace

// The third value is the kind tried, the fourth the hint code, the fifth the seed's own kind, or 0
// where the seed function takes several kinds, as seed35 does with 57 and 59.
void ruleSet8Block35() { RunTrialPair({"R8.35a", "R8.35b", 5, 302, 0, seed35}); }
void ruleSet8Block36() { RunTrialPair({"R8.36a", "R8.36b", 3, 1776, 57, seed36}); }

void ruleSet8Block37()
{
    ForEachSeedElement(rule37a);
    ForEachSeedElement(rule37b);
    RunTrialPair({"R8.37c", "R8.37d", 13, 176, 40, seed37});
}

void ruleSet8Block38() { RunTrialPair({"R8.38a", "R8.38b", 40, 28, 13, seed38}); }

void ruleSet8Block39()
{
    ForEachSeedElement(rule39a);
    RestoreTrialKind("R8.39b", {3}, 8000, 0);
    ForEachSeedElement(trial39);
}

void ruleSet8Block40()
{
    // Kind 2 is listed although the trial below makes kind 1, because blocks 42, 43 and 64 write
    // the same hint 2222, block 43 with kind 2.
    RestoreTrialKind("R8.40a", {1, 2}, 2222, 0);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 8 && neverMerged(i) && StrokeMatchesPattern(i, "DE") && 5 * Seg(i, 2) < Seg(i, 1)
            && HintCode(i) != 2222 && unchanged()) {
            setKind("R8.40b", i, 1);
            HintCode(i) = 2222;
        }
    });
}

void ruleSet8Block41()
{
    RestoreTrialKind("R8.41a", {9}, 3434, 0);
    ForEachSeedElement(trial41);
}

void ruleSet8Block42()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 108 && StrokeMatchesPattern(i, "HDAR") && HintCode(i) != 3434 && unchanged())
            setKind("R8.42a", i, 9);
    });
    ForEachSeedElement([](int i) {
        if (thinBent(i, H(i), W(i))) {
            setKind("R8.42b", i, 1);
            HintCode(i) = 2222;
        }
    });
}

void ruleSet8Block43()
{
    ForEachSeedElement([](int i) {
        if (thinBent(i, W(i), H(i))) {
            setKind("R8.43a", i, 2);
            HintCode(i) = 2222;
        }
    });
}

void ruleSet8Block44()
{
    ForEachSeedElement(restore44);
    ForEachSeedElement(trial44);
}

void ruleSet8Block45()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 16 && TagCode(i) == 285 && unchanged())
            setKind("R8.45a", i, 3);
    });
    ForEachSeedElement(rule45b);
    ForEachSeedElement(rule45c);
    ForEachSeedElement(rule45d);
}

void ruleSet8Block46()
{
    // Rules 46a, 46b and 46c share seeds of kind 100, so their order sets which reading wins: a
    // stroke that 46a turns into 31 no longer qualifies for the others.
    ForEachSeedElement(rule46a);
    ForEachSeedElement([](int i) {
        if ((Kind(i) == 100 || (Kind(i) == 123 && ShapeCode(i) == 83))
            && (TagCode2(i) == 582 || (TagCode(i) == 6025 && !OnlyDotsLeft(i, 0, 0, 0)))) {
            setKind("R8.46b", i, 43);
            RebuildAsFourSegments(i);
        }
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 100 && TagCode2(i) == 69 && !OnlyDotsLeft(i, 0, 0, 0))
            setKind("R8.46c", i, 33);
    });
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 139 && PadElementCount > 1))
            return;
        const PadPoint x2 = El(i).ExtraPoints(2);
        setKind("R8.46d", i, Right(i).X - EWP(i, 3) < x2.X && Centre(i).Y > x2.Y ? 20 : 59);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 119 && TagCode(i) != 2162 && !OnlyDotsLeft(i, 0, 0, 0) && !SequenceMode)
            setKind("R8.46e", i, 45);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 125 && PadElementCount > 1)
            setKind("R8.46f", i, 25);
    });
    ForEachSeedElement([](int i) {
        if (KindIs(i, {15, 98}) && !OnlyDotsLeft(i, 0, 0, 0) && ShapeCode3(i) == 15)
            setKind("R8.46g", i, 31);
    });
    ForEachSeedElement(rule46h);
    // This undoes trial46i, in sequence mode alone; standing before it, it looks at trials of
    // earlier passes.
    if (SequenceMode)
        ForEachSeedElement([](int i) {
            if (Kind(i) == 152 && HintCode(i) == 6262 && unchanged())
                rekind("R8.46i", i, 112);
        });
    ForEachSeedElement(trial46i);
    ForEachSeedElement(rule46k);
    RunTrialPair({"R8.46l", "R8.46m", 52, 1165, 4, seed46k});
}

}  // namespace recogniser::set8
