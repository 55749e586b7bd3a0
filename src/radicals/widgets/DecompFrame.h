#pragma once
// The decomposition frame (TDecompForm): a kanji or a radical drawn as a
// tree of its elements that grows to the right, with fold boxes, the marks
// of alternative decompositions, key radicals and sound components, and
// the sentence that sums the tree up.

#include "radicals/DecompositionTree.h"

#include <QFrame>
#include <QRect>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace db {
class Connection;
}

class TDecompForm;

class DecompositionCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DecompositionCanvas(TDecompForm* form);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TDecompForm* m_form;
};

class TDecompForm : public QFrame {
    Q_OBJECT
public:
    TDecompForm(QWidget* parent, bool radicalDecomposition);

    radinfo::DecompositionTree Tree;
    int TheSize = 48;
    int ChosenSize = 0;
    int HD = 0, VD = 0;
    int CurrentCode = 0;

    QLabel* KanjiImage;
    QLabel* NickLabel;
    QLabel* StrokesLabel;
    QLabel* MainLabel;
    QPushButton* SizeButton;
    QScrollArea* ScrollB;
    DecompositionCanvas* Pole;

    // An element, a fold box (Code < 0: minus the node) or an alternative
    // mark (Code 0, mark row/column set).
    struct ClickableArea {
        QRect rect;
        int Code = 0;
        int node = 0;
        QString Info;
        int Str = 0;
        int markRow = 0, markColumn = 0;
    };
    std::vector<ClickableArea> Areas;

    // Set by the main window.
    std::function<db::Connection*()> Connection;
    // An element clicked: its code, cell (0, 0 without one), info string and
    // stroke count, and the modifiers.
    std::function<void(int code, int column, int row, const QString& info, int strokes, Qt::KeyboardModifiers)> ElementClicked;
    std::function<void(int code)> KanjiImageClicked;

    // Builds and draws the tree of kanji `code` (radical `code` for the
    // radical decomposition). Database errors leave the frame empty.
    void DecomposeKanji(int code, bool refreshing);
    void ToggleSize();
    void ChooseAlternative(int row, int column);
    void ToggleNode(int node);
    // Text of the nodes shown, top to bottom (for tests and the plain copy).
    QStringList ShownNames() const;
    void SwitchLanguage();
    void DrawRadicals();
    const ClickableArea* areaAt(const QPoint& p) const;

    // The element gives the kanji one of its On readings.
    bool isSoundComponent(int code) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
    void writeSizeButtonCaption();
};
