#pragma once
// The decomposition frame (TDecompForm): a kanji or a radical drawn as a
// tree of its elements that grows to the right, with fold boxes, the marks
// of alternative decompositions, key radicals and sound components, and
// the sentence that sums the tree up.

#include "radicals/DecompositionTree.h"

#include <QFrame>
#include <QFont>
#include <QLine>
#include <QRect>

#include <array>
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
    void leaveEvent(QEvent* e) override;

private:
    TDecompForm* m_form;
};

class TDecompForm : public QFrame {
    Q_OBJECT
public:
    TDecompForm(QWidget* parent, bool radicalDecomposition);

    radinfo::DecompositionTree Tree;
    int TheSize = 0;  // the glyph size drawn last; 0 before the first tree
    int ChosenSize = 0;
    int HD = 0, VD = 0;
    int CurrentCode = 0;

    // The character's framed panel, sized as the entry sizes its big kanji,
    // and the picture in it.
    QLabel* KanjiPanel;
    QLabel* KanjiImage;
    // Red around the kanji while the radical table lights its radicals
    // (one of the entry area's red frames: the table's reset hides it).
    QWidget* RedFrame;
    QLabel* GradeImage;  // the kanji's utility group, as the entry shows it
    QLabel* NickLabel;  // a radical's name (the radical decomposition)
    // A kanji's basic meanings in framed rectangles, as the entry shows them.
    std::array<QLabel*, 4> NickRectangle{};
    QLabel* StrokesLabel;
    QLabel* MainLabel;
    QLabel* ExtraLabel;  // the end of a sentence too long for its line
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

    // Marks left of a glyph: the element has no cell in the radical table,
    // is the kanji's traditional key radical, or gives it an On reading.
    enum MarkKind { MarkRhombus, MarkKey, MarkSound };
    struct Mark {
        QRect Rect;
        MarkKind Kind = MarkRhombus;
        int node = 0;
    };
    std::vector<Mark> Marks;

    // What DrawRadicals laid out for the picture to paint.
    struct Line {
        QLine line;
        QRgb colour = 0xFF808080;
    };
    struct FoldBox {
        int x = 0, y = 0, f = 0, D = 0;  // left edge, centre, half side, the node's level
        bool unfold = false;
        QRgb colour = 0xFF808080;
    };
    struct Text {
        QPoint at;  // top left
        QString text;
        QRgb colour = 0xFF800000;
        bool count = false;  // the count of a repeated part
    };
    struct GlyphAt {
        QPoint at;
        int glyph = 0, code = 0;
    };
    std::vector<Line> Lines;
    std::vector<FoldBox> Boxes;
    std::vector<Text> Texts;
    std::vector<GlyphAt> Glyphs;
    // The font of the names and counts on the picture.
    QFont PoleFont() const;
    bool CountFontReduced() const;
    // Half side of a fold box of a node of level D (less dd).
    int D2Z(int D, int dd) const;

    // Set by the main window.
    std::function<db::Connection*()> Connection;
    // An element clicked: its code, cell (0, 0 without one), info string and
    // stroke count, and the modifiers.
    std::function<void(int code, int column, int row, const QString& info, int strokes, Qt::KeyboardModifiers)> ElementClicked;
    std::function<void(int code)> KanjiImageClicked;
    // A radical's name as its page above shows it (empty when the page shows
    // another radical); italic for the user's own name.
    std::function<QString(int code, bool& italic)> RadicalPageNick;
    // A button released on the kanji picture of a kanji's tree: as on the
    // entry's big kanji.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> KanjiPictureReleased;
    // The kanji of the entry: a click where the picture has nothing ends the
    // table's highlighting of it.
    std::function<int()> EntryKanji;
    // Ends every highlighting of the radical table (and the red frames).
    std::function<void()> BlackAll;
    // The info string of an element without a cell of its own (its stroke
    // count in `strokes`); empty when there is none.
    std::function<QString(int code, int& strokes)> RadInfoStringByCode;
    // A right click on the tree or the frame: the entry's menu at that place.
    std::function<void(const QPoint& globalPos)> EntryMenuRequested;
    // The main window's right panel is narrower than 1.4 times the basic
    // width (a larger default glyph size then).
    std::function<bool()> RightPanelIsNarrow;
    // Every tree built counts as the user meeting the decomposition (the
    // usage statistic of runs without it).
    std::function<void()> Decomposing;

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
    // The hint of the mark or fold box at p of the picture; empty elsewhere.
    // The hint of the mark or area at p; `under` gets the rect it belongs to.
    QString HintAt(const QPoint& p, QRect* under = nullptr) const;

    // The element (its info string) gives the kanji one of its On readings.
    bool isSoundComponent(const QString& info) const;

    // A button released where the picture has nothing, or on the frame
    // around it (onPicture false).
    void EmptyPlaceReleased(Qt::MouseButton button, const QPoint& globalPos, bool onPicture);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
    // Draws the character into its panel and sizes the panel.
    void showCharacter(int code);
    int m_panelSide = 60;
    // The summary sentence beside the kanji, its last words on a second line when long.
    void writeMainLabel();
    QString m_sentence;
    void writeSizeButtonCaption();
};
