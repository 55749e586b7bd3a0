// Pictures of single kanji: the big glyph (also drawn early on a worker
// thread) and the links to other kanji beside it.
#include "entry/EntryPainter.h"

#include "entry/EntryImages.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <utility>

namespace {

QFont kanjiGlyphFont(int side) {
    QFont font = EntryHeaderFont(dfKanji48Font).Font;
    font.setPixelSize(std::max(1, side - 4));
    return font;
}

QImage paintGlyph(const QString& glyph, int side, QRgb color, QRgb background, const QFont& font) {
    QImage image(std::max(1, side), std::max(1, side), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (glyph.isEmpty()) return image;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(color));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    return image;
}

}  // namespace

QImage PaintKanjiGlyph(const QString& glyph, int side, QRgb color, QRgb background) {
    return paintGlyph(glyph, side, color, background, kanjiGlyphFont(side));
}

double MeasuredFontHeight(int displayFontIndex) {
    const QFont font = EntryHeaderFont(displayFontIndex).Font;
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
}

LinkPicture LinkPictureOf(LinkGlyph glyph) {
    LinkPicture p;
    // Variant forms and the kanji this one is a form of follow the large
    // kanji's glyph source, cross-references the small kanji's.
    int sheetSide = 0;
    switch (glyph) {
    case LinkGlyph::VariantForm:
    case LinkGlyph::LargeFormOf:
        p.Font = dfKanjiSilverRefFont;
        p.Source = BoF[0];
        sheetSide = 49;
        break;
    case LinkGlyph::FormOf:
        p.Font = dfKanjiBigBlueRefFont;
        p.Source = BoF[0];
        sheetSide = 25;
        break;
    case LinkGlyph::WideReference:
        p.Font = dfKanjiBigBlueRefFont;
        p.Source = BoF[1];
        sheetSide = 25;
        break;
    case LinkGlyph::Reference:
        p.Font = dfKanjiSmallBlueRefFont;
        p.Source = BoF[1];
        sheetSide = 17;
        break;
    }
    p.GlyphHeight = int(std::lround(MeasuredFontHeight(p.Font)));
    p.FromSheets = p.Source == GlyphSourceSheets;
    p.Side = p.FromSheets ? sheetSide : p.GlyphHeight + 2;
    return p;
}

QImage PaintLinkPicture(LinkGlyph glyph, int kanji, QRgb color, QRgb background) {
    const LinkPicture p = LinkPictureOf(glyph);
    ImageSurface image(p.Side, p.Side);
    PrepareImageBitmap(image, background, 0);
    const QFont font = EntryHeaderFont(p.Font).Font;
    image.Font = font;
    // A kanji the sheets lack is drawn as a sheet cell would be, so that it
    // keeps to the sheet's picture size rather than the font's.
    const int source = p.FromSheets ? GlyphSourceForceSheets : p.Source;
    switch (glyph) {
    case LinkGlyph::VariantForm:
    case LinkGlyph::LargeFormOf: DrawKanji48(image, kanji, 0, 0, color, source); break;
    case LinkGlyph::FormOf:
    case LinkGlyph::WideReference: DrawKanji24(image, kanji, 0, 0, color, source, &font); break;
    case LinkGlyph::Reference: Drawing16x16(image, kanji, CodeToText(kanji), 0, 0, color, source, font); break;
    }
    EndImageScene(image);
    return image.Bitmap;
}

namespace {
// What a picture was asked with; the font by its whole description.
QString glyphRequest(const QString& glyph, int side, QRgb color, QRgb background, const QFont& font) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(glyph)
        .arg(side)
        .arg(color)
        .arg(background)
        .arg(font.toString(), font.families().join(QLatin1Char(',')));
}
}  // namespace

struct EarlyKanjiGlyph::Work {
    QString asked;
    std::future<QImage> picture;
};

EarlyKanjiGlyph::~EarlyKanjiGlyph() { delete m_work; }  // waits for a picture still being drawn

bool EarlyKanjiGlyph::pending() const { return m_work != nullptr; }

void EarlyKanjiGlyph::start(const QString& glyph, int side, QRgb color, QRgb background) {
    delete m_work;
    m_work = new Work;
    // A font of its own for the worker: a font's engines are loaded into it
    // by the thread that draws, so it must share nothing with the display
    // record's, which this thread goes on using. A size that differs makes
    // the copy its own; the size asked for is then set again.
    QFont font = kanjiGlyphFont(side);
    font.setPixelSize(font.pixelSize() + 1);
    font.setPixelSize(font.pixelSize() - 1);
    m_work->asked = glyphRequest(glyph, side, color, background, font);
    m_work->picture = std::async(std::launch::async, [glyph, side, color, background, font] {
        return paintGlyph(glyph, side, color, background, font);
    });
}

QImage EarlyKanjiGlyph::take(const QString& glyph, int side, QRgb color, QRgb background) {
    if (!m_work) return QImage();
    const std::unique_ptr<Work> work(std::exchange(m_work, nullptr));
    QImage picture = work->picture.get();
    if (work->asked != glyphRequest(glyph, side, color, background, kanjiGlyphFont(side))) return QImage();
    return picture;
}
