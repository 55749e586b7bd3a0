// The shape the code book gives a code must be the one the rules build it
// from: the decompositions store a kanji's parts by their code-book shape,
// so a drawn code whose line names another shape is held by no kanji that
// has it and the drawing gets no candidate. Through the whole chain on the
// full database, kanji drawn from KanjiVG whose parts the rules build into
// these codes.

#include "KanjiVGChainTest.h"

#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;

namespace {

class DrawnCodeShapeOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(DrawnCodeShapeOnTheFullDatabase, KanjiHoldingTheShapeOfTheDrawnCodeAreFound)
{
    // Each kanji with the code its drawing builds for one of its parts (or
    // for the whole); two kanji per code where the part is shared, so a line
    // that only fits one kanji shows.
    const struct {
        const char* character;
        int drawn;
    } cases[] = {
        {"仮", 332},  {"板", 332},  {"京", 558},  {"涼", 558},  {"代", 1102}, {"貸", 1102}, {"付", 1179},
        {"附", 1179}, {"司", 836},  {"詞", 836},  {"例", 740},  {"裂", 740},  {"借", 436},  {"錯", 436},
        {"合", 60},   {"給", 60},   {"答", 3462}, {"塔", 1254}, {"搭", 1254}, {"固", 1168}, {"湖", 1168},
        {"招", 798},  {"紹", 798},  {"真", 864},  {"鎮", 864},  {"周", 1074}, {"調", 1074}, {"刊", 221},
        {"肝", 221},  {"乱", 160},  {"礼", 160},
        // Codes that stood in for a shape not yet known.
        {"庭", 1113}, {"廷", 1113}, {"家", 326},  {"稼", 326},  {"新", 868},  {"薪", 868},
        // A combination that joins a whole kanji: the kanji, and a kanji
        // holding it.
        {"侯", 12},   {"喉", 12},   {"敬", 179},  {"警", 179},  {"義", 935},  {"議", 935},  {"郷", 171},
        {"響", 171},  {"定", 410},  {"錠", 410},  {"他", 3434}, {"乞", 113},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult& r = CurrentRecognitionResult();
        bool drawn = false;
        for (int s = 1; s <= 100; ++s)
            drawn = drawn || RecognizedRadicals[s].Code == c.drawn;
        EXPECT_TRUE(drawn) << "code " << c.drawn;
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
    }
}

}  // namespace
