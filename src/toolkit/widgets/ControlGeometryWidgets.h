#pragma once
// Control geometry on real widgets: the box of a QWidget, its own scale,
// caret insertion into line edits and scrolling of scroll areas.

#include "toolkit/ControlGeometry.h"

class QLineEdit;
class QScrollArea;
class QWidget;

// Position (in the parent), size and own scale of a widget. Widgets have no
// scale of their own; SetInverseScale keeps one as a property that the
// scaled edges read.
ControlBox WidgetBox(const QWidget* w);

double ControlBottom(const QWidget* w);
double ControlRight(const QWidget* w);
double ScaledControlBottom(const QWidget* w);
double ScaledControlRight(const QWidget* w);
double ControlBottomUnscaled(const QWidget* w);
double ControlRightUnscaled(const QWidget* w);
double LabelHeightForTheme(const QWidget* label);
void SetInverseScale(QWidget* w, double x);

void InsertTextAtCaret(QLineEdit* e, const QString& s);

// The content is taller than the visible area.
bool ScrollBoxOverflows(const QScrollArea* b);
// Shows the content from offset below its top.
void ScrollBoxTo(QScrollArea* b, double offset);

// Polishes the widget now so that its style parts exist before it is measured.
void ApplyStyleLookupIfStyled(QWidget* w);
