/*
 * Breaks a code into rows of elements with the two tables of DecompositionData: structure rows
 * list the parts of a code, element rows the parts of a part. The full decomposition replaces
 * elements by their parts and keeps the distinct rows it meets; the partial one appends parts
 * behind the elements they come from. Both count on the rows of a code standing side by side with
 * the standard ones first, the order load() asks for. A damaged row makes the walk that meets it
 * throw, which the two entry points turn into a call of the failure handler and an empty result.
 */
#include "search/Decomposition.h"

#include "platform/db/Database.h"
#include "toolkit/RadInfoString.h"

#include <algorithm>
#include <stdexcept>
#include <map>
#include <set>

namespace search {

namespace {

// Maps each key to the position of its first row and the length of the run that starts there. Keys
// 5, 5, 7, 5 give 5 -> (0, 2) and 7 -> (2, 1): the last row is not reachable through the index, so
// the rows have to come in grouped by key.
template <typename Row, typename Key>
void indexRows(const std::vector<Row>& rows, Key key, std::unordered_map<int, std::pair<int, int>>& index) {
    index.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        const int k = key(rows[size_t(i)]);
        auto it = index.find(k);
        if (it == index.end()) index.emplace(k, std::make_pair(i, 1));
        else if (it->second.first + it->second.second == i) ++it->second.second;  // adjacent rows only
    }
}

// The parts end at the first 0; anything stored behind a gap is not counted.
int partCount(const ElementEntry& e) {
    int n = 0;
    while (n < int(e.parts.size()) && e.parts[size_t(n)] != 0) ++n;
    return n;
}

// A row of a code that can be broken at all: it has parts.
bool breakable(const ElementEntry* e) { return e && e->parts[0] != 0; }

// The alternative flag at position 50 is left out on purpose of the comparison: two rows with the
// same elements and level count as one, and the one found first keeps its flag.
struct RowKey {
    std::array<int, 49> v{};  // positions 1..49: the elements and the level
    bool operator<(const RowKey& o) const { return v < o.v; }
};

RowKey keyOf(const DecompositionRow& r) {
    RowKey k;
    std::copy(r.v.begin() + 1, r.v.begin() + 50, k.v.begin());
    return k;
}

// Elements go to positions 1 and up, the rest stays as the row was created. Elements over the
// limit are cut off without notice, so a caller that must not lose parts checks the length first,
// as candidate() does. The limit has to stay below 49, the position of the level.
DecompositionRow makeRow(const std::vector<int>& elements, int level, int altern) {
    DecompositionRow r;
    const int n = std::min<int>(int(elements.size()), DecompositionMaxElements);
    for (int i = 0; i < n; ++i) r.v[size_t(i + 1)] = elements[size_t(i)];
    r.v[49] = level;
    r.v[50] = altern;
    return r;
}

// Alternative rows are also let in when the probe failed, even if the option for them is off. The
// partial decomposition does not use this test and goes by includeNonStandard alone.
bool nonStandardAllowed(const DecompositionOptions& o) { return o.includeNonStandard || !o.unfoldedProbeOK; }

// One handler for the whole process, created empty on first use, so it can be set before anything
// else here has run.
std::function<void()>& failureHandler() {
    static std::function<void()> handler;
    return handler;
}

// A walk over such rows would name codes that are none, or never end.
const StructureEntry& checked(const StructureEntry& s) {
    for (int p : s.parts)
        if (p < 0) throw std::runtime_error("negative code in a structure row");
    return s;
}

// Null passes through, so the call can be wrapped straight around elementRow(). An element that
// lists itself as a part would be appended again and again; longer circles are not detected here
// and are stopped by the size limits of the walks.
const ElementEntry* checked(const ElementEntry* e) {
    if (!e) return e;
    for (int p : e->parts)
        if (p < 0 || p == e->radical) throw std::runtime_error("damaged decomposition row");
    return e;
}

// Rows found before the exception are lost with it: the caller gets the complete result or an
// empty one, and only the handler tells a failure from a code without rows.
template <typename Routine>
std::vector<DecompositionRow> reportingFailure(Routine routine) {
    try {
        return routine();
    } catch (const std::exception&) {
        if (failureHandler()) failureHandler()();
        return {};
    }
}

}  // namespace

// ---------------------------------------------------------------- data

FurtherRows LoadDrawnCutRows(db::Connection& conn) {
    FurtherRows out;
    const QString table = QLatin1String(DrawnCutStructureTable);
    // Without the table the map stays empty, and WithoutFurtherRows() then keeps every row.
    if (!conn.tableExists(table)) return out;
    db::Statement st(conn, QStringLiteral("Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9 from %1").arg(table));
    while (st.step()) {
        std::array<int, 9> parts{};
        for (int k = 0; k < 9; ++k) parts[size_t(k)] = st.columnInt(1 + k);
        out[st.columnInt(0)].insert(parts);
    }
    return out;
}

// Builds a copy and leaves data as it is. A row is dropped only if it is an alternative and all
// nine parts match in the same order; a standard row with the same parts stays. The kept rows hold
// their order, so the runs per code remain whole, and the setters build the index anew for the
// shifted positions.
DecompositionData WithoutFurtherRows(const DecompositionData& data, const FurtherRows& rows) {
    std::vector<StructureEntry> kept;
    kept.reserve(data.structureRows().size());
    for (const StructureEntry& s : data.structureRows()) {
        const auto at = rows.find(s.knomer);
        if (s.altern && at != rows.end() && at->second.count(s.parts)) continue;
        kept.push_back(s);
    }
    DecompositionData out;
    out.setStructure(std::move(kept));
    out.setElements(data.elementRows());
    return out;
}

// Pointers handed out by structureOf() point into the old vector and must not be used after this
// call. The index holds positions, so it is rebuilt together with the rows.
void DecompositionData::setStructure(std::vector<StructureEntry> rows) {
    m_structure = std::move(rows);
    indexRows(m_structure, [](const StructureEntry& r) { return r.knomer; }, m_structureStart);
}

void DecompositionData::setElements(std::vector<ElementEntry> rows) {
    m_elements = std::move(rows);
    indexRows(m_elements, [](const ElementEntry& r) { return r.radical; }, m_elementStart);
}

void DecompositionData::load(db::Connection& edition) {
    std::vector<StructureEntry> structure;
    {
        // The sort order carries meaning: KNomer groups the rows of a code for the index, and
        // Altern puts the standard rows first, which lets the decompositions stop at the first
        // alternative one.
        db::Statement st(edition, QStringLiteral(
                                      "Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern from Structure "
                                      "where KNomer>0 order by KNomer, Altern, ID"));
        while (st.step()) {
            StructureEntry e;
            e.knomer = st.columnInt(0);
            for (int k = 0; k < 9; ++k) e.parts[size_t(k)] = st.columnInt(1 + k);
            e.altern = st.columnInt(10) != 0;
            structure.push_back(e);
        }
    }
    std::vector<ElementEntry> elements;
    {
        db::Statement st(edition, QStringLiteral(
                                      "Select Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Altern,Glyph,KNomer from "
                                      "Elements where Radical>0 order by Radical, Altern, ID"));
        while (st.step()) {
            ElementEntry e;
            e.radical = st.columnInt(0);
            for (int k = 0; k < 8; ++k) e.parts[size_t(k)] = st.columnInt(1 + k);
            e.decomp = st.columnInt(9);
            e.altern = st.columnInt(10) != 0;
            e.glyph = st.columnInt(11);
            e.knomer = st.columnInt(12);
            elements.push_back(e);
        }
    }
    // Both tables are read completely before either is stored, so an exception while reading
    // leaves the earlier data in place.
    setStructure(std::move(structure));
    setElements(std::move(elements));
}

// Takes the same data from arrays: a first number of -1 ends the list, other values below 1 are
// skipped. Nothing is sorted here, so the arrays must already have the rows of a code together and
// the standard ones first.
void DecompositionData::setFromArrays(const std::vector<std::array<int, 13>>& radicalRows,
                                      std::span<const TStructureRow> structureRows) {
    std::vector<ElementEntry> elements;
    for (const auto& r : radicalRows) {
        if (r[0] == -1) break;
        if (r[0] <= 0) continue;
        ElementEntry e;
        e.radical = r[0];
        for (int k = 0; k < 8; ++k) e.parts[size_t(k)] = r[size_t(1 + k)];
        e.decomp = r[9];
        e.altern = r[10] != 0;
        e.glyph = r[11];
        e.knomer = r[12];
        elements.push_back(e);
    }
    std::vector<StructureEntry> structure;
    for (const auto& r : structureRows) {
        if (r[0] == -1) break;
        if (r[0] <= 0) continue;
        StructureEntry s;
        s.knomer = r[0];
        for (int k = 0; k < 8; ++k) s.parts[size_t(k)] = r[size_t(1 + k)];
        s.altern = r[10] != 0;
        structure.push_back(s);
    }
    setStructure(std::move(structure));
    setElements(std::move(elements));
}

// The pointers stay valid until the structure rows are next set. An unknown code gives an empty
// list.
std::vector<const StructureEntry*> DecompositionData::structureOf(int knomer) const {
    std::vector<const StructureEntry*> out;
    const auto it = m_structureStart.find(knomer);
    if (it == m_structureStart.end()) return out;
    for (int i = 0; i < it->second.second; ++i) out.push_back(&m_structure[size_t(it->second.first + i)]);
    return out;
}

// An index past the last row gives null, which lets the walks ask for index + 1 without looking at
// the count first.
const ElementEntry* DecompositionData::elementRow(int code, int index) const {
    const auto it = m_elementStart.find(code);
    if (it == m_elementStart.end() || index < 0 || index >= it->second.second) return nullptr;
    return &m_elements[size_t(it->second.first + index)];
}

int DecompositionData::elementRowCount(int code) const {
    const auto it = m_elementStart.find(code);
    return it == m_elementStart.end() ? 0 : it->second.second;
}

// Stops at the first 0 or at the element limit, so the level and the flag further back are not
// taken for elements.
int DecompositionRow::count() const {
    int n = 0;
    while (n < DecompositionMaxElements && v[size_t(n + 1)] != 0) ++n;
    return n;
}

std::vector<int> DecompositionRow::elements() const {
    const int n = count();
    return std::vector<int>(v.begin() + 1, v.begin() + 1 + n);
}

// ------------------------------------------------------ full decomposition

namespace {

// Collects the rows of one full decomposition. m_rows is both result and work list: firstRows()
// fills it, and expand() appends to it while run() is still going through it. An object serves for
// one run() call, which moves the rows out, and the data and options it refers to must outlive it.
class FullDecomposer {
public:
    FullDecomposer(const DecompositionData& data, int dlevel, const DecompositionOptions& o)
        : m_data(data), m_dlevel(dlevel), m_o(o) {}

    std::vector<DecompositionRow> run(int code) {
        firstRows(code);
        // Rows appended while expanding are expanded in their turn.
        for (size_t r = 0; r < m_rows.size() && int(m_rows.size()) < m_o.maxRows; ++r) expand(r);
        return std::move(m_rows);
    }

private:
    bool eligibleAlternative(const ElementEntry* e, int minDecompExclusive) const {
        return breakable(e) && e->decomp > minDecompExclusive && (!e->altern || nonStandardAllowed(m_o));
    }

    // Every row enters through here, which keeps the list free of duplicates and within maxRows.
    // Without the duplicate test, rows reached by breaking the same elements in a different order
    // would be expanded again each time.
    bool add(const DecompositionRow& row) {
        if (int(m_rows.size()) >= m_o.maxRows) return false;
        if (!m_seen.insert(keyOf(row)).second) return false;
        m_rows.push_back(row);
        return true;
    }

    // Step 1: every structure row, with the always-expanded elements replaced
    // by their parts; each further decomposition of such an element gives
    // another walk of the same structure row.
    void firstRows(int code) {
        for (const StructureEntry* s : m_data.structureOf(code)) {
            // Ending the loop is enough, since the rows after the first alternative one are
            // alternatives too.
            if (s->altern && !m_o.includeNonStandard && m_o.unfoldedProbeOK) break;
            // A choice maps an element to the number of the row used for it; elements not in it
            // use row 0. The first walk has an empty choice.
            std::vector<std::map<int, int>> pending{{}};
            std::set<std::map<int, int>> tried{{}};
            while (!pending.empty() && int(m_rows.size()) < m_o.maxRows) {
                const std::map<int, int> choice = pending.front();
                pending.erase(pending.begin());
                std::vector<std::pair<int, int>> variable;
                add(walkStructure(checked(*s), choice, variable));
                // Alternatives are reached one step at a time: the walk with row 0 of an element
                // proposes row 1, the walk with row 1 proposes row 2. A row that is not eligible
                // ends the chain for that element. tried keeps different paths to the same choice
                // from being walked twice.
                for (const auto& [element, next] : variable) {
                    std::map<int, int> c = choice;
                    c[element] = next;
                    if (tried.insert(c).second) pending.push_back(c);
                }
            }
        }
    }

    // Parts are appended to the list being walked, so they are examined for breaking in their
    // turn. With the parts A and B, and A made of C and D, work becomes A, B, C, D and the result
    // is B, C, D. Since choice goes by element, an element that occurs twice is broken the same
    // way both times.
    DecompositionRow walkStructure(const StructureEntry& s, const std::map<int, int>& choice,
                                   std::vector<std::pair<int, int>>& variable) const {
        std::vector<int> work;
        for (int p : s.parts)
            if (p != 0) work.push_back(p);
            else break;
        std::vector<int> out;
        int flag = s.altern ? 1 : 0;
        for (size_t i = 0; i < work.size(); ++i) {
            const int e = work[i];
            const auto c = choice.find(e);
            const int index = c == choice.end() ? 0 : c->second;
            const ElementEntry* row = checked(m_data.elementRow(e, index));
            // An element whose parts would take the list over 50 entries stays whole. This also
            // ends the walk when elements contain each other in a circle.
            if (breakable(row) && row->decomp > m_o.alwaysExpandLevel &&
                int(work.size()) + partCount(*row) <= 50) {
                for (int k = 0; k < partCount(*row); ++k) work.push_back(row->parts[size_t(k)]);
                if (row->altern && flag == 0) flag = 1;
                const ElementEntry* next = checked(m_data.elementRow(e, index + 1));
                if (eligibleAlternative(next, 5)) variable.emplace_back(e, index + 1);
            } else {
                out.push_back(e);
            }
        }
        return makeRow(out, 6, flag);
    }

    // Step 2: every non-empty subset of the breakable elements of row r,
    // each chosen element replaced by its parts.
    void expand(size_t r) {
        // This has to be a copy: add() appends to m_rows, and a reference into it would dangle
        // once the vector grows.
        const DecompositionRow base = m_rows[r];
        const std::vector<int> elements = base.elements();
        std::vector<int> positions;  // breakable positions, in order
        for (int i = 0; i < int(elements.size()); ++i)
            if (firstBreakable(elements[size_t(i)])) positions.push_back(i);
        // j breakable positions give 2^j - 1 subsets, hence the cap; breakable positions after it
        // stay whole in this pass. The cap must also be smaller than the number of bits in
        // unsigned, because of the shift below.
        const int j = std::min<int>(int(positions.size()), m_o.maxBreakablePerRow);
        if (j == 0) return;
        // Subsets in the order of their numbers, the first position being the highest bit.
        for (unsigned mask = 1; mask < (1u << j); ++mask) {
            std::vector<int> chosen;
            // With j = 3, mask 5 (binary 101) chooses the first and the third position.
            for (int b = 0; b < j; ++b)
                if (mask & (1u << (j - 1 - b))) chosen.push_back(positions[size_t(b)]);
            std::map<int, int> rowIndex;  // position -> decomposition row used
            candidate(base, elements, chosen, rowIndex);
            // Further decompositions: one chosen element varied at a time.
            for (int p : chosen) {
                const int code = elements[size_t(p)];
                // Starts at 1 because the call above has used row 0 for every chosen element. Rows
                // with two varied elements can still arise, when a row appended here is expanded
                // in turn.
                for (int k = 1; k < m_data.elementRowCount(code); ++k) {
                    if (!eligibleAlternative(checked(m_data.elementRow(code, k)), m_dlevel)) continue;
                    std::map<int, int> varied{{p, k}};
                    candidate(base, elements, chosen, varied);
                }
            }
            if (int(m_rows.size()) >= m_o.maxRows) return;
        }
    }

    // The element's first row must allow breaking at this depth.
    bool firstBreakable(int code) const {
        const ElementEntry* e = checked(m_data.elementRow(code));
        return breakable(e) && e->decomp > m_dlevel;
    }

    // Puts the parts in the place of their element, so the order of the row is kept. chosen must
    // be ascending, as it is read in step with i. The level falls to the lowest decomp used: a
    // base of level 6 with an element of decomp 4 broken gives 4. If one chosen row is missing or
    // not above m_dlevel, the whole candidate is given up.
    void candidate(const DecompositionRow& base, const std::vector<int>& elements, const std::vector<int>& chosen,
                   const std::map<int, int>& rowIndex) {
        std::vector<int> out;
        int level = base.level();
        int flag = base.altern();
        size_t c = 0;
        for (int i = 0; i < int(elements.size()); ++i) {
            if (c < chosen.size() && chosen[c] == i) {
                ++c;
                const auto ri = rowIndex.find(i);
                const ElementEntry* row = m_data.elementRow(elements[size_t(i)], ri == rowIndex.end() ? 0 : ri->second);
                if (!row || !breakable(row) || row->decomp <= m_dlevel) return;
                for (int k = 0; k < partCount(*row); ++k) out.push_back(row->parts[size_t(k)]);
                level = std::min(level, row->decomp);
                if (flag == 0 && row->altern) flag = 1;
            } else {
                out.push_back(elements[size_t(i)]);
            }
        }
        // A row that is too long is dropped here; makeRow() would cut it and leave a row that
        // lacks parts.
        if (int(out.size()) > DecompositionMaxElements) return;
        add(makeRow(out, level, flag));
    }

    const DecompositionData& m_data;
    const int m_dlevel;
    const DecompositionOptions& m_o;
    std::vector<DecompositionRow> m_rows;
    std::set<RowKey> m_seen;
};

}  // namespace

// Replaces the earlier handler; an empty function turns the reports off.
void SetDecompositionFailureHandler(std::function<void()> handler) { failureHandler() = std::move(handler); }

std::vector<DecompositionRow> DecomposeForFullSearch(const DecompositionData& data, int code, int dlevel,
                                                     const DecompositionOptions& options) {
    return reportingFailure([&] { return FullDecomposer(data, dlevel, options).run(code); });
}

// --------------------------------------------------- partial decomposition

namespace {

// Unlike the full walk, this keeps a broken element and adds its parts at the end: A made of B and
// C gives A, B, C. offsets names the row to use per element, with 0 for the others. Parts that
// would exceed the element limit are left out, which also ends circles. If alternatives is given,
// it receives up to five elements that have further rows, with the number of those rows.
DecompositionRow walkPartial(const DecompositionData& data, const std::vector<int>& start, int dlevel,
                             const std::map<int, int>& offsets, std::vector<std::pair<int, int>>* alternatives,
                             const DecompositionOptions& o) {
    std::vector<int> row = start;
    for (size_t i = 0; i < row.size(); ++i) {
        const int e = row[i];
        const auto off = offsets.find(e);
        const ElementEntry* er = checked(data.elementRow(e, off == offsets.end() ? 0 : off->second));
        if (!er) continue;
        if (er->decomp > dlevel)
            for (int k = 0; k < partCount(*er) && int(row.size()) < DecompositionMaxElements; ++k)
                row.push_back(er->parts[size_t(k)]);
        if (alternatives && int(alternatives->size()) < 5) {
            const int further = data.elementRowCount(e) - 1;
            const ElementEntry* next = checked(data.elementRow(e, 1));
            // This is asked whether or not the element was broken above, because a further row may
            // have a decomp that allows it.
            const bool known = std::any_of(alternatives->begin(), alternatives->end(),
                                           [e](const auto& a) { return a.first == e; });
            if (further > 0 && !known && next && (!next->altern || o.includeNonStandard))
                alternatives->emplace_back(e, further);
        }
    }
    return makeRow(row, 0, 0);
}

}  // namespace

namespace {

std::vector<DecompositionRow> partialRows(const DecompositionData& data, int code, int dlevel,
                                          const DecompositionOptions& options) {
    std::vector<std::vector<int>> starts;
    // A negative code means a single element, which is the start itself; otherwise each structure
    // row of the code gives a start. Duplicates among the resulting rows are kept.
    if (code < 0) {
        starts.push_back({-code});
    } else {
        for (const StructureEntry* s : data.structureOf(code)) {
            if (s->altern && !options.includeNonStandard) break;
            std::vector<int> st;
            for (int p : checked(*s).parts)
                if (p != 0) st.push_back(p);
                else break;
            starts.push_back(st);
        }
    }
    std::vector<DecompositionRow> out;
    for (const std::vector<int>& start : starts) {
        std::vector<std::pair<int, int>> alternatives;
        out.push_back(walkPartial(data, start, dlevel, {}, &alternatives, options));
        // The alternatives are taken from the last back to the second.
        for (;;) {
            std::map<int, int> offsets;
            // All elements step down together, and one that has run out returns to row 0. With A
            // having 2 further rows and B having 1, the walks use A2 with B1, then A1 with B0, and
            // then offsets is empty and the loop ends. So the largest count sets the number of
            // extra walks, and not every combination is tried.
            for (auto& [element, count] : alternatives)
                if (count > 0) offsets[element] = count--;
            if (offsets.empty()) break;
            out.push_back(walkPartial(data, start, dlevel, offsets, nullptr, options));
        }
    }
    return out;
}

}  // namespace

std::vector<DecompositionRow> DecomposeForPartialSearch(const DecompositionData& data, int code, int dlevel,
                                                        const DecompositionOptions& options) {
    return reportingFailure([&] { return partialRows(data, code, dlevel, options); });
}

}  // namespace search
