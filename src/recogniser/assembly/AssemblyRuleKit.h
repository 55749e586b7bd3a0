#pragma once
// The search helpers every rule set is written with. Element searches run
// over 1..PadElementCount, read anew at every step (a merge earlier in the
// rule may change it); a search that finds nothing ends one past the end
// (PadElementCount + 1), so IsStrokeIndex on the result tells found from
// not found. A member that was not found is passed on as 0, never as its
// search index (Member()). The same searches over the radicals of a
// combination run are in combination/CombinationFrame.h.
//
//   const int j = FirstElement([&](int j) { return Kind(j) == 2 && near(...); });
//   if (!IsStrokeIndex(j)) return;
//
// The tests are tried in the order written (&& short-circuits), as the rule
// text lists them; searches include the seed unless the test leaves it out.

#include "recogniser/ElementGeometry.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

// Elements ------------------------------------------------------------------

// j := the first element that passes.
template <typename Test>
int FirstElement(Test pass)
{
    int j = 1;
    while (j <= PadElementCount && !pass(j))
        ++j;
    return j;
}

// The same, continuing after the index `from` where an earlier search stopped.
template <typename Test>
int ContinueElement(int from, Test pass)
{
    int j = (from < 0 ? 0 : from) + 1;
    while (j <= PadElementCount && !pass(j))
        ++j;
    return j;
}

// The last element that passes (searched from PadElementCount down); 0 for none.
template <typename Test>
int LastElement(Test pass)
{
    for (int j = PadElementCount; j >= 1; --j)
        if (pass(j))
            return j;
    return 0;
}

// Among the elements that pass, the one with the least measure below `bound`
// (a strictly smaller value replaces the best, so the lower index wins a
// tie); PadElementCount + 1 when none does.
template <typename Test, typename Measure>
int MinElementBy(Test pass, Measure measure, int bound = 10000)
{
    int best = PadElementCount + 1;
    for (int j = 1; j <= PadElementCount; ++j) {
        if (!pass(j))
            continue;
        const int m = measure(j);
        if (m < bound) {
            bound = m;
            best = j;
        }
    }
    return best;
}

// The same for the greatest measure above `bound`.
template <typename Test, typename Measure>
int MaxElementBy(Test pass, Measure measure, int bound = 0)
{
    int best = PadElementCount + 1;
    for (int j = 1; j <= PadElementCount; ++j) {
        if (!pass(j))
            continue;
        const int m = measure(j);
        if (m > bound) {
            bound = m;
            best = j;
        }
    }
    return best;
}

// How many elements pass; *last gets the last of them (left alone when none).
template <typename Test>
int CountElements(Test pass, int* last = nullptr)
{
    int n = 0;
    for (int j = 1; j <= PadElementCount; ++j)
        if (pass(j)) {
            ++n;
            if (last)
                *last = j;
        }
    return n;
}

// The partner as a member: itself when found, else 0.
inline int Member(int j) { return IsStrokeIndex(j) ? j : 0; }

// The element NothingBetweenVertically leaves out of its test while a rule
// holds it; the state keeps it as AttachedItem1.
inline int& IgnoredElement = AttachedItem1;

// A seed walk over the elements in the table when the block starts.
template <typename Rule>
void ForEachSeedElement(Rule rule)
{
    const int n = PadElementCount;
    for (int i = 1; i <= n; ++i)
        rule(i);
}

}  // namespace recogniser
