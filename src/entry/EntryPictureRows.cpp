// The picture's rows drawn as far as they are shown: texts, kanji and kana
// from the glyph sheets, drawn brackets, readings, signs, arrows and rules.
#include "entry/EntryPaintParts.h"

#include "data/KanjiArrays.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingBrackets.h"
#include "toolkit/TextHelpers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

QList<EntryPicture::PlacedText> EntryPicture::placedTexts() const {
    QList<PlacedText> out;
    for (const Item& item : m_items) {
        if (item.text.isEmpty()) continue;
        QFont font = m_fonts[size_t(item.style)].Font;
        if (item.smallNumber) FixSmallFontSize(font);
        out << PlacedText{item.text, item.x, item.top, item.baseline, font};
    }
    return out;
}

std::shared_ptr<EntryPicture> EntryPicture::fromImage(const QImage& image) {
    auto picture = std::make_shared<EntryPicture>();
    picture->m_image = image;
    picture->m_drawn = image.height();
    return picture;
}

const QImage& EntryPicture::imageThrough(int rows) {
    rows = std::min(rows, height());
    if (rows > m_drawn) {
        // Some rows more than asked for, so that scrolling a little does not
        // draw the texts across the edge again and again.
        constexpr int kAhead = 128;
        const int to = rows == height() ? rows : std::min(height(), std::max(rows, m_drawn + kAhead));
        drawRows(m_drawn, to);
        m_drawn = to;
    }
    return m_image;
}

void EntryPicture::drawRows(int from, int to) {
    for (int y = from; y < to; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(line, line + m_image.width(), m_background);
    }
    QPainter painter(&m_image);
    painter.setClipRect(QRect(0, from, m_image.width(), to - from));
    // The top of the square of side `side` a small kanji of `style` fills
    // on a line from lineTop: the 16-pixel sheet's cell in the line's
    // middle, or the square centred on a font glyph's ink. Brackets span it,
    // from 1 above to 1 below.
    std::array<int, RunStyleCount> inkMiddle;
    inkMiddle.fill(std::numeric_limits<int>::min());
    const auto glyphSquareTop = [&](RunStyle style, int lineTop, int side) {
        const QFontMetrics fm(m_fonts[size_t(style)].Font);
        if (!GlyphComesFromFont(1, m_smallGlyphSource)) return lineTop + (fm.height() - 16) / 2;
        int& middle = inkMiddle[size_t(style)];
        if (middle == std::numeric_limits<int>::min()) {
            const QRect ink = fm.tightBoundingRect(QStringLiteral("\u56FD"));
            middle = fm.ascent() + (ink.top() + ink.bottom()) / 2;
        }
        return lineTop + middle - side / 2;
    };
    // A kun's written form: its kana and kanji stand on the row's bottom;
    // brackets among either span the kanji's square.
    const int kunKanjiLine = QFontMetrics(m_fonts[size_t(RunStyle::Kanji)].Font).height();
    const auto kunSquareTop = [&](int bottom) {
        return glyphSquareTop(RunStyle::Kanji, bottom - kunKanjiLine, m_kunGlyphSize);
    };
    // What is drawn whole into the rows' band: a text's ink may reach out of
    // its row by about its own height (accents, a fallback font's taller
    // glyphs), so neighbours that far are drawn too, cut by the band.
    for (const Item& item : m_items) {
        const int reach = item.bottom - item.top;
        if (item.bottom + reach <= from || item.top - reach >= to) continue;
        const EntryFontAndColor& f = m_fonts[size_t(item.style)];
        if (item.speakerSide > 0) {
            drawSpeakerIcon(painter, item.x, item.top, item.speakerSide, f.Color);
            continue;
        }
        if (!item.arrow.isNull()) {
            drawArrowLink(painter, item.x, item.baseline, item.arrow, item.arrowColor);
            continue;
        }
        if (item.rule > 0) {
            painter.setPen(QPen(QColor::fromRgba(item.ruleColor), 1));
            painter.drawLine(item.x, item.top, item.x + item.rule - 1, item.top);
            continue;
        }
        if (item.bar) {
            painter.setPen(QPen(QColor::fromRgba(f.Color), 1));
            painter.drawLine(item.x, item.top, item.x, item.bottom);
            continue;
        }
        if (item.sign > 0) {
            drawSign(painter, item.x, item.top, item.sign, f.Color);
            continue;
        }
        if (RunStyle(item.style) == RunStyle::RefSlash) {
            // The kanji beside it stand a pixel under the stroke's top end.
            drawSlashes(painter, item.x, item.top + (item.bottom - item.top - m_refGlyphSize) / 2 - 1,
                        m_refGlyphSize, item.text);
            continue;
        }
        if (item.readingsWidth > 0) {
            drawReadings(painter, item.x, item.top, item.readingsWidth, item.text, f.Font, item.color ? item.color : f.Color);
            continue;
        }
        if (item.smallNumber) {
            QFont small = f.Font;
            FixSmallFontSize(small);
            painter.setFont(small);
        } else {
            painter.setFont(f.Font);
        }
        const QRgb ink = item.color ? item.color : f.Color;
        painter.setPen(QColor::fromRgba(ink));
        const bool brackets = item.text.contains(QChar(0x3010)) || item.text.contains(QChar(0x3011));
        const bool refKanji = RunStyle(item.style) == RunStyle::RefKanji;
        const bool kunWriting = RunStyle(item.style) == RunStyle::Kanji ||
                                RunStyle(item.style) == RunStyle::LessImportantKanji ||
                                RunStyle(item.style) == RunStyle::Kana;
        if (kanjiStyle(RunStyle(item.style)) && (brackets || refKanji || !GlyphComesFromFont(1, m_smallGlyphSource))) {
            // Kanji of the JIS set copied from the 16-pixel sheet in the
            // text's colour, standing in the middle of the line; the others
            // from the font; brackets drawn as lines.
            const QFontMetrics fm(f.Font);
            const int glyphTop = item.top + (item.bottom - item.top - 16) / 2;
            const int side = f.Font.pixelSize() > 0 ? f.Font.pixelSize() : int(std::lround(f.Font.pointSizeF()));
            int x = item.x;
            for (uint cp : item.text.toUcs4()) {
                const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
                if ((cp == 0x3010 || cp == 0x3011) && refKanji) {
                    // The kun's okurigana after a reference's kanji: brackets
                    // of kana, spanning the reference's glyphs.
                    PaintReadingBracket(&painter, QChar(char16_t(cp)), x,
                                        glyphSquareTop(RunStyle::RefKanji, item.top, m_refGlyphSize), m_refGlyphSize,
                                        EntryStyleFont(RunStyle::LessImportant).Color, WorkScale);
                    continue;
                }
                if (cp == 0x3010 || cp == 0x3011) {
                    if (kunWriting)
                        drawKanjiBracket(painter, x, kunSquareTop(item.bottom), m_kunGlyphSize, QChar(char16_t(cp)));
                    else
                        drawKanjiBracket(painter, x, item.top + (item.bottom - item.top - side) / 2, side,
                                         QChar(char16_t(cp)));
                    x += cp == 0x3010 ? kOpenBracketWidth : kCloseBracketWidth;
                    continue;
                }
                const int number = KanjiNumberOfCharacter(cp);
                GlyphSheet* sheet = number > 0 && !GlyphComesFromFont(number, m_smallGlyphSource)
                                        ? GlyphSheetInColor(SheetGlyphs16, ink)
                                        : nullptr;
                const int cell = sheet ? GlyphSheetCell(SheetGlyphs16, number) : -1;
                if (cell >= 0 && !GlyphComesFromFont(1, m_smallGlyphSource))
                    sheet->drawCell(painter, cell, QRectF(x, glyphTop, 16, 16));
                else painter.drawText(QPoint(x, item.baseline), ch);
                x += refKanji ? refCharAdvance(fm, m_refGlyphSize, char32_t(cp)) : fm.horizontalAdvance(ch);
            }
            continue;
        }
        const bool sheetKana = kanaStyle(RunStyle(item.style)) && !GlyphComesFromFont(1, m_smallGlyphSource);
        const bool kanaBrackets = kanaStyle(RunStyle(item.style)) &&
                                  std::any_of(item.text.cbegin(), item.text.cend(), [](QChar c) { return !kanaBracket(c).isNull(); });
        if (sheetKana || kanaBrackets) {
            // Kana of the 16-pixel kana sheets in the text's colour; signs
            // the sheets lack from the font. Brackets between the kana of a
            // compound or a kun are lines and arcs in the less important
            // colour, spanning the written form's glyphs.
            const QFontMetrics fm(f.Font);
            const int glyphTop = item.top + (item.bottom - item.top - 16) / 2;
            const int side = RunStyle(item.style) == RunStyle::CompoundKana ? m_compoundGlyphSize : m_kunGlyphSize;
            int x = item.x;
            for (QChar c : item.text) {
                if (const QChar b = kanaBracket(c); !b.isNull()) {
                    PaintReadingBracket(&painter, b, x,
                                        kunWriting ? kunSquareTop(item.bottom)
                                                   : item.top + (item.bottom - item.top - side) / 2,
                                        side, EntryStyleFont(RunStyle::LessImportant).Color, WorkScale);
                    continue;
                }
                if (!sheetKana) {
                    painter.drawText(QPoint(x, item.baseline), QString(c));
                    x += fm.horizontalAdvance(c);
                    continue;
                }
                const auto [katakana, cell] = KanaSheetCellOf(c);
                GlyphSheet* sheet = cell >= 0 ? PickKanaSheet(16, katakana, f.Color) : nullptr;
                if (sheet) sheet->drawCell(painter, cell, QRectF(x, glyphTop, 16, 16));
                else painter.drawText(QPoint(x, item.baseline), QString(c));
                x += fm.horizontalAdvance(c);
            }
            continue;
        }
        if (item.text.contains(QChar(0x0301))) {
            // A stressed letter takes a small triangle above it rather than
            // the combining accent (which stays in the copy).
            QString shown;
            for (QChar c : item.text) {
                if (c != QChar(0x0301)) {
                    shown += c;
                    continue;
                }
                qsizetype start = shown.size();
                while (start > 0 && IsInputLetter(shown[start - 1])) --start;
                DrawAccentTriangle(painter, f.Font, f.Color, shown, int(shown.size() - start), item.x, item.top);
            }
            painter.drawText(QPoint(item.x, item.baseline), shown);
            continue;
        }
        painter.drawText(QPoint(item.x, item.baseline), item.text);
    }
}
