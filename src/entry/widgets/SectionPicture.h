#pragma once
// One box's part of an entry section: rows of the section's picture painted
// straight from the entry's image. The entry keeps that image anyway (hit
// tests, the splitter, later layouts), so a box holds no copy of its own,
// only a shared reference and the rows it shows.

#include <QImage>
#include <QWidget>

class SectionPicture : public QWidget {
    Q_OBJECT
public:
    explicit SectionPicture(QWidget* parent = nullptr);

    // Shows rows from .. from + rows - 1 of `image` (shared, not copied);
    // the widget is sized to that part. Rows past the image's end take room
    // but are not painted.
    void setPicture(const QImage& image, int from, int rows);
    // Drops the reference, so a replaced section's image is freed.
    void clearPicture();

    // The image it paints from (the entry's own, shared).
    const QImage& image() const { return m_image; }
    QSize partSize() const { return QSize(m_image.width(), m_rows); }
    int from() const { return m_from; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect paintedRows() const;

    QImage m_image;
    int m_from = 0;
    int m_rows = 0;
};
