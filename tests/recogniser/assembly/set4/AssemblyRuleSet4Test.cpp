// Assembly set 4: drawings of the converter that reach each rule of the set
// and the radical it adds, a few shapes drawn by hand for rules no kanji
// isolates, and the kanji these radicals lead to on the full database.

#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "pad/DrawingFile.h"
#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// Draws the fixture stroke by stroke as the pad does.
bool drawFixture(const std::string& name)
{
    const pad::DrawingReadResult read =
        pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromStdString(name));
    if (!read.ok)
        return false;
    QuilloFieldWidth = read.drawing.fieldWidth;
    QuilloFieldHeight = read.drawing.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : read.drawing.strokes) {
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        ProcessFinishedStroke();
    }
    return true;
}

// Whether the last run's trace holds rule `label` of set 4 adding `code`.
bool set4Added(const std::string& label, int code)
{
    const std::string what = "added radical " + std::to_string(code) + " ";
    return std::any_of(RecogniserTrace.begin(), RecogniserTrace.end(), [&](const TraceEntry& t) {
        return t.ruleSet == 4 && t.label == label && t.what.rfind(what, 0) == 0;
    });
}

bool set4Fired()
{
    return std::any_of(RecogniserTrace.begin(), RecogniserTrace.end(),
                       [](const TraceEntry& t) { return t.ruleSet == 4; });
}

int radicalsWithCode(int code)
{
    int n = 0;
    for (int r = 1; r < RadicalSlotCount; ++r)
        if (RecognizedRadicals[r].Code == code)
            ++n;
    return n;
}

class RuleSet4 : public ::testing::Test {
protected:
    void SetUp() override { TraceEnabled = true; }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
};

struct DrawnRow {
    const char* file;
    const char* label;
    int code;
};

void expectRows(const std::vector<DrawnRow>& rows)
{
    for (const DrawnRow& row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(drawFixture(row.file));
        RunOnlyAssemblySets({1, 4});
        EXPECT_TRUE(set4Added(row.label, row.code)) << row.label << " adding " << row.code;
    }
}

// Blocks 1 to 5: horizontal, hook and bend seeds.
TEST_F(RuleSet4, HorizontalHookAndBendSeedsOfDrawnKanji)
{
    expectRows({
        {"妄-01.wks", "R4.1", 4},      // a bent stroke under the top bar
        {"立-01.wks", "R4.2", 187},    // a bar under it closes the frame
        {"儀-01.wks", "R4.4", 631},    // a left-falling stroke crosses the hook
        {"億-01.wks", "R4.4", 2061},   // the heart at the foot
        {"配-01.wks", "R4.6", 444},
        {"先-01.wks", "R4.7", 858},
        {"発-01.wks", "R4.8", 1812},
    });
}

// Block 6: a crossed vertical with two falling strokes.
TEST_F(RuleSet4, CrossedVerticalsOfDrawnKanji)
{
    expectRows({
        {"米-01.wks", "R4.10", 128},   // dots over the cross
        {"来-01.wks", "R4.10", 404},   // a lower bar under the frame
        {"利-01.wks", "R4.11", 32},    // a slanting stroke on the top
        {"味-01.wks", "R4.12", 620},   // a shorter bar over the cross
        {"乗-01.wks", "R4.12", 50},
        {"本-01.wks", "R4.13", 1103},  // a bar at the foot
        {"術-01.wks", "R4.14", 455},   // a dot at the upper right
        {"木-01.wks", "R4.15", 121},   // the plain cross
    });
}

// Blocks 7 to 9: a vertical topped by a horizontal with a box on it.
TEST_F(RuleSet4, ToppedVerticalsOfDrawnKanji)
{
    expectRows({
        {"東-01.wks", "R4.17", 250},   // the box has a bar inside
        {"束-01.wks", "R4.17", 539},   // an empty box
    });
}

// Block 10: a left-falling stroke under a horizontal.
TEST_F(RuleSet4, LeftFallingStrokesUnderAHorizontalOfDrawnKanji)
{
    expectRows({
        {"央-01.wks", "R4.24", 661},
        {"笑-01.wks", "R4.25", 189},
        {"春-01.wks", "R4.26", 872},   // three bars
        {"天-01.wks", "R4.27", 134},   // a bar above the cap
        {"夫-01.wks", "R4.28", 139},   // the cap crossed low
        {"犬-01.wks", "R4.29", 474},   // a dot at the upper right
        {"太-01.wks", "R4.30", 546},   // a dot between the legs
        {"友-01.wks", "R4.30", 991},
        {"大-01.wks", "R4.31", 17},    // nothing else
    });
}

// Block 14: frame seeds.
TEST_F(RuleSet4, FrameSeedsOfDrawnKanji)
{
    expectRows({
        {"買-01.wks", "R4.37", 147},   // falling strokes hang from the frame
        {"首-01.wks", "R4.38", 424},
        {"冒-01.wks", "R4.39", 226},   // the plain two-bar frame
        {"百-01.wks", "R4.40", 1080},  // a stroke hangs onto the frame
        {"泉-01.wks", "R4.42", 1},     // a stroke above the frame
        {"車-01.wks", "R4.43", 92},    // a vertical through, bars above and below
        {"農-01.wks", "R4.44", 168},
        {"画-01.wks", "R4.45", 287},
        {"甲-01.wks", "R4.46", 66},    // the vertical leaves at the bottom
        {"僧-01.wks", "R4.47", 16},    // the vertical stays inside
        {"電-01.wks", "R4.48", 415},   // a hooked stroke at the right
        {"更-01.wks", "R4.49", 33},
        {"日-01.wks", "R4.51", 8},
        {"串-01.wks", "R4.52", 224},   // a second frame on the vertical
        {"虫-01.wks", "R4.53", 108},
        {"貴-01.wks", "R4.54", 600},
        {"中-01.wks", "R4.55", 1065},  // the vertical alone
        {"面-01.wks", "R4.56", 645},
        {"買-01.wks", "R4.57", 81},
        {"図-01.wks", "R4.58", 1870},  // block 15
        {"置-01.wks", "R4.59", 81},    // block 16
    });
}

// A horizontal drawn as a flat left-falling stroke and a vertical, crossed,
// with both falling strokes drawn from the crossing right after: the row is
// re-kinded directly, keeping its saved kind.
TEST_F(RuleSet4, TheCrossOfATreeIsRekindedWithoutASavedKind)
{
    struct Row {
        const char* name;
        int firstFallerX;   // where the left-falling stroke starts
        bool rekinded;
    };
    const Row rows[] = {
        {"both fallers start at the crossing", 100, true},
        {"the left faller starts far from it", 60, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, {{50, 80}, {150, 76}}, 3);
        ElementFromPoints(2, {{100, 40}, {100, 160}}, 1);
        ElementFromPoints(3, {{row.firstFallerX, 80}, {60, 140}}, 3);
        ElementFromPoints(4, {{100, 80}, {140, 140}}, 4);
        // A small box on the vertical's top keeps the cross's own radical
        // out, so nothing absorbs the strokes after the re-kinding.
        ElementFromPoints(5, {{85, 60}, {115, 60}, {115, 75}, {85, 75}, {85, 60}}, 66);
        PadElementCount = 5;
        PadElements[1].SavedKind = 3;
        PadElements[2].SavedKind = 1;
        AssemblyChanged = false;
        set4::ruleSet4Block6();
        const auto rekinds = std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(),
                                           [](const TraceEntry& t) { return t.ruleSet == 4 && t.label == "R4.9"; });
        EXPECT_EQ(rekinds, row.rekinded ? 1 : 0);
        if (row.rekinded) {
            EXPECT_EQ(PadElements[1].Kind, 2);
            EXPECT_EQ(PadElements[2].Kind, 1);
            EXPECT_EQ(PadElements[1].SavedKind, 3);
            EXPECT_FALSE(AssemblyChanged);
        } else {
            EXPECT_EQ(PadElements[1].Kind, 3);
        }
    }
}

// R4.15: a vertical crossed by a bar, with a left- and a right-falling
// stroke starting just above the bar on either side of the vertical and
// crossing each other. When they cross past the first third of each (the
// top more than half as far from the crossing as the foot) the shape is
// 128; nearer their tops it is the plain cross 121.
TEST_F(RuleSet4, FallingStrokesCrossingEachOtherPastTheirFirstThird)
{
    struct Row {
        const char* name;
        int offset;          // how far right (left) of the vertical each falling stroke starts
        int runL, footL;     // the left-falling stroke: how far left it runs, where it ends
        int runK, footK;     // the right-falling stroke
        int code;
    };
    const Row rows[] = {
        {"both crossed halfway", 16, 32, 170, 32, 170, 128},
        {"both crossed 3/8 of the way", 24, 64, 170, 64, 170, 128},
        {"both crossed a third of the way", 21, 63, 170, 63, 170, 121},
        {"both crossed 5/16 of the way", 20, 64, 170, 64, 170, 121},
        // One stroke long enough that the crossing lies within its first
        // third (top 39 from it, foot 100): the other's share does not help.
        {"the right-falling stroke crossed in its first third", 24, 48, 140, 80, 190, 121},
        {"the left-falling stroke crossed in its first third", 24, 72, 190, 56, 150, 121},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ElementFromPoints(1, {{100, 40}, {100, 190}}, 1);
        ElementFromPoints(2, {{40, 80}, {160, 80}}, 2);
        ElementFromPoints(3, {{100 + row.offset, 76}, {100 + row.offset - row.runL, row.footL}}, 3);
        ElementFromPoints(4, {{100 - row.offset, 76}, {100 - row.offset + row.runK, row.footK}}, 4);
        PadElementCount = 4;
        ClearRecognizedRadicals();
        set4::ruleSet4Block6();
        EXPECT_EQ(RecognizedRadicals[1].Code, row.code) << TraceLines(4);
    }
}

// Block 4: two bent strokes facing each other with bars between them; the
// code grows with the bars found.
TEST_F(RuleSet4, TwoBentStrokesWithBarsBetweenThem)
{
    struct Row {
        const char* name;
        int elements;   // how many of the strokes below are drawn
        int code;       // 0: nothing added
    };
    const Row rows[] = {
        {"four bars", 6, 166},
        {"three bars", 5, 1039},
        {"two bars", 4, 57},
        {"one bar", 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{100, 40}, {70, 90}, {70, 160}}, 3);
        ElementFromPoints(2, {{140, 40}, {170, 90}, {170, 160}}, 4);
        ElementFromPoints(3, {{70, 90}, {170, 90}}, 2);     // k, at the bends
        ElementFromPoints(4, {{90, 60}, {150, 60}}, 2);     // l, above them
        ElementFromPoints(5, {{75, 125}, {165, 125}}, 2);   // m, lower down
        ElementFromPoints(6, {{75, 75}, {165, 75}}, 2);     // n, between l and k
        PadElementCount = row.elements;
        set4::ruleSet4Block4();
        if (row.code == 0) {
            EXPECT_FALSE(set4Fired());
        } else {
            EXPECT_TRUE(set4Added("R4.5", row.code));
            EXPECT_EQ(radicalsWithCode(row.code), 1);
        }
    }
}

// Block 10, R4.23: a kind-150 element over the cap of a left-falling stroke
// with its right-falling partner; how high its right end lies picks 11 or 883.
TEST_F(RuleSet4, AnElementOverTheCapOfALeftFallingStroke)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> top;
        int code;
    };
    const Row rows[] = {
        {"ending level with the seed's top", {{80, 40}, {120, 62}}, 11},
        {"ending well below it", {{80, 50}, {120, 85}}, 883},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{50, 100}, {150, 100}}, 2);    // the cap
        ElementFromPoints(2, {{110, 60}, {50, 180}}, 3);     // the seed
        ElementFromPoints(3, {{100, 110}, {160, 178}}, 4);   // its right stroke
        ElementFromPoints(4, row.top, 150);
        PadElementCount = 4;
        set4::ruleSet4Block10();
        EXPECT_TRUE(set4Added("R4.23", row.code));
    }
}

// Block 10, step 3: a box whose foot the right stroke starts from, round
// the cap, shows the cap is the box's and not the seed's: the seed keeps
// no cap. Any other kind of element there leaves the cap to the seed.
TEST_F(RuleSet4, ABoxOverTheRightStrokeTakesTheCapFromTheSeed)
{
    for (const int boxKind : {66, 67, 2}) {
        SCOPED_TRACE(boxKind);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{50, 100}, {150, 100}}, 2);    // the cap
        ElementFromPoints(2, {{110, 60}, {50, 180}}, 3);     // the seed
        ElementFromPoints(3, {{70, 104}, {160, 178}}, 4);    // its right stroke, crossing it near its start
        ElementFromPoints(4, {{60, 70}, {140, 70}, {140, 105}, {60, 105}, {60, 72}}, boxKind);
        PadElementCount = 4;
        set4::ruleSet4Block10();
        EXPECT_EQ(set4Fired(), boxKind != 66);
    }
}

// Block 10, R4.33: a left-falling stroke capped by a dot instead of a bar
// skips the main part; a short left-falling stroke through the dot's start
// gives the longer code.
TEST_F(RuleSet4, ALeftFallingStrokeCappedByADot)
{
    for (const bool shortFaller : {false, true}) {
        SCOPED_TRACE(shortFaller ? "with a short faller" : "without");
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{100, 75}, {120, 85}}, 18);    // a dot-like mark
        ElementFromPoints(2, {{110, 60}, {50, 180}}, 3);     // the seed
        ElementFromPoints(3, {{100, 110}, {160, 178}}, 4);   // its right stroke
        PadElementCount = shortFaller ? ElementFromPoints(4, {{108, 62}, {92, 92}}, 3) : 3;
        set4::ruleSet4Block10();
        EXPECT_TRUE(shortFaller ? set4Added("R4.33", 883) : set4Added("R4.33", 139));
    }
}

// Block 11: a box on a vertical, a bar across it and a second box at the
// vertical's foot.
TEST_F(RuleSet4, ABoxOnAVerticalWithASecondBoxAtItsFoot)
{
    for (const bool lowerBox : {true, false}) {
        SCOPED_TRACE(lowerBox ? "with the lower box" : "without it");
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 50}, {140, 50}, {140, 100}, {60, 100}, {60, 50}}, 66);
        ElementFromPoints(2, {{40, 75}, {160, 75}}, 2);
        ElementFromPoints(3, {{100, 30}, {100, 190}}, 1);
        ElementFromPoints(4, {{60, 120}, {140, 120}, {140, 188}, {60, 188}, {60, 120}}, 66);
        PadElementCount = lowerBox ? 4 : 3;
        set4::ruleSet4Block11();
        EXPECT_EQ(set4Added("R4.34", 1846), lowerBox);
    }
}

// Block 2: an element of kind 78 with a bar at its top and three bars
// stacked at its side below its second key point.
TEST_F(RuleSet4, AKind78ElementWithFourBars)
{
    for (const int bars : {4, 3}) {
        SCOPED_TRACE(bars);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 40}, {60, 180}}, 78);
        PadElements[1].AuxPoints(1) = {60, 80};
        PadElements[1].AuxPoints(2) = {100, 100};
        ElementFromPoints(2, {{62, 60}, {120, 60}}, 2);
        ElementFromPoints(3, {{100, 120}, {150, 120}}, 2);
        ElementFromPoints(4, {{102, 140}, {150, 140}}, 2);
        ElementFromPoints(5, {{101, 160}, {150, 160}}, 2);
        PadElementCount = 1 + bars;
        set4::ruleSet4Block2();
        EXPECT_EQ(set4Added("R4.3", 1815), bars == 4);
    }
}

// Block 7: a vertical with a bar over its upper part and a falling pair at
// its foot gives 540 (the bar first); a box element under the bar, a rising
// stroke over the top or a bar across the lower part (619 or 620 by its
// width) give their own codes; another stroke inside stops the rule.
TEST_F(RuleSet4, AToppedVerticalWithAFallingPairAtItsFoot)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> extra;   // a fifth element
        int extraKind;
        const char* label;
        int code;   // 0: nothing added
    };
    const Row rows[] = {
        {"nothing else", {}, 0, "R4.20", 540},
        {"a box element between bar and foot", {{80, 90}, {120, 90}, {120, 105}, {80, 105}}, 43, "R4.16", 776},
        {"a rising stroke over the top", {{70, 60}, {130, 35}}, 3, "R4.18", 32},
        {"a narrow bar across the foot", {{70, 140}, {130, 140}}, 2, "R4.19", 619},
        {"a wide bar across the foot", {{40, 140}, {165, 140}}, 2, "R4.19", 620},
        {"a falling stroke inside", {{95, 60}, {70, 75}}, 3, "R4.20", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{100, 40}, {100, 180}}, 1);
        ElementFromPoints(2, {{50, 80}, {150, 80}}, 2);
        ElementFromPoints(3, {{100, 110}, {50, 180}}, 3);
        ElementFromPoints(4, {{100, 110}, {150, 180}}, 4);
        PadElementCount = 4;
        if (!row.extra.empty())
            PadElementCount = ElementFromPoints(5, row.extra, row.extraKind);
        set4::ruleSet4Block7();
        if (row.code == 0)
            EXPECT_FALSE(set4Fired());
        else
            EXPECT_TRUE(set4Added(row.label, row.code));
    }
}

// Block 7: the falling pair must start more than a fifth of the way from the
// bar down to the vertical's foot (bar at 80, foot at 180: below 100).
TEST_F(RuleSet4, TheFallingPairStartsClearOfTheBar)
{
    struct Row {
        int pairTop;
        int code;   // 540 from R4.20, 0: nothing added
    };
    const Row rows[] = {{110, 540}, {102, 540}, {100, 0}, {90, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pairTop);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{100, 40}, {100, 180}}, 1);
        ElementFromPoints(2, {{50, 80}, {150, 80}}, 2);
        ElementFromPoints(3, {{100, row.pairTop}, {50, 180}}, 3);
        ElementFromPoints(4, {{100, row.pairTop}, {150, 180}}, 4);
        PadElementCount = 4;
        set4::ruleSet4Block7();
        if (row.code == 0)
            EXPECT_FALSE(set4Fired());
        else
            EXPECT_TRUE(set4Added("R4.20", row.code));
    }
}

// Block 9: two stacked bars with a tall stroke on their left are a kana
// shape only when nothing else is drawn.
TEST_F(RuleSet4, StackedBarsBesideATallStrokeAreAKanaShape)
{
    struct Row {
        const char* name;
        bool crossingBar;   // a short bar across the tall stroke
        bool farStroke;     // an unrelated stroke far to the right
        int code;           // 0: nothing added
    };
    const Row rows[] = {
        {"with a bar across the tall stroke", true, false, 6016},
        {"three strokes", false, false, 6022},
        {"four strokes, no crossing bar", false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{100, 80}, {160, 80}}, 2);
        ElementFromPoints(2, {{100, 120}, {161, 120}}, 2);
        ElementFromPoints(3, {{80, 60}, {80, 160}}, 1);
        int n = 3;
        if (row.crossingBar)
            n = ElementFromPoints(4, {{60, 100}, {95, 100}}, 2);
        if (row.farStroke)
            n = ElementFromPoints(4, {{210, 40}, {210, 90}}, 1);
        PadElementCount = n;
        set4::ruleSet4Block9();
        if (row.code == 0)
            EXPECT_FALSE(set4Fired());
        else
            EXPECT_TRUE(set4Added("R4.22", row.code));
    }
}

// Block 12: a box with a left-falling stroke from its top and a hooked
// stroke from its bottom; a dot between the legs gives the longer code.
TEST_F(RuleSet4, ABoxOnTwoLegs)
{
    for (const bool dot : {false, true}) {
        SCOPED_TRACE(dot ? "with a dot" : "without");
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 50}, {140, 50}, {140, 100}, {60, 100}, {60, 50}}, 66);
        ElementFromPoints(2, {{80, 55}, {40, 170}}, 3);
        ElementFromPoints(3, {{110, 100}, {110, 170}, {160, 170}}, 19);
        PadElementCount = dot ? ElementFromPoints(4, {{130, 130}, {134, 135}}, 4) : 3;   // a dot is a short kind 4
        set4::ruleSet4Block12();
        EXPECT_TRUE(set4Added("R4.35", dot ? 1853 : 1851));
    }
}

// Block 13: a box with a vertical through it down to a base bar, a second
// bar above the base and a stroke inside the box on each side of the
// vertical.
TEST_F(RuleSet4, ABoxOnAVerticalOverTwoBars)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "strokes on both sides" : "one side only");
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 40}, {140, 40}, {140, 90}, {60, 90}, {60, 40}}, 66);
        ElementFromPoints(2, {{100, 35}, {100, 170}}, 1);
        ElementFromPoints(3, {{40, 170}, {160, 170}}, 2);
        ElementFromPoints(4, {{45, 130}, {155, 130}}, 2);
        ElementFromPoints(5, {{80, 50}, {80, 80}}, 1);
        PadElementCount = right ? ElementFromPoints(6, {{120, 50}, {120, 80}}, 1) : 5;
        set4::ruleSet4Block13();
        EXPECT_EQ(set4Added("R4.36", 1861), right);
    }
}

// Block 14, R4.39: a box with two bars and nothing under it is 226, or 520
// for a box tagged 109; while the pass has changed something the box is
// only stamped for the driver's next pass.
TEST_F(RuleSet4, ABoxWithTwoBars)
{
    struct Row {
        const char* name;
        bool changed;
        int tag8;
        int code;   // 0: only the stamp
    };
    const Row rows[] = {
        {"plain", false, 0, 226},
        {"tagged 109", false, 109, 520},
        {"the pass changed something", true, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 40}, {140, 40}, {140, 160}, {60, 160}, {60, 40}}, 66);
        PadElements[1].Tags(8) = row.tag8;
        ElementFromPoints(2, {{62, 80}, {138, 80}}, 2);
        ElementFromPoints(3, {{62, 120}, {138, 120}}, 2);
        PadElementCount = 3;
        RecognitionPass = 3;
        AssemblyChanged = row.changed;
        set4::ruleSet4Block14();
        if (row.code != 0) {
            EXPECT_TRUE(set4Added("R4.39", row.code));
        } else {
            EXPECT_EQ(CurrentRadical, 0);
            EXPECT_EQ(PadElements[1].PassStamp, 3);
            EXPECT_EQ(PadElements[1].Kind, 66);
        }
    }
}

// Block 14's last rule: a box with one bar is radical 8, whose extra words
// tell a bar that leaves the right side open (1510) and a bar sticking out
// on both sides (6113).
TEST_F(RuleSet4, ABoxWithOneBarRecordsHowTheBarLies)
{
    struct Row {
        const char* name;
        PadPoint left, right;   // the bar
        int word2, word4;
    };
    const Row rows[] = {
        {"a bar across the box", {62, 75}, {138, 75}, 0, 0},
        {"a bar from the left side, short of the right", {62, 75}, {120, 75}, 1510, 0},
        {"a bar sticking out on both sides", {40, 75}, {160, 75}, 0, 6113},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        ClearRecognizedRadicals();
        ElementFromPoints(1, {{60, 50}, {140, 50}, {140, 100}, {60, 100}, {60, 50}}, 66);
        PadElements[1].Tags(12) = 37;
        ElementFromPoints(2, {row.left, row.right}, 2);
        PadElementCount = 2;
        set4::ruleSet4Block14();
        ASSERT_TRUE(set4Added("R4.51", 8));
        TRecognizedRadical& r = RecognizedRadicals[CurrentRadical];
        EXPECT_EQ(r.Code, 8);
        EXPECT_EQ(r.ExtraWords(1), 37);
        EXPECT_EQ(r.ExtraWords(2), row.word2);
        EXPECT_EQ(r.ExtraWords(4), row.word4);
    }
}

// With no elements the set does nothing and leaves the crossing count.
TEST_F(RuleSet4, AnEmptyPadIsLeftAlone)
{
    FreshPad(200);
    PadElementCount = 0;
    CrossingCount = 3;
    ApplyAssemblyRules4();
    EXPECT_EQ(CrossingCount, 3);
    EXPECT_FALSE(set4Fired());
    EXPECT_EQ(CurrentRadical, 0);
}

class DrawnWithSet4OnTheFullDatabase : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        TraceEnabled = true;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
};

// Common kanji whose radicals this set builds come out among the first five.
TEST_F(DrawnWithSet4OnTheFullDatabase, CommonKanjiAreAmongTheFirstFive)
{
    for (const char* k : {"木", "犬", "立", "米", "車", "虫", "面", "首", "画", "甲", "天", "夫", "東", "大",
                          "串", "冒", "買"}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(drawFixture(std::string(k) + "-01.wks"));
        const std::vector<int> c = CurrentRecognitionResult().candidateKanji;
        const auto firstFive = c.begin() + std::min<size_t>(5, c.size());
        EXPECT_NE(std::find(c.begin(), firstFive, Kanji(k)), firstFive);
        // An earlier set may build the radical first; set 4 alone builds it too.
        RunOnlyAssemblySets({1, 4});
        EXPECT_TRUE(set4Fired());
    }
}

// 森: set 4 builds its three trees (R4.15) with every set; the kanji is
// lost later, where the combination sets join two of them and the layout
// check refuses the result.
TEST_F(DrawnWithSet4OnTheFullDatabase, TheThreeTreesOfForestWithEverySet)
{
    ASSERT_TRUE(drawFixture("森-01.wks"));
    const std::vector<TraceEntry> trace = CurrentRecognitionResult().trace;
    const auto trees = std::count_if(trace.begin(), trace.end(), [](const TraceEntry& t) {
        return t.ruleSet == 4 && t.label == "R4.15" && t.what.rfind("added radical 121 ", 0) == 0;
    });
    EXPECT_EQ(trees, 3) << TraceLines(4, trace);
}

}  // namespace
