#pragma once
// What the radical information frame remembers and where its arrows lead:
// the history of pages with back and forward, and the neighbour cells of a
// radical-table cell (the table's bottom cells of columns 3 to 6 lie side
// by side, so their neighbours are not simply one column or row away).

#include <QPoint>
#include <QString>
#include <QVector>

namespace radinfo {

struct HistoryEntry {
    int H = 0;   // table column, 0 for a radical shown by its info string
    int V = 0;   // table row; the stroke count when H is 0
    int C = 0;   // radical code
    QString S;   // the info string of a radical not in the table
};

class History {
public:
    // A page shown; the same radical as the current one adds nothing, and
    // any entries after the current one are dropped.
    void push(const HistoryEntry& e);
    bool canGoBack() const { return m_pointer > 1; }
    bool canGoForward() const { return m_pointer < m_rows.size() - 1; }
    // The entry to show, or null when there is none that way.
    const HistoryEntry* back();
    const HistoryEntry* forward();
    const HistoryEntry* current() const;
    int pointer() const { return m_pointer; }
    int size() const { return int(m_rows.size()) - 1; }

private:
    QVector<HistoryEntry> m_rows{HistoryEntry{}};  // element 0 unused
    int m_pointer = 0;
};

enum Arrow { Left, Right, Up, Down };

struct ArrowTargets {
    bool enabled[4] = {true, true, true, true};
    int tag[4] = {0, 0, 0, 0};  // column x 100 + row
};

// The arrows of cell (H, V).
ArrowTargets AssignArrowTags(int H, int V);

// A cell tag read back: column = tag / 100, row = tag % 100; a tag below 100
// is a row of column 4.
QPoint DecodeCellTag(int tag);

}  // namespace radinfo
