#include "entry/EntryPainter.h"

#include "data/KanjiArrays.h"
#include "settings/FontsAndColours.h"

#include <QHash>

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <vector>

namespace {

// The display records, or the designed defaults while the main window has
// not given the display records their values yet (tests, benchmarks).
const FontAndColorSet& displaySet() {
    if (!DisplayFontsAndColors.Fonts[dfNickFont].Font.Family.isEmpty()) return DisplayFontsAndColors;
    static const FontAndColorSet defaults = [] {
        FontAndColorSet s;
        const FontScale scale;
        SetDefaultFontsAndColors(s, InitializeFonts(scale), scale);
        return s;
    }();
    return defaults;
}

// Resolving a family is not free; the QFont of a record is kept until the
// record changes.
const QFont& qfontOf(int index, const TFontSpec& spec) {
    static std::array<std::pair<TFontSpec, QFont>, DisplayFontCount> cache;
    static std::array<bool, DisplayFontCount> filled{};
    if (!filled[index] || !(cache[index].first == spec)) {
        cache[index] = {spec, spec.toQFont()};
        filled[index] = true;
    }
    return cache[index].second;
}

EntryFontAndColor fromRecord(int font, int colorOverride = -1) {
    const FontAndColorSet& s = displaySet();
    EntryFontAndColor f;
    f.Font = qfontOf(font, s.Fonts[font].Font);
    f.Color = colorOverride >= 0 ? s.Colors[colorOverride] : s.Fonts[font].Color;
    return f;
}

}  // namespace

EntryFontAndColor EntryHeaderFont(int displayFontIndex) { return fromRecord(displayFontIndex); }

EntryFontAndColor EntryStyleFont(RunStyle style) {
    switch (style) {
    case RunStyle::Kanji: return fromRecord(dfKanjiKunFont, dcKunKanjiColor);
    case RunStyle::LessImportantKanji: return fromRecord(dfKanjiKunFont, dcLessImportantKanjiColor);
    case RunStyle::Kana: return fromRecord(dfKunKanaFont, dcKunKanjiColor);
    case RunStyle::Transcription: return fromRecord(dfTranscriptionFont);
    case RunStyle::OnTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfOnyomiFont].Color;
        return f;
    }
    case RunStyle::LessImportantTranscription: return fromRecord(dfTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::VerbMark: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Translation: return fromRecord(dfKunTranslationFont);
    case RunStyle::LessImportant: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Italic: return fromRecord(dfItalicFont);
    case RunStyle::Latin: return fromRecord(dfKunTranslationFont, dcLatinColor);
    case RunStyle::Stylistic: return fromRecord(dfItalicFont, dcStylisticLabelColor);
    case RunStyle::SubMeaningNumber: return fromRecord(dfKunTranslationFont);
    case RunStyle::MeaningNumber: return fromRecord(dfMeaningFont);
    case RunStyle::Meaning: return fromRecord(dfMeaningFont);
    case RunStyle::MeaningItalic: return fromRecord(dfMeaningItalicFont);
    case RunStyle::Reading: return fromRecord(dfReadingsInCompoundsFont);
    case RunStyle::Unyielding: return fromRecord(dfUnyieldingFont);
    case RunStyle::Comment: return fromRecord(dfCommentFont);
    case RunStyle::CompoundKanji: return fromRecord(dfKanjiTangoFont, dcCompoundKanjiColor);
    case RunStyle::CompoundKana: return fromRecord(dfTangoKanaFont, dcCompoundKanjiColor);
    case RunStyle::CompoundTranscription: return fromRecord(dfCompoundTranscriptionFont);
    case RunStyle::CompoundLessImpTranscription: return fromRecord(dfCompoundTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::CompoundMeaning: return fromRecord(dfCompoundTranslationFont);
    case RunStyle::CompoundItalic: return fromRecord(dfCompoundItalicFont);
    case RunStyle::CompoundStylistic: return fromRecord(dfCompoundItalicFont, dcStylisticLabelColor);
    case RunStyle::CompoundLessImportant: return fromRecord(dfCompoundTranslationFont, dcLessImportantColor);
    case RunStyle::CompoundLatin: return fromRecord(dfCompoundTranslationFont, dcLatinColor);
    case RunStyle::Rhomb: return fromRecord(dfCompoundTranslationFont, dcRhombColor);
    case RunStyle::Triangle: return fromRecord(dfCompoundTranslationFont, dcTriangleColor);
    case RunStyle::UtilityDot: return fromRecord(dfCompoundTranslationFont, dcStylisticLabelColor);
    case RunStyle::RefLabel: return fromRecord(dfRefFont);
    case RunStyle::RefKanji: {
        EntryFontAndColor f = fromRecord(dfKanjiSmallBlueRefFont);
        f.Color = displaySet().Fonts[dfRefFont].Color;
        return f;
    }
    case RunStyle::NamesHeading: return fromRecord(dfInNamesLabelFont);
    case RunStyle::NamesReading: return fromRecord(dfReadingsInNamesFont);
    case RunStyle::AlsoSeldom: return fromRecord(dfAlsoAndSeldomFont);
    }
    return fromRecord(dfKunTranslationFont);
}

int KanjiNumberOfCharacter(char32_t codePoint) {
    // Rebuilt when the arrays change (a database opened after the first call).
    static QHash<int, int> numbers;
    static int checkedSum = -1;
    int sum = 0;
    for (size_t n = 1; n < KanjiCodePoints.size(); n += 97) sum += KanjiCodePoints[n];
    if (sum != checkedSum) {
        numbers.clear();
        for (size_t n = 1; n < KanjiCodePoints.size(); ++n)
            if (KanjiCodePoints[n] > 0 && !numbers.contains(KanjiCodePoints[n])) numbers.insert(KanjiCodePoints[n], int(n));
        checkedSum = sum;
    }
    return numbers.value(int(codePoint));
}

namespace {

bool kanjiStyle(RunStyle s) {
    return s == RunStyle::Kanji || s == RunStyle::LessImportantKanji || s == RunStyle::CompoundKanji ||
           s == RunStyle::RefKanji;
}

bool kanaStyle(RunStyle s) { return s == RunStyle::Kana || s == RunStyle::CompoundKana; }

bool transcriptionStyle(RunStyle s) {
    return s == RunStyle::Transcription || s == RunStyle::OnTranscription ||
           s == RunStyle::LessImportantTranscription || s == RunStyle::CompoundTranscription ||
           s == RunStyle::CompoundLessImpTranscription || s == RunStyle::NamesReading;
}

int markType(RunStyle s, const QString& text) {
    if (s == RunStyle::Triangle) return 1;
    if (s == RunStyle::Rhomb) return 2;
    if (s == RunStyle::UtilityDot) return 5;
    if (text.contains(QChar(0x2460))) return 3;
    return 0;
}

}  // namespace

QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out,
                       int ownKanji) {
    constexpr int kStyles = RunStyleCount;
    std::array<EntryFontAndColor, kStyles> fonts;
    std::vector<QFontMetrics> metrics;
    metrics.reserve(kStyles);
    std::array<int, kStyles> heights{};
    for (int s = 0; s < kStyles; ++s) {
        fonts[s] = EntryStyleFont(RunStyle(s));
        metrics.emplace_back(fonts[s].Font);
        heights[s] = metrics[s].height();
    }
    // Layout first: pieces of text placed on visual rows. Compound and kun
    // lines wrap at blanks (under the start of the meaning text, or of the
    // kun's translation); kun blocks keep their translation start for
    // continuation lines.
    struct Piece {
        QString text;
        int style;
        int x;
        int row;
        int line;
    };
    QList<int> lastRowOfLine;
    QList<Piece> pieces;
    QList<int> rowHeight;
    QList<int> rowGap;
    int translationX = 4;
    const int right = std::max(40, width - 20);  // room for the vertical scroll bar
    for (const EntryLine& line : lines) {
        const int lineIndex = int(lastRowOfLine.size());
        int x0 = 4;
        if (line.LineKind == EntryLine::Continuation) x0 = translationX;
        if (line.LineKind == EntryLine::Header) {
            int x = 4;
            bool found = false;
            for (const EntryRun& r : line.Runs) {
                const bool translation = r.Style != RunStyle::Kanji && r.Style != RunStyle::LessImportantKanji &&
                                         r.Style != RunStyle::Kana && r.Style != RunStyle::Transcription &&
                                         r.Style != RunStyle::OnTranscription &&
                                         r.Style != RunStyle::LessImportantTranscription &&
                                         r.Style != RunStyle::VerbMark && r.Style != RunStyle::UtilityDot;
                if (translation && !found) {
                    translationX = x;
                    found = true;
                }
                x += metrics[int(r.Style)].horizontalAdvance(r.Text);
            }
            if (!found) translationX = x;
        }
        int row = int(rowHeight.size());
        rowHeight << 0;
        rowGap << (line.LineKind == EntryLine::MeaningLine ? 6 : 3);
        int x = x0;
        // Compound lines wrap under their meaning text, kun lines under their translation.
        const bool wraps = line.LineKind == EntryLine::CompoundLine || line.LineKind == EntryLine::Header ||
                           line.LineKind == EntryLine::Continuation;
        int indent = line.LineKind == EntryLine::CompoundLine ? 40 : std::min(translationX, right / 2);
        bool meaningSeen = false;
        for (const EntryRun& r : line.Runs) {
            const int s = int(r.Style);
            if (line.LineKind == EntryLine::CompoundLine && !meaningSeen && r.Style == RunStyle::CompoundMeaning) {
                indent = std::min(x, right / 2);
                meaningSeen = true;
            }
            const int w = metrics[s].horizontalAdvance(r.Text);
            if (!wraps || x + w <= right) {
                pieces << Piece{r.Text, s, x, row, lineIndex};
                rowHeight[row] = std::max(rowHeight[row], heights[s]);
                x += w;
                continue;
            }
            // Wrap word by word.
            QString chunk;
            int chunkX = x;
            const QStringList words = r.Text.split(QLatin1Char(' '));
            for (int i = 0; i < words.size(); ++i) {
                const QString word = (i + 1 < words.size()) ? words[i] + QLatin1Char(' ') : words[i];
                const int ww = metrics[s].horizontalAdvance(word);
                if (x + ww > right && x > indent) {
                    if (!chunk.isEmpty()) {
                        pieces << Piece{chunk, s, chunkX, row, lineIndex};
                        rowHeight[row] = std::max(rowHeight[row], heights[s]);
                    }
                    chunk.clear();
                    row = int(rowHeight.size());
                    rowHeight << 0;
                    rowGap << 3;
                    x = indent;
                    chunkX = x;
                }
                chunk += word;
                x += ww;
            }
            if (!chunk.isEmpty()) {
                pieces << Piece{chunk, s, chunkX, row, lineIndex};
                rowHeight[row] = std::max(rowHeight[row], heights[s]);
            }
        }
        if (line.LineKind == EntryLine::CompoundLine) rowGap.last() = 5;
        lastRowOfLine << row;
    }
    QList<int> rowY;
    int y = 3;
    for (int i = 0; i < rowHeight.size(); ++i) {
        if (rowHeight[i] == 0) rowHeight[i] = heights[int(RunStyle::Translation)];
        rowY << y;
        y += rowHeight[i] + rowGap[i];
    }
    QImage image(std::max(1, width), std::max(1, y + 3), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    // The transcription of each line, for the hints over its kana.
    QList<QString> lineTranscription(lastRowOfLine.size());
    if (out)
        for (const Piece& pc : pieces)
            if (transcriptionStyle(RunStyle(pc.style)) && lineTranscription[pc.line].isEmpty() &&
                !pc.text.contains(QChar(0x2460)))
                lineTranscription[pc.line] = pc.text.trimmed();
    for (const Piece& pc : pieces) {
        const EntryFontAndColor& f = fonts[pc.style];
        painter.setFont(f.Font);
        painter.setPen(QColor::fromRgba(f.Color));
        const int top = rowY[pc.row] + rowHeight[pc.row] - heights[pc.style];
        painter.drawText(QPoint(pc.x, top + metrics[pc.style].ascent()), pc.text);
        if (!out) continue;
        const RunStyle style = RunStyle(pc.style);
        const QFontMetrics& fm = metrics[pc.style];
        if (kanjiStyle(style)) {
            int cx = pc.x;
            const QList<uint> ucs = pc.text.toUcs4();
            for (uint cp : ucs) {
                const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
                const int w = fm.horizontalAdvance(ch);
                const int code = KanjiNumberOfCharacter(cp);
                if (code > 0 && code != ownKanji)
                    out->Records.Kanji << ClickableKanjiRecord{cx, top, std::max(w, heights[pc.style]), code, code,
                                                               QLatin1Char('A')};
                cx += w;
            }
        }
        if ((kanaStyle(style) || kanjiStyle(style)) && !lineTranscription[pc.line].isEmpty() &&
            style != RunStyle::RefKanji) {
            TTrHint h;
            h.X1 = pc.x;
            h.X2 = pc.x + fm.horizontalAdvance(pc.text);
            h.Y1 = top;
            h.Y2 = top + heights[pc.style];
            h.Tr = lineTranscription[pc.line];
            h.T = h.Tr;
            h.W = pc.text.trimmed();
            // Kanji squares come first in the hit test; the area serves the kana.
            out->Records.Hints << h;
        }
        if (const int m = markType(style, pc.text)) {
            const int side = heights[pc.style];
            out->Records.Marks << TSpecialMarks{pc.x, top, std::max(side, fm.horizontalAdvance(pc.text)), m};
        }
    }
    if (out) {
        out->LineBottoms.clear();
        for (int row : lastRowOfLine) out->LineBottoms << rowY[row] + rowHeight[row] + rowGap[row] / 2;
    }
    return image;
}

QImage PaintKanjiGlyph(const QString& glyph, int side, QRgb color, QRgb background) {
    QImage image(std::max(1, side), std::max(1, side), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (glyph.isEmpty()) return image;
    QPainter painter(&image);
    QFont font = EntryHeaderFont(dfKanji48Font).Font;
    font.setPixelSize(std::max(1, side - 4));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(color));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    return image;
}
