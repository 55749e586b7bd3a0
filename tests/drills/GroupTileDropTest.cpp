// Where a dragged group tile lands, from the box of its glyph: the cell
// boundaries at two thirds of a tile, the row boundary a fifth of a tile above
// a row's bottom, the move toward the end, a drop from the other view.

#include "drills/GroupTileDrop.h"

#include <gtest/gtest.h>

using namespace drills;

namespace {

// Tiles of 40 with rows from 8, glyphs 8 in from a tile's left.
TileDropView folded(int items) {
    TileDropView v;
    v.cell = 40;
    v.top = 8;
    v.glyphX = 8;
    v.items = items;
    v.rows = (items + 9) / 10;
    v.width = 420;
    v.height = 400;
    return v;
}

TileDropView unfolded(int items) {
    TileDropView v = folded(items);
    v.unfolded = true;
    v.rows = items;
    return v;
}

// The glyph's box lying over tile k of a folded view, moved by (dx, dy).
QPoint over(int k, int dx = 0, int dy = 0) { return QPoint((k % 10) * 40 + 8 + dx, 8 + (k / 10) * 40 + 1 + dy); }

}  // namespace

TEST(GroupTileDrop, InsideTheGroup) {
    struct Case {
        const char* name;
        TileDropView view;
        QPoint glyph;
        int from, expected;
    };
    const Case cases[] = {
        {"third onto the first cell: first", folded(8), over(0), 2, 0},
        {"third onto the sixth cell: after the former sixth", folded(8), over(5), 2, 5},
        {"toward the start, short of two thirds into the next cell", folded(8), over(0, 13), 5, 0},
        {"toward the start, two thirds into the next cell", folded(8), over(0, 14), 5, 1},
        {"toward the end, a pixel left of the cell", folded(8), over(5, -1), 2, 4},
        {"toward the end, most of the way into the next cell", folded(8), over(5, 30), 2, 5},
        {"the second row", folded(15), over(13), 0, 13},
        {"a fifth above a row's bottom still counts for it", folded(15), QPoint(8 + 3 * 40, 40), 0, 3},
        {"lower down it counts for the next row", folded(15), QPoint(8 + 3 * 40, 41), 0, 13},
        {"past the end: last", folded(6), over(39), 1, 5},
        {"left of the view: the first cell", folded(8), QPoint(-30, 9), 4, 0},
        {"unfolded, above row 1: first", unfolded(6), QPoint(1, 5), 3, 0},
        {"unfolded, toward the start: after the row it lies on", unfolded(6), QPoint(1, 8 + 40 + 1), 4, 2},
        {"unfolded, toward the end: in the row it lies on", unfolded(6), QPoint(1, 8 + 3 * 40 + 1), 0, 3},
        {"unfolded, past the end: last", unfolded(6), QPoint(1, 390), 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileDropIndex(c.view, c.glyph, c.from, false), c.expected);
    }
}

TEST(GroupTileDrop, FromTheOtherView) {
    struct Case {
        const char* name;
        TileDropView view;
        QPoint glyph;
        int expected;
    };
    const Case cases[] = {
        {"on a row's upper quarter: before the tile", folded(6), over(2, 0, 9), 2},
        {"lower on the row: the end", folded(6), over(2, 0, 10), 6},
        {"past the last item: the end", folded(6), over(8), 6},
        {"an empty group", folded(0), over(3), 0},
        {"unfolded: after the row it lies on", unfolded(6), QPoint(1, 8 + 2 * 40 + 20), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileDropIndex(c.view, c.glyph, -1, true), c.expected);
    }
}

// The scrolled view: the rows are counted in the whole group, and the glyph
// cannot be above the part shown.
TEST(GroupTileDrop, AScrolledViewKeepsTheGlyphInsideThePartShown) {
    TileDropView v = folded(60);
    v.scroll = 200;
    EXPECT_EQ(TileDropIndex(v, over(51), 0, false), 51);
    // Held above the view's top, it lies on the first line shown (the last
    // fifth of row 5, which counts for row 6).
    EXPECT_EQ(TileDropIndex(v, QPoint(8, 150), 0, false), TileDropIndex(v, QPoint(8, 201), 0, false));
    EXPECT_EQ(TileDropIndex(v, QPoint(8, 150), 0, false), 50);
}
