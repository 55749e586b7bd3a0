#pragma once
// What the painter's files share: which kind of text a run style holds, and
// measuring and drawing the pieces of a run (EntryPaintRuns.cpp).

#include "entry/EntryComposer.h"
#include "entry/EntryPainter.h"

#include <QChar>
#include <QFont>
#include <QRgb>
#include <QString>

#include <utility>

class QFontMetrics;
class QPainter;

namespace entrypaint {

bool kanjiStyle(RunStyle s);
bool kanaStyle(RunStyle s);
bool transcriptionStyle(RunStyle s);
bool readingStyle(RunStyle s);
bool tildeStyle(RunStyle s);
// "2. ": the number a compound's sense starts with.
bool isSenseNumber(const EntryRun& r);
// The special mark a piece of this style and text is (0 none).
int markType(RunStyle s, const QString& text);

// The width of kanji text: brackets around optional kanji are drawn lines
// of their own width.
int KanjiTextAdvance(const QFontMetrics& metrics, const QString& text);
// A bracket between the kana of a compound's written form, as the copy
// writes it ("（", "）", "【", "】"): the bracket the drawing takes for it, or
// a null character.
QChar kanaBracket(QChar c);
// The width of kana text whose brackets are drawn lines and arcs for
// glyphs of size `side`.
int KanaTextAdvance(const QFontMetrics& metrics, const QString& text, int side);

// Readings drawn by the readings' own drawing take their font's size as
// their line (the square each kana picture fills).
double readingsSizeOf(const QFont& f);
// How far the drawing of the readings moves the pen.
int readingsAdvance(const QFont& font, const QString& text);
// The readings drawn at (x, y) onto the painter, through a picture of their own.
void drawReadings(QPainter& painter, int x, int y, int width, const QString& text, const QFont& font, QRgb colour);

// The loudspeaker of size c (at least 1) with its top-left at (x, top).
void drawSpeakerIcon(QPainter& painter, int x, int top, int c, QRgb color);

// The link arrow's room after the text: the gap before it and the arrow.
constexpr int kArrowGap = 7;
constexpr int kNamesHeadingX = 27;
constexpr int kHeadingRuleWidth = HeadingRuleWidth;
constexpr QRgb kNamesRuleColor = 0xFFB8860B;  // dark goldenrod
constexpr int kArrowWidth = 10;

QRgb arrowColor(QChar type);
// A shaft and a head pointing right around the line c, from about x to x + 9.
void drawArrowLink(QPainter& painter, int x, int c, QChar type, QRgb color);

// The kana sheet and cell that show a kana character; cell -1 for one the
// sheets do not hold.
std::pair<bool, int> KanaSheetCellOf(QChar c);

// The grey stroke between alternative kanji of a reference, one per "／".
int slashAdvance(int size, const QString& text);
int refCharAdvance(const QFontMetrics& metrics, int size, char32_t cp);
int refKanjiAdvance(const QFontMetrics& metrics, int size, const QString& text);
void drawSlashes(QPainter& painter, int x, int kanjiTop, int size, const QString& text);

// The brackets around optional kanji of a kun's written form: thin lines
// with serifs, the opening one 6 wide, the closing one 9.
constexpr int kOpenBracketWidth = 6;
constexpr int kCloseBracketWidth = 9;

void drawKanjiBracket(QPainter& painter, int x, int y, int h, QChar bracket);
// The triangle, the rhomb or the framed "1" before a compound, from (x, y0).
void drawSign(QPainter& painter, int x, int y0, int sign, QRgb color);

}  // namespace entrypaint

using namespace entrypaint;
