#include "platform/os/Shell.h"
#include "platform/os/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

QString uniqueKey() { return QStringLiteral("kdtest-") + QUuid::createUuid().toString(QUuid::Id128).left(12); }

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SingleInstance, SecondStartHandsOverAndStops) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    int raised = 0;
    first.setRaiseHandler([&] { ++raised; });
    ASSERT_FALSE(first.CheckPreviousInstance(1));
    SingleInstance second(key);
    EXPECT_TRUE(second.CheckPreviousInstance(1));
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

TEST(SingleInstance, StaleLockOfAKilledProcessDoesNotBlock) {
    const QString key = uniqueKey();
    SingleInstance probe(key);
    // The lock file a killed process leaves: its pid no longer runs.
    QFile f(probe.lockFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(2147483) + "\nzorvane\n" + QHostInfo::localHostName().toUtf8() + "\n");
    f.close();
    SingleInstance next(key);
    EXPECT_FALSE(next.CheckPreviousInstance(1));
}

// Lock files that no running instance holds, in the forms they are found:
// none of them may keep the program from starting.
TEST(SingleInstance, LockThatNoInstanceHoldsDoesNotBlock) {
    QProcess other;  // a live process that is not this program
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray host = QHostInfo::localHostName().toUtf8();
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) & 0xFF);
    struct Case {
        const char* name;
        QByteArray contents;
        QFileDevice::Permissions permissions;
    } cases[] = {
        {"empty", {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"random bytes", noise, QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"no number", "zorvane\n" + host + "\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"pid of another program", QByteArray::number(other.processId()) + "\nzorvane\n" + host + "\n",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"another host", "4242\nzorvane\nsome-other-host\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {"unreadable", "4242\nzorvane\n" + host + "\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = uniqueKey();
        SingleInstance probe(key);
        QFile f(probe.lockFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contents);
        f.close();
        ASSERT_TRUE(f.setPermissions(c.permissions));
        SingleInstance next(key);
        EXPECT_FALSE(next.CheckPreviousInstance(1));
        // ... and it really is the instance now: a later start hands over to it.
        SingleInstance later(key);
        EXPECT_TRUE(later.CheckPreviousInstance(1));
    }
    other.kill();
    other.waitForFinished();
}

// The contents do not decide: a running instance whose lock file was damaged
// still owns it.
TEST(SingleInstance, DamagedLockOfARunningInstanceStillHandsOver) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    int raised = 0;
    first.setRaiseHandler([&] { ++raised; });
    ASSERT_FALSE(first.CheckPreviousInstance(1));
    QFile f(first.lockFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    SingleInstance second(key);
    EXPECT_TRUE(second.CheckPreviousInstance(1));
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

// The running instance listens only to its own user and understands only
// its one message, also when it arrives in pieces.
TEST(SingleInstance, SocketRaisesOnlyForTheWholeMessage) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    int raised = 0;
    first.setRaiseHandler([&] { ++raised; });
    ASSERT_FALSE(first.CheckPreviousInstance(1));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first.socketPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "others may knock";
    struct Case {
        const char* name;
        std::vector<QByteArray> pieces;
        int raises;
    } cases[] = {
        {"the message", {"raise\n"}, 1},
        {"the message in two pieces", {"rai", "se\n"}, 1},
        {"another message", {"hello\n"}, 0},
        {"nothing before closing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(first.socketPath());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        for (const QByteArray& piece : c.pieces) {
            ASSERT_EQ(::send(fd, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL), piece.size());
            // Each piece reaches the instance on its own.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ::close(fd);
        if (c.raises > 0) {
            EXPECT_TRUE(waitFor([&] { return raised == c.raises; }));
        }
        // A wrong message is read to its end and dropped: a right one after it still counts.
        waitFor([] { return false; }, 200);
        EXPECT_EQ(raised, c.raises);
    }
    SingleInstance second(key);
    raised = 0;
    EXPECT_TRUE(second.CheckPreviousInstance(1));
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

// A lock that cannot be made at all is no running instance: the program
// starts, without the guard, and says why in the log.
TEST(SingleInstance, LockThatCannotBeMadeStartsWithoutTheGuard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char* name;
        QString folder;
        bool directoryInPlace;
        bool fifoInPlace = false;  // reading it would block the start for ever
    } cases[] = {
        {"a directory in the lock file's place", dir.filePath(QStringLiteral("runtime")), true},
        {"the runtime folder is a file", plain.fileName(), false},
        {"below a file", dir.filePath(QStringLiteral("plain-file/sub")), false},
        {"a FIFO in the lock file's place", dir.filePath(QStringLiteral("fifo")), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = uniqueKey();
        SingleInstance probe(key, nullptr, c.folder);
        if (c.directoryInPlace) {
            ASSERT_TRUE(QDir().mkpath(probe.lockFilePath()));
        }
        if (c.fifoInPlace) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(probe.lockFilePath()).constData(), 0600), 0);
        }
        SingleInstance next(key, nullptr, c.folder);
        EXPECT_FALSE(next.CheckPreviousInstance(1));
        EXPECT_FALSE(next.guarding());
        if (c.directoryInPlace) {
            EXPECT_TRUE(QFileInfo(probe.lockFilePath()).isDir());  // left as it was
        }
        if (c.fifoInPlace) {
            EXPECT_FALSE(QFileInfo(probe.lockFilePath()).isFile());  // left as it was
            EXPECT_TRUE(QFileInfo::exists(probe.lockFilePath()));
        }
    }
}

TEST(SingleInstance, AfterTheFirstEndsANewStartRuns) {
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        ASSERT_FALSE(first.CheckPreviousInstance(1));
    }
    SingleInstance again(key);
    EXPECT_FALSE(again.CheckPreviousInstance(1));
}

// Two sessions (two runtime folders) each run their own instance: a start
// in one of them brings forward that session's window, not the other's.
TEST(SingleInstance, AStartKnocksOnTheInstanceOfItsOwnRuntimeFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString key = uniqueKey();
    const QString one = dir.filePath(QStringLiteral("one")), other = dir.filePath(QStringLiteral("other"));
    SingleInstance first(key, nullptr, one);
    SingleInstance second(key, nullptr, other);
    int raisedFirst = 0, raisedSecond = 0;
    first.setRaiseHandler([&] { ++raisedFirst; });
    second.setRaiseHandler([&] { ++raisedSecond; });
    ASSERT_FALSE(first.CheckPreviousInstance(1));
    ASSERT_FALSE(second.CheckPreviousInstance(1));
    SingleInstance later(key, nullptr, one);
    EXPECT_TRUE(later.CheckPreviousInstance(1));
    EXPECT_TRUE(waitFor([&] { return raisedFirst == 1; }));
    EXPECT_EQ(raisedSecond, 0);
}

TEST(SingleInstance, KeysDifferByExecutablePath) {
    EXPECT_NE(SingleInstance::keyForExecutable(QStringLiteral("/opt/a/zorvane")),
              SingleInstance::keyForExecutable(QStringLiteral("/opt/b/zorvane")));
    EXPECT_EQ(SingleInstance::keyForExecutable(QStringLiteral("/opt/a/zorvane")),
              SingleInstance::keyForExecutable(QStringLiteral("/opt/a/../a/zorvane")));
}

TEST(Shell, OnlyWebMailAndLocalDocumentsOpen) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("help.html"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case { QUrl url; bool ok; } cases[] = {
        {QUrl(QStringLiteral("https://example.org/kanji")), true},
        {QUrl(QStringLiteral("http://example.org")), true},
        {QUrl(QStringLiteral("mailto:someone@example.org")), true},
        {QUrl::fromLocalFile(doc), true},
        {QUrl::fromLocalFile(dir.path()), true},
        {QUrl::fromLocalFile(QStringLiteral("/bin/sh")), false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.html"))), false},
        {QUrl(QStringLiteral("javascript:alert(1)")), false},
        {QUrl(QStringLiteral("ftp://example.org/x")), false},
        {QUrl(QStringLiteral("http://")), false},
    };
    for (const auto& tc : cases) EXPECT_EQ(IsSafeToOpen(tc.url), tc.ok) << tc.url.toString().toStdString();
    // Links from the network: a local document is not among them.
    EXPECT_TRUE(IsWebLink(QUrl(QStringLiteral("https://example.org/kanji"))));
    EXPECT_TRUE(IsWebLink(QUrl(QStringLiteral("mailto:someone@example.org"))));
    EXPECT_FALSE(IsWebLink(QUrl::fromLocalFile(doc)));
    EXPECT_FALSE(IsWebLink(QUrl(QStringLiteral("http://"))));
}

}  // namespace
