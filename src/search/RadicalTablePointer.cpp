/*
 * Runs press, drag and release as one cycle over shared state: a press records cell, button and
 * modifiers, a move hides or shows the mask or red frame, and a release acts on what is still
 * showing. Dragging off the pressed cell therefore cancels the action. A left release leads to
 * Selection, a right or middle one to HighLight. The Sel handlers look up the table cell of a
 * selected radical, replay the press through MenuImageMouseDown and mostly share its release.
 * Effects on other panels go out through callbacks that may be unset.
 */
#include "search/RadicalTablePointer.h"

#include "data/CodeBook.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "search/RelatedRadicals.h"

#include <cmath>
#include <cstdlib>

namespace {
// Calling an empty std::function throws std::bad_function_call, so the callbacks without a result
// go through this check. Those that return a value are tested where they are used, with a fallback
// value.
template <typename F, typename... A>
void Call(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}
}  // namespace

// Both arguments are kept as references, so the box and the layer must outlive this object.
RadicalTablePointer::RadicalTablePointer(SelectedCellsBox& box, RadicalHighlightLayer& layer)
    : m_box(box), m_layer(layer)
{
}

// Left and right down together are dropped in whichever order they came, because the new button is
// merged with the held ones. The modifier test is for equality: right with Ctrl (4) or Alt (2)
// alone is dropped, right with Shift+Ctrl (5) passes and later selects panel 1 in HighLight.
bool RadicalTablePointer::ignored(int button, int held, int modifiers) const
{
    const int buttons = held | button;
    if ((buttons & PbLeft) && (buttons & PbRight))
        return true;
    if (buttons == PbRight && (modifiers == PmCtrl || modifiers == PmAlt))
        return true;
    return false;
}

// Shift+Ctrl is the one combination that leaves two flags set: 5 gives Shift and Ctrl, while 3, 6
// and 7 all end with the three flags false.
void RadicalTablePointer::setModifierFlags(int modifiers)
{
    ShiftedClick = modifiers & PmShift;
    AltedClick = modifiers & PmAlt;
    ControlledClick = modifiers & PmCtrl;
    // Shift+Alt and Ctrl+Alt count as a plain press.
    if ((ShiftedClick && AltedClick) || (ControlledClick && AltedClick))
        ShiftedClick = AltedClick = ControlledClick = false;
}

// Needs HOR and VER set first. m_maskArmed stays true while a drag has the mask hidden, which lets
// the mask return when the pointer does; MaskVisible alone could not tell that from a press that
// showed no mask.
void RadicalTablePointer::showMask()
{
    const QRect cell = geometry.cellRect(HOR, VER);
    Mask = cell;
    MaskVisible = true;
    m_maskArmed = true;
}

// The far edge is left + width, one pixel beyond QRect::right(): a rectangle at 20 that is 20 wide
// accepts x from 20 to 40.
bool RadicalTablePointer::pointInRect(const QRect& r, double x, double y) const
{
    // Edges included.
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

// An ignored press returns before any state changes, so a second button pressed during a drag
// leaves the first press as it was.
void RadicalTablePointer::MenuImageMouseDown(int button, int held, int modifiers, double x, double y)
{
    if (ignored(button, held, modifiers))
        return;
    m_maskArmed = false;
    m_plainRightPress = false;
    const int X = int(std::nearbyint(x)), Y = int(std::nearbyint(y));
    if (!geometry.clickIsValid(X, Y)) {
        // The table is restored on release, not here; HOR and VER keep the previous cell.
        ShouldBlackAll = true;
        return;
    }
    const int column = geometry.buttonColumn(x, y);
    const int row = geometry.buttonRow(x, y);
    if (radtable::CellCode(column, row) == 0) {
        ShouldBlackAll = true;
        return;
    }
    RadicalClicked = true;
    HOR = column;
    VER = row;
    setModifierFlags(modifiers);
    // ClickWasRight is cleared here and not on release, so it must be reset before the button is
    // examined.
    ClickWasRight = false;
    ClickWasMid = false;
    if (button == PbRight) {
        ClickWasRight = true;
        // Shift+Alt does not match, so it falls to the red frame like a plain right press.
        if (modifiers == PmShift || modifiers == (PmShift | PmCtrl)) {
            showMask();
        } else {
            m_plainRightPress = true;
            DrawRedFrame(HOR, VER);
        }
    } else if (button == PbMiddle) {
        ClickWasMid = true;
        showMask();
    } else if (button == PbLeft) {
        const QString meaning = MeaningText ? MeaningText() : QString();
        // With "-" or "+" in the meaning box no mask is shown or armed, so the release finds
        // MaskVisible false and selects nothing.
        if (meaning != QLatin1String("-") && meaning != QLatin1String("+"))
            showMask();
    }
}

void RadicalTablePointer::MenuImageMouseMove(int held, int modifiers, double x, double y)
{
    if (held != 0 && HOR > 0 && VER > 0 && (RadicalClicked || InfoFrameClicked)) {
        // A right press follows the mask while Shift is held. Once Shift is let go the mask can
        // still be hidden by leaving the cell, but not brought back, since MaskVisible is then
        // false.
        const bool rightPending =
            held == PbRight && (modifiers == PmShift || (modifiers == 0 && MaskVisible));
        if (!ClickWasRight || rightPending) {
            if (InfoFrameClicked)
                MaskVisible = false;
            else if (m_maskArmed)
                MaskVisible = pointInRect(Mask, x, y);
        }
        // Dragging a right press off its cell puts the frame back on the previously framed cell if
        // a highlight is showing; returning to the pressed cell frames that one again.
        // FrameIsMovedBack tells the two states apart, and HighLight does nothing while it is set.
        if (ClickWasRight && !(modifiers & PmShift)) {
            if (pointInRect(RedFrame, x, y)) {
                RedFrameVisible = true;
            } else if (!FrameIsMovedBack) {
                // Must come before DrawRedFrame, which overwrites OldRedFrame when the frame is
                // visible; the cell to go back to would otherwise be lost.
                RedFrameVisible = false;
                if (m_layer.FramedHighlight && HighlightedKanji == 0) {
                    // Taking the inset off gives the corner of the whole cell. The lookups below
                    // add 1 to step from a corner into its cell.
                    TempRedFrame = QPoint(RedFrame.left() - RedFrameInset, RedFrame.top());
                    const QPoint old = OldRedFrame;
                    DrawRedFrame(geometry.buttonColumn(old.x() + 1, old.y() + 1),
                                 geometry.buttonRow(old.x() + 1, old.y() + 1));
                    FrameIsMovedBack = true;
                }
            } else {
                const int p = geometry.pitch();
                if (x > TempRedFrame.x() && x < TempRedFrame.x() + p && y > TempRedFrame.y() &&
                    y < TempRedFrame.y() + p) {
                    // The frame is visible at this point, so DrawRedFrame saves the previous cell
                    // in OldRedFrame again and a second drag off the cell works like the first.
                    DrawRedFrame(geometry.buttonColumn(x, y), geometry.buttonRow(x, y));
                    FrameIsMovedBack = false;
                }
            }
        }
    }
    // The radical hint follows the pointer, with or without a button.
    if (!HintOptionsOn) {
        Call(HideHint);
        return;
    }
    const int X = int(std::nearbyint(x)), Y = int(std::nearbyint(y));
    if (geometry.clickIsValid(X, Y)) {
        const int c = geometry.buttonColumn(x, y), r = geometry.buttonRow(x, y);
        const int code = radtable::CellCode(c, r);
        if (code != 0) {
            // The hint is given a position 30 pixels below the pointer.
            Call(ShowRadicalHint, code, radtable::CellStrokes(c, r), RadicalTableInfo[c][r], x, y + 30);
            return;
        }
    }
    Call(HideHint);
}

void RadicalTablePointer::MenuImageMouseUp(int button, int modifiers, double, double)
{
    // The flags stored by the press decide what happens, so letting go of Shift before the button
    // does not change the action.
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    if (ShouldBlackAll && TableHighlighted)
        m_layer.BlackAll();
    if (!ClickWasRight && !ClickWasMid && MaskVisible)
        Selection();
    // A plain right press has no mask, so it is let through here and HighLight checks the red
    // frame itself.
    if ((ClickWasRight || ClickWasMid) && !ShouldBlackAll && (m_plainRightPress || MaskVisible))
        HighLight();
    // Cleared only after Selection and HighLight, which read the modifier flags, ClickWasMid,
    // FrameIsMovedBack and ShownRow.
    MaskVisible = false;
    m_maskArmed = false;
    m_plainRightPress = false;
    ShouldBlackAll = false;
    FrameIsMovedBack = false;
    RadicalClicked = false;
    ShiftedClick = AltedClick = ControlledClick = false;
    InfoFrameClicked = false;
    ClickWasMid = false;
    ShownRow = 0;
}

// A radical with no table cell takes its strokes from the code book, or 0 when the book does not
// have it either.
int RadicalTablePointer::cellStrokesOrBook(int code) const
{
    const QPoint cell = radtable::ButtonByCode(code);
    if (cell.x() > 0)
        return radtable::CellStrokes(cell.x(), cell.y());
    const CodeBookEntry* e = ShippedCodeBook().byCode(code);
    return e ? e->strokes : 0;
}

// A result of 0 or less from place redraws no cell, but the buttons are still updated. A shown
// locked label keeps the highlighting even when RestoreAfterSelection is on.
void RadicalTablePointer::placeRadical(int code, int strokes, const QString& info)
{
    const int cell = m_box.place(code, strokes, info);
    Call(SelectionStateChanged);
    if (cell > 0)
        Call(SelectedCellChanged, cell);
    const bool locked = LockedLabelShown && LockedLabelShown();
    if (RestoreAfterSelection && TableHighlighted && !locked)
        m_layer.BlackAll();
}

// The sources are tried in order: a pending information panel request, then the pad, then the
// pressed cell. MaybeInstantSearch is called at the end even when no radical was placed.
void RadicalTablePointer::Selection()
{
    if (RadInfoRequestPanel >= 0) {
        const int code = RadInfoPanelCode ? RadInfoPanelCode(RadInfoRequestPanel) : 0;
        const QString info = RadInfoPanelInfo ? RadInfoPanelInfo(RadInfoRequestPanel) : QString();
        SelectedFromOutsideTable = true;
        if (code != 0)
            placeRadical(code, cellStrokesOrBook(code), info);
    } else if (PadSelectionRequest) {
        // The pad's code may be negative; its absolute value is the radical code used for the
        // lookups.
        const int code = std::abs(PadRadicalCode ? PadRadicalCode() : 0);
        const QString info = PadRadicalInfo(code, RadInfoStringByCode ? RadInfoStringByCode(code) : QString());
        SelectedFromOutsideTable = true;
        if (code != 0)
            placeRadical(code, cellStrokesOrBook(code), info);
    } else {
        const int code = radtable::CellCode(HOR, VER);
        const QString info = RadicalTableInfo[HOR][VER];
        if (code == 0) {
            // Nothing was pressed.
        } else if (ShiftedClick || AltedClick || Mode == RadicalTableMode::KanjiToWords) {
            // Shift sends the kanji in every mode, and a plain press does so in KanjiToWords. Alt
            // without Shift ends here with nothing sent, as does a cell whose kanji number is 0.
            const int kanji = CellKanjiNumber(code, info);
            if (kanji > 0 && (ShiftedClick || (Mode == RadicalTableMode::KanjiToWords && !AltedClick)))
                Call(SendImageToPositioning, kanji);
        } else if (ControlledClick || Mode == RadicalTableMode::RadicalsToWords) {
            Call(SetRadical, code);
        } else if (Mode == RadicalTableMode::RadicalInfo) {
            Call(ShowInfoFrame, HOR, VER);
            Call(GiveInfo, 0, HOR, VER);
        } else {
            placeRadical(code, radtable::CellStrokes(HOR, VER), info);
        }
    }
    MaskVisible = false;
    Call(MaybeInstantSearch);
}

// Shift or a middle click asks for radical information, in panel 1 with Ctrl and otherwise in
// panel 0, which alone also gets the info frame. Other clicks set the highlighting, with the
// clicked cell as its new key.
void RadicalTablePointer::HighLight()
{
    const int column = HOR, row = VER;  // no compressed view yet: display cell = table cell
    if (radtable::CellCode(column, row) == 0)
        return;
    if (ShiftedClick || ClickWasMid) {
        const int panel = ControlledClick ? 1 : 0;
        Call(GiveInfo, panel, column, row);
        if (panel == 0) {
            Call(ShowInfoFrame, HOR, VER);
        }
        return;
    }
    if (!((ClickWasRight && RedFrameVisible && !FrameIsMovedBack) || RadInfoRequestPanel >= 0))
        return;
    const bool compressed = m_layer.CompressedShown && m_layer.CompressedShown();
    const bool keyClick = compressed && column == HighlightKeyColumn && row == HighlightKeyRow;
    // A click on the key cell of the full table just compresses the view; the highlighting already
    // belongs to that cell.
    if (!compressed && HOR == HighlightKeyColumn && VER == HighlightKeyRow) {
        Call(m_layer.Compress);
        return;
    }
    // A click on the key cell in the compressed view leaves that view. The highlighting is then
    // rebuilt, and keyClick stops OneClickCompression from compressing it again at once.
    if (keyClick)
        Call(DecompressTable);
    m_layer.GrayAll();
    m_layer.FramedHighlight = true;
    HighlightKeyColumn = column;
    HighlightKeyRow = row;
    m_layer.G(column, row);
    for (const QPoint& cell : radtable::RelatedRadicals().related(column, row))
        m_layer.G(cell.x(), cell.y());
    m_layer.SceneOpen = false;
    m_layer.HighlightedVisible = true;
    // Asked again because DecompressTable may have changed the view since the first test.
    const bool nowCompressed = m_layer.CompressedShown && m_layer.CompressedShown();
    if (nowCompressed || (OneClickCompression && !keyClick) || OneClickCompressionTag == 1) {
        // Clicked in the compressed view, the new key cell is packed onto
        // the display row the click was made on.
        const int sdvig = nowCompressed && ShownRow > 0 ? ShownRow - HighlightKeyRow : 0;
        // A click on display row 5 whose table row is 40 gives 5 - 40 = -35. The fallback Compress
        // takes no shift.
        if (CompressAt)
            CompressAt(sdvig);
        else
            Call(m_layer.Compress);
    } else
        Call(CheckArrows);
}

// An empty cell leaves the present frame untouched. At pitch 20 with no insets the frame is 20
// wide and 19 high.
void RadicalTablePointer::DrawRedFrame(int column, int row)
{
    if (radtable::CellCode(column, row) == 0)
        return;
    // Uses the inset of the frame being replaced, so it has to run before RedFrameInset is set for
    // the new cell.
    if (RedFrameVisible)
        OldRedFrame = QPoint(RedFrame.left() - RedFrameInset, RedFrame.top());
    const radtable::Insets in = radtable::CellInsets(column, row);
    RedFrameInset = in.left;
    const int p = geometry.pitch();
    RedFrame = QRect(geometry.buttonX(column, row) + in.left, geometry.buttonY(column, row), p - in.left - in.right,
                     p - 1);
    RedFrameVisible = true;
    CodeInTheFrame = radtable::CellCode(column, row);
}

void RadicalTablePointer::HideRedFrame() { RedFrameVisible = false; }

// Replays the press on the radical's own table cell, so that mask, frame and flags are set just as
// for a press there.
void RadicalTablePointer::SelMouseDown(int cell, int button, int held, int modifiers)
{
    Call(HideHint);
    if (ignored(button, held, modifiers)) {
        if (!TableHighlighted)
            HideRedFrame();
        return;
    }
    ClickedInSelectionBox = true;
    setModifierFlags(modifiers);
    if (button == PbLeft && modifiers == 0 && Mode == RadicalTableMode::Selection)
        return;  // the release removes the radical
    if (cell < 1 || cell > 9)
        return;
    const QPoint at = radtable::ButtonByCode(SelectedCodes[cell]);
    if (at.x() == 0)
        return;  // a radical from outside the table has no cell to replay on
    HOR = at.x();
    VER = at.y();
    const bool shift = ShiftedClick, alt = AltedClick, ctrl = ControlledClick;
    // An offset of 15 falls within the square of the smallest pitch, 20, and so of 30 and 56 as
    // well.
    MenuImageMouseDown(button, held, modifiers, geometry.buttonX(HOR, VER) + 15, geometry.buttonY(HOR, VER) + 15);
    ShiftedClick = shift;
    AltedClick = alt;
    ControlledClick = ctrl;
    ClickedInSelectionBox = true;
}

// The coordinates belong to the small picture and not to the table, so the pointer is matched to
// the framed or masked cell by radical code. Two selected cells with the same code count as the
// same place.
void RadicalTablePointer::SelMouseMove(int cell, bool onPicture, int held, int modifiers, double x, double y)
{
    // Stays 0 off the picture or for a cell outside 1 to 9, which the tests below take as having
    // left the radical.
    const int c = (onPicture && cell >= 1 && cell <= 9) ? SelectedCodes[cell] : 0;
    if ((held & PbLeft) && (ShiftedClick || AltedClick || ControlledClick) && m_maskArmed) {
        MaskVisible = onPicture && x >= 0 && x <= 18 && y >= 0 && y <= 18;
        return;
    }
    if (held == PbRight && modifiers == 0 && ClickedInSelectionBox) {
        if (c != 0 && c == CodeInTheFrame) {
            RedFrameVisible = true;
        } else if (!FrameIsMovedBack) {
            RedFrameVisible = false;
            if (m_layer.FramedHighlight && HighlightedKanji == 0) {
                TempRedFrame = QPoint(RedFrame.left() - RedFrameInset, RedFrame.top());
                const QPoint old = OldRedFrame;
                DrawRedFrame(geometry.buttonColumn(old.x() + 1, old.y() + 1), geometry.buttonRow(old.x() + 1, old.y() + 1));
                FrameIsMovedBack = true;
                // DrawRedFrame has just set CodeInTheFrame to the earlier cell's code, so the
                // pressed radical's code is recovered from its saved corner. Adding 10 lands in
                // the middle of a cell at pitch 20.
                TempCode = radtable::CellCode(geometry.buttonColumn(TempRedFrame.x() + 10, TempRedFrame.y() + 10),
                                              geometry.buttonRow(TempRedFrame.x() + 10, TempRedFrame.y() + 10));
            }
        } else if (c != 0 && c == TempCode) {
            DrawRedFrame(geometry.buttonColumn(TempRedFrame.x() + 10, TempRedFrame.y() + 10),
                         geometry.buttonRow(TempRedFrame.x() + 10, TempRedFrame.y() + 10));
            FrameIsMovedBack = false;
        }
        return;
    }
    if ((held == PbRight && modifiers == PmShift) || (held == PbMiddle && modifiers == 0)) {
        const int under = radtable::CellCode(geometry.buttonColumn(Mask.left() + 10, Mask.top() + 10),
                                             geometry.buttonRow(Mask.left() + 10, Mask.top() + 10));
        // Mask keeps its rectangle after a release, so the armed flag is needed to rule out a
        // match with an earlier press.
        MaskVisible = m_maskArmed && c != 0 && c == under;
    }
}

void RadicalTablePointer::SelMouseUp(int cell, int button, int modifiers)
{
    ClickedInSelectionBox = false;
    // Alt with Shift or Ctrl becomes 0, in line with setModifierFlags: Shift+Alt (3) on a left
    // release in Selection mode removes the radical, while Alt alone (2) stays 2.
    const int shownMods = (modifiers & PmAlt) && (modifiers & (PmShift | PmCtrl)) ? 0 : modifiers;
    if (button == PbLeft && shownMods == 0 && Mode == RadicalTableMode::Selection) {
        RemoveSelection(cell);
    } else if (button == PbLeft && shownMods == PmAlt) {
        // Alt alone on a selected radical does nothing.
    } else if (button == PbRight || button == PbMiddle || (button == PbLeft && (shownMods & (PmShift | PmCtrl))) ||
               Mode != RadicalTableMode::Selection) {
        const bool wasRight = button == PbRight;
        MenuImageMouseUp(button, modifiers, 0, 0);
        // Scrolls after the release has been handled, so any highlighting or compression is
        // already in place.
        if (wasRight)
            Call(ScrollTheMenu, VER);
    }
    // HighLight reads this tag during the release above, so it is reset afterwards. The flags
    // below are cleared again for the branches that do not pass through MenuImageMouseUp.
    OneClickCompressionTag = 0;
    MaskVisible = false;
    m_maskArmed = false;
    ClickWasMid = false;
    ShiftedClick = AltedClick = ControlledClick = false;
}

// SelMouseUp calls this in Selection mode only, so the second argument of removeOrRestore is false
// from there. Only the lower bound of the cell is checked here.
void RadicalTablePointer::RemoveSelection(int cell)
{
    if (cell < 1)
        return;
    m_box.removeOrRestore(cell, Mode == RadicalTableMode::RadicalInfo);
    Call(SelectedCellChanged, cell);
    Call(SelectionStateChanged);
    Call(MaybeInstantSearch);
}
