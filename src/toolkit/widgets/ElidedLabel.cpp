/*
 * Shortens the label's text to the room it has at the moment of painting: shownText decides what
 * fits, and paintEvent leaves the drawing to QLabel unless that differs from the full text.
 */
#include "toolkit/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

QString ElidedLabel::shownText() const {
    // Rich text is returned whole, since eliding could cut through its tags.
    if (textFormat() == Qt::RichText) return text();
    if (wordWrap()) {
        const QRect need = fontMetrics().boundingRect(contentsRect(), Qt::TextWordWrap, text());
        if (need.width() <= contentsRect().width() && need.height() <= contentsRect().height()) return text();
    }
    // Wrapped text too large for its box also ends here, as a single elided line.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}
