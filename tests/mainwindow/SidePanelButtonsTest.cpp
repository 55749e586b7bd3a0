// The side panels' buttons and the arrangement of the three columns, driven
// through the real window.
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/HighlightLayer.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class SidePanelButtons : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        StartUpDone = true;
        form = std::make_unique<TLookUp>();
        form->resize(1400, 900);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        phd = static_cast<words::TPhonDict*>(form->PhD);
        ASSERT_TRUE(phd && phd->Results && phd->Reading && phd->Meaning);
    }
    void TearDown() override {
        form.reset();
        ResetProgramState();
    }
    QPushButton* words() const { return form->LeftToolBarButtons[0]; }
    QPushButton* list() const { return form->LeftToolBarButtons[1]; }
    std::unique_ptr<TLookUp> form;
    words::TPhonDict* phd = nullptr;
};

// "Words" gives the focus to the word dictionary's box used last.
TEST_F(SidePanelButtons, WordsFocusesTheBoxUsedLast) {
    words()->click();
    EXPECT_EQ(QApplication::focusWidget(), phd->Reading) << "at first the reading box";
    for (QLineEdit* box : {phd->Meaning, phd->Reading, phd->Meaning}) {
        SCOPED_TRACE(box == phd->Meaning ? "meaning" : "reading");
        box->setFocus();
        QApplication::processEvents();
        list()->click();
        form->Reading->setFocus();  // the radical table's box in between
        QApplication::processEvents();
        words()->click();
        QApplication::processEvents();
        EXPECT_TRUE(phd->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// A second "Words" click while the query history lies over the results only
// closes the history; the panel stays.
TEST_F(SidePanelButtons, SecondWordsClickClosesTheQueryHistory) {
    words()->click();
    words::WordResults* r = phd->Results;
    words::WordHistory& h = r->history();
    h.NewQueryRowElement().Reading = QStringLiteral("mizu");
    h.recordWord(100, QString::fromUtf8("\xe6\xb0\xb4"), QStringLiteral("mizu"), QStringLiteral("water"));
    r->HistoryPosition = 1;
    r->HistoryButton->setChecked(true);
    ASSERT_TRUE(r->HistoryButton->isChecked());
    words()->click();
    EXPECT_FALSE(r->HistoryButton->isChecked());
    EXPECT_TRUE(phd->isVisible());
    EXPECT_TRUE(words()->isChecked());
    // The next click is a plain one: the panel stays, the history closed.
    words()->click();
    EXPECT_FALSE(r->HistoryButton->isChecked());
    EXPECT_TRUE(phd->isVisible());
    EXPECT_TRUE(words()->isChecked());
}

// A click on the results heading closes the query history only where it
// lies over the results.
TEST_F(SidePanelButtons, HeadingClickClosesTheQueryHistoryOverTheResults) {
    struct Case {
        int position;
        bool staysOpen;
    } cases[] = {{2, false}, {1, true}};
    words()->click();
    words::WordResults* r = phd->Results;
    words::WordHistory& h = r->history();
    h.NewQueryRowElement().Reading = QStringLiteral("mizu");
    h.recordWord(100, QString::fromUtf8("\xe6\xb0\xb4"), QStringLiteral("mizu"), QStringLiteral("water"));
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.position);
        r->HistoryPosition = tc.position;
        r->HistoryButton->setChecked(true);
        ASSERT_TRUE(r->HistoryButton->isChecked());
        QTest::mouseClick(form->LURHeading, Qt::LeftButton, {}, QPoint(20, form->LURHeading->height() / 2));
        EXPECT_EQ(r->HistoryButton->isChecked(), tc.staysOpen);
        r->HistoryButton->setChecked(false);
    }
}

// The main timer keeps the history button pressed exactly while the query
// history is on view: history alone opens nothing, an open list stays open,
// and a list hidden with the word dictionary's column is released with its
// button.
TEST_F(SidePanelButtons, TimerKeepsTheHistoryButtonPressedWhileTheListShows) {
    words()->click();
    words::WordResults* r = phd->Results;
    words::WordHistory& h = r->history();
    h.NewQueryRowElement().Reading = QStringLiteral("mizu");
    h.recordWord(100, QString::fromUtf8("\xe6\xb0\xb4"), QStringLiteral("mizu"), QStringLiteral("water"));
    form->FirstTimerTickDone = true;
    const auto ticks = [this] {
        for (int i = 0; i < 3; ++i) form->Timer1Timer();
    };
    ticks();
    EXPECT_FALSE(r->HistoryButton->isChecked());
    EXPECT_TRUE(r->HistoryButton->isEnabled());

    r->HistoryPosition = 1;
    r->HistoryButton->setChecked(true);
    ticks();
    EXPECT_TRUE(r->HistoryButton->isChecked());
    ASSERT_NE(r->historyFrame(), nullptr);
    EXPECT_TRUE(r->historyFrame()->isVisible());

    form->LayoutModeButtonClick(5);  // the middle column alone: the word dictionary goes
    QApplication::processEvents();
    ASSERT_FALSE(r->historyFrame()->isVisibleTo(form.get()));
    ASSERT_TRUE(r->HistoryButton->isChecked()) << "the layout leaves the button as it was";
    ticks();
    EXPECT_FALSE(r->HistoryButton->isChecked());
    EXPECT_TRUE(r->HistoryButton->isEnabled());
}

// A right-panel button narrows a word dictionary spread over four columns
// to three; with two panels, where the two share the side column, to two,
// and its query history closes.
TEST_F(SidePanelButtons, RightPanelButtonsKeepTheWordDictionaryInItsColumn) {
    const int panels = form->PanelsN;
    ASSERT_GT(panels, 1);
    words::WordResults* r = phd->Results;
    const struct {
        int level;
        int after;
    } cases[] = {{4, panels == 2 ? 2 : 3}, {3, panels == 2 ? 2 : 3}, {2, 2}};
    for (const auto& c : cases) {
        if (c.level == 4 && panels < 3) continue;  // four columns need three panels
        SCOPED_TRACE(c.level);
        words()->click();
        r->ResizePhonDict(c.level);
        QApplication::processEvents();
        ASSERT_EQ(r->columns() + 1, c.level);
        r->HistoryPosition = 1;
        r->HistoryButton->setChecked(true);
        form->RightToolBarButtons[3]->click();  // "Flashcards"
        QApplication::processEvents();
        EXPECT_EQ(r->columns() + 1, c.after);
        EXPECT_EQ(r->HistoryButton->isChecked(), panels == 3);
        EXPECT_TRUE(form->RightToolBarButtons[3]->isChecked());
        r->HistoryButton->setChecked(false);
    }
}

// "Help" over the help on view does nothing: the detailed help spread over
// the middle column keeps it, without the resizing strip over its text.
TEST_F(SidePanelButtons, HelpOverTheHelpOnViewChangesNothing) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);  // the strips on both sides of the middle
    QPushButton* help = form->LeftToolBarButtons[4];
    help->click();
    auto* frame = form->findChild<THelpForm*>();
    ASSERT_TRUE(frame && frame->isVisible());
    frame->ShowItBig();
    const QRect wide = form->LeftFramesContainer->geometry();
    // What lies on top where the strips stand: the help, not a strip.
    const auto stripsCovered = [&] {
        for (QWidget* strip : {form->LeftResizingStrip, form->RightResizingStrip}) {
            const QPoint at = strip->geometry().center();
            if (!wide.contains(at)) continue;
            if (form->childAt(at) == strip) return false;
        }
        return true;
    };
    ASSERT_TRUE(stripsCovered());
    help->click();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(help->isChecked());
    EXPECT_EQ(form->LeftFramesContainer->geometry(), wide);
    EXPECT_TRUE(stripsCovered());
}

// Another left-panel frame puts a word dictionary spread over the middle
// back into its column and closes its query history.
TEST_F(SidePanelButtons, OtherLeftFramesFoldTheWordDictionaryBack) {
    words::WordResults* r = phd->Results;
    for (int button : {1, 2, 3, 4}) {
        SCOPED_TRACE(button);
        words()->click();
        r->ResizePhonDict(3);
        QApplication::processEvents();
        ASSERT_EQ(r->columns() + 1, 3);
        r->HistoryPosition = 1;
        r->HistoryButton->setChecked(true);
        form->LeftToolBarButtons[button]->click();
        QApplication::processEvents();
        EXPECT_EQ(r->columns() + 1, 2);
        EXPECT_FALSE(r->HistoryButton->isChecked());
        EXPECT_TRUE(form->EntryTabControl->isVisible());
        EXPECT_FALSE(phd->isVisible());
    }
}

// The table frames the cell of the radical the panel shows, and only while
// the panel is on view.
TEST_F(SidePanelButtons, TheTableFramesTheRadicalOnlyWhileItsPanelIsOnView) {
    QPushButton* radical = form->LeftToolBarButtons[2];
    ASSERT_TRUE(form->RM->isVisible());
    radical->click();
    ASSERT_TRUE(form->RInf->isVisible());
    EXPECT_TRUE(form->RM->InfoFrameVisible);
    const QPoint cell = form->RM->InfoFrameCell;
    for (int other : {0, 1, 3, 4}) {
        SCOPED_TRACE(other);
        form->LeftToolBarButtons[other]->click();
        EXPECT_FALSE(form->RInf->isVisible());
        EXPECT_FALSE(form->RM->InfoFrameVisible);
        radical->click();
        EXPECT_TRUE(form->RM->InfoFrameVisible);
        EXPECT_EQ(form->RM->InfoFrameCell, cell);
    }
}

// The first "Radical" press opens on a radical of the table's first page and
// frames it in the table's view, even when the table was scrolled to its end
// or its view is shorter than a page. The cell is random: a few draws.
TEST_F(SidePanelButtons, FirstRadicalFramesACellOfTheFirstPageInView) {
    QPushButton* radical = form->LeftToolBarButtons[2];
    TRM& rm = *form->RM;
    QScrollBar* bar = rm.RadicalMenu->verticalScrollBar();
    const double s = WorkScale > 0 ? WorkScale : 1.0;
    for (int height : {900, 560}) {
        SCOPED_TRACE(height);
        form->resize(1400, height);
        form->PanelsN = 3;
        form->ChangeLayoutMode(3, false);
        QApplication::processEvents();
        for (int draw = 0; draw < 25; ++draw) {
            SCOPED_TRACE(draw);
            if (auto* panel = form->RInf->findChild<TRadInfo*>()) panel->IsFirstShow = true;
            bar->setValue(bar->maximum());
            radical->click();
            ASSERT_TRUE(form->RightFramesContainer->isVisible() && rm.RadicalMenu->isVisible());
            ASSERT_TRUE(rm.InfoFrameVisible);
            const QPoint cell = rm.InfoFrameCell;
            EXPECT_TRUE(cell.x() >= 1 && cell.x() <= 10) << cell.x();
            EXPECT_TRUE(cell.y() >= 1 && cell.y() <= 25) << cell.y();
            auto* panel = form->RInf->findChild<TRadInfo*>();
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->Tag, radtable::CellCode(cell.x(), cell.y()));
            const QRect r = rm.Pointer.geometry.cellRect(cell.x(), cell.y());
            const QRect inCanvas(QPoint(int(r.left() / s), int(r.top() / s)), QSize(int(r.width() / s), int(r.height() / s)));
            const QRect inView(rm.Canvas->mapTo(rm.RadicalMenu->viewport(), inCanvas.topLeft()), inCanvas.size());
            EXPECT_TRUE(rm.RadicalMenu->viewport()->rect().contains(inView))
                << "cell " << cell.x() << "," << cell.y() << " at " << inView.x() << "," << inView.y() << ", view "
                << rm.RadicalMenu->viewport()->width() << "x" << rm.RadicalMenu->viewport()->height();
        }
    }
}

// The table's page arrows work only while the table is on view.
TEST_F(SidePanelButtons, TablePageArrowsRestWhileAnotherRightFrameCoversTheTable) {
    QToolButton* down = form->RM->ArrowDown;
    QToolButton* up = form->RM->ArrowUp;
    ASSERT_TRUE(down->isEnabled()) << "a table longer than its view";
    for (int button : {2, 3, 4}) {  // pad, "Flashcards", "Flashcard groups"
        SCOPED_TRACE(button);
        form->RightToolBarButtons[button]->click();
        EXPECT_FALSE(down->isEnabled());
        EXPECT_FALSE(up->isEnabled());
        form->RightToolBarButtons[1]->click();  // "Table of radicals"
        EXPECT_TRUE(down->isEnabled());
    }
}

// With two panels a right frame takes the shared column from the detailed
// help, which comes back folded into its column.
TEST_F(SidePanelButtons, WithTwoPanelsARightFrameFoldsTheDetailedHelp) {
    ASSERT_EQ(form->PanelsN, 2);
    QPushButton* help = form->LeftToolBarButtons[4];
    help->click();
    auto* frame = form->findChild<THelpForm*>();
    ASSERT_TRUE(frame);
    frame->ShowItBig();
    ASSERT_FALSE(frame->IsFolded);
    form->RightToolBarButtons[3]->click();  // "Flashcards"
    EXPECT_FALSE(frame->isVisible());
    help->click();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->IsFolded);
    EXPECT_TRUE(frame->UnfoldButton->isVisible());
}

// With two panels the pad's "Quillo settings" brings the options to view as
// the "Options" button does, though the pad had their column.
TEST_F(SidePanelButtons, ThePadsSettingsItemShowsTheOptionsWithTwoPanels) {
    ASSERT_EQ(form->PanelsN, 2);
    form->RightToolBarButtons[2]->click();  // "Pad"
    pad::TQZ* qz = PadOf(*form);
    ASSERT_TRUE(qz && qz->isVisible());
    ASSERT_FALSE(form->Opts->isVisible());
    qz->QuilloOptionsMenu->findChild<QAction*>(QStringLiteral("QuilloOMSettings"))->trigger();
    EXPECT_TRUE(form->Opts->isVisible());
    EXPECT_TRUE(form->LeftToolBarButtons[3]->isChecked());
}

// The detailed help spread over the middle column, left for another frame,
// comes back spread with "Help".
TEST_F(SidePanelButtons, TheDetailedHelpComesBackSpread) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    QPushButton* help = form->LeftToolBarButtons[4];
    help->click();
    auto* frame = form->findChild<THelpForm*>();
    ASSERT_TRUE(frame);
    const QRect narrow = form->LeftFramesContainer->geometry();
    frame->ShowItBig();
    const QRect wide = form->LeftFramesContainer->geometry();
    ASSERT_GT(wide.width(), narrow.width());
    words()->click();
    EXPECT_EQ(form->LeftFramesContainer->geometry(), narrow);
    help->click();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(form->LeftFramesContainer->geometry(), wide);
    EXPECT_FALSE(frame->IsFolded);
}

// Arranging the columns restores a table greyed by a highlighting and
// brings an unfolded entry back to one column.
TEST_F(SidePanelButtons, ArrangingTheColumnsEndsHighlightingAndUnfolding) {
    form->EntrySizeButtonClick(3);
    ASSERT_EQ(form->Entry->UnfoldingLevel, 3);
    RadicalHighlightLayer& layer = form->RM->Layer;
    layer.GrayAll();
    layer.G(2, 1);
    layer.RemoveNormalHighlighting();
    ASSERT_TRUE(TableHighlighted);
    form->ArrangeLeftMidAndRight();
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_FALSE(TableHighlighted);
    EXPECT_TRUE(form->RightContainer->isVisible());
}

// The flashcard and group frames leave the table's search column beside
// them unless the glyphs are small (16, or 24 on a scaled screen); the
// table's own cells come back with "Table of radicals".
TEST_F(SidePanelButtons, FlashcardFramesLeaveTheSearchColumnUnlessTheGlyphsAreSmall) {
    const struct {
        int glyphs;
        double scale;
        bool wide;
    } cases[] = {{24, 1.0, false}, {48, 1.0, false}, {16, 1.0, true}, {24, 1.25, true}};
    QWidget* container = form->RightFramesContainer;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.glyphs << " px at " << c.scale);
        RadicalButtonSize = c.glyphs;
        WorkScale = c.scale;
        form->SetRadicalButtonSize();
        EXPECT_EQ(form->DrillPanelShouldBeWide(), c.wide);
        for (int button : {3, 4}) {  // "Flashcards", "Flashcard groups"
            SCOPED_TRACE(button == 3 ? "flashcards" : "groups");
            form->RightToolBarButtons[button]->click();
            QApplication::processEvents();
            QWidget* frame = form->RightBarFrame(button - 1);
            ASSERT_TRUE(frame && frame->isVisible());
            EXPECT_TRUE(form->RightToolBarButtons[button]->isChecked());
            const int searchColumnRight = form->RM->RadicalMenu->mapTo(container, QPoint(0, 0)).x() - 2;
            if (c.wide) {
                EXPECT_LE(frame->x(), 1);
                EXPECT_FALSE(form->RM->isVisible());
            } else {
                EXPECT_GE(frame->x(), searchColumnRight);
                EXPECT_LE(frame->geometry().right(), container->width());
                EXPECT_TRUE(form->RM->isVisible());
                EXPECT_TRUE(form->Reading->isVisible());
                EXPECT_FALSE(form->RM->RadicalMenu->isVisible());
                // A resized panel keeps the frame beside the column.
                container->resize(container->width() + 20, container->height());
                EXPECT_GE(frame->x(), searchColumnRight);
                EXPECT_EQ(frame->geometry().right(), container->width() - (button == 3 ? 3 : 10));
            }
            form->RightToolBarButtons[1]->click();  // "Table of radicals"
            EXPECT_TRUE(form->RM->isVisible());
            EXPECT_TRUE(form->RM->RadicalMenu->isVisible());
            EXPECT_FALSE(frame->isVisible());
        }
    }
}

}  // namespace
