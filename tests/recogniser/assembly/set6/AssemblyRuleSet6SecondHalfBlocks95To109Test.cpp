// Assembly set 6, blocks 95 to 109 (the closing blocks): a table of drawn
// cases per block reaching its rule and giving its code, and the edge cases
// of the re-kindings, merges and the walk over the radical list.

#include "AssemblyRuleSet6TestSupport.h"

#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

struct BlockCases {
    std::function<void()> block;
    std::vector<Set6Case> cases;
};

// Blocks 95 to 105, 107 and 108: a radical from the seed and its partners.
TEST(RuleSet6ClosingBlocks, EachRuleGivesItsCode)
{
    const Drawn box151{{{60, 80}, {140, 80}, {140, 160}, {60, 160}}, 151};
    const Drawn hook9{{{40, 40}, {100, 40}, {90, 90}}, 9};
    const Drawn bend5{{{40, 40}, {140, 40}, {140, 160}}, 5};
    const Drawn cross4{{{120, 110}, {160, 130}}, 4};
    const Drawn box43{{{80, 60}, {120, 60}, {120, 100}, {80, 100}}, 43};
    const Drawn bar43{{{40, 105}, {160, 105}}, 2};
    const Drawn frame42{{{60, 60}, {140, 60}, {140, 140}, {60, 140}}, 42};
    const std::vector<BlockCases> table = {
        {set6b::ruleSet6Block95,
         {{"R6.400 34", {box151, {{{100, 30}, {100, 120}}, 1}}, 34, "R6.400", {1, 2}},
          {"vertical starting inside", {box151, {{{100, 90}, {100, 120}}, 1}}, 0, "", {}}}},
        {set6b::ruleSet6Block96,
         {{"R6.401 2060", {{{{100, 60}, {160, 60}, {160, 150}}, 164}, {{{150, 40}, {100, 150}}, 3}}, 2060, "R6.401", {2, 1}},
          {"left-falling starting lower", {{{{100, 60}, {160, 60}, {160, 150}}, 164}, {{{150, 70}, {100, 150}}, 3}},
           0, "", {}}}},
        {set6b::ruleSet6Block97,
         {{"R6.402 170", {{{{40, 60}, {100, 60}, {100, 100}, {60, 100}, {60, 140}, {140, 140}}, 161},
                          {{{90, 115}, {40, 175}}, 3}},
           170, "R6.402", {1, 2}},
          {"R6.402 77", {{{{40, 60}, {100, 60}, {100, 100}, {60, 100}, {60, 140}, {140, 140}}, 161},
                         {{{55, 132}, {68, 146}}, 4}},
           77, "R6.402", {1, 2}}}},
        {set6b::ruleSet6Block98,
         {{"R6.403 77 on 152", {hook9, {{{120, 60}, {60, 120}, {130, 130}}, 152}}, 77, "R6.403", {1, 2}},
          {"R6.403 170", {hook9, {{{120, 60}, {60, 120}, {130, 130}}, 8}, {{{140, 120}, {110, 180}}, 3}}, 170,
           "R6.403", {1, 2, 3}},
          {"R6.403 77 with a dot", {hook9, {{{120, 60}, {60, 120}, {130, 130}}, 8}, {{{135, 120}, {145, 140}}, 4}}, 77,
           "R6.403", {1, 2, 3}},
          {"nothing at the end", {hook9, {{{120, 60}, {60, 120}, {130, 130}}, 8}}, 0, "", {}}}},
        {set6b::ruleSet6Block99,
         {{"R6.404 907", {bend5, cross4}, 907, "R6.404", {1, 2}},
          {"R6.404 1032", {bend5, cross4, {{{150, 160}, {40, 160}, {40, 30}}, 34}}, 1032, "R6.404", {1, 2, 3}},
          {"short stroke tagged 1165", {bend5, cross4}, 0, "", {}, [] { El(2).Tags(3) = 1165; }}}},
        {set6b::ruleSet6Block100,
         {{"R6.405 563", {box43, bar43}, 563, "R6.405", {1, 2}},
          {"R6.405 109", {box43, bar43, {{{90, 60}, {110, 90}}, 112}}, 109, "R6.405", {1, 3, 2},
           [] { El(1).Tags(12) = 6002; }},
          {"6002 with nothing beside", {box43, bar43}, 0, "", {}, [] { El(1).Tags(12) = 6002; }},
          {"bar no wider than the seed", {box43, {{{90, 105}, {110, 105}}, 2}}, 0, "", {}},
          {"R6.406 3697", {{{{60, 80}, {140, 80}, {140, 160}, {60, 160}}, 43},
                           {{{80, 60}, {120, 60}, {120, 100}}, 40},
                           {{{70, 55}, {130, 55}}, 2}},
           3697, "R6.406", {1, 2, 3}}}},
        {set6b::ruleSet6Block101,
         {{"R6.407 6047", {{{{60, 60}, {140, 80}, {80, 150}}, 31}, {{{70, 140}, {100, 160}}, 4}}, 6047, "R6.407", {1, 2}},
          {"not the whole drawing", {{{{60, 60}, {140, 80}, {80, 150}}, 31}, {{{70, 140}, {100, 160}}, 4},
                                     {{{170, 40}, {170, 180}}, 1}},
           0, "", {}}}},
        {set6b::ruleSet6Block102,
         {{"R6.408 887", {{{{100, 40}, {100, 120}}, 59}, {{{50, 125}, {150, 125}}, 2}, {{{105, 80}, {160, 80}}, 2},
                          {{{70, 60}, {70, 122}}, 1}},
           887, "R6.408", {1, 2, 3, 4}},
          {"no vertical on the bar", {{{{100, 40}, {100, 120}}, 59}, {{{50, 125}, {150, 125}}, 2},
                                      {{{105, 80}, {160, 80}}, 2}},
           0, "", {}}}},
        {set6b::ruleSet6Block103,
         {{"R6.409 628", {{{{70, 100}, {110, 92}}, 4}, {{{105, 96}, {60, 150}}, 3}}, 628, "R6.409", {1, 2}}}},
        {set6b::ruleSet6Block104,
         {{"R6.410 6013", {{{{100, 40}, {100, 160}, {60, 120}, {140, 120}}, 51}, {{{70, 70}, {130, 70}}, 2}}, 6013,
           "R6.410", {1, 2}},
          {"bar below the loop's crossing", {{{{100, 40}, {100, 160}, {60, 120}, {140, 120}}, 51},
                                              {{{70, 140}, {130, 140}}, 2}},
           0, "", {}}}},
        {set6b::ruleSet6Block105,
         {{"R6.411 24", {{{{100, 40}, {100, 160}}, 45}, {{{60, 100}, {140, 100}}, 2}}, 24, "R6.411", {1, 2}},
          {"R6.411 28", {{{{100, 40}, {100, 160}}, 45}, {{{140, 90}, {60, 115}}, 3}}, 28, "R6.411", {1, 2}},
          {"R6.411 24 on kind 5", {bend5, {{{110, 100}, {170, 100}}, 2}}, 24, "R6.411", {1, 2}},
          {"kind 5, the bar crossing a vertical", {bend5, {{{110, 100}, {170, 100}}, 2}, {{{150, 60}, {150, 140}}, 1}},
           0, "", {}},
          {"seed tagged 302", {{{{100, 40}, {100, 160}}, 45}, {{{60, 100}, {140, 100}}, 2}}, 0, "", {},
           [] { El(1).Tags(10) = 302; }}}},
        {set6b::ruleSet6Block107,
         {{"R6.415 187", {{{{80, 80}, {140, 80}, {140, 160}}, 5}, {{{110, 50}, {110, 80}}, 1},
                          {{{85, 82}, {90, 158}}, 4}, {{{60, 165}, {160, 165}}, 2}},
           187, "R6.415", {1, 2, 3, 4}},
          {"R6.415 308", {{{{80, 80}, {140, 80}, {140, 160}}, 5}, {{{110, 50}, {110, 80}}, 1},
                          {{{85, 82}, {90, 158}}, 4}, {{{60, 165}, {100, 150}, {160, 165}}, 43}},
           308, "R6.415", {1, 2, 3}},
          {"no base", {{{{80, 80}, {140, 80}, {140, 160}}, 5}, {{{110, 50}, {110, 80}}, 1}, {{{85, 82}, {90, 158}}, 4}},
           0, "", {}}}},
        {set6b::ruleSet6Block108,
         {{"R6.416 6028", {{{{60, 40}, {140, 40}}, 2}, {{{80, 60}, {120, 60}, {120, 140}}, 5},
                           {{{70, 70}, {40, 130}}, 3}, {{{135, 70}, {150, 120}}, 4}},
           6028, "R6.416", {1, 2, 3, 4}}}},
    };
    for (const BlockCases& b : table)
        for (const Set6Case& c : b.cases)
            runSet6Case(c, b.block);
}

// R6.400, R6.403 and R6.404 write a key point of the radical they add.
TEST(RuleSet6ClosingBlocks, KeyPointsOfTheNewRadical)
{
    runSet6Case({"R6.400", {{{{60, 80}, {140, 80}, {140, 160}, {60, 160}}, 151}, {{{100, 30}, {100, 120}}, 1}}, 34,
                 "R6.400", {1, 2}},
                set6b::ruleSet6Block95);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointB, (PadPoint{100, 30}));

    // The left-falling stroke starts below the second hook's end: 2120.
    const Drawn hook9{{{40, 40}, {100, 40}, {90, 90}}, 9};
    const Drawn hook8{{{120, 60}, {60, 120}, {130, 130}}, 8};
    runSet6Case({"R6.403 below", {hook9, hook8, {{{132, 140}, {100, 190}}, 3}}, 170, "R6.403", {1, 2, 3}},
                set6b::ruleSet6Block98);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointA.X, 2120);
    runSet6Case({"R6.403 across", {hook9, hook8, {{{140, 120}, {110, 180}}, 3}}, 170, "R6.403", {1, 2, 3}},
                set6b::ruleSet6Block98);
    EXPECT_NE(RecognizedRadicals[1].KeyPointA.X, 2120);

    runSet6Case({"R6.404", {{{{40, 40}, {140, 40}, {140, 160}}, 5}, {{{120, 110}, {160, 130}}, 4}}, 907, "R6.404", {1, 2}},
                set6b::ruleSet6Block99);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointA, (PadPoint{40, 40}));
}

// R6.405 step 6: something inside the seed merges the bar into it as a
// frame; the note 109 for a bar much wider than the seed is written whether
// or not the merge is made.
TEST(RuleSet6ClosingBlocks, KindFortyThreeOverAWideBarBecomesAFrame)
{
    const Drawn box43{{{80, 60}, {120, 60}, {120, 100}, {80, 100}}, 43};
    const Drawn bar{{{40, 105}, {160, 105}}, 2};
    const Drawn inner{{{95, 75}, {105, 85}}, 4};
    runSet6Case({"R6.405 merge", {box43, bar, inner}, 0, "", {}}, set6b::ruleSet6Block100);
    EXPECT_EQ(El(1).Kind, 66) << set6Trace();
    EXPECT_EQ(El(2).Kind, KindAbsorbed);
    EXPECT_EQ(El(1).Tags(8), 109);

    // The user refused the seed and the bar together: no merge, the note all the same.
    runSet6Case({"R6.405 refused", {box43, bar, inner}, 0, "", {}, [] {
                     DisallowedCombinations[1] = {};
                     DisallowedCombinations[1][1] = 563;
                     DisallowedCombinations[1][2] = 1;
                     DisallowedCombinations[1][3] = 2;
                 }},
                set6b::ruleSet6Block100);
    DisallowedCombinations[1] = {};
    EXPECT_EQ(El(1).Kind, 43);
    EXPECT_EQ(El(2).Kind, 2);
    EXPECT_EQ(El(1).Tags(8), 109);

    // A narrower bar (1.3 times the seed's width or less): no note.
    runSet6Case({"R6.405 narrow", {box43, {{{72, 105}, {124, 105}}, 2}, inner}, 0, "", {}}, set6b::ruleSet6Block100);
    EXPECT_NE(El(1).Tags(8), 109);
}

// R6.409: a dot and a left-falling stroke meeting at their right ends merge
// only when drawn one after the other.
TEST(RuleSet6ClosingBlocks, DotAndLeftFallingStrokeMergeWhenAdjacent)
{
    const Drawn dot{{{70, 40}, {100, 70}}, 4};
    const Drawn lf{{{102, 72}, {50, 130}}, 3};
    runSet6Case({"R6.409 adjacent", {dot, lf}, 0, "", {}}, set6b::ruleSet6Block103);
    EXPECT_EQ(El(1).Kind, 57) << set6Trace();
    EXPECT_EQ(timesTraced6("R6.409"), 1);

    runSet6Case({"R6.409 apart", {dot, {{{170, 150}, {190, 190}}, 1}, lf}, 0, "", {}}, set6b::ruleSet6Block103);
    EXPECT_EQ(El(1).Kind, 4);
    EXPECT_EQ(El(3).Kind, 3);
}

// Block 106: the kind-51 re-kindings, and the kind-82 re-kinding of a
// hook with a dot at its upper left that the next run of the block undoes
// without doing it again.
TEST(RuleSet6ClosingBlocks, Block106ReKindsAndUndoes)
{
    const Drawn zigzag{{{60, 40}, {140, 40}, {140, 80}, {60, 80}, {60, 120}, {140, 120}}, 51};
    const auto types = [](std::vector<int> t) {
        return [t] {
            for (size_t k = 0; k < t.size(); ++k)
                El(1).SegmentTypes[k + 1] = std::uint8_t(t[k]);
        };
    };
    runSet6Case({"R6.412 6003", {zigzag}, 6003, "R6.412", {1}, [] { El(1).Tags(12) = 6003; }}, set6b::ruleSet6Block106);
    runSet6Case({"R6.412 67", {zigzag}, 0, "", {}, types({2, 1, 3, 1, 4})}, set6b::ruleSet6Block106);
    EXPECT_EQ(El(1).Kind, 67);
    runSet6Case({"R6.412 45", {zigzag}, 0, "", {}, types({2, 1, 1, 1, 2})}, set6b::ruleSet6Block106);
    EXPECT_EQ(El(1).Kind, 45);
    runSet6Case({"R6.412 tagged 390", {zigzag}, 0, "", {}, [types] {
                     types({2, 1, 1, 1, 2})();
                     El(1).Tags(11) = 390;
                 }},
                set6b::ruleSet6Block106);
    EXPECT_EQ(El(1).Kind, 51);

    const Drawn hook{{{80, 60}, {140, 60}, {140, 120}}, 9};
    const Drawn dot{{{72, 38}, {82, 50}}, 4};
    runSet6Case({"R6.414", {hook, dot}, 0, "", {}, [] { El(1).Tags(12) = 2162; }}, set6b::ruleSet6Block106);
    EXPECT_EQ(El(1).Kind, 82) << set6Trace();
    EXPECT_EQ(El(1).Tags(10), 34);
    set6b::ruleSet6Block106();   // the next pass
    EXPECT_EQ(El(1).Kind, 9);
    EXPECT_EQ(El(1).Tags(10), 34);
}

// R6.416: a stroke ending on the top of a falling one merges into kind 51
// (not a bar or a short stroke over a plain falling stroke); the seed keeps
// the lower stroke's start also when the merge is refused.
TEST(RuleSet6ClosingBlocks, StrokeOverAFallingOneMerges)
{
    const Drawn bar{{{60, 60}, {140, 60}}, 2};
    const Drawn falling{{{140, 62}, {100, 140}, {60, 150}}, 106};
    runSet6Case({"R6.416 merge", {bar, falling}, 0, "", {}}, set6b::ruleSet6Block108);
    EXPECT_EQ(El(1).Kind, 51) << set6Trace();
    EXPECT_EQ(El(1).AuxPoints(1), (PadPoint{140, 62}));

    runSet6Case({"R6.416 refused", {bar, falling}, 0, "", {}, [] { SequenceMode = true; }}, set6b::ruleSet6Block108);
    SequenceMode = false;
    EXPECT_EQ(El(1).Kind, 2);
    EXPECT_EQ(El(1).AuxPoints(1), (PadPoint{140, 62}));

    runSet6Case({"R6.416 bar over kind 5", {bar, {{{140, 62}, {140, 100}, {60, 150}}, 5}}, 0, "", {}},
                set6b::ruleSet6Block108);
    EXPECT_EQ(El(1).Kind, 2);
}

// Block 109: a bracket with a bar across it becomes a kind-148 frame that
// names the bar; a vertical at its start standing outside it stops that.
TEST(RuleSet6ClosingBlocks, BracketWithABarBecomesAFrame)
{
    const Drawn bracket{{{60, 60}, {140, 60}, {140, 140}, {60, 140}}, 42};
    runSet6Case({"R6.417 63", {bracket, {{{70, 100}, {160, 100}}, 2}}, 0, "", {}}, set6b::ruleSet6Block109);
    EXPECT_EQ(El(1).Kind, 148) << set6Trace();
    EXPECT_EQ(El(1).Tags(11), 63);
    EXPECT_EQ(El(1).Tags(12), 2);
    runSet6Case({"R6.417 360", {bracket, {{{70, 100}, {130, 100}}, 2}}, 0, "", {}}, set6b::ruleSet6Block109);
    EXPECT_EQ(El(1).Kind, 148);
    EXPECT_EQ(El(1).Tags(11), 360);
    runSet6Case({"R6.417 vertical outside", {bracket, {{{70, 100}, {160, 100}}, 2}, {{{45, 62}, {45, 160}}, 1}}, 0, "",
                 {}},
                set6b::ruleSet6Block109);
    EXPECT_EQ(El(1).Kind, 42);
}

// R6.418: the walk over the radical list takes each 226 record with a
// kind-19 hook under its left end and a crossed vertical standing on it;
// an empty first record ends the walk at once.
TEST(RuleSet6ClosingBlocks, WalkOverTheRadicalList)
{
    const auto draw = [](bool empty) {
        FreshPad(200);
        TraceEnabled = true;
        ClearTrace();
        ElementFromPoints(1, {{40, 70}, {90, 70}, {90, 150}}, 19);
        ElementFromPoints(2, {{100, 30}, {100, 80}}, 1);
        ElementFromPoints(3, {{80, 50}, {120, 50}}, 2);
        PadElementCount = 3;
        ClearRecognizedRadicals();
        TRecognizedRadical& r = RecognizedRadicals[1];
        r.Code = empty ? 0 : 226;
        r.Leftmost = {60, 100};
        r.Rightmost = {140, 100};
        r.Topmost = {100, 80};
        r.Bottommost = {100, 120};
        CurrentRadical = empty ? 0 : 1;
        set6b::ruleSet6Block109();
        TraceEnabled = false;
    };
    draw(false);
    ASSERT_EQ(CurrentRadical, 3) << set6Trace();
    EXPECT_EQ(RecognizedRadicals[2].Code, 457);
    EXPECT_EQ(membersOf(2), (std::vector<int>{1}));
    EXPECT_EQ(RecognizedRadicals[3].Code, 211);
    EXPECT_EQ(membersOf(3), (std::vector<int>{2, 3}));
    draw(true);
    EXPECT_EQ(CurrentRadical, 0);
    EXPECT_EQ(timesTraced6("R6.418"), 0);
}

}  // namespace
