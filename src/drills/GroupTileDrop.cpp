#include "drills/GroupTileDrop.h"

#include <algorithm>

namespace drills {

int TileDropIndex(const TileDropView& v, QPoint glyph, int from, bool crossing) {
    const int cw = std::max(1, v.cell);
    // The glyph never leaves the visible part of the view while it is dragged.
    int gx = glyph.x();
    if (!v.unfolded) gx = std::max(1, std::min(gx, v.width - cw - 1));
    const int shownY = std::max(1, std::min(glyph.y() - v.scroll, v.height - cw + 6));
    const int gy = shownY + v.scroll;
    if (v.rows <= 0) return 0;

    // The first row whose bottom, less a fifth of a tile, is not above the glyph.
    int row = v.rows;
    for (int r = 1; r < v.rows; ++r)
        if (v.top + (r - 1) * cw + cw - cw / 5 >= gy) {
            row = r;
            break;
        }
    const int rowTop = v.top + (row - 1) * cw;
    // A glyph past two thirds of a tile counts for the next cell.
    const int column = std::min((gx + 2 * (cw / 3) - v.glyphX) / cw + 1, 10);
    int t = v.unfolded ? (gy < v.top ? 0 : row) : (row - 1) * 10 + column - 1;

    if (!crossing) {
        // Moving toward the end, the item goes after the one it is dropped on.
        if (t > from) t = v.unfolded ? t - 1 : (row - 1) * 10 + std::min((gx - v.glyphX) / cw + 1, 10) - 1;
        return std::clamp(t, 0, std::max(0, v.items - 1));
    }
    // From the other view the item goes to the end unless its glyph sits on
    // the row's upper quarter.
    if (!v.unfolded && (t >= v.items || (gy - rowTop) * 4 > cw)) t = v.items;
    return std::clamp(t, 0, v.items);
}

}  // namespace drills
