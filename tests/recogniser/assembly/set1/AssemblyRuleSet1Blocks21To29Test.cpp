// Assembly set 1, blocks 21 to 29: hooks merged onto verticals, a stroke
// crossed by a dot or by two flat strokes, and pairs re-kinded together.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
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

class RuleSet1Blocks21To29 : public RuleSet1Test {};

// Element 1 takes element 2 in with the kind given.
struct HookCase {
    const char* name;
    std::vector<Drawn> elements;
    int expectedKind;   // of element 1; 0: nothing merged
    const char* label;
};
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

const HookCase kHookCases[] = {
    {"flat hook turning up at a vertical's foot", {{{{100, 40}, {100, 140}}, 1}, {{{100, 140}, {130, 140}, {132, 130}}, 7}},
     13, "R1.45"},
    {"hook turning up too long to be a flick", {{{{100, 40}, {100, 140}}, 1}, {{{100, 140}, {110, 140}, {112, 120}}, 7}},
     0, "R1.45"},
    {"steep flick at the end of a kind-19 corner",
     {{{{100, 40}, {100, 140}, {130, 140}}, 19}, {{{133, 125}, {130, 140}}, 4}}, 13, "R1.46"},
    {"steep flick at the end of a right-falling corner",
     {{{{100, 40}, {100, 140}, {130, 140}}, 4}, {{{133, 125}, {130, 140}}, 4}}, 14, "R1.46"},
    {"flick leaning the same way as the corner", {{{{100, 40}, {100, 140}, {130, 140}}, 19}, {{{125, 128}, {130, 140}}, 4}},
     0, "R1.46"},
};

class HookMerges : public RuleSet1Blocks21To29, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookMerges, AShortHookJoinsItsStroke)
{
    const HookCase& c = GetParam();
    draw(c.elements);
    const int before = PadElements[1].Kind;
    run();
    if (c.expectedKind == 0) {
        EXPECT_EQ(PadElements[1].Kind, before);
        EXPECT_NE(PadElements[2].Kind, KindAbsorbed);
        EXPECT_EQ(timesTraced(c.label), 0);
    } else {
        EXPECT_EQ(PadElements[1].Kind, c.expectedKind);
        EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
        EXPECT_EQ(timesTraced(c.label), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Set1, HookMerges, ::testing::ValuesIn(kHookCases), [](const auto& info) {
    std::string s = std::to_string(info.index) + "_";
    for (const char* p = info.param.name; *p; ++p)
        s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
});

// R1.41: an upright whose foot rests on a rising stroke takes it in as kind
// 8 (the bottom of 工 in 攻) while the foot stands left of the stroke's last
// quarter: three times what lies right of the foot must exceed what lies
// left of it. The stroke runs from x 40 to 140, rising by 25.
TEST_F(RuleSet1Blocks21To29, AnUprightTakesInTheRisingStrokeItsFootRestsOn)
{
    struct Row {
        int footX;
        bool merged;
    };
    const Row rows[] = {
        {60, true},
        {110, true},    // 3 * 30 > 70, where 2 * 30 would not be
        {114, true},    // 3 * 26 > 74
        {115, false},   // 3 * 25 = 75: not more
        {125, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.footX);
        FreshPad(200);
        ClearTrace();
        // The stroke's y under the foot, so that the foot rests on it.
        const int footY = 150 - (row.footX - 40) / 4;
        draw({{{{row.footX, 40}, {row.footX, footY}}, 1}, {{{40, 150}, {140, 125}}, 2}});
        run();
        EXPECT_EQ(PadElements[1].Kind == 8, row.merged) << TraceLines(1);
        EXPECT_EQ(PadElements[2].Kind == KindAbsorbed, row.merged) << TraceLines(1);
        EXPECT_EQ(timesTraced("R1.41") > 0, row.merged) << TraceLines(1);
    }
}

// A dot crossing the stroke twice is taken before two flat strokes crossing
// it: alone with the stroke it makes the radical; with the flat strokes
// still free the radical is not complete and the rule ends there.
TEST_F(RuleSet1Blocks21To29, ADotCrossingTwiceIsTakenBeforeTwoFlatStrokes)
{
    const Drawn stroke{{{100, 40}, {100, 140}}, 13};
    const Drawn dot{{{88, 95}, {112, 115}, {88, 135}}, 18};
    const Drawn upper{{{80, 70}, {120, 70}}, 2}, lower{{{80, 100}, {120, 100}}, 2};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        std::vector<int> members;   // empty: no radical
    };
    const Row rows[] = {
        {"dot alone", {stroke, dot}, {1, 2}},
        {"two flat strokes", {stroke, upper, lower}, {1, 2, 3}},
        {"dot and two flat strokes", {stroke, upper, lower, dot}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(RecognizedRadicals[1].Code, row.members.empty() ? 0 : 6035);
        EXPECT_EQ(membersOf(1), row.members);
        EXPECT_EQ(timesTraced("R1.47"), row.members.empty() ? 0 : 1);
    }
}

TEST_F(RuleSet1Blocks21To29, TwoSideBySideCurlsAreBothRekinded)
{
    draw({{{{50, 50}, {80, 100}}, 9}, {{{120, 50}, {150, 100}}, 9}});
    run();
    EXPECT_EQ(PadElements[1].Kind, 11);
    EXPECT_EQ(PadElements[2].Kind, 11);
    EXPECT_EQ(timesTraced("R1.49"), 2);
}

TEST_F(RuleSet1Blocks21To29, ALoneCurlKeepsItsKind)
{
    draw({{{{50, 50}, {80, 100}}, 9}});
    run();
    EXPECT_EQ(PadElements[1].Kind, 9);
}

}  // namespace
