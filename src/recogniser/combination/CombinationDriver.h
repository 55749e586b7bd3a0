#pragma once
// The combination driver: passes of combination sets 1..4 over a
// CombinationContext (further passes while joins happen, at most 4, or while
// a set asks for one, at most 50), then the fixed code corrections.
// CombineRadicals (in ChainSteps.h) runs it with the sets of
// CombinationRuleSets.h.

#include "recogniser/combination/CombinationFrame.h"

#include <array>

namespace recogniser {

struct CombinationRuleSetList {
    std::array<void (*)(CombinationContext&), 4> sets;
};

// The program's rule sets.
const CombinationRuleSetList& BuiltCombinationRuleSets();
// The passes and the corrections over the given rule sets.
void RunCombinationPasses(const CombinationRuleSetList& sets);

}  // namespace recogniser
