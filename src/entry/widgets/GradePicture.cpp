#include "entry/widgets/GradePicture.h"

#include "entry/EntryPainter.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"

#include <QLabel>
#include <QPalette>

QString GradePictureCaption(int grade, bool bareNumber) {
    if (bareNumber && grade == 55) return QStringLiteral("R");
    if (bareNumber && grade >= 1 && grade <= 10) return QString::number(grade);
    return GradeHeaderCaption(grade);
}

void ShowGradePicture(QLabel* image, int grade, bool bareNumber) {
    const EntryFontAndColor f = EntryHeaderFont(dfUtilityGradeFont);
    if (image->font() != f.Font) image->setFont(f.Font);
    const QColor color = QColor::fromRgba(f.Color);
    if (image->palette().color(QPalette::WindowText) != color) {
        QPalette p = image->palette();
        p.setColor(QPalette::WindowText, color);
        image->setPalette(p);
    }
    image->setText(GradePictureCaption(grade, bareNumber));
    image->setToolTip(GradeHintText(grade));
    image->adjustSize();
    image->show();
}
