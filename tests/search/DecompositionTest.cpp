/*
 * Checks how a kanji's structure row is broken down into rows of elements, for full search and for
 * partial search. Small hand-made tables go into a DecompositionData, a decompose routine runs on
 * them at a given depth, and expectRows compares the resulting rows in order. Full search keeps
 * broken and unbroken forms in separate rows, while partial search gathers an element and its
 * parts in the same row. The last tests cover loading from the program's arrays, a cycle in the
 * data, and damaged rows, which are reported through a handler that has to be reset afterwards.
 */
#include "search/Decomposition.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace search;

namespace {

// Parts fill the entry from index 0 and the index is not checked, so the list must fit the entry's
// array.
StructureEntry S(int knomer, std::initializer_list<int> parts, bool altern = false) {
    StructureEntry s;
    s.knomer = knomer;
    int i = 0;
    for (int p : parts) s.parts[size_t(i++)] = p;
    s.altern = altern;
    return s;
}

ElementEntry E(int code, std::initializer_list<int> parts, int decomp, bool altern = false) {
    ElementEntry e;
    e.radical = code;
    int i = 0;
    for (int p : parts) e.parts[size_t(i++)] = p;
    e.decomp = decomp;
    e.altern = altern;
    return e;
}

// Filled by position as {elements, level, altern}, so the order of the fields matters to every
// expected row below.
struct Expect {
    std::vector<int> elements;
    int level;
    int altern;
};

void expectRows(const std::vector<DecompositionRow>& rows, const std::vector<Expect>& want, const char* what) {
    // A wrong count leaves this helper at once, so the loop can't index past the end of want; the
    // calling test still goes on.
    ASSERT_EQ(rows.size(), want.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].elements(), want[i].elements) << what << " row " << i;
        EXPECT_EQ(rows[i].level(), want[i].level) << what << " row " << i;
        EXPECT_EQ(rows[i].altern(), want[i].altern) << what << " row " << i;
    }
}

// Kanji 1: a kanji radical (Decomp 4) and an element outside the table
// (Decomp 7). Kanji 2: a classical radical (Decomp 2) twice. Kanji 3: an
// element with a standard and a non-standard decomposition. Kanji 4: a
// standard and a non-standard structure.
class DecompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.setStructure({S(1, {10, 11}), S(2, {12, 12}), S(3, {13}), S(4, {10}), S(4, {12, 5}, true)});
        // Codes 1 to 8 have no entry of their own, so breaking stops at them. The two entries for
        // 13 are its alternatives, the standard one first.
        data.setElements({E(10, {1, 2}, 4), E(11, {3, 4}, 7), E(12, {5, 6}, 2), E(13, {1, 5}, 5),
                          E(13, {2, 6}, 5, true), E(14, {}, 6)});
    }
    DecompositionData data;
};

TEST_F(DecompositionTest, FullDecompositionAtEachDepth) {
    DecompositionOptions builder;  // as the Unfolded builder runs it
    builder.alwaysExpandLevel = 6;
    // An element can break when its Decomp is above the depth: 10 has 4, so it breaks at depth 2
    // but not at depth 4. Element 11 has 7, above alwaysExpandLevel, so no row keeps it whole. A
    // row starts at level 6 and takes the Decomp of the table radical broken in it, here 4.
    expectRows(DecomposeForFullSearch(data, 1, 2, builder), {{{10, 3, 4}, 6, 0}, {{1, 2, 3, 4}, 4, 0}},
               "Maximum: the off-table element is always broken, the kanji radical once each way");
    expectRows(DecomposeForFullSearch(data, 1, 4, builder), {{{10, 3, 4}, 6, 0}}, "Zero: no table radical breaks");
    expectRows(DecomposeForFullSearch(data, 2, 2, builder), {{{12, 12}, 6, 0}}, "Maximum keeps a classical radical");
    // Counting the subsets 0 to 3 gives the order: none broken, the last 12 broken, the first 12
    // broken, both broken.
    expectRows(DecomposeForFullSearch(data, 2, 1, builder),
               {{{12, 12}, 6, 0}, {{12, 5, 6}, 2, 0}, {{5, 6, 12}, 2, 0}, {{5, 6, 5, 6}, 2, 0}},
               "Extra breaks every subset, the last position being the lowest bit");
    expectRows(DecomposeForFullSearch(data, 99, 2, builder), {}, "a kanji without structure");
}

TEST_F(DecompositionTest, NonStandardRowsAndTheirFlag) {
    DecompositionOptions with;
    with.alwaysExpandLevel = 6;
    expectRows(DecomposeForFullSearch(data, 3, 2, with), {{{13}, 6, 0}, {{1, 5}, 5, 0}, {{2, 6}, 5, 1}},
               "standard first, the non-standard decomposition flagged");
    DecompositionOptions without = with;
    without.includeNonStandard = false;
    expectRows(DecomposeForFullSearch(data, 3, 2, without), {{{13}, 6, 0}, {{1, 5}, 5, 0}},
               "without non-standard decompositions");
    expectRows(DecomposeForFullSearch(data, 4, 4, without), {{{10}, 6, 0}}, "the non-standard structure is left out");
    // Here the flag comes from the structure row itself, so the row is flagged at level 6 with
    // nothing broken.
    expectRows(DecomposeForFullSearch(data, 4, 4, with), {{{10}, 6, 0}, {{12, 5}, 6, 1}},
               "a non-standard structure flags its rows");
    // Search time: AlwaysExpandLevel 5 breaks Decomp 6 and above at once.
    DecompositionOptions search;
    expectRows(DecomposeForFullSearch(data, 3, 4, search), {{{13}, 6, 0}, {{1, 5}, 5, 0}, {{2, 6}, 5, 1}},
               "Decomp 5 is not always broken");
}

TEST_F(DecompositionTest, PartialDecompositionKeepsEveryLevel) {
    expectRows(DecomposeForPartialSearch(data, 1, 2), {{{10, 11, 1, 2, 3, 4}, 0, 0}}, "kanji 1 at Maximum");
    expectRows(DecomposeForPartialSearch(data, 1, 4), {{{10, 11, 3, 4}, 0, 0}}, "kanji 1 at Zero");
    // A negative number asks for the radical of that code instead of a kanji, so -12 starts from
    // element 12 and adds its parts 5 and 6.
    expectRows(DecomposeForPartialSearch(data, -12, 1), {{{12, 5, 6}, 0, 0}}, "one radical");
    // Each decomposition of 13 gets its own row, and the non-standard one is not flagged here,
    // unlike in full search.
    expectRows(DecomposeForPartialSearch(data, 3, 2), {{{13, 1, 5}, 0, 0}, {{13, 2, 6}, 0, 0}},
               "the further decomposition walks the row again");
}

TEST(DecompositionData, FromTheProgramArraysUpToTheirEndRows) {
    DecompositionData data;
    // Radical, R1..R8, Decomp, Altern, Glyph, KNomer / KNomer, R1..R8, 0, Altern.
    const std::vector<TStructureRow> structure{{1, 10, 7, 0, 0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    // The -1 row ends the table, so the row for 11 after it must stay unread.
    data.setFromArrays({{10, 1, 2, 0, 0, 0, 0, 0, 0, 4, 0, 8100, 0}, {10, 3, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 0},
                        {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {11, 5, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
                       structure);
    EXPECT_EQ(data.elementRowCount(10), 2);
    EXPECT_TRUE(data.elementRow(10, 1)->altern);
    EXPECT_EQ(data.elementRow(10)->glyph, 8100);
    EXPECT_EQ(data.elementRowCount(11), 0) << "rows after the end row are not read";
    expectRows(DecomposeForFullSearch(data, 1, 2), {{{10, 7}, 6, 0}, {{1, 2, 7}, 4, 0}, {{3, 7}, 4, 1}},
               "both decompositions of 10");
}

TEST(DecompositionGuards, ACycleInTheDataEnds) {
    DecompositionData data;
    data.setStructure({S(1, {20})});
    // Both elements have Decomp 7 and break at once: 20 gives 21, 8, then 20, 8, then 21, 8, 8,
    // growing by an 8 each round. Only a limit on the row length can end this.
    data.setElements({E(20, {21, 8}, 7), E(21, {20}, 7)});
    const auto rows = DecomposeForFullSearch(data, 1, 2);
    EXPECT_FALSE(rows.empty());
    for (const auto& r : rows) EXPECT_LE(r.count(), DecompositionMaxElements);
}

// Damaged rows make both routines fail: no rows, and the failure reported
// once per call; sound rows report nothing.
TEST(DecompositionFailure, DamagedRowsGiveNoRowsAndAreReported) {
    struct Case {
        const char* what;
        std::vector<StructureEntry> structure;
        std::vector<ElementEntry> elements;
        bool damaged;
    };
    const Case cases[] = {
        {"sound rows", {S(1, {10, 11})}, {E(10, {1, 2}, 4), E(11, {3}, 7)}, false},
        {"a negative code in the structure row", {S(1, {10, -11})}, {E(10, {1, 2}, 4)}, true},
        {"a negative part of an element", {S(1, {10, 11})}, {E(10, {1, -2}, 4), E(11, {3}, 7)}, true},
        {"an element among its own parts", {S(1, {10, 11})}, {E(10, {1, 10}, 4), E(11, {3}, 7)}, true},
        {"a damaged further decomposition", {S(1, {10})}, {E(10, {1, 2}, 4), E(10, {10, 3}, 4)}, true},
    };
    int reported = 0;
    SetDecompositionFailureHandler([&reported] { ++reported; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecompositionData data;
        data.setStructure(c.structure);
        data.setElements(c.elements);
        // Cleared before each routine so that the count belongs to a single call.
        reported = 0;
        const auto partial = DecomposeForPartialSearch(data, 1, 2);
        EXPECT_EQ(partial.empty(), c.damaged);
        EXPECT_EQ(reported, c.damaged ? 1 : 0) << "partial";
        reported = 0;
        const auto full = DecomposeForFullSearch(data, 1, 2);
        EXPECT_EQ(full.empty(), c.damaged);
        EXPECT_EQ(reported, c.damaged ? 1 : 0) << "full";
    }
    // The handler holds a reference to the local counter and must not outlive this test. The loop
    // uses only EXPECT checks, which don't return early, so a failed case still reaches this line.
    SetDecompositionFailureHandler({});
}

}  // namespace
