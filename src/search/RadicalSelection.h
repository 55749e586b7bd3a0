#pragma once
// The "Selected" cells of the radical table: the radicals chosen for the
// kanji search, one per cell, with what the last removal took away so that
// a click on the empty cell brings it back.

#include <QString>

#include <array>

// Program-wide selection (index 1..9; 0 unused).
extern std::array<int, 10> SelectedCodes;
extern std::array<int, 10> SelectedStrokes;
extern std::array<int, 10> ErasedCodes;
extern std::array<int, 10> ErasedStrokes;
extern bool SelectedCellsInUse;
extern bool SelectedFromOutsideTable;
extern int FirstRadicalBushu;
extern int RadInfoRequestPanel;  // -1 none
extern bool PadSelectionRequest;

// Code is in one of the nine cells.
bool IsChosenRadical(int code);
// A chosen radical has variants: the search at the "Extra" depth then
// offers the maximum depth instead.
bool ChosenRadicalsHaveVariants();
// Whether a code is one of the radicals that have variants.
bool RadicalHasVariants(int code);

// Forgets every selection (tests; a new cell layout).
void ResetRadicalSelection();

enum class BushuOption { Disabled, AsOption, Default };
enum class KeyMark { None, Gray, Blue };

// The cells box: layout, key mark, placing, removing and restoring.
class SelectedCellsBox {
public:
    // Layout item tags: 3 "Three small", 4 "Four big", 5 "Six small",
    // 6 "Six big", 8 "Eight big", 9 "Nine small".
    int LayoutTag = 4;
    BushuOption Bushu = BushuOption::Disabled;
    KeyMark Mark = KeyMark::None;
    std::array<bool, 10> JustErased{};
    std::array<bool, 10> PictureVisible{};

    int cellCount() const { return LayoutTag == 5 ? 6 : LayoutTag; }
    bool smallCells() const { return LayoutTag == 3 || LayoutTag == 5 || LayoutTag == 9; }
    // The cell under the key mark: 3 with big cells, 4 with small ones.
    int keyCell() const { return smallCells() ? 4 : 3; }

    // Puts a radical into the first free cell (the key cell is skipped while
    // the mark shows); the cell, or 0 when all are taken.
    int place(int code, int strokes, const QString& info);
    // A click on cell a: removes its radical, or brings back the one last
    // removed from it. Nothing in the mode "Info about a radical".
    void removeOrRestore(int a, bool radicalInfoMode);
    // "Clear": every occupied cell is emptied and marked for restoring.
    void clearAll();
    // The Clear button's restore: every marked cell gets its radical back.
    void restoreCleared();
    // A new layout empties the cells and forgets what was removed.
    void setLayout(int tag);
    // Any cell holds a radical.
    bool anyOccupied() const;
    bool anyErased() const;
    int strokeSum() const;

private:
    void showKeyMarkFor(const QString& info);
};
