#pragma once
// From captured pen points to a stroke element: the polyline with its
// segment types and extreme points, the weeding that simplifies it, and the
// drawing scale that every tolerance is measured against.

namespace recogniser {

// Appends a new element built from PenPoints 1..PenPointCount, weeds it
// (mode 1) and sets its BuilderMark. The caller makes sure a slot is free.
void BuildStrokeFromPenPoints();

// Simplifies the polyline of element e in place. Modes 1 (new stroke), 2, 3,
// 4, 10 and 20 (the classifier's); any other mode does nothing.
void WeedStroke(int e, int mode);

// DrawingSize and DrawingUnit over every element not deleted.
void ComputeDrawingSize();

}  // namespace recogniser
