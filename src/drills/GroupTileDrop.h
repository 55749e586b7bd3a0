#pragma once
// Where a tile dragged in the group editor lands: found from the box of the
// dragged glyph, not from the pointer, so the place does not depend on where
// the tile was grabbed.

#include <QPoint>

namespace drills {

struct TileDropView {
    int cell = 0;        // the side of a tile (the height of an unfolded row)
    int top = 0;         // where row 1 starts in the tiles (a fifth of a tile)
    int glyphX = 0;      // a glyph's offset from its tile's left
    bool unfolded = false;
    int rows = 0;        // the rows the view shows
    int items = 0;       // the items of its group
    int scroll = 0;      // the view's scroll offset
    int width = 0;       // the visible part of the view
    int height = 0;
};

// The index the item lands at. `glyph` is the top left of the dragged glyph's
// box in the tiles (scroll offset included); `from` the item's index when it
// moves inside the group shown (ignored when `crossing` from the other view).
int TileDropIndex(const TileDropView& v, QPoint glyph, int from, bool crossing);

}  // namespace drills
