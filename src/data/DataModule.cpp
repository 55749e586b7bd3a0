#include "data/DataModule.h"

#include "data/ProgramState.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

TTheDataModule* TheDataModule = nullptr;
QString ExeDirectory;
QString AppDataDirectory;
QString DataDirectory;
DatabaseProblem LastDatabaseProblem = DatabaseProblem::None;
std::function<bool()> DatabaseInUseQuestion;

DatabaseProblem ProblemOf(const db::Error& error) {
    switch (error.code() & 0xFF) {  // the primary code of an extended one
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseProblem::InUse;
    case SQLITE_CANTOPEN:
        return DatabaseProblem::Missing;
    default:
        return DatabaseProblem::Damaged;
    }
}

DatabaseMessage DatabaseInUseMessage() {
    const QString file = EditionDatabaseFileName();
    return {QStringLiteral("Файл базы данных %1 занят другой программой.\nЗакройте ее и попробуйте еще раз.\n\n"
                           "Попробовать еще раз?")
                .arg(file),
            QStringLiteral("The database file %1 is in use by another program.\nClose that program and try again.\n\n"
                           "Try again now?")
                .arg(file),
            QStringLiteral("Il database %1 è in uso da un altro programma.\nChiudi quel programma e riprova.\n\n"
                           "Riprovare adesso?")
                .arg(file)};
}

QString DatabaseFailureReason(const db::Error& error, int lang) {
    const QString file = EditionDatabaseFileName();
    const auto pick = [lang](const QString& ru, const QString& en, const QString& it) {
        return lang == LangRussian ? ru : lang == LangItalian ? it : en;
    };
    // SQLite's own words stay as they are: they say what exactly broke.
    QString detail = error.message();
    const qsizetype in = detail.indexOf(QLatin1String(" in: "));
    if (in > 0) detail = detail.left(in);  // not the whole SQL text
    switch (ProblemOf(error)) {
    case DatabaseProblem::InUse:
        return pick(QStringLiteral("база данных занята другой программой; попробуйте еще раз"),
                    QStringLiteral("the database is in use by another program; try again"),
                    QStringLiteral("il database è in uso da un altro programma; riprova"));
    case DatabaseProblem::Missing:
        return pick(QStringLiteral("файл базы данных %1 недоступен (%2)").arg(file, detail),
                    QStringLiteral("the database file %1 cannot be opened (%2)").arg(file, detail),
                    QStringLiteral("il database %1 non può essere aperto (%2)").arg(file, detail));
    default:
        return pick(QStringLiteral("файл базы данных %1 поврежден (%2)").arg(file, detail),
                    QStringLiteral("the database file %1 is damaged (%2)").arg(file, detail),
                    QStringLiteral("il database %1 è danneggiato (%2)").arg(file, detail));
    }
}

void TableRef::open(db::Connection& conn) {
    // Quoted so a name is never read as SQL; a missing table fails to prepare.
    QString quoted = m_name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    db::Statement st(conn, QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(quoted));
    st.step();
    m_open = true;
}

TTheDataModule::TTheDataModule()
    : FDConnection({QStringLiteral("DriverID=SQLite"), QStringLiteral("StringFormat=Unicode"),
                    QStringLiteral("LockingMode=Exclusive"), QStringLiteral("Database=")}),
      RUZEZAZConnection(std::make_unique<db::Connection>(
          QStringList{QStringLiteral("DriverID=SQLite"), QStringLiteral("StringFormat=Unicode"),
                      QStringLiteral("LockingMode=Normal"), QStringLiteral("Database=RUZEZAZ.db")})) {}

void TTheDataModule::closeTables() {
    for (TableRef* t : {&ElementsTable, &StructureTable, &UnfoldedTable, &KanjiTable, &WordsTable, &DetailsTable})
        t->close();
    Query1.close();
    Query2.close();
    Query3.close();
    KanjiDrillQuery.close();
}

QString EditionDatabaseFileName() {
    return RussianData ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db");
}

QString EditionDatabasePath() {
    // As the switch back from the master sets RussianData.
    const bool russian = RussianEdition && !ItalianDatabase;
    return QDir(DataDirectory).filePath(russian ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db"));
}

void AttachRadicalData(db::Connection& conn, const QString& editionPath) {
    if (editionPath.isEmpty() || !QFileInfo::exists(editionPath)) return;
    {
        db::Cursor c(conn, QStringLiteral("Select 1 from pragma_database_list where name='edition'"));
        if (!c.isEmpty()) return;
    }
    db::Statement st(conn, QStringLiteral("Attach database ? as edition"));
    st.bind(1, editionPath);
    st.run();
}

void DetectMasterDatabase(TTheDataModule& dm) {
    const QDir data(DataDirectory);
    if (!DataDirectory.isEmpty() && QFileInfo::exists(data.filePath(QStringLiteral("ruzezaz_it.db")))) {
        EditorModeOn = true;
        ItalianDatabase = true;
        dm.RUZEZAZConnection->setDatabasePath(data.filePath(QStringLiteral("ruzezaz_it.db")));
        InterfaceLanguage = LangItalian;
    } else if (!DataDirectory.isEmpty() && QFileInfo::exists(data.filePath(QStringLiteral("RUZEZAZ.db")))) {
        EditorModeOn = true;
        dm.RUZEZAZConnection->setDatabasePath(data.filePath(QStringLiteral("RUZEZAZ.db")));
    } else if (QFileInfo::exists(QStringLiteral("RUZEZAZ.db"))) {
        // The preset parameter names it in the working folder.
        EditorModeOn = true;
    } else {
        dm.RUZEZAZConnection.reset();
    }
}

QString MasterDatabasePath(const TTheDataModule& dm) {
    if (ItalianDatabase) return QDir(DataDirectory).filePath(QStringLiteral("ruzezaz_it.db"));
    // The master beside the program; names there are matched as Windows
    // matches them, without regard to case.
    if (!ExeDirectory.isEmpty()) {
        const QDir exe(ExeDirectory);
        for (const QString& name : {QStringLiteral("ruzezaz.db"), QStringLiteral("RUZEZAZ.db")})
            if (QFileInfo(exe.filePath(name)).isFile()) return exe.filePath(name);
    }
    // None there: the file the detection found (data folder or working
    // folder). Opening a path that holds no file would fail the switch.
    const QString found = dm.RUZEZAZConnection ? dm.RUZEZAZConnection->databasePath() : QString();
    return QFileInfo(found.isEmpty() ? QStringLiteral("RUZEZAZ.db") : found).absoluteFilePath();
}

void ChooseDBFile(TTheDataModule& dm) {
    dm.FDConnection.disconnect();
    dm.closeTables();
    QString path;
    if (MasterDatabaseInUse) {
        path = MasterDatabasePath(dm);
    } else {
        path = QDir(DataDirectory).filePath(EditionDatabaseFileName());
    }
    dm.FDConnection.setDatabasePath(path);
    dm.FDConnection.connect();
    try {
        // The radical table's deep searches read Unfolded, which only the edition has.
        if (MasterDatabaseInUse) AttachRadicalData(dm.FDConnection, EditionDatabasePath());
        dm.ElementsTable.open(dm.FDConnection);
        dm.KanjiTable.open(dm.FDConnection);
        dm.WordsTable.open(dm.FDConnection);
        if (EditorModeOn) dm.StructureTable.open(dm.FDConnection);
        // A page cache of 512 KB instead of 2 MB: the full scans of table
        // Kanji (2 MB) run as fast without the cache holding it, and the
        // start's scan would otherwise keep the whole 2 MB resident all run.
        dm.FDConnection.exec(QStringLiteral("PRAGMA cache_size=-512"));
    } catch (...) {
        // Never keep a half-opened database: the caller will ask for another folder.
        dm.closeTables();
        dm.FDConnection.disconnect();
        throw;
    }
}

namespace {
// A probe that cannot run (a damaged table without the column) counts as failed.
// A lock held by another program is no verdict on the table: it goes up.
bool probeHasRow(TTheDataModule& dm, const QString& sql) {
    dm.Query1.close();
    try {
        dm.Query1.open(dm.FDConnection, sql);
    } catch (const db::Error& e) {
        if (ProblemOf(e) == DatabaseProblem::InUse) throw;
        return false;
    }
    return !dm.Query1.isEmpty();
}

bool elementsEndWithMarker(TTheDataModule& dm) {
    try {
        db::Cursor last(dm.FDConnection, QStringLiteral("SELECT Radical FROM Elements ORDER BY rowid DESC LIMIT 1"));
        const db::Field f = last.isEmpty() ? db::Field() : last.fieldByName(QStringLiteral("Radical"));
        return !f.isNull() && f.asInteger() == -1;
    } catch (const db::Error& e) {
        if (ProblemOf(e) == DatabaseProblem::InUse) throw;
        return false;
    }
}

void probeTables(TTheDataModule& dm) {
    for (const QString& name : std::as_const(DBTableNames)) {
        if (name == QLatin1String("Elements")) {
            // The builders append the marker row last; anything else is a half-built table.
            ElementsProbeOK = elementsEndWithMarker(dm);
        } else if (name == QLatin1String("Kanji")) {
            KanjiProbeOK = probeHasRow(dm, QStringLiteral("Select * from Kanji where Nomer=6355"));
        } else if (name == QLatin1String("Structure")) {
            StructureProbeOK = probeHasRow(dm, QStringLiteral("Select * from Structure where KNomer=-1"));
        } else if (name == QLatin1String("Tango")) {
            TangoProbeOK = probeHasRow(dm, QStringLiteral("Select * from Tango where K1=-1"));
        } else if (name == QLatin1String("Unfolded")) {
            UnfoldedProbeOK = probeHasRow(dm, QStringLiteral("Select * from Unfolded where KNomer=-1"));
        }
    }
    dm.Query1.close();
}
}  // namespace

void ConfigureDB(TTheDataModule& dm) {
    ElementsProbeOK = StructureProbeOK = KanjiProbeOK = TangoProbeOK = UnfoldedProbeOK = false;
    DatabaseSound = false;
    DBTableNames.clear();
    LastDatabaseProblem = DatabaseProblem::Damaged;
    try {
        ChooseDBFile(dm);
        DBTableNames = dm.FDConnection.tableNames();
        probeTables(dm);
    } catch (const db::Error& e) {
        LastDatabaseProblem = ProblemOf(e);
        throw;
    }
    DatabaseSound = ElementsProbeOK && StructureProbeOK && KanjiProbeOK && TangoProbeOK && UnfoldedProbeOK;
    if (DatabaseSound) LastDatabaseProblem = DatabaseProblem::None;
}


void SetDBLockingMode(TTheDataModule& dm, const QString& mode, bool andConnectIt) {
    dm.FDConnection.disconnect();
    dm.closeTables();
    QStringList lines = dm.FDConnection.params();
    for (QString& line : lines)
        if (line.trimmed().startsWith(QLatin1String("LockingMode"))) line = QStringLiteral("LockingMode=") + mode;
    dm.FDConnection.setParams(lines);
    if (andConnectIt) {
        // Every main table back, as after ChooseDBFile: none may stay closed.
        dm.FDConnection.connect();
        dm.ElementsTable.open(dm.FDConnection);
        dm.KanjiTable.open(dm.FDConnection);
        dm.WordsTable.open(dm.FDConnection);
        if (EditorModeOn) dm.StructureTable.open(dm.FDConnection);
    }
}
