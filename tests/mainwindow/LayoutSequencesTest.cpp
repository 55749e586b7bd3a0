// Layout changes made by the user on the real main window, after a frame
// was widened over the other columns: every shown panel stays inside the
// window, and no button is left off-screen.
#include "common/FreshStart.h"
#include "common/TestSupport.h"
#include "data/SmartCursor.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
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
        auto* general = GeneralSettingsPageOf(*form);
        ASSERT_NE(general, nullptr);
        if (form->PanelsN == n) return;
        general->PanelNumberBox->setCurrentIndex(n - 1);
        ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
        general->PanelNumberApplyButton->click();
    }
    // "Table radicals" on the options page, as a user chooses it.
    void chooseButtonSize(int size) {
        auto* general = GeneralSettingsPageOf(*form);
        ASSERT_NE(general, nullptr);
        if (RadicalButtonSize == size) return;
        general->TableButtonBox->setCurrentIndex(size == 16 ? 0 : size == 24 ? 1 : 2);
        ASSERT_TRUE(general->TableButtonApplyButton->isEnabled());
        general->TableButtonApplyButton->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(RadicalButtonSize, size);
    }
    void openList() {
        form->LeftToolBarButtons[1]->click();  // "List"
        ASSERT_TRUE(list()->isVisible());
    }

    // What a user does to the columns, one step at a time.
    enum Op { Mode, Button, Panels, Swap, Open, SideButton, Columns, Expand, HideResults, Widen, DragLeftStrip };
    struct Step {
        Op op;
        int arg;
        const char* name = nullptr;
    };
    static std::string describe(const Step& st) {
        static const char* ops[] = {"mode", "button", "panels", "swap", "extra entry", "side button", "columns", "expand",
                                   "hide results", "window width by", "left strip dragged by"};
        return std::string(ops[st.op]) + " " + (st.name ? std::string(st.name) : std::to_string(st.arg));
    }
    QToolButton* modeButton(const char* name) const {
        return form->centralWidget()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    void swapSides(bool on) {
        auto* general = GeneralSettingsPageOf(*form);
        ASSERT_NE(general, nullptr);
        if (form->PanelsN != 3 || form->LeftAndRightSwapped == on) return;
        general->SwapPanelsCheckBox->setChecked(on);
        ASSERT_TRUE(general->PanelNumberApplyButton->isEnabled());
        general->PanelNumberApplyButton->click();
        ASSERT_EQ(form->LRSwapped(), on);
    }
    // The pointer pressed on a resizing strip, moved by dx and released.
    static void dragStrip(QWidget* strip, int dx) {
        auto send = [strip](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, strip->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(strip, &e);
        };
        const QPointF press(3, 10);
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        // Pressed, the strip reaches 400 further left.
        send(QEvent::MouseMove, press + QPointF(400 + dx, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, press + QPointF(400 + dx, 0), Qt::NoButton);
    }
    // Steps a user cannot take in the state reached (a hidden or disabled
    // button) are passed over.
    void runStep(const Step& st) {
        switch (st.op) {
        case Mode: form->ChangeLayoutMode(st.arg, false); break;
        case Button:
            if (QToolButton* b = modeButton(st.name); b && b->isVisibleTo(form.get())) b->click();
            break;
        case Panels: choosePanels(st.arg); break;
        case Swap: swapSides(bool(st.arg)); break;
        case Open: form->OpenInExtraEntry(1, 0, st.arg); break;
        case SideButton:  // "Words" on the left frames' bar, the table on the right one's
            (st.arg == 0 ? form->LeftBarButton(panelrules::LeftWords) : form->RightBarButton(panelrules::RightTable))->click();
            break;
        case Columns: {  // the entry's own buttons: 2 one column, 3 two, 4 three
            QToolButton* b = st.arg == 2 ? form->MinimizeEntryButton : st.arg == 3 ? form->BiggerEntryButton : form->MaximizeEntryButton;
            if (b->isVisibleTo(form.get()) && b->isEnabled()) b->click();
            break;
        }
        case Widen:  // the user drags the window's right border
            form->resize(form->width() + st.arg, form->height());
            break;
        case DragLeftStrip:
            if (form->LeftResizingStrip->isVisibleTo(form.get())) dragStrip(form->LeftResizingStrip, st.arg);
            break;
        case HideResults:
            if (form->LURHideButton->isVisibleTo(form.get())) form->LURHideButton->click();
            break;
        case Expand:
            if (!list()->isVisibleTo(form.get())) form->LeftToolBarButtons[1]->click();  // "List"
            if (list()->MaximizeButton->isVisibleTo(form.get()) && list()->MaximizeButton->isEnabled())
                list()->MaximizeButton->click();
            break;
        }
        QCoreApplication::processEvents();
    }
    void runSequence(const char* what, const std::vector<Step>& steps) {
        std::string done = what;
        for (const Step& st : steps) {
            runStep(st);
            done += ", " + describe(st);
            expectAllInside(done);
            expectPanelsWhole(done);
            expectPanelsApart(done);
        }
    }
    // No panel on view lies over another: the middle (results and entry with
    // their headings and buttons) and each side column with its toolbar keep
    // to their own ground. With fewer than three panels the left and right
    // frames take turns in the one side column. An entry unfolded into more
    // columns, or the widened list, is laid over the columns beside it on
    // purpose, and is left out.
    void expectPanelsApart(const std::string& step) {
        TLookUp& f = *form;
        if (f.Entry->UnfoldingLevel > 2 || list()->Widened) return;
        struct Part {
            const char* name;
            const QWidget* w;
            int panel;  // 0 left, 1 middle, 2 right
        };
        const Part parts[] = {
            {"left container", f.LeftContainer, 0}, {"left toolbar", f.LeftToolBar, 0},
            {"entry", f.EntryTabControl, 1},        {"entry heading", f.EntryHeadingLabel, 1},
            {"entry buttons", f.EntryButtonRow, 1}, {"results", f.LUR, 1},
            {"results heading", f.LURHeading, 1},   {"results buttons", f.LURButtonRow, 1},
            {"right container", f.RightContainer, 2}, {"right toolbar", f.RightToolBar, 2},
        };
        const std::string where = step + " (mode " + std::to_string(f.LayoutMode) + ", " + std::to_string(f.PanelsN) +
                                  " panels" + (f.LRSwapped() ? ", swapped" : "") + ", window " +
                                  std::to_string(f.width()) + " wide)";
        const auto rect = [&f](const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
        for (size_t i = 0; i < std::size(parts); ++i)
            for (size_t j = i + 1; j < std::size(parts); ++j) {
                const Part &a = parts[i], &b = parts[j];
                if (a.panel == b.panel || (f.PanelsN < 3 && a.panel != 1 && b.panel != 1)) continue;
                if (!a.w->isVisibleTo(&f) || !b.w->isVisibleTo(&f)) continue;
                EXPECT_FALSE(rect(a.w).intersects(rect(b.w)))
                    << where << ": " << a.name << " at " << testsupport::RectText(rect(a.w)) << " and " << b.name << " at "
                    << testsupport::RectText(rect(b.w));
            }
    }
    // Every panel on view is there whole: the results grid with its heading
    // and the heading's buttons, the entry with its heading and button row,
    // each side column with its toolbar. After a mode change the panels the
    // mode opens are the ones on view.
    void expectPanelsWhole(const std::string& step) {
        TLookUp& f = *form;
        const auto on = [&f](const QWidget* w) { return w && w->isVisibleTo(&f); };
        const std::string where = step + " (mode " + std::to_string(f.LayoutMode) + ", " + std::to_string(f.PanelsN) +
                                  " panels" + (f.LRSwapped() ? ", swapped" : "") + ")";
        if (on(f.LUR)) {
            EXPECT_TRUE(on(f.LURHeading)) << where << ": the results without their heading";
            EXPECT_TRUE(on(f.LURHeadingLabel)) << where << ": the results heading without its text";
            for (const QToolButton* b : {f.LURUnfoldingButton, f.LURHelpButton, f.LURHideButton})
                EXPECT_TRUE(on(b)) << where << ": the results heading without " << b->objectName().toStdString();
        }
        if (on(f.EntryTabControl)) {
            EXPECT_TRUE(on(f.EntryHeadingLabel)) << where << ": the entry without its heading";
            EXPECT_TRUE(on(f.EntryButtonRow)) << where << ": the entry without its buttons";
        }
        // Neither lies over the other: the entry (two or three columns too)
        // keeps below the results grid and its heading.
        const auto rect = [&f](const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
        for (const QWidget* results : {static_cast<const QWidget*>(f.LUR), static_cast<const QWidget*>(f.LURHeading)})
            for (const QWidget* entry : {static_cast<const QWidget*>(f.EntryTabControl),
                                         static_cast<const QWidget*>(f.EntryHeadingLabel),
                                         static_cast<const QWidget*>(f.EntryButtonRow)})
                if (on(results) && on(entry)) {
                    EXPECT_FALSE(rect(results).intersects(rect(entry)))
                        << where << ": " << entry->objectName().toStdString() << " at " << testsupport::RectText(rect(entry))
                        << " over " << results->objectName().toStdString() << " at "
                        << testsupport::RectText(rect(results));
                }
        if (on(f.LeftContainer)) {
            EXPECT_TRUE(on(f.LeftToolBar)) << where << ": the left column without its toolbar";
        }
        if (on(f.RightContainer)) {
            EXPECT_TRUE(on(f.RightToolBar)) << where << ": the right column without its toolbar";
        }
    }
    // After a switch to mode m the middle column shows whole exactly in the
    // modes that have it (the results unless the user hid them).
    void expectModeShowsItsMiddle(const std::string& step) {
        TLookUp& f = *form;
        const int m = f.LayoutMode;
        const bool middle = m >= 2 && m <= 5;
        const std::string where = step + " (mode " + std::to_string(m) + ")";
        if (middle && !f.EntryIsHidden) {
            EXPECT_TRUE(f.EntryTabControl->isVisibleTo(&f)) << where;
        }
        if (middle) {
            EXPECT_EQ(f.LUR->isVisibleTo(&f), !f.LURisHidden) << where;
            EXPECT_EQ(f.LURHeading->isVisibleTo(&f), !f.LURisHidden) << where;
        }
        expectPanelsWhole(step);
    }
    // Every shown column and button lies inside the window's client area;
    // the columns do not overlap.
    void expectAllInside(const std::string& step) {
        QWidget* c = form->centralWidget();
        const QRect area(0, 0, form->width(), form->height());
        std::vector<std::pair<const char*, QWidget*>> parts = {
            {"left container", form->LeftContainer},   {"right container", form->RightContainer},
            {"entry", form->EntryTabControl},           {"results", form->LUR},
            {"results heading", form->LURHeading},      {"entry buttons", form->EntryButtonRow},
            {"results buttons", form->LURButtonRow},
            {"left toolbar", form->LeftToolBar},        {"right toolbar", form->RightToolBar},
            {"list fold back", list()->MinimizeButton}, {"list expand", list()->MaximizeButton},
        };
        const char* names[] = {"LMLeftHideButton",  "LMMidShowLeftButton", "LMMidHideRightButton", "LMRightShowButton",
                               "LMRightHideButton", "LMLeftShowButton",    "LMMidHideLeftButton",  "LMMidShowRightButton"};
        for (const char* n : names) parts.emplace_back(n, c->findChild<QToolButton*>(QString::fromLatin1(n)));
        for (int e = 0; e < 2; ++e)
            if (form->ExtraEntryLayout[e]) parts.emplace_back(e == 0 ? "left extra entry" : "right extra entry", form->ExtraEntryLayout[e]);
        const std::string where = step + " (mode " + std::to_string(form->LayoutMode) + ", " + std::to_string(form->PanelsN) +
                                  " panels" + (form->LRSwapped() ? ", swapped" : "") + ")";
        for (const auto& [name, w] : parts) {
            ASSERT_NE(w, nullptr) << name;
            if (!w->isVisibleTo(form.get())) continue;
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(r)) << where << ": " << name << " at " << r.x() << "," << r.y() << " " << r.width()
                                          << "x" << r.height() << " in a window " << area.width() << " wide";
        }
        // Side by side, never over one another: with three panels the left
        // container stands left of the middle, with two the side column is
        // right of it.
        const bool mid = form->EntryTabControl->isVisibleTo(form.get());
        const QRect tabs = form->EntryTabControl->geometry();
        for (QWidget* column : {static_cast<QWidget*>(form->LeftContainer), static_cast<QWidget*>(form->RightContainer)}) {
            if (!mid || !column->isVisibleTo(form.get())) continue;
            const QRect r = column->geometry();
            const bool leftOfMiddle = column == form->LeftContainer && form->PanelsN == 3;
            const char* name = column == form->LeftContainer ? "left container" : "right container";
            if (leftOfMiddle) {
                EXPECT_LE(r.right() + 8, tabs.left()) << where << ": " << name << " ends at " << r.right() << ", the entry starts at "
                                                  << tabs.left();
            } else {
                EXPECT_LE(tabs.right() + 8, r.left()) << where << ": the entry ends at " << tabs.right() << ", the " << name
                                                  << " starts at " << r.left();
            }
        }
        // The entry's buttons stand over its own column.
        if (mid && form->EntryButtonRow->isVisibleTo(form.get())) {
            const QRect row = form->EntryButtonRow->geometry();
            EXPECT_GE(row.left(), tabs.left()) << where << ": entry buttons at " << row.x() << ", the tabs at " << tabs.left();
            EXPECT_LE(row.right(), tabs.right()) << where << ": entry buttons end at " << row.right() << ", the tabs at "
                                                 << tabs.right();
        }
    }

    // A multiple-choice run over a group of two kanji, one answered, then
    // stopped: the drill's results plate with its list of the questions on view.
    void runADrillToItsResults(bool words = false) {
        startADrill(words);
        if (HasFatalFailure()) return;
        TDrillForm* drill = form->drillForm();
        drill->Plates[0]->click();
        drill->ClearButton->click();  // Stop: the results
        ASSERT_TRUE(drill->ResultsPlate->isVisible()) << form->PanelsN << " panels, mode " << form->LayoutMode;
        for (QAction* listed : drill->RL) listed->setChecked(true);  // every question in the list
        drill->ShowResultingList();
        ASSERT_TRUE(drill->ResultList->isVisible());
    }
    // The same run up to its first question on view; over a group of four
    // words instead of the kanji with `words`.
    void startADrill(bool words = false) {
        TDGForm* editor = form->groupForm();
        TDrillForm* drill = form->drillForm();
        ASSERT_TRUE(editor && drill);
        editor->Groups.DG.resize(1);
        editor->Groups.DG[0].Name = QStringLiteral("a");
        editor->Groups.DG[0].Items = {drills::DGItem::OfKanji(1), drills::DGItem::OfKanji(2)};
        if (words) {
            editor->Groups.DG[0].Items.clear();
            for (int i = 0; i < 4; ++i) {
                drills::DGItem w;
                w.TI = 50 + i;
                w.Kanji = -(50 + i);
                w.TW = QString(QChar(0x4E00 + i)) + QChar(0x4E01 + i);
                w.TT = QStringLiteral("reading%1").arg(i);
                w.TM = QStringLiteral("a longer meaning of word %1").arg(i);
                editor->Groups.DG[0].Items.push_back(w);
            }
        }
        editor->ShowGroups(0);
        form->RightBarButton(panelrules::RightFlashcards)->click();
        ASSERT_TRUE(drill->isVisible());
        drill->Session.Kanji = [](int k) {
            return drills::DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}};
        };
        drill->FirstShowing = false;
        drill->FillGroupsBox();
        drills::DrillSettings s;
        s.mode = drills::ModeMultipleChoice;
        s.scope = drills::ScopeGroup;
        s.group = 0;
        s.delayTag = 9;  // the answer stays until Next
        drill->ApplySettings(s);
        if (!drill->ResultsPlate->isHidden()) drill->ClearButton->click();  // an earlier run's results go
        drill->NextButton->click();
        ASSERT_TRUE(drill->Session.running());
        ASSERT_TRUE(drill->Plates[0]->isVisible());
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

// With two panels the side column shows one frame: the entry back in one
// column brings back the frame open before it widened, and that one alone.
TEST_F(LayoutSequences, TwoPanelsNarrowedEntryBringsBackTheSideFrameAlone) {
    choosePanels(2);
    ASSERT_EQ(form->LayoutMode, 4);
    const struct {
        const char* name;
        QPushButton* button;
        bool leftSide;
    } cases[] = {{"help", form->LeftToolBarButtons[4], true},
                 {"table", form->RightToolBarButtons[1], false},
                 {"words", form->LeftToolBarButtons[0], true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.button->click();
        ASSERT_TRUE(c.button->isChecked());
        form->BiggerEntryButton->click();
        ASSERT_EQ(form->Entry->UnfoldingLevel, 3);
        EXPECT_FALSE(form->LeftContainer->isVisible());
        EXPECT_FALSE(form->RightContainer->isVisible());
        form->MinimizeEntryButton->click();
        ASSERT_EQ(form->Entry->UnfoldingLevel, 2);
        EXPECT_EQ(form->LeftContainer->isVisible(), c.leftSide);
        EXPECT_EQ(form->RightContainer->isVisible(), !c.leftSide);
        EXPECT_TRUE(c.button->isChecked());
        int pressed = 0;
        for (QPushButton* b : form->LeftToolBarButtons) pressed += b->isChecked() ? 1 : 0;
        for (QPushButton* b : form->RightToolBarButtons) pressed += b->isChecked() ? 1 : 0;
        EXPECT_EQ(pressed, 1);
    }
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
    const struct { const char* what; std::vector<Step> steps; } cases[] = {
        {"modes from three columns",
         {{Open, 1}, {Open, 2}, {Mode, 2}, {Mode, 4}, {Mode, 1}, {Mode, 6}, {Mode, 5}, {Mode, 3}}},
        {"opened in every mode",
         {{Mode, 2}, {Open, 2}, {Mode, 4}, {Open, 1}, {Mode, 5}, {Open, 1}, {Mode, 6}, {Open, 1}, {Mode, 1}, {Open, 2}}},
        {"mode buttons",
         {{Open, 1}, {Open, 2}, {Button, 0, "LMLeftHideButton"}, {Button, 0, "LMLeftShowButton"}, {Open, 1},
          {Button, 0, "LMRightHideButton"}, {Button, 0, "LMMidHideRightButton"}, {Button, 0, "LMMidShowLeftButton"},
          {Button, 0, "LMRightShowButton"}}},
        {"two panels and the side buttons",
         {{Open, 2}, {Panels, 2}, {Open, 1}, {SideButton, 0}, {Open, 2}, {SideButton, 1}, {Mode, 5}, {Mode, 4}, {Mode, 6},
          {Open, 2}, {Panels, 1}, {Panels, 3}}},
        {"swapped sides",
         {{Swap, 1}, {Open, 1}, {Open, 2}, {Mode, 4}, {Open, 1}, {Mode, 2}, {Open, 2}, {Mode, 1}, {Mode, 6}, {Mode, 3},
          {Swap, 0}, {Open, 1}, {Open, 2}, {Mode, 5}}},
    };
    for (const auto& c : cases) {
        choosePanels(3);
        form->ChangeLayoutMode(3, false);
        for (int e = 1; e <= 2; ++e)
            if (form->ExtraEntryShown(e)) form->ExtraEntryCloseButtonClick(e);
        int n = 0;
        for (const Step& st : c.steps) {
            ++n;
            runStep(st);
            for (int e = 1; e <= 2; ++e) {
                if (!form->ExtraEntryShown(e) || !form->ExtraEntryLayout[e - 1]->isVisibleTo(form.get())) continue;
                QWidget* column = e == 1 ? form->LeftContainer : form->RightContainer;
                EXPECT_TRUE(column->isVisibleTo(form.get()))
                    << c.what << ", step " << n << ": extra entry " << e << " shown over a hidden column (mode "
                    << form->LayoutMode << ", " << form->PanelsN << " panels)";
            }
        }
    }
    swapSides(false);
}

// Sequences that left a column or the entry's buttons out of place: every
// step keeps the window whole.
TEST_F(LayoutSequences, SequencesKeepEveryPartInside) {
    const struct { const char* what; std::vector<Step> steps; } cases[] = {
        // The entry's buttons stayed where three columns had put them.
        {"middle alone after an entry opened in every mode",
         {{Mode, 2}, {Open, 2}, {Mode, 4}, {Open, 1}, {Mode, 5}}},
        // The side column kept a width the swaps had left it and ran under the entry.
        {"two panels from the left panel alone, then the side buttons",
         {{Swap, 1}, {Swap, 0}, {Mode, 1}, {Panels, 1}, {Panels, 3}, {Mode, 1}, {Panels, 2}, {SideButton, 0},
          {Open, 2}, {SideButton, 1}, {Mode, 5}, {Mode, 4}, {Mode, 6}, {Panels, 3}}},
        // The entry's buttons kept the place of three columns after the sides swapped back.
        {"swapped sides",
         {{Swap, 1}, {Open, 1}, {Open, 2}, {Mode, 4}, {Open, 1}, {Mode, 2}, {Open, 2}, {Mode, 1}, {Mode, 6}, {Mode, 3},
          {Swap, 0}, {Open, 1}, {Open, 2}, {Mode, 5}}},
    };
    for (const auto& c : cases) {
        choosePanels(3);
        swapSides(false);
        form->ChangeLayoutMode(3, false);
        for (int e = 1; e <= 2; ++e)
            if (form->ExtraEntryShown(e)) form->ExtraEntryCloseButtonClick(e);
        runSequence(c.what, c.steps);
    }
    swapSides(false);
}

// The window made as narrow as the program lets it, in every mode of each
// panel count: every panel is there whole, inside the window, apart from
// the others.
TEST_F(LayoutSequences, TheNarrowestWindowKeepsEveryPanelWholeAndApart) {
    const struct {
        int panels;
        std::vector<int> modes;
    } setups[] = {{3, {1, 2, 3, 4, 5, 6}}, {2, {4, 5, 6}}, {1, {6}}};
    for (const auto& set : setups) {
        for (int mode : set.modes) {
            choosePanels(set.panels);
            form->ChangeLayoutMode(mode, false);
            for (const char* table : {"", "the table on view", "a drill's results on view", "the table after a drill"}) {
                const std::string state = table;
                if (state == "the table on view" || state == "the table after a drill")
                    form->RightBarButton(panelrules::RightTable)->click();
                if (state == "a drill's results on view") {
                    if (!form->RightContainer->isVisibleTo(form.get()) && !form->LeftContainer->isVisibleTo(form.get())) continue;
                    runADrillToItsResults();
                    if (HasFatalFailure()) return;
                }
                form->resize(1, form->height());
                QCoreApplication::processEvents();
                const std::string step = std::to_string(set.panels) + " panels, mode " + std::to_string(mode) +
                                         ", narrowest" + (*table ? std::string(", ") + table : std::string());
                expectAllInside(step);
                expectPanelsWhole(step);
                expectPanelsApart(step);
                form->resize(1600, form->height());
                QCoreApplication::processEvents();
            }
        }
    }
}

// Through a drill (its question on view, its results with the list of the
// questions, the results closed again), the window at every width it
// allows, from the narrowest up: every panel whole, inside the window and
// apart from the others. Middle and right panels among them, the case where
// the entry was met over the right column after a drill.
TEST_F(LayoutSequences, EveryWidthThroughADrillKeepsThePanelsApart) {
    // The mode set before the drill, or reached during it by the window's
    // buttons (the left panel hidden with its button, and shown again).
    const struct {
        int panels, mode;
        const char* hide = nullptr;
        const char* show = nullptr;
        bool words = false;
    } setups[] = {{3, 4},
                  {3, 3},
                  {2, 4},
                  {3, 3, "LMLeftHideButton", "LMLeftShowButton"},
                  {3, 4, nullptr, nullptr, true},
                  {3, 3, "LMLeftHideButton", "LMLeftShowButton", true}};
    const char* const states[] = {"a question on view", "the results and their list on view", "the results closed"};
    const auto press = [this](const char* name) {
        QToolButton* b = modeButton(name);
        ASSERT_TRUE(b && b->isVisibleTo(form.get())) << name;
        b->click();
        QCoreApplication::processEvents();
    };
    // From the narrowest width up to the screen's.
    const auto sweep = [this](const std::string& what) {
        form->resize(1, form->height());
        QCoreApplication::processEvents();
        const int narrowest = form->width();
        int checked = 0;
        for (int w = narrowest; w <= std::max(1600, narrowest); ++w) {
            form->resize(w, form->height());
            QCoreApplication::processEvents();
            if (form->width() != w) continue;  // a width the window does not take
            ++checked;
            const std::string step = what + ", mode " + std::to_string(form->LayoutMode) + ", " + std::to_string(w) + " wide";
            expectAllInside(step);
            expectPanelsWhole(step);
            expectPanelsApart(step);
            // One width's failures tell the fault; the next widths repeat it.
            if (HasFailure()) break;
        }
        EXPECT_GT(checked, 0) << what << ": no width from " << narrowest << " up was taken";
        form->resize(1600, form->height());
        QCoreApplication::processEvents();
    };
    // The right column as wide as the smaller radical buttons make it.
    for (int size : {16, 24, 48})
        for (const auto& set : setups) {
            chooseButtonSize(size);
            choosePanels(set.panels);
            form->ChangeLayoutMode(set.mode, false);
            QCoreApplication::processEvents();
            for (const char* state : states) {
                const std::string what = state;
                if (what == "a question on view") startADrill(set.words);
                if (what == "the results and their list on view") runADrillToItsResults(set.words);
                if (what == "the results closed") {
                    TDrillForm* drill = form->drillForm();
                    ASSERT_TRUE(drill->ResultsPlate->isVisible());
                    drill->MChCloseButton->click();
                    ASSERT_FALSE(drill->ResultsPlate->isVisible());
                }
                if (set.hide) press(set.hide);
                if (HasFatalFailure()) return;
                sweep(std::to_string(size) + "-px buttons, " + std::to_string(set.panels) + " panels, " +
                      (set.words ? "words drill, " : "kanji drill, ") + state +
                      (set.hide ? std::string(", then ") + set.hide : std::string()));
                if (set.show) press(set.show);
                if (HasFatalFailure()) return;
            }
        }
}

// A window tiled to the left of the work area and as high as it (the
// desktop tiles to half the screen; three panels count a window wider than
// half as tiled too) takes fewer panels: every frame opened on its side
// column stands inside the window, the radical table too at the large
// buttons, whose table fills the window's height. While tiled, the settings
// keep the layout from before. Widened again by its border, the window keeps
// the fewer panels while it is still tiled, never switching back and forth,
// and once it is no longer tiled it has the panels and the mode from before.
TEST_F(LayoutSequences, ATiledWindowKeepsItsSideColumnInsideAndGetsItsPanelsBack) {
    const struct {
        int size, mode, width;
    } tiles[] = {{48, 4, 800}, {48, 4, 1198}, {48, 3, 1300}, {24, 3, 800}, {24, 4, 800}, {16, 3, 800}, {16, 3, 1200}};
    for (const auto& t : tiles) {
        const std::string what = std::to_string(t.size) + "-px buttons, mode " + std::to_string(t.mode) + ", tiled " +
                                 std::to_string(t.width) + " wide";
        chooseButtonSize(t.size);
        choosePanels(3);
        form->ChangeLayoutMode(t.mode, false);
        // Where the user had it: as high as the work area (as the large
        // buttons make it), away from its edges.
        form->setGeometry(100, 50, form->width(), WorkAreaHeight - (form->frameGeometry().height() - form->height()));
        QCoreApplication::processEvents();
        ASSERT_FALSE(form->IsWindowsSnap(true)) << what;
        ASSERT_EQ(form->PanelsN, 3) << what;
        form->RightBarButton(panelrules::RightFlashcards)->click();

        form->setGeometry(0, 0, t.width, form->height());
        QCoreApplication::processEvents();
        ASSERT_LT(form->PanelsN, 3) << what << ": the tile kept three panels";
        runSequence(what.c_str(), {});
        // The toolbar shows what the tile left on view.
        EXPECT_EQ(form->RightBarButton(panelrules::RightFlashcards)->isChecked(),
                  form->drillForm()->isVisibleTo(form.get())) << what;
        EXPECT_EQ(form->RightBarButton(panelrules::RightKanji)->isChecked(),
                  form->PanelsN == 1 && form->EntryTabControl->isVisibleTo(form.get())) << what;
        // Each frame the toolbars offer, opened in the side column.
        for (int frame = panelrules::RightTable; frame <= panelrules::RightKanji; ++frame) {
            QPushButton* b = form->RightBarButton(frame);
            if (!b->isVisibleTo(form.get())) continue;
            b->click();
            QCoreApplication::processEvents();
            const std::string step = what + ", right frame " + std::to_string(frame);
            expectAllInside(step);
            expectPanelsWhole(step);
            expectPanelsApart(step);
        }
        for (int frame = panelrules::LeftWords; frame <= panelrules::LeftHelp; ++frame) {
            QPushButton* b = form->LeftBarButton(frame);
            if (!b->isVisibleTo(form.get())) continue;
            b->click();
            QCoreApplication::processEvents();
            const std::string step = what + ", left frame " + std::to_string(frame);
            expectAllInside(step);
            expectPanelsApart(step);
        }
        form->StoreWindowSettings();
        EXPECT_EQ(form->Settings.PanelsN, 3) << what << ": the settings keep the count from before the tile";
        EXPECT_EQ(form->Settings.LayoutMode, t.mode) << what;

        int panels = form->PanelsN;
        const int widest = WorkAreaWidth - (form->frameGeometry().width() - form->width());
        for (int w = form->width(); w <= widest; w = std::max(w + 10, form->width())) {
            form->resize(w, form->height());
            QCoreApplication::processEvents();
            const std::string step = what + ", widened to " + std::to_string(form->width());
            EXPECT_GE(form->PanelsN, panels) << step << ": the panels fell back again";
            panels = form->PanelsN;
            expectAllInside(step);
            expectPanelsWhole(step);
            expectPanelsApart(step);
            if (HasFailure()) return;  // the next widths tell the same
        }
        EXPECT_EQ(form->PanelsN, 3) << what << ": out of the tile";
        EXPECT_EQ(form->LayoutMode, t.mode) << what << ": out of the tile";
        EXPECT_EQ(form->PreSnapPanelCount, 0) << what;
        form->RightBarButton(panelrules::RightTable)->click();
        runSequence((what + ", the table out of the tile").c_str(), {});
    }
}

// A drill's results on view with the left panel hidden, then the window tiled
// against the right edge of the work area so narrow that one panel is left:
// the drill moves its set-up column beside the card and the results plate
// covers it, so no caption of that column shows through the plate. Widened
// out of the tile, the window gets its panels back and stays on the work
// area, not pushed past its right edge by the columns coming back.
TEST_F(LayoutSequences, DrillResultsTiledToOnePanelAndBack) {
    const struct {
        int size, tileWidth, outWidth;
    } cases[] = {{48, 1208, 1300}, {48, 1000, 1300}, {24, 800, 1300}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.size) + "-px buttons, tiled " + std::to_string(c.tileWidth) + " wide";
        chooseButtonSize(c.size);
        choosePanels(3);
        form->ChangeLayoutMode(4, false);  // the left panel hidden with the arrow
        form->setGeometry(100, 50, form->width(), WorkAreaHeight - (form->frameGeometry().height() - form->height()));
        QCoreApplication::processEvents();
        ASSERT_EQ(form->PanelsN, 3) << what;
        runADrillToItsResults();
        if (HasFatalFailure()) return;
        TDrillForm* drill = form->drillForm();

        const int frameExtra = form->frameGeometry().width() - form->width();
        form->setGeometry(WorkAreaLeft + WorkAreaWidth - c.tileWidth - frameExtra, 0, c.tileWidth, form->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(form->PanelsN, 1) << what;
        form->RightBarButton(panelrules::RightFlashcards)->click();  // back to the drill
        QCoreApplication::processEvents();
        ASSERT_TRUE(drill->isVisible()) << what;
        ASSERT_TRUE(drill->ResultsPlate->isVisible()) << what;
        const QRect plate = drill->ResultsPlate->geometry();
        for (QLabel* caption : {drill->DirectionCaption, drill->ScopeCaption, drill->ModeCaption, drill->GuessCaption}) {
            if (!caption->isVisibleTo(drill)) continue;
            const QRect shared = caption->geometry().intersected(plate);
            if (shared.isEmpty()) continue;
            // What the user sees there is the plate, not the caption.
            for (const QPoint p : {shared.topLeft(), shared.center(), shared.bottomRight()}) {
                QWidget* top = drill->childAt(p);
                EXPECT_TRUE(top && (top == drill->ResultsPlate || drill->ResultsPlate->isAncestorOf(top)))
                    << what << ": \"" << caption->text().toStdString() << "\" shows over the results plate at " << p.x()
                    << "," << p.y();
            }
        }

        // Dragged out of the tile by its right border, which the desktop
        // lets go past the screen's edge.
        const QRect area(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
        form->setGeometry(form->x(), 0, c.outWidth, form->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(form->PanelsN, 3) << what << ": out of the tile";
        EXPECT_TRUE(area.contains(form->frameGeometry()))
            << what << ": out of the tile the window stands at " << form->frameGeometry().x() << ", "
            << form->frameGeometry().width() << " wide, past the work area's right edge at " << area.right();
        expectAllInside(what + ", out of the tile");
        expectPanelsApart(what + ", out of the tile");
        drill->ClearButton->click();  // the next case starts with no results
    }
}

// A window as wide as the screen and as high as the work area, the entry in
// one, two or three columns (or the list widened over the columns), narrowed
// by its border until it counts as tiled and takes fewer panels, then
// widened back to where it was: in one jump each way, or through every
// width between. At each width every panel on view is whole, inside the
// window and apart from the others. Back at the start the window is on the
// screen again with its three panels and its mode, each column where it
// stood with the entry in one column: a width change folds what lay over
// the columns, and the columns are what comes back.
TEST_F(LayoutSequences, NarrowedIntoATileAndBackBringsTheColumnsBack) {
    struct Column {
        const char* name;
        QWidget* w;
    };
    const Column columns[] = {{"left container", form->LeftContainer},
                              {"entry", form->EntryTabControl},
                              {"right container", form->RightContainer}};
    const auto placed = [this, &columns] {
        std::vector<QRect> r;
        for (const Column& c : columns) r.push_back(c.w->isVisibleTo(form.get()) ? c.w->geometry() : QRect());
        return r;
    };
    const struct {
        const char* what;
        std::vector<Step> widened;  // before the trip
        std::vector<Step> inTile;   // while tiled
    } cases[] = {
        {"entry in one column", {}, {}},
        {"entry in two columns", {{Columns, 3}}, {}},
        {"entry in three columns", {{Columns, 4}}, {}},
        {"entry in three columns, two in the tile", {{Columns, 4}}, {{Columns, 3}}},
        {"list widened", {{Expand, 0}}, {}},
    };
    // The screen's own table buttons, and larger ones, whose table three
    // panels narrow below its base width on this screen.
    const struct {
        int size;
        std::vector<int> tiles;
    } tables[] = {{24, {1250, 800}}, {48, {1250}}};
    for (const auto& table : tables)
        for (int areaHeight : {915, 1000})
            for (const auto& c : cases)
                for (int tile : table.tiles)
                    for (int step : {0, 10}) {  // 0: one jump each way
                        const int size = table.size;
                        const std::string what = std::to_string(size) + "-px buttons, work area 1600x" +
                                                 std::to_string(areaHeight) + ", " + c.what + ", to " +
                                                 std::to_string(tile) + (step ? " and back by 10 px" : " and back at once");
                        WorkAreaHeight = areaHeight;
                        chooseButtonSize(size);
                        choosePanels(3);
                        if (form->LURisHidden) form->ShowLUR();
                        form->ChangeLayoutMode(3, false);
                        const int fw = form->frameGeometry().width() - form->width();
                        const int fh = form->frameGeometry().height() - form->height();
                        form->setGeometry(0, 0, WorkAreaWidth - fw, WorkAreaHeight - fh);
                        QCoreApplication::processEvents();
                        ASSERT_FALSE(form->IsWindowsSnap(true)) << what;
                        // Widened and folded once: the columns the fold gives
                        // (a widening entry may take room from the left one).
                        runSequence(what.c_str(), c.widened);
                        runSequence(what.c_str(), {{Columns, 2}});
                        if (list()->Widened) list()->MinimizeButton->click();
                        const std::vector<QRect> before = placed();
                        const int start = form->width();
                        runSequence(what.c_str(), c.widened);
                        if (HasFatalFailure()) return;

                        const auto widthTo = [&](int w, const std::string& way) {
                            form->resize(w, form->height());
                            QCoreApplication::processEvents();
                            runSequence((what + ", " + way + " " + std::to_string(w)).c_str(), {});
                        };
                        if (step)
                            for (int w = start - step; w > tile && !HasFailure(); w -= step) widthTo(w, "narrowed to");
                        widthTo(tile, "narrowed to");
                        ASSERT_LT(form->PanelsN, 3) << what << ": not tiled";
                        runSequence((what + ", in the tile").c_str(), c.inTile);
                        if (step)
                            for (int w = tile + step; w < start && !HasFailure(); w += step) widthTo(w, "widened to");
                        widthTo(start, "widened back to");
                        if (HasFailure()) return;  // one broken trip tells the fault

                        const std::string back = what + ", back";
                        EXPECT_EQ(form->PanelsN, 3) << back;
                        EXPECT_EQ(form->LayoutMode, 3) << back;
                        const QRect area(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
                        EXPECT_TRUE(area.contains(form->frameGeometry()))
                            << back << ": the window at " << testsupport::RectText(form->frameGeometry());
                        // Placed again from their widths, a column may move by a
                        // pixel or two of rounding, no more.
                        const std::vector<QRect> after = placed();
                        for (size_t i = 0; i < std::size(columns); ++i) {
                            ASSERT_EQ(after[i].isNull(), before[i].isNull()) << back << ": " << columns[i].name;
                            EXPECT_NEAR(after[i].x(), before[i].x(), 3) << back << ": " << columns[i].name;
                            EXPECT_NEAR(after[i].width(), before[i].width(), 3) << back << ": " << columns[i].name;
                        }
                        if (HasFailure()) return;
                    }
}

// Widened to two or three columns with three panels, the entry with its
// heading and buttons stands below the results grid, not over it.
TEST_F(LayoutSequences, WidenedEntryKeepsBelowTheResults) {
    for (int columns : {3, 4, 3, 2}) {
        runSequence(("entry in " + std::to_string(columns - 1) + " columns").c_str(), {{Columns, columns}});
        EXPECT_EQ(form->Entry->UnfoldingLevel, columns);
        ASSERT_TRUE(form->LUR->isVisibleTo(form.get()));
        EXPECT_GE(form->EntryButtonRow->y(), form->LUR->y() + form->LUR->height());
    }
}

// Leaving the left panel alone for the middle brings the results back
// whole: grid, heading and the heading's buttons, whether the modes are
// switched by the window's buttons or by the panels that ask for them.
TEST_F(LayoutSequences, TheResultsComeBackWholeAfterTheLeftPanelAlone) {
    const struct { const char* what; std::vector<Step> steps; } cases[] = {
        {"3, 2, 1, 2", {{Mode, 2}, {Mode, 1}, {Mode, 2}}},
        {"3, 4, 6, 4, 5, 2, 1, 2", {{Mode, 4}, {Mode, 6}, {Mode, 4}, {Mode, 5}, {Mode, 2}, {Mode, 1}, {Mode, 2}}},
        {"by the buttons: 3, 2, 1, 2",
         {{Button, 0, "LMRightHideButton"}, {Button, 0, "LMMidHideRightButton"}, {Button, 0, "LMMidShowLeftButton"}}},
        {"by the buttons: 3, 4, 6, 4, 5, 2, 1, 2",
         {{Button, 0, "LMLeftHideButton"}, {Button, 0, "LMMidHideLeftButton"}, {Button, 0, "LMMidShowRightButton"},
          {Button, 0, "LMRightHideButton"}, {Button, 0, "LMLeftShowButton"}, {Button, 0, "LMMidHideRightButton"},
          {Button, 0, "LMMidShowLeftButton"}}},
    };
    for (const auto& c : cases) {
        form->ChangeLayoutMode(3, false);
        if (form->Entry->UnfoldingLevel != 2) form->EntrySizeButtonClick(2);
        std::string done = c.what;
        for (const Step& st : c.steps) {
            const int before = form->LayoutMode;
            runStep(st);
            done += ", " + describe(st);
            if (st.op == Button) {
                ASSERT_NE(form->LayoutMode, before) << done << ": the button was not there";
            }
            expectAllInside(done);
            expectModeShowsItsMiddle(done);
        }
        ASSERT_EQ(form->LayoutMode, 2) << c.what;
        // The heading's buttons take clicks: hiding the results works.
        ASSERT_TRUE(form->LURHideButton->isVisible()) << c.what;
        QTest::mouseClick(form->LURHideButton, Qt::LeftButton);
        EXPECT_TRUE(form->LURisHidden) << c.what;
        EXPECT_FALSE(form->LUR->isVisibleTo(form.get())) << c.what;
        form->ShowLUR();
        EXPECT_TRUE(form->LURHeading->isVisible()) << c.what;
    }
}

// Every mode reached from every mode, with three, two or one panels and
// swapped sides, after the entry went to two or three columns, the list was
// expanded, the results were hidden or the extra entries opened; by the mode
// buttons a user sees and by the switch other panels call; then the sides
// swapped, the panel count changed and the side buttons pressed from there.
TEST_F(LayoutSequences, EveryModeFromEveryState) {
    const std::vector<Step> preps[] = {{},
                                       {{Columns, 3}},
                                       {{Columns, 4}},
                                       {{Expand, 0}},
                                       {{Open, 1}, {Open, 2}},
                                       {{HideResults, 0}},
                                       {{HideResults, 0}, {Columns, 3}}};
    const char* preparation[] = {"", "two columns", "three columns", "list expanded", "extra entries", "results hidden",
                                 "results hidden, two columns"};
    const char* buttons[] = {"LMLeftHideButton",  "LMMidShowLeftButton", "LMMidHideRightButton", "LMRightShowButton",
                             "LMRightHideButton", "LMLeftShowButton",    "LMMidHideLeftButton",  "LMMidShowRightButton"};
    const struct { int panels; bool swapped; std::vector<int> modes; } setups[] = {
        {3, false, {1, 2, 3, 4, 5, 6}}, {3, true, {1, 2, 3, 4, 5, 6}}, {2, false, {4, 5, 6}}, {1, false, {6}}};
    for (const auto& set : setups) {
        for (int from : set.modes) {
            for (size_t p = 0; p < std::size(preps); ++p) {
                std::vector<std::pair<std::string, Step>> moves;
                for (const char* b : buttons) moves.push_back({b, {Button, 0, b}});
                for (int to : set.modes) moves.push_back({"mode " + std::to_string(to), {Mode, to}});
                moves.push_back({"swap", {Swap, !set.swapped}});
                for (int n = 1; n <= 3; ++n)
                    if (n != set.panels) moves.push_back({std::to_string(n) + " panels", {Panels, n}});
                moves.push_back({"left side button", {SideButton, 0}});
                moves.push_back({"right side button", {SideButton, 1}});
                moves.push_back({"wider", {Widen, 150}});
                moves.push_back({"left strip to the left", {DragLeftStrip, -60}});
                moves.push_back({"left strip to the right", {DragLeftStrip, 60}});
                moves.push_back({"narrower", {Widen, -150}});
                for (const auto& [name, move] : moves) {
                    choosePanels(set.panels);
                    swapSides(set.swapped);
                    if (form->LURisHidden) form->ShowLUR();
                    form->ChangeLayoutMode(from, false);
                    for (int e = 1; e <= 2; ++e)
                        if (form->ExtraEntryShown(e)) form->ExtraEntryCloseButtonClick(e);
                    if (move.op == Button && !modeButton(move.name)->isVisibleTo(form.get())) continue;
                    const std::string what = std::to_string(set.panels) + " panels" + (set.swapped ? " swapped" : "") + ", mode " +
                                             std::to_string(from) + (p ? std::string(", ") + preparation[p] : std::string());
                    runSequence(what.c_str(), preps[p]);
                    QToolButton* b = move.op == Button ? modeButton(move.name) : nullptr;
                    if (b && !b->isVisibleTo(form.get())) continue;  // the preparation changed the mode
                    runStep(move);
                    const std::string step = what + ", " + name;
                    expectAllInside(step);
                    expectPanelsWhole(step);
                    if (move.op == Mode || move.op == Button) {
                        // Callers rely on a folded window with the middle shown where the mode has it.
                        EXPECT_EQ(form->Entry->UnfoldingLevel, 2) << step;
                        EXPECT_FALSE(list()->Widened) << step;
                        expectModeShowsItsMiddle(step);
                        const int m = form->LayoutMode;
                        if (form->PanelsN == 3) {
                            EXPECT_EQ(form->LeftContainer->isVisibleTo(form.get()), m <= 3) << step;
                            EXPECT_EQ(form->RightContainer->isVisibleTo(form.get()), m == 3 || m == 4 || m == 6) << step;
                        }
                    }
                    if (::testing::Test::HasFailure()) return;  // one broken state tells enough
                }
            }
        }
    }
    swapSides(false);
    if (form->LURisHidden) form->ShowLUR();
}

// Swapping the sides on the options page keeps the options page in front
// on its new side; the right frames open on the radical table.
TEST_F(LayoutSequences, SwappedSidesKeepTheOptionsOpen) {
    form->RightBarButton(panelrules::RightFlashcards)->click();
    form->LeftBarButton(panelrules::LeftOptions)->click();
    ASSERT_TRUE(form->Opts->isVisible());
    for (bool swapped : {true, false}) {
        swapSides(swapped);
        EXPECT_TRUE(form->Opts->isVisible()) << swapped;
        EXPECT_EQ(form->Opts->parentWidget(), swapped ? form->RightContainer : form->LeftContainer);
        EXPECT_TRUE(form->LeftBarButton(panelrules::LeftOptions)->isChecked()) << swapped;
        EXPECT_FALSE(form->LeftBarButton(panelrules::LeftWords)->isChecked()) << swapped;
        EXPECT_TRUE(form->RightBarFrame(panelrules::RightTable)->isVisible()) << swapped;
        EXPECT_FALSE(form->RightBarFrame(panelrules::RightFlashcards)->isVisible()) << swapped;
        EXPECT_TRUE(form->RightBarButton(panelrules::RightTable)->isChecked()) << swapped;
    }
}

// The panel count opens one panel on the entry, two on the options page
// (the keys too, from whatever the side column showed).
TEST_F(LayoutSequences, PanelCountOpensItsFrame) {
    form->LeftBarButton(panelrules::LeftHelp)->click();
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_2, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->PanelsN, 2);
    EXPECT_TRUE(form->Opts->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_TRUE(form->LeftBarButton(panelrules::LeftOptions)->isChecked());
    choosePanels(1);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->LUR->isVisible());
    EXPECT_FALSE(form->LeftContainer->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_TRUE(form->RightBarButton(panelrules::RightKanji)->isChecked());
    for (int c = panelrules::LeftWords; c <= panelrules::LeftHelp; ++c) EXPECT_FALSE(form->LeftBarButton(c)->isChecked()) << c;
    expectAllInside("one panel");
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

// Whatever way a mode brings the left column back, its toolbar shows which
// frame is open there.
TEST_F(LayoutSequences, TheLeftColumnComesBackWithItsButtonPressed) {
    const struct {
        const char* name;
        int frame;  // left toolbar button
    } frames[] = {{"help", 4}, {"list", 1}, {"words", 0}};
    for (const auto& fr : frames) {
        SCOPED_TRACE(fr.name);
        form->ChangeLayoutMode(3, false);
        form->LeftToolBarButtons[fr.frame]->click();
        for (int mode : {6, 4, 5, 2, 1, 3}) {
            form->ChangeLayoutMode(mode, false);
            if (!form->LeftContainer->isVisibleTo(form.get())) continue;
            for (int b = 0; b < int(form->LeftToolBarButtons.size()); ++b)
                EXPECT_EQ(form->LeftToolBarButtons[b]->isChecked(), b == fr.frame) << "mode " << mode << ", button " << b;
        }
    }
}

// The help on its welcome page, as after a start.
void openWelcomePageOf(TLookUp& form, THelpForm* help) {
    form.LeftToolBarButtons[4]->click();  // "Help"
    help->HelpComboBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

// Leaving the detailed help spread over the middle column for another frame
// brings back the results strip and its heading and the left column's place.
TEST_F(LayoutSequences, LeavingTheWideHelpBringsBackTheResultsAndTheColumn) {
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    const struct {
        const char* how;
        std::function<void(THelpForm*)> open;
    } ways[] = {
        {"the combo box's detailed help", [](THelpForm* h) { h->HelpComboBox->setCurrentIndex(1); }},
        {"a chapter (F1, a panel's help button)", [](THelpForm* h) { h->ShowChapter(QStringLiteral("entry.htm")); }},
        {"unfolding the folded help",
         [](THelpForm* h) {
             h->ShowChapter(QStringLiteral("entry.htm"));
             h->FoldDownButton->click();
             h->UnfoldButton->click();
         }},
    };
    for (int panels : {3, 2}) {
        choosePanels(panels);
        for (const auto& w : ways) {
            openWelcomePageOf(*form, help);
            ASSERT_FALSE(help->wide());
            const QRect column = form->LeftFramesContainer->geometry();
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
TEST_F(LayoutSequences, TheWideHelpCoversTheEntryUnderIt) {
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    for (int panels : {3, 2}) {
        choosePanels(panels);
        form->Entry->CurrentKanji = 1;
        form->RenovateActiveEntryTab();
        openWelcomePageOf(*form, help);
            ASSERT_FALSE(help->wide());
        help->HelpComboBox->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(help->wide());
        const QRect tree(help->TheContents->mapTo(form.get(), QPoint(0, 0)), help->TheContents->size());
        const QRect page(help->TheBrowser->mapTo(form.get(), QPoint(0, 0)), help->TheBrowser->size());
        ASSERT_LT(tree.right() + 2, page.left());
        const QRect gap(tree.right() + 1, page.top(), page.left() - tree.right() - 1, page.height());
        const QRect entry(form->EntryTabControl->mapTo(form.get(), QPoint(0, 0)), form->EntryTabControl->size());
        // With two panels the entry stands left of the help and the gap over it.
        if (panels == 2) {
            ASSERT_TRUE(gap.intersects(entry)) << "the gap lies over the entry";
        }
        const QImage shot = form->grab().toImage();
        const QRgb background = help->palette().color(QPalette::Window).rgb();
        int other = 0;
        for (int y = gap.top(); y <= gap.bottom(); ++y)
            for (int x = gap.left(); x <= gap.right(); ++x)
                if (shot.pixel(x, y) != background) ++other;
        EXPECT_EQ(other, 0) << panels << " panels: pixels of something else between the contents and the page";
        form->LeftToolBarButtons[3]->click();  // "Options"
    }
}

// Spread over the middle column, the help hides all of the entry: no edge of
// the tab control, its heading or its buttons shows beside the help.
TEST_F(LayoutSequences, TheWideHelpLeavesNoEdgeOfTheEntry) {
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    for (int panels : {3, 2}) {
        choosePanels(panels);
        openWelcomePageOf(*form, help);
        help->HelpComboBox->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(help->wide()) << panels << " panels";
        const QRect shown(form->Hlp->mapTo(form.get(), QPoint(0, 0)), form->Hlp->size());
        for (QWidget* w : {static_cast<QWidget*>(form->EntryTabControl), static_cast<QWidget*>(form->EntryHeadingLabel),
                           static_cast<QWidget*>(form->EntryButtonRow)}) {
            if (!w->isVisibleTo(form.get())) continue;
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            // Only what lies beside the help, over the same lines, would show.
            if (r.bottom() < shown.top() || r.top() > shown.bottom()) continue;
            EXPECT_TRUE(shown.contains(QRect(r.left(), std::max(r.top(), shown.top()), r.width(), 1)))
                << panels << " panels: " << w->objectName().toStdString() << " at " << testsupport::RectText(r)
                << ", the help at " << testsupport::RectText(shown);
        }
        form->LeftToolBarButtons[3]->click();  // "Options"
    }
}

}  // namespace

namespace {

// The word dictionary's column buttons arrange the window: two columns widen
// the left panel over the middle one, three over the right one too; the
// first column of words keeps its width; one column gives the room back.
TEST_F(LayoutSequences, WordColumnButtonsWidenTheLeftPanelOverTheWindow) {
    form->LeftToolBarButtons[0]->click();  // "Words"
    auto* phd = static_cast<words::TPhonDict*>(form->PhD);
    words::WordResults* r = phd->Results;
    ASSERT_TRUE(r && phd->isVisible());
    QCoreApplication::processEvents();
    const auto box = [&](int n) { return phd->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(n)); };
    const int alone = box(1)->width();
    const int leftWidth = form->LeftContainer->width();
    ASSERT_GT(alone, 100);
    // The hourglass while the window rearranges and the words are laid out again.
    std::vector<Qt::CursorShape> whileArranging;
    const auto arrange = r->ArrangeWindowForColumns;
    ASSERT_TRUE(arrange);
    r->ArrangeWindowForColumns = [&](int level) {
        whileArranging.push_back(TSmartCursor::current());
        arrange(level);
    };

    struct Step {
        QToolButton* button;
        int columns;
        bool middleShown, rightShown;
    } steps[] = {{r->TwoColumns, 2, false, true}, {r->ThreeColumns, 3, false, false}, {r->TwoColumns, 2, false, true},
                 {r->OneColumn, 1, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.columns);
        ASSERT_TRUE(s.button->isEnabled());
        s.button->click();
        ASSERT_FALSE(whileArranging.empty());
        EXPECT_EQ(whileArranging.back(), Qt::WaitCursor);
        EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor) << "and the arrow again after";
        QTest::qWait(1200);  // the window's timer ticks once: the layout stays
        EXPECT_EQ(r->columns(), s.columns);
        EXPECT_EQ(form->EntryTabControl->isVisible(), s.middleShown);
        EXPECT_EQ(form->RightContainer->isVisible(), s.rightShown);
        if (s.rightShown) {
            EXPECT_TRUE(form->RightToolBar->isVisible());
        }
        EXPECT_EQ(box(2)->isVisible(), s.columns > 1);
        EXPECT_EQ(box(3)->isVisible(), s.columns > 2);
        EXPECT_EQ(phd->width(), form->LeftContainer->width() - 2);
        if (s.columns == 1) {
            EXPECT_EQ(form->LeftContainer->width(), leftWidth);
            EXPECT_EQ(form->LeftContainer->width(), form->EntryTabControl->x() - 10);
            EXPECT_TRUE(form->LURHeadingLabel->isEnabled());
            EXPECT_TRUE(form->LURHeading->isVisible());
            continue;
        }
        EXPECT_FALSE(form->LURHeadingLabel->isEnabled());
        EXPECT_FALSE(form->LURHeading->isVisible()) << "not over the widened toolbar";
        EXPECT_EQ(box(1)->width(), alone) << "the first column keeps its width";
        EXPECT_GE(box(2)->width(), 100);
        if (s.columns == 2) {
            // Over the middle column, up to the right one.
            EXPECT_EQ(form->LeftContainer->x() + form->LeftContainer->width(), form->RightContainer->x() - 7);
        } else {
            EXPECT_EQ(form->LeftContainer->width(), form->width() - 24);
            EXPECT_FALSE(form->RightToolBar->isVisible()) << "not over the left toolbar";
            EXPECT_GE(box(3)->width(), 100);
        }
        EXPECT_LE(form->LeftContainer->x() + form->LeftContainer->width(), form->width());
    }
}

}  // namespace

namespace {

// The right toolbar's captions follow the panel count at once: short with
// one panel, long again with three (not only after a restart).
TEST_F(LayoutSequences, ToolbarCaptionsFollowThePanelCount) {
    RadicalButtonSize = 24;  // large enough for the long captions
    form->SetRadicalButtonSize();
    const struct {
        int panels;
        const char *table, *groups;
    } steps[] = {{3, "Table of radicals", "Flashcard groups"}, {1, "Table", "Groups"},
                 {3, "Table of radicals", "Flashcard groups"}, {2, "Table of radicals", "Flashcard groups"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.panels);
        choosePanels(s.panels);
        ASSERT_EQ(form->PanelsN, s.panels);
        EXPECT_EQ(form->RightToolBarButtons[1]->text(), QString::fromLatin1(s.table));
        EXPECT_EQ(form->RightToolBarButtons[4]->text(), QString::fromLatin1(s.groups));
    }
}

}  // namespace
