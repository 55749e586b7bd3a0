#pragma once
// Small helpers on a kanji's part codes, shared by the decomposition import's
// files.

#include "editor/DecompositionImport.h"

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace editor::decomposition_parts {

inline QString shapeOf(char32_t cp) {
    const char32_t one[1] = {cp};
    return QString::fromUcs4(one, 1);
}

template <size_t N>
inline bool fill(std::array<int, N>& out, const std::vector<int>& codes) {
    if (codes.size() > N) return false;
    out.fill(0);
    std::copy(codes.begin(), codes.end(), out.begin());
    return true;
}

// A placement may only reorder a kanji's parts: none lost, none added, no
// empty slot between them (an unplaced group leaves a 0 leaf).
inline bool sameParts(std::vector<int> a, std::vector<int> b) {
    if (std::find(b.begin(), b.end(), 0) != b.end()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

inline std::vector<int> partsList(const std::array<int, 8>& parts) { return LeadingCodes(parts); }

}  // namespace editor::decomposition_parts
