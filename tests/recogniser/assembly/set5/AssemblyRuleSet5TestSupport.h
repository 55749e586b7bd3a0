#pragma once
// The block tests of assembly set 5: the shared table cases of a rule set
// under the set's own names.

#include "RuleSetCaseSupport.h"

namespace rectest {

using Set5Case = RuleSetCase;
inline std::string set5Trace() { return RuleSetTrace(5); }
inline int timesTraced5(const std::string& label) { return TimesTraced(5, label); }
inline void runSet5Case(const Set5Case& c, const std::function<void()>& block) { RunRuleSetCase(5, c, block, false); }

}  // namespace rectest
