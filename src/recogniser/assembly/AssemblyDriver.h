#pragma once
// The assembly driver: passes of rule sets 1..8 until a pass changes
// nothing (at most 50; one pass in any drawing order when order-bound rules
// left strokes watched), then the final set once. AssembleRadicals (in
// ChainSteps.h) runs it with the rule sets of AssemblyRuleSets.h.

#include <array>

namespace recogniser {

struct AssemblyRuleSetList {
    std::array<void (*)(), 8> passSets;   // sets 1..8, in pass order
    void (*finalSet)();
};

// The program's rule sets.
const AssemblyRuleSetList& BuiltAssemblyRuleSets();
// The passes and the final set over the given rule sets.
void RunAssemblyPasses(const AssemblyRuleSetList& sets);

}  // namespace recogniser
