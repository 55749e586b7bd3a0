// The radical table's drawing surface.
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/RadicalTableScale.h"

#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "toolkit/RadInfoString.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/RelatedRadicals.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "search/HighlightMenu.h"
#include "search/widgets/SearchInputBoxes.h"
#include "data/DataModule.h"

#include <QActionGroup>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

// Canvas ----------------------------------------------------------------------

RadicalTableCanvas::RadicalTableCanvas(TRM* frame) : QWidget(nullptr), m_frame(frame)
{
    // Move events arrive with no button held, so canvasMove also follows a hovering pointer.
    setMouseTracking(true);
    // Qt does not erase the widget before paintEvent, so each paint has to cover the exposed area
    // itself; a gap would keep stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Paints from back to front: ground, button faces, glyphs, highlighting, then the frames, which
// are drawn live so that moving one leaves the layers alone. While the whole table's glyph layer
// is not made, PaintGlyphs also marks the shown rows as drawn, so a paint changes the frame's
// state.
void RadicalTableCanvas::paintEvent(QPaintEvent* e)
{
    TRM& f = *m_frame;
    // The lines the painted area shows (table pixels).
    const int top = int(std::floor(e->rect().top() * Scale()));
    // Exclusive end: rect().bottom() is the last painted row, hence the inner +1, and the outer
    // one is spare. With Scale() 1.5, widget rows 10 to 99 give top 15 and bottom 151.
    const int bottom = int(std::ceil((e->rect().bottom() + 1) * Scale())) + 1;
    QPainter p(this);
    const double s = 1.0 / Scale();
    p.scale(s, s);
    if (f.CompressedMenuShown) {
        p.drawImage(0, 0, f.CompressedImage);
        const radtable::Geometry& g = f.Pointer.geometry;
        // Columns count from 1, so an x of 0 means no cell is marked.
        if (f.CompressedInfoCell.x() > 0) {
            // The 2-wide pen straddles its outline, so an inset of 1 keeps the whole stroke inside
            // the cell: for a cell from 40 to 60 the outline runs from 41 to 59.
            const QRectF cell = QRectF(g.cellRect(f.CompressedInfoCell.x(), f.CompressedInfoCell.y())).adjusted(1, 1, -1, -1);
            p.setPen(Qt::NoPen);
            // Alpha 102 of 255 is 40%, so the glyph stays readable beneath.
            p.setBrush(QColor(0x80, 0, 0, 102));
            p.drawRect(cell);
            p.setPen(QPen(QColor(0xFFB22222u), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
        }
        // Drawn after the info frame, so red wins when both mark one cell.
        if (f.CompressedRedCell.x() > 0) {
            p.setPen(QPen(QColor(Qt::red), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(g.cellRect(f.CompressedRedCell.x(), f.CompressedRedCell.y())).adjusted(1, 1, -1, -1));
        }
        return;
    }
    // The ground is one colour: filled here, not read from its layer.
    p.fillRect(QRect(QPoint(0, 0), f.BackgroundLayer.size()), QColor::fromRgba(f.m_backgroundColour));
    // Without buttons the glyphs stand directly on the ground, whose colour DrawTable picks by
    // this same flag.
    if (f.RadMenuButtonsOn)
        f.PaintButtonFaces(p, top, bottom);
    // The glyph layers stand one margin right of and below the origin of the
    // button layers; every cell position already includes that margin.
    f.PaintGlyphs(p, top, bottom);
    if (f.Layer.HighlightedVisible && !f.Layer.HighlightedImage.isNull())
        p.drawImage(0, 0, f.Layer.HighlightedImage);
    const RadicalTablePointer& ptr = f.Pointer;
    if (ptr.RedFrameVisible) {
        p.setPen(QPen(QColor(Qt::red), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(ptr.RedFrame).adjusted(1, 1, -1, -1));
    }
    if (f.InfoFrameVisible) {
        const QRect cell = ptr.geometry.cellRect(f.InfoFrameCell.x(), f.InfoFrameCell.y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x80, 0, 0, 102));
        p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(0xFFB22222u), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        // The info frame has just covered the red one on this cell, so the red outline is drawn
        // again; the brush is still empty from the step above.
        if (ptr.RedFrameVisible && ptr.RedFrame == cell) {
            p.setPen(QPen(QColor(Qt::red), 2));
            p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        }
    }
    // Last, so its shade and gold border lie over both frames.
    if (ptr.MaskVisible) {
        p.setPen(QPen(QColor(0xFFFFD700u), 2));
        p.setBrush(QColor(0, 0, 0, 102));
        p.drawRect(QRectF(ptr.Mask).adjusted(1, 1, -1, -1));
    }
}

// Positions are passed on in widget pixels, without the painter's scaling.
void RadicalTableCanvas::mousePressEvent(QMouseEvent* e) { m_frame->canvasPress(e); }
void RadicalTableCanvas::mouseMoveEvent(QMouseEvent* e) { m_frame->canvasMove(e); }
void RadicalTableCanvas::mouseReleaseEvent(QMouseEvent* e) { m_frame->canvasRelease(e); }
// The second press of a double-click is no new press (QWidget would replay
// it as one): the radical was chosen by the first click, once.
void RadicalTableCanvas::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
void RadicalTableCanvas::leaveEvent(QEvent*)
{
    // The callback may be unset. Once the pointer has left, no further move would take the hint
    // down.
    if (m_frame->HideHint)
        m_frame->HideHint();
}

// "Selected" cell ---------------------------------------------------------------
