// Assembly set 7, blocks 7 to 40: one drawn case per rule, each reaching
// the block it is written for and giving the kind or the radical of its
// rule, and the edge cases of those blocks that matter (the tests of the
// pass, the drawing order, the writes beside a merge).

#include "AssemblyRuleSet7TestSupport.h"

#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;
using namespace recogniser::set7;
using namespace recogniser::shorthand;   // the code words the rules write

namespace {

// The left side of a moon-like frame (kind 42) and what stands beside it.
const Drawn kLeftSide{{{60, 40}, {50, 160}}, 42};
// The upright partner that several block 7 rows share. It starts 6 right of and 2 below the top of
// kLeftSide and ends level with it at 160. What is drawn besides the two sides decides the
// outcome: alone they merge as kind 69 (7e), with one bar as kind 66 (7g), with a bent bar from
// the top they give radical 722 (7d), and with two bars radical 3660 (7f). The other 7f row draws
// these same two points as kind 3 and expects 722, so the kind counts there as well as the
// position.
const Drawn kRightSide1{{{66, 42}, {110, 160}}, 1};

// Runs each row against the single block its label names, so a row shows what that block does on
// its own and not what an earlier block of the set would leave for it. Rows that expect a merge
// stand beside near misses that differ in one respect, such as a hint, a coordinate, the drawing
// order or a further stroke. When a threshold in a rule moves, it is usually the near miss that
// tells.
TEST(Set7Blocks7To40, MergesOfTheRules)
{
    // A row gives its description, the strokes in drawing order, the number of the surviving
    // stroke, the kind it ends with, the strokes taken in and the rule's label. Then come an
    // optional step that prepares state and an optional one that checks more afterwards. The
    // survivor need not be the seed: in 12b the vertical, stroke 2, becomes kind 43 and stroke 1
    // is absorbed. A row with 0, 0 and an empty list expects no merge. A row that one rule refuses
    // may name the rule that takes it instead: an upright from 112 to 145 is under half the seed's
    // width of 80 and gives 22c, while one from 112 to 152 is exactly half and gives 22g.
    const Set7MergeCase cases[] = {
        {"7b: a hook from the top ending level with the seed",
         {kLeftSide, {{{62, 42}, {140, 42}, {140, 158}}, 19}}, 1, 35, {2}, "R7.7b"},
        {"7b: a hook from the top reaching below the seed",
         {kLeftSide, {{{62, 42}, {140, 42}, {140, 190}}, 19}}, 1, 72, {2}, "R7.7b"},
        {"7b: a hook from the top ending well above the seed's foot",
         {kLeftSide, {{{62, 42}, {140, 42}, {140, 110}}, 13}}, 1, 70, {2}, "R7.7b"},
        {"7c: a vertical below the seed", {{{{60, 60}, {50, 160}}, 42}, {{{50, 164}, {50, 200}}, 1}}, 1, 93, {2}, "R7.7c"},
        {"7c: a vertical above the seed", {{{{60, 60}, {50, 160}}, 42}, {{{60, 10}, {60, 56}}, 1}}, 1, 92, {2}, "R7.7c"},
        {"7e: the right side alone", {kLeftSide, kRightSide1}, 1, 69, {2}, "R7.7e"},
        {"7g: the sides with one bar", {kLeftSide, kRightSide1, {{{60, 100}, {100, 100}}, 2}}, 1, 66, {2}, "R7.7g"},
        {"8a: a kind 16 at the right end of a kind 32",
         {{{{40, 40}, {140, 40}, {60, 120}}, 32}, {{{140, 44}, {140, 150}, {125, 140}}, 16}}, 1, 62, {2}, "R7.8a"},
        {"9a: a bar at the foot of a kind 32",
         {{{{60, 40}, {140, 40}, {50, 120}}, 32}, {{{52, 122}, {150, 122}}, 2}}, 1, 41, {2}, "R7.9a"},
        {"9b: a vertical at the right end of a kind 47",
         {{{{50, 140}, {50, 40}, {150, 40}}, 47}, {{{150, 42}, {150, 140}}, 1}}, 1, 43, {2}, "R7.9b"},
        {"9c: a kind 16 with a kind 32", SeedWithPartner(32, 16), 1, 33, {2}, "R7.9c"},
        {"9d: a kind 48 that does not close the foot of a kind 47",
         {{{{50, 140}, {50, 40}, {150, 40}}, 47}, {{{150, 44}, {150, 90}, {100, 90}}, 48}}, 1, 69, {2}, "R7.9d"},
        {"10a: a short upright at the right end of a flat frame",
         {{{{40, 62}, {40, 50}, {160, 50}}, 47}, {{{160, 52}, {160, 90}}, 1}}, 1, 43, {2}, "R7.10a", {},
         [] { EXPECT_EQ(ShapeCode3(1), 83); }},
        {"11a: the tall bent bar drawn right after the hook, from its top",
         {{{{50, 50}, {150, 50}, {150, 150}}, 19}, {{{55, 55}, {100, 55}, {100, 170}}, 15}}, 1, 71, {2}, "R7.11a", {},
         [] { EXPECT_EQ(X(1, 2).Y, 55); }},
        {"11b: a bar from the top of a kind 13",
         {{{{50, 50}, {150, 50}, {150, 150}}, 13}, {{{52, 52}, {120, 52}}, 2}}, 1, 41, {2}, "R7.11b", {},
         [] { EXPECT_EQ(ShapeHint(1), 3708); }},
        {"11b: not a left-falling bar when the hint is 6010",
         {{{{50, 50}, {150, 50}, {150, 150}}, 13}, {{{52, 52}, {120, 60}}, 3}}, 0, 0, {}, "R7.11b",
         [] { HintCode(1) = 6010; }},
        {"11d: a kind 20 with a kind 19", SeedWithPartner(19, 20), 1, 66, {2}, "R7.11d"},
        {"11e: a kind 48 in the lower half of a kind 13", SeedWithPartner(13, 48), 1, 94, {2}, "R7.11e"},
        {"11c: an upright standing on the end of a kind 8 closes it",
         {{{{60, 40}, {60, 150}, {150, 150}}, 8}, {{{150, 60}, {150, 148}}, 1}}, 1, 40, {2}, "R7.11c"},
        {"11c: not an upright standing inside the hook",
         {{{{60, 40}, {60, 150}, {150, 150}}, 8}, {{{105, 30}, {105, 148}}, 1}}, 0, 0, {}, "R7.11c"},
        {"12a: the nearest bar at the foot of a bent bar",
         {{{{60, 50}, {140, 50}, {120, 120}}, 5}, {{{60, 122}, {120, 122}}, 2}}, 1, 42, {2}, "R7.12a"},
        {"12b: a vertical at the left; the vertical takes the seed in",
         {{{{60, 50}, {140, 50}, {120, 120}}, 20}, {{{60, 52}, {60, 122}}, 1}}, 2, 43, {1}, "R7.12b"},
        {"12c: a kind 19 round the seed",
         {{{{60, 50}, {140, 50}, {120, 120}}, 20}, {{{60, 52}, {60, 125}, {125, 125}}, 19}}, 1, 66, {2}, "R7.12c"},
        {"12d: a kind 47 ending at the foot",
         {{{{60, 50}, {140, 50}, {120, 120}}, 20}, {{{60, 160}, {60, 122}, {118, 122}}, 47}}, 1, 93, {2}, "R7.12d"},
        {"12a: nothing for a kind 5 with a bar just above it",
         {{{{60, 50}, {140, 50}, {120, 120}}, 5}, {{{60, 122}, {120, 122}}, 2}, {{{60, 30}, {140, 30}}, 2}}, 0, 0, {},
         "R7.12a"},
        {"13a: a bar ending at the top of a kind 48",
         {{{{150, 50}, {150, 150}, {50, 150}}, 48}, {{{50, 50}, {148, 50}}, 2}}, 1, 42, {2}, "R7.13a"},
        {"13a: a bar from the left ending on the upright",
         {{{{150, 50}, {150, 150}, {50, 150}}, 48}, {{{60, 100}, {148, 100}}, 2}}, 1, 42, {2}, "R7.13a"},
        {"13a: not a bar crossing it", {{{{150, 50}, {150, 150}, {50, 150}}, 48}, {{{40, 100}, {190, 100}}, 2}}, 0, 0, {},
         "R7.13a"},
        {"13b: an upright standing on the bar of a kind 48",
         {{{{150, 50}, {150, 150}, {50, 150}}, 48}, {{{50, 50}, {50, 148}}, 1}}, 1, 40, {2}, "R7.13b"},
        {"13c: a kind 47 with a kind 48", SeedWithPartner(48, 47), 1, 66, {2}, "R7.13c"},
        {"14a: a narrow kind 10 with a left-falling stroke at its left is re-kinded 17",
         {{{{50, 50}, {100, 50}, {100, 150}}, 10}, {{{60, 40}, {40, 80}}, 3}}, 1, 17, {}, "R7.14a",
         [] { ShapeCode3(1) = 38; }},
        {"14a: not once the pass has changed",
         {{{{50, 50}, {100, 50}, {100, 150}}, 10}, {{{60, 40}, {40, 80}}, 3}}, 0, 0, {}, "R7.14a",
         [] {
             // The same code as in the row above, which has the same strokes too. The changed pass
             // is then the one difference between the two, and the missing re-kinding can be put
             // down to it alone.
             ShapeCode3(1) = 38;
             // Stands in for an earlier rule having changed something in this pass. The second row
             // for block 15 uses the same flag to hold back a merge that its first row makes.
             AssemblyChanged = true;
         }},
        {"14b: an upright at the left of a wide bent bar takes it in",
         {{{{60, 50}, {160, 50}, {150, 80}}, 5}, {{{60, 52}, {60, 150}}, 1}}, 2, 43, {1}, "R7.14b"},
        {"15b: a bar closing the top of a cup", {{{{50, 50}, {50, 150}, {150, 150}, {150, 50}}, 40}, {{{52, 52}, {148, 52}}, 2}},
         1, 66, {2}, "R7.15b"},
        {"15: not once the pass has changed",
         {{{{50, 50}, {50, 150}, {150, 150}, {150, 50}}, 40}, {{{52, 52}, {148, 52}}, 2}}, 0, 0, {}, "R7.15b",
         [] { AssemblyChanged = true; }},
        {"16a: the upright joining both ends of a kind 41",
         {{{{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 41}, {{{50, 52}, {50, 148}}, 1}}, 1, 66, {2}, "R7.16a"},
        {"16a: not when another stroke starts nearer the first vertex",
         {{{{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 41}, {{{50, 58}, {50, 148}}, 1}, {{{51, 51}, {20, 90}}, 3}}, 0, 0, {},
         "R7.16a"},
        {"17a: a kind 20 with a kind 49", SeedWithPartner(49, 20), 1, 70, {2}, "R7.17a"},
        {"17b: a kind 23 with a kind 49", SeedWithPartner(49, 23), 1, 78, {2}, "R7.17b", {},
         [] { EXPECT_EQ(X(1, 2).Y, 152); }},
        {"18a: a vertical under the last corner of a kind 41",
         {{{{50, 60}, {150, 60}, {150, 150}, {50, 150}}, 41}, {{{50, 152}, {50, 200}}, 1}}, 1, 95, {2}, "R7.18a"},
        {"18b: a kind 20 ending at the first vertex of a kind 41",
         {{{{50, 60}, {150, 60}, {150, 150}}, 41}, {{{10, 10}, {50, 10}, {50, 58}}, 20}}, 1, 70, {2}, "R7.18b"},
        {"18d: a long upright from the first vertex of a kind 41",
         {{{{50, 60}, {150, 60}, {150, 100}}, 41}, {{{52, 62}, {55, 190}}, 16}}, 1, 71, {2}, "R7.18d"},
        {"20a: a kind 20, a bar and a hook drawn in that order",
         {{{{60, 20}, {120, 20}, {120, 70}}, 20}, {{{60, 60}, {118, 60}}, 2}, {{{62, 62}, {140, 62}, {140, 140}}, 13}}, 1,
         70, {2, 3}, "R7.20a"},
        {"21a: a kind 48 at the top of a kind 23",
         {{{{100, 40}, {60, 160}}, 23}, {{{102, 42}, {150, 42}, {150, 80}}, 48}}, 1, 90, {2}, "R7.21a"},
        {"21b: not with the hint 187", {{{{100, 40}, {60, 160}}, 23}, {{{102, 42}, {150, 42}}, 2}}, 0, 0, {}, "R7.21b",
         [] { HintCode(1) = 187; }},
        {"21c: a kind 47 at the foot of a kind 23",
         {{{{100, 40}, {60, 160}}, 23}, {{{62, 162}, {62, 190}, {120, 190}}, 47}}, 1, 91, {2}, "R7.21c"},
        {"22a: a kind 15 with an upright from its first vertex",
         {{{{60, 60}, {140, 60}, {70, 150}}, 15}, {{{60, 62}, {62, 150}}, 1}}, 1, 66, {2}, "R7.22a"},
        {"22b: a bar under the foot of the seed; the upright takes the seed in",
         {{{{60, 60}, {140, 60}, {140, 100}}, 12}, {{{60, 62}, {60, 150}}, 1}, {{{55, 104}, {145, 104}}, 2}}, 2, 43, {1},
         "R7.22b"},
        {"22c: a short upright under a kind 12 rising then falling takes it in",
         {{{{60, 110}, {140, 40}, {140, 130}}, 12}, {{{60, 112}, {60, 145}}, 1}}, 2, 43, {1}, "R7.22c"},
        {"22c: not with an upright half as tall as the seed is wide",
         {{{{60, 110}, {140, 40}, {140, 130}}, 12}, {{{60, 112}, {60, 152}}, 1}}, 1, 33, {2}, "R7.22g"},
        {"22e: a short left-falling stroke drawn just before a narrow seed takes it in",
         {{{{64, 48}, {54, 73}}, 3}, {{{60, 60}, {100, 60}, {100, 150}}, 12}}, 1, 31, {2}, "R7.22e"},
        {"22e: not when the stroke is drawn after the seed (22f takes it)",
         {{{{60, 60}, {100, 60}, {100, 150}}, 12}, {{{64, 48}, {54, 73}}, 3}}, 2, 62, {1}, "R7.22f"},
        {"22d: the upright reaching well below the seed",
         {{{{60, 60}, {140, 60}, {140, 100}}, 12}, {{{60, 62}, {60, 150}}, 1}}, 1, 34, {2}, "R7.22d"},
        {"22f: a left-falling stroke from the first vertex, close to it, takes the seed in",
         {{{{60, 60}, {140, 60}, {130, 100}, {135, 90}}, 12}, {{{62, 62}, {40, 105}}, 3}}, 2, 62, {1}, "R7.22f"},
        {"22g: the upright ending level with the seed",
         {{{{60, 60}, {140, 60}, {140, 150}}, 12}, {{{60, 62}, {60, 150}}, 1}}, 1, 33, {2}, "R7.22g"},
        {"23a: a bent bar, two bars and a left stroke drawn in a row",
         {{{{60, 40}, {140, 40}, {140, 160}}, 20},
          {{{62, 80}, {138, 80}}, 2},
          {{{62, 158}, {140, 158}}, 2},
          {{{60, 42}, {60, 170}}, 1}},
         1, 148, {3}, "R7.23a", {},
         [] {
             // The mark 23a leaves on its seed. The separate test for 23a further down looks for
             // this same 63 to make sure the rule did not fire, so the two have to change
             // together.
             EXPECT_EQ(TagCode(1), 63);
             // Checked along with the first tag because the kind and the absorbed stroke do not
             // show it: a rule that merged correctly but left out this write would otherwise pass.
             EXPECT_EQ(TagCode2(1), 2);
             // The upper bar must survive. Of the two bars only stroke 3, the one at the foot, is
             // taken in, and stroke 2 keeps the kind it was drawn with.
             EXPECT_EQ(El(2).Kind, 2);
         }},
        {"23b: an upright at the left of a kind 20, drawn right before it, takes it in",
         {{{{60, 42}, {60, 170}}, 1}, {{{60, 40}, {140, 40}, {140, 160}}, 20}}, 1, 43, {2}, "R7.23b"},
        {"23c: a bar at the foot of a kind 77",
         {{{{60, 40}, {140, 40}, {100, 150}}, 77}, {{{98, 152}, {160, 152}}, 2}}, 1, 68, {2}, "R7.23c"},
        {"24a: a left-falling stroke, a kind 40 and a bar inside it",
         {{{{100, 40}, {60, 160}}, 3}, {{{100, 42}, {150, 42}, {150, 160}}, 40}, {{{110, 100}, {140, 100}}, 2}}, 1, 55,
         {2, 3}, "R7.24a"},
        {"25a: a kind 42 at the foot of a kind 47",
         {{{{50, 140}, {50, 40}, {150, 40}}, 47}, {{{52, 142}, {150, 142}, {150, 190}}, 42}}, 1, 56, {2}, "R7.25a"},
        {"25a: a kind 53 with a bar at its foot and a stroke from its corner",
         {{{{100, 40}, {90, 50}, {90, 150}}, 53}, {{{92, 152}, {150, 152}}, 2}, {{{92, 51}, {150, 60}}, 2}}, 1, 54, {2},
         "R7.25a"},
        {"25a: not a lone kind 53", {{{{100, 40}, {90, 50}, {90, 150}}, 53}, {{{92, 152}, {150, 152}}, 2}}, 0, 0, {},
         "R7.25a"},
        {"26a: a kind 47, a bar at its foot and a kind 20",
         {{{{50, 140}, {50, 40}, {150, 40}}, 47}, {{{52, 142}, {150, 142}}, 2}, {{{152, 144}, {190, 144}, {190, 190}}, 20}}, 1,
         56, {2, 3}, "R7.26a"},
        {"27a: a kind 54 with an upright", SeedWithPartner(54, 1, true), 1, 55, {2}, "R7.27a"},
        {"27b: a kind 20 with a kind 54", SeedWithPartner(54, 20), 1, 56, {2}, "R7.27b"},
        {"28a: a bar at the last vertex of a kind 55", SeedWithPartner(55, 2, false, true), 1, 56, {2}, "R7.28a"},
        {"29a: a left- and a right-falling stroke from one start, drawn in a row",
         {{{{100, 40}, {50, 140}}, 3}, {{{100, 42}, {150, 140}}, 4}}, 1, 29, {2}, "R7.29a"},
        {"29a: not when the two only start near each other",
         {{{{100, 40}, {50, 140}}, 3}, {{{115, 52}, {150, 140}}, 4}}, 0, 0, {}, "R7.29a"},
        {"30a: a kind 13 with a kind 32", SeedWithPartner(32, 13), 1, 36, {2}, "R7.30a"},
        {"30b: a kind 16 with a kind 37", SeedWithPartner(37, 16), 1, 62, {2}, "R7.30b"},
        {"32a: an upright with a kind 48", SeedWithPartner(48, 1, true), 1, 73, {2}, "R7.32a"},
        {"33a: a vertical with a kind 47", SeedWithPartner(47, 1, true), 1, 73, {2}, "R7.33a"},
        {"34a: a kind 48 from the left of a kind 26",
         {{{{60, 60}, {140, 60}, {140, 64}}, 26}, {{{62, 62}, {62, 120}, {120, 120}}, 48}}, 1, 86, {2}, "R7.34a"},
        {"34b: a kind 47 standing on the right end of a kind 26",
         {{{{60, 60}, {140, 60}, {140, 64}}, 26}, {{{140, 58}, {140, 20}, {190, 20}}, 47}}, 1, 88, {2}, "R7.34b"},
        {"34d: four strokes into one frame",
         {{{{60, 60}, {140, 60}, {140, 62}}, 26},
          {{{140, 10}, {140, 58}}, 1},
          {{{142, 12}, {180, 12}, {180, 100}}, 20},
          {{{60, 62}, {60, 100}}, 1}},
         1, 89, {2, 3, 4}, "R7.34d", {}, {}, 2},
        {"35a: a kind 20 with a kind 74", SeedWithPartner(74, 20), 1, 88, {2}, "R7.35a"},
        {"35b: a kind 19 with a kind 74", SeedWithPartner(74, 19), 1, 86, {2}, "R7.35b"},
        {"35c: a vertical with a kind 74", SeedWithPartner(74, 1, true), 1, 85, {2}, "R7.35c"},
        {"36a: a bar at the top of a kind 73, to the left",
         {{{{60, 40}, {60, 160}}, 73}, {{{60, 42}, {20, 42}}, 2}}, 1, 93, {2}, "R7.36a"},
        {"36b: a kind 8 with a kind 73", SeedWithPartner(73, 8), 1, 91, {2}, "R7.36b"},
        {"36c: a kind 20 with a kind 73", SeedWithPartner(73, 20), 1, 90, {2}, "R7.36c"},
        {"36d: a bar meeting a kind 73 away from its top", SeedWithPartner(73, 2, false, true), 1, 85, {2}, "R7.36d"},
        {"37a: a kind 21 with an upright", SeedWithPartner(21, 1, true), 1, 36, {2}, "R7.37a"},
        {"38a: a vertical with a kind 92", SeedWithPartner(92, 1, true), 1, 91, {2}, "R7.38a"},
        {"38b: a kind 13 with a kind 92", SeedWithPartner(92, 13), 1, 78, {2}, "R7.38b", {},
         [] { EXPECT_EQ(X(1, 2).Y, 152); }},
        {"39a: a kind 41 with a kind 23", SeedWithPartner(23, 41), 1, 78, {2}, "R7.39a"},
        {"40a: a kind 102 with a kind 19", SeedWithPartner(19, 102), 1, 78, {2}, "R7.40a"},
    };
    // Indexed directly by block number, so the seven null entries for 0 to 6 are padding that puts
    // ruleSet7Block7 at index 7. The last index is 40. A row labelled for a block outside 7 to 40
    // would pick a null pointer or read past the end, so the table has to grow before such a row
    // is added. The blocks take no arguments and return nothing: they work on the shared
    // recogniser state that the row sets up.
    void (*const blocks[])() = {nullptr,         nullptr,         nullptr,         nullptr,         nullptr,
                                nullptr,         nullptr,         ruleSet7Block7,  ruleSet7Block8,  ruleSet7Block9,
                                ruleSet7Block10, ruleSet7Block11, ruleSet7Block12, ruleSet7Block13, ruleSet7Block14,
                                ruleSet7Block15, ruleSet7Block16, ruleSet7Block17, ruleSet7Block18, ruleSet7Block19,
                                ruleSet7Block20, ruleSet7Block21, ruleSet7Block22, ruleSet7Block23, ruleSet7Block24,
                                ruleSet7Block25, ruleSet7Block26, ruleSet7Block27, ruleSet7Block28, ruleSet7Block29,
                                ruleSet7Block30, ruleSet7Block31, ruleSet7Block32, ruleSet7Block33, ruleSet7Block34,
                                ruleSet7Block35, ruleSet7Block36, ruleSet7Block37, ruleSet7Block38, ruleSet7Block39,
                                ruleSet7Block40};
    // The rows are independent drawings, and their order follows the rule numbers only roughly.
    // Several rows may carry the same label, so the description is what tells them apart.
    for (const Set7MergeCase& c : cases) {
        // The block is the number in the rule's label (R7.12a is block 12).
        const int block = std::atoi(c.label + 3);
        // Adding 3 skips the "R7." of the label, and atoi stops at the first character that is not
        // a digit, so "12a" yields 12. Rows that expect nothing need a proper label too, because
        // it is the only thing that selects their block.
        RunSet7MergeCase(c, blocks[block]);
    }
}

// Covers the rules that end in a recognised radical instead of a merged stroke. Each row names its
// block directly, so nothing is worked out from the label here, and a new row needs both the right
// label and the right function.
TEST(Set7Blocks7To40, RadicalsOfTheRules)
{
    // A row holds the description, the strokes, the expected radical code, the rule's label and
    // the stroke numbers, which here are all the strokes drawn. Some pairs pin a limit. The cup of
    // 15a has its sides at 50 and 150: a bar from 52 to 148 comes within 2 of each and gives 3660,
    // while one from 68 to 132 stays 18 clear and gives 1029. In 22f the stroke starts at 78 on a
    // seed running from 60 to 140, so 18 of 80 along, and yields radical 117; the merge row starts
    // it at 62 and gets kind 62.
    const struct {
        RuleSetCase c;
        void (*block)();
    } cases[] = {
        {{"7a: a hook from the top with a bar inside",
          {kLeftSide, {{{62, 42}, {140, 42}, {140, 158}}, 19}, {{{80, 100}, {120, 100}, {120, 110}}, 20}},
          227, "R7.7a", {1, 2, 3}},
         ruleSet7Block7},
        {{"7d: the right side with a bent bar from its top",
          {kLeftSide, kRightSide1, {{{68, 44}, {140, 44}, {140, 160}}, 15}}, 722, "R7.7d", {1, 2, 3}},
         ruleSet7Block7},
        {{"7f: a left-falling right side and two bars between",
          {kLeftSide, {{{66, 42}, {110, 160}}, 3}, {{{60, 80}, {100, 80}}, 2}, {{{60, 120}, {100, 120}}, 2}},
          722, "R7.7f", {1, 2, 3, 4}},
         ruleSet7Block7},
        {{"7f: an upright right side and two bars between",
          {kLeftSide, kRightSide1, {{{60, 80}, {100, 80}}, 2}, {{{60, 120}, {100, 120}}, 2}}, 3660, "R7.7f", {1, 2, 3, 4}},
         ruleSet7Block7},
        {{"18c: a vertical through a kind 41",
          {{{{60, 60}, {140, 60}, {140, 120}, {60, 120}}, 41}, {{{100, 30}, {100, 190}}, 1}}, 46, "R7.18c", {1, 2}},
         ruleSet7Block18},
        {{"19a: a hook, a kind 20 and a kind 42 at its top",
          {{{{60, 40}, {140, 40}, {140, 160}}, 19}, {{{142, 162}, {180, 162}, {180, 190}}, 20}, {{{62, 42}, {50, 160}}, 42}},
          227, "R7.19a", {1, 2, 3}},
         ruleSet7Block19},
        {{"15a: a bar across the top of a cup reaching its sides, and one above it",
          {{{{50, 30}, {50, 150}, {150, 150}, {150, 30}}, 40}, {{{52, 45}, {148, 45}}, 2}, {{{70, 38}, {130, 38}}, 2}}, 3660,
          "R7.15a", {1, 2, 3}},
         ruleSet7Block15},
        {{"15a: both bars standing clear of the sides",
          {{{{50, 30}, {50, 150}, {150, 150}, {150, 30}}, 40}, {{{68, 45}, {132, 45}}, 2}, {{{75, 38}, {125, 38}}, 2}}, 1029,
          "R7.15a", {1, 2, 3}},
         ruleSet7Block15},
        {{"18e: a kind 48 and a kind 20 inside a kind 41, nothing from above",
          {{{{50, 60}, {150, 60}, {150, 150}, {60, 150}}, 41},
           {{{52, 62}, {52, 140}, {45, 140}}, 48},
           {{{55, 120}, {90, 120}, {62, 152}}, 20}},
          227, "R7.18e", {1, 2, 3}},
         ruleSet7Block18},
        {{"22f: a left-falling stroke from the first vertex, a fifth of the width along",
          {{{{60, 60}, {140, 60}, {130, 100}, {135, 90}}, 12}, {{{78, 62}, {58, 105}}, 3}}, 117, "R7.22f", {1, 2}},
         ruleSet7Block22},
        {{"31a: a kind 150, a bent bar and a bar across it, in order",
          {{{{60, 40}, {60, 90}, {140, 90}}, 150},
           {{{60, 92}, {60, 160}, {140, 160}, {140, 190}}, 20},
           {{{40, 130}, {100, 130}}, 2}},
          1090, "R7.31a", {1, 2, 3}},
         ruleSet7Block31},
    };
    // The 7 is the number of the rule set and matches the "R7." labels. The row type has no name,
    // so the loop variable is declared with auto.
    for (const auto& row : cases)
        RunRuleSetCase(7, row.c, row.block, true);
}

// Rule 18c writes its word only into a radical it added: the hint 3708
// travels into the new radical; with every slot in use nothing changes.
TEST(Set7Blocks7To40, TheHintOf18cGoesIntoTheNewRadicalOnly)
{
    // The round with a free slot runs first and shows that the drawing does fire 18c. Without it,
    // the unchanged table in the second round could just as well mean that the rule never matched.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "every slot in use" : "a free slot");
        // Both rounds start from a fresh pad, so strokes changed by the block in the first round
        // cannot affect the second.
        FreshPad(200);
        // The same two strokes as in the 18c row of the radicals table: a frame from 60 down to
        // 120, and a vertical from 30 to 190 that passes through both its top and its bottom.
        ElementFromPoints(1, {{60, 60}, {140, 60}, {140, 120}, {60, 120}}, 41);
        ElementFromPoints(2, {{100, 30}, {100, 190}}, 1);
        PadElementCount = 2;
        // Has to come before the slots are filled. The filling sets only Code, and the check at
        // the end expects every VariantCode to be 0, so anything left from the first round, which
        // wrote 3708 into slot 1, must be gone.
        ClearRecognizedRadicals();
        if (full) {
            // Slots count from 1, and 100 is the last one. The filler code 5 differs from the 46
            // that 18c adds.
            for (int r = 1; r <= 100; ++r)
                RecognizedRadicals[r].Code = 5;
            // The index of the last slot in use is what marks the table as full; filling the
            // entries alone would leave it at its cleared value.
            CurrentRadical = 100;
        }
        // Set on the seed, stroke 1, before the block runs, because the rule carries the hint from
        // there into the radical.
        ShapeHint(1) = 3708;
        ruleSet7Block18();
        if (full) {
            // Still 100 means that no radical was added and that the index did not run past the
            // last slot.
            EXPECT_EQ(CurrentRadical, 100);
            // Goes through every slot, the last one above all: a rule that wrote to the current
            // radical without asking whether its own had been added would put 3708 into slot 100,
            // over an unrelated entry.
            for (int r = 1; r <= 100; ++r)
                EXPECT_EQ(RecognizedRadicals[r].VariantCode, 0) << r;
        } else {
            // An ASSERT, because the next two checks read slot 1 and mean nothing unless a radical
            // was added. On failure it leaves the whole test, so the round with the full table is
            // not run either.
            ASSERT_EQ(CurrentRadical, 1);
            EXPECT_EQ(RecognizedRadicals[1].Code, 46);
            // The word starts out on the stroke and must arrive unchanged in the radical's
            // VariantCode.
            EXPECT_EQ(RecognizedRadicals[1].VariantCode, 3708);
        }
    }
}

// Rule 23a needs three strokes after the seed: a seed among the last three
// is never taken, even with its left stroke drawn just before it.
TEST(Set7Blocks7To40, Rule23aNeedsThreeStrokesAfterTheSeed)
{
    // The shapes are those of the 23a row in the merge table, with the left stroke moved from the
    // end to the front. There the seed is stroke 1 with three strokes after it; here it is stroke
    // 2 with only two.
    FreshPad(200);
    ElementFromPoints(1, {{60, 42}, {60, 170}}, 1);
    ElementFromPoints(2, {{60, 40}, {140, 40}, {140, 160}}, 20);
    ElementFromPoints(3, {{62, 80}, {138, 80}}, 2);
    ElementFromPoints(4, {{62, 158}, {140, 158}}, 2);
    // With four strokes and the seed at 2, the third stroke after it would have to be number 5,
    // which does not exist.
    PadElementCount = 4;
    // Tracing has to be on while the block runs, since the first check counts trace entries. With
    // it off, the count would be 0 whatever the rule did.
    TraceEnabled = true;
    ClearTrace();
    ruleSet7Block23();
    // The flag is global, so it is switched off again before the test ends. The entries already
    // collected stay readable for the checks below.
    TraceEnabled = false;
    // Only 23a is ruled out, not every merge: strokes 1 and 2 are the very pair that the 23b row
    // merges as kind 43, and their kinds are left unchecked here.
    EXPECT_EQ(TimesTraced(7, "R7.23a"), 0) << RuleSetTrace(7);
    // 63 is the tag the merge table expects on the seed after 23a, and the seed is stroke 2 in
    // this drawing.
    EXPECT_NE(TagCode(2), 63);
    // Stroke 4 is the bar at the foot, the one 23a takes in when it fires. Its survival shows that
    // the rule did not do half its work without leaving a trace.
    EXPECT_NE(El(4).Kind, KindAbsorbed);
}

// Rule 20a merges only strokes drawn kind 20, bar, hook one after another;
// drawn in another order they are watched.
TEST(Set7Blocks7To40, Rule20aWatchesAnOtherDrawingOrder)
{
    // The three shapes of the 20a row in exactly the reverse order: the hook is stroke 1, the bar
    // 2 and the kind 20 stroke 3. The positions are unchanged, so the drawing order alone keeps
    // them from merging as kind 70.
    FreshPad(200);
    ElementFromPoints(1, {{62, 62}, {140, 62}, {140, 140}}, 13);
    ElementFromPoints(2, {{60, 60}, {118, 60}}, 2);
    ElementFromPoints(3, {{60, 20}, {120, 20}, {120, 70}}, 20);
    PadElementCount = 3;
    // Set by hand because the block is called directly here, not through the whole chain.
    RecognitionPass = 1;
    ruleSet7Block20();
    // In the merging order this stroke would be the survivor and become kind 70. Keeping kind 20
    // shows that the rule held back.
    EXPECT_EQ(El(3).Kind, 20);
    // The hook would be absorbed by the merge, so its unchanged kind shows that it is still a
    // stroke of its own.
    EXPECT_EQ(El(1).Kind, 13);
    // One watched stroke out of the three is enough. The test shows that the rule noticed the
    // group and did not pass over it, but leaves open which of the strokes it marks.
    EXPECT_TRUE(IsWatchedElement(1) || IsWatchedElement(2) || IsWatchedElement(3));
}

}  // namespace
