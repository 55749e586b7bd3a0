/*
 * Carries a word search from the typed input to the ranked list, on a thread of its own. The
 * runner holds one waiting request; its loop owns the connection and the index and lends both to a
 * searcher for each request. The searcher checks the texts, builds the query, fetches rows from
 * the index or by SQL, ranks them and may hand out a first page early. A generation number per
 * request and a shared cancel flag keep the results of a replaced search from being shown. Results
 * reach the runner object's thread through queued calls.
 */
#include "words/WordSearch.h"

#include "data/DataModule.h"
#include "data/FreedMemory.h"
#include "platform/db/Database.h"
#include "search/KanjiQuery.h"
#include "search/ReadingInput.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "words/ForChunks.h"
#include "words/PanelChecks.h"
#include "words/WordPage.h"

#include <QFile>
#include <QMetaObject>

namespace words {

// Reads a row in the edition's layout. The caller has to make sure that the Russian column exists
// before passing russian as true; UC is the one column tested for here.
WQType RowFromCursor(const db::Cursor& c, bool russian) {
    WQType w;
    w.Section = c.fieldByName(QStringLiteral("Section")).asInteger();
    w.Nomer = c.fieldByName(QStringLiteral("Nomer")).asInteger();
    for (int k = 0; k < 4; ++k) w.K[size_t(k)] = c.fieldByName(QStringLiteral("K%1").arg(k + 1)).asInteger();
    w.Kana = c.fieldByName(QStringLiteral("Kana")).asString();
    w.Reading = c.fieldByName(QStringLiteral("Reading")).asString();
    w.Meaning = ConvertDoubledQuotes(c.fieldByName(russian ? QStringLiteral("Russian") : QStringLiteral("Meaning")).asString(), false);
    w.Hyphens = c.fieldByName(QStringLiteral("Hyphens")).asString();
    w.Yo = c.fieldByName(QStringLiteral("Yo")).asString();
    if (c.hasField(QStringLiteral("UC"))) w.UC = c.fieldByName(QStringLiteral("UC")).asString();
    w.Utility = c.fieldByName(QStringLiteral("Utility")).asInteger();
    w.Anchor = c.fieldByName(QStringLiteral("Anchor")).asInteger();
    w.MN = c.fieldByName(QStringLiteral("MN")).asInteger();
    return w;
}

// Returns false and leaves out untouched when the number is not found or the table has a Quality
// column, as the master's rows do. If the Russian column is absent, Meaning is read instead.
bool TangoMainRow(db::Connection& conn, int nomer, bool russian, WQType& out) {
    db::Cursor c(conn, QStringLiteral("Select * from Tango where Nomer=?"), {nomer});
    if (c.isEmpty() || c.hasField(QStringLiteral("Quality"))) return false;
    out = RowFromCursor(c, russian && c.hasField(QStringLiteral("Russian")));
    return true;
}

bool GoesToPositionSearch(const WordSearchInput& in) {
    if (in.fromKanjiPanel) return false;
    // jointButton leads to the position search even with an empty box. Otherwise the box must be
    // filled, and either both texts are blank or priorityKR lets the box win over them.
    const bool boxSpecified = in.box.isSpecified();
    return (NormalizeLongVowels(in.reading.trimmed()).isEmpty() && in.meaning.trimmed().isEmpty() && boxSpecified) ||
           in.jointButton || (boxSpecified && in.priorityKR);
}

// q is reset first, so it holds no old data after a false result. False means that the box holds
// kana which this element does not keep.
bool HistoryElementFor(const WordSearchInput& in, SQHType& q) {
    q = SQHType();
    if (!GoesToPositionSearch(in)) {
        // Kept as searched, so that "Water" after "water" counts as a repeat.
        q.Reading = NormalizeLongVowels(in.reading.trimmed());
        q.Meaning = LowerCaseCyr(in.meaning.trimmed());
        return true;
    }
    const BoxState& b = in.box;
    q.TheMode = b.mode == BoxMode::Tails ? 1 : b.mode == BoxMode::Free ? 2 : 0;
    if (b.radicalMode) {
        q.R = b.radicals;
    } else {
        // The plan is built just to learn whether kana would take part in the search. In free
        // order the plan drops the kana, so such a box can still be kept.
        if (!BuildPositionPlan(b).allKana.isEmpty()) return false;
        q.K = b.kanji;
        // In this branch R holds no radicals, so its last element is free to carry the tail
        // length.
        if (q.TheMode == 1 && b.tailLength > 0) q.R[3][3] = b.tailLength;
    }
    // Joined with the boxes, the element keeps their texts too.
    if (in.jointButton) {
        q.Reading = in.reading.trimmed();
        q.Meaning = in.meaning.trimmed();
    }
    return true;
}

// Without a master database the defaults of RowSource apply. masterWords reads Russian with
// Meaning as the fallback, while russianData alone leaves an empty Russian text empty.
RowSource RowSourceFor(const WordSearchInput& in) {
    RowSource s;
    s.master = in.scope.masterDatabase;
    if (!s.master) return s;
    s.russianColumn = in.russianData || in.masterWords;
    s.meaningFallback = in.masterWords;
    s.qualityAsAnchor = !in.scope.allNamesSearch;
    return s;
}

// Section is fixed at 1, and Hyphens, Yo, UC and MN keep their defaults, as nothing is read for
// them here.
WQType RowFromMasterCursor(const db::Cursor& c, const RowSource& src) {
    WQType w;
    w.Section = 1;
    w.Nomer = c.fieldByName(QStringLiteral("Nomer")).asInteger();
    for (int k = 0; k < 4; ++k) w.K[size_t(k)] = c.fieldByName(QStringLiteral("K%1").arg(k + 1)).asInteger();
    w.Kana = c.fieldByName(QStringLiteral("Kana")).asString();
    w.Reading = c.fieldByName(QStringLiteral("Reading")).asString();
    if (src.russianColumn) {
        // The master keeps its capitals and ё in the text itself.
        w.Meaning = c.fieldByName(QStringLiteral("Russian")).asString();
        if (w.Meaning.isEmpty() && src.meaningFallback)
            w.Meaning = ConvertDoubledQuotes(c.fieldByName(QStringLiteral("Meaning")).asString(), false);
    } else {
        w.Meaning = ConvertDoubledQuotes(c.fieldByName(QStringLiteral("Meaning")).asString(), false);
    }
    // The names table need not keep a commonness group.
    if (c.hasField(QStringLiteral("Utility"))) w.Utility = c.fieldByName(QStringLiteral("Utility")).asInteger();
    if (src.qualityAsAnchor) w.Anchor = c.fieldByName(QStringLiteral("Quality")).asInteger();
    return w;
}

// Looks in the open database first, then in an attached one named edition. The attachment is
// checked before its sqlite_master is read, since naming an unattached database is an SQL error.
// If neither has the table, the plain name is returned and the radical query fails on it.
QString UnfoldedSource(db::Connection& conn) {
    const QString own = QStringLiteral("Unfolded");
    if (conn.tableExists(own)) return own;
    db::Cursor c(conn, QStringLiteral("Select 1 from pragma_database_list where name='edition'"));
    if (c.isEmpty()) return own;
    db::Cursor t(conn, QStringLiteral("Select 1 from edition.sqlite_master where type='table' and name='Unfolded'"));
    return t.isEmpty() ? own : QStringLiteral("edition.Unfolded");
}

namespace {
// The meaning as ConvertDoubledQuotes gives it. A text without doubled
// quotes only loses its backslashes: they go byte by byte before the text
// becomes a QString ('\\' is never part of a longer UTF-8 sequence).
QString MeaningFromIndex(const WordIndex& x, int r) {
    const std::string_view v = x.text(r, Col::Meaning);
    if (KeepBackslashes || v.find("''") != std::string_view::npos)
        return ConvertDoubledQuotes(x.qtext(r, Col::Meaning), false);
    // Rows are made on several threads at once, so each thread has its own buffer, reused from row
    // to row. Dropping backslashes never lengthens the text, so the size of v is enough.
    thread_local std::string plain;
    plain.resize(v.size());
    char* out = plain.data();
    for (const char ch : v) {
        *out = ch;
        // Each byte is written, but the pointer stays put after a backslash, so the next byte
        // overwrites it: "a\b" ends as "ab".
        out += ch != '\\';
    }
    return QString::fromUtf8(plain.data(), qsizetype(out - plain.data()));
}

// The columns the filters and ranks do not read; a light row waits for them.
void CompleteRow(const WordIndex& x, int r, WQType& w) {
    w.Hyphens = x.hyphens(r);
    w.Yo = x.qtext(r, Col::Yo);
    w.UC = x.uc(r);
}

// Rows of a long list are made on a few threads.
constexpr size_t kRowsPerThread = 4096;

void CompleteRows(const WordIndex& x, std::vector<WQType>& rows) {
    ForChunks(rows.size(), kRowsPerThread, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // Rows are looked up by Nomer, since after ranking their places need not match the
            // index. A number the index lacks leaves its row as it is. The chunks cover separate
            // rows, so the threads need no lock.
            const int r = x.rowOfNomer(rows[i].Nomer);
            if (r >= 0) CompleteRow(x, r, rows[i]);
        }
    });
}

// A light row lacks Hyphens, Yo and UC and has to pass through CompleteRow before it is handed
// out.
WQType RowFromIndex(const WordIndex& x, int r, bool light = false) {
    WQType w;
    w.Section = x.intValue(r, Col::Section);
    w.Nomer = x.intValue(r, Col::Nomer);
    for (int k = 0; k < 4; ++k) w.K[size_t(k)] = x.intValue(r, Col(int(Col::K1) + k));
    w.Kana = x.qtext(r, Col::Kana);
    w.Reading = x.qtext(r, Col::Reading);
    w.Meaning = MeaningFromIndex(x, r);
    if (!light) CompleteRow(x, r, w);
    w.Utility = x.intValue(r, Col::Utility);
    w.Anchor = x.intValue(r, Col::Anchor);
    w.MN = x.intValue(r, Col::MN);
    return w;
}

QString MeaningColumnFor(bool russianData) {
    return russianData ? QStringLiteral("Russian") : QStringLiteral("Meaning");
}
}  // namespace

// Chooses among three sources: a master database is read by SQL in its own layout, the index
// answers when it is asked for and able to, and other cases go by SQL on the edition. A cancelled
// call can return part of the list, so the caller has to test the flag before using it.
std::vector<WQType> WordSearcher::rows(const WordQuery& q, const PositionPlan* plan, SearchForm form,
                                       const std::atomic<bool>* cancel, const RowSource& src, bool light) const {
    std::vector<WQType> out;
    if (src.master) {
        QVariantList params;
        const QString mc = src.meaningColumn();
        db::Cursor c(m_conn, plan ? PositionSql(*plan, q, mc, params) : q.sql(mc, params), params);
        for (c.first(); !c.eof(); c.next()) {
            if (cancel && cancel->load()) break;
            out.push_back(RowFromMasterCursor(c, src));
        }
        return out;
    }
    if (form == SearchForm::Index && indexAnswers(plan)) {
        // where() knows nothing of the plan, so the plan's conditions must already be in q.base.
        const std::vector<int> found = m_index->search(q.where(), q.order, cancel);
        out.resize(found.size());
        const bool keepBackslashes = KeepBackslashes;  // a per-thread setting
        ForChunks(found.size(), kRowsPerThread, [&](size_t from, size_t to) {
            // A worker thread starts with its own value of this setting. Without the copy,
            // MeaningFromIndex could treat backslashes differently from one chunk to the next.
            KeepBackslashes = keepBackslashes;
            for (size_t i = from; i < to; ++i) out[i] = RowFromIndex(*m_index, found[i], light);
        });
        return out;
    }
    // A query with limit 0 returns no rows but still tells the columns. tableExists comes first,
    // since the query would fail on a missing table.
    const bool russian = m_conn.tableExists(QStringLiteral("Tango")) &&
                         db::Cursor(m_conn, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
    const QString mc = MeaningColumnFor(russian);
    QVariantList params;
    const QString sql = plan ? PositionSql(*plan, q, mc, params) : q.sql(mc, params);
    db::Cursor c(m_conn, sql, params);
    for (c.first(); !c.eof(); c.next()) out.push_back(RowFromCursor(c, russian));
    return out;
}

// A plan with radical subqueries or with a table other than Tango has to go to SQL. A null plan is
// a reading or meaning search, which the index can answer once loaded.
bool WordSearcher::indexAnswers(const PositionPlan* plan) const {
    return m_index && m_index->loaded() && !(plan && (!plan->radicalLines.isEmpty() || plan->table != QLatin1String("Tango")));
}

// firstPage is called on the calling thread, at most once and before the return. An early return
// leaves in o the kind that explains it, and standard exceptions raised inside become
// Kind::Failed.
WordSearchOutcome WordSearcher::run(const WordSearchInput& in, const std::atomic<bool>* cancel,
                                    const std::function<void(WordSearchOutcome&&)>& firstPage) const {
    WordSearchOutcome o;
    // Declared outside the try block so that the handler can tell which kind of search failed.
    bool toPosition = false;
    try {
        const QString reading = NormalizeLongVowels(in.reading.trimmed());
        const QString meaning = LowerCaseCyr(in.meaning);
        toPosition = GoesToPositionSearch(in);
        search::ReadingPatterns patterns;
        search::ReadingCheck check;
        // The reading is checked even when the box decides the search, so an invalid one stops a
        // position search as well.
        if (!reading.isEmpty()) {
            search::ReadingCheckContext ctx;
            ctx.source = search::SourceWordDictionary;
            ctx.interfaceLanguage = in.interfaceLanguage;
            ctx.russianEdition = in.russianEdition;
            ctx.wordDictionaryFocused = true;
            check = search::ReadingPreAnalysis(reading, ctx);
            if (check.ReadingHoldsKanji) {
                o.kind = WordSearchOutcome::Kind::ReadingHoldsKanji;
                return o;
            }
            if (check.ReadingErrorState != 0) {
                o.kind = WordSearchOutcome::Kind::InvalidReading;
                o.message = check.ReadingErrorText;
                o.analysisState = check.ReadingErrorState;
                return o;
            }
            patterns = search::ReadingAnalysis(reading, search::SourceWordDictionary, check);
            // The check can pass and still yield no pattern. Without this return
            // ReadingMeaningBase would add no reading condition and the typed reading would be
            // ignored.
            if (patterns.patterns.isEmpty()) {
                o.kind = WordSearchOutcome::Kind::InvalidReading;
                return o;
            }
        }
        // The panel's own letter check, the one its Search button follows:
        // a meaning it lets through is searched. A search handed to the box
        // is not the meaning's.
        if (!toPosition && !meaning.trimmed().isEmpty() && !LettersAreCorrect(in.meaning, false, in.russianEdition)) {
            o.kind = WordSearchOutcome::Kind::InvalidMeaning;
            // No Italian wording: English serves it.
            o.message = in.interfaceLanguage == 2 ? QStringLiteral("Значение задано некорректно")
                                                  : QStringLiteral("Incorrect specification of meaning");
            o.analysisState = search::MeaningErrorState;
            return o;
        }
        const bool joinBoxes = in.jointButton;
        // A search by the box alone is ranked without the typed texts; a joint search keeps them.
        o.fill.readingText = toPosition && !joinBoxes ? QString() : reading;
        o.fill.meaningText = toPosition && !joinBoxes ? QString() : meaning;
        o.fill.patterns = patterns.patterns;
        o.fill.trueReading = patterns.trueReading;
        o.fill.kanaReading = !check.KanaReading.isEmpty();
        o.fill.partsOfReadings = in.scope.PartsOfReadings;
        o.fill.master = in.scope.masterDatabase;
        RowSource src = RowSourceFor(in);
        // A joint search on a database with both meaning columns reads the
        // one the typed meaning is written for.
        if (src.master && toPosition && in.jointButton)
            src.russianColumn = JointMeaningIsRussian(in.russianEdition, in.editorMode, in.meaningIsCyrillic);
        const QString mcol = src.master ? src.meaningColumn() : MeaningColumnFor(in.russianData);
        const bool master = in.scope.masterDatabase;
        std::optional<PositionPlan> plan;
        // The second round is for a stressed meaning that found nothing. "за́мок" is searched with
        // its stress suffix first; if no row matches, the continue below leads to attempt 2 with
        // the bare text. Other paths leave by break or return, and o.sql and o.query describe the
        // last attempt.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            WordQuery q;
            MeaningForm form;
            if (toPosition) {
                plan = in.box.radicalMode ? BuildPositionPlan(in.box, UnfoldedSource(m_conn)) : BuildPositionPlan(in.box);
                plan->table = in.tableName;
                if (joinBoxes) {
                    AddPositionLines(*plan, JointPositionLines(patterns.patterns, meaning));
                } else if (in.editorMode) {
                    AddPositionLines(*plan, {NoPlaceholderReading()});
                }
                // Copied after the extra lines were added, because both the index and PositionSql
                // take their conditions from q.
                q.base = plan->base;
                o.positionSearch = true;
                o.fill.mode = joinBoxes ? 2 : 1;
                // Counts the cells as they were filled in. The plan tidies its own copy, so a
                // kanji entered twice in free order counts twice here.
                int c = 0;
                for (int i = 0; i < 4; ++i) {
                    if (in.box.radicalMode) {
                        if (std::any_of(in.box.radicals[size_t(i)].begin(), in.box.radicals[size_t(i)].end(),
                                        [](int r) { return r; }))
                            ++c;
                    } else if (in.box.kanji[size_t(i)]) {
                        ++c;
                    }
                }
                o.fill.occupiedCells = c;
            } else {
                ReadingMeaningSpec s{patterns.patterns, meaning, reading, in.russianEdition, master, attempt};
                q.base = ReadingMeaningBase(s, &form);
                o.fill.mode = 2;
            }
            ReplaceExtraClauses(q, in.scope);
            // Has to follow ReplaceExtraClauses, which sets byUtility from the current options.
            o.fill.commonWordsFirst = q.order.byUtility;
            // In two steps: the first page as soon as its words are known,
            // then the whole list. The rows are read light (the columns no
            // filter or rank reads wait) until the first page is out.
            const bool twoSteps = bool(firstPage) && !master && indexAnswers(plan ? &*plan : nullptr);
            std::vector<WQType> found =
                rows(q, plan ? &*plan : nullptr, (m_index && m_index->loaded()) ? SearchForm::Index : SearchForm::Sql, cancel,
                     src, twoSteps);
            // Tested before found is judged or ranked, since a cancelled search may have returned
            // just part of its rows.
            if (cancel && cancel->load()) {
                o.kind = WordSearchOutcome::Kind::Cancelled;
                return o;
            }
            // rows() keeps its SQL to itself, so the text is rendered again for the outcome, even
            // when the index answered. The bound values are not kept.
            QVariantList params;
            o.sql = plan ? PositionSql(*plan, q, mcol, params) : q.sql(mcol, params);
            o.query = q;
            if (found.empty() && form.hadStress && attempt == 1 && !toPosition) continue;
            // Lets the ranking fetch a row by number. It is made as light as the others, so that
            // in two steps one completion serves the whole list.
            auto mainRow = [&](int nomer, WQType& out) {
                if (master) return false;  // the master has no sub-rows
                if (m_index && m_index->loaded()) {
                    const int r = m_index->rowOfNomer(nomer);
                    if (r < 0) return false;
                    out = RowFromIndex(*m_index, r, twoSteps);
                    return true;
                }
                return TangoMainRow(m_conn, nomer, in.russianData, out);
            };
            if (!twoSteps) {
                o.words = FillWQRows(std::move(found), o.fill, mainRow);
                break;
            }
            FoundWords ranked = RankWQRows(std::move(found), o.fill, mainRow);
            // A list that fits on one page is itself the first page, so nothing is sent ahead.
            if (ranked.WQ.size() > size_t(WordPage::PageSize)) {
                // The copy carries the same sql, query and fill data, while o goes on to the full
                // list. Its kind is set here because o gets one just after the loop.
                WordSearchOutcome first = o;
                first.kind = WordSearchOutcome::Kind::Found;
                first.words = FirstPlacesOf(ranked, o.fill, WordPage::PageSize);
                // WQOrder holds indexes into WQ, and a negative one ends the page. Completing
                // these rows alone spares the first page the work for the whole list.
                for (int i : first.words.WQOrder) {
                    if (i < 0) break;
                    WQType& w = first.words.WQ[size_t(i)];
                    const int r = m_index->rowOfNomer(w.Nomer);
                    if (r >= 0) CompleteRow(*m_index, r, w);
                }
                // Asked again, because a new search may have been submitted while the list was
                // being ranked.
                if (cancel && cancel->load()) {
                    o.kind = WordSearchOutcome::Kind::Cancelled;
                    return o;
                }
                firstPage(std::move(first));
            }
            CompleteRows(*m_index, ranked.WQ);
            OrderWQRows(ranked, o.fill);
            o.words = std::move(ranked);
            break;
        }
        o.kind = o.words.WQ.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found;
        // Only a valid reading or meaning reaches here; kanji in the reading
        // went to the paste search above.
        if (in.jointKanji && (!reading.isEmpty() || !meaning.trimmed().isEmpty())) {
            // Runs after the word search whether or not words were found. An exception in it turns
            // the whole outcome into Failed.
            o.jointKanji = jointKanji(in, &o.jointKanjiOutsideScope);
            o.jointKanjiRan = true;
        }
    } catch (const std::exception&) {
        o.kind = WordSearchOutcome::Kind::Failed;
        // An exception can come before the loop has set positionSearch, so it is set here from the
        // earlier decision.
        o.positionSearch = toPosition;
        o.message = SearchFailureMessage(toPosition, RollBackAfterFailure(m_conn), in.interfaceLanguage);
    }
    return o;
}

// Returns whether a transaction was open before the rollback, since the message depends on it. A
// failing rollback is swallowed so that the search's own failure is still reported.
bool RollBackAfterFailure(db::Connection& conn) {
    const bool inTransaction = conn.connected() && conn.inTransaction();
    if (inTransaction) {
        try {
            conn.rollback();
        } catch (const std::exception&) {
        }
    }
    return inTransaction;
}

// A position search has one text whatever the transaction state; for other searches an open
// transaction chooses the wording. Language 2 gives Russian, the rest English.
QString SearchFailureMessage(bool positionSearch, bool inTransaction, int interfaceLanguage) {
    const bool ru = interfaceLanguage == 2;
    if (positionSearch)
        return ru ? QStringLiteral("Программа не смогла выполнить запрос.") : QStringLiteral("The search failed.");
    if (inTransaction) return ru ? QStringLiteral("Сбой поиска слов.") : QStringLiteral("Word search failed.");
    return ru ? QStringLiteral("Ошибка вывода данных.") : QStringLiteral("Data output error.");
}

// outsideScope may be null and is cleared first, so an early return leaves no old value in it. An
// empty list can mean that the search was not carried out as well as that it found nothing.
std::vector<int> WordSearcher::jointKanji(const WordSearchInput& in, bool* outsideScope) const {
    if (outsideScope) *outsideScope = false;
    search::NonRadicalSearchInput k;
    k.reading = NormalizeLongVowels(in.reading.trimmed());
    k.meaning = in.meaning.trimmed();
    k.isJoint = true;
    k.russianEdition = in.russianEdition;
    k.interfaceLanguage = in.interfaceLanguage;
    k.scopeClause = in.kanjiScopeClause;
    k.searchOutsideScope = in.kanjiSearchOutsideScope;
    const search::NonRadicalSearchResult r = search::NonRadicalSearch(m_conn, k);
    if (r.outcome != search::NonRadicalSearchResult::Outcome::Searched) return {};
    if (outsideScope) *outsideScope = r.searchOutsideScope;
    return r.kanji;
}

// ------------------------------------------------------------------ runner

WordSearchRunner::WordSearchRunner(QString databasePath, bool russianData, QObject* parent, QString radicalDataPath)
    : QObject(parent), m_path(std::move(databasePath)), m_russianData(russianData),
      m_radicalDataPath(std::move(radicalDataPath)) {
    qRegisterMetaType<words::WordSearchOutcome>();
    // Started last, because loop() reads the members set above from the new thread.
    m_thread = std::thread([this] { loop(); });
}

WordSearchRunner::~WordSearchRunner() {
    {
        // The flag is set under the lock, so the loop cannot miss it between testing its condition
        // and going to sleep. m_cancel lets a running search stop early, and join() waits for the
        // thread before the members are destroyed.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_cancel = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// There is one waiting slot, so a newer input replaces one not yet started. If 6 and 7 are
// submitted while 5 runs, 5 is cancelled, 6 is never run and 7 follows. The returned number comes
// back with firstPage and done.
quint64 WordSearchRunner::submit(const WordSearchInput& in) {
    quint64 g;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        g = ++m_generation;
        m_pending = in;
        m_cancel = true;  // the running search is stale now
    }
    m_wake.notify_all();
    return g;
}

// The connection and the index are created and used by this thread, so they need no lock; the
// mutex guards the handover of requests.
void WordSearchRunner::loop() {
    db::Connection conn;
    WordIndex index;
    bool opened = false;
    auto openConnection = [&] {
        conn.setDatabasePath(m_path);
        conn.connect(false);
        try {
            AttachRadicalData(conn, m_radicalDataPath);
        } catch (const db::Error&) {
            // Only radical mode needs it; that search then fails on its own.
        }
        conn.exec(QStringLiteral("PRAGMA query_only=1"));
        // Reached just when connecting succeeded, so after a failure the next search tries to open
        // again.
        opened = true;
    };
    // A stored index is mapped before the first search asks for it (a few
    // milliseconds); building one waits for a search that needs it.
    try {
        if (QFile::exists(WordIndexFilePath(m_path))) {
            openConnection();
            index.open(WordIndexFilePath(m_path), WordStamp(conn), MeaningColumnFor(m_russianData));
        }
    } catch (const std::exception&) {
        // The first search opens it again and reports what fails.
        opened = false;
    }
    while (true) {
        WordSearchInput in;
        quint64 g;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping, so an input submitted while a search was
            // running is taken at once.
            m_wake.wait(lock, [this] { return m_quit || m_pending.has_value(); });
            if (m_quit) return;
            in = *m_pending;
            m_pending.reset();
            // The generation is taken and the cancel flag reset under the lock that submit() uses.
            // A later submit() sets the flag after this reset, so its cancellation is not lost.
            g = m_generation.load();
            m_cancel = false;
        }
        WordSearchOutcome o;
        try {
            if (!opened) openConnection();
            // The index holds the edition's columns; the master is read by SQL.
            const bool withIndex = useIndex && !in.scope.masterDatabase;
            if (withIndex && !index.loaded()) OpenOrBuildWordIndex(index, conn, m_path, MeaningColumnFor(m_russianData));
            // A null index makes the searcher use SQL throughout, which a master database needs.
            WordSearcher s(conn, withIndex ? &index : nullptr);
            o = s.run(in, &m_cancel, [this, g](WordSearchOutcome&& first) {
                QMetaObject::invokeMethod(
                    this, [this, g, first = std::move(first)] {
                        // Compared when the call is delivered, not when it is posted, because a
                        // new input may arrive while it waits in the queue.
                        if (g == m_generation.load()) Q_EMIT firstPage(g, first);
                    },
                    Qt::QueuedConnection);
            });
            // The outcome holds its own copies: the index's pages can go
            // until the next search (a meaning search reads tens of MB).
            index.releasePages();
        } catch (const std::exception&) {
            // run() turns its own failures into an outcome; this mainly catches those of opening
            // the connection or the index.
            o.kind = WordSearchOutcome::Kind::Failed;
            o.message = SearchFailureMessage(false, false, in.interfaceLanguage);
        }
        // Nothing is emitted for a replaced or cancelled search, so a caller must not expect done
        // for each number it got from submit().
        if (g != m_generation.load() || o.kind == WordSearchOutcome::Kind::Cancelled) continue;  // stale
        // Handed over, not copied: a second copy of a long list would only
        // raise this thread's heap, which keeps its high-water mark.
        QMetaObject::invokeMethod(
            this, [this, g, o = std::move(o)] {
                // Tested a second time on the receiving thread, since submit() may have been
                // called after the result was posted. Queued calls are delivered in order, so
                // firstPage comes before done.
                if (g != m_generation.load()) return;
                Q_EMIT done(g, o);
                // What the search and the page built and threw away goes
                // back (this thread's heap and the search thread's), and
                // what the page's first paint throws away.
                ReturnFreedMemoryNowAndAfterPaint();
            },
            Qt::QueuedConnection);
    }
}

}  // namespace words
