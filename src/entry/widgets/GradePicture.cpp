/*
 * Dresses plain labels as the grade caption and the nick parts of a kanji. Both take their style
 * from EntryHeaderFont and set it through ApplyEntryFont, before the label is sized.
 */
#include "entry/widgets/GradePicture.h"

#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"

#include <QLabel>
#include <QPalette>

QString GradePictureCaption(int grade, bool bareNumber) {
    if (bareNumber && grade == 55) return QStringLiteral("R");
    // Grade 8 gives "8", while 0 or 11 falls through to the full caption.
    if (bareNumber && grade >= 1 && grade <= 10) return QString::number(grade);
    return GradeHeaderCaption(grade);
}

void ApplyEntryFont(QLabel* label, const EntryFontAndColor& f) {
    if (label->font() != f.Font) label->setFont(f.Font);
    const QColor color = QColor::fromRgba(f.Color);
    if (label->palette().color(QPalette::WindowText) != color) {
        QPalette p = label->palette();
        // Without a colour group, setColor changes the active, inactive and disabled colours
        // alike.
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
}

void ShowGradePicture(QLabel* image, int grade, bool bareNumber) {
    ApplyEntryFont(image, EntryHeaderFont(dfUtilityGradeFont));
    image->setText(GradePictureCaption(grade, bareNumber));
    image->setToolTip(GradeHintText(grade));
    // Comes after font and text, because adjustSize measures the label as it is now.
    image->adjustSize();
    image->show();
}

void ShowNickLabels(std::span<QLabel* const> labels, const NickParts& parts) {
    EntryFontAndColor f = EntryHeaderFont(dfNickFont);
    f.Font.setItalic(parts.UserNamed);
    // The labels set the limit: with 3 labels and 5 parts the last 2 parts are not shown. A hidden
    // label keeps its old text and sameLine value, so read those from shown labels only.
    for (size_t i = 0; i < labels.size(); ++i) {
        QLabel* l = labels[i];
        if (qsizetype(i) < parts.Parts.size()) {
            ApplyEntryFont(l, f);  // the plain box frame takes the text colour
            l->setText(parts.Parts[qsizetype(i)].Text);
            l->setProperty("sameLine", parts.Parts[qsizetype(i)].SameLineAsNext);
            l->adjustSize();
            l->show();
        } else {
            l->hide();
        }
    }
}
