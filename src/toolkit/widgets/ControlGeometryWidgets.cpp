/*
 * Connects real widgets to the geometry and caret functions that work on plain ControlBox and
 * EditBoxState values. The edge functions read a widget into a box with WidgetBox and pass the box
 * on. SetInverseScale stores its scale as dynamic properties on the widget, and WidgetBox reads
 * them back. A null widget is accepted throughout and gives a default box, zero, false or no
 * action.
 */
#include "toolkit/widgets/ControlGeometryWidgets.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

#include <cmath>

namespace {
constexpr const char* kScaleX = "kdScaleX";
constexpr const char* kScaleY = "kdScaleY";

// A property that was never set does not convert and gives 1, as does a stored zero or negative
// scale.
double scaleProperty(const QWidget* w, const char* name)
{
    bool ok = false;
    const double v = w->property(name).toDouble(&ok);
    return ok && v > 0 ? v : 1.0;
}
}  // namespace

ControlBox WidgetBox(const QWidget* w)
{
    ControlBox b;
    if (!w)
        return b;
    b.X = w->x();
    b.Y = w->y();
    b.Width = w->width();
    b.Height = w->height();
    b.ScaleX = scaleProperty(w, kScaleX);
    b.ScaleY = scaleProperty(w, kScaleY);
    return b;
}

double ControlBottom(const QWidget* w) { return ControlBottom(WidgetBox(w)); }
double ControlRight(const QWidget* w) { return ControlRight(WidgetBox(w)); }
double ScaledControlBottom(const QWidget* w) { return ScaledControlBottom(WidgetBox(w)); }
double ScaledControlRight(const QWidget* w) { return ScaledControlRight(WidgetBox(w)); }
double ControlBottomUnscaled(const QWidget* w) { return ControlBottomUnscaled(WidgetBox(w)); }
double ControlRightUnscaled(const QWidget* w) { return ControlRightUnscaled(WidgetBox(w)); }
double LabelHeightForTheme(const QWidget* label) { return label ? LabelHeightForTheme(double(label->height())) : 0; }

void SetInverseScale(QWidget* w, double x)
{
    if (!w)
        return;
    w->setProperty(kScaleX, InverseScale(x));
    w->setProperty(kScaleY, InverseScale(x));
}

void InsertTextAtCaret(QLineEdit* e, const QString& s)
{
    if (!e)
        return;
    EditBoxState st;
    st.Text = e->text();
    st.Focused = e->hasFocus();
    st.Caret = e->cursorPosition();
    // Without a selection selectionStart() is -1, so the state keeps its defaults instead.
    if (e->hasSelectedText()) {
        st.SelectionStart = e->selectionStart();
        st.SelectionLength = e->selectionLength();
    }
    InsertTextAtCaret(st, s);
    // The text goes in before the caret, because setText moves the cursor to the end.
    e->setText(st.Text);
    e->setCursorPosition(st.Caret);
}

bool ScrollBoxOverflows(const QScrollArea* b)
{
    if (!b || !b->widget())
        return false;
    return b->widget()->height() > b->height();
}

void ScrollBoxTo(QScrollArea* b, double offset)
{
    if (!b)
        return;
    QScrollBar* bar = b->verticalScrollBar();
    // Top first, then down by the offset, as a scroll by steps would do.
    bar->setValue(bar->minimum());
    // The scroll bar limits the value to its range, so an offset past the end stops at the bottom.
    bar->setValue(bar->minimum() + int(std::lround(offset)));
}

void ApplyStyleLookupIfStyled(QWidget* w)
{
    if (w)
        w->ensurePolished();
}
