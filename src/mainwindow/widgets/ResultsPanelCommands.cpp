// The commands of the search-results panel's heading row that belong to the
// window: hide and show the whole panel, the larger display over the entry,
// the unfolded list, the flashcard group, help, a click on the heading, and
// the timer that closes the nothing-found popup.
#include "mainwindow/widgets/LookUp.h"

#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "search/HighlightLayer.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QToolButton* rowButton(QWidget* row, const char* name, const QString& text) {
    auto* b = new QToolButton(row);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A click on the heading closes what lies over the window.
class HeadingClick : public QObject {
public:
    explicit HeadingClick(TLookUp* lu) : QObject(lu), m_lu(lu) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) m_lu->LURHeadingRectangleClick();
        return false;
    }

private:
    TLookUp* m_lu;
};

}  // namespace

void TLookUp::BuildResultsPanelCommands() {
    // The row already holds the results panel's own history and order
    // buttons; these go around them.
    auto* row = qobject_cast<QHBoxLayout*>(LURButtonRow->layout());
    if (!row) row = new QHBoxLayout(LURButtonRow);
    LURUnfoldingButton = rowButton(LURButtonRow, "LURUnfoldingButton", QStringLiteral("☰"));
    LURGButton = rowButton(LURButtonRow, "LURGButton", QStringLiteral("G"));
    LURMaximizeButton = rowButton(LURButtonRow, "LURMaximizeButton", QStringLiteral("⬍"));
    LURMinimizeButton = rowButton(LURButtonRow, "LURMinimizeButton", QStringLiteral("⬌"));
    LURHelpButton = rowButton(LURButtonRow, "LURHelpButton", QStringLiteral("?"));
    LURHideButton = rowButton(LURButtonRow, "LURHideButton", QStringLiteral("✕"));
    // Before the stretch the results panel left at the end.
    int at = 0;
    row->insertWidget(at++, LURUnfoldingButton);
    at = row->count() - 1;
    for (QToolButton* b : {LURGButton, LURMaximizeButton, LURMinimizeButton, LURHelpButton, LURHideButton})
        row->insertWidget(at++, b);
    LURMinimizeButton->hide();
    LUR->SetMaximizeButton(LURMaximizeButton);
    LURButtonRow->setFixedWidth(std::max(LURButtonRow->width(), LURButtonRow->sizeHint().width()));

    connect(LURHideButton, &QToolButton::clicked, this, [this] { HideLUR(); });
    connect(LURMaximizeButton, &QToolButton::clicked, this, [this] { LURMaximizeButtonClick(); });
    connect(LURMinimizeButton, &QToolButton::clicked, this, [this] { MinimizeLUR(); });
    connect(LURHelpButton, &QToolButton::clicked, this, [this] {
        if (RunMasterSqlLine1(*this)) return;
        if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("results.htm"));
    });
    connect(LURUnfoldingButton, &QToolButton::clicked, this, [this] {
        // The present results, in their shown order.
        auto* list = static_cast<TUnfoldedRes*>(UnR);
        list->ImportButtonClick();
    });
    // All the kanji found go to the flashcard group editor as one list.
    connect(LURGButton, &QToolButton::clicked, this, [this] {
        const auto n = std::min<size_t>(size_t(std::max(LUR->Chislo, 0)), LUR->KanjiTags.size());
        if (n == 0) return;
        if (TDGForm* shown = GroupsPanel.built(); !shown || !shown->isVisible()) RightBarButton(3)->click();
        TDGForm* groups = groupForm();
        if (!groups) return;
        groups->OfferList(std::vector<int>(LUR->KanjiTags.begin(), LUR->KanjiTags.begin() + long(n)), 1);
    });
    // The heading's text lets the pointer through to the heading itself,
    // except while the start-up group explains itself there.
    LURHeadingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    LURHeading->installEventFilter(new HeadingClick(this));
    // The panel sized for new results is placed under the entry's column
    // when the entry is unfolded to it, and its heading follows.
    LUR->Placed = [this] {
        if (Entry && Entry->UnfoldingLevel == 2) LUR->move(EntryTabControl->x(), LUR->y());
        ArrangeLURHeading();
    };
    // With two panels the word dictionary's help stands at the right of the
    // results: a kanji hint near that end steps aside.
    LUR->HintStepsLeft = [this] {
        return PanelsN == 2 && LeftToolBarButtons.size() > 4 && LeftToolBarButtons[4]->isChecked();
    };
    // New results: the entry side comes forward, what lies over the middle
    // column folds back, the start-up hint goes (and the heading's hold on
    // the pointer), the drill's pad steps aside
    // and a list being added to a group is withdrawn.
    LUR->BeforeShowResults = [this](int) {
        if (PanelsN == 1 && !EntryTabControl->isVisibleTo(this))
            if (QPushButton* kanji = RightBarButton(4)) kanji->click();
        if (auto* words = static_cast<words::TPhonDict*>(PhD); words && words->Results && words->Results->columns() > 1)
            words->Results->ResizePhonDict(2);
        if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
        if (LURisHidden) ShowLUR();  // the layout step below brings a hidden middle column
        LURHeadingLabel->setToolTip(QString());
        LURHeadingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The unfolded list can take what is shown now.
        static_cast<TUnfoldedRes*>(UnR)->ImportButton->setEnabled(true);
        // Whatever list comes (a search, the pad, the clipboard, a group), the
        // table is put back as its "after search" choices ask.
        if (RM->RestoreAfterSearch && TableHighlighted) RM->ApplyHighlightItem(QStringLiteral("hlRestore"));
        if (SearchBoxes->smBackToTopAfterSearch->isChecked()) RM->FormKeyDown(Qt::Key_Home);
        if (FirstTimerTickDone) {
            if (LayoutMode == 1) ChangeLayoutMode(2, false);
            else if (LayoutMode == 6 && PanelsN > 1) ChangeLayoutMode(4, false);
        }
        if (TDrillForm* drill = DrillPanel.built()) drill->HideQuillo();
        // Only an offer is taken back: new results never undo an adding.
        if (TDGForm* groups = GroupsPanel.built(); groups && groups->OfferPending() && groups->CancelAddingButton->isEnabled())
            groups->CancelAddingButtonClick();
    };
    // New results bring a hidden panel back.
    auto after = LUR->AfterShowResults;
    LUR->AfterShowResults = [this, after] {
        if (after) after();
        if (LURisHidden && LUR->Chislo > 0) ShowLUR();
    };
    connect(TimerNoRes, &QTimer::timeout, this, [this] {
        TimerNoRes->stop();
        HideNoResultsRectangle();
    });
    WriteResultsPanelHints();
}

void TLookUp::WriteResultsPanelHints() {
    const struct {
        QToolButton* b;
        const char *ru, *en, *it;
    } hints[] = {
        {LURHideButton, "Скрыть", "Hide", "Nascondi"},
        {LURHelpButton, "О результатах поиска", "About search results", "Informazioni sui risultati di ricerca"},
        {LURUnfoldingButton, "Развернутый список<k>Ctrl+L", "Unfolded list<k>Ctrl+L", "Lista visualizzata<k>Ctrl+L"},
        {LURGButton, "Добавить все в учебную группу", "Add all to a flashcard group", "Aggiungi tutto a un gruppo di Flashcard"},
        {LURMaximizeButton, "Увеличить<k>Alt+F", "Larger<k>Alt+F", "Più grande<k>Alt+F"},
        {LURMinimizeButton, "Уменьшить<k>Alt+F", "Smaller<k>Alt+F", "Più piccolo<k>Alt+F"},
    };
    for (const auto& h : hints) h.b->setToolTip(Tr3(QString::fromUtf8(h.ru), QString::fromUtf8(h.en), QString::fromUtf8(h.it)));
}

void TLookUp::HideNoResultsRectangle() {
    // The frame's own hide handler gives the focus back to its search box.
    NoResultsFrame->hide();
}

void TLookUp::HideLUR() {
    MinimizeLUR();
    LUR->hide();
    LURHeading->hide();
    LURisHidden = true;
    // Nothing to import while the results are hidden.
    static_cast<TUnfoldedRes*>(UnR)->ImportButton->setEnabled(false);
    const int level = Entry->UnfoldingLevel;
    if (level == 2 || (level == 3 && PanelsN == 2)) {
        ArrangeAllEntryTabs(1);
        if (level == 3) EntryHeadingLabel->resize(std::max(0, EntryHeadingLabel->width() - 27), EntryHeadingLabel->height());
    }
    LURButtonRow->setVisible(false);
}

void TLookUp::ShowLUR() {
    // The panel shows itself with new results; the rest follows here.
    if (!LURisHidden && LUR->isVisibleTo(this)) return;
    LUR->show();
    LURHeading->show();
    LURButtonRow->show();
    LURisHidden = false;
    static_cast<TUnfoldedRes*>(UnR)->ImportButton->setEnabled(true);
    EntryButtonRow->move(EntryButtonRow->x(), EntryHeadingLabel->y() - 2);
    EntryTabControl->move(EntryTabControl->x(), EntryHeadingLabel->y() + 23);
    ArrangeAllEntryTabs(1);
    ArrangeLURHeading();
}

void TLookUp::LURMaximizeButtonClick() {
    if (!LUR->MaximizeEnabled()) return;  // everything fits already
    static_cast<TUnfoldedRes*>(UnR)->MinimizeButtonClick();
    LURMaximizeButton->hide();
    LURMinimizeButton->show();
    ShowOrHideEntry(false);
    EntryIsHidden = true;
    LUR->BiggerWindow = true;
    LUR->raise();
    LUR->ShowResults(LUR->BackupedMode);
}

void TLookUp::MinimizeLUR() {
    if (!LURMinimizeButton || !LURMinimizeButton->isVisibleTo(this)) return;
    LURMinimizeButton->hide();
    LURMaximizeButton->show();
    EntryIsHidden = false;
    ShowOrHideEntry(true);
    LUR->BiggerWindow = false;
    LUR->ShowResults(LUR->BackupedMode);
    ArrangeAllEntryTabs(0);
}

void TLookUp::LURHeadingRectangleClick() {
    // What lies over the window goes back: the word list beyond two columns
    // and its query history drawn over the results, a widened unfolded list,
    // the unfolded help. The enlarged results stay as they are.
    if (auto* words = static_cast<words::TPhonDict*>(PhD); words && words->Results) {
        if (words->Results->columns() > 1) words->Results->ResizePhonDict(2);
        if (words->Results->HistoryPosition == 2 && words->Results->HistoryButton->isChecked())
            words->Results->HistoryButton->setChecked(false);
    }
    static_cast<TUnfoldedRes*>(UnR)->MinimizeButtonClick();
    if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
}
