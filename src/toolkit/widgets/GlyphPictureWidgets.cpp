/*
 * Copies a font-and-colour record onto a widget or back; a null widget changes nothing.
 */
#include "toolkit/widgets/GlyphPictureWidgets.h"

#include <QWidget>

void ApplyFontColorToControl(QWidget* control, const TFontAndColor& fc)
{
    if (!control)
        return;
    control->setFont(fc.Font.toQFont());
    QPalette pal = control->palette();
    const QColor c = QColor::fromRgba(fc.Color);
    // Three roles get the one colour, so labels, edit boxes and buttons all show it.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    control->setPalette(pal);
}

void FontColorFromControl(TFontAndColor& fc, const QWidget* control)
{
    if (!control)
        return;
    const QFont f = control->font();
    // The record keeps the family as the program names it, not Qt's list.
    fc.Font.Family = f.families().value(0, f.family());
    // A font set in points has a pixel size of -1; its point size is stored then.
    fc.Font.Size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    fc.Font.Bold = f.bold();
    fc.Font.Italic = f.italic();
    fc.Color = control->palette().color(QPalette::WindowText).rgba();
}
