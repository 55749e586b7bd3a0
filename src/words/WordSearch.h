#pragma once
// The word search from the typed texts to the found-word list, in one call
// (WordSearcher), and the same on a search thread that drops a search made
// stale by a newer one (WordSearchRunner).

#include "words/FoundWords.h"
#include "words/WordHistory.h"
#include "words/WordIndex.h"
#include "words/WordQuery.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace db {
class Connection;
class Cursor;
}

namespace words {

struct WordSearchInput {
    QString reading;   // the Reading box
    QString meaning;   // the Meaning box
    ScopeOptions scope;
    BoxState box;              // the Kanji => Words box
    bool jointButton = false;  // "&&": box and boxes together
    bool priorityKR = false;   // the box goes first when both are given
    bool russianEdition = false;
    bool russianData = false;
    // The master's word table in use (the Italian master's words): its
    // Russian column is searched, and an empty one shows the Meaning.
    bool masterWords = false;
    int interfaceLanguage = 1;
    // "Search for words and kanji in one go": the kanji search runs on the
    // same reading and meaning after the word search.
    bool jointKanji = false;
    // The kanji search scope in force (the condition on Utility the kanji
    // panel's own search adds; program text, never typed) and its "search
    // outside the scope when nothing is found".
    QString kanjiScopeClause = QStringLiteral("Utility>0");
    bool kanjiSearchOutsideScope = false;
    // The word half of a joint search started by the kanji panel (or its
    // nothing-found panel): the texts are the ones handed over, the Kanji =>
    // Words box takes no part and no kanji search follows.
    bool fromKanjiPanel = false;
    // The maintainers' editor mode is on (a master database was found).
    bool editorMode = false;
    // The meaning's first letter is Cyrillic (the panel's letter check).
    bool meaningIsCyrillic = false;
    // The table the box's search reads: "Tango", or "Imena" when the entry
    // lists the names of a master database (program text, never typed).
    QString tableName = QStringLiteral("Tango");
};

struct WordSearchOutcome {
    enum class Kind { Found, NothingFound, InvalidReading, InvalidMeaning, ReadingHoldsKanji, Failed, Cancelled };
    Kind kind = Kind::NothingFound;
    QString message;
    int analysisState = 0;  // an invalid reading's error, or 20 for the meaning
    FoundWords words;
    WordQuery query;
    QString sql;              // the SQL form of what ran (for the panel's refresh and for tests)
    bool positionSearch = false;
    FillContext fill;
    bool jointKanjiRan = false;    // the kanji half of a joint search ran
    std::vector<int> jointKanji;   // the kanji it found
    bool jointKanjiOutsideScope = false;  // ... outside the scope, finding none inside
};

// Whether the search goes to the Kanji => Words box's position search: the
// box alone, the "&&" button, or the box first when both are given.
bool GoesToPositionSearch(const WordSearchInput& in);

// The history element a search by these inputs makes; false when it makes
// none (a box search with kana in it, which the history could not re-run).
bool HistoryElementFor(const WordSearchInput& in, SQHType& q);

// One row of table Tango as the found-word list holds it.
WQType RowFromCursor(const db::Cursor& c, bool russian);
// The main row of a sub-row (MN 200), read from table Tango by its number,
// for the fills that find sub-rows through SQL. False when there is no such
// row, or the table is the master's, which has no sub-rows.
bool TangoMainRow(db::Connection& conn, int nomer, bool russian, WQType& out);

// Where the rows come from. The master's Tango has no Section, Anchor, MN,
// Hyphens, Yo or UC; it has both meaning columns and the editing mark
// Quality, which the list keeps in Anchor (and colours the meaning by).
struct RowSource {
    bool master = false;
    bool russianColumn = false;    // master: search and show Russian
    bool meaningFallback = false;  // master: an empty Russian gives way to Meaning
    bool qualityAsAnchor = true;   // off while "All names" runs
    QString meaningColumn() const { return russianColumn ? QStringLiteral("Russian") : QStringLiteral("Meaning"); }
};
RowSource RowSourceFor(const WordSearchInput& in);
WQType RowFromMasterCursor(const db::Cursor& c, const RowSource& src);

// The master keeps no Unfolded table: radical mode reads the edition's,
// attached beside it (AttachRadicalData). The table the connection answers
// radical mode from; "Unfolded" when neither has one, so the search fails
// as it should.
QString UnfoldedSource(db::Connection& conn);

// What a failed search says: the Kanji => Words search its own text; the
// reading and meaning search another when the failure rolled a
// transaction back.
QString SearchFailureMessage(bool positionSearch, bool inTransaction, int interfaceLanguage);
// After a failed search: a transaction the failure left open goes back.
// True when one was open (the message says so).
bool RollBackAfterFailure(db::Connection& conn);

// Which form answers.
enum class SearchForm { Sql, Index };

class WordSearcher {
public:
    // index may be null or unloaded: the SQL form answers then.
    WordSearcher(db::Connection& conn, const WordIndex* index) : m_conn(conn), m_index(index) {}
    // firstPage, when set, gets a list whose first page alone is in place
    // (FoundWords::firstPageOnly) as soon as that page is known, when the
    // list is longer than a page; run still returns the whole list. That
    // first list is handed over (it may be moved on).
    WordSearchOutcome run(const WordSearchInput& in, const std::atomic<bool>* cancel = nullptr,
                          const std::function<void(WordSearchOutcome&&)>& firstPage = {}) const;
    // The kanji half of a joint search: the kanji with the typed reading and
    // meaning. A reading typed in kana goes to the kanji search as it is.
    std::vector<int> jointKanji(const WordSearchInput& in, bool* outsideScope = nullptr) const;
    // The rows of a finished query in the chosen form (used by run and the tests).
    // The master is read by SQL only (the index holds the edition's columns).
    std::vector<WQType> rows(const WordQuery& q, const PositionPlan* plan, SearchForm form,
                             const std::atomic<bool>* cancel = nullptr, const RowSource& src = {},
                             bool light = false) const;

private:
    // Whether the index reads the rows of this query (the SQL form does otherwise).
    bool indexAnswers(const PositionPlan* plan) const;
    db::Connection& m_conn;
    const WordIndex* m_index;
};

// A search thread with its own connection and index. submit() replaces any
// search not yet finished; only the newest one reports, through done, on
// the thread of the receiver.
class WordSearchRunner : public QObject {
    Q_OBJECT
public:
    // radicalDataPath: the edition file beside a master (empty otherwise).
    explicit WordSearchRunner(QString databasePath, bool russianData, QObject* parent = nullptr,
                              QString radicalDataPath = QString());
    ~WordSearchRunner() override;
    // Returns the search's number.
    quint64 submit(const WordSearchInput& in);
    quint64 latest() const { return m_generation.load(); }
    bool useIndex = true;

Q_SIGNALS:
    // A long list's first page, before done brings the whole list.
    void firstPage(quint64 generation, const words::WordSearchOutcome& outcome);
    void done(quint64 generation, const words::WordSearchOutcome& outcome);

private:
    void loop();
    QString m_path;
    bool m_russianData;
    QString m_radicalDataPath;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<WordSearchInput> m_pending;
    std::atomic<quint64> m_generation{0};
    std::atomic<bool> m_cancel{false};
    bool m_quit = false;
};

}  // namespace words

Q_DECLARE_METATYPE(words::WordSearchOutcome)
