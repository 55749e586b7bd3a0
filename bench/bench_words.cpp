// Word search on a full edition database, three forms on the same queries in
// one process: the SQL the panel writes (LIKE scans over Tango), the word
// index in memory, and a plain SQLite FTS5 trigram table over the same texts
// (built here in memory, not shipped) as the reference. Prints the median of
// each form and the ratio index/FTS5 per query, and checks that the three
// find the same rows. The order step alone is measured on the words of each
// meaning query, with "Common words first" on and off. Last, the search as
// the panel runs it: the time to a long list's first page and to the whole
// list, beside the one-step search. Before them, the stored index as the
// program opens it: the first search after opening beside the tenth, and
// the memory then. KD_BENCH_DB names the
// zorvane.db (./bench.sh builds one); a velmora.db beside it, or in the
// velmora folder beside its folder (as bench.sh makes them), adds the Russian
// meaning query.
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "words/WordIndex.h"
#include "words/WordSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace words;

namespace {

struct Query {
    const char* name;
    const char* reading;
    const char* meaning;
    std::array<int, 4> kanji;
    BoxMode mode;
    bool russian;
};

// 日 is kanji 2160 in both editions' numbering.
const Query kQueries[] = {
    {"reading prefix taberu", "taberu", "", {}, BoxMode::Only, false},
    {"reading prefix kou", "kou", "", {}, BoxMode::Only, false},
    {"reading wildcard ta.ru", "ta.ru", "", {}, BoxMode::Only, false},
    {"kana reading たべる", "たべる", "", {}, BoxMode::Only, false},
    {"meaning water", "", "water", {}, BoxMode::Only, false},
    {"meaning to eat", "", "to eat", {}, BoxMode::Only, false},
    {"meaning a (broad)", "", "a", {}, BoxMode::Only, false},
    {"meaning вода (velmora)", "", "вода", {}, BoxMode::Only, true},
    {"box 日, any position", "", "", {2160, 0, 0, 0}, BoxMode::Free, false},
    {"position: ends with 日", "", "", {0, 0, 0, 2160}, BoxMode::Tails, false},
};

struct Edition {
    std::unique_ptr<db::Connection> conn;
    WordIndex index;
    QString mc;
    bool russian = false;
};

// The reference: rows of the FTS5 table stand for Tango rows by rowid.
QString FtsLike(Col c, const QStringList& patterns, const QString& mc, QVariantList& params) {
    QStringList parts;
    for (const QString& p : patterns) {
        // The trigram index answers LIKE without ESCAPE; escaped backslashes
        // become plain ones, other escapes keep the clause.
        QString plain;
        bool other = false;
        for (int i = 0; i < p.size(); ++i) {
            if (p[i] == QLatin1Char('\\') && i + 1 < p.size()) {
                if (p[i + 1] != QLatin1Char('\\')) other = true;
                plain += p[++i];
            } else {
                plain += p[i];
            }
        }
        params << (other ? p : plain);
        parts << QStringLiteral("select rowid from ref.fts where ") + ColumnName(c, mc) +
                     (other ? QStringLiteral(" like ? escape '\\'") : QStringLiteral(" like ?"));
    }
    return QStringLiteral("Nomer in (") + parts.join(QStringLiteral(" union ")) + QLatin1Char(')');
}

QString FtsRender(const Expr& e, const QString& mc, QVariantList& params) {
    if (e.kind == Expr::Kind::Like && IsTextCol(e.col) && e.col != Col::Yo)
        return FtsLike(e.col, {e.text}, mc, params);
    if (e.kind == Expr::Kind::Or && !e.kids.empty() &&
        std::all_of(e.kids.begin(), e.kids.end(), [&](const Expr& k) {
            return k.kind == Expr::Kind::Like && k.col == e.kids.front().col && k.col != Col::Yo;
        })) {
        QStringList ps;
        for (const Expr& k : e.kids) ps << k.text;
        return FtsLike(e.kids.front().col, ps, mc, params);
    }
    if (e.kind == Expr::Kind::And || e.kind == Expr::Kind::Or) {
        QStringList parts;
        for (const Expr& k : e.kids) parts << FtsRender(k, mc, params);
        return QLatin1Char('(') + parts.join(e.kind == Expr::Kind::And ? QStringLiteral(" and ") : QStringLiteral(" or ")) +
               QLatin1Char(')');
    }
    if (e.kind == Expr::Kind::Not) return QStringLiteral("(not ") + FtsRender(e.kids.front(), mc, params) + QLatin1Char(')');
    return RenderSql(e, mc, params);
}

std::vector<int> NomersSql(db::Connection& c, const QString& sql, const QVariantList& params) {
    std::vector<int> out;
    db::Statement st(c, sql);
    for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
    while (st.step()) out.push_back(st.columnInt(0));
    return out;
}

double MedianMs(const std::function<void()>& f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

struct Prepared {
    const Query* q;
    Edition* ed;
    WordQuery query;
    QString sql, fts;
    QVariantList sqlParams, ftsParams;
    WordSearchInput input;
    std::vector<WQType> found;  // ranked, for the order step alone
};

std::vector<Prepared> gPrepared;

bool Prepare(Edition& ed, const Query& q, Prepared& p) {
    p.q = &q;
    p.ed = &ed;
    p.input.reading = QString::fromUtf8(q.reading);
    p.input.meaning = QString::fromUtf8(q.meaning);
    p.input.box.kanji = q.kanji;
    p.input.box.mode = q.mode;
    p.input.russianEdition = p.input.russianData = q.russian;
    p.input.interfaceLanguage = q.russian ? 2 : 1;
    // The meaning check reads the edition the program runs as.
    RussianEdition = RussianData = q.russian;
    // Run once through the searcher to get the query it builds.
    const WordSearchOutcome o = WordSearcher(*ed.conn, &ed.index).run(p.input);
    if (o.kind != WordSearchOutcome::Kind::Found) return false;
    p.query = o.query;
    if (q.meaning[0] != 0) p.found = o.words.WQ;
    if (o.positionSearch) {
        const PositionPlan plan = BuildPositionPlan(p.input.box);
        p.sql = PositionSql(plan, p.query, ed.mc, p.sqlParams, QStringLiteral("Nomer"));
    } else {
        p.sql = p.query.sql(ed.mc, p.sqlParams, QStringLiteral("Nomer"));
    }
    p.fts = QStringLiteral("Select Nomer from Tango where ") + FtsRender(p.query.where(), ed.mc, p.ftsParams) +
            QLatin1Char('\n') + RenderOrder(p.query.order);
    return true;
}

void BuildFts(Edition& ed) {
    ed.conn->exec(QStringLiteral("ATTACH DATABASE ':memory:' AS ref"));
    ed.conn->exec(QStringLiteral("CREATE VIRTUAL TABLE ref.fts USING fts5(Kana, Reading, %1, tokenize='trigram')").arg(ed.mc));
    ed.conn->exec(QStringLiteral("INSERT INTO ref.fts(rowid, Kana, Reading, %1) SELECT Nomer, Kana, Reading, %1 FROM Tango")
                      .arg(ed.mc));
}

// Resident memory in MB (Linux), 0 elsewhere.
double RssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

bool Open(Edition& ed, const QString& path) {
    if (!QFile::exists(path)) return false;
    ed.conn = std::make_unique<db::Connection>();
    ed.conn->setDatabasePath(path);
    ed.conn->connect(false);
    ed.russian = db::Cursor(*ed.conn, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
    ed.mc = ed.russian ? QStringLiteral("Russian") : QStringLiteral("Meaning");
    const double rss0 = RssMb();
    const auto a = std::chrono::steady_clock::now();
    ed.index.load(*ed.conn, ed.mc);
    const double indexMb = RssMb() - rss0;
    const double load = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
    const auto b = std::chrono::steady_clock::now();
    BuildFts(ed);
    const double fts = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - b).count();
    std::printf("%s: %d words; index built in %.0f ms (%.0f MB), FTS5 reference in %.0f ms\n",
                qPrintable(QFileInfo(path).fileName()), ed.index.rowCount(), load, indexMb, fts);
    // The stored form, as the program reads it: opened (mapped and checked),
    // then on a fresh opening each time, the first search beside the tenth,
    // its pages let go after each search as the search thread does.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.words"));
    if (!ed.index.save(file, QStringLiteral("bench:0"))) return true;
    struct Cold {
        const char* reading;
        const char* meaning;
    };
    const Cold zorCold[] = {{"", "water"}, {"", "a"}, {"ta.ru", ""}};
    const Cold velCold[] = {{"", "вода"}, {"", "в"}, {"ta.ru", ""}};
    RussianEdition = RussianData = ed.russian;
    for (const Cold& q : ed.russian ? velCold : zorCold) {
        WordIndex stored;
        const double rss1 = RssMb();
        const auto c = std::chrono::steady_clock::now();
        const bool opened = stored.open(file, QStringLiteral("bench:0"), ed.mc);
        const double open = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - c).count();
        const double openMb = RssMb() - rss1;
        WordSearchInput in;
        in.reading = QString::fromUtf8(q.reading);
        in.meaning = QString::fromUtf8(q.meaning);
        in.russianEdition = in.russianData = ed.russian;
        in.interfaceLanguage = ed.russian ? 2 : 1;
        const WordSearcher ws(*ed.conn, &stored);
        std::vector<double> t;
        double searchedMb = 0;
        for (int i = 0; i < 10; ++i) {
            const auto d = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ws.run(in));
            t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d).count());
            searchedMb = std::max(searchedMb, RssMb() - rss1);
            stored.releasePages();
        }
        std::printf("  stored index %s in %.1f ms (%+.1f MB resident); \"%s%s%s\" on it: first %.1f ms, tenth %.1f ms "
                    "(%+.1f MB resident at most while searching, %+.1f MB once its pages are let go)\n",
                    opened ? "opened" : "NOT opened", open, openMb, q.reading, q.reading[0] && q.meaning[0] ? " + " : "",
                    q.meaning, t.front(), t.back(), searchedMb, RssMb() - rss1);
    }
    RussianEdition = RussianData = false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = qEnvironmentVariable("KD_BENCH_DB");
    Edition zor, vel;
    if (path.isEmpty() || !Open(zor, path)) {
        std::printf("KD_BENCH_DB not set or missing: nothing to measure\n");
        return 0;
    }
    // The kanji groups grade the common words, as in the program.
    FormKanjiArray(*zor.conn, false);
    const QDir here = QFileInfo(path).dir();
    const bool haveVel = Open(vel, here.filePath(QStringLiteral("velmora.db"))) ||
                         Open(vel, here.filePath(QStringLiteral("../velmora/velmora.db")));
    for (const Query& q : kQueries) {
        Edition& ed = q.russian ? vel : zor;
        if (q.russian && !haveVel) continue;
        Prepared p;
        if (!Prepare(ed, q, p)) {
            std::printf("%s: nothing found, left out\n", q.name);
            continue;
        }
        gPrepared.push_back(std::move(p));
    }
    for (const Prepared& p : gPrepared) {
        const Prepared* pp = &p;
        benchmark::RegisterBenchmark((std::string("sql/") + p.q->name).c_str(), [pp](benchmark::State& s) {
            for (auto _ : s) benchmark::DoNotOptimize(NomersSql(*pp->ed->conn, pp->sql, pp->sqlParams));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("index/") + p.q->name).c_str(), [pp](benchmark::State& s) {
            const Expr w = pp->query.where();
            for (auto _ : s) benchmark::DoNotOptimize(pp->ed->index.search(w, pp->query.order));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("fts5/") + p.q->name).c_str(), [pp](benchmark::State& s) {
            for (auto _ : s) benchmark::DoNotOptimize(NomersSql(*pp->ed->conn, pp->fts, pp->ftsParams));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("index, whole search/") + p.q->name).c_str(), [pp](benchmark::State& s) {
            RussianEdition = RussianData = pp->q->russian;
            const WordSearcher ws(*pp->ed->conn, &pp->ed->index);
            for (auto _ : s) benchmark::DoNotOptimize(ws.run(pp->input));
        })->Unit(benchmark::kMillisecond);
        if (p.found.empty()) continue;
        benchmark::RegisterBenchmark((std::string("order only/") + p.q->name).c_str(), [pp](benchmark::State& s) {
            for (auto _ : s) benchmark::DoNotOptimize(ArrangeWQ(pp->found));
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The table: medians of the same queries, and whether the forms agree.
    std::printf("\n%-28s %9s %9s %9s %9s %8s %7s %s\n", "query (median ms)", "sql", "index", "fts5", "search", "idx/fts",
                "rows", "same rows");
    std::vector<std::string> steps;
    for (const Prepared& p : gPrepared) {
        std::vector<int> a, b, c;
        const Expr w = p.query.where();
        const double ts = MedianMs([&] { a = NomersSql(*p.ed->conn, p.sql, p.sqlParams); }, 11);
        const double ti = MedianMs([&] {
            b.clear();
            for (int r : p.ed->index.search(w, p.query.order)) b.push_back(p.ed->index.intValue(r, Col::Nomer));
        }, 21);
        const double tf = MedianMs([&] { c = NomersSql(*p.ed->conn, p.fts, p.ftsParams); }, 11);
        RussianEdition = RussianData = p.q->russian;
        const WordSearcher ws(*p.ed->conn, &p.ed->index);
        const double tw = MedianMs([&] { benchmark::DoNotOptimize(ws.run(p.input)); }, 11);
        std::printf("%-28s %9.2f %9.2f %9.2f %9.2f %8.2f %7zu %s\n", p.q->name, ts, ti, tf, tw, ti / tf, a.size(),
                    (a == b && a == c) ? "yes" : (a == b ? "sql=index, fts differs" : "NO"));
        // The search as the panel runs it: the first page of a long list
        // first, then the whole list.
        std::vector<double> firstT, wholeT;
        for (int i = 0; i < 11; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            double first = -1;
            benchmark::DoNotOptimize(ws.run(p.input, nullptr, [&](const WordSearchOutcome&) {
                first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            }));
            const double whole = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            firstT.push_back(first < 0 ? whole : first);
            wholeT.push_back(whole);
        }
        std::sort(firstT.begin(), firstT.end());
        std::sort(wholeT.begin(), wholeT.end());
        char line[200];
        std::snprintf(line, sizeof line, "%-28s %11.2f %9.2f %9.2f\n", p.q->name, firstT[firstT.size() / 2],
                      wholeT[wholeT.size() / 2], tw);
        steps.emplace_back(line);
    }
    std::printf("\n%-28s %11s %9s %9s\n", "in two steps (median ms)", "first page", "whole", "one step");
    for (const std::string& l : steps) std::printf("%s", l.c_str());
    return 0;
}
