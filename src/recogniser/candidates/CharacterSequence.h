#pragma once
// Several kana written in one drawing, read as a word. RecognizeCharacterSequence
// itself is a chain step (ChainSteps.h); the word goes to RecognizedKanaWord
// (with "^" before each katakana syllable) and KanaWordMarks (1 hiragana
// only, 2 katakana only, 3 both), and to the pad through ShowKanaWord.

namespace recogniser {

// Whether the pad wants kana words read: the drill wants kana, or the user
// asked for kana sequences. The pad sets it before each run.
extern bool KanaWordWanted;

// Whether the chain's gate lets the present radicals be tried as a word
// (nothing single was found, and the radicals look like separate kana).
bool KanaWordGateOpen();

// One attempt on the radicals as they stand, in sequence mode (no new
// assembly, no retry, no fallback): sorts, orders and reads them, shows the
// word and rewrites the reading order. True when a word was read; after a
// failed ordering RadicalsDropped tells whether tiny radicals were dropped.
// A retry reads the kana in sequence mode too: outside it RecognizeKana
// would rewrite the reading order and join the signs.
bool ReadKanaWordFromRadicals();

// The pair tests of the reading order, on items of RadicalsInText (boxes
// widened by their attached signs). alt > 0: a failed test is tried once
// more with alt in place of i.
// j stands below i in one column.
bool TextItemFollowsInRow(int i, int j, int alt);
// j stands right of i in one row.
bool TextItemFollowsInColumn(int i, int j, int alt);

}  // namespace recogniser
