#pragma once
// Where the radical table window's controls stand: the column of search
// controls left of the table (Strokes, Reading, Meaning, Selected, Search,
// Clear, Close), the two rows of small buttons above it, the "Selected"
// cells for each choice of cells, and the steps that fit the column into a
// low window. Pure geometry in the frame's logical units; the frame applies
// it to its widgets.

#include <QPoint>
#include <QRect>

#include <array>
#include <vector>

namespace search {

struct RadicalWindowInput {
    int buttonSize = 16;       // 16, 24 or 48
    bool largeCells = false;   // button size 48 on a screen scaled below 2
    bool italian = false;      // the Italian captions need the wider Depth button
    int selectedTag = 4;       // 3, 4, 5, 6, 8 or 9 ("Selected" cells choice)
    int radicalMenuY = 16;     // top of the table box
    int frameWidth = 0;        // 0: the table box is not narrowed
    int tableWidth = 0;        // the table box's own width (table and scroll bar)
    double workScale = 1.0;
    bool operator==(const RadicalWindowInput&) const = default;
};

struct RadicalWindowLayout {
    // The table box: its left edge and width (narrowed to the frame).
    int radicalMenuX = 91;
    int radicalMenuWidth = 0;

    QRect helpButton, arrowUp, arrowDown, settingsButton, viewButton, highlightingButton;

    QRect strokesGroup, strokesNumber, strokesUp, strokesDown, plusButton, pm1Button, strokesCancel;
    QRect readingGroup, reading, onButton, kunButton, plusNames;
    QRect meaningGroup, meaning;
    QRect selectedGroup;
    std::array<QRect, 10> cells{};           // 1..9, inside selectedGroup
    std::array<bool, 10> cellVisible{};
    int pictureSide = 18;                    // the cells' picture
    int keyCell = 4;
    QPoint keyPicture;                       // the key mark's place in selectedGroup
    QRect searchGroup, partialButton, fullButton, depthButton, nsButton;
    QRect clearButton, closeButton;
    QRect tableModeLabel, tableModeOffButton;
    int tableModeFontSize = 11;

    // The steps DecreaseHeight took (1..6), in order.
    std::vector<int> fittingSteps;
    bool smallChoicesOffered = false;
    bool narrowSearchButtons = false;
};

// The whole layout for a button size and "Selected" choice.
RadicalWindowLayout ComputeRadicalWindowLayout(const RadicalWindowInput& in);

// The "Selected" cells of a choice (tag 3, 4, 5, 6, 8, 9); another tag
// leaves the layout as it is. Sets the group box height and the key place.
void LayOutSelectedCells(RadicalWindowLayout& l, const RadicalWindowInput& in, int tag);

// A "Selected" choice made on a laid-out (maybe fitted) column: the cells
// change and the controls below them follow; the rest of the column, narrow
// search buttons and moved boxes included, stays. False when the column
// then no longer fits a window `windowHeight` high (0: not fitted).
bool ChooseSelectedCells(RadicalWindowLayout& l, RadicalWindowInput& in, int tag, int windowHeight);

// The "Selected" choice kept when the table's button size changes. 24 and
// 48 offer only big cells: a small choice becomes four big cells. 16 offers
// the small ones and four big cells: six big become four big, eight big
// nine small.
int SelectedTagForButtonSize(int buttonSize, int tag);

// Search, Clear and Close follow the bottom of "Selected".
void ReformatLowerControls(RadicalWindowLayout& l, int buttonSize);

// P and F side by side, 28 wide; the group and buttons below move up.
void SmallerSearchButtons(RadicalWindowLayout& l);

// Fits the column into a window `windowHeight` high: it fits when the
// window's height - 24 reaches the bottom of Close. Takes the six steps in
// order until it fits; `keepCells` (a settings file in the data folder)
// forbids reducing the "Selected" cells to six and three. smallChoice is
// the small choice last made (3 or 5, else 0). Returns the tag in force.
int DecreaseHeight(RadicalWindowLayout& l, RadicalWindowInput& in, int windowHeight, bool keepCells, int smallChoice);

bool RadicalWindowFits(const RadicalWindowLayout& l, int windowHeight);

// Height of the table box: p + 1 + X + k p for the largest k whose window
// still fits the work area. X is the horizontal scroll bar's height
// `barHeight` when the box is narrower than the table, `tableWidth` wide
// (0 takes 29 h + 23, h = p div 2), else 0: the rows above the bar are
// whole, with no sliver of the next one.
int AdjustRadicalMenuHeight(int pitch, int boxWidth, int windowOverhead, int bottomStrip, int workAreaHeight,
                            int tableWidth, int barHeight);

}  // namespace search
