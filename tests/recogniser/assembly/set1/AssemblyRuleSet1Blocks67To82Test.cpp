// Assembly set 1, blocks 67 to 82: strokes touching a vertex of a kana-shaped
// element merge into it, and the point of contact is kept where the rule
// keeps it; the closing block's partner test reads the nearest point of the
// distance taken from the partner's left end.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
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

class RuleSet1Blocks67To82 : public TracedPadTest {};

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
        bool refused = false;   // the user refused the two strokes together
    };
    const Row rows[] = {
        // R1.98, one row per branch: kind 133 stores nothing, kind 106 stores
        // the partner's foot (even when the merge is refused), a kind-4
        // partner that makes neither is left alone.
        {"133: short vertical over a 128", {{100, 100}, {150, 150}}, 128, {{100, 80}, {100, 100}}, 1, 133, {0, 0}, "R1.98"},
        {"133: short right-falling over a 128", {{100, 100}, {150, 150}}, 128, {{90, 85}, {100, 100}}, 4, 133, {0, 0}, "R1.98"},
        {"106: tall vertical over a 128", {{100, 100}, {150, 150}}, 128, {{100, 40}, {100, 100}}, 1, 106, {100, 100}, "R1.98"},
        {"106: short left-falling over a 128", {{100, 100}, {150, 150}}, 128, {{110, 80}, {100, 100}}, 3, 106, {100, 100}, "R1.98"},
        {"106: short vertical over a 98", {{100, 100}, {150, 150}}, 98, {{100, 80}, {100, 100}}, 1, 106, {100, 100}, "R1.98"},
        {"106 refused: the foot is still kept", {{100, 100}, {150, 150}}, 98, {{100, 40}, {100, 100}}, 1, 98, {100, 100}, "R1.98", true},
        {"right-falling over a 98: no merge, nothing kept", {{100, 100}, {150, 150}}, 98, {{80, 60}, {100, 100}}, 4, 98, {0, 0}, "R1.98"},
        {"tall right-falling over a 128: no merge, nothing kept", {{100, 100}, {150, 150}}, 128, {{80, 40}, {100, 100}}, 4, 128, {0, 0}, "R1.98"},
        {"vertical ending at the start", {{100, 100}, {150, 150}}, 129, {{100, 40}, {100, 100}}, 1, 102, {100, 100}, "R1.99"},
        {"vertical ending elsewhere", {{100, 100}, {150, 150}}, 129, {{40, 40}, {40, 100}}, 1, 129, {0, 0}, "R1.99"},
        {"horizontal from the end", {{50, 50}, {100, 100}}, 137, {{102, 100}, {150, 100}}, 2, 138, {0, 0}, "R1.105"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, row.seed, row.seedKind);
        ElementFromPoints(2, row.partner, row.partnerKind);
        PadElementCount = 2;
        ClearRecognizedRadicals();
        DisallowedCombinations = {};
        if (row.refused) {
            DisallowedCombinations[1][1] = 106;
            DisallowedCombinations[1][2] = 1;
            DisallowedCombinations[1][3] = 2;
        }
        ApplyAssemblyRules1();
        DisallowedCombinations = {};
        const bool joined = row.kind != row.seedKind;
        EXPECT_EQ(PadElements[1].Kind, row.kind);
        EXPECT_EQ(PadElements[2].Kind, joined ? KindAbsorbed : row.partnerKind);
        EXPECT_EQ(timesTraced(row.label), joined ? 1 : 0);
        EXPECT_EQ(PadElements[1].AuxPoints(1), row.contact);
    }
}

// R1.109: the partner right of the vertical of 礻 qualifies through the
// nearest point on the seed of its left end, the second of the two distances
// the rule takes. A left end nearest to the seed's first point fails the
// partner even though the right end's nearest point lies low on the seed.
TEST_F(RuleSet1Blocks67To82, TheNeedleOfTheLastPartnerTestIsTheLeftEnds)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> partner;   // kind 4, right of the vertical
        bool added;                      // radical 2113 from seed, dot, partner, vertical
    };
    const Row rows[] = {
        {"left end nearest to the seed's start", {{60, 64}, {88, 80}}, false},
        {"left end on the seed's slant", {{98, 86}, {125, 95}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{85, 30}, {92, 50}}, 4);                 // the dot above
        ElementFromPoints(2, {{60, 60}, {120, 60}, {50, 130}}, 5);     // the seed
        ElementFromPoints(3, {{70, 112}, {70, 190}}, 1);               // the vertical
        ElementFromPoints(4, row.partner, 4);
        PadElementCount = 4;
        set1::ruleSet1Block82();
        EXPECT_EQ(timesTraced("R1.109"), row.added ? 1 : 0);
        if (row.added) {
            ASSERT_EQ(RecognizedRadicals[1].Code, 2113);
            EXPECT_EQ(membersOf(1), (std::vector<int>{2, 1, 4, 3}));
        }
    }
}

// R1.109's fourth stroke m starts inside the box between the seed's right
// and bottom points, narrowed by a tenth of its size on each side: the box
// spans y 60 to 130, so a start 8 below its top (past the tenth, 7) joins m
// to the radical (2145 of five strokes); one 6 below is no member, and a
// stroke under the dot that is no member keeps the radical out.
TEST_F(RuleSet1Blocks67To82, TheFourthStrokeStartsATenthInsideTheSeedsBox)
{
    struct Row {
        const char* name;
        int startY;   // m's start; the box spans y 60 to 130
        bool joined;
    };
    const Row rows[] = {
        {"8 below the top, past the tenth", 68, true},
        {"6 below the top, within the tenth", 66, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{85, 30}, {92, 50}}, 4);                 // the dot above
        ElementFromPoints(2, {{60, 60}, {120, 60}, {50, 130}}, 5);     // the seed
        ElementFromPoints(3, {{70, 112}, {70, 190}}, 1);               // the vertical
        ElementFromPoints(4, {{98, 86}, {125, 95}}, 4);                // the partner l
        ElementFromPoints(5, {{62, row.startY}, {100, row.startY + 4}}, 2);   // m
        PadElementCount = 5;
        set1::ruleSet1Block82();
        EXPECT_EQ(timesTraced("R1.109"), row.joined ? 1 : 0);
        if (row.joined) {
            ASSERT_EQ(RecognizedRadicals[1].Code, 2145);
            EXPECT_EQ(membersOf(1), (std::vector<int>{2, 1, 4, 5, 3}));
        }
    }
}

// R1.95 (な): the bar that crosses the tall left stroke is a kind 2 or 3
// stroke; with the dot at the upper right the four make kana 6021. A kind 4
// crossing the left stroke is no bar, and the rule goes on to its other
// shapes, none of which the drawing holds.
TEST_F(RuleSet1Blocks67To82, Rule95TakesABarOfKind2Or3AcrossTheLeftStroke)
{
    struct Row {
        const char* name;
        int barKind;
        bool added;   // radical 6021 from loop, left stroke, bar, dot
    };
    const Row rows[] = {
        {"the bar read as kind 2", 2, true},
        {"the bar read as kind 3", 3, true},
        {"the bar read as kind 4", 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{130, 90}, {130, 150}, {110, 160}, {100, 145}, {120, 135}, {160, 150}}, 100);   // the loop
        ElementFromPoints(2, {{80, 30}, {45, 150}}, 3);                                                     // the left stroke
        ElementFromPoints(3, {{40, 50}, {110, 52}}, row.barKind);                                           // across it
        ElementFromPoints(4, {{140, 60}, {150, 75}}, 4);                                                    // the dot
        PadElementCount = 4;
        set1::ruleSet1Block69();
        EXPECT_EQ(timesTraced("R1.95"), row.added ? 1 : 0);
        EXPECT_EQ(RecognizedRadicals[1].Code, row.added ? 6021 : 0);
        if (row.added) {
            EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 3, 4}));
        }
    }
}

}  // namespace
