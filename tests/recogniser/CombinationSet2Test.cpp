// Combination set 2: its row tables tried on radicals laid into the table.

#include "CombinationSetsTestSupport.h"

#include "recogniser/CombinationRuleSets.h"
#include "recogniser/CombinationSet2Blocks.h"

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

class CombinationSet2 : public CombinationSetTest {};

struct Placed {
    int code, l, t, r, b;
};

struct RowCase {
    const char* name;
    void (*block)(CombinationContext&);
    std::vector<Placed> radicals;
    std::vector<int> liveAfter;   // live codes after the block, in slot order
    const char* label;            // the row that fired, "" for none
};

TEST_F(CombinationSet2, RowsJoinTheirRadicals)
{
    const RowCase cases[] = {
        // Two side by side.
        {"728 + 16", comb::combinationSet2Block2, {{728, 20, 60, 80, 140}, {16, 100, 60, 160, 140}}, {729}, "C2.2.1"},
        // A three-radical row in a line.
        {"578 + 3704 + 1076",
         comb::combinationSet2Block8,
         {{578, 10, 60, 50, 140}, {3704, 70, 60, 110, 140}, {1076, 130, 60, 170, 140}},
         {3714},
         "C2.8.10"},
        // A 578 with the 3704 but no third radical: the 722-group row.
        {"578 + 3704 (722 group)", comb::combinationSet2Block8, {{578, 10, 60, 50, 140}, {3704, 70, 60, 110, 140}},
         {1167}, "C2.8.11"},
        // The longer row is tried first: three 61s give 1069, two give 556.
        {"61 + 61 + 61", comb::combinationSet2Block26,
         {{61, 10, 60, 50, 140}, {61, 70, 60, 110, 140}, {61, 130, 60, 170, 140}}, {1069}, "C2.26.1"},
        {"61 + 61", comb::combinationSet2Block26, {{61, 10, 60, 50, 140}, {61, 70, 60, 110, 140}}, {556},
         "C2.26.3"},
        // One above the other.
        {"336 over 102", comb::combinationSet2Block54, {{336, 60, 10, 140, 70}, {102, 60, 90, 140, 170}}, {1603},
         "C2.54.1"},
        // The 43 of 704 goes with a 177 only; a 1614 joins alone.
        {"736 + 1614", comb::combinationSet2Block44,
         {{736, 10, 60, 50, 140}, {1614, 70, 60, 110, 140}, {43, 130, 60, 170, 140}}, {43, 704}, "C2.44.2"},
        {"736 + 177 + 43", comb::combinationSet2Block44,
         {{736, 10, 60, 50, 140}, {177, 70, 60, 110, 140}, {43, 130, 60, 170, 140}}, {704}, "C2.44.1"},
        // Far apart: nothing stands with the seed.
        {"728 and a far 16", comb::combinationSet2Block2, {{728, 10, 10, 30, 30}, {16, 190, 190, 210, 210}},
         {728, 16}, ""},
        // The seed code decides: 1889 is no seed of block 2.
        {"no seed", comb::combinationSet2Block2, {{1889, 20, 60, 80, 140}, {16, 100, 60, 160, 140}}, {1889, 16}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecogniserState();
        FreshPad(200);
        ClearTrace();
        for (const auto& p : c.radicals)
            put(p.code, p.l, p.t, p.r, p.b);
        auto ctx = context();
        c.block(ctx);
        EXPECT_EQ(live(), c.liveAfter);
        if (*c.label)
            EXPECT_EQ(labels(), std::vector<std::string>{c.label});
        else
            EXPECT_TRUE(labels().empty());
    }
}

TEST_F(CombinationSet2, JoinedRadicalKeepsMembersInRowOrder)
{
    const int a = put(578, 10, 60, 50, 140);
    const int b = put(3704, 70, 60, 110, 140);
    const int c = put(1076, 130, 60, 170, 140);
    auto ctx = context();
    comb::combinationSet2Block8(ctx);
    const auto& made = RecognizedRadicals[CurrentRadical];
    EXPECT_EQ(made.Code, 3714);
    EXPECT_EQ(made.Members[1], RecognizedRadicals[a].Members[1]);
    EXPECT_EQ(made.Members[2], RecognizedRadicals[b].Members[1]);
    EXPECT_EQ(made.Members[3], RecognizedRadicals[c].Members[1]);
    EXPECT_EQ(ctx.RadicalSlotCount, 4);   // the block recounts
}

// Block 15 runs straight into block 16: the 1224 it makes is extended only
// in the next pass.
TEST_F(CombinationSet2, NoRecountAfterBlock15)
{
    put(16, 20, 20, 100, 180);
    put(19, 40, 90, 50, 100);   // dot-like
    put(37, 110, 60, 170, 140);
    put(2140, 180, 60, 230, 140);
    auto ctx = context();
    comb::combinationSet2Block15(ctx);
    EXPECT_EQ(ctx.RadicalSlotCount, 4);
    comb::combinationSet2Block16(ctx);
    EXPECT_EQ(live(), (std::vector<int>{2140, 1224}));
    comb::combinationSet2Block16(ctx);   // now in range
    EXPECT_EQ(live(), (std::vector<int>{1295}));
}

TEST_F(CombinationSet2, WholeSetTracesAsSet12)
{
    put(728, 20, 60, 80, 140);
    put(16, 100, 60, 160, 140);
    CrossingCount = 5;
    auto ctx = context();
    ApplyCombinationRules2(ctx);
    EXPECT_EQ(CrossingCount, 0);
    EXPECT_EQ(live(), std::vector<int>{729});
    ASSERT_EQ(RecogniserTrace.size(), 1u);
    EXPECT_EQ(RecogniserTrace[0].ruleSet, 12);
    EXPECT_EQ(RecogniserTrace[0].label, "C2.2.1");
}

// Block 10: the 16 of 242 that carried 3107 stays withdrawn as -3107.
TEST_F(CombinationSet2, Block10RenamesTheJoined16)
{
    for (int variant : {0, 3107}) {
        SCOPED_TRACE(variant);
        ResetRecogniserState();
        FreshPad(200);
        const int i = put(147, 60, 100, 140, 180);
        const int j = put(16, 60, 20, 140, 90);
        RecognizedRadicals[j].VariantCode = variant;
        (void)i;
        auto ctx = context();
        comb::combinationSet2Block10(ctx);
        EXPECT_EQ(live(), std::vector<int>{242});
        EXPECT_EQ(code(j), variant ? -3107 : -16);
    }
}

// NoOtherRadicals decides block 23's 1442 and block 38's recode.
TEST_F(CombinationSet2, RulesDecidedByOtherLiveRadicals)
{
    put(23, 20, 60, 80, 140);
    put(396, 100, 60, 160, 140);
    auto ctx = context();
    comb::combinationSet2Block23(ctx);
    EXPECT_EQ(live(), std::vector<int>{1442});

    ResetRecogniserState();
    FreshPad(200);
    put(23, 20, 60, 80, 140);
    put(396, 100, 60, 160, 140);
    put(8, 180, 10, 230, 30);
    ctx = context();
    comb::combinationSet2Block23(ctx);
    EXPECT_EQ(live(), (std::vector<int>{23, 396, 8}));

    ResetRecogniserState();
    FreshPad(200);
    put(1063, 20, 60, 80, 140);
    ctx = context();
    comb::combinationSet2Block38(ctx);
    EXPECT_EQ(live(), std::vector<int>{1063});   // alone: kept
    put(8, 180, 10, 230, 30);
    ctx = context();
    comb::combinationSet2Block38(ctx);
    EXPECT_EQ(live(), (std::vector<int>{620, 8}));
}

// Block 100: a 1837 of height 41 with aux value 10 becomes 1021; height 40 stays.
TEST_F(CombinationSet2, Block100RecodeByHeight)
{
    for (int h : {40, 41}) {
        SCOPED_TRACE(h);
        ResetRecogniserState();
        FreshPad(200);
        const int i = put(1837, 20, 20, 60, 20 + h);
        RecognizedRadicals[i].ExtentA = 10;
        put(8, 180, 180, 230, 230);
        auto ctx = context();
        comb::combinationSet2Block100(ctx);
        EXPECT_EQ(code(i), h == 41 ? 1021 : 1837);
    }
}

// Block 71: a 13 over the seed with a 2140 above it names kanji 5246 and joins nothing.
TEST_F(CombinationSet2, Block71KanjiResult)
{
    put(1851, 40, 110, 160, 190);
    put(13, 90, 60, 110, 100);
    put(2140, 40, 10, 160, 50);
    auto ctx = context();
    comb::combinationSet2Block71(ctx);
    EXPECT_EQ(DirectKanjiResult, 5246);
    EXPECT_EQ(live(), (std::vector<int>{1851, 13, 2140}));
}

// Block 18: two 99s in a column give 334; with a radical aligned with the
// upper one standing between them, nothing is joined and a pass is asked for.
TEST_F(CombinationSet2, Block18PairOrPassRequest)
{
    for (bool between : {false, true}) {
        SCOPED_TRACE(between);
        ResetRecogniserState();
        FreshPad(200);
        put(99, 60, 10, 140, 80);
        put(99, 60, 100, 140, 190);
        if (between)
            put(8, 80, 30, 120, 60);   // inside the upper box
        auto ctx = context();
        comb::combinationSet2Block18(ctx);
        EXPECT_EQ(ctx.PassRequested, between);
        const auto after = live();
        EXPECT_EQ(std::count(after.begin(), after.end(), 334), between ? 0 : 1);
    }
}

// Block 61: a 121 with a 343 to its right and another 121 beyond it joins
// the two 121s and leaves the 343 out; a 1299 names kanji 2110.
TEST_F(CombinationSet2, Block61TwoAroundA343AndAKanji)
{
    const int a = put(121, 10, 40, 60, 190);
    const int mid = put(343, 75, 40, 125, 190);
    const int b = put(121, 140, 40, 190, 190);
    auto ctx = context();
    comb::combinationSet2Block61(ctx);
    EXPECT_EQ(code(mid), 343);
    EXPECT_LT(code(a), 0);
    EXPECT_LT(code(b), 0);
    EXPECT_EQ(live(), (std::vector<int>{343, 708}));

    ResetRecogniserState();
    FreshPad(200);
    put(121, 10, 40, 80, 190);
    put(1299, 100, 40, 170, 190);
    ctx = context();
    comb::combinationSet2Block61(ctx);
    EXPECT_EQ(DirectKanjiResult, 2110);
}

}  // namespace
