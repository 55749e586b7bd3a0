#include "common/ProgramGlobals.h"
#include "settings/DisplayEnvironment.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/EntryTabWidget.h"
#include "entry/widgets/Entry.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/ControlGeometry.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>

namespace {

class LayoutTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        WorkAreaWidth = 1920;
        WorkAreaHeight = 1080;
        WorkAreaLeft = WorkAreaTop = 0;
        WorkScale = ScreenScale = 1.0;
        DefaultRadicalButtonSize = 16;
        RadicalButtonSize = 16;
        StartUpDone = true;
    }
    void TearDown() override { ResetProgramState(); }

    std::unique_ptr<TLookUp> makeForm(int panels, int glyph = 16) {
        RadicalButtonSize = glyph;
        auto f = std::make_unique<TLookUp>();
        f->PanelsN = panels;
        f->LayoutMode = panels == 1 ? 6 : (panels == 2 ? 4 : 3);
        f->show();
        f->SetRadicalButtonSize();
        f->ChangeLayoutMode(f->LayoutMode, false);
        return f;
    }
};

bool shown(const TLookUp& f, const QWidget* w) { return w->isVisibleTo(&f); }

TEST_F(LayoutTest, EachModeShowsItsPanels) {
    struct Case { int mode; bool left, middle, right; } cases[] = {
        {1, true, false, false}, {2, true, true, false}, {3, true, true, true},
        {4, false, true, true},  {5, false, true, false}, {6, false, false, true},
    };
    auto f = makeForm(3);
    // Each mode from each mode: what one mode hid, the next one shows again.
    for (const auto& from : cases)
    for (const auto& tc : cases) {
        f->ChangeLayoutMode(from.mode, false);
        f->ChangeLayoutMode(tc.mode, false);
        SCOPED_TRACE(std::to_string(from.mode) + " to " + std::to_string(tc.mode));
        EXPECT_EQ(shown(*f, f->LeftContainer), tc.left) << tc.mode;
        EXPECT_EQ(shown(*f, f->EntryTabControl), tc.middle) << tc.mode;
        EXPECT_EQ(shown(*f, f->LUR), tc.middle) << tc.mode;
        // Whole: the results with their heading and its buttons, the entry
        // with its heading and its button row.
        EXPECT_EQ(shown(*f, f->LURHeading), tc.middle) << tc.mode;
        EXPECT_EQ(shown(*f, f->LURButtonRow), tc.middle) << tc.mode;
        EXPECT_EQ(shown(*f, f->EntryHeadingLabel), tc.middle) << tc.mode;
        EXPECT_EQ(shown(*f, f->EntryButtonRow), tc.middle) << tc.mode;
        EXPECT_EQ(shown(*f, f->LeftToolBar), tc.left) << tc.mode;
        EXPECT_EQ(shown(*f, f->RightToolBar), tc.right) << tc.mode;
        EXPECT_EQ(shown(*f, f->RightContainer), tc.right) << tc.mode;
        // The strips lie only between open neighbours.
        EXPECT_EQ(shown(*f, f->LeftResizingStrip), tc.mode == 2 || tc.mode == 3) << tc.mode;
        EXPECT_EQ(shown(*f, f->RightResizingStrip), tc.mode == 3 || tc.mode == 4) << tc.mode;
    }
}

// A frame unfolded over the window hides the other columns: their toolbar
// buttons are released with them, and pressed again for the frames on view
// when the columns come back.
TEST_F(LayoutTest, HiddenColumnsReleaseTheirToolbarButtonsAndGetThemBack) {
    auto f = makeForm(3);
    auto pressed = [](const QList<QPushButton*>& buttons) {
        int n = 0;
        for (const QPushButton* b : buttons) n += b->isChecked() ? 1 : 0;
        return n;
    };
    const int left = pressed(f->LeftToolBarButtons), right = pressed(f->RightToolBarButtons);
    ASSERT_EQ(left, 1);
    ASSERT_EQ(right, 1);
    struct Case { int except; bool leftKept, rightKept; } cases[] = {{1, true, false}, {3, false, true}, {5, true, false}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.except);
        f->HideAllFrames(tc.except);
        EXPECT_EQ(pressed(f->LeftToolBarButtons), tc.leftKept ? left : 0);
        EXPECT_EQ(pressed(f->RightToolBarButtons), tc.rightKept ? right : 0);
        f->ShowAllFrames();
        EXPECT_EQ(pressed(f->LeftToolBarButtons), left);
        EXPECT_EQ(pressed(f->RightToolBarButtons), right);
    }
}

TEST_F(LayoutTest, ColumnsDoNotOverlapInModeThree) {
    for (bool swapped : {false, true}) {
        auto f = makeForm(3);
        if (swapped) {
            f->LeftAndRightSwapped = true;
            f->SwapPanels();
            f->ChangeLayoutMode(3, false);
            EXPECT_EQ(f->RM->parentWidget(), f->LeftContainer);
            EXPECT_EQ(f->PhD->parentWidget(), f->RightContainer);
        } else {
            EXPECT_EQ(f->RM->parentWidget(), f->RightContainer);
        }
        const QRect l = f->LeftContainer->geometry(), m = f->EntryTabControl->geometry(), r = f->RightContainer->geometry();
        EXPECT_LE(l.right(), m.left()) << swapped;
        EXPECT_LE(m.right(), r.left()) << swapped;
        EXPECT_LE(r.right() + 19, f->width() + 1) << swapped;
    }
}

TEST_F(LayoutTest, ModeButtons) {
    struct Case { int from, tag, to; } cases[] = {{2, 4, 5}, {4, 2, 5}, {5, 3, 4}, {5, -3, 2}, {4, -3, 3}, {3, 2, 2}};
    auto f = makeForm(3);
    for (const auto& tc : cases) {
        f->ChangeLayoutMode(tc.from, false);
        f->LayoutModeButtonClick(tc.tag);
        EXPECT_EQ(f->LayoutMode, tc.to) << tc.from << " " << tc.tag;
    }
}

// A start with the left column closed (modes 4 to 6, three panels) leaves
// it no width: opened later it takes the entry's width, whatever width it
// had before the start.
TEST_F(LayoutTest, LeftColumnClosedAtStartOpensAtTheEntrysWidth) {
    struct Case { int startMode, tag, opened; } cases[] = {{5, -3, 2}, {4, -3, 3}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.startMode);
        auto f = makeForm(3);
        f->LeftContainer->resize(f->EntryTabControl->width() + 137, f->LeftContainer->height());
        f->LayoutMode = tc.startMode;
        f->StartLayout();
        EXPECT_EQ(f->LeftContainer->width(), 0);
        f->LayoutModeButtonClick(tc.tag);
        ASSERT_EQ(f->LayoutMode, tc.opened);
        EXPECT_EQ(f->LeftContainer->width(), f->EntryTabControl->width());
    }
}

// A maximised start lays the columns out over the work area before the
// window takes it: the side column at its own width, the left (three
// panels) what is left, the side column 19 px from the right edge; two
// panels keep both side containers together 95 px from it.
TEST_F(LayoutTest, MaximisedStartPlacesTheColumnsOnTheWorkArea) {
    struct Case { int panels; double right, mid; int leftX, leftW, rightX; } cases[] = {
        {3, 500, 600, -1, 1920 - 500 - 600 - 38, 1920 - 500 - 19},
        {3, 420, 560, -1, 1920 - 420 - 560 - 38, 1920 - 420 - 19},
        {2, 500, 600, 1920 - 500 - 95, 500, 1920 - 500 - 95},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.panels);
        auto f = makeForm(tc.panels);
        f->RightPanelWidth = tc.right;
        f->MidPanelWidth = tc.mid;
        f->PlaceColumnsForMaximisedStart();
        EXPECT_EQ(f->RightFramesContainer->width(), int(tc.right));
        EXPECT_EQ(f->RightContainer->x(), tc.rightX);
        if (tc.panels == 2) {
            EXPECT_EQ(f->LeftContainer->x(), tc.leftX);
            EXPECT_EQ(f->LeftContainer->width(), tc.leftW);
        } else {
            EXPECT_EQ(f->LeftFramesContainer->width(), tc.leftW);
            EXPECT_EQ(f->EntryTabControl->x(), f->LeftContainer->x() + f->LeftContainer->width() + 7);
        }
    }
}

// Modes 2 and 4 bring a window that lies off the work area back onto it:
// centred when it is narrower than the area, its left edge never more than
// 20 px left of the area. A window inside the area stays where the mode put
// it: from mode 3, mode 2 keeps the left edge and mode 4 the right one.
TEST_F(LayoutTest, ModesTwoAndFourBringTheWindowBackOntoTheWorkArea) {
    struct Case { int areaLeft, startX, mode; bool centred; } cases[] = {
        {0, -100, 2, true},  {0, -1000, 4, true},   // starts far left of the area
        {0, 1800, 2, true},  {0, 1800, 4, true},    // ends beyond the area
        {0, -15, 2, false},  {0, 40, 4, false},     // within the allowance: stays
        {200, 150, 2, true}, {200, 190, 4, false},  // a work area that starts further right
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.areaLeft << " " << tc.startX << " mode " << tc.mode);
        WorkAreaLeft = tc.areaLeft;
        auto f = makeForm(3);
        f->ChangeLayoutMode(3, false);
        f->move(tc.startX, f->y());
        const int oldRight = f->x() + f->width();
        f->ChangeLayoutMode(tc.mode, false);
        ASSERT_LT(f->width(), WorkAreaWidth);
        if (tc.centred) EXPECT_EQ(f->x(), (WorkAreaWidth - f->width()) / 2);
        else if (tc.mode == 2) EXPECT_EQ(f->x(), tc.startX);
        else EXPECT_EQ(f->x() + f->width(), oldRight);
        EXPECT_GE(f->x(), WorkAreaLeft - 20);
        EXPECT_LE(f->x() + f->width(), WorkAreaWidth);
    }
}

TEST_F(LayoutTest, DefaultWidthByGlyphSize) {
    struct Case { int glyph; int mid; int window; } cases[] = {
        // R + mid + round(1.1 mid) + 38, with R = 413 and 558 for sizes 16 and 24.
        {16, 402, 413 + 402 + 442 + 38},
        {24, 474, 558 + 474 + 521 + 38},
        // Too wide for the work area: one table column less than the area.
        {48, -1, 1920 - 66},
    };
    for (const auto& tc : cases) {
        auto f = makeForm(3, tc.glyph);
        f->SetWindowWidth();
        if (tc.mid > 0) {
            EXPECT_EQ(int(f->MidPanelWidth), tc.mid) << tc.glyph;
        }
        EXPECT_EQ(f->width(), tc.window) << tc.glyph;
        EXPECT_EQ(f->x(), (1920 - f->width()) / 2) << tc.glyph;
    }
    auto two = makeForm(2);
    two->SetWindowWidth();
    EXPECT_EQ(two->width(), 413 + 402 + 19 + 9);
}

TEST_F(LayoutTest, StripsStopAtThePanelMinimums) {
    auto f = makeForm(3);
    f->LeftStripDrag(40);
    EXPECT_EQ(f->LeftPanelRatio,
              f->LeftContainer->width() / double(f->LeftContainer->width() + f->EntryTabControl->width()));
    f->LeftStripDrag(10000);
    EXPECT_EQ(f->EntryTabControl->width(), int(f->MidPanelMinimumWidth) - 6);
    f->LeftStripDrag(-10000);
    EXPECT_EQ(f->LeftContainer->width(), int(f->LeftPanelMinimumWidth) - 20);
    const int windowWidth = f->width();
    f->RightStripDrag(10000);
    EXPECT_EQ(f->RightContainer->width(), int(f->RightPanelMinimumWidthValue));
    f->RightStripDrag(-10000);
    EXPECT_EQ(f->EntryTabControl->width(), int(f->MidPanelMinimumWidth) - 6);
    EXPECT_EQ(f->width(), windowWidth);  // the window keeps its size
}

TEST_F(LayoutTest, WideningKeepsTheLeftMiddleRatio) {
    auto f = makeForm(3);
    f->LeftStripDrag(60);
    const double ratio = f->LeftPanelRatio;
    f->resize(f->width() + 200, f->height());
    const double now = f->LeftContainer->width() / double(f->LeftContainer->width() + f->EntryTabControl->width());
    EXPECT_NEAR(now, ratio, 0.01);
    EXPECT_GT(f->EntryTabControl->width() + f->LeftContainer->width(), 0);
}

}  // namespace

namespace {

TEST_F(LayoutTest, FewerPanelsShareTheSideColumn) {
    struct Case { int panels, mode, rightTab; bool side, middle; } cases[] = {
        {2, 4, 0, true, true}, {2, 5, 0, false, true}, {2, 6, 0, true, false},
        {1, 6, 0, true, false}, {1, 6, 4, false, true},  // one panel: the entry is a tab of the right toolbar
    };
    for (const auto& tc : cases) {
        auto f = makeForm(tc.panels);
        f->RightPanelTab = tc.rightTab;
        f->ChangeLayoutMode(tc.mode, false);
        const bool side = shown(*f, f->RightContainer) || shown(*f, f->LeftContainer);
        EXPECT_EQ(side, tc.side) << tc.panels << "/" << tc.mode << "/" << tc.rightTab;
        EXPECT_EQ(shown(*f, f->EntryTabControl), tc.middle) << tc.panels << "/" << tc.mode << "/" << tc.rightTab;
        if (tc.panels < 3 && side) {
            // Left and right frames share one column; only one of them shows.
            EXPECT_EQ(f->LeftContainer->x(), f->RightContainer->x());
            EXPECT_EQ(f->LeftContainer->width(), f->RightContainer->width());
            EXPECT_NE(shown(*f, f->LeftContainer), shown(*f, f->RightContainer));
        }
    }
}

// With one panel the entry is a tab of the right toolbar: pressing it brings
// the entry, and the results with their heading only when the user has not
// hidden them (the entry's heading then takes the results heading's place).
TEST_F(LayoutTest, OnePanelsKanjiTabKeepsResultsTheUserHid) {
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "results hidden" : "results shown");
        auto f = makeForm(1);
        if (hidden) f->HideLUR();
        ASSERT_NE(f->RightBarButton(4), nullptr);
        f->RightBarButton(0)->click();
        f->RightBarButton(4)->click();
        EXPECT_TRUE(shown(*f, f->EntryTabControl));
        EXPECT_TRUE(shown(*f, f->EntryHeadingLabel));
        EXPECT_EQ(shown(*f, f->LUR), !hidden);
        EXPECT_EQ(shown(*f, f->LURHeading), !hidden);
        EXPECT_EQ(shown(*f, f->LURButtonRow), !hidden);
    }
}

TEST_F(LayoutTest, SwappedSidesKeepTheirFramesInEveryMode) {
    auto f = makeForm(3);
    f->LeftAndRightSwapped = true;
    f->SwapPanels();
    for (int mode : {1, 2, 3, 4, 5, 6}) {
        f->ChangeLayoutMode(mode, false);
        EXPECT_EQ(f->RM->parentWidget(), f->LeftContainer) << mode;
        EXPECT_EQ(f->RightToolBarButtons[1]->parentWidget(), f->LeftToolBar) << mode;
        EXPECT_EQ(f->PhD->parentWidget(), f->RightContainer) << mode;
    }
    f->LeftAndRightSwapped = false;
    f->SwapPanels();
    EXPECT_EQ(f->RM->parentWidget(), f->RightContainer);
}

}  // namespace

namespace {

// A mode that opens the column of the radical table sizes the table to the
// side column's height, whatever the window's height made of it while the
// column was closed; the scroll box takes what the frame leaves between the
// strips, and the whole box with its bottom strip stays inside the frame.
TEST_F(LayoutTest, TheRadicalTableTakesTheSideColumnsHeight) {
    struct Case { int panels, from, to; bool swapped; } cases[] = {
        {3, 3, 2, false}, {3, 1, 2, false}, {3, 3, 2, true},  // swapped, mode 2 shows the table
        {2, 5, 4, false}, {2, 5, 6, false}, {1, 6, 6, false},
    };
    for (bool strips : {false, true})
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.panels << " panels, " << tc.from << " to " << tc.to
                                        << (tc.swapped ? " swapped" : "") << (strips ? ", both strips" : ""));
        auto f = makeForm(tc.panels);
        if (strips) f->RM->ChangeColumnNumbers(true);
        if (tc.swapped) {
            f->LeftAndRightSwapped = true;
            f->SwapPanels();
        }
        f->ChangeLayoutMode(tc.from, false);
        // A column lower than the table was drawn for.
        f->RightContainer->resize(f->RightContainer->width(), f->RightContainer->height() - 57);
        f->ChangeLayoutMode(tc.to, false);
        const int column = f->RightContainer->height();
        EXPECT_EQ(f->RM->height(), column - 2);
        const QRect box = f->RM->RadicalMenu->geometry();
        const int bottomStrip = strips ? f->RM->BottomDigitPanel->height() : 0;
        EXPECT_EQ(f->BottomDigitPanelHeight, bottomStrip);
        EXPECT_EQ(box.height(), f->RM->height() - box.y() - bottomStrip - 3);
        EXPECT_LE(box.y() + box.height() + bottomStrip, f->RM->height());
        EXPECT_LE(f->RM->y() + f->RM->height(), f->RM->parentWidget()->height());
    }
}

}  // namespace

namespace {

// Mode 2's hide button stands beside the show button at the top of the
// middle column, and goes under it while the results are hidden, where the
// entry's heading takes the results' row.
TEST_F(LayoutTest, ModeTwosHideButtonMakesWayForTheEntryHeading) {
    auto f = makeForm(3);
    f->ChangeLayoutMode(2, false);
    const QToolButton* show = f->LMRightShowButton;
    const QToolButton* hide = f->LMMidHideRightButton;
    for (bool hidden : {true, false, true}) {
        SCOPED_TRACE(hidden);
        if (hidden) f->HideLUR();
        else f->ShowLUR();
        ASSERT_TRUE(hide->isVisibleTo(f.get()));
        if (hidden) {
            EXPECT_EQ(hide->pos(), QPoint(show->x(), show->y() + show->height() + 3));
            // The heading in the results' row ends before the buttons.
            EXPECT_LE(f->EntryHeadingLabel->x() + f->EntryHeadingLabel->width(), show->x());
        } else {
            EXPECT_EQ(hide->pos(), QPoint(show->x() - hide->width() - 3, show->y()));
        }
        EXPECT_FALSE(hide->geometry().intersects(show->geometry()));
    }
}

// Widening the entry to two or three columns moves its heading to the left
// edge and the buttons with it, the same distance apart as before; the
// hidden results of two panels put the buttons at the column's right end.
TEST_F(LayoutTest, WidenedEntryMovesItsButtonsWithTheHeading) {
    const struct {
        int panels, mode, level;
    } cases[] = {{3, 3, 3}, {3, 3, 4}, {3, 4, 3}, {2, 4, 3}, {2, 5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panels << " panels, mode " << c.mode << ", level " << c.level);
        auto f = makeForm(c.panels);
        f->ChangeLayoutMode(c.mode, false);
        ASSERT_EQ(f->Entry->UnfoldingLevel, 2);
        const int distance = f->EntryButtonRow->x() - f->EntryHeadingLabel->x();
        f->EntrySizeButtonClick(c.level);
        ASSERT_EQ(f->Entry->UnfoldingLevel, c.level);
        EXPECT_EQ(f->EntryHeadingLabel->x(), 3);
        // Never past the tab control's right end.
        const int tabRight = f->EntryTabControl->x() + f->EntryTabControl->width();
        const int rowX = std::min(3 + distance, tabRight - 2 - f->EntryButtonRow->width());
        EXPECT_EQ(f->EntryButtonRow->x(), rowX);
        EXPECT_EQ(f->EntryButtonRow->y(), f->EntryHeadingLabel->y() - 2);
        // Arranged again (a renewal, a new size of the results) it stays.
        f->ArrangeAllEntryTabs(0);
        EXPECT_EQ(f->EntryButtonRow->x(), rowX);
    }
    auto f = makeForm(2);
    f->HideLUR();
    const int rowWidth = f->EntryButtonRow->width();
    f->EntrySizeButtonClick(3);
    EXPECT_EQ(f->EntryHeadingLabel->x(), 30);
    EXPECT_EQ(f->EntryButtonRow->x() + rowWidth, f->width() - 19 - 9);
}

// The bottom column numbers change heights only: the window takes 25 rows
// with the strip, the table's box and the side column follow, and the
// entry keeps its columns, the panels their places.
TEST_F(LayoutTest, ColumnNumbersChangeOnlyTheHeights) {
    const struct {
        int panels, mode, level;
    } cases[] = {{3, 3, 3}, {3, 3, 2}, {3, 4, 4}, {2, 4, 3}, {2, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panels << " panels, mode " << c.mode << ", level " << c.level);
        auto f = makeForm(c.panels);
        f->ChangeLayoutMode(c.mode, false);
        if (c.level != 2) f->EntrySizeButtonClick(c.level);
        const int T = c.panels < 3 ? f->ToolBarHeight + 2 : 0;
        const int width = f->width();
        const QRect entry = f->EntryTabControl->geometry(), right = f->RightContainer->geometry();
        const bool leftShown = f->LeftContainer->isVisibleTo(f.get());
        for (const bool both : {true, false, true}) {
            SCOPED_TRACE(both ? "on top and bottom" : "on top");
            f->RM->ChangeColumnNumbers(both);
            const int strip = both ? 15 : 0;
            EXPECT_EQ(f->BottomDigitPanelHeight, strip);
            EXPECT_EQ(f->height(), f->RadicalCellPitch * 25 + f->VerticalAllowance + T + strip + 2);
            EXPECT_EQ(f->Entry->UnfoldingLevel, c.level);
            EXPECT_EQ(f->width(), width);
            EXPECT_EQ(f->EntryTabControl->x(), entry.x());
            EXPECT_EQ(f->EntryTabControl->width(), entry.width());
            EXPECT_EQ(f->RightContainer->x(), right.x());
            EXPECT_EQ(f->LeftContainer->isVisibleTo(f.get()), leftShown);
            // The box and its bottom strip lie inside the table's frame, the
            // frame inside its column.
            const QRect box = f->RM->RadicalMenu->geometry();
            EXPECT_EQ(box.height(), f->TableBoxHeight);
            EXPECT_LE(box.y() + box.height() + (both ? f->RM->BottomDigitPanel->height() : 0), f->RM->height());
            EXPECT_LE(f->RM->y() + f->RM->height(), f->RightFramesContainer->height());
            EXPECT_EQ(f->RM->BottomDigitPanel->isVisibleTo(f->RM), both);
        }
    }
}

// A heading longer than the room beside the entry's buttons (the start
// kanji's "(randomly chosen)", longest in Russian) puts the buttons under it
// in every mode that shows the entry, whatever mode came before: the
// buttons never cover the heading.
TEST_F(LayoutTest, TheEntryButtonsNeverCoverTheHeading) {
    for (int language : {LangEnglish, LangRussian})
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(testing::Message() << "language " << language << (swapped ? " swapped" : ""));
        InterfaceLanguage = language;
        auto f = makeForm(3, 24);
        if (swapped) {
            f->LeftAndRightSwapped = true;
            f->SwapPanels();
        }
        f->RandomStartKanji = 2952;
        f->RandomStartHeading = true;
        // Written once, as at the start; the modes then move the columns.
        f->ShowEntryCaption(2952, 0);
        ASSERT_TRUE(f->RandomSuffixShown);
        for (int from : {1, 2, 3, 4, 5, 6})
        for (int to : {2, 3, 4, 5}) {
            f->ChangeLayoutMode(from, false);
            f->ChangeLayoutMode(to, false);
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            EXPECT_FALSE(f->EntryHeadingLabel->geometry().intersects(f->EntryButtonRow->geometry()));
            // Both lie over the entry's column.
            EXPECT_GE(f->EntryButtonRow->x(), f->EntryTabControl->x());
            EXPECT_LE(f->EntryButtonRow->x() + f->EntryButtonRow->width(),
                      f->EntryTabControl->x() + f->EntryTabControl->width());
        }
        // Widened to two or three columns the buttons go up beside the
        // heading: the heading stays whole ("(выбрана случа…" was cut).
        for (int mode : {3, 4})
        for (int level : {3, 4}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", level " << level);
            f->ChangeLayoutMode(mode, false);
            f->EntrySizeButtonClick(level);
            ASSERT_EQ(f->Entry->UnfoldingLevel, level);
            const QLabel* heading = f->EntryHeadingLabel;
            EXPECT_GE(heading->contentsRect().width(), heading->fontMetrics().horizontalAdvance(heading->text()))
                << heading->text().toStdString();
            EXPECT_FALSE(heading->geometry().intersects(f->EntryButtonRow->geometry()));
            EXPECT_LE(f->EntryButtonRow->x() + f->EntryButtonRow->width(),
                      f->EntryTabControl->x() + f->EntryTabControl->width());
            f->EntrySizeButtonClick(2);
        }
    }
}
}  // namespace

namespace {

// A window tiled to half the work area takes the panels that fit there (or
// the count the user chose for tiled windows) and gets its own layout back
// when it leaves; while tiled, the settings keep the layout from before.
TEST_F(LayoutTest, SnappedWindowTakesThePanelsThatFitAndGetsItsLayoutBack) {
    struct Case {
        int snapCount;  // key FS
        bool wideHalf;  // half the work area holds three panels
        int panels, mode;
    } cases[] = {
        {0, false, 2, 4}, {3, false, 2, 4}, {1, false, 1, 6}, {0, true, 3, 3}, {3, true, 3, 3}, {2, true, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FS " << c.snapCount << (c.wideHalf ? ", wide half" : ", narrow half"));
        WorkAreaWidth = 1920;
        auto f = makeForm(3);
        const double three = RightPanelMinimumWidth() + 1.5 * f->LeftPanelMinimumWidth + 1.3 * f->MidPanelMinimumWidth;
        if (c.wideHalf) WorkAreaWidth = 2 * int(three) + 100;
        ASSERT_EQ(WorkAreaWidth / 2 > three, c.wideHalf);
        f->Settings.SnapPanelCount = c.snapCount;
        // Moved, then resized: the resize pass notes the bounds the snap starts from.
        f->move(100, 50);
        f->resize(f->width(), f->height() - 1);
        const QRect normal = f->geometry();
        ASSERT_FALSE(f->IsWindowsSnap(true));

        f->setGeometry(0, 0, WorkAreaWidth / 2, WorkAreaHeight);
        ASSERT_TRUE(f->IsWindowsSnap(true));
        EXPECT_EQ(f->PanelsN, c.panels);
        EXPECT_EQ(f->LayoutMode, c.mode);
        EXPECT_EQ(f->PreSnapPanelCount, 3);
        EXPECT_LE(f->EntryTabControl->x() + f->EntryTabControl->width(), f->width());
        // A second pass of the same snap keeps what was saved before it.
        f->resize(f->width(), f->height() - 5);
        EXPECT_EQ(f->PreSnapPanelCount, 3);
        EXPECT_EQ(f->PreSnapLayoutMode, 3);
        f->StoreWindowSettings();
        EXPECT_EQ(f->Settings.PanelsN, 3);
        EXPECT_EQ(f->Settings.LayoutMode, 3);
        // The size the window had before the snap (where it stood is the
        // last place a resize saw, which this platform reports late).
        EXPECT_EQ(QSize(f->Settings.WindowWidth, f->Settings.WindowHeight), normal.size());

        f->setGeometry(normal);
        EXPECT_EQ(f->PanelsN, 3);
        EXPECT_EQ(f->LayoutMode, 3);
        EXPECT_EQ(f->PreSnapPanelCount, 0);
        EXPECT_TRUE(shown(*f, f->LeftContainer));
        EXPECT_TRUE(shown(*f, f->RightContainer));
        EXPECT_LE(f->EntryTabControl->x() + f->EntryTabControl->width(), f->RightContainer->x());
        // The left column does not keep the joined side column's width.
        EXPECT_NEAR(f->width(), normal.width(), 10);
        f->StoreWindowSettings();
        EXPECT_EQ(f->Settings.WindowWidth, f->width());
    }
}

}  // namespace

namespace {

// In one column the entry's tabs share one width: the heading's, with the
// left reserve the layout buttons take from the results' row while the
// results are hidden, shared by the six tabs. A share too narrow for the
// captions grows to the widest caption when the column holds that, else
// each tab keeps its caption's width: no caption is cut.
TEST_F(LayoutTest, EntryTabsShareTheHeadingsWidth) {
    struct Case {
        int panels, mode;
        bool resultsHidden;
        int leftReserve;
    } cases[] = {
        {3, 3, false, 0}, {3, 2, true, 0}, {3, 4, false, 0}, {3, 4, true, 49},
        {2, 4, true, 27}, {3, 5, true, 27}, {2, 5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panels << " panels, mode " << c.mode << (c.resultsHidden ? ", hidden" : ""));
        auto f = makeForm(c.panels);
        f->ChangeLayoutMode(c.mode, false);
        if (c.resultsHidden) f->HideLUR();
        ASSERT_TRUE(f->EntryTabControl->isVisibleTo(f.get()));
        auto* bar = dynamic_cast<EntryTabBar*>(f->EntryTabControl->tabBar());
        ASSERT_TRUE(bar);
        const int n = bar->count();
        ASSERT_GT(n, 1);
        int widest = 0;
        for (int i = 0; i < n; ++i) widest = std::max(widest, bar->CaptionWidth(i));
        const int share = (f->EntryHeadingLabel->width() + c.leftReserve - 2) / n;
        const bool even = share >= widest || f->EntryTabControl->width() / n >= widest;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(bar->tabRect(i).width(), even ? std::max(share, widest) : bar->CaptionWidth(i)) << i;
            EXPECT_GE(bar->tabRect(i).width(), bar->CaptionWidth(i)) << "caption cut";
        }
    }
    // Captions short enough for the heading's share take just that share.
    auto f = makeForm(3);
    auto* bar = dynamic_cast<EntryTabBar*>(f->EntryTabControl->tabBar());
    ASSERT_TRUE(bar);
    const QStringList captions = [&] {
        QStringList c;
        for (int i = 0; i < bar->count(); ++i) c << bar->tabText(i);
        return c;
    }();
    for (int i = 0; i < bar->count(); ++i) bar->setTabText(i, QStringLiteral("%1").arg(i));
    f->ArrangeAllEntryTabs(0);
    QCoreApplication::processEvents();
    const int share = (f->EntryHeadingLabel->width() - 2) / bar->count();
    ASSERT_GT(share, bar->CaptionWidth(0));
    for (int i = 0; i < bar->count(); ++i) EXPECT_EQ(bar->tabRect(i).width(), share) << i;
    for (int i = 0; i < bar->count(); ++i) bar->setTabText(i, captions[i]);
}

// The radical frames of the left column take its width less 20 and their
// texts for that width whenever the column is arranged: the closed second
// frame and frames under a panel not on view too, not only once shown.
TEST_F(LayoutTest, EveryRadicalFrameTakesTheLeftColumnsWidth) {
    auto f = makeForm(3);
    auto* panels = qobject_cast<RadInfoPanels*>(f->RInf);
    ASSERT_NE(panels, nullptr);
    TRadInfo* first = panels->NewRInf(0);
    TRadInfo* second = panels->NewRInf(1);
    ASSERT_FALSE(panels->SecondPanelOpen());
    ASSERT_FALSE(f->RInf->isVisible());
    for (const int column : {560, 400, 600}) {
        SCOPED_TRACE(column);
        f->LeftFramesContainer->resize(column, f->LeftFramesContainer->height());
        f->ArrangeLeftPanel();
        for (TRadInfo* frame : {first, second}) {
            EXPECT_EQ(frame->width(), column - 20);
            EXPECT_EQ(frame->TheCaption2->text(), column - 20 > 460 ? QStringLiteral("randomly chosen from the table")
                                                                     : QStringLiteral("(randomly chosen)"));
        }
    }
}

}  // namespace

