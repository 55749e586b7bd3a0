// One "Selected" cell of the radical table frame.
#include "search/widgets/RadicalTableFrame.h"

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

// Paints one small square of the "Selected" group and passes its mouse events to the frame, which
// decides what they do. Tag goes along with each press, move, release and enter, and also picks
// this cell's entry in SelectedCodes when painting. The one state kept between events is a flag
// that makes a double-click count as a single click.
SelectedCellWidget::SelectedCellWidget(TRM* frame, int index) : QWidget(nullptr), Tag(index), m_frame(frame)
{
    // Without tracking, Qt sends moves only while a button is held, so cellMove would miss plain
    // hovering.
    setMouseTracking(true);
    setFixedSize(20, 20);
}

void SelectedCellWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(ImageClearColor));
    p.setPen(QColor(0xFF808080u));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so 20 by 20 is drawn as
    // 19 by 19 to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (PictureVisible && !Picture.isNull())
        p.drawImage(1, 1, Picture);
    // The traditional-key mark over the key cell: grey as an option, blue
    // as the default (drawn here in place of the key pictures).
    const SelectedCellsBox& box = m_frame->Box;
    // A nonzero code in this cell suppresses the mark, so it never covers a chosen radical.
    if (box.Mark != KeyMark::None && Tag == box.keyCell() && SelectedCodes[Tag] == 0) {
        const QColor c = box.Mark == KeyMark::Blue ? QColor(0xFF4169E1u) : QColor(0xFF909090u);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        // Fractions of the width: at 20 pixels the ring is centred on 7 with radius 3.2, and the
        // shaft runs from 9.2 to 16.
        const double s = width();
        p.drawEllipse(QPointF(s * 0.35, s * 0.35), s * 0.16, s * 0.16);
        p.drawLine(QPointF(s * 0.46, s * 0.46), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.68, s * 0.68), QPointF(s * 0.58, s * 0.78));
    }
}

void SelectedCellWidget::mousePressEvent(QMouseEvent* e) { m_frame->cellPress(Tag, e); }
void SelectedCellWidget::mouseMoveEvent(QMouseEvent* e) { m_frame->cellMove(Tag, e); }
void SelectedCellWidget::mouseReleaseEvent(QMouseEvent* e)
{
    // Cleared as it is used, so only one release is swallowed and the next click reaches the
    // frame.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    m_frame->cellRelease(Tag, e);
}
// As on the table: a double-click takes the radical out once; its second
// release would put it back.
void SelectedCellWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // QWidget's own handler would call mousePressEvent; not calling it keeps the second press from
    // the frame too.
    m_afterDoubleClick = true;
    e->accept();
}
void SelectedCellWidget::enterEvent(QEnterEvent*) { m_frame->cellEnter(Tag); }
void SelectedCellWidget::leaveEvent(QEvent*)
{
    if (m_frame->HideHint)
        m_frame->HideHint();
}
