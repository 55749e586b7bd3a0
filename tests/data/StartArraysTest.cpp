#include "common/FixtureDb.h"
#include "common/FullDatabaseWindow.h"
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/StartArrays.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Everything the array readers fill, copied for comparison.
struct ArraysCopy {
    std::vector<TKanjiArrayElement> kanji;
    std::array<int, KanjiArrayCapacity + 1> codePoints{};
    std::vector<TRadicalRow> radicals;
    std::array<int, RadicalArrayStartCapacity + 1> radicalStart{};
    std::vector<TStructureRow> structure;
    std::array<int, StructureArrayStartCapacity + 1> structureStart{};
    int radicalRows = 0;
    int structureRows = 0;

    static ArraysCopy now()
    {
        return {KanjiArray,      KanjiCodePoints,         RadicalArray,          RadicalArrayStart, StructureArray,
                StructureArrayStart, RadicalArrayRowCount(), StructureArrayRowCount()};
    }
};

// Names the first difference, empty when there is none.
std::string FirstDifference(const ArraysCopy& a, const ArraysCopy& b)
{
    if (a.kanji.size() != b.kanji.size())
        return "kanji array sizes " + std::to_string(a.kanji.size()) + " and " + std::to_string(b.kanji.size());
    for (size_t n = 0; n < a.kanji.size(); ++n) {
        const TKanjiArrayElement &x = a.kanji[n], &y = b.kanji[n];
        if (x.Nick != y.Nick || x.Onyomi != y.Onyomi || x.KunText != y.KunText || x.Utility != y.Utility ||
            x.Str != y.Str || x.Kunyomi != y.Kunyomi)
            return "kanji " + std::to_string(n) + ": " + x.Nick.toStdString() + " / " + y.Nick.toStdString();
    }
    if (a.codePoints != b.codePoints)
        return "code points";
    if (a.radicals != b.radicals || a.radicalStart != b.radicalStart || a.radicalRows != b.radicalRows)
        return "radical array";
    if (a.structure != b.structure || a.structureStart != b.structureStart || a.structureRows != b.structureRows)
        return "structure array";
    return {};
}

void ClearAll()
{
    ClearKanjiArrays();
    ClearRadicalArrays();
}

constexpr StartArrayChoice kAll{true, true, true};

struct EditionFlags {
    explicit EditionFlags(bool velmora) { RussianEdition = RussianData = velmora; }
    ~EditionFlags()
    {
        RussianEdition = savedEdition;
        RussianData = savedData;
        ClearAll();
        DropEarlyArrays();
    }
    bool savedEdition = RussianEdition;
    bool savedData = RussianData;
};

std::unique_ptr<db::Connection> MainConnection(const QString& path)
{
    // As the program opens it: exclusive, so a second reader must live beside that.
    auto c = std::make_unique<db::Connection>(QStringList{QStringLiteral("LockingMode=Exclusive"),
                                                          QStringLiteral("Database=") + path});
    c->connect();
    return c;
}

// Both editions' full databases: the arrays are the same whether the early
// read is not there (read on the main connection), still running when they
// are asked for, or long done.
class StartArraysFullDatabase : public ::testing::TestWithParam<const char*> {};

TEST_P(StartArraysFullDatabase, EveryWayOfReadingGivesTheRowsOfTheMainConnection)
{
    const bool velmora = QLatin1String(GetParam()) == QLatin1String("velmora");
    QString why;
    const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(GetParam()), &why);
    if (path.isEmpty())
        GTEST_SKIP() << why.toStdString();
    EditionFlags flags(velmora);
    const std::unique_ptr<db::Connection> conn = MainConnection(path);

    ClearAll();
    ASSERT_TRUE(FormStructureArray(*conn));
    ASSERT_TRUE(FormRadicalArray(*conn));
    ASSERT_TRUE(FormKanjiArray(*conn, false));
    const ArraysCopy eager = ArraysCopy::now();
    ASSERT_GT(eager.structureRows, 10000);
    ASSERT_GT(eager.radicalRows, 2000);

    enum class When { NoEarlyRead, WhileReading, AfterReading };
    for (When when : {When::NoEarlyRead, When::WhileReading, When::AfterReading}) {
        SCOPED_TRACE(int(when));
        ClearAll();
        if (when != When::NoEarlyRead)
            StartArraysEarly(path, {velmora, velmora, false});
        if (when == When::AfterReading)
            WaitForEarlyArrays();
        std::vector<std::string> failures;
        FormStartArrays(*conn, kAll, [&](const char* a, const QString&) { failures.emplace_back(a); });
        EXPECT_TRUE(failures.empty());
        EXPECT_EQ(StartArraysWereEarly(), when != When::NoEarlyRead);
        EXPECT_EQ(FirstDifference(ArraysCopy::now(), eager), "");
    }
    // The Russian nicks get their capitals from the data language given to the
    // worker, as the main thread gets them from the program-wide flag.
    if (velmora) {
        bool anyCapital = false;
        for (const TKanjiArrayElement& e : KanjiArray)
            anyCapital = anyCapital || (!e.Nick.isEmpty() && e.Nick[0].isUpper() && e.Nick[0].unicode() >= 0x0410);
        EXPECT_TRUE(anyCapital);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, StartArraysFullDatabase, ::testing::Values("zorvane", "velmora"),
                         testsupport::ParamText());

// A small edition database whose kanji and element rows the tests know.
class StartArraysFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearAll();
        MakeDatabases();
    }
    // Two small editions whose rows differ only in the nick of kanji 1.
    void MakeDatabases()
    {
        for (const QString& p : {pathA(), pathB()}) {
            QFile::remove(p);
            db::Connection c({QStringLiteral("Database=") + p});
            c.connect(true);
            c.exec(QStringLiteral("CREATE TABLE Kanji (Nomer INTEGER, Nick TEXT, RusNick TEXT, Onyomi TEXT, "
                                  "Kunyomi TEXT, Str INTEGER, Uncd INTEGER)"));
            c.exec(QStringLiteral("INSERT INTO Kanji VALUES (1, '%1', 'вода', '*sui*', 'x*mizu', 4, 27700)")
                       .arg(p == pathA() ? QStringLiteral("water") : QStringLiteral("other water")));
            c.exec(QStringLiteral("CREATE TABLE Elements (ID INTEGER, Radical INTEGER, R1 INTEGER, R2 INTEGER, "
                                  "R3 INTEGER, R4 INTEGER, R5 INTEGER, R6 INTEGER, R7 INTEGER, R8 INTEGER, "
                                  "Decomp INTEGER, Altern INTEGER, %1 KNomer INTEGER)")
                       .arg(elementsWithoutGlyph ? QString() : QStringLiteral("Glyph INTEGER,")));
            c.exec(QStringLiteral("INSERT INTO Elements VALUES (1, 7, 1,0,0,0,0,0,0,0, 6, 0, %1 1), "
                                  "(2, -1, 0,0,0,0,0,0,0,0, 0, 0, %2 0)")
                       .arg(elementsWithoutGlyph ? QString() : QStringLiteral("8046,"),
                            elementsWithoutGlyph ? QString() : QStringLiteral("0,")));
            c.exec(QStringLiteral("CREATE TABLE Structure (ID INTEGER, KNomer INTEGER, R1 INTEGER, R2 INTEGER, "
                                  "R3 INTEGER, R4 INTEGER, R5 INTEGER, R6 INTEGER, R7 INTEGER, R8 INTEGER, "
                                  "Altern INTEGER)"));
            c.exec(QStringLiteral("INSERT INTO Structure VALUES (1, 1, 7,0,0,0,0,0,0,0, 0)"));
        }
    }
    void TearDown() override
    {
        DropEarlyArrays();
        ClearAll();
    }
    // Empty arrays, the early read of a.db begun or not, and the main connection on a.db.
    std::unique_ptr<db::Connection> StartOnA(bool early)
    {
        ClearAll();
        if (early)
            StartArraysEarly(pathA(), {false, false, false});
        return MainConnection(pathA());
    }
    // FormStartArrays of every array on a.db, read early or not: the arrays
    // that failed, and the reason the last of them gave.
    std::vector<std::string> FormAllOnA(bool early, QString& reason)
    {
        const std::unique_ptr<db::Connection> conn = StartOnA(early);
        std::vector<std::string> failed;
        FormStartArrays(*conn, kAll, [&](const char* a, const QString& why) {
            failed.emplace_back(a);
            reason = why;
        });
        return failed;
    }
    QString pathA() const { return QDir(dir.path()).filePath(QStringLiteral("a.db")); }
    QString pathB() const { return QDir(dir.path()).filePath(QStringLiteral("b.db")); }

    QTemporaryDir dir;
    EditionFlags flags{false};
    bool elementsWithoutGlyph = false;
};

// An early read that does not fit the file the program opened is never
// taken: the arrays come from the main connection.
TEST_F(StartArraysFixture, AnEarlyReadThatDoesNotFitIsLeft)
{
    struct Case {
        const char* what;
        bool otherFile;
        bool changedAfterwards;
        KanjiArraysReading how;
        const char* nick;
    };
    const Case cases[] = {
        {"fits", false, false, {false, false, false}, "water"},
        {"another file", true, false, {false, false, false}, "other water"},
        {"changed since", false, true, {false, false, false}, "changed water"},
        {"read as the Russian edition", false, false, {true, true, false}, "water"},
        {"read with the master's nicks", false, false, {false, false, true}, "water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDatabases();
        ClearAll();
        StartArraysEarly(pathA(), c.how);
        WaitForEarlyArrays();
        if (c.changedAfterwards) {
            db::Connection w({QStringLiteral("Database=") + pathA()});
            w.connect();
            w.exec(QStringLiteral("UPDATE Kanji SET Nick='changed water' WHERE Nomer=1"));
        }
        const std::unique_ptr<db::Connection> conn = MainConnection(c.otherFile ? pathB() : pathA());
        FormStartArrays(*conn, kAll, {});
        EXPECT_EQ(StartArraysWereEarly(), QLatin1String(c.what) == QLatin1String("fits"));
        EXPECT_EQ(KanjiArray[1].Nick, QString::fromUtf8(c.nick));
        EXPECT_EQ(KanjiCodePoints[1], 27700);
        EXPECT_EQ(RadicalArray[1][raGlyph], 8046);
        EXPECT_EQ(StructureArray[1][saR1], 7);
    }
}

// Only the arrays whose probes passed are filled, early read or not.
TEST_F(StartArraysFixture, OnlyTheChosenArraysAreFilled)
{
    for (bool early : {false, true}) {
        SCOPED_TRACE(early);
        const std::unique_ptr<db::Connection> conn = StartOnA(early);
        FormStartArrays(*conn, {false, true, false}, {});
        EXPECT_EQ(StartArraysWereEarly(), early);
        EXPECT_TRUE(KanjiArray[1].Nick.isEmpty());
        EXPECT_EQ(StructureArray[1][saKNomer], -1);
        EXPECT_EQ(StructureArrayRowCount(), 0);
        EXPECT_EQ(RadicalArray[1][raGlyph], 8046);
        EXPECT_EQ(RadicalArrayRowCount(), 1);
    }
}

// The arrays start the program empty; after the start every one of them has
// its rows, read or empty, whichever arrays the probes chose and whether or
// not the early read ran.
TEST_F(StartArraysFixture, ArraysNotChosenStillGetTheirEmptyRows)
{
    const StartArrayChoice choices[] = {{false, false, false}, {false, true, false}, {true, false, true}};
    for (bool early : {false, true}) {
        for (const StartArrayChoice& which : choices) {
            SCOPED_TRACE(testing::Message() << early << which.structure << which.radicals << which.kanji);
            const std::unique_ptr<db::Connection> conn = StartOnA(early);
            KanjiArray.clear();
            RadicalArray.clear();
            StructureArray.clear();
            FormStartArrays(*conn, which, {});
            ASSERT_EQ(KanjiArray.size(), size_t(KanjiArrayCapacity) + 1);
            ASSERT_GE(RadicalArray.size(), size_t(RadicalArrayCapacity) + 1);
            ASSERT_GE(StructureArray.size(), size_t(StructureArrayCapacity) + 1);
            EXPECT_EQ(KanjiArray[1].Nick, which.kanji ? QStringLiteral("water") : QString());
            EXPECT_TRUE(KanjiArray[KanjiArrayCapacity].Nick.isEmpty());
            EXPECT_EQ(RadicalArray[1][raRadical], which.radicals ? 7 : -1);
            EXPECT_EQ(StructureArray[1][saKNomer], which.structure ? 1 : -1);
            EXPECT_EQ(StructureArray[StructureArrayCapacity][saKNomer], -1);
        }
    }
}

// A table without a column the array reads: the array stays empty and the
// reason names it, the same with the early read as without; the other arrays
// are read.
TEST_F(StartArraysFixture, ATableLackingAColumnIsReportedAndTheOthersAreRead)
{
    elementsWithoutGlyph = true;
    MakeDatabases();
    QString reasons[2];
    for (bool early : {false, true}) {
        SCOPED_TRACE(early);
        EXPECT_EQ(FormAllOnA(early, reasons[early]), std::vector<std::string>{"RadicalArray"});
        EXPECT_TRUE(reasons[early].contains(QLatin1String("Glyph"))) << reasons[early].toStdString();
        EXPECT_EQ(RadicalArrayRowCount(), 0);
        EXPECT_EQ(KanjiArray[1].Nick, QStringLiteral("water"));
        EXPECT_EQ(StructureArray[1][saR1], 7);
    }
    EXPECT_EQ(reasons[0], reasons[1]);
}

// The kanji array and the structure and radical rows are read apart: a
// table that cannot be read fails its own array only, with the same reason
// early or not, and the arrays of the other tables are taken as read (the
// radical rows' case is the test above).
TEST_F(StartArraysFixture, OneUnreadableTableFailsOnlyItsArray)
{
    struct Case {
        const char* alter;
        const char* array;
    };
    const Case cases[] = {
        {"ALTER TABLE Kanji RENAME COLUMN Nomer TO Number", "KanjiArray"},
        {"ALTER TABLE Structure RENAME COLUMN R1 TO First", "StructureArray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alter);
        MakeDatabases();
        {
            db::Connection w({QStringLiteral("Database=") + pathA()});
            w.connect();
            w.exec(QString::fromLatin1(c.alter));
        }
        QString reasons[2];
        for (bool early : {false, true}) {
            SCOPED_TRACE(early);
            EXPECT_EQ(FormAllOnA(early, reasons[early]), std::vector<std::string>{c.array});
            EXPECT_EQ(StartArraysWereEarly(), early);
            const std::string array = c.array;
            EXPECT_EQ(KanjiArray[1].Nick, array == "KanjiArray" ? QString() : QStringLiteral("water"));
            EXPECT_EQ(RadicalArrayRowCount(), array == "RadicalArray" ? 0 : 1);
            EXPECT_EQ(StructureArrayRowCount(), array == "StructureArray" ? 0 : 1);
        }
        EXPECT_FALSE(reasons[0].isEmpty());
        EXPECT_EQ(reasons[0], reasons[1]);
    }
}

// After a build replaced the file in use the arrays hold the new file's rows;
// an array whose probe fails is emptied, not left with the old file's rows,
// and a kanji the user named keeps its mark while both tables are sound.
TEST_F(StartArraysFixture, ABuildsNewFileReplacesEveryArray)
{
    const QVector<TNewKanNames> savedNames = NewKanNames;
    NewKanNames = {{1, QStringLiteral("my water")}, {2, QString()}};
    {
        db::Connection w({QStringLiteral("Database=") + pathB()});
        w.connect();
        w.exec(QStringLiteral("INSERT INTO Kanji VALUES (2, 'fire', 'огонь', '*ka*', 'x*hi', 4, 28779)"));
        w.exec(QStringLiteral("UPDATE Elements SET Glyph=8050 WHERE Radical=7"));
        w.exec(QStringLiteral("UPDATE Structure SET R1=9"));
    }
    struct Case {
        const char* what;
        StartArrayChoice probes;
        const char* nick1;
        int glyph, structureR1;
    };
    const Case cases[] = {
        {"every probe passed", kAll, "other water@", 8050, 9},
        {"Elements failed its probe: no names", {true, false, true}, "other water", 0, 9},
        {"Kanji and Structure failed theirs", {false, true, false}, "", 8050, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const std::unique_ptr<db::Connection> a = MainConnection(pathA());
            FormStartArrays(*a, kAll, {});
            ASSERT_EQ(KanjiArray[1].Nick, QStringLiteral("water"));
        }
        const std::unique_ptr<db::Connection> b = MainConnection(pathB());
        std::vector<std::string> failed;
        FormArraysAfterBuild(*b, c.probes, [&](const char* a, const QString&) { failed.emplace_back(a); });
        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(KanjiArray[1].Nick, QString::fromUtf8(c.nick1));
        EXPECT_EQ(KanjiArray[2].Nick, c.probes.kanji ? QStringLiteral("fire") : QString());  // a name taken back
        EXPECT_EQ(KanjiCodePoints[2], c.probes.kanji ? 28779 : 0);
        EXPECT_EQ(RadicalArray[1][raGlyph], c.glyph);
        EXPECT_EQ(RadicalArrayRowCount(), c.probes.radicals ? 1 : 0);
        EXPECT_EQ(StructureArray[1][saR1], c.structureR1);
        EXPECT_EQ(StructureArrayStart[1], c.probes.structure ? 1 : 0);
        ASSERT_EQ(KanjiArray.size(), size_t(KanjiArrayCapacity) + 1);
        ASSERT_GE(StructureArray.size(), size_t(StructureArrayCapacity) + 1);
    }
    // A table the probe let through but that cannot be read is reported.
    {
        db::Connection w({QStringLiteral("Database=") + pathB()});
        w.connect();
        w.exec(QStringLiteral("ALTER TABLE Structure RENAME COLUMN R1 TO First"));
    }
    const std::unique_ptr<db::Connection> b = MainConnection(pathB());
    std::vector<std::string> failed;
    FormArraysAfterBuild(*b, kAll, [&](const char* a, const QString&) { failed.emplace_back(a); });
    EXPECT_EQ(failed, std::vector<std::string>{"StructureArray"});
    EXPECT_EQ(StructureArrayRowCount(), 0);
    EXPECT_EQ(KanjiArray[1].Nick, QStringLiteral("other water@"));
    NewKanNames = savedNames;
}

// A damaged file read early: nothing is taken from it, and opening it still
// tells the user plainly that it is damaged.
TEST_F(StartArraysFixture, ADamagedDatabaseReadEarlyStillGivesItsMessage)
{
    testsupport::ProgramGlobalsScope globals;
    QTemporaryDir data;
    const QString path = QDir(data.path()).filePath(QStringLiteral("zorvane.db"));
    testsupport::writeTextFile(path, QStringLiteral("this is not a database at all, just text"));
    StartArraysEarly(path, {false, false, false});
    ResetProgramState();
    DataDirectory = data.path();
    TTheDataModule dm;
    try {
        ConfigureDB(dm);
        ADD_FAILURE() << "a damaged file was opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(LastDatabaseProblem, DatabaseProblem::Damaged);
        EXPECT_TRUE(DatabaseFailureReason(e, LangEnglish).startsWith(QLatin1String("the database file zorvane.db is damaged")))
            << DatabaseFailureReason(e, LangEnglish).toStdString();
    }
    std::vector<std::string> failed;
    FormStartArrays(dm.FDConnection, kAll, [&](const char* a, const QString&) { failed.emplace_back(a); });
    EXPECT_FALSE(StartArraysWereEarly());
    EXPECT_EQ(failed.size(), 3u) << "every array reports the closed connection";
    EXPECT_TRUE(KanjiArray[1].Nick.isEmpty());
    EXPECT_EQ(RadicalArrayRowCount(), 0);
    ResetProgramState();
}

// The start as the program runs it, the early read begun before the window
// is built: the window takes the early arrays, and they hold the rows a read
// on its own connection gives.
class StartArraysWindow : public testsupport::FullDatabaseWindowTest {
protected:
    void beforeStart() override { StartEditionArraysEarly(); }
};

TEST_F(StartArraysWindow, TheStartTakesTheEarlyReadAndItsRowsAreTheDatabases)
{
    ASSERT_TRUE(started());
    EXPECT_TRUE(StartArraysWereEarly());
    const ArraysCopy taken = ArraysCopy::now();
    const std::unique_ptr<db::Connection> conn = testsupport::ConnectedDatabase(path);
    ClearAll();
    ASSERT_TRUE(FormStructureArray(*conn));
    ASSERT_TRUE(FormRadicalArray(*conn));
    ASSERT_TRUE(FormKanjiArray(*conn, false));
    EXPECT_EQ(FirstDifference(taken, ArraysCopy::now()), "");
    ClearAll();
}

}  // namespace
