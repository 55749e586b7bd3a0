// Stand-ins for the chain steps that are not built yet. Each passes the
// state through the way the chain relies on (radicals cleared and counted,
// reading order over what is there, no candidates) and notes in the trace
// that it is a stand-in. When a step is built, its stand-in here is deleted
// and the step gets its own source file.

#include "recogniser/ChainSteps.h"

#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/StrokeMerging.h"

namespace recogniser {

void ClassifyStroke(int e)
{
    // Stand-in: the stroke keeps the kind the builder gave it (the type of
    // its first segment: 1 vertical, 2 horizontal, 3 and 4 the diagonals).
    (void)e;
}

void AssembleRadicals()
{
    // Stand-in for the passes: strokes that continue one another are joined
    // as the assembly does before its passes; there are no rule sets yet, so
    // the radical table is rebuilt empty.
    for (int n = 1; n <= PadElementCount; ++n)
        if (IsActiveElement(n))
            PadElements[n].PassStamp = 0;
    AssemblyRecheck = false;
    RecognitionPass = 1;
    JoinConnectedStrokes();
    AssemblyChanged = false;
    WatchedElements.fill(0);
    ClearRecognizedRadicals();
    TraceRule(0, "assembly", "stand-in, no rule sets yet");
    PadShowDebuggingInfo2(RecognitionPass);
}

void CombineRadicals()
{
    // Stand-in: nothing is joined; only the live radicals are counted.
    int count = 0;
    for (int r = 1; r <= 100 && RecognizedRadicals[r].Code != 0; ++r)
        if (RecognizedRadicals[r].Code > 0)
            ++count;
    RecognizedRadicalCount = count;
}

void OrderRadicalsForText()
{
    // Stand-in: the live radicals in table order.
    RadicalsInReadingOrder.fill(0);
    int k = 0;
    for (int r = 1; r <= 100 && RecognizedRadicals[r].Code != 0 && k < 12; ++r)
        if (RecognizedRadicals[r].Code > 0)
            RadicalsInReadingOrder[++k] = r;
}

void RecognizeKanaFromRadicals()
{
    // Stand-in: no kana recognised.
}

void SelectCandidateKanji()
{
    // Stand-in: no candidate search yet; a direct result is the only candidate.
    PadSearchKanji.fill(0);
    if (DirectKanjiResult > 0)
        ShowCandidateKanji(DirectKanjiResult);
    else
        BestCandidateKanji = 0;
}

void RecognizeCharacterSequence()
{
    // Stand-in: drawings are taken as one character.
}

void CorrectRadicalCodes()
{
    // Stand-in: no code corrections yet.
}

}  // namespace recogniser
