// The code tables: mapped and unmapped codes, the two alternative lists,
// the class lists and their ranges, and the tests on a radical's code.

#include "RecogniserTestSupport.h"

#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

using namespace recogniser;

namespace {

TEST(RadicalCodeTables, CodeMaps)
{
    const struct { int code, base, single, kana; } cases[] = {
        {-13, -13, 0, 0},         // a withdrawn radical keeps its negative code
        {0, 0, 0, 0},
        {4162, 2162, 0, 0},       // last entry of the base table
        {433, 121, 0, 0},         // first entry
        {121, 121, 0, 7030},      // unmapped code maps to itself
        {1810, 1810, 736, 0},
        {75, 75, 1455, 7029},
        {613, 613, 1455, 0},      // 75 and 613 stand for the same kanji
        {2118, 2118, 1847, 0},    // last single-radical entry
        {48, 48, 732, 0},         // first
        {2113, 2113, 0, 7024},    // last kana entry
        {7, 7, 0, 7022},          // first
        {8, 8, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseRadicalCode(c.code), c.base) << c.code;
        EXPECT_EQ(SingleRadicalKanji(c.code), c.single) << c.code;
        EXPECT_EQ(RadicalKanaCode(c.code), c.kana) << c.code;
    }
}

TEST(RadicalCodeTables, Alternatives)
{
    using A = RadicalAlternatives;
    const struct { int code; A strict, search; } cases[] = {
        {15, A{}, A{1546, 15}},                          // only the search has a list
        {4, A{4, 3732}, A{4, 3732}},                     // the search falls back to the strict list
        {99, A{137, 99, 1886}, A{137, 99, 1886, 47}},    // both, in stored order
        {1814, A{1814, 30, 78}, A{1814, 30, 78}},
        {1510, A{8}, A{8}},                              // a code that is not its own alternative
        {722, A{722, 3660, 3704, 3705}, A{722, 3660, 3704, 3705, 1029, 3013}},   // six entries
        {3727, A{3727, 3728}, A{3727, 3728}},            // last strict entry
        {3734, A{}, A{3733, 3734}},                      // last search entry
        {121, A{}, A{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetRadicalAlternatives(c.code), c.strict) << c.code;
        EXPECT_EQ(GetSearchAlternatives(c.code), c.search) << c.code;
    }
}

TEST(RadicalCodeTables, ClassListsAndRanges)
{
    const struct { int code; bool unsearchable, blocksPartial, standalone, partless, side, stack; } cases[] = {
        {6000, true, false, true, false, false, false},
        {6001, true, true, true, false, false, false},
        {7999, true, true, true, false, false, false},
        {8000, true, true, false, false, false, false},
        {8051, true, true, true, false, false, false},
        {1810, true, false, false, false, false, false},
        {127, true, false, false, false, false, false},
        {13, false, true, true, false, false, false},
        {3638, false, false, false, true, false, false},
        {14, false, false, false, false, true, false},   // beside, not stacked
        {2162, false, false, false, false, true, false},
        {25, false, false, false, false, true, true},
        {2104, false, false, false, false, true, true},
        {121, false, false, true, false, false, false},
        {122, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnsearchableRadical(c.code), c.unsearchable) << c.code;
        EXPECT_EQ(BlocksPartialSearch(c.code), c.blocksPartial) << c.code;
        EXPECT_EQ(IsStandaloneCodeValue(c.code), c.standalone) << c.code;
        EXPECT_EQ(IsPartlessCode(c.code), c.partless) << c.code;
        EXPECT_EQ(IsSideBlockerCode(c.code), c.side) << c.code;
        EXPECT_EQ(IsStackBlockerCode(c.code), c.stack) << c.code;
    }
}

TEST(RadicalCodeTables, TestsOnARadical)
{
    rectest::FreshPad();
    auto put = [](int code, int w, int h, int marker = 0) {
        TRecognizedRadical& r = RecognizedRadicals[1];
        r = TRecognizedRadical{};
        r.Code = code;
        r.Leftmost = {10, 20};
        r.Rightmost = {10 + w, 20};
        r.Topmost = {15, 20};
        r.Bottommost = {15, 20 + h};
        r.Marker = marker;
        return 1;
    };
    const struct { int code, w, h, marker; bool standalone, shape, markLike, smallKana, hiragana; } cases[] = {
        {13, 5, 40, 0, false, false, true, false, false},    // a mark stroke
        {13, 5, 40, 19, true, true, false, false, false},    // marked as a stroke of its own
        {6002, 10, 10, 0, true, true, true, false, true},    // mark-like, yet it stands alone
        {111, 14, 10, 0, true, false, false, false, false},  // too wide for the shape
        {111, 13, 10, 0, true, true, false, false, false},
        {2009, 10, 30, 0, true, true, false, true, false},
        {6018, 10, 10, 0, true, true, false, true, false},
        {-13, 5, 40, 19, false, false, false, false, false}, // a withdrawn radical matches nothing
    };
    for (const auto& c : cases) {
        const int r = put(c.code, c.w, c.h, c.marker);
        EXPECT_EQ(IsStandaloneRadical(r), c.standalone) << c.code << " marker " << c.marker;
        EXPECT_EQ(IsStandaloneShape(r), c.shape) << c.code << " " << c.w << "x" << c.h;
        EXPECT_EQ(IsMarkLikeRadical(r), c.markLike) << c.code << " marker " << c.marker;
        EXPECT_EQ(CanBeSmallKana(r), c.smallKana) << c.code;
        EXPECT_EQ(IsHiraganaRadical(r), c.hiragana) << c.code;
    }
}

}  // namespace
