// Assembly set 1, the first set of every pass: its blocks in rule order with
// the break checks between them.
//
// Built so far: block 1 (macro completions). Blocks 2 to 82 (re-kindings,
// many-stroke radicals, joins, kana shapes and the closing blocks) are not
// written yet; their places are marked below and the pass runs without them.

#include "recogniser/AssemblyRuleSet1Blocks.h"
#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

void ApplyAssemblyRules1()
{
    CrossingCount = 0;
    set1::ruleSet1Block1();
    // No break check after block 1: block 2 follows at once.
    // Blocks 2 to 82: not written yet.
}

}  // namespace recogniser
