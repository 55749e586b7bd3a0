// Assembly set 3, blocks 22 and 23: kind-40 and kind-42 elements with the
// uprights and horizontals under, inside and at the ends of them.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks22To23 : public RuleSet3Drawings {};

TEST_F(RuleSet3Blocks22To23, EachShapeGetsItsRadicalOrMerge)
{
    expectRows({
        {"岐-01.wks", "R3.68", "added radical 238"},             // an upright standing in a kind-40 element
        {"塑-01.wks", "R3.68", "added radical 911"},             // a faller crossing it low
        {"出-01.wks", "R3.69", "added radical 596"},             // an upright with a second kind-40 across its foot
        {"基-01.wks", "R3.70", "added radical 235"},             // two horizontals inside
        {"当-01.wks", "R3.76", "added radical 1517"},            // a kind-42 box with a corner join
        {"倉-01.wks", "R3.78", "added radical 1764"},            // a left-falling stroke at its left
        {"君-01.wks", "R3.79", "stroke 1 kind 42 becomes 148"},  // a crossed kind-42 re-kinded
        {"色-01.wks", "R3.80", "merged 6 into 3 as kind 72"},    // a hook under it merged
        {"刷-01.wks", "R3.82", "merged 3 into 1 as kind 68"},    // a left-falling stroke from its start
    });
}

// The re-kinded box remembers its horizontal in Tags[12] and a crossing
// code in Tags[11].
TEST_F(RuleSet3Blocks22To23, TheBoxRemembersItsHorizontal)
{
    ASSERT_TRUE(drawFixture("君-01.wks"));
    runSets1And3();
    ASSERT_FALSE(set3Traced("R3.79").empty()) << set3TraceText();
    TPadElement& box = PadElements[1];
    const int h = box.Tags(12);
    ASSERT_TRUE(h >= 1 && h <= PadElementCount);
    EXPECT_TRUE(box.Tags(11) == 63 || box.Tags(11) == 360);
    EXPECT_NE(h, 1);
}

}  // namespace
