#pragma once
// One word entry laid out for drawing: the headword (kanji and kana with
// signs and brackets), the utility dot, the reading variants, and the
// numbered senses with their comments, labels, tilde readings and
// references, broken into lines inside the column width. The layout keeps
// what was placed where (glyphs, references, transcription areas, utility
// dots) for hit-testing, and the plain-text copy of the entry. Painting is a
// separate pass over the laid-out items, so a column paints only what is
// visible and a card or a test can paint into any QPainter.
//
// WordEntryLayout.cpp        fonts, the headword and its readings, samples,
//                            the whole entry's layout
// WordEntrySenses.cpp        sense texts broken into lines (labels, references,
//                            tilde readings)
// WordEntryPaint.cpp         painting the laid-out items
// WordEntryLayoutContext.h   what those files share

#include "words/FoundWords.h"
#include "words/WordMarkup.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QImage;
class QPainter;

namespace words {

// Fonts and colours of the word entries, taken from the display records.
struct WordFonts {
    // TildeBracket and TildeKanaBracket: the tilde fonts without bold, for
    // the brackets of a tilde reading. SampleTranslation and SampleItalic:
    // the translation and italic fonts a pixel smaller, for the meanings of
    // the samples under a sense. SenseNumber: the translation font made
    // smaller for the "N. " before a sense, drawn senseNumberDy lower.
    enum Role {
        Kanji,
        KanjiRef,
        Translation,
        Italic,
        Ref,
        Transcription,
        Kana,
        Tilde,
        TildeKana,
        Banner,
        TildeBracket,
        TildeKanaBracket,
        SampleTranslation,
        SampleItalic,
        SenseNumber,
        RoleCount
    };
    QFont font[RoleCount];
    std::optional<QFontMetricsF> metrics[RoleCount];
    QRgb color[RoleCount]{};
    double senseNumberDy = 0;
    QRgb kanjiColor = 0xFF000000;
    QRgb background = 0xFFE4F4E4;
    QRgb latinColor = 0xFFA81090;
    QRgb labelColor = 0xFF508555;
    QRgb lessImpTranscrColor = 0xFFA86868;
    QRgb lessImportantColor = 0xFF606060;
    QRgb rhombColor = 0xFF800000;

    static WordFonts current();
    const QFontMetricsF& fm(Role r) const { return *metrics[r]; }
    // Derives the sample fonts from the translation fonts and measures all.
    void measure();
};

struct LayoutOptions {
    double width = 600;             // the column's width in pixels
    bool plainTextView = false;
    bool cardMode = false;
    bool drillCard = false;         // the drill's full definition: no speaker, no utility dot
    bool utilityMarks = true;
    bool speakerIcons = false;
    bool transcriptionOnSpeaker = false;
    bool transcriptionHints = true;
    bool withoutReading = false;    // the drill's full definition with its reading hidden
    // A maximised window on a wide work area: a meaning's leading "_" no
    // longer sends its senses below the headword (see WideMaximised).
    bool wideMaximised = false;
    // The glyph choices of the word dictionary: its words' kanji and kana,
    // and those of its samples and links, from the sheets instead of the fonts.
    bool wordGlyphsFromSheets = false;
    bool linkGlyphsFromSheets = false;
    TranscriptionSettings transcription;
};

// A maximised window wider than 1000 scaled pixels has room beside the
// headword for senses that would otherwise start below it.
bool WideMaximised(bool maximised, int workAreaWidth);

// A reference target's row; false when the table lacks it.
using TargetLookup = std::function<bool(int nomer, WQType& row)>;

struct DrawItem {
    // Symbol: the cell `source` of the sign picture sheet, its top-left at (x, y).
    // Speaker: the loudspeaker of step `number` from x, its lines within the
    // box (x, y, x2, y2). Accent: the stress mark over letter `number` of the
    // last word of `text` drawn at x, in the item's font; y is its top.
    enum Kind { Text, Glyph, Line, Ellipse, Disc, Speaker, Arc, Symbol, Accent };
    Kind kind = Text;
    double x = 0, y = 0;     // top-left of the text or glyph; line start; arc's ellipse top-left
    double x2 = 0, y2 = 0;   // line end; ellipse size
    double from = 0, span = 0;  // Arc: degrees clockwise from three o'clock, as drawn on the screen
    // Drawn from the sheets in cells of this size (0: in the item's font):
    // a Glyph the kanji `number`, a Text the kana of the syllable `text`.
    int sheetCell = 0;
    int number = 0;
    QString kanaCode;
    bool katakana = false;
    QRect source;
    QString text;
    WordFonts::Role role = WordFonts::Translation;
    QRgb color = 0xFF000000;
};

struct CharArea {  // one drawn character of the headword
    double x = 0, y = 0, size = 0;
    int code = 0;  // kanji number, or the character's code point
    bool isKanji = false;
    bool continues = false;  // the first on a further line of a wrapped headword
};

struct ReferenceArea {  // a drawn reference target
    double x1 = 0, x2 = 0, y = 0, h = 0;
    int code = 0;  // > 0 a word's Nomer, < 0 minus a kanji number
};

struct HintArea {  // a transcription hint or a speaker icon right after it
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    QString tr;
    bool speaker = false;
};

struct UtilitySpot {
    double x = 0, y = 0, size = 0;
    int u = 0;
};

struct EntryLayout {
    QList<DrawItem> items;
    QList<CharArea> chars;
    QList<ReferenceArea> refs;
    QList<HintArea> hints;
    QList<UtilitySpot> marks;
    double height = 0;
    double next = 0;  // where the next row starts, from this one's top
    double widest = 0;
    int SpeakerIconSize = 0;  // side of the speaker icons drawn, 0 with none
    QString plain;    // the plain-text copy
    QString hepburn;  // the pronunciation text (reading with slashes and hyphens, "*$" when it is spoken as read)
    int nomer = 0;
    // The first line of transcriptions: its Y and line height (the drill
    // card places its reading toggle by them).
    double transcriptionLineY = 0;
    double transcriptionLineHeight = 0;
};

// Where a headword too wide for `room` (pixels from its left edge to the
// right margin) starts its further lines: ascending indices of the units that
// begin them, empty when it fits. `advances` are the units' pen moves.
QList<qsizetype> HeadwordLineBreaks(const QList<WritingUnit>& units, const QList<double>& advances, double room);

// A transcription too wide for `room` broken into lines: at blanks, else
// after a syllable, else where it must; the last line leaves `tail` free.
// Latin and Cyrillic lines are measured with their extra pixels.
QStringList BreakTranscription(const QString& text, const QFontMetricsF& fm, double room, double tail, bool kana);

// The samples of a section 2 word in the order they are read, and the one
// in turn: each sense takes the samples that belong to it as they come.
struct SampleQuery {
    QList<WQType> rows;
    qsizetype at = 0;
    bool eof() const { return at >= rows.size(); }
    const WQType& current() const { return rows[at]; }
    void next() { ++at; }
};

// Whether the sample in turn hangs under sense EN (a meaning of one sense
// takes every sample).
bool ThereIsExampleForThisMeaning(const SampleQuery& q, int EN, bool JustOneMeaning);

// samples: those of a section 2 word, drawn under their senses; the query
// is left past the samples drawn.
EntryLayout LayoutEntry(const WQType& w, const LayoutOptions& o, const WordFonts& f, const TargetLookup& lookup,
                        SampleQuery* samples = nullptr);

// A meaning run's colour while the master is in use: it shows the word's
// editing mark (Quality); 1 to 3 keep the run's own colour.
QRgb QualityRunColour(int quality, QRgb own);

// The pronunciation text of a word (see EntryLayout::hepburn).
QString WordHepburn(const WQType& w);

// The picture sheet of the writing signs ("!", "?", ";", ",", "I", "V") in
// black on transparent: word-row cells 24 high, sample-row cells 16 high.
const QImage& SignSheet();

// Paints the items of an entry whose top lies at `top`.
void PaintEntry(QPainter& p, const EntryLayout& e, const WordFonts& f, double left, double top);

}  // namespace words
