/*
 * Turns the recorded pen points into a polyline element and thins that polyline in steps.
 * BuildStrokeFromPenPoints() classes each pen step by direction, adds a vertex where the direction
 * changes, and finishes with the fine weeding of mode 1. WeedStroke() runs fixed sequences of
 * Weeder steps, which mark vertices, compact the arrays and retype the segments; higher modes up
 * to 4 accept sharper bends as removable. ComputeDrawingSize() measures the elements that are not
 * deleted, and its DrawingSize in turn limits which zigzags may be dropped. Vertices, segments and
 * pen points are counted from 1.
 */
#include "recogniser/strokes/StrokeCompletion.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace recogniser {

namespace {

// Class of the step from pen point i (1 down, 2 up, 3 left, 4 right, 5
// down-left, 6 down-right, 7 up-left, 8 up-right, 9 end). A one-pixel axis
// step followed by a one-pixel step on the other axis is one diagonal step:
// i then moves on to the middle point of the jog.
int StepClass(int& i, int count, int previous)
{
    // Class 9 differs from the class of any real step, so the last pen point becomes a vertex even
    // when the direction did not change.
    if (i >= count)
        return 9;
    const PadPoint c = PenPoints[i], n = PenPoints[i + 1];
    // The point after next is looked at only when it exists, so a jog is never read past the end
    // of the stroke.
    const bool hasA = i + 1 < count;
    const PadPoint a = hasA ? PenPoints[i + 2] : PadPoint{};
    auto aIs = [&](int x, int y) { return hasA && a.X == x && a.Y == y; };
    if (n.X != c.X && n.Y != c.Y) {
        if (n.X > c.X)
            return n.Y > c.Y ? 6 : 8;
        return n.Y > c.Y ? 5 : 7;
    }
    if (n.Y == c.Y && n.X > c.X) {
        if (n.X > c.X + 1)
            return 4;
        // From (10,10) by (11,10) to (11,11) is one down-right step. Moving i to the middle point
        // lets the caller's own increment land on the end of the jog.
        if (aIs(c.X + 1, c.Y + 1)) { ++i; return 6; }
        if (aIs(c.X + 1, c.Y - 1)) { ++i; return 8; }
        return 4;
    }
    if (n.Y == c.Y && n.X < c.X) {
        if (n.X < c.X - 1)
            return 3;
        if (aIs(c.X - 1, c.Y + 1)) { ++i; return 5; }
        if (aIs(c.X - 1, c.Y - 1)) { ++i; return 7; }
        return 3;
    }
    if (n.X == c.X && n.Y < c.Y) {
        if (n.Y < c.Y - 1)
            return 2;
        if (aIs(c.X + 1, c.Y - 1)) { ++i; return 8; }
        if (aIs(c.X - 1, c.Y - 1)) { ++i; return 7; }
        return 2;
    }
    if (n.X == c.X && n.Y > c.Y) {
        if (n.Y > c.Y + 1)
            return 1;
        if (aIs(c.X + 1, c.Y + 1)) { ++i; return 6; }
        if (aIs(c.X - 1, c.Y + 1)) { ++i; return 5; }
        return 1;
    }
    // Repeating the previous class keeps a resting pen from creating a vertex.
    return previous;   // no movement
}

std::uint8_t typeOfClass(int c)
{
    // Opposite directions share a type: down-left and up-right lie on the same slant. A type alone
    // therefore does not tell which way the pen moved.
    switch (c) {
    case 1: case 2: return SegVertical;
    case 3: case 4: return SegHorizontal;
    case 5: case 8: return SegDiagonalDownLeft;
    case 6: case 7: return SegDiagonalDownRight;
    default: return 0;
    }
}

// ---- weeding ----

struct Weeder {
    int e;
    int mode;
    TPadElement& el;
    std::array<bool, VertexSlotCount + 1> flag{};

    int n() const { return el.VertexCount; }
    int x(int i) const { return el.Vertices[i].X; }
    int y(int i) const { return el.Vertices[i].Y; }
    // Returns 0 outside the type slots, which is neither axis nor diagonal, so the steps below can
    // look at neighbours near the ends.
    int T(int i) const { return (i >= 1 && i <= SegmentTypeCount) ? el.SegmentTypes[i] : 0; }
    int L(int i) const { return SegmentLength(e, i); }
    double A(int i) const { return AngleAtVertex(e, i); }
    double S(int i) const { return SegmentAngle(e, i + 1); }
    bool same(int i, int j) const { return SegmentsRunAlike(e, i, e, j); }
    static bool axis(int t) { return t == 1 || t == 2; }
    static bool diagonal(int t) { return t == 3 || t == 4; }
    void mark(int i)
    {
        if (i >= 1 && i <= VertexSlotCount)
            flag[i] = true;
    }

    // Compacts vertices and types in place and clears the flags, so each step starts fresh. A
    // segment that now spans a removed vertex keeps its old type until retypeSegments() runs,
    // which is why the sequences call that so often.
    void removeFlagged()
    {
        const int old = n();
        int kept = 0;
        for (int i = 1; i <= old; ++i) {
            if (flag[i])
                continue;
            ++kept;
            el.Vertices[kept] = el.Vertices[i];
            el.SegmentTypes[kept] = el.SegmentTypes[i];
        }
        // Each kept vertex keeps its own type, the last one too; only the
        // vertex slots after the new count are cleared.
        for (int i = kept + 1; i <= old; ++i)
            el.Vertices[i] = {0, 0};
        el.VertexCount = kept;
        flag.fill(false);
    }

    void dropZeroSegments()
    {
        for (int i = 1; i <= n() - 1; ++i)
            if (L(i) == 0)
                mark(i);
        removeFlagged();
    }

    void retypeSegments(int r)
    {
        for (int i = 1; i <= n() - 1; ++i) {
            const int dx = x(i + 1) - x(i), dy = y(i + 1) - y(i);
            const int ax = std::abs(dx), ay = std::abs(dy);
            std::uint8_t t;
            if (dx == 0)
                t = 1;
            else if (dy == 0)
                t = 2;
            else if (ay >= ax && ay / ax >= r)
                t = 1;
            else if (ay < ax && ax / ay >= r)
                t = 2;
            else
                t = ((dx > 0) == (dy > 0)) ? 4 : 3;
            el.SegmentTypes[i] = t;
        }
    }

    void joinStraightRuns()
    {
        for (int i = 2; i <= n() - 1; ++i)
            if (same(i - 1, i))
                mark(i);
        removeFlagged();
    }

    void smoothAxisSteps()
    {
        for (int i = 2; i <= n() - 2; ++i) {
            const bool axisPair = (T(i) == 1 && T(i + 1) == 2) || (T(i) == 2 && T(i + 1) == 1);
            // Smooths a staircase beside a diagonal: a short horizontal and vertical pair loses
            // its corner and takes the diagonal's type. The new type is visible at the next i, so
            // a run of such steps is absorbed in one sweep.
            if (axisPair && (diagonal(T(i - 1)) || diagonal(T(i + 2))) && L(i) < 5 && L(i + 1) < 5) {
                mark(i + 1);
                el.SegmentTypes[i] = std::uint8_t(diagonal(T(i - 1)) ? T(i - 1) : T(i + 2));
            }
        }
        removeFlagged();
    }

    // Removes one end of each segment shorter than m, normally the vertex with the larger angle,
    // so the sharper corner survives. The first and last points are never marked. The counter
    // tracks consecutive short segments; after more than four, a neighbour over ten times longer
    // decides instead.
    void dropShortSegments(int m)
    {
        const int count = n();
        int counter = 0;
        for (int i = 1; i <= count - 2; ++i) {
            if (L(i) >= m) {
                counter = 0;
                continue;
            }
            if (i > 1 && counter > 4 && L(i - 1) < m && 10 * L(i - 1) < L(i + 1))
                mark(i);
            else if (counter > 4 && L(i + 1) < m && 10 * L(i + 1) < L(i - 1))
                mark(i + 1);
            else if (i > 1)
                mark(A(i + 1) < A(i) ? i : i + 1);
            else
                mark(2);
            ++counter;
        }
        // The last segment is outside the loop; its start is dropped so that the stroke keeps its
        // true end point.
        if (count > 2 && L(count - 1) < m)
            mark(count - 1);
        removeFlagged();
    }

    // Removes a short kink between two segments that run alike by dropping both of its ends. Mode
    // 2 allows a larger difference in angle between the outer segments, but asks for blunter
    // corners when it relies on long sides.
    void dropZigzags(int k)
    {
        const double t = mode == 2 ? 0.7 : 0.5;
        const int count = n();
        for (int i = 2; i <= count - 1; ++i) {
            // A middle segment under 10 needs only half the factor. With k at 4, a kink of 8 goes
            // when its sides total more than 16, while one of 12 needs more than 48.
            const int kk = L(i) < 10 ? k / 2 : k;
            bool flagged = false;
            const bool mixed = (axis(T(i - 1)) && diagonal(T(i))) || (diagonal(T(i - 1)) && axis(T(i)));
            if (same(i - 1, i + 1) && mixed && !flag[i]) {
                // Keeps a slant, flat, slant figure of 5 to 7 vertices when its flat part is over
                // 10 long and more than a third of the slant before it.
                const bool exception = count >= 5 && count <= 7 && i > 2 && i < count && T(i - 1) == 3 && T(i) == 2
                    && T(i + 1) == 3 && x(i + 1) > x(i - 2) && L(i) > 10 && 3 * L(i) > L(i - 1);
                if (!exception) {
                    const bool longSides = L(i - 1) + L(i + 1) > kk * L(i) && (mode != 2 || (A(i) >= 2.4 && A(i + 1) >= 2.4));
                    const bool flat = A(i) > 2.8 && A(i + 1) > 2.8;
                    if ((longSides || flat) && std::abs(S(i - 1) - S(i + 1)) < t) {
                        mark(i);
                        mark(i + 1);
                        flagged = true;
                    }
                }
            }
            // Second chance for a diagonal kink in an axis line: the outer ends must line up at 7
            // to 1 or better. The equality test comes first and also prevents a division by zero.
            if (!flagged && axis(T(i - 1)) && same(i + 1, i - 1) && diagonal(T(i)) && !flag[i]) {
                bool lineUp = false;
                const int dx = std::abs(x(i + 2) - x(i - 1)), dy = std::abs(y(i + 2) - y(i - 1));
                if (T(i - 1) == 1)
                    lineUp = x(i - 1) == x(i + 2) || dy / dx >= 7;
                else
                    lineUp = y(i - 1) == y(i + 2) || dx / dy >= 7;
                // The kink must also be small for the whole drawing: with DrawingSize at 300,
                // shorter than 20.
                if (lineUp && L(i - 1) + L(i + 1) > L(i) && L(i) < DrawingSize / 15) {
                    mark(i);
                    mark(i + 1);
                }
            }
        }
        removeFlagged();
    }

    static bool ratioAtLeast(int a, int b, double r)
    {
        if (b == 0)
            return a > 0;   // a zero-length neighbour counts as far shorter
        return double(a) / double(b) >= r;
    }

    // Removes a blunt joint between an axis segment and a diagonal when one of them is at least r
    // times as long as the other. With r at 1 the lengths hardly matter and the angle decides.
    void dropFlatJoints(double r, double angle)
    {
        const int count = n();
        for (int i = 2; i <= count - 1; ++i) {
            // After a removal the next vertex is left for a later call, because its angle and
            // lengths were measured against the vertex just marked.
            if (flag[i - 1])
                continue;
            const bool mixed = (axis(T(i - 1)) && diagonal(T(i))) || (diagonal(T(i - 1)) && axis(T(i)));
            if (!mixed || !(A(i) > angle))
                continue;
            if (!(ratioAtLeast(L(i - 1), L(i), r) || ratioAtLeast(L(i), L(i - 1), r)))
                continue;
            // The two mild modes keep a down-left tail after a vertical, and a matching slant
            // before one, however blunt the joint is. The other modes may remove them.
            if (mode == 1 || mode == 2) {
                if (i == count - 1 && T(count - 2) == 1 && T(count - 1) == 3 && y(count - 1) > y(count - 2))
                    continue;
                if (i == 2 && T(1) == 3 && T(2) == 1 && y(2) > y(1))
                    continue;
            }
            mark(i);
        }
        removeFlagged();
    }

    void joinSameTypeRuns()
    {
        for (int i = 1; i <= n() - 2; ++i)
            if (T(i) == T(i + 1))
                mark(L(i) < L(i + 1) ? i : i + 1);
        removeFlagged();
    }

    void trimSkippedEnds()
    {
        const int count = n();
        if (count > 2) {
            // With 7 vertices, a lead skip of 1 and a trail skip of 2, vertices 2, 5 and 6 go and
            // 1, 3, 4 and 7 remain.
            for (int i = 2; i <= PatternLeadSkip + 1 && i <= count; ++i)
                mark(i);
            for (int i = std::max(1, count - PatternTrailSkip); i <= count - 1; ++i)
                mark(i);
        }
        removeFlagged();
    }

    // Asked again before each group of mode 10, so weeding stops as soon as one of these kinds is
    // down to the vertices it needs.
    bool weedingTenApplies() const
    {
        if (mode != 10)
            return false;
        const int k = el.Kind;
        if ((k == 19 || k == 20 || k == 47 || k == 48) && n() <= 3)
            return false;
        if ((k == 23 || k == 26 || k == 40 || k == 41 || k == 42 || k == 43 || k == 73 || k == 74) && n() <= 4)
            return false;
        return true;
    }
};

}  // namespace

void WeedStroke(int e, int mode)
{
    if (e < 1 || e > ElementCapacity)
        return;
    Weeder w{e, mode, PadElements[e]};
    if (w.el.VertexCount < 1)
        return;
    if (mode == 1) {
        w.dropZeroSegments();
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.smoothAxisSteps();
        w.joinStraightRuns();
        w.smoothAxisSteps();
        w.joinStraightRuns();
        w.dropShortSegments(4);
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.dropZigzags(4);
        w.dropShortSegments(4);
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.retypeSegments(6);
        // The flat-joint calls of this mode trade angle against length: 2.9 needs a ratio of 3,
        // while the sharper 2.3 needs 30.
        w.dropFlatJoints(3, 2.9);
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.dropZigzags(4);
        w.retypeSegments(6);
        w.dropFlatJoints(15, 2.7);
        w.dropFlatJoints(20, 2.5);
        w.dropFlatJoints(30, 2.3);
        w.dropShortSegments(4);
        w.retypeSegments(6);
        w.joinStraightRuns();
        w.retypeSegments(6);
        w.dropZigzags(4);
    }
    // Mode 10 runs the groups of modes 2, 3 and 4 in turn, but the tests on mode inside the steps
    // still see 10 and so use their stricter or unprotected branches.
    if (mode == 2 || w.weedingTenApplies()) {
        w.dropShortSegments(8);
        w.retypeSegments(5);
        w.joinStraightRuns();
        w.retypeSegments(5);
        w.joinStraightRuns();
        w.dropZigzags(1);
        w.retypeSegments(5);
        w.dropFlatJoints(3, 2.6);
        w.dropShortSegments(10);
        w.retypeSegments(5);
        w.dropFlatJoints(1, 2.8);
        w.retypeSegments(5);
        w.joinStraightRuns();
        w.retypeSegments(5);
        w.dropZigzags(1);
    }
    if (mode == 3 || w.weedingTenApplies()) {
        w.dropFlatJoints(1, 2.0);
        w.retypeSegments(5);
        w.joinStraightRuns();
        w.retypeSegments(4);
        w.joinStraightRuns();
    }
    if (mode == 4 || w.weedingTenApplies()) {
        w.dropFlatJoints(1, 1.7);
        w.retypeSegments(4);
        w.joinStraightRuns();
        w.retypeSegments(3);
        w.joinStraightRuns();
    }
    if (w.weedingTenApplies())
        w.joinSameTypeRuns();
    if (mode == 20)
        w.trimSkippedEnds();
}

// Appends one element made from the pen points; when the element table is full it returns without
// adding anything.
void BuildStrokeFromPenPoints()
{
    if (PadElementCount >= ElementCapacity)
        return;
    ++PadElementCount;
    const int e = PadElementCount;
    TPadElement& el = PadElements[e];
    ClearStroke(e);   // callers hand it over empty; make sure of it
    el.PenDownPoint = PenPoints[1];
    PenPointCount = std::clamp(PenPointCount, 0, PenPointCapacity);
    int i = 1;
    if (PenPointCount >= 2) {
        // A doubled first or last point is skipped, since it would add a step without movement at
        // the end of the stroke.
        if (PenPoints[1] == PenPoints[2])
            i = 2;
        if (PenPoints[PenPointCount] == PenPoints[PenPointCount - 1])
            --PenPointCount;
    }
    int previous = 0;
    el.VertexCount = 0;
    auto addVertex = [&](const PadPoint& p, int cls) {
        ++el.VertexCount;
        el.Vertices[el.VertexCount] = p;
        el.SegmentTypes[el.VertexCount] = typeOfClass(cls);
    };
    while (PenPointCount >= 1) {
        const int cls = StepClass(i, PenPointCount, previous);
        const PadPoint p = PenPoints[i];
        if (cls != previous) {
            addVertex(p, cls);
            previous = cls;
        } else if (el.VertexCount >= 1) {
            const PadPoint last = el.Vertices[el.VertexCount];
            // A long run in one class still gets vertices, so a gentle curve is not flattened: 20
            // across and 11 down from the last vertex is 31 and adds one.
            if (std::abs(p.X - last.X) + std::abs(p.Y - last.Y) > 30)
                addVertex(p, cls);
        }
        if (p.X > el.Rightmost.X)
            el.Rightmost = p;
        if (p.Y > el.Bottommost.Y)
            el.Bottommost = p;
        if (p.X < el.Leftmost.X)
            el.Leftmost = p;
        if (p.Y < el.Topmost.Y)
            el.Topmost = p;
        ++i;
        // When the vertex limit is reached, the remaining pen points are ignored, for the extremes
        // as well.
        if (i > PenPointCount || el.VertexCount >= MaxPolylineVertices)
            break;
    }
    // The last vertex starts no segment, so its type is cleared, also when the vertex limit cut
    // the stroke short.
    if (el.VertexCount >= 1)
        el.SegmentTypes[el.VertexCount] = 0;
    el.Kind = el.SegmentTypes[1];
    // The outline is copied before weeding, while the vertices still follow the pen closely.
    CopyVerticesToOutline(e);
    WeedStroke(e, 1);
    if (el.VertexCount > 5 && IsClosedLoop(e))
        el.BuilderMark().Y = -1;
}

void ComputeDrawingSize()
{
    int minX = QuilloFieldWidth, maxX = 0, minY = QuilloFieldHeight, maxY = 0;
    for (int n = 1; n <= PadElementCount; ++n) {
        const TPadElement& el = PadElements[n];
        if (el.Kind == KindDeleted)
            continue;
        minX = std::min(minX, el.Leftmost.X);
        maxX = std::max(maxX, el.Rightmost.X);
        minY = std::min(minY, el.Topmost.Y);
        maxY = std::max(maxY, el.Bottommost.Y);
    }
    // Twice the longer side, capped at the field width: a drawing of 100 by 60 gives 200 and a
    // unit of 10, if the field is at least that wide.
    DrawingSize = 2 * std::max(maxX - minX, maxY - minY);
    if (DrawingSize > QuilloFieldWidth)
        DrawingSize = QuilloFieldWidth;
    DrawingUnit = DrawingSize / 20;
    SequenceHint = false;
    // A completeness-conditioned add speaks for the run that made it only.
    CompletenessRuleUsed = false;
}

}  // namespace recogniser
