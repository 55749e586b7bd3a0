// The combination kit keeps the two ways the sets were written: how a
// radical index outside the used slots reads, and what an action does with
// a withdrawn or repeated radical. A set moved onto the other way would
// change its output without a sign, so the difference is held here.

#include "combination/CombinationSetsTestSupport.h"

#include "recogniser/combination/CombinationKit.h"

#include <gtest/gtest.h>

using namespace recogniser;

namespace {

class CombinationKit : public rectest::CombinationSetTest {};

TEST_F(CombinationKit, SetsOneToThreeReadTheSlotAnIndexNamesSetFourReadsTheBlankSlotOutsideTheUsedOnes)
{
    RecognizedRadicals[0].Leftmost = {0, 0};
    RecognizedRadicals[5].Leftmost = {55, 5};
    RecognizedRadicals[100].Leftmost = {100, 1};
    RecognizedRadicals[101].Leftmost = {101, 1};
    struct Row {
        int index;
        int asIndexedX, blankOutsideX;
    } const rows[] = {
        {5, 55, 55},   // a used slot reads the same either way
        {0, 0, 0},
        {100, 100, 100},
        {101, 101, 0},   // one past the used slots
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(ckit::asIndexed::L(row.index).X, row.asIndexedX);
        EXPECT_EQ(ckit::blankOutside::L(row.index).X, row.blankOutsideX);
    }
    EXPECT_EQ(ckit::blankOutside::L(-1).X, 0);
    // The sets see their own reading.
    EXPECT_EQ(cset1::L(101).X, 101);
    EXPECT_EQ(comb::L(101).X, 101);
    EXPECT_EQ(cset4::L(101).X, 0);
}

TEST_F(CombinationKit, JoinTakesTheRadicalsAsNamedJoinLiveOnlyLiveDistinctOnes)
{
    const int a = put(61, 10, 10, 50, 50);
    const int b = put(16, 60, 10, 100, 50);
    EXPECT_EQ(ckit::joinLive("C4.1", 700, a, a), 0);   // named twice
    EXPECT_EQ(code(a), 61);
    EXPECT_TRUE(ckit::join("C1.1.1", 700, a, a));   // taken once
    EXPECT_EQ(code(a), -61);
    const int made = CurrentRadical;
    EXPECT_EQ(ckit::joinLive("C4.1", 701, a, b), 0);   // a is withdrawn
    EXPECT_EQ(code(b), 16);
    EXPECT_EQ(ckit::joinLive("C4.1", 701, b, made), made + 1);
    EXPECT_EQ(code(b), -16);
}

TEST_F(CombinationKit, RecodeAndSetCodeReachAWithdrawnRadicalTheLiveFormsDoNot)
{
    const int a = put(61, 10, 10, 50, 50);
    RecognizedRadicals[a].Code = -61;
    EXPECT_FALSE(ckit::recodeLive("C4.1", a, 62));
    ckit::setLiveCode("C4.1", a, 63);
    EXPECT_EQ(code(a), -61);
    ckit::setCode("C1.1.1", a, 64);
    EXPECT_EQ(code(a), 64);
    ckit::setLiveCode("C4.1", a, 0);   // never an empty slot
    EXPECT_EQ(code(a), 64);
    EXPECT_TRUE(ckit::recodeLive("C4.1", a, 65));
    EXPECT_EQ(code(a), 65);
    RecognizedRadicals[a].Code = -65;
    ckit::recode("C1.1.1", a, 66);
    EXPECT_EQ(code(a), 66);
}

TEST_F(CombinationKit, AnActionTracesUnderTheSetItsLabelNames)
{
    const int a = put(61, 10, 10, 50, 50);
    const struct Row {
        const char* label;
        int set;
    } rows[] = {{"C1.33", 11}, {"C2.8.1", 12}, {"C3.26.2", 13}, {"C4.122", 14}, {"R6.74", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(ckit::traceSetOf(row.label), row.set);
        ClearTrace();
        ckit::setCode(row.label, a, 61);
        ASSERT_EQ(RecogniserTrace.size(), 1u);
        EXPECT_EQ(RecogniserTrace[0].ruleSet, row.set);
    }
}

}  // namespace
