// Assembly set 8, the last set of every pass: a chain of blocks, each
// followed by a break check. Most of its rules re-kind one element on
// trial, which keeps the pass loop going until a reading leads somewhere.

#include "recogniser/assembly/set8/AssemblyRuleSet8Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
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
          ruleSet8Block31, ruleSet8Block32, ruleSet8Block33, ruleSet8Block34, ruleSet8Block35, ruleSet8Block36,
          ruleSet8Block37, ruleSet8Block38, ruleSet8Block39, ruleSet8Block40, ruleSet8Block41, ruleSet8Block42,
          ruleSet8Block43, ruleSet8Block44, ruleSet8Block45, ruleSet8Block46, ruleSet8Block47, ruleSet8Block48,
          ruleSet8Block49, ruleSet8Block50, ruleSet8Block51, ruleSet8Block52, ruleSet8Block53, ruleSet8Block54,
          ruleSet8Block55, ruleSet8Block56, ruleSet8Block57, ruleSet8Block58, ruleSet8Block59, ruleSet8Block60,
          ruleSet8Block61, ruleSet8Block62, ruleSet8Block63, ruleSet8Block64, ruleSet8Block65, ruleSet8Block66,
          ruleSet8Block67, ruleSet8Block68, ruleSet8Block69}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
