// The main window's widths and the arrangement of its panels, tool bars and
// entry tabs.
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

void TLookUp::FitTableToPanelCount() {
    // Fewer than three panels stack both toolbars over the side column: the
    // table's box gives up their height (three panels take it back), or
    // the column runs past the window's bottom.
    const int T = PanelsN < 3 ? ToolBarHeight + 2 : 0;
    const int H = RadicalCellPitch * 25 + VerticalAllowance + T + BottomDigitPanelHeight + 2;
    TableBoxHeight = tableBoxHeightFor(H < WorkAreaHeight, T);
    ArrangeRightPanel();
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
