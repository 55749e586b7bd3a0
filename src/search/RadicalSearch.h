#pragma once
// The search by selected radicals (the P and F buttons of the radical table):
// the kind of search, the SQL over Unfolded or Structure joined with Kanji,
// and the containment and Check filters over the in-memory decompositions.
// Radical codes and counts are program integers written into the SQL as
// numbers; typed text (strokes, reading, meaning) goes in through the bound
// condition builders of search/SearchConditions.h.

#include "search/Decomposition.h"
#include "search/SearchConditions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace db {
class Connection;
}

namespace search {

// Which Unfolded rows hold each code in R1..R12, read once from the table.
// With it the radical condition becomes one look-up by row instead of a
// scan of twelve columns per code; the rows it selects are the same.
class UnfoldedIndex {
public:
    void load(db::Connection& edition);
    bool loaded() const { return m_loaded; }
    // Rows (Unfolded.ID) whose R1..R12 hold every one of the codes, ascending.
    std::vector<qint64> rowsWithAll(const std::vector<int>& codes) const;

private:
    std::unordered_map<int, std::vector<qint64>> m_rows;
    bool m_loaded = false;
};

struct RadicalSearchInput {
    std::array<int, 9> selectedRadicals{};  // the "Selected" cells in order, 0 for an empty cell
    bool fullSearch = false;                // F (true) or P (false)
    int depth = 2;                          // DecompositionDepth: 1 Extra .. 4 Zero
    bool withNonStandard = false;           // "Including non-standard decompositions"
    bool unfoldedProbeOK = true;
    bool keyShown = false;                  // the first radical is searched as the traditional key
    int selectedBushuNumber = 0;
    bool selectedFromOutsideTable = false;
    // Called for a selected code: whether it has a cell in the table.
    std::function<bool(int code)> hasTableCell;
    // P search only: the boxes.
    StrokeInput strokes;
    QStringList readingPatterns;            // ReadingPatterns of the reading analysis
    bool readingBoxNonEmpty = false;
    bool onPressed = false;
    bool kunPressed = false;
    bool plusNames = false;
    QString meaning;                        // as typed
    bool russianEdition = false;
    int interfaceLanguage = 1;
    QString scopeClause = QStringLiteral("Utility>0");  // program text of the scope page
    bool searchOutsideScope = false;        // the scope page's "outside the scope" option
    const UnfoldedIndex* unfoldedIndex = nullptr;  // the faster form of the Unfolded condition
};

struct RadicalSearchResult {
    bool failed = false;          // a database error or a bad stroke text; message set
    QString message;
    std::vector<int> kanji;       // in row order, after the filters
    bool searchOutsideScope = false;
    int depthUsed = 2;
    SqlLines lastQuery;
};

// Radicals that stand for the first packed code (SFS false: the code and
// every radical containing it; SFS true: radicals made of exactly the one or
// two packed codes). Leaves the last in-list in radSet.
std::vector<int> BuildRadArray(db::Connection& conn, const std::vector<int>& packed, bool SFS, int DL,
                               bool withoutNonStandard, QString& radSet);

// TRM.TheSearch without the panel. Never throws.
RadicalSearchResult TheSearch(db::Connection& conn, const DecompositionData& data, const RadicalSearchInput& input);

// The codes that, selected in F mode three times in the first three cells,
// stand for one fixed kanji (0 when none).
int ThreeEqualRadicalsKanji(const std::array<int, 9>& selected);

// Radicals searched alone in F mode through Unfolded rather than Structure.
bool SingleRadicalUsesUnfolded(int code);

}  // namespace search
