// Showing kanji entries from an edition database: the whole InsertEntry of
// the entry frame (row, decoding, header, panels, plain-text copy) and the
// headless decoding and composition alone (target: median under 5 ms per
// entry).
//
//   KD_BENCH_DB=PATH bench_entry [benchmark options]    (./bench.sh sets it)
//   bench_entry --db=PATH [benchmark options]
//
// Without a database it stops with an error rather than report nothing.

#include "entry/EntryComposer.h"
#include "entry/KanjiRowDecoder.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString gDatabasePath;
std::unique_ptr<db::Connection> gConnection;
std::vector<int> gKanji;

bool openDatabase() {
    if (gConnection) return true;
    if (gDatabasePath.isEmpty() || !QFileInfo::exists(gDatabasePath)) return false;
    gConnection = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + gDatabasePath});
    try {
        gConnection->connect(false);
        db::Statement st(*gConnection, QStringLiteral("SELECT Nomer FROM Kanji ORDER BY Nomer"));
        while (st.step()) gKanji.push_back(st.columnInt(0));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_entry: %s\n", e.message().toUtf8().constData());
        gConnection.reset();
        return false;
    }
    return !gKanji.empty();
}

void BM_InsertEntry(benchmark::State& state) {
    if (!openDatabase()) {
        state.SkipWithError("no database: set KD_BENCH_DB or pass --db=PATH");
        return;
    }
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(gConnection.get());
    size_t i = 0;
    for (auto _ : state) {
        entry.InsertEntry(gKanji[i]);
        benchmark::DoNotOptimize(entry.PlainTextLines.size());
        // Spread over the whole table (edited and provisional rows alike).
        i = (i + 37) % gKanji.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertEntry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeAndCompose(benchmark::State& state) {
    if (!openDatabase()) {
        state.SkipWithError("no database: set KD_BENCH_DB or pass --db=PATH");
        return;
    }
    // The rows are read once; this measures the text work only.
    std::vector<KanjiRowColumns> rows;
    db::Statement st(*gConnection, QStringLiteral("SELECT * FROM Kanji ORDER BY Nomer"));
    const int kun = st.columnIndex(QStringLiteral("Kunyomi"));
    const int meanings = std::max(st.columnIndex(QStringLiteral("Meanings")), st.columnIndex(QStringLiteral("Russian")));
    const int compounds = st.columnIndex(QStringLiteral("Compounds"));
    while (st.step()) {
        KanjiRowColumns r;
        r.Kunyomi = st.columnText(kun);
        r.MeaningsColumn = st.columnText(meanings);
        r.Compounds = st.columnText(compounds);
        rows.push_back(r);
    }
    size_t i = 0;
    for (auto _ : state) {
        const DecodedKanji d = InitialDecoding(rows[i], DecodeOptions{});
        ComposeContext ctx;
        QList<EntryLine> lines;
        QStringList plain;
        QString heading;
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        ComposeMeanings(d, ctx, ComposeServices{}, lines, heading, plain);
        benchmark::DoNotOptimize(plain.size());
        i = (i + 37) % rows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeAndCompose)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--db=", 5) == 0) gDatabasePath = QString::fromLocal8Bit(argv[i] + 5);
        else rest.push_back(argv[i]);
    }
    // The same variable as every other benchmark: the full database bench.sh makes.
    if (gDatabasePath.isEmpty()) gDatabasePath = qEnvironmentVariable("KD_BENCH_DB");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (!openDatabase()) {
        std::fprintf(stderr, "bench_entry: no usable database (set KD_BENCH_DB to a zorvane.db or pass --db=PATH)\n");
        return 1;
    }
    int benchArgc = int(rest.size());
    benchmark::Initialize(&benchArgc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gConnection.reset();
    return 0;
}
