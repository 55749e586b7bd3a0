#pragma once
// Assembly set 3, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add, merge and record what they did.
// For the set's own sources only.

#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeMerging.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set3 {

constexpr int TraceSet = 3;   // "set 3" in the trace

// The element that NothingBetweenVertically leaves out of its test while a
// rule holds it; the state keeps it as AttachedItem1.
inline int& IgnoredElement = AttachedItem1;

// Block 1: crossed verticals with a dot.
void ruleSet3Block1();
// Blocks 2 to 5: hooked strokes, boxes and frames.
void ruleSet3Block2();
void ruleSet3Block3();
void ruleSet3Block4();
void ruleSet3Block5();
// Blocks 6 and 7: horizontals joined to slanting strokes.
void ruleSet3Block6();
void ruleSet3Block7();
// Blocks 8 to 16: kind-53 joins and dots at element ends.
void ruleSet3Block8();
void ruleSet3Block9();
void ruleSet3Block10();
void ruleSet3Block11();
void ruleSet3Block12();
void ruleSet3Block13();
void ruleSet3Block14();
void ruleSet3Block15();
void ruleSet3Block16();
// Blocks 17 to 21: upright joins and kind-71 radicals.
void ruleSet3Block17();
void ruleSet3Block18();
void ruleSet3Block19();
void ruleSet3Block20();
void ruleSet3Block21();
// Blocks 22 and 23: kind-40 and kind-42 elements.
void ruleSet3Block22();
void ruleSet3Block23();
// Blocks 24 to 26: kind-41 and kind-43 elements and the last blocks.
void ruleSet3Block24();
void ruleSet3Block25();
void ruleSet3Block26();

// "2, 5, 7": the members that are present.
inline std::string memberList(std::initializer_list<int> members)
{
    std::string s;
    for (int m : members)
        if (m > 0)
            s += (s.empty() ? "" : ", ") + std::to_string(m);
    return s;
}

// Records an add that `doAdd` made; answers whether a record was taken (a
// refused add leaves CurrentRadical where it was, slots are never freed in
// a run), so a write to the new record can depend on it.
template <typename Add>
inline bool addTraced(const char* label, int code, std::initializer_list<int> members, Add doAdd)
{
    const int before = CurrentRadical;
    doAdd();
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label, [&] { return "added radical " + std::to_string(code) + " from " + memberList(members); });
    return true;
}

inline bool addRadical(const char* label, int code, int a, int b = 0, int c = 0, int d = 0)
{
    return addTraced(label, code, {a, b, c, d}, [&] { AddRadical(code, a, b, c, d); });
}

inline bool addRadical8(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h)
{
    return addTraced(label, code, {a, b, c, d, e, f, g, h}, [&] { AddRadical8(code, a, b, c, d, e, f, g, h); });
}

inline bool addRadical12(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h, int i2,
                         int j2, int k2, int l2)
{
    return addTraced(label, code, {a, b, c, d, e, f, g, h, i2, j2, k2, l2},
                     [&] { AddRadical12(code, a, b, c, d, e, f, g, h, i2, j2, k2, l2); });
}

inline bool addRadicalIfInOrder(const char* label, int code, int a, int b = 0, int c = 0, int d = 0)
{
    return addTraced(label, code, {a, b, c, d}, [&] { AddRadicalIfInOrder(code, a, b, c, d); });
}

inline bool addRadicalIfComplete(const char* label, int code, int a, int b = 0, int c = 0, int d = 0)
{
    return addTraced(label, code, {a, b, c, d}, [&] { AddRadicalIfComplete(code, a, b, c, d); });
}

inline void directKanji(const char* label, int kanji)
{
    const int before = DirectKanjiResult;
    SetDirectKanjiIfNothingLeft(kanji);
    if (DirectKanjiResult != before)
        TraceRuleWith(TraceSet, label, [&] { return "whole kanji " + std::to_string(kanji); });
}

// A direct write of the kind byte: the saved kind, the pass stamp and the
// changed flag stay as they are.
inline void rekind(const char* label, int i, int kind)
{
    const int old = PadElements[i].Kind;
    PadElements[i].Kind = std::uint8_t(kind);
    TraceRuleWith(TraceSet, label, [&] {
        return "stroke " + std::to_string(i) + " kind " + std::to_string(old) + " becomes " + std::to_string(kind);
    });
}

// Merges b into a (a refused merge changes neither kind and is not traced).
inline void mergePair(const char* label, int a, int b, int kind)
{
    MergeStrokePair(a, b, kind);
    if (PadElements[b].Kind == KindAbsorbed && PadElements[a].Kind == kind)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + " into " + std::to_string(a) + " as kind " + std::to_string(kind);
        });
}

inline void mergePairIfAdjacent(const char* label, int a, int b, int kind)
{
    MergeStrokePairIfAdjacent(a, b, kind);
    if (PadElements[b].Kind == KindAbsorbed && PadElements[a].Kind == kind)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + " into " + std::to_string(a) + " as kind " + std::to_string(kind);
        });
}

inline void mergeTriple(const char* label, int a, int b, int c, int kind)
{
    MergeStrokeTriple(a, b, c, kind);
    if (PadElements[b].Kind == KindAbsorbed && PadElements[c].Kind == KindAbsorbed && PadElements[a].Kind == kind)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(b) + " and " + std::to_string(c) + " into " + std::to_string(a)
                   + " as kind " + std::to_string(kind);
        });
}

// The record just added.
inline TRecognizedRadical& currentRadical() { return RecognizedRadicals[CurrentRadical]; }

}  // namespace recogniser::set3
