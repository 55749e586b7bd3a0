/*
 * Turns groups of stroke elements into radical records, joins records into larger ones, and judges
 * how two or three records lie to each other. An addition takes the first free slot, asks whether
 * the combination is allowed, gathers the bounding points, stores values special to the code and
 * then absorbs the strokes. A join builds a new record behind its parts and negates their codes: a
 * positive code is a live radical, a negative one is used up but still holds its slot, and 0 is
 * free. The position tests read the bounding points and scan the occupied slots for a third
 * radical in the way. The text item tests additionally share AttachedItem1 and AttachedItem2 with
 * these scans, to let attached marks pass.
 */
#include "recogniser/RadicalRecords.h"

#include "recogniser/CombinationRefusals.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace recogniser {

namespace {

bool validRadical(int r) { return r >= 1 && r <= 100; }

// Radical r, or the blank slot 0 for a number outside the table.
TRecognizedRadical& Rad(int r) { return RecognizedRadicals[validRadical(r) ? r : 0]; }

// Y grows downwards, so the top is the smaller value and a height is bottom minus top.
int L(int r) { return Rad(r).Leftmost.X; }
int R(int r) { return Rad(r).Rightmost.X; }
int T(int r) { return Rad(r).Topmost.Y; }
int B(int r) { return Rad(r).Bottommost.Y; }
int W(int r) { return R(r) - L(r); }
int H(int r) { return B(r) - T(r); }
int cx(int r) { return L(r) + (R(r) - L(r)) / 2; }
int cy(int r) { return T(r) + (B(r) - T(r)) / 2; }
int code(int r) { return Rad(r).Code; }

// Element fields as the code-specific values read them.
int eL(int e) { return El(e).Leftmost.X; }
int eR(int e) { return El(e).Rightmost.X; }
int eT(int e) { return El(e).Topmost.Y; }
int eB(int e) { return El(e).Bottommost.Y; }

// A negative code counts as occupied, because the parts of a join must keep their slots. The
// answer 101 means the table is full.
int firstFreeSlot()
{
    for (int s = 1; s <= 100; ++s)
        if (RecognizedRadicals[s].Code == 0)
            return s;
    return 101;
}

// One past the last occupied slot of the unbroken run from slot 1.
int slotsEnd() { return firstFreeSlot(); }

bool isAnyOf(int c, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

bool horizontalLike(int e) { return IsHorizontalLike(e, "B"); }
bool verticalLike(int e) { return IsVerticalLike(e, "B"); }
bool kindOf(int e, std::initializer_list<int> kinds) { return isAnyOf(El(e).Kind, kinds); }

// Position (1..100) of the first member of `rad` that passes, skipping the
// position `skip`; 0 when none does. Members past the last are 0 and are
// looked at too (a test may accept element 0).
template <typename Pred>
int firstMember(const TRecognizedRadical& rad, Pred pass, int skip = 0)
{
    for (int k = 1; k <= RadicalMemberCount; ++k)
        if (k != skip && pass(rad.Members[k]))
            return k;
    return 0;
}

// The topmost point is left to the callers, which take it in an order of their own. The
// comparisons are strict, so on a tie the point of the earlier member stays.
void takeExtremes(TRecognizedRadical& rad, int m)
{
    const TPadElement& e = El(m);
    if (e.Leftmost.X < rad.Leftmost.X)
        rad.Leftmost = e.Leftmost;
    if (e.Rightmost.X > rad.Rightmost.X)
        rad.Rightmost = e.Rightmost;
    if (e.Bottommost.Y > rad.Bottommost.Y)
        rad.Bottommost = e.Bottommost;
}

// Fills VariantCode, Marker, the extents and the key points, whose meaning depends on the code:
// the same field may hold a length for one code and a code for another. e1 to e3 are the caller's
// arguments in their places, possibly 0, while Members has the gaps closed. Some branches return
// early, so the caller has to reset ReadingSavedKinds.
void setCodeValues(TRecognizedRadical& rad, int c, int e1, int e2, int e3)
{
    const int m1 = rad.Members[1];
    const int m2 = rad.Members[2];
    // The answer -1 means that no member passed. It differs from 0 because some tests accept the
    // empty element 0, which is why the results are checked with >= 0.
    auto elementAt = [&](int k) { return k > 0 ? rad.Members[k] : -1; };
    const int radH = rad.Bottommost.Y - rad.Topmost.Y;
    const int radW = rad.Rightmost.X - rad.Leftmost.X;

    if (c == 7) {
        if (m2 > 0 && El(m2).Kind == 3)
            rad.VariantCode = 285;
    } else if (c == 11 || c == 883) {
        const int a = elementAt(firstMember(rad, [](int e) { return kindOf(e, {150}); }));
        const int b = elementAt(firstMember(rad, [](int e) { return kindOf(e, {3, 29, 30}); }));
        if (a >= 0 && b >= 0)
            rad.ExtentA = El(a).Rightmost.Y - eT(b);
    } else if (isAnyOf(c, {16, 66, 321, 569})) {
        const int v = elementAt(firstMember(rad, verticalLike));
        if (v >= 0) {
            rad.KeyPointA = El(v).Topmost;
            rad.KeyPointB = El(v).Bottommost;
        }
        const int h = elementAt(firstMember(rad, [](int e) { return kindOf(e, {66, 174}); }));
        if (h >= 0) {
            rad.ExtentA = eT(h);
            rad.ExtentB = eB(h);
            // The bar must end more than a twentieth of the width inside both sides. In a radical
            // from x 0 to 100 that is less than 120 high, a bar from 6 to 94 gives the variant.
            if (c == 16 && radH < 1.2 * radW && rad.Leftmost.X + radW / 20 < eL(h)
                && eR(h) < rad.Rightmost.X - radW / 20)
                rad.VariantCode = 3107;
        }
    } else if (c == 37) {
        rad.ExtentA = std::abs(El(m1).Vertices[1].X - El(m2).Vertices[1].X);
        rad.KeyPointA = El(m1).Rightmost;
        rad.KeyPointB = El(m2).Leftmost;
        // Set when the gap between the strokes is more than a quarter of their whole span: with
        // strokes at 0 to 40 and 70 to 110, 4 * 30 is above 110.
        if (4 * (eL(m2) - eR(m1)) > eR(m2) - eL(m1))
            rad.ExtentB = 37;
    } else if (c == 43 || c == 1834) {
        if (m2 <= 0)
            return;
        // StrokesCross leaves the crossing in CrossingPoints, so it has to run first in the
        // condition. The test wants more than an eighth of e1 below the crossing: at a height of
        // 80, 11 is enough and 10 is not.
        if (StrokesCross(e1, e2) && ElementHeight(e1) < 8 * (eB(e1) - CrossingPoints[1].Y)) {
            rad.KeyPointA = El(e1).Bottommost;
            if (c == 1834 && ElementHeight(e1) < 4 * (eB(e1) - CrossingPoints[1].Y)) {
                // With more than a quarter of e1 below the crossing the code itself changes. The
                // branch for 211 further down is no longer reached in this call, so its values are
                // filled in here.
                rad.Code = 211;
                rad.ExtentA = El(m1).Topmost.X - eL(m2);
                rad.ExtentB = eR(m2) - El(m1).Topmost.X;
                if (StrokesCross(m1, m2))
                    rad.KeyPointA = CrossingPoints[1];
            }
        } else if (El(m1).Bottommost.X > El(m1).Topmost.X && El(m2).Leftmost.Y > El(m1).Rightmost.Y
                   && radW < 2.5 * radH && !StrokesCross(m1, m2)) {
            rad.VariantCode = 1321;
        }
    } else if (isAnyOf(c, {47, 99, 137, 221, 972})) {
        const int ik = firstMember(rad, [](int e) { return e == 0 || horizontalLike(e) || IsDotLikeElement(e); });
        if (ik == 0)
            return;
        const int i = rad.Members[ik];
        int j = -1;
        if (IsDotLikeElement(i))
            j = i;
        else
            j = elementAt(firstMember(rad, horizontalLike, ik));
        if (j >= 0) {
            // Sorts two bars into upper and lower. A dot stands for both, as j was set to i, so up
            // and dn are then the same element.
            const int up = eT(i) < eT(j) ? i : j;
            const int dn = up == i && eT(i) < eT(j) ? j : i;
            const int v = elementAt(firstMember(rad, verticalLike));
            if (v >= 0) {
                // How far the vertical stroke sticks out above the upper bar and below the lower
                // one. A stroke from y 10 to 100 with flat bars at 30 and 70 gives 20 and 30.
                rad.ExtentA = eB(up) - eT(v);
                rad.ExtentB = eB(v) - eB(dn);
                const int vx = El(v).Topmost.X;
                if (c == 99 || c == 137) {
                    // For these codes VariantCode and Marker hold lengths: the parts of the upper
                    // bar to the left and right of the vertical stroke.
                    rad.VariantCode = vx - eL(up);
                    rad.Marker = eR(up) - vx;
                    rad.KeyPointA = {vx, IsDotLikeElement(up) ? eT(up) : eB(up)};
                } else if (c == 221) {
                    rad.VariantCode = eB(dn);
                } else if (c == 972) {
                    rad.VariantCode = eB(up);
                }
            }
        }
        if (c == 221 && e3 > 0 && StrokesCross(e2, e3))
            rad.KeyPointA = CrossingPoints[1];
    } else if (c == 117 || c == 182) {
        if (m2 > 0)
            rad.ExtentA = El(m1).Leftmost.Y - eT(m2);
    } else if (isAnyOf(c, {134, 139, 189})) {
        const int k1 = firstMember(rad, horizontalLike);
        const int h1 = elementAt(k1);
        int h2 = k1 ? elementAt(firstMember(rad, horizontalLike, k1)) : -1;
        // h2 becomes the upper of the two bars, whichever was found first.
        if (h1 >= 0 && h2 >= 0 && eT(h1) < eT(h2))
            h2 = h1;
        const int s = elementAt(firstMember(rad, [](int e) { return kindOf(e, {3, 29, 30}); }));
        if (h1 >= 0 && h2 >= 0 && s >= 0)
            rad.ExtentA = eT(h2) - eT(s);
    } else if (c == 167 || c == 625) {
        const int h = elementAt(firstMember(rad, horizontalLike));
        const int s = elementAt(firstMember(rad, [](int e) { return kindOf(e, {1, 3, 16, 142}); }));
        if (h >= 0 && s >= 0)
            rad.ExtentA = eT(h) - eT(s);
    } else if (c == 206 || c == 325) {
        rad.ExtentA = El(m1).Rightmost.Y - eT(m2);
    } else if (isAnyOf(c, {211, 301, 414})) {
        if (m2 <= 0)
            return;
        rad.ExtentA = El(m1).Topmost.X - eL(m2);
        rad.ExtentB = eR(m2) - El(m1).Topmost.X;
        if (StrokesCross(m1, m2))
            rad.KeyPointA = CrossingPoints[1];
    } else if (c == 213 || c == 761) {
        rad.ExtentA = El(m1).Topmost.X - eL(m2);
    } else if (c == 272) {
        if (El(rad.Members[1]).Kind != 16 && El(rad.Members[2]).Kind != 16 && El(rad.Members[3]).Kind != 16)
            rad.VariantCode = 3707;
    } else if (c == 541 || c == 682) {
        const int h = elementAt(firstMember(rad, horizontalLike));
        const int s = elementAt(firstMember(rad, [](int e) { return kindOf(e, {3}); }));
        if (h >= 0 && s >= 0)
            rad.ExtentA = El(h).Rightmost.Y - eT(s);
    } else if (c == 613) {
        if (e2 > 0 && IsVerticalLike(e2, "R") && eB(e2) > eB(e1) && ElementHeight(e2) > ElementHeight(e1))
            rad.ExtentB = 2009;
    } else if (c == 722) {
        const int a = elementAt(firstMember(rad, [](int e) { return kindOf(e, {33, 43, 62}); }));
        const int bk = firstMember(rad, [](int e) { return kindOf(e, {2, 3, 4}); });
        const int b = elementAt(bk);
        // cc ends up as the stroke that reaches lower, so the extent is measured from its end
        // whatever the drawing order.
        int cc = bk ? elementAt(firstMember(rad, [](int e) { return kindOf(e, {2, 3, 4}); }, bk)) : -1;
        if (b >= 0 && cc >= 0 && eB(cc) < eB(b))
            cc = b;
        if (a >= 0 && cc >= 0) {
            rad.ExtentA = eB(a) - eB(cc);
            rad.ExtentB = eB(a) - El(a).Vertices[1].Y;
        }
    }
}

// The first free slot when the code may be added there, else 0.
int slotForAddition(int c)
{
    const int s = firstFreeSlot();
    if (s > 100)
        return 0;
    if (SequenceMode) {
        // IsStandaloneCode takes a slot number and not a code, so the code is put into the free
        // slot for the question. It must be taken out again, or the slot would count as occupied.
        RecognizedRadicals[s].Code = c;
        const bool standalone = IsStandaloneCode(s);
        RecognizedRadicals[s].Code = 0;
        if (!standalone)
            return 0;
    }
    return s;
}

// b follows a in drawing order (a stroke merged into a is skipped).
bool follows(int a, int b)
{
    // Example: if stroke 4 is listed as a companion of stroke 3, the follower of 3 is 5, otherwise
    // it is 4.
    const int skip = IsListedWith(a + 1, a) ? 1 : 0;
    return b == a + 1 + skip;
}

// Members of r up to the first entry that is not positive; entry 1 in any case.
template <typename Sink>
void forEachMember(int r, Sink sink)
{
    const auto& m = Rad(r).Members;
    sink(m[1]);
    for (int k = 2; k <= RadicalMemberCount && m[k] > 0; ++k)
        sink(m[k]);
}

void appendMembers(TRecognizedRadical& to, int& count, int from)
{
    // Members beyond the capacity are dropped silently; count is shared with the caller so that
    // several radicals can be appended in turn.
    forEachMember(from, [&](int e) {
        if (count < RadicalMemberCount)
            to.Members[++count] = e;
    });
}

void appendPart(TRecognizedRadical& to, int r)
{
    for (int k = 1; k <= RadicalPartCount; ++k)
        if (to.Parts[k] <= 0) {
            to.Parts[k] = r;
            return;
        }
}

int memberCount(const TRecognizedRadical& rad)
{
    int n = 0;
    while (n < RadicalMemberCount && rad.Members[n + 1] > 0)
        ++n;
    return n;
}

void foldInto(TRecognizedRadical& to, int c, int r)
{
    TRecognizedRadical& src = Rad(r);
    // Marks r as used up. It must still be live, as negating a negative code would bring it back.
    src.Code = -src.Code;
    if (src.Topmost.Y < to.Topmost.Y)
        to.Topmost = src.Topmost;
    if (src.Leftmost.X < to.Leftmost.X)
        to.Leftmost = src.Leftmost;
    if (src.Bottommost.Y > to.Bottommost.Y)
        to.Bottommost = src.Bottommost;
    if (src.Rightmost.X > to.Rightmost.X)
        to.Rightmost = src.Rightmost;
    int count = memberCount(to);
    appendMembers(to, count, r);
    if (!IsPartlessCode(c))
        appendPart(to, r);
}

}  // namespace

// A refusal, for lack of a slot or by IsCombinationAllowed, leaves all records, strokes and
// CurrentRadical as they were. On success CurrentRadical names the new slot, which is how
// AddRadical8 learns of it.
void AddRadical(int c, int e1, int e2, int e3, int e4)
{
    const int s = slotForAddition(c);
    if (s == 0 || !IsCombinationAllowed(c, {e1, e2, e3, e4}))
        return;
    // Closes gaps left by zero arguments: 5, 0, 7, 0 become members 5 and 7.
    std::array<int, 5> m{};
    int n = 0;
    for (int e : {e1, e2, e3, e4})
        if (e > 0)
            m[++n] = e;
    TRecognizedRadical& rad = RecognizedRadicals[s];
    rad = TRecognizedRadical{};
    CurrentRadical = s;
    rad.Code = c;
    for (int k = 1; k <= 4; ++k)
        rad.Members[k] = m[k];
    // Top is taken in the order m1, m3, m2, m4; a tie keeps the earlier one.
    for (int k : {1, 3, 2, 4})
        if ((k == 1 || m[k] > 0) && El(m[k]).Topmost.Y < rad.Topmost.Y)
            rad.Topmost = El(m[k]).Topmost;
    for (int k = 1; k <= 4; ++k)
        if (k == 1 || m[k] > 0)
            takeExtremes(rad, m[k]);
    // Set just for the shape tests in setCodeValues and reset here, since that function has
    // several ways out.
    ReadingSavedKinds = true;
    setCodeValues(rad, c, e1, e2, e3);
    ReadingSavedKinds = false;
    // Comes last because absorbing overwrites Kind and clears the shape tag, while the steps above
    // still look at the strokes.
    AbsorbElements(m[1], m[2], m[3], m[4]);
}

// The whole set is checked first, then AddRadical checks the first four again and makes the
// record. Values special to the code are therefore computed from the extent of the first four
// members, before the others widen it.
void AddRadical8(int c, int e1, int e2, int e3, int e4, int e5, int e6, int e7, int e8)
{
    const int s = slotForAddition(c);
    if (s == 0 || !IsCombinationAllowed(c, {e1, e2, e3, e4, e5, e6, e7, e8}))
        return;
    std::array<int, 9> m{};
    int n = 0;
    for (int e : {e1, e2, e3, e4, e5, e6, e7, e8})
        if (e > 0)
            m[++n] = e;
    AddRadical(c, m[1], m[2], m[3], m[4]);
    // AddRadical returns nothing. A different CurrentRadical shows a refusal, and the code test
    // covers the case where CurrentRadical already happened to equal s.
    if (CurrentRadical != s || RecognizedRadicals[s].Code == 0)
        return;
    TRecognizedRadical& rad = RecognizedRadicals[s];
    for (int k = 5; k <= 8; ++k) {
        rad.Members[k] = m[k];
        if (m[k] > 0) {
            if (El(m[k]).Topmost.Y < rad.Topmost.Y)
                rad.Topmost = El(m[k]).Topmost;
            takeExtremes(rad, m[k]);
        }
    }
    // The first four members are already absorbed at this point, so the flag is needed again while
    // the bars are looked for.
    ReadingSavedKinds = true;
    if (c == 619 || c == 620) {
        const int k1 = firstMember(rad, horizontalLike);
        const int k2 = k1 ? firstMember(rad, horizontalLike, k1) : 0;
        if (k1 && k2) {
            const int h1 = rad.Members[k1];
            const int h2 = rad.Members[k2];
            const int up = eT(h1) < eT(h2) ? h1 : h2;
            const int dn = up == h1 ? h2 : h1;
            rad.ExtentA = ElementWidth(up);
            rad.ExtentB = ElementWidth(dn);
            // Marks an upper bar that rises to the right by more than a twentieth of the height:
            // at a height of 200, ends at y 55 on the left and 40 on the right qualify, as 10 + 40
            // is below 55.
            if ((rad.Bottommost.Y - rad.Topmost.Y) / 20 + El(up).Rightmost.Y < El(up).Leftmost.Y)
                rad.Marker = 32;
        }
    }
    ReadingSavedKinds = false;
    AbsorbElements(m[5], m[6], m[7], m[8]);
}

// Builds on AddRadical8 in the same way that one builds on AddRadical, with the full check first
// and the outcome read from CurrentRadical and the code. Members 9 to 12 just extend the box and
// are absorbed.
void AddRadical12(int c, int e1, int e2, int e3, int e4, int e5, int e6, int e7, int e8, int e9, int e10,
                  int e11, int e12)
{
    const int s = slotForAddition(c);
    if (s == 0 || !IsCombinationAllowed(c, {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12}))
        return;
    std::array<int, 13> m{};
    int n = 0;
    for (int e : {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12})
        if (e > 0)
            m[++n] = e;
    AddRadical8(c, m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    if (CurrentRadical != s || RecognizedRadicals[s].Code == 0)
        return;
    TRecognizedRadical& rad = RecognizedRadicals[s];
    for (int k = 9; k <= 12; ++k) {
        rad.Members[k] = m[k];
        if (m[k] > 0) {
            if (El(m[k]).Topmost.Y < rad.Topmost.Y)
                rad.Topmost = El(m[k]).Topmost;
            takeExtremes(rad, m[k]);
        }
    }
    AbsorbElements(m[9], m[10], m[11], m[12]);
}

// A rule meant for strokes drawn one after the other; cc and d may be 0 for none. Out of order
// nothing is added, but the strokes are put on the watch list. AnyOrderPass lifts the condition,
// though AddRadical may still refuse.
void AddRadicalIfInOrder(int c, int a, int b, int cc, int d)
{
    const bool inOrder = follows(a, b) && (cc == 0 || follows(b, cc)) && (d == 0 || follows(cc, d));
    if (inOrder || AnyOrderPass) {
        AddRadical(c, a, b, cc, d);
        return;
    }
    for (int e : {a, b, cc, d})
        WatchElement(e);
}

// All six strokes are required here, so no place is optional in the order test.
void AddRadical6IfInOrder(int c, int a, int b, int cc, int d, int e, int f)
{
    const bool inOrder = follows(a, b) && follows(b, cc) && follows(cc, d) && follows(d, e) && follows(e, f);
    if (inOrder || AnyOrderPass) {
        AddRadical8(c, a, b, cc, d, e, f, 0, 0);
        return;
    }
    for (int x : {a, b, cc, d, e, f})
        WatchElement(x);
}

void AddRadicalIfComplete(int c, int a, int b, int cc, int d)
{
    // A written sequence holds strokes of other items as well, so leftover strokes say nothing
    // about this radical.
    if (SequenceMode) {
        AddRadical(c, a, b, cc, d);
        return;
    }
    // With the pad's partial search on, the user draws the parts of a kanji:
    // strokes left over belong to the part, so a kana shape needs its own
    // strokes alone (a radical drawn alone is not read as a kana and a dot).
    const bool complete = IsKanaCode(c) && PadPartialSearchWanted() ? OnlyMembersLeft(a, b, cc, d) : OnlyDotsLeft(a, b, cc, d);
    if (complete)
        AddRadical(c, a, b, cc, d);
}

void AddRadicalIfCompleteFlagged(int c, int a, int b, int cc, int d)
{
    AddRadicalIfComplete(c, a, b, cc, d);
    // Records that the rule was tried, whether or not a radical came of it.
    CompletenessRuleUsed = true;
}

// Builds one record from two to four others; r3 and r4 may be 0. The refusals come before the
// first change, so a refused join leaves the parts live and CombinationChanged untouched.
void JoinRadicals(int c, int r1, int r2, int r3, int r4)
{
    if (!validRadical(r1) || !validRadical(r2))
        return;
    std::array<int, 51> set{};
    int n = 0;
    for (int r : {r1, r2, r3, r4}) {
        if (r <= 0)
            continue;
        forEachMember(r, [&](int e) {
            if (n < 50)
                set[++n] = e;
        });
    }
    // The check sees at most the first 15 strokes of the parts, in the order r1 to r4.
    if (!IsCombinationAllowed(c, {set[1], set[2], set[3], set[4], set[5], set[6], set[7], set[8], set[9],
                                  set[10], set[11], set[12], set[13], set[14], set[15]}))
        return;
    if (DrillWantsKana && RadicalKanaCode(c) < 6000)
        return;
    const int s = firstFreeSlot();
    // The new slot must lie behind all its parts. As the lowest free slot is used, a gap in front
    // of a part stops the join.
    if (s > 100 || s <= r1 || s <= r2 || s <= r3 || s <= r4)
        return;
    TRecognizedRadical& to = RecognizedRadicals[s];
    to = TRecognizedRadical{};
    CurrentRadical = s;
    to.Code = c;
    // A radical named twice is taken once (negated twice it would come back).
    Rad(r1).Code = -Rad(r1).Code;
    if (r2 != r1)
        Rad(r2).Code = -Rad(r2).Code;
    // On a tie r2 supplies the point; the later parts replace it when they reach strictly further.
    int top = T(r1) < T(r2) ? r1 : r2;
    int left = L(r1) < L(r2) ? r1 : r2;
    int bottom = B(r1) > B(r2) ? r1 : r2;
    int right = R(r1) > R(r2) ? r1 : r2;
    int count = 0;
    appendMembers(to, count, r1);
    if (r2 != r1)
        appendMembers(to, count, r2);
    const bool partless = IsPartlessCode(c);
    if (!partless) {
        to.Parts[1] = r1;
        to.Parts[2] = r2 != r1 ? r2 : 0;
    }
    // Takes in a further part unless it is missing or was named before. Only slot numbers are
    // compared here; the points are copied once at the end.
    auto more = [&](int r, std::initializer_list<int> earlier) {
        if (r <= 0 || isAnyOf(r, earlier))
            return;
        Rad(r).Code = -Rad(r).Code;
        if (T(r) < T(top))
            top = r;
        if (L(r) < L(left))
            left = r;
        if (B(r) > B(bottom))
            bottom = r;
        if (R(r) > R(right))
            right = r;
        appendMembers(to, count, r);
        if (!partless)
            appendPart(to, r);
    };
    more(r3, {r1, r2});
    more(r4, {r1, r2, r3});
    to.Topmost = Rad(top).Topmost;
    to.Leftmost = Rad(left).Leftmost;
    to.Bottommost = Rad(bottom).Bottommost;
    to.Rightmost = Rad(right).Rightmost;
    CombinationChanged = true;
}

// JoinRadicals reports nothing, so the result is looked for in the last occupied slot by its code.
// The fifth and sixth parts are then folded into that record; they do not take part in the
// combination check.
void JoinRadicalsAndRefill(int c, int r1, int r2, int r3, int r4, int r5, int r6)
{
    JoinRadicals(c, r1, r2, r3, r4);
    const int t = firstFreeSlot() - 1;
    if (t < 1 || RecognizedRadicals[t].Code != c)
        return;
    if (validRadical(r5))
        foldInto(RecognizedRadicals[t], c, r5);
    if (r6 > 0 && validRadical(r6))
        foldInto(RecognizedRadicals[t], c, r6);
}

// Changes the code alone: extents, key points and variant stay as they were set for the former
// code.
void RecodeRadical(int r, int c)
{
    if (!validRadical(r))
        return;
    const auto& m = RecognizedRadicals[r].Members;
    if (IsCombinationAllowed(c, {m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13],
                                 m[14], m[15]}))
        RecognizedRadicals[r].Code = c;
}

// Replaces both coordinates of KeyPointB, including a point that setCodeValues stored, so it
// belongs after the addition it refers to.
void SetCurrentRadicalExtra(int v)
{
    if (validRadical(CurrentRadical))
        RecognizedRadicals[CurrentRadical].KeyPointB = {v, 4162};
}

// A single active stroke is enough to leave the earlier result standing.
void SetDirectKanjiIfNothingLeft(int k)
{
    for (int n = 1; n <= PadElementCount; ++n)
        if (IsActiveElement(n))
            return;
    DirectKanjiResult = k;
}

// Zeros among the codes are fillers and never match. A radical used up in a join has a negative
// code, so it does not match either.
bool RadicalCodeIsAnyOf(int r, std::initializer_list<int> codes)
{
    if (!validRadical(r))
        return false;
    const int c = RecognizedRadicals[r].Code;
    for (int x : codes)
        if (x > 0 && x == c)
            return true;
    return false;
}

// The counterpart for radicals used up in a join: a part that had code 37 now holds -37 and is
// found by asking for 37.
bool MatchNegatedRadicalCode(int r, std::initializer_list<int> codes)
{
    if (!validRadical(r) || RecognizedRadicals[r].Code == 0)
        return false;
    const int c = RecognizedRadicals[r].Code;
    for (int x : codes)
        if (x != 0 && c == -x)
            return true;
    return false;
}

int RadicalWidth(int r) { return W(r); }
int RadicalHeight(int r) { return H(r); }
int RadicalWidthPart(int r, int n) { return n == 0 ? 0 : W(r) / n; }
int RadicalHeightPart(int r, int n) { return n == 0 ? 0 : H(r) / n; }
PadPoint RadicalCentre(int r) { return {cx(r), cy(r)}; }

// One member without a companion, that is, without a second stroke merged into it.
bool IsLoneStrokeRadical(int r)
{
    const auto& m = Rad(r).Members;
    return m[2] <= 0 && El(m[1]).Companions[1] <= 0;
}

// The second argument is the one asked about. For a 40 wide and 60 high the limit is 120: b of 30
// by 30 passes, b of 50 by 70 does not.
bool RadicalIsSmallerThan(int a, int b) { return W(b) + H(b) < 1.5 * W(a) + H(a); }

// Compares the strokes of r, including those merged into its members, with the highlighted sets.
// Members 4 and 2, with 3 as companion of 2, give 2, 3, 4. On the first match the pad is told the
// row, so the question has a side effect.
bool MatchHighlightedRadical(int r)
{
    if (!validRadical(r))
        return false;
    std::array<int, 51> set{};
    int n = 0;
    const auto& m = RecognizedRadicals[r].Members;
    for (int k = 1; k <= 50; ++k) {
        if (m[k] <= 0)
            continue;
        if (n < 50)
            set[++n] = m[k];
        const auto& comp = El(m[k]).Companions;
        for (int j = 1; j <= CompanionCount && comp[j] > 0 && n < 50; ++j)
            set[++n] = comp[j];
    }
    SortElementList(set, 1);
    for (int row = 1; row <= 10; ++row) {
        const auto& h = HighlightedRadicalSets[row];
        if (h[1] <= 0)
            continue;
        // All 50 entries are compared, so a row has to be sorted and filled up with zeros like the
        // set, and a mere subset does not match.
        if (std::equal(h.begin() + 1, h.end(), set.begin() + 1)) {
            PadSetCurrentHLRad(row);
            return true;
        }
    }
    return false;
}

// True when the centre of one lies in the width of the other, with one drawing unit of slack. If
// the unit is 5, a from 0 to 20 and b from 13 to 60 share a column, as 13 - 5 is below the centre
// 10.
bool RadicalsShareColumn(int a, int b)
{
    const int U = DrawingUnit;
    return a != b && ((L(b) - U < cx(a) && cx(a) < R(b)) || (L(a) < cx(b) && cx(b) < R(a) + U));
}

bool RadicalsShareRow(int a, int b)
{
    return a != b && ((T(b) < cy(a) && cy(a) < B(b)) || (T(a) < cy(b) && cy(b) < B(a)));
}

bool RadicalsOverlapInXOnly(int a, int b)
{
    return a != b && L(b) < R(a) && L(a) < R(b) && !RadicalsShareRow(a, b);
}

bool RadicalsOverlapInY(int a, int b) { return a != b && T(b) < B(a) && T(a) < B(b); }

// The slack is one n-th of b's width on either side, so a smaller n is more generous and 0 means
// none. For b from 100 to 200 and n = 10, a must lie between 90 and 210.
bool RadicalWithinXSpanOf(int a, int b, int n)
{
    const double m = n == 0 ? 0.0 : double(W(b)) / n;
    return a != b && L(b) - m < L(a) && R(a) < R(b) + m;
}

bool RadicalWithinYSpanOf(int a, int b, int n)
{
    const double m = n == 0 ? 0.0 : double(H(b)) / n;
    return a != b && T(b) - m < T(a) && B(a) < B(b) + m;
}

bool RadicalsAlignedInX(int a, int b) { return RadicalsShareColumn(a, b) || RadicalWithinXSpanOf(a, b, 0); }
bool RadicalsAlignedInY(int a, int b) { return RadicalsShareRow(a, b) || RadicalWithinYSpanOf(a, b, 0); }

// The slack applies to the edges of a alone; its centre must lie within b itself.
bool RadicalCentreInsideRadical(int a, int b, int n)
{
    const double mx = n == 0 ? 0.0 : double(W(b)) / n;
    const double my = n == 0 ? 0.0 : double(H(b)) / n;
    return a != b && L(b) - mx < L(a) && R(a) <= R(b) + mx && T(b) - my <= T(a) && B(a) <= B(b) + my
           && L(b) < cx(a) && cx(a) < R(b) && T(b) < cy(a) && cy(a) < B(b);
}

// Here a is the container, unlike in RadicalCentreInsideRadical. In each direction the near edge
// or the centre of b is enough, and failing that, b may also stand below a.
bool RadicalPointInsideRadical(int a, int b)
{
    auto insideX = [&](int x) { return L(a) < x && x < R(a); };
    auto insideY = [&](int y) { return T(a) < y && y < B(a); };
    if ((insideX(Rad(b).Leftmost.X) || insideX(cx(b))) && (insideY(Rad(b).Topmost.Y) || insideY(cy(b))))
        return true;
    return RadicalIsAboveRadical(a, b);
}

namespace {

// The gap between a stacked pair is small, or both are small.
bool closeEnoughStacked(int a, int b)
{
    // With heights 40 and 60 the gap must be under 90; overlapping boxes have a negative gap and
    // pass.
    return T(b) - B(a) < 1.5 * std::max(H(a), H(b)) || H(a) + H(b) < DrawingSize / 10;
}

}  // namespace

bool RadicalIsAboveRadical(int a, int b)
{
    const int U = DrawingUnit;
    int tT = 0;
    // For these codes the top of b may lie somewhat above the top of a: by one unit if a is more
    // than two units high, else by two.
    if (code(a) == 19 || code(a) == 83)
        tT = H(a) > 2 * U ? U : 2 * U;
    // A flat b may end above the bottom of a by a third of a's height. If the unit is 10 and a
    // runs from y 100 to 200, a b of height 15 must end below 167.
    const int tB = H(b) <= 2 * U ? H(a) / 3 : (code(b) == 19 ? U : 2 * U);
    return RadicalsShareColumn(a, b) && T(b) > T(a) - tT && B(b) > B(a) - tB && closeEnoughStacked(a, b)
           && RadicalsFormVerticalPair(a, b);
}

bool RadicalSitsAboveOverlapping(int a, int b)
{
    return RadicalsOverlapInXOnly(a, b) && T(b) > T(a) && B(b) > B(a) && closeEnoughStacked(a, b)
           && RadicalsFormVerticalPair(a, b);
}

// Asks whether a covers the width of b, give or take a tenth of a's own width. Unlike the tests
// above it does not look for a third radical between them.
bool RadicalCapsRadical(int a, int b)
{
    const int U = DrawingUnit;
    const int m = W(a) / 10;
    const int t = H(a) <= 2 * U ? 2 * U : 0;
    return L(a) < L(b) + m && R(a) > R(b) - m && T(b) > T(a) - t && B(b) > B(a)
           && T(b) - B(a) < std::max(H(a), H(b));
}

// Stricter than RadicalIsAboveRadical: the gap must be small, or the boxes overlap, and no other
// live radical of the column may have its top or bottom in the gap.
bool RadicalIsDirectlyAbove(int a, int b)
{
    const int U = DrawingUnit;
    const int tT = H(a) <= 2 * U ? U : 0;
    const int tB = H(b) <= 2 * U ? H(a) / 3 : 2 * U;
    if (!(RadicalsShareColumn(a, b) && T(b) > T(a) - tT && B(b) > B(a) - tB))
        return false;
    if (!(IsNearBySize(B(a), T(b), 10) || B(a) > T(b)))
        return false;
    // For these shapes the box says too little about where the stroke ends, so their lowest point
    // itself is held against the width of b.
    if (isAnyOf(code(a), {13, 211, 261, 269, 285, 294, 403, 414})
        && !XInsideSpan(Rad(a).Bottommost, Rad(b).Leftmost, Rad(b).Rightmost, 40))
        return false;
    if (!RadicalsFormVerticalPair(a, b))
        return false;
    const int end = slotsEnd();
    for (int c = 1; c < end; ++c) {
        if (c == a || c == b || code(c) <= 0 || isAnyOf(code(c), {75, 283, 306, 613, 628}))
            continue;
        const bool topBetween = B(a) < T(c) && T(c) < T(b);
        bool bottomBetween = B(a) < B(c) && B(c) < T(b);
        if (bottomBetween && isAnyOf(code(a), {19, 199, 1444, 1617}) && (code(c) == 55 || code(c) == 83))
            bottomBetween = false;
        if (!topBetween && !bottomBetween)
            continue;
        const PadPoint centre = RadicalCentre(c);
        // A radical with its centre at the height of a or b stands beside them and does not
        // separate them.
        if (YInsideSpan(centre, Rad(a).Topmost, Rad(a).Bottommost, 10)
            || YInsideSpan(centre, Rad(b).Topmost, Rad(b).Bottommost, 10))
            continue;
        if (RadicalsShareColumn(c, a) || RadicalsShareColumn(c, b) || RadicalWithinXSpanOf(c, a, 0)
            || RadicalWithinXSpanOf(c, b, 0))
            return false;
    }
    return true;
}

// The mode chooses how the heights must agree: 0 both edges, 1 the tops, 2 the bottoms, 3 b within
// a, 6 a within b, 4, 5 and 7 also a shared row, 8 an overlap with wider gaps. Mode 5 also drops
// the test of the right edges and the search for something between.
bool RadicalIsLeftOf(int a, int b, int mode)
{
    const int S = DrawingSize;
    int d = 3;
    if (mode == 0) {
        const int end = slotsEnd();
        for (int c = 1; c < end && d == 3; ++c) {
            if (c == a || c == b || code(c) <= 0)
                continue;
            // Some other radical stands above or below one of the pair, so the allowed difference
            // of the edges shrinks from a third to a quarter of the drawing size: from 100 to 75
            // at a size of 300.
            if (RadicalIsAboveRadical(c, a) || RadicalIsAboveRadical(a, c) || RadicalIsAboveRadical(c, b)
                || RadicalIsAboveRadical(b, c))
                d = 4;
        }
    }
    const int qa = mode == 0 ? W(a) / 4 : 0;
    int qb = mode == 0 ? W(b) / 4 : 0;
    const int f = mode == 8 ? 4 : 2;
    // A negative value lets b end up to a third of a's width short of a's right edge.
    if (code(a) == 246)
        qb = -(W(a) / 3);
    if (a == 0 || b == 0 || a == b || !validRadical(a) || !validRadical(b))
        return false;
    bool aligned = false;
    switch (mode) {
    case 0: aligned = std::abs(T(a) - T(b)) < S / d && std::abs(B(a) - B(b)) < S / d; break;
    case 1: aligned = std::abs(T(a) - T(b)) < S / 4; break;
    case 2: aligned = std::abs(B(a) - B(b)) < S / 4; break;
    case 3: aligned = RadicalWithinYSpanOf(b, a, 10); break;
    case 4:
    case 5: aligned = RadicalsShareRow(a, b) || RadicalWithinYSpanOf(b, a, 0); break;
    case 6: aligned = RadicalWithinYSpanOf(a, b, 10); break;
    case 7: aligned = RadicalsShareRow(a, b) || RadicalWithinYSpanOf(a, b, 0); break;
    case 8:
        aligned = B(a) > T(b) && T(a) < B(b) && (R(a) - W(a) / 3 <= L(b) || (cy(a) <= B(b) && cy(b) <= B(a)));
        break;
    default: return false;
    }
    if (!aligned)
        return false;
    if (!(B(b) > T(a) && T(b) < B(a) && L(b) > L(a) + qa))
        return false;
    if (!(R(b) > R(a) + qb || mode == 5 || code(b) == 13))
        return false;
    // The gap must be less than twice the larger width, or four times in mode 8.
    if (!(L(b) - R(a) < f * std::max(W(a), W(b))))
        return false;
    return mode == 5 || RadicalsFormHorizontalPair(a, b);
}

// Tells whether the pair can be read as a stack, which fails when another radical comes between or
// encloses just one of them. The order of the arguments does not decide which is upper; the tops
// do.
bool RadicalsFormVerticalPair(int a, int b)
{
    int up = a, dn = b;
    if (T(b) < T(a))
        std::swap(up, dn);
    // Probe points at mid width, a tenth of the height inside each box. Boxes at y 0 to 100 and
    // 120 to 220 give 90 and 130.
    const PadPoint p1{L(up) + W(up) / 2, B(up) - H(up) / 10};
    const PadPoint p2{L(dn) + W(dn) / 2, T(dn) + H(dn) / 10};
    // The boxes overlap so far that nothing can stand between them.
    if (p2.Y < p1.Y)
        return true;
    const int end = slotsEnd();
    for (int c = 1; c < end; ++c) {
        PadPoint q{L(c), cy(c)};
        PadPoint rt{R(c), cy(c)};
        // A small kana sits to the side of its column, so its left edge is moved out by its own
        // width, and an attached mark extends the right edge. Otherwise it would miss the middle
        // line of the pair.
        if (SequenceMode && CanBeSmallKana(c) && RadicalIsSmallerThan(a, c)) {
            q.X = L(c) - W(c);
            const int tm = RadicalsInText[c].TM;
            if (tm > 0)
                rt.X = R(tm);
        }
        if (code(c) > 0 && c != up && c != dn) {
            // A tall c reaches only with its top inside Up and its bottom inside
            // the run from Up's bottom to Dn's centre, a tenth clear at each end.
            const bool reach = H(c) < 3 * (T(dn) - B(up))
                               || (YInsideSpan(Rad(c).Topmost, Rad(up).Topmost, Rad(up).Bottommost, 5)
                                   && YInsideSpan(Rad(c).Bottommost, PadPoint{0, B(up)}, PadPoint{0, cy(dn)}, 10));
            // The span between P1 and P2, widened by a third of itself at both ends.
            const double third = (p2.Y - p1.Y) / 3.0;
            // With probes at 90 and 130 a centre between about 77 and 143 counts as between.
            const bool between = p1.Y - third < q.Y && q.Y < p2.Y + third;
            const bool across = (q.X < p1.X && p1.X < rt.X) || (q.X < p2.X && p2.X < rt.X)
                                || (SequenceMode && code(c) == 13
                                    && (RadicalWithinXSpanOf(c, up, 0) || RadicalWithinXSpanOf(c, dn, 0)));
            // Marks belonging to the items under test are set by textItemAttempt and must not
            // separate them.
            const bool attached = c == AttachedItem1 || c == AttachedItem2;
            if (reach && between && across && !attached) {
                const bool intoDn = B(c) > T(dn) && T(c) > T(dn) - H(dn) / 10 && T(c) > B(up);
                const bool intoUp = T(c) < B(up) && B(c) < B(up) + H(up) / 10 && B(c) < T(dn);
                // A radical that dips into one of the two counts as part of that one and not as a
                // separator, provided it is not tiny: with 200 as the sum of both heights it must
                // be at least 29 high.
                const bool reachesIn = (intoDn || intoUp) && H(up) + H(dn) < 7 * H(c);
                // A shape that encloses both of them does not separate them.
                if (!reachesIn
                    && !(RadicalCentreInsideRadical(up, c, 3) && RadicalCentreInsideRadical(dn, c, 3)))
                    return false;
            }
        }
        if (c == up || c == dn)
            continue;
        const int cc = code(c);
        // One of the pair lies inside this shape and the other outside, so they do not belong
        // together directly.
        if (cc == 2031 && RadicalCentreInsideRadical(up, c, 10) && !RadicalCentreInsideRadical(dn, c, 10))
            return false;
        if (isAnyOf(cc, {2031, 69, 55, 83, 582}) && RadicalCentreInsideRadical(dn, c, 10)
            && !RadicalCentreInsideRadical(up, c, 10))
            return false;
        // The lower one lies within c, which starts above it and reaches under the upper one, so
        // it belongs to c first.
        if (IsStackBlockerCode(cc) && RadicalCentreInsideRadical(dn, c, 3) && T(c) < T(dn)
            && RadicalsOverlapInXOnly(c, up) && T(c) > p1.Y)
            return false;
    }
    return true;
}

// The same idea turned sideways, with the order taken from the left edges. The probes lie a tenth
// inside the facing sides at mid height, and here the span between them is not widened.
bool RadicalsFormHorizontalPair(int a, int b)
{
    int lf = a, rt = b;
    if (L(b) < L(a))
        std::swap(lf, rt);
    const PadPoint p1{R(lf) - W(lf) / 10, cy(lf)};
    const PadPoint p2{L(rt) + W(rt) / 10, cy(rt)};
    if (p2.X < p1.X)
        return true;
    const int end = slotsEnd();
    for (int c = 1; c < end; ++c) {
        PadPoint q{cx(c), T(c)};
        const PadPoint bt{cx(c), B(c)};
        // Raised by its own height, so that a small kana low in the line still reaches the middle
        // line of the pair.
        if (SequenceMode && CanBeSmallKana(c) && RadicalIsSmallerThan(lf, c))
            q.Y = T(c) - H(c);
        if (code(c) > 0 && c != lf && c != rt) {
            // Something three times as wide as the gap or more, like a long bar running past both,
            // is no separator.
            const bool narrow = W(c) < 3 * (L(rt) - R(lf));
            const bool between = p1.X < q.X && q.X < p2.X;
            const bool across = (q.Y < p1.Y && p1.Y < bt.Y) || (q.Y < p2.Y && p2.Y < bt.Y)
                                || (3 * H(c) < H(lf) && 3 * H(c) < H(rt)
                                    && YInsideSpan(RadicalCentre(c), Rad(lf).Topmost, Rad(lf).Bottommost, 4)
                                    && YInsideSpan(RadicalCentre(c), Rad(rt).Topmost, Rad(rt).Bottommost, 4));
            if (narrow && between && across
                && !(RadicalCentreInsideRadical(lf, c, 3) && RadicalCentreInsideRadical(rt, c, 3)))
                return false;
        }
        if (c == lf || c == rt)
            continue;
        if (IsSideBlockerCode(code(c)) && RadicalCentreInsideRadical(rt, c, 3) && L(c) < L(rt)
            && RadicalsOverlapInY(c, lf) && L(c) > p1.X)
            return false;
    }
    return true;
}

// The slack is a quarter of the pair's joint width. For a pair covering x 0 to 200, a must stay
// between -50 and 250, end beyond 50 and start before 150.
bool RadicalIsOverPair(int a, int b, int c)
{
    if (a == b || a == c || b == c)
        return false;
    const int lo = std::min(L(b), L(c));
    const int hi = std::max(R(b), R(c));
    const int q = (hi - lo) / 4;
    return lo - q < L(a) && R(a) < hi + q && T(b) > T(a) && B(b) > B(a) && T(c) > T(a) && B(c) > B(a)
           && R(a) > lo + q && L(a) < hi - q && T(c) - B(a) < std::max(H(a), H(c));
}

// Here a must reach nearly to both ends of the pair: for x 0 to 200 it starts before 50 and ends
// after 150.
bool RadicalSpansOverPair(int a, int b, int c)
{
    if (a == b || a == c || b == c)
        return false;
    const int lo = std::min(L(b), L(c));
    const int hi = std::max(R(b), R(c));
    const int q = (hi - lo) / 4;
    return L(a) < lo + q && R(a) > hi - q && T(b) > T(a) && B(b) > B(a) && T(c) > T(a) && B(c) > B(a)
           && R(a) > lo + q && L(a) < hi - q && T(c) - B(a) < std::max(H(a), H(c));
}

// The slack is the full joint width on both sides. With loose, a may run on further to the right
// as long as it starts before the last third: before 80 for a pair from 0 to 120.
bool RadicalIsUnderPair(int a, int b, int c, bool loose)
{
    const int lo = std::min(L(b), L(c));
    const int hi = std::max(R(b), R(c));
    const int w = hi - lo;
    return L(a) > lo - w && (R(a) < hi + w || (loose && L(a) < hi - w / 3)) && T(c) < T(a) && B(c) < B(a)
           && T(a) - B(b) < std::max(H(a), H(c));
}

namespace {

// Simpler than RadicalsFormVerticalPair: any live radical whose centre is between the two centres
// and which overlaps their width enough is in the way, apart from the attached marks.
bool nothingBetweenInColumn(int a, int b)
{
    int up = a, dn = b;
    if (T(b) < T(a))
        std::swap(up, dn);
    if (T(dn) < B(up))
        return true;
    const int end = slotsEnd();
    for (int c = 1; c < end; ++c) {
        if (code(c) <= 0 || c == up || c == dn || c == AttachedItem1 || c == AttachedItem2)
            continue;
        if (!(cy(up) < cy(c) && cy(c) < cy(dn)))
            continue;
        // Reaching a third into the width is normally needed to be in the way. Code 13 needs a
        // twentieth: over an item from x 0 to 90 a right edge at 5 is enough for it, while others
        // must pass 30.
        const int n = code(c) == 13 ? 20 : 3;
        if ((R(c) > L(up) + W(up) / n || R(c) > L(dn) + W(dn) / n) && (L(c) < R(up) || L(c) < R(dn)))
            return false;
    }
    return true;
}

// The row counterpart, which compares centres from left to right and asks for overlap in height.
bool nothingBetweenInRow(int a, int b)
{
    int lf = a, rt = b;
    if (L(b) < L(a))
        std::swap(lf, rt);
    if (L(rt) < R(lf))
        return true;
    const int end = slotsEnd();
    for (int c = 1; c < end; ++c) {
        if (code(c) <= 0 || c == lf || c == rt || c == AttachedItem1 || c == AttachedItem2)
            continue;
        if (!(cx(lf) < cx(c) && cx(c) < cx(rt)))
            continue;
        if ((B(c) > T(lf) + H(lf) / 3 || B(c) > T(rt) + H(lf) / 3) && (T(c) < B(lf) || T(c) < B(rt)))
            return false;
    }
    return true;
}

// One attempt of the text-item tests with x standing in for item a.
bool textItemAttempt(int a, int b, int x, bool column)
{
    const int tA1 = RadicalsInText[a].TM, tA2 = RadicalsInText[a].TM2;
    const int tB1 = RadicalsInText[b].TM, tB2 = RadicalsInText[b].TM2;
    // lo/hi: L/R in the column test, T/B in the row test.
    auto lo = [&](int r) { return column ? L(r) : T(r); };
    auto hi = [&](int r) { return column ? R(r) : B(r); };
    // These are working copies of the spans: the adjustments below change them for the overlap
    // test and leave the records alone.
    int aLo = lo(x), aHi = hi(x), bLo = lo(b), bHi = hi(b);
    if (column) {
        for (int t : {tA1, tA2})
            if (t > 0 && R(t) > aHi)
                aHi = R(t);
        for (int t : {tB1, tB2})
            if (t > 0 && R(t) > bHi)
                bHi = R(t);
    } else {
        for (int t : {tA1, tA2})
            if (t > 0 && T(t) < aLo)
                aLo = T(t);
        for (int t : {tB1, tB2})
            if (t > 0 && T(t) < bLo)
                bLo = T(t);
    }
    // A small kana starts off the common edge, so its span is pulled back to it. With x at 0 to
    // 90, a b starting at 50 lies between 30 and 108 and is treated as starting at 0.
    if (CanBeSmallKana(b) && RadicalIsSmallerThan(x, b) && bLo > aLo + (aHi - aLo) / 3
        && bLo < aHi + (aHi - aLo) / 5)
        bLo = aLo;
    if (CanBeSmallKana(x) && RadicalIsSmallerThan(b, x) && aLo > bLo + (bHi - bLo) / 3
        && aLo < bHi + (bHi - bLo) / 5)
        aLo = bLo;
    // A small kana below a full item may end a little higher than expected, hence the quarter of
    // a's height.
    const int t = (column && CanBeSmallKana(b) && !CanBeSmallKana(a)) ? H(a) / 4 : 0;
    const int mark = column ? 13 : 19;
    // A shape that is thin across the reading direction seldom overlaps a centre, so its span is
    // widened on both sides by half the size of the other item.
    if (code(b) == mark) {
        const int d = column ? (aHi - aLo) / 2 : H(x) / 2;
        bLo -= d;
        bHi += d;
    }
    if (code(x) == mark) {
        const int d = column ? (bHi - bLo) / 2 : H(b) / 2;
        aLo -= d;
        aHi += d;
    }
    const int ca = aLo + (aHi - aLo) / 2;
    const int cb = bLo + (bHi - bLo) / 2;
    if (column) {
        // Must be set before the search for something between, which skips these two slots.
        AttachedItem1 = tB1;
        AttachedItem2 = tB2;
    } else {
        AttachedItem1 = tA1;
        AttachedItem2 = tB2;
    }
    const bool overlap = (bLo < ca && ca < bHi) || (aLo < cb && cb < aHi);
    // The order and the search use a itself; x supplies just the span. The alternative thus helps
    // with alignment and cannot change which item comes first.
    if (column)
        return b != a && overlap && T(b) > T(a) && B(b) > B(a) - t && nothingBetweenInColumn(a, b);
    return b != a && overlap && L(b) > L(a) && R(b) > R(a) && nothingBetweenInRow(a, b);
}

bool textItemTest(int a, int b, int alt, bool column)
{
    if (!validRadical(a) || !validRadical(b))
        return false;
    bool result = textItemAttempt(a, b, a, column);
    // A second chance with the span of alt, for instance when a itself is a poor guide to the
    // line.
    if (!result && alt != 0 && validRadical(alt))
        result = textItemAttempt(a, b, alt, column);
    // RadicalsFormVerticalPair reads these as well, so leftover numbers would make later tests
    // overlook real separators.
    AttachedItem1 = 0;
    AttachedItem2 = 0;
    return result;
}

}  // namespace

bool TextItemBelow(int a, int b, int alt) { return textItemTest(a, b, alt, true); }
bool TextItemRightOf(int a, int b, int alt) { return textItemTest(a, b, alt, false); }

}  // namespace recogniser
