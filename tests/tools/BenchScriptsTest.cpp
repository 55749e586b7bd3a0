// The benchmark scripts' shared set-up, run by bash as the scripts run it
// (set -euo pipefail): an edition's data folder made from a database folder.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the benchmark shell scripts in a child bash on temporary folders and judges them by exit
// code, output and the files they leave. One test loads the shared script and calls edition_home
// directly; the other runs the start benchmark whole. The small helper writes the input files and
// returns false on a failed open or a short write, so that the ASSERT around it stops the test
// before bash runs on a half-made folder.
bool touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The database is present in all four rows, while the word index and group files may be missing.
// Under "set -e" a failed copy of an absent file would end the script, so each mix of the two is
// run.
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
        // Content other than the helper's default lets the read below prove that the database's
        // bytes arrived, not just a file of that name.
        ASSERT_TRUE(touch(dbdir + QStringLiteral("/zorvane.db"), "database"));
        if (c.words) {
            ASSERT_TRUE(touch(dbdir + QStringLiteral("/zorvane.words")));
        }
        if (c.groups) {
            ASSERT_TRUE(touch(dbdir + QStringLiteral("/samples.kdg")));
        }
        QProcess bash;
        // With "-c", the first argument after the script text becomes $0, here the source folder,
        // and the next two become $1 and $2. Passing paths this way keeps blanks in them from
        // splitting.
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("set -euo pipefail; . \"$0/bench/bench-common.sh\"; edition_home zorvane \"$1\" \"$2\"; "
                                   "echo made"),
                    QStringLiteral(KD_SOURCE_DIR), dbdir, work});
        // False if bash could not start or has not ended within 60 seconds.
        ASSERT_TRUE(bash.waitForFinished(60000));
        EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        // "made" is echoed last, so seeing it means that no earlier command stopped the script.
        EXPECT_EQ(bash.readAllStandardOutput().trimmed(), QByteArray("made"));
        const QString data = work + QStringLiteral("/zorvane/data/Zorvane/");
        QFile db(data + QStringLiteral("zorvane.db"));
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        EXPECT_EQ(db.readAll(), QByteArray("database"));
        // Comparing with the flag checks both ways: a file that was there is copied, and one that
        // was not must not appear.
        EXPECT_EQ(QFile::exists(data + QStringLiteral("zorvane.words")), c.words);
        EXPECT_EQ(QFile::exists(data + QStringLiteral("samples.kdg")), c.groups);
    }
}

// Without the programs it launches, or without a database, the start
// benchmark names what is missing and fails before printing any table: an
// empty table with a clean exit reads as a measurement.
TEST(BenchScripts, StartBenchmarkFailsNamingWhatIsMissing) {
    const struct {
        const char* name;
        bool database;
        const char* said;  // in the error output
    } cases[] = {
        {"a build without the start probes", true, "start_probe_zorvane"},
        {"a database folder without a database", false, "no zorvane.db or velmora.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString build = dir.filePath(QStringLiteral("build")), dbdir = dir.filePath(QStringLiteral("db"));
        // The bench folder exists but stays empty, so the probes are missing in both rows. In the
        // second the database is missing too, and the error must still name it.
        ASSERT_TRUE(QDir().mkpath(build + QStringLiteral("/bench")) && QDir().mkpath(dbdir));
        if (c.database) {
            ASSERT_TRUE(touch(dbdir + QStringLiteral("/zorvane.db")));
        }
        QProcess bash;
        bash.start(QStringLiteral("bash"), {QStringLiteral(KD_SOURCE_DIR "/bench/bench-start.sh"), build, dbdir,
                                            QStringLiteral("1")});
        ASSERT_TRUE(bash.waitForFinished(60000));
        // Kept in a variable because reading empties the process's buffer, and the text is needed
        // for both the check and the failure message.
        const QString err = QString::fromUtf8(bash.readAllStandardError());
        EXPECT_NE(bash.exitCode(), 0);
        EXPECT_TRUE(err.contains(QLatin1String(c.said))) << err.toStdString();
        EXPECT_FALSE(bash.readAllStandardOutput().contains("start-ms")) << "a table was printed";
    }
}

}  // namespace
