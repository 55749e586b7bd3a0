// Assembly set 4, the fourth set of every pass: sixteen blocks, each a walk
// over the elements followed by a break check. The set merges no strokes;
// its rules add radicals (one rule re-kinds a cross of strokes directly).

#include "recogniser/assembly/set4/AssemblyRuleSet4Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"

namespace recogniser {

void ApplyAssemblyRules4()
{
    using namespace set4;
    for (void (*block)() : {ruleSet4Block1, ruleSet4Block2, ruleSet4Block3, ruleSet4Block4, ruleSet4Block5,
                            ruleSet4Block6, ruleSet4Block7, ruleSet4Block8, ruleSet4Block9, ruleSet4Block10,
                            ruleSet4Block11, ruleSet4Block12, ruleSet4Block13, ruleSet4Block14, ruleSet4Block15,
                            ruleSet4Block16}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
