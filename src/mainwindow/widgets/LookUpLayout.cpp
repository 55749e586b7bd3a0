// The main window's columns: layout modes, widths, the resize handler and
// the resizing strips. Lengths are the window's logical pixels; 19 is the
// allowance for the window frame in every width formula.
#include "mainwindow/widgets/LookUp.h"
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
int rnd(double v) { return int(std::nearbyint(v)); }
double right(const QWidget* w) { return w->x() + w->width(); }
double bottom(const QWidget* w) { return w->y() + w->height(); }
void setX(QWidget* w, double x) { w->move(rnd(x), w->y()); }
void setY(QWidget* w, double y) { w->move(w->x(), rnd(y)); }
void setW(QWidget* w, double v) { w->resize(std::max(0, rnd(v)), w->height()); }
void setH(QWidget* w, double v) { w->resize(w->width(), std::max(0, rnd(v))); }

// Mode 2's hide button stands beside the show button, or under it while
// the results are hidden.
void placeMidHideRightButton(TLookUp& f) {
    QToolButton* show = f.LMRightShowButton;
    if (f.LURisHidden) f.LMMidHideRightButton->move(show->x(), show->y() + show->height() + 3);
    else f.LMMidHideRightButton->move(show->x() - f.LMMidHideRightButton->width() - 3, show->y());
}

// The radical table takes the side column's height, its scroll box what the
// frame leaves under the top strip and above the bottom one: the window may
// have changed height while the column was closed.
void fitTableToSideColumn(TLookUp& f) {
    setH(f.RM, f.RightContainer->height() - 2);
    setH(f.RM->RadicalMenu, f.RM->height() - f.RM->RadicalMenu->y() - f.BottomDigitPanelHeight - 3);
}

QToolButton* layoutButton(QWidget* parent, const char* name, int tag) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("Tag", tag);
    b->resize(21, 21);
    b->hide();
    return b;
}
}  // namespace

// The word history list may stand over a panel that just moved or changed size.
static void AlignWordHistory(TLookUp& lu) {
    if (auto* words = static_cast<words::TPhonDict*>(lu.PhD); words && words->Results) words->Results->AlignHistoryFrame();
}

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

// -------------------------------------------------------------- widths and arrangement

void TLookUp::SetWindowWidth() {
    if (!AutoWindowGeometry) return;
    int d = 0;
    switch (RadicalButtonSize) {
    case 16: d = 11; break;
    case 24: d = 13; break;
    case 48: d = (WorkScale > 2 && BoF[BoFResultsGrid] == GlyphSourceFont) ? 13 : 10; break;
    default: d = 0;
    }
    SetRadicalTableBaseWidth();
    MidPanelWidth = RadicalCellWidth() * (d - 9) + RadicalTableBaseWidth;
    LeftPanelWidth = rnd(MidPanelWidth * 1.1);
    double R = rightBase();
    if (PanelsN == 2 && LayoutMode == 4)
        R = TwoPanelSideColumnWidth(WorkAreaWidth, {LeftPanelMinimumWidth, MidPanelMinimumWidth, 0}, R,
                                    RadicalCellPitch);
    double W;
    if (PanelsN == 1) W = R + 22;
    else if (PanelsN == 2 && LayoutMode == 4) W = R + MidPanelWidth + 19 + 9;
    else W = R + MidPanelWidth + LeftPanelWidth + 19 + 19;
    if (W > WorkAreaWidth - RadicalCellWidth()) {
        W = WorkAreaWidth - RadicalCellWidth();
        int n = rnd(((W - R) / 2) / RadicalCellWidth()) - 2;
        do {
            ++n;
            SetBasicWidth(RadicalCellWidth() * (n - 9) + RadicalTableBaseWidth, RadicalTableBaseWidth, RadicalCellWidth());
        } while (BasicWidth <= MidPanelMinimumWidth && n < 200);
        MidPanelWidth = BasicWidth;
        if (PanelsN == 2 && LayoutMode == 4 && R + MidPanelWidth + TwoPanelMargins > W) {
            // Less than a table column to spare: the window takes the work
            // area's width and the middle what the side column leaves.
            MidPanelWidth = std::min(MidPanelWidth, WorkAreaWidth - TwoPanelMargins - R);
            SetBasicWidth(rnd(MidPanelWidth), RadicalTableBaseWidth, RadicalCellWidth());
            W = R + MidPanelWidth + TwoPanelMargins;
        }
        LeftPanelWidth = W - R - MidPanelWidth - 38;
        if (PanelsN == 3 && !LRSwapped() && LeftPanelWidth < LeftPanelMinimumWidth) {
            // A table larger than the screen's default gives the left column
            // what it lacks, down to its own minimum; the table then shows
            // as many of its columns as fit.
            R = std::max(RightPanelMinimumWidthValue, W - MidPanelWidth - LeftPanelMinimumWidth - 38);
            LeftPanelWidth = W - R - MidPanelWidth - 38;
        }
        setW(LeftFramesContainer, LeftPanelWidth);
    } else {
        SetBasicWidth(rnd(MidPanelWidth), RadicalTableBaseWidth, RadicalCellWidth());
    }
    RightPanelWidth = R;
    setW(RightFramesContainer, R);
    setW(EntryTabControl, MidPanelWidth);
    setW(LUR, MidPanelWidth);
    if (LeftFramesContainer->width() < 10 || PanelsN < 3) setW(LeftFramesContainer, LeftPanelWidth);
    setWidthQuietly(rnd(W));
    int left = (WorkAreaWidth - rnd(width() * WorkScale)) / 2;
    if (left < WorkAreaLeft - 20) left = WorkAreaLeft;
    move(left, y());
}

void TLookUp::SetDefaultWindowWidth(bool columns) {
    const bool auto0 = AutoWindowGeometry;
    AutoWindowGeometry = true;
    LayoutRefreshPending = true;
    SetWindowWidth();
    if (columns) ArrangeLeftMidAndRight();
    AutoWindowGeometry = auto0;
}

void TLookUp::SetRadicalButtonSize() {
    const ISmartCursor busy = StartUpDone ? TSmartCursor::HourGlass() : nullptr;
    // The table starts again from its top, without its info frame; what the
    // pad holds was drawn for the old cells.
    RM->HideInfoFrame();
    if (pad::TQZ* pad = PadPanel.built();
        pad && isVisible() && pad->isVisible() && pad->QuilloClearButton && pad->QuilloClearButton->isEnabled())
        pad->ClearAll();
    if (RM->RadicalMenu) ScrollBoxTo(RM->RadicalMenu, 0);
    BottomDigitPanelHeight = Settings.ColumnNumbersOnTopAndBottom ? (RadicalButtonSize == 48 ? 22 : 15) : 0;
    RadicalCellPitch = RadicalButtonSize == 48 ? 56 : (RadicalButtonSize == 24 ? 30 : 20);
    SetRadicalTableBaseWidth();
    SetPanelMinimumWidths();
    // The window is arranged for the table's new size before the table is
    // drawn at it (a highlighting the arranging ends is not drawn anew).
    RM->TakeButtonSize(RadicalButtonSize);
    SetWindowWidth();
    ArrangeLeftMidAndRight();
    RM->SetRadicalButtonSize(RadicalButtonSize);
    // The pad's strokes grow with the larger cells; its settings page, once
    // made, passes the choice on to the pad.
    if (RadicalButtonSize == 24 || RadicalButtonSize == 48)
        if (TOptsFrame* frame = BuiltOptionsPage(*this))
            if (auto* qzs = qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)))
                qzs->LineWidthComboBox->setCurrentIndex(RadicalButtonSize == 24 ? 1 : 2);
    if (AutoWindowGeometry) move(x(), std::max(0, (WorkAreaHeight - rnd(height() * WorkScale)) / 2));
}

void TLookUp::ColumnNumbersLayout() {
    // Only heights follow the bottom strip: the columns, the entry's width
    // and what the panels show stay as they are.
    if (RM->CompressedMenuShown) RM->CompressedMenuHide();
    const int T = PanelsN < 3 ? ToolBarHeight + 2 : 0;
    BottomDigitPanelHeight = Settings.ColumnNumbersOnTopAndBottom ? (RadicalButtonSize == 48 ? 22 : 15) : 0;
    if (isMaximized() || isFullScreen() || IsActuallyMaximized) {
        // The window keeps its height: the table's box gives the strip room.
        RM->resize(RM->width(), std::max(0, RightFramesContainer->height() - 2));
        RM->ReformatMainWindow();
        TableBoxHeight = RM->RadicalMenu->height();
        return;
    }
    const bool was = ResizeHandlingOn;
    ResizeHandlingOn = false;
    const int H = RadicalCellPitch * 25 + VerticalAllowance + T + BottomDigitPanelHeight + 2;
    if (H < WorkAreaHeight) {
        setHeightQuietly(H);
    } else {
        // A screen too low for 25 rows: the window takes the work area's
        // height and the table's column fits itself into what that leaves.
        setHeightQuietly(WorkAreaHeight - (frameGeometry().height() - height()));
        move(x(), WorkAreaTop);
    }
    TableBoxHeight = tableBoxHeightFor(H < WorkAreaHeight, T);
    RM->resize(RM->width(), TableBoxHeight + RM->RadicalMenu->y() + BottomDigitPanelHeight + 3);
    // A frame under another panel gets no resize event until shown: its box follows now.
    RM->ReformatMainWindow();
    ArrangeLeftPanel();
    setH(RightFramesContainer, std::max(RM->y() + RM->height() + 2, LeftFramesContainer->height()));
    for (QFrame* f : {QZ, KDr, DrG}) f->setGeometry(1, 1, RightFramesContainer->width() - 2, RightFramesContainer->height() - 2);
    PlaceFlashcardFrames();
    // Drawn anew at its columns' new height, as the entry's own widening does.
    ArrangeAllEntryTabs(0);
    RenovateActiveEntryTabIfVisible();
    ResizeHandlingOn = was;
}

void TLookUp::ArrangeLeftMidAndRight() {
    const int T = PanelsN < 3 ? ToolBarHeight + 2 : 0;
    const int H = RadicalCellPitch * 25 + VerticalAllowance + T + BottomDigitPanelHeight + 2;
    if (H < WorkAreaHeight) {
        if (AutoWindowGeometry) setHeightQuietly(H);
    } else if (AutoWindowGeometry) {
        // A screen too low for the whole table: the window takes the work
        // area's height, title bar included, and the table what that leaves.
        setHeightQuietly(WorkAreaHeight - (frameGeometry().height() - height()));
        move(x(), WorkAreaTop);
    }
    TableBoxHeight = tableBoxHeightFor(H < WorkAreaHeight, T);
    // A table greyed by a highlighting comes back whole, and the entry to one
    // column: the columns are placed anew for them.
    if (TableHighlighted) {
        if (RM->CompressedMenuShown) RM->CompressedMenuHide();
        RM->Layer.BlackAll();
        HighlightedColumn = 0;
        RM->update();
        if (RM->Canvas) RM->Canvas->update();
    }
    ArrangeRightPanel();
    if (Entry && Entry->UnfoldingLevel > 2) EntrySizeButtonClick(2);
    if (PanelsN == 1) {
        SetBasicWidth(rnd(RightPanelWidth), RadicalTableBaseWidth, RadicalCellWidth());
    } else if (AutoWindowGeometry) {
        const int e = (PanelsN == 2 && LayoutMode == 4) ? 1 : 2;
        int n = rnd(((width() - RM->width()) / double(e)) / RadicalCellWidth()) - 2;
        do {
            ++n;
            SetBasicWidth(RadicalCellWidth() * (n - 9) + RadicalTableBaseWidth, RadicalTableBaseWidth, RadicalCellWidth());
        } while (BasicWidth <= MidPanelMinimumWidth && n < 200);
        // Two panels on a narrow work area: the middle takes what the side
        // column leaves, so that the window stays on the screen.
        const int room = WorkAreaWidth - TwoPanelMargins - RightContainer->width();
        if (e == 1 && BasicWidth > room) SetBasicWidth(room, RadicalTableBaseWidth, RadicalCellWidth());
    } else {
        SetBasicWidth(rnd(MidPanelWidth), RadicalTableBaseWidth, RadicalCellWidth());
    }
    // A window at the widest the default width allows may need less for the
    // columns as they came out.
    if (width() == rnd(WorkAreaWidth - RadicalCellWidth())) {
        const double need = PanelsN == 1 ? RightContainer->width() + 19 + 9
                            : PanelsN == 2 && LayoutMode == 4
                                ? RightContainer->width() + BasicWidth + 19 + 9
                                : RightContainer->width() + BasicWidth + LeftContainer->width() + 38;
        if (rnd(need) < width()) {
            setWidthQuietly(rnd(need));
            ArrangeRightPanel();
        }
    }
    // The results panel takes its own height too: before any results are
    // shown (no flashcard group to start with) it still has its design one,
    // and the entry heading goes under it.
    setW(LUR, BasicWidth);
    LUR->SetTheSize();
    LUR->AdjustSizes();
    ArrangeAllEntryTabs(1);
    if (MF) MF->SetSizes();
    // Two panels side by side: a middle raised above its minimum width
    // pushes the side column right rather than run under it.
    if (PanelsN == 2 && LayoutMode == 4 && right(EntryTabControl) + 7 > RightContainer->x()) {
        setWidthQuietly(rnd(right(EntryTabControl) + 7 + RightContainer->width() + 19));
        ArrangeRightPanel();
    }
    if (LayoutMode == 3 && LRSwapped() && LeftFramesContainer == RightContainer) {
        // The right frames on the left keep their width; the left frames on
        // the right take what they and the middle leave, the window growing
        // for their minimum.
        const double x = LeftContainer->x() + RightPanelWidth + 7 + EntryTabControl->width() + 7;
        const double w = std::max(RightPanelMinimumWidthValue, width() - 19 - x);
        if (x + w + 19 > width()) setWidthQuietly(rnd(x + w + 19));
        RightContainer->setGeometry(rnd(x), RightContainer->y(), rnd(w), RightContainer->height());
        ArrangeRightPanel();
        ArrangeAllEntryTabs(0);
        ArrangeLeftPanel();
        if (RightContainer->height() < LeftContainer->height()) setH(RightContainer, LeftContainer->height());
    } else if (LayoutMode >= 1 && LayoutMode <= 3 && PanelsN == 3) {
        setW(LeftContainer, EntryTabControl->x() - 10);
        ArrangeLeftPanel();
        if (RightContainer->height() < LeftContainer->height()) setH(RightContainer, LeftContainer->height());
    }
    if (PanelsN == 1 || (PanelsN == 2 && LayoutMode == 4)) {
        LeftContainer->setGeometry(RightContainer->x(), LeftContainer->y(), RightContainer->width(), LeftContainer->height());
        LeftToolBar->setGeometry(RightContainer->x(), LeftToolBar->y(), RightContainer->width(), LeftToolBar->height());
        ArrangeLeftPanel();
    }
    // The results stand over the entry: after a new button size the entry
    // moved, and the results must not reach into the radical table.
    if (EntryTabControl->isVisibleTo(this) && LUR->isVisibleTo(this) && PanelsN > 1) {
        setX(LUR, EntryTabControl->x());
        setW(LUR, EntryTabControl->width());
        setX(EntryHeadingLabel, EntryTabControl->x());
        ArrangeLURHeading();
    }
}

int TLookUp::tableBoxHeightFor(bool wholeTable, int T) const {
    if (!wholeTable) {
        // Fitted to a low screen: whole rows, with room for the horizontal
        // scroll bar when the box is narrower than the table.
        const int frameWidth = rightFrameWidth();
        // The bar shows when the box is narrower than the table as drawn
        // here (a pixel narrower than 29 h + 23 at the small cells): room is
        // kept by that width, not for a bar that is not there.
        const int boxWidth = std::min(RM->TableBoxWidth(), frameWidth - 4 - RM->Layout.radicalMenuX);
        return search::AdjustRadicalMenuHeight(RadicalCellPitch, boxWidth, VerticalAllowance + T, BottomDigitPanelHeight,
                                               height(), RM->TableBoxWidth(), RM->HorizontalBarHeight());
    }
    int box = RadicalCellPitch * 5 + 1;
    while (height() > box + VerticalAllowance + T + BottomDigitPanelHeight + RadicalCellPitch) box += RadicalCellPitch;
    return box;
}

int TLookUp::rightFrameWidth() const {
    const int S = RadicalCellPitch / 2 + RadicalCellPitch;
    int frameWidth = RM->PreferredWidth();
    if (LayoutMode == 3 && LeftPanelMinimumWidth + MidPanelMinimumWidth + 19 > WorkAreaWidth - frameWidth)
        frameWidth = (rnd(WorkAreaWidth - LeftPanelMinimumWidth - MidPanelMinimumWidth - 19) / S) * S - RadicalCellPitch / 3;
    else if (PanelsN == 2 && LayoutMode == 4 && MidPanelMinimumWidth + 19 > WorkAreaWidth - frameWidth)
        frameWidth = (rnd(WorkAreaWidth - MidPanelMinimumWidth - 19) / S) * S - RadicalCellPitch / 3;
    const double right = RightPanelWidth > 0 ? RightPanelWidth : rightBase();
    if (frameWidth < right - 2) frameWidth = rnd(right - 2);
    // A right panel narrowed below the table keeps the frame inside it.
    if (RadicalButtonSize > DefaultRadicalButtonSize && frameWidth > right - 2 &&
        (LayoutMode == 3 || LayoutMode == 4 || LayoutMode == 6))
        frameWidth = rnd(right - 2);
    return frameWidth;
}

void TLookUp::ArrangeRightPanel() {
    // The table frame lays out its column of search controls, its scroll
    // box and "Selected" cells itself; here it gets its width and the
    // height the window allows.
    if (RightPanelWidth <= 0) RightPanelWidth = rightBase();
    setW(RightFramesContainer, RightPanelWidth);
    const int frameWidth = rightFrameWidth();
    const int frameHeight = TableBoxHeight + RadicalMenu->y() + BottomDigitPanelHeight + 3;
    RM->setGeometry(1, 1, frameWidth, frameHeight);
    setH(RightFramesContainer, bottom(RM) + 2);
    const int W = IsActuallyMaximized ? WorkAreaWidth + 15 : width();
    setX(RightContainer, W - RightContainer->width() - 19);
    if (PanelsN > 1 && LayoutMode == 6) setX(RightToolBar, right(LMMidShowRightButton) + 3);
    else setX(RightToolBar, RightContainer->x());
    ArrangeRightToolBar();
    for (QFrame* f : {QZ, KDr, DrG}) f->setGeometry(1, 1, RightFramesContainer->width() - 2, RightFramesContainer->height() - 2);
    PlaceFlashcardFrames();
    AdjustExtraEntrySize();
}

bool TLookUp::DrillPanelShouldBeWide() const {
    return RadicalButtonSize == 16 || (RadicalButtonSize == 24 && WorkScale > 1) || WorkScale > 2;
}

void TLookUp::PlaceFlashcardFrames() {
    QWidget* c = RightFramesContainer;
    TDrillForm* drill = DrillPanel.built();
    TDGForm* groups = GroupsPanel.built();
    const bool drillHere = drill && drill->parentWidget() == c, groupsHere = groups && groups->parentWidget() == c;
    if (!drillHere && !groupsHere) return;
    if (DrillPanelShouldBeWide()) {
        if (drillHere) drill->setGeometry(1, 1, RM->width(), c->height() - 2);
        if (groupsHere) groups->setGeometry(1, 6, RM->width(), c->height() - 6 - 1);
        return;
    }
    // Beside the search column: from the table's scroll box to the right edge.
    const QPoint box = RM->RadicalMenu->mapTo(c, QPoint(0, 0));
    if (drillHere) {
        const int x = box.x() - 2;
        drill->setGeometry(x, 1, c->width() - x - 2, c->height() - 2);
    }
    if (groupsHere) {
        const int y = std::max(1, box.y() - 5);
        groups->setGeometry(box.x(), y, c->width() - box.x() - 9, c->height() - y - 3);
    }
}

void TLookUp::HideTableUnderFlashcards() {
    if (TablePartsHidden) return;
    QWidget* parts[] = {RM->RadicalMenu, RM->DigitPanel, RM->BottomDigitPanel};
    for (int i = 0; i < 3; ++i) {
        TablePartsWereVisible[i] = parts[i] && !parts[i]->isHidden();
        if (parts[i]) parts[i]->hide();
    }
    TablePartsHidden = true;
}

void TLookUp::RestoreTableAfterFlashcards() {
    if (!TablePartsHidden) return;
    QWidget* parts[] = {RM->RadicalMenu, RM->DigitPanel, RM->BottomDigitPanel};
    for (int i = 0; i < 3; ++i)
        if (parts[i] && TablePartsWereVisible[i]) parts[i]->show();
    TablePartsHidden = false;
}

void TLookUp::ArrangeLeftPanel() {
    if (PanelsN == 3) NormalLeftContainerRight = right(LeftContainer);
    const int T = PanelsN < 3 ? ToolBarHeight + 2 : 0;
    setH(LeftContainer, height() - T - VerticalAllowance + 20);
    for (QFrame* f : {PhD, UnR, Opts, Hlp})
        f->setGeometry(1, 1, LeftFramesContainer->width() - 2, LeftFramesContainer->height() - 2);
    RInf->setGeometry(1, 1, LeftFramesContainer->width() - 20, LeftFramesContainer->height() - 2);
    // Every radical frame made so far takes that width now, the closed
    // second one and those under a hidden panel too, and writes its texts
    // for it again (a wide frame has the long captions); a radical's
    // decomposition lies inside the first frame's width.
    if (auto* panels = qobject_cast<RadInfoPanels*>(RInf)) {
        for (TRadInfo* f : panels->RInf) {
            if (!f) continue;
            setW(f, RInf->width());
            f->SwitchLanguage();
        }
        if (panels->DF2 && panels->RInf[0])
            panels->DF2->setGeometry(1, panels->DF2->y(), std::max(0, panels->RInf[0]->width() - 2), panels->DF2->height());
    }
    ArrangeLeftToolBar();
    AdjustExtraEntrySize();
}

void TLookUp::ArrangeLURHeading() {
    LURHeading->move(LUR->x(), LURHeading->y());
    double a = 0;
    if (LMMidHideRightButton->isVisibleTo(this)) a = 2 * LMMidHideRightButton->width() + 10;
    else if (LMRightShowButton->isVisibleTo(this)) a = LMRightShowButton->width() + 5;
    double b = 0;
    const bool midHide = LMMidHideLeftButton->isVisibleTo(this), leftShow = LMLeftShowButton->isVisibleTo(this);
    if (midHide && leftShow) {
        b = right(LMMidHideLeftButton) - LMLeftShowButton->x() + 3;
        setX(LURHeading, right(LMMidHideLeftButton) + 3);
    } else if (midHide) {
        b = LMMidHideLeftButton->width() + 3;
        setX(LURHeading, right(LMMidHideLeftButton) + 3);
    } else if (leftShow) {
        b = LMLeftShowButton->width() + 3;
        setX(LURHeading, right(LMLeftShowButton) + 3);
    }
    const double headingWidth = LUR->width() - LURButtonRow->width() - b - a - 2;
    setW(LURHeading, headingWidth + LURButtonRow->width());
    LURHeadingLabel->setGeometry(0, 0, std::max(0, rnd(headingWidth)), LURHeading->height());
    LURButtonRow->move(std::max(0, rnd(headingWidth)), 0);
    SetLURHeading(LURHeadingLabel->text());
}

void TLookUp::SetLURHeading(const QString& text) {
    QFont f = font();
    const int room = LURHeadingLabel->width() - 2;
    while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPointSizeF(f.pointSizeF() - 0.5);
    // A long group name on a narrow column: two smaller lines before any of it is cut.
    bool wrap = false;
    if (QFontMetrics(f).horizontalAdvance(text) > room && text.contains(QLatin1Char(' '))) {
        QFont two = font();
        const QRect box(0, 0, room, LURHeadingLabel->height());
        const auto fits = [&](const QFont& g) {
            const QRect need = QFontMetrics(g).boundingRect(box, Qt::TextWordWrap, text);
            return need.width() <= room && need.height() <= box.height();
        };
        while (two.pointSizeF() > 6 && !fits(two)) two.setPointSizeF(two.pointSizeF() - 0.5);
        if (fits(two)) {
            f = two;
            wrap = true;
        }
    }
    LURHeadingLabel->setWordWrap(wrap);
    LURHeadingLabel->setFont(f);
    LURHeadingLabel->setText(text);
}

void TLookUp::ArrangeLeftToolBar() {
    double w;
    if (PanelsN == 3) {
        w = LeftFramesContainer->width() - LMLeftHideButton->width() - 3;
        setX(LeftToolBar, LayoutMode == 1 ? 3 : LMLeftHideButton->width() + 6);
        setW(LeftFramesToolBar, w);
    } else {
        w = LeftToolBar->width();
    }
    const double bw = w / 5;
    for (int i = 0; i < LeftToolBarButtons.size(); ++i)
        LeftToolBarButtons[i]->setGeometry(rnd(i * bw), 0, rnd((i + 1) * bw) - rnd(i * bw), ToolBarHeight);
    FitLeftToolBarCaptions();
}

void TLookUp::FitLeftToolBarCaptions() {
    // Narrow buttons share one smaller font rather than cut their captions.
    QFont f = font();
    const auto tooWide = [&f](const QPushButton* b) {
        return QFontMetrics(f).horizontalAdvance(b->text()) + 8 > b->width();
    };
    while (f.pointSizeF() > 7 && std::any_of(LeftToolBarButtons.cbegin(), LeftToolBarButtons.cend(), tooWide))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    for (QPushButton* b : std::as_const(LeftToolBarButtons)) b->setFont(f);
}

void TLookUp::ArrangeRightToolBar() {
    const int k = PanelsN == 1 ? 5 : 4;
    const int m = PanelsN == 1 ? 0 : 12;
    setW(RightFramesToolBar, RightFramesContainer->width() - m);
    LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), LMRightHideButton->y());
    const double bw = (RightFramesToolBar->width() - m) / double(k);
    if (LRSwapped()) setW(RightFramesToolBar, RightFramesToolBar->width() - LMLeftHideButton->width());
    RightToolBarButtons[0]->setVisible(PanelsN == 1);
    int first = PanelsN == 1 ? 0 : 1;
    for (int i = first; i < RightToolBarButtons.size(); ++i) {
        const int slot = i - first;
        RightToolBarButtons[i]->setGeometry(rnd(slot * bw), 0, rnd((slot + 1) * bw) - rnd(slot * bw), ToolBarHeight);
    }
    // The short captions of a narrow toolbar, or the long ones again: the
    // panel count and the glyph size change while no resize is handled.
    const bool narrow = uitexts::ButtonsAreNarrow(RadicalButtonSize, WorkScale, PanelsN);
    RightToolBarButtons[1]->setText(uitexts::TableButtonText(InterfaceLanguage, narrow));
    RightToolBarButtons[4]->setText(uitexts::GroupsButtonText(InterfaceLanguage, narrow));
}

void TLookUp::ArrangeAllEntryTabs(int DoRenovation) {
    // The shown tab is drawn again for the kanji on view, at its new size,
    // where it stands: an arrangement moves nothing else out of the way.
    const auto renew = [this, DoRenovation] {
        if (DoRenovation != 1 || !Entry || Entry->CurrentKanji < 1 || RenewingInPlace) return;
        RenewingInPlace = true;
        const auto done = qScopeGuard([this] { RenewingInPlace = false; });
        RenovateActiveEntryTabIfVisible();
    };
    if (Entry && Entry->UnfoldingLevel > 2) {
        ArrangeUnfoldedEntryTabs();  // two or three columns over the side panels
        renew();
        return;
    }
    int a = 0, b = 0;
    if (LURisHidden) {
        switch (LayoutMode) {
        case 2: b = 27; break;
        case 4: a = PanelsN == 2 ? 27 : 49; break;
        case 5: a = PanelsN == 2 ? 0 : 27; b = 27; break;
        default: break;
        }
    }
    setW(EntryTabControl, BasicWidth);
    switch (LayoutMode) {
    case 4: case 5: case 6: setX(EntryTabControl, 3); break;
    case 3: setX(EntryTabControl, RightContainer->x() - EntryTabControl->width() - 7); break;
    case 2: setX(EntryTabControl, width() - 19 - EntryTabControl->width()); break;
    case 1: setX(EntryTabControl, right(LeftContainer) + 7); break;
    default: break;
    }
    EntryHeadingLabel->move(EntryTabControl->x() + a, EntryHeadingLabel->y());
    int rowX;
    bool inColumn = true;  // the row stands at the column's right edge
    if (LayoutMode == 3 || LayoutMode == 4 || PanelsN == 1) rowX = rnd(right(EntryTabControl) - EntryButtonRow->width() - b - 2);
    else if (LayoutMode == 2) rowX = rnd(width() - 19 - EntryButtonRow->width() - b - 2);
    else if (LayoutMode == 5) rowX = rnd(right(EntryTabControl) - b - EntryButtonRow->width());
    else {
        rowX = EntryTabControl->x() + 50;
        inColumn = false;
    }
    // The heading needs room for a kanji number at least; with less beside
    // the buttons, they go under it, at the column's right edge as long as
    // they fit in it, else at its left edge.
    const int beside = EntryTabControl->width() - EntryButtonRow->width() - a - b - 6;
    const int numberRoom = EntryHeadingLabel->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                           EntryHeadingLabel->width() - EntryHeadingLabel->contentsRect().width();
    // The start kanji's "(randomly chosen)" is shown whole, the buttons under it.
    const int headingRoom = RandomSuffixShown ? EntryHeadingLabel->fontMetrics().horizontalAdvance(
                                                    EntryHeadingLabel->text()) +
                                                    EntryHeadingLabel->width() - EntryHeadingLabel->contentsRect().width()
                                              : numberRoom;
    const bool underHeading = inColumn && beside < std::max(numberRoom, headingRoom);
    if (underHeading) {
        setW(EntryHeadingLabel, right(EntryTabControl) - b - 2 - EntryHeadingLabel->x());
        rowX = std::max(EntryTabControl->x(), rowX);
    } else {
        setW(EntryHeadingLabel, beside);
    }
    setX(EntryButtonRow, rowX);
    // The tabs share the heading's width (and the left reserve) evenly. A
    // share too narrow for the captions would cut them to their first
    // letters: the tabs then share as much as the widest caption asks, and
    // where the column has not that much, each takes its caption's width.
    if (auto* bar = dynamic_cast<EntryTabBar*>(EntryTabControl->tabBar()); bar && bar->count() > 0) {
        const int n = bar->count();
        int widest = 0;
        for (int i = 0; i < n; ++i) widest = std::max(widest, bar->CaptionWidth(i));
        const int share = (EntryHeadingLabel->width() + a - 2) / n;
        bar->SetItemWidth(share >= widest ? share : EntryTabControl->width() / n >= widest ? widest : 0);
    }
    if (!EntryIsHidden) setY(EntryHeadingLabel, LURisHidden ? LURHeading->y() : bottom(LUR) + (PanelsN == 1 ? 5 : 10));
    setY(EntryButtonRow, underHeading ? bottom(EntryHeadingLabel) + 1 : EntryHeadingLabel->y() - 2);
    EntryTabControl->move(EntryTabControl->x(),
                          rnd(std::max(bottom(EntryHeadingLabel), underHeading ? bottom(EntryButtonRow) : 0.0) + 3));
    setH(EntryTabControl, height() - VerticalAllowance - EntryTabControl->y() + 47);
    // Mode 2's hide button stands beside the show button, or under it while
    // the results are hidden and the entry's heading takes their row.
    if (LayoutMode == 2) placeMidHideRightButton(*this);
    renew();
}

// ----------------------------------------------------------------------- resize

void TLookUp::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

bool TLookUp::IsWindowsSnap(bool now) const {
    // The desktops here tile a window to half the screen as Windows snaps it.
    // Measured from the work area's corner, with the window's frame: a
    // panel above or beside the work area does not move a tiled window's edge.
    const QRect frame = frameGeometry();
    const int fw = frame.width() - width(), fh = frame.height() - height();
    SnapTestInput in;
    in.width = now ? frame.width() : LastWindowWidth + fw;
    in.height = now ? frame.height() : LastWindowHeight + fh;
    in.left = now ? frame.x() - WorkAreaLeft : 0;
    in.top = now ? frame.y() - WorkAreaTop : 0;
    in.workAreaWidth = WorkAreaWidth;
    in.workAreaHeight = WorkAreaHeight;
    in.panelsN = PanelsN;
    in.panelCountChanging = PanelCountChanging;
    return ::IsWindowsSnap(in);
}

namespace {
// The panel count the options page shows (its box), or the count in force
// while the page has not been made.
int shownPanelCount(TLookUp& lu) {
    TGeneralSettingsPage* g = lu.OptionsPanel.built() ? GeneralSettingsPageOf(lu) : nullptr;
    return g && g->PanelNumberBox ? g->PanelNumberBox->currentIndex() + 1 : lu.PanelsN;
}

void showPanelCount(TLookUp& lu) {
    TGeneralSettingsPage* g = lu.OptionsPanel.built() ? GeneralSettingsPageOf(lu) : nullptr;
    if (g && g->PanelNumberBox) g->PanelNumberBox->setCurrentIndex(lu.PanelsN - 1);
}
}  // namespace

void TLookUp::EnterOrLeaveSnap() {
    const double R = rightBase();
    const bool snappedNow = IsWindowsSnap(true);
    if (snappedNow && (LayoutMode == 3 || ((LayoutMode == 2 || LayoutMode == 4) &&
                                            width() < R + 1.3 * MidPanelMinimumWidth))) {
        // Saved once: later passes of the same snap must not take the
        // snapped layout for the one to come back to.
        if (PreSnapPanelCount == 0) {
            PreSnapWindowWidth = LastWindowWidth;
            PreSnapWindowHeight = LastWindowHeight;
            PreSnapWindowLeft = LastWindowLeft;
            PreSnapWindowTop = LastWindowTop;
            PreSnapMiddleWidth = EntryTabControl->width();
            PreSnapRightWidth = RightContainer->width();
            PreSnapPanelCount = PanelsN;
            PreSnapLayoutMode = LayoutMode;
        }
        const int snapCount = Settings.SnapPanelCount;
        const bool keepThree = PanelsN == 3 && LayoutMode == 3 &&
                               width() > R + 1.5 * LeftPanelMinimumWidth + 1.3 * MidPanelMinimumWidth &&
                               (snapCount == 0 || snapCount == 3);
        if (!keepThree) {
            const int count = width() >= R + 1.3 * MidPanelMinimumWidth && PanelsN != 1 && snapCount != 1 ? 2 : 1;
            if (count != shownPanelCount(*this)) {
                const bool swapped = LRSwapped();
                PanelsN = count;
                if (swapped) SwapPanels();  // the sides go back before the columns are joined
                SetPanelMinimumWidths();
                showPanelCount(*this);
                if (count == 1) {
                    LeftPanelTab = panelrules::LeftHidden;
                    RightPanelTab = panelrules::RightKanji;
                    ChangeLayoutMode(6, true);
                } else {
                    RightPanelTab = panelrules::RightHidden;
                    ChangeLayoutMode(4, true);
                    CheckLeftToolBar();
                    CheckRightToolBar();
                }
            } else {
                PanelsN = count;
            }
        }
        ::SwitchLanguage(*this);
        LayoutRefreshPending = true;
    } else if (!snappedNow && PreSnapPanelCount > 0 && IsWindowsSnap(false)) {
        if (PanelsN < PreSnapPanelCount) {
            PanelsN = PreSnapPanelCount;
            if (LRSwapped()) SwapPanels();
            SetPanelMinimumWidths();
            showPanelCount(*this);
            RightPanelWidth = R;
            if (LRSwapped()) setW(RightContainer, PreSnapRightWidth);
            setW(RightFramesContainer, R);
            MidPanelWidth = PreSnapMiddleWidth;
            setW(EntryTabControl, PreSnapMiddleWidth);
            // The left column shared the side column's width while joined:
            // kept, it would push the window past the work area. It gets
            // what the window had for it before the snap.
            const int left = PreSnapLayoutMode == 3 ? PreSnapWindowWidth - PreSnapMiddleWidth - PreSnapRightWidth - 38
                             : PreSnapLayoutMode == 2 ? PreSnapWindowWidth - PreSnapMiddleWidth - TwoPanelMargins
                                                      : 0;
            if (left >= LeftPanelMinimumWidth) setW(LeftContainer, left);
            ChangeLayoutMode(PreSnapLayoutMode, true);
        }
        ::SwitchLanguage(*this);
        LayoutRefreshPending = true;
        PreSnapPanelCount = 0;
    }
}

static void ClearPadForNewSize(TLookUp& lu);

void TLookUp::FormResize() {
    if (!ResizeHandlingOn || !StartUpDone) return;
    try {
        EnterOrLeaveSnap();
        const double R = rightBase();
        const double M = LeftPanelMinimumWidth;
        // What lies over the columns folds back before they are re-proportioned.
        auto foldOver = [this] {
            FoldAll();
            if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
        };
        auto widen = [&](int w) {
            ResizeHandlingOn = false;
            move(LastWindowLeft, y());
            resize(w, height());
            ResizeHandlingOn = true;
        };
        if (width() != LastWindowWidth || LayoutRefreshPending || PanelCountChanging) {
            if (LayoutMode == 1 || (LayoutMode == 6 && LRSwapped())) {
                if (width() < M) widen(rnd(M));
                setW(LeftFramesContainer, width() - 19 - LeftFramesContainer->x());
                if (LayoutMode == 1) LMMidShowLeftButton->move(rnd(right(LeftContainer) - LMMidShowLeftButton->width()), LMMidShowLeftButton->y());
                ArrangeLeftPanel();
                if (LayoutMode == 1) MoveCentralAndRightPanels();
            } else if (LayoutMode == 4 || LayoutMode == 5) {
                if (LayoutMode == 4) foldOver();
                const double f = LayoutMode == 5 ? 0 : RightContainer->width() + 8;
                const int least = std::min(rnd(MidPanelMinimumWidth + f), WorkAreaWidth);
                if (width() < least && !PanelCountChanging) widen(least);
                if (LayoutMode == 4) {
                    setX(RightContainer, width() - RightContainer->width() - 19);
                    setX(RightToolBar, RightContainer->x());
                    LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), LMRightHideButton->y());
                    if (PanelsN == 2) {
                        setX(LeftContainer, RightContainer->x());
                        setX(LeftToolBar, RightContainer->x());
                    }
                }
                setW(EntryTabControl, width() - f - EntryTabControl->x() - 19);
                LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LMRightShowButton->y());
                setW(LUR, EntryTabControl->width());
                SetBasicWidthFromTabs(EntryTabControl->width());
                ArrangeAllEntryTabs(0);
                ArrangeLURHeading();
            } else if (LayoutMode == 2 || LayoutMode == 3) {
                foldOver();
                double g = LayoutMode == 2 ? 0 : RightFramesContainer->width() + 8;
                if (LeftPanelRatio == 0)
                    LeftPanelRatio = LeftContainer->width() / double(LeftContainer->width() + EntryTabControl->width());
                if (width() < M + MidPanelMinimumWidth + g + 7 && RightFramesContainer->width() <= R)
                    widen(rnd(g + M + MidPanelMinimumWidth + 7));
                double u = width() - g - 19 - 7 - LeftContainer->x();
                const bool narrower = width() < LastWindowWidth;
                bool shared = true;  // the left and middle columns share the change
                if (LayoutMode == 2 && LRSwapped()) {
                    setW(EntryTabControl, u - LeftContainer->width());
                    shared = false;
                } else if (LayoutMode == 3 && narrower && RightFramesContainer->width() > R) {
                    // The right frames give up their width down to their base
                    // width; what they cannot give the other two columns share.
                    const double loss = LastWindowWidth - width();
                    const double nw = std::max(R, RightFramesContainer->width() - loss);
                    shared = RightFramesContainer->width() - nw < loss;
                    setW(RightFramesContainer, nw);
                    RightPanelWidth = nw;
                    ArrangeRightToolBar();
                    if (LRSwapped()) setX(EntryTabControl, right(LeftContainer) + 7);
                    g = RightFramesContainer->width() + 8;
                    u = width() - g - 19 - 7 - LeftContainer->x();
                }
                if (shared) {
                    const bool leftRoom = LeftContainer->width() > M - 20;
                    const bool midRoom = EntryTabControl->width() > MidPanelMinimumWidth - 20;
                    if ((leftRoom && midRoom) || !narrower) {
                        setW(LeftFramesContainer, std::max(M, double(rnd(u * LeftPanelRatio))));
                        setW(EntryTabControl, u - LeftFramesContainer->width());
                    } else if (leftRoom) {
                        setW(EntryTabControl, MidPanelMinimumWidth - 22);
                        setW(LeftFramesContainer, u - EntryTabControl->width());
                    } else if (midRoom) {
                        setW(LeftFramesContainer, M - 22);
                        setW(EntryTabControl, u - LeftFramesContainer->width());
                    }
                }
                if (EntryTabControl->width() < MidPanelMinimumWidth) {
                    // The column beside the middle gives way: in mode 2 the
                    // left one, whichever frames it holds.
                    setW(EntryTabControl, MidPanelMinimumWidth);
                    setW(LayoutMode == 2 ? LeftContainer : LeftFramesContainer, u - MidPanelMinimumWidth);
                }
                setW(LUR, EntryTabControl->width());
                SetBasicWidthFromTabs(EntryTabControl->width());
                ArrangeLeftPanel();
                MoveCentralAndRightPanels();
                LMMidShowLeftButton->move(rnd(right(LeftContainer) - LMMidShowLeftButton->width()), LMMidShowLeftButton->y());
                LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LMRightShowButton->y());
                ArrangeLURHeading();
            } else if (LayoutMode == 6) {
                if (width() < R + 22) widen(LastWindowWidth);
                else {
                    RightPanelWidth = width() - 22;
                    ArrangeRightPanel();
                    if (PanelsN == 1) {
                        LeftPanelWidth = RightPanelWidth;
                        for (QWidget* w : {static_cast<QWidget*>(LeftContainer), static_cast<QWidget*>(LeftToolBar),
                                           static_cast<QWidget*>(EntryTabControl), static_cast<QWidget*>(LUR)})
                            setW(w, RightPanelWidth);
                        ArrangeLeftPanel();
                        SetBasicWidthFromTabs(RightPanelWidth);
                        ArrangeAllEntryTabs(0);
                        ArrangeLURHeading();
                    } else if (PanelsN == 2) {
                        // The left frames share the side column.
                        LeftContainer->setGeometry(RightContainer->geometry());
                        LeftToolBar->setGeometry(RightToolBar->x(), LeftToolBar->y(), RightToolBar->width(), LeftToolBar->height());
                        ArrangeLeftPanel();
                    }
                }
            }
        }
        // A drill's pad keeps no strokes drawn for the old size; the pad
        // re-sizes itself (its own resize event).
        if (pad::TQZ* pad = PadPanel.built(); pad && pad->DrillMode()) ClearPadForNewSize(*this);
        NarrowDownRadicalMenu();
        const int minHeight = RadicalButtonSize == 16 ? 460 : 570;
        if (height() < minHeight) {
            ResizeHandlingOn = false;
            setGeometry(x(), LastWindowTop, width(), std::max(LastWindowHeight, minHeight));
            ResizeHandlingOn = true;
        }
        if (height() != LastWindowHeight) {
            // The compressed view was laid out for the old height.
            if (RM->CompressedMenuShown) RM->CompressedMenuHide();
            ArrangeLeftPanel();
            setH(RightContainer, LeftContainer->height());
            ArrangeAllEntryTabs(0);
            setH(RM, RightContainer->height() - RM->y() - 2);
            for (QFrame* f : {QZ, KDr, DrG}) setH(f, RightContainer->height() - 2);
        }
        if (LeftResizingStrip->isVisibleTo(this)) ArrangeLeftResizingStrip();
        if (RightResizingStrip->isVisibleTo(this)) ArrangeRightResizingStrip();
        AlignWordHistory(*this);
        LastWindowWidth = width();
        LastWindowHeight = height();
        LastWindowLeft = x();
        LastWindowTop = y();
        if (!isMaximized() && width() < WorkAreaWidth - 40 && height() < WorkAreaWidth - 40) {
            NormalWindowLeft = x();
            NormalWindowTop = y();
            NormalWindowWidth = width();
            NormalWindowHeight = height();
        }
        --ResizeFailureCount;
        if (ResizeFailureCount < 0) ResizeFailureCount = 0;
        LayoutRefreshPending = false;
    } catch (...) {
        ++ResizeFailureCount;
    }
}

// ---------------------------------------------------------------- resizing strips

// The pad's strokes were drawn for its old size; a strip drag that
// re-sizes the pad starts it empty (only when there is something to clear).
static void ClearPadForNewSize(TLookUp& lu) {
    if (pad::TQZ* pad = lu.PadPanel.built(); pad && pad->QuilloClearButton && pad->QuilloClearButton->isEnabled())
        pad->ClearAll();
}

void TLookUp::LeftStripDrag(double Incr) {
    const double lw = LeftContainer->width(), tw = EntryTabControl->width();
    if ((Incr < 0 && lw + 20 <= LeftPanelMinimumWidth) || (Incr > 0 && tw + 6 <= MidPanelMinimumWidth)) return;
    if (lw + Incr + 20 < LeftPanelMinimumWidth) Incr = LeftPanelMinimumWidth - 20 - lw;
    else if (tw - Incr + 6 < MidPanelMinimumWidth) Incr = tw + 6 - MidPanelMinimumWidth;
    const int inc = rnd(Incr);
    setX(LeftResizingStrip, LeftResizingStrip->x() + inc);
    setW(LeftContainer, lw + inc);
    setX(EntryTabControl, EntryTabControl->x() + inc);
    setW(EntryTabControl, tw - inc);
    setW(LUR, EntryTabControl->width());
    setX(LUR, EntryTabControl->x());
    SetBasicWidthFromTabs(EntryTabControl->width());
    LMMidShowLeftButton->move(rnd(right(LeftContainer) - LMMidShowLeftButton->width()), LMMidShowLeftButton->y());
    LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LMRightShowButton->y());
    LMMidHideRightButton->move(LMRightShowButton->x() - LMMidHideRightButton->width() - 5, LMMidHideRightButton->y());
    if (LRSwapped()) {
        ArrangeRightToolBar();
        ClearPadForNewSize(*this);
    } else {
        ArrangeLeftPanel();
    }
    setX(EntryHeadingLabel, EntryTabControl->x());
    ArrangeAllEntryTabs(0);
    ArrangeLURHeading();
    if (LRSwapped()) {
        NarrowDownRadicalMenu();
        RightPanelWidth = RightFramesContainer->width();  // the right frames' width is what was dragged
    }
    LeftPanelRatio = LeftContainer->width() / double(LeftContainer->width() + EntryTabControl->width());
    AlignWordHistory(*this);
    if (pad::TQZ* pad = PadPanel.built(); pad && pad->DrillMode()) ClearPadForNewSize(*this);
}

void TLookUp::RightStripDrag(double Incr) {
    const double rw = RightContainer->width(), tw = EntryTabControl->width();
    const double R = RightPanelMinimumWidthValue;
    if ((Incr > 0 && rw <= R) || (Incr < 0 && tw + 6 <= MidPanelMinimumWidth)) return;
    if (rw - Incr < R) Incr = rw - R;
    else if (tw + Incr + 6 < MidPanelMinimumWidth) Incr = MidPanelMinimumWidth - 6 - tw;
    const int inc = rnd(Incr);
    setX(RightResizingStrip, RightResizingStrip->x() + inc);
    setX(RightContainer, RightContainer->x() + inc);
    setW(RightContainer, rw - inc);
    setW(EntryTabControl, tw + inc);
    setW(LUR, EntryTabControl->width());
    SetBasicWidthFromTabs(EntryTabControl->width());
    LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LMRightShowButton->y());
    LMMidHideRightButton->move(LMRightShowButton->x() - LMMidHideRightButton->width() - 5, LMMidHideRightButton->y());
    ArrangeAllEntryTabs(0);
    ArrangeLURHeading();
    if (LRSwapped()) {
        ArrangeLeftToolBar();
        ArrangeLeftPanel();
    } else {
        ArrangeRightToolBar();
        ClearPadForNewSize(*this);
    }
    RightPanelWidth = RightFramesContainer->width();
    setX(RightToolBar, RightContainer->x());
    LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), LMRightHideButton->y());
    if (!LRSwapped()) NarrowDownRadicalMenu();
    if (PanelsN == 2) {
        LeftContainer->setGeometry(RightContainer->x(), LeftContainer->y(), RightContainer->width(), LeftContainer->height());
        ArrangeLeftPanel();
        LeftToolBar->setGeometry(RightContainer->x(), LeftToolBar->y(), RightContainer->width(), LeftToolBar->height());
        ArrangeLeftToolBar();
    }
    AlignWordHistory(*this);
}

void TLookUp::ArrangeLeftResizingStrip() {
    if (LayoutMode != 2 && LayoutMode != 3) return;
    LeftResizingStrip->setGeometry(rnd(right(LeftContainer)), 0, 7, std::max(0, height() - 20));
    LeftResizingStrip->show();
    LeftResizingStrip->raise();
}

void TLookUp::ArrangeRightResizingStrip() {
    if (LayoutMode != 3 && LayoutMode != 4) return;
    RightResizingStrip->setGeometry(RightContainer->x() - 7, 0, 7, std::max(0, height() - 20));
    RightResizingStrip->show();
    RightResizingStrip->raise();
}

void TLookUp::MoveCentralAndRightPanels() {
    if (LayoutMode == 3) {
        if (LRSwapped()) setX(RightContainer, right(LeftContainer) + 7 + EntryTabControl->width() + 7);
        else setX(RightContainer, width() - RightContainer->width() - 19);
    }
    ArrangeAllEntryTabs(0);
    setX(LUR, EntryTabControl->x());
    setX(RightToolBar, RightContainer->x());
    LMRightHideButton->move(rnd(right(RightContainer) - LMRightHideButton->width()), LMRightHideButton->y());
    LMRightShowButton->move(rnd(right(EntryTabControl) - LMMidHideRightButton->width()), LMRightShowButton->y());
    LMMidHideRightButton->move(LMRightShowButton->x() - LMMidHideRightButton->width() - 5, LMMidHideRightButton->y());
    ArrangeLeftResizingStrip();
    ArrangeRightResizingStrip();
}

void TLookUp::NarrowDownRadicalMenu() {
    if (LayoutMode != 3 && LayoutMode != 4 && LayoutMode != 6) return;
    // The table frame keeps its scroll box inside its own width.
    if (RadicalButtonSize > DefaultRadicalButtonSize) setW(RM, RightFramesContainer->width() - RM->x() - 1);
}

bool TLookUp::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const auto* words = static_cast<words::TPhonDict*>(PhD);
        const QObject* boxes[] = {SearchBoxes->Reading, SearchBoxes->Meaning, SearchBoxes->StrokesNumber,
                                  words ? words->Meaning : nullptr, words ? words->Reading : nullptr};
        for (int code = 1; code <= 5; ++code)
            if (watched && watched == boxes[code - 1]) FocusedBoxCode = code;
    }
    auto* strip = qobject_cast<QFrame*>(watched);
    if (strip != LeftResizingStrip && strip != RightResizingStrip) return QMainWindow::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton && !IsTabletPC()) return false;
        // The word popup lying across the strip has the press.
        if (const words::TOneTangoForm* card = WordPopupOf(*this); card && card->isVisible()) {
            const int cardLeft = card->mapToGlobal(QPoint(0, 0)).x();
            const int stripLeft = strip->mapToGlobal(QPoint(0, 0)).x();
            if (cardLeft < stripLeft && cardLeft + card->width() > stripLeft + strip->width()) return false;
        }
        // Widened so that fast movements stay on it.
        strip->setGeometry(strip->x() - 400, strip->y(), strip->width() + 800, strip->height());
        StripPressX = me->position().x() + 400;
        StripMoving = true;
        return true;
    }
    case QEvent::MouseMove:
        if (StripMoving) {
            const double incr = static_cast<QMouseEvent*>(e)->position().x() - StripPressX;
            if (strip == LeftResizingStrip) LeftStripDrag(incr);
            else RightStripDrag(incr);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        if (StripMoving) {
            StripMoving = false;
            if (strip == LeftResizingStrip) ArrangeLeftResizingStrip();
            else ArrangeRightResizingStrip();
        }
        return e->type() == QEvent::MouseButtonRelease;
    default:
        return false;
    }
}
