#pragma once
// Stroke sets the user refused for a radical code (the pad's refuse
// command fills DisallowedCombinations).

#include <initializer_list>

namespace recogniser {

// code > 0: refused when a row holds that code and exactly this stroke set
// (the elements with their companions); code -1: refused when any row holds
// the set; code 0 never matches. At most 15 elements are looked at.
bool IsCombinationAllowed(int code, std::initializer_list<int> elements);

}  // namespace recogniser
