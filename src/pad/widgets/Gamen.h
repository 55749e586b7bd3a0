#pragma once
// The pad's canvas.

#include "pad/PadSession.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;
class QPen;

namespace pad {

// The canvas: every stroke drawn as its own layer over the grid.
class TGamen : public QWidget {
    Q_OBJECT
public:
    TGamen(PadSession& session, QWidget* parent);
    bool ShowGrid = true;
    int GridCells = 4;
    int LineWidth = 2;   // of the stroke being drawn; drawn ones keep their own
    bool BlinkHidden = false;
    static QColor HighlightColour(int n);   // the red stroke's blinking phase
    bool ShowCaption = true;    // the large caption before the first stroke
    QString Caption;
    std::function<void()> PenPressed;   // a stroke (or an erasing line) begins
    // The frame's say on a press before it becomes a stroke: true when the
    // frame took it (a right click in a drill, a press refused).
    std::function<bool(QMouseEvent*)> PressTaken;
    std::function<void()> StrokeEnding;   // a stroke that moved is about to be taken
    std::function<void()> Released;       // the left button came up over the canvas
    // All strokes hidden: the grid alone shows (a drill's canvas after input).
    bool StrokesHidden = false;
    // A stroke begun, continued and ended from outside the canvas (the
    // press fell just beside it); positions in the canvas's coordinates.
    bool StartStroke(QPointF p, Qt::KeyboardModifiers mods);
    void ContinueStroke(QPointF p);
    // The pen taken out of the window, or to within 20 of its left, right or
    // bottom edge (50 of its top, the caption's side), ends the stroke: a
    // pen that left the window comes back with the button up.
    static bool NearWindowEdge(QPoint global, const QRect& windowFrame);
    void FinishStroke(QPointF p);

    // The strokes and the grid are painted from a picture drawn once per
    // change (a large drawing would take seconds at every paint otherwise);
    // a change of the grid asks for a new one.
    void InvalidatePicture();
    int PictureBuilds() const { return m_pictureBuilds; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void buildPicture();
    void drawGrid(QPainter& p) const;
    void drawLayer(QPainter& p, const PadLayer& l) const;
    // The pen of the stroke being drawn, or of a drawn one at its own width.
    QPen strokePen(const QColor& c, int width = 0) const;
    bool blinks(size_t layer) const;   // the newest stroke, red: drawn over the picture
    PadSession& m_session;
    QImage m_picture;
    bool m_pictureValid = false;
    int m_pictureBuilds = 0;
};

}  // namespace pad
