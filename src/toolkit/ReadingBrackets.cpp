/*
 * Draws one bracket at the running x, moves x past it and returns the full-width form for a text
 * copy. Without a painter the helpers draw nothing while the x steps still run, so measuring and
 * painting advance alike. The painter's state is saved before the pen changes and restored at the
 * end.
 */
#include "toolkit/ReadingBrackets.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

#include <cmath>

namespace {

// An arc of the ellipse with radii (rx, ry) centred at (cx, cy), from the
// angle `from` sweeping `span` degrees, both measured clockwise on screen
// from the right-hand direction.
void arc(QPainter* painter, double cx, double cy, double rx, double ry, double from, double span) {
    // QPainter takes arc angles in sixteenths of a degree and counts them counter-clockwise, hence
    // the factor 16 and both minus signs.
    if (painter)
        painter->drawArc(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), int(std::lround(-from * 16)),
                         int(std::lround(-span * 16)));
}

void line(QPainter* painter, int x1, int y1, int x2, int y2) {
    if (painter) painter->drawLine(x1, y1, x2, y2);
}

}  // namespace

QString PaintReadingBracket(QPainter* painter, QChar bracket, int& x, int y, double h, QRgb colour,
                            double thickness) {
    const bool squareOpen = bracket == u'[' || bracket == QChar(0x3010);
    const bool squareClose = bracket == u']' || bracket == QChar(0x3011);
    const bool round = bracket == u'(' || bracket == u')';
    if (!squareOpen && !squareClose && !round) return {};
    if (painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, round);
        painter->setPen(QPen(QColor::fromRgba(colour), thickness > 1 ? thickness : 1));
        painter->setBrush(Qt::NoBrush);
    }
    const int top = y - 1;
    const int bottom = int(std::lround(y + h + 1));
    QString plain;
    if (squareOpen) {
        x += 2;
        line(painter, x, top, x, bottom);
        line(painter, x, top, x + 3, top);
        line(painter, x, bottom, x + 3, bottom);
        x += 3;
        plain = QStringLiteral("【");
    } else if (squareClose) {
        x -= 1;
        line(painter, x, top, x + 3, top);
        line(painter, x, bottom, x + 3, bottom);
        line(painter, x + 3, top, x + 3, bottom);
        x += 8;
        plain = QStringLiteral("】");
    } else if (bracket == u'(') {
        x += 6;
        // Sweeping 160 degrees from 100 ends at 260, the left side of the ellipse. Tall glyphs
        // then pull x back: at h = 40 by 5, leaving a net advance of 1 instead of 6.
        arc(painter, x, y + h / 2, h / 4, h / 2 + 2, 100, 160);
        if (h > 20) x -= int(std::lround((h - 20) / 4));
        plain = QStringLiteral("（");
    } else {
        // Starting at 280 the same sweep covers the right side. The centre moves left as glyphs
        // grow: x - 3 at h = 19, x - 5 at h = 29.
        arc(painter, double(x - 3 - std::lround((h - 19) / 5)), y + h / 2, h / 4, h / 2 + 2, 280, 160);
        x += 4;
        plain = QStringLiteral("）");
    }
    if (painter) painter->restore();
    return plain;
}
