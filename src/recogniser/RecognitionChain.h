#pragma once
// The recognition chain: one synchronous run over the recogniser state after
// each stroke, after a change to the strokes, or as the pad's full re-run.
// A break check (PadCheckForBreak) between steps can abandon a run; the pad
// always answers no.

#include "recogniser/RecogniserTrace.h"

#include <vector>

namespace recogniser {

enum class StrokeOutcome {
    Ignored,        // 99 strokes already: no element
    Discarded,      // one vertex or shorter than MinStrokeLength: removed again
    Unrecognised,   // kept with kind 145, out of recognition
    Recognised,     // the whole chain ran
    Abandoned,      // a break check stopped the run
};

// After a new stroke whose points are in PenPoints.
StrokeOutcome ProcessFinishedStroke();
// After strokes were removed (undo, eraser): recognises the stored strokes again.
void RerunRecognition();
// The pad's full re-run (Delete, Disallow, Allow, Restore, loading a file).
void RunFullRecognition();

// True while the full re-run is in progress.
extern bool DrawingIsBlocked;

// What the last run left, read off the state.
struct RecognitionResult {
    std::vector<int> strokeKinds;        // element 1..PadElementCount
    std::vector<int> radicalCodes;       // live radicals in reading order
    std::vector<int> candidateKanji;     // chosen, twins, then the search's accepted ones, no repeats
    std::vector<TraceEntry> trace;
};
RecognitionResult CurrentRecognitionResult();

}  // namespace recogniser
