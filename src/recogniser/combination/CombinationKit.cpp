/*
 * Carries out the changes the combination rules decide on and traces them under the rule's label.
 * Rules come in through guarded calls, which first check that the radicals are live, or through
 * plain ones, which hand their arguments straight on. Whether a join happened is read from the
 * shared CurrentRadical, which stays put when the join is refused. The seed helpers at the end
 * pair a seed with a searched partner and use the guarded join.
 */
#include "recogniser/combination/CombinationKit.h"

namespace recogniser::ckit {

// The tests run from left to right, so an empty label stops at its end mark and gives 0; a label
// starting with "C3" gives 13.
int traceSetOf(const char* label)
{
    // "C1" to "C4": the combination sets trace as 11 to 14.
    return label[0] == 'C' && label[1] >= '1' && label[1] <= '4' ? 10 + (label[1] - '0') : 0;
}

void setTag(const char* label, int e, int v)
{
    if (!isElement(e))
        return;
    El(e).ShapeTag().X = v;
    TraceRuleWith(traceSetOf(label), label, [&] { return "stroke " + std::to_string(e) + " tagged " + std::to_string(v); });
}

void setMemo(const char* label, int e, int word, int v)
{
    if (!isElement(e))
        return;
    // Maps the memo number to its place in Tags, so word must be 1 to 4: memo 3 is stored in
    // Tags(8).
    static constexpr int slot[] = {0, 5, 6, 8, 10};
    El(e).Tags(slot[word]) = v;
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "stroke " + std::to_string(e) + " memo " + std::to_string(word) + " := " + std::to_string(v);
    });
}

bool joinable(int a, int b, int c, int d)
{
    const int ms[] = {a, b, c, d};
    for (int x = 0; x < 4; ++x) {
        // Only the third and fourth members are optional. A zero among the first two is not
        // skipped and has to pass the code test like a real member.
        if (ms[x] == 0 && x >= 2)
            continue;
        if (code(ms[x]) < 1)
            return false;
        // No radical may be named twice: 3, 5, 0, 0 can pass, 3, 5, 3, 0 cannot.
        for (int y = 0; y < x; ++y)
            if (ms[y] == ms[x])
                return false;
    }
    return true;
}

int joinLive(const char* label, int c, int a, int b, int c2, int d)
{
    if (!joinable(a, b, c2, d))
        return 0;
    const int before = CurrentRadical;
    JoinRadicals(c, a, b, c2, d);
    // JoinRadicals can still refuse members that passed joinable; the unchanged CurrentRadical
    // shows it, and the caller gets 0 instead of the new radical's slot.
    if (CurrentRadical == before) {
        TraceRuleWith(traceSetOf(label), label,
                      [&] { return "join of " + radicalList({a, b, c2, d}) + " into " + std::to_string(c) + " refused"; });
        return 0;
    }
    TraceRuleWith(traceSetOf(label), label,
                  [&] { return "joined " + radicalList({a, b, c2, d}) + " into " + std::to_string(c); });
    return CurrentRadical;
}

bool recodeLive(const char* label, int r, int c)
{
    const int before = code(r);
    // A withdrawn radical stays withdrawn, and no slot is emptied.
    if (before < 1 || c < 1)
        return false;
    RecodeRadical(r, c);
    // True means the radical now has the code, even if it had it before; that case is not traced,
    // while a refusal is.
    if (code(r) != c || before == c) {
        if (code(r) != c)
            TraceRuleWith(traceSetOf(label), label, [&] {
                return "recode of radical " + std::to_string(r) + " to " + std::to_string(c) + " refused";
            });
        return code(r) == c;
    }
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "recoded radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(c);
    });
    return true;
}

// Writes the code directly instead of through RecodeRadical, so it cannot be refused the way
// recodeLive can. The radical must be live and the new code positive, otherwise nothing happens.
void setLiveCode(const char* label, int r, int c)
{
    if (!usedSlot(r) || RecognizedRadicals[r].Code < 1 || c < 1)
        return;
    const int before = RecognizedRadicals[r].Code;
    RecognizedRadicals[r].Code = c;
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(c);
    });
}

// Unlike joinLive, this neither checks the members beforehand nor traces a refusal, and it reports
// success rather than the new slot.
bool join(const char* label, int c, int a, int b, int c2, int d)
{
    const int before = CurrentRadical;
    JoinRadicals(c, a, b, c2, d);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(traceSetOf(label), label,
                  [&] { return "joined " + radicalList({a, b, c2, d}) + " into " + std::to_string(c); });
    return true;
}

bool joinRefill(const char* label, int c, int a, int b, int c2, int d, int e, int f)
{
    const int before = CurrentRadical;
    JoinRadicalsAndRefill(c, a, b, c2, d, e, f);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "joined " + radicalList({a, b, c2, d}) + " into " + std::to_string(c) + ", absorbed " + radicalList({e, f});
    });
    return true;
}

// Indexes the slot unchecked, so r must be a valid slot number; recodeLive is the guarded form.
void recode(const char* label, int r, int c)
{
    const int before = RecognizedRadicals[r].Code;
    RecodeRadical(r, c);
    if (RecognizedRadicals[r].Code != before)
        TraceRuleWith(traceSetOf(label), label, [&] {
            return "recoded radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(c);
        });
}

// Stores whatever code it is given, zero and negative ones included, and traces even when the code
// stays the same.
void setCode(const char* label, int r, int c)
{
    const int before = RecognizedRadicals[r].Code;
    RecognizedRadicals[r].Code = c;
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(c);
    });
}

void setDirectKanji(const char* label, int kanji)
{
    // The driver looks at this result only before its first pass, so setting it from a rule does
    // not end the pass loop there.
    DirectKanjiResult = kanji;
    TraceRuleWith(traceSetOf(label), label, [&] { return "direct kanji " + std::to_string(kanji); });
}

bool joinAbsorb(const char* label, int code, int a, int b, int c, int d, int m, int n)
{
    // Only the four members are checked; m and n go to the join as they are.
    if (!joinable(a, b, c, d))
        return false;
    const int before = CurrentRadical;
    JoinRadicalsAndRefill(code, a, b, c, d, m, n);
    if (CurrentRadical == before)
        return false;
    TraceRuleWith(traceSetOf(label), label, [&] {
        return "joined " + radicalList({a, b, c, d}) + " into " + std::to_string(code) + ", absorbing "
               + radicalList({m, n});
    });
    return true;
}

void seedOverOne(CombinationContext& ctx, const char* label, int seedCode, int below, int result)
{
    // The walk's bound is fixed at its start, so radicals joined here are not seeds in it. The
    // code is read when the walk reaches the slot, so a seed consumed by an earlier join no longer
    // matches.
    seeds(ctx, [&](int i) {
        if (code(i) != seedCode)
            return;
        auto j = search(ctx, [&](int x) { return code(x) == below && Above(i, x); });
        // The code is tested again because the search may have ended without a match. Should
        // seedCode equal below and the search return the seed itself, joinLive turns the pair
        // down.
        if (code(j()) == below)
            joinLive(label, result, i, j());
    });
}

void seedBesideOne(CombinationContext& ctx, const char* label, std::initializer_list<int> seedCodes,
                   std::initializer_list<int> right, int result)
{
    seeds(ctx, [&](int i) {
        if (!codeIn(i, seedCodes))
            return;
        auto j = search(ctx, [&](int x) { return codeIn(x, right) && Stk(0, i, x); });
        if (codeIn(j(), right))
            joinLive(label, result, i, j());
    });
}

void passAgain(CombinationContext& ctx, const char* label)
{
    // One request from any set is enough and holds until the driver clears it at the start of the
    // next pass.
    ctx.PassRequested = true;
    TraceRuleWith(traceSetOf(label), label, [] { return std::string("pass again"); });
}

}  // namespace recogniser::ckit
