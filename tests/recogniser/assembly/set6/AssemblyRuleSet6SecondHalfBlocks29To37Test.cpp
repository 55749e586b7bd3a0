// Assembly set 6, blocks 29 to 37: horizontal seeds, the falling-stroke
// merges, kind-63 and kind-137 seeds, the hiragana 6006, dots at the left
// of kind-82 elements.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

const Drawn bar{{{60, 100}, {140, 100}}, 2};

// Block 29: a left-falling stroke through the bar with a short one over its
// top; a left-falling stroke under the bar with a right-falling one beside it.
TEST(RuleSet6Block29, LeftFallingStrokeThroughOrUnderTheBar)
{
    const std::vector<Set6Case> cases = {
        // Nothing else on the pad: only dots (none) are left.
        {"R6.301 7017", {bar, {{{110, 70}, {70, 150}}, 3}, {{{120, 60}, {90, 80}}, 3}}, 7017, "R6.301", {1, 2, 3}},
        // A right-falling stroke elsewhere keeps OnlyDotsLeft false: 1164.
        {"R6.301 1164",
         {bar, {{{110, 70}, {70, 150}}, 3}, {{{120, 60}, {90, 80}}, 3}, {{{150, 120}, {190, 170}}, 4},
          {{{20, 160}, {40, 180}}, 4}, {{{150, 20}, {180, 40}}, 4}, {{{10, 10}, {30, 30}}, 4}},
         1164, "R6.301", {1, 2, 3}},
        // The left-falling stroke starts under the bar: R6.303 takes it with
        // the right-falling stroke and the vertical at their foot; the bar is
        // not a member.
        {"R6.303 1857",
         {bar, {{{100, 104}, {80, 140}}, 3}, {{{74, 110}, {88, 140}}, 4}, {{{84, 142}, {84, 180}}, 1}}, 1857,
         "R6.303", {2, 3, 4}},
        // A stroke starting far below the bar is no partner.
        {"no partner", {bar, {{{100, 140}, {80, 180}}, 3}}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block29);
}

// Block 30: two verticals across the bar, with and without a bar joining
// their feet; a short upright drawn onto the bar.
TEST(RuleSet6Block30, VerticalsAcrossOrOntoTheBar)
{
    const Drawn left{{{80, 70}, {80, 130}}, 1};
    const Drawn right{{{120, 70}, {120, 130}}, 1};
    const std::vector<Set6Case> cases = {
        {"R6.304 2140", {bar, left, right}, 2140, "R6.304", {1, 2, 3}},
        {"R6.304 421 foot bar", {bar, left, right, {{{80, 130}, {120, 130}}, 2}}, 421, "R6.304", {1, 2, 3, 4}},
        // One vertical across is no pair (SameYSpan never pairs a stroke
        // with itself): no grass top from a plain cross.
        {"R6.304 one vertical", {bar, left}, 0, "", {}},
        // A short upright drawn just before the bar, resting on it.
        {"R6.305 43", {{{{100, 70}, {100, 98}}, 1}, bar}, 43, "R6.305", {1, 2}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block30);
}

// Radical 2140 from a left- and a right-falling pair carries 1877.
TEST(RuleSet6Block30, FallingPairMarksTheRadical)
{
    runSet6Case({"2140 falling", {bar, {{{85, 70}, {75, 130}}, 3}, {{{115, 70}, {125, 130}}, 4}}, 2140, "R6.304",
                 {1, 2, 3}},
                set6b::ruleSet6Block30);
    EXPECT_EQ(RecognizedRadicals[1].ExtraWords(4), 1877);
}

// Block 31: a left-falling stroke with a right-falling one from its foot
// becomes kind 11 when drawn one after the other; the tag is written either way.
TEST(RuleSet6Block31, LeftFallingOverRightFallingMerges)
{
    struct Row {
        const char* name;
        std::vector<Drawn> drawn;
        int seed;
        int kindAfter;
    };
    const Drawn lf{{{120, 60}, {80, 120}}, 3};
    const Drawn rf{{{70, 110}, {130, 160}}, 4};
    const Drawn dot{{{20, 20}, {24, 24}}, 6};
    const std::vector<Row> rows = {
        {"adjacent", {lf, rf}, 1, 11},
        {"not adjacent", {lf, dot, rf}, 1, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        runSet6Case({r.name, r.drawn, 0, "", {}}, set6b::ruleSet6Block31);
        EXPECT_EQ(PadElements[r.seed].Kind, r.kindAfter) << set6Trace();
        EXPECT_EQ(PadElements[r.seed].Tags(11), 613);
    }
    // In sequence mode the block does nothing.
    runSet6Case({"sequence", {lf, rf}, 0, "", {}, [] { SequenceMode = true; }}, set6b::ruleSet6Block31);
    EXPECT_EQ(PadElements[1].Kind, 3);
    EXPECT_EQ(PadElements[1].Tags(11), 0);
    SequenceMode = false;
}

// Block 32: a tall left-falling stroke and a kind-58 tail from its foot
// become kind 52; the last element has no follower to merge.
TEST(RuleSet6Block32, TallLeftFallingStrokeTakesItsTail)
{
    runSet6Case({"merge", {{{{110, 40}, {90, 150}}, 3}, {{{90, 150}, {150, 140}}, 58}}, 0, "", {}},
                set6b::ruleSet6Block32);
    EXPECT_EQ(PadElements[1].Kind, 52) << set6Trace();
    EXPECT_EQ(timesTraced6("R6.307"), 1);
    runSet6Case({"tail first", {{{{90, 150}, {150, 140}}, 58}, {{{110, 40}, {90, 150}}, 3}}, 0, "", {}},
                set6b::ruleSet6Block32);
    EXPECT_EQ(PadElements[2].Kind, 3);
}

// Block 34: kind 137 with one left-falling stroke before it becomes 13, and
// a single vertical level with them becomes 1 with it; with two such
// verticals, or alone, a kind 137 with level ends becomes 40.
TEST(RuleSet6Block34, Kind137IsReKinded)
{
    struct Row {
        const char* name;
        std::vector<Drawn> drawn;
        int seed;
        int kindAfter;
        int other = 0;   // a further element and its kind after
        int otherKindAfter = 0;
    };
    const Drawn k137{{{100, 60}, {100, 140}, {160, 140}, {160, 60}}, 137};
    const Drawn faller{{{90, 60}, {60, 140}}, 3};
    // Leaning strokes that read as verticals.
    const Drawn vertical{{{180, 60}, {175, 140}}, 3};
    const Drawn secondVertical{{{195, 60}, {190, 140}}, 3};
    const std::vector<Row> rows = {
        {"left-falling before", {faller, k137}, 2, 13},
        {"left-falling before, a vertical beside", {faller, k137, vertical}, 2, 13, 3, 1},
        {"left-falling before, two verticals beside", {faller, k137, vertical, secondVertical}, 2, 40, 3, 3},
        {"alone, level ends", {k137}, 1, 40},
        // Ends far apart in height: left alone.
        {"alone, ends apart", {{{{100, 60}, {100, 140}, {160, 140}, {160, 100}}, 137}}, 1, 137},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        runSet6Case({r.name, r.drawn, 0, "", {}}, set6b::ruleSet6Block34);
        EXPECT_EQ(PadElements[r.seed].Kind, r.kindAfter) << set6Trace();
        if (r.other != 0) {
            EXPECT_EQ(PadElements[r.other].Kind, r.otherKindAfter) << set6Trace();
        }
    }
}

// Block 35: a hook crossed once by a vertical, a stroke at the right: 6006.
TEST(RuleSet6Block35, CrossedHookWithAStrokeAtTheRight)
{
    const Drawn hook{{{60, 90}, {120, 90}, {100, 160}}, 5};
    const Drawn vertical{{{80, 50}, {80, 170}}, 1};
    const std::vector<Set6Case> cases = {
        {"6006", {hook, vertical, {{{140, 70}, {150, 110}}, 4}}, 6006, "R6.316", {1, 2, 3}},
        {"no stroke at the right", {hook, vertical}, 0, "", {}},
    };
    for (const Set6Case& c : cases)
        runSet6Case(c, set6b::ruleSet6Block35);
}

}  // namespace
