// AssembleRadicals: strokes into radicals, by passes of the assembly rule
// sets until a pass changes nothing (at most 50), then the final set.

#include "recogniser/assembly/AssemblyDriver.h"

#include "recogniser/assembly/AssemblyRuleSets.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeMerging.h"

#include <string>

namespace recogniser {

namespace {

constexpr int MaxAssemblyPasses = 50;

// The watched elements that are still free: counted from entry 1 up to and
// including the first 0 (a negative entry is skipped, not an end).
int freeWatchedCount()
{
    int count = 0;
    for (int i = 1; i <= 50; ++i) {
        const int n = WatchedElements[i];
        if (n == 0)
            break;
        if (n >= 1 && n <= PadElementCount && PadElements[n].Kind != KindAbsorbed)
            ++count;
    }
    return count;
}

// After a changed pass: strokes taken into radicals come back with their
// kinds and tag codes; strokes absorbed by a merge stay absorbed (their
// saved kind is 146); an untouched stroke is rebuilt from its backup.
void putBackAbsorbed()
{
    for (int n = 1; n <= PadElementCount; ++n) {
        TPadElement& e = PadElements[n];
        if (e.Kind != KindAbsorbed)
            continue;
        if (e.PassStamp == 0) {
            RestoreStroke(n);
        } else {
            e.Kind = e.SavedKind;
            e.ShapeTag().X = e.AbsorbedTag().X;
            e.ShapeTag().Y = e.AbsorbedTag().Y;
        }
    }
}

bool changedThisPass()
{
    for (int n = 1; n <= PadElementCount; ++n)
        if (PadElements[n].PassStamp == RecognitionPass && PadElements[n].Kind != KindAbsorbed)
            return true;
    return false;
}

// One pass of sets 1..8; false when a break check stopped it.
bool runSets(const AssemblyRuleSetList& sets)
{
    if (PadCheckForBreak())
        return false;
    for (size_t k = 0; k < sets.passSets.size(); ++k) {
        if (k == 6 && SequenceMode) {
            // Set 7 reads whole characters only; in sequence mode it is left out.
        } else {
            sets.passSets[k]();
        }
        if (PadCheckForBreak())
            return false;
    }
    return true;
}

}  // namespace

const AssemblyRuleSetList& BuiltAssemblyRuleSets()
{
    static const AssemblyRuleSetList sets{
        {ApplyAssemblyRules1, ApplyAssemblyRules2, ApplyAssemblyRules3, ApplyAssemblyRules4, ApplyAssemblyRules5,
         ApplyAssemblyRules6, ApplyAssemblyRules7, ApplyAssemblyRules8},
        ApplyFinalAssemblyRules};
    return sets;
}

void AssembleRadicals() { RunAssemblyPasses(BuiltAssemblyRuleSets()); }

void RunAssemblyPasses(const AssemblyRuleSetList& sets)
{
    const int count = PadElementCount;
    for (int n = 1; n <= count; ++n) {
        if (IsActiveElement(n))
            PadElements[n].PassStamp = 0;
        PadElementBackup[n].ShapeTag() = PadPoint{};
    }
    AnyOrderPass = false;
    int lastWatchedCount = 100;
    RecognitionPass = 1;
    if (PadCheckForBreak())
        return;
    JoinConnectedStrokes();
    if (PadCheckForBreak())
        return;
    do {
        if (!AnyOrderPass)
            ClearRecognizedRadicals();
        AssemblyChanged = false;
        WatchedElements.fill(0);
        if (!runSets(sets))
            return;
        if (AssemblyChanged) {
            AssemblyChanged = changedThisPass();
            if (AssemblyChanged)
                putBackAbsorbed();
            JoinConnectedStrokes();
            AnyOrderPass = false;
        }
        if (PadCheckForBreak())
            return;
        if (!AssemblyChanged) {
            AnyOrderPass = false;
            const int watched = freeWatchedCount();
            if (watched > 0 && watched != lastWatchedCount) {
                AnyOrderPass = true;
                AssemblyChanged = true;
                lastWatchedCount = watched;
                TraceRuleWith(0, "assembly", [&] {
                    return "pass " + std::to_string(RecognitionPass + 1) + " takes " + std::to_string(watched)
                           + " watched strokes in any order";
                });
            }
        }
        ++RecognitionPass;
    } while (AssemblyChanged && RecognitionPass <= MaxAssemblyPasses);
    PadShowDebuggingInfo2(RecognitionPass);
    if (PadCheckForBreak() || PadCheckForBreak())
        return;
    sets.finalSet();
}

}  // namespace recogniser
