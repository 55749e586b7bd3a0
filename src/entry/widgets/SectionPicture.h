#pragma once
// One box's part of an entry section: rows of the section's picture painted
// straight from the entry's picture. The entry keeps that picture anyway (hit
// tests, the splitter, later layouts), so a box holds no copy of its own,
// only a shared reference and the rows it shows. The picture draws its rows
// when a box first shows them.

#include <QImage>
#include <QList>
#include <QPair>
#include <QWidget>

#include <memory>

class EntryPicture;

class SectionPicture : public QWidget {
    Q_OBJECT
public:
    explicit SectionPicture(QWidget* parent = nullptr);

    // Shows rows from .. from + rows - 1 of `picture` (shared, not copied);
    // the widget is sized to that part. Rows past the picture's end take room
    // but are not painted.
    void setPicture(std::shared_ptr<EntryPicture> picture, int from, int rows);
    // Drops the reference, so a replaced section's picture is freed.
    void clearPicture();
    // Leaves out `rows` picture rows ending at picture row `at` (blank room
    // taken out of the part); 0 rows: none.
    void setGap(int at, int rows);
    int gapRows() const { return m_gapRows; }
    int gapAt() const { return m_gapAt; }
    // Puts picture row bands (top, rows) above the part, one under the
    // other, shown only left of clipX: a kun's reading over the rows of
    // that kun shown from a cut. No bands: none.
    void setHead(const QList<QPair<int, int>>& bands, int clipX);
    int headRows() const;
    // The picture row under row y of the widget.
    int pictureRow(int y) const;

    // The picture it paints from (the entry's own, shared), null when none.
    const std::shared_ptr<EntryPicture>& picture() const { return m_picture; }
    QSize partSize() const;
    int from() const { return m_from; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect paintedRows() const;
    void paintPart(class QPainter& p, const QRect& target);

    std::shared_ptr<EntryPicture> m_picture;
    int m_from = 0;
    int m_rows = 0;
    int m_gapAt = 0;  // first picture row after the gap
    int m_gapRows = 0;
    QList<QPair<int, int>> m_head;
    int m_headClipX = 0;
};
