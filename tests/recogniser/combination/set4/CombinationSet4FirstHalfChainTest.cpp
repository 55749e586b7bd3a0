// Blocks 1 to 92 of combination set 4 through the whole chain on the full
// database: common kanji drawn from KanjiVG whose radicals these blocks join
// come out among the first five candidates.

#include "KanjiVGChainTest.h"

#include <gtest/gtest.h>

using namespace recogniser;

namespace {

class CombinationSet4FirstHalfOnTheFullDatabase : public rectest::KanjiVGChainTest {};

TEST_F(CombinationSet4FirstHalfOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    expectAmongFirstFive(14, {
        {"活", "C4.1"},  {"準", "C4.1"},  {"浦", "C4.1"},  {"婆", "C4.1"},  {"崩", "C4.6"},  {"豚", "C4.6"},
        {"狂", "C4.8"},  {"功", "C4.34"}, {"尋", "C4.34"}, {"項", "C4.34"}, {"配", "C4.47"}, {"鶴", "C4.49"},
        {"録", "C4.50"}, {"知", "C4.60"}, {"研", "C4.62"}, {"条", "C4.74"}, {"和", "C4.76"}, {"析", "C4.79"},
        {"査", "C4.79"}, {"芳", "C4.81"}, {"奴", "C4.89"}, {"如", "C4.89"}, {"亭", "C4.87"}, {"褒", "C4.87"},
        });
}

// 依 and 衣: combination set 1 joins the 43 and the 896 into 衣 (block 174)
// before block 87 of set 4 sees them.
TEST_F(CombinationSet4FirstHalfOnTheFullDatabase, GarmentIsJoinedByCombinationSet1First)
{
    expectAmongFirstFive(11, {{"依", "C1.174"}, {"衣", "C1.174"}});
}

}  // namespace
