/*
 * Turns a stroke's polyline into a string of direction letters and matches that string against the
 * pattern language. The matcher and the segment finders read the same string, so their letter
 * positions agree. A match also leaves behind how many letters it dropped at the two ends
 * (PatternLeadSkip, PatternTrailSkip), and the finders shift their starting position by these
 * counts. A caller must therefore match first and look up segments before the next match, since a
 * new match call overwrites both counts.
 */
#include "recogniser/strokes/DirectionPatterns.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"

#include <cctype>
#include <cstring>

namespace recogniser {

namespace {
// Segment i runs from vertex i to vertex i + 1; 0 means it has no letter. Equal coordinates count
// as not going down or right, so a vertical segment with a.Y == b.Y reads 'U'.
char letterOf(const TPadElement& el, int i)
{
    if (i < 1 || i >= el.VertexCount || i >= MaxPolylineVertices)
        return 0;
    const PadPoint a = el.Vertices[i], b = el.Vertices[i + 1];
    const bool goesDown = a.Y < b.Y;      // SegmentGoesDown
    const bool goesRight = a.X < b.X;     // SegmentGoesRight
    switch (el.SegmentTypes[i]) {
    case SegVertical: return goesDown ? 'D' : 'U';
    case SegHorizontal: return goesRight ? 'R' : 'L';
    case SegDiagonalDownLeft: return goesDown ? 'H' : 'E';
    case SegDiagonalDownRight: return goesDown ? 'A' : 'W';
    default: return 0;
    }
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return isLower(c) ? char(c - 'a' + 'A') : c; }
}  // namespace

std::string SegmentDirectionLetter(int e, int i)
{
    const char c = letterOf(El(e), i);
    return c ? std::string(1, c) : std::string();
}

// Segments without a letter are left out, so letter k belongs to segment k only while the segments
// before it all have letters.
int StrokeDirectionsInto(int e, char* buffer)
{
    const TPadElement& el = El(e);
    int n = 0;
    for (int i = 1; i < el.VertexCount && i < MaxPolylineVertices; ++i)
        if (const char c = letterOf(el, i))
            buffer[n++] = c;
    buffer[n] = 0;
    return n;
}

std::string GetStrokeDirections(int e)
{
    char buffer[MaxPolylineVertices + 1];
    const int n = StrokeDirectionsInto(e, buffer);
    return std::string(buffer, n);
}

// Half the length rounded down and capped at 5: length 3 needs 1 letter, 7 needs 3, 12 needs 5.
// Length 1 needs 0, which makes a lone lower-case letter optional.
int PatternGroupMinimum(int length)
{
    if (length < 2)
        return 0;
    if (length <= 3)
        return 1;
    if (length <= 5)
        return 2;
    if (length <= 7)
        return 3;
    if (length <= 9)
        return 4;
    return 5;
}

// Walks the pattern (h) and the letters (ee, up to f) from left to right, taking letters greedily.
// It succeeds only when both are used up.
bool StrokeMatchesPattern(int e, const char* pattern)
{
    PatternLeadSkip = 0;
    PatternTrailSkip = 0;
    char sBuf[MaxPolylineVertices + 2];
    const int n = StrokeDirectionsInto(e, sBuf + 1);   // S[1..n]
    const int lp = int(std::strlen(pattern));
    // 1-based access with a blank outside the strings.
    auto P = [&](int h) -> char { return (h >= 1 && h <= lp) ? pattern[h - 1] : 0; };
    auto S = [&](int i) -> char { return (i >= 1 && i <= n) ? sBuf[i] : 0; };

    // lead is the letter a retry would start at and trail the letter it would end at, 0 for no
    // trimming. Two segments of lengths 5 and 40 give lead = 2, because 40 >= 3 * 5.
    int lead = 0, trail = 0;
    if (TrimShortPatternEnds) {
        const int v = El(e).VertexCount;
        const int u = DrawingUnit;
        auto L = [&](int i) { return SegmentLength(e, i); };
        const int last = v - 1;
        if (v > 4 && L(4) >= 2 * (L(1) + L(2) + L(3)) && L(1) + L(2) + L(3) < 3 * u)
            lead = 4;
        else if (v > 3 && L(3) >= 3 * (L(1) + L(2)) && L(1) + L(2) < 2 * u)
            lead = 3;
        else if (v > 2 && (L(2) >= 3 * L(1) || (L(1) < 2 * u && L(2) >= 2 * L(1))))
            lead = 2;
        if (v > 4 && L(last - 3) >= 2 * (L(last) + L(last - 1) + L(last - 2)))
            trail = n - 3;
        else if (v > 3 && L(last - 2) >= 3 * (L(last) + L(last - 1)))
            trail = n - 2;
        else if (v > 2 && (L(last - 1) >= 3 * L(last) || (L(last) < 2 * u && L(last - 1) >= 2 * L(last))))
            trail = n - 1;
    }
    // A stroke without letters matches nothing, not even a pattern whose groups are all optional.
    if (n == 0)
        return false;

    int h = 1, ee = 1, f = n, required = -1, misses = 0;
    bool ok = true;
    while (ok && h <= lp) {
        // An upper-case position, with its alternatives.
        if (isUpper(P(h))) {
            if (ee > f || S(ee) != P(h))
                ok = false;
            const char before = h == 1 ? ' ' : P(h - 1);
            // In E=R0radH=DuErad-hlw against E D U E, the group 0rad takes the D and the position
            // H=D then faces U. Its alternative D equals the letter just taken, so ee steps back
            // and D serves both.
            while (h + 2 <= lp && P(h + 1) == '=') {
                h += 2;
                if (ee <= f && S(ee) == P(h)) {
                    ok = true;
                } else if (!ok && ee > 1 && char(S(ee - 1) - 'A' + 'a') == before && S(ee - 1) == P(h)) {
                    // The letter the group before took serves this position.
                    ok = true;
                    --ee;
                }
            }
            required = -1;
            misses = 0;
        }
        if (P(h) == '-') {
            required = -1;
            ++h;
        }
        if (isDigit(P(h))) {
            required = P(h) - '0';
            ++h;
        }
        if (isLower(P(h))) {
            // Counts groups in a row that took no letter; a fourth one fails the match.
            ++misses;
            int taken = 0, groupLength = 0;
            // Group letters may be skipped but not reordered: "rad" against R D takes both
            // letters, against D R only the D.
            while (isLower(P(h))) {
                const char g = upper(P(h));
                if (ee <= f && S(ee) == g) {
                    ++ee;
                    ++taken;
                    misses = 0;
                }
                ++groupLength;
                ++h;
            }
            const int need = required >= 0 ? required : PatternGroupMinimum(groupLength);
            if (taken < need || misses > 3)
                ok = false;
        } else {
            ++h;
            ++ee;
        }
        // The letters are used up, so what is left of the pattern must need none. After the E of
        // DhlwuE-0ra-u the rest passes: 0 asks for nothing from ra, and the lone u has minimum 0.
        if (ee > f && ok) {
            if (h > lp) {
                // nothing more
            } else if (P(h) == '-' || isDigit(P(h)) || isLower(P(h))) {
                // The rest of the pattern must be optional.
                while (ok && h < lp) {
                    if (P(h + 1) == '-' && h + 1 != lp)
                        ++h;
                    if (P(h) == '-')
                        ++h;
                    int need;
                    if (isDigit(P(h))) {
                        need = P(h) - '0';
                        ++h;
                    } else {
                        // Without a digit the minimum is taken from the whole remaining length,
                        // not from the next group alone, so a longer tail needs its 0 to pass.
                        need = PatternGroupMinimum(lp - h + 1);
                    }
                    if (need > 0)
                        ok = false;
                    int j = h;
                    if (P(j) == '-') {
                        ++misses;
                        ++j;
                    }
                    while (j <= lp && P(j) != '-') {
                        if (!(isLower(P(j)) || P(j) == '0'))
                            ok = false;
                        ++j;
                    }
                    h = j > h ? j : h + 1;
                    if (misses > 3)
                        ok = false;
                }
            } else {
                ok = false;
                if (isUpper(P(h)) && P(h + 1) == '=' && h < lp - 1 && ee - 1 >= 1 && S(ee - 1) == upper(P(h - 1))) {
                    // The last letter serves both the group before and this position.
                    while (h + 2 <= lp && P(h + 1) == '=') {
                        h += 2;
                        if (S(ee - 1) == P(h))
                            ok = true;
                    }
                    ++h;
                }
            }
        }
        const bool failed = !ok || (h > lp && ee <= f);
        // A failure restarts the pattern once with the short ends dropped. Zeroing lead and trail
        // keeps a second failure from restarting it again.
        if (failed && (lead > 0 || trail > 0)) {
            ee = (lead > 0 && lead >= trail) ? lead : 1;
            PatternLeadSkip = ee - 1;
            if (trail > 0) {
                PatternTrailSkip = f - trail;
                f = trail;
            }
            ok = true;
            h = 1;
            lead = trail = 0;
        } else if (failed) {
            break;
        }
    }
    if (h > lp && ee <= f)
        ok = false;
    // A failed match leaves both skips at 0, so they describe dropped ends only directly after a
    // success.
    if (!ok) {
        PatternLeadSkip = 0;
        PatternTrailSkip = 0;
    }
    return ok;
}

namespace {
// Accepts "X", "X=Y" or "X=Y=Z"; letters after the third are not looked at.
bool letterIn(char c, const char* letters)
{
    const int len = int(std::strlen(letters));
    if (len >= 1 && c == letters[0])
        return true;
    if (len > 2 && letters[1] == '=' && c == letters[2])
        return true;
    if (len > 4 && letters[3] == '=' && c == letters[4])
        return true;
    return false;
}

// Position found (segment number), 0 when none; forward tells the direction.
int findPosition(int e, int n, const char* letters, bool& forward)
{
    char s[MaxPolylineVertices + 2];
    const int len = StrokeDirectionsInto(e, s + 1);
    forward = n > 0;
    if (forward) {
        // The search begins after segment n of the trimmed stroke: n = 1 with one letter skipped
        // in front starts at letter 3.
        for (int i = PatternLeadSkip + n + 1; i <= len; ++i)
            if (i >= 1 && letterIn(s[i], letters))
                return i;
    } else {
        // Backward the search begins before segment -n, less the dropped tail: n = -6 with one
        // letter dropped starts at letter 4.
        for (int i = -n - PatternTrailSkip - 1; i >= 1; --i)
            if (i <= len && letterIn(s[i], letters))
                return i;
    }
    return 0;
}
}  // namespace

void FindSegmentPoint(int e, int n, const char* letters, PadPoint& point)
{
    const int idx = FindSegmentIndex(e, n, letters);
    point = (idx >= 1 && idx <= MaxPolylineVertices) ? El(e).Vertices[idx] : PadPoint{};
}

// Forward, the result is both the segment's number and its first vertex; backward it is the
// segment's last vertex. When nothing is found the answer is the stroke's end vertex forward and
// vertex 1 backward. n = 0 counts as backward and gives 1.
int FindSegmentIndex(int e, int n, const char* letters)
{
    bool forward = false;
    const int i = findPosition(e, n, letters, forward);
    if (forward)
        return i > 0 ? i : El(e).VertexCount;
    return i > 0 ? i + 1 : 1;
}

}  // namespace recogniser
