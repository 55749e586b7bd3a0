#pragma once
// The tile view of one group in the flashcard-group editor.

#include "drills/GroupTileDrop.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdlib>

class TDGForm;

// The tiles of one group: ten kanji cells a row in the folded format, one row
// per item with its reading and meaning in the unfolded one.
class TGroupTiles : public QWidget {
    Q_OBJECT
public:
    TGroupTiles(TDGForm* form, int view, QWidget* parent);
    void relayout();
    // The item whose tile's inner part holds p (the hover test also leaves
    // the first tile's left edge out); -1 for none.
    int itemAt(QPoint p, bool hover = false) const;
    // Right end of what is written for item k in an unfolded row.
    int writingEnd(int k) const;
    // A press turns into a drag once the pointer moves more than one unit.
    static bool MovedToDrag(QPoint from, QPoint to) { return std::abs(to.x() - from.x()) > 1 || std::abs(to.y() - from.y()) > 1; }
    QRect tileRect(int k) const;
    // The side of a tile, and the height of an unfolded row: ten tiles fill the view's width.
    int cell() const;
    // Where the first row starts.
    int top() const;
    int selected = -1;

    int limeItem = -1;  // the item found already in the group, drawn in lime

    // A glyph's offset from its tile's left.
    int glyphX() const;
    // What the drop of a tile into this view needs to know of it.
    drills::TileDropView dropView() const;

protected:
    QFont writingFont() const;
    QFont unfoldedWordFont() const;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    bool event(QEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    // The pointer over item k (-1: none) at p: the hand cursor, and in the
    // folded format the item's hint.
    void pointerOver(int k, QPoint p);
    TDGForm* m_form;
    int m_view;
    QPoint m_pressPos;
    int m_pressed = -1;  // the item pressed with the left or right button
};
