#pragma once
// The compressed view of the radical table: only the table rows that hold
// lit cells, packed together so that a set spread over the whole table fits
// the visible box. The rows are centred when nothing is framed; a framed
// row (a related-radicals highlighting) stays on the display row it had,
// with its neighbours packed around it; rows that still do not fit share a
// display row where their lit cells lie in different columns. A column lit
// whole is folded into several display columns of 25 rows.

#include "search/RadicalTableCodes.h"

#include <functional>
#include <vector>

namespace search {

struct CompressInput {
    int rows = 25;           // whole display rows the box shows
    int top = 0;             // first table row in view before compressing
    int framedColumn = 0;    // the framed cell of a related-radicals highlighting
    int framedRow = 0;
    bool framed = false;     // such a highlighting is in force
    int sdvig = 0;           // display rows the framed row moves from where it stood
    int wholeColumn = 0;     // the column lit whole, folded; 0 for none
    int infoRow = 0;         // table row of the lit info cell, 0 for none
};

class CompressedView {
public:
    static constexpr int DisplayColumns = radtable::ColumnCount;
    static constexpr int DisplayRows = 75;

    // Rebuilds the view from the lit cells (lit[column][row], 1-based).
    template <typename Lit>
    void build(const Lit& lit, const CompressInput& in = {}) {
        layout([&lit](int c, int r) { return bool(lit[c][r]); }, in);
    }
    void layout(const std::function<bool(int column, int row)>& lit, const CompressInput& in);

    // The table cell drawn at a display cell; 0 where nothing is drawn.
    int tableRow(int column, int displayRow) const;
    int tableColumn(int column, int displayRow) const;
    // Display row of a table row (unfolded view), 0 when it is not shown.
    int displayRow(int tableRow) const;
    // Display rows down to the lowest drawn cell.
    int rowCount() const { return m_lowest; }

    std::vector<int> rows;       // the non-empty table rows, top to bottom
    int V = 0;                   // display row of the framed row
    int infoDisplayRow = 0;      // display row where the info cell's row is drawn

private:
    void put(int displayColumn, int displayRow, int column, int row);
    int m_row[DisplayColumns + 1][DisplayRows + 1] = {};
    int m_column[DisplayColumns + 1][DisplayRows + 1] = {};
    int m_rowOf[radtable::RowCount + 1] = {};
    int m_lowest = 0;
};

}  // namespace search
