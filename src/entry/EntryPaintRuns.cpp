// Measuring and drawing the pieces of a run: kanji and kana whose brackets
// are drawn lines, readings drawn by the readings' own drawing, references'
// kanji and strokes, the speaker, link arrows and the signs before a compound.
#include "entry/EntryPaintParts.h"

#include "data/KanjiArrays.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingBrackets.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace entrypaint {

bool kanjiStyle(RunStyle s) {
    return s == RunStyle::Kanji || s == RunStyle::LessImportantKanji || s == RunStyle::CompoundKanji ||
           s == RunStyle::RefKanji;
}

// The width of kanji text: brackets around optional kanji are drawn lines
// of their own width.
int KanjiTextAdvance(const QFontMetrics& metrics, const QString& text) {
    if (!text.contains(QChar(0x3010)) && !text.contains(QChar(0x3011))) return metrics.horizontalAdvance(text);
    int w = 0;
    QString run;
    for (QChar c : text) {
        if (c != QChar(0x3010) && c != QChar(0x3011)) {
            run += c;
            continue;
        }
        w += metrics.horizontalAdvance(run) + (c == QChar(0x3010) ? 6 : 9);
        run.clear();
    }
    return w + metrics.horizontalAdvance(run);
}

bool kanaStyle(RunStyle s) { return s == RunStyle::Kana || s == RunStyle::CompoundKana; }

// A bracket between the kana of a compound's written form, as the copy
// writes it ("（", "）", "【", "】"): the bracket the drawing takes for it, or
// a null character.
QChar kanaBracket(QChar c) {
    switch (c.unicode()) {
    case 0xFF08: return QLatin1Char('(');
    case 0xFF09: return QLatin1Char(')');
    case 0x3010: return QLatin1Char('[');
    case 0x3011: return QLatin1Char(']');
    default: return {};
    }
}

// The width of kana text whose brackets are drawn lines and arcs for
// glyphs of size `side`.
int KanaTextAdvance(const QFontMetrics& metrics, const QString& text, int side) {
    int w = 0;
    QString run;
    for (QChar c : text) {
        const QChar b = kanaBracket(c);
        if (b.isNull()) {
            run += c;
            continue;
        }
        int x = 0;
        PaintReadingBracket(nullptr, b, x, 0, side, 0, 1);
        w += metrics.horizontalAdvance(run) + x;
        run.clear();
    }
    return w + metrics.horizontalAdvance(run);
}

bool transcriptionStyle(RunStyle s) {
    return s == RunStyle::Transcription || s == RunStyle::OnTranscription ||
           s == RunStyle::LessImportantTranscription || s == RunStyle::PaleOnTranscription ||
           s == RunStyle::CompoundTranscription ||
           s == RunStyle::CompoundLessImpTranscription || s == RunStyle::CompoundKanaReading ||
           s == RunStyle::CompoundLessImpKanaReading || s == RunStyle::NamesReading ||
           s == RunStyle::NamesKanaReading;
}

// Readings drawn by the readings' own drawing take their font's size as
// their line (the square each kana picture fills).
double readingsSizeOf(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 4.0 / 3.0; }

// The drawing of readings writes the views' plain copies and the record of
// kana drawn, and leaves the katakana flags cleared; the entry's picture
// changes none of them.
class ReadingsDrawingGuard {
public:
    ReadingsDrawingGuard()
        : m_copy(std::exchange(ReadingCopy, nullptr)), m_kana(DrawnKanaText), m_section(KatakanaSection),
          m_word(KatakanaWord) {}
    ~ReadingsDrawingGuard() {
        ReadingCopy = m_copy;
        DrawnKanaText = m_kana;
        KatakanaSection = m_section;
        KatakanaWord = m_word;
    }
    ReadingsDrawingGuard(const ReadingsDrawingGuard&) = delete;
    ReadingsDrawingGuard& operator=(const ReadingsDrawingGuard&) = delete;

private:
    ReadingPlainCopy* m_copy;
    QString m_kana;
    bool m_section, m_word;
};

// How far the drawing of the readings moves the pen.
int readingsAdvance(const QFont& font, const QString& text) {
    ReadingsDrawingGuard guard;
    ImageSurface scratch(2, 2);
    PrepareImageBitmap(scratch, 0x00000000, 0);
    int x = 0;
    DrawReadingsText(scratch, x, 0, text, 0xFF000000, font, readingsSizeOf(font));
    EndImageScene(scratch);
    return x;
}

// The readings drawn at (x, y) onto the painter, through a picture of their own.
void drawReadings(QPainter& painter, int x, int y, int width, const QString& text, const QFont& font, QRgb colour) {
    ReadingsDrawingGuard guard;
    const double size = readingsSizeOf(font);
    // Room for the marks set above the line and for "seldom" set below it.
    const int pad = int(std::lround(size)) + 8;
    ImageSurface surface(width + 2 * pad, QFontMetrics(font).height() + 2 * pad + size);
    PrepareImageBitmap(surface, 0x00000000, 0);
    int pen = pad;
    DrawReadingsText(surface, pen, pad, text, colour, font, size);
    EndImageScene(surface);
    painter.drawImage(QPoint(x - pad, y - pad), surface.Bitmap);
}

int markType(RunStyle s, const QString& text) {
    if (s == RunStyle::Triangle) return 1;
    if (s == RunStyle::Rhomb) return 2;
    if (s == RunStyle::UtilityDot) return 5;
    if (text.contains(QChar(0x2460))) return 3;
    return 0;
}

bool readingStyle(RunStyle s) {
    return s == RunStyle::CompoundTranscription || s == RunStyle::CompoundLessImpTranscription ||
           s == RunStyle::CompoundKanaReading || s == RunStyle::CompoundLessImpKanaReading;
}

// A small loudspeaker: a box, a cone and two sound arcs.
// The loudspeaker of size c (at least 1) with its top-left at (x, top), in
// vertical lines: the body and its widening cone (3c + 5 lines from x + c),
// then two sound waves, 2 and 5 pixels after the cone.
void drawSpeakerIcon(QPainter& painter, int x, int top, int c, QRgb color) {
    const QColor colour = QColor::fromRgba(color);
    const int y = top + 2 * c + 4;  // the icon's middle
    auto line = [&](int lx, int y1, int y2) { painter.fillRect(QRect(lx, y1, 1, y2 - y1 + 1), colour); };
    int lx = x + c, g = 0;
    for (int i = 1; i <= 3 * c + 5; ++i) {
        line(lx, y - c - g, y + c + g);
        if (i >= 2 * c + 1) ++g;
        ++lx;
    }
    line(lx + 2, y - c, y + c);
    line(lx + 5, y - c - 2, y + c + 2);
}

bool tildeStyle(RunStyle s) { return s >= RunStyle::Tilde && s <= RunStyle::GreyMeaningTildeBracket; }

// "2. ": the number a compound's sense starts with.
bool isSenseNumber(const EntryRun& r) {
    static const QRegularExpression number(QStringLiteral("^\\d+\\. $"));
    return (r.Style == RunStyle::MeaningNumber || r.Style == RunStyle::CompoundMeaningNumber ||
            r.Style == RunStyle::CompoundLessImportant) &&
           number.match(r.Text).hasMatch();
}

constexpr double kArrowUnit = 1.5;

// Latin-name arrows in the Latin colour, reference arrows in the reference
// colour, hidden readings in the colour of less important readings; the
// others grey.
QRgb arrowColor(QChar type) {
    switch (type.unicode()) {
    case 'L': return EntryStyleFont(RunStyle::CompoundLatin).Color;
    case 'R': return EntryStyleFont(RunStyle::RefLabel).Color;
    case 'T': return EntryStyleFont(RunStyle::CompoundLessImpTranscription).Color;
    default: return 0xFF808080;
    }
}

// A shaft and a head pointing right around the line c, from about x to
// x + 9. "B" arrows are filled.
void drawArrowLink(QPainter& painter, int x, int c, QChar type, QRgb color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = kArrowUnit;
    const double x0 = x + 1 + 2 * u;
    QPolygonF arrow;
    arrow << QPointF(x0, c - 2 * u) << QPointF(x0, c) << QPointF(x0 - 3 * u, c) << QPointF(x0 - 3 * u, c + 2 * u)
          << QPointF(x0, c + 2 * u) << QPointF(x0, c + 4 * u) << QPointF(x0 + 3 * u, c + u);
    painter.setPen(QPen(QColor::fromRgba(color), 1));
    painter.setBrush(type == QLatin1Char('B') ? QBrush(QColor::fromRgba(0xFF808080)) : QBrush(Qt::NoBrush));
    painter.drawPolygon(arrow);
    painter.restore();
}

// The kana sheet and cell that show a kana character; cell -1 for one the
// sheets do not hold.
std::pair<bool, int> KanaSheetCellOf(QChar c) {
    static const QHash<QChar, std::pair<bool, int>> cells = [] {
        QHash<QChar, std::pair<bool, int>> m;
        for (bool katakana : {false, true})
            for (int cell = 0; cell < KanaSheetColumns * KanaSheetRows; ++cell) {
                const QString t = KanaSheetText(katakana, cell);
                if (t.size() == 1 && !m.contains(t[0])) m.insert(t[0], {katakana, cell});
            }
        return m;
    }();
    return cells.value(c, {false, -1});
}

// The grey stroke between alternative kanji of a reference, one per "／":
// a line rising from below the left of the glyph square of side `size` to
// above its middle, the pen moving 11/16 of the size.
int slashAdvance(int size, const QString& text) {
    return int(text.count(QChar(0xFF0F))) * int(std::lround(size * 11.0 / 16));
}

// A kanji of a reference takes its glyph square and two pixels; its kana
// and other signs their own advance.
bool refKanjiGlyph(char32_t cp) {
    return KanjiNumberOfCharacter(cp) > 0 || QChar::script(cp) == QChar::Script_Han;
}

int refCharAdvance(const QFontMetrics& metrics, int size, char32_t cp) {
    if (refKanjiGlyph(cp)) return size + 2;
    if (cp == 0x3010 || cp == 0x3011) {
        // Brackets among the kana: drawn lines, as the kana's brackets are.
        int x = 0;
        PaintReadingBracket(nullptr, QChar(char16_t(cp)), x, 0, size, 0, 1);
        return x;
    }
    return metrics.horizontalAdvance(QString::fromUcs4(&cp, 1));
}

int refKanjiAdvance(const QFontMetrics& metrics, int size, const QString& text) {
    int w = 0;
    for (uint cp : text.toUcs4()) w += refCharAdvance(metrics, size, char32_t(cp));
    return w;
}

void drawSlashes(QPainter& painter, int x, int kanjiTop, int size, const QString& text) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(0xFF808080), 1));
    for (qsizetype i = 0; i < text.count(QChar(0xFF0F)); ++i) {
        painter.drawLine(QPointF(x, kanjiTop + size + 1), QPointF(x + std::lround(size * 9.0 / 16), kanjiTop - 1));
        x += slashAdvance(size, QStringLiteral("\uFF0F"));
    }
    painter.restore();
}

// A bracket ("【" or "】") from x in the less important colour, its
// vertical from 1 above the glyph's square of side h at y to 1 below it.
void drawKanjiBracket(QPainter& painter, int x, int y, int h, QChar bracket) {
    PaintReadingBracket(&painter, bracket, x, y, h, EntryStyleFont(RunStyle::LessImportant).Color, WorkScale);
}

// The triangle (a non-standard reading), the rhomb (a non-standard
// meaning) or the framed "1" (a name written by a single kanji) before a
// compound, from (x, y0).
void drawSign(QPainter& painter, int x, int y0, int sign, QRgb color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (sign == 3) {
        painter.setPen(QPen(QColor::fromRgba(color), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(x + 0.5, y0 + 3.5, 9, 11), 2, 2);
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(9);
        painter.setFont(font);
        painter.drawText(QRectF(x, y0 + 3, 10, 12), Qt::AlignCenter, QStringLiteral("1"));
        painter.restore();
        return;
    }
    QPolygonF shape;
    if (sign == 1)
        shape << QPointF(x + 5, y0 + 5) << QPointF(x + 10, y0 + 14) << QPointF(x, y0 + 14);
    else
        shape << QPointF(x, y0 + 9) << QPointF(x + 5, y0 + 4) << QPointF(x + 10, y0 + 9) << QPointF(x + 5, y0 + 14);
    painter.setPen(QPen(QColor::fromRgba(color), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(shape);
    painter.restore();
}

}  // namespace entrypaint
