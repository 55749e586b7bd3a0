// Assembly set 1, blocks 67 to 82: strokes touching a vertex of a kana-shaped
// element merge into it, and the point of contact is kept.

#include "RuleSet1TestSupport.h"

#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// The trace and the pad are global state, so each test switches tracing on for itself and leaves
// both cleared for the next one.
class RuleSet1Blocks67To82 : public ::testing::Test {
protected:
    void SetUp() override { TraceEnabled = true; }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
};

TEST_F(RuleSet1Blocks67To82, AStrokeTouchingAVertexMergesIn)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> seed;
        int seedKind;
        std::vector<PadPoint> partner;
        int partnerKind;
        int kind;           // of the seed afterwards
        PadPoint contact;   // kept in the seed's first aux point; (0, 0) when none
        const char* label;
    };
    // The first two rows differ only in where the vertical ends: (100, 100) is the seed's start,
    // while (40, 100) touches nothing. The third starts 2 pixels beyond the seed's end, so contact
    // need not be exact.
    const Row rows[] = {
        {"vertical ending at the start", {{100, 100}, {150, 150}}, 129, {{100, 40}, {100, 100}}, 1, 102, {100, 100}, "R1.99"},
        {"vertical ending elsewhere", {{100, 100}, {150, 150}}, 129, {{40, 40}, {40, 100}}, 1, 129, {0, 0}, "R1.99"},
        {"horizontal from the end", {{50, 50}, {100, 100}}, 137, {{102, 100}, {150, 100}}, 2, 138, {0, 0}, "R1.105"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        // Rows one and two share the label R1.99; an entry left by the first would break the count
        // of 0 expected in the second.
        ClearTrace();
        ElementFromPoints(1, row.seed, row.seedKind);
        ElementFromPoints(2, row.partner, row.partnerKind);
        PadElementCount = 2;
        ClearRecognizedRadicals();
        ApplyAssemblyRules1();
        // A merge shows as a changed seed kind, 129 to 102 or 137 to 138. The partner then keeps
        // its slot but is marked absorbed.
        const bool joined = row.kind != row.seedKind;
        EXPECT_EQ(PadElements[1].Kind, row.kind);
        EXPECT_EQ(PadElements[2].Kind, joined ? KindAbsorbed : row.partnerKind);
        EXPECT_EQ(timesTraced(row.label), joined ? 1 : 0);
        EXPECT_EQ(PadElements[1].AuxPoints(1), row.contact);
    }
}

}  // namespace
