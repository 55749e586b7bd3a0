/*
 * Checks a proposed radical against the table of refused combinations. The given elements and
 * their companions form one sorted, zero-padded list, and a row refuses only when its whole member
 * list equals it, so a mere subset passes.
 */
#include "recogniser/CombinationRefusals.h"

#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <array>

namespace recogniser {

bool IsCombinationAllowed(int code, std::initializer_list<int> elements)
{
    if (DisallowedCombinations[1][1] == 0 || code == 0)
        return true;
    std::array<int, 51> set{};
    int count = 0;
    int looked = 0;
    for (int e : elements) {
        if (++looked > 15)
            break;
        if (e > 0 && count < 50)
            set[++count] = e;
    }
    // Slot 0 stays unused: elements {7, 0, 3} become 3, 7 in slots 1 and 2.
    std::sort(set.begin() + 1, set.begin() + 1 + count);
    const int members = count;
    bool added = false;
    // The bound is fixed beforehand, so companions of companions are not followed.
    for (int m = 1; m <= members; ++m) {
        const int e = set[m];
        if (e > ElementCapacity)
            continue;
        const auto& companions = PadElements[e].Companions;
        for (int k = 1; k <= CompanionCount && companions[k] > 0 && count < 50; ++k) {
            set[++count] = companions[k];
            added = true;
        }
    }
    if (added)
        SortElementList(set, 1);
    for (int row = 1; row <= 30 && DisallowedCombinations[row][1] != 0; ++row) {
        const auto& r = DisallowedCombinations[row];
        if (code > 0 && r[1] != code)
            continue;
        // Code -1 is tested against every row's members; other negative codes match no row.
        if (code < 0 && code != -1)
            continue;
        if (std::equal(r.begin() + 2, r.begin() + 51, set.begin() + 1))
            return false;
    }
    return true;
}

}  // namespace recogniser
