#pragma once
// What a pasted text asks for: a kanji entry, a word of two to eight kanji,
// a reading, a stroke count or a meaning. The main window reads the
// clipboard and runs the answer; everything that decides is here, and the
// pasted text reaches SQL only as bound values.

#include "words/FoundWords.h"
#include "words/WordQuery.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace words {

// Longer texts are refused before they are looked at.
constexpr int MaxPastedLength = 1000;
// At most this many kanji are looked up as one word; more go to the not-found handling.
constexpr int MaxPastedWordKanji = 8;
// A digit text below this is a stroke count; from it on, a meaning (a number in English).
constexpr int FirstMeaningNumber = 31;

// The flags of one scan over the whole text.
struct PasteScan {
    bool allDigits = true;    // ASCII digits and full-width parentheses only
    bool allLetters = true;   // letters (see IsPastedLetter) and full-width parentheses only
    bool hasLetters = false;
    bool hasDigits = false;
    bool hasJapanese = false;  // a kana or a kanji character
    bool kanaOnly = true;      // no kanji character (and some Japanese)
    std::vector<char32_t> kanji;  // the kanji characters in text order
};

// Line breaks, tabs and other control characters are dropped before the
// scan: a copied line carries its line break, and refusing that would refuse
// most pasted words. Blanks stay (a blank is a letter and counts in the scan).
QString DropControlCharacters(const QString& text);

bool IsPastedLetter(char16_t c, bool russianEdition, bool allLettersSoFar);
PasteScan ScanPastedText(const QString& text, bool russianEdition);

enum class PasteRoute {
    Nothing,       // empty text: nothing happens
    TooLarge,      // "The clipboard is too large!"
    Inconsistent,  // letters, digits and Japanese mixed (English/Italian edition)
    Kana,          // into the focused reading box
    Digits,        // stroke count or meaning
    Letters,       // romaji or a meaning, into the focused box
    Kanji,         // a kanji, a word, or the not-found handling
};
// The route of a text as pasted (control characters dropped by the caller
// after the length check: give both).
PasteRoute RoutePastedText(const QString& raw, const QString& cleaned, const PasteScan& scan, bool russianEdition);

// Digits: where they go, and what the box receives.
struct DigitsTarget {
    bool toMeaning = false;  // else the stroke-count box, whose text is replaced
    QString text;            // the digits (full-width parentheses dropped for the stroke box)
    bool usable = true;      // false: no digit at all (only parentheses)
    bool overlong = false;   // past the largest integer: a failed paste, not a box's text
};
// Compared as text, so that a number of any length is judged without overflow.
DigitsTarget DigitsTargetOf(const QString& text, bool meaningBoxFocused);

// One kanji number per collected character, 0 where the character is not
// in table Kanji; at least four entries.
std::vector<int> PastedKanjiNumbers(db::Connection& conn, const std::vector<char32_t>& kanji);

// The words whose four kanji positions are those of the text (0 for a
// missing position, which leaves only the shorter words), in the word
// list's chosen order.
std::vector<WQType> PastedWordRows(db::Connection& conn, const std::vector<int>& pastedKanji, bool russianData,
                                   const ScopeOptions& order);
// That search as the word query it runs: the four kanji positions and the
// order line alone (ExtraClauses 1), so that a refresh puts the scope lines
// in force and its order line in place of that one.
WordQuery PastedWordQuery(const std::vector<int>& pastedKanji, const ScopeOptions& order);
// The rows of such a query, scope lines and all.
std::vector<WQType> PastedQueryRows(db::Connection& conn, const WordQuery& query, bool russianData);
// The free search: words holding every one of the first (up to four)
// kanji at any of their four positions.
std::vector<WQType> FreeSearchRows(db::Connection& conn, const std::vector<int>& pastedKanji, bool russianData);
// The rows in the word dictionary's found-word order; a sub-row among them
// lists its main row (once), read from conn's table Tango when needed.
FoundWords FoundWordsOf(db::Connection& conn, std::vector<WQType> rows, int occupiedCells, bool russianData);

// The kanji to list: non-zero numbers, each once, in text order.
std::vector<int> KanjiToList(const std::vector<int>& pastedKanji);

// The remembered answer of the not-found question (settings key CC).
enum PasteAction : int { PasteAsk = 0, PasteListKanji = 2, PasteFreeSearch = 3, PasteDoNothing = 4 };
// The answers of the question itself.
enum PasteAnswer : int { AnswerNone = 0, AnswerDoNothing = 1, AnswerListKanji = 2, AnswerFreeSearch = 3 };

// The question comes first in the Russian edition when nothing is
// remembered, once per pasted text.
bool AskAboutUnresolved(bool russianEdition, int rememberedAction, bool askedForThisText);

// What follows when a kanji text is no known word (after the question, if
// it was asked). answer is the question's answer of the run and changes
// as the steps say; editedText: the user changed the text in the question.
struct UnresolvedStep {
    bool notFoundNotice = false;  // "No such word in the database."
    bool freeSearch = false;
    bool listKanji = false;
    bool restartWithEditedText = false;
};
UnresolvedStep DecideUnresolved(bool russianEdition, int rememberedAction, int& answer, int kanjiCount,
                                bool editedText);

}  // namespace words
