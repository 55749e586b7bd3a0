#include "search/SearchScope.h"

#include "common/FullDatabase.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <memory>

using namespace search;

namespace {

// A scope string with the boxes of `on` checked (1-based) and every other box
// of 1-31 unchecked.
QString scopeWith(std::initializer_list<int> on) {
    QString s(ScopeBoxCount, QLatin1Char('0'));
    for (int b : on) s[b - 1] = QLatin1Char('1');
    return s;
}

QString range(int from, int to, std::initializer_list<int> more = {}) {
    QString s(ScopeBoxCount, QLatin1Char('0'));
    for (int b = from; b <= to; ++b) s[b - 1] = QLatin1Char('1');
    for (int b : more) s[b - 1] = QLatin1Char('1');
    return s;
}

}  // namespace

TEST(SearchScope, ClauseForTheCheckedGroups) {
    struct Case {
        const char* name;
        QString scope;
        bool includeUnedited;
        const char* clause;
    };
    const Case cases[] = {
        // Groups 1-23 with F: the shorter out-list is written.
        {"default-like", range(1, 23), true, "not Utility in (60,61,62,63)"},
        {"default string", DefaultSearchScope, true, "not Utility in (60,61,62,63)"},
        {"one group", scopeWith({1}), true, "Utility in (1)"},
        {"two groups", scopeWith({3, 12}), true, "Utility in (3,12)"},
        {"nothing checked, unedited included", scopeWith({}), true, "Utility>0"},
        {"nothing checked, unedited left out", scopeWith({}), false, "Utility<60"},
        {"every group", range(1, 25), true, "Utility>0"},
        // Box 25 counts only when unedited kanji are let in.
        {"every group, unedited left out", range(1, 25), false, "not Utility in (61,62,63)"},
        // F with groups 2-21 unchecked: only the forms of group 1 are in, and
        // the in-form is forced although it is longer.
        {"forms of one group", scopeWith({1, 22}), true, "Utility in (1,31)"},
        {"radicals only", scopeWith({23}), true, "Utility in (55)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UtilityClause(c.scope, false, c.includeUnedited).clause, QString::fromUtf8(c.clause));
    }
}

TEST(SearchScope, FormsFollowTheirGroups) {
    // Groups 1-10 and F: the forms 31-40 are in, those of 11-21 are not.
    const QString s = range(1, 10, {22});
    const QString clause = UtilityClause(s, false, true).clause;
    ASSERT_TRUE(clause.startsWith(QStringLiteral("Utility in (")));
    for (int g = 31; g <= 40; ++g) EXPECT_TRUE(clause.contains(QString::number(g))) << g;
    for (int g = 41; g <= 51; ++g) EXPECT_FALSE(clause.contains(QStringLiteral(",") + QString::number(g))) << g;
    // The page's own listing takes the forms of every group with F checked:
    // none of them is left out.
    const QString view = UtilityClause(s, true, true, true).clause;
    ASSERT_TRUE(view.startsWith(QStringLiteral("not Utility in ("))) << view.toStdString();
    for (int g = 31; g <= 51; ++g) EXPECT_FALSE(view.contains(QString::number(g))) << g;
    // Without F, the listing leaves the forms out.
    EXPECT_EQ(UtilityClause(range(1, 10), true, true, true).clause, QStringLiteral("Utility in (1,2,3,4,5,6,7,8,9,10)"));
}

TEST(SearchScope, GradeIsRememberedOnlyForOneGroup) {
    EXPECT_EQ(UtilityClause(scopeWith({1}), true, true).gradeForList, 1);
    EXPECT_EQ(UtilityClause(scopeWith({14}), true, true).gradeForList, 14);
    EXPECT_EQ(UtilityClause(scopeWith({1, 2}), true, true).gradeForList, 0);
    EXPECT_EQ(UtilityClause(scopeWith({1}), false, true).gradeForList, 0);
}

TEST(SearchScope, DamagedStringsAreReadByPosition) {
    EXPECT_EQ(NormalizedScope(QString()), DefaultSearchScope);
    EXPECT_EQ(NormalizedScope(QStringLiteral("0")), QStringLiteral("0") + DefaultSearchScope.mid(1));
    EXPECT_EQ(NormalizedScope(QStringLiteral("x0")), QStringLiteral("10") + DefaultSearchScope.mid(2));
    EXPECT_EQ(NormalizedScope(DefaultSearchScope + QStringLiteral("111")), DefaultSearchScope);
    EXPECT_TRUE(SearchOutsideScopeWanted(DefaultSearchScope));
    EXPECT_FALSE(SearchOutsideScopeWanted(range(1, 28)));
    // Typed text never reaches the clause: whatever the string, it is made
    // of the program's own words and numbers.
    const QString clause = SearchScopeClause(QStringLiteral("1');drop table Kanji;--"));
    EXPECT_FALSE(clause.contains(QLatin1Char('\'')));
    EXPECT_FALSE(clause.contains(QLatin1Char(';')));
}

TEST(SearchScope, CountRow) {
    const ScopeCounts c = ParseScopeCounts(QStringLiteral("=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,"));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.n[1], 80);
    EXPECT_EQ(c.n[6], 191);
    EXPECT_EQ(c.n[7], 1);
    EXPECT_EQ(c.n[24], 18);
    EXPECT_EQ(c.n[25], 6753);
    EXPECT_EQ(c.inScope(scopeWith({1, 7, 24})), 80 + 1 + 18);
    // "Joyo Plus" is groups 1-13, the edited kanji the grades and boxes 7-23.
    EXPECT_EQ(c.joyoPlus(), 1026 + (1 + 2 + 3 + 4 + 5 + 6 + 7));
    EXPECT_EQ(c.editedTotal(), 1026 + 17 * 18 / 2);
    const ScopeCounts bad = ParseScopeCounts(QStringLiteral("12,3"));
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.n[7], 0);
    EXPECT_EQ(bad.joyoPlus(), 0);
    EXPECT_EQ(bad.editedTotal(), 0);
    // A short row leaves the groups without a number at 0.
    const ScopeCounts shortRow = ParseScopeCounts(QStringLiteral("=5,x,"));
    EXPECT_EQ(shortRow.n[7], 5);
    EXPECT_EQ(shortRow.n[8], 0);
    EXPECT_EQ(shortRow.n[9], 0);
}

// On the real database every group count the page shows is the number of
// kanji the clause of that group alone finds.
TEST(SearchScope, CountsAgreeWithTheClauseOnTheFullDatabase) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    QString row;
    {
        db::Cursor cur(conn, QStringLiteral("Select Compounds from Kanji where Nomer=5526"), {});
        ASSERT_FALSE(cur.isEmpty());
        row = cur.field(0).asString();
    }
    const ScopeCounts counts = ParseScopeCounts(row);
    ASSERT_TRUE(counts.ok);
    const auto count = [&](const QString& clause) {
        db::Cursor cur(conn, QStringLiteral("Select count(*) from Kanji where ") + clause, {});
        return int(cur.field(0).asInteger());
    };
    for (int box = 1; box <= 24; ++box) {
        if (box == ScopeFormsBox) continue;  // the forms count only with their groups
        SCOPED_TRACE(box);
        EXPECT_EQ(count(UtilityClause(scopeWith({box}), false, true).clause), counts.n[size_t(box)]);
    }
    EXPECT_EQ(count(UtilityClause(range(1, 21, {22}), false, true, true).clause) -
                  count(UtilityClause(range(1, 21), false, true).clause),
              counts.n[ScopeFormsBox]);
    // The default scope finds exactly its groups' kanji.
    EXPECT_EQ(count(SearchScopeClause(DefaultSearchScope)), counts.inScope(DefaultSearchScope));
}
