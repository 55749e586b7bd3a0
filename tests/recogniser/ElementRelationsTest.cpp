// How two elements lie to each other: spans, containment, picks, gaps,
// crossings of horizontal and vertical strokes. Drawing size 200 (a
// tolerance "div 8" is 25 pixels, "div 7" 28, "div 10" 20).

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"

#include <gtest/gtest.h>

using namespace recogniser;
using namespace rectest;

namespace {

class ElementRelations : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }
};

using Relation = bool (*)(int, int);

struct SpanCase {
    const char* what;
    Relation relation;
    std::vector<PadPoint> a, b;
    bool expected;
};

TEST_F(ElementRelations, SpanComparisons)
{
    const SpanCase cases[] = {
        {"upright beside upright", SameYSpan, {{50, 50}, {50, 150}}, {{100, 55}, {100, 155}}, true},
        {"bottoms too far apart", SameYSpan, {{50, 50}, {50, 150}}, {{100, 60}, {100, 100}}, false},
        {"ends near, overlap under half", SameYSpan, {{50, 50}, {50, 70}}, {{100, 70}, {100, 90}}, false},
        {"four times taller", SameYSpan, {{50, 50}, {50, 70}}, {{100, 45}, {100, 140}}, false},
        {"loose: bottoms within div 5", SameYSpanLoose, {{50, 50}, {50, 150}}, {{100, 55}, {100, 185}}, true},
        {"tight: bottoms beyond div 10", SameYSpan10, {{50, 50}, {50, 150}}, {{100, 55}, {100, 175}}, false},
        {"tight: both ends close", SameYSpan10, {{50, 50}, {50, 150}}, {{100, 55}, {100, 160}}, true},
        {"rows over each other", SameXSpan8, {{50, 50}, {150, 50}}, {{55, 100}, {160, 100}}, true},
        {"rows: right ends apart for div 8", SameXSpan8, {{50, 50}, {150, 50}}, {{55, 100}, {190, 100}}, false},
        {"rows: right ends near for div 3", SameXSpan3, {{50, 50}, {150, 50}}, {{55, 100}, {190, 100}}, true},
        {"left edges: shorter one first", SameLeftEdge, {{50, 50}, {130, 50}}, {{55, 100}, {180, 100}}, true},
        {"left edges: longer one first", SameLeftEdge, {{55, 100}, {180, 100}}, {{50, 50}, {130, 50}}, false},
        {"left edges: overlap under half", SameLeftEdge, {{50, 50}, {100, 50}}, {{55, 100}, {180, 100}}, false},
        {"top edges: shorter one first", SameTopEdge, {{50, 50}, {50, 100}}, {{100, 55}, {100, 180}}, true},
        {"strictly inside", IsInsideElement, {{80, 80}, {120, 120}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true},
        {"touching the box is not inside", IsInsideElement, {{50, 80}, {120, 120}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, false},
        {"mostly inside: over the edge by less than a quarter", IsMostlyInsideElement, {{80, 80}, {170, 120}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true},
        {"within the y-span", IsWithinYSpanOf, {{120, 60}, {120, 140}}, {{50, 50}, {50, 150}}, true},
        {"within the x-span", IsWithinXSpanOf, {{60, 120}, {140, 120}}, {{50, 50}, {150, 50}}, true},
        {"nearly within: a quarter over", IsNearlyWithinYSpanOf, {{120, 30}, {120, 140}}, {{50, 50}, {50, 150}}, true},
        {"centre within the x-span", CentreWithinXSpanOf, {{110, 60}, {150, 60}}, {{50, 100}, {150, 100}}, true},
        {"centre beyond the x-span's tenth", CentreWithinXSpanOf, {{130, 60}, {190, 60}}, {{50, 100}, {150, 100}}, false},
        {"beside: inside the span widened by a tenth", IsBesideVertically, {{120, 45}, {120, 100}}, {{50, 50}, {50, 150}}, true},
    };
    for (const SpanCase& c : cases) {
        FreshPad();
        ElementFromPoints(1, c.a);
        ElementFromPoints(2, c.b);
        EXPECT_EQ(c.relation(1, 2), c.expected) << c.what;
    }
}

TEST_F(ElementRelations, AnElementIsNeverInRelationWithItself)
{
    ElementFromPoints(1, {{50, 50}, {150, 150}});
    for (Relation r : {SameXSpan8, SameXSpan3, SameLeftEdge, SameYSpan, SameYSpan10, SameYSpanLoose, SameTopEdge,
                       IsInsideElement, IsMostlyInsideElement, IsWithinYSpanOf, IsNearlyWithinYSpanOf,
                       IsWithinXSpanOf, CentreWithinXSpanOf, IsBesideVertically})
        EXPECT_FALSE(r(1, 1));
}

TEST_F(ElementRelations, ContainmentNeedsARecognisedElementNotListedWithTheOther)
{
    ElementFromPoints(1, {{80, 80}, {120, 120}});
    ElementFromPoints(2, {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    ASSERT_TRUE(IsInsideElement(1, 2));
    PadElements[2].Companions[1] = 1;
    EXPECT_FALSE(IsInsideElement(1, 2));
    PadElements[2].Companions[1] = 0;
    PadElements[1].Kind = KindDeleted;
    EXPECT_FALSE(IsInsideElement(1, 2));
    PadElements[1].Kind = KindAbsorbed;   // absorbed still counts as recognised
    EXPECT_TRUE(IsInsideElement(1, 2));
}

TEST_F(ElementRelations, PickingTheExtremeStroke)
{
    ElementFromPoints(1, {{50, 60}, {50, 100}});    // top 60, left 50
    ElementFromPoints(2, {{80, 40}, {80, 100}});    // top 40, left 80
    ElementFromPoints(3, {{30, 80}, {30, 100}});    // top 80, left 30
    ElementFromPoints(4, {{90, 60}, {90, 100}});    // top 60 as 1, left 90
    struct Case {
        int a, b, c;
        const char* which;
        int expected;
    } cases[] = {
        {1, 2, 3, "T", 2}, {1, 2, 3, "B", 3}, {1, 2, 3, "M", 1}, {2, 1, 3, "M", 1}, {2, 3, 1, "M", 1},
        {1, 2, 0, "M", 2}, {1, 2, 0, "T", 2}, {1, 2, 0, "B", 1},
        {1, 4, 0, "T", 1}, {4, 1, 0, "T", 4}, {1, 4, 0, "B", 1},   // ties keep the earlier argument
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickExtremeStroke(c.a, c.b, c.c, c.which), c.expected) << c.a << c.b << c.c << c.which;
    EXPECT_EQ(PickExtremeStroke4(1, 2, 3, 4, "L"), 3);
    EXPECT_EQ(PickExtremeStroke4(1, 2, 3, 4, "R"), 4);
    EXPECT_EQ(PickExtremeStroke4(1, 2, 3, 4, "B"), 3);   // any other letter: leftmost
    EXPECT_EQ(PickExtremeStroke4(1, 0, 3, 4, "R"), 1);   // no b: a
    EXPECT_EQ(PickExtremeStroke4(4, 2, 0, 0, "L"), 2);
}

TEST_F(ElementRelations, NothingBetweenVertically)
{
    ElementFromPoints(1, {{60, 50}, {140, 50}});     // upper row
    ElementFromPoints(2, {{60, 150}, {140, 150}});   // lower row
    EXPECT_TRUE(NothingBetweenVertically(1, 2));
    // A row in the gap blocks.
    ElementFromPoints(3, {{70, 100}, {130, 100}});
    EXPECT_FALSE(NothingBetweenVertically(1, 2));
    // Set aside by the caller, it does not.
    AttachedItem1 = 3;
    EXPECT_TRUE(NothingBetweenVertically(1, 2));
    AttachedItem1 = 0;
    // Overlapping strokes: true without looking at the others.
    EXPECT_TRUE(NothingBetweenVertically(2, 1));
    // A tiny mark narrower than a quarter of both does not block...
    ElementFromPoints(3, {{98, 95}, {102, 105}});
    EXPECT_TRUE(NothingBetweenVertically(1, 2));
    // ...unless it is an upright over a kind-43 lower stroke below a row.
    PadElements[3].Kind = 1;
    PadElements[2].Kind = 43;
    EXPECT_FALSE(NothingBetweenVertically(1, 2));
}

TEST_F(ElementRelations, NothingBetweenHorizontally)
{
    ElementFromPoints(1, {{50, 60}, {50, 140}});
    ElementFromPoints(2, {{150, 60}, {150, 140}});
    EXPECT_TRUE(NothingBetweenHorizontally(1, 2));
    ElementFromPoints(3, {{100, 70}, {100, 130}});
    EXPECT_FALSE(NothingBetweenHorizontally(1, 2));
    EXPECT_TRUE(NothingBetweenHorizontally(2, 1));   // right before left: overlap
}

TEST_F(ElementRelations, CrossingsOfHorizontalAndVerticalStrokes)
{
    ElementFromPoints(1, {{100, 40}, {100, 160}});   // upright through the row
    ElementFromPoints(2, {{50, 100}, {150, 100}});   // row
    ElementFromPoints(3, {{100, 100}, {100, 160}});  // upright starting on the row
    EXPECT_FALSE(CrossesHorizontal(1, 2, -1));       // a negative level never
    EXPECT_FALSE(CrossesHorizontal(1, 2, 0));        // level 0: a must start at the row's lower edge
    EXPECT_TRUE(CrossesHorizontal(3, 2, 0));
    EXPECT_TRUE(CrossesHorizontal(1, 2, 170));       // below the row's bottom
    EXPECT_FALSE(CrossesHorizontal(1, 2, 90));       // crossing not above the level
    EXPECT_TRUE(CrossesHorizontal(1, 2, 110));
    EXPECT_FALSE(CrossesHorizontal(2, 1, 170));      // b must be horizontal-like
    EXPECT_TRUE(CrossesVertical(2, 3, 0) == false);  // the row's top is not inside the upright's span
    ElementFromPoints(4, {{60, 120}, {140, 120}});
    EXPECT_TRUE(CrossesVertical(4, 1, 0));
    EXPECT_FALSE(CrossesVertical(4, 1, 2));          // bottom of 1 not inside 4 shrunk by halves
}

TEST_F(ElementRelations, StandingClearAndBetween)
{
    ElementFromPoints(1, {{40, 100}, {160, 100}});   // long row
    ElementFromPoints(2, {{70, 60}, {100, 60}});     // short rows above and below
    ElementFromPoints(3, {{90, 140}, {120, 140}});
    EXPECT_TRUE(StandClearOf(1, 2, 3));
    ElementFromPoints(3, {{90, 90}, {120, 110}});    // touches the long row
    EXPECT_FALSE(StandClearOf(1, 2, 3));

    ElementFromPoints(4, {{80, 120}, {120, 120}});   // short row between two long ones
    ElementFromPoints(5, {{40, 160}, {160, 160}});
    EXPECT_TRUE(StandsBetween(4, 1, 5));
    EXPECT_FALSE(StandsBetween(1, 4, 5));
}

}  // namespace
