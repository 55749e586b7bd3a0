// Spans, nearness, distances, lengths, angles and the raster of a stroke.

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class ElementGeometry : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

TEST_F(ElementGeometry, NearBySizeUsesTruncatedFractions)
{
    struct Case {
        int drawingSize, a, b, d;
        bool near;
    } cases[] = {
        {200, 10, 20, 20, false},   // 10 is not below 200 div 20
        {220, 10, 20, 20, true},    // limit 11
        {219, 10, 20, 20, false},   // 219 div 20 = 10
        {200, 20, 10, 20, false},   // symmetric
        {200, 0, 0, 0, false},      // no divisor, no nearness
    };
    for (const Case& c : cases) {
        DrawingSize = c.drawingSize;
        EXPECT_EQ(IsNearBySize(c.a, c.b, c.d), c.near) << c.drawingSize;
    }
}

TEST_F(ElementGeometry, SpansAndBoxes)
{
    const PadPoint q{10, 10}, r{110, 60};
    EXPECT_TRUE(XInsideSpan({11, 0}, q, r, 0));
    EXPECT_FALSE(XInsideSpan({10, 0}, q, r, 0));      // on the end: outside
    EXPECT_FALSE(XInsideSpan({110, 0}, r, q, 0));     // order of the bounds does not matter
    EXPECT_FALSE(XInsideSpan({15, 0}, q, r, 10));     // a tenth (10) off each end
    EXPECT_TRUE(XInsideSpan({21, 0}, q, r, 10));
    EXPECT_TRUE(XInsideSpan({5, 0}, q, r, -10));      // a negative divisor widens
    EXPECT_TRUE(YInsideSpan({0, 12}, q, r, 0));
    // (20, -5): a twentieth narrower in X, a fifth wider in Y.
    EXPECT_FALSE(PointInsideBox({14, 30}, q, r, 20, -5));
    EXPECT_TRUE(PointInsideBox({16, 30}, q, r, 20, -5));
    EXPECT_TRUE(PointInsideBox({50, 1}, q, r, 20, -5));
    EXPECT_FALSE(PointInsideBox({50, -1}, q, r, 20, -5));
    EXPECT_TRUE(PointBetweenPoints({5, 5}, {0, 0}, {10, 10}, {0, 0}, {10, 10}));
    EXPECT_FALSE(PointBetweenPoints({5, 5}, {10, 10}, {0, 0}, {0, 0}, {10, 10}));   // bounds used as passed
}

TEST_F(ElementGeometry, PointTests)
{
    DrawingSize = 200;
    EXPECT_EQ(PointDistance({0, 0}, {1, 2}), 2);
    EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(PointDistance({0, 0}, {1, 1}), 1);
    EXPECT_TRUE(PointsAdjacent({0, 0}, {7, -7}));
    EXPECT_FALSE(PointsAdjacent({0, 0}, {8, 0}));
    EXPECT_TRUE(PointsCoincide({0, 0}, {1, 1}));
    EXPECT_FALSE(PointsCoincide({0, 0}, {2, 0}));
    EXPECT_TRUE(PointsNear({0, 0}, {9, 9}));
    EXPECT_FALSE(PointsNear({0, 0}, {10, 0}));
    EXPECT_TRUE(PointsRoughlyNear({0, 0}, {19, 19}));
    EXPECT_TRUE(PointsNearLoosely({0, 0}, {9, 27}));   // X by 20, Y by 7
    EXPECT_FALSE(PointsNearLoosely({0, 0}, {20, 29}));
}

TEST_F(ElementGeometry, ExtentsAndCentre)
{
    ElementFromLetters(1, "RD", {5, 40}, {3, 10});
    EXPECT_EQ(ElementWidth(1), 5);
    EXPECT_EQ(ElementHeight(1), 40);
    EXPECT_EQ(ElementCentre(1), (PadPoint{5, 30}));
    EXPECT_TRUE(IsTallElement(1));
    EXPECT_FALSE(IsWideElement(1));
    EXPECT_EQ(ElementWidthPart(1, 2), 2);
    EXPECT_TRUE(IsTinyElement(1, 1) == false);   // 40 high is not tiny
    ElementFromLetters(2, "R", 10);
    EXPECT_TRUE(IsTinyElement(2, 20));
    EXPECT_FALSE(IsTinyElement(2, 30));          // 30 x 10 exceeds the field
    PadElementCount = 2;
    PadElements[2].Kind = 146;
    EXPECT_FALSE(IsActiveElement(2));
    EXPECT_TRUE(IsRecognizedElement(2));
    PadElements[2].Kind = 145;
    EXPECT_FALSE(IsRecognizedElement(2));
    EXPECT_FALSE(IsRecognizedElement(3));
}

TEST_F(ElementGeometry, LengthsAreCachedUntilCleared)
{
    ElementFromLetters(1, "RA", {30, 10});
    EXPECT_EQ(SegmentLength(1, 1), 30);
    EXPECT_EQ(SegmentLength(1, 2), 14);   // Euclidean, rounded
    EXPECT_EQ(SegmentLength(1, 0), 0);
    EXPECT_EQ(SegmentLength(1, 3), 0);
    EXPECT_EQ(StrokeLength(1), 44);
    EXPECT_EQ(PadElements[1].CachedLength(), -44);
    PadElements[1].OutlinePoints[2] = {500, 500};   // served from the cache
    EXPECT_EQ(StrokeLength(1), 44);
    PadElements[1].CachedLength() = 0;              // as a merge clears it
    EXPECT_GT(StrokeLength(1), 44);
}

TEST_F(ElementGeometry, Angles)
{
    ElementFromLetters(1, "RR");
    EXPECT_NEAR(AngleAtVertex(1, 2), 3.1416, 1e-6);
    ElementFromLetters(1, "DD");
    EXPECT_NEAR(AngleAtVertex(1, 2), 3.1416, 1e-4);
    ElementFromLetters(1, "RD");
    EXPECT_NEAR(AngleAtVertex(1, 2), 1.5708, 1e-4);
    ElementFromLetters(1, "RL");
    EXPECT_NEAR(AngleAtVertex(1, 2), 0.0, 1e-4);
    ElementFromLetters(1, "AA");
    EXPECT_NEAR(AngleAtVertex(1, 2), 3.1416, 1e-4);
    ElementFromLetters(1, "H");
    EXPECT_GT(SegmentAngle(1, 2), 1.5708);   // falling to the left
    ElementFromLetters(1, "A");
    EXPECT_LT(SegmentAngle(1, 2), 1.5708);   // falling to the right
    ElementFromLetters(1, "H");
    EXPECT_NEAR(StrokeChordAngle(1), 3.1416 - 0.7854, 1e-4);
}

TEST_F(ElementGeometry, RasterAndDistances)
{
    ElementFromLetters(1, "R", 3);
    PadElements[1].Vertices[2] = {103, 101};
    PadElements[1].OutlinePoints[2] = {103, 101};
    PadElements[1].Rightmost = {103, 101};
    PadElements[1].Bottommost = {103, 101};
    RasteriseStroke(1, StrokeRaster);
    EXPECT_EQ(StrokeRaster[1], (PadPoint{100, 100}));
    EXPECT_EQ(StrokeRaster[2], (PadPoint{101, 100}));
    EXPECT_EQ(StrokeRaster[3], (PadPoint{102, 101}));
    EXPECT_EQ(StrokeRaster[4], (PadPoint{103, 101}));
    EXPECT_EQ(StrokeRaster[5].X, OutlineEndX);

    ElementFromLetters(2, "D", 100, {50, 20});
    EXPECT_EQ(DistanceToStroke({60, 70}, 2), 10);
    // (50, 67) is 10.44 away, which rounds to 10 too: the first of equals wins.
    EXPECT_EQ(NearestStrokePoint, (PadPoint{50, 67}));
    // Near an end, the interior distance ignores the end's twentieth.
    EXPECT_EQ(DistanceToStroke({50, 18}, 2), 2);
    EXPECT_EQ(DistanceToStrokeInterior({50, 18}, 2), 7);
}

TEST_F(ElementGeometry, TraceFindsTheExtremeBetweenTwoPoints)
{
    ElementFromLetters(1, "RDL", {40, 40, 40}, {20, 20});
    PadPoint p;
    TraceStrokeFromPoint(1, {20, 20}, {20, 60}, 'R', p);
    EXPECT_EQ(p.X, 60);
    TraceStrokeFromPoint(1, {20, 20}, {60, 40}, 'B', p);
    EXPECT_EQ(p, (PadPoint{60, 38}));   // stops where the walk meets the stop point
    TraceStrokeFromPoint(1, {0, 0}, {20, 60}, 'R', p);
    EXPECT_EQ(p, (PadPoint{0, 0}));   // the start is not on the stroke
}

TEST_F(ElementGeometry, TracingFromAPointBackToItFollowsTheLoop)
{
    // A closed square drawn from its top left corner: start and stop are
    // the same point, the first of the raster, and the walk goes round.
    ElementFromLetters(1, "RDLU", {40, 40, 40, 40}, {20, 20});
    PadPoint p;
    TraceStrokeFromPoint(1, {20, 20}, {20, 20}, 'B', p);
    EXPECT_EQ(p.Y, 60);
    TraceStrokeFromPoint(1, {20, 20}, {20, 20}, 'R', p);
    EXPECT_EQ(p.X, 60);
}

TEST_F(ElementGeometry, EndsMeet)
{
    DrawingSize = 200;
    ElementFromLetters(1, "D", 60, {50, 20});
    ElementFromLetters(2, "R", 60, {52, 82});
    EXPECT_TRUE(EndsMeet(1, 2, 2, 1));
    EXPECT_FALSE(EndsMeet(1, 1, 2, 1));
    EXPECT_FALSE(EndsMeet(1, 2, 1, 2));   // an element never meets itself
    ElementFromLetters(3, "R", 60, {58, 88});
    EXPECT_FALSE(EndsMeet(1, 2, 3, 1));   // 8 apart, not drawn one after the other
    EXPECT_TRUE(EndsMeetLoosely(1, 2, 3, 1));
}

}  // namespace
