// Assembly set 3, blocks 17 to 21: uprights and horizontals joined to bent
// elements, and the radicals inside and around kinds 61, 66 and 71.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks17To21 : public RuleSet3Drawings {};

TEST_F(RuleSet3Blocks17To21, EachShapeGetsItsRadicalOrMerge)
{
    expectRows({
        {"両-01.wks", "R3.58", "merged 2 into 3 as kind 33"},   // an upright at the left end, short
        {"仰-01.wks", "R3.58", "merged 6 into 5 as kind 34"},   // ... reaching below the bent stroke
        {"丹-01.wks", "R3.59", "merged 2 into 1 as kind 62"},   // a left-falling stroke at the left end
        {"問-01.wks", "R3.61", "merged 8 into 6 as kind 71"},   // a horizontal across a kind-33 frame
        {"問-01.wks", "R3.66", "added radical 1810"},           // the kind-71 frame and its top bar
        {"犯-01.wks", "R3.62", "merged 4 into 5 as kind 35"},   // a box joined at a hook's top
        {"敏-01.wks", "R3.65", "added radical 311"},            // the upright and bar inside a kind-71 frame
    });
}

// The kind-71 frame keeps the right end of its bar (or its crossing with
// the frame) in AuxPoints[1]; the radical of block 21 is the frame with its
// top bar.
TEST_F(RuleSet3Blocks17To21, TheKind71FrameKeepsItsBarPoint)
{
    ASSERT_TRUE(drawFixture("問-01.wks"));
    runSets1And3();
    ASSERT_FALSE(set3Traced("R3.61").empty()) << set3TraceText();
    TPadElement& frame = PadElements[6];
    EXPECT_GT(frame.AuxPoints(1).X, frame.Leftmost.X);
    EXPECT_LE(frame.AuxPoints(1).X, frame.Rightmost.X);
    EXPECT_GT(frame.AuxPoints(1).Y, frame.Topmost.Y);
    const int r = radicalWithCode(1810);
    ASSERT_GT(r, 0);
    EXPECT_EQ(membersOf3(r), (std::vector<int>{6, 7}));
}

}  // namespace
