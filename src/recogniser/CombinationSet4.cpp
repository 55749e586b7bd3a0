// Combination set 4, the last set of every combination pass.

#include "recogniser/CombinationRuleSets.h"
#include "recogniser/CombinationSet4Parts.h"

namespace recogniser {

void ApplyCombinationRules4(CombinationContext& ctx)
{
    if (!RunCombinationSet4Blocks1To92(ctx))
        return;
    RunCombinationSet4Blocks93To268(ctx);
}

}  // namespace recogniser
