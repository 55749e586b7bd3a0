#pragma once
// The kanji of the compound-word search (the Kanji => Words box, and the
// rows of its searches in the history) follow one glyph choice of the
// display options, "Compound search".

#include <QRect>

class QPainter;

namespace words {

// Entry of BoF of that choice.
inline constexpr int kCompoundSearchGlyphs = 4;

// A kanji in a square cell as that search draws it: a 24-pixel glyph from
// the sheets 5 inside the cell, or from the kanji font 3 inside, in black.
void DrawCompoundKanji(QPainter& p, int kanji, const QRect& cell);

}  // namespace words
