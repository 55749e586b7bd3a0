// Stroke sets the user refused for a code: the set is the elements with
// their companions, sorted; -1 asks whether any code refused it.

#include "RecogniserTestSupport.h"

#include "recogniser/CombinationRefusals.h"
#include "recogniser/PadStateOps.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

TEST(CombinationRefusals, RowsMatchTheWholeStrokeSet)
{
    FreshPad();
    for (int n = 1; n <= 4; ++n)
        ElementFromPoints(n, {{20 * n, 50}, {20 * n, 100}});
    PadElements[1].Companions[1] = 3;   // 3 was merged into 1
    DisallowedCombinations[1] = {};
    DisallowedCombinations[1][1] = 385;
    DisallowedCombinations[1][2] = 1;
    DisallowedCombinations[1][3] = 2;
    DisallowedCombinations[1][4] = 3;
    struct Case {
        int code;
        std::initializer_list<int> elements;
        bool allowed;
    } cases[] = {
        {385, {2, 1}, false},      // {1, 2} and 1's companion 3
        {385, {1, 2, 0, 0}, false},
        {-1, {1, 2}, false},       // whatever the code
        {386, {1, 2}, true},       // another code
        {0, {1, 2}, true},         // code 0 never matches
        {-2, {1, 2}, true},
        {385, {1}, true},          // a smaller set
        {385, {1, 2, 4}, true},    // a larger set
        {385, {2, 3}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCombinationAllowed(c.code, c.elements), c.allowed) << c.code << " " << c.elements.size();
    // Rows end at the first row without a code.
    DisallowedCombinations[2] = DisallowedCombinations[1];
    DisallowedCombinations[1] = {};
    EXPECT_TRUE(IsCombinationAllowed(385, {1, 2}));
}

}  // namespace
