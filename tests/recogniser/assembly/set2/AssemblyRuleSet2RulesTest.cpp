// Assembly set 2 on synthetic strokes, for the shapes and edge cases no
// single kanji drawing isolates: joins that depend on the kinds and the
// drawing order of two strokes, which ends of a vertical and a horizontal
// meet, four stacked horizontals over a box, and a group of strokes taken
// in either drawing order.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet2Rules : public TracedPadTest {
protected:
    static void run()
    {
        ClearRecognizedRadicals();
        ApplyAssemblyRules2();
    }
    static int traced(const std::string& label)
    {
        return int(std::count_if(RecogniserTrace.begin(), RecogniserTrace.end(),
                                 [&](const TraceEntry& t) { return t.ruleSet == 2 && t.label == label; }));
    }
    static int kind(int e) { return PadElements[e].Kind; }
};

// A kind-39 stroke takes the left-falling stroke drawn right next to it,
// not one drawn later.
TEST_F(RuleSet2Rules, AKind39StrokeTakesOnlyTheLeftFallingStrokeDrawnNext)
{
    const Drawn hook{{{120, 40}, {70, 160}}, 39};
    const Drawn faller{{{121, 42}, {72, 158}}, 3};
    const Drawn farBar{{{10, 220}, {40, 220}}, 2};
    draw({hook, faller});
    run();
    EXPECT_EQ(kind(1), 63);
    EXPECT_EQ(kind(2), KindAbsorbed);
    EXPECT_EQ(traced("R2.7"), 1);

    FreshTracedPad();
    draw({hook, farBar, faller});
    run();
    EXPECT_EQ(kind(1), 39);
    EXPECT_EQ(kind(3), 3);
    EXPECT_EQ(traced("R2.7"), 0);
}

// A bent stroke and the stroke that starts at its end are one kind-51
// element, unless both are kind 20. The dot join (R2.9) tags the element
// 390; two bent strokes of the kinds block 3 takes are joined there first,
// untagged.
TEST_F(RuleSet2Rules, ABentStrokeJoinsTheStrokeStartingAtItsEnd)
{
    struct Row {
        int first, second;
        bool joined;
        const char* label;
        int tag;
    };
    for (const Row& row : {Row{20, 20, false, "R2.9", 0}, Row{20, 5, true, "R2.9", 390}, Row{10, 17, true, "R2.9", 390},
                           Row{5, 15, true, "R2.6", 0}}) {
        SCOPED_TRACE(std::to_string(row.first) + " + " + std::to_string(row.second));
        FreshTracedPad();
        draw({{{{50, 60}, {150, 60}, {150, 110}}, row.first}, {{{150, 111}, {160, 150}, {60, 150}}, row.second}});
        run();
        if (row.joined) {
            EXPECT_EQ(kind(1), 51);
            EXPECT_EQ(kind(2), KindAbsorbed);
            EXPECT_EQ(PadElements[1].Tags(11), row.tag);
            EXPECT_EQ(PadElements[1].AuxPoints(1), (PadPoint{150, 111}));
            EXPECT_EQ(traced(row.label), 1);
        } else {
            EXPECT_EQ(kind(1), row.first);
            EXPECT_EQ(kind(2), row.second);
        }
    }
}

// Which ends of a vertical and a horizontal meet decides the merge: the
// vertical's top at the horizontal's end folds the vertical into it (kind
// 20); both starts together make kind 47, with the corner kept; the
// vertical's foot at the horizontal's start makes kind 19.
TEST_F(RuleSet2Rules, TheEndsWhereAVerticalMeetsAHorizontalChooseTheMerge)
{
    struct Row {
        std::vector<PadPoint> horizontal;
        int survivor, absorbed, newKind;
    };
    const std::vector<PadPoint> vertical{{100, 50}, {100, 150}};
    for (const Row& row : {Row{{{40, 50}, {100, 50}}, 2, 1, 20}, Row{{{100, 50}, {160, 50}}, 1, 2, 47},
                           Row{{{100, 150}, {160, 150}}, 1, 2, 19}}) {
        SCOPED_TRACE(row.newKind);
        FreshTracedPad();
        draw({{vertical, 1}, {row.horizontal, 2}});
        run();
        EXPECT_EQ(kind(row.survivor), row.newKind);
        EXPECT_EQ(kind(row.absorbed), KindAbsorbed);
        EXPECT_EQ(traced("R2.21"), 1);
        if (row.newKind == 47) {
            EXPECT_EQ(PadElements[1].AuxPoints(1), (PadPoint{100, 50}));
        }
    }
}

// Four horizontals drawn one after the other over a box drawn after them
// are radical 2149; a box drawn before them is not taken.
TEST_F(RuleSet2Rules, FourHorizontalsTakeOnlyABoxDrawnAfterThem)
{
    const std::vector<Drawn> bars = {{{{60, 40}, {140, 40}}, 2},
                                     {{{60, 60}, {140, 60}}, 2},
                                     {{{60, 80}, {140, 80}}, 2},
                                     {{{60, 100}, {140, 100}}, 2}};
    const Drawn box{{{60, 120}, {140, 120}, {140, 180}, {60, 180}, {60, 121}}, 66};
    std::vector<Drawn> after = bars;
    after.push_back(box);
    draw(after);
    run();
    EXPECT_EQ(RecognizedRadicals[1].Code, 2149);
    EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 3, 4, 5}));

    FreshTracedPad();
    std::vector<Drawn> before = {box};
    before.insert(before.end(), bars.begin(), bars.end());
    draw(before);
    run();
    EXPECT_EQ(traced("R2.17"), 0);
}

// A bent stroke over a horizontal over a tall hook is radical 24 whether
// the hook or the horizontal was drawn second.
TEST_F(RuleSet2Rules, ABentStrokeOverABarAndAHookInEitherOrder)
{
    const Drawn bent{{{80, 40}, {140, 40}, {112, 80}}, 5};
    const Drawn bar{{{60, 85}, {160, 85}}, 2};
    const Drawn hook{{{110, 90}, {110, 190}, {98, 178}}, 16};
    struct Row {
        std::vector<Drawn> strokes;
        std::vector<int> members;
    };
    for (const Row& row : {Row{{bent, bar, hook}, {1, 2, 3}}, Row{{bent, hook, bar}, {1, 3, 2}}}) {
        FreshTracedPad();
        draw(row.strokes);
        run();
        EXPECT_EQ(traced("R2.69"), 1) << row.members[1];
        EXPECT_EQ(RecognizedRadicals[CurrentRadical].Code, 24);
        EXPECT_EQ(membersOf(CurrentRadical), row.members);
    }
}

// With fewer strokes than a fixed group needs, the walks take no seed.
TEST_F(RuleSet2Rules, TooFewStrokesForAFixedGroupAddNothing)
{
    draw({{{{100, 40}, {60, 120}}, 3}, {{{100, 42}, {150, 42}, {140, 60}}, 5}, {{{90, 70}, {150, 70}, {140, 90}}, 5}});
    run();
    EXPECT_EQ(traced("R2.8"), 0);
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
}

// A crossing pair with a dot in each quarter about the crossing is radical
// 1059; a dot that reaches over the crossing's x is no quarter's dot.
TEST_F(RuleSet2Rules, FourDotsAboutACrossingPair)
{
    struct Row {
        std::vector<PadPoint> rightDot;
        int code;
    };
    for (const Row& row : {Row{{{126, 96}, {134, 104}}, 1059}, Row{{{98, 96}, {106, 104}}, 0}}) {
        SCOPED_TRACE(row.code);
        FreshTracedPad();
        draw({{{{140, 40}, {60, 160}}, 3},
              {{{60, 40}, {140, 160}}, 4},
              {{{96, 60}, {104, 68}}, 4},
              {{{66, 96}, {74, 104}}, 4},
              {{{96, 132}, {104, 140}}, 4},
              {row.rightDot, 4}});
        run();
        EXPECT_EQ(RecognizedRadicals[1].Code, row.code);
        if (row.code) {
            EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        }
    }
}

// A dot inside a kind-66 frame: radical 520 when the frame carries tag 109,
// else the dot is merged into the frame as kind 175.
TEST_F(RuleSet2Rules, ADotInAFrameByTheFramesTag)
{
    for (const int tag : {109, 0}) {
        SCOPED_TRACE(tag);
        FreshTracedPad();
        draw({{{{60, 60}, {140, 60}, {140, 140}, {60, 140}, {60, 61}}, 66}, {{{96, 80}, {104, 88}}, 18}});
        PadElements[1].Tags(8) = tag;
        run();
        if (tag == 109) {
            EXPECT_EQ(RecognizedRadicals[1].Code, 520);
            EXPECT_EQ(membersOf(1), (std::vector<int>{2, 1}));
        } else {
            EXPECT_EQ(kind(1), 175);
            EXPECT_EQ(kind(2), KindAbsorbed);
        }
        EXPECT_EQ(traced("R2.46"), 1);
    }
}

// A horizontal, a vertical from it, two lower horizontals and four
// left-falling and four right-falling strokes between: the upper of the two
// lower horizontals, whichever was drawn first, goes with the top, the
// other stands alone (and is never the same stroke as the first).
TEST_F(RuleSet2Rules, TheTwoLowerHorizontalsAreTwoStrokes)
{
    std::vector<Drawn> e = {{{{40, 40}, {160, 40}}, 2},
                            {{{100, 45}, {100, 190}}, 1},
                            {{{40, 150}, {160, 150}}, 2},
                            {{{40, 120}, {160, 120}}, 2}};
    for (const PadPoint& p : {PadPoint{65, 50}, PadPoint{150, 50}, PadPoint{65, 80}, PadPoint{150, 80}})
        e.push_back({{p, {p.X - 15, p.Y + 15}}, 3});
    for (const PadPoint& p : {PadPoint{80, 55}, PadPoint{105, 55}, PadPoint{80, 85}, PadPoint{105, 85}})
        e.push_back({{p, {p.X + 15, p.Y + 15}}, 4});
    draw(e);
    run();
    ASSERT_EQ(traced("R2.53"), 2);
    EXPECT_EQ(RecognizedRadicals[1].Code, 221);
    EXPECT_EQ(membersOf(1), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(RecognizedRadicals[1].Marker, 3741);
    EXPECT_EQ(RecognizedRadicals[2].Code, 19);
    EXPECT_EQ(membersOf(2), (std::vector<int>{3}));
}

// Two verticals standing on a bar with horizontals at their top: two such
// horizontals close the shape into radical 8, the two strokes its fourth
// and fifth members in drawing order; one horizontal is not both of them,
// so four strokes alone make no 8.
TEST_F(RuleSet2Rules, TwoTopHorizontalsAreTwoStrokes)
{
    const Drawn left{{{70, 60}, {70, 148}}, 1};
    const Drawn right{{{130, 60}, {130, 148}}, 1};
    const Drawn top{{{50, 62}, {150, 62}}, 2};
    const Drawn second{{{55, 90}, {145, 90}}, 2};
    const Drawn base{{{40, 150}, {160, 150}}, 2};
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        std::vector<int> members;   // of radical 8; empty: none
    };
    for (const Row& row : {Row{"top drawn first", {top, left, right, second, base}, {5, 2, 3, 1, 4}},
                           Row{"second drawn first", {second, left, right, top, base}, {5, 2, 3, 1, 4}},
                           Row{"one top horizontal", {top, left, right, base}, {}}}) {
        SCOPED_TRACE(row.name);
        FreshTracedPad();
        draw(row.elements);
        run();
        if (row.members.empty()) {
            EXPECT_EQ(traced("R2.57"), 0) << TraceLines(2);
            continue;
        }
        ASSERT_EQ(traced("R2.57"), 1) << TraceLines(2);
        ASSERT_GE(CurrentRadical, 1);
        EXPECT_EQ(RecognizedRadicals[1].Code, 8);
        EXPECT_EQ(membersOf(1), row.members);
        EXPECT_EQ(RecognizedRadicals[1].Marker, 4880);
    }
}

// R2.32 (又 after ノ): the bent stroke drawn right after a left-falling
// stroke belongs to it when it starts beside it; right of the left-falling
// stroke's span only when within a twentieth of the drawing size (10 on a
// 200 pad) of its right end.
TEST_F(RuleSet2Rules, ABentStrokeStartingBesideTheLeftFallingStrokeBelongsToIt)
{
    const struct {
        const char* name;
        int startX;   // of the bent stroke; the left-falling stroke's right end is at x 100
        bool belongs;
    } rows[] = {
        {"9 right of its right end", 109, true},
        {"11 right of its right end", 111, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshTracedPad();
        ClearRecognizedRadicals();
        draw({{{{100, 40}, {40, 140}}, 3},                                 // the left-falling stroke
              {{{row.startX, 90}, {170, 90}, {120, 160}}, 5},              // the bent stroke
              {{{115, 110}, {175, 165}}, 4}});                             // the right-falling stroke
        set2::ruleSet2Block17();
        EXPECT_EQ(traced("R2.32"), row.belongs ? 1 : 0);
        EXPECT_EQ(PadElements[2].Tags(5), row.belongs ? 45 : 0);
    }
}

}  // namespace
