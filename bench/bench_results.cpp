// Click to drawn results on the real main window and the full edition
// database: the radical 口 chosen in the radical table and P pressed, and a
// list of every kanji shown by the results panel. Each case is measured warm
// (the glyph pictures of an earlier showing are kept) and cold (every
// rendered glyph picture forgotten before the click). The window draws the
// rows of a list as they come into view; the "every row" cases draw them all.
// KD_BENCH_DB names the zorvane.db to use (./bench.sh builds one).
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/GlyphSheets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One main window for the whole run, started as the program starts it.
struct Window {
    Window()
    {
        ResetProgramState();
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        form->JustBeforeFormShow();
        form->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        form->StartAborted = true;  // leave without writing the user's files
        form->close();
        form.reset();
        delete TheDataModule;
        TheDataModule = nullptr;
    }
    std::unique_ptr<TLookUp> form;
};

std::unique_ptr<Window> g_window;

Window& window()
{
    if (!g_window)
        g_window = std::make_unique<Window>();
    return *g_window;
}

QPoint cellOf(TLookUp& form, const char* shape)
{
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
        if (e->column > 0) {
            const QPoint cell = radtable::ButtonByCode(e->code);
            return form.RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        }
    return {};
}

// A left click as the window system delivers it.
void click(QWidget* w, const QPoint& at)
{
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The results on screen: the panel painted.
void paintResults(TLookUp& form)
{
    form.LUR->repaint();
    QApplication::processEvents();
}

void forgetGlyphPictures(bool cold)
{
    if (cold)
        ResetGlyphSheets();
}

void clickKou(benchmark::State& state, bool cold)
{
    TLookUp& form = *window().form;
    const QPoint kou = cellOf(form, "口");
    if (kou.isNull()) {
        state.SkipWithError("口 has no cell in the radical table");
        return;
    }
    size_t found = 0;
    if (!cold) {  // warm: the glyphs of this list drawn once before
        click(form.RM->Canvas, kou);
        click(form.PartialButton, form.PartialButton->rect().center());
        paintResults(form);
    }
    for (auto _ : state) {
        state.PauseTiming();
        click(form.ClearButton, form.ClearButton->rect().center());
        forgetGlyphPictures(cold);
        QApplication::processEvents();
        state.ResumeTiming();
        click(form.RM->Canvas, kou);
        click(form.PartialButton, form.PartialButton->rect().center());
        paintResults(form);
        found = form.LUR->KanjiTags.size();
    }
    state.counters["kanji"] = double(found);
}

void allKanji(benchmark::State& state, bool cold)
{
    TLookUp& form = *window().form;
    std::vector<int> all;
    db::Statement st(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji order by Nomer"));
    while (st.step())
        all.push_back(st.columnInt(0));
    if (!cold) {
        form.LUR->ShowKanji(all, TLookUpRes::ModeSearch, false);
        paintResults(form);
    }
    for (auto _ : state) {
        state.PauseTiming();
        forgetGlyphPictures(cold);
        state.ResumeTiming();
        form.LUR->ShowKanji(all, TLookUpRes::ModeSearch, false);
        paintResults(form);
    }
    state.counters["kanji"] = double(form.LUR->KanjiTags.size());
}

// Every row image of the list drawn, also those out of view (which the
// window draws only when they are scrolled in).
void allKanjiEveryRow(benchmark::State& state, bool cold)
{
    TLookUpRes& panel = *window().form->LUR;
    std::vector<int> all;
    db::Statement st(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji order by Nomer"));
    while (st.step())
        all.push_back(st.columnInt(0));
    auto drawAll = [&] {
        panel.ShowKanji(all, TLookUpRes::ModeSearch, false);
        for (int r = 0; r < panel.rowImageCount(); ++r)
            benchmark::DoNotOptimize(panel.rowImage(r).constBits());
    };
    drawAll();  // the fonts of every kanji loaded, and for warm runs their glyphs kept
    for (auto _ : state) {
        state.PauseTiming();
        forgetGlyphPictures(cold);
        state.ResumeTiming();
        panel.ShowKanji(all, TLookUpRes::ModeSearch, false);
        for (int r = 0; r < panel.rowImageCount(); ++r)
            benchmark::DoNotOptimize(panel.rowImage(r).constBits());
    }
    state.counters["rows"] = double(panel.rowImageCount());
}

void BM_ClickKouToDrawnResults(benchmark::State& state) { clickKou(state, false); }
void BM_ClickKouToDrawnResultsCold(benchmark::State& state) { clickKou(state, true); }
void BM_AllKanjiToDrawnResults(benchmark::State& state) { allKanji(state, false); }
void BM_AllKanjiToDrawnResultsCold(benchmark::State& state) { allKanji(state, true); }

void BM_AllKanjiEveryRowDrawn(benchmark::State& state) { allKanjiEveryRow(state, false); }
void BM_AllKanjiEveryRowDrawnCold(benchmark::State& state) { allKanjiEveryRow(state, true); }

BENCHMARK(BM_ClickKouToDrawnResults)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ClickKouToDrawnResultsCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AllKanjiToDrawnResults)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AllKanjiToDrawnResultsCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AllKanjiEveryRowDrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AllKanjiEveryRowDrawnCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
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
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QApplication app(argc, argv);
    StartUpDone = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window closes before the application goes.
    g_window.reset();
    return 0;
}
