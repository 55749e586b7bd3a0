#include "data/KanjiArrays.h"

#include "platform/db/Database.h"
#include "data/ProgramState.h"
#include "data/CodedColumns.h"
#include "data/SmartCursor.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

// The vectors start empty: made full before main(), their 3 MB would only be
// thrown away when the start moves its own read in. SizeEmptyArrays gives
// them their empty rows where nothing was read.
std::vector<TKanjiArrayElement> KanjiArray;
std::array<int, KanjiArrayCapacity + 1> KanjiCodePoints{};

namespace {
std::atomic<unsigned> codePointsGeneration{0};
}

unsigned KanjiCodePointsGeneration() { return codePointsGeneration.load(std::memory_order_relaxed); }
void KanjiCodePointsChanged() { codePointsGeneration.fetch_add(1, std::memory_order_relaxed); }

namespace {
TRadicalRow EndRadicalRow()
{
    TRadicalRow r{};
    r[raRadical] = -1;
    return r;
}
TStructureRow EndStructureRow()
{
    TStructureRow r{};
    r[saKNomer] = -1;
    return r;
}
int g_radicalRows = 0;
int g_structureRows = 0;
}  // namespace

std::vector<TRadicalRow> RadicalArray;
std::vector<TStructureRow> StructureArray;
std::array<int, RadicalArrayStartCapacity + 1> RadicalArrayStart{};
std::array<int, StructureArrayStartCapacity + 1> StructureArrayStart{};

void ClearKanjiArrays()
{
    KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    KanjiCodePoints.fill(0);
    KanjiCodePointsChanged();
}

void ClearRadicalArrays()
{
    RadicalArray.assign(RadicalArrayCapacity + 1, EndRadicalRow());
    StructureArray.assign(StructureArrayCapacity + 1, EndStructureRow());
    RadicalArrayStart.fill(0);
    StructureArrayStart.fill(0);
    g_radicalRows = 0;
    g_structureRows = 0;
}

void SizeEmptyArrays()
{
    if (KanjiArray.empty())
        KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    if (RadicalArray.empty())
        RadicalArray.assign(RadicalArrayCapacity + 1, EndRadicalRow());
    if (StructureArray.empty())
        StructureArray.assign(StructureArrayCapacity + 1, EndStructureRow());
}

int RadicalArrayRowCount() { return g_radicalRows; }
int StructureArrayRowCount() { return g_structureRows; }

// Kun text -------------------------------------------------------------------

namespace {

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
bool IsAsciiLower(QChar c) { return c.unicode() >= 'a' && c.unicode() <= 'z'; }
bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool IsCapitalLatinOrCyrillic(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 0x0410 && u <= 0x042F) || u == 0x0401;
}
bool SecondIsDigit(QStringView t) { return t.size() > 1 && IsAsciiDigit(t[1]); }

void AppendPiece(QString& out, QStringView piece, bool afterSlash)
{
    if (!out.isEmpty())
        out += afterSlash ? QStringLiteral(" / ") : QStringLiteral(", ");
    out += piece;
}

// The token after a taken reading that starts with Q or L joins it directly.
void AppendTail(QString& out, const QList<QStringView>& tokens, qsizetype i)
{
    if (i + 1 < tokens.size()) {
        const QStringView next = tokens[i + 1];
        if (next.startsWith(QLatin1Char('Q')) || next.startsWith(QLatin1Char('L')))
            out += next;
    }
}

}  // namespace

QString KanjiArrayKunText(int kanjiNumber, const QString& kunyomi, const QString& concise)
{
    if (kanjiNumber == 2494)
        return QStringLiteral("kata");
    if (kunyomi.isEmpty())
        return {};
    // Views into the text: the array is filled for every kanji at start.
    const QList<QStringView> tokens = QStringView(kunyomi).left(kunyomi.indexOf(QLatin1Char('|'))).split(u'*');
    QString out;
    // A concise column opening with "0" keeps no kun: the list stays empty.
    if (concise.isEmpty() || concise.startsWith(QLatin1Char('|'))) {
        bool afterSlash = false;
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            const QStringView t = tokens[i];
            if (t == QLatin1String("/")) {
                afterSlash = true;
                continue;
            }
            if (t.isEmpty() || !IsAsciiLower(t[0]) || tokens[i - 1].endsWith(QLatin1Char('&')) || SecondIsDigit(t))
                continue;
            AppendPiece(out, t, afterSlash);
            afterSlash = false;
            AppendTail(out, tokens, i);
        }
        return out;
    }
    if (!concise[0].isDigit() || concise[0] == QLatin1Char('0'))
        return {};
    // The ordinals to keep, ascending; bracketed parts are passed over.
    QList<int> wanted;
    int last = 0;
    for (int i = 0; i < concise.size(); ++i) {
        const QChar c = concise[i];
        if (c == QLatin1Char('|'))
            break;
        if (c == QLatin1Char('[')) {
            const int close = concise.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (IsAsciiDigit(c) && c.unicode() - '0' > last) {
            last = c.unicode() - '0';
            wanted << last;
        }
    }
    int ordinal = 0;
    int w = 0;
    bool afterSlash = false;
    for (qsizetype i = 0; i < tokens.size() && w < wanted.size(); ++i) {
        const QStringView t = tokens[i];
        if (t == QLatin1String("/")) {
            afterSlash = true;
            continue;
        }
        if (t.isEmpty() || !IsAsciiLetter(t[0]))
            continue;
        if (i > 0) {
            const QStringView prev = tokens[i - 1];
            if (prev.endsWith(QLatin1Char('&')) || prev.endsWith(QLatin1Char('=')) ||
                prev.endsWith(QLatin1String("''")))
                continue;
        }
        ++ordinal;
        if (ordinal != wanted[w])
            continue;
        ++w;
        const bool followedBySign = i + 1 < tokens.size() && (tokens[i + 1].startsWith(QLatin1Char('+')) ||
                                                              tokens[i + 1].startsWith(QLatin1Char('-')));
        if (IsCapitalLatinOrCyrillic(t[0]) || SecondIsDigit(t) || (!out.isEmpty() && followedBySign))
            continue;
        AppendPiece(out, t, afterSlash);
        afterSlash = false;
        AppendTail(out, tokens, i);
    }
    return out;
}

namespace {

// `cyrillic`: Russian data, whose capitals include the Cyrillic letters.
QString NickText(bool russianNick, const QString& nick, const QString& ucn, bool noCapitals, bool cyrillic)
{
    if (!russianNick)
        return nick;
    QString s = nick;
    if (!noCapitals) {
        try {
            s = CapitalizeAtPositions(nick, ucn, cyrillic);
        } catch (const std::invalid_argument&) {
            s = nick;  // damaged capital positions: the nick as stored
        }
    }
    const qsizetype cut = s.indexOf(QLatin1String("*#"));
    if (cut >= 0) {
        s.truncate(cut);
        if (s.contains(QLatin1Char('*')))
            s += QLatin1Char('*');
    }
    return s;
}

void FillElement(std::vector<TKanjiArrayElement>& elements, std::array<int, KanjiArrayCapacity + 1>& codePoints,
                 const KanjiRowFields& row, int N, bool noCapitals, bool russianNick, bool cyrillic)
{
    if (N < 1)
        return;
    if (N >= int(elements.size()))
        elements.resize(N + 1);
    TKanjiArrayElement& e = elements[N];
    e.Nick = NickText(russianNick, row.Nick, row.UCN, noCapitals, cyrillic);
    e.Onyomi = row.Onyomi;
    e.KunText = KanjiArrayKunText(N, row.Kunyomi, row.Concise);
    e.Utility = row.Utility;
    e.Str = row.Str;
    e.Kunyomi = row.Kunyomi;
    if (N <= KanjiArrayCapacity)
        codePoints[N] = row.Uncd;
}

}  // namespace

QString KanjiArrayNickText(bool russianData, const QString& nick, const QString& ucn, bool noCapitals)
{
    return NickText(russianData, nick, ucn, noCapitals, RussianData);
}

void FillKanjiArrayElement(const KanjiRowFields& row, int N, bool forRuzezaz, bool russianNick)
{
    FillElement(KanjiArray, KanjiCodePoints, row, N, forRuzezaz || MasterDatabaseInUse, russianNick, RussianData);
    KanjiCodePointsChanged();
}

// Filling from the database --------------------------------------------------

namespace {

// "Name" when the table has that column, else "''" (or "0") in its place.
QString ColumnOr(const QStringList& columns, const char* name, const char* fallback)
{
    for (const QString& c : columns)
        if (c.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    return QLatin1String(fallback);
}

}  // namespace

namespace {

// The Select of the columns the array takes; `russian` tells whether the
// nick is column RusNick.
QString KanjiArraySelect(db::Connection& conn, bool forRuzezaz, bool onlyEnglish, bool russianEdition, bool& russian)
{
    const QStringList cols = conn.columnNames(QStringLiteral("Kanji"));
    // The Russian nick, unless the editor builds the English/Italian edition
    // from the master data (it then fills from column Nick).
    russian = russianEdition && !(forRuzezaz && onlyEnglish) &&
              cols.contains(QStringLiteral("RusNick"), Qt::CaseInsensitive);
    const QString nick = russian ? QStringLiteral("RusNick") : ColumnOr(cols, "Nick", "''");
    return QStringLiteral("Select Nomer,%1,%2,%3,%4,%5,%6,%7,%8 from Kanji")
        .arg(nick, ColumnOr(cols, "UCN", "''"), ColumnOr(cols, "Onyomi", "''"), ColumnOr(cols, "Kunyomi", "''"),
             ColumnOr(cols, "Concise", "''"), ColumnOr(cols, "Utility", "0"), ColumnOr(cols, "Str", "0"),
             ColumnOr(cols, "Uncd", "0"));
}

KanjiRowFields ReadKanjiRow(db::Statement& st)
{
    KanjiRowFields row;
    row.Nomer = st.columnInt(0);
    row.Nick = st.columnText(1);
    row.UCN = st.columnText(2);
    row.Onyomi = st.columnText(3);
    row.Kunyomi = st.columnText(4);
    row.Concise = st.columnText(5);
    row.Utility = st.columnText(6);
    row.Str = st.columnText(7);
    row.Uncd = st.columnInt(8);
    return row;
}

}  // namespace

namespace {

// The texts of a whole read laid end to end in a few large blocks, each text
// a QString that shares its block (a reference to it, pointing at its own
// characters) instead of a heap block of its own: some 40000 texts of a few
// characters each would take more in block headers and heap overhead than in
// characters, and leave a heap of small blocks behind. A text changed later
// is copied out of its block first, as any shared QString is; a block goes
// when its last text does. Each text ends in a 0, as QString's own do.
class TextBlocks {
public:
    QString add(QStringView text)
    {
        if (text.isEmpty())
            return {};
        const qsizetype need = text.size() + 1;
        if (m_block.isNull() || m_block.capacity() - m_used < need) {
            m_block = QString();
            m_block.reserve(std::max(BlockChars, need));
            m_used = 0;
        }
        // The block itself stays empty: it only holds this builder's reference.
        QString::DataPointer& block = m_block.data_ptr();
        char16_t* at = block.data() + m_used;
        std::copy(text.utf16(), text.utf16() + text.size(), at);
        at[text.size()] = u'\0';
        m_used += need;
        block.d_ptr()->ref();
        return QString(QString::DataPointer(block.d_ptr(), at, text.size()));
    }

private:
    static constexpr qsizetype BlockChars = 64 * 1024;
    QString m_block;
    qsizetype m_used = 0;
};

bool ReadKanjiArray(db::Connection& conn, bool forRuzezaz, bool onlyEnglish, const KanjiArraysReading& how,
                    std::vector<TKanjiArrayElement>& elements, std::array<int, KanjiArrayCapacity + 1>& codePoints)
{
    if (!conn.tableExists(QStringLiteral("Kanji")))
        return false;
    bool russian = false;
    const QString sql =
        KanjiArraySelect(conn, forRuzezaz, onlyEnglish, how.russianEdition, russian) + QStringLiteral(" order by Nomer");
    elements.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    codePoints.fill(0);
    TextBlocks blocks;
    // Readings repeat across thousands of kanji: equal texts share one copy
    // (stroke counts and utilities are numbers, see NumberText). The texts
    // met so far are found in an open addressed table; once it is half
    // full, further texts stay apart.
    std::vector<QString> shared(size_t(1) << 15);
    size_t sharedCount = 0;
    const auto share = [&](QString& text) {
        if (text.isEmpty())
            return;
        const size_t mask = shared.size() - 1;
        for (size_t i = qHash(text) & mask;; i = (i + 1) & mask) {
            if (shared[i].isNull()) {
                text = blocks.add(text);
                if (2 * sharedCount < shared.size()) {
                    shared[i] = text;
                    ++sharedCount;
                }
                return;
            }
            if (shared[i] == text) {
                text = shared[i];
                return;
            }
        }
    };
    db::Statement st(conn, sql);
    while (st.step()) {
        const KanjiRowFields row = ReadKanjiRow(st);
        if (row.Nomer < 1 || row.Nomer > KanjiArrayCapacity)
            continue;  // numbers outside the array are not the dictionary's
        FillElement(elements, codePoints, row, row.Nomer, how.noCapitals, russian, how.russianData);
        TKanjiArrayElement& e = elements[size_t(row.Nomer)];
        e.Nick = blocks.add(e.Nick);
        share(e.Onyomi);
        share(e.KunText);
        share(e.Kunyomi);
    }
    return true;
}

}  // namespace

bool FormKanjiArray(db::Connection& conn, bool forRuzezaz, bool onlyEnglish)
{
    // Read again after the start (an editor's build): a busy cursor while it lasts.
    const ISmartCursor cursor = StartUpDone ? TSmartCursor::HourGlass() : nullptr;
    SizeEmptyArrays();
    const KanjiArraysReading how{RussianEdition, RussianData, forRuzezaz || MasterDatabaseInUse};
    const bool read = ReadKanjiArray(conn, forRuzezaz, onlyEnglish, how, KanjiArray, KanjiCodePoints);
    KanjiCodePointsChanged();
    return read;
}

bool ReadKanjiArrayInto(db::Connection& conn, const KanjiArraysReading& how, KanjiArraysSet& set)
{
    return ReadKanjiArray(conn, false, false, how, set.kanji, set.codePoints);
}

void TakeKanjiArray(KanjiArraysSet& set)
{
    KanjiArray = std::move(set.kanji);
    KanjiCodePoints = set.codePoints;
    KanjiCodePointsChanged();
}

bool RefreshKanjiArrayElement(db::Connection& conn, int N, bool forRuzezaz, bool onlyEnglish)
{
    if (N < 1 || N > KanjiArrayCapacity || !conn.tableExists(QStringLiteral("Kanji")))
        return false;
    bool russian = false;
    db::Statement st(conn, KanjiArraySelect(conn, forRuzezaz, onlyEnglish, RussianEdition, russian) +
                               QStringLiteral(" where Nomer=?"));
    st.bind(1, N);
    if (!st.step())
        return false;
    FillKanjiArrayElement(ReadKanjiRow(st), N, forRuzezaz, russian);
    return true;
}

namespace {

// A column value as a row of type Row holds it: one out of its range reads 0.
template <typename Cell>
Cell ToCell(int v)
{
    if constexpr (sizeof(Cell) < sizeof(int)) {
        if (v < std::numeric_limits<Cell>::min() || v > std::numeric_limits<Cell>::max())
            return 0;
    }
    return Cell(v);
}

// Copies the rows (negative codes left out) ordered by code and then by
// their table order, ends them with the end row and indexes the first row of
// every code below the index size. `expected` (the table's row count) sizes
// the rows once, so that each is written once.
template <typename Row, std::size_t StartSize>
int FillRows(db::Statement& st, std::vector<Row>& rows, std::array<int, StartSize>& start, int capacity, Row endRow,
             int expected)
{
    using Cell = typename Row::value_type;
    const size_t size = size_t(std::max(capacity + 1, expected + 2));
    rows.clear();
    rows.shrink_to_fit();
    rows.reserve(size);
    rows.push_back(endRow);  // index 0 is unused
    start.fill(0);
    try {
        while (st.step()) {
            Row r{};
            for (int i = 0; i < int(r.size()); ++i)
                r[i] = ToCell<Cell>(st.columnInt(i));
            if (r[0] < 0)
                continue;
            rows.push_back(r);
        }
    } catch (...) {
        rows.resize(std::max(size, rows.size() + 1), endRow);  // the rows copied so far, ended
        throw;
    }
    const int n = int(rows.size()) - 1;
    // The end row, and every unused row up to the capacity.
    rows.resize(std::max(size, size_t(n) + 2), endRow);
    for (int k = n; k >= 1; --k) {
        const int code = rows[k][0];
        if (code >= 1 && code < int(StartSize) - 1)
            start[code] = k;
    }
    return n;
}

int RowCount(db::Connection& conn, const QString& table)
{
    db::Statement st(conn, QStringLiteral("Select count(*) from ") + table);
    return st.step() ? st.columnInt(0) : 0;
}

// Into the given rows, index and count; a read that fails midway leaves the
// rows it copied and the count as it was.
bool ReadRadicalRows(db::Connection& conn, std::vector<TRadicalRow>& rows,
                     std::array<int, RadicalArrayStartCapacity + 1>& start, int& count)
{
    if (!conn.tableExists(QStringLiteral("Elements")))
        return false;
    db::Statement st(conn, QStringLiteral("Select Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Altern,Glyph,KNomer "
                                          "from Elements order by Radical,ID"));
    count = FillRows(st, rows, start, RadicalArrayCapacity, EndRadicalRow(), RowCount(conn, QStringLiteral("Elements")));
    return true;
}

bool ReadStructureRows(db::Connection& conn, std::vector<TStructureRow>& rows,
                       std::array<int, StructureArrayStartCapacity + 1>& start, int& count)
{
    if (!conn.tableExists(QStringLiteral("Structure")))
        return false;
    db::Statement st(conn, QStringLiteral("Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,0,Altern "
                                          "from Structure order by KNomer,ID"));
    count = FillRows(st, rows, start, StructureArrayCapacity, EndStructureRow(),
                     RowCount(conn, QStringLiteral("Structure")));
    return true;
}

}  // namespace

bool FormRadicalArray(db::Connection& conn)
{
    SizeEmptyArrays();
    return ReadRadicalRows(conn, RadicalArray, RadicalArrayStart, g_radicalRows);
}

bool FormStructureArray(db::Connection& conn)
{
    SizeEmptyArrays();
    return ReadStructureRows(conn, StructureArray, StructureArrayStart, g_structureRows);
}

bool ReadRadicalArrayInto(db::Connection& conn, KanjiArraysSet& set)
{
    return ReadRadicalRows(conn, set.radicals, set.radicalStart, set.radicalRows);
}

bool ReadStructureArrayInto(db::Connection& conn, KanjiArraysSet& set)
{
    return ReadStructureRows(conn, set.structure, set.structureStart, set.structureRows);
}

void TakeRadicalArray(KanjiArraysSet& set)
{
    RadicalArray = std::move(set.radicals);
    RadicalArrayStart = set.radicalStart;
    g_radicalRows = set.radicalRows;
}

void TakeStructureArray(KanjiArraysSet& set)
{
    StructureArray = std::move(set.structure);
    StructureArrayStart = set.structureStart;
    g_structureRows = set.structureRows;
}

int FirstMainRadicalRow(int code) {
    if (code <= 0 || code > RadicalArrayStartCapacity) return 0;
    constexpr int kRowsLooked = 2950;
    const int last = std::min<int>(kRowsLooked, int(RadicalArray.size()) - 1);
    // A code's rows stand together from its first row on.
    for (int i = RadicalArrayStart[size_t(code)]; i >= 1 && i <= last; ++i) {
        const TRadicalRow& row = RadicalArray[size_t(i)];
        if (row[raRadical] != code) break;
        if (row[raAltern] == 0) return i;
    }
    return 0;
}
