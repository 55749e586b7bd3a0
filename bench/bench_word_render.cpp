// Word-entry rendering on a full edition database:
//   BM_RenderPage      one page of results (500 entries) laid out into a
//                      column of 700 pixels, and its first screen painted;
//                      the target is under 50 ms a page.
//   BM_EveryRow        every Tango row laid out once; reports the slowest
//                      entry (its time and number) and the mean.
//   KD_BENCH_DB=PATH bench_word_render [benchmark options]   (./bench.sh sets it)
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"
#include "words/WordEntryLayout.h"
#include "words/WordPage.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

using namespace words;

namespace {

QString gPath;
std::unique_ptr<db::Connection> gConn;
FoundWords gAll;                           // every row, in Nomer order
std::unordered_map<int, int> gByNomer;     // Nomer -> index in gAll.WQ
std::unique_ptr<WordFonts> gFonts;

bool load() {
    if (gPath.isEmpty() || !QFile::exists(gPath)) return false;
    gConn = std::make_unique<db::Connection>();
    gConn->setDatabasePath(gPath);
    gConn->connect(false);
    const bool ru = db::Cursor(*gConn, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
    RussianData = RussianEdition = ru;
    FormKanjiArray(*gConn, false);
    db::Statement all(*gConn, QStringLiteral("Select Nomer,Section,K1,K2,K3,K4,Kana,Reading,%1,Hyphens,Yo,UC,Utility "
                                             "from Tango order by Nomer")
                                  .arg(ru ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
    while (all.step()) {
        WQType w;
        w.Nomer = all.columnInt(0);
        w.Section = all.columnInt(1);
        for (int k = 0; k < 4; ++k) w.K[size_t(k)] = all.columnInt(2 + k);
        w.Kana = all.columnText(6);
        w.Reading = all.columnText(7);
        w.Meaning = ConvertDoubledQuotes(all.columnText(8), false);
        w.Hyphens = all.columnText(9);
        w.Yo = all.columnText(10);
        w.UC = all.columnText(11);
        w.Utility = all.columnInt(12);
        gByNomer[w.Nomer] = int(gAll.WQ.size());
        gAll.WQ.push_back(std::move(w));
    }
    gAll.FoundTangoL = int(gAll.WQ.size());
    gFonts = std::make_unique<WordFonts>(WordFonts::current());
    return !gAll.WQ.empty();
}

bool lookup(int n, WQType& w) {
    auto it = gByNomer.find(n);
    if (it == gByNomer.end()) return false;
    w = gAll.WQ[size_t(it->second)];
    return true;
}

void BM_RenderPage(benchmark::State& state) {
    if (gAll.WQ.empty()) {
        state.SkipWithError("no database: set KD_BENCH_DB");
        return;
    }
    LayoutOptions o;
    o.width = 700;
    PageGeometry g;
    g.columnWidth[0] = 700;
    QImage screen(700, 800, QImage::Format_ARGB32_Premultiplied);
    int first = 0;
    const int total = int(gAll.WQ.size());
    for (auto _ : state) {
        WordPage page;
        page.begin(&gAll, first, g, o, gFonts.get(), lookup);
        while (page.step(WordPage::PageSize)) {
        }
        // The first screen of the column, as the widget paints it.
        QPainter p(&screen);
        p.fillRect(screen.rect(), QColor::fromRgba(gFonts->background));
        const ResultImage& im = page.images().front();
        for (size_t k = 0; k < im.entries.size() && im.tops[k] < 800; ++k) PaintEntry(p, im.entries[k], *gFonts, 0, im.tops[k]);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
        if (page.drawn() != std::min(WordPage::PageSize, total - first)) state.SkipWithError("page incomplete");
        first = (first + 7919 * 3) % (total - WordPage::PageSize);
    }
    state.counters["entries"] = WordPage::PageSize;
}
BENCHMARK(BM_RenderPage)->Unit(benchmark::kMillisecond);

void BM_EveryRow(benchmark::State& state) {
    if (gAll.WQ.empty()) {
        state.SkipWithError("no database: set KD_BENCH_DB");
        return;
    }
    LayoutOptions o;
    o.width = 420;
    auto timeOne = [&](const WQType& w) {
        const auto t0 = std::chrono::steady_clock::now();
        EntryLayout e = LayoutEntry(w, o, *gFonts, lookup);
        benchmark::DoNotOptimize(e.height);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    double sum = 0;
    std::vector<std::pair<double, int>> times;  // time, index
    for (auto _ : state) {
        times.clear();
        times.reserve(gAll.WQ.size());
        for (int i = 0; i < int(gAll.WQ.size()); ++i) {
            const double us = timeOne(gAll.WQ[size_t(i)]);
            sum += us;
            times.emplace_back(us, i);
        }
    }
    // One pass is at the mercy of the scheduler: the slowest candidates are
    // timed again and keep their best time, so the slowest entry is a row's
    // own cost and not a preemption.
    const size_t top = std::min<size_t>(50, times.size());
    std::partial_sort(times.begin(), times.begin() + long(top), times.end(), std::greater<>());
    double slowest = 0;
    int slowestNomer = 0;
    for (size_t k = 0; k < top; ++k) {
        const WQType& w = gAll.WQ[size_t(times[k].second)];
        double best = times[k].first;
        for (int r = 0; r < 5; ++r) best = std::min(best, timeOne(w));
        if (best > slowest) {
            slowest = best;
            slowestNomer = w.Nomer;
        }
    }
    state.counters["rows"] = double(gAll.WQ.size());
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_nomer"] = slowestNomer;
    state.counters["mean_us"] = sum / double(gAll.WQ.size() * state.iterations());
}
BENCHMARK(BM_EveryRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gPath = qEnvironmentVariable("KD_BENCH_DB");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (!load()) {
        std::fprintf(stderr, "bench_word_render: no usable database (set KD_BENCH_DB to a zorvane.db or velmora.db)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gConn.reset();
    return 0;
}
