// Assembly set 6 (second half) through the whole chain on the full
// database: common kanji drawn from KanjiVG whose radicals these blocks
// assemble come out among the first five candidates.

#include "KanjiVGChainTest.h"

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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace recogniser;

namespace {

class Set6SecondHalfOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(Set6SecondHalfOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule that assembles its radical and the code it adds.
    const struct {
        const char* character;
        const char* rule;
        int code;
    } cases[] = {
        {"石", "R6.302", 682}, {"岩", "R6.302", 682}, 
        {"人", "R6.327", 613}, {"入", "R6.329", 628}, {"火", "R6.325", 291}, {"灯", "R6.325", 291},
        {"斗", "R6.339", 314}, {"科", "R6.339", 314},
        // The thread radical: its two hooks end to end (R6.403) give 77.
        {"糸", "R6.403", 77}, {"組", "R6.403", 77}, {"素", "R6.403", 77}, {"紡", "R6.403", 77},
        {"紫", "R6.403", 77}, {"紺", "R6.403", 77}, {"練", "R6.403", 77}, {"績", "R6.403", 77},
        {"絹", "R6.403", 77}, {"維", "R6.403", 77},
        // A grass crown crossed by one vertical and a bar (芳 and 苗 are read
        // by R6.41 first: their crown's strokes follow one another).
        {"帯", "R6.304", 2140},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top);
        const std::string added = "added radical " + std::to_string(c.code) + " ";
        EXPECT_TRUE(rectest::FiresWithItsSet(
            6, [&](const TraceEntry& t) { return t.label == c.rule && t.what.rfind(added, 0) == 0; }));
    }
}

}  // namespace
