#pragma once
// Measures of the entry that its panel layout reads: the panel width a right
// edge asks for, the right edges the renderers reach, and the room kept for
// a scroll bar.

#include "entry/KanjiRowDecoder.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <array>

// BasicWidth while the edge fits in it (23 pixels of margin), else edge + 23.
int TheWidth(int edge, int basicWidth);

// The right edge of each kun or meaning box (1..3) and every edge recorded
// with the top at which it was reached, in drawing order (at most 50 per
// box; further ones are not recorded).
struct RightEdges {
    struct Pair {
        int Edge = 0;
        int Top = 0;
    };
    static constexpr int MaxPairs = 50;
    std::array<int, 4> Right{};
    std::array<std::array<Pair, MaxPairs>, 4> Backup{};
    void backupRightEdge(int box, int edge, int top);
    void clear();
};

// How far right one drawn thing reaches, and its top (picture pixels).
struct RightReach {
    int Top = 0;
    int Right = 0;
};
// The edges of a box that shows rows from..to of a section's picture, the
// box numbered `box` (1..3): the reaches in that band, top to bottom, each
// recorded where it passes the widest so far (tops counted from `from`).
void RecordBoxEdges(RightEdges& edges, int box, const QList<RightReach>& reaches, int from, int to);

// The "In compounds" heading placed for a heading line at (left, top):
// the label's top stands 7 below the line, less half its height, and in the
// first half of the frame never above the header's bottom. reached: how far
// right the heading goes from `left` (with its short lines, or the label
// alone when they are hidden).
struct HeadingPlace {
    int Y = 0;
    int Reached = 0;
};
HeadingPlace PlaceInCompoundsHeading(int left, int top, int labelWidth, int labelHeight, bool rules, int ruleWidth,
                                     int basicWidth, int onBottom);

// The line between two columns: halfway between the right edge the left
// column reached and the next column's x, 3 to the left.
int SeparatorX(int leftRight, int nextColumnX);

// 16 when the entry will probably need a scroll bar, else 3. kunEdges[i] is
// the bottom of the i-th kun drawn; foldedKuns: fold level 2 with not all
// kuns visible.
int CalculateProbableBarWidth(const DecodedKanji& d, const std::array<int, 33>& kunEdges, int frameHeight,
                              bool foldedKuns);

// Where a scrolled box of the entry comes to rest: at the top of a line, so
// that no half line stands under the box's top edge (under the "In
// compounds:" heading). lineTops: the tops a line may start at, ascending.
// A move down rests at the first top at or after value, a move up at the
// last top before it; 0 and maximum stay as they are.
int SnapScrollToLine(const QList<int>& lineTops, int value, int previous, int maximum);

// Where a row of header items (its bounding rectangle) stands clear of the
// items already placed, `gap` apart from each: the move that puts it there.
// Right along its line when it then still ends left of `maxRight`, else
// down under what it meets. (0, 0) when it is clear where it stands.
QPoint ClearOfHeaderItems(const QRect& row, const QList<QRect>& placed, int gap, int maxRight);
// The same for a row judged by its parts (what each of its items draws),
// the placed items already grown by the room the row keeps from each: only
// a part that meets one moves the row, and a move right keeps every part
// left of `maxRight`.
QPoint ClearOfHeaderItems(const QList<QRect>& parts, const QList<QRect>& placed, int maxRight);
