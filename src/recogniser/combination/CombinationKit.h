#pragma once
// What the combination rule sets are written with: the rules' short names
// over the radical and element records, searches made once per seed when
// first needed, the position tests the rules name, and the actions that
// trace what they did. The end of this header gives each set's namespace
// the kit with the record reading the set was written with.
//
// Two readings of a radical index, each set keeping the one it was
// written with:
// - `ckit::asIndexed` (sets 1 to 3): the slot the index names, whatever it
//   holds (a search that found nothing ends one past the count, where a
//   radical joined in this block may already sit);
// - `ckit::blankOutside` (set 4): an index outside 1..100 reads the blank
//   slot 0, so a line that tests a partner it has not got reads nothing.
//
// The actions trace under the set their label names ("C4.12" is set 14 in
// the trace). Where sets 1 and 4 act differently on withdrawn radicals, the
// action has two names: `join` / `joinLive`, `recode` / `recodeLive`,
// `setCode` / `setLiveCode`, `joinRefill` / `joinAbsorb`.
//
// Member code words: Tag = TagCode (Tags[11]), Memo1 = Tags[5],
// Memo2 = Tags[6], Memo3 = Tags[8], Memo4 = Tags[10] (HintCode),
// Absorbed / Absorbed2 = the saved tag words, Macro = MacroCode.X.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/TracedRules.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace recogniser::ckit {

// Records -------------------------------------------------------------------

// The slots a run fills (1..100).
inline bool usedSlot(int r) { return r >= 1 && r <= 100; }
inline int code(int r) { return usedSlot(r) ? RecognizedRadicals[r].Code : 0; }
// A live radical: a used slot whose code is positive (0 free, < 0 withdrawn).
inline bool live(int r) { return code(r) > 0; }
inline bool codeIn(int r, std::initializer_list<int> codes) { return RadicalCodeIsAnyOf(r, codes); }
inline bool in(int v, std::initializer_list<int> codes) { return v > 0 && std::find(codes.begin(), codes.end(), v) != codes.end(); }
inline int W(int r) { return RadicalWidth(r); }
inline int H(int r) { return RadicalHeight(r); }
inline PadPoint C(int r) { return RadicalCentre(r); }

}  // namespace recogniser::ckit

// The names that read a radical's record, written once for both readings:
// x.L, x.R, x.T, x.B, the member list (m1, m2 ... as element numbers, the
// first two also as the elements), the key points and extents under both
// sets' names (KeyPoint = P1, Extra = P2, F1..F4 = A1..A4), and the
// position tests set 1 names "at its top", "in its lower part" and the like.
#define CKIT_RECORD_NAMES                                                                                    \
    inline TRecognizedRadical& rad(int r) { return RecognizedRadicals[slot(r)]; }                          \
    inline const PadPoint& L(int r) { return rad(r).Leftmost; }                                            \
    inline const PadPoint& R(int r) { return rad(r).Rightmost; }                                           \
    inline const PadPoint& T(int r) { return rad(r).Topmost; }                                             \
    inline const PadPoint& B(int r) { return rad(r).Bottommost; }                                          \
    inline PadPoint& KeyPoint(int r) { return rad(r).KeyPointA; }                                          \
    inline PadPoint& Extra(int r) { return rad(r).KeyPointB; }                                             \
    inline int& F1(int r) { return rad(r).ExtentA; }                                                       \
    inline int& F2(int r) { return rad(r).ExtentB; }                                                       \
    inline int& F3(int r) { return rad(r).VariantCode; }                                                   \
    inline int& F4(int r) { return rad(r).Marker; }                                                        \
    /* Set 1's names for the same fields. */                                                               \
    inline constexpr auto& P1 = KeyPoint;                                                                  \
    inline constexpr auto& P2 = Extra;                                                                     \
    inline constexpr auto& A1 = F1;                                                                        \
    inline constexpr auto& A2 = F2;                                                                        \
    inline constexpr auto& A3 = F3;                                                                        \
    inline constexpr auto& A4 = F4;                                                                        \
    inline int m1(int r) { return rad(r).Members[1]; }                                                     \
    inline int m2(int r) { return rad(r).Members[2]; }                                                     \
    inline int m3(int r) { return rad(r).Members[3]; }                                                     \
    inline int m5(int r) { return rad(r).Members[5]; }                                                     \
    inline bool hasMember(int r) { return rad(r).Members[1] > 0; }                                        \
    /* The second member when the list holds one (a list ends at its first                              \
       entry that is not positive). */                                                                     \
    inline int secondMember(int r) { return hasMember(r) && m2(r) > 0 ? m2(r) : 0; }                       \
    inline TPadElement& m1Element(int r) { return PadElements[m1(r)]; }                                    \
    inline TPadElement& m2Element(int r) { return PadElements[m2(r)]; }                                    \
    /* The first word of the member's SavedTagCodes: the tag it had before it                            \
       became a radical member; and its note code (ShapeCodes3.Y). */                                      \
    inline int savedTag(int r) { return m1Element(r).AbsorbedTag().X; }                                    \
    inline int noteCode(int r) { return m1Element(r).ShapeCodes3().Y; }                                    \
    /* p lies in x's box widened by a quarter each way. */                                                 \
    inline bool pointAt(const PadPoint& p, int x)                                                          \
    {                                                                                                      \
        return XInsideSpan(p, L(x), R(x), -4) && YInsideSpan(p, T(x), B(x), -4);                           \
    }                                                                                                      \
    /* The centre of x lies near the line y (or x) = at, within i's x-span                                 \
       (y-span) widened by a fifth: at i's top, bottom or right edge. */                                   \
    inline bool centreNearRowOf(int x, int i, int at)                                                      \
    {                                                                                                      \
        return IsNearBySize(C(x).Y, at, 10) && XInsideSpan(C(x), L(i), R(i), -5);                          \
    }                                                                                                      \
    inline bool centreNearColumnOf(int x, int i, int at)                                                   \
    {                                                                                                      \
        return IsNearBySize(C(x).X, at, 10) && YInsideSpan(C(x), T(i), B(i), -5);                          \
    }                                                                                                      \
    inline bool atTopOf(int x, int i) { return centreNearRowOf(x, i, T(i).Y); }                            \
    inline bool atBottomOf(int x, int i) { return centreNearRowOf(x, i, B(i).Y); }                         \
    inline bool atRightOf(int x, int i) { return centreNearColumnOf(x, i, R(i).X); }                       \
    /* The centre of x lies in the lower half of i's box (widened by a fifth each way). */                 \
    inline bool inLowerPartOf(int x, int i)                                                                \
    {                                                                                                      \
        return C(x).Y > C(i).Y && YInsideSpan(C(x), T(i), B(i), -5) && XInsideSpan(C(x), L(i), R(i), -5);  \
    }                                                                                                      \
    /* An off-centre top: more than a quarter of the width from the middle. */                             \
    inline bool offCentreTop(int i) { return std::abs(T(i).X - C(i).X) > W(i) / 4; }                       \
    /* x stands in i's row, to the right of i's centre. */                                                 \
    inline bool besideOnRight(int x, int i) { return RadicalsShareRow(i, x) && L(x).X > C(i).X; }          \
    static_assert(true, "")

namespace recogniser::ckit::asIndexed {
inline int slot(int r) { return r; }
CKIT_RECORD_NAMES;
}  // namespace recogniser::ckit::asIndexed

namespace recogniser::ckit::blankOutside {
inline int slot(int r) { return usedSlot(r) ? r : 0; }
CKIT_RECORD_NAMES;
}  // namespace recogniser::ckit::blankOutside

#undef CKIT_RECORD_NAMES

namespace recogniser::ckit {

// Element words (a member number outside the table reads the blank element).
inline bool isElement(int e) { return e >= 1 && e <= ElementCapacity; }
inline int Tag(int e) { return El(e).ShapeTag().X; }
inline int Memo1(int e) { return El(e).Tags(5); }
inline int Memo2(int e) { return El(e).Tags(6); }
inline int Memo3(int e) { return El(e).Tags(8); }
inline int Memo4(int e) { return El(e).Tags(10); }
inline int Companion1(int e) { return El(e).Companions[1]; }
inline int Macro(int e) { return El(e).MacroCode().X; }
inline int Absorbed(int e) { return El(e).AbsorbedTag().X; }
inline int Absorbed2(int e) { return El(e).AbsorbedTag().Y; }
inline int SavedKind(int e) { return El(e).SavedKind; }
inline const PadPoint& elL(int e) { return El(e).Leftmost; }
inline const PadPoint& elR(int e) { return El(e).Rightmost; }
inline const PadPoint& elT(int e) { return El(e).Topmost; }
inline const PadPoint& elB(int e) { return El(e).Bottommost; }
inline PadPoint elC(int e) { return ElementCentre(e); }
inline const PadPoint& V1(int e) { return El(e).Vertices[1]; }
inline const PadPoint& Vn(int e)
{
    TPadElement& el = El(e);
    return el.Vertices[std::clamp(el.VertexCount, 1, MaxPolylineVertices)];
}
inline int Len(int e) { return StrokeLength(e); }
inline int ElH(int e) { return ElementHeight(e); }
inline int DU() { return DrawingUnit; }

// Writes to a member word: only on a real element (never the blank one).
void setTag(const char* label, int e, int v);
void setMemo(const char* label, int e, int word, int v);   // word 1..4

// Relations, in the rules' short names.
inline bool Stk(int t, int a, int b) { return TestRadicalPairStacking(a, b, t); }
inline bool Above(int a, int b) { return RadicalIsAboveRadical(a, b); }
inline bool DirAbove(int a, int b) { return RadicalIsDirectlyAbove(a, b); }
inline bool ShareCol(int a, int b) { return RadicalsShareColumn(a, b); }
inline bool ShareRow(int a, int b) { return RadicalsShareRow(a, b); }
inline bool VPair(int a, int b) { return RadicalsFormVerticalPair(a, b); }
inline bool HPair(int a, int b) { return RadicalsFormHorizontalPair(a, b); }
inline bool WithinX(int a, int b, int n) { return RadicalWithinXSpanOf(a, b, n); }
inline bool WithinY(int a, int b, int n) { return RadicalWithinYSpanOf(a, b, n); }
inline bool CentreIn(int a, int b, int n) { return RadicalCentreInsideRadical(a, b, n); }
inline bool OverPair(int a, int b, int c) { return RadicalIsOverPair(a, b, c); }
inline bool UnderPair(int a, int b, int c, bool loose = false) { return RadicalIsUnderPair(a, b, c, loose); }
inline bool AlignX(int a, int b) { return RadicalsAlignedInX(a, b); }
inline bool AlignY(int a, int b) { return RadicalsAlignedInY(a, b); }
inline bool XIn(const PadPoint& p, const PadPoint& q1, const PadPoint& q2, int n) { return XInsideSpan(p, q1, q2, n); }
inline bool YIn(const PadPoint& p, const PadPoint& q1, const PadPoint& q2, int n) { return YInsideSpan(p, q1, q2, n); }
inline bool XInEl(const PadPoint& p, int e, int n) { return XInsideStroke(p, e, n); }
inline bool YInEl(const PadPoint& p, int e, int n) { return YInsideStroke(p, e, n); }
inline bool PtInBox(const PadPoint& p, const PadPoint& q1, const PadPoint& q2, int a, int b)
{
    return PointInsideBox(p, q1, q2, a, b);
}
inline bool PointIn(int a, int b) { return RadicalPointInsideRadical(a, b); }
inline bool PtNear(const PadPoint& p, const PadPoint& q) { return PointsNear(p, q); }
inline bool Near(int a, int b, int n) { return IsNearBySize(a, b, n); }
inline bool Tick(int r) { return IsDotLikeRadical(r); }
inline bool VertLike(int e) { return IsVerticalLike(e, " "); }
inline bool HorLike(int e) { return IsHorizontalLike(e, " "); }
// x and i stand stacked either way, in the arrangement type 8.
inline bool stackedWith(int x, int i) { return RadicalIsLeftOfRadical(x, i, 8) || RadicalIsLeftOfRadical(i, x, 8); }

// Searches ------------------------------------------------------------------

// "x = the first radical with P": made when first asked, kept for the seed's
// turn; 0 when no slot in range passes, so its code reads 0 and its records
// (read blankOutside) the blank slot 0.
template <typename Test>
class Search {
public:
    Search(const CombinationContext& ctx, Test test) : ctx_(ctx), test_(test) {}
    int operator()()
    {
        if (!made_) {
            const int x = FirstRadical(ctx_, test_);
            found_ = IsRadicalIndex(ctx_, x) ? x : 0;
            code_ = recogniser::ckit::code(found_);
            made_ = true;
        }
        return found_;
    }
    // code(x) of the rules: the code the radical had when the search found
    // it (0 when it found none); code'(x), read later, is code(x()).
    int code()
    {
        operator()();
        return code_;
    }

private:
    const CombinationContext& ctx_;
    Test test_;
    bool made_ = false;
    int found_ = 0;
    int code_ = 0;
};

template <typename Test>
Search<Test> search(const CombinationContext& ctx, Test test)
{
    return Search<Test>(ctx, test);
}

inline bool noOther(const CombinationContext& ctx, int a, int b, int c = 0, int d = 0, int e = 0)
{
    return NoOtherRadicals(ctx, a, b, c, d, e);
}

// The seed walk of a block over the radicals of one code.
template <typename Rule>
void seedsOfCode(const CombinationContext& ctx, int seedCode, Rule rule)
{
    seeds(ctx, [&](int i) {
        if (code(i) == seedCode)
            rule(i);
    });
}

// A case over a partner's code: the first row holding the code names the result.
struct CodeRow {
    std::initializer_list<int> codes;
    int result;
};
template <std::size_t N>
int resultFor(const CodeRow (&rows)[N], int c)
{
    for (const CodeRow& row : rows)
        for (int x : row.codes)
            if (x == c)
                return row.result;
    return 0;
}

// Actions -------------------------------------------------------------------

// The trace's set number for a combination rule's label ("C1.5.2" is 11).
int traceSetOf(const char* label);

inline std::string radicalList(std::initializer_list<int> rs) { return traced::memberList(rs); }

// JoinRadicals as asked, traced when the join took place. A refused join
// leaves CurrentRadical where it was (slots are never freed in a run), so
// the writes to the new record depend on the answer.
bool join(const char* label, int code, int a, int b, int c = 0, int d = 0);
// Only live, distinct radicals are joined: a member that an earlier line of
// the turn has joined (no longer live), or a member named twice, refuses
// the join, since joining it again would bring a withdrawn radical back to
// life. c and d may be 0 (not given).
bool joinable(int a, int b, int c, int d);
// JoinRadicals of joinable radicals, traced, a refusal too; the new
// radical's slot, or 0 when the join was refused (the writes to the new
// radical ask this).
int joinLive(const char* label, int code, int a, int b, int c = 0, int d = 0);
// JoinRadicalsAndRefill (the joined radicals absorb e and f), traced when it
// took place; joinAbsorb only of joinable radicals.
bool joinRefill(const char* label, int code, int a, int b, int c, int d, int e, int f);
bool joinAbsorb(const char* label, int code, int a, int b, int c, int d, int m, int n);
// i and j joined with x into withX when the search found x, else the two
// alone into withoutX.
inline bool joinWithOrWithout(const CombinationContext& ctx, const char* label, int withX, int withoutX, int i, int j,
                              int x)
{
    return IsRadicalIndex(ctx, x) ? join(label, withX, i, j, x) : join(label, withoutX, i, j);
}

// "Join (i, j) by code of j": one row per code of j.
struct CodeTo {
    int code;
    int result;
};
template <std::size_t N>
bool joinByCode(const char* label, const CodeTo (&rows)[N], int i, int j)
{
    const int c = code(j);
    for (const CodeTo& row : rows)
        if (c > 0 && row.code == c)
            return joinLive(label, row.result, i, j) != 0;
    return false;
}

// RecodeRadical, traced when the code changed.
void recode(const char* label, int r, int code);
// RecodeRadical of a live radical to a positive code, traced, a refusal
// too; true when r now has the code.
bool recodeLive(const char* label, int r, int code);
// A direct write of the code, without the allowance test: setCode writes
// any slot, setLiveCode only a live radical's, and only a positive code.
void setCode(const char* label, int r, int code);
void setLiveCode(const char* label, int r, int code);
// A whole kanji named by the arrangement; the last write stands.
void setDirectKanji(const char* label, int kanji);
void passAgain(CombinationContext& ctx, const char* label);

// The blocks that are one search and one join: a seed with the one radical
// below it (Above), or to its right (Stk0).
void seedOverOne(CombinationContext& ctx, const char* label, int seedCode, int below, int result);
void seedBesideOne(CombinationContext& ctx, const char* label, std::initializer_list<int> seedCodes,
                   std::initializer_list<int> right, int result);

}  // namespace recogniser::ckit

// The sets' namespaces (sets 2 and 3 share `comb`, with their rows).
namespace recogniser::cset1 {
using namespace ckit;
using namespace ckit::asIndexed;
}  // namespace recogniser::cset1

namespace recogniser::comb {
using namespace ckit;
using namespace ckit::asIndexed;
}  // namespace recogniser::comb

namespace recogniser::cset4 {
using namespace ckit;
using namespace ckit::blankOutside;
}  // namespace recogniser::cset4
