#pragma once
// The steps of the recognition chain after the stroke level, in the order
// the chain calls them.

namespace recogniser {

// Gives a new stroke its kind.
void ClassifyStroke(int e);
// Strokes into radicals (RecognizedRadicals rebuilt).
void AssembleRadicals();
// Radicals into larger radicals; sets RecognizedRadicalCount.
void CombineRadicals();
// RadicalsInReadingOrder.
void OrderRadicalsForText();
void RecognizeKanaFromRadicals();
// BestCandidateKanji, ExtraCandidateKanji, PadSearchKanji.
void SelectCandidateKanji();
void RecognizeCharacterSequence();
void CorrectRadicalCodes();

}  // namespace recogniser
