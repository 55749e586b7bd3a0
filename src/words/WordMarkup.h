#pragma once
// The markup of a word row as the word-entry renderer reads it: the writing
// (kana parts with kanji places and drawing codes), the reading variants and
// the meaning (a common label, up to 30 senses, and inside a sense the runs,
// comments, tilde readings, references and source readings).
//
// Everything here is text in, text out; layout and drawing are in
// WordEntryLayout. Fixed arrays of the stored format are enforced here: at
// most 11 kana parts and 6 kanji numbers per writing, 6 reading variants and
// 30 senses; anything past a limit is dropped, never written out of bounds.

#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace words {

inline constexpr int MaxReadingVariants = 6;
inline constexpr int MaxSenses = 30;

// ------------------------------------------------------------------ writing

struct WritingUnit {
    enum Kind { Kanji, Syllable, InlineReading, Bracket, Sign };
    Kind kind = Syllable;
    QString code;        // drawing-form syllable code, the bracket or sign character, or the inline notation
    int kanji = 0;       // Kanji: the kanji number
    bool katakana = false;
    QString plain;       // what the plain-text copy gets
    bool backStep = false;  // an "I" that is not the last of its part: the next unit moves back
};

struct DecodedWriting {
    QList<WritingUnit> units;
    int kanjiPlaces = 0;
    int kanaAmount = 0;  // KanaAmount of the kana parts
    bool katakanaWord = false;
    bool katakanaAtEnd = false;  // a "^" not switched off again by "@"
    bool hasHa = false;  // the writing holds the syllable "ha" (particle rule)
    QString text;        // the writing as plain text (kanji and kana)
    QList<qsizetype> hollowDots;  // where a "*" put its "・" into text
    // The word's own writing, as the history keeps it: kanji, kana and the
    // filled dot; brackets, signs and inline readings only dress the picture.
    QString writing() const {
        QString w;
        for (const WritingUnit& u : units)
            if (u.kind == WritingUnit::Kanji || u.kind == WritingUnit::Syllable ||
                (u.kind == WritingUnit::Sign && u.code == QLatin1String("|")))
                w += u.plain;
        return w;
    }
};

// asTarget: the writing of a reference target (its own katakana test).
DecodedWriting DecodeWriting(const QString& kana, const std::array<int, 4>& k, const QString& hyphens,
                             bool asTarget = false);

// Kanji places: 4..1 by the last non-zero K, 0 for a kana word; with K4 set,
// one more per pair of "#" in Kana.
int TangoWidth(const std::array<int, 4>& k, const QString& kana);
// Vowels, "(" and "[" of the 11 parts, and one per part ending in "n".
int KanaAmount(const std::array<QString, 11>& parts);
// Extra width of a Latin transcription for its narrow letters and brackets.
int ExtraPixels(const QString& p);

// InsertHyphens and ExpandReadingMarks: toolkit/ReadingTexts.h.

// ------------------------------------------------------------------ readings

struct ReadingVariant {
    QString notation;
    bool lessImportant = false;
};

// At most MaxReadingVariants; "*(" and "*$" end the list, "**" closes a less
// important variant, "*=" gives an alternative spelling used with Cyrillic or
// the "wa" choice.
QList<ReadingVariant> SplitReadingVariants(const QString& reading, const QString& hyphens,
                                           const TranscriptionSettings& settings);

// ------------------------------------------------------------------ meaning

struct MeaningContext {
    bool sampleRow = false;
    QString uc;            // capital positions (sample rows and rows that carry them)
    QString yo;            // "ё" positions (Russian edition)
    bool russianEdition = false;
    bool plainTextView = false;
    bool wideMaximised = false;  // a leading "_" is only skipped
};

struct ParsedMeaning {
    QString commonLabel;      // drawn once before the senses; empty for none
    QStringList senses;       // sense texts in the inner code (see SegmentSense)
    bool allLessImportant = false;
    bool katakanaMeaning = false;
    bool sensesBelow = false;  // a leading "_"
    // The meaning opened with a grammar code followed by "&" or a "#" label:
    // its tilde reading leads the senses.
    bool grammarOpened = false;
    QString text;              // the meaning after the whole-text marks
};

ParsedMeaning ParseMeaning(const QString& meaning, const MeaningContext& ctx);

// ------------------------------------------------------------------ sense text

struct SenseSegment {
    enum Kind { Run, Tilde, Reference, UsageMark, SourceReading };
    Kind kind = Run;
    QString text;              // Run/Tilde: the text; UsageMark/Reference: the label; SourceReading: shown text
    bool italic = false;
    bool latin = false;        // a Latin name
    bool shortLabel = false;   // a short italic label at the text's start
    bool labelColour = false;  // a short label drawn in the stylistic colour
    int stressLetter = 0;      // a stress mark over the n-th letter of the run's last word
    bool barAfterStress = false;  // a "|" follows the stress mark
    QChar code;                // Reference: the code character
    int target = 0;            // Reference: a word's Nomer (> 0) or minus a kanji number
    QString targetKana;        // Reference: quoted kana drawn before a kanji target (notation)
    QString targetKanaAfter;   // Reference: a second quoted kana, drawn after the kanji
    bool withTranscription = false;
    bool sameAsBefore = false;  // a second reference of the same code: ",  " instead of the label
    bool synonymList = false;   // Reference: one of a synonym or antonym list ("6", "7")
    int position = 0;           // Reference: where its "^" stands in the sense text, from 1
    bool afterBlank = false;    // Reference: a blank stands before its "^"
    bool barFollows = false;    // Run: it ended at a "|"
    QChar afterBar;             // Run: the character after that "|"
    bool endsInsideWord = false;  // Run: italic, and its closing "|" stands inside a word
};

struct SenseText {
    QList<SenseSegment> segments;
    bool lessImportant = false;
    bool opensWithBar = false;  // the text begins with "|": its ";" and "," break as blanks
};

// allLessImportant: the meaning began with "!".
SenseText SegmentSense(const QString& senseText, bool allLessImportant);

// The label of a reference code character c after "^" (and a digit d for "^^d").
QString ReferenceCodeLabel(QChar c, QChar digit);

}  // namespace words
