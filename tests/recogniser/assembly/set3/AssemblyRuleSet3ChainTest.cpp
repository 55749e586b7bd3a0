// Assembly set 3 through the whole recognition chain on the full database:
// common kanji drawn from KanjiVG whose radicals set 3 assembles come out
// among the first five candidates, and set 3 (with set 1 alone) builds them.

#include "RuleSet3TestSupport.h"

#include "common/RecogniserDatabase.h"
#include "recogniser/RecognitionChain.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Chain : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
};

TEST_F(RuleSet3Chain, KanjiBuiltBySet3AreAmongTheFirstFive)
{
    // The kanji and the set-3 rule its drawing needs.
    const std::pair<const char*, const char*> rows[] = {
        {"弐", "R3.15"}, {"当", "R3.76"}, {"片", "R3.28"}, {"皿", "R3.88"},
        {"身", "R3.66"}, {"且", "R3.87"}, {"羽", "R3.25"}, {"州", "R3.97"}, {"成", "R3.12"},
        {"出", "R3.69"}, {"予", "R3.52"}, {"与", "R3.20"}, {"飛", "R3.48"}, {"亡", "R3.83"},
        // Combination set 3 joins its radicals into 即 (code 931) whole.
        {"即", "R3.58"},
    };
    for (const auto& [character, label] : rows) {
        SCOPED_TRACE(character);
        ASSERT_TRUE(drawFixture(std::string(character) + "-01.wks"));
        const std::vector<int> candidates = CurrentRecognitionResult().candidateKanji;
        const auto first5 = candidates.begin() + std::min<std::ptrdiff_t>(5, std::ptrdiff_t(candidates.size()));
        EXPECT_NE(std::find(candidates.begin(), first5, Kanji(character)), first5);
        // With every set, an earlier one may build the radical first; set 3
        // alone still builds it with its rule.
        runSets1And3();
        EXPECT_FALSE(set3Traced(label).empty()) << set3TraceText();
    }
}

}  // namespace
