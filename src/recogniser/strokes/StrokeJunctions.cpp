/*
 * Decides whether a stroke a stands on, hangs above, reaches into or flanks a base stroke b, and
 * finds the further strokes that complete such a group. The larger tests check the kind and
 * position of a, search the elements by index for partners, then sweep over all elements and
 * refuse when another one disturbs the arrangement. MeetsStrokeFromAbove feeds IsOnlyStrokeAbove,
 * and ClosesFrameWith feeds JoinsAtCorner. Output indices are written only on success, with 0 for
 * a missing partner. Crossing and nearest points are shared state, so the order of calls inside a
 * condition matters.
 */
#include "recogniser/strokes/StrokeJunctions.h"

#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace recogniser {

using namespace shorthand;

namespace {
// Holds the first crossing of the latest StrokesCross call and is 0,0 when that call found none,
// so it has meaning only after a true result.
const PadPoint& CP() { return CrossingPoints[1]; }
// Read this only after a DistanceToStroke call for the point and stroke in question; a later call
// replaces it.
const PadPoint& NSP() { return NearestStrokePoint; }
// Index 0 stands for no element and gets length 0, so callers can pass a partner that was not
// found.
int Len(int a) { return a > 0 ? StrokeLength(a) : 0; }
// In the default rounding mode exact halves go to the even neighbour, so 2.5 becomes 2.
int nearest(double x) { return int(std::nearbyint(x)); }
constexpr std::initializer_list<int> BasicKinds = {1, 2, 3, 4, 27, 58};
}  // namespace

// Tests whether a comes down onto b from above. First a height limit c is derived from b, then the
// main test or its looser form must hold, then the other elements may veto, and last the top of a
// must really lie on the upper side of b.
bool MeetsStrokeFromAbove(int a, int b, int divisor, int margin)
{
    const int DU = DrawingUnit;
    int c;
    if (divisor == 0) {
        c = QuilloFieldHeight;
    } else if (W(b) > 2 * H(b)) {
        // For a wide b the limit is a share of its width, raised when b is small against the
        // field. With W(b) 200 and divisor 4, c is 50; it becomes 100 if the field is wider than
        // 800, or 75 if it is only wider than 600. The stricter test has to come first, since it
        // implies the other.
        c = W(b) / divisor;
        if (4 * W(b) < QuilloFieldWidth)
            c *= 2;
        else if (3 * W(b) < QuilloFieldWidth)
            c = c + c / 2;
    } else {
        c = H(b) / divisor;
    }
    // This weaker fit has two uses: it can stand in for the main test while AssemblyRecheck is
    // set, and it decides whether a refused element is handed to WatchElement.
    const bool loose = KindIs(a, {1, 3, 4}) && 2 * H(a) > W(a) && XInsideSpan(Centre(a), Left(b), Right(b), margin)
        && near(Bottom(a).Y, Top(b).Y, 8) && 1.5 * c > H(a) && NothingBetweenVertically(a, b)
        && (Bottom(a).Y <= Bottom(b).Y + DU || 2 * (Bottom(a).Y - Top(b).Y) <= Top(b).Y - Top(a).Y);
    // Refusals go through here, so that a near miss is noted before false is returned.
    auto refuse = [&] {
        if (loose)
            WatchElement(a);
        return false;
    };

    auto mainTest = [&] {
        if (!IsActiveElement(a))
            return false;
        if (!(IsVerticalLike(a, "B") || (Kind(a) == 3 && 1.5 * H(a) > W(a))))
            return false;
        if (El(a).ShapeCode().Y == 1726)
            return false;
        // A stroke that also counts as horizontal and is wider than two thirds of b passes only if
        // its foot is close. With W(a) 80 and W(b) 100, a gap of 16 is accepted (80 >= 80) and a
        // gap of 17 is not.
        if (IsHorizontalLike(a, "B") && 1.5 * W(a) > W(b) && !(W(a) >= 5 * (Top(b).Y - Bottom(a).Y)))
            return false;
        if (!XInsideSpan(Bottom(a), Left(b), Right(b), margin) || !near(Bottom(a).Y, Top(b).Y, 10) || !(H(a) < c))
            return false;
        if (!NothingBetweenVertically(a, b))
            return false;
        // Below the crossing a may extend by at most half of what lies above it: with the top at
        // 100 and the crossing at 160, a bottom at 190 passes and 191 fails. StrokesCross comes
        // first because CP and the CrossingCount read below are its results.
        if (StrokesCross(b, a) && Bottom(a).Y > CP().Y && !(2 * (Bottom(a).Y - CP().Y) <= CP().Y - Top(a).Y))
            return false;
        // Without a crossing, the foot must touch b or lie no lower than the nearest point of b;
        // the distance call has to precede NSP because it sets that point.
        return CrossingCount != 0 || DistanceToStroke(Bottom(a), b) <= 0 || Bottom(a).Y <= NSP().Y;
    };
    if (!mainTest() && !(loose && AssemblyRecheck))
        return refuse();

    // From here on the pair fits by itself, and each test looks for another element that explains
    // a better than b does or gets in the way.
    for (int i = 1; i <= PadElementCount; ++i) {
        // A horizontal stroke that crosses a below its top fifth makes a part of another figure; a
        // crossing within the top fifth is tolerated.
        if (Kind(a) == 1 && i != b && (IsHorizontalLike(i, "B") || Kind(i) == 150) && XSpan(Top(a), i, 5)
            && YSpan(Centre(i), a, 5) && StrokesCross(i, a) && Top(a).Y + H(a) / 5 < CP().Y)
            return refuse();
        if (KindIs(a, {3, 4}) && i != b && KindIs(i, BasicKinds) && Top(i).Y < Top(b).Y && Top(a).Y < Bottom(i).Y
            && Left(i).X < Right(b).X && Left(b).X < Right(i).X && StrokesCross(i, a))
            return refuse();
        if (IsActiveElement(i) && i != a && i != b && IsWithinYSpanOf(i, a) && XSpan(Top(a), i, 5)
            && XSpan(Centre(a), i, 10))
            return refuse();
        if (Kind(i) == 23 && IsWithinXSpanOf(i, b) && near(Bottom(i).Y, Top(b).Y, 20))
            return refuse();
        if (Kind(a) == 1 && Kind(i) == 2 && YSpan(Left(i), a, 5) && XInsideSpan(Left(i), Left(a), Right(b), 0)
            && DistanceToStroke(Left(i), a) < H(a))
            return refuse();
        if (Kind(a) == 1 && W(b) < 2 * H(a) && KindIs(i, {2, 3, 4}) && IsWithinYSpanOf(i, a)
            && near(Right(i).X, Left(a).X, 15) && 2 * DistanceToStroke(Right(i), a) < H(a))
            return refuse();
        if (Kind(i) == 66 && SameYSpan(i, a) && IsWithinXSpanOf(a, i))
            return refuse();
    }

    // A kind 3 stroke longer than a third of b's width is refused when two more of that kind are
    // stacked above it. The first one found over a becomes c3, and the second loop looks for one
    // over c3.
    if (Kind(a) == 3 && 3 * Len(a) > W(b)) {
        int c3 = 0;
        for (int i = 1; i <= PadElementCount && c3 == 0; ++i)
            if (Kind(i) == 3 && SameXSpan3(i, a) && Bottom(i).Y < Bottom(a).Y && NothingBetweenVertically(i, a))
                c3 = i;
        if (c3 > 0)
            for (int i = 1; i <= PadElementCount; ++i)
                if (Kind(i) == 3 && i != a && SameXSpan3(i, c3) && Bottom(i).Y < Bottom(c3).Y
                    && NothingBetweenVertically(i, c3))
                    return refuse();
    }

    // A top above b settles it. Otherwise a crossing must leave less than half as much below it as
    // above it, and without a crossing the bottom must be nearer to b than the top.
    bool result = Top(a).Y < Top(b).Y;
    if (!result) {
        const bool crosses = StrokesCross(a, b);
        result = crosses && 2 * (Bottom(a).Y - CP().Y) < CP().Y - Top(a).Y;
        if (!result && CrossingCount == 0) {
            const int fromBottom = DistanceToStroke(Bottom(a), b);
            result = fromBottom < DistanceToStroke(Top(a), b);
        }
    }
    return result ? true : refuse();
}

// Requires that a meets b and that no rival does. The sweep repeats the full test for every other
// element, so it can also hand near misses among them to WatchElement.
bool IsOnlyStrokeAbove(int a, int b, int divisor, int margin)
{
    if (!MeetsStrokeFromAbove(a, b, divisor, margin))
        return false;
    int scratch = 0;
    for (int i = 1; i <= PadElementCount; ++i) {
        if (SameYSpan(i, a) && KindIs(i, {1, 3, 4}) && XInsideSpan(Left(i), Left(b), Right(b), 0))
            return false;
        if (i != a && MeetsStrokeFromAbove(i, b, divisor, margin))
            return false;
        // The partner index is not needed here, so scratch only receives it.
        if (ClosesFrameWith(i, b, scratch, true, 0) || HangsFromStroke(i, b, scratch))
            return false;
    }
    return true;
}

// Accepts a stroke above b that is joined to it in one of two ways. Kinds 5, 10 and 171 come down
// to b themselves, and hanger becomes a; a kind 2 stroke needs a separate connecting stroke of
// kind 1 or 3, whose index is returned instead.
bool HangsFromStroke(int a, int b, int& hanger)
{
    // The size limits scale with b: for W(b) 100, a must start less than 100 above the top of b
    // and be wider than 40.
    if (!KindIs(a, {2, 5, 10, 171}) || !(Top(a).Y < Top(b).Y) || !(Top(b).Y - W(b) < Top(a).Y)
        || !near(Centre(b).X, Centre(a).X, 8) || !(2.5 * W(a) > W(b)))
        return false;
    if (Kind(a) != 2) {
        const int d = Kind(a) == 5 ? 4 : 7;
        for (int h = 1; h <= PadElementCount; ++h) {
            if (IsHorizontalLike(h, "B") && (SameXSpan3(h, a) || IsWithinXSpanOf(h, a)) && Top(h).Y < Top(a).Y
                && NothingBetweenVertically(h, a))
                return false;
            if (IsActiveElement(h) && (SameYSpanLoose(h, a) || IsWithinYSpanOf(h, a))
                && Left(b).X - W(b) / 5 < Left(h).X && Right(h).X < Right(b).X + W(b) / 5)
                return false;
            if (KindIs(h, {1, 3}) && Bottom(h).Y < Top(b).Y + H(h) / 3 && YSpan(V(a, 1), h, 5)
                && Left(h).X < V(a, 1).X && V(a, 1).X < Right(h).X + W(a))
                return false;
        }
        if (near(Bottom(a).Y, Top(b).Y, 10) && NothingBetweenVertically(a, b)
            && XInsideSpan(Vn(a), Left(b), Right(b), d)) {
            hanger = a;
            return true;
        }
        return false;
    }

    // The first stroke that passes is taken as the connection. If a later check refuses it, no
    // other candidate is tried.
    int found = 0;
    for (int i = 1; i <= PadElementCount && found == 0; ++i) {
        if (!KindIs(i, {1, 3}))
            continue;
        // A foot that passes with 15 is accepted at once. One that passes only with 8 must also be
        // nearer to b than its own length and, if it crosses b, overshoot by less than a quarter
        // of the part above: top 100 and crossing 180 allow a bottom up to 199.
        bool foot = near(Bottom(i).Y, Top(b).Y, 15);
        if (!foot && near(Bottom(i).Y, Top(b).Y, 8) && DistanceToStroke(Bottom(i), b) < Len(i))
            foot = !StrokesCross(i, b) || 4 * (Bottom(i).Y - CP().Y) < CP().Y - Top(i).Y;
        if (!foot)
            continue;
        if (!(near(Top(i).Y, Bottom(a).Y, 15) || (near(Bottom(i).Y, Top(a).Y, 10) && i == a + 1)))
            continue;
        if (!((XSpan(Bottom(i), b, 20) && XSpan(Top(i), a, 8))
              || (near(Bottom(i).X, Left(b).X, 20) && near(Bottom(i).Y, Top(b).Y, 20) && XSpan(Top(i), a, 3))))
            continue;
        if (KindIs(b, {43, 66}) && !(Bottom(i).Y < Centre(b).Y))
            continue;
        // The connecting stroke may stick out above a by less than a quarter of the part below the
        // crossing, or less than half for kind 3. Without a crossing there is nothing to check.
        if (StrokesCross(a, i) && !(4 * (CP().Y - Top(i).Y) < Bottom(i).Y - CP().Y)
            && !(Kind(i) == 3 && 2 * (CP().Y - Top(i).Y) < Bottom(i).Y - CP().Y))
            continue;
        found = i;
    }
    if (found == 0 || !NothingBetweenVertically(found, b))
        return false;
    const int i = found;
    // The connection is found; now look for strokes that tie a or the connection to some other
    // figure. CP in the first test belongs to the crossing of a with j.
    for (int j = 1; j <= PadElementCount; ++j) {
        if (j != i && IsVerticalLike(j, "B") && IsWithinXSpanOf(j, a) && IsWithinYSpanOf(a, j) && StrokesCross(a, j)
            && YSpan(CP(), j, 7))
            return false;
        if (j != a && j != b && j != i && XSpan(Top(i), j, 5) && Top(i).Y < Top(j).Y && Bottom(j).Y < Top(b).Y)
            return false;
        if (KindIs(j, {13, 19}) && XSpan(Top(j), a, 5) && IsWithinYSpanOf(a, j))
            return false;
        if (KindIs(j, {32, 37}) && CentreWithinXSpanOf(a, j) && YSpan(Left(a), j, 5) && Bottom(j).Y < Centre(b).Y)
            return false;
        if (j != a && j != b && j != i && IsActiveElement(j) && IsWideElement(j) && Centre(a).Y < Top(j).Y
            && Bottom(j).Y <= Top(b).Y && IsWithinXSpanOf(i, j))
            return false;
    }
    hanger = i;
    return true;
}

// Tests whether the small stroke a lies in the zone at the upper right of b. The zone is measured
// in widths of b and grows with the length of a; mode selects the base size and also widens the
// upper limit by that many drawing units.
bool ReachesIntoStroke(int a, int b, int mode)
{
    if (a < 1 || a > PadElementCount || b < 1 || b > PadElementCount)
        return false;
    const int DU = DrawingUnit;
    const int c = mode == 3 ? W(b) : W(b) / 2;
    // Longer strokes may lie further away. With W(b) 90 and c 45, a length of 50 gives 135, a
    // length of 40 gives 90 and a length of 30 keeps 45.
    const int bb = W(b) < 2 * Len(a) ? 3 * c : (W(b) < 3 * Len(a) ? 2 * c : c);
    int f = 0;
    for (int i = 1; i <= PadElementCount && f == 0; ++i)
        if ((IsVerticalLike(i, "B") || KindIs(i, {3, 14, 16})) && XSpan(Top(i), b, 6) && IsWithinYSpanOf(b, i)
            && Top(i).Y < Top(b).Y - ElementHeightPart(b, 20))
            f = i;
    // The zone reaches up to t, which is never above the edge of the pad, and left to m. A stroke
    // f rising from b within 2 * c replaces the upper limit by its own top and can only move the
    // left limit further left.
    int t = std::max(0, Top(b).Y - nearest(1.2 * bb));
    int m = Right(b).X - nearest(1.3 * bb);
    if (f > 0 && Top(f).Y >= Top(b).Y - 2 * c) {
        t = Top(f).Y;
        m = std::min(m, Top(f).X);
    }
    // The right end of a must lie between the centre of b and a third of bb beyond b's right end.
    if (a == b || !IsDotStroke(a, 4, 4) || !(Right(a).X < Right(b).X + bb / 3) || !(Centre(b).X < Right(a).X)
        || !(m < Left(a).X) || !(Bottom(a).Y < Right(b).Y + DU) || !(t - mode * DU < Top(a).Y)
        || !(Top(a).Y < Bottom(b).Y))
        return false;
    // A kind 2 stroke has to begin near the right end: with c 50, no more than 40 to the left of
    // it.
    if (Kind(a) == 2 && !(Left(a).X >= Right(b).X - 0.8 * c))
        return false;
    if (KindIs(a, {2, 3}) && f > 0 && XSpan(Top(f), a, 4))
        return false;
    const bool hz = IsHorizontalLike(a, "B"), vt = IsVerticalLike(a, "B");
    for (int j = 1; j <= PadElementCount; ++j) {
        if (vt && (CrossesHorizontal(a, j, Bottom(a).Y) || CrossesVertical(a, j, 0)))
            return false;
        if (hz && CrossesHorizontal(a, j, 0))
            return false;
        if (hz && IsVerticalLike(j, "B") && XSpan(Bottom(j), a, 4) && near(Bottom(j).Y, Top(a).Y, 20))
            return false;
        // Another element overlapping b sideways, with both its top and bottom between b's top and
        // a's bottom, occupies the space that a would fill.
        if (j != a && j != b && Left(b).X < Right(j).X && Left(j).X < Right(b).X
            && YInsideSpan(Top(j), Top(b), Bottom(a), 10) && YInsideSpan(Bottom(j), Top(b), Bottom(a), 10))
            return false;
        if (IsLeftFalling(j) && Bottom(j).Y < Top(b).Y && SameXSpan3(j, b) && StrokesCross(j, a))
            return false;
        if (j != b && KindIs(j, {5, 10}) && SameXSpan3(j, a) && SameYSpanLoose(j, a) && StrokesCross(j, a))
            return false;
    }
    // Takes the first tall stroke to the right of a. If something other than b crosses it at the
    // height of a's top and a's right end lies between that stroke's left end and mm, then a
    // belongs to that structure and is refused.
    int mm = 0;
    for (int i = 1; i <= PadElementCount && mm == 0; ++i)
        if (KindIs(i, {1, 3, 16}) && IsTallElement(i) && IsWithinYSpanOf(a, i) && Right(a).X < Top(i).X
            && Left(i).X < Right(b).X + W(b) / 5)
            mm = i;
    if (mm > 0)
        for (int n = 1; n <= PadElementCount; ++n)
            if (n != b && CrossesHorizontal(mm, n, Top(a).Y) && XInsideSpan(Right(a), Left(n), Top(mm), 0))
                return false;
    return true;
}

// Tests whether a is the left side of a group standing on b. It looks for a right side p, a rising
// stroke r over both and, when needed, a stroke inside. On success a 0 in inner, partner or roof
// means the group has no such stroke.
bool FitsBoxCorner(int a, int b, int& inner, int& partner, int& roof)
{
    const int DU = DrawingUnit;
    if (KindIs(a, {165, 166})) {
        if (!(CentreWithinXSpanOf(a, b) && near(Bottom(a).Y, Top(b).Y, 8) && NothingBetweenVertically(a, b)))
            return false;
        int r = 0;
        // Kind 165 needs a kind 3 stroke close above its left part, while kind 166 is accepted
        // without one and reports roof 0.
        if (Kind(a) == 165) {
            for (int i = 1; i <= PadElementCount && r == 0; ++i)
                if (Kind(i) == 3 && Left(a).X < Right(i).X && Left(i).X < Centre(a).X && Top(i).Y < Top(a).Y + H(a) / 4
                    && Top(a).Y - H(a) < Bottom(i).Y && NothingBetweenVertically(i, a))
                    r = i;
            if (r == 0)
                return false;
        }
        inner = 0;
        partner = 0;
        roof = r;
        return true;
    }
    // For kind 37 the last vertex but one is tested against b, not the right end.
    const bool sideOk = (KindIs(a, {3, 4}) && XSpan(Right(a), b, 8))
        || (Kind(a) == 37 && XSpan(V(a, El(a).VertexCount - 1), b, 20));
    if (!sideOk)
        return false;
    // When the top of a is not above b, it may still lie less than half of a's height below it,
    // but then the crossing or the nearest point must show that a lies mostly above b.
    bool reaches = Top(a).Y < Top(b).Y;
    if (!reaches && Top(a).Y < Top(b).Y + H(a) / 2) {
        if (StrokesCross(b, a))
            reaches = 2 * (Bottom(a).Y - CP().Y) < CP().Y - Top(a).Y;
        else
            reaches = DistanceToStroke(Bottom(a), b) > 0 && Bottom(a).Y <= NSP().Y;
    }
    if (!reaches || !near(Bottom(a).Y, Top(b).Y, 5) || !NothingBetweenVertically(a, b))
        return false;
    // The right side must be of another kind than a and start to the right of a's foot; except for
    // kind 37 it must also clear a's right end by more than a drawing unit.
    int p = 0;
    for (int c = 1; c <= PadElementCount && p == 0; ++c)
        if (KindIs(c, {1, 3, 4}) && Kind(c) != Kind(a) && Top(c).Y < Top(b).Y && XSpan(Left(c), b, 5)
            && near(Bottom(c).Y, Top(b).Y, 5) && Bottom(a).X < Left(c).X && (Right(a).X + DU < Left(c).X || Kind(a) == 37)
            && NothingBetweenVertically(c, b))
            p = c;
    if (p == 0)
        return false;
    // The roof must rise to the right and reach over both sides. Kind 37 does not get one.
    int r = 0;
    if (KindIs(a, {1, 3, 4}))
        for (int f = 1; f <= PadElementCount && r == 0; ++f)
            if (KindIs(f, {2, 3}) && Right(f).Y < Left(f).Y && f != p && f != a && Left(f).X < Right(p).X
                && Left(a).X < Right(f).X && Top(f).Y < Top(p).Y && Bottom(f).Y < Top(b).Y + DU
                && Top(p).Y - H(p) < Bottom(f).Y && Right(a).X < Right(f).X)
                r = f;
    // An inner stroke is required as soon as there is a roof or a is kind 37. A right side of kind
    // 3 limits the search on the right; otherwise b does.
    int in = 0;
    if (r > 0 || Kind(a) == 37) {
        const int g = Kind(p) == 3 ? p : b;
        for (int h = 1; h <= PadElementCount && in == 0; ++h)
            if (KindIs(h, {1, 3, 4}) && h != a && h != p && h != r && YInsideSpan(Bottom(h), Top(p), Bottom(b), 10)
                && XInsideSpan(Bottom(h), Left(a), Right(g), 8) && Top(h).Y < Top(b).Y + DU)
                in = h;
        if (in == 0)
            return false;
    }
    // The band from the roof, or from a's top, down to b must hold nothing but the group. With t0
    // 100, the top of b at 200 and a unit of 5, an element within b's span that starts between 96
    // and 194 and ends above 205 refuses the match.
    const int t0 = r > 0 ? Top(r).Y : Top(a).Y;
    const int firstCompanion = Kind(a) == 37 ? El(a).Companions[1] : 0;
    for (int l = 1; l <= PadElementCount; ++l) {
        if (l == a || l == p || l == in || l == r || l == b || (firstCompanion > 0 && l == firstCompanion))
            continue;
        if (IsWithinXSpanOf(l, b) && t0 - DU < Top(l).Y && Top(l).Y < Top(b).Y - DU && Bottom(l).Y < Top(b).Y + DU)
            return false;
    }
    inner = in;
    partner = p;
    roof = r;
    return true;
}

// Finds what closes a frame on top of b: either a alone, when it is a box-like kind, or a as left
// side with a right side C. The parameter other names a third stroke that must not become C and,
// when set, switches off several of the obstacle tests; flag admits more kinds. The partner
// returned is a itself in the first case.
bool ClosesFrameWith(int a, int b, int& partner, bool flag, int other)
{
    const int DU = DrawingUnit;
    // Kind 130 counts as a box only if its ends are nearly level: at height 80 they must differ by
    // less than 20, and the width must stay below 240.
    const bool boxKind = KindIs(a, {38, 98, 112, 118, 133, 137})
        || (Kind(a) == 130 && 3 * H(a) > W(a) && H(a) > 4 * std::abs(V(a, 1).Y - Vn(a).Y))
        || (KindIs(a, {33, 43}) && El(a).ShapeTag().Y == 6002);
    const bool F = boxKind && XSpan(Bottom(a), b, 4) && near(Bottom(a).Y, Top(b).Y, 15) && 3 * H(a) < QuilloFieldHeight;

    int C = 0;
    bool qualifies = KindIs(a, {4, 103}) || (Kind(a) == 13 && El(a).ShapeTag().Y == 1) || (Kind(a) == 3 && flag)
        || (Kind(a) == 1 && other == 0 && Top(a).X < Bottom(a).X && H(a) < 20 * W(a));
    qualifies = qualifies && Top(a).Y < Top(b).Y && XInsideSpan(Right(a), Left(b), Right(b), -20)
        && near(Bottom(a).Y, Top(b).Y, 8) && Top(b).Y - W(b) < Bottom(a).Y;
    if (qualifies) {
        // A crossing must leave the longer part of a above b.
        if (StrokesCross(a, b))
            qualifies = Bottom(a).Y - CP().Y < CP().Y - Top(a).Y;
        else {
            // Called for its side effect: it sets the nearest point read on the next line, and the
            // distance itself is not needed.
            DistanceToStroke(Bottom(a), b);
            qualifies = Bottom(a).Y < NSP().Y;
        }
    }
    if (qualifies) {
        // Several alternatives accept only the element numbered directly after a or other, so the
        // result depends on element order. The first match is kept.
        for (int c = 1; c <= PadElementCount && C == 0; ++c) {
            const bool entry = Kind(c) == 3 || (KindIs(c, {4, 58}) && flag && Kind(a) == 3)
                || (Kind(c) == 1 && Kind(a) != 1 && (other == 0 || (IsLeftFalling(c) && !IsVerticalLike(a, "R")))
                    && Bottom(c).X < Top(c).X && H(c) < 20 * W(c))
                || (Kind(c) == 1 && other == a + 1 && c == other + 1) || (IsLeftFalling(c) && other == 0 && c == a + 1)
                || (KindIs(c, {5, 24, 31, 57, 98, 124, 137, 141, 142}) && c == a + 1)
                || (IsVerticalLike(c, "R") && c == a + 1 && b == c + 1 && other == 0 && !flag);
            if (entry && Top(c).Y < Top(b).Y && c != other && XInsideSpan(Left(c), Left(b), Right(b), -20)
                && near(Bottom(c).Y, Top(b).Y, 8) && Bottom(a).Y - Len(a) < Bottom(c).Y
                && Right(a).X - W(a) / 4 < Left(c).X)
                C = c;
        }
    }
    if (!F && C == 0)
        return false;

    // Looks for a kind 3 stroke over the frame. F is tested first, so the top of C is not read in
    // the case where C may be 0.
    int D = 0;
    for (int d = 1; d <= PadElementCount && D == 0; ++d)
        if (Kind(d) == 3 && d != C && d != a && Left(d).X < Right(b).X && Left(b).X < Right(d).X
            && Bottom(d).Y < Bottom(b).Y && (F || (Top(d).Y < Top(C).Y && Top(C).Y - H(C) < Bottom(d).Y)))
            D = d;
    // With such a stroke present, a further kind 3 or 4 stroke that ends near b or level with a
    // side means the strokes form a larger group, and the frame is refused.
    if (D > 0)
        for (int e = 1; e <= PadElementCount; ++e)
            if (KindIs(e, {3, 4}) && e != a && e != C && e != D && Centre(e).Y < Top(b).Y && Bottom(D).Y < Bottom(e).Y
                && (near(Bottom(e).Y, Bottom(a).Y, 15) || near(Bottom(e).Y, Top(b).Y, 15)
                    || (C > 0 && near(Bottom(e).Y, Top(C).Y, 15))
                    || (!F && YInsideSpan(Bottom(e), Bottom(b), Top(C), 5)))
                && XSpan(Bottom(e), b, 20))
                return false;

    int N = 0;
    if (IsHorizontalLike(b, "B"))
        for (int n = 1; n <= PadElementCount && N == 0; ++n)
            if (IsDotStroke(n, 4, 0) && n != a && PointInsideBox(Right(b), Top(n), Bottom(n), -5, 5))
                N = n;
    // Dt is the side to examine for a disturbed right end of b. If the dot there is not C, that
    // side is a; if it is C, another dot or kind 11 ending at a is looked for.
    int Dt = 0;
    if (N > 0 && N != C)
        Dt = a;
    else if (N > 0)
        for (int e = 1; e <= PadElementCount && Dt == 0; ++e)
            if (e != N && (IsDotStroke(e, 4, 0) || Kind(e) == 11) && PointInsideBox(Bottom(e), Left(a), Right(a), -10, -10))
                Dt = e;

    for (int i = 1; i <= PadElementCount; ++i) {
        // A box-like a needs just this one check. The continue also protects the tests below,
        // which read C and may do so only when it is a real element.
        if (F) {
            if (other == 0 && i != b && IsHorizontalLike(i, "B") && IsWithinXSpanOf(a, i) && YSpan(Centre(i), a, 20))
                return false;
            continue;
        }
        if (other == 0 && i != b && IsHorizontalLike(i, "B") && IsWithinXSpanOf(a, i) && IsWithinXSpanOf(C, i)
            && YInsideSpan(Top(i), Top(a), Top(b), 10) && YInsideSpan(Top(i), Top(C), Top(b), 10))
            return false;
        // This test catches elements that begin below the top fifth of both sides, the next one
        // those that end lower than a. Both apply only to elements that start above b and end no
        // more than a drawing unit below its top.
        if (other == 0 && i != b && i != a && i != C && IsWithinXSpanOf(i, b) && Top(a).Y + H(a) / 5 < Top(i).Y
            && Top(C).Y + H(C) / 5 < Top(i).Y && Top(i).Y < Top(b).Y && Bottom(i).Y < Top(b).Y + DU && Left(a).X < Right(i).X)
            return false;
        if (other == 0 && i != b && i != a && i != C && IsWithinXSpanOf(i, b) && Bottom(a).Y < Bottom(i).Y
            && Top(i).Y < Top(b).Y && Bottom(i).Y < Top(b).Y + DU && Left(a).X < Right(i).X)
            return false;
        if (KindIs(i, {5, 40, 41, 66}) && Bottom(i).Y < Top(b).Y && (IsInsideElement(a, i) || IsInsideElement(C, i)))
            return false;
        if (flag && Kind(a) == 3 && IsVerticalLike(i, "B") && Left(a).X < Left(b).X && Top(i).X < Left(b).X
            && PointInsideBox(Top(i), Left(a), Right(a), 5, -5))
            return false;
        // Without a stroke over the frame, D is 0 and its length counts as 0, so the last
        // condition then holds.
        if (KindIs(i, {3, 4}) && i != a && i != C && PointInsideBox(Top(i), Top(C), Bottom(C), 10, 5) && Len(D) < Len(C) + DU)
            return false;
        if (Dt > 0 && Kind(i) == 3 && Bottom(Dt).Y < Bottom(C).Y && Left(C).X - DU < Right(Dt).X
            && (PointsNear(Bottom(i), Top(Dt)) || PointInsideBox(Bottom(i), Left(Dt), Right(Dt), 10, 10)))
            return false;
        if (Kind(i) == 11 && near(Bottom(i).Y, Top(b).Y, 15) && XInsideSpan(Bottom(i), Left(b), Bottom(a), 20)
            && Top(i).Y < Top(a).Y)
            return false;
        if (Kind(a) == 3 && i != b && Len(a) > W(b) && CrossesHorizontal(a, i, Top(b).Y))
            return false;
    }
    if (Dt > 0 && Kind(Dt) == 11)
        return false;
    partner = F ? a : C;
    return true;
}

// Tests whether a stands on b between two sides that ClosesFrameWith finds. Kind 165 needs no
// sides and returns 0 for both, so callers must not use the indices unchecked.
bool JoinsAtCorner(int a, int b, int& leftSide, int& rightSide, bool flag)
{
    const int DU = DrawingUnit;
    if (Kind(a) == 165 && CentreWithinXSpanOf(a, b) && near(Bottom(a).Y, Top(b).Y, 8) && NothingBetweenVertically(a, b)) {
        leftSide = 0;
        rightSide = 0;
        return true;
    }
    if (!KindIs(a, {1, 3, 4}) || !(Top(a).Y < Top(b).Y) || !near(Bottom(a).Y, Top(b).Y, 6)
        || !(Bottom(a).Y - H(a) / 3 <= Top(b).Y || W(b) >= 2 * H(a)) || !XSpan(Bottom(a), b, 4))
        return false;
    int e = 0, C = 0;
    for (int i = 1; i <= PadElementCount && e == 0; ++i) {
        if (i == a)
            continue;
        int c = 0;
        // Passing a as the third stroke keeps it from being chosen as right side and from being
        // counted as an obstacle.
        if (!ClosesFrameWith(i, b, c, flag && Kind(a) == 1, a))
            continue;
        // For a single box-like stroke c equals i, and a's centre cannot lie on both sides of it.
        // Such a stroke passes only through the second alternative, and leftSide and rightSide are
        // then the same element.
        if ((Right(i).X < Right(a).X + DU && Centre(i).X < Centre(a).X && Left(a).X - DU < Left(c).X
             && Centre(a).X < Centre(c).X)
            || (KindIs(i, {38, 137}) && PointsNear(Bottom(i), Bottom(a)))) {
            e = i;
            C = c;
        }
    }
    if (e == 0)
        return false;
    // The foot of a must go below the upper third of both sides. For kind 4 it is enough to pass
    // the upper quarter of one: with a side from 100 to 160 the limits are 120 and 115.
    if (Bottom(a).Y <= Top(e).Y + H(e) / 3 || Bottom(a).Y <= Top(C).Y + H(C) / 3) {
        if (!(Kind(a) == 4 && (Top(e).Y + H(e) / 4 < Bottom(a).Y || Top(C).Y + H(C) / 4 < Bottom(a).Y)))
            return false;
    }
    // No other recognized element that starts lower than a may end above b between the sides or
    // within b's horizontal range.
    for (int t = 1; t <= PadElementCount; ++t) {
        if (!IsRecognizedElement(t) || t == a || t == b || t == C || t == e || !(Top(a).Y < Top(t).Y))
            continue;
        if ((Left(e).X <= Left(t).X && Right(t).X <= Right(C).X && Bottom(t).Y <= Top(b).Y)
            || (Left(b).X < Right(t).X && Left(t).X < Right(b).X && Bottom(t).Y < Top(b).Y))
            return false;
    }
    leftSide = e;
    rightSide = C;
    return true;
}

// Tests for strokes on both sides of an upright b, or a box-like stroke that b passes through. In
// the first case partner is the first fitting stroke to the right, of another kind than a; in the
// second it is a itself.
bool FallerMeetsStroke(int a, int b, int& partner, bool flag)
{
    const int DU = DrawingUnit;
    if ((Kind(a) == 4 || (Kind(a) == 3 && flag)) && Right(a).X < Top(b).X + DU && Centre(a).X < Top(b).X
        && YSpan(Top(a), b, 10)) {
        for (int i = 1; i <= PadElementCount; ++i)
            if ((Kind(i) == 3 || (KindIs(i, {4, 58}) && flag)) && Kind(i) != Kind(a) && Right(b).X < Left(i).X
                && YSpan(Top(i), b, 10) && Right(a).X < Left(i).X
                && (SameYSpanLoose(i, a) || YSpan(Top(i), a, 10) || YSpan(Top(a), i, 10))) {
                partner = i;
                return true;
            }
    }
    bool boxLike = KindIs(a, {38, 98, 118, 133, 137});
    if (Kind(a) == 112) {
        PadPoint p1, p3;
        FindSegmentPoint(a, 1, "U=E", p1);
        FindSegmentPoint(a, 3, "A=D=H", p3);
        // A flat kind 112 whose two probed points lie near its outer ends is no box. At height 40
        // and width 100 that means within 13 of the left and right edges.
        boxLike = !(1.5 * H(a) < W(a) && p1.X < Left(a).X + H(a) / 3 && p3.X > Right(a).X - H(a) / 3);
    }
    if (Kind(a) == 130)
        boxLike = 3 * H(a) > W(a) && H(a) > 4 * std::abs(V(a, 1).Y - Vn(a).Y);
    if (!boxLike)
        return false;
    // Here b must run through the middle: its centre lies over the span of a, the top of a lies
    // within b's height, and a ends at most a fifth of b's height below it.
    if (XSpan(Centre(b), a, 4) && YSpan(Top(a), b, 20) && Bottom(a).Y < Bottom(b).Y + H(b) / 5) {
        partner = a;
        return true;
    }
    return false;
}

// Looks for a pair below b, with a at the left and a kind 4 or 58 stroke at the right starting at
// about the same height. A kind 30 stroke with shape tag 37 can fill both places and is then its
// own partner.
bool TouchesHorizontalEnd(int a, int b, int& partner)
{
    const int DU = DrawingUnit, DS = DrawingSize;
    const bool horizontal = IsHorizontalLike(b, "B");
    // A sloping horizontal b is measured at each end separately, so that each side is compared
    // with the end above it; other strokes use their bottom for both.
    const int c = horizontal ? Left(b).Y : Bottom(b).Y;
    const int d = horizontal ? Right(b).Y : Bottom(b).Y;
    const int f = W(b) < DS / 5 ? 0 : (W(b) < DS / 3 ? 20 : 10);
    int G = 0;
    if (KindIs(a, {3, 9, 108, 130}) && c - DU < Top(a).Y && XSpan(Right(a), b, f))
        for (int g = 1; g <= PadElementCount && G == 0; ++g)
            if (KindIs(g, {4, 58}) && d - DU < Top(g).Y && XSpan(Left(g), b, f) && Right(a).X < Left(g).X
                && near(Top(g).Y, Top(a).Y, 8))
                G = g;
    if (G > 0 && NothingBetweenVertically(b, a)) {
        bool blocked = false;
        // The pair is refused when a kind 3 stroke ends between the two sides or a kind 2 stroke
        // runs across both.
        for (int h = 1; h <= PadElementCount && !blocked; ++h) {
            if (Kind(h) == 3 && h != a && XInsideSpan(Bottom(h), Right(a), Right(G), 0)
                && YInsideSpan(Bottom(h), Bottom(b), Bottom(G), 20) && Top(b).Y - 2 * DU < Top(h).Y
                && Left(G).X < Top(h).X && Top(h).X < Right(b).X + DU)
                blocked = true;
            if (Kind(h) == 2 && YSpan(Centre(h), a, 7) && XSpan(Top(a), h, 7) && Top(G).X < Right(h).X)
                blocked = true;
        }
        // A small kind 4 stroke starting at a counts against the pair only if a kind 3 stroke also
        // runs past the top of the right side; hence m is searched only when l was found.
        int l = 0, m = 0;
        for (int i = 1; i <= PadElementCount && l == 0; ++i)
            if (Kind(i) == 4 && PointInsideBox(Top(i), Top(a), Bottom(a), -5, 8) && 1.5 * H(i) < H(a))
                l = i;
        if (l > 0)
            for (int i = 1; i <= PadElementCount && m == 0; ++i)
                if (Kind(i) == 3 && PointInsideBox(Top(G), Top(i), Bottom(i), -5, 8) && Bottom(b).Y - DU < Top(i).Y)
                    m = i;
        if (!blocked && m == 0) {
            partner = G;
            return true;
        }
    }
    if (Kind(a) == 30 && El(a).ShapeTag().Y == 37 && SameXSpan3(a, b) && c - DU < Top(a).Y
        && near(Bottom(b).Y, Top(a).Y, 4) && NothingBetweenVertically(b, a)) {
        partner = a;
        return true;
    }
    return false;
}

// Tests for a falling stroke at the left of b with a counterpart at its right. Among the
// candidates the one whose bottom is most level with a's is chosen, then the gaps of both to b are
// compared so that a lopsided pair is refused.
bool LeftFallerMeetsStroke(int a, int b, int& partner, bool flag)
{
    const int DU = DrawingUnit;
    if (a == b || !(KindIs(a, {3, 9, 108, 130}) || (IsLeftFalling(a) && std::abs(a - b) < 3)))
        return false;
    if (!(Right(a).X < Top(b).X + DU) || !YSpan(Centre(a), b, 20) || !NothingBetweenHorizontally(a, b))
        return false;
    int C = 0, best = 0;
    for (int i = 1; i <= PadElementCount; ++i) {
        if (i == b)
            continue;
        // The kind 2 alternative relies on numbering: b, a and i must follow each other directly,
        // either in that order or as a, i, b.
        const bool candidate = KindIs(i, {4, 58}) || (IsRightFalling(i) && std::abs(i - b) < 3)
            || (Kind(i) == 2 && (Kind(b) == 16 || (IsVerticalLike(b, "R") && Left(i).Y < Right(i).Y))
                && ((a == b + 1 && i == a + 1) || (i == a + 1 && b == i + 1)));
        if (!candidate || !(Top(b).X - DU < Left(i).X) || !YSpan(Centre(i), b, 20))
            continue;
        if (!(Right(a).X < Left(i).X || (flag && Right(a).X - ElementHeightPart(a, 4) < Left(i).X)))
            continue;
        if (!(DistanceToStroke(Bottom(i), b) > 0 && NSP().X < Bottom(i).X))
            continue;
        if (!NothingBetweenHorizontally(b, i) || !near(Top(i).Y, Top(a).Y, 5))
            continue;
        const int gap = std::abs(Bottom(a).Y - Bottom(i).Y);
        // The strict comparison keeps the lower index when two candidates are equally level.
        if (C == 0 || gap < best) {
            C = i;
            best = gap;
        }
    }
    if (C == 0)
        return false;
    // The sign carries the case: negative is how far the end reaches past a crossing, positive is
    // the gap to b. Both are needed before the comparisons below.
    int d1 = StrokesCross(b, a) ? -PointDistance(Right(a), CP()) : DistanceToStroke(Right(a), b);
    int d2 = StrokesCross(b, C) ? -PointDistance(Left(C), CP()) : DistanceToStroke(Left(C), b);
    // Zero becomes 1 so that the divisions below are defined and the value counts as a gap.
    if (d1 == 0)
        d1 = 1;
    if (d2 == 0)
        d2 = 1;
    // A counterpart numbered directly after a may lie twice its length away, but the allowed ratio
    // shrinks. The division is integral: with k 1, gaps of 14 and 5 pass (2) and 15 and 5 fail
    // (3); with k 2 a quotient of 2 already fails.
    const int k = C == a + 1 ? 2 : 1;
    if (d1 > 0 && d2 > 0 && (k * Len(a) < d1 || k * Len(C) < d2) && ((d1 / d2) * k > 2 || (d2 / d1) * k > 2))
        return false;
    const bool apart = std::abs(C - a) > 1;
    // One side clearly crossing while the other stays clearly away is refused, unless the two are
    // numbered next to each other. For widths of 50 this means more than 5 past the crossing on
    // one side and a gap of more than 10 on the other.
    if (d1 < 0 && d2 > 0 && W(a) < 10 * std::abs(d1) && W(C) < 5 * d2 && apart)
        return false;
    if (d2 < 0 && d1 > 0 && W(C) < 10 * std::abs(d2) && W(a) < 5 * d1 && apart)
        return false;
    partner = C;
    return true;
}

// Looks for content inside a, leaving out x1 and x2. One small mark is enough, but a vertical
// stroke needs a second one, and the first vertical met decides the result, so element order
// matters.
bool FindStrokeWithin(int a, int x1, int x2)
{
    auto fits = [&](int s) {
        return s != x1 && s != x2 && IsWithinXSpanOf(s, a) && IsWithinYSpanOf(a, s) && Len(s) < W(a);
    };
    for (int s = 1; s <= PadElementCount; ++s) {
        if (!fits(s))
            continue;
        if (IsSmallMarkElement(s))
            return true;
        if (!IsVerticalLike(s, "B"))
            continue;
        for (int t = 1; t <= PadElementCount; ++t)
            if (t != s && fits(t) && IsVerticalLike(t, "B"))
                return true;
        return false;
    }
    return false;
}

// Tests whether a begins just above the key point level of b and continues below it. With the top
// of b at 100 and k at 200, a must start below 180 and end below 200.
bool SitsUnderStrokeEnd(int a, int b)
{
    const int k = El(b).KeyPoint(1).Y;
    return Top(a).Y < Bottom(b).Y && k < Bottom(a).Y && k - (k - Top(b).Y) / 5 < Top(a).Y && Left(a).X < Right(b).X;
}

// Applies to a kind 53 stroke with a short first segment and no companion. A neighbour is an
// active element whose first vertex is closer to the corner or to the top than those two are to
// each other.
bool Kind53HasNeighbour(int a)
{
    const TPadElement& ea = El(a);
    if (Kind(a) != 53 || ea.Companions[1] != 0 || ea.VertexCount != 3 || !(3 * SegmentLength(a, 1) < H(a))
        || !(SegmentLength(a, 1) < 2 * DrawingUnit))
        return false;
    const int d = PointDistance(V(a, 2), Top(a));
    for (int i = 1; i <= PadElementCount; ++i)
        if (IsActiveElement(i) && i != a
            && (PointDistance(V(i, 1), V(a, 2)) < d || PointDistance(V(i, 1), Top(a)) < d))
            return true;
    return false;
}

// The same short kind 53 with no other element starting near its corner.
bool IsLoneKind53(int a)
{
    // The shape conditions are repeated because a false result from Kind53HasNeighbour may also
    // mean that a does not have this shape.
    const TPadElement& ea = El(a);
    return Kind(a) == 53 && ea.Companions[1] == 0 && ea.VertexCount == 3 && 3 * SegmentLength(a, 1) < H(a)
           && SegmentLength(a, 1) < 2 * DrawingUnit && !Kind53HasNeighbour(a);
}

namespace {

// Tests whether the pad holds nothing of weight besides four given members and the elements listed
// with them. In SequenceMode the question is not asked and the answer is true; otherwise more than
// six elements fail at once.
bool onlyMembersLeft(int a, int b, int c, int d, bool dotsAllowed)
{
    if (SequenceMode)
        return true;
    if (PadElementCount > 6)
        return false;
    const int leftmost = PickExtremeStroke4(a, b, c, d, "L");
    for (int i = 1; i <= PadElementCount; ++i) {
        if (i == a || i == b || i == c || i == d)
            continue;
        if (IsListedWith(i, a) || IsListedWith(i, b) || IsListedWith(i, c) || IsListedWith(i, d))
            continue;
        if (KindIs(i, {56, 112, 143, 147}))
            continue;
        if (!dotsAllowed)
            return false;
        // A dot is tolerated only to the right of the leftmost member's left end, and a kind 66
        // loop only without companion and below a quarter of the drawing size, so under 100 each
        // way for a size of 400.
        const bool dot = IsDotStroke(i, 3, 5) && Left(leftmost).X < Left(i).X;
        const bool smallLoop = Kind(i) == 66 && El(i).Companions[1] == 0 && 4 * H(i) < DrawingSize && 4 * W(i) < DrawingSize;
        if (!dot && !smallLoop)
            return false;
    }
    return true;
}

}  // namespace

bool OnlyDotsLeft(int a, int b, int c, int d) { return onlyMembersLeft(a, b, c, d, true); }

bool OnlyMembersLeft(int a, int b, int c, int d) { return onlyMembersLeft(a, b, c, d, false); }

}  // namespace recogniser
