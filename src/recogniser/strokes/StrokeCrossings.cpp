/*
 * Finds where two strokes, or one stroke and itself, come within a pixel of each other, and leaves
 * up to ten such points in CrossingPoints with their number in CrossingCount. Results are kept per
 * pair in CrossingCache; on a miss both strokes are turned into pixel points and compared point by
 * point. A self test first collects the stroke's sharp reversals, so that hits close to them can
 * be skipped while IgnoreTurnCrossings is set. Each call overwrites the shared results, so callers
 * must read them before the next test.
 */
#include "recogniser/strokes/StrokeCrossings.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <cstdlib>

namespace recogniser {

bool FindTurnBackPoints(int a)
{
    TurnBackPoints.fill({});
    const TPadElement& el = El(a);
    // Directions are written from s[1] on, so s[b] belongs to segment b and a reversal between
    // s[b] and s[b + 1] lies at vertex b + 1.
    char s[MaxPolylineVertices + 2];
    StrokeDirectionsInto(a, s + 1);
    auto turnsBack = [](char x, char y) {
        switch (x) {
        case 'D': return y == 'U' || y == 'W' || y == 'E';
        case 'U': return y == 'D' || y == 'A' || y == 'H';
        case 'L': return y == 'R' || y == 'E' || y == 'A';
        case 'R': return y == 'L' || y == 'W' || y == 'H';
        case 'W': return y == 'A' || y == 'R' || y == 'D';
        case 'E': return y == 'H' || y == 'L' || y == 'D';
        case 'H': return y == 'E' || y == 'R' || y == 'U';
        case 'A': return y == 'W' || y == 'L' || y == 'U';
        default: return false;
        }
    };
    int stored = 0;
    bool found = false;
    for (int b = 1; b < el.VertexCount - 1 && b + 1 < MaxPolylineVertices; ++b) {
        if (turnsBack(s[b], s[b + 1])) {
            // Slots run from 1 to 10; from the eleventh reversal on, slot 10 is overwritten.
            stored = std::min(stored + 1, 10);
            TurnBackPoints[stored] = el.Vertices[b + 1];
            found = true;
        }
    }
    return found;
}

bool NearTurnBackPoint(int x, int y)
{
    if (!IgnoreTurnCrossings)
        return false;
    // The list was cleared before filling, so a point at 0,0 marks its end.
    for (int i = 1; i <= 10 && !(TurnBackPoints[i] == PadPoint{0, 0}); ++i)
        if (std::abs(x - TurnBackPoints[i].X) < 30 && std::abs(y - TurnBackPoints[i].Y) < 30)
            return true;
    return false;
}

bool StrokesCross(int a, int b)
{
    CrossingPoints.fill({});
    CrossingCount = 0;
    if (a == 0 || b == 0 || a < 0 || b < 0 || a > ElementCapacity || b > ElementCapacity)
        return false;
    const bool turnChecking = a == b && FindTurnBackPoints(a);
    if (b <= CrossingCachePartners && CrossingCache[a][b].State != 0) {
        // State holds minus (count + 1), which keeps 0 free for a pair not yet tested: two
        // crossings are stored as -3, none as -1.
        const int n = -CrossingCache[a][b].State;
        CrossingCount = n - 1;
        if (n > 1)
            CrossingPoints = CrossingCache[a][b].Points;
        return n > 1;
    }
    RasteriseStroke(a, StrokeRaster);
    RasteriseStroke(b, StrokeRaster2);
    // In a self test, points fewer than gap steps apart along the stroke are plain neighbours and
    // must not count as a crossing.
    const int gap = FineCrossingTest ? 20 : 30;
    // Hits closer than spacing to a recorded point belong to the same crossing; short strokes use
    // a smaller value so that close crossings stay separate.
    int spacing = (StrokeLength(a) < 100 || StrokeLength(b) < 100) ? 10 : 20;
    auto halves = [](int k) { return k == 96 || k == 110 || k == 111; };
    if (halves(El(a).Kind) || halves(El(b).Kind))
        spacing /= 2;

    int lastB = 0;
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    while (lastB < RasterCapacity && StrokeRaster2[lastB + 1].X != OutlineEndX) {
        const PadPoint q = StrokeRaster2[++lastB];
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    int stored = 0;
    for (int ip = 1; ip <= RasterCapacity && StrokeRaster[ip].X != OutlineEndX && stored < 10; ++ip) {
        const PadPoint p = StrokeRaster[ip];
        // No point of b within one pixel: nothing to compare.
        if (p.X < minX - 1 || p.X > maxX + 1 || p.Y < minY - 1 || p.Y > maxY + 1)
            continue;
        for (int iq = 1; iq <= lastB && stored < 10; ++iq) {
            if (a == b && std::abs(ip - iq) < gap)
                continue;
            const PadPoint q = StrokeRaster2[iq];
            if (std::abs(p.X - q.X) >= 2 || std::abs(p.Y - q.Y) >= 2)
                continue;
            if (turnChecking && NearTurnBackPoint(p.X, p.Y))
                continue;
            bool apart = true;
            for (int k = 1; k <= stored; ++k)
                if (PointDistance(p, CrossingPoints[k]) < spacing) {
                    apart = false;
                    break;
                }
            if (apart)
                CrossingPoints[++stored] = p;
        }
    }
    const int i = stored + 1;
    if (b <= CrossingCachePartners) {
        CrossingCache[a][b].State = -i;
        CrossingCache[a][b].Points = CrossingPoints;
    }
    // The test is symmetric, so the swapped pair gets the same answer.
    if (a <= CrossingCachePartners) {
        CrossingCache[b][a].State = -i;
        CrossingCache[b][a].Points = CrossingPoints;
    }
    CrossingCount = i - 1;
    return i > 1;
}

bool StrokesCrossAlt(int a, int b)
{
    IgnoreTurnCrossings = true;
    const bool result = StrokesCross(a, b);
    IgnoreTurnCrossings = false;
    return result;
}

}  // namespace recogniser
