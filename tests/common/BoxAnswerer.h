#pragma once
// Answers OK to each modal message box raised while it lives: for tests that
// pass through a view whose failures come as boxes (the stroke-order tab
// asks for a diagram with no address set) without being about them.

#include "toolkit/widgets/MessageForm.h"

#include <QTimer>

namespace testsupport {

class BoxAnswerer {
public:
    BoxAnswerer() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            TMessageForm* f = LastMessageForm();
            if (!f || !f->IsModal || !f->isVisible()) return;
            m_texts << f->Label1->text();
            f->OKButtonClick();
        });
        m_timer.start();
    }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};

}  // namespace testsupport
