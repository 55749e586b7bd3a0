#pragma once
// Pictures of glyph numbers for the radical pages and trees, from the glyph
// sheets; a radical the sheets draw blank takes the code book's shape.

#include <QImage>
#include <QRgb>

// A size x size picture of a glyph number on a transparent background.
// `code`, when given, is the radical whose shape stands in for a blank glyph.
QImage RadicalGlyphImage(int glyph, int size, QRgb color, int code = 0);

// The example kanji of a radical page, by the page's glyph choice (its entry
// of BoF): 24 x 24 from the sheets, or drawn in the examples' font in a
// square of its size + 1.
int ExampleKanjiSize();
QImage ExampleKanjiImage(int kanji, QRgb color);
