// Orienting strokes by shape and by kind.

#include "RecogniserTestSupport.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class StrokeDirection : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

TEST_F(StrokeDirection, OrientByShape)
{
    struct Case {
        const char* drawn;
        std::vector<int> lengths;
        const char* after;
    } cases[] = {
        {"U", {80}, "D"},                 // rule B: drawn upward, taller than wide
        {"L", {80}, "R"},                 // rule A: drawn right to left
        {"H", {60}, "E"},                 // rule A turns a down-left stroke; its kind turns it back
        {"E", {60}, "E"},                 // rightward and no taller than wide: kept
        {"W", {60}, "A"},                 // up-left: rule A
        {"RL", {60, 60}, "RL"},           // turns straight back at the start
        {"DRUD", {60, 20, 70, 40}, "DRUD"},  // ends turning straight back
        {"LD", {60, 20}, "UR"},           // rule A: mostly leftward and wide
        {"UL", {80, 10}, "RD"},           // rule B
        {"DL", {80, 10}, "DL"},           // ends below its start and is tall: kept
    };
    for (const Case& c : cases) {
        FreshPad();
        ElementFromLetters(1, c.drawn, c.lengths);
        OrientStroke(1);
        EXPECT_EQ(GetStrokeDirections(1), c.after) << c.drawn;
    }
}

TEST_F(StrokeDirection, ReversalKeepsBoxAndPenDownPoint)
{
    ElementFromLetters(1, "UL", {80, 10});
    PadElements[1].PenDownPoint = {100, 100};
    const TPadElement before = PadElements[1];
    OrientStroke(1);
    const TPadElement& after = PadElements[1];
    EXPECT_EQ(after.Vertices[1], before.Vertices[3]);
    EXPECT_EQ(after.OutlinePoints[1], before.OutlinePoints[3]);
    EXPECT_EQ(after.OutlinePoints[4].X, OutlineEndX);
    EXPECT_EQ(after.Leftmost, before.Leftmost);
    EXPECT_EQ(after.Topmost, before.Topmost);
    EXPECT_EQ(after.PenDownPoint, before.PenDownPoint);
}

TEST_F(StrokeDirection, NormaliseByKind)
{
    struct Case {
        int kind;
        const char* drawn;
        const char* after;
    } cases[] = {
        {1, "U", "D"},   {1, "D", "D"},   {3, "E", "H"},   {4, "W", "A"},   {141, "U", "D"},
        {2, "L", "R"},   {2, "R", "R"},   {19, "LD", "UR"}, {83, "L", "R"},
        {54, "DR", "LU"}, {54, "HR", "HR"}, {55, "RH", "RH"},
        {6, "U", "U"},   {145, "L", "L"},  // kinds without a direction rule
    };
    for (const Case& c : cases) {
        FreshPad();
        ElementFromLetters(1, c.drawn);
        PadElements[1].Kind = std::uint8_t(c.kind);
        NormalizeStrokeDirection(1);
        EXPECT_EQ(GetStrokeDirections(1), c.after) << "kind " << c.kind << " drawn " << c.drawn;
    }
    // Kind 54 whose first two segments are axis types is reversed on every call.
    ElementFromLetters(1, "DRD");
    PadElements[1].Kind = 54;
    NormalizeStrokeDirection(1);
    EXPECT_EQ(GetStrokeDirections(1), "ULU");
    NormalizeStrokeDirection(1);
    EXPECT_EQ(GetStrokeDirections(1), "DRD");
}

TEST_F(StrokeDirection, SetElementKindNormalisesAndStamps)
{
    ElementFromLetters(1, "L");
    PadElements[1].Kind = 3;
    RecognitionPass = 4;
    AssemblyChanged = false;
    SetElementKind(1, 2);
    EXPECT_EQ(PadElements[1].SavedKind, 3);
    EXPECT_EQ(PadElements[1].Kind, 2);
    EXPECT_EQ(GetStrokeDirections(1), "R");
    EXPECT_EQ(PadElements[1].PassStamp, 4);
    EXPECT_TRUE(AssemblyChanged);
}

}  // namespace
