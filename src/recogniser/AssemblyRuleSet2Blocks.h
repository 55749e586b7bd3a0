#pragma once
// Assembly set 2, shared by its block files: the blocks in rule order and
// the small helpers their rules use to add, merge and record what they did.
// For the set's own sources only.

#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeMerging.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace recogniser::set2 {

constexpr int TraceSet = 2;   // "set 2" in the trace

// Blocks 1 to 6: many-stroke frames on a spine, joined strokes, kind-51 and
// kind-121 elements.
void ruleSet2Block1();
void ruleSet2Block2();
void ruleSet2Block3();
void ruleSet2Block4();
void ruleSet2Block5();
void ruleSet2Block6();
// Blocks 7 to 14: stacked strokes, runs of strokes, left-falling joins.
void ruleSet2Block7();
void ruleSet2Block8();
void ruleSet2Block9();
void ruleSet2Block10();
void ruleSet2Block11();
void ruleSet2Block12();
void ruleSet2Block13();
void ruleSet2Block14();
// Blocks 15 to 18: enclosed boxes, dot rows, falling pairs.
void ruleSet2Block15();
void ruleSet2Block16();
void ruleSet2Block17();
void ruleSet2Block18();
// Block 19: a left-falling stroke with a short stroke at its top.
void ruleSet2Block19();
// Blocks 20 to 40: dotted crosses, kind-66 frames, legs, stroke groups.
void ruleSet2Block20();
void ruleSet2Block21();
void ruleSet2Block22();
void ruleSet2Block23();
void ruleSet2Block24();
void ruleSet2Block25();
void ruleSet2Block26();
void ruleSet2Block27();
void ruleSet2Block28();
void ruleSet2Block29();
void ruleSet2Block30();
void ruleSet2Block31();
void ruleSet2Block32();
void ruleSet2Block33();
void ruleSet2Block34();
void ruleSet2Block35();
void ruleSet2Block36();
void ruleSet2Block37();
void ruleSet2Block38();
void ruleSet2Block39();
void ruleSet2Block40();

inline int DU() { return DrawingUnit; }
inline const PadPoint& First(int e) { return shorthand::V(e, 1); }
inline const PadPoint& Last(int e) { return shorthand::Vn(e); }
// CrossingPoints[k] within the table (k is CrossingCount in some rules).
inline const PadPoint& CP(int k) { return CrossingPoints[std::clamp(k, 1, 10)]; }

// "2, 5, 7": the members that are present.
inline std::string memberList(std::initializer_list<int> members)
{
    std::string s;
    for (int m : members)
        if (m > 0)
            s += (s.empty() ? "" : ", ") + std::to_string(m);
    return s;
}

// Runs an add and records the rule when a record was taken. A refused add
// leaves CurrentRadical where it was (slots are never freed in a run); the
// caller's writes to the new record depend on the answer.
template <typename Add>
inline bool added(const char* label, int code, std::initializer_list<int> members, Add doAdd)
{
    const int before = CurrentRadical;
    doAdd();
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label,
                  [&] { return "added radical " + std::to_string(code) + " from " + memberList(members); });
    return true;
}

inline bool addRadical(const char* label, int code, int a, int b = 0, int c = 0, int d = 0)
{
    return added(label, code, {a, b, c, d}, [&] { AddRadical(code, a, b, c, d); });
}

inline bool addRadical8(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h)
{
    return added(label, code, {a, b, c, d, e, f, g, h}, [&] { AddRadical8(code, a, b, c, d, e, f, g, h); });
}

inline bool addRadical12(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h,
                         int m9)
{
    return added(label, code, {a, b, c, d, e, f, g, h, m9},
                 [&] { AddRadical12(code, a, b, c, d, e, f, g, h, m9, 0, 0, 0); });
}

inline bool addRadicalIfInOrder(const char* label, int code, int a, int b, int c, int d)
{
    return added(label, code, {a, b, c, d}, [&] { AddRadicalIfInOrder(code, a, b, c, d); });
}

inline bool addRadicalIfComplete(const char* label, int code, int a, int b, int c, int d)
{
    return added(label, code, {a, b, c, d}, [&] { AddRadicalIfComplete(code, a, b, c, d); });
}

// Records a merge of j into i that `doMerge` made (a refused merge changes
// neither kind).
template <typename Merge>
inline void mergeTraced(const char* label, int i, int j, int kind, Merge doMerge)
{
    doMerge();
    if (PadElements[j].Kind == KindAbsorbed && PadElements[i].Kind == kind)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(j) + " into " + std::to_string(i) + " as kind " + std::to_string(kind);
        });
}

// Merge j into i as `kind`.
inline void merge(const char* label, int i, int j, int kind)
{
    mergeTraced(label, i, j, kind, [&] { MergeStrokePair(i, j, kind); });
}

inline void mergeIfAdjacent(const char* label, int i, int j, int kind)
{
    mergeTraced(label, i, j, kind, [&] { MergeStrokePairIfAdjacent(i, j, kind); });
}

inline void mergeKeepingEnds(const char* label, int i, int j)
{
    MergeStrokesKeepingEnds(i, j);
    if (PadElements[j].Kind == KindAbsorbed)
        TraceRuleWith(TraceSet, label, [&] {
            return "merged " + std::to_string(j) + " into " + std::to_string(i) + " keeping both ends";
        });
}

// i becomes `kind` through SetElementKind (saved kind, stamp, changed flag).
inline void setKind(const char* label, int i, int kind)
{
    const int old = PadElements[i].Kind;
    SetElementKind(i, std::uint8_t(kind));
    TraceRuleWith(TraceSet, label, [&] {
        return "stroke " + std::to_string(i) + " kind " + std::to_string(old) + " becomes " + std::to_string(kind);
    });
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

// A tag word written by a rule.
inline void note(const char* label, int i, const std::string& what)
{
    TraceRuleWith(TraceSet, label, [&] { return "stroke " + std::to_string(i) + " " + what; });
}

// The record just added.
inline TRecognizedRadical& currentRadical() { return RecognizedRadicals[CurrentRadical]; }

}  // namespace recogniser::set2
