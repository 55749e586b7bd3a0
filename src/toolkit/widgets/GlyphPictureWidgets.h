#pragma once
// Font-and-colour records on text widgets.

#include "settings/FontsAndColours.h"

class QWidget;

// The widget's font takes the record's font and its text colour the
// record's colour.
void ApplyFontColorToControl(QWidget* control, const TFontAndColor& fc);
// The record takes the widget's font and text colour.
void FontColorFromControl(TFontAndColor& fc, const QWidget* control);
