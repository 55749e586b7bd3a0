#pragma once
// The Unfolded builder: every kanji's full decompositions (depth "Maximum",
// non-standard decompositions included, nothing always expanded below
// Decomp 7), computed from the edition's new Elements and Structure tables
// and stored one row per decomposition, with the elements that recur
// (Doubles) for the radical search's "same radical twice" conditions.

#include "editor/EditionBuilders.h"

#include <QString>

#include <array>

namespace editor {

struct UnfoldedReport {
    int rows = 0;              // decomposition rows written (without the end marker)
    int kanjiWithRows = 0;
    int jisKanji = 0;          // kanji 1..6355 present in the edition Kanji table
    int jisWithStructure = 0;  // ... with a Structure row
    int jisWithTableOnly = 0;  // ... with an Unfolded row made only of radical-table codes
    int allKanji = 0;          // every kanji present in the edition Kanji table
    int allWithStructure = 0;
    int allWithTableOnly = 0;
    int drawnCutRows = 0;      // rows only the pad's drawn-cut rows give, listed in DrawnCutUnfolded
    bool stopped = false;      // the stop flag ended the build; the table was dropped
};

// Positions 1..19 of one stored row (index 0 unused).
using UnfoldedElements = std::array<int, 20>;

// The fixed replacements of codes by their table codes, then the
// 1707 -> 2085, 845 rewrite of position 2.
void ApplyUnfoldedSubstitutions(UnfoldedElements& e);

// "*code:count" for every position 1..11 whose element recurs later within
// 1..11, closed by "*"; empty when nothing recurs.
QString UnfoldedDoubles(const UnfoldedElements& e);

// Replaces the edition table Unfolded and its list DrawnCutUnfolded of the
// rows only the pad's drawn-cut rows (DrawnCutStructure) give. Needs Kanji,
// Elements and Structure in the edition database. Kanji numbers 1..13108 in
// turn.
void BuildUnfolded(BuildContext& ctx, UnfoldedReport* report = nullptr);

}  // namespace editor
