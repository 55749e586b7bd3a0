// Combination set 4, blocks 1 to 92, on radicals placed directly in the
// table (whichever assembly rules would have made them), the whole kanji
// some of them name, and the first half's recounts and break checks.

#include "combination/CombinationSetsTestSupport.h"
#include "RecogniserTestSupport.h"

#include "recogniser/combination/set4/CombinationSet4Blocks.h"
#include "recogniser/combination/set4/CombinationSet4Parts.h"
#include "recogniser/PadServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace recogniser;
using namespace recogniser::cset4;
using namespace rectest;

namespace {

using Placed = PlacedRadical;

// The user refused `code` for exactly these elements.
void refuse(int code, std::initializer_list<int> elements)
{
    // Row 1 is emptied first, so that a longer refusal written earlier leaves no elements behind
    // the new ones.
    DisallowedCombinations[1] = {};
    DisallowedCombinations[1][1] = code;
    // Place 1 holds the code, so the counter starts there and is raised before each write.
    // refuse(3006, {1, 2}) gives 3006 in place 1, element 1 in place 2 and element 2 in place 3.
    int k = 1;
    for (int e : elements)
        DisallowedCombinations[1][++k] = e;
}

using Block = void (*)(CombinationContext&);

// One scene and what it must leave behind. The radicals are placed in the order listed, so the
// first is in slot 1 and, with one stroke each, owns element 1. That is why the numbers in members
// can be read as positions in rads. With two radicals placed, a join lands in slot 3.
struct Case {
    // Shown with each failure of the case, so it should tell the scene and the expected result.
    const char* what;
    // Called once per case, so a result never depends on another block having run first.
    Block block;
    // The order matters: the radical a block starts from is mostly listed first, wherever it
    // stands on the pad, and prepare addresses slots and elements by these positions.
    std::vector<Placed> rads;
    // May be left empty. It runs when the radicals are already in the table, so it can change
    // their records.
    std::function<void()> prepare;   // member fields, modes, refusals
    // Usually the first slot after the placed ones, where a join would land. With three radicals
    // and no join expected, slot 4 must still be empty. It can also name a placed radical, to show
    // that it stayed as it was.
    int slot;                        // the slot to look at afterwards
    int code;                        // its code then (0: nothing made there)
    // Element numbers in the order in which the join must store them. Left empty, the members are
    // not checked at all.
    std::vector<int> members;        // its member elements, when a join
};

// Runs each case on a fresh pad and compares one slot of the global table with the expectation.
// run builds the scene and calls the block; check calls run and then reads the table, which stays
// as the block left it, so a test can look at further fields after check returns.
class CombinationSet4FirstHalf : public ::testing::Test {
protected:
    // Needed by the tests that place their radicals themselves; run makes its own fresh pad for
    // every case.
    void SetUp() override { FreshPad(200); }
    void TearDown() override
    {
        // The hooks are global, and one test installs a lambda that refers to its own local
        // variables. Left in place, it would be called by a later test after those variables are
        // gone.
        PadServices() = PadServiceHooks{};
        // Tracing is switched on by run and is global as well, so it is switched off here for the
        // tests that follow.
        TraceEnabled = false;
        ResetRecogniserState();
    }
    // The order is fixed: radicals first, then prepare, which edits their records, then the
    // recount, so that the context covers the placed slots, and the block last.
    static void run(const Case& c)
    {
        // A test calls this once per case while SetUp runs once per test, so the previous case's
        // radicals have to be cleared here.
        FreshPad(200);
        TraceEnabled = true;
        // Entries of an earlier case could otherwise satisfy the search that check makes for a
        // join into the same code.
        ClearTrace();
        PlaceRadicals(c.rads);
        // Most cases give no preparation, and calling an empty std::function throws.
        if (c.prepare)
            c.prepare();
        CombinationContext ctx;
        // A new context knows nothing of the placed radicals; the recount sets the slot count that
        // the block works with.
        RecountRadicals(ctx);
        c.block(ctx);
    }
    // The checks do not stop at the first mismatch, so a failing case still reports its code,
    // members and trace together, and the loop goes on to the next case.
    static void check(const Case& c)
    {
        // Adds the description to every failure below, without which a failing row of the big
        // tables could not be told from the others.
        SCOPED_TRACE(c.what);
        run(c);
        // The slot is read after the block has run; where nothing was made the code there is
        // expected to be 0.
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code);
        // Members counts from 1 and the expectation from 0, hence the shift by one.
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << "member " << k + 1;
        // The place after the last expected member must be 0. Without this, a join that took one
        // stroke too many would pass, since the loop above compares just the listed ones.
        if (!c.members.empty()) {
            EXPECT_EQ(r.Members[c.members.size() + 1], 0);
        }
        // A trace entry is asked for when the case expects a new radical: a positive code in a
        // slot after the placed ones. A case that looks at slot 1, such as the refused 3007, or
        // one that expects 0 is left out.
        if (c.code > 0 && c.slot > int(c.rads.size())) {
            // The join is in the trace under its block's label.
            bool traced = false;
            // An entry counts when it belongs to this set and its text names the result, for
            // instance "into 1363" for the first case.
            for (const TraceEntry& t : RecogniserTrace)
                traced = traced || (t.ruleSet == TraceSet && t.what.find("into " + std::to_string(c.code)) != std::string::npos);
            EXPECT_TRUE(traced);
        }
    }
};

// Boxes used again and again: a left and a right half of one row, an upper
// and a lower one of one column, and a radical well away from the rest.
constexpr Placed lhs(int code) { return {code, 40, 60, 95, 160}; }
// The two halves cover the same rows, 60 to 160, and leave a gap of 10 between 95 and 105. A case
// thus says left or right by the helper it uses, while the order of the list still decides the
// slots.
constexpr Placed rhs(int code) { return {code, 105, 60, 160, 160}; }
// Upper and lower share the columns 60 to 140, with 10 rows free between 90 and 100.
constexpr Placed upper(int code) { return {code, 60, 40, 140, 90}; }
constexpr Placed lower(int code) { return {code, 60, 100, 140, 180}; }
// Overlaps none of the four boxes above, so it takes no part in a join by its position. It serves
// the rules that ask whether any other radical is on the pad.
const Placed far8{8, 180, 180, 195, 195};

// Each positive case proves the result code, the slot, the order of the members and the trace
// entry. The cases marked "nothing" mostly repeat a positive one with a single change, such as a
// missing partner, a swapped side or a moved key point, so that they show the condition which
// stopped the join.
TEST_F(CombinationSet4FirstHalf, BlocksOneToFortyFiveGiveTheirCodes)
{
    // The member lists show whose strokes come first. For the 573 over the 61 it is {2, 1}, the
    // partner before the seed, while the 1331 over the same 61 gives {1, 2}. In block 10 the 628s
    // start at row 100: a key point at row 60 is above them and they join, one at row 120 is not
    // and they stay apart. An extra radical far away stops the tick joins of blocks 15 and 24,
    // unless SequenceMode is set for block 24, but it is what the 47 with the 117 needs in block
    // 34.
    const Case cases[] = {
        // Block 1: a 76 and what stands to its right.
        {"76 + 1 -> 1363", combinationSet4Block1, {lhs(76), rhs(1)}, {}, 3, 1363, {1, 2}},
        {"2085 + 3732 -> 3197", combinationSet4Block1, {lhs(2085), rhs(3732)}, {}, 3, 3197, {1, 2}},
        {"76 + 3132 with a 121 under both -> 1246", combinationSet4Block1,
         {{76, 40, 40, 95, 100}, {3132, 105, 40, 160, 100}, {121, 40, 110, 160, 170}}, {}, 4, 1246, {1, 2, 3}},
        {"76 + 3132 alone -> 1619", combinationSet4Block1, {lhs(76), rhs(3132)}, {}, 3, 1619, {1, 2}},
        {"76 + 155 with no 2140 above -> 3116", combinationSet4Block1, {lhs(76), rhs(155)}, {}, 3, 3116, {1, 2}},
        {"76 + 521 -> 3518", combinationSet4Block1, {lhs(76), rhs(521)}, {}, 3, 3518, {1, 2}},
        {"76 + 521 with a radical right of it -> nothing", combinationSet4Block1,
         {lhs(76), rhs(521), {8, 170, 60, 190, 160}}, {}, 4, 0, {}},
        {"76 + 540 -> 3568", combinationSet4Block1, {lhs(76), rhs(540)}, {}, 3, 3568, {1, 2}},
        {"76 + 1 on its left -> nothing", combinationSet4Block1, {rhs(76), lhs(1)}, {}, 3, 0, {}},
        // Block 2: a 2149 and what stands to its right; a 474 needs a 2094 on the left.
        {"2149 + 88 -> 1356", combinationSet4Block2, {lhs(2149), rhs(88)}, {}, 3, 1356, {1, 2}},
        {"3725 + 2149 -> 3118", combinationSet4Block2, {lhs(3725), rhs(2149)}, {}, 3, 3118, {1, 2}},
        {"2094 | 2149 | 474 -> 1462", combinationSet4Block2,
         {{2094, 10, 60, 45, 160}, {2149, 55, 60, 100, 160}, {474, 110, 60, 155, 160}}, {}, 4, 1462, {2, 3, 1}},
        {"2149 + 474 without the 2094 -> nothing", combinationSet4Block2, {lhs(2149), rhs(474)}, {}, 3, 0, {}},
        // Block 3: a 61 and its partner above, below or beside it.
        {"61 over 85 -> 1671", combinationSet4Block3, {upper(61), lower(85)}, {}, 3, 1671, {1, 2}},
        {"61 over 246 -> 977", combinationSet4Block3, {upper(61), lower(246)}, {}, 3, 977, {1, 2}},
        {"573 over 61 -> 3024, the 573 first", combinationSet4Block3, {lower(61), upper(573)}, {}, 3, 3024, {2, 1}},
        {"1331 over 61 -> 68", combinationSet4Block3, {lower(61), upper(1331)}, {}, 3, 68, {1, 2}},
        {"211 over 61 -> 94", combinationSet4Block3, {lower(61), upper(211)}, {}, 3, 94, {1, 2}},
        // Block 4: an 8 and its partner.
        {"8 over 81 -> 666", combinationSet4Block4, {upper(8), lower(81)}, {}, 3, 666, {1, 2}},
        {"213 over 8 -> 583", combinationSet4Block4, {lower(8), upper(213)}, {}, 3, 583, {1, 2}},
        {"1809 + 506 beside -> 1270", combinationSet4Block4, {lhs(1809), rhs(506)}, {}, 3, 1270, {1, 2}},
        // Block 5: a 163 under a 1112, or under a stroke close above it.
        {"1112 over 163 -> 3130", combinationSet4Block5, {lower(163), upper(1112)}, {}, 3, 3130, {1, 2}},
        {"13 just above 163 -> 3129", combinationSet4Block5, {lower(163), {13, 95, 40, 105, 95}}, {}, 3, 3129, {1, 2}},
        // Block 6: the 722 group side by side.
        {"722 + 117 -> 126", combinationSet4Block6, {lhs(722), rhs(117)}, {}, 3, 126, {1, 2}},
        {"3704 + 3704 -> 3703", combinationSet4Block6, {lhs(3704), rhs(3704)}, {}, 3, 3703, {1, 2}},
        {"722 + 1029 -> 1210", combinationSet4Block6, {lhs(722), rhs(1029)}, {}, 3, 1210, {1, 2}},
        {"3704 + 722 -> 1210", combinationSet4Block6, {lhs(3704), rhs(722)}, {}, 3, 1210, {1, 2}},
        // Block 7: a 424 over a 20 with 71 and 59 at its sides and a 45 below.
        {"71 | 424 | 59 over 20 over 45 -> 3157", combinationSet4Block7,
         {{424, 60, 40, 140, 90}, {20, 60, 100, 140, 150}, {71, 10, 40, 45, 90}, {59, 155, 40, 190, 90},
          {45, 60, 160, 140, 190}},
         {}, 6, 3157, {}},
        {"424 over 20 without the 45 -> nothing", combinationSet4Block7,
         {{424, 60, 40, 140, 90}, {20, 60, 100, 140, 150}, {71, 10, 40, 45, 90}, {59, 155, 40, 190, 90}}, {}, 5, 0, {}},
        // Blocks 8 and 9.
        {"2094 + 443 -> 1660", combinationSet4Block8, {lhs(2094), rhs(443)}, {}, 3, 1660, {1, 2}},
        {"524 + 900 -> 1271", combinationSet4Block9, {lhs(524), rhs(900)}, {}, 3, 1271, {1, 2}},
        // Block 10: two 628 inside a 22 or 849, either side of its key point.
        {"849 + two 628 -> 1385", combinationSet4Block10,
         {{849, 40, 40, 160, 180}, {628, 60, 100, 95, 140}, {628, 105, 100, 140, 140}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 60}; }, 4, 1385, {1, 2, 3}},
        {"22 + two 628 -> 1386", combinationSet4Block10,
         {{22, 40, 40, 160, 180}, {628, 60, 100, 95, 140}, {628, 105, 100, 140, 140}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 60}; }, 4, 1386, {1, 2, 3}},
        {"22 + two 628 + 421 on top -> 627", combinationSet4Block10,
         {{22, 40, 40, 160, 180}, {628, 60, 100, 95, 140}, {628, 105, 100, 140, 140}, {421, 60, 10, 140, 35}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 60}; }, 5, 627, {1, 2, 3, 4}},
        {"849 + 628 above its key point -> nothing", combinationSet4Block10,
         {{849, 40, 40, 160, 180}, {628, 60, 100, 95, 140}, {628, 105, 100, 140, 140}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 120}; }, 4, 0, {}},
        // Block 11.
        {"253 over 1855 with a 387 inside -> 1681", combinationSet4Block11,
         {lower(1855), upper(253), {387, 80, 120, 120, 170}}, {}, 4, 1681, {1, 2, 3}},
        // Block 12: the pair the final set marked 77 and 78, over a 272.
        {"77 + 78 over 272 -> 2120", combinationSet4Block12,
         {{8, 20, 40, 60, 90}, {8, 80, 40, 140, 90}, {272, 80, 100, 140, 180}},
         [] { PadElements[1].Tags(5) = 77; PadElements[2].Tags(5) = 78; }, 4, 2120, {1, 2, 3}},
        {"77 without its 78 -> nothing", combinationSet4Block12,
         {{8, 20, 40, 60, 90}, {8, 80, 40, 140, 90}, {272, 80, 100, 140, 180}},
         [] { PadElements[1].Tags(5) = 77; }, 4, 0, {}},
        // Block 13: 61 | 1035 | 175.
        {"61 | 1035 | 175 -> 3095", combinationSet4Block13,
         {{1035, 70, 60, 120, 160}, {61, 10, 60, 60, 160}, {175, 130, 60, 180, 160}}, {}, 4, 3095, {1, 2, 3}},
        // Block 14: two 69 in a row and a tick under both.
        {"69 69 and a long tick -> 781", combinationSet4Block14,
         {{69, 40, 60, 90, 120}, {69, 110, 60, 160, 120}, {199, 30, 88, 170, 92}}, {}, 4, 781, {1, 2, 3}},
        // Block 15: a 261 or 294 with a tick above and nothing else.
        {"tick over 261 -> 7019", combinationSet4Block15, {{261, 60, 60, 140, 180}, {19, 95, 40, 105, 50}}, {}, 3, 7019, {1, 2}},
        {"tick over 294 -> 8050", combinationSet4Block15, {{294, 60, 60, 140, 180}, {19, 95, 40, 105, 50}}, {}, 3, 8050, {1, 2}},
        {"tick over 261 with another radical -> nothing", combinationSet4Block15,
         {{261, 60, 60, 140, 180}, {19, 95, 40, 105, 50}, far8}, {}, 4, 0, {}},
        // Blocks 16 to 19: a seed over one partner.
        {"753 over 105 -> 1679", combinationSet4Block16, {upper(753), lower(105)}, {}, 3, 1679, {1, 2}},
        {"681 over 3164 -> 3578", combinationSet4Block17, {upper(681), lower(3164)}, {}, 3, 3578, {1, 2}},
        {"1712 over 1176 -> 3624", combinationSet4Block18, {upper(1712), lower(1176)}, {}, 3, 3624, {1, 2}},
        {"301 over 552 -> 1423", combinationSet4Block19, {upper(301), lower(552)}, {}, 3, 1423, {1, 2}},
        {"552 over 301 -> nothing", combinationSet4Block19, {lower(301), upper(552)}, {}, 3, 0, {}},
        {"3007 over 972 -> 3006", combinationSet4Block20, {upper(3007), lower(972)}, {}, 3, 3006, {1, 2}},
        // Blocks 22 to 28.
        {"17 + 13 high on its right -> 474", combinationSet4Block22, {{17, 40, 40, 95, 180}, {13, 105, 40, 115, 100}}, {},
         3, 474, {1, 2}},
        {"1737 over 47 -> 749", combinationSet4Block23, {upper(1737), lower(47)}, {}, 3, 749, {1, 2}},
        {"tick over a lone 302 -> 303", combinationSet4Block24, {{302, 60, 60, 140, 180}, {19, 95, 40, 105, 50}}, {}, 3, 303,
         {1, 2}},
        {"tick over 302 with another radical -> nothing", combinationSet4Block24,
         {{302, 60, 60, 140, 180}, {19, 95, 40, 105, 50}, far8}, {}, 4, 0, {}},
        {"tick over 302 with another radical, sequence mode -> 303", combinationSet4Block24,
         {{302, 60, 60, 140, 180}, {19, 95, 40, 105, 50}, far8}, [] { SequenceMode = true; }, 4, 303, {1, 2}},
        {"722 over 1029 -> 1784", combinationSet4Block25, {upper(722), lower(1029)}, {}, 3, 1784, {1, 2}},
        {"321 over 85 -> 1438", combinationSet4Block26, {upper(321), lower(85)}, {}, 3, 1438, {1, 2}},
        {"tick over 321 -> 290, the tick first", combinationSet4Block26, {{321, 60, 60, 140, 180}, {19, 95, 40, 105, 50}},
         {}, 3, 290, {2, 1}},
        {"573 over 22 -> 3539", combinationSet4Block27, {upper(573), lower(22)}, {}, 3, 3539, {1, 2}},
        {"155 over 155 -> 1411", combinationSet4Block28, {upper(155), lower(155)}, {}, 3, 1411, {1, 2}},
        // Block 29: a stroke directly above the top third of a 245.
        {"13 over 245 -> 3732", combinationSet4Block29, {{245, 60, 60, 140, 180}, {13, 95, 20, 105, 55}}, {}, 3, 3732, {1, 2}},
        // Blocks 30 and 31.
        {"43 with a 160 hanging from its left -> 3732", combinationSet4Block30, {{43, 60, 40, 140, 100}, {160, 41, 70, 81, 150}},
         {}, 3, 3732, {1, 2}},
        {"95 + 95 -> 1401", combinationSet4Block31, {lhs(95), rhs(95)}, {}, 3, 1401, {1, 2}},
        // Block 32: a one-stroke 2140 over a tick or a 565.
        {"2140 over a tick -> 435", combinationSet4Block32, {{2140, 60, 40, 140, 80}, {19, 95, 85, 105, 95}}, {}, 3, 435, {1, 2}},
        {"2140 over 565 -> 57", combinationSet4Block32, {{2140, 60, 40, 140, 80}, {565, 60, 85, 140, 150}}, {}, 3, 57, {1, 2}},
        {"2140 over 565: the withdrawn pair is not joined again", combinationSet4Block32,
         {{2140, 60, 40, 140, 80}, {565, 60, 85, 140, 150}}, {}, 4, 0, {}},
        // Block 33: a 165 round a 128 at its foot.
        {"165 + 128 -> 1479", combinationSet4Block33, {{165, 40, 40, 160, 180}, {128, 60, 120, 140, 170}}, {}, 3, 1479, {1, 2}},
        // Block 34: a 47 and its many partners.
        {"47 + 182 -> 3370", combinationSet4Block34, {lhs(47), rhs(182)}, {}, 3, 3370, {1, 2}},
        {"47 + 1025 inside -> 1885", combinationSet4Block34, {{47, 40, 40, 160, 180}, {1025, 80, 80, 120, 120}}, {}, 3, 1885,
         {1, 2}},
        {"47 + 117 with a third radical -> 3370", combinationSet4Block34, {lhs(47), rhs(117), far8}, {}, 4, 3370, {1, 2}},
        {"47 + 117 alone -> nothing", combinationSet4Block34, {lhs(47), rhs(117)}, {}, 3, 0, {}},
        {"47 + 183 inside -> 1176", combinationSet4Block34, {{47, 40, 40, 160, 180}, {183, 80, 80, 120, 120}}, {}, 3, 1176,
         {1, 2}},
        // Blocks 35 to 45.
        {"128 | 313 -> 1469", combinationSet4Block35, {rhs(313), lhs(128)}, {}, 3, 1469, {1, 2}},
        {"911 + 911 -> 3603", combinationSet4Block36, {lhs(911), rhs(911)}, {}, 3, 3603, {1, 2}},
        {"911 with a 176 in its lower part -> 596", combinationSet4Block36, {{911, 60, 40, 140, 180}, {176, 80, 100, 120, 190}},
         {}, 3, 596, {1, 2}},
        {"50 + 564 -> 3234", combinationSet4Block37, {lhs(50), rhs(564)}, {}, 3, 3234, {1, 2}},
        {"669 + 669 -> 3238", combinationSet4Block38, {lhs(669), rhs(669)}, {}, 3, 3238, {1, 2}},
        {"510 noted 463 + 285 inside -> 463", combinationSet4Block39, {{510, 40, 40, 160, 180}, {285, 80, 80, 120, 120}},
         [] { PadElements[1].Tags(8) = 463; }, 3, 463, {1, 2}},
        {"510 without the note -> nothing", combinationSet4Block39, {{510, 40, 40, 160, 180}, {285, 80, 80, 120, 120}}, {},
         3, 0, {}},
        {"1683 + 1559 -> 3250", combinationSet4Block40, {lhs(1683), rhs(1559)}, {}, 3, 3250, {1, 2}},
        {"409 + 496 -> 3519", combinationSet4Block41, {lhs(409), rhs(496)}, {}, 3, 3519, {1, 2}},
        {"796 | 45 over 1253 -> 3252", combinationSet4Block42,
         {{796, 40, 40, 95, 180}, {1253, 105, 120, 160, 180}, {45, 105, 40, 160, 100}}, {}, 4, 3252, {1, 2, 3}},
        {"463 + 614 -> 3253", combinationSet4Block43, {lhs(463), rhs(614)}, {}, 3, 3253, {1, 2}},
        {"741 + 3031 -> 3330", combinationSet4Block44, {lhs(741), rhs(3031)}, {}, 3, 3330, {1, 2}},
        {"211 + 1031 -> 3469", combinationSet4Block45, {lhs(211), rhs(1031)}, {}, 3, 3469, {1, 2}},
    };
    // Every case is played on its own fresh pad, so the rows can be reordered or extended without
    // affecting one another.
    for (const Case& c : cases)
        check(c);
}

// The second table works like the first and covers the later blocks. Several rows differ from
// their neighbour in a single radical or a single field, and such pairs should be changed
// together, or the negative one no longer shows what prevents the join.
TEST_F(CombinationSet4FirstHalf, BlocksFortySixToNinetyTwoGiveTheirCodes)
{
    // In block 55 the tops decide whether the 1777 counts: starting at 50, below the 13's top at
    // 30, it joins as a third part and gives 913; starting at 20, above the 13's top at 40, it
    // stays out and the pair gives 1024. In block 70 a 176 or a 61 under the 93 turns the plain
    // 1326 into a join of three. In the block 92 row with members {1, 3}, the 61 in slot 2 is
    // passed over and the 1444 is taken.
    const Case cases[] = {
        {"1067 + 3664 -> 3546", combinationSet4Block46, {lhs(1067), rhs(3664)}, {}, 3, 3546, {1, 2}},
        {"444 + 2078 -> 3468", combinationSet4Block47, {lhs(444), rhs(2078)}, {}, 3, 3468, {1, 2}},
        // Block 48: a 2187 and what stands left or right of it.
        {"2187 + 67 -> 3627", combinationSet4Block48, {lhs(2187), rhs(67)}, {}, 3, 3627, {1, 2}},
        {"302 | 2187 -> 1874", combinationSet4Block48, {rhs(2187), lhs(302)}, {}, 3, 1874, {1, 2}},
        {"2187 + 2187 with a third over both -> 3628", combinationSet4Block48,
         {{2187, 40, 100, 95, 180}, {2187, 105, 100, 160, 180}, {2187, 50, 40, 150, 90}}, {}, 4, 3628, {1, 2, 3}},
        {"1433 | 640 -> 3631", combinationSet4Block49, {rhs(640), lhs(1433)}, {}, 3, 3631, {1, 2}},
        {"262 + 861 -> 3619", combinationSet4Block50, {lhs(262), rhs(861)}, {}, 3, 3619, {1, 2}},
        // Block 51: a 92 under a 57, or beside one of five.
        {"57 over 92 -> 3254", combinationSet4Block51, {lower(92), upper(57)}, {}, 3, 3254, {1, 2}},
        {"92 + 31 -> 3348", combinationSet4Block51, {lhs(92), rhs(31)}, {}, 3, 3348, {1, 2}},
        {"92 + 1158 -> 3044", combinationSet4Block51, {lhs(92), rhs(1158)}, {}, 3, 3044, {1, 2}},
        {"34 with a 285 at its upper left -> 3281", combinationSet4Block52, {{34, 60, 60, 140, 180}, {285, 50, 40, 90, 100}},
         {}, 3, 3281, {1, 2}},
        {"105 + 314 -> 1528", combinationSet4Block53, {lhs(105), rhs(314)}, {}, 3, 1528, {1, 2}},
        {"1317 + 53 in its lower part -> 3317", combinationSet4Block54, {{1317, 40, 40, 160, 180}, {53, 60, 100, 140, 170}},
         {}, 3, 3317, {1, 2}},
        // Block 55: a 175 under a stroke, in or out of a 1777.
        {"13 over 175 -> 1024", combinationSet4Block55, {lower(175), {13, 95, 40, 105, 90}}, {}, 3, 1024, {1, 2}},
        {"13 over 175 in a 1777 starting lower -> 913", combinationSet4Block55,
         {lower(175), {13, 95, 30, 105, 90}, {1777, 20, 50, 180, 190}}, {}, 4, 913, {1, 2, 3}},
        {"13 over 175 in a 1777 starting higher -> 1024", combinationSet4Block55,
         {lower(175), {13, 95, 40, 105, 90}, {1777, 20, 20, 180, 190}}, {}, 4, 1024, {1, 2}},
        {"83 over 175 -> 93", combinationSet4Block56, {lower(175), upper(83)}, {}, 3, 93, {1, 2}},
        {"83 over 175 under a 63 -> nothing", combinationSet4Block56,
         {{175, 60, 120, 140, 190}, {83, 60, 70, 140, 110}, {63, 60, 10, 140, 60}}, {}, 4, 0, {}},
        {"280 + 2187 -> 1635", combinationSet4Block57, {lhs(280), rhs(2187)}, {}, 3, 1635, {1, 2}},
        {"150 | 150 -> 3126", combinationSet4Block58, {rhs(150), lhs(150)}, {}, 3, 3126, {1, 2}},
        {"1795 | 150 -> 1849", combinationSet4Block58, {rhs(150), lhs(1795)}, {}, 3, 1849, {1, 2}},
        {"3126 over 292 -> 3269", combinationSet4Block59, {upper(3126), lower(292)}, {}, 3, 3269, {1, 2}},
        {"11 + 61 -> 1120", combinationSet4Block60, {lhs(11), rhs(61)}, {}, 3, 1120, {1, 2}},
        {"1403 over 2120 -> 3228", combinationSet4Block61, {upper(1403), lower(2120)}, {}, 3, 3228, {1, 2}},
        {"541 + 298 -> 3365", combinationSet4Block62, {lhs(541), rhs(298)}, {}, 3, 3365, {1, 2}},
        {"116 over 682 -> 3220", combinationSet4Block62, {lower(682), upper(116)}, {}, 3, 3220, {1, 2}},
        // Block 63: three in a column.
        {"1045 / 556 / 1723 -> 3150", combinationSet4Block63,
         {{1045, 60, 20, 140, 60}, {556, 60, 70, 140, 120}, {1723, 60, 130, 140, 180}}, {}, 4, 3150, {1, 2, 3}},
        {"1045 / 37 / 1723 -> 3168", combinationSet4Block63,
         {{1045, 60, 20, 140, 60}, {37, 60, 70, 140, 120}, {1723, 60, 130, 140, 180}}, {}, 4, 3168, {1, 2, 3}},
        {"18 over 63 -> 1517", combinationSet4Block64, {upper(18), lower(63)}, {}, 3, 1517, {1, 2}},
        {"18 over 192 -> 1348", combinationSet4Block64, {upper(18), lower(192)}, {}, 3, 1348, {1, 2}},
        {"3707 over 192 -> 3648", combinationSet4Block64, {upper(3707), lower(192)}, {}, 3, 3648, {1, 2}},
        {"648 round a 91 -> 1677", combinationSet4Block65, {{648, 40, 40, 160, 180}, {91, 60, 60, 140, 170}}, {}, 3, 1677,
         {1, 2}},
        {"1030 over 167 -> 3208", combinationSet4Block66, {lower(167), upper(1030)}, {}, 3, 3208, {1, 2}},
        {"1671 + 91 -> 1715", combinationSet4Block67, {lhs(1671), rhs(91)}, {}, 3, 1715, {1, 2}},
        // Block 68: a 457 with a 19 and a 1372 above and below it.
        {"457 with 1372 / 19 / 1372 inside -> 1503", combinationSet4Block68,
         {{457, 40, 40, 160, 180}, {19, 60, 100, 140, 110}, {1372, 60, 60, 140, 90}, {1372, 60, 130, 140, 170}}, {}, 5,
         1503, {1, 2, 3, 4}},
        // Block 69: two 376 in a row, unless a third is in it.
        {"376 + 376 -> 1307", combinationSet4Block69, {lhs(376), rhs(376)}, {}, 3, 1307, {1, 2}},
        {"three 376 in a row -> nothing", combinationSet4Block69,
         {{376, 10, 60, 55, 160}, {376, 75, 60, 120, 160}, {376, 140, 60, 185, 160}}, {}, 4, 0, {}},
        {"745 over 376 -> 1470", combinationSet4Block69, {lower(376), upper(745)}, {}, 3, 1470, {1, 2}},
        // Block 70: a 93 and what stands left of it or below it.
        {"114 | 93 -> 1868", combinationSet4Block70, {rhs(93), lhs(114)}, {}, 3, 1868, {1, 2}},
        {"344 | 93 -> 1480", combinationSet4Block70, {rhs(93), lhs(344)}, {}, 3, 1480, {1, 2}},
        {"92 | 93 -> 1326", combinationSet4Block70, {rhs(93), lhs(92)}, {}, 3, 1326, {1, 2}},
        {"92 | 93 over 176 -> 3049", combinationSet4Block70, {rhs(93), lhs(92), {176, 105, 170, 160, 195}}, {}, 4, 3049,
         {1, 2, 3}},
        {"92 | 93 over 61 -> 3019", combinationSet4Block70, {rhs(93), lhs(92), {61, 105, 170, 160, 195}}, {}, 4, 3019,
         {1, 2, 3}},
        {"3143 over 3048 -> 3144", combinationSet4Block71, {upper(3143), lower(3048)}, {}, 3, 3144, {1, 2}},
        {"346 over 306 -> 661", combinationSet4Block72, {upper(346), {306, 60, 95, 140, 180}}, {}, 3, 661, {1, 2}},
        {"1077 over 1018 -> 3394", combinationSet4Block73, {upper(1077), lower(1018)}, {}, 3, 3394, {1, 2}},
        {"45 over 121 -> 3406", combinationSet4Block74, {upper(45), lower(121)}, {}, 3, 3406, {1, 2}},
        {"45 over 121 with a radical beside the 45 -> nothing", combinationSet4Block74,
         {{45, 40, 40, 95, 90}, {121, 40, 100, 95, 180}, {8, 105, 40, 160, 90}}, {}, 4, 0, {}},
        {"747 + 747 -> 3209", combinationSet4Block75, {lhs(747), rhs(747)}, {}, 3, 3209, {1, 2}},
        {"32 + 61 -> 1414", combinationSet4Block76, {lhs(32), rhs(61)}, {}, 3, 1414, {1, 2}},
        {"2120 + 3670 -> 1628", combinationSet4Block77, {lhs(2120), rhs(3670)}, {}, 3, 1628, {1, 2}},
        // Block 78: a 16 under a 211, with a short stroke inside the 211.
        {"211 over 16 -> 581", combinationSet4Block78, {lower(16), upper(211)}, {}, 3, 581, {1, 2}},
        {"211 with a 199 inside over 16 -> 1030", combinationSet4Block78,
         {lower(16), upper(211), {199, 95, 50, 130, 60}}, {}, 4, 1030, {1, 2, 3}},
        {"121 + 76 -> 1198", combinationSet4Block79, {lhs(121), rhs(76)}, {}, 3, 1198, {1, 2}},
        {"121 over 520 -> 1563", combinationSet4Block79, {upper(121), lower(520)}, {}, 3, 1563, {1, 2}},
        {"1765 + 122 -> 920", combinationSet4Block79, {lhs(1765), rhs(122)}, {}, 3, 920, {1, 2}},
        {"426 over 387 -> 594", combinationSet4Block80, {lower(387), upper(426)}, {}, 3, 594, {1, 2}},
        // Block 81: a 2140 (or its like) over a partner.
        {"2140 over 60 -> 1254", combinationSet4Block81, {upper(2140), lower(60)}, {}, 3, 1254, {1, 2}},
        {"3603 over 62 -> 180", combinationSet4Block81, {upper(3603), lower(62)}, {}, 3, 180, {1, 2}},
        {"2140 over 88 -> 3242", combinationSet4Block81, {upper(2140), lower(88)}, {}, 3, 3242, {1, 2}},
        {"2140 over 564 -> 735", combinationSet4Block81, {upper(2140), lower(564)}, {}, 3, 735, {1, 2}},
        {"2140 / 674 / 296 -> 1668", combinationSet4Block81,
         {{2140, 60, 20, 140, 60}, {674, 60, 70, 140, 120}, {296, 60, 130, 140, 180}}, {}, 4, 1668, {1, 2, 3}},
        {"260 over 37 -> 443", combinationSet4Block82, {upper(260), lower(37)}, {}, 3, 443, {1, 2}},
        {"43 over 38 -> 167", combinationSet4Block83, {lower(38), upper(43)}, {}, 3, 167, {1, 2}},
        {"tick over 1862 -> 625", combinationSet4Block83, {lower(1862), {19, 95, 80, 105, 90}}, {}, 3, 625, {1, 2}},
        {"1014 | 1546 -> 728", combinationSet4Block83, {rhs(1546), lhs(1014)}, {}, 3, 728, {1, 2}},
        {"1165 leaning low + tick -> 213", combinationSet4Block84, {{1165, 40, 40, 100, 180}, {19, 60, 100, 140, 110}},
         [] { RecognizedRadicals[1].Leftmost = {40, 160}; }, 3, 213, {1, 2}},
        {"1165 leaning high + tick -> nothing", combinationSet4Block84, {{1165, 40, 40, 100, 180}, {19, 60, 100, 140, 110}},
         {}, 3, 0, {}},
        {"slanted 13 | 1058 -> 7043", combinationSet4Block85, {rhs(1058), lhs(13)},
         [] {
             // Together with the next line this slants the 13 in slot 2: its top is at x 90 and
             // its foot at x 45, so it moves 45 to the left over 100 rows. The upright case below
             // leaves both points as placed and must not join.
             RecognizedRadicals[2].Topmost = {90, 60};
             // Both points stay inside the box that lhs gives, columns 40 to 95 and rows 60 to
             // 160, so the 13 still stands left of the 1058.
             RecognizedRadicals[2].Bottommost = {45, 160};
         },
         3, 7043, {1, 2}},
        {"upright 13 | 1058 -> nothing", combinationSet4Block85, {rhs(1058), lhs(13)}, {}, 3, 0, {}},
        // Block 86: a 61 under a stroke, or round an 18.
        {"13 just over 61 -> 1618", combinationSet4Block86, {lower(61), {13, 95, 40, 105, 95}}, {}, 3, 1618, {1, 2}},
        {"13 just over 61 over 348 -> 349", combinationSet4Block86,
         {{61, 60, 70, 140, 120}, {13, 95, 20, 105, 65}, {348, 60, 130, 140, 180}}, {}, 4, 349, {1, 2, 3}},
        {"13 just over 61 over 1887 -> 349", combinationSet4Block86,
         {{61, 60, 70, 140, 120}, {13, 95, 20, 105, 65}, {1887, 60, 130, 140, 180}}, {}, 4, 349, {1, 2, 3}},
        {"61 round an 18 -> 316", combinationSet4Block86, {{61, 40, 40, 160, 180}, {18, 80, 80, 120, 120}}, {}, 3, 316,
         {1, 2}},
        {"43 over 61 -> 194", combinationSet4Block87, {upper(43), lower(61)}, {}, 3, 194, {1, 2}},
        // The 896 must start below the 43's foot: level with it is not below.
        {"43 over a 896 from a pixel below its foot -> 305", combinationSet4Block87,
         {{43, 60, 40, 140, 100}, {896, 60, 101, 140, 170}}, {}, 3, 305, {1, 2}},
        {"43 over a 896 from level with its foot -> nothing", combinationSet4Block87,
         {{43, 60, 40, 140, 100}, {896, 60, 100, 140, 170}}, {}, 3, 0, {}},
        {"43 over 83 marked 285 -> 167", combinationSet4Block88, {{83, 70, 100, 140, 180}, {43, 50, 40, 130, 90}},
         [] { PadElements[1].Tags(10) = 285; }, 3, 167, {1, 2}},
        {"43 over an unmarked 83 -> nothing", combinationSet4Block88, {{83, 70, 100, 140, 180}, {43, 50, 40, 130, 90}}, {}, 3, 0, {}},
        {"23 + 907 -> 419", combinationSet4Block89, {lhs(23), rhs(907)}, {}, 3, 419, {1, 2}},
        {"2140 / 81 with a tick / 8 -> 895", combinationSet4Block90,
         {{81, 60, 60, 140, 120}, {199, 70, 88, 130, 92}, {2140, 60, 10, 140, 50}, {8, 60, 130, 140, 190}}, {}, 5, 895,
         {1, 2, 3, 4}},
        {"2140 over 81 -> 1066", combinationSet4Block91, {lower(81), upper(2140)}, {}, 3, 1066, {1, 2}},
        {"109 over 153 -> 3099", combinationSet4Block91, {upper(109), lower(153)}, {}, 3, 3099, {1, 2}},
        // Block 92: a 29 and the part over its top, or a stroke inside it.
        {"29 under 99 -> 791", combinationSet4Block92, {{29, 60, 60, 140, 180}, {99, 70, 40, 130, 100}}, {}, 3, 791, {1, 2}},
        {"29 round a 61 under a 1444 -> 446 of the 29 and the 1444", combinationSet4Block92,
         {{29, 60, 60, 140, 180}, {61, 70, 80, 130, 150}, {1444, 95, 30, 105, 45}}, {}, 4, 446, {1, 3}},
        // Each further row of the block's table: the parts over its top, the
        // strokes inside it, and a small mark inside it.
        {"29 under 137 -> 791", combinationSet4Block92, {{29, 60, 60, 140, 180}, {137, 70, 40, 130, 100}}, {}, 3, 791, {1, 2}},
        {"29 under 421 -> 420", combinationSet4Block92, {{29, 60, 60, 140, 180}, {421, 70, 40, 130, 100}}, {}, 3, 420, {1, 2}},
        {"29 under 543 -> 1245", combinationSet4Block92, {{29, 60, 60, 140, 180}, {543, 70, 40, 130, 100}}, {}, 3, 1245, {1, 2}},
        {"29 under 739 -> 65", combinationSet4Block92, {{29, 60, 60, 140, 180}, {739, 70, 40, 130, 100}}, {}, 3, 65, {1, 2}},
        {"29 under 1129 -> 392", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1129, 70, 40, 130, 100}}, {}, 3, 392, {1, 2}},
        {"29 under 1725 -> 1133", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1725, 70, 40, 130, 100}}, {}, 3, 1133, {1, 2}},
        {"29 round a 233 -> 79", combinationSet4Block92, {{29, 60, 60, 140, 180}, {233, 70, 80, 130, 150}}, {}, 3, 79, {1, 2}},
        {"29 round a 423 -> 1249", combinationSet4Block92, {{29, 60, 60, 140, 180}, {423, 70, 80, 130, 150}}, {}, 3, 1249, {1, 2}},
        {"29 round a 1494 -> 1249", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1494, 70, 80, 130, 150}}, {}, 3, 1249, {1, 2}},
        {"29 round a 1169 -> 3414", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1169, 70, 80, 130, 150}}, {}, 3, 3414, {1, 2}},
        {"29 round a 1430 -> 3298", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1430, 70, 80, 130, 150}}, {}, 3, 3298, {1, 2}},
        {"29 round a 3279 -> 3372", combinationSet4Block92, {{29, 60, 60, 140, 180}, {3279, 70, 80, 130, 150}}, {}, 3, 3372, {1, 2}},
        {"29 round a 3301 -> 1630", combinationSet4Block92, {{29, 60, 60, 140, 180}, {3301, 70, 80, 130, 150}}, {}, 3, 1630, {1, 2}},
        {"29 round a small 19 -> 446", combinationSet4Block92, {{29, 60, 60, 140, 180}, {19, 95, 100, 105, 110}}, {}, 3, 446, {1, 2}},
        {"29 round a small 1444 -> 446", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1444, 95, 100, 105, 110}}, {}, 3, 446, {1, 2}},
        {"29 round a small 1617 -> 446", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1617, 95, 100, 105, 110}}, {}, 3, 446, {1, 2}},
    };
    // The same check as for the first table; a failure here names its row by the text in what.
    for (const Case& c : cases)
        check(c);
}

// The blocks that take the whole drawing as one kanji.
TEST_F(CombinationSet4FirstHalf, WholeKanjiBlocksNameTheirKanji)
{
    // These results go to DirectKanjiResult and not into the table. Most rows therefore expect
    // code 0 in the slot where a join would land, and the number of the kanji is compared
    // separately.
    const struct {
        Case c;
        // The expected DirectKanjiResult, with 0 where no kanji may be named: when a third radical
        // is present, or when the 3007 and the 972 were joined after all.
        int kanji;
    } cases[] = {
        {{"61 | 213, nothing else -> 1152", combinationSet4Block3, {lhs(61), rhs(213)}, {}, 3, 0, {}}, 1152},
        {{"61 | 213 with a third radical -> none", combinationSet4Block3, {lhs(61), rhs(213), far8}, {}, 4, 0, {}}, 0},
        {{"1035 with a 19 across it -> 7324", combinationSet4Block13, {{1035, 40, 40, 140, 180}, {19, 100, 100, 160, 110}},
          {}, 3, 0, {}},
         7324},
        {{"3007 over 972 with the join refused -> 9839", combinationSet4Block20,
          {upper(3007), lower(972), {13, 10, 10, 20, 30}},
          [] {
              // Elements 1 and 2 are the strokes of the 3007 and the 972. With their join into
              // 3006 refused, the 3007 stays live in slot 1 and the block goes on to name 9839.
              // The next case has the same scene without the refusal: there the 3006 is made in
              // slot 4 and no kanji is named.
              refuse(3006, {1, 2});
              // The 13 is placed third, so its stroke is element 3.
              RecognizedRadicals[1].ExtentA = 3;   // Feature1: the 13's stroke
          },
          1, 3007, {}},
         9839},
        {{"3007 over 972 joined -> no kanji", combinationSet4Block20, {upper(3007), lower(972), {13, 10, 10, 20, 30}},
          [] { RecognizedRadicals[1].ExtentA = 3; }, 4, 3006, {1, 2}},
         0},
        {{"3389 with a 260 at its top -> 338", combinationSet4Block21, {{3389, 40, 40, 160, 180}, {260, 50, 45, 150, 100}},
          {}, 3, 0, {}},
         338},
        {{"165 round a 211 -> 474", combinationSet4Block33, {{165, 40, 40, 160, 180}, {211, 60, 120, 140, 170}}, {}, 3, 0, {}},
         474},
        {{"29 under 413 -> 1999", combinationSet4Block92, {{29, 60, 60, 140, 180}, {413, 70, 40, 130, 100}}, {}, 3, 0, {}},
         1999},
        {{"29 under 92 -> 795", combinationSet4Block92, {{29, 60, 60, 140, 180}, {92, 70, 40, 130, 100}}, {}, 3, 0, {}}, 795},
        {{"29 under 121 -> 1334", combinationSet4Block92, {{29, 60, 60, 140, 180}, {121, 70, 40, 130, 100}}, {}, 3, 0, {}},
         1334},
        {{"29 under 1329 -> 860", combinationSet4Block92, {{29, 60, 60, 140, 180}, {1329, 70, 40, 130, 100}}, {}, 3, 0, {}},
         860},
    };
    for (const auto& k : cases) {
        // Must come first, since it plays the scene; the result read on the next line is what the
        // block left in the global.
        check(k.c);
        // The second case expects 0 straight after the first one gave 1152, so a name carried over
        // from one scene to the next would show up here. The description is added by hand because
        // the one in check has gone out of scope.
        EXPECT_EQ(DirectKanjiResult, k.kanji) << k.c.what;
    }
}

// The same two radicals give 1024 in the table above. Here a kanji is already named before the
// block runs, and that alone must keep it from joining them.
TEST_F(CombinationSet4FirstHalf, Block55WaitsWhileAKanjiIsNamed)
{
    // The name is set in the preparation and not before the call, because run starts with a fresh
    // pad and the value has to be in place after that.
    const Case c{"13 over 175, a kanji already named", combinationSet4Block55, {lower(175), {13, 95, 40, 105, 90}},
                 [] { DirectKanjiResult = 474; }, 3, 0, {}};
    check(c);
    // The code is still positive, so the seed was not withdrawn. The empty slot 3 alone would not
    // show this.
    EXPECT_EQ(RecognizedRadicals[1].Code, 175);
}

// The mark belongs to a join that took place. The test makes the 8050 once and then refuses it,
// looking at the same slot 3 both times.
TEST_F(CombinationSet4FirstHalf, Block15MarksTheNew8050AsSplit)
{
    // check leaves the table as it is when it returns, so the field of the new radical can be read
    // on the next line.
    check({"tick over 294", combinationSet4Block15, {{294, 60, 60, 140, 180}, {19, 95, 40, 105, 50}}, {}, 3, 8050, {1, 2}});
    EXPECT_TRUE(RecognizedRadicals[3].IsSplit);
    // Refused: no radical, and nothing marked.
    check({"tick over 294, refused", combinationSet4Block15, {{294, 60, 60, 140, 180}, {19, 95, 40, 105, 50}},
           [] { refuse(8050, {1, 2}); }, 3, 0, {}});
    // The slot stayed empty and must carry no mark either. A block that set the mark without
    // asking whether the join succeeded could leave it on a slot holding no radical.
    EXPECT_FALSE(RecognizedRadicals[3].IsSplit);
}

// A refusal covers one code with one set of elements, and the block must then go on with its later
// rules for the same seed. Members {1, 3} prove it: the refused partner with element 2 is left out
// and the third radical is taken. In the block 70 scene the 114 and the 92 have the very same box,
// so the refusal and not the position decides between them.
TEST_F(CombinationSet4FirstHalf, ARefusedJoinLetsTheLaterLinesTryTheSeed)
{
    // Block 36: 911 + 911 refused as 3603; the seed then takes its 176.
    check({"911 + 911 refused, with a 176 -> 596", combinationSet4Block36,
           {{911, 40, 40, 95, 180}, {911, 105, 40, 160, 180}, {176, 45, 120, 90, 190}}, [] { refuse(3603, {1, 2}); }, 4,
           596, {1, 3}});
    // Block 70: 114 | 93 refused as 1868; the seed then takes its 92.
    check({"114 | 93 refused, a 92 on its left -> 1326", combinationSet4Block70,
           {{93, 105, 60, 160, 160}, {114, 40, 60, 95, 160}, {92, 40, 60, 95, 160}}, [] { refuse(1868, {1, 2}); }, 4, 1326,
           {1, 3}});
}

// 76 | 1 joined by block 1, and a 211 over a 16 joined by block 78, well
// apart from each other.
const std::vector<Placed> twoJoins{
    {76, 10, 20, 45, 80}, {1, 55, 20, 100, 80}, {16, 120, 130, 190, 190}, {211, 120, 70, 190, 120}};

// Runs the whole first half on two pairs that cannot disturb each other, joined by blocks 1 and
// 78. The slot count noted at each break check shows when a new radical becomes visible to the
// blocks after it.
TEST_F(CombinationSet4FirstHalf, RecountsAndBreakChecksFallAfterTheListedBlocks)
{
    // Goes straight to the pad made by SetUp, without run, because the test calls the whole
    // sequence and not one block.
    PlaceRadicals(twoJoins);
    CombinationContext ctx;
    // The count starts at 4, one for each radical placed, and is what the later values are
    // measured against.
    RecountRadicals(ctx);
    std::vector<int> counts;   // the slot count at every break check
    // The hook refers to the local counts and ctx, so it is valid just while this test runs;
    // TearDown takes it out again. It returns false, which lets the sequence go on.
    PadServices().CheckForBreak = [&] {
        counts.push_back(ctx.RadicalSlotCount);
        return false;
    };
    // True means that the half ran to its end. If it was cut short, the slots and counts below
    // would say nothing, so the test stops here.
    ASSERT_TRUE(RunCombinationSet4Blocks1To92(ctx));
    // The four placed radicals fill slots 1 to 4. The new ones follow in the order of their
    // blocks: block 1's in slot 5, block 78's in slot 6.
    EXPECT_EQ(RecognizedRadicals[5].Code, 1363);
    EXPECT_EQ(RecognizedRadicals[6].Code, 581);
    // Blocks 78, 83, 84, 88 and 91 run straight into the next block.
    ASSERT_EQ(counts.size(), 87u);
    // The assertion above also guards these indexes. 92 blocks less the 5 without a check make 87
    // entries, 0 to 86. Up to block 77 the entry for a block is its number less one.
    EXPECT_EQ(counts[0], 5);    // block 1's radical is in range from block 2 on
    EXPECT_EQ(counts[76], 5);   // after block 77
    // Block 78 has no check of its own, so from here the index is the block number less two: entry
    // 77 was noted after block 79.
    EXPECT_EQ(counts[77], 6);   // block 78's radical enters only after block 79
    // No later block joined anything more, so the final count is the four placed radicals and the
    // two new ones.
    EXPECT_EQ(ctx.RadicalSlotCount, 6);
}

// The break is looked at between blocks, so the block that has just run keeps its result and those
// after it do not start.
TEST_F(CombinationSet4FirstHalf, ABreakEndsTheHalfAfterTheBlockJustRun)
{
    PlaceRadicals(twoJoins);
    CombinationContext ctx;
    RecountRadicals(ctx);
    // Answers true at the first check, which comes right after block 1.
    PadServices().CheckForBreak = [] { return true; };
    // False tells the caller that the half was broken off and did not run through.
    EXPECT_FALSE(RunCombinationSet4Blocks1To92(ctx));
    EXPECT_EQ(RecognizedRadicals[5].Code, 1363);   // block 1 ran
    EXPECT_EQ(RecognizedRadicals[6].Code, 0);      // block 78 did not
    // The 211 keeps its positive code, so it was not withdrawn: the pair that block 78 would have
    // joined is untouched.
    EXPECT_EQ(RecognizedRadicals[4].Code, 211);
}

}  // namespace
