/*
 * Keeps the recogniser's shared state consistent while strokes are drawn, reshaped, merged and
 * cleared. The functions work directly on the global tables, where entries count from 1 and an
 * element number out of range is ignored. A stroke has a live element and a backup:
 * BackupLastStroke saves the newest one, later steps change its kind, direction or vertices, and
 * RestoreStroke brings the saved shape back. Cached crossings depend on the live shape, so
 * clearing or restoring a stroke drops them too. The rest keeps the lists of radicals, watched
 * elements and candidate kanji, and draws through the pad's services.
 */
#include "recogniser/PadStateOps.h"

#include "recogniser/PadServices.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace recogniser {

void MakePadPoint(PadPoint& p, int x, int y) { p = {x, y}; }
void CopyPadPoint(PadPoint& destination, const PadPoint& source) { destination = source; }

namespace {
bool validElement(int n) { return n >= 1 && n <= ElementCapacity; }

// Leftmost.X and Topmost.Y start at 10000, Rightmost.X and Bottommost.Y at 0, so an ordinary point
// compared with them replaces them at once. Filling OutlinePoints with the end mark makes the
// outline empty from entry 1.
void clearShape(TPadElement& e)
{
    e.Kind = 0;
    e.SavedKind = 0;
    e.VertexCount = 0;
    e.Vertices.fill({0, 0});
    e.OutlinePoints.fill({OutlineEndX, 0});
    std::fill(e.SegmentTypes.begin() + 1, e.SegmentTypes.end(), 0);
    e.Leftmost = {10000, 0};
    e.Rightmost = {0, 0};
    e.Topmost = {0, 10000};
    e.Bottommost = {0, 0};
}

// Copies outline points up to and including the end mark, at most 500.
void copyOutline(TPadElement& to, const TPadElement& from)
{
    // Slots after the end mark keep their old contents in the target, so a reader has to stop at
    // the mark.
    for (int i = 1; i <= VertexSlotCount; ++i) {
        to.OutlinePoints[i] = from.OutlinePoints[i];
        if (from.OutlinePoints[i].X == OutlineEndX)
            break;
    }
}
}  // namespace

// The live element also loses its pass stamp, companions and cached crossings. Its backup is left
// alone, so RestoreStroke can still bring the stroke back until ClearBackupStroke runs.
void ClearStroke(int n)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    clearShape(e);
    e.PassStamp = 0;
    e.Companions.fill(0);
    ClearCrossingCacheOf(n);
}

void ClearBackupStroke(int n)
{
    if (!validElement(n))
        return;
    clearShape(PadElementBackup[n]);
}

void ClearAllStrokes()
{
    // Runs over the full capacity and not PadElementCount, so slots left from a longer drawing are
    // emptied too, whatever the count says at that moment.
    for (int n = 1; n <= ElementCapacity; ++n)
        ClearStroke(n);
    for (int n = 1; n <= ElementCapacity; ++n)
        ClearBackupStroke(n);
}

void CopyVerticesToOutline(int n)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    const int v = std::clamp(e.VertexCount, 0, MaxPolylineVertices);
    for (int i = 1; i <= v; ++i)
        e.OutlinePoints[i] = e.Vertices[i];
    // With three vertices the outline becomes points 1 to 3 and the mark goes to entry 4. Setting
    // X is enough, as the end tests look at X alone.
    e.OutlinePoints[v + 1].X = OutlineEndX;
}

void BackupLastStroke()
{
    // The newest element is the one saved, so the call has to come before PadElementCount moves on
    // to the next stroke.
    const int n = PadElementCount;
    if (!validElement(n))
        return;
    const TPadElement& e = PadElements[n];
    TPadElement& b = PadElementBackup[n];
    b.Kind = e.Kind;
    b.VertexCount = e.VertexCount;
    const int v = std::clamp(e.VertexCount, 0, MaxPolylineVertices);
    for (int i = 1; i <= v; ++i)
        b.Vertices[i] = e.Vertices[i];
    for (int i = 470; i <= 500; ++i)
        b.Vertices[i] = e.Vertices[i];
    for (int i = 1; i <= v && i <= SegmentTypeCount; ++i)
        b.SegmentTypes[i] = e.SegmentTypes[i];
    copyOutline(b, e);
    // Keeps a second copy of the tag in the backup, which RestoreStroke uses as its last resort.
    b.AbsorbedTag() = b.ShapeTag();
    b.Leftmost = e.Leftmost;
    b.Topmost = e.Topmost;
    b.Rightmost = e.Rightmost;
    b.Bottommost = e.Bottommost;
    b.PenDownPoint = e.PenDownPoint;
}

// Rebuilds the live element from its backup, which also undoes an absorption, as Kind comes from
// the backup and SavedKind is zeroed. The backup itself is not changed, so a stroke can be
// restored any number of times.
void RestoreStroke(int n)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    TPadElement& b = PadElementBackup[n];
    e.Kind = b.Kind;
    e.SavedKind = 0;
    e.VertexCount = b.VertexCount;
    const int v = std::clamp(b.VertexCount, 0, MaxPolylineVertices);
    for (int i = 1; i <= v; ++i)
        e.Vertices[i] = b.Vertices[i];
    // The live polyline may have been longer than the saved one; its surplus vertices must not
    // survive behind the new end.
    for (int i = v + 1; i <= MaxPolylineVertices; ++i)
        e.Vertices[i] = {0, 0};
    // Taken from the live element before slots 470 to 500 are overwritten by the backup's.
    const PadPoint tag = e.TagMark().X == -1 ? e.AbsorbedTag() : PadPoint{0, 0};
    for (int i = 470; i <= 500; ++i)
        e.Vertices[i] = b.Vertices[i];
    // Each coordinate of the tag is settled by itself: a value that is not 0 after the copy stays,
    // then the live element's absorbed tag is tried, then the backup's. A tag given after the
    // backup was made is kept this way.
    PadPoint& shapeTag = e.ShapeTag();
    if (shapeTag.X == 0 && tag.X > 0)
        shapeTag.X = tag.X;
    if (shapeTag.Y == 0 && tag.Y > 0)
        shapeTag.Y = tag.Y;
    if (shapeTag.X == 0 && b.AbsorbedTag().X > 0)
        shapeTag.X = b.AbsorbedTag().X;
    if (shapeTag.Y == 0 && b.AbsorbedTag().Y > 0)
        shapeTag.Y = b.AbsorbedTag().Y;
    for (int i = 1; i <= v && i <= SegmentTypeCount; ++i)
        e.SegmentTypes[i] = b.SegmentTypes[i];
    // The last vertex starts no segment; weeding may have left its old type
    // there and the types of dropped vertices after it: that run is cleared.
    for (int i = std::max(v, 1); i <= SegmentTypeCount && e.SegmentTypes[i] != 0; ++i)
        e.SegmentTypes[i] = 0;
    copyOutline(e, b);
    // The list is taken to be packed from entry 1, so the first 0 ends the clearing.
    for (int i = 1; i <= CompanionCount && e.Companions[i] != 0; ++i)
        e.Companions[i] = 0;
    e.Leftmost = b.Leftmost;
    e.Topmost = b.Topmost;
    e.Rightmost = b.Rightmost;
    e.Bottommost = b.Bottommost;
    e.PenDownPoint = b.PenDownPoint;
    // The polyline slots that hold crossing results are cleared above.
    ClearCrossingCacheOf(n);
}

void RestoreAllStrokes()
{
    for (int n = 1; n <= PadElementCount; ++n)
        if (PadElements[n].Kind != KindDeleted)
            RestoreStroke(n);
}

// Undoes dropped kinds without touching the geometry: an element whose drop marker says deleted
// takes back the kind stored in SavedKind.
void RestoreSavedKinds()
{
    for (int n = 1; n <= PadElementCount; ++n)
        if (PadElements[n].DropMarker() == KindDeleted)
            PadElements[n].Kind = PadElements[n].SavedKind;
}

void ReverseStroke(int n)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    const int v = std::clamp(e.VertexCount, 0, MaxPolylineVertices);
    std::reverse(e.Vertices.begin() + 1, e.Vertices.begin() + 1 + v);
    // Segment i joins vertices i and i + 1, so v vertices have v - 1 segments. With v = 4 the new
    // types 1, 2, 3 are the old 3, 2, 1. A type holds for both headings of a line, so the values
    // themselves need no change.
    if (v >= 2) {
        std::array<std::uint8_t, SegmentTypeCount + 1> old = e.SegmentTypes;
        for (int i = 1; i <= v - 1; ++i)
            e.SegmentTypes[i] = old[v - i];
    }
    // Counts the outline points before the end mark, so that the mark stays in its place when the
    // points are turned round. For an empty outline m would still be 1, hence the test of entry 1
    // below.
    int m = 1;
    while (m < VertexSlotCount && e.OutlinePoints[m + 1].X != OutlineEndX)
        ++m;
    if (e.OutlinePoints[1].X != OutlineEndX)
        std::reverse(e.OutlinePoints.begin() + 1, e.OutlinePoints.begin() + 1 + m);
}

void SetElementKind(int n, std::uint8_t newKind)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    // SavedKind holds one step of history: a second call replaces the kind saved by the first. The
    // new kind is in place before the direction is normalised.
    e.SavedKind = e.Kind;
    e.Kind = newKind;
    NormalizeStrokeDirection(n);
    e.PassStamp = RecognitionPass;
    AssemblyChanged = true;
}

void AbsorbElement(int n)
{
    if (!validElement(n))
        return;
    TPadElement& e = PadElements[n];
    // Absorbing an element again, or one already deleted, must not replace the saved kind with a
    // mere status value; KindInSet relies on SavedKind to recognise an absorbed stroke.
    if (e.Kind != KindAbsorbed && e.Kind != KindDeleted)
        e.SavedKind = e.Kind;
    e.Kind = KindAbsorbed;
    e.AbsorbedTag() = e.ShapeTag();
    e.ShapeTag() = {0, 0};
}

void AbsorbElements(int a, int b, int c, int d)
{
    for (int n : {a, b, c, d})
        if (n > 0)
            AbsorbElement(n);
}

bool KindInSet(int n, std::initializer_list<int> kinds)
{
    if (!validElement(n))
        return false;
    // The saved kind counts as well, so a stroke still matches by its former kind after it was
    // changed or absorbed.
    const int k = PadElements[n].Kind;
    const int s = PadElements[n].SavedKind;
    for (int value : kinds) {
        if (value > MaxKindValue)
            continue;
        if (value == k || value == s)
            return true;
    }
    return false;
}

bool IsListedWith(int k, int a)
{
    if (a < 1 || a > PadElementCount)
        return false;
    const auto& c = PadElements[a].Companions;
    return std::find(c.begin() + 1, c.end(), k) != c.end();
}

// Alike means the same type and the same heading. Vertical segments compare Y, the others X; a
// segment whose two ends are equal in that coordinate has no heading and never matches.
bool SegmentsRunAlike(int a, int i, int b, int j)
{
    if (!validElement(a) || !validElement(b) || i < 1 || j < 1 || i >= MaxPolylineVertices || j >= MaxPolylineVertices)
        return false;
    const TPadElement& A = PadElements[a];
    const TPadElement& B = PadElements[b];
    const int t = A.SegmentTypes[i];
    if (t != B.SegmentTypes[j])
        return false;
    const PadPoint a1 = A.Vertices[i], a2 = A.Vertices[i + 1];
    const PadPoint b1 = B.Vertices[j], b2 = B.Vertices[j + 1];
    if (t == SegVertical)
        return (a1.Y < a2.Y && b1.Y < b2.Y) || (a1.Y > a2.Y && b1.Y > b2.Y);
    if (t == SegHorizontal || t == SegDiagonalDownLeft || t == SegDiagonalDownRight)
        return (a1.X < a2.X && b1.X < b2.X) || (a1.X > a2.X && b1.X > b2.X);
    return false;
}

// Angle whose tangent is a / b: 100 and 100 give about 0.785. For b of zero or less the answer is
// a quarter turn, whatever the sign of a.
double DirectionAngle(int a, int b)
{
    // Single precision, as the rule tables were tuned with it.
    if (b > 0)
        return static_cast<double>(std::atan2(static_cast<float>(a), static_cast<float>(b)));
    return 1.5708;
}

void ClearRadical(int r)
{
    if (r < 0 || r >= RadicalSlotCount)
        return;
    RecognizedRadicals[r] = TRecognizedRadical{};
}

void ClearRecognizedRadicals()
{
    for (int r = 0; r < RadicalSlotCount; ++r)
        ClearRadical(r);
    CurrentRadical = 0;
    DirectKanjiResult = 0;
    ExtraCandidateKanji.fill(0);
    RecognizedKanaWord.clear();
    KanaWordMarks = 0;
}

void ClearRadicalsInText() { RadicalsInText.fill(TRadicalInText{}); }

void ClearDisallowedCombinations()
{
    for (auto& row : DisallowedCombinations)
        row.fill(0);
}

void ClearHighlightedRadicalSets()
{
    for (auto& row : HighlightedRadicalSets)
        row.fill(0);
}

// A number is entered once, in the lowest free place. When entries 1 to 49 are taken, each further
// element overwrites entry 50, so the list never overflows but may forget.
void WatchElement(int n)
{
    if (n <= 0)
        return;
    for (int i = 1; i <= 50; ++i)
        if (WatchedElements[i] == n)
            return;
    int place = 50;
    for (int i = 1; i <= 49; ++i)
        if (WatchedElements[i] <= 0) {
            place = i;
            break;
        }
    WatchedElements[place] = n;
}

bool IsWatchedElement(int n)
{
    for (int i = 1; i <= 50; ++i) {
        if (WatchedElements[i] == n)
            return true;
        // Places are filled from the lowest free one, so a 0 ends the list.
        if (WatchedElements[i] == 0)
            break;
    }
    return false;
}

bool AssemblyUnchanged() { return !AssemblyChanged; }

std::uint8_t MemberKind(int r, int i)
{
    if (r < 0 || r >= RadicalSlotCount || i < 1 || i > RadicalMemberCount)
        return 0;
    const int m = RecognizedRadicals[r].Members[i];
    if (m == 0 || !validElement(m))
        return 0;
    return PadElements[m].Kind;
}

void SortElementList(std::array<int, 51>& list, int s)
{
    if (s < 1)
        s = 1;
    if (s > 50)
        return;
    // Closes gaps before sorting: from s = 1 the entries 5, 0, 3 become 3, 5, 0. Entries below s
    // are not touched and duplicates stay.
    int kept = s;
    for (int i = s; i <= 50; ++i)
        if (list[i] > 0)
            list[kept++] = list[i];
    std::sort(list.begin() + s, list.begin() + kept);
    for (int i = kept; i <= 50; ++i)
        list[i] = 0;
}

bool IsNotAmong(int v, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8)
{
    for (int a : {a1, a2, a3, a4, a5, a6, a7, a8})
        if (v == a)
            return false;
    return true;
}

void SetKanaText(const std::string& s) { RecognizedKanaText = s; }

void ShowKanaCharacter(const std::string& kanaSyllable)
{
    PadDrawKanaCharacter(kanaSyllable);
    ShownKanaSyllable = kanaSyllable;
}

void ShowKanaWord(const std::string& s) { PadDrawKanaWord(s); }

void ShowCandidateKanji(int k)
{
    PadDrawKanjiCharacter(k);
    // AddTwinKanji compares with this value, so the best candidate should be set before its twins
    // are added.
    BestCandidateKanji = k;
}

// There is room for four twins; the best candidate and duplicates are turned away, and a fifth
// twin is dropped silently.
void AddTwinKanji(int k)
{
    if (k == BestCandidateKanji)
        return;
    for (int i = 1; i <= 4; ++i)
        if (ExtraCandidateKanji[i] == k)
            return;
    for (int i = 1; i <= 4; ++i)
        if (ExtraCandidateKanji[i] == 0) {
            ExtraCandidateKanji[i] = k;
            return;
        }
}

namespace {
int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// The chord's half length d and the bulge height h give a circle through both end points, which is
// walked downwards in steps of y. From (100,0) to (100,100) with bulge 0, d is 50 and the centre
// (100,50); a step of 10 to the right reaches (130,10), since 50² - 40² = 30².
void drawArc(int x1, int y1, int x2, int y2, double bulge, int step, bool right)
{
    // A step below one would never reach the end point.
    if (step < 1)
        step = 1;
    const double d = std::sqrt(double(x1 - x2) * (x1 - x2) + double(y2 - y1) * (y2 - y1)) / 2;
    const double h = d * bulge;
    const double r = std::sqrt(d * d + h * h);
    const double theta = right ? 3.1416 - std::atan2(double(y2 - y1), double(x1 - x2)) - std::atan2(h, d)
                               : 3.1416 - std::atan2(double(y2 - y1), double(x2 - x1)) - std::atan2(h, d);
    const int cx = right ? x2 - nearest(std::cos(theta) * r) : x2 + nearest(std::cos(theta) * r);
    const int cy = y2 - nearest(std::sin(theta) * r);
    // Measured again from the rounded centre, so that the end point lies exactly on the circle
    // used for the steps.
    const long long r2 = (long long)(x2 - cx) * (x2 - cx) + (long long)(y2 - cy) * (y2 - cy);
    int x = x1, y = y1, nx = x1;
    do {
        const int ny = y + step;
        // Rounding can put ny slightly outside the circle; the absolute value keeps the square
        // root from getting a negative number.
        const double under = std::fabs(double(r2 - (long long)(ny - cy) * (ny - cy)));
        nx = right ? nearest(std::sqrt(under)) + cx : cx - nearest(std::sqrt(under));
        PadThickLine(x, y, nx, ny);
        x = nx;
        y = ny;
    } while (y + step <= y2);
    if (y < h || (right ? nx < x2 : nx > x2))
        PadThickLine(x, y, x2, y2);
}
}  // namespace

void DrawArcRight(int x1, int y1, int x2, int y2, double bulge, int step) { drawArc(x1, y1, x2, y2, bulge, step, true); }
void DrawArcLeft(int x1, int y1, int x2, int y2, double bulge, int step) { drawArc(x1, y1, x2, y2, bulge, step, false); }

void ClearPadState()
{
    ClearAllStrokes();
    ClearRecognizedRadicals();
    ClearCandidatesAndKana();
    RadicalsInReadingOrder.fill(0);
    RecognizedRadicalCount = 0;
    ClearRadicalsInText();
    ClearDisallowedCombinations();
    ClearHighlightedRadicalSets();
    PadElementCount = 0;
}

}  // namespace recogniser
