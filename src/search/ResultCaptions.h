#pragma once
// The heading of the results panel: what the shown kanji are, in the three
// interface languages.

#include <QString>

namespace search {

struct ResultCaptions {
    QString russian, english, italian;
};

// Russian noun for n kanji: " иероглиф", " иероглифа" or " иероглифов".
QString RussianKanjiNoun(int n);

// The captions for n kanji of a caption type: 1 search results, 2 the
// clipboard, 4 the unfolded list, 5 the session history, 7 fresh data.
// `wide` is a panel wide enough for the longer forms (RadicalButtonSize 48
// or at least 11 cells across); `shortRussian` asks for " кандзи" in the
// session history's count. Types 3 (a flashcard group) and 6 (utility
// groups) name things their panels hold; until those panels exist their
// captions are empty, which says nothing false.
ResultCaptions CaptionsFor(int n, int type, bool wide = false, bool shortRussian = false);

}  // namespace search
