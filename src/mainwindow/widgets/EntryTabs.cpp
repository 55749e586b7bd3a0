// The entry area of the main window: which frame each tab shows and when it
// is drawn again, the heading, the browsing history with its arrows, the
// neighbouring-number buttons and the other commands of the entry's toolbar.
#include "mainwindow/widgets/LookUp.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "drills/widgets/DrillForm.h"
#include "entry/EntryHistory.h"
#include "entry/EntryText.h"
#include "entry/widgets/CalligraphyView.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "radicals/widgets/DecompFrame.h"
#include "search/HighlightLayer.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/GeneralSettings.h"
#include "settings/widgets/EntryFormatPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/FontPicker.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QMenu>
#include <QTabBar>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Ticks of the scan timer since a stepping button was pressed.
int ScanDelayCounter = 0;
constexpr int LastKanjiNumber = entryhistory::LastKanji;

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(18, 22);
    b->setProperty("Tag", 0);
    return b;
}

// The entry's buttons on one line where the column has room for them, else
// on as few lines as it takes, each ending at the row's right edge. A row of
// more than one line takes the column's whole width, so that it stands under
// the heading. Returns whether the row's size changed.
bool fitEntryButtonRow(QFrame* row, int room) {
    QList<QToolButton*> shown;
    for (QToolButton* b : row->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden()) shown << b;
    if (shown.isEmpty()) return false;
    const int n = static_cast<int>(shown.size());
    const auto lineWidth = [&](int first, int count) {
        int w = 0;
        for (int i = first; i < std::min(n, first + count); ++i) w += shown[i]->width();
        return w;
    };
    int lines = 1, perLine = n;
    while (lines < n) {
        bool fits = true;
        for (int first = 0; first < n && fits; first += perLine) fits = lineWidth(first, perLine) <= room;
        if (fits) break;
        ++lines;
        perLine = (n + lines - 1) / lines;
    }
    int widest = 0;
    for (int first = 0; first < n; first += perLine) widest = std::max(widest, lineWidth(first, perLine));
    const int lineHeight = shown.first()->height();
    const QSize size(lines == 1 ? widest : std::max(widest, room), lines * lineHeight);
    for (int first = 0, y = 0; first < n; first += perLine, y += lineHeight) {
        int x = size.width() - lineWidth(first, perLine);
        for (int i = first; i < std::min(n, first + perLine); ++i) {
            shown[i]->move(x, y);
            x += shown[i]->width();
        }
    }
    if (row->size() == size) return false;
    row->setFixedSize(size);
    return true;
}

// Fits the entry's buttons to the column whenever the column's width
// changes; a row that changed its size is placed again once the layout has
// settled.
class EntryButtonRowFitter : public QObject {
public:
    explicit EntryButtonRowFitter(TLookUp& lu) : QObject(&lu), lu_(lu) { setObjectName(QString::fromLatin1(name)); }
    static constexpr const char* name = "EntryButtonRowFitter";
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) fit();
        return false;
    }
    void fit() {
        if (!fitEntryButtonRow(lu_.EntryButtonRow, lu_.EntryTabControl->width() - 2) || pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                if (lu_.EntryTabControl->isVisible()) lu_.ArrangeAllEntryTabs(0);
            },
            Qt::QueuedConnection);
    }

private:
    TLookUp& lu_;
    bool pending_ = false;
};

// Found by its name: the class has no meta-object of its own to be cast to.
EntryButtonRowFitter* entryButtonRowFitter(const TLookUp& lu) {
    return static_cast<EntryButtonRowFitter*>(
        lu.findChild<QObject*>(QString::fromLatin1(EntryButtonRowFitter::name), Qt::FindDirectChildrenOnly));
}

TDecompForm* decompositionTab(const TLookUp& lu) {
    return lu.EntryTabControl->findChild<TDecompForm*>(QStringLiteral("DF"));
}

// The tabs in their fixed order, whichever panel added its tab first:
// entry, decomposition, stroke order, details, calligraphy, plain text.
void orderEntryTabs(TLookUp& lu) {
    QTabWidget* tabs = lu.EntryTabControl;
    const QWidget* order[] = {lu.EntryTab,
                              decompositionTab(lu),
                              tabs->findChild<QWidget*>(QStringLiteral("StrokeOrderTab")),
                              lu.MF,
                              CalligraphyTabOf(lu),
                              lu.AaTab};
    QWidget* const current = tabs->currentWidget();
    int at = 0;
    for (const QWidget* w : order) {
        const int i = w ? tabs->indexOf(const_cast<QWidget*>(w)) : -1;
        if (i < 0) continue;
        if (i != at) tabs->tabBar()->moveTab(i, at);
        ++at;
    }
    if (current) tabs->setCurrentWidget(current);
}

// The tabs' hints are the window's own floating hint, as every other hint:
// a tab under the pointer shows its hint just below the tabs, moving to
// another tab shows that one's, leaving the tabs or a click hides it.
class TabHintFilter : public QObject {
public:
    explicit TabHintFilter(TLookUp& lu) : QObject(lu.EntryTabControl->tabBar()), lu_(lu) {}
    bool eventFilter(QObject*, QEvent* e) override {
        QTabBar* bar = lu_.EntryTabControl->tabBar();
        switch (e->type()) {
        case QEvent::ToolTip: {
            // Never the platform's tooltip: its markup would show raw.
            TabMouseEnter(bar->tabAt(static_cast<QHelpEvent*>(e)->pos()));
            return true;
        }
        case QEvent::MouseMove:
            if (shown_ >= 0 && bar->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint()) != shown_) HideHint();
            return false;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            if (shown_ >= 0) HideHint();
            return false;
        default: return false;
        }
    }
    void TabMouseEnter(int index) {
        TFloatingHint* hint = FloatingHintOf(lu_);
        if (!hint || index < 0 || index == shown_) return;
        if (shown_ >= 0) HideHint();
        const QString text = lu_.TabHint(index);
        if (text.isEmpty() || !lu_.Settings.PopupHintsForInterfaceElements) return;
        QTabBar* bar = lu_.EntryTabControl->tabBar();
        // 3 below the tabs, from the tab's left edge less a little more for
        // the later tabs (their hints are longer than the tabs are wide).
        const int d = index == 0 ? 4 : index == 1 ? 10 : 20;
        QWidget* host = hint->parentWidget();
        const QPoint at = bar->mapTo(host, QPoint(bar->tabRect(index).left() - d, bar->height() + 3));
        hint->FontSizeIncrement = lu_.Settings.HintFontSizeIncrement;
        hint->Shadow = HintChoices::FromStrings(lu_.Settings.KanjiHintSettings, lu_.Settings.RadicalHintSettings).Shadow;
        hint->ShowCommonHint(text, at);
        shown_ = index;
    }
    void HideHint() {
        if (TFloatingHint* hint = FloatingHintOf(lu_)) hint->HideHint();
        shown_ = -1;
    }

private:
    TLookUp& lu_;
    int shown_ = -1;
};

// Held, the four stepping buttons repeat every 600 ms: the first tick only
// counts (the press has acted), each later one steps once more. Released,
// the repeat ends, unless the radical table's meaning box reads "SCAN":
// then it goes on by itself (up to the last kanji for "+1") until the box
// reads otherwise or another stepping button is released.
class ScanRepeat : public QObject {
public:
    explicit ScanRepeat(TLookUp& lu) : QObject(&lu), lu_(lu) {
        timer_ = new QTimer(&lu);
        timer_->setObjectName(QStringLiteral("ScanTimer"));
        timer_->setInterval(600);
        connect(timer_, &QTimer::timeout, this, [this] { ScanTimerTimer(); });
    }
    static constexpr const char* name = "ScanRepeat";
    void ScanTimerOn(int button) {
        // The stroke-order tab draws its diagrams in steps of its own.
        if (QWidget* tab = lu_.EntryTabControl->currentWidget(); tab && tab->objectName() == QLatin1String("StrokeOrderTab"))
            return;
        timer_->setProperty("Tag", button);
        held_ = true;
        timer_->start();
    }
    void ScanTimerOff() {
        held_ = false;
        if (scanning()) return;
        stop();
    }

private:
    bool scanning() const { return lu_.Meaning && lu_.Meaning->text() == QLatin1String("SCAN"); }
    void stop() {
        timer_->stop();
        ScanDelayCounter = 0;
    }
    void ScanTimerTimer() {
        if (!held_ && !scanning()) {
            stop();
            return;
        }
        if (ScanDelayCounter < 1) {
            ++ScanDelayCounter;
            return;
        }
        ++ScanDelayCounter;
        TEntry* e = lu_.Entry;
        switch (timer_->property("Tag").toInt()) {
        case 1:
            if (e->CurrentKanji < LastKanjiNumber) {
                ++e->CurrentKanji;
                lu_.RenovateActiveEntryTab();
            }
            if (e->CurrentKanji >= LastKanjiNumber && !held_ && scanning()) {
                // The scan ran through every kanji.
                lu_.Meaning->clear();
                stop();
            }
            break;
        case 2:
            if (e->CurrentKanji > 1) {
                --e->CurrentKanji;
                lu_.RenovateActiveEntryTab();
            }
            break;
        case 3: lu_.LeftArrowClick(0); break;
        case 4: lu_.RightArrowClick(0); break;
        default: break;
        }
    }
    TLookUp& lu_;
    QTimer* timer_;
    bool held_ = false;
};

// The pad lent to the drill steps aside for the entry (the drill's button
// brings it back).
void hideDrillPad(TLookUp& lu) {
    if (TDrillForm* drill = lu.DrillPanel.built()) drill->HideQuillo();
}

// The kanji hint and the single-word popup go when the entry changes.
void hideEntryPopups(TLookUp& lu) {
    if (TFloatingHint* hint = FloatingHintOf(lu)) hint->HideHint();
    if (words::TOneTangoForm* card = WordPopupOf(lu); card && !card->keptOnTop()) card->hide();
}

// A held button's release ends in a click: it does not step once more after
// the repeat has stepped.
bool repeatHasStepped() { return ScanDelayCounter > 1; }

}  // namespace

void TLookUp::BuildEntryToolBar() {
    orderEntryTabs(*this);
    EntryTabControl->tabBar()->setMouseTracking(true);
    EntryTabControl->tabBar()->installEventFilter(new TabHintFilter(*this));
    // Symbols stand for the icons; each button's hint says what it does.
    LeftArrow = toolButton(EntryButtonRow, "LeftArrow", QStringLiteral("◀"));
    RightArrow = toolButton(EntryButtonRow, "RightArrow", QStringLiteral("▶"));
    PreviousButton = toolButton(EntryButtonRow, "PreviousButton", QStringLiteral("−1"));
    NextButton = toolButton(EntryButtonRow, "NextButton", QStringLiteral("+1"));
    MinimizeEntryButton = toolButton(EntryButtonRow, "MinimizeEntryButton", QStringLiteral("▯"));
    BiggerEntryButton = toolButton(EntryButtonRow, "BiggerEntryButton", QStringLiteral("▯▯"));
    MaximizeEntryButton = toolButton(EntryButtonRow, "MaximizeEntryButton", QStringLiteral("▯▯▯"));
    ConciseButton = toolButton(EntryButtonRow, "ConciseButton", QStringLiteral("≡"));
    AxeButton = toolButton(EntryButtonRow, "AxeButton", QStringLiteral("✂"));
    TorchButton = toolButton(EntryButtonRow, "TorchButton", QStringLiteral("☼"));
    WordSearchButton = toolButton(EntryButtonRow, "WordSearchButton", QStringLiteral("語"));
    {
        // The interface font has no kanji: name the Gothic one, or the
        // platform falls back to the first font it lists (a brush font on
        // some systems), a font file more opened at start.
        QFont f = WordSearchButton->font();
        f.setFamilies({f.family(), GlyphSheetFamily()});
        WordSearchButton->setFont(f);
    }
    GButton = toolButton(EntryButtonRow, "GButton", QStringLiteral("G"));
    RefreshButton = toolButton(EntryButtonRow, "RefreshButton", QStringLiteral("⟳"));
    HelpButton = toolButton(EntryButtonRow, "HelpButton", QStringLiteral("?"));
    EntryMenuButton = toolButton(EntryButtonRow, "EntryMenuButton", QStringLiteral("☰"));
    MinimizeEntryButton->setProperty("Tag", 2);
    BiggerEntryButton->setProperty("Tag", 3);
    MaximizeEntryButton->setProperty("Tag", 4);
    // Wide enough for the widest symbol in the font the platform gives.
    for (QToolButton* b : {MinimizeEntryButton, BiggerEntryButton, MaximizeEntryButton, PreviousButton, NextButton})
        b->setFixedWidth(std::max(22, b->fontMetrics().horizontalAdvance(b->text()) + 8));
    ConciseButton->setCheckable(true);
    AxeButton->setCheckable(true);  // checked: the translations of compounds are cut
    // Held, the four stepping buttons repeat (numbered 1 to 4 for the scan timer).
    auto* scan = new ScanRepeat(*this);
    scan->setObjectName(QString::fromLatin1(ScanRepeat::name));
    {
        int number = 0;
        for (QToolButton* b : {NextButton, PreviousButton, LeftArrow, RightArrow}) {
            b->setProperty("TagFloat", ++number);
            connect(b, &QToolButton::pressed, scan, [scan, number] { scan->ScanTimerOn(number); });
            // After the click the release brings: the click sees whether the repeat stepped.
            connect(b, &QToolButton::released, scan, [scan] { scan->ScanTimerOff(); }, Qt::QueuedConnection);
        }
    }
    // The buttons stand in the order they were made.
    MinimizeEntryButton->hide();
    LeftArrow->setEnabled(false);
    RightArrow->setEnabled(false);
    fitEntryButtonRow(EntryButtonRow, QWIDGETSIZE_MAX);
    EntryTabControl->installEventFilter(new EntryButtonRowFitter(*this));

    connect(LeftArrow, &QToolButton::clicked, this, [this] {
        if (!repeatHasStepped()) LeftArrowClick(0);
    });
    connect(RightArrow, &QToolButton::clicked, this, [this] {
        if (!repeatHasStepped()) RightArrowClick(0);
    });
    connect(PreviousButton, &QToolButton::clicked, this, [this] { PreviousButtonClick(); });
    connect(NextButton, &QToolButton::clicked, this, [this] { NextButtonClick(); });
    for (QToolButton* b : {MinimizeEntryButton, BiggerEntryButton, MaximizeEntryButton})
        connect(b, &QToolButton::clicked, this, [this, b] { EntrySizeButtonClick(b->property("Tag").toInt()); });
    connect(ConciseButton, &QToolButton::clicked, this, [this] { ConciseButtonClick(0); });
    // The axe's checked state shows the option, which the click toggles.
    connect(AxeButton, &QToolButton::clicked, this, [this] { AxeButtonClick(0); });
    connect(TorchButton, &QToolButton::clicked, this, [this] { TorchButtonClick(); });
    connect(WordSearchButton, &QToolButton::clicked, this, [this] { WordSearchButtonClick(); });
    connect(GButton, &QToolButton::clicked, this, [this] { GButtonClick(); });
    connect(RefreshButton, &QToolButton::clicked, this, [this] { RefreshButtonClick(0); });
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    connect(EntryMenuButton, &QToolButton::clicked, this, [this] { EntryMenuButtonClick(0); });
    connect(EntryTabControl, &QTabWidget::currentChanged, this, [this](int) { EntryTabControlChange(); });

    // The font picker lists the calligraphy view's fonts first, once the view is set up.
    FontPickerCalligraphyFonts = [window = QPointer<TLookUp>(this)] {
        QStringList fonts;
        const TClgrFrame* view = window ? CalligraphyViewOf(*window) : nullptr;
        if (!view || !view->Started()) return fonts;
        for (const calligraphy::Cell& c : view->Cells())
            if (!calligraphy::IsMissing(c.font)) fonts << calligraphy::FlagsRemoved(c.font);
        return fonts;
    };
    // The entry's own ends of these commands.
    Entry->services.CheckArrowsAndHints = [this](int nomer) { CheckArrowsAndHints(nomer); };
    Entry->services.ShowEntryCaption = [this](int nomer, int extra) {
        // The decoded row is the last one any entry decoded: keep the main entry's own.
        MainEntryConcise = Entry->decoded().ConciseFormat;
        ShowEntryCaption(nomer, extra);
    };
    // Frames of other tabs may have hooked in already; they follow.
    auto others = Entry->services.RenovateActiveEntryTab;
    Entry->services.RenovateActiveEntryTab = [this, others] {
        RenovateKnownEntryTabs();
        if (others) others();
    };
    // Every kanji an entry shows, whoever asked for it.
    const auto before = Entry->services.BeforeInsert;
    Entry->services.BeforeInsert = [this, before] {
        if (before) before();
        PrepareWindowForEntry();
        if (TFloatingHint* hint = FloatingHintOf(*this)) hint->HideHint();
    };
    Entry->services.AfterInsert = [this](int tag, bool cut) {
        // The main entry's tab comes to the front unless the plain text was drawn.
        if (tag == 0 && !PlainTextRendering && EntryTabControl->currentWidget() != EntryTab) {
            EntryTabControl->setCurrentWidget(EntryTab);
            ShowEntryCaption(Entry->KAI, 0);  // " — concise" belongs to the entry tab's heading
        }
        WriteAxeButtonHint(tag, cut);
    };
    Entry->services.ChangeEntrySize = [this](int level) { EntrySizeButtonClick(level); };
    Entry->services.ConfigureEntryMenu = [this](QMenu* menu, int tag) { ConfigureEntryMenu(menu, tag); };
    Entry->services.OpenInExtraEntry = [this](int kanji, int toEntry) { OpenInExtraEntry(kanji, 0, toEntry); };
    if (MF) {
        MF->CheckArrowsAndHints = [this](int nomer) { CheckArrowsAndHints(nomer); };
        MF->ShowHelpChapter = [this](const QString& chapter) {
            if (ShowHelpChapter) ShowHelpChapter(chapter);
        };
    }
    // Ctrl on a kanji of the results opens it in the left extra entry,
    // Ctrl+Shift in the right one; Alt+Left/Right steps through the results.
    LUR->OpenInExtraEntry = [this](int kanji, int panel) { OpenInExtraEntry(kanji, 0, panel); };
    LUR->CurrentKanji = [this] { return Entry->CurrentKanji; };
    LUR->ShowAdjacentEntry = [this](int kanji) {
        Entry->CurrentKanji = kanji;
        RenovateActiveEntryTab();
    };
    LUR->Maximize = [this] { LURMaximizeButtonClick(); };
    LUR->Minimize = [this] { MinimizeLUR(); };
    // The torch lights the kanji's radicals (decompositions to depth 2) in
    // the radical table; a second time for the same kanji it packs them.
    // Minus a radical's code lights the parts of a radical without a cell.
    HighlightRadicalsForKanji = [this](int kanji, int source) {
        if (kanji == 0 || !MF || !MF->Radicals.Decompose) return;
        activateWindow();
        // Lighting brings the table forward, as its button would; packing
        // the lit cells again leaves the panels as they are.
        const bool lighting = KanjiHighlightPlan(kanji, ::HighlightedKanji, RM->CompressedMenuShown).light;
        QPushButton* table = RightBarButton(panelrules::RightTable);
        if (lighting && table && !table->isChecked()) SidePanelButtonClicked(false, panelrules::RightTable);
        if (!RM->HighlightRadicalsForKanji(kanji, MF->Radicals.Decompose(kanji))) return;
        if (source == 1) Entry->ShowRedFrame();
        else if (source == 2) MF->ShowRedFrame();
    };
    WriteEntryToolBarHints();
}

void TLookUp::WriteEntryToolBarHints() {
    struct Hint {
        QToolButton* button;
        const char *ru, *en, *it;
    };
    const Hint hints[] = {
        {WordSearchButton, "Поиск составных слов<k>Ctrl+W", "Search for compound words<k>Ctrl+W", "Cerca parole composte<k>Ctrl+W"},
        {TorchButton, "Подсветка радикалов<k>Ctrl+H", "Highlight radicals<k>Ctrl+H", "Evidenzia radicali<k>Ctrl+H"},
        {GButton, "Добавить иероглиф в учебную группу<k>Ctrl+G", "Add kanji to a flashcard group<k>Ctrl+G",
         "Aggiungi il kanji a un gruppo di flashcard da esercitare<k>Ctrl+G"},
        {ConciseButton, "Сжатый формат статьи<k>Ctrl+F", "Concise format of entry<k>Ctrl+F", "Formato breve della voce<k>Ctrl+F"},
        {HelpButton, "О словарной статье", "About dictionary entry", "Informazioni sulla voce del dizionario"},
        {RefreshButton, "Перезагрузить<k>Ctrl+R", "Refresh<k>Ctrl+R", "Riaggiorna<k>Ctrl+R"},
        {LeftArrow, "Назад<k>Backspace", "Back<k>Backspace", "Indietro<k>tasto cancella"},
        {RightArrow, "Вперед<k>Shift+Backspace", "Forward<k>Shift+Backspace", "Inoltra<k>Shift+tasto cancella"},
        {BiggerEntryButton, "Вывести в две колонки<k>Ctrl+Shift+2", "Show in two columns<k>Ctrl+Shift+2",
         "Mostra in due colonne<k>Ctrl+Shift+2"},
        {MaximizeEntryButton, "Вывести в три колонки<k>Ctrl+Shift+3", "Show in three columns<k>Ctrl+Shift+3",
         "Mostra in tre colonne<k>Ctrl+Shift+3"},
        {MinimizeEntryButton, "Вывести в одну колонку<k>Ctrl+Shift+1", "Show in one column<k>Ctrl+Shift+1",
         "Mostra in una colonna<k>Ctrl+Shift+1"},
        {EntryMenuButton, "Меню иероглифической статьи", "Kanji entry menu", "Menu di scelta Kanji"},
    };
    for (const Hint& h : hints)
        h.button->setToolTip(Tr3(QString::fromUtf8(h.ru), QString::fromUtf8(h.en), QString::fromUtf8(h.it)));
    if (Entry->CurrentKanji > 0) CheckArrowsAndHints(Entry->CurrentKanji);
    ModifyAxeButton(false);
    for (int e = 1; e <= 2; ++e) {
        if (!ExtraEntry[e - 1]) continue;
        const auto plain = [](QToolButton* model) { return model->toolTip().section(QLatin1Char('<'), 0, 0); };
        ExtraEntryMenuButton[e - 1]->setToolTip(plain(EntryMenuButton));
        ExtraEntryRightButton[e - 1]->setToolTip(plain(RightArrow));
        ExtraEntryLeftButton[e - 1]->setToolTip(plain(LeftArrow));
        ExtraEntryConciseButton[e - 1]->setToolTip(plain(ConciseButton));
        ExtraEntryRefreshButton[e - 1]->setToolTip(plain(RefreshButton));
        if (LURHideButton) ExtraEntryCloseButton[e - 1]->setToolTip(LURHideButton->toolTip());
        const TEntry* extra = ExtraEntry[e - 1];
        WriteAxeButtonHint(e, extra->KAI > 0 ? extra->translationsFolded() : extra->FoldedTranslations);
        if (ExtraEntry[e - 1]->KAI > 0) ShowEntryCaption(ExtraEntry[e - 1]->KAI, e);
    }
}

QString TLookUp::AxeButtonHint(bool cut, bool extraEntry) {
    const QString hint =
        cut ? Tr3(QStringLiteral("Толкования сочетаний автоматически усекаются<k>Ctrl+U для разового развертывания"),
                  QStringLiteral("Translations of compounds are automatically cut<k>Ctrl+U to unfold them for now"),
                  QStringLiteral("Le traduzioni delle parole composte sono automatiche cut<k>Ctrl+U per aprirli "
                                 "temporaneamente"))
            : Tr3(QStringLiteral("Толкования сочетаний не усекаются"), QStringLiteral("Translations of compounds are not cut"),
                  QStringLiteral("Le traduzioni delle parole composte non sono tagliate"));
    // Ctrl+U acts on the main entry only.
    return extraEntry ? hint.section(QLatin1Char('<'), 0, 0) : hint;
}

// The frame a tab shows: the widget of the tab itself, or the frame it holds.
namespace {
bool tabShows(QWidget* tab, QWidget* frame) { return frame && (tab == frame || frame->parentWidget() == tab); }
}  // namespace

QString TLookUp::TabHint(int index) const {
    QWidget* tab = EntryTabControl->widget(index);
    if (!tab) return {};
    // "&&" is the texts' way of writing one "&".
    const auto t = [](const char* ru, const char* en, const char* it) {
        return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it))
            .replace(QStringLiteral("&&"), QStringLiteral("&"));
    };
    if (tab == EntryTab) return t("Статья словаря иероглифов<k>Ctrl+E", "Kanji dictionary entry<k>Ctrl+E", "Voce kanji del dizionario<k>Ctrl+E");
    if (tab == decompositionTab(*this)) return t("Декомпозиция<k>Ctrl+Shift+D", "Decomposition<k>Ctrl+Shift+D", "Decomposizione<k>Ctrl+Shift+D");
    if (tab == MF) return t("Ключи, коды, индексы<k>Ctrl+Shift+K", "Keys, codes && indices<k>Ctrl+Shift+K", "Keys, codes && indices<k>Ctrl+Shift+K");
    if (tab == AaTab)
        return t("Текстовый вывод с возможностью<br>выделения и копирования<k>Ctrl+Shift+T",
                 "Plain text output<br>for selecting and copying<k>Ctrl+Shift+T",
                 "Semplice risultato di testo per la copia<k>Ctrl+Shift+T");
    if (tab == CalligraphyTabOf(const_cast<TLookUp&>(*this)))
        return t("Начертания в различных шрифтах<br>и каллиграфических стилях<k>Ctrl+Shift+M",
                 "Kanji in various fonts<br>and styles of calligraphy<k>Ctrl+Shift+M",
                 "Kanji in various fonts<br>and styles of calligraphy<k>Ctrl+Shift+M");
    if (tab->objectName().contains(QStringLiteral("Stroke")) || tab->objectName() == QStringLiteral("SOD"))
        return t("Диаграмма начертания<k>Ctrl+Shift+S", "Stroke-order diagram<k>Ctrl+Shift+S",
                 "Diagramma dell'ordine dei tratti<k>Ctrl+Shift+S");
    return {};
}

// ------------------------------------------------------------------ tabs

void TLookUp::EntryTabControlChange() {
    // Each tab's frame draws itself on the change when its kanji differs
    // (the frames connect to the same signal); here only what is common.
    NoResultsFrame->hide();
    hideEntryPopups(*this);
    QWidget* tab = EntryTabControl->currentWidget();
    const int k = Entry->CurrentKanji;
    if (k < 1) return;
    // The entry tab and the others take their own turn on the same signal.
    const bool leftBehind = tab == AaTab && TakeEntryTabLeftBehind(AaTab);
    if (tab == AaTab && (Entry->KAI != k || leftBehind)) {
        PlainTextRendering = true;
        Entry->InsertEntry(k);
        PlainTextRendering = false;
    }
    // The entry writes its heading when it draws; shown again as it was
    // left, it gets its own back (" — concise" is the entry tab's).
    if (tab != EntryTab || Entry->KAI == k) ShowEntryCaption(k, 0);
}

void TLookUp::LeaveOtherEntryTabsBehind() {
    QWidget* front = EntryTabControl->currentWidget();
    if (front == AaTab) front = EntryTab;
    EntryTabsLeftBehind.clear();
    for (QWidget* tab : {static_cast<QWidget*>(EntryTab), static_cast<QWidget*>(MF),
                         static_cast<QWidget*>(decompositionTab(*this))})
        if (tab && tab != front) EntryTabsLeftBehind << tab;
}

bool TLookUp::TakeEntryTabLeftBehind(QWidget* tab) {
    return EntryTabsLeftBehind.removeAll(tab == AaTab ? EntryTab : tab) > 0;
}

void TLookUp::RenovateActiveEntryTab() {
    if (Entry->services.RenovateActiveEntryTab) Entry->services.RenovateActiveEntryTab();
    else RenovateKnownEntryTabs();
}

void TLookUp::RenovateKnownEntryTabs() {
    const int k = Entry->CurrentKanji;
    if (k < 1) return;
    const bool makeWay = !RenewingInPlace;
    // What lies over the middle column gives way to the entry: the word list
    // beyond two columns, the wide help, the enlarged results, the popups.
    if (auto* words = static_cast<words::TPhonDict*>(PhD); makeWay && words && words->Results) {
        if (words->Results->columns() > 1) words->Results->ResizePhonDict(2);
        // The word search's history drawn over the kanji results goes too.
        if (words->Results->HistoryPosition == 2 && words->Results->HistoryButton->isChecked())
            words->Results->HistoryButton->setChecked(false);
    }
    QWidget* tab = EntryTabControl->currentWidget();
    LeaveOtherEntryTabsBehind();
    // The entry makes room for itself when it draws; the other tabs are made room for here.
    if (makeWay) {
        if (tab != EntryTab && tab != AaTab) PrepareWindowForEntry();
        hideEntryPopups(*this);
    }
    if (tab == EntryTab || tab == AaTab) {
        PlainTextRendering = tab == AaTab;
        // Drawn where it stands, the entry passes over what would give way
        // to a kanji shown anew (the popups too).
        auto before = makeWay ? std::function<void()>{} : std::exchange(Entry->services.BeforeInsert, {});
        const auto restore = qScopeGuard([&] {
            PlainTextRendering = false;
            if (before) Entry->services.BeforeInsert = std::move(before);
        });
        Entry->InsertEntry(k);
    } else if (tab == MF) {
        MF->ShowDetails(k);  // records the kanji in the history itself
    } else if (TDecompForm* df = decompositionTab(*this); tab == df) {
        auto cursor = TSmartCursor::HourGlass();
        df->DecomposeKanji(k, false);
        CheckArrowsAndHints(k);
    } else if (TClgrFrame* clgr = CalligraphyViewOf(*this); tabShows(tab, clgr)) {
        if (!clgr->Started())
            clgr->StartingOperations(Settings.CalligraphyFonts, Settings.CalligraphyDefaultFonts,
                                     Settings.CalligraphySettingsString);
        clgr->DrawAll(k);
        CheckArrowsAndHints(k);
    } else {
        // A tab whose frame hooked in draws itself after this.
        CheckArrowsAndHints(k);
    }
    if (tab != EntryTab) ShowEntryCaption(k, 0);
    if (!makeWay) return;
    // The entry must be on view.
    if (LayoutMode == 1) ChangeLayoutMode(2, false);
    else if (LayoutMode == 6 && PanelsN > 1) ChangeLayoutMode(4, false);
    // A Backspace run in a search box is over: Backspace steps back again.
    BackspaceInBox = false;
    // The arrows go back to the entry, not to the word box's radical cells.
    if (auto* phd = qobject_cast<words::TPhonDict*>(PhD); phd && phd->SbyKR) phd->SbyKR->ClearRadicalJustSet();
    if (!SessionHistory.contains(k)) SessionHistory << k;
}

void TLookUp::PrepareWindowForEntry() {
    TakeScalingFactor(screen());
    MinimizeLUR();
    if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
    HideNoResultsRectangle();
    hideDrillPad(*this);
    // One panel: the entry comes forward in place of the side frames.
    if (PanelsN == 1 && !EntryTabControl->isVisibleTo(this))
        if (QPushButton* kanji = RightBarButton(panelrules::RightKanji)) kanji->click();
}

void TLookUp::RenovateActiveEntryTabIfVisible() {
    if ((LayoutMode == 1 || LayoutMode == 6) && !EntryTabControl->isVisibleTo(this)) return;
    RenovateActiveEntryTab();
}

void TLookUp::ShowEntryCaption(int ThisKanjiNumber, int ExtraEntryNumber) {
    QString text = Tr3(QStringLiteral(" Статья "), QStringLiteral(" Entry "), QStringLiteral(" Voce ")) +
                   QString::number(ThisKanjiNumber);
    const QString concise = Tr3(QStringLiteral(" — сжато"), QStringLiteral(" — concise"), QStringLiteral(" — conciso"));
    // Concise: an extra entry that is, or else the main entry on view in its tab.
    const bool extra = ExtraEntryNumber == 1 || ExtraEntryNumber == 2;
    TEntry* e = extra ? ExtraEntry[ExtraEntryNumber - 1] : nullptr;
    if ((e && e->decoded().ConciseFormat) ||
        (EntryTabControl->currentWidget() == EntryTab && MainEntryConcise))
        text += concise;
    if (extra) {
        if (QLabel* heading = ExtraEntryHeading[ExtraEntryNumber - 1]) heading->setText(text);
        return;
    }
    // The start kanji says it was chosen at random while it is shown (not
    // concise, in a window large enough); another kanji ends that for good.
    if (ThisKanjiNumber != RandomStartKanji) RandomStartHeading = false;
    const bool suffix =
        RandomStartHeading && panelrules::SaysRandomlyChosen(MainEntryConcise, RadicalButtonSize, BasicCellCount);
    if (suffix) text += panelrules::RandomlyChosenText(InterfaceLanguage);
    EntryHeadingLabel->setText(text);
    // The heading keeps that text whole: the button row makes room for it,
    // and takes its place again once it is gone.
    if (suffix || suffix != RandomSuffixShown) {
        RandomSuffixShown = suffix;
        if (EntryTabControl->isVisibleTo(this)) ArrangeAllEntryTabs(0);
    }
}

void TLookUp::CheckArrowsAndHints(int Nomer) {
    entryhistory::KanjiHistory h{Entry->KanjiRow, Entry->KanjiRowPointer};
    h.Shown(Nomer, HistoryStepping);
    HistoryStepping = false;
    Entry->KanjiRow = h.Row;
    Entry->KanjiRowPointer = h.Pointer;
    LeftArrow->setEnabled(h.CanGoBack());
    RightArrow->setEnabled(h.CanGoForward());
    PreviousButton->setEnabled(entryhistory::PreviousNumber(Nomer) != 0);
    PreviousButton->setToolTip(entryhistory::PreviousButtonHint(Nomer, InterfaceLanguage));
    NextButton->setEnabled(entryhistory::NextNumber(Nomer) != 0);
    NextButton->setToolTip(entryhistory::NextButtonHint(Nomer, InterfaceLanguage));
}

void TLookUp::ShowEntryClick() {
    if (Entry->CurrentKanji == 0) Entry->CurrentKanji = 1;
    hideDrillPad(*this);
    if (Entry->KAI != Entry->CurrentKanji) Entry->InsertEntry(Entry->CurrentKanji);
    EntryTabControl->setCurrentWidget(EntryTab);
}

// ------------------------------------------------------------------ history

namespace {

// One step back or forward in the history of the main entry (tag 0) or of
// extra entry 1 or 2.
void stepHistory(TLookUp& w, int tag, bool back) {
    TEntry* e = tag == 0 ? w.Entry : tag <= 2 ? w.ExtraEntry[tag - 1] : nullptr;
    if (!e) return;
    entryhistory::KanjiHistory h{e->KanjiRow, e->KanjiRowPointer};
    const int k = back ? h.Back() : h.Forward();
    if (!k) return;
    e->KanjiRowPointer = h.Pointer;
    if (tag == 0) {
        // The main entry is drawn by the tab on view.
        w.HistoryStepping = true;
        e->CurrentKanji = k;
        w.RenovateActiveEntryTabIfVisible();
        return;
    }
    e->SteppingThroughHistory = true;
    e->InsertEntry(k);
    e->SteppingThroughHistory = false;
}

}  // namespace

void TLookUp::LeftArrowClick(int tag) { stepHistory(*this, tag, true); }

void TLookUp::RightArrowClick(int tag) { stepHistory(*this, tag, false); }

void TLookUp::NextButtonClick() {
    if (repeatHasStepped()) return;
    const int k = entryhistory::NextNumber(std::max(1, Entry->CurrentKanji));
    if (!k) return;
    Entry->CurrentKanji = k;
    RenovateActiveEntryTabIfVisible();
}

void TLookUp::PreviousButtonClick() {
    if (repeatHasStepped()) return;
    const int k = entryhistory::PreviousNumber(Entry->CurrentKanji);
    if (!k) return;
    Entry->CurrentKanji = k;
    RenovateActiveEntryTabIfVisible();
}

// ------------------------------------------------------------------ width

void TLookUp::EntrySizeButtonClick(int level) {
    if (level < 2 || level > 4) return;
    auto cursor = TSmartCursor::HourGlass();
    const int old = Entry->UnfoldingLevel;
    if (old == 2) RememberPressedButtonOnBars();
    if (level == 4) HideExtraEntry(2);
    if (level >= 3) HideExtraEntry(1);
    if (const int mode = panelrules::LayoutModeForEntryWidth(level, LayoutMode, PanelsN); mode != LayoutMode)
        ChangeLayoutMode(mode, false);
    if (old == 2 && level > 2 && (LayoutMode == 2 || LayoutMode == 3) && LeftContainer->width() < EntryTabControl->width())
        LeftStripDrag((EntryTabControl->width() - LeftContainer->width()) / 2.0);
    Entry->JustUnfolded = level > old;  // widened: the translations are shown whole once
    Entry->UnfoldingLevel = level;
    BiggerEntryButton->setVisible(level != 3);
    MaximizeEntryButton->setVisible(level != 4);
    MinimizeEntryButton->setVisible(level != 2);
    if (EntryButtonRowFitter* fitter = entryButtonRowFitter(*this)) fitter->fit();
    if (level == 4) RightContainer->hide();
    else if (PanelsN != 2) RightContainer->show();
    if (level >= 3) {
        LeftContainer->hide();
    } else if (PanelsN == 2) {
        // The shared column shows the frame remembered when the entry
        // widened, and that one alone: both sides lie in the same place.
        RightContainer->hide();
        LeftContainer->hide();
        ShowLeftOrRightContainer();
    } else if (PanelsN == 3 && LayoutMode >= 1 && LayoutMode <= 3) {
        LeftContainer->show();
    }
    // A mode without the right column keeps it hidden: it still stands where
    // another mode left it, over the entry or beyond the window.
    if (level <= 3 && PanelsN == 3 && !(LayoutMode == 3 || LayoutMode == 4 || LayoutMode == 6)) RightContainer->hide();
    // Arranged with a renewal that makes way for the entry as a kanji shown
    // does: the user widened or narrowed it.
    ArrangeAllEntryTabs(0);
    RenovateActiveEntryTabIfVisible();
    if (level == 2) {
        ArrangeLeftResizingStrip();
        ArrangeRightResizingStrip();
    } else {
        LeftResizingStrip->hide();
        RightResizingStrip->hide();
    }
    CheckLeftToolBar();
    CheckRightToolBar();
}

void TLookUp::ArrangeUnfoldedEntryTabs() {
    const int level = Entry->UnfoldingLevel;
    EntryTabControl->move(3, EntryTabControl->y());
    int headingX = 3;
    int headingY = 0;
    int rowRight = 0;
    if (PanelsN < 3) {
        LeftContainer->hide();
        RightContainer->hide();
        EntryTabControl->resize(std::max(0, width() - 22), EntryTabControl->height());
        if (LURisHidden) {
            headingY = LURHeading->y();
            headingX = 30;
            rowRight = width() - 19 - 9;
        } else {
            headingY = LUR->y() + LUR->height() + 10;
        }
    } else {
        const int w = level == 3 && RightContainer->isVisibleTo(this) ? RightContainer->x() - 10 : width() - 22;
        EntryTabControl->resize(std::max(0, w), EntryTabControl->height());
        headingY = LeftContainer->y() + 20;
        // The results keep their place at the top of the middle column: the
        // widened entry, its heading and its buttons start below them, as
        // with two panels, rather than lie over the grid.
        if (!LURisHidden && LUR->isVisibleTo(this)) headingY = std::max(headingY, LUR->y() + LUR->height() + 10);
    }
    // The buttons go left with the heading and keep their distance from it;
    // only the shared column under hidden results puts them at its right end.
    // A window narrowed since then still shows them whole.
    // They never stand over the heading's text: the start kanji's
    // "(randomly chosen)" beside them was cut where the buttons stood
    // under a longer heading before.
    const int tabRight = EntryTabControl->x() + EntryTabControl->width();
    const int textRight = headingX + EntryHeadingLabel->fontMetrics().horizontalAdvance(EntryHeadingLabel->text()) +
                          EntryHeadingLabel->width() - EntryHeadingLabel->contentsRect().width() + 4;
    const int rowX = rowRight > 0 ? rowRight - EntryButtonRow->width()
                                  : std::min(std::max(EntryButtonRow->x() - (EntryHeadingLabel->x() - headingX), textRight),
                                             tabRight - 2 - EntryButtonRow->width());
    EntryButtonRow->move(rowX, headingY - 2);
    EntryHeadingLabel->setGeometry(headingX, headingY, std::max(0, EntryButtonRow->x() - headingX - 4),
                                   EntryHeadingLabel->height());
    const int tabY = EntryHeadingLabel->y() + EntryHeadingLabel->height() + 3;
    EntryTabControl->setGeometry(EntryTabControl->x(), tabY, EntryTabControl->width(),
                                 std::max(0, height() - VerticalAllowance - tabY + 47));
    for (QWidget* w : {static_cast<QWidget*>(EntryTabControl), static_cast<QWidget*>(EntryHeadingLabel),
                       static_cast<QWidget*>(EntryButtonRow)})
        w->raise();
}

// ------------------------------------------------------------------ format buttons

void TLookUp::ConciseButtonClick(int tag) {
    if (tag == 0) {
        CurrentEntryOptions.ConciseFormatIsSet = ConciseButton->isChecked();
        if (Entry->CurrentKanji > 0) {
            HistoryStepping = true;  // the same kanji again
            Entry->InsertEntry(Entry->CurrentKanji);
            HistoryStepping = false;
        }
        return;
    }
    TEntry* e = tag <= 2 ? ExtraEntry[tag - 1] : nullptr;
    if (!e) return;
    e->ConciseFormatIsSet = ExtraEntryConciseButton[tag - 1]->isChecked();
    if (e->KAI > 0) {
        e->SteppingThroughHistory = true;
        e->InsertEntry(e->KAI);
        e->SteppingThroughHistory = false;
    }
}

void TLookUp::AxeButtonClick(int tag) {
    if (tag == 0) {
        CurrentEntryOptions.ShortenBox = !CurrentEntryOptions.ShortenBox;
        // The entry-format page's box is the same option.
        if (auto* page = findChild<TEFForm*>())
            if (auto* box = page->findChild<QCheckBox*>(QStringLiteral("ShortenBox")))
                box->setChecked(CurrentEntryOptions.ShortenBox);
        ModifyAxeButton(true);
        return;
    }
    TEntry* e = tag <= 2 ? ExtraEntry[tag - 1] : nullptr;
    if (!e) return;
    e->FoldedTranslations = !e->FoldedTranslations;
    ExtraEntryAxeButton[tag - 1]->setChecked(e->FoldedTranslations);
    WriteAxeButtonHint(tag, e->FoldedTranslations);
    if (e->KAI > 0) {
        e->SteppingThroughHistory = true;
        e->InsertEntry(e->KAI);
        e->SteppingThroughHistory = false;
    }
}

void TLookUp::ModifyAxeButton(bool RenovateEntry) {
    AxeButton->setChecked(CurrentEntryOptions.ShortenBox);
    Entry->FoldedTranslations = CurrentEntryOptions.ShortenBox;
    QWidget* tab = EntryTabControl->currentWidget();
    if (((RenovateEntry && tab == EntryTab) || tab == AaTab) && Entry->CurrentKanji > 0) {
        HistoryStepping = true;
        PlainTextRendering = tab == AaTab;
        Entry->InsertEntry(Entry->CurrentKanji);
        PlainTextRendering = false;
        HistoryStepping = false;
        return;  // the entry wrote the hint
    }
    WriteAxeButtonHint(0, Entry->KAI > 0 ? Entry->translationsFolded() : CurrentEntryOptions.ShortenBox);
}

void TLookUp::WriteAxeButtonHint(int AB, bool cut) {
    QToolButton* button = AB == 0 ? AxeButton : AB <= 2 ? ExtraEntryAxeButton[AB - 1] : nullptr;
    if (button) button->setToolTip(AxeButtonHint(cut, AB != 0));
}

// ------------------------------------------------------------------ other buttons

void TLookUp::TorchButtonClick() {
    QWidget* tab = EntryTabControl->currentWidget();
    const int source = tab == EntryTab ? 1 : tab == MF ? 2 : 0;
    if (HighlightRadicalsForKanji) HighlightRadicalsForKanji(Entry->CurrentKanji, source);
}

void TLookUp::WordSearchButtonClick() {
    if (Entry->CurrentKanji > 0 && Entry->services.SendToWordSearch) Entry->services.SendToWordSearch(Entry->CurrentKanji);
}

void TLookUp::GButtonClick() {
    if (Entry->CurrentKanji > 0 && Entry->services.AddKanjiToDrill) Entry->services.AddKanjiToDrill(Entry->CurrentKanji);
}

void TLookUp::RefreshButtonClick(int tag) {
    if (tag == 0) {
        RenovateActiveEntryTabIfVisible();
        return;
    }
    TEntry* e = tag <= 2 ? ExtraEntry[tag - 1] : nullptr;
    if (!e || e->KAI < 1) return;
    e->SteppingThroughHistory = true;
    e->InsertEntry(e->KAI);
    e->SteppingThroughHistory = false;
}

void TLookUp::HelpButtonClick() {
    if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("entry.htm"));
}

QPoint TLookUp::EntryMenuPoint(const QWidget* button) const {
    // From the window's outer corner: 140 to the left of the button, and
    // below it by its height and 36 for the window's title bar. Screen points
    // are in the window's own units, so no further scale applies.
    const QPoint at = button->mapTo(this, QPoint(0, 0));
    const QRect outer = frameGeometry();
    return {outer.left() + at.x() - 140, outer.top() + at.y() + 36 + button->height()};
}

void TLookUp::EntryMenuButtonClick(int tag) {
    if (tag < 0 || tag > 2) return;
    TEntry* e = tag == 0 ? Entry : ExtraEntry[tag - 1];
    QToolButton* button = tag == 0 ? EntryMenuButton : ExtraEntryMenuButton[tag - 1];
    if (!e || !button) return;
    e->PopupEntryMenu(EntryMenuPoint(button));
}

void TLookUp::ConfigureEntryMenu(QMenu* menu, int X) {
    menu->setProperty("Tag", X);
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("CopyToClipboard")) a->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        else if (a->objectName() == QLatin1String("AddToClipboard")) a->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    }
    menu->addSeparator();
    kanjicommands::AddEntryMenuItems(*this, menu, X);
    // The extra entries are opened from the main entry's menu only.
    if (X != 0) return;
    menu->addSeparator();
    const struct {
        int e;
        const char* name;
        const char *ru, *en, *it;
        const char* key;
    } items[] = {
        {1, "CloneEntryLeft", "Дополнительная статья (слева)", "Extra entry (left)", "Voce extra (sinistra)", "Ctrl+N"},
        {2, "CloneEntryRight", "Дополнительная статья (справа)", "Extra entry (right)", "Voce extra (destra)", "Ctrl+Shift+N"},
    };
    for (const auto& i : items) {
        QAction* a = menu->addAction(Tr3(QString::fromUtf8(i.ru), QString::fromUtf8(i.en), QString::fromUtf8(i.it)));
        a->setObjectName(QString::fromLatin1(i.name));
        a->setProperty("Tag", i.e);
        a->setShortcut(QKeySequence(QString::fromLatin1(i.key)));
        // Shown only while the menu is open; the keys themselves are the window's.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(CloneEntryEnabled(i.e));
        const int e = i.e;
        connect(a, &QAction::triggered, this, [this, e] { CloneEntryClick(e); });
    }
    // What a click on the entry's kanji does, one choice per mouse button.
    menu->addSeparator();
    const struct {
        const char* name;
        const char *ru, *en, *it;
        int SettingsValues::*setting;
    } buttons[] = {
        {"LeftFunction", "Функция левого щелчка", "Left-click function", "Funzione del tasto sinistro",
         &SettingsValues::LeftClickFunction},
        {"MiddleFunction", "Функция среднего щелчка", "Middle-click function", "Funzione del tasto medio",
         &SettingsValues::MiddleClickFunction},
        {"RightFunction", "Функция правого щелчка", "Right-click function", "Funzione tasto destro",
         &SettingsValues::RightClickFunction},
    };
    // In the order of ClickFunction.
    const struct {
        const char* suffix;
        const char *ru, *en, *it;
    } functions[ClickFunctionCount] = {
        {"SC", "Поиск составных слов", "Search for compounds", "Cerca parole composte"},
        {"SAC", "Поиск всех составных слов", "Search for all compounds", "Cerca tutte le parole composte"},
        {"HR", "Подсветка радикалов", "Highlight radicals", "Evidenzia radicali"},
        {"CC", "Запись знака в буфер", "Copy kanji to clipboard", "Copia il kanji negli appunti"},
        {"AC", "Добавка знака в буфер", "Add kanji to clipboard", "Aggiungi il kanji negli appunti"},
    };
    // The entry clears its menu before each opening; the submenus of the last one go with it.
    for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (old->property("ClickFunctions").toBool()) old->deleteLater();
    for (const auto& b : buttons) {
        QMenu* sub = menu->addMenu(Tr3(QString::fromUtf8(b.ru), QString::fromUtf8(b.en), QString::fromUtf8(b.it)));
        sub->menuAction()->setObjectName(QString::fromLatin1(b.name));
        sub->setProperty("ClickFunctions", true);
        auto* group = new QActionGroup(sub);
        int& chosen = Settings.*(b.setting);
        for (int f = 0; f < ClickFunctionCount; ++f) {
            QAction* a = sub->addAction(Tr3(QString::fromUtf8(functions[f].ru), QString::fromUtf8(functions[f].en),
                                            QString::fromUtf8(functions[f].it)));
            a->setObjectName(QString::fromLatin1(b.name) + QString::fromLatin1(functions[f].suffix));
            a->setCheckable(true);
            a->setChecked(chosen == f);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [&chosen, f] { chosen = f; });
        }
    }
}
