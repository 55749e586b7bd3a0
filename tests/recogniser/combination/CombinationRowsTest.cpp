// The row tables of combination sets 2 and 3: each partner slot has one
// arrangement to the seed, a partner just inside it joins and one just
// outside does not; and the first partner's code chooses the row.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/CombinationSet2Rows.h"
#include "recogniser/combination/set2/CombinationSet2Blocks.h"
#include "recogniser/combination/set3/CombinationSet3Blocks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace recogniser;
using namespace recogniser::comb;

namespace {

struct Box {
    int l, t, r, b;
};

class CombinationRows : public rectest::CombinationSetTest {};

// The seed is (60, 60)-(120, 120) on a pad of 200: rows align within
// 200 / 3 = 66 (nothing else above or below), a stack closes within
// 1.5 × the taller height (90).
TEST_F(CombinationRows, EachArrangementHoldsJustInsideItsBoundAndNotJustOutside)
{
    const Box seed{60, 60, 120, 120};
    const struct Case {
        const char* what;
        Rel rel;
        Box partner;
        bool holds;
    } cases[] = {
        {"right, bottoms 65 apart", Rel::Right, {130, 60, 190, 185}, true},
        {"right, bottoms 66 apart", Rel::Right, {130, 60, 190, 186}, false},
        {"right in span, bottoms 66 apart", Rel::RightInSpan, {130, 60, 190, 186}, true},
        {"right in span, on the left", Rel::RightInSpan, {0, 60, 50, 120}, false},
        {"left, bottoms 65 apart", Rel::Left, {0, 60, 50, 185}, true},
        {"left, on the right", Rel::Left, {130, 60, 190, 120}, false},
        {"below, 89 under", Rel::Below, {60, 209, 120, 269}, true},
        {"below, 90 under", Rel::Below, {60, 210, 120, 270}, false},
        {"below, above it", Rel::Below, {60, 0, 120, 50}, false},
        {"over, above it", Rel::Over, {60, 0, 120, 50}, true},
        {"over, below it", Rel::Over, {60, 130, 120, 190}, false},
        {"inside, to the right edge", Rel::Inside, {70, 70, 120, 110}, true},
        {"inside, one past the right edge", Rel::Inside, {70, 70, 121, 110}, false},
        {"around the seed", Rel::Around, {40, 40, 140, 140}, true},
        {"around, the seed inside out", Rel::Around, {70, 70, 110, 110}, false},
        {"beside on the left", Rel::Beside, {0, 60, 50, 120}, true},
        {"beside on the right", Rel::Beside, {130, 60, 190, 120}, true},
        {"beside, but above", Rel::Beside, {60, 0, 120, 50}, false},
        {"beside in span, bottoms 66 apart on the left", Rel::BesideInSpan, {0, 60, 50, 186}, true},
        {"stacked over", Rel::Stacked, {60, 0, 120, 50}, true},
        {"stacked under", Rel::Stacked, {60, 130, 120, 190}, true},
        {"stacked, but beside", Rel::Stacked, {130, 60, 190, 120}, false},
        {"nested inside", Rel::Nested, {70, 70, 110, 110}, true},
        {"nested around", Rel::Nested, {40, 40, 140, 140}, true},
        {"nested, but beside", Rel::Nested, {130, 60, 190, 120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRecogniserState();
        rectest::FreshPad(200);
        const int a = put(61, seed.l, seed.t, seed.r, seed.b);
        const int x = put(16, c.partner.l, c.partner.t, c.partner.r, c.partner.b);
        EXPECT_EQ(Relates(c.rel, a, x), c.holds);
    }
}

// A row joins its partner in the row's arrangement only: each case puts
// the partner just inside or just outside it.
TEST_F(CombinationRows, ARowJoinsItsPartnerOnlyInItsArrangement)
{
    const std::vector<rectest::BlockCase> cases = {
        // 728 + 16 -> 729: the 16 under the 728.
        {"16 under the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {16, 60, 209, 120, 269}}, {729}, "C2.2.1"},
        {"16 too far under the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {16, 60, 210, 120, 270}},
         {728, 16}, ""},
        {"16 over the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {16, 60, 0, 120, 50}}, {728, 16}, ""},
        {"16 right of the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {16, 130, 60, 190, 120}}, {728, 16},
         ""},
        // 336 + 102 -> 1603: the 102 on the right, in the seed's row.
        {"102 right of the 336", combinationSet2Block54, {{336, 60, 60, 120, 120}, {102, 130, 60, 190, 185}}, {1603},
         "C2.54.1"},
        {"102 right of the 336 but out of its row", combinationSet2Block54,
         {{336, 60, 60, 120, 120}, {102, 130, 60, 190, 186}}, {336, 102}, ""},
        {"102 left of the 336", combinationSet2Block54, {{336, 60, 60, 120, 120}, {102, 0, 60, 50, 120}}, {336, 102},
         ""},
        // 245 + 20 -> 244: the 20 inside the 245.
        {"20 inside the 245", combinationSet2Block27, {{245, 60, 60, 120, 120}, {20, 70, 70, 120, 110}}, {244},
         "C2.27.1"},
        {"20 one past the 245's edge", combinationSet2Block27, {{245, 60, 60, 120, 120}, {20, 70, 70, 121, 110}},
         {245, 20}, ""},
        {"20 around the 245", combinationSet2Block27, {{245, 60, 60, 120, 120}, {20, 40, 40, 140, 140}}, {245, 20},
         ""},
        // 1076 + 61 -> 161: the 61 over the 1076.
        {"61 over the 1076", combinationSet2Block12, {{1076, 60, 60, 120, 120}, {61, 60, 0, 120, 50}}, {161},
         "C2.12.5"},
        {"61 under the 1076", combinationSet2Block12, {{1076, 60, 60, 120, 120}, {61, 60, 130, 120, 190}},
         {1076, 61}, ""},
        // 578 + 923 -> 924: the 923 on the left.
        {"923 left of the 578", combinationSet2Block8, {{578, 60, 60, 120, 120}, {923, 0, 60, 50, 120}}, {924},
         "C2.8.1"},
        {"923 right of the 578", combinationSet2Block8, {{578, 60, 60, 120, 120}, {923, 130, 60, 190, 120}},
         {578, 923}, ""},
        // 246 + 175 -> 758: the 175 on the right, in the seed's row (取 in KanjiVG).
        {"175 right of the 246", combinationSet2Block92, {{246, 60, 60, 120, 120}, {175, 130, 60, 190, 185}},
         {758}, "C2.92.1"},
        {"175 right of the 246 but out of its row", combinationSet2Block92,
         {{246, 60, 60, 120, 120}, {175, 130, 60, 190, 186}}, {246, 175}, ""},
        {"175 left of the 246", combinationSet2Block92, {{246, 60, 60, 120, 120}, {175, 0, 60, 50, 120}},
         {246, 175}, ""},
    };
    for (const auto& c : cases)
        runBlockCase(c, TraceSet2);
}

// Set 3's rows carry their arrangements the same way.
TEST_F(CombinationRows, SetThreeRowsJoinOnlyInTheirArrangement)
{
    const std::vector<rectest::BlockCase> cases = {
        // 1372 + 1379 -> 1702: the 1379 under the 1372 (drawn as 𢆶, which
        // KanjiVG puts at the top of the kanji holding it).
        {"1379 under the 1372", combinationSet3Block47, {{1372, 60, 60, 120, 120}, {1379, 60, 130, 120, 190}}, {1702},
         "C3.47.1"},
        {"1379 over the 1372", combinationSet3Block47, {{1372, 60, 60, 120, 120}, {1379, 60, 0, 120, 50}},
         {1372, 1379}, ""},
        {"1379 beside the 1372", combinationSet3Block47, {{1372, 60, 60, 120, 120}, {1379, 130, 60, 190, 120}},
         {1372, 1379}, ""},
    };
    for (const auto& c : cases)
        runBlockCase(c, TraceSet3);
}

// Each kind of evidence the arrangements come from (the mark after each
// row): the row joins its partner where the evidence puts it and not where
// a flipped arrangement would.
TEST_F(CombinationRows, RowsTakeTheArrangementTheirEvidenceGives)
{
    const std::vector<rectest::BlockCase> cases = {
        // k: KanjiVG draws the 白 of 皆's 299 under the 300.
        {"k: 300 over the 1", combinationSet2Block13, {{1, 60, 60, 120, 120}, {300, 60, 0, 120, 50}}, {299},
         "C2.13.13"},
        {"k: 300 under the 1", combinationSet2Block13, {{1, 60, 60, 120, 120}, {300, 60, 130, 120, 190}}, {1, 300},
         ""},
        // c: cjk-decomp puts the 536 left of the 578 (刂) in 3134.
        {"c: 536 left of the 578", combinationSet2Block8, {{578, 60, 60, 120, 120}, {536, 0, 60, 50, 120}}, {3134},
         "C2.8.6"},
        {"c: 536 right of the 578", combinationSet2Block8, {{578, 60, 60, 120, 120}, {536, 130, 60, 190, 120}},
         {578, 536}, ""},
        // s: 真 cut by the stroke counts, 7 strokes over 3.
        {"s: 565 under the 327", combinationSet2Block83, {{327, 60, 60, 120, 120}, {565, 60, 130, 120, 190}}, {864},
         "C2.83.1"},
        {"s: 565 over the 327", combinationSet2Block83, {{327, 60, 60, 120, 120}, {565, 60, 0, 120, 50}}, {327, 565},
         ""},
        // p: the 1076 (艹) stands at the top of the kanji holding it.
        {"p: 238 under the 1076", combinationSet2Block12, {{1076, 60, 60, 120, 120}, {238, 60, 130, 120, 190}},
         {1050}, "C2.12.1"},
        {"p: 238 over the 1076", combinationSet2Block12, {{1076, 60, 60, 120, 120}, {238, 60, 0, 120, 50}},
         {1076, 238}, ""},
        // p from seven in ten: the 728 (卯) stands at the top in 13 of the
        // 18 kanji that place it, so the 1000 stands under it, not over.
        {"p: 1000 under the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {1000, 60, 130, 120, 190}},
         {3050}, "C2.2.3"},
        {"p: 1000 over the 728", combinationSet2Block2, {{728, 60, 60, 120, 120}, {1000, 60, 0, 120, 50}},
         {728, 1000}, ""},
        // p~ under seven in ten: the 108 (虫) stands left in 95 of 136 kanji
        // and right in 13, so the 34 stands beside it either way; not over.
        {"p~: 34 right of the 108", combinationSet2Block52, {{108, 60, 60, 120, 120}, {34, 130, 60, 190, 120}},
         {1009}, "C2.52.3"},
        {"p~: 34 left of the 108", combinationSet2Block52, {{108, 60, 60, 120, 120}, {34, 0, 60, 50, 120}}, {1009},
         "C2.52.3"},
        {"p~: 34 over the 108", combinationSet2Block52, {{108, 60, 60, 120, 120}, {34, 60, 0, 120, 50}}, {108, 34},
         ""},
        // t: 鬲 draws the 一 over the 口.
        {"t: 61 under the 19", combinationSet3Block99, {{19, 60, 60, 120, 70}, {61, 60, 80, 120, 130}}, {233},
         "C3.99.3"},
        {"t: 61 over the 19", combinationSet3Block99, {{19, 60, 140, 120, 150}, {61, 60, 80, 120, 130}}, {19, 61},
         ""},
    };
    for (const auto& c : cases)
        runBlockCase(c, c.label[0] == 'C' && c.label[1] == '3' ? TraceSet3 : TraceSet2);
}

// One search finds the first partner, the lowest slot whose code a row of
// the seed lists in that row's arrangement; its code chooses the row, even
// where a later radical would have fitted an earlier row.
TEST_F(CombinationRows, TheFirstPartnersCodeChoosesTheRow)
{
    const std::vector<rectest::BlockCase> cases = {
        // 245 + 72 -> 590 is the earlier row, but the 121 beside the 245
        // comes first: 245 + 121 -> 1273.
        {"121 beside, 72 inside", combinationSet2Block27,
         {{245, 60, 60, 120, 120}, {121, 0, 60, 50, 120}, {72, 70, 70, 110, 110}}, {72, 1273}, "C2.27.15"},
        {"72 inside, 121 beside", combinationSet2Block27,
         {{245, 60, 60, 120, 120}, {72, 70, 70, 110, 110}, {121, 0, 60, 50, 120}}, {121, 590}, "C2.27.3"},
        // The 61s of block 26: a second one beside gives 556 unless a third
        // stands in the 1069 row's place.
        {"61 with a 61 on its right", combinationSet2Block26, {{61, 60, 60, 120, 120}, {61, 130, 60, 190, 120}},
         {556}, "C2.26.3"},
    };
    for (const auto& c : cases)
        runBlockCase(c, TraceSet2);
}

}  // namespace
