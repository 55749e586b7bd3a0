#include "entry/widgets/FittedHeading.h"

#include "entry/EntryHistory.h"

#include <QPainter>
#include <QStyle>

FittedHeading::FittedHeading(QWidget* parent) : QLabel(parent) {}

QString FittedHeading::shownText() const {
    const QFontMetrics fm = fontMetrics();
    return entryhistory::FitEntryHeading(text(), contentsRect().width(),
                                         [&fm](const QString& s) { return fm.horizontalAdvance(s); });
}

void FittedHeading::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}
