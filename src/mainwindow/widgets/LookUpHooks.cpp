// The main window's hooks: what each panel asks of the others, and the
// search panels' calls, wired once when the window is made.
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
