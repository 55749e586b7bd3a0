// The default-database maker on the Debian dictionary files: parsing
// KANJIDIC2 alone, the EDICT import alone, and the whole build of one
// edition with its words (target: both editions well under a minute).

#include "editor/DecompositionImport.h"
#include "editor/DefaultDatabase.h"
#include "editor/DefaultDecompositions.h"
#include "editor/HanziDecompositions.h"
#include "editor/EdictImport.h"
#include "editor/EditionSchema.h"
#include "editor/KanjidicImport.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Unpacked by gzip on the first call and kept for the whole run, so the benchmarks share one copy.
// If gzip or the file is missing, nothing arrives on standard output and the text is empty, which
// the callers take as not installed.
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
    // Fetched ahead of the loop, so that unpacking is not counted as parsing.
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

// With -f, gzip -dc passes a file that is not compressed through unchanged, so one call serves the
// plain edict and index files as well as the .dz one. A missing file gives an empty array.
QByteArray fileOrGunzipped(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-dcf"), path});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// Read once, on the first call. The parts are filled independently, so one can be empty while the
// others are not; BM_EdictImport checks the edict part before it uses it.
const editor::DefaultWordsInput& wordsInput() {
    static const editor::DefaultWordsInput in = [] {
        editor::DefaultWordsInput w;
        w.edict = fileOrGunzipped(QStringLiteral("/usr/share/edict/edict"));
        w.russianDict = fileOrGunzipped(QStringLiteral("/usr/share/dictd/freedict-jpn-rus.dict.dz"));
        w.russianIndex = fileOrGunzipped(QStringLiteral("/usr/share/dictd/freedict-jpn-rus.index"));
        return w;
    }();
    return in;
}

// EDICT into a master whose kanji table holds the KANJIDIC2 kanji.
void BM_EdictImport(benchmark::State& state) {
    const QByteArray& xml = kanjidic2Xml();
    if (xml.isEmpty() || wordsInput().edict.isEmpty()) {
        state.SkipWithError("kanjidic-xml or edict is not installed");
        return;
    }
    // Declared before the connection so that it is destroyed after it: the database is closed
    // before its folder is removed.
    QTemporaryDir dir;
    db::Connection master({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + dir.filePath(QStringLiteral("m.db"))});
    master.connect(true);
    // The rollback journal in memory and no waiting for the disk: a crash could ruin the file,
    // which does not matter for a scratch database, and the time shows the import rather than the
    // disk.
    master.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    master.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    editor::CreateMasterTables(master);
    // Tables first, then the kanji, then the import, which is to find the kanji table filled. All
    // this and the decoding of the text stay outside the timing.
    editor::SeedMasterKanji(master, editor::ParseKanjidic2(xml, nullptr));
    const QString text = editor::DecodeEucJp(wordsInput().edict);
    // The master is not rebuilt between passes, so the second import starts from what the first
    // one left.
    for (auto _ : state) {
        editor::EdictReport report;
        editor::EdictImport(master, text, nullptr, report);
        benchmark::DoNotOptimize(report.imported);
    }
}
BENCHMARK(BM_EdictImport)->Iterations(2)->Unit(benchmark::kMillisecond);

// The decomposition sources are looked for from the working folder; the
// source tree is searched too, so the benchmark runs from any folder.
editor::DecompositionSources decompositionSources() {
    // Only paths that are still empty are looked for under the source tree, so a file found from
    // the working folder wins.
    editor::DecompositionSources s = editor::DefaultDecompositionSources();
    const QString root = QStringLiteral(KD_SOURCE_DIR);
    if (s.treeDirectory.isEmpty()) s.treeDirectory = editor::FindKanjiTreeDirectory(root);
    if (s.radkfilePath.isEmpty()) s.radkfilePath = editor::FindRadkfile(root);
    if (s.cjkDecompPath.isEmpty()) s.cjkDecompPath = editor::FindCjkDecompFile(root);
    if (s.kradfileUPath.isEmpty()) s.kradfileUPath = editor::FindKradfileU(root);
    return s;
}

// Argument 0 builds the Zorvane edition and 1 the Velmora one. The search for the decomposition
// sources is inside the loop and so part of the time.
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
        // Each pass is given the same path, in a folder that goes away when the benchmark ends.
        o.outPath = dir.filePath(QStringLiteral("edition.db"));
        o.kanjidic2Xml = xml;
        o.kanjidicPath = QStringLiteral("/usr/share/edict/kanjidic");
        o.words = wordsInput();
        editor::DefaultDatabaseReport report;
        editor::MakeDefaultDatabase(o, decompositionSources(), report, nullptr);
        benchmark::DoNotOptimize(report.kanjiRows);
    }
}
BENCHMARK(BM_MakeDefaultDatabase)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// No Qt application object or event loop is made here, so code added above must do without one, as
// the gzip calls do by blocking in waitForFinished.
BENCHMARK_MAIN();
