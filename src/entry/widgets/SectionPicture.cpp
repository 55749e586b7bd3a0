#include "entry/widgets/SectionPicture.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

SectionPicture::SectionPicture(QWidget* parent) : QWidget(parent) {}

void SectionPicture::setPicture(const QImage& image, int from, int rows) {
    m_image = image;
    m_from = std::max(0, from);
    m_rows = std::max(0, rows);
    resize(partSize());
    update();
}

void SectionPicture::clearPicture() {
    m_image = QImage();
    m_from = 0;
    m_rows = 0;
    update();
}

QRect SectionPicture::paintedRows() const {
    // Rows past the image's end are left unpainted.
    return QRect(0, 0, m_image.width(), std::clamp(m_image.height() - m_from, 0, m_rows));
}

void SectionPicture::paintEvent(QPaintEvent* event) {
    // Only the rows the event asks for; the room below the part (a box
    // scrolled to its end) stays the box's background.
    const QRect target = event->rect() & paintedRows();
    if (target.isEmpty()) return;
    QPainter p(this);
    p.drawImage(target.topLeft(), m_image, target.translated(0, m_from));
}
