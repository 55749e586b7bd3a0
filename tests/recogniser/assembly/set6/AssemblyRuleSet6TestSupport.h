#pragma once
// The block tests of assembly set 6: the shared table cases of a rule set
// under the set's own names; a case counts only its rule's adds.

#include "RuleSetCaseSupport.h"

namespace rectest {

using Set6Case = RuleSetCase;
inline std::string set6Trace() { return RuleSetTrace(6); }
inline int timesTraced6(const std::string& label) { return TimesTraced(6, label); }
inline int timesAdded6(const std::string& label) { return TimesTraced(6, label, true); }
inline void drawSet6Case(const Set6Case& c) { DrawRuleSetCase(c); }
inline void runSet6Case(const Set6Case& c, const std::function<void()>& block) { RunRuleSetCase(6, c, block, true); }

}  // namespace rectest
