/*
 * Draws kanji, element and kana cells from a font into in-memory sheets, each cell when it is
 * first asked for. A drawing call goes through ensureCell, which renders the cell in black or, in
 * a coloured sheet, recolours it from the black base sheet; rendering asks the cell file on disk
 * first and hands new cells to it. Sheets, raw fonts and open files are shared by the whole
 * program and belong to one font family, so a change of family resets the pixels at once and swaps
 * the files at the next lookup. Two helpers at the end replace colours in plain bitmaps.
 */
#include "toolkit/GlyphSheets.h"

#include "settings/FontTable.h"
#include "toolkit/GlyphCellCache.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheetCache.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <map>

namespace {

constexpr int kKanjiColumns = 80;

// Each entry is key, cell size, columns, rows and name. The position is also the index into
// baseSheets(), and the name becomes the name of the cell file on disk, so renaming a sheet leaves
// its kept cells behind.
constexpr std::array<GlyphSheetLayout, 12> kLayouts = {{
    {SheetGlyphs16, 16, kKanjiColumns, 80, "Glyphs16"},
    {SheetGlyphs24, 24, kKanjiColumns, 94, "Glyphs24"},
    {SheetGlyphs48, 48, kKanjiColumns, 80, "Glyphs48"},
    {SheetGlyphs48Rad, 48, kKanjiColumns, 15, "Glyphs48Rad"},
    {SheetHiragana12, 12, KanaSheetColumns, KanaSheetRows, "Hiragana12"},
    {SheetHiragana16, 16, KanaSheetColumns, KanaSheetRows, "Hiragana16"},
    {SheetHiragana, 24, KanaSheetColumns, KanaSheetRows, "Hiragana"},
    {SheetHiragana48, 48, KanaSheetColumns, KanaSheetRows, "Hiragana48"},
    {SheetKatakana12, 12, KanaSheetColumns, KanaSheetRows, "Katakana12"},
    {SheetKatakana16, 16, KanaSheetColumns, KanaSheetRows, "Katakana16"},
    {SheetKatakana, 24, KanaSheetColumns, KanaSheetRows, "Katakana"},
    {SheetKatakana48, 48, KanaSheetColumns, KanaSheetRows, "Katakana48"},
}};

// First letters of the kana codes by column; column 9 holds w, q and v.
constexpr const char* kKanaColumnLetters[KanaSheetColumns] = {
    " ", "k", "s", "t", "n", "h", "m", "y", "r", "wqv", "x", "g", "z", "d", "b", "p", "X"};
// The index of the vowel is the row, so column 1 and row 2 give "ku".
constexpr char kVowels[] = "aiueo";

// The code each cell shows. Column 9 shares three letters: わ 々 (wi), the
// long vowel (qu: う in hiragana, ー in katakana), ヶ (qe) and を.
QString cellCode(int column, int row)
{
    static const char* const kColumn9[KanaSheetRows] = {"wa", "wi", "qu", "qe", "wo"};
    // Column 9 has three first letters, so its codes cannot be put together from one letter and a
    // vowel and are written out.
    if (column == 9)
        return QString::fromLatin1(kColumn9[row]);
    const char code[3] = {kKanaColumnLetters[column][0], kVowels[row], 0};
    return QString::fromLatin1(code);
}

// Where the base line of kana lies in a cell: the bottom of the ideographic
// em box, 0.12 em above the cell's bottom, as CJK fonts are designed.
constexpr double kKanaBaseline = 0.88;

// Empty means no override: GlyphSheetFamily then resolves the family itself.
QString& sheetFamilyOverride()
{
    static QString family;
    return family;
}

// The raw fonts all belong to the one family named here; rawFont empties the table when the family
// in use is another.
struct FontCache {
    QString family;
    QHash<int, QRawFont> raw;  // by pixel size
};
FontCache& fontCache()
{
    static FontCache c;
    return c;
}

// The font for text layout and the source of the raw font. The Japanese fallback comes second in
// the list, so it serves only characters the sheet family lacks.
QFont sheetFont(int pixelSize)
{
    QFont f;
    QStringList families{GlyphSheetFamily()};
    const QString fallback = fonttable::japaneseFallbackFamily();
    if (!fallback.isEmpty() && fallback != families.front())
        families << fallback;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    // Unhinted outlines keep the shape the font gives them instead of being fitted to the pixel
    // grid at the small cell sizes.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Makes the raw font of a size once and keeps it. The reference points into a hash, so use it
// before the next call: a new size or another family can move or remove the entry.
const QRawFont& rawFont(int pixelSize)
{
    FontCache& c = fontCache();
    const QString family = GlyphSheetFamily();
    if (c.family != family) {
        c.raw.clear();
        c.family = family;
    }
    auto it = c.raw.find(pixelSize);
    if (it == c.raw.end())
        it = c.raw.insert(pixelSize, JapaneseRawFont(sheetFont(pixelSize)));
    return *it;
}

// Outline of text at pixelSize, its base line at y = 0. The raw font is
// fast; characters it lacks go through text layout with font fallback
// (fromRawFont tells which).
QPainterPath glyphPath(const QString& text, int pixelSize, bool* fromRawFont = nullptr)
{
    QPainterPath path;
    const bool allInRaw = RawFontOutline(rawFont(pixelSize), text, path);
    if (fromRawFont)
        *fromRawFont = allInRaw;
    if (!allInRaw)
        path.addText(0, 0, sheetFont(pixelSize), text);
    return path;
}

// The files of rendered cells, by sheet key (the loose cells' by their
// negative cell size), and the font glyph pictures' by font, for the folder
// and family they were opened for.
struct SheetCacheFiles {
    // Folder and family are what lookUpCacheFiles compares with the current ones to decide whether
    // the open files still fit.
    QString folder;
    QString family;
    std::map<int, std::unique_ptr<GlyphSheetCacheFile>> files;
    std::map<QString, std::unique_ptr<GlyphSheetCacheFile>> fontFiles;
    // Set once the save at program end is connected. It outlives a change of folder, so the
    // connection is made a single time.
    bool savedAtQuit = false;
};
SheetCacheFiles& sheetCacheFiles()
{
    static SheetCacheFiles c;
    return c;
}

// What a sheet's pixels depend on besides each cell's text: this renderer
// (its number goes up whenever renderInto draws differently), Qt's
// rasteriser, the font itself (its names and its header, whose checksum
// and dates change with any other build of it) and the sheet.
QByteArray cacheKey(const QRawFont& raw, const QByteArray& what)
{
    // An empty key makes GlyphSheetCacheFile neither read nor keep anything, so cells of an
    // unusable font never reach the disk.
    if (!raw.isValid())
        return {};
    return QByteArrayLiteral("renderer 1\nQt ") + qVersion() + "\nfont " + raw.familyName().toUtf8() + " / " +
           raw.styleName().toUtf8() + "\nhead " + raw.fontTable("head").toHex() + "\n" + what + "\n";
}

// The raw font is taken at the cell size, the same one that renderInto draws with.
QByteArray sheetCacheKey(int key, int cellSize)
{
    return cacheKey(rawFont(cellSize), "sheet " + QByteArray::number(key) + " " + QByteArray::number(cellSize));
}

// The open GlyphSheetCellRuns of this thread, and the files the first
// lookup within them found.
struct CellRunPin {
    // Counts nested runs; the pin is dropped when the outermost one ends.
    int depth = 0;
    // Needed beside the pointer because null is a valid answer (no folder): without it a run with
    // no files would look them up again for every cell.
    bool found = false;
    SheetCacheFiles* files = nullptr;
};
thread_local CellRunPin cellRunPin;

SheetCacheFiles* lookUpCacheFiles();

// The files for the folder and family in use; null when no folder keeps them.
SheetCacheFiles* currentCacheFiles()
{
    CellRunPin& pin = cellRunPin;
    // Outside a run a change of folder or family is noticed at each call; inside one, the first
    // answer holds until the run ends.
    if (pin.depth == 0)
        return lookUpCacheFiles();
    if (!pin.found) {
        pin.files = lookUpCacheFiles();
        pin.found = true;
    }
    return pin.files;
}

// Compares folder and family with those the files were opened for and starts afresh when either
// differs. File pointers handed out earlier are dead after such a change.
SheetCacheFiles* lookUpCacheFiles()
{
    SheetCacheFiles& c = sheetCacheFiles();
    const QString folder = GlyphSheetCacheFolder();
    const QString family = GlyphSheetFamily();
    if (folder != c.folder || family != c.family) {
        // Must come before the maps are cleared, since clearing destroys the file objects together
        // with their unsaved cells. Folder and family still hold the old values here, and saving
        // does not look the files up again, so there is no recursion.
        SaveGlyphSheetCaches();
        c.files.clear();
        c.fontFiles.clear();
        c.folder = folder;
        c.family = family;
    }
    if (folder.isEmpty())
        return nullptr;
    // Cells rendered after the last save are kept when the program ends.
    if (!c.savedAtQuit && QCoreApplication::instance()) {
        // Reached only once an application object exists; until then each lookup tries again.
        c.savedAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                         [] { SaveGlyphSheetCaches(); });
    }
    return &c;
}

// Opens a sheet's file at the first request, which reads its index; the cells themselves are read
// one by one in find.
GlyphSheetCacheFile* sheetCacheFile(const GlyphSheetLayout& layout)
{
    SheetCacheFiles* c = currentCacheFiles();
    if (!c)
        return nullptr;
    // Sheet keys are positive and loose cells use the negative cell size, so both can share this
    // map.
    auto& file = c->files[layout.key];
    if (!file)
        file = std::make_unique<GlyphSheetCacheFile>(c->folder + QLatin1Char('/') + QLatin1String(layout.name) +
                                                         QStringLiteral(".cells"),
                                                     sheetCacheKey(layout.key, layout.cellSize), layout.cellSize);
    return file.get();
}

// The text a cell of a sheet shows.
QString sheetCellText(int key, int cell)
{
    // The key number itself tells the kana apart: above 200 is katakana, from 101 to 200 hiragana.
    // A new sheet key has to keep to these ranges.
    return IsKanaSheetKey(key) ? KanaSheetText(key > 200, cell) : GlyphText(GlyphSheetNumber(key, cell));
}

// Counts cells that had to be rendered, blank ones included; cells filled from a file are not
// counted. A reset of the sheets leaves the number as it is.
long long& renderedCounter()
{
    static long long n = 0;
    return n;
}

// One slot per entry of kLayouts, null until GlyphSheetFor first makes the sheet.
std::vector<std::unique_ptr<GlyphSheet>>& baseSheets()
{
    static std::vector<std::unique_ptr<GlyphSheet>> sheets(kLayouts.size());
    return sheets;
}

}  // namespace

// Each entry's sheet points to its black base sheet. Base sheets are reset but not removed, so
// that pointer stays good while the program runs.
std::vector<TColoredGlyphs> ColoredGlyphs;

const GlyphSheetLayout* GlyphSheetLayoutFor(int key)
{
    for (const GlyphSheetLayout& l : kLayouts)
        if (l.key == key)
            return &l;
    return nullptr;
}

bool IsKanaSheetKey(int key) { return key > 100 && GlyphSheetLayoutFor(key) != nullptr; }

// The cell of a glyph number in a sheet, or -1 when the sheet does not hold it. Kana sheets also
// give -1, as they are addressed by code through KanaSheetCell.
int GlyphSheetCell(int key, int number)
{
    const bool kanji = number >= 1 && number <= JisKanjiCount;
    const bool element = number >= FirstElementGlyph && number <= LastElementGlyph;
    switch (key) {
    case SheetGlyphs16:
    case SheetGlyphs48:
        // Glyphs48 also repeats the first elements after the kanji; the
        // drawers take elements from Glyphs48Rad.
        return kanji ? number - 1 : -1;
    case SheetGlyphs24:
        // Elements follow straight after the kanji: 8001 - 1646 = 6355, the first cell after the
        // 6355 kanji in cells 0 to 6354.
        return kanji ? number - 1 : element ? number - 1646 : -1;
    case SheetGlyphs48Rad:
        // Elements start after 35 other cells here: 8001 - 7966 = 35.
        return element ? number - 7966 : -1;
    default:
        return -1;
    }
}

// The number a cell shows, 0 for a blank or invalid cell. It is not a full inverse of
// GlyphSheetCell: some cells show a glyph that the drawers look up in another sheet.
int GlyphSheetNumber(int key, int cell)
{
    const GlyphSheetLayout* l = GlyphSheetLayoutFor(key);
    if (!l || cell < 0 || cell >= l->columns * l->rows)
        return 0;
    switch (key) {
    case SheetGlyphs16:
        return cell < JisKanjiCount ? cell + 1 : 0;
    case SheetGlyphs24:
        if (cell < JisKanjiCount)
            return cell + 1;
        return cell + 1646 <= LastElementGlyph ? cell + 1646 : 0;
    case SheetGlyphs48:
        // Cells after the kanji repeat the first elements; GlyphSheetCell never leads to these.
        return cell < JisKanjiCount ? cell + 1 : FirstElementGlyph + (cell - JisKanjiCount);
    case SheetGlyphs48Rad:
        // The first 35 cells repeat the last kanji, 6321 to 6355. Elements begin at cell 35 with
        // 35 + 7966 = 8001.
        if (cell < 35)
            return 6321 + cell;
        return cell + 7966 <= LastElementGlyph ? cell + 7966 : 0;
    default:
        return 0;
    }
}

// Splits a two-character code into column and row and numbers cells row by row. With 17 columns
// "ku" is column 1, row 2, so cell 2 * 17 + 1 = 35. Case matters: "x" and "X" are different
// columns.
int KanaSheetCell(QStringView code)
{
    if (code.size() != 2)
        return -1;
    const QChar first = code[0];
    int column = -1;
    // The inner break leaves only the letters of one column; the condition on column ends the
    // outer loop. Letters sharing column 9 share its cells, so "we" and "qe" both give the cell
    // that KanaSheetCode calls "qe".
    for (int c = 0; c < KanaSheetColumns && column < 0; ++c)
        for (const char* p = kKanaColumnLetters[c]; *p; ++p)
            if (first == QLatin1Char(*p)) {
                column = c;
                break;
            }
    int row = -1;
    for (int r = 0; r < KanaSheetRows; ++r)
        if (code[1] == QLatin1Char(kVowels[r]))
            row = r;
    if (column < 0 || row < 0)
        return -1;
    return row * KanaSheetColumns + column;
}

QString KanaSheetCode(int cell)
{
    if (cell < 0 || cell >= KanaSheetColumns * KanaSheetRows)
        return {};
    return cellCode(cell % KanaSheetColumns, cell / KanaSheetColumns);
}

QString KanaSheetText(bool katakana, int cell)
{
    const QString code = KanaSheetCode(cell);
    if (code.isEmpty())
        return {};
    // Every code of the table is known to the notation, so this never reports.
    const bool section = KatakanaSection;
    // The flag is global state of the notation. It is cleared for this call and put back
    // afterwards, so a sheet's text does not depend on the section a caller is converting, and the
    // caller's section is not disturbed.
    KatakanaSection = false;
    const int cp = NotationToKana(katakana ? QString(u'^' + code) : code);
    KatakanaSection = section;
    if (cp <= 0)
        return {};
    // Going through UCS-4 gives a correct string for any code point, also one that needs two
    // UTF-16 units.
    const char32_t c = char32_t(cp);
    return QString::fromUcs4(&c, 1);
}

QPainterPath GlyphSheetPath(const QString& text, int pixelSize, bool* fromSheetFont)
{
    return glyphPath(text, pixelSize, fromSheetFont);
}

QString GlyphSheetFamily()
{
    if (!sheetFamilyOverride().isEmpty())
        return sheetFamilyOverride();
    // Resolved once and kept for the run, Gothic first and Mincho when that gives nothing. Later
    // changes to the font table do not reach the sheets; SetGlyphSheetFamily does.
    static const QString family = [] {
        QString f = fonttable::resolveRole(fonttable::FontRole::Gothic);
        if (f.isEmpty())
            f = fonttable::resolveRole(fonttable::FontRole::Mincho);
        return f;
    }();
    return family;
}

void SetGlyphSheetFamily(const QString& family)
{
    // Compared with the override, not with the family in effect, so naming the default family
    // explicitly still resets the sheets.
    if (family == sheetFamilyOverride())
        return;
    // Set before the reset, so that whatever is drawn next already uses the new family.
    sheetFamilyOverride() = family;
    ResetGlyphSheets();
}

// ------------------------------------------------------------------ GlyphSheet

GlyphSheet::GlyphSheet(int key, QRgb color, GlyphSheet* base)
    : m_layout(GlyphSheetLayoutFor(key)), m_color(color), m_base(base)
{
    // The key must have a layout, as the next lines read it; GlyphSheetFor and AddColoredGlyphs
    // make sure of that before they construct a sheet.
    Q_ASSERT(m_layout);
    m_strips.resize(size_t(m_layout->rows));
    m_ready.assign(size_t(cellCount()), false);
}

QSize GlyphSheet::size() const { return {m_layout->columns * cellSize(), m_layout->rows * cellSize()}; }

bool GlyphSheet::cellReady(int cell) const { return cell >= 0 && cell < cellCount() && m_ready[size_t(cell)]; }

int GlyphSheet::readyCellCount() const { return m_readyCount; }

// A row's pixels are allocated when a cell of that row is first needed, so unused rows cost
// nothing. One row of Glyphs48 takes 3840 x 48 pixels of 4 bytes, 737280 bytes.
QImage& GlyphSheet::strip(int row)
{
    QImage& s = m_strips[size_t(row)];
    if (s.isNull()) {
        s = QImage(m_layout->columns * cellSize(), cellSize(), QImage::Format_ARGB32_Premultiplied);
        s.fill(Qt::transparent);
    }
    return s;
}

// Brings a cell into its strip if it is not there yet; false only for a cell outside the sheet.
// Code that reads m_strips directly has to call this first, since a strip may still be a null
// image.
bool GlyphSheet::ensureCell(int cell)
{
    if (cell < 0 || cell >= cellCount())
        return false;
    if (!m_ready[size_t(cell)]) {
        if (m_base)
            recolour(cell);
        else
            render(cell);
        // Blank cells are marked as well, so they are not tried again.
        m_ready[size_t(cell)] = true;
        ++m_readyCount;
    }
    return true;
}

// Cell 85 of an 80-column sheet with 48-px cells is row 1, column 5, so it goes into strip 1 at x
// = 240.
void GlyphSheet::render(int cell)
{
    renderInto(strip(cell / m_layout->columns), (cell % m_layout->columns) * cellSize(), cell);
}

// Fills the square at x0 with the black cell, from the file if it has it, else from the outline.
// The square must be transparent beforehand: the outline is painted over what is there, and the
// result is read back as coverage.
void GlyphSheet::renderInto(QImage& into, int x0, int cell) const
{
    const int size = cellSize();
    const bool kana = IsKanaSheetKey(key());
    const QString text = sheetCellText(key(), cell);
    if (text.isEmpty() || text == QLatin1String(" ")) {
        ++renderedCounter();
        return;
    }
    // The cell as an earlier run rendered it: its coverage in black.
    GlyphSheetCacheFile* file =
        into.format() == QImage::Format_ARGB32_Premultiplied ? sheetCacheFile(*m_layout) : nullptr;
    if (const uchar* coverage = file ? file->find(cell, text) : nullptr) {
        // One detach check for the cell, not one a line.
        uchar* bits = into.bits();
        // Lines are stepped by the image's own stride, as a strip is many cells wide.
        const qsizetype stride = into.bytesPerLine();
        for (int y = 0; y < size; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + x0;
            // Coverage becomes the alpha of black: 128 gives 0x80000000, which is already
            // premultiplied because the colour bits are zero.
            for (int x = 0; x < size; ++x)
                line[x] = QRgb(coverage[y * size + x]) << 24;
        }
        return;
    }
    ++renderedCounter();

    bool fromRawFont = false;
    QPainterPath path = glyphPath(text, size, &fromRawFont);
    const QRectF b = path.boundingRect();
    // An empty outline paints nothing, but its all-zero coverage can still be kept below, which
    // spares a later run the work.
    if (!b.isEmpty()) {
        double dx, dy;
        if (kana) {
            // Kana keep their place on the base line, so small kana sit low.
            dx = x0 + (size - b.width()) / 2 - b.left();
            // For a 48-px cell the base line lies at 42.24. No row offset is added, because a
            // strip is exactly one cell high.
            dy = size * kKanaBaseline;
        } else {
            // Kanji and elements are centred in the cell, as the font drawers do.
            dx = x0 + (size - b.width()) / 2 - b.left();
            // With a top of -40 and a height of 44 in a 48-px cell, dy is 2 + 40 = 42, leaving 2
            // pixels above and below.
            dy = (size - b.height()) / 2 - b.top();
        }
        QPainter p(&into);
        p.setRenderHint(QPainter::Antialiasing);
        // Outlines wider than the cell are cut here; otherwise they would spill into neighbours
        // that may already be finished.
        p.setClipRect(QRect(x0, 0, size, size));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFF000000));
        p.drawPath(path.translated(dx, dy));
    }
    // Kept for later runs when the sheets' own font drew it (the fallback
    // fonts are not part of the file's key).
    if (!file || !fromRawFont)
        return;
    // The painter ended with the block above, so the pixels are complete when they are read back.
    QByteArray coverage(qsizetype(size) * size, Qt::Uninitialized);
    for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(into.constScanLine(y)) + x0;
        for (int x = 0; x < size; ++x) {
            // A pixel with colour bits cannot be restored from coverage alone, so such a cell is
            // drawn but not kept.
            if ((line[x] & 0x00FFFFFF) != 0)
                return;
            coverage[y * size + x] = char(qAlpha(line[x]));
        }
    }
    // Adding can write the whole file at once when many cells wait, so coverage pointers obtained
    // from it earlier must not be used after this.
    file->add(cell, text, reinterpret_cast<const uchar*>(coverage.constData()));
}

void GlyphSheet::recolour(int cell)
{
    // The base sheet must have the cell first: its strip is the source of the copy and might not
    // even be allocated.
    m_base->ensureCell(cell);
    const int row = cell / m_layout->columns;
    const int x0 = (cell % m_layout->columns) * cellSize();
    recolourInto(strip(row), x0, m_base->strip(row), x0);
}

// Copies one cell and puts the sheet's colour in place of black, scaling coverage by the colour's
// own alpha: coverage 128 with a colour alpha of 128 gives 128 * 128 / 255 = 64.
void GlyphSheet::recolourInto(QImage& into, int x0, const QImage& from, int fromX0) const
{
    const int size = cellSize();
    const int ca = qAlpha(m_color);
    for (int y = 0; y < size; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(y)) + fromX0;
        QRgb* dst = reinterpret_cast<QRgb*>(into.scanLine(y)) + x0;
        for (int x = 0; x < size; ++x) {
            const QRgb v = src[x];
            const int a = qAlpha(v);
            // Black at any coverage (premultiplied: no colour bits) takes the
            // colour; opaque black becomes exactly the colour.
            if (a > 0 && (v & 0x00FFFFFF) == 0)
                dst[x] = qPremultiply(qRgba(qRed(m_color), qGreen(m_color), qBlue(m_color), a * ca / 255));
            else
                dst[x] = v;
        }
    }
}

// Returns a copy of its own, which stays unchanged when the sheet is reset; a null image for an
// invalid cell.
QImage GlyphSheet::cellImage(int cell)
{
    if (!ensureCell(cell))
        return {};
    const int size = cellSize();
    return m_strips[size_t(cell / m_layout->columns)].copy((cell % m_layout->columns) * size, 0, size, size);
}

void GlyphSheet::drawFrom(QPainter& p, const QImage& from, const QRect& source, const QRectF& target) const
{
    const int size = cellSize();
    // Smoothing is switched on only when the target differs from the cell size, and the painter's
    // own setting is put back afterwards, so callers can draw many cells with one painter.
    const bool scaled = target.width() != size || target.height() != size;
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    if (scaled)
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, from, source);
    if (scaled)
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void GlyphSheet::drawCell(QPainter& p, int cell, const QRectF& target)
{
    if (!ensureCell(cell))
        return;
    const int size = cellSize();
    const QRect source((cell % m_layout->columns) * size, 0, size, size);
    drawFrom(p, m_strips[size_t(cell / m_layout->columns)], source, target);
}

// The cell as a picture of its own, without allocating strips or marking it ready. The cell number
// must be valid, as m_ready is indexed unchecked. Only the strips are spared: a newly rendered
// cell still goes to the cell file.
QImage GlyphSheet::unkeptCell(int cell)
{
    if (m_ready[size_t(cell)])
        return cellImage(cell);
    const int size = cellSize();
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (m_base)
        recolourInto(picture, 0, m_base->unkeptCell(cell), 0);
    else
        renderInto(picture, 0, cell);
    return picture;
}

// The coverage points into the file object's memory and holds only until its next read, so it has
// to be used at once. Blank cells give null and take the rendering path.
const uchar* GlyphSheet::keptCoverage(int cell) const
{
    const QString text = sheetCellText(key(), cell);
    if (text.isEmpty() || text == QLatin1String(" "))
        return nullptr;
    GlyphSheetCacheFile* file = sheetCacheFile(*m_layout);
    return file ? file->find(cell, text) : nullptr;
}

// Draws coverage straight in the sheet's colour, with no coloured picture in between. False means
// nothing was drawn and the caller must take the ordinary way; that is so for a scaled target or
// when ClearDeviceArea gives no area.
bool GlyphSheet::drawUnkeptDirect(QPainter& p, int cell, const QRectF& target)
{
    const int size = cellSize();
    if (target.width() != size || target.height() != size)
        return false;
    const QRect area = ClearDeviceArea(p, target);
    if (area.isNull())
        return false;
    // The black cell's coverage: from the kept file, else rendered alone.
    GlyphSheet* black = m_base ? m_base : this;
    const uchar* coverage = black->keptCoverage(cell);
    qsizetype stride = size;
    // Declared outside the branch because coverage points into it until the drawing below is done.
    QImage rendered;
    if (!coverage) {
        rendered = black->unkeptCell(cell).convertToFormat(QImage::Format_Alpha8);
        coverage = rendered.constBits();
        // QImage aligns its lines to 4 bytes, so the image's own stride is used rather than the
        // cell size.
        stride = rendered.bytesPerLine();
    }
    DrawCoverageOnClear(p, area, coverage, stride, m_color);
    return true;
}

void GlyphSheet::drawCellUnkept(QPainter& p, int cell, const QRectF& target)
{
    if (cell < 0 || cell >= cellCount())
        return;
    if (m_ready[size_t(cell)]) {
        drawCell(p, cell, target);
        return;
    }
    // The direct way is tried only when neither this sheet nor its base has the cell; a ready
    // black cell is recoloured from its strip instead of being fetched or rendered again.
    if ((!m_base || !m_base->m_ready[size_t(cell)]) && drawUnkeptDirect(p, cell, target))
        return;
    const QImage picture = unkeptCell(cell);
    drawFrom(p, picture, picture.rect(), target);
}

QImage GlyphSheet::toImage()
{
    QImage sheet(size(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        // Looks the cell files up once for the whole sheet rather than once per cell.
        const GlyphSheetCellRun run;
        for (int c = 0; c < cellCount(); ++c)
            ensureCell(c);
    }
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Every strip exists by now, since ensuring a cell allocates its strip even when the cell is
    // blank.
    for (int r = 0; r < m_layout->rows; ++r)
        p.drawImage(0, r * cellSize(), m_strips[size_t(r)]);
    return sheet;
}

// Frees the pixels and forgets which cells were drawn. The sheet object stays, so pointers to it
// remain good and cells are made again on demand.
void GlyphSheet::reset()
{
    for (QImage& s : m_strips)
        s = QImage();
    m_ready.assign(size_t(cellCount()), false);
    m_readyCount = 0;
}

qsizetype GlyphSheet::stripBytes() const
{
    qsizetype bytes = 0;
    for (const QImage& s : m_strips)
        bytes += s.sizeInBytes();
    return bytes;
}

// ------------------------------------------------------------- program sheets

GlyphSheetCellRun::GlyphSheetCellRun() { ++cellRunPin.depth; }

GlyphSheetCellRun::~GlyphSheetCellRun()
{
    // Forgetting the files at the end of the outermost run makes the next one look at folder and
    // family anew.
    if (--cellRunPin.depth == 0)
        cellRunPin = {};
}

// Makes the black sheet at the first request and returns the same object from then on; null for a
// key without a layout.
GlyphSheet* GlyphSheetFor(int key)
{
    for (size_t i = 0; i < kLayouts.size(); ++i) {
        if (kLayouts[i].key != key)
            continue;
        auto& slot = baseSheets()[i];
        if (!slot)
            slot = std::make_unique<GlyphSheet>(key);
        return slot.get();
    }
    return nullptr;
}

int FindColoredGlyphs(int key, QRgb color)
{
    for (size_t i = 0; i < ColoredGlyphs.size(); ++i)
        if (ColoredGlyphs[i].key == key && ColoredGlyphs[i].color == color)
            return int(i);
    return -1;
}

// Appends without looking for an equal entry, so call FindColoredGlyphs first, as
// GlyphSheetInColor does.
int AddColoredGlyphs(int key, QRgb color)
{
    GlyphSheet* base = GlyphSheetFor(key);
    if (!base)
        return -1;
    TColoredGlyphs entry;
    entry.key = key;
    entry.color = color;
    entry.Bmp = std::make_unique<GlyphSheet>(key, color, base);
    ColoredGlyphs.push_back(std::move(entry));
    return int(ColoredGlyphs.size()) - 1;
}

// Opaque black is the base sheet itself, so no copy is made for it. The returned pointer survives
// growth of the list, because each sheet is allocated on its own.
GlyphSheet* GlyphSheetInColor(int key, QRgb color)
{
    if (color == 0xFF000000)
        return GlyphSheetFor(key);
    int i = FindColoredGlyphs(key, color);
    if (i < 0)
        i = AddColoredGlyphs(key, color);
    return i < 0 ? nullptr : ColoredGlyphs[size_t(i)].Bmp.get();
}

qsizetype GlyphSheetBytes()
{
    qsizetype bytes = 0;
    for (const auto& s : baseSheets())
        if (s)
            bytes += s->stripBytes();
    for (const TColoredGlyphs& e : ColoredGlyphs)
        if (e.Bmp)
            bytes += e.Bmp->stripBytes();
    return bytes;
}

// Empties everything in memory that was drawn with the previous font. Coloured sheets are
// included, as they hold copies of the pixels and would go on showing the old ones. The files on
// disk are left to lookUpCacheFiles.
void ResetGlyphSheets()
{
    for (auto& s : baseSheets())
        if (s)
            s->reset();
    for (TColoredGlyphs& e : ColoredGlyphs)
        if (e.Bmp)
            e.Bmp->reset();
    fontCache().raw.clear();
    GlyphCells().clear();
}

long long GlyphCellsRendered() { return renderedCounter(); }

GlyphSheetCacheFile* LooseCellCacheFile(int cellSize)
{
    SheetCacheFiles* c = currentCacheFiles();
    if (!c || cellSize <= 0)
        return nullptr;
    // The negative size keeps these apart from the sheets' keys. The 0 passed below makes it a
    // file of pictures of any size; the cell size only enters its name and key.
    auto& file = c->files[-cellSize];
    if (!file)
        file = std::make_unique<GlyphSheetCacheFile>(
            c->folder + QStringLiteral("/Loose%1.cells").arg(cellSize),
            cacheKey(rawFont(cellSize), "loose cells " + QByteArray::number(cellSize)), 0);
    return file.get();
}

// One picture file per distinct QFont key, opened at first use; null without a folder or a valid
// raw font.
GlyphSheetCacheFile* FontCellCacheFile(const QFont& font, const QRawFont& raw)
{
    SheetCacheFiles* c = currentCacheFiles();
    if (!c || !raw.isValid())
        return nullptr;
    const QString fontKey = font.key();
    auto& file = c->fontFiles[fontKey];
    if (!file) {
        // Named by a hash of the font's key; the key inside tells fonts apart.
        const QByteArray name =
            QCryptographicHash::hash(fontKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
        file = std::make_unique<GlyphSheetCacheFile>(c->folder + QStringLiteral("/Font-") +
                                                         QString::fromLatin1(name) + QStringLiteral(".cells"),
                                                     cacheKey(raw, "font cells " + fontKey.toUtf8()), 0);
    }
    return file.get();
}

// Works on the files already open and never looks them up, since lookUpCacheFiles itself calls it.
// Files without new cells are skipped, so nothing is rewritten needlessly.
void SaveGlyphSheetCaches()
{
    for (auto& [key, file] : sheetCacheFiles().files)
        if (file && file->hasNewCells())
            file->save();
    for (auto& [key, file] : sheetCacheFiles().fontFiles)
        if (file && file->hasNewCells())
            file->save();
}

// ---------------------------------------------------------------------- pixels

namespace {
// The stored value of a colour in the image's own 32-bit format; false when
// the format is not one of them (the image is converted first).
bool ensure32Bit(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
        return true;
    default:
        // A null image also lands here, its format being invalid; there is nothing to convert.
        if (image.isNull())
            return false;
        image.convertTo(QImage::Format_ARGB32);
        return true;
    }
}
// Pixels are compared as stored, so a colour must be brought into the same form: 0x80FF0000 is
// stored as 0x80800000 in a premultiplied image.
QRgb stored(const QImage& image, QRgb c)
{
    return image.format() == QImage::Format_ARGB32_Premultiplied ? qPremultiply(c) : c;
}
}  // namespace

// Replaces exact matches only, alpha included, so blended edge pixels keep their colour. An image
// of another format is left converted to ARGB32.
void ReplaceBitmapColor(QImage& bitmap, QRgb oldColor, QRgb newColor)
{
    if (!ensure32Bit(bitmap))
        return;
    const QRgb from = stored(bitmap, oldColor);
    const QRgb to = stored(bitmap, newColor);
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (line[x] == from)
                line[x] = to;
    }
}

void ReplacePixelColor(QImage& bitmap, int x, int y, QRgb newColor)
{
    // The point is checked first, so an invalid one leaves the image untouched, format included.
    if (!bitmap.valid(x, y) || !ensure32Bit(bitmap))
        return;
    // Read after the conversion, so it is in the stored form, and before the loop, which
    // overwrites this very pixel. Every equal pixel in the image changes, not just those connected
    // to the point.
    const QRgb from = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y))[x];
    const QRgb to = stored(bitmap, newColor);
    const int w = bitmap.width();
    for (int yy = 0; yy < bitmap.height(); ++yy) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(yy));
        for (int xx = 0; xx < w; ++xx)
            if (line[xx] == from)
                line[xx] = to;
    }
}
