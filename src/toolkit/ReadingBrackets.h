#pragma once
// The brackets drawn between glyphs: "[" and "]" as thin lines with serifs,
// "(" and ")" as arcs, each sized to the glyphs around it.

#include <QChar>
#include <QRgb>
#include <QString>

class QPainter;

// Draws bracket ("[", "]", "(" or ")"; "【" and "】" stand for the square
// ones) for glyphs of size h whose square starts at y; x is where the
// bracket starts and moves on past it. Returns the bracket's full-width
// form for a plain-text copy ("【", "】", "（", "）"); an empty string and
// nothing drawn for any other character. Without a painter only x moves.
QString PaintReadingBracket(QPainter* painter, QChar bracket, int& x, int y, double h, QRgb colour,
                            double thickness);
