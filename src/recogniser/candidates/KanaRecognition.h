#pragma once
// One kana from the radicals of a drawing (RecognizeKanaFromRadicals is a
// step of the chain, in ChainSteps.h); the character-sequence stage calls
// RecognizeKana for each character it finds.

namespace recogniser {

// base: the kana's radical slot; sign1, sign2: the voicing or semi-voicing
// sign's slots, 0 when absent. Sets RecognizedKanaText when a syllable fits.
void RecognizeKana(int base, int sign1, int sign2);

}  // namespace recogniser
