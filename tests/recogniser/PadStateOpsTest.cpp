// Backup and restore, absorption, the watched list, candidate lists, sorting,
// the state's slot names and the arc drawers.

#include "RecogniserTestSupport.h"

#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// Checks the operations that change the pad's shared global arrays, by seeding them directly,
// calling one operation and reading the arrays back. Elements, companions, watched entries and
// radicals are counted from 1, and zero stands for an empty entry. Most cases build their elements
// with ElementFromLetters, and the restore cases call BackupLastStroke before they alter anything,
// since RestoreStroke works from that copy. SetUp gives each case a fresh pad, so a case may rely
// on whatever it has not set itself being empty.
class PadStateOps : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
    // The arc case installs a ThickLine hook that captures a local vector by reference. Without
    // this reset the hook would outlive the vector and a later drawing call would write through a
    // dangling reference.
    void TearDown() override { PadServices() = PadServiceHooks{}; }
};

TEST_F(PadStateOps, BackupAndRestoreUndoARunsChanges)
{
    // Three letters make three segments and four vertices. The shape code and pen-down point are
    // set before the backup so that the copy holds them.
    ElementFromLetters(1, "DRA");
    PadElements[1].ShapeCode() = {7038, 5};
    PadElements[1].PenDownPoint = {99, 98};
    BackupLastStroke();
    // A run merges and re-kinds the element.
    PadElements[1].Kind = 146;
    PadElements[1].SavedKind = 2;
    PadElements[1].VertexCount = 6;
    PadElements[1].Vertices[5] = {1, 2};
    PadElements[1].Vertices[6] = {3, 4};
    PadElements[1].SegmentTypes[4] = 2;
    PadElements[1].SegmentTypes[5] = 1;
    PadElements[1].Companions[1] = 2;
    PadElements[1].Companions[2] = 3;
    PadElements[1].Leftmost = {0, 0};
    PadElements[1].ShapeCode() = {1, 1};
    PadElements[1].PassStamp = 7;
    // The backup has 4 vertices, so the restore brings the count back from 6 to 4 and zeroes
    // vertices 5 and 6, which the run had added.
    RestoreStroke(1);
    TPadElement& e = PadElements[1];
    EXPECT_EQ(e.Kind, 1);
    EXPECT_EQ(e.SavedKind, 0);
    EXPECT_EQ(e.VertexCount, 4);
    EXPECT_EQ(e.Vertices[5], (PadPoint{0, 0}));
    EXPECT_EQ(e.Vertices[6], (PadPoint{0, 0}));
    // The last vertex starts no segment; a type past it is cleared only in
    // the run that starts there, so with the last type already zero the one
    // after it stays.
    EXPECT_EQ(e.SegmentTypes[4], 0);
    EXPECT_EQ(e.SegmentTypes[5], 1);
    EXPECT_EQ(e.Companions[1], 0);
    EXPECT_EQ(e.Companions[2], 0);
    EXPECT_EQ(e.Leftmost, (PadPoint{100, 100}));
    EXPECT_EQ(e.ShapeCode(), (PadPoint{7038, 5}));
    EXPECT_EQ(e.PenDownPoint, (PadPoint{99, 98}));
    EXPECT_EQ(e.PassStamp, 7);   // not restored

    // Weeding left a type on the last vertex: it and the types after it up
    // to the first zero are cleared, nothing beyond.
    PadElementBackup[1].SegmentTypes[4] = 3;
    // The restore copies the 3 planted in the backup into slot 4, then clears from there: slot 4
    // (3) and slot 5 (2) go, slot 6 is already zero and ends the run, so the 4 in slot 7 stays.
    e.SegmentTypes[5] = 2;
    e.SegmentTypes[6] = 0;
    e.SegmentTypes[7] = 4;
    RestoreStroke(1);
    EXPECT_EQ(e.SegmentTypes[3], PadElementBackup[1].SegmentTypes[3]);
    EXPECT_EQ(e.SegmentTypes[4], 0);
    EXPECT_EQ(e.SegmentTypes[5], 0);
    EXPECT_EQ(e.SegmentTypes[7], 4);
}

TEST_F(PadStateOps, AbsorbedTagSurvivesRestore)
{
    ElementFromLetters(1, "D");
    BackupLastStroke();   // backup's tag is zero
    // Set only after the backup was taken, so the {5, 6002} found after the restore cannot come
    // from the backup. It comes from the AbsorbedTag slot, where AbsorbElement moved it.
    PadElements[1].ShapeTag() = {5, 6002};
    PadElements[1].TagMark().X = -1;
    AbsorbElement(1);
    EXPECT_EQ(PadElements[1].ShapeTag(), (PadPoint{0, 0}));
    EXPECT_EQ(PadElements[1].AbsorbedTag(), (PadPoint{5, 6002}));
    RestoreStroke(1);
    EXPECT_EQ(PadElements[1].ShapeTag(), (PadPoint{5, 6002}));
}

TEST_F(PadStateOps, SecondAbsorptionKeepsTheKindBefore)
{
    ElementFromLetters(1, "D");
    PadElements[1].Kind = 13;
    AbsorbElement(1);
    // A second absorption must not save the kind again: SavedKind would become KindAbsorbed and
    // the 13 would be lost.
    AbsorbElement(1);
    EXPECT_EQ(PadElements[1].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[1].SavedKind, 13);
    AbsorbElements(0, -1, 1, 0);   // non-positive numbers are skipped
    EXPECT_EQ(PadElements[1].SavedKind, 13);
}

TEST_F(PadStateOps, RestoreSavedKindsOnlyForDroppedElements)
{
    ElementFromLetters(1, "D");
    ElementFromLetters(2, "R");
    PadElements[1].Kind = 146;
    PadElements[1].SavedKind = 1;
    // Both elements have Kind 146 and a saved kind; this marker is the one difference, and it
    // decides that element 1 gets its kind back while element 2 keeps 146.
    PadElements[1].DropMarker() = 147;
    PadElements[2].Kind = 146;
    PadElements[2].SavedKind = 2;
    RestoreSavedKinds();
    EXPECT_EQ(PadElements[1].Kind, 1);
    EXPECT_EQ(PadElements[2].Kind, 146);
}

TEST_F(PadStateOps, WatchedElements)
{
    WatchElement(0);
    WatchElement(-3);
    EXPECT_EQ(WatchedElements[1], 0);
    // Fills the list to its last usable entry, 50, so that the next new number finds no free
    // place.
    for (int n = 1; n <= 50; ++n)
        WatchElement(n);
    EXPECT_EQ(WatchedElements[50], 50);
    WatchElement(10);           // already there: nothing changes
    EXPECT_EQ(WatchedElements[50], 50);
    WatchElement(77);           // new: overwrites entry 50 only
    EXPECT_EQ(WatchedElements[49], 49);
    EXPECT_EQ(WatchedElements[50], 77);
    EXPECT_TRUE(IsWatchedElement(77));
    EXPECT_FALSE(IsWatchedElement(50));
    // The scan stops at the first zero entry.
    WatchedElements.fill(0);
    WatchedElements[1] = 4;
    // Entry 2 is left at zero, so the 9 in entry 3 lies behind a gap and is not found. Whoever
    // removes an entry has to close the gap.
    WatchedElements[3] = 9;
    EXPECT_TRUE(IsWatchedElement(4));
    EXPECT_FALSE(IsWatchedElement(9));
}

TEST_F(PadStateOps, TwinKanji)
{
    BestCandidateKanji = 100;
    // The best candidate is not listed as its own twin, so entry 1 stays empty.
    AddTwinKanji(100);
    EXPECT_EQ(ExtraCandidateKanji[1], 0);
    for (int k : {201, 202, 201, 203, 204, 205})
        AddTwinKanji(k);
    // Four places are filled in order of arrival: the second 201 is a duplicate and is skipped,
    // and 205 is dropped because 204 took the last place.
    EXPECT_EQ((std::vector<int>(ExtraCandidateKanji.begin() + 1, ExtraCandidateKanji.end())),
              (std::vector<int>{201, 202, 203, 204}));
}

TEST_F(PadStateOps, SortElementList)
{
    std::array<int, 51> list{};
    list[1] = 9; list[2] = 7; list[3] = 5; list[4] = 0; list[5] = 3; list[6] = -2; list[7] = 3;
    // Sorts from entry 2 on: 7, 5, 0, 3, -2, 3 becomes 3, 3, 5, 7, 0, 0. Positive numbers rise,
    // duplicates stay, and zero and negative entries end up as zeros at the back.
    SortElementList(list, 2);
    EXPECT_EQ(list[1], 9);   // before the start: untouched
    EXPECT_EQ((std::vector<int>(list.begin() + 2, list.begin() + 8)), (std::vector<int>{3, 3, 5, 7, 0, 0}));
    std::array<int, 51> none{};
    none[1] = 4; none[2] = -1; none[3] = 0;
    SortElementList(none, 2);
    EXPECT_EQ(none[1], 4);
    // With nothing positive to sort, the negative entry is still turned into zero.
    EXPECT_EQ(none[2], 0);
}

TEST_F(PadStateOps, SmallTests)
{
    EXPECT_DOUBLE_EQ(DirectionAngle(7, 0), 1.5708);
    // A second argument of zero or below gives the fixed right angle instead of a quotient, so -3
    // yields the same as 0.
    EXPECT_DOUBLE_EQ(DirectionAngle(7, -3), 1.5708);
    EXPECT_NEAR(DirectionAngle(1, 1), 0.7854, 1e-4);
    ElementFromLetters(1, "D");
    PadElements[1].Kind = 183;
    PadElements[1].SavedKind = 5;
    EXPECT_TRUE(KindInSet(1, {183}));
    // Kind is still 183 here, so the match comes from SavedKind 5.
    EXPECT_TRUE(KindInSet(1, {5, 9}));
    PadElements[1].Kind = 200;
    // Kind 200 does not match by itself even though the set names it; SavedKind 5 is not in the
    // set either, so the answer is false.
    EXPECT_FALSE(KindInSet(1, {200, 7}));
    EXPECT_TRUE(IsNotAmong(3, 1, 2, 4, 5, 6, 7, 8, 9));
    EXPECT_FALSE(IsNotAmong(3, 1, 2, 3, 5, 6, 7, 8, 9));
    PadElements[1].Companions[1] = 4;
    EXPECT_TRUE(IsListedWith(4, 1));
    EXPECT_FALSE(IsListedWith(4, 2));   // beyond PadElementCount
}

TEST_F(PadStateOps, SegmentsRunAlike)
{
    ElementFromLetters(1, "DRUL");
    ElementFromLetters(2, "DLUR");
    EXPECT_TRUE(SegmentsRunAlike(1, 1, 2, 1));    // both down
    EXPECT_FALSE(SegmentsRunAlike(1, 2, 2, 2));   // right against left
    // Segment 2 of "DRUL" and segment 4 of "DLUR" both run right; their positions in the strokes
    // do not matter.
    EXPECT_TRUE(SegmentsRunAlike(1, 2, 2, 4));
    // An element may be compared with itself. Down and up lie along the same line, so it is the
    // direction that tells them apart.
    EXPECT_FALSE(SegmentsRunAlike(1, 1, 1, 3));   // down against up
    EXPECT_FALSE(SegmentsRunAlike(1, 1, 2, 2));   // types differ
}

TEST_F(PadStateOps, ClearingTheRadicalTable)
{
    RecognizedRadicals[5].Code = 37;
    RecognizedRadicals[5].Members[1] = 2;
    RecognizedRadicals[101].Marker = -1111;
    CurrentRadical = 5;
    DirectKanjiResult = 3;
    ExtraCandidateKanji[2] = 8;
    RecognizedKanaWord = "ka";
    KanaWordMarks = 3;
    ClearRecognizedRadicals();
    EXPECT_EQ(RecognizedRadicals[5].Code, 0);
    EXPECT_EQ(RecognizedRadicals[5].Members[1], 0);
    // A cleared radical is not all zeros: Leftmost starts at X 10000, so test Code, not the
    // points, to see whether an entry is empty.
    EXPECT_EQ(RecognizedRadicals[5].Leftmost, (PadPoint{10000, 0}));
    EXPECT_EQ(RecognizedRadicals[101].Marker, 0);
    EXPECT_EQ(CurrentRadical, 0);
    EXPECT_EQ(DirectKanjiResult, 0);
    EXPECT_EQ(ExtraCandidateKanji[2], 0);
    EXPECT_TRUE(RecognizedKanaWord.empty());
    EXPECT_EQ(KanaWordMarks, 0);
    RecognizedRadicals[1].Code = 4;
    RecognizedRadicals[1].Members[1] = 3;
    EXPECT_EQ(MemberKind(1, 1), PadElements[3].Kind);
    // Member 2 was never filled, and an empty member gives kind 0.
    EXPECT_EQ(MemberKind(1, 2), 0);
}

TEST_F(PadStateOps, SlotNamesShareStorage)
{
    // The named accessors are views of the same slots that Tags, AuxWords, AuxPoints and
    // ExtraPoints reach by number, so a write through one name changes what the other reads. A
    // point covers two neighbouring words: ShapeTag is Tags 11 and 12. Moving a name to another
    // slot means checking which other names already lie there.
    TPadElement& e = PadElements[1];
    e.ShapeTag() = {11, 12};
    EXPECT_EQ(e.Tags(11), 11);
    EXPECT_EQ(e.Tags(12), 12);
    e.MacroCode().X = 873;
    EXPECT_EQ(e.Tags(1), 873);
    e.ShapeCode() = {7038, 1726};
    EXPECT_EQ(e.Tags(3), 7038);
    EXPECT_EQ(e.Tags(4), 1726);
    e.ShapeCodes4() = {4, 1835};
    EXPECT_EQ(e.Tags(9), 4);
    EXPECT_EQ(e.Tags(10), 1835);
    e.LinkCodes() = {613, 37};
    EXPECT_EQ(e.AuxWords(2), 613);
    EXPECT_EQ(e.AuxWords(3), 37);
    e.TagMark().X = -1;
    EXPECT_EQ(e.AuxWords(6), -1);
    e.CachedLength() = -55;
    EXPECT_EQ(e.ExtraPoints(22).X, -55);
    e.KeyPoint(1) = {3, 4};
    EXPECT_EQ(e.AuxPoints(1), (PadPoint{3, 4}));
    // AuxPoints(n) is ExtraPoints(n + 1): 1 falls on 2 here, and AbsorbedTag's 10 on 11 below.
    EXPECT_EQ(e.ExtraPoints(2), (PadPoint{3, 4}));
    e.AbsorbedTag() = {8, 9};
    EXPECT_EQ(e.AuxPoints(10), (PadPoint{8, 9}));
    EXPECT_EQ(e.ExtraPoints(11), (PadPoint{8, 9}));
    e.BuilderMark().Y = -1;
    EXPECT_EQ(e.ExtraPoints(21).Y, -1);
    e.DropMarker() = 147;
    // The marker takes a slot far along the segment types, well past those of an ordinary stroke.
    EXPECT_EQ(e.SegmentTypes[499], 147);
    TRecognizedRadical& r = RecognizedRadicals[1];
    r.ExtentA = 1; r.ExtentB = 2; r.VariantCode = 3; r.Marker = -1111;
    EXPECT_EQ(r.ExtraWords(1), 1);
    EXPECT_EQ(r.ExtraWords(2), 2);
    EXPECT_EQ(r.ExtraWords(3), 3);
    EXPECT_EQ(r.ExtraWords(4), -1111);
}

TEST_F(PadStateOps, ArcDrawerAlwaysDrawsAndCloses)
{
    std::vector<std::array<int, 4>> lines;
    PadServices().ThickLine = [&](int x, int y, int x2, int y2) { lines.push_back({x, y, x2, y2}); };
    // The step overshoots the end at once: one segment, then the closing one.
    DrawArcRight(100, 100, 120, 110, 0.3, 20);
    // Y starts at 100 and one step of 20 takes it to 120, beyond the end at 110. That segment is
    // still drawn, and the second leads back to the exact end point (120, 110). The assertion
    // stops the case before missing lines are indexed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], 100);
    EXPECT_EQ(lines[0][1], 100);
    EXPECT_EQ(lines[0][3], 120);
    EXPECT_EQ(lines[1][2], 120);
    EXPECT_EQ(lines[1][3], 110);
    // A longer arc is drawn as a chain that starts where the last one ended.
    lines.clear();
    DrawArcLeft(100, 50, 100, 150, 0.5, 10);
    // A height of 100 in steps of 10 makes about ten segments; the bound leaves some room for
    // rounding at the end.
    ASSERT_GE(lines.size(), 9u);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i][0], lines[i - 1][2]);
        EXPECT_EQ(lines[i][1], lines[i - 1][3]);
    }
    for (const auto& l : lines)
        EXPECT_LE(l[2], 100);   // the left-hand half of the circle
    // A step of zero cannot hang the drawer.
    lines.clear();
    DrawArcRight(10, 10, 10, 40, 0.5, 0);
    // Getting here at all is part of the check, since a loop advancing by a zero step would never
    // leave Y 10.
    EXPECT_FALSE(lines.empty());
}

TEST_F(PadStateOps, ClearPadStateEmptiesEverything)
{
    ElementFromLetters(1, "D");
    BackupLastStroke();
    DisallowedCombinations[1][1] = 37;
    HighlightedRadicalSets[2][1] = 1;
    RadicalsInText[3].Code = 6001;
    // What the last run read, which no later run may bring back.
    BestCandidateKanji = 12;
    ExtraCandidateKanji[2] = 13;
    AcceptedSearchKanji[1] = 14;
    RecognizedKanaText = "a";
    ShownKanaSyllable = "a";
    RecognizedKanaWord = "aka";
    RadicalsInReadingOrder[1] = 1;
    ClearPadState();
    EXPECT_EQ(BestCandidateKanji, 0);
    EXPECT_EQ(ExtraCandidateKanji[2], 0);
    EXPECT_EQ(AcceptedSearchKanji[1], 0);
    EXPECT_TRUE(RecognizedKanaText.empty());
    EXPECT_TRUE(ShownKanaSyllable.empty());
    EXPECT_TRUE(RecognizedKanaWord.empty());
    EXPECT_EQ(RadicalsInReadingOrder[1], 0);
    EXPECT_EQ(PadElementCount, 0);
    EXPECT_EQ(PadElements[1].VertexCount, 0);
    // An empty outline carries its end marker in the first point, so a walk along it stops at
    // once.
    EXPECT_EQ(PadElements[1].OutlinePoints[1].X, OutlineEndX);
    // The backup is emptied too; otherwise a later restore could bring the old stroke back.
    EXPECT_EQ(PadElementBackup[1].VertexCount, 0);
    EXPECT_EQ(DisallowedCombinations[1][1], 0);
    EXPECT_EQ(HighlightedRadicalSets[2][1], 0);
    EXPECT_EQ(RadicalsInText[3].Code, 0);
    EXPECT_EQ(RadicalsInText[3].RSort, TRadicalInTextSort::rtNone);
}

}  // namespace
