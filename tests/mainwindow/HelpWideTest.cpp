// The detailed help spread over the middle column of the real window, and
// what the user gets back when he leaves it for another frame: the results
// strip and its heading, the left column in its own place.
#include "common/FreshStart.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "search/widgets/LookUpRes.h"
#include "settings/DisplayEnvironment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test gets a real window of its own, started over a fresh user database, and drives it
// through its buttons and combo boxes. The form is owned here; help is only a pointer to the frame
// found in that form, so it must not be used once the form is reset.
class HelpWide : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        makeUserDatabase();
        form = std::make_unique<TLookUp>();
        ASSERT_TRUE(startWindow(*form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        WorkAreaWidth = 1600;
        WorkAreaHeight = 1000;
        help = helpframe::FrameOf(*form);
        ASSERT_NE(help, nullptr);
    }
    void TearDown() override {
        // The window goes before the base class tears down what it was started on. CloseConfirmed
        // is set ahead of close(), so it already holds while the close is handled.
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        FreshStartTest::TearDown();
    }
    // Changes the number of panels through the settings page, as a user would. The box counts from
    // zero, so three panels are index 2. When the window already has n panels nothing is applied,
    // and the check for an enabled button is made only for a real change.
    void choosePanels(int n) {
        auto* general = GeneralSettingsPageOf(*form);
        ASSERT_NE(general, nullptr);
        if (form->PanelsN == n) return;
        general->PanelNumberBox->setCurrentIndex(n - 1);
        ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
        general->PanelNumberApplyButton->click();
        ASSERT_EQ(form->PanelsN, n);
    }
    // The welcome page first, as after a start, then the detailed help.
    void openWelcome() {
        form->LeftToolBarButtons[4]->click();  // "Help"
        // Index 0 is the welcome page and 1 the detailed help. Going back to 0 matters between
        // rounds: a combo box signals only a change of index, so choosing 1 twice running would
        // open nothing.
        help->HelpComboBox->setCurrentIndex(0);
        QCoreApplication::processEvents();
        ASSERT_FALSE(help->wide());
    }

    std::unique_ptr<TLookUp> form;
    THelpForm* help = nullptr;
};

TEST_F(HelpWide, LeavingTheWideHelpBringsBackTheResultsAndTheColumn) {
    const struct {
        const char* how;
        std::function<void(THelpForm*)> open;
    } ways[] = {
        {"the combo box's detailed help", [](THelpForm* h) { h->HelpComboBox->setCurrentIndex(1); }},
        {"a chapter (F1, a panel's help button)", [](THelpForm* h) { h->ShowChapter(QStringLiteral("entry.htm")); }},
        {"unfolding the folded help",
         [](THelpForm* h) {
             // The chapter comes first so that there is a wide help to fold; unfolding must then
             // end in the same wide state as the other ways.
             h->ShowChapter(QStringLiteral("entry.htm"));
             h->FoldDownButton->click();
             h->UnfoldButton->click();
         }},
    };
    for (int panels : {3, 2}) {
        choosePanels(panels);
        for (const auto& w : ways) {
            openWelcome();
            // Taken after the panel number is set and before the help widens, so the column is
            // compared with its own place in this layout.
            const QRect column = form->LeftFramesContainer->geometry();
            // Without this the later check that the results are hidden could pass for a strip that
            // was never shown.
            ASSERT_TRUE(form->LUR->isVisible()) << w.how;
            w.open(help);
            QCoreApplication::processEvents();
            ASSERT_TRUE(help->wide()) << w.how << ", " << panels << " panels";
            EXPECT_FALSE(form->LUR->isVisible()) << w.how << ": the results step aside while the help is wide";

            form->LeftToolBarButtons[3]->click();  // "Options"
            QCoreApplication::processEvents();
            EXPECT_TRUE(form->LUR->isVisible()) << w.how << ", " << panels << " panels: the results strip";
            EXPECT_TRUE(form->LURHeading->isVisible()) << w.how << ", " << panels << " panels: its heading";
            EXPECT_EQ(form->LeftFramesContainer->geometry(), column) << w.how << ", " << panels << " panels";
        }
    }
}

// Spread over the entry, the help hides it: between its contents and its
// page only its own background shows, never the entry's text under it.
TEST_F(HelpWide, TheWideHelpCoversTheEntryUnderIt) {
    for (int panels : {3, 2}) {
        choosePanels(panels);
        form->Entry->CurrentKanji = 1;
        form->RenovateActiveEntryTab();
        openWelcome();
        help->HelpComboBox->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(help->wide());
        // The contents and the page are mapped to the window's coordinates, which are also those
        // of the grabbed picture.
        const QRect tree(help->TheContents->mapTo(form.get(), QPoint(0, 0)), help->TheContents->size());
        const QRect page(help->TheBrowser->mapTo(form.get(), QPoint(0, 0)), help->TheBrowser->size());
        // QRect::right() is the last column inside. With the tree ending at 299 and the page
        // starting at 305, the gap starts at 300 and is 5 wide; the check demands at least 2.
        ASSERT_LT(tree.right() + 2, page.left());
        const QRect gap(tree.right() + 1, page.top(), page.left() - tree.right() - 1, page.height());
        const QRect entry(form->EntryTabControl->mapTo(form.get(), QPoint(0, 0)), form->EntryTabControl->size());
        // With two panels the entry stands left of the help and the gap over it.
        if (panels == 2) {
            // If the two did not overlap, a clean gap would prove nothing about the entry being
            // covered.
            ASSERT_TRUE(gap.intersects(entry)) << "the gap lies over the entry";
        }
        const QImage shot = form->grab().toImage();
        const QRgb background = help->palette().color(QPalette::Window).rgb();
        int other = 0;
        // Both bounds are inclusive, as bottom() and right() still belong to the gap.
        for (int y = gap.top(); y <= gap.bottom(); ++y)
            for (int x = gap.left(); x <= gap.right(); ++x)
                if (shot.pixel(x, y) != background) ++other;
        EXPECT_EQ(other, 0) << panels << " panels: pixels of something else between the contents and the page";
        // Leaves the wide help, so the next round changes the panels and opens the help from
        // another frame.
        form->LeftToolBarButtons[3]->click();  // "Options"
    }
}

}  // namespace
