// Assembly set 5, blocks 3 to 17: frames with strokes beside them, the joins
// onto hooked and bent strokes, the run elements and the open boxes.

#include "AssemblyRuleSet5TestSupport.h"

#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

// A kind-80 element: a corner whose right-hand stroke was joined in, with
// the five points the join keeps.
Drawn frame80() { return {{{60, 150}, {60, 60}, {140, 60}, {140, 150}}, 80}; }
void keepJoinPoints()
{
    TPadElement& e = PadElements[1];
    e.AuxPoints(1) = PadPoint{60, 150};
    e.AuxPoints(2) = PadPoint{60, 60};
    e.AuxPoints(3) = PadPoint{140, 60};
    e.AuxPoints(4) = PadPoint{140, 150};
    e.AuxPoints(5) = PadPoint{140, 60};
}

TEST(RuleSet5Blocks3To9, AStrokeInsideTheKind80Frame)
{
    const std::vector<Set5Case> cases = {
        {"R5.41 vertical", {frame80(), {{{100, 70}, {100, 148}}, 1}}, 765, "R5.41", {1, 2}, keepJoinPoints},
        {"R5.41 right-falling", {frame80(), {{{90, 70}, {110, 148}}, 4}}, 1791, "R5.41", {1, 2}, keepJoinPoints},
        {"R5.41 kind 152", {frame80(), {{{100, 70}, {100, 148}}, 152}}, 104, "R5.41", {1, 2}, keepJoinPoints},
        // Tag 582 forbids 765 and 1791.
        {"R5.41 tagged 582",
         {frame80(), {{{100, 70}, {100, 148}}, 1}},
         0,
         "",
         {},
         [] {
             keepJoinPoints();
             PadElements[1].Tags(10) = 582;
         }},
        // A stroke not reaching the frame's foot.
        {"R5.41 short vertical", {frame80(), {{{100, 70}, {100, 90}}, 1}}, 0, "", {}, keepJoinPoints},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block7(); });
}

// A frame of kind 36 with a vertical and two bars inside; any further
// stroke inside it prevents the radical.
TEST(RuleSet5Blocks3To9, AVerticalAndTwoBarsInAFrame)
{
    const Drawn frame{{{60, 60}, {140, 60}, {140, 150}, {60, 150}}, 36};
    const Drawn vertical{{{100, 62}, {100, 148}}, 1};
    const Drawn bar1{{{70, 90}, {130, 90}}, 2}, bar2{{{70, 120}, {130, 120}}, 2};
    const std::vector<Set5Case> cases = {
        {"R5.31", {frame, vertical, bar1, bar2}, 1789, "R5.31", {1, 2, 3, 4}},
        {"R5.31 with a fourth stroke inside", {frame, vertical, bar1, bar2, {{{75, 130}, {85, 140}}, 4}}, 0, "", {}},
        {"R5.31 one bar", {frame, vertical, bar1}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block3(); });
}

// A kind-37 corner with two right-falling strokes, the second beyond its
// right end.
TEST(RuleSet5Blocks3To9, TwoRightFallingStrokesOnAKind37Corner)
{
    const Drawn corner{{{60, 50}, {140, 70}, {130, 110}}, 37};
    const Drawn inner{{{100, 60}, {120, 100}}, 4};
    const std::vector<Set5Case> cases = {
        {"R5.43", {corner, inner, {{{150, 65}, {170, 120}}, 4}}, 1791, "R5.43", {1, 2, 3}},
        {"R5.43 second stroke too low", {corner, inner, {{{150, 95}, {170, 140}}, 4}}, 0, "", {}},
    };
    for (const Set5Case& c : cases)
        runSet5Case(c, [] { set5::ruleSet5Block9(); });
}

// The right-hand stroke of a kind-32 corner is joined into it; the join
// keeps the corner's points and the joined stroke's ends.
TEST(RuleSet5Blocks3To9, TheRightHandStrokeIsJoinedAsKind80)
{
    FreshPad(200);
    ElementFromPoints(1, {{60, 60}, {140, 60}, {60, 150}}, 32);
    ElementFromPoints(2, {{130, 65}, {170, 150}}, 4);
    PadElements[1].AuxPoints(1) = PadPoint{100, 60};
    set5::ruleSet5Block6();
    EXPECT_EQ(PadElements[1].Kind, 80);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[1].AuxPoints(1), (PadPoint{60, 150}));
    EXPECT_EQ(PadElements[1].AuxPoints(2), (PadPoint{100, 60}));
    EXPECT_EQ(PadElements[1].AuxPoints(3), (PadPoint{130, 65}));
    EXPECT_EQ(PadElements[1].AuxPoints(4), (PadPoint{170, 150}));
    EXPECT_EQ(PadElements[1].AuxPoints(5), (PadPoint{140, 60}));
}

// A kind-14 stroke makes kind 46 and leaves the aux points alone.
TEST(RuleSet5Blocks3To9, AKind14StrokeMakesKind46)
{
    FreshPad(200);
    ElementFromPoints(1, {{60, 60}, {140, 60}, {60, 150}}, 32);
    ElementFromPoints(2, {{130, 65}, {170, 150}}, 14);
    PadElements[1].AuxPoints(1) = PadPoint{100, 60};
    set5::ruleSet5Block6();
    EXPECT_EQ(PadElements[1].Kind, 46);
    EXPECT_EQ(PadElements[1].AuxPoints(3), (PadPoint{}));
}

// A short right-falling stroke drawn right before a kind-125 element joins
// it; drawn after it, both are only watched.
TEST(RuleSet5Blocks10To13, AShortStrokeBeforeAKind125ElementJoinsIt)
{
    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder);
        FreshPad(200);
        const std::vector<PadPoint> stroke{{80, 60}, {100, 80}};
        const std::vector<PadPoint> seed{{100, 80}, {100, 160}, {150, 160}};
        ElementFromPoints(1, inOrder ? stroke : seed, inOrder ? 4 : 125);
        ElementFromPoints(2, inOrder ? seed : stroke, inOrder ? 125 : 4);
        set5::ruleSet5Block10();
        const int strokeIndex = inOrder ? 1 : 2;
        const int seedIndex = inOrder ? 2 : 1;
        if (inOrder) {
            EXPECT_EQ(PadElements[strokeIndex].Kind, 51);
            EXPECT_EQ(PadElements[seedIndex].Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(PadElements[strokeIndex].Kind, 4);
            EXPECT_TRUE(IsWatchedElement(strokeIndex));
        }
    }
}

// A bar under a kind-34 shape whose end comes back up is joined as kind 69.
TEST(RuleSet5Blocks14To17, ABarUnderTheOpenBoxIsJoined)
{
    FreshPad(200);
    ElementFromPoints(1, {{60, 150}, {60, 60}, {140, 60}, {140, 100}}, 34);
    ElementFromPoints(2, {{60, 100}, {140, 100}}, 2);
    set5::ruleSet5Block15();
    EXPECT_EQ(PadElements[1].Kind, 69);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
}

}  // namespace
