#pragma once
// Fixed tables that tie the recogniser's radical codes to the dictionary's
// radicals and kanji and sort codes into classes: what a drawn radical is
// searched as, which lone radical is a kanji by itself, which shapes read as
// kana, which codes may stand alone in a written sequence, and which codes
// stop a search or block a pair of radicals. Every operation is a pure
// function of its argument; codes not listed get the stated default.

#include <array>
#include <vector>

namespace recogniser {

// Up to six codes; entries after the last alternative are 0.
using RadicalAlternatives = std::array<int, 6>;

// The dictionary's radical code for a recogniser code (the code itself
// unless mapped; negative codes stay as they are).
int BaseRadicalCode(int code);
// The kanji a lone radical of this code stands for, 0 for none.
int SingleRadicalKanji(int code);
// The radical codes a drawn radical may stand for in the dictionary.
RadicalAlternatives GetRadicalAlternatives(int code);
// The alternatives the pad's full search uses: its own list where it has
// one, else GetRadicalAlternatives.
RadicalAlternatives GetSearchAlternatives(int code);
// The kana code (6001..6050, 7001..7050) a radical-like shape reads as, 0 for none.
int RadicalKanaCode(int code);
// The radicals that read as this kana code (its look-alikes: 氵 for シ, 口
// for ロ, 卜 and its forms for ト), in code order; empty for none.
std::vector<int> KanaLookAlikeRadicals(int kanaCode);

bool IsUnsearchableRadical(int code);   // 6000 and up, or listed
bool BlocksPartialSearch(int code);     // 6001 and up, or listed
// A kana shape: hiragana 6001..6050, katakana 7001..7050.
inline bool IsKanaCode(int code) { return (code >= 6001 && code <= 6050) || (code >= 7001 && code <= 7050); }
bool IsPartlessCode(int code);          // a join into this code records no Parts
bool IsSideBlockerCode(int code);       // can stand between a side-by-side pair
bool IsStackBlockerCode(int code);      // can stand between a stacked pair
// A code that may stand as one item of a written sequence (kana 6000..7999 or listed).
bool IsStandaloneCodeValue(int code);

// Tests on the code of radical slot r (a code that is not positive never matches).
bool IsStandaloneCode(int r);
bool IsStandaloneRadical(int r);
bool IsStandaloneShape(int r);
bool IsHiraganaRadical(int r);
bool IsMarkLikeRadical(int r);
bool IsVoicingMarkShape(int r);
bool CanBeSmallKana(int r);
bool IsSequenceExceptionRadical(int r);

}  // namespace recogniser
