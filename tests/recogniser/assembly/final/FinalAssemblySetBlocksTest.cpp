// The final assembly set's compound blocks and end tables on synthetic
// strokes: which rule takes a shape and the code it gives, and the edge
// cases of the set's end (lone strokes, unclassified strokes, the radical
// pass of block 74).

#include "RecogniserTestSupport.h"
#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/assembly/final/FinalAssemblySetBlocks.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace recogniser;
using namespace rectest;

namespace {

struct Case {
    const char* name;
    std::vector<Drawn> elements;
    const char* rule;          // the rule that must act
    std::vector<int> radicals; // what the set leaves
};

class FinalSetBlocks : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
    static void fresh()
    {
        ResetRecogniserState();
        FreshPad(200);
        TraceEnabled = true;
        ClearTrace();
        SequenceHint = false;
    }
    static void lay(const std::vector<Drawn>& elements)
    {
        int n = 0;
        for (const Drawn& d : elements)
            ElementFromPoints(++n, d.points, d.kind);
        PadElementCount = n;
        ClearRecognizedRadicals();
    }
    // The codes of the radicals the set leaves (withdrawn ones left out), in slot order.
    static std::vector<int> run(const std::vector<Drawn>& elements, bool sequence = false)
    {
        lay(elements);
        SequenceMode = sequence;
        ApplyFinalAssemblyRules();
        return codes();
    }
    static std::vector<int> codes()
    {
        std::vector<int> c;
        for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[r].Code != 0; ++r)
            if (RecognizedRadicals[r].Code > 0 || RecognizedRadicals[r].Code == -2)
                c.push_back(RecognizedRadicals[r].Code);
        return c;
    }
    static bool traced(const std::string& label)
    {
        const auto& t = RecogniserTrace;
        return std::any_of(t.begin(), t.end(), [&](const TraceEntry& e) { return e.ruleSet == 9 && e.label == label; });
    }
    // Each case on a fresh table: its rule acts and the set leaves its radicals.
    template <size_t N>
    static void expectCases(const Case (&cases)[N])
    {
        for (const Case& c : cases) {
            fresh();
            const std::vector<int> got = run(c.elements);
            EXPECT_TRUE(traced(c.rule)) << c.name << "\n" << traceText();
            EXPECT_EQ(got, c.radicals) << c.name << "\n" << traceText();
        }
    }
    static std::string traceText()
    {
        std::string s;
        for (const TraceEntry& e : RecogniserTrace)
            s += e.label + ": " + e.what + "\n";
        return s;
    }
};

// Horizontal bar from x0 to x1 at y; vertical from y0 to y1 at x.
Drawn bar(int x0, int x1, int y) { return {{{x0, y}, {x1, y}}, 2}; }
Drawn upright(int x, int y0, int y1) { return {{{x, y0}, {x, y1}}, 1}; }

const Case kCompoundCases[] = {
    // 13g: a bar crossed by a plain upright is 十; with a bar over the upright's top 士-like 221.
    {"bar crossed by an upright", {bar(40, 180, 90), upright(110, 40, 190)}, "R9.13g", {211}},
    {"bar crossed by an upright, a bar at its top", {bar(40, 180, 110), upright(110, 50, 190), bar(60, 160, 50)}, "R9.13g", {221}},
    // The crossing stroke leans (kind 3), so block 13 does not take it; 28a
    // does, before 73e would.
    {"wide bar crossed above the middle of a leaning stroke",
     {bar(40, 180, 80), {{{125, 40}, {95, 190}}, 3}}, "R9.28a", {211}},
    // 1a / 1b: two bars and two uprights running through both, or one.
    {"two bars, two uprights", {bar(40, 180, 80), bar(40, 180, 140), upright(80, 40, 190), upright(140, 40, 190)}, "R9.1a", {51}},
    {"two bars, one upright", {bar(40, 180, 80), bar(40, 180, 140), upright(110, 40, 190)}, "R9.1b", {972}},
    // 31a: an upright standing on a bar.
    {"upright standing on a bar", {bar(40, 180, 150), upright(110, 40, 146)}, "R9.31a", {1834}},
};

TEST_F(FinalSetBlocks, CompoundRulesGiveTheirCodes)
{
    expectCases(kCompoundCases);
}

// Block 7 on each side of its thresholds. 7a: a dot in a frame 100 high
// with an upright through it; the upright rises when its top is more than
// a fifth of the frame (20) above the frame, hangs when its foot is more
// than 20 below it: 321 rising, 66 hanging, 16 neither. 7e: a dot with the
// next stroke standing under it is 221 when that stroke's top lies nearer
// the dot's top than its bottom, else 1053.
Drawn frame() { return {{{60, 60}, {140, 60}, {140, 160}, {60, 160}, {60, 70}}, 66}; }
Drawn dot(int x0, int y0, int x1, int y1) { return {{{x0, y0}, {x1, y1}}, 18}; }

const Case kBlock7Cases[] = {
    {"upright 21 above the frame", {dot(95, 80, 105, 90), frame(), upright(100, 39, 150)}, "R9.7a", {321}},
    {"upright 20 above the frame", {dot(95, 80, 105, 90), frame(), upright(100, 40, 150)}, "R9.7a", {16}},
    {"upright 21 below the frame", {dot(95, 80, 105, 90), frame(), upright(100, 70, 181)}, "R9.7a", {66}},
    {"upright 20 below the frame", {dot(95, 80, 105, 90), frame(), upright(100, 70, 180)}, "R9.7a", {16}},
    {"stroke under the dot from 9 below its top", {dot(90, 50, 110, 70), upright(100, 59, 180)}, "R9.7e", {221}},
    {"stroke under the dot from 10 below its top", {dot(90, 50, 110, 70), upright(100, 60, 180)}, "R9.7e", {1053}},
};

TEST_F(FinalSetBlocks, Block7OnItsThresholds)
{
    expectCases(kBlock7Cases);
}

// The rules that write into the radical they add, besides 8c, 9a and 11b:
// 14a's 272 (an upright with a stroke meeting it from each side, no bar)
// carries 1067 in its fourth word, for 忄; 19a's 2 and 19b's 47 (the upright
// and the lower bar drawn as one kind 8 stroke) carry 1886 in the third,
// which the code corrections read (2 -> 3750, 47 -> 3749). A refused add
// writes nothing: with every slot taken no radical's words change.
struct WriteCase {
    const char* name;
    std::vector<Drawn> elements;
    const char* rule;
    int code;       // the radical the rule adds
    int word;       // 1, 3 or 4
    int value;
    int corrected;  // its code after CorrectRadicalCodes
};

const WriteCase kWriteCases[] = {
    {"upright with strokes meeting it from both sides",
     {upright(100, 40, 190), {{{96, 100}, {50, 160}}, 3}, {{{104, 100}, {150, 160}}, 4}}, "R9.14a", 272, 4, 1067, 272},
    {"bar, upright and lower bar in one stroke, middle bar",
     {bar(50, 150, 50), {{{100, 50}, {100, 150}, {150, 150}}, 8}, bar(60, 140, 100)}, "R9.19a", 2, 3, 1886, 3750},
    {"bar, upright and lower bar in one stroke",
     {bar(50, 150, 50), {{{100, 50}, {100, 150}, {150, 150}}, 8}}, "R9.19b", 47, 3, 1886, 3749},
    // With a dot beside the upright 19a gives 514, and with a kind 9 stroke
    // under the bar 19b gives 761: the word is written, no correction reads it.
    {"bar, upright and lower bar in one stroke, middle bar and a dot",
     {bar(50, 150, 50), {{{100, 50}, {100, 150}, {150, 150}}, 8}, bar(60, 140, 100), {{{122, 70}, {128, 78}}, 4}}, "R9.19a", 514,
     3, 1886, 514},
    {"bar and a kind 9 stroke under it", {bar(50, 150, 50), {{{100, 50}, {100, 150}, {150, 150}}, 9}}, "R9.19b", 761, 3, 1886, 761},
    // Kind 173 goes with kind 8: 工 drawn so is 47 whichever of the two the stroke was given.
    {"bar and a kind 173 stroke under it", {bar(50, 150, 50), {{{100, 50}, {100, 150}, {150, 150}}, 173}}, "R9.19b", 47, 3, 1886, 3749},
};

TEST_F(FinalSetBlocks, RulesWriteIntoTheRadicalTheyAdd)
{
    for (const WriteCase& c : kWriteCases) {
        fresh();
        ASSERT_EQ(run(c.elements), std::vector<int>{c.code}) << c.name << "\n" << traceText();
        EXPECT_TRUE(traced(c.rule)) << c.name << "\n" << traceText();
        EXPECT_EQ(RecognizedRadicals[1].ExtraWords(c.word), c.value) << c.name;
        CombineRadicals();
        CorrectRadicalCodes();
        EXPECT_EQ(RecognizedRadicals[1].Code, c.corrected) << c.name;

        // Every slot taken: the rule adds nothing and writes nowhere.
        fresh();
        lay(c.elements);
        for (int r = 1; r <= 100; ++r)
            RecognizedRadicals[r].Code = 5000 + r;
        ApplyFinalAssemblyRules();
        for (int r = 1; r <= 100; ++r) {
            ASSERT_EQ(RecognizedRadicals[r].Code, 5000 + r) << c.name;
            ASSERT_EQ(RecognizedRadicals[r].ExtraWords(c.word), 0) << c.name << " slot " << r;
        }
    }
}

// Block 28 alone: a wide bar crossed by a tall stroke of any of the kinds
// 1, 3, 4, 16 and 25 is 211; with a rising stroke across the upright under
// the bar it is 2064. Other crossing kinds, or a narrow bar, give nothing.
TEST_F(FinalSetBlocks, Block28TakesEachCrossingKindOfItsList)
{
    const Drawn rising = {{{70, 150}, {150, 120}}, 3};
    const struct {
        int crossingKind;
        bool withRising;
        std::vector<int> radicals;
    } rows[] = {
        {1, false, {211}}, {3, false, {211}}, {4, false, {211}}, {16, false, {211}}, {25, false, {211}},
        {1, true, {2064}}, {4, true, {2064}}, {25, true, {2064}},
        {2, false, {}},    {5, false, {}},    {8, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("crossing kind " + std::to_string(row.crossingKind) + (row.withRising ? " with a rising stroke" : ""));
        fresh();
        std::vector<Drawn> elements = {bar(40, 180, 80), {{{110, 40}, {110, 190}}, row.crossingKind}};
        if (row.withRising)
            elements.push_back(rising);
        lay(elements);
        finalset::finalSetBlock28();
        EXPECT_EQ(codes(), row.radicals) << traceText();
        EXPECT_EQ(traced("R9.28a"), !row.radicals.empty()) << traceText();
    }
    // A seed taller than wide is no bar for the rule.
    fresh();
    lay({{{{100, 60}, {120, 120}}, 3}, {{{110, 40}, {110, 190}}, 1}});
    finalset::finalSetBlock28();
    EXPECT_TRUE(codes().empty()) << traceText();
}

// Block 79: a lone element of each kind the block names is that kind's radical.
TEST_F(FinalSetBlocks, Block79GivesALoneElementItsKindsRadical)
{
    const struct {
        int kind;
        int code;
    } rows[] = {{30, 306}, {32, 29}, {31, 15}, {38, 260}, {34, 78}, {35, 2078}, {46, 1813}, {44, 40}, {75, 1146}};
    for (const auto& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        fresh();
        EXPECT_EQ(run({{{{60, 60}, {140, 70}, {130, 140}}, row.kind}}), std::vector<int>{row.code}) << traceText();
    }
}

// 34c: a box (centre (99, 110)) with a bar mostly inside it that crosses
// its right side, the crossing found at (139, 110), 40 from the box's
// centre. The box holds the bar (2031) when the crossing lies at least a
// quarter as far from the bar's centre (10), else the box is empty (61).
TEST_F(FinalSetBlocks, Block34BoxHoldsABarThatCrossesItFarFromTheBarsCentre)
{
    const Drawn box{{{59, 60}, {140, 60}, {140, 160}, {59, 160}, {59, 70}}, 66};
    const struct {
        int barLeft;   // the bar runs from here to x = 150 along y = 110
        int code;
    } rows[] = {
        {100, 2031},   // 14 from the bar's centre: between a quarter and a half
        {108, 2031},   // 10: a quarter
        {110, 61},     // 9
        {114, 61},     // 7
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.barLeft);
        fresh();
        lay({box, bar(row.barLeft, 150, 110)});
        finalset::finalSetBlock34();
        EXPECT_EQ(codes(), std::vector<int>{row.code}) << traceText();
    }
}

// 28a's rising stroke must be drawn right after the upright or right after
// the bar; the same stroke drawn later, with another stroke between, leaves
// the bar and the upright as 211.
TEST_F(FinalSetBlocks, Block28TakesTheRisingStrokeOnlyInDrawingOrder)
{
    const Drawn wideBar = bar(40, 180, 80);
    const Drawn crossing = upright(110, 40, 190);
    const Drawn rising = {{{70, 150}, {150, 120}}, 3};
    const Drawn aside = {{{172, 176}, {176, 184}}, 8};   // a small mark away from the others
    const struct {
        const char* name;
        std::vector<Drawn> elements;
        std::vector<int> radicals;
    } rows[] = {
        {"bar, upright, rising (right after the upright)", {wideBar, crossing, rising}, {2064}},
        {"bar, rising, upright (right after the bar)", {wideBar, rising, crossing}, {2064}},
        {"upright, bar, rising (right after the bar)", {crossing, wideBar, rising}, {2064}},
        {"bar, upright, a mark, rising", {wideBar, crossing, aside, rising}, {211}},
        {"upright, bar, a mark, rising", {crossing, wideBar, aside, rising}, {211}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        lay(row.elements);
        finalset::finalSetBlock28();
        EXPECT_EQ(codes(), row.radicals) << traceText();
    }
}

// "Crossing" is the strokes' crossing test: a point of each within one
// pixel. So a falling stroke that only comes down onto the bar is taken, as
// the left stroke of 並's pair is in the hand-drawn 譜, and one that stops
// two pixels short is not.
TEST_F(FinalSetBlocks, Block28TakesAStrokeThatEndsOnTheBar)
{
    const struct {
        const char* name;
        PadPoint top;
        PadPoint end;   // the bar runs along y = 80
        std::vector<int> radicals;
    } rows[] = {
        {"upright ending a pixel above", {110, 40}, {110, 79}, {211}},
        {"upright ending two pixels above", {110, 40}, {110, 78}, {}},
        {"leaning stroke ending a pixel above", {124, 51}, {110, 79}, {211}},
        {"leaning stroke ending two pixels above", {124, 50}, {110, 78}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        lay({bar(40, 180, 80), {{row.top, row.end}, 3}});
        finalset::finalSetBlock28();
        EXPECT_EQ(codes(), row.radicals) << traceText();
    }
}

// 17a with two dots over a kind 123 stroke: whichever is drawn first, the
// lower dot is the radical's member and the upper one is recorded, which
// 74a then takes in (3634: the stroke, the lower dot, the upper dot).
TEST_F(FinalSetBlocks, TwoDotsOverTheStrokeOf17aInEitherOrder)
{
    const Drawn stroke{{{40, 100}, {80, 100}, {40, 160}, {180, 170}}, 123};
    const Drawn upperDot{{{50, 72}, {58, 82}}, 4};
    const Drawn lowerDot{{{50, 89}, {58, 99}}, 4};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        std::vector<int> members;   // the stroke, the lower dot, the upper dot
    };
    const Row rows[] = {
        {"upper dot first", {upperDot, lowerDot, stroke}, {3, 2, 1}},
        {"lower dot first", {lowerDot, upperDot, stroke}, {3, 1, 2}},
    };
    for (const Row& row : rows) {
        fresh();
        ASSERT_EQ(run(row.elements), std::vector<int>{3634}) << row.name << "\n" << traceText();
        EXPECT_TRUE(traced("R9.17a")) << row.name;
        EXPECT_TRUE(traced("R9.74a")) << row.name;
        for (size_t k = 0; k < row.members.size(); ++k)
            EXPECT_EQ(RecognizedRadicals[1].Members[k + 1], row.members[k]) << row.name << " member " << k + 1;
    }
}

// 8a: a hooked element (kind 155) in a frame is merged into the frame as
// kind 175 when nothing stands beside the frame (level with it, wholly left
// or right of it); a stroke inside the frame does not keep it out. The
// merged frame ends as 日 (226, by block 80's table).
TEST_F(FinalSetBlocks, Rule8aMergesTheHookUnlessSomethingStandsBesideTheFrame)
{
    const Drawn hook{{{70, 110}, {130, 110}, {125, 118}}, 155};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;   // the frame is element 1
        bool merged;
    };
    const Row rows[] = {
        {"frame and hook alone", {frame(), hook}, true},
        {"a bar inside the frame too", {frame(), hook, bar(75, 125, 80)}, true},
        {"an upright beside the frame", {frame(), hook, upright(175, 70, 150)}, false},
        {"an upright beside the frame on its left", {frame(), hook, upright(30, 70, 150)}, false},
        {"a bar below the frame", {frame(), hook, bar(60, 140, 190)}, true},
    };
    for (const Row& row : rows) {
        fresh();
        const std::vector<int> got = run(row.elements);
        EXPECT_EQ(traced("R9.8a"), row.merged) << row.name << "\n" << traceText();
        EXPECT_EQ(std::count(got.begin(), got.end(), 226) == 1, row.merged) << row.name << "\n" << traceText();
    }
}

// 7b: a dot in a frame with no upright through it is merged into the frame
// as kind 174 unless something else lies inside the frame; what stands
// beside the frame does not keep it out (that is 8a's test, not 7b's). The
// merged frame ends as radical 8 (block 80's table).
TEST_F(FinalSetBlocks, Rule7bMergesTheDotUnlessSomethingElseLiesInsideTheFrame)
{
    const Drawn inFrame = dot(95, 80, 105, 90);
    struct Row {
        const char* name;
        std::vector<Drawn> elements;   // the frame is element 1
        bool merged;
    };
    const Row rows[] = {
        {"frame and dot alone", {frame(), inFrame}, true},
        {"a bar inside the frame too", {frame(), inFrame, bar(75, 125, 130)}, false},
        {"an upright beside the frame", {frame(), inFrame, upright(175, 70, 150)}, true},
        {"an upright beside the frame on its left", {frame(), inFrame, upright(30, 70, 150)}, true},
    };
    for (const Row& row : rows) {
        fresh();
        const std::vector<int> got = run(row.elements);
        EXPECT_EQ(traced("R9.7b"), row.merged) << row.name << "\n" << traceText();
        EXPECT_EQ(std::count(got.begin(), got.end(), 8) == 1, row.merged) << row.name << "\n" << traceText();
    }
}

// 38b: a kind-152 seed with a bar starting at its top is 727, unless another
// stroke starts where the seed starts.
TEST_F(FinalSetBlocks, Rule38bIsKeptOutByAStrokeStartingWithTheSeed)
{
    const Drawn seed{{{80, 60}, {60, 120}, {120, 130}}, 152};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    const Row rows[] = {
        {"seed and bar alone", {seed, bar(82, 150, 60)}, true},
        {"a stroke starting where the seed starts", {seed, bar(82, 150, 60), upright(80, 62, 100)}, false},
        {"a stroke starting lower", {seed, bar(82, 150, 60), upright(100, 100, 160)}, true},
    };
    for (const Row& row : rows) {
        fresh();
        lay(row.elements);
        finalset::finalSetBlock38();
        EXPECT_EQ(traced("R9.38b"), row.added) << row.name << "\n" << traceText();
        EXPECT_EQ(codes() == std::vector<int>{727}, row.added) << row.name << "\n" << traceText();
    }
}

TEST_F(FinalSetBlocks, AnEmptyTableOnlyClearsTheCrossingCount)
{
    CrossingCount = 3;
    EXPECT_TRUE(run({}).empty());
    EXPECT_EQ(CrossingCount, 0);
    EXPECT_FALSE(SequenceHint);
    EXPECT_TRUE(RecogniserTrace.empty());
}

// The end tables: lone strokes give marks, the same stroke beside another gives a radical.
// Kind 199 is no kind any rule takes: a second live stroke that stays.
struct LoneCase {
    int kind;
    int alone;
    int withAnother;
};

TEST_F(FinalSetBlocks, LoneStrokesGiveMarks)
{
    const LoneCase cases[] = {{106, 8006, 1230}, {127, 8023, 397}};
    for (const LoneCase& c : cases) {
        fresh();
        EXPECT_EQ(run({{{{60, 60}, {140, 140}}, c.kind}}), std::vector<int>{c.alone}) << c.kind;
        fresh();
        const std::vector<int> two = run({{{{60, 60}, {140, 140}}, c.kind}, {{{20, 190}, {30, 195}}, 199}});
        ASSERT_FALSE(two.empty()) << c.kind;
        EXPECT_EQ(two.front(), c.withAnother) << c.kind;
    }
    // Kind 130: a mark alone; with a second stroke a tall narrow one is 260.
    fresh();
    EXPECT_EQ(run({{{{100, 40}, {110, 180}, {120, 45}}, 130}}), std::vector<int>{8021});
    fresh();
    const std::vector<int> two = run({{{{100, 40}, {110, 180}, {120, 45}}, 130}, {{{20, 190}, {30, 195}}, 199}});
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(two.front(), 260);
}

// Block 78's table on each side of its thresholds (a drawing of 200 on a
// field 236 wide, beside a stroke no rule takes): an upright under DS / 10
// (20) high is 269, else 13; a steep left-falling stroke is 285 from DS / 4
// (50) high, 403 below that, 269 under 20; a straight right-falling stroke
// steeper than 1.38 is 873 when longer than F / 7 (33), else 13.
TEST_F(FinalSetBlocks, EndTableCodesOnTheirThresholds)
{
    struct Row {
        const char* name;
        Drawn stroke;
        int code;
    };
    const Row rows[] = {
        {"upright 19 high", upright(100, 100, 119), 269},
        {"upright 20 high", upright(100, 100, 120), 13},
        {"left-falling 50 high", {{{105, 100}, {100, 150}}, 3}, 285},
        {"left-falling 49 high", {{{105, 100}, {100, 149}}, 3}, 403},
        {"left-falling 20 high", {{{102, 100}, {100, 120}}, 3}, 403},
        {"left-falling 19 high", {{{102, 100}, {100, 119}}, 3}, 269},
        {"right-falling 34 long", {{{100, 100}, {100, 134}}, 4}, 873},
        {"right-falling 33 long", {{{100, 100}, {100, 133}}, 4}, 13},
    };
    for (const Row& row : rows) {
        fresh();
        const std::vector<int> got = run({row.stroke, {{{20, 190}, {30, 195}}, 199}});
        ASSERT_FALSE(got.empty()) << row.name;
        EXPECT_EQ(got.front(), row.code) << row.name << "\n" << traceText();
    }
}

TEST_F(FinalSetBlocks, AnUnclassifiedStrokeIsRecordedOutsideSequences)
{
    EXPECT_EQ(run({{{{50, 50}, {150, 150}}, 145}}), std::vector<int>{-2});
    EXPECT_EQ(El(1).Kind, KindAbsorbed);
    fresh();
    EXPECT_TRUE(run({{{{50, 50}, {150, 150}}, 145}}, true).empty());
    EXPECT_EQ(El(1).Kind, 145);
}

TEST_F(FinalSetBlocks, Kind156GivesTwoRadicalsOfCode7)
{
    EXPECT_EQ(run({{{{50, 50}, {150, 50}, {150, 150}}, 156}}), (std::vector<int>{7, 7}));
    EXPECT_EQ(RecognizedRadicals[1].Members[1], 1);
    EXPECT_EQ(RecognizedRadicals[2].Members[1], 1);
}

TEST_F(FinalSetBlocks, AHorizontalMarkedMinusOneIsTakenAsKind3)
{
    lay({{{{40, 100}, {180, 90}}, 2}});
    El(1).MacroCode().X = -1;
    ApplyFinalAssemblyRules();
    EXPECT_TRUE(traced("R9.32a"));
    const std::vector<int> c = codes();
    ASSERT_EQ(c.size(), 1u);
    const std::vector<int> kind3Codes{285, 269, 403, 1444, 1617};
    EXPECT_NE(std::find(kind3Codes.begin(), kind3Codes.end(), c[0]), kind3Codes.end()) << c[0];
}

TEST_F(FinalSetBlocks, ClosingPairOfRule41aMarksBothStrokesWithoutARadical)
{
    // Two kind 9 strokes one under the other, no kind 3 below them.
    lay({{{{60, 40}, {140, 40}, {70, 90}}, 9}, {{{60, 100}, {140, 100}, {70, 150}}, 9}});
    El(1).Companions[1] = 0;
    ApplyFinalAssemblyRules();
    EXPECT_TRUE(traced("R9.41a")) << traceText();
    EXPECT_EQ(El(1).ShapeCodes2().X, 77);
    EXPECT_EQ(El(2).ShapeCodes2().X, 78);
}

// 74a: a 2162 radical that recorded a second dot takes it when it is still free.
TEST_F(FinalSetBlocks, ARecordedDotJoinsItsRadicalOnlyWhenFree)
{
    for (const bool free : {true, false}) {
        fresh();
        lay({{{{40, 40}, {50, 50}}, 199}, {{{40, 80}, {50, 90}}, 199}, {{{30, 120}, {180, 180}}, 199}});
        AddRadical(2162, 1, 3, 0, 0);
        SetCurrentRadicalExtra(2);
        const int slot = CurrentRadical;
        if (!free)
            El(2).Kind = KindAbsorbed;
        ApplyFinalAssemblyRules();
        const TRecognizedRadical& r = RecognizedRadicals[slot];
        if (free) {
            EXPECT_EQ(r.Code, 3634);
            EXPECT_EQ(r.Members[3], 2);
            EXPECT_EQ(El(2).Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(r.Code, 2162);
            EXPECT_EQ(r.KeyPointB.Y, 0);
            EXPECT_EQ(r.Members[3], 0);
        }
    }
}

}  // namespace
