// Assembly set 6, blocks 39 to 47: falling pairs side by side, the katakana
// shapes beside a vertical, merges of falling strokes.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

const Drawn leftFalling{{{80, 60}, {50, 140}}, 3};
const Drawn rightFalling{{{110, 60}, {140, 140}}, 4};

// Block 40: a left-falling stroke with a right-falling one at its right
// makes 八 unless something stands between or across them.
TEST(RuleSet6Block40, LeftAndRightFallingSideBySide)
{
    const std::vector<Set6Case> cases = {
        {"R6.332 37", {leftFalling, rightFalling}, 37, "R6.332", {1, 2}},
        // A tall stroke between the two blocks the pair.
        {"blocked", {leftFalling, rightFalling, {{{95, 50}, {93, 150}}, 3}}, 0, "", {}},
        // Too far apart and not drawn one after the other.
        {"gap", {{{{40, 60}, {30, 90}}, 3}, {{{10, 10}, {14, 14}}, 6}, {{{150, 60}, {160, 90}}, 4}}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block40);
}

// Block 40, R6.334: a right-falling stroke wholly at the left of the seed,
// of like length and with nothing under the pair: both get the tags that
// mark the pair for later rules.
TEST(RuleSet6Block40, OverlappingPairIsTagged)
{
    runSet6Case({"tags", {{{{100, 60}, {60, 140}}, 3}, {{{20, 60}, {55, 140}}, 4}}, 0, "", {}},
                set6b::ruleSet6Block40);
    EXPECT_EQ(PadElements[1].Tags(9), 260) << set6Trace();
    EXPECT_EQ(PadElements[2].Tags(9), 260);
    EXPECT_EQ(PadElements[2].Tags(10), 1);
}

// Block 41 (R6.335): a falling pair side by side, a vertical under it and a
// bar rising over all three make 253, while the vertical is less than three
// times as tall as the left-falling stroke.
TEST(RuleSet6Block41, FallingPairOverAVerticalUnderARisingBar)
{
    const Drawn left{{{90, 80}, {70, 100}}, 3};
    const Drawn right{{{110, 80}, {180, 100}}, 4};
    const Drawn bar{{{60, 65}, {140, 55}}, 2};
    const std::vector<Set6Case> cases = {
        // The pair is 20 high: a vertical of 45 is taken, one of 60 is not.
        {"a vertical 2.25 times the pair's height", {left, right, {{{100, 70}, {100, 115}}, 1}, bar}, 253, "R6.335",
         {1, 3, 2, 4}},
        {"a vertical 3 times the pair's height", {left, right, {{{100, 58}, {100, 118}}, 1}, bar}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block41);
}

// Block 43: a right-falling stroke starting low on a left-falling one: 人;
// starting near its top it merges into one kind-30 element.
TEST(RuleSet6Block43, RightFallingBesideLeftFalling)
{
    runSet6Case({"R6.337 613", {{{{100, 50}, {50, 150}}, 3}, {{{65, 120}, {120, 150}}, 4}}, 613, "R6.337", {1, 2}},
                set6b::ruleSet6Block43);
    runSet6Case({"R6.337 merge", {{{{100, 50}, {50, 150}}, 3}, {{{80, 90}, {150, 150}}, 4}}, 0, "", {}},
                set6b::ruleSet6Block43);
    EXPECT_EQ(PadElements[1].Kind, 30) << set6Trace();
    // A stroke that was a vertical before it was re-kinded takes no partner.
    runSet6Case({"saved kind 1", {{{{100, 50}, {50, 150}}, 3}, {{{65, 120}, {120, 150}}, 4}}, 0, "", {},
                 [] { PadElements[1].SavedKind = 1; }},
                set6b::ruleSet6Block43);
}

// Block 44: two left-falling strokes joined at their right ends, a third
// stroke at the foot of the lower one: the two merge into kind 124.
TEST(RuleSet6Block44, LeftFallingStrokesEndToEnd)
{
    const Drawn upper{{{100, 50}, {60, 90}}, 3};
    const Drawn lower{{{104, 54}, {70, 130}}, 3};
    runSet6Case({"merge", {upper, lower, {{{72, 132}, {120, 140}}, 2}}, 0, "", {}}, set6b::ruleSet6Block44);
    EXPECT_EQ(PadElements[1].Kind, 124) << set6Trace();
    EXPECT_EQ(PadElements[3].Kind, 2);
    runSet6Case({"no third stroke", {upper, lower}, 0, "", {}}, set6b::ruleSet6Block44);
    EXPECT_EQ(PadElements[1].Kind, 3);
}

// Block 46: a vertical with a stroke leaning left at its right: リ alone,
// サ with a bar across both.
TEST(RuleSet6Block46, VerticalWithALeaningStroke)
{
    const Drawn vertical{{{80, 60}, {80, 120}}, 1};
    const Drawn leaning{{{120, 60}, {100, 160}}, 3};
    const std::vector<Set6Case> cases = {
        {"R6.341 7042", {vertical, leaning}, 7042, "R6.341", {1, 2}},
        {"R6.341 7011", {vertical, leaning, {{{60, 90}, {140, 90}}, 2}}, 7011, "R6.341", {1, 2, 3}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block46);
}

}  // namespace
