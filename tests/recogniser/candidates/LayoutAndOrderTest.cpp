// The layout check of a candidate against drawn radicals, the defaults of
// the layout code, the reading order of radicals, and the look-alike
// companions of a best candidate.

#include "RecogniserTestSupport.h"

#include "recogniser/candidates/CandidateSelection.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/candidates/ReadingOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

using Box = RadicalBox;

void putRadicals(std::initializer_list<Box> boxes) { PutRadicals(boxes); }

void candidate(const std::string& layout, std::initializer_list<int> structure)
{
    CandidateDBRads.fill(0);
    int k = 0;
    for (int c : structure)
        CandidateDBRads[++k] = c;
    CandidateLayout = layout;
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshPad(200);
        LayoutAccepted = LayoutRetryWanted = LayoutRelaxed = false;
    }
    void TearDown() override { ResetRecogniserState(); }
};

TEST_F(LayoutCheck, DrawnArrangementAgainstTheLayoutCode)
{
    const struct {
        const char* what;
        const char* layout;
        std::vector<int> structure;
        std::vector<Box> drawn;
        bool accepted;
    } cases[] = {
        {"H side by side", "H", {2009, 121}, {{2009, 30, 20, 80, 180}, {121, 100, 20, 180, 180}}, true},
        {"H stacked", "H", {2009, 121}, {{2009, 40, 20, 160, 80}, {121, 40, 100, 160, 190}}, false},
        {"H drawn right one first", "H", {2009, 121}, {{121, 100, 20, 180, 180}, {2009, 30, 20, 80, 180}}, true},
        {"V stacked", "V", {208, 24}, {{208, 30, 20, 170, 70}, {24, 60, 90, 140, 190}}, true},
        {"V side by side", "V", {208, 24}, {{208, 20, 40, 90, 160}, {24, 110, 40, 180, 160}}, false},
        {"V, fourth stored radical not drawn", "V", {8, 19, 24, 23},
         {{8, 60, 10, 140, 50}, {19, 40, 70, 160, 80}, {24, 60, 100, 140, 150}}, true},
        {"E inside", "E", {2031, 8}, {{2031, 20, 20, 180, 180}, {8, 70, 70, 130, 130}}, true},
        {"E outside", "E", {2031, 8}, {{2031, 20, 20, 100, 100}, {8, 120, 120, 180, 180}}, false},
        {"stored radical not drawn", "H", {2009, 121}, {{2009, 30, 20, 80, 180}, {24, 100, 20, 180, 180}}, false},
        // A second stored radical with nothing drawn for it: refused before
        // any row, even where the row's test of a missing radical would pass
        // against a radical drawn at the pad's left or top-left edge.
        {"R, second radical not drawn, first at the left edge", "R", {2009, 121}, {{2009, 2, 20, 80, 180}}, false},
        {"G, second radical not drawn, first at the top-left edge", "G", {2009, 121}, {{2009, 2, 2, 80, 180}}, false},
        {"a drawn radical fits through its dictionary code", "H", {23, 24},
         {{1880, 30, 20, 80, 180}, {24, 100, 20, 180, 180}}, true},
        {"a drawn radical fits through its strict alternatives", "H", {4, 24},
         {{3732, 30, 20, 80, 180}, {24, 100, 20, 180, 180}}, true},
    };
    for (const auto& c : cases) {
        PutRadicals(c.drawn);
        CandidateDBRads.fill(0);
        for (size_t k = 0; k < c.structure.size(); ++k)
            CandidateDBRads[k + 1] = c.structure[k];
        CandidateLayout = c.layout;
        LayoutAccepted = !c.accepted;
        CheckCandidateLayout();
        EXPECT_EQ(LayoutAccepted, c.accepted) << c.what;
    }
}

// G: the inner radical may start up to three drawing units (30) left of
// the frame's left edge, not three or more.
TEST_F(LayoutCheck, GTakesAnInnerRadicalLessThanThreeUnitsLeftOfTheFrame)
{
    const struct {
        int innerLeft;   // the frame's left edge is at 40
        bool accepted;
    } rows[] = {{40, true}, {30, true}, {15, true}, {11, true}, {10, false}, {5, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.innerLeft);
        PutRadicals({{2009, 40, 20, 180, 180}, {121, row.innerLeft, 80, 170, 170}});
        candidate("G", {2009, 121});
        LayoutAccepted = !row.accepted;
        CheckCandidateLayout();
        EXPECT_EQ(LayoutAccepted, row.accepted);
    }
}

TEST_F(LayoutCheck, SearchAlternativesCountOnlyInTheRelaxedLook)
{
    // 15 is found only through the search's list of 1546.
    putRadicals({{1546, 30, 20, 80, 180}, {121, 100, 20, 180, 180}});
    candidate("H", {15, 121});
    CheckCandidateLayout();
    EXPECT_FALSE(LayoutAccepted);
    EXPECT_TRUE(LayoutRetryWanted);
    LayoutRetryWanted = false;
    LayoutRelaxed = true;
    CheckCandidateLayout();
    EXPECT_TRUE(LayoutAccepted);
    EXPECT_FALSE(LayoutRetryWanted);
}

TEST_F(LayoutCheck, UnknownCodeKeepsTheVerdictAndAWithdrawnRadicalPlaysNoPart)
{
    putRadicals({{2009, 30, 20, 80, 180}, {121, 100, 20, 180, 180}});
    candidate("XQ", {2009, 121});
    LayoutAccepted = true;
    CheckCandidateLayout();
    EXPECT_TRUE(LayoutAccepted);
    LayoutAccepted = false;
    CheckCandidateLayout();
    EXPECT_FALSE(LayoutAccepted);
    EXPECT_FALSE(IsKnownLayoutCode("XQ"));
    EXPECT_TRUE(IsKnownLayoutCode("HE2"));

    RecognizedRadicals[1].Code = -2009;
    candidate("H", {2009, 121});
    LayoutAccepted = true;
    CheckCandidateLayout();
    EXPECT_FALSE(LayoutAccepted);
}

TEST_F(LayoutCheck, DefaultLayoutCodes)
{
    const struct { int kanji; std::vector<int> structure; const char* stored; const char* expected; } cases[] = {
        {1, {2031, 8}, "", "E"},
        {1, {2140, 8}, "", "V"},
        {1, {29, 8}, "", "G"},
        {1, {1717, 8}, "", "EB"},
        {1, {14, 8}, "", "EH"},
        {1, {3634, 8}, "", "R"},
        {1, {121, 121}, "", "H"},
        {1, {2031, 8}, "T", "T"},        // a stored code stays
        {5117, {8, 19}, "H", "V"},       // always stacked
        {996, {8, 19, 119}, "H", "VE"},
        {996, {8, 19, 120}, "H", "H"},
    };
    for (const auto& c : cases) {
        CandidateDBRads.fill(0);
        for (size_t k = 0; k < c.structure.size(); ++k)
            CandidateDBRads[k + 1] = c.structure[k];
        CandidateLayout = c.stored;
        DefaultLayoutCode(c.kanji);
        EXPECT_EQ(CandidateLayout, c.expected) << c.kanji << " " << c.structure[0];
    }
    candidate("M", {48, 680, 414, 657, 69, 34});
    DefaultLayoutCode(1);
    EXPECT_EQ(CandidateDBRads[5], 736);
    EXPECT_EQ(CandidateDBRads[6], 0);
}

TEST_F(LayoutCheck, TwoInnerRadicalsAreTakenLeftOneFirst)
{
    // 1 beside a frame 2 that holds 3 and 4; the inner ones drawn right one first.
    putRadicals({{8, 10, 30, 40, 170}, {2031, 60, 20, 190, 190}, {121, 150, 60, 188, 150}, {24, 62, 60, 100, 150}});
    candidate("HE2", {8, 2031, 121, 24});
    CheckCandidateLayout();
    EXPECT_TRUE(LayoutAccepted);
}

class ReadingOrder : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(200); }
    void TearDown() override { ResetRecogniserState(); }
    static std::vector<int> order()
    {
        OrderRadicalsForText();
        std::vector<int> v;
        for (int p = 1; p <= 12 && RadicalsInReadingOrder[p] > 0; ++p)
            v.push_back(RadicalsInReadingOrder[p]);
        return v;
    }
};

TEST_F(ReadingOrder, LeftToRightAndTopToBottomInAColumn)
{
    putRadicals({{121, 100, 20, 180, 180}, {2009, 30, 20, 80, 180}});
    EXPECT_EQ(order(), (std::vector<int>{2, 1}));
    // Stacked: the upper one first although the lower one's centre lies further left.
    putRadicals({{24, 56, 100, 140, 190}, {208, 60, 20, 150, 70}});
    EXPECT_EQ(order(), (std::vector<int>{2, 1}));
    // Two in a column, a third to their right.
    putRadicals({{121, 130, 20, 190, 180}, {24, 20, 100, 90, 180}, {208, 20, 20, 90, 80}});
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
    // Withdrawn radicals are not read; a split radical is read through its parts.
    putRadicals({{2009, 30, 20, 80, 180}, {121, 100, 20, 180, 180}, {527, 30, 20, 180, 180}});
    RecognizedRadicals[1].Code = -2009;
    RecognizedRadicals[2].Code = -121;
    EXPECT_EQ(order(), (std::vector<int>{3}));
    RecognizedRadicals[3].IsSplit = true;
    RecognizedRadicals[3].Parts[1] = 2;
    RecognizedRadicals[3].Parts[2] = 1;
    EXPECT_EQ(order(), (std::vector<int>{1, 2}));
}

TEST_F(ReadingOrder, AtMostTwelveAreListed)
{
    ClearRecognizedRadicals();
    for (int s = 1; s <= 14; ++s) {
        TRecognizedRadical& rad = RecognizedRadicals[s];
        rad.Code = 19;
        rad.Leftmost = {15 * s, 100};
        rad.Rightmost = {15 * s + 8, 100};
        rad.Topmost = {15 * s + 4, 95};
        rad.Bottommost = {15 * s + 4, 105};
    }
    const std::vector<int> v = order();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v.front(), 1);
    EXPECT_EQ(v.back(), 12);
}

TEST(Companions, LookAlikesOfTheBestCandidate)
{
    const struct { int best; std::vector<int> twins; } cases[] = {
        {1459, {194}},
        {194, {1459}},
        {63, {5117, 3100}},
        {1253, {3808, 3809}},   // the best itself is not its own twin
        {2692, {360, 1808}},
        {12718, {70}},
        {42, {}},
    };
    for (const auto& c : cases) {
        FreshPad(200);
        BestCandidateKanji = c.best;
        AddSpecialCandidates(c.best, 0);
        std::vector<int> twins;
        for (int i = 1; i <= 4 && ExtraCandidateKanji[i] > 0; ++i)
            twins.push_back(ExtraCandidateKanji[i]);
        EXPECT_EQ(twins, c.twins) << c.best;
    }
    // Without a candidate, the kana reading "^ti" offers 1577.
    FreshPad(200);
    RecognizedKanaText = "^ti";
    AddSpecialCandidates(0, 0);
    EXPECT_EQ(ExtraCandidateKanji[1], 1577);
    ResetRecogniserState();
}

TEST(Companions, ConditionalOnesReadTheRadicalsShape)
{
    // 736 offers 2160 when its inner stroke sits in the upper third.
    FreshPad(200);
    putRadicals({{1810, 40, 20, 160, 200}});
    BestCandidateKanji = 736;
    RecognizedRadicals[1].ExtentA = 50;   // less than a third of the height (180)
    AddSpecialCandidates(736, 1);
    EXPECT_EQ(ExtraCandidateKanji[1], 2160);
    ExtraCandidateKanji.fill(0);
    RecognizedRadicals[1].ExtentA = 70;
    AddSpecialCandidates(736, 1);
    EXPECT_EQ(ExtraCandidateKanji[1], 0);
    ResetRecogniserState();
}

}  // namespace
