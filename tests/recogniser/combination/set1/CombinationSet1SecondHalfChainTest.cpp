// Combination set 1, blocks 109 to 176, through the whole chain on the full
// database: common kanji drawn from KanjiVG whose radicals these blocks join
// come out among the first five candidates (畳 緊 漏: through the main
// decomposition row that keeps the part the block builds).

#include "KanjiVGChainTest.h"

#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <string>

using namespace recogniser;

namespace {

class CombinationSet1SecondHalfOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(CombinationSet1SecondHalfOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the block of the second half that joins its radicals.
    expectAmongFirstFive(11, {
        {"漏", "C1.113"}, {"三", "C1.110"}, {"眼", "C1.120"}, {"前", "C1.125"}, {"豆", "C1.125"}, {"花", "C1.126"}, {"草", "C1.126"},
        {"示", "C1.133"}, {"黒", "C1.136"}, {"言", "C1.140"}, {"兄", "C1.142"}, {"四", "C1.143"}, {"回", "C1.143"}, {"菌", "C1.143"},
        {"苗", "C1.149"}, {"広", "C1.150"}, {"男", "C1.152"}, {"早", "C1.153"}, {"幕", "C1.153"}, {"明", "C1.155"}, {"勝", "C1.155"},
        {"行", "C1.156"}, {"緊", "C1.161"}, {"腎", "C1.161"}, {"集", "C1.164"}, {"護", "C1.164"}, {"長", "C1.169"},
        {"衣", "C1.174"}, {"室", "C1.175"}, {"畳", "C1.176"},
    });
}

}  // namespace
