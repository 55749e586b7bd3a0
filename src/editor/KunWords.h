#pragma once
// Kun words: words made from the kun readings of the edited kanji (utility
// below 55), one per decoded kun reading that has both an English and a
// Russian meaning, appended to JWords after the master words. A kun reading
// whose word the dictionary already has (same kanji, okurigana and reading)
// makes none: the entry's reading and translation lead to that word, and
// that word (each word of that writing and reading) takes the kun word's
// leading "$", so that the word counts among the readings of single kanji.
//
// Kanji nobody has edited carry only the provisional readings of the kanji
// dictionary files, without a meaning per reading, and make no kun words.
//
// Not read here: the addenda of the "^_" and "^::" reference sections inside
// a kun text (they attach references to single meaning parts); the trailing
// references after the reading are read.

#include "editor/EditionBuilders.h"

#include <QString>
#include <QStringList>

namespace editor {

struct KunWordsReport {
    int kanjiRead = 0;
    int words = 0;
    int excluded = 0;
    int duplicates = 0;  // not generated: the dictionary has the word (same kanji, okurigana and reading)
    int standIns = 0;    // dictionary words that stand for a kun reading, marked "$" as kun words are
    QStringList messages;  // "Dot on the end!  Nomer n" and the like
};

// One kun word from a decoded kun reading ("a.garu", "!+taka.i*Q1^#") and
// the decoded meanings of that reading.
struct KunWord {
    QString reading;  // RD + IM
    QString kana;     // KA: "1garu" (the okurigana after the kanji)
    QString english;
    QString russian;
    bool excluded = false;
};
// sameAsAbove: the number of the previous kun word of the kanji when the kun
// before this one made a word, else 0.
KunWord BuildKunWord(int kanji, const QString& decodedKun, const QString& russian, const QString& english,
                     int sameAsAbove, QStringList* messages);

// The meaning rewriter: one decoded meaning to the word's meaning text.
// excluded is set when the meaning refers to a kun that made no word.
QString RewriteKunMeaning(const QString& meaning, int sameAsAbove, const QString& n5, bool& hadParts, bool& excluded);

// Writing and reading of a one-kanji word, as far as they tell two words
// apart: kanji, okurigana in the notation, first reading variant.
QString KunWordKey(int kanji, const QString& kana, const QString& reading);

// Appends the kun words of every master kanji with Utility below 55 to JWords,
// numbered from firstNumber; JWords must exist.
void AppendKunWords(BuildContext& ctx, int firstNumber, KunWordsReport& report);

}  // namespace editor
