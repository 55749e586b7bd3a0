// The final set's block 8, rules 8g and 8h: a dot-like stroke (two bars
// drawn in one stroke) with one or two uprights: a table of cases per code,
// and kanji drawn from KanjiVG with their two bars joined into one stroke
// through the whole chain.

#include "KanjiVGChainTest.h"
#include "RecogniserTestSupport.h"
#include "RuleSetCaseSupport.h"

#include "pad/DrawingFile.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/RecognitionChain.h"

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

// Two bars joined by a stroke back to the left (kind 18, always dot-like),
// from y 60 to 100 between x 60 and 140.
const Drawn kBars{{{60, 60}, {140, 60}, {60, 100}, {140, 100}}, 18};
Drawn upright(int x, int y0, int y1) { return {{{x, y0}, {x, y1}}, 1}; }

TEST(FinalSetBlock8Dots, EachCaseGivesItsCode)
{
    const RuleSetCase cases[] = {
        // 8g: two uprights, sorted by their ends.
        {"8g both cross", {kBars, upright(80, 40, 160), upright(120, 40, 160)}, 51, "R9.8g", {1, 2, 3}},
        {"8g both hang", {kBars, upright(80, 60, 160), upright(120, 60, 160)}, 298, "R9.8g", {1, 2, 3}},
        {"8g both rise", {kBars, upright(80, 40, 100), upright(120, 40, 100)}, 435, "R9.8g", {1, 2, 3}},
        {"8g both rise, a stroke at the dot's end",
         {kBars, upright(80, 40, 100), upright(120, 40, 100), {{{140, 100}, {160, 120}}, 4}}, 57, "R9.8g",
         {1, 2, 3, 4}},
        // A mixed pair is left to 8h, which takes the first upright.
        {"8g mixed pair, 8h", {kBars, upright(80, 40, 160), upright(120, 60, 100)}, 972, "R9.8h", {1, 2}},
        // 8h: one upright.
        {"8h rises only", {kBars, upright(100, 40, 100)}, 137, "R9.8h", {1, 2}},
        {"8h neither", {kBars, upright(100, 60, 100)}, 47, "R9.8h", {1, 2}},
        {"8h hangs", {kBars, upright(100, 60, 160)}, 221, "R9.8h", {1, 2}},
        {"8h hangs, hooked", {kBars, {{{100, 60}, {100, 160}, {90, 150}}, 16}}, 1164, "R9.8h", {1, 2}},
        {"8h hangs, a left-falling stroke from the dot",
         {kBars, upright(120, 60, 160), {{{80, 62}, {50, 160}}, 3}}, 298, "R9.8h", {1, 2, 3}},
        {"8h hangs, a dot below",
         {kBars, upright(100, 60, 160), {{{70, 170}, {90, 170}, {70, 180}, {90, 180}}, 18}}, 1027, "R9.8h",
         {1, 2, 3}},
        {"8h crosses", {kBars, upright(100, 40, 160)}, 972, "R9.8h", {1, 2}},
        {"8h crosses, a left-falling stroke through the dot",
         {kBars, upright(120, 40, 160), {{{85, 40}, {55, 160}}, 3}}, 51, "R9.8h", {1, 2, 3}},
        // Not a seed: a kind 97 dot, and a dot with no upright on it.
        {"kind 97", {{kBars.points, 97}, upright(100, 40, 100)}, 0, "", {}},
        {"upright beside the dot", {kBars, upright(170, 40, 160)}, 0, "", {}},
    };
    for (const RuleSetCase& c : cases)
        RunRuleSetCase(9, c, finalset::finalSetBlock8, false);
}

// After 8h took the dot, 8i does not see it any more.
TEST(FinalSetBlock8Dots, LaterRulesSeeTheDotOnlyWhileItIsFree)
{
    RunRuleSetCase(9, {"8h", {kBars, upright(100, 40, 100)}, 137, "R9.8h", {1, 2}}, finalset::finalSetBlock8, false);
    EXPECT_EQ(TimesTraced(9, "R9.8i"), 0);
    EXPECT_EQ(CurrentRadical, 1);
}

// Kanji drawn from KanjiVG with their two bars written as one stroke: the
// rule reads the shape and the kanji comes out among the first five.
class DotBarsOnTheFullDatabase : public KanjiVGChainTest {
protected:
    // Draws the character with its strokes regrouped: each group is drawn
    // as one stroke (the pen moving straight from one to the next).
    static void drawJoined(const QString& character, const std::vector<std::vector<int>>& groups, const QString& dir)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("node")),
                {testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), dir, character});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        const pad::DrawingReadResult r = pad::ReadDrawingFile(dir + QLatin1Char('/') + character + QStringLiteral("-01.wks"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        QuilloFieldWidth = r.drawing.fieldWidth;
        QuilloFieldHeight = r.drawing.fieldHeight;
        ClearPadState();
        DrawingSize = QuilloFieldWidth - 1;
        DrawingUnit = DrawingSize / 20;
        for (const auto& group : groups) {
            PenPointCount = 0;
            for (int s : group)
                for (const auto& pt : r.drawing.strokes[size_t(s - 1)])
                    if (PenPointCount < PenPointCapacity)
                        PenPoints[++PenPointCount] = pt;
            ProcessFinishedStroke();
        }
    }
};

TEST_F(DotBarsOnTheFullDatabase, KanjiWithJoinedBarsComeOutAmongTheFirstFive)
{
    const struct {
        const char* character;
        std::vector<std::vector<int>> groups;
        const char* rule;
        const char* gives;
        const char* expected;   // the kanji among the first five
    } cases[] = {
        {"井", {{1, 2}, {3}, {4}}, "R9.8g", "radical 51", "井"},
        {"土", {{1, 3}, {2}}, "R9.8h", "radical 137", "土"},
        {"工", {{1, 3}, {2}}, "R9.8h", "radical 47", "工"},
        // 1164 stands for 干 in the code book; 于 follows it.
        {"于", {{1, 2}, {3}}, "R9.8h", "radical 1164", "于"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawJoined(QString::fromUtf8(c.character), c.groups, dir.path());
        const RecognitionResult r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.expected)), top);
        const std::string gives = c.gives;
        EXPECT_TRUE(FiresWithItsSet(9, [&](const TraceEntry& t) {
            return t.label == c.rule && t.what.size() >= gives.size()
                   && t.what.compare(t.what.size() - gives.size(), gives.size(), gives) == 0;
        }));
    }
}

}  // namespace
