// Assembly set 5, block 1: a kind-150 element completed by the strokes
// around its right-hand end.

#include "AssemblyRuleSet5TestSupport.h"

#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

void block1() { set5::ruleSet5Block1(); }

// The seed: a bar rising slightly to its right end at (140, y); its first
// aux point (100, y) marks where the verticals under it may start.
Drawn rising(int y) { return {{{60, y + 10}, {140, y}}, 150}; }
// The same falling slightly, so its top lies at its left end.
Drawn falling(int y) { return {{{60, y - 10}, {140, y}}, 150}; }
std::function<void()> auxAt(int y)
{
    return [y] { PadElements[1].AuxPoints(1) = PadPoint{100, y}; };
}

TEST(RuleSet5Block1, EachRuleGivesItsRadical)
{
    const std::vector<Set5Case> cases = {
        // A vertical from above the right end down onto a horizontal.
        {"R5.4 vertical on a base", {rising(80), {{{130, 40}, {130, 150}}, 1}, {{{100, 150}, {180, 150}}, 2}}, 497, "R5.4",
         {1, 2, 3}, auxAt(80)},
        // The vertical crossed by a bar below the seed, nothing under it.
        {"R5.3 crossed vertical", {rising(80), {{{130, 40}, {130, 150}}, 1}, {{{110, 120}, {170, 120}}, 2}}, 325, "R5.3",
         {1, 2, 3}, auxAt(80)},
        // The same crossed by a left-falling stroke.
        {"R5.3 crossed by a falling stroke", {rising(80), {{{130, 40}, {130, 150}}, 1}, {{{170, 100}, {110, 130}}, 3}},
         1879, "R5.3", {1, 2, 3}, auxAt(80)},
        // Crossed, and standing on a horizontal.
        {"R5.2 crossed vertical on a base",
         {rising(80), {{{130, 40}, {130, 150}}, 1}, {{{110, 120}, {170, 120}}, 2}, {{{100, 150}, {180, 150}}, 2}}, 747,
         "R5.2", {1, 2, 3, 4}, auxAt(80)},
        // A vertical from the right end with a bar across it and nothing else.
        {"R5.9 vertical with a bar", {rising(60), {{{130, 60}, {130, 150}}, 1}, {{{110, 100}, {170, 100}}, 2}}, 206,
         "R5.9", {1, 2, 3}, auxAt(60)},
        // The same with a kind-40 foot.
        {"R5.6 kind-40 foot",
         {rising(60), {{{130, 60}, {130, 150}}, 1}, {{{110, 100}, {170, 100}}, 2}, {{{110, 120}, {170, 148}}, 40}}, 343,
         "R5.6", {1, 2, 3, 4}, auxAt(60)},
        // A lone vertical taller than the seed is wide.
        {"R5.13 lone vertical", {rising(60), {{{130, 60}, {130, 150}}, 1}}, 1808, "R5.13", {1, 2}, auxAt(60)},
        {"R5.13 lone kind-16", {rising(60), {{{130, 60}, {130, 150}}, 16}}, 1811, "R5.13", {1, 2}, auxAt(60)},
        // A left-falling stroke alone under the right end.
        {"R5.14 falling stroke alone", {falling(70), {{{130, 72}, {90, 140}}, 3}}, 7009, "R5.14", {1, 2}},
        // A kind-173 element beside the seed.
        {"R5.16 kind 173", {falling(70), {{{50, 40}, {150, 90}}, 173}}, 497, "R5.16", {1, 2}},
        // Nothing around the seed.
        {"no partner", {rising(60)}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, block1);
}

// Of two verticals at the same distance from the right end the one drawn
// first is taken.
TEST(RuleSet5Block1, NearestVerticalDrawnFirstWins)
{
    runSet5Case({"kind 16 first", {rising(60), {{{130, 60}, {130, 150}}, 16}, {{{131, 60}, {131, 150}}, 1}}, 1811,
                 "R5.13", {1, 2}, auxAt(60)},
                block1);
    runSet5Case({"kind 1 first", {rising(60), {{{131, 60}, {131, 150}}, 1}, {{{130, 60}, {130, 150}}, 16}}, 1808,
                 "R5.13", {1, 2}, auxAt(60)},
                block1);
}

// A radical that takes the seed ends its rules: nothing of R5.14 to R5.17.
TEST(RuleSet5Block1, ATakenSeedGetsNoLaterRule)
{
    runSet5Case({"vertical and kind 173", {rising(60), {{{130, 60}, {130, 150}}, 16}, {{{50, 40}, {150, 90}}, 173}}, 1811,
                 "R5.13", {1, 2}, auxAt(60)},
                block1);
    EXPECT_EQ(timesTraced5("R5.16"), 0);
    EXPECT_EQ(RecognizedRadicals[2].Code, 0);
}

// The bar across the vertical counts (R5.5 to R5.13) only when its left end
// is not near the vertical: nearer than a twentieth of the drawing size. On
// a drawing 210 across that is 10.5, so a bar from 11 left of the vertical
// makes 206 and one from 10 left does not count.
TEST(RuleSet5Block1, TheBarStartsMoreThanATwentiethLeftOfTheVertical)
{
    const auto on220 = [] {
        DrawingSize = 220;
        DrawingUnit = 11;
        PadElements[1].AuxPoints(1) = PadPoint{100, 60};
    };
    runSet5Case({"11 left", {rising(60), {{{130, 60}, {130, 150}}, 1}, {{{119, 100}, {170, 100}}, 2}}, 206, "R5.9",
                 {1, 2, 3}, on220},
                block1);
    runSet5Case({"10 left: the vertical alone", {rising(60), {{{130, 60}, {130, 150}}, 1}, {{{120, 100}, {170, 100}}, 2}},
                 1808, "R5.13", {1, 2}, on220},
                block1);
}

}  // namespace
