#pragma once
// Points, spans, distances, extents and lengths of elements: the measures
// the classifier and every rule set compare with. Tolerances are fractions
// of DrawingSize; div truncates toward zero; a margin a / b is a real
// number (0 when b is 0, negative divisors widen the span); comparisons are
// strict unless the name says otherwise.

#include "recogniser/RecogniserState.h"

namespace recogniser {

// Element n, or the blank element 0 for a number outside the table.
TPadElement& El(int n);

bool IsNearBySize(int a, int b, int d);
bool PointInsideBox(const PadPoint& p, const PadPoint& q, const PadPoint& r, int wd, int hd);
bool XInsideSpan(const PadPoint& p, const PadPoint& q, const PadPoint& r, int d);
bool XInsideStroke(const PadPoint& p, int e, int d);
bool YInsideSpan(const PadPoint& p, const PadPoint& q, const PadPoint& r, int d);
bool YInsideStroke(const PadPoint& p, int e, int d);
bool PointsNear(const PadPoint& p, const PadPoint& q);
bool PointsNearInStroke(int e, const PadPoint& p, const PadPoint& q);
bool PointsAdjacent(const PadPoint& p, const PadPoint& q);
bool PointsRoughlyNear(const PadPoint& p, const PadPoint& q);
bool PointsNearLoosely(const PadPoint& p, const PadPoint& q);
bool PointsCoincide(const PadPoint& p, const PadPoint& q);
bool EndsMeetLoosely(int a, int i, int c, int j);
bool EndsMeet(int a, int i, int c, int j);
bool PointBetweenPoints(const PadPoint& p, const PadPoint& q, const PadPoint& r, const PadPoint& s, const PadPoint& t);
bool PointInsideStroke(const PadPoint& p, int e);
int PointDistance(const PadPoint& p, const PadPoint& q);
int DistanceToStroke(const PadPoint& p, int e);
int DistanceToStrokeInterior(const PadPoint& p, int e);
bool IsStrokeIndex(int n);
bool IsActiveElement(int n);
bool IsRecognizedElement(int n);
int ElementWidth(int e);
int ElementHeight(int e);
int ElementWidthPart(int e, int d);
int ElementHeightPart(int e, int d);
void ElementCentre(int e, PadPoint& p);
PadPoint ElementCentre(int e);
bool IsTallElement(int e);
bool IsWideElement(int e);
bool IsTinyElement(int e, int f);
int StrokeLength(int e);
int SegmentLength(int e, int i);
double SegmentAngle(int e, int i);
double AngleAtVertex(int e, int i);
double StrokeChordAngle(int e);
// table: entries 1..4000 of a raster table.
void RasteriseStroke(int e, std::array<PadPoint, RasterCapacity + 1>& table);
void TraceStrokeFromPoint(int e, const PadPoint& start, const PadPoint& stop, char mode, PadPoint& p);

}  // namespace recogniser
