// Assembly set 8, the last set of every pass: a chain of blocks, each
// followed by a break check. Most of its rules re-kind one element on
// trial, which keeps the pass loop going until a reading leads somewhere.

#include "recogniser/AssemblyRuleSet8Blocks.h"
#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"

namespace recogniser {

void ApplyAssemblyRules8()
{
    using namespace set8;
    for (void (*block)() :
         {ruleSet8Block1,  ruleSet8Block2,  ruleSet8Block3,  ruleSet8Block4,  ruleSet8Block5,  ruleSet8Block6,
          ruleSet8Block7,  ruleSet8Block8,  ruleSet8Block9,  ruleSet8Block10, ruleSet8Block11, ruleSet8Block12,
          ruleSet8Block13, ruleSet8Block14, ruleSet8Block15, ruleSet8Block16, ruleSet8Block17, ruleSet8Block18,
          ruleSet8Block19, ruleSet8Block20, ruleSet8Block21, ruleSet8Block22, ruleSet8Block23, ruleSet8Block24,
          ruleSet8Block25, ruleSet8Block26, ruleSet8Block27, ruleSet8Block28, ruleSet8Block29, ruleSet8Block30,
          ruleSet8Block31, ruleSet8Block32, ruleSet8Block33, ruleSet8Block34}) {
        block();
        if (PadCheckForBreak())
            return;
    }
    // Blocks 35 to 69 (the second half of the set) are not built yet.
}

}  // namespace recogniser
