// The default-database maker refuses a list it was told to read but cannot,
// before it starts the long build.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the program can't start, runs past two minutes or crashes, so none of
// these can pass for the exit code 1 the test expects.
struct MakeDbRun {
    int exitCode = -1;
    QString errors;
};

MakeDbRun makedb(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KD_MAKEDB_BIN), args);
    MakeDbRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(MakeDbInputs, AStrokeOrderListThatCannotBeReadStopsTheBuild) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder exists but can't be read as a list, so a check for existence alone would let it
    // through; the missing path covers the other way to fail.
    const QString folder = dir.filePath(QStringLiteral("a-folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("no-such/SOD.txt"));
    const struct {
        const char* option;
        QString path;
    } cases[] = {
        {"--sod", missing},
        {"--sod", folder},
        {"--sod2", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.path.toStdString());
        // The cases share one output path, so a database left behind by one case would fail the
        // ones after it as well.
        const QString out = dir.filePath(QStringLiteral("out.db"));
        const MakeDbRun r = makedb({QStringLiteral("--edition"), QStringLiteral("zorvane"), QStringLiteral("--out"), out,
                              QLatin1String(c.option), c.path});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains(QLatin1String(c.option))) << r.errors.toStdString();
        // The message has to name the path in the platform's own separators, with backslashes on
        // Windows.
        EXPECT_TRUE(r.errors.contains(QDir::toNativeSeparators(c.path))) << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

}  // namespace
