// Assembly set 6, blocks 65 to 86: kana from hooks and short strokes, and a
// bar crossed by a left-falling stroke (ナ).

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/strokes/StrokeCompletion.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// Block 85: a bar crossed from above by a left-falling stroke gives 36 with
// the bar's depth under the stroke's top; a vertical through the bar as
// well stops it.
TEST(RuleSet6Block85, BarCrossedByALeftFallingStroke)
{
    const Drawn bar{{{50, 90}, {150, 90}}, 2};
    const Drawn lf{{{110, 50}, {60, 160}}, 3};
    runSet6Case({"R6.384 36", {bar, lf}, 36, "R6.384", {1, 2}}, set6b::ruleSet6Block85);
    EXPECT_EQ(RecognizedRadicals[1].ExtraWords(1), 90 - 50);
    runSet6Case({"vertical too", {bar, lf, {{{130, 60}, {130, 150}}, 1}}, 0, "", {}}, set6b::ruleSet6Block85);
}

// Block 65: a hook crossed by a vertical adds through the completeness
// test and raises the flag the final set reads; the next run's drawing-size
// step lowers it again.
TEST(RuleSet6Block65, CompletenessFlagLastsOneRun)
{
    runSet6Case({"R6.363 7036", {{{{60, 80}, {150, 80}, {110, 130}}, 5}, {{{100, 40}, {100, 180}}, 1}}, 7036,
                 "R6.363", {1, 2}},
                set6b::ruleSet6Block65);
    EXPECT_TRUE(CompletenessRuleUsed);
    ComputeDrawingSize();
    EXPECT_FALSE(CompletenessRuleUsed);
}

// Block 78: a short stroke inside a hook, reaching below the hook's first
// vertex, counts when the x of the hook's centre (110) lies beyond the y of
// the stroke's bottom: 108 does, 110 and 112 do not (the y of the centre,
// 105, would refuse all three).
TEST(RuleSet6Block78, StrokeInAHookMeasuredByTheCentresX)
{
    const Drawn hook{{{60, 60}, {100, 150}, {160, 150}}, 99};
    runSet6Case({"R6.376 6004", {hook, {{{104, 95}, {110, 108}}, 4}}, 6004, "R6.376", {1, 2}},
                set6b::ruleSet6Block78);
    runSet6Case({"bottom at the centre's x", {hook, {{{104, 97}, {110, 110}}, 4}}, 0, "", {}}, set6b::ruleSet6Block78);
    runSet6Case({"bottom past the centre's x", {hook, {{{104, 99}, {110, 112}}, 4}}, 0, "", {}}, set6b::ruleSet6Block78);
}

}  // namespace

namespace {

// Block 89: two dots stacked over the left end of a rising stroke (the
// water radical) give 2085 with the upper dot first; drawn lower dot first,
// the members are out of drawing order and the in-order add refuses them.
TEST(RuleSet6Block89, TwoDotsOverAStroke)
{
    const Drawn upper{{{62, 40}, {72, 52}}, 4};
    const Drawn lower{{{60, 75}, {70, 87}}, 4};
    const Drawn rising{{{58, 160}, {90, 110}}, 3};
    runSet6Case({"R6.390 2085", {upper, lower, rising}, 2085, "R6.390", {1, 2, 3}}, set6b::ruleSet6Block89);
    runSet6Case({"R6.390 lower first", {lower, upper, rising}, 0, "", {}}, set6b::ruleSet6Block89);
}

}  // namespace
