#pragma once
// Drawing on the real pad in tests: mouse events as a mouse gives them, and
// drawings put together from the fixture files.

#include "pad/DrawingFile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace padtest {

inline void mouse(QWidget* w, QEvent::Type type, QPointF p, Qt::MouseButtons held, Qt::KeyboardModifiers mods,
                  Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QApplication::sendEvent(w, &e);
}

// Press, moves and release as a mouse gives them.
inline void stroke(QWidget* canvas, const std::vector<QPointF>& points, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    mouse(canvas, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, mods);
    for (size_t i = 1; i < points.size(); ++i)
        mouse(canvas, QEvent::MouseMove, points[i], Qt::LeftButton, mods);
    mouse(canvas, QEvent::MouseButtonRelease, points.back(), Qt::NoButton, mods);
}

inline std::vector<QPointF> line(QPointF a, QPointF b, int steps = 12)
{
    std::vector<QPointF> v;
    for (int i = 0; i <= steps; ++i)
        v.push_back(a + (b - a) * (double(i) / steps));
    return v;
}

// The strokes of a fixture drawing (tests/fixtures/wks), each moved into
// `into` (field units) from the whole field it was drawn on.
inline std::vector<std::vector<QPointF>> fixtureStrokes(const QString& name, const QRectF& into)
{
    const pad::DrawingReadResult r = pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + name);
    std::vector<std::vector<QPointF>> strokes;
    if (!r.ok)
        return strokes;
    const double sx = into.width() / r.drawing.fieldWidth;
    const double sy = into.height() / r.drawing.fieldHeight;
    for (const auto& s : r.drawing.strokes) {
        std::vector<QPointF> v;
        for (const auto& p : s)
            v.emplace_back(into.left() + p.X * sx, into.top() + p.Y * sy);
        strokes.push_back(std::move(v));
    }
    return strokes;
}

}  // namespace padtest
