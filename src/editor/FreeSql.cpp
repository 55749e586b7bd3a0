#include "editor/FreeSql.h"

#include "data/ProgramState.h"
#include "editor/EditorText.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <cstring>
#include <set>

namespace editor {

namespace {

struct WriteTargets {
    std::set<QString> tables;
};

int collectWrites(void* data, int action, const char* a, const char*, const char*, const char*) {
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
        if (a && std::strncmp(a, "sqlite_", 7) != 0) t->tables.insert(QString::fromUtf8(a));
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

}  // namespace

FreeSqlSession::FreeSqlSession(db::Connection& conn, int maxRows) : m_conn(conn), m_maxRows(maxRows) {}

FreeSqlSession::~FreeSqlSession() {
    if (m_pending) {
        try {
            drop();
        } catch (const db::Error&) {
        }
    }
}

FreeSqlResult FreeSqlSession::run(const QString& sql) {
    FreeSqlResult r;
    if (m_pending) {
        r.error = Tr3(QStringLiteral("Сначала сохраните или отмените предыдущее изменение."),
                      QStringLiteral("Keep or drop the previous change first."));
        return r;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3* h = m_conn.handle();
    if (!h) {
        r.error = QStringLiteral("The database is not open");
        return r;
    }
    WriteTargets targets;
    sqlite3_set_authorizer(h, collectWrites, &targets);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, &tail);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    if (rc != SQLITE_OK || !st) {
        r.error = rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("No statement");
        sqlite3_finalize(st);
        return r;
    }
    const QString rest = tail ? QString::fromUtf8(tail).trimmed() : QString();
    if (!rest.isEmpty() && rest != QLatin1String(";")) {
        sqlite3_finalize(st);
        r.error = Tr3(QStringLiteral("Одна строка — одна команда SQL."), QStringLiteral("One SQL statement per line."));
        return r;
    }
    r.readOnly = sqlite3_stmt_readonly(st) != 0;
    // A statement of its own transaction (BEGIN, COMMIT ...) would take the
    // decision away from the panel.
    const QString head = QString::fromUtf8(sqlite3_sql(st)).trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (QStringList{QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("END"), QStringLiteral("ROLLBACK"),
                    QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("ATTACH"),
                    QStringLiteral("DETACH"), QStringLiteral("VACUUM")}
            .contains(head)) {
        sqlite3_finalize(st);
        r.error = Tr3(QStringLiteral("Эта команда здесь не выполняется."), QStringLiteral("This statement is not run here."));
        return r;
    }
    const bool opened = !r.readOnly;
    if (opened) m_conn.beginTransaction();
    const qint64 before = sqlite3_total_changes64(h);
    const int cols = sqlite3_column_count(st);
    for (int c = 0; c < cols; ++c) r.columns << QString::fromUtf8(sqlite3_column_name(st, c));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        if (int(r.rows.size()) >= m_maxRows) {
            r.truncated = true;
            continue;
        }
        QVariantList row;
        for (int c = 0; c < cols; ++c) {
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
    sqlite3_finalize(st);
    if (step != SQLITE_DONE) {
        r.error = QString::fromUtf8(sqlite3_errmsg(h));
        r.rows.clear();
        if (opened) m_conn.rollback();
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

void FreeSqlSession::keep() {
    if (!m_pending) return;
    m_pending = false;
    m_conn.commit();
}

void FreeSqlSession::drop() {
    if (!m_pending) return;
    m_pending = false;
    m_conn.rollback();
}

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
    if (!allowed.contains(table + QLatin1Char('.') + column)) return {};
    QStringList terms;
    QVariantList params;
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
