// Assembly set 3, blocks 24 to 26: kind-41 and kind-43 elements and three
// uprights with dots between them.

#include "RuleSet1TestSupport.h"
#include "RuleSet3TestSupport.h"

#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"

#include "recogniser/ElementGeometry.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet3Blocks24To26 : public RuleSet3Drawings {};

TEST_F(RuleSet3Blocks24To26, EachShapeGetsItsRadicalOrMerge)
{
    expectRows({
        {"亡-01.wks", "R3.83", "added radical 4"},              // a stroke coming down onto a kind-41 element
        {"虐-01.wks", "R3.85", "added radical 933"},            // a horizontal across a kind-41 element
        {"呂-01.wks", "R3.86", "merged 7 into 5 as kind 66"},   // the bottom closing a kind-43 frame
        {"且-01.wks", "R3.87", "added radical 520"},            // a frame on a base with two bars inside
        {"温-01.wks", "R3.88", "added radical 109"},            // a frame on a base with two uprights inside
        {"英-01.wks", "R3.90", "added radical 1085"},           // the box corner test
        {"渦-01.wks", "R3.95", "added radical 341"},            // a second frame below
        {"州-01.wks", "R3.97", "added radical 1075"},           // three uprights with dots between
    });
}

// Once the frame is closed (kind 66) none of the kind-43 rules looks at it.
TEST_F(RuleSet3Blocks24To26, AClosedFrameTakesNoKind43Radical)
{
    ASSERT_TRUE(drawFixture("呂-01.wks"));
    runSets1And3();
    ASSERT_FALSE(set3Traced("R3.86").empty()) << set3TraceText();
    for (const char* label : {"R3.87", "R3.88", "R3.90", "R3.91", "R3.92", "R3.93", "R3.94", "R3.95", "R3.96"})
        for (const std::string& w : set3Traced(label))
            EXPECT_EQ(w.find("from 5,"), std::string::npos) << label << ": " << w;
}

// Two uprights of 州 without the dot between them: no radical.
TEST_F(RuleSet3Blocks24To26, ADotMissingBetweenTheUprightsStopsTheRadical)
{
    ASSERT_TRUE(drawFixture("州-01.wks", {3}));
    runSets1And3();
    EXPECT_TRUE(set3Traced("R3.97").empty()) << set3TraceText();
}

// R3.85's two readings of a horizontal across a kind-41 element: starting
// more than a seventh of the element's width left of it, 3736, else 933.
// 虐's lower part (strokes 7 and 9 make the kind-41 element, 8 crosses it)
// with stroke 8 redrawn straight from 4 units either side of that line.
TEST_F(RuleSet3Blocks24To26, AHorizontalFarLeftOfTheElementGives3736)
{
    const pad::DrawingReadResult read = pad::ReadDrawingFile(set3Fixture("虐-01.wks"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.drawing.strokes.size(), 9u);
    const auto drawWithStroke8From = [&](int x) {
        ASSERT_TRUE(drawFixture("虐-01.wks", {8, 9}));
        drawStroke({{x, 174}, {177, 167}});
        drawStroke(read.drawing.strokes[8]);
        runSets1And3();
    };
    drawWithStroke8From(100);
    ASSERT_TRUE(set3TracedStart("R3.85", "added radical 933 from 7, 8")) << set3TraceText();
    const int line = PadElements[7].Leftmost.X - ElementWidth(7) / 7;
    struct Row {
        int x;
        const char* traced;
    } rows[] = {{line + 4, "added radical 933 from 7, 8"}, {line - 4, "added radical 3736 from 7, 8"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        drawWithStroke8From(row.x);
        EXPECT_TRUE(set3TracedStart("R3.85", row.traced)) << set3TraceText();
    }
}

// R3.88 gives a frame on its base with two uprights inside 109 unless a
// further stroke inside ends above the base's lowest point: one whose foot
// is level with the base (both at y 145) does not stop it.
TEST_F(RuleSet3Blocks24To26, AStrokeLevelWithTheBaseDoesNotStopTheFrame)
{
    const struct {
        const char* name;
        int footY;   // of the short stroke inside; the base lies at y 145
        bool added;
    } rows[] = {
        {"foot level with the base", 145, true},
        {"foot a pixel above the base", 144, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshTracedPad();
        ClearRecognizedRadicals();
        DrawElements({{{{60, 140}, {60, 60}, {140, 60}, {140, 140}}, 43},   // the frame
                      {{{50, 145}, {150, 145}}, 2},                          // the base
                      {{{85, 70}, {85, 140}}, 1},                            // the uprights
                      {{{115, 70}, {115, 140}}, 1},
                      {{{95, row.footY}, {105, row.footY}}, 2}});
        set3::ruleSet3Block25();
        EXPECT_EQ(set3TracedStart("R3.88", "added radical 109"), row.added) << set3TraceText();
    }
}

}  // namespace
