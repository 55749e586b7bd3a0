/*
 * Decides whether the radicals found in a drawing can be the stored radicals of a candidate kanji
 * and lie as its layout demands. CandidateStructure, from entry 1 on, and CandidateLayout describe
 * the candidate; DefaultLayoutCode completes them and therefore has to run before the check. Each
 * stored radical is then given one drawn radical, and the table row named by the layout code tests
 * the geometry of the slots chosen. The verdict goes to LayoutAccepted, while LayoutRetryWanted
 * reports that a looser comparison of codes could have matched more.
 */
#include "recogniser/candidates/LayoutCheck.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace recogniser {

// Holds the verdict of the last check that reached one. A layout code without a table row leaves
// it unchanged, which IsKnownLayoutCode can tell beforehand.
bool LayoutAccepted = false;
// Raised while codes are compared and not lowered by anything here, so whoever acts on it has to
// clear it before the next attempt.
bool LayoutRetryWanted = false;
// When set, the wider search alternatives count as a match as well. It is only read here.
bool LayoutRelaxed = false;

namespace {

// The codes come back as strings by value and are moved in: g++ 12 warns
// falsely on assigning a literal to the shared string here.

// The layout a kanji's first radical implies.
std::string layoutOfFirstRadical(int r1)
{
    auto in = [r1](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), r1) != codes.end();
    };
    // The lists share no code, so the order of these tests does not matter. Each string returned
    // must be the code of a row in kLayoutRows, or the check finds nothing to apply.
    if (in({2140, 2118, 3668, 48, 43, 333, 3697, 55, 429}))
        return "V";
    if (r1 == 2031)
        return "E";
    if (in({29, 281, 30, 2104, 90}))
        return "G";
    if (in({257, 1717}))
        return "EB";
    if (r1 == 14)
        return "EH";
    if (in({2162, 3634}))
        return "R";
    // Any other first radical is taken to stand at the left, with the rest beside it.
    return "H";
}

// The two kanji whose layout overrides whatever was found; empty otherwise.
std::string layoutOfKanji(int kanji, int r3)
{
    // This override depends on the third radical as well; with another one the kanji keeps the
    // layout it had.
    if (kanji == 996 && r3 == 119)
        return "VE";
    if (kanji == 5117)
        return "V";
    // Empty tells DefaultLayoutCode that there is no override and the layout stays.
    return {};
}

}  // namespace

// The order matters: the first radical only fills a gap, whereas the override for a kanji replaces
// even a layout that was already given.
void DefaultLayoutCode(int kanji)
{
    // A reference, so the replacement at the end changes the shared structure itself.
    auto& s = CandidateStructure;
    if (CandidateLayout.empty())
        CandidateLayout = layoutOfFirstRadical(s[1]);
    if (std::string own = layoutOfKanji(kanji, s[3]); !own.empty())
        CandidateLayout = std::move(own);
    // One exact sequence of six radicals is shortened to five by putting 736 in place of 69 and
    // 34. The result no longer matches this test, so a second call changes nothing.
    if (s[1] == 48 && s[2] == 680 && s[3] == 414 && s[4] == 657 && s[5] == 69 && s[6] == 34) {
        s[5] = 736;
        s[6] = 0;
    }
}

// Tells whether a drawn radical can stand for stored radical n. It compares codes only, not
// positions, and besides answering it may raise LayoutRetryWanted.
bool RadicalFillsStructureSlot(int slot, int n)
{
    if (slot < 1 || slot > 100 || n < 1 || n > 9)
        return false;
    const int code = RecognizedRadicals[slot].Code;
    const int stored = CandidateStructure[n];
    // A withdrawn or free slot never plays a stored radical.
    if (code <= 0 || stored <= 0)
        return false;
    // Only the drawn code is reduced to its base form; the stored code is compared as it stands.
    const int d = BaseRadicalCode(code);
    const RadicalAlternatives search = GetSearchAlternatives(d);
    const RadicalAlternatives strict = GetRadicalAlternatives(d);
    // Computed even in a strict pass, because it decides below whether a retry could help.
    const bool loose = std::find(search.begin(), search.end(), stored) != search.end();
    const bool result = PlaysStoredCode(d, stored) || std::find(strict.begin(), strict.end(), stored) != strict.end()
                        || (LayoutRelaxed && loose);
    // Asks for a retry only where relaxing would have turned this refusal into a match. In a
    // relaxed pass the condition cannot hold, so such a pass does not ask for another.
    if (!result && loose && !LayoutRelaxed)
        LayoutRetryWanted = true;
    return result;
}

// Gives each stored radical one drawn radical, in stored order and without going back on a choice.
// Entry n of the result is a slot number, or 0 when nothing is stored there or nothing fits; entry
// 0 is unused. With the same radical stored as 1 and 2 and drawn twice, the first in reading order
// becomes 1 and the other 2.
std::array<int, 7> AssignStructureSlots()
{
    std::array<int, 7> S{};
    for (int n = 1; n <= 6; ++n) {
        if (CandidateStructure[n] <= 0)
            continue;
        int chosen = 0;
        for (int x = 1; x <= 100; ++x) {
            // Code 0 marks the end of the list. Withdrawn radicals have negative codes and are
            // refused by RadicalFillsStructureSlot instead.
            if (RecognizedRadicals[x].Code == 0)
                break;
            // Skips radicals already given to an earlier entry, so none is used twice. For n = 1
            // the range is empty and nothing is skipped.
            if (std::find(S.begin() + 1, S.begin() + n, x) != S.begin() + n)
                continue;
            // Runs for each radical still free, even after one has been chosen, so
            // LayoutRetryWanted can be raised although this entry finds its match.
            if (!RadicalFillsStructureSlot(x, n))
                continue;
            if (chosen == 0) {
                chosen = x;
                continue;
            }
            // The first fitting radical in reading order: higher, or in the
            // same row and further left.
            const TRecognizedRadical& X = RecognizedRadicals[x];
            const TRecognizedRadical& C = RecognizedRadicals[chosen];
            // The slack lets slightly overlapping radicals still count as one above the other:
            // with the chosen top at 100 and a DrawingUnit of 5, a bottom at 110 is below 115 and
            // takes over. Otherwise only a shared row and a smaller left edge displace the choice.
            if (X.Bottommost.Y < C.Topmost.Y + 3 * DrawingUnit
                || (RadicalsShareRow(x, chosen) && X.Leftmost.X < C.Leftmost.X))
                chosen = x;
        }
        S[n] = chosen;
    }
    return S;
}

namespace {

using Slots = std::array<int, 7>;

// Turns any number outside 1 to 100 into 0, which keeps the index in range when a row looks at a
// slot that was not filled.
const TRecognizedRadical& rad(int r) { return RecognizedRadicals[r >= 1 && r <= 100 ? r : 0]; }
// The next four give the edges of a radical's box. Y grows downwards, so T is the smaller of the
// two heights.
int L(int r) { return rad(r).Leftmost.X; }
int R(int r) { return rad(r).Rightmost.X; }
int T(int r) { return rad(r).Topmost.Y; }
int B(int r) { return rad(r).Bottommost.Y; }
PadPoint C(int r) { return RadicalCentre(r); }
int Hq(int r, int n) { return RadicalHeightPart(r, n); }
int DU() { return DrawingUnit; }

// The four Side tests differ only in the mode they pass on. The VH row shows how they combine:
// SideT ties the upper radical of a stack to its neighbour and SideB the lower one.
bool Side(int x, int y) { return TestRadicalPairStacking(x, y, 8); }
bool SideT(int x, int y) { return TestRadicalPairStacking(x, y, 1); }
bool SideB(int x, int y) { return TestRadicalPairStacking(x, y, 2); }
bool Side0(int x, int y) { return TestRadicalPairStacking(x, y, 0); }
bool Over(int x, int y) { return RadicalIsAboveRadical(x, y); }
bool In(int x, int y, int n) { return RadicalCentreInsideRadical(x, y, n); }
bool WX(int x, int y, int n) { return RadicalWithinXSpanOf(x, y, n); }
bool WY(int x, int y, int n) { return RadicalWithinYSpanOf(x, y, n); }
bool Row(int x, int y) { return RadicalsShareRow(x, y); }
bool Col(int x, int y) { return RadicalsShareColumn(x, y); }
bool AlY(int x, int y) { return RadicalsAlignedInY(x, y); }
bool OverPair(int x, int y, int z) { return RadicalIsOverPair(x, y, z); }
bool Across(int x, int y, int z) { return RadicalSpansOverPair(x, y, z); }
bool Under(int x, int y, int z) { return RadicalIsUnderPair(x, y, z, false); }
// Takes a single point rather than a radical, so a row can demand that just one end of a radical
// lies within another's width; YIn does the same for height.
bool XIn(const PadPoint& p, int y, int n) { return XInsideSpan(p, rad(y).Leftmost, rad(y).Rightmost, n); }
bool YIn(const PadPoint& p, int y, int n) { return YInsideSpan(p, rad(y).Topmost, rad(y).Bottommost, n); }
bool Near(int u, int v, int n) { return IsNearBySize(u, v, n); }
// Only the left and top edges of y are bounded, so y may run out past x to the right and below.
// With x from 10 to 100, its top at 20, a DrawingUnit of 2 and a height part of 15, y must start
// between 4 and 100 and have its top below 5.
bool G(int x, int y) { return L(x) - 3 * DU() < L(y) && L(y) < R(x) && T(x) - Hq(x, 4) < T(y); }
// The counterpart of G for the lower side: the same limits on the left edge of y, but here its
// bottom may reach only a height part below that of x, and its top is free.
bool Rr(int x, int y) { return L(x) - 3 * DU() < L(y) && L(y) < R(x) && B(y) < B(x) + Hq(x, 4); }
const PadPoint& LP(int r) { return rad(r).Leftmost; }
const PadPoint& RP(int r) { return rad(r).Rightmost; }
const PadPoint& TP(int r) { return rad(r).Topmost; }
const PadPoint& BP(int r) { return rad(r).Bottommost; }

// Ties a layout code to its geometric test. Most tests also require the slot after their last
// radical to be 0, which keeps a row for two radicals from accepting a structure with three filled
// slots.
struct LayoutRow {
    std::string_view code;
    // A plain function pointer, so a row's lambda cannot capture anything and works from the slots
    // and the shared radical records. The slots come by non-const reference because a test may
    // reorder them.
    bool (*accepted)(Slots& S);
};

// One row per layout code, tested in this order; the conditions of a row
// are tested left to right. A slot of 0 is a radical the drawing lacks.
// clang-format off
const LayoutRow kLayoutRows[] = {
    {"H", [](Slots& S) { return Side(S[1], S[2]) && (S[3] == 0 || Side(S[2], S[3])); }},
    {"V", [](Slots& S) { return Over(S[1], S[2]) && (S[3] == 0 || Over(S[2], S[3])) && (S[4] == 0 || Over(S[3], S[4])) && (S[5] == 0 || Over(S[4], S[5])); }},
    {"E", [](Slots& S) { return In(S[2], S[1], 3) && S[3] == 0; }},
    {"R", [](Slots& S) { return Rr(S[1], S[2]) && S[3] == 0; }},
    {"G", [](Slots& S) { return G(S[1], S[2]) && S[3] == 0; }},
    {"GV", [](Slots& S) { return G(S[1], S[2]) && L(S[1]) - 3 * DU() < L(S[3]) && Over(S[2], S[3]) && S[4] == 0; }},
    {"GH", [](Slots& S) { return L(S[1]) - 3 * DU() < L(S[2]) && R(S[2]) < R(S[1]) && T(S[1]) - Hq(S[1], 4) < T(S[2]) && Side(S[2], S[3]) && S[4] == 0; }},
    {"HV", [](Slots& S) { return Side(S[1], S[3]) && Over(S[2], S[3]) && S[4] == 0; }},
    {"HV3", [](Slots& S) { return Side(S[1], S[3]) && Over(S[2], S[3]) && Over(S[3], S[4]) && S[5] == 0; }},
    {"HV4", [](Slots& S) { return Side(S[1], S[3]) && Over(S[2], S[3]) && Over(S[3], S[4]) && Over(S[4], S[5]) && S[6] == 0; }},
    {"VH", [](Slots& S) { return SideT(S[1], S[3]) && SideB(S[2], S[3]) && Over(S[1], S[2]) && S[4] == 0; }},
    {"V3H", [](Slots& S) { return SideT(S[1], S[4]) && SideB(S[3], S[4]) && Over(S[1], S[2]) && Over(S[2], S[3]) && S[5] == 0; }},
    {"HVH", [](Slots& S) { return SideT(S[1], S[2]) && Over(S[2], S[3]) && SideB(S[1], S[3]) && SideT(S[2], S[4]) && SideB(S[3], S[4]) && S[5] == 0; }},
    {"T", [](Slots& S) { return Side(S[2], S[3]) && OverPair(S[1], S[2], S[3]) && S[4] == 0; }},
    {"T3", [](Slots& S) { return Side(S[2], S[3]) && Side(S[3], S[4]) && Across(S[1], S[2], S[4]) && S[5] == 0; }},
    {"B", [](Slots& S) { return Side(S[1], S[2]) && Under(S[3], S[1], S[2]) && S[4] == 0; }},
    {"B3", [](Slots& S) { return Side(S[1], S[2]) && Side(S[2], S[3]) && Under(S[4], S[1], S[3]) && S[5] == 0; }},
    {"LB", [](Slots& S) { return XIn(RP(S[2]), S[1], 10) && YIn(TP(S[2]), S[1], 10) && S[3] == 0; }},
    {"RB", [](Slots& S) { return XIn(LP(S[2]), S[1], 20) && C(S[1]).X < R(S[2]) && YIn(BP(S[2]), S[1], 20) && C(S[1]).Y < B(S[2]) && S[3] == 0; }},
    {"LRB", [](Slots& S) { return XIn(RP(S[2]), S[1], 10) && YIn(TP(S[2]), S[1], 10) && XIn(LP(S[3]), S[1], 10) && YIn(TP(S[3]), S[1], 10) && S[4] == 0; }},
    {"LT", [](Slots& S) { return XIn(RP(S[1]), S[2], 20) && C(S[2]).X > L(S[1]) && YIn(BP(S[1]), S[2], 20) && S[3] == 0; }},
    {"RT", [](Slots& S) { return XIn(LP(S[2]), S[1], 20) && C(S[1]).X < R(S[2]) && YIn(BP(S[2]), S[1], 20) && C(S[1]).Y > T(S[2]) && S[3] == 0; }},
    {"EH", [](Slots& S) { return WX(S[2], S[1], 5) && (AlY(S[2], S[1]) || AlY(S[1], S[2])) && S[3] == 0; }},
    {"EV", [](Slots& S) { return WY(S[2], S[1], 3) && R(S[2]) > L(S[1]) && L(S[2]) < R(S[1]) && S[3] == 0; }},
    {"EV2", [](Slots& S) { return WY(S[2], S[1], 3) && R(S[2]) > L(S[1]) && L(S[3]) < R(S[1]) && Side(S[2], S[3]) && S[4] == 0; }},
    {"EV3", [](Slots& S) { return WX(S[2], S[1], 5) && Near(T(S[2]), T(S[1]), 10) && Over(S[2], S[3]) && Over(S[3], S[4]) && Near(B(S[1]), B(S[4]), 10) && S[5] == 0; }},
    {"EH3", [](Slots& S) { return In(S[2], S[1], 3) && In(S[3], S[1], 3) && In(S[4], S[1], 3) && Side(S[3], S[2]) && Side(S[2], S[4]) && S[5] == 0; }},
    {"EB", [](Slots& S) { return WX(S[2], S[1], 4) && YIn(TP(S[2]), S[1], 5) && (Near(B(S[1]), B(S[2]), 5) || WY(S[2], S[1], 0)) && S[3] == 0; }},
    {"EVV", [](Slots& S) { return In(S[2], S[1], 10) && In(S[3], S[1], 10) && Over(S[2], S[3]) && S[4] == 0; }},
    {"EB2", [](Slots& S) { return WX(S[3], S[1], 5) && (Near(B(S[1]), B(S[3]), 10) || WY(S[3], S[1], 0)) && In(S[2], S[1], 0) && Over(S[2], S[3]) && S[4] == 0; }},
    {"EBH", [](Slots& S) { return Side(S[2], S[3]) && R(S[2]) < R(S[1]) && L(S[1]) < L(S[2]) && T(S[1]) < T(S[2]) && T(S[1]) < T(S[3]) && T(S[2]) < B(S[1]) && T(S[3]) < B(S[1]) && S[4] == 0; }},
    {"EBB", [](Slots& S) { return WX(S[2], S[1], 5) && (Near(B(S[1]), B(S[2]), 10) || WY(S[2], S[1], 0) || Over(S[1], S[2])) && S[3] == 0; }},
    {"HEB", [](Slots& S) { return Side(S[1], S[2]) && WX(S[3], S[2], 5) && (Near(B(S[2]), B(S[3]), 10) || WY(S[3], S[2], 0)) && S[4] == 0; }},
    {"HEV", [](Slots& S) { return SideT(S[1], S[2]) && SideB(S[1], S[4]) && Over(S[2], S[4]) && In(S[3], S[2], 0) && S[5] == 0; }},
    {"HLB", [](Slots& S) { return Side(S[1], S[2]) && XIn(RP(S[3]), S[2], 10) && YIn(TP(S[3]), S[2], 10) && S[4] == 0; }},
    {"ET", [](Slots& S) { return WX(S[2], S[1], 5) && Near(T(S[1]), T(S[2]), 10) && S[3] == 0; }},
    {"EHB", [](Slots& S) { return WX(S[2], S[1], 5) && AlY(S[2], S[1]) && Over(S[1], S[3]) && S[4] == 0; }},
    {"VHV", [](Slots& S) { return Side0(S[2], S[3]) && OverPair(S[1], S[2], S[3]) && Under(S[4], S[2], S[3]) && S[5] == 0; }},
    {"VHB", [](Slots& S) { return Over(S[1], S[2]) && SideT(S[1], S[3]) && SideT(S[2], S[3]) && Under(S[4], S[2], S[3]) && S[5] == 0; }},
    {"HE", [](Slots& S) { return Side(S[1], S[2]) && In(S[3], S[2], 4) && S[4] == 0; }},
    {"VE", [](Slots& S) { return Over(S[1], S[2]) && In(S[3], S[2], 4) && S[4] == 0; }},
    {"VE3", [](Slots& S) { return Over(S[1], S[2]) && In(S[3], S[2], 4) && Side(S[4], S[3]) && Side(S[3], S[5]) && In(S[4], S[2], 4) && In(S[5], S[2], 4) && S[6] == 0; }},
    {"VEV", [](Slots& S) { return Over(S[1], S[2]) && In(S[3], S[2], 4) && Over(S[2], S[4]) && S[5] == 0; }},
    {"RV", [](Slots& S) { return Rr(S[1], S[3]) && Over(S[2], S[3]) && (S[4] == 0 || Over(S[3], S[4])); }},
    {"HG", [](Slots& S) { return Side(S[1], S[2]) && G(S[2], S[3]) && S[4] == 0; }},
    {"VG", [](Slots& S) { return Over(S[1], S[2]) && G(S[2], S[3]) && S[4] == 0; }},
    {"GR", [](Slots& S) { return G(S[1], S[2]) && Side(S[1], S[3]) && S[4] == 0; }},
    {"GE", [](Slots& S) { return G(S[1], S[2]) && In(S[2], S[3], 2) && S[4] == 0; }},
    {"E2", [](Slots& S) { return In(S[2], S[1], 5) && Over(S[2], S[3]) && S[4] == 0; }},
    {"RG", [](Slots& S) { return Rr(S[1], S[2]) && G(S[2], S[3]) && S[4] == 0; }},
    {"RVH", [](Slots& S) { return WX(S[3], S[1], 0) && B(S[3]) < B(S[1]) && C(S[1]).Y < B(S[3]) && Over(S[2], S[3]) && SideB(S[3], S[4]) && L(S[4]) < R(S[1]); }},
    {"EL", [](Slots& S) { return WY(S[2], S[1], 0) && Near(L(S[1]), L(S[2]), 7) && R(S[2]) < R(S[1]) && S[3] == 0; }},
    {"ER", [](Slots& S) { return WY(S[2], S[1], 0) && Near(R(S[1]), R(S[2]), 4) && XIn(LP(S[2]), S[1], 10) && S[3] == 0; }},
    {"HR", [](Slots& S) { return Side(S[1], S[2]) && Rr(S[2], S[3]) && S[4] == 0; }},
    {"VR", [](Slots& S) { return Over(S[1], S[2]) && Rr(S[2], S[3]) && S[4] == 0; }},
    {"M", [](Slots& S) { return WX(S[2], S[1], 0) && Row(S[2], S[1]) && Over(S[1], S[3]) && Side(S[4], S[5]) && Across(S[3], S[4], S[5]) && S[6] == 0; }},
    {"Z", [](Slots& S) { return SideT(S[1], S[2]) && Over(S[2], S[3]) && Over(S[3], S[4]) && SideB(S[1], S[4]) && Under(S[5], S[1], S[4]) && S[6] == 0; }},
    {"Y", [](Slots& S) { return SideT(S[1], S[2]) && SideB(S[1], S[5]) && In(S[3], S[2], 4) && Over(S[2], S[4]) && Over(S[4], S[5]) && S[6] == 0; }},
    {"N", [](Slots& S) { return Col(S[1], S[2]) && Near(B(S[1]), B(S[2]), 15) && T(S[2]) > T(S[1]) && S[3] == 0; }},
    {"TT", [](Slots& S) { return Side(S[3], S[4]) && OverPair(S[2], S[3], S[4]) && Over(S[1], S[2]) && S[5] == 0; }},
    {"HVB", [](Slots& S) { return SideT(S[1], S[2]) && SideB(S[1], S[3]) && Under(S[4], S[1], S[3]) && S[5] == 0; }},
    {"HVE", [](Slots& S) { return SideT(S[1], S[2]) && SideB(S[1], S[3]) && Over(S[2], S[3]) && In(S[4], S[3], 10) && S[5] == 0; }},
    {"HVG", [](Slots& S) { return SideT(S[1], S[2]) && SideB(S[1], S[4]) && Over(S[2], S[3]) && L(S[3]) - 3 * DU() < L(S[4]) && R(S[4]) > L(S[3]) && T(S[4]) > T(S[3]) && S[5] == 0; }},
    {"D", [](Slots& S) { return Near(B(S[1]), B(S[2]), 10) && XIn(BP(S[1]), S[2], 5) && T(S[2]) > T(S[1]) && SideB(S[2], S[3]) && Under(S[4], S[2], S[3]) && S[5] == 0; }},
    {"H4", [](Slots& S) { return SideT(S[1], S[2]) && Side0(S[2], S[3]) && SideB(S[1], S[4]) && Side0(S[4], S[5]) && Over(S[3], S[5]) && S[6] == 0; }},
    {"K", [](Slots& S) { return SideT(S[1], S[2]) && In(S[3], S[2], 3) && Over(S[3], S[4]) && Over(S[4], S[5]) && SideB(S[1], S[5]) && S[6] == 0; }},
    {"NU", [](Slots& S) { return SideB(S[2], S[5]) && Over(S[3], S[4]) && Over(S[4], S[5]) && T(S[2]) + 2 * DU() > B(S[1]) && L(S[1]) < R(S[3]) && R(S[1]) > L(S[2]) && S[6] == 0; }},
    {"HE2", [](Slots& S) {
        // The two inner radicals are taken left one first, whichever was drawn first.
        if (L(S[3]) > L(S[4]))
            std::swap(S[3], S[4]);
        // After the swap the ends that face each other are tested: the right end of the left
        // radical and the left end of the right one must fall within the width of S[2], while
        // their outer ends are not limited.
        return XIn(RP(S[3]), S[2], 10) && WY(S[3], S[2], 0) && XIn(LP(S[4]), S[2], 10) && WY(S[4], S[2], 0) && Row(S[1], S[2]) && L(S[1]) < L(S[2]) && S[5] == 0; }},
    {"P", [](Slots& S) { return BaseRadicalCode(rad(S[1]).Code) == BaseRadicalCode(rad(S[2]).Code) && BaseRadicalCode(rad(S[2]).Code) == BaseRadicalCode(rad(S[3]).Code) && S[4] == 0 && Side(S[2], S[3]) && OverPair(S[1], S[2], S[3]); }},
    {"PH", [](Slots& S) { return rad(S[1]).Code == rad(S[2]).Code && rad(S[2]).Code == rad(S[3]).Code && S[5] == 0 && Side(S[2], S[3]) && OverPair(S[1], S[2], S[3]) && SideB(S[3], S[4]); }},
};
// clang-format on

const LayoutRow* findRow(const std::string& code)
{
    // Needs an exact match. The codes in the table are distinct, so at most one row fits, and the
    // pointer stays valid because the table is static.
    for (const LayoutRow& row : kLayoutRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

}  // namespace

// True for exactly those codes that CheckCandidateLayout can judge.
bool IsKnownLayoutCode(const std::string& code) { return findRow(code) != nullptr; }

// Copies each code into a string of its own, so the caller holds no views into the table.
std::vector<std::string> LayoutCodesInTableOrder()
{
    std::vector<std::string> out;
    for (const LayoutRow& row : kLayoutRows)
        out.emplace_back(row.code);
    return out;
}

// Tries each row on the current radicals regardless of CandidateLayout and leaves LayoutAccepted
// alone. Assigning the slots can still raise LayoutRetryWanted.
std::vector<std::string> AcceptingLayoutCodes()
{
    Slots S = AssignStructureSlots();
    std::vector<std::string> out;
    // Each row relates at least two radicals, so without the first two placed there is nothing to
    // test and the list is empty.
    if (S[1] == 0 || S[2] == 0 || CandidateStructure[2] <= 0)
        return out;
    for (const LayoutRow& row : kLayoutRows) {
        Slots s = S;  // a row may reorder its slots (HE2)
        // More than one row may accept the same drawing: the conditions of P include all those of
        // T, so whatever passes P is listed under T as well.
        if (row.accepted(s))
            out.emplace_back(row.code);
    }
    return out;
}

// Settles the simple cases first and leaves the geometry to the row of CandidateLayout. The slots
// are assigned afresh on each call, so changes to the radicals or the structure take effect at the
// next one.
void CheckCandidateLayout()
{
    Slots S = AssignStructureSlots();
    // Without a match for the first stored radical the candidate fails, even if others would fit.
    if (S[1] == 0) {
        LayoutAccepted = false;
        return;
    }
    // A kanji of one stored radical: the drawing must be that radical alone.
    if (CandidateStructure[2] <= 0) {
        // Counts the radicals that have not been withdrawn: codes 48, -3, 0 give one and are
        // accepted, while 48, 34, 0 give two and are refused although the first fits.
        int live = 0;
        for (int r = 1; r <= 100 && RecognizedRadicals[r].Code != 0; ++r)
            if (RecognizedRadicals[r].Code > 0)
                ++live;
        LayoutAccepted = live == 1;
        return;
    }
    // Only the first two radicals are required here. Whether a later slot may stay 0 is for the
    // row to decide, as H does for its third.
    if (S[2] == 0) {
        LayoutAccepted = false;
        return;
    }
    // For the code "T" this asks that radicals 2 and 3 stand side by side, that 1 lies over the
    // pair and that slot 4 is 0. The row may reorder S freely, since it is not used afterwards.
    if (const LayoutRow* row = findRow(CandidateLayout))
        LayoutAccepted = row->accepted(S);
}

}  // namespace recogniser
