// Kanji whose decompositions store a radical under another code of the same
// shape than the one the rules emit, through the whole chain on the full
// database: the drawn radical finds them through its shape's stored code.

#include "KanjiVGChainTest.h"

#include "data/CodeBook.h"
#include "recogniser/candidates/PadSearch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// A code drawn as a shape that has no cell of the radical table (坪's 98
// drawn as 平, 逆's 778, 越's 1234, 評's 98) is held whole only by Structure
// rows; the unfolded rows break such shapes into their parts. The search
// reads the Structure rows then, and the kanji comes first.
TEST_F(StoredShapeOnTheFullDatabase, KanjiFoundThroughTheStructureRowsOfAShapeOffTheTable)
{
    const struct {
        const char* character;
        int drawn;
    } cases[] = {{"坪", 98}, {"評", 98}, {"逆", 778}, {"越", 1234}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        bool drawn = false;
        for (int s = 1; s <= 100; ++s)
            drawn = drawn || RecognizedRadicals[s].Code == c.drawn;
        EXPECT_TRUE(drawn);
        EXPECT_TRUE(FoundOnlyInStructure(c.drawn));
        ASSERT_FALSE(r.candidateKanji.empty());
        EXPECT_EQ(r.candidateKanji.front(), Kanji(c.character));
    }
}

// Codes whose code-book line keeps another shape than the one the rules
// build them from (the census's "kept: drawn as X"): drawn with others, the
// code finds the kanji stored with X; drawn alone, it offers X's kanji first
// and its own shape's next.
TEST_F(StoredShapeOnTheFullDatabase, KanjiFoundThroughTheShapeACodeIsDrawnAs)
{
    const struct {
        const char* character;
        std::vector<int> drawn;  // the codes read as another shape
        const char* second;      // the lone code's own kanji, next; empty when drawn with others
    } cases[] = {
        {"住", {471}, ""},        // 兄 471 built from 主's strokes, 住 stored as 亻 主
        {"侍", {506}, ""},        // 聿 506 from 寺's
        {"抄", {532, 431}, ""},   // 才 532 from 扌's and 朩 431 from 少's
        {"伎", {102}, ""},        // 耂 102 from 支's
        {"伝", {296}, ""},        // 允 296 from 云's, a shape held for it and stored whole
        {"駅", {844}, ""},        // 户 844 from 尺's, likewise
        {"主", {471}, "兄"},      // alone: 主, then the line's own 兄
        {"本", {1103}, "矛"},
        {"表", {1192}, "昆"},     // 表 has no code of its own
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        for (int code : c.drawn) {
            bool drawn = false;
            for (int s = 1; s <= 100; ++s)
                drawn = drawn || RecognizedRadicals[s].Code == code;
            EXPECT_TRUE(drawn) << code;
            EXPECT_FALSE(ShippedCodeBook().byCode(code)->drawnShape.isEmpty()) << code;
        }
        ASSERT_FALSE(r.candidateKanji.empty());
        EXPECT_EQ(r.candidateKanji.front(), Kanji(c.character));
        if (*c.second) {
            ASSERT_GE(r.candidateKanji.size(), 2u);
            EXPECT_EQ(r.candidateKanji[1], Kanji(c.second));
        }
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
