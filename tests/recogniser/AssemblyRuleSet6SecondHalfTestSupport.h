#pragma once
// What the tests of assembly set 6 (second half) share: a table case of drawn elements,
// the block under test run on it, and what it added.

#include "RuleSet1TestSupport.h"

#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rectest {

// One table row: the elements in drawing order, what the block must add
// (code 0: nothing) under which label, and with which members.
struct Set6Case {
    const char* name;
    std::vector<Drawn> elements;
    int code;
    const char* label;
    std::vector<int> members;
    std::function<void()> prepare = {};   // extra state (aux points, tags) before the run
};

// The rules of set 6 that fired, for a failure message.
inline std::string set6Trace()
{
    using namespace recogniser;
    std::string s;
    for (const TraceEntry& t : RecogniserTrace)
        if (t.ruleSet == 6)
            s += t.label + ": " + t.what + "\n";
    return s;
}

inline int timesTraced6(const std::string& label)
{
    using namespace recogniser;
    return int(std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(), [&](const TraceEntry& t) {
        return t.ruleSet == 6 && t.label == label;
    }));
}

// How many radicals the rule added (its other entries record tags and re-kinds).
inline int timesAdded6(const std::string& label)
{
    using namespace recogniser;
    return int(std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(), [&](const TraceEntry& t) {
        return t.ruleSet == 6 && t.label == label && t.what.rfind("added radical", 0) == 0;
    }));
}

// Draws the case on a fresh pad, runs `block` and checks the first radical
// it added (or that it added none).
inline void runSet6Case(const Set6Case& c, const std::function<void()>& block)
{
    using namespace recogniser;
    SCOPED_TRACE(c.name);
    FreshPad(200);
    TraceEnabled = true;
    ClearTrace();
    int n = 0;
    for (const Drawn& d : c.elements)
        ElementFromPoints(++n, d.points, d.kind);
    PadElementCount = n;
    ClearRecognizedRadicals();
    if (c.prepare)
        c.prepare();
    block();
    TraceEnabled = false;
    if (c.code == 0) {
        EXPECT_EQ(CurrentRadical, 0) << set6Trace();
        return;
    }
    ASSERT_GE(CurrentRadical, 1) << "nothing added";
    EXPECT_EQ(RecognizedRadicals[1].Code, c.code) << set6Trace();
    EXPECT_EQ(membersOf(1), c.members);
    EXPECT_EQ(timesAdded6(c.label), 1);
}

}  // namespace rectest
