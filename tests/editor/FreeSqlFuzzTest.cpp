// Random statements in the free SQL lines: whatever the text, the session
// never leaves the master inside a transaction it does not know, never lets
// a change through without asking, and never throws.

#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/FreeSql.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace editor;

namespace {

// Pieces the statements are made of: transaction words in every spelling the
// parser takes, comments and line breaks in front of them, reads and writes
// of the master's tables, and noise.
const char* const kPieces[] = {
    "BEGIN", "begin", "BeGiN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "TO", "TRANSACTION",
    "DEFERRED", "IMMEDIATE", "EXCLUSIVE", "ATTACH", "DETACH", "DATABASE", "':memory:'", "AS", "x", "s",
    "VACUUM", "PRAGMA", "query_only", "=", "1", "0", "EXPLAIN", "QUERY", "PLAN", "WITH", "t(n)", "(", ")",
    "SELECT", "Select", "*", "Nomer", "Meaning", "from", "Tango", "Kanji", "where", "Quality", "<", ">", "9",
    "UPDATE", "set", "Meaning='x'", "DELETE", "INSERT", "INTO", "(Quality)", "values", "(5)", "CREATE",
    "TABLE", "TEMP", "z(a)", "DROP", "INDEX", "i", "ON", "Tango(Quality)", "TRIGGER", "AFTER", "FOR", "EACH",
    "ROW", "RETURNING", "ANALYZE", "REINDEX", ";", ";", "/**/", "/* c */", "--c\n", "\n", "\t", " ", " ", " ",
    "'", "\"", ",", ".", "?", ":a", "$b", "@c", "0x1", "NULL", "||", "randomblob(9)", "char(0)"};

// Whole statements of known kinds, so that the random ones meet real ones in between.
const char* const kStatements[] = {
    "Select count(*) from Tango", "Update Tango set Quality=Quality", "Delete from Tango where Nomer<0",
    "BEGIN;", "/**/BEGIN", "BEGIN\nTRANSACTION", "/**/SAVEPOINT s", "COMMIT", "RELEASE s", "ROLLBACK TO s",
    "Insert into Tango (Quality) values (77)", "Create temp table z(a)", "PRAGMA query_only=1",
    "PRAGMA query_only=0", "Select 1; -- tail", "ATTACH ':memory:' AS m"};

QString randomStatement(std::mt19937_64& rng) {
    if (rng() % 4 == 0) return QString::fromUtf8(kStatements[rng() % std::size(kStatements)]);
    QString s;
    const int n = 1 + int(rng() % 12);
    for (int i = 0; i < n; ++i) {
        s += QString::fromUtf8(kPieces[rng() % std::size(kPieces)]);
        if (rng() % 3) s += QLatin1Char(' ');
    }
    return s;
}

TEST(FreeSqlFuzz, TheMasterIsNeverLeftInATransactionTheSessionDoesNotKnow) {
    ResetProgramState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection master;
    master.setParams({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + dir.filePath(QStringLiteral("m.db"))});
    master.connect(true);
    CreateMasterTables(master);
    for (int q : {9, 0, 9, 10}) {
        db::Statement st(master, QStringLiteral("Insert into Tango (K1,K2,Quality,Reading,Meaning) values (1,2,?,'a','m')"));
        st.bind(1, q).run();
    }
    const auto fingerprint = [&] {
        db::Cursor c(master, QStringLiteral("Select count(*)||':'||total(Quality)||':'||group_concat(Meaning) from Tango"));
        return c.field(0).asString();
    };
    const QString start = fingerprint();

    const testsupport::FuzzBudget budget(3000, 20261213);
    std::mt19937_64 rng(budget.seed);
    FreeSqlSession sql(master);
    qint64 done = 0, changes = 0, refused = 0;
    for (; budget.more(done); ++done) {
        const QString text = randomStatement(rng);
        FreeSqlResult r;
        try {
            r = sql.run(text);
        } catch (const std::exception& e) {
            FAIL() << "threw on " << text.toStdString() << ": " << e.what();
        }
        const bool inTransaction = master.inTransaction();
        ASSERT_EQ(inTransaction, sql.hasPendingChange()) << text.toStdString() << " seed " << budget.seed;
        ASSERT_EQ(r.pending, sql.hasPendingChange()) << text.toStdString();
        if (!r.ok) {
            ++refused;
            ASSERT_FALSE(r.error.isEmpty()) << text.toStdString();
        }
        // Only the main database (and the temporary one) are ever attached.
        {
            db::Cursor c(master, QStringLiteral("Select count(*) from pragma_database_list where name not in ('main','temp')"));
            ASSERT_EQ(c.field(0).asInteger(), 0) << text.toStdString();
        }
        if (r.pending) {
            ++changes;
            ASSERT_TRUE(sql.drop().isEmpty()) << text.toStdString();
            ASSERT_FALSE(master.inTransaction()) << text.toStdString();
            ASSERT_EQ(fingerprint(), start) << text.toStdString();
        }
        // No input may change how the connection behaves for the rest of
        // the program (a read-only switch would make every later Post fail).
        {
            db::Cursor c(master, QStringLiteral("Select query_only from pragma_query_only"));
            ASSERT_EQ(c.field(0).asInteger(), 0) << text.toStdString();
        }
    }
    EXPECT_EQ(fingerprint(), start);
    EXPECT_GT(changes, 0);  // the inputs did reach the change path
    EXPECT_GT(refused, 0);
    budget.report("free SQL", done);
}

}  // namespace
