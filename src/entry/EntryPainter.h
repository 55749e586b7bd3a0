#pragma once
// Draws composed entry lines into images (QPainter on QImage, no widgets).

#include "entry/EntryComposer.h"

#include <QColor>
#include <QFont>
#include <QImage>

struct EntryFontAndColor {
    QFont Font;
    QRgb Color = 0xFF000000;
};

// The display font and colour of one run style. The one place that maps
// styles to the display settings, so a later fonts page changes them here.
EntryFontAndColor EntryStyleFont(RunStyle style);
// Fonts of the header controls (nick, On readings, strokes, grade...).
EntryFontAndColor EntryHeaderFont(int displayFontIndex);

// Draws the lines into a new image of the given width (height as needed,
// at least one pixel). Fonts are looked up once per call.
QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background);

// The big glyph of a kanji, side x side pixels.
QImage PaintKanjiGlyph(const QString& glyph, int side, QRgb color, QRgb background);
