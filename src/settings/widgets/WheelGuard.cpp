#include "settings/widgets/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->hasFocus()) return false;
        // Ignored, the event travels on to the parents and the page scrolls.
        e->ignore();
        return true;
    }
};

WheelGuard* guard() {
    static auto* g = new WheelGuard;
    return g;
}

void guardBox(QWidget* box) {
    // A box gets the focus from a click or Tab, never from the wheel alone.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(guard());
}

}  // namespace

void GuardWheelOfBoxes(QWidget* root) {
    if (!root) return;
    for (QComboBox* c : root->findChildren<QComboBox*>()) guardBox(c);
    for (QAbstractSpinBox* s : root->findChildren<QAbstractSpinBox*>()) guardBox(s);
}
