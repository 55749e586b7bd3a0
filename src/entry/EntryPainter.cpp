#include "entry/EntryPainter.h"

#include "toolkit/DictionaryLabels.h"

#include <algorithm>
#include <deque>

#include <cmath>

#include <QRegularExpression>

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryImages.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingBrackets.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "words/WordMarkup.h"

#include <QHash>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <array>
#include <future>
#include <limits>
#include <memory>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The display records, or the designed defaults while the main window has
// not given the display records their values yet (tests, benchmarks).
const FontAndColorSet& defaultSet() {
    static const FontAndColorSet defaults = [] {
        FontAndColorSet s;
        const FontScale scale;
        SetDefaultFontsAndColors(s, InitializeFonts(scale), scale);
        return s;
    }();
    return defaults;
}

const FontAndColorSet& displaySet() {
    if (!DisplayFontsAndColors.Fonts[dfNickFont].Font.Family.isEmpty()) return DisplayFontsAndColors;
    return defaultSet();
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

EntryFontAndColor MeaningsHeadingFont(const DecodedKanji& d) {
    EntryFontAndColor f = fromRecord(dfInCompoundsLabelFont);
    if (UsageNoteInNamesColour(d)) f.Color = displaySet().Fonts[dfInNamesLabelFont].Color;
    return f;
}

QRgb EntryDisplayColor(int displayColorIndex) { return displaySet().Colors[size_t(displayColorIndex)]; }

int EntryFontGrowth(int displayFontIndex) {
    return int(std::lround(displaySet().Fonts[displayFontIndex].Font.Size - defaultSet().Fonts[displayFontIndex].Font.Size));
}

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
    case RunStyle::PaleOnTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfOnyomiPaleFont].Color;
        return f;
    }
    case RunStyle::VerbMark: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Translation: return fromRecord(dfKunTranslationFont);
    case RunStyle::LessImportant: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Italic: return fromRecord(dfItalicFont);
    case RunStyle::Latin: return fromRecord(dfKunTranslationFont, dcLatinColor);
    case RunStyle::Stylistic: return fromRecord(dfItalicFont, dcStylisticLabelColor);
    case RunStyle::StylisticSegment: return fromRecord(dfKunTranslationFont, dcStylisticLabelColor);
    case RunStyle::SubMeaningNumber: return fromRecord(dfKunTranslationFont);
    case RunStyle::MeaningNumber: return fromRecord(dfMeaningFont);
    case RunStyle::Meaning: return fromRecord(dfMeaningFont);
    case RunStyle::MeaningItalic: return fromRecord(dfMeaningItalicFont);
    case RunStyle::Reading: return fromRecord(dfReadingsInCompoundsFont);
    case RunStyle::KanaReading: {
        EntryFontAndColor f = fromRecord(dfReadingsInCompoundsKanaFont);
        f.Color = displaySet().Fonts[dfReadingsInCompoundsFont].Color;
        return f;
    }
    case RunStyle::Unyielding: return fromRecord(dfUnyieldingFont);
    case RunStyle::Comment: return fromRecord(dfCommentFont);
    case RunStyle::CompoundKanji: return fromRecord(dfKanjiTangoFont, dcCompoundKanjiColor);
    case RunStyle::CompoundKana: return fromRecord(dfTangoKanaFont, dcCompoundKanjiColor);
    case RunStyle::CompoundTranscription: return fromRecord(dfCompoundTranscriptionFont);
    case RunStyle::CompoundLessImpTranscription: return fromRecord(dfCompoundTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::CompoundKanaReading: {
        EntryFontAndColor f = fromRecord(dfTangoKanaFont);
        f.Color = displaySet().Fonts[dfCompoundTranscriptionFont].Color;
        return f;
    }
    case RunStyle::CompoundLessImpKanaReading: return fromRecord(dfTangoKanaFont, dcLessImpTranscrColor);
    case RunStyle::CompoundMeaning: return fromRecord(dfCompoundTranslationFont);
    case RunStyle::CompoundItalic: return fromRecord(dfCompoundItalicFont);
    case RunStyle::CompoundStylistic: return fromRecord(dfCompoundItalicFont, dcStylisticLabelColor);
    case RunStyle::CompoundLessImportant: return fromRecord(dfCompoundTranslationFont, dcLessImportantColor);
    case RunStyle::CompoundLessImportantItalic: return fromRecord(dfCompoundItalicFont, dcLessImportantColor);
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
    case RunStyle::RefSlash: {
        EntryFontAndColor f = fromRecord(dfKanjiSmallBlueRefFont);
        f.Color = 0xFF808080;
        return f;
    }
    case RunStyle::RefTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfRefFont].Color;
        return f;
    }
    case RunStyle::NamesHeading: return fromRecord(dfInNamesLabelFont);
    case RunStyle::NamesReading: return fromRecord(dfReadingsInNamesFont);
    case RunStyle::NamesKanaReading: return fromRecord(dfReadingsInNamesKanaFont);
    case RunStyle::AlsoSeldom: return fromRecord(dfAlsoAndSeldomFont);
    case RunStyle::Tilde:
    case RunStyle::TildeKana:
    case RunStyle::TildeBracket:
    case RunStyle::TildeKanaBracket:
    case RunStyle::GreyTilde:
    case RunStyle::GreyTildeKana:
    case RunStyle::GreyTildeBracket:
    case RunStyle::GreyTildeKanaBracket: {
        const int i = int(style) - int(RunStyle::Tilde);
        const bool kana = i % 2 == 1, bracket = (i / 2) % 2 == 1, grey = i >= 4;
        EntryFontAndColor f = fromRecord(kana ? dfTildaKanaFont : dfTildaFont, grey ? dcLessImportantColor : -1);
        // Letters take the size of the compounds' translations; kana keep their own.
        if (!kana) {
            const QFont& size = qfontOf(dfCompoundTranslationFont, displaySet().Fonts[dfCompoundTranslationFont].Font);
            if (size.pixelSize() > 0) f.Font.setPixelSize(size.pixelSize());
            else f.Font.setPointSizeF(size.pointSizeF());
        }
        if (bracket) f.Font.setBold(false);
        // Kana brackets one pixel larger than the kana.
        if (bracket && kana) {
            if (f.Font.pixelSize() > 0) f.Font.setPixelSize(f.Font.pixelSize() + 1);
            else f.Font.setPointSizeF(f.Font.pointSizeF() + 0.75);
        }
        return f;
    }
    case RunStyle::MeaningTilde:
    case RunStyle::MeaningTildeBracket:
    case RunStyle::GreyMeaningTilde:
    case RunStyle::GreyMeaningTildeBracket: {
        // The meanings section: the tilde font at its own size.
        const int i = int(style) - int(RunStyle::MeaningTilde);
        EntryFontAndColor f = fromRecord(dfTildaFont, i >= 2 ? dcLessImportantColor : -1);
        if (i % 2 == 1) f.Font.setBold(false);
        return f;
    }
    case RunStyle::Speaker: return fromRecord(dfCompoundTranscriptionFont, dcSpeakerIconColor);
    case RunStyle::Arrow: {
        EntryFontAndColor f = fromRecord(dfCompoundTranslationFont);
        f.Color = 0xFF808080;
        return f;
    }
    }
    return fromRecord(dfKunTranslationFont);
}

int KanjiNumberOfCharacter(char32_t codePoint) {
    // Rebuilt when the arrays change (a database opened after the first call).
    // Nearly every kanji lies in one block of code points, looked up in a
    // plain table (a hash of them all cost more to build than the first
    // entry's whole lookups); the few others go in a hash.
    constexpr char32_t kFirst = 0x3400, kLast = 0x9FFF;
    static std::vector<std::uint16_t> inBlock;
    static QHash<int, int> others;
    static int checkedSum = -1;
    static unsigned builtGeneration = 0;
    static bool built = false;
    static_assert(KanjiArrayCapacity <= 0xFFFF);
    // The generation sees every change made through the arrays' own
    // functions; the sampled sum also catches code points written directly.
    int sum = 0;
    for (size_t n = 1; n < KanjiCodePoints.size(); n += 97) sum += KanjiCodePoints[n];
    const unsigned generation = KanjiCodePointsGeneration();
    if (!built || sum != checkedSum || generation != builtGeneration) {
        inBlock.assign(kLast - kFirst + 1, 0);
        others.clear();
        for (size_t n = 1; n < KanjiCodePoints.size(); ++n) {
            const int cp = KanjiCodePoints[n];
            if (cp <= 0) continue;
            if (char32_t(cp) >= kFirst && char32_t(cp) <= kLast) {
                std::uint16_t& slot = inBlock[size_t(char32_t(cp) - kFirst)];
                if (slot == 0) slot = std::uint16_t(n);
            } else if (!others.contains(cp)) {
                others.insert(cp, int(n));
            }
        }
        checkedSum = sum;
        builtGeneration = generation;
        built = true;
    }
    if (codePoint >= kFirst && codePoint <= kLast) return inBlock[size_t(codePoint - kFirst)];
    return others.value(int(codePoint));
}

namespace {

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

}  // namespace

namespace {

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
    return (r.Style == RunStyle::MeaningNumber || r.Style == RunStyle::CompoundLessImportant) &&
           number.match(r.Text).hasMatch();
}

// The link arrow's room after the text: the gap before it and the arrow.
constexpr int kArrowGap = 7;
constexpr int kNamesHeadingX = 27;
constexpr int kHeadingRuleWidth = HeadingRuleWidth;
constexpr QRgb kNamesRuleColor = 0xFFB8860B;  // dark goldenrod
constexpr int kArrowWidth = 10;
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

// The brackets around optional kanji of a kun's written form: thin lines
// with serifs, the opening one 6 wide, the closing one 9.
constexpr int kOpenBracketWidth = 6;
constexpr int kCloseBracketWidth = 9;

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

}  // namespace

qsizetype FoldedBreak(const QString& text, qsizetype overflow) { return LineBreak(text, overflow, true); }

qsizetype LineBreak(const QString& text, qsizetype overflow, bool folded) {
    if (overflow >= text.size()) return text.size();  // all of it fits
    qsizetype blank = -1, comma = -1, semicolon = -1, bracket = -1;
    int depth = 0;
    for (qsizetype i = 0; i < overflow; ++i) {
        const QChar c = text[i];
        const bool opens = c == QLatin1Char('(') || c == QLatin1Char('<') ||
                           (c == QLatin1Char('[') && i > 0 && text[i - 1] == QLatin1Char(' '));
        if (opens) {
            if (folded && i > 0 && text[i - 1] != QLatin1Char('~') && text[i - 1] != QChar(0x0300) &&
                text[i - 1] != QLatin1Char('`'))
                bracket = i;
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('>') || c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('_')) {
            blank = i;
        } else if (c == QLatin1Char(',') && depth == 0) {
            comma = i + 1;
        } else if (c == QLatin1Char(';') && depth == 0) {
            semicolon = i + 1;
        }
    }
    // The overflowing character itself may be where the line ends.
    if (text[overflow] == QLatin1Char(' ') && blank < 0) blank = overflow;
    const bool longText = text.size() >= 76;
    qsizetype chosen = -1;
    for (qsizetype at : {blank, bracket, comma, semicolon}) {
        if (at <= 0) continue;
        if (chosen > 0 && longText && overflow - at > 20) continue;
        chosen = at;
    }
    return std::max<qsizetype>(chosen, 0);
}

std::shared_ptr<EntryPicture> LayoutEntryLines(const QList<EntryLine>& lines, int width, QRgb background,
                                               PaintedLines* out, int ownKanji, bool folded, int unfoldingLevel,
                                               int probableBarWidth) {
    const bool sensesMayShareRow = unfoldingLevel == 2 && probableBarWidth > 3;
    constexpr int kStyles = RunStyleCount;
    auto picture = std::make_shared<EntryPicture>();
    std::array<EntryFontAndColor, kStyles>& fonts = picture->m_fonts;
    std::vector<QFontMetrics> metrics;
    metrics.reserve(kStyles);
    // Small kanji from the 16-pixel glyph sheet take its size.
    picture->m_smallGlyphSource = BoF[1];
    const bool smallFromSheets = !GlyphComesFromFont(1, BoF[1]);
    for (int s = 0; s < kStyles; ++s) {
        fonts[s] = EntryStyleFont(RunStyle(s));
        if (smallFromSheets && (kanjiStyle(RunStyle(s)) || kanaStyle(RunStyle(s)))) fonts[s].Font.setPixelSize(16);
        metrics.emplace_back(fonts[s].Font);
    }
    // The glyph size of the compounds' kanji and the line height of their
    // kana: a line height from a font's size alone.
    const auto lineHeightOfSize = [](const QFont& f) {
        const int size = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF()));
        return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    };
    const int compoundTextSize = lineHeightOfSize(fonts[size_t(RunStyle::CompoundKanji)].Font);
    const int compoundKanaLine = lineHeightOfSize(fonts[size_t(RunStyle::CompoundKana)].Font);
    picture->m_compoundGlyphSize = compoundTextSize;
    // The glyph size of a kun's written form (16 from the sheet): brackets
    // between its kana span it, and the kuns' spacing grows with it.
    const int kunGlyphSize = smallFromSheets ? 16 : lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
    picture->m_kunGlyphSize = kunGlyphSize;
    // The glyph size of a reference's kanji: 16 from the sheet, else the
    // line height its font's size gives. The grey stroke between
    // alternative kanji takes 11/16 of it.
    const int refGlyphSize = smallFromSheets ? 16 : lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
    picture->m_refGlyphSize = refGlyphSize;
    // Asked for on first use: a height loads its font, and an entry uses a
    // few of the styles only.
    std::array<int, kStyles> heights;
    heights.fill(-1);
    const auto height = [&](int s) {
        if (heights[s] < 0) heights[s] = metrics[s].height();
        return heights[s];
    };
    // The speaker icon grows with the line height h of the readings' font:
    // size c = (h - 10) / 5, at least 1, makes it 4c + 13 wide and 4c + 9 high.
    int speakerSizeValue = -1;
    const auto speakerSize = [&] {
        if (speakerSizeValue < 0)
            speakerSizeValue = std::max(1, (metrics[int(RunStyle::CompoundTranscription)].height() - 10) / 5);
        return speakerSizeValue;
    };
    const auto speakerSide = [&] { return 4 * speakerSize() + 13; };
    const auto speakerHeight = [&] { return 4 * speakerSize() + 9; };
    constexpr int kSpeakerGap = 5;
    // Measuring shapes the text; the layout asks for the same runs again
    // and again (the header twice, a compound's readings three times).
    std::array<QHash<QString, int>, kStyles> measured;
    const auto advance = [&](int s, const QString& text) {
        auto it = measured[s].constFind(text);
        if (it == measured[s].cend())
            it = measured[s].insert(text, RunStyle(s) == RunStyle::RefKanji ? refKanjiAdvance(metrics[s], refGlyphSize, text)
                                          : kanjiStyle(RunStyle(s))          ? KanjiTextAdvance(metrics[s], text)
                                          : RunStyle(s) == RunStyle::RefSlash ? slashAdvance(refGlyphSize, text)
                                          : RunStyle(s) == RunStyle::CompoundKana
                                              ? KanaTextAdvance(metrics[s], text, compoundTextSize)
                                          : RunStyle(s) == RunStyle::Kana ? KanaTextAdvance(metrics[s], text, kunGlyphSize)
                                                                          : metrics[s].horizontalAdvance(text));
        return *it;
    };
    // Readings drawn as readings: measured by drawing them.
    std::array<QHash<QString, int>, kStyles> readingsMeasured;
    const auto readingsWidth = [&](int s, const QString& text) {
        auto it = readingsMeasured[s].constFind(text);
        if (it == readingsMeasured[s].cend()) it = readingsMeasured[s].insert(text, readingsAdvance(fonts[s].Font, text));
        return *it;
    };
    auto runWidth = [&](const EntryRun& r) {
        if (r.Style == RunStyle::Arrow) return kArrowGap + kArrowWidth;
        if (r.Readings) return r.GapBefore + readingsWidth(int(r.Style), r.Text) + r.GapAfter;
        if (r.Style == RunStyle::Speaker) return kSpeakerGap + speakerSide();
        if (r.Advance >= 0) return r.GapBefore + r.Advance;
        // Lines without the dot keep its room, so the words stand in line.
        if (r.Style == RunStyle::UtilityDot) return UtilityMarkSize + 3;
        return r.GapBefore + advance(int(r.Style), r.Text) + r.GapAfter;
    };
    // What a reference in a compound's meaning is reckoned to take: its
    // label, a line of the reference kanji per kanji place and kana syllable
    // less 2, and the referenced word's readings with their narrow letters.
    const auto referenceWidth = [&](const QList<EntryRun>& runs, qsizetype label) {
        const EntryRun& r = runs[label];
        int w = advance(int(RunStyle::RefLabel), r.Text) +
                r.ReferencePlaces * lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font) - 2;
        for (qsizetype j = label + 1; j < runs.size() && (runs[j].Style == RunStyle::RefKanji ||
                                                          runs[j].Style == RunStyle::RefTranscription);
             ++j)
            if (runs[j].Style == RunStyle::RefTranscription)
                w += advance(int(RunStyle::Transcription), runs[j].Text) + words::ExtraPixels(runs[j].Text);
        return w;
    };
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
        const EntryRun* run;
        int fixedTop = std::numeric_limits<int>::min();  // beside a bar: placed after the rows are
        int relTop = std::numeric_limits<int>::min();    // on a compound's word row: its top in the row
    };
    QList<int> lastRowOfLine;
    QList<QPair<int, int>> innerEdgeRows;  // (line, row) before a "++" comment
    QList<Piece> pieces;
    std::deque<EntryRun> madeArrows;  // arrows of folded text cut here; pieces point at them
    QList<int> rowHeight;
    QList<int> rowGap;
    // A row of compound readings placed from the row above it: its reading's
    // top stands `offset` below the top of the reading above (stacked) or
    // below the top of the word (readings under the word).
    struct RowPlace {
        bool set = false;
        bool fromReading = false;
        int offset = 0;
    };
    QList<RowPlace> rowPlace;
    // Rows of a compound placed from its word: 'W' the word's row (the
    // readings beside it and the meaning share it), 'T' a row the meaning
    // text wraps onto. Other rows stand on their bottoms.
    QList<char> rowRole;
    QList<int> rowLine;
    int translationX = 4;
    // A kun's transcription under its header: where its row starts, and
    // where the transcription ends (while its header is laid out).
    int belowHeaderX0 = -1;
    int belowTranscriptionEnd = 0;
    // The row of such a transcription and its end, while the next line may share it.
    int belowRow = -1, belowRowEnd = 0;
    // Room for the vertical scroll bar: compound lines keep what the entry
    // expects a bar to take, the others a fixed margin.
    const int otherRight = std::max(40, width - 20);
    const int compoundRight = std::max(40, width - probableBarWidth);
    int right = otherRight;
    QList<int> rowExtraAbove;  // room kept above a row (the gap above the first rhomb-marked word)
    auto newRow = [&](int gap) {
        rowHeight << 0;
        rowExtraAbove << 0;
        rowGap << gap;
        rowPlace << RowPlace();
        rowRole << 0;
        rowLine << int(lastRowOfLine.size());
        return int(rowHeight.size()) - 1;
    };
    auto put = [&](const EntryRun& r, int x, int row, int lineIndex) {
        const int s = int(r.Style);
        if (r.Style == RunStyle::UtilityDot && r.Text.isEmpty()) return;  // the dot's room only: nothing drawn
        pieces << Piece{r.Text, s, x, row, lineIndex, &r};
        rowHeight[row] = std::max(rowHeight[row], r.Style == RunStyle::Speaker ? speakerHeight() : height(s));
    };
    auto pieceWidth = [&](const Piece& pc) {
        if (pc.style == int(RunStyle::Arrow)) return kArrowGap + kArrowWidth;
        if (pc.run && pc.run->Readings) return readingsWidth(pc.style, pc.text);
        if (pc.style == int(RunStyle::Speaker)) return kSpeakerGap + speakerSide();
        return advance(pc.style, pc.text);
    };
    // The kun block being laid out (from its header line): how far right its
    // rows reach, and per sub-meaning the rows it takes and its right end.
    struct SubMeaningRows {
        int first = -1;
        int last = -1;
        int right = 0;
    };
    std::array<SubMeaningRows, 26> subRows{};
    std::vector<std::array<SubMeaningRows, 26>> blockSubRows;  // each kun's, as laid out
    int blockMaxX = 0, blockFirstRow = 0, blockLastSub = 0;
    // x of the kun's first reference kanji as the references are written;
    // their rows may come in another order ("^_d" after an earlier row).
    int blockFirstRefX = -1;
    auto noteFirstReference = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && blockFirstRefX < 0; ++i)
            if (pieces[i].run && pieces[i].run->FirstReferenceKanji) blockFirstRefX = pieces[i].x;
    };
    // References beside a vertical bar: the bar's x, its rows, the pieces beside it.
    struct Bar {
        int x;
        int fromRow;
        int toRow;
        qsizetype pieceFrom;
        qsizetype pieceTo;
    };
    QList<Bar> bars;
    // "^!" references under the header at the left: their pieces, the
    // header row, the kun's last row when they were reached, and its
    // sub-meaning rows then.
    struct LeftStrip {
        qsizetype pieceFrom;
        qsizetype pieceTo;
        int headerRow;
        int lastRow;
        int secondSubRow;  // the last row of sub-meaning 2 when the kun has exactly two; -1 otherwise
        bool raised;
    };
    QList<LeftStrip> leftStrips;
    // References that start a line of a kun: the header's row when nothing
    // was drawn after the translation's start (its pieces from the label
    // on), or a row of their own. Their kanji stand no higher than the
    // header's bottom; what follows moves down with them.
    struct LineStartReference {
        qsizetype pieceFrom;
        qsizetype pieceTo;
        int headerRow;
        int row;
        bool onHeader;
    };
    QList<LineStartReference> lineStartReferences;
    qsizetype blockFirstPiece = 0;
    // Per line: whether its kun's reference kanji stand 2 lower.
    QList<bool> referenceKanjiLower;
    bool blockReferenceKanjiLower = false;
    int namesHeadingSpan = 0;  // the width of "In names:" with its lines, once placed
    bool meaningBlock = false;  // the lines from a meaning's first on
    // Each kun's header row, for the room between kuns: the next kun starts
    // no higher than 1.25 glyphs under this one's top (6 more after
    // brackets; a transcription under the header adds its line and 6).
    struct KunStart {
        int row;
        bool brackets;
        int belowLine;  // the height of the transcription under the header, 0 when none
    };
    QList<KunStart> kunStarts;
    for (const EntryLine& line : lines) {
        const int lineIndex = int(lastRowOfLine.size());
        const qsizetype linePieces = pieces.size();
        right = line.LineKind == EntryLine::CompoundLine ? compoundRight : otherRight;
        // A word marked for its full meaning is not folded.
        const bool lineFolded = folded && !line.FullMeaning;
        if (line.LineKind == EntryLine::Header) blockReferenceKanjiLower = line.ReferenceKanjiLower;
        else if (line.LineKind == EntryLine::MeaningLine || line.LineKind == EntryLine::CompoundLine)
            blockReferenceKanjiLower = false;
        referenceKanjiLower << blockReferenceKanjiLower;
        if (line.LineKind != EntryLine::Continuation) meaningBlock = line.LineKind == EntryLine::MeaningLine;
        if (line.LineKind == EntryLine::Header) {
            blockSubRows.emplace_back();
            subRows.fill(SubMeaningRows());
            blockMaxX = 0;
            blockFirstRow = int(rowHeight.size());
            blockFirstPiece = pieces.size();
            blockLastSub = 0;
            blockFirstRefX = -1;
        }
        if (line.BarFrom > 0) {
            // After a bar right of the sub-meanings it spans, halfway down it;
            // where that leaves too little room, a row of its own below.
            const int f = line.BarFrom;
            const int l = line.BarTo > 0 ? std::min(line.BarTo, blockLastSub) : blockLastSub;
            int barX = 0, w = 0;
            for (int i = f; i <= l; ++i) barX = std::max(barX, subRows[size_t(i)].right);
            for (const EntryRun& r : line.Runs) w += runWidth(r);
            barX += 7;
            if (f <= l && subRows[size_t(f)].first >= 0 && subRows[size_t(l)].last >= 0 && barX + 8 + w <= right) {
                Bar b{barX, line.BarTo > 0 ? subRows[size_t(f)].last : blockFirstRow, subRows[size_t(l)].last,
                      pieces.size(), 0};
                int x = barX + 8;
                for (const EntryRun& r : line.Runs) {
                    pieces << Piece{r.Text, int(r.Style), x, b.toRow, lineIndex, &r};
                    x += runWidth(r);
                }
                b.pieceTo = pieces.size();
                noteFirstReference(b.pieceFrom, b.pieceTo);
                bars << b;
                lastRowOfLine << int(rowHeight.size()) - 1;
                continue;
            }
        }
        if (line.BelowHeaderAtLeft && rowHeight.size() > blockFirstRow) {
            // From the left edge; the rows are known only when all are laid out.
            LeftStrip strip{pieces.size(), 0, blockFirstRow, int(rowHeight.size()) - 1, -1, line.RaisedBelowHeader};
            if (subRows[2].last >= 0 && subRows[3].first < 0) strip.secondSubRow = subRows[2].last;
            int x = 0;
            for (const EntryRun& r : line.Runs) {
                pieces << Piece{r.Text, int(r.Style), x + r.GapBefore, strip.lastRow, lineIndex, &r};
                x += runWidth(r);
            }
            strip.pieceTo = pieces.size();
            noteFirstReference(strip.pieceFrom, strip.pieceTo);
            leftStrips << strip;
            lastRowOfLine << int(rowHeight.size()) - 1;
            continue;
        }
        int firstRowEnd = 0;
        for (qsizetype i = blockFirstPiece; line.AfterFirstRow && i < pieces.size(); ++i)
            if (pieces[i].row == blockFirstRow) firstRowEnd = std::max(firstRowEnd, pieces[i].x + pieceWidth(pieces[i]));
        int afterFirstRowWidth = 0;
        for (const EntryRun& r : line.Runs) afterFirstRowWidth += runWidth(r);
        // Where the first row has no room left, they take a row of their own.
        if (line.AfterFirstRow && rowHeight.size() > blockFirstRow && firstRowEnd + 10 + afterFirstRowWidth <= right) {
            // 10 after the end of the translation's first row, on that row.
            int x = firstRowEnd + 10;
            for (const EntryRun& r : line.Runs) {
                put(r, x + r.GapBefore, blockFirstRow, lineIndex);
                x += runWidth(r);
            }
            blockMaxX = std::max(blockMaxX, x);
            noteFirstReference(linePieces, pieces.size());
            lastRowOfLine << int(rowHeight.size()) - 1;
            continue;
        }
        int x0 = 4;
        if (line.LineKind == EntryLine::Continuation) {
            x0 = translationX;
            // After a kun's sub-meaning number, or after a meaning's number.
            if (!line.IndentNumber.isEmpty() && meaningBlock)
                x0 = 4 + advance(int(RunStyle::MeaningNumber), line.IndentNumber);
            else if (!line.IndentNumber.isEmpty())
                x0 += advance(int(RunStyle::SubMeaningNumber), line.IndentNumber) -
                      (line.IndentNumber.size() > 3 ? TwoDigitNumberShift : 0);
        }
        if (line.LineKind == EntryLine::BelowHeader && belowHeaderX0 >= 0) x0 = std::exchange(belowHeaderX0, -1);
        qsizetype headerTranslationRun = -1;
        int headerTranslationX = 0;
        belowTranscriptionEnd = 0;
        if (line.LineKind == EntryLine::Header) {
            int x = 4;
            bool found = false;
            int writtenEnd = 4;
            bool written = true;
            // Sub-meaning numbers and the translation's later rows start
            // where its first text does: after the gap that ends the header.
            int translationStart = -1;
            for (qsizetype i = 0; i < line.Runs.size(); ++i) {
                const EntryRun& r = line.Runs[i];
                if (i == line.TranslationRunsFrom) translationStart = x;
                const bool translation = r.Style != RunStyle::Kanji && r.Style != RunStyle::LessImportantKanji &&
                                         r.Style != RunStyle::Kana && r.Style != RunStyle::Transcription &&
                                         r.Style != RunStyle::OnTranscription &&
                                         r.Style != RunStyle::LessImportantTranscription &&
                                         r.Style != RunStyle::PaleOnTranscription &&
                                         r.Style != RunStyle::VerbMark && r.Style != RunStyle::UtilityDot &&
                                         r.Style != RunStyle::Speaker;
                if (translation && !found) {
                    translationX = x;
                    headerTranslationRun = i;
                    found = true;
                }
                x += runWidth(r);
                written = written && (r.Style == RunStyle::Kanji || r.Style == RunStyle::LessImportantKanji ||
                                      r.Style == RunStyle::Kana || r.Style == RunStyle::UtilityDot);
                if (written) writtenEnd = x;
            }
            if (!found) translationX = x;
            if (line.TranslationRunsFrom >= line.Runs.size()) translationStart = x;
            // Where the header's translation part is moved right, its start moves with it.
            const int headerTranslationFrom = translationX;
            if (translationStart >= 0) translationX = translationStart;
            const qsizetype next = lineIndex + 1;
            if (next < lines.size() && lines[next].LineKind == EntryLine::BelowHeader) {
                // The transcription under the written form: one reading
                // centred under it, several from the left edge; in kana
                // with brackets from the edge (6 left of the centre with a
                // small kana font).
                const EntryLine& below = lines[next];
                int parts = 0, width = 0, lead = -1;
                for (const EntryRun& r : below.Runs) {
                    if (r.Style == RunStyle::Speaker) continue;
                    if (lead < 0) {
                        qsizetype blanks = 0;
                        while (blanks < r.Text.size() && r.Text[blanks] == QLatin1Char(' ')) ++blanks;
                        lead = r.GapBefore + advance(int(r.Style), r.Text.left(blanks));
                    }
                    if (transcriptionStyle(r.Style)) ++parts;
                    width += runWidth(r);
                }
                if (lead < 0) lead = 0;
                width -= lead;
                int trX = parts == 1 ? std::max(0, (writtenEnd - 4 - 2 - width) / 2) : 0;
                if (below.KanaReadings && !below.ReadingsWithoutBrackets)
                    trX = metrics[size_t(RunStyle::Kana)].height() >= 16 ? 0 : std::max(-1, trX - 6);
                belowHeaderX0 = 4 + trX - lead;
                int end = 4 + trX;
                for (const EntryRun& r : below.Runs) end += runWidth(r);
                belowTranscriptionEnd = end - lead;
                // The translation stays on the header's row, 8 after the
                // transcription's end when sub-meanings follow.
                if (line.TranslationAfterBelowTranscription && headerTranslationRun >= 0) {
                    const EntryRun& r = line.Runs[headerTranslationRun];
                    const int blanks = r.Text.trimmed().isEmpty() ? runWidth(r) : 0;
                    headerTranslationX = belowTranscriptionEnd + 8 - blanks;
                    if (translationStart >= 0)
                        translationX += std::max(0, headerTranslationX - headerTranslationFrom);
                    else
                        translationX = std::max(translationX, belowTranscriptionEnd + 8);
                }
            }
        }
        // A sub-meaning after a transcription under the header stands on
        // the transcription's row when it starts right of it.
        const auto firstRun = std::find_if(line.Runs.cbegin(), line.Runs.cend(),
                                           [](const EntryRun& r) { return !r.Text.trimmed().isEmpty(); });
        const bool besideBelow = line.LineKind == EntryLine::Continuation && belowRow >= 0 &&
                                 belowRow == int(rowHeight.size()) - 1 && firstRun != line.Runs.cend() &&
                                 firstRun->Style == RunStyle::SubMeaningNumber && x0 >= belowRowEnd + 8;
        int row = besideBelow ? belowRow : newRow(line.LineKind == EntryLine::MeaningLine ? 6 : 3);
        belowRow = -1;
        // 6 and a glyph's height above the first word marked with a rhomb in the last slot.
        if (line.RhombGap && !besideBelow) rowExtraAbove[row] = 6 + compoundTextSize;
        if (line.LineKind == EntryLine::Header && line.TranslationRunsFrom >= 0) {
            KunStart k{row, line.KunWithBrackets, 0};
            if (lineIndex + 1 < lines.size() && lines[lineIndex + 1].LineKind == EntryLine::BelowHeader)
                for (const EntryRun& r : lines[lineIndex + 1].Runs)
                    if (transcriptionStyle(r.Style)) k.belowLine = std::max(k.belowLine, height(int(r.Style)));
            kunStarts << k;
            // A word that opens a bracket before its other kanji lowers its header.
            if (line.WordBracketLowers) rowExtraAbove[row] = ScaleInt(2);
        }
        if (line.LineKind == EntryLine::CompoundLine) rowRole[row] = 'W';
        // References that start a row of a kun (not one under the first
        // reference kanji) stand a third of their kanji's size lower.
        if (line.LineKind == EntryLine::Continuation && !line.UnderFirstReference && row > 0) {
            const auto first = std::find_if(line.Runs.cbegin(), line.Runs.cend(),
                                            [](const EntryRun& r) { return !r.Text.trimmed().isEmpty(); });
            if (first != line.Runs.cend() && first->Style == RunStyle::RefLabel) {
                rowGap[row - 1] += int(std::lround(lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font) / 3.0));
                if (!line.BarFrom && row > blockFirstRow)
                    lineStartReferences << LineStartReference{0, 0, blockFirstRow, row, false};
            }
        }
        // A transcription under the kun's header: references on its row
        // start 8 after it.
        int transcriptionEnd = 0;
        const int firstRow = row;
        int x = x0;
        // Compound lines wrap under their meaning text, kun lines under their
        // translation. Kun translations wrap at the column's width, not only
        // at their "+" and "&": the default databases' translations come
        // from public data with no "+" breaks, and unbroken they would run
        // past the column and be cut.
        // Meaning lines wrap the same way, under the meaning's text after its
        // number: the rules break them only at "+", which the public data
        // never holds, and a long meaning would run past its column.
        const bool meaningRows = meaningBlock && (line.LineKind == EntryLine::MeaningLine ||
                                                  line.LineKind == EntryLine::Continuation);
        const bool wraps = line.LineKind == EntryLine::CompoundLine || line.LineKind == EntryLine::Header ||
                           line.LineKind == EntryLine::Continuation || line.LineKind == EntryLine::MeaningLine;
        int meaningTextX = 4;
        if (meaningRows) {
            QString number = line.IndentNumber;
            if (line.LineKind == EntryLine::MeaningLine && !line.Runs.isEmpty() &&
                line.Runs.first().Style == RunStyle::MeaningNumber)
                number = line.Runs.first().Text;
            if (!number.isEmpty()) meaningTextX += advance(int(RunStyle::MeaningNumber), number);
            meaningTextX += advance(int(RunStyle::Meaning), QStringLiteral(" "));
        }
        int indent = line.WrapIndent >= 0                        ? line.WrapIndent
                     : line.LineKind == EntryLine::CompoundLine ? 40
                     : meaningRows                              ? std::min(meaningTextX, right / 2)
                                                                 : std::min(translationX, right / 2);
        bool meaningSeen = false;
        bool afterArrow = false;
        // Readings below the word leave the rest of their row to the meaning.
        int sharedRow = -1, sharedFrom = 0;
        auto wrapRow = [&] {
            if (sharedRow < 0) {
                const int r = newRow(3);
                if (line.LineKind == EntryLine::CompoundLine) rowRole[r] = 'T';
                return std::pair{r, indent};
            }
            return std::pair{std::exchange(sharedRow, -1), std::max(indent, sharedFrom)};
        };
        // Numbered senses of a compound: the x they all start from, and the
        // row the last one started on.
        int senseIndent = -1, senseRow = -1;
        bool partsUnderReadings = false;  // the senses share their lines, wrapping right of the readings
        bool partSeen = false;  // a sub-meaning's number already placed on this line
        // A compound's readings (and its speaker) go beside the word or below it.
        qsizetype readFrom = -1, readTo = -1;
        if (line.LineKind == EntryLine::CompoundLine) {
            for (qsizetype i = 0; i < line.Runs.size(); ++i) {
                const RunStyle st = line.Runs[i].Style;
                if (readingStyle(st) || st == RunStyle::Speaker) {
                    if (readFrom < 0) readFrom = i;
                    readTo = i + 1;
                } else if (readFrom >= 0 && st != RunStyle::CompoundMeaning) {
                    break;
                }
            }
        }
        int commentX = 0;  // where a comment's broken lines start again
        for (qsizetype ri = 0; ri < line.Runs.size(); ++ri) {
            const EntryRun& r = line.Runs[ri];
            if (r.CommentStart) commentX = x;
            if (r.BreakBefore > 0) {
                if (r.KunEdgeBefore) innerEdgeRows << qMakePair(lineIndex, row);
                // Each "+" one line of the comment's font lower.
                const int step = QFontMetrics(fonts[size_t(RunStyle::Comment)].Font).height();
                row = newRow((r.BreakBefore - 1) * step);
                x = r.FromLeftEdge ? 0 : commentX;
            }
            if (ri == readFrom) {
                // Widths of the readings, one item per reading (a "," joins the one before).
                QList<QList<const EntryRun*>> items;
                const EntryRun* speaker = nullptr;
                for (qsizetype j = readFrom; j < readTo; ++j) {
                    const EntryRun& q = line.Runs[j];
                    if (q.Style == RunStyle::Speaker) speaker = &q;
                    else if (readingStyle(q.Style)) {
                        if (q.Text == QLatin1String(",") && !items.isEmpty()) items.last() << &q;
                        else items << QList<const EntryRun*>{&q};
                    }
                }
                // What the placement reckons each reading takes: kana by their
                // syllables at the kana font's size and the brackets' width;
                // letters by their width and the pixels their narrow letters
                // and brackets need besides.
                int M = -5, K = 0;
                for (const auto& item : items) {
                    int w = 0;
                    for (const EntryRun* q : item) w += runWidth(*q);
                    const EntryRun* reading = item.first();
                    if (line.KanaReadings && reading->TildeHint.endsWith(QLatin1Char('/'))) {
                        ReadingParts parts;
                        parts[0] = reading->TildeHint.chopped(1);
                        const QFont& f = fonts[size_t(RunStyle::CompoundKanaReading)].Font;
                        const int size = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF()));
                        w = words::KanaAmount(parts) * size +
                            (line.ReadingsWithoutBrackets ? 0 : advance(int(reading->Style), QStringLiteral("[]")) + 1);
                    } else if (!line.KanaReadings) {
                        w += words::ExtraPixels(reading->Text);
                    }
                    M += w + 5;
                    K = std::max(K, w);
                }
                if (items.isEmpty()) M = 0;
                // The widest sub-meaning (with its number) and the label before the first.
                int label = 0, widest = 0, part = 0, parts = 0;
                bool skipTilde = false;  // a part in tilde mode is measured after its tilde word
                bool pastReference = false;  // a part is measured up to its first reference and that
                static const QRegularExpression partNumber(QStringLiteral("^\\d+\\. $"));
                for (qsizetype j = readTo; j < line.Runs.size(); ++j) {
                    const EntryRun& q = line.Runs[j];
                    if ((q.Style == RunStyle::MeaningNumber || q.Style == RunStyle::CompoundLessImportant) &&
                        partNumber.match(q.Text).hasMatch()) {
                        widest = std::max(widest, part);
                        part = 0;
                        ++parts;
                        skipTilde = q.TildeMode;
                        pastReference = false;
                    } else if (pastReference || (skipTilde && tildeStyle(q.Style))) {
                        continue;
                    } else {
                        skipTilde = false;
                    }
                    if (q.ReferencePlaces >= 0) {
                        part += referenceWidth(line.Runs, j);
                        pastReference = true;
                        continue;
                    }
                    if (parts == 0 && q.Style == RunStyle::CompoundStylistic) label += runWidth(q);
                    else part += runWidth(q);
                }
                widest = std::max(widest, part);
                // The word ends before the gap that leads to its readings;
                // X stands 6 after the word.
                int wordRight = x;
                if (readFrom > 0 && line.Runs[readFrom - 1].Style == RunStyle::CompoundMeaning &&
                    line.Runs[readFrom - 1].Text.trimmed().isEmpty())
                    wordRight -= runWidth(line.Runs[readFrom - 1]);
                const int X = wordRight + 6;
                CompoundPlacementInput in;
                in.MeaningHasSecondPart = parts >= 2;
                in.X = X;
                in.M = M;
                in.K = K;
                in.S = speaker ? kSpeakerGap + speakerSide() : 0;
                in.MeaningWidth = widest + label;
                in.Usable = right;
                in.Width = width;
                in.Readings = int(items.size());
                in.Folded = lineFolded;
                in.MeaningBelow = line.MeaningBelow;
                CompoundPlacement pl = PlaceCompoundReadings(in);
                // A stylistic label that would run into the last 80 pixels
                // sends the meaning below the word.
                if (label > 0 && !pl.MeaningBelow) {
                    const int meaningX = pl.Below ? wordRight + 6 : X + M + in.S + 6;
                    if (meaningX + label > width - 80) {
                        in.MeaningBelow = true;
                        pl = PlaceCompoundReadings(in);
                    }
                }
                // Beside the word from X (2 to the left for a bracket); below it
                // centred under the word, the kanji's size below the word's top.
                int rx = line.ReadingsWithoutBrackets ? X : X - 2;
                int rrow = row;
                if (pl.Below) {
                    rrow = newRow(2);
                    rowPlace[rrow] = RowPlace{true, false,
                                              compoundTextSize + (line.KanaReadings ? 2 : 0) +
                                                  (line.WritingWithBrackets ? (line.KanaReadings ? 3 : 1) : 0)};
                    const int span = pl.Stacked ? K : M;
                    rx = (wordRight - 8) / 2 + 8 - span / 2;
                }
                rx = std::max(0, rx);
                // A word that ends near the right edge: its readings start at the left.
                if (X > right - 50) rx = 0;
                // Stacked readings step down from one to the next.
                const int step = line.KanaReadings ? int(std::lround(1.5 * compoundKanaLine - 3))
                                                   : int(std::lround(1.2 * compoundTextSize - 3));
                const int startX = rx;
                int endX = rx;
                for (int i = 0; i < items.size(); ++i) {
                    if (i > 0 && pl.Stacked) {
                        rrow = newRow(2);
                        rowPlace[rrow] = RowPlace{true, true, step};
                        rx = startX;
                    } else if (i > 0) {
                        rx += 5;
                    }
                    for (const EntryRun* q : items[i]) {
                        // Side by side without brackets a comma parts the readings.
                        if (q->Text == QLatin1String(",") && readingStyle(q->Style)) {
                            if (pl.Stacked) continue;
                            put(*q, rx + 1, rrow, lineIndex);
                            rx += runWidth(*q);
                            continue;
                        }
                        put(*q, rx, rrow, lineIndex);
                        rx += runWidth(*q);
                    }
                    endX = std::max(endX, rx);
                }
                if (speaker) {
                    put(*speaker, rx, rrow, lineIndex);
                    endX = std::max(endX, rx + runWidth(*speaker));
                }
                // The meaning follows the word when the readings went below it.
                // Numbered senses keep one column right of both the word and
                // its readings, so no reading stands inside the gloss; with
                // too little room left there they start under the readings.
                const int senseColumn = std::max(wordRight, endX) + 6;
                if (pl.Below && in.MeaningHasSecondPart && !pl.MeaningBelow && X + 30 < endX) {
                    // Readings reaching far past the word: the parts run on
                    // beside the word as one text, its lines going on from
                    // 10 after the readings' end.
                    x = wordRight + 8;
                    sharedRow = rrow;
                    sharedFrom = endX + 10;
                    // Every later line, not only the readings' row: a blank
                    // before the readings already set the wrap x to the word's end.
                    indent = senseIndent = endX + 10;
                    partsUnderReadings = true;
                } else if (pl.Below && in.MeaningHasSecondPart && !pl.MeaningBelow) {
                    if (senseColumn > 2 * right / 3) {
                        row = newRow(3);
                        x = x0 + 20;
                    } else {
                        x = senseColumn;
                        sharedRow = rrow;
                        sharedFrom = senseColumn;
                    }
                    senseIndent = x;
                } else if (pl.MeaningBelow) {
                    // On a line of its own, 8 from the left.
                    row = newRow(3);
                    rowRole[row] = 'M';
                    x = 8;
                } else if (pl.Below) {
                    // 2 after X, beside the word.
                    x = wordRight + 8;
                    sharedRow = rrow;
                    sharedFrom = endX + 8;
                } else {
                    // 6 after the readings' end and 2 more.
                    x = endX + 8;
                }
                if (in.MeaningHasSecondPart && senseIndent < 0) senseIndent = std::min(x, right / 2);
                ri = readTo - 1;
                // The meaning starts where it was placed, not with the gap
                // after the readings.
                while (ri + 1 < line.Runs.size() &&
                       line.Runs[ri + 1].Style == RunStyle::CompoundMeaning &&
                       line.Runs[ri + 1].Text.trimmed().isEmpty())
                    ++ri;
                continue;
            }
            if (r.Style == RunStyle::Arrow) {
                put(r, x, row, lineIndex);
                x += runWidth(r);
                afterArrow = true;
                continue;
            }
            if (r.Style == RunStyle::UtilityDot && r.Text.isEmpty()) {
                x += runWidth(r);  // the dot's room, kept empty
                continue;
            }
            if (r.Readings) {
                // A reading is not broken: one that does not fit its row starts the next.
                const int w = runWidth(r);
                // Name readings in kana start 5 lower and step a line of their kana and 7.
                const bool kanaNames = r.Style == RunStyle::NamesKanaReading;
                const int kanaLine = int(std::lround(readingsSizeOf(fonts[size_t(r.Style)].Font)));
                if (kanaNames && pieces.size() == linePieces) rowExtraAbove[row] = ScaleInt(5);
                if (wraps && x > indent && x + w - r.GapAfter > right) {
                    std::tie(row, x) = wrapRow();
                    if (kanaNames) rowExtraAbove[row] = std::max(0, ScaleInt(7) - (height(int(r.Style)) - kanaLine));
                }
                put(r, x + r.GapBefore, row, lineIndex);
                x += w;
                continue;
            }
            // Folded: a part after an arrow, or one that does not fit whole after
            // the part before it, starts a line of its own. The first part has
            // none before it: it stays beside the word, cut to fit with its arrow.
            bool wrappedForPart = false;
            if (lineFolded && line.LineKind == EntryLine::CompoundLine && r.Style == RunStyle::MeaningNumber && x > indent &&
                partSeen) {
                int partWidth = 0;
                for (qsizetype j = ri; j < line.Runs.size(); ++j) {
                    const EntryRun& q = line.Runs[j];
                    if (j > ri && q.Style == RunStyle::MeaningNumber) break;
                    partWidth += runWidth(q);
                    if (q.Style == RunStyle::Arrow) break;
                }
                if (afterArrow || x + partWidth > right) {
                    std::tie(row, x) = wrapRow();
                    wrappedForPart = true;
                }
            }
            if (!r.Text.trimmed().isEmpty()) afterArrow = false;
            const int s = int(r.Style);
            if (line.LineKind == EntryLine::CompoundLine && !meaningSeen && r.Style == RunStyle::CompoundMeaning) {
                indent = senseIndent >= 0 ? senseIndent : std::min(x, right / 2);
                meaningSeen = true;
            }
            const int w = runWidth(r);
            // Numbered senses: each from the sense column on a row of its own,
            // unless it fits whole after a sense that took one row and holds
            // no reference (in the one-column entry with room for the bar only).
            if (senseIndent >= 0 && isSenseNumber(r) && r.Text != QLatin1String("1. ")) {
                indent = senseIndent;
                int partWidth = 0;
                bool reference = false;
                for (qsizetype j = ri; j < line.Runs.size() && (j == ri || !isSenseNumber(line.Runs[j])); ++j) {
                    partWidth += runWidth(line.Runs[j]);
                    reference = reference || line.Runs[j].Style == RunStyle::RefLabel ||
                                line.Runs[j].Style == RunStyle::RefKanji;
                }
                // A row just taken for this part (begun, or beside the readings)
                // is its row: the part starts it without a second wrap.
                if (wrappedForPart) x = std::max(x, indent);
                else if (partsUnderReadings) {
                    // On the same line: the text wraps where it must.
                } else if (!sensesMayShareRow || row != senseRow || reference || x + partWidth > right - 20)
                    std::tie(row, x) = wrapRow();
            }
            // A label before the first sense moves the column: the senses stand under each other.
            if (senseIndent >= 0 && !partsUnderReadings && r.Text == QLatin1String("1. ") && isSenseNumber(r) &&
                x <= 2 * right / 3)
                senseIndent = indent = x;
            if (senseIndent >= 0 && isSenseNumber(r)) senseRow = row;
            // In tilde mode a part without a tilde word of its own starts a
            // line where the last tilde word ended.
            if (r.TildeMode && isSenseNumber(r) && x <= indent && ri + 1 < line.Runs.size() &&
                !tildeStyle(line.Runs[ri + 1].Style)) {
                int tildeEnd = 0;
                for (qsizetype i = linePieces; i < pieces.size(); ++i)
                    if (tildeStyle(RunStyle(pieces[i].style))) {
                        QString t = pieces[i].text;
                        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                        tildeEnd = pieces[i].x + advance(pieces[i].style, t);
                    }
                if (tildeEnd > x) x = tildeEnd;
            }
            if (isSenseNumber(r)) partSeen = true;
            // A sub-meaning's number stays with its first word.
            if (wraps && r.Style == RunStyle::MeaningNumber && ri + 1 < line.Runs.size() && x > indent) {
                const EntryRun& next = line.Runs[ri + 1];
                if (x + w + advance(int(next.Style), next.Text.section(QLatin1Char(' '), 0, 0)) > right)
                    std::tie(row, x) = wrapRow();
            }
            // A reference in a compound's meaning that does not fit on the
            // line moves whole to the next: its label stays with its word,
            // and a label without a word is not broken.
            if (line.LineKind == EntryLine::CompoundLine && r.Style == RunStyle::RefLabel && x > indent &&
                r.Text != QLatin1String(" ,  ")) {
                int whole = w;
                for (qsizetype j = ri + 1; j < line.Runs.size() && (line.Runs[j].Style == RunStyle::RefKanji ||
                                                                    line.Runs[j].Style == RunStyle::RefTranscription);
                     ++j)
                    whole += runWidth(line.Runs[j]);
                if (r.ReferencePlaces >= 0) whole = referenceWidth(line.Runs, ri);
                if (x + whole > right) {
                    std::tie(row, x) = wrapRow();
                    // The blanks before the label stay at the end of the line left.
                    qsizetype lead = 0;
                    while (lead < r.Text.size() && r.Text[lead] == QLatin1Char(' ')) ++lead;
                    const QString label = r.Text.mid(lead);
                    pieces << Piece{label, int(r.Style), x, row, lineIndex, &r};
                    rowHeight[row] = std::max(rowHeight[row], height(int(r.Style)));
                    x += advance(int(r.Style), label);
                    continue;
                }
                if (r.ReferencePlaces >= 0) {
                    // Kept on the line by that reckoning: drawn whole there.
                    put(r, x + r.GapBefore, row, lineIndex);
                    x += w;
                    while (ri + 1 < line.Runs.size() && (line.Runs[ri + 1].Style == RunStyle::RefKanji ||
                                                         line.Runs[ri + 1].Style == RunStyle::RefTranscription)) {
                        const EntryRun& next = line.Runs[++ri];
                        put(next, x + next.GapBefore, row, lineIndex);
                        x += runWidth(next);
                    }
                    continue;
                }
            }
            // An unyielding note keeps to its line: it moves left up to 8
            // pixels, and the two long Russian notes are shortened.
            if (r.Style == RunStyle::Unyielding && line.LineKind != EntryLine::CompoundLine) {
                const int usable = width - probableBarWidth;
                const int need = w + CyrillicWidthCorrection(r.Text);
                // A note that does not fit after the meaning's text even so
                // starts a row of its own, whole.
                if (meaningRows && x > indent && x - 8 + need > std::min(usable, right)) {
                    std::tie(row, x) = wrapRow();
                    qsizetype lead = 0;
                    while (lead < r.Text.size() && r.Text[lead] == QLatin1Char(' ')) ++lead;
                    const QString note = r.Text.mid(lead);
                    pieces << Piece{note, s, x, row, lineIndex, &r};
                    rowHeight[row] = std::max(rowHeight[row], height(s));
                    x += advance(s, note);
                    continue;
                }
                for (int shift = 0; shift < 8 && x + need > usable && x > 0; ++shift) --x;
                QString shown = r.Text;
                if (RussianData && x + need > usable - 10) {
                    shown.replace(QStringLiteral("<тж. счётный суффикс>"), QStringLiteral("<тж. сч. суффикс>"));
                    shown.replace(QStringLiteral("<непродуктивно>"), QStringLiteral("<непрод.>"));
                    if (shown != r.Text) x += 3;
                }
                if (shown != r.Text || meaningRows) {
                    pieces << Piece{shown, s, x, row, lineIndex, &r};
                    rowHeight[row] = std::max(rowHeight[row], height(s));
                    x += advance(s, shown);
                    continue;
                }
            }
            // What follows this text in its part, italics marked as in
            // the stored meaning: "|" around a label, "<" opening a group.
            QString following;
            for (qsizetype j = ri + 1; line.LineKind == EntryLine::CompoundLine && j < line.Runs.size(); ++j) {
                const EntryRun& q = line.Runs[j];
                if (q.Style == RunStyle::Arrow || q.Style == RunStyle::MeaningNumber) break;
                const bool italic = q.Style == RunStyle::CompoundItalic ||
                                    q.Style == RunStyle::CompoundLessImportantItalic ||
                                    q.Style == RunStyle::CompoundStylistic;
                if (!italic) following += q.Text;
                else if (q.Text.startsWith(QLatin1Char('('))) following += QLatin1Char('<') + q.Text.mid(1);
                else following += QLatin1Char('|') + q.Text + QLatin1Char('|');
            }
            const bool italicText = r.Style == RunStyle::CompoundItalic ||
                                    r.Style == RunStyle::CompoundLessImportantItalic ||
                                    r.Style == RunStyle::CompoundStylistic;
            const int arrowWidth = lineFolded ? 12 : 0;
            // The room a line keeps free after character i of the text:
            // 5 pixels (25 after the headword), room for a bracketed
            // remark that follows, for an arrow and a blank after
            // punctuation or at the part's end, and for a one-word
            // italic label that follows.
            const auto roomAfter = [&](const QString& t, qsizetype i) {
                const QString ahead = t + following;
                const auto at = [&](qsizetype k) { return k < ahead.size() ? ahead[k] : QChar(); };
                const qsizetype left = ahead.size() - i - 1;
                int room = r.Text.startsWith(QLatin1Char('~')) ? 25 : 5;
                if (at(i + 1) == QLatin1Char(' ') && (at(i + 2) == QLatin1Char('(') || at(i + 2) == QLatin1Char('<')) &&
                    left > 5)
                    room += advance(int(r.Style), QStringLiteral(" (  )"));
                const QChar c = at(i);
                // Folded, a part cut at the "," or ";" after it ends in an arrow there.
                if (IsOneOf(c, ",;") || left == 0 || at(i + 1) == QLatin1Char('<') ||
                    (lineFolded && IsOneOf(at(i + 1), ",;"))) {
                    const bool wideGap = c == QLatin1Char(';') && left > 20 && at(i + 3) == QLatin1Char('|');
                    room += arrowWidth + advance(int(r.Style), wideGap ? QStringLiteral("       ") : QStringLiteral(" "));
                }
                if (!italicText && at(i + 1) == QLatin1Char('|')) {
                    qsizetype e = i + 2;
                    while (e < ahead.size() && !IsOneOf(ahead[e], " ,;|")) ++e;
                    if (e > i + 2 && at(e) == QLatin1Char('|'))
                        room += advance(int(r.Style), QStringLiteral("  ") + ahead.mid(i + 2, e - i - 2));
                }
                return room + CyrillicWidthCorrection(t.left(i + 1));
            };
            // Folded text keeps room for the arrow that follows it.
            const bool arrowNext = lineFolded && ri + 1 < line.Runs.size() && line.Runs[ri + 1].Style == RunStyle::Arrow;
            const int arrowRoom = arrowNext ? kArrowGap + kArrowWidth : 0;
            if (line.LineKind == EntryLine::BelowHeader && r.Style == RunStyle::RefLabel && row == firstRow &&
                !r.Text.trimmed().isEmpty() && transcriptionEnd > 0 && x >= 1 && x < transcriptionEnd + 8)
                x = transcriptionEnd + 8;
            if (line.LineKind == EntryLine::BelowHeader && row == firstRow && transcriptionStyle(r.Style))
                transcriptionEnd = std::max(transcriptionEnd, x + w);
            if (ri == headerTranslationRun && x < headerTranslationX) x = headerTranslationX;
            // References on the header's row start 8 after a transcription under it.
            if (line.LineKind == EntryLine::Header && r.Style == RunStyle::RefLabel && belowTranscriptionEnd > 0 &&
                !r.Text.trimmed().isEmpty() && x >= 1 && x < belowTranscriptionEnd + 8)
                x = belowTranscriptionEnd + 8;
            // Folded or not, meaning text keeps its room at the end; folded,
            // that room holds the arrow after it or before an italic group.
            const bool meaningText = line.LineKind == EntryLine::CompoundLine && meaningSeen && !r.Text.isEmpty() &&
                                     (r.Style == RunStyle::CompoundMeaning || r.Style == RunStyle::CompoundLessImportant ||
                                      r.Style == RunStyle::CompoundLatin || italicText);
            const int endRoom = meaningText ? roomAfter(r.Text, r.Text.size() - 1) : arrowRoom;
            // After a stylistic segment the kun's later lines start where it ends.
            const auto laterLinesFromHere = [&] {
                if (!r.LaterLinesFromEnd) return;
                translationX = x;
                indent = std::min(x, right / 2);
            };
            if (!wraps || x + w + endRoom <= right || r.Style == RunStyle::Speaker) {
                put(r, x + r.GapBefore, row, lineIndex);
                x += w;
                laterLinesFromHere();
                continue;
            }
            // Blanks that do not fit end the row: they start no row of their own.
            if (r.Text.trimmed().isEmpty()) continue;
            if (lineFolded && line.LineKind == EntryLine::CompoundLine && meaningSeen) {
                // Folded: the part is not broken; its text is cut at a blank where it
                // still fits with an arrow, and the arrow stands for the rest.
                const int room = right - kArrowGap - kArrowWidth;
                qsizetype overflow = 1;
                while (overflow < r.Text.size() && x + advance(s, r.Text.left(overflow + 1)) <= room) ++overflow;
                const qsizetype breakAt = FoldedBreak(r.Text, overflow);
                QString kept = r.Text.left(breakAt);
                while (!kept.isEmpty() && IsOneOf(kept.back(), " ,;:")) kept.chop(1);
                if (!kept.isEmpty()) {
                    pieces << Piece{kept, s, x, row, lineIndex, &r};
                    rowHeight[row] = std::max(rowHeight[row], height(s));
                    x += advance(s, kept);
                }
                // The rest of the part: up to its own arrow, the next part's number or the end.
                static const QRegularExpression number(QStringLiteral("^\\d+\\. $"));
                qsizetype j = ri + 1;
                while (j < line.Runs.size() && line.Runs[j].Style != RunStyle::Arrow &&
                       !(line.Runs[j].Style == RunStyle::MeaningNumber && number.match(line.Runs[j].Text).hasMatch()))
                    ++j;
                EntryRun arrow;
                arrow.Style = RunStyle::Arrow;
                arrow.ArrowType = QLatin1Char('G');
                arrow.ClickWord = line.Word;
                ri = j - 1;
                if (j < line.Runs.size() && line.Runs[j].Style == RunStyle::Arrow &&
                    line.Runs[j].ArrowType != QLatin1Char('T')) {
                    if (line.Runs[j].ArrowType == QLatin1Char('B')) arrow.ArrowType = QLatin1Char('B');
                    ri = j;
                }
                if (out) {
                    PaintedLines::FoldedCut cut;
                    cut.Line = lineIndex;
                    cut.RunText = r.Text;
                    cut.Kept = kept;
                    cut.UntilArrow = j < line.Runs.size() && line.Runs[j].Style == RunStyle::Arrow;
                    if (j < line.Runs.size() && line.Runs[j].Style == RunStyle::MeaningNumber)
                        cut.NextPart = line.Runs[j].Text.trimmed().chopped(1).toInt();
                    out->FoldedCuts << cut;
                }
                // With nowhere to break, the arrow stands close after what the
                // line holds: 4 after it in a Latin name or before an italic
                // group, else 1 (not 7, as after kept text). A text that opens
                // with a blank breaks there: the arrow keeps its gap after what
                // stands before it ("(2)" and its arrow apart).
                int arrowX = x;
                if (breakAt == 0 && !r.Text.startsWith(QLatin1Char(' '))) {
                    const bool group = r.Text.startsWith(QLatin1Char('(')) &&
                                       (r.Style == RunStyle::CompoundItalic ||
                                        r.Style == RunStyle::CompoundLessImportantItalic);
                    arrowX = x - kArrowGap + (r.Style == RunStyle::CompoundLatin || group ? 4 : 1);
                }
                madeArrows.push_back(arrow);
                put(madeArrows.back(), arrowX, row, lineIndex);
                x = arrowX + runWidth(arrow);
                afterArrow = true;
                continue;
            }
            if (line.LineKind == EntryLine::CompoundLine) {
                // A meaning's text breaks at its latest ";", else ",", else
                // blank (an earlier kind wins in a long text when the later
                // lies far back); without one, at the overflowing blank, "," or
                // ";"; else the text moves whole to the next line, and what
                // does not fit a whole line breaks after a "-".
                QString rest = r.Text;
                // A row opened for this text that still takes none of it is
                // not given up for another: a narrow picture breaks the text there.
                bool freshRowEmpty = false;
                while (!rest.isEmpty()) {
                    const int restWidth = advance(s, rest);
                    const auto room = [&](qsizetype i) { return meaningText ? roomAfter(rest, i) : 0; };
                    if (x + restWidth + room(rest.size() - 1) <= right) {
                        pieces << Piece{rest, s, x, row, lineIndex, &r};
                        rowHeight[row] = std::max(rowHeight[row], height(s));
                        x += restWidth;
                        break;
                    }
                    qsizetype overflow = 0;
                    while (overflow < rest.size() && x + advance(s, rest.left(overflow + 1)) + room(overflow) <= right)
                        ++overflow;
                    qsizetype at = LineBreak(rest, overflow, false);
                    // A "," or ";" that overflows stays at the end of its line.
                    if (at <= 0 && IsOneOf(rest[overflow], ",;")) at = overflow + 1;
                    else if (at <= 0 && overflow > 0 && rest[overflow] == QLatin1Char(' ')) at = overflow;
                    if (at <= 0 && x > indent && !freshRowEmpty) {
                        // Nothing of it fits: the next line starts 20 from
                        // the left (not beside readings under the word);
                        // inside a numbered sense it starts where the
                        // sense's other lines do, under its text.
                        const bool fresh = sharedRow < 0;
                        std::tie(row, x) = wrapRow();
                        if (meaningText && fresh && senseIndent < 0) x = 20;
                        while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
                        freshRowEmpty = true;
                        continue;
                    }
                    if (at <= 0) {
                        qsizetype hyphen = overflow > 0 ? rest.lastIndexOf(QLatin1Char('-'), overflow - 1) : -1;
                        if (hyphen <= 0) hyphen = rest.indexOf(QLatin1Char('-'), 1);
                        at = hyphen > 0 ? hyphen + 1 : rest.size();
                    }
                    const QString kept = rest.left(at);
                    if (!kept.trimmed().isEmpty()) {
                        pieces << Piece{kept, s, x, row, lineIndex, &r};
                        rowHeight[row] = std::max(rowHeight[row], height(s));
                    }
                    x += advance(s, kept);
                    rest = rest.mid(at);
                    freshRowEmpty = false;
                    // Blanks, "," and ";" after the break do not start the next line.
                    qsizetype skip = 0;
                    while (skip < rest.size() && IsOneOf(rest[skip], " ,;_")) ++skip;
                    rest = rest.mid(skip);
                    if (!rest.isEmpty()) std::tie(row, x) = wrapRow();
                }
                // "also" and "seldom" keep their gap before the readings, wrapped or not.
                if (r.Style == RunStyle::AlsoSeldom) x += r.GapAfter;
                continue;
            }
            // Wrap word by word.
            QString chunk;
            int chunkX = x;
            const QStringList words = r.Text.split(QLatin1Char(' '));
            for (int i = 0; i < words.size(); ++i) {
                const QString word = (i + 1 < words.size()) ? words[i] + QLatin1Char(' ') : words[i];
                const int ww = advance(s, word);
                // Punctuation stays at the end of its line: the break comes after a ";".
                const bool punctuation = !words[i].isEmpty() && std::all_of(words[i].cbegin(), words[i].cend(), [](QChar ch) {
                    return IsOneOf(ch, ",;:.");
                });
                if (x + ww > right && x > indent && !punctuation) {
                    if (!chunk.isEmpty()) {
                        pieces << Piece{chunk, s, chunkX, row, lineIndex, &r};
                        rowHeight[row] = std::max(rowHeight[row], height(s));
                    }
                    chunk.clear();
                    std::tie(row, x) = wrapRow();
                    // "also" and "seldom" opening a row of name readings stand a little in.
                    if (r.Style == RunStyle::AlsoSeldom) x += 3;
                    chunkX = x;
                }
                chunk += word;
                x += ww;
            }
            if (!chunk.isEmpty()) {
                pieces << Piece{chunk, s, chunkX, row, lineIndex, &r};
                rowHeight[row] = std::max(rowHeight[row], height(s));
            }
            // The gap after a stylistic segment, or after "also" and "seldom" before their readings.
            if (r.LaterLinesFromEnd || r.Style == RunStyle::AlsoSeldom) x += r.GapAfter;
            laterLinesFromHere();
        }
        if (line.UnderFirstReference && blockFirstRefX >= 0) {
            // The kanji under the first reference kanji, when the line stays whole and inside.
            qsizetype kanji = -1;
            int left = std::numeric_limits<int>::max(), stripRight = 0;
            bool oneRow = true;
            for (qsizetype i = linePieces; i < pieces.size(); ++i) {
                if (kanji < 0 && pieces[i].style == int(RunStyle::RefKanji)) kanji = i;
                left = std::min(left, pieces[i].x);
                stripRight = std::max(stripRight, pieces[i].x + pieceWidth(pieces[i]));
                oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
            }
            const int shift = kanji >= 0 ? blockFirstRefX - pieces[kanji].x : 0;
            if (oneRow && shift != 0 && left + shift >= 4 && stripRight + shift <= right)
                for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += shift;
        }
        noteFirstReference(linePieces, pieces.size());
        for (qsizetype i = linePieces; i < pieces.size(); ++i)
            if (pieces[i].style == int(RunStyle::NamesHeading))
                // The heading with its lines: from the left line's start to the right line's end.
                namesHeadingSpan = kNamesHeadingX + pieceWidth(pieces[i]) + 5 + kHeadingRuleWidth - (kNamesHeadingX - 26);
        if (line.CenteredUnderHeading && namesHeadingSpan > 0 && linePieces < pieces.size()) {
            // Usual name readings alone stand centred under "In names:" when narrower.
            int left = std::numeric_limits<int>::max(), lineRight = 0;
            bool oneRow = true;
            for (qsizetype i = linePieces; i < pieces.size(); ++i) {
                left = std::min(left, pieces[i].x);
                lineRight = std::max(lineRight, pieces[i].x + pieceWidth(pieces[i]));
                oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
            }
            const int target = (kNamesHeadingX - 26) + (namesHeadingSpan - (lineRight - left)) / 2;
            if (oneRow && lineRight - left < namesHeadingSpan && target > left)
                for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += target - left;
        }
        if (line.RightAligned && linePieces < pieces.size()) {
            // References that end where the widest row of the translation ends.
            int left = std::numeric_limits<int>::max(), stripRight = 0;
            bool oneRow = true;
            for (qsizetype i = linePieces; i < pieces.size(); ++i) {
                left = std::min(left, pieces[i].x);
                stripRight = std::max(stripRight, pieces[i].x + pieceWidth(pieces[i]));
                oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
            }
            const int shift = std::min(blockMaxX, right) - stripRight;
            if (oneRow && shift > 0)
                for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += shift;
        } else if (line.LineKind == EntryLine::Header || line.LineKind == EntryLine::Continuation ||
                   line.LineKind == EntryLine::BelowHeader) {
            int sub = 0;
            for (qsizetype i = linePieces; i < pieces.size(); ++i) {
                const Piece& pc = pieces[i];
                if (pc.style == int(RunStyle::SubMeaningNumber)) {
                    QString number = pc.text.trimmed();
                    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
                    bool ok = false;
                    const int d = number.toInt(&ok);
                    if (ok && d >= 1 && d <= 25) sub = d;
                }
                const int end = pc.x + pieceWidth(pc);
                blockMaxX = std::max(blockMaxX, end);
                if (sub == 0) continue;
                SubMeaningRows& m = subRows[size_t(sub)];
                if (m.first < 0) m.first = pc.row;
                m.last = std::max(m.last, pc.row);
                m.right = std::max(m.right, end);
                blockLastSub = std::max(blockLastSub, sub);
            }
            if (!blockSubRows.empty()) blockSubRows.back() = subRows;
        }
        row = std::max(row, int(rowHeight.size()) - 1);
        if (line.LineKind == EntryLine::CompoundLine) rowGap.last() = 5;
        (void)firstRow;
        // Nothing drawn on the header's row after the translation's start:
        // references there start the line. A kun without translation ("_")
        // has them follow its header on its own row.
        if (line.LineKind == EntryLine::Header && line.TranslationRunsFrom >= 0 && belowTranscriptionEnd == 0 &&
            !line.WithoutTranslation &&
            !(lineIndex + 1 < lines.size() && lines[lineIndex + 1].LineKind == EntryLine::BelowHeader)) {
            for (qsizetype i = linePieces; i < pieces.size(); ++i) {
                const Piece& pc = pieces[i];
                const qsizetype ri = pc.run - line.Runs.constData();
                if (ri < line.TranslationRunsFrom || ri >= line.Runs.size()) continue;
                if (pc.text.trimmed().isEmpty() && pc.style != int(RunStyle::Speaker)) continue;
                if (pc.style == int(RunStyle::RefLabel) && pc.row == firstRow) {
                    qsizetype to = i;
                    while (to < pieces.size() && pieces[to].row == firstRow) ++to;
                    lineStartReferences << LineStartReference{i, to, firstRow, firstRow, true};
                }
                break;
            }
        }
        if (line.LineKind == EntryLine::BelowHeader && row == firstRow) {
            belowRow = row;
            belowRowEnd = 0;
            for (qsizetype i = linePieces; i < pieces.size(); ++i)
                belowRowEnd = std::max(belowRowEnd, pieces[i].x + pieceWidth(pieces[i]));
        }
        lastRowOfLine << row;
    }
    // A compound's word row: the word's square (the compounds' glyph size,
    // its kanji centred in it) from the row's top; the readings beside it
    // and the meaning text centred on the square's middle, 2 higher (the
    // text a pixel lower again), each with its runs on one base line. Kept
    // per row: the square's top, the readings' and the text's tops, and
    // how low the text and readings reach.
    constexpr int kUnset = std::numeric_limits<int>::min();
    const int rows = int(rowHeight.size());
    QList<int> squareTop(rows, kUnset), readTop(rows, kUnset), textTop(rows, kUnset), textBottom(rows, kUnset);
    // The text's top below the top of the word's square on its row.
    const int textOffset = compoundTextSize / 2 - 2 -
                           metrics[size_t(RunStyle::CompoundMeaning)].boundingRect(QLatin1Char('[')).height() / 2 + 1;
    {
        const QFontMetrics& km = metrics[size_t(RunStyle::CompoundKanji)];
        const QRect ink = km.tightBoundingRect(QStringLiteral("\u56FD"));
        const int inkMiddle = km.ascent() + (ink.top() + ink.bottom()) / 2;
        const int readingBracket = metrics[size_t(RunStyle::CompoundTranscription)].boundingRect(QLatin1Char('[')).height();
        const int textBracket = metrics[size_t(RunStyle::CompoundMeaning)].boundingRect(QLatin1Char('[')).height();
        const auto isWord = [](RunStyle st) {
            return st == RunStyle::CompoundKanji || st == RunStyle::CompoundKana || st == RunStyle::Rhomb ||
                   st == RunStyle::Triangle || st == RunStyle::UtilityDot;
        };
        QList<QList<qsizetype>> onRow(rows);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            if (pieces[i].row >= 0 && pieces[i].row < rows && rowRole[pieces[i].row] == 'W' &&
                pieces[i].fixedTop == kUnset)
                onRow[pieces[i].row] << i;
        for (int r = 0; r < rows; ++r) {
            if (rowRole[r] != 'W') continue;
            int wordH = 0;
            for (qsizetype i : onRow[r])
                if (isWord(RunStyle(pieces[i].style))) wordH = std::max(wordH, height(pieces[i].style));
            if (wordH == 0) wordH = height(int(RunStyle::CompoundKanji));
            const bool kana = lines[rowLine[r]].KanaReadings;
            const int square = wordH - height(int(RunStyle::CompoundKanji)) + inkMiddle - compoundTextSize / 2;
            const int middle = square + compoundTextSize / 2;
            int reading = middle - (kana ? -2 : 2) - readingBracket / 2;
            int text = middle - 2 - textBracket / 2 + 1;
            const int readingAscent = metrics[size_t(RunStyle::CompoundTranscription)].ascent();
            const int textAscent = metrics[size_t(RunStyle::CompoundMeaning)].ascent();
            int lowest = 0, shift = 0;
            for (qsizetype i : onRow[r]) {
                Piece& pc = pieces[i];
                const RunStyle st = RunStyle(pc.style);
                if (st == RunStyle::Speaker) continue;
                if (isWord(st)) pc.relTop = wordH - height(pc.style);
                else if (readingStyle(st)) pc.relTop = reading + readingAscent - metrics[size_t(pc.style)].ascent();
                else pc.relTop = text + textAscent - metrics[size_t(pc.style)].ascent();
                shift = std::max(shift, -pc.relTop);
            }
            shift = std::max({shift, -reading, -text});
            int below = 0;
            for (qsizetype i : onRow[r]) {
                Piece& pc = pieces[i];
                if (RunStyle(pc.style) == RunStyle::Speaker) {
                    const int h = height(int(RunStyle::CompoundTranscription));
                    const int top = reading + shift + int(std::lround(h * (kana ? 0.4 : 0.6))) - 2 * speakerSize() - 4;
                    lowest = std::max(lowest, top + speakerHeight());
                    continue;
                }
                pc.relTop += shift;
                // The word's glyphs end with its square; below it their font keeps only blank room.
                const bool glyph = RunStyle(pc.style) == RunStyle::CompoundKanji || RunStyle(pc.style) == RunStyle::CompoundKana;
                lowest = std::max(lowest, glyph ? std::min(pc.relTop + height(pc.style), square + shift + compoundTextSize)
                                                : pc.relTop + height(pc.style));
                if (!isWord(RunStyle(pc.style))) below = std::max(below, pc.relTop + height(pc.style));
            }
            squareTop[r] = square + shift;
            readTop[r] = reading + shift;
            textTop[r] = text + shift;
            textBottom[r] = std::max(below, textTop[r] + height(int(RunStyle::CompoundMeaning)));
            rowHeight[r] = std::max(lowest, textBottom[r]);
        }
        for (int r = 0; r < rows; ++r)
            if (rowRole[r] == 'T' || rowRole[r] == 'M') {
                if (rowHeight[r] == 0) rowHeight[r] = height(int(RunStyle::CompoundMeaning));
                textTop[r] = rowHeight[r] - height(int(RunStyle::CompoundMeaning));
                textBottom[r] = rowHeight[r];
            }
    }
    QList<int> rowY;
    // A first kun with brackets stands a pixel higher.
    int y = !lines.isEmpty() && lines.first().KunTextWithBracket ? 2 : 3;
    int lowest = 0;  // the lowest row bottom so far: a row never starts above it, but for text under text
    // The kun being laid out (index into kunStarts) and the top of its
    // written form before a bracket lowered it; the first kun's counts as 0.
    qsizetype kunIndex = -1;
    int kunTop = 0;
    const int kunKanjiLine = height(int(RunStyle::Kanji));
    // The line height of a row's readings: kana readings have the kana font's.
    const auto readingHeightOf = [&](int row) {
        return height(int(lines[rowLine[row]].KanaReadings ? RunStyle::CompoundKanaReading : RunStyle::CompoundTranscription));
    };
    const int textLine = height(int(RunStyle::CompoundMeaning));
    for (int i = 0; i < rowHeight.size(); ++i) {
        if (rowHeight[i] == 0) rowHeight[i] = height(int(RunStyle::Translation));
        if (i > 0 && rowPlace[i].set) {
            // The gap above is what puts this row's reading where it belongs
            // (rows never overlap).
            const int above = rowY[i - 1];
            int base = above + rowHeight[i - 1] -
                       (rowPlace[i].fromReading ? readingHeightOf(i - 1) : height(int(RunStyle::CompoundKanji)));
            const int wantedY = (rowRole[i - 1] == 'W' ? above + (rowPlace[i].fromReading ? readTop[i - 1]
                                                                                      : squareTop[i - 1])
                                                        : base) +
                                rowPlace[i].offset - (rowHeight[i] - readingHeightOf(i));
            // Under a word's row only its readings and text are in the way:
            // the word stands left of them.
            const bool fromReadings = rowRole[i - 1] == 'W' && rowPlace[i].fromReading;
            y = std::max(wantedY, fromReadings ? above + textBottom[i - 1] : std::max(lowest, above + rowHeight[i - 1]));
        } else if (i > 0 && rowRole[i] == 'M') {
            // The meaning on a line of its own: a text line and 3 under the
            // word's square (a line more under readings below the word).
            int w = i - 1;
            bool readingsBelow = false;
            for (; w > 0 && rowRole[w] != 'W'; --w)
                if (rowPlace[w].set) readingsBelow = true;
            if (rowRole[w] == 'W' && rowLine[w] == rowLine[i]) {
                const int wanted = rowY[w] + squareTop[w] + 3 + textLine * (readingsBelow ? 2 : 1) + textOffset - textTop[i];
                y = std::max(wanted, lowest);
            }
        } else if (i > 0 && rowRole[i] == 'T' && rowLine[i - 1] == rowLine[i] &&
                   (rowRole[i - 1] == 'W' || rowRole[i - 1] == 'T' || rowRole[i - 1] == 'M')) {
            // The meaning goes on a line lower, under the text above it.
            const int wanted = rowY[i - 1] + textTop[i - 1] + textLine - textTop[i];
            y = std::max(wanted, rowY[i - 1] + textBottom[i - 1]);
        } else if (i > 0 && rowRole[i] == 'W' && (rowRole[i - 1] == 'W' || rowRole[i - 1] == 'T' || rowRole[i - 1] == 'M') &&
                   rowLine[i - 1] + 1 == rowLine[i]) {
            // The next word 7 under the line after the last text (or after
            // the word's own row when its text stands higher).
            const int last = rowY[i - 1] + (rowRole[i - 1] == 'W' ? std::max(textTop[i - 1] - 1, squareTop[i - 1])
                                                                    : textTop[i - 1] - 1);
            y = std::max(last + textLine + 7 - squareTop[i], lowest);
        } else if (i > 0 && rowRole[i] == 'W' && rowPlace[i - 1].set && rowLine[i - 1] + 1 == rowLine[i]) {
            // After readings under the word (the text ending above their
            // bottom): the next word 1 under the readings' line step.
            const int readingTop = rowY[i - 1] + rowHeight[i - 1] - readingHeightOf(i - 1);
            const int step = lines[rowLine[i - 1]].KanaReadings ? int(std::lround(1.5 * compoundKanaLine))
                                                                  : int(std::lround(1.2 * compoundTextSize));
            y = std::max(readingTop + step + 1 - squareTop[i], lowest);
        }
        if (kunIndex + 1 < kunStarts.size() && kunStarts[kunIndex + 1].row == i) {
            // Measured at the written form's top (the row stands on its bottom).
            const int written = rowHeight[i] - kunKanjiLine;
            if (kunIndex >= 0) {
                const KunStart& previous = kunStarts[kunIndex];
                const int prevBottom = kunTop + (previous.brackets ? ScaleInt(6) : 0);
                int top = y + written;
                if (prevBottom + kunGlyphSize + int(std::lround(kunGlyphSize / 4.0)) > top)
                    top = int(std::lround(prevBottom + 1.25 * kunGlyphSize));
                if (previous.belowLine > 0 && ScaleInt(6) + prevBottom + kunGlyphSize + previous.belowLine > top)
                    top = ScaleInt(6) + prevBottom + kunGlyphSize + previous.belowLine;
                y = top - written;
                kunTop = top;
            }
            ++kunIndex;
        }
        y += rowExtraAbove.value(i);
        rowY << y;
        lowest = std::max(lowest, y + rowHeight[i]);
        y = lowest + rowGap[i];
    }
    // References that start a line: a third of their kanji's size lower
    // (rows of their own already are), and their kanji 3 under the
    // header's bottom at the highest.
    for (const LineStartReference& ref : lineStartReferences) {
        const int refSize = lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
        const int headerTop = rowY[ref.headerRow] + rowHeight[ref.headerRow] - height(int(RunStyle::Kanji));
        const int headerBottom = headerTop + lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
        int shift = ref.onHeader ? int(std::lround(refSize / 3.0)) : 0;
        const int kanjiTop = rowY[ref.row] + rowHeight[ref.row] - height(int(RunStyle::RefKanji)) + shift;
        if (kanjiTop < headerBottom + 3) shift += headerBottom + 3 - kanjiTop;
        if (shift <= 0) continue;
        for (qsizetype i = ref.pieceFrom; i < ref.pieceTo; ++i)
            pieces[i].fixedTop = rowY[ref.row] + rowHeight[ref.row] - height(pieces[i].style) + shift;
        for (int j = ref.onHeader ? ref.row + 1 : ref.row; j < rowY.size(); ++j) rowY[j] += shift;
        y += shift;
    }
    // "^!" references: halfway between the header's bottom and the row the
    // kun had reached (their kanji never above the header's bottom), on
    // sub-meaning 2's row when the kun has two, 5 higher for "^!^"; the
    // rows below make room when the references reach past the kun's row.
    for (const LeftStrip& st : leftStrips) {
        const int labelHeight = height(int(RunStyle::RefLabel));
        const int refSize = lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
        const int headerTop = rowY[st.headerRow] + rowHeight[st.headerRow] - height(int(RunStyle::Kanji));
        const int headerBottom = headerTop + lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
        const int Y = rowY[st.lastRow] + rowHeight[st.lastRow] - height(int(RunStyle::Translation));
        // The kanji's line: from the label's middle up two thirds of the
        // kanji's size, 2 lower; the kanji are drawn a pixel under it.
        const auto kanjiTop = [&](int refY) { return int(std::lround(labelHeight * 0.5 + refY - refSize * 2.0 / 3)) + 2 + 1; };
        int refY = 3 + (Y + headerBottom) / 2;
        if (labelHeight * 0.5 + refY - refSize * 2.0 / 3 < headerBottom)
            refY = int(std::lround(headerBottom - labelHeight * 0.5 + refSize * 2.0 / 3));
        if (st.raised) refY -= 5;
        if (st.secondSubRow >= 0)
            refY = rowY[st.secondSubRow] + rowHeight[st.secondSubRow] - height(int(RunStyle::Translation)) + 1;
        int top = 0, bottom = 0, stripRight = 0;
        const auto placeAt = [&](int labelTop) {
            top = std::numeric_limits<int>::max();
            bottom = 0;
            for (qsizetype i = st.pieceFrom; i < st.pieceTo; ++i) {
                Piece& pc = pieces[i];
                const bool glyph = pc.style == int(RunStyle::RefKanji) || pc.style == int(RunStyle::RefSlash);
                pc.fixedTop = glyph ? kanjiTop(labelTop) : labelTop;
                top = std::min(top, pc.fixedTop);
                bottom = std::max(bottom, pc.fixedTop + height(pc.style));
                stripRight = std::max(stripRight, pc.x + pieceWidth(pc));
            }
        };
        placeAt(refY);
        // Text of the kun already where they would stand (a row that starts
        // at the left): they go under the kun's row instead.
        const int below = rowY[st.lastRow] + rowHeight[st.lastRow];
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const Piece& pc = pieces[i];
            if ((i >= st.pieceFrom && i < st.pieceTo) || pc.fixedTop != std::numeric_limits<int>::min() ||
                pc.row < st.headerRow || pc.row > st.lastRow || pc.text.trimmed().isEmpty())
                continue;
            const int pt = rowY[pc.row] + rowHeight[pc.row] - height(pc.style);
            if (pc.x < stripRight && pc.x + pieceWidth(pc) > 0 && pt < bottom && pt + height(pc.style) > top) {
                placeAt(below + 2 + (refY - top));
                break;
            }
        }
        if (bottom + 2 > below) {
            const int shift = bottom + 2 - below;
            for (int j = st.lastRow + 1; j < rowY.size(); ++j) rowY[j] += shift;
            y += shift;
            rowGap[st.lastRow] += shift;
        }
    }
    // The bars, and the references beside them centred on them.
    for (const Bar& b : bars) {
        const int y1 = rowY[b.fromRow] + 2;
        const int y2 = rowY[b.toRow] + rowHeight[b.toRow] - 1;
        int h = 0;
        for (qsizetype i = b.pieceFrom; i < b.pieceTo; ++i) h = std::max(h, height(pieces[i].style));
        const int stripTop = (y1 + y2 - h) / 2;
        for (qsizetype i = b.pieceFrom; i < b.pieceTo; ++i)
            pieces[i].fixedTop = stripTop + h - height(pieces[i].style);
        EntryPicture::Item bar;
        bar.style = int(RunStyle::RefLabel);
        bar.x = b.x;
        bar.top = y1;
        bar.bottom = y2;
        bar.bar = true;
        picture->m_items << bar;
    }
    // Not filled: its rows are written when they are drawn.
    picture->m_image = QImage(std::max(1, width), std::max(1, y + 3), QImage::Format_ARGB32_Premultiplied);
    picture->m_background = background;
    QList<EntryPicture::Item>& items = picture->m_items;
    items.reserve(pieces.size());
    // The transcription of each line, for the hints over its kana.
    QList<QString> lineTranscription(lastRowOfLine.size());
    if (out)
        for (const Piece& pc : pieces)
            if (transcriptionStyle(RunStyle(pc.style)) && lineTranscription[pc.line].isEmpty() &&
                !pc.text.contains(QChar(0x2460)))
                lineTranscription[pc.line] = pc.text.trimmed();
    if (out) out->SpeakerIconSize = speakerSide();
    // Where the readings before a speaker start on its row.
    int readingsStart = -1, readingsRow = -1;
    struct SignPlace {
        int x = 0, row = -1, line = -1;
    } lastRhomb;
    for (const Piece& pc : pieces) {
        const RunStyle style = RunStyle(pc.style);
        if (style == RunStyle::Speaker) {
            // Its middle 0.6 of a reading's height below the reading's top
            // (0.4 for kana readings), not above its row.
            const int h = height(int(RunStyle::CompoundTranscription));
            const int rowBottom = rowY[pc.row] + rowHeight[pc.row];
            const int readingTop = readTop[pc.row] != kUnset ? rowY[pc.row] + readTop[pc.row] : rowBottom - h;
            const int middle = readingTop + int(std::lround(h * (lines[pc.line].KanaReadings ? 0.4 : 0.6)));
            const int top = std::max(rowY[pc.row], middle - 2 * speakerSize() - 4);
            EntryPicture::Item item;
            item.style = pc.style;
            item.x = pc.x + kSpeakerGap;
            item.top = top;
            item.bottom = top + speakerHeight();
            item.speakerSide = speakerSize();
            items << item;
            if (out) {
                TTrHint h;
                h.X1 = readingsRow == pc.row && readingsStart >= 0 ? readingsStart : pc.x;
                h.X2 = pc.x;
                h.Y1 = top;
                h.Y2 = top + speakerHeight();
                h.Tr = pc.run->SpeakerHint;
                h.T = pc.run->SpeakerT;
                h.W = pc.run->SpeakerW;
                out->Records.Hints << h;
            }
            readingsStart = -1;
            continue;
        }
        if (style == RunStyle::Arrow) {
            const int textHeight = height(int(RunStyle::CompoundMeaning));
            const int top = textTop[pc.row] != kUnset ? rowY[pc.row] + textTop[pc.row]
                                                      : rowY[pc.row] + rowHeight[pc.row] - textHeight;
            // The arrow's line from the text's top by the size of the meanings' font.
            const QFont& af = fonts[size_t(RunStyle::Arrow)].Font;
            const int s = std::max(1, af.pixelSize() > 0 ? af.pixelSize() : int(std::lround(af.pointSizeF())));
            const double k = (s - 15) / 3.0 * 2;
            const int c = top + int(std::lround((s + k) / 2));
            EntryPicture::Item item;
            item.style = pc.style;
            item.x = pc.x + kArrowGap;
            item.baseline = c;
            item.top = c - 6;
            item.bottom = c + 10;
            item.arrow = pc.run->ArrowType;
            item.arrowColor = arrowColor(item.arrow);
            items << item;
            if (out && pc.run->ClickWord > 0)
                out->Records.Kanji << ClickableKanjiRecord{item.x - 6, c - 6, 16, -pc.run->ClickWord,
                                                           -pc.run->ClickWord, pc.run->ArrowType};
            continue;
        }
        if (transcriptionStyle(style) && (readingsRow != pc.row || readingsStart < 0)) {
            readingsStart = pc.x;
            readingsRow = pc.row;
        }
        int top = pc.fixedTop != kUnset ? pc.fixedTop
                  : pc.relTop != kUnset ? rowY[pc.row] + pc.relTop
                                        : rowY[pc.row] + rowHeight[pc.row] - height(pc.style);
        // Tilde readings stand on the base line of the text around them (a
        // pixel higher when both are 11-point Times New Roman); kana 3 pixels
        // lower, and their brackets' base line 4 above the kana's.
        if (pc.fixedTop == std::numeric_limits<int>::min() && style >= RunStyle::Tilde &&
            style <= RunStyle::GreyMeaningTildeBracket) {
            const int text = lines[pc.line].LineKind == EntryLine::CompoundLine ? int(RunStyle::CompoundMeaning)
                                                                               : int(RunStyle::Translation);
            int base = textTop[pc.row] != kUnset ? rowY[pc.row] + textTop[pc.row] + metrics[text].ascent()
                                                 : rowY[pc.row] + rowHeight[pc.row] - metrics[text].descent();
            const QFont& a = fonts[size_t(text)].Font;
            const QFont& b = fonts[size_t(pc.style)].Font;
            if (a.pointSize() == 11 && b.pointSize() == 11 && a.family() == QLatin1String("Times New Roman") &&
                b.family() == a.family())
                base -= 1;
            const bool kana = style == RunStyle::TildeKana || style == RunStyle::GreyTildeKana ||
                              style == RunStyle::TildeKanaBracket || style == RunStyle::GreyTildeKanaBracket;
            if (kana) base += 3;
            if (style == RunStyle::TildeKanaBracket || style == RunStyle::GreyTildeKanaBracket) base -= 4;
            top = base - metrics[pc.style].ascent();
        }
        if (style == RunStyle::RefKanji && referenceKanjiLower.value(pc.line)) top += 2;
        if (pc.run) top += pc.run->Lower;
        if (pc.run && pc.run->Readings) {
            // Drawn by the readings' drawing: name readings a pixel above
            // their place; readings in a meaning from the meaning text's top,
            // a pixel higher (not for a font of 11 or smaller than the
            // meaning's), kana centred on the text's middle, 2 lower.
            const QFont& f = fonts[size_t(pc.style)].Font;
            const double size = readingsSizeOf(f);
            const bool kana = style == RunStyle::KanaReading || style == RunStyle::NamesKanaReading;
            int y = top - 1;
            if (style == RunStyle::Reading || style == RunStyle::KanaReading) {
                const int textTop = rowY[pc.row] + rowHeight[pc.row] - height(int(RunStyle::Meaning));
                const double meaningSize = readingsSizeOf(fonts[size_t(RunStyle::Meaning)].Font);
                if (kana)
                    y = textTop + height(pc.style) / 2 - int(std::lround(size / 2)) + ScaleInt(2);
                else
                    y = textTop - 1 + (std::lround(size) == 11 || size < meaningSize ? ScaleInt(1) : 0);
            }
            EntryPicture::Item item;
            item.text = pc.text;
            item.style = pc.style;
            item.x = pc.x;
            item.top = y;
            item.bottom = y + std::max(height(pc.style), int(std::lround(size)));
            item.baseline = y + metrics[pc.style].ascent();
            item.color = pc.run->Color;
            item.readingsWidth = std::max(1, readingsWidth(pc.style, pc.text));
            items << item;
            if (out && !pc.run->TildeHint.isEmpty()) {
                // From the old pen to the new, a line of the kana's size (the font's line in letters) down.
                TTrHint h;
                h.X1 = pc.x;
                h.X2 = pc.x + readingsWidth(pc.style, pc.text);
                h.Y1 = y;
                h.Y2 = y + (kana ? int(std::lround(size)) : height(pc.style));
                h.Tr = pc.run->TildeHint;
                h.T = pc.run->SpeakerT;
                h.W = pc.run->SpeakerW;
                out->Records.Hints << h;
            }
            continue;
        }
        EntryPicture::Item item;
        item.text = pc.text;
        item.style = pc.style;
        item.x = pc.x;
        item.baseline = top + metrics[pc.style].ascent();
        if (pc.run) item.color = pc.run->Color;
        // Numbers of a kun's sub-meanings and of a compound's senses take a
        // smaller size of their font, set lower to keep the text's line.
        if (style == RunStyle::SubMeaningNumber ||
            (pc.run && lines[pc.line].LineKind == EntryLine::CompoundLine && isSenseNumber(*pc.run))) {
            QFont small = fonts[size_t(pc.style)].Font;
            item.smallNumber = true;
            item.baseline += FixSmallFontSize(small);
        }
        item.top = top;
        item.bottom = top + height(pc.style);
        if (style == RunStyle::Triangle || style == RunStyle::Rhomb) {
            // Outlines 11 wide and 10 high whose middle stands at the
            // glyph's; a triangle after a rhomb ("&") 12 right of it.
            item.sign = style == RunStyle::Triangle ? 1 : 2;
            item.top = (top + item.bottom) / 2 - 9;
            item.bottom = item.top + 15;
            if (style == RunStyle::Triangle && lastRhomb.row == pc.row && lastRhomb.line == pc.line)
                item.x = lastRhomb.x + 12;
            lastRhomb = style == RunStyle::Rhomb ? SignPlace{pc.x, pc.row, pc.line} : SignPlace{};
        } else {
            lastRhomb = SignPlace{};
        }
        if (pc.text == QStringLiteral("①")) {
            // A name written by a single kanji: a small rounded frame with a "1".
            item.sign = 3;
            item.top = (top + item.bottom) / 2 - 9;
            item.bottom = item.top + 15;
        }
        if (style == RunStyle::NamesHeading) {
            // The "In names:" heading stands 27 in from the box (37 from the
            // column's edge), a short dark goldenrod line on either side at
            // its middle - 1.
            item.x = kNamesHeadingX;
            EntryPicture::Item rule;
            rule.style = pc.style;
            rule.top = rule.bottom = top + height(pc.style) / 2 - 1;
            rule.rule = kHeadingRuleWidth;
            rule.ruleColor = kNamesRuleColor;
            rule.x = kNamesHeadingX - 26;
            items << rule;
            rule.x = kNamesHeadingX + advance(pc.style, pc.text) + 5;
            items << rule;
        }
        items << item;
        if (!out) continue;
        if (kanjiStyle(style)) {
            int cx = pc.x;
            const QList<uint> ucs = pc.text.toUcs4();
            for (uint cp : ucs) {
                const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
                const int w = advance(pc.style, ch);
                const int code = KanjiNumberOfCharacter(cp);
                // The kanji of a reference to a word open that word.
                if (code > 0 && pc.run && pc.run->ClickWord > 0)
                    out->Records.Kanji << ClickableKanjiRecord{cx, top, std::max(w, height(pc.style)), -pc.run->ClickWord,
                                                               code, QLatin1Char('A')};
                // The entry's own kanji only as the kanji of a reference.
                else if (code > 0 && (code != ownKanji || style == RunStyle::RefKanji))
                    out->Records.Kanji << ClickableKanjiRecord{cx, top, std::max(w, height(pc.style)), code, code,
                                                               QLatin1Char('A')};
                cx += w;
            }
        }
        if ((kanaStyle(style) || kanjiStyle(style)) && !lineTranscription[pc.line].isEmpty() &&
            style != RunStyle::RefKanji) {
            // The written word's area shows its reading; no speaker follows it.
            TTrHint h;
            h.X1 = pc.x;
            h.X2 = pc.x + advance(pc.style, pc.text);
            h.Y1 = top;
            h.Y2 = top + height(pc.style);
            h.Tr = lineTranscription[pc.line];
            // Kanji squares come first in the hit test; the area serves the kana.
            out->Records.Hints << h;
        }
        if (!pc.run->TildeHint.isEmpty()) {
            // The area ends with the reading, not with the blank after it.
            QString shown = pc.text;
            while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
            TTrHint h;
            h.X1 = pc.x;
            h.X2 = pc.x + advance(pc.style, shown);
            h.Y1 = top;
            h.Y2 = top + height(pc.style);
            h.Tr = pc.run->TildeHint;
            h.T = pc.run->SpeakerT;
            h.W = pc.run->SpeakerW;
            out->Records.Hints << h;
        }
        if (item.sign > 0) {
            // The mark's square: 10 from 5 under the sign's top.
            out->Records.Marks << TSpecialMarks{item.x, item.top + 5, 10, item.sign == 3 ? 3 : markType(style, pc.text)};
        } else if (style == RunStyle::UtilityDot) {
            // The dot's own square (the mark's size and 2), not the glyph's
            // box, which would cover a sign beside it.
            const int side = UtilityMarkSize + 2;
            out->Records.Marks << TSpecialMarks{pc.x + (advance(pc.style, pc.text) - side) / 2,
                                                (top + item.bottom) / 2 - side / 2, side, 5};
        } else if (const int m = markType(style, pc.text)) {
            const int side = height(pc.style);
            out->Records.Marks << TSpecialMarks{pc.x, top, std::max(side, advance(pc.style, pc.text)), m};
        }
    }
    if (out) {
        out->Reaches.clear();
        for (const EntryPicture::Item& item : items) {
            int r = item.x + 1;
            if (item.readingsWidth > 0) r = item.x + item.readingsWidth;
            else if (!item.text.isEmpty()) r = item.x + advance(item.style, item.text);
            else if (!item.arrow.isNull()) r = item.x + kArrowWidth;
            else if (item.speakerSide > 0) r = item.x + 4 * item.speakerSide + 13;
            else if (item.rule > 0) r = item.x + item.rule;
            out->Reaches << RightReach{item.top, r};
        }
        out->LineBottoms.clear();
        const auto rowBottom = [&](int row) { return rowY[row] + rowHeight[row] + rowGap[row] / 2; };
        for (int row : lastRowOfLine) out->LineBottoms << rowBottom(row);
        out->InnerKunEdges.clear();
        for (const auto& e : innerEdgeRows) out->InnerKunEdges << qMakePair(e.first, rowBottom(e.second));
        // A header's reading: its first row up to where the translation
        // starts on that row (a column that goes on inside the kun shows
        // only this part of the header).
        QList<int> firstRow(lastRowOfLine.size(), -1);
        out->ReadingEnds = QList<int>(lastRowOfLine.size(), -1);
        for (const Piece& pc : pieces)
            if (pc.line >= 0 && pc.line < firstRow.size() && (firstRow[pc.line] < 0 || pc.row < firstRow[pc.line]))
                firstRow[pc.line] = pc.row;
        out->FirstRowBottoms.clear();
        for (qsizetype i = 0; i < firstRow.size(); ++i) {
            out->FirstRowBottoms << (firstRow[i] >= 0 ? rowBottom(firstRow[i]) : out->LineBottoms[i]);
            if (lines[i].LineKind == EntryLine::Header) out->ReadingEnds[i] = width;
        }
        for (const Piece& pc : pieces) {
            if (pc.line < 0 || pc.line >= firstRow.size() || pc.row != firstRow[pc.line]) continue;
            const EntryLine& line = lines[pc.line];
            if (line.LineKind != EntryLine::Header || line.TranslationRunsFrom < 0 || !pc.run) continue;
            const qsizetype ri = pc.run - line.Runs.constData();
            if (ri < line.TranslationRunsFrom || ri >= line.Runs.size() || pc.text.trimmed().isEmpty()) continue;
            out->ReadingEnds[pc.line] = std::min(out->ReadingEnds[pc.line], pc.x);
        }
        out->SubMeaningBorders.clear();
        out->SubMeaningTops.clear();
        for (const auto& subs : blockSubRows) {
            QList<int> borders(int(subs.size()), 0);
            for (size_t sub = 2; sub < subs.size(); ++sub) {
                const int first = subs[sub].first;
                if (first < 0) continue;
                const bool shared = subs[sub - 1].last >= first || first == 0;
                borders[qsizetype(sub)] = rowBottom(shared ? first : first - 1);
            }
            out->SubMeaningBorders << borders;
            QList<int> tops(int(subs.size()), -1);
            for (size_t sub = 1; sub < subs.size(); ++sub)
                if (subs[sub].first >= 0) tops[qsizetype(sub)] = rowY[subs[sub].first];
            out->SubMeaningTops << tops;
        }
    }
    return picture;
}

void FollowFoldedCuts(const QList<EntryLine>& lines, const PaintedLines& painted, QStringList& plainText) {
    for (const EntryLine& line : lines)
        if (line.PlainLine >= 0 && line.PlainLine < plainText.size()) plainText[line.PlainLine] = line.PlainCopy;
    QHash<int, qsizetype> searchFrom;  // a line cut twice: the second cut lies after the first
    for (const PaintedLines::FoldedCut& cut : painted.FoldedCuts) {
        if (cut.Line < 0 || cut.Line >= lines.size()) continue;
        const int at = lines[cut.Line].PlainLine;
        if (at < 0 || at >= plainText.size()) continue;
        QString& s = plainText[at];
        const QString full = TrimAndCollapseBlanks(cut.RunText);
        const qsizetype start = full.isEmpty() ? -1 : s.indexOf(full, searchFrom.value(at));
        if (start < 0) continue;  // written otherwise in the copy: left as composed
        QString kept = TrimAndCollapseBlanks(cut.Kept);
        while (!kept.isEmpty() && IsOneOf(kept.back(), " ,;:")) kept.chop(1);
        const qsizetype from = start + kept.size();
        qsizetype to = s.size();
        QString arrow = QStringLiteral(" \u21E8");
        if (cut.UntilArrow) {
            // The arrow's own "⇨" stays.
            const qsizetype a = s.indexOf(QChar(0x21E8), from);
            if (a >= 0) {
                to = a > from && s[a - 1] == QLatin1Char(' ') ? a - 1 : a;
                arrow = QStringLiteral(" ");
                if (to < a) arrow.clear();
            }
        } else if (cut.NextPart > 0) {
            const qsizetype n = s.indexOf(QStringLiteral("; %1) ").arg(cut.NextPart), from);
            if (n >= 0) to = n;
        }
        s = s.left(from) + arrow + s.mid(to);
        searchFrom[at] = from + arrow.size();
    }
}

QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out,
                       int ownKanji, bool folded) {
    return LayoutEntryLines(lines, width, background, out, ownKanji, folded)->image();
}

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
