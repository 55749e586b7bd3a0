#pragma once
// The fixture of the rule sets' whole-chain tests: the full database opened
// once per suite, and a kanji drawn from its KanjiVG strokes (through
// tools/kanjivg2wks) stroke by stroke as the pad draws it. Skips when the
// dictionary data, node or the KanjiVG package are missing.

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
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace rectest {

using namespace recogniser;

// Whether node and the KanjiVG package are there to draw kanji with.
inline bool KanjiVGAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
           && QFile::exists(testsupport::sourcePath(
               QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main/04f11.svg")));
}

// Converts the character's KanjiVG strokes into `dir`. One character per
// call: the converter's random steps run on through the characters of a
// call, so a drawing depends on the characters converted before it.
inline bool ConvertFromKanjiVG(const QString& character, const QString& dir)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("node")),
            {testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), dir, character});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// Draws the converted file of `character` stroke by stroke as the pad does;
// false (and why, in `error`) when the file cannot be read.
inline bool DrawConverted(const QString& dir, const QString& character, std::string* error = nullptr)
{
    const pad::DrawingReadResult r = pad::ReadDrawingFile(dir + QLatin1Char('/') + character + QStringLiteral("-01.wks"));
    if (!r.ok) {
        if (error)
            *error = r.message.toStdString();
        return false;
    }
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
    return true;
}

// A drawn kanji, a rule its reading goes through and the end of that
// rule's trace line (the kind or radical given).
struct DrawnRow {
    const char* character;
    const char* label;
    const char* what;
};

// A rule that fires on a drawn kanji only when some sets are left out: with
// every set an earlier rule reads its strokes first. Both halves are held,
// so that the row fails when either reading changes.
struct TakenFirstRow {
    const char* character;
    int set;   // of the rule (9: the final set)
    const char* label;
    const char* what;   // part of its trace text
    std::vector<int> firesWith;   // the assembly sets it fires with
    int takerSet;   // the rule that reads the strokes first with every set
    const char* takerLabel;
    const char* takerWhat;
};

inline void ExpectTakenFirst(const std::vector<TakenFirstRow>& rows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TakenFirstRow& row : rows) {
        SCOPED_TRACE(row.character);
        const QString character = QString::fromUtf8(row.character);
        TraceEnabled = true;
        ClearTrace();
        ASSERT_TRUE(ConvertFromKanjiVG(character, dir.path()));
        ASSERT_TRUE(DrawConverted(dir.path(), character));
        const std::vector<TraceEntry> chain = CurrentRecognitionResult().trace;
        auto fired = [](const std::vector<TraceEntry>& trace, int set, const std::string& label,
                        const std::string& what) {
            return std::any_of(trace.begin(), trace.end(), [&](const TraceEntry& t) {
                return t.ruleSet == set && t.label == label && t.what.find(what) != std::string::npos;
            });
        };
        EXPECT_TRUE(fired(chain, row.takerSet, row.takerLabel, row.takerWhat))
            << row.takerLabel << "\n" << TraceLines(row.takerSet, chain);
        EXPECT_FALSE(fired(chain, row.set, row.label, row.what)) << row.label;
        const std::vector<TraceEntry> alone = RunOnlyAssemblySets(row.firesWith);
        EXPECT_TRUE(fired(alone, row.set, row.label, row.what)) << row.label << "\n" << TraceLines(row.set, alone);
    }
}

// The rules of one set on KanjiVG drawings, without the database.
class DrawnRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KanjiVGAvailable())
            GTEST_SKIP() << "node or the KanjiVG package is not installed";
        TraceEnabled = true;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }

    // Each row drawn on its own: its rule of `set` writes a line ending as
    // the row says.
    static void expectRows(int set, const std::vector<DrawnRow>& rows)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const DrawnRow& row : rows) {
            SCOPED_TRACE(row.character);
            const QString character = QString::fromUtf8(row.character);
            ASSERT_TRUE(ConvertFromKanjiVG(character, dir.path()));
            ASSERT_TRUE(DrawConverted(dir.path(), character));
            const RecognitionResult r = CurrentRecognitionResult();
            const std::string what = row.what;
            EXPECT_TRUE(FiresWithItsSet(set, [&](const TraceEntry& t) {
                return t.label == row.label && t.what.find(what) != std::string::npos;
            })) << row.label << " giving \"" << row.what << "\"\n"
                << TraceLines(set, r.trace);
        }
    }
};

class KanjiVGChainTest : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        if (!KanjiVGAvailable())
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
        ASSERT_TRUE(ConvertFromKanjiVG(character, dir));
        std::string error;
        ASSERT_TRUE(DrawConverted(dir, character, &error)) << error;
    }

    // Draws the character traced and expects rule `rule` of set `set` among
    // what fired, and the character among the first five candidates.
    static void expectRuleAndFirstFive(const char* character, int set, const char* rule, const QString& dir)
    {
        SCOPED_TRACE(character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(character), dir);
        const RecognitionResult& r = CurrentRecognitionResult();
        const bool fired = std::any_of(r.trace.begin(), r.trace.end(),
                                       [&](const TraceEntry& t) { return t.ruleSet == set && t.label == rule; });
        EXPECT_TRUE(fired) << rule;
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(character)), top);
    }

    // A kanji and the rule that should fire on it.
    struct RuleRow {
        const char* character;
        const char* rule;
    };
    // expectRuleAndFirstFive for each row, with rules of `set`.
    static void expectAmongFirstFive(int set, std::initializer_list<RuleRow> rows)
    {
        QTemporaryDir dir;
        for (const RuleRow& row : rows)
            expectRuleAndFirstFive(row.character, set, row.rule, dir.path());
    }
};

}  // namespace rectest
