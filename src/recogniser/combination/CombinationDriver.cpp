// CombineRadicals: radicals into larger radicals by passes of the
// combination rule sets, then the fixed corrections that need the finished
// set; CorrectRadicalCodes: the rewrites made just before the pad redraws
// its radical cells.

#include "recogniser/combination/CombinationDriver.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/combination/CombinationFrame.h"
#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <string>

namespace recogniser {

namespace {

constexpr int JoinDrivenPasses = 4;
constexpr int RequestedPasses = 50;

TRecognizedRadical& rad(int r) { return RecognizedRadicals[r]; }
TPadElement& firstMember(int r) { return El(RecognizedRadicals[r].Members[1]); }

void recode(int r, int code, const char* label)
{
    // RecodeRadical may leave the code as it was, so the code is compared afterwards and only a
    // real change is traced.
    const int before = rad(r).Code;
    RecodeRadical(r, code);
    if (rad(r).Code != before)
        TraceRuleWith(0, label, [&] {
            return "radical " + std::to_string(r) + " " + std::to_string(before) + " -> " + std::to_string(code);
        });
}

// A live radical j stacked with i (beside it or above it).
int stackedPartner(int i)
{
    for (int j = 1; j <= RecognizedRadicalCount; ++j)
        if (j != i && rad(j).Code > 0 && (TestRadicalPairStacking(i, j, 8) || RadicalIsAboveRadical(j, i)))
            return j;
    return 0;
}

// A slot j whose radical lies inside i (a dot or stroke inside 582).
int innerPartner(int i)
{
    for (int j = 1; j <= RecognizedRadicalCount; ++j) {
        if (RadicalCodeIsAnyOf(j, {13, 108, 2120}) && RadicalCentreInsideRadical(j, i, 2))
            return j;
        if (RadicalCentreInsideRadical(j, i, 5))
            return j;
    }
    return 0;
}

// The corrections after the passes, in their order.
void correctAfterPasses()
{
    const int n = RecognizedRadicalCount;
    // KeyPointB.X is read as a marker here, not as a position: only a 17 or 1877 carrying -515 is
    // rewritten. Several corrections below work alike, the mark naming the code the radical is to
    // become.
    for (int i = 1; i <= n; ++i)
        if (RadicalCodeIsAnyOf(i, {17, 1877}) && rad(i).KeyPointB.X == -515)
            recode(i, 515, "correction 1");
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 78 && firstMember(i).AbsorbedTag().X == 117)
            recode(i, 117, "correction 2");
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 8 && rad(i).ExtentB == 1510)
            recode(i, 1510, "correction 3");
    // A tall 1837 only: with an ExtentA of 20 the height must exceed 80.
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 1837 && RadicalHeight(i) > 4 * rad(i).ExtentA)
            recode(i, 1021, "correction 4");
    // ExtentA must be more than a tenth of ExtentB and another live radical must be stacked with
    // this one. With an ExtentB of 140, an ExtentA of 15 passes (150 > 140) and 14 does not.
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 301 && 10 * rad(i).ExtentA > rad(i).ExtentB && stackedPartner(i) > 0)
            recode(i, 137, "correction 5");
    for (int i = 1; i <= n; ++i) {
        if (rad(i).Code != 582)
            continue;
        // The inner radical decides first; the proportions count only when there is none, so a
        // wide 582 with something inside becomes 69, not 83. A 582 with neither stays as it is.
        if (innerPartner(i) > 0)
            recode(i, 69, "correction 6");
        else if (RadicalWidth(i) > RadicalHeight(i))
            recode(i, 83, "correction 6a");
    }
    // n counts slots, and consumed radicals keep theirs. These corrections are therefore for a
    // drawing that never had a second slot, not for one whose radicals were joined until a single
    // live one remained.
    if (n == 1) {
        if (RadicalCodeIsAnyOf(1, {15, 1624}) && firstMember(1).ShapeTag().X == 551)
            recode(1, 551, "correction 7");
        if (rad(1).Code == 16 && rad(1).VariantCode == 3107)
            recode(1, 3107, "correction 8");
        // The radical must also be lower than a third of the field: in a field 300 high, less than
        // 100.
        if (rad(1).Code == 272 && rad(1).VariantCode == 3707 && 3 * RadicalHeight(1) < QuilloFieldHeight)
            recode(1, 3707, "correction 9");
    }
}

}  // namespace

const CombinationRuleSetList& BuiltCombinationRuleSets()
{
    static const CombinationRuleSetList sets{
        {ApplyCombinationRules1, ApplyCombinationRules2, ApplyCombinationRules3, ApplyCombinationRules4}};
    return sets;
}

void CombineRadicals() { RunCombinationPasses(BuiltCombinationRuleSets()); }

void RunCombinationPasses(const CombinationRuleSetList& list)
{
    CombinationContext ctx;
    // The context starts with a count of one slot, so the occupied slots must be counted before
    // the test below can tell whether there is anything to combine.
    RecountRadicals(ctx);
    RecognitionPass = 1;
    // A direct kanji or a single radical skips the passes, but the corrections at the end still
    // run.
    if (DirectKanjiResult == 0 && ctx.RadicalSlotCount > 1) {
        const auto& sets = list.sets;
        for (;;) {
            // Both flags speak for one pass only; left standing, an old join or request would keep
            // the loop going up to its limits.
            ctx.PassRequested = false;
            CombinationChanged = false;
            // An interrupted run leaves at once: RecognizedRadicalCount is not updated and no
            // correction is made. The check is repeated after each set, so a break does not wait
            // for the end of the pass.
            if (PadCheckForBreak())
                return;
            for (auto* set : sets) {
                set(ctx);
                if (PadCheckForBreak())
                    return;
            }
            ++RecognitionPass;
            // The pass number was raised just before, so it names the pass that would come next:
            // after the third pass it is 4 and a join may still start a fourth, after which it is
            // 5 and only a request can continue. With fewer than three slots a join alone starts
            // no further pass.
            if (RecognitionPass <= JoinDrivenPasses && CombinationChanged && ctx.RadicalSlotCount >= 3)
                continue;
            if (ctx.PassRequested && RecognitionPass <= RequestedPasses)
                continue;
            break;
        }
    }
    // Published before the corrections because they take their bound from RecognizedRadicalCount,
    // not from the context.
    RecognizedRadicalCount = ctx.RadicalSlotCount;
    correctAfterPasses();
    RecognizedRadicalCount = ctx.RadicalSlotCount;
}

void CorrectRadicalCodes()
{
    // The variant 1886 gives a different result for each base code, so the three walks that follow
    // test both: 137 or 99 becomes 1886, 2 becomes 3750 and 47 becomes 3749.
    const int n = RecognizedRadicalCount;
    for (int i = 1; i <= n; ++i)
        if (RadicalCodeIsAnyOf(i, {137, 99}) && rad(i).VariantCode == 1886)
            recode(i, 1886, "code correction 1");
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 2 && rad(i).VariantCode == 1886)
            recode(i, 3750, "code correction 2");
    for (int i = 1; i <= n; ++i)
        if (rad(i).Code == 47 && rad(i).VariantCode == 1886)
            recode(i, 3749, "code correction 3");
    for (int i = 1; i <= n; ++i)
        if (RadicalCodeIsAnyOf(i, {75, 306}) && firstMember(i).ShapeCode().X == 613)
            recode(i, 613, "code correction 4");
    // The counterpart of the correction above for negated codes. The result stays negative, so
    // tests for a live radical (Code > 0) still pass it over.
    for (int i = 1; i <= n; ++i)
        if (MatchNegatedRadicalCode(i, {75, 306}) && firstMember(i).ShapeCode().X == 613)
            recode(i, -613, "code correction 5");
    if (n == 1 && rad(1).Code == 628 && rad(1).VariantCode == 1878)
        recode(1, 1878, "code correction 6");
}

}  // namespace recogniser
