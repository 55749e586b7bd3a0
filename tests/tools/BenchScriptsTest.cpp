// The benchmark scripts' shared set-up, run by bash as the scripts run it
// (set -euo pipefail): an edition's data folder made from a database folder.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(BenchScripts, EditionHomeCopiesWhatTheDatabaseFolderHolds) {
    const struct {
        const char* name;
        bool words;
        bool groups;
    } cases[] = {
        {"database only", false, false},
        {"with the word index", true, false},
        {"with group files", false, true},
        {"with both", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString dbdir = dir.filePath(QStringLiteral("db")), work = dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(dbdir) && QDir().mkpath(work));
        ASSERT_TRUE(touch(dbdir + QStringLiteral("/zorvane.db"), "database"));
        if (c.words) {
            ASSERT_TRUE(touch(dbdir + QStringLiteral("/zorvane.words")));
        }
        if (c.groups) {
            ASSERT_TRUE(touch(dbdir + QStringLiteral("/samples.kdg")));
        }
        QProcess bash;
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("set -euo pipefail; . \"$0/bench/bench-common.sh\"; edition_home zorvane \"$1\" \"$2\"; "
                                   "echo made"),
                    QStringLiteral(KD_SOURCE_DIR), dbdir, work});
        ASSERT_TRUE(bash.waitForFinished(60000));
        EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        EXPECT_EQ(bash.readAllStandardOutput().trimmed(), QByteArray("made"));
        const QString data = work + QStringLiteral("/zorvane/data/Zorvane/");
        QFile db(data + QStringLiteral("zorvane.db"));
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        EXPECT_EQ(db.readAll(), QByteArray("database"));
        EXPECT_EQ(QFile::exists(data + QStringLiteral("zorvane.words")), c.words);
        EXPECT_EQ(QFile::exists(data + QStringLiteral("samples.kdg")), c.groups);
    }
}

}  // namespace
