// Combination set 1 through the whole chain on the full database: common
// kanji drawn from KanjiVG whose radicals the set joins come out among the
// first five candidates.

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

class CombinationSet1OnTheFullDatabase : public ::testing::Test, protected testsupport::RecogniserDatabase {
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
        for (const auto& stroke : r.drawing.strokes) {
            PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
            for (int i = 0; i < PenPointCount; ++i)
                PenPoints[i + 1] = stroke[size_t(i)];
            ProcessFinishedStroke();
        }
    }
};

TEST_F(CombinationSet1OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of the set that joins its radical.
    const struct {
        const char* character;
        const char* rule;
    } cases[] = {
        // The two halves of the gate (1809 and 1810) into 257.
        {"門", "C1.65"}, {"間", "C1.65"}, {"開", "C1.65"}, {"閉", "C1.65"}, {"閑", "C1.65"}, {"聞", "C1.65"},
        // The two halves of the bamboo top (1808 and 1811) into 2118.
        {"竹", "C1.100"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        const bool fired = std::any_of(r.trace.begin(), r.trace.end(),
                                       [&](const TraceEntry& t) { return t.ruleSet == 11 && t.label == c.rule; });
        EXPECT_TRUE(fired);
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
    }
}

}  // namespace
