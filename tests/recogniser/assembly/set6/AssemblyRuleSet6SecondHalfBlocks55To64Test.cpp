// Assembly set 6, blocks 55 to 64: a bar over a vertical with falling
// strokes below (木, 未, 末), a short vertical at a bar's left end (卜).

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

const Drawn bar{{{50, 80}, {150, 80}}, 2};
const Drawn stem{{{100, 50}, {100, 170}}, 1};
const Drawn leftFoot{{{92, 90}, {50, 150}}, 3};
const Drawn rightFoot{{{108, 90}, {150, 150}}, 4};

// Block 55: 木 alone; with a second bar across the stem the narrower one
// decides between 未 (lower bar shorter) and 末 (lower bar longer).
TEST(RuleSet6Block55, BarOverAVerticalWithFallingStrokes)
{
    const std::vector<Set6Case> cases = {
        {"R6.353 1765", {bar, stem, leftFoot, rightFoot}, 1765, "R6.353", {1, 2, 3, 4}},
        {"R6.353 619 short lower bar", {bar, stem, leftFoot, rightFoot, {{{30, 60}, {170, 60}}, 2}}, 619, "R6.353",
         {1, 2, 3, 4, 5}},
        {"R6.353 620 long lower bar", {{{{30, 80}, {170, 80}}, 2}, stem, leftFoot, rightFoot, {{{70, 60}, {130, 60}}, 2}},
         620, "R6.353", {1, 2, 3, 4, 5}},
        // A dot instead of the right-falling stroke: 1598.
        {"R6.353 1598", {bar, stem, leftFoot, {{{108, 90}, {150, 150}}, 8}}, 1598, "R6.353", {1, 2, 3, 4}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block55);
}

// Block 58: a short vertical from a bar's left end makes 卜 when the pad
// holds just the two; with more strokes and nothing under the vertical it
// is tagged 111 instead.
TEST(RuleSet6Block58, ShortVerticalAtTheBarsLeftEnd)
{
    const Drawn flat{{{80, 100}, {160, 100}}, 2};
    const Drawn tick{{{82, 80}, {82, 130}}, 1};
    runSet6Case({"R6.356 414", {flat, tick}, 414, "R6.356", {1, 2}}, set6b::ruleSet6Block58);
    runSet6Case({"tagged", {flat, tick, {{{10, 10}, {14, 14}}, 6}}, 0, "", {}}, set6b::ruleSet6Block58);
    EXPECT_EQ(PadElements[2].Tags(11), 111) << set6Trace();
}

}  // namespace
