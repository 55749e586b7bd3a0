#pragma once
// Measures of the entry that its panel layout reads: the panel width a right
// edge asks for, the right edges the renderers reach, and the room kept for
// a scroll bar.

#include "entry/KanjiRowDecoder.h"

#include <QList>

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
