// Where the full-database tests take their database from: ready databases
// given in a folder are used whether or not the data to make one is
// installed, and a test is skipped only when there is neither, saying why.

#include "common/FullDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ChooseFullDatabaseSource;
using testsupport::FullDatabaseSource;

TEST(FullDatabaseSource, ReadyDatabasesFirstThenTheMakerThenNone) {
    QTemporaryDir ready;
    ASSERT_TRUE(ready.isValid());
    {
        QFile db(QDir(ready.path()).filePath(QStringLiteral("zorvane.db")));
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write("x");
    }
    const QString missing = QStringLiteral("kanjidic-xml is not installed");
    const QString readyDb = QDir(ready.path()).filePath(QStringLiteral("zorvane.db"));
    struct Case {
        const char* name;
        QString edition, folder, missingData;
        FullDatabaseSource::Kind kind;
        QString path;
    } cases[] = {
        {"ready, data installed", QStringLiteral("zorvane"), ready.path(), QString(), FullDatabaseSource::Ready, readyDb},
        {"ready, data missing", QStringLiteral("zorvane"), ready.path(), missing, FullDatabaseSource::Ready, readyDb},
        {"other edition not ready, data installed", QStringLiteral("velmora"), ready.path(), QString(), FullDatabaseSource::Make, QString()},
        {"no folder, data installed", QStringLiteral("zorvane"), QString(), QString(), FullDatabaseSource::Make, QString()},
        {"other edition not ready, data missing", QStringLiteral("velmora"), ready.path(), missing, FullDatabaseSource::None, QString()},
        {"no folder, data missing", QStringLiteral("zorvane"), QString(), missing, FullDatabaseSource::None, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FullDatabaseSource s = ChooseFullDatabaseSource(c.edition, c.folder, c.missingData);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.path, c.path);
        if (c.kind == FullDatabaseSource::None) {
            // The reason names both what the maker lacks and the ready database looked for.
            EXPECT_TRUE(s.why.contains(missing)) << s.why.toStdString();
            EXPECT_TRUE(s.why.contains(c.edition + QStringLiteral(".db"))) << s.why.toStdString();
            const QString named = c.folder.isEmpty() ? QStringLiteral("KD_FULL_DB_DIR") : c.folder;
            EXPECT_TRUE(s.why.contains(named)) << s.why.toStdString();
        } else {
            EXPECT_TRUE(s.why.isEmpty()) << s.why.toStdString();
        }
    }
}

}  // namespace
