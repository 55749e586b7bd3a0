// Measures the entry's layout reads.

#include "entry/EntryGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryGeometry, TheWidthKeepsTheMargin) {
    EXPECT_EQ(TheWidth(300 - 23, 300), 300);
    EXPECT_EQ(TheWidth(300 - 22, 300), 301);
    EXPECT_EQ(TheWidth(0, 300), 300);
}

TEST(EntryGeometry, RightEdgesAreRecordedUpToFifty) {
    RightEdges e;
    for (int i = 1; i <= 60; ++i) e.backupRightEdge(2, i * 10, i);
    EXPECT_EQ(e.Right[2], 600);
    EXPECT_EQ(e.Backup[2][0].Edge, 10);
    EXPECT_EQ(e.Backup[2][49].Edge, 500);
    EXPECT_EQ(e.Backup[2][49].Top, 50);
    e.backupRightEdge(7, 1, 1);  // no such box: nothing happens
    e.clear();
    EXPECT_EQ(e.Right[2], 0);
    EXPECT_EQ(e.Backup[2][0].Edge, 0);
}

TEST(EntryGeometry, ProbableBarWidth) {
    DecodedKanji d;
    std::array<int, 33> edges{};
    EXPECT_EQ(CalculateProbableBarWidth(d, edges, 400, false), 3);
    d.KunArray[1] = QStringLiteral("ka");
    edges[1] = 200;
    // 200 + 1 line x 30 + 152 = 382 > 400 - 10
    EXPECT_EQ(CalculateProbableBarWidth(d, edges, 400, false), 3);
    d.CompoundArray[1] = QStringLiteral("1:5,1:6");
    EXPECT_EQ(CalculateProbableBarWidth(d, edges, 400, false), 16);
    EXPECT_EQ(CalculateProbableBarWidth(d, edges, 800, false), 3);
    d.NumberOfVisibleCompounds = 3;  // a folded compound list always keeps room
    EXPECT_EQ(CalculateProbableBarWidth(d, edges, 800, false), 16);
}

}  // namespace

// A scrolled box rests at a line's top: forward to the next one going down,
// back to the one above going up; the ends and the tops themselves stay.
TEST(EntryGeometry, ScrollingRestsAtTheTopOfALine) {
    const QList<int> tops{0, 20, 45, 70, 100};
    const struct {
        int value, previous, maximum, rest;
    } cases[] = {
        {10, 0, 90, 20},   // down into the first line: the next top
        {30, 20, 90, 45},
        {45, 20, 90, 45},  // a top stays
        {80, 70, 90, 90},  // past the last top below the end: the end
        {90, 45, 90, 90},  // the end stays
        {30, 45, 90, 20},  // up: the top above
        {5, 20, 90, 0},
        {0, 20, 90, 0},
        {75, 70, 120, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapScrollToLine(tops, c.value, c.previous, c.maximum), c.rest)
            << c.value << " from " << c.previous;
}
