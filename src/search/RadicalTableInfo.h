#pragma once
// The information string of every radical-table cell (RadicalTableInfo,
// same shape as RadicalTableCodes), filled once at start.

#include "search/RadicalTableCodes.h"

#include <QString>

#include <functional>

extern QString RadicalTableInfo[radtable::ColumnCount + 1][radtable::RowCount + 1];

// The info string of a code for a table cell; StrN = -11 asks for no
// strokes part (see TRadInfoStrings::RadInfoStringByCode).
using RadInfoProvider = std::function<QString(int code, int& StrN)>;

// Fills RadicalTableInfo column by column over the filled cells. A code the
// provider knows nothing of (no Elements row yet) takes the string the code
// book gives, so that the table still draws its glyph. Every cell asks
// without the strokes part. Returns how many cells came from the code book.
int FillRadicalCodeTables(const RadInfoProvider& provider);

class CodeBook;
// The code book's lines with an element picture, read once: all the table
// needs to draw its cells. The whole book waits for its first reader (the
// pad, a radical's hint or page), most starts having none.
const CodeBook& ElementPictureShapes();

// The glyph number of a cell, read from its info string; 0 for an empty or
// unfilled cell.
int CellGlyphNumber(int column, int row);

// The glyph of a radical code in the radical array: that of the first of
// its main rows (Altern 0) among the array's first 2950 rows; 0 when it has
// none there.
int RadicalGlyphNumber(int code);
// The information string of a radical the pad recognised: the radical
// array's glyph number in front of the string `info` gives (whose own four
// digits it takes the place of); `info` as it is when the array knows no
// glyph for the code.
QString PadRadicalInfo(int code, const QString& info);

// The kanji number a cell's radical stands for when it is looked up as a
// kanji: its glyph number when that is a kanji number, the fixed number of
// the five element pictures that stand for a kanji; 0 for any other picture.
int CellKanjiNumber(int code, const QString& info);

namespace db {
class Connection;
}

// The stored info strings of the table's cells read on a worker thread
// while the main window is built: a worker reads `databasePath` through a
// read-only connection of its own (nothing starts when the file does not
// exist). An earlier read that was not taken is dropped.
void StartRadicalInfoEarly(const QString& databasePath);
// StartRadicalInfoEarly on the edition database the start will most likely open.
void StartEditionRadicalInfoEarly();

// FillRadicalCodeTables(provider) from the early read, waiting for it while
// it runs: only when it read conn's own file, unchanged since, without an
// error. Cells whose row stores no info code ask the provider here (their
// strings come from the kanji array). False when nothing was filled; the
// read is used up either way.
bool FillRadicalCodeTablesEarly(db::Connection& conn, const RadInfoProvider& provider);

// Waits until the early read has ended, keeping it for FillRadicalCodeTablesEarly.
void WaitForRadicalInfoEarly();
// Waits for an early read that was not taken and drops it.
void DropRadicalInfoEarly();
