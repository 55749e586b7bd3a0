#pragma once
// From the recognised radicals to the kanji the pad offers: a kanji an
// assembly rule recognised directly, the kanji a lone radical stands for,
// or the database search's kanji whose stored radicals and layout agree with
// the drawing. The first accepted kanji is the best candidate, later ones
// and fixed look-alike companions the twin kanji. When nothing is found,
// radicals too small to count are dropped for a second attempt.
//
// SelectCandidateKanji itself is declared with the other chain steps
// (ChainSteps.h).

namespace recogniser {

// Set by the last DropTinyRadicals when it dropped a radical.
extern bool RadicalsDropped;

// Withdraws (code negated, Marker -1111) the radicals too small to count
// and marks their strokes deleted for the rest of the run.
void DropTinyRadicals();
// A horizontal radical (19) lying on a stroke that a merge took in.
bool Radical19OnAbsorbedStroke(int r);
// Adds the fixed companions of `best` (read off radical `slot`) as twins.
void AddSpecialCandidates(int best, int slot);

}  // namespace recogniser
