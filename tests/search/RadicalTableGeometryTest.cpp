/*
 * Pins the mapping between table cells, pixels and radical codes. Cells are turned into rectangles
 * and back again through the click functions, at the pitches 20, 30 and 56 that belong to the
 * button sizes 16, 24 and 48. Long columns do not simply run downwards: their last rows turn
 * sideways and climb in the space between other columns, so much of the checking is about that
 * bottom area. The remaining tests cover the lookup from code to cell and the parsing of the
 * number after a # mark.
 */
#include "common/TestSupport.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"

#include <QImage>

#include <vector>

#include <gtest/gtest.h>

using namespace radtable;

TEST(RadicalTableGeometry, PinnedCells)
{
    EXPECT_EQ(CellCode(1, 1), 13);
    EXPECT_EQ(CellCode(4, 95), 1215);
    // Column 1 ends at row 25; code 0 means that there is no cell.
    EXPECT_EQ(CellCode(1, 26), 0);
    EXPECT_EQ(CellStrokes(10, 15), 16);
}

// The parameter is the button size, not the pitch; CellPitchFor turns one into the other.
class EveryPitch : public ::testing::TestWithParam<int> {};

// The middle of every cell maps back to it, is a valid click, and its code
// finds the cell again; no two cells share a pixel.
TEST_P(EveryPitch, EveryCellRoundTrips)
{
    const int size = GetParam();
    const Geometry g(CellPitchFor(size));
    const int p = g.pitch();
    const QSize table = g.tableSize();
    // One entry per pixel, 0 while free. The extra pitch each way keeps the index in range for a
    // rectangle that reaches the table's edge: its bottom may equal table.height(), one past the
    // last line.
    std::vector<int> owner(size_t(table.width() + p) * size_t(table.height() + p), 0);
    int cells = 0;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            ++cells;
            const QRect rect = g.cellRect(c, r);
            const double x = rect.left() + rect.width() / 2.0;
            const double y = rect.top() + rect.height() / 2.0;
            ASSERT_TRUE(g.clickIsValid(int(x), int(y))) << size << ": " << c << "." << r;
            EXPECT_EQ(g.buttonColumn(x, y), c) << size << ": " << c << "." << r;
            EXPECT_EQ(g.buttonRow(x, y), r) << size << ": " << c << "." << r;
            const QPoint byCode = ButtonByCode(CellCode(c, r));
            EXPECT_EQ(byCode, QPoint(c, r));
            // Inside the table image.
            EXPECT_GE(rect.left(), 1);
            EXPECT_LE(rect.right(), table.width() - 1) << c << "." << r;
            EXPECT_LE(rect.bottom(), table.height()) << c << "." << r;
            for (int yy = rect.top(); yy <= rect.bottom(); ++yy)
                for (int xx = rect.left(); xx <= rect.right(); ++xx) {
                    int& o = owner[size_t(yy) * size_t(table.width() + p) + size_t(xx)];
                    EXPECT_EQ(o, 0) << "cells " << o / 100 << "." << o % 100 << " and " << c << "." << r
                                    << " overlap at pitch " << p;
                    // One overlap ends the test; otherwise each shared pixel would report its own
                    // failure.
                    if (o != 0)
                        return;
                    // Column and row packed into one number, (4,88) as 488, which the message
                    // above splits again. This needs rows below 100, and it is never 0 because
                    // columns start at 1.
                    o = c * 100 + r;
                }
        }
    EXPECT_EQ(cells, CellCount);
    // Scrolled: the same cell under the same visible point.
    const int scroll = 7 * p;
    EXPECT_EQ(g.buttonY(4, 20, scroll), g.buttonY(4, 20, 0) - scroll);
    EXPECT_EQ(g.buttonRow(g.buttonX(4, 20) + 3, g.buttonY(4, 20, scroll) + 3, scroll), 20);
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, EveryPitch, ::testing::Values(16, 24, 48),
                         testsupport::ButtonSizeName());

TEST(RadicalTableGeometry, WrappedColumnsStandWhereTheyShould)
{
    for (int size : {16, 24, 48}) {
        const Geometry g(CellPitchFor(size));
        const int p = g.pitch(), h = g.half(), W = g.columnPitch();
        // x0 and r0 count from 0, in pixels and in lines; the real position is one pixel further
        // right and down.
        struct Case { int column, row, x0, r0; };
        // Column 3 goes down to row 73, takes rows 74 and 75 leftwards on the same line and climbs
        // from row 76. Column 4 runs rightwards from row 75 to row 88 in steps of p, then climbs
        // from row 89. With p = 20, h = 10 and W = 30, row 88 stands at 10 + 13 * 20 = 270 = 9 *
        // W, the left edge of column 10.
        const Case cases[] = {
            {3, 73, 2 * W, 72},   {3, 74, 2 * p, 72},  {3, 75, p, 72},         {3, 76, p, 71},
            {3, 80, p, 67},       {4, 74, 3 * W, 73},  {4, 75, h, 74},         {4, 88, h + 13 * p, 74},
            {4, 89, 9 * W, 73},   {4, 95, 9 * W, 67},  {5, 73, 4 * W, 72},     {5, 74, 7 * p, 72},
            {5, 79, 12 * p, 72},  {5, 80, 11 * p, 71}, {5, 81, 12 * p, 71},    {5, 82, 12 * p, 70},
            {5, 88, 12 * p, 64},  {6, 71, 5 * W, 70},  {6, 72, 15 * h + p, 70}, {6, 73, 15 * h + 2 * p, 70},
            {6, 76, 15 * h + 2 * p, 67}, {1, 1, 0, 0}, {10, 50, 9 * W, 49},
        };
        for (const Case& k : cases) {
            EXPECT_EQ(g.buttonX(k.column, k.row), k.x0 + 1) << size << ": " << k.column << "." << k.row;
            EXPECT_EQ(g.buttonY(k.column, k.row), k.r0 * p + 1) << size << ": " << k.column << "." << k.row;
        }
        // Cell (4,88) lies directly below (4,89), which starts the upward run.
        EXPECT_EQ(g.buttonX(4, 88), g.buttonX(4, 89));
        EXPECT_EQ(g.buttonY(4, 88), g.buttonY(4, 89) + p);
        // Row rules of the bottom area.
        EXPECT_EQ(g.buttonRow(h + 13 * p + 2, 74 * p + 2), 88);
        // Dividing by the pitch is not enough here: at pitch 20, y = 1442 would give row 73, but
        // the cells on that line at x = 22 and x = 42 are rows 75 and 74 of column 3.
        EXPECT_EQ(g.buttonRow(p + 2, 72 * p + 2), 75);
        EXPECT_EQ(g.buttonRow(2 * p + 2, 72 * p + 2), 74);
        EXPECT_EQ(g.buttonColumn(2 * p + 2, 72 * p + 2), 3);
    }
}

TEST(RadicalTableGeometry, GapsAndEdgesAreNoClick)
{
    const Geometry g(20);
    const int p = 20, W = 30;
    for (int k = 0; k < 75; ++k)
        EXPECT_FALSE(g.clickIsValid(5, k * p + p - 1)) << k;
    // A column's cells start one pixel right of (H - 1) * W, so that pixel belongs to none of
    // them.
    for (int H = 1; H <= 10; ++H)
        EXPECT_FALSE(g.clickIsValid((H - 1) * W, 5)) << H;
    EXPECT_FALSE(g.clickIsValid(0, 5));
    EXPECT_FALSE(g.clickIsValid(5, 0));
    EXPECT_FALSE(g.clickIsValid(p + 2, 5));          // between columns 1 and 2
    EXPECT_FALSE(g.clickIsValid(5, 25 * p + 5));     // below column 1
    EXPECT_TRUE(g.clickIsValid(5, 24 * p + 5));      // its last cell
    EXPECT_FALSE(g.clickIsValid(7 * W + 5, 50 * p + 5));  // below column 8
}

TEST(RadicalTableGeometry, TableSizes)
{
    EXPECT_EQ(Geometry(20).tableSize(), QSize(296, 1500));
    EXPECT_EQ(Geometry(30).tableSize(), QSize(443, 2250));
    EXPECT_EQ(Geometry(56).tableSize(), QSize(820, 4200));
    // The pitch is not a fixed multiple of the button size: 16 gives 20, but 48 gives 56 and not
    // 60.
    EXPECT_EQ(CellPitchFor(16), 20);
    EXPECT_EQ(CellPitchFor(24), 30);
    EXPECT_EQ(CellPitchFor(48), 56);
    EXPECT_EQ(Geometry(56).columnPitch(), 84);
}

TEST(RadicalTableGeometry, NarrowCells)
{
    // left and right are the pixels taken off each side. One inset per boundary makes the gap:
    // (4,79) needs none on its right because (4,80) gives up its left pixel.
    struct Case { int column, row, left, right; };
    const Case cases[] = {{3, 74, 1, 1}, {6, 72, 1, 1}, {4, 80, 1, 1}, {5, 74, 1, 1}, {4, 75, 0, 1},
                          {4, 78, 0, 1}, {4, 79, 0, 0}, {4, 81, 0, 1}, {4, 87, 0, 1}, {4, 88, 0, 0},
                          {5, 75, 0, 1}, {5, 79, 0, 0}, {5, 80, 0, 1}, {5, 81, 0, 0}, {1, 1, 0, 0}};
    for (const Case& k : cases) {
        const Insets in = CellInsets(k.column, k.row);
        EXPECT_EQ(in.left, k.left) << k.column << "." << k.row;
        EXPECT_EQ(in.right, k.right) << k.column << "." << k.row;
    }
}

TEST(RadicalTableGeometry, CodeToCellFoldsVariants)
{
    int cc = 0;
    EXPECT_EQ(ButtonByCode(1793, &cc), ButtonByCode(522));
    EXPECT_EQ(cc, 522);
    // Without this, two failed lookups would both return (0,0) and pass as equal.
    EXPECT_NE(ButtonByCode(522).x(), 0);
    struct Case { int variant, code; };
    for (const Case& k : {Case{1792, 522}, Case{1795, 521}, Case{1797, 388}, Case{3660, 722}, Case{3705, 722},
                          Case{3635, 48}, Case{3634, 2162}})
        EXPECT_EQ(ButtonByCode(k.variant), ButtonByCode(k.code)) << k.variant;
    // An unknown code gives (0,0) and comes back unchanged through the pointer, replacing the 522
    // left by the first call.
    EXPECT_EQ(ButtonByCode(9999, &cc), QPoint(0, 0));
    EXPECT_EQ(cc, 9999);
    // 0 is also what CellCode returns for a missing cell, so it must not lead to one.
    EXPECT_EQ(ButtonByCode(0), QPoint(0, 0));
    EXPECT_EQ(ButtonByCode(-5), QPoint(0, 0));
}

TEST(RadicalTableGeometry, ClassicalRadicalMark)
{
    struct Case { const char* info; bool bushu; int number; };
    // The number is the run of digits right after #, ended by any other character: #106P gives 106
    // and #12/45 gives 12. A # without digits is no mark.
    const Case cases[] = {
        {"2244white\\г1U184#106P&haku18", true, 106}, {"0076one\\г1#1", true, 1}, {"8046jade0U3", false, 0},
        {"8046jade0U3#", false, 0}, {"1234#12/45", true, 12}, {"", false, 0},
    };
    for (const Case& k : cases) {
        int B = -1;
        EXPECT_EQ(IsThisBushu(QString::fromUtf8(k.info), B), k.bushu) << k.info;
        // B is compared only after a true result; its value after a false one is left open.
        if (k.bushu) {
            EXPECT_EQ(B, k.number) << k.info;
        }
    }
}
