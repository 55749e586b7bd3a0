// Assembly set 1, blocks 54 to 66: a compound element takes in the stroke
// whose end meets one of its vertices and becomes the next compound kind.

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

// Puts a compound seed in slot 1 and a plain stroke in slot 2, runs rule set 1 and checks the
// seed's new kind, the partner's fate and the trace of the rule named in the row.
class RuleSet1Blocks54To66 : public TracedPadTest {};

TEST_F(RuleSet1Blocks54To66, ACompoundTakesTheStrokeMeetingItsEnd)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> seed;
        int seedKind;
        std::vector<PadPoint> partner;
        int partnerKind;
        int kind;   // of the seed afterwards; its own kind when nothing joined
        const char* label;
    };
    // The kind-73 rows share one seed, and the end met decides the result: a right end at (150,
    // 150), the last vertex, gives 93, one at (100, 50), the first, gives 94.
    const Row rows[] = {
        {"vertical ending at the first vertex", {{100, 50}, {150, 50}, {150, 100}}, 95, {{100, 10}, {100, 50}}, 1, 90, "R1.86"},
        {"vertical ending elsewhere", {{100, 50}, {150, 50}, {150, 100}}, 95, {{40, 10}, {40, 50}}, 1, 95, "R1.86"},
        {"horizontal from the last vertex", {{100, 50}, {100, 100}, {150, 100}, {150, 150}}, 73, {{100, 150}, {150, 150}}, 2,
         93, "R1.82"},
        {"horizontal from the first vertex", {{100, 50}, {100, 100}, {150, 100}, {150, 150}}, 73, {{100, 50}, {60, 50}}, 2, 94,
         "R1.82"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, row.seed, row.seedKind);
        ElementFromPoints(2, row.partner, row.partnerKind);
        PadElementCount = 2;
        ClearRecognizedRadicals();
        ApplyAssemblyRules1();
        // Derived from the kinds, so a row that expects no join must repeat seedKind in kind; the
        // partner must then keep its own kind.
        const bool joined = row.kind != row.seedKind;
        EXPECT_EQ(PadElements[1].Kind, row.kind);
        EXPECT_EQ(PadElements[2].Kind, joined ? KindAbsorbed : row.partnerKind);
        // In the row without a join, the label names the rule that must stay silent.
        EXPECT_EQ(timesTraced(row.label), joined ? 1 : 0);
    }
}

}  // namespace
