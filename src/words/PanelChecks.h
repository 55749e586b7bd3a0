#pragma once
// The word panel's rules that need no widget: which typed texts may be
// searched, the one-line summary of the search scope, and the stored forms
// of the scope and the clear-after-search choices.

#include "words/WordQuery.h"

#include <QString>

#include <array>

namespace words {

// Whether a Reading (isReading) or Meaning text may be searched. A reading
// of Japanese characters only is valid; mixed with Latin letters it is not.
// Otherwise the last decisive character counts for a reading; a meaning
// needs a letter of its script (Cyrillic only in the Russian edition).
// For a valid meaning, meaningIsCyrillic (when given) tells its script.
bool LettersAreCorrect(const QString& text, bool isReading, bool russianEdition, bool* meaningIsCyrillic = nullptr);

// A character typed into the Reading (isReading) or Meaning box whose text
// is `text`: the character to enter (";" becomes ":" in a reading), or a
// null QChar when it is refused. A separator (blank, hyphen, apostrophe,
// and in a reading ":" and ";") can neither begin the text nor follow a
// separator; outside the boxes' character sets only Cyrillic letters pass,
// and only in the Russian edition.
QChar BoxKey(const QString& text, QChar c, bool isReading, bool russianEdition);

// The scope label's text in the interface language (1 English, 2 Russian,
// 3 Italian); empty is set for a scope that finds nothing.
QString ScopeLabelText(const ScopeOptions& o, int language, bool* empty = nullptr);

// The stored scope: eight digits, "1" for checked, in the order names,
// katakana, (always 1), singles, made-up examples, hiragana, parts of
// readings, compounds. Missing trailing digits count as checked.
QString ScopeToSettings(const ScopeOptions& o);
void ScopeFromSettings(const QString& s, ScopeOptions& o);

// The four clear-after-search choices: reading, meaning, kanji, radicals.
using ClearChoices = std::array<bool, 4>;
QString ClearChoicesToSettings(const ClearChoices& c);
ClearChoices ClearChoicesFromSettings(const QString& s);

}  // namespace words
