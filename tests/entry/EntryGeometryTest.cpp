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
