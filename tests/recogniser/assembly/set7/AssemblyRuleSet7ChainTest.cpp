// Assembly set 7, blocks 7 to 70, through the whole chain on the full
// database: common kanji drawn from KanjiVG whose strokes these blocks
// merge come out among the first five candidates, with the rule in the
// chain's own trace.

#include "KanjiVGChainTest.h"

#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace recogniser;

namespace {

class Set7BlocksOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(Set7BlocksOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of set 7 that builds one of its parts.
    const struct {
        const char* character;
        const char* rule;
        const char* what;
    } cases[] = {
        {"山", "R7.11c", "as kind 40"},   // the right upright closes the cup
        {"仙", "R7.11c", "as kind 40"},
        {"缶", "R7.11c", "as kind 40"},
        {"冗", "R7.37a", "as kind 36"},
        {"北", "R7.60c", "as kind 48"},   // a rising bar at the foot of the left upright
        {"母", "R7.12c", "as kind 66"},
        {"盛", "R7.14b", "as kind 43"},
        {"郵", "R7.45a", "as kind 65"},   // the right-hand town radical
        {"歯", "R7.11c", "as kind 40"},
        {"幕", "R7.14b", "as kind 43"},
        {"撃", "R7.37a", "as kind 36"},
        {"疫", "R7.37a", "as kind 36"},
        {"限", "R7.45a", "as kind 65"},   // the left-hand hill radical
        {"窮", "R7.68a", "becomes 13"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top) << rectest::TraceLines(7, r.trace);
        const std::string what = c.what;
        EXPECT_TRUE(std::any_of(r.trace.begin(), r.trace.end(), [&](const TraceEntry& t) {
            return t.ruleSet == 7 && t.label == c.rule && t.what.find(what) != std::string::npos;
        })) << rectest::TraceLines(7, r.trace);
    }
}

}  // namespace
