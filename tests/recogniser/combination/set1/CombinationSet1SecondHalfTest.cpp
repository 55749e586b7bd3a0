// Combination set 1, blocks 109 to 176, on radicals laid straight into the
// table: each case reaches the block it is written for and gives its code,
// and the edge cases of the rules that write codes, aux values and requests
// outside a plain join.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set1/CombinationSet1Blocks.h"
#include "recogniser/PadServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace recogniser;
using namespace recogniser::cset1;
using rectest::FreshPad;

namespace {

// A radical to lay out: its code, then the left, top, right and bottom of its box. The y axis runs
// downwards, so "above" means smaller t and b.
struct Box {
    int code, l, t, r, b;
};

using Block = void (*)(CombinationContext&);

// One row: radicals in slot order, the block, and what it must make: the
// code of the slot after them (0: nothing joined) from which slots.
struct JoinCase {
    // Put into the scope trace, so a failure inside the shared check still says which row it came
    // from.
    const char* name;
    Block block;
    std::vector<Box> rads;
    int code;
    std::vector<int> members;
    std::function<void()> prepare = {};
};

// Each test lays radicals out by hand, runs one block on them and reads the tables afterwards. The
// base fixture switches the trace on before a test and puts the service hooks and the recogniser
// state back after it, so a test may change both freely.
class CombinationSet1SecondHalf : public rectest::CombinationSetTest {
protected:
    // Lays the radicals out (radical n has element n as its member) and runs the block.
    CombinationContext lay(const std::vector<Box>& rads, const std::function<void()>& prepare = {})
    {
        // Many layouts follow one another inside a single test, so whatever the last one left in
        // the tables and the trace must be gone first. A leftover radical in the slot after the
        // new ones would be taken for a join.
        FreshPad(200);
        ClearTrace();
        int n = 0;
        for (const Box& b : rads) {
            // Slots count from 1, hence the increment before use. The first box goes to slot 1,
            // and n doubles as the number of its element.
            auto& rad = RecognizedRadicals[++n];
            rad = TRecognizedRadical{};
            rad.Code = b.code;
            // The four extreme points sit at the middles of the box sides, in whole numbers. A box
            // 60, 20, 140, 90 gives a leftmost point (60, 55), a rightmost (140, 55), a topmost
            // (100, 20) and a bottommost (100, 90).
            rad.Leftmost = {b.l, (b.t + b.b) / 2};
            rad.Rightmost = {b.r, (b.t + b.b) / 2};
            rad.Topmost = {(b.l + b.r) / 2, b.t};
            rad.Bottommost = {(b.l + b.r) / 2, b.b};
            // With one member per radical, numbered like its slot, the member list of a joined
            // radical tells directly which slots went into it and in what order.
            rad.Members[1] = n;
            // The element gets the same extremes as its radical, so a rule that measures the
            // member stroke and one that measures the radical see the same box. Its vertices are
            // not filled in here; a case whose block reads them has to set them in its prepare
            // step.
            auto& e = PadElements[n];
            e.Leftmost = rad.Leftmost;
            e.Rightmost = rad.Rightmost;
            e.Topmost = rad.Topmost;
            e.Bottommost = rad.Bottommost;
        }
        PadElementCount = int(rads.size());
        // Runs after the radicals and elements are written, so that it can overwrite their fields
        // without being overwritten itself, and before the context is made, so that the recount
        // sees the table in its final form.
        if (prepare)
            prepare();
        // The context is built by recounting the table, so it fits only the layout that was just
        // made. A test that lays out again needs a new one.
        return context();
    }
    // Collects the members from index 1 up to the first entry that is not positive, and looks at
    // 50 entries at most. The order is kept, because the tests compare it too.
    static std::vector<int> membersOf(int slot)
    {
        std::vector<int> out;
        for (int k = 1; k <= 50 && RecognizedRadicals[slot].Members[k] > 0; ++k)
            out.push_back(RecognizedRadicals[slot].Members[k]);
        return out;
    }
    // Runs one row from layout to result. The code and the members of the new radical are
    // compared, while the state of the radicals that went into it is left to the tests that look
    // at it themselves.
    void check(const JoinCase& c)
    {
        SCOPED_TRACE(c.name);
        CombinationContext ctx = lay(c.rads, c.prepare);
        c.block(ctx);
        // A join is expected in the first slot after the laid ones: two radicals put it in slot 3,
        // four in slot 5.
        const int next = int(c.rads.size()) + 1;
        // Gathered only for the failure message, where it shows which rules acted and what they
        // did.
        std::string trace;
        for (const auto& t : RecogniserTrace)
            trace += t.label + ": " + t.what + "\n";
        EXPECT_EQ(RecognizedRadicals[next].Code, c.code) << trace;
        // A row that expects no join has code 0 and an empty member list. The empty slot is then
        // the whole result, so there are no members to compare.
        if (c.code != 0) {
            EXPECT_EQ(membersOf(next), c.members) << trace;
        }
    }
};

// Frequent places on the 200 pad.
constexpr Box at(int code, int l, int t, int r, int b) { return {code, l, t, r, b}; }

// Several rows differ by a single radical, to show that it decides the code. The 29 with a 59
// inside gives 1241, and a 15 on top of the same two turns this into 152.
TEST_F(CombinationSet1SecondHalf, BlocksOneHundredNineToOneHundredFourteenGiveTheirCodes)
{
    // The member list is part of what is expected. For 152 it is 3, 1, 2: the 15 was laid last, in
    // slot 3, but leads the joined radical. Sorting such a list would break the row.
    const JoinCase cases[] = {
        // Block 109: a 510 over a 17 directly below it.
        {"510 + 17 directly below -> 3074", combinationSet1Block109, {at(510, 60, 40, 140, 90), at(17, 60, 100, 140, 180)}, 3074, {1, 2}},
        // Block 111: a 29 frame with what stands in it.
        {"29 + 306 inside -> 1506", combinationSet1Block111, {at(29, 40, 40, 160, 180), at(306, 70, 70, 130, 150)}, 1506, {1, 2}},
        {"29 + 59 + 15 directly above -> 152 (the 15 first)", combinationSet1Block111,
         {at(29, 40, 60, 160, 180), at(59, 70, 80, 130, 150), at(15, 40, 10, 160, 50)}, 152, {3, 1, 2}},
        {"29 + 59 alone -> 1241", combinationSet1Block111, {at(29, 40, 60, 160, 180), at(59, 70, 80, 130, 150)}, 1241, {1, 2}},
        // Block 112: a 187 and what stands below it.
        {"187 + 415 below -> 720", combinationSet1Block112, {at(187, 60, 20, 140, 90), at(415, 60, 100, 140, 180)}, 720, {1, 2}},
        {"187 + 36 directly below -> 95", combinationSet1Block112, {at(187, 60, 20, 140, 90), at(36, 60, 100, 140, 180)}, 95, {1, 2}},
        // Block 113: the 30 with a partner in its frame, or a mark above it.
        {"30 + 94 in it -> 200", combinationSet1Block113, {at(30, 40, 40, 160, 180), at(94, 80, 100, 150, 170)}, 200, {1, 2}},
        {"30 + 119 + a 267 beside -> 371", combinationSet1Block113,
         {at(30, 40, 40, 120, 180), at(119, 60, 100, 110, 170), at(267, 130, 40, 180, 180)}, 371, {1, 2, 3}},
        {"30 + 119 alone -> 370", combinationSet1Block113, {at(30, 40, 40, 160, 180), at(119, 80, 100, 150, 170)}, 370, {1, 2}},
        {"30 + 61 without its 95 -> nothing", combinationSet1Block113, {at(30, 40, 40, 160, 180), at(61, 80, 100, 150, 170)}, 0, {}},
        {"30 + flat 1444 on it -> 1884", combinationSet1Block113, {at(30, 40, 60, 160, 180), at(1444, 60, 40, 140, 55)}, 1884, {1, 2}},
        {"30 + 19 above -> 87", combinationSet1Block113, {at(30, 40, 100, 160, 180), at(19, 60, 20, 140, 30)}, 87, {1, 2}},
        // Block 114: the 87 with a partner in its lower part.
        {"87 + 88 in its lower part -> 1256", combinationSet1Block114, {at(87, 40, 20, 160, 180), at(88, 80, 110, 150, 170)}, 1256, {1, 2}},
        {"87 + 1025 at its bottom point -> 847", combinationSet1Block114, {at(87, 40, 20, 160, 160), at(1025, 80, 150, 120, 190)}, 847, {1, 2}},
    };
    // Every row is laid on a fresh pad, so the rows do not depend on each other and new ones can
    // go anywhere in the list.
    for (const JoinCase& c : cases)
        check(c);
}

// Shows that the two small radicals are recoded only as part of the full join. The first layout
// has both of them, the second leaves out the 1321, so that the block must take its other way
// without touching the 255.
TEST_F(CombinationSet1SecondHalf, Block109WritesTheTwoBarsBeforeItsJoin)
{
    // A 1 over a 211, with a 255 and a 1321 between them under its two ends.
    lay({at(1, 60, 20, 140, 60), at(211, 40, 80, 160, 180), at(255, 60, 65, 90, 75), at(1321, 110, 65, 140, 75)});
    // Counts the table again after the layout; the context that lay returns is not used here.
    CombinationContext ctx = context();
    combinationSet1Block109(ctx);
    EXPECT_EQ(RecognizedRadicals[5].Code, 1527);
    // A negative code marks a radical that has been taken up by a join. The value -7 also shows
    // the order of steps: the 255 and the 1321 first became 7 and were withdrawn after that.
    // Without the recoding they would read -255 and -1321.
    EXPECT_EQ(RecognizedRadicals[3].Code, -7);
    EXPECT_EQ(RecognizedRadicals[4].Code, -7);
    // Without the second bar a 1 over a 211 with nothing inside it: 3213.
    lay({at(1, 60, 20, 140, 60), at(211, 40, 80, 160, 180), at(255, 60, 65, 90, 75)});
    // The layout shrank from four radicals to three, so the old count no longer fits and the
    // context has to be made again.
    ctx = context();
    combinationSet1Block109(ctx);
    // Three radicals were laid this time, so the join stands in slot 4 and not in slot 5 as above.
    EXPECT_EQ(RecognizedRadicals[4].Code, 3213);
    EXPECT_EQ(RecognizedRadicals[3].Code, 255);   // not written without the join
}

// The first three rows use the same two 7s, with a gap from x 80 to 120. A 13 at 95 to 105 fills
// the gap and joins as the third member. An empty gap gives the plain pair, and a 19 over the left
// 7, at the same x 20 to 80, stops the pair altogether.
TEST_F(CombinationSet1SecondHalf, Block110PairsOfSevenAndWhatStandsBetween)
{
    const JoinCase cases[] = {
        {"7 + 7 + 13 between -> 3677", combinationSet1Block110,
         {at(7, 20, 80, 80, 120), at(7, 120, 80, 180, 120), at(13, 95, 60, 105, 140)}, 3677, {1, 2, 3}},
        {"7 + 7 nothing blocking -> 1337", combinationSet1Block110, {at(7, 20, 80, 80, 120), at(7, 120, 80, 180, 120)}, 1337, {1, 2}},
        {"7 + 7 with a 19 above one -> nothing", combinationSet1Block110,
         {at(7, 20, 80, 80, 120), at(7, 120, 80, 180, 120), at(19, 20, 40, 80, 50)}, 0, {}},
        {"7 + dot above -> 478", combinationSet1Block110, {at(7, 40, 100, 160, 130), at(19, 90, 60, 110, 70)}, 478, {1, 2}},
        {"7 + 157 below -> 1055", combinationSet1Block110, {at(7, 40, 20, 160, 50), at(157, 40, 70, 160, 180)}, 1055, {1, 2}},
    };
    for (const JoinCase& c : cases)
        check(c);
}

// One or two short rows for each block, mostly a seed and a partner above, below or inside it. The
// rows for a 2140 with an 82 show that a longer join goes first: with a 407 underneath the result
// is 3433 of three members, without it 3087 of two.
TEST_F(CombinationSet1SecondHalf, BlocksOneHundredFifteenToOneHundredThirtyGiveTheirCodes)
{
    // The two rows for the 521 and the 37 have equal boxes. They differ only in the second aux
    // value of the 37, set to 37 by the prepare step, and that alone has to turn the 388 into no
    // join.
    const JoinCase cases[] = {
        {"1748 + 61 inside -> 155", combinationSet1Block115, {at(1748, 40, 40, 160, 180), at(61, 80, 80, 120, 140)}, 155, {1, 2}},
        {"157 + 72 level -> 653", combinationSet1Block116, {at(157, 40, 40, 160, 180), at(72, 80, 40, 150, 180)}, 653, {1, 2}},
        {"3281 + 272 directly below -> 2120", combinationSet1Block118, {at(3281, 60, 20, 140, 90), at(272, 60, 100, 140, 180)}, 2120, {1, 2}},
        {"1049 + 8 directly above -> 522", combinationSet1Block121, {at(1049, 60, 100, 140, 180), at(8, 60, 20, 140, 90)}, 522, {1, 2}},
        {"34 + 1 directly above -> 1794", combinationSet1Block121, {at(34, 60, 100, 140, 180), at(1, 60, 20, 140, 90)}, 1794, {1, 2}},
        {"522 + 13 directly above -> 521", combinationSet1Block123, {at(522, 60, 100, 140, 180), at(13, 95, 20, 105, 90)}, 521, {1, 2}},
        {"521 + 37 directly above -> 388", combinationSet1Block124, {at(521, 60, 100, 140, 180), at(37, 60, 20, 140, 90)}, 388, {1, 2}},
        {"521 + 37 marked 37 -> nothing", combinationSet1Block124, {at(521, 60, 100, 140, 180), at(37, 60, 20, 140, 90)}, 0, {},
         [] { RecognizedRadicals[2].ExtentB = 37; }},
        {"260 + 37 below -> 225", combinationSet1Block125, {at(260, 60, 20, 140, 60), at(37, 60, 80, 140, 180)}, 225, {1, 2}},
        {"260 + 19 below -> 1076", combinationSet1Block125, {at(260, 60, 20, 140, 60), at(19, 60, 80, 140, 90)}, 1076, {1, 2}},
        {"2140 + 626 below -> 1733", combinationSet1Block126, {at(2140, 40, 20, 160, 60), at(626, 40, 70, 160, 180)}, 1733, {1, 2}},
        {"2140 + 82 + 407 under it -> 3433", combinationSet1Block126,
         {at(2140, 40, 10, 160, 40), at(82, 40, 50, 160, 110), at(407, 40, 120, 160, 160)}, 3433, {1, 2, 3}},
        {"2140 + 82 alone -> 3087", combinationSet1Block126, {at(2140, 40, 20, 160, 60), at(82, 40, 70, 160, 180)}, 3087, {1, 2}},
        {"253 + 2 below -> 350", combinationSet1Block127, {at(253, 40, 20, 160, 80), at(2, 40, 90, 160, 180)}, 350, {1, 2}},
        {"2140 + 43 above -> 1188", combinationSet1Block128, {at(2140, 40, 100, 160, 180), at(43, 60, 20, 140, 90)}, 1188, {1, 2}},
        {"139 + 253 above -> 586", combinationSet1Block129, {at(139, 40, 100, 160, 180), at(253, 40, 20, 160, 90)}, 586, {1, 2}},
        {"1188 + 147 below -> 1183", combinationSet1Block130, {at(1188, 40, 20, 160, 90), at(147, 40, 100, 160, 180)}, 1183, {1, 2}},
    };
    for (const JoinCase& c : cases)
        check(c);
}

// This block can answer with a whole kanji instead of a new radical, so the test reads the direct
// result and checks that the table did not grow.
TEST_F(CombinationSet1SecondHalf, Block128NamesAKanjiByTheMarksBesideTheCrown)
{
    // Two upright marks beside a 2140: 6754; one: 3186; nothing is joined.
    lay({at(2140, 40, 60, 160, 140), at(13, 70, 60, 80, 140), at(13, 120, 60, 130, 140)});
    CombinationContext ctx = context();
    // The direct result is a global and not part of the context. It is set to 0 before each run,
    // so that the value read afterwards can only come from that run.
    DirectKanjiResult = 0;
    combinationSet1Block128(ctx);
    EXPECT_EQ(DirectKanjiResult, 6754);
    // Three radicals were laid, so a join would have appeared in slot 4.
    EXPECT_EQ(RecognizedRadicals[4].Code, 0);
    lay({at(2140, 40, 60, 160, 140), at(13, 70, 60, 80, 140)});
    ctx = context();
    DirectKanjiResult = 0;
    combinationSet1Block128(ctx);
    EXPECT_EQ(DirectKanjiResult, 3186);
    // A crown whose first member carries 1076 is no seed.
    lay({at(2140, 40, 60, 160, 140), at(13, 70, 60, 80, 140)}, [] { PadElements[1].ShapeCodes3().X = 1076; });
    ctx = context();
    DirectKanjiResult = 0;
    combinationSet1Block128(ctx);
    // The boxes are those of the 3186 case just above. Only the shape code of element 1 differs,
    // so the 0 left in place shows that this code alone keeps the block from answering.
    EXPECT_EQ(DirectKanjiResult, 0);
}

// Besides plain joins, these rows cover radicals that forbid one. A single dot over the 201 joins
// into 1377, but a second dot above it, at y 60 to 70, leaves nothing joined.
TEST_F(CombinationSet1SecondHalf, BlocksOneHundredThirtyOneToOneHundredFortyFiveGiveTheirCodes)
{
    // The rows for the 2031 with a 61 inside show that a withdrawn radical still counts as
    // standing there. Alone the 61 gives 319; with a -19 in the same frame, at y 150 to 160, the
    // join must not happen.
    const JoinCase cases[] = {
        {"201 + one dot directly above -> 1377", combinationSet1Block132, {at(201, 60, 100, 140, 180), at(19, 92, 80, 102, 90)}, 1377, {1, 2}},
        {"201 + two dots stacked above -> nothing", combinationSet1Block132,
         {at(201, 60, 100, 140, 180), at(19, 92, 80, 102, 90), at(19, 92, 60, 102, 70)}, 0, {}},
        {"272 + 8 directly above -> 690", combinationSet1Block133, {at(272, 60, 100, 140, 180), at(8, 60, 20, 140, 90)}, 690, {1, 2}},
        {"433 + 297 above -> 3079 (the 297 first)", combinationSet1Block134, {at(433, 60, 100, 140, 180), at(297, 60, 20, 140, 90)}, 3079, {2, 1}},
        {"176 + 72 inside -> 177", combinationSet1Block135, {at(176, 40, 40, 160, 180), at(72, 70, 80, 130, 160)}, 177, {1, 2}},
        {"387 + 1861 above -> 151", combinationSet1Block136, {at(387, 40, 100, 160, 180), at(1861, 40, 20, 160, 90)}, 151, {1, 2}},
        {"700 + 61 below alone -> 1446", combinationSet1Block137, {at(700, 40, 20, 160, 80), at(61, 40, 90, 160, 180)}, 1446, {1, 2}},
        {"61 + 7 + 43 above -> 2149", combinationSet1Block140,
         {at(61, 60, 130, 140, 180), at(7, 60, 90, 140, 120), at(43, 60, 20, 140, 80)}, 2149, {1, 2, 3}},
        {"61 + 497 above -> 498", combinationSet1Block142, {at(61, 60, 110, 140, 180), at(497, 40, 20, 160, 100)}, 498, {1, 2}},
        {"61 + 20 directly below -> 195", combinationSet1Block142, {at(61, 60, 20, 140, 90), at(20, 60, 100, 140, 180)}, 195, {1, 2}},
        {"2031 + 94 inside -> 96", combinationSet1Block143, {at(2031, 40, 40, 160, 180), at(94, 80, 80, 120, 140)}, 96, {1, 2}},
        {"2031 + 61 alone inside -> 319", combinationSet1Block143, {at(2031, 40, 40, 160, 180), at(61, 80, 80, 120, 140)}, 319, {1, 2}},
        {"2031 + 61 and a withdrawn radical inside -> nothing", combinationSet1Block143,
         {at(2031, 40, 40, 160, 180), at(61, 80, 80, 120, 140), at(-19, 70, 150, 130, 160)}, 0, {}},
        {"680 + 16 directly below -> 862", combinationSet1Block145, {at(680, 60, 20, 140, 90), at(16, 60, 100, 140, 180)}, 862, {1, 2}},
    };
    for (const JoinCase& c : cases)
        check(c);
}

// This block changes the code of the seed in its own slot, so the test reads the slots that were
// laid and not the one after them.
TEST_F(CombinationSet1SecondHalf, Block138RecodesByWhichEndOfAStackTheSeedIs)
{
    // The seed left of another radical (first of a pair): 2170; right of one: 2163.
    lay({at(2163, 20, 40, 90, 180), at(8, 110, 40, 180, 180)});
    CombinationContext ctx = context();
    combinationSet1Block138(ctx);
    // Kept in a local because the next layout overwrites slot 1. In that layout the seed stands on
    // the right and is in slot 2.
    const int asFirst = RecognizedRadicals[1].Code;
    lay({at(8, 20, 40, 90, 180), at(2170, 110, 40, 180, 180)});
    ctx = context();
    combinationSet1Block138(ctx);
    const int asSecond = RecognizedRadicals[2].Code;
    // Exactly one of the two arrangements of type 8 must hold for each; the
    // codes then differ, and a seed with neither partner keeps its code.
    EXPECT_NE(asFirst, asSecond);
    // With a single radical on the pad there is nothing on either side to pair with.
    lay({at(2170, 20, 40, 90, 180)});
    ctx = context();
    combinationSet1Block138(ctx);
    EXPECT_EQ(RecognizedRadicals[1].Code, 2170);
}

// The column is read upwards from the 61, whose top is at y 140: the 19 ends at 125, the 199 at
// 108 and the 7 at 70. All three have to end up in one radical, not in a chain of smaller joins.
TEST_F(CombinationSet1SecondHalf, Block139JoinsAColumnOfMarksOverTheMouthWithRefill)
{
    // A 61 with a 19, a 199 and a 7 in a column above it: one 2149 of four.
    lay({at(61, 60, 140, 140, 190), at(19, 60, 115, 140, 125), at(199, 60, 100, 140, 108), at(7, 60, 40, 140, 70)});
    CombinationContext ctx = context();
    combinationSet1Block139(ctx);
    // Slot 5 is the first one after the four laid radicals, so the full join has to be there and
    // no partial one before it.
    EXPECT_EQ(RecognizedRadicals[5].Code, 2149);
    EXPECT_EQ(membersOf(5), (std::vector<int>{1, 2, 3, 4}));
    // The sources stay in their slots but are withdrawn by a negative code, so they no longer
    // count as live radicals and cannot be joined a second time.
    for (int s = 1; s <= 4; ++s)
        EXPECT_LT(RecognizedRadicals[s].Code, 0) << s;
}

// The seed is recoded to 38 before the block knows whether a partner will join. The key point is
// set by hand because the layout does not fill it; (100, 40) is the middle of the seed's top side.
TEST_F(CombinationSet1SecondHalf, Block144GivesTheSeed38AlsoWithoutAJoin)
{
    // A 1546 with a 108 inside and no 81 directly above: code 38, nothing joined.
    lay({at(1546, 40, 40, 160, 180), at(108, 80, 80, 120, 140)}, [] { RecognizedRadicals[1].KeyPointA = {100, 40}; });
    CombinationContext ctx = context();
    combinationSet1Block144(ctx);
    EXPECT_EQ(RecognizedRadicals[1].Code, 38);
    // Two radicals were laid, so an empty slot 3 means that only the code of the seed changed.
    EXPECT_EQ(RecognizedRadicals[3].Code, 0);
    // With a 61 alone inside: 38, then 62.
    lay({at(15, 40, 40, 160, 180), at(61, 80, 80, 120, 140)}, [] { RecognizedRadicals[1].KeyPointA = {100, 40}; });
    ctx = context();
    combinationSet1Block144(ctx);
    EXPECT_EQ(RecognizedRadicals[3].Code, 62);
    // The seed was laid as a 15. Reading -38 and not -15 proves that it was recoded first and
    // withdrawn by the join afterwards.
    EXPECT_EQ(RecognizedRadicals[1].Code, -38);
}

// Block 153 has the most rows, because what stands above and below its 8 decides together. With a
// 294 below, the 8 gives 501; a 211 above as well makes it 222, and a 414 there 1092. The block
// must therefore look on both sides before it settles for the shorter join.
TEST_F(CombinationSet1SecondHalf, BlocksOneHundredFortySixToOneHundredSixtyGiveTheirCodes)
{
    // The two rows for block 158 stand on either side of its limit. The 1093 ends at x 90 and a
    // tenth of the pad is 20, so a start at 109 is near enough and one at 111 is not. Changing the
    // pad size would move this limit.
    const JoinCase cases[] = {
        {"16 + 269 directly above -> 1871 (the partner first)", combinationSet1Block146,
         {at(16, 60, 100, 140, 180), at(269, 60, 70, 140, 92)}, 1871, {2, 1}},
        {"16 + 736 directly below -> 564", combinationSet1Block149, {at(16, 60, 20, 140, 90), at(736, 60, 100, 140, 180)}, 564, {1, 2}},
        {"16 + 43 above -> 1593", combinationSet1Block149, {at(16, 60, 100, 140, 180), at(43, 60, 20, 140, 90)}, 1593, {1, 2}},
        {"16 + 2120 below -> 730", combinationSet1Block149, {at(16, 60, 20, 140, 90), at(2120, 60, 100, 140, 180)}, 730, {1, 2}},
        {"281 + 34 in its lower half -> 282", combinationSet1Block150, {at(281, 40, 40, 160, 180), at(34, 80, 90, 150, 170)}, 282, {1, 2}},
        {"25 + 40 below -> 41", combinationSet1Block151, {at(25, 40, 20, 160, 90), at(40, 40, 100, 160, 180)}, 41, {1, 2}},
        {"182 + 16 directly above -> 396", combinationSet1Block152, {at(182, 60, 100, 140, 180), at(16, 60, 20, 140, 90)}, 396, {1, 2}},
        {"8 + 294 directly above -> 1080", combinationSet1Block153, {at(8, 60, 100, 140, 180), at(294, 60, 20, 140, 90)}, 1080, {1, 2}},
        {"8 + 32 above -> 1298", combinationSet1Block153, {at(8, 60, 100, 140, 180), at(32, 60, 20, 140, 90)}, 1298, {1, 2}},
        // 卓: the 8 with a 294 under it takes what stands directly above it,
        // a 211 into 222 and a 414 into 1092.
        {"8 + 294 below + 211 above -> 222", combinationSet1Block153,
         {at(8, 60, 70, 140, 120), at(294, 60, 130, 140, 190), at(211, 60, 10, 140, 60)}, 222, {1, 2, 3}},
        {"8 + 294 below + 414 above -> 1092", combinationSet1Block153,
         {at(8, 60, 70, 140, 120), at(294, 60, 130, 140, 190), at(414, 60, 10, 140, 60)}, 1092, {1, 2, 3}},
        {"8 + 294 below, nothing above -> 501", combinationSet1Block153,
         {at(8, 60, 70, 140, 120), at(294, 60, 130, 140, 190)}, 501, {1, 2}},
        {"8 + 17 below + 2140 above + 22 under the 17 -> 624", combinationSet1Block153,
         {at(8, 60, 50, 140, 90), at(17, 40, 100, 160, 140), at(2140, 40, 10, 160, 40), at(22, 60, 150, 140, 190)}, 624, {1, 2, 3, 4}},
        {"8 + 17 below + 2140 above -> 623", combinationSet1Block153,
         {at(8, 60, 50, 140, 90), at(17, 40, 100, 160, 180), at(2140, 40, 10, 160, 40)}, 623, {1, 2, 3}},
        {"722 + 61 above -> 610", combinationSet1Block155, {at(722, 60, 100, 140, 180), at(61, 60, 20, 140, 90)}, 610, {1, 2}},
        {"2060 + 1724 stacked -> 472", combinationSet1Block156, {at(2060, 20, 40, 80, 180), at(1724, 100, 40, 180, 180)}, 472, {1, 2}},
        {"338 + dot directly above -> 441", combinationSet1Block157, {at(338, 60, 100, 140, 180), at(19, 92, 80, 102, 90)}, 441, {1, 2}},
        // Block 158: the 873 starts within a tenth of the drawing size (20)
        // of the 1093's right side, the 13 in its column: 1690.
        {"1093 + 873 starting 19 right of it + 13 -> 1690", combinationSet1Block158,
         {at(1093, 20, 60, 90, 140), at(873, 109, 60, 160, 140), at(13, 120, 70, 150, 130)}, 1690, {1, 2, 3}},
        {"1093 + 873 starting 21 right of it + 13 -> nothing", combinationSet1Block158,
         {at(1093, 20, 60, 90, 140), at(873, 111, 60, 160, 140), at(13, 120, 70, 150, 130)}, 0, {}},
        {"413 + 37 + 306 + 226 in a column -> 1575", combinationSet1Block160,
         {at(413, 60, 10, 140, 40), at(37, 60, 50, 140, 80), at(306, 60, 90, 140, 120), at(226, 60, 130, 140, 190)}, 1575, {1, 2, 3, 4}},
    };
    // Rows with four members, such as 624 and 1575, find their result in slot 5, those with two in
    // slot 3; the check works this out from the length of each list.
    for (const JoinCase& c : cases)
        check(c);
}

// The frame is the same in all three layouts, from x 40 to 160 and y 40 to 180, and only the 7
// moves. Starting at x 45, five units from the left side, it gives 722; starting at 80 it gives
// 1029; ending at y 179, one unit above the frame's bottom, it gives 8.
TEST_F(CombinationSet1SecondHalf, Block154ChoosesByWhereTheBarStandsAndNotesTheDepth)
{
    // A 69 with a 7 inside near its left side: 722, its depth below the bar in AuxValue1.
    lay({at(69, 40, 40, 160, 180), at(7, 45, 100, 120, 110)});
    CombinationContext ctx = context();
    combinationSet1Block154(ctx);
    // Stops the test if the join is missing, since the value checked next would then be read from
    // an empty slot.
    ASSERT_EQ(RecognizedRadicals[3].Code, 722);
    // The depth is the bottom of the 69 minus the bottom of the 7, here 180 - 110 = 70.
    EXPECT_EQ(A1(3), 180 - 110);
    // Well within: 1029; at the bottom: 8.
    const JoinCase cases[] = {
        {"7 well within -> 1029", combinationSet1Block154, {at(69, 40, 40, 160, 180), at(7, 80, 100, 120, 110)}, 1029, {1, 2}},
        {"7 at the bottom -> 8", combinationSet1Block154, {at(69, 40, 40, 160, 180), at(7, 60, 170, 140, 179)}, 8, {1, 2}},
    };
    for (const JoinCase& c : cases)
        check(c);
}

// The pair itself is the same in both runs. The shorter 8 runs from y 80 to 140 inside the taller
// one's 40 to 180, so tops and bottoms are both 40 apart. Only the number of radicals on the pad
// changes between the runs.
TEST_F(CombinationSet1SecondHalf, Block153JoinsTwoStackedSunsOnlyWithFewRadicals)
{
    // An 8 stacked over a shorter 8 within its y-span, tops and bottoms apart.
    const std::vector<Box> pair{at(8, 20, 40, 90, 180), at(8, 110, 80, 180, 140)};
    lay(pair);
    CombinationContext ctx = context();
    // The rule depends on how many radicals are in range, so the test first makes sure that the
    // count is the one it is meant to start from.
    ASSERT_EQ(ctx.RadicalSlotCount, 2);
    combinationSet1Block153(ctx);
    // Read before the second layout, which clears the slot.
    const int withTwo = RecognizedRadicals[3].Code;
    std::vector<Box> four = pair;
    // The two extra dots stand at x 185 to 195, to the right of the pair, which ends at 180. They
    // are neither between the two 8s nor above or below them, so that they matter only by raising
    // the count to four.
    four.push_back(at(19, 185, 10, 195, 15));
    four.push_back(at(19, 185, 190, 195, 195));
    lay(four);
    ctx = context();
    combinationSet1Block153(ctx);
    EXPECT_EQ(withTwo, 3185);
    // Four radicals were laid, so a join of the pair would now be in slot 5 and not in slot 3.
    EXPECT_EQ(RecognizedRadicals[5].Code, 0) << "four radicals in range";
}

// Block 173's drawing: 933 and 360 side by side, a 565 under both, a 1012
// between them with a 13 at its left, and a dot over the 1012 whose right end
// is dotRight.
std::vector<Box> block173(int dotRight)
{
    // The order is fixed by two users. The expected member lists name these slots, and
    // block173Stroke writes the vertices of element 4, so the 1012 has to stay fourth and the dot
    // last.
    return {at(933, 20, 40, 60, 100), at(360, 130, 40, 180, 100), at(565, 20, 105, 180, 180),
            at(1012, 70, 50, 120, 100), at(13, 62, 60, 68, 100), at(19, 90, 60, dotRight, 70)};
}
// The 1012's stroke runs down from its top: the dot must lie between its
// first two vertices.
void block173Stroke()
{
    // The layout gives elements only their extreme points, so the stroke of the 1012 is drawn
    // here. It runs straight down at x 95, the middle of its box from 70 to 120, and from y 50 to
    // 100, the full height of that box. The dot at y 60 to 70 thus lies between its two ends.
    auto& e = PadElements[4];
    // Vertices count from 1 like the slots, so a count of 2 goes with entries 1 and 2.
    e.VertexCount = 2;
    e.Vertices[1] = {95, 50};
    e.Vertices[2] = {95, 100};
}

// The rows for block 173 grow step by step: two radicals side by side give 1726, the 565 under
// both brings 1317 with three members, and the 1012, the 13 and the dot fill it up to 1463 with
// all six.
TEST_F(CombinationSet1SecondHalf, BlocksOneHundredSixtyOneToOneHundredSeventySixGiveTheirCodes)
{
    // Both long rows of block 173 need the stroke as their prepare step. They differ only in the
    // right end of the dot, 145 against 155, so the change from 1463 to 1317 can come from nothing
    // else.
    const JoinCase cases[] = {
        {"175 + 211 above -> 102", combinationSet1Block161, {at(175, 60, 100, 140, 180), at(211, 60, 20, 140, 90)}, 102, {1, 2}},
        {"175 + 403 at its left -> 45", combinationSet1Block161, {at(175, 60, 60, 140, 140), at(403, 20, 50, 60, 145)}, 45, {1, 2}},
        {"93 + 358 stacked -> 359", combinationSet1Block162, {at(93, 110, 40, 180, 180), at(358, 20, 40, 90, 180)}, 359, {1, 2}},
        {"88 + 88 stacked -> 1410", combinationSet1Block163, {at(88, 110, 40, 180, 180), at(88, 20, 40, 90, 180)}, 1410, {1, 2}},
        {"88 + 387 below -> 812", combinationSet1Block164, {at(88, 40, 20, 160, 90), at(387, 40, 100, 160, 180)}, 812, {1, 2}},
        {"34 + 43 directly above -> 143", combinationSet1Block165, {at(34, 60, 100, 140, 180), at(43, 60, 20, 140, 90)}, 143, {1, 2}},
        {"143 + 20 directly below -> 473", combinationSet1Block166, {at(143, 60, 20, 140, 90), at(20, 60, 100, 140, 180)}, 473, {1, 2}},
        {"1839 + 1072 directly below -> 1116", combinationSet1Block169, {at(1839, 60, 20, 140, 90), at(1072, 60, 100, 140, 180)}, 1116, {1, 2}},
        {"1072 + 16 above -> 957", combinationSet1Block171, {at(1072, 60, 100, 140, 180), at(16, 60, 20, 140, 90)}, 957, {1, 2}},
        {"119 + 708 above -> 120", combinationSet1Block172, {at(119, 60, 100, 140, 180), at(708, 60, 20, 140, 90)}, 120, {1, 2}},
        {"933 + 360 beside, nothing under both -> 1726", combinationSet1Block173,
         {at(933, 20, 40, 90, 140), at(360, 110, 40, 180, 140)}, 1726, {1, 2}},
        // With the 565 under both, a 1012 between and a 13 at its left, the
        // dot over the 1012 refills the join into 1463 only while its right
        // end stays within two units past the 360's left edge; else 1317.
        {"933 + 360 + 565 under both + 1012 + 13 + the dot -> 1463", combinationSet1Block173, block173(145), 1463,
         {1, 2, 3, 4, 5, 6}, block173Stroke},
        {"933 + 360 + 565 under both + 1012 + 13, the dot reaching past -> 1317", combinationSet1Block173, block173(155),
         1317, {1, 2, 3}, block173Stroke},
        {"896 + 43 directly above -> 305", combinationSet1Block174, {at(896, 60, 100, 140, 180), at(43, 60, 20, 140, 90)}, 305, {1, 2}},
        {"55 + 20 below -> 48", combinationSet1Block175, {at(55, 60, 20, 140, 60), at(20, 60, 70, 140, 180)}, 48, {1, 2}},
        {"55 + 37 below -> 3635", combinationSet1Block175, {at(55, 60, 20, 140, 60), at(37, 60, 70, 140, 180)}, 3635, {1, 2}},
        {"83 + 211 directly above alone -> 1152", combinationSet1Block176, {at(83, 60, 100, 140, 180), at(211, 60, 20, 140, 90)}, 1152, {1, 2}},
        {"83 + 20 below alone -> 1375", combinationSet1Block176, {at(83, 40, 20, 160, 60), at(20, 40, 70, 160, 180)}, 1375, {1, 2}},
        // A 175 below the seed takes what stands above it: a 63 gives 1751, a 360 863.
        {"83 + 175 below + 63 above -> 1751", combinationSet1Block176,
         {at(83, 60, 70, 140, 110), at(175, 60, 120, 140, 180), at(63, 60, 20, 140, 60)}, 1751, {1, 2, 3}},
        {"83 + 175 below + 360 above -> 863", combinationSet1Block176,
         {at(83, 60, 70, 140, 110), at(175, 60, 120, 140, 180), at(360, 60, 20, 140, 60)}, 863, {1, 2, 3}},
    };
    for (const JoinCase& c : cases)
        check(c);
}

// A plain join is not enough here: the two aux values of the 414 have to pass to the radical that
// replaces it. They belong to the partner in slot 2, not to the seed in slot 1.
TEST_F(CombinationSet1SecondHalf, Block161CarriesThePartnersAuxValuesIntoTheNewRadical)
{
    lay({at(175, 60, 100, 140, 180), at(414, 60, 20, 140, 90)}, [] {
        // Two different values, so that mixing them up or copying one of them twice would show.
        RecognizedRadicals[2].ExtentA = 11;
        RecognizedRadicals[2].ExtentB = 22;
    });
    CombinationContext ctx = context();
    combinationSet1Block161(ctx);
    // The values are worth reading only if slot 3 holds the joined radical, so the test ends here
    // if it does not.
    ASSERT_EQ(RecognizedRadicals[3].Code, 54);
    EXPECT_EQ(A1(3), 11);
    EXPECT_EQ(A2(3), 22);
}

// The request for another pass must not depend on the join being made. The same two radicals are
// run twice, once freely and once with their join forbidden, and both runs have to leave the
// request set.
TEST_F(CombinationSet1SecondHalf, Blocks167And168AskForAnotherPassAlsoWhenTheJoinIsRefused)
{
    // A 61 with a 34 at its top reaching below it.
    const std::vector<Box> rads{at(61, 60, 60, 140, 120), at(34, 70, 50, 130, 180)};
    lay(rads);
    CombinationContext ctx = context();
    combinationSet1Block167(ctx);
    EXPECT_EQ(RecognizedRadicals[3].Code, 108);
    EXPECT_TRUE(ctx.PassRequested);
    // The user refused 108 for these strokes: no join, the request still made.
    lay(rads, [] {
        // The row is cleared first, so that nothing follows the two members written below. Its
        // first entry is the refused code and the next ones are the element numbers, here 108 from
        // elements 1 and 2.
        DisallowedCombinations[1] = {};
        DisallowedCombinations[1][1] = 108;
        DisallowedCombinations[1][2] = 1;
        DisallowedCombinations[1][3] = 2;
    });
    // The request is kept in the context. A new one is needed so that the request left by the
    // first run cannot pass for one made by the second.
    ctx = context();
    combinationSet1Block167(ctx);
    EXPECT_EQ(RecognizedRadicals[3].Code, 0);
    EXPECT_TRUE(ctx.PassRequested);
}

// The block acts on three radicals but joins only two of them. The one below the 1039 gets a new
// code and stays on the pad.
TEST_F(CombinationSet1SecondHalf, Block175RenamesTheMarksUnderA1039AndJoinsOnlyTwo)
{
    // A 55 over a 1039 with a 7 directly below the 1039.
    lay({at(55, 60, 10, 140, 40), at(1039, 60, 50, 140, 120), at(7, 60, 130, 140, 150)});
    CombinationContext ctx = context();
    combinationSet1Block175(ctx);
    // The 7 was recoded to 255 in its own slot. The code is positive, so the radical is still live
    // and not part of the join.
    EXPECT_EQ(RecognizedRadicals[3].Code, 255);
    EXPECT_EQ(RecognizedRadicals[4].Code, 254);
    // Element 3 must be missing from this list, as it belongs to the recoded radical in slot 3.
    EXPECT_EQ(membersOf(4), (std::vector<int>{1, 2}));
}

// Runs the set through its entry point instead of calling one block, to show that control gets as
// far as the later blocks and that a break request ends the run before them.
TEST_F(CombinationSet1SecondHalf, TheWholeSetRunsToItsEndWithTheNewBlocks)
{
    // A 34 under a 43 is joined by block 165, long after the first half.
    lay({at(34, 60, 100, 140, 180), at(43, 60, 20, 140, 90)});
    CombinationContext ctx = context();
    ApplyCombinationRules1(ctx);
    EXPECT_EQ(RecognizedRadicals[3].Code, 143);
    // A break asked for stops the set before the second half.
    lay({at(34, 60, 100, 140, 180), at(43, 60, 20, 140, 90)});
    // The hook answers yes whenever it is asked. It is a global service, and the fixture puts the
    // default hooks back after the test, so the break does not reach other tests.
    PadServices().CheckForBreak = [] { return true; };
    ctx = context();
    ApplyCombinationRules1(ctx);
    // The same two radicals gave 143 in the first run, so the empty slot can only be due to the
    // break.
    EXPECT_EQ(RecognizedRadicals[3].Code, 0);
}

}  // namespace
