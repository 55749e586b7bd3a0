// Combination set 1: the first combination set of every pass. A fixed chain
// of blocks; most are followed by a recount and a break check, a run of them
// follows one another directly with the old slot count.

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set1/CombinationSet1Blocks.h"
#include "recogniser/PadServices.h"

namespace recogniser {

namespace {

using namespace cset1;

// One link of the chain: a block and what the loop does once it is done. The two flags are
// separate because the table uses three pairings: both set, neither set, and a break check alone
// after block 50.
struct Step {
    // A block returns nothing, so the loop cannot tell whether it joined anything. What follows a
    // block is therefore fixed by its entry, not by its outcome.
    void (*block)(CombinationContext&);
    // When false, the next block starts with the slot count this one had, even if joins have
    // changed radicals in the meantime. Blocks in such a run have to test the radicals themselves,
    // as the count does not show what was taken.
    bool recount;      // RecountRadicals after the block
    // When false, a break request goes unnoticed until the next step that has this flag set, so a
    // long run of false entries is also the longest stretch that cannot be cut short.
    bool breakCheck;   // then PadCheckForBreak
};

// The order of the entries is the order of the rules: a radical that an early block joins is gone
// for the later ones. Block 106, for example, can use up a 509 before block 107 looks for one as
// its seed. The longest run on one count goes from the recount after block 4 to the one after
// block 29, 25 blocks in all; the next goes from there to the recount after block 49, 20 blocks. A
// new block does nothing until it has an entry here, and its place and flags decide what its
// neighbours see.
constexpr Step Steps[] = {
    {combinationSet1Block1, true, true},
    {combinationSet1Block2, true, true},
    {combinationSet1Block3, true, true},
    {combinationSet1Block4, true, true},
    // Blocks 5 to 28 follow one another with the old slot count.
    {combinationSet1Block5, false, false},
    {combinationSet1Block6, false, false},
    {combinationSet1Block7, false, false},
    {combinationSet1Block8, false, false},
    {combinationSet1Block9, false, false},
    {combinationSet1Block10, false, false},
    {combinationSet1Block11, false, false},
    {combinationSet1Block12, false, false},
    {combinationSet1Block13, false, false},
    {combinationSet1Block14, false, false},
    {combinationSet1Block15, false, false},
    {combinationSet1Block16, false, false},
    {combinationSet1Block17, false, false},
    {combinationSet1Block18, false, false},
    {combinationSet1Block19, false, false},
    {combinationSet1Block20, false, false},
    {combinationSet1Block21, false, false},
    {combinationSet1Block22, false, false},
    {combinationSet1Block23, false, false},
    {combinationSet1Block24, false, false},
    {combinationSet1Block25, false, false},
    {combinationSet1Block26, false, false},
    {combinationSet1Block27, false, false},
    {combinationSet1Block28, false, false},
    {combinationSet1Block29, true, true},
    // Blocks 30 to 48 follow one another with the old slot count.
    {combinationSet1Block30, false, false},
    {combinationSet1Block31, false, false},
    {combinationSet1Block32, false, false},
    {combinationSet1Block33, false, false},
    {combinationSet1Block34, false, false},
    {combinationSet1Block35, false, false},
    {combinationSet1Block36, false, false},
    {combinationSet1Block37, false, false},
    {combinationSet1Block38, false, false},
    {combinationSet1Block39, false, false},
    {combinationSet1Block40, false, false},
    {combinationSet1Block41, false, false},
    {combinationSet1Block42, false, false},
    {combinationSet1Block43, false, false},
    {combinationSet1Block44, false, false},
    {combinationSet1Block45, false, false},
    {combinationSet1Block46, false, false},
    {combinationSet1Block47, false, false},
    {combinationSet1Block48, false, false},
    {combinationSet1Block49, true, true},
    // After block 50 a break check without a recount.
    {combinationSet1Block50, false, true},
    {combinationSet1Block51, true, true},
    {combinationSet1Block52, true, true},
    {combinationSet1Block53, true, true},
    {combinationSet1Block54, true, true},
    {combinationSet1Block55, true, true},
    {combinationSet1Block56, false, false},
    {combinationSet1Block57, false, false},
    {combinationSet1Block58, true, true},
    {combinationSet1Block59, true, true},
    {combinationSet1Block60, true, true},
    {combinationSet1Block61, true, true},
    {combinationSet1Block62, false, false},
    {combinationSet1Block63, false, false},
    {combinationSet1Block64, true, true},
    {combinationSet1Block65, true, true},
    {combinationSet1Block66, true, true},
    {combinationSet1Block67, true, true},
    {combinationSet1Block68, true, true},
    {combinationSet1Block69, true, true},
    {combinationSet1Block70, true, true},
    {combinationSet1Block71, true, true},
    {combinationSet1Block72, true, true},
    {combinationSet1Block73, true, true},
    {combinationSet1Block74, true, true},
    {combinationSet1Block75, false, false},
    {combinationSet1Block76, true, true},
    {combinationSet1Block77, true, true},
    {combinationSet1Block78, false, false},
    {combinationSet1Block79, true, true},
    {combinationSet1Block80, true, true},
    {combinationSet1Block81, true, true},
    {combinationSet1Block82, true, true},
    {combinationSet1Block83, true, true},
    {combinationSet1Block84, true, true},
    {combinationSet1Block85, true, true},
    {combinationSet1Block86, true, true},
    {combinationSet1Block87, true, true},
    {combinationSet1Block88, true, true},
    {combinationSet1Block89, false, false},
    {combinationSet1Block90, true, true},
    {combinationSet1Block91, true, true},
    {combinationSet1Block92, true, true},
    {combinationSet1Block93, true, true},
    {combinationSet1Block94, true, true},
    {combinationSet1Block95, true, true},
    {combinationSet1Block96, true, true},
    {combinationSet1Block97, true, true},
    {combinationSet1Block98, true, true},
    {combinationSet1Block99, true, true},
    {combinationSet1Block100, true, true},
    {combinationSet1Block101, true, true},
    {combinationSet1Block102, false, false},
    {combinationSet1Block103, true, true},
    {combinationSet1Block104, true, true},
    {combinationSet1Block105, true, true},
    {combinationSet1Block106, true, true},
    {combinationSet1Block107, false, false},
    {combinationSet1Block108, true, true},
    // Block 109 is followed directly by block 110.
    {combinationSet1Block109, false, false},
    {combinationSet1Block110, true, true},
    {combinationSet1Block111, true, true},
    {combinationSet1Block112, true, true},
    {combinationSet1Block113, true, true},
    {combinationSet1Block114, true, true},
    // The second half: the recount after block 114 is followed by its break check.
    {combinationSet1Block115, true, true},
    {combinationSet1Block116, true, true},
    {combinationSet1Block117, true, true},
    {combinationSet1Block118, true, true},
    {combinationSet1Block119, false, false},
    {combinationSet1Block120, true, true},
    {combinationSet1Block121, true, true},
    {combinationSet1Block122, true, true},
    {combinationSet1Block123, true, true},
    {combinationSet1Block124, true, true},
    {combinationSet1Block125, true, true},
    {combinationSet1Block126, true, true},
    {combinationSet1Block127, true, true},
    {combinationSet1Block128, true, true},
    {combinationSet1Block129, true, true},
    {combinationSet1Block130, true, true},
    {combinationSet1Block131, true, true},
    {combinationSet1Block132, true, true},
    {combinationSet1Block133, true, true},
    {combinationSet1Block134, true, true},
    {combinationSet1Block135, true, true},
    {combinationSet1Block136, true, true},
    {combinationSet1Block137, true, true},
    {combinationSet1Block138, false, false},
    {combinationSet1Block139, false, false},
    {combinationSet1Block140, false, false},
    {combinationSet1Block141, false, false},
    {combinationSet1Block142, true, true},
    {combinationSet1Block143, true, true},
    {combinationSet1Block144, true, true},
    {combinationSet1Block145, true, true},
    {combinationSet1Block146, true, true},
    {combinationSet1Block147, true, true},
    {combinationSet1Block148, false, false},
    {combinationSet1Block149, true, true},
    {combinationSet1Block150, true, true},
    {combinationSet1Block151, true, true},
    {combinationSet1Block152, true, true},
    {combinationSet1Block153, true, true},
    {combinationSet1Block154, true, true},
    {combinationSet1Block155, true, true},
    {combinationSet1Block156, true, true},
    {combinationSet1Block157, true, true},
    {combinationSet1Block158, true, true},
    {combinationSet1Block159, true, true},
    {combinationSet1Block160, false, false},
    {combinationSet1Block161, true, true},
    {combinationSet1Block162, true, true},
    {combinationSet1Block163, true, true},
    {combinationSet1Block164, true, true},
    {combinationSet1Block165, true, true},
    {combinationSet1Block166, true, true},
    {combinationSet1Block167, true, true},
    {combinationSet1Block168, true, true},
    {combinationSet1Block169, true, true},
    {combinationSet1Block170, true, true},
    {combinationSet1Block171, true, true},
    {combinationSet1Block172, true, true},
    {combinationSet1Block173, true, true},
    {combinationSet1Block174, true, true},
    {combinationSet1Block175, true, true},
    {combinationSet1Block176, true, true},
    // After block 176 the last recount and break check; the set ends either way.
};

}  // namespace

// Runs the chain once from the first entry, keeping no position between calls: after a break the
// next call starts again at block 1. The caller gets no return value, so it cannot learn from this
// function whether the chain was cut short. Joins made before a break are not undone here.
void ApplyCombinationRules1(CombinationContext& ctx)
{
    // Cleared once for the whole run, before the first block, and not between blocks, so whatever
    // is counted during one block is still there for the next. The counter is not part of ctx, so
    // a caller that hands in a fresh context does not reset it by doing so.
    CrossingCount = 0;
    // The array order is the running order, and nothing in the loop skips a step: a block is
    // either run or lies behind a break.
    for (const Step& step : Steps) {
        // The block works on the same ctx as the blocks before it, so it sees their joins at once,
        // whatever the flags say about the count.
        step.block(ctx);
        // The recount comes before the break check, so that leaving at a step with both flags set
        // hands back a context whose count already takes in the block just run. Block 50 is the
        // exception: a break there leaves with the count made after block 49, and without a break
        // block 51 still starts on that count.
        if (step.recount)
            RecountRadicals(ctx);
        // The flag is tested first, so PadCheckForBreak is not called at all after unmarked steps.
        // That matters if the call does more than answer, and it keeps runs such as blocks 5 to 28
        // whole: they are either all run or not begun.
        if (step.breakCheck && PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
