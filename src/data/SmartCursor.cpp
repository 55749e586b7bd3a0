/*
 * Keeps Qt's stack of override cursors at one entry or none: the constructor notes the current
 * shape before setting its own, and the destructor sets the noted shape back.
 */
#include "data/SmartCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// One override at most: its shape is the program's cursor.
void setProgramCursor(Qt::CursorShape shape) {
    // The arrow stands for no override at all: the stack is emptied, and widgets show their own
    // cursors again.
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}
}  // namespace

Qt::CursorShape TSmartCursor::current() {
    const QCursor* c = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::overrideCursor() : nullptr;
    return c ? c->shape() : Qt::ArrowCursor;
}

TSmartCursor::TSmartCursor(Qt::CursorShape shape) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    m_active = true;
    m_previous = current();
    setProgramCursor(shape);
}

TSmartCursor::~TSmartCursor() {
    if (m_active) setProgramCursor(m_previous);
}
