#include "common/FixtureDb.h"
#include "common/TestSupport.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

}  // namespace
