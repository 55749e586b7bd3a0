// Start-up to the main window's first paint on a full edition database:
// data folder, database probes, settings, panels, layout, first paint.
// KD_BENCH_DB names the zorvane.db to use (./bench.sh builds one).
#include "data/DataModule.h"
#include "mainwindow/widgets/LookUp.h"
#include "data/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_StartToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        ResetProgramState();
        StartUpDone = true;
        TheDataModule = new TTheDataModule();
        {
            TLookUp form;
            form.FormCreate();
            form.JustBeforeFormShow();
            form.show();
            form.repaint();
            benchmark::DoNotOptimize(form.width());
            state.PauseTiming();
            form.StartAborted = true;  // leave without writing the user's files
            form.close();
        }
        delete TheDataModule;
        TheDataModule = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray db = qgetenv("KD_BENCH_DB");
    if (db.isEmpty() || !QFile::exists(QString::fromLocal8Bit(db))) {
        fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 0;
    }
    // A private data folder holding a copy of the database.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("share/Zorvane"));
    QFile::copy(QString::fromLocal8Bit(db), home.filePath(QStringLiteral("share/Zorvane/zorvane.db")));
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
