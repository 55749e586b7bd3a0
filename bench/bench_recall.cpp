// Learner recall on the full default database (KD_BENCH_DB): for each jōyō
// kanji (KANJIDIC2 grades 1-8), its KRADFILE-U radicals that are radical-table
// codes are selected and searched with P at the default depth; recall is the
// share of kanji that their own radicals find, with the median number of
// kanji found. KRADFILE-U lists radicals at every level at once (親: 立 and
// 亠, 辛 and 十), which no single decomposition holds together, so two more
// figures are printed: the same radicals at depth "Extra", and at the default
// depth only the radicals that no other listed one contains (what a learner
// clicking the big parts selects).
#include "data/CodeBook.h"
#include "editor/DefaultDecompositions.h"
#include "editor/HanziDecompositions.h"
#include "platform/db/Database.h"
#include "search/Decomposition.h"
#include "search/RadicalSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Query {
    int kanji = 0;
    std::vector<int> codes;     // every listed radical with a table code
    std::vector<int> outmost;   // ... without those another listed one contains
};

db::Connection* g_conn = nullptr;
search::DecompositionData* g_data = nullptr;
search::UnfoldedIndex* g_index = nullptr;
std::vector<Query> g_queries;

int tableCode(const QString& radical) {
    // KRADFILE-U's look-alikes of the radicals the table shows.
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("⺅"), QStringLiteral("亻")}, {QStringLiteral("⺡"), QStringLiteral("氵")},
        {QStringLiteral("⺘"), QStringLiteral("扌")}, {QStringLiteral("⺖"), QStringLiteral("忄")},
        {QStringLiteral("ノ"), QStringLiteral("丿")}, {QStringLiteral("ハ"), QStringLiteral("八")},
        {QStringLiteral("ヨ"), QStringLiteral("彐")}, {QStringLiteral("｜"), QStringLiteral("丨")},
        {QStringLiteral("⻌"), QStringLiteral("辶")}, {QStringLiteral("⺾"), QStringLiteral("艹")},
        {QStringLiteral("并"), QStringLiteral("丷")}, {QStringLiteral("⻏"), QStringLiteral("阝")},
        {QStringLiteral("⻖"), QStringLiteral("阝")}, {QStringLiteral("⺹"), QStringLiteral("耂")},
        {QStringLiteral("⺌"), QStringLiteral("⺌")}, {QStringLiteral("マ"), QStringLiteral("龴")},
    };
    const QString shape = standIns.value(radical, radical);
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(shape))
        if (e->column > 0) return e->code;
    return 0;
}

// Every code an element holds, at any depth, through the Elements rows.
QSet<int> containedIn(int code) {
    QSet<int> out;
    std::vector<int> stack{code};
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int i = 0; i < g_data->elementRowCount(c); ++i)
            for (int p : g_data->elementRow(c, i)->parts)
                if (p && !out.contains(p)) {
                    out.insert(p);
                    stack.push_back(p);
                }
    }
    return out;
}

bool loadQueries(const QString& kradfilePath) {
    QProcess gunzip;
    gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), QStringLiteral("/usr/share/edict/kanjidic2.xml.gz")});
    if (!gunzip.waitForFinished(60000)) return false;
    // The literal and grade of every <character>: all this benchmark needs.
    const QString xml = QString::fromUtf8(gunzip.readAllStandardOutput());
    static const QRegularExpression character(
        QStringLiteral("<literal>([^<]+)</literal>.*?(?:<grade>(\\d+)</grade>.*?)?</character>"),
        QRegularExpression::DotMatchesEverythingOption);
    QFile f(kradfilePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    editor::KradfileU krad;
    krad.parse(QString::fromUtf8(f.readAll()));

    QHash<uint, int> numberOf;
    db::Statement st(*g_conn, QStringLiteral("Select Nomer, Uncd from Kanji where Nomer>0"));
    while (st.step()) numberOf.insert(uint(st.columnInt64(1)), st.columnInt(0));
    QHash<int, QSet<int>> inside;
    for (auto it = character.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int grade = m.captured(2).toInt();
        if (grade < 1 || grade > 8) continue;
        const QString literal = m.captured(1);
        Query q;
        q.kanji = numberOf.value(literal.toUcs4().value(0));
        for (const QString& r : krad.radicalsOf(literal))
            if (const int c = tableCode(r); c && std::find(q.codes.begin(), q.codes.end(), c) == q.codes.end())
                q.codes.push_back(c);
        if (q.kanji == 0 || q.codes.empty() || q.codes.size() > 9) continue;
        for (int c : q.codes) {
            bool held = false;
            for (int o : q.codes) {
                if (o == c) continue;
                if (!inside.contains(o)) inside.insert(o, containedIn(o));
                held = held || inside.value(o).contains(c);
            }
            if (!held) q.outmost.push_back(c);
        }
        g_queries.push_back(q);
    }
    return !g_queries.empty();
}

std::vector<int> find(const std::vector<int>& codes, int depth) {
    search::RadicalSearchInput in;
    for (size_t i = 0; i < codes.size() && i < 9; ++i) in.selectedRadicals[i] = codes[i];
    in.depth = depth;
    in.unfoldedIndex = g_index;
    return search::TheSearch(*g_conn, *g_data, in).kanji;
}

void recall(benchmark::State& state, bool outmost, int depth) {
    int found = 0;
    std::vector<double> sizes;
    for (auto _ : state) {
        found = 0;
        sizes.clear();
        for (const Query& q : g_queries) {
            const std::vector<int> kanji = find(outmost ? q.outmost : q.codes, depth);
            sizes.push_back(double(kanji.size()));
            if (std::find(kanji.begin(), kanji.end(), q.kanji) != kanji.end()) ++found;
        }
    }
    std::sort(sizes.begin(), sizes.end());
    state.counters["kanji"] = double(g_queries.size());
    state.counters["recall_pct"] = 100.0 * found / double(std::max<size_t>(1, g_queries.size()));
    state.counters["median_found"] = sizes.empty() ? 0 : sizes[sizes.size() / 2];
}

void BM_Recall_AllRadicals_Default(benchmark::State& s) { recall(s, false, 2); }
void BM_Recall_AllRadicals_Extra(benchmark::State& s) { recall(s, false, 1); }
void BM_Recall_OutmostRadicals_Default(benchmark::State& s) { recall(s, true, 2); }
BENCHMARK(BM_Recall_AllRadicals_Default)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recall_AllRadicals_Extra)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recall_OutmostRadicals_Default)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(qgetenv("KD_BENCH_DB"));
    if (path.isEmpty() || !QFile::exists(path)) {
        fprintf(stderr, "set KD_BENCH_DB to a zorvane.db (./bench.sh makes one)\n");
        return 1;
    }
    db::Connection conn({QStringLiteral("Database=") + path});
    conn.connect();
    search::DecompositionData data;
    data.load(conn);
    search::UnfoldedIndex index;
    index.load(conn);
    g_conn = &conn;
    g_data = &data;
    g_index = &index;
    const QString krad = editor::FindKradfileU(QStringLiteral(KD_SOURCE_DIR));
    if (!loadQueries(krad)) {
        fprintf(stderr, "needs KANJIDIC2 (/usr/share/edict/kanjidic2.xml.gz) and KRADFILE-U (%s)\n",
                qPrintable(krad));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
