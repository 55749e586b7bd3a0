/*
 * Answers questions about one element of the pad table: whether it passes as vertical, horizontal,
 * falling, dot, hook or closed loop, and which way it bends. The tests by kind refine the kind
 * with box proportions, segment lengths, direction letters or neighbouring elements. The two bend
 * tests share one walk over the outline points, and the loop test searches the same outline for a
 * place where the stroke meets itself. Some results go into shared state such as HookPartner and
 * LoopKind, and HasHook reads PatternTrailSkip, so the order of calls around pattern matches
 * matters.
 */
#include "recogniser/strokes/StrokeShapes.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace recogniser {

namespace {
bool isAxisLetter(char c) { return c == 'R' || c == 'L' || c == 'U' || c == 'D'; }

bool turnsBackAtEnd(const char* s, int len)
{
    // Only opposite axis letters count, so "RLD" turns back at its start and "DRL" at its end,
    // while a diagonal reversal goes unnoticed here.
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
    // Each row starts with a letter and lists the next three around the ring R A D H L W U E.
    // After R, the letters A, D and H pass; a repeated R and the opposite L do not.
    static const char* const next[] = {"RADH", "ADHL", "DHLW", "HLWU", "LWUE", "WUER", "UERA", "ERAD"};
    for (const char* row : next)
        if (row[0] == a)
            return b == row[1] || b == row[2] || b == row[3];
    return false;
}

bool followsCounterClockwise(char a, char b)
{
    // The same ring read the other way: after R, the letters E, U and W pass. An opposite letter
    // is in neither table, so a full reversal breaks both senses.
    static const char* const next[] = {"LHDA", "HDAR", "DARE", "AREU", "REUW", "EUWL", "UWLH", "WLHD"};
    for (const char* row : next)
        if (row[0] == a)
            return b == row[1] || b == row[2] || b == row[3];
    return false;
}

// Element numbers start at 1; 0 stands for no element.
bool valid(int e) { return e >= 1 && e <= ElementCapacity; }

// Kind as the side tests judge it: an absorbed element by its saved kind
// while an addition reads saved kinds.
int judgedKind(const TPadElement& el)
{
    return (el.Kind == KindAbsorbed && ReadingSavedKinds) ? el.SavedKind : el.Kind;
}

bool hasCompanion(const TPadElement& el) { return el.Companions[1] != 0; }

const PadPoint& lastVertex(const TPadElement& el)
{
    // The clamp makes a stroke without vertices yield slot 1. The result refers into the element,
    // so copy it before rewriting the vertices.
    return el.Vertices[std::clamp(el.VertexCount, 1, MaxPolylineVertices)];
}

const PadPoint& vertex(const TPadElement& el, int i) { return el.Vertices[std::clamp(i, 1, MaxPolylineVertices)]; }

// Flat and steep turning of the outline from point `first` on, weighted by
// the lengths of the two steps at each point.
struct Turning {
    double flat = 0;
    double steep = 0;
};

// Compares the slope of the step before each outline point with the slope of the step after it.
// Absolute differences fold all four quadrants together, so only steepness counts, not the
// direction of travel. The loop stays between point 2 and count - 1 because it reads both
// neighbours.
Turning outlineTurning(const TPadElement& el, int first, int count, bool skipLongEnds, int len)
{
    Turning t;
    const auto& o = el.OutlinePoints;
    for (int i = std::max(first, 2); i <= count - 1; ++i) {
        const int dx1 = o[i].X - o[i - 1].X, dy1 = o[i].Y - o[i - 1].Y;
        const int dx2 = o[i + 1].X - o[i].X, dy2 = o[i + 1].Y - o[i].Y;
        const double w = std::sqrt(double(dx1) * dx1 + double(dy1) * dy1);
        const double b = std::sqrt(double(dx2) * dx2 + double(dy2) * dy2);
        // Two one-unit steps (1 + 1 = 2) are skipped because their angles are mere grid noise; a
        // diagonal step next to a straight one (about 2.41) already counts.
        if (w + b <= 2)
            continue;
        // Leaves out an end step shorter than a tenth of the stroke, which would otherwise add a
        // turn of its own. With len 200 a first step of 19 is skipped (200 > 190) and one of 20 is
        // kept.
        if (skipLongEnds && ((i == 2 && len > 10 * w) || (i + 1 == count && len > 10 * b)))
            continue;
        const double a1 = DirectionAngle(std::abs(dy1), std::abs(dx1));
        const double a2 = DirectionAngle(std::abs(dy2), std::abs(dx2));
        if (a1 > a2)
            t.flat += (a1 - a2) * (w + b);
        else if (a1 < a2)
            t.steep += (a2 - a1) * (w + b);
    }
    return t;
}

int outlineCount(const TPadElement& el)
{
    // The point list ends at an entry whose X is OutlineEndX. If none is found the count stops at
    // VertexSlotCount, which bounds the read.
    int g = 0;
    while (g < VertexSlotCount && el.OutlinePoints[g + 1].X != OutlineEndX)
        ++g;
    return g;
}

int compareSense(double flat, double steep, double by)
{
    // Rounding to units of `by` before comparing makes small differences a tie. With by = 10, 104
    // against 96 gives 10 and 10, so 0; 106 against 96 gives 11 and 10, so 1.
    const double f = std::nearbyint(flat / by), t = std::nearbyint(steep / by);
    return f < t ? -1 : (f > t ? 1 : 0);
}
}  // namespace

bool IsVerticalLike(int e, const char* side)
{
    if (!valid(e) || !side)
        return false;
    TPadElement& el = El(e);
    const int k = judgedKind(el);
    const char s = side[0];
    const int w = ElementWidth(e), h = ElementHeight(e);
    const int n = el.VertexCount;
    // The two shape codes opt out of the proportion test whatever the box looks like. A box 20
    // wide passes from a height of 31 on, since 30 is not more than 1.5 times 20.
    if (h > 1.5 * w && el.ShapeCode().X != 457 && el.ShapeCode().X != 1779) {
        if (k == 1 || (s == 'L' && k == 3) || (s == 'R' && k == 4) || (s == 'B' && (k == 3 || k == 4)))
            return true;
        if (s == 'B' && (k == 8 || k == 14) && !hasCompanion(el) && lastVertex(el).X - el.Bottommost.X <= DrawingUnit
            && 2 * SegmentLength(e, n - 1) < h)
            return true;
    }
    // Kind 53 is accepted without any test of height against width: either it is narrow with a
    // very short first segment, or the angle at its second vertex or a neighbour speaks for it.
    if ((s == 'B' || s == 'L') && k == 53 && !hasCompanion(el)) {
        if (15 * w < DrawingSize && 20 * SegmentLength(e, 1) < DrawingSize)
            return true;
        if (AngleAtVertex(e, 2) > 2.2 || Kind53HasNeighbour(e))
            return true;
    }
    // The side letter excludes the opposite falling kind here: "L" refuses kind 4 and "R" refuses
    // kind 3, while "B" and "C" exclude neither.
    if (el.ShapeCodes2().Y == 13 && 3 * w < h && !(s == 'L' && k == 4) && !(s == 'R' && k == 3))
        return true;
    if (el.Kind == 50 && 5 * w < h)
        return true;
    return false;
}

bool IsHorizontalLike(int e, const char* side)
{
    if (!valid(e) || !side)
        return false;
    TPadElement& el = El(e);
    const int k = judgedKind(el);
    const char s = side[0];
    const int w = ElementWidth(e), h = ElementHeight(e);
    // Kind 2 passes whatever its proportions; the tests below admit other kinds only when they are
    // flat or end in a tiny last segment.
    if (k == 2)
        return true;
    if (1.5 * h < w && el.ShapeCode().X != 457 && el.ShapeCode().X != 1779
        && ((s == 'L' && k == 3) || (s == 'R' && k == 4) || (s == 'B' && (k == 3 || k == 4))))
        return true;
    if (el.Kind == 130 && IsNearBySize(vertex(el, 1).X, el.Leftmost.X, 10)
        && (w > 3 * h || (5 * w < QuilloFieldWidth && w > 2 * h)))
        return true;
    if (el.Kind == 58 && 2 * h < w && AngleAtVertex(e, 2) > 2.0)
        return true;
    if (el.Kind == 29 && !hasCompanion(el) && 3 * h < w && AngleAtVertex(e, 2) > 2.2)
        return true;
    // Two segments with a negligible second one still count as a horizontal: with a first segment
    // of 100 the second may be at most 19, and it must also stay under a fortieth of the field
    // width.
    if ((el.Kind == 10 || el.Kind == 20 || el.Kind == 48) && el.SavedKind == 0 && el.VertexCount == 3
        && 5 * SegmentLength(e, 2) < SegmentLength(e, 1) && SegmentLength(e, 2) < QuilloFieldWidth / 40)
        return true;
    // The kind check keeps an absorbed element from passing through a shape code alone, unless
    // saved kinds are being read.
    if (k != KindAbsorbed && el.ShapeCodes2().Y == 19 && 3 * h < w)
        return true;
    return false;
}

bool IsLeftFalling(int e)
{
    if (!valid(e))
        return false;
    const TPadElement& el = El(e);
    const int w = ElementWidth(e), h = ElementHeight(e);
    if (el.Kind == 3)
        return true;
    // A tie goes to this side: with top and bottom at the same X, a kind 1 stroke is left-falling,
    // and IsRightFalling refuses it. A kind 1 stroke therefore passes exactly one of the two
    // tests.
    if (el.Kind == 1 && el.Topmost.X >= el.Bottommost.X)
        return true;
    if (el.Kind == 16 && el.Bottommost.X < el.Topmost.X - w / 2.0 && lastVertex(el).Y > el.Bottommost.Y - h / 20.0
        && el.SegmentTypes[1] == 1 && el.SegmentTypes[2] == 3 && ElementCentre(e).X > vertex(el, 2).X)
        return true;
    return false;
}

bool IsRightFalling(int e)
{
    if (!valid(e))
        return false;
    const TPadElement& el = El(e);
    if (el.Kind == 4)
        return true;
    if (el.Kind == 1 && el.Topmost.X < el.Bottommost.X)
        return true;
    return el.Kind == 58 && 4 * SegmentLength(e, 1) < StrokeLength(e);
}

bool IsBentStroke(int e)
{
    if (!valid(e))
        return false;
    const TPadElement& el = El(e);
    // The shared trimming flag is switched on for the pattern match below and is false when the
    // function returns.
    TrimShortPatternEnds = true;
    bool result = el.Kind == 19;
    if (!result && el.Kind == 4 && StrokeMatchesPattern(e, "DAR")) {
        const int l1 = SegmentLength(e, 1), l2 = SegmentLength(e, 2), l3 = SegmentLength(e, 3);
        // Both end segments must be longer than a fifth of the middle one. With a middle of 45,
        // ends of 10 and 12 pass; an end of 9 does not, since 45 is not below 45.
        result = l2 < 5 * l1 && l2 < 5 * l3;
    }
    if (!result && el.Kind == 130)
        result = el.Topmost.X < el.Leftmost.X + ElementWidthPart(e, 4);
    TrimShortPatternEnds = false;
    return result;
}

bool MatchesHookKinds(int e)
{
    if (!valid(e))
        return false;
    const TPadElement& el = El(e);
    const int w = ElementWidth(e), h = ElementHeight(e);
    const PadPoint v1 = vertex(el, 1), vn = lastVertex(el);
    switch (el.Kind) {
    case 13: case 14: case 103: case 130:
        return true;
    case 9:
        return v1.X < el.Leftmost.X + w / 3 && el.Bottommost.Y - h / 3 < vn.Y;
    case 40:
        return w > 2 * h && v1.Y < vn.Y + h / 5;
    case 137:
        return 1.2 * w > h && v1.Y < vn.Y + h / 7;
    case 4:
        return el.SegmentTypes[1] == 1 && el.Topmost.Y + h / 3 < vertex(el, 2).Y && h < 3 * w;
    case 19:
        // Looks for a left-falling partner on the same rows whose top lies to the left, by less
        // than one and a half times the partner's height. The element cannot find itself, because
        // IsLeftFalling accepts only kinds 1, 3 and 16.
        for (int b = 1; b <= PadElementCount; ++b) {
            if (IsLeftFalling(b) && (El(b).VertexCount > 2 || IsTallElement(b)) && SameYSpan(b, e)
                && El(b).Topmost.X < el.Topmost.X && El(b).Topmost.X > el.Topmost.X - 1.5 * ElementHeight(b))
                return true;
        }
        return false;
    default:
        return false;
    }
}

bool IsDotLikeElement(int e)
{
    if (!valid(e))
        return false;
    TPadElement& el = El(e);
    switch (el.Kind) {
    // Row Z21 of the zigzag cascade sets this code after kind 42, so a kind 42 stroke counts as a
    // dot only when that row held.
    case 42: return el.ShapeCodes4().X == 2;
    case 18: case 97: case 101: case 102: case 107: case 154: return true;
    case 157: return el.VertexCount == 4 && vertex(el, 2).Y < vertex(el, 4).Y;
    default: return false;
    }
}

bool IsSmallMarkElement(int e)
{
    if (!valid(e))
        return false;
    TPadElement& el = El(e);
    const int w = ElementWidth(e), h = ElementHeight(e);
    const int k = el.Kind;
    if (k == 112 || k == 118 || k == 133)
        return true;
    // Tag 6002 comes from row Z25, which follows the rows giving kinds 33 and 43.
    if ((k == 33 || k == 43) && el.ShapeTag().Y == 6002 && 5 * h < QuilloFieldHeight)
        return true;
    if ((k == 40 || k == 43) && (el.SavedKind == 112 || el.SavedKind == 133))
        return true;
    const PadPoint v1 = vertex(el, 1);
    return k == 7 && v1.Y < el.Bottommost.Y - h / 4 && v1.X < el.Topmost.X - w / 8 && 10 * h < QuilloFieldHeight
        && 8 * h < QuilloFieldWidth;
}

bool IsHookedElement(int e, int ref)
{
    // Cleared before anything else, so a partner from an earlier call cannot survive. Only the
    // search at the end sets it; a true result from the kind tests leaves it 0.
    HookPartner = 0;
    if (!valid(e))
        return false;
    TPadElement& el = El(e);
    if (el.Kind == 155)
        return true;
    if ((el.Kind == 105 || el.Kind == 120) && StrokeMatchesPattern(e, "E=RHE=RHd-ar-e")) {
        PadPoint p;
        FindSegmentPoint(e, -el.VertexCount, "H", p);
        return p.X < ElementCentre(e).X;
    }
    // Code 478 is written by row T1.16, which follows the row giving kind 82.
    if (el.Kind == 82 && el.ShapeCodes4().Y == 478)
        return true;
    if (ref < 1 || !IsDotLikeElement(e))
        return false;
    const TPadElement& r = El(ref);
    int n = 0;
    // Stops at the first horizontal-like element that shares columns with e, lies with it inside
    // the rows of ref and lines up with ref's top or bottom. Table order therefore decides between
    // several candidates.
    for (int i = 1; i <= PadElementCount && n == 0; ++i) {
        const TPadElement& c = El(i);
        if (IsHorizontalLike(i, "B") && SameXSpan3(e, i) && IsWithinYSpanOf(e, ref) && IsWithinYSpanOf(i, ref)
            && (XInsideSpan(r.Bottommost, c.Leftmost, c.Rightmost, 10) || XInsideSpan(r.Topmost, c.Leftmost, c.Rightmost, 10))
            && (XInsideSpan(r.Bottommost, el.Leftmost, el.Rightmost, 10) || XInsideSpan(el.Topmost, el.Leftmost, c.Rightmost, 10)))
            n = i;
    }
    if (n == 0)
        return false;
    const int top = std::min(el.Topmost.Y, El(n).Topmost.Y);
    const int bottom = std::max(el.Bottommost.Y, El(n).Bottommost.Y);
    // Any recognised element strictly between the joint top and bottom, in the same columns,
    // breaks the pair. With a joint range of 100 to 200, one from 120 to 180 blocks it, while one
    // starting at 100 does not.
    for (int i = 1; i <= PadElementCount; ++i)
        if (IsRecognizedElement(i) && El(i).Topmost.Y > top && El(i).Bottommost.Y < bottom
            && (SameXSpan3(i, e) || IsWithinXSpanOf(i, e)))
            return false;
    HookPartner = n;
    return true;
}

bool IsDotStroke(int e, int d, int mode)
{
    if (!valid(e))
        return false;
    TPadElement& el = El(e);
    const int w = ElementWidth(e), h = ElementHeight(e);
    const int len = StrokeLength(e);
    const int ds = DrawingSize;
    const int k = el.Kind;
    // Decides by kind and mode which strokes may be dots at all. Several kinds need a size limit
    // as well, and kinds 1, 2 and 3 enter only in certain modes.
    bool gate = k == 4 || k == 27 || (k == 20 && len < ds / 5) || ((k == 57 || k == 58) && len < ds / 3)
        || ((k == 11 || k == 52) && IsTinyElement(e, 10))
        || (k == 130 && w < ds / 4 && (el.Topmost.Y + h / 3 >= el.Rightmost.Y || w >= 2 * h))
        || (mode >= 1 && mode <= 5 && k == 1) || ((mode == 2 || mode == 4 || mode == 7) && k == 2)
        || ((mode == 2 || mode == 7) && k == 3 && StrokeChordAngle(e) > 2.5 && len < ds / 5)
        || (mode == 3 && k == 3);
    if (!gate)
        return false;
    // A divisor of 0 or less sets no length limit beyond the field.
    const int limit = d > 0 ? QuilloFieldHeight / d : QuilloFieldHeight;
    char s[MaxPolylineVertices + 2];
    const int sl = StrokeDirectionsInto(e, s);
    // The terminator must be in place before the strcmp calls below.
    s[sl] = 0;
    if (len > limit || std::strcmp(s, "DAR") == 0 || std::strcmp(s, "DHL") == 0)
        return false;
    bool result;
    // A clearly bent two-letter stroke has to be shorter than an eighth of the field height,
    // unless mode 1 or 3 or a divisor above 4 already restricts it.
    if ((std::strcmp(s, "DA") == 0 && 4 * SegmentLength(e, 1) >= SegmentLength(e, 2) && SegmentLength(e, 1) > DrawingUnit)
        || std::strcmp(s, "DH") == 0)
        result = len < QuilloFieldHeight / 8 || mode == 1 || mode == 3 || d > 4;
    else
        result = true;
    // Matters only for divisors below 5, since a larger one has already capped the length at a
    // fifth of the field height. For a height of 1000 and d = 4, lengths 201 to 250 must bend in
    // sense -1.
    if (result && mode == 0 && d < 5 && len > QuilloFieldHeight / 5)
        result = StrokeBendSense(e) == -1;
    if (result && (k == 20 || k == 58)) {
        for (int f = 1; f <= PadElementCount; ++f)
            if (f != e && PointsNear(vertex(el, 1), vertex(El(f), 1)) && El(f).Rightmost.X <= el.Rightmost.X + w / 2.0)
                return false;
    }
    if (result && mode == 7 && IsWideElement(e)) {
        // StrokesCross has to be asked before CrossingPoints[1] is read, so the order of these
        // conditions is fixed.
        for (int hh = 1; hh <= PadElementCount; ++hh)
            if (IsWithinYSpanOf(e, hh) && XInsideSpan(El(hh).Topmost, el.Leftmost, el.Rightmost, 5) && StrokesCross(hh, e)
                && XInsideSpan(CrossingPoints[1], el.Leftmost, el.Rightmost, 4))
                return false;
    }
    return result;
}

// Returns 1 when the stroke gets flatter along its way and -1 when it gets steeper. Kinds 3 and 4
// with three or four vertices are settled by their segment types; whatever remains is judged from
// the outline, and fewer than three outline points give 0.
int StrokeBendSense(int e)
{
    if (!valid(e))
        return 0;
    const TPadElement& el = El(e);
    const bool k3 = KindInSet(e, {3}), k4 = KindInSet(e, {4});
    const int t1 = el.SegmentTypes[1], t2 = el.SegmentTypes[2], t3 = el.SegmentTypes[3];
    auto is = [&](int a, int b) { return t1 == a && t2 == b; };
    if (el.VertexCount == 3) {
        if ((k3 && (is(1, 3) || is(3, 2))) || (k4 && (is(1, 4) || is(4, 2))))
            return 1;
        if ((k3 && (is(2, 3) || is(3, 1))) || (k4 && (is(2, 4) || is(4, 1))))
            return -1;
    }
    if (el.VertexCount == 4) {
        if ((k3 && is(1, 3) && t3 == 2) || (k4 && is(1, 4) && t3 == 2))
            return 1;
        if ((k3 && is(2, 3) && t3 == 1) || (k4 && is(2, 4) && t3 == 1))
            return -1;
    }
    const int g = outlineCount(el);
    if (g < 3)
        return 0;
    const Turning t = outlineTurning(el, 2, g, true, StrokeLength(e));
    return compareSense(t.flat, t.steep, 10);
}

// Returns a bend sense, not an index. It takes the last segment of type 3, then the nearest
// earlier one of type 2 or 4, and weighs the outline from that earlier segment's end. For types 2,
// 3, 3 that is segments 3 and 1, so the anchor is vertex 2. Zero also means that no such pair or
// anchor was found.
int FindLastDiagonalBend(int e)
{
    if (!valid(e))
        return 0;
    const TPadElement& el = El(e);
    const int n = std::min(el.VertexCount, MaxPolylineVertices);
    int s = 0;
    for (int i = n - 1; i >= 1 && s == 0; --i)
        if (el.SegmentTypes[i] == 3)
            s = i;
    int p = 0;
    for (int i = s - 1; i >= 1 && p == 0; --i)
        if (el.SegmentTypes[i] == 2 || el.SegmentTypes[i] == 4)
            p = i;
    if (s == 0 || p == 0)
        return 0;
    const PadPoint anchor = el.Vertices[p + 1];
    const int g = outlineCount(el);
    int start = 0;
    // An exact hit is preferred over a near one, so a close point earlier in the outline cannot
    // displace the anchor itself.
    for (int i = 2; i <= g && start == 0; ++i)
        if (PointsCoincide(el.OutlinePoints[i], anchor))
            start = i;
    for (int i = 2; i <= g && start == 0; ++i)
        if (PointsNear(el.OutlinePoints[i], anchor))
            start = i;
    if (start == 0)
        return 0;
    const Turning t = outlineTurning(el, start + 1, g, false, 0);
    return compareSense(t.flat, t.steep, 5);
}

bool HasHook(int e, const char* segLetter, const char* side, double factor, int flag)
{
    if (!valid(e) || !segLetter || !side)
        return false;
    const TPadElement& el = El(e);
    const int t = segLetter[0] == 'V' ? 1 : (segLetter[0] == 'L' ? 3 : 4);
    // Vertices trimmed by the latest pattern match are left out, so this belongs after the match
    // it refers to.
    const int d = std::clamp(el.VertexCount - PatternTrailSkip, 1, MaxPolylineVertices);
    const bool forward = (side[0] == 'A' && el.Vertices[d].Y < el.Vertices[1].Y) || side[0] == 'U';
    int i = 0;
    if (forward) {
        for (int k = 3; k <= d && i == 0; ++k)
            if (el.SegmentTypes[k] == t)
                i = k;
    } else {
        // Starting at d - 2 leaves at least one more segment behind the one found. The forward
        // search starts at 3 for the same reason and keeps two in front.
        for (int k = d - 2; k >= 1 && i == 0; --k)
            if (el.SegmentTypes[k] == t)
                i = k;
    }
    if (i == 0)
        return false;
    const int h = ElementHeight(e), w = ElementWidth(e);
    // A main segment shorter than half the height is replaced by the full height as the yardstick.
    // With a yardstick of 60 and factor 1.5, a hook segment of 40 passes and one of 41 fails.
    const int g = SegmentLength(e, i) < h / 2 ? h : SegmentLength(e, i);
    int m = std::max(0, el.Rightmost.X - el.Vertices[i + 1].X);
    bool result = true;
    if (forward) {
        for (int o = i - 1; o >= 1; --o) {
            result = result && g >= factor * SegmentLength(e, o);
            m += SegmentLength(e, o);
        }
    } else {
        for (int o = i + 1; o <= d; ++o) {
            result = result && g >= factor * SegmentLength(e, o);
            m += SegmentLength(e, o);
        }
    }
    if (result && flag == 1) {
        // Flag 1 also refuses a hook that is too slight. With a yardstick of 200, a total m of 9
        // is refused by the first test (180 < 200), while 10 gets past it.
        const int c = el.Vertices[i + 1].X - el.Vertices[d].X;
        if (20 * m < g || (8 * m < g && m <= DrawingUnit && g < QuilloFieldHeight / 3)
            || (12 * m < g && c < DrawingUnit && 10 * c < g) || (g < QuilloFieldHeight / 15 && 10 * w < g))
            result = false;
    }
    return result;
}

bool SegmentsEvenlySized(int e, int from, int to)
{
    const int n = to - from;
    if (!valid(e) || n <= 0)
        return false;
    int longest = 0, shortest = 1 << 30;
    for (int i = from; i <= to - 1; ++i) {
        longest = std::max(longest, SegmentLength(e, i));
        shortest = std::min(shortest, SegmentLength(e, i));
    }
    const int len = StrokeLength(e);
    // For four segments in a stroke of length 100, the longest may be 49 and the shortest must be
    // at least 6. `to` itself is excluded, and the length is that of the whole stroke even when
    // the range covers a part.
    return longest * (n / 2) < len && len < 5 * n * shortest;
}

void RebuildAsFourSegments(int e)
{
    if (!valid(e))
        return;
    TPadElement& el = El(e);
    PadPoint p;
    FindSegmentPoint(e, 1, "U=E", p);
    // Both ends are copied before slots 1 to 4 are overwritten. The new path has four vertices,
    // hence three segments: found point, old start, upper right box corner, old end.
    const PadPoint v1 = el.Vertices[1];
    const PadPoint vn = lastVertex(el);
    const PadPoint corner{el.Rightmost.X, el.Topmost.Y};
    el.Vertices[1] = p;
    el.Vertices[2] = v1;
    el.Vertices[3] = corner;
    el.Vertices[4] = vn;
    el.Vertices[5] = {0, 0};
    el.VertexCount = 4;
    el.ShapeCodes4().X = 2;
}

bool IsClosedLoop(int e)
{
    // Reset first, so each early return leaves 0. The element number is not checked here; the
    // caller must pass a valid one.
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
    // Smaller strokes may leave a relatively wider gap. For a field 1000 wide, a stroke of size 40
    // may gap by less than 20 (f = 2), and one of 200 by less than 50 (f = 4).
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
        // Accepts a stroke that keeps to one turning sense, but forgives wrong turns within the
        // first tenth of its length. For a total of 200, a wrong turn after a first segment of 20
        // is tolerated (200 > 200 is false); after 21 it is not.
        auto turning = [&](bool (*follows)(char, char)) {
            int sum = 0;
            for (int l = 1; l <= n - 2 && l < len; ++l) {
                sum += 10 * SegmentLength(e, l);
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
    // For each start point the end moves back from the last outline point; the start advances only
    // through about the first third. A pair closes the loop when its gap is small enough, smaller
    // than the gap one point earlier, and the leftover tail ends within twice that gap.
    while (hi > l + 2) {
        const int d = PointDistance(o[l], o[hi]);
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
