// Assembly rule set 6: the first half's blocks, then the second half's; a
// break in the first half ends the set.

#include "recogniser/assembly/set6/AssemblyRuleSet6Halves.h"
#include "recogniser/assembly/AssemblyRuleSets.h"

namespace recogniser {

void ApplyAssemblyRules6()
{
    if (!ruleSet6FirstHalf())
        return;
    ruleSet6SecondHalf();
}

}  // namespace recogniser
