#pragma once
// The glyph sheets: square cells of kanji, element and kana pictures in a
// fixed grid, and their recoloured copies.
//
// A sheet is rendered from the Japanese font one cell at a time, the first
// time the cell is asked for, into strips of one grid row; rows never asked
// for take no memory. Cells rendered once are kept on disk for later runs
// (GlyphSheetCache.h). Glyphs are opaque black (0xFF000000) with antialiased
// edges on a transparent background.
//
// Kanji sheets, 80 cells to a row, cell k at column k % 80, row k / 80:
//   key 16  Glyphs16     1280 x 1280  kanji 1..6355 in cells number - 1
//   key 24  Glyphs24     1920 x 2256  kanji in cells number - 1, elements
//                                     8001..9112 in cells number - 1646
//   key 48  Glyphs48     3840 x 3840  kanji in cells number - 1; cells
//                                     6355..6399 repeat elements 8001..8045
//   key 49  Glyphs48Rad  3840 x 720   elements in cells number - 7966; cells
//                                     0..34 repeat kanji 6321..6355
// Kana sheets, 17 columns by 5 rows: 100 + cell size for hiragana (112, 116,
// 124, 148), 200 + cell size for katakana (212, 216, 224, 248). The column
// comes from the first letter of a drawing-form kana code, the row from its
// vowel (see KanaSheetCell).

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class QPainter;
class QRectF;

enum GlyphSheetKey : int {
    SheetGlyphs16 = 16,
    SheetGlyphs24 = 24,
    SheetGlyphs48 = 48,
    SheetGlyphs48Rad = 49,
    SheetHiragana12 = 112,
    SheetHiragana16 = 116,
    SheetHiragana = 124,
    SheetHiragana48 = 148,
    SheetKatakana12 = 212,
    SheetKatakana16 = 216,
    SheetKatakana = 224,
    SheetKatakana48 = 248,
};

struct GlyphSheetLayout {
    int key;
    int cellSize;
    int columns;
    int rows;
    const char* name;
};

// The layout of a sheet; null for a key that names no sheet.
const GlyphSheetLayout* GlyphSheetLayoutFor(int key);
bool IsKanaSheetKey(int key);

// Cell of a glyph number on a kanji sheet, -1 when the sheet holds nothing
// for it; and the number a cell shows, 0 for an empty cell.
int GlyphSheetCell(int key, int number);
int GlyphSheetNumber(int key, int cell);

// Cell (column + row x 17) of a two-letter drawing-form kana code, -1 when
// its first letter or vowel is outside the table; and the code a cell shows.
inline constexpr int KanaSheetColumns = 17;
inline constexpr int KanaSheetRows = 5;
int KanaSheetCell(QStringView code);
QString KanaSheetCode(int cell);
// The kana drawn in a cell of a hiragana or katakana sheet.
QString KanaSheetText(bool katakana, int cell);

// The outline of text as the sheets render it at pixelSize, its base line
// at y = 0 (the sheets' family, other fonts for characters it lacks);
// fromSheetFont tells whether the sheets' family drew all of it.
class QPainterPath;
QPainterPath GlyphSheetPath(const QString& text, int pixelSize, bool* fromSheetFont = nullptr);

// The family the sheets are rendered in: the Gothic role of the font table
// (Noto Sans CJK JP, else IPAexGothic). Setting another clears the sheets.
QString GlyphSheetFamily();
void SetGlyphSheetFamily(const QString& family);

class GlyphSheet {
public:
    // A sheet of its own, or a copy of `base` in another colour.
    explicit GlyphSheet(int key, QRgb color = 0xFF000000, GlyphSheet* base = nullptr);

    int key() const { return m_layout->key; }
    QRgb color() const { return m_color; }
    int cellSize() const { return m_layout->cellSize; }
    int cellCount() const { return m_layout->columns * m_layout->rows; }
    QSize size() const;

    // Renders (or recolours) the cell on first use; false outside the sheet.
    bool ensureCell(int cell);
    bool cellReady(int cell) const;
    int readyCellCount() const;
    // A copy of one cell's picture (empty outside the sheet).
    QImage cellImage(int cell);
    // Draws one cell into target, scaled smoothly when sizes differ.
    void drawCell(QPainter& p, int cell, const QRectF& target);
    // The same pixels without keeping the cell: a cell not rendered yet is
    // rendered into a picture of its own and dropped, so that a picture
    // drawn once (the radical table) holds no strips of the sheet.
    void drawCellUnkept(QPainter& p, int cell, const QRectF& target);
    // The whole sheet, every cell rendered.
    QImage toImage();
    // Forgets every rendered cell.
    void reset();
    // Bytes of the strips rendered so far.
    qsizetype stripBytes() const;

private:
    QImage& strip(int row);
    void render(int cell);
    void recolour(int cell);
    // The cell drawn at x0 of `into` (one cell high).
    void renderInto(QImage& into, int x0, int cell) const;
    void recolourInto(QImage& into, int x0, const QImage& from, int fromX0) const;
    QImage unkeptCell(int cell);
    // The kept file's coverage of a cell of this sheet's layout; null when
    // the file has none.
    const uchar* keptCoverage(int cell) const;
    // drawCellUnkept straight into the painter's picture where the result
    // is known without a blend: false when that does not hold.
    bool drawUnkeptDirect(QPainter& p, int cell, const QRectF& target);
    void drawFrom(QPainter& p, const QImage& from, const QRect& source, const QRectF& target) const;

    const GlyphSheetLayout* m_layout;
    QRgb m_color;
    GlyphSheet* m_base;
    std::vector<QImage> m_strips;
    std::vector<bool> m_ready;
    int m_readyCount = 0;
};

// While one lives on a thread, the cells that thread draws look up the
// sheets' kept files once instead of once a cell (the cache folder is a
// path lookup of its own): a loop over many cells holds one. The folder and
// the family stay as they are meanwhile.
class GlyphSheetCellRun {
public:
    GlyphSheetCellRun();
    ~GlyphSheetCellRun();
    GlyphSheetCellRun(const GlyphSheetCellRun&) = delete;
    GlyphSheetCellRun& operator=(const GlyphSheetCellRun&) = delete;
};

// The program's sheets in black; null for an invalid key.
GlyphSheet* GlyphSheetFor(int key);

// Recoloured sheets, appended as colours are first used and kept for the run.
struct TColoredGlyphs {
    int key = 0;
    QRgb color = 0;
    std::unique_ptr<GlyphSheet> Bmp;
};
extern std::vector<TColoredGlyphs> ColoredGlyphs;

// Index of the entry for (key, color), -1 when there is none.
int FindColoredGlyphs(int key, QRgb color);
// Appends an entry for (key, color) and returns its index; -1 for an
// invalid key. Black pixels take the colour; antialiased edges keep their
// coverage as the colour's alpha.
int AddColoredGlyphs(int key, QRgb color);
// The sheet itself for opaque black, else its copy in that colour (found or
// added); null for an invalid key.
GlyphSheet* GlyphSheetInColor(int key, QRgb color);

// Forgets the rendered cells of every sheet and copy, and the glyphs kept
// by GlyphCells() (a new font, new element shapes); the copies stay listed.
void ResetGlyphSheets();
// Cells rendered from the font since start (recolouring and cells read
// from the kept files not counted).
long long GlyphCellsRendered();
// Writes the cells rendered since the last save to the sheets' kept files
// (GlyphSheetCache.h), so that later runs read them instead of rendering;
// the loose glyph pictures' files with them.
void SaveGlyphSheetCaches();

// The kept files of the glyph pictures GlyphCells() renders (files of
// pictures, cell size 0): the cells the sheets do not hold at a cell size,
// and the glyphs of a display font drawn through `raw`, its raw font. Null
// when no folder keeps them; saved with the sheets' files.
class GlyphSheetCacheFile;
class QFont;
class QRawFont;
GlyphSheetCacheFile* LooseCellCacheFile(int cellSize);
GlyphSheetCacheFile* FontCellCacheFile(const QFont& font, const QRawFont& raw);
// Bytes held by the strips of every sheet and copy (the memory benchmark's
// breakdown).
qsizetype GlyphSheetBytes();

// Every pixel whose value equals oldColor becomes newColor (values as
// non-premultiplied ARGB, whatever the image's 32-bit format).
void ReplaceBitmapColor(QImage& bitmap, QRgb oldColor, QRgb newColor);
// Every pixel of the value of the pixel at (x, y) becomes newColor.
void ReplacePixelColor(QImage& bitmap, int x, int y, QRgb newColor);
