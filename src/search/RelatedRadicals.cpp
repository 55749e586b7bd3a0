/*
 * Works out which cells of the radical table are related to a given cell, and holds the answer as
 * one list of cells per table position. The lists come from a text resource that is parsed and
 * checked on first use. If it cannot be opened or parsed, they are built from the code book and a
 * few hand-written rows. Building runs in passes whose order matters: links are gathered first,
 * then long rows are cut, then the written rows are mirrored and rows still empty get column
 * neighbours. Hand-written rows are copied as they stand and no later pass changes them. The text
 * writer and the parser share one format, so a written table can be read back.
 */
#include "search/RelatedRadicals.h"

#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>

#include <algorithm>

namespace radtable {

namespace {

// Rows written as column groups: {column, {rows...}}.
struct Group {
    int column;
    std::initializer_list<int> rows;
};

// Flattens the groups into one list in the order written; x is the column and y the row. The group
// {1, {10, 21}} becomes the cells (1,10) and (1,21).
FixedRelatedRow Row(int c, int r, std::initializer_list<Group> groups)
{
    FixedRelatedRow row{QPoint(c, r), {}};
    for (const Group& g : groups)
        for (int v : g.rows)
            row.cells << QPoint(g.column, v);
    return row;
}

constexpr int kLongestRow = 86;

// Appends at the end, so the order of the calls is the order of the row; this matters because an
// overlong row is later cut from its tail. The key itself, a cell without a code and a cell
// already in the row are dropped silently.
void AddUnique(QVector<QPoint>& row, const QPoint& key, const QPoint& cell)
{
    if (cell == key || CellCode(cell.x(), cell.y()) == 0 || row.contains(cell))
        return;
    row << cell;
}


}  // namespace

// The rows are one-directional as written. The build later puts each key into the rows of the
// cells listed here, except where such a cell has a written row of its own.
const QVector<FixedRelatedRow>& FixedRelatedRows()
{
    static const QVector<FixedRelatedRow> rows = {
        Row(1, 1, {{1, {10, 21}}, {2, {1, 3, 4, 27, 42, 43, 44, 52}},
                   {3, {9, 13, 18, 19, 23, 31, 32, 49, 53, 65, 67, 68}},
                   {4, {1, 13, 19, 28, 33, 37, 50, 52, 67, 80, 93}}, {5, {27, 58, 86}}, {6, {5, 28, 65}},
                   {7, {2, 19, 27, 52, 61}}, {8, {4, 8, 14, 27, 41}}, {9, {8, 12, 35}}, {10, {38}}}),
        Row(1, 8, {{1, {9, 14}}, {2, {22}}}),
        Row(3, 8, {{2, {34}}, {3, {7, 15}}, {4, {19, 90}}, {5, {15, 16, 41, 78, 79, 84}},
                   {6, {8, 11, 21, 40, 41}},
                   {7, {1, 8, 14, 18, 19, 30, 35, 43, 47, 58, 59, 60, 61, 62, 65}},
                   {8, {12, 13, 20, 40, 48}}, {9, {2, 13, 14, 15, 47}}, {10, {10, 19, 47, 48, 49}}}),
        Row(3, 9, {{4, {9, 79}}}),
        Row(5, 1, {{1, {24}}, {2, {16, 38}}, {3, {33}}, {4, {1, 56}}, {7, {5}}, {9, {16}}, {10, {33}}}),
        Row(5, 80, {{5, {81}}}),
        Row(8, 14, {{10, {14}}}),
        Row(10, 1, {{1, {20}}, {4, {4, 32}}, {9, {17}}, {10, {2}}}),
        Row(10, 50, {{2, {18, 19}}, {3, {58}}, {5, {9}}, {6, {38, 50}}}),
    };
    return rows;
}

// With useRadicalArray false the composition pass is skipped, so the loaded Elements and Structure
// arrays are not read and only classical radicals, written rows and column neighbours supply
// links.
RelatedRadicalTable RelatedRadicalTable::build(const CodeBook& book, bool useRadicalArray)
{
    RelatedRadicalTable t;
    QHash<int, QPoint> cellOfCode;
    QHash<int, QVector<QPoint>> byBushu;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const int code = RadicalTableCodes[c][r];
            // Maps a code back to its cell. Inserting an existing key replaces its value, so a
            // code that stands in two cells leads to the later one.
            cellOfCode.insert(code, QPoint(c, r));
            if (const CodeBookEntry* e = book.byCode(code); e && e->bushu > 0)
                byBushu[e->bushu] << QPoint(c, r);
        }

    // Indexed directly by the one-based column and row, so index 0 goes unused and the bounds
    // allow columns up to 10 and rows up to 95.
    bool fixed[11][96] = {};
    for (const FixedRelatedRow& row : FixedRelatedRows()) {
        fixed[row.key.x()][row.key.y()] = true;
        t.m_rows[row.key.x()][row.key.y()] = row.cells;
    }
    // Gives the row to extend, or null for a written row. The passes that add or cut cells go
    // through this test, which is what keeps the written rows unchanged.
    auto derived = [&](const QPoint& key) -> QVector<QPoint>* {
        if (fixed[key.x()][key.y()])
            return nullptr;
        return &t.m_rows[key.x()][key.y()];
    };

    // Forms of one classical radical.
    for (const QVector<QPoint>& group : byBushu)
        for (const QPoint& a : group)
            if (QVector<QPoint>* row = derived(a))
                for (const QPoint& b : group)
                    AddUnique(*row, a, b);

    // Composition, from the loaded Elements and Structure rows: the table
    // radicals an element is made of, down through the elements it is made
    // of (standard decompositions only; a cycle in the data ends the walk).
    QHash<int, QVector<QPoint>> partsMemo;
    // Codes on the current path of the recursion. Meeting one again yields an empty list, which
    // ends a cycle; the outer call for that code then overwrites the empty memo entry with its
    // full result.
    QSet<int> walking;
    // The returned reference points into partsMemo, and a later insertion may move the entries.
    // Use it up or copy it before the next call for another code.
    std::function<const QVector<QPoint>&(int)> tableParts = [&](int code) -> const QVector<QPoint>& {
        if (const auto it = partsMemo.constFind(code); it != partsMemo.cend())
            return *it;
        QVector<QPoint> parts;
        if (!walking.contains(code) && code > 0 && code <= RadicalArrayStartCapacity - 1) {
            walking.insert(code);
            const int k = RadicalArrayStart[code];
            // A start index of 0 means the code has no row. The row found must carry this very
            // code and be the standard form, otherwise the element counts as having no parts.
            if (k > 0 && k < int(RadicalArray.size()) && RadicalArray[k][raRadical] == code &&
                RadicalArray[k][raAltern] == 0)
                for (int i = raR1; i <= raR8; ++i) {
                    const int part = RadicalArray[k][i];
                    if (part <= 0 || part == code)
                        continue;
                    // The part's own cell goes in before the cells found inside it. A part with no
                    // cell in the table still passes on its deeper parts.
                    if (const auto cell = cellOfCode.constFind(part); cell != cellOfCode.cend() && !parts.contains(*cell))
                        parts << *cell;
                    for (const QPoint& deeper : tableParts(part))
                        if (!parts.contains(deeper))
                            parts << deeper;
                }
            walking.remove(code);
        }
        return *partsMemo.insert(code, parts);
    };
    // Links both ways, each direction tested separately: if the whole has a written row and the
    // part does not, only the part's row gains a cell.
    auto relate = [&](const QPoint& whole, const QPoint& part) {
        if (whole == part)
            return;
        if (QVector<QPoint>* row = derived(whole))
            AddUnique(*row, whole, part);
        if (QVector<QPoint>* row = derived(part))
            AddUnique(*row, part, whole);
    };
    if (useRadicalArray) {
        for (int c = 1; c <= ColumnCount; ++c)
            for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
                const QPoint whole(c, r);
                const QVector<QPoint> parts = tableParts(RadicalTableCodes[c][r]);
                for (const QPoint& part : parts)
                    relate(whole, part);
                // A radical that is a kanji: what its Structure rows name.
                const CodeBookEntry* e = book.byCode(RadicalTableCodes[c][r]);
                if (!e || e->kanji < 1 || e->kanji >= StructureArrayStartCapacity)
                    continue;
                // Relies on the rows of one kanji standing next to each other: the walk starts at
                // the first and stops when the kanji number changes. Unlike the element walk
                // above, it takes every row of the kanji and not just a standard one.
                for (int k = StructureArrayStart[e->kanji];
                     k > 0 && k < int(StructureArray.size()) && StructureArray[k][saKNomer] == e->kanji; ++k)
                    for (int i = saR1; i <= saR8; ++i) {
                        const int code = StructureArray[k][i];
                        if (const auto cell = cellOfCode.constFind(code); cell != cellOfCode.cend())
                            relate(whole, *cell);
                        const QVector<QPoint> deeper = tableParts(code);
                        for (const QPoint& part : deeper)
                            relate(whole, part);
                    }
            }
    }

    // A stroke or a small radical is part of hundreds of others: lighting
    // them all would grey nothing. A row keeps its first 86 cells (the forms
    // of its classical radical, its parts, then the wholes in table order,
    // the simpler first), as long as the longest written row.
    // Room is kept for the cells whose written rows name it, added below.
    int namedByWritten[11][96] = {};
    for (const FixedRelatedRow& row : FixedRelatedRows())
        for (const QPoint& cell : row.cells)
            ++namedByWritten[cell.x()][cell.y()];
    // For example, cell (7,19) is named by the written rows of (1,1) and (3,8), so it is cut to 84
    // cells, and the two keys added afterwards bring it to 86 at most. Cutting after that step
    // could drop those keys again.
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
            if (QVector<QPoint>* row = derived(QPoint(c, r)); row && row->size() > kLongestRow - namedByWritten[c][r])
                row->resize(kLongestRow - namedByWritten[c][r]);

    // A row names the cells whose fixed rows name it.
    for (const FixedRelatedRow& row : FixedRelatedRows())
        for (const QPoint& cell : row.cells)
            if (QVector<QPoint>* back = derived(cell))
                AddUnique(*back, cell, row.key);

    // Nothing related: the neighbours in the column.
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            // Must follow all passes that add links, or a cell would get neighbours although it
            // has real relations. The first and last cells of a column get a single neighbour.
            QVector<QPoint>& row = t.m_rows[c][r];
            if (!row.isEmpty())
                continue;
            if (r > 1)
                row << QPoint(c, r - 1);
            if (r < ColumnLengths[c - 1])
                row << QPoint(c, r + 1);
        }

    // Every cell is lit by some other cell: one that no row names goes into
    // the rows of the cells its own row names.
    bool named[11][96] = {};
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
            for (const QPoint& p : t.m_rows[c][r])
                named[p.x()][p.y()] = true;
    // The cell is offered to all the rows it names, not just the first. Written rows and rows
    // already holding 86 cells do not take it. No row holds its own key, so the row being extended
    // is never the one being walked.
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
            if (!named[c][r])
                for (const QPoint& p : t.m_rows[c][r])
                    if (QVector<QPoint>* back = derived(p); back && back->size() < kLongestRow)
                        AddUnique(*back, p, QPoint(c, r));
    return t;
}

// A position outside the table gives a shared empty list, so callers need no range check.
// ColumnLengths counts columns from 0 while m_rows counts from 1, hence the column - 1.
const QVector<QPoint>& RelatedRadicalTable::related(int column, int row) const
{
    static const QVector<QPoint> none;
    if (column < 1 || column > ColumnCount || row < 1 || row > ColumnLengths[column - 1])
        return none;
    return m_rows[column][row];
}

int RelatedRadicalTable::entryCount() const
{
    int n = 0;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= RowCount; ++r)
            n += int(m_rows[c][r].size());
    return n;
}

// One line per cell: the key, a tab, then the related cells parted by blanks, as in "8.14", tab,
// "10.14". A cell with no relations still gets its line, because the parser demands a row for
// every cell.
QString RelatedRadicalTable::text() const
{
    QString out;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            out += QStringLiteral("%1.%2\t").arg(c).arg(r);
            QStringList cells;
            for (const QPoint& p : m_rows[c][r])
                cells << QStringLiteral("%1.%2").arg(p.x()).arg(p.y());
            out += cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
    return out;
}

namespace {

// Reads "3.12" as column 3, row 12, and leaves the output untouched on failure. The test on dot is
// needed because without a dot both halves are the whole string, so "7" would otherwise pass as
// (7,7).
bool readCell(const QString& s, QPoint& cell)
{
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    bool okC = false, okR = false;
    const int c = s.left(dot).toInt(&okC);
    const int r = s.mid(dot + 1).toInt(&okR);
    if (dot < 1 || !okC || !okR || c < 1 || c > ColumnCount || r < 1 || r > ColumnLengths[c - 1])
        return false;
    cell = QPoint(c, r);
    return true;
}

}  // namespace

// Stops at the first error and reports its line counted from 1. The table is cleared at the start
// and keeps the rows read so far on failure, so use it only when the result is true.
bool RelatedRadicalTable::parse(const QString& text, RelatedRadicalTable& table, QString* error)
{
    table = RelatedRadicalTable();
    bool seen[11][96] = {};
    const auto fail = [&](int line, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the tab after a key with no cells. The line then has one field,
        // and fields.value(1) gives an empty string and so an empty row.
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QPoint key;
        if (fields.size() > 2 || !readCell(fields[0], key))
            return fail(n + 1, QStringLiteral("no cell of the table"));
        if (seen[key.x()][key.y()])
            return fail(n + 1, QStringLiteral("a second row for the cell"));
        seen[key.x()][key.y()] = true;
        QVector<QPoint>& row = table.m_rows[key.x()][key.y()];
        for (const QString& s : fields.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QPoint cell;
            if (!readCell(s, cell))
                return fail(n + 1, QStringLiteral("%1 is no cell of the table").arg(s));
            if (cell == key || row.contains(cell))
                return fail(n + 1, QStringLiteral("%1 named twice or its own cell").arg(s));
            row << cell;
        }
    }
    // Every cell must have had its line, even an empty one, so a file cut short is rejected. The
    // error carries the total number of lines, as no single line is to blame.
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r)
            if (!seen[c][r])
                return fail(int(lines.size()), QStringLiteral("no row for %1.%2").arg(c).arg(r));
    return true;
}

// If A names B and B names A, the pair is met once from each end and halved to 1; if A names C
// without an answer, that adds 1 to oneWay. So entries equals twice mutualPairs plus oneWay.
RelatedTableShape ShapeOf(const RelatedRadicalTable& table)
{
    RelatedTableShape s;
    for (int c = 1; c <= ColumnCount; ++c)
        for (int r = 1; r <= ColumnLengths[c - 1]; ++r) {
            const QVector<QPoint>& row = table.related(c, r);
            ++s.rows;
            s.entries += int(row.size());
            s.longestRow = std::max(s.longestRow, int(row.size()));
            for (const QPoint& p : row) {
                if (table.related(p.x(), p.y()).contains(QPoint(c, r)))
                    ++s.mutualPairs;  // counted from both ends
                else
                    ++s.oneWay;
            }
        }
    s.mutualPairs /= 2;
    return s;
}

const RelatedRadicalTable& RelatedRadicals()
{
    // Runs once, on the first call; later calls return the same table.
    static const RelatedRadicalTable table = [] {
        RelatedRadicalTable t;
        QFile f(QStringLiteral(":/data/related-radicals.txt"));
        QString error;
        if (!f.open(QIODevice::ReadOnly) || !RelatedRadicalTable::parse(QString::fromUtf8(f.readAll()), t, &error)) {
            // The data travel inside the program; a build without them still
            // lights what the code book alone relates.
            qWarning("related-radicals.txt: %s", qPrintable(error));
            // Replaces the whole table, so rows left by a failed parse do not mix with the built
            // ones.
            t = RelatedRadicalTable::build(ShippedCodeBook(), false);
        }
        return t;
    }();
    return table;
}

}  // namespace radtable
