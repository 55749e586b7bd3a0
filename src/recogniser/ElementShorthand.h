#pragma once
// Short names for the extreme points and extents of an element, as the
// relation and junction tests write them (Left(a).X, W(a) ...). For use in
// the recogniser's own source files only.

#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <initializer_list>

namespace recogniser::shorthand {

inline const PadPoint& Left(int a) { return El(a).Leftmost; }
inline const PadPoint& Right(int a) { return El(a).Rightmost; }
inline const PadPoint& Top(int a) { return El(a).Topmost; }
inline const PadPoint& Bottom(int a) { return El(a).Bottommost; }
inline int W(int a) { return ElementWidth(a); }
inline int H(int a) { return ElementHeight(a); }
inline int Kind(int a) { return El(a).Kind; }
inline PadPoint Centre(int a) { return ElementCentre(a); }
inline bool near(int u, int v, int d) { return IsNearBySize(u, v, d); }
// Vertex i of a, clamped to the polyline slots.
inline const PadPoint& V(int a, int i) { return El(a).Vertices[std::clamp(i, 1, MaxPolylineVertices)]; }
inline const PadPoint& Vn(int a) { return V(a, El(a).VertexCount); }
// The kind byte itself is one of these (KindInSet also looks at the saved kind).
inline bool KindIs(int a, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), int(El(a).Kind)) != kinds.end();
}
// The rule files' own short names: the drawing unit, an element's first and
// last vertex, and whether a search found an element.
inline int DU() { return DrawingUnit; }
inline const PadPoint& First(int a) { return V(a, 1); }
inline const PadPoint& Last(int a) { return Vn(a); }
inline bool found(int a) { return IsStrokeIndex(a); }
// CrossingPoints[k] within the table (k is CrossingCount in some rules).
inline const PadPoint& CP(int k) { return CrossingPoints[std::clamp(k, 1, 10)]; }
// X-span (P, x, d) and Y-span (P, x, d).
inline bool XSpan(const PadPoint& p, int x, int d) { return XInsideSpan(p, Left(x), Right(x), d); }
inline bool YSpan(const PadPoint& p, int x, int d) { return YInsideSpan(p, Top(x), Bottom(x), d); }


// The code words of an element under the names the rules give them
// (RecogniserState.h: Tags(1..12) are MacroCode .. ShapeTag).
inline int& ElementCode2(int i) { return El(i).Tags(2); }
inline int& ShapeCode(int i) { return El(i).Tags(3); }
inline int& ShapeCode2(int i) { return El(i).Tags(4); }
inline int& ShapeCode3(int i) { return El(i).Tags(5); }
inline int& ShapeCode4(int i) { return El(i).Tags(6); }
inline int& ShapeCode5(int i) { return El(i).Tags(7); }
inline int& NoteCode(int i) { return El(i).Tags(8); }
inline int& NoteCode2(int i) { return El(i).Tags(9); }
inline int& HintCode(int i) { return El(i).Tags(10); }
inline int& TagCode(int i) { return El(i).Tags(11); }
inline int& TagCode2(int i) { return El(i).Tags(12); }
inline int& ShapeHint(int i) { return El(i).LinkCodes().X; }
// The element's extra point k.
inline PadPoint& X(int i, int k) { return El(i).ExtraPoints(k); }

}  // namespace recogniser::shorthand
