// Combination set 1 through the whole chain on the full database: common
// kanji drawn from KanjiVG whose radicals the set joins come out among the
// first five candidates.

#include "KanjiVGChainTest.h"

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
#include <gtest/gtest.h>

#include <string>

using namespace recogniser;

namespace {

class CombinationSet1OnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(CombinationSet1OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of the set that joins its radical.
    expectAmongFirstFive(11, {
        // The two halves of the gate (1809 and 1810) into 257.
        {"門", "C1.65"}, {"間", "C1.65"}, {"開", "C1.65"}, {"閉", "C1.65"}, {"閑", "C1.65"}, {"聞", "C1.65"},
        // The two halves of the bamboo top (1808 and 1811) into 2118.
        {"竹", "C1.100"},
    });
}

}  // namespace
