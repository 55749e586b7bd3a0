// The pad's search for kanji holding the drawn radicals among others: the
// search itself over a table of drawn radicals on the full database, and
// the pad's Search button and instant box driven as a user drives them.

#include "pad/widgets/QZ.h"

#include "common/RecogniserDatabase.h"
#include "pad/PadTestSupport.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "recogniser/RecogniserState.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace recogniser;

namespace {

class PadPartialSearchTest : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        ResetRecogniserState();
        QuilloFieldWidth = QuilloFieldHeight = 236;   // the reading order reads radicals within the field
    }
    void TearDown() override { ResetRecogniserState(); }
    // A radical's box on the field (the reading order reads their centres).
    static void place(int slot, int left, int top, int right, int bottom)
    {
        TRecognizedRadical& r = RecognizedRadicals[size_t(slot)];
        r.Leftmost.X = left;
        r.Topmost.Y = top;
        r.Rightmost.X = right;
        r.Bottommost.Y = bottom;
    }
    static bool has(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }
    // 杏 as an element whose parts are the two radicals drawn for it, in reading order.
    static void drawApricot()
    {
        ResetRecogniserState();
        QuilloFieldWidth = QuilloFieldHeight = 236;
        RecognizedRadicals[1].Code = -121;
        RecognizedRadicals[2].Code = -61;
        RecognizedRadicals[3].Code = 1207;
        place(1, 30, 10, 200, 130);
        place(2, 70, 140, 160, 220);
        place(3, 30, 10, 200, 220);
        RecognizedRadicals[3].Parts[1] = 1;
        RecognizedRadicals[3].Parts[2] = 2;
        OrderRadicalsForText();
    }
    // Radicals as the chain leaves them: live ones in slots 1.. and in
    // reading order.
    static void draw(const std::vector<int>& codes)
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            RecognizedRadicals[i + 1].Code = codes[i];
            place(int(i + 1), 10 + 20 * int(i), 10, 25 + 20 * int(i), 200);
            RadicalsInReadingOrder[i + 1] = int(i + 1);
        }
    }
    // The same search as the SQL statement it stands for, run by SQLite.
    static std::vector<int> bySql(const PartialSearchRequest& q)
    {
        QString where;
        for (const PadSearchCondition& c : q.conditions) {
            QStringList codes;
            for (int a : c.accepted)
                if (a > 0)
                    codes << QString::number(a);
            QStringList columns;
            for (int k = 1; k <= q.columns; ++k)
                columns << QStringLiteral("(R%1 in (%2))").arg(k).arg(codes.join(QLatin1Char(',')));
            where += (where.isEmpty() ? QStringLiteral("(") : QStringLiteral(" and (")) + columns.join(QStringLiteral(" or ")) + QLatin1Char(')');
        }
        for (const auto& [code, count] : q.doubles)
            where += QStringLiteral(" and (Unfolded.Doubles like '%*%1:%2*%')").arg(code).arg(count);
        db::Statement st(module->FDConnection, QStringLiteral("Select Distinct Kanji.Nomer from Unfolded, Kanji where ")
                                                   + where + QStringLiteral(" and Unfolded.KNomer=Kanji.Nomer order by 1"));
        std::vector<int> v;
        while (st.step())
            v.push_back(st.columnInt(0));
        return v;
    }
};

}  // namespace

// Radicals drawn -> kanji found (and kanji that must not be).
TEST_F(PadPartialSearchTest, KanjiHoldingTheDrawnRadicals)
{
    const struct {
        std::vector<int> codes;
        std::vector<const char*> found;
        std::vector<const char*> notFound;
    } cases[] = {
        {{121, 61}, {"杏", "束", "呆"}, {"木", "口", "林", "査"}},       // 木 and 口
        {{61, 121}, {"杏", "束"}, {"休"}},                              // in either order
        {{121}, {"休", "林", "杏", "木"}, {"口"}},                       // one radical: its alternatives too
        {{121, 121}, {"林", "森"}, {"休", "杏"}},                       // 木 twice
        {{121, 121, 121}, {"森"}, {"林"}},                              // three times
        {{61, 61, 61}, {"品", "器"}, {"呂", "杏"}},                     // at least three 口: 器 has four
    };
    for (const auto& c : cases) {
        ResetRecogniserState();
        draw(c.codes);
        ASSERT_TRUE(QuilloPartialSearch(false)) << c.codes.size();
        const std::vector<int> found = PartialSearchKanji;
        for (const char* k : c.found)
            EXPECT_TRUE(has(found, Kanji(k))) << k << " for " << c.codes.front() << " x" << c.codes.size();
        for (const char* k : c.notFound)
            EXPECT_FALSE(has(found, Kanji(k))) << k << " for " << c.codes.front() << " x" << c.codes.size();
        // The same as the statement SQLite runs for it.
        EXPECT_EQ(found, bySql(BuildPartialSearchRequest()));
    }
}

TEST_F(PadPartialSearchTest, CodesThatBlockTheSearch)
{
    const struct {
        std::vector<int> codes;
        bool blocked;
    } cases[] = {
        {{121, 61}, false},
        {{6001}, true},           // a hiragana
        {{121, 7001}, true},      // a katakana among radicals
        {{121, 7022}, false},     // ニ, which 二 reads as: searched as 二
        {{19, 13}, true},         // lone strokes say too little
        {{7}, false},             // 二
    };
    for (const auto& c : cases) {
        ResetRecogniserState();
        draw(c.codes);
        EXPECT_EQ(PartialSearchBlocked(), c.blocked) << c.codes.back();
    }
    // Nothing drawn: no search at all.
    ResetRecogniserState();
    PartialSearchKanji = {1};
    EXPECT_FALSE(QuilloPartialSearch(true));
    EXPECT_EQ(PartialSearchKanji, std::vector<int>{1});
}

// A radical joined from two others: "by large and small radicals" searches
// its parts too and adds what they find; "only by large radicals" does not.
// Either way the radical is whole again afterwards.
TEST_F(PadPartialSearchTest, TheSecondAttemptSearchesTheParts)
{
    const int apricot = Kanji("杏");
    const int bundle = Kanji("束");
    for (bool largeAndSmall : {true, false}) {
        drawApricot();
        ASSERT_EQ(RadicalsInReadingOrder[1], 3);
        ASSERT_TRUE(QuilloPartialSearch(largeAndSmall));
        EXPECT_TRUE(has(PartialSearchKanji, apricot)) << largeAndSmall;
        EXPECT_EQ(has(PartialSearchKanji, bundle), largeAndSmall);
        // Found once, the first attempt's kanji first.
        std::vector<int> sorted = PartialSearchKanji;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_FALSE(RecognizedRadicals[3].IsSplit);
        EXPECT_EQ(RadicalsInReadingOrder[1], 3);
        EXPECT_EQ(RadicalsInReadingOrder[2], 0);
    }
}

// A new stroke begun before or after either attempt's query abandons the
// search: nothing is stored, even when the last query has run, and the
// split radicals are whole again.
TEST_F(PadPartialSearchTest, APenDownAroundEitherQueryAbandonsTheSearch)
{
    for (int penDownAt = 1; penDownAt <= 5; ++penDownAt) {
        SCOPED_TRACE(penDownAt);
        drawApricot();
        PartialSearchKanji = {-1};
        int asked = 0;
        // Asked before and after each of the two queries: the fifth time never comes.
        const bool shown = QuilloPartialSearch(true, [&] { return ++asked >= penDownAt; });
        EXPECT_EQ(shown, penDownAt == 5);
        if (shown)
            EXPECT_TRUE(has(PartialSearchKanji, Kanji("杏")));
        else
            EXPECT_EQ(PartialSearchKanji, std::vector<int>{-1});
        EXPECT_FALSE(RecognizedRadicals[3].IsSplit);
        EXPECT_EQ(RadicalsInReadingOrder[1], 3);
        EXPECT_EQ(RadicalsInReadingOrder[2], 0);
    }
}

// Which radicals each scope splits: all (0), those without a table cell
// (1), those with a large part (2).
TEST_F(PadPartialSearchTest, SplittingScopes)
{
    const struct {
        int scope;
        int partCode;     // the first part's code
        int wholeCode;
        bool split;
    } cases[] = {
        {0, 121, 1207, true},
        {1, 121, 3, true},        // 皇 has no cell in the radical table
        {1, 121, 1207, false},    // 杏 has one
        {2, 121, 1207, false},    // 木 and 口 are small parts
        {2, 2031, 1207, true},    // a part above 2000 is large
        {2, 388, 1207, true},     // as are a few listed ones
    };
    for (const auto& c : cases) {
        ResetRecogniserState();
        QuilloFieldWidth = QuilloFieldHeight = 236;
        RecognizedRadicals[1].Code = -c.partCode;
        RecognizedRadicals[2].Code = -61;
        RecognizedRadicals[3].Code = c.wholeCode;
        place(1, 30, 10, 200, 130);
        place(2, 70, 140, 160, 220);
        place(3, 30, 10, 200, 220);
        RecognizedRadicals[3].Parts[1] = 1;
        RecognizedRadicals[3].Parts[2] = 2;
        OrderRadicalsForText();
        EXPECT_EQ(SplitAllRadicals(c.scope), c.split) << c.scope << " " << c.partCode << " " << c.wholeCode;
        EXPECT_EQ(RecognizedRadicals[3].IsSplit, c.split);
        // Split, the cells show the parts in its place.
        EXPECT_EQ(RadicalsInReadingOrder[1] != 3, c.split);
    }
}
