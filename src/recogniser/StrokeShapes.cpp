/*
 * Decides whether a stroke closes on itself and which of two loop kinds it gets. Polylines with
 * too few vertices or an unsuitable course are refused first, then strokes that do not keep
 * turning one way, and last the raw outline is searched for two points that nearly meet. The
 * answer is returned and also left in LoopKind, which is reset at each call.
 */
#include "recogniser/StrokeShapes.h"

#include "recogniser/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <cstring>

namespace recogniser {

namespace {
bool isAxisLetter(char c) { return c == 'R' || c == 'L' || c == 'U' || c == 'D'; }

bool turnsBackAtEnd(const char* s, int len)
{
    auto bad = [](char a, char b) {
        return (a == 'L' && b == 'R') || (a == 'R' && b == 'L') || (a == 'U' && b == 'D') || (a == 'D' && b == 'U');
    };
    if (len < 2)
        return false;
    return bad(s[0], s[1]) || bad(s[len - 2], s[len - 1]);
}

// Clockwise (screen) successions of direction letters, and the reverse.
bool followsClockwise(char a, char b)
{
    // A row starts with the current direction, followed by the three accepted next ones: after R
    // come A, D or H, but not R again.
    static const char* const next[] = {"RADH", "ADHL", "DHLW", "HLWU", "LWUE", "WUER", "UERA", "ERAD"};
    for (const char* row : next)
        if (row[0] == a)
            return b == row[1] || b == row[2] || b == row[3];
    return false;
}

bool followsCounterClockwise(char a, char b)
{
    static const char* const next[] = {"LHDA", "HDAR", "DARE", "AREU", "REUW", "EUWL", "UWLH", "WLHD"};
    for (const char* row : next)
        if (row[0] == a)
            return b == row[1] || b == row[2] || b == row[3];
    return false;
}
}  // namespace

bool IsClosedLoop(int e)
{
    LoopKind = 0;
    TPadElement& el = El(e);
    const int n = el.VertexCount;
    char s[MaxPolylineVertices + 2];
    const int len = StrokeDirectionsInto(e, s);
    const int w = ElementWidth(e), h = ElementHeight(e);
    bool excluded = false;
    if (n <= 6) {
        if (turnsBackAtEnd(s, len))
            excluded = true;
        const PadPoint vn = n >= 1 ? el.Vertices[std::min(n, MaxPolylineVertices)] : PadPoint{};
        if (len <= 4 && len >= 1 && s[0] == 'D' && ElementCentre(e).Y <= vn.Y && h > DrawingSize / 3.0)
            excluded = true;
    }
    if (n <= 3 || excluded)
        return false;

    const int fw = QuilloFieldWidth;
    const int m = std::max(w, h);
    // Smaller strokes may leave a relatively wider gap: with a field width of 1000, size 40 allows
    // under 20, size 80 under 26, size 200 under 50.
    const int f = 20 * m < fw ? 2 : (10 * m < fw ? 3 : 4);
    int axis = 0;
    for (int i = 0; i < len; ++i)
        if (isAxisLetter(s[i]))
            ++axis;
    const int diagonal = len - axis;
    int g = 0;
    while (g < VertexSlotCount && el.OutlinePoints[g + 1].X != OutlineEndX)
        ++g;

    if (el.BuilderMark().Y != -1) {
        const int total = StrokeLength(e);
        auto turning = [&](bool (*follows)(char, char)) {
            int sum = 0;
            for (int l = 1; l <= n - 2 && l < len; ++l) {
                sum += 10 * SegmentLength(e, l);
                // A wrong turn is forgiven until the segments so far exceed a tenth of the length:
                // of 200, it passes at 15 and fails at 25.
                if (!follows(s[l - 1], s[l]) && sum > total)
                    return false;
            }
            return true;
        };
        if (!turning(followsClockwise) && !turning(followsCounterClockwise))
            return false;
    }

    if (g < 2)
        return false;
    const auto& o = el.OutlinePoints;
    int l = 1, hi = g;
    while (hi > l + 2) {
        const int d = PointDistance(o[l], o[hi]);
        // The gap must be small and smaller than the one a point further in, and the outline's end
        // must lie within twice the gap of hi.
        if (d < m / f && d < PointDistance(o[l], o[hi - 1]) && (hi == g || PointDistance(o[hi], o[g]) < 2 * d)) {
            if (axis >= 5 || diagonal >= 3)
                LoopKind = 143;
            else if (axis >= diagonal)
                LoopKind = 66;
            else if (3 * w > fw || 3 * h > fw || w > 3 * h)
                LoopKind = 66;
            else if (h >= 3 * w)
                LoopKind = 143;
            else
                LoopKind = 66;
            break;
        }
        // Once hi has come down to l + 3, the start moves on one point and hi returns to the end,
        // while l is within the first third.
        if (hi == l + 3 && l <= g / 3) {
            ++l;
            hi = g;
        } else {
            --hi;
        }
    }
    return LoopKind != 0;
}

}  // namespace recogniser
