#pragma once
// Where the input method opens its candidate list for the search and answer
// boxes: just below the box, a little right of its left end, in window
// pixels. Kept apart from the widgets so the arithmetic is tested alone.

#include <QPoint>
#include <QPointF>

namespace focusedbox {

// The boxes by the codes FocusedBoxCode holds.
enum Code : int {
    RadicalReading = 1,
    RadicalMeaning = 2,
    RadicalStrokes = 3,
    WordMeaning = 4,
    WordReading = 5,
    DrillAnswer = 6,
};

// `boxTopLeft` is the box's place in the window and `boxHeight` its height,
// both in program units; `readingBoxHeight` is the height of the radical
// table's reading box, which sets the drop below every box. An unknown code
// takes the window's corner as its box.
QPoint CandidatePoint(int code, QPointF boxTopLeft, double boxHeight, double readingBoxHeight, double workScale);

}  // namespace focusedbox
