#pragma once
// The radical table frame (TRM): the scroll box with the table's stacked
// layers (background, button faces, glyphs, highlight layer) and its frames
// (red, yellow, info, pressed-cell mask), the column-number strips and the
// "Selected" cells. The logic lives in the headless RadicalTablePointer and
// RadicalHighlightLayer; this frame paints their state and forwards the
// pointer to them.
//
// Set-up by the main window:
//   auto* rm = new TRM(parent);
//   rm->SetSearchControls(searchBoxes);            // the column left of the table
//   rm->InitializePrivateVariables();
//   rm->FillInfo(&TheDataModule->FDConnection);   // after the arrays are formed
//   rm->SetRadicalButtonSize(RadicalButtonSize);   // draws every layer (else the first show does)
// and connect the stand-in hooks of rm->Pointer and rm->Layer.
//
// RadicalTableFrame.cpp       the frame: set-up, button size, the table's
//                             layers and glyphs, digit panels, Selected cells
// RadicalTableFrameInput.cpp  pointer, keys, scroll box, information frame,
//                             compressed table, highlighted radicals
// RadicalTableWindow.cpp      the window around the table: controls, texts,
//                             layout, arrows, column commands, modes, help
// RadicalTableCanvas.cpp, SelectedCellWidget.cpp  the two widgets (own headers)

#include "search/CompressedView.h"
#include "search/HighlightLayer.h"
#include "search/RadicalWindowLayout.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTablePointer.h"
#include "search/widgets/RadicalTableCanvas.h"
#include "search/widgets/SelectedCellWidget.h"

#include <QFrame>
#include <QImage>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolButton;
class TSearchBoxes;

namespace db {
class Connection;
}

class TRM : public QFrame {
    Q_OBJECT
public:
    explicit TRM(QWidget* parent = nullptr);
    ~TRM() override;

    SelectedCellsBox Box;
    RadicalHighlightLayer Layer;
    RadicalTablePointer Pointer{Box, Layer};

    // Layers, table pixels. The ground's layer is filled with the whole
    // table (the packed view reads it); a paint fills the ground itself.
    QImage BackgroundLayer;
    QImage ButtonsLayer;  // null until the whole table is drawn
    QImage MenuImage;  // null until the whole table is drawn
    bool RadMenuButtonsOn = true;

    QScrollArea* RadicalMenu = nullptr;
    RadicalTableCanvas* Canvas = nullptr;
    QLabel* DigitPanel = nullptr;
    QLabel* BottomDigitPanel = nullptr;
    QGroupBox* SelectedGroupBox = nullptr;
    SelectedCellWidget* SelectedPanel[10] = {};
    // The information frame (yellow outline, maroon inside) on a cell.
    bool InfoFrameVisible = false;
    QPoint InfoFrameCell;

    int ButtonSize() const { return m_buttonSize; }
    int CellPitch() const { return Pointer.geometry.pitch(); }
    int DigitPanelTag = 0;
    // The frame places the scroll box and the "Selected" cells itself; the
    // main window's layout clears it and places them (the strips follow the
    // scroll box either way).
    bool AutoLayout = true;

    // Resets the pointer and search state (once, at creation).
    void InitializePrivateVariables();
    // Builds RadicalTableInfo from the database's Elements rows (codes
    // without a row take the code book's string). Null: code book only.
    void FillInfo(db::Connection* conn);
    // The cells' pitch, the table's size and the column's layout for a new
    // button size, nothing drawn: the window is arranged for it first.
    void TakeButtonSize(int size);
    // Sets the pitch and draws every layer and the strips; the view menu
    // offers the "Selected" choices of the size (one it does not offer
    // gives way, see search::SelectedTagForButtonSize) and the cells are
    // drawn at the size.
    void SetRadicalButtonSize(int size);
    // Redraws the glyph layer, the buttons and the grey mask (colours changed).
    void DrawTable();
    // The next drawing of the table draws only what is shown or read: the
    // rows a paint shows (the start's first paint, a scroll, a resize), the
    // cell a "Selected" cell copies, the whole table for a highlighting, the
    // packed view and the blank count. Rows never shown take no memory.
    void DrawShownRowsFirst() { m_shownRowsFirst = true; }
    // The display rows that cover table pixel lines [top, bottom) counted
    // as shown (their cells rendered once and kept by the sheets' files).
    void EnsureLinesDrawn(int top, int bottom);
    // The button faces and the glyphs over table pixel lines [top, bottom).
    void PaintButtonFaces(QPainter& p, int top, int bottom) const;
    void PaintGlyphs(QPainter& p, int top, int bottom);
    // The glyphs over table lines [top, bottom), their first line one pitch
    // down the picture.
    QImage GlyphLines(int top, int bottom);
    // Every row, the ground's and faces' layers and the grey mask made from them.
    void EnsureGlyphsDrawn();
    bool AllGlyphsDrawn() const;
    // The "Selected" cells layout (menu tag 3, 4, 5, 6, 8, 9).
    void SetSelectedCellsLayout(int tag);
    // "Clear": every "Selected" cell emptied (and marked for restoring),
    // its picture with it.
    void ClearSelectedCells();
    // Every "Selected" cell drawn again from the selection (after a restore).
    void RedrawSelectedCells();

    // The compressed view: only the rows with lit cells, packed together.
    // A press on a packed cell acts on its cell of the table.
    search::CompressedView Compressed;
    bool CompressedMenuShown = false;
    QImage CompressedImage;
    int TableScrollBeforeCompression = 0;
    // Display cells of the info frame and the red frame in the packed view;
    // (0, 0) when not drawn there.
    QPoint CompressedInfoCell, CompressedRedCell;
    // Display cell where table cell (column, row) is packed; (0, 0) if none.
    QPoint packedCellOf(int column, int row) const;
    // The compressed view of the lit cells; Sdvig moves the framed row by
    // that many display rows.
    void Compress(int Sdvig = 0);
    // Whole display rows the table's box shows.
    int CompressedBoxRows() const;
    void CompressedMenuHide();
    // Leaves the packed view onto the cell last clicked in it (Pointer.HOR,
    // Pointer.VER, the table cell a press there maps to): the whole table at
    // its old place, the column numbers plain, the info frame back on the
    // first information panel's radical, the clicked cell scrolled into view
    // under the red frame. VER 0 (no cell): the table's top, no frame.
    void DecompressTable();
    // The table cell drawn at a display cell of the packed view; (0, 0) where none.
    QPoint packedTableCell(int displayColumn, int displayRow) const;
    // The radicals of `kanji` (its decomposition rows) lit in the table; a
    // second call for the same kanji packs them (see KanjiHighlightPlan).
    // True when the cells were lit anew: the caller frames the big kanji.
    bool HighlightRadicalsForKanji(int kanji, const QList<QList<int>>& decomposition);
    // "Locked" in the table's bottom right corner: the packed view stays
    // after a selection though "Restore after selection" is on. Space, while
    // the packed view shows with that item checked, puts it up or takes it away.
    QLabel* LockedLabel = nullptr;
    void ToggleLockedLabel();
    // A point of the packed view as the point of the table it stands for;
    // (-1, -1) off the drawn cells.
    QPointF compressedToTable(const QPointF& p) const;
    // Whether the compressed view draws the table cell (column, row).
    bool compressedShowsCell(int column, int row) const;
    void ResetDigitPanel();
    // Texts of the frame in the interface language.
    void SwitchLanguage();
    // The column-number strips over and under the table. Drawn when one of
    // them is on screen; a hidden table's strips wait for their first show,
    // so a start that does not show the table loads no font for them.
    void DrawDigitPanels();
    bool DigitPanelsPending() const { return m_digitPanelsPending; }
    // The "back to selection" button's text waits while the button is hidden.
    bool TableModeWrapPending() const { return m_tableModeWrapPending; }
    // Scrolls so that row V is in view (above row 26, 51 or the top).
    void ScrollTheMenu(int V);
    // Page Up/Down by 25 rows, Home, End, Up and Down by one row.
    void FormKeyDown(int key);
    // The page arrows: a page of 25 rows up or down within the three
    // stops 0, 25 and 50 rows; a double-click goes to the top or to row 51.
    void ArrowUpClick();
    void ArrowDownClick();
    void ArrowUpDblClick();
    void ArrowDownDblClick();
    // 1 enabled, 2 disabled, 3 enabled with the mark of lit cells beyond
    // the visible rows; other values leave the arrow alone.
    void ModifyArrows(int U, int D);
    int ArrowUpState() const { return m_arrowState[0]; }
    int ArrowDownState() const { return m_arrowState[1]; }
    // A release on a column-number strip (both strips): in editor mode
    // Shift opens the word editor; a right release is the column command
    // (ColumnCommand). x: the strip's own pixels.
    void DigitPanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x);
    // Column n lit whole; from the packed view of that same column, the
    // whole table again with it lit. Packs (folded) when the view is packed
    // or one-click compression is on, except right after leaving its own
    // packed view.
    void HighlightColumn(int n);
    // Ctrl+digit and a right release on the column numbers: column n lit;
    // lit already, packed; packed already, back to the whole table.
    void ColumnCommand(int n);
    // The wheel over the table: one row per event, down for a negative delta.
    void RadicalMenuMouseWheel(int delta);
    std::function<void()> OpenWordEditor;
    void ShowInfoFrame(int column, int row);
    void HideInfoFrame();

    // Width the frame needs for the column of controls, the table and its
    // scroll bar; the table box alone.
    int PreferredWidth() const;
    int TableBoxWidth() const;
    // Height of the table box's horizontal scroll bar as this style draws it.
    int HorizontalBarHeight() const;
    // Filled cells whose glyph came out blank at the last drawing.
    int BlankCells();

    // Points of the canvas: table pixels.
    void canvasPress(QMouseEvent* e);
    void canvasMove(QMouseEvent* e);
    void canvasRelease(QMouseEvent* e);
    void cellPress(int cell, QMouseEvent* e);
    void cellMove(int cell, QMouseEvent* e);
    void cellRelease(int cell, QMouseEvent* e);
    void cellEnter(int cell);

    // The window around the table: the column of search controls left of
    // it, the small buttons above that column, the view and highlighting
    // menus and the table modes.
    TSearchBoxes* SearchBoxes = nullptr;
    search::RadicalWindowLayout Layout;
    QToolButton* HelpButton = nullptr;
    QToolButton* ArrowUp = nullptr;
    QToolButton* ArrowDown = nullptr;
    QToolButton* ViewButton = nullptr;
    QToolButton* HighlightingButton = nullptr;
    QLabel* TableModeLabel = nullptr;
    QPushButton* TableModeOffButton = nullptr;
    QMenu* ViewPopupMenu = nullptr;
    QMenu* vmSelectedCells = nullptr;
    QMenu* vmColumnNumbers = nullptr;
    std::array<QAction*, 10> vmCells{};  // by tag: 3, 4, 5, 6, 8, 9
    QAction* vmCNOnlyOnTop = nullptr;
    QAction* vmCNOnTopAndBottom = nullptr;
    QMenu* HighlightingPopupMenu = nullptr;
    std::map<QString, QAction*> HighlightItems;  // by item name (hlPrimary, ...)
    QMenu* smTableMode = nullptr;              // joins the search settings menu
    std::array<QAction*, 4> ModeItems{};       // by RadicalTableMode
    bool RestoreAfterSearch = false;
    bool ColumnNumbersOnTopAndBottom = false;
    int SmallSelectedCellsChoice = 0;          // the choice last made while the small cells were offered
    bool SmallChoicesOffered = false;

    // Puts the search controls into the column left of the table.
    void SetSearchControls(TSearchBoxes* boxes);
    // The traditional-key mark lies over an empty key cell; its hint.
    bool keyMarkShownIn(int cell) const;
    QString keyMarkHint() const;
    // Places the column, the buttons and the table box for the button size,
    // the "Selected" choice and the frame's height.
    void ReformatMainWindow();
    // A highlighting item by name: a fixed list, a computed set, Compress,
    // Restore.
    void ApplyHighlightItem(const QString& name);
    void ModeSwitch(RadicalTableMode mode);
    // True while none of the four structure lists that bring the mode "Info
    // about a radical" ("Radicals with variants" ...) is in force: their
    // items are all enabled. The mode then is the user's own choice.
    bool ForcedRadInfoMode() const;
    void TableModeOffButtonClick();
    // Column numbers on top only, or on top and bottom.
    void ChangeColumnNumbers(bool topAndBottom);
    // The "Selected" choice from the view menu (empties the cells).
    void SelectedCellsMenuClick(int tag);
    // Texts of the frame's menus and buttons in the interface language.
    void SwitchMenuLanguage();

    // Set by the main window: settings to store and the window's height to
    // follow a change of the strips.
    std::function<void(int tag)> SelectedCellsChoiceChanged;
    std::function<void(bool topAndBottom)> ColumnNumbersChanged;
    std::function<void()> HighlightSettingsChanged;
    // The column does not fit: the window grows to the screen's work area
    // when it can (true), before any control is squeezed.
    std::function<bool()> GrowWindow;
    // The handwriting pad lies over the table: its arrows are left alone.
    std::function<bool()> PadShown;

    // Hint stand-in: the main window's floating radical hint.
    std::function<void(int code, int strokes, const QString& info, const QPoint& global)> ShowRadicalHint;
    // The same hint over a "Selected" cell: there no kana names the radical.
    std::function<void(int code, int strokes, const QString& info, const QPoint& global)> ShowSelectedRadicalHint;
    // While the kana are lit, the kana a radical looks like names it in its hint.
    QString KanaHintOfCode(int code) const;
    std::function<void()> HideHint;
    // Hides the main window's single-word popup: a press on the table closes it.
    std::function<void()> HideSingleWord;
    // Opens a chapter of the help ("table.htm", "highlight.htm"); the Help
    // button and "About highlighting" are enabled once it is given.
    void SetHelp(std::function<void(const QString& chapter)> showChapter);
    // The right panel's pressed button (0 table, 1 pad, 2 flashcards, 3
    // groups, -1 none): the help button's hint and chapter follow it.
    std::function<int()> PressedRightPanelButton;
    void ChangeHelpButtonHint();
    // The five items under "By decomposition mode".
    void EnableDecompositionModeItems(bool on);
    void HelpButtonClick();
    std::function<void(const QString& chapter)> ShowHelpChapter;

protected:
    void resizeEvent(QResizeEvent* e) override;
    // A click on the frame itself hides the floating hint.
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class RadicalTableCanvas;
    void buildWindowControls();
    void wrapTableModeButton();
    void wrapTableModeButtonNow();
    void fitTableModeLabel();
    void checkArrows();
    void drawSelectedCell(int cell);
    void layoutSelectedCells();
    // The inputs of the column's layout, and the part of the frame the
    // window shows (the height the column is fitted to).
    search::RadicalWindowInput layoutInput() const;
    int shownFrameHeight() const;
    // Puts the widgets where Layout says.
    void applyLayout();
    // The "Selected" items the view menu shows for the size, the choice in
    // force checked.
    void offerSelectedChoices();
    void setButtonGeometry(int size);
    void sizeCanvas();
    void refresh();
    void placeDigitPanels();

    int m_buttonSize = 16;
    int m_arrowState[2] = {2, 1};
    int m_blankCells = 0;
    bool m_drawn = false;
    bool m_digitPanelsPending = false;
    bool m_tableModeWrapPending = false;
    bool m_shownRowsFirst = false;
    // Display rows shown or read so far; the layers once the whole table is.
    std::vector<bool> m_rowsDrawn;
    bool m_maskMade = false;
    bool m_firstRowsSaved = false;
    // Pictures of the cells the sheets' files do not keep (their glyphs come
    // from a font), by column * 1000 + row: painted from here, not the font.
    std::map<int, QImage> m_fontCells;
    QRgb m_backgroundColour = 0;
    QRgb m_faceColour = 0;
    // A "Selected" choice from the view menu moves only the controls below
    // the cells; the fitted column around them stays as long as the frame
    // keeps the size (and inputs) it was laid out for.
    struct KeptLayout {
        search::RadicalWindowInput in;
        int shownHeight = 0;
        bool visible = false;
        bool operator==(const KeptLayout&) const = default;
    };
    std::optional<KeptLayout> m_layoutFor;  // what Layout was last laid out for
    bool m_keptChoice = false;                 // Layout holds a menu choice on it
};
