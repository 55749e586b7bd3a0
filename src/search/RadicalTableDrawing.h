#pragma once
// Painting the radical table's layers for one cell pitch: the background,
// the button faces, the radical glyphs, the grey mask of the highlight
// layer and the column-number strips. Done once per size or colour change;
// clicks never repaint them.

#include "search/RadicalTableGeometry.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <functional>
#include <limits>
#include <vector>

class QPainter;
class QRectF;

namespace radtable {

// A transparent ARGB image of the table's size.
QImage NewTableLayer(const Geometry& g);

// One button face per filled cell: dark grey outline (#FF404040), inside
// in faceColor, on a transparent ground; one margin taller than the table.
QImage DrawRadicalButtons(const Geometry& g, QRgb faceColor);
// The same faces, only of the cells whose top lies in [top, bottom) (table
// pixels), on an image whose lines they cover are filled already. The
// image's first line is the table's line imageTop.
void DrawRadicalButtons(QImage& image, const Geometry& g, QRgb faceColor, int top, int bottom, int imageTop = 0);

// Fills the lines [top, bottom) of an ARGB image with one colour.
void FillLines(QImage& image, int top, int bottom, QRgb color);

// The glyph of every filled cell (its info string's glyph number) in
// `color`, from the 24-px sheet for button size 24, else the 48-px sheet at
// the button size. A glyph the sheets hold nothing for (kanji numbers past
// the JIS set) is drawn from the font with the code book's shape.
// Only the cells whose top lies in [top, bottom) (table pixels) when given:
// the rows in view can be drawn before the rest. The image's first line is
// the table's line imageTop.
// Cells `skip` names are left out; `fromFont`, when given, gets the cells
// whose glyph was drawn from a font rather than read from kept cells.
// Returns how many of the drawn cells stayed without a glyph.
int DrawAllGlyphs(QImage& menu, const Geometry& g, int buttonSize, QRgb color, int top = 0,
                  int bottom = std::numeric_limits<int>::max(), int imageTop = 0,
                  const std::function<bool(int column, int row)>& skip = {}, std::vector<QPoint>* fromFont = nullptr);

// The code book's shape of a radical code centred in square, from a font
// that has it (kana, and pictures no sheet draws); false when the code book
// has no shape for the code.
bool DrawCodeBookShape(QPainter& p, int code, const QRectF& square, int pixelSize, QRgb color);

// The grey mask: every pixel of `menu` that is exactly radColor becomes
// hlColor, undrawn pixels stay transparent. The antialiased edge pixels of
// the glyphs become the grey at their coverage over an opaque groundColor
// (the button face), so that a greyed glyph shows no dark rim; with a
// groundColor that is not opaque they stay transparent.
QImage CreateGrayMasks(const QImage& menu, QRgb radColor, QRgb hlColor, QRgb groundColor = 0);
// The same for the lines [top, bottom) of a mask of the menu's size.
void UpdateGrayMasks(QImage& mask, const QImage& menu, int top, int bottom, QRgb radColor, QRgb hlColor,
                     QRgb groundColor = 0);

// The column numbers "1".."9", ">9" over a strip `width` wide; `tag` > 0
// marks that column bold maroon and greys the others out (wheat). With the
// table scrolled sideways by `scrolledBy` pixels the numbers move with it.
QImage DrawDigitPanel(const Geometry& g, int buttonSize, int width, int tag, int scrolledBy = 0);
// Height of the strip for a button size (15, or 22 at size 48 below a
// working scale of 2).
int DigitPanelHeight(int buttonSize);

}  // namespace radtable
