// Building a stroke from pen points, weeding, and the drawing scale.

#include "RecogniserTestSupport.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCompletion.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

std::vector<PadPoint> outlineOf(int n)
{
    std::vector<PadPoint> v;
    for (int i = 1; i <= VertexSlotCount && PadElements[n].OutlinePoints[i].X != OutlineEndX; ++i)
        v.push_back(PadElements[n].OutlinePoints[i]);
    return v;
}

std::vector<PadPoint> verticesOf(int n)
{
    std::vector<PadPoint> v;
    for (int i = 1; i <= PadElements[n].VertexCount; ++i)
        v.push_back(PadElements[n].Vertices[i]);
    return v;
}

class StrokeCompletion : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
    int build(const std::vector<PadPoint>& points)
    {
        SetPenPoints(points);
        BuildStrokeFromPenPoints();
        return PadElementCount;
    }
};

TEST_F(StrokeCompletion, OnePixelJogCountsAsOneDiagonalStep)
{
    const int n = build({{10, 10}, {11, 10}, {11, 11}, {11, 40}});
    const TPadElement& e = PadElements[n];
    // As built: the jog's middle point is the first vertex, typed diagonal.
    EXPECT_EQ(outlineOf(n), (std::vector<PadPoint>{{11, 10}, {11, 11}, {11, 40}}));
    EXPECT_EQ(e.Kind, 4);
    EXPECT_EQ(e.PenDownPoint, (PadPoint{10, 10}));
    EXPECT_EQ(e.Leftmost, (PadPoint{11, 10}));
    // Weeding retypes the jog as vertical and joins the two verticals.
    EXPECT_EQ(verticesOf(n), (std::vector<PadPoint>{{11, 10}, {11, 40}}));
    EXPECT_EQ(GetStrokeDirections(n), "D");
}

TEST_F(StrokeCompletion, JogRulesOnEveryAxis)
{
    struct Case {
        std::vector<PadPoint> points;
        int firstKind;   // the type the jog gives segment 1
    } cases[] = {
        {{{50, 50}, {51, 50}, {52, 51}, {52, 90}}, 2},   // the third point is not the jog's corner
        {{{50, 50}, {51, 50}, {51, 51}, {90, 51}}, 4},   // right, down: down-right
        {{{50, 50}, {51, 50}, {51, 49}, {90, 49}}, 3},   // right, up: up-right
        {{{50, 50}, {49, 50}, {49, 51}, {10, 51}}, 3},   // left, down: down-left
        {{{50, 50}, {49, 50}, {49, 49}, {10, 49}}, 4},   // left, up: up-left
        {{{50, 50}, {50, 49}, {51, 49}, {51, 10}}, 3},   // up, right
        {{{50, 50}, {50, 51}, {49, 51}, {49, 90}}, 3},   // down, left
        {{{50, 50}, {52, 50}, {52, 51}, {90, 51}}, 2},   // a two-pixel step is no jog
    };
    for (const Case& c : cases) {
        FreshPad();
        const int n = build(c.points);
        EXPECT_EQ(PadElements[n].Kind, c.firstKind) << "first point (" << c.points[1].X << "," << c.points[1].Y << ")";
    }
}

TEST_F(StrokeCompletion, ThirtyPixelVertexRuleThenJoinedByWeeding)
{
    const int n = build(PenPath({{10, 100}, {110, 100}}));
    EXPECT_EQ(outlineOf(n), (std::vector<PadPoint>{{10, 100}, {41, 100}, {72, 100}, {103, 100}, {110, 100}}));
    EXPECT_EQ(verticesOf(n), (std::vector<PadPoint>{{10, 100}, {110, 100}}));
    EXPECT_EQ(PadElements[n].Kind, 2);
    EXPECT_EQ(StrokeLength(n), 100);
}

TEST_F(StrokeCompletion, RepeatedEndPointsAreDropped)
{
    const int n = build({{20, 20}, {20, 20}, {20, 60}, {20, 60}});
    EXPECT_EQ(PenPointCount, 3);   // the repeated last point is gone for good
    EXPECT_EQ(verticesOf(n), (std::vector<PadPoint>{{20, 20}, {20, 60}}));
}

TEST_F(StrokeCompletion, ClickGivesASingleVertex)
{
    const int n = build({{30, 30}, {30, 30}});
    EXPECT_EQ(PadElements[n].VertexCount, 1);
    EXPECT_EQ(PadElements[n].Kind, 0);
}

TEST_F(StrokeCompletion, PolylineNeverReachesTheAuxiliarySlots)
{
    // A zigzag whose every step changes direction: one vertex per pen point.
    std::vector<PadPoint> points;
    for (int i = 0; i < 2000; ++i)
        points.push_back({50 + (i % 2) * 3, 10 + i / 10});
    const int n = build(points);
    const TPadElement& e = PadElements[n];
    EXPECT_LE(e.VertexCount, MaxPolylineVertices);
    EXPECT_EQ(outlineOf(n).size(), size_t(MaxPolylineVertices));
    for (int slot = 470; slot <= 500; ++slot)
        EXPECT_EQ(e.Vertices[slot], (PadPoint{0, 0})) << "slot " << slot;
}

TEST_F(StrokeCompletion, StaircaseBecomesOneDiagonal)
{
    std::vector<PadPoint> points;
    for (int i = 0; i < 40; ++i) {
        points.push_back({20 + i, 20 + i});
        points.push_back({21 + i, 20 + i});
    }
    const int n = build(points);
    EXPECT_EQ(GetStrokeDirections(n), "A");
}

TEST_F(StrokeCompletion, CornersSurviveWeeding)
{
    struct Case {
        std::vector<PadPoint> corners;
        const char* directions;
    } cases[] = {
        {{{40, 40}, {160, 40}, {160, 160}}, "RD"},
        {{{40, 40}, {40, 160}, {160, 160}}, "DR"},
        {{{40, 40}, {160, 40}, {160, 160}, {40, 160}}, "RDL"},
        {{{120, 30}, {40, 150}}, "H"},
        {{{40, 30}, {160, 150}}, "A"},
        {{{40, 150}, {160, 30}}, "E"},
        {{{160, 150}, {40, 30}}, "W"},
        {{{120, 30}, {40, 150}, {160, 150}}, "HR"},
    };
    for (const Case& c : cases) {
        FreshPad();
        const int n = build(PenPath(c.corners));
        EXPECT_EQ(GetStrokeDirections(n), c.directions);
    }
}

TEST_F(StrokeCompletion, DrawingSizeIsTwiceTheLargerExtentCappedByTheField)
{
    ElementFromLetters(1, "R", 30, {50, 50});
    ElementFromLetters(2, "D", 40, {60, 40});
    ComputeDrawingSize();
    EXPECT_EQ(DrawingSize, 80);   // 2 x max(30, 40)
    EXPECT_EQ(DrawingUnit, 4);
    ElementFromLetters(3, "R", 200, {10, 10});
    ComputeDrawingSize();
    EXPECT_EQ(DrawingSize, 236);  // capped by the field width
    EXPECT_EQ(DrawingUnit, 11);
    // Deleted strokes do not count; with none left the size is negative.
    for (int n = 1; n <= 3; ++n)
        PadElements[n].Kind = KindDeleted;
    ComputeDrawingSize();
    EXPECT_EQ(DrawingSize, -2 * 236);
}

}  // namespace

namespace {

class Weeding : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

TEST_F(Weeding, ClassifierModes)
{
    struct Case {
        const char* name;
        const char* letters;
        std::vector<int> lengths;
        int kind;
        int mode;
        const char* after;
    } cases[] = {
        // Mode 10 runs every block: short wiggles go and the runs join.
        {"short wiggles", "RERA", {40, 4, 40, 4}, 5, 10, "R"},
        {"kind 19 kept short", "RDR", {30, 30, 30}, 19, 10, "RDR"},
        // Mode 3 drops a flat joint between an axis run and a long diagonal.
        {"flat joint", "DA", {60, 3}, 1, 3, "D"},
        // Mode 2 drops short segments more boldly than mode 1.
        {"short end, mode 2", "RDR", {60, 6, 60}, 2, 2, "R"},
        {"unknown mode", "RDR", {60, 6, 60}, 2, 7, "RDR"},
    };
    for (const Case& c : cases) {
        FreshPad();
        ElementFromLetters(1, c.letters, c.lengths);
        PadElements[1].Kind = std::uint8_t(c.kind);
        WeedStroke(1, c.mode);
        EXPECT_EQ(GetStrokeDirections(1), c.after) << c.name;
    }
}

TEST_F(Weeding, TrimsTheEndsTheLastMatchSkipped)
{
    ElementFromLetters(1, "RDAL", {5, 60, 60, 5});
    PatternLeadSkip = 1;
    PatternTrailSkip = 1;
    WeedStroke(1, 20);
    EXPECT_EQ(PadElements[1].VertexCount, 3);
    EXPECT_EQ(PadElements[1].Vertices[1], (PadPoint{100, 100}));
    EXPECT_EQ(PadElements[1].Vertices[2], (PadPoint{105, 160}));
    EXPECT_EQ(PadElements[1].Vertices[3], (PadPoint{160, 220}));
}

}  // namespace
