// The memory probe of the minimal window: where its resident memory is at
// its first paint, printed as the program's memory probe prints it.
#include "FirstPaintProbe.h"
#include "MemoryMappings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Probe : public QObject {
public:
    explicit Probe(QWidget* w) : m_window(w) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                PrintMemoryMappings("first paint");
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

}  // namespace

void WatchFirstPaint(QWidget* window) { QCoreApplication::instance()->installEventFilter(new Probe(window)); }
