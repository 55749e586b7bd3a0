#pragma once
// The caption of the word results: the dictionary's name, the count of words
// found, the page shown ("Words 501-1000 out of 1234") or the stopped output,
// in the interface language.

#include <QString>

namespace words {

struct CaptionState {
    int tc = 0;               // 0 the dictionary's name, -1 pasted text, else the last word number of the page
    int found = 0;            // FoundTangoL
    int before = 0;           // words drawn before this page
    int drawn = 0;            // words drawn on this page (after Stop)
    bool stopped = false;
    bool flashcardGroup = false;
    int language = 1;         // 1 English, 2 Russian, 3 Italian
    bool russianEdition = false;
};

QString FormHeading(const CaptionState& s);
// "слово", "слова" or "слов" after a number.
QString RussianWordsEnding(int n);

}  // namespace words
