// Assembly set 1, blocks 14 to 20: radicals of many strokes found by a
// chain of partner searches.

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

class RuleSet1Blocks14To20 : public RuleSet1Test {};



// A vertical with a horizontal from its middle, a short vertical on its
// left, a long horizontal under both, a vertical hanging from that with a
// falling stroke either side, and a dot on the right when `dot`.
std::vector<Drawn> verticalOverCrossedLeg(bool dot)
{
    std::vector<Drawn> e = {
        {{{100, 40}, {100, 100}}, 1},    // 1 seed
        {{{102, 70}, {140, 70}}, 2},     // 2 from its middle
        {{{60, 102}, {140, 102}}, 2},    // 3 long horizontal
        {{{80, 60}, {80, 100}}, 1},      // 4 short vertical on the left
        {{{100, 105}, {100, 170}}, 1},   // 5 hanging vertical
        {{{95, 115}, {65, 150}}, 3},     // 6 left-falling on its left
        {{{130, 115}, {90, 160}}, 3},    // 7 left-falling across it
    };
    if (dot)
        e.push_back({{{110, 125}, {125, 140}}, 4});
    return e;
}

TEST_F(RuleSet1Blocks14To20, TheChainOfSevenStrokesIsOneRadicalAndTheDotMakesAnother)
{
    struct Row {
        bool dot;
        int code;
        std::vector<int> members;
    };
    for (const Row& row : {Row{true, 959, {1, 2, 4, 3, 5, 6, 7, 8}}, Row{false, 1806, {1, 2, 4, 3, 5, 6, 7}}}) {
        SCOPED_TRACE(row.code);
        FreshPad(200);
        ClearTrace();
        draw(verticalOverCrossedLeg(row.dot));
        run();
        EXPECT_EQ(RecognizedRadicals[1].Code, row.code);
        EXPECT_EQ(membersOf(1), row.members);
        EXPECT_EQ(timesTraced("R1.36"), 1);
    }
}

// Without the falling stroke across the hanging vertical the chain breaks.
TEST_F(RuleSet1Blocks14To20, AMissingLinkAddsNothing)
{
    std::vector<Drawn> e = verticalOverCrossedLeg(true);
    e.erase(e.begin() + 6);
    draw(e);
    run();
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
    EXPECT_EQ(timesTraced("R1.36"), 0);
}

}  // namespace
