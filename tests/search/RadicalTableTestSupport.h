/*
 * Lets tests work the table by column and row instead of by pixels. The constructor resets the
 * global selection and highlight state, so a test should set its own globals after building the
 * table. The mouse helpers aim at the middle of a cell and call the pointer, which was given the
 * same box and layer the test can inspect.
 */
#pragma once
// A radical table without widgets: the selection box, the highlight layer
// and the pointer, with the cell strings taken from the code book.

#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableInfo.h"
#include "search/RadicalTablePointer.h"

#include <QImage>

struct HeadlessRadicalTable {
    SelectedCellsBox box;
    RadicalHighlightLayer layer;
    // Built from box and layer, so it must stay declared after them.
    RadicalTablePointer pointer{box, layer};

    explicit HeadlessRadicalTable(int pitch = 20)
    {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = HighlightedColumn = HighlightedKanji = 0;
        FillRadicalCodeTables({});
        pointer.geometry = radtable::Geometry(pitch);
        layer.geometry = pointer.geometry;
        layer.AllHighlightedImage = QImage(pointer.geometry.tableSize(), QImage::Format_ARGB32);
        // Opaque everywhere, gaps included, so a transparent pixel in the highlighted picture
        // marks a cut.
        layer.AllHighlightedImage.fill(0xFFB0B0B0);
    }

    QPointF middle(int column, int row) const
    {
        const QRect r = pointer.geometry.cellRect(column, row);
        return QPointF(r.left() + r.width() / 2.0, r.top() + r.height() / 2.0);
    }
    void press(int column, int row, int button = PbLeft, int mods = 0)
    {
        const QPointF m = middle(column, row);
        pointer.MenuImageMouseDown(button, button, mods, m.x(), m.y());
    }
    void release(int column, int row, int button = PbLeft, int mods = 0)
    {
        const QPointF m = middle(column, row);
        pointer.MenuImageMouseUp(button, mods, m.x(), m.y());
    }
    void click(int column, int row, int button = PbLeft, int mods = 0)
    {
        press(column, row, button, mods);
        release(column, row, button, mods);
    }
    // For a drag, call press, moveTo with the held button, then release.
    void moveTo(int column, int row, int held, int mods = 0)
    {
        const QPointF m = middle(column, row);
        pointer.MenuImageMouseMove(held, mods, m.x(), m.y());
    }
};
