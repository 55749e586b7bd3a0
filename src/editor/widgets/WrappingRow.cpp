/*
 * Puts child items on lines from left to right, beginning a new line where the next item would
 * cross the right edge. The height query and the real placement share arrange(), so the height
 * given for a width is worked out by the same rules as the positions. Items that report themselves
 * empty are skipped, and so cost neither width nor a gap.
 */
#include "editor/widgets/WrappingRow.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace editor {

WrappingRow::WrappingRow(QWidget* parent) : QLayout(parent) {}

// takeAt(0) gives null once the list is empty, which ends the loop. The layout owns its items, so
// each one taken out is deleted here.
WrappingRow::~WrappingRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrappingRow::addItem(QLayoutItem* item) { m_items.append(item); }

int WrappingRow::gapBetween() const {
    if (spacing() >= 0) return spacing();
    const QWidget* w = parentWidget();
    const int styled = w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : -1;
    return styled >= 0 ? styled : 6;
}

int WrappingRow::count() const { return int(m_items.size()); }

QLayoutItem* WrappingRow::itemAt(int index) const { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }

QLayoutItem* WrappingRow::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations WrappingRow::expandingDirections() const { return {}; }

bool WrappingRow::hasHeightForWidth() const { return true; }

int WrappingRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrappingRow::minimumSize() const {
    // As narrow as the widest control: the rest goes to further lines.
    QSize least;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrappingRow::sizeHint() const {
    // All on one line when there is room for it.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        width += s.width();
        height = std::max(height, s.height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    const int gap = gapBetween();
    return QSize(width + gap * std::max(0, shown - 1) + m.left() + m.right(), height + m.top() + m.bottom());
}

void WrappingRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRow::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = gapBetween();
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        // The first test keeps an item wider than the area on its own line instead of leaving an
        // empty one above. With width 100, gap 6 and items of 60 and 40, the second would end at
        // 106 and wraps.
        if (x > area.x() && x + s.width() > area.x() + area.width()) {
            x = area.x();
            y += lineHeight + gap;
            lineHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + gap;
        lineHeight = std::max(lineHeight, s.height());
    }
    // y started below the top margin, so only the bottom one is added.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace editor
