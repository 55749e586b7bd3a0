// "Common words first" puts Utility into the query's order; the display
// order groups the words by section, reading rank and meaning rank and keeps
// the query's row order inside each group, so the commoner word of a rank
// comes first. With the option off the rows come by their key alone.

#include "WordsFixture.h"

#include "words/FoundWords.h"
#include "words/WordSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace words;

namespace {

WQType Word(int nomer, int utility, const char* reading, const char* meaning) {
    WQType w;
    w.Nomer = nomer;
    w.Utility = utility;
    w.K[0] = 1;
    w.Reading = QString::fromUtf8(reading);
    w.Meaning = QString::fromUtf8(meaning);
    return w;
}

std::vector<int> Shown(const FoundWords& f) {
    std::vector<int> n;
    for (int i : f.WQOrder) n.push_back(f.WQ[size_t(i)].Nomer);
    return n;
}

// The rows of a search for "rest"; their meaning ranks in the comments.
std::vector<WQType> RestRows() {
    return {
        Word(1, 1, "ansei", "#\\n\\#\\ quiet\\;\\ rest"),                             // 4
        Word(2, 1, "resuto", "#\\n\\#\\ rest"),                                       // 2
        Word(3, 1, "yasumi", "&#\\n\\#\\ rest\\;\\ recess\\&\\vacation"),             // 3
        Word(4, 2, "kyu:shi", "#\\n\\#\\ rest"),                                      // 2
        Word(5, 10, "kyu:fu", "#\\n\\,\\ music\\#\\ rest"),                           // 2
        Word(6, 10, "teion", "#\\n\\#\\ pause\\&\\rest"),                             // 4
    };
}

TEST(CommonWordsFirst, TheQueryOrderStandsInsideEachRank) {
    struct C {
        const char* what;
        bool byUtility;  // the rows as the query returns them: (Utility, Reading) or Reading alone
        std::vector<int> shown;
    };
    const C cases[] = {
        {"on", true, {2, 4, 5, 3, 1, 6}},
        {"off", false, {5, 4, 2, 3, 1, 6}},
    };
    for (const C& c : cases) {
        std::vector<WQType> rows = RestRows();
        std::stable_sort(rows.begin(), rows.end(), [&](const WQType& a, const WQType& b) {
            if (c.byUtility && a.Utility != b.Utility) return a.Utility < b.Utility;
            return a.Reading < b.Reading;
        });
        FillContext ctx;
        ctx.mode = 2;
        ctx.meaningText = QStringLiteral("rest");
        const FoundWords f = FillWQRows(std::move(rows), ctx, {});
        EXPECT_EQ(Shown(f), c.shown) << c.what;
    }
}

TEST(CommonWordsFirst, ReadingRanksKeepTheUtilityOrderToo) {
    // Rows of a reading search for "mizu" in the order (Utility, Reading).
    std::vector<WQType> rows = {
        Word(1, 1, "mizu", "#\\n\\#\\ Ms"),             // 1
        Word(2, 1, "mizu", "&#\\n\\#\\ water\\&\\fluid"),  // 1
        Word(3, 1, "mizuumi", "#\\n\\#\\ lake"),        // 20, no word matches
        Word(4, 1, "sui*mizu", "#\\n\\#\\ Wednesday"),  // 6, the second reading
        Word(5, 10, "mizu", "#\\n\\#\\ rare water"),    // 1
    };
    FillContext ctx;
    ctx.mode = 2;
    ctx.readingText = QStringLiteral("mizu");
    ctx.patterns = QStringList{QStringLiteral("%*mizu*%")};
    ctx.trueReading = QStringLiteral("mizu");
    EXPECT_EQ(Shown(FillWQRows(std::move(rows), ctx, {})), (std::vector<int>{1, 2, 5, 4, 3}));
}

TEST(ArrangeWQ, SectionThenReadingThenMeaningRank) {
    struct K {
        int nomer, section, rdg, mng;
    };
    const K keys[] = {{1, 1, 1, 1}, {2, 1, 1, 5}, {3, 1, 3, 2}, {4, 1, 1, 3}, {5, 2, 1, 1},
                      {6, 1, 1, 4}, {7, 1, 0, 1}, {8, 1, 1, 1}, {9, 1, 1, 31}};
    std::vector<WQType> wq;
    for (const K& k : keys) {
        WQType w = Word(k.nomer, 1, "", "");
        w.Section = k.section;
        w.RdgOrder = k.rdg;
        w.MngOrder = k.mng;
        wq.push_back(w);
    }
    auto nomers = [&](const std::vector<int>& order) {
        std::vector<int> n;
        for (int i : order) n.push_back(wq[size_t(i)].Nomer);
        return n;
    };
    // Equal keys keep their row order (1 before 8); a word without a reading
    // rank while others have one, and a key beyond 30, are left out.
    EXPECT_EQ(nomers(ArrangeWQ(wq)), (std::vector<int>{1, 8, 4, 6, 2, 3, 5}));
    // No word with a reading rank: that key is not used.
    for (WQType& w : wq) w.RdgOrder = 0;
    EXPECT_EQ(nomers(ArrangeWQ(wq)), (std::vector<int>{1, 7, 8, 3, 4, 6, 2, 5}));
}

// The whole search: the query orders by Utility exactly when "Common words
// first" is on and no "All names" search leaves it out, and the display
// order never reverses two words of one rank.
TEST(CommonWordsFirst, FollowsTheOrderOfTheQuery) {
    wordsfixture::Db fx;
    WordSearcher searcher(fx.conn, nullptr);
    struct C {
        bool common, allNames, byUtility;
    };
    for (const C c : {C{true, false, true}, C{false, false, false}, C{true, true, false}}) {
        WordSearchInput in;
        in.meaning = QStringLiteral("to eat");
        in.scope.CommonWordsFirst = c.common;
        in.scope.allNamesSearch = c.allNames;
        const WordSearchOutcome o = searcher.run(in);
        EXPECT_EQ(o.query.order.byUtility, c.byUtility);
        EXPECT_EQ(o.sql.contains(QStringLiteral("Utility")), c.byUtility) << o.sql.toStdString();
        ASSERT_GE(o.words.WQOrder.size(), 3u);
        if (!c.byUtility) continue;
        for (size_t p = 1; p < o.words.WQOrder.size(); ++p) {
            const WQType& a = o.words.WQ[size_t(o.words.WQOrder[p - 1])];
            const WQType& b = o.words.WQ[size_t(o.words.WQOrder[p])];
            if (std::tie(a.Section, a.RdgOrder, a.MngOrder) == std::tie(b.Section, b.RdgOrder, b.MngOrder)) {
                EXPECT_LE(a.Utility, b.Utility) << a.Nomer << " before " << b.Nomer;
            }
        }
    }
}

}  // namespace
