/*
 * Measures elements of the shared pad table: spans, distances, lengths, angles and the points
 * along a stroke. Element numbers are resolved through El, so a number outside the table reads the
 * blank element instead of running off the array. The distance and trace functions first turn the
 * stroke into a chain of neighbouring points in the shared StrokeRaster, and the two distance
 * functions leave their closest point in NearestStrokePoint. Both globals are overwritten by the
 * next such call, so a caller must read them at once. Stroke lengths are kept in the element after
 * the first request.
 */
#include "recogniser/ElementGeometry.h"

#include "recogniser/PadStateOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace recogniser {

// The result is a live reference. For a bad number it refers to the one shared blank element, so
// storing through it would change what later bad numbers read.
TPadElement& El(int n)
{
    if (n < 1 || n > ElementCapacity)
        return PadElements[0];
    return PadElements[n];
}

namespace {
double margin(int extent, int d) { return d == 0 ? 0.0 : double(extent) / double(d); }

// Vertex i of element e; (0, 0) outside the polyline slots.
PadPoint vertex(int e, int i)
{
    if (i < 1 || i > MaxPolylineVertices)
        return {};
    return El(e).Vertices[i];
}

// With the usual rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }
}  // namespace

bool IsNearBySize(int a, int b, int d)
{
    if (d == 0)
        return false;
    // The quotient is a whole number and the comparison strict, so a divisor larger than
    // DrawingSize gives tolerance 0 and even equal values fail.
    return std::abs(a - b) < DrawingSize / d;
}

bool PointInsideBox(const PadPoint& p, const PadPoint& q, const PadPoint& r, int wd, int hd)
{
    const int xmin = std::min(q.X, r.X), xmax = std::max(q.X, r.X);
    const int ymin = std::min(q.Y, r.Y), ymax = std::max(q.Y, r.Y);
    const double mx = margin(xmax - xmin, wd), my = margin(ymax - ymin, hd);
    return xmin + mx < p.X && p.X < xmax - mx && ymin + my < p.Y && p.Y < ymax - my;
}

// The ends may come in either order. For a span from 100 to 140, d 10 gives a margin of 4 and
// accepts 105 to 135, while d -5 gives -8 and accepts 93 to 147.
bool XInsideSpan(const PadPoint& p, const PadPoint& q, const PadPoint& r, int d)
{
    const int xmin = std::min(q.X, r.X), xmax = std::max(q.X, r.X);
    const double m = margin(xmax - xmin, d);
    return xmin + m < p.X && p.X < xmax - m;
}

bool XInsideStroke(const PadPoint& p, int e, int d) { return XInsideSpan(p, El(e).Leftmost, El(e).Rightmost, d); }

bool YInsideSpan(const PadPoint& p, const PadPoint& q, const PadPoint& r, int d)
{
    const int ymin = std::min(q.Y, r.Y), ymax = std::max(q.Y, r.Y);
    const double m = margin(ymax - ymin, d);
    return ymin + m < p.Y && p.Y < ymax - m;
}

bool YInsideStroke(const PadPoint& p, int e, int d) { return YInsideSpan(p, El(e).Topmost, El(e).Bottommost, d); }

bool PointsNear(const PadPoint& p, const PadPoint& q) { return IsNearBySize(p.X, q.X, 20) && IsNearBySize(p.Y, q.Y, 20); }

bool PointsNearInStroke(int e, const PadPoint& p, const PadPoint& q)
{
    // The tolerance follows the stroke's larger extent: 43 by 20 gives 8, so differences up to 7
    // pass. Below an extent of 5 it is 0 and no two points are near.
    const int t = std::max(ElementHeight(e), ElementWidth(e)) / 5;
    return std::abs(p.X - q.X) < t && std::abs(p.Y - q.Y) < t;
}

bool PointsAdjacent(const PadPoint& p, const PadPoint& q) { return std::abs(p.X - q.X) < 8 && std::abs(p.Y - q.Y) < 8; }

bool PointsRoughlyNear(const PadPoint& p, const PadPoint& q) { return IsNearBySize(p.X, q.X, 10) && IsNearBySize(p.Y, q.Y, 10); }

bool PointsNearLoosely(const PadPoint& p, const PadPoint& q)
{
    // A wide gap on one axis, up to a seventh of DrawingSize, is accepted only when the other axis
    // is within a twentieth.
    return PointsRoughlyNear(p, q) || (IsNearBySize(p.X, q.X, 20) && IsNearBySize(p.Y, q.Y, 7))
        || (IsNearBySize(p.X, q.X, 7) && IsNearBySize(p.Y, q.Y, 20));
}

bool PointsCoincide(const PadPoint& p, const PadPoint& q) { return std::abs(p.X - q.X) < 2 && std::abs(p.Y - q.Y) < 2; }

// Tests whether vertex i of a touches vertex j of c. The two must be close for the size of both
// strokes, and each must be clearly nearer to the other than the other's neighbouring vertices
// are.
bool EndsMeetLoosely(int a, int i, int c, int j)
{
    auto adjust = [](int e, int& v) {
        const TPadElement& el = El(e);
        // For these kinds with four vertices, a question about vertex 3 is answered with the last
        // vertex instead.
        if ((el.Kind == 19 || el.Kind == 20 || el.Kind == 47 || el.Kind == 48) && el.VertexCount == 4 && v == 3)
            v = 4;
    };
    adjust(a, i);
    adjust(c, j);
    // A two-vertex stroke is judged by its segment. If that segment's type has no length in
    // SegmentLength, the tolerance is 0 and the ends never meet.
    auto tolerance = [](int e) {
        if (El(e).VertexCount == 2)
            return SegmentLength(e, 1) / 4;
        return std::max(ElementHeight(e), ElementWidth(e)) / 4;
    };
    const int t = std::min({tolerance(a), tolerance(c), DrawingSize / 20});
    if (a == c)
        return false;
    const PadPoint v = vertex(a, i), w = vertex(c, j);
    if (std::abs(v.X - w.X) >= t || std::abs(v.Y - w.Y) >= t)
        return false;
    const int d = PointDistance(v, w);
    // With the ends 4 apart, a neighbouring vertex closer than 12 means the touch is along the
    // stroke and not at its end. Vertices without a neighbour on one side skip that check.
    if (i > 1 && PointDistance(vertex(a, i - 1), w) < 3 * d)
        return false;
    if (i < El(a).VertexCount && PointDistance(vertex(a, i + 1), w) < 3 * d)
        return false;
    if (j > 1 && PointDistance(vertex(c, j - 1), v) < 3 * d)
        return false;
    if (j < El(c).VertexCount && PointDistance(vertex(c, j + 1), v) < 3 * d)
        return false;
    return true;
}

// Looks first for a tight meeting: under 6 units on each axis, with the neighbouring vertices more
// than five times as far away. At a distance of 5 they must be over 25 away.
bool EndsMeet(int a, int i, int c, int j)
{
    if (a != c) {
        const PadPoint v = vertex(a, i), w = vertex(c, j);
        if (std::abs(v.X - w.X) < 6 && std::abs(v.Y - w.Y) < 6) {
            const int d = PointDistance(v, w);
            bool apart = true;
            if (i > 1 && !(PointDistance(vertex(a, i - 1), w) > 5 * d))
                apart = false;
            if (j > 1 && !(PointDistance(v, vertex(c, j - 1)) > 5 * d))
                apart = false;
            if (i < El(a).VertexCount && !(PointDistance(vertex(a, i + 1), w) > 5 * d))
                apart = false;
            if (j < El(c).VertexCount && !(PointDistance(v, vertex(c, j + 1)) > 5 * d))
                apart = false;
            if (apart)
                return true;
        }
    }
    // Only elements with consecutive numbers get the looser test as a second chance; the same
    // element twice gives false.
    if (std::abs(c - a) == 1)
        return EndsMeetLoosely(a, i, c, j);
    return false;
}

// The limits are not sorted as in the span tests: unless q is left of r and s above t, no point
// passes.
bool PointBetweenPoints(const PadPoint& p, const PadPoint& q, const PadPoint& r, const PadPoint& s, const PadPoint& t)
{
    return q.X < p.X && p.X < r.X && s.Y < p.Y && p.Y < t.Y;
}

// All four comparisons are strict, so a perfectly flat or upright stroke contains no point.
bool PointInsideStroke(const PadPoint& p, int e)
{
    const TPadElement& el = El(e);
    return el.Leftmost.X < p.X && p.X < el.Rightmost.X && el.Topmost.Y < p.Y && p.Y < el.Bottommost.Y;
}

int PointDistance(const PadPoint& p, const PadPoint& q)
{
    // The subtraction is done in double, so far-apart coordinates cannot overflow an int.
    const double dx = std::abs(double(p.X) - q.X), dy = std::abs(double(p.Y) - q.Y);
    return nearest(std::sqrt(dx * dx + dy * dy));
}

// Returns at most 1000. When nothing is closer than that, NearestStrokePoint keeps its earlier
// value; among equally close points the first along the stroke wins.
int DistanceToStroke(const PadPoint& p, int e)
{
    RasteriseStroke(e, StrokeRaster);
    int best = 1000;
    for (int i = 1; i <= RasterCapacity; ++i) {
        if (i > 1 && StrokeRaster[i].X == OutlineEndX)
            break;
        const int d = PointDistance(p, StrokeRaster[i]);
        if (d < best) {
            best = d;
            NearestStrokePoint = StrokeRaster[i];
        }
    }
    return best;
}

// Leaves out the points near both ends, so that a touch at an end does not count. On a straight
// stroke of length 100 the table has 101 entries and l is 5, so entries 6 to 95 are measured.
int DistanceToStrokeInterior(const PadPoint& p, int e)
{
    RasteriseStroke(e, StrokeRaster);
    const int l = StrokeLength(e) / 20;
    int last = 0;
    while (last < RasterCapacity && StrokeRaster[last + 1].X != OutlineEndX)
        ++last;
    int best = 1000;
    if (last == 0)
        return best;
    int first = last + 1;
    for (int i = 2; i <= last; ++i)
        if (PointDistance(StrokeRaster[i], StrokeRaster[1]) >= l) {
            first = i;
            break;
        }
    int back = 1;
    for (int i = last - 1; i >= 1; --i)
        if (PointDistance(StrokeRaster[i], StrokeRaster[last]) >= l) {
            back = i;
            break;
        }
    // If the two trimmed ends leave nothing between them, only the start is trimmed. A stroke with
    // no point l away from its start gives 1000.
    const int end = first < back ? back - 1 : last;
    for (int i = first; i <= end; ++i) {
        const int d = PointDistance(p, StrokeRaster[i]);
        if (d < best) {
            best = d;
            NearestStrokePoint = StrokeRaster[i];
        }
    }
    return best;
}

bool IsStrokeIndex(int n) { return n >= 1 && n <= PadElementCount; }

bool IsActiveElement(int n)
{
    const int k = El(n).Kind;
    return k != 0 && k != KindUnrecognised && k != KindAbsorbed && k != KindDeleted;
}

// Unlike IsActiveElement, this accepts absorbed elements but insists on a number in use.
bool IsRecognizedElement(int n)
{
    if (!IsStrokeIndex(n))
        return false;
    const int k = El(n).Kind;
    return k != 0 && k != KindUnrecognised && k != KindDeleted;
}

int ElementWidth(int e) { return El(e).Rightmost.X - El(e).Leftmost.X; }
int ElementHeight(int e) { return El(e).Bottommost.Y - El(e).Topmost.Y; }
// Whole-number division, unlike the real margin of the span tests: a width of 39 with d 20 gives
// 1.
int ElementWidthPart(int e, int d) { return d == 0 ? 0 : ElementWidth(e) / d; }
int ElementHeightPart(int e, int d) { return d == 0 ? 0 : ElementHeight(e) / d; }

void ElementCentre(int e, PadPoint& p)
{
    p.X = El(e).Leftmost.X + ElementWidth(e) / 2;
    p.Y = El(e).Topmost.Y + ElementHeight(e) / 2;
}

PadPoint ElementCentre(int e)
{
    PadPoint p;
    ElementCentre(e, p);
    return p;
}

// A square element is neither tall nor wide.
bool IsTallElement(int e) { return ElementHeight(e) > ElementWidth(e); }
bool IsWideElement(int e) { return ElementHeight(e) < ElementWidth(e); }

bool IsTinyElement(int e, int f)
{
    const int w = ElementWidth(e), h = ElementHeight(e);
    return f * w <= QuilloFieldWidth && f * h <= QuilloFieldHeight && w < 20 && h < 20;
}

// A negative CachedLength holds a length already computed. Code that changes OutlinePoints must
// clear it, or the old length keeps coming back. A length of 0 cannot be told from an empty cache
// and is summed again.
int StrokeLength(int e)
{
    TPadElement& el = El(e);
    if (el.CachedLength() < 0)
        return -el.CachedLength();
    int sum = 0;
    for (int i = 1; i < VertexSlotCount; ++i) {
        if (el.OutlinePoints[i].X == OutlineEndX || el.OutlinePoints[i + 1].X == OutlineEndX)
            break;
        sum += PointDistance(el.OutlinePoints[i], el.OutlinePoints[i + 1]);
    }
    // The blank element stands for every bad number, so nothing is stored in it.
    if (&el != &PadElements[0])
        el.CachedLength() = -sum;
    return sum;
}

// Vertical and horizontal segments count only along their own axis: a vertical one from (10, 0) to
// (14, 50) has length 50. Other types apart from the two diagonals give 0.
int SegmentLength(int e, int i)
{
    const TPadElement& el = El(e);
    if (i < 1 || i >= el.VertexCount || i >= MaxPolylineVertices)
        return 0;
    const PadPoint a = el.Vertices[i], b = el.Vertices[i + 1];
    switch (el.SegmentTypes[i]) {
    case SegVertical: return std::abs(b.Y - a.Y);
    case SegHorizontal: return std::abs(b.X - a.X);
    case SegDiagonalDownLeft:
    case SegDiagonalDownRight: return PointDistance(a, b);
    default: return 0;
    }
}

// Segment i here runs from vertex i - 1 to i, so i starts at 2, whereas SegmentLength counts from
// i to i + 1. Drawing the segment the other way gives the same angle.
double SegmentAngle(int e, int i)
{
    const PadPoint v = vertex(e, i - 1), w = vertex(e, i);
    const double a = DirectionAngle(std::abs(w.Y - v.Y), std::abs(w.X - v.X));
    const bool downLeftOrUpRight = (w.Y > v.Y && w.X < v.X) || (w.Y < v.Y && w.X > v.X);
    return downLeftOrUpRight ? 3.1416 - a : a;
}

// Gives the opening between the two segments at vertex i: 3.1416 when the stroke runs straight on,
// 0 when it doubles back on itself. It needs a vertex on both sides of i.
double AngleAtVertex(int e, int i)
{
    const PadPoint p0 = vertex(e, i - 1), p1 = vertex(e, i), p2 = vertex(e, i + 1);
    const int d1x = p1.X - p0.X, d1y = p1.Y - p0.Y, d2x = p2.X - p1.X, d2y = p2.Y - p1.Y;
    const double o = DirectionAngle(std::abs(d1y), std::abs(d1x));
    const double r = DirectionAngle(std::abs(d2y), std::abs(d2x));
    const bool sameX = (d1x > 0 && d2x > 0) || (d1x < 0 && d2x < 0);
    const bool sameY = (d1y > 0 && d2y > 0) || (d1y < 0 && d2y < 0);
    double t;
    if (sameX && sameY)
        t = 3.1416 + o - r;
    else if (sameY)
        t = o + r;
    else if (sameX)
        t = 3.1416 - o - r;
    else
        t = std::fabs(o - r);
    return t > 3.1416 ? 6.2832 - t : t;
}

double StrokeChordAngle(int e)
{
    const TPadElement& el = El(e);
    const PadPoint first = vertex(e, 1), last = vertex(e, el.VertexCount);
    const double a = DirectionAngle(std::abs(last.Y - first.Y), std::abs(last.X - first.X));
    // The lean is taken from the highest and lowest points, not from the first and last vertices
    // that give the angle.
    return el.Topmost.X > el.Bottommost.X ? 3.1416 - a : a;
}

void RasteriseStroke(int e, std::array<PadPoint, RasterCapacity + 1>& table)
{
    // Filling with end marks first lets readers stop at the first mark, whatever a longer stroke
    // left in the table.
    table.fill({OutlineEndX, 0});
    const TPadElement& el = El(e);
    int g = 0;
    while (g < VertexSlotCount && el.OutlinePoints[g + 1].X != OutlineEndX)
        ++g;
    if (g == 0)
        return;
    // The outline may be stored against the vertex order. Walking it backwards then makes the
    // table start at vertex 1.
    const bool backwards = PointsNearInStroke(e, el.OutlinePoints[1], vertex(e, el.VertexCount));
    auto walk = [&](int k) { return backwards ? el.OutlinePoints[g - k] : el.OutlinePoints[k + 1]; };
    int written = 0;
    constexpr int lastEntry = RasterCapacity - 1;   // entry 4000 always stays an end mark
    PadPoint cur = walk(0);
    table[++written] = cur;
    for (int k = 1; k < g && written < lastEntry; ++k) {
        const PadPoint next = walk(k);
        // A repeated point would lead to a division of zero by zero below.
        if (next == cur)
            continue;
        const int dx = next.X - cur.X, dy = next.Y - cur.Y;
        // Steps one unit along the longer axis so the chain has no gaps. From (0, 0) to (4, 2) it
        // adds (1, 0), (2, 1), (3, 2) and (4, 2).
        if (std::abs(dy) <= std::abs(dx)) {
            const double slope = std::fabs(double(dy) / dx);
            const int sx = dx > 0 ? 1 : -1;
            for (int s = 1; s <= std::abs(dx) && written < lastEntry; ++s) {
                const int off = nearest(s * slope);
                table[++written] = {cur.X + sx * s, dy > 0 ? cur.Y + off : cur.Y - off};
            }
        } else {
            const double slope = std::fabs(double(dx) / dy);
            const int sy = dy > 0 ? 1 : -1;
            for (int s = 1; s <= std::abs(dy) && written < lastEntry; ++s) {
                const int off = nearest(s * slope);
                table[++written] = {dx > 0 ? cur.X + off : cur.X - off, cur.Y + sy * s};
            }
        }
        cur = next;
    }
}

// Walks from start towards the stroke's end until it comes within a unit of stop, and puts the
// extreme point for the mode in p. If start is not on the stroke, or no point qualifies, p is
// start.
void TraceStrokeFromPoint(int e, const PadPoint& start, const PadPoint& stop, char mode, PadPoint& p)
{
    RasteriseStroke(e, StrokeRaster);
    p = start;
    int s = 0;
    for (int i = 1; i <= RasterCapacity && StrokeRaster[i].X != OutlineEndX; ++i)
        if (PointsCoincide(StrokeRaster[i], start)) {
            s = i;
            break;
        }
    if (s == 0)
        return;
    const bool atOnce = StrokeRaster[1] == start;
    // These starting values assume coordinates above 0 for B and R and below 10000 for T and L.
    int best = (mode == 'B' || mode == 'R') ? 0 : 10000;
    bool left = false;   // the walk has left the start's neighbourhood
    for (int i = s; i <= RasterCapacity && StrokeRaster[i].X != OutlineEndX; ++i) {
        const PadPoint q = StrokeRaster[i];
        if (!PointsCoincide(q, start))
            left = true;
        const bool tracking = atOnce || left;
        if (!tracking)
            continue;
        // With the stop on the start (a loop), the walk must leave it first.
        if (left && PointsCoincide(q, stop))
            break;
        bool better = false;
        switch (mode) {
        case 'T': better = q.Y < best; if (better) best = q.Y; break;
        case 'L': better = q.X < best; if (better) best = q.X; break;
        case 'B': better = q.Y > best; if (better) best = q.Y; break;
        case 'R': better = q.X > best; if (better) best = q.X; break;
        default: break;
        }
        // The comparisons are strict, so the first of several equally extreme points is kept.
        if (better)
            p = q;
    }
}

}  // namespace recogniser
