#pragma once
// Rendered glyphs kept for reuse: a glyph is turned into its outline and
// filled once, and every later drawing of it copies the picture. A picture is
// kept as coverage (one byte a pixel) and takes its colour as it is drawn,
// so one picture serves every colour.
//
// Two kinds of glyph go through here: the cells the glyph sheets do not hold
// (kanji above 6355, element pictures past the sheets), rendered as sheet
// cells are; and the glyphs the drawers take from a display font. Pictures
// drawn wholly by the font asked for are kept on disk with the sheets'
// cells (LooseCellCacheFile, FontCellCacheFile): a later run reads them
// back instead of reading the font's outlines, which would fault in a piece
// of a large CJK font file for every glyph.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRgb>
#include <QString>

class QPainter;
class QRectF;

class GlyphCellCache {
public:
    struct Cell {
        QImage coverage;  // Format_Alpha8; null when the glyph has no ink
        QPointF origin;   // where the picture's top-left lies from the drawing point
    };

    // Cells kept before the cache starts over (a few megabytes at most).
    static constexpr int MaxCells = 16384;

    // A cell at its size, centred as the sheets centre their cells.
    const Cell& sheetCell(const QString& text, int cellSize);
    // A glyph of a display font centred in a square of the font size (as
    // DrawGlyphFromFont draws it), its square's top-left the drawing point.
    const Cell& fontCell(const QString& text, const QFont& font);

    // Draws a cell at `at` (its drawing point) in colour.
    static void draw(QPainter& p, const Cell& cell, const QPointF& at, QRgb color);
    // Draws a cell's square of side `cellSize` scaled into target.
    static void drawScaled(QPainter& p, const Cell& cell, int cellSize, const QRectF& target, QRgb color);

    int size() const { return m_count; }
    // Pictures rendered from a font since start (those read back from the
    // kept files not counted).
    long long rendered() const { return m_rendered; }
    // Bytes of the kept pictures.
    qsizetype pictureBytes() const;
    void clear();

private:
    void makeRoom();
    const QRawFont& rawFont(const QFont& font);
    // The outline; fromRawFont tells whether the font itself drew all of it.
    QPainterPath outline(const QString& text, const QFont& font, bool& fromRawFont);

    QHash<int, QHash<QString, Cell>> m_sheetCells;  // by cell size
    QHash<QString, QHash<QString, Cell>> m_fontCells;  // by font key
    QHash<QString, QRawFont> m_rawFonts;  // by font key
    QFont m_lastFont;
    QHash<QString, Cell>* m_lastFontCells = nullptr;
    int m_count = 0;
    long long m_rendered = 0;
};

// The program's cache; ResetGlyphSheets empties it with the sheets.
GlyphCellCache& GlyphCells();

// Coverage written straight into a painter's picture where the painter's
// blend needs no blending: a plain copy at whole pixels, unscaled, onto a
// picture of 32-bit pixels that is transparent under the whole area. There
// DrawCoverageOnClear writes the pixels drawing the coverage in colour as a
// picture would (the painter's own blend, worked out once per colour).
// ClearDeviceArea gives the area in the picture's pixels, null when the
// painter or the picture under the area does not allow it.
QRect ClearDeviceArea(QPainter& p, const QRectF& area);
void DrawCoverageOnClear(QPainter& p, const QRect& deviceArea, const uchar* coverage, qsizetype stride, QRgb color);

// The raw font QRawFont::fromFont(font, QFontDatabase::Japanese) gives. For a
// first family that has Japanese it is that family's own font, and is made
// without the list of fallback fonts a merging font would make first (a
// search of its own per family).
QRawFont JapaneseRawFont(const QFont& font);

// The outline of text in the raw font, its base line at y = 0, added to
// path; false (path untouched) when the font is invalid or lacks one of the
// characters.
bool RawFontOutline(const QRawFont& raw, const QString& text, QPainterPath& path);
