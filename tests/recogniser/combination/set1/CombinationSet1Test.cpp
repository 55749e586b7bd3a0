// Combination set 1, blocks 1 to 108, on radicals placed directly in the
// table (whichever assembly rules would have made them), and the set's chain
// of blocks with its recounts and break checks.

#include "combination/CombinationSetsTestSupport.h"
#include "RecogniserTestSupport.h"

#include "recogniser/CombinationRefusals.h"
#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set1/CombinationSet1Blocks.h"
#include "recogniser/PadServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace recogniser;
using namespace recogniser::cset1;
using namespace rectest;

namespace {

using Placed = PlacedRadical;

using Block = void (*)(CombinationContext&);

struct Case {
    const char* what;
    Block block;
    std::vector<Placed> rads;
    std::function<void()> prepare;   // member fields, modes
    int slot;                        // the slot to look at afterwards
    int code;                        // its code then (0: no new radical)
    std::vector<int> members;        // its member elements, when a join
};

class CombinationSet1 : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(200); }
    void TearDown() override
    {
        PadServices() = PadServiceHooks{};
        ResetRecogniserState();
    }
    static CombinationContext run(const Case& c)
    {
        FreshPad(200);
        PlaceRadicals(c.rads);
        if (c.prepare)
            c.prepare();
        CombinationContext ctx;
        RecountRadicals(ctx);
        c.block(ctx);
        return ctx;
    }
};

// A code that does not stand alone as a kanji part.
constexpr int NonStandalone = 8;

const Placed far8{8, 180, 180, 195, 195};   // a second radical well away from the rest

TEST_F(CombinationSet1, BlocksOneToTwentyNineGiveTheirCodes)
{
    const Case cases[] = {
        // Block 1: a 20 and what stands directly above it.
        {"20 + 7 above -> 56", combinationSet1Block1, {{20, 60, 100, 140, 180}, {7, 60, 40, 140, 90}}, {}, 3, 56, {1, 2}},
        {"20 + dot above -> 348", combinationSet1Block1, {{20, 60, 100, 140, 180}, {19, 92, 80, 102, 90}}, {}, 3, 348, {1, 2}},
        {"20 + 37 above -> 3166", combinationSet1Block1, {{20, 60, 100, 140, 180}, {37, 60, 40, 140, 90}}, {}, 3, 3166, {1, 2}},
        {"20 + flat 199 first, 7 later -> nothing", combinationSet1Block1,
         {{20, 60, 100, 140, 180}, {199, 70, 85, 130, 95}, {7, 60, 40, 140, 80}}, {}, 4, 0, {}},
        {"20 + 8 above (no entry) -> nothing", combinationSet1Block1, {{20, 60, 100, 140, 180}, {8, 60, 40, 140, 90}}, {}, 3, 0, {}},
        // Block 2: a dot that was tag 435 under a 2140, spanning its middle third.
        {"dot tagged 435 under 2140 -> 435", combinationSet1Block2, {{1617, 70, 120, 130, 130}, {2140, 40, 40, 160, 100}},
         [] { PadElements[1].AbsorbedTag().X = 435; }, 3, 435, {1, 2}},
        {"dot not tagged 435 -> nothing", combinationSet1Block2, {{1617, 70, 120, 130, 130}, {2140, 40, 40, 160, 100}}, {}, 3, 0, {}},
        {"2140 marked 1076 -> nothing", combinationSet1Block2, {{1617, 70, 120, 130, 130}, {2140, 40, 40, 160, 100}},
         [] { PadElements[1].AbsorbedTag().X = 435; PadElements[2].ShapeCodes3().X = 1076; }, 3, 0, {}},
        // Block 3: two 19s around an 8 join into 7; the 8 stays apart.
        {"19 / 8 / 19 -> 7 of the dots", combinationSet1Block3, {{19, 95, 20, 105, 30}, {8, 60, 45, 140, 120}, {19, 95, 140, 105, 150}},
         {}, 4, 7, {1, 3}},
        // Block 4: 15 tagged 15 with a 43 at its top.
        {"15 + 43 at its top -> 1007", combinationSet1Block4, {{15, 60, 60, 140, 180}, {43, 80, 50, 120, 70}},
         [] { PadElements[1].AbsorbedTag().X = 15; }, 3, 1007, {1, 2}},
        // Block 6: 306 and a 37 over its top; a 61 below makes 384.
        {"306 + 37 at its top -> 291", combinationSet1Block6, {{306, 60, 60, 140, 180}, {37, 70, 40, 130, 90}}, {}, 3, 291, {1, 2}},
        {"306 + 37 + 61 below -> 384", combinationSet1Block6,
         {{306, 60, 60, 140, 180}, {37, 70, 40, 130, 90}, {61, 60, 190, 140, 230}}, {}, 4, 384, {1, 2, 3}},
        {"306 + 260 and a 61 below -> 291 (61 only with 37)", combinationSet1Block6,
         {{306, 60, 60, 140, 180}, {260, 70, 40, 130, 90}, {61, 60, 190, 140, 230}}, {}, 4, 291, {1, 2}},
        // Block 7: 1834 and a dot.
        {"1834 + dot at its middle -> 137", combinationSet1Block7, {{1834, 60, 40, 140, 180}, {19, 95, 100, 105, 110}}, {}, 3, 137, {1, 2}},
        {"1834 + dot right of its top -> 301", combinationSet1Block7, {{1834, 60, 40, 140, 180}, {1617, 100, 100, 130, 110}}, {}, 3, 301, {1, 2}},
        // Block 10: a 269 with nothing directly below.
        {"269 alone -> 403", combinationSet1Block10, {{269, 60, 60, 140, 70}, far8}, {}, 1, 403, {}},
        {"269 in sequence mode stays", combinationSet1Block10, {{269, 60, 60, 140, 70}, far8}, [] { SequenceMode = true; }, 1, 269, {}},
        {"269 with a radical below stays", combinationSet1Block10, {{269, 60, 60, 140, 70}, {8, 60, 80, 140, 150}}, {}, 1, 269, {}},
        // Block 11: a 15 hinted 3691 with a dot at its bottom.
        {"15 hinted 3691 + dot at its bottom -> 3691", combinationSet1Block11, {{15, 60, 40, 140, 180}, {19, 95, 175, 105, 185}},
         [] { PadElements[1].LinkCodes().X = 3691; }, 3, 3691, {1, 2}},
        {"15 without the hint -> nothing", combinationSet1Block11, {{15, 60, 40, 140, 180}, {19, 95, 175, 105, 185}}, {}, 3, 0, {}},
        // Block 13: a 7 in the column and row of a 1779.
        {"1779 + 7 reaching further right -> 63", combinationSet1Block13, {{1779, 60, 60, 120, 140}, {7, 70, 90, 160, 110}}, {}, 3, 63, {1, 2}},
        {"1779 + 7 inside -> 360", combinationSet1Block13, {{1779, 60, 60, 140, 140}, {7, 70, 90, 120, 110}}, {}, 3, 360, {1, 2}},
        // Block 20: a 15 and a 19 beside its right part.
        {"15 + 19 -> 312", combinationSet1Block20, {{15, 60, 40, 140, 180}, {19, 120, 100, 130, 110}}, {}, 3, 312, {1, 2}},
        {"15 + 19 in sequence mode -> nothing", combinationSet1Block20, {{15, 60, 40, 140, 180}, {19, 120, 100, 130, 110}},
         [] { SequenceMode = true; }, 3, 0, {}},
        // Block 22: a 563 and two 13s beside it.
        {"563 + two 13 -> 109", combinationSet1Block22,
         {{563, 60, 40, 140, 180}, {13, 70, 80, 130, 90}, {13, 70, 120, 130, 130}}, {}, 4, 109, {1, 2, 3}},
        {"563 + one 13 -> recode 61", combinationSet1Block22, {{563, 60, 40, 140, 180}, {13, 70, 80, 130, 90}}, {}, 1, 61, {}},
        // Block 23 and 24: recodes by a member's shape code, and outright.
        {"873 shaped 457 -> 457", combinationSet1Block23, {{873, 60, 60, 140, 70}, far8},
         [] { PadElements[1].ShapeCode().X = 457; }, 1, 457, {}},
        {"873 otherwise stays", combinationSet1Block23, {{873, 60, 60, 140, 70}, far8}, {}, 1, 873, {}},
        {"1772 -> 376", combinationSet1Block24, {{1772, 60, 60, 140, 70}, far8}, {}, 1, 376, {}},
        // Block 26: 1839 with nothing directly below.
        {"1839 alone -> 363", combinationSet1Block26, {{1839, 60, 60, 140, 120}, far8}, {}, 1, 363, {}},
        // Block 27: a 3680 and what stands directly above it.
        {"435 over 3680 -> 1048, the 435 first", combinationSet1Block27, {{3680, 60, 100, 140, 180}, {435, 60, 40, 140, 90}}, {}, 3, 1048, {2, 1}},
        {"61 over 3680 -> nothing", combinationSet1Block27, {{3680, 60, 100, 140, 180}, {61, 60, 40, 140, 90}}, {}, 1, 3680, {}},
        {"3680 alone -> 896", combinationSet1Block27, {{3680, 60, 100, 140, 180}, far8}, {}, 1, 896, {}},
        // Block 29: a short 272 marked 3707 over another radical.
        {"short 272 marked 3707 over a radical -> 3707", combinationSet1Block29, {{272, 60, 40, 140, 100}, {8, 60, 110, 140, 180}},
         [] { RecognizedRadicals[1].VariantCode = 3707; }, 1, 3707, {}},
        {"tall 272 marked 3707 stays", combinationSet1Block29, {{272, 60, 10, 140, 100}, {8, 60, 110, 140, 180}},
         [] { RecognizedRadicals[1].VariantCode = 3707; }, 1, 272, {}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
        if (!c.members.empty()) {
            EXPECT_EQ(r.Members[c.members.size() + 1], 0) << c.what;
        }
    }
}

TEST_F(CombinationSet1, BlocksThirtyToFortyNineGiveTheirCodes)
{
    const Case cases[] = {
        // Block 30: a 1745 with a tick at its top left.
        {"1745 + 285 at top left -> 722", combinationSet1Block30, {{1745, 60, 60, 140, 180}, {285, 55, 55, 65, 65}}, {}, 3, 722, {1, 2}},
        {"1745 + 13 at top left -> 3660", combinationSet1Block30, {{1745, 60, 60, 140, 180}, {13, 50, 58, 70, 62}}, {}, 3, 3660, {1, 2}},
        // Block 31: 933 with a 1745 on its right.
        {"933 + 1745 right -> recode 363", combinationSet1Block31, {{933, 40, 60, 90, 160}, {1745, 100, 60, 160, 160}}, {}, 1, 363, {}},
        {"933 + 1745 left -> stays", combinationSet1Block31, {{933, 110, 60, 160, 160}, {1745, 30, 60, 90, 160}}, {}, 1, 933, {}},
        // Block 32: a 43 and a flat 208 in its row.
        {"43 + flat 208 -> 201", combinationSet1Block32, {{43, 60, 60, 140, 160}, {208, 80, 100, 160, 110}}, {}, 3, 201, {1, 2}},
        {"43 + tall 208 -> nothing", combinationSet1Block32, {{43, 60, 60, 140, 160}, {208, 100, 70, 120, 150}}, {}, 3, 0, {}},
        // Block 33: a 613 with something below and no other 613 beside.
        {"613 over a radical -> recode 75", combinationSet1Block33, {{613, 60, 40, 140, 100}, {8, 60, 110, 140, 180}}, {}, 1, 75, {}},
        {"613 beside another 613 stays", combinationSet1Block33,
         {{613, 60, 40, 100, 100}, {8, 60, 110, 140, 180}, {613, 110, 40, 150, 100}}, {}, 1, 613, {}},
        {"613 whose stroke was kind 58 stays", combinationSet1Block33, {{613, 60, 40, 140, 100}, {8, 60, 110, 140, 180}},
         [] { PadElements[1].SavedKind = 58; }, 1, 613, {}},
        // Block 34: 217 + a dot at its bottom.
        {"217 + dot at bottom -> 3735", combinationSet1Block34, {{217, 60, 40, 140, 160}, {19, 95, 155, 105, 165}}, {}, 3, 3735, {1, 2}},
        // Block 36: 92 with a dot at its bottom and a tick at its top.
        {"92 + dot + tick -> 426", combinationSet1Block36,
         {{92, 60, 40, 140, 160}, {19, 95, 155, 105, 165}, {285, 95, 35, 105, 45}}, {}, 4, 426, {1, 2, 3}},
        {"92 + dot only -> nothing", combinationSet1Block36, {{92, 60, 40, 140, 160}, {19, 95, 155, 105, 165}}, {}, 3, 0, {}},
        // Block 37: 1771 with a tick at its top, or a 294 in its right part.
        {"1771 + tick at top -> 2060", combinationSet1Block37, {{1771, 60, 40, 140, 160}, {285, 95, 35, 105, 45}}, {}, 3, 2060, {1, 2}},
        {"1771 + 294 inside right -> 122", combinationSet1Block37, {{1771, 60, 40, 140, 160}, {294, 110, 60, 130, 140}}, {}, 3, 122, {1, 2}},
        // Block 38: 128 and a dot at its top.
        {"128 + 19 at top -> 404", combinationSet1Block38, {{128, 60, 40, 140, 160}, {19, 95, 35, 105, 45}}, {}, 3, 404, {1, 2}},
        {"128 + 1617 at top -> 680", combinationSet1Block38, {{128, 60, 40, 140, 160}, {1617, 95, 35, 105, 45}}, {}, 3, 680, {1, 2}},
        // Block 39: 15 and what stands directly above it.
        {"61 over 15 -> 1061", combinationSet1Block39, {{15, 60, 100, 140, 180}, {61, 60, 40, 140, 90}}, {}, 3, 1061, {1, 2}},
        {"43 over 15 -> 167", combinationSet1Block39, {{15, 60, 100, 140, 180}, {43, 60, 40, 140, 90}}, {}, 3, 167, {1, 2}},
        // Blocks 40 and 41: noted codes written back over a radical below.
        {"2085 noted 208 over a radical -> 208", combinationSet1Block40, {{2085, 60, 40, 140, 100}, {8, 60, 110, 140, 180}},
         [] { RecognizedRadicals[1].ExtentA = 208; }, 1, 208, {}},
        {"2085 not noted stays", combinationSet1Block40, {{2085, 60, 40, 140, 100}, {8, 60, 110, 140, 180}}, {}, 1, 2085, {}},
        {"1321 noted 43 over a radical -> 43", combinationSet1Block41, {{1321, 60, 40, 140, 100}, {8, 60, 110, 140, 180}},
         [] { RecognizedRadicals[1].ExtentA = 43; }, 1, 43, {}},
        // Block 43: 29 noted 111 with nothing inside.
        {"29 noted 111, empty -> 111", combinationSet1Block43, {{29, 60, 40, 140, 160}, far8},
         [] { PadElements[1].ShapeCodes3().Y = 111; }, 1, 111, {}},
        {"29 noted 111 with a dot inside stays", combinationSet1Block43, {{29, 60, 40, 140, 160}, {19, 95, 95, 105, 105}},
         [] { PadElements[1].ShapeCodes3().Y = 111; }, 1, 29, {}},
        // Block 45: 1165 tagged 613 beside a 613.
        {"1165 tagged 613 + 613 -> recode 613", combinationSet1Block45, {{1165, 40, 60, 90, 160}, {613, 100, 60, 150, 160}},
         [] { PadElements[1].AbsorbedTag().X = 613; }, 1, 613, {}},
        // Block 46: 414 and its partners.
        // A 1058 down the 414's left side whose top lies at most a quarter of
        // the 414's height (100) above the 414's top: 71.
        {"414 + 1058 from 23 above its top -> 71", combinationSet1Block46,
         {{414, 60, 60, 140, 160}, {1058, 30, 37, 95, 190}}, {}, 3, 71, {1, 2}},
        {"414 + 1058 from 27 above its top -> nothing", combinationSet1Block46,
         {{414, 60, 60, 140, 160}, {1058, 30, 33, 95, 190}}, {}, 3, 0, {}},
        {"414 + dot at its top -> 552", combinationSet1Block46, {{414, 60, 60, 140, 160}, {19, 95, 50, 105, 60}}, {}, 3, 552, {1, 2}},
        {"414 + 61 below -> 413", combinationSet1Block46, {{414, 60, 40, 140, 100}, {61, 60, 110, 140, 180}}, {}, 3, 413, {1, 2}},
        {"414 + 2031 below with 1025 inside -> 3138", combinationSet1Block46,
         {{414, 60, 40, 140, 100}, {2031, 60, 110, 140, 180}, {1025, 90, 130, 110, 160}}, {}, 4, 3138, {1, 2, 3}},
        {"414 + 2031 below alone -> 3043", combinationSet1Block46, {{414, 60, 40, 140, 100}, {2031, 60, 110, 140, 180}}, {}, 3, 3043, {1, 2}},
        {"111 not tagged, flat -> nothing", combinationSet1Block46, {{111, 60, 40, 140, 60}, {61, 60, 110, 140, 180}}, {}, 3, 0, {}},
        // Block 47.
        {"28 -> 24", combinationSet1Block47, {{28, 60, 40, 140, 60}, far8}, {}, 1, 24, {}},
        // Block 48: 1780 and a 211 around it.
        {"1780 in a 211 -> 46", combinationSet1Block48, {{1780, 60, 60, 140, 150}, {211, 40, 40, 160, 180}},
         [] { RecognizedRadicals[2].Leftmost = {40, 150}; }, 3, 46, {1, 2}},
        // Block 49: 29 with a tick directly above, or a 294 in its column.
        {"tick over 29 -> 281", combinationSet1Block49, {{29, 60, 60, 140, 180}, {403, 95, 30, 105, 50}}, {}, 3, 281, {1, 2}},
        {"29 + 294 in its column -> 122", combinationSet1Block49, {{29, 60, 60, 140, 180}, {294, 95, 80, 105, 175}}, {}, 3, 122, {1, 2}},
        {"29 + 294 + 199 at its foot -> 919", combinationSet1Block49,
         {{29, 60, 60, 140, 180}, {294, 95, 80, 105, 175}, {199, 30, 160, 170, 170}}, {}, 4, 919, {1, 2, 3}},
        {"29 + 294 with a dot inside the 29 -> nothing", combinationSet1Block49,
         {{29, 60, 60, 140, 180}, {294, 95, 80, 105, 175}, {19, 70, 100, 80, 110}}, {}, 4, 0, {}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, BlocksFiftyToSixtySixGiveTheirCodes)
{
    const Case cases[] = {
        // Block 50: a 245 noted 1843 with a 294 in its column.
        {"245 noted 1843 + 294 -> 591", combinationSet1Block50, {{245, 60, 40, 140, 160}, {294, 95, 60, 105, 150}},
         [] { RecognizedRadicals[1].Marker = 1843; }, 3, 591, {1, 2}},
        {"245 not noted, left point high -> nothing", combinationSet1Block50, {{245, 60, 40, 140, 160}, {294, 95, 60, 105, 150}},
         {}, 3, 0, {}},
        // Block 51: a 43 with a 285 at its left point.
        {"43 + 285 at its left point -> 281", combinationSet1Block51, {{43, 60, 40, 140, 160}, {285, 55, 95, 65, 105}}, {}, 3, 281, {1, 2}},
        // Block 53: 578 with a stacked tick near its top.
        {"578 + stacked 13 near its top -> 1067", combinationSet1Block53, {{578, 100, 60, 160, 160}, {13, 40, 60, 90, 70}}, {}, 3, 1067, {1, 2}},
        // Block 54: 245 with a tick at its right.
        {"245 + 403 at its right -> 1057", combinationSet1Block54, {{245, 60, 40, 140, 160}, {403, 135, 95, 145, 105}}, {}, 3, 1057, {1, 2}},
        // Block 55: 1164 with a 37 in its lower part, or a stacked 578.
        {"1164 + 37 low -> 1063", combinationSet1Block55, {{1164, 60, 40, 140, 160}, {37, 80, 110, 120, 150}}, {}, 3, 1063, {1, 2}},
        {"1164 + stacked 578 -> code 217", combinationSet1Block55, {{1164, 100, 60, 160, 160}, {578, 40, 60, 90, 160}}, {}, 1, 217, {}},
        // Block 56: 1164 noted 2064 with a stacked radical.
        {"1164 noted 2064 + stacked -> 2064", combinationSet1Block56, {{1164, 40, 60, 90, 160}, {8, 100, 60, 160, 160}},
         [] { RecognizedRadicals[1].ExtentA = 2064; }, 1, 2064, {}},
        // Block 57: 137 over a 387 (no small radical needed), with or without a 16 above.
        {"137 over 387 -> 278", combinationSet1Block57, {{137, 60, 40, 140, 100}, {387, 70, 110, 130, 180}}, {}, 3, 278, {1, 2}},
        {"43 over 387 -> 745", combinationSet1Block57, {{43, 60, 40, 140, 100}, {387, 70, 110, 130, 180}}, {}, 3, 745, {1, 2}},
        {"16 / 137 / 387 -> 483, the 16 first", combinationSet1Block57,
         {{137, 60, 60, 140, 110}, {387, 70, 120, 130, 190}, {16, 60, 10, 140, 50}}, {}, 4, 483, {3, 1, 2}},
        // Block 58: a 281 with a 1321 close on its left.
        {"1321 left of 281 -> 2104", combinationSet1Block58, {{281, 100, 40, 160, 160}, {1321, 60, 60, 95, 140}}, {}, 3, 2104, {1, 2}},
        // Block 59: a 10 and a dot in its column.
        {"10 + dot on its right -> 63", combinationSet1Block59, {{10, 60, 60, 140, 160}, {1617, 138, 70, 158, 80}}, {}, 3, 63, {1, 2}},
        {"10 + dot inside -> 1041", combinationSet1Block59, {{10, 60, 60, 140, 160}, {19, 90, 70, 100, 80}}, {}, 3, 1041, {1, 2}},
        // Block 61: a 61 and its dots.
        {"61 + two dots -> 226", combinationSet1Block61,
         {{61, 60, 60, 140, 160}, {19, 70, 70, 80, 80}, {19, 120, 70, 130, 80}}, {}, 4, 226, {1, 2, 3}},
        {"61 + one dot -> 8", combinationSet1Block61, {{61, 60, 60, 140, 160}, {19, 70, 70, 80, 80}}, {}, 3, 8, {1, 2}},
        {"61 + one dot + something inside -> nothing", combinationSet1Block61,
         {{61, 60, 60, 140, 160}, {19, 70, 70, 80, 80}, {13, 80, 100, 120, 110}}, {}, 4, 0, {}},
        // Block 62: a 43 with aux point 1 over a 226.
        {"43 with aux point over 226 -> 211", combinationSet1Block62, {{43, 60, 40, 140, 100}, {226, 60, 110, 140, 180}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 50}; }, 1, 211, {}},
        // Block 63: a 1810 and a tick at its member's third extra point.
        {"1810 + 13 at the point -> 3660", combinationSet1Block63, {{1810, 60, 40, 140, 160}, {13, 60, 95, 100, 105}},
         [] { PadElements[1].ExtraPoints(3) = {80, 100}; }, 3, 3660, {1, 2}},
        {"1810 + 403 at the point -> 722", combinationSet1Block63, {{1810, 60, 40, 140, 160}, {403, 75, 95, 85, 105}},
         [] { PadElements[1].ExtraPoints(3) = {80, 100}; }, 3, 722, {1, 2}},
        // Block 64: 933 with a 13 at its right, 360 with a 13 at its left.
        {"933 + 13 at its right -> 1810", combinationSet1Block64, {{933, 60, 40, 120, 140}, {13, 100, 45, 140, 150}}, {}, 3, 1810, {1, 2}},
        {"360 + 13 at its left -> 1809", combinationSet1Block64, {{360, 60, 40, 120, 140}, {13, 40, 45, 80, 150}}, {}, 3, 1809, {1, 2}},
        {"1041 + 13 at its left -> 1809", combinationSet1Block64, {{1041, 60, 40, 120, 140}, {13, 40, 45, 80, 150}}, {}, 3, 1809, {1, 2}},
        // Block 65: 1809 with a 1810 beside on the right.
        {"1809 + 1810 on the right -> 257", combinationSet1Block65, {{1809, 40, 40, 90, 160}, {1810, 100, 40, 160, 160}}, {}, 3, 257, {1, 2}},
        {"tall lone 1809 -> 8", combinationSet1Block65, {{1809, 40, 40, 90, 160}, far8},
         [] { RecognizedRadicals[1].ExtentA = 20; }, 1, 8, {}},
        // Block 66: 360 with a tick at its top left.
        {"360 + 285 at top left -> 1764", combinationSet1Block66, {{360, 60, 40, 120, 140}, {285, 55, 45, 65, 150}}, {}, 3, 1764, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, BlocksSixtySevenToEightySixGiveTheirCodes)
{
    const Case cases[] = {
        // Blocks 67 to 69: a 211 and what it holds.
        {"211 + 306 at its bottom -> 121", combinationSet1Block67, {{211, 60, 40, 140, 160}, {306, 80, 140, 120, 180}}, {}, 3, 121, {1, 2}},
        {"211 + 37 below aux point 1 -> 1765", combinationSet1Block68, {{211, 60, 40, 140, 160}, {37, 80, 90, 120, 130}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 70}; }, 3, 1765, {1, 2}},
        {"211 + 37 above aux point 1 -> nothing", combinationSet1Block68, {{211, 60, 40, 140, 160}, {37, 80, 90, 120, 130}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 140}; }, 3, 0, {}},
        {"972 + dot at its bottom -> 215", combinationSet1Block69, {{972, 60, 40, 140, 160}, {19, 95, 155, 105, 165}}, {}, 3, 215, {1, 2}},
        {"211 + small dot at its bottom -> 137", combinationSet1Block69, {{211, 60, 40, 140, 160}, {19, 95, 155, 105, 165}}, {}, 3, 137, {1, 2}},
        // Block 70: a 121 with an off-centre top and a 272 beside.
        {"121 off-centre + 272 -> 708", combinationSet1Block70, {{121, 60, 40, 140, 160}, {272, 150, 60, 190, 140}},
         [] { RecognizedRadicals[1].Topmost = {135, 40}; }, 3, 708, {1, 2}},
        {"121 centred + 272 -> nothing", combinationSet1Block70, {{121, 60, 40, 140, 160}, {272, 150, 60, 190, 140}}, {}, 3, 0, {}},
        // Block 71: a 121 with a short tick directly above.
        {"tick over 121 -> 32", combinationSet1Block71, {{121, 60, 60, 140, 160}, {285, 95, 30, 105, 55}}, {}, 3, 32, {1, 2}},
        {"tick shaped 653 over 121 -> nothing", combinationSet1Block71, {{121, 60, 60, 140, 160}, {285, 95, 30, 105, 55}},
         [] { PadElements[2].ShapeCodes2().Y = 653; }, 3, 0, {}},
        // Block 72: 260 in the upper half.
        {"121 + 260 upper -> 128", combinationSet1Block72, {{121, 60, 40, 140, 160}, {260, 80, 50, 120, 80}}, {}, 3, 128, {1, 2}},
        {"32 + 260 upper -> 680", combinationSet1Block72, {{32, 60, 40, 140, 160}, {260, 80, 50, 120, 80}}, {}, 3, 680, {1, 2}},
        // Block 73: 47 with a 1779 at its right.
        {"47 + 1779 at its right -> 941", combinationSet1Block73, {{47, 60, 40, 140, 160}, {1779, 130, 80, 150, 120}}, {}, 3, 941, {1, 2}},
        // Block 74: a dot under a 294, over a 1834.
        {"294 + dot under -> 47", combinationSet1Block74, {{294, 95, 40, 105, 140}, {19, 95, 145, 105, 155}}, {}, 3, 47, {1, 2}},
        {"1834 + dot over -> 47", combinationSet1Block74, {{1834, 60, 60, 140, 160}, {19, 95, 45, 105, 55}}, {}, 3, 47, {1, 2}},
        // Block 79: 1025 and a stroke rising from inside it.
        {"1025 + 294 rising -> 941", combinationSet1Block79, {{1025, 60, 60, 140, 160}, {294, 95, 30, 105, 120}}, {}, 3, 941, {1, 2}},
        {"1025 + 13 rising -> 533", combinationSet1Block79, {{1025, 60, 60, 140, 160}, {13, 95, 30, 105, 120}}, {}, 3, 533, {1, 2}},
        // Block 80: two 1080s stacked.
        {"1080 + 1080 -> 3215", combinationSet1Block80, {{1080, 40, 60, 90, 160}, {1080, 100, 60, 150, 160}}, {}, 3, 3215, {1, 2}},
        // Block 81: three ticks in a column, nothing across their middle.
        {"three ticks -> 76", combinationSet1Block81,
         {{285, 90, 40, 110, 60}, {285, 90, 65, 110, 85}, {285, 90, 90, 110, 110}}, [] {
             for (int r = 1; r <= 3; ++r) {
                 RecognizedRadicals[r].Leftmost.Y = RecognizedRadicals[r].Bottommost.Y;
                 RecognizedRadicals[r].Rightmost.Y = RecognizedRadicals[r].Topmost.Y;
             }
         }, 4, 76, {1, 2, 3}},
        {"three ticks with a stroke across their middle -> nothing", combinationSet1Block81,
         {{285, 90, 40, 110, 60}, {285, 90, 65, 110, 85}, {285, 90, 90, 110, 110}, {13, 95, 50, 105, 100}}, [] {
             for (int r = 1; r <= 3; ++r) {
                 RecognizedRadicals[r].Leftmost.Y = RecognizedRadicals[r].Bottommost.Y;
                 RecognizedRadicals[r].Rightmost.Y = RecognizedRadicals[r].Topmost.Y;
             }
         }, 5, 0, {}},
        // Block 83: a 1748 with a 199 beside.
        {"1748 + 199 beside -> 267", combinationSet1Block83, {{1748, 40, 60, 90, 160}, {199, 100, 100, 150, 110}}, {}, 3, 267, {1, 2}},
        // Block 85: 272 over a tick.
        {"272 over 403 -> 431", combinationSet1Block85, {{272, 60, 40, 140, 100}, {403, 90, 110, 110, 130}}, {}, 3, 431, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, BlocksEightySevenToNinetyThreeGiveTheirCodes)
{
    const Case cases[] = {
        // Block 87: a 77 and what stands over, beside and under it.
        {"77 over 272 -> 2120", combinationSet1Block87, {{77, 60, 40, 140, 100}, {272, 60, 110, 140, 180}}, {}, 3, 2120, {1, 2}},
        {"43 over 77 -> 509", combinationSet1Block87, {{77, 60, 100, 140, 180}, {43, 60, 40, 140, 90}}, {}, 3, 509, {1, 2}},
        {"77 beside 77 -> 1372", combinationSet1Block87, {{77, 40, 60, 90, 160}, {77, 100, 60, 150, 160}}, {}, 3, 1372, {1, 2}},
        {"77 over 37 with a bar beside it -> 2120", combinationSet1Block87,
         {{77, 60, 40, 140, 100}, {37, 80, 110, 120, 180}, {13, 125, 115, 135, 175}}, {}, 4, 2120, {1, 2, 3}},
        // Block 88 and 89.
        {"857 + 260 low -> 262", combinationSet1Block88, {{857, 60, 40, 140, 160}, {260, 80, 110, 120, 150}}, {}, 3, 262, {1, 2}},
        {"253 over 83 -> 1085", combinationSet1Block89, {{253, 60, 40, 140, 100}, {83, 60, 110, 140, 180}}, {}, 3, 1085, {1, 2}},
        // Block 90: a 221 with a dot at its foot, or a 37 at its aux point 1.
        {"221 + dot at its foot -> 2", combinationSet1Block90, {{221, 60, 40, 140, 160}, {19, 95, 150, 105, 160}}, {}, 3, 2, {1, 2}},
        {"221 + 37 at aux point 1 -> 32", combinationSet1Block90, {{221, 60, 40, 140, 160}, {37, 70, 90, 130, 150}},
         [] { RecognizedRadicals[1].KeyPointA = {100, 95}; }, 3, 32, {1, 2}},
        {"221 marked 3741 -> nothing", combinationSet1Block90, {{221, 60, 40, 140, 160}, {19, 95, 150, 105, 160}},
         [] { RecognizedRadicals[1].Marker = 3741; }, 3, 0, {}},
        // Block 92: four from the top down, the seed last.
        {"37 / dot / 37 / 109 -> 3642", combinationSet1Block92,
         {{109, 60, 130, 140, 190}, {37, 60, 80, 140, 120}, {19, 95, 60, 105, 70}, {37, 60, 10, 140, 50}}, {}, 5, 3642, {4, 3, 2, 1}},
        // Block 93: a falling pair over a dot.
        {"306 over a dot -> 297", combinationSet1Block93, {{306, 60, 40, 140, 120}, {19, 95, 130, 105, 140}}, {}, 3, 297, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, BlocksNinetyFourToHundredGiveTheirCodes)
{
    const Case cases[] = {
        // Block 94: a frame with two marks inside.
        {"1862 + two 199 inside -> 3704", combinationSet1Block94,
         {{1862, 40, 40, 160, 160}, {199, 60, 70, 140, 80}, {199, 60, 110, 140, 120}}, {}, 4, 3704, {1, 2, 3}},
        {"69 + 199 and dot inside -> 3660", combinationSet1Block94,
         {{69, 40, 40, 160, 160}, {199, 60, 70, 140, 80}, {19, 95, 110, 105, 120}}, {}, 4, 3660, {1, 2, 3}},
        {"582 + 478 at its foot -> 226", combinationSet1Block94, {{582, 40, 40, 160, 160}, {478, 60, 120, 140, 158}}, {}, 3, 226, {1, 2}},
        {"582 + 43 low inside -> 772", combinationSet1Block94, {{582, 40, 40, 160, 160}, {43, 70, 80, 130, 150}}, {}, 3, 772, {1, 2}},
        // Block 96: two falling strokes of one height side by side.
        {"306 beside 613 -> 183", combinationSet1Block96, {{306, 40, 60, 90, 160}, {613, 100, 60, 150, 160}}, {}, 3, 183, {1, 2}},
        {"306 beside 613 over a 1063 -> nothing", combinationSet1Block96,
         {{306, 40, 60, 90, 120}, {613, 100, 60, 150, 120}, {1063, 40, 130, 150, 180}}, {}, 4, 0, {}},
        // Block 100.
        {"1808 beside 1811 -> 2118", combinationSet1Block100, {{1808, 40, 60, 90, 160}, {1811, 100, 60, 150, 160}}, {}, 3, 2118, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, Block99NamesAWholeKanjiOnlyWithNothingElse)
{
    const std::vector<Placed> rads{{306, 60, 10, 140, 40}, {183, 60, 50, 140, 90}, {183, 60, 100, 140, 140}, {211, 40, 20, 160, 170}};
    for (bool extra : {false, true}) {
        Case c{"", combinationSet1Block99, rads, {}, 1, 0, {}};
        if (extra)
            c.rads = WithRadical(rads, far8);
        run(c);
        EXPECT_EQ(DirectKanjiResult, extra ? 0 : 1051) << extra;
    }
}

TEST_F(CombinationSet1, BlocksHundredOneToHundredThree)
{
    const Case cases[] = {
        {"510 over 17 -> 3074", combinationSet1Block102, {{510, 60, 40, 140, 100}, {17, 60, 110, 140, 180}}, {}, 3, 3074, {1, 2}},
        {"510 over 474 -> 3306", combinationSet1Block102, {{510, 60, 40, 140, 100}, {474, 60, 110, 140, 180}}, {}, 3, 3306, {1, 2}},
        {"226 + 457 + 272 under it -> 599", combinationSet1Block103,
         {{226, 60, 40, 140, 100}, {457, 50, 80, 150, 110}, {272, 60, 120, 140, 180}}, {}, 4, 599, {1, 2, 3}},
        {"226 + 457 + 37 under it -> 662", combinationSet1Block103,
         {{226, 60, 40, 140, 100}, {457, 50, 80, 150, 110}, {37, 60, 120, 140, 180}}, {}, 4, 662, {1, 2, 3}},
        {"431 over 226 -> 3404", combinationSet1Block103, {{226, 60, 100, 140, 180}, {431, 60, 40, 140, 90}}, {}, 3, 3404, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
    // Block 101: the 1309 becomes an 8, nothing is joined, the kanji is named.
    const Case column{"", combinationSet1Block101,
                      {{2118, 60, 10, 140, 40}, {43, 60, 50, 140, 80}, {1309, 60, 90, 140, 120}, {896, 60, 130, 140, 180}}, {}, 5, 0, {}};
    run(column);
    EXPECT_EQ(RecognizedRadicals[3].Code, 8);
    EXPECT_EQ(RecognizedRadicals[5].Code, 0);
    EXPECT_EQ(DirectKanjiResult, 4880);
}

TEST_F(CombinationSet1, BlocksHundredFourToHundredEight)
{
    const Case cases[] = {
        // Block 104: a 226 and one partner, the result by its code.
        {"226 over 20 -> 188", combinationSet1Block104, {{226, 60, 40, 140, 100}, {20, 60, 110, 140, 180}}, {}, 3, 188, {1, 2}},
        {"226 over 37 -> 147", combinationSet1Block104, {{226, 60, 40, 140, 100}, {37, 60, 110, 140, 180}}, {}, 3, 147, {1, 2}},
        {"226 over 37 with a dot inside -> 3060", combinationSet1Block104,
         {{226, 60, 40, 140, 100}, {37, 60, 110, 140, 180}, {19, 95, 65, 105, 75}}, {}, 4, 3060, {1, 2, 3}},
        {"226 beside 226 -> 3062", combinationSet1Block104, {{226, 40, 60, 90, 160}, {226, 100, 60, 150, 160}}, {}, 3, 3062, {1, 2}},
        // Block 105: the table of partners stacked with a 239.
        {"239 + stacked 778 -> 1701", combinationSet1Block105, {{239, 40, 60, 90, 160}, {778, 100, 60, 150, 160}}, {}, 3, 1701, {1, 2}},
        {"239 + stacked 1309 -> 1613", combinationSet1Block105, {{239, 40, 60, 90, 160}, {1309, 100, 60, 150, 160}}, {}, 3, 1613, {1, 2}},
        {"239 + stacked 262 -> 3357", combinationSet1Block105, {{239, 40, 60, 90, 160}, {262, 100, 60, 150, 160}}, {}, 3, 3357, {1, 2}},
        // Block 106: a 225 and a partner across it.
        {"225 + 20 -> 1117", combinationSet1Block106, {{225, 40, 60, 160, 160}, {20, 80, 100, 120, 150}}, {}, 3, 1117, {1, 2}},
        {"225 + 1035 -> 527", combinationSet1Block106, {{225, 40, 60, 160, 160}, {1035, 80, 100, 120, 150}}, {}, 3, 527, {1, 2}},
        // Block 108: 72 over 141, under a 636.
        {"72 over 141 -> 220", combinationSet1Block108, {{72, 60, 40, 140, 100}, {141, 60, 110, 140, 180}}, {}, 3, 220, {1, 2}},
        {"636 under 72 -> 1586", combinationSet1Block108, {{636, 60, 110, 140, 180}, {72, 60, 40, 140, 100}}, {}, 3, 1586, {1, 2}},
    };
    for (const Case& c : cases) {
        run(c);
        const TRecognizedRadical& r = RecognizedRadicals[c.slot];
        EXPECT_EQ(r.Code, c.code) << c.what;
        for (size_t k = 0; k < c.members.size(); ++k)
            EXPECT_EQ(r.Members[k + 1], c.members[k]) << c.what << " member " << k + 1;
    }
}

TEST_F(CombinationSet1, Block59NamesAWholeKanjiOnlyWithNothingElse)
{
    const std::vector<Placed> rads{{10, 60, 40, 140, 100}, {13, 95, 30, 105, 110}, {175, 70, 115, 130, 170}};
    for (bool extra : {false, true}) {
        Case c{"", combinationSet1Block59, rads, {}, 1, 10, {}};
        if (extra)
            c.rads = WithRadical(rads, far8);
        run(c);
        EXPECT_EQ(DirectKanjiResult, extra ? 0 : 6788) << extra;
    }
}

TEST_F(CombinationSet1, Block64NotesTheTickInThe1809)
{
    const Case c{"", combinationSet1Block64, {{360, 60, 40, 120, 140}, {13, 40, 45, 80, 150}}, {}, 3, 1809, {}};
    run(c);
    ASSERT_EQ(RecognizedRadicals[3].Code, 1809);
    EXPECT_EQ(A1(3), 150 - 140);
    EXPECT_EQ(P1(3), (PadPoint{60, 140}));
}

TEST_F(CombinationSet1, Block48RecodesFromTheSecondPassOn)
{
    for (int pass : {1, 2}) {
        const Case c{"", combinationSet1Block48, {{1780, 60, 60, 140, 150}, far8}, [pass] {
                         RecognitionPass = pass;
                         RecognizedRadicals[1].KeyPointA = {120, 0};
                     }, 1, 0, {}};
        run(c);
        EXPECT_EQ(RecognizedRadicals[1].Code, pass == 1 ? 1780 : 29) << pass;
    }
}

TEST_F(CombinationSet1, Block7NotesTheDotsPlaceInTheNewRadical)
{
    const Case c{"", combinationSet1Block7, {{1834, 60, 40, 140, 180}, {19, 95, 100, 105, 110}}, {}, 3, 137, {}};
    run(c);
    ASSERT_EQ(RecognizedRadicals[3].Code, 137);
    EXPECT_EQ(A1(3), 110 - 40);
    EXPECT_EQ(A2(3), 0);
    EXPECT_EQ(A3(3), 100 - 95);
    EXPECT_EQ(A4(3), 105 - 100);
    EXPECT_EQ(P1(3), (PadPoint{100, 100}));
    EXPECT_EQ(P2(3), (PadPoint{95, 105}));
    EXPECT_EQ(RecognizedRadicals[1].Code, -1834);
    EXPECT_EQ(RecognizedRadicals[2].Code, -19);
}

TEST_F(CombinationSet1, Block22NotesTheOldCodeAlsoWhenTheRecodeIsRefused)
{
    const Case c{"", combinationSet1Block22, {{563, 60, 40, 140, 180}, far8}, [] {
                     DisallowedCombinations[1] = {};
                     DisallowedCombinations[1][1] = 61;
                     DisallowedCombinations[1][2] = 1;
                 }, 1, 563, {}};
    run(c);
    EXPECT_EQ(RecognizedRadicals[1].Code, 563);
    EXPECT_EQ(A3(1), 563);
}

TEST_F(CombinationSet1, Block14WritesItsCodeWithoutTheAllowanceTest)
{
    // A stacked live radical that is not a standalone code, left of the 6042.
    const Case c{"", combinationSet1Block14, {{6042, 110, 60, 150, 150}, {NonStandalone, 40, 60, 90, 150}}, {}, 1, 578, {}};
    ASSERT_FALSE(IsStandaloneCodeValue(NonStandalone));
    Case refused = c;
    refused.prepare = [] {
        // The user refused 578 for the seed's stroke: the direct write ignores that.
        DisallowedCombinations[1] = {};
        DisallowedCombinations[1][1] = 578;
        DisallowedCombinations[1][2] = 1;
    };
    run(refused);
    ASSERT_FALSE(IsCombinationAllowed(578, {1}));
    EXPECT_EQ(RecognizedRadicals[1].Code, 578);
    // A standalone radical beside it changes nothing.
    Case standalone = c;
    standalone.rads[1].code = 13;
    run(standalone);
    EXPECT_EQ(RecognizedRadicals[1].Code, 6042);
}

TEST_F(CombinationSet1, ARadicalMadeInTheChainWaitsForTheNextRecount)
{
    // Block 1 joins 20 and 7 into 56 and recounts; the 56 is then in range.
    FreshPad(200);
    PlaceRadicals({{20, 60, 100, 140, 180}, {7, 60, 40, 140, 90}, {269, 150, 20, 190, 30}});
    CombinationContext ctx;
    RecountRadicals(ctx);
    ApplyCombinationRules1(ctx);
    EXPECT_EQ(RecognizedRadicals[4].Code, 56);
    EXPECT_EQ(ctx.RadicalSlotCount, 4);
    EXPECT_EQ(RecognizedRadicals[3].Code, 403);   // block 10 ran too
}

TEST_F(CombinationSet1, TheBreakCheckEndsTheSetAfterTheFirstBlock)
{
    FreshPad(200);
    PlaceRadicals({{20, 60, 100, 140, 180}, {7, 60, 40, 140, 90}, {269, 150, 20, 190, 30}});
    PadServices().CheckForBreak = [] { return true; };
    CombinationContext ctx;
    RecountRadicals(ctx);
    ApplyCombinationRules1(ctx);
    EXPECT_EQ(RecognizedRadicals[4].Code, 56);    // block 1 ran
    EXPECT_EQ(RecognizedRadicals[3].Code, 269);   // block 10 did not
}

TEST_F(CombinationSet1, ARefusedJoinWritesNoAuxValues)
{
    // Slots 1..100 all taken: block 7's join is refused and nothing changes.
    FreshPad(200);
    std::vector<Placed> rads{{1834, 60, 40, 140, 180}, {19, 95, 100, 105, 110}};
    for (int n = 3; n <= 100; ++n)
        rads.push_back({8, 180, 180, 195, 195});
    PlaceRadicals(rads);
    CurrentRadical = 100;
    CombinationContext ctx;
    RecountRadicals(ctx);
    combinationSet1Block7(ctx);
    EXPECT_EQ(RecognizedRadicals[1].Code, 1834);
    EXPECT_EQ(RecognizedRadicals[2].Code, 19);
    EXPECT_EQ(CurrentRadical, 100);
    EXPECT_EQ(A1(100), 0);
    EXPECT_EQ(P1(100), (PadPoint{}));
}

}  // namespace
