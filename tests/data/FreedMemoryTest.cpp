// Freed heap memory goes back to the system: at once, or once the next paint
// is over. A heap full of freed 16 KB blocks, each held apart from the next
// by a small kept one (so that nothing merges into the heap's end, which the
// allocator would give back on its own), stays resident until then.
#include "data/FreedMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

long ResidentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;  // pages of 4 kB
}

// A window painted once, and what the paint queued run.
void PaintAWindow()
{
    QWidget w;
    w.resize(64, 64);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.repaint();
    // The hand-back is queued when the paint begins and runs after it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// 32 MB of written blocks, freed; the small blocks between them stay.
struct FreedHoles {
    std::vector<std::unique_ptr<char[]>> kept;
    FreedHoles()
    {
        std::vector<std::unique_ptr<char[]>> big;
        for (int i = 0; i < 2048; ++i) {
            big.emplace_back(new char[16 * 1024]);
            std::memset(big.back().get(), 1, 16 * 1024);
            kept.emplace_back(new char[64]);
        }
    }
};

TEST(FreedMemory, GoesBackNowOrAfterThePaint)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocator here is not the C library's";
#else
    struct Case {
        const char* name;
        bool afterPaint;
    };
    const Case cases[] = {{"now", false}, {"after the next paint", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait starts before the blocks are freed: only the trim after
        // the paint can find them.
        if (c.afterPaint)
            ReturnFreedMemoryNowAndAfterPaint();
        auto holes = std::make_unique<FreedHoles>();
        const long before = ResidentKb();
        if (c.afterPaint)
            ASSERT_NO_FATAL_FAILURE(PaintAWindow());
        else
            ReturnFreedMemory();
        const long after = ResidentKb();
        ASSERT_GT(before, 0);
        // Three of each block's four pages lie wholly inside the freed block.
        EXPECT_GT(before - after, 12 * 1024) << before << " kB before, " << after << " kB after";
    }
#endif
}

// The start's warm-up: a worker makes the heap's next pages resident, the
// main thread's allocations land on them, trims keep them until the warm-up
// ends (at the first paint), and then what was not used goes back.
TEST(FreedMemory, StartWarmupMakesTheNextAllocationsResidentUntilThePaint)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocator here is not the C library's";
#else
    constexpr long warmKb = 16 * 1024;
    const long start = ResidentKb();
    ASSERT_GT(start, 0);
    WarmHeapForStart(std::size_t(warmKb) * 1024);
    // Nothing here touches the warmed pages: the worker does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ResidentKb() - start > warmKb * 9 / 10; }, 10000))
        << ResidentKb() - start << " kB more resident";

    // 4 MB written in small blocks, as the start allocates: no new pages.
    const long warmed = ResidentKb();
    std::vector<std::unique_ptr<char[]>> used;
    for (int i = 0; i < 256; ++i) {
        used.emplace_back(new char[16 * 1024]);
        std::memset(used.back().get(), 1, 16 * 1024);
    }
    EXPECT_LT(ResidentKb() - warmed, 1024) << "kB made resident by the main thread's own writes";

    // A trim during the warm-up keeps the pages not used yet.
    ReturnFreedMemory();
    EXPECT_GT(ResidentKb() - start, warmKb * 9 / 10);

    // The first paint ends it: the unused part goes back.
    ReturnFreedMemoryNowAndAfterPaint();
    ASSERT_NO_FATAL_FAILURE(PaintAWindow());
    EXPECT_LT(ResidentKb() - start, warmKb / 2) << "kB still resident after the paint";
#endif
}

}  // namespace
