// The word dictionary in two or three columns: the window widens the left
// panel over the middle (and, for three, the right) column, so that the
// first column of words keeps its width; one column gives the room back.
#include "mainwindow/widgets/LookUp.h"

#include "data/ProgramState.h"
#include "search/widgets/NothingFoundPanel.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

void TLookUp::ArrangeForWordColumns(int level) {
    const bool swapped = LRSwapped();
    if (level == 3 && LayoutMode == 1) ChangeLayoutMode(2, false);
    else if (level == 3 && LayoutMode == 6 && PanelsN == 2) ChangeLayoutMode(4, false);
    else if (level == 4 && LayoutMode < 3) ChangeLayoutMode(3, false);
    NoResultsFrame->hide();
    QFrame* frames = LeftFramesContainer;
    const auto setWidth = [](QWidget* w, int width) { w->resize(std::max(100, width), w->height()); };
    if (level == 2) {
        ShowAllFrames();
        if (PanelsN > 2 && !swapped) setWidth(LeftContainer, EntryTabControl->x() - 10);
        else if (PanelsN <= 2) setWidth(LeftContainer, RightContainer->width());
        if (swapped) frames->move(LeftFramesToolBar->x(), frames->y());
    } else if (level == 3) {
        HideAllFrames(4);
        if (swapped && LayoutMode < 4) LeftContainer->show();
        if (PanelsN == 2 || LayoutMode == 2) {
            RightContainer->hide();
            setWidth(LeftContainer, width() - 22);
        } else if (swapped) {
            frames->setGeometry(EntryTabControl->x(), frames->y(), std::max(100, width() - EntryTabControl->x() - 19),
                                frames->height());
        } else {
            setWidth(LeftContainer, RightContainer->x() - 10);
        }
    } else {
        if (swapped) {
            HideAllFrames(3);
            HideExtraEntry(1);
        } else {
            HideAllFrames(1);
            HideExtraEntry(2);
        }
        setWidth(frames, width() - 24);
        if (swapped) frames->move(LeftContainer->x(), frames->y());
    }
    if (!swapped) LeftContainer->move(PanelsN == 2 && level == 2 ? RightContainer->x() : 3, LeftContainer->y());
    frames->show();
    ArrangeLeftPanel();
    // The results heading stays as it is while the words lie over it, under
    // the widened toolbar (ShowAllFrames brings it back with one column).
    LURHeadingLabel->setEnabled(level == 2);
    LURButtonRow->setEnabled(level == 2);
    if (level > 2) LURHeading->hide();
    // Three columns take the right panel's place, its toolbar too; it comes
    // back with the panel.
    if (level == 4 && RightToolBar->isVisibleTo(this)) {
        RightToolBar->hide();
        RightToolBarHiddenForWords = true;
    } else if (level < 4 && RightToolBarHiddenForWords) {
        RightToolBar->show();
        RightToolBarHiddenForWords = false;
    }
    if (level == 2) {
        ArrangeLeftResizingStrip();
        ArrangeRightResizingStrip();
    } else {
        LeftResizingStrip->hide();
        RightResizingStrip->hide();
    }
}
