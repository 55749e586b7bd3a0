// Assembly set 5 through the whole chain on the full database: common
// kanji drawn from KanjiVG whose radicals the set assembles come out among
// the first five candidates.

#include "KanjiVGChainTest.h"

#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace recogniser;

namespace {

class Set5OnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(Set5OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of set 5 that assembles its radical.
    const struct {
        const char* character;
        const char* rule;
    } cases[] = {
        {"互", "R5.48"}, {"五", "R5.49"}, {"刀", "R5.286"}, {"初", "R5.286"}, {"女", "R5.202"},
        {"妃", "R5.202"}, {"小", "R5.251"}, {"才", "R5.264"}, {"打", "R5.264"}, {"推", "R5.264"},
        {"方", "R5.278"}, {"水", "R5.255"}, {"求", "R5.243"}, {"赤", "R5.241"}, {"走", "R5.218"},
        {"起", "R5.218"}, {"足", "R5.214"}, {"力", "R5.284"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
        // An earlier set may build the radical first; set 5 alone builds it too.
        const std::vector<TraceEntry> own = rectest::RunOnlyAssemblySets({1, 5});
        const bool fired = std::any_of(own.begin(), own.end(),
                                       [&](const TraceEntry& t) { return t.ruleSet == 5 && t.label == c.rule; });
        EXPECT_TRUE(fired);
    }
}

// The rules of each part of the set on real drawings: each row a KanjiVG
// drawing whose radical the rule adds, with the code it gives.
TEST_F(Set5OnTheFullDatabase, RulesGiveTheirCodesOnDrawnKanji)
{
    const struct {
        const char* character;
        const char* rule;
        int code;
        std::vector<int> sets = {1, 5};
    } cases[] = {
        // A short stroke on the top of a corner that set 3 joins (R3.31),
        // with two strokes beside it: 疒.
        {"病", "R5.35", 2104, {1, 3, 5}},
        // Joins onto hooked and bent strokes.
        {"互", "R5.48", 1397}, {"五", "R5.49", 941}, {"快", "R5.50", 10},
        // Run elements.
        {"院", "R5.54", 806}, {"雲", "R5.52", 87}, {"昼", "R5.53", 844},
        // Hooked seeds and stem frames.
        {"安", "R5.202", 23}, {"越", "R5.218", 803}, {"促", "R5.214", 890}, {"旋", "R5.219", 802},
        // Kind-42 boxes and hook pairs.
        {"芽", "R5.232", 460}, {"慨", "R5.233", 150}, {"鎌", "R5.231", 3745},
        // Hook corners and falling pairs.
        {"丸", "R5.239", 454}, {"救", "R5.243", 616}, {"康", "R5.245", 64}, {"沙", "R5.246", 431},
        {"恭", "R5.247", 58},
        // Hooked verticals and the tops of kind-16 elements.
        {"永", "R5.252", 1223}, {"芋", "R5.259", 1164}, {"何", "R5.260", 1748}, {"牙", "R5.262", 553},
        {"割", "R5.267", 578},
        // Frames with a left-falling stroke at their start.
        {"易", "R5.270", 365}, {"為", "R5.277", 38}, {"寡", "R5.273", 965}, {"海", "R5.285", 504},
        {"緩", "R5.281", 167}, {"均", "R5.272", 1322},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        // The rule with sets 1 and 5 alone (and what builds its seed): an
        // earlier set may take the strokes first.
        RecognitionResult r;
        r.trace = rectest::RunOnlyAssemblySets(c.sets);
        const std::string added = "added radical " + std::to_string(c.code) + " ";
        EXPECT_TRUE(std::any_of(r.trace.begin(), r.trace.end(), [&](const TraceEntry& t) {
            return t.ruleSet == 5 && t.label == c.rule && t.what.rfind(added, 0) == 0;
        })) << rectest::TraceLines(5, r.trace);
    }
}

}  // namespace
