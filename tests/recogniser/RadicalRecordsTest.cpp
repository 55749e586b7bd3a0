// Radical records: adding (members, box, refusals, drawing order), joining,
// recoding, code tests, and how two or three radicals stand to each other.

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RadicalRecords : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(200); }
    void TearDown() override { ResetRecogniserState(); }

    // A straight stroke as element n, counted in the table.
    int stroke(int n, PadPoint a, PadPoint b)
    {
        ElementFromPoints(n, {a, b});
        PadElementCount = std::max(PadElementCount, n);
        return n;
    }
};

// A radical record with a box, in the first free slot.
int putRadical(int code, int l, int t, int r, int b, std::initializer_list<int> members = {})
{
    int s = 1;
    while (RecognizedRadicals[s].Code != 0)
        ++s;
    TRecognizedRadical& rad = RecognizedRadicals[s];
    rad = TRecognizedRadical{};
    rad.Code = code;
    rad.Leftmost = {l, (t + b) / 2};
    rad.Rightmost = {r, (t + b) / 2};
    rad.Topmost = {(l + r) / 2, t};
    rad.Bottommost = {(l + r) / 2, b};
    int k = 0;
    for (int m : members)
        rad.Members[++k] = m;
    return s;
}

TEST_F(RadicalRecords, AddingCompactsMembersTakesTheBoxAndAbsorbs)
{
    stroke(5, {20, 40}, {80, 40});
    stroke(7, {50, 20}, {50, 90});
    AddRadical(121, 0, 5, 0, 7);
    const TRecognizedRadical& r = RecognizedRadicals[1];
    EXPECT_EQ(CurrentRadical, 1);
    EXPECT_EQ(r.Code, 121);
    EXPECT_EQ(r.Members[1], 5);
    EXPECT_EQ(r.Members[2], 7);
    EXPECT_EQ(r.Members[3], 0);
    EXPECT_EQ(r.Leftmost.X, 20);
    EXPECT_EQ(r.Rightmost.X, 80);
    EXPECT_EQ(r.Topmost.Y, 20);
    EXPECT_EQ(r.Bottommost.Y, 90);
    EXPECT_EQ(PadElements[5].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[7].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[5].SavedKind, 2);
}

TEST_F(RadicalRecords, EqualTopsGoToTheEarlierOfFirstThirdSecondFourth)
{
    stroke(1, {10, 50}, {10, 90});
    stroke(2, {30, 20}, {30, 90});   // top (30, 20)
    stroke(3, {60, 20}, {60, 90});   // top (60, 20): the third member is looked at before the second
    stroke(4, {90, 20}, {90, 90});
    AddRadical(16, 1, 2, 3, 4);
    EXPECT_EQ(RecognizedRadicals[1].Topmost, (PadPoint{60, 20}));
}

TEST_F(RadicalRecords, RefusedAdditionsChangeNothing)
{
    stroke(1, {20, 40}, {80, 40});
    stroke(2, {50, 20}, {50, 90});
    // The user refused code 121 for strokes 1 and 2.
    DisallowedCombinations[1][1] = 121;
    DisallowedCombinations[1][2] = 1;
    DisallowedCombinations[1][3] = 2;
    CurrentRadical = 77;
    AddRadical(121, 1, 2, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
    EXPECT_EQ(CurrentRadical, 77);
    EXPECT_EQ(PadElements[1].Kind, 2);
    AddRadical(24, 1, 2, 0, 0);   // another code for the same strokes is fine
    EXPECT_EQ(RecognizedRadicals[1].Code, 24);

    // In a written sequence only codes that stand alone are added.
    ClearRecognizedRadicals();
    ClearDisallowedCombinations();
    SequenceMode = true;
    stroke(3, {20, 140}, {80, 140});
    AddRadical(8, 3, 0, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
    AddRadical(6005, 3, 0, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 6005);
    SequenceMode = false;

    // A full table takes no more radicals and no joins.
    ClearRecognizedRadicals();
    for (int s = 1; s <= 100; ++s)
        putRadical(19, 10, 10 + s, 20, 12 + s);
    CurrentRadical = 100;
    stroke(4, {20, 40}, {80, 40});
    AddRadical(19, 4, 0, 0, 0);
    JoinRadicals(5, 1, 2, 0, 0);
    EXPECT_EQ(CurrentRadical, 100);
    EXPECT_EQ(RecognizedRadicals[1].Code, 19);
    EXPECT_EQ(PadElements[4].Kind, 2);
}

TEST_F(RadicalRecords, InOrderAdditionSkipsAMergedStrokeAndWatchesTheRest)
{
    for (int n = 1; n <= 5; ++n)
        stroke(n, {20 * n, 40}, {20 * n, 90});
    // Stroke 4 was merged into stroke 3: 3 and 5 were drawn one after the other.
    PadElements[3].Companions[1] = 4;
    AddRadicalIfInOrder(20, 3, 5, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 20);
    // 1 and 3 were not (2 lies between and was not merged): watched, not added.
    AddRadicalIfInOrder(20, 1, 3, 0, 0);
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);
    EXPECT_EQ(WatchedElements[1], 1);
    EXPECT_EQ(WatchedElements[2], 3);
    EXPECT_EQ(WatchedElements[3], 0);
    // The any-order pass adds them whatever the order.
    AnyOrderPass = true;
    AddRadicalIfInOrder(20, 1, 2, 0, 0);
    EXPECT_EQ(RecognizedRadicals[2].Code, 20);
}

TEST_F(RadicalRecords, JoinWithdrawsTheSourcesAndSpansThem)
{
    const int a = putRadical(2009, 20, 30, 60, 180, {1, 2});
    const int b = putRadical(121, 80, 20, 180, 190, {3, 4, 5, 6});
    const int c = putRadical(19, 90, 5, 150, 10, {7});
    JoinRadicals(527, a, b, a, 0);   // a named twice counts once
    const TRecognizedRadical& j = RecognizedRadicals[4];
    EXPECT_EQ(CurrentRadical, 4);
    EXPECT_EQ(j.Code, 527);
    EXPECT_EQ(RecognizedRadicals[a].Code, -2009);
    EXPECT_EQ(RecognizedRadicals[b].Code, -121);
    EXPECT_EQ(RecognizedRadicals[c].Code, 19);   // not named: untouched
    EXPECT_EQ((std::vector<int>(j.Members.begin() + 1, j.Members.begin() + 8)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(j.Parts[1], a);
    EXPECT_EQ(j.Parts[2], b);
    EXPECT_EQ(j.Parts[3], 0);
    EXPECT_EQ(j.Leftmost.X, 20);
    EXPECT_EQ(j.Rightmost.X, 180);
    EXPECT_EQ(j.Topmost.Y, 20);
    EXPECT_EQ(j.Bottommost.Y, 190);
    EXPECT_TRUE(CombinationChanged);
}

TEST_F(RadicalRecords, JoinIsRefusedWhenTheNewSlotWouldComeBeforeASource)
{
    const int a = putRadical(2009, 20, 30, 60, 180);
    putRadical(19, 0, 0, 1, 1);
    const int b = putRadical(121, 80, 20, 180, 190);
    RecognizedRadicals[2].Code = 0;   // slot 2 free again, before b
    CurrentRadical = b;
    JoinRadicals(527, a, b, 0, 0);
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);
    EXPECT_EQ(RecognizedRadicals[a].Code, 2009);
    EXPECT_EQ(CurrentRadical, b);
    EXPECT_FALSE(CombinationChanged);
}

TEST_F(RadicalRecords, RefillFoldsFurtherRadicalsIntoTheJoinAndPartlessCodesRecordNoParts)
{
    const int a = putRadical(8, 20, 20, 60, 60, {1});
    const int b = putRadical(8, 80, 20, 120, 60, {2});
    const int c = putRadical(8, 50, 70, 90, 150, {3});
    JoinRadicalsAndRefill(8, a, b, 0, 0, c, 0);   // 8 is a partless code
    const TRecognizedRadical& j = RecognizedRadicals[4];
    EXPECT_EQ(j.Code, 8);
    EXPECT_EQ(RecognizedRadicals[c].Code, -8);
    EXPECT_EQ(j.Members[3], 3);
    EXPECT_EQ(j.Bottommost.Y, 150);
    EXPECT_EQ(j.Parts[1], 0);
}

TEST_F(RadicalRecords, RecodeAndCodeTests)
{
    stroke(1, {20, 40}, {80, 40});
    const int r = putRadical(19, 20, 40, 80, 41, {1});
    DisallowedCombinations[1][1] = 13;
    DisallowedCombinations[1][2] = 1;
    RecodeRadical(r, 13);
    EXPECT_EQ(RecognizedRadicals[r].Code, 19);
    RecodeRadical(r, 1444);
    EXPECT_EQ(RecognizedRadicals[r].Code, 1444);
    EXPECT_TRUE(RadicalCodeIsAnyOf(r, {5, 1444}));
    EXPECT_FALSE(RadicalCodeIsAnyOf(r, {0, 0, 0, 0}));
    EXPECT_FALSE(RadicalCodeIsAnyOf(101, {1444}));
    RecognizedRadicals[r].Code = -13;
    EXPECT_TRUE(MatchNegatedRadicalCode(r, {13, 0, 0, 0}));
    EXPECT_FALSE(MatchNegatedRadicalCode(r, {0, 0, 0, 0}));
    EXPECT_FALSE(RadicalCodeIsAnyOf(r, {13}));
}

TEST_F(RadicalRecords, CodesCarryTheirValues)
{
    // Two strokes side by side: the values each code takes from them.
    struct Case {
        const char* what;
        int code;
        std::vector<PadPoint> first, second;
        int kind2;   // kind of the second stroke (0: as built)
        int extentA, extentB, variant;
    };
    const Case cases[] = {
        // 37: the distance between the starts; a wide gap marks it.
        {"37, wide gap", 37, {{20, 40}, {40, 160}}, {{120, 40}, {140, 160}}, 0, 100, 37, 0},
        {"37, narrow gap", 37, {{20, 40}, {70, 160}}, {{80, 40}, {100, 160}}, 0, 60, 0, 0},
        // 117: how far the first stroke's left point lies below the second's top.
        {"117", 117, {{40, 100}, {160, 100}}, {{100, 30}, {100, 180}}, 0, 70, 0, 0},
        // 213: where the first stroke's top lies from the second's left.
        {"213", 213, {{100, 30}, {100, 180}}, {{40, 100}, {160, 100}}, 0, 60, 0, 0},
        // 272 without a kind-16 member, and with one.
        {"272 plain", 272, {{40, 40}, {40, 160}}, {{40, 40}, {160, 40}}, 0, 0, 0, 3707},
        {"272 with a hook", 272, {{40, 40}, {40, 160}}, {{40, 40}, {160, 40}}, 16, 0, 0, 0},
        // 613: a longer, lower upright on the right.
        {"613", 613, {{40, 40}, {40, 120}}, {{140, 30}, {140, 180}}, 0, 0, 2009, 0},
        {"613, right one shorter", 613, {{40, 40}, {40, 180}}, {{140, 30}, {140, 120}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FreshPad(200);
        stroke(1, c.first[0], c.first[1]);
        stroke(2, c.second[0], c.second[1]);
        if (c.kind2)
            PadElements[2].Kind = std::uint8_t(c.kind2);
        AddRadical(c.code, 1, 2, 0, 0);
        const TRecognizedRadical& r = RecognizedRadicals[1];
        ASSERT_EQ(r.Code, c.code) << c.what;
        EXPECT_EQ(r.ExtentA, c.extentA) << c.what;
        EXPECT_EQ(r.ExtentB, c.extentB) << c.what;
        EXPECT_EQ(r.VariantCode, c.variant) << c.what;
    }
}

TEST_F(RadicalRecords, CompletenessDirectResultAndSmallOperations)
{
    // Only when nothing but dots is left does a complete radical stand.
    stroke(1, {20, 40}, {180, 40});
    stroke(2, {100, 20}, {100, 190});
    AddRadicalIfComplete(121, 1, 0, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
    AddRadicalIfCompleteFlagged(121, 1, 2, 0, 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 121);
    EXPECT_TRUE(CompletenessRuleUsed);
    SetCurrentRadicalExtra(-515);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointB, (PadPoint{-515, 4162}));
    EXPECT_FALSE(IsLoneStrokeRadical(1));

    // A direct kanji only when no stroke is left live.
    stroke(3, {20, 150}, {180, 150});
    SetDirectKanjiIfNothingLeft(42);
    EXPECT_EQ(DirectKanjiResult, 0);
    AddRadical(19, 3, 0, 0, 0);
    EXPECT_TRUE(IsLoneStrokeRadical(2));
    SetDirectKanjiIfNothingLeft(42);
    EXPECT_EQ(DirectKanjiResult, 42);

    // The stroke set {1, 2} is the second highlighted set.
    std::vector<int> highlighted;
    PadServices().SetCurrentHLRad = [&](int n) { highlighted.push_back(n); };
    HighlightedRadicalSets[1][1] = 3;
    HighlightedRadicalSets[2][1] = 1;
    HighlightedRadicalSets[2][2] = 2;
    EXPECT_TRUE(MatchHighlightedRadical(1));
    EXPECT_TRUE(MatchHighlightedRadical(2));   // {3}: the first set
    EXPECT_EQ(highlighted, (std::vector<int>{2, 1}));
    HighlightedRadicalSets[1][1] = 0;           // a set that is not there matches nothing
    EXPECT_FALSE(MatchHighlightedRadical(2));
    EXPECT_EQ(highlighted.size(), 2u);
    PadServices() = PadServiceHooks{};
}

TEST_F(RadicalRecords, ItemsOfAWrittenSequence)
{
    // Three characters: one above the other in a column, a third to the right.
    const int top = putRadical(8, 20, 10, 80, 60);
    const int below = putRadical(24, 20, 80, 80, 130);
    const int right = putRadical(121, 120, 10, 180, 60);
    EXPECT_TRUE(TextItemBelow(top, below, 0));
    EXPECT_FALSE(TextItemBelow(below, top, 0));
    EXPECT_FALSE(TextItemBelow(top, right, 0));
    EXPECT_TRUE(TextItemRightOf(top, right, 0));
    EXPECT_FALSE(TextItemRightOf(top, below, 0));
    // A voicing mark attached to the right item stands between nothing.
    const int mark = putRadical(403, 184, 5, 190, 15);
    RadicalsInText[right].TM = mark;
    EXPECT_TRUE(TextItemRightOf(top, right, 0));
    EXPECT_EQ(AttachedItem1, 0);   // set only during the test
    // Something between the two blocks the column.
    putRadical(19, 10, 65, 90, 75);
    EXPECT_FALSE(TextItemBelow(top, below, 0));
}

TEST_F(RadicalRecords, HowTwoRadicalsStand)
{
    // Boxes on a 200 field (unit 10): left/right halves, top/bottom halves.
    const struct { const char* what; int a[4]; int b[4]; bool leftOf, above, vertical; } cases[] = {
        {"side by side", {20, 30, 80, 170}, {100, 30, 180, 170}, true, false, true},
        {"one above the other", {40, 20, 160, 70}, {40, 90, 160, 180}, false, true, true},
        {"right one first", {100, 30, 180, 170}, {20, 30, 80, 170}, false, false, true},
        {"far apart in a row", {10, 30, 20, 60}, {170, 30, 180, 60}, false, false, true},
        {"deep overlap", {40, 20, 160, 120}, {40, 60, 160, 180}, false, true, true},
    };
    for (const auto& c : cases) {
        ClearRecognizedRadicals();
        const int a = putRadical(8, c.a[0], c.a[1], c.a[2], c.a[3]);
        const int b = putRadical(24, c.b[0], c.b[1], c.b[2], c.b[3]);
        EXPECT_EQ(RadicalIsLeftOf(a, b, 8), c.leftOf) << c.what;
        EXPECT_EQ(RadicalIsAboveRadical(a, b), c.above) << c.what;
        EXPECT_EQ(RadicalsFormVerticalPair(a, b), c.vertical) << c.what;
        EXPECT_FALSE(RadicalIsLeftOf(a, b, 9)) << c.what;
        EXPECT_FALSE(RadicalIsLeftOf(a, a, 8)) << c.what;
    }
}

TEST_F(RadicalRecords, ARadicalBetweenAStackedPairBlocksIt)
{
    const int up = putRadical(8, 60, 10, 140, 60);
    const int dn = putRadical(24, 60, 120, 140, 190);
    EXPECT_TRUE(RadicalIsAboveRadical(up, dn));
    const int mid = putRadical(19, 40, 90, 160, 100);
    EXPECT_FALSE(RadicalsFormVerticalPair(up, dn));
    EXPECT_FALSE(RadicalIsAboveRadical(up, dn));
    RecognizedRadicals[mid].Code = -19;   // a withdrawn radical stands nowhere
    EXPECT_TRUE(RadicalIsAboveRadical(up, dn));
}

TEST_F(RadicalRecords, ATallRadicalFromTheUpperOneBlocksOnlyWhenItsFootIsInTheGap)
{
    // Up 10..60 over Dn 70..190 (centre 130). A bar across both, 34 down to
    // its foot, is too tall for the short-bar reach (3 x the 10 gap), so it
    // reaches only with its foot inside 60..130 shrunk by a tenth: 67..123.
    const struct { int foot; bool pair; } cases[] = {
        {66, true}, {67, true}, {68, false}, {100, false}, {122, false}, {123, true}, {124, true},
    };
    for (const auto& c : cases) {
        ClearRecognizedRadicals();
        const int up = putRadical(8, 60, 10, 140, 60);
        const int dn = putRadical(24, 60, 70, 140, 190);
        putRadical(19, 40, 34, 160, c.foot);
        EXPECT_EQ(RadicalsFormVerticalPair(up, dn), c.pair) << "foot at " << c.foot;
    }
}

TEST_F(RadicalRecords, InsideSpansAndPairs)
{
    const int box = putRadical(2031, 20, 20, 180, 180);
    const int inner = putRadical(8, 70, 70, 130, 130);
    const int left = putRadical(2009, 30, 110, 80, 170);
    const int right = putRadical(121, 110, 110, 170, 170);
    const int top = putRadical(208, 40, 30, 160, 90);
    EXPECT_TRUE(RadicalCentreInsideRadical(inner, box, 3));
    EXPECT_FALSE(RadicalCentreInsideRadical(box, inner, 3));
    EXPECT_TRUE(RadicalWithinXSpanOf(inner, box, 0));
    EXPECT_TRUE(RadicalIsOverPair(top, left, right));
    EXPECT_FALSE(RadicalIsOverPair(top, left, left));
    EXPECT_TRUE(RadicalsShareRow(left, right));
    EXPECT_FALSE(RadicalsShareRow(left, left));
    EXPECT_EQ(RadicalCentre(inner), (PadPoint{100, 100}));
    EXPECT_EQ(RadicalWidthPart(box, 3), 53);
}

}  // namespace
