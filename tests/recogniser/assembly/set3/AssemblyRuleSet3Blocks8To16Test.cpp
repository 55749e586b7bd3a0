// Assembly set 3, blocks 8 to 16: dots and short strokes joined to the ends
// of elements, stacked bent pairs, the radicals at the foot of boxes.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks8To16 : public RuleSet3Drawings {};

TEST_F(RuleSet3Blocks8To16, EachShapeGetsItsRadicalOrMerge)
{
    expectRows({
        {"園-01.wks", "R3.39", "added radical 3680"},                 // the strokes under a horizontal (the seed is no member)
        {"離-01.wks", "R3.43", "merged 10 into 9 as kind 152"},       // a kind-151 element into the faller above it
        {"会-01.wks", "R3.44", "merged 6 into 5 as kind 152"},        // the dot at the end of a kind-8 stroke
        {"留-01.wks", "R3.45", "added radical 727"},                  // ... and the stroke from its top
        {"殿-01.wks", "R3.47", "merged 11 into 10 as kind 46"},       // a kind-22 stroke onto an upright
        {"飛-01.wks", "R3.48", "added radical 1195"},                 // two stacked hooks with their strokes
        {"気-01.wks", "R3.49", "added radical 165"},                  // a horizontal over the hook, a 150 over it
        {"迅-01.wks", "R3.51", "added radical 874"},                  // an upright crossed inside a kind-21 hook
        {"予-01.wks", "R3.52", "added radical 409"},                  // dot and hook at the foot of a box
        {"務-01.wks", "R3.52", "added radical 475"},                  // ... with a faller beside
        {"令-01.wks", "R3.53", "added radical 397"},                  // the dot alone
        {"旋-01.wks", "R3.54", "merged 8 into 7 as kind 59"},         // an upright hanging from a box's foot
    });
}

// Of the radical 3680 the horizontal that locates it is no member.
TEST_F(RuleSet3Blocks8To16, TheSeedOfTheStrokesBelowIsNoMember)
{
    ASSERT_TRUE(drawFixture("園-01.wks"));
    runSets1And3();
    const int r = radicalWithCode(3680);
    ASSERT_GT(r, 0) << set3TraceText();
    for (int k = 1; k <= 4; ++k)
        EXPECT_NE(PadElements[RecognizedRadicals[r].Members[k]].SavedKind, 2) << k;
}

// Without its dot the kind-8 stroke of 会 takes nothing.
TEST_F(RuleSet3Blocks8To16, WithoutTheDotNothingJoinsTheEnd)
{
    ASSERT_TRUE(drawFixture("会-01.wks", {6}));
    runSets1And3();
    EXPECT_TRUE(set3Traced("R3.44").empty()) << set3TraceText();
}

}  // namespace
