/*
 * Draws glyphs, kana, accent marks and small icons onto an ImageSurface, whose bitmap must exist
 * before a painter can be opened on it. The numbered drawers first ask GlyphComesFromFont for the
 * route: a display font through the kept pictures, or the glyph sheets, with a loose cell for
 * characters the sheets lack. Most drawers get their painter from a SceneGuard and draw nothing
 * without one. PrepareImageBitmap sizes and clears the bitmap and may leave the scene open for the
 * drawing that follows. CurrentFontAndColor, DrawThisAsBitmap and UtilityMarkSize are globals that
 * change the result of later calls.
 */
#include "toolkit/GlyphPictures.h"

#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCellCache.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/TextHelpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

TFontAndColor CurrentFontAndColor;
// When set, a source of 0 or less no longer selects the font for numbers up to 6355; they then
// come from the sheets.
bool DrawThisAsBitmap = false;
int UtilityMarkSize = 4;

// --------------------------------------------------------------- ImageSurface

ImageSurface::~ImageSurface() { endScene(); }

// True means that this call opened the painter. An already open scene gives false and keeps its
// painter, so false alone does not mean that drawing is impossible.
bool ImageSurface::beginScene()
{
    if (m_painter || Bitmap.isNull())
        return false;
    m_painter = std::make_unique<QPainter>(&Bitmap);
    return true;
}

// Ending twice is harmless, which lets the destructor call this whatever the state.
void ImageSurface::endScene()
{
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
}

// Gives the bitmap the image's rounded size and fills it with clearColor. The scene stays open
// afterwards unless endAfter is 1. A width or height of zero or less leaves a null bitmap and no
// painter, and nothing is filled.
void PrepareImageBitmap(ImageSurface& image, QRgb clearColor, int endAfter)
{
    const QSize size(std::max(0, RoundHalfEven(image.Width)), std::max(0, RoundHalfEven(image.Height)));
    if (image.Bitmap.size() != size || image.Bitmap.isNull()) {
        // A painter must not outlive the bitmap it paints on.
        const bool wasOpen = image.sceneOpen();
        image.endScene();
        image.Bitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (wasOpen)
            image.beginScene();
    }
    image.beginScene();
    if (QPainter* p = image.painter()) {
        p->save();
        // Source mode replaces the pixels. With the usual blending, a transparent clearColor would
        // leave the old picture, or the uninitialised memory of a new QImage, in place.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(clearColor));
        p->restore();
    } else if (!image.Bitmap.isNull()) {
        image.Bitmap.fill(QColor::fromRgba(clearColor));
    }
    if (endAfter == 1)
        image.endScene();
}

void EndImageScene(ImageSurface& image) { image.endScene(); }

// ---------------------------------------------------------------- glyph drawers

bool GlyphComesFromFont(int number, int source)
{
    // With DrawThisAsBitmap off, any source of 0 or less means the font. Otherwise the number
    // decides: with a positive source 6355 comes from the sheets, while 6356 comes from the font
    // unless the sheets are forced.
    return (source <= 0 && !DrawThisAsBitmap) || (source != GlyphSourceForceSheets && number > JisKanjiCount);
}

namespace {
// QFont reports a pixel size of -1 when it was set in points, and the point size is then used as
// the number.
double fontSizeInUse(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF(); }
}  // namespace

// Centres the ink, not the advance box, in a square as wide as the font size. With size 48 and ink
// 40 wide starting at 3, the path moves by x + 4 - 3, so the ink begins at x + 4 and leaves 4 on
// each side. The outline is built anew at each call.
void DrawGlyphFromFont(ImageSurface& image, const QString& text, const QFont& font, double x, double y, QRgb color)
{
    if (text.isEmpty())
        return;
    SceneGuard scene(image);
    QPainter* p = scene.painter();
    if (!p)
        return;
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const double f = fontSizeInUse(font);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setOpacity(1.0);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(color));
    p->drawPath(path.translated(x + (f - b.width()) / 2 - b.left(), y + (f - b.height()) / 2 - b.top()));
    p->restore();
}

namespace {

// A glyph of a display font, through the kept pictures.
void drawFontGlyph(ImageSurface& image, const QString& text, const QFont& font, double x, double y, QRgb color)
{
    if (text.isEmpty())
        return;
    SceneGuard scene(image);
    if (QPainter* p = scene.painter())
        GlyphCellCache::draw(*p, GlyphCells().fontCell(text, font), QPointF(x, y), color);
}

void drawFromSheet(ImageSurface& image, GlyphSheet* sheet, int cell, const QRectF& target,
                   SheetCells cells = SheetCells::Keep)
{
    // Callers may pass on a failed sheet or cell lookup unchecked; nothing is drawn then.
    if (!sheet || cell < 0)
        return;
    SceneGuard scene(image);
    if (QPainter* p = scene.painter()) {
        if (cells == SheetCells::Keep)
            sheet->drawCell(*p, cell, target);
        else
            sheet->drawCellUnkept(*p, cell, target);
    }
}

// A character the sheets do not hold, rendered as a sheet cell would be.
void drawLooseCell(ImageSurface& image, const QString& text, int cellSize, const QRectF& target, QRgb color)
{
    if (text.isEmpty())
        return;
    SceneGuard scene(image);
    // The cell is rendered at cellSize and scaled afterwards, so a target of another size does not
    // add a further kept picture.
    if (QPainter* p = scene.painter())
        GlyphCellCache::drawScaled(*p, GlyphCells().sheetCell(text, cellSize), cellSize, target, color);
}

// The 48-px sheet cell of a glyph number, or of a kanji number when `kanji`.
void drawAtlas48(ImageSurface& image, int number, bool kanji, double x, double y, QRgb color, double size,
                 SheetCells cells = SheetCells::Keep)
{
    const QRectF target(x, y, size, size);
    const bool jis = number >= 1 && number <= JisKanjiCount;
    // A kanji number in the element range must not pick up the element picture of the same number,
    // so kanji skip this test and reach the loose cell through KanjiText.
    const bool element = !kanji && GlyphSheetCell(SheetGlyphs48Rad, number) >= 0;
    if (jis || element) {
        // Both 48-px sheets take the colour together, so the other one is
        // ready when the view moves on to elements (or back to kanji).
        GlyphSheet* kanjiSheet = GlyphSheetInColor(SheetGlyphs48, color);
        GlyphSheet* elementSheet = GlyphSheetInColor(SheetGlyphs48Rad, color);
        if (jis)
            drawFromSheet(image, kanjiSheet, GlyphSheetCell(SheetGlyphs48, number), target, cells);
        else
            drawFromSheet(image, elementSheet, GlyphSheetCell(SheetGlyphs48Rad, number), target, cells);
        return;
    }
    drawLooseCell(image, kanji ? KanjiText(number) : GlyphText(number), 48, target, color);
}

void drawAtlas24(ImageSurface& image, int number, bool kanji, double x, double y, QRgb color,
                 SheetCells cells = SheetCells::Keep)
{
    const QRectF target(x, y, 24, 24);
    const bool jis = number >= 1 && number <= JisKanjiCount;
    // One 24-px sheet serves both JIS kanji and elements, so no second sheet has to be coloured
    // here.
    if (jis || (!kanji && GlyphSheetCell(SheetGlyphs24, number) >= 0)) {
        drawFromSheet(image, GlyphSheetInColor(SheetGlyphs24, color), GlyphSheetCell(SheetGlyphs24, number), target,
                      cells);
        return;
    }
    drawLooseCell(image, kanji ? KanjiText(number) : GlyphText(number), 24, target, color);
}

}  // namespace

// The font route takes the image's own font, whereas DrawGlyph24 takes the font of the global
// CurrentFontAndColor.
void DrawGlyph48(ImageSurface& image, int number, double x, double y, QRgb color, int source)
{
    if (GlyphComesFromFont(number, source))
        drawFontGlyph(image, GlyphText(number), image.Font, x, y, color);
    else
        drawAtlas48(image, number, false, x, y, color, 48);
}

void DrawGlyph24(ImageSurface& image, int number, double x, double y, QRgb color, int source)
{
    if (GlyphComesFromFont(number, source))
        drawFontGlyph(image, GlyphText(number), CurrentFontAndColor.Font.toQFont(), x, y, color);
    else
        drawAtlas24(image, number, false, x, y, color);
}

// Differs from DrawGlyph48 for 8001 to 9999, where the text is the kanji and not the element
// picture.
void DrawKanji48(ImageSurface& image, int kanji, double x, double y, QRgb color, int source)
{
    if (GlyphComesFromFont(kanji, source))
        drawFontGlyph(image, KanjiText(kanji), image.Font, x, y, color);
    else
        drawAtlas48(image, kanji, true, x, y, color, 48);
}

// A null font means the one in CurrentFontAndColor. The pointer is read during the call and has no
// effect on the sheet route.
void DrawKanji24(ImageSurface& image, int kanji, double x, double y, QRgb color, int source, const QFont* font)
{
    if (GlyphComesFromFont(kanji, source))
        drawFontGlyph(image, KanjiText(kanji), font ? *font : CurrentFontAndColor.Font.toQFont(), x, y, color);
    else
        drawAtlas24(image, kanji, true, x, y, color);
}

// Skips the choice of source, so DrawThisAsBitmap has no effect. A size other than 48 scales the
// 48-px cell.
void DrawGlyph48FromAtlas(ImageSurface& image, int number, double x, double y, QRgb color, double size,
                          SheetCells cells)
{
    drawAtlas48(image, number, false, x, y, color, size, cells);
}

void DrawGlyph24FromAtlas(ImageSurface& image, int number, double x, double y, QRgb color, SheetCells cells)
{
    drawAtlas24(image, number, false, x, y, color, cells);
}

// ------------------------------------------------------------------ kana sheets

GlyphSheet* PickKanaSheet(int cellSize, bool katakana, QRgb color)
{
    if (cellSize != 12 && cellSize != 16 && cellSize != 24 && cellSize != 48)
        return nullptr;
    // The sheet number is the script's base plus the cell size: katakana at 24 is sheet 224, the
    // other script at 48 is sheet 148.
    return GlyphSheetInColor((katakana ? 200 : 100) + cellSize, color);
}

// Picks one of the four sizes PickKanaSheet accepts. A text size of 13 gives 16 and 21 gives 24;
// 48 needs an exact match, so both 47 and 60 give 24.
int KanaSheetSizeFor(double textSize)
{
    if (textSize <= 12)
        return 12;
    if (textSize <= 20)
        return 16;
    if (textSize == 48)
        return 48;
    return 24;
}

// False means that no cell or no sheet was found, and the caller can then turn to another way of
// drawing. True does not promise that the image had a painter.
bool DrawKanaFromSheet(ImageSurface& image, QStringView code, double x, double y, int cellSize, bool katakana,
                       QRgb color)
{
    const int cell = KanaSheetCell(code);
    GlyphSheet* sheet = PickKanaSheet(cellSize, katakana, color);
    if (cell < 0 || !sheet)
        return false;
    drawFromSheet(image, sheet, cell, QRectF(x, y, cellSize, cellSize));
    return true;
}

void DrawKanaSheetFallback(ImageSurface& image, double x, double y, int cellSize, bool katakana, QRgb color)
{
    GlyphSheet* sheet = PickKanaSheet(cellSize, katakana, color);
    if (!sheet)
        return;
    // The square at (12, 12) lies within the first two cells of the first
    // two rows, whatever the cell size.
    QImage corner(2 * cellSize, 2 * cellSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the cells are blended over them.
    corner.fill(Qt::transparent);
    {
        // The inner block ends this painter before the corner is used as a source picture.
        QPainter p(&corner);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawImage(c * cellSize, r * cellSize, sheet->cellImage(r * KanaSheetColumns + c));
    }
    SceneGuard scene(image);
    // At cell size 12 the source square is exactly the second cell of the second row; at 48 it
    // runs from 12 to 60 and takes in parts of all four cells.
    if (QPainter* p = scene.painter())
        p->drawImage(QRectF(x, y, cellSize, cellSize), corner, QRectF(12, 12, cellSize, cellSize));
}

// ------------------------------------------------------------- picture elements

void FillTextOnCanvas(ImageSurface& image, const QString& text, QRgb color, double x, double y)
{
    // Colour 0 means the fill colour already stored. Any other value is stored and stays in force
    // for later calls.
    if (color != 0)
        image.FillColor = color;
    SceneGuard scene(image);
    QPainter* p = scene.painter();
    if (!p)
        return;
    p->save();
    p->setOpacity(1.0);
    p->setFont(image.Font);
    p->setPen(QColor::fromRgba(image.FillColor));
    const QRectF area(x, y, image.Bitmap.width() - 1 - x, image.Bitmap.height() - 1 - y);
    p->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p->restore();
}

void DrawAccentTriangle(ImageSurface& image, const QString& text, int n, double x, double y)
{
    SceneGuard scene(image);
    if (QPainter* p = scene.painter())
        DrawAccentTriangle(*p, image.Font, image.StrokeColor, text, n, x, y);
}

// Marks the n-th letter, counted from 1, of the run of input letters that ends the text. If that
// run starts at index 3, n = 2 marks index 4. An n below 1 or past the end draws nothing.
void DrawAccentTriangle(QPainter& painter, const QFont& font, QRgb color, const QString& text, int n, double x, double y)
{
    qsizetype start = text.size();
    while (start > 0 && IsInputLetter(text[start - 1]))
        --start;
    const qsizetype letter = start + n - 1;
    if (n < 1 || letter >= text.size())
        return;
    const QFontMetricsF fm(font);
    // The width of the text before the letter plus half the letter's own advance gives the
    // letter's middle.
    const double c = x + fm.horizontalAdvance(text.left(letter)) + fm.horizontalAdvance(text[letter]) / 2;
    painter.save();
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgba(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{{c, y + 1}, {c, y + 2.7}, {c + 1, y + 1.2}});
    painter.restore();
}

void DrawSpeakerIcon(ImageSurface& image, double& x, double y, int size, double& width)
{
    SceneGuard scene(image);
    QPainter* p = scene.painter();
    if (p) {
        DrawSpeakerIcon(*p, SpeakerIconColor, x, y, size, width);
        return;
    }
    // Without a bitmap only the pen moves.
    width = SpeakerIconWidth(size);
    x += width + ScaleInt(4);
}

// Builds the icon from one-pixel columns centred on y, and advances x past it. The width handed
// back leaves out ScaleInt(4) of that advance, so x grows by width + ScaleInt(4).
void DrawSpeakerIcon(QPainter& painter, QRgb color, double& x, double y, int size, double& width)
{
    const int c = std::max(size, 1);
    const QColor colour = QColor::fromRgba(color);
    auto line = [&](double lx, double y1, double y2) { painter.fillRect(QRectF(lx, y1, 1, y2 - y1), colour); };
    double lx = x + ScaleInt(5) + c;
    int g = 0;
    for (int i = 1; i <= 3 * c + 5; ++i) {
        line(lx, y - c - g, y + c + g);
        // The first 2c + 1 columns keep the half-height c, and each later one is one pixel taller
        // both ways. For c = 4, columns 1 to 9 reach 4 from y and column 17 reaches 12.
        if (i >= 2 * c + 1)
            ++g;
        lx += 1;
    }
    const double e = lx + ScaleInt(2);
    line(e, y - c, y + c);
    // At larger scales the two upright strokes are two pixels thick; the extra column does not
    // enter the width.
    if (WorkScale > 2)
        line(e + 1, y - c, y + c);
    const double f = e + ScaleInt(3);
    line(f, y - c - ScaleInt(2), y + c + ScaleInt(2));
    if (WorkScale > 2)
        line(f + 1, y - c - ScaleInt(2), y + c + ScaleInt(2));
    width = f + ScaleInt(2) - x - ScaleInt(4);
    x = f + ScaleInt(2);
}

int SpeakerIconWidth(int size)
{
    const int c = std::max(size, 1);
    // The same sum as in DrawSpeakerIcon, so both must change together. For c = 4, and if ScaleInt
    // left its values unchanged, it is 5 + 4 + 17 + 2 + 3 + 2 - 4 = 29.
    return ScaleInt(5) + c + 3 * c + 5 + ScaleInt(2) + ScaleInt(3) + ScaleInt(2) - ScaleInt(4);
}

int SpeakerIconReach(int size)
{
    const int c = std::max(size, 1);
    // The furthest distance from y, up or down: the last column of the horn or the outer stroke,
    // whichever is longer. For c = 4 the horn gives 4 + 17 - 9 = 12.
    return std::max(c + (3 * c + 5) - (2 * c + 1), c + ScaleInt(2));
}

// Kind 1 needs InEntry; kind 2 needs InWordDictionary and is refused while drill cards are
// rendered. Anything else reserves no space.
int SpeakerIconSpace(int kind, const SpeakerIconOptions& o)
{
    if (kind == 1 && o.InEntry)
        return ScaleInt(5) + o.EntryIconSize;
    if (kind == 2 && o.InWordDictionary && !o.DrillCardRendering)
        return ScaleInt(5) + o.WordDictionaryIconSize;
    return 0;
}

void DrawMarkerDot(ImageSurface& image, int kind, double x, double y)
{
    const int d = ScaleInt(UtilityMarkSize);
    const QRgb fill = kind == 1 ? 0xFFFFFFFF : kind == 2 ? 0xFFFFD700 : 0xFFD2B48C;
    SceneGuard scene(image);
    QPainter* p = scene.painter();
    if (!p)
        return;
    p->save();
    p->setOpacity(1.0);
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(QColor::fromRgba(fill));
    p->setPen(QColor::fromRgba(0xFF808080));
    // The outline runs along the inside of the square.
    p->drawEllipse(QRectF(x + 0.5, y + 0.5, d - 1, d - 1));
    p->restore();
}

// Reads a number in round or angle brackets at s[p] and puts an acute accent after that character
// of the last word of w. With "(2)" and "za mok" the word starts at 3, the mark goes in at 5, and
// the "o" carries it. Anything malformed returns w unchanged.
QString InsertStressMark(const QString& s, const QString& w, int p)
{
    // 1-based p: the bracket is s[p] counted from 0.
    if (p < 0 || p >= s.size())
        return w;
    const QChar open = s[p];
    const QChar close = open == u'(' ? u')' : open == u'<' ? u'>' : QChar();
    if (close.isNull())
        return w;
    qsizetype i = p + 1;
    int n = 0, digits = 0;
    // Six digits at most keep n from overflowing; a seventh is then found where the closing
    // bracket must be, and w is returned. Digits outside ASCII are refused because subtracting '0'
    // would give a wrong value.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && digits < 6) {
        n = n * 10 + (s[i].unicode() - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= s.size() || s[i] != close || n < 1)
        return w;
    const qsizetype wordStart = w.lastIndexOf(u' ') + 1;
    const qsizetype at = wordStart + n;  // after the n-th character
    if (at > w.size())
        return w;
    QString out = w;
    out.insert(at, QChar(0x0301));
    return out;
}

int FontBaselineOffset(const QFont& fontA, const QFont& fontB)
{
    // The text height of "X" is the line height of the font.
    const double ha = QFontMetricsF(fontA).height();
    const double hb = QFontMetricsF(fontB).height();
    // Half the difference in line height, positive when fontA is the taller: heights 20 and 14
    // give 3. If fontA has size 12 and fontB a smaller one, the result becomes 4.
    int offset = RoundHalfEven(ha / 2 - hb / 2);
    const double sa = fontSizeInUse(fontA), sb = fontSizeInUse(fontB);
    if (sa == 12 && sa > sb)
        ++offset;
    return offset;
}

int CyrillicWidthCorrection(const QString&) { return 0; }

// ------------------------------------------------------- font-and-colour records

void ApplyFontColorToImage(ImageSurface& image, const TFontAndColor& fc)
{
    image.Font = fc.Font.toQFont();
    image.FillColor = fc.Color;
    image.StrokeColor = fc.Color;
    // An open painter keeps its own font, pen and brush, so the new fields alone would not reach
    // it.
    if (QPainter* p = image.painter())
        ApplyFontColorToCanvas(*p, fc);
}

void ApplyFontColorToCanvas(QPainter& canvas, const TFontAndColor& fc)
{
    canvas.setFont(fc.Font.toQFont());
    canvas.setPen(QColor::fromRgba(fc.Color));
    canvas.setBrush(QColor::fromRgba(fc.Color));
}

void CopyFontColor(TFontAndColor& dest, const TFontAndColor& src) { dest = src; }
