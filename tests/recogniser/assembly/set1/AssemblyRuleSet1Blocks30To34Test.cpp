// Assembly set 1, blocks 30 to 34: a shallow left-falling stroke under a
// vertical flattened into a horizontal, and a radical recognised only from
// strokes drawn in its one order.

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

class RuleSet1Blocks30To34 : public RuleSet1Test {};

// The vertical stands on the falling stroke: the stroke is a horizontal
// drawn askew, unless a flat stroke crosses it.
TEST_F(RuleSet1Blocks30To34, AFallingStrokeUnderAVerticalIsFlattened)
{
    for (const bool crossed : {false, true}) {
        SCOPED_TRACE(crossed);
        FreshPad(200);
        ClearTrace();
        std::vector<Drawn> e = {{{{140, 60}, {80, 120}}, 3}, {{{110, 30}, {110, 90}}, 1}};
        if (crossed)
            e.push_back({{{70, 100}, {150, 100}}, 2});
        draw(e);
        run();
        if (crossed) {
            EXPECT_EQ(PadElements[1].Kind, 3);
            EXPECT_EQ(timesTraced("R1.54"), 0);
        } else {
            EXPECT_EQ(PadElements[1].Kind, 2);
            EXPECT_EQ(PadElements[1].Topmost.Y, 90);
            EXPECT_EQ(PadElements[1].Bottommost.Y, 90);
            EXPECT_EQ(PadElements[1].Tags(1), -1);
            EXPECT_EQ(timesTraced("R1.54"), 1);
        }
    }
}

// How far above the falling stroke the vertical's foot may end, with the
// foot above the middle of the stroke's height so that only the distance d
// decides. A wide stroke (99 wide, 29 high) takes a foot up to a third of
// its width away (33), as in a clean 般; a stroke as tall as wide (60) takes
// one up to a fifth of its width (12) when the vertical was drawn just
// before it, else up to a fifteenth (4).
TEST_F(RuleSet1Blocks30To34, TheVerticalsFootMayEndThatFarFromTheStroke)
{
    const Drawn wide{{{40, 129}, {139, 100}}, 3}, square{{{40, 160}, {100, 100}}, 3};
    struct Row {
        const char* name;
        Drawn stroke;
        PadPoint foot;
        bool verticalFirst;
        bool flattened;
    };
    const Row rows[] = {
        {"wide, d 17", wide, {110, 90}, false, true},
        {"wide, d 29", wide, {110, 78}, false, true},
        {"wide, d 33 (a third)", wide, {110, 74}, false, true},
        {"wide, d 34", wide, {110, 73}, false, false},
        {"square, drawn just after, d 12 (a fifth)", square, {90, 93}, true, true},
        {"square, drawn just after, d 13", square, {90, 92}, true, false},
        {"square, drawn first, d 12", square, {90, 93}, false, false},
        {"square, drawn first, d 4 (a fifteenth)", square, {90, 105}, false, true},
        {"square, drawn first, d 5", square, {90, 103}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        const Drawn vertical{{{row.foot.X, row.foot.Y - 40}, row.foot}, 1};
        draw(row.verticalFirst ? std::vector<Drawn>{vertical, row.stroke} : std::vector<Drawn>{row.stroke, vertical});
        const int stroke = row.verticalFirst ? 2 : 1;
        run();
        EXPECT_EQ(PadElements[stroke].Kind, row.flattened ? 2 : 3) << TraceLines(1);
        EXPECT_EQ(timesTraced("R1.54"), row.flattened ? 1 : 0);
    }
}

// A bent stroke from the falling stroke's end, ending beside the vertical's
// lower half, does not count as a blocker: alone it lets the flattening
// through, but a crossing bar drawn after it still blocks.
TEST_F(RuleSet1Blocks30To34, AnExceptedBlockerDoesNotHideTheNextOne)
{
    const Drawn falling{{{140, 60}, {80, 120}}, 3}, vertical{{{110, 30}, {110, 90}}, 1};
    const Drawn bent{{{141, 61}, {135, 70}, {120, 80}}, 20}, bar{{{70, 100}, {150, 100}}, 2};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool flattened;
    } rows[] = {
        {"the bent stroke alone", {falling, vertical, bent}, true},
        {"the bent stroke and a crossing bar", {falling, vertical, bent, bar}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.54"), row.flattened ? 1 : 0);
    }
}

// A horizontal, two verticals from it, then two horizontals between them:
// in that order one radical of five strokes; in another order nothing.
TEST_F(RuleSet1Blocks30To34, StrokesDrawnInTheirOrderMakeTheRadical)
{
    const Drawn top{{{60, 50}, {140, 50}}, 2}, left{{{70, 40}, {70, 150}}, 1}, right{{{130, 40}, {130, 150}}, 1};
    const Drawn middle{{{72, 90}, {128, 90}}, 2}, bottom{{{72, 148}, {128, 148}}, 2};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    const Row rows[] = {
        {"in order", {top, left, right, middle, bottom}, true},
        {"middle drawn before the verticals", {top, middle, left, right, bottom}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.53"), row.added ? 1 : 0);
        if (row.added) {
            EXPECT_EQ(RecognizedRadicals[1].Code, 235);
            EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 3, 4, 5}));
        }
    }
}

}  // namespace
