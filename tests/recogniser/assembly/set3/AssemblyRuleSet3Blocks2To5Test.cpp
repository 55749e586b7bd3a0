// Assembly set 3, blocks 2 to 5: hooks and the strokes merged into them,
// boxes with their closing strokes and inner dots, the frame around a
// horizontal, the radical beside an upright.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks2To5 : public RuleSet3Drawings {};

TEST_F(RuleSet3Blocks2To5, EachShapeGetsItsRadicalOrMerge)
{
    expectRows({
        {"引-01.wks", "R3.18", "merged 2 into 3 as kind 44"},   // a short horizontal into the hook
        {"島-01.wks", "R3.18", "merged 7 into 3 as kind 79"},   // the hook into a kind-42 box
        {"与-01.wks", "R3.20", "added radical 1090"},           // two horizontals at the hook
        {"汚-01.wks", "R3.21", "added radical 670"},            // two stacked horizontals on the hook
        {"顎-01.wks", "R3.22", "added radical 1055"},           // a horizontal over the roof
        {"号-01.wks", "R3.23", "added radical 85"},             // the roof alone
        {"盤-01.wks", "R3.24", "merged 1 into 3 as kind 6"},    // the box closed by its left side
        {"島-01.wks", "R3.24", "merged 2 into 7 as kind 6"},
        {"羽-01.wks", "R3.25", "added radical 74"},             // two boxes with two slants each
        {"翼-01.wks", "R3.26", "added radical 3727"},           // one box with its two slants
        {"斉-01.wks", "R3.27", "added radical 770"},            // the frame of two horizontals and two legs
        {"片-01.wks", "R3.28", "added radical 1007"},           // the strokes right of an upright
    });
}

// A horizontal drawn across the second box of 羽 stops its radical.
TEST_F(RuleSet3Blocks2To5, AHorizontalInsideABoxStopsThePairOfBoxes)
{
    ASSERT_TRUE(drawFixture("羽-01.wks"));
    const TPadElement box = PadElementBackup[4];
    const int y = (box.Topmost.Y + box.Bottommost.Y) / 2;
    drawStroke({{box.Leftmost.X + 4, y}, {box.Rightmost.X - 4, y}});
    runSets1And3();
    EXPECT_TRUE(set3Traced("R3.25").empty()) << set3TraceText();
    EXPECT_EQ(radicalWithCode(74), 0);
}

}  // namespace
