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

// A box records the edges of its own band only, top to bottom, each where
// it passes the widest so far, with tops counted from the band's start.
TEST(EntryGeometry, BoxEdgesComeFromItsBand) {
    const QList<RightReach> reaches{{40, 90}, {0, 50}, {20, 120}, {30, 100}, {60, 200}, {80, 300}};
    RightEdges e;
    RecordBoxEdges(e, 1, reaches, 0, 60);
    EXPECT_EQ(e.Right[1], 120);
    EXPECT_EQ(e.Backup[1][0].Edge, 50);
    EXPECT_EQ(e.Backup[1][0].Top, 0);
    EXPECT_EQ(e.Backup[1][1].Edge, 120);
    EXPECT_EQ(e.Backup[1][1].Top, 20);
    EXPECT_EQ(e.Backup[1][2].Edge, 0);  // 100 and 90 pass nothing
    RecordBoxEdges(e, 2, reaches, 60, 100);
    EXPECT_EQ(e.Right[2], 300);
    EXPECT_EQ(e.Backup[2][0].Top, 0);
    EXPECT_EQ(e.Backup[2][1].Top, 20);
}

// The heading's label stands 7 under its line less half its height; in the
// frame's left half never above the header's bottom. Its reach counts the
// short lines either side when they are shown.
TEST(EntryGeometry, InCompoundsHeadingPlace) {
    const struct {
        int left, top, height, onBottom;
        bool rules;
        int y, reached;
    } cases[] = {
        {0, 200, 18, 150, true, 198, 22 + 80 + 42},
        {0, 200, 19, 150, true, 197, 144},  // half of 19 rounds up
        {0, 120, 18, 150, true, 150, 144},  // under the header's bottom
        {300, 120, 18, 150, true, 118, 144},  // right half: the header does not reach there
        {0, 200, 18, 150, false, 198, 80 + 11},
    };
    for (const auto& c : cases) {
        const HeadingPlace p = PlaceInCompoundsHeading(c.left, c.top, 80, c.height, c.rules, 22, 500, c.onBottom);
        EXPECT_EQ(p.Y, c.y) << c.left << " " << c.top;
        EXPECT_EQ(p.Reached, c.reached) << c.left << " " << c.top;
    }
}

TEST(EntryGeometry, SeparatorStandsHalfwayLessThree) {
    EXPECT_EQ(SeparatorX(300, 340), 317);
    EXPECT_EQ(SeparatorX(339, 340), 336);  // half of 1 rounds up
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

// A row judged by its parts (a caption and a glyph beside it) moves only
// when a part meets a placed item, not when the rectangle round both does:
// right past it with every part left of maxRight, else down by as much as
// the part that meets needs.
TEST(EntryGeometry, RowOfPartsMovesOnlyForAPartThatMeets) {
    // A caption, and a glyph right of it reaching lower.
    const QList<QRect> parts{QRect(100, 40, 100, 18), QRect(210, 30, 40, 50)};
    const QRect underCaption(110, 70, 60, 30);  // in the rectangle round both, under the caption
    const QRect underGlyph(215, 78, 60, 30);    // the glyph's last two rows
    const struct {
        const char* what;
        QList<QRect> placed;
        int maxRight;
        QPoint move;
    } cases[] = {
        {"only the rectangle round both meets it", {underCaption}, 600, {0, 0}},
        {"the glyph meets it: right past it", {underGlyph}, 600, {underGlyph.right() + 1 - 210, 0}},
        {"no room on the right: down under it", {underGlyph}, 300, {0, underGlyph.bottom() + 1 - 30}},
        // The caption passing the first takes the glyph past the second.
        {"the caption meets one, the glyph the other: right past both", {QRect(190, 45, 8, 8), underGlyph}, 600,
         {197 + 1 - 100, 0}},
    };
    for (const auto& c : cases) {
        const QPoint move = ClearOfHeaderItems(parts, c.placed, c.maxRight);
        EXPECT_EQ(move, c.move) << c.what;
        for (const QRect& part : parts) {
            if (move.x() > 0) {
                EXPECT_LE(part.right() + move.x(), c.maxRight) << c.what;
            }
            for (const QRect& r : c.placed) EXPECT_FALSE(part.translated(move).intersects(r)) << c.what;
        }
    }
}

// A row of header items placed by the big kanji alone stands clear of the
// labels already placed: right past what it meets when the frame has the
// room, else under it; never over any of them afterwards.
TEST(EntryGeometry, HeaderRowStandsClearOfPlacedItems) {
    const QRect row(120, 100, 200, 24);
    const QRect mandarin(100, 96, 40, 20), caption(330, 90, 80, 18), nick(80, 20, 100, 20);
    const struct {
        const char* what;
        QList<QRect> placed;
        int maxRight;
        QPoint move;
    } cases[] = {
        {"clear", {nick}, 600, {0, 0}},
        {"a gap apart counts as clear", {QRect(100, 60, 40, 37)}, 600, {0, 0}},
        {"right past the Mandarin line", {mandarin, nick}, 600, {140 + 3 - 120, 0}},
        {"right past both on the line", {mandarin, caption}, 700, {410 + 3 - 120, 0}},
        {"no room on the right: under what it meets", {mandarin, caption}, 500, {0, 116 + 3 - 100}},
        {"no room on the right: under the lowest it meets", {mandarin, QRect(200, 110, 20, 40)}, 320, {0, 150 + 3 - 100}},
    };
    for (const auto& c : cases) {
        const QPoint move = ClearOfHeaderItems(row, c.placed, 3, c.maxRight);
        EXPECT_EQ(move, c.move) << c.what;
        const QRect moved = row.translated(move);
        EXPECT_LE(moved.right(), std::max(c.maxRight, row.right())) << c.what;
        for (const QRect& r : c.placed) EXPECT_FALSE(moved.intersects(r)) << c.what;
    }
}
