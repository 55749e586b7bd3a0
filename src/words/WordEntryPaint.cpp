// Painting a laid-out word entry: its drawn items into any QPainter, the
// kanji and kana cells and the sign sheet tinted and kept once drawn.
#include "words/WordEntryLayout.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/TildeReading.h"
#include "toolkit/Transcription.h"

#include <QHash>
#include <QPainter>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace words {

namespace {

// A kanji or kana cell of the sheets in a colour, kept once drawn: the
// columns paint the same few hundred glyphs over and over.
QImage SheetPicture(const DrawItem& it) {
    static QHash<QString, QImage> kept;
    // Every property that changes the picture is in the key, so another colour or size gets its
    // own image. The kind keeps a kanji number apart from a syllable code that might read the
    // same.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(it.sheetCell)
                            .arg(it.kind == DrawItem::Glyph ? QString::number(it.number) : it.kanaCode)
                            .arg(it.katakana)
                            .arg(it.color)
                            .arg(int(it.kind));
    if (const auto found = kept.constFind(key); found != kept.constEnd()) return *found;
    const int cell = it.sheetCell;
    ImageSurface image(cell, cell);
    image.Bitmap = QImage(cell, cell, QImage::Format_ARGB32_Premultiplied);
    // Pixels the glyph does not cover stay clear, so the entry's background shows through the
    // cell.
    image.Bitmap.fill(Qt::transparent);
    {
        SceneGuard scene(image);
        if (it.kind == DrawItem::Glyph) {
            // Only 24-pixel cells take the 24-pixel kanji; other sizes, such as the 16 of
            // reference targets, pass their cell size to the 48-pixel atlas drawing.
            if (cell == 24) DrawKanji24(image, it.number, 0, 0, it.color, GlyphSourceSheets);
            else DrawGlyph48FromAtlas(image, it.number, 0, 0, it.color, cell);
        } else {
            DrawKanaFromSheet(image, it.kanaCode, 0, 0, cell, it.katakana, it.color);
        }
    }
    // Tested before the insert, so at most 4001 pictures are held and then all are dropped at
    // once. Pictures already returned survive this, being QImage values that share their pixels.
    if (kept.size() > 4000) kept.clear();
    kept.insert(key, image.Bitmap);
    return image.Bitmap;
}

// The sign sheet in a colour, kept per colour.
const QImage& TintedSignSheet(QRgb colour) {
    // The result is a reference into this table, and a later call with a new colour may move or
    // clear its entries. Use it at once, as PaintEntry does, and don't keep it.
    static QHash<QRgb, QImage> kept;
    if (const auto found = kept.constFind(colour); found != kept.constEnd()) return *found;
    QImage tinted = SignSheet().copy();
    {
        QPainter p(&tinted);
        // SourceIn puts the colour only where the sheet has ink, scaled by the ink's alpha: a
        // half-covered edge pixel stays half transparent, so the outlines remain smooth.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), QColor::fromRgba(colour));
    }
    if (kept.size() > 64) kept.clear();
    return *kept.insert(colour, tinted);
}

}  // namespace

const QImage& SignSheet() {
    // Drawn once, at the first call, which needs a running QGuiApplication because the outlines
    // come from its fonts.
    static const QImage sheet = [] {
        QImage img(78, 24, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Each sign's outline stretched over its cell (right and bottom excluded).
        const auto put = [&](const QString& text, int l, int t, int r, int b) {
            QFont font(QStringLiteral("Sans Serif"));
            font.setPixelSize(48);
            font.setBold(true);
            QPainterPath path;
            path.addText(0, 0, font, text);
            const QRectF from = path.boundingRect();
            // A font without an outline for the sign leaves its cell blank; going on would divide
            // by zero in the scaling.
            if (from.isEmpty()) return;
            const QRectF to(l, t, r - l, b - t);
            // The steps act on a point in reverse order: the outline moves to the origin, is
            // scaled, then moves to its cell. For the first "?", 14 wide from x 1, an outline 28
            // wide is halved and its right edge lands on 15.
            QTransform m;
            m.translate(to.left(), to.top());
            m.scale(to.width() / from.width(), to.height() / from.height());
            m.translate(-from.left(), -from.top());
            p.drawPath(m.map(path));
        };
        // A Symbol item's `source` addresses these pixel positions directly, so moving a sign
        // means changing the rectangles that select it.
        put(QStringLiteral("?"), 1, 2, 15, 22);
        put(QStringLiteral("!"), 17, 2, 22, 22);
        put(QStringLiteral(","), 25, 13, 31, 24);
        put(QStringLiteral("I"), 35, 2, 43, 22);
        put(QStringLiteral("V"), 47, 2, 63, 22);
        put(QStringLiteral("!"), 65, 1, 68, 15);
        put(QStringLiteral(","), 65, 18, 68, 23);
        put(QStringLiteral("?"), 69, 1, 78, 15);
        put(QStringLiteral(","), 72, 18, 77, 23);
        return img;
    }();
    return sheet;
}

// Items are painted in list order, later ones on top. The fonts must have been measured, since
// fm() reads the stored metrics unchecked, and the painter's font, pen and brush are left changed.
void PaintEntry(QPainter& p, const EntryLayout& e, const WordFonts& f, double left, double top) {
    for (const DrawItem& it : e.items) {
        const double x = left + it.x, y = top + it.y;
        switch (it.kind) {
        case DrawItem::Text:
        case DrawItem::Glyph:
            if (it.sheetCell > 0) {
                p.drawImage(QPointF(x, y), SheetPicture(it));
                break;
            }
            p.setFont(f.font[it.role]);
            p.setPen(QColor::fromRgba(it.color));
            // Qt places text by its baseline while items keep their top, hence the ascent: top 100
            // with ascent 11 draws at 111.
            p.drawText(QPointF(x, y + f.fm(it.role).ascent()), it.text);
            break;
        case DrawItem::Accent:
            DrawAccentTriangle(p, f.font[it.role], it.color, it.text, it.number, x, y);
            break;
        case DrawItem::Symbol:
            p.drawImage(QPointF(x, y), TintedSignSheet(it.color), it.source);
            break;
        case DrawItem::Line:
            p.setPen(QColor::fromRgba(it.color));
            // Here x2 and y2 are a point within the entry and need the offset too; for arcs,
            // ellipses and discs they are a size.
            p.drawLine(QPointF(x, y), QPointF(left + it.x2, top + it.y2));
            break;
        case DrawItem::Arc:
            // Qt counts angles counter-clockwise, in sixteenths of a degree.
            p.setPen(QColor::fromRgba(it.color));
            p.setBrush(Qt::NoBrush);
            // Both angles change sign: from 90, span 180 becomes -1440 and -2880, running
            // clockwise from six o'clock to twelve.
            p.drawArc(QRectF(x, y, it.x2, it.y2), int(std::lround(-it.from * 16)), int(std::lround(-it.span * 16)));
            break;
        case DrawItem::Ellipse:
            p.setPen(QColor::fromRgba(it.color));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(x, y, it.x2, it.y2));
            break;
        case DrawItem::Disc:
            // A disc's text is never drawn; being non-empty, it asks for a grey rim.
            p.setPen(it.text.isEmpty() ? Qt::NoPen : QPen(QColor(0xFF808080)));
            p.setBrush(QColor::fromRgba(it.color));
            p.drawEllipse(QRectF(x, y, it.x2, it.y2));
            p.setBrush(Qt::NoBrush);
            break;
        case DrawItem::Speaker: {
            double ix = x, width = 0;
            // y2 serves as the box's height, so the icon is given its vertical middle; what comes
            // back in ix and width is dropped, as the layout has already placed everything.
            DrawSpeakerIcon(p, it.color, ix, y + it.y2 / 2, it.number, width);
            break;
        }
        }
    }
}

}  // namespace words
