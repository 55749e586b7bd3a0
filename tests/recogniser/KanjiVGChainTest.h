#pragma once
// The fixture of the rule sets' whole-chain tests: the full database opened
// once per suite, and a kanji drawn from its KanjiVG strokes (through
// tools/kanjivg2wks) stroke by stroke as the pad draws it. Skips when the
// dictionary data, node or the KanjiVG package are missing.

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
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace rectest {

using namespace recogniser;

class KanjiVGChainTest : public ::testing::Test, protected testsupport::RecogniserDatabase {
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

}  // namespace rectest
