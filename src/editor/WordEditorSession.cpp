/*
 * Steps through words of the master table Tango and records quality marks on them. A list query
 * supplies Nomer numbers that are kept in memory; a position moves along them while one row editor
 * holds the current word. For a database with a file the query runs in a worker thread on its own
 * connection, bounded by a row count and a time limit. Changes can stay pending in the row editor,
 * so they are posted before the list is replaced, before a new word is added and at either end of
 * the list.
 */
#include "editor/WordEditorSession.h"

#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

#include <QDateTime>

#include <algorithm>

#include <sqlite3.h>

#include <thread>

namespace editor {

// Compiles the text without running it. SQLite compiles only the first statement and points tail
// at the rest, so "Select 1;" passes, while "Select 1; Select 2" and even "Select 1; -- note" are
// refused.
bool IsSingleReadOnlyStatement(db::Connection& conn, const QString& sql, QString* why) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(conn.handle(), text.constData(), int(text.size()), &st, &tail);
    // Blank or comment-only text compiles with SQLITE_OK but yields no statement, hence the second
    // test.
    if (rc != SQLITE_OK || !st) {
        if (why) *why = rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(conn.handle())) : QStringLiteral("empty");
        sqlite3_finalize(st);
        return false;
    }
    const bool readOnly = sqlite3_stmt_readonly(st) != 0;
    sqlite3_finalize(st);
    const QString rest = tail ? QString::fromUtf8(tail).trimmed() : QString();
    if (!rest.isEmpty() && rest != QLatin1String(";")) {
        if (why) *why = QStringLiteral("more than one statement");
        return false;
    }
    if (!readOnly && why) *why = QStringLiteral("the statement changes data");
    return readOnly;
}

WordEditorSession::WordEditorSession(db::Connection& master, bool italianMaster)
    : m_master(master), m_italian(italianMaster), m_word(master, QStringLiteral("Tango"), QStringLiteral("Nomer")) {
    // datesOn is read at each post, so switching it affects the next row written. The hook
    // captures this, so the session must not change its address while the hook is in use.
    m_word.beforePost = [this](MasterRowEditor& row) {
        if (datesOn) row.setValue(QStringLiteral("Updated"), TodayAsNumber());
    };
}

QString WordEditorSession::DefaultListSql(bool italianMaster) {
    return italianMaster ? QStringLiteral("Select * from Tango where K2>0 and Utility=1 and Quality=3")
                         : QStringLiteral("Select * from Tango where Quality>8 order by Reading");
}

namespace {

// An empty error means success. Failures travel as text because an exception leaving the worker
// thread would end the program.
struct ListRun {
    std::vector<qint64> rows;
    QString error;
};

// The rows of the list query on a read-only connection of the worker's own:
// an endless (recursive) query never holds the window, and "Stop" or the
// time limit ends it through the progress handler.
ListRun runListQuery(db::Connection& conn, const QString& selectSql, const std::atomic<bool>& stop, size_t maxRows,
                     int timeLimitMs) {
    ListRun run;
    try {
        db::Statement st(conn, selectSql);
        const int col = st.columnIndex(QStringLiteral("Nomer"));
        if (col < 0) throw db::Error(QStringLiteral("The list has no Nomer column"));
        struct Watch {
            const std::atomic<bool>* stop;
            qint64 deadline;
            bool timedOut = false;
        } watch{&stop, QDateTime::currentMSecsSinceEpoch() + timeLimitMs};
        // SQLite calls this about every 2000 virtual machine steps, even while no row comes out; a
        // non-zero result interrupts the running step. The handler points at the local watch, so
        // both the normal and the error path must remove it before returning.
        sqlite3_progress_handler(
            conn.handle(), 2000,
            [](void* p) {
                auto* w = static_cast<Watch*>(p);
                if (QDateTime::currentMSecsSinceEpoch() > w->deadline) w->timedOut = true;
                return w->timedOut || w->stop->load() ? 1 : 0;
            },
            &watch);
        try {
            while (st.step()) {
                if (stop.load()) throw db::Error(QString());
                // Tested before the append: exactly maxRows rows are accepted, and one more
                // discards the whole list.
                if (run.rows.size() >= maxRows)
                    throw db::Error(QStringLiteral("The list has more than %1 rows").arg(maxRows));
                run.rows.push_back(st.columnInt64(col));
            }
        } catch (const db::Error&) {
            sqlite3_progress_handler(conn.handle(), 0, nullptr, nullptr);
            // A stop request is reported ahead of a timeout, and either replaces the message of
            // the interrupted step.
            if (stop.load()) throw db::Error(QStringLiteral("The list query was stopped"));
            if (watch.timedOut)
                throw db::Error(QStringLiteral("The list query ran longer than %1 s and was stopped").arg(timeLimitMs / 1000));
            throw;
        }
        sqlite3_progress_handler(conn.handle(), 0, nullptr, nullptr);
    } catch (const db::Error& e) {
        run.error = e.message().isEmpty() ? QStringLiteral("The list query failed") : e.message();
        run.rows.clear();
    }
    return run;
}

}  // namespace

// The old list and position stay in place until the query has succeeded; a refused or failed query
// throws before they are touched. Without a database file, wait is not called and only the row and
// time limits end the query.
void WordEditorSession::openList(const QString& selectSql, const ListWait& wait) {
    QString why;
    if (!IsSingleReadOnlyStatement(m_master, selectSql, &why))
        throw db::Error(QStringLiteral("The list must be one SELECT statement (%1)").arg(why));
    const char* name = m_master.handle() ? sqlite3_db_filename(m_master.handle(), "main") : nullptr;
    const QString file = name ? QString::fromUtf8(name) : QString();
    std::atomic<bool> stop{false}, finished{false};
    ListRun run;
    if (file.isEmpty()) {
        // A database without a file (held in memory) has no second connection.
        run = runListQuery(m_master, selectSql, stop, kMaxListRows, kListTimeLimitMs);
    } else {
        std::thread worker([&] {
            try {
                db::Connection conn({QStringLiteral("Database=") + file, QStringLiteral("ReadOnly=True")});
                conn.connect(false);
                run = runListQuery(conn, selectSql, stop, kMaxListRows, kListTimeLimitMs);
            } catch (const db::Error& e) {
                run.error = e.message();
            } catch (...) {
                run.error = QStringLiteral("The list query failed");
            }
            // Set after run is filled, on success and failure alike, so a waiting caller can tell
            // that the worker is done.
            finished.store(true);
        });
        if (wait) {
            try {
                wait(finished, stop);
            } catch (...) {
                // The worker uses this function's locals and must be joined before they go.
                // Setting stop first keeps the join from waiting for the full query.
                stop.store(true);
                worker.join();
                throw;
            }
        }
        worker.join();
    }
    if (!run.error.isEmpty()) throw db::Error(run.error);
    m_word.post();
    m_list = std::move(run.rows);
    m_pos = m_list.empty() ? -1 : 0;
    syncToList();
}

void WordEditorSession::syncToList() {
    // With an empty list the position is -1 and the row editor stays where it was.
    if (m_pos >= 0 && m_pos < int(m_list.size())) m_word.moveTo(m_list[size_t(m_pos)]);
}

void WordEditorSession::showFirstWord() {
    db::Statement st(m_master, QStringLiteral("Select min(Nomer) from Tango"));
    // min() over an empty table still returns one row, holding null.
    if (st.step() && !st.isNull(0)) m_word.moveTo(st.columnInt64(0));
}

bool WordEditorSession::next() {
    if (atEnd()) {
        // The last word's mark is written now rather than left pending: no
        // later move would write it, and closing the program would lose it.
        m_word.post();
        return false;
    }
    ++m_pos;
    syncToList();
    return true;
}

bool WordEditorSession::prior() {
    if (m_pos <= 0) {
        m_word.post();
        return false;
    }
    --m_pos;
    syncToList();
    return true;
}

// Leaves the list position alone: after a jump from list index 4, next() shows index 5.
bool WordEditorSession::goToText(const QString& text) {
    const std::optional<int> n = ParseRowNumber(text, 5);
    return n && m_word.moveTo(*n);
}

void WordEditorSession::mark(int button) {
    if (!m_word.hasRow()) return;
    const QString column = m_italian ? QStringLiteral("ItalianQuality") : QStringLiteral("Quality");
    // Must precede setValue: only a word whose mark was 0 counts as edited, so marking it again
    // adds nothing. The new mark is written by the move or post in next().
    if (m_word.integer(column) == 0) ++m_edited;
    m_word.setValue(column, button);
    next();
}

// Keeps the row in the table and flags it with Quality -1, posted at once.
void WordEditorSession::deleteWord() {
    if (!m_word.hasRow()) return;
    m_word.setValue(QStringLiteral("Quality"), -1);
    m_word.post();
    next();
}

int WordEditorSession::leftCount() {
    db::Statement st(m_master, QStringLiteral("Select Count(*) from Tango where Quality=0 and K2>0"));
    return st.step() ? st.columnInt(0) : 0;
}

NewWordResult WordEditorSession::addWord(const NewWordFields& fields) {
    m_word.post();
    NewWordResult r = WriteNewWord(m_master, fields, datesOn ? TodayAsNumber() : 0);
    if (r.written) {
        ++m_edited;
        m_word.moveTo(r.nomer);
    }
    return r;
}

// Colours are 0xAARRGGBB. Quality 0 and any unlisted value reach the default, where the meaning
// decides: "---" gives white, other text light blue.
QRgb WordQualityColour(int quality, const QString& meaning) {
    switch (quality) {
    case -1: return 0xFFFFD700;
    case 1: return 0xFFC0C0C0;
    case 2: return 0xFF808080;
    case 3: return 0xFF000000;
    case 4: return 0xFF0000FF;
    case 7: return 0xFFFF0000;
    case 8: return 0xFFFF6347;
    case 5: case 6: case 9: case 10: return 0xFF006400;
    default: return meaning == QLatin1String("---") ? 0xFFFFFFFF : 0xFF87CEEB;
    }
}

// Only a Quality of 1 to 3 with a real meaning is editable; anything else turns both panels red.
// Quality 2 with ItalianQuality 3 gives a white English and a black Italian panel.
ItalianPanels ItalianWordPanels(int quality, int italianQuality, const QString& meaning) {
    ItalianPanels p;
    if (quality >= 1 && quality <= 3 && meaning != QLatin1String("---")) {
        p.editable = true;
        p.english = 0xFFFFFFFF;
        p.italian = italianQuality == 1 ? 0xFFC0C0C0 : italianQuality == 2 ? 0xFF808080 : italianQuality == 3 ? 0xFF000000 : 0xFFFFFFFF;
    } else {
        p.english = p.italian = 0xFFFF0000;
    }
    return p;
}

QString IncrementedCounterText(const QString& text) {
    // The digit test comes first because toLongLong would also accept a sign or surrounding
    // spaces. "-5" comes back unchanged, "007" becomes "8", and a number too long for 64 bits is
    // returned as it was.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return text;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? QString::number(n + 1) : text;
}

}  // namespace editor
