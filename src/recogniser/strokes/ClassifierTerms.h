#pragma once
// The words the classifier's rules are written in, bound to the stroke being
// classified (Stroke), its vertex-count copy (N) and the pass (Pass). Only
// the classifier's own sources include this: the rules read like their
// tables (V(2), len(n-1), seg(1), ang(2), dir(3), W(), T().Y ...), and the
// rule tables of ClassifierRules.h run them.
//
// Vertex and segment numbers outside the polyline read the blank slot, as
// the tables' expressions such as V(n-4) on a short stroke expect.

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser::classify {

// The running classification (one at a time, on the main thread).
inline int Stroke = 0;
inline int N = 0;        // the shared vertex-count copy n
inline int Pass = 0;
inline int Bonus = 0;    // vertical bonus of the pass
// How far the last rule's tests got (see Mark) and whether a rule asked the
// cascade to end without a result.
inline int Reached = 0;
inline bool StopCascade = false;

inline TPadElement& Self() { return PadElements[std::clamp(Stroke, 0, ElementCapacity)]; }
inline int Kind() { return Self().Kind; }
inline void SetKind(int k) { Self().Kind = std::uint8_t(k); }

inline PadPoint V(int i)
{
    if (i < 1 || i > MaxPolylineVertices)
        return {};
    return Self().Vertices[i];
}
inline PadPoint Vn() { return V(N); }
inline int len(int i) { return SegmentLength(Stroke, i); }
inline int seg(int i) { return (i >= 1 && i <= SegmentTypeCount) ? Self().SegmentTypes[i] : 0; }
inline double ang(int i) { return (i >= 1 && i <= MaxPolylineVertices) ? AngleAtVertex(Stroke, i) : 0.0; }
inline double dir(int i) { return (i >= 1 && i <= MaxPolylineVertices) ? SegmentAngle(Stroke, i) : 0.0; }
inline int W() { return ElementWidth(Stroke); }
inline int H() { return ElementHeight(Stroke); }
inline int LEN() { return StrokeLength(Stroke); }
inline PadPoint L() { return Self().Leftmost; }
inline PadPoint R() { return Self().Rightmost; }
inline PadPoint T() { return Self().Topmost; }
inline PadPoint B() { return Self().Bottommost; }
inline PadPoint C() { return ElementCentre(Stroke); }
inline int DS() { return DrawingSize; }
inline int DU() { return DrawingUnit; }
inline int FW() { return QuilloFieldWidth; }
inline int FH() { return QuilloFieldHeight; }

inline bool near(int a, int b, int k) { return IsNearBySize(a, b, k); }
inline int dist(const PadPoint& p, const PadPoint& q) { return PointDistance(p, q); }
inline int dint(const PadPoint& p) { return DistanceToStrokeInterior(p, Stroke); }
// NearestStrokePoint of the last dint.
inline PadPoint Nearest() { return NearestStrokePoint; }
inline bool pnear20(const PadPoint& p, const PadPoint& q) { return PointsNear(p, q); }
inline bool pnear(const PadPoint& p, const PadPoint& q) { return PointsNearInStroke(Stroke, p, q); }
inline bool rnear(const PadPoint& p, const PadPoint& q) { return PointsRoughlyNear(p, q); }
inline bool adj(const PadPoint& p, const PadPoint& q) { return PointsAdjacent(p, q); }
inline bool xin(const PadPoint& p, const PadPoint& a, const PadPoint& b, int k) { return XInsideSpan(p, a, b, k); }
inline bool yin(const PadPoint& p, const PadPoint& a, const PadPoint& b, int k) { return YInsideSpan(p, a, b, k); }
inline bool xinE(const PadPoint& p, int k) { return XInsideStroke(p, Stroke, k); }
inline bool yinE(const PadPoint& p, int k) { return YInsideStroke(p, Stroke, k); }
// p inside the box of a and b shrunk by its height / ky and its width / kx.
inline bool inbox(const PadPoint& p, const PadPoint& a, const PadPoint& b, int ky, int kx)
{
    return PointInsideBox(p, a, b, kx, ky);
}
inline bool cross() { return StrokesCross(Stroke, Stroke); }
inline bool cross2() { return StrokesCrossAlt(Stroke, Stroke); }
inline int crossings() { return CrossingCount; }
inline PadPoint X1() { return CrossingPoints[1]; }
inline PadPoint Xk(int k) { return CrossingPoints[std::clamp(k, 1, 10)]; }
inline bool hook(const char* t, const char* s, double f, int m) { return HasHook(Stroke, t, s, f, m); }
inline bool tiny(int k) { return IsTinyElement(Stroke, k); }
inline bool wide() { return IsWideElement(Stroke); }
inline bool tall() { return IsTallElement(Stroke); }
inline bool even(int b, int c) { return SegmentsEvenlySized(Stroke, b, c); }
inline bool loop() { return IsClosedLoop(Stroke); }

// Pattern tests; lead and trail belong to the last successful one.
inline bool P(const char* pattern) { return StrokeMatchesPattern(Stroke, pattern); }
inline int lead() { return PatternLeadSkip; }
inline int trail() { return PatternTrailSkip; }
inline int segidx(int k, const char* letters) { return FindSegmentIndex(Stroke, k, letters); }
inline PadPoint SEGPT(int k, const char* letters)
{
    PadPoint p;
    FindSegmentPoint(Stroke, k, letters, p);
    return p;
}
inline PadPoint trace(const PadPoint& a, const PadPoint& b, char rule)
{
    PadPoint p;
    TraceStrokeFromPoint(Stroke, a, b, rule, p);
    return p;
}

// Notes that a rule's tests held up to its split point k (fallback rows
// name it); always true, so it sits inside a chain of && tests.
inline bool Mark(int k)
{
    Reached = std::max(Reached, k);
    return true;
}
// Ends the running cascade without a result (a rule that says so).
inline bool Stop()
{
    StopCascade = true;
    return false;
}

// Integer division as the tables write it (a / 0 reads 0).
inline int div(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace recogniser::classify
