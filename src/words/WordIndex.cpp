#include "words/WordIndex.h"

#include "platform/db/CaseFold.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <numeric>

namespace words {

struct WordIndex::Node {
    const Expr* e = nullptr;
    LikeMatcher like;
    std::string textValue;  // TextNe
    std::vector<Node> kids;
};

namespace {
WordIndex::Node Compile(const Expr& e);
}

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
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

bool SameFolded(const char* t, const std::string& lowNeedle, size_t from) {
    for (size_t k = from; k < lowNeedle.size(); ++k)
        if (AsciiLower(t[k]) != lowNeedle[k]) return false;
    return true;
}

// The first place in [p, end) that holds needle (case-folded) with ASCII
// letters in either case, or nullptr. Sixteen positions at a time are
// tested on the needle's first and last byte, and only where both agree are
// the bytes between compared.
const char* Find(const char* p, const char* end, const std::string& needle) {
    const size_t n = needle.size();
    if (n == 0 || size_t(end - p) < n) return nullptr;
#if defined(__SSE2__)
    if (n >= 2) {
        const __m128i f1 = _mm_set1_epi8(needle[0]), f2 = _mm_set1_epi8(AsciiUpper(needle[0]));
        const __m128i l1 = _mm_set1_epi8(needle[n - 1]), l2 = _mm_set1_epi8(AsciiUpper(needle[n - 1]));
        while (p + n - 1 + 16 <= end) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
            const __m128i fa = _mm_or_si128(_mm_cmpeq_epi8(a, f1), _mm_cmpeq_epi8(a, f2));
            const __m128i lb = _mm_or_si128(_mm_cmpeq_epi8(b, l1), _mm_cmpeq_epi8(b, l2));
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(fa, lb)));
            while (mask) {
                const int bit = __builtin_ctz(mask);
                if (SameFolded(p + bit, needle, 1)) return p + bit;
                mask &= mask - 1;
            }
            p += 16;
        }
    }
#endif
    for (; p + n <= end; ++p)
        if (AsciiLower(*p) == needle[0] && SameFolded(p, needle, 1)) return p;
    return nullptr;
}

uint32_t Tri(const char* p) {
    return (uint32_t(uint8_t(AsciiLower(p[0]))) << 16) | (uint32_t(uint8_t(AsciiLower(p[1]))) << 8) |
           uint32_t(uint8_t(AsciiLower(p[2])));
}
constexpr int kBlockRows = 16;
// A hashed trigram as a bit number below words * 64 (a power of two).
uint32_t TriBit(const char* p, int words) { return ((Tri(p) * 2654435761u) >> 16) & uint32_t(words * 64 - 1); }
}  // namespace

void WordIndex::load(db::Connection& conn, const QString& meaningColumn) {
    for (const QChar c : meaningColumn)
        if (!c.isLetter()) throw db::Error(QStringLiteral("not a column name: ") + meaningColumn);
    m_meaningColumn = meaningColumn;
    const QString sql = QStringLiteral(
                            "Select Nomer, Section, Anchor, K1, K2, K3, K4, MN, Utility, Kana, Reading, %1, Yo, "
                            "Hyphens, UC from Tango order by Nomer")
                            .arg(meaningColumn);
    for (auto& v : m_ints) v = {};
    for (TextCol* t : {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc}) *t = TextCol();
    // Sizes first, so the columns are allocated once (no doubling garbage).
    {
        db::Statement sz(conn, QStringLiteral("Select count(*), sum(length(CAST(Kana AS BLOB))), "
                                              "sum(length(CAST(Reading AS BLOB))), sum(length(CAST(%1 AS BLOB))), "
                                              "sum(length(CAST(Yo AS BLOB))), sum(length(CAST(Hyphens AS BLOB))), "
                                              "sum(length(CAST(UC AS BLOB))) from Tango")
                                   .arg(meaningColumn));
        if (sz.step()) {
            const size_t rows = size_t(sz.columnInt64(0));
            for (auto& v : m_ints) v.reserve(rows);
            TextCol* cs[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
            for (int i = 0; i < 6; ++i) {
                cs[i]->bytes.reserve(size_t(sz.columnInt64(1 + i)) + rows + 1);
                cs[i]->start.reserve(rows + 1);
                cs[i]->null.reserve(rows);
            }
        }
    }
    db::Statement st(conn, sql);
    sqlite3_stmt* h = st.handle();
    TextCol* cols[6] = {&m_texts[0], &m_texts[1], &m_texts[2], &m_texts[3], &m_hyphens, &m_uc};
    int n = 0;
    while (st.step()) {
        for (int i = 0; i < 9; ++i)
            m_ints[size_t(i)].push_back(sqlite3_column_type(h, i) == SQLITE_NULL ? NullInt
                                                                                  : sqlite3_column_int(h, i));
        for (int i = 0; i < 6; ++i) {
            TextCol& t = *cols[i];
            t.start.push_back(uint32_t(t.bytes.size()));
            const bool isNull = sqlite3_column_type(h, 9 + i) == SQLITE_NULL;
            t.null.push_back(isNull ? 1 : 0);
            if (!isNull) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, 9 + i));
                t.bytes.append(p, size_t(sqlite3_column_bytes(h, 9 + i)));
            }
            t.bytes.push_back('\0');
        }
        ++n;
    }
    for (TextCol* t : cols) t->start.push_back(uint32_t(t->bytes.size()));
    for (TextCol& t : m_texts) {
        for (int r = 0; r < n; ++r) {
            const std::string_view v(t.bytes.data() + t.start[size_t(r)],
                                     t.start[size_t(r) + 1] - 1 - t.start[size_t(r)]);
            if (!db::FoldsBeyondAscii(v)) continue;
            t.foldedRows.push_back(uint32_t(r));
            t.foldedTexts.push_back(db::FoldUtf8(v));
        }
    }
    // Trigram blocks: 4096 bits for the long meanings, 1024 for readings and kana.
    for (const auto& [c, words] : {std::pair<Col, int>{Col::Meaning, 64}, {Col::Reading, 16}, {Col::Kana, 16}}) {
        TextCol& t = m_texts[size_t(textSlot(c))];
        const std::string& s = t.bytes;
        const int blocks = (n + kBlockRows - 1) / kBlockRows;
        t.blockWords = words;
        t.blockBits.assign(size_t(blocks) * size_t(words), 0);
        for (int r = 0; r < n; ++r) {
            uint64_t* bits = t.blockBits.data() + size_t(r / kBlockRows) * size_t(words);
            const uint32_t a = t.start[size_t(r)], b = t.start[size_t(r) + 1] - 1;
            for (uint32_t i = a; i + 3 <= b; ++i) {
                const uint32_t h = TriBit(s.data() + i, words);
                bits[h >> 6] |= uint64_t(1) << (h & 63);
            }
        }
        for (size_t k = 0; k < t.foldedRows.size(); ++k) {
            uint64_t* bits = t.blockBits.data() + size_t(t.foldedRows[k] / kBlockRows) * size_t(words);
            const std::string& f = t.foldedTexts[k];
            for (size_t i = 0; i + 3 <= f.size(); ++i) {
                const uint32_t h = TriBit(f.data() + i, words);
                bits[h >> 6] |= uint64_t(1) << (h & 63);
            }
        }
    }
    for (auto& v : m_ints) v.shrink_to_fit();
    for (TextCol* t : cols) {
        t->bytes.shrink_to_fit();
        t->start.shrink_to_fit();
        t->null.shrink_to_fit();
    }
#if defined(__GLIBC__)
    malloc_trim(0);  // hand the load's scratch back
#endif
    m_rows = n;
    m_loaded = true;
}

bool WordIndex::isNull(int row, Col c) const {
    if (IsTextCol(c)) return m_texts[size_t(textSlot(c))].null[size_t(row)] != 0;
    return intValue(row, c) == NullInt;
}

std::string_view WordIndex::text(int row, Col c) const {
    const TextCol& t = m_texts[size_t(textSlot(c))];
    const uint32_t a = t.start[size_t(row)], b = t.start[size_t(row) + 1] - 1;
    return std::string_view(t.bytes.data() + a, b - a);
}

std::string_view WordIndex::searchText(int row, Col c) const {
    const TextCol& t = m_texts[size_t(textSlot(c))];
    if (!t.foldedRows.empty()) {
        const auto it = std::lower_bound(t.foldedRows.begin(), t.foldedRows.end(), uint32_t(row));
        if (it != t.foldedRows.end() && *it == uint32_t(row)) return t.foldedTexts[size_t(it - t.foldedRows.begin())];
    }
    return text(row, c);
}

QString WordIndex::qtext(int row, Col c) const {
    const std::string_view v = text(row, c);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

namespace {
QString ColText(const std::string& bytes, const std::vector<uint32_t>& start, int row) {
    const uint32_t a = start[size_t(row)], b = start[size_t(row) + 1] - 1;
    return QString::fromUtf8(bytes.data() + a, qsizetype(b - a));
}
}  // namespace

QString WordIndex::hyphens(int row) const { return ColText(m_hyphens.bytes, m_hyphens.start, row); }
QString WordIndex::uc(int row) const { return ColText(m_uc.bytes, m_uc.start, row); }

// Rows are read in Nomer order.
int WordIndex::rowOfNomer(int nomer) const {
    const auto& v = m_ints[0];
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

Truth Not(Truth t) { return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True); }
}  // namespace

Truth WordIndex::eval(const Node& n, int row) const {
    const Expr& e = *n.e;
    switch (e.kind) {
    case Expr::Kind::And: {
        Truth r = Truth::True;
        for (const Node& k : n.kids) {
            const Truth t = eval(k, row);
            if (t == Truth::False) return t;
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
        return text(row, e.col) != n.textValue ? Truth::True : Truth::False;
    }
    }
    return Truth::Unknown;
}

void WordIndex::likeCandidates(Col c, const std::string& lit, std::vector<uint8_t>& mark) const {
    const TextCol& t = m_texts[size_t(textSlot(c))];
    const std::string& s = t.bytes;
    const char* base = s.data();
    // Scans [from, to) of the column and marks the rows that hold lit.
    auto scan = [&](uint32_t from, uint32_t to) {
        const char* p = base + from;
        const char* end = base + to;
        while (p < end) {
            const char* hit = Find(p, end, lit);
            if (!hit) break;
            const uint32_t off = uint32_t(hit - base);
            const auto it = std::upper_bound(t.start.begin(), t.start.end(), off);
            const size_t row = size_t(it - t.start.begin()) - 1;
            mark[row] = 1;
            p = base + t.start[row + 1];
        }
    };
    // The folded rows are looked at apart: their originals may not hold lit.
    for (size_t k = 0; k < t.foldedRows.size(); ++k) {
        const std::string& f = t.foldedTexts[k];
        if (Find(f.data(), f.data() + f.size(), lit)) mark[t.foldedRows[k]] = 1;
    }
    if (t.blockBits.empty() || lit.size() < 3) {
        scan(0, uint32_t(s.size()));
        return;
    }
    std::vector<uint32_t> hs;
    for (size_t i = 0; i + 3 <= lit.size(); ++i) hs.push_back(TriBit(lit.data() + i, t.blockWords));
    const int blocks = int(t.blockBits.size() / size_t(t.blockWords));
    for (int b = 0; b < blocks; ++b) {
        const uint64_t* bits = t.blockBits.data() + size_t(b) * size_t(t.blockWords);
        bool all = true;
        for (uint32_t h : hs)
            if (!(bits[h >> 6] & (uint64_t(1) << (h & 63)))) { all = false; break; }
        if (!all) continue;
        const int r0 = b * kBlockRows, r1 = std::min(m_rows, r0 + kBlockRows);
        scan(t.start[size_t(r0)], t.start[size_t(r1)]);
    }
}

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
        likeCandidates(e.col, n.like.longestLiteral(), mark);
    } else if (e.kind == Expr::Kind::CmpInt) {
        const auto& v = m_ints[size_t(intSlot(e.col))];
        for (size_t r = 0; r < v.size(); ++r)
            if (v[r] == e.value) mark[r] = 1;
    } else if (e.kind == Expr::Kind::And) {
        for (const Node& k : n.kids)
            if (narrows(k)) return markCandidates(k, mark);
    } else if (e.kind == Expr::Kind::Or) {
        // A literal that holds another literal of the same column finds
        // nothing more: only the shortest ones are looked for.
        std::vector<std::pair<Col, const std::string*>> lits;
        for (const Node& k : n.kids) {
            if (k.e->kind == Expr::Kind::Like) lits.emplace_back(k.e->col, &k.like.longestLiteral());
            else markCandidates(k, mark);
        }
        for (size_t i = 0; i < lits.size(); ++i) {
            bool covered = false;
            for (size_t j = 0; j < lits.size() && !covered; ++j) {
                if (i == j || lits[j].first != lits[i].first) continue;
                const std::string &a = *lits[i].second, &b = *lits[j].second;
                if (a.find(b) != std::string::npos && (a != b || j < i)) covered = true;
            }
            if (!covered) likeCandidates(lits[i].first, *lits[i].second, mark);
        }
    }
}

std::vector<int> WordIndex::search(const Expr& where, const OrderSpec& order, const std::atomic<bool>* cancel) const {
    const Node root = Compile(where);
    std::vector<uint8_t> mark(size_t(m_rows), 0);
    std::vector<int> rows;
    if (narrows(root)) {
        markCandidates(root, mark);
        for (int r = 0; r < m_rows; ++r)
            if (mark[size_t(r)] && eval(root, r) == Truth::True) rows.push_back(r);
    } else {
        for (int r = 0; r < m_rows; ++r) {
            if (cancel && (r & 0xFFF) == 0 && cancel->load(std::memory_order_relaxed)) return rows;
            if (eval(root, r) == Truth::True) rows.push_back(r);
        }
    }
    if (cancel && cancel->load(std::memory_order_relaxed)) return rows;
    // SQL order: NULL first, text by bytes.
    const auto& sec = m_ints[1];
    const auto& util = m_ints[8];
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
            for (int k = 3; k <= 6; ++k)
                if ((c = cmpInt(m_ints[size_t(k)][size_t(a)], m_ints[size_t(k)][size_t(b)]))) return c < 0;
        }
        return m_ints[0][size_t(a)] < m_ints[0][size_t(b)];
    });
    return rows;
}

}  // namespace words
