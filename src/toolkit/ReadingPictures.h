#pragma once
// Readings drawn as kana pictures, syllable by syllable, when the
// transcription settings choose hiragana or katakana: from the kana sheets
// (toolkit/GlyphSheets.h) or from the font as filled outlines placed in a
// square of the text size, so every kana lines up with its neighbours
// whatever the font. DrawReadingsText draws a whole list of readings with
// its separators, brackets and the word "seldom", in romaji, Cyrillic or kana.
//
// While they draw, both keep the plain text of what they drew: every kana
// goes to DrawnKanaText, and, while a view has set ReadingCopy, to its
// plain-text copy with the italic runs.
//
// A character the parser does not know ("Strange symbol: ") and a code
// outside the kana tables ("Wrong syllable: ") are reported through
// ReportReadingMessage (toolkit/Syllables.h); drawing goes on with the next
// character. A code the kana sheets have no cell for is reported the same
// way and drawn from a stand-in square of the sheet.

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringView>

class ImageSurface;
class QFont;

// Start and end offsets of an italic run in a view's plain-text copy.
struct TItalicEtc {
    int F = 0;
    int L = 0;
    bool operator==(const TItalicEtc&) const = default;
};

// The plain-text copy a view builds while readings are drawn in kana.
struct ReadingPlainCopy {
    QString Text;
    QList<TItalicEtc> Italic{TItalicEtc{}};
    int ItalicIndex = 0;
};
// Set by a view around its drawing; null: no copy is kept.
extern ReadingPlainCopy* ReadingCopy;

// Every kana drawn, appended in order (the word dictionary reads it).
extern QString DrawnKanaText;
// The compound being drawn has a katakana meaning ("^" + one character + "@").
extern bool KatakanaCompound;

// When Runs[Index].F is 0, it becomes textLength + Offset.
void BeginItalicEtc(QList<TItalicEtc>& runs, int& index, int offset, int textLength);
// When Runs[Index].F is above 0: Runs[Index].L becomes textLength + Offset,
// Index moves on and a cleared record is added for it.
void EndItalicEtc(QList<TItalicEtc>& runs, int& index, int offset, int textLength);

// Reads a reading (the internal notation or kana codes) into drawing-form
// kana codes, two characters each ("gakko:" -> "ga ye ko qu", without the
// blanks), brackets and the marks "^", "@" doubled. Unknown characters are
// reported and skipped. Also leaves the result in SyllableBuffer.
QString ParseKanaReading(QStringView reading);

// Draws reading from x at y and advances x: from the sheets when source is 5
// (GlyphSourceSheets) or DrawThisAsBitmap is set, else from the font of
// CurrentFontAndColor, at CurrentTextSize. "^^" and "@@" switch
// KatakanaSection, which stays as the reading left it.
void DrawKanaReading(int source, ImageSurface& image, int& x, int y, QStringView reading, QRgb colour);

// A stored reading (the internal notation) drawn as kana, the way
// ReadingToKanaText writes it out: hiragana, or katakana when katakana is
// true or KatakanaWord is set; parts after a kanji number follow on.
// KatakanaSection is left as it was.
void DrawReadingAsKana(int source, ImageSurface& image, int& x, int y, QStringView reading, bool katakana,
                       QRgb colour);

// Draws a list of readings ("kami, shin_jin"; "_" starts the rarer ones)
// and advances x. Kana mode when hiragana or katakana is chosen, else text
// with QuoteOpen/QuoteClose around the rarer readings. colour 0 keeps the
// image's fill colour. KatakanaSection and KatakanaWord are cleared at the end.
void DrawReadingsText(ImageSurface& image, int& x, int y, const QString& readings, QRgb colour, const QFont& font,
                      double size, bool keepFont = false);

// What DrawReadingsText draws in kana mode, written out as text: each
// reading's kana (hiragana, or katakana as the settings and the flags choose)
// with the marks and separators between them. "yasu.mu" gives やすむ: the
// okurigana mark only ends a reading. KatakanaSection is left as it was.
QString ReadingsTextInKana(const QString& readings);

// Adds to count the extra layout units the character at position of a kun
// reading needs (only for column below 13).
void CountKunExtraWidth(QStringView reading, int position, int column, int& count);
