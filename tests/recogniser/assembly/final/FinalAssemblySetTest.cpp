// The final assembly set: two stacked horizontals (block 21) and what keeps
// them apart; drawn through the whole chain, 一 and then 二 reach their kanji.

#include "RecogniserTestSupport.h"
#include "RuleSet1TestSupport.h"

#include "common/RecogniserDatabase.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

class FinalSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshPad(200);
        TraceEnabled = true;
        ClearTrace();
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
    // The live radicals the set leaves, in slot order.
    std::vector<int> run(const std::vector<Drawn>& elements, bool sequence = false)
    {
        int n = 0;
        for (const Drawn& d : elements)
            ElementFromPoints(++n, d.points, d.kind);
        PadElementCount = n;
        ClearRecognizedRadicals();
        SequenceMode = sequence;
        ApplyFinalAssemblyRules();
        std::vector<int> codes;
        for (int r = 1; RecognizedRadicals[r].Code != 0; ++r)
            if (RecognizedRadicals[r].Code > 0)
                codes.push_back(RecognizedRadicals[r].Code);
        return codes;
    }
};

struct StackCase {
    const char* name;
    std::vector<Drawn> elements;
    std::vector<int> radicals;
    bool hint;   // SequenceHint afterwards
};

// Strokes that block 21 leaves go on to the later rules: a stroke hanging
// from a bar is 294 with it (rule 67a).
const StackCase kStackCases[] = {
    {"two stacked horizontals are one radical", {{{{50, 60}, {150, 60}}, 2}, {{{40, 140}, {160, 140}}, 2}}, {7}, false},
    {"drawn bottom first", {{{{40, 140}, {160, 140}}, 2}, {{{50, 60}, {150, 60}}, 2}}, {7}, false},
    {"side by side they stay apart", {{{{20, 100}, {90, 100}}, 2}, {{{110, 100}, {180, 100}}, 2}}, {19, 19}, false},
    {"a stroke hanging below the lower one is a hint to read a sequence",
     {{{{50, 60}, {150, 60}}, 2}, {{{40, 120}, {160, 120}}, 2}, {{{100, 122}, {100, 160}}, 1}}, {294, 19}, true},
    {"a right-falling stroke from the lower one blocks the pair",
     {{{{50, 40}, {150, 40}}, 2}, {{{40, 100}, {160, 100}}, 2}, {{{100, 105}, {140, 190}}, 4}}, {294, 19}, false},
    {"a long top over a short one with a third below: the lower two pair",
     {{{{20, 40}, {180, 40}}, 2}, {{{70, 100}, {130, 100}}, 2}, {{{60, 160}, {140, 160}}, 2}}, {7, 19}, false},
};

TEST_F(FinalSet, StackedHorizontals)
{
    for (const StackCase& c : kStackCases) {
        ResetRecogniserState();
        FreshPad(200);
        SequenceHint = false;
        EXPECT_EQ(run(c.elements), c.radicals) << c.name;
        EXPECT_EQ(SequenceHint, c.hint) << c.name;
    }
}

// Block 21 on each side of its thresholds (a drawing of 200: "near by 10"
// is within 20, "near by 15" within 13). A stroke hanging from the lower
// bar (its top within 20 of the bar, inside the bar's span less a seventh
// at each end, and twice its gap under the bars' height) sets the hint;
// otherwise the bars are radical 7, unless a stroke starts within 13 under
// the lower bar. The two are a pair only while the lower bar is narrower
// than 2.5 times the upper one.
struct ThresholdCase {
    const char* name;
    std::vector<Drawn> elements;
    bool hint;
    bool seven;   // radical 7 among the results
};

const Drawn kUpper{{{50, 60}, {150, 60}}, 2};
const Drawn kLower{{{40, 120}, {160, 120}}, 2};

const ThresholdCase kThresholdCases[] = {
    {"hanging 19 under the bar", {kUpper, kLower, {{{100, 139}, {100, 180}}, 1}}, true, false},
    {"hanging 20 under the bar", {kUpper, kLower, {{{100, 140}, {100, 180}}, 1}}, false, true},
    {"gap twice 38 under a height of 39", {{{{50, 81}, {150, 81}}, 2}, kLower, {{{100, 139}, {100, 180}}, 1}}, true, false},
    {"gap twice 38 under a height of 38", {{{{50, 82}, {150, 82}}, 2}, kLower, {{{100, 139}, {100, 180}}, 1}}, false, true},
    {"hanging at x 58 of the bar 40..160", {kUpper, kLower, {{{58, 125}, {58, 180}}, 1}}, true, false},
    {"hanging at x 57 of the bar 40..160", {kUpper, kLower, {{{57, 125}, {57, 180}}, 1}}, false, true},
    {"a right-falling stroke 12 under the bar blocks", {kUpper, kLower, {{{100, 132}, {130, 180}}, 4}}, false, false},
    {"a right-falling stroke 13 under the bar", {kUpper, kLower, {{{100, 133}, {130, 180}}, 4}}, false, true},
    {"upper bar 40 wide over 99", {{{{80, 60}, {120, 60}}, 2}, {{{50, 120}, {149, 120}}, 2}}, false, true},
    {"upper bar 40 wide over 100", {{{{80, 60}, {120, 60}}, 2}, {{{50, 120}, {150, 120}}, 2}}, false, false},
};

TEST_F(FinalSet, StackedHorizontalsOnTheirThresholds)
{
    for (const ThresholdCase& c : kThresholdCases) {
        ResetRecogniserState();
        FreshPad(200);
        SequenceHint = false;
        const std::vector<int> codes = run(c.elements);
        EXPECT_EQ(SequenceHint, c.hint) << c.name;
        EXPECT_EQ(std::find(codes.begin(), codes.end(), 7) != codes.end(), c.seven) << c.name << "\n" << TraceLines(9);
    }
}

TEST_F(FinalSet, InSequenceModeTheHangingStrokeMakesTheKatakana)
{
    const std::vector<int> codes =
        run({{{{50, 60}, {150, 60}}, 2}, {{{40, 120}, {160, 120}}, 2}, {{{100, 122}, {100, 160}}, 1}}, true);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), 7019);
    EXPECT_FALSE(SequenceHint);
}

class DrawnOnTheFullDatabase : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        FreshPad(235);
    }
    void TearDown() override { ResetRecogniserState(); }
    static int kanji(const char* character) { return Kanji(character); }
    static void draw(std::vector<PadPoint> corners)
    {
        SetPenPoints(PenPath(std::move(corners)));
        ProcessFinishedStroke();
    }
};

TEST_F(DrawnOnTheFullDatabase, OneThenTwo)
{
    draw({{60, 70}, {170, 70}});
    ASSERT_FALSE(CurrentRecognitionResult().candidateKanji.empty());
    EXPECT_EQ(CurrentRecognitionResult().candidateKanji.front(), kanji("一"));
    draw({{35, 165}, {200, 165}});
    EXPECT_EQ(CurrentRecognitionResult().radicalCodes, std::vector<int>{7});
    ASSERT_FALSE(CurrentRecognitionResult().candidateKanji.empty());
    EXPECT_EQ(CurrentRecognitionResult().candidateKanji.front(), kanji("二"));
}

}  // namespace
