#pragma once
// The new-word input of the word editor: a written form split into the
// kanji numbers K1..K4 and the coded kana text of table Tango, the romaji
// conversion of its kana box, and the write into a free or a new row.
//
// Kana runs carry the script switches the word renderer reads: "^" into
// katakana, "@" back to hiragana, with the state kept across runs (so a
// hiragana run after a katakana one opens with "@"); "々" is written as the
// kanji count and "qi"; kanji after the fourth go into the text as "#n#".

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace editor {

struct CodedWord {
    int k[4] = {0, 0, 0, 0};
    QString kana;
    int kanjiCount = 0;
    QStringList unknownKanji;  // kanji the kanji table does not hold
    QStringList skipped;       // characters that are neither kanji nor kana
    bool ok() const { return unknownKanji.isEmpty(); }
};

// kanjiNumber: the Nomer of a kanji's code point, nullopt when the table has none.
CodedWord CodeWordWriting(const QString& writing, const std::function<std::optional<int>(int codePoint)>& kanjiNumber);

// Looks kanji up in master Kanji by Uncd.
std::function<std::optional<int>(int)> MasterKanjiLookup(db::Connection& master);

// Romaji typed into the kana box turned into kana: katakana with every ":"
// a long-vowel mark, or hiragana (where ":" lengthens the vowel: "ko:" こう).
QString RomajiToInputKana(const QString& romaji, bool katakana);

struct NewWordFields {
    QString writing;
    QString reading;
    QString english;
    QString russian;
    int quality = 3;  // 3 for "Enter", 2 for "2"
};

struct NewWordResult {
    bool written = false;
    qint64 nomer = 0;       // the row written
    bool reusedFreeRecord = false;
    QString message;        // why nothing was written, in the interface language
    CodedWord coded;
};

// Writes the word into the first free record (Quality -1) or a new row (its
// MurmurHash then its own number, a placeholder for the word-key builder).
// A word with a kanji that the table does not know, or with no kanji and no
// kana at all, is refused: nothing is written and message says why.
// updated: the date stamp to write (0: none).
NewWordResult WriteNewWord(db::Connection& master, const NewWordFields& fields, int updated);

}  // namespace editor
