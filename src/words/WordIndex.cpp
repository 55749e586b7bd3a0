/*
 * Holds the word table in memory column by column and answers Expr searches on it without SQL.
 * load reads the columns from the database and builds the search aids: folded copies, trigram
 * bitmaps over blocks of rows, tables by first and last bytes, and a rank by Reading. save writes
 * these arrays to a file; open checks such a file, maps it and points the same views into it.
 * search compiles the tree, marks a superset of the matching rows where the tree allows that, lets
 * eval decide and sorts the result. Queries need a successful load or open first.
 */
#include "words/WordIndex.h"

#include "data/FreedMemory.h"
#include "platform/db/CaseFold.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <numeric>
#include <type_traits>

namespace words {

// An Expr node with its operands prepared once per search, so that eval does no conversion per
// row. It points back at the Expr, which therefore has to outlive it.
struct WordIndex::Node {
    const Expr* e = nullptr;
    LikeMatcher like;
    std::string textValue;  // TextNe
    std::vector<Node> kids;
};

namespace {
WordIndex::Node Compile(const Expr& e);
}

// The slot is also the column's position in load's select, and search reads slots 1, 3 to 6 and 8
// by number, so a renumbering has to reach those places too. A text column falls to slot 0, which
// is Nomer: callers test IsTextCol first or pass number columns.
int WordIndex::intSlot(Col c) {
    switch (c) {
    case Col::Nomer: return 0;
    case Col::Section: return 1;
    case Col::Anchor: return 2;
    case Col::K1: return 3;
    case Col::K2: return 4;
    case Col::K3: return 5;
    case Col::K4: return 6;
    case Col::MN: return 7;
    case Col::Utility: return 8;
    default: return 0;
    }
}

// Index into m_texts; the same column stands at 9 + slot in load's select.
int WordIndex::textSlot(Col c) {
    switch (c) {
    case Col::Kana: return 0;
    case Col::Reading: return 1;
    case Col::Meaning: return 2;
    case Col::Yo: return 3;
    default: return 0;
    }
}

namespace {
// Packs three bytes into 24 bits with ASCII letters folded: "Abc" and "abc" both give 0x616263.
// Reads p[0] to p[2], so the caller keeps three bytes available.
uint32_t Tri(const char* p) {
    return (uint32_t(uint8_t(AsciiLower(p[0]))) << 16) | (uint32_t(uint8_t(AsciiLower(p[1]))) << 8) |
           uint32_t(uint8_t(AsciiLower(p[2])));
}
// One bitmap bit stands for this many neighbouring rows. The stored bitmaps depend on it, so
// another value also needs a new kVersion.
constexpr int kBlockRows = 16;
// The short-literal tables' keys: a text's first (last) byte, then the one
// after (before) it, 0 when the text has only one; ASCII letters folded.
constexpr uint32_t kEdgeKeys = 1u << 16;
// The first byte goes high so that keys sharing it are neighbours: "ab" gives 0x6162 and a lone
// "a" gives 0x6100. edgeRange relies on this to cover a one-byte literal with a single range.
uint32_t EdgeKey(uint8_t first, uint8_t second) { return (uint32_t(first) << 8) | second; }
uint32_t HeadKey(std::string_view v) {
    // Empty and NULL texts share key 0; edgeRange is not asked about an empty literal.
    if (v.empty()) return 0;
    return EdgeKey(uint8_t(AsciiLower(v[0])), v.size() > 1 ? uint8_t(AsciiLower(v[1])) : 0);
}
// Mirrors HeadKey from the end of the text: "cab" gives 'b' then 'a', 0x6261.
uint32_t TailKey(std::string_view v) {
    if (v.empty()) return 0;
    const size_t n = v.size();
    return EdgeKey(uint8_t(AsciiLower(v[n - 1])), n > 1 ? uint8_t(AsciiLower(v[n - 2])) : 0);
}
// Per hashed trigram a bitmap over the blocks: 64 blocks a word.
size_t BitmapWords(int blocks) { return (size_t(blocks) + 63) / 64; }
// A hashed trigram as a bit number below words * 64 (a power of two).
uint32_t TriBit(const char* p, int words) { return ((Tri(p) * 2654435761u) >> 16) & uint32_t(words * 64 - 1); }
}  // namespace

// Fills the owned arrays, builds the aids from them and sets the views last. m_loaded turns true
// only at the end, so an exception on the way leaves the index marked as not loaded.
void WordIndex::load(db::Connection& conn, const QString& meaningColumn) {
    // A column name cannot be a bound parameter and is pasted into the SQL, so it may hold letters
    // only. The check precedes clear(), so a refused name leaves the present index as it was.
    for (const QChar c : meaningColumn)
        if (!c.isLetter()) throw db::Error(QStringLiteral("not a column name: ") + meaningColumn);
    m_meaningColumn = meaningColumn;
    const QString sql = QStringLiteral(
                            "Select Nomer, Section, Anchor, K1, K2, K3, K4, MN, Utility, Kana, Reading, %1, Yo, "
                            "Hyphens, UC from Tango order by Nomer")
                            .arg(meaningColumn);
    clear();
    // Sizes first, so the columns are allocated once (no doubling garbage).
    {
        // The cast to BLOB makes length() count bytes; on text it would count characters and the
        // reserve would fall short for kana.
        db::Statement sz(conn, QStringLiteral("Select count(*), sum(length(CAST(Kana AS BLOB))), "
                                              "sum(length(CAST(Reading AS BLOB))), sum(length(CAST(%1 AS BLOB))), "
                                              "sum(length(CAST(Yo AS BLOB))), sum(length(CAST(Hyphens AS BLOB))), "
                                              "sum(length(CAST(UC AS BLOB))) from Tango")
                                   .arg(meaningColumn));
        if (sz.step()) {
            const size_t rows = size_t(sz.columnInt64(0));
            for (auto& v : m_ownInts) v.reserve(rows);
            TextCol* cs[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
            for (int i = 0; i < 6; ++i) {
                // The text bytes plus one '\0' for each row.
                cs[i]->ownBytes.reserve(size_t(sz.columnInt64(1 + i)) + rows + 1);
                cs[i]->ownStart.reserve(rows + 1);
                cs[i]->ownNull.reserve(rows);
            }
        }
    }
    db::Statement st(conn, sql);
    sqlite3_stmt* h = st.handle();
    TextCol* cols[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
    int n = 0;
    while (st.step()) {
        // NULL is stored as NullInt, which isNull and eval recognise and which sorts before other
        // values.
        for (int i = 0; i < 9; ++i)
            m_ownInts[size_t(i)].push_back(sqlite3_column_type(h, i) == SQLITE_NULL ? NullInt
                                                                                  : sqlite3_column_int(h, i));
        for (int i = 0; i < 6; ++i) {
            TextCol& t = *cols[i];
            // A row's offset is noted before its bytes, and even a NULL row gets its '\0', so the
            // offsets rise strictly. The texts "ab", NULL and "c" give starts 0, 3, 4 and a
            // closing 6. text() and the row lookup in likeCandidates depend on this.
            t.ownStart.push_back(uint32_t(t.ownBytes.size()));
            const bool isNull = sqlite3_column_type(h, 9 + i) == SQLITE_NULL;
            t.ownNull.push_back(isNull ? 1 : 0);
            if (!isNull) {
                // The text call comes first because it may convert the value to UTF-8; the byte
                // count asked for afterwards then fits that form.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, 9 + i));
                t.ownBytes.append(p, size_t(sqlite3_column_bytes(h, 9 + i)));
            }
            t.ownBytes.push_back('\0');
        }
        ++n;
    }
    // A closing offset, n + 1 in total, so that the last row's end is found like the others, at
    // start[row + 1] - 1.
    for (TextCol* t : cols) t->ownStart.push_back(uint32_t(t->ownBytes.size()));
    for (TextCol& t : m_texts) {
        for (int r = 0; r < n; ++r) {
            const std::string_view v(t.ownBytes.data() + t.ownStart[size_t(r)],
                                     t.ownStart[size_t(r) + 1] - 1 - t.ownStart[size_t(r)]);
            // ASCII capitals are folded while comparing, so only rows with other foldable letters
            // get a separate copy. The rows are appended in rising order, which the binary search
            // in searchText needs.
            if (!db::FoldsBeyondAscii(v)) continue;
            t.foldedRows.push_back(uint32_t(r));
            t.foldedTexts.push_back(db::FoldUtf8(v));
        }
        t.markFolded(size_t(n));
    }
    // Trigram blocks: 4096 bits for the long meanings, 1024 for readings and kana.
    for (const auto& [c, words] : {std::pair<Col, int>{Col::Meaning, 64}, {Col::Reading, 16}, {Col::Kana, 16}}) {
        TextCol& t = m_texts[size_t(textSlot(c))];
        const std::string& s = t.ownBytes;
        // Rounded up so a partly filled last block counts: 33 rows make 3 blocks.
        const int blocks = (n + kBlockRows - 1) / kBlockRows;
        t.blockWords = words;
        const size_t per = BitmapWords(blocks);
        t.ownBits.assign(size_t(words) * 64 * per, 0);
        auto set = [&](uint32_t h, int block) {
            // The bitmap of hash h begins at word h * per, and a block takes one bit in it: block
            // 70 is bit 6 of word 1.
            t.ownBits[size_t(h) * per + size_t(block >> 6)] |= uint64_t(1) << (block & 63);
        };
        for (int r = 0; r < n; ++r) {
            const uint32_t a = t.ownStart[size_t(r)], b = t.ownStart[size_t(r) + 1] - 1;
            // b is the position of the row's '\0', so no trigram reaches over the end of a row.
            for (uint32_t i = a; i + 3 <= b; ++i) set(TriBit(s.data() + i, words), r / kBlockRows);
        }
        // Matching is done on the folded form, so its trigrams must be in the bitmaps too. Those
        // of the original text stay set and cost at most a needless look at a block.
        for (size_t k = 0; k < t.foldedRows.size(); ++k) {
            const std::string& f = t.foldedTexts[k];
            for (size_t i = 0; i + 3 <= f.size(); ++i) set(TriBit(f.data() + i, words), int(t.foldedRows[k]) / kBlockRows);
        }
    }
    for (size_t i = 0; i < m_ints.size(); ++i) {
        m_ownInts[i].shrink_to_fit();
        // The view is taken after shrink_to_fit, which may move the array.
        m_ints[i].of(m_ownInts[i]);
    }
    for (TextCol* t : cols) {
        t->ownBytes.shrink_to_fit();
        t->ownStart.shrink_to_fit();
        t->ownNull.shrink_to_fit();
        t->viewOwned();
    }
    // buildEdgeTables reads m_rows and goes through the views, so both must be set by now.
    m_rows = n;
    for (const Col c : {Col::Meaning, Col::Reading, Col::Kana}) buildEdgeTables(m_texts[size_t(textSlot(c))]);
    {
        const TextCol& r = m_texts[size_t(textSlot(Col::Reading))];
        std::vector<uint32_t> byReading(static_cast<size_t>(n));
        std::iota(byReading.begin(), byReading.end(), 0u);
        // NULL first, then by bytes, then by row. As rows lie in Nomer order, the last step gives
        // the "Reading, Nomer" order of RenderOrder.
        std::sort(byReading.begin(), byReading.end(), [&](uint32_t a, uint32_t b) {
            if (r.null[a] != r.null[b]) return r.null[a] > r.null[b];
            const int t = text(int(a), Col::Reading).compare(text(int(b), Col::Reading));
            return t ? t < 0 : a < b;
        });
        m_ownReadingRank.assign(size_t(n), 0);
        // Turns the sorted list round, from place to row into row to place: the order 2, 0, 1
        // gives row 0 rank 1, row 1 rank 2 and row 2 rank 0. search can then sort on plain
        // numbers.
        for (size_t i = 0; i < byReading.size(); ++i) m_ownReadingRank[byReading[i]] = uint32_t(i);
        m_readingRank.of(m_ownReadingRank);
    }
    ReturnFreedMemory();  // hand the load's scratch back
    m_loaded = true;
}

// Rows by key, each key's rows in row order (a counting sort).
void WordIndex::buildEdgeTables(TextCol& t) {
    for (const bool head : {true, false}) {
        std::vector<uint32_t>& start = head ? t.ownHeadStart : t.ownTailStart;
        std::vector<uint32_t>& rows = head ? t.ownHeadRows : t.ownTailRows;
        std::vector<uint32_t> keys(static_cast<size_t>(m_rows));
        start.assign(kEdgeKeys + 1, 0);
        for (int r = 0; r < m_rows; ++r) {
            const std::string_view v = searchText(t, r);
            keys[size_t(r)] = head ? HeadKey(v) : TailKey(v);
            // Counted one place further on, so the running sum below leaves in start[k] the number
            // of rows with a smaller key. Keys 5, 7, 5 give start[5] = 0, start[6] = start[7] = 2
            // and start[8] = 3, and the row list 0, 2, 1.
            ++start[keys[size_t(r)] + 1];
        }
        for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
        rows.assign(size_t(m_rows), 0);
        // Write positions are a copy, because start itself has to keep the ranges for edgeRange.
        std::vector<uint32_t> at(start.begin(), start.end() - 1);
        for (int r = 0; r < m_rows; ++r) rows[at[keys[size_t(r)]]++] = uint32_t(r);
    }
    t.viewOwned();
}

// Gives the half-open range of table entries whose key agrees with the edge of lit. One byte "a"
// covers the keys 0x6100 to 0x61FF; "ab" or anything longer starting so covers 0x6162 alone, and
// the caller compares the rest. lit must not be empty, and its bytes must already be folded, since
// they are used as they stand.
std::pair<uint32_t, uint32_t> WordIndex::edgeRange(const TextCol& t, const std::string& lit, bool atStart) const {
    const size_t n = lit.size();
    const uint8_t first = uint8_t(atStart ? lit[0] : lit[n - 1]);
    const uint32_t lo = n == 1 ? EdgeKey(first, 0) : EdgeKey(first, uint8_t(atStart ? lit[1] : lit[n - 2]));
    const uint32_t hi = n == 1 ? lo + 256 : lo + 1;
    const View<uint32_t>& start = atStart ? t.headStart : t.tailStart;
    return {start[lo], start[hi]};
}

bool WordIndex::isNull(int row, Col c) const {
    if (IsTextCol(c)) return m_texts[size_t(textSlot(c))].null[size_t(row)] != 0;
    return intValue(row, c) == NullInt;
}

// The bytes as stored, without the closing '\0'. A NULL row gives an empty view just like an empty
// text, so where the difference matters isNull has to be asked.
std::string_view WordIndex::text(int row, Col c) const {
    const TextCol& t = m_texts[size_t(textSlot(c))];
    const uint32_t a = t.start[size_t(row)], b = t.start[size_t(row) + 1] - 1;
    return std::string_view(t.bytes.data() + a, b - a);
}

std::string_view WordIndex::searchText(int row, Col c) const { return searchText(m_texts[size_t(textSlot(c))], row); }

// The text LIKE is matched against: the folded copy if the row has one, else the stored bytes. The
// bit test spares the other rows the binary search.
std::string_view WordIndex::searchText(const TextCol& t, int row) {
    if (!t.foldedBits.empty() && (t.foldedBits[size_t(row) >> 6] >> (row & 63)) & 1) {
        const auto it = std::lower_bound(t.foldedRows.begin(), t.foldedRows.end(), uint32_t(row));
        if (it != t.foldedRows.end() && *it == uint32_t(row)) return t.foldedTexts[size_t(it - t.foldedRows.begin())];
    }
    const uint32_t a = t.start[size_t(row)], b = t.start[size_t(row) + 1] - 1;
    return std::string_view(t.bytes.data() + a, b - a);
}

QString WordIndex::qtext(int row, Col c) const {
    const std::string_view v = text(row, c);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

namespace {
// Col is the template parameter here, a text column's type, and hides the enum of that name.
template <class Col>
QString ColText(const Col& t, int row) {
    const uint32_t a = t.start[size_t(row)], b = t.start[size_t(row) + 1] - 1;
    return QString::fromUtf8(t.bytes.data() + a, qsizetype(b - a));
}
}  // namespace

QString WordIndex::hyphens(int row) const { return ColText(m_hyphens, row); }
QString WordIndex::uc(int row) const { return ColText(m_uc, row); }

// Rows are read in Nomer order.
int WordIndex::rowOfNomer(int nomer) const {
    const auto& v = m_ints[0];
    // -1 when no row has this number. The binary search holds because load selects "order by
    // Nomer".
    const auto it = std::lower_bound(v.begin(), v.end(), nomer);
    return (it != v.end() && *it == nomer) ? int(it - v.begin()) : -1;
}

namespace {
WordIndex::Node Compile(const Expr& e) {
    WordIndex::Node n;
    n.e = &e;
    if (e.kind == Expr::Kind::Like) n.like = LikeMatcher(e.text);
    if (e.kind == Expr::Kind::TextNe) n.textValue = e.text.toStdString();
    for (const Expr& k : e.kids) n.kids.push_back(Compile(k));
    return n;
}

// As in SQL, the negation of unknown stays unknown, so a NULL column satisfies neither a
// comparison nor its Not.
Truth Not(Truth t) { return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True); }
}  // namespace

// Evaluates one row by SQL's three-valued logic. search accepts a row on True alone, so Unknown
// drops it as a where clause would.
Truth WordIndex::eval(const Node& n, int row) const {
    const Expr& e = *n.e;
    switch (e.kind) {
    case Expr::Kind::And: {
        Truth r = Truth::True;
        for (const Node& k : n.kids) {
            const Truth t = eval(k, row);
            if (t == Truth::False) return t;
            // Unknown is only remembered, since a later kid may still be False and settle the And.
            // Or does the same with True.
            if (t == Truth::Unknown) r = t;
        }
        return r;
    }
    case Expr::Kind::Or: {
        Truth r = Truth::False;
        for (const Node& k : n.kids) {
            const Truth t = eval(k, row);
            if (t == Truth::True) return t;
            if (t == Truth::Unknown) r = t;
        }
        return r;
    }
    case Expr::Kind::Not: return Not(eval(n.kids.front(), row));
    case Expr::Kind::CmpInt: {
        const int v = intValue(row, e.col);
        if (v == NullInt) return Truth::Unknown;
        bool b = false;
        switch (e.op) {
        // The stored int is widened to 64 bits for the comparison, so a value outside the int
        // range simply equals no row.
        case Expr::Op::Eq: b = v == e.value; break;
        case Expr::Op::Ne: b = v != e.value; break;
        case Expr::Op::Gt: b = v > e.value; break;
        case Expr::Op::Lt: b = v < e.value; break;
        }
        return b ? Truth::True : Truth::False;
    }
    case Expr::Kind::Like: {
        if (isNull(row, e.col)) return Truth::Unknown;
        const std::string_view v = searchText(row, e.col);
        return n.like.matches(v.data(), v.size()) ? Truth::True : Truth::False;
    }
    case Expr::Kind::IsNull: return isNull(row, e.col) ? Truth::True : Truth::False;
    case Expr::Kind::TextNe: {
        if (isNull(row, e.col)) return Truth::Unknown;
        // Compares the stored bytes, not the folded ones: unlike Like, this tells capitals from
        // small letters.
        return text(row, e.col) != n.textValue ? Truth::True : Truth::False;
    }
    }
    return Truth::Unknown;
}

// Only the bitmaps of the literal's own trigrams are read.
std::vector<const uint64_t*> WordIndex::trigramMaps(const TextCol& t, const std::string& lit) const {
    std::vector<const uint64_t*> maps;
    const size_t per = BitmapWords((m_rows + kBlockRows - 1) / kBlockRows);
    // A literal under three bytes gives no maps. The callers' AND over no maps would leave every
    // bit set, so they test the length first.
    for (size_t i = 0; i + 3 <= lit.size(); ++i)
        maps.push_back(t.blockBits.data() + size_t(TriBit(lit.data() + i, t.blockWords)) * per);
    return maps;
}

// How many blocks may hold lit (3 bytes or more).
int WordIndex::trigramBlocks(const TextCol& t, const std::string& lit) const {
    const size_t per = BitmapWords((m_rows + kBlockRows - 1) / kBlockRows);
    const std::vector<const uint64_t*> maps = trigramMaps(t, lit);
    int count = 0;
    for (size_t w = 0; w < per; ++w) {
        uint64_t m = ~uint64_t(0);
        // A block remains only if each trigram of lit occurs somewhere in it. Hash collisions, or
        // trigrams spread over several rows, may leave blocks without a match, so the count is an
        // upper bound.
        for (const uint64_t* map : maps) m &= map[w];
        count += __builtin_popcountll(m);
    }
    return count;
}

void WordIndex::likeCandidates(Col c, const std::string& lit, std::vector<uint8_t>& mark) const {
    const TextCol& t = m_texts[size_t(textSlot(c))];
    const View<char>& s = t.bytes;
    const char* base = s.data();
    // Scans [from, to) of the column and marks the rows that hold lit.
    auto scan = [&](uint32_t from, uint32_t to) {
        const char* p = base + from;
        const char* end = base + to;
        while (p < end) {
            const char* hit = FindFolded(p, end, lit);
            if (!hit) break;
            const uint32_t off = uint32_t(hit - base);
            // The first start beyond the hit belongs to the next row, so the row before it holds
            // the hit: with starts 0, 3, 4, 6, offset 4 leads to row 2. The '\0' between rows
            // keeps a literal without one from matching across two texts.
            const auto it = std::upper_bound(t.start.begin(), t.start.end(), off);
            const size_t row = size_t(it - t.start.begin()) - 1;
            mark[row] = 1;
            // One hit is enough for a row, so the scan goes on at the next one.
            p = base + t.start[row + 1];
        }
    };
    // The folded rows are looked at apart: their originals may not hold lit.
    for (size_t k = 0; k < t.foldedRows.size(); ++k) {
        const std::string& f = t.foldedTexts[k];
        if (FindFolded(f.data(), f.data() + f.size(), lit)) mark[t.foldedRows[k]] = 1;
    }
    // Too short for a trigram, or a column without bitmaps, such as Yo: the whole column is
    // scanned.
    if (t.blockBits.empty() || lit.size() < 3) {
        scan(0, uint32_t(s.size()));
        return;
    }
    const size_t per = BitmapWords((m_rows + kBlockRows - 1) / kBlockRows);
    const std::vector<const uint64_t*> maps = trigramMaps(t, lit);
    for (size_t w = 0; w < per; ++w) {
        uint64_t m = ~uint64_t(0);
        for (const uint64_t* map : maps) m &= map[w];
        while (m) {
            // Takes the lowest set bit as a block, and the next line clears it. Bit 6 of word 1 is
            // block 70, rows 1120 to 1135; the last block is cut off at m_rows.
            const int b = int(w * 64) + __builtin_ctzll(m);
            m &= m - 1;
            const int r0 = b * kBlockRows, r1 = std::min(m_rows, r0 + kBlockRows);
            scan(t.start[size_t(r0)], t.start[size_t(r1)]);
        }
    }
}

// A pattern whose literals are all short but which begins or ends with one
// (the meaning searches' "a", "a %", "% a"): rows are picked by their first
// or last bytes alone, not by scanning every text. False when the trigram
// scan is the better way, or the pattern has no such edge.
bool WordIndex::edgeCandidates(const Node& n, std::vector<uint8_t>& mark) const {
    const Col c = n.e->col;
    const TextCol& t = m_texts[size_t(textSlot(c))];
    const std::string& lead = n.like.leadingLiteral();
    const std::string& tail = n.like.trailingLiteral();
    if (lead.empty() && tail.empty()) return false;
    // The trigram way is taken when at most an eighth of the blocks remain: of 1000 blocks, 125 or
    // fewer.
    if (n.like.longestLiteral().size() >= 3 && !t.blockBits.empty() &&
        trigramBlocks(t, n.like.longestLiteral()) * 8 <= (m_rows + kBlockRows - 1) / kBlockRows)
        return false;  // a rare literal: its few blocks are quicker
    // Both edges must fit (when the pattern is one literal, both are it).
    auto fits = [&](std::string_view v) {
        // The edges are tested one by one and may overlap: for "a%a" the text "a" passes although
        // LIKE refuses it. That is harmless in a superset, as eval looks at the row again.
        return v.size() >= lead.size() && v.size() >= tail.size() && SameFolded(v.data(), lead) &&
               SameFolded(v.data() + v.size() - tail.size(), tail);
    };
    // load builds these tables for Meaning, Reading and Kana; Yo goes through the row-by-row loop
    // below.
    if (!t.headStart.empty()) {
        // The smaller of the two tables' ranges is read.
        std::pair<uint32_t, uint32_t> range{0, 0};
        const View<uint32_t>* rows = nullptr;
        if (!lead.empty()) {
            range = edgeRange(t, lead, true);
            rows = &t.headRows;
        }
        if (!tail.empty()) {
            const auto r = edgeRange(t, tail, false);
            if (!rows || r.second - r.first < range.second - range.first) {
                range = r;
                rows = &t.tailRows;
            }
        }
        for (uint32_t i = range.first; i < range.second; ++i) {
            const uint32_t row = (*rows)[i];
            if (fits(searchText(t, int(row)))) mark[row] = 1;
        }
        return true;
    }
    for (int r = 0; r < m_rows; ++r) {
        const uint32_t a = t.start[size_t(r)], b = t.start[size_t(r) + 1] - 1;
        if (fits(std::string_view(t.bytes.data() + a, b - a))) mark[size_t(r)] = 1;
    }
    // Capitals beyond ASCII: the folded form decides.
    for (size_t k = 0; k < t.foldedRows.size(); ++k)
        if (fits(t.foldedTexts[k])) mark[t.foldedRows[k]] = 1;
    return true;
}

// Tells whether markCandidates can handle the node. One narrowing kid is enough for And, since a
// match must satisfy that kid too; Or needs it of all its kids, as a match may come from any one
// of them. Not cannot narrow: a superset of its kid's rows says nothing about the rows outside.
bool WordIndex::narrows(const Node& n) const {
    const Expr& e = *n.e;
    switch (e.kind) {
    case Expr::Kind::Like: return !n.like.longestLiteral().empty();
    case Expr::Kind::CmpInt: return e.op == Expr::Op::Eq;
    case Expr::Kind::Or:
        return !n.kids.empty() && std::all_of(n.kids.begin(), n.kids.end(), [&](const Node& k) { return narrows(k); });
    case Expr::Kind::And:
        return std::any_of(n.kids.begin(), n.kids.end(), [&](const Node& k) { return narrows(k); });
    default: return false;
    }
}

// Marks a superset of the rows that satisfy n; n must narrow.
void WordIndex::markCandidates(const Node& n, std::vector<uint8_t>& mark) const {
    const Expr& e = *n.e;
    if (e.kind == Expr::Kind::Like) {
        if (!edgeCandidates(n, mark)) likeCandidates(e.col, n.like.longestLiteral(), mark);
    } else if (e.kind == Expr::Kind::CmpInt) {
        const auto& v = m_ints[size_t(intSlot(e.col))];
        for (size_t r = 0; r < v.size(); ++r)
            if (v[r] == e.value) mark[r] = 1;
    } else if (e.kind == Expr::Kind::And) {
        // The first narrowing kid is enough; the other conditions are left to eval.
        for (const Node& k : n.kids)
            if (narrows(k)) return markCandidates(k, mark);
    } else if (e.kind == Expr::Kind::Or) {
        // A literal that holds another literal of the same column finds
        // nothing more: only the shortest ones are looked for.
        std::vector<std::pair<Col, const std::string*>> lits;
        for (const Node& k : n.kids) {
            if (k.e->kind != Expr::Kind::Like) markCandidates(k, mark);
            else if (!edgeCandidates(k, mark)) lits.emplace_back(k.e->col, &k.like.longestLiteral());
        }
        for (size_t i = 0; i < lits.size(); ++i) {
            bool covered = false;
            for (size_t j = 0; j < lits.size() && !covered; ++j) {
                if (i == j || lits[j].first != lits[i].first) continue;
                const std::string &a = *lits[i].second, &b = *lits[j].second;
                // With "nek" and "neko" only "nek" is scanned, since a text with the longer one
                // holds the shorter too. Of equal literals the first is kept; without j < i they
                // would cover each other and neither would be looked for.
                if (a.find(b) != std::string::npos && (a != b || j < i)) covered = true;
            }
            if (!covered) likeCandidates(lits[i].first, *lits[i].second, mark);
        }
    }
}

// Returns row numbers, not Nomer values, in the wanted order. If cancel is set, what has been
// found so far comes back unsorted and perhaps incomplete, so the caller has to look at the flag
// itself before using the rows.
std::vector<int> WordIndex::search(const Expr& where, const OrderSpec& order, const std::atomic<bool>* cancel) const {
    const Node root = Compile(where);
    std::vector<uint8_t> mark(size_t(m_rows), 0);
    std::vector<int> rows;
    if (narrows(root)) {
        markCandidates(root, mark);
        // Marks are few among many rows: memchr skips the unmarked ones.
        const uint8_t* const first = mark.data();
        const uint8_t* const end = first + mark.size();
        for (const uint8_t* p = first; p < end; ++p) {
            p = static_cast<const uint8_t*>(std::memchr(p, 1, size_t(end - p)));
            if (!p) break;
            const int r = int(p - first);
            // Marks are a superset, so the full condition is still tested.
            if (eval(root, r) == Truth::True) rows.push_back(r);
        }
    } else {
        for (int r = 0; r < m_rows; ++r) {
            // The flag is read once in 4096 rows, which keeps the loop cheap.
            if (cancel && (r & 0xFFF) == 0 && cancel->load(std::memory_order_relaxed)) return rows;
            if (eval(root, r) == Truth::True) rows.push_back(r);
        }
    }
    if (cancel && cancel->load(std::memory_order_relaxed)) return rows;
    // SQL order: NULL first, text by bytes.
    const auto& sec = m_ints[1];
    const auto& util = m_ints[8];
    if (order.tag != 3) {
        // On numbers alone: Section and Utility (NULL, the least int, first),
        // then the row's place by Reading or by Nomer (the row order).
        auto orderOf = [](int v) { return uint64_t(uint32_t(v) ^ 0x80000000u); };
        std::vector<std::pair<uint64_t, uint64_t>> keyed;
        keyed.reserve(rows.size());
        for (const int r : rows) {
            // Section fills the upper 32 bits and Utility the lower, so Section decides first. A
            // key that is not asked for stays 0 and has no say.
            const uint64_t hi = (order.bySection ? orderOf(sec[size_t(r)]) << 32 : 0) |
                                (order.byUtility ? orderOf(util[size_t(r)]) : 0);
            const uint64_t place = order.tag == 2 ? m_readingRank[size_t(r)] : uint64_t(r);
            // The row number rides in the low half, where it breaks ties and is read back after
            // the sort.
            keyed.emplace_back(hi, (place << 32) | uint32_t(r));
        }
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(uint32_t(keyed[i].second));
        return rows;
    }
    auto cmpInt = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        int c = 0;
        if (order.bySection && (c = cmpInt(sec[size_t(a)], sec[size_t(b)]))) return c < 0;
        if (order.byUtility && (c = cmpInt(util[size_t(a)], util[size_t(b)]))) return c < 0;
        if (order.tag == 2) {
            const bool na = isNull(a, Col::Reading), nb = isNull(b, Col::Reading);
            if (na != nb) return na;
            const int t = text(a, Col::Reading).compare(text(b, Col::Reading));
            if (t) return t < 0;
        } else if (order.tag == 3) {
            // Slots 3 to 6 are K1 to K4.
            for (int k = 3; k <= 6; ++k)
                if ((c = cmpInt(m_ints[size_t(k)][size_t(a)], m_ints[size_t(k)][size_t(b)]))) return c < 0;
        }
        return m_ints[0][size_t(a)] < m_ints[0][size_t(b)];
    });
    return rows;
}

}  // namespace words

// ---- The stored index ----

namespace words {

namespace {

constexpr char kMagic[8] = {'K', 'D', 'W', 'O', 'R', 'D', 'I', 'X'};
// open refuses any other number, so a change in the file's layout or in how its arrays are
// computed must raise it.
constexpr uint32_t kVersion = 3;
// Arrays are stored as raw memory. On a machine of the other byte order this number reads
// differently and the file is refused.
constexpr uint32_t kEndian = 0x01020304;
constexpr size_t kChecked = 64;  // the checksum covers the file from here
// Nine number columns, the reading rank, and eleven arrays for each of six text columns: bytes,
// starts, null flags, bitmaps, three for the folded rows and four for the edge tables. save and
// open must both go through them in this order.
constexpr int kSections = 9 + 1 + 6 * 11;

// The fields take 40 bytes and pad fills up to kChecked, so the checksum lies outside the bytes it
// covers.
struct FileHead {
    char magic[8];
    uint32_t version, endian, rows, sections;
    uint64_t fileSize, checksum;
    char pad[kChecked - 40];
};
static_assert(sizeof(FileHead) == kChecked);
// Lies directly behind FileHead and so falls under the checksum. It is copied as raw memory, so a
// changed field is a changed file format.
struct FileMeta {
    char stamp[96];
    char meaning[32];
    int32_t blockWords[6];
    uint64_t section[kSections][2];  // offset, size in bytes
};

// `done`, when given, is told of each stretch of 4 MB once it is read, so
// that a mapped file's pages can go before the next are read.
uint64_t Checksum(const uchar* p, size_t n, const std::function<void(const uchar*, size_t)>& done = {}) {
    // Four lanes of multiply-xor over 64-bit words; n is a multiple of 8.
    uint64_t h[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    constexpr size_t kStretch = size_t(4) << 20;  // a multiple of the 32 bytes a round reads
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + size_t(k) * 8, 8);
            h[k] = (h[k] ^ w) * 0x100000001B3ull;
            h[k] ^= h[k] >> 29;
        }
        if (done && (i + 32) % kStretch == 0) done(p + i + 32 - kStretch, kStretch);
    }
    // Whole words left after the last round of 32 bytes go into the first lane.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h[0] = (h[0] ^ w) * 0x100000001B3ull;
        h[0] ^= h[0] >> 29;
    }
    // Different factors keep two equal lanes from cancelling out, and n makes the length count.
    return h[0] ^ (h[1] * 3) ^ (h[2] * 5) ^ (h[3] * 7) ^ n;
}

bool CopyText(char* dst, size_t room, const QString& s) {
    const QByteArray b = s.toUtf8();
    // Refused rather than cut short; one byte is kept for the '\0', so a field of 32 takes at most
    // 31 bytes.
    if (size_t(b.size()) >= room) return false;
    std::memset(dst, 0, room);
    std::memcpy(dst, b.constData(), size_t(b.size()));
    return true;
}

// The size test comes first and keeps field[b.size()] inside the field. The '\0' test rejects a
// mere beginning: "Mean" does not equal a stored "Meaning".
bool SameText(const char* field, size_t room, const QString& s) {
    const QByteArray b = s.toUtf8();
    return size_t(b.size()) < room && std::memcmp(field, b.constData(), size_t(b.size())) == 0 &&
           field[b.size()] == '\0';
}

}  // namespace

WordIndex::WordIndex() = default;
WordIndex::~WordIndex() = default;

// Views go together with what they point into, either the owned arrays or the mapped file, which
// is released last.
void WordIndex::clear() {
    for (auto& v : m_ints) v = {};
    for (auto& v : m_ownInts) v = {};
    m_readingRank = {};
    m_ownReadingRank = {};
    for (TextCol* t : {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc}) *t = TextCol();
    m_file.reset();
    m_map = nullptr;
    m_mapSize = 0;
    m_rows = 0;
    m_loaded = false;
}

bool WordIndex::save(const QString& path, const QString& stamp) const {
    if (!m_loaded) return false;
    FileHead head{};
    std::memcpy(head.magic, kMagic, 8);
    head.version = kVersion;
    head.endian = kEndian;
    head.rows = uint32_t(m_rows);
    head.sections = kSections;
    FileMeta meta{};
    if (!CopyText(meta.stamp, sizeof meta.stamp, stamp) || !CopyText(meta.meaning, sizeof meta.meaning, m_meaningColumn))
        return false;
    // The folded rows go out as a row list, offsets and joined bytes.
    std::vector<std::pair<const void*, size_t>> parts;
    // parts keeps bare pointers into these buffers. Each is complete before its address is taken,
    // and the arrays live until the copy into the file.
    std::array<std::vector<uint32_t>, 6> foldedStart;
    std::array<std::string, 6> foldedBytes;
    for (const auto& v : m_ints) parts.emplace_back(v.data(), v.size() * sizeof(int32_t));
    parts.emplace_back(m_readingRank.data(), m_readingRank.size() * sizeof(uint32_t));
    const TextCol* cols[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
    for (int i = 0; i < 6; ++i) {
        const TextCol& t = *cols[i];
        meta.blockWords[i] = t.blockWords;
        for (const std::string& f : t.foldedTexts) {
            foldedStart[size_t(i)].push_back(uint32_t(foldedBytes[size_t(i)].size()));
            foldedBytes[size_t(i)] += f;
        }
        // Closing offset: even a column without folded rows stores a single 0, which open expects.
        foldedStart[size_t(i)].push_back(uint32_t(foldedBytes[size_t(i)].size()));
        parts.emplace_back(t.bytes.data(), t.bytes.size());
        parts.emplace_back(t.start.data(), t.start.size() * sizeof(uint32_t));
        parts.emplace_back(t.null.data(), t.null.size());
        parts.emplace_back(t.blockBits.data(), t.blockBits.size() * sizeof(uint64_t));
        parts.emplace_back(t.foldedRows.data(), t.foldedRows.size() * sizeof(uint32_t));
        parts.emplace_back(foldedStart[size_t(i)].data(), foldedStart[size_t(i)].size() * sizeof(uint32_t));
        parts.emplace_back(foldedBytes[size_t(i)].data(), foldedBytes[size_t(i)].size());
        for (const View<uint32_t>* v : {&t.headRows, &t.headStart, &t.tailRows, &t.tailStart})
            parts.emplace_back(v->data(), v->size() * sizeof(uint32_t));
    }
    // Rounds up to a multiple of 8, 13 to 16, so the mapped arrays can be read in place as 64-bit
    // words. The file's size becomes such a multiple as well, as Checksum requires.
    auto align = [](size_t x) { return (x + 7) & ~size_t(7); };
    size_t at = align(sizeof head + sizeof meta);
    for (size_t k = 0; k < parts.size(); ++k) {
        meta.section[k][0] = at;
        meta.section[k][1] = parts[k].second;
        at = align(at + parts[k].second);
    }
    QByteArray file(qsizetype(at), '\0');
    uchar* base = reinterpret_cast<uchar*>(file.data());
    std::memcpy(base + sizeof head, &meta, sizeof meta);
    for (size_t k = 0; k < parts.size(); ++k)
        if (parts[k].second) std::memcpy(base + meta.section[k][0], parts[k].first, parts[k].second);
    // The head is completed last, since the checksum needs the meta block and the sections in
    // place.
    head.fileSize = at;
    head.checksum = Checksum(base + kChecked, at - kChecked);
    std::memcpy(base, &head, sizeof head);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
    // whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(file) != file.size()) return false;
    return out.commit();
}

// Maps a stored index instead of reading the database. Nothing counts as loaded until the last
// check has passed; after false the views may be partly set, and the index needs a load or another
// open before use.
bool WordIndex::open(const QString& path, const QString& stamp, const QString& meaningColumn) {
    clear();
    auto file = std::make_unique<QFile>(path);
    // Without a stamp nothing ties the file to the state of the table, so it is not used.
    if (stamp.isEmpty() || !file->open(QIODevice::ReadOnly)) return false;
    const qint64 size = file->size();
    if (size < qint64(sizeof(FileHead) + sizeof(FileMeta)) || size % 8) return false;
    const uchar* base = file->map(0, size);
    if (!base) return false;
    FileHead head;
    FileMeta meta;
    std::memcpy(&head, base, sizeof head);
    std::memcpy(&meta, base + sizeof head, sizeof meta);
    const size_t fileSize = size_t(size);
    if (std::memcmp(head.magic, kMagic, 8) || head.version != kVersion || head.endian != kEndian ||
        head.sections != kSections || head.fileSize != fileSize || head.rows == 0 || head.rows > (1u << 28))
        return false;
    if (!SameText(meta.stamp, sizeof meta.stamp, stamp) || !SameText(meta.meaning, sizeof meta.meaning, meaningColumn))
        return false;
    // Read once through; its pages need not all stay until the checks end.
    const auto letGo = [](const uchar* from, size_t n) {
#if defined(__linux__)
        // Whole pages inside the stretch only: the mapping's start is page aligned.
        const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
        // The start is rounded up and the end down to whole pages. With 4096-byte pages, a 4 MB
        // stretch beginning at byte 64 frees the bytes from 4096 up to 4194304.
        const uintptr_t a = (uintptr_t(from) + page - 1) & ~(page - 1), b = (uintptr_t(from) + n) & ~(page - 1);
        if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
#else
        (void)from;
        (void)n;
#endif
    };
    if (Checksum(base + kChecked, fileSize - kChecked, letGo) != head.checksum) return false;
    // Every section inside the file and of the size the rows call for.
    const size_t rows = head.rows;
    // Comparing with fileSize - sec[0], after sec[0] is known to be no larger than fileSize,
    // avoids the overflow that adding offset and size could cause.
    for (const auto& sec : meta.section)
        if (sec[0] % 8 || sec[0] < sizeof head + sizeof meta || sec[0] > fileSize || sec[1] > fileSize - sec[0])
            return false;
    int k = 0;
    auto view = [&](auto& v, size_t expectBytes) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(v.p)>>;
        // Each call takes the next section, so the calls below must follow the order in which save
        // filled parts. SIZE_MAX means that the size is not known beforehand.
        const auto& sec = meta.section[k++];
        if (expectBytes != SIZE_MAX && sec[1] != expectBytes) return false;
        if (sec[1] % sizeof(T)) return false;
        v.p = reinterpret_cast<const T*>(base + sec[0]);
        v.n = sec[1] / sizeof(T);
        return true;
    };
    // Offsets that rise row by row, each row ending in '\0' inside its bytes.
    auto rowsFit = [](const View<uint32_t>& start, const char* bytes, size_t nBytes) {
        if (start.empty() || start[0] != 0 || start[start.size() - 1] != nBytes) return false;
        for (size_t r = 1; r < start.size(); ++r)
            if (start[r] <= start[r - 1] || bytes[start[r] - 1] != '\0') return false;
        return true;
    };
    for (auto& v : m_ints)
        if (!view(v, rows * sizeof(int32_t))) return false;
    if (!view(m_readingRank, rows * sizeof(uint32_t))) return false;
    for (size_t r = 0; r < rows; ++r)
        if (m_readingRank[r] >= rows) return false;
    // A table's key starts rise to the row count, and its rows are rows.
    auto edgeFits = [&](const View<uint32_t>& rowList, const View<uint32_t>& start) {
        if (start.empty()) return rowList.empty();
        if (start.size() != kEdgeKeys + 1 || start[0] != 0 || start[kEdgeKeys] != rows || rowList.size() != rows)
            return false;
        for (size_t k = 1; k < start.size(); ++k)
            if (start[k] < start[k - 1]) return false;
        return std::all_of(rowList.begin(), rowList.end(), [&](uint32_t r) { return r < rows; });
    };
    TextCol* cols[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
    const size_t blocks = (rows + kBlockRows - 1) / kBlockRows;
    for (int i = 0; i < 6; ++i) {
        TextCol& t = *cols[i];
        const int words = meta.blockWords[i];
        // TriBit masks with words * 64 - 1, which works for powers of two only: 16 gives the mask
        // 1023. Zero stands for a column without bitmaps.
        if (words < 0 || words > 1024 || (words & (words - 1))) return false;
        t.blockWords = words;
        View<uint32_t> foldedRows, foldedStart;
        View<char> foldedBytes;
        // foldedRows has to be viewed before foldedStart, whose expected size is derived from it;
        // || keeps that order.
        if (!view(t.bytes, SIZE_MAX) || !view(t.start, (rows + 1) * sizeof(uint32_t)) || !view(t.null, rows) ||
            !view(t.blockBits, size_t(words) * 64 * BitmapWords(int(blocks)) * sizeof(uint64_t)) || !view(foldedRows, SIZE_MAX) ||
            !view(foldedStart, (foldedRows.size() + 1) * sizeof(uint32_t)) || !view(foldedBytes, SIZE_MAX))
            return false;
        if (!rowsFit(t.start, t.bytes.data(), t.bytes.size())) return false;
        if (foldedStart[0] != 0 || foldedStart[foldedRows.size()] != foldedBytes.size()) return false;
        for (size_t f = 0; f < foldedRows.size(); ++f) {
            // Rows must rise strictly for the binary search in searchText, and falling offsets
            // would give a negative length below.
            if (foldedRows[f] >= rows || (f && foldedRows[f] <= foldedRows[f - 1]) || foldedStart[f + 1] < foldedStart[f])
                return false;
            // Unlike the other arrays, the folded rows and texts are copied out of the mapping.
            t.foldedRows.push_back(foldedRows[f]);
            t.foldedTexts.emplace_back(foldedBytes.data() + foldedStart[f], foldedStart[f + 1] - foldedStart[f]);
        }
        t.markFolded(rows);
        if (!view(t.headRows, SIZE_MAX) || !view(t.headStart, SIZE_MAX) || !view(t.tailRows, SIZE_MAX) ||
            !view(t.tailStart, SIZE_MAX) || !edgeFits(t.headRows, t.headStart) || !edgeFits(t.tailRows, t.tailStart))
            return false;
    }
    m_meaningColumn = meaningColumn;
    m_rows = int(rows);
    m_loaded = true;
    // The mapping lives as long as its QFile; moving the pointer keeps that object, so the views
    // stay valid.
    m_file = std::move(file);
    m_map = base;
    m_mapSize = fileSize;
    // The checks read the whole file: let its pages go until a search
    // needs them again.
    releasePages();
    return true;
}

void WordIndex::releasePages() const {
#if defined(__linux__)
    // The mapping stays valid: pages given back are read from the file again on the next access.
    // After load there is no mapping and nothing happens.
    if (m_map) madvise(const_cast<unsigned char*>(m_map), m_mapSize, MADV_DONTNEED);
#endif
}

QString WordIndexFilePath(const QString& databasePath) {
    const QFileInfo fi(databasePath);
    // Only the last suffix is replaced, so "a.b.db" gives "a.b.words" in the same folder.
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".words"));
}

// Names the state of table Tango as "Id:Changes". Empty when the table WordStamp or its row is
// absent, in which case OpenOrBuildWordIndex neither opens nor saves a file.
QString WordStamp(db::Connection& conn) {
    if (!conn.tableExists(QStringLiteral("WordStamp"))) return QString();
    db::Statement st(conn, QStringLiteral("Select Id, Changes from WordStamp"));
    if (!st.step()) return QString();
    return st.columnText(0) + QLatin1Char(':') + QString::number(st.columnInt64(1));
}

void KeepWordStamp(db::Connection& conn) {
    conn.exec(QStringLiteral("Create table if not exists WordStamp (Id text, Changes integer)"));
    conn.exec(QStringLiteral("Delete from WordStamp"));
    // A new random Id with the count at 0: each call makes index files saved under an earlier
    // stamp stale.
    conn.exec(QStringLiteral("Insert into WordStamp values (lower(hex(randomblob(16))), 0)"));
    for (const char* what : {"insert", "update", "delete"})
        conn.exec(QStringLiteral("Create trigger if not exists WordStampOn%1 after %1 on Tango "
                                 "begin update WordStamp set Changes = Changes + 1; end")
                      .arg(QLatin1String(what)));
}

// True means the stored file was used, false that the index was built from the database. False is
// no failure: the index is ready either way, and errors from load come as exceptions.
bool OpenOrBuildWordIndex(WordIndex& index, db::Connection& conn, const QString& databasePath,
                          const QString& meaningColumn) {
    const QString stamp = WordStamp(conn);
    const QString path = WordIndexFilePath(databasePath);
    if (!stamp.isEmpty() && index.open(path, stamp, meaningColumn)) return true;
    index.load(conn, meaningColumn);
    // The file is only a cache: a folder that cannot take it costs the
    // next start the same build, nothing more.
    if (!stamp.isEmpty()) index.save(path, stamp);
    return false;
}

}  // namespace words
