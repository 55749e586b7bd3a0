#pragma once
// Decomposition of a kanji into its radicals down to a depth, as the radical
// search and the Unfolded builder need it. Works on the rows of the edition
// tables Structure and Elements held in memory (DecompositionData), so it
// runs without widgets and without a database once loaded.
//
// Depth: an element is broken into its parts at depth d when its Elements row
// has Decomp > d ("Extra" 1, "Maximum" 2, "Minimum" 3, "Zero" 4). Elements
// whose Decomp exceeds alwaysExpandLevel are never kept whole in a full
// decomposition's first rows.

#include "data/KanjiArrays.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace db {
class Connection;
}

namespace search {

struct StructureEntry {
    int knomer = 0;
    std::array<int, 9> parts{};  // 0 where none
    bool altern = false;
};

struct ElementEntry {
    int radical = 0;
    std::array<int, 8> parts{};  // 0 where none
    int decomp = 6;
    bool altern = false;
    int glyph = 0;
    int knomer = 0;
};

class DecompositionData {
public:
    // Rows in table order: Structure by KNomer then Altern, Elements by
    // Radical, Altern, ID. Rows of one kanji or code must be adjacent.
    void setStructure(std::vector<StructureEntry> rows);
    void setElements(std::vector<ElementEntry> rows);
    // Reads both tables of an edition database (end markers are skipped).
    void load(db::Connection& edition);
    // From the program's in-memory arrays (RadicalArray, StructureArray):
    // rows of Radical, R1..R8, Decomp, Altern, Glyph, KNomer and of KNomer,
    // R1..R8, an unused 0, Altern; each list ends at a row starting with -1.
    // The structure rows are read where they are (more than 35000 of them).
    void setFromArrays(const std::vector<std::array<int, 13>>& radicalRows,
                       std::span<const TStructureRow> structureRows);

    // The structure rows of a kanji; empty when it has none.
    std::vector<const StructureEntry*> structureOf(int knomer) const;
    // The i-th decomposition row of a code (0 = its first, standard one);
    // nullptr when there is no such row.
    const ElementEntry* elementRow(int code, int index = 0) const;
    int elementRowCount(int code) const;

    const std::vector<StructureEntry>& structureRows() const { return m_structure; }
    const std::vector<ElementEntry>& elementRows() const { return m_elements; }

private:
    std::vector<StructureEntry> m_structure;
    std::vector<ElementEntry> m_elements;
    std::unordered_map<int, std::pair<int, int>> m_structureStart;  // knomer -> first, count
    std::unordered_map<int, std::pair<int, int>> m_elementStart;    // code -> first, count
};

// Further Structure rows: kanji -> the parts of each.
using FurtherRows = std::map<int, std::set<std::array<int, 9>>>;

// The further rows that only the pad's drawn cuts give, as the database
// lists them (DrawnCutStructure); empty when it has no list.
FurtherRows LoadDrawnCutRows(db::Connection& conn);

// A copy of data without the further rows listed (main rows always stay).
DecompositionData WithoutFurtherRows(const DecompositionData& data, const FurtherRows& rows);

// One decomposition: positions 1..48 hold element codes (ended by 0),
// position 49 the level (the smallest Decomp of the elements broken to get
// the row, 6 when none), position 50 the non-standard flag. Index 0 unused.
struct DecompositionRow {
    std::array<int, 51> v{};
    int level() const { return v[49]; }
    int altern() const { return v[50]; }
    int count() const;
    std::vector<int> elements() const;
};

constexpr int DecompositionMaxElements = 48;

struct DecompositionOptions {
    bool includeNonStandard = true;  // "Including non-standard decompositions"
    bool unfoldedProbeOK = true;     // the Unfolded table is usable
    int alwaysExpandLevel = 5;       // AlwaysExpandLevel; the Unfolded builder uses 6
    // Guards against data that would explode: rows per kanji, and the number
    // of breakable elements in one row whose subsets are tried.
    int maxRows = 4000;
    int maxBreakablePerRow = 12;
};

// Damaged rows (a negative code, an element among its own parts) make the
// two routines below fail: they give no rows and call this, so the program
// can tell the user; nothing is called while it is unset.
void SetDecompositionFailureHandler(std::function<void()> handler);

// Every distinct full decomposition of kanji `code` down to depth `dlevel`,
// standard rows first.
std::vector<DecompositionRow> DecomposeForFullSearch(const DecompositionData& data, int code, int dlevel,
                                                     const DecompositionOptions& options = {});

// Rows holding every radical of the kanji at every level down to the depth
// (the elements stay, their parts follow them). A negative code stands for
// the radical -code and gives one row.
std::vector<DecompositionRow> DecomposeForPartialSearch(const DecompositionData& data, int code, int dlevel,
                                                        const DecompositionOptions& options = {});

}  // namespace search
