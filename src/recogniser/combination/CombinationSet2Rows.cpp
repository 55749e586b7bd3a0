// The row walk shared by combination sets 2 and 3.

#include "recogniser/combination/CombinationSet2Rows.h"

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <string>

namespace recogniser::comb {

// The list ends at its first 0, so codes after a 0 are not read. Slots outside 1..100 and codes of
// 0 or less fail before the list is looked at, so a radical withdrawn by an earlier join can match
// nothing, not even AnyLive.
bool CodeInList(int r, const Codes& codes)
{
    if (r < 1 || r > 100)
        return false;
    const int code = RecognizedRadicals[r].Code;
    if (code <= 0)
        return false;
    for (int c : codes) {
        if (c == 0)
            return false;
        // DotLike, Group722 and AnyLive are markers answered by a test of the radical; other
        // entries must equal its code.
        if (c == DotLike ? IsDotLikeRadical(r)
                         : c == Group722 ? IsCode722GroupRadical(r) : c == AnyLive ? true : code == c)
            return true;
    }
    return false;
}

// The relation says where x stands as seen from a, so the opposite cases make the same call with
// the arguments swapped: Right asks whether a is left of x, Left whether x is left of a. Beside,
// BesideInSpan, Stacked and Nested accept either direction.
bool Relates(Rel rel, int a, int x)
{
    switch (rel) {
    case Rel::Right:
        return RadicalIsLeftOfRadical(a, x, 0);
    case Rel::Left:
        return RadicalIsLeftOfRadical(x, a, 0);
    case Rel::RightInSpan:
        return RadicalIsLeftOfRadical(a, x, 4);
    case Rel::LeftInSpan:
        return RadicalIsLeftOfRadical(x, a, 4);
    case Rel::Below:
        return RadicalIsAboveRadical(a, x);
    case Rel::Over:
        return RadicalIsAboveRadical(x, a);
    case Rel::Inside:
        return RadicalCentreInsideRadical(x, a, 0);
    case Rel::Around:
        return RadicalCentreInsideRadical(a, x, 0);
    case Rel::Beside:
        return Relates(Rel::Right, a, x) || Relates(Rel::Left, a, x);
    case Rel::BesideInSpan:
        return Relates(Rel::RightInSpan, a, x) || Relates(Rel::LeftInSpan, a, x);
    case Rel::Stacked:
        return Relates(Rel::Below, a, x) || Relates(Rel::Over, a, x);
    case Rel::Nested:
        return Relates(Rel::Inside, a, x) || Relates(Rel::Around, a, x);
    }
    return false;
}

namespace {

bool hasPartners(const Codes& c) { return c[0] != 0; }

std::string joinedText(int made)
{
    return "radical " + std::to_string(made) + " code " + std::to_string(RecognizedRadicals[made].Code);
}

// The partners of a row, searched in order from `first`; false when one is missing.
bool findPartners(const CombinationContext& ctx, int seed, const Row& row, std::array<int, 4>& found, int first = 0)
{
    // Entries before `first` are the caller's and stay, since later partners are measured against
    // them and must differ from them.
    for (int p = first; p < 4; ++p)
        found[p] = 0;
    // The search is greedy: each partner keeps the first radical that fits, and a later partner
    // that cannot be found fails the row without another choice being tried for the earlier ones.
    for (int p = first; p < 4 && hasPartners(row.partners[p]); ++p) {
        const Codes& codes = row.partners[p];
        const Rel rel = row.relation[p];
        const int x = FirstRadical(ctx, [&](int x) {
            if (x == seed || !CodeInList(x, codes))
                return false;
            for (int q = 0; q < p; ++q)
                if (found[q] == x)
                    return false;
            // A partner may stand in its relation to the seed or to a partner found before it, so
            // a row can describe a string of radicals in which only the first touches the seed.
            if (Relates(rel, seed, x))
                return true;
            for (int q = 0; q < p; ++q)
                if (Relates(rel, found[q], x))
                    return true;
            return false;
        });
        if (!IsRadicalIndex(ctx, x))
            return false;
        found[p] = x;
    }
    return true;
}

// The chained row after a join: its partner in its arrangement to the
// radical just made.
void runChain(const CombinationContext& ctx, int traceSet, const Row& row, int made)
{
    const int x = FirstRadical(ctx, [&](int x) {
        return x != made && CodeInList(x, row.partners[0]) && Relates(row.relation[0], made, x);
    });
    if (!IsRadicalIndex(ctx, x))
        return;
    if (row.act == Act::ChainNewFirst)
        JoinRadicals(row.result, made, x, 0, 0);
    else
        JoinRadicals(row.result, x, made, 0, 0);
    // A join that took place leaves its members with negative codes, so x tells whether
    // CurrentRadical is the new radical; after a refusal it would still name an older one.
    if (RecognizedRadicals[x].Code < 0)
        TraceRuleWith(traceSet, row.label, [&] { return joinedText(CurrentRadical); });
}

bool isChain(const Row& row) { return row.act == Act::Chain || row.act == Act::ChainNewFirst; }

// j of the seed's rows: the first radical whose code one of them lists
// first, standing as that row wants it; 0 when there is none.
int firstPartner(const CombinationContext& ctx, int i, const Row* rows, int count)
{
    // Radicals are the outer walk and rows the inner one, so the radical met first decides, not
    // the row listed first. If the search meets one fitting the second row before one fitting the
    // first, j is the former.
    const int x = FirstRadical(ctx, [&](int x) {
        if (x == i)
            return false;
        for (int n = 0; n < count; ++n) {
            const Row& row = rows[n];
            if (!isChain(row) && hasPartners(row.partners[0]) && CodeInList(i, row.seed)
                && CodeInList(x, row.partners[0]) && Relates(row.relation[0], i, x))
                return true;
        }
        return false;
    });
    return IsRadicalIndex(ctx, x) ? x : 0;
}

}  // namespace

// Runs the first row that fits seed i and returns true once one has acted; a pass request does not
// count and the walk goes on.
bool TryRows(CombinationContext& ctx, int traceSet, int i, const Row* rows, int count)
{
    if (!CodeInList(i, Codes{AnyLive}))
        return false;
    const int j = firstPartner(ctx, i, rows, count);
    for (int n = 0; n < count; ++n) {
        const Row& row = rows[n];
        // Chain rows act only through the join of the row just before them.
        if (isChain(row) || !CodeInList(i, row.seed))
            continue;
        std::array<int, 4> p{};
        if (hasPartners(row.partners[0])) {
            // j's code and arrangement choose the row.
            if (j == 0 || !CodeInList(j, row.partners[0]) || !Relates(row.relation[0], i, j))
                continue;
            p[0] = j;
        }
        if (!findPartners(ctx, i, row, p, hasPartners(row.partners[0]) ? 1 : 0))
            continue;
        if (row.extra && !row.extra(RowContext{ctx, i, p}))
            continue;
        switch (row.act) {
        case Act::PassRequest:
            ctx.PassRequested = true;
            TraceRule(traceSet, row.label, "pass requested");
            continue;
        case Act::Kanji:
            DirectKanjiResult = row.result;
            TraceRuleWith(traceSet, row.label, [&] { return "kanji " + std::to_string(row.result); });
            return true;
        case Act::Recode: {
            const int before = RecognizedRadicals[i].Code;
            RecodeRadical(i, row.result);
            if (RecognizedRadicals[i].Code != before)
                TraceRuleWith(traceSet, row.label, [&] { return "radical " + std::to_string(i) + " recoded"; });
            // The turn ends here even when the recode left the code as it was; only the trace
            // depends on the change.
            return true;
        }
        case Act::Refill:
            RefillTraced(traceSet, row.label, row.result, i, p[0], p[1], p[2], p[3]);
            break;
        default:
            // Only three partners are joined here, while Refill passes on all four.
            JoinTraced(traceSet, row.label, row.result, i, p[0], p[1], p[2]);
            break;
        }
        if (RecognizedRadicals[i].Code < 0) {
            // Taken before row.after runs, so the chained row still gets this join's radical if
            // that call moves CurrentRadical.
            const int made = CurrentRadical;
            if (row.after)
                row.after(RowContext{ctx, i, p}, made);
            if (n + 1 < count && (rows[n + 1].act == Act::Chain || rows[n + 1].act == Act::ChainNewFirst))
                runChain(ctx, traceSet, rows[n + 1], made);
        }
        // A refused join also ends the seed's turn; later rows are not tried instead.
        return true;
    }
    return false;
}

void RunRows(CombinationContext& ctx, int traceSet, const Row* rows, int count, bool recount)
{
    // Read once, so a slot count that changes during the walk does not add seeds to it.
    const int bound = ctx.RadicalSlotCount;
    for (int i = 1; i <= bound; ++i)
        TryRows(ctx, traceSet, i, rows, count);
    if (recount)
        RecountRadicals(ctx);
}

// The caller has chosen j, so its code is checked but not row.relation[0]. A row without a first
// partner never matches, as an empty list holds no code. True means a row was chosen, even if its
// join was refused.
bool RunCaseRows(const CombinationContext& ctx, int traceSet, int i, int j, const Row* rows, int count)
{
    for (int n = 0; n < count; ++n) {
        const Row& row = rows[n];
        if (!CodeInList(i, row.seed) || !CodeInList(j, row.partners[0]))
            continue;
        std::array<int, 4> p{};
        p[0] = j;
        if (!findPartners(ctx, i, row, p, 1))
            continue;
        if (row.extra && !row.extra(RowContext{ctx, i, p}))
            continue;
        if (row.act == Act::Kanji) {
            DirectKanjiResult = row.result;
            TraceRuleWith(traceSet, row.label, [&] { return "kanji " + std::to_string(row.result); });
        } else if (row.act == Act::Refill) {
            RefillTraced(traceSet, row.label, row.result, i, p[0], p[1], p[2], p[3]);
        } else if (JoinTraced(traceSet, row.label, row.result, i, p[0], p[1], p[2]) && row.after) {
            row.after(RowContext{ctx, i, p}, CurrentRadical);
        }
        return true;
    }
    return false;
}

bool JoinTraced(int traceSet, const char* label, int code, int i, int j, int k, int l)
{
    // The test after the join reads a negative code as success, so a seed already withdrawn, say
    // at -5, must be turned away first or it would be reported as joined.
    if (ckit::code(i) <= 0)
        return false;
    JoinRadicals(code, i, j, k, l);
    if (ckit::code(i) >= 0)
        return false;
    const int made = CurrentRadical;
    TraceRuleWith(traceSet, label, [&] { return joinedText(made); });
    return true;
}

bool RefillTraced(int traceSet, const char* label, int code, int i, int j, int k, int l, int m)
{
    if (ckit::code(i) <= 0)
        return false;
    // The partner m goes in as a radical to absorb, with none given for the second place; success
    // is read from i's code as in JoinTraced.
    JoinRadicalsAndRefill(code, i, j, k, l, m, 0);
    if (ckit::code(i) >= 0)
        return false;
    const int made = CurrentRadical;
    TraceRuleWith(traceSet, label, [&] { return joinedText(made); });
    return true;
}

}  // namespace recogniser::comb
