#include "editor/UnfoldedBuilder.h"

#include "search/Decomposition.h"
#include "search/RadicalTableCodes.h"
#include "toolkit/RadInfoString.h"

#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace editor {

namespace {

constexpr int kKanjiCount = 13108;
constexpr int kJisCount = 6355;

struct Substitution {
    int from;
    int to;
    int first;  // positions first..last
    int last;
};

// Codes that stand in the stored rows for the table code of the same shape.
constexpr Substitution kSubstitutions[] = {
    {151, 483, 1, 2},   {479, 832, 1, 4},   {532, 1523, 1, 4},  {602, 603, 1, 4},   {658, 657, 1, 4},
    {743, 684, 1, 2},   {773, 711, 1, 2},   {793, 779, 1, 4},   {794, 780, 1, 4},   {887, 822, 1, 4},
    {906, 1564, 1, 4},  {930, 492, 1, 4},   {958, 426, 1, 2},   {978, 443, 1, 4},   {1020, 1344, 1, 4},
    {1024, 635, 1, 4},  {1191, 1185, 1, 4}, {1434, 663, 1, 4},  {1504, 845, 2, 2},  {1512, 455, 1, 4},
    {1598, 121, 1, 4},  {1681, 938, 1, 4},  {1729, 1160, 1, 2}, {1749, 1166, 1, 2}, {1755, 943, 2, 2},
    {1762, 309, 1, 4},  {1790, 245, 1, 4},  {1791, 253, 1, 2},  {1792, 522, 1, 4},  {1793, 522, 1, 4},
    {1794, 521, 1, 4},  {1795, 521, 1, 4},  {1796, 388, 1, 4},  {1797, 388, 1, 4},  {1806, 959, 1, 4},
    {1813, 163, 1, 2},  {1862, 69, 1, 4},   {1885, 107, 1, 4},  {1888, 608, 1, 4},  {3002, 1028, 1, 4},
    {3003, 1295, 1, 4}, {3070, 407, 3, 4},  {3107, 311, 1, 4},  {3110, 1400, 1, 2}, {3278, 1037, 1, 2},
    {3316, 890, 1, 4},  {3634, 2162, 1, 4}, {3635, 48, 1, 2},   {3636, 990, 1, 4},  {3637, 98, 1, 4},
    {3638, 1608, 1, 4}, {3639, 259, 1, 4},  {3640, 1622, 1, 4}, {3641, 252, 1, 4},  {3642, 345, 1, 4},
    {3647, 649, 1, 4},  {3648, 1348, 1, 4}, {3651, 451, 1, 4},  {3653, 612, 1, 4},  {3657, 201, 1, 4},
    {3660, 722, 1, 4},  {3661, 106, 1, 4},  {3663, 606, 1, 4},  {3664, 218, 1, 4},  {3665, 498, 1, 4},
    {3668, 719, 1, 4},  {3671, 74, 1, 4},   {3672, 437, 1, 4},  {3674, 347, 1, 5},  {3678, 570, 1, 4},
    {3680, 896, 1, 4},  {3697, 333, 1, 4},  {3704, 722, 1, 4},  {3705, 722, 1, 4},  {3706, 50, 1, 4},
    {3707, 272, 1, 4},  {3709, 197, 1, 4},  {3711, 455, 1, 4},  {3714, 854, 1, 4},  {3715, 874, 1, 4},
    {3716, 911, 1, 4},  {3732, 4, 1, 4},    {3735, 209, 1, 4},  {3736, 933, 1, 4},
};

std::unordered_set<int> tableCodes() {
    std::unordered_set<int> codes;
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::RowCount; ++r)
            if (RadicalTableCodes[c][r] != 0) codes.insert(RadicalTableCodes[c][r]);
    return codes;
}

}  // namespace

void ApplyUnfoldedSubstitutions(UnfoldedElements& e) {
    for (int p = 1; p <= 5; ++p) {
        for (const Substitution& s : kSubstitutions) {
            if (e[size_t(p)] == s.from && p >= s.first && p <= s.last) {
                e[size_t(p)] = s.to;
                break;  // a replacement is not replaced again
            }
        }
    }
    if (e[2] == 1707) {
        e[2] = 2085;
        e[3] = 845;
    }
}

QString UnfoldedDoubles(const UnfoldedElements& e) {
    QString out;
    for (int p = 1; p <= 11; ++p) {
        if (e[size_t(p)] == 0) continue;
        int count = 1;
        for (int q = p + 1; q <= 11; ++q)
            if (e[size_t(q)] == e[size_t(p)]) ++count;
        if (count > 1) out += QLatin1Char('*') + QString::number(e[size_t(p)]) + QLatin1Char(':') + QString::number(count);
    }
    if (!out.isEmpty()) out += QLatin1Char('*');
    return out;
}

void BuildUnfolded(BuildContext& ctx, UnfoldedReport* report) {
    if (!ctx.edition) throw BuildError(QStringLiteral("No edition database"));
    db::Connection& edition = *ctx.edition;
    UnfoldedReport local;
    UnfoldedReport& rep = report ? *report : local;
    rep = UnfoldedReport();
    if (ctx.progress) ctx.progress(0, kKanjiCount);

    search::DecompositionData data;
    data.load(edition);
    // Depth "Maximum", non-standard decompositions included, and only the
    // elements above Decomp 6 always broken: the stored rows keep every
    // breakable element both whole and broken.
    search::DecompositionOptions options;
    options.includeNonStandard = true;
    options.unfoldedProbeOK = true;
    options.alwaysExpandLevel = 6;
    // The same without the further rows: a row they give too is stored as
    // standard. The full walk keeps only the first of two equal rows, flag
    // and all, and often meets a row through a further row before the main
    // row's expansions reach it (可's 一 口 亅 through its further row 丁 口
    // before its main row 可 → 丁 口 → 一 口 亅; 側's 亻 目 八 刂 through
    // 亻 貝 刂 before 亻 則). With that row's flag the default search, which
    // leaves non-standard rows out, would no longer find the kanji by its
    // own parts.
    search::DecompositionOptions standardOnly = options;
    standardOnly.includeNonStandard = false;

    std::unordered_set<int> present;
    {
        db::Statement k(edition, QStringLiteral("Select Nomer from Kanji"));
        while (k.step()) present.insert(k.columnInt(0));
    }
    const std::unordered_set<int> table = tableCodes();
    // The rows only the pad's drawn cuts reach are its readings of the
    // strokes (国 as 囗 and the code read as 氷): the pad's search reads them,
    // the learner's radical searches skip them through this list.
    const search::FurtherRows drawn = search::LoadDrawnCutRows(edition);
    const search::DecompositionData withoutDrawn = search::WithoutFurtherRows(data, drawn);

    db::Transaction tx(edition);
    RemoveTable(edition, QStringLiteral("Unfolded"));
    edition.exec(UnfoldedTableSql());
    // An old list would name rows of the old table; an edition without the
    // drawn-cut rows' list gets none, as its Structure step made none.
    RemoveTable(edition, QLatin1String(DrawnCutUnfoldedTable));
    std::optional<db::Statement> drawnOnly;
    if (edition.tableExists(QLatin1String(DrawnCutStructureTable))) {
        edition.exec(DrawnCutUnfoldedTableSql());
        drawnOnly.emplace(edition, QStringLiteral("Insert into %1 (ID) values (?)").arg(QLatin1String(DrawnCutUnfoldedTable)));
    }
    db::Statement ins(edition, QStringLiteral("Insert into Unfolded values (null,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                                              "?,?,?,?,?)"));
    for (int k = 1; k <= kKanjiCount; ++k) {
        if (BuildStopRequested) {
            rep.stopped = true;
            break;
        }
        const bool jis = k <= kJisCount && present.count(k) > 0;
        if (jis) {
            ++rep.jisKanji;
            if (!data.structureOf(k).empty()) ++rep.jisWithStructure;
        }
        if (present.count(k) > 0) {
            ++rep.allKanji;
            if (!data.structureOf(k).empty()) ++rep.allWithStructure;
        }
        const auto rows = search::DecomposeForFullSearch(data, k, 2, options);
        std::set<std::pair<std::vector<int>, int>> standard;
        for (const search::DecompositionRow& row : search::DecomposeForFullSearch(data, k, 2, standardOnly))
            if (row.altern() == 0) standard.insert({row.elements(), row.level()});
        std::set<std::pair<std::vector<int>, int>> notDrawn;
        if (drawn.count(k))
            for (const search::DecompositionRow& row : search::DecomposeForFullSearch(withoutDrawn, k, 2, options))
                notDrawn.insert({row.elements(), row.level()});
        bool tableOnly = false;
        for (const search::DecompositionRow& row : rows) {
            UnfoldedElements e{};
            for (int p = 1; p <= 19; ++p) e[size_t(p)] = row.v[size_t(p)];
            ApplyUnfoldedSubstitutions(e);
            ins.reset();
            ins.bind(1, k);
            bool onlyTable = row.count() <= 19;
            for (int p = 1; p <= 19; ++p) {
                ins.bind(1 + p, e[size_t(p)]);
                if (e[size_t(p)] != 0 && !table.count(e[size_t(p)])) onlyTable = false;
            }
            tableOnly = tableOnly || onlyTable;
            ins.bind(21, row.level());
            ins.bind(22, row.altern() != 0 && !standard.count({row.elements(), row.level()}) ? row.altern() : 0);
            ins.bind(23, UnfoldedDoubles(e));
            ins.run();
            ++rep.rows;
            if (drawnOnly && drawn.count(k) && !notDrawn.count({row.elements(), row.level()})) {
                drawnOnly->reset();
                drawnOnly->bind(1, edition.lastInsertRowId());
                drawnOnly->run();
                ++rep.drawnCutRows;
            }
        }
        if (!rows.empty()) ++rep.kanjiWithRows;
        if (jis && tableOnly) ++rep.jisWithTableOnly;
        if (tableOnly) ++rep.allWithTableOnly;
        if (ctx.progress) ctx.progress(k, kKanjiCount);
    }
    if (rep.stopped) {
        // A stopped build leaves no half table behind.
        ins.reset();
        drawnOnly.reset();  // finalised before its table goes
        RemoveTable(edition, QStringLiteral("Unfolded"));
        RemoveTable(edition, QLatin1String(DrawnCutUnfoldedTable));
        tx.commit();
    } else {
        edition.exec(UnfoldedEndMarkerSql());
        for (const QString& s : UnfoldedIndexSql()) edition.exec(s);
        tx.commit();
    }
    if (ctx.progress) ctx.progress(0, kKanjiCount);
}

}  // namespace editor
