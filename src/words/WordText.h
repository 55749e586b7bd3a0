#pragma once
// Plain texts of a found word for the stand-in result rows: its writing
// (kanji and kana from K1..K4 and the Kana markup) and its first reading in kana.

#include "words/FoundWords.h"

#include <QString>
#include <functional>

namespace words {

// kanjiText turns a kanji number into its character.
QString WordWriting(const WQType& w, const std::function<QString(int)>& kanjiText);
QString WordKanaReading(const WQType& w);

}  // namespace words
