/*
 * Keeps the radicals chosen for a search in arrays shared by the whole program, while a
 * SelectedCellsBox holds the layout, the key mark and the per-cell flags. A radical enters through
 * place, which takes the first free cell. removeOrRestore then toggles a cell between its radical
 * and the copy kept in the Erased arrays, and clearAll and restoreCleared are built on that
 * toggle. Code 0 means an empty cell throughout, and index 0 of the arrays is not used.
 */
#include "search/RadicalSelection.h"

#include "search/RadicalTableGeometry.h"

#include <algorithm>

std::array<int, 10> SelectedCodes{};
std::array<int, 10> SelectedStrokes{};
std::array<int, 10> ErasedCodes{};
std::array<int, 10> ErasedStrokes{};
bool SelectedCellsInUse = false;
bool SelectedFromOutsideTable = false;
int FirstRadicalBushu = 0;
int RadInfoRequestPanel = -1;
bool PadSelectionRequest = false;

namespace {
// Must stay in ascending order, because RadicalHasVariants looks codes up with a binary search.
constexpr int VariantCodes[] = {
    4,    48,   50,   69,   74,   98,   106,  107,  121,  163,  197,  201,  209,  218,  245,  252,
    253,  259,  272,  309,  311,  333,  345,  347,  388,  407,  426,  437,  443,  451,  455,  483,
    492,  498,  521,  522,  570,  603,  606,  608,  612,  635,  649,  657,  663,  684,  711,  719,
    722,  779,  780,  822,  832,  845,  854,  874,  890,  896,  911,  933,  938,  943,  959,  990,
    1028, 1037, 1160, 1166, 1185, 1295, 1344, 1348, 1400, 1523, 1564, 1608, 1622, 2162};
}  // namespace

bool IsChosenRadical(int code)
{
    // Empty cells hold 0, so without this test code 0 would count as chosen whenever a cell is
    // free.
    if (code == 0)
        return false;
    for (int i = 1; i <= 9; ++i)
        if (SelectedCodes[i] == code)
            return true;
    return false;
}

bool RadicalHasVariants(int code)
{
    return std::binary_search(std::begin(VariantCodes), std::end(VariantCodes), code);
}

bool ChosenRadicalsHaveVariants()
{
    for (int code : VariantCodes)
        if (IsChosenRadical(code))
            return true;
    return false;
}

// Resets the shared variables only. A box's own Mark, JustErased and PictureVisible are reset by
// its setLayout.
void ResetRadicalSelection()
{
    SelectedCodes.fill(0);
    SelectedStrokes.fill(0);
    ErasedCodes.fill(0);
    ErasedStrokes.fill(0);
    SelectedCellsInUse = false;
    SelectedFromOutsideTable = false;
    FirstRadicalBushu = 0;
    RadInfoRequestPanel = -1;
    PadSelectionRequest = false;
}

void SelectedCellsBox::showKeyMarkFor(const QString& info)
{
    int B = 0;
    const bool key = radtable::IsThisBushu(info, B);
    const int k = keyCell();
    // With "Three small" the key cell is 4 but there are only 3 cells, so the mark takes no cell
    // away and counts as free.
    const bool keyCellFree = k > cellCount() || SelectedCodes[k] == 0;
    if (key && keyCellFree && Bushu != BushuOption::Disabled) {
        FirstRadicalBushu = B;
        Mark = Bushu == BushuOption::Default ? KeyMark::Blue : KeyMark::Gray;
    } else {
        FirstRadicalBushu = 0;
    }
}

int SelectedCellsBox::place(int code, int strokes, const QString& info)
{
    // While the flag is off, codes still in the cells are leftovers and are dropped before the
    // first radical goes in.
    if (!SelectedCellsInUse) {
        SelectedCodes.fill(0);
        SelectedStrokes.fill(0);
    }
    SelectedCellsInUse = true;
    const int n = std::min(cellCount(), 9);
    int cell = 0;
    for (int i = 1; i <= n; ++i) {
        if (SelectedCodes[i] != 0)
            continue;
        // The cell under the mark is passed over: with four big cells and the mark showing,
        // radicals go to 1, 2 and 4, and the next call returns 0.
        if (Mark != KeyMark::None && i == keyCell())
            continue;
        cell = i;
        break;
    }
    if (cell == 0)
        return 0;  // all cells taken: the radical is not placed
    PictureVisible[cell] = true;
    // Only the radical of cell 1 decides the key; later cells keep it:
    // zeroed by a second radical, a key search would ask for key 0 (no kanji).
    if (cell == 1)
        showKeyMarkFor(info);
    SelectedCodes[cell] = code;
    SelectedStrokes[cell] = strokes;
    JustErased[cell] = false;
    return cell;
}

void SelectedCellsBox::removeOrRestore(int a, bool radicalInfoMode)
{
    if (a < 1 || a > 9 || radicalInfoMode)
        return;
    if (SelectedCodes[a] != 0) {
        ErasedCodes[a] = SelectedCodes[a];
        ErasedStrokes[a] = SelectedStrokes[a];
        SelectedCodes[a] = 0;
        SelectedStrokes[a] = 0;
        JustErased[a] = true;
        PictureVisible[a] = false;
        // FirstRadicalBushu is kept here, so that restoring cell 1 can bring the mark back.
        if (a == 1)
            Mark = KeyMark::None;  // the mark belongs to the radical of cell 1
    } else if (ErasedCodes[a] > 0) {
        PictureVisible[a] = true;
        SelectedCodes[a] = ErasedCodes[a];
        SelectedStrokes[a] = ErasedStrokes[a];
        JustErased[a] = false;
        SelectedCellsInUse = true;
        if (a == 1 && FirstRadicalBushu > 0 && Bushu != BushuOption::Disabled) {
            const int k = keyCell();
            // With the mark gone, place may have filled the key cell meanwhile; the mark returns
            // only if that cell is free or outside the layout.
            if (k > cellCount() || SelectedCodes[k] == 0)
                Mark = Bushu == BushuOption::Default ? KeyMark::Blue : KeyMark::Gray;
        }
    }
    if (!anyOccupied())
        SelectedCellsInUse = false;
}

void SelectedCellsBox::clearAll()
{
    for (int i = 1; i <= 9; ++i)
        if (SelectedCodes[i] != 0)
            removeOrRestore(i, false);
    SelectedCellsInUse = false;
}

void SelectedCellsBox::restoreCleared()
{
    // Cells emptied by single clicks carry the flag too and return along with the cleared ones.
    for (int i = 1; i <= 9; ++i)
        if (JustErased[i])
            removeOrRestore(i, false);
}

void SelectedCellsBox::setLayout(int tag)
{
    // An unknown tag such as 7 falls back to 4, "Four big", which keeps cellCount within the nine
    // usable indexes.
    LayoutTag = (tag == 3 || tag == 4 || tag == 5 || tag == 6 || tag == 8 || tag == 9) ? tag : 4;
    SelectedCodes.fill(0);
    SelectedStrokes.fill(0);
    ErasedCodes.fill(0);
    ErasedStrokes.fill(0);
    JustErased.fill(false);
    PictureVisible.fill(false);
    Mark = KeyMark::None;
    FirstRadicalBushu = 0;
    SelectedCellsInUse = false;
}

bool SelectedCellsBox::anyOccupied() const
{
    for (int i = 1; i <= 9; ++i)
        if (SelectedCodes[i] != 0)
            return true;
    return false;
}

bool SelectedCellsBox::anyErased() const
{
    for (int i = 1; i <= 9; ++i)
        if (JustErased[i])
            return true;
    return false;
}

int SelectedCellsBox::strokeSum() const
{
    int s = 0;
    for (int i = 1; i <= 9; ++i)
        if (SelectedCodes[i] != 0)
            s += SelectedStrokes[i];
    return s;
}
