#pragma once
// What the tests of assembly set 3 share: a drawing of tests/fixtures/wks
// drawn stroke by stroke as the pad does, then the assembly passes run again
// with only sets 1 and 3 (the sets before and after set 3 are written apart
// and would otherwise decide what set 3 gets to see), traced.

#include "RecogniserTestSupport.h"

#include "pad/DrawingFile.h"
#include "recogniser/assembly/AssemblyDriver.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace rectest {

inline QString set3Fixture(const std::string& name)
{
    return QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromStdString(name);
}

// Draws the file's strokes (leaving out those numbered in `skip`, counted
// from 1) through the recognition chain, so each stroke is classified as on
// the pad; false when the file cannot be read.
inline bool drawFixture(const std::string& name, const std::set<int>& skip = {})
{
    using namespace recogniser;
    const pad::DrawingReadResult read = pad::ReadDrawingFile(set3Fixture(name));
    if (!read.ok)
        return false;
    QuilloFieldWidth = read.drawing.fieldWidth;
    QuilloFieldHeight = read.drawing.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    int n = 0;
    for (const auto& stroke : read.drawing.strokes) {
        if (skip.count(++n))
            continue;
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        ProcessFinishedStroke();
    }
    return true;
}

// One more stroke drawn through the chain, as the pad draws it.
inline void drawStroke(std::vector<recogniser::PadPoint> corners)
{
    SetPenPoints(PenPath(std::move(corners)));
    recogniser::ProcessFinishedStroke();
}

inline void noRuleSet() {}

// The assembly passes of sets 1 and 3 alone over the drawn strokes, traced.
inline void runSets1And3()
{
    using namespace recogniser;
    static const AssemblyRuleSetList sets{
        {ApplyAssemblyRules1, noRuleSet, ApplyAssemblyRules3, noRuleSet, noRuleSet, noRuleSet, noRuleSet, noRuleSet},
        noRuleSet};
    RestoreAllStrokes();
    TraceEnabled = true;
    ClearTrace();
    RunAssemblyPasses(sets);
}

// The texts set 3 traced under a label ("added radical 283 from 4, 3, 6, 5").
inline std::vector<std::string> set3Traced(const std::string& label)
{
    using namespace recogniser;
    std::vector<std::string> what;
    for (const TraceEntry& t : RecogniserTrace)
        if (t.ruleSet == 3 && t.label == label)
            what.push_back(t.what);
    return what;
}

// Whether set 3 traced `label` with a text that starts with `start`.
inline bool set3TracedStart(const std::string& label, const std::string& start)
{
    for (const std::string& w : set3Traced(label))
        if (w.rfind(start, 0) == 0)
            return true;
    return false;
}

// Every set-3 trace line, for a failure message.
inline std::string set3TraceText()
{
    const std::string s = TraceLines(3);
    return s.empty() ? "(set 3 traced nothing)" : s;
}

// A live radical of the code (withdrawn ones negated), 0 for none.
inline int radicalWithCode(int code)
{
    using namespace recogniser;
    for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[r].Code != 0; ++r)
        if (RecognizedRadicals[r].Code == code)
            return r;
    return 0;
}

// The members of radical r in order.
inline std::vector<int> membersOf3(int r)
{
    using namespace recogniser;
    std::vector<int> m;
    for (int k = 1; k <= RadicalMemberCount && RecognizedRadicals[r].Members[k] > 0; ++k)
        m.push_back(RecognizedRadicals[r].Members[k]);
    return m;
}

// One drawing and what set 3 is to do with it: the rule's label and the
// start of its trace text ("added radical 283", "merged", "whole kanji").
struct Set3Case {
    const char* file;
    const char* label;
    const char* traced;
};

class RuleSet3Drawings : public ::testing::Test {
protected:
    void TearDown() override
    {
        recogniser::TraceEnabled = false;
        recogniser::ClearTrace();
        recogniser::ResetRecogniserState();
    }
    // Each row's drawing gets its rule with its result.
    static void expectRows(const std::vector<Set3Case>& rows)
    {
        for (const Set3Case& row : rows) {
            SCOPED_TRACE(std::string(row.file) + " " + row.label);
            ASSERT_TRUE(drawFixture(row.file));
            runSets1And3();
            EXPECT_TRUE(set3TracedStart(row.label, row.traced)) << set3TraceText();
        }
    }
};

}  // namespace rectest
