#pragma once
// What blocks 1 to 92 of combination set 4 are written with: the record
// fields in the rules' short names, the lazy partner search, and joins and
// direct results that record themselves in the trace.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace recogniser::cset4a {

constexpr int TraceSet = 14;   // "set 14" in the trace

// "Join (i, j) by code of j": one row per code of j.
struct CodeTo {
    int code;
    int result;
};
template <std::size_t N>
bool joinByCode(const char* label, const CodeTo (&rows)[N], int i, int j);

// Radical fields. Slot 0 is the spare that stays cleared, so a partner that
// was not found (0) reads code 0 and fails every relation test.
inline TRecognizedRadical& rad(int r) { return RecognizedRadicals[r >= 1 && r <= 100 ? r : 0]; }
inline int code(int r) { return r >= 1 && r <= 100 ? RecognizedRadicals[r].Code : 0; }
inline bool codeIn(int r, std::initializer_list<int> codes) { return RadicalCodeIsAnyOf(r, codes); }
inline const PadPoint& L(int r) { return rad(r).Leftmost; }
inline const PadPoint& R(int r) { return rad(r).Rightmost; }
inline const PadPoint& T(int r) { return rad(r).Topmost; }
inline const PadPoint& B(int r) { return rad(r).Bottommost; }
inline PadPoint C(int r) { return RadicalCentre(r); }
inline int W(int r) { return RadicalWidth(r); }
inline int H(int r) { return RadicalHeight(r); }
inline int m1(int r) { return rad(r).Members[1]; }
inline int m2(int r) { return rad(r).Members[1] > 0 && rad(r).Members[2] > 0 ? rad(r).Members[2] : 0; }
inline int& F1(int r) { return rad(r).ExtentA; }
inline PadPoint& KeyPoint(int r) { return rad(r).KeyPointA; }

// Member element fields (RecogniserState.h names their slots).
inline TPadElement& el(int e) { return PadElements[e >= 1 && e <= ElementCapacity ? e : 0]; }
inline int Memo1(int e) { return el(e).Tags(5); }
inline int Memo3(int e) { return el(e).Tags(8); }
inline int Rule(int e) { return el(e).Tags(10); }
inline int Companion1(int e) { return el(e).Companions[1]; }
inline const PadPoint& elT(int e) { return el(e).Topmost; }
inline PadPoint elC(int e) { return ElementCentre(e); }

inline int DU() { return DrawingUnit; }

// The relations of the rule listing, under their short names.
inline bool Stk(int t, int a, int b) { return TestRadicalPairStacking(a, b, t); }
inline bool Above(int a, int b) { return RadicalIsAboveRadical(a, b); }
inline bool DirAbove(int a, int b) { return RadicalIsDirectlyAbove(a, b); }
inline bool ShareCol(int a, int b) { return RadicalsShareColumn(a, b); }
inline bool ShareRow(int a, int b) { return RadicalsShareRow(a, b); }
inline bool WithinX(int a, int b, int n) { return RadicalWithinXSpanOf(a, b, n); }
inline bool WithinY(int a, int b, int n) { return RadicalWithinYSpanOf(a, b, n); }
inline bool CentreIn(int a, int b, int n) { return RadicalCentreInsideRadical(a, b, n); }
inline bool OverPair(int a, int b, int c) { return RadicalIsOverPair(a, b, c); }
inline bool UnderPair(int a, int b, int c) { return RadicalIsUnderPair(a, b, c, false); }
inline bool PointIn(int a, int b) { return RadicalPointInsideRadical(a, b); }
inline bool XIn(const PadPoint& p, const PadPoint& q, const PadPoint& r, int n) { return XInsideSpan(p, q, r, n); }
inline bool YIn(const PadPoint& p, const PadPoint& q, const PadPoint& r, int n) { return YInsideSpan(p, q, r, n); }
inline bool PtNear(const PadPoint& p, const PadPoint& q) { return PointsNear(p, q); }
inline bool Near(int a, int b, int n) { return IsNearBySize(a, b, n); }
// IsTickRadical and NoOtherLiveRadical are these under the frame's names.
inline bool Tick(int r) { return IsDotLikeRadical(r); }
inline bool NoOther(const CombinationContext& ctx, int a, int b, int c = 0, int d = 0, int e = 0)
{
    return NoOtherRadicals(ctx, a, b, c, d, e);
}

// A partner search: made the first time a line asks for it, kept for the
// rest of the seed's turn. Yields the slot, or 0 when nothing was found.
template <typename Test>
class Search {
public:
    Search(const CombinationContext& ctx, Test test) : ctx_(ctx), test_(test) {}
    int operator()()
    {
        if (slot_ < 0) {
            const int x = FirstRadical(ctx_, test_);
            slot_ = IsCombinationIndex(ctx_, x) ? x : 0;
        }
        return slot_;
    }

private:
    const CombinationContext& ctx_;
    Test test_;
    int slot_ = -1;
};
template <typename Test>
Search<Test> search(const CombinationContext& ctx, Test test)
{
    return Search<Test>(ctx, test);
}

inline std::string radicalList(std::initializer_list<int> rs) { return traced::memberList(rs); }

// JoinRadicals, traced when it took place. A refused join leaves
// CurrentRadical where it was, which tells the writes to the new radical
// whether to happen.
// Only live, distinct radicals are joined: a line may name a radical that an
// earlier line of the turn has already joined, and joining it again would
// bring its withdrawn code back.
inline bool joinable(int a, int b, int c, int d)
{
    auto live = [](int r) { return r >= 1 && r <= 100 && RecognizedRadicals[r].Code > 0; };
    if (!live(a) || !live(b) || a == b)
        return false;
    if (c != 0 && (!live(c) || c == a || c == b))
        return false;
    return d == 0 || (live(d) && d != a && d != b && d != c);
}

inline bool join(const char* label, int code, int a, int b, int c = 0, int d = 0)
{
    if (!joinable(a, b, c, d))
        return false;
    const int before = CurrentRadical;
    JoinRadicals(code, a, b, c, d);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label,
                  [&] { return "joined " + radicalList({a, b, c, d}) + " into " + std::to_string(code); });
    return true;
}

inline bool joinAbsorb(const char* label, int code, int a, int b, int c, int d, int m, int n)
{
    if (!joinable(a, b, c, d))
        return false;
    const int before = CurrentRadical;
    JoinRadicalsAndRefill(code, a, b, c, d, m, n);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label, [&] {
        return "joined " + radicalList({a, b, c, d}) + " into " + std::to_string(code) + ", absorbing "
               + radicalList({m, n});
    });
    return true;
}

template <std::size_t N>
bool joinByCode(const char* label, const CodeTo (&rows)[N], int i, int j)
{
    const int c = code(j);
    for (const CodeTo& row : rows)
        if (c > 0 && row.code == c)
            return join(label, row.result, i, j);
    return false;
}

// The drawing is taken as this kanji; the last write stands.
inline void directKanji(const char* label, int kanji)
{
    DirectKanjiResult = kanji;
    TraceRuleWith(TraceSet, label, [&] { return "direct kanji " + std::to_string(kanji); });
}

// The blocks that are one search and one join: a seed with the one radical
// below it (Above), or to its right (Stk0).
inline void seedOverOne(CombinationContext& ctx, const char* label, int seedCode, int below, int result)
{
    seeds(ctx, [&](int i) {
        if (code(i) != seedCode)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == below && Above(i, x); });
        if (code(j()) == below)
            join(label, result, i, j());
    });
}

inline void seedBesideOne(CombinationContext& ctx, const char* label, std::initializer_list<int> seedCodes,
                          std::initializer_list<int> right, int result)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, seedCodes))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, right) && Stk(0, i, x); });
        if (codeIn(j(), right))
            join(label, result, i, j());
    });
}

}  // namespace recogniser::cset4a
