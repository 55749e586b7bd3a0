#pragma once
// A row of controls that goes on in a further line where the window is too
// narrow for it, so that a row of many buttons never widens its window past
// a small screen.

#include <QLayout>
#include <QList>

namespace editor {

class WrappingRow : public QLayout {
public:
    explicit WrappingRow(QWidget* parent = nullptr);
    ~WrappingRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the shown items in lines within rect (only measures when
    // place is false); returns the height the lines take.
    int arrange(const QRect& rect, bool place) const;
    int gapBetween() const;

    QList<QLayoutItem*> m_items;
};

}  // namespace editor
