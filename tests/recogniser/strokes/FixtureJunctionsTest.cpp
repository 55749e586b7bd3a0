// Crossings and junctions on drawings of the converter (tests/fixtures/wks)
// where the answer is known: the strokes of 十 cross in the middle, the
// upright of 丁 starts on the row without crossing it, the three strokes of
// 口 joined make one closed loop.

#include "RecogniserTestSupport.h"

#include "pad/DrawingFile.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeMerging.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <gtest/gtest.h>

using namespace recogniser;

namespace {

// Draws the fixture stroke by stroke as the pad does; the number of strokes.
int drawFixture(const char* name)
{
    const pad::DrawingReadResult read =
        pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromUtf8(name));
    EXPECT_TRUE(read.ok) << name;
    QuilloFieldWidth = read.drawing.fieldWidth;
    QuilloFieldHeight = read.drawing.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : read.drawing.strokes) {
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        ProcessFinishedStroke();
    }
    // The strokes as drawn, before the run's assembly took them into radicals.
    RestoreAllStrokes();
    return PadElementCount;
}

TEST(FixtureJunctions, TheStrokesOfTenCrossInTheMiddle)
{
    for (const char* name : {"十-01.wks"}) {
        ASSERT_EQ(drawFixture(name), 2) << name;
        ASSERT_TRUE(StrokesCross(1, 2)) << name;
        EXPECT_EQ(CrossingCount, 1) << name;
        const PadPoint p = CrossingPoints[1];
        EXPECT_TRUE(XInsideStroke(p, 1, 4)) << name;   // in the middle half of the row
        EXPECT_TRUE(YInsideStroke(p, 2, 5)) << name;   // and well inside the upright
        EXPECT_FALSE(StrokesCross(1, 1)) << name;
        EXPECT_FALSE(StrokesCross(2, 2)) << name;
        // The upright does not start at the row's edge.
        EXPECT_FALSE(CrossesHorizontal(2, 1, 0)) << name;
        EXPECT_TRUE(CrossesHorizontal(2, 1, PadElements[2].Bottommost.Y + 1)) << name;
    }
}

TEST(FixtureJunctions, TheUprightOfChouStartsOnTheRow)
{
    ASSERT_EQ(drawFixture("丁-01.wks"), 2);
    EXPECT_FALSE(StrokesCross(1, 2));
    const PadPoint top = PadElements[2].Topmost;
    EXPECT_LE(DistanceToStroke(top, 1), DrawingUnit / 2);
    EXPECT_TRUE(XInsideStroke(top, 1, 4));   // joins the row in its middle, not at an end
    EXPECT_GT(DistanceToStroke(PadElements[2].Bottommost, 1), 5 * DrawingUnit);
    EXPECT_TRUE(IsWithinXSpanOf(2, 1));
    EXPECT_TRUE(NothingBetweenVertically(1, 2));
    // The upright ends in the hook of 亅: a hooked vertical, not a plain one.
    EXPECT_EQ(PadElements[2].Kind, 16);
    EXPECT_TRUE(IsHorizontalLike(1, "B"));
}

TEST(FixtureJunctions, TheStrokesOfKuchiCloseALoop)
{
    for (const char* name : {"口-01.wks", "口-02.wks"}) {
        ASSERT_EQ(drawFixture(name), 3) << name;
        for (int n = 1; n <= 3; ++n)
            EXPECT_FALSE(IsClosedLoop(n)) << name << " stroke " << n;
        // The top-and-right stroke starts where the left side starts, the
        // bottom row ends where the right side ends.
        EXPECT_TRUE(PointsNear(PadElements[1].Topmost, PadElements[2].Leftmost)) << name;
        EXPECT_TRUE(PointsNear(PadElements[2].Bottommost, PadElements[3].Rightmost)) << name;
        MergeStrokePair(1, 2, 66);
        MergeStrokePair(1, 3, 66);
        ASSERT_EQ(PadElements[2].Kind, KindAbsorbed) << name;
        ASSERT_EQ(PadElements[3].Kind, KindAbsorbed) << name;
        // One outline around the square: it ends where it started.
        const TPadElement& e = PadElements[1];
        EXPECT_TRUE(PointsNear(e.Vertices[1], e.Vertices[e.VertexCount])) << name;
        int g = 0;
        while (e.OutlinePoints[g + 1].X != OutlineEndX)
            ++g;
        EXPECT_TRUE(PointsNear(e.OutlinePoints[1], e.OutlinePoints[g])) << name;
        for (int i = 1; i < g; ++i)   // and has no jump across the square
            ASSERT_LT(PointDistance(e.OutlinePoints[i], e.OutlinePoints[i + 1]), 2 * DrawingUnit) << name << " " << i;
        // The turning test is for a single pen stroke; with it set aside, as
        // the builder does for a stroke it found closed, the closure search
        // finds the loop.
        PadElements[1].BuilderMark().Y = -1;
        EXPECT_TRUE(IsClosedLoop(1)) << name;
        EXPECT_NE(LoopKind, 0) << name;
    }
}

}  // namespace
