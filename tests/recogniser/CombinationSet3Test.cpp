// Combination set 3: the blocks written with their own geometry, and the
// row tables, on radicals laid into the table.

#include "CombinationSetsTestSupport.h"

#include "recogniser/CombinationRuleSets.h"
#include "recogniser/CombinationSet3Blocks.h"

using namespace recogniser;
using namespace rectest;

namespace {

class CombinationSet3 : public CombinationSetTest {};

TEST_F(CombinationSet3, Block1ThreeShapesOrOneBelowA431)
{
    put(490, 20, 120, 90, 190);
    put(490, 110, 120, 180, 190);
    put(490, 40, 20, 160, 100);   // over the pair
    auto ctx = context();
    comb::combinationSet3Block1(ctx);
    EXPECT_EQ(live(), std::vector<int>{489});

    ResetRecogniserState();
    FreshPad(200);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aux1);
        ResetRecogniserState();
        FreshPad(200);
        put(397, 60, 10, 140, 50);
        const int j = put(106, 60, 60, 140, 140);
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
        RecognizedRadicals[i].KeyPointA = {100, 60};
        RecognizedRadicals[i].KeyPointB = {100, 50};
        put(387, c.l, c.t, c.r, c.b);
        auto ctx = context();
        comb::combinationSet3Block18(ctx);
        EXPECT_EQ(live() == std::vector<int>{2187}, c.joins);
    }
}

TEST_F(CombinationSet3, Block20Seed40JoinsTwoAnd1230NeedsADot)
{
    for (int seed : {40, 1230}) {
        SCOPED_TRACE(seed);
        ResetRecogniserState();
        FreshPad(200);
        ElementFromPoints(1, {{40, 30}, {180, 30}, {180, 180}});
        const int i = put(seed, 40, 30, 180, 180);
        RecognizedRadicals[i].Members[1] = 1;
        put(387, 60, 60, 170, 170);
        auto ctx = context();
        comb::combinationSet3Block20(ctx);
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
    ApplyCombinationRules3(ctx);
    EXPECT_EQ(live(), std::vector<int>{1702});
    ASSERT_FALSE(RecogniserTrace.empty());
    EXPECT_EQ(RecogniserTrace[0].ruleSet, 13);
    EXPECT_EQ(RecogniserTrace[0].label, "C3.47.1");
}

}  // namespace
