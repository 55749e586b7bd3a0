/*
 * Maps the cells of the radical table to pixels and back for one pitch p. Columns too long for the
 * display are folded: their last rows run along the bottom and up through free space beside
 * shorter columns. Place holds that folding; buttonColumn and buttonRow invert it, and
 * clickIsValid lists the same runs as rectangles, so a change to one must be made in all of them.
 * The lower functions find a cell by radical code and read the key number from an info string.
 */
#include "search/RadicalTableGeometry.h"

#include "search/RadicalTableCodes.h"

#include <QRect>

#include <cmath>

namespace radtable {

int CellPitchFor(int buttonSize)
{
    // Any size other than 48 and 24 gets the pitch 20.
    return buttonSize == 48 ? 56 : (buttonSize == 24 ? 30 : 20);
}

Insets CellInsets(int column, int row)
{
    if ((column == 3 && row == 74) || (column == 6 && row == 72) || (column == 4 && row == 80) ||
        (column == 5 && row == 74))
        return {1, 1};
    if ((column == 4 && ((row >= 75 && row <= 78) || (row >= 81 && row <= 87))) ||
        (column == 5 && ((row >= 75 && row <= 78) || row == 80)))
        return {0, 1};
    return {0, 0};
}

QSize Geometry::tableSize() const
{
    const int w = 29 * half() + 8 - (p == 20 ? 2 : 0);
    // Display rows count from 0 to 74, the last being the bottom row that holds the end of column
    // 4.
    return {w, 75 * p};
}

namespace {

// x0 (left without margin) and r0 (display row from 0) of a cell.
void Place(int p, int column, int row, int& x0, int& r0)
{
    const int h = p / 2;
    const int W = p + h;
    x0 = (column - 1) * W;
    r0 = row - 1;
    // Rows not named here stand straight under their column. A form such as 147 - row climbs as
    // the row grows: in column 3, row 76 lands in display row 71 and row 80 in 67.
    switch (column) {
    case 3:
        if (row == 74) { x0 = 2 * p; r0 = 72; }
        else if (row == 75) { x0 = p; r0 = 72; }
        else if (row >= 76 && row <= 80) { x0 = p; r0 = 147 - row; }
        break;
    case 4:
        if (row >= 75 && row <= 88) { x0 = h + (row - 75) * p; r0 = 74; }
        else if (row >= 89 && row <= 95) { x0 = 9 * W; r0 = 162 - row; }
        break;
    case 5:
        if (row >= 74 && row <= 79) { x0 = 7 * p + (row - 74) * p; r0 = 72; }
        else if (row >= 80 && row <= 81) { x0 = 11 * p + (row - 80) * p; r0 = 71; }
        else if (row >= 82 && row <= 88) { x0 = 12 * p; r0 = 152 - row; }
        break;
    case 6:
        if (row == 72) { x0 = 15 * h + p; r0 = 70; }
        else if (row >= 73 && row <= 76) { x0 = 15 * h + 2 * p; r0 = 143 - row; }
        break;
    default:
        break;
    }
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int Geometry::buttonX(int column, int row) const
{
    int x0, r0;
    Place(p, column, row, x0, r0);
    return x0 + TableMargin;
}

int Geometry::buttonY(int column, int row, int scroll) const
{
    int x0, r0;
    Place(p, column, row, x0, r0);
    return r0 * p - scroll + TableMargin;
}

// The first matching test wins, so the order matters: the column 4 run at the right edge must be
// tested before column 5, whose wider test would also take it. Points in the gaps still get a
// column; clickIsValid is what rejects them.
int Geometry::buttonColumn(double xx, double yy, int scroll) const
{
    const int x = RoundHalfEven(xx);
    const int y = RoundHalfEven(yy + scroll);
    const int W = columnPitch();
    if (y >= 74 * p) return 4;
    if (y >= 67 * p && x >= 3 * W + 9 * p) return 4;
    if (y >= 67 * p && x <= 2 * W) return 3;
    if (y >= 72 * p && x >= 4 * W) return 5;
    if (y >= 64 * p && x >= 4 * W + 5 * p) return 5;
    if (y >= 67 * p && x >= 5 * W) return 6;
    return x / W + 1;
}

// Undoes Place, so its regions must agree with buttonColumn. A point in display row 70 of the left
// upward run gives 147 - 70 = 77, the row that Place puts there.
int Geometry::buttonRow(double xx, double yy, int scroll) const
{
    const int x = RoundHalfEven(xx);
    const int y = RoundHalfEven(yy + scroll);
    const int W = columnPitch();
    const int h = half();
    if (y >= 74 * p) return (x - h) / p + 75;
    if (y >= 67 * p && x >= 3 * W + 9 * p) return 162 - y / p;
    if (y >= 72 * p && x <= 2 * W) return 75 - (x - p) / p;
    if (y >= 67 * p && x <= 2 * W - p) return 147 - y / p;
    if (y >= 72 * p && x >= 4 * W + p) return (x - 4 * W - p) / p + 74;
    if (y >= 71 * p && x >= 4 * W + 5 * p) return (x - 4 * W - 5 * p) / p + 80;
    if (y >= 64 * p && x >= 4 * W + 6 * p) return 152 - y / p;
    if (y >= 70 * p && x >= 5 * W + p) return (x - 5 * W - p) / p + 72;
    if (y >= 67 * p && x >= 5 * W + 2 * p) return 143 - y / p;
    return y / p + 1;
}

bool Geometry::clickIsValid(int X, int Y) const
{
    if (X <= 0 || Y <= 0)
        return false;
    // The last line of each pitch is the gap between faces: at pitch 20, Y = 19 and Y = 39 hit
    // nothing.
    if (Y % p == p - 1)
        return false;
    const int W = columnPitch();
    // Bounds of half pitches are kept doubled so that they stay integers.
    const int X2 = 2 * X, Y2 = 2 * Y, p2 = 2 * p;
    auto band = [&](int xLo2, int xHi2, int yLo2, int yHi2) {
        return X2 > xLo2 && X2 < xHi2 && Y2 > yLo2 && Y2 < yHi2;
    };
    // Rows that stand straight under each column: 73 of the 80 in column 3, for example. 0 means
    // no limit, as column 4 fills its place down to the bottom row.
    static constexpr int ordinaryLimit[ColumnCount] = {25, 54, 73, 0, 73, 71, 66, 50, 50, 50};
    for (int H = 1; H <= ColumnCount; ++H) {
        const int left = (H - 1) * W;
        if (X > left && X < left + p) {
            const int limit = ordinaryLimit[H - 1];
            if (limit == 0 || Y < limit * p)
                return true;
        }
    }
    if (band(p, 29 * p, 148 * p, 1 << 30)) return true;       // bottom row: Y > 74p, h < X < 14.5p
    if (band(27 * p, 29 * p, 134 * p, 148 * p)) return true;  // column 4 upward run
    if (band(p2, 6 * p, 144 * p, 146 * p)) return true;       // column 3 turn
    if (band(p2, 4 * p, 134 * p, 146 * p)) return true;       // column 3 upward run
    if (band(12 * p, 26 * p, 144 * p, 146 * p)) return true;  // column 5 along row 72
    if (band(22 * p, 26 * p, 142 * p, 144 * p)) return true;  // column 5 along row 71
    if (band(24 * p, 26 * p, 128 * p, 142 * p)) return true;  // column 5 upward run
    if (band(15 * p, 21 * p, 140 * p, 142 * p)) return true;  // column 6 along row 70
    if (band(19 * p, 21 * p, 134 * p, 140 * p)) return true;  // column 6 upward run
    return false;
}

QRect Geometry::cellRect(int column, int row) const
{
    // Must match the faces that DrawRadicalButtons paints: the same insets, and p - 1 lines
    // without the gap.
    const Insets in = CellInsets(column, row);
    return QRect(buttonX(column, row) + in.left, buttonY(column, row, 0), p - in.left - in.right, p - 1);
}

int FoldVariantCode(int code)
{
    // All the codes returned for variants are also in the list that RadicalHasVariants searches.
    switch (code) {
    case 1792: case 1793: return 522;
    case 1794: case 1795: return 521;
    case 1796: case 1797: return 388;
    case 3660: case 3704: case 3705: return 722;
    case 3635: return 48;
    case 3634: return 2162;
    default: return code;
    }
}

QPoint ButtonByCode(int code, int* folded)
{
    const int c = FoldVariantCode(code);
    // Written before the search, so the caller gets the folded code even when no cell holds it.
    if (folded)
        *folded = c;
    QPoint result(0, 0);
    if (c <= 0)
        return result;
    for (int H = 1; H <= ColumnCount; ++H)
        for (int V = 1; V <= ColumnLengths[H - 1]; ++V)
            if (RadicalTableCodes[H][V] == c)
                result = QPoint(H, V);
    // The column is in x and the row in y; (0, 0) means that no cell was found.
    return result;
}

bool IsThisBushu(const QString& info, int& B)
{
    const int hash = info.indexOf(QLatin1Char('#'));
    // B is left untouched on this path, so the caller has to initialise it.
    if (hash < 0 || hash == info.size() - 1)
        return false;
    // The data never has a non-digit after "#"; such a string reads as key 0.
    B = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // hence the limit to ASCII. "#85" is read as 8, then 8 * 10 + 5 = 85.
    for (int i = hash + 1; i < info.size() && info[i].isDigit() && info[i].unicode() < 128; ++i)
        B = B * 10 + (info[i].unicode() - '0');
    return true;
}

}  // namespace radtable
