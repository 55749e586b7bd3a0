#pragma once
// The unfolded list in the left panel: one row per kanji with its utility
// marks, basic meaning and readings; paged when long; as plain text for
// selecting and copying; its own order; sent to the search results or taken
// from them. A click on a glyph shows the kanji's entry.

#include "search/UnfoldedList.h"

#include <QFrame>
#include <QFont>

#include <functional>
#include <map>
#include <vector>

class ImageSurface;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TLookUpRes;
class TUnfoldedRes;

// The rows as pictures: the glyph, then marks, meaning and readings.
class UnfoldedRowsView : public QWidget {
    Q_OBJECT
public:
    explicit UnfoldedRowsView(TUnfoldedRes* owner);
    int RowHeight = 38;
    int LinkSize = 24;
    // The glyph's top in its row, and where each part of a row stands.
    int GlyphTop = 8;
    // The list's glyph source when it was last drawn: rows painted later
    // keep the geometry they were laid out for.
    int GlyphSource = 0;
    search::UnfoldedRowGeometry Geometry;
    // Rows per column while several columns stand side by side; the last
    // column takes the rest.
    int LinesInImage = 20;
    int NumberOfColumns = 1;
    // The rows of the page this column shows: from FirstRow up to EndRow
    // (-1: to the end of the page).
    int FirstRow = 0;
    int EndRow = -1;
    int rangeEnd() const;
    // Place of row i of the page in this column.
    QRect RowRect(int i) const;
    // Kanji whose glyph square holds the point, 0 for none.
    int KanjiAt(const QPoint& p) const;
    void relayout();
    // The note after the rows of a group that also holds words.
    QStringList NoteLines() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QFont noteFont() const;
    TUnfoldedRes* m_owner;
    // Where the readings of each row were drawn, with the readings ("_"
    // between them), for the hint over them.
    std::map<int, std::vector<std::pair<QRect, QString>>> m_readingSpans;
};

class TUnfoldedRes : public QFrame {
    Q_OBJECT
public:
    explicit TUnfoldedRes(QWidget* parent = nullptr);

    QLabel* CaptionLabel;
    QLabel* CaptionLabel2;
    QLabel* ShownNumbersLabel;
    QPushButton* ShowMoreButton;
    QToolButton* TButton;        // plain text
    QToolButton* HistoryButton;
    QToolButton* OptionsButton;
    QToolButton* OrderButton;
    QToolButton* ExportButton;   // to the search results
    QToolButton* ImportButton;   // from the search results
    QToolButton* GButton;        // all rows shown to a flashcard group
    QToolButton* MaximizeButton; // "Expand": the list takes the whole window
    QToolButton* MinimizeButton; // "Fold back"
    QScrollArea* ScrollB = nullptr;
    UnfoldedRowsView* Rows = nullptr;
    QPlainTextEdit* PTRE;
    QMenu* SettingsPopupMenu;
    QMenu* ulOrderMenu;
    QAction *ShowUtilityIndex, *ShowMeaning, *ShowOnyomi, *ShowKunyomi, *Reload;
    QAction *ulResultsAsTheyAre, *ulResultsByUtility, *ulResultsByEntryNumber, *ulResultsByStrokesNumber,
        *ulResultsByOnyomiGojuon, *ulResultsByOnyomiRomaji, *ulAscendingOrder, *ulDescendingOrder;

    // The list.
    std::vector<int> TheCodes;     // as the source gave them
    std::vector<int> SortedCodes;  // in display order
    std::vector<search::UnfoldedRow> ShownRows;  // the rows of the current page
    int TotalChislo = 0;
    int StartPoint = 0;
    int BackupedSource = 0;        // the kind of list (search::UnfoldedMode)
    bool PlainTextMode = false;
    bool OriginalOrderByDefault = true;
    bool Widened = false;          // "Expand" in force
    int OrderWhenNotOriginal = 1;  // settings key UO
    // The columns the list was last drawn in.
    int OldNumberOfColumns = 0;
    search::UnfoldedHeadingInput Heading;
    // The source the list was taken from (search::UnfoldedMode of the
    // caller: an imported group list is source 0, mode 2).
    int SourceTag = 0;
    // A random list: the flashcard group drawn, or the utility group drawn
    // when that group held no kanji (RandomFellBack).
    int RandomlyChosen = 0;
    bool RandomFellBack = false;
    // Takes the kanji of a list's source anew (and its heading, which may
    // change with them); false keeps the list as it is.
    using SourceFetch = std::function<bool(std::vector<int>& kanji, search::UnfoldedHeadingInput& heading)>;
    QString EnglishCaption, RussianCaption, ItalianCaption;

    // Set by the main window.
    TLookUpRes* Results = nullptr;
    std::function<void(int kanji)> ShowEntry;
    std::function<void(int kanji)> SendImageToPositioning;  // Shift+click
    std::function<void(int kanji)> AddKanjiToDrill;         // Alt+click: the current flashcard group
    std::function<void(int kanji, int panel)> OpenInExtraEntry;  // Ctrl (1), Ctrl+Shift (2)
    // The floating kanji hint beside a glyph (global position of its corner).
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    std::function<void()> HideKanjiHint;
    // The transcription hint under a reading drawn from globalLeft to globalRight.
    std::function<void(const QString& reading, QPoint globalLeft, QPoint globalRight)> ShowReadingHint;
    std::function<std::vector<int>()> SessionHistory;
    std::function<void()> ShowPanel;  // bring the list into view
    // The window hides its other panels and gives the list its width (true),
    // or brings them back (false).
    std::function<void(bool widen)> WidenPanel;
    // The rows shown, offered to the flashcard-group editor.
    std::function<void(const std::vector<int>& kanji)> AddToFlashcardGroup;
    // The flashcard groups as loaded: name, kanji items in group order, and
    // the number of word items.
    struct LoadedGroup {
        QString name;
        std::vector<int> kanji;
        int words = 0;
    };
    std::function<std::vector<LoadedGroup>()> LoadedGroups;
    // A number drawn from 0 to bound - 1.
    std::function<int(int bound)> Draw;
    // Turns a stored reading into the one the user reads.
    QString (*Transcribe)(const QString&) = nullptr;
    // The same with ":" left after long vowels: the reading pictures write
    // the long-vowel mark themselves and drop a mark already in the text.
    QString (*TranscribeForPictures)(const QString&) = nullptr;
    // The entry's drawing of a kanji's basic meaning and of a stored On field,
    // inline into a row's picture from x L at top T (L moves past them).
    std::function<void(ImageSurface& row, int kanji, int& L, int T)> DrawNick;
    std::function<void(ImageSurface& row, const QString& on, int& L, int T)> DrawOn;
    // The drill's wanted height of kana pictures: 16 while a row's Kun
    // readings are drawn, 0 after them.
    std::function<void(int height)> SetWantedKanaHeight;
    // The plain text of the On field as DrawOn writes it in kana script.
    std::function<QString(const QString& on)> OnPlainText;
    // Draws one row into its picture; the reading boxes (row coordinates,
    // with the stored reading and "/") go to boxes when it is given. Gives
    // the height the row took (more than one line when readings wrapped).
    int RenderRow(ImageSurface& row, const search::UnfoldedRow& r,
                   std::vector<std::pair<QRect, QString>>* boxes) const;
    int MarksLineHeight() const;
    int RowHeightNeeded() const;
    // The text line's top in a row, and its height (meaning or Kun readings).
    int TextTop() const;
    int LineHeight() const;

    // A list of a kind; `heading` carries what the heading names.
    // `again` takes the kanji of the source anew when the list is shown
    // again with its own source (widened, folded back, plain text).
    void ShowList(const std::vector<int>& kanji, const search::UnfoldedHeadingInput& heading,
                  SourceFetch again = {}, int source = -1);
    // The "List" button on an empty list: a flashcard group drawn at random
    // that holds kanji, else the kanji of a utility group drawn at random.
    void ShowRandomGroup();
    // The "List" button fills the list anew (from a random group) when it is
    // empty or the frame's columns changed since it was drawn.
    bool RefillDue();
    // The list taken anew from its own source, from its first page.
    void ShowFromOwnSource();
    // The results panel's kanji as they are shown there.
    void ImportButtonClick();
    void HistoryButtonClick();
    // The whole list to the results panel.
    void ExportButtonClick();
    void ShowMoreButtonClick();
    void TButtonClick();
    void MaximizeButtonClick();
    void MinimizeButtonClick();
    // "Add all to a flashcard group": the kanji of the rows shown.
    void GButtonClick();
    // Columns across the frame: its width over the basic column width. All
    // but the last stand on the frame; the last is the scroll box.
    void SetSizes();
    int ColumnWidth = 0;
    int MarginWidth = 0;
    // Columns 1..N-1, standing on the frame (empty for one column).
    std::vector<UnfoldedRowsView*> FixedColumns;
    // Height of each row of the page at the column width: taller where its
    // readings wrap.
    std::vector<int> RowHeights;
    static constexpr int FirstColumnTop = 78;
    // The page's rows given out over the columns and the columns placed.
    void layoutColumns();
    // The current list again from its first page (options, order).
    void Redisplay();
    // The page on view drawn again in the transcription now in force, where
    // it was scrolled to.
    void TranscriptionChanged();
    void SwitchLanguage();
    search::UnfoldedOptions Options() const;
    void SetOptions(const search::UnfoldedOptions& o);
    QString Caption() const;
    // What the plain-text box shows for the current page.
    QStringList PlainTextLines() const;
    void showEntryOf(int kanji, Qt::KeyboardModifiers m);
    // The row geometry of the list's glyph source and the present fonts.
    static search::UnfoldedRowGeometry CurrentGeometry();

    // Scrolled by the arrow keys and by one wheel notch: the row step and
    // the little more the list's glyph source adds to it.
    int OneStep() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The keys the main window routes here while the pointer is over the list.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void render();
    void writeShownNumbers();  // the page or group-count label
    void fill(const std::vector<int>& kanji, const search::UnfoldedHeadingInput& heading);
    bool fetchRandomGroup(bool again, std::vector<int>& kanji, search::UnfoldedHeadingInput& h);
    void foldBack();
    SourceFetch m_again;
    bool m_rendering = false;
    int m_menuOrder = -1;  // the kept order the menu last showed
    void sortCodes();
    void setupAsTheyAreItem();
};
