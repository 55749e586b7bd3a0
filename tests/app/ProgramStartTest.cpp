// Starts the real executables the way a user would, on the offscreen platform,
// in a fresh home folder with no dictionary database.
#include <QDir>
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
        QDir(home.path()).mkpath(QStringLiteral("run"));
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

INSTANTIATE_TEST_SUITE_P(BothEditions, ProgramStart,
                         ::testing::Values(Edition{"zorvane", KD_ZORVANE_BIN}, Edition{"velmora", KD_VELMORA_BIN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
