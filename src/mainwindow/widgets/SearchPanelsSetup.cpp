#include "mainwindow/widgets/SearchPanelsSetup.h"

#include "mainwindow/widgets/LookUp.h"

#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/EntryImages.h"
#include "entry/KanjiRenaming.h"
#include "mainwindow/PanelRules.h"
#include "search/HighlightLayer.h"
#include "search/RadicalWindowLayout.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/DisplayEnvironment.h"

#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

void InstallSearchPanels(TLookUp& lu)
{
    TRM* rm = lu.RM;
    rm->SetSearchControls(lu.SearchBoxes);
    rm->SelectedCellsChoiceChanged = [&lu](int tag) { lu.Settings.SelectedCellsTag = tag; };
    rm->ColumnNumbersChanged = [&lu](bool topAndBottom) {
        lu.Settings.ColumnNumbersOnTopAndBottom = topAndBottom;
        lu.ColumnNumbersLayout();
    };
    rm->GrowWindow = [&lu] {
        const int target = WorkAreaHeight - 40;
        if (lu.isMaximized() || lu.isFullScreen() || lu.height() >= target - 4) return false;
        // Later: the frame is in the middle of its own layout now.
        QTimer::singleShot(0, &lu, [&lu, target] {
            const int top = lu.y();
            lu.resize(lu.width(), target);
            if (lu.y() + lu.height() > WorkAreaTop + WorkAreaHeight) lu.move(lu.x(), WorkAreaTop);
            lu.ArrangeLeftMidAndRight();
            // A growth the arranging takes back (the window's own height
            // for the table) leaves the window where it stood: moved to the
            // top for nothing, a window centred after a change of glyph
            // size would lose its place.
            if (lu.y() != top && top + lu.height() <= WorkAreaTop + WorkAreaHeight) lu.move(lu.x(), top);
            // The table box takes the rows the taller window has room for.
            const int boxTop = lu.RM->RadicalMenu->mapTo(&lu, QPoint(0, 0)).y();
            lu.TableBoxHeight = search::AdjustRadicalMenuHeight(lu.RM->CellPitch(), lu.RM->RadicalMenu->width(),
                                                                boxTop + 8, lu.BottomDigitPanelHeight, lu.height(),
                                                                lu.RM->TableBoxWidth(), lu.RM->HorizontalBarHeight());
            lu.ArrangeRightPanel();
        });
        return true;
    };
    // Highlighting started elsewhere (the pad, the entry's torch) brings
    // the table forward.
    rm->Layer.ShowTable = [&lu] {
        if (lu.isVisible() && !lu.RM->isVisible() && lu.RightToolBarButtons.size() > 1)
            lu.RightToolBarButtons[1]->click();
    };
    // The help frame is installed apart; its hook is read when asked.
    rm->SetHelp([&lu](const QString& chapter) {
        if (lu.ShowHelpChapter) lu.ShowHelpChapter(chapter);
    });
    rm->PressedRightPanelButton = [&lu] {
        for (int c = panelrules::RightTable; c <= panelrules::RightGroups; ++c)
            if (QPushButton* b = lu.RightBarButton(c); b && b->isChecked()) return c;
        return int(panelrules::RightHidden);
    };
    lu.SearchBoxes->ShowHelpChapter = [&lu](const QString& chapter) {
        if (lu.ShowHelpChapter) lu.ShowHelpChapter(chapter);
    };
    lu.SearchBoxes->HelpShown = [&lu] { return lu.Hlp && lu.Hlp->isVisible(); };
    rm->HighlightSettingsChanged = [&lu, rm] {
        lu.Settings.OneClickCompression = rm->Pointer.OneClickCompression;
        lu.Settings.RestoreAfterSelection = rm->Pointer.RestoreAfterSelection;
        lu.Settings.RestoreAfterSearch = rm->RestoreAfterSearch;
    };
    // "Restore after search": a search by radicals that found kanji returns
    // the table to its plain state; one that found nothing leaves the lit
    // cells for the next try (a list shown restores it as well).
    auto finished = lu.SearchBoxes->SearchFinished;
    TSearchBoxes* boxes = lu.SearchBoxes;
    lu.SearchBoxes->SearchFinished = [finished, rm, boxes] {
        if (finished) finished();
        if (rm->RestoreAfterSearch && TableHighlighted && boxes->LastSearchHadRadicals && !boxes->LastFoundKanji.empty())
            rm->Layer.BlackAll();
    };

    auto* list = static_cast<TUnfoldedRes*>(lu.UnR);
    // The list draws meanings and On readings as the entry does.
    list->DrawNick = [](ImageSurface& row, int kanji, int& L, int T) { ShowNick(&row, kanji, L, T, UserNameOf(kanji)); };
    list->DrawOn = [](ImageSurface& row, const QString& on, int& L, int T) { ShowOn(on, &row, L, T, 1); };
    list->SetWantedKanaHeight = [&lu](int height) {
        if (TDrillForm* drill = lu.DrillPanel.built()) drill->WantedKanaHeight = height;
    };
    list->OnPlainText = [](const QString& on) {
        QString text;
        int L = 1;
        ShowOn(on, nullptr, L, 0, 1, &text);
        return text;
    };
    list->AddToFlashcardGroup = [&lu](const std::vector<int>& kanji) {
        if (kanji.empty()) return;
        // The groups panel opens in its adding state with the list offered.
        if (TDGForm* shown = lu.GroupsPanel.built(); (!shown || !shown->isVisible()) && lu.RightToolBarButtons.size() > 4)
            lu.RightToolBarButtons[4]->click();
        TDGForm* groups = lu.groupForm();
        if (!groups) return;
        // With two panels the right one takes the place of the list.
        if (!lu.RightFramesContainer->isVisible()) lu.ManagePanels(2);
        groups->OfferList(kanji, 2);
    };
    list->WidenPanel = [&lu, list](bool widen) {
        QFrame* container = lu.LeftFramesContainer;
        // The results heading stays as it is while the list lies over it.
        lu.LURHeadingLabel->setEnabled(!widen);
        lu.LURButtonRow->setEnabled(!widen);
        if (widen) {
            lu.HideAllFrames(lu.LRSwapped() ? 3 : 1);
            lu.HideExtraEntry(2);
            container->setGeometry(3, container->y(), std::max(100, lu.width() - 20), container->height());
            container->show();
            lu.LeftResizingStrip->hide();
            lu.RightResizingStrip->hide();
        } else {
            if (lu.PanelsN == 2)
                container->setGeometry(lu.RightContainer->x(), container->y(), lu.RightContainer->width(),
                                       container->height());
            else if (lu.LRSwapped()) {
                // The right column, under its toolbar; alone in the window it
                // starts at the left edge, where the toolbar leaves room for a button.
                const int x = lu.LayoutMode == 6 ? 3 : lu.LeftFramesToolBar->x();
                container->setGeometry(x, container->y(), lu.width() - x - 19, container->height());
            }
            else if (lu.LayoutMode == 1)  // the only column: the window's width
                container->setGeometry(3, container->y(), lu.width() - 22, container->height());
            else
                container->setGeometry(3, container->y(), std::max(100, lu.EntryTabControl->x() - 10),
                                       container->height());
            lu.ShowAllFrames();
            const int mode = lu.LayoutMode;
            lu.LeftResizingStrip->setVisible(mode == 2 || mode == 3);
            lu.RightResizingStrip->setVisible(mode == 3 || mode == 4);
            if (lu.LeftResizingStrip->isVisibleTo(&lu)) lu.ArrangeLeftResizingStrip();
            if (lu.RightResizingStrip->isVisibleTo(&lu)) lu.ArrangeRightResizingStrip();
        }
        list->setGeometry(1, 1, container->width() - 2, container->height() - 2);
    };
}

void ApplySearchPanelSettings(TLookUp& lu)
{
    TRM* rm = lu.RM;
    rm->Pointer.OneClickCompression = lu.Settings.OneClickCompression;
    rm->Pointer.RestoreAfterSelection = lu.Settings.RestoreAfterSelection;
    rm->RestoreAfterSearch = lu.Settings.RestoreAfterSearch;
    rm->ColumnNumbersOnTopAndBottom = lu.Settings.ColumnNumbersOnTopAndBottom;
    (lu.Settings.ColumnNumbersOnTopAndBottom ? rm->vmCNOnTopAndBottom : rm->vmCNOnlyOnTop)->setChecked(true);
}
