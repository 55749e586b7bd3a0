// The main window's columns: the layout controls and the layout modes. Lengths
// are the window's logical pixels; 19 is the allowance for the window frame
// in every width formula. Widths and arrangement are in LookUpArrangement.cpp,
// the resize handler and the resizing strips in LookUpResize.cpp.
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/LookUpLayoutParts.h"
#include "mainwindow/widgets/EntryTabWidget.h"

#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"

#include "mainwindow/InterfaceTexts.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalWindowLayout.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"

#include "settings/DisplayEnvironment.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/ControlGeometryWidgets.h"
#include "data/SmartCursor.h"
#include "data/ProgramState.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
QToolButton* layoutButton(QWidget* parent, const char* name, int tag) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("Tag", tag);
    b->resize(21, 21);
    b->hide();
    return b;
}
}  // namespace

void TLookUp::buildLayoutControls() {
    QWidget* c = centralWidget();
    LMLeftHideButton = layoutButton(c, "LMLeftHideButton", 4);
    LMMidShowLeftButton = layoutButton(c, "LMMidShowLeftButton", 2);
    LMMidHideRightButton = layoutButton(c, "LMMidHideRightButton", 1);
    LMRightShowButton = layoutButton(c, "LMRightShowButton", 3);
    LMRightHideButton = layoutButton(c, "LMRightHideButton", 2);
    LMLeftShowButton = layoutButton(c, "LMLeftShowButton", -3);
    LMMidHideLeftButton = layoutButton(c, "LMMidHideLeftButton", 6);
    LMMidShowRightButton = layoutButton(c, "LMMidShowRightButton", 4);
    LMLeftHideButton->setText(QStringLiteral("«"));
    LMMidShowLeftButton->setText(QStringLiteral("»"));
    // Beside the middle panel's right edge: folding it goes left, opening the
    // right panel goes right.
    LMMidHideRightButton->setText(QStringLiteral("«"));
    LMRightShowButton->setText(QStringLiteral("»"));
    LMRightHideButton->setText(QStringLiteral("»"));
    LMLeftShowButton->setText(QStringLiteral("»"));
    LMMidHideLeftButton->setText(QStringLiteral("«"));
    LMMidShowRightButton->setText(QStringLiteral("»"));
    for (QToolButton* b : {LMLeftHideButton, LMMidShowLeftButton, LMMidHideRightButton, LMRightShowButton,
                           LMRightHideButton, LMLeftShowButton, LMMidHideLeftButton, LMMidShowRightButton})
        connect(b, &QToolButton::clicked, this, [this, b] { LayoutModeButtonClick(b->property("Tag").toInt()); });
    LURButtonRow = new QFrame(LURHeading);
    LURButtonRow->setObjectName(QStringLiteral("LURButtonRow"));
    LURButtonRow->resize(120, 22);
    EntryButtonRow = new QFrame(c);
    EntryButtonRow->setObjectName(QStringLiteral("EntryButtonRow"));
    EntryButtonRow->resize(150, 22);
    RadicalMenu = RM->RadicalMenu;
    for (QFrame** s : {&LeftResizingStrip, &RightResizingStrip}) {
        *s = new QFrame(c);
        (*s)->setCursor(Qt::SizeHorCursor);
        (*s)->installEventFilter(this);
        (*s)->hide();
    }
    LeftResizingStrip->setObjectName(QStringLiteral("LeftResizingStrip"));
    RightResizingStrip->setObjectName(QStringLiteral("RightResizingStrip"));
    LeftFramesContainer = LeftContainer;
    RightFramesContainer = RightContainer;
    LeftFramesToolBar = LeftToolBar;
    RightFramesToolBar = RightToolBar;
    LeftToolBar->resize(400, ToolBarHeight);
    RightToolBar->resize(400, ToolBarHeight);
    LeftToolBar->move(3, 3);
    RightToolBar->move(3, 3);
    LURHeading->resize(400, 22);
    LUR->resize(400, 120);
    EntryHeadingLabel->resize(300, 20);
}

double TLookUp::rightBase() const { return RightPanelMinimumWidth(); }

void TLookUp::setWidthQuietly(int w) {
    const bool was = ResizeHandlingOn;
    ResizeHandlingOn = false;
    resize(std::max(w, 100), height());
    ResizeHandlingOn = was;
}

void TLookUp::setHeightQuietly(int h) {
    const bool was = ResizeHandlingOn;
    ResizeHandlingOn = false;
    resize(width(), std::max(h, 100));
    ResizeHandlingOn = was;
}

void TLookUp::windowWidthKeepingRightEdge(int w, bool keepRightEdge) {
    const int oldRight = x() + width();
    setWidthQuietly(w);
    if (keepRightEdge) move(oldRight - width(), y());
}

void TLookUp::ReturnFocusToBox() {
    auto* words = static_cast<words::TPhonDict*>(PhD);
    QWidget* box = nullptr;
    switch (FocusedBoxCode) {
    case 1: box = SearchBoxes->Reading; break;
    case 2: box = SearchBoxes->Meaning; break;
    case 3: box = SearchBoxes->StrokesNumber; break;
    case 4: box = words ? words->Meaning : nullptr; break;
    case 5: box = words ? words->Reading : nullptr; break;
    default: break;
    }
    if (box) box->setFocus();
}

void TLookUp::placementCheck() {
    const int areaLeft = WorkAreaLeft;
    if (x() < areaLeft - 20 || x() + width() > WorkAreaWidth) {
        if (width() < WorkAreaWidth) move((WorkAreaWidth - width()) / 2, y());
        else SetDefaultWindowWidth();
    }
    if (x() < areaLeft - 20) move(areaLeft, y());
}

double TLookUp::EntryButtonLayoutWidth() const { return EntryButtonRow ? EntryButtonRow->width() : 0; }

double TLookUp::WordDictionaryWidth() const {
    // The left column needs room for the word dictionary: its meaning label,
    // its edit boxes and its "Kanji => Words" box. The box has a row of its
    // own here, under the label and the boxes, so that room is the panel's
    // own layout minimum (and 2 for the container's border); the 120 the
    // minimum adds for the edit boxes are already inside it.
    return PhD ? std::max(0, PhD->minimumSizeHint().width() + 2 - 120) : 0;
}

void TLookUp::SetPanelMinimumWidths() {
    const PanelMinimumWidths m = ComputePanelMinimumWidths(EntryButtonLayoutWidth(), RightPanelMinimumWidth(),
                                                           DefaultRadicalButtonSize, RadicalButtonSize,
                                                           WordDictionaryWidth(), LRSwapped());
    LeftPanelMinimumWidth = m.left;
    MidPanelMinimumWidth = m.mid;
    RightPanelMinimumWidthValue = m.right;
}

void TLookUp::SetBasicWidthFromTabs(double w) {
    SetBasicWidth(rnd(w), RadicalTableBaseWidth, RadicalCellWidth());
    // The tabs took their width before the cell count changed with it.
    if (MF) MF->SetSizes();
}

void TLookUp::ShowOrHideEntry(bool show, bool withResults) {
    const bool entry = show && !EntryIsHidden;
    EntryTabControl->setVisible(entry);
    EntryHeadingLabel->setVisible(entry);
    EntryButtonRow->setVisible(entry);
    if (!withResults) return;
    const bool results = show && !LURisHidden;
    // The button row goes with its heading; only hiding the results hides it alone.
    LURHeading->setVisible(results);
    if (results) LURButtonRow->show();
    LUR->setVisible(results);
}

// ------------------------------------------------------------------ layout modes

void TLookUp::LayoutModeButtonClick(int tag) {
    int LM = tag;
    if ((LayoutMode == 2 && LM == 4) || (LayoutMode == 4 && LM == 2)) LM = 5;
    else if (LayoutMode == 5 && LM == 3) LM = 4;
    else if (LayoutMode == 5 && LM == -3) LM = 2;
    else if (LM == -3) LM = 3;
    // The side frames open now come back when their side opens again.
    if (LayoutMode != 5) RememberPressedButtonOnBars();
    ChangeLayoutMode(LM, false);
}

void TLookUp::StartLayout() {
    if (PanelsN == 1) {
        LayoutMode = 6;
        ShouldBeMaximized = false;
    } else if (PanelsN == 2 && LayoutMode != 5 && LayoutMode != 6) {
        LayoutMode = 4;
    }
    if (LRSwapped()) SwapPanels();
    // Three columns as the last run left them are already placed for the
    // window's bounds; the layout step shows their buttons and strips.
    m_keepStartBounds = LayoutMode == 3 && !LRSwapped() && !ScreenDefaultsRestored && !AutoWindowGeometry;
    ChangeLayoutMode(LayoutMode, false);
    m_keepStartBounds = false;
    // A left column closed at the start opens at the entry's width.
    if (PanelsN == 3 && LayoutMode >= 4) setW(LeftContainer, 0);
}

void TLookUp::PlaceColumnsForMaximisedStart() {
    setW(RightFramesContainer, RightPanelWidth);
    if (PanelsN == 2) {
        setW(LeftContainer, RightPanelWidth);
        setX(RightContainer, WorkAreaWidth - RightContainer->width() - 95);
        setX(LeftContainer, RightContainer->x());
    } else {
        setW(LeftFramesContainer, WorkAreaWidth - RightPanelWidth - MidPanelWidth - 19 - 19);
        setX(EntryTabControl, right(LeftContainer) + 7);
        setX(RightContainer, WorkAreaWidth - RightContainer->width() - 19);
    }
}

// The columns take the work area's width before the window does, so that
// the arrangement after it starts from them.
void TLookUp::MaximisedStart() {
    PlaceColumnsForMaximisedStart();
    IsActuallyMaximized = true;
    showMaximized();
    ArrangeLeftMidAndRight();
    IsActuallyMaximized = ShouldBeMaximized = false;
}

void TLookUp::ChangeLayoutMode(int LM, bool WindowIsSnapped) {
    if (isMaximized()) showNormal();
    // Two panels on a work area too narrow for both columns at their
    // minimum widths: one column at a time, the other one a click away.
    if (PanelsN == 2 && LM == 4 && !TwoPanelColumnsFit(WorkAreaWidth, {LeftPanelMinimumWidth, MidPanelMinimumWidth, 0}))
        LM = LayoutMode == 6 ? 5 : 6;
    // Whatever is unfolded over the other columns folds back first: the
    // columns below are placed for folded frames only.
    if (Entry && Entry->UnfoldingLevel > 2) EntrySizeButtonClick(2);
    if (auto* words = static_cast<words::TPhonDict*>(PhD); words && words->Results && words->Results->columns() > 1)
        words->Results->ResizePhonDict(2);
    static_cast<TUnfoldedRes*>(UnR)->MinimizeButtonClick();
    LayoutMode = LM;
    HideNoResultsRectangle();
    if (words::TOneTangoForm* card = WordPopupOf(*this)) card->hide();
    if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
    ResizeHandlingOn = false;
    const bool leftShowWasVisible = LMLeftShowButton->isVisibleTo(this);
    const bool leftHideWasVisible = LMLeftHideButton->isVisibleTo(this);
    const bool midShowRightWasVisible = LMMidShowRightButton->isVisibleTo(this);
    // The entry's button row keeps its place relative to the tab control when the columns move.
    const int rowOffset = EntryButtonRow->x() - EntryTabControl->x();
    auto showOnly = [&](std::initializer_list<QToolButton*> shown) {
        for (QToolButton* b : {LMLeftHideButton, LMMidShowLeftButton, LMMidHideRightButton, LMRightShowButton,
                               LMRightHideButton, LMLeftShowButton, LMMidHideLeftButton, LMMidShowRightButton})
            b->setVisible(std::find(shown.begin(), shown.end(), b) != shown.end());
    };

    if (PanelsN > 1) {
        setY(LURHeading, 2);
        setY(LUR, bottom(LURHeading) + 4);
        setY(EntryHeadingLabel, bottom(LUR) + 10);
        // The entry's button row and tabs stay under their heading.
        setY(EntryButtonRow, EntryHeadingLabel->y() - 2);
        const int tabY = rnd(bottom(EntryHeadingLabel) + 3);
        EntryTabControl->setGeometry(EntryTabControl->x(), tabY, EntryTabControl->width(),
                                     std::max(0, EntryTabControl->y() + EntryTabControl->height() - tabY));
        if (!(PanelsN == 2 && (LM == 4 || LM == 6))) {
            RightContainer->setVisible(LM == 3 || LM == 4 || LM == 6);
            LeftContainer->setVisible(LM == 1 || LM == 2 || LM == 3);
            RightToolBar->setVisible(RightContainer->isVisibleTo(this));
            LeftToolBar->setVisible(LeftContainer->isVisibleTo(this));
        }
    }

    switch (LM) {
    case 1:
        showOnly({LMMidShowLeftButton});
        LeftContainer->move(3, rnd(bottom(RightToolBar) + 3));
        LeftToolBar->move(LeftToolBar->x(), RightToolBar->y());
        LMMidShowLeftButton->move(rnd(NormalLeftContainerRight > 0 ? NormalLeftContainerRight - LMMidShowLeftButton->width()
                                                                  : right(LeftContainer) - LMMidShowLeftButton->width()),
                                  LeftToolBar->y());
        setWidthQuietly(rnd(right(LeftContainer) + 19));
        HideAllFrames(1);
        LURHeading->hide();
        RightToolBar->hide();
        break;
    case 2:
        showOnly({LMLeftHideButton, LMMidHideRightButton, LMRightShowButton});
        LeftToolBar->move(LeftToolBar->x(), RightToolBar->y());
        LeftContainer->move(3, rnd(bottom(LeftToolBar) + 3));
        setH(LeftContainer, RightContainer->height());
        fitTableToSideColumn(*this);
        if (LeftContainer->width() < 10) setW(LeftContainer, EntryTabControl->width());
        ArrangeLeftPanel();
        setX(EntryTabControl, right(LeftContainer) + 7);
        setX(EntryHeadingLabel, EntryTabControl->x());
        setX(LUR, EntryTabControl->x());
        LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LURHeading->y());
        placeMidHideRightButton(*this);
        windowWidthKeepingRightEdge(rnd(right(EntryTabControl) + 19), leftShowWasVisible);
        LMLeftShowButton->hide();
        placementCheck();
        HideAllFrames(5);
        setX(EntryButtonRow, width() - 19 - EntryButtonRow->width() - 2);
        // The heading and the button row are placed together: a heading too
        // long for the room beside the buttons has them under it.
        ArrangeAllEntryTabs(0);
        if (!LURisHidden) ArrangeLURHeading();
        RightToolBar->hide();
        break;
    case 3: {
        showOnly({LMLeftHideButton, LMRightHideButton});
        const double sum = LeftContainer->width() + EntryTabControl->width() + RightContainer->width() + 38;
        if (!WindowIsSnapped && !m_keepStartBounds && sum > WorkAreaWidth - RadicalCellWidth()) {
            LayoutRefreshPending = true;
            SetDefaultWindowWidth(true);
        }
        LeftToolBar->move(LeftToolBar->x(), RightToolBar->y());
        LeftContainer->move(3, rnd(bottom(LeftToolBar) + 3));
        RightContainer->move(RightContainer->x(), rnd(bottom(RightToolBar) + 3));
        if (LeftContainer->width() < 10) setW(LeftContainer, EntryTabControl->width());
        if (LRSwapped() && LeftContainer->width() < rightBase()) setW(LeftContainer, rightBase());
        ArrangeLeftPanel();
        setX(EntryTabControl, right(LeftContainer) + 7);
        setX(EntryHeadingLabel, EntryTabControl->x());
        setX(LUR, EntryTabControl->x());
        setX(EntryButtonRow, EntryTabControl->x() + rowOffset);
        setX(RightContainer, right(EntryTabControl) + 7);
        const int w = rnd(right(RightContainer) + 19);
        if (WindowIsSnapped) {
            setWidthQuietly(w);
            if (x() + width() > WorkAreaWidth && width() < WorkAreaWidth) move(WorkAreaWidth - width(), y());
        } else {
            windowWidthKeepingRightEdge(w, leftShowWasVisible);
            if (!m_keepStartBounds && (x() + width() > WorkAreaLeft + WorkAreaWidth || x() < WorkAreaLeft - 20)) {
                SetDefaultWindowWidth(true);
            }
        }
        LMLeftShowButton->hide();
        ArrangeRightPanel();
        ShowAllFrames();
        // The columns follow each other from the left edge, whatever gave
        // the side columns their widths above.
        if (rnd(right(LeftContainer)) + 7 != EntryTabControl->x() || rnd(right(EntryTabControl)) + 7 != RightContainer->x()) {
            setX(RightContainer, right(LeftContainer) + 7 + EntryTabControl->width() + 7);
            ArrangeAllEntryTabs(0);
            setWidthQuietly(rnd(right(RightContainer) + 19));
        }
        // The entry's heading and button row are placed together (the
        // buttons under a heading too long for the room beside them).
        if (!WindowIsSnapped) ArrangeAllEntryTabs(0);
        setX(LUR, EntryTabControl->x());
        if (!LURisHidden) ArrangeLURHeading();
        RightToolBar->show();
        setX(RightToolBar, RightContainer->x());
        LMLeftHideButton->move(3, LeftToolBar->y());
        LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), RightToolBar->y());
        break;
    }
    case 4: {
        showOnly({LMMidHideLeftButton, LMRightHideButton});
        if (PanelsN == 3) LMLeftShowButton->show();
        if (EntryTabControl->width() + RightContainer->width() + 9 > WorkAreaWidth - RadicalCellWidth() && !ShouldBeMaximized) {
            SetDefaultWindowWidth(true);
        }
        setX(EntryTabControl, 3);
        setX(EntryHeadingLabel, 3);
        setX(LUR, 3);
        setX(RightContainer, right(EntryTabControl) + 7);
        // Coming from mode 6 the row ends before the right column, else it moves with the tabs.
        if (midShowRightWasVisible) setX(EntryButtonRow, RightContainer->x() - 9 - EntryButtonRow->width());
        else setX(EntryButtonRow, EntryTabControl->x() + rowOffset);
        if (PanelsN == 2) LMMidHideLeftButton->move(LUR->x(), LURHeading->y());
        else {
            LMLeftShowButton->move(LUR->x(), LURHeading->y());
            LMMidHideLeftButton->move(LMLeftShowButton->x() + LMLeftShowButton->width() + 3, LURHeading->y());
        }
        ArrangeLURHeading();
        LUR->setVisible(!LURisHidden);
        LURHeading->setVisible(!LURisHidden);
        ShowOrHideEntry(!EntryIsHidden);
        setX(RightContainer, right(EntryTabControl) + 7);
        setX(RightToolBar, RightContainer->x());
        if (!WindowIsSnapped) {
            windowWidthKeepingRightEdge(rnd(right(RightContainer) + 19), leftHideWasVisible || midShowRightWasVisible);
            if (!ShouldBeMaximized) placementCheck();
        }
        LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), RightToolBar->y());
        if (PanelsN == 2) {
            LeftToolBar->setGeometry(RightContainer->x(), rnd(bottom(RightToolBar) + 3), RightContainer->width(), ToolBarHeight);
            LeftToolBar->show();
            RightToolBar->show();
            RightContainer->move(RightContainer->x(), rnd(bottom(LeftToolBar) + 3));
            LeftContainer->setGeometry(RightContainer->geometry());
            fitTableToSideColumn(*this);
            ArrangeLeftPanel();
            LeftContainer->hide();
            RightContainer->hide();
            ShowLeftOrRightContainer();
        } else {
            RightContainer->move(RightContainer->x(), rnd(bottom(RightToolBar) + 3));
            RightContainer->show();
            RightToolBar->show();
        }
        // The entry's heading and button row share their line or stand one
        // under the other, as the heading's length asks.
        ArrangeAllEntryTabs(0);
        break;
    }
    case 5: {
        showOnly({LMRightShowButton});
        if (PanelsN == 3) LMLeftShowButton->show();
        setX(EntryTabControl, 3);
        setX(EntryHeadingLabel, 3);
        setX(EntryButtonRow, EntryTabControl->x() + rowOffset);
        setX(LUR, 3);
        LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LURHeading->y());
        LMLeftShowButton->move(LUR->x(), LURHeading->y());
        LMMidHideLeftButton->move(LMLeftShowButton->x() + LMLeftShowButton->width() + 3, LURHeading->y());
        LeftContainer->hide();
        RightContainer->hide();
        LeftToolBar->hide();
        RightToolBar->hide();
        // The middle alone takes at least its minimum width (a narrow work
        // area left it less beside the side column), and no more than the
        // work area holds: below its minimum the entry's buttons go under
        // the heading.
        const int room = WorkAreaWidth - 22;
        const int least = std::min(rnd(MidPanelMinimumWidth), room);
        const bool widened = EntryTabControl->width() < least || EntryTabControl->width() > room;
        if (widened) {
            setW(EntryTabControl, EntryTabControl->width() > room ? room : least);
            setW(LUR, EntryTabControl->width());
            SetBasicWidthFromTabs(EntryTabControl->width());
            setX(EntryButtonRow, EntryTabControl->x() + rowOffset);
            LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LURHeading->y());
        }
        // The heading and the buttons are placed for the middle's width
        // here: the side column had them placed for a narrower one.
        SetBasicWidthFromTabs(EntryTabControl->width());
        ArrangeAllEntryTabs(0);
        if (!LURisHidden) ArrangeLURHeading();
        LUR->setVisible(!LURisHidden);
        LURHeading->setVisible(!LURisHidden);
        ShowOrHideEntry(!EntryIsHidden);
        windowWidthKeepingRightEdge(rnd(right(EntryTabControl) + 19), leftHideWasVisible);
        // A window as wide as the work area starts at its left edge.
        if (widened && x() + width() > WorkAreaLeft + WorkAreaWidth && width() <= WorkAreaWidth)
            move(WorkAreaLeft + WorkAreaWidth - width(), y());
        if (widened) placementCheck();
        break;
    }
    case 6:
        showOnly({});
        if (PanelsN > 1) LMMidShowRightButton->show();
        HideAllFrames(3);
        RightContainer->move(3, RightContainer->y());
        LMMidShowRightButton->move(3, RightToolBar->y());
        setX(RightToolBar, PanelsN == 1 ? 3 : 3 + LMMidShowRightButton->width() + 3);
        if (PanelsN == 3) {
            RightContainer->move(3, rnd(bottom(RightToolBar) + 3));
        } else {
            LeftToolBar->setGeometry(RightToolBar->x(), rnd(bottom(RightToolBar) + 3), RightToolBar->width(), ToolBarHeight);
            LeftToolBar->show();
            RightToolBar->show();
            RightContainer->move(3, rnd(bottom(LeftToolBar) + 3));
            LeftContainer->setGeometry(RightContainer->geometry());
            fitTableToSideColumn(*this);
            // The left frames take the side column's size now: the start's
            // first resize comes before the start is done and lays out nothing.
            ArrangeLeftPanel();
            LeftContainer->hide();
            RightContainer->hide();
            ShowLeftOrRightContainer();
            if (PanelsN == 1) {
                for (QWidget* w : {static_cast<QWidget*>(EntryTabControl), static_cast<QWidget*>(EntryHeadingLabel),
                                   static_cast<QWidget*>(LUR)})
                    w->setGeometry(3, w->y(), RightContainer->width(), w->height());
                setY(LURHeading, bottom(LeftToolBar) + 5);
                setY(LUR, bottom(LURHeading) + 4);
                setY(EntryHeadingLabel, bottom(LUR) + 5);
                ArrangeLURHeading();
                ArrangeAllEntryTabs(1);
                const bool entryTab = RightPanelTab == 4;
                ShowOrHideEntry(entryTab, true);
                if (entryTab) {
                    RightContainer->hide();
                    LeftContainer->hide();
                }
            }
        }
        RightToolBar->show();
        if (!WindowIsSnapped) windowWidthKeepingRightEdge(rnd(right(RightContainer) + 19), true);
        break;
    default:
        break;
    }

    // Common end. The extra entries follow their columns; a column they lost closes them.
    AdjustExtraEntrySize();
    if (PanelsN < 3 && ExtraEntryShown(1)) ExtraEntryCloseButtonClick(1);
    if (PanelsN < 2 && ExtraEntryShown(2)) ExtraEntryCloseButtonClick(2);
    // A shown extra entry goes with the column it covers.
    for (int e = 1; e <= 2; ++e)
        if (ExtraEntryShown(e) && !(e == 1 ? LeftContainer : RightContainer)->isVisibleTo(this))
            ExtraEntryLayout[e - 1]->hide();
    AlignWordHistory(*this);
    if (LM <= 3 || (PanelsN == 2 && LM != 5)) ArrangeLeftToolBar();
    // Swapped, the left toolbar holds the right frames' buttons and takes its width from them.
    if (LRSwapped() && LM <= 3) ArrangeRightToolBar();
    LeftResizingStrip->setVisible(LM == 2 || LM == 3);
    RightResizingStrip->setVisible(LM == 3 || LM == 4);
    if (LeftResizingStrip->isVisibleTo(this)) ArrangeLeftResizingStrip();
    if (RightResizingStrip->isVisibleTo(this)) ArrangeRightResizingStrip();
    ResizeHandlingOn = true;
    LayoutRefreshPending = false;
    if (!WindowIsSnapped) {
        LastWindowWidth = width();
        LastWindowHeight = height();
        LastWindowLeft = x();
        LastWindowTop = y();
    }
    NormalWindowLeft = x();
    NormalWindowTop = y();
    NormalWindowWidth = width();
    NormalWindowHeight = height();
    EnableUnfoldingButtons();
}

void TLookUp::EnableWordColumnButtons() {
    auto* words = static_cast<words::TPhonDict*>(PhD);
    if (!words || !words->Results) return;
    words::WordResults* r = words->Results;
    // The list's own rule (not the shown count, not in plain text, not under
    // its history) within the panels' one.
    r->ColumnsAllowed = PanelsN;
    r->EnableColumnButtons();
}

void TLookUp::EnableUnfoldingButtons() {
    // What widens over other columns needs those columns.
    BiggerEntryButton->setEnabled(PanelsN > 1);
    MaximizeEntryButton->setEnabled(PanelsN == 3);
    EnableWordColumnButtons();
    static_cast<TUnfoldedRes*>(UnR)->MaximizeButton->setEnabled(PanelsN > 1);
    if (THelpForm* help = helpframe::FrameOf(*this)) help->UnfoldButton->setEnabled(PanelsN > 1);
}

void TLookUp::SwapPanels() {
    const int lw = LeftFramesContainer->width();
    setW(LeftFramesContainer, RightFramesContainer->width());
    setW(RightFramesContainer, lw);
    if (LRSwapped()) {
        LeftFramesContainer = RightContainer;
        RightFramesContainer = LeftContainer;
        LeftFramesToolBar = RightToolBar;
        RightFramesToolBar = LeftToolBar;
    } else {
        LeftFramesContainer = LeftContainer;
        RightFramesContainer = RightContainer;
        LeftFramesToolBar = LeftToolBar;
        RightFramesToolBar = RightToolBar;
    }
    // A new parent hides a widget and puts it on top: each frame keeps
    // whether it showed, and the frames keep their order one over another.
    auto moveFrames = [](std::vector<QFrame*> frames, QFrame* to) {
        QWidget* from = frames.front()->parentWidget();
        if (from) {
            const QObjectList order = from->children();
            std::stable_sort(frames.begin(), frames.end(),
                             [&order](QFrame* a, QFrame* b) { return order.indexOf(a) < order.indexOf(b); });
        }
        std::vector<bool> shown;
        for (QFrame* f : frames) shown.push_back(!f->isHidden());
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i]->setParent(to);
            frames[i]->setVisible(shown[i]);
        }
    };
    moveFrames({RM, QZ, KDr, DrG}, RightFramesContainer);
    moveFrames({PhD, UnR, RInf, Opts, Hlp}, LeftFramesContainer);
    for (QPushButton* b : std::as_const(LeftToolBarButtons)) b->setParent(LeftFramesToolBar);
    for (QPushButton* b : std::as_const(RightToolBarButtons)) b->setParent(RightFramesToolBar);
    for (QPushButton* b : std::as_const(LeftToolBarButtons)) b->show();
    for (int i = 1; i < RightToolBarButtons.size(); ++i) RightToolBarButtons[i]->show();
    helpframe::PointFoldButtons(*this);
}

void TLookUp::ManagePanels(int TheSide) {
    if (LRSwapped()) TheSide = TheSide == 1 ? 2 : 1;
    if (!isVisible()) return;
    if (PanelsN == 3) {
        int to = 0;
        if (TheSide == 1) to = (LayoutMode == 4 || LayoutMode == 6) ? 3 : (LayoutMode == 5 ? 2 : 0);
        else to = (LayoutMode == 1 || LayoutMode == 2) ? 3 : (LayoutMode == 5 ? 4 : 0);
        if (to) ChangeLayoutMode(to, false);
        return;
    }
    if (LayoutMode == 5) ChangeLayoutMode(4, false);
    LeftContainer->setVisible(TheSide == 1);
    RightContainer->setVisible(TheSide == 2);
}

void TLookUp::HideAllFrames(int ExceptThis) {
    const bool keepLeft = ExceptThis == 1 || ExceptThis == 4 || ExceptThis == 5 || (ExceptThis == 3 && PanelsN == 2);
    // The left toolbar follows the column whether it went or stayed: a
    // column that comes back keeps its frame's button pressed.
    if (!keepLeft) LeftContainer->hide();
    CheckLeftToolBar();
    if (ExceptThis != 5) {
        LUR->hide();
        if (LayoutMode == 6 && PanelsN > 1) LURHeading->hide();
        ShowOrHideEntry(false);
    }
    if (ExceptThis != 3 && ExceptThis != 4) {
        RightContainer->hide();
        CheckRightToolBar();
    }
    if (ExceptThis == 4 && PanelsN == 3 && (LayoutMode == 3 || LayoutMode == 4 || LayoutMode == 6)) RightContainer->show();
    if (ExceptThis == 5) {
        // The results come back whole: a mode that hid the heading (mode 1)
        // would otherwise leave the grid without its buttons.
        LUR->setVisible(!LURisHidden);
        LURHeading->setVisible(!LURisHidden);
        ShowOrHideEntry(!EntryIsHidden);
    }
}

void TLookUp::ShowAllFrames() {
    if (LayoutMode >= 1 && LayoutMode <= 3) LeftContainer->show();
    const bool middle = LayoutMode >= 2 && LayoutMode <= 5;
    if (middle && !LURisHidden) {
        LUR->show();
        LURHeading->show();
    }
    if (middle) ShowOrHideEntry(!EntryIsHidden);
    if (LayoutMode == 3 || (PanelsN == 3 && (LayoutMode == 4 || LayoutMode == 6))) RightContainer->show();
    // Both toolbars again follow the frames on view (the left one was
    // released when its column was hidden).
    CheckLeftToolBar();
    CheckRightToolBar();
}
