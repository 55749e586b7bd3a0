#include "data/FreedMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Waits for one paint, then returns the freed memory once that paint is done.
// One at a time: a second wait before the paint would only repeat the first.
bool g_waiting = false;

class AfterPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            g_waiting = false;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] { ReturnFreedMemory(); });
            deleteLater();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool m_seen = false;
};

}  // namespace

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void ReturnFreedMemoryNowAndAfterPaint()
{
    ReturnFreedMemory();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_waiting)
        return;
    g_waiting = true;
    app->installEventFilter(new AfterPaint);
}
