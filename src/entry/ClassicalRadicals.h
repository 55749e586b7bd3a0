#pragma once
// The 214 classical radicals (bushu) under which paper dictionaries file a
// kanji: their glyphs, names and radical-table cells (BushuArray), the key or
// keys of a kanji (column Bushu), and the glyph and stroke count to show for
// a key in a given kanji (a variant form found inside the kanji takes the
// radical's place). Headless: the radical table and the radical-information
// strings reach it through a RadicalTableSource that the main window fills.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct TBushu {
    int Code = 0;      // glyph number the radical is drawn with; 0 unset
    QString Name;      // Latin (English) name
    QString Rus;       // Russian name
    int X = 0;         // column of its table cell; without a cell its stroke count
    int Y = 0;         // row of its table cell; 0 without one
    QString Variants;  // radical codes of variant forms, each followed by "*"
    int Rad = 0;       // radical code
};

constexpr int BushuCount = 214;
// Indexed by the traditional number, 1..214; element 0 unused.
extern std::array<TBushu, BushuCount + 1> BushuArray;

// Rows of each radical-table column, 634 cells in all.
constexpr std::array<int, 10> BushuTableColumnLengths = {25, 54, 80, 95, 88, 76, 66, 50, 50, 50};

struct RadicalTableSource {
    std::function<QString(int column, int row)> Info;  // a cell's radical-information string
    std::function<int(int column, int row)> Code;      // a cell's radical code
    std::function<int(const QString& info)> GlyphNumber;
    std::function<QString(const QString& info)> Body;  // the string after its glyph number (names first)
    // Cell of a radical code; false when it has none.
    std::function<bool(int code, int& column, int& row)> CellOfCode;
    std::function<int(int row)> LastColumnStrokes;     // stroke counts of column 10
    // Information string of a code outside the table, with its stroke count.
    std::function<QString(int code, int& strokes)> InfoByCode;
    // Rows of radical codes a kanji decomposes into (two levels deep).
    std::function<QList<QList<int>>(int kanji)> Decompose;
    // The user's own Latin name of a radical code; empty when none.
    std::function<QString(int code)> CustomName;
};

// Rebuilds BushuArray from the table, then the fixed values and variants.
void FormBushuArray(const RadicalTableSource& source, bool russianInterface);

// Latin and Russian names at the start of body (the information string after
// its glyph number). EN is set only while empty; RN always.
void TakeRadNames(const QString& body, QString& EN, QString& RN);

// The keys of a kanji are read from column Bushu by BushuKeys (EntryText.h).

struct BushuGlyph {
    int Glyph = 0;       // glyph number to draw
    int Strokes = 0;     // strokes of the key (or of the variant found)
    int ShownBushu = 0;  // the key number, or minus the radical code of a variant found
};
// What to draw for key B in kanji number kanji.
BushuGlyph BushuCode(int B, int kanji, const RadicalTableSource& source);

// The paper-dictionary index: key, a point and the remaining strokes (never below 0).
QString BushuIndex(int key, int kanjiStrokes, int keyStrokes);
