/*
 * Pixel arithmetic for laying out an entry: picture width, heading and separator positions, a
 * scroll bar estimate, scroll snapping and shifts that keep header items apart. Nearly everything
 * is a pure calculation on the numbers passed in. The exception is RightEdges, which keeps a
 * running right edge per box and a history that RecordBoxEdges extends, so its results depend on
 * earlier calls until clear() empties it.
 */
#include "entry/EntryGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Keeps 23 pixels right of the edge without a jump: with a basic width of 600, edge 577 gives 600
// and edge 578 gives 601.
int TheWidth(int edge, int basicWidth) { return edge <= basicWidth - 23 ? basicWidth : edge + 23; }

void RightEdges::backupRightEdge(int box, int edge, int top) {
    if (box < 1 || box > 3) return;
    Right[box] = edge;
    // Edge 0 marks a free entry. Once all entries are taken, Right still changes but the history
    // does not.
    for (Pair& p : Backup[box])
        if (p.Edge == 0) {
            p = {edge, top};
            return;
        }
}

void RightEdges::clear() {
    Right.fill(0);
    for (auto& box : Backup) box.fill(Pair{});
}

// The band includes from and excludes to, and tops are stored relative to from.
void RecordBoxEdges(RightEdges& edges, int box, const QList<RightReach>& reaches, int from, int to) {
    if (box < 1 || box > 3) return;
    QList<RightReach> band;
    for (const RightReach& r : reaches)
        if (r.Top >= from && r.Top < to) band << RightReach{r.Top - from, r.Right};
    std::stable_sort(band.begin(), band.end(), [](const RightReach& a, const RightReach& b) { return a.Top < b.Top; });
    // Going down the band, only a reach beyond the box's current edge is kept, so rights 100, 80,
    // 120 on a cleared box record 100 and 120. This needs the sort by top.
    for (const RightReach& r : band)
        if (r.Right > edges.Right[size_t(box)]) edges.backupRightEdge(box, r.Right, r.Top);
}

HeadingPlace PlaceInCompoundsHeading(int left, int top, int labelWidth, int labelHeight, bool rules, int ruleWidth,
                                     int basicWidth, int onBottom) {
    HeadingPlace p;
    p.Y = top + 7 - int(std::lround(labelHeight / 2.0));
    // Only a heading starting in the left half is pushed down to onBottom.
    if (left < basicWidth / 2 && onBottom > p.Y) p.Y = onBottom;
    p.Reached = rules ? ruleWidth + labelWidth + 42 : labelWidth + 11;
    return p;
}

int SeparatorX(int leftRight, int nextColumnX) {
    // The middle of the gap less 3: edges 300 and 340 give 340 - 20 - 3 = 317.
    return nextColumnX - int(std::lround((nextColumnX - leftRight) / 2.0)) - 3;
}

namespace {
int items(const QString& slot) { return int(slot.count(QLatin1Char(':'))); }
}  // namespace

int CalculateProbableBarWidth(const DecodedKanji& d, const std::array<int, 33>& kunEdges, int frameHeight,
                              bool foldedKuns) {
    const int i = d.kunCount();
    int kunHeight = i > 0 ? kunEdges[i] : 0;
    if (foldedKuns && d.NumberOfVisibleKuns >= 1 && d.NumberOfVisibleKuns <= 32) kunHeight = kunEdges[d.NumberOfVisibleKuns];
    int lines = 1 + items(d.CompoundArray[1]);
    // Stops at the first empty slot; each slot adds one line besides its items.
    for (int s = 2; s < NamesCompoundSlot && !d.CompoundArray[s].isEmpty(); ++s) lines += 1 + items(d.CompoundArray[s]);
    if (!d.CompoundArray[NamesCompoundSlot].isEmpty()) lines += 1 + std::min(3, items(d.CompoundArray[NamesCompoundSlot]));
    // With a frame of 800 and kuns of 300, 11 lines make 782 and fit in 790, while 12 make 812 and
    // give 16.
    if (kunHeight + lines * 30 + 152 > frameHeight - 10 || d.NumberOfVisibleCompounds != 100) return 16;
    return 3;
}

// lineTops must be ascending. With tops 0, 40, 90, value 50 snaps to 90 when coming from 40, but
// to 40 when coming from 90.
int SnapScrollToLine(const QList<int>& lineTops, int value, int previous, int maximum) {
    if (value <= 0 || value >= maximum || lineTops.contains(value)) return value;
    if (value > previous) {
        for (int t : lineTops)
            if (t >= value) return std::min(t, maximum);
        return maximum;
    }
    int rest = 0;
    for (int t : lineTops)
        if (t <= value) rest = t;
    return rest;
}

namespace {
bool meets(const QRect& row, const QList<QRect>& placed, int gap) {
    const QRect grown = row.adjusted(-gap, -gap, gap, gap);
    for (const QRect& r : placed)
        if (r.isValid() && grown.intersects(r)) return true;
    return false;
}
}  // namespace

QPoint ClearOfHeaderItems(const QList<QRect>& parts, const QList<QRect>& placed, int maxRight) {
    const auto meetsAt = [&](QPoint by) {
        for (const QRect& part : parts)
            if (meets(part.translated(by), placed, 0)) return true;
        return false;
    };
    if (!meetsAt({})) return {};
    // As for a whole row, each part pushing the row past what it meets.
    const auto pass = [&](bool right) {
        int d = 0;
        // Each move takes some part past an item for good, so the number of part and item pairs
        // bounds the rounds.
        for (qsizetype n = 0; n <= placed.size() * std::max<qsizetype>(1, parts.size()); ++n) {
            int next = d;
            for (const QRect& part : parts) {
                const QRect at = right ? part.translated(d, 0) : part.translated(0, d);
                for (const QRect& r : placed)
                    if (r.isValid() && at.intersects(r))
                        next = std::max(next, right ? r.right() + 1 - part.left() : r.bottom() + 1 - part.top());
            }
            if (next == d) break;
            d = next;
        }
        return d;
    };
    const int dx = pass(true);
    int partsRight = INT_MIN;
    for (const QRect& part : parts) partsRight = std::max(partsRight, part.right());
    // The shift right is dropped if it passes maxRight; the row then moves down from its original
    // place, with no lower limit.
    if (partsRight + dx <= maxRight && !meetsAt({dx, 0})) return {dx, 0};
    return {0, pass(false)};
}

QPoint ClearOfHeaderItems(const QRect& row, const QList<QRect>& placed, int gap, int maxRight) {
    if (!meets(row, placed, gap)) return {};
    // Right past everything it meets on its line; each step only moves
    // right, so every item is passed at most once.
    int dx = 0;
    for (qsizetype pass = 0; pass <= placed.size(); ++pass) {
        const QRect grown = row.translated(dx, 0).adjusted(-gap, -gap, gap, gap);
        int next = dx;
        // QRect::right() is the last pixel inside, hence the 1: an item ending at 44, gap 5 and
        // row left 10 give a shift of 40, putting the row at 50.
        for (const QRect& r : placed)
            if (r.isValid() && grown.intersects(r)) next = std::max(next, r.right() + 1 + gap - row.left());
        if (next == dx) break;
        dx = next;
    }
    if (row.right() + dx <= maxRight && !meets(row.translated(dx, 0), placed, gap)) return {dx, 0};
    // Else down, under everything it meets.
    int dy = 0;
    for (qsizetype pass = 0; pass <= placed.size(); ++pass) {
        const QRect grown = row.translated(0, dy).adjusted(-gap, -gap, gap, gap);
        int next = dy;
        for (const QRect& r : placed)
            if (r.isValid() && grown.intersects(r)) next = std::max(next, r.bottom() + 1 + gap - row.top());
        if (next == dy) break;
        dy = next;
    }
    return {0, dy};
}
