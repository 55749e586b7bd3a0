// Assembly set 5, block 2: the enclosing shapes of kinds 33, 34, 62 and 118
// and what fills them.

#include "AssemblyRuleSet5TestSupport.h"

#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

void block2() { set5::ruleSet5Block2(); }

// A shape open at the bottom: down, right, down.
Drawn roof(int kind) { return {{{60, 150}, {60, 60}, {140, 60}, {140, 150}}, kind}; }
const Drawn upperBar{{{60, 90}, {140, 90}}, 2};
const Drawn lowerBar{{{60, 120}, {140, 120}}, 2};

// Seeds with two bars across them and a vertical through both, one bar and
// a short vertical under it, and a vertical poking out of the top.
TEST(RuleSet5Block2, TwoBarsOneBarAndAVerticalThroughTheTop)
{
    const std::vector<Set5Case> cases = {
        {"R5.18 two bars and a vertical, kind 33", {roof(33), upperBar, lowerBar, {{{100, 55}, {100, 140}}, 1}}, 3661,
         "R5.18", {1, 2, 3, 4}},
        {"R5.18 the same on kind 62", {roof(62), upperBar, lowerBar, {{{100, 55}, {100, 140}}, 1}}, 106, "R5.18",
         {1, 2, 3, 4}},
        // A vertical starting more than a unit above the seed: nothing from
        // R5.18, and the two bars inside make R5.30's radical.
        {"R5.18 vertical from far above", {roof(33), upperBar, lowerBar, {{{100, 40}, {100, 140}}, 1}}, 3660, "R5.30",
         {1, 2, 3}},
        {"R5.20 one bar with a vertical over it", {roof(33), upperBar, {{{100, 62}, {100, 89}}, 1}}, 772, "R5.20",
         {1, 2, 3}},
        // A vertical through the top, no bar over it: the crossing is high.
        {"R5.29 vertical through the top", {roof(33), {{{100, 40}, {100, 140}}, 1}}, 22, "R5.29", {1, 2}},
        // A bar over the vertical's top, close under it or a little lower.
        {"R5.28 bar just under the top", {roof(33), {{{100, 40}, {100, 140}}, 1}, {{{80, 42}, {120, 42}}, 2}}, 849,
         "R5.28", {1, 2, 3}},
        {"R5.28 bar lower on the vertical", {roof(33), {{{100, 40}, {100, 140}}, 1}, {{{80, 45}, {120, 45}}, 2}}, 1504,
         "R5.28", {1, 2, 3}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, block2);
}

// R5.30's last two arms, two bars inside and nothing else to choose by:
// 722 for a kind-62 seed or one tagged 722 or 285 (a frame the earlier sets
// read as 月's), else 3660.
TEST(RuleSet5Block2, TwoBarsInsideAFrameOf722OrNot)
{
    auto tag = [](int value) { return [value] { PadElements[1].Tags(3) = value; }; };
    const Drawn vertical{{{100, 40}, {100, 140}}, 1};
    const std::vector<Set5Case> cases = {
        {"kind 62", {roof(62), upperBar, lowerBar, vertical}, 722, "R5.30", {1, 2, 3}},
        {"kind 33 tagged 722", {roof(33), upperBar, lowerBar, vertical}, 722, "R5.30", {1, 2, 3}, tag(722)},
        {"kind 33 tagged 285", {roof(33), upperBar, lowerBar, vertical}, 722, "R5.30", {1, 2, 3}, tag(285)},
        {"kind 33 tagged otherwise", {roof(33), upperBar, lowerBar, vertical}, 3660, "R5.30", {1, 2, 3}, tag(721)},
        {"kind 118", {roof(118), upperBar, lowerBar, vertical}, 3660, "R5.30", {1, 2, 3}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, block2);
}

// Radical 3661 keeps how far the seed reaches below its lower bar.
TEST(RuleSet5Block2, TheOverhangBelowTheBarsIsKept)
{
    runSet5Case({"3661", {roof(33), upperBar, lowerBar, {{{100, 55}, {100, 140}}, 1}}, 3661, "R5.18", {1, 2, 3, 4}},
                block2);
    EXPECT_EQ(RecognizedRadicals[1].ExtentA, 150 - 120);
}

// Two bars inside a kind-34 shape (R5.18 needs bars reaching its right).
TEST(RuleSet5Block2, TwoBarsInside)
{
    const Set5Case c{"R5.30", {roof(34), {{{70, 90}, {100, 90}}, 2}, {{{70, 120}, {100, 120}}, 2}}, 0, "", {}};
    // What R5.30 adds depends on where the bars stand against the seed's
    // ends; it adds one radical of the seed and both bars, under R5.30.
    FreshPad(200);
    int n = 0;
    for (const Drawn& d : c.elements)
        ElementFromPoints(++n, d.points, d.kind);
    TraceEnabled = true;
    ClearTrace();
    ClearRecognizedRadicals();
    block2();
    TraceEnabled = false;
    ASSERT_EQ(CurrentRadical, 1) << set5Trace();
    EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(timesTraced5("R5.30"), 1);
}

}  // namespace
