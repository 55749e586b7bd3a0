#pragma once
// The Mandarin reading of a kanji: the tone mark of a pinyin syllable and
// the syllable in Cyrillic after the Palladius system.

#include <QString>

// The combining mark of a tone (1 macron, 2 acute, 3 caron, 4 grave); empty
// for any other tone.
QString PinyinToneMark(int tone);

// A pinyin syllable without tone mark (lower case, "ü" as itself) in
// Cyrillic, with the tone mark after its vowel part. Empty for an empty
// syllable; parts the system does not know give nothing.
QString PinyinToPalladius(const QString& syllable, int tone);
