// The radical table on a full edition database: the in-memory arrays, the
// cell information strings, the drawing of every layer and a highlight.
// KD_BENCH_DB names the zorvane.db to use (./bench.sh builds one).
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "toolkit/RadInfoString.h"
#include "search/HighlightLayer.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/RelatedRadicals.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Set in main before the benchmarks run. Those that need the database open a connection of their
// own, ahead of their timed loop.
QString g_db;

// Forms the three arrays anew in each pass over one open connection.
void BM_FormAllArrays(benchmark::State& state)
{
    db::Connection conn;
    conn.setDatabasePath(g_db);
    conn.connect(false);
    for (auto _ : state) {
        FormStructureArray(conn);
        FormRadicalArray(conn);
        FormKanjiArray(conn, false);
        benchmark::DoNotOptimize(KanjiArray[1].Nick.size());
    }
}
BENCHMARK(BM_FormAllArrays)->Unit(benchmark::kMillisecond);

// The kanji array alone, to show its share of BM_FormAllArrays.
void BM_FormKanjiArray(benchmark::State& state)
{
    db::Connection conn;
    conn.setDatabasePath(g_db);
    conn.connect(false);
    for (auto _ : state)
        FormKanjiArray(conn, false);
}
BENCHMARK(BM_FormKanjiArray)->Unit(benchmark::kMillisecond);

void BM_FillRadicalTableInfo(benchmark::State& state)
{
    db::Connection conn;
    conn.setDatabasePath(g_db);
    conn.connect(false);
    FormKanjiArray(conn, false);
    TRadInfoStrings source(conn);
    // Overwritten in each pass and not added up, so the counter shows the cells of a single fill.
    int fromBook = 0;
    for (auto _ : state)
        fromBook = FillRadicalCodeTables([&](int code, int& StrN) { return source.RadInfoStringByCode(code, StrN); });
    state.counters["cells_from_code_book"] = fromBook;
}
BENCHMARK(BM_FillRadicalTableInfo)->Unit(benchmark::kMillisecond);

void BM_DrawTableLayers(benchmark::State& state)
{
    // The argument is the glyph size in pixels; the cell pitch, and with it the size of every
    // layer, follows from it.
    const int size = int(state.range(0));
    const radtable::Geometry g(radtable::CellPitchFor(size));
    // An empty callback, as this benchmark opens no database. The tables are filled once, outside
    // the timing.
    FillRadicalCodeTables({});
    for (auto _ : state) {
        QImage buttons = radtable::DrawRadicalButtons(g, 0xFFE9E9E9);
        QImage menu = radtable::NewTableLayer(g);
        radtable::DrawAllGlyphs(menu, g, size, 0xFF000000);
        // Made from the finished glyph layer, so it has to come after DrawAllGlyphs, and with the
        // same black that the glyphs were drawn in.
        QImage mask = radtable::CreateGrayMasks(menu, 0xFF000000, 0xFFB0B0B0);
        benchmark::DoNotOptimize(mask.bits());
    }
}
BENCHMARK(BM_DrawTableLayers)->Arg(16)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

void BM_RelatedHighlight(benchmark::State& state)
{
    RadicalHighlightLayer layer;
    layer.geometry = radtable::Geometry(30);
    layer.AllHighlightedImage = radtable::NewTableLayer(layer.geometry);
    const auto& related = radtable::RelatedRadicals();
    // Each entry is checked for its way back. Two cells that name each other are met once from
    // either side and add 2 to mutual, hence the halving below: 10 such entries are 5 pairs. An
    // entry without a way back adds 1 to oneWay. Columns and rows count from 1, but ColumnLengths
    // from 0, hence c - 1.
    int oneWay = 0, mutual = 0;
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r)
            for (const QPoint& p : related.related(c, r))
                (related.related(p.x(), p.y()).contains(QPoint(c, r)) ? mutual : oneWay) += 1;
    state.counters["entries"] = related.entryCount();
    state.counters["mutual_pairs"] = mutual / 2;
    state.counters["one_way"] = oneWay;
    // One pass is a full highlight of cell (1, 1): gray the table, light the cell and its related
    // ones, then take the highlighting off again so that the next pass does not start with it.
    for (auto _ : state) {
        layer.GrayAll();
        layer.G(1, 1);
        for (const QPoint& p : related.related(1, 1))
            layer.G(p.x(), p.y());
        layer.RemoveNormalHighlighting();
    }
}
BENCHMARK(BM_RelatedHighlight)->Unit(benchmark::kMicrosecond);

void BM_CreateFrame(benchmark::State& state)
{
    db::Connection conn;
    conn.setDatabasePath(g_db);
    conn.connect(false);
    FormKanjiArray(conn, false);
    // The frame is a local of the loop, so the time covers its construction, filling and
    // destruction. The kanji array is formed once beforehand and is not included.
    for (auto _ : state) {
        TRM rm;
        rm.FillInfo(&conn);
        benchmark::DoNotOptimize(rm.BlankCells());
    }
}
BENCHMARK(BM_CreateFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, which reads it then; it replaces any platform the caller
    // chose, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_db = QString::fromLocal8Bit(qgetenv("KD_BENCH_DB"));
    if (g_db.isEmpty() || !QFile::exists(g_db)) {
        fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 0;
    }
    // BM_CreateFrame makes a widget, which needs a QApplication and not just a core one.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
