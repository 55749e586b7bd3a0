#pragma once
// Which other radical-table cells a right click on a cell lights with it
// (the related radicals). One row per filled cell, a set of other cells.
//
// The program carries the table as fixed data (data/related-radicals.txt):
// it belongs to the table's layout, not to the database a user opens.
// A few rows are written by hand. tools/relatedradicals derives the others
// from a default database: the forms of one classical radical light each
// other, a row names every cell whose row names it, a radical lights the
// table radicals it is made of and those made of it, and a radical with
// nothing related lights its neighbours in the column, where the table
// keeps similar shapes together.

#include <QPoint>
#include <QVector>

class CodeBook;

namespace radtable {

class RelatedRadicalTable {
public:
    // Builds every row. `useRadicalArray` adds the composition relations of
    // the loaded RadicalArray and StructureArray (core/KanjiArrays.h): an
    // element and its parts, a kanji radical and the radicals it is made of.
    static RelatedRadicalTable build(const CodeBook& book, bool useRadicalArray);

    // The other cells of a cell's row (x = column, y = row); empty outside
    // the table.
    const QVector<QPoint>& related(int column, int row) const;
    int entryCount() const;

    // The table as data/related-radicals.txt holds it: a line per cell,
    // "c.r", a tab, the cells it lights ("c.r" separated by blanks); lines
    // starting with "#" are comments.
    QString text() const;
    // Reads text() back. False, with the line that is wrong in `error`, for
    // a cell outside the table, a row naming its own cell or a cell twice,
    // or a cell without its row.
    static bool parse(const QString& text, RelatedRadicalTable& table, QString* error);

private:
    QVector<QPoint> m_rows[11][96];
};

// How a table is shaped: rows, entries, the longest row, pairs of cells
// naming each other, entries whose cell does not name back.
struct RelatedTableShape {
    int rows = 0;
    int entries = 0;
    int longestRow = 0;
    int mutualPairs = 0;
    int oneWay = 0;
};
RelatedTableShape ShapeOf(const RelatedRadicalTable& table);

// The table the program uses: the fixed data, read on first use.
const RelatedRadicalTable& RelatedRadicals();

// The hand-made rows, as (key cell, lit cells).
struct FixedRelatedRow {
    QPoint key;
    QVector<QPoint> cells;
};
const QVector<FixedRelatedRow>& FixedRelatedRows();

}  // namespace radtable
