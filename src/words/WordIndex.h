#pragma once
// The fast form of the word search: table Tango held in memory, columns side
// by side, and the same expression trees as the SQL evaluated over it.
// A condition on a text column first narrows the rows: per block of rows a
// small bit set of the (case-folded) trigrams they hold tells which
// blocks may hold the condition's longest literal, and only those are
// scanned. A pattern that begins or ends with a literal of any length reads
// instead the rows that begin or end with its first or last two bytes,
// from two small tables. The whole condition is then checked row by row
// with SQL's three-valued logic, and the rows are put in the SQL order.
//
// Built once from the database (about half a second for the full table), or
// mapped from the file save() wrote, which carries the database's word
// stamp and a checksum and is used only when both still agree; read-only
// afterwards, so one index serves any thread.

#include "words/LikeMatcher.h"
#include "words/WordExpr.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QFile;

namespace db {
class Connection;
}

namespace words {

class WordIndex {
public:
    // Reads table Tango; the meaning column is "Meaning" or "Russian".
    // Throws db::Error on a database failure.
    void load(db::Connection& conn, const QString& meaningColumn);
    // The index as a file for open(), stamped with the database's word stamp
    // (written through a temporary file). False when it could not be written.
    bool save(const QString& path, const QString& stamp) const;
    // Maps a file save() wrote. False, leaving the index unloaded, when it is
    // missing, of another stamp or meaning column, or damaged in any way.
    bool open(const QString& path, const QString& stamp, const QString& meaningColumn);
    WordIndex();
    ~WordIndex();
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;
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

    // A mapped index lets go of the pages a search read (they stay in the
    // page cache and come back on the next read); a built one keeps all.
    void releasePages() const;

    static constexpr int NullInt = INT32_MIN;
    struct Node;  // a compiled expression

private:
    // A column's arrays are read through these views, which point either
    // into the owned vectors (built) or into the mapped file (opened).
    template <class T>
    struct View {
        const T* p = nullptr;
        size_t n = 0;
        const T& operator[](size_t i) const { return p[i]; }
        const T* data() const { return p; }
        const T* begin() const { return p; }
        const T* end() const { return p + n; }
        size_t size() const { return n; }
        bool empty() const { return n == 0; }
        template <class V>
        void of(const V& v) { p = v.data(); n = v.size(); }
    };
    struct TextCol {
        View<char> bytes;          // original, rows joined by '\0'
        View<uint32_t> start;      // row start offsets, one past the last row
        View<uint8_t> null;
        // The trigrams per block of 16 rows, hashed to blockWords * 64 bits;
        // kept as one bitmap over the blocks per bit, so that a literal
        // reads only its own trigrams' bitmaps.
        int blockWords = 0;
        View<uint64_t> blockBits;
        // The short-literal tables: the rows by their first (head) and by
        // their last (tail) two bytes as searched (folded), so that a
        // pattern that begins or ends with a literal reads only the rows
        // that begin or end with its first or last two bytes. edgeStart
        // has kEdgeKeys + 1 entries: where each key's rows begin.
        View<uint32_t> headRows, headStart, tailRows, tailStart;
        std::string ownBytes;
        std::vector<uint32_t> ownStart;
        std::vector<uint8_t> ownNull;
        std::vector<uint64_t> ownBits;
        std::vector<uint32_t> ownHeadRows, ownHeadStart, ownTailRows, ownTailStart;
        void viewOwned() {
            bytes.of(ownBytes);
            start.of(ownStart);
            null.of(ownNull);
            blockBits.of(ownBits);
            headRows.of(ownHeadRows);
            headStart.of(ownHeadStart);
            tailRows.of(ownTailRows);
            tailStart.of(ownTailStart);
        }
        // Rows with capitals beyond ASCII ("Città", "Ёж"), folded: the
        // matchers fold ASCII on the fly and compare these instead of the
        // originals. Few in any database, so kept aside, sorted by row.
        std::vector<uint32_t> foldedRows;
        std::vector<std::string> foldedTexts;
        std::vector<uint64_t> foldedBits;  // a bit per row: whether it is among them
        void markFolded(size_t rows) {
            foldedBits.assign((rows + 63) / 64, 0);
            for (const uint32_t r : foldedRows) foldedBits[r >> 6] |= uint64_t(1) << (r & 63);
        }
    };
    // The text a condition is matched against: folded where it needs it.
    std::string_view searchText(int row, Col c) const;
    static std::string_view searchText(const TextCol& t, int row);
    static int intSlot(Col c);
    static int textSlot(Col c);
    Truth eval(const Node& n, int row) const;
    // Rows that may satisfy n (a superset), or false when n gives no narrowing.
    bool narrows(const Node& n) const;
    void markCandidates(const Node& n, std::vector<uint8_t>& mark) const;
    void likeCandidates(Col c, const std::string& literal, std::vector<uint8_t>& mark) const;
    bool edgeCandidates(const Node& n, std::vector<uint8_t>& mark) const;
    void buildEdgeTables(TextCol& t);
    // The rows of t whose searched text begins (ends) with lit's first
    // (last) two bytes, as a range of headRows (tailRows).
    std::pair<uint32_t, uint32_t> edgeRange(const TextCol& t, const std::string& lit, bool atStart) const;
    std::vector<const uint64_t*> trigramMaps(const TextCol& t, const std::string& lit) const;
    int trigramBlocks(const TextCol& t, const std::string& lit) const;
    void clear();

    int m_rows = 0;
    bool m_loaded = false;
    QString m_meaningColumn;
    std::array<View<int32_t>, 9> m_ints;
    std::array<std::vector<int32_t>, 9> m_ownInts;
    std::array<TextCol, 4> m_texts;
    TextCol m_hyphens, m_uc;
    // Each row's place in the order by Reading (NULL first, then bytes,
    // then Nomer), so that the usual order sorts on numbers alone.
    View<uint32_t> m_readingRank;
    std::vector<uint32_t> m_ownReadingRank;
    std::unique_ptr<QFile> m_file;  // the mapped file, when opened
    const unsigned char* m_map = nullptr;
    size_t m_mapSize = 0;
};

// The stored index beside an edition database ("zorvane.db" keeps
// "zorvane.words").
QString WordIndexFilePath(const QString& databasePath);
// A text that changes whenever table Tango changes (kept by triggers); empty
// when the database keeps none, and then no stored index is trusted.
QString WordStamp(db::Connection& conn);
// Makes the database keep the stamp; the database maker calls it.
void KeepWordStamp(db::Connection& conn);
// The stored index when it fits the database; otherwise the index is built
// and, when the database keeps a stamp, stored for the next start. True
// when it came from the stored file. Throws db::Error as load() does.
bool OpenOrBuildWordIndex(WordIndex& index, db::Connection& conn, const QString& databasePath,
                          const QString& meaningColumn);

}  // namespace words
