// Assembly set 8, blocks 47 to 69: the straightening cycle (block 62
// straightens a leaning or bent stroke and writes the code of its old
// kind, block 60 gives the old kind back in a later pass that changed
// nothing), strokes re-read by their neighbours, two uprights as one
// character, and closed or looped shapes read as kind 66; trial pairs 111,
// 6666, 1165, 75, 1022, 1769, 516, 306, 1008, 821, 5555, 69, 4444, 6010
// and 7888.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeDirection.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

namespace recogniser::set8 {

namespace {

using namespace shorthand;

int EHP(int e, int n) { return ElementHeightPart(e, n); }
int EWP(int e, int n) { return ElementWidthPart(e, n); }
int Seg(int e, int k) { return SegmentLength(e, k); }

bool seed47(int i) { return Kind(i) == 150 && ShapeCode5(i) == 1780; }
bool seed48(int i) { return KindIs(i, {115, 132}); }
bool seed49(int i) { return KindIs(i, {11, 52}) && NoteCode2(i) == 285; }
bool seed50(int i)
{
    return (Kind(i) == 52 && ShapeCode4(i) == 75) || (KindIs(i, {122, 123}) && !OnlyDotsLeft(i, 0, 0, 0));
}
bool seed53(int i)
{
    return Kind(i) == 24 && El(i).PenDownPoint.X > Bottom(i).X && Seg(i, 1) < 3 * DU() && 2 * Seg(i, 1) < Seg(i, 2);
}
// The kinds differ in their test of flatness. For a width of 90, kind 10 needs a second arm under
// 18, kind 9 a first arm under 60 and a height under 30, kind 7 a first arm and a height both
// under 30.
bool seed57e(int i)
{
    return (Kind(i) == 10 && 5 * Seg(i, 2) < W(i))
           || (Kind(i) == 9 && Seg(i, 1) * 1.5 < W(i) && 3 * H(i) < W(i) && 5 * W(i) < DrawingSize)
           || (Kind(i) == 7 && 3 * Seg(i, 1) < W(i) && 3 * H(i) < W(i));
}
bool seed63c(int i) { return Kind(i) == 43 && 4 * H(i) > W(i); }

// The code of a straightened stroke's former kind, and back.
struct FormerKind {
    int kind;
    int code;
};
// The six kinds are those straightenSeed accepts, and a code must be unique and not 0: kind 20 is
// written as 1779, and block 60 turns 1779 back into 20. A kind accepted there but missing here
// would be straightened with hint 0 and couldn't be given back.
constexpr FormerKind FormerKinds[] = {{3, 285}, {4, 873}, {20, 1779}, {47, 1780}, {48, 1770}, {19, 457}};

int formerKindOf(int code)
{
    for (const FormerKind& f : FormerKinds)
        if (f.code == code)
            return f.kind;
    return 0;
}
int straightenCodeOf(int kind)
{
    for (const FormerKind& f : FormerKinds)
        if (f.kind == kind)
            return f.code;
    return 0;
}

void trial51(int i)
{
    if (!(KindIs(i, {5, 10}) && EWP(i, 3) + Left(i).X < Bottom(i).X && HintCode(i) != 1022 && unchanged()))
        return;
    const int j = FirstElement([&](int j) { return IsHorizontalLike(j, "B") && PointsNear(Right(j), Bottom(i)); });
    if (!found(j))
        return;
    setKind("R8.51b", i, 20);
    HintCode(i) = 1022;
}

void rule52(int i)
{
    if (!(KindIs(i, {16, 24}) && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {5, 10, 15, 17, 20}) && HintCode(j) != 37 && XInsideSpan(Top(i), V(j, 1), Right(j), 10)
               && (YInsideSpan(Left(j), Top(i), Bottom(i), 10) || near(Top(i).Y, Left(j).Y, 10))
               && near(Bottom(j).Y, Bottom(i).Y, 5) && Centre(j).Y < Bottom(i).Y;
    });
    if (found(j))
        setKind("R8.52a", i, 3);
}

void rule54a(int i)
{
    if (Kind(i) != 24)
        return;
    const int j = FirstElement([&](int j) {
        return IsRecognizedElement(j) && (IsWithinXSpanOf(i, j) || XInsideSpan(Bottom(i), Left(j), Right(j), 4))
               && Top(j).Y > Top(i).Y && near(Bottom(i).Y, Top(j).Y, 5) && NothingBetweenVertically(i, j);
    });
    if (found(j))
        setKind("R8.54a", i, 38);
}

void trial54(int i)
{
    if (!(Kind(i) == 7 && IsWideElement(i) && EWP(i, 8) + Left(i).X < Top(i).X && HintCode(i) != 516 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return IsRecognizedElement(j) && IsWithinXSpanOf(j, i) && Centre(i).Y < Top(j).Y
               && NothingBetweenVertically(i, j);
    });
    if (!found(j))
        return;
    setKind("R8.54c", i, 29);
    HintCode(i) = 516;
}

// The seed may be of any kind that isn't absorbed, so the way back in block 55 can't name a fixed
// kind and uses SavedKind.
void trial55(int i)
{
    if (!(Kind(i) != KindAbsorbed && NoteCode2(i) == 10 && HintCode(i) != 306 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return KindIs(j, {1, 4}) && IsTallElement(j) && PointsRoughlyNear(V(i, 1), Top(j))
               && near(Bottom(i).Y, Bottom(j).Y, 5);
    });
    if (!found(j))
        return;
    setKind("R8.55b", i, 20);
    HintCode(i) = 306;
}

void rule57a(int i)
{
    if (!(Kind(i) == 136 && unchanged() && EHP(i, 3) + Top(i).Y < Vn(i).Y))
        return;
    PadPoint p;
    TraceStrokeFromPoint(i, V(i, 2), Vn(i), 'L', p);
    if (p.X < EWP(i, 4) + Left(i).X)
        setKind("R8.57a", i, 107);
}

void rule57b(int i)
{
    if (Kind(i) == 106 && unchanged() && Right(i).Y < V(i, 2).Y && StrokeMatchesPattern(i, "HEra-dHl")
        && PointInsideBox(V(i, 3), V(i, 1), V(i, 2), -4, 10) && V(i, 4).Y <= V(i, 2).Y
        && Right(i).X - EWP(i, 3) > Vn(i).X && Left(i).X - EWP(i, 3) < Vn(i).X)
        setKind("R8.57b", i, 142);
}

void trial58(int i)
{
    // Two tests on the hook at the foot: it reaches back at most one drawing unit, or the end
    // isn't left of the top; and it rises less than a seventh of the height, under 20 for a height
    // of 140, or is at most a third of a unit wide. Hint 94 comes from trial44, which can itself
    // produce kind 16, and such strokes are left alone.
    if (Kind(i) == 16 && unchanged() && (Bottom(i).X - Vn(i).X <= DU() || Vn(i).X >= Top(i).X)
        && (H(i) > 7 * (Bottom(i).Y - Vn(i).Y) || Bottom(i).X - Vn(i).X <= DU() / 3.0) && HintCode(i) != 5555
        && HintCode(i) != 94) {
        setKind("R8.58b", i, 1);
        HintCode(i) = 5555;
    }
}

// Reaches the same reading as trial58 with a looser hook, up to two units, but asks for support: a
// wide element right under the foot, and no third element within the height of the stroke that
// also spans it sideways. The shared hint 5555 lets block 58's restore step cover both.
void rule59(int i)
{
    if (!(Kind(i) == 16 && HintCode(i) == 0 && (Bottom(i).X - Vn(i).X <= 2 * DU() || Vn(i).X >= Top(i).X)))
        return;
    const int j = FirstElement([&](int j) {
        return IsRecognizedElement(j) && IsWideElement(j) && W(j) * 1.5 > H(i)
               && XInsideSpan(Bottom(i), Left(j), Right(j), 3) && near(Bottom(i).Y, Top(j).Y, 15);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) {
        return IsRecognizedElement(k) && k != j && IsWithinXSpanOf(i, k) && IsWithinYSpanOf(k, i);
    });
    if (found(k))
        return;
    setKind("R8.59a", i, 1);
    HintCode(i) = 5555;
}

// Gives a straightened stroke its old kind back. Besides rule62, rules 61 and 63a write codes from
// the same table, so their strokes return through here too.
void rule60(int i)
{
    const int former = formerKindOf(HintCode(i));
    if (!(KindIs(i, {1, 2}) && former != 0 && unchanged()))
        return;
    // Kind(i) still has to be the straight kind here; after the rekind it would be the former one,
    // and the value would come out as 19 in all cases.
    ShapeCode4(i) = Kind(i) == 1 ? 13 : 19;
    rekind("R8.60a", i, former);
    NormalizeStrokeDirection(i);
}

// Needs a figure round the seed: a bar j crossing it, and arms starting at that crossing, either
// one stroke of kind 29 or 30 that reaches to both sides or a kind 3 on the left with a kind 4 on
// the right.
void rule61(int i)
{
    if (!(KindIs(i, {3, 4}) && IsVerticalLike(i, "B") && W(i) * 2.5 < H(i) && HintCode(i) == 0))
        return;
    const int j = FirstElement([&](int j) {
        return KindInSet(j, {2}) && IsWithinYSpanOf(j, i) && XInsideStroke(Centre(i), j, 8) && StrokesCross(i, j);
    });
    if (!found(j))
        return;
    // StrokesCross stands last in the search above, so CrossingPoints still belongs to j; the copy
    // keeps the point for the searches that follow.
    const PadPoint x1 = CrossingPoints[1];   // where the bar crosses the seed
    bool leftFaller = false;
    const int k = FirstElement([&](int k) {
        // Assigned anew for each candidate tried, so after a hit it tells which branch matched:
        // true asks for a right-hand partner below, false means that one stroke covers both sides.
        leftFaller = KindInSet(k, {3}) && PointsRoughlyNear(x1, Top(k)) && Left(k).X < Top(i).X
                     && Bottom(k).Y > Left(j).Y && EHP(i, 5) + Bottom(i).Y > Bottom(k).Y;
        return leftFaller
               || (KindIs(k, {29, 30}) && PointsRoughlyNear(x1, Top(k)) && Left(k).X < Top(i).X
                   && Top(i).X < Right(k).X && EHP(k, 3) + Top(k).Y < Bottom(i).Y);
    });
    if (!found(k))
        return;
    if (leftFaller) {
        const int l = FirstElement([&](int l) {
            return KindInSet(l, {4}) && PointsRoughlyNear(x1, Top(l)) && Left(l).X > Top(i).X
                   && Bottom(l).Y > Right(j).Y && EHP(i, 5) + Bottom(i).Y > Bottom(l).Y;
        });
        if (!found(l))
            return;
    }
    setKind("R8.61a", i, 1);
    // The code follows the lean, not the kind the seed had: a foot left of the top gives 285,
    // which block 60 turns into 3, and otherwise 873, which gives 4.
    HintCode(i) = Bottom(i).X < Top(i).X ? 285 : 873;
}

bool straightenSeed(int i)
{
    const int hc = HintCode(i);
    const bool shape = (KindIs(i, {3, 4}) && (IsVerticalLike(i, "B") || IsHorizontalLike(i, "B")))
                       || (KindIs(i, {19, 20, 47, 48}) && neverMerged(i) && (5 * H(i) < W(i) || 5 * W(i) < H(i)));
    // The hints refused are the six codes of FormerKinds and 4444 from block 65, so a stroke still
    // carrying one isn't straightened again after block 60 has given its kind back. A new row in
    // that table needs its code here as well.
    return shape && hc != 285 && hc != 873 && hc != 4444 && hc != 1779 && hc != 1780 && hc != 1770 && hc != 457
           && NoteCode2(i) != 260 && unchanged() && !IsWatchedElement(i);
}

// Straightens the seed unless d or r names an element that speaks against it. The first part
// gathers objections for dot-like strokes once a radical is known, the second those for kind 3; if
// either variable is set at the end, the stroke stays as it is.
void rule62(int i)
{
    if (!straightenSeed(i))
        return;
    int d = 0;
    int r = 0;
    if (IsDotStroke(i, 5, 0) && RecognizedRadicals[1].Code != 0) {
        if (RecognizedRadicals[2].Code == 0 || SequenceMode)
            d = FirstElement([&](int x) { return x != i && IsDotStroke(x, 5, 0); });
        const int q = ScanPassRadicals([&](int q) {
            const TRecognizedRadical& x = RecognizedRadicals[q];
            return x.Code == 25 && RadicalCentre(q).Y < Bottom(i).Y && Top(i).Y < x.Bottommost.Y + DU()
                   && XInsideSpan(Left(i), x.Leftmost, x.Rightmost, 0);
        });
        r = isRadicalSlotFree(q) ? 0 : i;
    }
    if (Kind(i) == 3) {
        d = FirstElement([&](int x) {
            return KindInSet(x, {2}) && IsWithinYSpanOf(x, i) && XInsideStroke(Centre(i), x, 10);
        });
        const int l = FirstElement([&](int l) {
            return KindInSet(l, {1}) && IsWideElement(i) && PointInsideBox(Top(l), Left(i), Right(i), 5, -3);
        });
        if (found(l))
            r = ContinueElement(r, [&](int x) {
                return x != i && (Kind(x) == 2 || El(x).SavedKind == 2) && XInsideStroke(Top(l), x, 4)
                       && YInsideStroke(Bottom(x), l, 5);
            });
    }
    if (found(d) || found(r))
        return;
    // The code has to be looked up before setKind: afterwards the kind is 1 or 2, which the table
    // lacks, and the hint would become 0 with the old kind lost to block 60.
    HintCode(i) = straightenCodeOf(Kind(i));
    setKind("R8.62a", i, IsVerticalLike(i, "B") || 5 * W(i) < H(i) ? 1 : 2);
    ReverseStrokeByEnds(i);
}

// A wide kind 3 lying within the height of a tall upright is read as a bar, unless another element
// already crosses that upright. The code 285 is the table's entry for kind 3, so block 60 can undo
// this.
void rule63a(int i)
{
    if (!(Kind(i) == 3 && IsWideElement(i) && HintCode(i) != 285 && unchanged()))
        return;
    const int j = FirstElement([&](int j) {
        return KindInSet(j, {1, 4}) && IsTallElement(j) && IsWithinYSpanOf(i, j) && IsWithinXSpanOf(j, i);
    });
    if (!found(j))
        return;
    const int k = FirstElement([&](int k) { return k != i && k != j && CrossesHorizontal(j, k, 0); });
    if (found(k))
        return;
    setKind("R8.63a", i, 2);
    HintCode(i) = 285;
}

void rule64(int i)
{
    if (!(KindIs(i, {3, 4}) && IsTallElement(i) && El(i).VertexCount == 2 && unchanged() && HintCode(i) == 0
          && ShapeCode(i) != 1779))
        return;
    const int bars = CountElements([&](int k) {
        return KindIs(k, {2, 66}) && XInsideSpan(Centre(i), Left(k), Right(k), 5) && Bottom(k).Y >= Top(i).Y - DU()
               && Top(k).Y <= Bottom(i).Y + DU();
    });
    // Two bars over the stroke's centre are enough for both kinds; a single bar suffices for kind
    // 4 alone, and not when the stroke is watched. A bar counts up to one drawing unit beyond
    // either end.
    if (bars > 1 || (bars == 1 && Kind(i) == 4 && !IsWatchedElement(i))) {
        setKind("R8.64a", i, 1);
        HintCode(i) = 2222;
    }
}

void trial65(int i)
{
    // Leaning left: the top, less an eighth of the height, lies right of the foot.
    const bool leaning = Top(i).X - EHP(i, 8) > Bottom(i).X;
    // A top at X 60, a foot at 40 and a height of 80 count as leaning, since 60 - 10 > 40. An
    // upright with ShapeCode2 4444 is taken without the lean.
    if (!(Kind(i) == 1 && (leaning || ShapeCode2(i) == 4444) && HintCode(i) != 4444 && unchanged() && !SequenceMode))
        return;
    const int j = FirstElement([&](int j) {
        return Kind(j) == 4 && YInsideSpan(Top(j), Top(i), Bottom(i), 5)
               && (near(Right(i).X, Left(j).X, 10) || XInsideSpan(Left(j), Centre(i), Right(i), 20));
    });
    if (!found(j))
        return;
    // The seed is to take the place of the left-hand faller beside j, so a kind 3 already standing
    // there rules it out.
    const int k = FirstElement([&](int k) {
        return Kind(k) == 3 && YInsideSpan(Top(k), Top(i), Bottom(i), 5)
               && (near(Left(i).X, Right(k).X, 10) || XInsideSpan(Right(k), Centre(i), Left(i), 20));
    });
    if (found(k))
        return;
    setKind("R8.65b", i, 3);
    HintCode(i) = 4444;
}

void trial66(int i)
{
    if (!(Kind(i) == 130 && HintCode(i) != 6010 && near(V(i, 1).X, Left(i).X, 10) && unchanged()))
        return;
    // The order matters between three and four times the height. At 100 by 30, a right end more
    // than 15 below the left gives kind 4, though the stroke is also flat enough for kind 2 (100 >
    // 90); with a smaller drop it becomes 2. The third branch asks for an end in the bottom
    // quarter.
    if (W(i) < 4 * H(i) && H(i) < 2 * (Right(i).Y - Left(i).Y))
        setKind("R8.66b", i, 4);
    else if (W(i) > 3 * H(i))
        setKind("R8.66b", i, 2);
    else if (Bottom(i).Y - EHP(i, 4) < Vn(i).Y)
        setKind("R8.66b", i, 19);
    HintCode(i) = 6010;   // also when no reading applied
}

// Records two neighbouring uprights of about the same height as one radical, 6002. A left faller
// followed by a right faller is refused, outside sequence mode so are kinds 1 or 3 followed by 1
// or 4, and an element along the top of either upright also prevents it.
void rule66e(int i)
{
    if (!IsVerticalLike(i, "B"))
        return;
    const int j = FirstElement([&](int j) {
        return IsVerticalLike(j, "B") && Top(j).X > Top(i).X && SameYSpanLoose(i, j) && NothingBetweenHorizontally(i, j);
    });
    if (!found(j))
        return;
    if (IsLeftFalling(i) && IsRightFalling(j))
        return;
    if (!SequenceMode && KindIs(i, {1, 3}) && KindIs(j, {1, 4}))
        return;
    const int k = FirstElement([&](int k) {
        return (IsHorizontalLike(k, "B") && XInsideStroke(Top(i), k, 4) && near(Top(i).Y, Bottom(k).Y, 10))
               || (XInsideStroke(Top(j), k, 4) && near(Top(j).Y, Bottom(k).Y, 10));
    });
    if (found(k))
        return;
    if (addRadical("R8.66e", 6002, i, j))
        RecognizedRadicals[CurrentRadical].ExtraWords(4) = 37;
}

// Changes the neighbours and not the seed: strokes that run along with a kind 66 shape and lie
// within its height or width become plain 2 or 1. The loop visits all elements because several can
// qualify.
void rule67c(int i)
{
    if (Kind(i) != 66)
        return;
    for (int j = 1; j <= PadElementCount; ++j) {
        if (IsHorizontalLike(j, "B") && Kind(j) != 2 && near(Left(j).X, Left(i).X, 20)
            && near(Right(j).X, Right(i).X, 20) && IsWithinYSpanOf(j, i))
            setKind("R8.67c", j, 2);
        if (IsVerticalLike(j, "B") && Kind(j) != 1 && near(Top(j).Y, Top(i).Y, 20) && near(Bottom(j).Y, Bottom(i).Y, 20)
            && IsWithinXSpanOf(j, i))
            setKind("R8.67c", j, 1);
    }
}

}  // namespace

void ruleSet8Block47() { RunTrialPair({"R8.47a", "R8.47b", 47, 111, 150, seed47}); }
void ruleSet8Block48() { RunTrialPair({"R8.48a", "R8.48b", 123, 6666, 0, seed48}); }
void ruleSet8Block49() { RunTrialPair({"R8.49a", "R8.49b", 4, 1165, 0, seed49}); }
void ruleSet8Block50() { RunTrialPair({"R8.50a", "R8.50b", 29, 75, 0, seed50}); }

void ruleSet8Block51()
{
    RestoreTrialKind("R8.51a", {20}, 1022, 0);
    ForEachSeedElement(trial51);
}

void ruleSet8Block52() { ForEachSeedElement(rule52); }
void ruleSet8Block53() { RunTrialPair({"R8.53a", "R8.53b", 3, 1769, 24, seed53}); }

void ruleSet8Block54()
{
    ForEachSeedElement(rule54a);
    RestoreTrialKind("R8.54b", {29}, 516, 7);
    ForEachSeedElement(trial54);
}

void ruleSet8Block55()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 20 && HintCode(i) == 306 && unchanged()) {
            rekind("R8.55a", i, El(i).SavedKind);
            // Clearing the note matters: trial55 picks its seeds by NoteCode2 being 10, so the
            // stroke doesn't enter the trial again.
            NoteCode2(i) = 0;
        }
    });
    ForEachSeedElement(trial55);
}

void ruleSet8Block56()
{
    RestoreTrialKind("R8.56a", {17, 20}, 1008, 0);
    ForEachSeedElement([](int i) {
        if (!(Kind(i) == 12 && HintCode(i) != 1008 && unchanged()))
            return;
        setKind("R8.56b", i, StrokeMatchesPattern(i, "EDh") && SegmentAngle(i, 2) > 2.5 ? 20 : 17);
        HintCode(i) = 1008;
    });
}

void ruleSet8Block57()
{
    ForEachSeedElement(rule57a);
    ForEachSeedElement(rule57b);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 121 && unchanged() && !OnlyDotsLeft(i, 0, 0, 0))
            setKind("R8.57c", i, 51);
    });
    ForEachSeedElement([](int i) {
        if (Kind(i) == 132 && unchanged() && Bottom(i).Y - EHP(i, 7) < El(i).ExtraPoints(2).Y
            && Right(i).X - EWP(i, 15) < Vn(i).X)
            setKind("R8.57d", i, 122);
    });
    RunTrialPair({"R8.57e", "R8.57f", 2, 821, 0, seed57e});
}

void ruleSet8Block58()
{
    RestoreTrialKind("R8.58a", {1}, 5555, 16);
    ForEachSeedElement(trial58);
}

void ruleSet8Block59() { ForEachSeedElement(rule59); }
void ruleSet8Block60() { ForEachSeedElement(rule60); }
void ruleSet8Block61() { ForEachSeedElement(rule61); }
void ruleSet8Block62() { ForEachSeedElement(rule62); }

void ruleSet8Block63()
{
    ForEachSeedElement(rule63a);
    ForEachSeedElement([](int i) {
        if (KindIs(i, {1, 24}) && TagCode(i) == 505 && HintCode(i) != 1111 && unchanged()) {
            setKind("R8.63b", i, 16);
            HintCode(i) = 1111;
        }
    });
    RunTrialPair({"R8.63c", "R8.63d", 33, 69, 43, seed63c});
}

void ruleSet8Block64() { ForEachSeedElement(rule64); }

void ruleSet8Block65()
{
    RestoreTrialKind("R8.65a", {3}, 4444, 1);
    ForEachSeedElement(trial65);
}

void ruleSet8Block66()
{
    RestoreTrialKind("R8.66a", {2, 19}, 6010, 130);
    ForEachSeedElement(trial66);
    RestoreTrialKind("R8.66c", {3}, 7888, 0);
    ForEachSeedElement([](int i) {
        if (Kind(i) == 5 && ShapeCode(i) == 7887 && PadElementCount > 1 && HintCode(i) != 7888 && unchanged()) {
            setKind("R8.66d", i, 3);
            HintCode(i) = 7888;
        }
    });
    if (SequenceMode || PadElementCount == 2)
        ForEachSeedElement(rule66e);
}

void ruleSet8Block67()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 126 && W(i) > 4 * H(i))
            setKind("R8.67a", i, 2);
    });
    // Comes before rule67c, which seeds on kind 66, so that a shape closed here has its sides read
    // in the same pass.
    ForEachSeedElement([](int i) {
        if (Kind(i) == 40 && PointsAdjacent(V(i, 1), Vn(i)))
            setKind("R8.67b", i, 66);
    });
    ForEachSeedElement(rule67c);
}

void ruleSet8Block68()
{
    ForEachSeedElement([](int i) {
        if ((Kind(i) == 55 && PointsRoughlyNear(V(i, 1), Vn(i)) && unchanged())
            || (KindIs(i, {106, 118, 133}) && !SequenceMode && !OnlyDotsLeft(i, 0, 0, 0)
                && EHP(i, 3) + Left(i).X > Vn(i).X && 2 * W(i) > H(i) && unchanged()
                && (5 * H(i) < QuilloFieldHeight || W(i) > 4 * (Vn(i).X - Left(i).X))))
            setKind("R8.68a", i, 66);
    });
}

void ruleSet8Block69()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) == 143) {
            setKind("R8.69a", i, 66);
            ElementCode2(i) = -2;
        }
    });
}

}  // namespace recogniser::set8
