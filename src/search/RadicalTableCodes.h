#pragma once
// Layout of the 634-cell radical table: which radical code stands in which
// cell, and the stroke counts of the last column. Cells are addressed as
// (column, row), both 1-based; column c holds the radicals of c strokes for
// c = 1..9, column 10 those of 10 strokes or more.

#include <array>

namespace radtable {

constexpr int ColumnCount = 10;
constexpr int RowCount = 95;
constexpr int CellCount = 634;

// Filled rows per column; the cells below are empty (code 0).
constexpr std::array<int, ColumnCount> ColumnLengths = {25, 54, 80, 95, 88, 76, 66, 50, 50, 50};

// Radical code of a cell; 0 for an empty cell or one outside the table.
int CellCode(int column, int row);

// Stroke count of the radical of column 10, rows 1..50; 0 outside.
int LastColumnStrokes(int row);

// Stroke count of a filled cell: its column, or the last-column entry; 0 for
// an empty cell.
int CellStrokes(int column, int row);

struct Cell {
    int column = 0;
    int row = 0;
    bool valid() const { return column > 0; }
};

// The cell that holds a code; an invalid cell when the code has none.
Cell CellOfCode(int code);

}  // namespace radtable

// The table under the names the panels use: RadicalTableCodes[column][row]
// and RadicalColumn10Strokes[row], index 0 unused.
extern const int RadicalTableCodes[radtable::ColumnCount + 1][radtable::RowCount + 1];
extern const int RadicalColumn10Strokes[51];
