// Assembly set 5, run in every pass after set 4: its blocks in rule order
// with the break checks between them.

#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

#include <initializer_list>

namespace recogniser {

void ApplyAssemblyRules5()
{
    using namespace set5;
    CrossingCount = 0;
    if (ruleSet5Block1())
        return;
    if (PadCheckForBreak())
        return;
    for (void (*block)() : {ruleSet5Block2, ruleSet5Block3, ruleSet5Block4, ruleSet5Block5, ruleSet5Block6,
                            ruleSet5Block7, ruleSet5Block8, ruleSet5Block9, ruleSet5Block10, ruleSet5Block11,
                            ruleSet5Block12, ruleSet5Block13, ruleSet5Block14, ruleSet5Block15,
                            ruleSet5Block16, ruleSet5Block17, ruleSet5Block18, ruleSet5Block19}) {
        block();
        if (PadCheckForBreak())
            return;
    }
    // The two blocks on kind-54 seeds run with no break check between them.
    ruleSet5Block20();
    for (void (*block)() : {ruleSet5Block21, ruleSet5Block22, ruleSet5Block23, ruleSet5Block24, ruleSet5Block25,
                            ruleSet5Block26, ruleSet5Block27, ruleSet5Block28, ruleSet5Block29, ruleSet5Block30,
                            ruleSet5Block31, ruleSet5Block32, ruleSet5Block33, ruleSet5Block34, ruleSet5Block35,
                            ruleSet5Block36, ruleSet5Block37, ruleSet5Block38,
                            ruleSet5Block39}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
