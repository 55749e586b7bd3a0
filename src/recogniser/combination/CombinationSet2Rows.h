#pragma once
// Rows of combination sets 2 and 3: a seed code list, up to four partner
// code lists, and what a row does when every partner is found. The rows of
// a block are tried in order for each seed; the first row whose partners
// are all found acts and ends the seed's turn (a later row is an
// alternative), except a pass request, which lets the rows after it run.
//
// A partner is a live radical in range, not the seed nor an earlier partner
// of the row, that stands beside, above, below or inside the seed or one of
// the row's earlier partners (`StandsWithGroup`): the arrangement the rule
// lists leave to the rule's own geometry.

#include "recogniser/combination/CombinationKit.h"

#include <initializer_list>

#include <array>

namespace recogniser::comb {

// Special entries of a code list.
constexpr int DotLike = -1;    // IsDotLikeRadical
constexpr int Group722 = -2;   // IsCode722GroupRadical
constexpr int AnyLive = -3;    // any live radical

using Codes = std::array<int, 8>;   // ends at the first 0

enum class Act : unsigned char {
    Join,          // JoinRadicals (result, seed, partners...)
    Refill,        // JoinRadicalsAndRefill with the fifth radical absorbed
    Kanji,         // DirectKanjiResult := result, no join
    PassRequest,   // PassRequested := true, the rows after it still run
    Recode,        // RecodeRadical (seed, result)
    Chain,         // partner 1, then the radical the row before made
    ChainNewFirst, // the radical the row before made, then partner 1
};

struct RowContext;
using RowTest = bool (*)(const RowContext&);
using RowAfter = void (*)(const RowContext&, int made);

struct Row {
    const char* label;
    Codes seed;
    std::array<Codes, 4> partners;
    int result;
    Act act = Act::Join;
    RowTest extra = nullptr;   // a further condition after the partners are found
    RowAfter after = nullptr;  // writes into the radical a join made, only when it took place
};

// What a row's extra test sees.
struct RowContext {
    const CombinationContext& ctx;
    int seed;
    std::array<int, 4> partner;   // 0 where the row has no partner
};

bool CodeInList(int r, const Codes& codes);
// x stands beside, above, below or inside a (either way round).
bool StandsWith(int a, int x);

// Runs one block's rows over the seeds in range when the block starts,
// then recounts unless the block runs straight into the next one.
// traceSet is the set's number in the trace.
void RunRows(CombinationContext& ctx, int traceSet, const Row* rows, int count, bool recount);
template <std::size_t N>
void RunRows(CombinationContext& ctx, int traceSet, const Row (&rows)[N], bool recount)
{
    RunRows(ctx, traceSet, rows, int(N), recount);
}

// The rows tried for one seed, as RunRows does; true when a row acted.
bool TryRows(CombinationContext& ctx, int traceSet, int i, const Row* rows, int count);

// The case form: j was found by the block's own search; the rows whose
// seed fits and whose first partner list holds j's code are tried in order,
// with j as that partner and the rest searched as RunRows does. True when
// a row acted (its join may still have been refused).
bool RunCaseRows(const CombinationContext& ctx, int traceSet, int i, int j, const Row* rows, int count);
template <std::size_t N>
bool RunCaseRows(const CombinationContext& ctx, int traceSet, int i, int j, const Row (&rows)[N])
{
    return RunCaseRows(ctx, traceSet, i, j, rows, int(N));
}

// A join with its trace line; true when it took place (i is withdrawn).
bool JoinTraced(int traceSet, const char* label, int code, int i, int j, int k = 0, int l = 0);
bool RefillTraced(int traceSet, const char* label, int code, int i, int j, int k, int l, int m);

}  // namespace recogniser::comb
