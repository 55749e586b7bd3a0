#include "platform/os/ReadAtMost.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray Pattern(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i) b[i] = char('a' + i % 23);
    return b;
}

constexpr qint64 kCap = 16 * 1024 * 1024;

// A file's bytes up to one past the cap; the room taken follows the file, not
// the cap (a 16 MB cap for a 31 kB file must not cost 16 MB).
TEST(ReadAtMost, FileReadWholeUpToOnePastTheCap)
{
    struct Case {
        const char* name;
        qint64 size, cap, expected;
    };
    const Case cases[] = {
        {"small file, big cap", 31 * 1024, kCap, 31 * 1024},
        {"empty file", 0, kCap, 0},
        {"exactly at the cap", 4000, 4000, 4000},
        {"one past the cap", 4001, 4000, 4001},
        {"far past the cap", 300 * 1024, 4000, 4001},
        {"bigger than one step", 200 * 1024, kCap, 200 * 1024},
        {"zero cap", 10, 0, 1},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray content = Pattern(c.size);
        QFile f(dir.filePath(QStringLiteral("f")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), c.size);
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray got = ReadAtMost(f, c.cap);
        EXPECT_EQ(got, content.left(c.expected));
        EXPECT_LE(got.capacity(), c.expected + 4096);
    }
}

// From where the device stands, as after a header was read.
TEST(ReadAtMost, ReadsFromTheCurrentPosition)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("f")));
    const QByteArray content = Pattern(1000);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(f.read(100), content.left(100));
    EXPECT_EQ(ReadAtMost(f, 10000), content.mid(100));
    EXPECT_TRUE(ReadAtMost(f, 10000).isEmpty());
}

// A file that reports no size (as /proc does) is still read to its end.
TEST(ReadAtMost, FileWithoutASizeIsReadToItsEnd)
{
    QFile f(QStringLiteral("/proc/self/maps"));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no /proc here";
    ASSERT_EQ(f.size(), 0);
    const QByteArray got = ReadAtMost(f, kCap);
    EXPECT_GT(got.size(), 1);
    EXPECT_TRUE(got.endsWith('\n'));
}

// A stream (a pipe, a socket) has no size and yields its bytes a few at a
// time: all of them come, up to one past the cap.
TEST(ReadAtMost, StreamReadAcrossShortReadsUpToOnePastTheCap)
{
    struct Case {
        const char* name;
        qint64 size, cap, expected;
    };
    const Case cases[] = {
        {"small", 1000, kCap, 1000},
        {"empty", 0, kCap, 0},
        {"more than the stream holds at once", 600 * 1024, kCap, 600 * 1024},
        {"at the cap", 300 * 1024, 300 * 1024, 300 * 1024},
        {"past the cap", 300 * 1024, 100 * 1024, 100 * 1024 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        const QByteArray content = Pattern(c.size);
        std::thread writer([&] {
            qint64 done = 0;
            while (done < content.size()) {  // small writes, so the reader gets short reads
                const auto chunk = size_t(std::min<qint64>(7000, content.size() - done));
                const ssize_t n = send(fds[1], content.constData() + done, chunk, MSG_NOSIGNAL);
                if (n <= 0) break;  // the reader stopped at the cap and closed its end
                done += n;
            }
            close(fds[1]);
        });
        QByteArray got;
        {
            QFile f;
            ASSERT_TRUE(f.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
            ASSERT_TRUE(f.isSequential());
            got = ReadAtMost(f, c.cap);
        }
        writer.join();
        EXPECT_EQ(got, content.left(c.expected));
    }
}

}  // namespace
