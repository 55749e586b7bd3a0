// The pad's search by drawn radicals on the full default database
// (KD_BENCH_DB): the median and the slowest single search for two, three
// and five drawn radicals (target: under 2 ms), and the one-off copy of the
// rows that the first search after a database change takes.

#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

using namespace recogniser;

namespace {

void drawRadicals(std::initializer_list<int> codes)
{
    ClearRecognizedRadicals();
    int s = 0;
    for (int c : codes)
        RecognizedRadicals[++s].Code = c;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times every search on its own; reports the median and the slowest, by the
// wall clock and by the thread's own processor time (which a busy machine
// does not inflate).
void runSearches(benchmark::State& state, std::initializer_list<int> codes, int table)
{
    drawRadicals(codes);
    QuilloFullSearch(table);   // the rows are copied once, outside the timing
    std::vector<double> wall, cpu;
    int found = 0;
    for (auto _ : state) {
        const double c0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        PadSearchKanji.fill(0);
        QuilloFullSearch(table);
        const auto t1 = std::chrono::steady_clock::now();
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        found = PadSearchKanji[1];
        benchmark::DoNotOptimize(found);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    if (!wall.empty()) {
        state.counters["median_ms"] = wall[wall.size() / 2];
        state.counters["slowest_ms"] = wall.back();
        state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
        state.counters["cpu_slowest_ms"] = cpu.back();
    }
    state.counters["first_kanji"] = found;
}

void BM_PadSearch_2_Unfolded(benchmark::State& s) { runSearches(s, {2009, 121}, 2); }               // 休
void BM_PadSearch_3_Unfolded(benchmark::State& s) { runSearches(s, {2149, 463, 4}, 2); }            // 謝
void BM_PadSearch_5_Unfolded(benchmark::State& s) { runSearches(s, {2085, 37, 109, 260, 19}, 2); }  // 溢
void BM_PadSearch_2_Structure(benchmark::State& s) { runSearches(s, {2009, 121}, 1); }
void BM_PadSearch_3_Structure(benchmark::State& s) { runSearches(s, {2149, 463, 4}, 1); }
void BM_PadSearch_5_Structure(benchmark::State& s) { runSearches(s, {2085, 37, 109, 260, 19}, 1); }
BENCHMARK(BM_PadSearch_2_Unfolded)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PadSearch_3_Unfolded)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PadSearch_5_Unfolded)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PadSearch_2_Structure)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PadSearch_3_Structure)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PadSearch_5_Structure)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The copy of Structure, Unfolded and the layouts after a database change.
void BM_PadSearch_FirstAfterChange(benchmark::State& state)
{
    drawRadicals({2009, 121});
    for (auto _ : state) {
        ForgetPadSearchRows();
        QuilloFullSearch(2);
        benchmark::DoNotOptimize(PadSearchKanji[1]);
    }
}
BENCHMARK(BM_PadSearch_FirstAfterChange)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(qgetenv("KD_BENCH_DB"));
    if (path.isEmpty() || !QFile::exists(path)) {
        std::fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 1;
    }
    TTheDataModule module;
    module.FDConnection.setDatabasePath(path);
    module.FDConnection.connect();
    TheDataModule = &module;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheDataModule = nullptr;
    return 0;
}
