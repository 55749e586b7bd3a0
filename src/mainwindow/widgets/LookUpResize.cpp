// The main window's resize handler, the window snap, and the resizing strips.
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

// ----------------------------------------------------------------------- resize

void TLookUp::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

bool TLookUp::IsWindowsSnap(bool now) const { return IsWindowsSnap(now, PanelsN); }

bool TLookUp::IsWindowsSnap(bool now, int panelsN) const {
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
    in.panelsN = panelsN;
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

// What lies over the columns (an entry, the word list or the list of kanji
// widened, the help unfolded) goes back into its own column.
void foldOverColumns(TLookUp& lu) {
    lu.FoldAll();
    if (THelpForm* help = helpframe::FrameOf(lu)) help->FoldDown();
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
            // Saved folded: an entry unfolded over the side columns has the
            // middle's tab control as wide as the window, and restored at
            // that width the middle would push the right column and the
            // window's right part off the screen. The tile folds it anyway.
            foldOverColumns(*this);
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
                FitTableToPanelCount();
                if (count == 1) {
                    LeftPanelTab = panelrules::LeftHidden;
                    RightPanelTab = panelrules::RightKanji;
                    ChangeLayoutMode(6, true);
                    // The frame open before stays pressed on the toolbar over the entry otherwise.
                    CheckLeftToolBar();
                    CheckRightToolBar();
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
    } else if (PreSnapPanelCount > 0 && !IsWindowsSnap(true, PreSnapPanelCount) &&
               IsWindowsSnap(false, PreSnapPanelCount)) {
        // Judged as the snap was entered: three panels count a wider window
        // as snapped than the one or two the snap left, so tested with the
        // present count a window widened from there never left the snap,
        // and one restored short of that width snapped again at once.
        if (PanelsN < PreSnapPanelCount) {
            // Unfolded in the tile, the entry would fold inside the mode
            // switch and take the tile's middle width with it.
            foldOverColumns(*this);
            PanelsN = PreSnapPanelCount;
            if (LRSwapped()) SwapPanels();
            SetPanelMinimumWidths();
            showPanelCount(*this);
            // The right frames get back the width they had before the tile.
            // Larger table buttons than the screen's own fit them narrower
            // than their base width; at that base the window would come back
            // wider than the screen.
            const double rightBack =
                !LRSwapped() && PreSnapRightWidth >= RightPanelMinimumWidthValue && PreSnapRightWidth < R ? PreSnapRightWidth : R;
            RightPanelWidth = rightBack;
            if (LRSwapped()) setW(RightContainer, PreSnapRightWidth);
            setW(RightFramesContainer, rightBack);
            MidPanelWidth = PreSnapMiddleWidth;
            setW(EntryTabControl, PreSnapMiddleWidth);
            SetBasicWidthFromTabs(PreSnapMiddleWidth);  // the one-column width the tabs are arranged at
            // The left column shared the side column's width while joined:
            // kept, it would push the window past the work area. It gets
            // what the window had for it before the snap.
            const int left = PreSnapLayoutMode == 3 ? PreSnapWindowWidth - PreSnapMiddleWidth - PreSnapRightWidth - 38
                             : PreSnapLayoutMode == 2 ? PreSnapWindowWidth - PreSnapMiddleWidth - TwoPanelMargins
                                                      : 0;
            if (left >= LeftPanelMinimumWidth) setW(LeftContainer, left);
            FitTableToPanelCount();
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
        const bool wasSnapped = PreSnapPanelCount > 0;
        EnterOrLeaveSnap();
        const bool leftSnap = wasSnapped && PreSnapPanelCount == 0;
        const double R = rightBase();
        const double M = LeftPanelMinimumWidth;
        // What lies over the columns folds back before they are re-proportioned.
        auto foldOver = [this] { foldOverColumns(*this); };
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
        // Out of a tile the panels come back and the window widens for them,
        // from a left edge the tile put near the screen's right edge: moved
        // back so that it does not run past the work area.
        if (leftSnap && !isMaximized()) {
            const QRect frame = frameGeometry();
            const int areaRight = WorkAreaLeft + WorkAreaWidth;
            if (frame.x() + frame.width() > areaRight) {
                ResizeHandlingOn = false;
                move(std::max(WorkAreaLeft, areaRight - frame.width()), y());  // a window's position is its frame's
                ResizeHandlingOn = true;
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
