// Assembly set 1, blocks 35 to 42: a rising horizontal over a vertical
// re-kinded, and a bent stroke, a horizontal and a hook drawn one after the
// other joined into one element.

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

class RuleSet1Blocks35To42 : public RuleSet1Test {};

// A rising stroke over a vertical is a left-falling stroke, unless an end
// of it meets something; a straight one meets itself (its top is its right
// end) and keeps its kind.
TEST_F(RuleSet1Blocks35To42, ARisingStrokeOverAVerticalIsLeftFalling)
{
    const Drawn vertical{{{100, 100}, {100, 160}}, 1};
    struct Row {
        const char* name;
        Drawn rising;
        int kind;
    };
    const Row rows[] = {
        {"wavy, ends free", {{{60, 110}, {80, 125}, {120, 70}, {140, 95}}, 2}, 3},
        {"straight", {{{60, 110}, {140, 90}}, 2}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw({row.rising, vertical});
        run();
        EXPECT_EQ(PadElements[1].Kind, row.kind);
        EXPECT_EQ(timesTraced("R1.58"), row.kind == 3 ? 1 : 0);
    }
}

// Bent stroke, horizontal, hook: one element of kind 70 when the third is
// a hook, 67 for another bent stroke, nothing when drawn in another order.
TEST_F(RuleSet1Blocks35To42, ThreeStrokesDrawnInTurnJoin)
{
    const Drawn bent{{{60, 50}, {60, 100}, {140, 100}}, 20};
    const Drawn flat{{{70, 100}, {138, 100}}, 2};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int kind;   // of element 1; 0: nothing joined
    };
    const Row rows[] = {
        {"hook last", {bent, flat, {{{72, 100}, {72, 150}}, 13}}, 70},
        {"bent stroke last", {bent, flat, {{{72, 100}, {72, 150}}, 5}}, 67},
        {"horizontal last", {bent, {{{72, 100}, {72, 150}}, 5}, flat}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        if (row.kind == 0) {
            EXPECT_EQ(PadElements[1].Kind, 20);
            EXPECT_EQ(timesTraced("R1.59"), 0);
        } else {
            EXPECT_EQ(PadElements[1].Kind, row.kind);
            EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
            EXPECT_EQ(PadElements[3].Kind, KindAbsorbed);
            EXPECT_EQ(timesTraced("R1.59"), 1);
        }
    }
}

}  // namespace
