#pragma once
// The "Statistics" sub-page: counts of kanji, radicals and words taken from
// the edition database, and the lines that report them in the interface
// language (Russian lines agree in number with their count). Also the
// history of data updates behind the "Fresh data" sub-page.

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

struct DictionaryCounts {
    int JisX0208 = 0;       // kanji of utility 60 and under
    int Edited = 0;         // kanji with edited entries (utility under 60)
    int Rare = 0;           // the rest (utility over 60)
    int Radicals = 0;       // distinct radicals used by the elements
    int Words = 0;          // words of the phonetic dictionary
    int Compounds = 0;      // words of several kanji
    int OneKanjiWords = 0;  // readings of single kanji
    int HiraganaWords = 0;
    int KatakanaWords = 0;
    int Names = 0;          // personal and geographical names
    int MadeUpExamples = 0;
};

// Counts the database with one query per figure. `russianEdition` chooses
// the meaning column (Russian or Meaning). Throws db::Error.
DictionaryCounts CountDictionary(db::Connection& conn, bool russianEdition);

// A count as the memo shows it: two digits get six blanks in front, three
// four blanks, four two; other lengths none.
QString PaddedCount(int n);

// The memo's lines; `largeButtons` (radical buttons over 16) starts them
// with an empty line.
QStringList StatisticsLines(const DictionaryCounts& c, int language, bool largeButtons);

// One batch of the update history.
struct FreshDataRow {
    int Batch = 0;
    QString Date;
    QString Version;  // empty when the row names none
    QString Count;    // empty when the row names none
};
// Parses "#12:15.03.2021*8.4=35/1:1.02.2021=20/0:01.01.2020|" (the first
// character is not read). Newest first; at most 101 rows. Stops at the
// first row that does not parse.
QList<FreshDataRow> ParseFreshData(const QString& history);
// The history text kept in the Compounds of kanji 5051 (Russian edition)
// or 4742; empty when the row is missing.
QString ReadFreshDataHistory(db::Connection& conn, bool russianEdition);
// The batch numbers a ticked row stands for: from just above the next older
// row up to its own number (the last row: its own number alone).
QList<int> FreshDataBatches(const QList<FreshDataRow>& rows, int row);
// The kanji of the given batches (entries whose Dicts carries "*" + batch).
QList<int> KanjiOfBatches(db::Connection& conn, const QList<int>& batches);
