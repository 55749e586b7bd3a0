// Assembly set 5, block 1: a kind-150 element completed by the strokes
// around its right-hand end.

#include "AssemblyRuleSet5TestSupport.h"

#include "recogniser/AssemblyRuleSet5Blocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

void block1() { set5::ruleSet5Block1(); }

// The seed: a bar rising slightly to its right end at (140, 80); its first
// aux point marks where the verticals under it may start.
Drawn seedAt(int y) { return {{{60, y + 10}, {140, y}}, 150}; }
void auxAt100(int y) { PadElements[1].AuxPoints(1) = PadPoint{100, y}; }

TEST(RuleSet5Block1, EachRuleGivesItsRadical)
{
    const std::vector<Set5Case> cases = {
        // A vertical from above the right end down onto a horizontal.
        {"R5.4 vertical on a base", {seedAt(80), {{{140, 40}, {140, 150}}, 1}, {{{100, 150}, {180, 150}}, 2}}, 497, "R5.4",
         {1, 2, 3}, [] { auxAt100(80); }},
        // The vertical crossed by a bar below the seed, nothing under it.
        {"R5.3 crossed vertical", {seedAt(80), {{{140, 40}, {140, 150}}, 1}, {{{110, 120}, {170, 120}}, 2}}, 325, "R5.3",
         {1, 2, 3}, [] { auxAt100(80); }},
        // The same crossed by a left-falling stroke.
        {"R5.3 crossed by a falling stroke",
         {seedAt(80), {{{140, 40}, {140, 150}}, 1}, {{{170, 100}, {110, 130}}, 3}}, 1879, "R5.3", {1, 2, 3},
         [] { auxAt100(80); }},
        // Crossed, and standing on a horizontal.
        {"R5.2 crossed vertical on a base",
         {seedAt(80), {{{140, 40}, {140, 150}}, 1}, {{{110, 120}, {170, 120}}, 2}, {{{100, 150}, {180, 150}}, 2}}, 747,
         "R5.2", {1, 2, 3, 4}, [] { auxAt100(80); }},
        // A vertical from the right end with a bar across it and nothing else.
        {"R5.9 vertical with a bar", {seedAt(60), {{{140, 60}, {140, 150}}, 1}, {{{120, 100}, {170, 100}}, 2}}, 206, "R5.9",
         {1, 2, 3}, [] { auxAt100(60); }},
        // The same with a kind-40 foot.
        {"R5.6 kind-40 foot",
         {seedAt(60), {{{140, 60}, {140, 150}}, 1}, {{{120, 100}, {170, 100}}, 2}, {{{120, 120}, {170, 148}}, 40}}, 343,
         "R5.6", {1, 2, 3, 4}, [] { auxAt100(60); }},
        // A lone vertical taller than the seed is wide.
        {"R5.13 lone vertical", {seedAt(60), {{{140, 60}, {140, 150}}, 1}}, 1808, "R5.13", {1, 2},
         [] { auxAt100(60); }},
        {"R5.13 lone kind-16", {seedAt(60), {{{140, 60}, {140, 150}}, 16}}, 1811, "R5.13", {1, 2},
         [] { auxAt100(60); }},
        // A short vertical with a bar standing on it: nothing.
        {"R5.13 vertical under a bar", {seedAt(60), {{{140, 60}, {140, 100}}, 1}, {{{120, 101}, {160, 101}}, 2}}, 0, "",
         {}, [] { auxAt100(60); }},
        // A left-falling stroke alone under the right end.
        {"R5.14 falling stroke alone", {seedAt(60), {{{130, 62}, {90, 140}}, 3}}, 7009, "R5.14", {1, 2}},
        // A kind-173 element beside the seed.
        {"R5.16 kind 173", {seedAt(60), {{{50, 40}, {150, 90}}, 173}}, 497, "R5.16", {1, 2}},
        // Nothing around the seed.
        {"no partner", {seedAt(60)}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, block1);
}

// Of two verticals at the same distance from the right end the one drawn
// first is taken; one more than 999 pixels away is never taken.
TEST(RuleSet5Block1, NearestVerticalDrawnFirstWins)
{
    const Set5Case twins{"twins",
                         {seedAt(60), {{{140, 60}, {140, 150}}, 16}, {{{141, 60}, {141, 150}}, 1}},
                         1811,
                         "R5.13",
                         {1, 2},
                         [] { auxAt100(60); }};
    runSet5Case(twins, block1);
}

// A radical that takes the seed ends its rules: nothing of R5.14 to R5.17.
TEST(RuleSet5Block1, ATakenSeedGetsNoLaterRule)
{
    const Set5Case c{"vertical and kind 173",
                     {seedAt(60), {{{140, 60}, {140, 150}}, 16}, {{{50, 40}, {150, 90}}, 173}},
                     1811,
                     "R5.13",
                     {1, 2},
                     [] { auxAt100(60); }};
    runSet5Case(c, block1);
    EXPECT_EQ(timesTraced5("R5.16"), 0);
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);
}

}  // namespace
