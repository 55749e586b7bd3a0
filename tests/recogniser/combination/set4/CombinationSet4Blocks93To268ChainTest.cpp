// Combination set 4, blocks 93 to 268, through the whole chain on the full
// database: common kanji drawn from KanjiVG whose radicals these blocks join
// come out among the first five candidates.

#include "KanjiVGChainTest.h"

#include <gtest/gtest.h>

using namespace recogniser;

namespace {

class CombinationSet4SecondHalfOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(CombinationSet4SecondHalfOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    expectAmongFirstFive(14, {
        {"白", "C4.227"}, {"伯", "C4.227"}, {"拍", "C4.227"}, {"迫", "C4.227"}, {"貌", "C4.227"}, {"器", "C4.210"}, {"尼", "C4.94"},  {"泥", "C4.94"},
        {"康", "C4.103"}, {"拐", "C4.123"}, {"帰", "C4.140"}, {"彙", "C4.156"}, {"版", "C4.179"}, {"競", "C4.199"},
        {"爽", "C4.209"}, {"講", "C4.214"}, {"彙", "C4.250"}, {"亀", "C4.257"}, {"亀", "C4.258"},
        });
}

// 朗: combination set 1 joins its dot and 艮 into 良 (block 123) and then
// 良 and the moon (block 155), so block 227 finds nothing of it to join.
TEST_F(CombinationSet4SecondHalfOnTheFullDatabase, BrightIsJoinedByCombinationSet1First)
{
    QTemporaryDir dir;
    TraceEnabled = true;
    ClearTrace();
    drawFromKanjiVG(QStringLiteral("朗"), dir.path());
    const std::vector<TraceEntry> trace = CurrentRecognitionResult().trace;
    auto fired = [&](int set, const char* label, const char* what) {
        return std::any_of(trace.begin(), trace.end(), [&](const TraceEntry& t) {
            return t.ruleSet == set && t.label == label && t.what.find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(fired(11, "C1.123", "into 1794"));
    EXPECT_TRUE(fired(11, "C1.155", "joined 2, 4 into"));
    EXPECT_FALSE(fired(14, "C4.227", "joined"));
}

}  // namespace
