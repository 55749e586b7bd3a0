#pragma once
// The radical table's drawing surface.

#include <QWidget>

class TRM;

// The table's drawing surface inside the scroll box.
class RadicalTableCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RadicalTableCanvas(TRM* frame);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TRM* m_frame;
};
