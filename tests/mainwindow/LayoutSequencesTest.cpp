// Layout changes made by the user on the real main window, after a frame
// was widened over the other columns: every shown panel stays inside the
// window, and no button is left off-screen.
#include "common/FreshStart.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "settings/DisplayEnvironment.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class LayoutSequences : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        makeUserDatabase();
        form = std::make_unique<TLookUp>();
        ASSERT_TRUE(startWindow(*form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A screen wide enough for three panels, chosen on the options page as a user does.
        WorkAreaWidth = 1600;
        WorkAreaHeight = 1000;
        choosePanels(3);
        ASSERT_EQ(form->PanelsN, 3);
        ASSERT_EQ(form->LayoutMode, 3);
        form->Entry->CurrentKanji = 1;
        form->RenovateActiveEntryTab();
    }
    void TearDown() override {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        FreshStartTest::TearDown();
    }
    TUnfoldedRes* list() const { return static_cast<TUnfoldedRes*>(form->UnR); }
    void choosePanels(int n) {
        auto* general = form->findChild<TGeneralSettingsPage*>();
        ASSERT_NE(general, nullptr);
        if (form->PanelsN == n) return;
        general->PanelNumberBox->setCurrentIndex(n - 1);
        ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
        general->PanelNumberApplyButton->click();
    }
    void openList() {
        form->LeftToolBarButtons[1]->click();  // "List"
        ASSERT_TRUE(list()->isVisible());
    }

    // Every shown column and button lies inside the window's client area;
    // the three columns do not overlap.
    void expectAllInside(const char* step) {
        QWidget* c = form->centralWidget();
        const QRect area(0, 0, form->width(), form->height());
        std::vector<std::pair<const char*, QWidget*>> parts = {
            {"left container", form->LeftContainer},   {"right container", form->RightContainer},
            {"entry", form->EntryTabControl},           {"results", form->LUR},
            {"results heading", form->LURHeading},      {"entry buttons", form->EntryButtonRow},
            {"left toolbar", form->LeftToolBar},        {"right toolbar", form->RightToolBar},
            {"list fold back", list()->MinimizeButton}, {"list expand", list()->MaximizeButton},
        };
        const char* names[] = {"LMLeftHideButton",  "LMMidShowLeftButton", "LMMidHideRightButton", "LMRightShowButton",
                               "LMRightHideButton", "LMLeftShowButton",    "LMMidHideLeftButton",  "LMMidShowRightButton"};
        for (const char* n : names) parts.emplace_back(n, c->findChild<QToolButton*>(QString::fromLatin1(n)));
        for (int e = 0; e < 2; ++e)
            if (form->ExtraEntryLayout[e]) parts.emplace_back(e == 0 ? "left extra entry" : "right extra entry", form->ExtraEntryLayout[e]);
        for (const auto& [name, w] : parts) {
            ASSERT_NE(w, nullptr) << name;
            if (!w->isVisibleTo(form.get())) continue;
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(r)) << step << ": " << name << " at " << r.x() << "," << r.y() << " " << r.width()
                                          << "x" << r.height() << " in a window " << area.width() << " wide";
        }
        // Side by side, never over one another.
        const bool left = form->LeftContainer->isVisibleTo(form.get());
        const bool mid = form->EntryTabControl->isVisibleTo(form.get());
        const bool right = form->RightContainer->isVisibleTo(form.get());
        if (left && mid) {
            EXPECT_LE(form->LeftContainer->geometry().right(), form->EntryTabControl->x()) << step;
        }
        if (mid && right) {
            EXPECT_LE(form->EntryTabControl->geometry().right(), form->RightContainer->x()) << step;
        }
        // The entry's buttons stand over its own column.
        if (mid && form->Entry->UnfoldingLevel == 2) {
            const QRect row = form->EntryButtonRow->geometry(), tabs = form->EntryTabControl->geometry();
            EXPECT_GE(row.left(), tabs.left()) << step << ": entry buttons at " << row.x();
            EXPECT_LE(row.right(), tabs.right()) << step << ": entry buttons end at " << row.right() << ", the tabs at "
                                                 << tabs.right();
        }
    }

    std::unique_ptr<TLookUp> form;
};

TEST_F(LayoutSequences, ExpandedListThenHideTheRightPanel) {
    openList();
    list()->MaximizeButton->click();
    ASSERT_TRUE(list()->Widened);
    // Widened, the list lies over the results, which take no clicks then.
    EXPECT_FALSE(form->LURHeadingLabel->isEnabled());
    EXPECT_FALSE(form->LURButtonRow->isEnabled());
    EXPECT_TRUE(list()->MinimizeButton->isVisibleTo(form.get()));

    form->findChild<QToolButton*>(QStringLiteral("LMRightHideButton"))->click();
    EXPECT_EQ(form->LayoutMode, 2);
    EXPECT_FALSE(list()->Widened);
    EXPECT_TRUE(form->LURHeadingLabel->isEnabled());
    EXPECT_TRUE(form->EntryTabControl->isVisibleTo(form.get()));
    EXPECT_TRUE(form->LUR->isVisibleTo(form.get()));
    EXPECT_LT(form->LeftContainer->width(), form->width() / 2);
    expectAllInside("mode 2 after the widened list");

    // Later changes find the list folded.
    form->findChild<QToolButton*>(QStringLiteral("LMRightShowButton"))->click();
    EXPECT_EQ(form->LayoutMode, 3);
    expectAllInside("mode 3 again");
    EXPECT_LE(form->LeftContainer->geometry().right(), form->EntryTabControl->x());
}

TEST_F(LayoutSequences, ThreeColumnEntryThenHideTheLeftPanel) {
    form->MaximizeEntryButton->click();
    ASSERT_EQ(form->Entry->UnfoldingLevel, 4);
    form->findChild<QToolButton*>(QStringLiteral("LMLeftHideButton"))->click();
    EXPECT_EQ(form->LayoutMode, 4);
    // Back in one column, between no left panel and the right one.
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_TRUE(form->BiggerEntryButton->isVisibleTo(form.get()));
    EXPECT_TRUE(form->RightContainer->isVisibleTo(form.get()));
    EXPECT_FALSE(form->LeftResizingStrip->isVisibleTo(form.get()));
    EXPECT_TRUE(form->RightResizingStrip->isVisibleTo(form.get()));
    expectAllInside("mode 4 after the three-column entry");

    // Two columns (back in mode 3), then the right panel away: one column again.
    form->BiggerEntryButton->click();
    ASSERT_EQ(form->Entry->UnfoldingLevel, 3);
    ASSERT_EQ(form->LayoutMode, 3);
    form->findChild<QToolButton*>(QStringLiteral("LMRightHideButton"))->click();
    EXPECT_EQ(form->LayoutMode, 2);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_TRUE(form->LeftContainer->isVisibleTo(form.get()));
    expectAllInside("mode 2 after the two-column entry");
}

// A side frame opened over a widened list changes the arrangement: the list
// folds back first, whichever side's button is pressed.
TEST_F(LayoutSequences, SideButtonsFoldTheWidenedListBack) {
    const struct { const char* button; QPushButton* (TLookUp::*bar)(int) const; int code; } cases[] = {
        {"Words", &TLookUp::LeftBarButton, 0}, {"Help", &TLookUp::LeftBarButton, 4},
        {"Flashcards", &TLookUp::RightBarButton, 2}, {"Table of radicals", &TLookUp::RightBarButton, 0}};
    for (const auto& c : cases) {
        openList();
        list()->MaximizeButton->click();
        ASSERT_TRUE(list()->Widened) << c.button;
        ((*form).*(c.bar))(c.code)->click();
        EXPECT_FALSE(list()->Widened) << c.button;
        EXPECT_TRUE(form->EntryTabControl->isVisibleTo(form.get())) << c.button;
        expectAllInside(c.button);
    }
}

TEST_F(LayoutSequences, ExpandClosesTheRightExtraEntry) {
    form->OpenInExtraEntry(1, 0, 2);
    ASSERT_TRUE(form->ExtraEntryShown(2));
    openList();
    list()->MaximizeButton->click();
    EXPECT_FALSE(form->ExtraEntryShown(2));
    list()->MinimizeButton->click();
    EXPECT_FALSE(list()->Widened);
    EXPECT_TRUE(form->LURHeadingLabel->isEnabled());
    EXPECT_TRUE(form->LURButtonRow->isEnabled());
    expectAllInside("folded back by its own button");
}

TEST_F(LayoutSequences, LayoutChangeHidesThePopupsAndFoldsTheHelp) {
    form->NoResultsFrame->show();
    form->findChild<QToolButton*>(QStringLiteral("LMRightHideButton"))->click();
    EXPECT_FALSE(form->NoResultsFrame->isVisible());

    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    form->findChild<QToolButton*>(QStringLiteral("LMRightShowButton"))->click();
    form->LeftToolBarButtons[4]->click();  // "Help"
    help->ShowChapter(QStringLiteral("entry.htm"));
    ASSERT_TRUE(help->wide());
    form->findChild<QToolButton*>(QStringLiteral("LMRightHideButton"))->click();
    EXPECT_FALSE(help->wide());
    expectAllInside("after the wide help");
}

// What widens over other columns is offered only when those columns exist.
TEST_F(LayoutSequences, WideningButtonsFollowThePanelCount) {
    auto* words = static_cast<words::TPhonDict*>(form->PhD);
    ASSERT_NE(words->Results, nullptr);
    THelpForm* help = helpframe::FrameOf(*form);
    const struct { int panels, mode; bool two, three; } cases[] = {{3, 3, true, true}, {2, 4, true, false}, {1, 6, false, false}};
    for (const auto& tc : cases) {
        choosePanels(tc.panels);
        ASSERT_EQ(form->LayoutMode, tc.mode);
        EXPECT_EQ(form->BiggerEntryButton->isEnabled(), tc.two) << tc.panels;
        EXPECT_EQ(form->MaximizeEntryButton->isEnabled(), tc.three) << tc.panels;
        EXPECT_EQ(words->Results->TwoColumns->isEnabled(), tc.two) << tc.panels;
        EXPECT_EQ(words->Results->ThreeColumns->isEnabled(), tc.three) << tc.panels;
        EXPECT_EQ(list()->MaximizeButton->isEnabled(), tc.two) << tc.panels;
        EXPECT_EQ(help->UnfoldButton->isEnabled(), tc.two) << tc.panels;
    }
    // The word list's own one-column button does not bring back what the panel count forbids.
    words->Results->OneColumn->click();
    EXPECT_FALSE(words->Results->ThreeColumns->isEnabled());
}

// Search results shown as the unfolded list take the left column back from
// an entry unfolded over it.
TEST_F(LayoutSequences, ResultsInTheListFoldTheEntry) {
    form->MaximizeEntryButton->click();
    ASSERT_EQ(form->Entry->UnfoldingLevel, 4);
    ASSERT_TRUE(bool(form->SearchBoxes->ShowUnfoldedList));
    form->SearchBoxes->ShowUnfoldedList({1, 2, 3});
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(form->LeftContainer->isVisibleTo(form.get()));
    expectAllInside("the list after the three-column entry");
}

// An extra entry goes with its column: closing the right panel closes the
// right extra entry over it rather than leave it beyond the window's edge.
TEST_F(LayoutSequences, ClosedColumnTakesItsExtraEntry) {
    const struct { const char* hide; int from, to; } cases[] = {{"LMRightHideButton", 3, 2}, {"LMRightHideButton", 4, 5}};
    for (const auto& c : cases) {
        form->ChangeLayoutMode(c.from, false);
        form->OpenInExtraEntry(1, 0, 2);
        ASSERT_TRUE(form->ExtraEntryShown(2)) << c.from;
        form->findChild<QToolButton*>(QString::fromLatin1(c.hide))->click();
        EXPECT_EQ(form->LayoutMode, c.to);
        EXPECT_FALSE(form->ExtraEntryShown(2)) << c.from;
        expectAllInside(c.from == 3 ? "mode 2 after the right extra entry" : "mode 5 after the right extra entry");
    }
}

// Fewer panels take the extra entries' columns away: the left one closes
// with two panels, the right one with one.
TEST_F(LayoutSequences, FewerPanelsCloseTheExtraEntries) {
    form->OpenInExtraEntry(1, 0, 1);
    form->OpenInExtraEntry(2, 0, 2);
    ASSERT_TRUE(form->ExtraEntryShown(1));
    ASSERT_TRUE(form->ExtraEntryShown(2));
    choosePanels(2);
    EXPECT_FALSE(form->ExtraEntryShown(1));
    form->OpenInExtraEntry(2, 0, 2);
    ASSERT_TRUE(form->ExtraEntryShown(2));
    choosePanels(1);
    EXPECT_FALSE(form->ExtraEntryShown(2));
}

// Whatever the user does with the columns, a shown extra entry stands over
// a shown column: mode buttons, side buttons, the panel count and swapped
// sides, with the entries opened before and after.
TEST_F(LayoutSequences, AShownExtraEntryNeverStandsOverAHiddenColumn) {
    enum Op { Mode, Button, Panels, Swap, Open, SideButton };
    struct Step { Op op; int arg; const char* name; };
    const struct { const char* what; std::vector<Step> steps; } cases[] = {
        {"modes from three columns",
         {{Open, 1, nullptr}, {Open, 2, nullptr}, {Mode, 2, nullptr}, {Mode, 4, nullptr}, {Mode, 1, nullptr},
          {Mode, 6, nullptr}, {Mode, 5, nullptr}, {Mode, 3, nullptr}}},
        {"opened in every mode",
         {{Mode, 2, nullptr}, {Open, 2, nullptr}, {Mode, 4, nullptr}, {Open, 1, nullptr}, {Mode, 5, nullptr},
          {Open, 1, nullptr}, {Mode, 6, nullptr}, {Open, 1, nullptr}, {Mode, 1, nullptr}, {Open, 2, nullptr}}},
        {"mode buttons",
         {{Open, 1, nullptr}, {Open, 2, nullptr}, {Button, 0, "LMLeftHideButton"}, {Button, 0, "LMLeftShowButton"},
          {Open, 1, nullptr}, {Button, 0, "LMRightHideButton"}, {Button, 0, "LMMidHideRightButton"},
          {Button, 0, "LMMidShowLeftButton"}, {Button, 0, "LMRightShowButton"}}},
        {"two panels and the side buttons",
         {{Open, 2, nullptr}, {Panels, 2, nullptr}, {Open, 1, nullptr}, {SideButton, 0, nullptr}, {Open, 2, nullptr},
          {SideButton, 1, nullptr}, {Mode, 5, nullptr}, {Mode, 4, nullptr}, {Mode, 6, nullptr}, {Open, 2, nullptr},
          {Panels, 1, nullptr}, {Panels, 3, nullptr}}},
        {"swapped sides",
         {{Swap, 1, nullptr}, {Open, 1, nullptr}, {Open, 2, nullptr}, {Mode, 4, nullptr}, {Open, 1, nullptr},
          {Mode, 2, nullptr}, {Open, 2, nullptr}, {Mode, 1, nullptr}, {Mode, 6, nullptr}, {Mode, 3, nullptr},
          {Swap, 0, nullptr}, {Open, 1, nullptr}, {Open, 2, nullptr}, {Mode, 5, nullptr}}},
    };
    for (const auto& c : cases) {
        choosePanels(3);
        form->ChangeLayoutMode(3, false);
        for (int e = 1; e <= 2; ++e)
            if (form->ExtraEntryShown(e)) form->ExtraEntryCloseButtonClick(e);
        int n = 0;
        for (const Step& st : c.steps) {
            ++n;
            switch (st.op) {
            case Mode: form->ChangeLayoutMode(st.arg, false); break;
            case Button: {
                auto* b = form->findChild<QToolButton*>(QString::fromLatin1(st.name));
                ASSERT_NE(b, nullptr) << st.name;
                if (b->isVisible()) b->click();
                break;
            }
            case Panels: choosePanels(st.arg); break;
            case Swap:
                if (form->LeftAndRightSwapped != bool(st.arg)) {
                    form->LeftAndRightSwapped = st.arg;
                    form->SwapPanels();
                    form->ChangeLayoutMode(form->LayoutMode, false);
                }
                break;
            case Open: form->OpenInExtraEntry(1, 0, st.arg); break;
            case SideButton:  // "Words" on the left frames' bar, the table on the right one's
                (st.arg == 0 ? form->LeftToolBarButtons[0] : form->RightToolBarButtons[0])->click();
                break;
            }
            QCoreApplication::processEvents();
            for (int e = 1; e <= 2; ++e) {
                if (!form->ExtraEntryShown(e) || !form->ExtraEntryLayout[e - 1]->isVisibleTo(form.get())) continue;
                QWidget* column = e == 1 ? form->LeftContainer : form->RightContainer;
                EXPECT_TRUE(column->isVisibleTo(form.get()))
                    << c.what << ", step " << n << ": extra entry " << e << " shown over a hidden column (mode "
                    << form->LayoutMode << ", " << form->PanelsN << " panels)";
            }
        }
    }
    if (form->LeftAndRightSwapped) {
        form->LeftAndRightSwapped = false;
        form->SwapPanels();
    }
}

// Hiding a side remembers its open frame, which comes back with the side.
TEST_F(LayoutSequences, HiddenSideBringsBackItsFrame) {
    openList();
    form->findChild<QToolButton*>(QStringLiteral("LMLeftHideButton"))->click();
    EXPECT_EQ(form->LayoutMode, 4);
    form->findChild<QToolButton*>(QStringLiteral("LMLeftShowButton"))->click();
    EXPECT_EQ(form->LayoutMode, 3);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(form->LeftToolBarButtons[1]->isChecked());
}

}  // namespace
