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
    resize(partSize());
    update();
}

void SectionPicture::clearPicture() {
    m_picture.reset();
    m_from = 0;
    m_rows = 0;
    update();
}

QSize SectionPicture::partSize() const { return QSize(m_picture ? m_picture->width() : 0, m_rows); }

QRect SectionPicture::paintedRows() const {
    // Rows past the picture's end are left unpainted.
    if (!m_picture) return QRect();
    return QRect(0, 0, m_picture->width(), std::clamp(m_picture->height() - m_from, 0, m_rows));
}

void SectionPicture::paintEvent(QPaintEvent* event) {
    // Only the rows the event asks for; the room below the part (a box
    // scrolled to its end) stays the box's background.
    const QRect target = event->rect() & paintedRows();
    if (target.isEmpty()) return;
    const QImage& image = m_picture->imageThrough(m_from + target.bottom() + 1);
    QPainter p(this);
    p.drawImage(target.topLeft(), image, target.translated(0, m_from));
}
