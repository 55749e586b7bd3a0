#pragma once
// Readings of the internal notation (toolkit/Syllables.h) shown in the script
// of the transcription settings: romaji (Hepburn or Kunrei per syllable),
// Cyrillic after Polivanov, or romaji prepared for kana, which the kana
// drawers decode.
//
// Every routine without a settings argument reads CurrentTranscriptionSettings
// (settings/TranscriptionSettings.h); the overloads with one are for callers
// and tests that hold their own. The flags KatakanaSection and WordHasHa
// (toolkit/ReadingFlags.h) are read as well.

#include "settings/TranscriptionSettings.h"

#include <QString>
#include <QStringView>

// Mode 0: the script of the settings, prepared for kana when hiragana or
// katakana is chosen; Mode 1: romaji (Cyrillic when Cyrillic is chosen)
// without kana preparation; Mode 2: Cyrillic whatever is chosen.
void TranscribeReading(QStringView Reading, int Mode, QString& Result);
QString TranscribeReading(QStringView Reading, int Mode);
QString TranscribeReading(QStringView Reading, int Mode, const TranscriptionSettings& Settings);

// Asked at the "s" at Position (0-based) of Text: whether the "u" after it is
// dropped ("desu" as a word with the "des" or Cyrillic choice; "-masu" after
// i or e that ends a word which is not the first, or ends "gozaimasu").
bool DropsFinalU(QStringView Text, qsizetype Position, const TranscriptionSettings& Settings);

// The character that marks a long vowel: U+0304 (ō), U+0302 (ô), ":" (o:), or
// "U"/"u" for the "ou" style (capital when Capital is 1).
int LongVowelMark(int Capital);
int LongVowelMark(int Capital, const TranscriptionSettings& Settings);

// Every ":" after the first character replaced by LongVowelMark (capital form
// after a capital letter).
QString ApplyLongVowelMarks(QStringView Text);
QString ApplyLongVowelMarks(QStringView Text, const TranscriptionSettings& Settings);

// Long vowels as users type them (ō, o + combining macron or circumflex, ô ...)
// turned into the notation's ":"; U+2019 into "'".
QString NormalizeLongVowels(QStringView Text);

// A reading written out as kana text (hiragana, or katakana when Katakana is
// true or KatakanaWord is set), as the kana drawers would draw it. Parts
// after a part number follow on without the kanji between them; the
// okurigana mark "." of a kun reading is left out ("yasu.mu": やすむ).
QString ReadingToKanaText(QStringView Reading, bool Katakana);
