/*
 * Reads the kernel's per-mapping figures for the running process, adds up the resident kB by kind
 * and by path, and prints them beside the peak and the C heap's totals. Separately, an event
 * filter on the application waits for a window's first paint and then runs a callback from the
 * event loop. The probes join the two by printing the mappings from inside that callback.
 */
#include "MemoryMappings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Resident kB per kind of mapping, from /proc/self/smaps; with
// KD_MEMORY_DETAIL set, also every file and anonymous mapping of 1 MB or more;
// with KD_MEMORY_SMAPS=PREFIX, the whole of smaps goes to PREFIX-<when>.txt
// for a closer look (each font file, each part of the executable).
void PrintMemoryMappings(const char* when)
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly)) return;
    // Read whole before the tables below are built, so their own allocations are not counted.
    const QByteArray smaps = f.readAll();
    if (const QString prefix = qEnvironmentVariable("KD_MEMORY_SMAPS"); !prefix.isEmpty()) {
        QString slug = QString::fromUtf8(when);
        // Each run of other characters becomes one hyphen, so "first paint" gives
        // PREFIX-first-paint.txt.
        slug.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        QFile copy(prefix + QLatin1Char('-') + slug + QStringLiteral(".txt"));
        if (copy.open(QIODevice::WriteOnly)) copy.write(smaps);
    }
    std::map<std::string, long> rss, byPath;
    std::string kind, name;
    long total = 0;
    // A head line sets kind and name, and they hold for the attribute lines after it until the
    // next head line.
    for (const QByteArray& line : smaps.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.isEmpty() || parts[0].isEmpty()) continue;
        if (!parts[0].endsWith(':')) {  // a mapping's head line: range perms offset dev inode [path]
            const QByteArray path = parts.size() >= 6 ? parts[5] : QByteArray();
            // The address range keeps anonymous mappings apart in byPath, while mappings of one
            // file add up: 600 kB and 500 kB make 1100 kB, enough for the detail list.
            name = path.isEmpty() ? "anonymous " + parts[0].toStdString() : path.toStdString();
            // The first match wins, so the order matters: a .so path is a library whatever
            // directory it lies in.
            if (path.isEmpty()) kind = "anonymous";
            else if (path.startsWith('[')) kind = path.toStdString();
            else if (path.endsWith(".db")) kind = "database " + path.mid(path.lastIndexOf('/') + 1).toStdString();
            else if (path.endsWith(".words")) kind = "word index file";
            else if (path.contains(".so")) kind = path.contains("libQt6") ? "Qt libraries" : "other libraries";
            else if (path.contains("/fonts/") || path.endsWith(".ttf") || path.endsWith(".ttc") || path.endsWith(".otf"))
                kind = "fonts";
            else if (path.contains("_probe_") || path.contains("start_minimal"))
                kind = "program";
            else kind = "other files (" + path.mid(path.lastIndexOf('/') + 1).toStdString() + ")";
            continue;
        }
        if (parts[0] == "Rss:" && parts.size() >= 2) {
            rss[kind] += parts[1].toLong();
            byPath[name] += parts[1].toLong();
            total += parts[1].toLong();
        }
    }
    long peak = 0;  // the most the process ever had resident
    QFile status(QStringLiteral("/proc/self/status"));
    // The value follows the six characters of the label: "VmHWM: 2048 kB" gives 2048, printed as
    // 2.0 MB. The peak stays 0 if the file can't be opened.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ').value(0).toLong();
    std::printf("%s: resident %.1f MB, peak %.1f MB\n", when, total / 1024.0, peak / 1024.0);
    // Kinds below 256 kB are left out here but still count in the total, so the rows can add up to
    // less.
    for (const auto& [k, kb] : rss)
        if (kb >= 256) std::printf("  %-40s %8.1f MB\n", k.c_str(), kb / 1024.0);
    if (qEnvironmentVariableIsSet("KD_MEMORY_DETAIL"))
        for (const auto& [k, kb] : byPath)
            if (kb >= 1024) std::printf("    %-60s %8.1f MB\n", k.c_str(), kb / 1024.0);
#ifdef __GLIBC__
    if (qEnvironmentVariableIsSet("KD_MEMORY_DETAIL")) {
        std::fflush(stdout);
        malloc_info(0, stdout);  // per arena: free blocks by size, in use, the system's share
    }
#endif
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    std::printf("  C heap: main arena %.1f MB, thread arenas and big blocks %.1f MB; in use %.1f MB, free %.1f MB\n",
                m.arena / 1048576.0, m.hblkhd / 1048576.0, m.uordblks / 1048576.0, m.fordblks / 1048576.0);
#endif
    // The probes end with _Exit, which need not flush stdio, so buffered lines could be lost
    // without this.
    std::fflush(stdout);
}

namespace {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* w, std::function<void()> then) : m_window(w), m_then(std::move(then)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Children paint too, so window() is compared rather than the object itself;
        // isWidgetType() must come before the cast.
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window) {
            // Set before the timer is queued, so later paints can't call m_then again.
            m_seen = true;
            QTimer::singleShot(0, m_then);  // once the painting in progress is done
        }
        // The paint event still has to reach its widget.
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_then;
    bool m_seen = false;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then)
{
    QCoreApplication::instance()->installEventFilter(new PaintWatch(window, std::move(then)));
}
