// From radical records to candidate kanji on the full default database:
// radicals fed straight into the combination driver, the reading order and
// the candidate stage, the layout check against the stored layouts, the
// second attempt without a tiny radical, and undo through the whole chain.

#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "recogniser/candidates/CandidateSelection.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace recogniser;
using namespace rectest;

namespace {

int putRadical(int code, int l, int t, int r, int b)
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
    return s;
}

// The size below which a mark counts as tiny: five drawing units (50 on a
// drawing of 200), one unit when the drawing is whole, read as a sequence,
// or hints at a kana word. A 30 x 30 mark 19 beside a larger radical is
// dropped only under the five-unit limit (扌 is no word on its own, so marks may go).
TEST(DropTinyRadicals, TheLimitFallsToOneUnitForWholeShapesSequencesAndTheKanaHint)
{
    struct Row {
        const char* name;
        bool whole, sequence, hint;
        bool dropped;
    };
    const Row rows[] = {
        {"ordinary drawing", false, false, false, true},
        {"whole shape found", true, false, false, false},
        {"sequence mode", false, true, false, false},
        {"kana hint", false, false, true, false},
    };
    for (const Row& row : rows) {
        FreshPad(200);
        PutRadicals({{2064, 20, 20, 120, 180}, {19, 140, 40, 170, 70}});
        CompletenessRuleUsed = row.whole;
        SequenceMode = row.sequence;
        SequenceHint = row.hint;
        DropTinyRadicals();
        EXPECT_EQ(RadicalsDropped, row.dropped) << row.name;
        EXPECT_EQ(RecognizedRadicals[2].Code, row.dropped ? -19 : 19) << row.name;
        EXPECT_EQ(RecognizedRadicals[1].Code, 2064) << row.name;
    }
    ResetRecogniserState();
}

class OnTheFullDatabase : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        FreshPad(200);
        TraceEnabled = true;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ResetRecogniserState();
    }
    // What the rules and the candidate stage did, for a failure message.
    static std::string trace()
    {
        std::string s;
        for (const TraceEntry& t : RecogniserTrace)
            s += "\n  " + FormatTraceEntry(t);
        return s;
    }

    static int kanji(const char* character) { return Kanji(character); }

    // The candidate stage after the radicals in the table, as the chain runs it.
    static std::vector<int> candidates()
    {
        ClearTrace();
        CombineRadicals();
        OrderRadicalsForText();
        SelectCandidateKanji();
        return CurrentRecognitionResult().candidateKanji;
    }
};

TEST_F(OnTheFullDatabase, PersonBesideTreeGivesRestFirst)
{
    putRadical(2009, 30, 20, 80, 180);    // 亻 on the left
    putRadical(121, 100, 20, 180, 180);   // 木 on the right
    const std::vector<int> found = candidates();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), kanji("休"));
    EXPECT_EQ(BestCandidateKanji, kanji("休"));
}

TEST_F(OnTheFullDatabase, RoofOverChildGivesCharacterAndTheLayoutRefusesItSideBySide)
{
    const int roof = putRadical(208, 30, 20, 170, 70);
    const int child = putRadical(24, 60, 90, 140, 190);
    EXPECT_EQ(candidates().front(), kanji("字"));

    // The same two radicals side by side: 字 is stacked, so it is refused.
    ClearRecognizedRadicals();
    PadSearchKanji.fill(0);
    putRadical(208, 20, 40, 90, 160);
    putRadical(24, 110, 40, 180, 160);
    PadFilterAndGetDBRads(kanji("字"));
    PadGetLayout(kanji("字"));
    EXPECT_EQ(CandidateLayout, "V");
    DefaultLayoutCode(kanji("字"));
    LayoutAccepted = true;
    CheckCandidateLayout();
    EXPECT_FALSE(LayoutAccepted);
    candidates();
    // The search still finds it; the pad offers it neither as best nor as a twin.
    EXPECT_NE(BestCandidateKanji, kanji("字")) << trace();
    EXPECT_EQ(std::count(ExtraCandidateKanji.begin(), ExtraCandidateKanji.end(), kanji("字")), 0);
    EXPECT_EQ(BestCandidateKanji, 0);
    // Nor is it any candidate of the result the pad and wkseval read.
    EXPECT_TRUE(CurrentRecognitionResult().candidateKanji.empty()) << trace();
    (void)roof;
    (void)child;
}

// 十 as two crossing strokes: the crossing is 十's own radical, and 十 is
// offered first, never 丄 (the vertical standing on the horizontal).
TEST_F(OnTheFullDatabase, TenDrawnAsACrossOffersTenAndNoWrongKanji)
{
    for (const std::vector<PadPoint>& stroke : {std::vector<PadPoint>{{40, 110}, {195, 104}},
                                                std::vector<PadPoint>{{118, 35}, {116, 200}}}) {
        SetPenPoints(PenPath(stroke));
        ProcessFinishedStroke();
    }
    const RecognitionResult r = CurrentRecognitionResult();
    ASSERT_EQ(r.radicalCodes, (std::vector<int>{211})) << trace();
    EXPECT_EQ(std::find(r.candidateKanji.begin(), r.candidateKanji.end(), kanji("丄")), r.candidateKanji.end()) << trace();
    ASSERT_FALSE(r.candidateKanji.empty()) << trace();
    EXPECT_EQ(r.candidateKanji.front(), kanji("十")) << trace();
}

TEST_F(OnTheFullDatabase, LoneRadicalsStandForTheirKanji)
{
    const struct { int code; const char* kanji; } cases[] = {
        {1810, "月"},   // from the table of single-radical kanji
        {19, "一"},     // from the radical's own row
        {121, "木"},
    };
    for (const auto& c : cases) {
        ClearRecognizedRadicals();
        putRadical(c.code, 40, 30, 160, 170);
        const std::vector<int> found = candidates();
        ASSERT_FALSE(found.empty()) << c.code;
        EXPECT_EQ(found.front(), kanji(c.kanji)) << c.code;
    }
}

TEST_F(OnTheFullDatabase, ATinyRadicalIsDroppedForASecondAttemptAndShownAgain)
{
    putRadical(208, 30, 20, 170, 70);
    putRadical(24, 60, 90, 140, 190);
    const int dot = putRadical(13, 180, 180, 184, 186);   // smaller than two drawing units
    EXPECT_EQ(candidates().front(), kanji("字"));
    EXPECT_TRUE(RadicalsDropped);
    EXPECT_EQ(RecognizedRadicals[dot].Code, 13);
    int listed = 0;
    for (int p = 1; p <= 12; ++p)
        listed += RadicalsInReadingOrder[p] == dot;
    EXPECT_EQ(listed, 1);
}

TEST_F(OnTheFullDatabase, UndoRemovesTheLastRadical)
{
    auto draw = [](std::vector<PadPoint> corners) {
        SetPenPoints(PenPath(std::move(corners)));
        return ProcessFinishedStroke();
    };
    draw({{40, 110}, {190, 110}});   // a horizontal stroke: 一
    ASSERT_EQ(CurrentRecognitionResult().radicalCodes, std::vector<int>{19});
    EXPECT_EQ(CurrentRecognitionResult().candidateKanji.front(), kanji("一"));
    draw({{115, 30}, {115, 200}});   // a vertical stroke through it: 十
    ASSERT_EQ(CurrentRecognitionResult().radicalCodes, std::vector<int>{211});
    UndoLastStroke();
    EXPECT_EQ(PadElementCount, 1);
    EXPECT_EQ(CurrentRecognitionResult().radicalCodes, std::vector<int>{19});
    EXPECT_EQ(CurrentRecognitionResult().candidateKanji.front(), kanji("一"));
    UndoLastStroke();
    EXPECT_EQ(PadElementCount, 0);
    EXPECT_TRUE(CurrentRecognitionResult().radicalCodes.empty());
    EXPECT_TRUE(CurrentRecognitionResult().candidateKanji.empty());
    UndoLastStroke();   // nothing left to undo
    EXPECT_EQ(PadElementCount, 0);
}

TEST_F(OnTheFullDatabase, SearchedKanjiAreKnownAndTheLayoutsAreRead)
{
    putRadical(2009, 30, 20, 80, 180);
    putRadical(121, 100, 20, 180, 180);
    PadFullSearch(2);
    ASSERT_GT(PadSearchKanji[1], 0);
    EXPECT_EQ(PadSearchKanji[1], kanji("休"));
    PadFilterAndGetDBRads(kanji("休"));
    EXPECT_EQ(CandidateDBRads[1], 2009);
    EXPECT_EQ(CandidateDBRads[2], 121);
    EXPECT_EQ(CandidateDBRads[3], 0);
    PadGetLayout(kanji("休"));
    EXPECT_EQ(CandidateLayout, "H");
    EXPECT_TRUE(PadButtonExists(121));
    EXPECT_FALSE(PadButtonExists(6000));
    EXPECT_FALSE(PadButtonExists(1810));   // no cell of the radical table
}

}  // namespace
