// The radical table panel on small desktops: every control of the panel (the
// column of search boxes, the buttons above the table, the table's box) lies
// inside the part of the panel the window shows, so nothing is cut off at
// the bottom. Each edition in its own interface language.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/RadicalTableDrawing.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class RadicalPanelFit : public testsupport::FullDatabaseWindowTest,
                        public ::testing::WithParamInterface<const char*> {
protected:
    RadicalPanelFit() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // What of the widget the window shows: its rectangle in the window's
    // coordinates, cut by every parent's.
    QRect shownPart(const QWidget* w) const {
        QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        for (const QWidget* p = w->parentWidget(); p && p != form.get(); p = p->parentWidget())
            r &= QRect(p->mapTo(form.get(), QPoint(0, 0)), p->size());
        return r & form->rect();
    }
};

TEST_P(RadicalPanelFit, EveryControlOfThePanelIsInsideIt) {
    const struct {
        int width, height;
    } desktops[] = {{800, 600}, {1024, 768}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
        QFile::remove(SettingsFilePath(folder, velmora()));  // a first start on this desktop
        startOnDesktop(d.width, d.height);
        if (HasFatalFailure()) return;
        form->RightToolBarButtons[1]->click();  // the first start shows the help; the table comes forward
        QCoreApplication::processEvents();
        TRM* panel = form->RM;
        ASSERT_TRUE(panel->isVisible());
        const QRect shown = shownPart(panel);
        SCOPED_TRACE("panel shown " + testsupport::RectText(shown) + ", window " +
                     testsupport::RectText(form->rect()));
        ASSERT_GE(shown.height(), 200);
        bool closeChecked = false;
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            // The controls: the table's box (its cells scroll inside it), the
            // buttons, boxes and "Selected" cells; not the strips of column
            // numbers drawn beside the box, nor the menus that pop up.
            const bool control = w == panel->RadicalMenu || qobject_cast<QAbstractButton*>(w) ||
                                 qobject_cast<QGroupBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<SelectedCellWidget*>(w);
            if (!control || !w->isVisible() || (w != panel->RadicalMenu && panel->RadicalMenu->isAncestorOf(w)))
                continue;
            const QRect whole(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            if (whole.isEmpty()) continue;
            EXPECT_TRUE(shown.contains(whole))
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
                << testsupport::RectText(whole);
            closeChecked = closeChecked || w->objectName() == QLatin1String("CloseButton");
        }
        EXPECT_TRUE(closeChecked) << "the search column belongs to the panel";
        closeWindow();
    }
}

// A side column narrower than the table: its box shows part of the table,
// and a scroll bar under it reaches the columns beyond.
TEST_P(RadicalPanelFit, TableWiderThanItsBoxScrollsSideways) {
    QFile::remove(SettingsFilePath(folder, velmora()));
    startOnDesktop(800, 600);
    if (HasFatalFailure()) return;
    form->RightToolBarButtons[1]->click();
    QCoreApplication::processEvents();
    QScrollArea* box = form->RM->RadicalMenu;
    ASSERT_TRUE(box->isVisible());
    const int table = box->widget()->width();
    ASSERT_GT(table, box->viewport()->width()) << "the table fits its box here: nothing to scroll";
    const QScrollBar* bar = box->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum() + box->viewport()->width(), table);
    EXPECT_LE(box->y() + box->height(), form->RM->height()) << "the bar lies inside the panel";

    // The column numbers move with the columns: scrolled to the end, the top
    // strip is the part over the box of a strip as wide as the table.
    TRM* rm = form->RM;
    ASSERT_EQ(RadicalButtonSize, DefaultRadicalButtonSize) << "a larger cell hides the strip once scrolled";
    const QImage unscrolled = rm->DigitPanel->pixmap().toImage();
    ASSERT_FALSE(unscrolled.isNull());
    const int size = (RadicalButtonSize == 24 || RadicalButtonSize == 48) ? RadicalButtonSize : 16;
    const int width = std::max(1, box->width() - 2);
    const int end = bar->maximum();
    const QImage wide = radtable::DrawDigitPanel(rm->Pointer.geometry, size, width + end, rm->DigitPanelTag);
    box->horizontalScrollBar()->setValue(end);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rm->DigitPanel->isVisible());
    EXPECT_EQ(rm->DigitPanel->pixmap().toImage(), QPixmap::fromImage(wide.copy(end, 0, width, wide.height())).toImage());
    box->horizontalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rm->DigitPanel->pixmap().toImage(), unscrolled);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RadicalPanelFit, ::testing::Values("zorvane", "velmora"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
