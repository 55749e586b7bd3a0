// Assembly set 7, a fallback of every pass outside sequence mode: it works
// only while nothing has changed in the pass, and stops at its stop points
// once it has changed something itself.

#include "recogniser/assembly/set7/AssemblyRuleSet7Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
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
    // Blocks 1 to 70 with a break check after each; the set stops after the
    // checks of blocks 7, 16 and 58 once it has changed something itself.
    using Block = void (*)();
    static constexpr Block blocks[] = {
        ruleSet7Block1,  ruleSet7Block2,  ruleSet7Block3,  ruleSet7Block4,  ruleSet7Block5,  ruleSet7Block6,
        ruleSet7Block7,  ruleSet7Block8,  ruleSet7Block9,  ruleSet7Block10, ruleSet7Block11, ruleSet7Block12,
        ruleSet7Block13, ruleSet7Block14, ruleSet7Block15, ruleSet7Block16, ruleSet7Block17, ruleSet7Block18,
        ruleSet7Block19, ruleSet7Block20, ruleSet7Block21, ruleSet7Block22, ruleSet7Block23, ruleSet7Block24,
        ruleSet7Block25, ruleSet7Block26, ruleSet7Block27, ruleSet7Block28, ruleSet7Block29, ruleSet7Block30,
        ruleSet7Block31, ruleSet7Block32, ruleSet7Block33, ruleSet7Block34, ruleSet7Block35, ruleSet7Block36,
        ruleSet7Block37, ruleSet7Block38, ruleSet7Block39, ruleSet7Block40, ruleSet7Block41, ruleSet7Block42,
        ruleSet7Block43, ruleSet7Block44, ruleSet7Block45, ruleSet7Block46, ruleSet7Block47, ruleSet7Block48,
        ruleSet7Block49, ruleSet7Block50, ruleSet7Block51, ruleSet7Block52, ruleSet7Block53, ruleSet7Block54,
        ruleSet7Block55, ruleSet7Block56, ruleSet7Block57, ruleSet7Block58, ruleSet7Block59, ruleSet7Block60,
        ruleSet7Block61, ruleSet7Block62, ruleSet7Block63, ruleSet7Block64, ruleSet7Block65, ruleSet7Block66,
        ruleSet7Block67, ruleSet7Block68, ruleSet7Block69, ruleSet7Block70,
    };
    int number = 0;
    for (Block block : blocks) {
        ++number;
        block();
        if (PadCheckForBreak())
            return;
        if ((number == 7 || number == 16 || number == 58) && AssemblyChanged)
            return;
    }
}

}  // namespace recogniser
