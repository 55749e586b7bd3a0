/*
 * Describes in text the strokes that the recogniser's last run left in the global pad state, so it
 * has to be called before another drawing is run. Each live stroke gets a line with its shape
 * flags, then ordered pairs of live strokes get a line if some predicate holds. Several predicates
 * hand over details through globals such as LoopKind, NearestStrokePoint and CrossingPoints, which
 * are therefore turned into text right after the call, before another call can replace them.
 */
#include "StrokeRelations.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>

using namespace recogniser;

namespace {

// The pieces appended in turn: g++ 12 warns falsely on "text" + std::to_string(n).
template <typename... Pieces>
std::string cat(const Pieces&... pieces)
{
    std::string s;
    (s.append(pieces), ...);
    return s;
}

std::string pointText(const PadPoint& p) { return cat("(", std::to_string(p.X), ",", std::to_string(p.Y), ")"); }

// Unrecognised elements are let in whatever IsActiveElement says, so the trace also covers strokes
// the classifier couldn't name.
bool live(int n) { return IsActiveElement(n) || PadElements[n].Kind == KindUnrecognised; }

void add(std::string& line, const std::string& what)
{
    // A line that is still empty gets no separator, and callers take an empty line to mean that
    // nothing was found.
    line += line.empty() ? what : ", " + what;
}

// Where an end of a lies on b: within one drawing unit of b's raster.
std::string endsOn(int a, int b)
{
    const TPadElement& e = PadElements[a];
    std::string s;
    // The nearest point is put into the text at once, because the test of the other end below
    // measures again.
    if (DistanceToStroke(e.Vertices[1], b) <= DrawingUnit)
        s = std::to_string(a) + " starts on " + std::to_string(b) + " at " + pointText(NearestStrokePoint);
    // Vertices count from 1. The clamp keeps the index within the array, and a count of 0 falls
    // back to vertex 1.
    const PadPoint last = e.Vertices[std::clamp(e.VertexCount, 1, MaxPolylineVertices)];
    if (DistanceToStroke(last, b) <= DrawingUnit) {
        const std::string t = std::to_string(a) + " ends on " + std::to_string(b) + " at " + pointText(NearestStrokePoint);
        s = s.empty() ? t : s + ", " + t;
    }
    return s;
}

}  // namespace

std::vector<std::string> DescribeStrokeRelations()
{
    std::vector<std::string> out;
    for (int n = 1; n <= PadElementCount; ++n) {
        if (!live(n))
            continue;
        std::string line;
        // The flags don't exclude each other, so one stroke can collect several.
        if (IsVerticalLike(n, "B"))
            add(line, "vertical-like");
        if (IsHorizontalLike(n, "B"))
            add(line, "horizontal-like");
        if (IsLeftFalling(n))
            add(line, "left-falling");
        if (IsRightFalling(n))
            add(line, "right-falling");
        if (IsDotStroke(n, 4, 0))
            add(line, "dot");
        if (IsClosedLoop(n))
            add(line, cat("closed loop ", std::to_string(LoopKind)));
        if (StrokesCross(n, n))
            add(line, "crosses itself");
        // A stroke without flags still gets its line, with "-", so its number and kind are always
        // shown; a pair without findings is left out.
        out.push_back(cat("stroke ", std::to_string(n), " kind ", std::to_string(PadElements[n].Kind), ": ",
                          line.empty() ? std::string("-") : line));
    }
    for (int a = 1; a <= PadElementCount; ++a) {
        if (!live(a))
            continue;
        for (int b = 1; b <= PadElementCount; ++b) {
            if (a == b || !live(b))
                continue;
            std::string line;
            // Crossing and equal spans are asked once per pair, the other relations in both
            // orders. Three live strokes give three pairs here and six for the tests below.
            if (a < b) {
                if (StrokesCross(a, b)) {
                    std::string points;
                    for (int k = 1; k <= CrossingCount; ++k)
                        points.append(" ").append(pointText(CrossingPoints[k]));
                    add(line, "cross at" + points);
                }
                if (SameXSpan8(a, b))
                    add(line, "same x-span");
                if (SameYSpan(a, b))
                    add(line, "same y-span");
            }
            if (const std::string s = endsOn(a, b); !s.empty())
                add(line, s);
            // "inside" stands in place of "within x-span", but the y-span is tested separately and
            // may still follow it.
            if (IsInsideElement(a, b))
                add(line, "inside");
            else if (IsWithinXSpanOf(a, b))
                add(line, "within x-span");
            if (IsWithinYSpanOf(a, b))
                add(line, "within y-span");
            // The junction predicates share these variables for the further strokes they find, so
            // a value is printed only straight after the call that returned true. With a = 3, b =
            // 1 and p = 2 the line reads "3 / 1: closes a frame with 2 on", that is, 3 closes a
            // frame with 2 on 1.
            int p = 0, q = 0, r = 0;
            if (MeetsStrokeFromAbove(a, b, 1, 0))
                add(line, "comes down onto");
            if (HangsFromStroke(a, b, p))
                add(line, cat("hangs ", std::to_string(p), " onto"));
            if (ClosesFrameWith(a, b, p, false, 0))
                add(line, cat("closes a frame with ", std::to_string(p), " on"));
            if (FitsBoxCorner(a, b, p, q, r))
                add(line, "box corner on");
            if (JoinsAtCorner(a, b, p, q, false))
                add(line, cat("joins at a corner between ", std::to_string(p), " and ", std::to_string(q), " on"));
            if (FallerMeetsStroke(a, b, p, false))
                add(line, cat("falls with ", std::to_string(p), " onto"));
            if (TouchesHorizontalEnd(a, b, p))
                add(line, cat("stands with ", std::to_string(p), " on"));
            if (LeftFallerMeetsStroke(a, b, p, false))
                add(line, cat("meets with ", std::to_string(p)));
            if (ReachesIntoStroke(a, b, 0))
                add(line, "dot at the corner of");
            // One line gathers everything found for this order of the two strokes; the reverse
            // order makes its own.
            if (!line.empty())
                out.push_back(std::to_string(a) + " / " + std::to_string(b) + ": " + line);
        }
    }
    return out;
}
