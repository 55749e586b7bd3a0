#pragma once
// In-memory copies of the database's most used rows: six texts of every
// kanji (KanjiArray, indexed by kanji number 1..KanjiArrayCapacity), the
// rows of table Elements (RadicalArray) and of table Structure
// (StructureArray), the last two with an index from code to first row.
// Filled once while the main window is prepared and again by the editor's
// builders; everything else only reads.

#include "data/NumberText.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
class Statement;
}

constexpr int KanjiArrayCapacity = 13108;
constexpr int RadicalArrayCapacity = 2950;      // rows, marker and end row included
constexpr int RadicalArrayStartCapacity = 6000;  // codes 1..5999 are indexed
constexpr int StructureArrayCapacity = 14000;
constexpr int StructureArrayStartCapacity = 14000;

struct TKanjiArrayElement {
    QString Nick;       // basic meaning as lists show it
    QString Onyomi;     // column Onyomi as stored
    QString KunText;    // kun readings that lists show, joined
    NumberText Utility;  // column Utility as text
    NumberText Str;      // stroke count as text
    QString Kunyomi;    // column Kunyomi as stored
};

// Index 0 is unused so that the kanji number is the index. Empty until
// formed or sized, then KanjiArrayCapacity + 1 elements.
extern std::vector<TKanjiArrayElement> KanjiArray;
extern std::array<int, KanjiArrayCapacity + 1> KanjiCodePoints;
// Changes whenever the arrays are cleared, read or refilled, so that tables
// built from KanjiCodePoints know to rebuild (writers outside this file call
// KanjiCodePointsChanged after writing).
unsigned KanjiCodePointsGeneration();
void KanjiCodePointsChanged();

// Columns of one RadicalArray row, in this order.
enum RadicalArrayColumn : int {
    raRadical, raR1, raR2, raR3, raR4, raR5, raR6, raR7, raR8, raDecomp, raAltern, raGlyph, raKNomer,
    RadicalArrayWidth
};
// Columns of one StructureArray row; saUnused stands where R9 is not copied.
enum StructureArrayColumn : int {
    saKNomer, saR1, saR2, saR3, saR4, saR5, saR6, saR7, saR8, saUnused, saAltern, StructureArrayWidth
};
using TRadicalRow = std::array<int, RadicalArrayWidth>;
// Kanji numbers and radical codes stay far below 32768, and the structure
// table has more than 35000 rows: 16 bits a column halve it. A value out of
// that range (a damaged row) reads as 0.
using TStructureRow = std::array<std::int16_t, StructureArrayWidth>;

// Rows from index 1; the row after the last copied row reads -1 in its first
// column, so a scan from a start row stops at a change of code or at -1.
// Once formed or sized (SizeEmptyArrays; they start empty), the vectors hold
// at least the capacities above (more when a table is larger), every unused
// row reading -1.
extern std::vector<TRadicalRow> RadicalArray;
extern std::vector<TStructureRow> StructureArray;
// First row of a code / kanji number, 0 when none; index 0 unused.
extern std::array<int, RadicalArrayStartCapacity + 1> RadicalArrayStart;
extern std::array<int, StructureArrayStartCapacity + 1> StructureArrayStart;
// The first main row (no alternative) of a radical code among the array's
// first 2,950 rows, where the radical table's glyph look-up reads; 0 when none.
int FirstMainRadicalRow(int code);

// The columns of a Kanji row that the kanji array takes.
struct KanjiRowFields {
    int Nomer = 0;
    QString Nick;     // Nick, or RusNick with Russian data
    QString UCN;      // capital positions of RusNick
    QString Onyomi;
    QString Kunyomi;
    QString Concise;
    QString Utility;
    QString Str;
    int Uncd = 0;
};

// The kun readings lists show (the KunText of the array).
QString KanjiArrayKunText(int kanjiNumber, const QString& kunyomi, const QString& concise);
// The basic meaning lists show: with Russian data the nick gets its capitals
// (unless `noCapitals`) and is cut before "*#".
QString KanjiArrayNickText(bool russianData, const QString& nick, const QString& ucn, bool noCapitals);

// Fills element N (and KanjiCodePoints[N]) from one row. `forRuzezaz` is set
// while the editor fills the array from the master database; `russianNick`
// tells that the row's nick is the Russian one.
void FillKanjiArrayElement(const KanjiRowFields& row, int N, bool forRuzezaz, bool russianNick);

// Fill the arrays from the tables Kanji, Elements and Structure of the
// connection. A missing table leaves its array empty and returns false;
// damaged values read as 0 or empty. Rows with a negative code (the marker
// rows, wherever they stand) are not copied. `onlyEnglish`: the Russian
// edition's editor builds the English/Italian edition (the word editor's
// "OnlyEnglish"), so the nick is column Nick.
bool FormKanjiArray(db::Connection& conn, bool forRuzezaz, bool onlyEnglish = false);
// Element N again from its row (the kanji editor after a save); false when
// the row is missing.
bool RefreshKanjiArrayElement(db::Connection& conn, int N, bool forRuzezaz, bool onlyEnglish = false);
bool FormRadicalArray(db::Connection& conn);
bool FormStructureArray(db::Connection& conn);

// One whole set of the arrays, read apart from the program's own (a worker
// thread at start) and then moved into them.
struct KanjiArraysSet {
    std::vector<TKanjiArrayElement> kanji;
    std::array<int, KanjiArrayCapacity + 1> codePoints{};
    std::vector<TRadicalRow> radicals;
    std::array<int, RadicalArrayStartCapacity + 1> radicalStart{};
    int radicalRows = 0;
    std::vector<TStructureRow> structure;
    std::array<int, StructureArrayStartCapacity + 1> structureStart{};
    int structureRows = 0;
};
// How a set is read: what FormKanjiArray takes from the program-wide flags,
// given here so that a worker thread reads none of them.
struct KanjiArraysReading {
    bool russianEdition = false;  // the nick from RusNick when the table has it
    bool russianData = false;     // Cyrillic capitals in the nick
    bool noCapitals = false;      // the nick as stored (the master database)
    bool operator==(const KanjiArraysReading&) const = default;
};
// As FormKanjiArray(conn, false), FormRadicalArray and FormStructureArray,
// into `set` instead of the program's arrays.
bool ReadKanjiArrayInto(db::Connection& conn, const KanjiArraysReading& how, KanjiArraysSet& set);
bool ReadRadicalArrayInto(db::Connection& conn, KanjiArraysSet& set);
bool ReadStructureArrayInto(db::Connection& conn, KanjiArraysSet& set);
// Moves the parts of a set into the program's arrays.
void TakeKanjiArray(KanjiArraysSet& set);
void TakeRadicalArray(KanjiArraysSet& set);
void TakeStructureArray(KanjiArraysSet& set);

// Empties every element and code point (tests; a builder before refilling).
void ClearKanjiArrays();
// Gives each array that is still empty (never formed, its table missing at
// start) its empty rows, so that every kanji number and code can be read.
void SizeEmptyArrays();
// Empties the radical and structure arrays and their indexes.
void ClearRadicalArrays();

// Number of rows copied by the last FormRadicalArray / FormStructureArray.
int RadicalArrayRowCount();
int StructureArrayRowCount();
