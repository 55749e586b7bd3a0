/*
 * Builds recogniser state by hand for the tests and runs chosen assembly rule sets on it. The
 * helpers write straight into the recogniser's global tables, so they share whatever state an
 * earlier call left there, and FreshPad has to come before the builders. Pen points, stroke
 * elements and radicals are stored from index 1. The rule-set runners work on the strokes then in
 * the tables and return the trace of rules that fired, which can also be printed as text.
 */
#include "RecogniserTestSupport.h"

#include "recogniser/assembly/AssemblyDriver.h"
#include "recogniser/PadStateOps.h"

#include <algorithm>
#include <cstdlib>

namespace rectest {

using namespace recogniser;

void FreshPad(int drawingSize)
{
    ResetRecogniserState();
    QuilloFieldWidth = 236;
    QuilloFieldHeight = 236;
    DrawingSize = drawingSize;
    // Integer division: a drawing size of 200 gives a unit of 10, and a size below 20 gives 0.
    DrawingUnit = drawingSize / 20;
}

// Replaces all radicals, filling slots from 1 in list order. Each extreme point is the middle of
// its box side, so a box from 20, 30 to 80, 170 gets Leftmost {20, 100}. Members and Parts stay at
// their defaults.
void PutRadicals(const std::vector<RadicalBox>& boxes)
{
    recogniser::ClearRecognizedRadicals();
    int s = 0;
    for (const RadicalBox& x : boxes) {
        recogniser::TRecognizedRadical& rad = recogniser::RecognizedRadicals[++s];
        rad = recogniser::TRecognizedRadical{};
        rad.Code = x.code;
        rad.Leftmost = {x.l, (x.t + x.b) / 2};
        rad.Rightmost = {x.r, (x.t + x.b) / 2};
        rad.Topmost = {(x.l + x.r) / 2, x.t};
        rad.Bottommost = {(x.l + x.r) / 2, x.b};
    }
}

std::vector<PadPoint> PenPath(std::vector<PadPoint> corners)
{
    std::vector<PadPoint> out;
    if (corners.empty())
        return out;
    out.push_back(corners[0]);
    for (size_t k = 1; k < corners.size(); ++k) {
        const PadPoint a = corners[k - 1], b = corners[k];
        // One point per unit along the longer axis, so neighbours are never more than 1 apart in X
        // or Y. Multiplying before dividing makes the last step land exactly on b: from {0, 0} to
        // {4, 2} the points are {1, 0}, {2, 1}, {3, 1}, {4, 2}. A repeated corner gives no steps
        // and so no division by zero.
        const int steps = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        for (int s = 1; s <= steps; ++s)
            out.push_back({a.X + (b.X - a.X) * s / steps, a.Y + (b.Y - a.Y) * s / steps});
    }
    return out;
}

void SetPenPoints(const std::vector<PadPoint>& points)
{
    PenPointCount = int(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        PenPoints[i + 1] = points[i];
}

int ElementFromLetters(int n, const std::string& letters, int step, PadPoint start)
{
    return ElementFromLetters(n, letters, std::vector<int>(letters.size(), step), start);
}

// Each letter adds one segment and one vertex, with Y growing downwards: "DR" with lengths of 50
// from {20, 20} gives {20, 20}, {20, 70}, {70, 70} and segment types 1, 2. There must be a length
// for every letter.
int ElementFromLetters(int n, const std::string& letters, const std::vector<int>& lengths, PadPoint start)
{
    ClearStroke(n);
    TPadElement& e = PadElements[n];
    PadPoint p = start;
    e.Vertices[1] = p;
    int v = 1;
    for (size_t k = 0; k < letters.size(); ++k) {
        const int s = lengths[k];
        int dx = 0, dy = 0;
        std::uint8_t t = 0;
        switch (letters[k]) {
        case 'D': dy = s; t = 1; break;
        case 'U': dy = -s; t = 1; break;
        case 'R': dx = s; t = 2; break;
        case 'L': dx = -s; t = 2; break;
        case 'H': dx = -s; dy = s; t = 3; break;
        case 'E': dx = s; dy = -s; t = 3; break;
        case 'A': dx = s; dy = s; t = 4; break;
        case 'W': dx = -s; dy = -s; t = 4; break;
        }
        e.SegmentTypes[v] = t;
        p = {p.X + dx, p.Y + dy};
        e.Vertices[++v] = p;
    }
    e.VertexCount = v;
    e.Kind = e.SegmentTypes[1];
    for (int i = 1; i <= v; ++i) {
        const PadPoint q = e.Vertices[i];
        // Strict comparisons keep the earliest vertex among equal extremes.
        if (q.X < e.Leftmost.X) e.Leftmost = q;
        if (q.X > e.Rightmost.X) e.Rightmost = q;
        if (q.Y < e.Topmost.Y) e.Topmost = q;
        if (q.Y > e.Bottommost.Y) e.Bottommost = q;
    }
    CopyVerticesToOutline(n);
    PadElementCount = std::max(PadElementCount, n);
    return n;
}

int ElementFromPoints(int n, const std::vector<PadPoint>& vertices, int kind)
{
    ClearStroke(n);
    TPadElement& e = PadElements[n];
    int v = 0;
    for (const PadPoint& q : vertices) {
        e.Vertices[++v] = q;
        if (v > 1) {
            const int dx = q.X - e.Vertices[v - 1].X, dy = q.Y - e.Vertices[v - 1].Y;
            std::uint8_t t;
            // Only a slope steeper than 2:1 counts as upright or level; exactly 2:1, such as {10,
            // 20}, is a diagonal and gets 4.
            if (std::abs(dy) > 2 * std::abs(dx))
                t = 1;
            else if (std::abs(dx) > 2 * std::abs(dy))
                t = 2;
            else
                t = (dx < 0) != (dy < 0) ? 3 : 4;
            e.SegmentTypes[v - 1] = t;
        }
        if (q.X < e.Leftmost.X) e.Leftmost = q;
        if (q.X > e.Rightmost.X) e.Rightmost = q;
        if (q.Y < e.Topmost.Y) e.Topmost = q;
        if (q.Y > e.Bottommost.Y) e.Bottommost = q;
    }
    e.VertexCount = v;
    // A nonzero kind overrides the element's kind but leaves its segment types as measured.
    e.Kind = std::uint8_t(kind ? kind : e.SegmentTypes[1]);
    CopyVerticesToOutline(n);
    // The count never shrinks, so elements can be built in any order.
    PadElementCount = std::max(PadElementCount, n);
    return n;
}

namespace {
void noAssemblySet() {}
}  // namespace

namespace {
std::vector<recogniser::TraceEntry> runOnly(const std::vector<int>& sets);
}  // namespace

std::vector<recogniser::TraceEntry> RunOnlyAssemblySets(std::initializer_list<int> sets)
{
    return runOnly(std::vector<int>(sets));
}

std::vector<recogniser::TraceEntry> RunOnlyAssemblySets(const std::vector<int>& sets) { return runOnly(sets); }

// Tries wider runs until the rule fires: for set 5 first sets 1 and 5, then 1 to 5. Only trace
// entries of the set itself count.
bool FiresWithItsSet(int set, const std::function<bool(const recogniser::TraceEntry&)>& matches)
{
    const auto fires = [&](const std::vector<recogniser::TraceEntry>& trace) {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const recogniser::TraceEntry& t) { return t.ruleSet == set && matches(t); });
    };
    if (fires(runOnly({1, set})))
        return true;
    std::vector<int> upTo;
    for (int n = 1; n <= set; ++n)
        upTo.push_back(n);
    if (fires(runOnly(upTo)))
        return true;
    // The final set, or a later set's pass, may have made what the rule
    // reads in the next pass: the whole chain.
    return fires(runOnly({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

namespace {
std::vector<recogniser::TraceEntry> runOnly(const std::vector<int>& sets)
{
    using namespace recogniser;
    const AssemblyRuleSetList& all = BuiltAssemblyRuleSets();
    // Slots not asked for get an empty function, so sets keep their usual positions whatever the
    // order of the list. Numbers outside 1 to 9 are ignored.
    AssemblyRuleSetList only{{}, noAssemblySet};
    only.passSets.fill(noAssemblySet);
    for (int n : sets) {
        if (n >= 1 && n <= 8)
            only.passSets[size_t(n - 1)] = all.passSets[size_t(n - 1)];
        else if (n == 9)
            only.finalSet = all.finalSet;
    }
    // An earlier run may have absorbed strokes, and this run needs them live again.
    RestoreAllStrokes();
    const bool traced = TraceEnabled;
    TraceEnabled = true;
    ClearTrace();
    RunAssemblyPasses(only);
    // Only the tracing switch is put back; the trace itself stays for TraceLines to read.
    TraceEnabled = traced;
    return RecogniserTrace;
}
}  // namespace

std::string TraceLines(int set, const std::vector<TraceEntry>& trace)
{
    std::string s;
    for (const TraceEntry& t : trace)
        if (t.ruleSet == set)
            s += t.label + ": " + t.what + "\n";
    return s;
}

std::string TraceLines(int set) { return TraceLines(set, RecogniserTrace); }

}  // namespace rectest
