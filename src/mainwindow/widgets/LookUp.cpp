/*
 * Builds the main window and decides what its results panel holds at start and where search
 * outcomes appear. The constructor sets timers and start questions first, then makes the panels,
 * then installs the parts that reach into them; that order has to stay. Found kanji can go to the
 * unfolded list, while an empty search raises one shared message panel over either the entry or
 * the word list. At start the results panel is filled with a random flashcard group, or with a
 * utility group when no flashcard group holds kanji.
 */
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

// Null until a TLookUp constructor runs, which stores its own object here.
TLookUp* LookUp = nullptr;

TLookUp::TLookUp(QWidget* parent) : QMainWindow(parent) {
    // The radical table's info strings are read on a worker while the
    // window is built; JustBeforeFormShow takes them.
    StartEditionRadicalInfoEarly();
    // Set before the panels are built, so that code run from buildPanels onward can already reach
    // the window through the global.
    LookUp = this;
    setObjectName(QStringLiteral("LookUp"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setProperty("Tag", 1000);
    connect(Timer1, &QTimer::timeout, this, &TLookUp::Timer1Timer);
    TimerNoRes = new QTimer(this);
    TimerNoRes->setSingleShot(true);
    FolderQuestion = [this](bool damaged) { return askFolderInSplash(damaged); };
    // The answer is taken from MessageAnswerOK straight after the box returns, so no other message
    // may be shown between the two lines.
    DatabaseInUseQuestion = [] {
        const DatabaseMessage m = DatabaseInUseMessage();
        ShowAppMessage(4, 2, m.russian, m.english, m.italian);  // Yes / No
        return MessageAnswerOK;
    };
    ScreenQuestion = [this] { return askScreenInSplash(); };
    TabletQuestion = [this] { return askTabletInSplash(); };
    DeviceLooksLikeTablet = [] { return IsTabletPC(); };
    // A first title only: FormTheCaption replaces it, but does nothing until ResizeHandlingOn is
    // set.
    setWindowTitle(RussianEdition ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane"));
    buildPanels();
    wireHooks();
    BuildResultsPanelCommands();
    BuildEntryToolBar();
    InstallSidePanels();  // after every panel's own button handler
    // The window's own hint, the language switch and the keyboard come last:
    // they reach into every panel.
    InstallFloatingHints(*this);
    // Keeps the PhD pointer in its focus handlers, so PhD must exist by now and must not be
    // replaced later. The texts themselves are written at the window's first show, by the event
    // filter installed here.
    InstallLanguageSwitch(*this);
    InstallKeyboardHook(*this);
    resize(1100, 800);
}


// RM, RightContainer and the central widget must exist before this runs. The window's own pointers
// to the boxes and buttons are shortcuts to what SearchBoxes holds, so replacing SearchBoxes would
// mean setting them all again. The message panel is a child of the central widget because both
// placing methods below work out its position in that widget's coordinates.
void TLookUp::buildSearchBar() {
    SearchBoxes = new TSearchBoxes(RM->Box, RightContainer);
    SearchGroupBox = SearchBoxes;
    StrokesNumber = SearchBoxes->StrokesNumber;
    Reading = SearchBoxes->Reading;
    Meaning = SearchBoxes->Meaning;
    PartialButton = SearchBoxes->PartialButton;
    FullButton = SearchBoxes->FullButton;
    ClearButton = SearchBoxes->ClearButton;
    NoResultsFrame = new TNothingFoundPanel(centralWidget());
}

// True means the list's handler was given the kanji. False means nothing was shown, because the
// option is off or no handler is set, and the caller has to show them itself.
bool TLookUp::ShowSearchResultsInList(const std::vector<int>& kanji) {
    if (!SearchBoxes->smShowAsUnfoldedList->isChecked() || !SearchBoxes->ShowUnfoldedList) return false;
    SearchBoxes->ShowUnfoldedList(kanji);
    return true;
}

static void ExplainStartGroup(QLabel* heading) {
    // Until the next list the heading takes the pointer and tells, in the
    // window's own hint, why a group stands here; a new list ends that.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Tr3 takes Russian, English, Italian in that order, unlike uitexts::Text3, which starts with
    // English.
    heading->setToolTip(Tr3(
        QStringLiteral("Случайно выбранная группа иероглифов<br>показывается здесь только при запуске.<br>"
                       "В дальнейшем эта панель используется<br>для вывода результатов поиска иероглифов."),
        QStringLiteral("A randomly chosen group of kanji<br>is shown here only once, at the start.<br>"
                       "Later, this panel is used for the output<br>of kanji search results."),
        QStringLiteral("Un gruppo casuale di kanji<br>è mostrato qui solo una volta all'avvio.<br>"
                       "Successivamente questo pannello elenca<br>il risultato di ricerca kanji.")));
}

void TLookUp::ChooseRandomGroup() {
    // Once, at start: a random flashcard group that holds kanji, else the
    // kanji of a random utility group.
    // The file is read without making the group editor; a file with a
    // problem to tell makes the editor, which tells it as it reads.
    drills::GroupSet startGroups;
    // Points at either the local startGroups or the editor's own set, so startGroups has to live
    // to the end of the method. Still null when neither source gave anything, which leads to the
    // utility group.
    const drills::GroupSet* read = nullptr;
    // Read early for the file the settings still name, or read now.
    const bool readEarly = m_startGroups.valid() && m_startGroupsFile == Settings.GroupFileName;
    // An early result is collected even if the settings now name another file, and then dropped.
    // If the early read was for the right file but came back empty, the file is not read a second
    // time; the editor takes over instead.
    std::optional<std::vector<drills::TDG>> file;
    if (m_startGroups.valid()) file = m_startGroups.get();
    if (!readEarly) file.reset();
    TDGForm* built = GroupsPanel.built();
    if (!built && !readEarly) {
        std::vector<drills::TDG> groups;
        if (ReadStartGroups(Settings.GroupFileName, groups)) file = std::move(groups);
    }
    // An editor that already exists takes precedence over groups read from the file, so its
    // current set is the one drawn from.
    if (!built && file) {
        startGroups.DG = std::move(*file);
        read = &startGroups;
    } else if (TDGForm* groups = groupForm()) {
        groups->SavedGroupFileName = Settings.GroupFileName;
        groups->LastSessionGroup = Settings.LastSessionGroup;
        PrepareGroupEditor(groups);
        read = &groups->Groups;
    }
    if (read) {
        const drills::GroupSet& set = *read;
        // No group at all: the heading says so and the panel stays empty.
        if (set.DGN() < 1) {
            // Kept as the panel's caption, so that a switch of language writes it anew.
            LUR->RussianCaption = QStringLiteral("(групп не найдено)");
            LUR->EnglishCaption = QStringLiteral("(no groups found)");
            LUR->ItalianCaption = QStringLiteral("(nessun gruppo trovato)");
            SetLURHeading(LUR->Caption());
            ArrangeLURHeading();
            return;
        }
        {
            // bounded(n) gives 0 to n-1, and the return above guarantees n is at least 1. The loop
            // then visits every group once, wrapping round: with 5 groups and start 3 it tries 3,
            // 4, 0, 1, 2.
            const int start = QRandomGenerator::global()->bounded(set.DGN());
            for (int i = 0; i < set.DGN(); ++i) {
                const int g = (start + i) % set.DGN();
                std::vector<int> kanji;
                for (const drills::DGItem& item : set.DG[size_t(g)].Items)
                    if (!item.isWord()) kanji.push_back(int(item.Kanji));
                // A group of words alone has nothing to show here, so the next is tried. If all
                // are like that, the loop ends and the utility group below is used.
                if (kanji.empty()) continue;
                RandomlyChosen = g;
                LUR->GroupName = set.DG[size_t(g)].Name;
                LUR->ShowKanji(kanji, TLookUpRes::ModeGroup, true);
                ExplainStartGroup(LURHeadingLabel);
                return;
            }
        }
    }
    // The upper bound is exclusive, so this gives 1 to 13. RandomlyChosen now holds a utility
    // group number, whereas in the loop above it is a zero-based index into the flashcard groups.
    RandomlyChosen = QRandomGenerator::global()->bounded(1, 14);
    // On failure the heading is emptied and gets no hint, as there is no group to explain.
    if (!LUR->ShowUtilityGroup(TheDataModule->FDConnection, RandomlyChosen)) {
        LURHeadingLabel->clear();
        return;
    }
    ExplainStartGroup(LURHeadingLabel);
}

void TLookUp::showNothingFoundOverEntry(const search::NothingFoundInput& in) {
    // The message goes in before the position is worked out, because the sums below use the
    // panel's width and height.
    NoResultsFrame->ShowMessage(in);
    // Centred over the entry tab, below the entry's big kanji so that the
    // kanji stays in view.
    const QRect entry = EntryTabControl->geometry();
    const QLabel* kanji = Entry->bigKanji();
    const int kanjiBottom = kanji ? kanji->mapTo(centralWidget(), QPoint(0, kanji->height())).y() : entry.y();
    const int x = std::max(0, entry.center().x() - NoResultsFrame->width() / 2 + 10);
    // With the kanji's bottom at 120 the panel's top is 175; if the central widget is 600 high and
    // the panel 500, it is held at 100. The inner max keeps the upper limit from falling below 0,
    // which std::clamp requires, so a panel taller than the window sits at the top.
    const int y = std::clamp(kanjiBottom + 55, 0, std::max(0, centralWidget()->height() - NoResultsFrame->height()));
    NoResultsFrame->move(x, y);
    NoResultsFrame->raise();
}

void TLookUp::showNothingFoundOverWords(const search::NothingFoundInput& in) {
    NoResultsFrame->ShowMessage(in);
    // Centred on the word list, a little below its top.
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    // Without a results list the whole word panel serves as the area to centre on.
    QWidget* list = phonDict->Results ? static_cast<QWidget*>(phonDict->Results) : PhD;
    const QRect box(list->mapTo(centralWidget(), QPoint(0, 0)), list->size());
    // Held inside the central widget on both sides. A list 100 wide at the left edge has its
    // centre at 49, so a panel 300 wide would start at -101 and is moved to 0.
    const int x = std::clamp(box.center().x() - NoResultsFrame->width() / 2, 0,
                             std::max(0, centralWidget()->width() - NoResultsFrame->width()));
    const int y = std::clamp(box.y() + 200, 0, std::max(0, centralWidget()->height() - NoResultsFrame->height()));
    NoResultsFrame->move(x, y);
    NoResultsFrame->raise();
}

void TLookUp::ShowRandomGroupInList() {
    static_cast<TUnfoldedRes*>(UnR)->ShowRandomGroup();
}

// Goes through the buttons' own click handlers, so a search started from code takes the same path
// as a click.
void TLookUp::RadicalSearch(bool full) {
    if (full) SearchBoxes->FullButtonClick();
    else SearchBoxes->PartialButtonClick();
}
