#include "mainwindow/FocusedBox.h"

#include "settings/DisplayEnvironment.h"

namespace focusedbox {

QPoint CandidatePoint(int code, QPointF boxTopLeft, double boxHeight, double readingBoxHeight, double workScale)
{
    double x = 0, y = 0;
    if (code >= RadicalReading && code <= DrillAnswer) {
        x = boxTopLeft.x();
        y = boxTopLeft.y();
    }
    // The answer box's list opens further in and lower than the others'.
    if (code == DrillAnswer) {
        x += 26;
        y += 0.6 * boxHeight;
    }
    return QPoint(RoundHalfEven((x + 4) * workScale), RoundHalfEven((y + 0.4 * readingBoxHeight * workScale) * workScale));
}

}  // namespace focusedbox
