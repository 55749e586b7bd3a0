// Assembly set 1, block 43: stem, bent stroke and bottom stroke closing a
// box become one element.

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

class RuleSet1Block43 : public TracedPadTest {};

// Each row puts the same stem and bent stroke in slots 1 and 2 and varies only what follows, so
// the bottom's position decides between box and corner.
TEST_F(RuleSet1Block43, StemBentStrokeAndBottomMakeABox)
{
    // The bent stroke starts at the stem's top (60, 50) and ends level with its foot at y 150.
    const Drawn stem{{{60, 50}, {60, 150}}, 1}, bent{{{60, 50}, {140, 50}, {140, 150}}, 20};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool box;
        // Read only when `box` is true: a bottom at y 155 under a foot at y 150 gives 5.
        int drop;   // how far the bottom sits below the stem's foot
    };
    const Row rows[] = {
        {"bottom closing the box", {stem, bent, {{{60, 150}, {140, 150}}, 2}}, true, 0},
        {"bottom a little low", {stem, bent, {{{60, 155}, {140, 155}}, 2}}, true, 5},
        {"inner horizontal and bottom", {stem, bent, {{{62, 100}, {138, 100}}, 2}, {{{60, 150}, {140, 150}}, 2}}, true, 0},
        {"bottom far below the stem's foot", {stem, bent, {{{60, 185}, {140, 185}}, 2}}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        // Trace counts are compared exactly below, so lines from the previous row must not remain.
        ClearTrace();
        int n = 0;
        for (const Drawn& d : row.elements)
            ElementFromPoints(++n, d.points, d.kind);
        PadElementCount = n;
        ClearRecognizedRadicals();
        ApplyAssemblyRules1();
        // Rows must list the bottom last: it is element 3, or 4 when an inner horizontal precedes
        // it.
        const int bottom = n;
        if (row.box) {
            EXPECT_EQ(PadElements[1].Kind, 66);
            EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
            EXPECT_EQ(PadElements[bottom].Kind, KindAbsorbed);
            EXPECT_EQ(timesTraced("R1.65"), 1);
            // The tag is negative for a bottom below the foot: 150 - 155 = -5.
            EXPECT_EQ(PadElements[1].Tags(12), -row.drop);
        } else {
            // Without its bottom the stem and the bent stroke are a corner.
            EXPECT_EQ(PadElements[1].Kind, 43);
            EXPECT_EQ(timesTraced("R1.69"), 1);
            EXPECT_EQ(PadElements[bottom].Kind, 2);
            EXPECT_EQ(timesTraced("R1.65"), 0);
        }
    }
}

}  // namespace
