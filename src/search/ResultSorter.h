#pragma once
// Sort keys and orders of the results panel: one TSorter record per kanji
// handed over, ordered by the item checked in the panel's order menu.

#include "settings/TranscriptionSettings.h"

#include <QString>

#include <vector>

namespace search {

// Tags of the order menu's items.
enum ResultOrder : int {
    OrderAsTheyAre = 0,
    OrderByUtility = 1,
    OrderByEntryNumber = 2,
    OrderByStrokes = 3,
    OrderByOnGojuon = 4,
    OrderByOnRomaji = 5,
};

struct TSorter {
    int N = 0;             // kanji number
    int Str = 0;           // strokes
    int Utility = 0;       // utility group
    qint64 OnyomiJap = 0;  // first On reading in gojuon order, voiced as unvoiced
    qint64 OnyomiJap2 = 0; // the same with voiced syllables right after their plain ones
    QString Onyomi;        // the first On reading as the user sees it (romaji order)
    bool Filled = true;
};

// The keys of one kanji from the kanji array's texts. Str and Utility that
// are not integers count as 0.
TSorter MakeSorter(int N, const QString& str, const QString& utility, const QString& onyomi,
                   const TranscriptionSettings& settings);

// Sort records of the kanji, read from KanjiArray with the current
// transcription settings (PutToSorter). Numbers outside the array get empty
// keys.
std::vector<TSorter> PutToSorter(const std::vector<int>& kanji);

// Compares two romaji-order texts: a-z without case, other characters by
// code; a prefix ranks first.
int CompareRomaji(const QString& a, const QString& b);

// True when a's key tuple of the order is smaller than b's.
bool SorterLess(const TSorter& a, const TSorter& b, int order);

// The kanji numbers in display order (SortResults): a stable sort by the
// order's keys (equal keys keep the handed-over order), then, for
// descending, the whole list reversed. OrderAsTheyAre keeps the order.
std::vector<int> SortResults(const std::vector<TSorter>& sorter, int order, bool descending);

// The selection the order was first written as: repeatedly take the first
// smallest record still Filled. Quadratic; kept to check SortResults.
std::vector<int> SortResultsBySelection(std::vector<TSorter>& sorter, int order, bool descending);

// The order menu before sorting: "as they are" is checked when it is offered
// and the owner prefers it; when it is not offered but was checked, the
// fallback order is checked. Returns the tag of the checked order.
int ChooseResultOrder(bool asTheyAreVisible, int checkedOrder, bool originalOrderByDefault,
                      int orderWhenNotOriginal);

}  // namespace search
