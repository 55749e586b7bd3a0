/*
 * Keeps the trail of radicals shown and works out which table cell lies beyond each side of a
 * given cell. The trail is a list with a cursor, and a new page cuts off what lay ahead of it. The
 * neighbour lookup starts from a regular grid and then overwrites the cells where the table bends;
 * its packed tags are taken apart again by the decoder at the end.
 */
#include "radicals/RadInfoNavigation.h"

namespace radinfo {

// Only C is compared, and the early return for a repeat leaves the entries ahead in place.
// Otherwise the resize cuts them off: with five pages and the pointer at 2, a new page becomes
// entry 3 and the old 3 to 5 are gone.
void History::push(const HistoryEntry& e) {
    if (m_pointer > 0 && m_rows[m_pointer].C == e.C) return;
    ++m_pointer;
    m_rows.resize(m_pointer + 1);
    m_rows[m_pointer] = e;
}

// The result points into m_rows and must not be kept across a push, which can move the storage.
const HistoryEntry* History::back() {
    if (m_pointer < 2) return nullptr;
    --m_pointer;
    return &m_rows[m_pointer];
}

const HistoryEntry* History::forward() {
    if (m_pointer >= m_rows.size() - 1) return nullptr;
    ++m_pointer;
    return &m_rows[m_pointer];
}

const HistoryEntry* History::current() const { return m_pointer > 0 ? &m_rows[m_pointer] : nullptr; }

namespace {

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }
int cell(int h, int v) { return h * 100 + v; }

}  // namespace

// Flags and tags are worked out separately, so a disabled arrow still has a tag: at (1, 5) Left
// holds 5, which DecodeCellTag would read as column 4. Check enabled first.
ArrowTargets AssignArrowTags(int H, int V) {
    ArrowTargets a;
    bool& up = a.enabled[Up];
    bool& down = a.enabled[Down];
    bool& left = a.enabled[Left];
    bool& right = a.enabled[Right];
    up = !(V == 1 || (H == 3 && (V == 74 || V == 80)) || (H == 4 && (in(V, 75, 78) || in(V, 80, 87) || V == 95))
           || (H == 5 && (in(V, 74, 77) || V == 80 || V == 88)) || (H == 6 && (V == 72 || V == 76)));
    down = !((H == 1 && V == 25) || (H == 2 && V == 54) || (H == 3 && in(V, 73, 75)) || (H == 4 && in(V, 75, 88))
             || (H == 5 && in(V, 73, 79)) || (H == 6 && in(V, 71, 73)) || (H == 7 && V == 66)
             || (H >= 8 && H <= 10 && V == 50));
    left = !(H == 1 || (H == 2 && V > 25) || (H == 3 && V > 54 && !in(V, 68, 74)) || (H == 4 && in(V, 74, 75)));
    right = !(H == 10 || (H == 4 && V > 87) || (H == 5 && V > 85) || (H == 7 && V > 50 && V != 66));

    int& l = a.tag[Left];
    int& r = a.tag[Right];
    int& u = a.tag[Up];
    int& d = a.tag[Down];
    l = cell(H - 1, V);
    r = cell(H + 1, V);
    u = cell(H, V - 1);
    d = cell(H, V + 1);

    if (H == 3) {
        // Rows 68 to 72 face rows 80 to 76 in opposite order: 68 leads left to 80, and 80 leads
        // right back to 68.
        if (in(V, 68, 72)) l = cell(3, 80 - (V - 68));
        if (V == 73) l = cell(3, 74);
        if (V == 74) r = cell(3, 73), l = cell(3, 75);
        if (V == 75) r = cell(3, 74), u = cell(3, 76);
        if (in(V, 76, 80)) u = cell(3, V + 1), d = cell(3, V - 1), r = cell(3, 72 - (V - 76));
    } else if (H == 4) {
        if (V == 74) d = cell(4, 79), r = cell(4, 89);
        if (in(V, 75, 88)) {
            l = cell(4, V - 1), r = cell(4, V + 1);
            if (V == 79) u = cell(4, 74);
            if (V == 88) u = cell(4, 89);
        }
        if (in(V, 89, 95)) {
            u = cell(4, V + 1), d = cell(4, V - 1);
            l = V == 89 ? cell(4, 74) : V == 90 ? cell(5, 79) : V == 91 ? cell(5, 81) : cell(5, V - 10);
        }
    } else if (H == 5) {
        if (V == 72) r = cell(5, 80);
        if (V == 73) r = cell(5, 74);
        // The range comes first and the single rows correct it, so the order matters: row 79 gets
        // 580 on its right, then 490.
        if (in(V, 74, 80)) {
            l = cell(5, V - 1), r = cell(5, V + 1);
            if (V == 78) u = cell(5, 80);
            if (V == 79) u = cell(5, 81), r = cell(4, 90);
            if (V == 80) d = cell(5, 78), l = cell(5, 72), u = cell(5, 82);
        }
        if (V == 81) l = cell(5, 80), r = cell(4, 91), d = cell(5, 79), u = cell(5, 82);
        if (in(V, 82, 88)) {
            u = cell(5, V + 1), d = cell(5, V - 1), r = cell(4, V + 10);
            l = V == 86 ? cell(6, 67) : V == 87 ? cell(7, 66) : V == 88 ? cell(7, 65) : cell(6, V - 9);
        }
    } else if (H == 6) {
        if (V == 67) r = cell(5, 86);
        if (in(V, 68, 71)) {
            static const int rights[] = {76, 75, 74, 72};
            r = cell(6, rights[V - 68]);
        }
        if (V == 72) l = cell(6, 71), r = cell(6, 73);
        if (V == 73) l = cell(6, 72), u = cell(6, 74), r = cell(5, 82);
        if (in(V, 74, 76)) u = cell(6, V + 1), d = cell(6, V - 1), r = cell(5, V + 9), l = cell(6, 70 - (V - 74));
    } else if (H == 7) {
        if (V == 66) r = cell(5, 87);
    }
    return a;
}

QPoint DecodeCellTag(int tag) {
    if (tag < 100) return {4, tag};
    return {tag / 100, tag % 100};
}

}  // namespace radinfo
