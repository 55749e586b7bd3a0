// How strokes join: uprights coming down onto a stroke, hangers, box
// corners, frames, falling pairs, dots at a corner, and the small tests
// around them. Drawing size 200 (unit 10), field 236 x 236.

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

class StrokeJunctions : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
    static int timesWatched(int n) { return int(std::count(WatchedElements.begin() + 1, WatchedElements.end(), n)); }
};

TEST_F(StrokeJunctions, UprightComingDownOntoARow)
{
    ElementFromPoints(1, {{100, 40}, {100, 98}}, 1);
    ElementFromPoints(2, {{50, 100}, {150, 100}}, 2);
    // Divisor 0: the field height is the length limit, so any upright passes it.
    EXPECT_TRUE(MeetsStrokeFromAbove(1, 2, 0, 0));
    // Divisor 4: a quarter of the row's width (25) is too short for it, and
    // the loose test (1.5 times that) fails too: nothing is watched.
    EXPECT_FALSE(MeetsStrokeFromAbove(1, 2, 4, 0));
    EXPECT_EQ(timesWatched(1), 0);
    // Divisor 2: the loose test holds where the full test fails: watched once.
    EXPECT_FALSE(MeetsStrokeFromAbove(1, 2, 2, 0));
    EXPECT_FALSE(MeetsStrokeFromAbove(1, 2, 2, 0));
    EXPECT_EQ(timesWatched(1), 1);
    // In the re-check pass the loose test is enough.
    AssemblyRecheck = true;
    EXPECT_TRUE(MeetsStrokeFromAbove(1, 2, 2, 0));
    AssemblyRecheck = false;
    // Not from above, and not beside the row.
    EXPECT_FALSE(MeetsStrokeFromAbove(2, 1, 0, 0));
    ElementFromPoints(3, {{180, 40}, {180, 98}}, 1);
    EXPECT_FALSE(MeetsStrokeFromAbove(3, 2, 0, 0));
}

TEST_F(StrokeJunctions, OnlyStrokeAbove)
{
    ElementFromPoints(1, {{100, 40}, {100, 98}}, 1);
    ElementFromPoints(2, {{50, 100}, {150, 100}}, 2);
    EXPECT_TRUE(IsOnlyStrokeAbove(1, 2, 0, 0));
    ElementFromPoints(3, {{130, 40}, {130, 98}}, 1);   // a second upright on the same row
    EXPECT_FALSE(IsOnlyStrokeAbove(1, 2, 0, 0));
}

TEST_F(StrokeJunctions, HangingFromARoof)
{
    ElementFromPoints(1, {{60, 50}, {140, 50}}, 2);    // roof
    ElementFromPoints(2, {{100, 52}, {100, 98}}, 1);   // hanger
    ElementFromPoints(3, {{50, 100}, {150, 100}}, 2);  // base
    int hanger = -5;
    EXPECT_TRUE(HangsFromStroke(1, 3, hanger));
    EXPECT_EQ(hanger, 2);
    // An upright that reaches far above the roof does not hang from it; the
    // out value keeps what the caller put there.
    ElementFromPoints(2, {{100, 20}, {100, 98}}, 1);
    hanger = -5;
    EXPECT_FALSE(HangsFromStroke(1, 3, hanger));
    EXPECT_EQ(hanger, -5);
    // A roof wider than the base by far is no roof of it.
    ElementFromPoints(2, {{100, 52}, {100, 98}}, 1);
    ElementFromPoints(3, {{90, 100}, {110, 100}}, 2);
    EXPECT_FALSE(HangsFromStroke(3, 1, hanger));
}

TEST_F(StrokeJunctions, BoxCorners)
{
    ElementFromPoints(1, {{80, 60}, {120, 60}, {120, 97}}, 166);
    ElementFromPoints(2, {{50, 100}, {150, 100}}, 2);
    int inner = 9, partner = 9, roof = 9;
    EXPECT_TRUE(FitsBoxCorner(1, 2, inner, partner, roof));
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(partner, 0);
    EXPECT_EQ(roof, 0);
    // Kind 165 needs a left-falling roof.
    PadElements[1].Kind = 165;
    inner = partner = roof = 9;
    EXPECT_FALSE(FitsBoxCorner(1, 2, inner, partner, roof));
    EXPECT_EQ(roof, 9);
    ElementFromPoints(3, {{110, 40}, {70, 80}}, 3);
    EXPECT_TRUE(FitsBoxCorner(1, 2, inner, partner, roof));
    EXPECT_EQ(roof, 3);
    // Far above the base it is no corner.
    ElementFromPoints(1, {{80, 20}, {120, 20}, {120, 50}}, 166);
    EXPECT_FALSE(FitsBoxCorner(1, 2, inner, partner, roof));
}

TEST_F(StrokeJunctions, FrameClosedByABoxLikeElementIsItsOwnPartner)
{
    ElementFromPoints(1, {{80, 60}, {120, 60}, {120, 97}, {82, 97}}, 137);
    ElementFromPoints(2, {{50, 100}, {150, 100}}, 2);
    int partner = 0;
    EXPECT_TRUE(ClosesFrameWith(1, 2, partner, false, 0));
    EXPECT_EQ(partner, 1);
    // A row across the box spoils it.
    ElementFromPoints(3, {{60, 80}, {140, 80}}, 2);
    partner = 0;
    EXPECT_FALSE(ClosesFrameWith(1, 2, partner, false, 0));
    EXPECT_EQ(partner, 0);
}

TEST_F(StrokeJunctions, FallingStrokesMeetingAStroke)
{
    // Right-falling stroke left of an upright's top, left-falling one right of it.
    ElementFromPoints(1, {{60, 60}, {90, 100}}, 4);
    ElementFromPoints(2, {{100, 40}, {100, 160}}, 1);
    ElementFromPoints(3, {{140, 60}, {110, 100}}, 3);
    int partner = 0;
    EXPECT_TRUE(FallerMeetsStroke(1, 2, partner, false));
    EXPECT_EQ(partner, 3);
    EXPECT_FALSE(FallerMeetsStroke(3, 2, partner, false));   // a left-falling A needs the flag
    // A box-like element over an upright's span is its own partner.
    FreshPad();
    ElementFromPoints(1, {{80, 60}, {120, 60}, {120, 98}}, 38);
    ElementFromPoints(2, {{100, 50}, {100, 180}}, 1);
    partner = 0;
    EXPECT_TRUE(FallerMeetsStroke(1, 2, partner, false));
    EXPECT_EQ(partner, 1);
}

TEST_F(StrokeJunctions, StrokesStandingOnARowsHalves)
{
    ElementFromPoints(1, {{50, 100}, {150, 100}}, 2);
    ElementFromPoints(2, {{80, 105}, {55, 150}}, 3);
    ElementFromPoints(3, {{120, 105}, {145, 150}}, 4);
    int partner = 0;
    EXPECT_TRUE(TouchesHorizontalEnd(2, 1, partner));
    EXPECT_EQ(partner, 3);
    // The right-falling stroke starts far lower than the left-falling one.
    ElementFromPoints(3, {{120, 140}, {145, 185}}, 4);
    partner = 0;
    EXPECT_FALSE(TouchesHorizontalEnd(2, 1, partner));
    EXPECT_EQ(partner, 0);
}

TEST_F(StrokeJunctions, LeftFallerAndTheNearestRightFaller)
{
    ElementFromPoints(1, {{90, 80}, {60, 120}}, 3);
    ElementFromPoints(2, {{100, 40}, {100, 160}}, 1);
    ElementFromPoints(3, {{110, 80}, {140, 120}}, 4);
    ElementFromPoints(4, {{112, 80}, {142, 120}}, 4);
    int partner = 0;
    // Two candidates at the same bottom distance: the first in drawing order.
    EXPECT_TRUE(LeftFallerMeetsStroke(1, 2, partner, false));
    EXPECT_EQ(partner, 3);
    // A candidate whose bottom is nearer to A's wins.
    ElementFromPoints(3, {{110, 80}, {140, 135}}, 4);
    EXPECT_TRUE(LeftFallerMeetsStroke(1, 2, partner, false));
    EXPECT_EQ(partner, 4);
    EXPECT_FALSE(LeftFallerMeetsStroke(2, 2, partner, false));
}

TEST_F(StrokeJunctions, DotAtTheUpperRightOfAStroke)
{
    ElementFromPoints(1, {{50, 100}, {150, 100}}, 2);
    ElementFromPoints(2, {{130, 80}, {140, 90}}, 4);
    EXPECT_TRUE(ReachesIntoStroke(2, 1, 0));
    ElementFromPoints(2, {{60, 80}, {70, 90}}, 4);   // at the left
    EXPECT_FALSE(ReachesIntoStroke(2, 1, 0));
    ElementFromPoints(2, {{130, 110}, {140, 120}}, 4);   // below the row
    EXPECT_FALSE(ReachesIntoStroke(2, 1, 0));
}

TEST_F(StrokeJunctions, StrokesWithinAnotherStrokesSpan)
{
    ElementFromPoints(1, {{40, 100}, {160, 100}}, 2);
    ElementFromPoints(2, {{80, 80}, {80, 120}}, 1);
    EXPECT_FALSE(FindStrokeWithin(1, 0, 0));   // one upright is not enough
    ElementFromPoints(3, {{120, 80}, {120, 120}}, 1);
    EXPECT_TRUE(FindStrokeWithin(1, 0, 0));
    EXPECT_FALSE(FindStrokeWithin(1, 3, 0));   // skipped by the caller
    ElementFromPoints(3, {{115, 80}, {125, 90}}, 112);
    PadElements[2].Kind = 2;
    EXPECT_FALSE(FindStrokeWithin(1, 0, 0));   // a small mark must span the row too
    ElementFromPoints(3, {{115, 90}, {125, 110}}, 112);
    EXPECT_TRUE(FindStrokeWithin(1, 0, 0));
}

TEST_F(StrokeJunctions, SittingUnderAStrokesKeyPoint)
{
    ElementFromPoints(1, {{50, 50}, {150, 50}, {150, 150}}, 5);
    PadElements[1].KeyPoint(1) = {150, 50};
    ElementFromPoints(2, {{80, 70}, {120, 70}}, 2);
    EXPECT_TRUE(SitsUnderStrokeEnd(2, 1));
    ElementFromPoints(2, {{80, 45}, {120, 55}}, 2);   // reaching above the key point's level
    EXPECT_FALSE(SitsUnderStrokeEnd(2, 1));
}

TEST_F(StrokeJunctions, Kind53NeedsANeighbourAtItsCorner)
{
    ElementFromPoints(1, {{100, 50}, {110, 50}, {80, 150}}, 53);
    EXPECT_FALSE(Kind53HasNeighbour(1));
    ElementFromPoints(2, {{105, 52}, {160, 52}}, 2);
    EXPECT_TRUE(Kind53HasNeighbour(1));
    PadElements[2].Kind = KindDeleted;
    EXPECT_FALSE(Kind53HasNeighbour(1));
    PadElements[2].Kind = 2;
    PadElements[1].Companions[1] = 2;
    EXPECT_FALSE(Kind53HasNeighbour(1));
}

TEST_F(StrokeJunctions, OnlyDotsLeft)
{
    ElementFromPoints(1, {{20, 100}, {120, 100}}, 2);
    ElementFromPoints(2, {{70, 50}, {70, 150}}, 1);
    for (int n = 3; n <= 6; ++n)
        ElementFromPoints(n, {{100 + 20 * n, 40}, {108 + 20 * n, 48}}, 4);
    EXPECT_TRUE(OnlyDotsLeft(1, 2, 0, 0));
    ElementFromPoints(7, {{200, 40}, {208, 48}}, 4);
    EXPECT_FALSE(OnlyDotsLeft(1, 2, 0, 0));   // seven strokes
    SequenceMode = true;
    EXPECT_TRUE(OnlyDotsLeft(1, 2, 0, 0));
    SequenceMode = false;
    ClearStroke(7);
    PadElementCount = 6;
    ElementFromPoints(6, {{30, 200}, {200, 200}}, 2);   // a long row is no dot
    EXPECT_FALSE(OnlyDotsLeft(1, 2, 0, 0));
    PadElements[1].Companions[1] = 6;                   // unless it belongs to a tested stroke
    EXPECT_TRUE(OnlyDotsLeft(1, 2, 0, 0));
}

}  // namespace
