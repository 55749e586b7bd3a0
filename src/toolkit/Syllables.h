#pragma once
// The internal syllable notation of stored readings and the two-character kana
// codes between it and kana.
//
// A stored reading ("gakko:", "^ko:hi:@", "1beru#123#") is romaji-like text
// with signs of its own; kana never appear in it. Kana become readings and
// readings become kana through the kana codes: exactly two characters per
// kana. Codes made from kana are in the "input form" (_a, si, TU, nn, YA ...);
// codes made from the notation are in the "drawing form" ( a, si, ye, yi,
// xa ...), which also addresses the cells of the kana sheets.
// NotationToKana accepts both.
//
//   kana ──KanaToNotation/KanaTextToCodes──> input codes ──NormalizeNotation──> notation
//   romaji ──RomajiToNotation──> input codes
//   notation ──DecodeReadingParts──> drawing codes ──NotationToKana/KanaCodesToText──> kana
//
// The converters read and switch the flags of toolkit/ReadingFlags.h.

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

// Parts 0..10 of a decoded word reading (part 0: the kana before the first
// kanji, part i: the kana after the i-th kanji) and the numbers written as
// #n# (kanji at the fifth and later positions of a word).
using ReadingParts = std::array<QString, 11>;
using ReadingNumbers = std::array<int, 6>;

// The kanji of a kanji number as text, from KanjiCodePoints; a code point
// above U+FFFF gives a surrogate pair. Empty for a number outside the array or
// a slot that holds no valid code point.
QString CodeToText(int KanjiNumber);

// Input-form code of one hiragana (U+3041-U+3094) or half-width katakana
// character; empty for anything else (ゎ, ゐ, ゑ have no code). Callers pass
// full-width katakana as their hiragana (code point - 96).
QString KanaToNotation(int CodePoint);
QString HalfWidthKanaToNotation(int CodePoint);

// Kana code point of the code formed by the last two characters of Code;
// katakana when KatakanaSection is set or Code begins with "^". A code
// outside the table is reported ("Wrong syllable: " + Code) and gives 0.
int NotationToKana(QStringView Code);

// Kana of syllable N of the drills' kana table (1-46 the basic table, 47-70
// the voiced rows; anything else ぽ). Katakana only when AsKatakana is true and
// ForDisplay is 1.
int KanaBySyllableNumber(int N, bool AsKatakana, int ForDisplay);

// Input-form codes (from typed, pasted or recognised kana) turned into the
// notation. Separate voicing marks (TT, MM) are merged first.
QString NormalizeNotation(QStringView Codes);

// Romaji (typed, or a stored On reading) turned into input-form codes.
QString RomajiToNotation(QStringView Romaji);

// A stored reading turned into drawing-form codes, part by part, with its #n#
// numbers. Switches KatakanaSection at "^" and "@" and leaves it as the
// reading left it. Unknown characters are skipped with the one after them.
void DecodeReadingParts(QStringView Reading, ReadingParts& Parts, ReadingNumbers& Numbers);

// The kana of part 0 of a word's reading; empty when Writing is all kana.
QString WordReadingInKana(QStringView Writing, QStringView Reading);

// Two-digit kana-order key of one input-form code ("01" for _a ... "74" for
// nn, "99" for anything else). Fine = 1 gives voiced and semi-voiced syllables
// keys of their own right after the plain one; Fine = 0 files them with it.
QString SyllableSortKey(QStringView Code, int Fine);

// --- Helpers around the routines above ---

// Kana text to input-form codes: hiragana and half-width kana by
// KanaToNotation, full-width katakana through their hiragana, ー and ｰ as
// "--", "." and "。" as "..", the middle dot ・ as "|". With MarkKatakana a
// switch into katakana writes "^" and a switch back to hiragana "@", so that
// the notation keeps the script. Other characters are dropped.
QString KanaTextToCodes(QStringView Kana, bool MarkKatakana);

// Kana text straight to the notation (codes marked by script, normalised).
QString KanaTextToNotation(QStringView Kana);

// Drawing-form codes of one decoded part turned into kana text, two
// characters at a time: "^^" and "@@" switch KatakanaSection, brackets, "," and
// ";" stand for themselves, "||" is the middle dot ・, the other doubled marks
// of the data are kept as one character, a code that NotationToKana rejects
// adds nothing.
QString KanaCodesToText(QStringView Codes);

// Malformed readings are reported through a sink: the main window's adds
// them to its run log and shows each in a message box once the drawing is
// over (toolkit/widgets/ReadingMessageBoxes.h); without a sink they go to
// qWarning.
using ReadingMessageSink = std::function<void(const QString& text)>;
void SetReadingMessageSink(ReadingMessageSink sink);
void ReportReadingMessage(const QString& text);
