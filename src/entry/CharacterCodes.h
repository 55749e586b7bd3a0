#pragma once
// Codes of a kanji in the computer encodings, computed from its number: the
// numbers 1..6355 are the kanji of JIS X 0208 in JIS order (level 1 is
// 1..2965, rows 16..47; level 2 is 2966..6355, rows 48..84), with no gaps.
// Numbers outside 1..6355 have no JIS-based code: the functions return "".

#include <QString>

constexpr int Jis0208KanjiCount = 6355;
constexpr int Jis0208Level1Count = 2965;

// The JIS X 0208 row and cell bytes (kuten + 0x20); false outside 1..6355.
bool NomerToJISBytes(int N, int& rowByte, int& cellByte);

// "3021" (lower-case hex digits) or "48-33".
QString NomerToJIS(int N, bool HexFormat);
// "16-01".
QString NomerToKuten(int N);
// "889F" or "136-159".
QString NomerToShiftJIS(int N, bool HexFormat);
// "B0A1" or "176-161".
QString NomerToEUC(int N, bool HexFormat);
// "6F22" (at least four upper-case digits) or decimal.
QString UnicodeText(int codePoint, bool HexFormat);

// One hexadecimal digit for 0..15, nothing otherwise; and back for one
// character ("a".."f" and "A".."F" give 10..15, a decimal digit its value,
// anything else 0).
QString Hexa(int dec);
int FromHexa(const QString& H);
