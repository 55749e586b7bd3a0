#include "data/DataModule.h"

#include "data/ProgramState.h"

#include <QDir>
#include <QFileInfo>

TTheDataModule* TheDataModule = nullptr;
QString ExeDirectory;
QString AppDataDirectory;
QString DataDirectory;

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

void ChooseDBFile(TTheDataModule& dm) {
    dm.FDConnection.disconnect();
    dm.closeTables();
    QString path;
    if (MasterDatabaseInUse) {
        path = ItalianDatabase ? QDir(DataDirectory).filePath(QStringLiteral("ruzezaz_it.db"))
                               : QDir(ExeDirectory).filePath(QStringLiteral("ruzezaz.db"));
    } else {
        path = QDir(DataDirectory).filePath(EditionDatabaseFileName());
    }
    dm.FDConnection.setDatabasePath(path);
    dm.FDConnection.connect();
    try {
        dm.ElementsTable.open(dm.FDConnection);
        dm.KanjiTable.open(dm.FDConnection);
        dm.WordsTable.open(dm.FDConnection);
        if (EditorModeOn) dm.StructureTable.open(dm.FDConnection);
    } catch (...) {
        // Never keep a half-opened database: the caller will ask for another folder.
        dm.closeTables();
        dm.FDConnection.disconnect();
        throw;
    }
}

namespace {
// A probe that cannot run (a damaged table without the column) counts as failed.
bool probeHasRow(TTheDataModule& dm, const QString& sql) {
    dm.Query1.close();
    try {
        dm.Query1.open(dm.FDConnection, sql);
    } catch (const db::Error&) {
        return false;
    }
    return !dm.Query1.isEmpty();
}

bool elementsEndWithMarker(TTheDataModule& dm) {
    try {
        db::Cursor last(dm.FDConnection, QStringLiteral("SELECT Radical FROM Elements ORDER BY rowid DESC LIMIT 1"));
        const db::Field f = last.isEmpty() ? db::Field() : last.fieldByName(QStringLiteral("Radical"));
        return !f.isNull() && f.asInteger() == -1;
    } catch (const db::Error&) {
        return false;
    }
}
}  // namespace

void ConfigureDB(TTheDataModule& dm) {
    ElementsProbeOK = StructureProbeOK = KanjiProbeOK = TangoProbeOK = UnfoldedProbeOK = false;
    DatabaseSound = false;
    DBTableNames.clear();
    ChooseDBFile(dm);
    DBTableNames = dm.FDConnection.tableNames();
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
    DatabaseSound = ElementsProbeOK && StructureProbeOK && KanjiProbeOK && TangoProbeOK && UnfoldedProbeOK;
}

void SetDBLockingMode(TTheDataModule& dm, const QString& mode, bool andConnectIt) {
    dm.FDConnection.disconnect();
    dm.closeTables();
    QStringList lines = dm.FDConnection.params();
    for (QString& line : lines)
        if (line.trimmed().startsWith(QLatin1String("LockingMode"))) line = QStringLiteral("LockingMode=") + mode;
    dm.FDConnection.setParams(lines);
    if (andConnectIt) {
        dm.FDConnection.connect();
        dm.ElementsTable.open(dm.FDConnection);
    }
}
