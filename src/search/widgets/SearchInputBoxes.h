#pragma once
// The search controls of the radical table: the Strokes box with its step
// buttons, Plus, "Expand range" and its clear button; the Reading box with
// On, Kun and "+names"; the Meaning box; P and F with the depth and
// non-standard menus; the settings menu of the search; Clear (which turns
// into Restore) and Close. They stand in a column left of the table, placed
// by the table frame (ApplyLayout). It also runs the search the buttons ask for and hands the kanji
// to the results panel, the entry or the nothing-found panel.
//
// What lies outside the search area (the entry, the word dictionary, the
// flashcard group, the layout of the window) is reached through the hooks,
// which the main window sets at start-up.

#include "search/NothingFound.h"
#include "search/RadicalSelection.h"
#include "search/SearchScope.h"

#include <QFrame>
#include <QPointer>
#include <QLineEdit>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;
class SelectedCellsBox;
class TLookUpRes;
struct SettingsValues;

namespace search {
class DecompositionData;
class UnfoldedIndex;
struct RadicalWindowLayout;
}

class TSearchBoxes;

// The Strokes box: it takes only what a stroke count can be made of.
class StrokesEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit StrokesEdit(TSearchBoxes* owner);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    TSearchBoxes* m_owner;
};

// The Reading and Meaning boxes: a double-click empties the box or brings
// its last text back.
class SearchTextEdit : public QLineEdit {
    Q_OBJECT
public:
    SearchTextEdit(TSearchBoxes* owner, int boxCode);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    TSearchBoxes* m_owner;
    int m_code;  // 1 Reading, 2 Meaning
};

class TSearchBoxes : public QFrame {
    Q_OBJECT
public:
    TSearchBoxes(SelectedCellsBox& cells, QWidget* parent = nullptr);
    ~TSearchBoxes() override;

    // Controls, in their group boxes ("Search" holds P, F, Depth and + NS).
    QGroupBox* StrokesGroupBox;
    QGroupBox* ReadingGroupBox;
    QGroupBox* MeaningGroupBox;
    QGroupBox* SearchButtonsBox;
    QCheckBox* PlusNamesCheckBox;  // "+names": the name readings too
    StrokesEdit* StrokesNumber;
    QToolButton* StrokesUpButton;
    QToolButton* StrokesDownButton;
    QToolButton* PlusButton;
    QToolButton* PM1Button;
    QToolButton* StrokesCancel;
    SearchTextEdit* Reading;
    QToolButton* OnButton;
    QToolButton* KunButton;
    SearchTextEdit* Meaning;
    QPushButton* PartialButton;
    QPushButton* FullButton;
    QToolButton* DepthButton;
    QToolButton* NSButton;
    QToolButton* SearchHelpButton;  // "About search for kanji"
    QToolButton* SettingsButton;
    QPushButton* ClearButton;
    QPushButton* CloseButton;
    QLabel* StrokesLabel;
    QLabel* ReadingLabel;
    QLabel* MeaningLabel;

    QMenu* DeepPopupMenu;
    QMenu* NSPopupMenu;
    QMenu* SettingsPopupMenu;
    QAction* WithoutNS;
    QAction* WithNS;
    std::array<QAction*, 5> DepthItems{};  // index = depth 1..4
    QMenu* smSearchByTraditionalKeys;
    QAction* smBushuDisabled;
    QAction* smBushuAsOption;
    QAction* smBushuDefault;
    QMenu* smSearchForWords;
    QAction* smOfferWordSearch;
    QAction* smJointSearch;
    QAction* smInstantSearch;
    QAction* smShowAsUnfoldedList;
    QMenu* smDoAfterSearch;
    QAction* smClearAfterSearch;
    QAction* smBackToTopAfterSearch;

    // Clear and restore.
    std::array<bool, 13> JustErased{};  // 1-9 cells, 10 Strokes, 11 Reading, 12 Meaning
    QString PreviousStrokesText, PreviousReadingText, PreviousMeaningText;
    bool PreviousPlus = false, PreviousOn = false, PreviousKun = false;
    int ClearTag = 0;       // 0 "Clear", 1 "Restore"
    int StrokesTag = 0;     // see search::StrokesTextTag
    int PlusTag = 0;        // strokes of the selected radicals
    int FocusedBoxCode = 1; // 1 Reading, 2 Meaning, 3 Strokes
    bool ReadingHoldsKanji = false;
    // The check of the Reading and Meaning boxes as typed: 0 valid, 1..19 the
    // reading rule broken, 20 a malformed meaning; any state stops a search.
    int ReadingErrorState = 0;
    QString ReadingErrorText;

    // What the last search did.
    QChar LastSearchKind = QLatin1Char('P');
    bool SearchOutsideScope = false;
    std::vector<int> LastFoundKanji;
    bool LastSearchHadRadicals = false;  // the last P or F searched by the selected radicals
    QString LastSearchMessage;
    search::NothingFoundInput LastNothingFound;
    // The scope page's "View" found nothing: its query counts as a partial
    // search, and the panel restates this table's boxes.
    void ScopeViewFoundNothing();

    // Set by the main window.
    SettingsValues* Settings = nullptr;
    TLookUpRes* Results = nullptr;
    std::function<void(int kanji)> ShowEntry;            // one kanji found
    std::function<void()> BeforeShowingResults;          // bring the results panel into view
    std::function<void(const std::vector<int>& kanji)> ShowUnfoldedList;  // "Show search results as unfolded list"
    std::function<void(const search::NothingFoundInput& in)> ShowNothingFound;
    std::function<void()> HideNothingFound;
    std::function<void(int kanji)> SendImageToPositioning;  // Shift: the word search's kanji cells
    std::function<void(int kanji)> AddKanjiToDrill;          // Alt: the current flashcard group
    // Joint search: the word dictionary's search by reading and meaning. It
    // answers `done` once, when that search is over: true when it found words.
    std::function<void(const QString& reading, const QString& meaning, std::function<void(bool words)> done)>
        JointWordSearch;
    // The scope page's boxes as they stand (they count before they are
    // saved); unset: the saved scope.
    std::function<QString()> CurrentScope;
    std::function<void()> SearchFinished;  // after every search, found or not
    std::function<void()> CellsChanged;   // the "Selected" cells are to be drawn again
    std::function<void()> ScrollTableUp;  // "Scroll up radical table"
    std::function<void()> CloseWindow;
    std::function<void(const QString& chapter)> ShowHelpChapter;
    std::function<bool()> HelpShown;  // the help panel is on the screen

    // Services.
    bool RadicalsSelected() const;
    // Width the Strokes box leaves for its text.
    int StrokesNumberTextRoom() const;
    void EnablePlusButton();
    void DisablePlusButton();
    void ClickOnPlusButton(bool pressed);
    void PlusInBrackets();
    void EnablePartialButton();
    void EnableFullButton();
    void ClearButtonCheck();
    void ClearButtonCaptionChange();
    void ClearAll();
    void ClearButtonClick();
    // A cell was filled or emptied: P, F, Plus and Clear follow.
    void SelectionStateChanged();
    void MaybeInstantSearch();
    void SwitchLanguage();
    void fitDepthCaption();
    // The traditional-key item checked: what the first radical's key cell offers.
    void SetBushuOption(BushuOption option);
    void ReadSettings();   // the menus from Settings
    void WriteSettings();  // the menus into Settings
    // The depth (1 Extra .. 4 Zero) and the non-standard switch every
    // radical search takes: the table's own and the Kanji => Words box's.
    struct DecompositionChoice {
        int depth = 2;
        bool withNonStandard = false;
    };
    DecompositionChoice CurrentDecomposition() const;

    // The searches. Modifiers: PmShift, PmAlt (see RadicalTablePointer.h).
    void PartialButtonClick(int modifiers = 0);
    void FullButtonClick(int modifiers = 0);
    // Kanji of a text, in order and once each, shown as the results.
    void PasteSearch(const QString& text);
    // The kanji search offered by the nothing-found panel after a word
    // search: the reading and meaning alone, in the scope. False when the
    // reading or meaning is malformed or the search failed (said in a box).
    bool FurtherKanjiSearch(const QString& reading, const QString& meaning, std::vector<int>* kanji);
    // Kanji in the Reading box go to the main window's paste interpretation
    // (with the search's modifiers); PasteSearch when unset.
    std::function<void(const QString& text, int modifiers)> PasteKanjiText;

    // Handlers (public for the key routing of the window).
    void StrokesNumberChange();
    void StrokesNumberDblClick();
    void StrokesCancelClick();
    void StrokesSpinUp();
    void StrokesSpinDown();
    void PM1ButtonClick();
    void PlusButtonClick();
    void ReadingChange();
    void MeaningChange();
    // A click on an empty box while the help panel is shown: the focus goes
    // to the other box and back, so that the box takes it properly.
    void ReadingClick();
    void MeaningClick();
    // The menu items "Search for kanji and words in one go" and "Offer it
    // when no kanji are found", chosen by the user.
    void smJointSearchClick();
    void smOfferWordSearchClick();
    void TextBoxDblClick(int boxCode);
    bool StrokesKey(QKeyEvent* e);  // true: the key is taken away

    // Places every control (the radical table frame's column layout).
    void ApplyLayout(const search::RadicalWindowLayout& l);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The frame that holds the boxes, and its "Selected" group: a
    // double-click on their background acts as Clear too.
    void watchFrameDoubleClicks();
    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_selectedGroup;
    void runSearch(bool full, int modifiers);
    void handOver(const std::vector<int>& kanji, bool full, bool hadRadicals, int modifiers, bool findNomer = false);
    // "Erase search parameters" and "Scroll up radical table" after a search that found something.
    void finishSuccessfulSearch(bool success, bool full);
    void saveSearchedTexts();
    void setPlusPicture();
    void focusByCode();
    search::NothingFoundInput nothingFoundInput(bool full, bool hadRadicals);
    // Kanji in the scope of the Settings' scope string, from the count row
    // the database keeps (read once).
    int scopeCount();
    QString scopeString() const;

    SelectedCellsBox& m_cells;
    std::unique_ptr<search::DecompositionData> m_decompositions;
    std::unique_ptr<search::UnfoldedIndex> m_unfoldedIndex;
    search::ScopeCounts m_scopeCounts;
    bool m_scopeCountsRead = false;
    bool m_searchButtonAlreadyClicked = false;
    bool m_settingText = false;
    // A box with a broken rule shows it: red text, the message as its hint.
    void showBoxError(QLineEdit* box, bool bad, const QString& message);
    bool m_onOffCheck = false, m_kunOffCheck = false;
};
