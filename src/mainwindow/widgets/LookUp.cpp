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

TLookUp* LookUp = nullptr;

namespace {
// On a tablet the radical table answers presses only: a finger's moves
// neither light cells nor show hints.
class TabletMoveFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseMove; }
};

// The window whose run log the reading messages go to; the sink is
// process-wide and must not outlive it.
TLookUp* readingSinkOwner = nullptr;

qint64 tickCount() { return QDateTime::currentMSecsSinceEpoch(); }

// A number of the kanji array's text columns: the few plain digits nearly
// every row holds are read directly (the general conversion costs about a
// millisecond over the whole array at start); anything else as toInt reads it.
int plainDigits(const QString& text, bool* ok) {
    if (text.isEmpty() || text.size() > 9) return text.toInt(ok);
    int value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return text.toInt(ok);
        value = value * 10 + (u - u'0');
    }
    *ok = true;
    return value;
}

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

// A small file of the data or working folder that is too big to be one the
// program wrote: it is not read and stays as it is.
void tellFileTooBig(const QString& path, qint64 maxBytes) {
    const QString name = QFileInfo(path).fileName();
    const QString kb = QString::number(maxBytes / 1024);
    ShowAppMessage(2, 0,
                   QStringLiteral("Файл %1 больше %2 КБ и поэтому не прочитан.\nФайл оставлен как есть.").arg(name, kb),
                   QStringLiteral("The file %1 is larger than %2 KB and so was not read.\nThe file is left as it is.")
                       .arg(name, kb),
                   QStringLiteral("Il file %1 supera %2 KB e quindi non è stato letto.\nIl file è rimasto com'è.")
                       .arg(name, kb));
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

}  // namespace

TLookUp::TLookUp(QWidget* parent) : QMainWindow(parent) {
    // The radical table's info strings are read on a worker while the
    // window is built; JustBeforeFormShow takes them.
    StartEditionRadicalInfoEarly();
    LookUp = this;
    setObjectName(QStringLiteral("LookUp"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setProperty("Tag", 1000);
    connect(Timer1, &QTimer::timeout, this, &TLookUp::Timer1Timer);
    TimerNoRes = new QTimer(this);
    TimerNoRes->setSingleShot(true);
    FolderQuestion = [this](bool damaged) { return askFolderInSplash(damaged); };
    DatabaseInUseQuestion = [] {
        const DatabaseMessage m = DatabaseInUseMessage();
        ShowAppMessage(4, 2, m.russian, m.english, m.italian);  // Yes / No
        return MessageAnswerOK;
    };
    ScreenQuestion = [this] { return askScreenInSplash(); };
    TabletQuestion = [this] { return askTabletInSplash(); };
    DeviceLooksLikeTablet = [] { return IsTabletPC(); };
    setWindowTitle(RussianEdition ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane"));
    buildPanels();
    wireHooks();
    BuildResultsPanelCommands();
    BuildEntryToolBar();
    InstallSidePanels();  // after every panel's own button handler
    // The window's own hint, the language switch and the keyboard come last:
    // they reach into every panel.
    InstallFloatingHints(*this);
    InstallLanguageSwitch(*this);
    InstallKeyboardHook(*this);
    resize(1100, 800);
}

void TLookUp::wireHooks() {
    // Every hook whose two ends exist. Those of the word dictionary and of the
    // window caption wait for their panels.
    RadicalTableMeaningText = [this] { return Meaning->text(); };
    // "-" or "+" in the Meaning box makes a left press pick without the mask.
    RM->Pointer.MeaningText = RadicalTableMeaningText;
    MessageServices.radicalTableReadingFocused = [this] { return Reading->hasFocus(); };
    MessageServices.enableDeferredTimer = [this] { Timer1->start(); };
    MessageServices.showAaTab = [this] { EntryTabControl->setCurrentWidget(AaTab); };
    // Every caller of the decomposition (search, entry, editor) gets the same box.
    search::SetDecompositionFailureHandler([] {
        ShowAppMessage(0, 0, QStringLiteral("Сбой программы."), QStringLiteral("Failure."), QString());
    });
    wireSearchHooks();
}

void TLookUp::wireSearchHooks() {
    // The radical table, the search boxes, the results and the nothing-found panel.
    RM->Pointer.SelectionStateChanged = [this] { SearchBoxes->SelectionStateChanged(); };
    RM->Pointer.MaybeInstantSearch = [this] { SearchBoxes->MaybeInstantSearch(); };
    RM->PadShown = [this] { return QZ->isVisible(); };
    SearchBoxes->Settings = &Settings;
    SearchBoxes->SearchFinished = [this] {
        LastFoundKanji = SearchBoxes->LastFoundKanji;
        LastSearchMessage = SearchBoxes->LastSearchMessage;
        LURHeadingLabel->setToolTip(QString());
    };
    SearchBoxes->Results = LUR;
    SearchBoxes->CellsChanged = [this] {
        RM->RedrawSelectedCells();
        RM->update();
    };
    SearchBoxes->ShowEntry = [this](int kanji) {
        if (InsertEntry) InsertEntry(kanji);
    };
    SearchBoxes->BeforeShowingResults = [this] {
        if (LayoutMode == 1 || LayoutMode == 6) ChangeLayoutMode(LayoutMode == 1 ? 2 : 4, false);
    };
    SearchBoxes->ScrollTableUp = [this] { RM->FormKeyDown(Qt::Key_Home); };
    SearchBoxes->CloseWindow = [this] { close(); };
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    SearchBoxes->SendImageToPositioning = [this](int kanji) {
        if (RM->Pointer.SendImageToPositioning) RM->Pointer.SendImageToPositioning(kanji);
    };
    // Shift on a kanji of the results: the Kanji => Words box; Alt: the group.
    LUR->SendImageToPositioning = SearchBoxes->SendImageToPositioning;
    LUR->AddKanjiToDrill = [this](int kanji) {
        if (SearchBoxes->AddKanjiToDrill) SearchBoxes->AddKanjiToDrill(kanji);
    };
    // The word half of the radical table's joint search: the word dictionary
    // shows the words it finds; when it finds none the radical table says so
    // for both halves at once, so its own panel stays away.
    auto jointWordsPending = std::make_shared<std::function<void(bool)>>();
    // The word dictionary's boxes are emptied and its search reads the texts
    // handed over: its own joint kanji search stays out of it and its
    // clear-after-search has nothing of the radical table's to clear.
    SearchBoxes->JointWordSearch = [phonDict, jointWordsPending](const QString& reading, const QString& meaning,
                                                                  std::function<void(bool)> done) {
        if (!phonDict->Reading->text().isEmpty()) phonDict->Reading->clear();
        if (!phonDict->Meaning->text().isEmpty()) phonDict->Meaning->clear();
        phonDict->CheckButtons();
        phonDict->JointReading = reading;
        phonDict->JointMeaning = meaning;
        if (!phonDict->NonKanjiSearch(true)) {
            done(false);
            return;
        }
        *jointWordsPending = std::move(done);
    };
    connect(phonDict, &words::TPhonDict::searchFinished, this, [phonDict, jointWordsPending] {
        if (!*jointWordsPending) return;
        const std::function<void(bool)> done = std::exchange(*jointWordsPending, {});
        // A search that gave way to a newer one has nothing to report.
        if (phonDict->LastOutcome.kind == words::WordSearchOutcome::Kind::Cancelled) return;
        done(phonDict->LastOutcome.kind == words::WordSearchOutcome::Kind::Found);
    });
    // Alt with one kanji found: the kanji is offered to the current flashcard group.
    SearchBoxes->AddKanjiToDrill = [this](int kanji) {
        if (TDGForm* shown = GroupsPanel.built(); !shown || !shown->isVisible()) RightToolBarButtons[4]->click();
        if (TDGForm* groups = groupForm()) groups->DrawKanjiImageToAdd(kanji);
    };
    // Kanji typed into a reading box are read as a pasted text.
    phonDict->PasteText = [this](const QString& text) {
        PastedText = text;
        PasteTextFromClipboard(false, 0);
    };
    SearchBoxes->PasteKanjiText = [this](const QString& text, int modifiers) {
        PositioningRequest = modifiers == PmShift;
        DrillAddRequest = modifiers == PmAlt;
        PastedText = text;
        PasteTextFromClipboard(false, 0);
        PositioningRequest = DrillAddRequest = false;
    };
    installPasteQuestion();
    // A compound of the kanji entry shows its word on the word card.
    if (phonDict->Results)
        Entry->services.ShowWordCard = [phonDict](int word, QPoint globalPos) {
            phonDict->Results->ShowWordCardAt(word, globalPos);
        };
    if (phonDict->Results) {
        phonDict->Results->OpenInExtraEntry = [this](int kanji, int extra) { OpenInExtraEntry(kanji, 0, extra); };
    }
    // The big kanji's click functions.
    Entry->services.SearchForAllCompounds = [phonDict](int kanji, bool names) {
        phonDict->SearchForAllCompounds(kanji, names);
    };
    // The clicked tab frames its own big kanji (Image1MouseUp).
    Entry->services.HighlightRadicals = [this](int kanji) {
        if (HighlightRadicalsForKanji) HighlightRadicalsForKanji(kanji, 0);
    };
    // The entry-area tabs put the radical table back; its graying hides their red frames.
    Entry->services.BlackAll = [this](bool onlyWhenCompressed) {
        if (onlyWhenCompressed && !RM->CompressedMenuShown) return;
        RM->Layer.BlackAll();
        // The layer only forgets the lit cells: the table is drawn again here.
        RM->update();
        if (RM->Canvas) RM->Canvas->update();
    };
    RM->Layer.HideOtherRedFrames = [this] {
        QList<QWidget*> extra;
        for (TEntry* e : ExtraEntry)
            if (e) extra << e->redFrame();
        entryarea::hideRedFrames(QString(), extra);
    };
    RM->Layer.HideExtraRedFrames = [this] {
        for (TEntry* e : ExtraEntry)
            if (e && e->redFrame()) e->redFrame()->hide();
    };
    Entry->services.ClickFunctionFor = [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) return Settings.LeftClickFunction;
        if (button == Qt::MiddleButton) return Settings.MiddleClickFunction;
        if (button == Qt::RightButton) return Settings.RightClickFunction;
        return -1;
    };
    SearchBoxes->ShowNothingFound = [this](const search::NothingFoundInput& in) { showNothingFoundOverEntry(in); };
    SearchBoxes->HideNothingFound = [this] { NoResultsFrame->hide(); };
    LUR->HideNoResultsRectangle = [this] { NoResultsFrame->hide(); };
    // "Don't offer" and "in one go" act on the items of the side that searched.
    NoResultsFrame->SetOfferWordSearch = [this, phonDict](bool on) {
        if (!NoResultsFrame->Shown.fromRadicalTable && !NoResultsFrame->Shown.fromPad) {
            if (phonDict->OfferKanjiSearch->isEnabled()) phonDict->OfferKanjiSearch->setChecked(on);
            return;
        }
        if (SearchBoxes->smOfferWordSearch->isEnabled()) SearchBoxes->smOfferWordSearch->setChecked(on);
        SearchBoxes->WriteSettings();
    };
    NoResultsFrame->SetJointSearch = [this, phonDict](bool on) {
        // The offer item is ticked exactly when the joint search is not, as
        // the menus' own handlers keep it.
        if (!NoResultsFrame->Shown.fromRadicalTable && !NoResultsFrame->Shown.fromPad) {
            phonDict->JointSearch->setChecked(on);
            phonDict->OfferKanjiSearch->setChecked(!on);
            phonDict->OfferKanjiSearch->setEnabled(!on);
            return;
        }
        SearchBoxes->smJointSearch->setChecked(on);
        SearchBoxes->smOfferWordSearch->setChecked(!on);
        SearchBoxes->smOfferWordSearch->setEnabled(!on);
        SearchBoxes->WriteSettings();
    };
    NoResultsFrame->FurtherSearch = [this, phonDict](const search::NothingFoundInput& in) {
        if (in.fromRadicalTable) {
            // The words of the reading and meaning, searched as handed over
            // (the word dictionary's boxes keep their own); finding none says
            // "No words, either".
            phonDict->JointReading = in.reading;
            phonDict->JointMeaning = in.meaning;
            phonDict->SearchButton->setEnabled(false);
            if (!PhD->isVisible()) LeftToolBarButtons[0]->click();
            NoResultsFrame->SearchWasFirst = false;
            // The words come back later; once they are there, the radical
            // table's boxes are erased as after any search that found something.
            auto* once = new QObject(this);
            connect(phonDict, &words::TPhonDict::searchFinished, once, [this, phonDict, once] {
                once->deleteLater();
                if (phonDict->FoundTangoL > 0 && SearchBoxes->smClearAfterSearch->isChecked()) {
                    SearchBoxes->Reading->clear();
                    SearchBoxes->Meaning->clear();
                }
            });
            if (!phonDict->NonKanjiSearch(true)) {
                once->deleteLater();
                phonDict->CheckButtons();
                NoResultsFrame->SearchWasFirst = true;
            }
            return;
        }
        // The kanji of the word dictionary's reading and meaning.
        std::vector<int> kanji;
        if (!SearchBoxes->FurtherKanjiSearch(in.reading, in.meaning, &kanji)) return;
        if (kanji.empty()) {
            search::NothingFoundInput again = in;
            again.firstSearch = false;
            showNothingFoundOverWords(again);
            return;
        }
        LastFoundKanji = kanji;
        if (SearchBoxes->smClearAfterSearch->isChecked()) {
            SearchBoxes->Reading->clear();
            SearchBoxes->Meaning->clear();
            phonDict->ClearButtonClick();
        }
        // One kanji: its entry alone, the results panel keeps its list.
        if (kanji.size() == 1) {
            if (InsertEntry) InsertEntry(kanji.front());
            return;
        }
        if (ShowSearchResultsInList(kanji)) return;
        LUR->ShowKanji(kanji, TLookUpRes::ModeSearch, false);
    };
    // A word search finished: the next one is the user's own again.
    connect(phonDict, &words::TPhonDict::searchFinished, this, [this] { NoResultsFrame->SearchWasFirst = true; });
    // Which of the search boxes had the focus last, for the focus to come back to it.
    for (QWidget* box : {static_cast<QWidget*>(SearchBoxes->Reading), static_cast<QWidget*>(SearchBoxes->Meaning),
                         static_cast<QWidget*>(SearchBoxes->StrokesNumber), static_cast<QWidget*>(phonDict->Meaning),
                         static_cast<QWidget*>(phonDict->Reading)})
        box->installEventFilter(this);
    phonDict->HideNothingFound = [this] {
        if (NoResultsFrame->isVisible()) NoResultsFrame->hide();
    };
    phonDict->RadicalPanelDecomposition = [this] {
        const TSearchBoxes::DecompositionChoice c = SearchBoxes->CurrentDecomposition();
        return std::make_pair(c.depth, c.withNonStandard);
    };
    phonDict->ShowNothingFound = [this, phonDict, jointWordsPending](bool positionSearch, bool joint,
                                                                      const QString& pasted) {
        if (*jointWordsPending) return;  // the radical table's joint search reports it
        search::NothingFoundInput in;
        in.language = InterfaceLanguage;
        // The further search of a radical-table search found no words either.
        in.fromRadicalTable = !NoResultsFrame->SearchWasFirst;
        in.firstSearch = NoResultsFrame->SearchWasFirst;
        in.joint = joint;
        // A paste restates its text, as the Reading box would hold it had the
        // text been searched there; the boxes may hold another search by now.
        // A search by kanji positions restates its reading and meaning only
        // when they took part.
        if (!pasted.isEmpty()) {
            in.reading = pasted;
        } else if (phonDict->ShownSearchInput().fromKanjiPanel) {
            // The texts the radical table handed over; the boxes took no part.
            in.reading = phonDict->ShownSearchInput().reading;
            in.meaning = phonDict->ShownSearchInput().meaning;
        } else if (!positionSearch || joint || !phonDict->mPriorityKR->isChecked()) {
            in.reading = phonDict->Reading->text();
            in.meaning = phonDict->Meaning->text();
        }
        if (pasted.isEmpty())
            for (char32_t c : in.reading.toUcs4()) in.readingInKana = in.readingInKana || (c >= 0x3040 && c <= 0x30FF);
        in.positionSearch = positionSearch && in.reading.isEmpty() && in.meaning.isEmpty();
        const words::BoxState& box = phonDict->SbyKR->state();
        in.positionRadicalMode = box.radicalMode;
        for (int i = 0; i < 4; ++i) {
            if (box.radicalMode) {
                for (int r : box.radicals[size_t(i)]) in.positionCells += r > 0 ? 1 : 0;
            } else {
                in.positionCells += box.kanji[size_t(i)] > 0 ? 1 : 0;
            }
            in.positionKana = in.positionKana || !box.kana[size_t(i)].isEmpty();
        }
        in.positionMode = box.mode == words::BoxMode::Free    ? search::NothingFoundInput::Free
                          : box.mode == words::BoxMode::Tails ? search::NothingFoundInput::Tails
                                                              : search::NothingFoundInput::Only;
        in.tailLength = box.tailLength;
        // The kanji search offered takes the boxes' texts, not the paste's.
        in.offerEnabled = pasted.isEmpty() && phonDict->OfferKanjiSearch->isEnabled() &&
                          phonDict->OfferKanjiSearch->isChecked();
        if (in.fromRadicalTable) {
            // Restated as the radical-table search that offered it.
            in.kind = QLatin1Char('N');
            showNothingFoundOverEntry(in);
        } else {
            showNothingFoundOverWords(in);
        }
    };
    NoResultsFrame->Hidden = [this] { ReturnFocusToBox(); };
    NoResultsFrame->OpenScopePage = [this] {
        ShowOptionsPage(*this);
        if (TOptsFrame* options = OptionsPageOf(*this)) options->OpenSubPage(OptionsSubPage::UtilityGroups);
    };
    // The scope page's boxes count at once; Save keeps them for the next run.
    SearchBoxes->CurrentScope = [this] {
        return ScopePage && ScopePage->LabelsFilled ? ScopePage->CurrentString() : Settings.SearchScope;
    };
    // The unfolded list in the left panel.
    auto* list = static_cast<TUnfoldedRes*>(UnR);
    list->Results = LUR;
    list->ShowEntry = [this](int kanji) {
        if (InsertEntry) InsertEntry(kanji);
    };
    list->SendImageToPositioning = SearchBoxes->SendImageToPositioning;
    list->AddKanjiToDrill = LUR->AddKanjiToDrill;
    list->OpenInExtraEntry = [this](int kanji, int panel) { OpenInExtraEntry(kanji, 0, panel); };
    list->SessionHistory = [] { return std::vector<int>(SessionHistory.begin(), SessionHistory.end()); };
    list->LoadedGroups = [this] {
        std::vector<TUnfoldedRes::LoadedGroup> out;
        TDGForm* groups = groupForm();
        if (!groups) return out;
        groups->SavedGroupFileName = Settings.GroupFileName;
        groups->LastSessionGroup = Settings.LastSessionGroup;
        PrepareGroupEditor(groups);
        for (const drills::TDG& g : groups->Groups.DG) {
            TUnfoldedRes::LoadedGroup one;
            one.name = g.Name;
            for (const drills::DGItem& item : g.Items) {
                if (item.isWord()) ++one.words;
                else one.kanji.push_back(int(item.Kanji));
            }
            out.push_back(std::move(one));
        }
        return out;
    };
    list->ShowPanel = [this] {
        // A new list: what lies over the left column folds back (the word list
        // beyond two columns, the entry beyond one), the left extra entry gives
        // way, and a list offered to a group is withdrawn.
        if (auto* words = static_cast<words::TPhonDict*>(PhD); words && words->Results && words->Results->columns() > 1)
            words->Results->ResizePhonDict(2);
        FoldEntryIfNecessary(false);
        HideExtraEntry(1);
        // Only an offer is taken back: new results never undo an adding.
        if (TDGForm* groups = GroupsPanel.built(); groups && groups->OfferPending() && groups->CancelAddingButton->isEnabled())
            groups->CancelAddingButtonClick();
        for (QFrame* f : {PhD, RInf, Opts, Hlp}) f->hide();
        UnR->show();
        UnR->raise();
        for (int i = 0; i < LeftToolBarButtons.size(); ++i) LeftToolBarButtons[i]->setChecked(i == 1);
        if (!LeftFramesContainer->isVisible()) ManagePanels(1);
    };
    connect(LeftToolBarButtons[1], &QPushButton::clicked, this, [this, list] {
        // An empty list, or one drawn in other columns than the frame now
        // holds, starts again with a flashcard group chosen at random.
        if (list->RefillDue()) ShowRandomGroupInList();
        else list->ShowPanel();
    });
    SearchBoxes->ShowUnfoldedList = [this, list](const std::vector<int>& kanji) {
        search::UnfoldedHeadingInput h;
        h.mode = search::UnfoldedSearch;
        h.results = search::CaptionsFor(int(kanji.size()), 1);
        list->ShowList(kanji, h);
    };
    OptionsPanel.whenBuilt([this, list](TOptsFrame*) {
        if (ScopePage)
            ScopePage->ShowList = [list](const std::vector<int>& kanji, int grade, int groups) {
                search::UnfoldedHeadingInput h;
                h.mode = search::UnfoldedUtility;
                h.grade = grade;
                h.groups = groups;
                list->ShowList(kanji, h);
            };
        if (ScopePage) ScopePage->ShowNothingFound = [this] { SearchBoxes->ScopeViewFoundNothing(); };
    });
    // The results panel's order menu and history button.
    LUR->PlaceButtons(LURButtonRow);
    LUR->SessionHistory = [] { return std::vector<int>(SessionHistory.begin(), SessionHistory.end()); };
    // The heading follows whatever the results panel shows.
    LUR->WriteCaptions = [this](int, int) { SetLURHeading(LUR->Caption()); };
    InstallSearchPanels(*this);
}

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

bool TLookUp::ShowSearchResultsInList(const std::vector<int>& kanji) {
    if (!SearchBoxes->smShowAsUnfoldedList->isChecked() || !SearchBoxes->ShowUnfoldedList) return false;
    SearchBoxes->ShowUnfoldedList(kanji);
    return true;
}

static void ExplainStartGroup(QLabel* heading) {
    // Until the next list the heading takes the pointer and tells, in the
    // window's own hint, why a group stands here; a new list ends that.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents, false);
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
    const drills::GroupSet* read = nullptr;
    // Read early for the file the settings still name, or read now.
    const bool readEarly = m_startGroups.valid() && m_startGroupsFile == Settings.GroupFileName;
    std::optional<std::vector<drills::TDG>> file;
    if (m_startGroups.valid()) file = m_startGroups.get();
    if (!readEarly) file.reset();
    TDGForm* built = GroupsPanel.built();
    if (!built && !readEarly) {
        std::vector<drills::TDG> groups;
        if (ReadStartGroups(Settings.GroupFileName, groups)) file = std::move(groups);
    }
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
            const int start = QRandomGenerator::global()->bounded(set.DGN());
            for (int i = 0; i < set.DGN(); ++i) {
                const int g = (start + i) % set.DGN();
                std::vector<int> kanji;
                for (const drills::DGItem& item : set.DG[size_t(g)].Items)
                    if (!item.isWord()) kanji.push_back(int(item.Kanji));
                if (kanji.empty()) continue;
                RandomlyChosen = g;
                LUR->GroupName = set.DG[size_t(g)].Name;
                LUR->ShowKanji(kanji, TLookUpRes::ModeGroup, true);
                ExplainStartGroup(LURHeadingLabel);
                return;
            }
        }
    }
    RandomlyChosen = QRandomGenerator::global()->bounded(1, 14);
    if (!LUR->ShowUtilityGroup(TheDataModule->FDConnection, RandomlyChosen)) {
        LURHeadingLabel->clear();
        return;
    }
    ExplainStartGroup(LURHeadingLabel);
}

void TLookUp::showNothingFoundOverEntry(const search::NothingFoundInput& in) {
    NoResultsFrame->ShowMessage(in);
    // Centred over the entry tab, below the entry's big kanji so that the
    // kanji stays in view.
    const QRect entry = EntryTabControl->geometry();
    const QLabel* kanji = Entry->bigKanji();
    const int kanjiBottom = kanji ? kanji->mapTo(centralWidget(), QPoint(0, kanji->height())).y() : entry.y();
    const int x = std::max(0, entry.center().x() - NoResultsFrame->width() / 2 + 10);
    const int y = std::clamp(kanjiBottom + 55, 0, std::max(0, centralWidget()->height() - NoResultsFrame->height()));
    NoResultsFrame->move(x, y);
    NoResultsFrame->raise();
}

void TLookUp::showNothingFoundOverWords(const search::NothingFoundInput& in) {
    NoResultsFrame->ShowMessage(in);
    // Centred on the word list, a little below its top.
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    QWidget* list = phonDict->Results ? static_cast<QWidget*>(phonDict->Results) : PhD;
    const QRect box(list->mapTo(centralWidget(), QPoint(0, 0)), list->size());
    const int x = std::clamp(box.center().x() - NoResultsFrame->width() / 2, 0,
                             std::max(0, centralWidget()->width() - NoResultsFrame->width()));
    const int y = std::clamp(box.y() + 200, 0, std::max(0, centralWidget()->height() - NoResultsFrame->height()));
    NoResultsFrame->move(x, y);
    NoResultsFrame->raise();
}

void TLookUp::ShowRandomGroupInList() {
    static_cast<TUnfoldedRes*>(UnR)->ShowRandomGroup();
}

void TLookUp::RadicalSearch(bool full) {
    if (full) SearchBoxes->FullButtonClick();
    else SearchBoxes->PartialButtonClick();
}

TLookUp::~TLookUp() {
    // The panels are deleted after this body; the application's focus signal
    // must not reach the half-destroyed window while they hide.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // A window deleted while shown would hide its panels only after this
    // body, and their hide hooks read this window's members: hide it while
    // it is still whole.
    hide();
    if (readingSinkOwner == this) {
        SetReadingMessageSink({});
        readingSinkOwner = nullptr;
    }
    if (LookUp == this) {
        LookUp = nullptr;
        MessageServices = {};  // they reach into this window
    }
}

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

void TLookUp::ShowDebuggingCount(int n) {
    if (DebugCountingMode) QMessageBox::information(this, QString(), QString::number(n));
    const qint64 t = tickCount();
    if (t != LastTickCount) RunLog << QStringLiteral("%1:  %2 ms").arg(n).arg(t - LastTickCount);
    LastTickCount = t;
}

void TLookUp::ensureSplash() {
    // The questions live on the splash screen; tests start without one.
    if (AboutForm) return;
    AboutForm = new TAboutForm();
    AboutForm->ShowIt();
}

bool TLookUp::askFolderInSplash(bool damaged) {
    ensureSplash();
    DatabaseDamaged = damaged;
    ExitChosenInAbout = false;
    AboutFormState = 0;
    AboutForm->ShowDirectoryRectangle();
    AboutForm->hide();
    AboutForm->exec();
    const bool chosen = !ExitChosenInAbout && AboutFormState == 3;
    if (chosen) {
        AboutForm->show();
        QCoreApplication::processEvents();
    }
    return chosen;
}

int TLookUp::askTabletInSplash() {
    ensureSplash();
    AboutForm->ShowTabletPCQuestionRectangle();
    AboutForm->hide();
    AboutForm->exec();
    // Closed without an answer, the question leaves state 2: a usual computer.
    const int answer = AboutFormState == 1 ? 1 : 2;
    AboutFormState = 0;
    AboutForm->show();
    return answer;
}

bool TLookUp::askScreenInSplash() {
    ensureSplash();
    AboutFormState = 0;
    AboutForm->ShowNewScreenParametersRectangle();
    AboutForm->hide();
    AboutForm->exec();
    const bool defaults = AboutFormState == 1;
    AboutFormState = 0;
    AboutForm->show();
    return defaults;
}

void TLookUp::FormCreate() {
    StartUpDone = false;
    StartTickCount = LastTickCount = tickCount();
    DebugCountingMode = QFileInfo::exists(QStringLiteral("DebugWithCounting.txt"));
    RunLog.clear();
    ShowDebuggingCount(1);
    // The keyboard hook of the original platform is an application event filter here (installed with the panels).
    ImageClearColor = 0;
    if (QFileInfo::exists(QStringLiteral("ThisIsLinux.txt"))) {
        LinuxMode = true;
        // A marker of a few lines: only a regular file is read, and only up to
        // a cap, so that a pipe or a huge file there cannot hold up the start.
        constexpr qint64 LinuxMarkerMaxBytes = 64 * 1024;
        const QString path = QStringLiteral("ThisIsLinux.txt");
        const SmallTextFile marker = QFileInfo(path).isFile() ? ReadSmallTextFile(path, LinuxMarkerMaxBytes) : SmallTextFile{};
        if (marker.status == SmallFileStatus::Read && marker.lines.size() > 3)
            LinuxFontFamily = marker.lines[3].trimmed();
    }
    WhiteReplacementColor = 0;
    TakeScalingFactor();
    ThisDeviceIsTabletPC = 0;
    ThisIsAero = 0;
    LayoutMode = 3;
    LeftAndRightSwapped = false;
    ExtraEntryN = 2;
    PackageFontInstalled = {};
    ShowDebuggingCount(2);
    GetScreenParameters();
    SetDefaultButtonSizeAndPanels();
    if (ExeDirectory.isEmpty()) ExeDirectory = ExecutableFolder();
    ShouldBeMaximized = IsActuallyMaximized = LURisHidden = false;
    RussianData = RussianEdition;
    if (RussianEdition) SpecialRadInfoMode = QFileInfo::exists(QStringLiteral("FileForSpecialRadInfoMode.txt"));

    // The settings, with the interface language, come later: until then the
    // edition's own language speaks, as on the splash screen.
    const auto tooBigBeforeSettings = [](const QString& path, qint64 maxBytes) {
        const int language = InterfaceLanguage;
        InterfaceLanguage = RussianEdition ? LangRussian : LangEnglish;
        tellFileTooBig(path, maxBytes);
        InterfaceLanguage = language;
    };
    if (!DiscoverDataFolder(FolderQuestion, tooBigBeforeSettings)) {
        StartAborted = true;
        CloseConfirmed = true;
        return;
    }
    RunLog << QStringLiteral("AppDataDirectory:  ") + AppDataDirectory
           << QStringLiteral("ZorvneDataDirectory:  ") + DataDirectory
           << QStringLiteral("ThisNameFromLocaleID:  ") + LocaleLanguageName;
    DetectMasterDatabase(*TheDataModule);
    ShowDebuggingCount(3);
    if (!OpenEditionDatabase(FolderQuestion)) {
        StartAborted = true;
        CloseConfirmed = true;
        return;
    }
    ShowDebuggingCount(4);
    LastEditDate.clear();
    RetrieveOldDates();
    ShowDebuggingCount(5);
    if (!LastEditDate.isEmpty() && AboutForm) AboutForm->ShowLastEditDate();
    SetAutoTextSizeIncrease();
    ShowDebuggingCount(6);
    // Kept in the run log too; the box comes once the drawing that found it is over.
    SetReadingMessageSink([this, boxes = new ReadingMessageBoxes(this)](const QString& t) {
        qWarning().noquote() << t;
        RunLog << t;
        boxes->Add(t);
    });
    readingSinkOwner = this;
    DefaultFonts = InitializeFonts(FontScale::current());
    SetDefaultKanjiFonts(LocaleLanguageName);
    SetupAllParameters();
    ShowDebuggingCount(7);
    EntryIsHidden = StripMoving = false;
    LeftPanelRatio = 0;
    TimerNoRes->setInterval(Settings.NothingFoundSeconds > 0 ? Settings.NothingFoundSeconds * 1000 : 500);
    LUR->InitializeVariables();
    RM->InitializePrivateVariables();
    ShowDebuggingCount(8);
    if (LinuxMode) ImageClearColor = EntryColor ? EntryColor : DefaultEntryFill;  // the entry panel's fill
    // Not known from the settings: a device that looks like a tablet is asked
    // once; the answer is saved (key sTA) and not asked again.
    if (ThisDeviceIsTabletPC == 0 && DeviceLooksLikeTablet && DeviceLooksLikeTablet() && TabletQuestion)
        ThisDeviceIsTabletPC = TabletQuestion();
    ShowDebuggingCount(9);
    ShowDebuggingCount(10);
    FillSystemFontLists();
    // The flashcard face of the settings may have been removed since the last run.
    TDrillForm::CheckTheSettingsFont();
    readStartGroupsEarly();
    ShowDebuggingCount(11);
}

void TLookUp::readStartGroupsEarly() {
    // The random group of the start comes from the saved group file: it is
    // read while the radical table and the arrays are made. A file with a
    // problem is read again where the group editor can tell it.
    if (!DatabaseSound || LURisHidden || GroupsPanel.built()) return;
    m_startGroupsFile = Settings.GroupFileName;
    m_startGroups = std::async(std::launch::async, [file = m_startGroupsFile] {
        std::vector<drills::TDG> groups;
        return ReadStartGroups(file, groups) ? std::optional(std::move(groups)) : std::nullopt;
    });
}

void TLookUp::SetupAllParameters() {
    SettingsContext ctx = SettingsContext::current(RightPanelMinimumWidthFor(DefaultRadicalButtonSize));
    SettingsLoadRequest req;
    req.path = SettingsFilePath(DataDirectory, RussianEdition);
    req.ctx = ctx;
    ScreenCheckInput screen;
    screen.workAreaWidth = WorkAreaWidth;
    screen.workAreaHeight = WorkAreaHeight;
    screen.workAreaLeft = WorkAreaLeft;
    screen.workAreaTop = WorkAreaTop;
    screen.monitorCount = MonitorCount;
    screen.workScale = WorkScale;
    screen.screenScale = ScreenScale;
    screen.defaultRadicalButtonSize = DefaultRadicalButtonSize;
    screen.defaultPanelsN = DefaultPanelsN;
    screen.rightPanelMinimumWidth = [](int size) { return RightPanelMinimumWidthFor(size); };
    screen.radicalCellPitch = [](int size) { return radtable::CellPitchFor(size); };
    // The saved panels are checked against what this window's controls need.
    screen.entryButtonLayoutWidth = EntryButtonLayoutWidth();
    screen.wordDictionaryWidth = WordDictionaryWidth();
    screen.alwaysRunWithMySettings = AlwaysRunWithMySettings(DataDirectory);
    screen.useNamedSettingsFile = UseNamedSettingsFile;
    req.screen = screen;
    req.askScreenQuestion = [this] { return ScreenQuestion ? ScreenQuestion() : false; };
    SettingsLoadResult r = LoadSettings(req);
    Settings = r.values;
    DefaultFonts = r.defaults;
    DisplayFontsAndColors = r.values.FontsAndColors;
    SettingsFileFound = r.settingsFileFound;
    ScreenDefaultsRestored = r.screenDefaultsRestored;
    SavedVersion = r.savedVersion;
    TextSizeIncrease = r.textSizeIncrease;
    RunLog << r.log;
    if (const SettingsMessage m = SettingsRejectedMessage(r); !m.english.isEmpty())
        m_settingsRejected = {m.russian, m.english, m.italian};
    if (RussianEdition || ItalianDatabase) InterfaceLanguage = Settings.InterfaceLanguage;
    PanelsN = Settings.PanelsN;
    LayoutMode = Settings.LayoutMode;
    LeftAndRightSwapped = Settings.LeftAndRightSwapped;
    ShouldBeMaximized = Settings.ShouldBeMaximized;
    LURisHidden = Settings.LURisHidden;
    CloseWithoutAsking = Settings.CloseWithoutAsking;
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(Settings.TranscriptionSettingsString);
    SetBoFFromString(Settings.BmpOrFontSettingsString);
    DetailsSettingsString = Settings.DetailsSettingsString;  // the details tab reads it when made
    KyoikuCaptionWord = Settings.KyoikuWord;
    JoyoCaptionWord = Settings.JoyoWord;
    UtilityMarkSize = Settings.UtilityMarkSize;
    ThisDeviceIsTabletPC = Settings.DeviceType;
    ApplyDecompositionSizes(*this);
    ApplyOptionsSettings(*this);
    SearchBoxes->ReadSettings();
    ApplySearchPanelSettings(*this);
    NoResultsFrame->CloseIndex = Settings.NothingFoundSeconds;
    static_cast<TUnfoldedRes*>(UnR)->SetOptions(search::UnfoldedOptions::fromString(Settings.UnfoldedListFormat));
    static_cast<TUnfoldedRes*>(UnR)->OrderWhenNotOriginal = Settings.UnfoldedOrder;
    static_cast<TUnfoldedRes*>(UnR)->ulDescendingOrder->setChecked(Settings.UnfoldedOrderDescending);
    LUR->OrderWhenNotOriginal = LUR->CheckedOrder = Settings.KanjiOrder;
    LUR->Descending = Settings.KanjiOrderDescending;
    LUR->SyncOrderMenu();
    static_cast<words::TPhonDict*>(PhD)->ApplySettings(Settings, SettingsFileFound);
    helpframe::ApplyLanguage(*this);
    kanjicommands::ReadWebAddresses(*this);
    donation::CheckAtStart(*this);
}

void TLookUp::StoreWindowSettings() {
    // A snapped window starts the next run as it was before the snap.
    const bool snapped = IsWindowsSnap(true) && PreSnapPanelCount > 0;
    Settings.PanelsN = snapped ? PreSnapPanelCount : PanelsN;
    Settings.LayoutMode = snapped ? PreSnapLayoutMode : LayoutMode;
    if (isMaximized() && NormalWindowWidth > 0 && NormalWindowHeight > 0) {
        // A maximised window comes back from its last normal bounds.
        Settings.WindowLeft = NormalWindowLeft;
        Settings.WindowTop = NormalWindowTop;
        Settings.WindowWidth = NormalWindowWidth;
        Settings.WindowHeight = NormalWindowHeight;
    } else if (snapped) {
        Settings.WindowLeft = PreSnapWindowLeft;
        Settings.WindowTop = PreSnapWindowTop;
        Settings.WindowWidth = PreSnapWindowWidth;
        Settings.WindowHeight = PreSnapWindowHeight;
    } else if (!isMaximized()) {
        Settings.WindowLeft = x();
        Settings.WindowTop = y();
        Settings.WindowWidth = width();
        Settings.WindowHeight = height();
    }
    Settings.ShouldBeMaximized = isMaximized();
    // The middle column's width: an entry unfolded over the side columns
    // has the tab control wider than the column it folds back into.
    Settings.MidPanelWidth = snapped ? PreSnapMiddleWidth : BasicWidth;
    Settings.RightPanelWidth = snapped && PanelsN == 1 ? RightPanelMinimumWidth() : int(RightPanelWidth);
}

void TLookUp::SaveAllSettings() {
    if (StartAborted || DataDirectory.isEmpty()) return;
    SettingsContext ctx = SettingsContext::current(RightPanelMinimumWidthFor(DefaultRadicalButtonSize));
    StoreOptionsSettings(*this);
    SearchBoxes->WriteSettings();
    Settings.NothingFoundSeconds = NoResultsFrame->CloseIndex;
    Settings.UnfoldedListFormat = static_cast<TUnfoldedRes*>(UnR)->Options().toString();
    Settings.UnfoldedOrder = static_cast<TUnfoldedRes*>(UnR)->OrderWhenNotOriginal;
    Settings.UnfoldedOrderDescending = static_cast<TUnfoldedRes*>(UnR)->ulDescendingOrder->isChecked();
    Settings.KanjiOrder = LUR->OrderWhenNotOriginal;
    Settings.KanjiOrderDescending = LUR->Descending;
    static_cast<words::TPhonDict*>(PhD)->StoreSettings(Settings);
    Settings.InterfaceLanguage = InterfaceLanguage;
    Settings.LeftAndRightSwapped = LeftAndRightSwapped;
    Settings.LURisHidden = LURisHidden;
    Settings.CloseWithoutAsking = CloseWithoutAsking;
    StoreWindowSettings();
    Settings.RadicalButtonSize = RadicalButtonSize;
    Settings.RightPanelTab = RightPanelTab;
    Settings.LeftPanelTab = LeftPanelTab;
    Settings.LeftSubpanelActive = LeftContainer->isVisible();
    Settings.FontsAndColors = DisplayFontsAndColors;
    Settings.TranscriptionSettingsString = CurrentTranscriptionSettings.ToString();
    Settings.BmpOrFontSettingsString = BoFToString();
    Settings.DetailsSettingsString = DetailsSettingsString;
    Settings.UtilityMarkSize = UtilityMarkSize;
    Settings.DeviceType = ThisDeviceIsTabletPC;
    StoreDecompositionSizes(*this);
    if (TDGForm* groups = GroupsPanel.built(); groups && !groups->CurrentFileName.isEmpty()) {
        Settings.GroupFileName = groups->CurrentFileName;
        Settings.LastSessionGroup = groups->G;
    }
    if (TDrillForm* drill = DrillPanel.built(); drill && !drill->FirstShowing) Settings.DrillSettingsString = drill->ComposeSettingString();
    PrepareSettingsForSave(Settings, ctx, ConciseButton && ConciseButton->isChecked(), CurrentEntryOptions.ShortenBox);
    const QString path = SettingsFilePath(DataDirectory, RussianEdition);
    QString error;
    if (!SaveSettingsFile(path, Settings, ctx, ScreenSnapshot::current(), &RunLog, &error) && !error.isEmpty()) {
        const SettingsMessage m = SettingsSaveFailedMessage(path, error);
        ShowAppMessage(0, 0, m.russian, m.english, m.italian);
    }
}

void TLookUp::RetrieveOldDates() {
    LastEditDate.clear();
    if (!TangoProbeOK || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    try {
        db::Cursor c(TheDataModule->FDConnection, QStringLiteral("SELECT Kana FROM Tango WHERE K1=-1 LIMIT 1"));
        if (!c.isEmpty()) LastEditDate = c.fieldByName(QStringLiteral("Kana")).asString();
    } catch (const db::Error&) {
        LastEditDate.clear();
    }
}

std::optional<std::vector<int>> TLookUp::FrequentKanjiInArray() {
    std::vector<int> frequent;
    bool anyRow = false;
    for (int n = 1; n < int(KanjiArray.size()); ++n) {
        const TKanjiArrayElement& e = KanjiArray[size_t(n)];
        if (e.Str.isEmpty()) continue;  // no such row
        anyRow = true;
        // Whole numbers as the column holds them; any other number as SQL compares it.
        bool number = false;
        const int whole = plainDigits(e.Utility, &number);
        const double utility = number ? whole : e.Utility.toDouble(&number);
        if (number && utility < 15) frequent.push_back(n);
    }
    if (!anyRow) return std::nullopt;
    return frequent;
}

void TLookUp::chooseStartKanji() {
    RandomStartKanji = 0;
    // The kanji array read at start holds every row's utility: the kanji is
    // drawn from it, over the rows "Utility<15" selects in the same
    // (kanji-number) order, instead of from a scan of the whole table.
    std::optional<std::vector<int>> frequent;
    if (m_kanjiArrayRead && KanjiProbeOK &&
        TheDataModule->FDConnection.hasColumn(QStringLiteral("Kanji"), QStringLiteral("Utility")))
        frequent = FrequentKanjiInArray();
    if (frequent) {
        if (!frequent->empty())
            RandomStartKanji = (*frequent)[size_t(QRandomGenerator::global()->bounded(int(frequent->size())))];
    } else {
        try {
            TheDataModule->Query2.open(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Utility<15"));
            const int n = TheDataModule->Query2.recordCount();
            if (n > 0) {
                TheDataModule->Query2.moveTo(int(QRandomGenerator::global()->bounded(n)));
                RandomStartKanji = TheDataModule->Query2.fieldByName(QStringLiteral("Nomer")).asInteger();
            }
        } catch (const db::Error&) {
            RandomStartKanji = 0;
        }
    }
    // Its big glyph is drawn on a worker thread while this one fills the
    // radical table's codes, which loads no font.
    if (RandomStartKanji > 0 && !isVisible()) Entry->PrepareBigKanji(RandomStartKanji);
}

void TLookUp::showStartKanji() {
    // The entry marks the start done when it has drawn the first kanji; with
    // no kanji to show there is nothing to wait for.
    // A hidden window's entry would be drawn again at each step of the first
    // layout: it is drawn once, at the width the shown window gives it.
    if (RandomStartKanji > 0 && isVisible()) Entry->InsertEntry(RandomStartKanji);
    else if (RandomStartKanji > 0) m_startKanjiPending = RandomStartKanji;
    else StartUpDone = true;
}

void TLookUp::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The screen parameters the arrangements read stay those of the screen
    // the window stands on: read again when it moves to another screen or
    // that screen's work area changes.
    if (QWindow* w = windowHandle(); w && !m_followsItsScreen) {
        m_followsItsScreen = true;
        connect(w, &QWindow::screenChanged, this, [](QScreen* screen) {
            if (screen) GetScreenParameters(screen);
        });
        for (QScreen* screen : QGuiApplication::screens())
            connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
                if (windowHandle() && windowHandle()->screen() == screen) GetScreenParameters(screen);
            });
    }
    if (const int kanji = std::exchange(m_startKanjiPending, 0); kanji > 0) Entry->InsertEntry(kanji);
}

void TLookUp::JustBeforeFormShow() {
    if (!StartAborted) {
        // The panels were made with the window (the seldom used ones are made
        // when first shown): the steps of their making are marked in a row.
        for (int step = 12; step <= 28; ++step) ShowDebuggingCount(step);
        if (!(RussianEdition || ItalianDatabase)) InterfaceLanguage = LangEnglish;
        // The default kanji families: the first of the wanted faces installed here.
        CheckSomeKanjiFonts(DefaultFonts);
        ShowDebuggingCount(29);
        if (IsTabletPC()) {
            auto* filter = new TabletMoveFilter(RM);
            RM->Canvas->installEventFilter(filter);
            for (int i = 1; i <= 9; ++i)
                if (RM->SelectedPanel[i]) RM->SelectedPanel[i]->installEventFilter(filter);
        }
        ShowDebuggingCount(30);
        ShowDebuggingCount(31);
        // A table that passed its probe can still lack a column; its array
        // then stays empty and the program goes on without it.
        m_kanjiArrayRead = KanjiProbeOK;
        FormStartArrays(TheDataModule->FDConnection, {StructureProbeOK, ElementsProbeOK, KanjiProbeOK},
                        [this](const char* what, const QString& why) {
                            RunLog << QStringLiteral("%1 not loaded: %2").arg(QLatin1String(what), why);
                            if (QLatin1String(what) == QLatin1String("KanjiArray")) m_kanjiArrayRead = false;
                        });
        if (ElementsProbeOK && KanjiProbeOK) {
            // "@" at the end of a nick tells the entry and the lists that the
            // kanji has the user's name, and renaming then edits that record.
            const SmallFileStatus names = ReadCustomizedNames(
                NewNamesPath(DataDirectory), int(KanjiArray.size()) - 1, [](int kanji) {
                    QString& nick = KanjiArray[size_t(kanji)].Nick;
                    if (!nick.endsWith(QLatin1Char('@'))) nick += QLatin1Char('@');
                });
            NewNamesRejected = names == SmallFileStatus::TooBig;
            if (NewNamesRejected) tellFileTooBig(NewNamesPath(DataDirectory), NewNamesMaxBytes);
            if (names == SmallFileStatus::Damaged) {
                // Kept aside now, told once; the names that were read are written back at close.
                const QString kept = KeepAsBad(NewNamesPath(DataDirectory));
                if (kept.isEmpty()) NewNamesRejected = true;
                else if (!NewKanNames.isEmpty() || !NewRadNames.isEmpty()) NamesCustomized = true;
                const SmallFileMessage m = KeptAsBadMessage(NewNamesPath(DataDirectory), kept);
                RunLog << m.english;
                ShowAppMessage(2, 0, m.russian, m.english, m.italian);
            }
        }
        // Settings not taken as they stood are never replaced unsaid.
        if (const QStringList m = std::exchange(m_settingsRejected, {}); m.size() == 3)
            ShowAppMessage(2, 0, m[0], m[1], m[2]);
        ShowDebuggingCount(32);
        if (DatabaseSound) chooseStartKanji();
        FillElementGlyphShapes(ElementPictureShapes());
        try {
            RM->FillInfo(DatabaseSound ? &TheDataModule->FDConnection : nullptr);
        } catch (const db::Error&) {
            RM->FillInfo(nullptr);  // the code book's own strings
        }
        RadicalButtonSize = Settings.RadicalButtonSize;
        RightPanelTab = Settings.RightPanelTab;
        LeftPanelTab = Settings.LeftPanelTab;
        // Two panels show one side at a time: the one open at the close.
        if (PanelsN < 3) {
            if (Settings.LeftSubpanelActive) RightPanelTab = panelrules::RightHidden;
            else LeftPanelTab = panelrules::LeftHidden;
        }
        AutoWindowGeometry = Settings.AutoWindowGeometry;
        if (Settings.MidPanelWidth > 0) MidPanelWidth = Settings.MidPanelWidth;
        if (Settings.RightPanelWidth > 0) RightPanelWidth = Settings.RightPanelWidth;
        if (!AutoWindowGeometry) {
            // The saved place is the frame's corner (pos() at the close) and
            // the size the window's own: putting the inner rectangle at that
            // place would move a decorated window by its frame at every start.
            resize(Settings.WindowWidth, Settings.WindowHeight);
            move(Settings.WindowLeft, Settings.WindowTop);
            // The left column has what the saved window leaves beside the
            // middle and right ones: the columns are measured against the
            // window before they are placed, and a left column of its first
            // size would take the window's width with it.
            if (PanelsN == 3 && LayoutMode == 3) {
                const double right = RightPanelWidth > 0 ? RightPanelWidth : RightPanelMinimumWidth();
                LeftPanelWidth = std::max(0.0, Settings.WindowWidth - right - MidPanelWidth - 38);
                LeftFramesContainer->resize(int(std::lround(LeftPanelWidth)), LeftFramesContainer->height());
            }
        }
        // The first paint waits only for the table's cells in view.
        RM->DrawShownRowsFirst();
        SetRadicalButtonSize();
        ShowDebuggingCount(33);
        ShowDebuggingCount(34);
        // The results panel makes its rows as results need them: the 130
        // made here in advance were all hidden at the first paint.
        if (Settings.CheckUpdatesAtStart) UpdateCheckPending = true;
        ShowDebuggingCount(35);
        ShowDebuggingCount(36);
        if (DatabaseSound) {
            if (LURisHidden) {
                static_cast<TUnfoldedRes*>(UnR)->ImportButton->setEnabled(false);
            } else {
                ChooseRandomGroup();
            }
            showStartKanji();
        } else {
            EntryTabControl->hide();
        }
        ShowDebuggingCount(37);
        EntryTabControl->setCurrentWidget(EntryTab);
        // A window laid out by the program gives the flashcard kanji its
        // default font, sized by the drill's kanji panel once that is laid out.
        EnlargedKanjiDefaultsDue = AutoWindowGeometry;
        OpenStartPanels();
        // With the data sound the decomposition modes can be lit and the scope page counts its groups.
        if (const THelpForm* help = helpframe::FrameOf(*this);
            (PanelsN > 2 || !help || !help->WelcomeCheckBox->isChecked()) && DatabaseSound) {
            RM->EnableDecompositionModeItems(true);
            if (ScopePage && !ScopePage->LabelsFilled) {
                ScopePage->Connection = &TheDataModule->FDConnection;
                ScopePage->FillInLabels();
            }
        }
        ShowDebuggingCount(38);
        StartLayout();
        if (ShouldBeMaximized) MaximisedStart();
        ShowDebuggingCount(39);
        FinishStartPanels();
        // Under Wine the style's font lacks the Japanese glyphs: the boxes
        // that take typed Japanese use the family the marker names.
        if (LinuxMode && !LinuxFontFamily.isEmpty()) {
            const auto useLinuxFamily = [](QWidget* w) {
                if (!w) return;
                QFont f = w->font();
                f.setFamily(LinuxFontFamily);
                w->setFont(f);
            };
            auto* words = static_cast<words::TPhonDict*>(PhD);
            for (QWidget* w : {static_cast<QWidget*>(Reading), static_cast<QWidget*>(Meaning),
                               static_cast<QWidget*>(words ? words->Reading : nullptr),
                               static_cast<QWidget*>(words ? words->Meaning : nullptr)})
                useLinuxFamily(w);
            GroupsPanel.whenBuilt([useLinuxFamily](TDGForm* g) { useLinuxFamily(g->GroupMemo); });
        }
        ShowDebuggingCount(40);
        ResizeHandlingOn = true;
        RunLog << QStringLiteral("Overall loading time:  %1 ms").arg(LastTickCount - StartTickCount);
    }
    DropRadicalInfoEarly();  // not taken when the start ended early
    if (AboutForm) {
        // Gone now, not at the next turn of the event loop: its window and
        // pictures are freed before the first paint, and the memory the
        // start gives back just after the show takes them along.
        AboutForm->hide();
        delete AboutForm;
        AboutForm = nullptr;
    }
    SplashMode = false;  // the start is over: from now on the box is the about box
    Timer1->start();
}

void TLookUp::Timer1Timer() {
    if (!StartUpDone && !StartAborted) return;
    if (StartAborted) {
        StartUpDone = false;
        close();
        return;
    }
    if (RestoreFocusPending) {
        Timer1->setInterval(Timer1->property("Tag").toInt());
        activateWindow();
        FormTheCaption(*this, false);
        RestoreFocusPending = false;
        return;
    }
    if (ResizeFailureCount == 2) {
        Timer1->stop();
        StartAborted = true;
        ShowAppMessage(0, 0, QStringLiteral("Программа не может запуститься."), QStringLiteral("The application cannot run."),
                       QStringLiteral("L'applicazione non può essere eseguita."));
        return;
    }
    if (!FirstTimerTickDone) {
        FirstTimerTickDone = true;
        donation::PlaceReminder();
        return;
    }
    if (UpdateCheckPending) {
        UpdateCheckPending = false;
        if (StartUpdateCheck) StartUpdateCheck();
        return;
    }
    if (SearchRetryPending) {
        // Once: a search that fails again asks for its own retry.
        SearchRetryPending = false;
        RadicalSearch(SearchRetryButton == QLatin1Char('F'));
        return;
    }
    // The word dictionary's history button is pressed exactly while its list
    // is shown (a list whose panel went away is released with its button),
    // and usable when there is history.
    words::WordResults* wr = static_cast<words::TPhonDict*>(PhD)->Results;
    if (QToolButton* h = wr->HistoryButton) {
        const bool shown = h->isChecked() && wr->historyFrame() && wr->historyFrame()->isVisibleTo(this);
        if (h->isChecked() != shown) {
            h->setChecked(false);
            return;
        }
        const bool has = !wr->history().empty() || h->isChecked();
        if (h->isEnabled() != has) {
            h->setEnabled(has);
            return;
        }
    }
    if (ResizeHandlingOn) {
        if (RM->Pointer.CheckArrows) RM->Pointer.CheckArrows();
        return;
    }
    ResizeHandlingOn = true;
    FormResize();
}

void TLookUp::HandOverFromSecondStart() {
    if (!m_readyForHandOver) {
        m_handOverPending = true;
        QWidget* front = QApplication::activeModalWidget();
        if (!front && AboutForm && AboutForm->isVisible()) front = AboutForm;
        if (front) {
            front->raise();
            front->activateWindow();
        }
        return;
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // A question open over the window stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void TLookUp::SetReadyForHandOver() {
    m_readyForHandOver = true;
    if (!m_handOverPending || StartAborted || !isVisible()) return;
    m_handOverPending = false;
    raise();
    activateWindow();
}

void TLookUp::LastOperations() {
    if (!StartUpDone) return;
    // The marks belong to the drill; without it there are none to write, and
    // the file from an earlier run stays as it is.
    // A file that cannot be written keeps its old content; the user is told why.
    auto notWritten = [this](const QString& path, const QString& reason) {
        StartUpDone = false;
        const QString file = QDir::toNativeSeparators(path);
        ShowAppMessage(0, 0,
                       QStringLiteral("Не удалось записать файл\n%1\n(%2).\nПрежний файл сохранен без изменений.")
                           .arg(file, reason),
                       QStringLiteral("The file\n%1\ncould not be written (%2).\nThe earlier file is kept unchanged.")
                           .arg(file, reason),
                       QStringLiteral("Impossibile scrivere il file\n%1\n(%2).\nIl file precedente resta invariato.")
                           .arg(file, reason));
    };
    QString reason;
    if (DrillKanaMarks) {
        const QString path = KanaMarksPath(DataDirectory);
        if (!WriteKanaMarks(path, DrillKanaMarks(), &reason)) notWritten(path, reason);
    }
    if (NamesCustomized) {
        const QString path = NewNamesPath(DataDirectory);
        // The file refused at start is kept beside the new one, never overwritten.
        if (NewNamesRejected && QFileInfo::exists(path) && KeepAsBad(path).isEmpty())
            notWritten(path, QStringLiteral("the damaged file could not be kept aside"));
        else if (!WriteNewNames(path, InterfaceLanguage, &reason))
            notWritten(path, reason);
    }
}

void TLookUp::WriteZorvaneLog() {
    const QString meaning = RadicalTableMeaningText ? RadicalTableMeaningText() : QString();
    if (meaning.toLower() != QLatin1String("log") || DataDirectory.isEmpty()) return;
    QByteArray bytes;
    for (const QString& l : std::as_const(RunLog)) bytes += l.toLocal8Bit() + "\r\n";
    WriteWholeFile(QDir(DataDirectory).filePath(QStringLiteral("VelmoraLog.txt")), bytes);
}

void TLookUp::DisableAllTimers() {
    Timer1->stop();
    TimerNoRes->stop();
    if (auto* scan = findChild<QTimer*>(QStringLiteral("ScanTimer"), Qt::FindDirectChildrenOnly)) scan->stop();
    if (TDrillForm* drill = DrillPanel.built()) drill->SlideshowTimer->stop();
    // The fonts page's timers (the blinking of the element being set).
    if (TOptsFrame* options = BuiltOptionsPage(*this))
        if (QWidget* fonts = options->SubPage(OptionsSubPage::Fonts))
            for (QTimer* t : fonts->findChildren<QTimer*>()) t->stop();
}

bool TLookUp::FormCloseQuery() {
    if (StartAborted) return true;
    if (AskAboutGroupChanges && !AskAboutGroupChanges()) return false;
    if (!((CloseConfirmed || CloseWithoutAsking) && !AlwaysAskOnClose)) {
        TQuestionForm q(CloseConfirmed, CloseWithoutAsking, AlwaysAskOnClose, this);
        q.AskTheLastQuestion();
        if (!CloseConfirmed) return false;
    }
    // A maintainer's edits are never dropped by the close.
    if (EditorModeOn && !WriteEditorsBeforeClose(*this)) {
        CloseConfirmed = false;
        return false;
    }
    donation::ShowIfDue(*this);
    LastOperations();
    DisableAllTimers();
    SaveAllSettings();
    WriteZorvaneLog();
    return true;
}

void TLookUp::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) e->accept();
    else e->ignore();
}

void TLookUp::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && StartUpDone && !StartAborted) {
        // Deferred actions wait while the window is inactive, and the pad's
        // "click on kanji" prompt ends.
        if (isActiveWindow()) {
            Timer1->start();
        } else {
            Timer1->stop();
            if (pad::TQZ* pad = BuiltPad(*this)) pad->QuilloStopClickOnKanjiLabel();
        }
    }
    if (e->type() == QEvent::WindowStateChange && StartUpDone && !StartAborted) {
        // Minimised from the taskbar and back: the window comes back in the
        // state it had, and the focus and caption follow soon after.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (isMinimized() && !(old & Qt::WindowMinimized) && !MinimizedWithOwner) {
            MinimizedWithOwner = true;
            MaximizedBeforeMinimize = bool(old & Qt::WindowMaximized);
        } else if (!isMinimized() && (old & Qt::WindowMinimized) && MinimizedWithOwner) {
            MinimizedWithOwner = false;
            if (MaximizedBeforeMinimize && !isMaximized()) showMaximized();
            RestoreFocusPending = true;
            Timer1->setInterval(100);
            Timer1->start();
        }
    }
}
