// Combination set 2: its row tables tried on radicals laid into the table.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set2/CombinationSet2Blocks.h"
#include "recogniser/ElementGeometry.h"

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

// The tests here share one pattern: put lays radicals as boxes into the global radical table,
// context() is built from that state, and one block or the whole set runs on it. The outcome is
// then read back from the live codes, the trace labels, DirectKanjiResult or the fields of the new
// radical. Boxes are given as left, top, right, bottom, with y growing downward, and slots count
// from 1 in the order of the put calls. A radical used up by a join keeps its slot with a negated
// code, so it drops out of live().
class CombinationSet2 : public CombinationSetTest {};

using Placed = PlacedRadical;

// One layout for a row-table block and what must come of it. When no row should fire, label is
// empty and liveAfter repeats the input codes in their order, so a silent change to the table
// would show up too.
struct RowCase {
    const char* name;
    // A case runs a single block, so its result cannot come from a neighbouring block. The middle
    // number of the expected label names that block: C2.26.3 is row 3 of block 26.
    void (*block)(CombinationContext&);
    // List order becomes slot order, and so fixes the order of liveAfter. A joined radical takes a
    // new slot behind the laid ones: 43, 1614 and 736 in slots 1 to 3 give {43, 704}, with the 704
    // in slot 4.
    std::vector<Placed> radicals;
    std::vector<int> liveAfter;   // live codes after the block, in slot order
    const char* label;            // the row that fired, "" for none
};

TEST_F(CombinationSet2, RowsJoinTheirRadicals)
{
    // Several cases are near twins that differ in one condition. In the first, the 728 ends at y
    // 90 and the 16 starts at y 100 in the same columns, so the row fires. In the second, both
    // span y 60 to 140 with 20 columns between them, and the same two codes stay apart.
    const RowCase cases[] = {
        // One over the other (the 16 under the 728).
        {"728 over 16", comb::combinationSet2Block2, {{728, 60, 20, 140, 90}, {16, 60, 100, 140, 180}}, {729}, "C2.2.1"},
        // The same two side by side: not the row's arrangement.
        {"728 beside 16", comb::combinationSet2Block2, {{728, 20, 60, 80, 140}, {16, 100, 60, 160, 140}}, {728, 16},
         ""},
        // A three-radical row: the 3704 left of the 578, the 1076 over both (翦's 前).
        {"578 + 3704 + 1076",
         comb::combinationSet2Block8,
         {{578, 110, 70, 150, 180}, {3704, 40, 70, 100, 180}, {1076, 40, 10, 150, 60}},
         {3714},
         "C2.8.10"},
        // A 3704 left of the 578 is the 722-group row's, not the 3714 row's.
        {"578 + 3704 (722 group)", comb::combinationSet2Block8, {{578, 70, 60, 110, 140}, {3704, 10, 60, 50, 140}},
         {1167}, "C2.8.11"},
        // The longer row is tried first: three 61s give 1069 (one over two),
        // two side by side give 556.
        {"61 + 61 + 61", comb::combinationSet2Block26,
         {{61, 60, 10, 140, 80}, {61, 110, 110, 170, 180}, {61, 30, 110, 90, 180}}, {1069}, "C2.26.1"},
        {"61 + 61", comb::combinationSet2Block26, {{61, 10, 60, 50, 140}, {61, 70, 60, 110, 140}}, {556},
         "C2.26.3"},
        // Side by side.
        {"336 beside 102", comb::combinationSet2Block54, {{336, 10, 60, 50, 140}, {102, 70, 60, 110, 140}}, {1603},
         "C2.54.1"},
        // The 43 of 704 goes with a 177 only; a 1614 joins alone (both over
        // the 736, as in 擒).
        {"736 + 1614", comb::combinationSet2Block44,
         {{43, 60, 10, 140, 60}, {1614, 60, 70, 140, 120}, {736, 60, 130, 140, 180}}, {43, 704}, "C2.44.2"},
        {"736 + 177 + 43", comb::combinationSet2Block44,
         {{43, 60, 10, 140, 60}, {177, 60, 70, 140, 120}, {736, 60, 130, 140, 180}}, {704}, "C2.44.1"},
        // Far apart: nothing stands with the seed.
        {"728 and a far 16", comb::combinationSet2Block2, {{728, 10, 10, 30, 30}, {16, 190, 190, 210, 210}},
         {728, 16}, ""},
        // The seed code decides: 1889 is no seed of block 2.
        {"no seed", comb::combinationSet2Block2, {{1889, 20, 60, 80, 140}, {16, 100, 60, 160, 140}}, {1889, 16}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The radical table, the pad and the trace are global and outlive a loop pass. Without the
        // three resets, radicals of the previous case could take part in this one, and its label
        // would still be in the trace when labels() is compared.
        ResetRecogniserState();
        FreshPad(200);
        ClearTrace();
        for (const auto& p : c.radicals)
            put(p.code, p.l, p.t, p.r, p.b);
        // The context has to be built after the radicals are laid, since it carries the slot count
        // that bounds what a block looks at.
        auto ctx = context();
        c.block(ctx);
        EXPECT_EQ(live(), c.liveAfter);
        // The whole list of labels is compared, so a case also fails if a second row fires after
        // the expected one.
        if (*c.label)
            EXPECT_EQ(labels(), std::vector<std::string>{c.label});
        else
            EXPECT_TRUE(labels().empty());
    }
}

TEST_F(CombinationSet2, JoinedRadicalKeepsMembersInRowOrder)
{
    // The 1076 stands topmost but comes last in the row, and the 3704 stands left of the 578 but
    // comes second. An order taken from position would therefore fail the member checks below.
    const int a = put(578, 110, 70, 150, 180);
    const int b = put(3704, 40, 70, 100, 180);
    const int c = put(1076, 40, 10, 150, 60);
    auto ctx = context();
    comb::combinationSet2Block8(ctx);
    // After a join, CurrentRadical is the slot of the new radical. The three joined ones are still
    // in slots a, b and c with their members intact, which is why they can be compared with it
    // here.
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
    // These four fill slots 1 to 4, so the 1224 made from the 16, the 19 and the 37 lands in slot
    // 5.
    put(16, 60, 60, 140, 140);
    put(19, 95, 40, 105, 48);   // dot-like, over the 16
    put(37, 60, 150, 140, 190);
    put(2140, 60, 0, 140, 30);
    auto ctx = context();
    comb::combinationSet2Block15(ctx);
    // Slot 5 is in use by now, but the context still says 4. A recount at the end of block 15
    // would let block 16 join the 1224 one pass too early.
    EXPECT_EQ(ctx.RadicalSlotCount, 4);
    // This pass stops at slot 4 and leaves the 2140 and the 1224 apart. The same context goes into
    // the next call without being rebuilt, so the count must be brought up to date during this
    // one.
    comb::combinationSet2Block16(ctx);
    EXPECT_EQ(live(), (std::vector<int>{2140, 1224}));
    comb::combinationSet2Block16(ctx);   // now in range
    EXPECT_EQ(live(), (std::vector<int>{1295}));
}

TEST_F(CombinationSet2, WholeSetTracesAsSet12)
{
    put(728, 60, 20, 140, 90);
    put(16, 60, 100, 140, 180);
    // A leftover count is planted here to show that running the whole set clears it. With a
    // starting value of 0 the check below would prove nothing.
    CrossingCount = 5;
    auto ctx = context();
    ApplyCombinationRules2(ctx);
    EXPECT_EQ(CrossingCount, 0);
    // The 729 is made in block 2 and must come through the blocks after it unchanged. The single
    // trace entry confirms that no other rule fired.
    EXPECT_EQ(live(), std::vector<int>{729});
    ASSERT_EQ(RecogniserTrace.size(), 1u);
    // The trace numbers this set 12, while the labels of the same rules begin with C2.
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
        // The variant is written after put, on the 16 that stands above the 147. Both passes must
        // give the same 242, and the difference shows just in the code the used-up 16 is left
        // with.
        RecognizedRadicals[j].VariantCode = variant;
        (void)i;
        auto ctx = context();
        comb::combinationSet2Block10(ctx);
        EXPECT_EQ(live(), std::vector<int>{242});
        // A joined radical normally keeps its own code with the sign turned, here -16. With the
        // variant set, the number itself is replaced, so code that looks for a withdrawn 16 by -16
        // will not find this one.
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
    // The 8 starts at x 180, clear of the 396 that ends at x 160, and is no part of the join. Its
    // mere presence in the table is enough to hold the 1442 back.
    put(8, 180, 10, 230, 30);
    ctx = context();
    comb::combinationSet2Block23(ctx);
    EXPECT_EQ(live(), (std::vector<int>{23, 396, 8}));

    ResetRecogniserState();
    FreshPad(200);
    // Block 38 uses the condition the other way round from block 23: a lone 1063 is left as it is,
    // and another live radical is what triggers the change.
    put(1063, 20, 60, 80, 140);
    ctx = context();
    comb::combinationSet2Block38(ctx);
    EXPECT_EQ(live(), std::vector<int>{1063});   // alone: kept
    // There is no reset before this put: the 1063 kept by the first run is still in slot 1, and
    // the 8 joins it in slot 2. The context is rebuilt so that its count takes in the new slot.
    put(8, 180, 10, 230, 30);
    ctx = context();
    comb::combinationSet2Block38(ctx);
    // The 620 comes before the 8, so the 1063 was recoded in its own slot. A newly made radical
    // would have been listed after the 8.
    EXPECT_EQ(live(), (std::vector<int>{620, 8}));
}

// Block 100: a 1837 of height 41 with aux value 10 becomes 1021; height 40 stays.
TEST_F(CombinationSet2, Block100RecodeByHeight)
{
    for (int h : {40, 41}) {
        SCOPED_TRACE(h);
        ResetRecogniserState();
        FreshPad(200);
        // Height is bottom minus top: with a top of 20, the bottoms 60 and 61 give 40 and 41, the
        // two sides of the limit.
        const int i = put(1837, 20, 20, 60, 20 + h);
        RecognizedRadicals[i].ExtentA = 10;
        put(8, 180, 180, 230, 230);
        auto ctx = context();
        comb::combinationSet2Block100(ctx);
        // The code is read from the slot the 1837 was laid in, because the rule changes it there
        // and makes no new radical.
        EXPECT_EQ(code(i), h == 41 ? 1021 : 1837);
    }
}

// Block 71: a 13 over the seed with a 2140 above it names kanji 5246 and joins nothing.
TEST_F(CombinationSet2, Block71KanjiResult)
{
    put(1851, 40, 110, 160, 190);
    // The 13 fills the gap between the other two: it starts at y 60, below the 2140's foot at 50,
    // and ends at y 100, above the seed's top at 110.
    put(13, 90, 60, 110, 100);
    put(2140, 40, 10, 160, 50);
    auto ctx = context();
    comb::combinationSet2Block71(ctx);
    // A rule that names a kanji reports through DirectKanjiResult instead of the table, so the
    // three radicals must still be live with their codes unchanged.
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
        // The two outcomes exclude each other: a clear column gives one 334 and no request, a
        // blocked one gives a request and no 334.
        EXPECT_EQ(ctx.PassRequested, between);
        const auto after = live();
        EXPECT_EQ(std::count(after.begin(), after.end(), 334), between ? 0 : 1);
    }
}

// Block 61: a 121 with a 343 to its right and another 121 beyond it joins
// the two 121s and leaves the 343 out; a 1299 names kanji 2110.
TEST_F(CombinationSet2, Block61TwoAroundA343AndAKanji)
{
    // The three boxes share y 40 to 190 and stand 15 apart: 60 to 75, then 125 to 140. The outer
    // two are joined across the one in the middle.
    const int a = put(121, 10, 40, 60, 190);
    const int mid = put(343, 75, 40, 125, 190);
    const int b = put(121, 140, 40, 190, 190);
    auto ctx = context();
    comb::combinationSet2Block61(ctx);
    EXPECT_EQ(code(mid), 343);
    EXPECT_LT(code(a), 0);
    EXPECT_LT(code(b), 0);
    // The 343 keeps slot 2 and the new 708 takes slot 4, which gives this order.
    EXPECT_EQ(live(), (std::vector<int>{343, 708}));

    ResetRecogniserState();
    FreshPad(200);
    put(121, 10, 40, 80, 190);
    put(1299, 100, 40, 170, 190);
    ctx = context();
    comb::combinationSet2Block61(ctx);
    EXPECT_EQ(DirectKanjiResult, 2110);
}

// The blocks written by hand: each case reaches the rule it is written for.
class CombinationSet2Blocks : public CombinationSetTest {};

TEST_F(CombinationSet2Blocks, HandWrittenBlocksReachTheirRules)
{
    // The set-up lambdas in the table reach radicals through this alias, by slot: R[1] is the
    // first radical listed in the case and R[2] the second. They fill in key points, vertices and
    // other values that the plain boxes don't carry, so they have to run after the radicals are
    // laid and before the block.
    auto& R = RecognizedRadicals;
    const BlockCase cases[] = {
        // Block 4: a partner by its place, the result by its code.
        {"45 under a 2061", comb::combinationSet2Block4, {{45, 60, 100, 140, 180}, {2061, 60, 20, 140, 90}}, {1324},
         "C2.4.1"},
        {"45 over two strokes", comb::combinationSet2Block4,
         {{45, 60, 20, 140, 100}, {199, 60, 110, 140, 125}, {285, 70, 140, 130, 170}}, {1078}, "C2.4.12"},
        {"45 over one stroke only", comb::combinationSet2Block4, {{45, 60, 20, 140, 100}, {285, 60, 110, 140, 170}},
         {45, 285}, ""},
        {"1881 with a 1046 starting at its top", comb::combinationSet2Block4,
         {{1881, 60, 40, 140, 180}, {1046, 90, 40, 160, 100}}, {1032}, "C2.4.15",
         [&] {
             // The 1046's first stroke becomes a two-point line from (100, 45) to (150, 95). It
             // lies within the 1046's box and begins 5 below the top of the 1881 at y 40. Vertices
             // count from 1.
             const int e = R[2].Members[1];
             El(e).VertexCount = 2;
             El(e).Vertices[1] = {100, 45};
             El(e).Vertices[2] = {150, 95};
         }},
        {"45 with a dot at its top", comb::combinationSet2Block4, {{45, 60, 60, 140, 180}, {19, 95, 55, 125, 62}},
         {332}, "C2.4.18"},
        // The third rule makes its partner a 116 first (checked below).
        {"589 over a 652", comb::combinationSet2Block4, {{589, 60, 20, 140, 100}, {652, 60, 110, 140, 180}}, {1051},
         "C2.4.19"},
        // Block 5.
        {"11 under a 34", comb::combinationSet2Block5, {{11, 60, 100, 140, 180}, {34, 60, 20, 140, 90}}, {839},
         "C2.5.1"},
        {"11 under a 1025 with a 2009", comb::combinationSet2Block5,
         {{11, 60, 100, 140, 180}, {1025, 60, 20, 140, 90}, {2009, 0, 100, 50, 180}}, {12}, "C2.5.2"},
        {"11 inside a 245", comb::combinationSet2Block5, {{11, 80, 80, 120, 120}, {245, 40, 40, 180, 180}}, {1218},
         "C2.5.9"},
        {"11 alone inside a 2104", comb::combinationSet2Block5, {{11, 80, 80, 120, 120}, {2104, 40, 40, 180, 180}},
         {759}, "C2.5.10"},
        {"11 inside a 2104 beside another radical", comb::combinationSet2Block5,
         {{11, 80, 60, 120, 100}, {2104, 40, 40, 180, 180}, {8, 80, 120, 120, 160}}, {11, 2104, 8}, ""},
        // Block 22.
        {"69 holding a 61 with a dot over it", comb::combinationSet2Block22,
         {{69, 40, 20, 180, 200}, {61, 70, 110, 150, 170}, {19, 80, 80, 140, 90}}, {53}, "C2.22.5"},
        {"69 holding a 61 alone", comb::combinationSet2Block22, {{69, 40, 20, 180, 200}, {61, 70, 110, 150, 170}},
         {192}, "C2.22.7"},
        {"69 holding a 61 and a 20", comb::combinationSet2Block22,
         {{69, 40, 20, 180, 200}, {61, 70, 110, 150, 170}, {20, 80, 40, 140, 90}}, {69, 61, 20}, ""},
        {"69 holding a 20 over a 61, a 475 on top", comb::combinationSet2Block22,
         {{69, 40, 60, 180, 200}, {20, 70, 70, 150, 120}, {61, 70, 140, 150, 190}, {475, 40, 0, 180, 50}}, {118},
         "C2.22.9"},
        {"1862 holding a 221", comb::combinationSet2Block22, {{1862, 40, 20, 180, 200}, {221, 70, 60, 150, 150}},
         {106}, "C2.22.16"},
        {"78 holding a 221: no rule for that seed", comb::combinationSet2Block22,
         {{78, 40, 20, 180, 200}, {221, 70, 60, 150, 150}}, {78, 221}, ""},
        {"1338 over a 69", comb::combinationSet2Block22, {{69, 60, 100, 140, 180}, {1338, 60, 20, 140, 90}}, {1181},
         "C2.22.19"},
        // Block 25.
        {"71 over a 431", comb::combinationSet2Block25, {{71, 60, 20, 140, 90}, {431, 60, 100, 140, 180}}, {959},
         "C2.25.1"},
        {"71 under a dot", comb::combinationSet2Block25, {{71, 60, 30, 140, 110}, {19, 80, 10, 120, 16}}, {451},
         "C2.25.3"},
        {"71 over a 176 with a 128", comb::combinationSet2Block25,
         {{71, 60, 20, 140, 80}, {176, 40, 90, 160, 200}, {128, 70, 120, 130, 190}}, {832}, "C2.25.5"},
        {"71 over a 176 with two 183s and a dot", comb::combinationSet2Block25,
         {{71, 60, 20, 140, 80},
          {176, 20, 90, 180, 200},
          {183, 30, 100, 90, 150},
          {183, 110, 135, 170, 190},
          {19, 90, 140, 110, 146}},
         {479}, "C2.25.6"},
        // The three 71s stand stacked, as 止 stands in most kanji that place it.
        {"three 71s stacked", comb::combinationSet2Block25,
         {{71, 60, 10, 140, 50}, {71, 60, 60, 140, 100}, {71, 60, 110, 140, 150}}, {1659}, "C2.25.7"},
        {"three 71s in a row", comb::combinationSet2Block25,
         {{71, 10, 60, 50, 140}, {71, 70, 60, 110, 140}, {71, 130, 60, 170, 140}}, {71, 71, 71}, ""},
        // Block 37.
        {"75 over a 32", comb::combinationSet2Block37, {{75, 60, 20, 140, 90}, {32, 60, 100, 140, 180}}, {408},
         "C2.37.1"},
        {"75 marked 37 is no seed", comb::combinationSet2Block37, {{75, 60, 20, 140, 90}, {32, 60, 100, 140, 180}},
         {75, 32}, "", [&] { R[1].ExtentB = 37; }},
        {"306 over a wide 578", comb::combinationSet2Block37, {{306, 60, 20, 140, 90}, {578, 40, 100, 160, 160}},
         {322}, "C2.37.5",
         [&] {
             // Element 50 is made the second stroke of the 578, and its last point decides the
             // rule. Here it ends at x 150, near the right edge of the 40 to 160 box. The next
             // case moves just that point to x 60 and expects no join.
             R[2].Members[2] = 50;
             El(50).VertexCount = 2;
             El(50).Vertices[2] = {150, 150};
         }},
        {"306 over a 578 whose second stroke ends at its left", comb::combinationSet2Block37,
         {{306, 60, 20, 140, 90}, {578, 40, 100, 160, 160}}, {306, 578}, "",
         [&] {
             R[2].Members[2] = 50;
             El(50).VertexCount = 2;
             El(50).Vertices[2] = {60, 150};
         }},
        {"613 over a 121, a 2140 over both", comb::combinationSet2Block37,
         {{613, 60, 40, 140, 100}, {121, 60, 110, 140, 190}, {2140, 60, 0, 140, 30}}, {1170}, "C2.37.3"},
        // Block 87: the seed's key points bound its partners.
        {"232 with a 432 below its first key point", comb::combinationSet2Block87,
         {{232, 40, 60, 180, 200}, {432, 90, 100, 150, 150}}, {1530}, "C2.87.1",
         [&] {
             // The key points put a line at y 80 from x 60 to x 170. The 432 starts below it, at y
             // 100, and its span of 90 to 150 lies between the two ends.
             R[1].KeyPointA = {60, 80};
             R[1].KeyPointB = {170, 80};
         }},
        {"232 with a 1444 across its first key point", comb::combinationSet2Block87,
         {{232, 40, 60, 180, 200}, {1444, 60, 80, 140, 120}}, {989}, "C2.87.7",
         [&] {
             // The two end points give the 1444 a line rising from (60, 120) to (140, 80). At x
             // 100 it passes through y 100, exactly the seed's first key point.
             R[1].KeyPointA = {100, 100};
             R[2].Leftmost = {60, 120};
             R[2].Rightmost = {140, 80};
         }},
        {"232 with a 144, a 457 and a 261, a 2140 above", comb::combinationSet2Block87,
         {{232, 40, 60, 180, 200},
          {144, 90, 100, 150, 150},
          {457, 45, 90, 120, 110},
          {261, 100, 150, 125, 170},
          {2140, 40, 0, 180, 50}},
         {1646}, "C2.87.3",
         [&] {
             // The 2140 makes the difference here. Block87TwinMemberOrders lays the same four
             // other radicals with the same key points but without it, and gets 1647 instead of
             // 1646.
             R[1].KeyPointA = {60, 80};
             R[1].KeyPointB = {170, 80};
         }},
        {"232 with a 144 above its key point, a 457 and a 261", comb::combinationSet2Block87,
         {{232, 40, 60, 180, 200}, {144, 90, 100, 150, 150}, {457, 45, 90, 120, 110}, {261, 100, 150, 125, 170}},
         {1647}, "C2.87.8",
         [&] {
             // With the key points at y 120, the 144's top at y 100 lies above them, where in the
             // case before it lay below.
             R[1].KeyPointA = {60, 120};
             R[1].KeyPointB = {170, 120};
         }},
        // Block 88.
        {"217 left of a 283", comb::combinationSet2Block88, {{283, 100, 60, 180, 140}, {217, 20, 60, 80, 140}}, {936},
         "C2.88.1"},
        {"283 with a 211 at its first key point", comb::combinationSet2Block88,
         {{283, 100, 40, 180, 200}, {211, 40, 30, 80, 110}}, {760}, "C2.88.10",
         [&] {
             // The first key point's y of 105 falls inside the 211's span of 30 to 110, just short
             // of its foot.
             R[1].KeyPointA = {0, 105};
             R[1].KeyPointB = {150, 150};
         }},
        {"283 with a 32 over it, a 243 and an 85 under it", comb::combinationSet2Block88,
         {{283, 60, 60, 100, 100}, {32, 60, 10, 100, 50}, {243, 60, 110, 100, 150}, {85, 60, 160, 100, 200}}, {1588},
         "C2.88.13"},
        {"283 with a 32 beside it, a 243 and an 85 under it", comb::combinationSet2Block88,
         {{283, 10, 20, 50, 90}, {32, 60, 20, 100, 90}, {243, 10, 100, 50, 150}, {85, 10, 160, 50, 200}},
         {283, 32, 243, 85}, ""},
        {"283 with a 306 under it and a 243 over it", comb::combinationSet2Block88,
         {{283, 60, 60, 140, 120}, {306, 60, 130, 140, 190}, {243, 60, 0, 140, 50}}, {153}, "C2.88.14"},
        // Block 95.
        {"45 with a 180 on its left", comb::combinationSet2Block95, {{45, 110, 40, 180, 180}, {180, 20, 40, 90, 180}}, {179},
         "C2.95.1"},
        {"45, 2060, 238, a 19 below and a 163 below that", comb::combinationSet2Block95,
         {{45, 10, 40, 60, 120}, {238, 110, 40, 170, 100}, {2060, 70, 40, 100, 100}, {19, 110, 110, 170, 118},
          {163, 110, 130, 170, 190}},
         {447}, "C2.95.22"},
        {"45 and a 238 with a 348 below", comb::combinationSet2Block95,
         {{45, 10, 40, 60, 120}, {238, 110, 40, 170, 100}, {348, 110, 110, 170, 160}}, {3089}, "C2.95.27"},
        {"45 and a 238 with a 2060", comb::combinationSet2Block95,
         {{45, 10, 40, 60, 120}, {238, 110, 40, 170, 100}, {2060, 70, 40, 100, 100}}, {984}, "C2.95.28"},
    };
    for (const auto& c : cases)
        runBlockCase(c, 12);
}

// Block 4: the partner of the third rule is a 116 when it is joined.
TEST_F(CombinationSet2, Block4MakesItsPartnerA116)
{
    put(589, 60, 20, 140, 100);
    const int m = put(652, 60, 110, 140, 180);
    auto ctx = context();
    comb::combinationSet2Block4(ctx);
    // The partner is recoded from 652 to 116 first and then withdrawn by turning the sign, so its
    // slot ends at -116 and not at -652.
    EXPECT_EQ(code(m), -116);
}

// Block 5: a 289 under a 1022 with a 2009 to its left names kanji 837 and
// leaves the radicals live.
TEST_F(CombinationSet2, Block5KanjiResult)
{
    // The 11 lies inside the 289, the 1022 ends at y 50 above the 289's top of 60, and the 2009
    // ends at x 35, left of the 289's edge at 40.
    put(11, 60, 70, 160, 180);
    put(289, 40, 60, 180, 220);
    put(1022, 60, 20, 160, 50);
    put(2009, 0, 120, 35, 215);
    auto ctx = context();
    comb::combinationSet2Block5(ctx);
    EXPECT_EQ(DirectKanjiResult, 837);
    EXPECT_EQ(live(), (std::vector<int>{11, 289, 1022, 2009}));
}

// Block 22: 53 from a 1025 is marked 3722; 106 keeps how far the seed's
// foot lies below the partner's.
TEST_F(CombinationSet2, Block22WritesIntoTheNewRadical)
{
    put(69, 40, 20, 180, 200);
    // The boxes are those of the table case in which a 61 gives the 53. A 1025 in its place gives
    // the same code, so VariantCode is what tells the two origins apart afterwards.
    put(1025, 70, 110, 150, 170);
    put(19, 80, 80, 140, 90);
    auto ctx = context();
    comb::combinationSet2Block22(ctx);
    // The check must stop the test on failure: without a join, CurrentRadical would not be the new
    // 53 and the next line would read some other slot.
    ASSERT_EQ(live(), std::vector<int>{53});
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].VariantCode, 3722);

    ResetRecogniserState();
    FreshPad(200);
    put(1862, 40, 20, 180, 200);
    put(221, 70, 60, 150, 150);
    ctx = context();
    comb::combinationSet2Block22(ctx);
    ASSERT_EQ(live(), std::vector<int>{106});
    // The seed's foot is at y 200 and the 221's at y 150, so 200 - 150 = 50 is kept.
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].ExtentA, 50);
}

// Block 87: the two 1647 rules give the same code with different member orders.
TEST_F(CombinationSet2, Block87TwinMemberOrders)
{
    // The two heights lie on either side of the 144's top at y 100: at 80 the 144 starts below the
    // key points, at 120 above them.
    for (int keyY : {80, 120}) {
        SCOPED_TRACE(keyY);
        ResetRecogniserState();
        FreshPad(200);
        const int i = put(232, 40, 60, 180, 200);
        const int j = put(144, 90, 100, 150, 150);
        const int k = put(457, 45, 90, 120, 110);
        const int l = put(261, 100, 150, 125, 170);
        RecognizedRadicals[i].KeyPointA = {60, keyY};
        RecognizedRadicals[i].KeyPointB = {170, keyY};
        auto ctx = context();
        comb::combinationSet2Block87(ctx);
        const auto& made = RecognizedRadicals[CurrentRadical];
        ASSERT_EQ(made.Code, 1647);
        const auto m = [&](int r) { return RecognizedRadicals[r].Members[1]; };
        const std::vector<int> order{made.Members[1], made.Members[2], made.Members[3], made.Members[4]};
        // The code is 1647 both times, so only the members show which rule fired. With the key
        // points at 80 the 144 follows the seed directly, and at 120 it comes last, after the 457
        // and the 261.
        EXPECT_EQ(order, keyY == 80 ? (std::vector<int>{m(i), m(j), m(k), m(l)}) : (std::vector<int>{m(i), m(k), m(l), m(j)}));
    }
}

// Block 88: 760 keeps the seed's second key point.
TEST_F(CombinationSet2, Block88KeepsTheSecondKeyPoint)
{
    const int i = put(283, 100, 40, 180, 200);
    put(211, 40, 30, 80, 110);
    RecognizedRadicals[i].KeyPointA = {0, 105};
    // Neither 150 is an edge of the two laid boxes, so finding this point in the 760 shows that it
    // was carried over from the seed and not worked out from the boxes.
    RecognizedRadicals[i].KeyPointB = {150, 150};
    auto ctx = context();
    comb::combinationSet2Block88(ctx);
    ASSERT_EQ(live(), std::vector<int>{760});
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].KeyPointB.X, 150);
    EXPECT_EQ(RecognizedRadicals[CurrentRadical].KeyPointB.Y, 150);
}

}  // namespace
