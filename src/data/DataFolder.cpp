/*
 * Settles which folder holds the edition database, then opens it. DiscoverDataFolder leaves its
 * result in the globals AppDataDirectory and DataDirectory, and OpenEditionDatabase reads
 * DataDirectory through ConfigureDB, so discovery has to come first. Where neither can go on
 * alone, the caller's question decides. The marker and the remembered-folder file have relative
 * names, so they are looked up in the working folder.
 */
#include "data/DataFolder.h"

#include "platform/os/WholeFileWrite.h"

#include "data/DataModule.h"
#include "platform/os/Folders.h"
#include "data/ProgramState.h"
#include "data/SmallTextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString EditionFolderName() { return RussianEdition ? QStringLiteral("Velmora") : QStringLiteral("Zorvane"); }

QString CustomFolderFile() { return QStringLiteral("CustomFolderAddress.txt"); }

namespace {
// An empty folder is refused first, because QDir would take it as the working folder and might
// find a database there.
bool holdsDatabase(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(EditionDatabaseFileName())).isFile();
}

}  // namespace

bool WriteCustomFolderAddress(const QString& folder) {
    return WriteWholeFile(CustomFolderFile(), QByteArray("\xEF\xBB\xBF") + folder.toUtf8() + "\r\n");
}

namespace {
bool storeBesideProgram() { return QFileInfo::exists(QStringLiteral("StoreDBHere.txt")); }

// The user's data folder when it has the edition's folder, else the common one.
QString standardAppDataFolder() {
    const QString user = UserAppDataFolder();
    return QFileInfo(QDir(user).filePath(EditionFolderName())).isDir() ? user : CommonAppDataFolder();
}
}  // namespace

QString LikelyEditionDatabasePath() {
    const QString file = RussianEdition ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db");
    // ExeDirectory may still be empty when this is called, hence the fallback.
    if (storeBesideProgram()) return QDir(ExeDirectory.isEmpty() ? ExecutableFolder() : ExeDirectory).filePath(file);
    const QString editionDir = QDir(standardAppDataFolder()).filePath(EditionFolderName());
    if (QFileInfo(QDir(editionDir).filePath(file)).isFile()) return QDir(editionDir).filePath(file);
    return {};  // a remembered folder or the question: the search decides
}

bool DiscoverDataFolder(const FolderQuestion& ask, const FileTooBig& tooBig) {
    if (storeBesideProgram()) {
        // The marker wins without a look for the database; a missing file shows up only in
        // OpenEditionDatabase.
        AppDataDirectory = DataDirectory = ExeDirectory;
        return true;
    }
    const QString edition = EditionFolderName();
    AppDataDirectory = standardAppDataFolder();
    const QString editionDir = QDir(AppDataDirectory).filePath(edition);
    if (holdsDatabase(editionDir)) {
        DataDirectory = editionDir;
        return true;
    }
    DataDirectory.clear();
    if (QFileInfo::exists(CustomFolderFile())) {
        const SmallTextFile file = ReadSmallTextFile(CustomFolderFile(), CustomFolderAddressMaxBytes);
        if (file.status == SmallFileStatus::TooBig && tooBig) tooBig(CustomFolderFile(), CustomFolderAddressMaxBytes);
        // An empty or unread file gives an empty folder, which holdsDatabase rejects, so the
        // question follows.
        AppDataDirectory = file.lines.isEmpty() ? QString() : file.lines.first().trimmed();
        if (holdsDatabase(AppDataDirectory)) DataDirectory = AppDataDirectory;
    }
    if (DataDirectory.isEmpty()) {
        ExitChosenInAbout = false;
        if (!ask(false)) return false;
    }
    return true;
}

bool OpenEditionDatabase(const FolderQuestion& ask) {
    for (;;) {
        bool sound = false;
        try {
            // Failure comes back in two ways: db::Error when opening fails or a lock is met, or a
            // normal return with DatabaseSound false when a probe fails.
            ConfigureDB(*TheDataModule);
            sound = DatabaseSound;
        } catch (const db::Error&) {
            sound = false;
        }
        if (sound) return true;
        // Never keep a damaged database open while another folder is tried.
        TheDataModule->closeTables();
        TheDataModule->FDConnection.disconnect();
        // A whole file that another program holds is not damaged: offer to
        // try again rather than to replace it.
        if (LastDatabaseProblem == DatabaseProblem::InUse) {
            // The retry keeps the same DataDirectory; with no question set, the answer counts as
            // no.
            if (DatabaseInUseQuestion && DatabaseInUseQuestion()) continue;
            return false;
        }
        // The answer may change DataDirectory, which the next round's ConfigureDB reads afresh.
        if (!ask(true)) return false;
    }
}
