// Cost of the glyph sheets: what start-up pays (nothing is rendered before
// the first glyph is asked for), the first glyph, whole sheets, recoloured
// copies, and drawing from the sheets against drawing from the font.

#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Renders every cell of one sheet per pass. The clock stands still during the reset, so only the
// rendering counts; without the reset the second pass would find the cells already made.
void SheetRenderAll(benchmark::State& state)
{
    GlyphSheet* sheet = GlyphSheetFor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sheet->reset();
        state.ResumeTiming();
        for (int c = 0; c < sheet->cellCount(); ++c)
            sheet->ensureCell(c);
    }
    state.counters["cells"] = sheet->cellCount();
    state.SetLabel(GlyphSheetLayoutFor(int(state.range(0)))->name);
}
BENCHMARK(SheetRenderAll)->Arg(16)->Arg(24)->Arg(48)->Arg(49)->Arg(124)->Arg(248)
    ->Unit(benchmark::kMillisecond)->Iterations(2);

// One cell after everything was forgotten, the font included.
void FirstCellCold(benchmark::State& state)
{
    // The pointer is fetched once and used again after each ResetGlyphSheets, so this relies on
    // that call emptying the sheet objects without destroying them.
    GlyphSheet* sheet = GlyphSheetFor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ResetGlyphSheets();
        state.ResumeTiming();
        sheet->ensureCell(1000);
    }
}
BENCHMARK(FirstCellCold)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);

// One new cell with the font already loaded: the price of a first use.
void NewCellWarmFont(benchmark::State& state)
{
    GlyphSheet* sheet = GlyphSheetFor(int(state.range(0)));
    // Loads the font before the timing starts. Cell 0 is spent on this, which is why the loop uses
    // cells 1 to 6354 only.
    sheet->ensureCell(0);
    int cell = 0;
    for (auto _ : state) {
        // Counts 1, 2, up to 6354 and then 1 again, since 6354 % 6354 + 1 is 1. Back at 1 every
        // cell has been used, so the sheet is emptied and cell 0 made anew with the clock stopped;
        // the very first pass goes through this too.
        cell = cell % 6354 + 1;
        if (cell == 1) {
            state.PauseTiming();
            sheet->reset();
            sheet->ensureCell(0);
            state.ResumeTiming();
        }
        sheet->ensureCell(cell);
    }
}
BENCHMARK(NewCellWarmFont)->Arg(16)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

// Only the grey sheet is emptied between passes. The black cell is made once beforehand, so its
// rendering stays out of the time.
void RecolourCell48(benchmark::State& state)
{
    GlyphSheet* grey = GlyphSheetInColor(SheetGlyphs48, 0xFF808080);
    GlyphSheet* black = GlyphSheetFor(SheetGlyphs48);
    black->ensureCell(500);
    for (auto _ : state) {
        state.PauseTiming();
        grey->reset();
        state.ResumeTiming();
        grey->ensureCell(500);
    }
}
BENCHMARK(RecolourCell48)->Unit(benchmark::kMicrosecond);

// Ten glyphs are drawn in turn side by side: n = 13 draws glyph 4 at x = 144. Nothing makes their
// cells beforehand, so the first round may include that work.
void DrawGlyph48FromSheets(benchmark::State& state)
{
    ImageSurface image(48 * 10, 48);
    PrepareImageBitmap(image, 0, 0);
    int n = 0;
    for (auto _ : state) {
        DrawGlyph48(image, 1 + n % 10, (n % 10) * 48, 0, 0xFF000000, 5);
        ++n;
    }
    image.endScene();
}
BENCHMARK(DrawGlyph48FromSheets)->Unit(benchmark::kMicrosecond);

// The same loop with 0 as the last argument. The surface gets the sheets' own font family at 48
// pixels, so that both benchmarks draw comparable glyphs.
void DrawGlyph48FromFont(benchmark::State& state)
{
    ImageSurface image(48 * 10, 48);
    image.Font.setFamilies({GlyphSheetFamily()});
    image.Font.setPixelSize(48);
    PrepareImageBitmap(image, 0, 0);
    int n = 0;
    for (auto _ : state) {
        DrawGlyph48(image, 1 + n % 10, (n % 10) * 48, 0, 0xFF000000, 0);
        ++n;
    }
    image.endScene();
}
BENCHMARK(DrawGlyph48FromFont)->Unit(benchmark::kMicrosecond);

// What start-up and the first glyph cost, measured once in a fresh process.
void reportFirstUse()
{
    // The order of the steps matters: each one loads what the next would otherwise pay for, so
    // moving one shifts its cost into another figure.
    QElapsedTimer t;
    t.start();
    for (int key : {16, 24, 48, 49, 112, 116, 124, 148, 212, 216, 224, 248})
        GlyphSheetFor(key);
    const qint64 sheetsNs = t.nsecsElapsed();
    t.restart();
    // Asked for before the first cell, so that loading the kanji table is not counted there.
    const QString first = GlyphText(1);
    const qint64 jisNs = t.nsecsElapsed();
    t.restart();
    GlyphSheetFor(48)->ensureCell(0);
    const qint64 firstCellNs = t.nsecsElapsed();
    t.restart();
    // Starts at 1 because cell 0 was made in the step before.
    for (int c = 1; c <= 80; ++c)
        GlyphSheetFor(48)->ensureCell(c);
    const qint64 rowNs = t.nsecsElapsed();
    std::printf("start-up: sheet objects %.3f ms (nothing rendered)\n", sheetsNs / 1e6);
    std::printf("first use: kanji table %.3f ms, first 48-px cell with font load %.3f ms, "
                "next 80 cells %.3f ms\n",
                jisNs / 1e6, firstCellNs / 1e6, rowNs / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which reads the variable when it is built. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Has to run before the benchmarks, which would leave the font and cells loaded.
    reportFirstUse();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows, so whatever remains besides the program name is
    // a mistyped one.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
