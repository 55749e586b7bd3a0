// Assembly set 1, blocks 44 to 50: two verticals standing on the ends of a
// horizontal near their feet become one frame element with its outline.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// Places two verticals and the horizontal between them in slots 1 to 3, runs rule set 1 and checks
// that R1.74 folds them into slot 1 only when the bar lies low. The pad and trace are reset for
// each row, so the traced count belongs to that row alone.
class RuleSet1Blocks44To50 : public TracedPadTest {};

TEST_F(RuleSet1Blocks44To50, AHorizontalNearTwoFeetMakesAFrame)
{
    struct Row {
        const char* name;
        int barY;   // height of the horizontal between the verticals (50..150)
        bool frame;
    };
    // Both feet are at y 150, so the bar at 140 is 10 above them and the one at 100 is 50 above.
    const Row rows[] = {
        {"bar near the feet", 140, true},
        {"bar across the middle", 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, {{60, 50}, {60, 150}}, 1);
        ElementFromPoints(2, {{60, row.barY}, {140, row.barY}}, 2);
        ElementFromPoints(3, {{140, 52}, {140, 150}}, 1);
        PadElementCount = 3;
        // Copied before the rules run, because the join changes elements 2 and 3.
        const PadPoint left = PadElements[2].Leftmost, right = PadElements[2].Rightmost, top = PadElements[3].Topmost;
        ClearRecognizedRadicals();
        ApplyAssemblyRules1();
        EXPECT_EQ(timesTraced("R1.74"), row.frame ? 1 : 0);
        if (row.frame) {
            const TPadElement& e = PadElements[1];
            EXPECT_EQ(e.Kind, 40);
            EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
            EXPECT_EQ(PadElements[3].Kind, KindAbsorbed);
            EXPECT_EQ(e.VertexCount, 4);
            // Vertices count from 1; with the bar at 140, entries 2 to 4 are (60, 140), (140, 140)
            // and (140, 52).
            EXPECT_EQ(e.Vertices[2], left);
            EXPECT_EQ(e.Vertices[3], right);
            EXPECT_EQ(e.Vertices[4], top);
        } else {
            EXPECT_EQ(PadElements[1].Kind, 1);
            EXPECT_EQ(PadElements[1].VertexCount, 2);
        }
    }
}

}  // namespace
