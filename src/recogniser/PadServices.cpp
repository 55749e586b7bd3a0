/*
 * Passes the recogniser's requests to the pad through a single set of replaceable hooks. Drawing
 * and other notifications do nothing when their hook is empty, so recognition can run without a
 * pad. The full search, the filter, the layout and the button query fall back to the recogniser's
 * own functions, and the remaining yes-or-no questions answer false. Drill mode suppresses twin
 * kanji and partial searches even when hooks are set.
 */
#include "recogniser/PadServices.h"

#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"

namespace recogniser {

// The hooks are created on the first call and shared by all callers; the reference returned is
// also the way to install them.
PadServiceHooks& PadServices()
{
    static PadServiceHooks hooks;
    return hooks;
}

namespace {
// Tests the hook before calling it, so an empty one is skipped. Suitable only where no result is
// needed.
template <typename F, typename... A>
void call(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}
}  // namespace

void PadThickLine(int x, int y, int x2, int y2) { call(PadServices().ThickLine, x, y, x2, y2); }
void PadFreeLayer(int n) { call(PadServices().FreeLayer, n); }
void PadRenewLayer(int n) { call(PadServices().RenewLayer, n); }
void PadMarkUnknownStroke() { call(PadServices().MarkUnknownStroke); }
void PadClearQuilloKana() { call(PadServices().ClearQuilloKana); }
void PadClearKanjiCell() { call(PadServices().ClearKanjiCell); }
void PadDrawAllRadicals() { call(PadServices().DrawAllRadicals); }
void PadEnableUndoButton() { call(PadServices().EnableUndoButton); }
void PadDrawTwinKanji()
{
    // Twin kanji are not shown while the pad serves a drill.
    if (!QuilloDrillMode)
        call(PadServices().DrawTwinKanji);
}
// The searches need no pad: without a hook they read the data module's database.
void PadFullSearch(int theTable)
{
    if (PadServices().FullSearch)
        PadServices().FullSearch(theTable);
    else
        QuilloFullSearch(theTable);
}
// Unlike the full search this has no fallback: without a hook nothing is searched.
void PadPartialSearch() { call(PadServices().PartialSearch); }
void PadFilterAndGetDBRads(int index, int row)
{
    if (PadServices().FilterAndGetDBRads)
        PadServices().FilterAndGetDBRads(index, row);
    else
        FilterAndGetDBRads(index, row);
}
void PadGetLayout(int index, int row)
{
    if (PadServices().GetLayout)
        PadServices().GetLayout(index, row);
    else
        GetLayout(index, row);
}
void PadMakeStrokeBlack(int n) { call(PadServices().MakeStrokeBlack, n); }
void PadDrawKanaCharacter(const std::string& s) { call(PadServices().DrawKanaCharacter, s); }
void PadDrawKanaWord(const std::string& s) { call(PadServices().DrawKanaWord, s); }
void PadDrawKanjiCharacter(int k) { call(PadServices().DrawKanjiCharacter, k); }
void PadSetCurrentHLRad(int r) { call(PadServices().SetCurrentHLRad, r); }
bool PadButtonExists(int c) { return PadServices().ButtonExists ? PadServices().ButtonExists(c) : ButtonExists(c); }
bool PadPartialSearchWanted()
{
    // Checked first, so the hook is not even asked during a drill.
    if (QuilloDrillMode)
        return false;
    return PadServices().PartialSearchWanted ? PadServices().PartialSearchWanted() : false;
}
// Without a hook the answer is false, and a run goes through to its end.
bool PadCheckForBreak() { return PadServices().CheckForBreak ? PadServices().CheckForBreak() : false; }
void PadShowDebuggingInfo1() { call(PadServices().ShowDebuggingInfo1); }
void PadShowDebuggingInfo2(int n) { call(PadServices().ShowDebuggingInfo2, n); }

}  // namespace recogniser
