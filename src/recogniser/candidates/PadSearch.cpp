#include "recogniser/candidates/PadSearch.h"

#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace recogniser {

namespace {

constexpr int MaxPadSearchResults = 50;
constexpr int UnfoldedColumns = 19;
constexpr int StructureColumns = 9;
constexpr int NullColumn = -1;   // a NULL column equals no code, not even 0

// How the Doubles text names a repeated code: "*61:" alone, "*61:3*" with
// its count. Appended piece by piece: g++ 12 warns falsely on "*" + string.
std::string doublesKey(int code, int count = 0)
{
    std::string key(1, '*');
    key.append(std::to_string(code)).append(1, ':');
    if (count > 0)
        key.append(std::to_string(count)).append(1, '*');
    return key;
}

// The rows unfolded deeply enough (DLevel above 4) are the full search's;
// the partial search reads the others too, kept apart so the full search's
// scan stays short. Repeats are kept aside, the rows stay small for the scan.
struct UnfoldedRow {
    int kanji = 0;
    int doubles = -1;                           // index into PadSearchRows::doubles
    std::array<int, UnfoldedColumns + 1> r{};   // 1..19
};

struct StructureRow {
    int kanji = 0;
    int altern = 0;
    std::array<int, StructureColumns + 1> r{};   // 1..9
    std::string layout;                          // the row's own, in capitals; empty when none
};

struct PadSearchRows {
    sqlite3* handle = nullptr;
    std::string path;
    std::int64_t dataVersion = -1;
    std::int64_t totalChanges = -1;
    std::vector<UnfoldedRow> unfolded;
    std::vector<UnfoldedRow> shallow;           // DLevel 4 and less
    std::vector<std::string> doubles;
    std::unordered_set<int> kanji;              // the Nomer of table Kanji
    std::vector<StructureRow> structure;
    // Kanji number -> its Structure rows, main rows (Altern 0) first, each
    // group in stored order; layout in capitals.
    std::unordered_map<int, std::vector<int>> structureOf;
    std::unordered_map<int, std::string> layout;
    // Every code some row of the full search's tables holds.
    std::unordered_set<int> storedCodes;
};

PadSearchRows& rows()
{
    static PadSearchRows r;
    return r;
}

int columnOrNull(db::Statement& st, int col) { return st.isNull(col) ? NullColumn : st.columnInt(col); }

void load(db::Connection& conn, PadSearchRows& to)
{
    to.unfolded.clear();
    to.shallow.clear();
    to.kanji.clear();
    to.doubles.clear();
    to.structure.clear();
    to.structureOf.clear();
    to.layout.clear();
    to.storedCodes.clear();
    {
        db::Statement st(conn, QStringLiteral(
            "SELECT KNomer, DLevel, Doubles, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, "
            "R16, R17, R18, R19 FROM Unfolded"));
        while (st.step()) {
            UnfoldedRow row;
            row.kanji = st.columnInt(0);
            const std::string doubles = st.columnText(2).toStdString();
            if (!doubles.empty()) {
                row.doubles = int(to.doubles.size());
                to.doubles.push_back(doubles);
            }
            for (int k = 1; k <= UnfoldedColumns; ++k)
                row.r[k] = columnOrNull(st, 2 + k);
            (st.columnInt(1) > 4 ? to.unfolded : to.shallow).push_back(row);
        }
    }
    {
        // Databases made before rows carried their own layout lack the column.
        const bool rowLayouts = conn.hasColumn(QStringLiteral("Structure"), QStringLiteral("Layout"));
        db::Statement st(conn, QStringLiteral("SELECT KNomer, Altern, R1, R2, R3, R4, R5, R6, R7, R8, R9, ")
                                   + (rowLayouts ? QStringLiteral("Layout") : QStringLiteral("''"))
                                   + QStringLiteral(" FROM Structure ORDER BY ID"));
        while (st.step()) {
            StructureRow row;
            row.kanji = st.columnInt(0);
            row.altern = st.columnInt(1);
            for (int k = 1; k <= StructureColumns; ++k)
                row.r[k] = columnOrNull(st, 1 + k);
            row.layout = st.columnText(11).trimmed().toUpper().toStdString();
            to.structure.push_back(row);
        }
        for (int alt : {0, 1})
            for (size_t i = 0; i < to.structure.size(); ++i)
                if ((to.structure[i].altern != 0) == (alt != 0))
                    to.structureOf[to.structure[i].kanji].push_back(int(i));
    }
    for (const UnfoldedRow& row : to.unfolded)
        for (int k = 1; k <= UnfoldedColumns; ++k)
            if (row.r[k] > 0)
                to.storedCodes.insert(row.r[k]);
    for (const StructureRow& row : to.structure)
        for (int k = 1; k <= StructureColumns; ++k)
            if (row.r[k] > 0)
                to.storedCodes.insert(row.r[k]);
    {
        db::Statement st(conn, QStringLiteral("SELECT Nomer FROM Kanji"));
        while (st.step())
            to.kanji.insert(st.columnInt(0));
    }
    {
        db::Statement st(conn, QStringLiteral("SELECT Nomer, Layout FROM Kanji WHERE Layout <> ''"));
        while (st.step())
            to.layout[st.columnInt(0)] = st.columnText(1).toUpper().toStdString();
    }
}

// The rows of the connection's database, taken again when it changed.
const PadSearchRows& rowsOf(db::Connection& conn)
{
    PadSearchRows& r = rows();
    const std::int64_t version = conn.dataVersion();
    const std::int64_t changes = conn.totalChanges();
    const std::string path = conn.databasePath().toStdString();
    if (r.handle != conn.handle() || r.path != path || r.dataVersion != version || r.totalChanges != changes) {
        load(conn, r);
        r.handle = conn.handle();
        r.path = path;
        r.dataVersion = version;
        r.totalChanges = changes;
    }
    return r;
}

// The codes a repeated drawn code is read as: its condition's list, so a
// repeat finds the stored shape's repeats as a single radical finds the
// stored shape (⺩ drawn twice finds 王 twice).
RadicalAlternatives repeatedCodes(const std::vector<PadSearchCondition>& conditions, int code)
{
    for (const PadSearchCondition& c : conditions)
        if (c.code == code)
            return c.accepted;
    return {code, 0, 0, 0, 0, 0};
}

bool accepts(const RadicalAlternatives& accepted, int code)
{
    for (int a : accepted) {
        if (a == 0)
            break;
        if (a == code)
            return true;
    }
    return false;
}

// Augmenting path for condition c over the columns its mask allows.
bool placeCondition(size_t c, const std::uint32_t* masks, std::array<int, UnfoldedColumns + 1>& taker,
                    std::uint32_t& seen)
{
    std::uint32_t open = masks[c] & ~seen;
    while (open != 0) {
        const int k = std::countr_zero(open);
        open &= open - 1;
        seen |= std::uint32_t(1) << k;
        if (taker[size_t(k)] < 0 || placeCondition(size_t(taker[size_t(k)]), masks, taker, seen)) {
            taker[size_t(k)] = int(c);
            return true;
        }
    }
    return false;
}

// Whether each condition can take a column of its own among the first
// `columns`: one stored part stands for one drawn radical, even where two
// drawn codes accept it (⺮ and 竹 both accept 竹). Bipartite matching over
// column masks; it runs for every candidate row, so nothing is allocated.
bool eachHoldsAColumnOfItsOwn(const int* r, int columns, const std::vector<PadSearchCondition>& conditions)
{
    columns = std::min(columns, UnfoldedColumns);
    if (conditions.size() > size_t(std::max(columns, 0)))
        return false;   // more drawn radicals than columns
    std::array<std::uint32_t, UnfoldedColumns + 1> masks{};
    for (size_t c = 0; c < conditions.size(); ++c) {
        for (int k = 1; k <= columns; ++k)
            if (accepts(conditions[c].accepted, r[k]))
                masks[c] |= std::uint32_t(1) << k;
        if (masks[c] == 0)
            return false;
    }
    std::array<int, UnfoldedColumns + 1> taker;
    taker.fill(-1);
    for (size_t c = 0; c < conditions.size(); ++c) {
        std::uint32_t seen = 0;
        if (!placeCondition(c, masks.data(), taker, seen))
            return false;
    }
    return true;
}

template <typename Row>
bool matches(const Row& row, const PadSearchRequest& q)
{
    const int n = int(q.conditions.size());
    if (!eachHoldsAColumnOfItsOwn(row.r.data(), n, q.conditions))
        return false;
    const int limit = int(row.r.size()) - 1;
    if (n < 9 && n + 1 <= limit && row.r[n + 1] != 0)
        return false;
    return true;
}

}  // namespace

int StoredShapeCode(int code)
{
    return code > 0 ? ShippedCodeBook().searchAlias(code) : 0;
}

int DrawnShapeCode(int code)
{
    return code > 0 ? ShippedCodeBook().drawnShapeAlias(code) : 0;
}

int AlsoDrawnShapeCode(int code)
{
    return code > 0 ? ShippedCodeBook().alsoDrawnAlias(code) : 0;
}

bool PlaysStoredCode(int drawn, int stored)
{
    return stored > 0
           && (drawn == stored || StoredShapeCode(drawn) == stored || DrawnShapeCode(drawn) == stored
               || AlsoDrawnShapeCode(drawn) == stored);
}

namespace {

// Puts `code` among the codes a condition accepts, right after its first,
// when it is not there yet; the last one gives way when the list is full.
void acceptFirst(PadSearchCondition& cond, int code)
{
    RadicalAlternatives& list = cond.accepted;
    if (code <= 0 || std::find(list.begin(), list.end(), code) != list.end())
        return;
    std::copy_backward(list.begin() + 1, list.end() - 1, list.end());
    list[1] = code;
    cond.hasAlternatives = true;
}

}  // namespace

void AddStoredShapeCodes(PadSearchCondition& cond)
{
    RadicalAlternatives& list = cond.accepted;
    // The drawn code's own shapes first: the partial search keeps only the
    // first four alternatives, which may leave the code itself out (卄 407,
    // drawn as 廾 1049, has it sixth).
    std::array<int, 7> own{cond.code};
    std::copy(list.begin(), list.end(), own.begin() + 1);
    for (int a : own) {
        if (a <= 0)
            continue;
        for (const int stored : {StoredShapeCode(a), DrawnShapeCode(a), AlsoDrawnShapeCode(a)}) {
            if (stored == 0 || std::find(list.begin(), list.end(), stored) != list.end())
                continue;
            const auto room = std::find(list.begin(), list.end(), 0);
            if (room == list.end())
                return;
            *room = stored;
            // The SQL text and the row test then read the list, not the code.
            cond.hasAlternatives = true;
        }
    }
}

bool FoundOnlyInStructure(int code)
{
    const int drawnAs = DrawnShapeCode(code);
    return !PadButtonExists(code) || (drawnAs > 0 && !PadButtonExists(drawnAs));
}

PadSearchRequest BuildPadSearchRequest(int table)
{
    PadSearchRequest q;
    q.table = table;
    std::array<int, 101> base{};
    for (int r = 1; r <= 100; ++r)
        base[r] = BaseRadicalCode(RecognizedRadicals[r].Code);
    for (int r = 1; r <= 100; ++r) {
        const int c = base[r];
        if (c <= 0)
            continue;
        PadSearchCondition cond;
        cond.code = c;
        const RadicalAlternatives alt = GetSearchAlternatives(c);
        cond.hasAlternatives = alt[0] > 0;
        if (cond.hasAlternatives)
            cond.accepted = alt;
        else
            cond.accepted = {c, 0, 0, 0, 0, 0};
        AddStoredShapeCodes(cond);
        q.conditions.push_back(cond);
    }
    // Repeats, counted from each slot to the end as the search has always
    // counted them; only the first nine slots' repeats reach the Unfolded
    // conditions.
    for (int r = 1; r <= 99; ++r) {
        if (base[r] == 0)
            continue;
        int cnt = 1;
        for (int s = r + 1; s <= 100; ++s)
            if (base[s] > 0 && base[s] == base[r])
                ++cnt;
        if (cnt > 1) {
            if (table == 1)
                q.repeatInStructure = true;
            else if (r <= 9)
                q.doubles.emplace_back(base[r], cnt);
        }
    }
    const int n = int(q.conditions.size());
    if (n > 12 || (table == 1 && n > 9))
        q.tooManyRadicals = true;
    return q;
}

std::string PadSearchSql(const PadSearchRequest& q)
{
    const int n = int(q.conditions.size());
    if (q.tooManyRadicals)
        return q.table == 1 ? "Select Distinct KNomer from Structure where KNomer=10000\norder by KNomer"
                            : "Select Distinct KNomer from Unfolded where KNomer=10000\norder by KNomer";
    std::string sql = q.table == 1
                          ? "Select Distinct KNomer, R1, R2, R3, R4, R5, R6, R7, R8, R9 from Structure where\n"
                          : "Select Distinct KNomer from Unfolded where\n";
    std::string joined;
    for (size_t i = 0; i < q.conditions.size(); ++i) {
        const PadSearchCondition& c = q.conditions[i];
        std::string cond;
        if (c.hasAlternatives) {
            std::string list = std::to_string(c.accepted[0]);
            for (int k = 1; k < 6; ++k)
                if (k == 1 || c.accepted[size_t(k)] > 0)
                    list.append(",").append(std::to_string(c.accepted[size_t(k)]));
            for (int k = 1; k <= n; ++k)
                cond.append(k == 1 ? "(R" : " or (R").append(std::to_string(k)).append(" in (").append(list).append("))");
        } else {
            const std::string code = std::to_string(c.code);
            for (int k = 1; k <= n; ++k)
                cond.append(k == 1 ? "R" : " or R").append(std::to_string(k)).append("=").append(code);
        }
        joined.append(i == 0 ? "(" : " and (").append(cond).append(")");
    }
    sql.append("(").append(joined).append(")\n");
    if (n < 9)
        sql.append("and (R").append(std::to_string(n + 1)).append("=0)\n");
    if (q.table == 2)
        sql += "and (DLevel>4)\n";
    if (q.repeatInStructure) {
        sql += "and KNomer>10000\n";
    } else {
        for (size_t i = 0; i < q.doubles.size(); ++i) {
            sql += i == 0 ? "and \n" : "and\n";
            const auto& [code, cnt] = q.doubles[i];
            std::string any;
            for (int a : repeatedCodes(q.conditions, code))
                if (a > 0)
                    any.append(any.empty() ? "" : " or ")
                        .append("Unfolded.Doubles like '%")
                        .append(doublesKey(a, cnt))
                        .append("%'");
            sql.append("(").append(any).append(")\n");
        }
    }
    sql += "order by KNomer";
    return sql;
}

std::vector<int> RunPadSearch(db::Connection& conn, const PadSearchRequest& q)
{
    std::vector<int> found;
    if (q.findsNothing())
        return found;
    const PadSearchRows& r = rowsOf(conn);
    // Each repeat: one of the keys of the codes it is read as.
    std::vector<std::vector<std::string>> patterns;
    for (const auto& [code, cnt] : q.doubles) {
        std::vector<std::string> keys;
        for (int a : repeatedCodes(q.conditions, code))
            if (a > 0)
                keys.push_back(doublesKey(a, cnt));
        patterns.push_back(std::move(keys));
    }
    if (q.table == 1) {
        for (const StructureRow& row : r.structure)
            if (matches(row, q))
                found.push_back(row.kanji);
    } else {
        static const std::string none;
        for (const UnfoldedRow& row : r.unfolded) {
            if (!matches(row, q))
                continue;
            const std::string& doubles = row.doubles >= 0 ? r.doubles[size_t(row.doubles)] : none;
            bool all = true;
            for (const std::vector<std::string>& keys : patterns)
                if (std::none_of(keys.begin(), keys.end(),
                                 [&](const std::string& p) { return doubles.find(p) != std::string::npos; })) {
                    all = false;
                    break;
                }
            if (all)
                found.push_back(row.kanji);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Partial search.

namespace {

// How often the Doubles text says the code occurs, 1 when it does not name
// it. The text lists each repeated code with every count from the highest
// down ("*61:4*61:3*61:2*"), so the highest is taken.
int timesInDoubles(const std::string& doubles, int code)
{
    const std::string key = doublesKey(code);
    int most = 1;
    for (size_t at = doubles.find(key); at != std::string::npos; at = doubles.find(key, at + 1))
        most = std::max(most, std::atoi(doubles.c_str() + at + key.size()));
    return most;
}

}  // namespace

PartialSearchRequest BuildPartialSearchRequest()
{
    PartialSearchRequest q;
    std::array<int, 13> code{};
    std::array<int, 13> kana{};   // the kana a look-alike radical was read as
    for (int p = 1; p <= 12; ++p) {
        const int slot = RadicalsInReadingOrder[size_t(p)];
        if (slot <= 0)
            break;
        if (slot < RadicalSlotCount) {
            const int drawn = BaseRadicalCode(std::abs(RecognizedRadicals[size_t(slot)].Code));
            code[size_t(p)] = PartialSearchCode(drawn);
            if (code[size_t(p)] != drawn)
                kana[size_t(p)] = drawn;
        }
    }
    PartialCodes.fill(0);
    std::array<int, 10> partialKana{};
    int k = 0;
    for (int p = 1; p <= 9; ++p)
        if (code[size_t(p)] != 0) {
            PartialCodes[size_t(++k)] = code[size_t(p)];
            partialKana[size_t(k)] = kana[size_t(p)];
        }
    // Repeats among the first nine, each code once with its full count.
    for (int p = 1; p <= 9; ++p) {
        const int c = code[size_t(p)];
        if (c == 0)
            continue;
        bool seen = false;
        for (int o = 1; o < p; ++o)
            seen = seen || code[size_t(o)] == c;
        if (seen)
            continue;
        int cnt = 1;
        for (int q2 = p + 1; q2 <= 9; ++q2)
            cnt += code[size_t(q2)] == c ? 1 : 0;
        if (cnt > 1)
            q.doubles.emplace_back(c, cnt);
    }
    const bool single = RadicalsInReadingOrder[2] == 0;
    for (int i = 1; i <= 9; ++i) {
        const int c = PartialCodes[size_t(i)];
        if (c <= 0)
            continue;
        PadSearchCondition cond;
        cond.code = c;
        const RadicalAlternatives alt = single ? GetRadicalAlternatives(c) : GetSearchAlternatives(c);
        cond.hasAlternatives = alt[0] > 0;
        // Only the first four alternatives count here.
        if (cond.hasAlternatives)
            cond.accepted = {alt[0], alt[1], alt[2], alt[3], 0, 0};
        else
            cond.accepted = {c, 0, 0, 0, 0, 0};
        AddStoredShapeCodes(cond);
        // A kana read from a radical's strokes stands for each radical of
        // that look (ト: ⺊, 卜 and ⼘); a radical drawn alone, for the table
        // cells of its shape too (⼈ for 人), whose kanji the user looks for.
        std::vector<int> also;
        if (partialKana[size_t(i)] > 0)
            also = KanaLookAlikeRadicals(partialKana[size_t(i)]);
        if (single)
            for (int x : SameShapeCellCodes(c))
                also.push_back(x);
        for (int x : also)
            acceptFirst(cond, x);
        q.conditions.push_back(cond);
        q.structureToo = q.structureToo || FoundOnlyInStructure(c);
    }
    if (single && q.conditions.size() == 1) {
        const int c = q.conditions.front().code;
        q.lone = KanjiOfLoneCode(c);
        for (int x : SameShapeCellCodes(c))
            if (q.lone.drawn == 0 && q.lone.own == 0)
                q.lone = KanjiOfLoneCode(x);
    }
    q.columns = std::min(UnfoldedColumns, 10 + int(q.conditions.size()));
    return q;
}

std::vector<int> RunPartialSearch(db::Connection& conn, const PartialSearchRequest& q)
{
    std::vector<int> found;
    if (q.findsNothing())
        return found;
    const PadSearchRows& r = rowsOf(conn);
    static const std::string none;
    const auto take = [&](const UnfoldedRow& row) {
        if (!eachHoldsAColumnOfItsOwn(row.r.data(), q.columns, q.conditions))
            return;
        const std::string& doubles = row.doubles >= 0 ? r.doubles[size_t(row.doubles)] : none;
        for (const auto& [code, cnt] : q.doubles) {
            int most = 0;
            for (int a : repeatedCodes(q.conditions, code))
                if (a > 0)
                    most = std::max(most, timesInDoubles(doubles, a));
            if (most < cnt)
                return;
        }
        if (r.kanji.count(row.kanji))
            found.push_back(row.kanji);
    };
    for (const UnfoldedRow& row : r.unfolded)
        take(row);
    for (const UnfoldedRow& row : r.shallow)
        take(row);
    // Main and further rows alike: the candidates find a kanji through
    // either, and a repeat drawn takes as many parts as it was drawn.
    if (q.structureToo)
        for (const StructureRow& row : r.structure)
            if (r.kanji.count(row.kanji) && eachHoldsAColumnOfItsOwn(row.r.data(), StructureColumns, q.conditions))
                found.push_back(row.kanji);
    for (int k : {q.lone.drawn, q.lone.own})
        if (k > 0 && r.kanji.count(k))
            found.push_back(k);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool PartialSearchBlocked()
{
    for (int p = 1; p <= 12; ++p) {
        const int slot = RadicalsInReadingOrder[size_t(p)];
        if (slot <= 0)
            break;
        if (slot < RadicalSlotCount && BlocksPartialSearch(PartialSearchCode(RecognizedRadicals[size_t(slot)].Code)))
            return true;
    }
    return false;
}

bool ReadingHoldsKana()
{
    for (int p = 1; p <= 12; ++p) {
        const int slot = RadicalsInReadingOrder[size_t(p)];
        if (slot <= 0)
            break;
        if (slot < RadicalSlotCount && IsKanaCode(RecognizedRadicals[size_t(slot)].Code))
            return true;
    }
    return false;
}

int PartialSearchCode(int code)
{
    if (!IsKanaCode(code))
        return code;
    const std::vector<int> radicals = KanaLookAlikeRadicals(code);
    // The look-alike the radical table shows, else the first.
    for (int r : radicals)
        if (PadButtonExists(r))
            return r;
    return radicals.empty() ? code : radicals.front();
}

std::vector<int> SameShapeCellCodes(int code)
{
    // Built once from the code book: the codes with a table cell, by their
    // shape with the radical forms (⼈ U+2F08) read as their kanji (人).
    static const std::unordered_map<QString, std::vector<int>> cells = [] {
        std::unordered_map<QString, std::vector<int>> m;
        for (const CodeBookEntry& e : ShippedCodeBook().entries())
            if (e.column > 0 && !e.shape.isEmpty())
                m[e.shape.normalized(QString::NormalizationForm_KC)].push_back(e.code);
        return m;
    }();
    std::vector<int> found;
    const CodeBookEntry* e = code > 0 ? ShippedCodeBook().byCode(code) : nullptr;
    if (!e || e->shape.isEmpty())
        return found;
    const auto it = cells.find(e->shape.normalized(QString::NormalizationForm_KC));
    if (it != cells.end())
        for (int x : it->second)
            if (x != code)
                found.push_back(x);
    return found;
}

namespace {

bool hasLargePart(const TRecognizedRadical& r)
{
    for (int i = 1; i <= RadicalPartCount; ++i) {
        const int part = r.Parts[size_t(i)];
        if (part <= 0 || part >= RadicalSlotCount)
            break;
        const int code = std::abs(RecognizedRadicals[size_t(part)].Code);
        if (code == 0)
            break;
        if (code > 2000 || code == 262 || code == 388 || code == 578 || code == 588 || code == 640 || code == 890)
            return true;
    }
    return false;
}

}  // namespace

bool SplitAllRadicals(int scope)
{
    bool any = false;
    // Each pass can only split radicals not split before, so it ends.
    for (int pass = 0; pass < RadicalSlotCount; ++pass) {
        bool split = false;
        for (int p = 1; p <= 12; ++p) {
            const int slot = RadicalsInReadingOrder[size_t(p)];
            if (slot <= 0)
                break;
            if (slot >= RadicalSlotCount)
                continue;
            TRecognizedRadical& r = RecognizedRadicals[size_t(slot)];
            if (r.IsSplit || r.Parts[1] <= 0)
                continue;
            const CodeBookEntry* e = ShippedCodeBook().byCode(std::abs(r.Code));
            const bool inScope = scope == 0 || (scope == 1 && !(e && e->column > 0)) || (scope == 2 && hasLargePart(r));
            if (!inScope)
                continue;
            r.IsSplit = true;
            split = true;
        }
        if (!split)
            break;
        any = true;
        OrderRadicalsForText();
    }
    return any;
}

bool QuilloPartialSearch(bool largeAndSmall, const std::function<bool()>& interrupted)
{
    if (RadicalsInReadingOrder[1] == 0)
        return false;
    db::Connection* conn = PadSearchDatabase();
    std::vector<int> found;
    std::array<bool, RadicalSlotCount> wasSplit{};
    bool radsWereSplit = false;
    bool abandoned = false;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (interrupted && interrupted()) {
            abandoned = true;
            break;
        }
        const PartialSearchRequest q = BuildPartialSearchRequest();
        for (int k : conn ? RunPartialSearch(*conn, q) : std::vector<int>{})
            if (attempt == 1 || std::find(found.begin(), found.end(), k) == found.end())
                found.push_back(k);
        // A stroke begun while the query ran makes its answer stale.
        if (interrupted && interrupted()) {
            abandoned = true;
            break;
        }
        if (attempt > 1 || !largeAndSmall)
            break;
        for (int i = 0; i < RadicalSlotCount; ++i)
            wasSplit[size_t(i)] = RecognizedRadicals[size_t(i)].IsSplit;
        radsWereSplit = SplitAllRadicals(0);
        if (!radsWereSplit)
            break;
    }
    if (radsWereSplit) {
        for (int i = 0; i < RadicalSlotCount; ++i)
            RecognizedRadicals[size_t(i)].IsSplit = wasSplit[size_t(i)];
        OrderRadicalsForText();
    }
    if (abandoned)
        return false;
    PartialSearchKanji = std::move(found);
    return true;
}

db::Connection* PadSearchDatabase()
{
    if (TheDataModule && TheDataModule->FDConnection.connected())
        return &TheDataModule->FDConnection;
    return nullptr;
}

void ForgetPadSearchRows() { rows() = PadSearchRows{}; }

bool DictionaryStoresCode(int code)
{
    db::Connection* conn = PadSearchDatabase();
    if (!conn || code <= 0)
        return false;
    const PadSearchRows& r = rowsOf(*conn);
    for (const int c : {code, StoredShapeCode(code), DrawnShapeCode(code), AlsoDrawnShapeCode(code)})
        if (c > 0 && r.storedCodes.count(c) != 0)
            return true;
    return false;
}

void QuilloFullSearch(int table)
{
    db::Connection* conn = PadSearchDatabase();
    if (!conn)
        return;
    const std::vector<int> found = RunPadSearch(*conn, BuildPadSearchRequest(table));
    if (found.empty() || int(found.size()) > MaxPadSearchResults)
        return;
    for (size_t i = 0; i < found.size(); ++i)
        PadSearchKanji[i + 1] = found[i];
}

namespace {

// The kanji's Structure row n, null when it has none: row 0 is its first
// main row (none for a kanji with further rows only), the next ones its
// other rows, main rows first.
const StructureRow* structureRow(const PadSearchRows& r, int kanji, int n)
{
    const auto it = r.structureOf.find(kanji);
    if (it == r.structureOf.end() || n < 0)
        return nullptr;
    const std::vector<int>& list = it->second;
    const bool main = r.structure[size_t(list[0])].altern == 0;
    if (n == 0 && !main)
        return nullptr;
    const size_t at = size_t(main ? n : n - 1);
    return at < list.size() ? &r.structure[size_t(list[at])] : nullptr;
}

int partCount(const StructureRow& row)
{
    int n = 0;
    while (n < StructureColumns && row.r[size_t(n + 1)] > 0)
        ++n;
    return n;
}

}  // namespace

void FilterAndGetDBRads(int kanji, int n)
{
    CandidateDBRads.fill(0);
    db::Connection* conn = PadSearchDatabase();
    if (!conn)
        return;
    const StructureRow* row = structureRow(rowsOf(*conn), kanji, n);
    if (!row)
        return;
    for (int k = 1; k <= StructureColumns; ++k)
        CandidateDBRads[k] = std::max(row->r[k], 0);
}

void GetLayout(int kanji, int n)
{
    CandidateLayout.clear();
    db::Connection* conn = PadSearchDatabase();
    if (!conn)
        return;
    const PadSearchRows& r = rowsOf(*conn);
    static const std::string none;
    const auto it = r.layout.find(kanji);
    const std::string& own = it != r.layout.end() ? it->second : none;
    if (n == 0) {
        CandidateLayout = own;
        return;
    }
    const StructureRow* row = structureRow(r, kanji, n);
    const StructureRow* main = structureRow(r, kanji, 0);
    if (!row)
        return;
    // A row's own layout where makedb stored one; else the kanji's, for a row
    // that cuts the kanji into as many parts as its main row (another form
    // of a part, 想 with 心 or ⺗); else none, and DefaultLayoutCode decides.
    if (!row->layout.empty())
        CandidateLayout = row->layout;
    else if (main && partCount(*row) == partCount(*main))
        CandidateLayout = own;
}

LoneCodeKanji KanjiOfLoneCode(int code)
{
    LoneCodeKanji k;
    if (code <= 0 || code >= 6000)
        return k;
    const int single = SingleRadicalKanji(code);
    k.own = single > 0 ? single : RadicalKanjiNumber(code);
    k.drawn = single > 0 ? 0 : DrawnShapeKanji(code);
    return k;
}

int DrawnShapeKanji(int code)
{
    const CodeBookEntry* e = code > 0 ? ShippedCodeBook().byCode(code) : nullptr;
    if (!e || e->drawnShape.isEmpty())
        return 0;
    // Asked once per drawing of one radical; a database without code points
    // (the tests' small ones) has only the stored code's kanji to offer.
    if (db::Connection* conn = PadSearchDatabase()) {
        try {
            db::Statement st(*conn, QStringLiteral("SELECT Nomer FROM Kanji WHERE Uncd=? ORDER BY Nomer LIMIT 1"));
            st.bind(1, int(e->drawnShape.toUcs4().value(0)));
            if (st.step())
                return st.columnInt(0);
        } catch (const db::Error&) {
        }
    }
    return RadicalKanjiNumber(DrawnShapeCode(code));
}

bool ButtonExists(int code)
{
    if (code >= 6000 || code <= 0)
        return false;
    // The rows each column of the radical table fills.
    static constexpr int rowsInColumn[] = {0, 25, 54, 80, 95, 88, 76, 66, 50, 50, 50};
    const CodeBookEntry* e = ShippedCodeBook().byCode(code);
    return e && e->column >= 1 && e->column <= 10 && e->row >= 1 && e->row <= rowsInColumn[e->column];
}

int RadicalKanjiNumber(int code)
{
    // The row the radical table's glyph look-up reads: its glyph is the kanji
    // when it is one (below 8000); a glyph of 0 means the row has none,
    // whatever its KNomer.
    const int i = FirstMainRadicalRow(code);
    if (i <= 0)
        return 0;
    const TRadicalRow& row = RadicalArray[size_t(i)];
    return std::max(0, row[raGlyph] < 8000 ? row[raGlyph] : row[raKNomer]);
}

}  // namespace recogniser
