/*
 * Turns texts into small coverage pictures, one alpha byte per pixel and no colour, and paints
 * them in the colour asked for. A lookup tries the tables in memory, then a kept file, and only
 * then renders an outline, which goes into memory and, if the right font drew it, into the file.
 * Drawing writes pixels directly where the target is still clear and otherwise hands a coloured
 * copy to the painter. Cells of both kinds share one count, and reaching its limit empties all
 * tables at once, so a returned cell must be used before the next lookup.
 */
#include "toolkit/GlyphCellCache.h"

#include "toolkit/GlyphSheetCache.h"
#include "toolkit/GlyphSheets.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The coverage of a path filled in black, in a picture of the given size.
QImage coverageOf(const QPainterPath& path, const QSize& size)
{
    QImage argb(size, QImage::Format_ARGB32_Premultiplied);
    argb.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is converted.
        QPainter p(&argb);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(path);
    }
    return argb.convertToFormat(QImage::Format_Alpha8);
}

// A coverage's pixel in colour, as the coloured pictures hold it.
QRgb colouredPixel(QRgb color, int a)
{
    if (a == 0)
        return 0;
    // Opaque black premultiplies to alpha alone, so the shift gives the same result without the
    // arithmetic. The cast keeps an alpha of 128 or more out of a signed int's sign bit.
    if (color == 0xFF000000)
        return QRgb(a) << 24;
    // The colour's own alpha scales the coverage: coverage 100 in a colour of alpha 128 gives 100
    // * 128 / 255 = 50.
    return qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), a * qAlpha(color) / 255));
}

// What a coloured pixel of each coverage leaves on a transparent pixel of a
// picture of this format: the painter's own blend of it, worked out once per
// colour and format.
const std::array<QRgb, 256>& blendedOnClear(QRgb color, QImage::Format format)
{
    struct Table {
        QRgb color;
        QImage::Format format;
        std::array<QRgb, 256> value;
    };
    // Held by pointer so that a reference handed out earlier stays valid when the vector grows.
    // Tables stay for the life of the program, one per pair of colour and format.
    static std::vector<std::unique_ptr<Table>> tables;
    for (const auto& t : tables)
        if (t->color == color && t->format == format)
            return t->value;
    // One row with pixel x holding coverage x, so a single drawImage yields the result for all 256
    // values in the target's own format.
    QImage from(256, 1, QImage::Format_ARGB32_Premultiplied);
    auto* line = reinterpret_cast<QRgb*>(from.scanLine(0));
    for (int a = 0; a < 256; ++a)
        line[a] = colouredPixel(color, a);
    QImage onto(256, 1, format);
    onto.fill(0);
    {
        QPainter p(&onto);
        p.drawImage(QRectF(0, 0, 256, 1), from, QRectF(0, 0, 256, 1));
    }
    auto t = std::make_unique<Table>(Table{color, format, {}});
    std::copy_n(reinterpret_cast<const QRgb*>(onto.constScanLine(0)), 256, t->value.begin());
    tables.push_back(std::move(t));
    return tables.back()->value;
}

// The picture of a cell in one colour, in a buffer reused between calls.
const QImage& coloured(const GlyphCellCache::Cell& cell, QRgb color)
{
    static QImage buffer;
    const QSize size = cell.coverage.size();
    // The buffer only grows: after 40x20 a cell of 30x30 makes it 40x30. Pixels outside the
    // current cell are leftovers or unset, so callers must pass the cell's size as the source
    // rectangle.
    if (buffer.width() < size.width() || buffer.height() < size.height())
        buffer = QImage(size.expandedTo(buffer.size()), QImage::Format_ARGB32_Premultiplied);
    const int ca = qAlpha(color);
    const int r = qRed(color), g = qGreen(color), b = qBlue(color);
    for (int y = 0; y < size.height(); ++y) {
        const uchar* src = cell.coverage.constScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(buffer.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int a = src[x] * ca / 255;
            dst[x] = a == 0 ? 0 : qPremultiply(qRgba(r, g, b, a));
        }
    }
    return buffer;
}

// A text's number in a kept file; texts of one number take turns there.
int TextId(const QString& text)
{
    // FNV-1a over the UTF-16 units. The mask below drops the top bit so that the number is never
    // negative as an int.
    quint32 h = 2166136261u;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 16777619u;
    return int(h & 0x7FFFFFFF);
}

// A picture read back from a kept file (no ink: a null picture).
GlyphCellCache::Cell KeptCell(const GlyphSheetCacheFile::Picture& kept)
{
    GlyphCellCache::Cell cell;
    cell.origin = QPointF(kept.origin);
    if (kept.size.isEmpty())
        return cell;
    // The file's lines are packed while QImage pads its lines to four bytes, so a width of 30
    // takes 30 bytes there and 32 here. Hence the copy line by line.
    cell.coverage = QImage(kept.size, QImage::Format_Alpha8);
    for (int y = 0; y < kept.size.height(); ++y)
        std::memcpy(cell.coverage.scanLine(y), kept.coverage + qsizetype(y) * kept.size.width(),
                    size_t(kept.size.width()));
    return cell;
}

// Keeps a rendered picture in file, line by line without the lines' padding.
void KeepCell(GlyphSheetCacheFile* file, const QString& text, const GlyphCellCache::Cell& cell)
{
    if (!file)
        return;
    // A text without ink is kept too, as size 0x0, and KeptCell turns that back into a null
    // picture.
    const QSize size = cell.coverage.isNull() ? QSize(0, 0) : cell.coverage.size();
    QByteArray bytes(qsizetype(size.width()) * size.height(), Qt::Uninitialized);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(bytes.data() + qsizetype(y) * size.width(), cell.coverage.constScanLine(y), size_t(size.width()));
    file->addPicture(TextId(text), text, cell.origin.toPoint(), size, reinterpret_cast<const uchar*>(bytes.constData()));
}

}  // namespace

// Returns the area in device pixels if DrawCoverageOnClear may write there, else a null rectangle,
// which sends the caller to the painter. Any scaling, clipping, opacity, fractional position or
// part outside the picture refuses: an area at x = 10.5 floors to 10 and no longer equals itself.
QRect ClearDeviceArea(QPainter& p, const QRectF& area)
{
    // Only a plain copy at whole pixels: there the painter's blend of a
    // pixel over a transparent one depends on that pixel alone.
    if (!p.isActive() || !p.device() || p.device()->devType() != QInternal::Image ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0 || p.hasClipping())
        return {};
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return {};
    const QRectF at = area.translated(t.dx(), t.dy());
    const QRect whole(int(std::floor(at.left())), int(std::floor(at.top())), int(at.width()), int(at.height()));
    if (QRectF(whole) != at || whole.isEmpty())
        return {};
    const auto* image = static_cast<const QImage*>(p.device());
    const QImage::Format format = image->format();
    // A picture sharing its data would be copied on the first write, and the painter would go on
    // with the old pixels.
    if ((format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        !image->rect().contains(whole) || !image->isDetached())
        return {};
    const uchar* bits = image->constBits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    const qsizetype width = whole.width();
    // One OR over the area is zero only if each pixel is zero in all 32 bits. In ARGB32 even
    // 0x00FFFFFF, transparent but not zero, refuses.
    QRgb any = 0;
    for (int y = whole.top(); y <= whole.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bits + y * bytesPerLine) + whole.left();
        for (qsizetype x = 0; x < width; ++x)
            any |= line[x];
    }
    return any == 0 ? whole : QRect();
}

// Needs an area just returned by ClearDeviceArea for the same painter, with nothing drawn there
// since: it overwrites pixels without blending or bounds checks. The coverage must hold the area's
// width and height, with stride bytes from line to line.
void DrawCoverageOnClear(QPainter& p, const QRect& deviceArea, const uchar* coverage, qsizetype stride, QRgb color)
{
    auto* image = static_cast<QImage*>(p.device());
    const QRgb* __restrict value = blendedOnClear(color, image->format()).data();
    uchar* bits = image->bits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    const qsizetype width = deviceArea.width();
    for (int y = 0; y < deviceArea.height(); ++y) {
        auto* __restrict line =
            reinterpret_cast<QRgb*>(bits + (deviceArea.top() + y) * bytesPerLine) + deviceArea.left();
        const uchar* __restrict a = coverage + y * stride;
        for (qsizetype x = 0; x < width; ++x)
            line[x] = value[a[x]];
    }
}

// Looked up by the font's key and made on first use. clear() empties this table as well, so a
// reference must be fetched after makeRoom(), not before.
const QRawFont& GlyphCellCache::rawFont(const QFont& font)
{
    auto it = m_rawFonts.find(font.key());
    if (it == m_rawFonts.end())
        it = m_rawFonts.insert(font.key(), JapaneseRawFont(font));
    return *it;
}

// With merging off, the raw font comes from the family itself and not from a fallback. If the
// first family has no Japanese, merging stays on so that Qt can choose a font that does.
QRawFont JapaneseRawFont(const QFont& font)
{
    const QStringList families = font.families();
    const QString first = families.isEmpty() ? font.family() : families.front();
    if (font.styleStrategy() & QFont::NoFontMerging ||
        !QFontDatabase::writingSystems(first).contains(QFontDatabase::Japanese))
        return QRawFont::fromFont(font, QFontDatabase::Japanese);
    QFont own = font;
    own.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return QRawFont::fromFont(own, QFontDatabase::Japanese);
}

// fromRawFont tells the caller whether the picture may go into the kept file. It is false for a
// blank such as a space too, since an empty path also goes through addText.
QPainterPath GlyphCellCache::outline(const QString& text, const QFont& font, bool& fromRawFont)
{
    // The font's own outlines are read straight from it; text layout (with
    // its fallback fonts) only for characters the font lacks.
    QPainterPath path;
    fromRawFont = RawFontOutline(rawFont(font), text, path) && !path.isEmpty();
    if (path.isEmpty())
        path.addText(0, 0, font, text);
    return path;
}

// All or nothing: every character is tested before path is touched, so on false the caller can
// fill it by other means. Testing UCS-4 values treats a surrogate pair as one character.
bool RawFontOutline(const QRawFont& raw, const QString& text, QPainterPath& path)
{
    if (!raw.isValid())
        return false;
    for (char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c))
            return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Only the glyphs before the last move the pen: a single glyph, the
    // common case, needs none.
    const QList<QPointF> advances = glyphs.size() > 1 ? raw.advancesForGlyphIndexes(glyphs) : QList<QPointF>{};
    QPointF pen(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(raw.pathForGlyph(glyphs[i]).translated(pen));
        // value() gives (0, 0) past the end, which covers the single glyph with its empty list.
        // With a first advance of (20, 0) the second glyph starts at x = 20.
        pen += advances.value(i);
    }
    return true;
}

// The one cache shared by its callers, built on first use.
GlyphCellCache& GlyphCells()
{
    static GlyphCellCache cache;
    return cache;
}

// Call once per miss, before inserting. At the limit everything goes, not just the oldest cells,
// so references and pointers into the tables taken earlier are dead afterwards.
void GlyphCellCache::makeRoom()
{
    if (m_count >= MaxCells)
        clear();
    ++m_count;
}

// Adds up the coverage pictures in memory alone; cells without ink add nothing.
qsizetype GlyphCellCache::pictureBytes() const
{
    qsizetype bytes = 0;
    for (const auto& cells : m_sheetCells)
        for (const Cell& c : cells)
            bytes += c.coverage.sizeInBytes();
    for (const auto& cells : m_fontCells)
        for (const Cell& c : cells)
            bytes += c.coverage.sizeInBytes();
    return bytes;
}

// m_lastFontCells points into m_fontCells and must be reset with it. m_rendered is left as it is,
// and so are the kept files.
void GlyphCellCache::clear()
{
    m_sheetCells.clear();
    m_fontCells.clear();
    m_lastFontCells = nullptr;
    m_rawFonts.clear();
    m_count = 0;
}

// Gives a picture exactly cellSize square with a zero origin, or a null one for a text without
// ink. The null cell is stored as well, so a blank is not rendered again.
const GlyphCellCache::Cell& GlyphCellCache::sheetCell(const QString& text, int cellSize)
{
    QHash<QString, Cell>& cells = m_sheetCells[cellSize];
    auto it = cells.find(text);
    if (it != cells.end())
        return *it;
    makeRoom();
    GlyphSheetCacheFile* file = LooseCellCacheFile(cellSize);
    GlyphSheetCacheFile::Picture kept;
    // A kept picture that does not fit this cell is ignored and rendered anew. From here on the
    // table is looked up again because makeRoom() may have destroyed the one cells refers to.
    if (file && file->findPicture(TextId(text), text, kept) && kept.origin.isNull() &&
        (kept.size.isEmpty() || kept.size == QSize(cellSize, cellSize)))
        return *m_sheetCells[cellSize].insert(text, KeptCell(kept));
    ++m_rendered;
    Cell cell;
    bool fromSheetFont = false;
    QPainterPath path = GlyphSheetPath(text, cellSize, &fromSheetFont);
    const QRectF b = path.boundingRect();
    if (!b.isEmpty()) {
        // Centred in the cell and cut at its edges, as on a sheet.
        path.translate((cellSize - b.width()) / 2 - b.left(), (cellSize - b.height()) / 2 - b.top());
        // Ink 44 wide in a cell of 40 starts at -2 after centring and loses two pixels on each
        // side.
        QPainterPath square;
        square.addRect(0, 0, cellSize, cellSize);
        cell.coverage = coverageOf(path.intersected(square), QSize(cellSize, cellSize));
    }
    // Only what the sheets' own font drew: the fallback fonts are not in the file's key.
    if (fromSheetFont)
        KeepCell(file, text, cell);
    return *m_sheetCells[cellSize].insert(text, cell);
}

// Unlike a sheet cell, the picture is only as large as the ink plus a margin, and origin says
// where it lies from the square's corner.
const GlyphCellCache::Cell& GlyphCellCache::fontCell(const QString& text, const QFont& font)
{
    // A run of texts in one font skips building the font's key and searching for its table.
    if (!m_lastFontCells || !(font == m_lastFont)) {
        m_lastFont = font;
        m_lastFontCells = &m_fontCells[font.key()];
    }
    auto it = m_lastFontCells->find(text);
    if (it != m_lastFontCells->end())
        return *it;
    const int before = m_count;
    makeRoom();
    // The count normally rises by one; after starting over it is 1, so with a limit of 100 it
    // falls from 100 to 1. This needs MaxCells to be at least 2.
    if (m_count < before) {  // started over: the font's table went too
        m_lastFont = font;
        m_lastFontCells = &m_fontCells[font.key()];
    }
    // Fetched only after makeRoom(), which may have emptied the raw fonts.
    const QRawFont& raw = rawFont(font);
    GlyphSheetCacheFile* file = FontCellCacheFile(font, raw);
    GlyphSheetCacheFile::Picture kept;
    if (file && file->findPicture(TextId(text), text, kept))
        return *m_lastFontCells->insert(text, KeptCell(kept));
    ++m_rendered;
    Cell cell;
    bool fromRawFont = false;
    QPainterPath path = outline(text, font, fromRawFont);
    const QRectF b = path.boundingRect();
    if (!b.isEmpty()) {
        // pixelSize() is -1 for a font set in points; the point size then serves as the square's
        // side.
        const double f = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        // Where DrawGlyphFromFont puts the outline, from the square's corner;
        // the picture starts at the whole pixel left of and above the ink.
        const QPointF shift((f - b.width()) / 2 - b.left(), (f - b.height()) / 2 - b.top());
        const QRectF ink = b.translated(shift);
        // With f = 24 and an outline 20 wide from x = 1.5, the shift is 0.5 and the ink runs from
        // 2 to 22. The corner is then 1 and the width 22 - 1 + 2 = 23, leaving room for soft
        // edges. Only whole pixels go into origin; any fraction stays in the picture.
        const QPoint corner(int(std::floor(ink.left())) - 1, int(std::floor(ink.top())) - 1);
        const QSize size(int(std::ceil(ink.right())) - corner.x() + 2, int(std::ceil(ink.bottom())) - corner.y() + 2);
        cell.coverage = coverageOf(path.translated(shift - QPointF(corner)), size);
        cell.origin = QPointF(corner);
    }
    if (fromRawFont)
        KeepCell(file, text, cell);
    return *m_lastFontCells->insert(text, cell);
}

// at is the square's corner in the painter's coordinates, to which the cell's origin is added.
void GlyphCellCache::draw(QPainter& p, const Cell& cell, const QPointF& at, QRgb color)
{
    if (cell.coverage.isNull())
        return;
    const QRect area = ClearDeviceArea(p, QRectF(at + cell.origin, QSizeF(cell.coverage.size())));
    if (!area.isNull()) {
        DrawCoverageOnClear(p, area, cell.coverage.constBits(), cell.coverage.bytesPerLine(), color);
        return;
    }
    const QImage& picture = coloured(cell, color);
    p.drawImage(at + cell.origin, picture, QRect(QPoint(0, 0), cell.coverage.size()));
}

// cellSize is the side of the square the cell was made for, not the picture's width; target is
// where that whole square goes.
void GlyphCellCache::drawScaled(QPainter& p, const Cell& cell, int cellSize, const QRectF& target, QRgb color)
{
    if (cell.coverage.isNull() || cellSize <= 0)
        return;
    const QRect source(QPoint(0, 0), cell.coverage.size());
    const bool unscaled = target.width() == cellSize && target.height() == cellSize && cell.origin.isNull();
    if (unscaled) {
        const QRect area = ClearDeviceArea(p, QRectF(target.topLeft(), QSizeF(source.size())));
        if (!area.isNull()) {
            DrawCoverageOnClear(p, area, cell.coverage.constBits(), cell.coverage.bytesPerLine(), color);
            return;
        }
    }
    const QImage& picture = coloured(cell, color);
    if (unscaled) {
        p.drawImage(target.topLeft(), picture, source);
        return;
    }
    // The origin scales with the picture: a 40x36 picture at (4, 6) in a square of 48, drawn into
    // 24x24, lands at (2, 3) with size 20x18.
    const double sx = target.width() / cellSize, sy = target.height() / cellSize;
    const QRectF to(target.left() + cell.origin.x() * sx, target.top() + cell.origin.y() * sy,
                    source.width() * sx, source.height() * sy);
    // The caller's own setting of the hint is put back after drawing.
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(to, picture, source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
