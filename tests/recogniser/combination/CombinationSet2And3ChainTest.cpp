// Combination sets 2 and 3 through the whole chain on the full database:
// common kanji drawn from KanjiVG whose radicals these sets join come out
// among the first five candidates.

#include "KanjiVGChainTest.h"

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

class CombinationSets2And3OnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(CombinationSets2And3OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the set (12: combination set 2, 13: set 3) and the row that joins its radicals.
    const struct {
        const char* character;
        int set;
        const char* rule;
    } cases[] = {
        {"利", 12, "C2.63.5"},  {"則", 12, "C2.10.15"}, {"委", 12, "C2.23.1"},  {"寧", 12, "C2.66.10"},
        {"嵐", 12, "C2.53.1"},  {"風", 12, "C2.53.1"},  {"患", 12, "C2.101.22"}, {"折", 12, "C2.32.4"},
        {"暫", 12, "C2.32.1"},  {"楼", 12, "C2.23.7"},  {"横", 12, "C2.16.1"},  {"腺", 12, "C2.13.2"},
        {"錦", 12, "C2.13.6"},
        {"札", 13, "C3.12.2"},  {"旦", 13, "C3.99.8"},
        {"頻", 13, "C3.58.14"},
        // The blocks built last.
        {"冬", 12, "C2.4.12"},  {"格", 12, "C2.4.8"},   {"麺", 12, "C2.4.3"},   {"南", 12, "C2.22.4"},
        {"融", 12, "C2.22.10"}, {"肉", 12, "C2.22.22"}, {"路", 12, "C2.25.2"},  {"茶", 12, "C2.37.3"},
        {"放", 12, "C2.95.18"}, {"敗", 12, "C2.95.39"}, {"今", 13, "C3.65.2"},  {"令", 13, "C3.65.18"},
        {"射", 13, "C3.67.18"},
        // Whole kanji whose joined code has its own line in the code book.
        {"即", 13, "C3.64.6"},  {"節", 13, "C3.60.10"}, {"刑", 12, "C2.8.3"},   {"受", 12, "C2.65.2"},
        {"志", 12, "C2.18.8"},  {"感", 12, "C2.101.13"}, {"憂", 12, "C2.69.1"}, {"監", 12, "C2.51.3"},
        {"道", 13, "C3.70.12"}, {"連", 13, "C3.70.2"},  {"隊", 13, "C3.71.21"}, {"彫", 13, "C3.88.1"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases)
        expectRuleAndFirstFive(c.character, c.set, c.rule, dir.path());
}

// Kanji that set 3's rows (C3.12.3, C3.42.5) once joined: with every set
// combination set 1 joins their parts first (匂: block 144; 勝: block 155,
// the moon, the 603 and the 117), and 尼 is joined by set 4's block 94
// (its row is among set 4's).
TEST_F(CombinationSets2And3OnTheFullDatabase, KanjiThatCombinationSet1JoinsFirst)
{
    expectAmongFirstFive(11, {{"匂", "C1.144"}, {"勝", "C1.155"}});
}

}  // namespace
