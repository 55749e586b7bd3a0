// Learner recall on the full default database (KD_BENCH_DB): for each jōyō
// kanji (KANJIDIC2 grades 1-8), its KRADFILE-U radicals that are radical-table
// codes are selected and searched with P at the default depth; recall is the
// share of kanji that their own radicals find, with the median number of
// kanji found. KRADFILE-U lists radicals at every level at once (親: 立 and
// 亠, 辛 and 十), which no single decomposition holds together, so two more
// figures are printed: the same radicals at depth "Extra", and at the default
// depth only the radicals that no other listed one contains (what a learner
// clicking the big parts selects). After the runs it prints why each missed
// kanji is missed at the default depth, how many more are found with the
// other forms clicked as the kanji shows them (and also without KRADFILE-U's
// single strokes), and the result sizes of a few single radicals.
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
#include <cstdlib>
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
QHash<int, QSet<int>> inside;  // code -> every code it holds, filled on demand

int tableCode(const QString& radical) {
    // KRADFILE-U's look-alikes of the radicals the table shows.
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("⺅"), QStringLiteral("亻")}, {QStringLiteral("⺡"), QStringLiteral("氵")},
        {QStringLiteral("⺘"), QStringLiteral("扌")}, {QStringLiteral("⺖"), QStringLiteral("忄")},
        {QStringLiteral("ノ"), QStringLiteral("丿")}, {QStringLiteral("ハ"), QStringLiteral("八")},
        {QStringLiteral("ヨ"), QStringLiteral("彐")}, {QStringLiteral("｜"), QStringLiteral("丨")},
        {QStringLiteral("⻌"), QStringLiteral("辶")}, {QStringLiteral("⺾"), QStringLiteral("艹")},
        {QStringLiteral("并"), QStringLiteral("丷")}, {QStringLiteral("\uFA66"), QStringLiteral("辶")},
        {QStringLiteral("⺹"), QStringLiteral("耂")}, {QStringLiteral("マ"), QStringLiteral("龴")},
    };
    // ⻖ and ⻏ are table cells of their own; KRADFILE-U writes 辶 as U+FA66.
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

// The rows of one kanji that the default depth searches (DLevel>2, standard).
std::vector<std::vector<int>> visibleRows(int kanji) {
    std::vector<std::vector<int>> out;
    db::Statement st(*g_conn, QStringLiteral("Select R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12 from Unfolded "
                                             "where KNomer=? and DLevel>2 and Altern=0"));
    st.bind(1, kanji);
    while (st.step()) {
        std::vector<int> row;
        for (int k = 0; k < 12; ++k)
            if (const int c = st.columnInt(k)) row.push_back(c);
        out.push_back(row);
    }
    return out;
}

QString kanjiShape(int kanji) {
    db::Statement u(*g_conn, QStringLiteral("Select Uncd from Kanji where Nomer=?"));
    u.bind(1, kanji);
    if (!u.step()) return QString();
    const char32_t cp = char32_t(u.columnInt64(0));
    return QString::fromUcs4(&cp, 1);
}

// Why the kanji's own radicals miss it at the default depth. A kanji can
// count under several reasons, one per radical that no searched row holds.
void printMisses() {
    enum Reason { NoRows, Stroke, Variant, Nested, Absent, Together, Reasons };
    const char* names[Reasons] = {
        "no searched Unfolded row",
        "single-stroke radical in no row",
        "other form of the same classical radical in the rows",
        "inside a part kept whole at this depth",
        "not in the decomposition at any depth",
        "each radical in some row, never all in one (a part listed with its parts)",
    };
    int count[Reasons] = {};
    QStringList sample[Reasons];
    int missed = 0;
    int foundAsSeen = 0;
    int foundAsSeenNoStrokes = 0;
    for (const Query& q : g_queries) {
        const std::vector<int> found = find(q.codes, 2);
        if (std::find(found.begin(), found.end(), q.kanji) != found.end()) continue;
        ++missed;
        const auto rows = visibleRows(q.kanji);
        bool why[Reasons] = {};
        QString shapes;
        if (rows.empty()) why[NoRows] = true;
        QSet<int> held;
        for (const auto& r : rows)
            for (int c : r) held.insert(c);
        std::vector<int> asSeen;  // the radicals with KRADFILE-U's parent forms read as the form the rows hold
        for (int c : q.codes) {
            if (rows.empty() || held.contains(c)) {
                asSeen.push_back(c);
                continue;
            }
            const CodeBookEntry* e = ShippedCodeBook().byCode(c);
            shapes += e ? e->shape : QStringLiteral("?");
            bool variant = false;
            bool nested = false;
            for (int h : held) {
                const CodeBookEntry* o = ShippedCodeBook().byCode(h);
                if (!inside.contains(h)) inside.insert(h, containedIn(h));
                const bool holds = inside.value(h).contains(c);
                nested = nested || holds;
                // 爫 for 爪, 飠 for 食, ⺍ for ⺌: a form of the same classical
                // radical and about the same size, not a kanji built on it.
                const bool form = e && o && !holds && e->bushu > 0 && o->bushu == e->bushu &&
                                  std::abs(o->strokes - e->strokes) <= 1;
                if (form && !variant) asSeen.push_back(h);
                variant = variant || form;
            }
            if (!variant) asSeen.push_back(c);
            if (e && e->strokes == 1) why[Stroke] = true;
            else if (nested) why[Nested] = true;
            else if (variant) why[Variant] = true;
            else why[Absent] = true;
        }
        if (!rows.empty() && shapes.isEmpty()) why[Together] = true;
        if (why[Variant]) {
            const std::vector<int> again = find(asSeen, 2);
            if (std::find(again.begin(), again.end(), q.kanji) != again.end()) ++foundAsSeen;
        }
        {
            // The same without the single strokes KRADFILE-U lists as radicals
            // (a learner clicks the parts, not their strokes).
            std::vector<int> parts;
            for (int c : asSeen) {
                const CodeBookEntry* e = ShippedCodeBook().byCode(c);
                if (!(e && e->strokes == 1) && std::find(parts.begin(), parts.end(), c) == parts.end())
                    parts.push_back(c);
            }
            if (!parts.empty()) {
                const std::vector<int> again = find(parts, 2);
                if (std::find(again.begin(), again.end(), q.kanji) != again.end()) ++foundAsSeenNoStrokes;
            }
        }
        for (int r = 0; r < Reasons; ++r) {
            if (!why[r]) continue;
            ++count[r];
            if (sample[r].size() < 12) {
                const QString k = kanjiShape(q.kanji);
                sample[r] << (shapes.isEmpty() ? k : k + QLatin1Char(':') + shapes);
            }
        }
    }
    printf("\nMissed at the default depth: %d of %zu (a kanji may have several reasons)\n", missed,
           g_queries.size());
    for (int r = 0; r < Reasons; ++r)
        printf("  %5d  %s: %s\n", count[r], names[r], qPrintable(sample[r].join(QLatin1Char(' '))));
    printf("Found when the other forms are clicked as the kanji shows them (爫 for 爪): %d more, recall %.1f%%\n",
           foundAsSeen, 100.0 * (int(g_queries.size()) - missed + foundAsSeen) / double(g_queries.size()));
    printf("Found when the other forms are clicked as the kanji shows them and single-stroke radicals are left "
           "out: %d more, recall %.1f%%\n",
           foundAsSeenNoStrokes, 100.0 * (int(g_queries.size()) - missed + foundAsSeenNoStrokes) / double(g_queries.size()));
    printf("Single radicals, P at the default depth, kanji found:");
    for (const char* shape : {"口", "木", "亻", "日", "目", "言", "糸"}) {
        const int c = tableCode(QString::fromUtf8(shape));
        printf(" %s %zu", shape, c ? find({c}, 2).size() : size_t(0));
    }
    printf("\n");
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
    printMisses();
    return 0;
}
