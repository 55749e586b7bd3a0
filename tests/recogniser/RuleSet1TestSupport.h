#pragma once
// What the tests of assembly set 1 share: elements to draw with their kind,
// how often a rule of set 1 stands in the trace, and a radical's members.

#include "RecogniserTestSupport.h"

#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rectest {

struct Drawn {
    std::vector<recogniser::PadPoint> points;
    int kind;
};

inline int timesTraced(const std::string& label)
{
    using namespace recogniser;
    return int(std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(), [&](const TraceEntry& t) {
        return t.ruleSet == 1 && t.label == label;
    }));
}

inline std::vector<int> membersOf(int r)
{
    using namespace recogniser;
    std::vector<int> m;
    for (int k = 1; k <= RadicalMemberCount && RecognizedRadicals[r].Members[k] > 0; ++k)
        m.push_back(RecognizedRadicals[r].Members[k]);
    return m;
}

}  // namespace rectest
