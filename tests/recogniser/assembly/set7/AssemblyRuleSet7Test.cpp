// Assembly set 7: its entry test, the drawing order its order-bound merges
// ask for, the key point rule 1b writes before it, drawings of KanjiVG that
// reach its rules, and kanji it brings among the first five candidates.

#include "KanjiVGChainTest.h"
#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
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
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// Converts one character and draws it as the pad does.
bool drawKanji(const char* character, const QString& dir)
{
    return ConvertFromKanjiVG(QString::fromUtf8(character), dir) && DrawConverted(dir, QString::fromUtf8(character));
}

class RuleSet7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshPad(200);
        TraceEnabled = true;
        ClearTrace();
        RecognitionPass = 1;
        AssemblyChanged = false;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
};

// A left-falling stroke with a vertical under its left end (rule 1a).
void drawLeftFallingOnVertical(int fallerIndex, int verticalIndex)
{
    ElementFromPoints(fallerIndex, {{120, 40}, {70, 90}}, 3);
    ElementFromPoints(verticalIndex, {{70, 92}, {70, 170}}, 1);
}

// The entry test: a change that still stands ends the set at once; a
// re-kinded element taken into a radical since is no change.
TEST_F(RuleSet7, RunsOnlyInAPassWithoutAStandingChange)
{
    struct Row {
        const char* name;
        bool changed;
        int stampedKind;   // kind of the element re-kinded in this pass
        bool runs;
    };
    const Row rows[] = {
        {"nothing changed", false, 0, true},
        {"a re-kinded stroke still stands", true, 2, false},
        {"the re-kinded stroke was taken into a radical", true, KindAbsorbed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        drawLeftFallingOnVertical(1, 2);
        if (row.stampedKind != 0) {
            ElementFromPoints(3, {{20, 200}, {60, 200}}, row.stampedKind);
            El(3).PassStamp = RecognitionPass;
        }
        AssemblyChanged = row.changed;
        CrossingCount = 5;
        ApplyAssemblyRules7();
        EXPECT_EQ(CrossingCount, 0);
        EXPECT_EQ(El(1).Kind == 53, row.runs);
        if (!row.runs) {
            EXPECT_TRUE(AssemblyChanged);
        }
    }
}

// Rule 1a merges in either drawing order, into the stroke drawn first; with
// a stroke drawn between them both are watched instead.
TEST_F(RuleSet7, ALeftFallingStrokeOnAVerticalIsMergedInDrawingOrder)
{
    struct Row {
        const char* name;
        int faller;
        int vertical;
        int survivor;   // 0: nothing merged, both watched
    };
    const Row rows[] = {
        {"left-falling stroke first", 1, 2, 1},
        {"vertical first", 2, 1, 1},
        {"a stroke drawn between", 1, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        drawLeftFallingOnVertical(row.faller, row.vertical);
        if (row.survivor == 0)
            ElementFromPoints(2, {{170, 180}, {200, 180}}, 2);
        set7::ruleSet7Block1();
        if (row.survivor != 0) {
            EXPECT_EQ(El(row.survivor).Kind, 53);
            EXPECT_EQ(El(row.survivor == row.faller ? row.vertical : row.faller).Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(El(row.faller).Kind, 3);
            EXPECT_TRUE(IsWatchedElement(row.faller));
            EXPECT_TRUE(IsWatchedElement(row.vertical));
        }
    }
}

// Rule 1b writes its key point even when the merge waits for the order.
TEST_F(RuleSet7, TwoLeftFallingStrokesKeepTheKeyPointWhileWaiting)
{
    for (const bool adjacent : {true, false}) {
        SCOPED_TRACE(adjacent ? "drawn one after the other" : "a stroke drawn between");
        SetUp();
        ElementFromPoints(1, {{140, 40}, {90, 75}}, 3);
        const int second = adjacent ? 2 : 3;
        if (!adjacent)
            ElementFromPoints(2, {{170, 190}, {200, 190}}, 2);
        ElementFromPoints(second, {{90, 77}, {80, 170}}, 3);
        const PadPoint left = El(1).Leftmost;
        set7::ruleSet7Block1();
        EXPECT_EQ(El(1).ExtraPoints(2), left);
        EXPECT_EQ(El(1).Kind, adjacent ? 37 : 3) << TraceLines(7);
    }
}

// Drawings ---------------------------------------------------------------------

class RuleSet7Drawn : public DrawnRulesTest {
protected:
    static void expectRows(const std::vector<DrawnRow>& rows) { DrawnRulesTest::expectRows(7, rows); }
};

TEST_F(RuleSet7Drawn, RulesOfDrawnKanji)
{
    const std::vector<DrawnRow> rows = {
        {"丘", "R7.1a", "as kind 53"},     // a left-falling stroke on a vertical
        {"折", "R7.1b", "as kind 37"},     // two left-falling strokes
        {"欄", "R7.3b", "added radical 1810"},
        {"侍", "R7.4a", "as kind 80"},     // a stroke hanging at the frame's right
        {"冗", "R7.5e", "as kind 43"},
        {"免", "R7.5f", "as kind 77"},
    };
    expectRows(rows);
}

// R7.5d with every set: on 備 it makes the kind 32; on 逓 set 2 reads the
// first two strokes first (R2.24 merges them as kind 37), and R7.5d takes
// them only without set 2. (R7.2a reaches no drawn kanji: on 傑 the second
// stroke of 夕 is a hook, not the bar R7.2a starts from, and set 2 reads
// that 夕 as 338.)
TEST_F(RuleSet7Drawn, RulesOfDrawnKanjiWithEverySet)
{
    expectRows({{"備", "R7.5d", "as kind 32"}});
    ExpectTakenFirst({{"逓", 7, "R7.5d", "as kind 32", {1, 3, 7}, 2, "R2.24", "merged 2 into 1 as kind 37"}});
}

class Set7OnTheFullDatabase : public rectest::KanjiVGChainTest {
protected:
    void SetUp() override
    {
        KanjiVGChainTest::SetUp();
        TraceEnabled = true;
    }
};

TEST_F(Set7OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    const struct {
        const char* character;
        const char* label;
    } rows[] = {
        {"斬", "R7.1b"}, {"析", "R7.1b"}, {"祈", "R7.1b"}, {"臼", "R7.1a"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.character);
        ASSERT_TRUE(drawKanji(row.character, dir.path()));
        const RecognitionResult r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(row.character)), top);
        EXPECT_TRUE(rectest::FiresWithItsSet(7, [&](const TraceEntry& t) { return t.label == row.label; }))
            << TraceLines(7, r.trace);
    }
}

}  // namespace
