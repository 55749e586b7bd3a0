/*
 * Chooses the heading text for the label's present inner width, measuring in its current font;
 * rich text is returned whole and unmeasured.
 */
#include "entry/widgets/FittedHeading.h"

#include "entry/EntryHistory.h"

FittedHeading::FittedHeading(QWidget* parent) : ElidedLabel(parent) {}

QString FittedHeading::shownText() const {
    if (textFormat() == Qt::RichText) return text();
    const QFontMetrics fm = fontMetrics();
    return entryhistory::FitEntryHeading(text(), contentsRect().width(),
                                         [&fm](const QString& s) { return fm.horizontalAdvance(s); });
}
