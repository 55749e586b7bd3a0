// Assembly set 3, blocks 6 and 7: a horizontal joined at its left end to
// the stroke it starts from, and the joins of kind-23 strokes.

#include "RuleSet3TestSupport.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks6To7 : public RuleSet3Drawings {
protected:
    // Element n laid out through its vertices with a kind, as a merge or
    // the classifier would have left it.
    static void put(int n, std::vector<PadPoint> vertices, int kind)
    {
        ElementFromPoints(n, vertices, kind);
        PadElementCount = std::max(PadElementCount, n);
    }
    static void runSet3()
    {
        TraceEnabled = true;
        ClearTrace();
        ClearRecognizedRadicals();
        ApplyAssemblyRules3();
    }
};

TEST_F(RuleSet3Blocks6To7, AHorizontalJoinsTheStrokeItStartsFrom)
{
    expectRows({
        {"件-01.wks", "R3.30", "merged 4 into 3 as kind 150"},   // from the left-falling stroke's top (牛)
        {"危-01.wks", "R3.31", "merged 3 into 4 as kind 32"},    // the roof over 厄 joined end to end
    });
}

// Kind-23 strokes: a horizontal and an upright at its foot make kind 78;
// a lone horizontal joined end to end makes 92 before 95 before 84; a kind
// 47 or 48 element makes 91 or 90.
TEST_F(RuleSet3Blocks6To7, KindTwentyThreeJoins)
{
    struct Row {
        const char* name;
        std::vector<std::vector<PadPoint>> others;
        std::vector<int> kinds;
        int kind;   // the seed's kind after the block
    };
    // The seed: a stroke down and then right, four vertices.
    const std::vector<PadPoint> seed = {{60, 40}, {60, 80}, {62, 120}, {120, 120}};
    const Row rows[] = {
        {"a horizontal drawn back to its end vertex 4", {{{170, 120}, {120, 120}}}, {2}, 92},
        {"a horizontal meeting its start at its own start", {{{60, 40}, {110, 40}}}, {2}, 95},
        {"a horizontal meeting its start at its own end", {{{10, 40}, {60, 40}}}, {2}, 84},
        {"no horizontal, a kind-48 element from its start", {{{60, 40}, {100, 60}}}, {48}, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetRecogniserState();
        FreshPad(200);
        put(1, seed, 23);
        int n = 1;
        for (size_t k = 0; k < row.others.size(); ++k)
            put(++n, row.others[k], row.kinds[k]);
        runSet3();
        EXPECT_EQ(PadElements[1].Kind, row.kind) << set3TraceText();
        EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    }
}

}  // namespace
