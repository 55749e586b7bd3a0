/*
 * Reverses a whole stroke when its vertex order runs against the wanted direction. OrientStroke
 * judges by geometry and direction patterns, while NormalizeStrokeDirection goes by the Kind and
 * so needs it to be assigned first. Both leave a stroke without vertices alone. Y grows downward,
 * so a smaller Y is higher on the pad.
 */
#include "recogniser/strokes/StrokeDirection.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"

#include <algorithm>
#include <cstring>

namespace recogniser {

namespace {
bool isTurnBackPair(const char* p)
{
    return std::strncmp(p, "LR", 2) == 0 || std::strncmp(p, "RL", 2) == 0 || std::strncmp(p, "UD", 2) == 0
        || std::strncmp(p, "DU", 2) == 0;
}

PadPoint firstVertex(const TPadElement& el) { return el.Vertices[1]; }
// Vertices count from 1, and the clamp keeps the index inside the array whatever VertexCount
// holds.
PadPoint lastVertex(const TPadElement& el) { return el.Vertices[std::clamp(el.VertexCount, 1, MaxPolylineVertices)]; }
}  // namespace

void OrientStroke(int e)
{
    TPadElement& el = El(e);
    if (el.VertexCount < 1)
        return;
    char d[MaxPolylineVertices + 1];
    const int len = StrokeDirectionsInto(e, d);
    // A stroke that turns straight back at an end stays as drawn.
    if (len >= 2 && (isTurnBackPair(d) || isTurnBackPair(d + len - 2)))
        return;
    const PadPoint v1 = firstVertex(el), vn = lastVertex(el);
    const int w = ElementWidth(e), h = ElementHeight(e);

    // Rule A: drawn right to left.
    bool ruleA = vn.X < v1.X && 2 * w > h && w < 2 * (v1.X - vn.X);
    // Rule A needs a net leftward travel of more than half the width: with w 100, going from X 90
    // to 30 qualifies (100 < 120), going to 40 does not.
    if (ruleA) {
        const bool loopedFullHeight = len >= 6 && v1.Y < el.Topmost.Y + h / 7 && vn.Y > el.Bottommost.Y - h / 7
            && StrokesCross(e, e);
        if (loopedFullHeight)
            ruleA = false;
    }
    if (ruleA) {
        // A matching pattern only cancels rule A; rule B is still tried afterwards.
        for (const char* p : {"dAREU", "DHLWu", "wLHdADHLWu", "0aeRHRH"})
            if (StrokeMatchesPattern(e, p)) {
                ruleA = false;
                break;
            }
    }
    if (ruleA) {
        ReverseStroke(e);
        return;
    }
    // Rule B: drawn upward.
    if (vn.Y < v1.Y && (v1.Y - vn.Y) > 0.75 * h && IsTallElement(e) && !StrokeMatchesPattern(e, "eUeRa-dh"))
        ReverseStroke(e);
}

void NormalizeStrokeDirection(int e)
{
    TPadElement& el = El(e);
    if (el.VertexCount < 1)
        return;
    const PadPoint v1 = firstVertex(el), vn = lastVertex(el);
    switch (el.Kind) {
    case 1: case 3: case 4: case 5: case 9: case 16: case 37: case 41: case 42: case 44: case 45: case 53:
    case 57: case 61: case 68: case 69: case 71: case 79: case 92: case 93: case 94: case 95: case 98:
    case 141: case 142:
        // These kinds run top to bottom, the next group left to right; equal coordinates change
        // nothing.
        if (vn.Y < v1.Y)
            ReverseStroke(e);
        break;
    case 2: case 19: case 20: case 23: case 26: case 32: case 33: case 34: case 40: case 43: case 47: case 48:
    case 62: case 73: case 74: case 77: case 83:
        if (vn.X < v1.X)
            ReverseStroke(e);
        break;
    case 54: case 55: case 56:
        // Here the ends do not matter: a down-left diagonal among the first two segments keeps the
        // order as it is.
        if (el.SegmentTypes[1] != SegDiagonalDownLeft && el.SegmentTypes[2] != SegDiagonalDownLeft)
            ReverseStroke(e);
        break;
    default:
        break;
    }
}

}  // namespace recogniser
