/*
 * Builds the edition database from the master, whole or one table at a time, and reports a stop or
 * a failure in the returned outcome. The full build hands its callbacks to BuildEditionFile; the
 * single build works on a copy of the edition file and renames it over the original at the end.
 * Both share the stop flags, which they clear at the start and the end of a run. A stop travels as
 * a BuildStopped exception, thrown in a callback and caught here, so the builders in between have
 * to let it pass.
 */
#include "editor/EditorBuild.h"

#include "data/ProgramState.h"
#include "editor/DefaultDatabase.h"
#include "data/SmallTextFile.h"
#include "editor/EditionBuilders.h"
#include "editor/TangoBuilder.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace editor {

// Polled when a builder reports progress or starts a step, so setting it does not interrupt the
// work between two reports.
bool EditorBuildStopRequested = false;

namespace {

// Carries a stop out of a running builder. It derives from BuildError, so its catch clause has to
// stand before the wider ones, or a stop would be reported as an error text.
class BuildStopped : public BuildError {
public:
    BuildStopped() : BuildError(QStringLiteral("Stopped")) {}
};

// LowerCaseCyr lowers Cyrillic only with Russian data; the data in use come back after.
class RussianDataScope {
public:
    // The old value is saved before it is overwritten; the destructor puts it back on a normal
    // exit and when a builder throws.
    explicit RussianDataScope(bool value) : m_saved(RussianData) { RussianData = value; }
    ~RussianDataScope() { RussianData = m_saved; }

private:
    bool m_saved;
};

// Also takes the rollback journal that SQLite may leave beside a database file. The results are
// ignored, since a file that is not there is no failure here.
void removeQuietly(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace

QStringList ReadSodLines(const QString& folder, const QString& fileName) {
    // An empty folder would make QDir mean the working folder, and a list lying there would be
    // read by accident.
    if (folder.isEmpty()) return {};
    // Only a regular file, and not without end: a pipe there would hold the
    // editor's opening, a huge file fill the memory.
    SmallTextFile file = ReadSmallTextFile(QDir(folder).filePath(fileName), SodLinesMaxBytes);
    // Any status but Read gives an empty list, so a caller cannot tell an unread file from one
    // without lines.
    return file.status == SmallFileStatus::Read ? std::move(file.lines) : QStringList();
}

QString SodListFolder(bool italianMaster, const QString& dataFolder) {
    return italianMaster ? dataFolder : QDir::currentPath();
}

// The edition folders count only when the data folder is a direct child of the root and is named
// Velmora or Zorvane. With root /r and data in /r/Velmora, a Zorvane build goes to
// /r/Zorvane/zorvane.db; with data in /d it goes to /d/zorvane.db.
QString EditionFilePath(Edition edition, const QString& appDataRoot, const QString& dataFolder) {
    const QString file = edition == Edition::Velmora ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db");
    const QString folder = edition == Edition::Velmora ? QStringLiteral("Velmora") : QStringLiteral("Zorvane");
    // cleanPath drops a trailing slash, which would leave fileName() empty and make the name test
    // below fail.
    const QFileInfo data(QDir::cleanPath(dataFolder));
    const bool underRoot = !appDataRoot.isEmpty() && !dataFolder.isEmpty() &&
                           QDir(data.absolutePath()) == QDir(appDataRoot) &&
                           (data.fileName() == QLatin1String("Velmora") || data.fileName() == QLatin1String("Zorvane"));
    if (!underRoot) return QDir(dataFolder).filePath(file);
    return QDir(appDataRoot).filePath(folder + QLatin1Char('/') + file);
}

EditorBuildOutcome BuildAllTables(db::Connection& master, const QString& editionPath, Edition edition,
                                  bool italianMaster, const QStringList& sodLines, const QStringList& sod2Lines,
                                  const std::function<void(const EditorBuildProgress&)>& progress,
                                  const BuildHooks& hooks) {
    EditorBuildOutcome out;
    // A stop requested after the last run ended would otherwise end this one at its first report.
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    EditorBuildProgress p;
    EditionBuildWatch watch;
    watch.progress = [&](int position, int maximum) {
        if (EditorBuildStopRequested) throw BuildStopped();
        p.position = position;
        p.maximum = maximum;
        if (progress) progress(p);
    };
    // An empty step is only a chance to stop. A named one advances the index, so the first step
    // reports 1, and sets the bar back to 0 of 0 until its builder reports.
    watch.step = [&](const QString& step) {
        if (EditorBuildStopRequested) throw BuildStopped();
        if (step.isEmpty()) return;
        p.step = step;
        ++p.stepIndex;
        p.position = p.maximum = 0;
        if (progress) progress(p);
    };
    watch.buildDate = EditorBuildDate();
    watch.hooks = hooks;
    watch.italianMaster = italianMaster;
    try {
        BuildEditionFile(master, editionPath, edition, sodLines, sod2Lines, &out.messages, watch);
        out.built = true;
    } catch (const BuildStopped&) {
        out.stopped = true;
    } catch (const db::Error& e) {
        out.error = e.message();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    return out;
}

// In Qt's format MM is the month, while mm would be the minutes.
QString EditorBuildDate() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yy")); }

QStringList SingleBuilderSteps() {
    // BuildOneTable refuses a step that is not in this list, so a new builder has to be added here
    // as well as to its dispatch.
    return EditionBuildSteps() << QStringLiteral("Vuzez") << QStringLiteral("Samples");
}

EditorBuildOutcome BuildOneTable(db::Connection& master, const QString& editionPath, Edition edition,
                                 bool italianMaster, const QString& step, const QStringList& sodLines, const QStringList& sod2Lines,
                                 const std::function<void(const EditorBuildProgress&)>& progress,
                                 const BuildHooks& hooks) {
    EditorBuildOutcome out;
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    EditorBuildProgress p;
    p.step = step;
    p.stepIndex = 1;
    QString temp;
    try {
        if (!SingleBuilderSteps().contains(step)) throw BuildError(QStringLiteral("No builder named %1").arg(step));
        // A single table needs the others beside it.
        if (!QFileInfo::exists(editionPath))
            throw BuildError(QStringLiteral("%1 does not exist: build all tables first").arg(editionPath));
        const QFileInfo target(editionPath);
        {
            // Reserves a unique name in the edition's own folder, because a rename can replace a
            // file in one go only within one file system. Auto-removal is off since the name is
            // still used after the placeholder object is gone.
            QTemporaryFile placeholder(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                       QStringLiteral(".XXXXXX"));
            placeholder.setAutoRemove(false);
            if (!placeholder.open())
                throw BuildError(QStringLiteral("Cannot create a file in %1").arg(target.absolutePath()));
            temp = placeholder.fileName();
        }
        // QFile::copy refuses to overwrite, so the empty placeholder has to go first.
        QFile::remove(temp);
        if (!QFile::copy(editionPath, temp)) throw BuildError(QStringLiteral("Cannot copy %1").arg(editionPath));
        // The copy takes over the permissions of the edition file, and a read-only one could not
        // be written by the builder.
        QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        {
            // The inner block closes the connection before the file is renamed or removed.
            db::Connection ed({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + temp});
            ed.connect(false);
            // Keeps the rollback journal in memory, so that no second file lies beside the copy. A
            // crash can then spoil the copy but not the edition file.
            ed.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            RussianDataScope russian(edition == Edition::Velmora && !italianMaster);
            BuildContext ctx;
            ctx.master = &master;
            ctx.edition = &ed;
            ctx.target = edition;
            ctx.italianMaster = italianMaster;
            ctx.sodLines = sodLines;
            ctx.sod2Lines = sod2Lines;
            ctx.buildDate = EditorBuildDate();
            ctx.hooks = hooks;
            // These two end early on "Stop" themselves and keep the rows written so far.
            // Any other builder stopped throws the copy away: the file keeps its old
            // table, so a stopped Unfolded build does not leave the radical search
            // without one.
            const bool endsItself = step == QLatin1String("Structure") || step == QLatin1String("Elements");
            ctx.progress = [&](int position, int maximum) {
                if (EditorBuildStopRequested && !endsItself) throw BuildStopped();
                p.position = position;
                p.maximum = maximum;
                if (progress) progress(p);
            };
            if (progress) progress(p);
            if (step == QLatin1String("Vuzez")) {
                RuzezazToVuzez(ctx);
            } else if (step == QLatin1String("Samples")) {
                RuzezazToVuzezSamples(ctx);
            } else {
                DefaultWordsReport words;
                BuildEditionStep(ctx, step, words, nullptr);
            }
            // A shorter Structure or Elements table ends with its marker row and stands.
            out.stopped = EditorBuildStopRequested || BuildStopRequested;
            // Covers a stop that came after the builder's last report, or one the builder saw
            // itself and returned from normally. Structure and Elements go on, and their outcome
            // then has both stopped and built set.
            if (out.stopped && !endsItself) throw BuildStopped();
            out.messages = ctx.messages;
            ed.disconnect();
        }
        std::error_code ec;
        // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do.
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(editionPath).toStdString(),
                                ec);
        if (ec)
            throw BuildError(
                QStringLiteral("Cannot replace %1: %2").arg(editionPath, QString::fromStdString(ec.message())));
        // Tells the cleanup below that the copy has become the edition file.
        temp.clear();
        out.built = true;
    } catch (const BuildStopped&) {
        out.stopped = true;
    } catch (const db::Error& e) {
        out.error = e.message();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    if (!temp.isEmpty()) removeQuietly(temp);
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    return out;
}

}  // namespace editor
