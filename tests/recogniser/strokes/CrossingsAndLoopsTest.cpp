// Crossing points of strokes and the closed-loop test the builder uses.

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace recogniser;
using namespace rectest;

namespace {

class CrossingsAndLoops : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

TEST_F(CrossingsAndLoops, CrossingStrokesAndTheCache)
{
    ElementFromLetters(1, "D", 100, {100, 50});
    ElementFromLetters(2, "R", 100, {50, 100});
    ElementFromLetters(3, "R", 100, {50, 200});
    ASSERT_TRUE(StrokesCross(1, 2));
    EXPECT_EQ(CrossingCount, 1);
    EXPECT_LE(PointDistance(CrossingPoints[1], {100, 100}), 1);
    EXPECT_FALSE(StrokesCross(1, 3));
    EXPECT_EQ(CrossingCount, 0);
    EXPECT_EQ(CrossingPoints[1], (PadPoint{0, 0}));
    // The second test of a pair is answered from the cache, both ways round.
    EXPECT_EQ(CrossingCache[1][2].State, -2);
    EXPECT_EQ(CrossingCache[2][1].State, -2);
    PadElements[2].OutlinePoints[1] = {500, 500};   // would no longer cross
    EXPECT_TRUE(StrokesCross(2, 1));
    // Restoring an element forgets its results.
    BackupLastStroke();
    RestoreStroke(2);
    EXPECT_EQ(CrossingCache[1][2].State, 0);
    EXPECT_FALSE(StrokesCross(0, 1));
}

TEST_F(CrossingsAndLoops, SelfCrossingIgnoresNearbyRasterPoints)
{
    ElementFromLetters(1, "RDLU", {60, 60, 60, 80}, {50, 50});   // a square overshooting its start
    EXPECT_TRUE(StrokesCross(1, 1));
    ElementFromLetters(2, "RD", {60, 60}, {50, 150});
    EXPECT_FALSE(StrokesCross(2, 2));   // the bend is within the order gap
}

TEST_F(CrossingsAndLoops, TurnBackPoints)
{
    ElementFromLetters(1, "DUR");
    EXPECT_TRUE(FindTurnBackPoints(1));
    EXPECT_EQ(TurnBackPoints[1], PadElements[1].Vertices[2]);
    IgnoreTurnCrossings = false;
    EXPECT_FALSE(NearTurnBackPoint(TurnBackPoints[1].X, TurnBackPoints[1].Y));
    IgnoreTurnCrossings = true;
    EXPECT_TRUE(NearTurnBackPoint(TurnBackPoints[1].X + 29, TurnBackPoints[1].Y));
    EXPECT_FALSE(NearTurnBackPoint(TurnBackPoints[1].X + 30, TurnBackPoints[1].Y));
    IgnoreTurnCrossings = false;
    ElementFromLetters(2, "DRD");
    EXPECT_FALSE(FindTurnBackPoints(2));
}

TEST_F(CrossingsAndLoops, DrawnCircleIsAClosedLoop)
{
    std::vector<PadPoint> corners;
    for (int k = 0; k <= 36; ++k) {
        const double a = k * 3.14159265 * 2 / 36;
        corners.push_back({int(118 + 60 * std::sin(a)), int(118 - 60 * std::cos(a))});
    }
    SetPenPoints(PenPath(corners));
    BuildStrokeFromPenPoints();
    ASSERT_GT(PadElements[1].VertexCount, 5);
    EXPECT_TRUE(IsClosedLoop(1));
    EXPECT_TRUE(LoopKind == 66 || LoopKind == 143);
    // An open hook is no loop.
    FreshPad();
    SetPenPoints(PenPath({{40, 40}, {160, 40}, {160, 160}, {100, 160}, {100, 120}, {130, 100}}));
    BuildStrokeFromPenPoints();
    EXPECT_FALSE(IsClosedLoop(1));
    EXPECT_EQ(LoopKind, 0);
    // A stroke that turns straight back at its start is excluded.
    FreshPad();
    ElementFromLetters(1, "RLDRU", {40, 40, 40, 40, 40});
    EXPECT_FALSE(IsClosedLoop(1));
}

}  // namespace
