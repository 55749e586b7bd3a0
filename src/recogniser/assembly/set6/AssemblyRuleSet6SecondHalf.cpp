// Assembly set 6, second half: blocks 29 to 109 in rule order, each but the
// last followed by a break check.

#include "recogniser/assembly/set6/AssemblyRuleSet6Halves.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6SecondHalfBlocks.h"
#include "recogniser/PadServices.h"

namespace recogniser {

// Runs the closing 81 blocks of the set through a table of plain functions. The blocks take no
// arguments and return nothing, so one block's result reaches the next only through shared
// recogniser state such as the pad elements, their kinds and tags, and the radical list. The
// result tells the caller whether the run reached its end, not whether a rule matched.
bool ruleSet6SecondHalf()
{
    using namespace set6b;
    // Order matters because blocks re-kind and merge elements: block 103 can merge two strokes
    // into kind 57, which block 108 then accepts as a seed, while a kind 51 made in block 108
    // comes too late for blocks 104 to 106 in this pass.
    for (void (*block)() : {ruleSet6Block29, ruleSet6Block30, ruleSet6Block31, ruleSet6Block32, ruleSet6Block33,
                            ruleSet6Block34, ruleSet6Block35, ruleSet6Block36, ruleSet6Block37, ruleSet6Block38, ruleSet6Block39, ruleSet6Block40,
                            ruleSet6Block41, ruleSet6Block42, ruleSet6Block43, ruleSet6Block44,
                            ruleSet6Block45, ruleSet6Block46, ruleSet6Block47, ruleSet6Block48, ruleSet6Block49,
                            ruleSet6Block50, ruleSet6Block51, ruleSet6Block52, ruleSet6Block53,
                            ruleSet6Block54, ruleSet6Block55, ruleSet6Block56, ruleSet6Block57,
                            ruleSet6Block58, ruleSet6Block59, ruleSet6Block60, ruleSet6Block61,
                            ruleSet6Block62, ruleSet6Block63, ruleSet6Block64,
                            ruleSet6Block65, ruleSet6Block66, ruleSet6Block67, ruleSet6Block68,
                            ruleSet6Block69, ruleSet6Block70, ruleSet6Block71, ruleSet6Block72,
                            ruleSet6Block73, ruleSet6Block74, ruleSet6Block75, ruleSet6Block76,
                            ruleSet6Block77, ruleSet6Block78, ruleSet6Block79, ruleSet6Block80,
                            ruleSet6Block81, ruleSet6Block82, ruleSet6Block83, ruleSet6Block84,
                            ruleSet6Block85, ruleSet6Block86, ruleSet6Block87, ruleSet6Block88,
                            ruleSet6Block89, ruleSet6Block90, ruleSet6Block91, ruleSet6Block92,
                            ruleSet6Block93, ruleSet6Block94, ruleSet6Block95, ruleSet6Block96,
                            ruleSet6Block97, ruleSet6Block98, ruleSet6Block99, ruleSet6Block100,
                            ruleSet6Block101, ruleSet6Block102, ruleSet6Block103, ruleSet6Block104,
                            ruleSet6Block105, ruleSet6Block106, ruleSet6Block107, ruleSet6Block108}) {
        block();
        // A break is noticed only between blocks, and whatever earlier blocks changed stays, as
        // nothing is rolled back here.
        if (PadCheckForBreak())
            return false;
    }
    // Its second walk reads the radical list, so it must follow the blocks that add records.
    ruleSet6Block109();   // the last block: no break check follows
    return true;
}

}  // namespace recogniser
