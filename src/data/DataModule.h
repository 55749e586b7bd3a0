#pragma once
// The data module: the connections to the edition and master databases and
// the shared tables and queries every panel runs its SQL on. One instance
// lives for the whole run in TheDataModule.

#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <memory>

// A named table of the open database. Opening checks that it exists; rows
// are read through queries, never loaded whole.
class TableRef {
public:
    explicit TableRef(QString name, QString indexField = QString())
        : m_name(std::move(name)), m_indexField(std::move(indexField)) {}
    const QString& name() const { return m_name; }
    const QString& indexField() const { return m_indexField; }
    // Throws db::Error when the table is missing.
    void open(db::Connection& conn);
    void close() { m_open = false; }
    bool active() const { return m_open; }

private:
    QString m_name;
    QString m_indexField;
    bool m_open = false;
};

class TTheDataModule {
public:
    TTheDataModule();

    db::Connection FDConnection;
    std::unique_ptr<db::Connection> RUZEZAZConnection;  // editor mode only

    TableRef ElementsTable{QStringLiteral("Elements")};
    TableRef StructureTable{QStringLiteral("Structure"), QStringLiteral("ID")};
    TableRef UnfoldedTable{QStringLiteral("Unfolded")};
    TableRef KanjiTable{QStringLiteral("Kanji"), QStringLiteral("Nomer")};
    TableRef WordsTable{QStringLiteral("Tango"), QStringLiteral("Nomer")};
    TableRef DetailsTable{QStringLiteral("Kanji")};

    db::Cursor Query1, Query2, Query3, KanjiDrillQuery;

    void closeTables();
};

extern TTheDataModule* TheDataModule;

// Folders found at start-up.
extern QString ExeDirectory;
extern QString AppDataDirectory;
extern QString DataDirectory;

// The database file names.
QString EditionDatabaseFileName();  // "velmora.db" or "zorvane.db" by RussianData
// The edition file the program reads when the master is not in use.
QString EditionDatabasePath();
// The master keeps no Unfolded table: a connection on it reads the
// edition's, attached as schema "edition". Nothing happens when the file is
// missing (it is never created) or already attached.
void AttachRadicalData(db::Connection& conn, const QString& editionPath);

// Looks for a master database in the data folder, then in the working
// folder; sets EditorModeOn / ItalianDatabase (and the interface language for
// the Italian master) or drops the master connection.
void DetectMasterDatabase(TTheDataModule& dm);
// The master file the main connection reads while MasterDatabaseInUse:
// ruzezaz_it.db of the data folder for the Italian master, else ruzezaz.db
// beside the program, else the master the detection found.
QString MasterDatabasePath(const TTheDataModule& dm);
// Points the main connection at the file the flags select, connects and opens
// the main tables. Throws db::Error when the file cannot be opened or a main
// table is missing.
void ChooseDBFile(TTheDataModule& dm);
// ChooseDBFile, then the table list and the five probes (DatabaseSound).
// Sets LastDatabaseProblem; a lock held by another process is thrown as the
// db::Error it is, never taken for a failed probe.
void ConfigureDB(TTheDataModule& dm);
// Why a database could not be used. A file that another program holds
// locked is whole: it must not be called damaged (the user might replace a
// good file), only in use, and worth another try.
enum class DatabaseProblem { None, Missing, InUse, Damaged };
DatabaseProblem ProblemOf(const db::Error& error);
// What the last ConfigureDB found; None when the database is sound.
extern DatabaseProblem LastDatabaseProblem;
// Asked when the edition database is in use by another program: true to try
// again, false to give up. The main window sets it; unset means give up.
extern std::function<bool()> DatabaseInUseQuestion;

// A message in the three interface languages.
struct DatabaseMessage {
    QString russian, english, italian;
};
// "The database file ... is in use by another program ... Try again?"
DatabaseMessage DatabaseInUseMessage();
// Why a query failed, as the end of a sentence in `interfaceLanguage`
// ("the database file zorvane.db is damaged (…)" ...).
QString DatabaseFailureReason(const db::Error& error, int interfaceLanguage);

// Rewrites the LockingMode parameter line, keeping the order of the others.
void SetDBLockingMode(TTheDataModule& dm, const QString& mode, bool andConnectIt);
