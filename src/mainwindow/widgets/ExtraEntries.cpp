// Extra entries: up to two more kanji entries, one over each side panel, to
// compare kanji. Each is made on first use, hidden when closed and shown
// again with what it showed; each keeps its own browsing history.
#include "mainwindow/widgets/LookUp.h"

#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the extra entries on the side containers they cover: they follow
// their size and place, and close when their side is hidden.
class ExtraEntryFollower : public QObject {
public:
    ExtraEntryFollower(TLookUp* lu, QObject* parent) : QObject(parent), m_lu(lu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            m_lu->AdjustExtraEntrySize();
            break;
        case QEvent::Hide: {
            // A side closed by the layout takes its extra entry with it (not
            // a window that is only minimised).
            const int E = watched == m_lu->LeftContainer ? 1 : 2;
            if (!e->spontaneous() && static_cast<QWidget*>(watched)->isHidden() && m_lu->ExtraEntryShown(E))
                m_lu->ExtraEntryLayout[E - 1]->hide();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    TLookUp* m_lu;
};

QToolButton* copyOf(QToolButton* model, QWidget* parent, int E, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(E));
    b->setText(model ? model->text() : QString());
    b->setFixedSize(model ? model->size() : QSize(22, 22));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(model && model->isCheckable());
    b->setProperty("Tag", E);
    // The shortcuts in the hints act on the main entry only.
    if (model) b->setToolTip(model->toolTip().section(QLatin1Char('<'), 0, 0));
    return b;
}

// Opens the column an extra entry stands over. The side of ManagePanels is
// the side of the frames, which live in the other column when swapped.
void openColumnOf(TLookUp& lu, int E) { lu.ManagePanels(lu.LRSwapped() ? 3 - E : E); }

void hideHelp(TLookUp& lu) {
    if (lu.Hlp && lu.Hlp->isVisible()) lu.Hlp->hide();
}

}  // namespace

bool TLookUp::ExtraEntryShown(int E) const {
    return (E == 1 || E == 2) && ExtraEntryLayout[E - 1] && !ExtraEntryLayout[E - 1]->isHidden();
}

bool TLookUp::CloneEntryEnabled(int E) const {
    if (E == 1) return PanelsN == 3 && !ExtraEntryShown(1);
    if (E == 2) return PanelsN > 1 && !ExtraEntryShown(2);
    return false;
}

namespace {
// The toolbars that an extra entry over side E covers or uncovers.
void renewBars(TLookUp& lu, int E) {
    if (E == 1) {
        if (lu.LRSwapped()) lu.CheckRightToolBar();
        else lu.CheckLeftToolBar();
    } else if (lu.PanelsN == 2) {
        lu.CheckLeftToolBar();
        lu.CheckRightToolBar();
    } else if (lu.LRSwapped()) {
        lu.CheckLeftToolBar();
    } else {
        lu.CheckRightToolBar();
    }
}
}  // namespace

void TLookUp::AddExtraEntry(int K, int E) {
    if (E != 1 && E != 2) return;
    if (!ExtraEntryLayout[0] && !ExtraEntryLayout[1]) {
        auto* follower = new ExtraEntryFollower(this, this);
        LeftContainer->installEventFilter(follower);
        RightContainer->installEventFilter(follower);
    }
    auto* panel = new QFrame(centralWidget());
    panel->setObjectName(QStringLiteral("ExtraEntryLayout%1").arg(E));
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("#ExtraEntryLayout%1 { background: rgb(240,240,240); border: 1px solid rgb(240,240,240); }").arg(E));
    ExtraEntryLayout[E - 1] = panel;
    openColumnOf(*this, E);
    panel->setGeometry(E == 1 ? LeftContainer->geometry() : RightContainer->geometry());

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(panel);
    top->setFixedHeight(27);
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(1, 1, 0, 4);
    bar->setSpacing(4);
    auto* heading = new QLabel(top);
    heading->setObjectName(QStringLiteral("ExtraEntryHeading%1").arg(E));
    heading->setFont(EntryHeadingLabel->font());
    ExtraEntryHeading[E - 1] = heading;
    bar->addWidget(heading, 1);
    // Right to left: close, menu, forward, back, axe, concise, refresh.
    QToolButton* closeModel = LURHideButton;
    ExtraEntryRefreshButton[E - 1] = copyOf(RefreshButton, top, E, "ExtraEntryRefreshButton");
    ExtraEntryConciseButton[E - 1] = copyOf(ConciseButton, top, E, "ExtraEntryConciseButton");
    ExtraEntryAxeButton[E - 1] = copyOf(AxeButton, top, E, "ExtraEntryAxeButton");
    ExtraEntryLeftButton[E - 1] = copyOf(LeftArrow, top, E, "ExtraEntryLeftButton");
    ExtraEntryRightButton[E - 1] = copyOf(RightArrow, top, E, "ExtraEntryRightButton");
    ExtraEntryMenuButton[E - 1] = copyOf(EntryMenuButton, top, E, "ExtraEntryMenuButton");
    ExtraEntryCloseButton[E - 1] = copyOf(closeModel, top, E, "ExtraEntryCloseButton");
    if (!closeModel) ExtraEntryCloseButton[E - 1]->setText(QStringLiteral("✕"));
    for (QToolButton* b : {ExtraEntryRefreshButton[E - 1], ExtraEntryConciseButton[E - 1], ExtraEntryAxeButton[E - 1],
                           ExtraEntryLeftButton[E - 1], ExtraEntryRightButton[E - 1], ExtraEntryMenuButton[E - 1],
                           ExtraEntryCloseButton[E - 1]})
        bar->addWidget(b);
    column->addWidget(top);

    auto* rect = new QFrame(panel);
    rect->setObjectName(QStringLiteral("ExtraEntryRect%1").arg(E));
    rect->setStyleSheet(QStringLiteral("#ExtraEntryRect%1 { border: 1px solid rgb(70,130,180); }").arg(E));
    ExtraEntryRect[E - 1] = rect;
    column->addWidget(rect, 1);
    auto* inside = new QVBoxLayout(rect);
    inside->setContentsMargins(1, 1, 1, 1);
    auto* entry = new TEntry(rect, E);
    entry->setObjectName(QStringLiteral("ExtraEntry%1").arg(E));
    inside->addWidget(entry);
    ExtraEntry[E - 1] = entry;
    entry->UnfoldingLevel = 2;
    entry->FoldedTranslations = CurrentEntryOptions.ShortenBox;
    ExtraEntryAxeButton[E - 1]->setChecked(entry->FoldedTranslations);
    WriteAxeButtonHint(E, entry->FoldedTranslations);

    // What the extra entry shares with the main one; the main entry's own
    // ends (history arrows, memo, tabs, width) stay with it.
    const TEntry::Services& main = Entry->services;
    TEntry::Services& s = entry->services;
    s.Compose = main.Compose;
    s.UserName = main.UserName;
    s.SendToWordSearch = main.SendToWordSearch;
    s.AddKanjiToDrill = main.AddKanjiToDrill;
    s.ShowWordCard = main.ShowWordCard;
    s.HideWordCard = main.HideWordCard;
    s.Pronounce = main.Pronounce;
    s.KanjiListFlags = main.KanjiListFlags;
    s.ListMarksShown = main.ListMarksShown;
    s.KanjiHint = main.KanjiHint;
    // The window's own hints, as over the main entry (kana readings, 国字,
    // the user's names).
    s.ShowKanjiHint = main.ShowKanjiHint;
    s.ShowLinkKanjiHint = main.ShowLinkKanjiHint;
    s.HideKanjiHint = main.HideKanjiHint;
    s.KanjiHintsOn = main.KanjiHintsOn;
    s.ShowTranscriptionHint = main.ShowTranscriptionHint;
    s.EntryFormatClick = main.EntryFormatClick;
    s.BeforeInsert = main.BeforeInsert;
    s.AfterInsert = main.AfterInsert;
    s.ShowEntryCaption = [this](int nomer, int e) { ShowEntryCaption(nomer, e); };
    s.OpenInExtraEntry = [this, E](int kanji, int toEntry) { OpenInExtraEntry(kanji, E, toEntry); };
    s.ConfigureEntryMenu = [this](QMenu* menu, int tag) { ConfigureEntryMenu(menu, tag); };
    s.HistoryButtons = [this, E](bool back, bool forward) {
        ExtraEntryLeftButton[E - 1]->setEnabled(back);
        ExtraEntryRightButton[E - 1]->setEnabled(forward);
    };

    connect(ExtraEntryCloseButton[E - 1], &QToolButton::clicked, this, [this, E] { ExtraEntryCloseButtonClick(E); });
    connect(ExtraEntryMenuButton[E - 1], &QToolButton::clicked, this, [this, E] { EntryMenuButtonClick(E); });
    connect(ExtraEntryRightButton[E - 1], &QToolButton::clicked, this, [this, E] { RightArrowClick(E); });
    connect(ExtraEntryLeftButton[E - 1], &QToolButton::clicked, this, [this, E] { LeftArrowClick(E); });
    connect(ExtraEntryAxeButton[E - 1], &QToolButton::clicked, this, [this, E] { AxeButtonClick(E); });
    connect(ExtraEntryRefreshButton[E - 1], &QToolButton::clicked, this, [this, E] { RefreshButtonClick(E); });
    connect(ExtraEntryConciseButton[E - 1], &QToolButton::clicked, this, [this, E] { ConciseButtonClick(E); });

    panel->show();
    panel->raise();
    renewBars(*this, E);
    if (E == 1 && !LRSwapped()) hideHelp(*this);
    entry->InsertEntry(K);
}

void TLookUp::CloneEntryClick(int E) {
    if (E != 1 && E != 2) return;
    if (ExtraEntryLayout[E - 1]) {
        // It keeps the kanji it showed before.
        openColumnOf(*this, E);
        AdjustExtraEntrySize();
        if (E == 1) ExtraEntryLayout[0]->move(LeftContainer->pos());
        ExtraEntryLayout[E - 1]->show();
        ExtraEntryLayout[E - 1]->raise();
        renewBars(*this, E);
        if (!LRSwapped()) hideHelp(*this);
    } else {
        AddExtraEntry(Entry->CurrentKanji, E);
    }
}

void TLookUp::OpenInExtraEntry(int K, int FromEntry, int ToEntry) {
    const int S = panelrules::ExtraEntrySide(FromEntry, ToEntry, PanelsN);
    if (S > 0) openColumnOf(*this, S);
    if (S == 0) {
        if (InsertEntry) InsertEntry(K);
    } else if (ExtraEntryLayout[S - 1]) {
        AdjustExtraEntrySize();
        if (S == 1) ExtraEntryLayout[0]->move(LeftContainer->pos());
        ExtraEntry[S - 1]->InsertEntry(K);
        ExtraEntryLayout[S - 1]->show();
        ExtraEntryLayout[S - 1]->raise();
    } else {
        AddExtraEntry(K, S);
    }
    if (S == 1) hideHelp(*this);
    if (ToEntry == 1) {
        if (LRSwapped()) CheckRightToolBar();
        else CheckLeftToolBar();
    } else if (ToEntry == 2) {
        renewBars(*this, 2);
    }
}

void TLookUp::ExtraEntryCloseButtonClick(int E) {
    if ((E != 1 && E != 2) || !ExtraEntryLayout[E - 1]) return;
    ExtraEntryLayout[E - 1]->hide();
    if (panelrules::HelpReturnsAfterClose(E, LRSwapped(), PanelsN, HelpButtonTag == 2)) {
        HelpButtonTag = 0;
        if (QPushButton* help = LeftBarButton(panelrules::LeftHelp)) help->click();
    }
    renewBars(*this, E);
}

void TLookUp::AdjustExtraEntrySize() {
    if (ExtraEntryLayout[0]) ExtraEntryLayout[0]->resize(LeftContainer->size());
    if (ExtraEntryLayout[1]) ExtraEntryLayout[1]->setGeometry(RightContainer->geometry());
    // The entry frames follow their panels through the panels' layouts.
}

void TLookUp::HideExtraEntry(int E) {
    const int e = panelrules::ExtraEntryToHide(E, PanelsN, LRSwapped());
    if (e && ExtraEntryShown(e)) ExtraEntryCloseButtonClick(e);
}
