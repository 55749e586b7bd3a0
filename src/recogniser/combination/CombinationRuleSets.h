#pragma once
// The combination rule sets, run in this order in every combination pass.
// Each takes the run's context (slot count, pass request) and returns at
// once when the break check answers true.

#include "recogniser/combination/CombinationFrame.h"

namespace recogniser {

void ApplyCombinationRules1(CombinationContext& ctx);
void ApplyCombinationRules2(CombinationContext& ctx);
void ApplyCombinationRules3(CombinationContext& ctx);
void ApplyCombinationRules4(CombinationContext& ctx);

}  // namespace recogniser
