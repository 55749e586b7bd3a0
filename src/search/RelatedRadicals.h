#pragma once
// Which other radical-table cells a right click on a cell lights with it
// (the related radicals). One row per filled cell, a set of other cells.
//
// A few rows are fixed by hand. The others are derived from the radical
// data: the forms of one classical radical light each other, a row names
// every cell whose row names it, and, when the Elements and Structure rows
// are loaded, a radical lights the table radicals it is made of and those
// made of it.
// A radical with nothing related lights its neighbours in the column,
// where the table keeps similar shapes together.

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

private:
    QVector<QPoint> m_rows[11][96];
};

// The table the program uses: built from the shipped code book on first
// use. RebuildRelatedRadicals (once the arrays are loaded) drops it; the
// next use builds it again from the table and arrays of that moment.
const RelatedRadicalTable& RelatedRadicals();
void RebuildRelatedRadicals(bool useRadicalArray);

// The hand-made rows, as (key cell, lit cells).
struct FixedRelatedRow {
    QPoint key;
    QVector<QPoint> cells;
};
const QVector<FixedRelatedRow>& FixedRelatedRows();

}  // namespace radtable
