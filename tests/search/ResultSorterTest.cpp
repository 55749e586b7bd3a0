/*
 * Checks how search results are put in order. MakeSorter turns the text fields of an entry into a
 * TSorter with numeric and text keys, and SortResults returns the entry numbers in the order asked
 * for, ascending or descending. SortResultsBySelection serves as the reference that SortResults
 * has to match on random lists. The remaining tests cover comparing romaji, filling records from
 * the global KanjiArray and choosing which order applies.
 */
#include "search/ResultSorter.h"

#include "data/KanjiArrays.h"

#include <gtest/gtest.h>

#include <random>

using namespace search;

namespace {

TSorter rec(int n, int str, int util, const char* on, const TranscriptionSettings& s = {})
{
    return MakeSorter(n, QString::number(str), QString::number(util), QString::fromUtf8(on), s);
}

}  // namespace

TEST(ResultSorter, OnReadingKeysCompareAsEqualLengthNumbers)
{
    const TSorter ka = rec(1, 1, 1, "*ka*");
    const TSorter kaku = rec(2, 1, 1, "*kaku*");
    const TSorter ga = rec(3, 1, 1, "*ga*");
    const TSorter a = rec(4, 1, 1, "*a*,*aku*");
    EXPECT_LT(ka.OnyomiJap, kaku.OnyomiJap);
    EXPECT_EQ(ka.OnyomiJap, ga.OnyomiJap);      // voiced keyed as unvoiced
    EXPECT_LT(ka.OnyomiJap2, ga.OnyomiJap2);    // but ranked after it by the second key
    EXPECT_LT(a.OnyomiJap, ka.OnyomiJap);
    // The second kana decides, ka before ku; a key that simply grew with the length of the reading
    // would put kakari after kaku.
    EXPECT_LT(rec(8, 1, 1, "*kakari*").OnyomiJap, kaku.OnyomiJap);
    EXPECT_LT(kaku.OnyomiJap, rec(9, 1, 1, "*ki*").OnyomiJap);
    EXPECT_EQ(a.Onyomi, QStringLiteral("a"));

    // A dash gets the largest keys, so such entries sort last, while an empty field gives 0 and
    // sorts first. The Cyrillic filler is яяяяя because Latin z precedes the Cyrillic letters.
    const TSorter none = rec(5, 1, 1, "-");
    EXPECT_EQ(none.OnyomiJap, 99999999);
    EXPECT_EQ(none.Onyomi, QStringLiteral("zzzzz"));
    TranscriptionSettings cyr;
    cyr.Script = TranscriptionScript::Cyrillic;
    EXPECT_EQ(rec(5, 1, 1, "-", cyr).Onyomi, QStringLiteral("яяяяя"));
    EXPECT_EQ(rec(6, 0, 0, "").OnyomiJap, 0);
    // Damaged numbers count as 0 instead of stopping the panel.
    EXPECT_EQ(MakeSorter(7, QStringLiteral("x"), QStringLiteral(""), QString(), {}).Str, 0);
}

TEST(ResultSorter, OrdersAndTieBreaks)
{
    std::vector<TSorter> s = {
        rec(30, 5, 2, "*kaku*"), rec(10, 7, 1, "-"), rec(20, 5, 1, "*ka*"),
        rec(40, 5, 2, "*ga*"),   rec(50, 3, 3, "*a*"),
    };
    EXPECT_EQ(SortResults(s, OrderByEntryNumber, false), (std::vector<int>{10, 20, 30, 40, 50}));
    // Entries 20 and 10 share utility 1, so strokes decide, 5 before 7. In the stroke order below,
    // the tie at 5 goes to utility instead: 20 before 30 and 40.
    EXPECT_EQ(SortResults(s, OrderByUtility, false), (std::vector<int>{20, 10, 30, 40, 50}));
    EXPECT_EQ(SortResults(s, OrderByStrokes, false), (std::vector<int>{50, 20, 30, 40, 10}));
    // The first key of ga equals that of ka, so 40 follows 20 here yet still precedes kaku; in
    // romaji ga comes before ka.
    EXPECT_EQ(SortResults(s, OrderByOnGojuon, false), (std::vector<int>{50, 20, 40, 30, 10}));
    EXPECT_EQ(SortResults(s, OrderByOnRomaji, false), (std::vector<int>{50, 40, 20, 30, 10}));
    EXPECT_EQ(SortResults(s, OrderAsTheyAre, false), (std::vector<int>{30, 10, 20, 40, 50}));
    EXPECT_EQ(SortResults(s, OrderByEntryNumber, true), (std::vector<int>{50, 40, 30, 20, 10}));
    EXPECT_EQ(SortResults(s, OrderAsTheyAre, true), (std::vector<int>{50, 40, 20, 10, 30}));

    // Equal keys keep the handed-over order; descending reverses them too.
    std::vector<TSorter> ties = {rec(7, 4, 1, "*a*"), rec(3, 4, 1, "*a*"), rec(5, 4, 1, "*a*")};
    // Entry number is no final tie-break here, or this would be 3, 5, 7.
    EXPECT_EQ(SortResults(ties, OrderByOnGojuon, false), (std::vector<int>{7, 3, 5}));
    EXPECT_EQ(SortResults(ties, OrderByOnGojuon, true), (std::vector<int>{5, 3, 7}));
}

TEST(ResultSorter, RomajiComparison)
{
    EXPECT_LT(CompareRomaji(QStringLiteral("Ka"), QStringLiteral("kaku")), 0);
    EXPECT_EQ(CompareRomaji(QStringLiteral("KA"), QStringLiteral("ka")), 0);
    EXPECT_GT(CompareRomaji(QStringLiteral("zzzzz"), QStringLiteral("zu")), 0);
    EXPECT_LT(CompareRomaji(QStringLiteral("ko"), QStringLiteral("kō")), 0);
}

TEST(ResultSorter, StableSortEqualsTheSelectionOnFixtureData)
{
    // Few distinct keys so that ties are common.
    std::mt19937 rng(12345);
    const char* ons[] = {"-", "", "*ka*", "*ga*", "*kaku*", "*sho:*", "*a*", "*kyo:*", "*ryu:*", "*n*"};
    for (int round = 0; round < 20; ++round) {
        std::vector<TSorter> s;
        const int n = 1 + int(rng() % 300);
        for (int i = 0; i < n; ++i)
            s.push_back(rec(1 + int(rng() % 60), int(rng() % 6), int(rng() % 4), ons[rng() % 10]));
        for (int order = OrderAsTheyAre; order <= OrderByOnRomaji; ++order)
            for (bool desc : {false, true}) {
                // The selection leaves its records marked Filled, so it works on a fresh copy and
                // s stays usable for the next order.
                std::vector<TSorter> copy = s;
                EXPECT_EQ(SortResults(s, order, desc), SortResultsBySelection(copy, order, desc))
                    << "order " << order << " desc " << desc;
                for (const TSorter& r : copy)
                    EXPECT_TRUE(r.Filled);
            }
    }
}

TEST(ResultSorter, KeysFromTheKanjiArray)
{
    ClearKanjiArrays();
    KanjiArray[1].Str = QStringLiteral("7");
    KanjiArray[1].Utility = QStringLiteral("2");
    KanjiArray[1].Onyomi = QStringLiteral("*kan*");
    const auto s = PutToSorter({1, 20000});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Str, 7);
    EXPECT_EQ(s[0].Utility, 2);
    // An entry with no fields set here still yields a record, keeping the result as long as the
    // input.
    EXPECT_EQ(s[1].N, 20000);
    ClearKanjiArrays();
}

TEST(ResultSorter, OrderMenuChoice)
{
    // With both flags true the handed-over order wins. In the other cases the second argument is
    // used, unless it is OrderAsTheyAre, when the fourth replaces it.
    EXPECT_EQ(ChooseResultOrder(true, OrderByStrokes, true, OrderByUtility), OrderAsTheyAre);
    EXPECT_EQ(ChooseResultOrder(true, OrderByStrokes, false, OrderByUtility), OrderByStrokes);
    EXPECT_EQ(ChooseResultOrder(false, OrderAsTheyAre, true, OrderByOnRomaji), OrderByOnRomaji);
    EXPECT_EQ(ChooseResultOrder(false, OrderByStrokes, true, OrderByOnRomaji), OrderByStrokes);
}
