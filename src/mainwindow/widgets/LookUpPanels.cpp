// The main window's panels made: the frames, the flashcard-group editor and
// the drill form with their hooks.
#include "mainwindow/widgets/LookUp.h"

#include "platform/os/WholeFileWrite.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QPointer>
#include <QTabBar>

#include "drills/GroupWords.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "data/CloseFiles.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "data/StartArrays.h"
#include "settings/SettingsFile.h"
#include "data/SmartCursor.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/CandidatePlacement.h"
#include "mainwindow/widgets/EntryTabWidget.h"
#include "entry/EntryText.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/FittedHeading.h"
#include "search/Decomposition.h"
#include "search/KanjiQuery.h"
#include "search/RadicalSearch.h"
#include "search/RadicalTablePointer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/ReadingInput.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/widgets/OptionsFrame.h"
#include "platform/os/Folders.h"
#include "settings/TranscriptionSettings.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/DonationForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"
#include "mainwindow/widgets/StrokeOrderSetup.h"
#include "mainwindow/widgets/UpdateInfoForm.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "mainwindow/widgets/SearchPanelsSetup.h"
#include "mainwindow/widgets/SpeechSetup.h"
#include "toolkit/FileDialogTexts.h"
#include "words/widgets/WordHistoryView.h"
#include "toolkit/Syllables.h"
#include "data/CodeBook.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/ElidedLabel.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "data/ProgramState.h"
#include "data/SmallTextFile.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/widgets/ReadingMessageBoxes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QDebug>
#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QResizeEvent>
#include <QWindowStateChangeEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTextStream>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {
// A word of the dictionary as a flashcard group holds it (its meaning as the
// group files give it); nothing for a number the words table lacks.
std::optional<drills::DGItem> groupWordItem(int nomer) {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return std::nullopt;
    return drills::TangoWords(TheDataModule->FDConnection).offered(nomer);
}

QFrame* makeFrame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A word card opened from the drill: its bottom 6 above the lower panel's,
// 6 inside the panel's right edge (its left edge with the panels swapped);
// beside a folded-down help it starts no further left than 2 inside the
// right frames. Never at a negative place.
QPoint DrillWordCardPlace(const QRect& panel, const QSize& card, bool swapped, std::optional<int> rightFramesLeft) {
    int x = swapped ? panel.left() + 6 : panel.left() + panel.width() - 6 - card.width();
    const int y = panel.top() + panel.height() - 6 - card.height();
    if (rightFramesLeft && x < *rightFramesLeft) x = *rightFramesLeft + 2;
    return {std::max(0, x), std::max(0, y)};
}
// Keeps the drill's word card the size of the panel that holds it.
class FullDefFollower : public QObject {
public:
    explicit FullDefFollower(words::TOneTangoForm* card) : QObject(card), m_card(card) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == m_card->parentWidget() && !m_card->isHidden()) {
            const QSize size = static_cast<QResizeEvent*>(e)->size();
            m_card->RelayOut();
            m_card->setGeometry(0, 0, size.width(), size.height());
        }
        return false;
    }

private:
    words::TOneTangoForm* m_card;
};
}  // namespace

void TLookUp::buildPanels() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    LeftToolBar = makeFrame(central, "LeftToolBar");
    RightToolBar = makeFrame(central, "RightToolBar");
    LeftContainer = makeFrame(central, "LeftContainer");
    RightContainer = makeFrame(central, "RightContainer");
    LURHeading = makeFrame(central, "LURHeading");
    LURHeadingLabel = new ElidedLabel(LURHeading);
    LURHeadingLabel->setObjectName(QStringLiteral("LURHeadingLabel"));
    LUR = new TLookUpRes(central);
    LUR->setObjectName(QStringLiteral("LUR"));
    LUR->ShowEntry = [this](int kanji) {
        if (InsertEntry) InsertEntry(kanji);
    };
    LUR->BasicHeightChanged = [this] { ArrangeAllEntryTabs(1); };
    EntryHeadingLabel = new FittedHeading(central);
    EntryHeadingLabel->setObjectName(QStringLiteral("EntryHeadingLabel"));
    EntryTabControl = new EntryTabWidget(central);
    EntryTabControl->setObjectName(QStringLiteral("EntryTabControl"));
    // Six captions share the middle column; narrow padding keeps them off the scroll arrows.
    EntryTabControl->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 4px; }"));
    EntryTab = new QWidget;
    AaTab = new QWidget;
    EntryTabControl->addTab(EntryTab, QStringLiteral("Entry"));
    Entry = new TEntry(EntryTab, 0);
    auto* entryLayout = new QVBoxLayout(EntryTab);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(Entry);
    InsertEntry = [this](int kanji) { Entry->InsertEntry(kanji); };
    EntryTabControl->addTab(AaTab, QStringLiteral("Aa"));
    wireEntryHooks();

    RM = new TRM(RightContainer);
    RM->setObjectName(QStringLiteral("RM"));
    QZ = makeFrame(RightContainer, "QZ");
    KDr = makeFrame(RightContainer, "KDr");
    DrG = makeFrame(RightContainer, "DrG");
    auto* phonDict = new words::TPhonDict(LeftContainer);
    PhD = phonDict;
    UnR = new TUnfoldedRes(LeftContainer);
    RInf = NewRadicalPanels(LeftContainer);
    Opts = makeFrame(LeftContainer, "Opts");
    Hlp = makeFrame(LeftContainer, "Hlp");
    for (QFrame* f : {QZ, KDr, DrG, UnR, RInf, Opts, Hlp}) f->hide();

    const char* left[] = {"Words", "List", "Radical", "Options", "Help"};
    for (const char* t : left) {
        auto* b = new QPushButton(QString::fromLatin1(t), LeftToolBar);
        b->setCheckable(true);
        LeftToolBarButtons << b;
    }
    // The "Words" button's own steps are the side panels' (SidePanels.cpp).
    phonDict->ShowPanel = [this] { BringWordDictionaryForward(true); };
    phonDict->ShowPanelAndTab = [this] { BringWordDictionaryForward(false); };
    // Kanji clicked in the word results, the history or the word card.
    phonDict->OpenKanji = [this](int kanji) {
        if (InsertEntry) InsertEntry(kanji);
    };
    if (phonDict->Results)
        phonDict->Results->KanjiResultsPanel = [this]() -> QWidget* { return LUR; };
    if (phonDict->Results) phonDict->Results->LayoutMode = [this] { return LayoutMode; };
    // The history over the kanji results stands in for their heading and buttons.
    if (phonDict->Results)
        phonDict->Results->KanjiResultsHeadingUsable = [this](bool usable) {
            LURHeadingLabel->setEnabled(usable);
            LURButtonRow->setEnabled(usable);
        };
    // Over the kanji results the history reaches down to the entry's bottom.
    if (phonDict->Results)
        phonDict->Results->KanjiResultsBottom = [this]() -> QWidget* { return EntryTabControl; };
    // A radical of a past search in the word history: its information page.
    if (phonDict->Results)
        phonDict->Results->HistoryView->OpenRadicalInfo = [this](int code) { ShowRadicalInformation(*this, code); };
    if (phonDict->Results)
        phonDict->Results->ShowHelpChapter = [this](const QString& chapter) {
            if (ShowHelpChapter) ShowHelpChapter(chapter);
        };
    // The plain-text question raised by a long drag over the word results
    // stays open after the click; its Yes presses the panel's T.
    if (phonDict->Results)
        MessageServices.wordDictPlainText = [phonDict] { phonDict->Results->PressPlainTextButton(); };
    // A word of the results offered to the flashcard groups, as a kanji is.
    phonDict->OfferWordToGroup = [this](int nomer, const QString& written) {
        const std::optional<drills::DGItem> item = groupWordItem(nomer);
        if (!item) return;  // a number the table lacks offers nothing
        if (TDGForm* shown = GroupsPanel.built(); !shown || !shown->isVisible()) RightToolBarButtons[4]->click();
        if (auto* groups = groupForm()) {
            // An offered word closes a new-group or renaming panel: it would wait under it.
            groups->HideAddGroupRect();
            groups->OfferWord(*item);
            // The word as written on the clicked line (a word with variants
            // has several); the table's writing when the click read none.
            if (!written.isEmpty()) groups->WordToAddLabel->setText(written);
        }
    };
    // A joint word search shows its kanji as the kanji search does.
    phonDict->ShowJointKanji = [this, phonDict](const std::vector<int>& kanji) {
        Reading->clear();
        Meaning->clear();
        if (kanji.empty()) return;
        LastFoundKanji = kanji;
        if (kanji.size() == 1) {
            if (InsertEntry) InsertEntry(kanji.front());
            return;
        }
        if (ShowSearchResultsInList(kanji)) return;
        LUR->SearchOutsideScope = phonDict->LastOutcome.jointKanjiOutsideScope;
        LUR->ShowKanji(kanji, 1, false);
        SetLURHeading(LUR->Caption());
    };
    // The joint search's kanji half searches in the scope the kanji panel's own search takes.
    phonDict->KanjiSearchScope = [this] {
        return SearchBoxes && SearchBoxes->CurrentScope ? SearchBoxes->CurrentScope() : Settings.SearchScope;
    };
    RM->Pointer.SendImageToPositioning = [phonDict](int kanji) { phonDict->SbyKR->SendImageToPositioning(kanji); };
    RM->Pointer.SetRadical = [phonDict](int code) { phonDict->SbyKR->SetRadical(code); };
    LeftToolBarButtons[0]->setChecked(true);
    const char* right[] = {"Entry", "Table of radicals", "Pad", "Flashcards", "Flashcard groups"};
    for (const char* t : right) {
        auto* b = new QPushButton(QString::fromLatin1(t), RightToolBar);
        b->setCheckable(true);
        RightToolBarButtons << b;
    }
    RightToolBarButtons[0]->hide();  // the entry button exists with one panel only
    // The flashcard-group editor and the flashcards fill the right frames
    // container; each is made when first opened (or first needed).
    GroupsPanel.setMaker([this] { return makeGroupForm(); });
    DrillPanel.setMaker([this] { return makeDrillForm(); });
    connect(RightToolBarButtons[4], &QPushButton::clicked, this, [this] {
        TDGForm* groupEditor = groupForm();
        // The previous run's file and group choose what the editor opens first.
        groupEditor->SavedGroupFileName = Settings.GroupFileName;
        groupEditor->LastSessionGroup = Settings.LastSessionGroup;
        ShowGroupEditor(groupEditor, RightFramesContainer);
    });
    phonDict->OfferAllWordsToGroup = [this](const std::vector<int>& words) {
        if (TDGForm* shown = GroupsPanel.built(); !shown || !shown->isVisible()) RightToolBarButtons[4]->click();
        std::vector<drills::DGItem> items;
        for (int nomer : words)
            if (std::optional<drills::DGItem> item = groupWordItem(nomer)) items.push_back(*item);
        if (TDGForm* groupEditor = groupForm()) groupEditor->OfferWordList(items);
    };
    // A new page of words takes back what is offered to a group: a word or
    // kanji waiting to be added, or the list of the page before.
    if (phonDict->Results)
        phonDict->Results->NewPageShown = [this] {
            TDGForm* groups = GroupsPanel.built();
            if (!groups) return;
            if (groups->OfferPending() && groups->CancelAddingButton->isEnabled()) groups->CancelAddingButtonClick();
            groups->WithdrawOfferedList();
        };
    // A group editor never opened has no changes to ask about.
    AskAboutGroupChanges = [this] {
        TDGForm* groupEditor = GroupsPanel.built();
        if (!groupEditor) return true;
        groupEditor->AskAboutChanges();
        return !groupEditor->DontClose;
    };
    // While the group editor is shown, the kanji the entry shows and the
    // results found are offered to it.
    InsertEntry = [this](int kanji) {
        Entry->InsertEntryOrDetails(kanji);  // the active tab shows it
        if (TDGForm* groupEditor = GroupsPanel.built(); groupEditor && groupEditor->isVisible()) {
            groupEditor->HideAddGroupRect();
            groupEditor->DrawKanjiImageToAdd(kanji);
        }
    };
    LUR->AfterShowResults = [this] {
        TDGForm* groupEditor = GroupsPanel.built();
        if (!groupEditor || !groupEditor->isVisible() || LUR->Chislo < 2) return;
        const auto n = std::min<size_t>(size_t(LUR->Chislo), LUR->KanjiTags.size());
        groupEditor->OfferList(std::vector<int>(LUR->KanjiTags.begin(), LUR->KanjiTags.begin() + long(n)), 1);
    };
    connect(RightToolBarButtons[3], &QPushButton::clicked, this, [this] {
        TDrillForm* drill = drillForm();
        if (drill->FirstShowing) drill->DrillSettingsString = Settings.DrillSettingsString;
        drill->CursiveFontFamily = Settings.DrillCursiveFont;
        ShowDrill(drill, RightFramesContainer);
    });
    buildSearchBar();
    buildLayoutControls();
    InstallOptionsPage(*this);
    InstallRadicalInformation(*this);
    InstallPad(*this);
    InstallEditor(*this);
    InstallStrokeOrderTab(*this);
    InstallUpdateCheck(*this);
    InstallSpeech(*this);
    InstallCandidatePlacement(*this);
    helpframe::Install(*this);
    kanjicommands::Install(*this);
}

TDGForm* TLookUp::groupForm() { return GroupsPanel.get(); }
TDrillForm* TLookUp::drillForm() { return DrillPanel.get(); }

TDGForm* TLookUp::makeGroupForm() {
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    auto* groupEditor = new TDGForm(RightContainer);
    groupEditor->hide();
    groupEditor->ShowUnfoldedList = [this, groupEditor](const std::vector<int>& kanji, const QString& name) {
        search::UnfoldedHeadingInput h;
        h.mode = search::UnfoldedGroup;
        h.n = int(kanji.size());
        h.groupName = name;
        if (groupEditor->Groups.valid(groupEditor->G))
            for (const drills::DGItem& item : groupEditor->Groups.DG[size_t(groupEditor->G)].Items)
                h.groupWords += item.isWord() ? 1 : 0;
        // Shown again, the list takes the kanji of the group selected then.
        const auto again = [groupEditor](std::vector<int>& k, search::UnfoldedHeadingInput& hh) {
            if (!groupEditor->Groups.valid(groupEditor->G)) return false;
            const drills::TDG& g = groupEditor->Groups.DG[size_t(groupEditor->G)];
            k.clear();
            hh = search::UnfoldedHeadingInput{};
            hh.mode = search::UnfoldedGroup;
            hh.groupName = g.Name;
            for (const drills::DGItem& item : g.Items) {
                if (item.isWord()) ++hh.groupWords;
                else k.push_back(int(item.Kanji));
            }
            return true;
        };
        static_cast<TUnfoldedRes*>(UnR)->ShowList(kanji, h, again);
    };
    groupEditor->ShowEntry = [this](const drills::DGItem& item, int which) {
        // A word: its card beside the pointer.
        if (item.isWord()) {
            words::TOneTangoForm* popup = WordPopupOf(*this);
            if (!popup || item.TI <= 0) return;
            const QWidget* host = popup->parentWidget();
            const QPoint at = host ? host->mapFromGlobal(QCursor::pos()) : QPoint();
            popup->ShowTango(item.TI, at + QPoint(-80, 30));
            return;
        }
        if (item.Kanji <= 0) return;
        if (which == 0) {
            if (InsertEntry) InsertEntry(int(item.Kanji));
        } else {
            OpenInExtraEntry(int(item.Kanji), 0, which);
        }
    };
    groupEditor->HideWordCard = [this] {
        if (words::TOneTangoForm* popup = WordPopupOf(*this)) popup->HideSingleTango();
    };
    // A group's words listed in the word dictionary, and its listed words offered back.
    groupEditor->ShowGroupWords = [phonDict](const std::vector<int>& words) { phonDict->ShowGroupWords(words); };
    groupEditor->ShowHelp = [this] { helpframe::ShowChapter(*this, QStringLiteral("drillgroups.htm")); };
    // Whoever needs the editor needs its groups: the previous run's file and group are read now.
    groupEditor->SavedGroupFileName = Settings.GroupFileName;
    groupEditor->LastSessionGroup = Settings.LastSessionGroup;
    PrepareGroupEditor(groupEditor);
    return groupEditor;
}

TDrillForm* TLookUp::makeDrillForm() {
    // The drill works on the groups of the group editor's file.
    TDGForm* groupEditor = groupForm();
    auto* drill = new TDrillForm(RightContainer);
    drill->hide();
    drill->Session.Groups = &groupEditor->Groups;
    drill->EnsureGroupsLoaded = [this, groupEditor] {
        groupEditor->SavedGroupFileName = Settings.GroupFileName;
        groupEditor->LastSessionGroup = Settings.LastSessionGroup;
        PrepareGroupEditor(groupEditor);
    };
    drill->CursiveFontChanged = [this](const QString& family) { Settings.DrillCursiveFont = family; };
    drill->SelectGroupInEditor = [groupEditor](int g) { if (groupEditor->G != g) groupEditor->ShowGroups(g); };
    // The drill's word cards stand in its lower panel, whatever point the
    // drill names, so that they never cover the question.
    drill->OpenWordCard = [this, drill](int ti, std::optional<QPoint>) {
        auto* phd = static_cast<words::TPhonDict*>(PhD);
        words::TOneTangoForm* popup = WordPopupOf(*this);
        if (!popup || !phd || ti <= 0) return;
        phd->Results->ShowWordCardAt(ti, drill->LowerPanel->mapToGlobal(QPoint(0, 0)));
        QWidget* host = popup->parentWidget();
        if (!host || !popup->isVisible()) return;
        const QFrame* lower = drill->LowerPanel;
        const QRect panel(host->mapFromGlobal(lower->mapToGlobal(QPoint(0, 0))), lower->size());
        std::optional<int> rightFramesLeft;
        if (const THelpForm* help = helpframe::FrameOf(*this); help && Hlp->isVisible() && help->IsFolded)
            rightFramesLeft = host->mapFromGlobal(RightFramesContainer->mapToGlobal(QPoint(0, 0))).x();
        popup->move(DrillWordCardPlace(panel, popup->size(), LRSwapped(), rightFramesLeft));
    };
    drill->HideWordCard = [this] {
        if (words::TOneTangoForm* popup = WordPopupOf(*this)) popup->HideSingleTango();
    };
    drill->SearchPastedText = [this](const QString& text) {
        PastedText = text;
        PasteTextFromClipboard(false, 0);
    };
    drill->OpenEntry = [this](int kanji, int which) {
        if (which == 0) {
            if (InsertEntry) InsertEntry(kanji);
        } else {
            OpenInExtraEntry(kanji, 0, which);
        }
    };
    drill->OpenEntryTab = [this](int kanji) {
        EntryTabControl->setCurrentWidget(EntryTab);
        if (InsertEntry) InsertEntry(kanji);
    };
    drill->ShowInGroup = [this, groupEditor](int group, qint64 value) {
        if (!groupEditor->isVisible()) RightToolBarButtons[4]->click();
        if (groupEditor->G != group) groupEditor->ShowGroups(group);
        groupEditor->MarkWithLime(value);
    };
    drill->OpenGroupFile = [groupEditor] {
        const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::OpenGroupFile);
        const QString path = QFileDialog::getOpenFileName(groupEditor, d.title,
                                                          groupEditor->GroupsFolder ? groupEditor->GroupsFolder() : QString(), d.filter);
        return !path.isEmpty() && groupEditor->SwitchToFile(path);
    };
    drill->GroupFileListing = [groupEditor] {
        QStringList names;
        if (!groupEditor->GroupsFolder) return names;
        for (const QFileInfo& f : QDir(groupEditor->GroupsFolder()).entryInfoList({QStringLiteral("*.kdg")}, QDir::Files, QDir::Name))
            names << f.completeBaseName();
        return names;
    };
    // A word's full definition: a word card of its own inside the drill's data
    // panel, working as the word dictionary's popup does.
    // The card's own fonts, read anew for every word: the word panel's are
    // only set by its first search.
    auto drillCardFonts = std::make_shared<words::WordFonts>();
    drill->ShowFullDef = [this, drillCardFonts](int ti, QWidget* panel, bool withReading) {
        words::TOneTangoForm* popup = WordPopupOf(*this);
        if (!popup || ti <= 0) return false;
        // Like every drawing of a word, this one takes the popup card away
        // unless it is kept on top.
        popup->HideSingleTango();
        auto* card = panel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"));
        if (!card) {
            card = new words::TOneTangoForm(panel);
            card->setObjectName(QStringLiteral("FullDef"));
            card->DrillCardMode = true;
            card->lookup = popup->lookup;
            card->samplesOf = popup->samplesOf;
            card->fonts = [drillCardFonts]() -> const words::WordFonts& { return *drillCardFonts; };
            // Laid out to the data panel's width, not the word panel's.
            card->options = [options = popup->options, panel] {
                words::LayoutOptions o = options ? options() : words::LayoutOptions{};
                o.width = panel->width() - 8;
                o.withoutReading = !panel->property("fullDefWithReading").toBool();
                return o;
            };
            card->OpenKanji = popup->OpenKanji;
            card->KanjiToBox = popup->KanjiToBox;
            card->OpenInExtraEntry = popup->OpenInExtraEntry;
            card->hintHooks = popup->hintHooks;
            card->PlaySound = popup->PlaySound;
            // The word menu of the results, reading this card's word.
            card->ContextMenu = [this, card](QPointF p) {
                auto* phd = static_cast<words::TPhonDict*>(PhD);
                if (!phd || !phd->Results) return;
                words::WordResults* r = phd->Results;
                r->MenuCard = card;
                r->ClickedImage = -1;
                r->ClickedV = 0;
                r->ClickedPoint = p;
                r->TangoPopupMenu->popup(card->WordMenuPoint(p));
            };
            card->maxHeight = [panel] { return panel->height(); };
            // The card fills its panel at every size the window gives it: the
            // word laid out to the new width, its picture down to the bottom.
            panel->installEventFilter(new FullDefFollower(card));
        }
        *drillCardFonts = words::WordFonts::current();
        panel->setProperty("fullDefWithReading", withReading);
        if (!card->ShowTango(ti, QPoint(0, 0))) return false;
        card->setGeometry(0, 0, panel->width(), panel->height());
        card->show();
        card->raise();
        return true;
    };
    drill->CurrentGroupFileName = [groupEditor] { return QFileInfo(groupEditor->CurrentFileName).completeBaseName(); };
    drill->SwitchGroupFile = [groupEditor](const QString& name) {
        if (!groupEditor->GroupsFolder) return false;
        return groupEditor->SwitchToFile(groupEditor->GroupsFolder() + QLatin1Char('/') + name + QStringLiteral(".kdg"));
    };
    drill->RestoreDeleted = [groupEditor] { return groupEditor->CancelAllChanges(false); };
    drill->GroupsChanged = [groupEditor] {
        groupEditor->FileWasChanged();
        groupEditor->ShowGroups(groupEditor->G);
    };
    groupEditor->GroupListChanged = [drill = QPointer<TDrillForm>(drill)] {
        if (drill) drill->GroupListRefilled();
    };
    groupEditor->ResultsPanelVisible = [this] { return LUR && LUR->isVisible(); };
    groupEditor->GroupDeleted = [drill = QPointer<TDrillForm>(drill)](int g) {
        if (drill) drill->GroupDeleted(g);
    };
    groupEditor->GroupCountChanged = [drill = QPointer<TDrillForm>(drill)](int g) {
        if (drill) drill->GroupCountChanged(g);
    };
    // "Specified by search": the radicals selected in the table and the search boxes.
    drill->Session.SearchFields = [this] {
        drills::KanjiScopeInput in;
        for (int i = 1; i <= 9; ++i) {
            in.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
            in.strokes.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
            in.strokes.selectedRadicalStrokes[size_t(i - 1)] = SelectedStrokes[size_t(i)];
        }
        in.strokes.text = StrokesNumber ? StrokesNumber->text() : QString();
        in.reading = Reading ? Reading->text() : QString();
        in.meaning = Meaning ? Meaning->text() : QString();
        in.depth = Settings.DecompositionDepth;
        in.withoutNonStandard = !Settings.WithNS;
        return in;
    };
    // The scope the kanji searches use, without the unedited kanji.
    drill->Session.UserScope = [this] {
        const QString scope = SearchBoxes && SearchBoxes->CurrentScope ? SearchBoxes->CurrentScope() : Settings.SearchScope;
        return search::UtilityClause(scope, false, false).clause;
    };
    drill->Session.KanjiScope = [](const drills::KanjiScopeInput& in, bool* ok, QString* message) {
        if (!TheDataModule || !TheDataModule->FDConnection.connected()) {
            if (ok) *ok = false;
            return std::vector<int>{};
        }
        return drills::RunKanjiScope(TheDataModule->FDConnection, in, ok, message);
    };
    // The marks are read with the drill and written back at close only when it was made.
    DrillKanaMarks = [drill] { return drill->CurrentKanaMarks(); };
    drill->CheckTheFont();
    return drill;
}
