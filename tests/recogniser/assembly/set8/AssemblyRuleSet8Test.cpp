// Assembly set 8: drawings of KanjiVG that reach its rules and the kind or
// radical each gives, the trial mechanism (a re-kinding on trial, its
// restoration in a later unchanged pass, the gate), the straightening
// cycle, the rules on the radicals of the pass, and the kanji the set
// brings among the first five candidates on the full database.

#include "KanjiVGChainTest.h"
#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

class RuleSet8Drawn : public DrawnRulesTest {
protected:
    static void expectRows(const std::vector<DrawnRow>& rows) { DrawnRulesTest::expectRows(8, rows); }
};

// Blocks 1 to 34: lone shapes, frames, and the first trial pairs.
TEST_F(RuleSet8Drawn, FirstHalfRulesOfDrawnKanji)
{
    expectRows({
        {"雷", "R8.4a", "becomes 33"},       // a frame with the vertical through its top
        {"亭", "R8.6a", "as kind 43"},         // a box corner drawn in two strokes
        {"乞", "R8.7a", "becomes 18"},          // a dot under a kind-150 element
        {"欲", "R8.8c", "becomes 3"},
        {"収", "R8.8d", "becomes 5"},
        {"擁", "R8.9b", "becomes 8"},        // trial 34
        {"停", "R8.10c", "becomes 80"},      // trial 582
        {"凝", "R8.12b", "becomes 16"},      // trial 1111
        {"卵", "R8.13b", "becomes 19"},      // trial 2323
        {"世", "R8.14b", "becomes 13"},      // trial 160
        {"斉", "R8.15a", "becomes 14"},      // an upright crossed by a horizontal
        {"呉", "R8.22b", "becomes 23"},      // trial 187
        {"斉", "R8.27b", "becomes 13"},      // trial 1221, a bar crossing its top
    });
}

// With every set: R8.23b on 閲, R8.57f on 慶. On the kanji below an earlier
// set reads the strokes first, and the rule fires only with that set left
// out: 紛's dot goes into 272 (R6.61), 遣's kind-69 stroke into 227 (R2.19),
// 塗's strokes 4 and 5 are merged as kind 29 (R2.26) before R8.31b sees a
// kind 32. (R8.57f's seed kinds 10, 9 and 7 are not among 儒's strokes.)
TEST_F(RuleSet8Drawn, RulesOfDrawnKanjiWithEverySet)
{
    expectRows({
        {"閲", "R8.23b", "becomes 68"},      // trial 1814
        {"慶", "R8.57f", "becomes 2"},       // trial 821
    });
    ExpectTakenFirst({
        {"紛", 8, "R8.1a", "added radical 403", {1, 2, 3, 4, 5, 7, 8, 9}, 6, "R6.61", "added radical 272 from 4, 5, 6"},
        {"遣", 8, "R8.23b", "becomes 68", {1, 3, 8}, 2, "R2.19", "added radical 227 from 6, 7, 8, 9, 10"},
        {"塗", 8, "R8.31b", "becomes 150", {1, 3, 8}, 2, "R2.26", "merged 5 into 4 as kind 29"},
    });
}

// Blocks 35 to 69: re-reading by neighbours and the straightening cycle.
TEST_F(RuleSet8Drawn, SecondHalfRulesOfDrawnKanji)
{
    expectRows({
        {"傲", "R8.35b", "becomes 5"},       // trial 302
        {"隣", "R8.36b", "becomes 3"},       // trial 1776
        {"卵", "R8.41b", "becomes 9"},       // trial 3434
        {"乳", "R8.44b", "becomes 15"},      // trial 94
        {"母", "R8.45b", "becomes 4"},       // kind 4 at a stroke start, stamped
        {"挑", "R8.45c", "as kind 30"},
        {"不", "R8.46k", "becomes 3"},       // kind 3 beside a tall vertical
        {"海", "R8.46m", "becomes 52"},      // trial 1165
        {"争", "R8.51b", "becomes 20"},      // trial 1022
        {"他", "R8.56b", "becomes 17"},      // trial 1008
        {"慕", "R8.58b", "becomes 1"},       // trial 5555
        {"丙", "R8.62a", "becomes 1"},       // straightened ...
        {"丙", "R8.60a", "becomes 3"},          // ... and given its kind back
        {"亭", "R8.63d", "becomes 33"},      // trial 69
        {"並", "R8.64a", "becomes 1"},
        {"例", "R8.66d", "becomes 3"},       // trial 7888
        {"覇", "R8.67c", "becomes 1"},       // a stroke along a closed box
    });
}

// The rules of the blocks above that no row held yet: most are the
// restorations of a trial (the "a" rule of its block giving the old kind
// back in an unchanged pass) and re-readings by neighbours.
TEST_F(RuleSet8Drawn, FurtherRulesOfDrawnKanji)
{
    expectRows({
        {"停", "R8.10b", "becomes 43"}, {"断", "R8.14a", "becomes 19"}, {"呉", "R8.22a", "becomes 6"},
        {"斉", "R8.27a", "becomes 14"}, {"丙", "R8.34a", "added radical 613"}, {"丙", "R8.34b", "as kind 29"},
        {"呼", "R8.44a", "becomes 16"}, {"施", "R8.56a", "becomes 12"}, {"慶", "R8.57e", "becomes 10"},
        {"尿", "R8.58a", "becomes 16"}, {"亭", "R8.63c", "becomes 43"},
    });
}

// Synthetic elements ----------------------------------------------------------

class RuleSet8 : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshPad(200);
        TraceEnabled = true;
        ClearTrace();
        RecognitionPass = 1;
        AssemblyChanged = false;
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ClearTrace();
        ResetRecogniserState();
    }
    // The driver's start of a pass: the change flag cleared.
    static void nextPass()
    {
        ++RecognitionPass;
        AssemblyChanged = false;
    }
};

int HC(int i) { return El(i).Tags(10); }

// A trial re-kinds once and stamps the element; the next unchanged pass
// gives the old kind back by a direct write (no stamp, no change), and the
// trial code keeps the trial from being made again.
TEST_F(RuleSet8, ATrialIsRestoredInTheNextUnchangedPassAndNeverRepeated)
{
    ElementFromPoints(1, {{100, 40}, {100, 160}, {80, 150}}, 9);   // a tall hook
    set8::ruleSet8Block9();
    EXPECT_EQ(El(1).Kind, 8);
    EXPECT_EQ(HC(1), 34);
    EXPECT_TRUE(AssemblyChanged);
    EXPECT_EQ(El(1).PassStamp, 1);

    nextPass();
    set8::ruleSet8Block9();
    EXPECT_EQ(El(1).Kind, 9) << "restored to its saved kind";
    EXPECT_FALSE(AssemblyChanged) << "a restoration is no change";
    EXPECT_EQ(El(1).PassStamp, 1);

    nextPass();
    set8::ruleSet8Block9();
    EXPECT_EQ(El(1).Kind, 9) << "the same trial is not made twice in a run";
}

TEST_F(RuleSet8, AChangedPassClosesTrialsAndRestorations)
{
    ElementFromPoints(1, {{100, 40}, {100, 160}, {80, 150}}, 9);
    AssemblyChanged = true;
    set8::ruleSet8Block9();
    EXPECT_EQ(El(1).Kind, 9);
    EXPECT_EQ(HC(1), 0);

    El(1).Kind = 8;
    El(1).SavedKind = 9;
    El(1).Tags(10) = 34;
    set8::ruleSet8Block9();
    EXPECT_EQ(El(1).Kind, 8) << "no restoration in a changed pass";
}

// Block 56 tries a kind-12 stroke as 17 or as 20, by its shape; the next
// unchanged pass gives either trial its kind 12 back.
TEST_F(RuleSet8, Block56RestoresEitherOfItsTrialKinds)
{
    ElementFromPoints(1, {{40, 60}, {90, 60}, {60, 150}}, 17);
    ElementFromPoints(2, {{110, 60}, {160, 60}, {130, 150}}, 20);
    for (const int e : {1, 2}) {
        El(e).SavedKind = 12;
        El(e).Tags(10) = 1008;
    }
    set8::ruleSet8Block56();
    EXPECT_EQ(El(1).Kind, 12) << "the trial 17";
    EXPECT_EQ(El(2).Kind, 12) << "the trial 20";
    EXPECT_FALSE(AssemblyChanged) << "a restoration is no change";
}

// The trial pairs of the simple form, each from its starting kind and code
// word to its trial kind and back.
TEST_F(RuleSet8, SimpleTrialPairsGoAndComeBack)
{
    struct Row {
        const char* name;
        void (*block)();
        int startKind;
        int tag;        // Tags slot of the seed's code word (0: none)
        int tagValue;
        int trialKind;
        int code;
    };
    const Row rows[] = {
        {"R8.18 kind 51 (1230)", set8::ruleSet8Block18, 51, 11, 1230, 6, 1772},
        {"R8.19 kind 16 (2085)", set8::ruleSet8Block19, 16, 5, 2085, 24, 505},
        {"R8.20 kind 15 (24)", set8::ruleSet8Block20, 15, 3, 24, 45, 1035},
        {"R8.22 kind 6", set8::ruleSet8Block22, 6, 0, 0, 23, 187},
        {"R8.23 kind 69", set8::ruleSet8Block23, 69, 0, 0, 68, 1814},
        {"R8.24 kind 5 (1025)", set8::ruleSet8Block24, 5, 11, 1025, 15, 302},
        {"R8.25 kind 130 (1221)", set8::ruleSet8Block25, 130, 3, 1221, 14, 8021},
        {"R8.36 kind 57 (285)", set8::ruleSet8Block36, 57, 5, 285, 3, 1776},
        {"R8.47 kind 150 (1780)", set8::ruleSet8Block47, 150, 7, 1780, 47, 111},
        {"R8.48 kind 115", set8::ruleSet8Block48, 115, 0, 0, 123, 6666},
        {"R8.49 kind 11 (285)", set8::ruleSet8Block49, 11, 9, 285, 4, 1165},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ElementFromPoints(1, {{60, 100}, {140, 100}}, row.startKind);
        if (row.tag != 0)
            El(1).Tags(row.tag) = row.tagValue;
        row.block();
        EXPECT_EQ(El(1).Kind, row.trialKind);
        EXPECT_EQ(HC(1), row.code);
        nextPass();
        row.block();
        EXPECT_EQ(El(1).Kind, row.startKind);
        EXPECT_FALSE(AssemblyChanged);
    }
    // Without its code word the seed is left alone.
    SetUp();
    ElementFromPoints(1, {{60, 100}, {140, 100}}, 51);
    set8::ruleSet8Block18();
    EXPECT_EQ(El(1).Kind, 51);
}

// Block 29: a kind 53 with a right-falling stroke level with it on its left
// (the foot further left, nothing between) is tried as kind 3 (1771) and
// given back in the next unchanged pass; with the foot on its right, or
// something between, it is left alone.
TEST_F(RuleSet8, AKind53WithARightFallingStrokeOnItsLeftIsTriedAsKind3)
{
    struct Row {
        const char* name;
        std::vector<std::vector<PadPoint>> strokes;   // the seed, a kind 4, an upright
        bool tried;
    };
    const std::vector<PadPoint> seed{{120, 60}, {125, 100}, {110, 140}};
    const Row rows[] = {
        {"foot on its left", {seed, {{60, 60}, {80, 140}}}, true},
        {"foot on its right", {seed, {{140, 60}, {160, 140}}}, false},
        {"a stroke between", {seed, {{40, 60}, {60, 140}}, {{90, 60}, {95, 140}}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        for (size_t n = 0; n < row.strokes.size(); ++n)
            ElementFromPoints(int(n) + 1, row.strokes[n], n == 0 ? 53 : n == 1 ? 4 : 1);
        set8::ruleSet8Block29();
        EXPECT_EQ(El(1).Kind, row.tried ? 3 : 53);
        EXPECT_EQ(HC(1), row.tried ? 1771 : 0);
        nextPass();
        set8::ruleSet8Block29();
        EXPECT_EQ(El(1).Kind, 53);
    }
}

// The seed tests of the trials and re-kindings of blocks 8, 11, 57, 58, 62, 63 and 64
// on each side of their thresholds (a drawing of 200, so DU is 10): one
// pixel inside, one outside, so that a wrong constant or a strict test for
// a non-strict one (or back) moves the kind.
TEST_F(RuleSet8, SeedTestsOnTheirThresholds)
{
    struct Row {
        const char* name;
        std::vector<std::vector<PadPoint>> strokes;   // stroke 1 is the seed
        std::vector<int> kinds;
        void (*block)();
        int seedKindAfter;
    };
    const std::vector<PadPoint> bar{{20, 190}, {180, 190}};
    const std::vector<Row> rows = {
        // Block 8: a kind 124 (beside an upright) is 3 when it is tall
        // enough (1.3 h > w), its first segment short (1.5 seg(1) < seg(2))
        // and it is small (10 h < FH, 236); else 10 when its first segment
        // holds most of it (1.4 seg(1) > len), else 5.
        {"8 kind 124, 23 high", {{{100, 100}, {110, 100}, {110, 123}}, {{20, 20}, {20, 120}}}, {124, 1},
         set8::ruleSet8Block8, 3},
        {"8 kind 124, 24 high", {{{100, 100}, {110, 100}, {110, 124}}, {{20, 20}, {20, 120}}}, {124, 1},
         set8::ruleSet8Block8, 5},
        {"8 kind 124, second segment 31 of 111", {{{60, 100}, {140, 100}, {140, 131}}, {{20, 20}, {20, 120}}},
         {124, 1}, set8::ruleSet8Block8, 10},
        {"8 kind 124, second segment 32 of 112", {{{60, 100}, {140, 100}, {140, 132}}, {{20, 20}, {20, 120}}},
         {124, 1}, set8::ruleSet8Block8, 5},
        // Block 11 (with a bar beside, so that more than dots is left):
        // a four-vertex kind 98 whose end turns back less than a quarter of
        // its width is 20, else it is a frame (66) when its ends lie close
        // (3 |dy| < h, 2 |dx| < w), else 15; a kind 54 whose ends lie
        // within DS / 5 across is 41.
        {"11 kind 98 turning back 24 of 100", {{{40, 60}, {140, 60}, {140, 140}, {116, 140}}, bar}, {98, 2},
         set8::ruleSet8Block11, 20},
        {"11 kind 98 turning back 25 of 100", {{{40, 60}, {140, 60}, {140, 140}, {115, 140}}, bar}, {98, 2},
         set8::ruleSet8Block11, 15},
        {"11 kind 98 ends 26 apart down a height of 81",
         {{{60, 60}, {140, 60}, {140, 141}, {60, 141}, {60, 86}}, bar}, {98, 2}, set8::ruleSet8Block11, 66},
        {"11 kind 98 ends 27 apart down a height of 81",
         {{{60, 60}, {140, 60}, {140, 141}, {60, 141}, {60, 87}}, bar}, {98, 2}, set8::ruleSet8Block11, 15},
        {"11 kind 98 ends 39 apart across a width of 80",
         {{{60, 60}, {140, 60}, {140, 140}, {60, 140}, {99, 60}}, bar}, {98, 2}, set8::ruleSet8Block11, 66},
        {"11 kind 98 ends 40 apart across a width of 80",
         {{{60, 60}, {140, 60}, {140, 140}, {60, 140}, {100, 60}}, bar}, {98, 2}, set8::ruleSet8Block11, 15},
        {"11 kind 54 ends 39 apart", {{{60, 60}, {120, 100}, {99, 150}}, bar}, {54, 2}, set8::ruleSet8Block11, 41},
        {"11 kind 54 ends 40 apart", {{{60, 60}, {120, 100}, {100, 150}}, bar}, {54, 2}, set8::ruleSet8Block11, 54},
        // 821: kind 10 with 5 seg(2) < w (w 100).
        {"57 kind 10, second segment 19", {{{40, 100}, {140, 100}, {140, 119}}}, {10}, set8::ruleSet8Block57, 2},
        {"57 kind 10, second segment 20", {{{40, 100}, {140, 100}, {140, 120}}}, {10}, set8::ruleSet8Block57, 10},
        // 821: kind 9 with 1.5 seg(1) < w, 3 h < w and 5 w < DS.
        {"57 kind 9, width 39", {{{100, 100}, {120, 100}, {139, 110}}}, {9}, set8::ruleSet8Block57, 2},
        {"57 kind 9, width 40", {{{100, 100}, {120, 100}, {140, 110}}}, {9}, set8::ruleSet8Block57, 9},
        {"57 kind 9, first segment 25", {{{101, 100}, {126, 100}, {139, 110}}}, {9}, set8::ruleSet8Block57, 2},
        {"57 kind 9, first segment 26", {{{100, 100}, {126, 100}, {139, 110}}}, {9}, set8::ruleSet8Block57, 9},
        // 821: kind 7 with 3 seg(1) < w and 3 h < w (w 100).
        {"57 kind 7, first segment 33", {{{40, 100}, {73, 100}, {140, 110}}}, {7}, set8::ruleSet8Block57, 2},
        {"57 kind 7, first segment 34", {{{40, 100}, {74, 100}, {140, 110}}}, {7}, set8::ruleSet8Block57, 7},
        {"57 kind 7, height 33", {{{40, 100}, {50, 100}, {140, 133}}}, {7}, set8::ruleSet8Block57, 2},
        {"57 kind 7, height 34", {{{40, 100}, {50, 100}, {140, 134}}}, {7}, set8::ruleSet8Block57, 7},
        // 5555: kind 16 whose foot turns back at most DU (and h > 7 times the turn's rise).
        {"58 foot turned back 10", {{{100, 40}, {100, 160}, {90, 150}}}, {16}, set8::ruleSet8Block58, 1},
        {"58 foot turned back 11", {{{100, 40}, {100, 160}, {89, 150}}}, {16}, set8::ruleSet8Block58, 16},
        // ... and whose height exceeds 7 times the turn's rise, or turns back at most DU / 3.
        {"58 rise 17 of 120, turned back 5", {{{100, 40}, {100, 160}, {95, 143}}}, {16}, set8::ruleSet8Block58, 1},
        {"58 rise 18 of 120, turned back 5", {{{100, 40}, {100, 160}, {95, 142}}}, {16}, set8::ruleSet8Block58, 16},
        {"58 rise 18, turned back 3", {{{100, 40}, {100, 160}, {97, 142}}}, {16}, set8::ruleSet8Block58, 1},
        {"58 rise 18, turned back 4", {{{100, 40}, {100, 160}, {96, 142}}}, {16}, set8::ruleSet8Block58, 16},
        // 69: kind 43 with 4 h > w (w 100).
        {"63 kind 43, height 26", {{{40, 100}, {140, 100}, {140, 126}}}, {43}, set8::ruleSet8Block63, 33},
        {"63 kind 43, height 25", {{{40, 100}, {140, 100}, {140, 125}}}, {43}, set8::ruleSet8Block63, 43},
        // Straightening: a kind 3 that is vertical-like (h > 1.5 w), a kind
        // 19 more than five times as wide as high.
        {"62 kind 3, 79 wide and 120 high", {{{179, 40}, {100, 160}}}, {3}, set8::ruleSet8Block62, 1},
        {"62 kind 3, 80 wide and 120 high", {{{180, 40}, {100, 160}}}, {3}, set8::ruleSet8Block62, 3},
        {"62 kind 19, 19 high and 100 wide", {{{40, 100}, {140, 119}}}, {19}, set8::ruleSet8Block62, 2},
        {"62 kind 19, 20 high and 100 wide", {{{40, 100}, {140, 120}}}, {19}, set8::ruleSet8Block62, 19},
        // A short right-falling upright (top 50, foot 150) with one bar
        // reaching DU above its top or below its foot.
        {"64 bar bottom DU above the top", {{{100, 50}, {110, 150}}, {{60, 40}, {140, 40}}}, {4, 2},
         set8::ruleSet8Block64, 1},
        {"64 bar bottom DU + 1 above the top", {{{100, 50}, {110, 150}}, {{60, 39}, {140, 39}}}, {4, 2},
         set8::ruleSet8Block64, 4},
        {"64 bar top DU below the foot", {{{100, 50}, {110, 150}}, {{60, 160}, {140, 160}}}, {4, 2},
         set8::ruleSet8Block64, 1},
        {"64 bar top DU + 1 below the foot", {{{100, 50}, {110, 150}}, {{60, 161}, {140, 161}}}, {4, 2},
         set8::ruleSet8Block64, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        for (size_t n = 0; n < row.strokes.size(); ++n)
            ElementFromPoints(int(n + 1), row.strokes[n], row.kinds[n]);
        row.block();
        EXPECT_EQ(El(1).Kind, row.seedKindAfter) << TraceLines(8);
    }
}

// Block 62 straightens a leaning stroke and writes the code of its kind;
// block 60 gives that kind back in the next unchanged pass; the code stays,
// so the stroke is never straightened again. A watched stroke is left.
TEST_F(RuleSet8, TheStraighteningCycle)
{
    ElementFromPoints(1, {{108, 40}, {100, 160}}, 3);
    set8::ruleSet8Block62();
    ASSERT_EQ(El(1).Kind, 1) << TraceLines(8);
    EXPECT_EQ(HC(1), 285);

    nextPass();
    set8::ruleSet8Block60();
    EXPECT_EQ(El(1).Kind, 3);
    EXPECT_EQ(El(1).Tags(6), 13) << "ShapeCode4 names the straight kind it had";
    set8::ruleSet8Block62();
    EXPECT_EQ(El(1).Kind, 3);

    SetUp();
    ElementFromPoints(1, {{108, 40}, {100, 160}}, 3);
    WatchElement(1);
    set8::ruleSet8Block62();
    EXPECT_EQ(El(1).Kind, 3) << "a watched stroke waits for its partner";
}

// 62a straightens a curved stroke (kind 19 or 20) only when it is more than
// five times as tall as wide, or as wide as tall: into an upright when tall,
// a bar when flat. A stroke between the two is left as it is.
TEST_F(RuleSet8, AStraightenedStrokeIsUprightOnlyWhenMoreThanFiveTimesAsTallAsWide)
{
    struct Row {
        const char* name;
        std::vector<PadPoint> points;
        int kind;
        int after;
    };
    const Row rows[] = {
        {"kind 19, 20 wide, 101 high", {{100, 40}, {120, 141}}, 19, 1},
        {"kind 20, 20 wide, 101 high", {{100, 40}, {120, 141}}, 20, 1},
        {"kind 19, 20 wide, 110 high", {{100, 40}, {120, 150}}, 19, 1},
        {"kind 19, 101 wide, 20 high", {{40, 100}, {141, 120}}, 19, 2},
        {"kind 19, 20 wide, 100 high", {{100, 40}, {120, 140}}, 19, 19},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ElementFromPoints(1, row.points, row.kind);
        set8::ruleSet8Block62();
        EXPECT_EQ(El(1).Kind, row.after) << TraceLines(8);
    }
}

// Block 60's table: a straightened stroke (kind 1 or 2, unchanged pass)
// whose code word names the kind it had gets that kind back, and
// ShapeCode4 records the straight kind (13 from 1, 19 from 2). The kind 19
// row runs the whole cycle: block 62 straightens a flat kind 19 to 2 and
// writes 457, block 60 gives 19 back.
TEST_F(RuleSet8, StraightenedStrokesGetTheirFormerKindBack)
{
    struct Row {
        int code;
        int straightKind;
        int former;
    };
    const Row rows[] = {{285, 1, 3}, {873, 1, 4}, {1779, 2, 20}, {1780, 2, 47}, {1770, 1, 48}, {457, 2, 19}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        SetUp();
        ElementFromPoints(1, row.straightKind == 1 ? std::vector<PadPoint>{{100, 40}, {100, 160}}
                                                   : std::vector<PadPoint>{{40, 100}, {160, 100}},
                          row.straightKind);
        El(1).Tags(10) = row.code;
        set8::ruleSet8Block60();
        EXPECT_EQ(El(1).Kind, row.former) << TraceLines(8);
        EXPECT_EQ(El(1).Tags(6), row.straightKind == 1 ? 13 : 19);
    }
    SetUp();
    ElementFromPoints(1, {{40, 100}, {140, 119}}, 19);
    set8::ruleSet8Block62();
    ASSERT_EQ(El(1).Kind, 2) << TraceLines(8);
    EXPECT_EQ(HC(1), 457);
    nextPass();
    set8::ruleSet8Block60();
    EXPECT_EQ(El(1).Kind, 19) << TraceLines(8);
}

// Block 64: a short tall stroke crossed by horizontals; one crossing bar
// makes a kind-4 stroke a vertical only when the stroke is not watched.
TEST_F(RuleSet8, AShortUprightCrossedByBars)
{
    struct Row {
        const char* name;
        int kind;
        int bars;
        bool watched;
        int expected;
    };
    const Row rows[] = {
        {"kind 4, one bar", 4, 1, false, 1},
        {"kind 4, one bar, watched", 4, 1, true, 4},
        {"kind 4, two bars, watched", 4, 2, true, 1},
        {"kind 3, one bar", 3, 1, false, 3},
        {"kind 3, two bars", 3, 2, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const int dx = row.kind == 4 ? 6 : -6;
        ElementFromPoints(1, {{100, 60}, {100 + dx, 140}}, row.kind);
        ElementFromPoints(2, {{60, 80}, {140, 80}}, 2);
        if (row.bars == 2)
            ElementFromPoints(3, {{60, 120}, {140, 120}}, 2);
        if (row.watched)
            WatchElement(1);
        set8::ruleSet8Block64();
        EXPECT_EQ(El(1).Kind, row.expected);
        if (row.expected == 1) {
            EXPECT_EQ(HC(1), 2222);
        }
    }
}

// Block 14: no trial while a radical 38 of the pass lies around the stroke.
TEST_F(RuleSet8, ARadicalAroundTheStrokeKeepsItsKind)
{
    for (const bool around : {false, true}) {
        SCOPED_TRACE(around ? "inside a radical 38" : "alone");
        SetUp();
        ElementFromPoints(1, {{100, 80}, {100, 120}, {120, 120}}, 19);
        if (around) {
            ElementFromPoints(2, {{40, 40}, {40, 170}, {170, 170}, {170, 40}, {40, 40}}, 66);
            AddRadical(38, 2, 0, 0, 0);
        }
        set8::ruleSet8Block14();
        EXPECT_EQ(El(1).Kind, around ? 19 : 13);
        EXPECT_EQ(HC(1), around ? 0 : 160);
    }
}

// Block 66: a trial on kind 130 writes its code even when no reading applies.
TEST_F(RuleSet8, TheKind130TrialIsMarkedEvenWithoutAReading)
{
    ElementFromPoints(1, {{50, 100}, {100, 160}, {110, 60}}, 130);
    set8::ruleSet8Block66();
    EXPECT_EQ(El(1).Kind, 130);
    EXPECT_EQ(HC(1), 6010);
}

// Block 66: two uprights as one character when they are the only strokes;
// the radical carries 37 as its fourth word.
TEST_F(RuleSet8, TwoUprightsAloneAreRadical6002)
{
    struct Row {
        const char* name;
        int leftKind;
        int rightKind;
        bool third;
        bool added;
    };
    const Row rows[] = {
        {"a left-falling and a vertical", 4, 1, false, true},
        {"two verticals", 1, 1, false, false},   // read as another pair outside sequences
        {"with a third stroke", 4, 1, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ElementFromPoints(1, {{70, 50}, {74, 160}}, row.leftKind);
        ElementFromPoints(2, {{130, 50}, {130, 160}}, row.rightKind);
        if (row.third)
            ElementFromPoints(3, {{60, 190}, {140, 190}}, 2);
        set8::ruleSet8Block66();
        const bool added = RecognizedRadicals[1].Code == 6002;
        EXPECT_EQ(added, row.added) << TraceLines(8);
        if (added) {
            EXPECT_EQ(RecognizedRadicals[1].ExtraWords(4), 37);
        }
    }
}

// Block 34: a two-member radical 613 with a stroke under its first member
// is taken back and its members merged as one kind-29 element.
TEST_F(RuleSet8, ARadical613WithAStrokeUnderItBecomesOneElement)
{
    ElementFromPoints(1, {{60, 60}, {140, 60}, {100, 100}}, 29);
    ElementFromPoints(2, {{100, 100}, {60, 130}}, 3);
    ElementFromPoints(3, {{80, 150}, {120, 150}}, 2);
    AddRadical(613, 1, 2, 0, 0);
    ASSERT_EQ(RecognizedRadicals[1].Code, 613);
    set8::ruleSet8Block34();
    EXPECT_EQ(El(1).Kind, 29) << TraceLines(8);
    EXPECT_EQ(El(2).Kind, KindAbsorbed);
    EXPECT_EQ(HC(1), 613);
}

// Through the whole chain on the full database ---------------------------------

class Set8OnTheFullDatabase : public rectest::KanjiVGChainTest {
protected:
    void SetUp() override
    {
        KanjiVGChainTest::SetUp();
        TraceEnabled = true;
    }

    // Each row's kanji among the first five, and its rule of set 8 fired.
    static void expectAmongFirstFive(const std::vector<DrawnRow>& rows)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const DrawnRow& row : rows) {
            SCOPED_TRACE(row.character);
            ASSERT_TRUE(ConvertFromKanjiVG(QString::fromUtf8(row.character), dir.path()));
            ASSERT_TRUE(DrawConverted(dir.path(), QString::fromUtf8(row.character)));
            const RecognitionResult r = CurrentRecognitionResult();
            const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
            EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(row.character)), top);
            const std::string what = row.what;
            EXPECT_TRUE(rectest::FiresWithItsSet(8, [&](const TraceEntry& t) {
                return t.label == row.label && t.what.find(what) != std::string::npos;
            })) << TraceLines(8);
        }
    }
};

TEST_F(Set8OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with a rule of set 8 its reading goes through.
    const std::vector<DrawnRow> rows = {
        
        {"手", "R8.44b", "becomes 15"},   // the hooked vertical
        {"妨", "R8.44b", "becomes 15"},
        {"爪", "R8.62a", "becomes 2"},
        {"肪", "R8.44b", "becomes 15"},
        {"畳", "R8.63d", "becomes 33"},   // trial 69 on the box corner
        {"雷", "R8.4a", "becomes 33"},
    };
    expectAmongFirstFive(rows);
}

// R8.51b on kanji it leads to among the first five. 斤 and 匠 come out
// first without R8.33a: set 2 merges their first two strokes as kind 37
// (R2.24) and set 5 reads 斤 (R5.33); R8.33a takes the kind 32 only without
// set 2. On 民, set 7 closes the box first (R7.11d) and R8.51b's hook is
// no longer there.
TEST_F(Set8OnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFiveWithEverySet)
{
    expectAmongFirstFive({
        {"婦", "R8.51b", "becomes 20"},
        {"距", "R8.51b", "becomes 20"},
    });
    ExpectTakenFirst({
        {"斤", 8, "R8.33a", "becomes 37", {1, 3, 8}, 2, "R2.24", "merged 2 into 1 as kind 37"},
        {"匠", 8, "R8.33a", "becomes 37", {1, 3, 8}, 2, "R2.24", "merged 3 into 2 as kind 37"},
        {"民", 8, "R8.51b", "becomes 20", {1, 8}, 7, "R7.11d", "merged 1 into 3 as kind 66"},
    });
}

}  // namespace
