#pragma once
// Assembly set 7, shared by its block files: the blocks in rule order and
// the helpers that record what a rule did. The set is a fallback: it runs
// only in a pass that nothing has changed so far, and mostly merges strokes
// into elements of new kinds for the later rules. For the set's own
// sources only (the tests call the blocks one by one).

#include "recogniser/ElementShorthand.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeMerging.h"

#include <initializer_list>
#include <string>

namespace recogniser::set7 {

constexpr int TraceSet = 7;   // "set 7" in the trace

// The set's entry test: the driver's change test made in the middle of the
// pass. True when an element merged or re-kinded in this pass still stands.
bool PassAlreadyChanged();

void ruleSet7Block1();   // a left-falling stroke on a vertical or on another left-falling one
void ruleSet7Block2();   // a left-falling stroke, a rising bar and a tall stroke at its end
void ruleSet7Block3();   // a tall hook with a vertical and bars; a bent frame round a kind-42
void ruleSet7Block4();   // a bent frame with a stroke hanging at its right
void ruleSet7Block5();   // strokes in a row; kind 12 on a bar; kind 15/17 with a vertical; kind 3 with bars
void ruleSet7Block6();   // kinds 6, 23, 106, 176 with a kind-42 or a bar at the top

inline int& HintCode(int i) { return El(i).Tags(10); }
inline int& TagCode(int i) { return El(i).Tags(11); }
inline int& NoteCode2(int i) { return El(i).Tags(9); }
inline PadPoint& X(int i, int k) { return El(i).ExtraPoints(k); }
inline bool found(int e) { return IsStrokeIndex(e); }
inline int DU() { return DrawingUnit; }

// "2, 5, 7": the members that are present.
inline std::string memberList(std::initializer_list<int> members)
{
    std::string s;
    for (int m : members)
        if (m > 0)
            s += (s.empty() ? "" : ", ") + std::to_string(m);
    return s;
}

// Runs a merge of `members` into a and records it when it took place (a
// refused or watched merge changes no kind).
template <typename Merge>
inline bool mergeTraced(const char* label, int a, std::initializer_list<int> members, int kind, Merge doMerge)
{
    doMerge();
    if (PadElements[a].Kind != kind)
        return false;
    for (int m : members)
        if (m > 0 && PadElements[m].Kind != KindAbsorbed)
            return false;
    TraceRuleWith(TraceSet, label,
                  [&] { return "merged " + memberList(members) + " into " + std::to_string(a) + " as kind " +
                               std::to_string(kind); });
    return true;
}
inline bool merge(const char* label, int a, int b, int kind)
{
    return mergeTraced(label, a, {b}, kind, [&] { MergeStrokePair(a, b, kind); });
}
inline bool mergeIfAdjacent(const char* label, int a, int b, int kind)
{
    return mergeTraced(label, a, {b}, kind, [&] { MergeStrokePairIfAdjacent(a, b, kind); });
}
inline bool mergeTriple(const char* label, int a, int b, int c, int kind)
{
    return mergeTraced(label, a, {b, c}, kind, [&] { MergeStrokeTriple(a, b, c, kind); });
}

template <typename Add>
inline bool addTraced(const char* label, int code, std::initializer_list<int> members, Add doAdd)
{
    const int before = CurrentRadical;
    doAdd();
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(TraceSet, label,
                  [&] { return "added radical " + std::to_string(code) + " from " + memberList(members); });
    return true;
}
inline bool add(const char* label, int code, int a, int b = 0, int c = 0, int d = 0)
{
    return addTraced(label, code, {a, b, c, d}, [&] { AddRadical(code, a, b, c, d); });
}
inline bool addIfInOrder(const char* label, int code, int a, int b, int c, int d)
{
    return addTraced(label, code, {a, b, c, d}, [&] { AddRadicalIfInOrder(code, a, b, c, d); });
}

}  // namespace recogniser::set7
