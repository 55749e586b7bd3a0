// Assembly set 5, blocks 18 to 39: hooked seeds and merge chains, kind-148
// frames, hook corners, the tops of kind-16 elements and the frames with a
// left-falling stroke at their start.

#include "AssemblyRuleSet5TestSupport.h"

#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// A kind-72 seed with the vertical under its top, with and without the
// small stroke over it.
TEST(RuleSet5Blocks18To27, AKind72ElementWithItsVertical)
{
    const Drawn seed{{{60, 60}, {140, 60}, {140, 150}}, 72};
    const Drawn vertical{{{100, 62}, {100, 140}}, 1};
    const std::vector<Set5Case> cases = {
        {"R5.204 alone", {seed, vertical}, 458, "R5.204", {1, 2}},
        {"R5.204 with a kind-31 stroke", {seed, vertical, {{{80, 40}, {100, 58}}, 31}}, 459, "R5.204", {1, 2, 3}},
        {"R5.204 no vertical", {seed}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block19(); });
}

// The merge chain 55 to 56: a bar ending at the seed's end.
TEST(RuleSet5Blocks18To27, AKind55ElementTakesTheBarAtItsEnd)
{
    FreshPad(200);
    ElementFromPoints(1, {{60, 60}, {140, 60}, {140, 150}}, 55);
    ElementFromPoints(2, {{80, 150}, {140, 150}}, 2);
    set5::ruleSet5Block22();
    EXPECT_EQ(PadElements[1].Kind, 56);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
}

// A stroke ending at the end of a kind-54 element joins it as kind 55,
// but not once the pass has changed something.
TEST(RuleSet5Blocks18To27, TheSecondKind54BlockWaitsForAnUnchangedPass)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        FreshPad(200);
        ElementFromPoints(1, {{60, 60}, {140, 60}, {140, 100}}, 54);
        ElementFromPoints(2, {{140, 30}, {140, 100}}, 1);
        AssemblyChanged = changed;
        set5::ruleSet5Block21();
        EXPECT_EQ(PadElements[1].Kind, changed ? 54 : 55);
        EXPECT_EQ(PadElements[2].Kind, changed ? 1 : KindAbsorbed);
    }
}

// A kind-32 corner with a vertical at its right end becomes kind 77 (43
// when it is very flat); a vertical standing in a left-falling partner's
// box blocks the join.
TEST(RuleSet5Blocks18To27, AKind32CornerTakesTheStrokeAtItsRightEnd)
{
    FreshPad(200);
    ElementFromPoints(1, {{60, 40}, {140, 40}, {60, 150}}, 32);
    ElementFromPoints(2, {{140, 42}, {140, 90}}, 1);
    set5::ruleSet5Block24();
    EXPECT_EQ(PadElements[1].Kind, 77);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
}

// A kind-148 seed with nothing under it: the pair alone, by its tag; a tag
// naming an absorbed element, or no element, makes no seed.
TEST(RuleSet5Blocks28To31, AKind148ElementAlone)
{
    const Drawn seed{{{60, 60}, {140, 60}, {140, 100}}, 148};
    const Drawn bar{{{60, 40}, {140, 40}}, 2};
    const std::vector<Set5Case> cases = {
        {"R5.230 tagged 63", {seed, bar}, 63, "R5.230", {1, 2},
         [] {
             PadElements[1].Tags(12) = 2;
             PadElements[1].Tags(11) = 63;
         }},
        {"R5.230 untagged", {seed, bar}, 360, "R5.230", {1, 2}, [] { PadElements[1].Tags(12) = 2; }},
        {"tag names an absorbed element", {seed, bar}, 0, "", {},
         [] {
             PadElements[1].Tags(12) = 2;
             PadElements[2].Kind = KindAbsorbed;
         }},
        {"tag names no element", {seed, bar}, 0, "", {}, [] { PadElements[1].Tags(12) = 7; }},
        {"no tag", {seed, bar}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block28(); });
}

// A kind-148 seed with its bar (Tags[12]) and a vertical through it, by
// where the vertical lies against the seed's height: within it 1021
// (R5.227); reaching below it from the seed's left third 1809 (R5.228);
// reaching below it further right, or rising above it, 1837 (R5.229),
// which keeps how far the vertical passes the seed's ends.
TEST(RuleSet5Blocks28To31, AVerticalThroughAKind148Element)
{
    const Drawn seed{{{60, 60}, {140, 60}, {140, 100}}, 148};
    const Drawn bar{{{60, 40}, {140, 40}}, 2};
    auto vertical = [](int x, int y0, int y1) { return Drawn{{{x, y0}, {x, y1}}, 1}; };
    auto tagged = [] { PadElements[1].Tags(12) = 2; };
    struct Row {
        Set5Case c;
        int extra;   // ExtraWords[1] of 1809 and 1837; -1: not read
    };
    const Row rows[] = {
        {{"within the seed's height", {seed, bar, vertical(100, 62, 98)}, 1021, "R5.227", {1, 2, 3}, tagged}, -1},
        {{"below the seed, left third", {seed, bar, vertical(80, 62, 150)}, 1809, "R5.228", {1, 2, 3}, tagged}, 50},
        {{"below the seed", {seed, bar, vertical(100, 62, 150)}, 1837, "R5.229", {1, 2, 3}, tagged}, -2 + 50},
        {{"above the seed", {seed, bar, vertical(100, 45, 98)}, 1837, "R5.229", {1, 2, 3}, tagged}, 15 - 2},
    };
    for (const Row& row : rows) {
        runSet5Case(row.c, [] { set5::ruleSet5Block28(); });
        if (row.extra >= 0) {
            EXPECT_EQ(RecognizedRadicals[1].ExtraWords(1), row.extra) << row.c.name;
        }
    }
}

// A stroke meeting the start of a kind-18 element joins it as kind 36; a
// kind-22 element is never joined.
TEST(RuleSet5Blocks32To36, AStrokeAtTheStartOfABentElementJoinsIt)
{
    for (const int kind : {18, 22}) {
        SCOPED_TRACE(kind);
        FreshPad(200);
        ElementFromPoints(1, {{60, 60}, {140, 60}, {140, 150}}, kind);
        ElementFromPoints(2, {{60, 60}, {60, 150}}, 1);
        set5::ruleSet5Block33();
        if (kind == 18) {
            EXPECT_EQ(PadElements[1].Kind, 36);
            EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(PadElements[1].Kind, 22);
            EXPECT_EQ(PadElements[2].Kind, 1);
        }
    }
}

// A vertical left of a kind-16 element with no bar at its top.
TEST(RuleSet5Blocks37To38, AVerticalBesideAKind16Element)
{
    const Drawn seed{{{100, 60}, {100, 150}, {90, 140}}, 16};
    const std::vector<Set5Case> cases = {
        {"R5.267 vertical beside", {seed, {{{70, 70}, {70, 140}}, 1}}, 578, "R5.267", {2, 1}},
        // A kind-47 element touching the seed's top stops every rule.
        {"kind 47 at the top", {seed, {{{70, 70}, {70, 140}}, 1}, {{{60, 40}, {100, 60}}, 47}}, 0, "", {}},
        // A bar crossing the vertical's foot.
        {"R5.267 crossed foot", {seed, {{{70, 70}, {70, 140}}, 1}, {{{50, 135}, {90, 135}}, 2}}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block38(); });
}

// A hook with a left-falling stroke from its top to its foot and nothing at
// its start: the closing rules.
TEST(RuleSet5Block39, ALeftFallingStrokeInsideTheFrame)
{
    const Drawn seed{{{60, 60}, {140, 60}, {140, 150}}, 15};
    const std::vector<Set5Case> cases = {
        {"R5.286 falling stroke inside", {seed, {{{110, 62}, {70, 150}}, 3}}, 117, "R5.286", {1, 2}},
        {"no falling stroke", {seed}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block39(); });
}

}  // namespace
