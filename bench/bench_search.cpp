// Kanji search without radicals on a full edition database: a reading search
// (both kinds of readings, with its variant forms), a meaning search, and the
// results panel's ordering of every kanji. KD_BENCH_DB names the zorvane.db to
// use (./bench.sh builds one); without it nothing runs.
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "search/KanjiQuery.h"
#include "search/ResultSorter.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Times the kanji search and the ordering of its results through Google Benchmark, reading from
// one open database connection. main opens that connection, publishes it through this pointer and
// fills the global KanjiArray before any benchmark runs. The search benchmarks are thin wrappers
// that hand their text to runSearch, which queries the database on every pass. The sorting
// benchmarks issue no query of their own and start from a plain list of kanji numbers.
db::Connection* gConn = nullptr;

// Builds the input once, outside the timed loop, so a pass measures the search alone. A wrapper
// passes a null QString for the condition it leaves out.
void runSearch(benchmark::State& state, const QString& reading, const QString& meaning, bool guards = true)
{
    search::NonRadicalSearchInput in;
    in.withGuards = guards;
    in.reading = reading;
    in.meaning = meaning;
    in.scopeClause = QStringLiteral("Utility>0");
    size_t found = 0;
    for (auto _ : state) {
        const auto r = search::NonRadicalSearch(*gConn, in);
        // SkipWithError only marks the run as failed and does not leave the loop, hence the break
        // after it. The counter then reports the last successful count, or 0 if there was none.
        if (r.outcome != search::NonRadicalSearchResult::Outcome::Searched) {
            state.SkipWithError("search failed");
            break;
        }
        found = r.kanji.size();
        benchmark::DoNotOptimize(r.kanji.data());
    }
    state.counters["found"] = double(found);
}

void BM_ReadingSearch_kou(benchmark::State& state) { runSearch(state, QStringLiteral("kou"), QString()); }
void BM_ReadingSearch_kokoro(benchmark::State& state) { runSearch(state, QStringLiteral("kokoro"), QString()); }
void BM_ReadingSearch_wildcard(benchmark::State& state) { runSearch(state, QStringLiteral("ka.ri"), QString()); }
void BM_MeaningSearch_water(benchmark::State& state) { runSearch(state, QString(), QStringLiteral("water")); }
void BM_MeaningSearch_wildcard(benchmark::State& state) { runSearch(state, QString(), QStringLiteral("bri.")); }
// The conditions alone, without the guard lines, for comparison.
void BM_ReadingSearch_kou_NoGuard(benchmark::State& state) { runSearch(state, QStringLiteral("kou"), QString(), false); }
void BM_MeaningSearch_water_NoGuard(benchmark::State& state) { runSearch(state, QString(), QStringLiteral("water"), false); }
BENCHMARK(BM_ReadingSearch_kou)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingSearch_kou_NoGuard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeaningSearch_water_NoGuard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingSearch_kokoro)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingSearch_wildcard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeaningSearch_water)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeaningSearch_wildcard)->Unit(benchmark::kMillisecond);

// Lists every number from 1 to KanjiArrayCapacity, whether or not the database has a row for it.
std::vector<int> allKanji()
{
    std::vector<int> v;
    for (int k = 1; k <= KanjiArrayCapacity; ++k)
        v.push_back(k);
    return v;
}

// Keys and order of every kanji, as the panel does after a search.
void BM_SortAllKanji_Stable(benchmark::State& state)
{
    const std::vector<int> kanji = allKanji();
    for (auto _ : state) {
        // The keys are built inside the loop, so their cost is part of the time reported.
        const auto sorter = search::PutToSorter(kanji);
        benchmark::DoNotOptimize(search::SortResults(sorter, int(state.range(0)), false).data());
    }
}
// Each Arg registers a separate run and reaches the body as state.range(0), so this line yields
// two results, one per order.
BENCHMARK(BM_SortAllKanji_Stable)->Arg(search::OrderByUtility)->Arg(search::OrderByOnRomaji)->Unit(benchmark::kMillisecond);

// The quadratic selection the order was first written as, for comparison.
void BM_SortAllKanji_Selection(benchmark::State& state)
{
    const std::vector<int> kanji = allKanji();
    for (auto _ : state) {
        auto sorter = search::PutToSorter(kanji);
        benchmark::DoNotOptimize(search::SortResultsBySelection(sorter, int(state.range(0)), false).data());
    }
}
// Iterations(1) fixes the run at a single pass instead of letting the library repeat it until the
// timing settles.
BENCHMARK(BM_SortAllKanji_Selection)->Arg(search::OrderByUtility)->Unit(benchmark::kMillisecond)->Iterations(1);

void fillKanjiArray(db::Connection& conn)
{
    // One slot more than the capacity lets a kanji number serve directly as index, with slot 0
    // left unused. Numbers without a row keep a default element.
    KanjiArray.assign(size_t(KanjiArrayCapacity) + 1, TKanjiArrayElement{});
    db::Statement st(conn, QStringLiteral("select Nomer, Onyomi, Kunyomi, Str, Utility from Kanji"));
    while (st.step()) {
        const int n = st.columnInt(0);
        // Keeps the index below within the array: 0, negative numbers and anything above
        // KanjiArrayCapacity are passed over.
        if (n <= 0 || n > KanjiArrayCapacity)
            continue;
        TKanjiArrayElement& e = KanjiArray[size_t(n)];
        e.Onyomi = st.columnText(1);
        e.Kunyomi = st.columnText(2);
        e.Str = st.columnText(3);
        e.Utility = st.columnText(4);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray path = qgetenv("KD_BENCH_DB");
    if (path.isEmpty() || !QFile::exists(QString::fromLocal8Bit(path))) {
        fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 0;
    }
    QCoreApplication app(argc, argv);
    db::Connection conn;
    conn.setDatabasePath(QString::fromLocal8Bit(path));
    conn.connect(false);
    // conn is a local of main, so it outlives every benchmark run below.
    gConn = &conn;
    fillKanjiArray(conn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
