// Assembly set 6 (first half) through the whole chain on the full database:
// common kanji drawn from KanjiVG whose radicals the first half assembles
// come out among the first five candidates.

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

class Set6FirstHalfOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(Set6FirstHalfOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of the first half that adds its radical, and the code.
    const struct {
        const char* character;
        const char* rule;
        int code;
    } cases[] = {
        // Hooks and dot rows.
        {"又", "R6.8", 175}, {"焦", "R6.16", 387}, {"描", "R6.41", 2140},
        {"芳", "R6.41", 2140}, {"苗", "R6.41", 2140},
        // Verticals under a top bar and on a base bar.
        {"王", "R6.48", 2}, {"羊", "R6.51", 386}, {"下", "R6.53", 552}, {"上", "R6.57", 301},
        {"青", "R6.58", 215}, {"士", "R6.59", 99}, {"土", "R6.60", 137}, {"社", "R6.60", 137},
        // Left-falling strokes from a vertical's top.
        {"徒", "R6.62", 2060}, {"舌", "R6.63", 218}, {"休", "R6.65", 2009},
        // Hooked strokes and left-falling partners.
        {"尾", "R6.66", 490}, {"毛", "R6.68", 490}, {"頃", "R6.70", 213}, {"井", "R6.73", 51},
        {"川", "R6.76", 438},
        // Two bars with a stem.
        {"虹", "R6.88", 47},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        const std::string added = "added radical " + std::to_string(c.code) + " from";
        const bool fired = std::any_of(r.trace.begin(), r.trace.end(), [&](const TraceEntry& t) {
            return t.ruleSet == 6 && t.label == c.rule && t.what.rfind(added, 0) == 0;
        });
        EXPECT_TRUE(fired);
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
    }
}

// The rules of each part of the first half on real drawings: each row a
// KanjiVG drawing whose radical (or merge) the rule makes, not always one
// the later stages turn into the right kanji yet.
TEST_F(Set6FirstHalfOnTheFullDatabase, RulesGiveTheirCodesOnDrawnKanji)
{
    const struct {
        const char* character;
        const char* rule;
        const char* what;   // the start of the rule's trace text
    } cases[] = {
        // Hooks, verticals, dot rows, kind-79 and kind-44 elements.
        {"疑", "R6.1", "added radical 397 "}, {"久", "R6.2", "added radical 628 "},
        {"察", "R6.5", "added radical 907 "}, {"服", "R6.7", "added radical 1032 "},
        {"発", "R6.9", "added radical 132 "}, {"島", "R6.17", "added radical 928 "},
        {"騰", "R6.21", "added radical 1835 "},
        {"巡", "R6.28", "merged 6 into 5 as kind 82"},
        // Verticals with side strokes and crossed bars.
        {"半", "R6.29", "added radical 990 "}, {"快", "R6.30", "added radical 1067 "},
        {"悲", "R6.31", "added radical 534 "}, {"眠", "R6.37", "added radical 630 "},
        // A vertical under a top bar.
        {"凹", "R6.44", "merged 3 into 2 as kind 47"}, {"儀", "R6.46", "added radical 243 "},
        {"差", "R6.46", "added radical 1737 "}, {"国", "R6.47", "added radical 514 "},
        {"征", "R6.49", "added radical 451 "}, {"拝", "R6.50", "added radical 1027 "},
        {"否", "R6.52", "added radical 433 "}, {"丘", "R6.54", "added radical 294 "},
        // A vertical with falling strokes.
        {"係", "R6.61", "added radical 272 "},
        // Hooked strokes and left-falling partners.
        {"鈍", "R6.67", "added radical 416 "}, {"七", "R6.69", "added radical 761 "},
        {"他", "R6.71", "added radical 512 "}, {"刑", "R6.74", "added radical 407 "},
        {"升", "R6.74", "added radical 811 "}, {"流", "R6.75", "added radical 5 "},
        // Crossed bars, hook pairs and frames on a base bar.
        {"貌", "R6.80", "added radical 5 "}, {"元", "R6.81", "added radical 20 "},
        {"挙", "R6.82", "added radical 207 "}, {"兵", "R6.84", "added radical 1856 "},
        {"呼", "R6.86", "added radical 1076 "},
        // Two bars with a stem or a stroke through both.
        {"寿", "R6.89", "added radical 477 "}, {"峰", "R6.90", "added radical 116 "},
        {"偉", "R6.91", "added radical 46 "},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        // With every set an earlier one may take the strokes first: the rule
        // fires with set 1 alone before it, or, where it builds on what an
        // earlier set made, with the sets up to 6.
        const auto fires = [&](const std::vector<TraceEntry>& trace) {
            return std::any_of(trace.begin(), trace.end(), [&](const TraceEntry& t) {
                return t.ruleSet == 6 && t.label == c.rule && t.what.rfind(c.what, 0) == 0;
            });
        };
        EXPECT_TRUE(fires(rectest::RunOnlyAssemblySets({1, 6})) || fires(rectest::RunOnlyAssemblySets({1, 2, 3, 4, 5, 6})))
            << c.rule;
    }
}

}  // namespace
