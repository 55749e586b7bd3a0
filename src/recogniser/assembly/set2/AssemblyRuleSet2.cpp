// Assembly set 2, run right after set 1 in every pass: its blocks in rule
// order with the break checks between them.
//
// Blocks 1 to 40: many-stroke frames on a spine, joined strokes, stacked
// strokes and left-falling joins, enclosed boxes, dot rows, falling pairs,
// dotted crosses, kind-66 frames, legs under a horizontal and ordered
// stroke groups.

#include "recogniser/assembly/set2/AssemblyRuleSet2Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"

namespace recogniser {

void ApplyAssemblyRules2()
{
    using namespace set2;
    // Blocks 5, 7, 9, 21, 33 and 37 hold two walks each, with one break
    // check after both.
    for (void (*block)() :
         {ruleSet2Block1,  ruleSet2Block2,  ruleSet2Block3,  ruleSet2Block4,  ruleSet2Block5,  ruleSet2Block6,
          ruleSet2Block7,  ruleSet2Block8,  ruleSet2Block9,  ruleSet2Block10, ruleSet2Block11, ruleSet2Block12,
          ruleSet2Block13, ruleSet2Block14, ruleSet2Block15, ruleSet2Block16, ruleSet2Block17, ruleSet2Block18,
          ruleSet2Block19, ruleSet2Block20, ruleSet2Block21, ruleSet2Block22, ruleSet2Block23, ruleSet2Block24,
          ruleSet2Block25, ruleSet2Block26, ruleSet2Block27, ruleSet2Block28, ruleSet2Block29, ruleSet2Block30,
          ruleSet2Block31, ruleSet2Block32, ruleSet2Block33, ruleSet2Block34, ruleSet2Block35, ruleSet2Block36,
          ruleSet2Block37, ruleSet2Block38, ruleSet2Block39, ruleSet2Block40}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
