#pragma once
// The compressed view of the radical table: only the table rows that hold
// lit cells, packed one under the other, so that a set spread over the whole
// table fits the visible box. Display row i shows table row rows[i - 1];
// each column keeps its own cells.

#include "search/RadicalTableCodes.h"

#include <cstddef>
#include <vector>

namespace search {

class CompressedView {
public:
    // Rebuilds the map from the lit cells (lit[column][row], 1-based).
    template <typename Lit>
    void build(const Lit& lit) {
        rows.clear();
        for (int r = 1; r <= radtable::RowCount; ++r) {
            bool any = false;
            for (int c = 1; c <= radtable::ColumnCount && !any; ++c) any = lit[c][r];
            if (any) rows.push_back(r);
        }
        for (int c = 0; c <= radtable::ColumnCount; ++c)
            for (int i = 0; i <= radtable::RowCount; ++i) here[c][i] = false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int c = 1; c <= radtable::ColumnCount; ++c) here[c][i + 1] = lit[c][rows[i]];
    }
    // Table row shown at display row d of column c; 0 where nothing is drawn.
    int tableRow(int column, int displayRow) const;
    // Display row of a table row, 0 when the row is not shown.
    int displayRow(int tableRow) const;
    int rowCount() const { return int(rows.size()); }

    std::vector<int> rows;  // table rows shown, top to bottom
    bool here[radtable::ColumnCount + 1][radtable::RowCount + 1] = {};  // a drawn cell
};

}  // namespace search
