// Merging elements: join order, box-only merges, refusals, companions,
// the adjacency and run variants, and the joining of strokes that continue
// one another. Drawing size 200 (unit 10).

#include "RecogniserTestSupport.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeMerging.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;
using namespace rectest;

namespace {

class StrokeMerging : public ::testing::Test {
protected:
    void SetUp() override { FreshPad(); }

    static std::vector<PadPoint> vertices(int n)
    {
        const TPadElement& e = PadElements[n];
        return {e.Vertices.begin() + 1, e.Vertices.begin() + 1 + e.VertexCount};
    }
    static std::vector<int> companions(int n)
    {
        std::vector<int> out;
        for (int k = 1; k <= CompanionCount && PadElements[n].Companions[k] > 0; ++k)
            out.push_back(PadElements[n].Companions[k]);
        return out;
    }
    static bool watched(int n) { return std::find(WatchedElements.begin() + 1, WatchedElements.end(), n) != WatchedElements.end(); }
};

TEST_F(StrokeMerging, JoinOrder)
{
    struct Case {
        const char* what;
        std::vector<PadPoint> a, b;
        int kind;
        std::vector<PadPoint> joined;
    } cases[] = {
        {"end to start", {{50, 100}, {100, 100}}, {{100, 100}, {150, 100}}, 2, {{50, 100}, {100, 100}, {150, 100}}},
        {"end to start although both pairs of ends are near",
         {{50, 50}, {100, 50}, {100, 100}}, {{100, 100}, {50, 100}, {50, 52}}, 66,
         {{50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 52}}},
        {"start to end strictly nearer", {{50, 50}, {100, 50}, {100, 100}}, {{104, 100}, {60, 100}, {50, 50}}, 66,
         {{104, 100}, {60, 100}, {50, 50}, {100, 50}, {100, 100}}},
        {"end to end", {{50, 100}, {100, 100}}, {{150, 100}, {101, 100}}, 2, {{50, 100}, {100, 100}, {150, 100}}},
        {"start to start", {{100, 100}, {50, 100}}, {{101, 100}, {150, 100}}, 2, {{50, 100}, {100, 100}, {150, 100}}},
        {"kind 142 always turns A round", {{50, 100}, {100, 100}}, {{100, 100}, {150, 100}}, 142,
         {{100, 100}, {50, 100}, {150, 100}}},
    };
    for (const Case& c : cases) {
        FreshPad();
        ElementFromPoints(1, c.a);
        ElementFromPoints(2, c.b);
        MergeStrokePair(1, 2, c.kind);
        ASSERT_EQ(PadElements[2].Kind, KindAbsorbed) << c.what;
        // The kind's writing direction may turn the joined stroke round as a whole.
        std::vector<PadPoint> got = vertices(1), reversed(c.joined.rbegin(), c.joined.rend());
        EXPECT_TRUE(got == c.joined || got == reversed) << c.what;
        EXPECT_EQ(PadElements[1].Kind, c.kind) << c.what;
        EXPECT_EQ(PadElements[1].SavedKind, c.kind) << c.what;
    }
}

TEST_F(StrokeMerging, JoinedElementTakesTheUnionBoxOutlineAndBookkeeping)
{
    ElementFromPoints(1, {{50, 100}, {100, 100}});
    ElementFromPoints(2, {{100, 100}, {120, 60}, {150, 140}});
    RecognitionPass = 7;
    ASSERT_TRUE(StrokesCross(1, 2));
    StrokeLength(1);
    MergeStrokePair(1, 2, 2);
    const TPadElement& a = PadElements[1];
    EXPECT_EQ(a.Leftmost, (PadPoint{50, 100}));
    EXPECT_EQ(a.Topmost, (PadPoint{120, 60}));
    EXPECT_EQ(a.Bottommost, (PadPoint{150, 140}));
    EXPECT_EQ(a.VertexCount, 4);
    EXPECT_EQ(a.OutlinePoints[5], (PadPoint{150, 140}));   // both outlines whole, one after the other
    EXPECT_EQ(a.OutlinePoints[6].X, OutlineEndX);
    EXPECT_EQ(a.PassStamp, 7);
    EXPECT_EQ(PadElements[2].PassStamp, 7);
    EXPECT_EQ(PadElements[2].SavedKind, KindAbsorbed);
    EXPECT_EQ(companions(1), std::vector<int>{2});
    EXPECT_EQ(PadElements[2].Companions[1], 1);
    EXPECT_TRUE(AssemblyChanged);
    EXPECT_EQ(PadElements[1].Vertices[491].X, 0);   // length to be computed again
    EXPECT_EQ(CrossingCache[1][2].State, 0);        // the pair's crossing result is forgotten
    EXPECT_EQ(CrossingCache[2][1].State, 0);
}

TEST_F(StrokeMerging, BoxOnlyMergesKeepThePolyline)
{
    for (int kind : {150, 151, 152}) {
        FreshPad();
        ElementFromPoints(1, {{50, 100}, {100, 100}});
        ElementFromPoints(2, {{120, 40}, {130, 140}});
        MergeStrokePair(1, 2, kind);
        EXPECT_EQ(vertices(1), (std::vector<PadPoint>{{50, 100}, {100, 100}})) << kind;
        EXPECT_EQ(PadElements[1].Rightmost, (PadPoint{130, 140})) << kind;
        EXPECT_EQ(PadElements[1].Topmost, (PadPoint{120, 40})) << kind;
        EXPECT_EQ(PadElements[2].Kind, KindAbsorbed) << kind;
        const PadPoint expected = kind == 150 ? PadPoint{} : PadPoint{120, 40};
        EXPECT_EQ(PadElements[1].KeyPoint(kind == 151 ? 2 : 1), expected) << kind;
    }
}

TEST_F(StrokeMerging, RefusedMergesChangeNothing)
{
    auto pair = [] {
        FreshPad();
        ElementFromPoints(1, {{50, 100}, {100, 100}});
        ElementFromPoints(2, {{100, 100}, {150, 100}});
    };
    // Sequence mode refuses kind 29 ...
    pair();
    SequenceMode = true;
    MergeStrokePair(1, 2, 29);
    EXPECT_EQ(PadElements[1].Kind, 2);
    EXPECT_EQ(PadElements[1].VertexCount, 2);
    EXPECT_EQ(PadElements[2].Kind, 2);
    EXPECT_EQ(PadElements[1].Companions[1], 0);
    EXPECT_FALSE(AssemblyChanged);
    // ... and without it the same merge happens.
    SequenceMode = false;
    MergeStrokePair(1, 2, 29);
    EXPECT_EQ(PadElements[1].Kind, 29);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);

    // A stroke set the user refused, whatever the code.
    pair();
    DisallowedCombinations[1][1] = 385;
    DisallowedCombinations[1][2] = 1;
    DisallowedCombinations[1][3] = 2;
    MergeStrokePair(1, 2, 2);
    EXPECT_EQ(PadElements[2].Kind, 2);

    // Marked shapes refuse the loop kinds.
    pair();
    PadElements[2].ShapeCode().Y = 1726;
    MergeStrokePair(1, 2, 66);
    EXPECT_EQ(PadElements[2].Kind, 2);
    MergeStrokePair(1, 2, 2);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);

    // Never into itself, never outside the table.
    pair();
    MergeStrokePair(1, 1, 2);
    MergeStrokePair(1, 0, 2);
    MergeStrokePair(1, ElementCapacity + 1, 2);
    EXPECT_EQ(PadElements[1].VertexCount, 2);
    EXPECT_EQ(PadElements[1].Companions[1], 0);
    EXPECT_FALSE(AssemblyChanged);
}

TEST_F(StrokeMerging, VetoByAStrokeInTheWay)
{
    // Two strokes meeting over an upright row end (kind 37): a horizontal
    // stroke k whose top lies at their meeting refuses the join.
    ElementFromPoints(1, {{100, 50}, {100, 100}}, 1);
    ElementFromPoints(2, {{100, 102}, {100, 150}}, 1);
    ElementFromPoints(3, {{60, 100}, {140, 100}}, 2);
    MergeStrokePair(1, 2, 37);
    EXPECT_EQ(PadElements[2].Kind, 1);
    ClearStroke(3);
    PadElementCount = 2;
    MergeStrokePair(1, 2, 37);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
}

TEST_F(StrokeMerging, ShapeCodesAndLinkCodesOfParticularMerges)
{
    // Kind 43 of a left-falling A: 285 when B's left end lies in A's
    // y-span, 722 otherwise.
    ElementFromPoints(1, {{150, 50}, {50, 150}}, 3);
    ElementFromPoints(2, {{60, 100}, {160, 100}}, 2);
    MergeStrokePair(1, 2, 43);
    EXPECT_EQ(PadElements[1].ShapeCode().X, 285);
    FreshPad();
    ElementFromPoints(1, {{150, 50}, {50, 150}}, 3);
    ElementFromPoints(2, {{60, 160}, {160, 160}}, 2);
    MergeStrokePair(1, 2, 43);
    EXPECT_EQ(PadElements[1].ShapeCode().X, 722);

    // Kind 29 of a left-falling stroke and the right-falling one after it,
    // starting apart to its right: the link codes, even when refused.
    FreshPad();
    ElementFromPoints(1, {{100, 50}, {50, 120}}, 3);
    ElementFromPoints(2, {{105, 80}, {160, 140}}, 4);
    SequenceMode = true;
    MergeStrokePair(1, 2, 29);
    EXPECT_EQ(PadElements[2].Kind, 4);
    EXPECT_EQ(PadElements[1].LinkCodes().Y, 37);
}

TEST_F(StrokeMerging, CompanionsCollectEveryAbsorbedStrokeOnce)
{
    for (int n = 1; n <= 4; ++n)
        ElementFromPoints(n, {{20 + 40 * n, 100}, {50 + 40 * n, 100}});
    MergeStrokePair(1, 2, 2);
    MergeStrokePair(4, 3, 2);
    MergeStrokePair(1, 4, 2);
    EXPECT_EQ(companions(1), (std::vector<int>{2, 4, 3}));
    EXPECT_EQ(PadElements[4].Companions[1], 1);
    EXPECT_TRUE(IsListedWith(3, 1));
}

TEST_F(StrokeMerging, AdjacentAndRunVariants)
{
    for (int n = 1; n <= 5; ++n)
        ElementFromPoints(n, {{40 * n, 100}, {40 * n + 20, 100}});
    // 3 and 5 were not drawn one after the other: watched, not merged.
    MergeStrokePairIfAdjacent(3, 5, 2);
    EXPECT_EQ(PadElements[5].Kind, 2);
    EXPECT_TRUE(watched(3));
    EXPECT_TRUE(watched(5));
    // Once 4 is merged into 3, 5 follows 3.
    MergeStrokePairIfAdjacent(3, 4, 2);
    MergeStrokePairIfAdjacent(3, 5, 2);
    EXPECT_EQ(PadElements[5].Kind, KindAbsorbed);
    // In the re-check pass the order does not matter.
    AssemblyRecheck = true;
    MergeStrokePairIfAdjacent(1, 2, 2);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
}

TEST_F(StrokeMerging, RunOfStrokes)
{
    // A frame (kind 66) of strokes 1, 2 and 4 with stroke 3 drawn inside it.
    ElementFromPoints(1, {{50, 50}, {50, 150}}, 1);
    ElementFromPoints(2, {{50, 50}, {150, 50}, {150, 150}}, 2);
    ElementFromPoints(3, {{100, 70}, {100, 130}}, 1);
    ElementFromPoints(4, {{50, 150}, {150, 150}}, 2);
    MergeStrokeRun(1, 2, 4, 2);   // another kind: must be drawn one after another
    EXPECT_EQ(PadElements[4].Kind, 2);
    EXPECT_TRUE(watched(4));
    MergeStrokeRun(1, 2, 4, 66);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[4].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[3].Kind, 1);
    EXPECT_EQ(PadElements[1].Kind, 66);

    // A stroke reaching far out of the run breaks it.
    FreshPad();
    ElementFromPoints(1, {{50, 50}, {50, 150}}, 1);
    ElementFromPoints(2, {{50, 50}, {150, 50}, {150, 150}}, 2);
    ElementFromPoints(3, {{100, 20}, {100, 200}}, 1);
    ElementFromPoints(4, {{50, 150}, {150, 150}}, 2);
    PadElements[3].Kind = 2;   // not upright: fails the test of strokes reaching above and below
    MergeStrokeRun(1, 2, 4, 66);
    EXPECT_EQ(PadElements[2].Kind, 2);

    // B = A: the stroke is not merged into itself; the end stroke is.
    FreshPad();
    ElementFromPoints(1, {{50, 100}, {100, 100}});
    ElementFromPoints(2, {{100, 100}, {150, 100}});
    MergeStrokeRun(1, 1, 2, 2);
    EXPECT_EQ(PadElements[1].Kind, 2);
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(companions(1), std::vector<int>{2});
}

TEST_F(StrokeMerging, KeepingEnds)
{
    ElementFromPoints(1, {{50, 50}, {100, 100}});
    ElementFromPoints(2, {{100, 100}, {150, 60}, {160, 120}});
    MergeStrokesKeepingEnds(1, 2);
    const TPadElement& a = PadElements[1];
    EXPECT_EQ(a.KeyPoint(1), (PadPoint{100, 100}));
    EXPECT_EQ(a.KeyPoint(2), (PadPoint{50, 50}));
    EXPECT_EQ(a.KeyPoint(3), (PadPoint{160, 120}));
    EXPECT_EQ(a.KeyPoint(4), (PadPoint{160, 120}));
    EXPECT_EQ(a.KeyPoint(5), (PadPoint{100, 100}));
    EXPECT_EQ(a.Kind, 142);
}

TEST_F(StrokeMerging, LongPolylinesStayOutOfTheAuxiliarySlots)
{
    std::vector<PadPoint> a, b;
    for (int i = 0; i < 300; ++i) {
        a.push_back({10 + (i % 2), 10 + i / 2});
        b.push_back({10 + (i % 2), 160 + i / 2});
    }
    ElementFromPoints(1, a);
    ElementFromPoints(2, b);
    PadElements[1].KeyPoint(1) = {7, 7};
    PadElements[1].ShapeTag() = {8, 8};
    MergeStrokePair(1, 2, 2);
    EXPECT_EQ(PadElements[1].VertexCount, MaxPolylineVertices);
    EXPECT_EQ(PadElements[1].KeyPoint(1), (PadPoint{7, 7}));
    EXPECT_EQ(PadElements[1].ShapeTag(), (PadPoint{8, 8}));
    int g = 0;
    while (PadElements[1].OutlinePoints[g + 1].X != OutlineEndX)
        ++g;
    EXPECT_EQ(g, 498);
}

TEST_F(StrokeMerging, JoiningStrokesThatContinueOneAnother)
{
    ElementFromPoints(1, {{50, 100}, {100, 100}});
    ElementFromPoints(2, {{104, 100}, {150, 100}});
    ElementFromPoints(3, {{100, 40}, {100, 60}});
    JoinConnectedStrokes();
    EXPECT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(PadElements[2].BuilderMark().Y, -1);
    // The survivor, classified again, is one horizontal over both.
    EXPECT_EQ(PadElements[1].Kind, 2);
    EXPECT_EQ(PadElements[1].Vertices[1], (PadPoint{50, 100}));
    EXPECT_EQ(PadElements[1].Vertices[PadElements[1].VertexCount], (PadPoint{150, 100}));
    EXPECT_EQ(PadElements[3].Kind, 1);

    // Another stroke's end nearer to the meeting point than the gap: no join.
    FreshPad();
    ElementFromPoints(1, {{50, 100}, {100, 100}});
    ElementFromPoints(2, {{104, 100}, {150, 100}});
    ElementFromPoints(3, {{101, 101}, {101, 160}});
    JoinConnectedStrokes();
    EXPECT_EQ(PadElements[2].Kind, 2);

    // Segments that do not run alike, a loop, or a stroke already coded: no join.
    struct Case {
        const char* what;
        std::vector<PadPoint> b;
        int kindA;
        int code4B;
    } noJoin[] = {
        {"turning back", {{104, 100}, {60, 100}}, 0, 0},
        {"turning down", {{104, 100}, {104, 160}}, 0, 0},
        {"a loop does not take more", {{104, 100}, {150, 100}}, 66, 0},
        {"a coded stroke is not taken", {{104, 100}, {150, 100}}, 0, 5},
    };
    for (const Case& c : noJoin) {
        FreshPad();
        ElementFromPoints(1, {{50, 100}, {100, 100}}, c.kindA);
        ElementFromPoints(2, c.b);
        PadElements[2].ShapeCodes4().Y = c.code4B;
        JoinConnectedStrokes();
        EXPECT_NE(PadElements[2].Kind, KindAbsorbed) << c.what;
    }
}

TEST_F(StrokeMerging, AJoinTheUserRefusedLeavesBothStrokesAsTheyWere)
{
    // Two strokes that continue one another, the first of a kind the
    // classifier would not give a plain horizontal: joined, the survivor is
    // classified again; refused, neither is marked nor classified again.
    for (bool refused : {false, true}) {
        FreshPad();
        ElementFromPoints(1, {{50, 100}, {100, 100}}, 58);
        ElementFromPoints(2, {{104, 100}, {150, 100}});
        if (refused) {
            DisallowedCombinations[1][1] = 385;
            DisallowedCombinations[1][2] = 1;
            DisallowedCombinations[1][3] = 2;
        }
        JoinConnectedStrokes();
        EXPECT_EQ(PadElements[2].Kind == KindAbsorbed, !refused) << refused;
        EXPECT_EQ(PadElements[2].BuilderMark().Y, refused ? 0 : -1) << refused;
        EXPECT_EQ(PadElements[1].Kind, refused ? 58 : 2) << refused;
    }
}

TEST_F(StrokeMerging, AStrokeJoinedEndToEndKeepsItsOutlineInOneRun)
{
    // B is drawn towards A's end: joined end to end, B is taken backward, and
    // so is its outline, with no jump from A's end to B's far end.
    ElementFromPoints(1, {{50, 100}, {100, 100}});
    ElementFromPoints(2, {{150, 100}, {101, 100}});
    MergeStrokePair(1, 2, 2);
    ASSERT_EQ(PadElements[2].Kind, KindAbsorbed);
    EXPECT_EQ(StrokeLength(1), 100);
}

}  // namespace
