#pragma once
// Combination set 1, shared by its block files: the blocks in rule order and
// the small helpers their rules use to join, recode and record what they did.
// For the set's own sources and its tests (which call the blocks one by one).

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/assembly/TracedRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace recogniser::cset1 {

constexpr int TraceSet = 11;   // "set 11" in the trace

// Blocks 1 to 29. The set's procedure places the recounts and break checks.
void combinationSet1Block1(CombinationContext& ctx);
void combinationSet1Block2(CombinationContext& ctx);
void combinationSet1Block3(CombinationContext& ctx);
void combinationSet1Block4(CombinationContext& ctx);
void combinationSet1Block5(CombinationContext& ctx);
void combinationSet1Block6(CombinationContext& ctx);
void combinationSet1Block7(CombinationContext& ctx);
void combinationSet1Block8(CombinationContext& ctx);
void combinationSet1Block9(CombinationContext& ctx);
void combinationSet1Block10(CombinationContext& ctx);
void combinationSet1Block11(CombinationContext& ctx);
void combinationSet1Block12(CombinationContext& ctx);
void combinationSet1Block13(CombinationContext& ctx);
void combinationSet1Block14(CombinationContext& ctx);
void combinationSet1Block15(CombinationContext& ctx);
void combinationSet1Block16(CombinationContext& ctx);
void combinationSet1Block17(CombinationContext& ctx);
void combinationSet1Block18(CombinationContext& ctx);
void combinationSet1Block19(CombinationContext& ctx);
void combinationSet1Block20(CombinationContext& ctx);
void combinationSet1Block21(CombinationContext& ctx);
void combinationSet1Block22(CombinationContext& ctx);
void combinationSet1Block23(CombinationContext& ctx);
void combinationSet1Block24(CombinationContext& ctx);
void combinationSet1Block25(CombinationContext& ctx);
void combinationSet1Block26(CombinationContext& ctx);
void combinationSet1Block27(CombinationContext& ctx);
void combinationSet1Block28(CombinationContext& ctx);
void combinationSet1Block29(CombinationContext& ctx);
// Blocks 30 to 49.
void combinationSet1Block30(CombinationContext& ctx);
void combinationSet1Block31(CombinationContext& ctx);
void combinationSet1Block32(CombinationContext& ctx);
void combinationSet1Block33(CombinationContext& ctx);
void combinationSet1Block34(CombinationContext& ctx);
void combinationSet1Block35(CombinationContext& ctx);
void combinationSet1Block36(CombinationContext& ctx);
void combinationSet1Block37(CombinationContext& ctx);
void combinationSet1Block38(CombinationContext& ctx);
void combinationSet1Block39(CombinationContext& ctx);
void combinationSet1Block40(CombinationContext& ctx);
void combinationSet1Block41(CombinationContext& ctx);
void combinationSet1Block42(CombinationContext& ctx);
void combinationSet1Block43(CombinationContext& ctx);
void combinationSet1Block44(CombinationContext& ctx);
void combinationSet1Block45(CombinationContext& ctx);
void combinationSet1Block46(CombinationContext& ctx);
void combinationSet1Block47(CombinationContext& ctx);
void combinationSet1Block48(CombinationContext& ctx);
void combinationSet1Block49(CombinationContext& ctx);
// Blocks 50 to 66.
void combinationSet1Block50(CombinationContext& ctx);
void combinationSet1Block51(CombinationContext& ctx);
void combinationSet1Block52(CombinationContext& ctx);
void combinationSet1Block53(CombinationContext& ctx);
void combinationSet1Block54(CombinationContext& ctx);
void combinationSet1Block55(CombinationContext& ctx);
void combinationSet1Block56(CombinationContext& ctx);
void combinationSet1Block57(CombinationContext& ctx);
void combinationSet1Block58(CombinationContext& ctx);
void combinationSet1Block59(CombinationContext& ctx);
void combinationSet1Block60(CombinationContext& ctx);
void combinationSet1Block61(CombinationContext& ctx);
void combinationSet1Block62(CombinationContext& ctx);
void combinationSet1Block63(CombinationContext& ctx);
void combinationSet1Block64(CombinationContext& ctx);
void combinationSet1Block65(CombinationContext& ctx);
void combinationSet1Block66(CombinationContext& ctx);
// Blocks 67 to 86.
void combinationSet1Block67(CombinationContext& ctx);
void combinationSet1Block68(CombinationContext& ctx);
void combinationSet1Block69(CombinationContext& ctx);
void combinationSet1Block70(CombinationContext& ctx);
void combinationSet1Block71(CombinationContext& ctx);
void combinationSet1Block72(CombinationContext& ctx);
void combinationSet1Block73(CombinationContext& ctx);
void combinationSet1Block74(CombinationContext& ctx);
void combinationSet1Block75(CombinationContext& ctx);
void combinationSet1Block76(CombinationContext& ctx);
void combinationSet1Block77(CombinationContext& ctx);
void combinationSet1Block78(CombinationContext& ctx);
void combinationSet1Block79(CombinationContext& ctx);
void combinationSet1Block80(CombinationContext& ctx);
void combinationSet1Block81(CombinationContext& ctx);
void combinationSet1Block82(CombinationContext& ctx);
void combinationSet1Block83(CombinationContext& ctx);
void combinationSet1Block84(CombinationContext& ctx);
void combinationSet1Block85(CombinationContext& ctx);
void combinationSet1Block86(CombinationContext& ctx);
// Blocks 87 to 93.
void combinationSet1Block87(CombinationContext& ctx);
void combinationSet1Block88(CombinationContext& ctx);
void combinationSet1Block89(CombinationContext& ctx);
void combinationSet1Block90(CombinationContext& ctx);
void combinationSet1Block91(CombinationContext& ctx);
void combinationSet1Block92(CombinationContext& ctx);
void combinationSet1Block93(CombinationContext& ctx);
// Blocks 94 to 100.
void combinationSet1Block94(CombinationContext& ctx);
void combinationSet1Block95(CombinationContext& ctx);
void combinationSet1Block96(CombinationContext& ctx);
void combinationSet1Block97(CombinationContext& ctx);
void combinationSet1Block98(CombinationContext& ctx);
void combinationSet1Block99(CombinationContext& ctx);
void combinationSet1Block100(CombinationContext& ctx);
// Blocks 101 to 103.
void combinationSet1Block101(CombinationContext& ctx);
void combinationSet1Block102(CombinationContext& ctx);
void combinationSet1Block103(CombinationContext& ctx);
// Blocks 104 to 108.
void combinationSet1Block104(CombinationContext& ctx);
void combinationSet1Block105(CombinationContext& ctx);
void combinationSet1Block106(CombinationContext& ctx);
void combinationSet1Block107(CombinationContext& ctx);
void combinationSet1Block108(CombinationContext& ctx);
// Blocks 109 to 114 (the end of the first half).
void combinationSet1Block109(CombinationContext& ctx);
void combinationSet1Block110(CombinationContext& ctx);
void combinationSet1Block111(CombinationContext& ctx);
void combinationSet1Block112(CombinationContext& ctx);
void combinationSet1Block113(CombinationContext& ctx);
void combinationSet1Block114(CombinationContext& ctx);
// Blocks 115 to 130.
void combinationSet1Block115(CombinationContext& ctx);
void combinationSet1Block116(CombinationContext& ctx);
void combinationSet1Block117(CombinationContext& ctx);
void combinationSet1Block118(CombinationContext& ctx);
void combinationSet1Block119(CombinationContext& ctx);
void combinationSet1Block120(CombinationContext& ctx);
void combinationSet1Block121(CombinationContext& ctx);
void combinationSet1Block122(CombinationContext& ctx);
void combinationSet1Block123(CombinationContext& ctx);
void combinationSet1Block124(CombinationContext& ctx);
void combinationSet1Block125(CombinationContext& ctx);
void combinationSet1Block126(CombinationContext& ctx);
void combinationSet1Block127(CombinationContext& ctx);
void combinationSet1Block128(CombinationContext& ctx);
void combinationSet1Block129(CombinationContext& ctx);
void combinationSet1Block130(CombinationContext& ctx);
// Blocks 131 to 145.
void combinationSet1Block131(CombinationContext& ctx);
void combinationSet1Block132(CombinationContext& ctx);
void combinationSet1Block133(CombinationContext& ctx);
void combinationSet1Block134(CombinationContext& ctx);
void combinationSet1Block135(CombinationContext& ctx);
void combinationSet1Block136(CombinationContext& ctx);
void combinationSet1Block137(CombinationContext& ctx);
void combinationSet1Block138(CombinationContext& ctx);
void combinationSet1Block139(CombinationContext& ctx);
void combinationSet1Block140(CombinationContext& ctx);
void combinationSet1Block141(CombinationContext& ctx);
void combinationSet1Block142(CombinationContext& ctx);
void combinationSet1Block143(CombinationContext& ctx);
void combinationSet1Block144(CombinationContext& ctx);
void combinationSet1Block145(CombinationContext& ctx);
// Blocks 146 to 160.
void combinationSet1Block146(CombinationContext& ctx);
void combinationSet1Block147(CombinationContext& ctx);
void combinationSet1Block148(CombinationContext& ctx);
void combinationSet1Block149(CombinationContext& ctx);
void combinationSet1Block150(CombinationContext& ctx);
void combinationSet1Block151(CombinationContext& ctx);
void combinationSet1Block152(CombinationContext& ctx);
void combinationSet1Block153(CombinationContext& ctx);
void combinationSet1Block154(CombinationContext& ctx);
void combinationSet1Block155(CombinationContext& ctx);
void combinationSet1Block156(CombinationContext& ctx);
void combinationSet1Block157(CombinationContext& ctx);
void combinationSet1Block158(CombinationContext& ctx);
void combinationSet1Block159(CombinationContext& ctx);
void combinationSet1Block160(CombinationContext& ctx);
// Blocks 161 to 176.
void combinationSet1Block161(CombinationContext& ctx);
void combinationSet1Block162(CombinationContext& ctx);
void combinationSet1Block163(CombinationContext& ctx);
void combinationSet1Block164(CombinationContext& ctx);
void combinationSet1Block165(CombinationContext& ctx);
void combinationSet1Block166(CombinationContext& ctx);
void combinationSet1Block167(CombinationContext& ctx);
void combinationSet1Block168(CombinationContext& ctx);
void combinationSet1Block169(CombinationContext& ctx);
void combinationSet1Block170(CombinationContext& ctx);
void combinationSet1Block171(CombinationContext& ctx);
void combinationSet1Block172(CombinationContext& ctx);
void combinationSet1Block173(CombinationContext& ctx);
void combinationSet1Block174(CombinationContext& ctx);
void combinationSet1Block175(CombinationContext& ctx);
void combinationSet1Block176(CombinationContext& ctx);

// Record access in the rules' short names: x.L, x.R, x.T, x.B, W, H, C,
// P1, P2, A1..A4 and the first member element m1.
inline TRecognizedRadical& rad(int r) { return RecognizedRadicals[r]; }
inline int code(int r) { return r >= 1 && r <= 100 ? RecognizedRadicals[r].Code : 0; }
inline const PadPoint& L(int r) { return RecognizedRadicals[r].Leftmost; }
inline const PadPoint& R(int r) { return RecognizedRadicals[r].Rightmost; }
inline const PadPoint& T(int r) { return RecognizedRadicals[r].Topmost; }
inline const PadPoint& B(int r) { return RecognizedRadicals[r].Bottommost; }
inline int W(int r) { return RadicalWidth(r); }
inline int H(int r) { return RadicalHeight(r); }
inline PadPoint C(int r) { return RadicalCentre(r); }
inline PadPoint& P1(int r) { return RecognizedRadicals[r].KeyPointA; }
inline PadPoint& P2(int r) { return RecognizedRadicals[r].KeyPointB; }
inline int& A1(int r) { return RecognizedRadicals[r].ExtentA; }
inline int& A2(int r) { return RecognizedRadicals[r].ExtentB; }
inline int& A3(int r) { return RecognizedRadicals[r].VariantCode; }
inline int& A4(int r) { return RecognizedRadicals[r].Marker; }
inline TPadElement& m1(int r) { return PadElements[RecognizedRadicals[r].Members[1]]; }
// The first word of a member's SavedTagCodes: the tag it had before it
// became a radical member.
inline int savedTag(int r) { return m1(r).AbsorbedTag().X; }
// The member's note code (ShapeCodes3.Y).
inline int noteCode(int r) { return m1(r).ShapeCodes3().Y; }
inline bool hasMember(int r) { return RecognizedRadicals[r].Members[1] > 0; }

inline std::string radicalList(std::initializer_list<int> rs) { return traced::memberList(rs); }

// JoinRadicals that records the rule when the join took place. A refused
// join leaves CurrentRadical where it was (slots are never freed in a run),
// so the writes to the new record depend on the answer.
inline bool join(const char* label, int code, int a, int b, int c = 0, int d = 0)
{
    const int before = CurrentRadical;
    JoinRadicals(code, a, b, c, d);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label,
                  [&] { return "joined " + radicalList({a, b, c, d}) + " into " + std::to_string(code); });
    return true;
}

inline void recode(const char* label, int r, int code)
{
    const int before = rad(r).Code;
    RecodeRadical(r, code);
    if (rad(r).Code != before)
        TraceRuleWith(TraceSet, label, [&] {
            return "recoded radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(code);
        });
}

// A direct write: no allowance test, nothing else changes.
inline void setCode(const char* label, int r, int code)
{
    const int before = rad(r).Code;
    rad(r).Code = code;
    TraceRuleWith(TraceSet, label, [&] {
        return "radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(code);
    });
}

// A whole kanji named by the arrangement; the last write stands.
inline void setDirectKanji(const char* label, int kanji)
{
    DirectKanjiResult = kanji;
    TraceRuleWith(TraceSet, label, [&] { return "direct kanji " + std::to_string(kanji); });
}

// p lies in x's box widened by a quarter each way.
inline bool pointAt(const PadPoint& p, int x)
{
    return XInsideSpan(p, L(x), R(x), -4) && YInsideSpan(p, T(x), B(x), -4);
}

// Where the rules say only "at its top", "in its lower part" and the like,
// these are the tests (the same everywhere in the set).
// The centre of x lies near the top edge of i, within i's x-span widened by a fifth.
inline bool atTopOf(int x, int i)
{
    return IsNearBySize(C(x).Y, T(i).Y, 10) && XInsideSpan(C(x), L(i), R(i), -5);
}
// The centre of x lies in the lower half of i's box (widened by a fifth each way).
inline bool inLowerPartOf(int x, int i)
{
    return C(x).Y > C(i).Y && YInsideSpan(C(x), T(i), B(i), -5) && XInsideSpan(C(x), L(i), R(i), -5);
}
// The centre of x lies near i's bottom edge, within i's x-span widened by a fifth.
inline bool atBottomOf(int x, int i)
{
    return IsNearBySize(C(x).Y, B(i).Y, 10) && XInsideSpan(C(x), L(i), R(i), -5);
}
// The centre of x lies near i's right edge, within i's y-span widened by a fifth.
inline bool atRightOf(int x, int i)
{
    return IsNearBySize(C(x).X, R(i).X, 10) && YInsideSpan(C(x), T(i), B(i), -5);
}
// An off-centre top: more than a quarter of the width from the middle.
inline bool offCentreTop(int i) { return std::abs(T(i).X - C(i).X) > W(i) / 4; }
// x stands in i's row, to the right of i's centre.
inline bool besideOnRight(int x, int i) { return RadicalsShareRow(i, x) && L(x).X > C(i).X; }
// x and i stand stacked either way, in the arrangement type 8.
inline bool stackedWith(int x, int i) { return RadicalIsLeftOfRadical(x, i, 8) || RadicalIsLeftOfRadical(i, x, 8); }

// The second member element (0 when the radical has one member).
inline int m2Index(int r) { return RecognizedRadicals[r].Members[2]; }
inline TPadElement& m2(int r) { return PadElements[RecognizedRadicals[r].Members[2]]; }
inline bool live(int r) { return code(r) > 0; }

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

// The seed walk of a block over the radicals of one code.
template <typename Rule>
void seedsOfCode(const CombinationContext& ctx, int seedCode, Rule rule)
{
    seeds(ctx, [&](int i) {
        if (code(i) == seedCode)
            rule(i);
    });
}

// i and j joined with x into withX when the search found x, else the two
// alone into withoutX.
inline bool joinWithOrWithout(const CombinationContext& ctx, const char* label, int withX, int withoutX, int i, int j,
                              int x)
{
    return IsRadicalIndex(ctx, x) ? join(label, withX, i, j, x) : join(label, withoutX, i, j);
}

// JoinRadicalsAndRefill that records the rule when the join took place.
inline bool joinRefill(const char* label, int code, int a, int b, int c, int d, int e, int f)
{
    const int before = CurrentRadical;
    JoinRadicalsAndRefill(code, a, b, c, d, e, f);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label, [&] {
        return "joined " + radicalList({a, b, c, d}) + " into " + std::to_string(code) + ", absorbed " + radicalList({e, f});
    });
    return true;
}

}  // namespace recogniser::cset1
