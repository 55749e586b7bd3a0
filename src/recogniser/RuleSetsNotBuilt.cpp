// The rule sets that are not written yet. Each is an empty procedure so the
// drivers run their passes as they will with the rules; whoever writes a
// set deletes its procedure here and gives the set its own source file
// (RuleSet3.cpp, CombinationSet1Blocks1To80.cpp ...).

#include "recogniser/AssemblyRuleSet6Halves.h"
#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/CombinationRuleSets.h"

namespace recogniser {

// Assembly set 6, first half: not built yet.
bool ruleSet6FirstHalf() { return true; }
// Assembly set 6, second half: not built yet.
bool ruleSet6SecondHalf() { return true; }
// Assembly set 7: not built yet.
void ApplyAssemblyRules7() {}
// Assembly set 8: not built yet.
void ApplyAssemblyRules8() {}

// Combination set 1: not built yet.
void ApplyCombinationRules1(CombinationContext&) {}
// Combination set 4: not built yet.
void ApplyCombinationRules4(CombinationContext&) {}

}  // namespace recogniser
