#pragma once
// The result area of the word dictionary: one, two or three columns of drawn
// word entries, the More strip, the Stop button while a page is being laid
// out, the plain-text view, the history arrows and list, and the word menu.
// Layout runs in slices on the event loop; a new output stops the old one.

#include "words/WordHistory.h"
#include "words/WordPage.h"
#include "settings/TranscriptionSettings.h"
#include "words/widgets/WordHints.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSpacerItem;
class QPushButton;
class QTimer;
class QToolButton;

namespace words {

class TOneTangoForm;
class WordHistoryView;
class ResultColumn;

// The word card's room where the word panel is not on view: a width to lay
// the word out in and the height past which it scrolls, inside host.
QSize CardRoomWithoutPanel(const QWidget* host);

class WordResults : public QFrame {
    Q_OBJECT
public:
    explicit WordResults(QWidget* parent = nullptr);
    ~WordResults() override;

    // A new output of found words from their first page, from a copy.
    // fromGroup: the words of a flashcard group (the heading says so).
    void showFound(const FoundWords& found, bool fromGroup = false);
    // The same without a copy: the page reads `found`, which the caller
    // keeps, and changes only just before showing it again (showFoundOf,
    // completeFoundOf) or clearing the results.
    void showFoundOf(const FoundWords* found, bool fromGroup = false);
    // The whole list after its first page (FoundWords::firstPageOnly) was
    // shown: the page goes on over it. False when the page shown is not
    // that first page any more.
    bool completeFound(const FoundWords& found);
    // The same for the list the page reads (showFoundOf), now the whole list.
    bool completeFoundOf(const FoundWords* found);
    void clearResults();
    // Next page ("More...").
    void ShowMorePanelClick();
    void StopButtonClick();
    // The word card for a word another panel names (the kanji entry's
    // compounds: a negative number), its corner at a screen point.
    void ShowWordCardAt(int nomer, QPoint globalPos);
    // One, two or three columns (levels 2, 3, 4 as the buttons' tags).
    void ResizePhonDict(int level);
    // The main window makes room for the new number of columns (it widens
    // the panel over its neighbours, or gives their room back); the first
    // column then keeps the width it had alone.
    std::function<void(int level)> ArrangeWindowForColumns;
    void setPlainText(bool on);
    // The answer Yes to the plain-text question: T pressed, as a click on it
    // would (nothing while T is disabled).
    void PressPlainTextButton();
    // The program's message box, its top 100 pixels below the top of the
    // first result column and centred on it.
    void ShowMessage(int kind, int buttons, const QString& ru, const QString& en, const QString& it);
    // The wheel over the panel: the last column by 20 pixels a notch.
    void ScrollByWheel(int angleDelta);
    // The panel's Refresh and Options buttons join the tools, after the
    // arrows and after T.
    void AddPanelTools(QToolButton* refresh, QToolButton* options);
    // The More button with its right edge at `right` (this frame's
    // coordinates) beside the tools, never over them; -1: next to them.
    // The Search button, whose left edge the progress bar starts under.
    void AlignProgressBar(QWidget* search, const QWidget* clear = nullptr);
    void AlignMoreButton(int right);
    // The More button in a row of the panel's own (null: back among the tools).
    void PlaceMoreButton(QBoxLayout* row);
    // The panel's caption at the left of the tools' row (null: not there).
    void PlaceCaption(QLabel* caption);
    bool plainTextMode() const { return m_plain; }
    // Draws the page shown again when the transcription in force is not the
    // one it was drawn with, so its readings follow the settings at once.
    void TranscriptionChanged();
    // The place in the list of the first word of the page shown.
    int pageStart() const { return m_before; }
    int columns() const { return m_level - 1; }
    // How many columns the window's panels leave room for (1..3); the
    // column buttons follow it, the level shown, plain text and the history.
    int ColumnsAllowed = 3;
    void EnableColumnButtons();
    // The query history lies over the result columns.
    bool historyOverColumns() const;
    // The panel's caption shows unless the progress bar or the history over
    // the columns stands in for it.
    bool captionShown() const;
    // The history came over the columns or left them, or the progress bar
    // came or went: the panel's Options button and caption follow.
    std::function<void()> PanelToolsChanged;
    // The kanji results' heading and buttons are usable (false while the
    // list lies over them); called when that changes.
    std::function<void(bool usable)> KanjiResultsHeadingUsable;
    // A new page of words was drawn (not the same page drawn again): the
    // flashcard groups withdraw a list they were offered.
    std::function<void()> NewPageShown;
    int count() const { return m_page.drawn(); }  // entries laid out on this page so far
    // Runs the slices until the page is complete (tests, benchmarks, "T").
    void finishPage();
    void SwitchLanguage(int language);

    const WordPage& page() const { return m_page; }
    WordHistory& history() { return m_history; }
    const WordFonts& fonts() const { return m_fonts; }
    LayoutOptions layoutOptions() const;
    // One word drawn as the results draw it (never as plain text) into a
    // picture of `size`: the word editor's view of a master row. `written`
    // gets the headword as drawn.
    QImage DrawSingleWord(const WQType& w, QSize size, QString* written) const;

    // Hit-testing and commands on image `image` (0-based) at a point in image pixels.
    HitResult hitAt(int image, QPointF p) const { return m_page.hitTest(image, p); }
    void clickAt(int image, QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint globalPos);
    void contextAt(int image, QPointF p);
    void CopyOrAddToClipboard(bool adding);
    QString webAddress(int tag) const;

    // What the panel and the main window provide.
    TargetLookup lookup;                                  // reference targets (words table by Nomer)
    std::function<QList<WQType>(int nomer)> samplesOf;    // the samples of a section 2 word
    std::function<void(int kanji)> OpenKanji;             // a kanji's entry
    std::function<void(int kanji)> KanjiToBox;            // Shift+click: into the Kanji => Words box
    std::function<void(const SQHType&)> RerunSearch;      // an arrow or the history list: search it again
    // The word menu and Alt+click: the word offered to a flashcard group, with
    // the word as written on the clicked line (brackets left out).
    std::function<void(int nomer, const QString& written)> AddToDrillGroup;
    std::function<void(const QString& hepburn, const QString& word)> PlaySound;
    // A click on the found words: the panel puts its opened scope away.
    std::function<void()> CollapseScope;
    // The main window's hints over the drawn entries (results, card and history).
    WordHintHooks hintHooks;
    // Ctrl and Ctrl+Shift on a kanji: the left (1) and right (2) extra entry.
    std::function<void(int kanji, int extraEntry)> OpenInExtraEntry;
    // The maintainers' clicks on a word while the master database is in use;
    // the editors live above this layer, so the main window sets these.
    // Ctrl (not the right button): the number into the kanji editor's compounds to add.
    std::function<void(int nomer)> NumberToKanjiEditor;
    // Ctrl+Alt: the word editor goes to the word.
    std::function<void(int nomer)> GoToWordInEditor;
    // Alt: the word editor's input panel with the word as a new one.
    std::function<void(const QString& written, const QString& reading)> NewWordInEditor;
    // Ctrl+Alt+Shift: the word becomes a free record; false when it could not.
    std::function<bool(int nomer)> FreeWordInEditor;
    // Words crossed out on this page: image and the click's y in it.
    const std::vector<std::pair<int, int>>& crossedOut() const { return m_crossedOut; }
    // Mouse moves with the left button held since it went down on a result;
    // a long drag asks about the plain text first.
    bool PoleDragStarted = false;
    int PoleDragMoves = 0;
    // Whether the word last played or copied was the first of its entry.
    bool ClickedWordIsFirstInEntry = true;

    QToolButton *AboveAllButton, *LeftArrow, *RightArrow, *HistoryButton, *TButton, *HelpButton;
    // Where the history list is drawn: 1 over the result columns, 2 over
    // the main window's kanji results panel (given by KanjiResultsPanel;
    // without it the list stays at 1). The move arrow switches.
    int HistoryPosition = 1;
    std::function<QWidget*()> KanjiResultsPanel;
    // The main window's layout mode: in modes 1, 5 and 6 the list does not move.
    std::function<int()> LayoutMode;
    bool historyMayMove() const;
    // What the list over the kanji results reaches down to (none: their own bottom).
    std::function<QWidget*()> KanjiResultsBottom;
    QToolButton* MoveHistoryArrow = nullptr;
    void MoveHistory();
    // The shown list goes back over its place after the columns moved.
    void AlignHistoryFrame();
    // After a search: the list lying over the kanji results, which the
    // search's kanji brought to the front, stands on top again, drawn from
    // the newest search on (a re-run keeps the rows in view).
    void HistoryAfterSearch(bool rerun);
    QScrollArea* historyFrame() const { return m_historyScroll; }
    // "About phonetic dictionary": the help panel's chapter of the panel.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    QToolButton *OneColumn, *TwoColumns, *ThreeColumns;
    QPushButton* ShowMoreButton;
    QPushButton* StopButton;
    QProgressBar* ProgressBar;
    QMenu* TangoPopupMenu;
    QPlainTextEdit* PTRE;
    // Both may end up on the main window, which can delete them first.
    QPointer<TOneTangoForm> SingleTango;
    WordHistoryView* HistoryView;
    // Display choices of the options page (UM, SI, TO).
    bool UtilityMarksInPhD = true;
    bool SpeakerInPhD = true;
    bool TranscriptionOnSpeaker = false;
    // The card whose word the menu reads while ClickedImage is -1: the popup,
    // or the drill's own card when the menu was opened there.
    QPointer<TOneTangoForm> MenuCard;
    TOneTangoForm* menuCard() const;
    int ClickedImage = -1, ClickedV = -1;
    QPointF ClickedPoint;

Q_SIGNALS:
    void headingChanged(const QString& text);
    void pageFinished();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void placeCaption();
    void placeProgressBar();

private:
    void startPage(int first);
    void showList(const FoundWords* found, bool fromGroup);
    bool completes(const FoundWords& found, bool firstPageOnly, size_t words, size_t places) const;
    // The page goes on over the whole list of the first page it shows.
    void goOnOver(const FoundWords* whole);
    void runSlice(unsigned generation);
    void pageDone();
    void setBusy(bool busy);
    void arrangeColumns();
    void updateColumns();
    void setMoreShown(bool more);
    void updateArrows();
    void placeHistory();
    void showWordCard(int nomer, QPoint globalPos);
    QWidget* cardHost() const;
    void writeHeading();
    void recordHistoryWord(const WQType& w, const EntryLayout& e);
    void masterWordClick(int image, const HitResult& h, QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m);
    PageGeometry geometry() const;

    // The list the page reads: its own copy, or the caller's (showFoundOf).
    FoundWords m_ownFound;
    const FoundWords* m_found = &m_ownFound;
    // What the list looked like when it was shown, for completeFoundOf
    // (the caller's list may have become the whole one since).
    bool m_shownFirstPageOnly = false;
    size_t m_shownWords = 0, m_shownPlaces = 0;
    WordPage m_page;
    WordFonts m_fonts;
    WordFonts m_cardFonts;  // the word card's: the panel's, or the settings' where the panel is not on view
    WordHistory m_history;
    bool m_recordWords = false;
    QScrollArea* m_scroll[3] = {};
    QHBoxLayout* m_toolRow = nullptr;  // caption, output controls and the tool buttons
    QWidget* m_buttons = nullptr;      // the tool buttons, laid off while a page is drawn
    QHBoxLayout* m_buttonRow = nullptr;
    QSpacerItem* m_moreGap = nullptr;  // between More and the tools
    bool m_moreUnderHistory = false;   // More was shown when the history list came
    QPointer<QWidget> m_search;        // where the progress bar starts
    int m_moreRight = -1;              // where More's right edge goes, -1 beside the tools
    QLabel* m_caption = nullptr;       // the panel's caption when it is in that row
    QPointer<QScrollArea> m_historyScroll;
    QAction* m_soundSeparator = nullptr;
    QTimer* m_relayout = nullptr;
    ResultColumn* m_column[3] = {};
    int m_level = 2;
    bool m_plain = false;
    bool m_outputShown = false;  // a page has been drawn once
    int m_before = 0;   // words drawn before this page
    bool m_fromGroup = false;  // the list is a flashcard group's words
    int m_language = 1;
    bool m_keepHeading = false;
    // The caption's last number (0 the dictionary's name, -1 pasted text):
    // a language switch with nothing of a count shown writes the name again.
    int m_headingTag = 0;
    bool m_rerun = false;  // the list shown came from the history
    bool m_foldingForHistory = false;  // the columns fold back for the list over the kanji results
    bool m_overKanjiResults = false;   // the list was last shown over the kanji results
    // The kanji results the list lies over: raised by any search or paste
    // that shows kanji, they are watched so that the list goes back on top.
    QPointer<QWidget> m_watchedKanjiResults;
    TranscriptionSettings m_drawnTranscription;  // in force when the page was begun
    std::vector<std::pair<int, int>> m_crossedOut;
};

}  // namespace words
