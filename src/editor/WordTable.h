#pragma once
// The work table JWords of the master database: the accepted master words
// and the kun words, with kana order keys (A1-A6, KG) and the final word
// numbers (NewNomer) of the edition's Tango, in Japanese dictionary order.
// The Tango and Kanji builders read it to write words and renumber every
// reference to a word.
//
// Kun words are numbered after the master words: from 90001, or after the
// master's highest word number when the master holds more words than that
// (an EDICT-sized master does). KunWordBase gives that first number; every
// test "is this a kun word" compares with it.

#include "editor/EditionBuilders.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>

namespace editor {

struct WordTableReport {
    int masterWords = 0;       // taken into JWords
    int skippedByQuality = 0;  // master words not taken (Quality not 1-4 or 7)
    int iMarked = 0;           // readings that received i-marks
    int englishFallback = 0;   // Velmora: words that show the English meaning
    int kunWords = 0;
    int kunDuplicates = 0;     // kun readings whose word the dictionary already has
    int kunStandIns = 0;       // dictionary words marked "$" as the word of a kun reading
    int kunWordBase = 90001;
    int numbered = 0;          // rows with a NewNomer
    QStringList messages;
};

// The first kun-word number for this master.
int KunWordBase(db::Connection& master);

// Two-digit kana order code of one syllable in the drawing form (" a", "ka",
// "qu" ...); previous is the syllable before it in the same key ("qu" takes
// its code from it), empty at the start.
QString KanaToDigits(QStringView syllable, QStringView previous);

struct KanaOrderKeys {
    std::array<qint64, 6> a{};  // A1..A6
    QString kg;                  // voicing key
};
// The keys of a JWords row from its Reading (Quality -1: the free record's
// "XXXXXXXX").
KanaOrderKeys ModifyA1A6(const QString& reading, int quality);

// Kun and On texts of a kanji by number, as the kanji array holds them.
using KanjiText = std::function<QString(int nomer)>;

// The Velmora reading of a master word with its i-marks ("kai" -> "kai*Q1").
QString AddIMarks(const QString& reading, const std::array<int, 4>& k, const QString& kana, const KanjiText& kunText,
                  const QString& onOfSecond);

// The meaning the Velmora edition shows for a word without a Russian one:
// the English text under the label "англ." (a common label of the markup,
// drawn once before the senses). The test reads the work table's text and
// the edition's (with its word-boundary backslashes) alike.
QString EnglishFallbackMeaning(const QString& english);
bool IsEnglishFallbackMeaning(const QString& russian);

// "Fill JWords": drops and recreates JWords, copies the accepted master
// words (Quality 1-4 and 7) and appends the kun words.
void FillJWords(BuildContext& ctx, WordTableReport& report);
// "Fill in A1-A6".
void FillA1A6(BuildContext& ctx, WordTableReport& report);
// "Assign numbers": NewNomer 1, 2, 3 ... in dictionary order for the rows
// with Quality 0-4, passing over 100001 and 100002, the numbers of the
// marker rows of Tango.
void AssignNumbers(BuildContext& ctx, WordTableReport& report);
// "Build JWords": the three steps in order.
void BuildJWords(BuildContext& ctx, WordTableReport& report);

// "Mark 1-kanji words": A1 := 100000000 on the unchecked one-kanji words of
// master Tango that are not kana-led, katakana or name entries.
void MarkOneKanjiWords(db::Connection& master);

}  // namespace editor
