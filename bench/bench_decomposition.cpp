// Decomposition trees of kanji: the trees of all 6,355 JIS X 0208 kanji
// built one after the other (total time, and the slowest tree with its
// kanji as counters), and the tree of one kanji at a time.
//
//   KD_BENCH_DB=PATH bench_decomposition [benchmark options]    (./bench.sh sets it)
//   bench_decomposition --db=PATH [benchmark options]

#include "platform/db/Database.h"
#include "radicals/DecompositionTree.h"
#include "toolkit/RadInfoString.h"
#include "radicals/TableRadicals.h"
#include "search/RadicalTableInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The path must be set before the first openDatabase call. The connection is shared by both
// benchmarks and stays open until main resets it.
QString gDatabasePath;
std::unique_ptr<db::Connection> gConnection;

// Opens the database on the first call; later calls find gConnection set and return true at once,
// so each benchmark can call this before its loop. An empty path or a missing file gives false
// before any connection is made.
bool openDatabase() {
    if (gConnection) return true;
    if (gDatabasePath.isEmpty() || !QFileInfo::exists(gDatabasePath)) return false;
    gConnection = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + gDatabasePath});
    try {
        gConnection->connect(false);
        // The names of the tree come from the table's cell strings.
        TRadInfoStrings strings(*gConnection);
        // The callback holds a reference to the local strings object, so it is valid only during
        // this call.
        FillRadicalCodeTables([&strings](int code, int& n) { return strings.RadInfoStringByCode(code, n); });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_decomposition: %s\n", e.message().toUtf8().constData());
        // Without this reset the next call would take the shortcut at the top and report a failed
        // connection as open.
        gConnection.reset();
        return false;
    }
    return true;
}

// The tree asks TableName for its names, so openDatabase must have filled the radical tables
// first.
radinfo::DecompositionTree makeTree() {
    radinfo::DecompositionTree t;
    t.TableName = [](int code) { return radinfo::TableRadicalName(code, false); };
    return t;
}

void BM_AllJisKanjiTrees(benchmark::State& state) {
    if (!openDatabase()) {
        state.SkipWithError("no database: set KD_BENCH_DB or pass --db=PATH");
        return;
    }
    // These run on over all passes: the slowest tree is the slowest of the whole run, not of one
    // pass.
    double slowest = 0;
    int slowestKanji = 0;
    int nodes = 0;
    for (auto _ : state) {
        // One tree object serves all kanji of a pass, so Decompose is timed on an object that has
        // been used before.
        radinfo::DecompositionTree t = makeTree();
        for (int k = 1; k <= 6355; ++k) {
            QElapsedTimer timer;
            timer.start();
            t.Decompose(*gConnection, k, false);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            // On a tie the kanji met first stays.
            if (ms > slowest) {
                slowest = ms;
                slowestKanji = k;
            }
            nodes += t.NodeCount();
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_kanji"] = slowestKanji;
    // kAvgIterations divides the sum by the number of passes: 3 passes of 20,000 nodes show as
    // 20,000, not 60,000.
    state.counters["nodes_per_pass"] = benchmark::Counter(nodes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllJisKanjiTrees)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneTree(benchmark::State& state) {
    if (!openDatabase()) {
        state.SkipWithError("no database: set KD_BENCH_DB or pass --db=PATH");
        return;
    }
    radinfo::DecompositionTree t = makeTree();
    int k = 1;
    for (auto _ : state) {
        t.Decompose(*gConnection, k, false);
        benchmark::DoNotOptimize(t.MaxRadN);
        k = k % 6355 + 37;
    }
}
BENCHMARK(BM_OneTree)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in rest, where benchmark::Initialize
    // expects it. The 5 is the length of "--db=", so argv[i] + 5 is the bare path.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--db=", 5) == 0) gDatabasePath = QString::fromLocal8Bit(argv[i] + 5);
        else rest.push_back(argv[i]);
    }
    if (gDatabasePath.isEmpty()) gDatabasePath = qEnvironmentVariable("KD_BENCH_DB");
    // Qt is told of the program name only, so it does not see the benchmark options. It keeps a
    // reference to this variable, which must outlive app.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    if (!openDatabase()) {
        std::fprintf(stderr, "bench_decomposition: no usable database (set KD_BENCH_DB or pass --db=PATH)\n");
        return 1;
    }
    int benchArgc = int(rest.size());
    benchmark::Initialize(&benchArgc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the connection while app still exists, rather than when globals are destroyed after
    // main.
    gConnection.reset();
    return 0;
}
