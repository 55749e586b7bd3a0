/*
 * Runs SQL on an SQLite handle and throws Error when opening, preparing, binding or stepping
 * fails. Connection owns the handle; a Statement borrows it and owns one prepared statement, read
 * row by row with step(). A Cursor steps a Statement to its end and keeps the rows as QVariants,
 * and a Field reads one of those values. Transaction and TimeLimit are scope guards: one rolls
 * back unless committed, the other interrupts statements that run past a deadline. connect() has
 * to succeed before a Statement is made, since the Statement takes the handle in its constructor.
 */
#include "platform/db/Database.h"

#include "platform/db/CaseFold.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

namespace db {

Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::Connection(const QStringList& params) : m_params(params) {}

Connection::~Connection() { disconnect(); }

// The first matching line wins, and the name is compared trimmed and without case. Only the ends
// of the whole line are trimmed, so "Mode = x" gives " x" and callers trim the value themselves.
QString Connection::param(const QString& name) const {
    for (const QString& line : m_params) {
        const QString t = line.trimmed();
        const int eq = t.indexOf(QLatin1Char('='));
        // A line without "=" gives -1 and one that starts with it gives 0; neither has a name.
        if (eq > 0 && t.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return t.mid(eq + 1);
    }
    return {};
}

// Rewrites the first matching line, the same one param() would return, or appends a new one.
// connect() reads ReadOnly and LockingMode while opening, so a later change does not reach an open
// handle.
void Connection::setParam(const QString& name, const QString& value) {
    for (QString& line : m_params) {
        const QString t = line.trimmed();
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = name + QLatin1Char('=') + value;
            return;
        }
    }
    m_params << name + QLatin1Char('=') + value;
}

void Connection::connect(bool createIfMissing) {
    if (m_db) return;
    const QString path = databasePath();
    if (path.isEmpty()) throw Error(QStringLiteral("No database file is set"));
    // A reader beside the main connection never writes, so it cannot harm the file.
    const bool readOnly = param(QStringLiteral("ReadOnly")).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    // NOMUTEX turns off SQLite's own locking of the handle, so two threads must not use this
    // connection or its statements at the same time.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // A read-only open never creates the file, even with createIfMissing, and falls through to the
    // check for a missing one.
    if (createIfMissing && !readOnly) flags |= SQLITE_OPEN_CREATE;
    else if (path != QLatin1String(":memory:") && !QFileInfo::exists(path))
        throw Error(QStringLiteral("Database file not found: %1").arg(path), SQLITE_CANTOPEN);
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the message and has to be
        // closed; it is null only when there was no memory for it.
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw Error(QStringLiteral("Cannot open %1: %2").arg(path, msg), rc);
    }
    // Set before the steps below, because exec(), lastErrorText() and Statement all work through
    // m_db.
    m_db = h;
    sqlite3_busy_timeout(m_db, 2000);
    try {
        if (const int frc = RegisterFoldedLike(m_db); frc != SQLITE_OK)
            throw Error(QStringLiteral("Cannot set up text search on %1: %2").arg(path, lastErrorText()), frc);
        const QString mode = param(QStringLiteral("LockingMode"));
        if (!mode.isEmpty()) {
            // The mode becomes part of the SQL text, so only these two words get through; " normal
            // " is accepted as NORMAL.
            const QString m = mode.trimmed().toUpper();
            if (m != QLatin1String("EXCLUSIVE") && m != QLatin1String("NORMAL"))
                throw Error(QStringLiteral("Unknown locking mode: %1").arg(mode));
            exec(QStringLiteral("PRAGMA locking_mode=%1").arg(m));
        }
        // Touch the schema so that a file that is not a database fails here,
        // and an exclusive lock is taken at once.
        Statement probe(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.step();
    } catch (...) {
        // Unwinding has already finalized probe; sqlite3_close would refuse with SQLITE_BUSY while
        // a statement was open. With m_db null again, connect() can be retried and the destructor
        // closes nothing twice.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

void Connection::disconnect() {
    if (!m_db) return;
    // Unlike sqlite3_close, the v2 call accepts statements that are still open: SQLite frees the
    // handle once the last of them is finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::requireOpen() const {
    if (!m_db) throw Error(QStringLiteral("The database is not connected"));
}

// Runs every statement in the text, separated by semicolons, and drops any rows.
void Connection::exec(const QString& sql) {
    requireOpen();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : lastErrorText();
        // SQLite allocated the message, so it is copied into msg first and then freed here;
        // freeing null does nothing.
        sqlite3_free(err);
        throw Error(msg, rc);
    }
}

QStringList Connection::tableNames() const {
    requireOpen();
    QStringList names;
    // The escaped underscore is literal: "sqlite_sequence" is left out, while a table named
    // "sqlitex" stays. This goes through the three-argument like() that connect() registered.
    Statement st(const_cast<Connection&>(*this),
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (st.step()) names << st.columnText(0);
    return names;
}

bool Connection::tableExists(const QString& name) const { return tableNames().contains(name); }

QStringList Connection::columnNames(const QString& table) const {
    requireOpen();
    QStringList names;
    // PRAGMA takes no bound parameters; the name is quoted as an identifier.
    QString quoted = table;
    // A quote inside the name is doubled, so a"b is sent as "a""b" and does not end the identifier
    // early.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    Statement st(const_cast<Connection&>(*this), QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (st.step()) names << st.columnText(1);
    return names;
}

// Ignores case, as SQLite does for column names. An unknown table has no columns, so the answer is
// false.
bool Connection::hasColumn(const QString& table, const QString& column) const {
    return columnNames(table).contains(column, Qt::CaseInsensitive);
}

qint64 Connection::lastInsertRowId() const {
    requireOpen();
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const {
    requireOpen();
    return sqlite3_changes(m_db);
}

qint64 Connection::totalChanges() const {
    requireOpen();
    return sqlite3_total_changes64(m_db);
}

// The number changes when another connection commits, not for this connection's own commits, so
// only readings from the same connection can be compared.
qint64 Connection::dataVersion() const {
    requireOpen();
    // The pragma reads the file, so it sees another connection's commit; the
    // pager's own counter would not until something else read.
    sqlite3_stmt* st = nullptr;
    // Uses the C calls directly, so a failed read gives -1 where a Statement would throw.
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const qint64 version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return version;
}

// A plain BEGIN takes no lock until the first read or write, and throws if a transaction is
// already open.
void Connection::beginTransaction() { exec(QStringLiteral("BEGIN")); }
void Connection::commit() { exec(QStringLiteral("COMMIT")); }
void Connection::rollback() {
    // SQLite ends the transaction itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail; here it is skipped.
    if (inTransaction()) exec(QStringLiteral("ROLLBACK"));
}
bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

QString Connection::lastErrorText() const {
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

TimeLimit::TimeLimit(Connection& c, qint64 ms)
    : m_db(c.handle()), m_deadline(QDateTime::currentMSecsSinceEpoch() + ms) {
    // SQLite calls check() about every 4000 virtual machine steps, so a short statement may end
    // without being checked. A connection has one such handler: a second TimeLimit replaces the
    // first, and the end of either removes it.
    if (m_db) sqlite3_progress_handler(m_db, 4000, &TimeLimit::check, this);
}

TimeLimit::~TimeLimit() {
    if (m_db) sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

int TimeLimit::check(void* self) {
    auto* t = static_cast<TimeLimit*>(self);
    // Once expired it stays expired, so later statements under the same limit are interrupted too.
    // The nonzero result makes SQLite stop with SQLITE_INTERRUPT, which step() throws as Error.
    if (QDateTime::currentMSecsSinceEpoch() > t->m_deadline) t->m_expired = true;
    return t->m_expired ? 1 : 0;
}

Transaction::~Transaction() {
    if (!m_done) {
        // An exception leaving a destructor would end the program, so a failed rollback is
        // swallowed.
        try {
            m_conn.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    m_conn.commit();
    // Reached only when COMMIT worked; if it throws, the destructor still rolls back.
    m_done = true;
}

// ----------------------------------------------------------------- Statement

Statement::Statement(Connection& conn, const QString& sql) : m_db(conn.handle()) {
    if (!m_db) throw Error(QStringLiteral("The database is not connected"));
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is prepared; exec() is the one that runs several.
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(QStringLiteral("%1 in: %2").arg(msg, sql), rc);
    }
    // Blank text or a lone comment prepares without an error but gives no statement.
    if (!m_stmt) throw Error(QStringLiteral("Empty statement: %1").arg(sql));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    // Leaves the source nothing to finalize, so the statement is not finalized twice.
    other.m_stmt = nullptr;
}

// Serves the bind calls. SQLite refuses an index outside the parameters, and also a bind after
// step() without a reset() in between.
void Statement::check(int rc) const {
    if (rc != SQLITE_OK) throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
}

Statement& Statement::bind(int index, int value) {
    check(sqlite3_bind_int(m_stmt, index, value));
    return *this;
}
Statement& Statement::bind(int index, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}
Statement& Statement::bind(int index, double value) {
    check(sqlite3_bind_double(m_stmt, index, value));
    return *this;
}
Statement& Statement::bind(int index, const QString& value) {
    if (value.isNull()) {
        // A null QString is still a text value, never SQL NULL.
        check(sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC));
        return *this;
    }
    // u is gone when this returns, so SQLITE_TRANSIENT has SQLite take its own copy.
    const QByteArray u = value.toUtf8();
    check(sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bind(int index, const QByteArray& blob) {
    check(sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}
Statement& Statement::bind(int index, const QVariant& value) {
    // A variant that holds a null QString is not itself null in Qt 6, so it reaches toString() and
    // is bound as empty text.
    if (!value.isValid() || value.isNull()) return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return bind(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(index, value.toDouble());
    case QMetaType::QByteArray:
        return bind(index, value.toByteArray());
    // Other types, dates among them, are stored as the text QVariant makes of them.
    default:
        return bind(index, value.toString());
    }
}
Statement& Statement::bind(const QString& name, const QVariant& value) {
    // The name includes its prefix, as in ":id"; index 0 means the SQL has no such parameter.
    const int idx = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (idx == 0) throw Error(QStringLiteral("No parameter %1").arg(name));
    return bind(idx, value);
}
int Statement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
}

void Statement::run() {
    while (step()) {
    }
}

// Bound values survive a reset. The result is ignored because it only repeats an error step() has
// already thrown.
void Statement::reset() { sqlite3_reset(m_stmt); }

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }
QString Statement::columnName(int col) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}
int Statement::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
// Ask before reading the value: once a getter has converted it, SQLite no longer defines the type.
bool Statement::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
// SQLite converts as needed: NULL reads as 0 and the text "12" as 12. Only the low 32 bits are
// kept, so large ids need columnInt64().
int Statement::columnInt(int col) const { return sqlite3_column_int(m_stmt, col); }
qint64 Statement::columnInt64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double Statement::columnDouble(int col) const { return sqlite3_column_double(m_stmt, col); }
QString Statement::columnText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    // Asked after the text, so that it counts the UTF-8 bytes just produced; with the length, text
    // holding a zero byte is not cut short.
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QString::fromUtf8(p, n) : QString();
}
QByteArray Statement::columnBlob(int col) const {
    // SQLite returns null for a zero-length blob as well as for NULL, so both give a null
    // QByteArray.
    const void* p = sqlite3_column_blob(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
}
QVariant Statement::columnValue(int col) const {
    // Goes by the stored value, not the declared column type, so one column can give a number in
    // one row and text in the next.
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return QVariant(columnInt64(col));
    case SQLITE_FLOAT: return QVariant(columnDouble(col));
    case SQLITE_TEXT: return QVariant(columnText(col));
    case SQLITE_BLOB: return QVariant(columnBlob(col));
    default: return QVariant();
    }
}

// --------------------------------------------------------------------- Field

int Field::asInteger() const {
    if (isNull()) return 0;
    bool ok = false;
    const qint64 v = m_value->toLongLong(&ok);
    if (ok) return int(v);
    // Text that is no integer, such as "abc", ends as 0 because this second parse does not report
    // failure.
    return int(m_value->toString().trimmed().toLongLong());
}
qint64 Field::asLargeInt() const {
    if (isNull()) return 0;
    bool ok = false;
    const qint64 v = m_value->toLongLong(&ok);
    return ok ? v : m_value->toString().trimmed().toLongLong();
}
double Field::asFloat() const { return isNull() ? 0.0 : m_value->toDouble(); }
QString Field::asString() const { return isNull() ? QString() : m_value->toString(); }

// -------------------------------------------------------------------- Cursor

Cursor::Cursor(Connection& conn, const QString& sql, const QVariantList& params) {
    open(conn, sql, params);
}

void Cursor::open(Connection& conn, const QString& sql, const QVariantList& params) {
    // Preparing and binding come before fetch() clears the old rows, so bad SQL leaves the
    // previous result in place.
    Statement st(conn, sql);
    // SQL parameters count from 1: params[0] goes to the first one.
    for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
    fetch(st);
}

void Cursor::fetch(Statement& stmt) {
    close();
    const int n = stmt.columnCount();
    for (int i = 0; i < n; ++i) m_columns << stmt.columnName(i);
    while (stmt.step()) {
        std::vector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.push_back(stmt.columnValue(i));
        m_rows.push_back(std::move(row));
    }
    // Set after the last row, so a step() that throws leaves the cursor inactive.
    m_active = true;
}

void Cursor::close() {
    m_columns.clear();
    m_rows.clear();
    m_pos = 0;
    m_active = false;
}

int Cursor::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Field Cursor::field(int index) const {
    if (index < 0 || index >= m_columns.size())
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    if (eof() || m_pos < 0) return Field();
    // The Field points into m_rows, so it must not be used after close() or another open().
    return Field(&m_rows[size_t(m_pos)][size_t(index)]);
}

Field Cursor::fieldByName(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return field(i);
}

// Searches from the first row, wherever the cursor stands, and leaves the position alone when
// nothing matches.
bool Cursor::locate(const QString& fieldName, const QVariant& value) {
    const int col = fieldIndex(fieldName);
    if (col < 0) throw Error(QStringLiteral("Field '%1' not found").arg(fieldName));
    // The type of the sought value decides: the number 7 also finds the text "7". NULL is passed
    // over for numbers, since it would convert to 0, but matches an empty string.
    const bool numeric = value.typeId() != QMetaType::QString;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const QVariant& v = m_rows[r][size_t(col)];
        const bool eq = numeric ? (!v.isNull() && v.toLongLong() == value.toLongLong())
                                : v.toString() == value.toString();
        if (eq) {
            m_pos = int(r);
            return true;
        }
    }
    return false;
}

QString escapeLikePattern(const QString& text, QChar escape) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The escape character is escaped too, or it would swallow the next character's meaning.
        // With a backslash, 50%_a becomes 50\%\_a; the SQL has to name the same character in its
        // ESCAPE clause.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == escape) out += escape;
        out += c;
    }
    return out;
}

}  // namespace db
