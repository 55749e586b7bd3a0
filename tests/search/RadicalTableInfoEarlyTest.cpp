// The radical table's info strings read on a worker while the window is
// built: taken only when they are what the main connection would read, and
// then cell for cell the same.

#include "common/FullDatabase.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/RadInfoString.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TableCopy {
    QString cells[radtable::ColumnCount + 1][radtable::RowCount + 1];

    static TableCopy now()
    {
        TableCopy t;
        for (int c = 0; c <= radtable::ColumnCount; ++c)
            for (int r = 0; r <= radtable::RowCount; ++r)
                t.cells[c][r] = RadicalTableInfo[c][r];
        return t;
    }
};

// Names the first cell that differs, empty when none does.
std::string FirstDifference(const TableCopy& a, const TableCopy& b)
{
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::RowCount; ++r)
            if (a.cells[c][r] != b.cells[c][r])
                return "cell " + std::to_string(c) + "," + std::to_string(r) + ": " +
                       a.cells[c][r].toStdString() + " / " + b.cells[c][r].toStdString();
    return {};
}

void ClearTable()
{
    for (auto& column : RadicalTableInfo)
        for (QString& cell : column)
            cell.clear();
}

// What FillInfo does on the main connection, and the codes it asked for.
struct MainProvider {
    explicit MainProvider(db::Connection& conn) : source(conn) {}
    RadInfoProvider provider()
    {
        return [this](int code, int& StrN) {
            asked.push_back(code);
            return source.RadInfoStringByCode(code, StrN);
        };
    }
    TRadInfoStrings source;
    std::vector<int> asked;
};

std::unique_ptr<db::Connection> MainConnection(const QString& path)
{
    // As the program opens it: exclusive, so the worker's reader must live beside that.
    auto c = std::make_unique<db::Connection>(
        QStringList{QStringLiteral("LockingMode=Exclusive"), QStringLiteral("Database=") + path});
    c->connect();
    return c;
}

struct EditionScope {
    explicit EditionScope(bool velmora) { RussianEdition = RussianData = velmora; }
    ~EditionScope()
    {
        DropRadicalInfoEarly();
        RussianEdition = savedEdition;
        RussianData = savedData;
        ClearKanjiArrays();
        ClearTable();
    }
    bool savedEdition = RussianEdition;
    bool savedData = RussianData;
};

// The first `n` codes of the table, in the order the cells are filled.
std::vector<int> TableCodes(size_t n)
{
    std::vector<int> codes;
    for (int c = 1; c <= radtable::ColumnCount && codes.size() < n; ++c)
        for (int r = 1; r <= radtable::RowCount && codes.size() < n; ++r)
            if (RadicalTableCodes[c][r] != 0)
                codes.push_back(RadicalTableCodes[c][r]);
    return codes;
}

// A small edition database: one stored string with doubled quotes and the
// info code's backslashes, one row without an info code (its string is
// generated from the kanji array), the rest of the table only in the code book.
class RadicalInfoEarlyTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("edition.db"));
        codes = TableCodes(2);
        ASSERT_EQ(codes.size(), 2u);
        makeDatabase();
    }
    void makeDatabase()
    {
        QFile::remove(path);
        db::Connection make;
        make.setDatabasePath(path);
        make.connect(true);
        make.exec(editor::KanjiTableSql(false));
        make.exec(QStringLiteral("Create table Elements (ID integer primary key,Radical integer,R1 integer,R2 "
                                 "integer,R3 integer,R4 integer,R5 integer,R6 integer,R7 integer,R8 integer,Decomp "
                                 "integer DEFAULT 6,Glyph integer,Altern integer,Str integer,Eng,Rus,Jap,Info,KNomer "
                                 "integer)"));
        make.exec(editor::StructureTableSql());
        insert(make, codes[0], 8100, "say ''hi''", QStringLiteral("1\\2U3P''a''"));
        insert(make, codes[1], 8101, "blank", QString());
        make.disconnect();
    }
    static void insert(db::Connection& conn, int code, int glyph, const char* eng, const QString& info)
    {
        db::Statement st(conn, QStringLiteral("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Glyph,Altern,"
                                              "Str,Eng,Rus,Jap,Info,KNomer) values (?,0,0,0,0,0,0,0,0,?,0,5,?,'',"
                                              "'x',?,0)"));
        st.bind(1, code).bind(2, glyph).bind(3, QString::fromUtf8(eng)).bind(4, info);
        st.run();
    }
    // The table as the main connection fills it.
    TableCopy readHere(db::Connection& conn)
    {
        MainProvider here(conn);
        ClearTable();
        FillRadicalCodeTables(here.provider());
        return TableCopy::now();
    }

    QTemporaryDir dir;
    QString path;
    std::vector<int> codes;
};

TEST_F(RadicalInfoEarlyTest, TakenReadGivesTheMainConnectionsStringsAndAsksOnlyForGeneratedOnes)
{
    EditionScope edition(false);
    const std::unique_ptr<db::Connection> conn = MainConnection(path);
    const TableCopy here = readHere(*conn);
    ASSERT_FALSE(here.cells[1][1].isEmpty());

    enum class When { WhileReading, AfterReading };
    for (When when : {When::WhileReading, When::AfterReading}) {
        SCOPED_TRACE(int(when));
        StartRadicalInfoEarly(path);
        MainProvider early(*conn);
        ClearTable();
        if (when == When::AfterReading)
            WaitForRadicalInfoEarly();
        ASSERT_TRUE(FillRadicalCodeTablesEarly(*conn, early.provider()));
        EXPECT_EQ(FirstDifference(TableCopy::now(), here), "");
        // Only the row without an info code needed the kanji array.
        EXPECT_EQ(early.asked, std::vector<int>{codes[1]});
        // Used up.
        EXPECT_FALSE(FillRadicalCodeTablesEarly(*conn, early.provider()));
    }
}

// Whatever makes the early strings differ from the main connection's, or
// leaves none, fills nothing: the caller reads them there as before.
TEST_F(RadicalInfoEarlyTest, NotTakenWhenItMayDifferFromTheMainConnection)
{
    EditionScope edition(false);
    struct Case {
        const char* name;
        // Runs once the read has ended; gives the connection the table is then asked for.
        std::function<std::unique_ptr<db::Connection>(RadicalInfoEarlyTest&)> after;
    };
    const std::vector<Case> cases{
        {"another file with the same rows",
         [](RadicalInfoEarlyTest& t) {
             const QString other = t.dir.filePath(QStringLiteral("other.db"));
             QFile::remove(other);
             EXPECT_TRUE(QFile::copy(t.path, other));
             return MainConnection(other);
         }},
        {"a row changed after the read",
         [](RadicalInfoEarlyTest& t) {
             auto c = MainConnection(t.path);
             c->exec(QStringLiteral("Update Elements set Eng='changed' where Radical=%1").arg(t.codes[0]));
             return c;
         }},
        {"a closed connection", [](RadicalInfoEarlyTest&) { return std::make_unique<db::Connection>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeDatabase();
        StartRadicalInfoEarly(path);
        WaitForRadicalInfoEarly();
        std::unique_ptr<db::Connection> conn = c.after(*this);
        ClearTable();
        RadicalTableInfo[1][1] = QStringLiteral("untouched");
        EXPECT_FALSE(FillRadicalCodeTablesEarly(*conn, {}));
        EXPECT_EQ(RadicalTableInfo[1][1], QStringLiteral("untouched"));
        // Used up: a later ask on the file the read came from reads on its connection too.
        conn.reset();
        const std::unique_ptr<db::Connection> same = MainConnection(path);
        EXPECT_FALSE(FillRadicalCodeTablesEarly(*same, {}));
    }
}

TEST_F(RadicalInfoEarlyTest, NothingTakenWithoutAnElementsTable)
{
    EditionScope edition(false);
    {
        const std::unique_ptr<db::Connection> c = MainConnection(path);
        c->exec(QStringLiteral("Drop table Elements"));
    }
    StartRadicalInfoEarly(path);
    const std::unique_ptr<db::Connection> conn = MainConnection(path);
    RadicalTableInfo[1][1] = QStringLiteral("untouched");
    EXPECT_FALSE(FillRadicalCodeTablesEarly(*conn, {}));
    EXPECT_EQ(RadicalTableInfo[1][1], QStringLiteral("untouched"));
}

// Both editions' full databases: every cell as the main connection gives it.
class RadicalInfoEarlyFullDatabase : public ::testing::TestWithParam<const char*> {};

TEST_P(RadicalInfoEarlyFullDatabase, EveryCellAsTheMainConnectionReadsIt)
{
    const bool velmora = QLatin1String(GetParam()) == QLatin1String("velmora");
    QString why;
    const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(GetParam()), &why);
    if (path.isEmpty())
        GTEST_SKIP() << why.toStdString();
    EditionScope edition(velmora);
    const std::unique_ptr<db::Connection> conn = MainConnection(path);
    ASSERT_TRUE(FormKanjiArray(*conn, false));

    MainProvider here(*conn);
    ClearTable();
    FillRadicalCodeTables(here.provider());
    const TableCopy eager = TableCopy::now();

    StartRadicalInfoEarly(path);
    MainProvider early(*conn);
    ClearTable();
    ASSERT_TRUE(FillRadicalCodeTablesEarly(*conn, early.provider()));
    EXPECT_EQ(FirstDifference(TableCopy::now(), eager), "");
    EXPECT_LT(early.asked.size(), here.asked.size() / 10);
}

INSTANTIATE_TEST_SUITE_P(Editions, RadicalInfoEarlyFullDatabase, ::testing::Values("zorvane", "velmora"));

}  // namespace
