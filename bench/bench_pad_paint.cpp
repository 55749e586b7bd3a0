// Painting the pad's canvas with a large drawing (40 strokes of 500
// points, the most the drawing-file reader takes): from the picture kept
// between paints, and with the picture drawn anew at every paint, which
// is what every paint cost before the picture was kept.

#include "pad/DrawingFile.h"
#include "pad/PadSession.h"
#include "pad/widgets/QZ.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

pad::Drawing largeDrawing()
{
    pad::Drawing d;
    for (int k = 0; k < 40; ++k) {
        std::vector<recogniser::PadPoint> stroke;
        for (int i = 0; i < pad::MaxPointsRead; ++i)
            stroke.push_back({10 + i * 210 / pad::MaxPointsRead + i % 5, 10 + k * 5 + (i * 7) % 4});
        d.strokes.push_back(std::move(stroke));
    }
    return d;
}

struct Canvas {
    pad::PadSession session;
    pad::TGamen gamen{session, nullptr};
    Canvas()
    {
        // Only the strokes are painted here: no recogniser run.
        session.SetExecutor([](std::function<void()>) {});
        gamen.resize(238, 238);
        session.LoadDrawing(largeDrawing());
    }
};

void BM_PadPaintFromPicture(benchmark::State& state)
{
    Canvas c;
    c.gamen.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.gamen.grab());
}
BENCHMARK(BM_PadPaintFromPicture)->Unit(benchmark::kMillisecond);

void BM_PadPaintDrawingEveryStroke(benchmark::State& state)
{
    Canvas c;
    for (auto _ : state) {
        c.gamen.InvalidatePicture();
        benchmark::DoNotOptimize(c.gamen.grab());
    }
}
BENCHMARK(BM_PadPaintDrawingEveryStroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
