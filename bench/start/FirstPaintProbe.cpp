#include "FirstPaintProbe.h"

#ifdef KD_START_PROBE
#include "toolkit/GlyphSheets.h"
#endif

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long ResidentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Probe : public QObject {
public:
    explicit Probe(QWidget* w) : m_window(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window) {
            m_seen = true;
            // Reported once the painting in progress is done.
            QTimer::singleShot(0, [] {
                const long long launch = qgetenv("KD_LAUNCH_NS").toLongLong();
                const double ms = launch > 0 ? double(NowNs() - launch) / 1e6 : -1.0;
                std::printf("first-paint-ms %.1f rss-kb %ld\n", ms, ResidentKb());
                std::fflush(stdout);
#ifdef KD_START_PROBE
                // The glyphs this start rendered are kept, as the program's
                // quit keeps them, so the next run starts as a user's second
                // start does (after the figure: a user waits for no saving).
                SaveGlyphSheetCaches();
#endif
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
