/*
 * Drives a recognition run over the shared tables, starting from a new stroke, from the stored
 * strokes, or as a full run without break checks. Each entry restores the strokes, assembles and
 * combines radicals, orders them, and then reads kana, kanji and sequences. Steps hand their
 * results on through global state, so their order matters. Afterwards a snapshot can be copied out
 * of that state.
 */
#include "recogniser/RecognitionChain.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <algorithm>

namespace recogniser {

bool DrawingIsBlocked = false;

StrokeOutcome ProcessFinishedStroke()
{
    if (PadElementCount >= MaxStrokeCount)
        return StrokeOutcome::Ignored;
    ClearTrace();
    RestoreAllStrokes();
    BuildStrokeFromPenPoints();
    const int n = PadElementCount;
    OrientStroke(n);
    ComputeDrawingSize();
    ClassifyStroke(n);
    // Length 9 is dropped and length 10 stays. Elements count from 1 but the layer passed here
    // from 0, so dropping element 3 frees layer 2 and sets the count back to 2.
    if (PadElements[n].VertexCount == 1 || StrokeLength(n) < MinStrokeLength) {
        PadFreeLayer(n - 1);
        ClearStroke(n);
        PadElementCount = n - 1;
        return StrokeOutcome::Discarded;
    }
    StrokeOutcome outcome = StrokeOutcome::Recognised;
    if (PadElements[n].Kind == KindUnrecognised) {
        PadMarkUnknownStroke();
        // The count is read again after the pad call, so stroke n is backed up only while it is
        // still the last one.
        if (PadElementCount == n)
            BackupLastStroke();
        outcome = StrokeOutcome::Unrecognised;
    } else {
        NormalizeStrokeDirection(n);
        BackupLastStroke();
        AssembleRadicals();
        // Stopping here or at a later check skips the rest, including the restoring of saved
        // kinds, the drawing and the undo button.
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        CombineRadicals();
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        OrderRadicalsForText();
        PadClearQuilloKana();
        PadClearKanjiCell();
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        RecognizeKanaFromRadicals();
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        SelectCandidateKanji();
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        RecognizeCharacterSequence();
        if (PadCheckForBreak())
            return StrokeOutcome::Abandoned;
        RestoreSavedKinds();
        CorrectRadicalCodes();
        PadDrawAllRadicals();
    }
    PadShowDebuggingInfo1();
    if (PadElementCount > 0)
        PadEnableUndoButton();
    return outcome;
}

void RerunRecognition()
{
    ClearTrace();
    RestoreAllStrokes();
    ComputeDrawingSize();
    if (PadCheckForBreak())
        return;
    AssembleRadicals();
    if (PadCheckForBreak())
        return;
    CombineRadicals();
    if (PadCheckForBreak())
        return;
    OrderRadicalsForText();
    if (PadCheckForBreak())
        return;
    PadClearQuilloKana();
    PadClearKanjiCell();
    RecognizeKanaFromRadicals();
    if (PadCheckForBreak())
        return;
    SelectCandidateKanji();
    if (PadCheckForBreak())
        return;
    RecognizeCharacterSequence();
    if (PadCheckForBreak())
        return;
    RestoreSavedKinds();
    CorrectRadicalCodes();
    PadDrawAllRadicals();
}

void RunFullRecognition()
{
    ClearTrace();
    // No break check can end this run early, so it reaches the line that lowers the flag again.
    DrawingIsBlocked = true;
    ComputeDrawingSize();
    RestoreAllStrokes();
    AssembleRadicals();
    CombineRadicals();
    OrderRadicalsForText();
    PadClearQuilloKana();
    RecognizeKanaFromRadicals();
    SelectCandidateKanji();
    RecognizeCharacterSequence();
    RestoreSavedKinds();
    PadDrawAllRadicals();
    SelectCandidateKanji();
    DrawingIsBlocked = false;
}

RecognitionResult CurrentRecognitionResult()
{
    RecognitionResult r;
    // A stroke taken into a radical shows the kind it was taken with.
    for (int n = 1; n <= PadElementCount; ++n) {
        const TPadElement& e = PadElements[n];
        // Kind 146 with saved kind 2 is reported as 2; 146 itself is reported only when the saved
        // kind is 146 too.
        r.strokeKinds.push_back(e.Kind == KindAbsorbed && e.SavedKind != KindAbsorbed ? e.SavedKind : e.Kind);
    }
    for (int i = 1; i <= 12 && RadicalsInReadingOrder[i] > 0; ++i) {
        const int slot = RadicalsInReadingOrder[i];
        // A non-positive entry ends the list, but a slot whose code is 0 is merely skipped, so
        // later radicals still count.
        if (slot < RadicalSlotCount && RecognizedRadicals[slot].Code > 0)
            r.radicalCodes.push_back(RecognizedRadicals[slot].Code);
    }
    // Keeps first occurrences, so the call order below sets the ranking: best 5 with extras 5 and
    // 9 gives 5, 9. Zero entries add nothing.
    auto add = [&](int k) {
        if (k > 0 && std::find(r.candidateKanji.begin(), r.candidateKanji.end(), k) == r.candidateKanji.end())
            r.candidateKanji.push_back(k);
    };
    add(BestCandidateKanji);
    for (int i = 1; i <= 4; ++i)
        add(ExtraCandidateKanji[i]);
    // Only what the layout check let through: a search hit it refused (丄
    // for a drawn 十) is no candidate, and none is better than a wrong one.
    for (int i = 1; i <= 50; ++i)
        add(AcceptedSearchKanji[i]);
    r.trace = RecogniserTrace;
    return r;
}

}  // namespace recogniser
