// Assembly set 7, a fallback of every pass outside sequence mode: it works
// only while nothing has changed in the pass, and stops at its stop points
// once it has changed something itself.

#include "recogniser/AssemblyRuleSet7Blocks.h"
#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"

namespace recogniser {

namespace set7 {

bool PassAlreadyChanged()
{
    if (!AssemblyChanged)
        return false;
    AssemblyChanged = false;
    for (int i = 1; i <= PadElementCount; ++i)
        if (PadElements[i].PassStamp == RecognitionPass && PadElements[i].Kind != KindAbsorbed)
            AssemblyChanged = true;
    return AssemblyChanged;
}

}  // namespace set7

void ApplyAssemblyRules7()
{
    using namespace set7;
    CrossingCount = 0;
    if (PassAlreadyChanged())
        return;
    for (void (*block)() :
         {ruleSet7Block1, ruleSet7Block2, ruleSet7Block3, ruleSet7Block4, ruleSet7Block5, ruleSet7Block6}) {
        block();
        if (PadCheckForBreak())
            return;
    }
    // Blocks 7 to 70 are not built yet (the stop points follow blocks 7,
    // 16 and 58).
}

}  // namespace recogniser
