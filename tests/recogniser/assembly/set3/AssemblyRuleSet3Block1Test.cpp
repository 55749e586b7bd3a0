// Assembly set 3, block 1: uprights crossed near their top by a horizontal
// with a dot above it, told apart by what else crosses or hangs from them.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Block1 : public RuleSet3Drawings {};

TEST_F(RuleSet3Block1, EachShapeGetsItsRadical)
{
    expectRows({
        {"越-01.wks", "R3.2", "added radical 1234"},     // a kind-8 stroke from the horizontal's left end
        {"桟-01.wks", "R3.3", "added radical 531"},      // two slants across the upright
        {"域-01.wks", "R3.5", "added radical 286"},      // a box and a flat stroke beside it
        {"義-01.wks", "R3.6", "added radical 936"},      // the bent stroke on the left
        {"我-01.wks", "R3.7", "added radical 283"},      // the plain halberd
        {"感-01.wks", "R3.11", "added radical 372"},     // a horizontal on the left, nothing under it
        {"成-01.wks", "R3.12", "added radical 523"},     // a bent element on the left
        {"茂-01.wks", "R3.13", "added radical 232"},     // a left-falling stroke from the horizontal
        {"弐-01.wks", "R3.15", "added radical 1362"},    // no faller: a horizontal inside
        {"弐-01.wks", "R3.15", "whole kanji 2153"},      // ... and the two below make the kanji
        {"代-01.wks", "R3.16", "added radical 284"},     // no faller, nothing inside
    });
}

// The last radical of a seed gets the horizontal's left end and the
// crossing of the faller as its reference points; a 372 radical keeps the
// ends of its horizontal.
TEST_F(RuleSet3Block1, TheLastRadicalOfASeedGetsTheReferencePoints)
{
    ASSERT_TRUE(drawFixture("我-01.wks"));
    runSets1And3();
    const int r = radicalWithCode(283);
    ASSERT_GT(r, 0) << set3TraceText();
    EXPECT_FALSE(set3Traced("R3.14").empty());
    // Members: seed, horizontal, dot, faller; the first point is the
    // horizontal's left end, the second lies on the faller.
    const TRecognizedRadical& rad = RecognizedRadicals[r];
    const int horizontal = rad.Members[2];
    EXPECT_EQ(rad.KeyPointA, PadElements[horizontal].Leftmost);
    EXPECT_NE(rad.KeyPointB, (PadPoint{0, 0}));

    ASSERT_TRUE(drawFixture("感-01.wks"));
    runSets1And3();
    const int s = radicalWithCode(372);
    ASSERT_GT(s, 0) << set3TraceText();
    const int g = RecognizedRadicals[s].Members[6];
    EXPECT_EQ(RecognizedRadicals[s].KeyPointA, PadElements[g].Leftmost);
    EXPECT_EQ(RecognizedRadicals[s].KeyPointB, PadElements[g].Rightmost);
}

// Without its dot (the last stroke of 我) or its crossing horizontal the
// halberd is no radical of this block.
TEST_F(RuleSet3Block1, WithoutTheDotOrTheHorizontalNothingIsAdded)
{
    for (const int missing : {2, 7}) {
        SCOPED_TRACE(missing);
        ASSERT_TRUE(drawFixture("我-01.wks", {missing}));
        runSets1And3();
        for (const char* label : {"R3.2", "R3.3", "R3.5", "R3.6", "R3.7", "R3.13", "R3.15", "R3.16"})
            EXPECT_TRUE(set3Traced(label).empty()) << label << "\n" << set3TraceText();
    }
}

// With no strokes the set only clears the crossing count.
TEST_F(RuleSet3Block1, AnEmptyPadOnlyClearsTheCrossingCount)
{
    ResetRecogniserState();
    CrossingCount = 3;
    TraceEnabled = true;
    ClearTrace();
    ApplyAssemblyRules3();
    EXPECT_EQ(CrossingCount, 0);
    EXPECT_TRUE(RecogniserTrace.empty());
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
}

}  // namespace
