#include "common/FullDatabase.h"

#include "editor/DefaultDecompositions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QString missingData() {
    if (!QFile::exists(QStringLiteral("/usr/share/edict/kanjidic2.xml.gz")))
        return QStringLiteral("kanjidic-xml is not installed");
    if (!QFile::exists(QStringLiteral("/usr/share/edict/edict"))) return QStringLiteral("edict is not installed");
    const QStringList missing = editor::MissingDecompositionSources(editor::DefaultDecompositionSources());
    if (!missing.isEmpty()) return QStringLiteral("decomposition data missing: ") + missing.join(QStringLiteral("; "));
    return {};
}

}  // namespace

QString FullDefaultDatabase(const QString& edition, QString* why) {
    static QTemporaryDir dir;
    static QHash<QString, QString> made;     // edition -> path, empty when it failed
    static QHash<QString, QString> reasons;
    if (!made.contains(edition)) {
        QString path, reason = missingData();
        const QString out = dir.filePath(edition + QStringLiteral(".db"));
        QString shared = qEnvironmentVariable("KD_FULL_DB_DIR");
#ifdef KD_FULL_DB_DIR
        if (shared.isEmpty()) shared = QStringLiteral(KD_FULL_DB_DIR);
#endif
        const QString sharedDb = shared.isEmpty() ? QString() : QDir(shared).filePath(edition + QStringLiteral(".db"));
        if (!reason.isEmpty()) {
            // nothing to make it from
        } else if (!sharedDb.isEmpty() && QFile::exists(sharedDb)) {
            if (QFile::copy(sharedDb, out)) path = out;
            else reason = QStringLiteral("cannot copy ") + sharedDb;
        } else {
            const QString maker = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/makedb/makedb");
            QProcess makedb;
            makedb.start(maker, {QStringLiteral("--edition"), edition, QStringLiteral("--out"), out});
            if (makedb.waitForFinished(600000) && makedb.exitStatus() == QProcess::NormalExit && makedb.exitCode() == 0)
                path = out;
            else {
                reason = QStringLiteral("makedb failed: ") + QString::fromLocal8Bit(makedb.readAllStandardError());
                ADD_FAILURE() << reason.toStdString();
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
