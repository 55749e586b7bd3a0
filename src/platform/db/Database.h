#pragma once
// Thin RAII layer over SQLite: a connection, prepared statements with bound
// parameters and a cursor that holds a fetched result set. Every SQL text of
// the program goes through here; typed text only ever reaches SQLite as a
// bound parameter.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Error : public std::runtime_error {
public:
    Error(const QString& message, int code = 0);
    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

// A connection configured by parameter lines ("Database=...",
// "LockingMode=Exclusive", ...), kept in their order so callers may rewrite
// single lines.
class Connection {
public:
    Connection();
    explicit Connection(const QStringList& params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QStringList params() const { return m_params; }
    void setParams(const QStringList& params) { m_params = params; }
    // Value of the first "Name=" line, empty when there is none.
    QString param(const QString& name) const;
    void setParam(const QString& name, const QString& value);

    QString databasePath() const { return param(QStringLiteral("Database")); }
    void setDatabasePath(const QString& path) { setParam(QStringLiteral("Database"), path); }

    // Opens the file named by the Database line. Throws Error when the file
    // cannot be opened or is not a database; a missing file is an error unless
    // createIfMissing is set. A "ReadOnly=True" line opens it read-only. LIKE on the connection compares every letter
    // without case, not only ASCII ones (platform/db/CaseFold.h).
    void connect(bool createIfMissing = false);
    void disconnect();
    bool connected() const { return m_db != nullptr; }

    void exec(const QString& sql);
    // Names of the tables (no views) of the main database, in SQLite's order.
    QStringList tableNames() const;
    bool tableExists(const QString& name) const;  // exact, case-sensitive
    // Column names of a table in their order; empty for an unknown table.
    QStringList columnNames(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;  // case-insensitive, as SQL names
    qint64 lastInsertRowId() const;
    int changes() const;
    // Rows changed through this connection since it was opened, and a number
    // that changes whenever another connection changed the file: together
    // they tell a cache of table rows that it is stale.
    qint64 totalChanges() const;
    qint64 dataVersion() const;

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    sqlite3* handle() const { return m_db; }
    QString lastErrorText() const;

private:
    void requireOpen() const;

    QStringList m_params;
    sqlite3* m_db = nullptr;
};

// Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_conn(c) { m_conn.beginTransaction(); }
    ~Transaction();
    void commit();

private:
    Connection& m_conn;
    bool m_done = false;
};

// While it lives, statements on the connection are interrupted once `ms`
// milliseconds have passed (they fail with "interrupted"): a runaway query
// typed by a maintainer ends with a message instead of freezing the window.
class TimeLimit {
public:
    TimeLimit(Connection& c, qint64 ms);
    ~TimeLimit();
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;
    bool expired() const { return m_expired; }

private:
    static int check(void* self);
    sqlite3* m_db;
    qint64 m_deadline;
    bool m_expired = false;
};

// A prepared statement. bind() is 1-based; column accessors are 0-based.
class Statement {
public:
    Statement(Connection& conn, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, int value);
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, double value);
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }
    Statement& bind(int index, const QByteArray& blob);
    Statement& bind(int index, const QVariant& value);
    Statement& bindNull(int index);
    Statement& bind(const QString& name, const QVariant& value);  // ":name"
    int parameterCount() const;

    // Steps once; true while a row is available.
    bool step();
    // Runs to completion (for statements that return no rows).
    void run();
    void reset();  // keeps the bindings

    int columnCount() const;
    QString columnName(int col) const;
    int columnIndex(const QString& name) const;  // case-insensitive, -1 when absent
    bool isNull(int col) const;
    int columnInt(int col) const;
    qint64 columnInt64(int col) const;
    double columnDouble(int col) const;
    QString columnText(int col) const;
    QByteArray columnBlob(int col) const;
    QVariant columnValue(int col) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    void check(int rc) const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// One field of the current row of a cursor.
class Field {
public:
    Field() = default;
    explicit Field(const QVariant* v) : m_value(v) {}
    bool isNull() const { return !m_value || m_value->isNull(); }
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QString asString() const;
    bool asBoolean() const { return asInteger() != 0; }
    QVariant value() const { return m_value ? *m_value : QVariant(); }

private:
    const QVariant* m_value = nullptr;
};

// A fetched result set with a current row: the few dataset operations the
// program needs (first/next/eof, last, field by name, locate by key).
class Cursor {
public:
    Cursor() = default;
    // Runs the statement and fetches every row.
    explicit Cursor(Statement& stmt) { fetch(stmt); }
    Cursor(Connection& conn, const QString& sql, const QVariantList& params = {});

    void open(Connection& conn, const QString& sql, const QVariantList& params = {});
    void fetch(Statement& stmt);
    void close();
    bool active() const { return m_active; }

    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_pos; }  // 0-based
    bool eof() const { return m_pos >= int(m_rows.size()); }
    bool bof() const { return m_pos <= 0; }
    void first() { m_pos = 0; }
    void last() { m_pos = m_rows.empty() ? 0 : int(m_rows.size()) - 1; }
    void next() { if (m_pos < int(m_rows.size())) ++m_pos; }
    void prior() { if (m_pos > 0) --m_pos; }
    void moveTo(int row) { m_pos = row; }

    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;  // case-insensitive, -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Throws Error for an unknown field name; a field of no current row is null.
    Field fieldByName(const QString& name) const;
    Field field(int index) const;
    // Moves to the first row whose field equals value; false (and no move) when none.
    bool locate(const QString& fieldName, const QVariant& value);

private:
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = 0;
    bool m_active = false;
};

// Escapes % _ and the escape character itself for "LIKE ? ESCAPE '\'".
QString escapeLikePattern(const QString& text, QChar escape = QLatin1Char('\\'));

}  // namespace db
