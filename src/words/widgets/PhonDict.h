#pragma once
// The word dictionary panel: Reading and Meaning boxes, the Kanji => Words
// box, the "&&" button, the search scope, Search and Clear, the options menu
// and the found words. The search runs on the search thread; a search that
// a newer one makes stale never reports.

#include "words/FoundWords.h"
#include "words/WordQuery.h"
#include "words/WordSearch.h"
#include "words/widgets/WordResults.h"

#include <QFrame>
#include <QLabel>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QGridLayout;
class QSpacerItem;
class QVBoxLayout;

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
struct SettingsValues;
namespace db {
class Connection;
class Statement;
}  // namespace db

namespace words {

class TWordSearch;

// The panel's caption. Where More stands over its right part the text takes
// a smaller font (at most 2 points smaller) rather than run under More.
class PanelCaption : public QLabel {
public:
    using QLabel::QLabel;
    void setText(const QString& text);
    // Where the text must end, in the parent's coordinates; -1: the label's own right edge.
    void setTextLimit(int right);

private:
    void fit();
    int m_limit = -1;
};

class TPhonDict : public QFrame {
    Q_OBJECT
public:
    explicit TPhonDict(QWidget* parent = nullptr);
    ~TPhonDict() override;

    void SwitchLanguage(int language);
    void CheckButtons();
    void ClearButtonClick();
    void SearchButtonClick();
    // The search by reading and meaning. Not joint: the boxes' texts, as
    // Search has them searched. IsJoint: the word half of a joint search of
    // the kanji panel (or of its nothing-found panel): JointReading and
    // JointMeaning are searched, the boxes stay as the caller left them, the
    // Kanji => Words box takes no part, no kanji search follows and no box
    // is cleared after it. False when no search started.
    bool NonKanjiSearch(bool IsJoint);
    QString JointReading, JointMeaning;
    // What the search whose words (or whose nothing found) are shown searched.
    const WordSearchInput& ShownSearchInput() const { return m_queryInput; }
    void RefreshButtonClick();
    // The main window's paste showed the words of its own query (the kanji
    // positions and an order line): a refresh opens that query again with
    // the scope and order in force. Null: words no query of the panel gives
    // (the free search's); the refresh waits for the next search.
    void PastedWordsShown(const WordQuery* query, int occupiedCells);
    // Every word holding the kanji at any position, searched at once.
    // Every word with the kanji at any position; names: the names of the
    // master database (table Imena), only while the master is in use.
    void SearchForAllCompounds(int kanji, bool names = false);
    // Words chosen elsewhere (the word editor's queries), by number, shown
    // in the panel's chosen order.
    void ShowWordNumbers(const std::vector<int>& numbers);
    void WriteScopeLabel();
    void PositionScopeLabel();
    // The upper part for the panel's width (first show, every new width).
    void SetUpperPartWidths();
    // The Reading and Meaning boxes beside the Kanji => Words box keep at
    // least this width, or the upper part stacks its rows.
    int minimumBoxWidth() const;
    // The opened scope's height, and the smallest font (points) its
    // captions take to fit it.
    static constexpr int ScopeContentHeight = 189;
    static constexpr double MinimumScopeFontSize = 7.0;
    bool upperPartSideBySide() const { return m_wide; }
    // The message box over the result columns (kind and buttons as the
    // program's message box takes them).
    void ShowPhDMessage(int kind, int buttons, const QString& ru, const QString& en, const QString& it);
    ScopeOptions scopeOptions() const;
    // The least width of the stacked arrangement, whichever is shown.
    QSize minimumSizeHint() const override;

    // The database the search thread opens; set by the main window.
    void setDatabase(const QString& path, bool russianData);
    // Kanji typed into the Reading box go to the main window's paste search.
    std::function<void(const QString&)> PasteText;
    // Words were found: the window opens the left side with the middle
    // column, folds a widened entry and shows this panel.
    std::function<void()> ShowPanel;
    // The Kanji => Words box took a kanji or a radical: the window opens the
    // left side with the middle column, the left extra entry gives way and
    // this panel is shown.
    std::function<void()> ShowPanelAndTab;
    // The kanji half of "Search for words and kanji in one go": the kanji
    // found with the same reading and meaning go to the kanji panel.
    std::function<void(const std::vector<int>& kanji)> ShowJointKanji;
    // The kanji search scope in force (the scope page's string of boxes),
    // which that kanji half searches in; unset: every kanji.
    std::function<QString()> KanjiSearchScope;
    // A search that found no words (and, joint, no kanji): the window's
    // nothing-found panel says so. `pasted`: the text of the paste whose
    // words a refresh found no more (empty for the panel's own searches).
    std::function<void(bool positionSearch, bool joint, const QString& pasted)> ShowNothingFound;
    // A new search puts the main window's nothing-found panel away.
    std::function<void()> HideNothingFound;
    // The radical panel's decomposition depth (1 Extra .. 4 Zero) and its
    // non-standard switch: the box's radical mode searches with them.
    std::function<std::pair<int, bool>()> RadicalPanelDecomposition;
    // A kanji clicked in the results, the history or the word card: its entry.
    std::function<void(int kanji)> OpenKanji;
    // "Add word to a flashcard group" and Alt+click: the word offered to the
    // groups panel by its number, with the word as written on the clicked line.
    std::function<void(int nomer, const QString& written)> OfferWordToGroup;
    // "Add all words to a flashcard group": the word numbers of the list shown.
    std::function<void(const std::vector<int>& words)> OfferAllWordsToGroup;
    // The Meaning text changed; `analysisFailed`: the panel's last reading
    // analysis failed. The window empties the radical table's Reading box
    // after a failed analysis, its own or the table's.
    std::function<void(bool analysisFailed)> MeaningChanged;
    int PhDFocusedEdit = 1;  // the box that took the focus last: 1 Reading, 2 Meaning
    // The last search's analysis of the boxes: 0 valid, else the error
    // (20: the meaning); any change of a box starts it afresh.
    int ReadingAnalysisState = 0;
    QString ReadingAnalysisMessage;
    // The words of a flashcard group in their order (0 entries are skipped;
    // a number the table lacks ends the list).
    void ShowGroupWords(const std::vector<int>& nomers);

    // The panel's keys of the settings file: read at start (design states
    // when there is no file) and written at close.
    void ApplySettings(const SettingsValues& v, bool fileFound);
    void StoreSettings(SettingsValues& v) const;
    bool SetByHand = true;  // the "&&" button's chosen state
    // The main window's paste found kanji: the key that pasted is dropped
    // by the Meaning box (it would paste the kanji there too). The flag
    // lasts only while that key is delivered, so no later key is lost.
    bool HasBeenPasted = false;
    void PasteMade();
    // Texts taken out by Clear or a double click; a double click on the
    // emptied box brings them back.
    QString PreviousReading, PreviousMeaning;
    // The table the box's search reads: "Tango", or "Imena" for the names.
    QString TableName = QStringLiteral("Tango");

    QLineEdit* Reading = nullptr;
    QLineEdit* Meaning = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* JointButton = nullptr;
    QWidget* JointButtonHintRectangle = nullptr;  // over the joint button while it is disabled
    QWidget* ScopeHeader = nullptr;                // the expander with the scope's summary over it
    TWordSearch* SbyKR = nullptr;
    QToolButton* ScopeExpander = nullptr;
    QWidget* ScopeContent = nullptr;
    QCheckBox *InclHiragana, *InclKatakana, *InclSingles, *InclCompounds, *InclNames, *InclIllustrative,
        *PartsOfReadings;
    QLabel* ScopeLabel = nullptr;
    PanelCaption* TheCaption = nullptr;
    WordResults* Results = nullptr;  // the drawn result columns, history and word card
    QToolButton* OptionsButton = nullptr;
    QToolButton* RefreshButton = nullptr;
    QMenu* OptionsMenu = nullptr;
    QAction *GojuonOrder, *TranscriptionOrder, *KanjiOrder, *CommonWordsFirst, *mPriorityRM, *mPriorityKR,
        *ClearReadings, *ClearMeanings, *ClearKanji, *ClearRadicals, *OfferKanjiSearch, *JointSearch,
        *AddAllWordsToDrillGroup;
    QMenu* OrderBy = nullptr;  // "Arrange words by..."
    QMenu* SearchForKanji = nullptr;
    QMenu* mPriority = nullptr;

    FoundWords Found;            // the last words found
    // The last outcome but its word list (WQ and WQOrder are empty; the
    // count and the rest stay): the words are in Found.
    WordSearchOutcome LastOutcome;
    int FoundTangoL = 0;
    int OrderTag = 2;
    WordSearchRunner* runner() const { return m_runner.get(); }

Q_SIGNALS:
    void searchFinished();

protected:
    // First show and every show after a language change: texts of the interface language.
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The wheel over the panel scrolls the last result column.
    void wheelEvent(QWheelEvent* e) override;
    // Keys of the Reading and Meaning boxes, and their double clicks.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The scope boxes' captions fitted whole to the opened scope's width;
    // the height they need.
    int fitScopeBoxes(int width);
    // The opened scope under the expander, as wide as it.
    void placeScopeContent();
    void arrangeUpperPart(bool wide);
    void placeUpperPart();
    int sideBySideBoxWidth() const;
    int captionRoom() const;
    int captionNeed() const;
    // More's right edge under Search's, beside the boxes.
    void alignMoreButton();
    void fitCaption();
    void hideHistoryOverColumns();
    // The refresh of a paste's words: their query again, here, as the paste ran it.
    void refreshPasted();
    // The search with the panel's input, on the table in TableName.
    void runSearch();
    // Hands the input to the search thread, with its history element.
    void submitSearch(const WordSearchInput& in);
    void showOutcome(quint64 generation, const WordSearchOutcome& o);
    // A long list's first page, shown while the search completes the list.
    void showFirstPage(quint64 generation, const WordSearchOutcome& o);
    void showWords(bool refresh = false);
    void rerun(const SQHType& q);
    void SetJointButtonForHistory(const SQHType& q);
    bool lookupWord(int nomer, WQType& w);
    WordSearchInput input() const;
    int m_language = 1;
    QVBoxLayout* m_mainLayout = nullptr;
    QGridLayout* m_upper = nullptr;
    QSpacerItem* m_upperSpace = nullptr;  // the height of the side-by-side upper part
    QHBoxLayout* m_captionRow = nullptr;  // the caption (and More) on a line of their own, stacked
    bool m_upperArranged = false;
    bool m_wide = false;           // the Kanji => Words box beside the boxes
    int m_stackedMinimumWidth = 0;  // the least width of the stacked arrangement
    bool m_remeasure = false;       // new texts: that width is measured again
    bool m_jointHintShown = false;  // the hint rectangle's hint is up
    bool m_russianData = false;
    QString m_dbPath;
    std::unique_ptr<WordSearchRunner> m_runner;
    quint64 m_firstPageOf = 0;  // the search whose first page is shown
    WordSearchInput m_lastInput;
    bool m_haveLast = false;
    // The search whose word query the results show: what a refresh opens
    // again (a search that built no query, an invalid one, leaves it).
    WordSearchInput m_queryInput;
    bool m_haveQuery = false;
    // The paste's query, when its words are the ones shown: the refresh's then.
    std::optional<WordQuery> m_pastedQuery;
    int m_pastedCells = 0;  // the kanji positions it gives, for the words' order
    QString m_pastedText;   // the text pasted, restated when a refresh finds nothing
    bool m_searchRunning = false;  // a search is on its way (a refresh waits for it)
    bool m_refreshing = false;     // the outcome on its way is a refresh's
    std::unique_ptr<db::Statement> m_wordByNomer;  // reference targets and the word card
    const db::Connection* m_lookupConnection = nullptr;
    bool m_lookupRussian = false;  // the statement reads the Russian column
};

}  // namespace words
