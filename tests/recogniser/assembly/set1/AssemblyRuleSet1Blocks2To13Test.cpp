// Assembly set 1, blocks 2 to 13: single strokes re-kinded or merged by
// their neighbours, and the frame of a horizontal with two legs, two inner
// strokes and a closing stroke.

#include "RuleSet1TestSupport.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserTrace.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace recogniser;
using namespace rectest;

namespace {

struct TaggedDrawn {
    std::vector<PadPoint> points;
    int kind;
    int subCode = 0;   // Tags[3]
};

class RuleSet1Blocks2To13 : public RuleSet1Test {
protected:
    static void draw(const std::vector<TaggedDrawn>& elements)
    {
        int n = 0;
        for (const TaggedDrawn& d : elements) {
            ElementFromPoints(++n, d.points, d.kind);
            PadElements[n].Tags(3) = d.subCode;
        }
        PadElementCount = n;
    }
};

// The seed is element 1; `label` fires when the kind changes.
struct RekindCase {
    const char* name;
    std::vector<TaggedDrawn> elements;
    int expectedKind;
    int expectedSavedKind;
    const char* label;
};
void PrintTo(const RekindCase& c, std::ostream* os) { *os << c.name; }

const RekindCase kRekindCases[] = {
    {"short stroke crossed by the next right-falling stroke", {{{{100, 50}, {92, 100}}, 98}, {{{85, 55}, {110, 98}}, 4}},
     5, 0, "R1.22"},
    {"the last element has no successor to cross", {{{{85, 55}, {110, 98}}, 4}, {{{100, 50}, {92, 100}}, 98}}, 4, 0,
     "R1.22"},
    {"right-falling stroke hanging from a vertical", {{{{60, 60}, {120, 120}}, 4, 1779}, {{{58, 55}, {58, 150}}, 1}},
     20, 4, "R1.23"},
    {"flat kind-98 stroke from a vertical", {{{{60, 60}, {150, 80}}, 98}, {{{58, 55}, {58, 150}}, 1}}, 10, 98,
     "R1.23"},
    {"steep kind-98 stroke from a vertical", {{{{60, 60}, {100, 120}}, 98}, {{{58, 55}, {58, 150}}, 1}}, 15, 98,
     "R1.23"},
    {"kind-98 stroke ending on a horizontal", {{{{100, 50}, {100, 120}}, 98}, {{{40, 120}, {98, 120}}, 2}}, 20, 98,
     "R1.23"},
    {"kind-98 stroke ending short of a flat right-falling stroke",
     {{{{100, 50}, {96, 120}}, 98}, {{{40, 110}, {98, 120}}, 4}}, 98, 0, "R1.23"},
    {"kind-98 stroke alone", {{{{100, 50}, {100, 120}}, 98}}, 98, 0, "R1.23"},
    {"element with something above and nothing below", {{{{80, 100}, {120, 110}}, 169}, {{{70, 50}, {130, 50}}, 2}},
     167, 0, "R1.31"},
    {"element with something above and below",
     {{{{80, 100}, {120, 110}}, 169}, {{{70, 50}, {130, 50}}, 2}, {{{70, 150}, {130, 150}}, 2}}, 169, 0, "R1.31"},
    {"element alone on the pad", {{{{80, 100}, {120, 110}}, 169}}, 169, 0, "R1.31"},
};

class Rekindings : public RuleSet1Blocks2To13, public ::testing::WithParamInterface<RekindCase> {};

TEST_P(Rekindings, SeedGetsTheKindItsNeighboursShow)
{
    const RekindCase& c = GetParam();
    draw(c.elements);
    const int kindBefore = PadElements[1].Kind;
    run();
    EXPECT_EQ(PadElements[1].Kind, c.expectedKind);
    EXPECT_EQ(PadElements[1].SavedKind, c.expectedSavedKind);
    EXPECT_EQ(timesTraced(c.label) > 0, c.expectedKind != kindBefore);
    // A direct write: the driver is not told to run another pass.
    EXPECT_FALSE(AssemblyChanged);
}

INSTANTIATE_TEST_SUITE_P(Set1, Rekindings, ::testing::ValuesIn(kRekindCases), [](const auto& info) {
    std::string s = std::to_string(info.index) + "_";
    for (const char* p = info.param.name; *p; ++p)
        s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
});

// R1.25 takes the first element that is a partner either way: the vertical
// under the falling stroke's end, drawn first, is the partner, not the
// vertical at its left drawn later; the upright between the two ends then
// keeps the stroke as it is. Without the first vertical the left one is
// the partner and nothing stands between: kind 19.
TEST_F(RuleSet1Blocks2To13, TheFirstPartnerOfEitherKindIsTaken)
{
    const TaggedDrawn underEnd{{{131, 100}, {131, 138}}, 1}, falling{{{100, 60}, {130, 140}}, 4, 457};
    const TaggedDrawn left{{{70, 62}, {70, 138}}, 1}, upright{{{125, 50}, {125, 110}}, 1};
    struct Row {
        const char* name;
        std::vector<TaggedDrawn> elements;
        int seed;
        int kind;
    } rows[] = {
        {"a vertical under its end drawn first", {underEnd, falling, left, upright}, 2, 4},
        {"only the vertical at its left", {falling, left, upright}, 1, 19},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshPad(200);
        ClearTrace();
        draw(row.elements);
        run();
        EXPECT_EQ(PadElements[row.seed].Kind, row.kind);
    }
}

TEST_F(RuleSet1Blocks2To13, AKindNineteenStrokeLosesItsSubCode)
{
    draw({{{{60, 60}, {120, 120}}, 19, 457}});
    run();
    EXPECT_EQ(PadElements[1].Tags(3), 0);
    EXPECT_EQ(timesTraced("R1.24"), 1);
}

// A vertical and the short flick drawn up from its foot become one hooked
// vertical, unless a left-falling stroke drawn after them ends at that foot.
TEST_F(RuleSet1Blocks2To13, AFlickAtAVerticalsFootMakesAHookedVertical)
{
    for (const bool fallerAfter : {false, true}) {
        SCOPED_TRACE(fallerAfter);
        FreshPad(200);
        ClearTrace();
        std::vector<TaggedDrawn> e = {{{{100, 40}, {100, 140}}, 1}, {{{100, 140}, {92, 132}}, 4}};
        if (fallerAfter)
            e.push_back({{{130, 80}, {102, 142}}, 3});
        draw(e);
        run();
        EXPECT_EQ(PadElements[1].Kind, fallerAfter ? 1 : 16);
        EXPECT_EQ(PadElements[2].Kind, fallerAfter ? 4 : KindAbsorbed);
        EXPECT_EQ(timesTraced("R1.32"), fallerAfter ? 0 : 1);
    }
}

TEST_F(RuleSet1Blocks2To13, ADotAndTheFallingStrokeFromItsEndMerge)
{
    draw({{{{100, 50}, {105, 58}}, 26}, {{{106, 60}, {70, 110}}, 3}});
    run();
    EXPECT_EQ(PadElements[1].Kind, 51);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(timesTraced("R1.27"), 1);
}

// The frame: top horizontal, two legs, two inner horizontals, bottom.
std::vector<TaggedDrawn> frame(bool rightLegFirst, bool secondInner)
{
    std::vector<TaggedDrawn> e = {{{{60, 50}, {140, 50}}, 2}};
    const TaggedDrawn left{{{66, 52}, {66, 150}}, 1}, right{{{134, 52}, {134, 150}}, 1};
    e.push_back(rightLegFirst ? right : left);
    e.push_back(rightLegFirst ? left : right);
    e.push_back({{{68, 85}, {132, 85}}, 2});
    if (secondInner)
        e.push_back({{{68, 115}, {132, 115}}, 2});
    e.push_back({{{62, 148}, {138, 148}}, 2});
    return e;
}

TEST_F(RuleSet1Blocks2To13, AFrameWithTwoInnerStrokesIsOneRadicalWithItsLegsInOrder)
{
    for (const bool rightLegFirst : {false, true}) {
        SCOPED_TRACE(rightLegFirst);
        FreshPad(200);
        ClearTrace();
        draw(frame(rightLegFirst, true));
        const PadPoint rightFoot = PadElements[rightLegFirst ? 2 : 3].Bottommost;
        const PadPoint bottomFoot = PadElements[6].Bottommost;
        run();
        ASSERT_EQ(RecognizedRadicals[1].Code, 246);
        const std::vector<int> legs = rightLegFirst ? std::vector<int>{3, 2} : std::vector<int>{2, 3};
        EXPECT_EQ(membersOf(1), (std::vector<int>{1, legs[0], legs[1], 4, 5, 6}));
        EXPECT_EQ(RecognizedRadicals[1].KeyPointA, rightFoot);
        EXPECT_EQ(RecognizedRadicals[1].KeyPointB, bottomFoot);
        EXPECT_EQ(timesTraced("R1.33"), 1);
    }
}

// One inner horizontal is a different radical: the inner horizontal cannot
// serve as both inner strokes.
TEST_F(RuleSet1Blocks2To13, AFrameWithOneInnerStrokeIsNotTheTwoStrokeFrame)
{
    draw(frame(false, false));
    run();
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
    EXPECT_EQ(timesTraced("R1.33"), 0);
}

// A stroke standing beside the right leg inside the frame spoils it.
TEST_F(RuleSet1Blocks2To13, AFrameWithAThirdLegIsNotTaken)
{
    std::vector<TaggedDrawn> e = frame(false, true);
    e.push_back({{{110, 55}, {110, 148}}, 1});
    draw(e);
    run();
    EXPECT_EQ(RecognizedRadicals[1].Code, 0);
}

}  // namespace
