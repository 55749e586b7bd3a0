/*
 * Collects the rules that fired into one shared list, which grows only while tracing is on, and
 * turns an entry into a line of text; clearing works either way.
 */
#include "recogniser/RecogniserTrace.h"

namespace recogniser {

bool TraceEnabled = false;
std::vector<TraceEntry> RecogniserTrace;

void ClearTrace() { RecogniserTrace.clear(); }

void TraceRule(int ruleSet, const char* label, const std::string& what)
{
    if (!TraceEnabled)
        return;
    RecogniserTrace.push_back({ruleSet, label, what});
}

std::string FormatTraceEntry(const TraceEntry& entry)
{
    std::string s = entry.ruleSet > 0 ? "set " + std::to_string(entry.ruleSet) + ", " + entry.label : entry.label;
    if (!entry.what.empty())
        s += ": " + entry.what;
    return s;
}

}  // namespace recogniser
