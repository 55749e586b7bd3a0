// The rule sets that are not written yet. Each is an empty procedure so the
// drivers run their passes as they will with the rules; whoever writes a
// set deletes its procedure here and gives the set its own source file
// (RuleSet3.cpp, CombinationSet1Blocks1To80.cpp ...).

#include "recogniser/AssemblyRuleSets.h"
#include "recogniser/CombinationRuleSets.h"

namespace recogniser {

// Combination set 4: not built yet.
void ApplyCombinationRules4(CombinationContext&) {}

}  // namespace recogniser
