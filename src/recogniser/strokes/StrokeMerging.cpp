/*
 * Joins two or three handwritten elements into one by writing the combined shape into the first
 * element and marking the other as absorbed. A join passes the side-stroke vetoes and the general
 * refusals first; then the polylines and outlines are spliced, the extreme points widened, the
 * kinds and companion lists updated and the caches cleared. Nothing is returned, so a caller
 * learns whether a join happened by looking for KindAbsorbed on the second element. The variants
 * for neighbours, triples and runs decide whether element numbers allow the join, or put the
 * elements on watch instead. The last part scans the whole pad for strokes that continue one
 * another and feeds each pair through the same join.
 */
#include "recogniser/strokes/StrokeMerging.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/CombinationRefusals.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeDirection.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace recogniser {

using namespace shorthand;

namespace {

// Numbers are 1-based. The upper bound is the table's capacity, not the current element count, so
// this guards array access and does not prove that the element is in use.
bool validPair(int a, int b)
{
    return a >= 1 && b >= 1 && a <= ElementCapacity && b <= ElementCapacity && a != b;
}

bool isOther(int k, int a, int b) { return k != a && k != b; }

// Vetoes: another stroke lies where the joined shape must not have one.
bool vetoedBySideStrokes(int a, int b, int k)
{
    const int DU = DrawingUnit;
    const int n = PadElementCount;
    if (k == 29 || k == 30 || k == 32 || k == 37) {
        // L and R are the left and right stroke whatever the call order; with equal left edges a
        // counts as the left one.
        const int L = Left(a).X <= Left(b).X ? a : b;
        const int R = L == a ? b : a;
        const int w = Right(R).X - Left(L).X;
        const int h = std::max(Bottom(a).Y, Bottom(b).Y) - std::min(Top(a).Y, Top(b).Y);
        // Kinds 29 and 30 are examined only when the pair is clearly wide: a common box 100 high
        // must be more than 150 wide. Kinds 32 and 37 are examined at any width. If L's top
        // already touches R's left end, there is no gap for a foreign stroke and the search is
        // skipped.
        if ((w > 1.5 * h || k == 32 || k == 37) && !PointsAdjacent(Top(L), Left(R))) {
            for (int s = 1; s <= n; ++s) {
                if (!isOther(s, a, b))
                    continue;
                if (KindInSet(s, {1, 8, 16}) && IsWithinYSpanOf(L, s) && IsWithinYSpanOf(R, s)
                    && XInsideSpan(Top(s), Left(L), Right(R), 5))
                    return true;
                if (El(R).ShapeCodes4().Y == 873 && IsVerticalLike(s, "B") && Top(s).Y < Top(L).Y
                    && Bottom(L).Y < Bottom(s).Y + ElementHeightPart(s, 5) && XInsideSpan(Top(s), Centre(L), Centre(R), 0))
                    return true;
                if (KindIs(s, {15, 17}) && PointDistance(V(s, 1), Top(L)) < 1.5 * PointDistance(Left(R), Top(L))
                    && Right(s).X > Right(b).X - DU)
                    return true;
            }
        }
    }
    if (k == 29 || k == 30) {
        for (int g = 1; g <= n; ++g) {
            // Looks for a kind-66 stroke g with a's top at its underside, and then for an upright
            // f that starts at the same place near the tops of both a and b. With such an upright
            // present the pair is not joined.
            if (Kind(g) != 66 || !XInsideStroke(Top(a), g, 7) || !IsNearBySize(Top(a).Y, Bottom(g).Y, 10))
                continue;
            for (int f = 1; f <= n; ++f)
                if (IsNotAmong(f, a, b, g, 0, 0, 0, 0, 0) && f != 0 && IsVerticalLike(f, "B")
                    && near(Top(f).X, Top(a).X, 10) && near(Top(f).X, Top(b).X, 10) && near(Top(f).Y, Bottom(g).Y, 10))
                    return true;
        }
    }
    if (k == 32 || k == 37 || k == 47) {
        // Y grows downward, so the larger bottom value is the lower stroke; equal bottoms make b
        // the low one.
        const int low = Bottom(a).Y > Bottom(b).Y ? a : b;
        const int high = low == a ? b : a;
        // Applies when low starts to the right of high's left end by more than the width margin,
        // and further across than down. With high's left end at (100,200) and low's top at
        // (160,240), the drop of 40 is less than the offset of 60.
        if (ElementWidthPart(high, 10) + Left(high).X < Top(low).X
            && Top(low).Y - Left(high).Y < Top(low).X - Left(high).X && !PointsAdjacent(Top(low), Left(high))) {
            for (int s = 1; s <= n; ++s) {
                if (!isOther(s, a, b))
                    continue;
                const bool neighbour = (KindInSet(s, {13, 19, 137}) && SameYSpan(s, low)
                                        && XInsideSpan(Top(s), Top(low), Right(high), 20))
                    || (KindInSet(s, {15, 17, 20, 98}) && IsBesideVertically(s, low)
                        && XInsideSpan(Top(s), Left(high), Right(high), 20));
                if (!neighbour)
                    continue;
                // A neighbour alone does not veto. It is excused when some further stroke m starts
                // below high's top, ends no lower than low's bottom plus a margin, and has its
                // centre between high's sides.
                bool covered = false;
                for (int m = 1; m <= n && !covered; ++m)
                    covered = isOther(m, a, b) && m != s && Top(m).Y > Top(high).Y
                        && Bottom(low).Y + ElementHeightPart(low, 5) > Bottom(m).Y
                        && XInsideSpan(Centre(m), Left(high), Right(high), 20);
                if (!covered)
                    return true;
            }
        }
    }
    if (k == 37 || k == 47 || k == 53) {
        // For kinds 37 and 53 the stroke with the higher top becomes up. For 47 the call order
        // stands, so a must be passed as the upper part.
        int up = a, down = b;
        if (k != 47 && Top(a).Y > Top(b).Y)
            std::swap(up, down);
        for (int s = 1; s <= n; ++s) {
            if (!isOther(s, a, b))
                continue;
            const PadPoint bu = Bottom(up), td = Top(down);
            // The bottom of up and the top of down both lie at the top edge of s, so s runs
            // through the place where the two would join. A kind-2 stroke counts only while its
            // centre is above down's centre.
            if (KindInSet(s, {2, 5, 10, 15, 17, 20, 33, 43, 66}) && XSpan(bu, s, 8) && XSpan(td, s, 8)
                && near(bu.Y, Top(s).Y, 15) && near(td.Y, Top(s).Y, 15) && (Kind(s) != 2 || Centre(s).Y < Centre(down).Y))
                return true;
            if (Kind(s) == 66 && IsInsideElement(up, s) && Centre(down).Y > Bottom(s).Y)
                return true;
            if (KindIs(s, {5, 10, 20, 57}) && PointInsideBox(V(s, 1), Left(a), Right(a), 20, 10))
                return true;
            if (KindInSet(s, {19, 40, 41, 66}) && XSpan(bu, s, 8) && XSpan(td, s, 8) && near(bu.Y, Bottom(s).Y, 15)
                && near(td.Y, Bottom(s).Y, 15))
                return true;
            if (KindInSet(s, {151}) && XSpan(bu, s, 15) && XSpan(td, s, 15) && near(bu.Y, Left(s).Y, 15)
                && near(td.Y, Left(s).Y, 15))
                return true;
        }
    }
    // StrokesCross fills CrossingPoints, so the order of the conditions matters: here the point is
    // the crossing of a and b, and it must lie more than a tenth of b's height from b's first
    // vertex (over 8 for a height of 80). In the loop below, the call for u and b has replaced it
    // with their crossing.
    if (k == 80 && KindIs(a, {32, 37}) && StrokesCross(a, b)
        && 10 * PointDistance(CrossingPoints[1], V(b, 1)) > ElementHeight(b)) {
        for (int u = 1; u <= n; ++u)
            if (Kind(u) == 3 && SameYSpanLoose(u, b) && StrokesCross(u, b) && Right(a).Y < CrossingPoints[1].Y)
                return true;
    }
    if ((k == 19 || k == 20 || k == 40 || k == 47 || k == 48 || k == 55 || k == 56 || k == 66)
        && (El(a).ShapeCode().Y == 1726 || El(b).ShapeCode().Y == 1726))
        return true;
    return false;
}

bool refusedInSequenceMode(int k)
{
    static constexpr int kinds[] = {6, 23, 26, 29, 31, 32, 37, 44, 51, 53, 65, 73, 74, 77};
    return SequenceMode && std::find(std::begin(kinds), std::end(kinds), k) != std::end(kinds);
}

// Counts the points before the first end marker. The bound is tested first, so a completely filled
// outline yields VertexSlotCount without reading past it.
int outlineCount(const TPadElement& el)
{
    int g = 0;
    while (g < VertexSlotCount && el.OutlinePoints[g + 1].X != OutlineEndX)
        ++g;
    return g;
}

// Chooses how the polylines are spliced: 1 is a then b, 2 is b then a, 3 is a then b backward, 4
// is a backward then b. Kinds 8, 11 and 142 have a fixed order; for the others the meeting ends
// decide, with the distances between the ends as the last word.
int joinOrder(int a, int b, int k)
{
    const int nA = El(a).VertexCount, nB = El(b).VertexCount;
    const PadPoint a1 = V(a, 1), an = V(a, nA), b1 = V(b, 1), bn = V(b, nB);
    int order = 0;
    if (k == 11)
        order = 1;
    else if (k == 142)
        order = 4;
    else if (k == 8)
        order = Kind(b) == 3 ? 3 : 1;
    else if (EndsMeetLoosely(a, nA, b, 1))
        order = 1;
    else if (EndsMeetLoosely(a, 1, b, nB))
        order = 2;
    else if (EndsMeetLoosely(a, nA, b, nB) && !PointsNear(a1, b1))
        order = 3;
    else if (EndsMeetLoosely(a, 1, b, 1) && !PointsNear(a1, b1))
        order = 4;
    // The second, differently measured closeness test runs only when no pair of ends met in the
    // first.
    if (order == 0) {
        if (PointsRoughlyNear(an, b1))
            order = 1;
        else if (PointsRoughlyNear(a1, bn))
            order = 2;
        else if (PointsRoughlyNear(an, bn))
            order = 3;
        else if (PointsRoughlyNear(a1, b1))
            order = 4;
    }
    // The comparison starts from the gap of order 1, whichever order was found, and each later
    // pairing must beat the best so far. With gaps of 20, 12, 8 and 30 for orders 1 to 4, the
    // result moves to 2 and then to 3. An order 4 found earlier skips this block, and kind 42
    // cannot switch to 4 here.
    if (order < 4 && k != 8 && k != 11 && k != 150 && k != 151 && k != 152) {
        // The order found so far stands unless another pairing is strictly nearer.
        int best = PointDistance(an, b1);
        if (const int d = PointDistance(a1, bn); d < best) {
            best = d;
            order = 2;
        }
        if (const int d = PointDistance(an, bn); d < best) {
            best = d;
            order = 3;
        }
        if (const int d = PointDistance(a1, b1); d < best && k != 42)
            order = 4;
    }
    // A zero is left when no ends were close and no permitted pairing beat the gap from a's end to
    // b's start; a then b is the fallback.
    return order == 0 ? 1 : order;
}

// The joined polyline, segment types and outline into a.
void joinPolylines(int a, int b, int order)
{
    TPadElement& ea = PadElements[a];
    const TPadElement& eb = PadElements[b];
    const int nA = std::clamp(ea.VertexCount, 1, MaxPolylineVertices);
    const int nB = std::clamp(eb.VertexCount, 1, MaxPolylineVertices);
    // The splice is built in scratch arrays because a is both source and target; writing in place
    // would overwrite vertices still to be read when b comes first or a is reversed. Index 0 stays
    // unused, as in the elements.
    std::array<PadPoint, MaxPolylineVertices * 2 + 2> v{};
    std::array<std::uint8_t, MaxPolylineVertices * 2 + 2> t{};
    int nv = 0, nt = 0;
    auto addA = [&](bool reversed) {
        for (int i = 1; i <= nA; ++i)
            v[++nv] = ea.Vertices[reversed ? nA + 1 - i : i];
        // Segment i runs from vertex i to vertex i + 1, so reversal maps types differently from
        // vertices: with four vertices the order is 4, 3, 2, 1, while the types come as 3, 2, 1.
        for (int i = 1; i < nA; ++i)
            t[++nt] = ea.SegmentTypes[reversed ? nA - i : i];
    };
    switch (order) {
    case 2:
        for (int i = 1; i <= nB; ++i)
            v[++nv] = eb.Vertices[i];
        for (int i = 1; i < nB; ++i)
            t[++nt] = eb.SegmentTypes[i];
        // The second part starts at its second vertex, here and in the other orders, so that the
        // meeting point is not doubled. Polylines of 4 and 3 vertices give 6 vertices and 5
        // segments. All segment types are kept, and the first part's end vertex stands for both.
        for (int i = 2; i <= nA; ++i)
            v[++nv] = ea.Vertices[i];
        for (int i = 1; i < nA; ++i)
            t[++nt] = ea.SegmentTypes[i];
        break;
    case 3:
        addA(false);
        // b's last vertex is the one at the join, so the backward run begins one before it.
        for (int i = nB - 1; i >= 1; --i)
            v[++nv] = eb.Vertices[i];
        for (int i = nB - 1; i >= 1; --i)
            t[++nt] = eb.SegmentTypes[i];
        break;
    case 4:
        addA(true);
        for (int i = 2; i <= nB; ++i)
            v[++nv] = eb.Vertices[i];
        for (int i = 1; i < nB; ++i)
            t[++nt] = eb.SegmentTypes[i];
        break;
    default:
        addA(false);
        for (int i = 2; i <= nB; ++i)
            v[++nv] = eb.Vertices[i];
        for (int i = 1; i < nB; ++i)
            t[++nt] = eb.SegmentTypes[i];
        break;
    }
    // The joined polyline keeps out of the auxiliary slots: it is cut at
    // the last polyline slot.
    nv = std::min(nv, MaxPolylineVertices);
    // A cut polyline must lose its surplus segment types too, keeping one type fewer than there
    // are vertices.
    nt = std::min(nt, nv - 1);
    for (int i = 1; i <= nv; ++i)
        ea.Vertices[i] = v[i];
    for (int i = 1; i <= nt; ++i)
        ea.SegmentTypes[i] = t[i];
    ea.VertexCount = nv;

    // Outlines have no stored count; their lengths come from the end marker and must be taken
    // before a's outline is overwritten. Unlike the vertices, the outline points are all copied,
    // including both points at the join.
    const int oA = outlineCount(ea), oB = outlineCount(eb);
    std::array<PadPoint, 2 * VertexSlotCount + 2> o{};
    int no = 0;
    auto addOutline = [&](const TPadElement& el, int count, bool reversed) {
        for (int i = 1; i <= count; ++i)
            o[++no] = el.OutlinePoints[reversed ? count + 1 - i : i];
    };
    // The outline follows the joined polyline: with order 3, B's outline
    // runs backward like its vertices, or the length, rasters and crossing
    // tests would see a jump from A's end to B's far end.
    if (order == 2) {
        addOutline(eb, oB, false);
        addOutline(ea, oA, false);
    } else {
        addOutline(ea, oA, order == 4);
        addOutline(eb, oB, order == 3);
    }
    no = std::min(no, 498);
    for (int i = 1; i <= no; ++i)
        ea.OutlinePoints[i] = o[i];
    // Marks every remaining slot as the end, so that no point of a's former outline can trail
    // behind the new one and be counted.
    for (int i = no + 1; i <= VertexSlotCount; ++i)
        ea.OutlinePoints[i] = {OutlineEndX, 0};
}

// Puts b into a's first free slot p and b's k-th companion into slot p + k, leaving out those
// already listed. If a has two companions and b three, b goes to slot 3 and its companions to
// slots 4 to 6. If slots 1 to 49 are taken, slot 50 is used even when occupied; companions past
// CompanionCount are dropped.
void addCompanions(int a, int b)
{
    auto& ca = PadElements[a].Companions;
    const auto& cb = PadElements[b].Companions;
    auto listed = [&](int x) { return std::find(ca.begin() + 1, ca.end(), x) != ca.end(); };
    int p = 50;
    for (int k = 1; k <= 49; ++k)
        if (ca[k] <= 0) {
            p = k;
            break;
        }
    if (!listed(b))
        ca[p] = b;
    for (int k = 1; k <= CompanionCount && cb[k] > 0; ++k) {
        if (p + k > CompanionCount)
            break;
        if (!listed(cb[k]))
            ca[p + k] = cb[k];
    }
    // Must follow the copying loop, because it overwrites the first entry of the list just read.
    PadElements[b].Companions[1] = a;
}

// Decides whether elements numbered between b and endStroke may be skipped over, which is possible
// for kind 66 alone. One unsuitable element in between is enough to fail the run.
bool runTestPasses(int a, int b, int endStroke, int k)
{
    if (k != 66)
        return false;
    const int DU = DrawingUnit;
    for (int i = b + 1; i < endStroke; ++i) {
        // An element in between has to overlap the area bounded by a's left, b's top and right,
        // and endStroke's bottom; one lying wholly outside it breaks the run.
        if (Top(i).Y > Bottom(endStroke).Y || Bottom(i).Y < Top(b).Y || Right(i).X < Left(a).X || Left(i).X > Right(b).X)
            return false;
        // Sticking out at both top and bottom is accepted only from an upright. The next two tests
        // limit strokes within endStroke's width that start or end inside the area: they may
        // project at most three drawing units beyond it.
        if (Top(i).Y < Top(b).Y - DU && Bottom(i).Y > Bottom(endStroke).Y && !IsVerticalLike(i, "C"))
            return false;
        if (IsWithinXSpanOf(i, endStroke) && YInsideSpan(Top(i), Top(b), Bottom(endStroke), 0)
            && Bottom(i).Y > Bottom(endStroke).Y + 3 * DU)
            return false;
        if (IsWithinXSpanOf(i, endStroke) && YInsideSpan(Bottom(i), Top(b), Bottom(endStroke), 0)
            && Top(i).Y < Top(b).Y - 3 * DU)
            return false;
    }
    return true;
}

}  // namespace

// Joins b into a as newKind, or does nothing to their shapes and kinds if the join is refused. The
// kind can still be adjusted on the way, so a may end up with a different one from that requested.
void MergeStrokePair(int a, int b, int newKind)
{
    // A stroke is never merged into itself, nor an element outside the table.
    if (!validPair(a, b))
        return;
    int k = newKind;
    const bool vetoed = vetoedBySideStrokes(a, b, k);

    // The shape code is chosen now but stored near the end, since it depends on the kinds and
    // extents of the two strokes before the join changes them.
    int code = 0;
    if ((k == 29 || k == 30) && b == a + 1 && Kind(a) == 3 && Kind(b) == 4) {
        // Called for its side effect: it leaves the nearest point in NearestStrokePoint, which is
        // copied at once before another call can replace it. The distance returned is not needed.
        DistanceToStrokeInterior(V(b, 1), a);
        const PadPoint nsp = NearestStrokePoint;
        if (PointDistance(nsp, Left(a)) < 3 * PointDistance(nsp, V(a, 1)))
            El(a).LinkCodes().X = 613;
        if (Left(b).X > Right(a).X + 1)
            El(a).LinkCodes().Y = 37;
    }
    if (Kind(b) == 4 && El(b).ShapeCodes4().X == 4 && k == 48 && Centre(a).Y > Top(b).Y)
        k = 40;
    if (k == 42 && KindIs(a, {5, 10, 20}) && Left(a).X > Left(b).X && Bottom(a).X < Right(b).X - ElementWidthPart(b, 7))
        code = 1;
    else if (k == 43 && Kind(a) == 3)
        code = YInsideStroke(Left(b), a, 6) ? 2 : 3;

    if (!IsCombinationAllowed(-1, {a, b}) || vetoed || refusedInSequenceMode(k)) {
        TraceRuleWith(0, "merge", [&] {
            return "refused " + std::to_string(b) + " into " + std::to_string(a) + " as " + std::to_string(k);
        });
        return;
    }

    TPadElement& ea = PadElements[a];
    TPadElement& eb = PadElements[b];
    int order = 0;
    // Kinds 150 to 152 keep a's own polyline and outline and only widen the extreme points to take
    // in b. Order 0 tells the trace below that no splice took place.
    if (k != 150 && k != 151 && k != 152) {
        order = joinOrder(a, b, k);
        joinPolylines(a, b, order);
    }
    // Whole points are taken over, so each extreme stays a real point of one of the strokes. On a
    // tie a's point is kept.
    if (eb.Leftmost.X < ea.Leftmost.X)
        ea.Leftmost = eb.Leftmost;
    if (eb.Topmost.Y < ea.Topmost.Y)
        ea.Topmost = eb.Topmost;
    if (eb.Rightmost.X > ea.Rightmost.X)
        ea.Rightmost = eb.Rightmost;
    if (eb.Bottommost.Y > ea.Bottommost.Y)
        ea.Bottommost = eb.Bottommost;

    OrientStroke(a);
    ea.Kind = std::uint8_t(k);
    ea.SavedKind = std::uint8_t(k);
    NormalizeStrokeDirection(a);
    // b keeps its slot in the table and is only marked, so the numbers of the other elements do
    // not shift. SavedKind is set along with Kind for both strokes.
    eb.Kind = KindAbsorbed;
    eb.SavedKind = KindAbsorbed;
    ea.PassStamp = RecognitionPass;
    eb.PassStamp = RecognitionPass;

    addCompanions(a, b);

    // For 151 and 152 b's vertices were not spliced in, so its top is remembered as a key point.
    // Kind 92 takes the second vertex of the joined polyline, after the orienting and normalising
    // calls above.
    if (k == 152)
        ea.KeyPoint(1) = eb.Topmost;
    else if (k == 151)
        ea.KeyPoint(2) = eb.Topmost;
    else if (k == 92)
        ea.KeyPoint(1) = ea.Vertices[2];
    if (code == 1)
        ea.ShapeCode().X = 7038;
    else if (code == 2)
        ea.ShapeCode().X = 285;
    else if (code == 3)
        ea.ShapeCode().X = 722;

    // The stored length and crossings belong to the strokes before the join. Both caches are
    // cleared, because a has a new shape and b no longer stands by itself.
    ea.CachedLength() = 0;
    ClearCrossingCacheOf(a);
    ClearCrossingCacheOf(b);
    AssemblyChanged = true;
    TraceRuleWith(0, "merge", [&] {
        return "joined " + std::to_string(b) + " into " + std::to_string(a) + " as " + std::to_string(k)
            + (order ? ", order " + std::to_string(order) : std::string(", box only"));
    });
}

// Joins at once when b directly follows a, or comes second after it and the one between is already
// listed with a: for a = 4, that is b = 5, or b = 6 if 5 belongs to 4. During a recheck the
// numbering does not matter. Otherwise both are put on watch and nothing is joined.
void MergeStrokePairIfAdjacent(int a, int b, int newKind)
{
    if (b == a + 1 || (b == a + 2 && IsListedWith(a + 1, a)) || AssemblyRecheck) {
        MergeStrokePair(a, b, newKind);
        return;
    }
    WatchElement(a);
    WatchElement(b);
}

// The three are first tested as a combination, before anything changes. Each join then goes
// through its own checks, the second with a already enlarged, so b may be absorbed while c is
// refused.
void MergeStrokeTriple(int a, int b, int c, int newKind)
{
    if (!IsCombinationAllowed(-1, {a, b, c}))
        return;
    MergeStrokePair(a, b, newKind);
    MergeStrokePair(a, c, newKind);
}

// b may equal a; the pair join then ignores the first step and only endStroke is added. With a = 3
// and b = 4, endStroke = 5 joins directly, while 7 requires elements 5 and 6 to pass
// runTestPasses. A recheck accepts any numbering, and a failed test puts all three on watch.
void MergeStrokeRun(int a, int b, int endStroke, int newKind)
{
    const bool inOrder = (b == a + 1 || b == a)
        && (endStroke == b + 1 || (!AssemblyRecheck && endStroke > b + 1 && runTestPasses(a, b, endStroke, newKind)));
    if (inOrder || AssemblyRecheck) {
        MergeStrokeTriple(a, b, endStroke, newKind);
        return;
    }
    WatchElement(a);
    WatchElement(b);
    WatchElement(endStroke);
}

// The ends are saved before the join, because afterwards a's first and last vertices are those of
// the joined line. Kind 142 fixes order 4: a runs backward and b follows from its second vertex.
void MergeStrokesKeepingEnds(int a, int b)
{
    if (!validPair(a, b))
        return;
    TPadElement& ea = PadElements[a];
    ea.KeyPoint(1) = Vn(a);
    ea.KeyPoint(2) = V(a, 1);
    ea.KeyPoint(3) = Right(b);
    ea.KeyPoint(4) = Vn(b);
    ea.KeyPoint(5) = V(b, 1);
    MergeStrokePair(a, b, 142);
}

namespace {

// True when the last vertex of one stroke meets the first of the other and the two segments at
// that place run alike. Strokes touching start to start or end to end do not count as continuing.
bool continues(int i, int j)
{
    const int nI = El(i).VertexCount, nJ = El(j).VertexCount;
    return (EndsMeet(i, nI, j, 1) && PointsAdjacent(Vn(i), V(j, 1)) && SegmentsRunAlike(i, nI - 1, j, 1))
        || (EndsMeet(j, nJ, i, 1) && PointsAdjacent(Vn(j), V(i, 1)) && SegmentsRunAlike(j, nJ - 1, i, 1));
}

// Looks for reasons against joining two strokes that continue each other. It expects continues(i,
// j) to have held: if i's end does not touch j's start, it assumes that j's end meets i's start.
bool joinBlocked(int i, int j)
{
    const int n = PadElementCount;
    const bool atEnd = PointsAdjacent(Vn(i), V(j, 1));
    const PadPoint mi = atEnd ? Vn(i) : V(i, 1);
    const PadPoint mj = atEnd ? V(j, 1) : Vn(j);
    const int jyi = mi.Y, jyj = mj.Y;

    if (KindIs(i, {3, 4, 5, 10, 31}) || KindIs(j, {3, 4})) {
        for (int k = 1; k <= n; ++k) {
            if (IsInsideElement(i, k) && !IsInsideElement(j, k))
                return true;
            if (KindIs(k, {2, 20, 43, 66}) && XSpan(Bottom(i), k, 5) && XSpan(Top(j), k, 5)) {
                // A kind-2 stroke is measured at its centre height, the others at their top edge.
                // Both meeting points must lie near that height and both strokes close to k
                // relative to their lengths: for a length of 90, nearer than 30.
                const int w = Kind(k) == 2 ? Centre(k).Y : Top(k).Y;
                if (near(jyi, w, 8) && near(jyj, w, 10) && 3 * DistanceToStroke(Bottom(i), k) < StrokeLength(i)
                    && 3 * DistanceToStroke(Top(j), k) < StrokeLength(j))
                    return true;
            }
            if (IsVerticalLike(k, "B") && Kind(i) == 3 && H(k) > W(i) && PointInsideBox(Bottom(k), Left(i), Right(i), 20, -5))
                return true;
        }
    }
    const PadPoint meeting = atEnd ? Vn(i) : Vn(j);
    const int gap = PointDistance(mi, mj);
    for (int k = 1; k <= n; ++k) {
        if (k == i || k == j || !IsActiveElement(k))
            continue;
        // A third active stroke with an end closer to the meeting point than the gap between i and
        // j has the better claim. The comparison is strict, so when the two ends coincide nothing
        // can block here.
        for (const PadPoint& end : {V(k, 1), Vn(k)})
            if (PointsAdjacent(end, meeting) && PointDistance(end, meeting) < gap)
                return true;
    }
    if (Kind(i) == 3 && Kind(j) == 3) {
        if (std::abs(StrokeChordAngle(i) - StrokeChordAngle(j)) > 0.5)
            return true;
        // e is the stroke whose bottom lies further left and c the other; the box tests below run
        // from e's left to c's right. A stroke d that overlaps this width and extends above e and
        // below c blocks the join.
        const int e = Bottom(i).X < Bottom(j).X ? i : j;
        const int c = e == i ? j : i;
        for (int d = 1; d <= n; ++d)
            if (KindIs(d, {16, 25, 57, 98}) && Right(d).X > Left(e).X && Left(d).X < Right(c).X && Top(d).Y < Top(e).Y
                && Bottom(d).Y > Bottom(c).Y)
                return true;
        const int widths = W(i) + W(j);
        // One narrow kind-4 stroke starting in the box is tolerated. The join is blocked only if a
        // second one starts there too, or has its left end near c's right end.
        int f = 0;
        for (int s = 1; s <= n && f == 0; ++s)
            if (Kind(s) == 4 && PointInsideBox(Top(s), Left(e), Right(c), -10, 20) && W(s) < widths)
                f = s;
        if (f > 0)
            for (int s = 1; s <= n; ++s)
                if (s != f && Kind(s) == 4 && W(s) < widths
                    && (PointInsideBox(Top(s), Left(e), Right(c), -10, 20) || PointsNear(Left(s), Right(c))))
                    return true;
    }
    // If the ends do not coincide, a stroke whose left or right side stands at the gap keeps the
    // two apart. Both ends must be near the same side of it.
    if (Kind(i) == 2 && !PointsCoincide(Right(i), Left(j))) {
        for (int b = 1; b <= n; ++b)
            if (b != i && b != j && YInsideSpan(Right(i), Top(b), Bottom(b), 40) && YInsideSpan(Left(j), Top(b), Bottom(b), 40)
                && ((near(Right(i).X, Left(b).X, 30) && near(Left(j).X, Left(b).X, 30))
                    || (near(Right(i).X, Right(b).X, 30) && near(Left(j).X, Right(b).X, 30))))
                return true;
    }
    if (IsVerticalLike(i, "B")) {
        for (int k = 1; k <= n; ++k) {
            if (IsWideElement(k) && KindIs(k, {20, 41, 42, 43, 66}) && XSpan(Bottom(i), k, 4) && XSpan(Top(j), k, 4)
                && near(Bottom(i).Y, Top(k).Y, 20) && near(Top(j).Y, Top(k).Y, 20))
                return true;
            if (Kind(k) == 66 && Kind(j) == 1 && SameYSpan(k, j) && XSpan(Top(j), k, 4))
                return true;
        }
    }
    // Covers a short i above a j more than twice its height, such as 30 against 70. A kind-2
    // stroke at the joint then blocks if both ends are nearer to it than a fifth of i's height,
    // here 6.
    if (Kind(i) == 1 && Top(i).Y < Top(j).Y && 2 * H(i) < H(j)) {
        for (int c = 1; c <= n; ++c)
            if (Kind(c) == 2 && XInsideStroke(Bottom(i), c, 3) && YInsideSpan(Bottom(c), Top(i), Centre(j), 10)
                && 5 * DistanceToStroke(Bottom(i), c) < H(i) && 5 * DistanceToStroke(Top(j), c) < H(i))
                return true;
    }
    return false;
}

}  // namespace

// Lets each element i absorb later elements j that continue it. The inner loop goes on with i
// already enlarged, so a chain can be collected in one pass; an earlier element is never absorbed
// into a later one.
void JoinConnectedStrokes()
{
    static constexpr std::initializer_list<int> basicKinds = {1, 2, 3, 4, 27, 58};
    static constexpr std::initializer_list<int> cornerKinds = {5, 10, 12, 59, 98, 124, 140};
    for (int i = 1; i <= PadElementCount; ++i) {
        // The growing element may carry code 0 or 1025 here, but a candidate to be absorbed must
        // have 0. This check on i is made once, before its first join, and not repeated as its
        // kind changes.
        const int code4 = El(i).ShapeCodes4().Y;
        if (KindIs(i, {0, 66, 146, 147}) || (code4 != 0 && code4 != 1025))
            continue;
        for (int j = i + 1; j <= PadElementCount; ++j) {
            if (!KindIs(j, basicKinds) || El(j).ShapeCodes4().Y != 0)
                continue;
            if (!continues(i, j))
                continue;
            if (KindIs(i, cornerKinds) && Kind(j) == 3 && StrokeChordAngle(j) - 0.5 > SegmentAngle(i, El(i).VertexCount))
                continue;
            if (joinBlocked(i, j))
                continue;
            // Has to be read before the join and the reclassification, which can both change i's
            // kind.
            const bool wasUnknown = Kind(i) == KindUnrecognised;
            MergeStrokePair(i, j, Kind(i));
            if (Kind(j) != KindAbsorbed)
                continue;   // refused
            El(j).BuilderMark().Y = -1;
            // The join was made under i's old kind; the longer shape may now be a different one.
            // The candidates that follow are tested against the new kind.
            ClassifyStroke(i);
            if (wasUnknown && Kind(i) != KindUnrecognised)
                PadMakeStrokeBlack(i);
        }
    }
}

}  // namespace recogniser
