// Combination set 4, blocks 1 to 92: the blocks in rule order, each
// followed by the recount and the break check, except blocks 78, 83, 84, 88
// and 91, which run straight into the next one (a radical made in block 78
// stays out of block 79's searches until the recount after it).

#include "recogniser/combination/set4/CombinationSet4Blocks.h"
#include "recogniser/combination/set4/CombinationSet4Parts.h"
#include "recogniser/PadServices.h"

namespace recogniser {

// Runs the first 92 blocks of the set in one fixed order over a shared context and gives up as
// soon as a break is reported. The order is part of the rules, because a block works on the codes
// that earlier blocks left behind: block 58 can make a 3126, which block 59 then takes as its
// seed, and block 56 can make a 93 for block 70. True means that the whole run finished without a
// reported break. False means that one was reported, and nothing here undoes the joins made up to
// that point.
bool RunCombinationSet4Blocks1To92(CombinationContext& ctx)
{
    using namespace cset4;
    // Ties a block to its recount and break check, so that the list below cannot forget either.
    // The five blocks called directly skip both.
    const auto after = [&](void (*block)(CombinationContext&)) {
        block(ctx);
        // The recount comes before the check, so that the slot count fits what the block has just
        // left even when the run stops here.
        CountRadicalSlots(ctx);
        // The sense is turned round: a reported break gives false, which makes the caller below
        // return before the next block starts.
        return !PadCheckForBreak();
    };
    if (!after(combinationSet4Block1))
        return false;
    if (!after(combinationSet4Block2))
        return false;
    if (!after(combinationSet4Block3))
        return false;
    if (!after(combinationSet4Block4))
        return false;
    if (!after(combinationSet4Block5))
        return false;
    if (!after(combinationSet4Block6))
        return false;
    if (!after(combinationSet4Block7))
        return false;
    if (!after(combinationSet4Block8))
        return false;
    if (!after(combinationSet4Block9))
        return false;
    if (!after(combinationSet4Block10))
        return false;
    if (!after(combinationSet4Block11))
        return false;
    if (!after(combinationSet4Block12))
        return false;
    if (!after(combinationSet4Block13))
        return false;
    if (!after(combinationSet4Block14))
        return false;
    if (!after(combinationSet4Block15))
        return false;
    if (!after(combinationSet4Block16))
        return false;
    if (!after(combinationSet4Block17))
        return false;
    if (!after(combinationSet4Block18))
        return false;
    if (!after(combinationSet4Block19))
        return false;
    if (!after(combinationSet4Block20))
        return false;
    if (!after(combinationSet4Block21))
        return false;
    if (!after(combinationSet4Block22))
        return false;
    if (!after(combinationSet4Block23))
        return false;
    if (!after(combinationSet4Block24))
        return false;
    if (!after(combinationSet4Block25))
        return false;
    if (!after(combinationSet4Block26))
        return false;
    if (!after(combinationSet4Block27))
        return false;
    if (!after(combinationSet4Block28))
        return false;
    if (!after(combinationSet4Block29))
        return false;
    if (!after(combinationSet4Block30))
        return false;
    if (!after(combinationSet4Block31))
        return false;
    if (!after(combinationSet4Block32))
        return false;
    if (!after(combinationSet4Block33))
        return false;
    if (!after(combinationSet4Block34))
        return false;
    if (!after(combinationSet4Block35))
        return false;
    if (!after(combinationSet4Block36))
        return false;
    if (!after(combinationSet4Block37))
        return false;
    if (!after(combinationSet4Block38))
        return false;
    if (!after(combinationSet4Block39))
        return false;
    if (!after(combinationSet4Block40))
        return false;
    if (!after(combinationSet4Block41))
        return false;
    if (!after(combinationSet4Block42))
        return false;
    if (!after(combinationSet4Block43))
        return false;
    if (!after(combinationSet4Block44))
        return false;
    if (!after(combinationSet4Block45))
        return false;
    if (!after(combinationSet4Block46))
        return false;
    if (!after(combinationSet4Block47))
        return false;
    if (!after(combinationSet4Block48))
        return false;
    if (!after(combinationSet4Block49))
        return false;
    if (!after(combinationSet4Block50))
        return false;
    if (!after(combinationSet4Block51))
        return false;
    if (!after(combinationSet4Block52))
        return false;
    if (!after(combinationSet4Block53))
        return false;
    if (!after(combinationSet4Block54))
        return false;
    if (!after(combinationSet4Block55))
        return false;
    // Has to follow block 55. Both take 175 and 907 as seeds, and block 56 gets only those that
    // were not joined into a 913 or 1024.
    if (!after(combinationSet4Block56))
        return false;
    if (!after(combinationSet4Block57))
        return false;
    if (!after(combinationSet4Block58))
        return false;
    if (!after(combinationSet4Block59))
        return false;
    if (!after(combinationSet4Block60))
        return false;
    if (!after(combinationSet4Block61))
        return false;
    if (!after(combinationSet4Block62))
        return false;
    if (!after(combinationSet4Block63))
        return false;
    if (!after(combinationSet4Block64))
        return false;
    if (!after(combinationSet4Block65))
        return false;
    if (!after(combinationSet4Block66))
        return false;
    if (!after(combinationSet4Block67))
        return false;
    if (!after(combinationSet4Block68))
        return false;
    if (!after(combinationSet4Block69))
        return false;
    if (!after(combinationSet4Block70))
        return false;
    if (!after(combinationSet4Block71))
        return false;
    if (!after(combinationSet4Block72))
        return false;
    if (!after(combinationSet4Block73))
        return false;
    if (!after(combinationSet4Block74))
        return false;
    if (!after(combinationSet4Block75))
        return false;
    if (!after(combinationSet4Block76))
        return false;
    if (!after(combinationSet4Block77))
        return false;
    // No break check follows either, so block 79 runs even if a break is already waiting; the
    // check after it picks that up.
    combinationSet4Block78(ctx);
    if (!after(combinationSet4Block79))
        return false;
    if (!after(combinationSet4Block80))
        return false;
    if (!after(combinationSet4Block81))
        return false;
    if (!after(combinationSet4Block82))
        return false;
    // Blocks 83, 84 and 85 share one recount and one check, both after 85. Until then the latest
    // recount is the one made after block 82.
    combinationSet4Block83(ctx);
    combinationSet4Block84(ctx);
    if (!after(combinationSet4Block85))
        return false;
    if (!after(combinationSet4Block86))
        return false;
    if (!after(combinationSet4Block87))
        return false;
    // Block 88 can make a 167 out of an 83 and a 43. Block 89 looks for none of these three codes,
    // so the later recount does not matter to its choice.
    combinationSet4Block88(ctx);
    if (!after(combinationSet4Block89))
        return false;
    if (!after(combinationSet4Block90))
        return false;
    // Block 91 joins a 2140 with an 81 below it. It has to follow block 90, which needs the same
    // two as part of a join of four.
    combinationSet4Block91(ctx);
    if (!after(combinationSet4Block92))
        return false;
    // Reached only when none of the checks, the one after block 92 included, reported a break.
    return true;
}

}  // namespace recogniser
