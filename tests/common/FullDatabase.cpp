/*
 * Gives a test process its own full dictionary database, either copied from a folder of ready ones
 * or built by running the maker program. FullDefaultDatabase asks ChooseFullDatabaseSource which
 * it is to be, carries that out and remembers the outcome per edition for the life of the process.
 * The recipe and stock-file functions look in the same ready folder but make nothing. The maker is
 * found relative to the running test program, so a QCoreApplication must exist before its path is
 * asked for.
 */
#include "common/FullDatabase.h"

#include "drills/GroupFile.h"
#include "editor/DefaultDecompositions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Stops at the first thing lacking, except that missing decomposition sources are named together.
// An empty result means that none of the three checks found a gap.
QString missingData() {
    if (!QFile::exists(QStringLiteral("/usr/share/edict/kanjidic2.xml.gz")))
        return QStringLiteral("kanjidic-xml is not installed");
    if (!QFile::exists(QStringLiteral("/usr/share/edict/edict"))) return QStringLiteral("edict is not installed");
    const QStringList missing = editor::MissingDecompositionSources(editor::DefaultDecompositionSources());
    if (!missing.isEmpty()) return QStringLiteral("decomposition data missing: ") + missing.join(QStringLiteral("; "));
    return {};
}

}  // namespace

// Only looks at its arguments and at whether the ready file exists. For "zorvane" and the folder
// "/ready" it looks for "/ready/zorvane.db"; without that file the answer is Make if missingData
// is empty, else None. Make carries no path, because the caller picks where the maker writes.
FullDatabaseSource ChooseFullDatabaseSource(const QString& edition, const QString& readyFolder, const QString& missingData) {
    const QString file = edition + QStringLiteral(".db");
    // An unset folder must stay an empty path: QDir of an empty string is the current directory,
    // and a database lying there would be taken for a ready one.
    const QString ready = readyFolder.isEmpty() ? QString() : QDir(readyFolder).filePath(file);
    // A ready database needs none of the data it was made from.
    if (!ready.isEmpty() && QFile::exists(ready)) return {FullDatabaseSource::Ready, ready, {}};
    if (missingData.isEmpty()) return {FullDatabaseSource::Make, {}, {}};
    const QString where = ready.isEmpty() ? QStringLiteral("KD_FULL_DB_DIR names no folder of ready databases")
                                          : QStringLiteral("no ready ") + ready;
    // One arg call fills all the places, so a percent sign followed by a digit in a path is not
    // taken for a place to fill.
    return {FullDatabaseSource::None, {}, QStringLiteral("no full database: %1 (%2), nor the data to make %3: %4").arg(where, file, file, missingData)};
}

namespace {

// The environment wins over the folder compiled in, and a variable set to nothing counts as unset.
QString readyFolder() {
    QString shared = qEnvironmentVariable("KD_FULL_DB_DIR");
#ifdef KD_FULL_DB_DIR
    if (shared.isEmpty()) shared = QStringLiteral(KD_FULL_DB_DIR);
#endif
    return shared;
}

QString makerPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/makedb/makedb"); }

}  // namespace

FullDatabaseRecipe FullDefaultDatabaseRecipe(const QString& edition) {
    FullDatabaseRecipe recipe;
    const QString folder = readyFolder();
    const QFileInfo ready(QDir(folder).filePath(edition + QStringLiteral(".db")));
    const QFileInfo maker(makerPath());
    // The folder is tested as well as the file, since with no folder the path above points into
    // the current directory. A database exactly as old as the maker is accepted; only an older one
    // is refused.
    if (folder.isEmpty() || !ready.exists()) recipe.why = QStringLiteral("no ready database in KD_FULL_DB_DIR");
    else if (!maker.exists()) recipe.why = QStringLiteral("no maker at ") + maker.filePath();
    else if (ready.lastModified() < maker.lastModified())
        recipe.why = QStringLiteral("the ready ") + ready.filePath() + QStringLiteral(" predates this build's maker");
    if (!recipe.why.isEmpty()) return recipe;
    recipe.maker = maker.absoluteFilePath();
    const QString sod = QDir(folder).filePath(QStringLiteral("sod-") + edition + QStringLiteral("/SOD.txt"));
    if (QFile::exists(sod)) recipe.sodList = sod;
    return recipe;
}

QString FullDatabaseStockGroupFile(const QString& edition, const QString& name) {
    const QString folder = readyFolder();
    if (folder.isEmpty()) return {};
    const QString db = QDir(folder).filePath(edition + QStringLiteral(".db"));
    // A folder made by an older maker holds the files beside the databases.
    const QString path = QDir(drills::StockGroupsSource(db)).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

QString FullDefaultDatabase(const QString& edition, QString* why) {
    // Removed with its contents when the process ends normally, so returned paths are good only
    // until then.
    static QTemporaryDir dir;
    static QHash<QString, QString> made;     // edition -> path, empty when it failed
    static QHash<QString, QString> reasons;
    // A failure is remembered too, as an empty path, so asking again neither runs a failed maker a
    // second time nor reports it twice.
    if (!made.contains(edition)) {
        QString path, reason;
        const QString out = dir.filePath(edition + QStringLiteral(".db"));
        const QString shared = readyFolder();
        const FullDatabaseSource source = ChooseFullDatabaseSource(edition, shared, missingData());
        switch (source.kind) {
        case FullDatabaseSource::None: reason = source.why; break;
        case FullDatabaseSource::Ready:
            if (QFile::copy(source.path, out)) path = out;
            else reason = QStringLiteral("cannot copy ") + source.path;
            break;
        case FullDatabaseSource::Make: {
            const QString maker = makerPath();
            QProcess makedb;
            makedb.start(maker, {QStringLiteral("--edition"), edition, QStringLiteral("--out"), out});
            // Allows ten minutes (600000 ms). The exit status is checked before the code, as the
            // code means nothing after a crash.
            if (makedb.waitForFinished(600000) && makedb.exitStatus() == QProcess::NormalExit && makedb.exitCode() == 0)
                path = out;
            else {
                reason = QStringLiteral("makedb failed: ") + QString::fromLocal8Bit(makedb.readAllStandardError());
                ADD_FAILURE() << reason.toStdString();
            }
            break;
        }
        }
        made.insert(edition, path);
        reasons.insert(edition, reason);
    }
    if (why) *why = reasons.value(edition);
    return made.value(edition);
}

std::unique_ptr<db::Connection> ConnectedDatabase(const QString& path) {
    auto conn = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + path});
    conn->connect();
    return conn;
}

}  // namespace testsupport
