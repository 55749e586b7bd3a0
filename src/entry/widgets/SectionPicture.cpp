/*
 * Paints a window of rows from a shared, lazily drawn picture, with optional bands stacked on top
 * and an optional run of rows left out. The setters keep the widget's size in step with these, and
 * painting and pictureRow map widget rows to picture rows by the same rules. Call setPicture
 * first, since it resets the gap and the head; setGap also checks its range against the rows set
 * there.
 */
#include "entry/widgets/SectionPicture.h"

#include "entry/EntryPainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

SectionPicture::SectionPicture(QWidget* parent) : QWidget(parent) {}

void SectionPicture::setPicture(std::shared_ptr<EntryPicture> picture, int from, int rows) {
    m_picture = std::move(picture);
    m_from = std::max(0, from);
    m_rows = std::max(0, rows);
    m_gapAt = 0;
    m_gapRows = 0;
    m_head.clear();
    resize(partSize());
    update();
}

// The widget keeps its old size, but nothing is painted without a picture.
void SectionPicture::clearPicture() {
    m_picture.reset();
    m_from = 0;
    m_rows = 0;
    m_gapAt = 0;
    m_gapRows = 0;
    m_head.clear();
    update();
}

void SectionPicture::setGap(int at, int rows) {
    m_gapAt = at;
    // A gap must start inside the part and leave at least one row after it, otherwise it is
    // dropped. With from 100 and 50 rows, a gap of 10 at 130 leaves out rows 120 to 129; one at
    // 150 is refused.
    m_gapRows = rows > 0 && at - rows >= m_from && at < m_from + m_rows ? rows : 0;
    resize(partSize());
    update();
}

void SectionPicture::setHead(const QList<QPair<int, int>>& bands, int clipX) {
    m_head.clear();
    for (const auto& b : bands)
        if (b.second > 0 && b.first >= 0) m_head << b;
    m_headClipX = std::max(0, clipX);
    resize(partSize());
    update();
}

int SectionPicture::headRows() const {
    int rows = 0;
    for (const auto& b : m_head) rows += b.second;
    return rows;
}

// Each band passed takes its height off y, so what remains counts from the top of the part. With
// that gap and no head, y 19 gives row 119 and y 20 gives 130. The result is not limited to the
// picture's height.
int SectionPicture::pictureRow(int y) const {
    for (const auto& b : m_head) {
        if (y < b.second) return b.first + std::max(0, y);
        y -= b.second;
    }
    const int row = y + m_from;
    return m_gapRows > 0 && row >= m_gapAt - m_gapRows ? row + m_gapRows : row;
}

QSize SectionPicture::partSize() const {
    return QSize(m_picture ? m_picture->width() : 0, headRows() + m_rows - m_gapRows);
}

QRect SectionPicture::paintedRows() const {
    // Rows past the picture's end are left unpainted.
    if (!m_picture) return QRect();
    // The upper bound cannot go negative, as setGap accepts only gaps shorter than the part. A
    // picture 130 high shown from row 100 with 50 rows and no gap paints 30.
    return QRect(0, 0, m_picture->width(),
                 headRows() + std::clamp(m_picture->height() - m_from - m_gapRows, 0, m_rows - m_gapRows));
}

void SectionPicture::paintEvent(QPaintEvent* event) {
    // Only the rows the event asks for; the room below the part (a box
    // scrolled to its end) stays the box's background.
    const QRect target = event->rect() & paintedRows();
    if (target.isEmpty()) return;
    QPainter p(this);
    // The head's bands, each left of the clip; the rest of the part under them.
    const int head = headRows();
    if (head > 0) {
        int y = 0;
        for (const auto& b : m_head) {
            const QRect band = target & QRect(0, y, std::min(m_headClipX, m_picture->width()), b.second);
            if (!band.isEmpty()) {
                // The clamp in paintedRows covers the part but not the bands, so a band's end is
                // limited to the picture here.
                const QImage& image = m_picture->imageThrough(std::min(m_picture->height(), b.first + b.second));
                p.drawImage(band.topLeft(), image, band.translated(0, b.first - y));
            }
            y += b.second;
        }
        p.translate(0, head);
    }
    // Moved up by the head to match the translated painter, so paintPart counts rows from the top
    // of the part.
    const QRect rest = (target & QRect(0, head, target.right() + 1, target.bottom() + 1)).translated(0, -head);
    if (rest.isEmpty()) return;
    paintPart(p, rest);
}

void SectionPicture::paintPart(QPainter& p, const QRect& target) {
    if (m_gapRows <= 0) {
        const QImage& image = m_picture->imageThrough(m_from + target.bottom() + 1);
        p.drawImage(target.topLeft(), image, target.translated(0, m_from));
        return;
    }
    // Above the gap the rows as they are, below it moved up by the gap.
    const int split = m_gapAt - m_gapRows - m_from;
    const int lastRow = target.bottom() + m_from;
    // The argument is one past the last picture row needed, and a target reaching beyond the split
    // needs the gap added. In the example above the split is 20, so widget rows 15 to 24 draw
    // picture rows 115 to 119 and 130 to 134.
    const QImage& image = m_picture->imageThrough((lastRow >= split + m_from ? lastRow + m_gapRows : lastRow) + 1);
    const QRect above = target & QRect(0, 0, target.right() + 1, split);
    const QRect below = target & QRect(0, split, target.right() + 1, target.bottom() + 1 - split);
    if (!above.isEmpty()) p.drawImage(above.topLeft(), image, above.translated(0, m_from));
    if (!below.isEmpty()) p.drawImage(below.topLeft(), image, below.translated(0, m_from + m_gapRows));
}
