/*
 * Runs one SQL statement given as text and holds a change back until it is confirmed. A query
 * returns its rows at once; a change runs inside a transaction that run leaves open, and keep or
 * drop then ends it. While m_pending is set, run refuses further statements. The statement is
 * judged by what SQLite reports while compiling it, and a progress handler ends it when time runs
 * out or a stop is asked for. The free functions at the end deliver Nomer lists, from such a
 * result or from a search for Cyrillic text.
 */
#include "editor/FreeSql.h"

#include "data/ProgramState.h"
#include "editor/EditorText.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QDateTime>

#include <cstring>
#include <thread>
#include <set>

namespace editor {

namespace {

// What collectWrites notes while a statement is compiled. The set keeps each name once and in
// sorted order, whatever order SQLite reports them in.
struct WriteTargets {
    std::set<QString> tables;
    bool ownTransaction = false;  // BEGIN, COMMIT, SAVEPOINT ... however it is spelt
    bool otherDatabase = false;   // ATTACH, DETACH
    bool connectionPragma = false; // a PRAGMA that may change the connection
};

// PRAGMAs that only report; the ones here whose argument names a table or
// index still only report with it. Any other (query_only, journal_mode,
// writable_schema ...) or a value given to these could change how the
// connection behaves for the rest of the program.
bool reportingPragma(const char* name, const char* value) {
    static const char* const reportOnly[] = {"compile_options", "collation_list", "database_list", "encoding",
                                             "freelist_count", "function_list", "module_list", "page_count",
                                             "page_size", "pragma_list", "schema_version", "user_version",
                                             "application_id", "data_version", "table_list"};
    static const char* const withTable[] = {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                                            "foreign_key_list", "foreign_key_check", "integrity_check",
                                            "quick_check"};
    if (!name) return false;
    for (const char* p : withTable)
        if (sqlite3_stricmp(name, p) == 0) return true;
    // These pass only when read: user_version reports, while user_version = 5 is refused.
    for (const char* p : reportOnly)
        if (sqlite3_stricmp(name, p) == 0) return !value;
    return false;
}

int collectWrites(void* data, int action, const char* a, const char* b, const char*, const char*) {
    auto* t = static_cast<WriteTargets*>(data);
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
        // CREATE and DROP also write SQLite's own schema tables, which are left out of the list
        // shown to the user.
        if (a && std::strncmp(a, "sqlite_", 7) != 0) t->tables.insert(QString::fromUtf8(a));
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: t->ownTransaction = true; break;
    case SQLITE_ATTACH:
    case SQLITE_DETACH: t->otherDatabase = true; break;
    case SQLITE_PRAGMA:
        // Denied while the statement is compiled: some PRAGMAs act right then.
        if (!reportingPragma(a, b)) {
            t->connectionPragma = true;
            return SQLITE_DENY;
        }
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

QString notRunHere() {
    return Tr3(QStringLiteral("Эта команда здесь не выполняется."), QStringLiteral("This statement is not run here."),
               QStringLiteral("Questa istruzione qui non viene eseguita."));
}

// Only blanks and comments after the statement.
bool nothingFollows(sqlite3* h, const char* tail, const char* end) {
    // Compiles what is left over: blanks, comments or a lone semicolon give success without a
    // statement, anything else gives a statement or an error. So "select 1; -- note" passes and
    // "select 1; select 2" does not.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int rc = sqlite3_prepare_v2(h, tail, int(end - tail), &next, &after);
        const bool empty = rc == SQLITE_OK && !next;
        sqlite3_finalize(next);
        if (!empty) return false;
        // If the compiler moved no further, the loop would never end.
        if (!after || after <= tail) break;
        tail = after;
    }
    return true;
}

}  // namespace

FreeSqlSession::FreeSqlSession(db::Connection& conn, int maxRows, int timeLimitMs)
    : m_conn(conn), m_maxRows(maxRows), m_timeLimitMs(timeLimitMs) {}

// A change neither kept nor dropped is rolled back here, so the connection has to outlive the
// session.
FreeSqlSession::~FreeSqlSession() {
    drop();
}

// Works in stages: refuse if a change is pending or a transaction is open, compile and judge the
// statement, step through it, check the outcome. On failure the result holds an error and no rows,
// and a transaction opened here is rolled back. After a successful change that transaction stays
// open with r.pending set, and the caller has to finish it with keep or drop.
FreeSqlResult FreeSqlSession::run(const QString& sql, const FreeSqlWait& wait) {
    FreeSqlResult r;
    if (m_pending) {
        r.error = Tr3(QStringLiteral("Сначала сохраните или отмените предыдущее изменение."),
                      QStringLiteral("Keep or drop the previous change first."));
        return r;
    }
    // These bytes have to live until the text after the statement has been checked, since tail
    // points into them.
    const QByteArray text = sql.toUtf8();
    sqlite3* h = m_conn.handle();
    if (!h) {
        r.error = QStringLiteral("The database is not open");
        return r;
    }
    // Autocommit is on exactly when no transaction is open.
    if (!sqlite3_get_autocommit(h)) {
        // Someone else's transaction: what would run here could not be kept or dropped on its own.
        r.error = Tr3(QStringLiteral("В базе данных открыта другая транзакция; команда не выполнена."),
                      QStringLiteral("Another transaction is open on the database; the statement was not run."),
                      QStringLiteral("Sul database è aperta un'altra transazione; l'istruzione non è stata eseguita."));
        return r;
    }
    WriteTargets targets;
    // Set for this one compilation only. The callback writes to a local, and the BEGIN issued
    // further down would otherwise be reported to it as well.
    sqlite3_set_authorizer(h, collectWrites, &targets);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, &tail);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    // Empty or comment-only text compiles with SQLITE_OK but yields no statement.
    if (rc != SQLITE_OK || !st) {
        r.error = targets.connectionPragma ? notRunHere()
                  : rc != SQLITE_OK        ? QString::fromUtf8(sqlite3_errmsg(h))
                                           : QStringLiteral("No statement");
        sqlite3_finalize(st);
        return r;
    }
    if (!nothingFollows(h, tail, text.constData() + text.size())) {
        sqlite3_finalize(st);
        r.error = Tr3(QStringLiteral("Одна строка — одна команда SQL."), QStringLiteral("One SQL statement per line."),
                      QStringLiteral("Una sola istruzione SQL per riga."));
        return r;
    }
    // What SQLite itself says of the prepared statement, not its first word: a transaction of its own
    // (BEGIN, COMMIT ... behind comments or line breaks) would take the decision away from the panel.
    if (targets.ownTransaction || targets.otherDatabase || targets.connectionPragma) {
        sqlite3_finalize(st);
        r.error = notRunHere();
        return r;
    }
    // SQLite counts BEGIN and COMMIT as read-only, so this answer can be relied on only after the
    // refusals above.
    r.readOnly = sqlite3_stmt_readonly(st) != 0;
    const bool opened = !r.readOnly;
    // Only a change gets a transaction, so a query leaves nothing to keep or drop.
    if (opened) {
        try {
            m_conn.beginTransaction();
        } catch (const db::Error& e) {
            sqlite3_finalize(st);
            r.error = e.message();
            return r;
        }
    }
    // The counter runs on for the life of the connection and includes rows changed by triggers.
    // The statement's share is therefore a difference: 1200 before and 1207 after make 7 changed
    // rows.
    const qint64 before = sqlite3_total_changes64(h);
    const int cols = sqlite3_column_count(st);
    for (int c = 0; c < cols; ++c) r.columns << QString::fromUtf8(sqlite3_column_name(st, c));
    int step = SQLITE_ROW;
    // The time limit and Stop both end the statement through the progress handler.
    struct Watch {
        // Atomic because the waiting thread may set it while the stepping thread reads it.
        // timedOut needs no such care: only the handler writes it, on the stepping thread, and it
        // is read once stepping is over.
        std::atomic<bool> stop{false};
        qint64 deadline = 0;
        bool timedOut = false;
    } watch;
    watch.deadline = QDateTime::currentMSecsSinceEpoch() + m_timeLimitMs;
    // Called about every 2000 instructions of SQLite's virtual machine; a non-zero return makes
    // sqlite3_step fail. Time is looked at only in these calls, so a statement may run slightly
    // past its limit.
    sqlite3_progress_handler(
        h, 2000,
        [](void* p) {
            auto* w = static_cast<Watch*>(p);
            if (QDateTime::currentMSecsSinceEpoch() > w->deadline) w->timedOut = true;
            return w->timedOut || w->stop.load() ? 1 : 0;
        },
        &watch);
    // Shared by both ways of running below. The last SQLite code stays in step, where the final
    // check reads it.
    const auto steps = [&] {
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            // The row beyond the limit proves that there are more: with a limit of 100, a result
            // of 100 rows is not marked truncated, one of 101 is. A change can give rows as well,
            // through RETURNING.
            if (int(r.rows.size()) >= m_maxRows) {
                r.truncated = true;
                // A query's rows past the grid are not wanted: stepping on could
                // go on for ever (a recursive query). A change runs to its end.
                if (r.readOnly) {
                    // The code is still SQLITE_ROW at this point, which the final check would take
                    // for a failure.
                    step = SQLITE_DONE;
                    break;
                }
                continue;
            }
            QVariantList row;
            for (int c = 0; c < cols; ++c) {
                // NULL becomes an invalid QVariant and so stays distinct from an empty text. Text
                // and blobs share the default branch and are read as UTF-8.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row << QVariant(qint64(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: row << QVariant(); break;
                default:
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c));
                }
            }
            r.rows.push_back(row);
        }
    };
    if (wait) {
        std::atomic<bool> finished{false};
        // The worker uses the connection until it is joined, so wait has to leave the connection
        // alone. It gets both flags, one to see the end and one to ask for a stop.
        std::thread worker([&] {
            steps();
            finished.store(true);
        });
        try {
            wait(finished, watch.stop);
        } catch (...) {
            // Destroying a thread that is still joinable would terminate the program, and the
            // worker uses locals of this call. So it is stopped and joined first, then the handler
            // and the statement go, and any open transaction is rolled back before the exception
            // travels on.
            watch.stop.store(true);
            worker.join();
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
            sqlite3_finalize(st);
            if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (!finished.load()) watch.stop.store(true);  // the wait ended some other way
        worker.join();
    } else {
        steps();
    }
    // The handler points at watch, which ends with this call.
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    sqlite3_finalize(st);
    // The transaction state must be what the panel expects: its own open for a change, none otherwise.
    const bool inTransaction = !sqlite3_get_autocommit(h);
    // Success takes both a finished statement and the expected transaction state. The stop flag
    // only picks the message, so a stop that came too late leaves a good result standing.
    if (step != SQLITE_DONE || inTransaction != opened) {
        r.error = watch.stop.load()
                      ? Tr3(QStringLiteral("Команда остановлена."), QStringLiteral("The statement was stopped."),
                            QStringLiteral("L'istruzione è stata fermata."))
                  : watch.timedOut
                      ? Tr3(QStringLiteral("Команда выполнялась дольше %1 с и была остановлена."),
                            QStringLiteral("The statement ran longer than %1 s and was stopped."),
                            QStringLiteral("L'istruzione è durata più di %1 s ed è stata fermata."))
                            .arg(m_timeLimitMs / 1000.0)
                  : step != SQLITE_DONE
                      ? QString::fromUtf8(sqlite3_errmsg(h))
                      : Tr3(QStringLiteral("Команда изменила состояние транзакции; изменение отменено."),
                            QStringLiteral("The statement changed the transaction state; the change was dropped."),
                            QStringLiteral("L'istruzione ha cambiato lo stato della transazione; la modifica è stata annullata."));
        r.rows.clear();
        r.columns.clear();
        // On some errors SQLite has already ended the transaction by itself, and a ROLLBACK would
        // then only fail.
        if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    }
    r.ok = true;
    if (r.readOnly) {
        r.summary = Tr3(QStringLiteral("Строк: %1%2"), QStringLiteral("Rows: %1%2"))
                        .arg(r.rows.size())
                        .arg(r.truncated ? QStringLiteral(" +") : QString());
        return r;
    }
    r.changedRows = int(sqlite3_total_changes64(h) - before);
    for (const QString& t : targets.tables) r.changedTables << t;
    m_pending = true;
    r.pending = true;
    const QString tables = r.changedTables.isEmpty() ? QStringLiteral("-") : r.changedTables.join(QStringLiteral(", "));
    r.summary = Tr3(QStringLiteral("Изменено строк: %1 (таблицы: %2). Изменение ещё не сохранено: сохранить или отменить?"),
                    QStringLiteral("Changed rows: %1 (tables: %2). The change is not saved yet: keep it or drop it?"))
                    .arg(r.changedRows)
                    .arg(tables);
    return r;
}

QString FreeSqlSession::keep() {
    // An empty text means success, and also that there was nothing to keep.
    if (!m_pending) return {};
    sqlite3* h = m_conn.handle();
    // Autocommit being on shows that the transaction was ended elsewhere, so there is nothing left
    // to commit from here.
    if (!h || sqlite3_get_autocommit(h)) {
        m_pending = false;
        return Tr3(QStringLiteral("Изменение потеряно: транзакция уже закрыта."),
                   QStringLiteral("The change is lost: its transaction was already closed."),
                   QStringLiteral("La modifica è persa: la sua transazione era già chiusa."));
    }
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_pending = false;
        return {};
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(h));
    // A busy database keeps the transaction: the change can be kept again or dropped.
    m_pending = !sqlite3_get_autocommit(h);
    return Tr3(QStringLiteral("Изменение не сохранено: "), QStringLiteral("The change was not kept: "),
               QStringLiteral("La modifica non è stata salvata: ")) +
           why;
}

// m_pending is cleared before the attempt, so a second call does nothing, whatever the rollback
// returned. A transaction already closed counts as dropped and gives no message, where keep
// reports a loss.
QString FreeSqlSession::drop() {
    if (!m_pending) return {};
    m_pending = false;
    sqlite3* h = m_conn.handle();
    if (!h || sqlite3_get_autocommit(h)) return {};
    if (sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// Finds the column by name in any case; if several bear it, the last one counts. Without one the
// list is empty, and a NULL or non-numeric value becomes 0.
std::vector<int> NomerValues(const FreeSqlResult& r) {
    std::vector<int> out;
    int col = -1;
    for (int c = 0; c < r.columns.size(); ++c)
        if (r.columns[c].compare(QLatin1String("Nomer"), Qt::CaseInsensitive) == 0) col = c;
    if (col < 0) return out;
    for (const QVariantList& row : r.rows) out.push_back(row.value(col).toInt());
    return out;
}

std::vector<int> RowsWithCyrillic(db::Connection& conn, const QString& table, const QString& column) {
    // Program names only: the two tables and their text columns.
    static const QStringList allowed{QStringLiteral("Kanji.Meanings"), QStringLiteral("Kanji.Nick"),
                                     QStringLiteral("Tango.Meaning")};
    // Table and column names cannot be bound as parameters and go into the SQL text itself, so
    // only the listed pairs get that far. Any other pair gives an empty list without a query.
    if (!allowed.contains(table + QLatin1Char('.') + column)) return {};
    QStringList terms;
    QVariantList params;
    // SQLite's LIKE ignores case only for ASCII letters by default, so capitals need patterns of
    // their own: 66 terms, from %а% to %Я%, joined by or. A row that matches several of them is
    // still returned once.
    for (int i = 1; i <= 66; ++i) {
        terms << QStringLiteral("(%1 like ?)").arg(column);
        params << QStringLiteral("%") + CyrByNumber(i) + QStringLiteral("%");
    }
    db::Cursor c(conn, QStringLiteral("Select Nomer from %1 where %2 order by Nomer").arg(table, terms.join(QStringLiteral(" or "))),
                 params);
    std::vector<int> out;
    for (c.first(); !c.eof(); c.next()) out.push_back(c.fieldByName(QStringLiteral("Nomer")).asInteger());
    return out;
}

}  // namespace editor
