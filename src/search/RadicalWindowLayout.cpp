/*
 * Computes the positions of the search column as plain rectangles, without touching any widget.
 * ComputeRadicalWindowLayout starts from FormDefaults, overwrites what depends on the cell size,
 * derives the rest from that, and ends with the cells and the three controls below them.
 * ChooseSelectedCells and DecreaseHeight later change the same layout in place, so they need one
 * that is already computed. Group boxes, Clear and Close are measured in the column, while
 * controls inside a group are measured from that group's corner; bottom() of an inner control is
 * therefore a height within its group.
 */
#include "search/RadicalWindowLayout.h"

#include <algorithm>

#include <cmath>

namespace search {

namespace {

// Gives the first row below the rectangle. QRect::bottom() gives one less, as its edge lies inside
// the rectangle.
int bottom(const QRect& r) { return r.y() + r.height(); }
int right(const QRect& r) { return r.x() + r.width(); }
// moveTop and moveLeft shift the whole rectangle. QRect's own setY and setX move one edge and so
// change the size.
void setY(QRect& r, int y) { r.moveTop(y); }
void setX(QRect& r, int x) { r.moveLeft(x); }
void setH(QRect& r, int h) { r.setHeight(h); }
void setW(QRect& r, int w) { r.setWidth(w); }
void up(QRect& r, int by) { r.moveTop(r.y() - by); }

// ReformatLowerControls adds this gap three times, so going from 16 to 24 alone lowers Close by
// 12.
int gapAfterSelected(int buttonSize)
{
    switch (buttonSize) {
    case 16: return 2;
    case 24: return 6;
    case 48: return 10;
    default: return 0;
    }
}

// The form's own sizes of the controls the layout does not set.
void FormDefaults(RadicalWindowLayout& l)
{
    // A zero x or y in these rectangles is a placeholder that ComputeRadicalWindowLayout
    // overwrites.
    l.helpButton = QRect(4, 1, 24, 24);
    l.arrowUp = l.arrowDown = l.settingsButton = l.viewButton = l.highlightingButton = QRect(0, 0, 24, 24);
    l.strokesGroup = QRect(3, 0, 83, 62);
    l.strokesNumber = QRect(8, 16, 48, 22);
    l.strokesUp = QRect(0, 0, 14, 8);
    l.strokesDown = QRect(0, 0, 14, 8);
    l.plusButton = QRect(8, 39, 20, 18);
    l.pm1Button = QRect(30, 39, 26, 18);
    l.strokesCancel = QRect(58, 39, 20, 18);
    l.readingGroup = QRect(3, 0, 83, 88);
    l.reading = QRect(8, 16, 69, 22);
    l.onButton = QRect(8, 0, 28, 18);
    l.kunButton = QRect(0, 0, 35, 18);
    l.plusNames = QRect(7, 0, 74, 18);
    l.meaningGroup = QRect(3, 0, 83, 45);
    l.meaning = QRect(8, 16, 69, 22);
    l.selectedGroup = QRect(3, 0, 83, 90);
    l.searchGroup = QRect(3, 0, 83, 117);
    l.partialButton = QRect(11, 17, 60, 23);
    l.fullButton = QRect(11, 49, 60, 23);
    l.depthButton = QRect(11, 74, 60, 18);
    l.nsButton = QRect(11, 92, 48, 18);
    l.clearButton = QRect(10, 0, 69, 25);
    l.closeButton = QRect(10, 0, 69, 25);
    l.tableModeLabel = QRect(3, 0, 85, 48);
    l.tableModeOffButton = QRect(5, 0, 80, 44);
}

}  // namespace

// Tags 4, 6 and 8 give that many big cells; 3, 5 and 9 give three, six and nine small ones, so tag
// 5 shows six. Selected must already have its y, because Search, Clear and Close are stacked from
// its bottom before the function returns.
void LayOutSelectedCells(RadicalWindowLayout& l, const RadicalWindowInput& in, int tag)
{
    const bool big = tag == 4 || tag == 6 || tag == 8;
    const bool small = tag == 3 || tag == 5 || tag == 9;
    if (!big && !small)
        return;
    auto& c = l.cells;
    auto& shown = l.cellVisible;
    if (big) {
        const int S = in.largeCells ? 52 : 28;
        const int E = in.largeCells ? 27 : 0;
        const int A = in.largeCells ? 2 : 0;
        l.pictureSide = in.buttonSize == 48 ? 52 : 28;
        // Cells are 31 wide, or 55 when large. The second column then starts at 9 + 31 + 3 = 43,
        // or at 9 + 55 + 3 + 2 = 69, and the second row at 50 or 78.
        const int side = S + 3;
        for (int i = 1; i <= 9; ++i)
            c[size_t(i)].setSize(QSize(side, side));
        c[1].moveTo(9, 16 + A);
        c[2].moveTo(right(c[1]) + 3 + A, 16 + A);
        c[3].moveTo(9, bottom(c[1]) + 3 + A);
        c[4].moveTo(c[2].x(), c[3].y());
        for (int i = 1; i <= 4; ++i)
            shown[size_t(i)] = true;
        const bool six = tag >= 6;
        if (six) {
            c[5].moveTo(9, bottom(c[3]) + 3 + A);
            c[6].moveTo(right(c[5]) + 3 + A, c[5].y());
        }
        // A hidden cell keeps whatever place it had, so its rectangle means nothing until
        // cellVisible is checked.
        shown[5] = shown[6] = six;
        if (tag == 8) {
            c[7].moveTo(c[5].x(), bottom(c[5]) + 3 + A);
            c[8].moveTo(c[6].x(), c[7].y());
        }
        shown[7] = shown[8] = tag == 8;
        shown[9] = false;
        const int rows = tag == 4 ? 2 : (tag == 6 ? 3 : 4);
        // 90, 124, 158 high; 142, 203, 264 with large cells.
        setH(l.selectedGroup, rows * E - A + 90 + (rows - 2) * 34);
        ReformatLowerControls(l, in.buttonSize);
        // Scale 1.5 gives 28 * 0.5 / 2 = 7. In the default rounding mode a half goes to the even
        // number, so 1.25 gives 3.5 and then 4.
        const int M = in.workScale != 1.0 ? int(std::nearbyint(28 * (in.workScale - 1) / 2)) : 0;
        l.keyPicture = QPoint(c[3].x() + 2 + 6 * A + M, c[3].y() + 2 + 6 * A + M);
        l.keyCell = 3;
        return;
    }
    l.pictureSide = 18;
    // Cells of 20 stand 22 apart. Entry 0 is filler that lets the index equal the cell number.
    const QPoint places[10] = {{}, {9, 16}, {31, 16}, {53, 16}, {9, 38}, {31, 38}, {53, 38}, {9, 60}, {31, 60}, {53, 60}};
    for (int i = 1; i <= 9; ++i) {
        c[size_t(i)] = QRect(places[i], QSize(20, 20));
        shown[size_t(i)] = true;
    }
    // Nine cells end at 80, and 10 is left below them. The shorter choices keep the same margin:
    // 36 + 10 = 46 for three cells, 58 + 10 = 68 for six.
    setH(l.selectedGroup, 90);
    if (tag < 9)
        shown[7] = shown[8] = shown[9] = false;
    if (tag == 3) {
        shown[4] = shown[5] = shown[6] = false;
        setH(l.selectedGroup, bottom(c[1]) + 10);
    } else if (tag == 5) {
        setH(l.selectedGroup, bottom(c[4]) + 10);
    }
    ReformatLowerControls(l, in.buttonSize);
    // The small key stands on cell 4's place even when cell 4 is hidden.
    l.keyPicture = c[4].topLeft() + QPoint(1, 1);
    l.keyCell = 4;
}

// Each control stands on the bottom of the one above, so the lines must run from top to bottom.
// With Selected ending at 340 and size 16, Search starts at 342; at 117 high it ends at 459 and
// Clear starts at 463. Any offsets the fitting steps gave these three are replaced.
void ReformatLowerControls(RadicalWindowLayout& l, int buttonSize)
{
    const int G = gapAfterSelected(buttonSize);
    setY(l.searchGroup, bottom(l.selectedGroup) + G);
    setY(l.clearButton, bottom(l.searchGroup) + 2 + G);
    setY(l.closeButton, bottom(l.clearButton) + 3 + G);
}

// At size 16 both buttons end at 17 + 23 = 40, so the group needs 40 + 51 = 91 in place of 117.
// Selected and everything above it stay where they are.
void SmallerSearchButtons(RadicalWindowLayout& l)
{
    setW(l.partialButton, 28);
    setW(l.fullButton, 28);
    l.fullButton.moveTo(l.partialButton.x() + 32, l.partialButton.y());
    setY(l.depthButton, bottom(l.fullButton) + 4);
    setY(l.nsButton, bottom(l.fullButton) + 24);
    setH(l.searchGroup, bottom(l.fullButton) + 51);
    setY(l.clearButton, bottom(l.searchGroup) + 6);
    setY(l.closeButton, bottom(l.searchGroup) + 35);
    l.narrowSearchButtons = true;
}

// Works in three passes: defaults, values that differ by cell size, and values derived from those.
// The last pass reads numbers set by either branch, so a base value that it needs must be right in
// both.
RadicalWindowLayout ComputeRadicalWindowLayout(const RadicalWindowInput& in)
{
    RadicalWindowLayout l;
    FormDefaults(l);
    // D is the step between small buttons in a row, B the step between their two rows, and C extra
    // vertical space around the On and Kun row.
    int D, C, B;
    if (in.largeCells) {
        l.radicalMenuX = 149;
        setW(l.selectedGroup, 133);
        setX(l.selectedGroup, 7);
        l.clearButton = QRect(18, l.clearButton.y(), 111, 35);
        setY(l.strokesGroup, in.radicalMenuY + 38);
        // As wide as the Reading box: five characters, a plus suffix and the
        // step buttons must all show.
        l.strokesNumber = QRect(12, 20, 109, 28);
        setH(l.strokesUp, 11);
        setH(l.strokesDown, 11);
        setY(l.strokesDown, 14);
        // Heights grow from the contents here: the number box ends at 48, these buttons run from
        // 59 to 87, and the group becomes 100 high. Reading can be placed only after that.
        l.plusButton = QRect(21, bottom(l.strokesNumber) + 11, 30, 28);
        l.pm1Button = QRect(55, l.plusButton.y(), 36, 28);
        l.strokesCancel = QRect(95, l.plusButton.y(), 28, 28);
        setH(l.strokesGroup, bottom(l.plusButton) + 13);
        setY(l.readingGroup, bottom(l.strokesGroup) + 10);
        setH(l.readingGroup, 114);
        l.reading = QRect(12, 20, 109, 28);
        l.onButton.setSize(QSize(54, 22));
        setW(l.kunButton, l.onButton.width());
        setX(l.plusNames, 30);
        setY(l.meaningGroup, bottom(l.readingGroup) + 10);
        setH(l.meaningGroup, 57);
        l.meaning = QRect(12, 20, 109, 28);
        setY(l.selectedGroup, bottom(l.meaningGroup) + 10);
        l.partialButton = QRect(11, 20, 110, 30);
        setH(l.fullButton, l.partialButton.height());
        setX(l.fullButton, 11);
        setY(l.fullButton, bottom(l.partialButton) + 9);
        setH(l.depthButton, 24);
        setH(l.nsButton, 24);
        setY(l.depthButton, bottom(l.fullButton) + 8);
        setY(l.nsButton, bottom(l.depthButton) + 6);
        setH(l.searchGroup, bottom(l.nsButton) + 11);
        l.helpButton.moveTo(18, 3);
        setY(l.tableModeLabel, l.selectedGroup.y() + 5);
        setY(l.tableModeOffButton, l.selectedGroup.y() + 70);
        setW(l.tableModeOffButton, l.selectedGroup.width() - 8);
        setX(l.tableModeOffButton, 10);
        l.tableModeFontSize = 12;
        D = 42;
        C = 4;
        B = 30;
    } else {
        l.radicalMenuX = 91;
        setW(l.selectedGroup, 83);
        setX(l.selectedGroup, 3);
        l.clearButton = QRect(10, l.clearButton.y(), 69, 25);
        l.strokesNumber = QRect(8, 16, 69, 22);
        setH(l.strokesUp, 8);
        setH(l.strokesDown, 8);
        setY(l.strokesDown, 11);
        setX(l.plusButton, 8);
        setX(l.pm1Button, 30);
        setX(l.strokesCancel, 58);
        setH(l.readingGroup, 88);
        l.reading = QRect(8, 16, 69, 22);
        l.onButton.setSize(QSize(28, 18));
        setW(l.kunButton, 35);
        setX(l.plusNames, 7);
        setH(l.meaningGroup, 45);
        l.meaning = QRect(8, 16, 69, 22);
        l.partialButton.setSize(QSize(60, 23));
        setH(l.fullButton, l.partialButton.height());
        l.helpButton.moveTo(4, 1);
        setX(l.fullButton, 11);
        // Size 48 on a screen scaled 2 or more keeps the vertical places of
        // size 24.
        const bool size16 = in.buttonSize == 16;
        setY(l.strokesGroup, in.radicalMenuY + (size16 ? 33 : 38));
        setH(l.strokesGroup, size16 ? 62 : 68);
        setY(l.plusButton, size16 ? 39 : 42);
        const int gap = size16 ? 2 : 6;
        // With the table box at 16 and size 16, Strokes runs from 49 to 111, Reading from 113 to
        // 201 and Meaning from 203 to 248, which puts Selected at 250.
        setY(l.readingGroup, bottom(l.strokesGroup) + gap);
        setY(l.meaningGroup, bottom(l.readingGroup) + gap);
        setY(l.selectedGroup, bottom(l.meaningGroup) + gap);
        setH(l.searchGroup, size16 ? 117 : 123);
        setY(l.fullButton, 49);
        setY(l.partialButton, 49 - 9 - l.partialButton.height());
        setY(l.depthButton, size16 ? 74 : 76);
        setY(l.nsButton, size16 ? 92 : 96);
        setH(l.depthButton, size16 ? 18 : 20);
        setH(l.nsButton, size16 ? 18 : 20);
        setH(l.clearButton, 23);
        setY(l.tableModeLabel, l.selectedGroup.y() - 5);
        setX(l.tableModeLabel, 3);
        setY(l.tableModeOffButton, l.selectedGroup.y() + 47);
        setW(l.tableModeOffButton, l.selectedGroup.width() - 3);
        setX(l.tableModeOffButton, 5);
        l.tableModeFontSize = 11;
        D = 28;
        C = 0;
        B = 25;
    }
    // In both cases.
    l.arrowUp.moveTo(l.helpButton.x() + D, l.helpButton.y());
    l.arrowDown.moveTo(l.arrowUp.x() + D, l.helpButton.y());
    l.settingsButton.moveTo(l.helpButton.x(), l.helpButton.y() + B);
    l.viewButton.moveTo(l.arrowUp.x(), l.helpButton.y() + B);
    l.highlightingButton.moveTo(l.arrowDown.x(), l.helpButton.y() + B);
    setY(l.pm1Button, l.plusButton.y());
    setY(l.strokesCancel, l.plusButton.y());
    setH(l.pm1Button, l.plusButton.height());
    setH(l.strokesCancel, l.plusButton.height());
    setH(l.kunButton, l.onButton.height());
    // Runs once Selected has its final x and width, and before the names and Depth buttons read
    // the group widths.
    for (QRect* g : {&l.meaningGroup, &l.readingGroup, &l.strokesGroup, &l.searchGroup}) {
        setX(*g, l.selectedGroup.x());
        setW(*g, l.selectedGroup.width());
    }
    // The step buttons stand inside the Strokes box at its right end.
    setX(l.strokesUp, l.strokesNumber.width() - l.strokesUp.width() - 2);
    setX(l.strokesDown, l.strokesUp.x());
    // Up is stacked straight on Down, whose y is fixed: 11 - 8 = 3 at the small sizes and 14 - 11
    // = 3 with large cells.
    setY(l.strokesUp, l.strokesDown.y() - l.strokesUp.height());
    setY(l.onButton, bottom(l.reading) + 4 + C);
    setX(l.onButton, l.reading.x());
    l.kunButton.moveTo(right(l.reading) - l.kunButton.width(), l.onButton.y());
    // "+ names" runs to the box's frame: at the small sizes its text needs it.
    setW(l.plusNames, l.readingGroup.width() - l.plusNames.x() - 2);
    setY(l.plusNames, bottom(l.onButton) + 4 + C);
    setW(l.fullButton, l.partialButton.width());
    if (!in.italian) {
        setW(l.depthButton, l.partialButton.width());
        setX(l.depthButton, l.partialButton.x());
    } else {
        // "In profondità" needs the group's width.
        setX(l.depthButton, 4);
        setW(l.depthButton, l.searchGroup.width() - 8);
    }
    // "+ NS" leaves the rest of its row to the search help "?".
    setW(l.nsButton, l.partialButton.width() - 12);
    setX(l.nsButton, l.partialButton.x());
    l.closeButton = QRect(l.clearButton.x(), l.closeButton.y(), l.clearButton.width(), l.clearButton.height());
    LayOutSelectedCells(l, in, in.selectedTag);
    // An unlisted selectedTag makes LayOutSelectedCells return before placing anything, and then
    // this call is what puts Search, Clear and Close under Selected.
    ReformatLowerControls(l, in.buttonSize);
    l.radicalMenuWidth = in.tableWidth;
    // Four units stay free at the frame's right: with the box at 91, a frame of 400 leaves 396 -
    // 91 = 305. A frame too narrow for the box gives 0, not a negative width.
    if (in.frameWidth > 0 && l.radicalMenuX + l.radicalMenuWidth > in.frameWidth - 4)
        l.radicalMenuWidth = std::max(0, in.frameWidth - 4 - l.radicalMenuX);
    setW(l.tableModeLabel, l.selectedGroup.width() + 2);
    return l;
}

bool ChooseSelectedCells(RadicalWindowLayout& l, RadicalWindowInput& in, int tag, int windowHeight)
{
    // An unlisted tag changes neither the layout nor the input, and true is returned without
    // testing the fit.
    if (tag != 3 && tag != 4 && tag != 5 && tag != 6 && tag != 8 && tag != 9)
        return true;
    in.selectedTag = tag;
    // Search, Clear and Close follow the cells; a narrowed search group
    // keeps its buttons and height.
    LayOutSelectedCells(l, in, tag);
    return windowHeight <= 0 || RadicalWindowFits(l, windowHeight);
}

bool RadicalWindowFits(const RadicalWindowLayout& l, int windowHeight)
{
    return windowHeight - 24 >= bottom(l.closeButton);
}

int SelectedTagForButtonSize(int buttonSize, int tag)
{
    if (buttonSize == 24 || buttonSize == 48)
        return tag == 4 || tag == 6 || tag == 8 ? tag : 4;
    switch (tag) {
    case 6: return 4;
    case 8: return 9;
    case 3:
    case 4:
    case 5:
    case 9: return tag;
    // Four big cells is the one choice that both branches accept unchanged.
    default: return 4;
    }
}

// At size 16, with four big cells, the table box at 16 and no small choice made, the column needs
// a window 538 high. Step 2 brings that to 519, step 3 to 501, step 4 to 479, step 5 to 457 and
// step 6 to 444. In a lower window the tightest layout is kept, and the caller can learn this from
// RadicalWindowFits.
int DecreaseHeight(RadicalWindowLayout& l, RadicalWindowInput& in, int windowHeight, bool keepCells, int smallChoice)
{
    l.fittingSteps.clear();
    const auto apply = [&](int tag) {
        in.selectedTag = tag;
        LayOutSelectedCells(l, in, tag);
    };
    for (int step = 1; step <= 6 && !RadicalWindowFits(l, windowHeight); ++step) {
        switch (step) {
        case 1:
            l.smallChoicesOffered = true;
            if (smallChoice == 5 && in.selectedTag != 5)
                apply(5);
            else if (smallChoice == 3 && in.selectedTag != 3)
                apply(3);
            break;
        case 2:
            // Each box down to Clear rises 3 more than the one above it, so the gaps close by 3
            // while the heights stay.
            up(l.strokesGroup, 2);
            up(l.readingGroup, 5);
            up(l.meaningGroup, 8);
            up(l.selectedGroup, 11);
            up(l.searchGroup, 14);
            up(l.clearButton, 17);
            up(l.closeButton, 19);
            break;
        case 3: SmallerSearchButtons(l); break;
        case 4:
        case 5:
            // This continues the for loop, not just the switch, so a forbidden step is not
            // recorded in fittingSteps.
            if (keepCells)
                continue;
            // Restacks Search, Clear and Close with the ordinary gaps, while Selected keeps the
            // raised place from step 2.
            apply(step == 4 ? 5 : 3);
            break;
        case 6:
            up(l.readingGroup, 1);
            up(l.meaningGroup, 2);
            up(l.selectedGroup, 3);
            up(l.searchGroup, 4);
            setH(l.clearButton, l.clearButton.height() - 2);
            setH(l.closeButton, l.closeButton.height() - 2);
            up(l.clearButton, 7);
            up(l.closeButton, 11);
            break;
        default: break;
        }
        l.fittingSteps.push_back(step);
    }
    return in.selectedTag;
}

// pitch must be above 0, since the loop ends only because each k adds to the height. One row is
// kept even when it does not fit.
int AdjustRadicalMenuHeight(int pitch, int boxWidth, int windowOverhead, int bottomStrip, int workAreaHeight,
                            int tableWidth, int barHeight)
{
    const int h = pitch / 2;
    const int X = boxWidth < (tableWidth > 0 ? tableWidth : 29 * h + 23) ? std::max(0, barHeight) : 0;
    const auto H = [&](int k) { return pitch + 1 + X + k * pitch; };
    int k = 0;
    // With pitch 20, no bar, 100 of overhead, a strip of 20 and a work area of 400, k = 12 gives
    // 120 + 261 = 381, and 13 would give 401. The result is 261.
    while (windowOverhead + bottomStrip + H(k + 1) < workAreaHeight)
        ++k;
    return H(k);
}

}  // namespace search
