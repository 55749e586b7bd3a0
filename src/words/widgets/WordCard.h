#pragma once
// The word card: a small movable panel over the main window that shows one
// word drawn exactly as in the results. Its kanji open their entries, its
// references show further words in the same card, the right button opens
// the word menu; it is dragged with the left button and a double click
// keeps it from being hidden.

#include "words/WordPage.h"
#include "words/widgets/WordHints.h"

#include <QFrame>

#include <functional>

class QScrollArea;

namespace words {

class TOneTangoForm : public QFrame {
    Q_OBJECT
public:
    explicit TOneTangoForm(QWidget* parent = nullptr);

    // Shows word `nomer` (a negative number: from a kanji entry) with its
    // top-left asked at `at` in the parent's coordinates; false when the
    // words table lacks it.
    bool ShowTango(int nomer, QPoint at, bool keepPlace = false);
    // Lays the shown word out again for the present options (a new width),
    // keeping the card's place and stacking.
    void RelayOut();
    void HideSingleTango();  // unless kept on top
    bool keptOnTop() const { return m_keep; }
    void setKeptOnTop(bool on);

    int shownWord() const { return m_layout.nomer; }
    const EntryLayout& layout() const { return m_layout; }
    // A point of the laid-out word in the coordinates of the card's parent.
    QPoint layoutPointInParent(QPointF p) const;
    // Hit-test in card pixels.
    HitResult hitAt(QPointF p) const;
    void clickAt(QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m);
    // The written word on the card's line at p, in the canvas's points: the
    // headword or the sample row there (the word menu reads it).
    QString TextByPosition(QPointF p, bool noBrackets, bool* firstInEntry = nullptr) const;

    // The drill's card of a word's full definition draws no speaker and no
    // commonness dot; the popup card draws both.
    bool DrillCardMode = false;
    // Room the window keeps at the card's right for its own buttons; every
    // showing of a word makes the card that much wider.
    int ButtonRoom = 0;
    TargetLookup lookup;
    // The samples of a section 2 word, drawn under their senses as in the results.
    std::function<QList<WQType>(int nomer)> samplesOf;
    std::function<void(int kanji)> OpenKanji;
    std::function<void(int kanji)> KanjiToBox;
    // Ctrl and Ctrl+Shift on a kanji: the left (1) and right (2) extra entry.
    std::function<void(int kanji, int extraEntry)> OpenInExtraEntry;
    std::function<const WordHintHooks&()> hintHooks;  // the results' hints
    std::function<void(QPointF p)> ContextMenu;     // the results' word menu for this card
    // Where the word menu for a right click at p (the card's own picture) opens:
    // a little left of and below the click, clear of the pointer.
    QPoint WordMenuPoint(QPointF p) const;
    std::function<void(const QString& hepburn, const QString& word)> PlaySound;
    std::function<const WordFonts&()> fonts;
    std::function<LayoutOptions()> options;          // width of the first result column etc.
    // The most the card may be high: the room the window gives it (a word
    // taller than that scrolls in it).
    std::function<int()> maxHeight;
    // What the popup card keeps free above the bottom of the window it stands in.
    static constexpr int WindowBottomGap = 40;
    // The right edge of the window's left container in the parent's
    // coordinates, -1 while it is hidden: a card pushed in from the right
    // edge moves down out of the way only when it stands right of it.
    std::function<int()> LeftContainerRight;

    // The colour the picture is drawn on: the popup's chosen colour, else the
    // word rows' one; a section 2 word keeps its own.
    QRgb pictureColour() const;
    // The picture's size in the card's units.
    QSize pictureSize() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class CardCanvas;
    // Sizes the scroll box to the card and the picture in it: the content's
    // size, and in a drill at least the box's size, so no grey shows below
    // or beside a short word.
    void fitPicture();
    void layOutWord();  // m_word, sized to the options of now
    QScrollArea* m_scroll;
    QSize m_content;
    QWidget* m_canvas;
    EntryLayout m_layout;
    WQType m_word;
    bool m_keep = false;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_startPos;
};

}  // namespace words
