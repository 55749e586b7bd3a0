#pragma once
// An animated GIF that draws a kanji stroke by stroke: first the whole
// kanji in pale grey, then each stroke growing along its path in red,
// turning black when the next one starts, and the finished kanji held for a
// while at the end. Frames after the first hold only the rectangle that
// changed, so a diagram stays small.

#include "KanjiVgStrokes.h"

#include <QByteArray>

namespace makesod {

struct AnimationStyle {
    int size = 160;              // the picture's side in pixels
    double penWidth = 5.0;       // in pixels
    int frameDelayCs = 4;        // between the frames of one stroke
    int strokePauseCs = 25;      // after each stroke
    int firstFrameCs = 60;       // the grey kanji before the first stroke
    int lastFrameCs = 200;       // the finished kanji
    double unitsPerFrame = 9.0;  // path length (of the 109 square) drawn per frame
};

// Empty when there are no strokes or giflib fails.
QByteArray StrokeOrderGif(const std::vector<Polyline>& strokes, const AnimationStyle& style = {});

}  // namespace makesod
