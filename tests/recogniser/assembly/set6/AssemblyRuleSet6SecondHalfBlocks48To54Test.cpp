// Assembly set 6, blocks 48 to 54: stacked falling strokes and the merges of
// a flat stroke with a left-falling one.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// Block 49: three stacked strokes of one falling kind: ミ from right-falling
// strokes, the three-stroke water radical from left-falling ones; strokes
// that cross make nothing.
TEST(RuleSet6Block49, ThreeStackedFallingStrokes)
{
    const std::vector<Set6Case> cases = {
        {"R6.344 7032",
         {{{{80, 50}, {120, 70}}, 4}, {{{80, 90}, {120, 110}}, 4}, {{{75, 140}, {125, 165}}, 4}}, 7032, "R6.344",
         {1, 2, 3}},
        {"R6.344 76",
         {{{{120, 50}, {80, 80}}, 3}, {{{120, 90}, {80, 120}}, 3}, {{{125, 130}, {75, 170}}, 3}}, 76, "R6.344",
         {1, 2, 3}},
        {"crossing", {{{{80, 50}, {120, 70}}, 4}, {{{80, 90}, {120, 110}}, 4}, {{{75, 60}, {125, 165}}, 4}}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block49);
}

}  // namespace
