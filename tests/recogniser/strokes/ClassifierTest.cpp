// The single-stroke classifier on strokes laid out by hand, where the rules
// give the answer: plain strokes and the steepness a vertical needs, flat
// strokes by pass, the turning rules, cascades that stop at their first row,
// fallbacks, straightening, dots, and the rule tables' own numbering.

#include "RecogniserTestSupport.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/strokes/ClassifierRules.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/strokes/MacroGestures.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeClassifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace recogniser;
using rectest::ElementFromPoints;

namespace {

class Classifier : public ::testing::Test {
protected:
    void SetUp() override
    {
        rectest::FreshPad(235);
        MacroRecognitionOn = true;
        TraceEnabled = true;
        ClearTrace();
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        MacroRecognitionOn = true;
    }
    // Element 1 through the points, classified; its kind.
    static int classify(const std::vector<PadPoint>& points)
    {
        ElementFromPoints(1, points);
        PadElements[1].PenDownPoint = points.front();
        ClassifyStroke(1);
        return PadElements[1].Kind;
    }
    static bool fired(const char* label)
    {
        for (const TraceEntry& t : RecogniserTrace)
            if (t.label == label)
                return true;
        return false;
    }
    static std::string trace()
    {
        std::string s;
        for (const TraceEntry& t : RecogniserTrace)
            s += FormatTraceEntry(t) + "\n";
        return s;
    }
};

struct PlainCase {
    const char* what;
    std::vector<PadPoint> points;
    int kind;
};

TEST_F(Classifier, PlainStrokesByTheirSteepness)
{
    // A straight stroke counts as vertical when its height over the distance
    // between top and bottom (integer division) is at least 7, or when top
    // and bottom stand one above the other; otherwise it falls to the side
    // its bottom lies on.
    const PlainCase cases[] = {
        {"straight down", {{100, 40}, {100, 160}}, 1},
        {"drawn upward", {{100, 160}, {100, 40}}, 1},
        {"120 over 17 is 7", {{100, 40}, {117, 160}}, 1},
        {"120 over 18 is 6, bottom right", {{100, 40}, {118, 160}}, 4},
        {"120 over 18 is 6, bottom left", {{118, 40}, {100, 160}}, 3},
        {"short but plumb", {{100, 100}, {100, 130}}, 1},
        {"flat to the right", {{40, 100}, {160, 100}}, 2},
        {"flat to the left", {{160, 100}, {40, 100}}, 2},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTrace();
        EXPECT_EQ(classify(c.points), c.kind) << trace();
    }
}

TEST_F(Classifier, AVerticalStrokeIsStraightenedToItsTopAndBottom)
{
    // A slightly wavering upright: the weeding may keep a bend, the result is
    // still one segment from the top point to the bottom point.
    const int kind = classify({{100, 40}, {101, 100}, {100, 160}});
    EXPECT_EQ(kind, 1) << trace();
    EXPECT_EQ(PadElements[1].VertexCount, 2);
    EXPECT_EQ(PadElements[1].Vertices[1], PadElements[1].Topmost);
    EXPECT_EQ(PadElements[1].Vertices[2], PadElements[1].Bottommost);
}

TEST_F(Classifier, ADotWithOneVertexEndsAsKind27)
{
    // One vertex: nothing matches, the loop ends after pass 1, and a tiny
    // stroke that stayed unrecognised is a dot.
    EXPECT_EQ(classify({{100, 100}}), 27) << trace();
    EXPECT_TRUE(fired("dot"));
    EXPECT_FALSE(IsUndecidedStroke(1));
}

TEST_F(Classifier, UndecidedNeedsAProvisionalKindAndTwoVertices)
{
    struct Case {
        int kind;
        std::vector<PadPoint> points;
        bool undecided;
    };
    const Case cases[] = {
        {145, {{10, 10}, {50, 50}}, true},   {145, {{10, 10}}, false}, {15, {{10, 10}, {50, 50}}, true},
        {51, {{10, 10}, {50, 50}}, true},    {128, {{10, 10}, {50, 50}}, true},
        {129, {{10, 10}, {50, 50}}, true},   {130, {{10, 10}, {50, 50}}, true},
        {1, {{10, 10}, {50, 50}}, false},    {149, {{10, 10}, {50, 50}}, false},
    };
    for (const Case& c : cases) {
        ElementFromPoints(2, c.points, c.kind);
        EXPECT_EQ(IsUndecidedStroke(2), c.undecided) << "kind " << c.kind << ", " << c.points.size() << " vertices";
    }
}

TEST_F(Classifier, TurningRulesTellAFlatBendFromALeftFallingOne)
{
    // Up-right then right (or left then down-left) with an open angle: kind 2
    // when the stroke is more than four times as wide as high, otherwise the
    // row's fallback, a left-falling stroke marked with code word 1.
    struct Case {
        const char* what;
        std::vector<PadPoint> points;
        int kind;
        int shapeCodeY;
    };
    const Case cases[] = {
        {"ER, flat", {{40, 110}, {60, 98}, {200, 96}}, 2, 0},
        {"LH, flat", {{200, 96}, {60, 98}, {40, 110}}, 2, 0},
        {"ER, steep", {{100, 160}, {140, 115}, {200, 113}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTrace();
        const int kind = classify(c.points);
        EXPECT_EQ(kind, c.kind) << trace();
        EXPECT_TRUE(fired(kind == 3 ? "T1.22" : "T1.21")) << trace();
        EXPECT_EQ(PadElements[1].ShapeCode().Y, c.shapeCodeY);
    }
}

TEST_F(Classifier, ACascadeStopsAtItsFirstRow)
{
    // Right then down with a hook back to the left: the hooked-corner row of
    // the first cascade takes it (kind 17) and no later row is tried.
    const int kind = classify({{40, 50}, {180, 50}, {180, 180}, {150, 178}});
    EXPECT_EQ(kind, 17) << trace();
    int kindRows = 0;
    for (const TraceEntry& t : RecogniserTrace)
        if (t.what.find(" kind ") != std::string::npos)
            ++kindRows;
    EXPECT_EQ(kindRows, 1) << trace();
}

TEST_F(Classifier, WithMacrosOffAScribbleIsAnOrdinaryStroke)
{
    MacroRecognitionOn = false;
    const int kind = classify({{40, 100}, {160, 100}, {50, 104}});
    EXPECT_NE(kind, int(KindMacro)) << trace();
    EXPECT_FALSE(fired("macro"));
    MacroRecognitionOn = true;
    ClearTrace();
    EXPECT_EQ(classify({{40, 100}, {160, 100}, {50, 104}}), int(KindMacro)) << trace();
    // Recognised as a macro, the stroke is not classified further: the
    // passes it goes through fire no row.
    for (const TraceEntry& t : RecogniserTrace)
        EXPECT_TRUE(t.label == "macro" || t.label == "classifier pass") << trace();
}

TEST_F(Classifier, UnrecognisedFlatAndSteepStrokesAreStraightened)
{
    // Long strokes with small turns that no rule takes: after the last pass,
    // one less than a fifth as high as wide becomes a horizontal from its
    // left to its right point, one less than a fifth as wide as high a
    // vertical from its top to its bottom point.
    const std::vector<PadPoint> flat = {{30, 100}, {77, 104}, {112, 105}, {150, 104}, {171, 104}, {164, 97}};
    EXPECT_EQ(classify(flat), 2) << trace();
    EXPECT_TRUE(fired("straightened")) << trace();
    EXPECT_EQ(PadElements[1].VertexCount, 2);
    EXPECT_EQ(PadElements[1].Vertices[1], PadElements[1].Leftmost);
    EXPECT_EQ(PadElements[1].Vertices[2], PadElements[1].Rightmost);
    EXPECT_EQ(PadElements[1].SegmentTypes[1], SegHorizontal);

    const std::vector<PadPoint> steep = {{100, 30}, {100, 52}, {105, 55}, {115, 57}, {105, 92}, {102, 115}};
    ClearTrace();
    EXPECT_EQ(classify(steep), 1) << trace();
    EXPECT_TRUE(fired("straightened")) << trace();
    EXPECT_EQ(PadElements[1].VertexCount, 2);
    EXPECT_EQ(PadElements[1].Vertices[1], PadElements[1].Topmost);
    EXPECT_EQ(PadElements[1].Vertices[2], PadElements[1].Bottommost);
    EXPECT_EQ(PadElements[1].SegmentTypes[1], SegVertical);

    // The one segment left reads as the line it now is, whatever the drawn
    // stroke's first segment was (here a tick down, there a hook).
    const struct { const char* what; std::vector<PadPoint> drawn; int kind; const char* letters; } ends[] = {
        {"flat after a tick down", {{30, 96}, {32, 104}, {77, 104}, {112, 105}, {150, 104}, {171, 104}, {164, 97}}, 2,
         "R"},
        {"steep after a hook left", {{110, 24}, {100, 30}, {100, 52}, {105, 55}, {115, 57}, {105, 92}, {102, 115}}, 1,
         "D"},
    };
    for (const auto& c : ends) {
        ClearTrace();
        EXPECT_EQ(classify(c.drawn), c.kind) << c.what << "\n" << trace();
        EXPECT_TRUE(fired("straightened")) << c.what << "\n" << trace();
        EXPECT_EQ(GetStrokeDirections(1), c.letters) << c.what;
    }
}

TEST_F(Classifier, AStrokeNoRuleTakesStaysUnrecognised)
{
    // Neither flat nor steep, no pattern of any table: kind 145 after four
    // passes, and nothing straightens it.
    EXPECT_EQ(classify({{30, 100}, {73, 71}, {91, 49}, {111, 63}, {103, 47}}), int(KindUnrecognised)) << trace();
    EXPECT_FALSE(fired("straightened"));
}

TEST_F(Classifier, PlainStrokeCascadeByPassCodeWordAndBonus)
{
    // The plain-stroke cascade on its own: a horizontal with a short tail
    // (matched as "R" once short ends may be skipped) is kind 2 only in
    // pass 1 or with two vertices; a stroke marked as a closed box (code
    // word 1025) gets no plain kind; the pass's vertical bonus raises the
    // steepness a vertical needs.
    struct Case {
        const char* what;
        std::vector<PadPoint> points;
        int pass;
        int code1025;
        int bonus;
        int kind;
    };
    const Case cases[] = {
        {"flat with a tail, pass 1", {{40, 100}, {150, 100}, {160, 100}}, 1, 0, 0, 2},
        {"flat with a tail, pass 2", {{40, 100}, {150, 100}, {160, 100}}, 2, 0, 0, 145},
        {"flat, two vertices, pass 3", {{40, 100}, {160, 100}}, 3, 0, 0, 2},
        {"plumb", {{100, 40}, {100, 160}}, 1, 0, 0, 1},
        {"plumb but a closed box", {{100, 40}, {100, 160}}, 1, 1025, 0, 145},
        {"120 over 15 is 8", {{100, 40}, {115, 160}}, 1, 0, 0, 1},
        {"120 over 15 is 8, bonus 2", {{100, 40}, {115, 160}}, 1, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementFromPoints(1, c.points, 145);
        PadElements[1].ShapeCodes4().Y = c.code1025;
        recogniser::classify::Stroke = 1;
        recogniser::classify::N = PadElements[1].VertexCount;
        recogniser::classify::Pass = c.pass;
        recogniser::classify::Bonus = c.bonus;
        TrimShortPatternEnds = true;
        recogniser::classify::RunCascadeC8();
        EXPECT_EQ(PadElements[1].Kind, c.kind);
    }
    TrimShortPatternEnds = false;
    recogniser::classify::Stroke = 0;
    recogniser::classify::Bonus = 0;
}

TEST_F(Classifier, LoopedShapeCodeWordsOnlyTouchProvisionalKinds)
{
    // Right, down-right, down: the looped-shape code words mark it (tag 8)
    // while its kind may still change, and leave a decided stroke alone.
    struct Case {
        int kind;
        int tag;
    };
    for (const Case& c : {Case{145, 8}, Case{130, 8}, Case{1, 0}, Case{17, 0}}) {
        ElementFromPoints(1, {{40, 50}, {120, 50}, {160, 90}, {160, 170}}, c.kind);
        recogniser::classify::Stroke = 1;
        recogniser::classify::N = PadElements[1].VertexCount;
        recogniser::classify::Pass = 0;
        recogniser::classify::ClassifyLoopedShapes();
        EXPECT_EQ(PadElements[1].ShapeTag().X, c.tag) << "kind " << c.kind;
        EXPECT_EQ(PadElements[1].Kind, c.kind) << "kind " << c.kind;
        // The sub-classifier leaves both of its switches off.
        EXPECT_FALSE(TrimShortPatternEnds);
        EXPECT_FALSE(FineCrossingTest);
    }
    recogniser::classify::Stroke = 0;
}

TEST_F(Classifier, ZigzagsLeaveTheTrimSwitchAsFoundAndTheClassifierClearsIt)
{
    ElementFromPoints(1, {{40, 50}, {120, 50}, {160, 90}, {160, 170}});
    recogniser::classify::Stroke = 1;
    recogniser::classify::N = PadElements[1].VertexCount;
    for (bool before : {false, true}) {
        TrimShortPatternEnds = before;
        recogniser::classify::ClassifyZigzagShapes();
        EXPECT_EQ(TrimShortPatternEnds, before);
    }
    recogniser::classify::Stroke = 0;
    // After a whole run the rule sets that follow match whole strings.
    TrimShortPatternEnds = true;
    classify({{30, 100}, {73, 71}, {91, 49}, {111, 63}, {103, 47}});
    EXPECT_FALSE(TrimShortPatternEnds);
}

TEST_F(Classifier, ABracketDrawnAgainKeepsItsBarsAndIsADotOnlyWhenItsSideSlants)
{
    // The zigzag row of kind 42 redraws the stroke as a bracket from its first
    // vertex round its box to its end; its refinement (code word 2, read
    // later as a dot) goes by the stroke as drawn.
    const struct {
        const char* what;
        std::vector<PadPoint> drawn;
        PadPoint end;
        bool dotLike;
    } cases[] = {
        {"upright side, a flick back", {{40, 80}, {180, 80}, {180, 140}, {50, 140}, {80, 138}}, {80, 138}, false},
        {"slanting side", {{40, 60}, {180, 60}, {120, 150}, {50, 150}, {80, 150}}, {80, 150}, true},
        // The tick is trimmed for the patterns, but the bracket still ends at
        // the pen's last point and keeps its lower bar.
        {"a tick after the flick", {{40, 60}, {180, 60}, {180, 170}, {60, 170}, {100, 168}, {100, 180}}, {100, 180},
         false},
    };
    for (const auto& c : cases) {
        ClearTrace();
        EXPECT_EQ(classify(c.drawn), 42) << c.what << "\n" << trace();
        EXPECT_TRUE(fired("Z20")) << c.what << "\n" << trace();
        TPadElement& e = PadElements[1];
        ASSERT_EQ(e.VertexCount, 4) << c.what << "\n" << trace();
        EXPECT_EQ(e.Vertices[1], c.drawn.front()) << c.what;
        EXPECT_EQ(e.Vertices[2], (PadPoint{e.Rightmost.X, e.Topmost.Y})) << c.what;
        EXPECT_EQ(e.Vertices[3], (PadPoint{e.Rightmost.X, e.Bottommost.Y})) << c.what;
        EXPECT_EQ(e.Vertices[4], c.end) << c.what;
        EXPECT_EQ(GetStrokeDirections(1), "RDL") << c.what;
        EXPECT_EQ(e.ShapeCodes4().X == 2, c.dotLike) << c.what;
    }
}

// A small cascade to pin down how rows, fallbacks and refinements run.
struct CascadeSwitches {
    bool firstReachesSplit = false;
    bool firstHolds = false;
    bool firstStops = false;
    bool fallbackHolds = false;
    int thirdTried = 0;
} Switches;

using recogniser::classify::Mark;
using recogniser::classify::Rule;
using recogniser::classify::Stop;

const Rule SmallCascade[] = {
    {"X1", "", 10,
     [] {
         if (Switches.firstStops)
             return Stop();
         return Switches.firstReachesSplit && Mark(1) && Switches.firstHolds;
     }},
    {"X2", "", 11, [] { return Switches.fallbackHolds; }, nullptr, 1, 1},
    {"X3", "", 12, [] { return ++Switches.thirdTried > 0; }},
    {"X4", "", 0, [] { return true; }, [] { PadElements[1].ShapeTag().X = 4; }, 0, 0, 3},
    {"X5", "", 0, [] { return false; }, [] { PadElements[1].ShapeTag().Y = 5; }, 0, 0, 3},
    {"X6", "", 13, [] { return true; }},
};

TEST_F(Classifier, CascadeRowsFallbacksAndRefinements)
{
    struct Case {
        const char* what;
        bool reachesSplit, holds, stops, fallbackHolds;
        int kind;        // after the cascade
        bool wrote;      // RunCascade's answer
        int thirdTried;  // how often row 3 was tried
        int tagX;        // written by row 3's refinement
    };
    const Case cases[] = {
        {"the first row holds", true, true, false, false, 10, true, 0, 0},
        {"fails before its split: its fallback is skipped", false, false, false, true, 12, true, 1, 4},
        {"fails after its split: the fallback is taken", true, false, false, true, 11, true, 0, 0},
        {"the fallback's own test fails", true, false, false, false, 12, true, 1, 4},
        {"a row stops the cascade", false, false, true, true, 145, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementFromPoints(1, {{10, 10}, {50, 50}}, 145);
        recogniser::classify::Stroke = 1;
        Switches = {c.reachesSplit, c.holds, c.stops, c.fallbackHolds, 0};
        EXPECT_EQ(recogniser::classify::RunCascade(SmallCascade), c.wrote);
        EXPECT_EQ(PadElements[1].Kind, c.kind);
        EXPECT_EQ(Switches.thirdTried, c.thirdTried);
        EXPECT_EQ(PadElements[1].ShapeTag().X, c.tagX);
        EXPECT_EQ(PadElements[1].ShapeTag().Y, 0);   // a refinement that fails writes nothing
    }
    recogniser::classify::Stroke = 0;
}

int labelNumber(const char* label)
{
    const char* p = label + std::strlen(label);
    while (p > label && p[-1] >= '0' && p[-1] <= '9')
        --p;
    return std::atoi(p);
}

TEST(ClassifierTables, RowsAreNumberedInOrderAndLinkToEarlierRows)
{
    using namespace recogniser::classify;
    const std::vector<RuleTableView> tables = ClassifierRuleTables();
    ASSERT_GE(tables.size(), 20u);
    int rows = 0;
    for (const RuleTableView& t : tables) {
        for (int i = 0; i < t.count; ++i) {
            const Rule& r = t.rows[i];
            const int position = i + 1;
            SCOPED_TRACE(std::string(t.name) + " row " + r.label);
            ++rows;
            // The label names the table and the row's number in it.
            EXPECT_EQ(std::strncmp(r.label, t.name, std::strlen(t.name)), 0);
            EXPECT_EQ(labelNumber(r.label), t.firstRow + i);
            EXPECT_TRUE(r.test != nullptr);
            EXPECT_TRUE(r.kind > 0 || r.effect != nullptr || r.refinementOf > 0) << "a row that writes nothing";
            // Fallbacks and refinements name an earlier row of the same table
            // that is not itself a refinement.
            for (int link : {r.fallbackOf, r.refinementOf, r.refinementOf2}) {
                if (link == 0)
                    continue;
                ASSERT_GE(link, 1);
                ASSERT_LT(link, position);
                EXPECT_EQ(t.rows[link - 1].refinementOf, 0);
            }
            if (r.fallbackOf > 0) {
                EXPECT_GE(r.after, 1);
            }
            EXPECT_FALSE(r.fallbackOf > 0 && r.refinementOf > 0);
        }
    }
    EXPECT_GT(rows, 250);
}

}  // namespace
