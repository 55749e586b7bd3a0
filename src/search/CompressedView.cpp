/*
 * Packs the non-empty rows of a tall table into a box of few display rows. layout() counts the
 * non-empty rows above and below the framed row, picks V, the display row that everything is
 * placed around, merges rows from the bottom while they overflow, and then lets every column walk
 * the same row list and store its lit cells through put(). The lookups read the grids this leaves
 * behind, so they describe the latest layout() call.
 */
#include "search/CompressedView.h"

#include <algorithm>

namespace search {

namespace {

// The columns that have table row r.
int firstColumn(int r) { return r <= 25 ? 1 : r <= 54 ? 2 : r <= 80 ? 3 : 4; }
int lastColumn(int r) { return r <= 50 ? 10 : r <= 66 ? 7 : r <= 76 ? 6 : r <= 88 ? 5 : 4; }

struct ExtraCell {
    int code, column, row, displayRow;
};
// Radicals whose related cells lie so far down the table that they are
// drawn at display rows of their own.
const ExtraCell kExtraCells[] = {
    {19, 4, 82, 20},  {19, 4, 89, 21},  {19, 4, 90, 23},  {19, 5, 88, 19},
    {199, 3, 77, 23}, {199, 4, 79, 21}, {199, 4, 80, 23}, {199, 4, 89, 24},
    {199, 5, 77, 17}, {199, 5, 83, 18}, {199, 5, 85, 19}, {199, 5, 88, 20},
    {285, 3, 71, 17}, {285, 3, 72, 18}, {285, 3, 73, 19}, {285, 4, 72, 21},
    {285, 4, 73, 22}, {285, 5, 68, 23}, {285, 5, 72, 24}, {285, 5, 73, 25},
};

}  // namespace

// Cells that fall outside the display grid are dropped silently. A second cell put on the same
// place replaces the first.
void CompressedView::put(int dc, int d, int column, int row) {
    if (dc < 1 || dc > DisplayColumns || d < 1 || d > DisplayRows) return;
    m_row[dc][d] = row;
    m_column[dc][d] = column;
    m_lowest = std::max(m_lowest, d);
}

void CompressedView::layout(const std::function<bool(int column, int row)>& lit, const CompressInput& in) {
    constexpr int R95 = radtable::RowCount;
    for (auto& c : m_row) std::fill(std::begin(c), std::end(c), 0);
    for (auto& c : m_column) std::fill(std::begin(c), std::end(c), 0);
    std::fill(std::begin(m_rowOf), std::end(m_rowOf), 0);
    m_lowest = 0;
    rows.clear();
    infoDisplayRow = 0;

    // The length test comes first, so lit is not asked about a row beyond the end of its column.
    const auto litCell = [&](int c, int r) { return r <= radtable::ColumnLengths[c - 1] && lit(c, r); };
    bool empty[R95 + 1];
    // below starts at -1 because the framed row itself is counted there. With framedRow 0 above
    // stays 0, and V is then the display row of the first non-empty row.
    int above = 0, below = -1, upToInfo = 0;
    for (int r = 1; r <= R95; ++r) {
        empty[r] = true;
        for (int c = firstColumn(r); c <= lastColumn(r) && empty[r]; ++c) empty[r] = !litCell(c, r);
        if (empty[r]) continue;
        rows.push_back(r);
        if (r < in.framedRow) ++above;
        else ++below;
        if (r <= in.infoRow) ++upToInfo;
    }
    const int height = int(rows.size());
    if (height == 0) return;

    V = std::min(in.framedRow - in.top + in.sdvig, in.rows);
    // Nothing framed: the rows stand in the middle of the box.
    if (!in.framed && height < in.rows - 1) V = (in.rows - height) / 2;
    // Pulls the block up until its last row fits, then down until its first row is at display row
    // 1 or lower; the second step wins when both cannot hold. 30 unframed rows in a box of 25 give
    // V = 1 and below = 29, so five merges are needed.
    const auto fit = [&] {
        if (V + below > in.rows) V = in.rows - below;
        if (V <= above) V = above + 1;
    };
    fit();

    // Rows that still do not fit share a display row with the row below
    // them, from the bottom up, where their lit cells keep apart.
    bool shared[R95 + 1] = {};
    bool used[radtable::ColumnCount + 1] = {};
    int first = 4, last = 4;
    for (int r = R95; r >= 2 && V + below > in.rows; --r) {
        if (empty[r]) continue;
        first = std::min(first, firstColumn(r));
        last = std::max(last, lastColumn(r));
        int q = r - 1;
        while (q >= 1 && empty[q]) --q;
        if (q >= 1) {
            bool fits = true;
            // used holds the columns taken by the whole merged group, not just by r: if row 12 is
            // lit in column 1 and row 11, merged with it, in column 2, then row 10 lit in column 1
            // must not join.
            for (int c = first; c <= last && fits; ++c)
                fits = !(litCell(c, q) && (litCell(c, r) || used[c]));
            if (fits) {
                shared[q] = true;
                for (int c = first; c <= last; ++c)
                    if (litCell(c, r) || litCell(c, q)) used[c] = true;
                // Each merge takes away one display row on q's side of the framed row, and one
                // before the info row if q lies above that.
                if (q < in.framedRow) --above;
                else --below;
                if (q < in.infoRow) --upToInfo;
            } else {
                std::fill(std::begin(used), std::end(used), false);
            }
        }
        fit();
    }
    fit();
    infoDisplayRow = in.infoRow > 0 ? upToInfo + V - above - 1 : 0;

    // Every column walks the same non-empty rows, so the rows stay aligned.
    const int firstDisplayRow = V - above;
    for (int c = 1; c <= radtable::ColumnCount; ++c) {
        int d = firstDisplayRow;
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r) {
            if (empty[r]) continue;
            if (m_rowOf[r] == 0) m_rowOf[r] = d;
            if (litCell(c, r)) {
                if (in.wholeColumn > 0) {
                    // The column lit whole stands in columns of 25 rows.
                    const int fold = std::min((r - 1) / 25, 3);
                    // With the first row at display row 1, table row 60 has fold 2 and goes to
                    // display row 10, two columns to the right. The last column starts one column
                    // further left, so that its second block still has a place.
                    put(c + fold - (c == radtable::ColumnCount ? 1 : 0), d - 25 * fold, c, r);
                } else {
                    put(c, d, c, r);
                }
            }
            if (!shared[r]) ++d;
        }
    }

    if (in.rows < 26 && in.framedColumn > 0 && in.framedRow > 0 && in.wholeColumn == 0) {
        const int code = radtable::CellCode(in.framedColumn, in.framedRow);
        for (const ExtraCell& e : kExtraCells)
            if (e.code == code) {
                // This runs after the walk, so these cells replace what the packed rows put there;
                // displayRow() still gives the packed place of the row.
                put(e.column, e.displayRow, e.column, e.row);
                if (e.row == in.infoRow) infoDisplayRow = e.displayRow;
            }
    }
}

int CompressedView::tableRow(int column, int d) const {
    if (column < 1 || column > DisplayColumns || d < 1 || d > DisplayRows) return 0;
    return m_row[column][d];
}

int CompressedView::tableColumn(int column, int d) const {
    if (column < 1 || column > DisplayColumns || d < 1 || d > DisplayRows) return 0;
    return m_column[column][d];
}

int CompressedView::displayRow(int table) const {
    return table >= 1 && table <= radtable::RowCount ? m_rowOf[table] : 0;
}

}  // namespace search
