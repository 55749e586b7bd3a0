// The default-database maker on the Debian dictionary files: parsing
// KANJIDIC2 alone, and the whole build of one edition (target: well under
// a minute).

#include "editor/DefaultDatabase.h"
#include "editor/KanjidicImport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QByteArray& kanjidic2Xml() {
    static const QByteArray xml = [] {
        QProcess gunzip;
        gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), QStringLiteral("/usr/share/edict/kanjidic2.xml.gz")});
        gunzip.waitForFinished(60000);
        return gunzip.readAllStandardOutput();
    }();
    return xml;
}

void BM_ParseKanjidic2(benchmark::State& state) {
    const QByteArray& xml = kanjidic2Xml();
    if (xml.isEmpty()) {
        state.SkipWithError("kanjidic-xml is not installed");
        return;
    }
    for (auto _ : state) {
        editor::ImportReport report;
        const editor::Kanjidic2File file = editor::ParseKanjidic2(xml, &report);
        benchmark::DoNotOptimize(file.entries.size());
    }
}
BENCHMARK(BM_ParseKanjidic2)->Unit(benchmark::kMillisecond);

void BM_MakeDefaultDatabase(benchmark::State& state) {
    const QByteArray& xml = kanjidic2Xml();
    if (xml.isEmpty()) {
        state.SkipWithError("kanjidic-xml is not installed");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        editor::DefaultDatabaseOptions o;
        o.edition = state.range(0) ? editor::Edition::Velmora : editor::Edition::Zorvane;
        o.outPath = dir.filePath(QStringLiteral("edition.db"));
        o.kanjidic2Xml = xml;
        o.kanjidicPath = QStringLiteral("/usr/share/edict/kanjidic");
        editor::DefaultDatabaseReport report;
        editor::MakeDefaultDatabase(o, report);
        benchmark::DoNotOptimize(report.kanjiRows);
    }
}
BENCHMARK(BM_MakeDefaultDatabase)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
