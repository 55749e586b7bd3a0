/*
 * Carries out the steps a rule makes on the drawing and records in the trace those that took
 * effect. The adds hand their call to added(), which compares CurrentRadical before and after; the
 * merges hand theirs to merged(), which reads the kinds the call left behind. The other steps
 * compare or save the old value themselves, so it has to be read before the state changes.
 */
#include "recogniser/assembly/TracedRules.h"

#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeMerging.h"

#include <cstdint>

namespace recogniser::traced {

// Entries of 0 or below are left out, so unused places never show: {2, 0, 5} gives "2, 5", and all
// zeros give an empty text.
std::string memberList(std::initializer_list<int> members)
{
    std::string s;
    for (int m : members)
        if (m > 0)
            s += (s.empty() ? "" : ", ") + std::to_string(m);
    return s;
}

// False means CurrentRadical did not move, so the caller must not write to currentRadical() as if
// it were new.
bool addRadical(int set, const char* label, int code, int a, int b, int c, int d)
{
    return added(set, label, code, {a, b, c, d}, [&] { AddRadical(code, a, b, c, d); });
}

bool addRadical8(int set, const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h)
{
    return added(set, label, code, {a, b, c, d, e, f, g, h}, [&] { AddRadical8(code, a, b, c, d, e, f, g, h); });
}

bool addRadical12(int set, const char* label, int code, int a, int b, int c, int d, int e, int f, int g, int h, int i,
                  int j, int k, int l)
{
    return added(set, label, code, {a, b, c, d, e, f, g, h, i, j, k, l},
                 [&] { AddRadical12(code, a, b, c, d, e, f, g, h, i, j, k, l); });
}

bool addRadicalIfInOrder(int set, const char* label, int code, int a, int b, int c, int d)
{
    return added(set, label, code, {a, b, c, d}, [&] { AddRadicalIfInOrder(code, a, b, c, d); });
}

bool addRadicalIfComplete(int set, const char* label, int code, int a, int b, int c, int d)
{
    return added(set, label, code, {a, b, c, d}, [&] { AddRadicalIfComplete(code, a, b, c, d); });
}

// With b at 0 the member test in merged() is skipped, and the kind of a alone decides the answer.
bool merge(int set, const char* label, int a, int b, int kind)
{
    return merged(set, label, a, {b}, kind, [&] { MergeStrokePair(a, b, kind); });
}

bool mergeIfAdjacent(int set, const char* label, int a, int b, int kind)
{
    return merged(set, label, a, {b}, kind, [&] { MergeStrokePairIfAdjacent(a, b, kind); });
}

bool mergeTriple(int set, const char* label, int a, int b, int c, int kind)
{
    return merged(set, label, a, {b, c}, kind, [&] { MergeStrokeTriple(a, b, c, kind); });
}

bool mergeRun(int set, const char* label, int a, int b, int c, int kind)
{
    return merged(set, label, a, {b, c}, kind, [&] { MergeStrokeRun(a, b, c, kind); });
}

// No kind is passed, so merged() cannot judge the outcome; an absorbed b stands for success.
// PadElements[b] is read without a test for 0, so b must be a real element.
void mergeKeepingEnds(int set, const char* label, int a, int b)
{
    MergeStrokesKeepingEnds(a, b);
    if (PadElements[b].Kind == KindAbsorbed)
        TraceRuleWith(set, label, [&] {
            return "merged " + std::to_string(b) + " into " + std::to_string(a) + " keeping both ends";
        });
}

namespace {
void traceKind(int set, const char* label, int i, int old, int kind)
{
    TraceRuleWith(set, label, [&] {
        return "stroke " + std::to_string(i) + " kind " + std::to_string(old) + " becomes " + std::to_string(kind);
    });
}
}  // namespace

void setKind(int set, const char* label, int i, int kind)
{
    // Read first, since the next call overwrites it and the trace names both kinds.
    const int old = PadElements[i].Kind;
    SetElementKind(i, std::uint8_t(kind));
    traceKind(set, label, i, old, kind);
}

void writeKind(int set, const char* label, int i, int kind)
{
    const int old = PadElements[i].Kind;
    // The kind is stored in one byte, so it must lie in 0 to 255.
    PadElements[i].Kind = std::uint8_t(kind);
    traceKind(set, label, i, old, kind);
}

void note(int set, const char* label, int i, const std::string& what)
{
    TraceRuleWith(set, label, [&] { return "stroke " + std::to_string(i) + " " + what; });
}

void directKanji(int set, const char* label, int kanji)
{
    const int before = DirectKanjiResult;
    SetDirectKanjiIfNothingLeft(kanji);
    // Traced when the result changes; setting the same kanji a second time adds no line.
    if (DirectKanjiResult != before)
        TraceRuleWith(set, label, [&] { return "whole kanji " + std::to_string(kanji); });
}

}  // namespace recogniser::traced
