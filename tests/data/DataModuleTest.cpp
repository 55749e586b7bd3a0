#include "common/FixtureDb.h"
#include "common/FreshStart.h"
#include "common/TestSupport.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

namespace {

using testsupport::FixtureOptions;
using testsupport::makeFixture;

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        DataDirectory = dir.path();
        ExeDirectory = dir.path();
        dm = std::make_unique<TTheDataModule>();
    }
    void TearDown() override {
        dm.reset();
        ResetProgramState();
    }
    QString dbPath() const { return QDir(dir.path()).filePath(QStringLiteral("zorvane.db")); }
    testsupport::ProgramGlobalsScope globals;  // the folders SetUp points at come back
    QTemporaryDir dir;
    std::unique_ptr<TTheDataModule> dm;
};

TEST_F(DataModuleTest, SoundDatabasePassesAllProbes) {
    makeFixture(dbPath());
    ConfigureDB(*dm);
    EXPECT_TRUE(ElementsProbeOK && StructureProbeOK && KanjiProbeOK && TangoProbeOK && UnfoldedProbeOK);
    EXPECT_TRUE(DatabaseSound);
    EXPECT_TRUE(DBTableNames.contains(QStringLiteral("Tango")));
    EXPECT_TRUE(dm->FDConnection.connected());
}

TEST_F(DataModuleTest, ProbeFailuresLeaveOnlyTheirFlagFalse) {
    struct Case { const char* name; FixtureOptions opts; bool* flag; } cases[] = {
        {"half-built Elements", {false, true, QStringLiteral("Kanji")}, &ElementsProbeOK},
        {"no Unfolded", {true, false, QStringLiteral("Kanji")}, &UnfoldedProbeOK},
        {"lower-case kanji", {true, true, QStringLiteral("kanji")}, &KanjiProbeOK},
    };
    for (auto& tc : cases) {
        dm = std::make_unique<TTheDataModule>();
        QFile::remove(dbPath());
        makeFixture(dbPath(), tc.opts);
        ConfigureDB(*dm);
        EXPECT_FALSE(*tc.flag) << tc.name;
        EXPECT_FALSE(DatabaseSound) << tc.name;
        const int ok = ElementsProbeOK + StructureProbeOK + KanjiProbeOK + TangoProbeOK + UnfoldedProbeOK;
        EXPECT_EQ(ok, 4) << tc.name;
    }
}

TEST_F(DataModuleTest, DamagedOrMissingFileThrowsAndLeavesNothingOpen) {
    EXPECT_THROW(ConfigureDB(*dm), db::Error);
    testsupport::writeTextFile(dbPath(), QStringLiteral("this is not a database at all, just text"));
    EXPECT_THROW(ConfigureDB(*dm), db::Error);
    EXPECT_FALSE(dm->FDConnection.connected());
    EXPECT_FALSE(DatabaseSound);
    // A database without a main table is not kept open either.
    QFile::remove(dbPath());
    {
        db::Connection c({QStringLiteral("Database=") + dbPath()});
        c.connect(true);
        c.exec(QStringLiteral("CREATE TABLE Elements (Radical INTEGER)"));
    }
    EXPECT_THROW(ConfigureDB(*dm), db::Error);
    EXPECT_FALSE(dm->FDConnection.connected());
}

// Another process holding the database under an exclusive lock, until
// release() (or the end of the test).
class LockHolder {
public:
    // diesFirst: the child ends before it says anything, as a crashed child does.
    explicit LockHolder(const QString& path, bool diesFirst = false) {
        if (pipe(m_toChild) != 0 || pipe(m_toParent) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            // Each side keeps only its own ends: a side that dies is then an
            // end of file for the other, never a read that waits for ever.
            close(m_toChild[1]);
            close(m_toParent[0]);
            if (diesFirst) _exit(4);
            sqlite3* h = nullptr;
            char c = 'E';
            if (sqlite3_open(path.toUtf8().constData(), &h) == SQLITE_OK &&
                sqlite3_exec(h, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) ==
                    SQLITE_OK)
                c = 'L';
            if (write(m_toParent[1], &c, 1) != 1) _exit(2);
            if (read(m_toChild[0], &c, 1) < 0) _exit(3);
            _exit(0);  // the lock goes with the process
        }
        close(m_toChild[0]);
        close(m_toParent[1]);
        m_toChild[0] = m_toParent[1] = -1;
        char c = 0;
        m_locked = m_pid > 0 && read(m_toParent[0], &c, 1) == 1 && c == 'L';
    }
    ~LockHolder() { release(); }
    bool locked() const { return m_locked; }
    void release() {
        if (m_pid <= 0) return;
        // Closing our end lets the child's read return (no write: a dead child would raise SIGPIPE).
        close(m_toChild[1]);
        m_toChild[1] = -1;
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        for (int fd : {m_toChild[0], m_toChild[1], m_toParent[0], m_toParent[1]})
            if (fd >= 0) close(fd);
    }

private:
    int m_toChild[2] = {-1, -1};
    int m_toParent[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_locked = false;
};

// A lock holder whose child dies before it locks is seen at once as not
// locked: the test that uses it fails there instead of waiting for ever.
TEST(LockHolderOfTheTests, ChildThatDiesIsNotLockedAndDoesNotHang) {
    QTemporaryDir dir;
    LockHolder dead(dir.filePath(QStringLiteral("x.db")), true);
    EXPECT_FALSE(dead.locked());
    dead.release();
}

// A whole database that another program holds is in use, not damaged: the
// start offers to try again and never asks for another folder.
TEST_F(DataModuleTest, LockedDatabaseIsInUseAndOffersToTryAgain) {
    makeFixture(dbPath());
    TheDataModule = dm.get();
    int folderQuestions = 0;
    const FolderQuestion askFolder = [&](bool) {
        ++folderQuestions;
        return false;
    };
    {
        // The user gives up: nothing is called damaged.
        LockHolder other(dbPath());
        ASSERT_TRUE(other.locked());
        int asked = 0;
        DatabaseInUseQuestion = [&] {
            ++asked;
            return false;
        };
        EXPECT_FALSE(OpenEditionDatabase(askFolder));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(LastDatabaseProblem, DatabaseProblem::InUse);
    }
    {
        // The other program lets go; trying again opens the file.
        LockHolder other(dbPath());
        ASSERT_TRUE(other.locked());
        int asked = 0;
        DatabaseInUseQuestion = [&] {
            ++asked;
            other.release();
            return true;
        };
        EXPECT_TRUE(OpenEditionDatabase(askFolder));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(LastDatabaseProblem, DatabaseProblem::None);
        EXPECT_TRUE(DatabaseSound);
    }
    EXPECT_EQ(folderQuestions, 0);
    DatabaseInUseQuestion = nullptr;
    TheDataModule = nullptr;
}

// Real damage is damage; a missing file is missing; a sound one is sound.
TEST_F(DataModuleTest, ProblemsAreNamedForWhatTheyAre) {
    makeFixture(dbPath());
    QFile good(dbPath());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray whole = good.readAll();
    good.close();
    QByteArray noise(whole.size(), '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 131 + 7) & 0xFF);
    QByteArray pagesOverwritten = whole;  // the header stays, every page after the first is garbage
    for (int i = 4096; i < pagesOverwritten.size(); ++i) pagesOverwritten[i] = char(0xA5 ^ (i & 0x3F));
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;
        DatabaseProblem want;
    } cases[] = {
        {"sound", whole, DatabaseProblem::None},
        {"missing", std::nullopt, DatabaseProblem::Missing},
        {"random bytes", noise, DatabaseProblem::Damaged},
        {"truncated", whole.left(whole.size() / 3), DatabaseProblem::Damaged},
        {"pages overwritten", pagesOverwritten, DatabaseProblem::Damaged},
        {"empty", QByteArray(), DatabaseProblem::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dm = std::make_unique<TTheDataModule>();
        QFile::remove(dbPath());
        if (c.bytes) {
            QFile f(dbPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.bytes);
        }
        try {
            ConfigureDB(*dm);
        } catch (const db::Error&) {
        }
        EXPECT_EQ(LastDatabaseProblem, c.want);
        EXPECT_EQ(DatabaseSound, c.want == DatabaseProblem::None);
    }
}

// The real start: the main window meets a database another process holds,
// shows the in-use question (not the damaged-file folder question), and a
// "No" ends the start without touching the file.
class DatabaseInUseAtStart : public testsupport::FreshStartTest {};

TEST_F(DatabaseInUseAtStart, MainWindowAsksToTryAgain) {
    const QString db = makeUserDatabase();
    const QByteArray before = [&] {
        QFile f(db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        LockHolder other(db);
        ASSERT_TRUE(other.locked());
        TLookUp form;
        int folderQuestions = 0;
        form.FolderQuestion = [&](bool) {
            ++folderQuestions;
            return false;
        };
        SetNextMessageAnswer(MessageAnswer::No);
        form.FormCreate();
        EXPECT_TRUE(form.StartAborted);
        EXPECT_EQ(folderQuestions, 0);
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_TRUE(LastMessageForm()->Label1->text().startsWith(
            QStringLiteral("The database file zorvane.db is in use by another program.")))
            << LastMessageForm()->Label1->text().toStdString();
    }
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(DatabaseMessages, SayInUseOrDamagedInEveryLanguage) {
    ResetProgramState();
    const DatabaseMessage inUse = DatabaseInUseMessage();
    for (const QString& t : {inUse.russian, inUse.english, inUse.italian}) {
        EXPECT_TRUE(t.contains(QStringLiteral("zorvane.db"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("corrupt")) || t.contains(QStringLiteral("damaged")) ||
                     t.contains(QStringLiteral("reinstall")))
            << t.toStdString();
    }
    const db::Error busy(QStringLiteral("database is locked"), SQLITE_BUSY);
    const db::Error corrupt(QStringLiteral("database disk image is malformed in: select * from Kanji"), SQLITE_CORRUPT);
    EXPECT_EQ(ProblemOf(busy), DatabaseProblem::InUse);
    EXPECT_EQ(ProblemOf(db::Error(QStringLiteral("locked"), SQLITE_LOCKED | (1 << 8))), DatabaseProblem::InUse);
    EXPECT_EQ(ProblemOf(corrupt), DatabaseProblem::Damaged);
    EXPECT_EQ(ProblemOf(db::Error(QStringLiteral("file is not a database"), SQLITE_NOTADB)), DatabaseProblem::Damaged);
    EXPECT_EQ(DatabaseFailureReason(busy, LangEnglish), QStringLiteral("the database is in use by another program; try again"));
    EXPECT_EQ(DatabaseFailureReason(corrupt, LangEnglish),
              QStringLiteral("the database file zorvane.db is damaged (database disk image is malformed)"));
    EXPECT_NE(DatabaseFailureReason(corrupt, LangRussian), DatabaseFailureReason(corrupt, LangEnglish));
    EXPECT_NE(DatabaseFailureReason(corrupt, LangItalian), DatabaseFailureReason(corrupt, LangEnglish));
}

TEST_F(DataModuleTest, ItalianMasterWinsAndForcesItalian) {
    testsupport::writeTextFile(QDir(dir.path()).filePath(QStringLiteral("ruzezaz_it.db")), QString());
    testsupport::writeTextFile(QDir(dir.path()).filePath(QStringLiteral("RUZEZAZ.db")), QString());
    DetectMasterDatabase(*dm);
    EXPECT_TRUE(EditorModeOn);
    EXPECT_TRUE(ItalianDatabase);
    EXPECT_EQ(InterfaceLanguage, LangItalian);
    ASSERT_TRUE(dm->RUZEZAZConnection);
    EXPECT_TRUE(dm->RUZEZAZConnection->databasePath().endsWith(QStringLiteral("ruzezaz_it.db")));
}

TEST_F(DataModuleTest, NoMasterDropsTheMasterConnection) {
    DetectMasterDatabase(*dm);
    EXPECT_FALSE(EditorModeOn);
    EXPECT_FALSE(dm->RUZEZAZConnection);
}

TEST_F(DataModuleTest, LockingModeRewriteKeepsParameterOrder) {
    makeFixture(dbPath());
    ConfigureDB(*dm);
    const QStringList before = dm->FDConnection.params();
    SetDBLockingMode(*dm, QStringLiteral("Normal"), false);
    EXPECT_FALSE(dm->FDConnection.connected());
    const QStringList after = dm->FDConnection.params();
    ASSERT_EQ(before.size(), after.size());
    for (int i = 0; i < before.size(); ++i) {
        if (before[i].startsWith(QStringLiteral("LockingMode"))) EXPECT_EQ(after[i], QStringLiteral("LockingMode=Normal"));
        else EXPECT_EQ(after[i], before[i]);
    }
    SetDBLockingMode(*dm, QStringLiteral("Exclusive"), true);
    EXPECT_TRUE(dm->FDConnection.connected());
    EXPECT_TRUE(dm->ElementsTable.active());
}

TEST_F(DataModuleTest, RussianDataChoosesTheRussianFile) {
    RussianData = true;
    makeFixture(QDir(dir.path()).filePath(QStringLiteral("velmora.db")));
    ConfigureDB(*dm);
    EXPECT_TRUE(dm->FDConnection.databasePath().endsWith(QStringLiteral("velmora.db")));
    EXPECT_TRUE(DatabaseSound);
}

// On the master (which keeps no Unfolded table) the main connection reads
// the Unfolded table of the edition the program goes back to; a missing
// edition is never created, and the deep searches then fail as they should.
TEST_F(DataModuleTest, MasterInUseReadsTheEditionsUnfoldedTable) {
    const struct {
        const char* what;
        bool russianEdition, italianMaster;
        const char* edition;  // the file the switch back opens
    } cases[] = {
        {"Zorvane, Russian master", false, false, "zorvane.db"},
        {"Velmora, Russian master", true, false, "velmora.db"},
        {"Velmora, Italian master", true, true, "zorvane.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        DataDirectory = folder.path();
        // The Italian master has a name of its own in the data folder.
        const QString master =
            QDir(folder.path()).filePath(c.italianMaster ? QStringLiteral("ruzezaz_it.db") : QStringLiteral("RUZEZAZ.db"));
        const QString edition = QDir(folder.path()).filePath(QString::fromUtf8(c.edition));
        FixtureOptions noUnfolded;
        noUnfolded.withUnfolded = false;
        makeFixture(master, noUnfolded);
        RussianEdition = c.russianEdition;
        ItalianDatabase = c.italianMaster;
        MasterDatabaseInUse = true;
        dm = std::make_unique<TTheDataModule>();
        dm->RUZEZAZConnection = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + master});

        // No edition yet: nothing attached and nothing made.
        ChooseDBFile(*dm);
        EXPECT_THROW(db::Cursor(dm->FDConnection, QStringLiteral("Select KNomer from Unfolded")), db::Error);
        EXPECT_FALSE(QFile::exists(edition));

        makeFixture(edition);
        ChooseDBFile(*dm);
        EXPECT_EQ(QFileInfo(dm->FDConnection.databasePath()), QFileInfo(master));
        db::Cursor u(dm->FDConnection, QStringLiteral("Select KNomer from Unfolded"));
        ASSERT_FALSE(u.isEmpty());
        EXPECT_EQ(u.field(0).asInteger(), -1);
        db::Cursor attached(dm->FDConnection, QStringLiteral("Select file from pragma_database_list where name='edition'"));
        ASSERT_FALSE(attached.isEmpty());
        EXPECT_EQ(QFileInfo(attached.field(0).asString()), QFileInfo(edition));

        // Back on the edition: its own table, nothing attached.
        MasterDatabaseInUse = false;
        RussianData = c.russianEdition && !c.italianMaster;
        ChooseDBFile(*dm);
        EXPECT_EQ(QFileInfo(dm->FDConnection.databasePath()), QFileInfo(edition));
        EXPECT_TRUE(db::Cursor(dm->FDConnection, QStringLiteral("Select 1 from pragma_database_list where name='edition'")).isEmpty());
        dm.reset();
    }
}

}  // namespace
