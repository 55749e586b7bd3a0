#pragma once
// What a drill run asks about: the items of its scope (kana, flashcard
// groups, all kanji, or the kanji the search fields of the radical table
// specify), after the filters and without the items a repeated run leaves
// out. The kanji scopes are one SQL text whose typed parts (reading,
// meaning) go in as bound values through the search's condition builders.

#include "data/CloseFiles.h"
#include "drills/FlashcardGroups.h"
#include "search/SearchConditions.h"

#include <QString>

#include <array>
#include <vector>

namespace db {
class Connection;
}

namespace drills {

// One item of a kana or group run.
struct DrillItem {
    int N = 0;       // kana number, or the position of the item in its group
    int Kanji = 0;   // kanji number; -1 for a word; 0 for a kana
    int TI = 0;      // a word's row in the words table
    int GN = 0;      // the group the item comes from
    qint64 Key = 0;  // a word's key in its group
    QString TW, TT, TH, TM;
    bool Difficult = false;
    bool Easy = false;
    bool isWord() const { return Kanji < 0; }
};

// An item a repeated run leaves out (answered right before).
struct ConfidentItem {
    int Kanji = 0;  // kanji or kana number; 0 for a word
    int TI = 0;
    QString TW, TT, TH, TM;  // a word keeps its writing, reading and meaning as a spare option
};

// The kana table: 46 plain kana, 71 with the voiced ones; doubled (hiragana
// then katakana) for the filter "Hiragana+katakana" (script 2).
int KanaCount(bool withVoiced, int script);

// Kana items: kanaFilter 0 all, 1 only difficult, 2 except easy. Marks are
// indexed by table position (marks[p - 1] for position p); past the kept
// marks a kana is unmarked.
std::vector<DrillItem> KanaItems(bool withVoiced, int script, int kanaFilter, const KanaMarks& marks,
                                 const std::vector<ConfidentItem>& confident);

// Group items of the groups listed, in group order. filter: 0 all, 1 only
// difficult, 2 only easy, 3 not difficult, 4 not easy, 5 unmarked, 6/7/8
// kanji of utility up to 6/10/17 (words pass 6-8).
std::vector<DrillItem> GroupItems(const GroupSet& groups, const std::vector<int>& which, int filter,
                                  const UtilityOf& utility, const std::vector<ConfidentItem>& confident);

// The Utility condition of the kanji scopes' filter entries 0-4; entry 5 is
// the user's search scope (passed in), anything else none.
QString KanjiFilterCondition(int filter, const QString& userScope);

struct KanjiScopeInput {
    bool specified = false;  // the kanji the search fields specify; else all kanji
    // The radical table's fields.
    std::array<int, 9> selectedRadicals{};  // 0 for an empty cell
    bool keyShown = false;                  // the first radical is searched as the traditional key
    int keyNumber = 0;                      // its key number
    int depth = 2;                          // decomposition depth
    bool withoutNonStandard = false;
    // With non-standard decompositions: the condition on Unfolded that
    // leaves out the rows only the pad's drawn cuts give (RunKanjiScope
    // takes it from the database).
    QString notPadRows;
    search::StrokeInput strokes;
    QString reading;
    bool onPressed = false;
    bool kunPressed = false;
    QString meaning;
    bool russianEdition = false;
    int interfaceLanguage = 1;
    // Filter entry and the user's search scope for entry 5.
    int filter = 0;
    QString userScope;
    std::vector<int> confident;  // kanji left out of a repeated run
};

struct KanjiScopeSql {
    search::SqlLines sql;
    QStringList readingPatterns;  // for the reading post-filter
    bool refused = false;         // a reading or stroke text that cannot be searched
    QString message;              // why, in the interface language
};

KanjiScopeSql BuildKanjiScopeSql(const KanjiScopeInput& input);

// The kanji of the scope in row order; refused (with message) or a database
// failure gives none and sets ok false.
std::vector<int> RunKanjiScope(db::Connection& conn, const KanjiScopeInput& input, bool* ok = nullptr,
                               QString* message = nullptr);

}  // namespace drills
