#pragma once
// Whether the drawn radicals stand as a candidate kanji's radicals stand:
// each of the first six stored radicals (CandidateDBRads, also named
// CandidateStructure) is given the drawn radical that plays its part, and
// the rule of the kanji's layout code (CandidateLayout: "H" side by side,
// "V" stacked, "E" enclosed, ...) is tested on them.

#include "recogniser/RecogniserState.h"

#include <array>
#include <string>
#include <vector>

namespace recogniser {

// The verdict of the last CheckCandidateLayout.
extern bool LayoutAccepted;
// A drawn radical fits a stored one only through a search alternative:
// worth a relaxed second look at the candidates.
extern bool LayoutRetryWanted;
// The relaxed look: search alternatives count as a fit.
extern bool LayoutRelaxed;

// Another name for CandidateDBRads.
inline std::array<int, 10>& CandidateStructure = CandidateDBRads;

// Fills in a missing layout code from R1 and applies the fixed exceptions.
void DefaultLayoutCode(int kanji);
// Radical slot `slot` can play stored radical n (1..9).
bool RadicalFillsStructureSlot(int slot, int n);
// The radical slots given to stored radicals 1..6 (0 where none); [0] unused.
std::array<int, 7> AssignStructureSlots();
// Sets LayoutAccepted (a layout code without a rule leaves it as it was).
void CheckCandidateLayout();
// True when the layout code has a rule.
bool IsKnownLayoutCode(const std::string& code);
// The codes whose rule the drawn radicals meet for CandidateStructure, in
// the order they are looked up (the slots are assigned once for all).
std::vector<std::string> AcceptingLayoutCodes();
// Every code with a rule, in the order they are looked up.
std::vector<std::string> LayoutCodesInTableOrder();

}  // namespace recogniser
