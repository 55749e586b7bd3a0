#pragma once
// One "Selected" cell of the radical table frame.

#include <QImage>
#include <QWidget>

class TRM;

// One "Selected" cell: a grey frame with the radical's picture inside.
class SelectedCellWidget : public QWidget {
    Q_OBJECT
public:
    SelectedCellWidget(TRM* frame, int index);
    int Tag;
    QImage Picture;
    bool PictureVisible = false;
    int PictureSize = 18;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TRM* m_frame;
    bool m_afterDoubleClick = false;
};
