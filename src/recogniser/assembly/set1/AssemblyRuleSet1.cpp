// Assembly set 1, the first set of every pass: its blocks in rule order with
// the break checks between them.
//
// Blocks 1 to 82: macro completions, re-kindings of single strokes, the
// two-legged frame, many-stroke radicals, hook, corner, loop and end joins,
// box bottoms, stroke groups, the end-joint chains, kana shapes and the
// closing radicals.

#include "recogniser/assembly/set1/AssemblyRuleSet1Blocks.h"
#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/PadServices.h"
#include "recogniser/RecogniserState.h"

#include <initializer_list>

namespace recogniser {

void ApplyAssemblyRules1()
{
    CrossingCount = 0;
    using namespace set1;
    // Some blocks run straight into the next one without a break check.
    ruleSet1Block1();
    ruleSet1Block2();
    ruleSet1Block3();
    if (PadCheckForBreak())
        return;
    ruleSet1Block4();
    ruleSet1Block5();
    if (PadCheckForBreak())
        return;
    ruleSet1Block6();
    if (PadCheckForBreak())
        return;
    ruleSet1Block7();
    if (PadCheckForBreak())
        return;
    ruleSet1Block8();
    if (PadCheckForBreak())
        return;
    ruleSet1Block9();
    ruleSet1Block10();
    if (PadCheckForBreak())
        return;
    ruleSet1Block11();
    if (PadCheckForBreak())
        return;
    ruleSet1Block12();
    ruleSet1Block13();
    if (PadCheckForBreak())
        return;
    for (void (*block)() : {ruleSet1Block14, ruleSet1Block15, ruleSet1Block16, ruleSet1Block17, ruleSet1Block18,
                            ruleSet1Block19, ruleSet1Block20, ruleSet1Block21, ruleSet1Block22, ruleSet1Block23,
                            ruleSet1Block24, ruleSet1Block25, ruleSet1Block26, ruleSet1Block27, ruleSet1Block28,
                            ruleSet1Block29, ruleSet1Block30, ruleSet1Block31, ruleSet1Block32, ruleSet1Block33,
                            ruleSet1Block34, ruleSet1Block35, ruleSet1Block36, ruleSet1Block37, ruleSet1Block38}) {
        block();
        if (PadCheckForBreak())
            return;
    }
    ruleSet1Block39();
    for (void (*block)() : {ruleSet1Block40, ruleSet1Block41, ruleSet1Block42, ruleSet1Block43, ruleSet1Block44,
                            ruleSet1Block45, ruleSet1Block46, ruleSet1Block47, ruleSet1Block48, ruleSet1Block49,
                            ruleSet1Block50, ruleSet1Block51, ruleSet1Block52, ruleSet1Block53, ruleSet1Block54,
                            ruleSet1Block55, ruleSet1Block56, ruleSet1Block57, ruleSet1Block58, ruleSet1Block59,
                            ruleSet1Block60, ruleSet1Block61, ruleSet1Block62, ruleSet1Block63, ruleSet1Block64,
                            ruleSet1Block65, ruleSet1Block66, ruleSet1Block67, ruleSet1Block68, ruleSet1Block69,
                            ruleSet1Block70, ruleSet1Block71, ruleSet1Block72, ruleSet1Block73, ruleSet1Block74,
                            ruleSet1Block75, ruleSet1Block76, ruleSet1Block77, ruleSet1Block78, ruleSet1Block79,
                            ruleSet1Block80, ruleSet1Block81, ruleSet1Block82}) {
        block();
        if (PadCheckForBreak())
            return;
    }
}

}  // namespace recogniser
