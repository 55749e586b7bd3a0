#pragma once
// The results panel: the kanji any search found, as one scrolling row of
// glyph cells above the entry or, enlarged, as a grid. Callers follow the
// results protocol: fill FoundKanji/FoundKanjiL, then PutToSorter(1),
// SortResults(1) and ShowResults(mode) (or ShowKanji, which does all four).
//
// The order menu belongs to the main window; it keeps CheckedOrder,
// Descending and AsTheyAreVisible here and calls SortResults(1) and
// ShowResults(BackupedMode) after a change. What the panel asks of the main
// window goes through the hooks, which do nothing until connected.

#include "search/ResultSorter.h"

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>
#include <vector>

class QKeyEvent;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
namespace db {
class Connection;
}
class TLookUpResRow;
class ImageSurface;

class TLookUpRes : public QFrame {
    Q_OBJECT

public:
    explicit TLookUpRes(QWidget* parent = nullptr);
    ~TLookUpRes() override;

    // Modes of ShowResults.
    enum : int { ModeSearch = 1, ModeClipboard = 2, ModeGroup = 3, ModeUnfolded = 4, ModeHistory = 5 };
    static constexpr int MaxRowImages = 1320;

    // Results protocol.
    std::vector<int> FoundKanji;
    int FoundKanjiL = 0;
    std::vector<int> FoundKanjiInvis;
    int FoundKanjiInvisL = 0;
    std::vector<search::TSorter> Sorter;
    std::vector<int> SortedKanji;
    std::vector<int> KanjiTags;  // kanji of each drawn cell, row after row
    int Chislo = 0;
    int CellWidth = 36;
    int WidthInCells = 9;
    bool BiggerWindow = false;
    int BasicHeight = 62;
    int OldBasicHeight = 0;
    QString RussianCaption, EnglishCaption, ItalianCaption;
    int BackupedMode = 0;
    int BackupedCaptionType = 0;
    QString BackupedGroupName;
    bool OriginalOrderByDefault = true;
    int OrderWhenNotOriginal = search::OrderByUtility;  // settings key KO

    // The order menu's state.
    int CheckedOrder = search::OrderByUtility;
    bool Descending = false;
    bool AsTheyAreVisible = false;

    // Cells across the middle column; the main window sets it with its
    // layout (0: BasicCellCount, else 9).
    int MidPanelCells = 0;

    // Hooks to the main window.
    std::function<void(int kanji)> ShowEntry;          // a cell was clicked
    std::function<void()> HideNoResultsRectangle;      // before showing results
    std::function<void(int mode)> BeforeShowResults;   // show the entry side, fold help, reset the table ...
    std::function<void(int chislo, int captionType)> WriteCaptions;  // heading and "as they are" item
    std::function<void()> AfterShowResults;            // layout mode, pad, groups, SearchOutsideScope
    std::function<void()> BasicHeightChanged;          // the entry tabs are to be arranged again

    // Commands on a cell (the plain click is ShowEntry): Shift puts the kanji
    // into the Kanji => Words box, Ctrl and Ctrl+Shift open it in extra entry
    // panel 1 or 2, Alt adds it to the current flashcard group.
    std::function<void(int kanji)> SendImageToPositioning;
    std::function<void(int kanji, int panel)> OpenInExtraEntry;
    std::function<void(int kanji)> AddKanjiToDrill;
    // The kanji of the entry, and showing another one in the active entry tab.
    std::function<int()> CurrentKanji;
    std::function<void(int kanji)> ShowAdjacentEntry;
    // F: the grid over the entry and back to a single row.
    std::function<void()> Maximize;
    std::function<void()> Minimize;
    // The floating kanji hint beside a cell (global position of its corner).
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    std::function<void()> HideKanjiHint;
    // True when the kanji hint near the panel's right end is to stand
    // further left (two panels with the word dictionary's help open).
    std::function<bool()> HintStepsLeft;
    // The panel has its new size: the window puts it in place and arranges
    // the heading over it.
    std::function<void()> Placed;

    // Kanji number and cell under the last press on a glyph (ThisN -1: none).
    int ThisTag = 1;
    int ThisN = -1;
    // Index of kanji Code in SortedKanji, -1 when absent.
    int PositionInFoundKanji(int Code) const;
    // The entry of the kanji I places after (1) or before (-1) the current one.
    void InsertAdjacentEntry(int I);
    // The cell whose glyph lies under a point of the scrolled surface, -1
    // between glyphs (the first tenth of every cell is a gap) or past the list.
    int CellAt(QPoint surfacePos) const;
    // Where the list is scrolled to, along the row (single row) or down (grid).
    int ScrollOffset() const;
    QScrollArea* scrollBox() const { return ScrollBox; }
    QWidget* surface() const { return InScrollLayout; }

    // The last search found nothing in the scope and was repeated without it.
    bool SearchOutsideScope = false;
    // A utility-group listing (caption type 6): the one group, its caption,
    // or the number of groups listed.
    int GradeForList = 0;
    QString GradeCaption;
    int CheckedGroups = 0;

    // The order menu and the history button of the panel's heading row;
    // PlaceButtons puts them into that row.
    QToolButton* OrderButton = nullptr;
    QToolButton* HistoryButton = nullptr;
    QMenu* OrderMenu = nullptr;
    void PlaceButtons(QWidget* row);
    // The kanji shown in the entry during this run, in showing order.
    std::function<std::vector<int>()> SessionHistory;
    void ShowSessionHistory();
    // The order items as the state says (after a new list or the settings).
    void SyncOrderMenu();
    // The caption of the order item "as they are" for the list on view:
    // "as in the clipboard", "as they are in the group", "by time of
    // browsing" (mode 4 by the unfolded list's source).
    void SetupAsTheyAreItem(int TheMode);
    // The order items' texts as the form is designed (English), which stay
    // until the first language switch.
    void WriteDesignOrderTexts();
    // The window's "Larger" button of the panel: enabled only while the
    // results do not all fit the panel.
    void SetMaximizeButton(QWidget* button);

    // BackupedSource of the unfolded list, which names the caption of mode 4.
    int UnfoldedBackupedSource = 0;
    // Caption type 3: the name of the flashcard group shown.
    QString GroupName;

    void InitializeVariables();
    void InitializeNewImageArray();
    void ReinitializeImageArray();
    void SetTheSize();
    void SetCellWidth(int W);
    void PutToSorter(int TheSource);
    void SortResults(int TheSource);
    void ShowResults(int TheMode);
    void AdjustSizes();

    // The whole protocol for a list: offerAsTheyAre for lists with an order
    // of their own (clipboard, group, history, utility group).
    void ShowKanji(const std::vector<int>& kanji, int mode, bool offerAsTheyAre);

    // The kanji of one utility group (the start-up list when no flashcard
    // group holds a kanji), headed "Utility group ...". False when the
    // group holds none or the database cannot be read.
    bool ShowUtilityGroup(db::Connection& conn, int group);

    // The heading of the last ShowResults in the interface language.
    QString Caption() const;

    // The drill's own instance shows the questions of a test as one column
    // of cells, each with its result icons to its right. The drill fills
    // FoundKanji (per question of the run: 1 listed, 0 not), FoundKanjiL and,
    // per listed cell, KanjiTags (kanji number, kana number in a kana run, -1
    // for a word) and the arrays below, then calls ShowListForDrill.
    struct TDrWords {
        QString TW, TT, TH, TM;
    };
    std::vector<TDrWords> DrWords;
    std::vector<int> TheMarks;     // 1 correct, 2 wrong, 3 skipped, 0 none
    std::vector<int> TheHints, TheAttempts, TheClips;
    std::vector<QRgb> DrillColours;  // the cell's easy / difficult colour
    std::vector<QString> DrillGlyphs;  // the kanji, word or kana as text
    std::vector<QString> DrillKanaNotation;  // a kana run: the kana's romaji, its hint
    bool DrillKanaRun = false;
    int AttemptN = 1;  // attempts allowed: failed-attempt icons only above 1
    bool ShowFailedIcons = true, ShowHintIcons = true, ShowClipIcons = true;
    std::vector<QLabel*> TheIcons, AttemptIcons, HintIcons, ClipIcons;
    void ShowListForDrill();
    void ReleaseAllGlyphs();
    void AdjustSizesVertically();
    // What cell i of the drill's list shows (a long word cut to four characters).
    QString DrillCellText(int i) const;
    // A click on a cell of the drill's list: the drill brings that question back.
    std::function<void(int n)> FindItemInList;
    // Hints of the drill's words and kana.
    std::function<void(const QString& writing, const QString& reading, const QString& meaning, QPoint global)>
        ShowTangoHint;
    std::function<void(const QString& text, QPoint global)> ShowCommonHint;
    bool forDrill() const { return ForDrill; }
    // The glyph area of a cell on the scrolled surface.
    QRect CellRect(int cell) const;

    // Kanji of the cell under a point of the panel, 0 for none.
    int KanjiAt(const QPoint& panelPos) const;
    // Row images in use and their pictures (tests, the drag of a cell); a
    // row not painted yet draws its glyphs first.
    int rowImageCount() const { return ImageArrayNumber; }
    QImage rowImage(int i);
    int rowWidth() const { return RowWidth; }
    // The maximise button is enabled when more kanji than fit the column.
    bool MaximizeEnabled() const { return Chislo > midPanelCells(); }
    int captionTypeOf(int TheMode) const;
    QWidget* MaximizeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The keys the main window routes here; every one is consumed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void glyphMouseUp(Qt::KeyboardModifiers mods);
    void changingCursor(QPoint surfacePos);
    void scrollByCells(int cells);
    void showVisibleCell(int n);
    void NewImageArrayElement(int I);
    // Draws the glyphs of row image r (from 0).
    void drawRow(int r);
    void NewImageArray();
    int midPanelCells() const;
    int orderInUse();

    QScrollArea* ScrollBox = nullptr;
    QWidget* InScrollLayout = nullptr;
    std::vector<TLookUpResRow*> ImageArray;
    int ImageArrayNumber = 0;
    int BiggestIANsoFar = -1;
    void drawDrillCell(ImageSurface& surface, int i, int y);
    void placeDrillIcons();
    // The vertical strip of the drill's list.
    bool Vertically = false;
    bool ForDrill = false;
    int TheSize = 24;
    int dif = 0;
    int RowWidth = 20;
    int LongRowWidth = 20;

    // How the last ShowResults draws its glyphs.
    struct RowDrawing {
        bool big = false;
        QRgb color = 0xFF000000;
        QFont font;      // the 24-px drawer's font
        QFont cellFont;  // the 48-px drawer's font (the row's)
        int y = 5;
        int source = 0;
    } m_drawing;
};
