#pragma once
// Rows of combination sets 2 and 3: a seed code list, up to four partner
// code lists each with the one arrangement its partner must stand in, and
// what a row does when every partner is found.
//
// For each seed the first partner j is one search over the first partner
// codes of the seed's rows, each code with its row's arrangement to the
// seed; j's code then chooses the row: the rows holding that code are tried
// in order, each searching its further partners, and the first whose
// partners are all found acts and ends the seed's turn, except a pass
// request, which lets the rows after it run. A further partner is a live
// radical in range, not the seed nor an earlier partner of the row, that
// stands in its slot's arrangement to the seed or to one of the row's
// earlier partners.

#include "recogniser/combination/CombinationKit.h"

#include <initializer_list>

#include <array>

namespace recogniser::comb {

// Special entries of a code list.
constexpr int DotLike = -1;    // IsDotLikeRadical
constexpr int Group722 = -2;   // IsCode722GroupRadical
constexpr int AnyLive = -3;    // any live radical

using Codes = std::array<int, 8>;   // ends at the first 0

// Where a partner x stands to the radical it is tested against (the seed,
// or for a later partner an earlier one). One-sided: Right, Left (in one
// row, P(a, x, 0) / P(x, a, 0)), RightInSpan, LeftInSpan (the row looser:
// x shares a's row or lies within its y-span, P(a, x, 4) / P(x, a, 4)),
// Below, Over (Above(a, x) / Above(x, a)), Inside (x's centre in a), Around
// (a's centre in x); either way round: Beside (Right or Left), BesideInSpan,
// Stacked (Below or Over), Nested (Inside or Around).
//
// Each table row ends in a comment naming where its arrangements come from,
// one mark per partner list (tools/arrangements prints the evidence):
//   k   KanjiVG's drawings of the result: the two parts' groups; k- the
//       strokes left beside the named part stand for the unnamed one
//   c   cjk-decomp's operator for the result (side by side, stacked, one in
//       the other)
//   s   the result's drawing cut into runs of strokes by the codes' stroke
//       counts, where no cut splits a part KanjiVG names
//   t   a drawing's trace showed the row's evidence misread: the drawing of
//       a kanji holding the parts (the tool lists each with its reason)
//   b   a row of the same block and seed with the same partner code, read
//       from the drawings or cjk-decomp; b~ the axis most of the block's
//       rows for the seed take so, either way round
//   p   where KanjiVG places the seed's or the partner's shape (the one
//       whose places agree more) in the kanji that hold it, one place in
//       seven of ten or more; p~ below
//       that, the axis most of those places share, either way round (a
//       shape drawn left in some kanji and right in others tells no side)
//   f   the block's own search for that code; f~ for its other codes
//   r   the axis another partner of the row has, either way round
//   -   nothing reaches it: Beside, the arrangement of the two parts of
//       most kanji KanjiVG draws as two

enum class Rel : unsigned char {
    Right,
    Left,
    RightInSpan,
    LeftInSpan,
    Below,
    Over,
    Inside,
    Around,
    Beside,
    BesideInSpan,
    Stacked,
    Nested,
};
using Rels = std::array<Rel, 4>;
bool Relates(Rel rel, int a, int x);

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
    // The label's text in the row itself: a pointer would be written by the
    // loader in every row at each start, and so put all the tables in memory.
    char label[12];
    Codes seed;
    std::array<Codes, 4> partners;
    Rels relation;   // one per partner list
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

// The case form: j was found by the block's own search (its geometry is the
// block's); the rows whose seed fits and whose first partner list holds j's
// code are tried in order, with j as that partner and the rest searched as
// RunRows does. True when a row acted (its join may still have been refused).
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
