// Combination set 3: the blocks written with their own geometry, and the
// row tables, on radicals laid into the table.

#include "CombinationSetsTestSupport.h"

#include "recogniser/CombinationRuleSets.h"
#include "recogniser/CombinationSet3Blocks.h"
#include "recogniser/ElementGeometry.h"

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

// Each test lays radicals into the table by code and box (left, top, right, bottom), takes a
// context, runs one block of the set, and compares the live codes, in slot order, with the
// expected ones. The context is taken after the radicals are in place. A join withdraws its
// members and puts the new radical in a later slot, so a list with one code also shows that the
// members are gone. Tests with several layouts call ResetRecogniserState and FreshPad before each
// further one, because the radical table and the trace are shared state.
class CombinationSet3 : public CombinationSetTest {};

TEST_F(CombinationSet3, Block1ThreeShapesOrOneBelowA431)
{
    put(490, 20, 120, 90, 190);
    put(490, 110, 120, 180, 190);
    // Its bottom edge at 100 is above the tops of the other two at 120, and its span of 40 to 160
    // reaches over both.
    put(490, 40, 20, 160, 100);   // over the pair
    auto ctx = context();
    comb::combinationSet3Block1(ctx);
    EXPECT_EQ(live(), std::vector<int>{489});

    ResetRecogniserState();
    FreshPad(200);
    // The labels are compared as a whole list below, so the trace of the first layout has to go
    // first.
    ClearTrace();
    put(490, 60, 110, 140, 190);
    put(431, 60, 20, 140, 105);
    ctx = context();
    comb::combinationSet3Block1(ctx);
    EXPECT_EQ(live(), std::vector<int>{3567});
    EXPECT_EQ(labels(), std::vector<std::string>{"C3.1.2"});
}

TEST_F(CombinationSet3, Block13HeightAgainstTheAuxValue)
{
    struct Case {
        int aux1;
        std::vector<int> liveAfter;
    } cases[] = {
        {10, {1239}},        // 80 high > 3 x 10: the 117 below joins too
        {30, {117, 398}},    // not tall enough: the pair alone
    };
    // The 106 runs from 60 to 140, so it is 80 high. With 10 the limit is 30 and all three join;
    // with 30 the limit is 90, so only 397 and 106 join. The 117 in slot 3 then comes before the
    // new 398 in the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aux1);
        ResetRecogniserState();
        FreshPad(200);
        put(397, 60, 10, 140, 50);
        const int j = put(106, 60, 60, 140, 140);
        // The limit is read from the 106, the middle radical, so the value is set there and not on
        // the seed.
        RecognizedRadicals[j].ExtentA = c.aux1;
        put(117, 60, 150, 140, 195);
        auto ctx = context();
        comb::combinationSet3Block13(ctx);
        EXPECT_EQ(live(), c.liveAfter);
    }
}

TEST_F(CombinationSet3, Block18BoundsFromTheKeyPoints)
{
    struct Case {
        const char* name;
        int l, t, r, b;
        bool joins;
    } cases[] = {
        {"inside", 60, 80, 140, 150, true},
        {"top above the second key point", 60, 40, 140, 150, false},
        {"right edge past the seed", 60, 80, 185, 150, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecogniserState();
        FreshPad(200);
        const int i = put(1835, 40, 20, 180, 180);
        // The key points have to lie inside the seed's box. A top of 80 is below both, while a top
        // of 40 is above both.
        RecognizedRadicals[i].KeyPointA = {100, 60};
        RecognizedRadicals[i].KeyPointB = {100, 50};
        put(387, c.l, c.t, c.r, c.b);
        auto ctx = context();
        comb::combinationSet3Block18(ctx);
        // The whole list is compared and the outcome matched with the flag, so a rejected case
        // shows only that the result is not a single 2187.
        EXPECT_EQ(live() == std::vector<int>{2187}, c.joins);
    }
}

TEST_F(CombinationSet3, Block20Seed40JoinsTwoAnd1230NeedsADot)
{
    for (int seed : {40, 1230}) {
        SCOPED_TRACE(seed);
        ResetRecogniserState();
        FreshPad(200);
        // A stroke along the top and down the right side of the seed's box, which leaves the 387
        // in the space it encloses.
        ElementFromPoints(1, {{40, 30}, {180, 30}, {180, 180}});
        const int i = put(seed, 40, 30, 180, 180);
        // Ties the seed to element 1, so that the block finds the corner stroke drawn above when
        // it looks up the seed's member.
        RecognizedRadicals[i].Members[1] = 1;
        put(387, 60, 60, 170, 170);
        auto ctx = context();
        comb::combinationSet3Block20(ctx);
        // Both seeds get the same stroke and the same 387. With no dot laid down, 40 is complete
        // with two radicals, while 1230 leaves both live.
        if (seed == 40)
            EXPECT_EQ(live(), std::vector<int>{1231});
        else
            EXPECT_EQ(live(), (std::vector<int>{1230, 387}));
    }
}

TEST_F(CombinationSet3, Block11CaseByThePartner)
{
    struct Case {
        int partner;
        // The two layouts have identical boxes, so the partner's code alone selects the result.
        int result;
    } cases[] = {{580, 892}, {104, 1258}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        ResetRecogniserState();
        FreshPad(200);
        put(24, 20, 60, 80, 140);
        put(c.partner, 100, 60, 160, 140);
        auto ctx = context();
        comb::combinationSet3Block11(ctx);
        EXPECT_EQ(live(), std::vector<int>{c.result});
    }
}

TEST_F(CombinationSet3, RowTablesAndTheSetsTrace)
{
    put(1372, 20, 60, 80, 140);
    put(1379, 100, 60, 160, 140);
    auto ctx = context();
    // Runs the whole set instead of one block, so the pair must also come through the other blocks
    // and end as 1702.
    ApplyCombinationRules3(ctx);
    EXPECT_EQ(live(), std::vector<int>{1702});
    // An ASSERT, because the next lines read entry 0 and must not run on an empty trace.
    ASSERT_FALSE(RecogniserTrace.empty());
    EXPECT_EQ(RecogniserTrace[0].ruleSet, 13);
    EXPECT_EQ(RecogniserTrace[0].label, "C3.47.1");
}

// Block 105: a 1889 under a 15 is joined into a new 1889 and the old one
// is withdrawn; a 1744 gives 1607.
TEST_F(CombinationSet3, Block105KeepsThe1889Code)
{
    for (int seed : {1889, 1744}) {
        SCOPED_TRACE(seed);
        ResetRecogniserState();
        FreshPad(200);
        put(15, 60, 20, 140, 75);
        const int i = put(seed, 60, 80, 140, 180);
        auto ctx = context();
        comb::combinationSet3Block105(ctx);
        // Joined radicals keep their slot with the code negated. For 1889 the new radical has the
        // same code as the old one, so the sign in the old slot is what tells them apart.
        EXPECT_EQ(code(i), -seed);
        EXPECT_EQ(live(), std::vector<int>{seed == 1889 ? 1889 : 1607});
        // The join fills a third slot, but the count still covers the two that were laid down.
        // Rules run later with this context do not reach the new radical until something recounts.
        EXPECT_EQ(ctx.RadicalSlotCount, 2);   // no recount after block 105
    }
}

// Block 86: a 569 with one 7 below it joins nothing but tags the 7's stroke.
TEST_F(CombinationSet3, Block86TagsALoneSeven)
{
    put(569, 80, 20, 120, 100);
    const int seven = put(7, 40, 60, 160, 120);
    auto ctx = context();
    comb::combinationSet3Block86(ctx);
    EXPECT_EQ(live(), (std::vector<int>{569, 7}));
    // The tag goes on the stroke element and not on the radical, so the live codes alone would not
    // show it.
    EXPECT_EQ(El(RecognizedRadicals[seven].Members[1]).ShapeCodes3().X, 11);

    ResetRecogniserState();
    FreshPad(200);
    // The 569 now reaches down to 150, far enough to pass through the first 7 and into the second,
    // which starts at 130.
    put(569, 80, 20, 120, 150);
    put(7, 40, 60, 160, 120);
    put(7, 40, 130, 160, 190);
    ctx = context();
    comb::combinationSet3Block86(ctx);
    EXPECT_EQ(live(), std::vector<int>{426});
}

// Block 61: the case rules by the partner's code, then the dot rule (546)
// for a seed still live.
TEST_F(CombinationSet3, Block61CaseRulesThenTheDot)
{
    struct Case {
        const char* name;
        int partner;
        int l, t, r, b;
        int result;
    } cases[] = {
        {"1782 above", 1782, 40, 10, 160, 60, 1783},
        {"34 below", 34, 40, 150, 160, 195, 3142},
        {"dot in the lower half", 19, 95, 120, 105, 130, 546},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecogniserState();
        FreshPad(200);
        put(17, 40, 70, 160, 140);
        put(c.partner, c.l, c.t, c.r, c.b);
        auto ctx = context();
        comb::combinationSet3Block61(ctx);
        EXPECT_EQ(live(), std::vector<int>{c.result});
    }
}

// Block 58: 114 joins only with no 2120 to its left.
TEST_F(CombinationSet3, Block58NegativeCondition)
{
    for (bool blocker : {false, true}) {
        SCOPED_TRACE(blocker);
        ResetRecogniserState();
        FreshPad(200);
        put(114, 60, 60, 110, 140);
        put(1002, 130, 60, 190, 140);
        // The blocker ends at 45, left of the seed's edge at 60, and is at the same height.
        if (blocker)
            put(2120, 5, 60, 45, 140);
        auto ctx = context();
        comb::combinationSet3Block58(ctx);
        const auto after = live();
        // Counts only the 1629, so the check does not depend on what else is live when the blocker
        // is present.
        EXPECT_EQ(std::count(after.begin(), after.end(), 1629), blocker ? 0 : 1);
    }
}

// Block 62: a 2009 and a 99 give 3384 only when no other live radical
// stands to the seed's right; 2140, 3007, 3603 and 3008 do not count.
TEST_F(CombinationSet3, Block62OnlyPartnerToTheRight)
{
    // 0 lays down no third radical, 2140 is one of the codes that are passed over, and 8 is an
    // ordinary radical that stops the join.
    for (int other : {0, 2140, 8}) {
        SCOPED_TRACE(other);
        ResetRecogniserState();
        FreshPad(200);
        put(2009, 10, 40, 50, 190);
        put(99, 70, 40, 130, 190);
        if (other)
            put(other, 54, 30, 66, 100);   // also right of the seed
        auto ctx = context();
        comb::combinationSet3Block62(ctx);
        const auto after = live();
        EXPECT_EQ(std::count(after.begin(), after.end(), 3384), other == 8 ? 0 : 1);
    }
}

// Block 27: 533 over 61 over 46 gives 148, or 3708 when the 46 carries it;
// a lone 533 takes a 75 below into 307.
TEST_F(CombinationSet3, Block27ThreeStoreysOrA75)
{
    for (int variant : {0, 3708}) {
        SCOPED_TRACE(variant);
        ResetRecogniserState();
        FreshPad(200);
        put(533, 60, 10, 140, 60);
        put(61, 60, 70, 140, 120);
        const int k = put(46, 60, 130, 140, 190);
        // The variant sits on the lowest radical, and its value itself becomes the code of the
        // joined one: 0 gives 148, 3708 gives 3708.
        RecognizedRadicals[k].VariantCode = variant;
        auto ctx = context();
        comb::combinationSet3Block27(ctx);
        EXPECT_EQ(live(), std::vector<int>{variant ? 3708 : 148});
    }
    ResetRecogniserState();
    FreshPad(200);
    put(533, 60, 10, 140, 90);
    put(75, 60, 95, 140, 190);
    auto ctx = context();
    comb::combinationSet3Block27(ctx);
    EXPECT_EQ(live(), std::vector<int>{307});
}

}  // namespace
