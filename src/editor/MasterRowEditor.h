#pragma once
// One row of a master table held for editing, as the editor windows bind
// their controls to it: values are read when the row becomes current, edits
// stay pending until post() writes them (only the changed columns, bound as
// parameters) or cancel() drops them. Table and column names come from the
// program, never from typed text; keys typed by the maintainer go through
// ParseRowNumber first.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace editor {

// A typed row number: digits only (blanks around allowed), at most maxDigits
// of them. Anything else is no number, so it never reaches a query.
std::optional<int> ParseRowNumber(const QString& text, int maxDigits = 5);

class MasterRowEditor {
public:
    MasterRowEditor(db::Connection& master, QString table, QString keyColumn);

    const QString& table() const { return m_table; }
    const QString& keyColumn() const { return m_key; }
    QStringList columns() const { return m_columns; }

    // Makes the row with this key current; a pending edit is posted first.
    // False (and the current row unchanged) when no row has the key.
    bool moveTo(qint64 key);
    // Re-reads the current row from the table, dropping nothing pending.
    void reload();
    bool hasRow() const { return m_hasRow; }
    qint64 key() const { return m_currentKey; }

    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    int integer(const QString& column) const { return value(column).toInt(); }
    // A pending edit; throws db::Error for a column the table does not have.
    void setValue(const QString& column, const QVariant& v);
    bool modified() const { return !m_pending.isEmpty(); }
    QVariantMap pending() const { return m_pending; }

    // Runs just before a post writes the row; may add pending values
    // (the date stamp of the word and kanji editors).
    std::function<void(MasterRowEditor&)> beforePost;

    // Writes the pending edits in one transaction. Nothing to write: no-op.
    void post();
    // Drops the pending edits: the controls show the stored row again.
    void cancel();

    // Appends a row with these values (the rest take the table's defaults),
    // makes it current and returns its key.
    qint64 insert(const QVariantMap& values);
    // Removes the current row; the row after it (by key) becomes current, or
    // the one before when it was the last; none when the table is empty.
    void remove();

private:
    void load(qint64 key);

    db::Connection& m_master;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    bool m_hasRow = false;
    qint64 m_currentKey = 0;
    QVariantMap m_row;
    QVariantMap m_pending;
};

}  // namespace editor
