// Assembly set 6, block 38: a left-falling stroke and its right-falling
// partners in turns.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// Crossing pairs (乂, a short partner, 大 under its bar), a pair touching at
// the top (人) and one meeting at the foot (丷).
TEST(RuleSet6Block38, PairsOfFallingStrokes)
{
    const std::vector<Set6Case> cases = {
        {"R6.323 72 crossing pair", {{{{120, 60}, {60, 150}}, 3}, {{{70, 80}, {140, 150}}, 4}}, 72, "R6.323", {1, 2}},
        {"R6.323 317 short partner", {{{{120, 40}, {40, 160}}, 3}, {{{70, 90}, {100, 120}}, 4}}, 317, "R6.323",
         {1, 2}},
        {"R6.321 17 under a bar",
         {{{{50, 80}, {150, 80}}, 2}, {{{100, 40}, {50, 150}}, 3}, {{{74, 86}, {150, 150}}, 4}}, 17, "R6.321",
         {2, 3, 1}},
        {"R6.327 613 top contact", {{{{100, 50}, {50, 150}}, 3}, {{{85, 80}, {150, 150}}, 4}}, 613, "R6.327",
         {1, 2}},
        {"R6.324 260 feet meet", {{{{120, 60}, {80, 140}}, 3}, {{{60, 110}, {82, 142}}, 4}}, 260, "R6.324", {1, 2}},
        {"no partner", {{{{120, 60}, {60, 150}}, 3}}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block38);
}

// The 乂 of step 9 marks its partner for later rules.
TEST(RuleSet6Block38, CrossingPairTagsItsPartner)
{
    runSet6Case({"72", {{{{120, 60}, {60, 150}}, 3}, {{{70, 80}, {140, 150}}, 4}}, 72, "R6.323", {1, 2}},
                set6b::ruleSet6Block38);
    EXPECT_EQ(PadElements[2].Tags(8), 72);
}

// The turns take partners after the last one: a nearer partner drawn before
// the current one is not looked at again, and a partner drawn before the
// seed's first turn is found first.
TEST(RuleSet6Block38, TurnsGoForwardOnly)
{
    // Partner 1 far away crossing nothing, then the seed, then the crossing
    // partner: the first turn takes the nearer one (3), which gives 乂.
    runSet6Case({"far partner first",
                 {{{{150, 150}, {170, 170}}, 4}, {{{120, 60}, {60, 150}}, 3}, {{{70, 80}, {140, 150}}, 4}},
                 72, "R6.323", {2, 3}},
                set6b::ruleSet6Block38);
}

}  // namespace
