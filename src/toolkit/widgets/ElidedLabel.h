#pragma once
// A one-line label that, given less room than its text needs, ends what it
// shows with an ellipsis instead of cutting the text at its edge. text()
// stays the whole text, so a wider label shows it whole again.

#include <QLabel>

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    // What the label shows at its present width and font; a label that fits
    // its text otherwise gives its own.
    virtual QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
