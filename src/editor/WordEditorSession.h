#pragma once
// The word editor's data side: a list of master Tango words walked one at a
// time, the current word held in a MasterRowEditor, the editing marks, the
// free records and the counters of the window.

#include "editor/MasterRowEditor.h"
#include "editor/NewWordInput.h"

#include <QRgb>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace editor {

class WordEditorSession {
public:
    WordEditorSession(db::Connection& master, bool italianMaster);

    static QString DefaultListSql(bool italianMaster);
    // A list query is stopped past these: more rows than the word table
    // could ever hold many times over, or a minute of work.
    static constexpr size_t kMaxListRows = 2'000'000;
    static constexpr int kListTimeLimitMs = 60'000;

    MasterRowEditor& word() { return m_word; }
    const MasterRowEditor& word() const { return m_word; }

    // Replaces the list by the rows of a maintainer's SELECT, which must give
    // a Nomer column; the walk starts at its first word. On an error (not a
    // single read-only statement, no Nomer, rejected by SQLite) the old list
    // stays and the db::Error is thrown.
    // The query runs on a worker thread with a connection of its own; `wait`
    // (the window's "Stop" box) runs meanwhile and may set `stop`, which ends
    // the query at once. Without it the call waits for the query.
    using ListWait = std::function<void(const std::atomic<bool>& finished, std::atomic<bool>& stop)>;
    void openList(const QString& selectSql, const ListWait& wait = {});
    int listSize() const { return int(m_list.size()); }
    // Without a list: the word table's first row (the lowest number).
    void showFirstWord();
    int listPosition() const { return m_pos; }  // -1 when the list is empty
    bool atEnd() const { return m_pos + 1 >= int(m_list.size()); }
    bool next();
    bool prior();

    // "Go to": the typed number of a word; only a number of up to five digits
    // is looked for. False when the text is no such number or no word has it.
    bool goToText(const QString& text);

    // The editing buttons 1, 2, 3, 4, 7, 8: mark the word (Quality, or
    // ItalianQuality in the Italian master), count it when it had no mark,
    // write it and go on to the next listed word. At the end of the list the
    // mark is written all the same.
    void mark(int button);
    // "Delete": the word becomes a free record (Quality -1) and the walk goes on.
    void deleteWord();

    int editedCount() const { return m_edited; }
    // Unchecked words: Quality 0 with at least two kanji.
    int leftCount();

    bool datesOn = true;  // "Dates": the date stamp on every post

    NewWordResult addWord(const NewWordFields& fields);

private:
    void syncToList();

    db::Connection& m_master;
    bool m_italian;
    MasterRowEditor m_word;
    std::vector<qint64> m_list;
    int m_pos = -1;
    int m_edited = 0;
};

// The colour behind the meaning memos of a word in the Russian master
// (first rule that matches; "---" marks a meaning not yet written).
QRgb WordQualityColour(int quality, const QString& meaning);
// The Italian master: whether the translation may be edited, and the
// colours of the English and the Italian panels.
struct ItalianPanels {
    bool editable = false;
    QRgb english = 0;
    QRgb italian = 0;
};
ItalianPanels ItalianWordPanels(int quality, int italianQuality, const QString& meaning);

// Whether a statement text is one read-only statement (a SELECT and the
// like); the maintainer's lists and the grid of the free SQL lines must not
// change data unseen.
bool IsSingleReadOnlyStatement(db::Connection& conn, const QString& sql, QString* why = nullptr);

// The "Edited:" counter after one more word: a text of digits goes up by
// one; any other text (typed by the maintainer) stays as it is.
QString IncrementedCounterText(const QString& text);

}  // namespace editor
