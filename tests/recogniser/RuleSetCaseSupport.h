#pragma once
// What the block tests of a rule set share: a table case of drawn elements,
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
struct RuleSetCase {
    const char* name;
    std::vector<Drawn> elements;
    int code;
    const char* label;
    std::vector<int> members;
    std::function<void()> prepare = {};   // extra state (aux points, tags) before the run
};

// The rules of `set` that fired, for a failure message.
inline std::string RuleSetTrace(int set) { return TraceLines(set); }

// How often rule `label` of `set` fired; with `addsOnly`, only the entries
// that added a radical (its other entries record tags and re-kinds).
inline int TimesTraced(int set, const std::string& label, bool addsOnly = false)
{
    using namespace recogniser;
    return int(std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(), [&](const TraceEntry& t) {
        return t.ruleSet == set && t.label == label && (!addsOnly || t.what.rfind("added radical", 0) == 0);
    }));
}

// Draws the case's elements on a fresh pad, tracing on, and prepares it.
inline void DrawRuleSetCase(const RuleSetCase& c)
{
    using namespace recogniser;
    FreshTracedPad();
    DrawElements(c.elements);
    ClearRecognizedRadicals();
    if (c.prepare)
        c.prepare();
}

// Draws the case on a fresh pad, runs `block` and checks the first radical
// it added (or that it added none), and that its rule fired once (counting
// only its adds with `addsOnly`).
inline void RunRuleSetCase(int set, const RuleSetCase& c, const std::function<void()>& block, bool addsOnly)
{
    using namespace recogniser;
    SCOPED_TRACE(c.name);
    DrawRuleSetCase(c);
    block();
    TraceEnabled = false;
    if (c.code == 0) {
        EXPECT_EQ(CurrentRadical, 0) << RuleSetTrace(set);
        return;
    }
    ASSERT_GE(CurrentRadical, 1) << "nothing added\n" << RuleSetTrace(set);
    EXPECT_EQ(RecognizedRadicals[1].Code, c.code) << RuleSetTrace(set);
    EXPECT_EQ(membersOf(1), c.members);
    EXPECT_EQ(TimesTraced(set, c.label, addsOnly), 1) << RuleSetTrace(set);
}

}  // namespace rectest
