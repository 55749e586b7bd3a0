// Assembly set 1, block 1: a macro element with the strokes drawn besides it
// becomes the radical the two make together; every macro is also added as
// the radical of its own code, with its reference points.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyDriver.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet1Block1 : public RuleSet1Test {
protected:

    // Element n as a macro of `code` with its two reference points.
    int macro(int n, const std::vector<PadPoint>& points, int code, PadPoint m1, PadPoint m2)
    {
        ElementFromPoints(n, points, KindMacro);
        TPadElement& e = PadElements[n];
        e.Tags(1) = code;
        e.Tags(5) = m1.X;
        e.Tags(6) = m1.Y;
        e.Tags(7) = m2.X;
        e.Tags(8) = m2.Y;
        PadElementCount = std::max(PadElementCount, n);
        return n;
    }
    int stroke(int n, const std::vector<PadPoint>& points, int kind)
    {
        ElementFromPoints(n, points, kind);
        PadElementCount = std::max(PadElementCount, n);
        return n;
    }
};

// The slot of the first live radical of `code`; 0 when there is none.
int radicalOf(int code)
{
    for (int r = 1; r <= 100; ++r)
        if (RecognizedRadicals[r].Code == code)
            return r;
    return 0;
}

int radicalCount()
{
    int n = 0;
    for (int r = 1; r <= 100; ++r)
        n += RecognizedRadicals[r].Code != 0;
    return n;
}



// Macro, partners, and the radical the rule makes of them (0: none besides
// the macro's own).
struct MacroCase {
    const char* name;
    int code;
    std::vector<PadPoint> macroPoints;
    PadPoint m1, m2;
    std::vector<Drawn> others;   // elements 2, 3, ...
    int expectedCode;
    std::vector<int> expectedMembers;
    const char* label;
};
void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.name; }

const MacroCase kMacroCases[] = {
    {"crossing left-falling stroke", 2061, {{50, 100}, {150, 100}}, {50, 100}, {150, 100},
     {{{{120, 60}, {80, 140}}, 3}}, 631, {1, 2}, "R1.1"},
    {"left-falling stroke ending in the box", 2113, {{50, 50}, {150, 150}}, {50, 50}, {150, 150},
     {{{{130, 40}, {100, 120}}, 3}}, 2145, {1, 2}, "R1.2"},
    {"left-falling stroke ending outside the box", 2113, {{50, 50}, {150, 150}}, {50, 50}, {150, 150},
     {{{{130, 40}, {100, 170}}, 3}}, 0, {}, "R1.2"},
    {"horizontal from the second point", 45, {{50, 50}, {50, 150}, {150, 150}}, {50, 50}, {60, 100},
     {{{{62, 100}, {120, 100}}, 2}}, 622, {1, 2}, "R1.4"},
    {"horizontal reaching far past the macro", 45, {{50, 50}, {50, 150}, {150, 150}}, {50, 50}, {60, 100},
     {{{{62, 100}, {210, 100}}, 2}}, 0, {}, "R1.4"},
    {"short vertical beside the macro", 722, {{50, 50}, {100, 50}, {100, 150}}, {50, 50}, {100, 150},
     {{{{75, 52}, {75, 105}}, 1}}, 1781, {1, 2}, "R1.8"},
    {"long vertical beside the macro", 722, {{50, 50}, {100, 50}, {100, 150}}, {50, 50}, {100, 150},
     {{{{75, 52}, {75, 140}}, 1}}, 106, {1, 2}, "R1.8"},
    {"left-falling first leg alone", 187, {{50, 50}, {150, 50}, {150, 70}, {50, 70}}, {50, 50}, {150, 70},
     {{{{55, 74}, {30, 130}}, 3}}, 780, {1, 2}, "R1.12"},
    {"vertical leg and hooked leg", 187, {{50, 50}, {150, 50}, {150, 70}, {50, 70}}, {50, 50}, {150, 70},
     {{{{52, 74}, {52, 130}}, 1}, {{{148, 74}, {148, 130}}, 16}}, 1722, {1, 2, 3}, "R1.12"},
    {"horizontal under the second point, another stroke beside", 232,
     {{100, 40}, {60, 100}, {80, 160}}, {70, 60}, {100, 80},
     {{{{65, 120}, {105, 120}}, 2}, {{{70, 130}, {100, 140}}, 2}}, 372, {1, 2}, "R1.17"},
    {"kind-15 stroke alone under the second point", 232, {{100, 40}, {60, 100}, {80, 160}}, {70, 60}, {100, 80},
     {{{{70, 110}, {100, 130}}, 15}}, 523, {1, 2}, "R1.17"},
    {"kind-15 stroke with another stroke beside", 232, {{100, 40}, {60, 100}, {80, 160}}, {70, 60}, {100, 80},
     {{{{70, 110}, {100, 130}}, 15}, {{{90, 135}, {90, 150}}, 1}}, 0, {}, "R1.17"},
    {"dot alone under the second point", 232, {{100, 40}, {60, 100}, {80, 160}}, {70, 60}, {100, 80},
     {{{{80, 110}, {85, 116}}, 4}}, 153, {1, 2}, "R1.17"},
};

class MacroCompletions : public RuleSet1Block1, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(MacroCompletions, AddTheRadicalOfMacroAndStrokes)
{
    const MacroCase& c = GetParam();
    macro(1, c.macroPoints, c.code, c.m1, c.m2);
    int n = 1;
    for (const Drawn& d : c.others)
        stroke(++n, d.points, d.kind);
    run();
    if (c.expectedCode == 0) {
        EXPECT_EQ(timesTraced(c.label), 0);
        // Only the macro's own radical.
        EXPECT_EQ(radicalCount(), 1);
    } else {
        const int r = radicalOf(c.expectedCode);
        ASSERT_NE(r, 0) << c.name;
        EXPECT_EQ(membersOf(r), c.expectedMembers);
        EXPECT_EQ(timesTraced(c.label), 1);
        for (int m : c.expectedMembers)
            EXPECT_EQ(PadElements[m].Kind, KindAbsorbed) << "member " << m;
    }
    // Every macro is also the radical of its own code, alone.
    const int own = radicalOf(c.code);
    ASSERT_NE(own, 0);
    EXPECT_EQ(membersOf(own), std::vector<int>{1});
    EXPECT_EQ(timesTraced("R1.20"), 1);
}

INSTANTIATE_TEST_SUITE_P(Macros, MacroCompletions, ::testing::ValuesIn(kMacroCases),
                         [](const auto& info) {
                             std::string s = std::to_string(info.index) + "_";
                             for (const char* p = info.param.name; *p; ++p)
                                 s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return s;
                         });

TEST_F(RuleSet1Block1, AMacroNoRuleNamesIsItsOwnRadicalAlone)
{
    macro(1, {{50, 50}, {150, 150}}, 3333, {50, 50}, {150, 150});
    stroke(2, {{120, 60}, {80, 140}}, 3);
    run();
    ASSERT_EQ(radicalCount(), 1);
    EXPECT_EQ(RecognizedRadicals[1].Code, 3333);
    EXPECT_EQ(membersOf(1), std::vector<int>{1});
    EXPECT_EQ(PadElements[2].Kind, 3);
}

TEST_F(RuleSet1Block1, NothingDrawnOnlyClearsTheCrossingCount)
{
    CrossingCount = 4;
    run();
    EXPECT_EQ(CrossingCount, 0);
    EXPECT_EQ(radicalCount(), 0);
    EXPECT_TRUE(RecogniserTrace.empty());
}

TEST_F(RuleSet1Block1, ADotMacroIsAddedTwiceWithTheDotAsExtraValue)
{
    macro(1, {{50, 60}, {150, 60}, {60, 70}, {140, 90}}, 2162, {50, 60}, {140, 90});
    stroke(2, {{52, 40}, {58, 48}}, 4);
    run();
    ASSERT_EQ(radicalCount(), 2);
    EXPECT_EQ(RecognizedRadicals[1].Code, 2162);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointB, (PadPoint{2, 4162}));
    EXPECT_EQ(RecognizedRadicals[2].Code, 2162);
    EXPECT_EQ(timesTraced("R1.13"), 1);
    EXPECT_EQ(timesTraced("R1.20"), 1);
    // The dot is not a member: it stays for the later rules.
    EXPECT_EQ(PadElements[2].Kind, 4);
}

// A 284 macro crossed by a left-falling stroke: with two horizontals inside
// it becomes 531 and takes all three strokes; with one it becomes 283 and
// the 283 rules and key points follow in the same pass.
TEST_F(RuleSet1Block1, ACrossedMacroIsRecodedByTheHorizontalsItHolds)
{
    struct Row {
        bool secondHorizontal;
        int code;
    };
    for (const Row row : {Row{true, 531}, Row{false, 283}}) {
        SCOPED_TRACE(row.code);
        FreshPad(200);
        ClearTrace();
        macro(1, {{100, 40}, {60, 90}, {140, 95}, {110, 160}}, 284, {70, 60}, {100, 80});
        stroke(2, {{105, 85}, {70, 150}}, 3);
        stroke(3, {{62, 100}, {138, 100}}, 2);
        if (row.secondHorizontal)
            stroke(4, {{62, 110}, {138, 111}}, 2);
        run();
        EXPECT_EQ(PadElements[1].Tags(1), row.code);
        EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
        EXPECT_EQ(PadElements[3].Kind, row.secondHorizontal ? KindAbsorbed : 2);
        const int r = radicalOf(row.code);
        ASSERT_NE(r, 0);
        EXPECT_EQ(membersOf(r), std::vector<int>{1});
        EXPECT_EQ(RecognizedRadicals[r].KeyPointA, row.code == 283 ? (PadPoint{70, 60}) : PadPoint{});
        if (row.code == 283) {
            EXPECT_EQ(RecognizedRadicals[r].KeyPointB, (PadPoint{100 + 5 + 10, 80 + 40}));
        }
        EXPECT_EQ(timesTraced("R1.14"), 1);
    }
}

// R1.15: a loop inside the 283 with no wide stroke under it adds nothing,
// and the two horizontals at its second point still make it 531.
TEST_F(RuleSet1Block1, ALoopWithoutItsBarLeavesThe283ToItsHorizontals)
{
    macro(1, {{100, 40}, {60, 90}, {140, 95}, {110, 160}}, 283, {70, 60}, {100, 120});
    stroke(2, {{78, 70}, {92, 70}, {92, 88}, {78, 88}, {78, 70}}, 66);
    stroke(3, {{62, 118}, {138, 120}}, 2);
    stroke(4, {{62, 130}, {138, 131}}, 2);
    run();
    EXPECT_NE(radicalOf(531), 0);
    EXPECT_EQ(radicalOf(286), 0);
    EXPECT_EQ(timesTraced("R1.15"), 1);
}

// Without a crossing stroke the horizontals between the macro's top and
// its first point are a radical of their own.
TEST_F(RuleSet1Block1, AnUncrossedMacroTakesTheHorizontalAboveItsFirstPoint)
{
    macro(1, {{100, 40}, {60, 90}, {140, 95}, {110, 160}}, 284, {70, 70}, {100, 80});
    stroke(2, {{70, 55}, {100, 56}}, 2);
    run();
    const int r = radicalOf(1362);
    ASSERT_NE(r, 0);
    EXPECT_EQ(membersOf(r), (std::vector<int>{1, 2}));
    EXPECT_EQ(PadElements[1].Tags(1), 284);
}

TEST_F(RuleSet1Block1, TheLoweredTopIsPutBackAfterTheFrameSearch)
{
    macro(1, {{60, 40}, {140, 40}, {140, 160}, {60, 160}}, 55, {60, 40}, {140, 160});
    stroke(2, {{80, 120}, {80, 170}}, 1);
    const PadPoint top = PadElements[1].Topmost;
    run();
    EXPECT_EQ(PadElements[1].Topmost, top);
    EXPECT_NE(radicalOf(55), 0);
}

// A refused add writes nothing into the record: the key points of the
// radical added before stay as they were.
TEST_F(RuleSet1Block1, ARefusedAddWritesNoKeyPoints)
{
    macro(1, {{50, 50}, {100, 120}}, 88, {50, 50}, {100, 120});
    macro(2, {{120, 60}, {180, 130}}, 90, {120, 60}, {170, 125});
    DisallowedCombinations[1] = {};
    DisallowedCombinations[1][1] = 90;
    DisallowedCombinations[1][2] = 2;
    run();
    ASSERT_EQ(radicalCount(), 1);
    EXPECT_EQ(RecognizedRadicals[1].Code, 88);
    EXPECT_EQ(RecognizedRadicals[1].KeyPointA, (PadPoint{50, 50}));
    EXPECT_EQ(PadElements[2].Kind, KindMacro);
    EXPECT_EQ(timesTraced("R1.20"), 1);
}

TEST_F(RuleSet1Block1, TheProgramsPassesRunTheSet)
{
    macro(1, {{50, 100}, {150, 100}}, 2061, {50, 100}, {150, 100});
    stroke(2, {{120, 60}, {80, 140}}, 3);
    PadElementBackup[1] = PadElements[1];
    PadElementBackup[2] = PadElements[2];
    RunAssemblyPasses(BuiltAssemblyRuleSets());
    EXPECT_GE(timesTraced("R1.1"), 1);
    EXPECT_NE(radicalOf(631), 0);
}

}  // namespace
