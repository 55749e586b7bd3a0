// What a single stroke counts as: vertical or horizontal for each side
// letter, falling, dot, hook, mark, bend sense, and the rebuilds. Drawing
// size 200 (unit 10), field 236 x 236.

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class ShapePredicates : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

struct SideCase {
    const char* what;
    std::vector<PadPoint> points;
    int kind;
    bool b, l, r, c;   // expected for "B", "L", "R", "C"
};

TEST_F(ShapePredicates, VerticalLikeBySideLetter)
{
    const SideCase cases[] = {
        {"upright", {{100, 50}, {100, 150}}, 1, true, true, true, true},
        {"upright only 1.5 times as tall as wide", {{100, 50}, {160, 140}}, 1, false, false, false, false},
        {"steep left-falling", {{120, 50}, {100, 150}}, 3, true, true, false, false},
        {"steep right-falling", {{100, 50}, {120, 150}}, 4, true, false, true, false},
        {"flat left-falling", {{150, 50}, {50, 100}}, 3, false, false, false, false},
        {"row", {{50, 100}, {150, 100}}, 2, false, false, false, false},
    };
    for (const SideCase& c : cases) {
        FreshPad();
        ElementFromPoints(1, c.points, c.kind);
        EXPECT_EQ(IsVerticalLike(1, "B"), c.b) << c.what;
        EXPECT_EQ(IsVerticalLike(1, "L"), c.l) << c.what;
        EXPECT_EQ(IsVerticalLike(1, "R"), c.r) << c.what;
        EXPECT_EQ(IsVerticalLike(1, "C"), c.c) << c.what;
    }
    EXPECT_FALSE(IsVerticalLike(0, "B"));
}

TEST_F(ShapePredicates, HorizontalLikeBySideLetter)
{
    const SideCase cases[] = {
        {"row", {{50, 100}, {150, 100}}, 2, true, true, true, true},
        {"flat left-falling", {{150, 50}, {50, 100}}, 3, true, true, false, false},
        {"flat right-falling", {{50, 50}, {150, 100}}, 4, true, false, true, false},
        {"steep right-falling", {{100, 50}, {120, 150}}, 4, false, false, false, false},
    };
    for (const SideCase& c : cases) {
        FreshPad();
        ElementFromPoints(1, c.points, c.kind);
        EXPECT_EQ(IsHorizontalLike(1, "B"), c.b) << c.what;
        EXPECT_EQ(IsHorizontalLike(1, "L"), c.l) << c.what;
        EXPECT_EQ(IsHorizontalLike(1, "R"), c.r) << c.what;
        EXPECT_EQ(IsHorizontalLike(1, "C"), c.c) << c.what;
    }
}

TEST_F(ShapePredicates, AbsorbedElementsAreJudgedByTheirSavedKindOnlyWhileAdditionsReadThem)
{
    ElementFromPoints(1, {{50, 100}, {150, 100}}, KindAbsorbed);
    PadElements[1].SavedKind = 2;
    ElementFromPoints(2, {{100, 50}, {100, 150}}, KindAbsorbed);
    PadElements[2].SavedKind = 1;
    EXPECT_FALSE(IsHorizontalLike(1, "B"));
    EXPECT_FALSE(IsVerticalLike(2, "B"));
    ReadingSavedKinds = true;
    EXPECT_TRUE(IsHorizontalLike(1, "B"));
    EXPECT_TRUE(IsVerticalLike(2, "B"));
    ReadingSavedKinds = false;
}

TEST_F(ShapePredicates, ShapeCodesThatKeepAStrokeFromCountingAsUprightOrRow)
{
    ElementFromPoints(1, {{120, 50}, {100, 150}}, 3);
    PadElements[1].ShapeCode().X = 457;
    EXPECT_FALSE(IsVerticalLike(1, "B"));
    PadElements[1].ShapeCode().X = 0;
    PadElements[1].ShapeCodes2().Y = 13;   // marked upright: counts for its own side only
    EXPECT_TRUE(IsVerticalLike(1, "L"));
    EXPECT_FALSE(IsVerticalLike(1, "R"));
}

TEST_F(ShapePredicates, FallingStrokes)
{
    ElementFromPoints(1, {{100, 50}, {100, 150}}, 1);   // plumb upright: left-falling (top X >= bottom X)
    ElementFromPoints(2, {{100, 50}, {104, 150}}, 1);   // leaning right
    ElementFromPoints(3, {{100, 50}, {50, 150}}, 3);
    ElementFromPoints(4, {{50, 50}, {150, 150}}, 4);
    EXPECT_TRUE(IsLeftFalling(1));
    EXPECT_FALSE(IsRightFalling(1));
    EXPECT_FALSE(IsLeftFalling(2));
    EXPECT_TRUE(IsRightFalling(2));
    EXPECT_TRUE(IsLeftFalling(3));
    EXPECT_TRUE(IsRightFalling(4));
    // Kind 16: a short drop, a long sweep to the left, and a tail that
    // puts the centre right of the drop's end.
    ElementFromPoints(5, {{150, 40}, {135, 80}, {60, 150}, {230, 146}}, 16);
    EXPECT_TRUE(IsLeftFalling(5));
    ElementFromPoints(5, {{150, 40}, {150, 70}, {60, 150}}, 16);   // centre left of the drop
    EXPECT_FALSE(IsLeftFalling(5));
    // Kind 58: right-falling when its first segment is under a quarter of the stroke.
    ElementFromPoints(6, {{50, 50}, {60, 60}, {150, 150}}, 58);
    EXPECT_TRUE(IsRightFalling(6));
    ElementFromPoints(6, {{50, 50}, {110, 110}, {150, 150}}, 58);
    EXPECT_FALSE(IsRightFalling(6));
}

TEST_F(ShapePredicates, BendSenseFromSegmentTypesAndFromTheOutline)
{
    // Four vertices of kind 3 with types 1, 3, 2: +1 without the outline.
    ElementFromPoints(1, {{100, 50}, {100, 100}, {70, 130}, {30, 130}}, 3);
    ASSERT_EQ(PadElements[1].SegmentTypes[1], 1);
    ASSERT_EQ(PadElements[1].SegmentTypes[2], 3);
    ASSERT_EQ(PadElements[1].SegmentTypes[3], 2);
    PadElements[1].OutlinePoints[1].X = OutlineEndX;   // the outline is not read
    EXPECT_EQ(StrokeBendSense(1), 1);
    ElementFromPoints(2, {{150, 50}, {100, 50}, {70, 80}, {70, 130}}, 3);   // types 2, 3, 1
    EXPECT_EQ(StrokeBendSense(2), -1);
    // Over the outline: a curve that flattens out, and one that steepens.
    ElementFromPoints(3, {{50, 50}, {60, 90}, {80, 120}, {110, 140}, {150, 150}}, 4);
    EXPECT_EQ(StrokeBendSense(3), 1);
    ElementFromPoints(4, {{50, 50}, {90, 60}, {120, 80}, {140, 110}, {150, 150}}, 4);
    EXPECT_EQ(StrokeBendSense(4), -1);
    ElementFromPoints(5, {{50, 50}, {150, 150}}, 4);   // straight: no turning
    EXPECT_EQ(StrokeBendSense(5), 0);
}

TEST_F(ShapePredicates, ClosedLoopsAndStrokesExcludedFromThem)
{
    // A square drawn with axis segments closes as 66.
    ElementFromLetters(1, "RDLU", {60, 60, 60, 56}, {60, 60});
    PadElements[1].Kind = 2;
    EXPECT_TRUE(IsClosedLoop(1));
    EXPECT_EQ(LoopKind, 66);
    // A diamond of diagonal segments closes as 143.
    ElementFromLetters(2, "AHWE", {40, 40, 40, 37}, {100, 40});
    EXPECT_TRUE(IsClosedLoop(2));
    EXPECT_EQ(LoopKind, 143);
    // Beginning with a turn back (L then R) it never is, at six vertices or fewer.
    ElementFromLetters(3, "LRDLU", {10, 60, 60, 60, 56}, {70, 60});
    EXPECT_FALSE(IsClosedLoop(3));
    EXPECT_EQ(LoopKind, 0);
}

TEST_F(ShapePredicates, DotStrokes)
{
    ElementFromPoints(1, {{100, 100}, {110, 112}}, 4);   // short right-falling tick
    EXPECT_TRUE(IsDotStroke(1, 4, 0));
    ElementFromPoints(2, {{50, 50}, {150, 150}}, 4);     // longer than a quarter of the field
    EXPECT_FALSE(IsDotStroke(2, 4, 0));
    ElementFromPoints(3, {{100, 100}, {100, 120}}, 1);   // an upright passes the gate only in modes 1 to 5
    EXPECT_FALSE(IsDotStroke(3, 4, 0));
    EXPECT_TRUE(IsDotStroke(3, 4, 1));
    ElementFromPoints(4, {{100, 100}, {100, 110}, {110, 120}, {120, 120}}, 4);   // "DAR" is never a dot
    EXPECT_FALSE(IsDotStroke(4, 4, 0));
    // A divisor of 0 does not divide by zero: the field height is the limit.
    EXPECT_TRUE(IsDotStroke(1, 0, 0));
}

TEST_F(ShapePredicates, DotLikeAndSmallMarks)
{
    struct Case {
        int kind;
        bool dotLike;
        bool smallMark;
    } cases[] = {{18, true, false}, {97, true, false}, {154, true, false}, {112, false, true},
                 {118, false, true}, {133, false, true}, {2, false, false}, {42, false, false}};
    for (const Case& c : cases) {
        ElementFromPoints(1, {{100, 100}, {110, 110}}, c.kind);
        EXPECT_EQ(IsDotLikeElement(1), c.dotLike) << c.kind;
        EXPECT_EQ(IsSmallMarkElement(1), c.smallMark) << c.kind;
    }
    ElementFromPoints(1, {{100, 100}, {110, 110}}, 42);
    PadElements[1].ShapeCodes4().X = 2;
    EXPECT_TRUE(IsDotLikeElement(1));
    ElementFromPoints(1, {{100, 100}, {110, 110}}, 40);
    PadElements[1].SavedKind = 112;
    EXPECT_TRUE(IsSmallMarkElement(1));
    EXPECT_FALSE(IsSmallMarkElement(0));
}

TEST_F(ShapePredicates, HooksAndHookedElements)
{
    ElementFromPoints(1, {{100, 40}, {100, 100}, {60, 80}}, 4);   // drop, then back up-left
    EXPECT_TRUE(MatchesHookKinds(1));
    ElementFromPoints(1, {{100, 40}, {100, 150}, {85, 140}}, 4);   // too narrow for its height
    EXPECT_FALSE(MatchesHookKinds(1));
    PadElements[1].Kind = 13;
    EXPECT_TRUE(MatchesHookKinds(1));
    ElementFromPoints(2, {{50, 100}, {150, 100}}, 2);
    EXPECT_FALSE(MatchesHookKinds(2));

    // A dot-like element over a row, both within the y-span of a reference upright.
    FreshPad();
    ElementFromPoints(1, {{95, 60}, {105, 70}}, 18);
    ElementFromPoints(2, {{80, 80}, {120, 80}}, 2);
    ElementFromPoints(3, {{100, 40}, {100, 120}}, 1);
    EXPECT_TRUE(IsHookedElement(1, 3));
    EXPECT_EQ(HookPartner, 2);
    EXPECT_FALSE(IsHookedElement(1, 0));
    EXPECT_EQ(HookPartner, 0);
    // Something recognised between the dot and the row spoils it.
    ElementFromPoints(4, {{92, 75}, {108, 75}}, 2);
    EXPECT_FALSE(IsHookedElement(1, 3));
    PadElements[1].Kind = 155;
    EXPECT_TRUE(IsHookedElement(1, 0));
}

TEST_F(ShapePredicates, HookAtTheEndOfAStroke)
{
    // Long upright, short up-left hook: the hook segment is found backward.
    ElementFromPoints(1, {{100, 40}, {100, 150}, {85, 135}}, 13);
    EXPECT_TRUE(HasHook(1, "V", "B", 2.0, 0));    // the upright is over twice the hook
    EXPECT_FALSE(HasHook(1, "V", "B", 10.0, 0));  // not ten times
    EXPECT_FALSE(HasHook(1, "L", "B", 2.0, 0));   // no type-3 segment before the end
}

TEST_F(ShapePredicates, EvenSegmentsAndTheFourSegmentRebuild)
{
    ElementFromLetters(1, "RDLU", {60, 60, 60, 60}, {60, 60});
    EXPECT_TRUE(SegmentsEvenlySized(1, 1, 5));
    EXPECT_FALSE(SegmentsEvenlySized(1, 3, 3));   // no segments
    ElementFromLetters(2, "RDLU", {100, 10, 100, 10}, {60, 60});
    EXPECT_FALSE(SegmentsEvenlySized(2, 1, 5));

    ElementFromLetters(3, "UER", {20, 20, 40}, {60, 100});
    RebuildAsFourSegments(3);
    const TPadElement& e = PadElements[3];
    EXPECT_EQ(e.VertexCount, 4);
    EXPECT_EQ(e.Vertices[2], (PadPoint{60, 100}));
    EXPECT_EQ(e.Vertices[3], (PadPoint{e.Rightmost.X, e.Topmost.Y}));
    EXPECT_EQ(e.Vertices[4], (PadPoint{120, 60}));
    EXPECT_EQ(e.Vertices[5], (PadPoint{0, 0}));
    EXPECT_EQ(PadElements[3].ShapeCodes4().X, 2);
}

}  // namespace
