// Combination set 4, the last set of every combination pass.

#include "recogniser/combination/CombinationRuleSets.h"
#include "recogniser/combination/set4/CombinationSet4Parts.h"

namespace recogniser {

void ApplyCombinationRules4(CombinationContext& ctx)
{
    if (!RunCombinationSet4Blocks1To92(ctx))
        return;
    RunCombinationSet4Blocks93To268(ctx);
}

}  // namespace recogniser
