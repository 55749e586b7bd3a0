/*
 * Checks the radical table in both directions: a column and row, each counted from 1, to a code,
 * and a code back to its cell. Hand-picked cells pin exact codes, zeros beyond the edges included.
 * A walk over the whole grid then expects no code twice, which the round trip from cell to code
 * and back depends on.
 */
#include "search/RadicalTableCodes.h"

#include <set>

#include <gtest/gtest.h>

using namespace radtable;

TEST(RadicalTableCodes, KnownCells) {
    struct Case { int column, row, code; };
    const Case cases[] = {
        {1, 1, 13}, {1, 25, 1444}, {1, 26, 0}, {2, 54, 381}, {3, 8, 61},
        {4, 95, 1215}, {5, 88, 660}, {10, 1, 2187}, {10, 50, 345}, {10, 51, 0},
        {0, 1, 0}, {11, 1, 0}, {4, 0, 0}, {4, 96, 0}, {-3, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellCode(c.column, c.row), c.code) << c.column << "," << c.row;
}

TEST(RadicalTableCodes, ColumnsHoldEveryCodeOnceAndNothingBelow) {
    std::set<int> seen;
    for (int c = 1; c <= ColumnCount; ++c) {
        for (int r = 1; r <= RowCount; ++r) {
            const int code = CellCode(c, r);
            // ColumnLengths counts columns from 0, hence c - 1. Filled rows come first: in column
            // 1, row 25 holds 1444 and row 26 gives 0.
            if (r <= ColumnLengths[c - 1]) {
                EXPECT_GT(code, 0) << c << "," << r;
                EXPECT_TRUE(seen.insert(code).second) << "code twice: " << code;
            } else {
                EXPECT_EQ(code, 0) << c << "," << r;
            }
        }
    }
    EXPECT_EQ(int(seen.size()), CellCount);
}

TEST(RadicalTableCodes, StrokeCounts) {
    EXPECT_EQ(LastColumnStrokes(15), 16);
    EXPECT_EQ(LastColumnStrokes(1), 10);
    EXPECT_EQ(LastColumnStrokes(0), 0);
    // Column 10 ends at row 50, so 51 is out of range just as 0 is.
    EXPECT_EQ(LastColumnStrokes(51), 0);
    EXPECT_EQ(CellStrokes(3, 8), 3);
    EXPECT_EQ(CellStrokes(10, 21), 16);
    EXPECT_EQ(CellStrokes(1, 26), 0);  // empty cell
    for (int r = 1; r <= 50; ++r)
        EXPECT_GE(LastColumnStrokes(r), 10) << r;
}

TEST(RadicalTableCodes, CellOfCodeInvertsCellCode) {
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const Cell cell = CellOfCode(CellCode(c, r));
            EXPECT_EQ(cell.column, c);
            EXPECT_EQ(cell.row, r);
        }
    EXPECT_FALSE(CellOfCode(0).valid());
    EXPECT_FALSE(CellOfCode(-13).valid());
    EXPECT_FALSE(CellOfCode(3705).valid());  // a code outside the table
}
