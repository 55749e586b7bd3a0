#pragma once
// The program's own floating hint: one light-yellow rectangle inside the
// main window that shows the hints of buttons and other controls with the
// hint markup (toolkit/HintMarkup.h), fading in, with a shadow once shown.
// It never takes the mouse.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPoint>

class QLabel;
class QPropertyAnimation;

// The card of one item (a kanji or a radical): a first line with a small
// note at its right (grade or strokes), and below it two pieces side by side
// (On and kun readings, or the Japanese name). The floating hint shows its
// items on one; the options page previews the hints on two more, laid out by
// the same code so that a preview looks as the hint will.
class TItemHintCard : public QFrame {
    Q_OBJECT
public:
    explicit TItemHintCard(QWidget* parent);

    // `tag` names the item: a second request for the item shown leaves the
    // floating hint alone.
    struct ItemHint {
        int tag = 0;
        QString first;
        QColor firstColour = Qt::black;
        bool firstBold = false, firstItalic = false;
        QString corner;
        QString lineA;
        QColor colourA = Qt::black;
        bool boldA = true;  // the On readings are bold, the word "kokuji" there is not
        QString lineB;
        QColor colourB = Qt::black;
        bool italicB = false;
        // The layout follows the parts asked for, not the texts found: lineB
        // stands 10 right of lineA when lineA's part is asked for, else under
        // its start; the card is as wide as its parts (at least 65) when a
        // part beside the first line is asked for, else first line + 5. A
        // first line with neither its text nor the note takes no room.
        bool lineBAfterA = false;
        bool fullWidth = false;
    };
    // Writes the item into the four labels, lays them out and gives the card
    // its size; where the card stands and whether it shows is the caller's.
    void LayOutItem(const ItemHint& item);
    // The hints' shadow (the shadow option), cast now or taken away.
    void SetShadow(bool on);
    // The size of the item laid out last.
    QSize sizeHint() const override;

    QLabel* FirstLabel = nullptr;   // meaning or radical name
    QLabel* CornerLabel = nullptr;  // grade or strokes
    QLabel* LabelA = nullptr;       // On readings
    QLabel* LabelB = nullptr;       // kun reading or Japanese name

    int BaseFontSize = 10;
    int FontSizeIncrement = 0;  // settings key HI

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize m_laidOut;
};

class TFloatingHint : public TItemHintCard {
    Q_OBJECT
public:
    explicit TFloatingHint(QWidget* parent);

    // A text hint with markup, its top-left asked at `at` (parent
    // coordinates) and kept inside the parent. Nothing for an empty text or
    // while any hint shows: a text hint waits until that one is hidden.
    void ShowCommonHint(const QString& s, QPoint at);
    // A word's hint: the writing large, below it the reading (in kana when
    // kana is the chosen script) and the meaning lines. Nothing while any
    // hint shows.
    void ShowTangoHint(const QString& writing, const QString& reading, const QString& wordMeaning, QPoint at);
    // The transcription of a stored reading centred under the span x1..x2
    // of the reading at height y (above it when there is no room below), in
    // the transcription's display face and colour, one pixel smaller.
    // Off without the transcription hints of the settings unless it is a
    // speaker's hint, which is in kana when kana are the chosen script.
    // Nothing while any hint shows.
    void ShowTranscriptionHint(const QString& reading, int x1, int x2, int y, bool onSpeaker);
    // From the transcription settings: 0 no hints, 1 Cyrillic, 2 romaji.
    static int TranscriptionHintMode();
    void HideHint();

    // The hint of one item (a kanji or a radical), laid out as its card.
    void ShowItemHint(const ItemHint& item, QPoint at);
    int shownTag() const { return m_tag; }

    bool Shadow = true;  // the shadow option of the hints

    // The labels of the pieces shown last (read by tests).
    QList<QLabel*> HintLabel;
    int visiblePieces() const;

private:
    QLabel* label(int j);
    bool busy();
    void fadeIn();
    QPropertyAnimation* m_fade = nullptr;
    int m_tag = 0;
};

// For widgets that find their hints themselves (a spot on a picture): the
// floating hint of `over`'s window shows `s` with its top-left at the global
// point `at`, as the window's control hints are shown; a window without one
// (a test's bare widget) falls back to the platform's tooltip.
void ShowWindowHint(QWidget* over, const QString& s, QPoint at);
// What the floating hint shows for a control's tooltip: the text itself
// with the hint markup, or the plain text of a rich-text tooltip; the
// program draws every hint itself.
QString HintTextOf(const QString& tip);
void HideWindowHint(QWidget* over);
