#pragma once
// What the assembly sets' rules do to a drawing (adds, merges, kind writes),
// each step recorded in the trace under the number of the set that made it.
// A set binds the short names of these to its trace number with
// RECOGNISER_RULE_STEPS (at the end).

#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <initializer_list>
#include <string>

namespace recogniser::traced {

// "2, 5, 7": the members that are present.
std::string memberList(std::initializer_list<int> members);

// Runs an add and records the rule when a record was taken. A refused add
// leaves CurrentRadical where it was (slots are never freed in a run), so
// the answer tells the caller whether it may write to the new record.
template <typename Add>
bool added(int set, const char* label, int code, std::initializer_list<int> members, Add doAdd)
{
    const int before = CurrentRadical;
    doAdd();
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(set, label, [&] { return "added radical " + std::to_string(code) + " from " + memberList(members); });
    return true;
}

bool addRadical(int set, const char* label, int code, int a, int b = 0, int c = 0, int d = 0);
bool addRadical8(int set, const char* label, int code, int a, int b, int c, int d, int e = 0, int f = 0, int g = 0,
                 int h = 0);
bool addRadical12(int set, const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h, int i,
                  int j = 0, int k = 0, int l = 0);
bool addRadicalIfInOrder(int set, const char* label, int code, int a, int b = 0, int c = 0, int d = 0);
bool addRadicalIfComplete(int set, const char* label, int code, int a, int b = 0, int c = 0, int d = 0);

// Runs a merge of `members` into a and records it when it took place: a
// has the kind and every member is absorbed (a refused or watched merge
// changes no kind).
template <typename Merge>
bool merged(int set, const char* label, int a, std::initializer_list<int> members, int kind, Merge doMerge)
{
    doMerge();
    if (PadElements[a].Kind != kind)
        return false;
    for (int m : members)
        if (m > 0 && PadElements[m].Kind != KindAbsorbed)
            return false;
    TraceRuleWith(set, label, [&] {
        return "merged " + memberList(members) + " into " + std::to_string(a) + " as kind " + std::to_string(kind);
    });
    return true;
}

bool merge(int set, const char* label, int a, int b, int kind);
bool mergeIfAdjacent(int set, const char* label, int a, int b, int kind);
bool mergeTriple(int set, const char* label, int a, int b, int c, int kind);
// a takes in b and c when the three were drawn c, b, a one after another
// (or in the relaxed pass); otherwise they are watched.
bool mergeRun(int set, const char* label, int a, int b, int c, int kind);
void mergeKeepingEnds(int set, const char* label, int a, int b);

// i becomes `kind` through SetElementKind (saved kind, stamp, changed flag).
void setKind(int set, const char* label, int i, int kind);
// A direct write of the kind byte: the saved kind, the pass stamp and the
// changed flag stay as they are.
void writeKind(int set, const char* label, int i, int kind);
// A tag word written by a rule.
void note(int set, const char* label, int i, const std::string& what);

// The record just added.
inline TRecognizedRadical& currentRadical() { return RecognizedRadicals[CurrentRadical]; }

// The steps above bound to one set's number.
template <int Set>
struct AddTracedStep {
    template <typename Add>
    bool operator()(const char* label, int code, std::initializer_list<int> members, Add doAdd) const
    {
        return added(Set, label, code, members, doAdd);
    }
};
template <int Set>
struct AddStep {
    bool operator()(const char* label, int code, int a, int b = 0, int c = 0, int d = 0) const
    {
        return addRadical(Set, label, code, a, b, c, d);
    }
};
template <int Set>
struct Add8Step {
    bool operator()(const char* label, int code, int a, int b, int c, int d, int e = 0, int f = 0, int g = 0,
                    int h = 0) const
    {
        return addRadical8(Set, label, code, a, b, c, d, e, f, g, h);
    }
};
template <int Set>
struct Add12Step {
    bool operator()(const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h, int i,
                    int j = 0, int k = 0, int l = 0) const
    {
        return addRadical12(Set, label, code, a, b, c, d, e, f, g, h, i, j, k, l);
    }
};
template <int Set>
struct AddIfCompleteStep {
    bool operator()(const char* label, int code, int a, int b = 0, int c = 0, int d = 0) const
    {
        return addRadicalIfComplete(Set, label, code, a, b, c, d);
    }
};
template <int Set>
struct AddIfInOrderStep {
    bool operator()(const char* label, int code, int a, int b = 0, int c = 0, int d = 0) const
    {
        return addRadicalIfInOrder(Set, label, code, a, b, c, d);
    }
};
// Records a merge that `doMerge` made of j into i (a refused merge changes
// neither kind).
// (or of several members into i).
template <int Set>
struct MergeStep {
    template <typename Merge>
    bool operator()(const char* label, int i, int j, int kind, Merge doMerge) const
    {
        return merged(Set, label, i, {j}, kind, doMerge);
    }
    template <typename Merge>
    bool operator()(const char* label, int i, std::initializer_list<int> members, int kind, Merge doMerge) const
    {
        return merged(Set, label, i, members, kind, doMerge);
    }
};

// The drawing is taken as this kanji when no stroke is left over.
void directKanji(int set, const char* label, int kanji);

}  // namespace recogniser::traced

// The short names every assembly set writes its rules with, bound to the
// set's trace number: a set's header says RECOGNISER_RULE_STEPS(TraceSet)
// inside its namespace.
#define RECOGNISER_RULE_STEPS(set)                                                                          \
    using ::recogniser::traced::currentRadical;                                                           \
    using ::recogniser::traced::memberList;                                                               \
    inline constexpr ::recogniser::traced::AddTracedStep<set> addTraced{};                                \
    inline constexpr ::recogniser::traced::AddStep<set> addRadical{};                                     \
    inline constexpr ::recogniser::traced::Add8Step<set> addRadical8{};                                   \
    inline constexpr ::recogniser::traced::Add12Step<set> addRadical12{};                                 \
    inline constexpr ::recogniser::traced::AddIfInOrderStep<set> addRadicalIfInOrder{};                   \
    inline constexpr ::recogniser::traced::AddIfCompleteStep<set> addRadicalIfComplete{};                 \
    inline constexpr ::recogniser::traced::MergeStep<set> mergeTraced{};                                  \
    inline bool merge(const char* label, int a, int b, int kind)                                          \
    {                                                                                                     \
        return ::recogniser::traced::merge(set, label, a, b, kind);                                       \
    }                                                                                                     \
    inline bool mergeIfAdjacent(const char* label, int a, int b, int kind)                                \
    {                                                                                                     \
        return ::recogniser::traced::mergeIfAdjacent(set, label, a, b, kind);                             \
    }                                                                                                     \
    inline bool mergeTriple(const char* label, int a, int b, int c, int kind)                             \
    {                                                                                                     \
        return ::recogniser::traced::mergeTriple(set, label, a, b, c, kind);                              \
    }                                                                                                     \
    inline bool mergeRun(const char* label, int a, int b, int c, int kind)                                \
    {                                                                                                     \
        return ::recogniser::traced::mergeRun(set, label, a, b, c, kind);                                 \
    }                                                                                                     \
    inline void mergeKeepingEnds(const char* label, int a, int b)                                         \
    {                                                                                                     \
        ::recogniser::traced::mergeKeepingEnds(set, label, a, b);                                         \
    }                                                                                                     \
    inline void setKind(const char* label, int i, int kind) { ::recogniser::traced::setKind(set, label, i, kind); } \
    inline void rekind(const char* label, int i, int kind) { ::recogniser::traced::writeKind(set, label, i, kind); } \
    inline void note(const char* label, int i, const std::string& what) { ::recogniser::traced::note(set, label, i, what); } \
    inline void directKanji(const char* label, int kanji) { ::recogniser::traced::directKanji(set, label, kanji); } \
    static_assert(true, "")
