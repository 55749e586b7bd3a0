// The controls around the radical table: the page arrows (and their mark of
// lit cells beyond the view), the wheel, the column-number strips and the
// column-number choice of the view menu.
#include "common/TestSupport.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/RadicalTableFrame.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

class RadicalTableControls : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = HighlightedColumn = 0;
        EditorModeOn = false;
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
        HighlightKeyColumn = HighlightKeyRow = HighlightedColumn = 0;
        EditorModeOn = false;
    }
    QScrollBar* bar() const { return rm->RadicalMenu->verticalScrollBar(); }
    int row() const { return int(std::nearbyint(rm->CellPitch() / WorkScale)); }
    int firstCellIn(int row) const {
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            if (radtable::CellCode(c, row) != 0) return c;
        return 0;
    }
    void light(std::initializer_list<int> rows) {
        rm->Layer.GrayAll();
        for (int r : rows) rm->Layer.G(firstCellIn(r), r);
        rm->Layer.RemoveNormalHighlighting();
        bar()->setValue(bar()->value() + 1);  // the arrows follow the scroll position
        bar()->setValue(bar()->value() - 1);
    }
    // The middle of column c's number on the top strip.
    QPoint digit(int c) const {
        const int pitch = rm->Pointer.geometry.columnPitch();
        return QPoint(int((rm->CellPitch() / 2.0 + (c - 1) * pitch) / WorkScale), 4);
    }
    void release(QWidget* strip, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at) {
        QTest::mousePress(strip, b, m, at);
        QTest::mouseRelease(strip, b, m, at);
    }
    std::unique_ptr<TRM> rm;
};

TEST_P(RadicalTableControls, ArrowsMarkLitCellsBeyondTheVisibleRows) {
    ASSERT_GT(bar()->maximum(), 30 * row());
    // Nothing lit: at the top only the down arrow works, plain.
    bar()->setValue(0);
    EXPECT_EQ(rm->ArrowUpState(), 2);
    EXPECT_EQ(rm->ArrowDownState(), 1);
    EXPECT_FALSE(rm->ArrowUp->isEnabled());
    light({2, 70});
    const struct {
        int scrollRows;  // -1: the bottom
        int up, down;
    } cases[] = {
        {0, 2, 3},   // row 70 lies below the view
        {30, 3, 3},  // row 2 above, row 70 below
        {-1, 3, 2},  // row 2 above; at the bottom the down arrow is off
    };
    for (const auto& c : cases) {
        bar()->setValue(c.scrollRows < 0 ? bar()->maximum() : c.scrollRows * row());
        EXPECT_EQ(rm->ArrowUpState(), c.up) << c.scrollRows;
        EXPECT_EQ(rm->ArrowDownState(), c.down) << c.scrollRows;
        EXPECT_EQ(rm->ArrowUp->isEnabled(), c.up != 2);
        EXPECT_EQ(rm->ArrowDown->property("litCellsBeyond").toBool(), c.down == 3);
    }
    // The highlighting ends: the marks go.
    rm->Layer.BlackAll();
    bar()->setValue(30 * row());
    EXPECT_EQ(rm->ArrowUpState(), 1);
    EXPECT_EQ(rm->ArrowDownState(), 1);
    EXPECT_FALSE(rm->ArrowUp->property("litCellsBeyond").toBool());
}

TEST_P(RadicalTableControls, ArrowsPageBetweenTheStopsAndDoubleClicksJump) {
    bar()->setValue(0);
    const int stop25 = std::min(bar()->maximum(), 25 * row());
    const int stop50 = std::min(bar()->maximum(), 50 * row());
    QTest::mouseClick(rm->ArrowDown, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), stop25);
    QTest::mouseClick(rm->ArrowDown, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), stop50);
    QTest::mouseClick(rm->ArrowUp, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), stop25);
    QTest::mouseClick(rm->ArrowUp, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), 0);
    QTest::mouseDClick(rm->ArrowDown, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), stop50);
    QTest::mouseDClick(rm->ArrowUp, Qt::LeftButton);
    EXPECT_EQ(bar()->value(), 0);
}

TEST_P(RadicalTableControls, KeysPageTheTableAndAPointedRowComesIntoView) {
    ASSERT_GT(bar()->maximum(), 50 * row());
    bar()->setValue(0);
    // Page Down: row 26 at the top, then the bottom; Page Up: 25 rows up.
    rm->FormKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(bar()->value(), 25 * row());
    rm->FormKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    rm->FormKeyDown(Qt::Key_PageUp);
    const int up = bar()->maximum() - 25 * row();
    EXPECT_EQ(bar()->value(), up);
    rm->FormKeyDown(Qt::Key_PageUp);
    EXPECT_EQ(bar()->value(), up > 25 * row() ? up - 25 * row() : 0);
    bar()->setValue(10 * row());
    rm->FormKeyDown(Qt::Key_PageUp);
    EXPECT_EQ(bar()->value(), 0);
    rm->FormKeyDown(Qt::Key_Down);
    EXPECT_EQ(bar()->value(), row());
    rm->FormKeyDown(Qt::Key_End);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    rm->FormKeyDown(Qt::Key_Home);
    EXPECT_EQ(bar()->value(), 0);

    // A row pointed at from elsewhere: rows 2 to 27 below the top stay put,
    // others bring the page that holds them.
    const struct {
        int fromRows, v, toRows;
    } cases[] = {
        {0, 20, 0}, {0, 27, 0}, {0, 28, 25}, {0, 30, 25}, {0, 60, 50}, {25, 27, 25}, {25, 20, 0}, {25, 52, 25},
        {25, 53, 50}, {50, 40, 25},
    };
    for (const auto& c : cases) {
        bar()->setValue(c.fromRows * row());
        rm->ScrollTheMenu(c.v);
        EXPECT_EQ(bar()->value(), c.toRows * row()) << c.fromRows << " " << c.v;
    }
}

TEST_P(RadicalTableControls, WheelScrollsOneRowPerEvent) {
    bar()->setValue(10 * row());
    QWidget* viewport = rm->RadicalMenu->viewport();
    const QPointF at(20, 20);
    auto wheel = [&](int delta) {
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    };
    wheel(-120);
    EXPECT_EQ(bar()->value(), 11 * row());
    wheel(-120);
    wheel(-15);  // a small step of a fine wheel is one row as well
    EXPECT_EQ(bar()->value(), 13 * row());
    wheel(120);
    EXPECT_EQ(bar()->value(), 12 * row());
}

TEST_P(RadicalTableControls, RightReleaseOnTheColumnNumbersLightsTheColumnThenPacksIt) {
    for (QLabel* strip : {rm->DigitPanel, rm->BottomDigitPanel}) {
        rm->ChangeColumnNumbers(strip == rm->BottomDigitPanel);
        ASSERT_TRUE(strip->isVisible());
        ASSERT_FALSE(TableHighlighted);
        // A left release does nothing.
        release(strip, Qt::LeftButton, Qt::NoModifier, digit(3));
        EXPECT_FALSE(TableHighlighted);
        release(strip, Qt::RightButton, Qt::NoModifier, digit(3));
        ASSERT_TRUE(TableHighlighted);
        EXPECT_EQ(HighlightedColumn, 3);
        EXPECT_EQ(rm->DigitPanelTag, 3);
        int lit = 0, cells = 0;
        for (int r = 1; r <= radtable::RowCount; ++r)
            for (int c = 1; c <= radtable::ColumnCount; ++c) {
                lit += rm->Layer.GMActive[c][r];
                if (c == 3) cells += radtable::CellCode(c, r) != 0;
            }
        EXPECT_EQ(lit, cells);
        // Another column moves the light there.
        release(strip, Qt::RightButton, Qt::NoModifier, digit(5));
        EXPECT_EQ(HighlightedColumn, 5);
        EXPECT_FALSE(rm->CompressedMenuShown);
        // The lit column again: the packed view.
        release(strip, Qt::RightButton, Qt::NoModifier, digit(5));
        EXPECT_TRUE(rm->CompressedMenuShown);
        // Choosing where the numbers stand ends the highlighting and the packed view.
        rm->ChangeColumnNumbers(false);
        EXPECT_FALSE(TableHighlighted);
        EXPECT_FALSE(rm->CompressedMenuShown);
        EXPECT_EQ(HighlightedColumn, 0);
    }
}

// The column number again and again: the column lit, its packed view (the
// column folded into display columns of 25 rows), and from there the whole
// table with the column still lit. One-click compression packs at the
// first release, folded as well. From another column's packed view the new
// column is packed at once.
TEST_P(RadicalTableControls, TheColumnNumberAgainTogglesBetweenTheLitColumnAndItsFoldedPackedView) {
    // The display columns of the packed view; empty when a cell of another
    // table column is drawn there.
    const auto packedColumns = [&](int n) {
        std::set<int> columns;
        for (int d = 1; d <= rm->Compressed.rowCount(); ++d)
            for (int c = 1; c <= radtable::ColumnCount; ++c) {
                if (rm->Compressed.tableRow(c, d) == 0) continue;
                if (rm->Compressed.tableColumn(c, d) != n) return std::set<int>{};
                columns.insert(c);
            }
        return columns;
    };
    const auto columnLitWhole = [&](int n) {
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            for (int r = 1; r <= radtable::RowCount; ++r)
                if (rm->Layer.GMActive[c][r] != (c == n && radtable::CellCode(c, r) != 0)) return false;
        return true;
    };
    const struct {
        const char* name;
        bool oneClick;
        bool packed[4];  // after each of four releases on column 4
    } cases[] = {
        {"one-click compression off", false, {false, true, false, true}},
        {"one-click compression on", true, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rm->Layer.BlackAll();
        rm->Pointer.OneClickCompression = c.oneClick;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            release(rm->DigitPanel, Qt::RightButton, Qt::NoModifier, digit(4));
            ASSERT_EQ(rm->CompressedMenuShown, c.packed[i]);
            EXPECT_TRUE(TableHighlighted);
            EXPECT_TRUE(columnLitWhole(4));
            EXPECT_EQ(HighlightedColumn, 4);
            EXPECT_EQ(rm->DigitPanelTag, 4);
            if (c.packed[i])
                EXPECT_EQ(packedColumns(4), (std::set<int>{4, 5, 6, 7}));
            else
                EXPECT_TRUE(rm->Layer.HighlightedVisible);
        }
        // Packed column 4, then column 10: packed at once, folded.
        if (!rm->CompressedMenuShown) release(rm->DigitPanel, Qt::RightButton, Qt::NoModifier, digit(4));
        ASSERT_TRUE(rm->CompressedMenuShown);
        release(rm->DigitPanel, Qt::RightButton, Qt::NoModifier, digit(10));
        EXPECT_TRUE(rm->CompressedMenuShown);
        EXPECT_TRUE(columnLitWhole(10));
        EXPECT_EQ(packedColumns(10), (std::set<int>{9, 10}));
        EXPECT_EQ(rm->DigitPanelTag, 10);
    }
    rm->Pointer.OneClickCompression = false;
    rm->Layer.BlackAll();
}

TEST_P(RadicalTableControls, InEditorModeShiftReleaseOpensTheWordEditor) {
    int opened = 0;
    rm->OpenWordEditor = [&opened] { ++opened; };
    release(rm->DigitPanel, Qt::LeftButton, Qt::ShiftModifier, digit(2));
    EXPECT_EQ(opened, 0);  // not in editor mode: a plain shifted release
    EditorModeOn = true;
    // A plain right release lights the column in editor mode too.
    release(rm->DigitPanel, Qt::RightButton, Qt::NoModifier, digit(2));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(TableHighlighted);
    EXPECT_EQ(HighlightedColumn, 2);
    rm->Layer.BlackAll();
    TableHighlighted = false;
    HighlightedColumn = 0;
    release(rm->DigitPanel, Qt::LeftButton, Qt::ShiftModifier, digit(2));
    EXPECT_EQ(opened, 1);
    release(rm->DigitPanel, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, digit(2));
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, RadicalTableControls, ::testing::Values(16, 24, 48),
                         testsupport::ButtonSizeName());

}  // namespace
