// The pad's canvas: the grid and every stroke as its own layer, and the pen.
#include "pad/widgets/QZ.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"
#include "pad/KanaCellText.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pad {

// The canvas.

TGamen::TGamen(PadSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("Gamen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    connect(&m_session, &PadSession::LayersChanged, this, &TGamen::InvalidatePicture);
}

// The colours of highlighted radicals, group 1..7; groups 8 to 10 are black.
QColor TGamen::HighlightColour(int n)
{
    static const QRgb colours[] = {0xFF000000, 0xFFFF00FF, 0xFF0000FF, 0xFF32CD32, 0xFF808000,
                                   0xFFFF0000, 0xFF808080, 0xFF800080};
    return QColor::fromRgba(n >= 1 && n <= 7 ? colours[n] : colours[0]);
}

// The grid: the middle line and, at 16 cells, the quarter lines darker.
void TGamen::drawGrid(QPainter& p) const
{
    if (!ShowGrid || GridCells < 2)
        return;
    const int n = GridCells;
    const int stepX = int(std::lround(width() / double(n)));
    const int stepY = int(std::lround(height() / double(n)));
    for (int i = 1; i < n; ++i) {
        const bool dark = n < 8 || (n > 4 && i == n / 2) || (n > 8 && (i == n / 4 || i == n - n / 4));
        p.setPen(QPen(dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xF0, 0xF0, 0xF0), 1));
        p.drawLine(i * stepX, 1, i * stepX, height() - 1);
        p.drawLine(1, i * stepY, width() - 1, i * stepY);
    }
}

QPen TGamen::strokePen(const QColor& c, int width) const
{
    return QPen(c, width > 0 ? width : LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// One stroke, its points thinned to what shows on the canvas: a point less
// than a pixel from the last one drawn adds nothing but time.
void TGamen::drawLayer(QPainter& p, const PadLayer& l) const
{
    p.setPen(strokePen(l.unrecognised ? QColor(0xFF, 0, 0) : HighlightColour(l.highlight), l.width));
    if (!l.macroLines.empty()) {
        for (const PadSegment& s : l.macroLines)
            p.drawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    if (l.points.empty())
        return;
    if (l.points.size() == 1) {
        p.drawPoint(QPointF(l.points[0].X, l.points[0].Y));
        return;
    }
    QPainterPath path(QPointF(l.points[0].X, l.points[0].Y));
    QPointF last = path.currentPosition();
    for (size_t k = 1; k < l.points.size(); ++k) {
        const QPointF q(l.points[k].X, l.points[k].Y);
        if (k + 1 < l.points.size() && std::abs(q.x() - last.x()) < 1.0 && std::abs(q.y() - last.y()) < 1.0)
            continue;
        path.lineTo(q);
        last = q;
    }
    p.drawPath(path);
}

void TGamen::InvalidatePicture()
{
    m_pictureValid = false;
    update();
}

// The grid and every shown stroke, drawn once into a picture that later
// paints copy; the red stroke that blinks stays out of it.
void TGamen::buildPicture()
{
    const qreal dpr = devicePixelRatioF();
    if (m_picture.size() != size() * dpr)
        m_picture = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(dpr);
    m_picture.fill(Qt::white);
    QPainter p(&m_picture);
    drawGrid(p);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& layers = m_session.Layers();
    for (size_t i = 0; i < layers.size() && !StrokesHidden; ++i)
        if (!layers[i].hidden() && !blinks(i))
            drawLayer(p, layers[i]);
    m_pictureValid = true;
    ++m_pictureBuilds;
}

bool TGamen::blinks(size_t layer) const
{
    const auto& layers = m_session.Layers();
    return layer + 1 == layers.size() && layers[layer].unrecognised && !layers[layer].hidden();
}

void TGamen::paintEvent(QPaintEvent*)
{
    if (!m_pictureValid || m_picture.size() != size() * devicePixelRatioF())
        buildPicture();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
    const auto& layers = m_session.Layers();
    // Every stroke erased shows the caption again, as an empty canvas does.
    const bool empty = m_session.ShownStrokeCount() == 0 && !m_session.PenIsDown();
    if (empty) {
        QFont f = font();
        f.setBold(true);
        f.setItalic(true);
        if (ShowCaption) {
            // The large caption stands on white: the grid shows from the first stroke on.
            p.fillRect(rect(), Qt::white);
            // The name at the top of the band from a tenth to a half of the height.
            f.setPixelSize(32);
            p.setFont(f);
            p.setPen(QColor(0xE8, 0xE8, 0xE8));
            p.drawText(QRect(0, height() / 10, width(), height() * 4 / 10), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("Quillo"));
            f.setItalic(false);
            // As large as fits the canvas.
            int size = 22;
            f.setPixelSize(size);
            while (size > 8 && QFontMetrics(f).horizontalAdvance(Caption) > width() - 20)
                f.setPixelSize(--size);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, Caption);
        } else {
            f.setPixelSize(14);
            p.setFont(f);
            p.setPen(QColor(0xE8, 0xE8, 0xE8));
            p.drawText(rect().adjusted(width() / 30, width() / 30, -width() / 15, 0), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("- Quillo -"));
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (!layers.empty() && blinks(layers.size() - 1) && !BlinkHidden && !StrokesHidden)
        drawLayer(p, layers.back());
    if (m_session.PenIsDown()) {
        const auto& c = m_session.CurrentStroke();
        if (m_session.StraightLineMode() && !c.empty()) {
            p.setPen(strokePen(QColor(0, 0x80, 0)));
            p.drawLine(QPointF(c.front().X, c.front().Y), m_session.StraightLineEnd());
        } else if (!c.empty()) {
            p.setPen(strokePen(m_session.ErasingMode() ? QColor(0xFF, 0, 0) : Qt::black));
            QPainterPath path(QPointF(c.front().X, c.front().Y));
            for (const auto& q : c)
                path.lineTo(q.X, q.Y);
            p.drawPath(path);
        }
    }
}

void TGamen::mousePressEvent(QMouseEvent* e)
{
    if (PressTaken && PressTaken(e))
        return;
    // On a tablet whatever the pen gives draws.
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    StartStroke(e->position(), e->modifiers());
}

bool TGamen::StartStroke(QPointF p, Qt::KeyboardModifiers mods)
{
    // A refused pen-down leaves the window's hints as they are.
    if (m_session.PenDownRefused())
        return false;
    if (PenPressed)
        PenPressed();
    if (!m_session.PenDown(p, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier)))
        return false;
    update();
    return true;
}

void TGamen::mouseMoveEvent(QMouseEvent* e)
{
    ContinueStroke(e->position());
}

void TGamen::ContinueStroke(QPointF p)
{
    if (!m_session.PenIsDown())
        return;
    // Off the canvas the pen draws nothing; back on it, the stroke goes on
    // straight from where it left.
    if (!rect().contains(p.toPoint())) {
        if (NearWindowEdge(mapToGlobal(p.toPoint()), window()->frameGeometry()))
            FinishStroke(p);
        return;
    }
    m_session.PenMove(p);
    update();
}

bool TGamen::NearWindowEdge(QPoint global, const QRect& frame)
{
    return global.x() < frame.left() + 20 || global.x() > frame.left() + frame.width() - 20 ||
           global.y() < frame.top() + 50 || global.y() > frame.top() + frame.height() - 20;
}

void TGamen::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    if (Released)
        Released();
    // The release may lie outside the canvas: it still ends the stroke.
    FinishStroke(e->position());
}

void TGamen::FinishStroke(QPointF p)
{
    if (!m_session.PenIsDown())
        return;
    const auto& c = m_session.CurrentStroke();
    const auto at = [](QPointF q) { return QPoint(int(std::lround(q.x())), int(std::lround(q.y()))); };
    // Released off the canvas, the stroke ends where it left it.
    const bool onCanvas = rect().contains(p.toPoint());
    const QPointF end = onCanvas ? p : m_session.StraightLineMode() ? m_session.StraightLineEnd() : QPointF(-1, -1);
    bool moved = !c.empty() && end.x() >= 0 && at(end) != QPoint(c.front().X, c.front().Y);
    for (const auto& q : c)
        moved = moved || q.X != c.front().X || q.Y != c.front().Y;
    if (moved && StrokeEnding)
        StrokeEnding();
    if (onCanvas)
        m_session.PenUp(p);
    else
        m_session.PenLeave();
    update();
}

}  // namespace pad
