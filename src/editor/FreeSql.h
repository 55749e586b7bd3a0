#pragma once
// The free SQL lines of the word editor. A read-only statement shows its
// rows; a statement that changes data runs inside a transaction that stays
// open until the maintainer keeps or drops the change, and the panel first
// says plainly what it changed (which tables, how many rows). One statement
// per line; a text with several is refused.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

struct FreeSqlResult {
    bool ok = false;
    QString error;             // SQLite's message, or why the text was refused
    bool readOnly = true;
    QStringList columns;
    std::vector<QVariantList> rows;
    bool truncated = false;    // more rows than the grid shows
    int changedRows = 0;       // a change: rows inserted, updated or deleted
    QStringList changedTables; // a change: the tables it wrote, or created or dropped
    bool pending = false;      // a change waits for keep() or drop()
    QString summary;           // one sentence for the panel
};

// Called on the window's thread while a statement runs on a worker: returns
// once finished is set; setting stop ends the statement at once. The
// connection is the worker's until then.
using FreeSqlWait = std::function<void(const std::atomic<bool>& finished, std::atomic<bool>& stop)>;

class FreeSqlSession {
public:
    // A statement still running after timeLimitMs is stopped with a message.
    explicit FreeSqlSession(db::Connection& conn, int maxRows = 5000, int timeLimitMs = 30000);
    ~FreeSqlSession();  // an undecided change is dropped

    // With a wait, the statement's rows are stepped on a worker thread and
    // the caller's thread stays free to answer (and to stop it).
    FreeSqlResult run(const QString& sql, const FreeSqlWait& wait = {});
    bool hasPendingChange() const { return m_pending; }
    // Commits the pending change; the reason when it was not written (a busy
    // database keeps it pending, to be kept again or dropped).
    QString keep();
    QString drop();  // rolls it back; SQLite's reason when that failed

private:
    db::Connection& m_conn;
    int m_maxRows;
    int m_timeLimitMs;
    bool m_pending = false;
};

// The Nomer column of a result as numbers (the "Outside" lines send them to
// the main window); empty when there is no such column.
std::vector<int> NomerValues(const FreeSqlResult& r);

// "Unwanted cyr": rows of table (Kanji or Tango) whose column holds a
// Cyrillic letter, by Nomer.
std::vector<int> RowsWithCyrillic(db::Connection& conn, const QString& table, const QString& column);

}  // namespace editor
