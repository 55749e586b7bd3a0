// Assembly set 6, first half: blocks run one by one on drawn elements.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6Halves.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// R6.15: a vertical with a kind-19 hook at its upper left and a bar at its
// left; the fourth member is a stroke under the bar, or the bar itself
// when it is a kind-32 or 47 element reaching the vertical's foot.
TEST(RuleSet6FirstHalfBlock6, AHookAndABarAtAVerticalsLeft)
{
    const Drawn vertical{{{100, 50}, {100, 150}}, 1};
    const Drawn hook{{{60, 52}, {94, 60}, {95, 80}}, 19};
    const Drawn bar{{{60, 100}, {96, 100}}, 2};
    const std::vector<Set6Case> cases = {
        {"R6.15 with a left-falling stroke under the bar",
         {vertical, hook, bar, {{{80, 103}, {66, 140}}, 3}},
         810,
         "R6.15",
         {1, 2, 3, 4}},
        {"R6.15 a kind-47 element twice",
         {vertical, hook, {{{60, 110}, {96, 110}, {96, 150}}, 47}},
         810,
         "R6.15",
         {1, 2, 3, 3}},
        {"R6.15 nothing under the bar", {vertical, hook, bar}, 0, "", {}},
        {"R6.15 the hook too low", {vertical, {{{60, 100}, {94, 105}, {95, 120}}, 19}, bar, {{{80, 103}, {66, 140}}, 3}},
         0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] { set6first::ruleSet6Block6(); });
}

// R6.60: 土 (a vertical, a bar across it, a base bar at its foot) with a
// rising stroke from below the base to the vertical's top level on the
// right. The stroke is its fourth member (25) when its lower end lies more
// than a third as far from where it crosses the base as its top does; else
// 土 alone (137).
TEST(RuleSet6FirstHalfBlock19, ARisingStrokeCrossingTheBaseOfEarth)
{
    const Drawn vertical{{{100, 40}, {100, 150}}, 1};
    const Drawn bar{{{60, 80}, {140, 80}}, 2};
    const Drawn base{{{40, 150}, {160, 150}}, 2};
    const auto rising = [](PadPoint from) { return Drawn{{from, {160, 50}}, 3}; };
    const std::vector<Set6Case> cases = {
        {"R6.60 lower end 0.38 as far from the crossing as the top", {vertical, bar, base, rising({40, 190})}, 25, "R6.60", {1, 3, 2, 4}},
        {"R6.60 lower end 0.35 as far", {vertical, bar, base, rising({45, 186})}, 25, "R6.60", {1, 3, 2, 4}},
        {"R6.60 lower end 0.31 as far", {vertical, bar, base, rising({50, 183})}, 137, "R6.60", {1, 3, 2}},
        {"R6.60 lower end 0.29 as far", {vertical, bar, base, rising({55, 180})}, 137, "R6.60", {1, 3, 2}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] { set6first::ruleSet6Block19(); });
}

// R6.41: a bar crossed by the two strokes drawn right after it; a bar
// joining their feet (drawn next) makes 421, none makes 2140, and a wide
// bar under the feet is tagged 435.
TEST(RuleSet6FirstHalfBlock16, ABarCrossedByTheNextTwoStrokes)
{
    const Drawn bar{{{40, 100}, {160, 100}}, 2};
    const Drawn left{{{80, 60}, {80, 140}}, 1};
    const Drawn right{{{120, 60}, {120, 140}}, 1};
    const std::vector<Set6Case> cases = {
        {"R6.41 feet joined", {bar, left, right, {{{80, 141}, {120, 141}}, 2}}, 421, "R6.41", {1, 2, 3, 4}},
        {"R6.41 no foot bar", {bar, left, right, {{{20, 20}, {30, 25}}, 4}}, 2140, "R6.41", {1, 2, 3}},
        // The same strokes in another drawing order are not taken.
        {"R6.41 crossers not right after the bar", {left, bar, right, {{{20, 20}, {30, 25}}, 4}}, 0, "", {}},
        // Fewer than four elements: no walk at all.
        {"R6.41 three elements", {bar, left, right}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] { set6first::ruleSet6Block16(); });
}

TEST(RuleSet6FirstHalfBlock16, AWideBarUnderTheFeetIsTagged)
{
    const Set6Case c{"R6.41 tag",
                     {{{{40, 100}, {160, 100}}, 2},
                      {{{80, 60}, {80, 140}}, 1},
                      {{{120, 60}, {120, 140}}, 1},
                      {{{45, 146}, {155, 146}}, 2}},
                     2140,
                     "R6.41",
                     {1, 2, 3}};
    runSet6Case(c, [] { set6first::ruleSet6Block16(); });
    EXPECT_EQ(PadElements[4].Tags(11), 435) << set6Trace();
}

// R6.39: the kind-60 element with a stroke crossing it takes a wide bar
// across its middle as its second member, but not the bar where block 14's
// last search for a partner l stopped: here R6.38's second bar under a wide
// kind-43 element, left free when no third bar is found. With one bar that
// search finds nothing, and the bar is taken.
TEST(RuleSet6FirstHalfBlock15, TheKind60ElementSkipsTheBarWhereTheLastSearchStopped)
{
    const Drawn wide{{{40, 30}, {160, 30}, {160, 60}}, 43};
    const Drawn upright{{{100, 20}, {100, 150}}, 1};
    const Drawn upperBar{{{50, 100}, {150, 100}}, 2};
    const Drawn lowerBar{{{50, 130}, {150, 130}}, 2};
    const Drawn bent{{{70, 110}, {140, 110}, {140, 180}}, 60};
    const Drawn crossing{{{90, 115}, {150, 190}}, 4};
    const std::vector<Set6Case> cases = {
        {"R6.39 the second bar of R6.38 is skipped", {wide, upright, upperBar, lowerBar, bent, crossing}, 573,
         "R6.39", {5, 6}},
        {"R6.39 R6.38 found one bar only", {wide, upright, lowerBar, bent, crossing}, 573, "R6.39", {4, 3, 5}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] {
            set6first::ruleSet6Block14();
            set6first::ruleSet6Block15();
        });
}

// R6.20: a kind-44 element whose start meets the foot of a hook takes the
// hook in as kind 67; one whose start meets the top of a kind-48 element
// goes into that element as kind 79, which keeps two of its points.
TEST(RuleSet6FirstHalfBlock10, Kind44JoinsAHookOrAKind48Element)
{
    const Set6Case hook{"R6.20 hook",
                        {{{{100, 100}, {140, 100}, {140, 150}}, 44}, {{{100, 40}, {100, 99}, {90, 95}}, 5}},
                        0,
                        "",
                        {}};
    drawSet6Case(hook);
    set6first::ruleSet6Block10();
    EXPECT_EQ(PadElements[1].Kind, 67) << set6Trace();
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);

    const Set6Case frame{"R6.20 kind 48",
                         {{{{100, 100}, {140, 100}, {140, 150}}, 44}, {{{100, 101}, {100, 160}, {150, 160}}, 48}},
                         0,
                         "",
                         {}};
    drawSet6Case(frame);
    set6first::ruleSet6Block10();
    EXPECT_EQ(PadElements[2].Kind, 79) << set6Trace();
    EXPECT_EQ(PadElements[1].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[2].AuxPoints(1), (PadPoint{140, 150}));
    EXPECT_EQ(PadElements[2].AuxPoints(2), (PadPoint{100, 100}));
}

// R6.24: a kind-51 element over a longer stroke that starts at its start
// and ends under its end merges into that stroke as kind 65.
TEST(RuleSet6FirstHalfBlock12, Kind51OnAStrokeBecomesKind65)
{
    const Set6Case c{"R6.24",
                     {{{{100, 50}, {140, 50}, {138, 90}}, 51}, {{{101, 52}, {132, 150}}, 1}},
                     0,
                     "",
                     {}};
    drawSet6Case(c);
    set6first::ruleSet6Block12();
    EXPECT_EQ(PadElements[2].Kind, 65) << set6Trace();
    EXPECT_EQ(PadElements[1].Kind, KindAbsorbed);
    EXPECT_NE(set6Trace().find("R6.24: merged 1 into 2 as kind 65"), std::string::npos) << set6Trace();
}

// R6.72: two bars and two verticals drawn one after another, the fifth
// stroke a left-falling stroke under the lower bar; the partners are taken
// by drawing order only.
TEST(RuleSet6FirstHalfBlock22, AFiveStrokeBox)
{
    const Drawn top{{{60, 60}, {140, 60}}, 2};
    const Drawn lower{{{60, 100}, {140, 100}}, 2};
    const Drawn left{{{80, 62}, {80, 98}}, 1};
    const Drawn right{{{120, 62}, {120, 130}}, 1};
    const Drawn fifth{{{110, 105}, {85, 140}}, 3};
    const std::vector<Set6Case> cases = {
        {"R6.72", {top, lower, left, right, fifth}, 460, "R6.72", {1, 2, 3, 4, 5}},
        {"R6.72 the right vertical drawn last", {top, lower, left, fifth, right}, 0, "", {}},
        {"R6.72 no fifth stroke", {top, lower, left, right}, 0, "", {}},
        {"R6.72 fifth stroke beyond the right vertical", {top, lower, left, right, {{{150, 105}, {135, 140}}, 3}}, 0,
         "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] { set6first::ruleSet6Block22(); });
}

// With an empty pad every block does nothing, and no break lets the second
// half run.
TEST(RuleSet6FirstHalf, AnEmptyPadAddsNothing)
{
    FreshPad(200);
    PadElementCount = 0;
    ClearRecognizedRadicals();
    EXPECT_TRUE(ruleSet6FirstHalf());
    EXPECT_EQ(CurrentRadical, 0);
}

// R6.17: the bar j of a kind-79 element ends between its second vertex and
// its right end, or near either; ending in between far from both (at x 120,
// with the vertex at x 60 and the right end at x 170) it is still a member.
// Ending beyond the right end it is no bar j, and the same stroke is then
// the lower bar m (928, no j).
TEST(RuleSet6FirstHalfBlock8, TheBarEndsBetweenTheSecondVertexAndTheRightEnd)
{
    const Drawn seed{{{40, 60}, {60, 100}, {170, 100}, {170, 170}}, 79};
    const Drawn above{{{100, 30}, {100, 55}}, 1};
    const auto aux = [] { PadElements[1].AuxPoints(1) = PadPoint{40, 160}; };
    const std::vector<Set6Case> cases = {
        {"the bar ends between", {seed, {{{45, 85}, {120, 85}}, 2}, above}, 1841, "R6.17", {1, 2, 3}, aux},
        {"the bar ends beyond the right end", {seed, {{{45, 85}, {200, 85}}, 2}, above}, 928, "R6.17", {1, 3, 2}, aux},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, [] { set6first::ruleSet6Block8(); });
}

}  // namespace
