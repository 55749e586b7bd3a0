#pragma once
// Kanji numbers that mark changes of the official kanji lists; the entry
// view shows its badges by them.

// Added to the Kyouiku list in 2020 (20 kanji).
bool IsKyoiku2020Kanji(int kanjiNumber);
// Added to the Jouyou list in 2010 (196 kanji).
bool IsNewJoyoKanji(int kanjiNumber);
// Removed from the Jouyou list in 2010 (5 kanji).
bool IsRemovedJoyoKanji(int kanjiNumber);
