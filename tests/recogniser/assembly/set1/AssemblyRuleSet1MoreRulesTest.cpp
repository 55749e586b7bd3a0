// Assembly set 1: hand-placed strokes for rules the block tests leave out —
// bent strokes taking in the stroke that closes or crosses them (R1.78,
// R1.79) and radicals built round a corner between two verticals (R1.67).

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeJunctions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

// The slot holding a live radical with this code, 0 when none.
int radicalWithCode(int code)
{
    for (int r = 1; r < RadicalSlotCount; ++r)
        if (RecognizedRadicals[r].Code == code)
            return r;
    return 0;
}


// A test name from a case's description.
template <typename Info>
std::string caseName(const Info& info)
{
    std::string out;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            out += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

bool closeTo(const PadPoint& p, const PadPoint& q, int d = 1) { return std::abs(p.X - q.X) <= d && std::abs(p.Y - q.Y) <= d; }

class RuleSet1MoreRules : public RuleSet1Test {};

// ---- R1.79: a bent stroke whose foot lies left of its right end takes in
// the stroke that starts at its top and crosses it or ends at its right end.

struct CrossedCornerCase {
    const char* name;
    std::vector<Drawn> elements;   // the seed is element 1, its partner element 2
    bool merged;
    PadPoint keyPoint1;            // AuxPoints[1] of the seed when merged
    PadPoint keyPoint2;            // AuxPoints[2]: the last vertex but one
};
void PrintTo(const CrossedCornerCase& c, std::ostream* os) { *os << c.name; }

const CrossedCornerCase kCrossedCornerCases[] = {
    {"falling stroke crossing the lower arm",
     {{{{60, 60}, {140, 60}, {100, 140}}, 9}, {{{62, 62}, {178, 138}}, 20}},
     true, {120, 100}, {140, 60}},
    {"kind-5 stroke crossing the lower arm of a kind-19 seed",
     {{{{60, 60}, {140, 60}, {100, 140}}, 19}, {{{62, 62}, {178, 138}}, 5}},
     true, {120, 100}, {140, 60}},
    {"stroke ending at the seed's right end without crossing",
     {{{{60, 60}, {100, 60}, {150, 135}, {110, 140}}, 9}, {{{62, 62}, {143, 131}}, 12}},
     true, {150, 135}, {150, 135}},
    {"a kind-19 seed never takes a kind-20 stroke",
     {{{{60, 60}, {140, 60}, {100, 140}}, 19}, {{{62, 62}, {178, 138}}, 20}},
     false, {}, {}},
    {"partner starting away from the seed's top",
     {{{{60, 60}, {140, 60}, {100, 140}}, 9}, {{{90, 40}, {178, 138}}, 20}},
     false, {}, {}},
    {"partner foot too high above the seed's last point",
     {{{{60, 60}, {140, 60}, {100, 140}}, 9}, {{{62, 62}, {150, 120}}, 20}},
     false, {}, {}},
    {"partner of a kind the rule does not take",
     {{{{60, 60}, {140, 60}, {100, 140}}, 9}, {{{62, 62}, {178, 138}}, 4}},
     false, {}, {}},
};

class CrossedCorners : public RuleSet1MoreRules, public ::testing::WithParamInterface<CrossedCornerCase> {};

TEST_P(CrossedCorners, SeedTakesTheStrokeFromItsTop)
{
    const CrossedCornerCase& c = GetParam();
    draw(c.elements);
    const int seedKind = PadElements[1].Kind, partnerKind = PadElements[2].Kind;
    run();
    EXPECT_EQ(timesTraced("R1.79"), c.merged ? 1 : 0);
    if (c.merged) {
        EXPECT_EQ(PadElements[1].Kind, 61);
        EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
        EXPECT_TRUE(closeTo(PadElements[1].AuxPoints(1), c.keyPoint1))
            << PadElements[1].AuxPoints(1).X << "," << PadElements[1].AuxPoints(1).Y;
        EXPECT_TRUE(closeTo(PadElements[1].AuxPoints(2), c.keyPoint2, 0))
            << PadElements[1].AuxPoints(2).X << "," << PadElements[1].AuxPoints(2).Y;
    } else {
        EXPECT_EQ(PadElements[1].Kind, seedKind);
        EXPECT_EQ(PadElements[2].Kind, partnerKind);
    }
}

INSTANTIATE_TEST_SUITE_P(Set1, CrossedCorners, ::testing::ValuesIn(kCrossedCornerCases),
                         [](const auto& info) { return caseName(info); });

// ---- R1.78: a kind-19 corner joins the horizontal over it (kind 41), a
// vertical at its right end (40), a vertical hanging from it (23), a
// horizontal ending at its start (26) or a long falling stroke from its top (71).

struct CornerJoinCase {
    const char* name;
    std::vector<Drawn> elements;   // the seed is element 1, its partner element 2
    int survivor;                  // element that carries the joined kind
    int kind;
};
void PrintTo(const CornerJoinCase& c, std::ostream* os) { *os << c.name; }

// An L-shaped corner: down from (60,60), then right to (140,100).
const std::vector<PadPoint> kEll = {{60, 60}, {60, 100}, {140, 100}};

const CornerJoinCase kCornerJoinCases[] = {
    {"horizontal over the corner", {{{{60, 62}, {140, 62}, {140, 140}}, 19}, {{{58, 58}, {145, 58}}, 2}}, 2, 41},
    {"vertical ending at the corner's right end", {{{{60, 60}, {100, 140}, {140, 140}}, 19}, {{{140, 62}, {140, 138}}, 1}},
     1, 40},
    {"vertical hanging from the right end", {{kEll, 19}, {{{142, 102}, {142, 160}}, 1}}, 1, 23},
    {"horizontal ending at the corner's start", {{kEll, 19}, {{{20, 60}, {60, 60}}, 2}}, 1, 26},
    {"long falling stroke from the corner's top", {{kEll, 19}, {{{60, 62}, {120, 160}}, 15}}, 1, 71},
};

class CornerJoins : public RuleSet1MoreRules, public ::testing::WithParamInterface<CornerJoinCase> {};

TEST_P(CornerJoins, CornerTakesItsPartner)
{
    const CornerJoinCase& c = GetParam();
    draw(c.elements);
    run();
    const int absorbed = c.survivor == 1 ? 2 : 1;
    EXPECT_EQ(PadElements[c.survivor].Kind, c.kind);
    EXPECT_EQ(PadElements[absorbed].Kind, KindAbsorbed);
    EXPECT_EQ(timesTraced("R1.78"), 1);
}

INSTANTIATE_TEST_SUITE_P(Set1, CornerJoins, ::testing::ValuesIn(kCornerJoinCases),
                         [](const auto& info) { return caseName(info); });

TEST_F(RuleSet1MoreRules, HorizontalReachingLeftOfTheCornerIsMarkedAndStamped)
{
    // The horizontal starts well left of the corner's top: it is marked 23
    // before the join and stamped 3708 after it.
    draw({{{{60, 62}, {140, 62}, {140, 140}}, 19}, {{{40, 58}, {145, 58}}, 2}});
    run();
    EXPECT_EQ(PadElements[2].Kind, 41);
    EXPECT_EQ(PadElements[1].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[2].Tags(4), 23);
    EXPECT_EQ(PadElements[2].AuxWords(2), 3708);
}

TEST_F(RuleSet1MoreRules, CornerSubCodeIsClearedBeforeTheJoinIsTried)
{
    // A kind-19 stroke loses its sub-code early in the set, so even the
    // code that would keep it out of the join does not.
    draw({{kEll, 19}, {{{142, 102}, {142, 160}}, 1}});
    PadElements[1].Tags(3) = 457;
    run();
    EXPECT_EQ(timesTraced("R1.24"), 1);
    EXPECT_EQ(PadElements[1].Kind, 23);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(timesTraced("R1.78"), 1);
}

TEST_F(RuleSet1MoreRules, FallingStrokeFromTheTopKeepsTheCornersKeyPoints)
{
    draw({{kEll, 19}, {{{60, 62}, {120, 160}}, 15}});
    run();
    ASSERT_EQ(PadElements[1].Kind, 71);
    EXPECT_TRUE(closeTo(PadElements[1].AuxPoints(1), {140, 100}, 0));
    EXPECT_TRUE(closeTo(PadElements[1].AuxPoints(2), {60, 100}, 0));
}

// ---- R1.67: a tall vertical standing in a corner whose right end meets
// a second vertical (as in a mountain shape) is radical 238.

TEST_F(RuleSet1MoreRules, TallVerticalInACornerMakesRadical238)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    const Drawn tall = {{{100, 40}, {100, 148}}, 1};
    const Drawn corner = {{{40, 80}, {40, 150}, {160, 150}}, 19};
    const Drawn right = {{{160, 82}, {160, 148}}, 1};
    const Drawn box = {{{20, 60}, {180, 60}, {180, 170}, {20, 170}}, 73};
    const Row rows[] = {
        {"three strokes in order", {tall, corner, right}, true},
        {"corner of kind 8", {tall, {corner.points, 8}, right}, true},
        {"a frame round the corner starting beside the vertical", {tall, corner, right, box}, false},
        {"vertical no higher than the corner", {{{{100, 85}, {100, 148}}, 1}, corner, right}, false},
        {"vertical drawn after the corner", {corner, tall, right}, false},
        {"right vertical far above the corner's end", {tall, corner, {{{160, 82}, {160, 110}}, 1}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        const int r = radicalWithCode(238);
        EXPECT_EQ(r != 0, row.added);
        EXPECT_EQ(timesTraced("R1.67"), row.added ? 1 : 0);
        if (r != 0) {
            EXPECT_EQ(membersOf(r), (std::vector<int>{1, 2, 3}));
        }
    }
}

// ---- R1.62 and R1.64: an open corner (kind 47 or 48) takes in the stroke
// that closes it or continues one of its ends. Element 1 is the corner,
// element 2 its partner; the corner keeps its kind when nothing joins.

struct OpenCornerCase {
    const char* name;
    int seedKind;
    std::vector<PadPoint> partner;
    int partnerKind;
    int kind;   // of the corner afterwards
    const char* label;
};
void PrintTo(const OpenCornerCase& c, std::ostream* os) { *os << c.name; }

// Up from (60,140) to (60,60), then right to (140,60).
const std::vector<PadPoint> kOpenCorner = {{60, 140}, {60, 60}, {140, 60}};

const OpenCornerCase kOpenCornerCases[] = {
    {"kind-48 stroke closing the box", 47, {{140, 62}, {140, 140}, {62, 140}}, 48, 66, "R1.62"},
    {"horizontal along the foot", 47, {{62, 142}, {140, 142}}, 2, 41, "R1.62"},
    {"vertical from the right end down to the foot", 47, {{140, 62}, {140, 140}}, 1, 43, "R1.62"},
    {"short vertical from the right end", 47, {{140, 62}, {140, 100}}, 1, 47, "R1.62"},
    {"vertical ending at the right end", 47, {{140, 10}, {141, 58}}, 1, 73, "R1.62"},
    {"horizontal ending at the start", 47, {{10, 140}, {58, 141}}, 2, 74, "R1.62"},
    {"second kind-47 corner from the right end", 47, {{141, 61}, {141, 140}, {190, 140}}, 47, 85, "R1.62"},
    {"horizontal ending at the start of a kind-48 corner", 48, {{140, 140}, {62, 140}}, 2, 42, "R1.64"},
    {"vertical from the start", 48, {{61, 141}, {61, 190}}, 1, 73, "R1.64"},
    {"horizontal from the end", 48, {{141, 61}, {190, 61}}, 2, 74, "R1.64"},
    {"kind-19 stroke ending at the end", 48, {{190, 140}, {190, 100}, {141, 61}}, 19, 92, "R1.64"},
    {"kind-19 stroke from the start", 48, {{61, 141}, {100, 190}, {150, 190}}, 19, 94, "R1.64"},
    {"kind-32 stroke reaching up to the top", 48, {{20, 100}, {40, 200}, {58, 62}}, 32, 68, "R1.64"},
    {"kind-47 stroke reaching up to the top", 48, {{20, 100}, {40, 200}, {58, 62}}, 47, 69, "R1.64"},
    {"kind-19 stroke meeting no end", 48, {{190, 100}, {190, 150}, {170, 150}}, 19, 48, "R1.64"},
};

class OpenCorners : public RuleSet1MoreRules, public ::testing::WithParamInterface<OpenCornerCase> {};

TEST_P(OpenCorners, CornerTakesTheStrokeAtItsEnds)
{
    const OpenCornerCase& c = GetParam();
    draw({{kOpenCorner, c.seedKind}, {c.partner, c.partnerKind}});
    run();
    const bool joined = c.kind != c.seedKind;
    EXPECT_EQ(PadElements[1].Kind, c.kind);
    EXPECT_EQ(PadElements[2].Kind, joined ? KindAbsorbed : c.partnerKind);
    EXPECT_EQ(timesTraced(c.label), joined ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Set1, OpenCorners, ::testing::ValuesIn(kOpenCornerCases),
                         [](const auto& info) { return caseName(info); });

// ---- R1.66: a kind-53 bend, the falling stroke from its corner and a
// horizontal joining their feet, with up to two horizontals inside.

TEST_F(RuleSet1MoreRules, BendFallingStrokeAndFootMakeARadical)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int code;                  // 0: no radical from the rule
        std::vector<int> members;
    };
    const Drawn bend = {{{40, 60}, {100, 60}, {60, 140}}, 53};
    const Drawn fall = {{{102, 62}, {150, 140}}, 15};
    const Drawn foot = {{{62, 142}, {148, 142}}, 2};
    const Drawn inner1 = {{{115, 100}, {140, 100}}, 2};
    const Drawn inner2 = {{{115, 120}, {145, 120}}, 2};
    const Drawn away = {{{190, 10}, {190, 40}}, 1};
    const Row rows[] = {
        {"three strokes", {bend, fall, foot}, 1618, {1, 2, 3}},
        {"one horizontal inside", {bend, fall, foot, inner1}, 1, {1, 2, 3, 4}},
        {"two horizontals inside", {bend, fall, foot, inner1, inner2}, 510, {1, 2, 3, 4, 5}},
        {"foot not drawn third", {bend, fall, away, foot}, 0, {}},
        {"no foot", {bend, fall, away}, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.66"), row.code != 0 ? 1 : 0);
        if (row.code != 0) {
            const int r = radicalWithCode(row.code);
            ASSERT_NE(r, 0);
            EXPECT_EQ(membersOf(r), row.members);
        }
    }
}

// ---- R1.61: a small curl drawn right after a vertical, joining its two
// ends, closes into a loop (kind 66).

TEST_F(RuleSet1MoreRules, CurlJoiningTheEndsOfAVerticalMakesALoop)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int loopAt;   // element that becomes kind 66, 0 when none
    };
    const Drawn vertical = {{{100, 60}, {100, 120}}, 1};
    const Drawn curl = {{{101, 61}, {147, 33}, {102, 119}}, 3};
    const Row rows[] = {
        {"curl after the vertical", {vertical, curl}, 1},
        {"curl drawn first", {curl, vertical}, 0},
        {"curl too wide for the field", {vertical, {{{101, 61}, {151, 33}, {102, 119}}, 3}}, 0},
        {"curl ending short of the foot", {vertical, {{{101, 61}, {147, 33}, {102, 105}}, 3}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        const int kind1 = PadElements[1].Kind, kind2 = PadElements[2].Kind;
        run();
        EXPECT_EQ(timesTraced("R1.61"), row.loopAt != 0 ? 1 : 0);
        if (row.loopAt != 0) {
            EXPECT_EQ(PadElements[row.loopAt].Kind, 66);
            EXPECT_EQ(PadElements[3 - row.loopAt].Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(PadElements[1].Kind, kind1);
            EXPECT_EQ(PadElements[2].Kind, kind2);
        }
    }
}

// ---- R1.63: a wide frame holding two crosses side by side is radical 582.

TEST_F(RuleSet1MoreRules, FrameHoldingTwoCrossesMakesRadical582)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        std::vector<int> members;   // empty: no radical
        int traced;                 // R1.63 entries: the join, then the radical
    };
    const Drawn frame = {{{40, 60}, {160, 60}, {160, 150}}, 43};
    const Drawn openFrame = {frame.points, 20};
    const Drawn post = {{{40, 62}, {40, 150}}, 1};
    const Drawn left1 = {{{80, 80}, {60, 130}}, 3};
    const Drawn left2 = {{{130, 80}, {110, 130}}, 3};
    const Drawn right1 = {{{60, 85}, {85, 130}}, 4};
    const Drawn right2 = {{{110, 85}, {135, 130}}, 4};
    const Drawn extra = {{{90, 140}, {100, 140}}, 2};
    const Row rows[] = {
        {"two crosses", {frame, left1, left2, right1, right2}, {1}, 1},
        {"a fifth stroke inside", {frame, left1, left2, right1, right2, extra}, {}, 0},
        {"one cross only", {frame, left1, left2, right1}, {}, 0},
        // A kind-20 top first joins the vertical under its left end.
        {"open top with its left post", {openFrame, left1, left2, right1, right2, post}, {6, 1}, 2},
        {"open top without a post", {openFrame, left1, left2, right1, right2}, {1}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        const int r = radicalWithCode(582);
        EXPECT_EQ(r != 0, !row.members.empty());
        EXPECT_EQ(timesTraced("R1.63"), row.traced);
        if (r != 0) {
            EXPECT_EQ(membersOf(r), row.members);
        }
    }
}

// ---- R1.70: a falling stroke, two horizontals under its top, a kind-19
// stroke from its start and a dot at that stroke's end, drawn in that order,
// make radical 1792.

TEST_F(RuleSet1MoreRules, FiveStrokesEndingInADotMakeRadical1792)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    const Drawn fall = {{{60, 60}, {140, 140}}, 15};
    const Drawn upper = {{{70, 90}, {130, 90}}, 2};
    const Drawn lower = {{{70, 120}, {130, 120}}, 2};
    const Drawn bent = {{{62, 62}, {150, 62}, {125, 175}}, 19};
    const Drawn dot = {{{120, 170}, {130, 180}}, 4};
    const Row rows[] = {
        {"five strokes in order", {fall, upper, lower, bent, dot}, true},
        {"horizontals swapped", {fall, lower, upper, bent, dot}, false},
        {"dot away from the bent stroke's end", {fall, upper, lower, bent, {{{160, 100}, {170, 110}}, 4}}, false},
        {"bent stroke starting away from the falling stroke", {fall, upper, lower, {{{90, 40}, {150, 62}, {125, 175}}, 19}, dot},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        const int r = radicalWithCode(1792);
        EXPECT_EQ(r != 0, row.added);
        EXPECT_EQ(timesTraced("R1.70"), row.added ? 1 : 0);
        if (r != 0) {
            EXPECT_EQ(membersOf(r), (std::vector<int>{1, 2, 3, 4, 5}));
        }
    }
}

// ---- The left- and right-falling pair hanging from a horizontal, as the
// frame rule with falling strokes under its roof asks. Element 1 is the
// roof, element 2 the left-falling stroke asked about.

TEST_F(RuleSet1MoreRules, FallingPairHangsFromARoof)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int partner;   // 0: the test fails and leaves the partner alone
        int tag12 = 0;   // Tags[12] of element 2
    };
    const Drawn roof = {{{40, 60}, {160, 60}}, 2};
    const Drawn left = {{{80, 65}, {60, 120}}, 3};
    const Drawn right = {{{120, 65}, {140, 120}}, 4};
    const Row rows[] = {
        {"pair under the roof", {roof, left, right}, 3},
        {"right-falling stroke starting well below", {roof, left, {{{120, 95}, {140, 150}}, 4}}, 0},
        {"right-falling stroke left of the left one", {roof, left, {{{50, 65}, {70, 120}}, 4}}, 0},
        {"no right-falling stroke", {roof, left}, 0},
        {"third falling stroke ending between the legs", {roof, left, right, {{{130, 70}, {95, 110}}, 3}}, 0},
        {"horizontal across the left leg", {roof, left, right, {{{50, 90}, {130, 90}}, 2}}, 0},
        {"short horizontal beside the left leg", {roof, left, right, {{{50, 90}, {100, 90}}, 2}}, 3},
        {"kind-30 stroke marked 37 alone under the roof", {roof, {{{45, 70}, {155, 90}}, 30}}, 2, 37},
        {"kind-30 stroke without the mark", {roof, {{{45, 70}, {155, 90}}, 30}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        draw(row.elements);
        PadElements[2].Tags(12) = row.tag12;
        int partner = -5;
        EXPECT_EQ(FallersHangFromStroke(2, 1, partner), row.partner != 0);
        EXPECT_EQ(partner, row.partner != 0 ? row.partner : -5);
    }
}

// ---- R1.109: a falling stroke with a short stroke over its top and a wide
// right-falling stroke from its end (841, or 1215 with a cap over the top
// stroke), or alone with a vertical from its start (joined as kind 141).

TEST_F(RuleSet1MoreRules, FallingStrokeWithItsTopAndTail)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int code;                   // radical added, 0 for none
        std::vector<int> members;
        int kind1;                  // of element 1 afterwards
    };
    const Drawn fall = {{{60, 60}, {160, 140}}, 5};
    const Drawn top = {{{100, 20}, {100, 50}}, 1};
    const Drawn tail = {{{162, 141}, {230, 170}}, 4};
    const Drawn cap = {{{80, 15}, {120, 15}}, 2};
    const Drawn post = {{{62, 62}, {64, 120}}, 1};
    const Row rows[] = {
        {"top and tail", {fall, top, tail}, 841, {1, 2, 3}, KindAbsorbed},
        {"top, tail and a cap", {fall, top, tail, cap}, 1215, {1, 2, 3, 4}, KindAbsorbed},
        {"tail starting away from the end", {fall, top, {{{175, 160}, {230, 190}}, 4}}, 0, {}, 5},
        {"top left of the stroke's start", {fall, {{{40, 20}, {40, 50}}, 1}, tail}, 0, {}, 5},
        {"post from the start", {fall, post}, 0, {}, 141},
        {"post from the start with a stroke left over", {fall, post, {{{180, 20}, {220, 20}}, 2}}, 0, {}, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(PadElements[1].Kind, row.kind1);
        const bool fired = row.code != 0 || row.kind1 == 141;
        EXPECT_EQ(timesTraced("R1.109"), fired ? 1 : 0);
        if (row.code != 0) {
            const int r = radicalWithCode(row.code);
            ASSERT_NE(r, 0);
            EXPECT_EQ(membersOf(r), row.members);
        }
    }
}

// ---- R1.71: under a kind-32 roof crossed by a kind-14 stroke, a
// horizontal, the vertical under it and a left-falling stroke on each side
// make radical 1759; with a dot on the right, 431.

TEST_F(RuleSet1MoreRules, StrokesUnderARoofMakeRadical1759Or431)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int code;
        std::vector<int> members;
    };
    const Drawn roof = {{{40, 40}, {180, 40}, {170, 60}}, 32};
    const Drawn side = {{{170, 20}, {170, 200}}, 14};
    const Drawn bar = {{{60, 100}, {160, 100}}, 2};
    const Drawn post = {{{110, 105}, {110, 190}}, 1};
    const Drawn leftFall = {{{90, 120}, {60, 170}}, 3};
    const Drawn rightFall = {{{150, 120}, {120, 170}}, 3};
    const Drawn dot = {{{140, 140}, {148, 148}}, 4};
    const Row rows[] = {
        {"four strokes under the roof", {roof, side, bar, post, leftFall, rightFall}, 1759, {3, 4, 5, 6}},
        {"with a dot on the right", {roof, side, bar, post, leftFall, rightFall, dot}, 431, {4, 5, 7, 6}},
        {"no right-hand stroke", {roof, side, bar, post, leftFall}, 0, {}},
        {"no stroke across the roof", {roof, {{{200, 20}, {200, 200}}, 14}, bar, post, leftFall, rightFall}, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.71"), row.code != 0 ? 1 : 0);
        if (row.code != 0) {
            const int r = radicalWithCode(row.code);
            ASSERT_NE(r, 0);
            EXPECT_EQ(membersOf(r), row.members);
        }
    }
}

// ---- R1.72: two dot-like marks one over the other, with a vertical
// reaching past their middle between them and a second vertical down to
// the lower one's foot, join into one element of kind 156.

TEST_F(RuleSet1MoreRules, StackedMarksBetweenVerticalsJoin)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int survivor;   // 0 when nothing joins
    };
    const Drawn upperMark = {{{80, 60}, {120, 70}}, 18};
    const Drawn lowerMark = {{{80, 120}, {120, 130}}, 18};
    const Drawn middle = {{{100, 50}, {100, 110}}, 1};
    const Drawn outer = {{{150, 60}, {150, 135}}, 1};
    const Row rows[] = {
        {"upper mark first", {upperMark, lowerMark, middle, outer}, 1},
        {"lower mark first", {lowerMark, upperMark, middle, outer}, 2},
        {"no second vertical", {upperMark, lowerMark, middle}, 0},
        {"middle vertical stopping above the middle", {upperMark, lowerMark, {{{100, 50}, {100, 90}}, 1}, outer}, 0},
        {"marks of different widths", {upperMark, {{{60, 120}, {160, 130}}, 18}, middle, outer}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.72"), row.survivor != 0 ? 1 : 0);
        if (row.survivor != 0) {
            EXPECT_EQ(PadElements[row.survivor].Kind, 156);
            EXPECT_EQ(PadElements[3 - row.survivor].Kind, KindAbsorbed);
        } else {
            EXPECT_EQ(PadElements[1].Kind, 18);
            EXPECT_EQ(PadElements[2].Kind, 18);
        }
    }
}

// ---- R1.56: nine strokes in one order — three falling strokes onto a bent
// stroke under a short vertical, then a cross with two falling strokes from
// its centre — make radicals 429 and 121.

TEST_F(RuleSet1MoreRules, NineStrokesMakeTwoRadicals)
{
    const std::vector<Drawn> nine = {
        {{{65, 70}, {75, 95}}, 4},       // a
        {{{85, 70}, {95, 95}}, 4},       // b
        {{{140, 70}, {130, 95}}, 3},     // c
        {{{60, 102}, {60, 140}}, 1},     // d
        {{{60, 100}, {160, 140}}, 15},   // m
        {{{60, 150}, {160, 150}}, 2},    // e
        {{{110, 140}, {110, 200}}, 1},   // f
        {{{108, 155}, {80, 190}}, 3},    // g
        {{{112, 155}, {140, 190}}, 4},   // h
    };
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    std::vector<Drawn> noRightFall = nine;
    noRightFall[8] = {{{112, 155}, {100, 190}}, 3};
    std::vector<Drawn> narrowBase = nine;
    narrowBase[4] = {{{60, 100}, {90, 140}}, 15};
    std::vector<Drawn> swappedFalls = nine;
    std::swap(swappedFalls[0], swappedFalls[1]);
    const Row rows[] = {
        {"nine strokes in order", nine, true},
        {"last stroke falling to the left", noRightFall, false},
        {"base stroke taller than wide", narrowBase, false},
        {"first two falling strokes swapped", swappedFalls, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        const int top = radicalWithCode(429), cross = radicalWithCode(121);
        EXPECT_EQ(timesTraced("R1.56"), row.added ? 2 : 0);
        EXPECT_EQ(top != 0, row.added);
        EXPECT_EQ(cross != 0, row.added);
        if (row.added && top != 0 && cross != 0) {
            EXPECT_EQ(membersOf(top), (std::vector<int>{1, 2, 3, 4, 5}));
            EXPECT_EQ(membersOf(cross), (std::vector<int>{6, 7, 8, 9}));
        }
    }
}

// ---- R1.50: a hook crossed by a right-falling stroke near its foot, alone
// (1049), under a roof (1072), with a left-falling stroke from its top (896)
// or with one lying across its top (3647).

TEST_F(RuleSet1MoreRules, HookCrossedAtItsFoot)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        int code;   // 0: the rule does not fire
        std::vector<int> members;
    };
    // Down, along the foot, and up at the right end.
    const Drawn hook = {{{60, 60}, {60, 140}, {150, 140}, {155, 100}}, 8};
    const Drawn fall = {{{80, 70}, {160, 160}}, 4};
    const Drawn roof = {{{40, 50}, {120, 50}}, 2};
    const Drawn across = {{{110, 40}, {50, 65}}, 3};
    const Drawn fromTop = {{{62, 58}, {30, 100}}, 3};
    const Row rows[] = {
        {"hook and falling stroke", {hook, fall}, 1049, {1, 2}},
        {"under a roof", {hook, fall, roof}, 1072, {1, 2, 3}},
        {"left-falling stroke from the top", {hook, fall, fromTop}, 896, {1, 2, 3}},
        {"left-falling stroke across the top", {hook, fall, across}, 3647, {1, 2, 3}},
        {"falling stroke crossing next to the right end", {hook, {{{120, 100}, {170, 145}}, 4}}, 0, {}},
        {"falling stroke ending well below the foot", {hook, {{{80, 70}, {190, 200}}, 4}}, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(timesTraced("R1.50"), row.code != 0 ? 1 : 0);
        if (row.code != 0) {
            const int r = radicalWithCode(row.code);
            ASSERT_NE(r, 0);
            EXPECT_EQ(membersOf(r), row.members);
        }
    }
}

TEST_F(RuleSet1MoreRules, HookRadicalKeepsBothTops)
{
    draw({{{{60, 60}, {60, 140}, {150, 140}, {155, 100}}, 8}, {{{80, 70}, {160, 160}}, 4}});
    run();
    const int r = radicalWithCode(1049);
    ASSERT_NE(r, 0);
    EXPECT_TRUE(closeTo(RecognizedRadicals[r].KeyPointA, {60, 60}, 0));
    EXPECT_TRUE(closeTo(RecognizedRadicals[r].KeyPointB, {80, 70}, 0));
}

// ---- R1.73 at its simplest: two kind-53 bends side by side and a kind-156
// element at the right one's corner stand for the whole frame (radical 88),
// its first reference point the left bend's top.

TEST_F(RuleSet1MoreRules, TwoBendsAndAJoinedFrameMakeRadical88)
{
    struct Row {
        const char* name;
        std::vector<Drawn> elements;
        bool added;
    };
    const Drawn leftBend = {{{60, 60}, {60, 140}, {100, 140}}, 53};
    const Drawn rightBend = {{{120, 62}, {150, 62}, {150, 140}}, 53};
    const Drawn joined = {{{100, 64}, {190, 64}, {190, 135}}, 156};
    const Row rows[] = {
        {"bends and joined frame", {leftBend, rightBend, joined}, true},
        {"joined frame starting above the right bend", {leftBend, rightBend, {{{100, 55}, {190, 55}, {190, 135}}, 156}},
         false},
        {"joined frame too short", {leftBend, rightBend, {{{100, 64}, {190, 64}, {190, 100}}, 156}}, false},
        {"no joined frame", {leftBend, rightBend}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        const int r = radicalWithCode(88);
        EXPECT_EQ(r != 0, row.added);
        EXPECT_EQ(timesTraced("R1.73"), row.added ? 1 : 0);
        if (r != 0) {
            // The joined frame stands in for all three bars and each bend
            // for its own partner, so members repeat in argument order.
            EXPECT_EQ(membersOf(r), (std::vector<int>{1, 2, 3, 3, 3, 3, 1, 2}));
            EXPECT_TRUE(closeTo(RecognizedRadicals[r].KeyPointA, {60, 60}, 0));
        }
    }
}

}  // namespace
