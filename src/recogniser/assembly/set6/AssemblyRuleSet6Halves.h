#pragma once
// Assembly rule set 6 in its two halves, run one after the other.

namespace recogniser {

// Each returns false when a break check ended the rule set.
bool ruleSet6FirstHalf();
bool ruleSet6SecondHalf();

}  // namespace recogniser
