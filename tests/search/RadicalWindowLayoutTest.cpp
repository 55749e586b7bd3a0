// Where the radical table window puts its controls: the column of search
// controls left of the table at the three button sizes, the "Selected" cells
// of every choice, and the steps that fit the column into a low window.
#include "search/RadicalWindowLayout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

using search::RadicalWindowInput;
using search::RadicalWindowLayout;

int bottom(const QRect& r) { return r.y() + r.height(); }

RadicalWindowInput input(int size, bool large, int tag = 4, int menuY = 16)
{
    RadicalWindowInput in;
    in.buttonSize = size;
    in.largeCells = large;
    in.selectedTag = tag;
    in.radicalMenuY = menuY;
    in.tableWidth = 300;
    return in;
}

struct SizeCase {
    int size;
    bool large;
    int menuY;
    int menuX;           // table box left edge
    int strokesTop;      // StrokesGroupBox y
    int strokesHeight;
    int boxGap;          // between Strokes, Reading, Meaning, Selected
    int lowerGap;        // G: after Selected, before and after Clear
    int selectedWidth;
    int selectedHeight;  // four big cells
    int searchHeight;
    QRect partial, full; // inside the Search group
    int depthY, nsY;
    QSize clear;
    QPoint help;
    int arrowStep, rowStep;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << "glyph size " << c.size << (c.large ? ", large cells" : ""); }

class RadicalWindowColumn : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RadicalWindowColumn, ControlsStandInAColumnLeftOfTheTable)
{
    const SizeCase& c = GetParam();
    const RadicalWindowLayout l = search::ComputeRadicalWindowLayout(input(c.size, c.large, 4, c.menuY));
    EXPECT_EQ(l.radicalMenuX, c.menuX);
    EXPECT_EQ(l.strokesGroup.y(), c.strokesTop);
    EXPECT_EQ(l.strokesGroup.height(), c.strokesHeight);
    EXPECT_EQ(l.readingGroup.y(), bottom(l.strokesGroup) + c.boxGap);
    EXPECT_EQ(l.meaningGroup.y(), bottom(l.readingGroup) + c.boxGap);
    EXPECT_EQ(l.selectedGroup.y(), bottom(l.meaningGroup) + c.boxGap);
    EXPECT_EQ(l.selectedGroup.size(), QSize(c.selectedWidth, c.selectedHeight));
    EXPECT_EQ(l.searchGroup.y(), bottom(l.selectedGroup) + c.lowerGap);
    EXPECT_EQ(l.searchGroup.height(), c.searchHeight);
    EXPECT_EQ(l.partialButton, c.partial);
    EXPECT_EQ(l.fullButton, c.full);
    EXPECT_EQ(l.depthButton.y(), c.depthY);
    EXPECT_EQ(l.nsButton.y(), c.nsY);
    EXPECT_EQ(l.depthButton.width(), l.partialButton.width());
    // "+ NS" leaves at least 12 pixels of its row, inside the box, to the search help.
    EXPECT_EQ(l.nsButton.width(), l.partialButton.width() - 12);
    EXPECT_EQ(l.nsButton.x(), l.partialButton.x());
    EXPECT_GE(l.searchGroup.width() - 4 - (l.nsButton.right() + 2), 12);
    EXPECT_EQ(l.plusNames.x(), c.large ? 30 : 7);
    EXPECT_EQ(l.clearButton.size(), c.clear);
    EXPECT_EQ(l.closeButton.size(), c.clear);
    EXPECT_EQ(l.clearButton.y(), bottom(l.searchGroup) + 2 + c.lowerGap);
    EXPECT_EQ(l.closeButton.y(), bottom(l.clearButton) + 3 + c.lowerGap);
    EXPECT_EQ(l.closeButton.x(), l.clearButton.x());
    // The small buttons: two rows of three above the column.
    EXPECT_EQ(l.helpButton.topLeft(), c.help);
    EXPECT_EQ(l.arrowUp.topLeft(), c.help + QPoint(c.arrowStep, 0));
    EXPECT_EQ(l.arrowDown.topLeft(), c.help + QPoint(2 * c.arrowStep, 0));
    EXPECT_EQ(l.settingsButton.topLeft(), c.help + QPoint(0, c.rowStep));
    EXPECT_EQ(l.viewButton.topLeft(), c.help + QPoint(c.arrowStep, c.rowStep));
    EXPECT_EQ(l.highlightingButton.topLeft(), c.help + QPoint(2 * c.arrowStep, c.rowStep));
    // Every group takes the place and width of "Selected", left of the table,
    // and the column runs top to bottom without overlaps.
    const std::vector<QRect> column = {l.strokesGroup, l.readingGroup, l.meaningGroup, l.selectedGroup,
                                       l.searchGroup,  l.clearButton,  l.closeButton};
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_LT(column[i].right(), l.radicalMenuX) << i;
        if (i > 0) {
            EXPECT_GT(column[i].y(), bottom(column[i - 1])) << i;
        }
        if (i < 5) {
            EXPECT_EQ(column[i].x(), l.selectedGroup.x()) << i;
            EXPECT_EQ(column[i].width(), l.selectedGroup.width()) << i;
        }
    }
    EXPECT_GT(l.strokesGroup.y(), bottom(l.settingsButton) - 2);
    // Controls inside their groups.
    for (const auto& [inner, group] : std::vector<std::pair<QRect, QRect>>{
             {l.strokesNumber, l.strokesGroup}, {l.plusButton, l.strokesGroup}, {l.strokesCancel, l.strokesGroup},
             {l.reading, l.readingGroup},       {l.kunButton, l.readingGroup},  {l.plusNames, l.readingGroup},
             {l.meaning, l.meaningGroup},       {l.nsButton, l.searchGroup}}) {
        EXPECT_LE(inner.right(), group.width()) << inner.x() << "," << inner.y();
        EXPECT_LE(bottom(inner), group.height()) << inner.x() << "," << inner.y();
    }
    EXPECT_EQ(l.kunButton.right(), l.reading.right());
    EXPECT_EQ(l.pm1Button.y(), l.plusButton.y());
    EXPECT_EQ(l.strokesCancel.y(), l.plusButton.y());
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSizes, RadicalWindowColumn,
    ::testing::Values(
        SizeCase{16, false, 16, 91, 49, 62, 2, 2, 83, 90, 117, QRect(11, 17, 60, 23), QRect(11, 49, 60, 23), 74, 92,
                 QSize(69, 23), QPoint(4, 1), 28, 25},
        SizeCase{24, false, 16, 91, 54, 68, 6, 6, 83, 90, 123, QRect(11, 17, 60, 23), QRect(11, 49, 60, 23), 76, 96,
                 QSize(69, 23), QPoint(4, 1), 28, 25},
        // Size 48 with large cells: larger boxes, 48-point gaps.
        SizeCase{48, true, 24, 149, 62, 100, 10, 10, 133, 142, 162, QRect(11, 20, 110, 30), QRect(11, 59, 110, 30),
                 97, 127, QSize(111, 35), QPoint(18, 3), 42, 30}),
    [](const auto& info) { return "size" + std::to_string(info.param.size); });

TEST(RadicalWindowLayout, ItalianDepthButtonAndTheNarrowedTable)
{
    RadicalWindowInput in = input(16, false);
    const RadicalWindowLayout english = search::ComputeRadicalWindowLayout(in);
    in.italian = true;
    const RadicalWindowLayout italian = search::ComputeRadicalWindowLayout(in);
    EXPECT_GT(italian.depthButton.width(), english.depthButton.width());
    EXPECT_LE(italian.depthButton.right(), italian.searchGroup.width());
    // "In profondità" spans the Search box but 4 on each side, with either cell size.
    for (const bool large : {false, true}) {
        RadicalWindowInput it = input(large ? 48 : 16, large);
        it.italian = true;
        const RadicalWindowLayout l = search::ComputeRadicalWindowLayout(it);
        SCOPED_TRACE(large);
        EXPECT_EQ(l.depthButton.x(), 4);
        EXPECT_EQ(l.depthButton.width(), l.searchGroup.width() - 8);
        // "+ NS" stays under P and leaves the search help its room.
        EXPECT_EQ(l.nsButton.x(), l.partialButton.x());
        EXPECT_EQ(l.nsButton.width(), l.partialButton.width() - 12);
        EXPECT_GE(l.searchGroup.width() - 4 - (l.nsButton.right() + 2), 12);
    }
    // A frame too narrow for the table box narrows the box to end 4 inside.
    EXPECT_EQ(english.radicalMenuWidth, 300);
    in.frameWidth = 350;
    EXPECT_EQ(search::ComputeRadicalWindowLayout(in).radicalMenuWidth, 350 - 4 - 91);
}

struct CellsCase {
    int tag;
    bool large;
    int visible;         // cells shown
    int groupHeight;
    int keyCell;
    QPoint keyPicture;
};

TEST(RadicalWindowLayout, SelectedCellsOfEveryChoice)
{
    const CellsCase cases[] = {
        {3, false, 3, 46, 4, QPoint(10, 39)},  // the key on cell 4's place though cell 4 is hidden
        {5, false, 6, 68, 4, QPoint(10, 39)},
        {9, false, 9, 90, 4, QPoint(10, 39)},
        {4, false, 4, 90, 3, QPoint(11, 52)},
        {6, false, 6, 124, 3, QPoint(11, 52)},
        {8, false, 8, 158, 3, QPoint(11, 52)},
        // Large cells: the key 2 + 6 A inside cell 3.
        {4, true, 4, 142, 3, QPoint(23, 92)},
        {6, true, 6, 203, 3, QPoint(23, 92)},
        {8, true, 8, 264, 3, QPoint(23, 92)},
    };
    for (const CellsCase& c : cases) {
        RadicalWindowInput in = input(c.large ? 48 : 24, c.large, c.tag);
        const RadicalWindowLayout l = search::ComputeRadicalWindowLayout(in);
        int shown = 0;
        for (int i = 1; i <= 9; ++i) {
            shown += l.cellVisible[size_t(i)] ? 1 : 0;
            if (l.cellVisible[size_t(i)]) {
                EXPECT_TRUE(QRect(QPoint(0, 0), l.selectedGroup.size()).contains(l.cells[size_t(i)]))
                    << "tag " << c.tag << " cell " << i;
            }
        }
        EXPECT_EQ(shown, c.visible) << "tag " << c.tag;
        for (int i = 1; i <= c.visible; ++i)
            EXPECT_TRUE(l.cellVisible[size_t(i)]) << "tag " << c.tag << " cell " << i;
        EXPECT_EQ(l.selectedGroup.height(), c.groupHeight) << "tag " << c.tag << " large " << c.large;
        EXPECT_EQ(l.keyCell, c.keyCell) << "tag " << c.tag;
        EXPECT_EQ(l.keyPicture, c.keyPicture) << "tag " << c.tag << " large " << c.large;
        EXPECT_EQ(l.cells[1].topLeft().x(), 9);
    }
    // Six large cells: cells 5 and 6 stand one cell (S + 3 = 55) and the
    // gaps (3 + A) below 3 and 4.
    const RadicalWindowLayout six = search::ComputeRadicalWindowLayout(input(48, true, 6));
    EXPECT_EQ(six.cells[5].y() - six.cells[3].y(), 60);
    EXPECT_EQ(six.cells[6].y(), six.cells[5].y());
    EXPECT_EQ(six.cells[5].width(), 55);
    EXPECT_EQ(six.pictureSide, 52);
    // A tag outside the choices leaves the cells as they are.
    RadicalWindowLayout l = search::ComputeRadicalWindowLayout(input(16, false, 9));
    const auto before = l.cellVisible;
    search::LayOutSelectedCells(l, input(16, false), 7);
    EXPECT_EQ(l.cellVisible, before);
    EXPECT_EQ(l.selectedGroup.height(), 90);
}

// The choice kept across a change of the button size: each size keeps what
// its menu offers; 24 and 48 turn the small choices into four big cells, 16
// turns six big into four big and eight big into nine small.
TEST(RadicalWindowLayout, SelectedChoiceKeptAcrossAButtonSizeChange)
{
    const struct {
        int tag, at16, atBig;
    } cases[] = {{3, 3, 4}, {4, 4, 4}, {5, 5, 4}, {6, 4, 6}, {8, 9, 8}, {9, 9, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(search::SelectedTagForButtonSize(16, c.tag), c.at16) << c.tag;
        EXPECT_EQ(search::SelectedTagForButtonSize(24, c.tag), c.atBig) << c.tag;
        EXPECT_EQ(search::SelectedTagForButtonSize(48, c.tag), c.atBig) << c.tag;
    }
}

TEST(RadicalWindowLayout, NarrowSearchButtons)
{
    RadicalWindowLayout l = search::ComputeRadicalWindowLayout(input(16, false));
    search::SmallerSearchButtons(l);
    EXPECT_EQ(l.partialButton.width(), 28);
    EXPECT_EQ(l.fullButton.width(), 28);
    EXPECT_EQ(l.fullButton.topLeft(), l.partialButton.topLeft() + QPoint(32, 0));
    EXPECT_EQ(l.depthButton.y(), bottom(l.fullButton) + 4);
    EXPECT_EQ(l.searchGroup.height(), bottom(l.fullButton) + 51);
    EXPECT_EQ(l.closeButton.y(), bottom(l.searchGroup) + 35);
}

struct FitCase {
    const char* what;
    int windowHeight;
    bool keepCells;
    int smallChoice;
    std::vector<int> steps;
    int tag;  // in force afterwards
};

TEST(RadicalWindowLayout, ALowWindowIsFittedStepByStep)
{
    // Size 24, eight big cells: Close ends at 623.
    const RadicalWindowLayout tall = search::ComputeRadicalWindowLayout(input(24, false, 8));
    ASSERT_EQ(bottom(tall.closeButton), 623);
    const FitCase cases[] = {
        {"fits", 647, false, 0, {}, 8},
        {"a small choice made earlier comes back", 646, false, 5, {1}, 5},
        {"the boxes move up", 640, false, 0, {1, 2}, 8},
        {"narrow search buttons", 600, false, 0, {1, 2, 3}, 8},
        {"six small cells", 560, false, 0, {1, 2, 3, 4}, 5},
        {"three small cells", 500, false, 0, {1, 2, 3, 4, 5}, 3},
        {"the last squeeze, still too low", 300, false, 0, {1, 2, 3, 4, 5, 6}, 3},
        {"a settings file keeps the cells", 300, true, 0, {1, 2, 3, 6}, 8},
    };
    for (const FitCase& c : cases) {
        RadicalWindowInput in = input(24, false, 8);
        RadicalWindowLayout l = search::ComputeRadicalWindowLayout(in);
        const int tag = search::DecreaseHeight(l, in, c.windowHeight, c.keepCells, c.smallChoice);
        EXPECT_EQ(l.fittingSteps, c.steps) << c.what;
        EXPECT_EQ(tag, c.tag) << c.what;
        EXPECT_EQ(l.smallChoicesOffered, !c.steps.empty()) << c.what;
        if (c.windowHeight > 500) {
            EXPECT_TRUE(search::RadicalWindowFits(l, c.windowHeight)) << c.what;
        }
    }
    // The boxes move up by 2 to 19.
    RadicalWindowInput in = input(24, false, 8);
    RadicalWindowLayout l = search::ComputeRadicalWindowLayout(in);
    search::DecreaseHeight(l, in, 640, false, 0);
    EXPECT_EQ(tall.strokesGroup.y() - l.strokesGroup.y(), 2);
    EXPECT_EQ(tall.selectedGroup.y() - l.selectedGroup.y(), 11);
    EXPECT_EQ(tall.closeButton.y() - l.closeButton.y(), 19);
}

TEST(RadicalWindowLayout, TableBoxHeight)
{
    // p = 20: p + 1 + k p, and the bar's own height more when the box is too
    // narrow for the table: the rows above the bar are whole.
    struct Case {
        int pitch, boxWidth, overhead, strip, workArea, tableWidth, bar, height;
    };
    const Case cases[] = {
        {20, 400, 100, 0, 650, 0, 16, 21 + 26 * 20},
        {20, 200, 100, 0, 650, 0, 16, 21 + 16 + 25 * 20},
        {20, 200, 100, 0, 650, 0, 14, 21 + 14 + 25 * 20},  // a style with a thinner bar
        {20, 200, 100, 15, 600, 0, 14, 21 + 14 + 22 * 20},
        {20, 400, 100, 15, 650, 0, 14, 21 + 25 * 20},      // no bar: nothing reserved
        // No room for a second row: one row stays.
        {56, 2000, 900, 22, 700, 0, 16, 57},
        // Measured against the table's own width: room only when the box is narrower.
        {20, 312, 100, 0, 650, 312, 16, 21 + 26 * 20},
        {20, 311, 100, 0, 650, 312, 16, 21 + 16 + 25 * 20},
        {20, 311, 100, 0, 650, 312, 14, 21 + 14 + 25 * 20},
    };
    for (const Case& c : cases) {
        const int h = search::AdjustRadicalMenuHeight(c.pitch, c.boxWidth, c.overhead, c.strip, c.workArea,
                                                      c.tableWidth, c.bar);
        EXPECT_EQ(h, c.height) << c.pitch << " " << c.boxWidth << " " << c.workArea << " bar " << c.bar;
        // What the bar leaves is whole rows and the grid's last line.
        const bool barShown = c.boxWidth < (c.tableWidth > 0 ? c.tableWidth : 29 * (c.pitch / 2) + 23);
        EXPECT_EQ((h - (barShown ? c.bar : 0) - 1) % c.pitch, 0);
    }
}

}  // namespace
