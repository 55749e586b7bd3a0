// Assembly set 5 through the whole chain on the full database: common
// kanji drawn from KanjiVG whose radicals the set assembles come out among
// the first five candidates.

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

using namespace recogniser;

namespace {

// The database is opened once for the whole suite, while pad and trace are reset after each test.
// Missing dictionary data, node or stroke files skip the tests instead of failing them.
class Set5OnTheFullDatabase : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
            || !QFile::exists(testsupport::sourcePath(
                QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main/04f11.svg"))))
            GTEST_SKIP() << "node or the KanjiVG package is not installed";
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }

    // Draws the character's KanjiVG strokes one by one as the pad does.
    static void drawFromKanjiVG(const QString& character, const QString& dir)
    {
        // The tool writes the character as a drawing file into dir, named after the character with
        // the suffix -01, and that file is read back below.
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("node")),
                {testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), dir, character});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        const pad::DrawingReadResult r = pad::ReadDrawingFile(dir + QLatin1Char('/') + character + QStringLiteral("-01.wks"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ClearPadState();
        QuilloFieldWidth = r.drawing.fieldWidth;
        QuilloFieldHeight = r.drawing.fieldHeight;
        // Sizes follow the width of the drawing just read: a field 201 wide gives a size of 200
        // and a unit of 10.
        DrawingSize = QuilloFieldWidth - 1;
        DrawingUnit = DrawingSize / 20;
        for (const auto& stroke : r.drawing.strokes) {
            // Points beyond the buffer's capacity are dropped. The buffer is filled from index 1,
            // so stroke point 0 lands in slot 1.
            PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
            for (int i = 0; i < PenPointCount; ++i)
                PenPoints[i + 1] = stroke[size_t(i)];
            // Runs once per stroke, before the next stroke overwrites the shared point buffer.
            ProcessFinishedStroke();
        }
    }
};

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
    // One directory serves all cases, since each file carries its character's name; it is removed
    // when the test ends.
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        // Without this, a rule fired by an earlier character, such as R5.264 shared by three of
        // them, could satisfy the check for a later one.
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        const bool fired = std::any_of(r.trace.begin(), r.trace.end(),
                                       [&](const TraceEntry& t) { return t.ruleSet == 5 && t.label == c.rule; });
        EXPECT_TRUE(fired);
        // The end of the search range is capped at the list's size. With three candidates all
        // three are searched; with none the range is empty and the check below fails, because find
        // returns top when nothing matches.
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
    }
}

}  // namespace
