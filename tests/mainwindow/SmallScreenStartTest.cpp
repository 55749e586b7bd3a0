// The main window on small desktops: a first start lays the window out
// inside the work area with every column at least as wide as its controls
// need, the next start keeps what the first one saved, and saved widths
// that leave a column narrower than its controls are mended or replaced by
// the defaults at start. Each edition in its own interface language.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "search/widgets/LookUpRes.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/ControlGeometry.h"
#include "words/widgets/PhonDict.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class SmallScreenStart : public testsupport::FullDatabaseWindowTest,
                         public ::testing::WithParamInterface<const char*> {
protected:
    SmallScreenStart() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // A first start on a desktop of this size.
    void firstStartOn(int width, int height) {
        QFile::remove(SettingsFilePath(folder, velmora()));
        startOnDesktop(width, height);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(form->SettingsFileFound);
    }
    // The two columns of the default layout: the middle one and the side
    // column the word dictionary and the radical table share.
    // The window's place and size: its size holds the allowance for the
    // frame (19 wide, beside the side column, and VerticalAllowance high) as
    // the layout counts it.
    void expectColumnsFit() {
        const QRect window(form->pos(), form->size());
        SCOPED_TRACE("window " + testsupport::RectText(window));
        ASSERT_EQ(form->PanelsN, 2);
        ASSERT_EQ(form->LayoutMode, 4);
        EXPECT_TRUE(QRect(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight).contains(window));

        EXPECT_GE(form->EntryTabControl->width(), form->MidPanelMinimumWidth);
        EXPECT_EQ(form->LUR->width(), form->EntryTabControl->width());
        EXPECT_LE(form->EntryTabControl->x() + form->EntryTabControl->width(), form->RightContainer->x());
        for (QWidget* side : {form->RightContainer, form->LeftContainer}) {
            SCOPED_TRACE(side->objectName().toStdString() + " " + testsupport::RectText(side->geometry()));
            EXPECT_GE(side->width(), form->LeftPanelMinimumWidth);
            EXPECT_LE(side->x() + side->width(), form->width());
        }
        for (QWidget* bar : {form->RightToolBar, form->LeftToolBar})
            EXPECT_LE(bar->x() + bar->width(), form->width()) << testsupport::RectText(bar->geometry());
        EXPECT_GE(form->PhD->width(), form->PhD->minimumSizeHint().width());
        EXPECT_LE(form->LeftContainer->y() + form->LeftContainer->height(), form->height());
        EXPECT_LE(form->RightContainer->y() + form->RightContainer->height(), form->height());
    }
};

TEST_P(SmallScreenStart, DefaultWindowFitsTheWorkArea) {
    const struct {
        int width, height;
        // Whether the side column holds the radical table at its full width;
        // else the table gives up columns for the word dictionary's room.
        bool wholeTable;
    } cases[] = {{800, 600, false}, {1024, 768, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        firstStartOn(c.width, c.height);
        if (HasFatalFailure()) return;
        expectColumnsFit();
        EXPECT_EQ(form->RightContainer->width() >= RightPanelMinimumWidthFor(RadicalButtonSize), c.wholeTable)
            << form->RightContainer->width();
        closeWindow();
    }
}

// The offscreen screen is 800 wide: the desktop of the first start is the
// one the next start finds.
TEST_P(SmallScreenStart, NextStartKeepsTheDefaultLayout) {
    firstStartOn(800, 600);
    if (HasFatalFailure()) return;
    const QRect first = form->geometry();
    const int middle = form->EntryTabControl->width();
    const int side = form->RightContainer->width();
    closeWindow();

    createWindow();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(form->SettingsFileFound);
    EXPECT_FALSE(form->ScreenDefaultsRestored);
    onDesktop(800, 600);
    showWindow();
    EXPECT_EQ(form->geometry(), first) << testsupport::RectText(form->geometry()) << " against "
                                       << testsupport::RectText(first);
    EXPECT_EQ(form->EntryTabControl->width(), middle);
    EXPECT_EQ(form->RightContainer->width(), side);
    expectColumnsFit();
}

// A desktop narrower than two columns: one side column at a time, the
// left frames in it. On a real display the window's first resize arrives
// before the start is done, so the frames must have their size already;
// each frame opened from the toolbar fills the column.
TEST_P(SmallScreenStart, NarrowDesktopFramesFillTheSideColumn) {
    firstStartOn(480, 640);
    if (HasFatalFailure()) return;
    ASSERT_EQ(form->LayoutMode, 6);
    ASSERT_TRUE(form->LeftContainer->isVisible());
    QWidget* column = form->LeftContainer;
    ASSERT_GT(column->height(), 300) << testsupport::RectText(column->geometry());
    const struct {
        int tab;  // -1: the frame open at start
        QWidget* frame;
    } cases[] = {{-1, form->Hlp}, {panelrules::LeftWords, form->PhD}, {panelrules::LeftOptions, form->Opts}, {panelrules::LeftHelp, form->Hlp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame->objectName().toStdString());
        if (c.tab >= 0) {
            QPushButton* b = form->LeftBarButton(c.tab);
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        ASSERT_TRUE(c.frame->isVisible());
        EXPECT_EQ(c.frame->width(), column->width() - 2) << testsupport::RectText(c.frame->geometry());
        EXPECT_EQ(c.frame->height(), column->height() - 2) << testsupport::RectText(c.frame->geometry());
    }
}

// Measured on the first start: what the controls need in each column.
struct Needs {
    int middle;  // the entry's buttons and heading
    int left;    // the word dictionary
};

TEST_P(SmallScreenStart, SavedWidthsNarrowerThanTheControlsAreMendedAtStart) {
    firstStartOn(800, 600);
    if (HasFatalFailure()) return;
    const Needs needs{int(std::ceil(form->MidPanelMinimumWidth)), int(std::ceil(form->LeftPanelMinimumWidth))};
    // The word dictionary's own width is inside the left minimum.
    ASSERT_GE(needs.left, form->PhD->minimumSizeHint().width());
    closeWindow();

    // Two panels (layout 4): the side column is the window less the middle and 28.
    const struct {
        const char* name;
        std::function<int(const Needs&)> window, middle;
        bool defaults;
        std::function<int(const Needs&)> middleAfter;  // when kept
    } cases[] = {
        {"the middle narrower than the entry's buttons", [](const Needs&) { return 800; },
         [](const Needs& n) { return n.middle - 40; }, true, nullptr},
        {"the side column narrower than the word dictionary, the middle gives it room",
         [](const Needs&) { return 800; }, [](const Needs& n) { return n.middle + 48; }, false,
         // The middle gives the side column what it lacks: the side is 800 - middle - 28.
         [](const Needs& n) { return n.middle + 48 - (n.left - (800 - (n.middle + 48) - 28)); }},
        {"the side column narrower than the word dictionary, the middle has nothing to give",
         [](const Needs& n) { return n.middle + n.left; }, [](const Needs& n) { return n.middle + 10; }, true,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int window = c.window(needs), middle = c.middle(needs);
        ASSERT_LE(window, WorkAreaWidth);
        setSavedSettings({{QStringLiteral("TP"), 2},
                          {QStringLiteral("LM"), 4},
                          {QStringLiteral("LO"), 0},
                          {QStringLiteral("WW"), window},
                          {QStringLiteral("MW"), middle}});
        if (HasFatalFailure()) return;
        createWindow();
        if (HasFatalFailure()) return;
        EXPECT_EQ(form->ScreenDefaultsRestored, c.defaults);
        if (!c.defaults) {
            EXPECT_EQ(form->Settings.MidPanelWidth, c.middleAfter(needs));
        }
        closeWindow();
    }
}

// Esc during a drill asks whether to stop it, over the drill and whole on
// the desktop, in the interface's language; No keeps the run, Yes ends it.
TEST_P(SmallScreenStart, EscDuringADrillAsksOverTheDrill) {
    const QString question = velmora() ? QString::fromUtf8("Прервать сессию дрилла?") : QStringLiteral("Stop the flashcard session?");
    const struct {
        int width, height;
    } desktops[] = {{800, 600}, {1600, 1000}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
        firstStartOn(d.width, d.height);
        if (HasFatalFailure()) return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == form.get() ? focused : form.get(), Qt::Key_D, Qt::ControlModifier);
        auto* drill = form->findChild<TDrillForm*>();
        ASSERT_TRUE(drill && drill->isVisible());
        drill->KanaRB->click();  // a scope that needs no group file
        drill->NextButton->click();
        ASSERT_TRUE(drill->Session.running());
        const QRect onScreen(form->mapToGlobal(QPoint(0, 0)), form->size());
        const QRect drillRect(drill->mapToGlobal(QPoint(0, 0)), drill->size());
        const QRect desktop(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
        SCOPED_TRACE("window " + testsupport::RectText(onScreen) + ", drill " + testsupport::RectText(drillRect));
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "yes" : "no");
            SetNextMessageAnswer(yes ? MessageAnswer::OK : MessageAnswer::No);
            drill->KanaBox->setFocus();  // a control that leaves Esc to its parents
            QTest::keyClick(drill->KanaBox, Qt::Key_Escape);
            EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()).toStdString(), "AskStopDrill");
            TMessageForm* asked = LastMessageForm();
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(asked->Label1->text().toStdString(), question.toStdString());
            const QRect box = asked->frameGeometry();
            EXPECT_TRUE(desktop.contains(box)) << testsupport::RectText(box);
            EXPECT_TRUE(drillRect.contains(box.center())) << testsupport::RectText(box);
            EXPECT_EQ(drill->Session.running(), !yes);
        }
        closeWindow();
    }
}

// A work area too narrow for the middle and the side column side by side at
// their minimum widths: two panels show one column at a time, each at least
// at its minimum and inside the work area, and the column's button brings
// the other one.
TEST_P(SmallScreenStart, NarrowWorkAreaShowsOneColumnAtATime) {
    for (const int width : {650, 700, 790}) {
        SCOPED_TRACE(width);
        firstStartOn(width, 600);
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->PanelsN, 2);
        const QRect desktop(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
        const auto inside = [&] {
            const QRect window(form->pos(), form->size());
            EXPECT_TRUE(desktop.contains(window)) << testsupport::RectText(window);
        };
        // The side column holds the right frames or the left ones (the help of a first start).
        const auto side = [this] {
            return form->RightContainer->isVisible() ? form->RightContainer : form->LeftContainer;
        };
        EXPECT_EQ(form->LayoutMode, 6);
        EXPECT_TRUE(side()->isVisible());
        EXPECT_FALSE(form->EntryTabControl->isVisible());
        EXPECT_GE(side()->width(), form->LeftPanelMinimumWidth);
        inside();
        ASSERT_TRUE(form->LMMidShowRightButton->isVisible());
        form->LMMidShowRightButton->click();
        EXPECT_EQ(form->LayoutMode, 5);
        EXPECT_TRUE(form->EntryTabControl->isVisible());
        EXPECT_FALSE(form->RightContainer->isVisible() || form->LeftContainer->isVisible());
        EXPECT_GE(form->EntryTabControl->width(), form->MidPanelMinimumWidth);
        inside();
        ASSERT_TRUE(form->LMRightShowButton->isVisible());
        form->LMRightShowButton->click();
        EXPECT_EQ(form->LayoutMode, 6);
        EXPECT_TRUE(side()->isVisible());
        inside();
        closeWindow();
    }
}

// One panel on the smallest screen: the pad and every button of it lie
// inside the window, so that it can be used.
TEST_P(SmallScreenStart, OnePanelKeepsThePadInsideTheWindow) {
    firstStartOn(800, 600);
    if (HasFatalFailure()) return;
    auto* general = GeneralSettingsPageOf(*form);
    ASSERT_NE(general, nullptr);
    general->PanelNumberBox->setCurrentIndex(0);
    ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
    general->PanelNumberApplyButton->click();
    ASSERT_EQ(form->PanelsN, 1);
    form->RightToolBarButtons[2]->click();  // the pad
    QApplication::processEvents();
    QWidget* pad = form->QZ;
    ASSERT_TRUE(pad);
    QWidget* shown = nullptr;
    for (QWidget* w : form->RightFramesContainer->findChildren<QWidget*>())
        if (w->objectName() == QStringLiteral("QZ") && w->isVisible()) shown = w;
    if (shown) pad = shown;
    ASSERT_TRUE(pad->isVisible());
    const QRect window = form->rect();
    int checked = 0;
    for (QAbstractButton* b : pad->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        const QRect r(b->mapTo(form.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.contains(r)) << b->text().toStdString() << " " << testsupport::RectText(r) << " in "
                                        << testsupport::RectText(window);
        ++checked;
    }
    EXPECT_GE(checked, 5);
    const QRect padRect(pad->mapTo(form.get(), QPoint(0, 0)), pad->size());
    EXPECT_LE(padRect.bottom(), window.bottom() + 1) << testsupport::RectText(padRect);
}

INSTANTIATE_TEST_SUITE_P(Editions, SmallScreenStart, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
