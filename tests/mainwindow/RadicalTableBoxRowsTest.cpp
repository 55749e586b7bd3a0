// On a low screen the radical table's box holds whole rows above its
// horizontal scroll bar, whatever height the style gives the bar: no sliver
// of the next row shows above it.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class RadicalTableBoxRows : public testsupport::FullDatabaseWindowTest {
protected:
    RadicalTableBoxRows() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
};

TEST_F(RadicalTableBoxRows, OnALowScreenOnlyWholeRowsStandAboveTheScrollBar) {
    startOnDesktop(800, 600);
    if (!started()) return;
    // A low screen starts with two panels: the table is brought forward as the user does.
    if (!form->RM->isVisible() && form->RightToolBarButtons.size() > 1) form->RightToolBarButtons[1]->click();
    QApplication::processEvents();
    ASSERT_TRUE(form->RM->isVisible());
    for (const bool both : {true, false, true}) {
        SCOPED_TRACE(both ? "numbers on top and bottom" : "numbers on top");
        form->RM->ChangeColumnNumbers(both);
        QApplication::processEvents();
        QScrollArea* box = form->RM->RadicalMenu;
        const QScrollBar* bar = box->horizontalScrollBar();
        // The side column of a 800-px screen is narrower than the table.
        ASSERT_TRUE(bar->isVisible());
        const int pitch = form->RadicalCellPitch;
        ASSERT_GT(pitch, 0);
        const int rowsRoom = box->viewport()->height();
        EXPECT_EQ(box->height() - rowsRoom, bar->height());
        // Whole rows and the grid's last line.
        EXPECT_EQ((rowsRoom - 1) % pitch, 0) << "room for rows " << rowsRoom << ", pitch " << pitch << ", bar "
                                             << bar->height();
    }
}

}  // namespace
