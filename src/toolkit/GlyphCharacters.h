#pragma once
// The character that a glyph number or a kanji number stands for, as the
// glyph drawers and the glyph sheets need it.
//
// Kanji numbers run 1..13108:
//   1..6355     the kanji of JIS X 0208 in row-cell order (1 = 亜, 6355 = 熙)
//   6356..      other kanji: their code point comes from the database
//               (column Kanji.Uncd) through a lookup the caller installs
// Glyph numbers (the picture of a radical or element) are kanji numbers,
// except 8001..9999: element pictures, one table filled from the radical
// code book (the sheets hold 8001..9112). So a kanji numbered 8001..9999 is
// reached by KanjiText, never by GlyphText.
// Numbers with nothing behind them give an empty string.

#include <QString>

#include <functional>

class CodeBook;

inline constexpr int JisKanjiCount = 6355;
inline constexpr int FirstElementGlyph = 8001;
inline constexpr int LastElementGlyph = 9112;    // the last one on the sheets
inline constexpr int LastElementPicture = 9999;  // the last the table takes

// Code point of JIS kanji number n (1..6355), 0 outside.
char32_t JisKanjiCodePoint(int number);

// Lookup of kanji numbers above 6355; returns 0 when unknown. The default
// reads KanjiCodePoints (core/KanjiArrays.h), filled from the database.
using KanjiCodePointLookup = std::function<char32_t(int number)>;
void SetKanjiCodePointLookup(KanjiCodePointLookup lookup);

// The element-picture table (8001..9999). Changing it clears the rendered
// sheets so that cells drawn empty before are drawn again.
void SetElementGlyphShape(int number, const QString& shape);
QString ElementGlyphShape(int number);
void ClearElementGlyphShapes();
// Every code-book entry whose glyph is an element picture gives that picture
// its shape (the first entry wins). Returns how many pictures got a shape.
int FillElementGlyphShapes(const CodeBook& book);

// The character of a glyph number (possibly a surrogate pair), or empty.
QString GlyphText(int number);
// The character of a kanji number, or empty: always the kanji, even where
// an element picture has the same number.
QString KanjiText(int kanji);
