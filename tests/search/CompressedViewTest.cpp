// The compressed view: the rows with lit cells packed together, drawn from
// the table, and a press on a packed cell acting on its cell of the table.
#include "search/CompressedView.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RelatedRadicals.h"
#include "search/widgets/RadicalTableFrame.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Lit = bool[radtable::ColumnCount + 1][radtable::RowCount + 1];

TEST(CompressedView, PacksTheRowsWithLitCells) {
    static Lit lit = {};
    for (auto& column : lit)
        for (bool& cell : column) cell = false;
    lit[2][7] = true;
    lit[5][7] = true;
    lit[3][40] = true;
    lit[10][50] = true;
    search::CompressedView v;
    v.build(lit);
    EXPECT_EQ(v.rows, (std::vector<int>{7, 40, 50}));
    struct Case {
        int column, shown, table;
    };
    const Case cases[] = {
        {2, 1, 7}, {5, 1, 7}, {3, 1, 0},  // row 7 holds cells of columns 2 and 5 only
        {3, 2, 40}, {10, 3, 50}, {10, 4, 0}, {0, 1, 0}, {11, 1, 0}, {2, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(v.tableRow(c.column, c.shown), c.table) << c.column << "." << c.shown;
    EXPECT_EQ(v.displayRow(40), 2);
    EXPECT_EQ(v.displayRow(41), 0);
    static Lit none = {};
    v.build(none);
    EXPECT_EQ(v.rowCount(), 0);
}

class CompressedTable : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = 0;
        WorkScale = 1.0;
        rm = std::make_unique<TRM>();
        rm->resize(400, 500);
        rm->FillInfo(nullptr);
        rm->SetRadicalButtonSize(GetParam());
        rm->show();
    }
    void TearDown() override {
        rm.reset();
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = 0;
    }
    QPoint at(int column, int row) const { return rm->Pointer.geometry.cellRect(column, row).center(); }
    void click(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(rm->Canvas, b, Qt::NoModifier, p);
        QTest::mouseRelease(rm->Canvas, b, Qt::NoModifier, p);
    }
    std::unique_ptr<TRM> rm;
};

TEST_P(CompressedTable, SecondRightClickPacksTheRelatedCellsAndTheyStaySelectable) {
    // The last cell of column 4 has related cells far up the table.
    int column = 0, row = 0;
    for (int c = 1; c <= radtable::ColumnCount && !column; ++c)
        for (int r = radtable::ColumnLengths[c - 1]; r >= 30 && !column; --r) {
            rm->Layer.GrayAll();
            rm->Layer.G(c, r);
            for (const QPoint& cell : radtable::RelatedRadicals().related(c, r)) rm->Layer.G(cell.x(), cell.y());
            bool spread = false;
            for (int rr = 1; rr < 20; ++rr)
                for (int cc = 1; cc <= radtable::ColumnCount; ++cc) spread = spread || rm->Layer.GMActive[cc][rr];
            if (spread) {
                column = c;
                row = r;
            }
            rm->Layer.BlackAll();
        }
    ASSERT_GT(column, 0) << "no cell has related cells far apart";
    rm->ScrollTheMenu(row);
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->Layer.HighlightedVisible);
    EXPECT_FALSE(rm->CompressedMenuShown);
    const QImage before = rm->Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->CompressedMenuShown);
    const search::CompressedView& v = rm->Compressed;
    ASSERT_GE(v.rowCount(), 2);
    EXPECT_LT(v.rowCount(), row);
    EXPECT_EQ(rm->RadicalMenu->verticalScrollBar()->value(), 0);
    // Each packed cell shows what its lit cell showed in the table.
    const QImage after = rm->Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const radtable::Geometry& g = rm->Pointer.geometry;
    int checked = 0;
    for (int d = 1; d <= v.rowCount(); ++d)
        for (int c = 1; c <= radtable::ColumnCount; ++c) {
            const int r = v.tableRow(c, d);
            if (r == 0 || (c == column && r == row)) continue;  // the key cell wears the red frame
            EXPECT_EQ(after.copy(g.cellRect(c, d)), before.copy(g.cellRect(c, r))) << c << "." << r;
            ++checked;
        }
    EXPECT_GE(checked, 1);
    // A left click on a packed cell selects the radical of its table cell.
    int pc = 0, pd = 0;
    for (int d = v.rowCount(); d >= 1 && !pc; --d)
        for (int c = 1; c <= radtable::ColumnCount && !pc; ++c)
            if (v.tableRow(c, d) != 0 && !(c == column && v.tableRow(c, d) == row)) {
                pc = c;
                pd = d;
            }
    ASSERT_GT(pc, 0);
    click(at(pc, pd));
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(pc, v.tableRow(pc, pd)));
    // A press where nothing is packed does nothing.
    click(at(pc, v.rowCount() + 3));
    EXPECT_EQ(SelectedCodes[2], 0);
    // Another button size packs the same rows from the new pictures.
    const std::vector<int> rows = v.rows;
    const int other = GetParam() == 48 ? 16 : 48;
    rm->SetRadicalButtonSize(other);
    ASSERT_TRUE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Compressed.rows, rows);
    EXPECT_EQ(rm->CompressedImage.size(), rm->BackgroundLayer.size());
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, CompressedTable, ::testing::Values(16, 24, 48));

}  // namespace
