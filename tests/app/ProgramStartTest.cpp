// Starts the real executables the way a user would, on the offscreen platform,
// in a fresh home folder with no dictionary database.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Edition { const char* name; const char* binary; };
void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

class ProgramStart : public ::testing::TestWithParam<Edition> {
protected:
    void start(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), QDir(home.path()).filePath(QStringLiteral("common")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home.path()).filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A runtime folder others may read is passed over for a shared one:
        // the starts of this test would meet those of other runs there.
        QDir(home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QString::fromUtf8(GetParam().binary), {});
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    QTemporaryDir home;
};

TEST_P(ProgramStart, WithoutADatabaseWaitsAtTheFolderQuestionAndASecondStartHandsOver) {
    QProcess first;
    start(first);
    // It does not crash or exit: it waits for the user to pick a folder.
    EXPECT_FALSE(first.waitForFinished(2500)) << first.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess second;
    start(second);
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(3000);
}

// A run killed outright leaves its lock file behind: the next start runs,
// and is then the instance a later start hands over to.
TEST_P(ProgramStart, AKilledRunDoesNotBlockTheNextStart) {
    QProcess killed;
    start(killed);
    EXPECT_FALSE(killed.waitForFinished(2500)) << killed.readAllStandardError().toStdString();
    killed.kill();  // SIGKILL: nothing of the program's own runs at its end
    ASSERT_TRUE(killed.waitForFinished(3000));

    QProcess next;
    start(next);
    EXPECT_FALSE(next.waitForFinished(2500)) << next.readAllStandardError().toStdString();
    EXPECT_EQ(next.state(), QProcess::Running);

    QProcess later;
    start(later);
    EXPECT_TRUE(later.waitForFinished(5000));
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running);

    next.kill();
    next.waitForFinished(3000);
}

// Two starts in the same moment: one of them runs, the other hands over to
// it and stops.
TEST_P(ProgramStart, OfTwoStartsAtOnceOneRuns) {
    QProcess a, b;
    start(a);
    start(b);
    QProcess* stopped = nullptr;
    for (int i = 0; i < 100 && !stopped; ++i) {
        if (a.waitForFinished(50)) stopped = &a;
        else if (b.waitForFinished(50)) stopped = &b;
    }
    ASSERT_NE(stopped, nullptr) << "both starts kept running";
    EXPECT_EQ(stopped->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stopped->exitCode(), 0);
    QProcess& running = stopped == &a ? b : a;
    EXPECT_FALSE(running.waitForFinished(2000)) << running.readAllStandardError().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);

    running.kill();
    running.waitForFinished(3000);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ProgramStart,
                         ::testing::Values(Edition{"zorvane", KD_ZORVANE_BIN}, Edition{"velmora", KD_VELMORA_BIN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
