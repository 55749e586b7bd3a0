// Assembly set 1, blocks 51 to 53: a bent stroke closed by the horizontal
// drawn under it becomes one element.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet1Blocks51To53 : public TracedPadTest {};

TEST_F(RuleSet1Blocks51To53, ABentStrokeTakesTheHorizontalClosingIt)
{
    struct Row {
        const char* name;
        int bottomLeftX;   // the closing horizontal runs from here to the bent stroke's foot
        bool joined;
    };
    const Row rows[] = {
        {"horizontal under the whole stroke", 60, true},
        {"horizontal under half of it", 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, {{60, 50}, {140, 50}, {140, 150}}, 20);
        ElementFromPoints(2, {{row.bottomLeftX, 150}, {140, 150}}, 2);
        PadElementCount = 2;
        ClearRecognizedRadicals();
        ApplyAssemblyRules1();
        EXPECT_EQ(PadElements[1].Kind, row.joined ? 42 : 20);
        EXPECT_EQ(PadElements[2].Kind, row.joined ? KindAbsorbed : 2);
        EXPECT_EQ(timesTraced("R1.77"), row.joined ? 1 : 0);
    }
}

}  // namespace
