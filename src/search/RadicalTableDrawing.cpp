/*
 * Paints the layers of the radical table into ARGB images: button faces, glyphs, the grey mask
 * made from the glyphs, and the strip of column numbers. Positions come from a Geometry, and the
 * faces and glyphs can be drawn in bands, where a cell belongs to the band that holds its top
 * line. Glyphs come from the sheets first; cells that stay without ink are drawn again with the
 * code book's shape, in a font found by searching the installed ones. That search is costly, so
 * its answers are cached by text and sheet family.
 */
#include "search/RadicalTableDrawing.h"

#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "data/ProgramState.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace radtable {

namespace {
bool HasInk(const QImage& image, const QRect& r)
{
    // Clipping to the image keeps the line reads below inside its memory; a cell wholly outside
    // gives an empty rectangle and counts as having no ink. The pixels must be 32 bits wide.
    const QRect in = r.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = in.left(); x <= in.right(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

// A font of the given pixel size that has every character of the text; the
// sheets' family when none has.
QFont FontHavingUncached(const QString& text, int pixelSize)
{
    QFont font(GlyphSheetFamily());
    font.setPixelSize(pixelSize);
    // The font's own characters, without the fallback fonts merged in.
    auto covers = [&text](QFont f) {
        f.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(f);
        if (!raw.isValid())
            return false;
        // Some fonts map a character to an empty outline: that draws nothing.
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        // Walks whole code points, so that a character stored as a surrogate pair is tested once
        // as itself and not as two halves.
        for (char32_t u : text.toUcs4())
            if (!raw.supportsCharacter(u))
                return false;
        for (quint32 glyph : glyphs)
            if (glyph == 0 || raw.pathForGlyph(glyph).isEmpty())
                return false;
        return true;
    };
    // The sheets' own family is tried first, so the search through all families runs only when it
    // lacks a character.
    if (covers(font))
        return font;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        QFont f(family);
        f.setPixelSize(pixelSize);
        if (covers(f))
            return f;
    }
    return font;
}

QFont FontHaving(const QString& text, int pixelSize)
{
    // The answer per text and family of the sheets, kept for the run: the
    // search opens every installed font.
    static QHash<QString, QString> found;
    // The pixel size is left out of the key: only the family name is stored, and each call sets
    // its own size on it.
    const QString key = GlyphSheetFamily() + QLatin1Char('\n') + text;
    if (const auto it = found.constFind(key); it != found.cend()) {
        QFont f(*it);
        f.setPixelSize(pixelSize);
        return f;
    }
    const QFont chosen = FontHavingUncached(text, pixelSize);
    // A search that found nothing is stored as well, with the sheets' family as its answer, so it
    // is not repeated for the same text.
    found.insert(key, chosen.family());
    return chosen;
}

// The taller strip with the larger numbers: size 48 below scale 2.
bool LargeDigitPanel(int buttonSize) { return buttonSize == 48 && WorkScale < 2; }

// Shapes no installed font draws, and the nearest shape that one does.
QString StandInShape(const QString& shape)
{
    if (shape == QString::fromUcs4(U"\U00020627"))  // the wind frame with its hook: 几
        return QStringLiteral("\u51E0");
    return shape;
}

// The shape's outline centred in the square.
void DrawShape(QPainter& p, const QString& text, const QFont& font, const QRectF& square, QRgb color)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    if (b.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(color));
    // Centres the drawn outline, not the text's advance box. An outline centred at (10, -8) in a
    // square centred at (24, 24) moves by (14, 32).
    p.drawPath(path.translated(square.center() - b.center()));
    p.restore();
}
}  // namespace

bool DrawCodeBookShape(QPainter& p, int code, const QRectF& square, int pixelSize, QRgb color)
{
    const CodeBookEntry* e = ShippedCodeBook().byCode(code);
    if (!e || e->shape.isEmpty())
        return false;
    const QString shape = StandInShape(e->shape);
    DrawShape(p, shape, FontHaving(shape, pixelSize), square, color);
    // True means that a shape was found, not that it left ink; DrawAllGlyphs looks at the pixels
    // afterwards to learn that.
    return true;
}

QImage NewTableLayer(const Geometry& g)
{
    QImage image(g.tableSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage DrawRadicalButtons(const Geometry& g, QRgb faceColor)
{
    // The margin is added to the height because buttonY shifts each cell down by TableMargin, so
    // the lowest row reaches past the table's own height.
    QImage image(g.tableSize().width(), g.tableSize().height() + TableMargin, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(WhiteReplacementColor));
    DrawRadicalButtons(image, g, faceColor, 0, std::numeric_limits<int>::max());
    return image;
}

void FillLines(QImage& image, int top, int bottom, QRgb color)
{
    // Both ends are clamped to the image, so a band that lies partly or wholly outside is
    // harmless. Pixels are written as 32-bit values.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), color);
}

void DrawRadicalButtons(QImage& image, const Geometry& g, QRgb faceColor, int top, int bottom, int imageTop)
{
    const QRgb outline = 0xFF404040;
    const int p = g.pitch();
    const int width = image.width(), height = image.height();
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const Insets in = CellInsets(c, r);
            const int x1 = g.buttonX(c, r) + in.left;
            const int x2 = g.buttonX(c, r) + p - 1 - in.right;
            const int y1 = g.buttonY(c, r, 0);
            // The face is p - 1 lines high, 55 at pitch 56, which leaves one line of ground
            // between a cell and the one below.
            const int y2 = y1 + p - 2;
            // Only the top line decides, so bands that meet draw each cell once, and a cell that
            // starts in the band is drawn past its bottom as far as the image goes.
            if (y1 < top || y1 >= bottom)
                continue;
            // The outline's columns and the face between them, clipped to the image.
            const int left = std::max(x1, 0), right = std::min(x2, width - 1);
            if (left > right)
                continue;
            for (int y = std::max(y1, imageTop); y <= std::min(y2, imageTop + height - 1); ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y - imageTop));
                const bool edgeLine = y == y1 || y == y2;
                std::fill(line + left, line + right + 1, edgeLine ? outline : faceColor);
                // The outline columns are drawn only where they were not clipped away. As left <=
                // right holds here, x1 is below the width and x2 is not negative, so one bound
                // each is enough.
                if (x1 >= 0)
                    line[x1] = outline;
                if (x2 < width)
                    line[x2] = outline;
            }
        }
}

// Works in three steps: draw from the sheets, draw the cells still without ink from a font, then
// count those that are blank even so. Since ink is judged by any pixel that is not transparent,
// the cells in the band must be transparent on entry; over painted faces the second step would
// never run.
int DrawAllGlyphs(QImage& menu, const Geometry& g, int buttonSize, QRgb color, int top, int bottom, int imageTop,
                  const std::function<bool(int, int)>& skip, std::vector<QPoint>* fromFont)
{
    ImageSurface surface(menu.width(), menu.height());
    const bool use24 = buttonSize == 24;
    // Any size other than 48 and 24 is drawn at 16, matching the fallback pitch of 20 in
    // CellPitchFor.
    const double size = buttonSize == 48 ? 48 : (buttonSize == 24 ? 24 : 16);
    // Centres the smaller glyphs across the pitch: 16 in 20 leaves 2 on each side, 24 in 30 leaves
    // 3.
    const int dx = buttonSize == 16 ? 2 : 3;
    auto origin = [&](int c, int r) { return QPointF(g.buttonX(c, r) + dx, g.buttonY(c, r, 0) + 2 - imageTop); };
    auto cellRect = [&](const QPoint& cell) { return g.cellRect(cell.x(), cell.y()).translated(0, -imageTop); };
    std::vector<QPoint> cells;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
            if (const int y = g.buttonY(c, r, 0); y >= top && y < bottom && !(skip && skip(c, r)))
                cells.emplace_back(c, r);
    // Must come before the move below, so that a band without cells leaves the caller's picture as
    // it was.
    if (cells.empty())
        return 0;
    // Moved, not shared: a shared picture would be copied whole for every band.
    surface.Bitmap = std::move(menu);
    {
        SceneGuard scene(surface);
        const GlyphSheetCellRun run;
        for (const QPoint& cell : cells) {
            const int number = CellGlyphNumber(cell.x(), cell.y());
            // A cell without a glyph number is not given up: it stays without ink and so reaches
            // the font step below.
            if (number <= 0)
                continue;
            const QPointF at = origin(cell.x(), cell.y());
            const long long rendered = GlyphCellsRendered();
            // The table keeps its own picture: the sheets keep no strips for it.
            if (use24)
                DrawGlyph24FromAtlas(surface, number, at.x(), at.y(), color, SheetCells::Unkept);
            else
                DrawGlyph48FromAtlas(surface, number, at.x(), at.y(), color, size, SheetCells::Unkept);
            // The counter is compared before and after one cell, so a change means that this very
            // glyph had to be rendered.
            if (fromFont && GlyphCellsRendered() != rendered)
                fromFont->push_back(cell);
        }
    }
    // Cells the sheets left empty (numbers past the sheets, shapes the
    // sheets' font lacks): the shape from any installed font that has it.
    std::vector<QPoint> empty;
    for (const QPoint& cell : cells)
        if (!HasInk(surface.Bitmap, cellRect(cell))) {
            empty.push_back(cell);
            // The first step may have listed this cell already; the search keeps it from being
            // listed twice.
            if (fromFont && std::find(fromFont->begin(), fromFont->end(), cell) == fromFont->end())
                fromFont->push_back(cell);
        }
    if (!empty.empty()) {
        SceneGuard scene(surface);
        for (const QPoint& cell : empty) {
            const QPointF at = origin(cell.x(), cell.y());
            DrawCodeBookShape(*scene.painter(), RadicalTableCodes[cell.x()][cell.y()],
                              QRectF(at.x(), at.y(), size, size), int(size * 0.9), color);
        }
    }
    // Looks at the pixels again, because a shape that was found may still have drawn nothing.
    int blank = 0;
    for (const QPoint& cell : empty)
        blank += HasInk(surface.Bitmap, cellRect(cell)) ? 0 : 1;
    menu = std::move(surface.Bitmap);
    return blank;
}

QImage CreateGrayMasks(const QImage& menu, QRgb radColor, QRgb hlColor, QRgb groundColor)
{
    // The new image's pixels are not set, which is fine only because the update covers the full
    // height and width and writes every pixel.
    QImage mask(menu.size(), QImage::Format_ARGB32);
    UpdateGrayMasks(mask, menu, 0, menu.height(), radColor, hlColor, groundColor);
    return mask;
}

void UpdateGrayMasks(QImage& mask, const QImage& menuIn, int top, int bottom, QRgb radColor, QRgb hlColor,
                     QRgb groundColor)
{
    // Colours are compared for equality below, so the pixels must be plain, not premultiplied,
    // ARGB. An image already in that format is shared, not copied.
    const QImage menu = menuIn.format() == QImage::Format_ARGB32 ? menuIn : menuIn.convertToFormat(QImage::Format_ARGB32);
    const bool blendEdges = qAlpha(groundColor) == 255;
    for (int y = std::max(0, top); y < std::min({bottom, menu.height(), mask.height()}); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(menu.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < std::min(menu.width(), mask.width()); ++x) {
            const QRgb v = src[x];
            // Undrawn pixels are sorted out first, so the blending below only sees pixels with
            // some coverage.
            if (v == WhiteReplacementColor || qAlpha(v) == 0) {
                dst[x] = WhiteReplacementColor;
            } else if (v == radColor) {
                dst[x] = hlColor;
            } else if (blendEdges) {
                // An edge pixel: the grey at its coverage over the ground,
                // opaque, so that the dark edge below does not show.
                const int a = qAlpha(v);
                // Adding 127 rounds to the nearest value: with coverage 128, a grey of 200 over a
                // ground of 100 gives (25600 + 12700 + 127) / 255 = 150. Full coverage gives the
                // grey itself.
                auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
                dst[x] = qRgba(mix(qRed(hlColor), qRed(groundColor)), mix(qGreen(hlColor), qGreen(groundColor)),
                               mix(qBlue(hlColor), qBlue(groundColor)), 255);
            } else {
                dst[x] = WhiteReplacementColor;
            }
        }
    }
}

int DigitPanelHeight(int buttonSize)
{
    return LargeDigitPanel(buttonSize) ? 22 : 15;
}

QImage DrawDigitPanel(const Geometry& g, int buttonSize, int width, int tag, int scrolledBy)
{
    const int h = DigitPanelHeight(buttonSize);
    // A QImage of width 0 is null and cannot be painted on, so the strip is at least one pixel
    // wide.
    QImage image(std::max(1, width), h, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(ImageClearColor));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The installed family the name stands for: a name the font database
    // lacks would cost a search for a stand-in at the first paint.
    QFont font(fonttable::resolveFontFamily(QStringLiteral("Arial")));
    font.setPixelSize(LargeDigitPanel(buttonSize) ? 16 : 12);
    const QFontMetrics regular(font);
    const int w8 = regular.horizontalAdvance(QLatin1Char('8'));
    // Centres a digit over the first cell: at pitch 56 with an 8 that is 10 wide, 28 - 5 = 23,
    // less 1 for size 48, so it starts at 22 when not scrolled.
    double x = std::nearbyint(g.pitch() / 2.0 - w8 / 2.0) - (buttonSize == 48 ? 1 : 0) - scrolledBy;
    for (int n = 1; n <= 10; ++n) {
        const QString text = n < 10 ? QString::number(n) : QStringLiteral(">9");
        // The last label has two characters, so it starts half a digit further left to stay about
        // centred.
        if (n == 10)
            x -= w8 / 2.0;
        // A fresh copy for each number, so that bold set for the marked column does not carry over
        // to the next.
        QFont f = font;
        QColor colour(0xFF800000u);
        // With tag 0 no column is marked and all the numbers keep this colour.
        if (tag > 0) {
            if (n == tag)
                f.setBold(true);
            else
                colour = QColor(0xFFF5DEB3u);
        }
        p.setFont(f);
        p.setPen(colour);
        // drawText takes the baseline, so the ascent puts the top of the text at the strip's top
        // edge.
        p.drawText(QPointF(x, QFontMetrics(f).ascent()), text);
        x += g.columnPitch();
    }
    return image;
}

}  // namespace radtable
