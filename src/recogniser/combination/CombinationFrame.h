#pragma once
// What the combination rule sets share: the context a CombineRadicals run
// lends to its sets, and the small context tests and the recount they use.

namespace recogniser {

struct CombinationContext {
    // Seeds and partners come from slots 1..RadicalSlotCount (SlotCount in
    // the driver's tables); it only grows, through RecountRadicals, to 100.
    int RadicalSlotCount = 1;
    // A rule asks for a further pass (PassAgain in the driver's tables).
    bool PassRequested = false;
};

// 1 <= index <= ctx.RadicalSlotCount (a search that found nothing ends one past it).
bool IsRadicalIndex(const CombinationContext& ctx, int index);
inline bool IsCombinationIndex(const CombinationContext& ctx, int index) { return IsRadicalIndex(ctx, index); }
// A small dot-like radical: 19, 1444, 1617; a flat 199; a tiny one-stroke 821.
bool IsDotLikeRadical(int r);
// Code 722, 1029, 1810, 3013, 3660, 3704 or 3705.
bool IsCode722GroupRadical(int r);
// Code 37, or 306/75/613 whose first member was merged as a left-then-right pair.
bool IsCode37Radical(int r);
// No live radical in range besides a..e (0 excludes nothing).
bool NoOtherRadicals(const CombinationContext& ctx, int a, int b, int c, int d, int e);
// Raises RadicalSlotCount over the occupied slots that follow it.
void RecountRadicals(CombinationContext& ctx);
inline void CountRadicalSlots(CombinationContext& ctx) { RecountRadicals(ctx); }

// Searches over the radicals of a run, as the element searches of the
// assembly rule kit: a search that finds nothing ends one past
// RadicalSlotCount, so IsRadicalIndex on the result tells found from not
// found.
template <typename Test>
int FirstRadical(const CombinationContext& ctx, Test pass)
{
    int x = 1;
    while (x <= ctx.RadicalSlotCount && !pass(x))
        ++x;
    return x;
}

template <typename Test>
int ContinueRadical(const CombinationContext& ctx, int from, Test pass)
{
    int x = (from < 0 ? 0 : from) + 1;
    while (x <= ctx.RadicalSlotCount && !pass(x))
        ++x;
    return x;
}

template <typename Test>
int LastRadical(const CombinationContext& ctx, Test pass)
{
    for (int x = ctx.RadicalSlotCount; x >= 1; --x)
        if (pass(x))
            return x;
    return 0;
}

template <typename Test, typename Measure>
int MinRadicalBy(const CombinationContext& ctx, Test pass, Measure measure, int bound = 10000)
{
    int best = ctx.RadicalSlotCount + 1;
    for (int x = 1; x <= ctx.RadicalSlotCount; ++x) {
        if (!pass(x))
            continue;
        const int m = measure(x);
        if (m < bound) {
            bound = m;
            best = x;
        }
    }
    return best;
}

template <typename Test>
int CountRadicals(const CombinationContext& ctx, Test pass, int* last = nullptr)
{
    int n = 0;
    for (int x = 1; x <= ctx.RadicalSlotCount; ++x)
        if (pass(x)) {
            ++n;
            if (last)
                *last = x;
        }
    return n;
}

// The partner radical as an argument of a join: itself when found, else 0.
inline int Partner(const CombinationContext& ctx, int x) { return IsRadicalIndex(ctx, x) ? x : 0; }

// A seed walk over the radicals in range when the block starts (radicals
// the block creates are not seeds in it), with the recount after it.
template <typename Rule>
void ForEachSeedRadical(CombinationContext& ctx, Rule rule)
{
    const int n = ctx.RadicalSlotCount;
    for (int i = 1; i <= n; ++i)
        rule(i);
    RecountRadicals(ctx);
}

// The seed walk of a block: the bound is read once when the block starts
// (each set's procedure places its recounts).
template <typename Rule>
void seeds(const CombinationContext& ctx, Rule rule)
{
    const int n = ctx.RadicalSlotCount;
    for (int i = 1; i <= n; ++i)
        rule(i);
}

}  // namespace recogniser
