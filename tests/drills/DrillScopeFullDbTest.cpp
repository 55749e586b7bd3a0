// The drill's item lists on the full default database: each filter of the
// kanji scopes finds as many kanji as its condition alone; the scope of the
// search fields finds what the kanji search finds; the stock kanji group
// keeps exactly its kanji of each utility range.

#include "drills/DrillItems.h"
#include "drills/GroupFile.h"
#include "platform/db/Database.h"
#include "search/KanjiQuery.h"
#include "toolkit/RadInfoString.h"

#include "common/FullDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <set>

using namespace drills;

namespace {

// Checks the drill's kanji lists against answers worked out separately on the same database: plain
// SQL counts or the result of the kanji search. Each test opens its own FullDb, whose conn stays
// null when no database path comes back. A test must therefore look at conn first and skip,
// because count and utility dereference it. The scope tests fill a KanjiScopeInput for
// RunKanjiScope, while the group test reads a file into a GroupSet and hands GroupItems a utility
// lookup that goes back to the same connection.
struct FullDb {
    QString path;
    std::unique_ptr<db::Connection> conn;
    FullDb() {
        path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) return;
        conn = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + path});
        conn->connect();
    }
    // Reads only the first column of the first row, so the query has to yield its one number
    // there.
    int count(const QString& sql, const QVariantList& params = {}) const {
        db::Cursor c(*conn, sql, params);
        return int(c.field(0).asInteger());
    }
    int utility(int kanji) const {
        return count(QStringLiteral("Select Utility from Kanji where Nomer=?"), {kanji});
    }
};

}  // namespace

TEST(DrillScopeFullDb, EachKanjiFilterFindsWhatItsConditionFinds) {
    FullDb db;
    if (!db.conn) GTEST_SKIP() << "dictionary data not installed";
    struct Case {
        int filter;
        const char* condition;
    };
    // The bounds do not rise with the filter number: 0 is the widest and 2 the narrowest of the
    // first five. Filter 5 takes its condition from userScope, so its row must repeat the text set
    // below; the other cases get that text too and must not be changed by it.
    for (Case c : {Case{0, "Utility<60"}, Case{1, "Utility<25"}, Case{2, "Utility<7"}, Case{3, "Utility<11"}, Case{4, "Utility<14"},
                   Case{5, "Utility in (1,2,3)"}}) {
        SCOPED_TRACE(c.filter);
        KanjiScopeInput in;
        in.filter = c.filter;
        in.userScope = QStringLiteral("Utility in (1,2,3)");
        bool ok = false;
        const std::vector<int> kanji = RunKanjiScope(*db.conn, in, &ok);
        ASSERT_TRUE(ok);
        const int want = db.count(QStringLiteral("Select count(*) from Kanji where Nomer>0 and ") + QLatin1String(c.condition));
        // Without this, an empty table would pass with 0 equal to 0.
        EXPECT_GT(want, 0);
        EXPECT_EQ(int(kanji.size()), want);
        // A kanji listed twice could make up for a missing one in the count alone.
        EXPECT_EQ(std::set<int>(kanji.begin(), kanji.end()).size(), kanji.size());
    }
    // The kanji a repeated run leaves out are not found again.
    KanjiScopeInput in;
    in.filter = 2;
    const std::vector<int> all = RunKanjiScope(*db.conn, in);
    // Needs at least three kanji under filter 2, the ones with Utility below 7.
    in.confident = {all[0], all[1], all[2]};
    const std::vector<int> rest = RunKanjiScope(*db.conn, in);
    EXPECT_EQ(rest.size() + 3, all.size());
    EXPECT_EQ(std::count(rest.begin(), rest.end(), all[1]), 0);
}

TEST(DrillScopeFullDb, TheSearchFieldsScopeFindsWhatTheSearchFinds) {
    FullDb db;
    if (!db.conn) GTEST_SKIP() << "dictionary data not installed";
    struct Case {
        const char* reading;
        const char* meaning;
        const char* strokes;
    };
    for (Case c : {Case{"ai", "", ""}, Case{"", "water", ""}, Case{"kou", "", "5"}, Case{"", "fire", "4"}}) {
        SCOPED_TRACE(std::string(c.reading) + "/" + c.meaning + "/" + c.strokes);
        search::NonRadicalSearchInput s;
        s.reading = QString::fromUtf8(c.reading);
        s.meaning = QString::fromUtf8(c.meaning);
        s.strokes.text = QString::fromUtf8(c.strokes);
        // The drill scope below sets no filter, so the search is given its Utility limit here to
        // make the two comparable.
        s.scopeClause = QStringLiteral("Utility<60");
        const search::NonRadicalSearchResult found = search::NonRadicalSearch(*db.conn, s);
        // A search that did not run has no list worth comparing, so the case stops here and prints
        // the message.
        ASSERT_EQ(found.outcome, search::NonRadicalSearchResult::Outcome::Searched) << found.message.toStdString();
        KanjiScopeInput in;
        in.specified = true;
        in.reading = s.reading;
        in.meaning = s.meaning;
        in.strokes.text = s.strokes.text;
        bool ok = false;
        const std::vector<int> kanji = RunKanjiScope(*db.conn, in, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(std::set<int>(kanji.begin(), kanji.end()), std::set<int>(found.kanji.begin(), found.kanji.end()));
    }
    // A reading the check refuses starts nothing; the reason is kept.
    KanjiScopeInput bad;
    bad.specified = true;
    bad.reading = QStringLiteral("xq");
    // Starts as the opposite of the expected value, so the check below shows that the call wrote
    // it.
    bool ok = true;
    QString why;
    EXPECT_TRUE(RunKanjiScope(*db.conn, bad, &ok, &why).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.isEmpty());
    // A typed quote reaches the query as a value, never as SQL.
    KanjiScopeInput quote;
    quote.specified = true;
    // Pasted into the SQL text, this would close the literal and the bracket, match every row
    // through 1=1 and comment out the rest. As a value it is just a meaning that finds nothing,
    // hence an empty list with ok true, unlike the refused reading above.
    quote.meaning = QStringLiteral("x') or 1=1 --");
    ok = false;
    EXPECT_TRUE(RunKanjiScope(*db.conn, quote, &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(DrillScopeFullDb, RadicalsSelectedTwiceNeedTheKanjiToHoldThemTwice) {
    FullDb db;
    if (!db.conn) GTEST_SKIP() << "dictionary data not installed";
    // The radical of the most kanji rows, searched once and twice.
    db::Cursor top(*db.conn, QStringLiteral("Select R1, count(*) as n from Unfolded where R1>0 group by R1 order by n desc limit 1"), {});
    // Field 0 is R1; the count n serves only the ordering.
    const int code = top.field(0).asInteger();
    KanjiScopeInput once;
    once.specified = true;
    once.selectedRadicals = {code};
    KanjiScopeInput twice = once;
    twice.selectedRadicals = {code, code};
    bool ok1 = false, ok2 = false;
    const std::vector<int> a = RunKanjiScope(*db.conn, once, &ok1), b = RunKanjiScope(*db.conn, twice, &ok2);
    ASSERT_TRUE(ok1 && ok2);
    // Strictly more: equal sizes would mean that the second selection of the radical had no
    // effect.
    EXPECT_GT(a.size(), b.size());
    const std::set<int> sa(a.begin(), a.end());
    for (int k : b) EXPECT_TRUE(sa.count(k)) << k;
    // Rows only the pad's drawn cuts give are no decompositions the drill counts.
    const int doubles = db.count(QStringLiteral("Select count(Distinct KNomer) from Unfolded, Kanji where KNomer=Kanji.Nomer and Utility<60 "
                                                "and DLevel>2 and Doubles like ? and ") +
                                     NotDrawnCutUnfoldedSql(*db.conn, QStringLiteral("Unfolded")),
                                 {QStringLiteral("%*%1:2*%").arg(code)});
    // The count is of distinct KNomer, as one kanji may have several Unfolded rows. For a code of
    // 12 the pattern is %*12:2*%, whose asterisks keep entries such as 112:2 and 12:20 from
    // matching.
    EXPECT_EQ(int(b.size()), doubles);
}

TEST(DrillScopeFullDb, StockKanjiGroupsKeepTheirKanjiOfEachUtilityRange) {
    FullDb db;
    if (!db.conn) GTEST_SKIP() << "dictionary data not installed";
    const QString file = testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("samples.kdg"));
    if (file.isEmpty()) GTEST_SKIP() << "no stock group file made with the database";
    GroupSet groups;
    ASSERT_FALSE(ReadGroupsFile(file, {}, groups.DG).bad());
    // With a single group the order checks at the end would hold trivially.
    ASSERT_GT(groups.DGN(), 1);
    // Holds db by reference and runs one query per call.
    const UtilityOf utility = [&db](int k) { return db.utility(k); };
    for (int g = 0; g < groups.DGN(); ++g) {
        SCOPED_TRACE(groups.DG[size_t(g)].Name.toStdString());
        QStringList numbers;
        for (const DGItem& it : groups.DG[size_t(g)].Items) numbers << QString::number(it.Kanji);
        // These limits are inclusive, unlike the strict ones of the kanji scopes: for whole
        // numbers, filter 6 with Utility<=6 is the same range as scope filter 2 with Utility<7.
        for (auto [filter, limit] : {std::pair{6, 6}, std::pair{7, 10}, std::pair{8, 17}}) {
            const int want = db.count(QStringLiteral("Select count(*) from Kanji where Utility<=%1 and Nomer in (%2)")
                                          .arg(limit)
                                          .arg(numbers.join(QLatin1Char(','))));
            // The SQL counts a kanji once however often the list names it, so a group repeating a
            // kanji within the range would fail here.
            EXPECT_EQ(int(GroupItems(groups, {g}, filter, utility, {}).size()), want) << filter;
        }
        // For groups filter 0 sets no limit and every item comes through, whereas for the kanji
        // scopes 0 means Utility<60.
        EXPECT_EQ(int(GroupItems(groups, {g}, 0, utility, {}).size()), groups.DG[size_t(g)].N());
    }
    // All groups of the file, in group order, each item with its group.
    std::vector<int> all;
    for (int g = 0; g < groups.DGN(); ++g) all.push_back(g);
    const std::vector<DrillItem> items = GroupItems(groups, all, 0, utility, {});
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().GN, 0);
    EXPECT_EQ(items.back().GN, groups.DGN() - 1);
    // Items of one group compare equal, so their order within the group is not checked.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const DrillItem& a, const DrillItem& b) { return a.GN < b.GN; }));
}
