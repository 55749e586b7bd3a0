#include "search/CompressedView.h"

namespace search {

int CompressedView::tableRow(int column, int d) const {
    if (column < 1 || column > radtable::ColumnCount || d < 1 || d > int(rows.size())) return 0;
    return here[column][d] ? rows[size_t(d - 1)] : 0;
}

int CompressedView::displayRow(int table) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == table) return int(i) + 1;
    return 0;
}

}  // namespace search
