// P and F searches by radicals on the full default database (KD_BENCH_DB).
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "search/Decomposition.h"
#include "search/RadicalSearch.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// These point to objects that live in main and own nothing. main sets them before it runs the
// benchmarks, and they are valid only until it returns.
db::Connection* g_conn = nullptr;
search::DecompositionData* g_data = nullptr;
search::UnfoldedIndex* g_index = nullptr;

// A shape can have several entries in the code book. Those without a column are passed over and
// the first with one gives the code; 0 means that no entry has a column.
int codeOf(const char* shape) {
    // The table cell's code for the shape.
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

// Looks up the codes before the loop, so only TheSearch is timed. The P benchmarks pass full as
// false, the F ones as true.
void runSearch(benchmark::State& state, std::initializer_list<const char*> shapes, bool full) {
    search::RadicalSearchInput in;
    size_t i = 0;
    // Fills the slots from 0 on and leaves the rest at their defaults. The list must not be longer
    // than selectedRadicals.
    for (const char* s : shapes) in.selectedRadicals[i++] = codeOf(s);
    in.fullSearch = full;
    in.withNonStandard = true;
    // Argument 0 searches without the index and 1 with it, so each search appears twice in the
    // report.
    in.unfoldedIndex = state.range(0) ? g_index : nullptr;
    size_t found = 0;
    for (auto _ : state) {
        const auto r = search::TheSearch(*g_conn, *g_data, in);
        found = r.kanji.size();
        benchmark::DoNotOptimize(found);
    }
    // The count of the last pass. Comparing it between arguments 0 and 1 shows whether the index
    // changes the result.
    state.counters["found"] = double(found);
}

void BM_P_1(benchmark::State& s) { runSearch(s, {"木"}, false); }
void BM_P_2(benchmark::State& s) { runSearch(s, {"木", "亻"}, false); }
void BM_P_3(benchmark::State& s) { runSearch(s, {"木", "口", "日"}, false); }
void BM_F_1(benchmark::State& s) { runSearch(s, {"木"}, true); }
void BM_F_2(benchmark::State& s) { runSearch(s, {"亻", "木"}, true); }
void BM_F_3(benchmark::State& s) { runSearch(s, {"言", "五", "口"}, true); }
BENCHMARK(BM_P_1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index
BENCHMARK(BM_P_2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index
BENCHMARK(BM_P_3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index
BENCHMARK(BM_F_1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index
BENCHMARK(BM_F_2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index
BENCHMARK(BM_F_3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // 1: with the row index

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(qgetenv("KD_BENCH_DB"));
    if (path.isEmpty() || !QFile::exists(path)) {
        fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 0;
    }
    db::Connection conn({QStringLiteral("Database=") + path});
    conn.connect();
    search::DecompositionData data;
    // The data and the index are loaded once here, so no benchmark includes their loading.
    data.load(conn);
    g_conn = &conn;
    g_data = &data;
    search::UnfoldedIndex index;
    index.load(conn);
    g_index = &index;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
