// Assembly set 3, the third set of every pass: its 26 blocks in rule order,
// each followed by a break check.

#include "recogniser/assembly/set3/AssemblyRuleSet3Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

void ApplyAssemblyRules3()
{
    CrossingCount = 0;
    using namespace set3;
    for (void (*block)() : {ruleSet3Block1, ruleSet3Block2, ruleSet3Block3, ruleSet3Block4, ruleSet3Block5,
                            ruleSet3Block6, ruleSet3Block7, ruleSet3Block8, ruleSet3Block9, ruleSet3Block10,
                            ruleSet3Block11, ruleSet3Block12, ruleSet3Block13, ruleSet3Block14, ruleSet3Block15,
                            ruleSet3Block16, ruleSet3Block17, ruleSet3Block18, ruleSet3Block19, ruleSet3Block20,
                            ruleSet3Block21, ruleSet3Block22, ruleSet3Block23, ruleSet3Block24, ruleSet3Block25,
                            ruleSet3Block26}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
