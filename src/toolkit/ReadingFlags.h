#pragma once
// Flags that the entry view, the word dictionary and the drills set around the
// readings they convert or draw. The reading converters read them (and
// KatakanaSection is also switched by the marks "^" and "@" while a reading
// is decoded), so they live beside the converters rather than in the entry.
// All on the main thread; nothing locks them.

// Kana produced next are katakana: set by "^", cleared by "@".
extern bool KatakanaSection;
// The word on show is written wholly in katakana (its stored reading has "^"
// and no "@"): selects the loan-word readings of ti, di, tu, du and wo, and
// makes every long vowel a long-vowel mark.
extern bool KatakanaWord;
// A reading in which "~" stands for the headword is being drawn.
extern bool TildaDrawing;
// The stored reading of the word on show contains "ha": an "ha" after a
// hyphen is then the particle.
extern bool WordHasHa;

// Clears all four (tests and the start of a fresh entry use it).
void ResetReadingFlags();
