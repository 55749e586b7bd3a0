// "Common words first" in the meaning and reading orders: the words whose
// first meaning is, or opens with, the query form one band where a common
// word glossed with synonyms comes before rare words glossed by the query
// alone; the words whose first reading is the typed one form another. With
// the option off the ranks alone decide, in the query's row order.

#include "WordsFixture.h"

#include "data/KanjiArrays.h"
#include "words/FoundWords.h"
#include "words/WordSearch.h"

#include <gtest/gtest.h>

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

// The rows of a search for "rest" in the query's order (Utility, Reading).
std::vector<WQType> RestRows() {
    return {
        Word(1, 1, 0, "resuto", "#\\n\\#\\ rest"),                                       // rank 1, common, one sense
        Word(2, 1, 2, "ansei", "#\\n\\#\\ quiet\\;\\ rest"),                                // rank 4
        Word(3, 1, 1, "yasumi", "&#\\n\\#\\ rest\\;\\ recess\\&\\vacation\\&\\dormancy"),  // rank 2, three senses
        Word(4, 2, 2, "kyu:shi", "#\\n\\#\\ rest"),                                       // rank 1, an entry word
        Word(5, 10, 3, "kyu:fu", "#\\n\\,\\ music\\#\\ rest"),                               // rank 1, rare
        Word(6, 10, 1, "teion", "#\\n\\#\\ pause\\&\\rest"),                              // rank 2, second sense
    };
}

FoundWords Search(std::vector<WQType> rows, bool commonFirst) {
    FillContext c;
    c.mode = 2;
    c.meaningText = QStringLiteral("rest");
    c.commonWordsFirst = commonFirst;
    return FillWQRows(std::move(rows), c, {});
}

TEST(CommonWordsBand, CommonWordWithSynonymsBeatsRareWordsGlossedByTheQueryAlone) {
    KanjiGroups groups;
    const FoundWords on = Search(RestRows(), true);
    // Utility first; inside it the three-sense word of a grade-1 kanji before
    // the one-sense katakana word although its rank is 2, and the two-sense
    // word of a school kanji before the one-sense word of a rare kanji; the
    // rank-4 word after the whole band, whatever its utility.
    EXPECT_EQ(Shown(on), (std::vector<int>{3, 1, 4, 6, 5, 2}));
    // The ranks themselves stay as they are.
    std::vector<int> ranks;
    for (const WQType& w : on.WQ) ranks.push_back(w.MngOrder);
    EXPECT_EQ(ranks, (std::vector<int>{1, 4, 2, 1, 1, 2}));
}

TEST(CommonWordsBand, OffKeepsTheRankBucketsInRowOrder) {
    KanjiGroups groups;
    // Rows as a query without Utility in its order returns them (by reading).
    std::vector<WQType> rows = RestRows();
    std::stable_sort(rows.begin(), rows.end(), [](const WQType& a, const WQType& b) { return a.Reading < b.Reading; });
    EXPECT_EQ(Shown(Search(rows, false)), (std::vector<int>{5, 4, 1, 6, 3, 2}));
}

TEST(CommonWordsBand, RanksOutsideTheBandAndTheOtherKeysStayFirst) {
    KanjiGroups groups;
    std::vector<WQType> wq = RestRows();
    // Ranks as set by hand: section and reading rank still come before the band.
    const int section[] = {1, 1, 1, 1, 2, 1};
    const int rdg[] = {1, 1, 3, 1, 1, 1};
    const int mng[] = {1, 5, 2, 3, 1, 4};
    for (size_t i = 0; i < wq.size(); ++i) {
        wq[i].Section = section[i];
        wq[i].RdgOrder = rdg[i];
        wq[i].MngOrder = mng[i];
    }
    const std::vector<int> on = ArrangeWQ(wq, true), off = ArrangeWQ(wq, false);
    auto nomers = [&](const std::vector<int>& order) {
        std::vector<int> n;
        for (int i : order) n.push_back(wq[size_t(i)].Nomer);
        return n;
    };
    // Reading rank 1: band {1, 4} (utility 1 before 2), then rank 4 (6), then 5 (2);
    // reading rank 3: 3; section 2: 5.
    EXPECT_EQ(nomers(on), (std::vector<int>{1, 4, 6, 2, 3, 5}));
    EXPECT_EQ(nomers(off), (std::vector<int>{1, 4, 6, 2, 3, 5}));
    // Inside one reading rank the band reorders what the ranks alone would not.
    for (WQType& w : wq) w.RdgOrder = 1, w.Section = 1;
    EXPECT_EQ(nomers(ArrangeWQ(wq, false)), (std::vector<int>{1, 5, 3, 4, 6, 2}));
    EXPECT_EQ(nomers(ArrangeWQ(wq, true)), (std::vector<int>{3, 1, 4, 5, 6, 2}));
}

// A reading search for "mizu" in the query's order (Utility, Reading): the
// katakana loan word and the one-kanji word share utility and reading.
std::vector<WQType> MizuRows() {
    return {
        Word(1, 1, 0, "mizu", "#\\n\\#\\ Ms"),                                               // rank 1, kana, one sense
        Word(2, 1, 1, "mizu", "&#\\n\\#\\ water\\&\\fluid\\&\\flood\\&\\watery part"),  // rank 1, grade-1 kanji
        Word(3, 1, 2, "mizuumi", "#\\n\\#\\ lake"),                                           // no match
        Word(4, 1, 1, "sui*mizu", "#\\n\\#\\ Wednesday"),                                     // rank 6, second variant
        Word(5, 10, 1, "mizu", "#\\n\\#\\ rare water"),                                       // rank 1, rare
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
        const FoundWords f = FillWQRows(MizuRows(), ctx, {});
        EXPECT_EQ(Shown(f), c.shown) << (c.common ? "on" : "off");
    }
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
    // Both glosses open a first sense with synonyms after them (rank 2); the
    // unit of volume comes first in the rows (Reading order).
    std::vector<WQType> rows = {Word(1, 1, 1, "go:", "&#\\n\\#\\ go\\;\\ unit of volume\\&\\fit\\&\\match\\&\\total"),
                                Word(2, 1, 1, "iku", "&#\\v5k\\#\\ to go\\;\\ to move\\&\\to die\\&\\to do\\&\\to flow")};
    FillContext ctx;
    ctx.mode = 2;
    ctx.meaningText = QStringLiteral("go");
    ctx.commonWordsFirst = true;
    const FoundWords f = FillWQRows(rows, ctx, {});
    ASSERT_EQ(f.WQ[0].MngOrder, f.WQ[1].MngOrder);
    EXPECT_EQ(Shown(f), (std::vector<int>{2, 1}));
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

// The band follows the query's order: on with "Common words first", off when
// the option is off or an "All names" search leaves Utility out.
TEST(CommonWordsBand, FollowsTheOrderOfTheQuery) {
    wordsfixture::Db fx;
    WordSearcher searcher(fx.conn, nullptr);
    struct C {
        bool common, allNames, band;
    };
    for (const C c : {C{true, false, true}, C{false, false, false}, C{true, true, false}}) {
        WordSearchInput in;
        in.meaning = QStringLiteral("to eat");
        in.scope.CommonWordsFirst = c.common;
        in.scope.allNamesSearch = c.allNames;
        const WordSearchOutcome o = searcher.run(in);
        EXPECT_EQ(o.query.order.byUtility, c.band);
        EXPECT_EQ(o.fill.commonWordsFirst, c.band);
    }
}

}  // namespace
