#pragma once
// The fast form of the word search: table Tango held in memory, columns side
// by side, and the same expression trees as the SQL evaluated over it.
// A condition on a text column first narrows the rows: per block of rows a
// small bit set of the (case-folded) trigrams they hold tells which
// blocks may hold the condition's longest literal, and only those are
// scanned; the whole condition is then checked row by row with SQL's
// three-valued logic, and the rows are put in the SQL order.
//
// Built once from the database (about half a second for the full table, on
// the search thread); read-only afterwards, so one index serves any thread.

#include "words/LikeMatcher.h"
#include "words/WordExpr.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace words {

class WordIndex {
public:
    // Reads table Tango; the meaning column is "Meaning" or "Russian".
    // Throws db::Error on a database failure.
    void load(db::Connection& conn, const QString& meaningColumn);
    bool loaded() const { return m_rows > 0 || m_loaded; }
    int rowCount() const { return m_rows; }
    const QString& meaningColumn() const { return m_meaningColumn; }

    // Rows (indexes into this index) that satisfy where, in SQL order.
    // cancel, when set, is polled; a cancelled search returns what it has.
    std::vector<int> search(const Expr& where, const OrderSpec& order,
                            const std::atomic<bool>* cancel = nullptr) const;

    // Row values.
    int intValue(int row, Col c) const { return m_ints[intSlot(c)][size_t(row)]; }
    bool isNull(int row, Col c) const;
    std::string_view text(int row, Col c) const;  // original bytes
    QString qtext(int row, Col c) const;
    QString hyphens(int row) const;
    QString uc(int row) const;
    int rowOfNomer(int nomer) const;  // -1 when absent

    static constexpr int NullInt = INT32_MIN;
    struct Node;  // a compiled expression

private:
    struct TextCol {
        std::string bytes;          // original, rows joined by '\0'
        std::vector<uint32_t> start;  // row start offsets, one past the last row
        std::vector<uint8_t> null;
        // Per block of 16 rows, blockWords 64-bit words of hashed trigrams.
        int blockWords = 0;
        std::vector<uint64_t> blockBits;
        // Rows with capitals beyond ASCII ("Città", "Ёж"), folded: the
        // matchers fold ASCII on the fly and compare these instead of the
        // originals. Few in any database, so kept aside, sorted by row.
        std::vector<uint32_t> foldedRows;
        std::vector<std::string> foldedTexts;
    };
    // The text a condition is matched against: folded where it needs it.
    std::string_view searchText(int row, Col c) const;
    static int intSlot(Col c);
    static int textSlot(Col c);
    Truth eval(const Node& n, int row) const;
    // Rows that may satisfy n (a superset), or false when n gives no narrowing.
    bool narrows(const Node& n) const;
    void markCandidates(const Node& n, std::vector<uint8_t>& mark) const;
    void likeCandidates(Col c, const std::string& literal, std::vector<uint8_t>& mark) const;

    int m_rows = 0;
    bool m_loaded = false;
    QString m_meaningColumn;
    std::array<std::vector<int32_t>, 9> m_ints;
    std::array<TextCol, 4> m_texts;
    TextCol m_hyphens, m_uc;
};

}  // namespace words
