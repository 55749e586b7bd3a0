#pragma once
// The radical info string: everything the program knows about one radical
// as one compact text (glyph number, names, Japanese name, info code,
// strokes). Taken from the radical's row of table Elements: its stored info
// code when it has one, else an info code generated from the kanji that
// contain the radical (statistics over the kanji array and table Structure).
//
// The glyph number leads the string in exactly five digits (InfoGlyphDigits):
// glyph numbers reach 13108, and a string without names goes on with the
// class digit at once, so a field of varying width could not be read back.
// Read it with RadInfoGlyphNumber and the rest with RadInfoBody, never by
// counting characters.

#include <QString>

#include <array>
#include <memory>

namespace db {
class Connection;
}

class TRadInfoStrings {
public:
    // Reads table Elements and Structure of conn (without the pad's drawn
    // cut rows); the kanji array must be
    // filled for generated codes to carry names, readings and examples.
    explicit TRadInfoStrings(db::Connection& conn);
    ~TRadInfoStrings();

    // The info string of a radical code; empty when no Elements row has the
    // code. StrN = -11 on entry asks for no strokes part; any other value
    // asks for "S" and the stroke count. StrN receives the stroke count
    // where it is known. Database errors reach the caller.
    QString RadInfoStringByCode(int code, int& StrN);
    // The same for a row that stores its info code. A row without one gives
    // an empty string and sets `generated`: its string is made from the
    // kanji array, which only the main thread may read. This alone is safe
    // on a worker thread with a connection of its own.
    QString StoredRadInfoString(int code, int& StrN, bool& generated);

    // The generated variant for the editor's Elements builder: the glyph and
    // kanji number of its current row and its language choice. Its glyph
    // number is PaddedGlyphNumber's (four digits, five from 10000): the
    // builder cuts it off by the number it knows.
    QString GeneratedForEditor(int code, int glyph, int kNomer, bool russian, int& StrN);

    // The three most frequent readings found by the last generated code.
    std::array<QString, 3> Phonetics;

private:
    // The string of a code; a row without a stored info code sets
    // *generatedLeft instead of generating, when it is given.
    QString byCode(int code, int& StrN, bool* generatedLeft);
    // Everything after the glyph number.
    QString generated(int code, int G, bool notKanji, bool russian, int& StrN);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// The further Structure rows that only the handwriting pad's drawn cuts
// give (国 as 囗 王 丶, with 王 丶 the code the pad builds): the pad's search
// reads them, a learner is not shown them as a kanji's parts. They are
// listed by content (KNomer, R1..R9) in a table of their own, which older
// databases lack; Structure itself stays as it is.
inline constexpr const char* DrawnCutStructureTable = "DrawnCutStructure";

// A condition on a Structure row named `alias` that holds unless the row is
// a further row listed as one of the pad's drawn cuts; "1" when conn has no
// such list.
QString NotDrawnCutRowSql(db::Connection& conn, const QString& alias);

// The Unfolded rows (by ID) that only those drawn-cut rows give: the pad's
// search reads them, the radical searches a learner runs skip them.
inline constexpr const char* DrawnCutUnfoldedTable = "DrawnCutUnfolded";

// A condition on an Unfolded row named `alias` that holds unless the row is
// listed as one that only the pad's drawn cuts give; "1" when conn has no
// such list.
QString NotDrawnCutUnfoldedSql(db::Connection& conn, const QString& alias);

// A 4-digit (at least) glyph number.
QString PaddedGlyphNumber(int number);

// A kanji's meaning as a name in an info string. Digits there end the name
// and start the class, so numbers are written out ("9th calendar sign" ->
// "ninth calendar sign", "100" -> "hundred"); other digits are dropped.
QString InfoStringName(const QString& meaning);

// The glyph field of an info string and its readers.
inline constexpr int InfoGlyphDigits = 5;
QString InfoGlyphField(int number);
// The glyph number an info string starts with; 0 when it starts otherwise.
int RadInfoGlyphNumber(const QString& info);
// The names, Japanese name, info code and strokes after the glyph number.
QString RadInfoBody(const QString& info);

// An info string made from the shipped code book, for a code that has no
// Elements row yet: glyph number, the names, the class (1 kanji, 0 other)
// and the classical index. Empty when the code book does not know the code.
QString CodeBookInfoString(int code);
