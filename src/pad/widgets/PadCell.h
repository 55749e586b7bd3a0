#pragma once
// A result cell of the pad.

#include "settings/FontsAndColours.h"

#include <QFrame>
#include <QImage>

#include <functional>

namespace pad {

// The font the kanji and kana cells write in: the family of the large
// default kanji font (Mincho where installed), normal style, black.
TFontAndColor BaseKanjiFont();

// A result cell: one character, clicked to act on it.
class TPadCell : public QFrame {
    Q_OBJECT
public:
    TPadCell(int size, int fontSize, QWidget* parent);
    void SetCode(int code, const QString& text, const QString& tip = {});
    // A radical cell shows a picture; its text stays the character it stands for.
    void SetPicture(const QImage& picture) { m_picture = picture; m_purged = false; update(); }
    // The drawn character or picture is wiped (the cell took a new size);
    // the code stays, and the next SetCode or SetPicture draws again.
    void Purge() { m_purged = true; update(); }
    bool Purged() const { return m_purged; }
    const QImage& Picture() const { return m_picture; }
    // The cell's fill: the entry panel's colour, taken again each time the pad opens.
    void SetFill(QRgb fill);
    QRgb Fill() const { return m_fill; }
    QString Caption;   // shown in light grey while the cell is empty ("Kanji", "Kana")
    // The caption's size: 36 pixels, less until it is narrower than the cell
    // less 20. Above 0, CaptionPixels is used instead (the kana cell's
    // caption takes the size the kanji cell's ended with).
    int CaptionFit(const QString& text) const;
    int CaptionPixels = 0;
    // A letter of the word "radicals" in an empty radical cell before the
    // first stroke, in pixels, raised by LetterRaise above the middle.
    QString Letter;
    int LetterPixels = 20;
    int LetterRaise = 2;
    QColor TextColour = Qt::black;
    // The family the character is written in (its size follows the cell);
    // none: the widget's font.
    TFontSpec CellFont;
    // Above 0: the character's size is the cell's width divided by this (the
    // kanji and kana cells grow with the canvas); 0 keeps the fixed size.
    double WidthPerPixel = 0;
    // The pixel size the character is drawn at.
    int GlyphPixels() const;
    std::function<void()> Entered;   // the mouse came over the cell
    std::function<void()> Left;
    int Code() const { return m_code; }
    QString Text() const { return m_text; }
    std::function<void(int code, Qt::KeyboardModifiers)> Clicked;   // left button (any on a tablet)
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> ButtonClicked;   // any button

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    int m_code = 0;
    bool m_purged = false;
    int m_fontSize;
    QRgb m_fill = 0;
    QString m_text;
    QImage m_picture;
};

}  // namespace pad
