/*
 * Edits one table of a SQLite database a row at a time. The current row is kept as its stored
 * values plus a separate map of pending changes; reads look in the pending map first, and posting
 * writes just the changed columns, then loads the row again. Moving to another row or inserting
 * one posts pending changes first, whereas cancelling or deleting drops them.
 */
#include "editor/MasterRowEditor.h"

#include "platform/db/Database.h"

namespace editor {

namespace {

// Table and column names cannot be bound as parameters, so they go into the SQL text as quoted
// identifiers, with inner quotes doubled: a"b becomes "a""b".
QString quoted(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

// Accepts plain digits with outer blanks trimmed: " 042 " gives 42, while "-4" and "4 2" give
// nothing. A maxDigits of 9 or less keeps the result within an int.
std::optional<int> ParseRowNumber(const QString& text, int maxDigits) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > maxDigits) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

MasterRowEditor::MasterRowEditor(db::Connection& master, QString table, QString keyColumn)
    : m_master(master), m_table(std::move(table)), m_key(std::move(keyColumn)) {
    db::Statement info(m_master, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_table)));
    while (info.step()) m_columns << info.columnText(1);
    if (m_columns.isEmpty()) throw db::Error(QStringLiteral("The master database has no table %1").arg(m_table));
}

QVariant MasterRowEditor::value(const QString& column) const {
    for (auto* map : {&m_pending, &m_row}) {
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    }
    return QVariant();
}

void MasterRowEditor::setValue(const QString& column, const QVariant& v) {
    for (const QString& c : std::as_const(m_columns)) {
        if (c.compare(column, Qt::CaseInsensitive) != 0) continue;
        if (c == m_key) throw db::Error(QStringLiteral("The key column %1 is not edited").arg(c));
        if (!m_hasRow) throw db::Error(QStringLiteral("No row of %1 is current").arg(m_table));
        // Setting what is stored is no edit; an empty text stands for NULL.
        const QVariant old = m_row.value(c);
        // Compared as text, so 5 over a stored "5" is no change. Returning to the stored value
        // also removes an earlier pending edit. The table's own spelling of the column is the map
        // key, so two spellings cannot make two entries.
        if (old.toString() == v.toString() && (old.isNull() == v.isNull() || old.toString().isEmpty()))
            m_pending.remove(c);
        else
            m_pending.insert(c, v);
        return;
    }
    throw db::Error(QStringLiteral("Table %1 has no column %2").arg(m_table, column));
}

void MasterRowEditor::load(qint64 key) {
    db::Statement st(m_master,
                     QStringLiteral("Select * from %1 where %2=?").arg(quoted(m_table), quoted(m_key)));
    st.bind(1, key);
    // A missing key leaves the previous row and its pending edits as they were.
    if (!st.step()) return;
    m_row.clear();
    for (int i = 0; i < st.columnCount(); ++i) m_row.insert(st.columnName(i), st.columnValue(i));
    m_pending.clear();
    m_hasRow = true;
    m_currentKey = key;
}

bool MasterRowEditor::moveTo(qint64 key) {
    // Probed before posting, so that a key without a row neither writes the pending edits nor
    // leaves the current row.
    db::Statement probe(m_master,
                        QStringLiteral("Select 1 from %1 where %2=?").arg(quoted(m_table), quoted(m_key)));
    probe.bind(1, key);
    if (!probe.step()) return false;
    post();
    load(key);
    return true;
}

void MasterRowEditor::reload() {
    if (m_hasRow) {
        // load() empties the pending map, so the edits are set aside and laid over the fresh
        // values.
        const QVariantMap keep = m_pending;
        load(m_currentKey);
        m_pending = keep;
    }
}

void MasterRowEditor::post() {
    if (!m_hasRow) return;
    // The hook may change or undo pending values, so emptiness is tested again after it.
    if (beforePost && !m_pending.isEmpty()) beforePost(*this);
    if (m_pending.isEmpty()) return;
    QStringList sets;
    QVariantList values;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral("=?");
        values << it.value();
    }
    db::Transaction tx(m_master);
    db::Statement st(m_master, QStringLiteral("Update %1 set %2 where %3=?")
                                   .arg(quoted(m_table), sets.join(QLatin1Char(',')), quoted(m_key)));
    // Parameters count from 1 in the order of the set list; with two changed columns the key is
    // parameter 3.
    int i = 1;
    for (const QVariant& v : std::as_const(values)) st.bind(i++, v);
    st.bind(i, m_currentKey);
    st.run();
    tx.commit();
    load(m_currentKey);
}

void MasterRowEditor::cancel() { m_pending.clear(); }

qint64 MasterRowEditor::insert(const QVariantMap& values) {
    // Must come first: the load() at the end would discard edits of the row being left.
    post();
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        bool known = false;
        for (const QString& c : std::as_const(m_columns)) known = known || c.compare(it.key(), Qt::CaseInsensitive) == 0;
        if (!known) throw db::Error(QStringLiteral("Table %1 has no column %2").arg(m_table, it.key()));
        cols << quoted(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    db::Transaction tx(m_master);
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("Insert into %1 default values").arg(quoted(m_table))
                            : QStringLiteral("Insert into %1 (%2) values (%3)")
                                  .arg(quoted(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    db::Statement st(m_master, sql);
    for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
    st.run();
    // The key is the rowid alias of every master table the editors open.
    const qint64 key = values.contains(m_key) ? values.value(m_key).toLongLong() : m_master.lastInsertRowId();
    tx.commit();
    load(key);
    return key;
}

void MasterRowEditor::remove() {
    if (!m_hasRow) return;
    const qint64 gone = m_currentKey;
    {
        db::Transaction tx(m_master);
        db::Statement del(m_master, QStringLiteral("Delete from %1 where %2=?").arg(quoted(m_table), quoted(m_key)));
        del.bind(1, gone);
        del.run();
        tx.commit();
    }
    m_pending.clear();
    m_hasRow = false;
    m_row.clear();
    // The next higher key is tried first, then the next lower: with keys 3, 5 and 8, deleting 5
    // loads 8, and deleting 8 loads 5. In an emptied table no row is current.
    for (const char* sql : {"Select %2 from %1 where %2>? order by %2 limit 1",
                            "Select %2 from %1 where %2<? order by %2 desc limit 1"}) {
        db::Statement st(m_master, QString::fromLatin1(sql).arg(quoted(m_table), quoted(m_key)));
        st.bind(1, gone);
        if (st.step()) {
            load(st.columnInt64(0));
            return;
        }
    }
}

}  // namespace editor
