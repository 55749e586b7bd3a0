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
// References written after the reading ("^0" + kanji number and the like)
// follow the word's meaning; those of single sub-meanings ("^_" d, "^::" f l)
// follow the text of their sub-meaning.

#include "editor/EditionBuilders.h"

#include <QString>
#include <QStringList>

#include <array>

namespace editor {

struct KunWordsReport {
    int kanjiRead = 0;
    int words = 0;
    int excluded = 0;
    int duplicates = 0;  // not generated: the dictionary has the word (same kanji, okurigana and reading)
    int standIns = 0;    // dictionary words that stand for a kun reading, marked "$" as kun words are
    // "Dot on the end!  Nomer n" and the like, when the build has no note
    // hook to show them at once.
    QStringList messages;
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

// The references of sub-meanings 1..32 of a kun, in the word meaning's
// notation ("^0-1234" a kanji, "^012345" a word).
using KunAddenda = std::array<QString, 33>;

// Reads the "^_" d and "^::" f l sections of a decoded kun text into the
// addenda; a quoted okurigana of a section becomes the kun's okurigana
// (okurigana, written -"..." with its quotes).
void ReadAddenda(const QString& decodedKun, QString& okurigana, KunAddenda& addenda);

// The meaning rewriter: one decoded meaning to the word's meaning text, the
// addendum of each sub-meaning after its text. excluded is set when the
// meaning refers to a kun that made no word.
QString RewriteKunMeaning(const QString& meaning, int sameAsAbove, const QString& n5, const KunAddenda& addenda,
                          bool& hadParts, bool& excluded);

// Writing and reading of a one-kanji word, as far as they tell two words
// apart: kanji, okurigana in the notation, first reading variant.
QString KunWordKey(int kanji, const QString& kana, const QString& reading);

// Appends the kun words of every master kanji with Utility below 55 to JWords,
// numbered from firstNumber; JWords must exist.
void AppendKunWords(BuildContext& ctx, int firstNumber, KunWordsReport& report);

}  // namespace editor
