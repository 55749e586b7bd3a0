// The pad's Search button and the candidate list read the same drawn
// radicals: a kanji the candidates found from them, Search finds too. Over
// a folder of drawings named after their kanji ("顔-01.wks") when
// KD_PAD_SEARCH_CORPUS names one (the jōyō corpus of tools/make-joyo-corpus);
// the drawings that part ways are listed.

#include "DrawingEvaluation.h"

#include "common/RecogniserDatabase.h"
#include "pad/DrawingFile.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace recogniser;

class SearchAgreesWithCandidates : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        ResetRecogniserState();
    }
    void TearDown() override { ResetRecogniserState(); }
};

TEST_F(SearchAgreesWithCandidates, OverACorpusFolder)
{
    const QString folder = qEnvironmentVariable("KD_PAD_SEARCH_CORPUS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KD_PAD_SEARCH_CORPUS names no folder of drawings";
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    int withKanji = 0;
    QStringList apart, nothing, blocked;
    for (const QString& name : files) {
        const QString expected = wkseval::ExpectedCharacter(name);
        if (expected.isEmpty())
            continue;
        const pad::DrawingReadResult read = pad::ReadDrawingFile(QDir(folder).filePath(name));
        ASSERT_TRUE(read.ok) << name.toStdString();
        const QStringList candidates = wkseval::CandidateTexts(wkseval::RunDrawing(read.drawing), 50);
        if (!candidates.contains(expected))
            continue;
        ++withKanji;
        // Lone strokes, kana and marks keep the search away by design.
        if (PartialSearchBlocked()) {
            blocked << expected;
            continue;
        }
        // As the Search button runs it (the pad's first setting: large and
        // small radicals).
        ASSERT_TRUE(QuilloPartialSearch(true)) << name.toStdString();
        if (PartialSearchKanji.empty())
            nothing << expected;
        if (std::find(PartialSearchKanji.begin(), PartialSearchKanji.end(), Kanji(expected.toUtf8().constData()))
            == PartialSearchKanji.end())
            apart << expected;
    }
    std::printf("[ search   ] %d drawings with their kanji among the candidates; Search blocked in %lld (%s); "
                "Search misses the kanji in %lld (%s), finds nothing in %lld\n",
                withKanji, static_cast<long long>(blocked.size()), blocked.join(QString()).toUtf8().constData(),
                static_cast<long long>(apart.size()), apart.join(QString()).toUtf8().constData(),
                static_cast<long long>(nothing.size()));
    EXPECT_TRUE(apart.isEmpty());
}

}  // namespace
