#pragma once
// Radicals laid straight into the table for the combination set tests, so a
// block is tried on the radicals it is written for, whatever assembly set
// would have made them.

#include "RecogniserTestSupport.h"

#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rectest {

// A radical's code and box (left, top, right, bottom).
struct PlacedRadical {
    int code, l, t, r, b;
};

// Radical n of the list in slot n, with element n as its only member and
// the radical's box, so member fields can be set.
void PlaceRadicals(const std::vector<PlacedRadical>& rads);

// The list with one more radical after the others. Out of line: GCC 12
// warns of a bounds overrun it imagines when a push_back is inlined
// beside the list's initialiser.
std::vector<PlacedRadical> WithRadical(std::vector<PlacedRadical> rads, const PlacedRadical& extra);

// One table case of a block: the radicals in slot order, what is live after
// the block and which rule acted last.
struct BlockCase {
    const char* name;
    void (*block)(recogniser::CombinationContext&);
    std::vector<PlacedRadical> radicals;
    std::vector<int> liveAfter;   // live codes after the block, in slot order
    const char* label;            // the rule of the set that acted last, "" for none
    std::function<void()> prepare = {};   // aux points, aux values, member strokes
};

class CombinationSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshPad(200);
        recogniser::TraceEnabled = true;
        recogniser::ClearTrace();
    }
    void TearDown() override
    {
        recogniser::TraceEnabled = false;
        recogniser::PadServices() = recogniser::PadServiceHooks{};
        recogniser::ResetRecogniserState();
    }
    // A radical with the box (l, t)-(r, b) in the first free slot; its one
    // member is an element number of its own.
    int put(int code, int l, int t, int r, int b)
    {
        int s = 1;
        while (recogniser::RecognizedRadicals[s].Code != 0)
            ++s;
        auto& rad = recogniser::RecognizedRadicals[s];
        rad.Code = code;
        rad.Leftmost = {l, (t + b) / 2};
        rad.Rightmost = {r, (t + b) / 2};
        rad.Topmost = {(l + r) / 2, t};
        rad.Bottommost = {(l + r) / 2, b};
        rad.Members[1] = ++members_;
        return s;
    }
    static int code(int r) { return recogniser::RecognizedRadicals[r].Code; }
    // The live codes in slot order.
    static std::vector<int> live()
    {
        std::vector<int> out;
        for (int r = 1; r <= 100; ++r)
            if (recogniser::RecognizedRadicals[r].Code > 0)
                out.push_back(recogniser::RecognizedRadicals[r].Code);
        return out;
    }
    static std::vector<std::string> labels()
    {
        std::vector<std::string> out;
        for (const auto& e : recogniser::RecogniserTrace)
            out.push_back(e.label);
        return out;
    }
    static recogniser::CombinationContext context()
    {
        recogniser::CombinationContext ctx;
        recogniser::RecountRadicals(ctx);
        return ctx;
    }

    // Lays the case's radicals on a fresh pad, runs its block and checks it.
    void runBlockCase(const BlockCase& c, int traceSet)
    {
        SCOPED_TRACE(c.name);
        recogniser::ResetRecogniserState();
        FreshPad(200);
        recogniser::ClearTrace();
        members_ = 0;
        for (const auto& p : c.radicals)
            put(p.code, p.l, p.t, p.r, p.b);
        if (c.prepare)
            c.prepare();
        auto ctx = context();
        c.block(ctx);
        EXPECT_EQ(live(), c.liveAfter);
        std::string last;
        for (const auto& e : recogniser::RecogniserTrace)
            if (e.ruleSet == traceSet)
                last = e.label;
        EXPECT_EQ(last, c.label);
    }

private:
    int members_ = 0;
};

}  // namespace rectest
