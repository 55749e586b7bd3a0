#pragma once
// Analysis of what the user types into the Reading and Meaning boxes: the
// rules of the Japanese sound system with their messages in three languages,
// the automatic choice of the On or Kun button, and the like-patterns that
// the reading condition searches (with the variant spellings of the same
// reading). Headless: the boxes pass their texts and states in and apply the
// results.

#include <QString>
#include <QStringList>

namespace search {

// Where the text comes from.
enum ReadingSource : int {
    SourceRadicalTable = 1,  // Reading box of the radical table
    SourceWordDictionary = 2,
    SourceClipboard = 3,
    SourceRenameBox = 4,     // Japanese name of a radical
    SourceDrill = 5,         // drill manual input
};

constexpr int MeaningErrorState = 20;

struct ReadingCheckContext {
    int source = SourceRadicalTable;
    int interfaceLanguage = 1;     // 1 English, 2 Russian, 3 Italian
    bool russianEdition = false;
    // Buttons before the check; the automatic choice starts from them.
    bool onPressed = false;
    bool kunPressed = false;
    bool kunEnabled = true;
    bool wordDictionaryFocused = false;  // no automatic choice while it has the focus
    bool searchWasFirst = false;         // the nothing-found panel's flag: keep the kana text
};

struct ReadingCheck {
    int ReadingErrorState = 0;  // 0 valid, 1..19 the rule broken
    QString ReadingErrorText;
    bool ReadingHoldsKanji = false;
    bool IsKana = false;
    QString KanaReading;      // kana converted to the romaji notation
    QString KanaReadingWide;  // the typed kana, for the word dictionary
    // Button states after the check (unchanged when no choice was made).
    bool onPressed = false;
    bool kunPressed = false;
};

// The message of a reading rule. c is the offending character, p the one
// before it; Cyrillic text always gets the Russian text.
QString ReadingErrorMessage(int state, QChar c, QChar p, bool cyrillic, int interfaceLanguage);

// Validates a reading as typed (ReadingPreAnalysis).
ReadingCheck ReadingPreAnalysis(const QString& text, const ReadingCheckContext& context);

struct ReadingPatterns {
    QStringList patterns;  // entry 1 the reading itself, then its variant forms (at most 32)
    QString trueReading;   // the first pattern without "%" and "*"
};

// The like-patterns of a checked reading (ReadingAnalysis). Nothing when the
// check failed or the text is empty. Patterns are in SQL-literal form ("''"
// for an apostrophe); "%" is the any-run wildcard, "*" the separator of
// readings in the coded columns.
ReadingPatterns ReadingAnalysis(const QString& text, int source, const ReadingCheck& check);

// Validates the Meaning box (MeaningPreAnalysis): state 0 or 20 with
// "Incorrect specification of meaning" in the interface language.
struct MeaningCheck {
    int state = 0;
    QString text;
};
MeaningCheck MeaningPreAnalysis(const QString& meaning, int interfaceLanguage);

// What a character typed into the Reading (box 1) or Meaning (box 2) box
// becomes: a null QChar when it is swallowed, else the character to insert
// (";" is the long-vowel sign ":" in the Reading box). `before` is the
// character before the caret, null at the start of the text. Blanks,
// hyphens and apostrophes (and ":" in the Reading box) cannot open a word.
// Kana and kanji come only from an input method and pass.
QChar TypedBoxCharacter(int box, QChar before, QChar c, bool russianEdition);

// True when the text starts with, or holds, a kanji of the unified block
// U+4E00..U+9FA5.
bool HoldsKanji(const QString& text);

}  // namespace search
