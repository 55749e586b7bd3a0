#pragma once
// Mandarin syllables: the tone marks of pinyin and the Cyrillic form of a
// syllable after the Palladius system.

#include <QString>

// The combining mark of a tone (1 macron, 2 acute, 3 caron, 4 grave); empty
// for any other tone.
QString PinyinToneMark(int tone);

// One pinyin syllable (letters without the tone digit, "ü" or "v" for ü) in
// the Palladius system, the tone (1-4) marked after its vowel part, before
// the final; empty for a syllable the system lacks.
QString PinyinToPalladius(const QString& syllable, int tone);
// The Cyrillic final that the tone mark stands before ("й" of hui, "э" of
// xue, "у" of gou); empty when the syllable ends in its vowel part.
QString PalladiusFinal(const QString& syllable);
