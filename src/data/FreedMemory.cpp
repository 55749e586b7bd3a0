#include "data/FreedMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdlib>
#include <future>
#include <system_error>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

// Set while the start's warmed heap waits for the main thread: a trim then
// would hand its pages back untouched by anyone but the worker.
std::atomic<bool> g_warming{false};
std::future<void> g_warmer;
void* g_warmFence = nullptr;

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
            QTimer::singleShot(0, [] {
                EndStartHeapWarmup();
                ReturnFreedMemory();
            });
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
    if (!g_warming.load())
        malloc_trim(0);
#endif
}

void WarmHeapForStart(std::size_t bytes)
{
#ifdef __GLIBC__
    if (g_warming.load() || g_warmer.valid())
        return;
    // Blocks under the size the allocator maps on their own come from the
    // main heap. The highest stays taken until the warm-up ends: the others,
    // once free, must not join the heap's top, which a free may hand back at
    // once.
    constexpr std::size_t blockSize = 64 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(bytes / blockSize);
    for (std::size_t i = 0; i < bytes / blockSize; ++i)
        if (void* block = std::malloc(blockSize))
            blocks.push_back(block);
    if (blocks.size() < 2) {
        for (void* block : blocks)
            std::free(block);
        return;
    }
    const auto highest = std::max_element(blocks.begin(), blocks.end(), std::less<void*>());
    g_warmFence = *highest;
    blocks.erase(highest);
    g_warming = true;
    try {
        g_warmer = std::async(std::launch::async, [blocks] {
            const long page = sysconf(_SC_PAGESIZE);
            for (void* block : blocks) {
                auto* bytes = static_cast<volatile unsigned char*>(block);
                for (std::size_t at = 0; at < blockSize; at += std::size_t(page > 0 ? page : 4096))
                    bytes[at] = 0;
                std::free(block);  // the main thread's next allocations land here
            }
        });
    } catch (const std::system_error&) {  // no thread: nothing warmed
        g_warming = false;
        for (void* block : blocks)
            std::free(block);
        std::free(g_warmFence);
        g_warmFence = nullptr;
    }
#else
    (void)bytes;
#endif
}

void EndStartHeapWarmup()
{
    if (!g_warming.exchange(false))
        return;
    g_warmer.wait();
    std::free(g_warmFence);
    g_warmFence = nullptr;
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
