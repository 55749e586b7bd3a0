// The master database the detection finds is the file the main connection
// opens when the master data are in use; the edition file otherwise.
#include "MasterFixture.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Every test gets its own fixture master and edition, made once in SetUp and then copied to
// wherever a case wants them, so the originals in fx stay untouched. The choice under test depends
// on process-wide state: DataDirectory, ExeDirectory, the current folder and the editor flags.
class MasterFileChoice : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::DecompositionDataInstalled()) GTEST_SKIP() << "the decomposition data are not installed";
        ResetProgramState();
        QString why;
        fx = testsupport::MakeFixtureMaster(dir.filePath(u("fx")), editor::Edition::Zorvane, &why);
        ASSERT_FALSE(fx.master.isEmpty()) << why.toStdString();
        oldCwd = QDir::currentPath();
    }
    // The data module goes first, while the files it has open still exist; the temporary folders
    // are removed only when the members are destroyed. The current folder must leave work before
    // that too, and the globals are cleared so that the next test starts without these paths.
    void TearDown() override {
        delete dm;
        dm = nullptr;
        QDir::setCurrent(oldCwd);
        ResetProgramState();
        DataDirectory.clear();
        ExeDirectory.clear();
    }
    // work serves as the current folder and lies outside dir, so a master placed there can be
    // found only through the current folder.
    QTemporaryDir dir, work;
    testsupport::FixtureMaster fx;
    TTheDataModule* dm = nullptr;
    QString oldCwd;
};

}  // namespace

TEST_F(MasterFileChoice, TheDetectedMasterIsTheOneOpened) {
    struct Case {
        const char* where;  // "data" or "work"
        const char* name;
        bool italian;
    } cases[] = {
        {"data", "RUZEZAZ.db", false},
        {"data", "ruzezaz_it.db", true},
        {"work", "RUZEZAZ.db", false},  // the working folder, as the preset names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        // Each case has a data folder of its own, such as data-work-RUZEZAZ.db, so a master copied
        // for an earlier case cannot be found in a later one.
        const QString data = dir.filePath(QStringLiteral("data-%1-%2").arg(QLatin1String(c.where), QLatin1String(c.name)));
        QDir().mkpath(data);
        ASSERT_TRUE(QFile::copy(fx.edition, QDir(data).filePath(u("zorvane.db"))));
        const QString folder = QLatin1String(c.where) == QLatin1String("data") ? data : work.path();
        const QString master = QDir(folder).filePath(QLatin1String(c.name));
        // QFile::copy does not overwrite, and work is shared by the cases, so a leftover master
        // would make the copy fail.
        QFile::remove(master);
        ASSERT_TRUE(QFile::copy(fx.master, master));
        DataDirectory = data;
        // This folder is never created, so no master can lie beside the program here.
        ExeDirectory = dir.filePath(u("exe"));
        QDir::setCurrent(work.path());
        delete dm;
        dm = new TTheDataModule();
        DetectMasterDatabase(*dm);
        EXPECT_TRUE(EditorModeOn);
        EXPECT_EQ(ItalianDatabase, c.italian);

        MasterDatabaseInUse = true;
        ASSERT_NO_THROW(ChooseDBFile(*dm));
        // Canonical paths make a relative and an absolute name of one file equal. They are empty
        // for a file that does not exist, but the expected one was copied just above.
        EXPECT_EQ(QFileInfo(dm->FDConnection.databasePath()).canonicalFilePath(), QFileInfo(master).canonicalFilePath());
        EXPECT_TRUE(dm->KanjiTable.active());

        // The same data module must also go back to the edition, with the master still lying where
        // it was detected.
        MasterDatabaseInUse = false;
        ASSERT_NO_THROW(ChooseDBFile(*dm));
        EXPECT_EQ(QFileInfo(dm->FDConnection.databasePath()).canonicalFilePath(),
                  QFileInfo(QDir(data).filePath(u("zorvane.db"))).canonicalFilePath());
        if (QLatin1String(c.where) == QLatin1String("work")) QFile::remove(master);
    }
}

// The master data read while the master is in use come from the program's
// own folder when a master lies there (its name in either case); the Italian
// master always from the data folder.
TEST_F(MasterFileChoice, MasterBesideTheProgramIsReadFirst) {
    struct Case {
        const char* exeName;  // nullptr: none beside the program
        const char* dataName;
        bool italian;
        bool expectExe;
    } cases[] = {
        {"ruzezaz.db", "RUZEZAZ.db", false, true},
        {"RUZEZAZ.db", "RUZEZAZ.db", false, true},
        {nullptr, "RUZEZAZ.db", false, false},
        {"ruzezaz.db", "ruzezaz_it.db", true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exeName ? c.exeName : "-") + " / " + c.dataName);
        ResetProgramState();
        const QString data = dir.filePath(QStringLiteral("data%1").arg(n));
        // The number goes up only here, after the data folder has used it, so the first case gets
        // data0 and exe0, the second data1 and exe1.
        const QString exe = dir.filePath(QStringLiteral("exe%1").arg(n++));
        QDir().mkpath(data);
        QDir().mkpath(exe);
        ASSERT_TRUE(QFile::copy(fx.edition, QDir(data).filePath(u("zorvane.db"))));
        const QString dataMaster = QDir(data).filePath(QLatin1String(c.dataName));
        ASSERT_TRUE(QFile::copy(fx.master, dataMaster));
        const QString exeMaster = c.exeName ? QDir(exe).filePath(QLatin1String(c.exeName)) : QString();
        if (c.exeName) {
            ASSERT_TRUE(QFile::copy(fx.master, exeMaster));
        }
        DataDirectory = data;
        ExeDirectory = exe;
        QDir::setCurrent(work.path());
        delete dm;
        dm = new TTheDataModule();
        DetectMasterDatabase(*dm);
        ASSERT_TRUE(EditorModeOn);
        EXPECT_EQ(ItalianDatabase, c.italian);
        MasterDatabaseInUse = true;
        ASSERT_NO_THROW(ChooseDBFile(*dm));
        // Both masters are copies of one file, so only the path tells which was opened. In the
        // last case the plain master beside the program must lose to the Italian one in the data
        // folder.
        EXPECT_EQ(QFileInfo(dm->FDConnection.databasePath()).canonicalFilePath(),
                  QFileInfo(c.expectExe ? exeMaster : dataMaster).canonicalFilePath());
        EXPECT_TRUE(dm->KanjiTable.active());
    }
}

TEST_F(MasterFileChoice, NormalLockingLetsTheBuildersWriteTheOpenEdition) {
    const QString data = dir.filePath(u("data"));
    QDir().mkpath(data);
    const QString edition = QDir(data).filePath(u("zorvane.db"));
    ASSERT_TRUE(QFile::copy(fx.edition, edition));
    DataDirectory = data;
    dm = new TTheDataModule();
    ChooseDBFile(*dm);
    dm->Query1.open(dm->FDConnection, u("Select count(*) from Kanji"));
    dm->Query1.close();
    // Exclusive, as the program starts: another connection cannot write.
    auto write = [&] {
        // A new connection for each call, closed on return, stands for a builder working beside
        // the program. Setting Str to itself changes no data but still needs SQLite's write lock.
        db::Connection other(QStringList{u("Database=") + edition});
        other.connect();
        other.exec(u("Update Kanji set Str=Str where Nomer=1"));
    };
    // Written once by the main connection, the exclusive lock is held.
    dm->FDConnection.exec(u("Update Kanji set Str=Str where Nomer=1"));
    EXPECT_THROW(write(), db::Error);
    // SQLite gives up an exclusive lock only when the file is next accessed after the mode returns
    // to normal. The write below therefore also shows that the switch itself leaves no lock held.
    SetDBLockingMode(*dm, u("Normal"), true);
    EXPECT_NO_THROW(write());
    EXPECT_TRUE(dm->KanjiTable.active());
    EXPECT_TRUE(dm->WordsTable.active());
}
