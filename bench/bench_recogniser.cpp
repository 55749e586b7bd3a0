// The recognition chain over the fixture drawings, stroke by stroke as the
// pad runs it, beside Zinnia (Debian's libzinnia with the tegaki Japanese
// model) on the same drawings in the same run: Zinnia classifies the
// character after every stroke, as an input method does.
//
// Besides the Google Benchmark figures it prints the median time per stroke
// and per drawing of both, their ratio, and Zinnia's top-1/top-5 over the
// fixtures named CHAR-NN.wks. Zinnia is optional: without it (or without its
// model; KD_ZINNIA_MODEL names another) only the chain is measured.

#include "pad/DrawingFile.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/StrokeCompletion.h"
#include "recogniser/StrokeDirection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#ifdef KD_HAVE_ZINNIA
#include <zinnia.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    std::string name;
    std::string expected;   // UTF-8 character, empty when not judged
    pad::Drawing drawing;
};

std::vector<Fixture>& fixtures()
{
    static std::vector<Fixture> all = [] {
        std::vector<Fixture> v;
        const QDir dir(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks"));
        static const QRegularExpression judged(QStringLiteral("^(.)-\\d+\\.wks$"));
        for (const QString& f : dir.entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name)) {
            const pad::DrawingReadResult r = pad::ReadDrawingFile(dir.filePath(f));
            if (!r.ok)
                continue;
            const QRegularExpressionMatch m = judged.match(f);
            v.push_back({f.toStdString(), m.hasMatch() ? m.captured(1).toStdString() : std::string(), r.drawing});
        }
        return v;
    }();
    return all;
}

// Draws one drawing stroke by stroke; per-stroke times go to strokeTimes.
void drawWithChain(const pad::Drawing& d, std::vector<double>* strokeTimes)
{
    using namespace recogniser;
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : d.strokes) {
        const auto t0 = Clock::now();
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        ProcessFinishedStroke();
        if (strokeTimes)
            strokeTimes->push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
}

// Every fixture stroke as the classifier receives it: built, oriented and
// measured, alone on the pad.
struct PreparedStroke {
    recogniser::TPadElement element;
    int fieldWidth = 0, fieldHeight = 0, drawingSize = 0, drawingUnit = 0;
};

std::vector<PreparedStroke>& preparedStrokes()
{
    static std::vector<PreparedStroke> all = [] {
        using namespace recogniser;
        std::vector<PreparedStroke> v;
        for (const Fixture& f : fixtures())
            for (const auto& stroke : f.drawing.strokes) {
                QuilloFieldWidth = f.drawing.fieldWidth;
                QuilloFieldHeight = f.drawing.fieldHeight;
                ClearPadState();
                DrawingSize = QuilloFieldWidth - 1;
                DrawingUnit = DrawingSize / 20;
                PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
                for (int i = 0; i < PenPointCount; ++i)
                    PenPoints[i + 1] = stroke[size_t(i)];
                BuildStrokeFromPenPoints();
                OrientStroke(1);
                ComputeDrawingSize();
                v.push_back({PadElements[1], QuilloFieldWidth, QuilloFieldHeight, DrawingSize, DrawingUnit});
            }
        return v;
    }();
    return all;
}

void classifyPrepared(const PreparedStroke& s)
{
    using namespace recogniser;
    QuilloFieldWidth = s.fieldWidth;
    QuilloFieldHeight = s.fieldHeight;
    DrawingSize = s.drawingSize;
    DrawingUnit = s.drawingUnit;
    PadElementCount = 1;
    PadElements[1] = s.element;
    ClearCrossingCacheOf(1);
    ClassifyStroke(1);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

#ifdef KD_HAVE_ZINNIA
zinnia_recognizer_t* zinnia()
{
    static zinnia_recognizer_t* r = [] {
        const QByteArray env = qgetenv("KD_ZINNIA_MODEL");
        const std::string model = env.isEmpty() ? std::string(KD_ZINNIA_MODEL) : env.toStdString();
        zinnia_recognizer_t* rec = zinnia_recognizer_new();
        if (!zinnia_recognizer_open(rec, model.c_str())) {
            std::fprintf(stderr, "zinnia: cannot open %s: %s\n", model.c_str(), zinnia_recognizer_strerror(rec));
            zinnia_recognizer_destroy(rec);
            return static_cast<zinnia_recognizer_t*>(nullptr);
        }
        return rec;
    }();
    return r;
}

// Adds the strokes one by one and classifies after each; returns the last
// result's candidates (UTF-8).
std::vector<std::string> drawWithZinnia(const pad::Drawing& d, std::vector<double>* strokeTimes)
{
    std::vector<std::string> best;
    zinnia_character_t* c = zinnia_character_new();
    zinnia_character_set_width(c, size_t(d.fieldWidth));
    zinnia_character_set_height(c, size_t(d.fieldHeight));
    for (size_t s = 0; s < d.strokes.size(); ++s) {
        const auto t0 = Clock::now();
        for (const auto& p : d.strokes[s])
            zinnia_character_add(c, s, p.X, p.Y);
        zinnia_result_t* result = zinnia_recognizer_classify(zinnia(), c, 10);
        if (strokeTimes)
            strokeTimes->push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (result) {
            if (s + 1 == d.strokes.size())
                for (size_t i = 0; i < zinnia_result_size(result); ++i)
                    best.emplace_back(zinnia_result_value(result, i));
            zinnia_result_destroy(result);
        }
    }
    zinnia_character_destroy(c);
    return best;
}
#endif

void BM_ChainAllFixtures(benchmark::State& state)
{
    size_t strokes = 0;
    for (auto _ : state)
        for (const Fixture& f : fixtures()) {
            drawWithChain(f.drawing, nullptr);
            strokes += f.drawing.strokes.size();
        }
    state.counters["strokes/s"] = benchmark::Counter(double(strokes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChainAllFixtures)->Unit(benchmark::kMillisecond);

// The classifier alone, once per fixture stroke.
void BM_ClassifyStroke(benchmark::State& state)
{
    size_t strokes = 0;
    for (auto _ : state)
        for (const PreparedStroke& s : preparedStrokes()) {
            classifyPrepared(s);
            ++strokes;
        }
    state.counters["strokes/s"] = benchmark::Counter(double(strokes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClassifyStroke)->Unit(benchmark::kMillisecond);

#ifdef KD_HAVE_ZINNIA
void BM_ZinniaAllFixtures(benchmark::State& state)
{
    if (!zinnia()) {
        state.SkipWithError("no Zinnia model");
        return;
    }
    size_t strokes = 0;
    for (auto _ : state)
        for (const Fixture& f : fixtures()) {
            benchmark::DoNotOptimize(drawWithZinnia(f.drawing, nullptr));
            strokes += f.drawing.strokes.size();
        }
    state.counters["strokes/s"] = benchmark::Counter(double(strokes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZinniaAllFixtures)->Unit(benchmark::kMillisecond);
#endif

// Medians over every stroke and every drawing, each the fastest of a few
// repetitions so a stray scheduler pause does not count.
struct Medians {
    double perStroke = 0, perDrawing = 0, perStroke15 = 0;
};

template <typename Run>
Medians measure(Run run)
{
    constexpr int repetitions = 7;
    std::vector<double> strokeBest, drawingBest;
    for (const Fixture& f : fixtures()) {
        std::vector<double> bestStrokes;
        double bestDrawing = 1e300;
        for (int r = 0; r < repetitions; ++r) {
            std::vector<double> times;
            run(f.drawing, &times);
            double total = 0;
            for (double t : times)
                total += t;
            if (total < bestDrawing) {
                bestDrawing = total;
                bestStrokes = times;
            }
        }
        drawingBest.push_back(bestDrawing);
        strokeBest.insert(strokeBest.end(), bestStrokes.begin(), bestStrokes.end());
    }
    return {median(strokeBest), median(drawingBest), 0};
}

void printMedians()
{
    size_t strokes = 0;
    for (const Fixture& f : fixtures())
        strokes += f.drawing.strokes.size();
    std::printf("\n%zu drawings, %zu strokes (tests/fixtures/wks)\n", fixtures().size(), strokes);
    const Medians chain = measure([](const pad::Drawing& d, std::vector<double>* t) { drawWithChain(d, t); });
    std::printf("recogniser chain: median %.1f us per stroke, %.1f us per drawing\n", chain.perStroke, chain.perDrawing);
    {
        std::vector<double> times;
        double slowest = 0;
        for (const PreparedStroke& s : preparedStrokes()) {
            double best = 1e300;
            for (int r = 0; r < 7; ++r) {
                const auto t0 = Clock::now();
                classifyPrepared(s);
                best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
            times.push_back(best);
            slowest = std::max(slowest, best);
        }
        std::printf("classifier alone: median %.1f us per stroke, slowest %.1f us\n", median(times), slowest);
    }
    // The 15-stroke drawing on its own (the target is 10 ms for a whole kanji).
    for (const Fixture& f : fixtures())
        if (f.drawing.strokes.size() >= 15) {
            std::vector<double> best;
            double bestTotal = 1e300;
            for (int r = 0; r < 7; ++r) {
                std::vector<double> t;
                drawWithChain(f.drawing, &t);
                double total = 0;
                for (double x : t)
                    total += x;
                bestTotal = std::min(bestTotal, total);
            }
            std::printf("recogniser chain: %s (%zu strokes) %.1f us\n", f.name.c_str(), f.drawing.strokes.size(), bestTotal);
        }
#ifdef KD_HAVE_ZINNIA
    if (!zinnia()) {
        std::printf("zinnia: model not found, no reference figures\n");
        return;
    }
    const Medians z = measure([](const pad::Drawing& d, std::vector<double>* t) { drawWithZinnia(d, t); });
    std::printf("zinnia:           median %.1f us per stroke, %.1f us per drawing\n", z.perStroke, z.perDrawing);
    std::printf("ratio zinnia / chain: %.2f per stroke, %.2f per drawing\n", z.perStroke / chain.perStroke,
                z.perDrawing / chain.perDrawing);
    int judged = 0, top1 = 0, top5 = 0;
    for (const Fixture& f : fixtures()) {
        if (f.expected.empty())
            continue;
        ++judged;
        const std::vector<std::string> c = drawWithZinnia(f.drawing, nullptr);
        const auto at = std::find(c.begin(), c.end(), f.expected);
        if (at == c.begin())
            ++top1;
        if (at != c.end() && at - c.begin() < 5)
            ++top5;
    }
    std::printf("zinnia accuracy on %d judged drawings: top-1 %.1f%%, top-5 %.1f%%\n", judged,
                judged ? 100.0 * top1 / judged : 0.0, judged ? 100.0 * top5 / judged : 0.0);
#else
    std::printf("zinnia: not built in (libzinnia-dev missing), no reference figures\n");
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    printMedians();
    benchmark::Shutdown();
    return 0;
}
