// The recognition chain over the fixture drawings, stroke by stroke as the
// pad runs it, beside Zinnia (Debian's libzinnia with the tegaki Japanese
// model) on the same drawings in the same run: Zinnia classifies the
// character after every stroke, as an input method does.
//
// Besides the Google Benchmark figures it prints the median time per stroke
// and per drawing of both, their ratio, and Zinnia's top-1/top-5 over the
// fixtures named CHAR-NN.wks. Zinnia is optional: without it (or without its
// model; KD_ZINNIA_MODEL names another) only the chain is measured.
//
// Then both on the jōyō evaluation corpus (tools/make-joyo-corpus; its clean
// and its hand-like copy), scored as wkseval scores: top-1/5/10, the share of
// drawings without any candidate and ms per drawing, per school grade (1, 2,
// 3-6, 8 as KANJIDIC2 has them) and in all, and the ratio of speeds. The
// chain's candidates need the full database.
//
//   bench_recogniser [--db=PATH] [--corpus=DIR] [--corpus-only] [benchmark options]
//     --db=PATH      edition database (default $KD_BENCH_DB, which bench.sh sets)
//     --corpus=DIR   the corpus folder (default $KD_JOYO_CORPUS, else
//                    build/joyo-corpus in the source tree)
//     --corpus-only  only the corpus figures

#include "DrawingEvaluation.h"

#include "data/DataModule.h"
#include "pad/DrawingFile.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <benchmark/benchmark.h>

#ifdef KD_HAVE_ZINNIA
#include <zinnia.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    std::string name;
    std::string expected;   // UTF-8 character, empty when not judged
    pad::Drawing drawing;
};

// Read from disk on the first call and kept for the rest of the run, in file name order. Files
// that fail to read are left out, so they count in neither the timings nor the accuracy.
std::vector<Fixture>& fixtures()
{
    static std::vector<Fixture> all = [] {
        std::vector<Fixture> v;
        const QDir dir(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks"));
        // Exactly one character must stand before the hyphen and number: 木-01.wks is judged
        // against 木, whereas a name such as loops.wks leaves the expected text empty and serves
        // for timing only.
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
    // The recogniser keeps its pad in globals, so each drawing has to set the field size and clear
    // the pad first, or strokes of the previous drawing would still be there.
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;
    // Integer division: a field 200 wide gives a size of 199 and a unit of 9.
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : d.strokes) {
        // The clock starts before the points are copied, so a stroke's time includes handing it
        // over as well as recognising it.
        const auto t0 = Clock::now();
        // Points past the capacity are cut off. The pen buffer counts from 1, so point 0 of the
        // file goes to slot 1 and the last one to slot PenPointCount.
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        // Works on the pen points just copied and on the pad as the earlier strokes left it, which
        // is why the pad is cleared once per drawing and not between strokes.
        ProcessFinishedStroke();
        if (strokeTimes)
            strokeTimes->push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
}

// Every fixture stroke as the classifier receives it: built, oriented and
// measured, alone on the pad.
struct PreparedStroke {
    recogniser::TPadElement element;
    // The global sizes that went with the element. They are stored beside it because preparing the
    // next stroke overwrites the globals.
    int fieldWidth = 0, fieldHeight = 0, drawingSize = 0, drawingUnit = 0;
};

// Prepared once and kept, so that BM_ClassifyStroke and printMedians time the classifier without
// the building and orienting that precede it.
std::vector<PreparedStroke>& preparedStrokes()
{
    static std::vector<PreparedStroke> all = [] {
        using namespace recogniser;
        std::vector<PreparedStroke> v;
        for (const Fixture& f : fixtures())
            for (const auto& stroke : f.drawing.strokes) {
                QuilloFieldWidth = f.drawing.fieldWidth;
                QuilloFieldHeight = f.drawing.fieldHeight;
                // Clearing before each stroke, not each drawing, makes every one the first element
                // of an empty pad; the calls below and the copy of PadElements[1] rely on that
                // index.
                ClearPadState();
                DrawingSize = QuilloFieldWidth - 1;
                DrawingUnit = DrawingSize / 20;
                PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
                for (int i = 0; i < PenPointCount; ++i)
                    PenPoints[i + 1] = stroke[size_t(i)];
                BuildStrokeFromPenPoints();
                OrientStroke(1);
                ComputeDrawingSize();
                // Copied only after ComputeDrawingSize, so the snapshot holds the sizes as they
                // stand at that point and not merely the starting values taken from the field
                // width.
                v.push_back({PadElements[1], QuilloFieldWidth, QuilloFieldHeight, DrawingSize, DrawingUnit});
            }
        return v;
    }();
    return all;
}

// Puts a snapshot back into the globals and classifies it. The element is copied in afresh on each
// call, so repeated runs start from the same input whatever the classifier changed in it.
void classifyPrepared(const PreparedStroke& s)
{
    using namespace recogniser;
    QuilloFieldWidth = s.fieldWidth;
    QuilloFieldHeight = s.fieldHeight;
    DrawingSize = s.drawingSize;
    DrawingUnit = s.drawingUnit;
    PadElementCount = 1;
    PadElements[1] = s.element;
    // Slot 1 held another stroke, or an earlier run of this one, a moment ago. Crossings cached
    // for it must go, or the classifier could use results of the old element or skip work that
    // should be timed.
    ClearCrossingCacheOf(1);
    ClassifyStroke(1);
}

// Takes its own copy because it sorts. With an even count it averages the middle two, so 1, 2, 4,
// 10 gives 3; an empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

#ifdef KD_HAVE_ZINNIA
// Opens the model on the first call and keeps the outcome, a failure included: callers then get
// null each time, the message is printed once, and they must test for null before classifying.
zinnia_recognizer_t* zinnia()
{
    static zinnia_recognizer_t* r = [] {
        const QByteArray env = qgetenv("KD_ZINNIA_MODEL");
        // The environment variable wins over the path compiled in.
        const std::string model = env.isEmpty() ? std::string(KD_ZINNIA_MODEL) : env.toStdString();
        zinnia_recognizer_t* rec = zinnia_recognizer_new();
        if (!zinnia_recognizer_open(rec, model.c_str())) {
            // The error text is asked of the recogniser object, so it has to be printed before
            // that object is destroyed.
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
    // Zinnia needs the size of the writing area to make sense of the coordinates, so it is set
    // before any point is added.
    zinnia_character_set_width(c, size_t(d.fieldWidth));
    zinnia_character_set_height(c, size_t(d.fieldHeight));
    for (size_t s = 0; s < d.strokes.size(); ++s) {
        const auto t0 = Clock::now();
        for (const auto& p : d.strokes[s])
            zinnia_character_add(c, s, p.X, p.Y);
        // Ten candidates are requested because the corpus tables score up to top-10. The character
        // keeps its earlier strokes, so each call classifies everything drawn so far.
        zinnia_result_t* result = zinnia_recognizer_classify(zinnia(), c, 10);
        if (strokeTimes)
            strokeTimes->push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (result) {
            // Results before the last stroke are computed for their cost alone and then dropped.
            // If the last classification returns null, the list stays empty.
            if (s + 1 == d.strokes.size())
                for (size_t i = 0; i < zinnia_result_size(result); ++i)
                    best.emplace_back(zinnia_result_value(result, i));
            // The caller owns each result, so it is freed inside the loop, after its strings have
            // been copied into best.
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
    // Marked as a rate, the counter is divided by the measured time; strokes therefore adds up
    // over all iterations and is not reset between them.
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
    // Asking here, ahead of the timing loop, also loads the model outside the measured time.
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

// Run is called with a drawing and an empty list, and must append one time in microseconds per
// stroke; the drawing's time is the sum of that list.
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
            // The fastest repetition is kept as a whole, so its stroke times all come from one
            // real pass: with totals of 120, 95 and 300 the strokes of the 95 run are used, even
            // if one of them was quicker elsewhere. The huge starting value lets the first
            // repetition always win.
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
            // Here each stroke keeps its own fastest run, as it is classified independently of the
            // others. The time includes putting the snapshot back into the globals.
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
    // A drawing's figure includes one classification per stroke, so a ten-stroke character carries
    // the cost of ten.
    const Medians z = measure([](const pad::Drawing& d, std::vector<double>* t) { drawWithZinnia(d, t); });
    std::printf("zinnia:           median %.1f us per stroke, %.1f us per drawing\n", z.perStroke, z.perDrawing);
    // Above 1 means that Zinnia takes longer: 300 us against 100 us prints 3.00.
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


// ---- The jōyō evaluation corpus -------------------------------------------

QString gDatabasePath;
// Filled by main before any corpus figure is printed, from the option if given, else from the
// environment or the build folder.
QString gCorpusDir;

// Grade groups the figures are printed for.
constexpr std::array<const char*, 4> GradeGroups{"1", "2", "3-6", "8"};

// Returns an index into GradeGroups, so the two must stay in the same order. Grades 3 to 6 share
// index 2; anything else, including the 0 used for a character without a known grade, lands in the
// last group.
int gradeGroupOf(int grade)
{
    if (grade == 1)
        return 0;
    if (grade == 2)
        return 1;
    if (grade >= 3 && grade <= 6)
        return 2;
    return 3;
}

// Time and drawings are summed here, beside the score, so that the average per drawing can be
// worked out when the line is printed.
struct Tally {
    wkseval::Score score;
    double milliseconds = 0;
    int drawings = 0;
};

struct EngineFigures {
    std::array<Tally, GradeGroups.size()> groups;
    Tally all;
    void add(int group, const QStringList& candidates, const QString& expected, double ms)
    {
        // Each result goes into its grade group and into the total, so the "all" line is the sum
        // of the groups and needs no second pass.
        for (Tally* t : {&groups[size_t(group)], &all}) {
            t->score.add(candidates, expected);
            t->milliseconds += ms;
            ++t->drawings;
        }
    }
};

// Maps a character to its grade. A missing file gives an empty map, which stops nothing: the
// drawings then all fall into the last group.
std::map<QString, int> readGrades(const QString& dir)
{
    std::map<QString, int> grades;
    QFile f(QDir(dir).filePath(QStringLiteral("grades.tsv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return grades;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList cols = in.readLine().split(QLatin1Char('\t'));
        // Lines without exactly two tab-separated columns are skipped. A second column that is not
        // a number becomes 0, which gradeGroupOf puts in the last group.
        if (cols.size() == 2)
            grades[cols[0]] = cols[1].toInt();
    }
    return grades;
}

// The column widths match the heading line that runCorpus prints, so the two have to be changed
// together. A group without drawings shows 0.00 ms.
void printTally(const char* engine, const char* group, const Tally& t)
{
    const wkseval::Score& s = t.score;
    std::printf("  %-8s %-5s %5d  %6.1f%% %6.1f%% %6.1f%%  %6.1f%%  %8.2f\n", engine, group, s.judged,
                s.percent(s.top1), s.percent(s.top5), s.percent(s.top10), s.percent(s.none),
                t.drawings ? t.milliseconds / t.drawings : 0.0);
}

double elapsedMs(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Runs one copy of the corpus through both engines in a single pass, so they are scored on the
// same drawings. An engine that is unavailable is left out of the table without stopping the
// other.
void runCorpus(const QString& copy, const std::map<QString, int>& grades, bool withChain)
{
    const QDir dir(QDir(gCorpusDir).filePath(copy));
    const QStringList names = dir.entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::printf("\n%s: no drawings in %s\n", copy.toUtf8().constData(), dir.path().toUtf8().constData());
        return;
    }
    EngineFigures chain, zinniaFigures;
    bool withZinnia = false;
#ifdef KD_HAVE_ZINNIA
    withZinnia = zinnia() != nullptr;
#endif
    for (const QString& name : names) {
        const pad::DrawingReadResult r = pad::ReadDrawingFile(dir.filePath(name));
        const QString expected = wkseval::ExpectedCharacter(name);
        // Skipped before either engine runs, which keeps their totals comparable. The heading
        // counts the files in the folder, so it can exceed the n column.
        if (!r.ok || expected.isEmpty())
            continue;
        const auto grade = grades.find(expected);
        const int group = gradeGroupOf(grade == grades.end() ? 0 : grade->second);
        if (withChain) {
            const auto t0 = Clock::now();
            const recogniser::RecognitionResult result = wkseval::RunDrawing(r.drawing);
            // The clock is read before the candidates are turned into text and scored, so only the
            // recognition is timed.
            const double ms = elapsedMs(t0);
            chain.add(group, wkseval::CandidateTexts(result), expected, ms);
        }
#ifdef KD_HAVE_ZINNIA
        if (withZinnia) {
            const auto t0 = Clock::now();
            const std::vector<std::string> best = drawWithZinnia(r.drawing, nullptr);
            // Taken before the conversion to QString, as for the chain, so that neither engine is
            // charged for the scoring.
            const double ms = elapsedMs(t0);
            QStringList candidates;
            for (const std::string& c : best)
                candidates << QString::fromStdString(c);
            zinniaFigures.add(group, candidates, expected, ms);
        }
#endif
    }
    std::printf("\n%s (%s, %d drawings)\n", copy.toUtf8().constData(), dir.path().toUtf8().constData(),
                int(names.size()));
    std::printf("  %-8s %-5s %5s  %7s %7s %7s  %7s  %8s\n", "engine", "grade", "n", "top-1", "top-5", "top-10",
                "none", "ms/draw");
    auto printEngine = [](const char* engine, const EngineFigures& f) {
        for (size_t g = 0; g < GradeGroups.size(); ++g)
            printTally(engine, GradeGroups[g], f.groups[g]);
        printTally(engine, "all", f.all);
    };
    if (withChain)
        printEngine("chain", chain);
    if (withZinnia)
        printEngine("zinnia", zinniaFigures);
    // Both totals cover the same drawings, so their ratio equals the ratio of the averages: 5000
    // ms against 250 ms prints 20.0. The test on the chain's time avoids dividing by zero.
    if (withChain && withZinnia && chain.all.milliseconds > 0)
        std::printf("  ratio zinnia / chain: %.1f per drawing\n", zinniaFigures.all.milliseconds / chain.all.milliseconds);
}

void printCorpusFigures()
{
    if (gCorpusDir.isEmpty() || !QDir(gCorpusDir).exists()) {
        std::printf("\njōyō corpus: not found (make it with tools/make-joyo-corpus, or pass --corpus=DIR)\n");
        return;
    }
    const std::map<QString, int> grades = readGrades(gCorpusDir);
    // Declared outside the loop over the copies, so one opened database serves both. It has to
    // stay alive while the chain runs.
    TTheDataModule dataModule;
    bool withChain = false;
    if (gDatabasePath.isEmpty()) {
        std::printf("\njōyō corpus: no database (set KD_BENCH_DB or pass --db=PATH); the chain has no candidates "
                    "without one and is left out\n");
    } else {
        QString message;
        // When opening fails, withChain stays false and the reason is printed; the corpus is still
        // run for Zinnia.
        withChain = wkseval::OpenDatabase(dataModule, gDatabasePath, &message);
        if (!withChain)
            std::printf("\njōyō corpus: cannot open %s (%s); the chain is left out\n",
                        gDatabasePath.toUtf8().constData(), message.toUtf8().constData());
    }
    for (const QString& copy : {QStringLiteral("clean"), QStringLiteral("hand")})
        runCorpus(copy, grades, withChain);
    // The global pointer must not outlive the local module, which is destroyed on return.
    TheDataModule = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // Collects what is not one of this program's own options. The loop starts at 0, so the program
    // name comes first, where the benchmark library expects it.
    std::vector<char*> rest;
    bool corpusOnly = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--db=", 5) == 0)
            gDatabasePath = QString::fromLocal8Bit(argv[i] + 5);
        else if (std::strncmp(argv[i], "--corpus=", 9) == 0)
            gCorpusDir = QString::fromLocal8Bit(argv[i] + 9);
        else if (std::strcmp(argv[i], "--corpus-only") == 0)
            corpusOnly = true;
        else
            rest.push_back(argv[i]);
    }
    // Only fills what the command line left empty, so an option beats the environment variable.
    if (gDatabasePath.isEmpty())
        gDatabasePath = qEnvironmentVariable("KD_BENCH_DB");
    if (gCorpusDir.isEmpty())
        gCorpusDir = qEnvironmentVariable("KD_JOYO_CORPUS", QStringLiteral(KD_SOURCE_DIR "/build/joyo-corpus"));
    // Qt is shown the program name alone and so leaves the other arguments untouched.
    // QCoreApplication keeps a reference to this count, so the variable must live as long as the
    // application object.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    int benchArgc = int(rest.size());
    benchmark::Initialize(&benchArgc, rest.data());
    // Initialize has removed the flags it knows and lowered the count. Whatever remains besides
    // the program name is a mistyped option, and the run ends here before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(benchArgc, rest.data()))
        return 1;
    if (!corpusOnly) {
        benchmark::RunSpecifiedBenchmarks();
        printMedians();
    }
    // Runs in both modes, after the fixture figures when those are wanted. The arguments were
    // checked earlier even if only the corpus is measured.
    printCorpusFigures();
    benchmark::Shutdown();
    return 0;
}
