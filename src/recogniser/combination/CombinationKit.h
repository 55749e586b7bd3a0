#pragma once
// What combination set 4 is written with: the rules' short names over the
// radical and element records, searches made once per seed when first
// needed, and the actions that trace what they did.
//
// A search that found nothing answers 0: its code reads 0 and its records
// are the blank slot 0, so a line that tests a partner it has not got never
// reads the slot past the count (where a radical joined in this block may
// already sit).
//
// Member code words: Tag = TagCode (Tags[11]), Memo1 = Tags[5],
// Memo2 = Tags[6], Memo3 = Tags[8], Memo4 = Tags[10] (HintCode),
// Absorbed / Absorbed2 = the saved tag words, Macro = MacroCode.X.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeShapes.h"
#include "recogniser/assembly/TracedRules.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace recogniser::cset4 {

constexpr int TraceSet = 14;   // "set 14" in the trace

// Records -------------------------------------------------------------------

inline bool live(int r) { return r >= 1 && r <= 100; }
inline TRecognizedRadical& rad(int r) { return RecognizedRadicals[live(r) ? r : 0]; }
inline int code(int r) { return live(r) ? RecognizedRadicals[r].Code : 0; }
inline bool codeIn(int r, std::initializer_list<int> codes) { return RadicalCodeIsAnyOf(r, codes); }
inline bool in(int v, std::initializer_list<int> codes) { return v > 0 && std::find(codes.begin(), codes.end(), v) != codes.end(); }
inline const PadPoint& L(int r) { return rad(r).Leftmost; }
inline const PadPoint& R(int r) { return rad(r).Rightmost; }
inline const PadPoint& T(int r) { return rad(r).Topmost; }
inline const PadPoint& B(int r) { return rad(r).Bottommost; }
inline int W(int r) { return RadicalWidth(r); }
inline int H(int r) { return RadicalHeight(r); }
inline PadPoint C(int r) { return RadicalCentre(r); }
inline int m1(int r) { return rad(r).Members[1]; }
inline int m2(int r) { return rad(r).Members[2]; }
// The second member when the list holds one (a list ends at its first entry
// that is not positive).
inline int secondMember(int r) { return rad(r).Members[1] > 0 && rad(r).Members[2] > 0 ? rad(r).Members[2] : 0; }
inline int m3(int r) { return rad(r).Members[3]; }
inline int m5(int r) { return rad(r).Members[5]; }
inline int& F1(int r) { return rad(r).ExtentA; }
inline int& F2(int r) { return rad(r).ExtentB; }
inline int& F3(int r) { return rad(r).VariantCode; }
inline int& F4(int r) { return rad(r).Marker; }
inline PadPoint& KeyPoint(int r) { return rad(r).KeyPointA; }
inline PadPoint& Extra(int r) { return rad(r).KeyPointB; }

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

// Searches ------------------------------------------------------------------

// "x = the first radical with P": made when first asked, kept for the seed's
// turn; 0 when no slot in range passes.
template <typename Test>
class Search {
public:
    Search(const CombinationContext& ctx, Test test) : ctx_(ctx), test_(test) {}
    int operator()()
    {
        if (!made_) {
            const int x = FirstRadical(ctx_, test_);
            found_ = IsRadicalIndex(ctx_, x) ? x : 0;
            code_ = recogniser::cset4::code(found_);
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

// Actions -------------------------------------------------------------------

inline std::string radicalList(std::initializer_list<int> rs) { return traced::memberList(rs); }

// Only live, distinct radicals are joined: a member that an earlier line of
// the turn has joined (no longer live), or a member named twice, refuses
// the join, since joining it again would bring a withdrawn radical back to
// life. c and d may be 0 (not given).
bool joinable(int a, int b, int c, int d);
// JoinRadicals, traced when it took place; the new radical's slot, or 0
// when the join was refused (the writes to the new radical ask this).
int join(const char* label, int code, int a, int b, int c = 0, int d = 0);
// JoinRadicalsAndRefill (the joined radicals absorb m and n), traced.
bool joinAbsorb(const char* label, int code, int a, int b, int c, int d, int m, int n);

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
            return join(label, row.result, i, j) != 0;
    return false;
}
// RecodeRadical of a live radical, traced; true when r now has the code.
bool recode(const char* label, int r, int code);
// A direct write of the code, without the allowance test.
void setCode(const char* label, int r, int code);
void setDirectKanji(const char* label, int kanji);
void passAgain(CombinationContext& ctx, const char* label);

// The blocks that are one search and one join: a seed with the one radical
// below it (Above), or to its right (Stk0).
void seedOverOne(CombinationContext& ctx, const char* label, int seedCode, int below, int result);
void seedBesideOne(CombinationContext& ctx, const char* label, std::initializer_list<int> seedCodes,
                   std::initializer_list<int> right, int result);

}  // namespace recogniser::cset4
