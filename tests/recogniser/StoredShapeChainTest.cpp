// Kanji whose decompositions store a radical under another code of the same
// shape than the one the rules emit, through the whole chain on the full
// database: the drawn radical finds them through its shape's stored code.

#include "KanjiVGChainTest.h"

#include "recogniser/candidates/PadSearch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;

namespace {

class StoredShapeOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(StoredShapeOnTheFullDatabase, KanjiFoundThroughTheStoredCodeOfADrawnShape)
{
    // Each with the drawn code; most are shapes the rows store under another
    // code, while 691 and 1117 are now stored under their own.
    const struct {
        const char* character;
        int drawn;
        bool storedElsewhere = true;
    } cases[] = {
        {"冷", 691, false},  {"鈴", 691, false},  {"測", 831},  {"側", 831},  {"速", 539},  {"運", 138},
        {"粉", 965},  {"紛", 965},  {"桃", 1117, false}, {"眺", 1117, false}, {"治", 380},  {"胎", 380},
        {"欧", 590},  {"駆", 590},  {"距", 3316}, {"殉", 440},  {"可", 155},  {"奇", 156},
        {"椅", 156},  {"崎", 156},  {"騎", 156},  {"埼", 156},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        bool drawn = false;
        for (int s = 1; s <= 100; ++s)
            drawn = drawn || RecognizedRadicals[s].Code == c.drawn;
        EXPECT_TRUE(drawn);
        EXPECT_EQ(StoredShapeCode(c.drawn) != 0, c.storedElsewhere);
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
    }
}

// 可 and 奇 as drawn are codes 155 and 156; the kanji the rules join from
// them stand alone and are offered as themselves, and 荷 holds 何.
TEST_F(StoredShapeOnTheFullDatabase, KanjiJoinedFromTheDrawnKeAndKi)
{
    const char* const cases[] = {"何", "河", "寄", "苛", "荷"};
    QTemporaryDir dir;
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        drawFromKanjiVG(QString::fromUtf8(c), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c)), top);
    }
}

}  // namespace
