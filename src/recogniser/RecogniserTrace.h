#pragma once
// What the rules did in the last run: every rule that fires records its rule
// set and label ("set 6, R6.74") and what it added or changed. The chain
// clears it at the start of each run and hands it back with the candidates.
//
// Recording is off by default (the pad draws while the user waits); the
// evaluation tool and the tests switch it on.

#include <string>
#include <vector>

namespace recogniser {

struct TraceEntry {
    int ruleSet = 0;        // 0 for the chain's own steps
    std::string label;      // "R6.74", or the step's name
    std::string what;       // what was added or changed
};

extern bool TraceEnabled;
extern std::vector<TraceEntry> RecogniserTrace;

void ClearTrace();
// Records one fired rule (nothing while tracing is off).
void TraceRule(int ruleSet, const char* label, const std::string& what);
// The same, building the text only while tracing is on:
//   TraceRuleWith(6, "R6.74", [&] { return "added radical " + std::to_string(code); });
template <typename Describe>
inline void TraceRuleWith(int ruleSet, const char* label, Describe&& describe)
{
    if (TraceEnabled)
        TraceRule(ruleSet, label, describe());
}
// "set 6, R6.74: added radical 37 from strokes 2, 3"
std::string FormatTraceEntry(const TraceEntry& entry);

}  // namespace recogniser
