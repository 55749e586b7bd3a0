#pragma once
// Answers the program's modal message boxes while it lives: each box that
// comes up is read and closed with OK, so a test can run code that reports
// through them and then look at what was said.

#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace testsupport {

class MessagesSaid {
public:
    MessagesSaid() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            TMessageForm* m = LastMessageForm();
            if (m && m->isVisible() && QApplication::activeModalWidget() == m) {
                texts << m->Label1->text();
                QTest::mouseClick(m->OKButton, Qt::LeftButton);
            }
        });
        m_poll.start(20);
    }
    QStringList texts;

private:
    QTimer m_poll;
};

}  // namespace testsupport
