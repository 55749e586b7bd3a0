#pragma once
// The program's own floating hint: one light-yellow rectangle inside the
// main window that shows the hints of buttons and other controls with the
// hint markup (toolkit/HintMarkup.h), fading in, with a shadow once shown.
// It never takes the mouse.

#include <QFrame>
#include <QList>
#include <QPoint>

class QLabel;
class QPropertyAnimation;

class TFloatingHint : public QFrame {
    Q_OBJECT
public:
    explicit TFloatingHint(QWidget* parent);

    // A text hint with markup, its top-left asked at `at` (parent
    // coordinates) and kept inside the parent. Nothing for an empty text or
    // while a hint shows.
    void ShowCommonHint(const QString& s, QPoint at);
    void HideHint();

    int BaseFontSize = 9;
    int FontSizeIncrement = 0;  // settings key HI
    bool Shadow = true;         // the shadow option of the hints

    // The labels of the pieces shown last (read by tests).
    QList<QLabel*> HintLabel;
    int visiblePieces() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* label(int j);
    void fadeIn();
    QPropertyAnimation* m_fade = nullptr;
};
