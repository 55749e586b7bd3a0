/*
 * Exercises the SQLite wrapper on real files in temporary directories. The fixture tests share one
 * small table and check bound values, column queries, LIKE escaping, cursor movement and
 * transactions. The later tests open their own connections, because they are about opening itself:
 * bad or missing files, exclusive locking and read-only access. Connection settings are passed as
 * "Key=Value" strings, and failures are expected as db::Error.
 */
#include "platform/db/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own file and
// an empty Kanji table.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn.setParams({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + dir.filePath(QStringLiteral("t.db"))});
        // The argument true lets connect() create the missing file; without it a missing file is
        // an error, as NotADatabaseOrMissingFileThrows checks.
        conn.connect(true);
        conn.exec(QStringLiteral("CREATE TABLE Kanji (Nomer INTEGER, Nick TEXT)"));
    }
    // Declared before conn, so it is destroyed after it: the connection is gone before the
    // directory is removed.
    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(DatabaseTest, BoundTextCannotChangeTheStatement) {
    db::Statement ins(conn, QStringLiteral("INSERT INTO Kanji VALUES (?, ?)"));
    // Pasted into the SQL, this text would end the string literal and run the DROP. Bound, it must
    // come back unchanged as one row.
    const QString evil = QStringLiteral("x'); DROP TABLE Kanji; --");
    ins.bind(1, 1).bind(2, evil).run();
    db::Cursor c(conn, QStringLiteral("SELECT Nick FROM Kanji WHERE Nick = ?"), {evil});
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldByName(QStringLiteral("nick")).asString(), evil);
    EXPECT_TRUE(conn.tableExists(QStringLiteral("Kanji")));
}

// Older databases lack later columns; readers ask before naming them.
TEST_F(DatabaseTest, ColumnsOfATable) {
    // Inside a quoted SQL identifier a doubled quote stands for one, so the table is called
    // Odd"Name, and columnNames() has to cope with that quote.
    conn.exec(QStringLiteral("CREATE TABLE \"Odd\"\"Name\" (A INTEGER)"));
    EXPECT_EQ(conn.columnNames(QStringLiteral("Kanji")), (QStringList{QStringLiteral("Nomer"), QStringLiteral("Nick")}));
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("Kanji"), QStringLiteral("nick")));
    EXPECT_FALSE(conn.hasColumn(QStringLiteral("Kanji"), QStringLiteral("Layout")));
    EXPECT_TRUE(conn.columnNames(QStringLiteral("Missing")).isEmpty());
    EXPECT_EQ(conn.columnNames(QStringLiteral("Odd\"Name")), QStringList{QStringLiteral("A")});
}

TEST_F(DatabaseTest, LikeEscapeKeepsWildcardsLiteral) {
    db::Statement ins(conn, QStringLiteral("INSERT INTO Kanji VALUES (?, ?)"));
    for (const char* nick : {"100%", "1000", "a_b", "axb"}) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        ins.reset();
        ins.bind(1, 1).bind(2, nick).run();
    }
    // Unescaped, 100% would also match 1000 and a_b would also match axb, giving 2 instead of 1.
    // The plain 0 finds both 100% and 1000; no row holds a backslash.
    struct Case { const char* typed; int expected; } cases[] = {{"100%", 1}, {"a_b", 1}, {"\\", 0}, {"0", 2}};
    for (const auto& tc : cases) {
        db::Cursor c(conn, QStringLiteral("SELECT Nick FROM Kanji WHERE Nick LIKE ? ESCAPE '\\'"),
                     {QStringLiteral("%") + db::escapeLikePattern(QString::fromUtf8(tc.typed)) + QStringLiteral("%")});
        EXPECT_EQ(c.recordCount(), tc.expected) << tc.typed;
    }
}

TEST_F(DatabaseTest, CursorNavigationAndLocate) {
    conn.exec(QStringLiteral("INSERT INTO Kanji VALUES (1,'one'),(2,'two'),(3,NULL)"));
    db::Cursor c(conn, QStringLiteral("SELECT * FROM Kanji ORDER BY Nomer"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("Nomer")).asInteger(), 1);
    c.last();
    EXPECT_TRUE(c.fieldByName(QStringLiteral("Nick")).isNull());
    // An empty string would compare equal to QString() too, so only the isNull() check tells NULL
    // from empty text.
    EXPECT_EQ(c.fieldByName(QStringLiteral("Nick")).asString(), QString());
    EXPECT_TRUE(c.locate(QStringLiteral("Nomer"), 2));
    EXPECT_EQ(c.fieldByName(QStringLiteral("Nick")).asString(), QStringLiteral("two"));
    EXPECT_FALSE(c.locate(QStringLiteral("Nomer"), 9));
    // recNo() counts from 0: the failed locate() left the cursor on the second of three rows, so
    // two next() calls pass the end.
    EXPECT_EQ(c.recNo(), 1);
    c.next();
    c.next();
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.fieldByName(QStringLiteral("Nomer")).isNull());
    EXPECT_THROW(c.fieldByName(QStringLiteral("Missing")), db::Error);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        db::Transaction t(conn);
        conn.exec(QStringLiteral("INSERT INTO Kanji VALUES (7,'x')"));
    }
    EXPECT_EQ(db::Cursor(conn, QStringLiteral("SELECT * FROM Kanji")).recordCount(), 0);
    {
        db::Transaction t(conn);
        conn.exec(QStringLiteral("INSERT INTO Kanji VALUES (7,'x')"));
        t.commit();
    }
    EXPECT_EQ(db::Cursor(conn, QStringLiteral("SELECT * FROM Kanji")).recordCount(), 1);
}

TEST(DatabaseOpen, NotADatabaseOrMissingFileThrows) {
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite does not read the header when it opens a file, so connect() must touch the content to
    // notice this junk.
    f.write(QByteArray(4096, 'z'));
    f.close();
    db::Connection c({QStringLiteral("Database=") + junk});
    EXPECT_THROW(c.connect(), db::Error);
    EXPECT_FALSE(c.connected());
    db::Connection m({QStringLiteral("Database=") + dir.filePath(QStringLiteral("none.db"))});
    EXPECT_THROW(m.connect(), db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));
}

TEST(DatabaseOpen, ExclusiveLockingKeepsOtherWritersOut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    db::Connection a({QStringLiteral("Database=") + path, QStringLiteral("LockingMode=Exclusive")});
    a.connect(true);
    a.exec(QStringLiteral("CREATE TABLE T (A)"));
    db::Connection b({QStringLiteral("Database=") + path});
    // The exclusive holder keeps its lock after its first write.
    EXPECT_THROW({ b.connect(); b.exec(QStringLiteral("INSERT INTO T VALUES (1)")); }, db::Error);
}

// The start reads its arrays through a read-only second connection beside
// the exclusive main one: it can read while the main connection has only
// read, and it can never write, nor create a missing file.
TEST(DatabaseOpen, AReadOnlyReaderBesideTheExclusiveConnection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    {
        db::Connection maker({QStringLiteral("Database=") + path});
        maker.connect(true);
        maker.exec(QStringLiteral("CREATE TABLE T (A); INSERT INTO T VALUES (7)"));
    }
    db::Connection main({QStringLiteral("Database=") + path, QStringLiteral("LockingMode=Exclusive")});
    main.connect();
    db::Connection reader({QStringLiteral("Database=") + path, QStringLiteral("ReadOnly=True")});
    reader.connect();
    reader.beginTransaction();
    {
        db::Statement st(reader, QStringLiteral("SELECT A FROM T"));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnInt(0), 7);
    }
    // The statement's block has ended by now, and this ends the read transaction. With a rollback
    // journal, a shared lock still held here would block the main connection's insert below.
    reader.rollback();
    EXPECT_THROW(reader.exec(QStringLiteral("INSERT INTO T VALUES (8)")), db::Error);
    EXPECT_THROW(reader.exec(QStringLiteral("CREATE TABLE U (B)")), db::Error);
    db::Connection missing({QStringLiteral("Database=") + dir.filePath(QStringLiteral("none.db")), QStringLiteral("ReadOnly=True")});
    // ReadOnly wins even over the request to create the file.
    EXPECT_THROW(missing.connect(true), db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    // The main connection still reads and writes as before.
    main.exec(QStringLiteral("INSERT INTO T VALUES (9)"));
    db::Statement count(main, QStringLiteral("SELECT count(*) FROM T"));
    ASSERT_TRUE(count.step());
    // Rows 7 and 9; the reader's refused 8 left nothing behind.
    EXPECT_EQ(count.columnInt(0), 2);
}

}  // namespace
