#pragma once
// In-memory copies of the kanji table's most used columns, indexed by kanji
// number (1..KanjiArrayCapacity). Filled once while the main window is
// prepared and again by the editor's builders; everything else only reads.
//
// Only the kanji part is here so far: the readings code needs KanjiCodePoints
// (CodeToText). The filling routines and the radical and structure arrays
// come with the data module and the radical table.

#include <QString>

#include <array>
#include <vector>

constexpr int KanjiArrayCapacity = 13108;

struct TKanjiArrayElement {
    QString Nick;       // basic meaning as lists show it
    QString Onyomi;     // column Onyomi as stored
    QString KunText;    // kun readings that lists show, joined
    QString Utility;    // column Utility as text
    QString Compounds;  // column Compounds as stored
    QString Str;        // stroke count as text
    QString Kunyomi;    // column Kunyomi as stored
};

// Index 0 is unused so that the kanji number is the index.
extern std::vector<TKanjiArrayElement> KanjiArray;
extern std::array<int, KanjiArrayCapacity + 1> KanjiCodePoints;

// Empties every element and code point (tests; a builder before refilling).
void ClearKanjiArrays();
