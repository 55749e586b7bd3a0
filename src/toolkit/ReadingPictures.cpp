/*
 * Draws readings written in romaji as kana or text at a running x. ParseKanaReading turns letters
 * into two-character kana codes, and DrawKanaReading maps each code to a kana and draws it from
 * the sheets or a font. For whole lists, DrawReadingsText and ReadingsTextInKana share
 * readKanaStep, so picture and text split a list alike in kana. The script travels in the global
 * KatakanaSection, which must be set before DrawKanaReading runs and which the codes "^^" and "@@"
 * switch. While ReadingCopy is set, drawing also fills a plain-text copy.
 */
#include "toolkit/ReadingPictures.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingBrackets.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Null means no plain-text copy is wanted; appendPlain then does nothing.
ReadingPlainCopy* ReadingCopy = nullptr;
// Collects the kana DrawKanaReading draws, without brackets or marks. Nothing here empties it, so
// it grows over successive calls.
QString DrawnKanaText;
bool KatakanaCompound = false;

// Notes where a run starts in the plain text. F = 0 stands for "not started", so a second call
// before EndItalicEtc keeps the first start. A negative index switches the recording off.
void BeginItalicEtc(QList<TItalicEtc>& runs, int& index, int offset, int textLength) {
    if (index < 0) return;
    while (runs.size() <= index) runs.append(TItalicEtc{});
    if (runs[index].F == 0) runs[index].F = textLength + offset;
}

// Closes the run opened by BeginItalicEtc and puts an empty one behind it for the next. L receives
// a text position computed like F, not the distance between the two. Without an opened run nothing
// changes, and entries beyond the new one are cut off.
void EndItalicEtc(QList<TItalicEtc>& runs, int& index, int offset, int textLength) {
    if (index < 0 || index >= runs.size() || runs[index].F <= 0) return;
    runs[index].L = textLength + offset;
    ++index;
    runs.resize(index + 1);
    runs[index] = TItalicEtc{};
}

namespace {

bool isVowel(QChar c) { return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o'; }
// A null QChar matches no set, because the loop stops at the terminator; the parser relies on this
// when it looks past the end of a reading.
bool isOneOf(QChar c, const char* set) {
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p)) return true;
    return false;
}

void strange(QChar c, QStringView reading) {
    ReportReadingMessage(QStringLiteral("Strange symbol: ") + c + QStringLiteral(" in ") + reading.toString());
}

void appendPlain(const QString& s) {
    if (ReadingCopy) ReadingCopy->Text += s;
}

}  // namespace

// Reads the romaji from left to right with up to two letters of look-ahead and writes codes of
// exactly two characters, which is what lets DrawKanaReading step through them in pairs. "tokyo:"
// becomes "to", "ki", "xo", "qu": the small kana after a consonant with "y" is a code of its own,
// and so is the long vowel.
QString ParseKanaReading(QStringView r) {
    QString out;
    const qsizetype n = r.size();
    // Positions outside the reading give a null character, so look-ahead and the look back at the
    // apostrophe need no bounds checks.
    auto at = [&](qsizetype i) { return i >= 0 && i < n ? r[i] : QChar(); };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = r[i];
        const QChar n1 = at(i + 1), n2 = at(i + 2);
        // A code that needs a vowel after the letters read so far; a reading
        // cut short there is reported instead of leaving half a code.
        auto withVowel = [&](const QString& head, QChar vowel, qsizetype pass) {
            // On failure only one character is passed over, so the letters after it are tried
            // again by themselves: "ky" at the end reports "k" and then "y".
            if (!isVowel(vowel)) {
                strange(c, r);
                i += 1;
                return;
            }
            out += head + vowel;
            i += pass;
        };
        if (c == u' ') {
            ++i;
        } else if (c == u'&') {
            out += QStringLiteral("wi");
            i += 2;
        } else if (c == u'\'') {
            // After "n" the apostrophe only separates: "kan'i" gives "ka", "yi", " i", the "n"
            // having already written its code. Anywhere else it stands for the small tsu, code
            // "ye".
            if (at(i - 1) != u'n') out += QStringLiteral("ye");
            ++i;
        } else if (isOneOf(c, "()[]")) {
            // A bracket is doubled to fill a two-character code. One that arrives doubled already
            // is taken as a single bracket.
            out += c;
            out += c;
            i += n1 == c ? 2 : 1;
        } else if (c == u':') {
            out += QStringLiteral("qu");
            ++i;
        } else if (c == u'@' || c == u'^') {
            out += c;
            out += c;
            ++i;
        } else if (isOneOf(c, "bghkpqrvwxyX")) {
            // The first of two consonants becomes the small tsu and only that letter is consumed:
            // "gakki" gives "ga", "ye", "ki". The second letter of a plain syllable is copied
            // without a vowel check; NotationToKana reports a code it does not know.
            if (isOneOf(n1, "gkp")) {
                out += QStringLiteral("ye");
                ++i;
            } else if (n1 == u'y') {
                withVowel(QString(c) + QStringLiteral("ix"), n2, 3);
            } else if (n1.isNull() || n1 == u' ') {
                strange(c, r);
                ++i;
            } else {
                out += c;
                out += n1;
                i += 2;
            }
        } else if (isVowel(c)) {
            // A lone vowel gets a blank in front to keep the code two characters long.
            out += u' ';
            out += c;
            ++i;
        } else if (c == u'c') {
            if (n1 == u'h' && n2 == u'i') {
                out += QStringLiteral("ti");
                i += 3;
            } else if (n1 == u'h') {
                withVowel(QStringLiteral("tix"), n2, 3);
            } else {
                strange(c, r);
                ++i;
            }
        } else if (c == u'd' || c == u't') {
            // "tU" and "dU" are the loan-word syllables: in a katakana word "tU" becomes "to" with
            // the small "Xu", elsewhere plain "tu".
            if (n1 == u'U') {
                out += c;
                out += KatakanaWord ? QStringLiteral("oXu") : QStringLiteral("u");
                i += 2;
            } else if (n1 == u'c' || n1 == u't') {
                // The "t" of "tch" doubles the next consonant just as in "tt", so "matcha" gives
                // "ma", "ye", "ti", "xa".
                out += QStringLiteral("ye");
                ++i;
            } else if (n1 == u's') {
                out += QStringLiteral("tu");
                i += 3;
            } else {
                withVowel(QString(c), n1, 2);
            }
        } else if (c == u'f') {
            // "fu" has a kana of its own; the other vowels follow "hu" as small ones, so "fa"
            // gives "hu", "Xa".
            if (n1 == u'u') out += QStringLiteral("hu"), i += 2;
            else withVowel(QStringLiteral("huX"), n1, 2);
        } else if (c == u'j') {
            if (n1 == u'i') out += QStringLiteral("zi"), i += 2;
            else withVowel(QStringLiteral("zix"), n1, 2);
        } else if (c == u'm') {
            if (isOneOf(n1, "bmp")) {
                // Before b, m or p the "m" is the syllabic n, written with the same code as a
                // final "n": "kampai" gives "ka", "yi", "pa", " i".
                out += QStringLiteral("yi");
                ++i;
            } else if (n1 == u'y') {
                withVowel(QStringLiteral("mix"), n2, 3);
            } else {
                withVowel(QStringLiteral("m"), n1, 2);
            }
        } else if (c == u'n') {
            // An "n" joins a following vowel or "y"; at the end or before anything else it is the
            // syllabic n. "konnichi" therefore gives "ko", "yi", "ni", "ti".
            if (i == n - 1) {
                out += QStringLiteral("yi");
                ++i;
            } else if (isVowel(n1)) {
                out += c;
                out += n1;
                i += 2;
            } else if (n1 == u'y') {
                withVowel(QStringLiteral("nix"), n2, 3);
            } else {
                out += QStringLiteral("yi");
                ++i;
            }
        } else if (c == u's' || c == u'z') {
            if (n1 == u'h') {
                // "shi" is "si", and the other vowels follow it as small kana: "sha" gives "si",
                // "xa".
                if (n2 == u'i') out += QString(c) + u'i', i += 3;
                else withVowel(QString(c) + QStringLiteral("ix"), n2, 3);
            } else if (n1 == u's') {
                out += QStringLiteral("ye");
                ++i;
            } else {
                withVowel(QString(c), n1, 2);
            }
        } else if (c == u'и' || c == u'й') {
            out += QStringLiteral(" i");
            ++i;
        } else if ((c == u'I' || c == u'V') && n1 == c) {
            i += 2;  // marks of decoded parts that draw no kana
        } else if (!c.isLetterOrNumber() && n1 == c) {
            // A doubled mark of kana codes (",,", "||"): drawn as the mark.
            out += c;
            out += c;
            i += 2;
        } else {
            strange(c, r);
            i += 2;
        }
    }
    // The codes are also left in the shared buffer, so each parse replaces the result of the one
    // before.
    SyllableBuffer = out;
    return out;
}

namespace {

// Vertical room left under a kana inside its square of size s.
double kanaDrop(const QString& code, double s, bool katakana) {
    // A smaller drop places the kana lower. The katakana long-vowel bar needs half the square:
    // with s = 40 and a bar 4 high, dy in drawKanaFromFont is 40 - 4 - 20 = 16, near the middle.
    // Small kana sit lower than the general case.
    if (code == QLatin1String("qu") && katakana) return s / 2;
    if (code == QLatin1String("ye") || code.startsWith(QLatin1Char('X'))) return s / 10;
    if (code == QLatin1String("he") || code == QLatin1String("be") || code == QLatin1String("pe") ||
        (code == QLatin1String("tu") && !katakana) || (code == QLatin1String("ro") && katakana))
        return s / 6;
    return s / 8;
}

void drawKanaFromFont(ImageSurface& image, const QString& kana, const QString& code, double x, double y,
                      QRgb colour) {
    const double s = CurrentTextSize;
    QFont font = CurrentFontAndColor.Font.toQFont();
    font.setPixelSize(std::max(1, int(std::lround(s))));
    QPainterPath path;
    path.addText(0, 0, font, kana);
    // The box of the inked outline, not the font's own advance, decides the place, so glyphs with
    // uneven side room are still centred in the square.
    const QRectF box = path.boundingRect();
    double dy = s - box.height() - kanaDrop(code, s, KatakanaSection);
    // Without desktop composition the kana sit a little lower, as the sheets do.
    if (!IsThisAero()) dy *= 1.05;
    SceneGuard scene(image);
    QPainter* p = scene.painter();
    if (!p) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->translate(x + (s - box.width()) / 2 - box.left(), y + dy - box.top());
    p->fillPath(path, QColor::fromRgba(colour));
    p->restore();
}

// A bracket between the kana: lines with serifs or arcs in the less
// important colour (Kana separators such as "・" are written in the font).
// Returns the text it stands for in the plain-text copy.
QString drawBracket(ImageSurface& image, int& x, int y, QChar bracket, QRgb colour) {
    const double h = CurrentTextSize;
    if (bracket == u'(' || bracket == u')' || bracket == u'[' || bracket == u']') {
        SceneGuard scene(image);  // no bitmap: only the place moves on
        return PaintReadingBracket(image.painter(), bracket, x, y, h,
                                   DisplayFontsAndColors.Colors[dcLessImportantColor], WorkScale);
    }
    // Other marks use the surface's font at the kana size and the caller's colour. The old font is
    // put back after drawing, while the width is measured with f.
    QFont f = image.Font;
    f.setPixelSize(std::max(1, int(std::lround(h))));
    const QFont saved = image.Font;
    image.Font = f;
    FillTextOnCanvas(image, QString(bracket), colour, x, y);
    image.Font = saved;
    x += int(std::ceil(QFontMetricsF(f).horizontalAdvance(bracket)));
    return QString(bracket);
}

}  // namespace

void DrawKanaReading(int source, ImageSurface& image, int& x, int y, QStringView reading, QRgb colour) {
    // Cleared before the empty test so that an empty reading does not leave the codes of the
    // previous one behind.
    SyllableBuffer.clear();
    if (reading.isEmpty()) return;
    const QString codes = ParseKanaReading(reading);
    const bool sheets = source == GlyphSourceSheets || DrawThisAsBitmap;
    const bool hiraganaChosen = CurrentTranscriptionSettings.B_hiragana();
    // An odd character left at the end is ignored, so codes[1] below exists in every round.
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
        const QString code = codes.mid(i, 2);
        // The switch outlasts this call: KatakanaSection is not restored here, so a caller that
        // needs its old script must save it, as DrawReadingAsKana does.
        if (code == QLatin1String("^^")) {
            KatakanaSection = true;
            continue;
        }
        if (code == QLatin1String("@@")) {
            KatakanaSection = false;
            continue;
        }
        // Two equal characters that are no letters are a doubled mark from ParseKanaReading. They
        // go to the plain copy but not to DrawnKanaText.
        if (code[0] == code[1] && !code[0].isLetterOrNumber() && code[0] != u' ') {
            const QChar mark = code[0] == u'|' ? QChar(u'・') : code[0];
            appendPlain(drawBracket(image, x, y, mark, colour));
            continue;
        }
        const int cp = NotationToKana(code);  // reports a code outside the table
        if (cp == 0) continue;
        const QString kana = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        appendPlain(kana);
        DrawnKanaText += kana;
        if (sheets) {
            const int cell = KanaSheetSizeFor(CurrentTextSize);
            // Only the 12-pixel cell is moved down, by half the size increase rounded down: an
            // increase of 5 gives 2.
            const int lower = cell == 12 && TextSizeIncrease >= 2 ? TextSizeIncrease / 2 : 0;
            if (KanaSheetCell(code) < 0) {
                // A kana the sheets have no cell for (￥, ※ ...): said, and a
                // stand-in picture keeps the syllable's place.
                ReportReadingMessage(QStringLiteral("Wrong syllable: ") + code);
                DrawKanaSheetFallback(image, x, y + lower, cell, KatakanaSection, colour);
            } else {
                DrawKanaFromSheet(image, code, x, y + lower, cell, KatakanaSection, colour);
            }
            // Sheet pictures get one pixel of space between them; kana from the font do not.
            x += int(std::lround(CurrentTextSize)) + 1;
        } else {
            drawKanaFromFont(image, kana, code, x, y, colour);
            x += int(std::lround(CurrentTextSize));
            // Narrow hiragana pull the next kana closer: at size 40 "ku" takes back 8 pixels and
            // the others 4. The test looks at the chosen script, not at KatakanaSection.
            if (hiraganaChosen) {
                if (code == QLatin1String("ku")) x -= int(std::lround(CurrentTextSize / 5));
                else if (code == QLatin1String("gu") || code == QLatin1String("si") || code == QLatin1String("zi") ||
                         code == QLatin1String("to"))
                    x -= int(std::lround(CurrentTextSize / 10));
            }
        }
    }
}

void DrawReadingAsKana(int source, ImageSurface& image, int& x, int y, QStringView reading, bool katakana,
                       QRgb colour) {
    // The script is replaced in a copy, so TranscribeReading prepares the reading for kana
    // whatever script the user chose and the global settings stay untouched.
    TranscriptionSettings settings = CurrentTranscriptionSettings;
    settings.Script = katakana ? TranscriptionScript::Katakana : TranscriptionScript::Hiragana;
    const QString prepared = TranscribeReading(reading, 0, settings);
    const bool callerSection = KatakanaSection;
    const bool startSection = katakana || KatakanaWord;
    KatakanaSection = startSection;
    ReadingParts parts;
    ReadingNumbers numbers;
    DecodeReadingParts(prepared, parts, numbers);
    // Set a second time because decoding can switch the flag through "^" and "@"; drawing must
    // begin with the script the reading started in.
    KatakanaSection = startSection;
    for (const QString& part : parts)
        if (!part.isEmpty()) DrawKanaReading(source, image, x, y, part, colour);
    KatakanaSection = callerSection;
}

// ------------------------------------------------------------ lists of readings

namespace {

bool isReadingLetter(QChar c) { return c.isLetter() || c == u' ' || c == u'-' || c == u':' || c == u'\''; }

void writeText(ImageSurface& image, int& x, int y, const QString& text, const QFont& font, QRgb colour) {
    if (text.isEmpty()) return;
    const QFont saved = image.Font;
    image.Font = font;
    FillTextOnCanvas(image, text, colour, x, y);
    image.Font = saved;
    x += int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QFont onePointLarger(const QFont& f) {
    // Qt gives no positive point size for a font sized in pixels, so such a font grows by one
    // pixel instead.
    QFont g = f;
    if (g.pointSizeF() > 0) g.setPointSizeF(g.pointSizeF() + 1);
    else g.setPixelSize(g.pixelSize() + 1);
    return g;
}

bool isParticle(const QString& r) {
    static const char* const particles[] = {"no",   "ni",   "de",    "ga",    "ha",    "kara", "made",
                                            "wo",   "to",   "suru",  "shite", "shita", "taru"};
    for (const char* p : particles)
        if (r == QLatin1String(p)) return true;
    return false;
}

// One reading of a list in kana mode: the marks before it, its letters, its
// script and the mark after it. A "." (the okurigana mark of a kun reading)
// or any other character no reading is made of ends a reading and is passed
// over, so the stem and the okurigana are written one after the other.
struct KanaReadingStep {
    QString marksBefore;  // of "!", "(", "/", "[", "~"
    QString reading;      // the letters, with "hha" and "n'" mended
    bool katakana = false;
    bool smallTsu = false;  // a single consonant in brackets: "(t)"
    QChar markAfter;        // ")", "/" or "]"; a comma is left to the text run
    bool blankAfter = false;
};

// Consumes one reading from position i and moves i on by at least one character while i < n, which
// is what lets the callers' loops end. The parts are taken in a fixed order: marks, hyphens and
// quotes, letters, closing mark, blank.
KanaReadingStep readKanaStep(const QString& readings, qsizetype& i, bool& previousEndedWithHyphen) {
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    const qsizetype n = readings.size();
    const qsizetype start = i;
    KanaReadingStep s;
    while (i < n && isOneOf(readings[i], "!(/[~")) s.marksBefore += readings[i++];
    while (i < n && (readings[i] == u'-' || readings[i] == u'"' || readings[i] == u'«' || readings[i] == u'»' ||
                     readings[i] == u'“' || readings[i] == u'”')) {
        // A hyphen standing before the letters counts like one that ended the previous reading.
        // Quotes are dropped.
        previousEndedWithHyphen = previousEndedWithHyphen || readings[i] == u'-';
        ++i;
    }
    while (i < n && isReadingLetter(readings[i])) s.reading += readings[i++];
    const bool endsWithHyphen = s.reading.endsWith(QLatin1Char('-'));
    // One "h" is removed at the first "hha" only. In a katakana word the letters stay as they are.
    if (!KatakanaWord) {
        const qsizetype h = s.reading.indexOf(QLatin1String("hha"));
        if (h >= 0) s.reading.remove(h, 1);
    }
    // Keeps "n" apart from a vowel or "y" after a blank or hyphen: "hon ya" becomes "hon' ya". If
    // the two were joined without the apostrophe, "honya" would parse as "ho", "ni", "xa".
    for (qsizetype k = 0; k + 2 < s.reading.size(); ++k)
        if (s.reading[k] == u'n' && isOneOf(s.reading[k + 1], " ()[]-") &&
            (isVowel(s.reading[k + 2]) || s.reading[k + 2] == u'y'))
            s.reading.insert(++k, QLatin1Char('\''));
    s.katakana = KatakanaWord || KatakanaCompound;
    // With katakana chosen, everything is katakana except a particle after a hyphen, which keeps
    // the script of the flags above. The TildaDrawing test comes last because it overrules both.
    if (t.B_katakana())
        s.katakana = previousEndedWithHyphen && isParticle(s.reading.trimmed()) ? s.katakana : true;
    if (TildaDrawing) s.katakana = false;
    // For "(t)" the "(" is already in marksBefore and the ")" still lies at i, so this test must
    // run before markAfter consumes it.
    s.smallTsu = s.reading.size() == 1 && isOneOf(s.reading[0], "bcdgkpst") && i < n && readings[i] == u')';
    // Replaced only now, since the particle test above needs the value from the previous reading.
    previousEndedWithHyphen = endsWithHyphen;
    if (i < n && isOneOf(readings[i], ")/]")) s.markAfter = readings[i++];
    // Blanks after the letters were read as part of the reading, so this one can only follow a
    // closing mark.
    if (i < n && readings[i] == u' ') {
        s.blankAfter = true;
        ++i;
    }
    if (i == start) ++i;  // a character no reading is made of
    return s;
}
}  // namespace

// Draws a whole list. In kana mode commas and semicolons go through the text branch and readings
// through readKanaStep; otherwise the list is written as text runs. "_" separates the seldom
// readings in both modes.
void DrawReadingsText(ImageSurface& image, int& x, int y, const QString& readings, QRgb colour, const QFont& font,
                      double size, bool keepFont) {
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    const bool kanaMode = t.B_hiragana() || t.B_katakana();
    const int source = BoF[BoFCount - 1];
    const bool sheets = source == GlyphSourceSheets || DrawThisAsBitmap;
    // Quotes are used only outside kana mode, and only around the "_" word; the first opening and
    // last closing quote are not written here.
    const QString open = kanaMode ? QString() : QuoteOpen;
    const QString close = kanaMode ? QString() : QuoteClose;
    // Colour 0 keeps the surface's own colours, and the ink is then its fill colour.
    if (colour != 0) image.FillColor = image.StrokeColor = colour;
    const QRgb ink = image.FillColor;
    // A list that starts with "[" has all its sheet kana moved down by this amount, not only those
    // in the bracket.
    const int lowered = readings.startsWith(QLatin1Char('[')) && kanaMode && sheets
                            ? int(std::lround(size)) - ScaleInt(10)
                            : 0;
    const qsizetype n = readings.size();
    qsizetype i = 0;
    bool previousEndedWithHyphen = false;
    while (i < n) {
        const QChar c = readings[i];
        if (c == u'_') {
            writeText(image, x, y, close + QLatin1Char(','), font, ink);
            const QString word = RussianData ? QStringLiteral("  реже  ") : QStringLiteral("  seldom  ");
            QFont seldom = AlsoAndSeldomFont.Font.toQFont();
            const int drop = FontBaselineOffset(font, seldom) + ScaleInt(1);
            writeText(image, x, y + drop, word, seldom, ReadingsInCompoundsFont.Color);
            writeText(image, x, y, open, ReadingsInCompoundsFont.Font.toQFont(), ink);
            if (kanaMode && ReadingCopy) {
                ReadingCopy->Text += RussianData ? QStringLiteral(", реже ") : QStringLiteral(", seldom ");
                const int len = int(ReadingCopy->Text.size());
                // The offset leads back from the end of the text to the first letter of the word:
                // ", seldom " has nine characters, so -7 points behind the comma and blank. ",
                // реже " has seven, hence -5. The run ends after the trailing blank.
                BeginItalicEtc(ReadingCopy->Italic, ReadingCopy->ItalicIndex, RussianData ? -5 : -7, len);
                EndItalicEtc(ReadingCopy->Italic, ReadingCopy->ItalicIndex, 0, len);
            }
            ++i;
            continue;
        }
        if (kanaMode && c != u',' && c != u';') {
            const double savedSize = CurrentTextSize;
            const TFontAndColor savedCurrent = CurrentFontAndColor;
            // DrawKanaReading takes its size and font from these globals. They are put back after
            // each reading unless keepFont is set, in which case the caller finds them changed.
            CurrentTextSize = size;
            CurrentFontAndColor.Font.Family = font.family();
            CurrentFontAndColor.Font.Size = size;
            const KanaReadingStep step = readKanaStep(readings, i, previousEndedWithHyphen);
            // Marks before the reading, one point larger and a little higher.
            for (const QChar m : step.marksBefore) {
                int my = y - ScaleInt(4);
                if (m == u'~' && (font.family().endsWith(QLatin1String("Mincho")) ||
                                  font.family().endsWith(QLatin1String("Gothic"))))
                    my += int(std::lround(size * 2 / 5));
                writeText(image, x, my, QString(m), onePointLarger(font), ink);
                x += ScaleInt(2);
                if (m == u'(') appendPlain(QStringLiteral("（"));
                else if (m == u'/') appendPlain(QStringLiteral("／"));
            }
            KatakanaSection = step.katakana;
            if (step.smallTsu) {
                // The apostrophe is the notation ParseKanaReading turns into the small tsu; the
                // bare consonant would be reported as strange.
                DrawKanaReading(source, image, x, y + lowered, u"'", ink);
            } else if (!step.reading.trimmed().isEmpty()) {
                ReadingParts parts;
                ReadingNumbers numbers;
                DecodeReadingParts(step.reading, parts, numbers);
                // Set again because decoding may have switched the script.
                KatakanaSection = step.katakana;
                DrawKanaReading(source, image, x, y + lowered, parts[0], ink);
            }
            if (!step.markAfter.isNull()) {
                const QChar m = step.markAfter;
                writeText(image, x, y, QString(m), onePointLarger(font), ink);
                // The plain copy writes a slash after a reading as ", ", while the picture keeps
                // the slash.
                if (m == u'/') appendPlain(QStringLiteral(", "));
                else if (m == u')') appendPlain(QStringLiteral("）"));
                else appendPlain(QString(m));
                // Sheet cells fill their square to the edge: the bracket would touch the next kana.
                if (sheets && (m == u')' || m == u']')) x += ScaleInt(2);
            }
            if (step.blankAfter) x += int(std::ceil(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '))));
            if (!keepFont) {
                CurrentTextSize = savedSize;
                CurrentFontAndColor = savedCurrent;
            }
            continue;
        }
        // Text: a run of the characters a reading list is written with.
        QString run;
        while (i < n) {
            const QChar ch = readings[i];
            // In kana mode the run starts at a comma or semicolon and takes only those and blanks,
            // so the next reading is left to readKanaStep.
            if (ch == u'_' || (kanaMode && run.size() > 0 && ch != u',' && ch != u';' && ch != u' ')) break;
            // Quotes of either language and long-vowel marks written already belong to the text.
            if (!(ch.isLetterOrNumber() || ch.isMark() || isOneOf(ch, "' ,;-:[]()~/.\"") || ch == u'«' || ch == u'»' ||
                  ch == u'“' || ch == u'”')) {
                ++i;
                continue;
            }
            // A colon becomes a long-vowel mark only directly after a vowel in the same run, as in
            // "to:"; elsewhere it stays a colon.
            if (ch == u':' && !run.isEmpty() && QStringLiteral("aiueoаиуэояюё").contains(run.back()))
                run += QChar(LongVowelMark(0));
            else
                run += ch;
            ++i;
        }
        if (kanaMode) {
            for (QChar ch : run) {
                if (ch == u',') appendPlain(QStringLiteral(", "));
                else if (isOneOf(ch, "()[]")) appendPlain(QString(ch));
            }
        }
        writeText(image, x, y + ScaleInt(1), run, font, ink);
    }
    // Both flags end false whatever they were on entry, so KatakanaWord has to be set anew before
    // each list that needs it.
    KatakanaSection = false;
    KatakanaWord = false;
}

// The text counterpart of DrawReadingsText in kana mode: nothing is drawn, and KatakanaSection is
// given back as found. KatakanaWord is read but not cleared.
QString ReadingsTextInKana(const QString& readings) {
    const bool callerSection = KatakanaSection;
    QString out;
    bool previousEndedWithHyphen = false;
    const qsizetype n = readings.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = readings[i];
        if (c == u'_') {
            out += QLatin1Char(',') + (RussianData ? QStringLiteral("  реже  ") : QStringLiteral("  seldom  "));
            ++i;
        } else if (c == u',' || c == u';') {
            while (i < n && isOneOf(readings[i], ",; ")) out += readings[i++];
        } else {
            const KanaReadingStep step = readKanaStep(readings, i, previousEndedWithHyphen);
            out += step.marksBefore;
            KatakanaSection = step.katakana;
            if (step.smallTsu) {
                out += QChar(step.katakana ? u'ッ' : u'っ');
            } else if (!step.reading.trimmed().isEmpty()) {
                ReadingParts parts;
                ReadingNumbers numbers;
                DecodeReadingParts(step.reading, parts, numbers);
                // As in drawing, decoding may have moved the flag, and KanaCodesToText follows it
                // with the step's own script.
                KatakanaSection = step.katakana;
                out += KanaCodesToText(parts[0]);
            }
            if (!step.markAfter.isNull()) out += step.markAfter;
            if (step.blankAfter) out += QLatin1Char(' ');
        }
    }
    KatakanaSection = callerSection;
    return out;
}

// Adds the extra width that one position of a kun reading needs, looking only at that character
// and the next; from column 13 on nothing is added. Called for each position of "to(ru)" below
// that column, it counts 3 before "(", 1 for "ru" and 2 for ")", so 6.
void CountKunExtraWidth(QStringView r, int position, int column, int& count) {
    if (column >= 13 || position < 0 || position >= r.size()) return;
    const QChar c = r[position];
    const bool hasNext = position + 1 < r.size();
    const QChar n = hasNext ? r[position + 1] : QChar();
    // A syllable that ends the reading gets no extra: in "kuru" the "ku" counts 1 and the final
    // "ru" nothing.
    const bool nextIsLast = position + 1 == r.size() - 1;
    // However many of these conditions hold, they add 1 together; the bracket amounts below come
    // on top.
    if ((c == u'i' && n != u':' && n != u'j') || (c == u':' && !isOneOf(n, ")]i")) || n == u'i' ||
        (isOneOf(c, "fkr") && (n == u'u' || n == u'y') && !nextIsLast) ||
        ((c == u'(' || c == u'[') && isOneOf(n, "bfhjkpty")) || ((c == u'o' || c == u'u') && n == u'-'))
        ++count;
    if (c == u')') count += 2;
    if (n == u'(') count += 3;
}
