#pragma once
// Pixel geometry of the radical table: where each of the 634 cells lies for
// a cell pitch, which cell a table pixel hits, and which cell holds a code.
//
// The table is 10 display columns by 75 display rows. Columns 3 to 6 are
// longer than the free space and continue along a fixed path through the
// empty lower parts of their neighbours (see the placement table in the
// source). Positions are table pixels, margin included; a cell's square is
// pitch x pitch with a one-pixel gap line at its bottom.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace radtable {

// Pitch of a button size (16, 24, 48 -> 20, 30, 56); 20 for any other.
int CellPitchFor(int buttonSize);

// The table's left and top margin of the glyph layers (RadicalTableMargin).
inline constexpr int TableMargin = 1;

struct Insets {
    int left = 0;
    int right = 0;
};

// Left and right insets of the narrow cells that touch at the bottom of
// columns 3 to 6 (SomeButtonsAreNarrow); 0, 0 for every other cell.
Insets CellInsets(int column, int row);

class Geometry {
public:
    explicit Geometry(int pitch = 20) : p(pitch) {}

    int pitch() const { return p; }
    int half() const { return p / 2; }
    int columnPitch() const { return p + p / 2; }  // RadicalColumnPitch

    // Table image size: 29h + 8 wide (2 less at pitch 20), 75p high.
    QSize tableSize() const;

    // Left pixel and top pixel of a cell (ButtonX, ButtonY); the top with the
    // table scrolled by `scroll` pixels. Cells outside a column's length are
    // placed as ordinary cells.
    int buttonX(int column, int row) const;
    int buttonY(int column, int row, int scroll = 0) const;

    // Column and row under a point (ButtonColumn, ButtonRow): x in table
    // pixels, y in pixels of the visible box (scroll is added back). They
    // name a cell even for points on no cell; clickIsValid decides that.
    int buttonColumn(double x, double y, int scroll = 0) const;
    int buttonRow(double x, double y, int scroll = 0) const;

    // The point (table pixels) lies strictly inside a real button.
    bool clickIsValid(int x, int y) const;

    // The rectangle a cell's face and frames take: from buttonX + L,
    // pitch - L - R wide, pitch - 1 high.
    QRect cellRect(int column, int row) const;

private:
    int p;
};

// Cell of a radical code (ButtonByCode). Some variant codes are folded onto
// the code that stands in the table first; `folded` receives that code (CC).
// (0, 0) when the code has no cell.
QPoint ButtonByCode(int code, int* folded = nullptr);
int FoldVariantCode(int code);

// Whether an information string names a classical radical: true when a "#"
// that is not its last character is followed by digits; B is the number
// (0 when the character after "#" is not a digit).
bool IsThisBushu(const QString& info, int& B);

}  // namespace radtable
