#include "words/WordEntryLayout.h"
#include "words/WordEntryLayoutContext.h"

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

// ------------------------------------------------------------------ fonts

void WordFonts::measure() {
    for (auto [sample, of] : {std::pair{SampleTranslation, Translation}, std::pair{SampleItalic, Italic}}) {
        font[sample] = font[of];
        if (font[of].pixelSize() > 1) font[sample].setPixelSize(font[of].pixelSize() - 1);
        else if (font[of].pointSizeF() > 1) font[sample].setPointSizeF(font[of].pointSizeF() - 0.75);
        color[sample] = color[of];
    }
    font[SenseNumber] = font[Translation];
    senseNumberDy = FixSmallFontSize(font[SenseNumber]);
    color[SenseNumber] = color[Translation];
    for (int r = 0; r < RoleCount; ++r) metrics[r].emplace(font[r]);
}

WordFonts WordFonts::current() {
    WordFonts f;
    auto set = [&](Role r, const TFontAndColor& fc) {
        f.font[r] = fc.Font.toQFont();
        f.color[r] = fc.Color;
    };
    set(Kanji, KanjiPhonFont);
    set(KanjiRef, KanjiPhonRefFont);
    set(Translation, PhonTranslationFont);
    set(Italic, PhonItalicFont);
    set(Ref, PhonRefFont);
    set(Transcription, PhonTranscriptionFont);
    set(Kana, PhonKanaFont);
    set(Tilde, PhonTildaFont);
    set(TildeKana, PhonTildaKanaFont);
    set(Banner, RadNickFont);
    // Records never read from a settings file have no size yet.
    const double fallback[RoleCount] = {24, 16, 13, 13, 11, 13, 12, 13, 12, 18, 13, 12, 12, 12, 13};
    for (int r = 0; r < RoleCount; ++r)
        if (f.font[r].pixelSize() <= 0 && f.font[r].pointSizeF() <= 0) f.font[r].setPixelSize(int(fallback[r]));
    for (auto [bracket, of] : {std::pair{TildeBracket, Tilde}, std::pair{TildeKanaBracket, TildeKana}}) {
        f.font[bracket] = f.font[of];
        f.font[bracket].setBold(false);
        // Kana brackets one pixel larger than the kana.
        if (bracket == TildeKanaBracket) {
            QFont& k = f.font[bracket];
            if (k.pixelSize() > 0) k.setPixelSize(k.pixelSize() + 1);
            else k.setPointSizeF(k.pointSizeF() + 0.75);
        }
        f.color[bracket] = f.color[of];
    }
    f.kanjiColor = PhonKanjiColor ? PhonKanjiColor : 0xFF000000;
    f.background = PhonFormColor ? PhonFormColor : DefaultPhonFormColor;
    f.latinColor = PhonLatinColor ? PhonLatinColor : DefaultLatinColor;
    f.labelColor = PhonStylisticLabelColor ? PhonStylisticLabelColor : DefaultStylisticLabelColor;
    f.lessImpTranscrColor = PhonLessImpTranscrColor ? PhonLessImpTranscrColor : DefaultLessImpTranscrColor;
    f.lessImportantColor = LessImportantColor ? LessImportantColor : DefaultLessImportantColor;
    f.rhombColor = RhombColor ? RhombColor : 0xFF800000;
    f.measure();
    return f;
}

// ------------------------------------------------------------------ helpers

bool WideMaximised(bool maximised, int workAreaWidth) { return maximised && ScaleInt(1000) < workAreaWidth; }

QString WordHepburn(const WQType& w) {
    QString h = StarsToSlashes(InsertHyphens(w.Reading, w.Hyphens));
    const bool spoken =
        w.Reading.contains(QStringLiteral("*$")) ||
        ((w.Utility == 1 || w.Utility == 2) && !w.Reading.contains(QLatin1Char('*')) &&
         !w.Meaning.contains(QStringLiteral("^^")) && !IsReadingException(w.Reading) &&
         !(w.K[0] == 76 && w.K[1] == 2160 && w.K[2] == 0) &&
         !(w.K[0] > 0 && w.K[1] == 0 && IsSpecialKanjiNumber(w.K[0])));
    if (spoken) h += QStringLiteral("*$");
    return h;
}

namespace entrylayout {

QString transcriptionText(const QString& notation, const LayoutOptions& o, bool katakanaWord, bool brackets) {
    const TranscriptionSettings& t = o.transcription;
    if (t.B_hiragana() || t.B_katakana()) {
        const QString k = ReadingToKanaText(notation, katakanaWord || t.B_katakana());
        return brackets ? QLatin1Char('[') + k + QLatin1Char(']') : k;
    }
    return QLatin1Char('[') + ApplyLongVowelMarks(TranscribeReading(notation, 0, t), t) + QLatin1Char(']');
}

// A variant's transcription alone, without brackets.
QString bareTranscription(const QString& notation, const LayoutOptions& o, bool katakanaWord) {
    const TranscriptionSettings& t = o.transcription;
    if (t.B_hiragana() || t.B_katakana()) return ReadingToKanaText(notation, katakanaWord || t.B_katakana());
    return ApplyLongVowelMarks(TranscribeReading(notation, 0, t), t);
}

// Records a hint area. With the readings shown only on the speaker, the
// icon stands 7 pixels back from where the reading would have started, and
// every hint area of the entry moves back with it.
void putTranscriptionHint(EntryLayout& e, const LayoutOptions& o, HintArea h) {
    if (o.plainTextView) return;
    if (o.transcriptionOnSpeaker && o.speakerIcons) {
        h.x1 -= 7;
        h.x2 -= 7;
    }
    e.hints.append(h);
}

bool kanaScript(const LayoutOptions& o) { return o.transcription.B_hiragana() || o.transcription.B_katakana(); }

// Lines of a wrapped headword are this much apart beyond the row's text size.
constexpr double kHeadwordLineGap = 2;

bool smallKanaOrMark(const WritingUnit& u) {
    if (u.kind != WritingUnit::Syllable || u.plain.isEmpty()) return false;
    static const QString marks = QStringLiteral(
        "\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        "\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        "\u30FC\u309D\u309E\u30FD\u30FE");
    return marks.contains(u.plain[0]);
}

// How good a line break before unit i is: 0 after a middle dot or a comma,
// 1 between two kana or kanji, 2 elsewhere, 3 where a line would start with
// a small kana, a long-vowel mark, a sign or a closing bracket, or end with an
// opening one.
int headwordBreakRank(const QList<WritingUnit>& units, qsizetype i) {
    const WritingUnit& a = units[i - 1];
    const WritingUnit& b = units[i];
    if (a.kind == WritingUnit::Sign && IsOneOf(a.code[0], "*|,;")) return 0;
    const auto textual = [](const WritingUnit& u) {
        return u.kind == WritingUnit::Kanji || u.kind == WritingUnit::Syllable;
    };
    if (smallKanaOrMark(b) || b.kind == WritingUnit::Sign ||
        (b.kind == WritingUnit::Bracket && IsOneOf(b.code[0], ")]")) ||
        (a.kind == WritingUnit::Bracket && IsOneOf(a.code[0], "([")))
        return 3;
    return textual(a) && textual(b) ? 1 : 2;
}

}  // namespace entrylayout

using namespace entrylayout;

QList<qsizetype> HeadwordLineBreaks(const QList<WritingUnit>& units, const QList<double>& advances, double room) {
    QList<qsizetype> out;
    const qsizetype n = std::min(units.size(), advances.size());
    qsizetype start = 0;
    while (start < n) {
        // j: the first unit that does not fit; a line holds at least one unit.
        double w = 0;
        qsizetype j = start;
        while (j < n && (j == start || w + advances[j] <= room)) w += advances[j++];
        if (j >= n) break;
        const auto lineWidth = [&](qsizetype end) {
            double lw = 0;
            for (qsizetype k = start; k < end; ++k) lw += advances[k];
            return lw;
        };
        // The last break of the best kind wins, unless it leaves a line
        // shorter than a third of the room; poor breaks only when nothing else is left.
        qsizetype chosen = -1, fallback = -1;
        for (int rank = 0; rank <= 3 && chosen < 0; ++rank) {
            qsizetype last = -1;
            for (qsizetype b = start + 1; b <= j; ++b)
                if (headwordBreakRank(units, b) == rank) last = b;
            if (last < 0) continue;
            if (fallback < 0) fallback = last;
            if (rank < 3 && lineWidth(last) >= room / 3) chosen = last;
        }
        if (chosen < 0) chosen = fallback;
        out.append(chosen);
        start = chosen;
    }
    return out;
}

QStringList BreakTranscription(const QString& text, const QFontMetricsF& fm, double room, double tail, bool kana) {
    static const QString vowels = QStringLiteral("aeiouāīūēōâîûêôаеёиоуыэюя");
    // Small kana, the long-vowel mark and closing brackets start no line.
    static const QString noLineStart = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮー]）〙");
    const auto isVowel = [&](QChar c) { return vowels.contains(c.toLower()); };
    const auto width = [&](const QString& t) { return fm.horizontalAdvance(t) + (kana ? 0 : ExtraPixels(t)); };
    // 2: a break before text[p] at a blank; 1: between syllables; 0: none.
    const auto kind = [&](qsizetype p) {
        const QChar a = text[p - 1].toLower(), b = text[p].toLower();
        if (a == QLatin1Char(' ')) return 2;
        if (IsOneOf(a, "[(") || a == QChar(0x3018) || a == QChar(0xFF08)) return 0;
        if (noLineStart.contains(b) || b == QLatin1Char(' ') || b == QLatin1Char('\'')) return 0;
        if (kana) return 1;
        // Latin and Cyrillic: after a vowel or a syllable-final n, before a consonant.
        if (!b.isLetter() || isVowel(b)) return 0;
        const bool nextIsFinalN =
            (b == QLatin1Char('n') || b == QChar(0x43D)) && (p + 1 >= text.size() || !isVowel(text[p + 1]));
        const bool afterFinalN = (a == QLatin1Char('n') || a == QChar(0x43D)) && p >= 2 && isVowel(text[p - 2]) &&
                                 b != QLatin1Char('y');
        return (isVowel(a) && !nextIsFinalN) || afterFinalN ? 1 : 0;
    };
    QStringList out;
    qsizetype start = 0;
    while (start < text.size()) {
        const QString rest = text.mid(start);
        if (width(rest) + tail <= room) {
            out << rest;
            break;
        }
        // The longest head that fits, then back to the last blank in it, else
        // to the last syllable's end, else cut where it ends.
        qsizetype end = start + 1;
        // (Short of the end: the rest fits only without the tail.)
        while (end < text.size() - 1 && width(text.mid(start, end + 1 - start)) <= room) ++end;
        qsizetype cut = end;
        for (int want = 2; want >= 1 && end < text.size(); --want) {
            qsizetype b = end;
            while (b > start + 1 && kind(b) < want) --b;
            if (kind(b) >= want) {
                cut = b;
                break;
            }
        }
        out << text.mid(start, cut - start).trimmed();
        start = cut;
        while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
    }
    return out;
}

QRgb QualityRunColour(int quality, QRgb own) {
    switch (quality) {
    case 1:
    case 2:
    case 3: return own;
    case 0: return 0xFFA0A0A0;
    case 4: return 0xFF6495ED;
    case 7: return 0xFFFF6347;
    case 8: return 0xFFFF7F50;
    case -1: return 0xFFFFD700;
    default: return 0xFFD2691E;
    }
}

bool ThereIsExampleForThisMeaning(const SampleQuery& q, int EN, bool JustOneMeaning) {
    if (q.eof()) return false;
    if (JustOneMeaning) return true;
    return q.current().MN == EN;
}

namespace {

// Places the units of a writing (a headword or a sample's) along a line:
// kanji glyphs, kana, inline readings, and the signs and brackets drawn as
// the writing's own marks. With `draw` off it only moves the pen, so that
// a writing can be measured before it is placed.
class WritingPen {
public:
    WritingPen(Ctx& c, WordFonts::Role role, QRgb colour, double s, double glyph)
        : c(c), role(role), colour(colour), s(s), glyph(glyph) {}

    Ctx& c;
    WordFonts::Role role;  // the writing's font: the headword's or the samples'
    QRgb colour;
    double s;      // the row's text size
    double glyph;  // the width of one kanji glyph
    double x = 0;
    double top = 0;
    bool draw = false;
    bool lineStart = false;  // the next area starts a further line of the writing
    int sheetCell = 0;       // kanji from the sheets in cells of this size (0: from the font)

    void place(const WritingUnit& u) {
        const QFontMetricsF& fm = c.f.fm(role);
        switch (u.kind) {
        case WritingUnit::Kanji:
            if (draw) {
                item(DrawItem::Glyph, x, top, u.plain, role, colour);
                c.e.items.last().sheetCell = sheetCell;
                c.e.items.last().number = u.kanji;
            }
            area(u.kanji, true);
            // By the glyph's width: a CJK font's line height is near 1.45 em
            // and would open half-glyph gaps between the kanji.
            x += std::round(glyph + glyph / 6);
            break;
        case WritingUnit::Syllable: {
            const int kanaCell = sheetCell ? KanaSheetSizeFor(s) : 0;
            if (draw) {
                item(DrawItem::Text, x, top, u.plain, role, colour);
                c.e.items.last().sheetCell = kanaCell;
                c.e.items.last().kanaCode = u.code;
                c.e.items.last().katakana = u.katakana;
            }
            area(int(u.plain.isEmpty() ? 0 : u.plain[0].unicode()), false);
            // A sheet's kana moves the pen by the size and a pixel.
            x += (kanaCell ? std::round(s) + 1 : fm.horizontalAdvance(u.plain)) + std::round(s / 12);
            break;
        }
        case WritingUnit::InlineReading: {
            // Half a blank apart, a tenth of the size lower.
            const double halfBlank = c.f.fm(WordFonts::Transcription).horizontalAdvance(QLatin1Char(' ')) / 2;
            const QString& t = u.plain;  // the reading between its strokes
            x += halfBlank;
            if (draw) item(DrawItem::Text, x, top + std::round(s / 10), t, WordFonts::Kana, c.f.color[WordFonts::Transcription]);
            x += c.f.fm(WordFonts::Kana).horizontalAdvance(t) + halfBlank;
            break;
        }
        case WritingUnit::Bracket: bracket(u); break;
        case WritingUnit::Sign: sign(u); break;
        }
    }

private:
    void item(DrawItem::Kind kind, double ix, double iy, const QString& text, WordFonts::Role r, QRgb col) {
        DrawItem it;
        it.kind = kind;
        it.x = ix;
        it.y = iy;
        it.text = text;
        it.role = r;
        it.color = col;
        c.e.items.append(it);
    }
    void line(double x1, double y1, double x2, double y2, QRgb col) {
        if (!draw || c.o.plainTextView) return;
        item(DrawItem::Line, x1, y1, QString(), DrawItem{}.role, col);
        c.e.items.last().x2 = x2;
        c.e.items.last().y2 = y2;
    }
    void area(int code, bool isKanji) {
        if (!draw) return;
        CharArea a{x, top, glyph, code, isKanji};
        a.continues = lineStart;
        lineStart = false;
        c.e.chars.append(a);
    }
    // Brackets are strokes in the less important colour.
    void bracket(const WritingUnit& u) {
        const QRgb grey = c.f.lessImportantColor;
        const double y = top;
        switch (u.code.isEmpty() ? 0 : u.code[0].unicode()) {
        case '[':
            area(0x3010, false);
            line(x + 7, y, x + 3, y, grey);
            line(x + 3, y, x + 3, y + s, grey);
            line(x + 3, y + s, x + 7, y + s, grey);
            x += 6;
            break;
        case ']':
            area(0x3011, false);
            x -= 2;
            line(x, y, x + 4, y, grey);
            line(x + 4, y, x + 4, y + s, grey);
            line(x + 4, y + s, x, y + s, grey);
            x += 8;
            break;
        case '(':
            area(0xFF08, false);
            x += 6;
            arc(x, y + s / 2, 100, grey);
            break;
        case ')':
            area(0xFF09, false);
            arc(x - 4 - (s - 26) / 5, y + s / 2, 280, grey);
            x += 4;
            break;
        default:  // "/"
            area(int(QLatin1Char('/').unicode()), false);
            line(x + 5, y + 1, x + 1, y + s, 0xFF808080);
            x += 6;
            break;
        }
    }
    // Half an ellipse s/7 by s/2 round (cx, cy), 160 degrees from `from`.
    void arc(double cx, double cy, double from, QRgb col) {
        if (!draw || c.o.plainTextView) return;
        DrawItem it;
        it.kind = DrawItem::Arc;
        it.x = cx - s / 7;
        it.y = cy - s / 2;
        it.x2 = 2 * s / 7;
        it.y2 = s;
        it.from = from;
        it.span = 160;
        it.color = col;
        c.e.items.append(it);
    }
    // A cell of the sign sheet (left, top, right, bottom) put at (dx, dy).
    void picture(int l, int t, int r, int b, double dx, double dy) {
        if (!draw || c.o.plainTextView) return;
        DrawItem it;
        it.kind = DrawItem::Symbol;
        it.x = dx;
        it.y = dy;
        it.source = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
        it.color = colour;
        c.e.items.append(it);
    }
    void sign(const WritingUnit& u) {
        const QChar sc = u.code.isEmpty() ? QChar() : u.code[0];
        const QFontMetricsF& fm = c.f.fm(role);
        const bool sample = role == WordFonts::KanjiRef;
        const auto symbol = [&](const QString& text, int code) {
            if (draw) item(DrawItem::Text, x, top, text, role, colour);
            if (code) area(code, false);
            x += fm.horizontalAdvance(text);
        };
        // Glyphs from the sheets take their signs from the sign sheet too.
        if (sheetCell > 0 && IsOneOf(sc, "!?-,")) {
            switch (sc.unicode()) {
            case '!':
                area(0xFF01, false);
                if (sample) picture(65, 0, 68, 16, x + 4, top), x += 12;
                else picture(17, 0, 22, 24, x + 5, top), x += 20;
                break;
            case '?':
                area(0xFF1F, false);
                if (sample) picture(69, 0, 78, 16, x + 4, top), x += 20;
                else picture(0, 0, 16, 24, x + 6, top), x += 30;
                break;
            case '-':
                area(0xFF0D, false);
                line(x + 4, top + s / 2, x + s + 4, top + s / 2, colour);
                x += s + 12;
                break;
            default:  // ","
                area(0xFF64, false);
                if (sample) {
                    picture(71, 18, 77, 23, x + 3, top + 11);
                    x += 16;
                } else {
                    line(x + 1, top + s - s / 5, x + 1 + s / 5, top + s + 2, colour);
                    x += std::round(s / 8 + s / 2);
                }
                break;
            }
            return;
        }
        switch (sc.unicode()) {
        case '*':
        case '|': {
            // The middle dots: hollow for "*", filled for "|".
            const bool hollow = sc == QLatin1Char('*');
            x += std::round(hollow ? s / 4 : s / 8);
            if (draw && !c.o.plainTextView) {
                DrawItem d;
                d.kind = hollow ? DrawItem::Ellipse : DrawItem::Disc;
                d.x = x;
                d.y = top + s / 2 - 3;
                d.x2 = d.y2 = s / 5;
                d.color = hollow ? 0xFF404040 : colour;
                c.e.items.append(d);
            }
            area(0x30FB, false);
            x += std::round(s / 5 + (hollow ? s / 2 : s / 4));
            break;
        }
        case '!':
            x -= std::round(s / 4);
            symbol(QStringLiteral("！"), 0xFF01);
            break;
        case '?':
            x -= std::round(s / 6);
            symbol(QStringLiteral("？"), 0xFF1F);
            x += std::round(s / 2);
            break;
        case '-':
            symbol(QStringLiteral("－"), 0xFF0D);
            x += std::round(s / 2);
            break;
        case ',': symbol(QStringLiteral("､"), 0xFF64); break;
        case '=':
            // Three small circles on the middle line.
            if (draw && !c.o.plainTextView)
                for (int k = 0; k < 3; ++k) {
                    DrawItem d;
                    d.kind = DrawItem::Disc;
                    d.x = x + s / 4 + k * s / 4;
                    d.y = top + s / 2 - 1.5;
                    d.x2 = d.y2 = 3;
                    d.color = colour;
                    c.e.items.append(d);
                }
            area(0x2026, false);
            x += s;
            break;
        case 'I':
        case 'V': {
            // Pictures of the letters, 24 high, centred on the row.
            const double d = (s - 24) / 2;
            if (sc == QLatin1Char('I')) picture(34, 0, 44, 24, x + 7, top + d), x += 22;
            else picture(47, 0, 65, 24, x + 2, top + d), x += 24;
            if (u.backStep) x -= 11;
            break;
        }
        case ';':
            // A small comma low on the row.
            if (sample) picture(64, 18, 68, 23, x + 3, top + 12), x += 16;
            else picture(24, 13, 32, 24, x + 4, top + 17), x += 24;
            break;
        default: symbol(u.plain, u.plain.isEmpty() ? 0 : int(u.plain[0].unicode())); break;
        }
    }
};

// The rhomb before a marked sample: four strokes around (a, b + 9).
void addRhomb(Ctx& c, double a, double b) {
    const QPointF pts[] = {{a, b + 9}, {a + 5, b + 4}, {a + 10, b + 9}, {a + 5, b + 14}, {a, b + 9}};
    for (int k = 0; k + 1 < 5; ++k) {
        DrawItem it;
        it.kind = DrawItem::Line;
        it.x = pts[k].x();
        it.y = pts[k].y();
        it.x2 = pts[k + 1].x();
        it.y2 = pts[k + 1].y();
        it.color = c.f.rhombColor;
        c.e.items.append(it);
    }
}

// Where the second part of a section 2 sense starts: at a "^" after a blank
// past its second character; -1 when it has none.
qsizetype secondPartAt(const QString& sense) {
    for (qsizetype i = 2; i < sense.size(); ++i)
        if (sense[i] == QLatin1Char('^') && sense[i - 1] == QLatin1Char(' ')) return i;
    return -1;
}

struct SampleRowEnd {
    double lastLineTop = 0;  // top of the meaning's last line
    double lineHeight = 0;   // the meaning's line height
    double textSize = 0;     // the sample row's text size
};

// A sample row under a sense: its writing in the reference glyph size from
// sense left + 20, then its meaning as one unnumbered sense text in the
// translation fonts a pixel smaller.
SampleRowEnd layoutSample(Ctx& c, const WQType& smp, double senseLeft, double rowY) {
    const WordFonts& f = c.f;
    EntryLayout& e = c.e;
    const double W = c.W;
    const QRgb sampleColour = 0xFF98660B;
    const QFontMetricsF& rfm = f.fm(WordFonts::KanjiRef);
    // From the sheets the glyphs are 16 pixels, whatever the font.
    const bool sheets = c.o.linkGlyphsFromSheets;
    const double h = sheets ? 16 : std::round(rfm.height());
    const double gw = sheets ? 16 : std::round(rfm.horizontalAdvance(QChar(0x65E5)));
    const DecodedWriting dw = DecodeWriting(smp.Kana, smp.K, smp.Hyphens);
    double x = senseLeft + 20;
    // A writing estimated to pass the edge less 35 moves left to end there.
    const double estimate = (dw.kanaAmount + dw.kanjiPlaces) * (h + h / 8);
    if (x + estimate > W - 35) x = std::max(0.0, W - 35 - estimate);
    if (smp.Hyphens == QLatin1String("1") && !c.o.plainTextView) addRhomb(c, senseLeft + 2, rowY - 1);
    WritingPen pen(c, WordFonts::KanjiRef, sampleColour, h, gw);
    pen.sheetCell = sheets ? 16 : 0;
    pen.draw = true;
    pen.x = x;
    pen.top = rowY;
    for (const WritingUnit& u : dw.units) pen.place(u);
    x = pen.x;
    const double writingEnd = x;
    e.widest = std::max(e.widest, writingEnd);
    e.plain += QLatin1Char(' ') + dw.text + QLatin1Char(' ');

    MeaningContext mc;
    mc.sampleRow = true;
    mc.uc = smp.UC;
    mc.yo = smp.Yo;
    mc.russianEdition = RussianEdition;
    mc.plainTextView = c.o.plainTextView;
    mc.wideMaximised = c.o.wideMaximised;
    const ParsedMeaning pm = ParseMeaning(smp.Meaning, mc);
    c.sample = true;
    const bool wordSenses = c.wordSenses;
    c.wordSenses = false;
    const double tlh = f.fm(WordFonts::SampleTranslation).height();
    double mw = 0;
    for (const QString& sense : pm.senses) mw = std::max(mw, firstLineWidth(f, c.o, c.lookup, sense, false, WordFonts::SampleTranslation));
    double mx = writingEnd + 7;
    double my = std::round(rowY + h / 2 - tlh / 2);
    // Beside the writing unless it ends far right and the meaning would
    // pass the margin, or the room left is too small for it.
    if ((writingEnd > senseLeft + W * 2 / 3 && mx + mw > W - 40) || (W - writingEnd) * 1.5 < mw) {
        mx = senseLeft + 20 + 7;
        my = rowY + h;
    }
    for (qsizetype k = 0; k < pm.senses.size(); ++k) {
        if (k > 0) my += 2 + tlh;
        drawSenseText(c, mx, my, SegmentSense(pm.senses[k], pm.allLessImportant), 0, false);
    }
    c.sample = false;
    c.wordSenses = wordSenses;
    e.plain += QLatin1Char(' ');
    return {my, tlh, h};
}

}  // namespace

EntryLayout LayoutEntry(const WQType& w, const LayoutOptions& o, const WordFonts& f, const TargetLookup& lookup,
                        SampleQuery* samples) {
    EntryLayout e;
    e.nomer = w.Nomer;
    e.hepburn = WordHepburn(w);
    // s: the row's text size (line height of the headword font); sh: the
    // width of one glyph, by which kanji advance.
    // From the sheets the glyphs are 24 pixels, whatever the font.
    const double s = o.wordGlyphsFromSheets ? 24 : std::round(f.fm(WordFonts::Kanji).height());
    const double sh = o.wordGlyphsFromSheets ? 24 : std::round(f.fm(WordFonts::Kanji).horizontalAdvance(QChar(0x65E5)));
    Ctx c{o, f, lookup, e, o.width, s, w.Anchor};
    const double W = o.width, M = kRightMargin;
    const bool kana = kanaScript(o);

    // Headword.
    const DecodedWriting dw = DecodeWriting(w.Kana, w.K, w.Hyphens);
    const bool savedHa = WordHasHa, savedKw = KatakanaWord;
    WordHasHa = dw.hasHa;
    KatakanaWord = dw.katakanaWord;
    const double x0 = 12;
    const double y = 0;
    WritingPen pen(c, WordFonts::Kanji, f.kanjiColor, s, sh);
    pen.sheetCell = o.wordGlyphsFromSheets ? 24 : 0;
    // A headword wider than the column goes on over further lines: drawn on
    // one line its end would be cut off at the column's edge, which does not
    // scroll sideways, and the word could not be read or clicked there.
    // Every unit moves the pen by the same amount wherever it stands, so the
    // lines are chosen from the measured advances before anything is placed.
    QList<double> advances;
    advances.reserve(dw.units.size());
    for (const WritingUnit& u : dw.units) {
        pen.x = 0;
        pen.place(u);
        advances.append(pen.x);
    }
    const QList<qsizetype> breaks = HeadwordLineBreaks(dw.units, advances, W - M - x0);
    // The drill's card is the word's data side: the word itself stands on
    // the card's other side, and the reading takes the headword's place.
    pen.draw = !o.drillCard;
    pen.x = x0;
    pen.top = y;
    double H = x0, Hwidest = x0;
    for (qsizetype i = 0, b = 0; i < dw.units.size() && !o.drillCard; ++i) {
        if (b < breaks.size() && breaks[b] == i) {
            ++b;
            Hwidest = std::max(Hwidest, pen.x);
            pen.top += s + kHeadwordLineGap;
            pen.x = x0;
            pen.lineStart = true;
        }
        pen.place(dw.units[i]);
    }
    H = o.drillCard ? 0 : pen.x;
    Hwidest = o.drillCard ? 0 : std::max(Hwidest, pen.x);
    // What follows the headword takes its last line as the headword line.
    const double lineTop = pen.top;
    const double yl = lineTop;
    e.plain = dw.text;
    e.widest = Hwidest;

    // Utility dot.
    if (w.Utility < 2 && o.utilityMarks && !o.drillCard && !MasterDatabaseInUse) {
        const double d = std::max(4, UtilityMarkSize) + 2;
        DrawItem it;
        it.kind = DrawItem::Disc;
        it.x = 2;
        it.y = y - 3;
        it.x2 = it.y2 = d;
        it.color = w.Utility == 1 ? 0xFFFFFFFF : 0xFFD2B48C;
        it.text = QStringLiteral("outline");
        e.items.append(it);
        e.marks.append({2, y - 3, d, w.Utility});
    }

    // The meaning is read first: a mark at its end asks for the kana
    // transcription in katakana.
    MeaningContext mc;
    mc.yo = w.Yo;
    mc.uc = w.UC;
    mc.russianEdition = RussianEdition;
    mc.plainTextView = o.plainTextView;
    mc.wideMaximised = o.wideMaximised;
    const ParsedMeaning pm = ParseMeaning(w.Meaning, mc);

    // Reading variants.
    const QList<ReadingVariant> vars = SplitReadingVariants(w.Reading, w.Hyphens, o.transcription);
    const bool noSqBr = kana && o.transcription.NoSquareBrackets;
    struct Var {
        QString text;
        double width = 0;
        bool less = false;
        bool drawn = true;
        QString notation;
        QString bare;  // the kana alone, for the plain text
    };
    QList<Var> vs;
    double T = 0, Tmax = 0;
    const WordFonts::Role trRole = kana ? WordFonts::Kana : WordFonts::Transcription;
    for (const ReadingVariant& v : vars) {
        Var a;
        a.notation = v.notation;
        a.less = v.lessImportant;
        a.text = transcriptionText(v.notation, o, dw.katakanaWord || pm.katakanaMeaning, !noSqBr);
        if (kana) a.bare = bareTranscription(v.notation, o, dw.katakanaWord || pm.katakanaMeaning);
        a.drawn = !((kana && w.K[0] == 0) || (o.transcriptionOnSpeaker && o.speakerIcons) || o.withoutReading);
        a.width = a.drawn ? f.fm(trRole).horizontalAdvance(a.text) : 0;
        if (!kana && a.drawn) a.width += ExtraPixels(a.text);
        T += a.width + (vs.isEmpty() ? 0 : 5);
        Tmax = std::max(Tmax, a.width);
        vs.append(a);
    }

    // Senses.
    const bool several = pm.senses.size() > 1;
    double F = 0;
    for (const QString& sense : pm.senses) F = std::max(F, firstLineWidth(f, o, lookup, sense, several));
    if (!pm.commonLabel.isEmpty() && pm.commonLabel.size() < 15)
        F += f.fm(WordFonts::Translation).horizontalAdvance(pm.commonLabel);
    // The speaker icon grows with the transcription's line height; the room
    // it takes is known before anything is placed.
    const int speakerStep = int((f.fm(trRole).height() - 10) / 5);
    const int speakerWidth = SpeakerIconWidth(speakerStep);
    SpeakerIconOptions so;
    so.InWordDictionary = o.speakerIcons;
    so.DrillCardRendering = o.drillCard;
    so.WordDictionaryIconSize = speakerWidth;
    const double S = SpeakerIconSpace(2, so);
    if (o.speakerIcons && !o.drillCard) e.SpeakerIconSize = speakerWidth;
    // The icon from X, its middle line at top + a share of the line height;
    // X moves past it.
    const auto putSpeaker = [&](double& X, double top, double lh) {
        const double middle = std::round(top + lh * (kana ? 0.4 : 0.6));
        const int reach = SpeakerIconReach(speakerStep);
        DrawItem sp;
        sp.kind = DrawItem::Speaker;
        sp.x = X;
        sp.y = middle - reach;
        sp.x2 = speakerWidth;
        sp.y2 = 2 * reach;
        sp.number = speakerStep;
        sp.color = SpeakerIconColor ? SpeakerIconColor : 0xFFA86868;
        e.items.append(sp);
        X += speakerWidth + 4;
    };

    bool A = false, B = false, N = pm.sensesBelow;
    const int drawnVariants = int(std::count_if(vs.begin(), vs.end(), [](const Var& v) { return v.drawn; }));
    if (N) {
        A = 5 + H + S + T + 7 > W - M;
    } else if (5 + H + T + 7 + S + F > W - M) {
        if (several) {
            B = true;
            A = 5 + H + S + Tmax + 7 + F > W - M;
        } else {
            A = true;
            if (drawnVariants >= 2)
                B = (T > (W - M) * 2 / 3 && F > W - M - H - S) || (T > (W - M) / 3 && F > (W - M - S) / 2);
        }
    }
    if (H + S > W - 80 || (H + S > W - 120 && F > W / 3) || (H + S > W - 150 && F > W / 2) ||
        (H + S > W - W / 3 && !several && F > W - W / 4) || (H + S > W / 2 && F > (W - W / 4) * 1.5)) {
        N = true;
        A = W - H - S < 20 + Tmax;
    }
    if (drawnVariants == 0 || o.drillCard) A = B = false;

    const QFontMetricsF& tfm = f.fm(trRole);
    const double lh = tfm.height();
    double tx = A ? std::round((H - (B ? Tmax : T)) / 2) : H + 5;
    if (A && N && F + (B ? Tmax : T) < W - M) tx = 6;
    tx = std::max(tx, 4.0);
    if (H > W - 50) tx = 4;
    double lineY = A ? std::round(yl + s + 3) : std::round(yl + s / 2);
    if (o.drillCard) {
        tx = 7;
        lineY = 10;
    }
    e.transcriptionLineY = lineY;
    e.transcriptionLineHeight = lh;
    double trBottom = o.drillCard ? 0 : yl + s;
    double trEnd = H;
    double firstLineEnd = 0;  // where the first line of transcriptions ends, speaker included
    {
        double vx = tx;
        double top = A || o.drillCard ? lineY - 1 : std::ceil(lineY - lh / 2 - 1);
        if (kana) {
            // Kana stand lower than Latin letters, and lower still the
            // larger the kana font is against the glyph font.
            const auto size = [](const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); };
            top += RoundHalfEven(WorkScale * 3) +
                   RoundHalfEven((size(f.font[WordFonts::Kana]) - size(f.font[WordFonts::Kanji])) / 4);
        }
        const double firstTop = top;
        // A writing left in katakana asks its hints for katakana too.
        const QString hintStart = dw.katakanaAtEnd ? QStringLiteral("^") : QString();
        for (int i = 0; i < vs.size(); ++i) {
            const Var& v = vs[i];
            const bool last = i == vs.size() - 1;
            if (!v.drawn) {
                // A hidden reading is the answer the learner is asked for: no hint gives it away.
                if (o.transcriptionHints && !v.text.isEmpty() && !o.withoutReading)
                    putTranscriptionHint(e, o, {5, Hwidest, y, yl + s, hintStart + v.notation + QLatin1Char('/'),
                                                i == 0 && o.speakerIcons && !o.drillCard});
                e.plain += QLatin1Char(' ');
                // The reading shown only on the speaker, or a kana word's
                // kana reading (its headword): the icon stands right after
                // the headword and tells the reading when pointed at.
                const bool kanaWord = kana && w.K[0] == 0;
                if (last && o.speakerIcons && (o.transcriptionOnSpeaker || kanaWord) && !o.drillCard &&
                    !o.withoutReading) {
                    double X = vx - (o.transcriptionOnSpeaker ? 7 : 0);
                    // An area without text whose right edge leads to the icon
                    // (moved back with it by putTranscriptionHint).
                    putTranscriptionHint(e, o, {vx, vx, top, top + lh, QString(), true});
                    putSpeaker(X, top, lh);
                    trEnd = std::max(trEnd, X);
                    firstLineEnd = std::max(firstLineEnd, X);
                    e.widest = std::max(e.widest, X);
                }
                vx += 5;
                continue;
            }
            const bool speaker = o.speakerIcons && last && !o.drillCard;
            const double tail = speaker ? speakerWidth + 4 : 0;
            const double lineStep = lh + 2 + (kana ? 3 : 0);
            // Side by side, a variant that would pass the margin starts a line
            // of its own, and one too wide for any line is broken over lines:
            // the column does not scroll sideways, so a reading run past its
            // edge would be cut off, unread and out of reach of its hint.
            if (!B && vx > tx && vx + v.width + tail > W - M) {
                top += lineStep;
                vx = tx;
            }
            const QStringList pieces = vx + v.width + tail > W - M
                                           ? BreakTranscription(v.text, f.fm(trRole), W - M - vx, tail, kana)
                                           : QStringList{v.text};
            DrawItem it;
            it.kind = DrawItem::Text;
            it.role = trRole;
            it.color = v.less ? f.lessImpTranscrColor : f.color[WordFonts::Transcription];
            double after = vx;
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                if (k > 0) {
                    trBottom = std::max(trBottom, top + lh);
                    top += lineStep;
                }
                it.x = vx;
                it.y = top;
                it.text = pieces[k];
                e.items.append(it);
                const double pw = pieces.size() == 1
                                      ? v.width
                                      : f.fm(trRole).horizontalAdvance(pieces[k]) + (kana ? 0 : ExtraPixels(pieces[k]));
                const bool lastPiece = k == pieces.size() - 1;
                putTranscriptionHint(e, o, {vx, vx + pw, top, top + lh, o.transcriptionHints ? hintStart + v.notation + QLatin1Char('/') : QString(),
                                            speaker && lastPiece});
                after = vx + pw;
                e.widest = std::max(e.widest, after);
            }
            if (kana) {
                // Kana readings are framed by the ideographic brackets in the
                // copy, or by ideographic spaces when brackets are off; the
                // first five of those share one frame, parted by ", ".
                const QString lsq = noSqBr ? QStringLiteral("\u3000") : QStringLiteral("\u3018");
                const QString rsq = noSqBr ? QStringLiteral("\u3000") : QStringLiteral("\u3019");
                e.plain += (i > 0 && noSqBr) ? QStringLiteral(", ") : lsq;
                e.plain += v.bare;
                if (!(noSqBr && i < std::min<qsizetype>(vs.size(), 5) - 1)) e.plain += rsq;
            } else {
                e.plain += QLatin1Char(' ') + v.text;
            }
            if (speaker) putSpeaker(after, top, lh);
            trEnd = std::max(trEnd, after);
            if (top == firstTop || (pieces.size() > 1 && top - (pieces.size() - 1) * lineStep == firstTop))
                firstLineEnd = std::max(firstLineEnd, pieces.size() > 1 ? vx + f.fm(trRole).horizontalAdvance(pieces[0]) : after);
            trBottom = std::max(trBottom, top + lh);
            e.widest = std::max(e.widest, after);
            if (B) {
                top += lh + 2 + (kana ? 3 : 0);
            } else {
                vx = after + 5;
                if (noSqBr && !last) {
                    DrawItem cm = it;
                    cm.x = vx - 5;
                    cm.text = QStringLiteral(",");
                    cm.color = f.color[WordFonts::Transcription];
                    e.items.append(cm);
                    vx += tfm.horizontalAdvance(QLatin1Char(','));
                }
            }
        }
    }
    e.plain += QLatin1Char(' ');

    // First sense position.
    const double tlh = f.fm(WordFonts::Translation).height();
    double sx, sy;
    bool sensesBelow = N;
    if (N) {
        if (trEnd + F < W - M) {
            sx = trEnd;
            sy = yl + 2 + s;
            sensesBelow = false;
        } else {
            // From the left margin the senses run under everything of the
            // reading: beside the headword a reading broken over lines (and
            // its speaker) reaches below the headword line, and the senses
            // would be drawn over it.
            sx = 0;
            sy = (A && drawnVariants > 0) ? trBottom + 2 : std::max(yl + 2 + s, trBottom + 2);
        }
    } else {
        sy = std::round(yl + s / 2 - tlh / 2);
        sx = A ? H : (B ? H + 7 + Tmax : trEnd);
        if (!A && sx < trEnd + 2 && !(pm.senses.size() == 1 && sx + F < W - M)) sx = trEnd + 2;
        // Under the headword the first line of transcriptions, with its
        // speaker, may end right of it: the senses below the first one
        // would run into it.
        if (A && sx < firstLineEnd + 2 && !(pm.senses.size() == 1 && sx + F < W - M)) sx = firstLineEnd + 2;
    }
    // Senses that would start within a few letters of the margin go below
    // the headword: beside it they would be broken a letter or two a line.
    if (sx + 7 + 40 > W - M) {
        sx = 0;
        sy = std::max(trBottom, yl + s) + 2;
        sensesBelow = true;
    }
    if (o.drillCard) {
        // Under the reading, one and a half of its lines down.
        sx = 0;
        sy = std::round(lh * 1.5);
        if (drawnVariants > 0) sy = std::max(sy, trBottom + 2);
        sensesBelow = true;
    }

    c.wordSenses = true;
    c.E = trEnd;
    c.trBottom = trBottom;
    c.A = A;
    c.N = sensesBelow;
    QStringList senses = pm.senses;
    // A grammar code's tilde reading that opens a labelled meaning stands
    // before the label; the first sense goes on without it.
    const bool tildeBeforeLabel = pm.grammarOpened && !pm.commonLabel.isEmpty() && !senses.isEmpty() &&
                                  senses[0].startsWith(QLatin1Char('~'));
    if (!pm.commonLabel.isEmpty()) {
        SenseText lt = SegmentSense(pm.commonLabel, false);
        double ly = sy;
        double lx = sx + 5;
        if (tildeBeforeLabel) {
            SenseText opening = SegmentSense(senses[0], pm.allLessImportant);
            if (!opening.segments.isEmpty() && opening.segments.front().kind == SenseSegment::Tilde) {
                const QString tilde = opening.segments.front().text;
                opening.segments = {opening.segments.front()};
                drawSenseText(c, lx, ly, opening, 0, false);
                lx = c.tildaEndX;
                senses[0] = senses[0].mid(tilde.size()).trimmed();
            }
        }
        drawSenseText(c, lx, ly, lt, 0, true);
        e.plain += QLatin1Char(' ');
        if (pm.commonLabel.size() < 15 && ly == sy) {
            // the senses follow on the label's line
            double endX = sx;
            for (const DrawItem& it : e.items)
                if (it.y >= sy - 0.5 && it.y <= sy + 0.5) endX = std::max(endX, it.x + f.fm(it.role).horizontalAdvance(it.text));
            sx = endX - 2;
        } else {
            sy = ly + 2 + tlh;
        }
    }
    double senseY = sy;
    SampleRowEnd lastSample;  // the last sample drawn under the sense in turn
    bool afterSample = false;  // a sample ends the row so far
    // After a grammar code's own tilde reading the other senses line up
    // where it ended.
    double grammarTildeEnd = -1;
    const bool alignToTilde = pm.grammarOpened && !tildeBeforeLabel;
    for (int i = 0; i < senses.size(); ++i) {
        QString first = senses[i], second;
        if (w.Section == 2) {
            const qsizetype cut = secondPartAt(first);
            if (cut >= 0) {
                second = first.mid(cut);
                first.truncate(cut);
            }
        }
        const bool opensWithTilde = first.startsWith(QLatin1Char('~'));
        const double textX = alignToTilde && !opensWithTilde && grammarTildeEnd >= 0 ? grammarTildeEnd : sx + 7;
        c.openingTildaEndX = -1;
        drawSenseText(c, textX, senseY, SegmentSense(first, pm.allLessImportant), several ? i + 1 : 0, false, false,
                      several && i == senses.size() - 1);
        if (alignToTilde && opensWithTilde && grammarTildeEnd < 0) grammarTildeEnd = c.openingTildaEndX;
        // The rest of a section 2 sense from its reference on: a line of its
        // own, indented by a line height.
        if (!second.isEmpty()) {
            senseY += 6 + tlh;
            drawSenseText(c, sx + 7 + tlh, senseY, SegmentSense(second, pm.allLessImportant), 0, false, true);
        }
        afterSample = false;
        // The samples of this sense, each a row of its own under it.
        while (samples && w.Section == 2 && ThereIsExampleForThisMeaning(*samples, i + 1, senses.size() == 1)) {
            lastSample = layoutSample(c, samples->current(), sx, senseY + 2 + tlh);
            afterSample = true;
            senseY = lastSample.lastLineTop + std::round(lastSample.lineHeight / 4);
            samples->next();
        }
        if (i + 1 < senses.size()) senseY += 2 + tlh;
    }
    e.height = std::max(senseY + (afterSample ? lastSample.lineHeight : tlh), trBottom);
    e.height = std::max(e.height, yl + s);
    // The next row starts half the row's text size below it; a quarter of
    // the sample's after a sample.
    e.next = e.height + std::round(afterSample ? lastSample.textSize / 4 : s / 2);
    e.plain = TrimAndCollapseBlanks(e.plain);
    WordHasHa = savedHa;
    KatakanaWord = savedKw;
    return e;
}

}  // namespace words
