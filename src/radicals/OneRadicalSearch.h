#pragma once
// Every kanji that contains one radical, directly or through any larger
// element that contains it.

#include <vector>

namespace db {
class Connection;
}

namespace radinfo {

// Kanji numbers in the order the database gives them, each once.
// depth: the decomposition depth setting (elements whose Decomp is above it
// count as containing the radical); withoutNonStandard: only standard
// decompositions. Database errors reach the caller.
std::vector<int> OneRadicalSearch(db::Connection& conn, int code, int depth, bool withoutNonStandard);

}  // namespace radinfo
