// Assembly set 6, first half: its blocks in rule order with a break check
// after each; the second half runs only when no check answered yes.

#include "recogniser/assembly/set6/AssemblyRuleSet6FirstHalfBlocks.h"
#include "recogniser/assembly/set6/AssemblyRuleSet6Halves.h"
#include "recogniser/PadServices.h"

#include <initializer_list>

namespace recogniser {

bool ruleSet6FirstHalf()
{
    using namespace set6first;
    // Unlike the other sets this one leaves CrossingCount as it found it.
    for (void (*block)() : {ruleSet6Block1, ruleSet6Block2, ruleSet6Block3, ruleSet6Block4, ruleSet6Block5,
                            ruleSet6Block6, ruleSet6Block7, ruleSet6Block8, ruleSet6Block9, ruleSet6Block10,
                            ruleSet6Block11, ruleSet6Block12, ruleSet6Block13, ruleSet6Block14, ruleSet6Block15,
                            ruleSet6Block16, ruleSet6Block17, ruleSet6Block18, ruleSet6Block19, ruleSet6Block20,
                            ruleSet6Block21, ruleSet6Block22, ruleSet6Block23, ruleSet6Block24, ruleSet6Block25,
                            ruleSet6Block26, ruleSet6Block27, ruleSet6Block28}) {
        block();
        if (PadCheckForBreak())
            return false;
    }
    return true;
}

}  // namespace recogniser
