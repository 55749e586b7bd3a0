#pragma once
// What the block tests of assembly set 7 share: most of its rules merge
// strokes into one element of a new kind, so a case names the element that
// stays, its new kind and the elements it took in; the rules that add a
// radical use RuleSetCaseSupport.h.

#include "RuleSetCaseSupport.h"

#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rectest {

struct Set7MergeCase {
    const char* name;
    std::vector<Drawn> elements;
    int survivor;            // 0: nothing changes
    int kind;                // the survivor's new kind
    std::vector<int> taken;  // the elements it took in
    const char* label;
    std::function<void()> prepare = {};
    std::function<void()> check = {};   // further writes of the rule
    int times = 1;                        // trace lines of the rule (a merge in two steps has two)
};

// Draws the case on a fresh pad in an unchanged pass, runs `block` and
// checks the merge (or that no kind changed and no rule of set 7 fired).
inline void RunSet7MergeCase(const Set7MergeCase& c, const std::function<void()>& block)
{
    using namespace recogniser;
    SCOPED_TRACE(c.name);
    FreshTracedPad();
    DrawElements(c.elements);
    const int n = PadElementCount;
    ClearRecognizedRadicals();
    RecognitionPass = 1;
    AssemblyChanged = false;
    if (c.prepare)
        c.prepare();
    block();
    TraceEnabled = false;
    if (c.survivor == 0) {
        for (int e = 1; e <= n; ++e)
            EXPECT_EQ(El(e).Kind, c.elements[size_t(e - 1)].kind) << "element " << e << "\n" << RuleSetTrace(7);
        EXPECT_EQ(RuleSetTrace(7), "");
        return;
    }
    EXPECT_EQ(El(c.survivor).Kind, c.kind) << RuleSetTrace(7);
    for (int t : c.taken)
        EXPECT_EQ(El(t).Kind, KindAbsorbed) << "element " << t;
    EXPECT_EQ(TimesTraced(7, c.label), c.times) << RuleSetTrace(7);
    if (c.check)
        c.check();
}

// A seed and a partner that starts at the seed's last vertex, for the rules
// that name no place: the seed bends from (50,50) over (150,50) to
// (150,150); the partner is a vertical, a bar, or a bent stroke by its kind.
inline std::vector<Drawn> SeedWithPartner(int seedKind, int partnerKind, bool partnerVertical = false,
                                          bool partnerBar = false)
{
    std::vector<Drawn> e{{{{50, 50}, {150, 50}, {150, 150}}, seedKind}};
    if (partnerVertical)
        e.push_back({{{152, 152}, {152, 195}}, partnerKind});
    else if (partnerBar)
        e.push_back({{{152, 152}, {195, 152}}, partnerKind});
    else
        e.push_back({{{152, 152}, {195, 152}, {195, 195}}, partnerKind});
    return e;
}

}  // namespace rectest
