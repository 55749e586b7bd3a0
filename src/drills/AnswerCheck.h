#pragma once
// Checking a typed answer of a manual-input drill question against the item:
// a kana's romaji, a kanji's basic meaning, On or kun reading, a word's
// meaning or reading. Readings are compared in the program's notation, so
// kana, romaji and Cyrillic spellings and the long-vowel variants all meet.

#include <QString>
#include <QStringList>

namespace drills {

struct TypedQuestion {
    enum Kind { Kana, Kanji, Word } kind = Kanji;
    int guess = 0;              // GuessData
    int direction = 0;          // 0 Kanji -> Data
    int interfaceLanguage = 1;
    bool russianEdition = false;
    // Kana: the hiragana code point.
    int kana = 0;
    // Kanji: basic meaning ("love*affection"), On readings ("*a*,*aku*") and
    // kun readings as stored ("34*itoshii*mederu*Vt*").
    QString nick, onyomi, kunyomi;
    QString noKunMessage;       // the card's text for a kanji without kun readings
    // Word: short meaning and reading (notation).
    QString meaning, reading;
    // Data -> Kanji: the character or word as the card writes it (a kana in
    // the script shown), and how a word is answered (WordInput).
    QString written;
    int wordInput = 0;
};

struct AnswerCheckResult {
    bool several = false;  // more than one meaning or reading typed: not checked
    bool correct = false;
    bool partial = false;  // a word not right yet, but a right beginning of it
    QString entered;       // the typed text as kept with the question
};

// The typed text with blanks trimmed and collapsed; a lone blank is empty.
QString PrepareTypedAnswer(const QString& text);

// More than one answer typed: a separator inside the text (not its first or
// last character), or an inner blank for a kun reading asked Kanji -> Data.
bool SeveralAnswers(const QString& prepared, bool blankSeparates);

// The kun readings of a stored kun text, in order.
QStringList KunReadings(const QString& kunyomi);
// The kun readings a card shows, in notation, at most five: from a prepared
// kun list (readings between ", " and " / ", a slot may hold variants split
// by "/", marks "Q"/"L" + digit after a reading) or, when the text begins
// with a digit, the first reading of the coded Kunyomi column. A mark names
// the n-th "i" of the reading written "и" (Q) or "й" (L) in Cyrillic; with
// cyrillicI the reading is rewritten so. emptyKun: the first slot gave none.
QStringList FetchKunyomi(const QString& ss, bool cyrillicI, bool* emptyKun = nullptr);
// The variants of a basic meaning, up to the first one that is a note ("!", "Q", "L").
QStringList MeaningVariants(const QString& nick);
// The same variants as the entry writes them, for showing: case and "ё" kept.
QStringList ShownMeaningVariants(const QString& nick);
// The notations a typed reading may stand for (empty when it is no valid reading).
QStringList TypedReadingVariants(const QString& text, int interfaceLanguage, bool russianEdition);

AnswerCheckResult CheckTypedAnswer(const QString& text, const TypedQuestion& q);

// Whether a Data -> Kanji question is answered in the edit rather than on the
// pad: a word in the typing modes. Kanji -> Data answers are always typed.
bool AnswerIsTyped(const TypedQuestion& q);
// A Data -> Kanji answer on the answer plate: the character or word drawn, a
// word's reading drawn in kana, or a word typed in Japanese.
AnswerCheckResult CheckDrawnAnswer(const QString& text, const TypedQuestion& q);
// How the answer edit writes what is asked: in the colour of the data asked
// for (0 meaning, 1 kun, 2 On), On readings and kana romaji in capitals, a
// word typed in Japanese in a larger box.
struct AnswerBoxLook {
    int colour = 0;
    bool upperCase = false;
    int fontPx = 18, height = 36, buttonGap = 10;
};
AnswerBoxLook AnswerBoxLookFor(const TypedQuestion& q);
// The edit's font for a typed text: smaller by a step per three characters
// past eighteen, never below 8.
int AnswerBoxFontPx(int basePx, int length);

// Either check, by the direction and the word input mode.
AnswerCheckResult CheckAnswer(const QString& text, const TypedQuestion& q);

}  // namespace drills
