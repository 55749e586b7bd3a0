// The compressed view: the rows with lit cells packed together, drawn from
// the table, and a press on a packed cell acting on its cell of the table.
#include "common/TestSupport.h"
#include "search/CompressedView.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RelatedRadicals.h"
#include "search/widgets/RadicalTableFrame.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QMouseEvent>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using Lit = bool[radtable::ColumnCount + 1][radtable::RowCount + 1];

// Lit cells from "column: row, row; column: row" text.
struct LitCells {
    bool cell[radtable::ColumnCount + 1][radtable::RowCount + 1] = {};
    explicit LitCells(const char* text) {
        for (const radtable::Cell& c : parse(text)) cell[c.column][c.row] = true;
    }
    static std::vector<radtable::Cell> parse(const char* text) {
        std::vector<radtable::Cell> cells;
        for (const QString& part : QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts)) {
            const QStringList cr = part.split(u':');
            for (const QString& r : cr[1].split(u',', Qt::SkipEmptyParts))
                cells.push_back({cr[0].trimmed().toInt(), r.trimmed().toInt()});
        }
        return cells;
    }
};

// Every lit cell is drawn exactly once, inside the box, and nothing else is.
void expectEveryLitCellOnce(const search::CompressedView& v, const LitCells& lit, int boxRows, bool folded) {
    int drawn = 0, litCount = 0;
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::RowCount; ++r) litCount += lit.cell[c][r] ? 1 : 0;
    for (int d = 1; d <= search::CompressedView::DisplayRows; ++d)
        for (int c = 1; c <= radtable::ColumnCount; ++c) {
            const int r = v.tableRow(c, d), tc = v.tableColumn(c, d);
            if (r == 0) continue;
            ++drawn;
            EXPECT_TRUE(lit.cell[tc][r]) << tc << ":" << r;
            EXPECT_LE(d, boxRows) << tc << ":" << r;
            if (!folded) {
                EXPECT_EQ(tc, c);
            }
        }
    EXPECT_EQ(drawn, litCount);
}

TEST(CompressedView, FewRowsStandInTheMiddleOfTheBox) {
    // 8 non-empty rows in a box of 25: the first at display row (25 - 8) div 2.
    const LitCells lit("1: 3, 9; 2: 30; 3: 60, 70; 4: 90; 5: 88; 7: 66");
    search::CompressedView v;
    v.build(lit.cell, {});
    ASSERT_EQ(v.rows, (std::vector<int>{3, 9, 30, 60, 66, 70, 88, 90}));
    EXPECT_EQ(v.displayRow(3), 8);
    EXPECT_EQ(v.displayRow(90), 15);
    EXPECT_EQ(v.tableRow(4, 15), 90);
    EXPECT_EQ(v.tableRow(7, 12), 66);
    EXPECT_EQ(v.tableRow(3, 12), 0);  // row 66 holds a cell of column 7 only
    expectEveryLitCellOnce(v, lit, 25, false);
}

TEST(CompressedView, TheFramedRowKeepsItsPlace) {
    // A framed highlighting: row 20 (in view at display row 20) stays there,
    // with the non-empty rows above it packed right above it.
    const LitCells lit("1: 2, 20; 2: 40, 41; 3: 77; 5: 85");
    search::CompressInput in;
    in.framed = true;
    in.framedColumn = 1;
    in.framedRow = 20;
    search::CompressedView v;
    v.build(lit.cell, in);
    EXPECT_EQ(v.V, 20);
    EXPECT_EQ(v.displayRow(20), 20);
    EXPECT_EQ(v.displayRow(2), 19);
    EXPECT_EQ(v.displayRow(85), 24);
    // Scrolled 10 rows down, it stays at display row 10; Sdvig moves it.
    in.top = 10;
    v.build(lit.cell, in);
    EXPECT_EQ(v.displayRow(20), 10);
    in.sdvig = 3;
    v.build(lit.cell, in);
    EXPECT_EQ(v.displayRow(20), 13);
    // Near the bottom it moves up just enough for the rows below it.
    in.top = 0;
    in.sdvig = 0;
    in.framedColumn = 2;
    in.framedRow = 40;
    in.rows = 4;
    v.build(lit.cell, in);
    // Two rows above it: the framed row goes down to display row 3, the
    // three rows below it share row 4.
    EXPECT_EQ(v.V, 3);
    EXPECT_EQ(v.displayRow(2), 1);
    EXPECT_EQ(v.displayRow(20), 2);
    EXPECT_EQ(v.displayRow(40), 3);
    EXPECT_EQ(v.displayRow(41), 4);
    EXPECT_EQ(v.displayRow(85), 4);
    expectEveryLitCellOnce(v, lit, 4, false);
}

TEST(CompressedView, RowsThatDoNotFitShareADisplayRowWhereTheirColumnsDiffer) {
    // 30 non-empty rows, alternating between columns 2 and 3: from the
    // bottom, pairs share a display row until the rest fits.
    std::string text = "2: ";
    for (int r = 1; r <= 29; r += 2) text += std::to_string(r) + (r < 29 ? ", " : "; 3: ");
    for (int r = 2; r <= 30; r += 2) text += std::to_string(r) + (r < 30 ? ", " : "");
    const LitCells lit(text.c_str());
    search::CompressedView v;
    v.build(lit.cell, {});
    EXPECT_EQ(v.rows.size(), 30u);
    expectEveryLitCellOnce(v, lit, 25, false);
    EXPECT_EQ(v.rowCount(), 25);
    EXPECT_EQ(v.displayRow(1), 1);
    EXPECT_EQ(v.displayRow(29), v.displayRow(30));  // the last pair shares
    EXPECT_NE(v.displayRow(1), v.displayRow(2));     // the top ones need not
    // Cells of one column never share: a column with more rows than fit stays long.
    const LitCells column("2: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27");
    v.build(column.cell, {});
    EXPECT_EQ(v.rowCount(), 27);
}

TEST(CompressedView, AColumnLitWholeIsFoldedIntoColumnsOf25) {
    std::string text = "4: ";
    for (int r = 1; r <= 95; ++r) text += std::to_string(r) + (r < 95 ? ", " : "");
    const LitCells col4(text.c_str());
    search::CompressInput in;
    in.wholeColumn = 4;
    search::CompressedView v;
    v.build(col4.cell, in);
    struct Case {
        int displayColumn, displayRow, tableRow;
    };
    const Case cases[] = {{4, 1, 1}, {4, 25, 25}, {5, 1, 26}, {6, 25, 75}, {7, 1, 76}, {7, 20, 95}, {7, 21, 0}};
    for (const Case& c : cases) EXPECT_EQ(v.tableRow(c.displayColumn, c.displayRow), c.tableRow) << c.displayColumn << "." << c.displayRow;
    expectEveryLitCellOnce(v, col4, 25, true);

    // Column 10 uses display columns 9 and 10.
    std::string ten = "10: ";
    for (int r = 1; r <= 50; ++r) ten += std::to_string(r) + (r < 50 ? ", " : "");
    const LitCells col10(ten.c_str());
    in.wholeColumn = 10;
    v.build(col10.cell, in);
    EXPECT_EQ(v.tableRow(9, 1), 1);
    EXPECT_EQ(v.tableColumn(9, 1), 10);
    EXPECT_EQ(v.tableRow(10, 25), 50);
    expectEveryLitCellOnce(v, col10, 25, true);
}

TEST(CompressedView, ThreeRadicalsBringExtraCellsAtRowsOfTheirOwn) {
    // The framed cell of radical 19 draws (4, 82) at display row 20 of column 4.
    const radtable::Cell framed = radtable::CellOfCode(19);
    ASSERT_TRUE(framed.valid());
    const LitCells lit("1: 1");
    LitCells withFrame = lit;
    withFrame.cell[framed.column][framed.row] = true;
    search::CompressInput in;
    in.framed = true;
    in.framedColumn = framed.column;
    in.framedRow = framed.row;
    search::CompressedView v;
    v.build(withFrame.cell, in);
    EXPECT_EQ(v.tableRow(4, 20), 82);
    EXPECT_EQ(v.tableRow(5, 19), 88);
    // A box of more than 25 rows has room for them where they are.
    in.rows = 30;
    v.build(withFrame.cell, in);
    EXPECT_NE(v.tableRow(4, 20), 82);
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
    // The first column whose cell in this row holds a radical; 0 for none.
    static int firstFilledColumn(int row) {
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            if (radtable::CellCode(c, row) != 0) return c;
        return 0;
    }
    // A packed cell (column, packed row) other than the key cell, searched from
    // the top or from the bottom; {0, 0} when there is none.
    QPoint otherPackedCell(int column, int row, bool fromTop = true) const {
        const search::CompressedView& v = rm->Compressed;
        for (int i = 1; i <= v.rowCount(); ++i) {
            const int d = fromTop ? i : v.rowCount() + 1 - i;
            for (int c = 1; c <= radtable::ColumnCount; ++c)
                if (v.tableRow(c, d) != 0 && !(c == column && v.tableRow(c, d) == row)) return {c, d};
        }
        return {0, 0};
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
    const QPoint packed = otherPackedCell(column, row, false);
    const int pc = packed.x(), pd = packed.y();
    ASSERT_GT(pc, 0);
    click(at(pc, pd));
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(pc, v.tableRow(pc, pd)));
    // Another button size packs the same rows from the new pictures.
    const std::vector<int> rows = v.rows;
    const int other = GetParam() == 48 ? 16 : 48;
    rm->SetRadicalButtonSize(other);
    ASSERT_TRUE(rm->CompressedMenuShown);
    EXPECT_EQ(rm->Compressed.rows, rows);
    EXPECT_EQ(rm->CompressedImage.size(), rm->BackgroundLayer.size());
}

TEST_P(CompressedTable, PressOnAnEmptyPlaceEndsTheHighlightingAndThePackedView) {
    const int row = 60;
    const int column = firstFilledColumn(row);
    ASSERT_GT(column, 0);
    rm->ScrollTheMenu(row);
    const int scrolled = rm->RadicalMenu->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    click(at(column, row), Qt::RightButton);
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->CompressedMenuShown);
    ASSERT_TRUE(TableHighlighted);
    const int packed = rm->Compressed.rowCount();
    // Below the packed rows nothing is drawn: the press selects nothing,
    // its release restores the table where it stood.
    click(at(1, packed + 2));
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_FALSE(rm->Layer.HighlightedVisible);
    EXPECT_EQ(rm->RadicalMenu->verticalScrollBar()->value(), scrolled);
}

// A press on a packed cell that is dragged onto an empty place of the packed
// view selects nothing there and leaves no radical hint behind; dragged back
// onto its cell before the release, it selects.
TEST_P(CompressedTable, DragFromAPackedCellOntoAnEmptyPlaceSelectsNothing) {
    const int row = 60;
    const int column = firstFilledColumn(row);
    ASSERT_GT(column, 0);
    rm->ScrollTheMenu(row);
    click(at(column, row), Qt::RightButton);
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->CompressedMenuShown);
    const search::CompressedView& v = rm->Compressed;
    const QPoint packed = otherPackedCell(column, row);
    const int pc = packed.x(), pd = packed.y();
    ASSERT_GT(pc, 0);
    const QPoint cell = at(pc, pd);
    const QPoint empty = at(1, v.rowCount() + 2);
    bool hintShown = false;
    rm->ShowRadicalHint = [&hintShown](int, int, const QString&, const QPoint&) { hintShown = true; };
    rm->HideHint = [&hintShown] { hintShown = false; };
    const auto moveHeld = [this](const QPoint& p) {
        QMouseEvent move(QEvent::MouseMove, p, rm->Canvas->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rm->Canvas, &move);
    };
    QTest::mousePress(rm->Canvas, Qt::LeftButton, Qt::NoModifier, cell);
    moveHeld(cell);
    EXPECT_TRUE(hintShown);
    moveHeld(empty);
    EXPECT_FALSE(hintShown);
    QTest::mouseRelease(rm->Canvas, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(SelectedCodes[1], 0);

    QTest::mousePress(rm->Canvas, Qt::LeftButton, Qt::NoModifier, cell);
    moveHeld(empty);
    moveHeld(cell);
    QTest::mouseRelease(rm->Canvas, Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(pc, v.tableRow(pc, pd)));
}

// Setting the glyph size sizes and places the "Locked" label: 7 points near
// the table's corner for 16-pixel glyphs, 10 points a little further in otherwise.
TEST_P(CompressedTable, GlyphSizeSetsTheLockedLabelsFontAndPlace) {
    const bool small = GetParam() == 16;
    const QLabel* label = rm->LockedLabel;
    const QSize table = label->parentWidget()->size();
    EXPECT_EQ(label->font().pointSize(), small ? 7 : 10);
    EXPECT_EQ(label->x(), table.width() - label->width() - (small ? 28 : 26));
    EXPECT_EQ(label->y(), table.height() - (small ? 17 : 23));
    EXPECT_TRUE(label->isHidden()) << "placed, not shown";
}

// With "Restore after selection" on, "Locked" keeps the packed view through
// a selection; without it the selection ends the highlighting.
TEST_P(CompressedTable, LockedLabelKeepsThePackedViewAfterASelection) {
    const int row = 60;
    const int column = firstFilledColumn(row);
    ASSERT_GT(column, 0);
    rm->HighlightItems[QStringLiteral("hlRestoreAfterSelection")]->setChecked(true);
    ASSERT_TRUE(rm->Pointer.RestoreAfterSelection);
    // Not packed yet: nothing to lock.
    rm->ScrollTheMenu(row);
    click(at(column, row), Qt::RightButton);
    rm->ToggleLockedLabel();
    EXPECT_TRUE(rm->LockedLabel->isHidden());
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->CompressedMenuShown);
    const search::CompressedView& v = rm->Compressed;
    const QPoint packed = otherPackedCell(column, row);
    const int pc = packed.x(), pd = packed.y();
    ASSERT_GT(pc, 0);

    rm->ToggleLockedLabel();
    ASSERT_FALSE(rm->LockedLabel->isHidden());
    EXPECT_EQ(rm->LockedLabel->text(), QStringLiteral("Locked"));
    // In the bottom right corner of the visible cells, 5 units in, clear of the scroll bar.
    const QRect view = rm->RadicalMenu->viewport()->geometry();
    EXPECT_EQ(rm->LockedLabel->geometry().right() + 1 + 5, view.right() + 1);
    EXPECT_EQ(rm->LockedLabel->geometry().bottom() + 1 + 5, view.bottom() + 1);
    EXPECT_FALSE(rm->LockedLabel->geometry().intersects(rm->RadicalMenu->verticalScrollBar()->geometry()));
    click(at(pc, pd));
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(pc, v.tableRow(pc, pd)));
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_TRUE(TableHighlighted);

    rm->ToggleLockedLabel();
    EXPECT_TRUE(rm->LockedLabel->isHidden());
    click(at(pc, pd));
    EXPECT_FALSE(rm->CompressedMenuShown);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_TRUE(rm->LockedLabel->isHidden());
}

// A right click on a selected radical that the packed view leaves out goes
// back to the whole table, lights the radical's related cells and packs them.
TEST_P(CompressedTable, RightClickOnASelectedRadicalOutsideThePackedViewPacksItsOwnCells) {
    click(at(1, 1));
    const int chosen = radtable::CellCode(1, 1);
    ASSERT_EQ(SelectedCodes[1], chosen);
    const int row = 60;
    const int column = firstFilledColumn(row);
    ASSERT_GT(column, 0);
    rm->ScrollTheMenu(row);
    click(at(column, row), Qt::RightButton);
    click(at(column, row), Qt::RightButton);
    ASSERT_TRUE(rm->CompressedMenuShown);
    const auto packs = [&](int c, int r) {
        for (int d = 1; d <= search::CompressedView::DisplayRows; ++d)
            for (int x = 1; x <= search::CompressedView::DisplayColumns; ++x)
                if (rm->Compressed.tableRow(x, d) == r && rm->Compressed.tableColumn(x, d) == c) return true;
        return false;
    };
    ASSERT_FALSE(packs(1, 1));
    QWidget* cell = rm->SelectedPanel[1];
    ASSERT_TRUE(cell);
    QTest::mousePress(cell, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(cell, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(SelectedCodes[1], chosen);  // the right click keeps the selection
    EXPECT_TRUE(TableHighlighted);
    EXPECT_EQ(rm->Pointer.HOR, 1);
    EXPECT_EQ(rm->Pointer.VER, 1);
    EXPECT_TRUE(rm->Layer.GMActive[1][1]);
    EXPECT_TRUE(rm->CompressedMenuShown);
    EXPECT_TRUE(packs(1, 1));
    EXPECT_EQ(rm->Pointer.OneClickCompressionTag, 0);
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, CompressedTable, ::testing::Values(16, 24, 48),
                         testsupport::ButtonSizeName());

}  // namespace
