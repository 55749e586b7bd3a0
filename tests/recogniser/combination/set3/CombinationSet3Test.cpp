// Combination set 3: the blocks written with their own geometry, and the
// row tables, on radicals laid into the table.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set3/CombinationSet3Blocks.h"
#include "recogniser/ElementGeometry.h"

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

// The fixture adds nothing to its base; it gives the tests of this set a name of their own. The
// radicals live in the global table RecognizedRadicals, so a test that plays several scenes must
// reset the state between them, or radicals of the previous scene would still be there as
// partners.
class CombinationSet3 : public CombinationSetTest {};

// Two scenes for one block: three 490s join into a 489, and a 490 under a 431 gives 3567. The
// second scene also checks the label, which tells the rule that fired and not just its result.
TEST_F(CombinationSet3, Block1ThreeShapesOrOneBelowA431)
{
    // The box arguments are left, top, right and bottom, with y growing downwards. These two stand
    // side by side in rows 120 to 190, 20 apart.
    put(490, 20, 120, 90, 190);
    put(490, 110, 120, 180, 190);
    // Columns 40 to 160 reach over both lower boxes, and the foot at 100 stays clear of their tops
    // at 120.
    put(490, 40, 20, 160, 100);   // over the pair
    auto ctx = context();
    comb::combinationSet3Block1(ctx);
    // A single code in the list means that all three 490s were used up, not just that a 489 was
    // made.
    EXPECT_EQ(live(), std::vector<int>{489});

    // The first scene leaves its 489, its withdrawn 490s and its trace entries behind. Without the
    // reset they would mix with the second scene, and labels() would no longer hold one entry.
    ResetRecogniserState();
    FreshPad(200);
    ClearTrace();
    // The 490 goes into the table before the 431 although it stands lower on the pad: the order in
    // the table is separate from the position.
    put(490, 60, 110, 140, 190);
    put(431, 60, 20, 140, 105);
    // The context carries the slot count, so it has to be built again after the radicals of this
    // scene have been placed.
    ctx = context();
    comb::combinationSet3Block1(ctx);
    EXPECT_EQ(live(), std::vector<int>{3567});
    EXPECT_EQ(labels(), std::vector<std::string>{"C3.1.2"});
}

// The height of the 106 decides whether the 117 below joins as well. It is compared with three
// times the value kept in ExtentA, and the comparison is strict. The cases sit on both sides of
// the limit: 81 against 78 joins three, 81 against 81 joins two.
TEST_F(CombinationSet3, Block13HeightAgainstTheAuxValue)
{
    struct Case {
        int aux1;
        int bottom;   // of the 106, whose top is 60
        // Codes in slot order: the untouched 117 in slot 3 comes before the 398, which is made
        // after it.
        std::vector<int> liveAfter;
    } cases[] = {
        {10, 140, {1239}},        // 80 high > 3 x 10: the 117 below joins too
        {30, 140, {117, 398}},    // not tall enough: the pair alone
        {26, 141, {1239}},        // 81 > 78, just
        {27, 141, {117, 398}},    // 81 is not more than 81
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aux1);
        ResetRecogniserState();
        FreshPad(200);
        put(397, 60, 10, 140, 50);
        // Height is bottom minus top, 141 - 60 = 81. Counted with both end rows it would be 82,
        // which is more than 3 x 27, and the last case would turn into a join of three.
        const int j = put(106, 60, 60, 140, c.bottom);
        // put takes just a code and a box, so the auxiliary value is written to the slot it
        // returns, before the block reads it.
        RecognizedRadicals[j].ExtentA = c.aux1;
        // The top at 150 is below the 106 in each case, whose lowest foot is 141, so the 117
        // differs from case to case in nothing but whether it is taken.
        put(117, 60, 150, 140, 195);
        auto ctx = context();
        comb::combinationSet3Block13(ctx);
        EXPECT_EQ(live(), c.liveAfter);
    }
}

// The partner has to stay within limits drawn from the seed's key points and box. Each failing
// case breaks one limit and keeps the other edges of the joining case.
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
        // The partner's top at 80 is below both points, at 60 and 50; a top at 40 is above both.
        // The third case keeps the top at 80 and fails on its right edge, 185 against the seed's
        // 180.
        RecognizedRadicals[i].KeyPointA = {100, 60};
        RecognizedRadicals[i].KeyPointB = {100, 50};
        put(387, c.l, c.t, c.r, c.b);
        auto ctx = context();
        comb::combinationSet3Block18(ctx);
        // Comparing the equality with the flag lets one line serve both outcomes. A case that must
        // not join just demands that the list is not a lone 2187; it does not check which radicals
        // remain.
        EXPECT_EQ(live() == std::vector<int>{2187}, c.joins);
    }
}

// Both rounds use the same stroke and the same boxes, so the seed's code alone makes the
// difference: 40 takes the 387 into 1231, while 1230 leaves the pair as it was, since no dot is on
// the pad.
TEST_F(CombinationSet3, Block20Seed40JoinsTwoAnd1230NeedsADot)
{
    for (int seed : {40, 1230}) {
        SCOPED_TRACE(seed);
        ResetRecogniserState();
        FreshPad(200);
        // A real stroke with three points, along the top and down the right side, so that the seed
        // has an angular shape and not merely a box.
        ElementFromPoints(1, {{40, 30}, {180, 30}, {180, 180}});
        const int i = put(seed, 40, 30, 180, 180);
        // Members counts from 1. This line ties the seed to the stroke built above, after put has
        // filled the record.
        RecognizedRadicals[i].Members[1] = 1;
        put(387, 60, 60, 170, 170);
        auto ctx = context();
        comb::combinationSet3Block20(ctx);
        // The list with two codes stands in its own parentheses because the preprocessor would
        // otherwise split the macro's arguments at the comma inside the braces.
        if (seed == 40)
            EXPECT_EQ(live(), std::vector<int>{1231});
        else
            EXPECT_EQ(live(), (std::vector<int>{1230, 387}));
    }
}

// The seed 24 and both boxes stay the same, so the partner's code alone picks the result: 580
// gives 892 and 104 gives 1258.
TEST_F(CombinationSet3, Block11CaseByThePartner)
{
    struct Case {
        int partner;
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
        // The braces build a list holding one code. Round brackets would build a vector of that
        // many zeros.
        EXPECT_EQ(live(), std::vector<int>{c.result});
    }
}

// This one runs the whole set through ApplyCombinationRules3 instead of a single block, so it also
// covers the way a row table rule is reached and traced.
TEST_F(CombinationSet3, RowTablesAndTheSetsTrace)
{
    put(1372, 60, 20, 140, 90);
    put(1379, 60, 100, 140, 180);
    auto ctx = context();
    ApplyCombinationRules3(ctx);
    EXPECT_EQ(live(), std::vector<int>{1702});
    // An assertion that stops the test, because the lines after it read entry 0 and an empty trace
    // has none.
    ASSERT_FALSE(RecogniserTrace.empty());
    // Set 3 appears in the trace under rule set number 13, the same number that runBlockCase gets
    // further down.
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
        // A withdrawn radical keeps its slot with its code negated. For the seed 1889 this is the
        // check that tells the new radical from the old one, as both carry the same number.
        EXPECT_EQ(code(i), -seed);
        // The list has one entry, so the 15 must be used up too.
        EXPECT_EQ(live(), std::vector<int>{seed == 1889 ? 1889 : 1607});
        EXPECT_EQ(ctx.RadicalSlotCount, 2);   // no recount after block 105
    }
}

// Block 86: a 569 with one 7 below it joins nothing but tags the 7's stroke.
TEST_F(CombinationSet3, Block86TagsALoneSeven)
{
    put(569, 80, 20, 120, 100);
    // The slot is kept because the tag is looked up through the 7's first member after the block
    // has run.
    const int seven = put(7, 40, 60, 160, 120);
    auto ctx = context();
    comb::combinationSet3Block86(ctx);
    EXPECT_EQ(live(), (std::vector<int>{569, 7}));
    // The live codes are unchanged, so this shape code on the stroke is the visible effect of the
    // block.
    EXPECT_EQ(El(RecognizedRadicals[seven].Members[1]).ShapeCodes3().X, 11);

    // The second scene needs a clean table, or the 7 tagged above would count as one more partner.
    ResetRecogniserState();
    FreshPad(200);
    // The 569 now reaches down to 150, past the top of the second 7 at 130, so both 7s meet it and
    // the three join into 426.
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
    // The seed 17 covers rows 70 to 140, with its middle at 105. The 1782 ends at 60, above it;
    // the 34 starts at 150, below it; the dot covers rows 120 to 130, in the lower half.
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
    // The scene is played without and then with the 2120, so the join in the first round shows
    // that the 2120 alone prevents it in the second.
    for (bool blocker : {false, true}) {
        SCOPED_TRACE(blocker);
        ResetRecogniserState();
        FreshPad(200);
        put(114, 60, 60, 110, 140);
        put(1002, 130, 60, 190, 140);
        // The blocker ends at 45, left of the seed's edge at 60, and covers the same rows 60 to
        // 140.
        if (blocker)
            put(2120, 5, 60, 45, 140);
        auto ctx = context();
        comb::combinationSet3Block58(ctx);
        const auto after = live();
        // The 1629 is counted instead of comparing the whole list, since the radicals left over
        // differ between the two rounds.
        EXPECT_EQ(std::count(after.begin(), after.end(), 1629), blocker ? 0 : 1);
    }
}

// Block 62: a 2009 and a 99 give 3384 only when no other live radical
// stands to the seed's right; 2140, 3007, 3603 and 3008 do not count.
TEST_F(CombinationSet3, Block62OnlyPartnerToTheRight)
{
    // 0 places no third radical, 2140 is one of the codes that do not count, and 8 stands for a
    // radical that does and so prevents the join.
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
        // The 46 can carry a result of its own: a VariantCode other than 0 replaces the 148, here
        // by 3708.
        RecognizedRadicals[k].VariantCode = variant;
        auto ctx = context();
        comb::combinationSet3Block27(ctx);
        EXPECT_EQ(live(), std::vector<int>{variant ? 3708 : 148});
    }
    // The last round of the loop left a 3708 and the withdrawn parts, so the scene with the 75
    // starts from a clean table.
    ResetRecogniserState();
    FreshPad(200);
    // The 533 reaches down to 90 here, so that the 75 starting at 95 is close beneath it.
    put(533, 60, 10, 140, 90);
    put(75, 60, 95, 140, 190);
    auto ctx = context();
    comb::combinationSet3Block27(ctx);
    EXPECT_EQ(live(), std::vector<int>{307});
}

// A second fixture on the same base keeps the table of cases under a name of its own in the test
// report.
class CombinationSet3Blocks : public CombinationSetTest {};

// The blocks built last: each case reaches the rule it is written for.
TEST_F(CombinationSet3Blocks, ReachTheirRules)
{
    auto& R = RecognizedRadicals;
    // Builds the preparation step for a case. The points are captured by copy because the
    // parameters are gone when the step runs. It writes to slot 1, so the seed has to be the first
    // radical listed in the case.
    const auto keyPoints = [&](PadPoint a1, PadPoint a2) {
        return [&R, a1, a2] {
            R[1].KeyPointA = a1;
            R[1].KeyPointB = a2;
        };
    };
    // Each case holds a name, the block, the radicals, the codes live afterwards, the trace label
    // and an optional preparation. An empty label goes with the cases that join nothing. A
    // negative code places a radical already withdrawn, which is why the -8 is missing from its
    // expected list. In block 6 a second key point of {0, 0} lies outside every box and so finds
    // no partner.
    const BlockCase cases[] = {
        // Block 6: radicals at the seed's key points.
        {"17 with radicals at both key points", comb::combinationSet3Block6,
         {{17, 40, 40, 180, 200}, {8, 60, 80, 100, 120}, {2, 140, 80, 190, 120}}, {3047}, "C3.6.2",
         keyPoints({60, 100}, {190, 100})},
        {"17 over a 690", comb::combinationSet3Block6,
         {{17, 40, 40, 180, 190}, {8, 60, 80, 100, 120}, {690, 40, 200, 180, 230}}, {689}, "C3.6.1",
         keyPoints({60, 100}, {0, 0})},
        {"17 with something inside", comb::combinationSet3Block6,
         {{17, 40, 40, 180, 200}, {8, 60, 80, 100, 120}, {19, 100, 150, 130, 160}}, {17, 8, 19}, "",
         keyPoints({60, 100}, {0, 0})},
        {"17 with a withdrawn radical first at its first key point", comb::combinationSet3Block6,
         {{17, 40, 40, 180, 200}, {-8, 60, 80, 100, 120}, {8, 60, 80, 100, 120}}, {17, 8}, "", keyPoints({60, 100}, {0, 0})},
        {"17 with nothing at its first key point", comb::combinationSet3Block6,
         {{17, 40, 40, 180, 200}, {8, 60, 80, 100, 120}}, {17, 8}, "", keyPoints({20, 20}, {0, 0})},
        // Block 26: 3729 with 3729, any other pair of 1838 and 3729.
        // (Side by side: nothing tells the rows' arrangement, so they take
        // the one most two-part kanji have.)
        {"3729 beside a 3729", comb::combinationSet3Block26, {{3729, 20, 60, 90, 140}, {3729, 110, 60, 180, 140}},
         {3672}, "C3.26.1"},
        {"3729 beside a 1838", comb::combinationSet3Block26, {{3729, 20, 60, 90, 140}, {1838, 110, 60, 180, 140}},
         {437}, "C3.26.2"},
        {"1838 beside a 1838", comb::combinationSet3Block26, {{1838, 20, 60, 90, 140}, {1838, 110, 60, 180, 140}},
         {437}, "C3.26.2"},
        {"3729 over a 3729", comb::combinationSet3Block26, {{3729, 60, 20, 140, 90}, {3729, 60, 100, 140, 180}},
         {3729, 3729}, ""},
                // Block 65.
        {"297 over a 210", comb::combinationSet3Block65, {{297, 60, 20, 140, 90}, {210, 60, 100, 140, 180}}, {1296},
         "C3.65.1"},
        {"297 over a 522 marked 3724", comb::combinationSet3Block65, {{297, 60, 20, 140, 90}, {522, 60, 100, 140, 180}},
         {3724}, "C3.65.4", [&R] { R[2].VariantCode = 3724; }},
        {"297 over a 522", comb::combinationSet3Block65, {{297, 60, 20, 140, 90}, {522, 60, 100, 140, 180}}, {388},
         "C3.65.4"},
        {"297 over a 61 under a 2140", comb::combinationSet3Block65,
         {{297, 60, 50, 140, 110}, {61, 60, 120, 140, 190}, {2140, 60, 0, 140, 40}}, {1254}, "C3.65.14"},
        {"297 over a 61 and a 75 at its foot", comb::combinationSet3Block65,
         {{297, 40, 20, 180, 100}, {61, 60, 110, 140, 150}, {75, 80, 105, 120, 200}}, {604}, "C3.65.16"},
        {"297 over a 61", comb::combinationSet3Block65, {{297, 60, 20, 140, 100}, {61, 60, 110, 140, 190}}, {60},
         "C3.65.17"},
        {"297 over a 117", comb::combinationSet3Block65, {{297, 60, 20, 140, 100}, {117, 60, 110, 140, 190}}, {691},
         "C3.65.18"},
        // Block 67.
        {"267 with a 253 over it", comb::combinationSet3Block67, {{267, 60, 100, 140, 180}, {253, 60, 20, 140, 90}},
         {807}, "C3.67.2"},
        {"267 with a 61 to its left", comb::combinationSet3Block67, {{267, 110, 40, 180, 180}, {61, 20, 40, 90, 180}},
         {1139}, "C3.67.14"},
        {"267, a 1793 to its left and an 81 over the two", comb::combinationSet3Block67,
         {{267, 100, 100, 190, 190}, {1793, 10, 100, 90, 190}, {81, 20, 20, 180, 80}}, {3646}, "C3.67.21"},
        {"267, a 1792 to its left, an 81 over the two and a 253 on it", comb::combinationSet3Block67,
         {{267, 100, 100, 190, 190}, {1792, 10, 100, 90, 190}, {81, 20, 30, 180, 80}, {253, 60, 5, 140, 22}}, {1091},
         "C3.67.20"},
        // Blocks 103 and 104: 1661 and its key points.
        {"1661 with a 933 and a 63 under its key points", comb::combinationSet3Block103,
         {{1661, 20, 20, 180, 200}, {933, 30, 60, 100, 170}, {63, 110, 60, 170, 170}}, {399}, "C3.103.1",
         keyPoints({100, 40}, {110, 40})},
        {"1661 with a 1726", comb::combinationSet3Block103, {{1661, 20, 20, 180, 200}, {1726, 40, 50, 160, 190}},
         {399}, "C3.103.2", keyPoints({100, 40}, {110, 40})},
        {"1661 with three 1025s and a 72", comb::combinationSet3Block103,
         {{1661, 20, 20, 180, 200},
          {1025, 40, 60, 150, 170},
          {1025, 45, 50, 90, 80},
          {1025, 45, 150, 90, 180},
          {72, 70, 90, 130, 140}},
         {1744}, "C3.103.3", keyPoints({100, 40}, {60, 40})},
        {"1661 with two 1025s and a 72", comb::combinationSet3Block103,
         {{1661, 20, 20, 180, 200}, {1025, 40, 60, 150, 170}, {1025, 45, 50, 90, 80}, {72, 70, 90, 130, 140}},
         {1661, 1025, 1025, 72}, "", keyPoints({100, 40}, {60, 40})},
        {"1661 with two 63s, a 1025 and a 72", comb::combinationSet3Block104,
         {{1661, 20, 20, 180, 200}, {63, 40, 40, 95, 100}, {63, 40, 110, 95, 190}, {1025, 110, 40, 170, 190},
          {72, 120, 80, 160, 150}},
         {1744}, "C3.104.1",
         [&R] {
             // This case sets the seed's Marker besides the two key points, which the keyPoints
             // helper cannot do.
             R[1].KeyPointA = {100, 40};
             R[1].KeyPointB = {110, 40};
             R[1].Marker = 30;
         }},
    };
    for (const auto& c : cases)
        runBlockCase(c, 13);
}

// Block 6: a seed that is its own first partner is joined once, with the
// radical at its second key point, and stays withdrawn.
TEST_F(CombinationSet3, Block6SeedAsItsOwnPartner)
{
    // The seed's slot and the partner's are both kept, because their member strokes are compared
    // with those of the new radical.
    const int i = put(17, 40, 40, 180, 200);
    const int y = put(2, 140, 80, 190, 120);
    RecognizedRadicals[i].KeyPointA = {40, 120};   // the seed's own left end
    // This point lies on the right edge of the 2, in its rows 80 to 120, and so finds the second
    // partner.
    RecognizedRadicals[i].KeyPointB = {190, 100};
    auto ctx = context();
    comb::combinationSet3Block6(ctx);
    EXPECT_EQ(live(), std::vector<int>{3047});
    // The seed was also its own partner, and its code must still end up negated, not turned back
    // to positive by being withdrawn a second time.
    EXPECT_EQ(code(i), -17);
    const auto& made = RecognizedRadicals[CurrentRadical];
    // The seed's stroke comes once, the partner's follows directly, and 0 ends the list. A seed
    // counted twice would push the partner's stroke to place 3.
    EXPECT_EQ(made.Members[1], RecognizedRadicals[i].Members[1]);
    EXPECT_EQ(made.Members[2], RecognizedRadicals[y].Members[1]);
    EXPECT_EQ(made.Members[3], 0);
}

// Block 104 marks its 1744 with 1889 and absorbs the 72-like radical.
TEST_F(CombinationSet3, Block104MarksTheNewRadical)
{
    // The order of these calls fixes the slots 1 to 5 that the rest of the test uses as plain
    // numbers: the 1661 is 1 and the 72 is 5.
    put(1661, 20, 20, 180, 200);
    put(63, 40, 40, 95, 100);
    put(63, 40, 110, 95, 190);
    put(1025, 110, 40, 170, 190);
    put(72, 120, 80, 160, 150);
    RecognizedRadicals[1].KeyPointA = {100, 40};
    RecognizedRadicals[1].KeyPointB = {110, 40};
    RecognizedRadicals[1].Marker = 30;
    auto ctx = context();
    comb::combinationSet3Block104(ctx);
    // Stops the test when the join did not happen, because CurrentRadical would then not point at
    // the new 1744.
    ASSERT_EQ(live(), std::vector<int>{1744});
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].ExtentA, 1889);
    // Five radicals with one stroke each give five members, and the stroke of the 72 comes last.
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].Members[5], RecognizedRadicals[5].Members[1]);   // the 72 absorbed
}

}  // namespace
