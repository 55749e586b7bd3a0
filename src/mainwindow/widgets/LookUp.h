#pragma once
// The main window. It finds the data folder, opens the dictionary, reads the
// settings and hosts every panel in up to three columns; the panels reach
// each other through the one instance LookUp.
//
// LookUp.cpp               making the window, the search bar, random groups,
//                          the nothing-found panels
// LookUpHooks.cpp          the panels' hooks and the search hooks
// LookUpEntryHooks.cpp     the entry's hooks
// LookUpPanels.cpp         the panels, the group editor and the drill form made
// LookUpStartAndClose.cpp  the start, settings, first show, timer, hand-over, close
// LookUpLayout.cpp         layout controls and modes
// LookUpArrangement.cpp    widths and the panels' arrangement
// LookUpResize.cpp         the resize handler, snap, resizing strips
// LookUpKeys.cpp           the window's keys

#include "data/CloseFiles.h"
#include "mainwindow/widgets/LazyPanel.h"
#include "settings/SettingsKeys.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <future>
#include <optional>
#include <memory>
#include <vector>

class TEntry;
struct CursorPanelTest;
class TDetailsForm;
class TDGForm;
class TDrillForm;
class TOptsFrame;
class QPlainTextEdit;
class QMenu;
class TLookUpRes;
class TNothingFoundPanel;
class TRM;
class TScopeForm;
class TSearchBoxes;
namespace drills {
struct TDG;
}
namespace words {
struct WQType;
}
namespace pad {
class TQZ;
}
namespace search {
class DecompositionData;
struct NothingFoundInput;
class UnfoldedIndex;
}

class TLookUp : public QMainWindow {
    Q_OBJECT
public:
    explicit TLookUp(QWidget* parent = nullptr);
    ~TLookUp() override;

    // Start-up while the splash screen shows: data folder, database, settings.
    void FormCreate();
    // Set-up of the panels right before the window is first shown.
    void JustBeforeFormShow();
    void RetrieveOldDates();
    void ShowDebuggingCount(int n);
    void SetupAllParameters();
    void SaveAllSettings();
    // The window's keys (TP, LM, LL ... RW, FC): from before the snap while snapped.
    void StoreWindowSettings();
    void LastOperations();
    void WriteZorvaneLog();
    void DisableAllTimers();
    bool FormCloseQuery();
    void Timer1Timer();

    // A later start of the program asks this one to come forward. Until the
    // window is ready only the splash screen or its open question comes
    // forward (the window is half built); the window follows once ready.
    void HandOverFromSecondStart();
    void SetReadyForHandOver();
    bool HandOverPending() const { return m_handOverPending; }

    // The data-folder question; by default the splash screen's question panel.
    std::function<bool(bool damaged)> FolderQuestion;
    // The changed-screen question; true for "Switch to the default settings".
    std::function<bool()> ScreenQuestion;
    // The tablet question; 1 tablet, 2 usual computer. By default the splash screen's.
    std::function<int()> TabletQuestion;
    // What the system says of the device (a touch screen and no mouse); by default IsTabletPC().
    std::function<bool()> DeviceLooksLikeTablet;

    // Hooks the panels fill in when they are made; unset (in tests that
    // build no such panel) they do nothing.
    std::function<void(int kanji)> InsertEntry;
    std::function<bool()> AskAboutGroupChanges;  // false: the user cancelled the close
    std::function<QString()> RadicalTableMeaningText;
    std::function<KanaMarks()> DrillKanaMarks;

    // Start and close state.
    bool StartAborted = false;
    bool CloseConfirmed = false;
    bool CloseWithoutAsking = false;
    bool AlwaysAskOnClose = false;
    bool FirstTimerTickDone = false;
    bool RestoreFocusPending = false;
    bool MinimizedWithOwner = false;
    bool MaximizedBeforeMinimize = false;
    bool UpdateCheckPending = false;
    std::function<void()> StartUpdateCheck;  // set by the update window at start-up
    bool SearchRetryPending = false;
    int ResizeFailureCount = 0;
    bool SettingsFileFound = false;
    bool NewNamesRejected = false;  // NewNames.txt was too big to read at start
    bool ScreenDefaultsRestored = false;
    QString SavedVersion;
    int RandomStartKanji = 0;
    bool RandomStartHeading = false;  // the heading may say the start kanji was chosen at random
    bool RandomSuffixShown = false;   // the main heading says so now
    // The kanji whose utility is below 15, in kanji-number order, as the kanji
    // array read at start holds them (the start kanji is one of them);
    // nothing when the array holds no row.
    static std::optional<std::vector<int>> FrequentKanjiInArray();

    // Layout state.
    int PanelsN = 2;
    int LayoutMode = 3;
    bool LeftAndRightSwapped = false;
    bool ShouldBeMaximized = false;
    bool IsActuallyMaximized = false;
    bool LURisHidden = false;
    bool EntryIsHidden = false;
    bool StripMoving = false;
    double LeftPanelRatio = 0;
    // The search box that last took the focus: 1 reading, 2 meaning, 3
    // strokes of the radical table; 4 meaning, 5 reading of the word
    // dictionary; 6 the flashcards' answer box. ReturnFocusToBox gives a
    // search box the focus back (the no-results popup closing).
    int FocusedBoxCode = 1;
    void ReturnFocusToBox();
    // The point just below box CIF, in window pixels, where the input
    // method's candidate list opens; another code (or the answer box
    // before the flashcards are made) takes the window's corner as its box.
    QPoint FocusedBoxCoordinates(int CIF) const;
    int ExtraEntryN = 2;

    SettingsValues Settings;
    QTimer* Timer1;
    QTimer* TimerNoRes;
    QStringList RunLog;

    // Columns: left frames, the middle (results above the entry) and right frames.
    QFrame* LeftContainer;
    QFrame* RightContainer;
    QFrame* LeftToolBar;
    QFrame* RightToolBar;
    QFrame* LURHeading;
    QLabel* LURHeadingLabel;
    TLookUpRes* LUR;  // the search-results panel
    QLabel* EntryHeadingLabel;
    QTabWidget* EntryTabControl;
    QWidget* EntryTab;
    QWidget* AaTab;
    TEntry* Entry;  // the kanji entry on the first entry tab
    TDetailsForm* MF = nullptr;              // the details tab
    QPlainTextEdit* PlainTextMemo = nullptr;  // the plain-text copy on the Aa tab, made when first shown

    // The panels. Until their own code arrives they are empty frames in their places.
    TRM* RM;       // radical table
    QFrame* QZ;    // handwriting pad
    QFrame* KDr;   // flashcards
    QFrame* DrG;   // flashcard groups
    QFrame* PhD;   // word dictionary
    QFrame* UnR;   // unfolded list
    QFrame* RInf;  // radical information
    QFrame* Opts;  // options
    QFrame* Hlp;   // help

    // Panels the first paint does not show are made on first use; until
    // then the frames above stand empty in their places. The accessors make
    // them; built() only looks (null while never made).
    LazyPanel<TDGForm> GroupsPanel;
    LazyPanel<TDrillForm> DrillPanel;
    LazyPanel<TOptsFrame> OptionsPanel;
    LazyPanel<pad::TQZ> PadPanel;
    TDGForm* groupForm();
    TDrillForm* drillForm();

    QList<QPushButton*> LeftToolBarButtons;   // Words, List, Radical, Options, Help
    QList<QPushButton*> RightToolBarButtons;  // entry (one panel), table, pad, flashcards, groups

    // Layout: modes, column widths, resize and the resizing strips.
    void LayoutModeButtonClick(int tag);
    void ChangeLayoutMode(int LM, bool WindowIsSnapped);
    // The layout the start gives the window, and its maximised form.
    void StartLayout();
    void MaximisedStart();
    void PlaceColumnsForMaximisedStart();
    // The entry's, word list's, unfolded list's and help's widening buttons by the panel count.
    void EnableUnfoldingButtons();
    void EnableWordColumnButtons();
    // "Show search results as unfolded list": found kanji go to the list; false when they go to the results.
    bool ShowSearchResultsInList(const std::vector<int>& kanji);
    void SwapPanels();
    bool LRSwapped() const { return LeftAndRightSwapped && PanelsN == 3; }
    // Whether the window is snapped to one half of the work area: its
    // present bounds (now), else the last bounds at the work area's corner.
    bool IsWindowsSnap(bool now) const;
    // The same test as the window had it with `panelsN` panels.
    bool IsWindowsSnap(bool now, int panelsN) const;
    void ManagePanels(int TheSide);
    void HideAllFrames(int ExceptThis);
    void ShowAllFrames();
    void SetWindowWidth();
    // The default width even where the settings gave the window's bounds;
    // with columns, the columns re-proportioned to it.
    void SetDefaultWindowWidth(bool columns = false);
    void SetRadicalButtonSize();
    void ArrangeLeftMidAndRight();
    // The window and the table's box after the bottom column numbers came or went.
    void ColumnNumbersLayout();
    void ArrangeRightPanel();
    // The table's box for the window's height after the panel count changed
    // while the window kept its height, and the right panel arranged for it.
    void FitTableToPanelCount();
    void ArrangeLeftPanel();
    void ArrangeLURHeading();
    // The results heading: a long group name gets a smaller font rather than losing its end.
    void SetLURHeading(const QString& text);
    void ArrangeLeftToolBar();
    void FitLeftToolBarCaptions();
    void ArrangeRightToolBar();
    void ArrangeAllEntryTabs(int DoRenovation);
    void FormResize();
    // The snap steps of the resize: fewer panels for half the work area, the
    // layout from before the snap when the window leaves it.
    void EnterOrLeaveSnap();
    void LeftStripDrag(double Incr);
    void RightStripDrag(double Incr);
    void ArrangeLeftResizingStrip();
    void ArrangeRightResizingStrip();
    void MoveCentralAndRightPanels();
    void NarrowDownRadicalMenu();
    void SetPanelMinimumWidths();
    // The widths the panel minimums are made of: the entry's button row and
    // the word dictionary's own, without the 120 the minimum adds.
    double EntryButtonLayoutWidth() const;
    double WordDictionaryWidth() const;
    // The entry (unless the results lie enlarged over it) and, withResults,
    // the results with their heading (unless the user hid them).
    void ShowOrHideEntry(bool show, bool withResults = false);
    void SetBasicWidthFromTabs(double w);

    QToolButton* LMLeftHideButton;
    QToolButton* LMMidShowLeftButton;
    QToolButton* LMMidHideRightButton;
    QToolButton* LMRightShowButton;
    QToolButton* LMRightHideButton;
    QToolButton* LMLeftShowButton;
    QToolButton* LMMidHideLeftButton;
    QToolButton* LMMidShowRightButton;
    QFrame* LeftResizingStrip;
    QFrame* RightResizingStrip;
    QFrame* LURButtonRow;
    QFrame* EntryButtonRow;
    QScrollArea* RadicalMenu;  // the radical table's scroll box inside RM

    // The search boxes and buttons above the radical table.
    TSearchBoxes* SearchBoxes;
    TNothingFoundPanel* NoResultsFrame;  // over the entry area when a search finds nothing
    TScopeForm* ScopePage = nullptr;     // the options' utility-groups page
    QFrame* SearchGroupBox;
    QLineEdit* StrokesNumber;
    QLineEdit* Reading;
    QLineEdit* Meaning;
    QPushButton* PartialButton;
    QPushButton* FullButton;
    QPushButton* ClearButton;
    // P (full false) or F (full true): search by the selected radicals, or by
    // the boxes alone when no radical is selected; the results go to LUR.
    void RadicalSearch(bool full);
    // The start-up list of the results panel: a flashcard group or a utility group.
    void ChooseRandomGroup();
    // The unfolded list's first filling: a random flashcard group with kanji.
    void ShowRandomGroupInList();
    // The nothing-found panel over the entry (kanji searches) or over the
    // word list (word searches).
    void showNothingFoundOverEntry(const search::NothingFoundInput& in);
    void showNothingFoundOverWords(const search::NothingFoundInput& in);
    int RandomlyChosen = 0;
    std::vector<int> LastFoundKanji;
    QString LastSearchMessage;

    // Clipboard paste, the free word search and the copy commands (ClipboardPaste.cpp).
    void PasteTextFromClipboard(bool IsRealClipboard, int EntryToPasteTo);
    void DoFreeSearch();
    int KanjiInThisEntry(int E);
    int CursorOverThisEntry();
    // Whether the mouse is in the column of a panel (by its x alone).
    bool PhDIsVisible() const;
    bool CursorOverPhD(bool PhDCanBeInvisible) const;
    bool CursorOverPhDHistory() const;
    bool CursorOverUnR() const;
    bool CursorOverRightContainer() const;
    bool CursorOverDrG() const;
    bool CursorOverKDr() const;
    CursorPanelTest CursorColumnTest(bool panelShown, bool rightSide) const;
    void CopyOrAddKanjiToClipboard(int N, bool Adding);
    void CopyTextToClipboard(bool Adding, bool AndCut);
    QString PastedText;             // the text a caller hands in instead of the clipboard's
    std::vector<int> PastedKanji;   // kanji number per kanji character, 0 unknown
    int PasteDialogAnswer = 0;      // the not-found question's answer of the run
    bool PositioningRequest = false;
    bool DrillAddRequest = false;
    int ReadingCheckCode = 0;
    int LastPasteRoute = 0;         // words::PasteRoute of the last paste
    // The not-found question: returns the answer; text may be edited; remembered 2..4 or -1.
    std::function<int(QString& text, bool freeSearchEnabled, int& remembered)> PasteQuestion;

    // The containers that hold the left-panel and right-panel frames (swapped or not).
    QFrame* LeftFramesContainer;
    QFrame* RightFramesContainer;
    QFrame* LeftFramesToolBar;
    QFrame* RightFramesToolBar;

    double LeftPanelWidth = 0, MidPanelWidth = 0, RightPanelWidth = 0;
    double LeftPanelMinimumWidth = 300, MidPanelMinimumWidth = 300, RightPanelMinimumWidthValue = 413;
    double NormalLeftContainerRight = 0;
    bool ResizeHandlingOn = false;
    bool LayoutRefreshPending = false;
    bool PanelCountChanging = false;
    bool AutoWindowGeometry = true;
    int LastWindowWidth = 0, LastWindowHeight = 0, LastWindowLeft = 0, LastWindowTop = 0;
    int NormalWindowLeft = 0, NormalWindowTop = 0, NormalWindowWidth = 0, NormalWindowHeight = 0;
    // The window before it was snapped to half the work area; PreSnapPanelCount 0: nothing to restore.
    int PreSnapWindowWidth = 0, PreSnapWindowHeight = 0, PreSnapWindowLeft = 0, PreSnapWindowTop = 0;
    int PreSnapMiddleWidth = 0, PreSnapRightWidth = 0;
    int PreSnapPanelCount = 0, PreSnapLayoutMode = 0;
    int RightPanelTab = 0;
    int LeftPanelTab = 4;
    int RadicalCellPitch = 20;
    int BottomDigitPanelHeight = 0;
    int VerticalAllowance = 88;
    int ToolBarHeight = 26;
    int TableBoxHeight = 0;  // the radical table's scroll box height for the window
    double StripPressX = 0;

    // The entry area's tabs, toolbar and browsing history (EntryTabs.cpp).
    // Tag 0 is the main entry, 1 and 2 the left and right extra entries.
    void BuildEntryToolBar();
    void EntryTabControlChange();
    void RenovateActiveEntryTab();
    void RenovateKnownEntryTabs();  // the tabs this file knows; others hook in
    void RenovateActiveEntryTabIfVisible();
    // Set while an arrangement draws the shown tab again where it stands:
    // nothing gives way to it then (the word history over the results, the
    // enlarged results, the help, the popups, the layout mode stay).
    bool RenewingInPlace = false;
    // A renewal of the kanji on view draws only the tab in front; the entry,
    // details and decomposition tabs behind it draw again when next shown
    // (the plain-text tab goes with the entry: one drawing fills both).
    void LeaveOtherEntryTabsBehind();
    bool TakeEntryTabLeftBehind(QWidget* tab);  // true once after it was left behind
    QList<QWidget*> EntryTabsLeftBehind;
    void ShowEntryCaption(int ThisKanjiNumber, int ExtraEntryNumber);
    void CheckArrowsAndHints(int Nomer);
    void ShowEntryClick();
    void LeftArrowClick(int tag);
    void RightArrowClick(int tag);
    void NextButtonClick();
    void PreviousButtonClick();
    void EntrySizeButtonClick(int level);
    void ConciseButtonClick(int tag);
    void AxeButtonClick(int tag);
    void ModifyAxeButton(bool RenovateEntry);
    void TorchButtonClick();
    void WordSearchButtonClick();
    void GButtonClick();
    void RefreshButtonClick(int tag);
    void HelpButtonClick();
    void EntryMenuButtonClick(int tag);
    // Where the entry menu opens for this menu button (of the main entry or an extra entry).
    QPoint EntryMenuPoint(const QWidget* button) const;
    void ConfigureEntryMenu(QMenu* menu, int X);
    QString TabHint(int tag) const;
    void WriteEntryToolBarHints();
    static QString AxeButtonHint(bool cut, bool extraEntry);
    // The axe button of entry AB (0 main, 1 or 2 extra) tells whether its
    // compounds' translations are cut.
    void WriteAxeButtonHint(int AB, bool cut);
    // What gives way whenever an entry shows a kanji: the enlarged results,
    // the unfolded help, the nothing-found frame, the drill's pad; with one
    // panel the entry comes forward.
    void PrepareWindowForEntry();
    void ArrangeUnfoldedEntryTabs();
    bool HistoryStepping = false;
    // Set while the plain-text tab is drawn: the entry keeps that tab in front.
    bool PlainTextRendering = false;
    QToolButton *LeftArrow = nullptr, *RightArrow = nullptr, *PreviousButton = nullptr, *NextButton = nullptr;
    QToolButton *MinimizeEntryButton = nullptr, *BiggerEntryButton = nullptr, *MaximizeEntryButton = nullptr;
    QToolButton *ConciseButton = nullptr, *AxeButton = nullptr, *TorchButton = nullptr, *WordSearchButton = nullptr;
    QToolButton *GButton = nullptr, *RefreshButton = nullptr, *HelpButton = nullptr, *EntryMenuButton = nullptr;
    // Panels of other parts reached from here; unset ones do nothing.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    std::function<void(int kanji, int source)> HighlightRadicalsForKanji;  // source 1 entry, 2 details, 0 other

    // Extra entries over the side panels (ExtraEntries.cpp); index E - 1.
    void AddExtraEntry(int K, int E);
    void CloneEntryClick(int E);
    void OpenInExtraEntry(int K, int FromEntry, int ToEntry);
    void ExtraEntryCloseButtonClick(int E);
    void AdjustExtraEntrySize();
    void HideExtraEntry(int E);
    bool ExtraEntryShown(int E) const;
    bool CloneEntryEnabled(int E) const;
    TEntry* ExtraEntry[2] = {};
    QFrame* ExtraEntryLayout[2] = {};
    QFrame* ExtraEntryRect[2] = {};
    QLabel* ExtraEntryHeading[2] = {};
    bool MainEntryConcise = false;  // the main entry was last drawn in the concise format
    QToolButton* ExtraEntryCloseButton[2] = {};
    QToolButton* ExtraEntryMenuButton[2] = {};
    QToolButton* ExtraEntryRightButton[2] = {};
    QToolButton* ExtraEntryLeftButton[2] = {};
    QToolButton* ExtraEntryAxeButton[2] = {};
    QToolButton* ExtraEntryConciseButton[2] = {};
    QToolButton* ExtraEntryRefreshButton[2] = {};

    // Side-panel buttons and what they remember (SidePanels.cpp).
    void InstallSidePanels();
    void SidePanelButtonClicked(bool leftBar, int code);
    void RememberPressedButtonOnBars();
    void ShowLeftOrRightContainer();
    void CheckLeftToolBar();
    void CheckRightToolBar();
    void FoldEntryIfNecessary(bool CalledFromRMSide);
    // The word dictionary brought into view for its found words (forResults)
    // or for its Kanji => Words box: the left side opens beside the middle
    // column; found words fold a widened entry, the box closes the left
    // extra entry; a hidden word dictionary is shown as "Words" shows it.
    void BringWordDictionaryForward(bool forResults);
    // Every frame unfolded over the window back to its folded size: the word
    // dictionary to one column, the unfolded list, the entry to one column.
    void FoldAll();
    void CheckULwithTWoPanels();
    void OpenStartPanels();
    QPushButton* LeftBarButton(int code) const;   // 0 Words ... 4 Help
    QPushButton* RightBarButton(int code) const;  // 0 table ... 3 groups, 4 Kanji
    QFrame* LeftBarFrame(int code) const;
    QWidget* RightBarFrame(int code) const;
    int PreviousLeftPanelTab = -1;
    int PreviousRightPanelTab = -1;
    int HelpButtonTag = 0;  // 2 while the help is hidden under an extra entry
    // True when the flashcard frames cover the whole right panel (small
    // glyphs leave no room for the search column beside them).
    bool DrillPanelShouldBeWide() const;
    // The flashcard and group frames in the right panel: over the whole
    // panel when wide, else beside the table's search column.
    void PlaceFlashcardFrames();
    // The table's scroll box and column numbers, under a flashcard frame
    // that leaves the search column beside it.
    void HideTableUnderFlashcards();
    void RestoreTableAfterFlashcards();
    // The flashcard kanji's default font and the enlarged kanji's colours,
    // once at start when the program lays the window out; the font's size
    // comes from the drill's kanji panel, so it waits for the drill's first show.
    void SetDefaultFontForEnlargedKanji();
    bool EnlargedKanjiDefaultsDue = false;
    // The lock file could not be used: the user hears that a second start
    // will not be noticed (once the window shows).
    void TellInstanceGuardOff(const QString& lockPath);
    // The window arranged for the word dictionary in one, two or three
    // columns (levels 2, 3, 4) (WordColumns.cpp).
    void ArrangeForWordColumns(int level);
    bool RightToolBarHiddenForWords = false;
    bool TablePartsHidden = false;
    bool TablePartsWereVisible[3] = {};

    // The results panel's own row: hide, help, unfolded list, group, larger
    // and smaller (ResultsPanelCommands.cpp).
    void BuildResultsPanelCommands();
    void WriteResultsPanelHints();
    void HideLUR();
    void ShowLUR();
    void MinimizeLUR();
    void LURMaximizeButtonClick();
    void LURHeadingRectangleClick();
    void HideNoResultsRectangle();
    QToolButton *LURHideButton = nullptr, *LURHelpButton = nullptr, *LURUnfoldingButton = nullptr, *LURGButton = nullptr;
    QToolButton *LURMaximizeButton = nullptr, *LURMinimizeButton = nullptr;
    // The start's "(randomly chosen)" heading and focus box.
    void FinishStartPanels();
    int StartFocusBox = 0;
    QChar SearchRetryButton;  // 'F' full, else partial: the search to run again

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool m_readyForHandOver = false;
    bool m_handOverPending = false;
    int m_startKanjiPending = 0;  // drawn when the window is first shown
    bool m_followsItsScreen = false;
    bool m_kanjiArrayRead = false;  // the start read the kanji array whole
    // The start lays out three columns in the window the settings file gave:
    // the layout step then shows the mode's buttons and keeps the bounds.
    bool m_keepStartBounds = false;
    // The group file of the start's random group, read on a worker thread
    // from the end of FormCreate (empty when it could not be read), and the
    // saved file name it was read for.
    std::future<std::optional<std::vector<drills::TDG>>> m_startGroups;
    QString m_startGroupsFile;
    // Russian, English and Italian texts of the settings file's rejection,
    // said once the window is about to show; empty when there was none.
    QStringList m_settingsRejected;
    void readStartGroupsEarly();
    void ensureSplash();
    bool askFolderInSplash(bool damaged);
    bool askScreenInSplash();
    int askTabletInSplash();
    void buildPanels();
    TDGForm* makeGroupForm();
    TDrillForm* makeDrillForm();
    void wireHooks();
    void wireEntryHooks();
    void wireSearchHooks();
    void buildSearchBar();
    std::unique_ptr<search::DecompositionData> m_decompositions;
    std::unique_ptr<search::UnfoldedIndex> m_unfoldedIndex;
    void buildLayoutControls();
    void windowWidthKeepingRightEdge(int w, bool keepRightEdge);
    void placementCheck();
    void setWidthQuietly(int w);
    void setHeightQuietly(int h);
    double rightBase() const;
    // The table box's height: 25 rows' worth, or fitted to a low screen.
    int tableBoxHeightFor(bool wholeTable, int T) const;
    // The radical table frame's width in the right panel.
    int rightFrameWidth() const;
    void chooseStartKanji();
    void showStartKanji();
    void installPasteQuestion();
    void deliverPastedKanji(int kanji, int EntryToPasteTo);
    void showPastedWords(const std::vector<words::WQType>& rows, const QString& text, bool record);
};

extern TLookUp* LookUp;
