#pragma once
// The kanji search without radicals (Strokes, Reading and Meaning boxes
// only), end to end on a database connection, and the reading post-filter
// that every kanji search applies to its results.
//
// The radical searches of the radical table build their own SQL and join
// this code through FilterSearchResults and the condition builders of
// search/SearchConditions.h.

#include "search/ReadingInput.h"
#include "search/SearchConditions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace search {

constexpr int MaxKanjiNumber = 13108;

struct NonRadicalSearchInput {
    StrokeInput strokes;          // ignored in a joint search
    QString reading;              // Reading box (or JointReading)
    bool onPressed = false;
    bool kunPressed = false;
    bool plusNames = false;
    QString meaning;              // Meaning box (or JointMeaning)
    bool isJoint = false;
    int source = SourceRadicalTable;
    bool russianEdition = false;
    int interfaceLanguage = 1;
    // The scope condition on column Utility (TScopeForm.UtilityClause); empty
    // for no scope line. It is program text, never typed text.
    QString scopeClause;
    // Guard lines that let SQLite skip most rows cheaply (same rows found).
    bool withGuards = true;
    bool searchOutsideScope = false;  // the scope page's "outside the scope" option
};

struct NonRadicalSearchResult {
    enum class Outcome {
        Searched,         // the query ran; kanji may be empty (nothing found)
        EntryNumber,      // the meaning was an entry number in range: kanji holds it
        BadEntryNumber,   // an entry number outside 1..13108; message set
        InputError,       // the reading or meaning failed its check; message set
        Failed,           // database error or a stroke text that is no number; message set
    };
    Outcome outcome = Outcome::Searched;
    std::vector<int> kanji;   // in row order, after the reading post-filter
    bool findNomer = false;
    bool searchOutsideScope = false;
    QString message;          // text of the interface language
    ReadingCheck readingCheck;
    ReadingPatterns patterns;
    SqlLines lastQuery;       // the SQL of the last pass that ran
};

// TRM.NonRadicalSearch without the panel: takes the typed texts and returns
// the kanji found. Runs the reading and meaning checks itself. Never throws.
NonRadicalSearchResult NonRadicalSearch(db::Connection& conn, const NonRadicalSearchInput& input);

// The SQL of one pass (without running it); throws StrokeTextError.
SqlLines NonRadicalSearchSql(const NonRadicalSearchInput& input, const ReadingPatterns& patterns,
                             const QString& lowerMeaning, bool withStress, bool withScope,
                             bool withGuards = true);

// The reading post-filter (FilterSearchResults): when the first pattern has a
// wildcard inside a word, a kanji stays only when one of its single On or
// Kun readings (from KanjiArray) matches some pattern; SQL may have matched
// across the boundary of two readings.
void FilterSearchResults(std::vector<int>& kanji, const QStringList& patterns, bool readingBoxNonEmpty);

// The single readings FilterSearchResults compares (at most 50).
QStringList SingleReadings(const QString& onyomi, const QString& kunyomi);

// Whether one single reading matches one pattern of the reading analysis.
bool ReadingMatchesPattern(const QString& reading, const QString& pattern);

}  // namespace search
