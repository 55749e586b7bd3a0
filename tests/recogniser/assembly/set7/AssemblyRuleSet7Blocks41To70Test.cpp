// Assembly set 7, blocks 41 to 70: one drawn case per rule, each reaching
// the block it is written for and giving the kind or the radical of its
// rule; the edge cases of those blocks; and the set's stop points.

#include "AssemblyRuleSet7TestSupport.h"

#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/strokes/StrokeShapes.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace recogniser;
using namespace rectest;
using namespace recogniser::set7;
using namespace recogniser::shorthand;   // the code words the rules write

namespace {

using BlockFn = void (*)();

// The row tables below name blocks by number and this lookup turns the number into the function to
// run. The index is not checked, so n has to lie from 41 to 70.
BlockFn blockOf(int n)
{
    // A block's place in this list is its number minus 41, so the thirty entries must stay in
    // ascending order without a gap. Leaving one out or swapping two would make later rows run the
    // wrong block under the right label.
    static const BlockFn blocks[] = {
        ruleSet7Block41, ruleSet7Block42, ruleSet7Block43, ruleSet7Block44, ruleSet7Block45, ruleSet7Block46,
        ruleSet7Block47, ruleSet7Block48, ruleSet7Block49, ruleSet7Block50, ruleSet7Block51, ruleSet7Block52,
        ruleSet7Block53, ruleSet7Block54, ruleSet7Block55, ruleSet7Block56, ruleSet7Block57, ruleSet7Block58,
        ruleSet7Block59, ruleSet7Block60, ruleSet7Block61, ruleSet7Block62, ruleSet7Block63, ruleSet7Block64,
        ruleSet7Block65, ruleSet7Block66, ruleSet7Block67, ruleSet7Block68, ruleSet7Block69, ruleSet7Block70,
    };
    // Block 41 sits at index 0 and block 70 at index 29; a row for rule 64b asks for 64 and gets
    // index 23.
    return blocks[n - 41];
}

// A frame of kind 95 standing on a kind 41, and the bars inside it.
std::vector<Drawn> frameWithBars(int bars)
{
    // The kind 95 ends at (100, 60) and the kind 41 starts two units lower at (100, 62), which is
    // what makes the first stand on the second. They are elements 1 and 2, so the bars are
    // numbered from 3.
    std::vector<Drawn> e{{{{100, 20}, {100, 60}}, 95}, {{{100, 62}, {160, 62}, {160, 160}, {60, 160}}, 41}};
    // Bars lie 25 apart from y 90: three of them come at 90, 115 and 140, between the kind 41's
    // top at 62 and its foot at 160. A fourth would fall at 165, outside the frame.
    for (int b = 0; b < bars; ++b)
        e.push_back({{{70, 90 + 25 * b}, {150, 90 + 25 * b}}, 2});
    return e;
}

// Each row runs one block on a freshly described drawing. After the elements come the number of
// the element that carries the result, its new kind and the elements it takes in. So "2, 65, {1}"
// means the second stroke survives as kind 65 and the first is absorbed, while "0, 0, {}" means
// the rule must leave the drawing alone. An optional first function prepares tags or flags before
// the block, and an optional second one checks points or tags after it.
TEST(Set7Blocks41To70, MergesOfTheRules)
{
    // Several rules have a refusing row beside the accepting one that differs in a single
    // condition. For 42b the kind 2 ends at x 48, just before the first vertex at x 50, and is
    // taken; starting at x 52 and running away from it, it is not. Keep such pairs close to each
    // other when coordinates change, or the refusal may come from something else.
    const Set7MergeCase cases[] = {
        {"41a: a vertical with a kind 93", SeedWithPartner(93, 1, true), 1, 91, {2}, "R7.41a"},
        {"41b: a kind 15 with a kind 93", SeedWithPartner(93, 15), 1, 67, {2}, "R7.41b"},
        {"41c: a bar with a kind 93", SeedWithPartner(93, 2, false, true), 1, 70, {2}, "R7.41c"},
        {"42a: a vertical at the last vertex of a kind 94", SeedWithPartner(94, 1, true), 1, 90, {2}, "R7.42a"},
        {"42b: a kind 16 at its end and a kind 2 ending at its first vertex",
         {{{{50, 50}, {150, 50}, {150, 150}}, 94}, {{{152, 152}, {152, 195}, {140, 190}}, 16}, {{{10, 50}, {48, 50}}, 2}}, 1,
         67, {2, 3}, "R7.42b"},
        {"42b: not with a kind 2 that only starts at the first vertex",
         {{{{50, 50}, {150, 50}, {150, 150}}, 94}, {{{152, 152}, {152, 195}, {140, 190}}, 16}, {{{52, 50}, {100, 50}}, 2}}, 0,
         0, {}, "R7.42b"},
        {"43a: a kind 16 with a kind 70", SeedWithPartner(70, 16), 1, 67, {2}, "R7.43a"},
        {"44a: a vertical with a kind 95", SeedWithPartner(95, 1, true), 1, 90, {2}, "R7.44a"},
        {"45a: a vertical reaching below a kind 45 takes it in", SeedWithPartner(45, 1, true), 2, 65, {1}, "R7.45a"},
        {"45a: a vertical ending level with a kind 45 takes it in as 66",
         {{{{50, 50}, {150, 50}, {150, 150}}, 45}, {{{50, 52}, {50, 160}}, 1}}, 2, 66, {1}, "R7.45a"},
        {"45b: a kind 126 with a kind 51", SeedWithPartner(51, 126), 1, 82, {2}, "R7.45b"},
        {"46a: a kind 73 with a kind 84", SeedWithPartner(84, 73), 1, 87, {2}, "R7.46a"},
        {"46b: a kind 94 with a kind 84", SeedWithPartner(84, 94), 1, 75, {2}, "R7.46b"},
        {"47a: a kind 23 with a kind 85", SeedWithPartner(85, 23), 1, 87, {2}, "R7.47a"},
        {"47b: a kind 92 with a kind 85", SeedWithPartner(85, 92), 1, 75, {2}, "R7.47b"},
        {"48a: a cup closed by two bars at its ends",
         {{{{50, 50}, {50, 150}, {150, 150}, {150, 50}}, 40}, {{{52, 52}, {100, 52}}, 2}, {{{100, 48}, {148, 48}}, 2}}, 1,
         88, {2, 3}, "R7.48a"},
        {"48b: a kind 40 with a kind 47 and a kind 17",
         {{{{50, 50}, {150, 50}, {150, 150}}, 40}, {{{152, 152}, {195, 152}, {195, 195}}, 47}, {{{193, 197}, {120, 197}, {120, 199}}, 17}},
         1, 89, {2, 3}, "R7.48b", {}, [] { EXPECT_EQ(TagCode(1), 88); }},
        {"49a: a kind 86 with two uprights",
         {{{{50, 50}, {150, 50}, {150, 150}}, 86}, {{{152, 152}, {152, 195}}, 1}, {{{48, 52}, {48, 150}}, 1}}, 1, 87, {2, 3},
         "R7.49a"},
        {"49b: a kind 40 with a kind 88", SeedWithPartner(88, 40), 1, 76, {2}, "R7.49b"},
        {"50a: a bar with a kind 87", SeedWithPartner(87, 2, false, true), 1, 75, {2}, "R7.50a"},
        {"51a: two bars at the feet of a kind 43, nothing else drawn",
         {{{{50, 150}, {50, 50}, {150, 50}, {150, 150}}, 43}, {{{52, 150}, {80, 150}}, 2}, {{{120, 150}, {148, 150}}, 2}}, 1,
         83, {2, 3}, "R7.51a"},
        {"52a: an upright with a kind 13 tagged 1", SeedWithPartner(13, 1, true), 1, 40, {2}, "R7.52a",
         [] { TagCode2(1) = 1; }},
        {"52a: not without the tag", SeedWithPartner(13, 1, true), 0, 0, {}, "R7.52a"},
        {"53a: a tall upright and a short left-falling stroke at its foot, in a row",
         {{{{100, 40}, {100, 150}}, 1}, {{{100, 152}, {80, 175}}, 3}}, 1, 8, {2}, "R7.53a"},
        {"54a: a bent bar from the top of a hook, crossing it",
         {{{{100, 40}, {100, 120}, {150, 120}}, 19}, {{{102, 44}, {60, 80}, {140, 100}, {110, 170}}, 20}}, 1, 61, {2},
         "R7.54a", {}, [] { EXPECT_EQ(X(1, 3), (PadPoint{100, 120})); }},
        {"55a: a kind 16 at the end of a bent bar",
         {{{{50, 50}, {150, 50}, {140, 100}}, 5}, {{{140, 102}, {140, 180}, {125, 170}}, 16}}, 1, 45, {2}, "R7.55a", {},
         [] { EXPECT_EQ(X(1, 2), (PadPoint{140, 100})); }},
        {"56a: a right-falling stroke at the end of a kind 9",
         {{{{100, 40}, {100, 150}, {80, 140}}, 9}, {{{70, 120}, {120, 170}}, 4}}, 1, 152, {2}, "R7.56a"},
        {"57a: a vertical drawn right after a kind 11", SeedWithPartner(11, 1, true), 1, 152, {2}, "R7.57a"},
        {"57b: a bent bar from the foot of a kind 47",
         {{{{50, 140}, {50, 40}, {150, 40}}, 47}, {{{52, 142}, {150, 142}, {140, 180}}, 5}}, 1, 44, {2}, "R7.57b", {},
         [] { EXPECT_EQ(X(1, 2), (PadPoint{50, 140})); }},
        {"58a: an upright from the left end of a flat, left-running kind 140 takes it in",
         {{{{150, 50}, {50, 70}, {60, 150}}, 140}, {{{50, 72}, {50, 150}}, 1}}, 2, 43, {1}, "R7.58a"},
        {"58a: not when the kind 140 starts steeply",
         {{{{150, 50}, {50, 150}, {60, 190}}, 140}, {{{50, 152}, {50, 200}}, 1}}, 0, 0, {}, "R7.58a"},
        {"58a: not once the pass has changed",
         {{{{150, 50}, {50, 70}, {60, 150}}, 140}, {{{50, 72}, {50, 150}}, 1}}, 0, 0, {}, "R7.58a",
         [] { AssemblyChanged = true; }},
        {"58b: a kind 12, a kind 3 and a kind 162 in a row",
         {{{{50, 50}, {150, 50}, {150, 150}}, 12}, {{{152, 152}, {120, 190}}, 3}, {{{10, 10}, {30, 30}}, 162}}, 1, 67,
         {2, 3}, "R7.58b"},
        {"58c: a kind 20 with a kind 44", SeedWithPartner(44, 20), 1, 67, {2}, "R7.58c"},
        {"58d: a kind 48 takes in a kind 44 and its key point", SeedWithPartner(44, 48), 2, 79, {1}, "R7.58d",
         [] { X(1, 2) = {77, 88}; }, [] { EXPECT_EQ(X(2, 2), (PadPoint{77, 88})); }},
        {"59a: three bars on an upright, drawn near each other",
         {{{{50, 50}, {150, 50}}, 2}, {{{140, 52}, {140, 120}}, 1}, {{{50, 120}, {150, 120}}, 2}, {{{60, 85}, {170, 85}}, 2}},
         1, 148, {2, 3}, "R7.59a", {},
         [] {
             // The tag is read from element 1, the top bar, because that is the element which
             // becomes the kind 148.
             EXPECT_EQ(TagCode(1), 63);
             // The 4 is the element number of the bar across the middle. That bar is not among the
             // absorbed elements 2 and 3, so the frame refers to it by number.
             EXPECT_EQ(TagCode2(1), 4);
         }},
        {"60a: a bar at the top of an upright, to the left",
         {{{{140, 60}, {140, 160}}, 1}, {{{40, 58}, {138, 58}}, 2}}, 2, 20, {1}, "R7.60a"},
        {"60b: a bar at the top of an upright, to the right",
         {{{{60, 60}, {60, 160}}, 1}, {{{62, 58}, {160, 58}}, 2}}, 1, 47, {2}, "R7.60b", {},
         [] { EXPECT_EQ(X(1, 2), (PadPoint{62, 58})); }},
        {"60c: a bar at the foot, to the left", {{{{100, 40}, {100, 150}}, 1}, {{{40, 152}, {98, 152}}, 2}}, 1, 48, {2},
         "R7.60c"},
        {"60d: a bar at the foot, to the right", {{{{60, 40}, {60, 150}}, 1}, {{{62, 152}, {150, 152}}, 2}}, 1, 19, {2},
         "R7.60d"},
        {"61a: a box begun from its top bar",
         {{{{60, 50}, {150, 50}}, 2}, {{{60, 52}, {60, 150}}, 1}, {{{150, 52}, {150, 150}}, 1}, {{{62, 150}, {148, 150}}, 2}},
         2, 47, {1}, "R7.61a"},
        {"62a: an upright ending at the first vertex of a kind 15",
         {{{{60, 60}, {140, 60}, {130, 150}}, 15}, {{{60, 10}, {60, 58}}, 1}}, 1, 6, {2}, "R7.62a", {},
         [] { EXPECT_EQ(X(1, 2), (PadPoint{60, 60})); }},
        {"62b: a dot at the end of a kind 82",
         {{{{60, 40}, {140, 60}, {80, 150}}, 82}, {{{75, 140}, {90, 155}}, 4}}, 1, 152, {2}, "R7.62b"},
        {"62b: never a dot reading DA",
         {{{{60, 40}, {140, 60}, {80, 150}}, 82}, {{{78, 136}, {78, 148}, {88, 158}}, 4}}, 0, 0, {}, "R7.62b"},
        {"63a: a dot at the end of a kind 9, drawn right after it",
         {{{{100, 40}, {100, 150}, {80, 140}}, 9}, {{{80, 142}, {92, 154}}, 4}}, 1, 152, {2}, "R7.63a"},
        {"64a: a kind 101 is re-kinded 42", {{{{50, 50}, {150, 50}}, 101}, {{{10, 190}, {40, 190}}, 2}}, 1, 42, {}, "R7.64a",
         {}, [] { EXPECT_EQ(NoteCode2(1), 2); }},
        {"64a: not while it is the only element", {{{{50, 50}, {150, 50}}, 101}}, 0, 0, {}, "R7.64a"},
        {"65a: a kind 3 with a kind 16", SeedWithPartner(16, 3), 1, 12, {2}, "R7.65a"},
        {"65b: a bar with a kind 34 coded 582", SeedWithPartner(34, 2, false, true), 1, 66, {2}, "R7.65b",
         [] { ShapeCode5(1) = 582; }},
        {"65c: a vertical joining both ends of a kind 5",
         {{{{60, 50}, {140, 50}, {140, 150}, {60, 150}}, 5}, {{{60, 52}, {60, 148}}, 1}}, 2, 66, {1}, "R7.65c"},
        {"65f: a kind 20 with a kind 13", SeedWithPartner(13, 20), 1, 66, {2}, "R7.65f"},
        {"66a: a left-falling stroke from the right end of a bar, in a row",
         {{{{50, 50}, {150, 50}}, 2}, {{{150, 52}, {100, 150}}, 3}}, 1, 5, {2}, "R7.66a"},
        {"66b: a short left-falling stroke, a dot at its foot and a kind 9",
         {{{{100, 100}, {80, 130}}, 3}, {{{82, 132}, {92, 142}}, 4}, {{{94, 144}, {120, 144}, {120, 170}}, 9}}, 1, 11, {2, 3},
         "R7.66b"},
        {"68a: a kind 19 with a left-falling stroke on its left is re-kinded 13",
         {{{{100, 40}, {100, 150}, {150, 150}}, 19}, {{{80, 40}, {40, 150}}, 3}}, 1, 13, {}, "R7.68a"},
        {"68a: not with the hint 3333", {{{{100, 40}, {100, 150}, {150, 150}}, 19}, {{{80, 40}, {40, 150}}, 3}}, 0, 0, {},
         "R7.68a", [] { HintCode(1) = 3333; }},
        {"70a: a bar drawn from a left-falling stroke just before it",
         {{{{100, 40}, {60, 100}}, 3}, {{{70, 90}, {150, 90}}, 2}}, 1, 150, {2}, "R7.70a"},
        {"70a: never with the bar drawn first", {{{{70, 90}, {150, 90}}, 2}, {{{100, 40}, {60, 100}}, 3}}, 0, 0, {},
         "R7.70a"},
    };
    // The block number is read out of the rule label: skipping the three characters of "R7." in
    // "R7.41a" leaves "41a", and atoi stops at the letter and gives 41. A label without a number
    // in that place would give 0, which is outside the range of blockOf, so even refusing rows
    // need their full rule label.
    for (const Set7MergeCase& c : cases)
        RunSet7MergeCase(c, blockOf(std::atoi(c.label + 3)));
}

// These rules add a radical instead of changing an element's kind, so a row gives the expected
// code and the member elements; code 0 with an empty list means nothing is added. The members are
// listed in the rule's order, not always the drawing order: 65d expects {2, 1}, with the bar ahead
// of the kind 142 drawn before it.
TEST(Set7Blocks41To70, RadicalsOfTheRules)
{
    // The two 65e rows with a second bar differ only in the upper bar. The kind 6 spans x 60 to
    // 100; a bar from 70 to 130 passes its right edge and gives 670, while one from 65 to 95 stays
    // within it and gives 1055.
    const struct {
        RuleSetCase c;
        // Written out here instead of being read from the label as in the merge test, so it has to
        // agree with the number in the label: 64 for "R7.64b".
        int block;
    } cases[] = {
        {{"64b: a frame on a kind 41 with three bars", frameWithBars(3), 1815, "R7.64b", {1, 2, 3, 4, 5}}, 64},
        {{"64b: only two bars", frameWithBars(2), 0, "R7.64b", {}}, 64},
        {{"65d: a bar above a kind 142, the bar first",
          {{{{60, 80}, {140, 80}, {140, 160}}, 142}, {{{60, 70}, {140, 70}}, 2}}, 85, "R7.65d", {2, 1}},
         65},
        {{"65e: the kind 2 nearest the top of a kind 6, alone",
          {{{{100, 60}, {60, 160}}, 6}, {{{70, 55}, {130, 55}}, 2}}, 85, "R7.65e", {2, 1}},
         65},
        {{"65e: a second bar inside a kind 6, the nearest one reaching past it",
          {{{{100, 60}, {60, 160}}, 6}, {{{70, 55}, {130, 55}}, 2}, {{{65, 110}, {95, 110}}, 2}}, 670, "R7.65e", {1, 2, 3}},
         65},
        {{"65e: both bars within the kind 6",
          {{{{100, 60}, {60, 160}}, 6}, {{{65, 55}, {95, 55}}, 2}, {{{65, 110}, {95, 110}}, 2}}, 1055, "R7.65e", {1, 2, 3}},
         65},
        {{"67a: a kind 42 at the corner of a kind 32",
          {{{{60, 100}, {60, 40}, {150, 40}}, 32}, {{{62, 42}, {55, 160}}, 42}}, 1884, "R7.67a", {1, 2}},
         67},
        {{"69a: an upright with a bar and a left-falling stroke on its left",
          {{{{100, 40}, {100, 170}}, 1}, {{{70, 80}, {98, 75}}, 2}, {{{90, 100}, {60, 150}}, 3}}, 1042, "R7.69a", {1, 2, 3}},
         69},
    };
    // The 7 picks the set whose trace is looked at, and the final true counts only the adds of the
    // row's rule, as the set 6 wrapper does.
    for (const auto& row : cases)
        RunRuleSetCase(7, row.c, blockOf(row.block), true);
}

// Rule 67a writes the partner's fourth vertex into the new radical, the last
// one of a shorter stroke.
TEST(Set7Blocks41To70, Rule67aKeepsAPointOfThePartner)
{
    // The same two strokes as the 67a row above, set up by hand so that the new record's key point
    // can be looked at as well as its code.
    FreshPad(200);
    // The corner of the kind 32 is its second vertex, (60, 40); the partner starts at (62, 42),
    // two units away in each direction.
    ElementFromPoints(1, {{60, 100}, {60, 40}, {150, 40}}, 32);
    ElementFromPoints(2, {{62, 42}, {55, 160}}, 42);
    // The elements are filled in by number, and the count is set separately; it has to match the
    // last number filled.
    PadElementCount = 2;
    // With the list emptied first, the radical this block adds is record 1, the one both checks
    // below rely on.
    ClearRecognizedRadicals();
    ruleSet7Block67();
    // An assertion that ends the test, because without an added radical record 1 would hold no key
    // point of this rule.
    ASSERT_EQ(CurrentRadical, 1);
    // The partner has only two vertices, so asking for the fourth yields its last one, (55, 160).
    EXPECT_EQ(RecognizedRadicals[1].KeyPointA, (PadPoint{55, 160}));
}

// The stop points: a change in blocks 1 to 7 ends the set after block 7, a
// change in blocks 8 to 16 after block 16; a set that only adds radicals
// runs on to block 70.
TEST(Set7Blocks41To70, TheSetStopsAfterItsFirstChange)
{
    // Each row holds a drawing, a rule that has to fire and a rule that must stay silent because
    // the set has already stopped.
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        const char* fired;
        // Null marks the row where no stop is expected; the loop then checks that the run got as
        // far as R7.70a.
        const char* notFired;
    };
    // The first two drawings hold a second pair of strokes ready for the later rule, so only the
    // stop keeps it from firing. In the first, the kind 16 starting at (190, 13) under the kind
    // 32's vertex (190, 10) is the same arrangement that fires R7.8a in the second. The third
    // drawing ends with a left-falling stroke and a bar drawn right after it, which is the pair
    // R7.70a merges in the last block.
    const Row rows[] = {
        {"a merge of block 1 stops before block 8",
         {{{{120, 40}, {70, 90}}, 3}, {{{70, 92}, {70, 170}}, 1},
          {{{140, 10}, {190, 10}, {150, 30}}, 32}, {{{190, 13}, {190, 60}, {180, 55}}, 16}},
         "R7.1a", "R7.8a"},
        {"a merge of block 8 stops before block 17",
         {{{{40, 40}, {140, 40}, {60, 120}}, 32}, {{{140, 44}, {140, 150}, {125, 140}}, 16},
          {{{10, 180}, {40, 180}, {40, 190}}, 49}, {{{42, 192}, {60, 192}, {60, 199}}, 20}},
         "R7.8a", "R7.17a"},
        {"an added radical does not stop the set",
         {{{{60, 40}, {50, 160}}, 42}, {{{62, 42}, {140, 42}, {140, 158}}, 19}, {{{80, 100}, {120, 100}, {120, 110}}, 20},
          {{{180, 120}, {160, 150}}, 3}, {{{165, 145}, {198, 145}}, 2}},
         "R7.7a", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        int n = 0;
        // Numbering starts at 1 and follows the row's order, which matters because rules such as
        // 70a depend on which stroke was drawn first.
        for (const Drawn& d : row.elements)
            ElementFromPoints(++n, d.points, d.kind);
        PadElementCount = n;
        ClearRecognizedRadicals();
        // The pass number is global state that outlives a test, so it is set for every row instead
        // of being taken over from the previous run.
        RecognitionPass = 1;
        // The stop points react to this flag, and some rules, such as 58a, refuse once it is set.
        // The first two rows leave a change behind them, so it must be lowered before each run.
        AssemblyChanged = false;
        TraceEnabled = true;
        // Old entries are dropped so that the counts below belong to this row's run alone.
        ClearTrace();
        // The whole set is run here, not a single block, since the stops lie between the blocks.
        ApplyAssemblyRules7();
        TraceEnabled = false;
        // At least one entry is enough here: the row is about whether the rule was reached and
        // fired, not how often.
        EXPECT_GE(TimesTraced(7, row.fired), 1) << RuleSetTrace(7);
        // A silent later rule proves the stop. In the row without one, a single R7.70a entry
        // proves the opposite, since that rule belongs to the last block and can only be traced if
        // the set ran to its end.
        if (row.notFired)
            EXPECT_EQ(TimesTraced(7, row.notFired), 0) << RuleSetTrace(7);
        else
            EXPECT_EQ(TimesTraced(7, "R7.70a"), 1) << RuleSetTrace(7);
    }
}

}  // namespace

// Rule 62b turns down a dot stroke only for its direction string: the same
// dot read "DA" is a dot stroke in the right place, and is not taken.
TEST(Set7Blocks41To70, Rule62bRefusesADotReadingDA)
{
    // Set up by hand because the stroke's own reading has to be checked before the block runs.
    FreshPad(200);
    // The kind 82 ends at (80, 150), the place where rule 62b looks for a dot.
    ElementFromPoints(1, {{60, 40}, {140, 60}, {80, 150}}, 82);
    // The stroke goes straight down from (78, 136) to (78, 148) and then slants to (88, 158). The
    // dot accepted in the merge table, from (75, 140) to (90, 155), has no such bend.
    ElementFromPoints(2, {{78, 136}, {78, 148}, {88, 158}}, 4);
    PadElementCount = 2;
    RecognitionPass = 1;
    // Both assertions guard the meaning of the test. If the stroke stopped counting as a dot, or
    // read as another string, the block could refuse it for a different reason and the checks
    // below would still pass.
    ASSERT_TRUE(IsDotStroke(2, 2, 2));
    ASSERT_EQ(GetStrokeDirections(2), "DA");
    ruleSet7Block62();
    // Had the rule taken the dot, element 1 would now be kind 152 and element 2 absorbed, as in
    // the accepting 62b row; both kinds must be unchanged.
    EXPECT_EQ(El(1).Kind, 82);
    EXPECT_EQ(El(2).Kind, 4);
}
