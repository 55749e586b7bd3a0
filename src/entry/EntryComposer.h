#pragma once
// Turns the decoded arrays of one kanji into the lines the entry draws and
// the plain-text copy beside them: the header line of the copy, the kun
// readings with their translations and the numbered meanings. Headless: the
// frame paints the styled runs; tests read them and the copy directly.

#include "entry/EntryText.h"
#include "entry/KanjiRowDecoder.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>

enum class RunStyle {
    Kanji,            // a kanji glyph of a kun header
    LessImportantKanji,
    Kana,             // kana of a kun header (okurigana, prefix)
    Transcription,
    OnTranscription,  // a kun reading written like an On reading
    LessImportantTranscription,
    PaleOnTranscription,  // a less important reading written like an On reading
    VerbMark,
    Translation,
    LessImportant,    // grey translation text
    Italic,
    Latin,
    Stylistic,        // an italic label of a stylistic kind
    StylisticSegment, // a ">" segment: the translation's own font, the stylistic colour
    SubMeaningNumber,
    MeaningNumber,
    Meaning,
    MeaningItalic,
    Reading,          // quoted readings inside the meanings
    KanaReading,      // the same under kana transcription: the kana font, the readings' colour
    Unyielding,
    Comment,
    // Compound and name lines
    CompoundKanji,
    CompoundKana,
    CompoundTranscription,
    CompoundLessImpTranscription,
    CompoundKanaReading,          // a compound's reading in kana: the word's kana font, the readings' colour
    CompoundLessImpKanaReading,
    CompoundMeaning,
    CompoundItalic,
    CompoundStylistic,
    CompoundLessImportant,
    CompoundLessImportantItalic,  // italics of a less important meaning or part
    CompoundLatin,
    CompoundMeaningNumber,  // "1. " of a compound's senses: the compounds' translation font
    Rhomb,
    Triangle,
    UtilityDot,
    RefLabel,
    RefKanji,
    RefSlash,         // the grey stroke between alternative kanji of a reference
    RefTranscription, // the readings of a referenced word, in the reference colour
    NamesHeading,
    NamesReading,
    NamesKanaReading,  // name readings under kana transcription
    AlsoSeldom,
    // Tilde readings of word examples: in the tilde font, the kana one under
    // kana transcription; brackets without bold; grey in a grey meaning.
    Tilde,
    TildeKana,
    TildeBracket,
    TildeKanaBracket,
    GreyTilde,
    GreyTildeKana,
    GreyTildeBracket,
    GreyTildeKanaBracket,
    // The same in letters in the meanings section, where they keep the tilde
    // font's own size (kana use the kana styles above).
    MeaningTilde,
    MeaningTildeBracket,
    GreyMeaningTilde,
    GreyMeaningTildeBracket,
    Speaker,          // the loudspeaker after a reading; Text stays empty
    Arrow,            // a link arrow after folded text; Text stays empty
};
constexpr int RunStyleCount = int(RunStyle::Arrow) + 1;

struct EntryRun {
    QString Text;
    RunStyle Style = RunStyle::Translation;
    // Speaker runs: what the click pronounces (reading notation and the
    // written word, "$" at its end for a recorded word) and the hover text.
    QString SpeakerT = {};
    QString SpeakerW = {};
    QString SpeakerHint = {};
    // Tilde runs and compound readings in kana: the notation their
    // transcription hint shows (the kana reading's hint also takes the
    // speaker texts); tilde runs: the pixels the pen moves before and after
    // the run (brackets stand apart).
    QString TildeHint = {};
    int GapBefore = 0;
    int GapAfter = 0;
    // Arrow runs: what the arrow stands for (B further meanings, G the full
    // definition, R a reference, L a Latin name, T hidden readings).
    QChar ArrowType = {};
    // Arrows and the kanji of a reference to a word: the word a click opens.
    int ClickWord = 0;
    // Pixels the run stands lower than its row puts it (the kanji of a
    // reference after a sub-meaning).
    int Lower = 0;
    // The first kanji of a kun's references in the order they are written
    // (not the order their rows come in): "^+" lines their kanji up under it.
    bool FirstReferenceKanji = false;
    // Ink other than its style's (the kanji of a comment take the comment's); 0: the style's.
    QRgb Color = 0;
    // Pixels the pen moves over the run's text when it is not the text's
    // own width (-1): the comma between references steps a fixed amount.
    int Advance = -1;
    // The number of a compound's sub-meaning after one that ended with a
    // grammar code: the part goes on from the headword. Its tilde word is
    // not measured; without one it starts where the last tilde word ended.
    bool TildeMode = false;
    // A reference's label in a compound's meaning: the kanji places and kana
    // syllables of what it points to (-1 elsewhere). The line is broken
    // before a reference that would not fit by this reckoning.
    int ReferencePlaces = -1;
    // A comment's line breaks ("+"): the run starts that many lines lower,
    // at the comment's start x, or at the left edge (FromLeftEdge, "_").
    // CommentStart marks the comment's first run, whose x the breaks return to.
    int BreakBefore = 0;
    bool FromLeftEdge = false;
    bool CommentStart = false;
    // A comment that opens with "++": a kun edge (where a box or a column
    // may end) at the bottom of the row before this run's break.
    bool KunEdgeBefore = false;
    // Readings drawn as readings are everywhere (DrawReadingsText): Text is
    // the transcribed list, in kana pictures under kana transcription,
    // letters with their long-vowel marks otherwise, "_" as the word
    // "seldom"; in the style's font at its size. TildeHint is the hint.
    bool Readings = false;
    // A stylistic segment (">"): the kun's later lines start where it ends.
    bool LaterLinesFromEnd = false;
    // The stylistic label before a compound's meaning ("#label&"): the
    // meaning's text starts after it, and so do the rows it wraps onto.
    bool MeaningLabel = false;
};

// Pixels a kun's sub-meaning number of two digits stands left of a one-digit one.
constexpr int TwoDigitNumberShift = 6;

// The arrow run after text that a folded entry leaves out; plain gets " ⇨"
// (once: an arrow right after another adds nothing to the copy).
EntryRun ArrowRun(QChar type, int word, QString& plain);

// The speaker run after a reading.
EntryRun SpeakerRun(const QString& transcriptionSource, const QString& word, const QString& hint);

struct EntryLine {
    QList<EntryRun> Runs;
    // Continuation lines of a kun start at its translation; transcriptions
    // put below the header are centred under the written form.
    // Compound lines wrap under their meaning text.
    enum Kind { Header, Continuation, BelowHeader, MeaningLine, CompoundLine } LineKind = Header;
    QString text() const;  // the runs joined (tests and hints)
    int Word = 0;          // a compound line's word number (its arrows open it)
    // A kun's references drawn after a vertical bar right of its sub-meanings
    // BarFrom .. BarTo (BarTo 0: to the last), halfway down the bar.
    int BarFrom = 0;
    int BarTo = 0;
    // References on a line of their own ("+:" in the translation), moved
    // right until they end where the widest row of the translation ends.
    bool RightAligned = false;
    // A reference on a line of its own ("^+"): its kanji stand under the
    // first reference kanji of the kun, the label right-aligned before them.
    bool UnderFirstReference = false;
    // References placed on the kun's rows rather than on a row of their own:
    // "^!" from the left edge, halfway between the header's bottom and the
    // last row (on sub-meaning 2's row when there are two; 5 higher for
    // "^!^"); "^-" 10 after the end of the translation's first row.
    bool BelowHeaderAtLeft = false;
    bool RaisedBelowHeader = false;
    bool AfterFirstRow = false;
    // A kun header whose translation is "_" or holds "&_": its references
    // read on from the text before them, their labels in lower case.
    bool LowerReferenceLabels = false;
    bool WithoutTranslation = false;  // "_": the copy takes no "; " before the references
    // A kun header after the first whose translation ends with "_": its
    // reference kanji stand 2 lower.
    bool ReferenceKanjiLower = false;
    // A kun header with its transcription below it ("!!") whose translation
    // holds "&" or "+" before its last character: the translation starts 8
    // after the transcription's end.
    bool TranslationAfterBelowTranscription = false;
    // A kun header: its first run after the gap where the translation
    // starts (-1 elsewhere). References with nothing drawn from there
    // start 4 after it, and no higher than the header's bottom.
    qsizetype TranslationRunsFrom = -1;
    // A kun's line after "+" inside a numbered sub-meaning: it starts after
    // that number's width, under the sub-meaning's text.
    QString IndentNumber;
    // A compound whose meaning opens with "_": the meaning on a line of its own under the word.
    bool MeaningBelow = false;
    // A compound marked to show its whole meaning: a folded entry leaves none of it out.
    bool FullMeaning = false;
    // A compound's readings: in kana, and without square brackets (they
    // then start right at the word's gap and are parted by commas).
    bool KanaReadings = false;
    bool ReadingsWithoutBrackets = false;
    // A kun header's brackets. On the column's first line: the kun text of
    // the column's first slot, shown or hidden, holds "[", and the column
    // starts a pixel higher. A word of several kanji opens a
    // bracket before its other kanji: the header's row and what follows
    // stand 2 lower. Brackets were drawn in the kun (its written form or its
    // references): the next kun starts at least 6 further down.
    bool KunTextWithBracket = false;
    bool WordBracketLowers = false;
    bool KunWithBrackets = false;
    // A compound written with brackets around some of its kana: readings
    // under it stand 1 lower (3 in kana).
    bool WritingWithBrackets = false;
    // The first word marked with a rhomb in the last compound slot: a gap above it.
    bool RhombGap = false;
    // The usual name readings when there are no others: centred under "In names:".
    bool CenteredUnderHeading = false;
    // Where the rows this line wraps onto start; -1: where its kind's do.
    int WrapIndent = -1;
    // A comment beginning with "!" on the line: the "In compounds:" heading is hidden.
    bool HidesHeading = false;
    // A compound line's line in the plain-text copy, and that line as composed.
    int PlainLine = -1;
    QString PlainCopy;
};

// The tilde readings of `text`, word by word, in the tilde styles and the
// transcription's script, each with its hint; a blank after each. In the
// meanings section (inMeanings) letters keep the tilde font's size.
void AddTildeRuns(EntryLine& line, const QString& text, bool grey, QString& plain, bool inMeanings = false);

// The italic lead of the meaning composed last (or of the kanji's sole kun
// translation, or a meaning's "[!...]"): the compounds that follow leave the
// same italic label out of their meanings. Cleared by ComposeKuns.
extern QString CommonKursivToOmit;

// What the composition reads besides the decoded arrays.
struct ComposeContext {
    int KanjiCode = 0;
    bool KanaTranscription = false;
    bool NoSqBr = false;
    QString KanaBracketOpen;
    QString KanaBracketClose;
    bool RussianData = false;
    EntryOptions Options;
    // This kanji is shown in the concise format: the switch is on and its
    // Concise column is filled. The switch alone changes no reference.
    bool ConciseFormat = false;
};

// Services that TEntry fills with EntryCompounds; each defaults to doing
// nothing: compounds of a meaning slot and the references of a kun.
struct ComposeServices {
    std::function<void(int slot, QList<EntryLine>& lines, QStringList& plainText)> ShowCompounds;
    // The kun's lines are lines[first] (its header) to the end.
    std::function<void(const QString& kunText, QList<EntryLine>& lines, qsizetype first, QString& plainLine)>
        ShowKunReferences;
    // A comment between braces inside a translation: small kanji, kana
    // words and labelled references; plain comment text when unset.
    std::function<void(const QString& comment, EntryLine& line, QString& plainLine)> ShowComment;
};

// One kun reading as its header shows it.
struct KunHeader {
    bool Hidden = false;  // filtered out by the entry-format options
    bool HasBang = false;
    bool HasDoubleBang = false;
    bool LessImportant = false;
    QString PrefixKana;        // kana before the kanji ("~")
    QString WrittenWord;       // the kanji (and the other kanji of the word)
    bool OtherKanjiFirst = false;
    bool WordBracket = false;  // a "$" group opens a bracket before its kanji
    QString OkuriganaKana;     // notation; "&&" for the iteration mark
    QString TranscriptionSource;
    QString VerbMark;
    QString Suffix;
    // A "$" group with something else where its cell digit or kanji number
    // should be (or a quote left open): a data error.
    bool MalformedWordGroup = false;
};
KunHeader ParseKunHeader(const QString& kunText, int kanjiCode);

// Kun section: lines (one block per shown kun) and plain-text lines.
// Returns the text at fault when the notation holds something else where it
// needs digits (a word's cell or kanji number, an accent's number): the
// composition stops there. Empty when all went well.
QString ComposeKuns(const DecodedKanji& d, const ComposeContext& ctx, const ComposeServices& services,
                    QList<EntryLine>& lines, QStringList& plainText);

// Meanings section. heading receives the "In compounds:" caption (or the
// usage note that replaces it; empty when hidden); headingReadings the
// reading group drawn beside a usage note (empty when it has none).
void ComposeMeanings(const DecodedKanji& d, const ComposeContext& ctx, const ComposeServices& services,
                     QList<EntryLine>& lines, QString& heading, QStringList& plainText,
                     QString* headingReadings = nullptr);

// The heading is the usage note of meaning 1 ("@" and a code, no meaning 2);
// the notes "5" and "@" take the colour of the "In names:" heading.
bool UsageNoteHeading(const DecodedKanji& d);
bool UsageNoteInNamesColour(const DecodedKanji& d);

// First line of the plain-text copy.
struct HeaderLineInput {
    int KanjiCode = 0;
    QString Nick;          // KanjiArray nick as stored
    QString UserName;      // the user's name for a nick ending in "@"
    QString Onyomi;
    int Strokes = 0;
    int Utility = 0;
    QString ChineseText;   // shown Mandarin reading, empty when hidden
    bool Provisional = false;
    bool KanaTranscription = false;
    bool RussianData = false;
    // In kana: the On readings as drawing them into the entry's On image
    // wrote them out; null: written out here.
    QString KanaOn;
};
QString PlainTextHeaderLine(const HeaderLineInput& in);

// Adds a line to the copy with its blanks trimmed and collapsed.
void AddPT(QStringList& plainText, const QString& line);
