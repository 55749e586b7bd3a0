#pragma once
// Pointer input of the radical table, without widgets: which cell a press
// hits, what a press, a drag and a release do in each table mode and with
// each modifier, the pressed-cell mask and the red frame, the "Selected"
// cells' own pointer handling, and the related-radical highlighting of a
// right click. The frame forwards its mouse events here (positions in table
// pixels, scroll included) and draws what the state says.

#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"

#include <QRect>
#include <QString>

#include <functional>

enum class RadicalTableMode { Selection, RadicalInfo, RadicalsToWords, KanjiToWords };

// Buttons and modifiers as sets of bits.
enum PointerButton : int { PbLeft = 1, PbRight = 2, PbMiddle = 4 };
enum PointerModifier : int { PmShift = 1, PmAlt = 2, PmCtrl = 4 };

class RadicalTablePointer {
public:
    RadicalTablePointer(SelectedCellsBox& box, RadicalHighlightLayer& layer);

    radtable::Geometry geometry{20};
    RadicalTableMode Mode = RadicalTableMode::Selection;

    // Pointer state.
    int HOR = 25, VER = 0;
    // In the compressed view the press is mapped to its table cell; this is
    // the display row it was made on (0 in the full table).
    int ShownRow = 0;
    bool ClickWasRight = false, ClickWasMid = false;
    bool ShiftedClick = false, AltedClick = false, ControlledClick = false;
    bool RadicalClicked = false, InfoFrameClicked = false, ClickedInSelectionBox = false;
    bool ShouldBlackAll = false, FrameIsMovedBack = false;
    int CodeInTheFrame = 0, TempCode = 0;
    QPoint OldRedFrame, TempRedFrame;  // top-left pixels of cells (frame left without inset)
    bool RedFrameVisible = false;
    QRect RedFrame;                    // table pixels
    int RedFrameInset = 0;             // left inset of the framed cell (the frame's Tag)
    bool MaskVisible = false;
    QRect Mask;                        // table pixels
    bool HintOptionsOn = true;         // one of the radical-hint options is checked
    bool RestoreAfterSelection = false;
    bool OneClickCompression = false;
    int OneClickCompressionTag = 0;

    // Act on a press, a move (buttons held) and a release at a table pixel.
    void MenuImageMouseDown(int button, int held, int modifiers, double x, double y);
    void MenuImageMouseMove(int held, int modifiers, double x, double y);
    void MenuImageMouseUp(int button, int modifiers, double x, double y);

    // The "Selected" cells (cell 1..9; x, y inside the cell's picture).
    void SelMouseDown(int cell, int button, int held, int modifiers);
    void SelMouseMove(int cell, bool onPicture, int held, int modifiers, double x, double y);
    void SelMouseUp(int cell, int button, int modifiers);
    void RemoveSelection(int cell);

    // The chosen radical: to the "Selected" cells, the word search or the
    // radical information, as the mode and the modifiers say.
    void Selection();
    // Related-radical highlighting of cell (HOR, VER).
    void HighLight();

    void DrawRedFrame(int column, int row);
    void HideRedFrame();

    // Stand-ins for the panels this table talks to; each does nothing until
    // the window connects it.
    std::function<QString()> MeaningText;                              // the meaning box
    std::function<void(int code, int strokes, const QString& info, double x, double y)> ShowRadicalHint;
    std::function<void()> HideHint;
    std::function<void(int kanji)> SendImageToPositioning;             // word search by positions
    std::function<void(int code)> SetRadical;                          // word search by radical
    std::function<void(int column, int row)> ShowInfoFrame;
    std::function<void(int panel, int column, int row)> GiveInfo;      // radical-information panel
    std::function<int(int panel)> RadInfoPanelCode;                    // the panel's radical
    std::function<QString(int panel)> RadInfoPanelInfo;
    std::function<int()> PadRadicalCode;                               // the pad's chosen radical
    std::function<QString(int code)> RadInfoStringByCode;
    std::function<void(int cell)> SelectedCellChanged;                 // redraw a "Selected" cell
    std::function<void()> SelectionStateChanged;                       // Clear, P, F, Plus buttons
    std::function<void()> MaybeInstantSearch;
    std::function<void(int row)> ScrollTheMenu;
    std::function<void()> CheckArrows;
    // The compressed view with the framed row moved by the given display
    // rows from where it stood; without it the layer's Compress is used.
    std::function<void(int sdvig)> CompressAt;
    // Leaves the compressed view onto the clicked cell (HOR, VER).
    std::function<void()> DecompressTable;
    std::function<bool()> LockedLabelShown;

    SelectedCellsBox& box() { return m_box; }
    RadicalHighlightLayer& layer() { return m_layer; }

private:
    bool ignored(int button, int held, int modifiers) const;
    void setModifierFlags(int modifiers);
    void showMask();
    bool pointInRect(const QRect& r, double x, double y) const;
    void placeRadical(int code, int strokes, const QString& info);
    int cellStrokesOrBook(int code) const;

    SelectedCellsBox& m_box;
    RadicalHighlightLayer& m_layer;
    bool m_maskArmed = false;      // the press showed the mask
    bool m_plainRightPress = false;
};
