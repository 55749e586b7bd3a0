#pragma once
// The highlighting menu of the radical table: its items in menu order with
// their captions, the fixed sets of cells some of them light, and the sets
// computed from the cells' information strings. The lists are given by cell
// and follow the layout of RadicalTableCodes; a new layout needs new lists.

#include "search/RadicalTableCodes.h"

#include <QString>

#include <functional>
#include <vector>

namespace search {

enum class HighlightItemKind {
    FixedList,  // lights its own list of cells
    Computed,   // lights the cells whose information string passes a test
    Submenu,    // opens the items of the next level
    Compress,
    Restore,
    Setting,    // a check item that is only read
    Help,
};

struct HighlightMenuItem {
    const char* name;  // hlPrimary, ...
    HighlightItemKind kind;
    int level;            // 0 in the menu itself, 1 in a submenu, 2 in one inside it
    bool separatorBefore;
    const char* english;
    const char* russian;
    const char* italian;
    // Fixed lists: "column: row, row; column: row, ..." (empty otherwise).
    const char* cells;
};

// Every item in menu order; the items of a submenu follow it at the next
// level until an item of its own level or lower comes.
const std::vector<HighlightMenuItem>& HighlightMenuItems();
const HighlightMenuItem* FindHighlightItem(const QString& name);

// Caption in an interface language (LangEnglish, LangRussian, LangItalian).
QString HighlightItemCaption(const HighlightMenuItem& item, int language);

// The cells of a fixed list, in list order; empty for other items.
std::vector<radtable::Cell> HighlightListCells(const QString& name);

// The four decomposition-depth lists also take "Compress" away.
bool HighlightListDisablesCompress(const QString& name);
// These apply the table mode again afterwards ("Kanji -> Words" replaces
// the set by "Entire kanji").
bool HighlightListReappliesMode(const QString& name);

// Cells lit by "Bushu", "Entire kanji" and "Radicals which are not kanji",
// tested on every filled cell of each column; infoOf gives a cell's
// information string.
// The kana that the radical of a table cell is written like, for the cell's
// hint while the kana are lit: the syllable in quotation marks ("ku" also
// says " (hiragana)"); empty for every other cell.
QString KanaHint(int column, int row);

using CellInfo = std::function<QString(int column, int row)>;
std::vector<radtable::Cell> ComputedHighlightCells(const QString& name, const CellInfo& infoOf);

}  // namespace search
