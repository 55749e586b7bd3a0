// "Common words first" in the display order. The query orders its rows by
// Utility; the words whose match is a whole gloss of a first meaning (meaning
// ranks 1-4), or whose first reading is the typed one (reading ranks 1-2),
// form one band ordered by Utility and then by how common the word looks, so
// a common word glossed with synonyms comes before rare words glossed by the
// query alone. Outside the band, and with the option off, the words are
// grouped by section, reading rank and meaning rank, in the query's row
// order inside each group.

#include "WordsFixture.h"

#include "data/KanjiArrays.h"
#include "words/FoundWords.h"
#include "words/WordSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace words;

namespace {

// Kanji groups for the rows below: 1 and 2 school-grade kanji, 3 a rare one.
class KanjiGroups {
public:
    KanjiGroups() : m_saved(KanjiArray) {
        KanjiArray.assign(8, TKanjiArrayElement{});
        KanjiArray[1].Utility = QStringLiteral("1");
        KanjiArray[2].Utility = QStringLiteral("2");
        KanjiArray[3].Utility = QStringLiteral("19");
    }
    ~KanjiGroups() { KanjiArray = m_saved; }

private:
    std::vector<TKanjiArrayElement> m_saved;
};

WQType Word(int nomer, int utility, int k1, const char* reading, const char* meaning) {
    WQType w;
    w.Nomer = nomer;
    w.Utility = utility;
    w.K[0] = k1;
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
        Word(1, 1, 0, "resuto", "#\\n\\#\\ rest"),                                       // 2, kana, one sense
        Word(2, 1, 2, "ansei", "#\\n\\#\\ quiet\\;\\ rest"),                             // 4, a synonym
        Word(3, 1, 1, "yasumi", "&#\\n\\#\\ rest\\;\\ recess\\&\\vacation\\&\\dormancy"),  // 3, three senses
        Word(4, 2, 2, "kyu:shi", "#\\n\\#\\ rest"),                                      // 2
        Word(5, 10, 3, "kyu:fu", "#\\n\\,\\ music\\#\\ rest"),                           // 2, a rare kanji
        Word(6, 1, 1, "teion", "#\\n\\#\\ pause\\&\\brief rest"),                        // 7, inside a phrase
    };
}

FoundWords SearchRest(bool commonFirst) {
    // The rows as the query returns them: (Utility, Reading) with the option
    // on, Reading alone with it off.
    std::vector<WQType> rows = RestRows();
    std::stable_sort(rows.begin(), rows.end(), [&](const WQType& a, const WQType& b) {
        if (commonFirst && a.Utility != b.Utility) return a.Utility < b.Utility;
        return a.Reading < b.Reading;
    });
    FillContext ctx;
    ctx.mode = 2;
    ctx.meaningText = QStringLiteral("rest");
    ctx.commonWordsFirst = commonFirst;
    return FillWQRows(std::move(rows), ctx, {});
}

TEST(CommonWordsBand, CommonWordWithSynonymsBeatsRareWordsGlossedByTheQueryAlone) {
    KanjiGroups groups;
    struct C {
        bool common;
        std::vector<int> shown;
    };
    // On: utility 1 first, and inside it the three-sense word of a grade-1
    // kanji before the one-sense katakana word although its rank is worse,
    // and that one before the synonym of the same grade; then utility 2 and
    // 10; the rank-7 word after the whole band, whatever its utility. Off:
    // the rank buckets in row order.
    for (const C& c : {C{true, {3, 1, 2, 4, 5, 6}}, C{false, {5, 4, 1, 3, 2, 6}}}) {
        const FoundWords f = SearchRest(c.common);
        EXPECT_EQ(Shown(f), c.shown) << (c.common ? "on" : "off");
        // The ranks themselves are the same either way.
        for (const WQType& w : f.WQ) {
            const int want[] = {0, 2, 4, 3, 2, 2, 7};
            EXPECT_EQ(w.MngOrder, want[w.Nomer]) << w.Nomer;
        }
    }
}

TEST(CommonWordsBand, SectionAndReadingRankStayBeforeTheBand) {
    KanjiGroups groups;
    std::vector<WQType> wq = RestRows();
    const int section[] = {1, 1, 1, 1, 2, 1};
    const int rdg[] = {3, 3, 5, 3, 3, 3};
    const int mng[] = {1, 5, 2, 3, 1, 6};
    for (size_t i = 0; i < wq.size(); ++i) {
        wq[i].Section = section[i];
        wq[i].RdgOrder = rdg[i];
        wq[i].MngOrder = mng[i];
    }
    auto nomers = [&](const std::vector<int>& order) {
        std::vector<int> n;
        for (int i : order) n.push_back(wq[size_t(i)].Nomer);
        return n;
    };
    // Reading rank 3: band {1, 4} (utility 1 before 2), then rank 5 (2), then
    // 6 (6); reading rank 5: 3; section 2: 5. Nothing the band could reorder.
    EXPECT_EQ(nomers(ArrangeWQ(wq, true, QStringLiteral("rest"))), (std::vector<int>{1, 4, 2, 6, 3, 5}));
    EXPECT_EQ(nomers(ArrangeWQ(wq, false)), (std::vector<int>{1, 4, 2, 6, 3, 5}));
    // Inside one section and reading rank the band reorders what the ranks
    // alone would not: the three-sense grade-1 word (3, rank 2) before the
    // kana word (1, rank 1); 5 (rank 1) is rare but still in the band.
    for (WQType& w : wq) w.RdgOrder = 3, w.Section = 1;
    EXPECT_EQ(nomers(ArrangeWQ(wq, false)), (std::vector<int>{1, 5, 3, 4, 2, 6}));
    EXPECT_EQ(nomers(ArrangeWQ(wq, true, QStringLiteral("rest"))), (std::vector<int>{3, 1, 4, 5, 2, 6}));
}

// A reading search for "mizu" in the query's order (Utility, Reading): the
// katakana loan word and the one-kanji word share utility and reading.
std::vector<WQType> MizuRows() {
    return {
        Word(1, 1, 0, "mizu", "#\\n\\#\\ Ms"),                                            // 1, kana, one sense
        Word(2, 1, 1, "mizu", "&#\\n\\#\\ water\\&\\fluid\\&\\flood\\&\\watery part"),  // 1, grade-1 kanji
        Word(3, 1, 2, "mizuumi", "#\\n\\#\\ lake"),                                       // 20, no word matches
        Word(4, 1, 1, "sui*mizu", "#\\n\\#\\ Wednesday"),                                 // 6, the second variant
        Word(5, 10, 1, "mizu", "#\\n\\#\\ rare water"),                                   // 1, rare
    };
}

TEST(CommonWordsBand, ReadingHitsAreGradedLikeMeaningHits) {
    KanjiGroups groups;
    struct C {
        bool common;
        std::vector<int> shown;
    };
    // On: inside utility 1 the kanji word before the one-sense kana word;
    // the rarer word after them; a match in the second variant after the
    // band. Off: the rank buckets in row order.
    for (const C& c : {C{true, {2, 1, 5, 4, 3}}, C{false, {1, 2, 5, 4, 3}}}) {
        FillContext ctx;
        ctx.mode = 2;
        ctx.readingText = QStringLiteral("mizu");
        ctx.patterns = QStringList{QStringLiteral("%*mizu*%")};
        ctx.trueReading = QStringLiteral("mizu");
        ctx.commonWordsFirst = c.common;
        EXPECT_EQ(Shown(FillWQRows(MizuRows(), ctx, {})), c.shown) << (c.common ? "on" : "off");
    }
}

// With a reading and a meaning typed, reading ranks 1 and 2 are one key and
// the meaning's band orders the words in it; a word outside the meaning's
// band keeps its reading rank.
TEST(CommonWordsBand, ReadingAndMeaningTogether) {
    KanjiGroups groups;
    std::vector<WQType> wq = {
        Word(1, 1, 0, "a", ""), Word(2, 1, 1, "a", ""), Word(3, 1, 1, "a", ""), Word(4, 1, 0, "a", ""),
    };
    const int rdg[] = {1, 2, 1, 2};
    const int mng[] = {2, 2, 7, 7};
    for (size_t i = 0; i < wq.size(); ++i) {
        wq[i].RdgOrder = rdg[i];
        wq[i].MngOrder = mng[i];
    }
    auto nomers = [&](const std::vector<int>& order) {
        std::vector<int> n;
        for (int i : order) n.push_back(wq[size_t(i)].Nomer);
        return n;
    };
    // On: the band (meaning rank 2) holds 1 and 2; the grade-1 kanji word 2
    // pays one step for its reading rank and still beats the kana word 1.
    // Rank 7: reading rank 1 (3) before 2 (4).
    EXPECT_EQ(nomers(ArrangeWQ(wq, true, QStringLiteral("x"))), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(nomers(ArrangeWQ(wq, false)), (std::vector<int>{1, 3, 2, 4}));
}

// A gloss that spells the word's own reading names the thing ("go" for 碁);
// the word that translates the query comes first among equals.
TEST(CommonWordsBand, AGlossThatSpellsTheReadingComesAfterATranslation) {
    KanjiGroups groups;
    struct C {
        const char* reading;
        const char* query;
        bool same;
    };
    const C cases[] = {{"go:", "go", true},       {"go*go:", "go", true}, {"iku*yuku", "go", false},
                       {"ju:do:", "judo", true},  {"kyu:", "Kyu ", true}, {"gohan", "go", false},
                       {"sumo:", "su-mo", true},  {"a", "", false}};
    for (const C& c : cases)
        EXPECT_EQ(GlossIsTheReading(Word(1, 1, 1, c.reading, ""), QString::fromUtf8(c.query)), c.same) << c.reading;
    // Both glosses open a first sense with synonyms after them (rank 3: the
    // verb's "to " opens its sense); the unit of volume comes first in the
    // rows (Reading order) and looks as common.
    std::vector<WQType> rows = {Word(1, 1, 1, "go:", "&#\\n\\#\\ go\\;\\ unit of volume\\&\\fit\\&\\match\\&\\total"),
                                Word(2, 1, 1, "iku", "&#\\v5k\\#\\ to go\\;\\ to move\\&\\to die\\&\\to do\\&\\to flow")};
    ASSERT_EQ(WordCommonness(rows[0]), WordCommonness(rows[1]));
    for (const bool common : {true, false}) {
        FillContext ctx;
        ctx.mode = 2;
        ctx.meaningText = QStringLiteral("go");
        ctx.commonWordsFirst = common;
        const FoundWords f = FillWQRows(rows, ctx, {});
        ASSERT_EQ(f.WQ[0].MngOrder, f.WQ[1].MngOrder);
        const std::vector<int> want = common ? std::vector<int>{2, 1} : std::vector<int>{1, 2};
        EXPECT_EQ(Shown(f), want) << common;
    }
}

// Each pair: the first word looks commoner than the second.
TEST(CommonWordsBand, CommonnessGrades) {
    KanjiGroups groups;
    struct Pair {
        const char* why;
        WQType commoner, rarer;
    };
    const Pair pairs[] = {
        {"more senses", Word(1, 1, 3, "kaku", "&#\\v5k\\#\\ to write\\&\\to draw\\&\\to scratch\\&\\to sweat"),
         Word(2, 1, 3, "kaku", "#\\v5k\\#\\ to write")},
        {"senses after && do not count", Word(1, 1, 3, "kaku", "&#\\v5k\\#\\ to write\\&\\to draw"),
         Word(2, 1, 3, "kaku", "#\\v5k\\#\\ to write\\&\\&\\to draw\\&\\to paint\\&\\to scratch")},
        {"numbered Russian senses", Word(1, 1, 3, "kurau", "#\\v5u\\#\\ есть\\,\\ \\(2)\\ получать\\,\\ \\(3)\\ пить"),
         Word(2, 1, 3, "kurau", "#\\v5u\\#\\ есть")},
        {"school-grade kanji", Word(1, 1, 1, "yama", "#\\n\\#\\ mountain"), Word(2, 1, 3, "yama", "#\\n\\#\\ mountain")},
        {"rarest kanji decides", Word(1, 1, 1, "yamakawa", "#\\n\\#\\ river"),
         [] {
             WQType w = Word(2, 1, 1, "yamakawa", "#\\n\\#\\ river");
             w.K[1] = 3;
             return w;
         }()},
        {"kana word before a rare kanji", Word(1, 1, 0, "maunten", "#\\n\\#\\ mountain"),
         Word(2, 1, 3, "maunten", "#\\n\\#\\ mountain")},
        {"unknown kanji tell nothing", Word(1, 1, 7, "maunten", "#\\n\\#\\ mountain"),
         Word(2, 1, 3, "maunten", "#\\n\\#\\ mountain")},
        {"kanji after the fourth count", Word(1, 1, 1, "aaaaaaaa", "#\\n\\#\\ word"),
         [] {
             WQType w = Word(2, 1, 1, "aaaaaaaa", "#\\n\\#\\ word");
             w.Kana = QStringLiteral("#3#");
             return w;
         }()},
        {"shorter reading", Word(1, 1, 1, "yama", "#\\n\\#\\ mountain"),
         Word(2, 1, 1, "yamanoue", "#\\n\\#\\ mountain")},
        {"first variant only", Word(1, 1, 1, "yama*yamanoue", "#\\n\\#\\ mountain"),
         Word(2, 1, 1, "yamanoue*yama", "#\\n\\#\\ mountain")},
    };
    for (const Pair& p : pairs) EXPECT_LT(WordCommonness(p.commoner), WordCommonness(p.rarer)) << p.why;
    // A made-up example's mark is no sense.
    EXPECT_EQ(WordCommonness(Word(1, 1, 1, "kaku", "@&\\to write\\&\\to draw")),
              WordCommonness(Word(2, 1, 1, "kaku", "&\\to write\\&\\to draw")));
}

TEST(ArrangeWQ, SectionThenReadingThenMeaningRank) {
    struct K {
        int nomer, section, rdg, mng;
    };
    const K keys[] = {{1, 1, 1, 1}, {2, 1, 1, 5}, {3, 1, 3, 2}, {4, 1, 1, 3}, {5, 2, 1, 1},
                      {6, 1, 1, 4}, {7, 1, 0, 1}, {8, 1, 1, 1}, {9, 1, 1, 31}};
    std::vector<WQType> wq;
    for (const K& k : keys) {
        WQType w = Word(k.nomer, 1, 1, "", "");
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

// The whole search: the query orders by Utility, and the band is formed,
// exactly when "Common words first" is on and no "All names" search leaves
// it out; the display order never reverses two words of one rank.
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
        EXPECT_EQ(o.fill.commonWordsFirst, c.byUtility);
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
