#pragma once
// Combination set 4 is written in two halves: blocks 1 to 92, and blocks 93
// to 268 (the alternative-code pairs and the closing block among them).
// Each half runs its blocks in rule order with its recounts and break checks
// and answers false when a break check ended the set.

#include "recogniser/combination/CombinationFrame.h"

namespace recogniser {

bool RunCombinationSet4Blocks1To92(CombinationContext& ctx);
bool RunCombinationSet4Blocks93To268(CombinationContext& ctx);

}  // namespace recogniser
