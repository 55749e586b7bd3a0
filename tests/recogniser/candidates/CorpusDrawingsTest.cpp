// Kanji the candidate stage finds on corpus drawings (tools/make-joyo-corpus,
// KanjiVG strokes), checked where the search and the layout check part ways.
//
// The pad's Search button and the candidate list read the same drawn
// radicals: a kanji the candidates found from them, Search finds too. Over
// a folder of drawings named after their kanji ("顔-01.wks") when
// KD_PAD_SEARCH_CORPUS names one (the jōyō corpus, which CTest draws and
// hands to it, clean and hand-like); the drawings that part ways are listed.
//
// The layout check on drawings of kanji the pad finds through a cut whose
// parts do not stand as the kanji's own layout code says: the code belongs
// to another cut of the kanji. 謄's stored 朕 + 言 carries the H of 月 beside
// the rest, while 朕 wraps 言 from the top left as 广 wraps (G); 試's further
// row 言 弋 工 takes H from its first part, while 工 sits in 弋's lower left
// (H then LB: HLB). The check refuses the code of the other cut and accepts
// the one of this cut.

#include "DrawingEvaluation.h"

#include "common/RecogniserDatabase.h"
#include "pad/DrawingFile.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace recogniser;

class CorpusDrawings : public ::testing::Test, protected testsupport::RecogniserDatabase {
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

TEST_F(CorpusDrawings, SearchFindsWhatTheCandidatesFound)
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

TEST_F(CorpusDrawings, LayoutOfACutIsItsOwnNotAnotherCuts)
{
    const struct {
        const char* file;
        std::vector<int> structure;
        const char* refused;
        const char* accepted;
    } cases[] = {
        {"謄-01.wks", {1131, 2149}, "H", "G"},
        {"試-01.wks", {2149, 284, 47}, "H", "HLB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const pad::DrawingReadResult read =
            pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromUtf8(c.file));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        wkseval::RunDrawing(read.drawing);
        for (const auto& [layout, verdict] : {std::pair{c.refused, false}, std::pair{c.accepted, true}}) {
            CandidateDBRads.fill(0);
            for (size_t i = 0; i < c.structure.size(); ++i)
                CandidateDBRads[i + 1] = c.structure[i];
            CandidateLayout = layout;
            LayoutRelaxed = false;
            LayoutAccepted = !verdict;
            CheckCandidateLayout();
            EXPECT_EQ(LayoutAccepted, verdict) << layout;
        }
    }
}

}  // namespace
