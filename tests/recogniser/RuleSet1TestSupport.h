#pragma once
// What the tests of assembly set 1 share: elements to draw with their kind,
// the traced pad they are drawn on, how often a rule of set 1 stands in the
// trace, and a radical's members.

#include "RecogniserTestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rectest {

struct Drawn {
    std::vector<recogniser::PadPoint> points;
    int kind;
};

// Elements 1, 2, ... with their kinds, and the pad's count of them.
inline void DrawElements(const std::vector<Drawn>& elements)
{
    int n = 0;
    for (const Drawn& d : elements)
        ElementFromPoints(++n, d.points, d.kind);
    recogniser::PadElementCount = n;
}

// A fresh pad with tracing on.
inline void FreshTracedPad()
{
    FreshPad(200);
    recogniser::TraceEnabled = true;
    recogniser::ClearTrace();
}

// A fresh traced pad for each test, and the recogniser left clean after it.
class TracedPadTest : public ::testing::Test {
protected:
    void SetUp() override { FreshTracedPad(); }
    void TearDown() override
    {
        recogniser::TraceEnabled = false;
        recogniser::ClearTrace();
        recogniser::ResetRecogniserState();
    }
    static void draw(const std::vector<Drawn>& elements) { DrawElements(elements); }
};

// Assembly set 1 run alone on what is drawn.
class RuleSet1Test : public TracedPadTest {
protected:
    static void run()
    {
        recogniser::ClearRecognizedRadicals();
        recogniser::ApplyAssemblyRules1();
    }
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
