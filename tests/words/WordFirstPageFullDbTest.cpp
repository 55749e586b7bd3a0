// A long list comes in two steps: its first page as soon as that page is
// known, then the whole list. On the full default databases both must be
// what the one-step search gives: the same words in the same places, every
// column filled. Skipped without the databases.

#include "common/FullDatabase.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "words/WordIndex.h"
#include "words/WordPage.h"
#include "words/WordSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace words;

namespace {

// Flattens a row into one line of text, so a single ASSERT_EQ compares all the listed fields and a
// mismatch prints both rows in full. A field left out here is not compared by the test.
std::string Describe(const WQType& w) {
    QString s = QStringLiteral("%1 s%2 u%3 mn%4 a%5 k%6,%7,%8,%9 r%10 m%11 ")
                    .arg(w.Nomer)
                    .arg(w.Section)
                    .arg(w.Utility)
                    .arg(w.MN)
                    .arg(w.Anchor)
                    .arg(w.K[0])
                    .arg(w.K[1])
                    .arg(w.K[2])
                    .arg(w.K[3])
                    .arg(w.RdgOrder)
                    .arg(w.MngOrder);
    // The text fields are joined on after the arg chain, not passed through it: a percent sign
    // followed by a digit in a meaning would otherwise be taken as a place marker by a later arg.
    s += QStringList{w.Kana, w.Reading, w.Meaning, w.Hyphens, w.Yo, w.UC}.join(QLatin1Char('|'));
    return s.toStdString();
}

// One search to run both ways. The mode counts only when boxKanji is not 0, and its default lets
// most cases stop at commonWordsFirst.
struct FirstPageCase {
    const char* edition;
    const char* reading;
    const char* meaning;
    int boxKanji;  // 0: none; else the kanji in the word, where mode says
    bool commonWordsFirst;
    BoxMode mode = BoxMode::Free;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// FirstPageCase; without it a failing case is printed as raw bytes.
void PrintTo(const FirstPageCase& c, std::ostream* os) {
    *os << c.edition << " reading \"" << c.reading << "\" meaning \"" << c.meaning << "\" kanji " << c.boxKanji
        << (c.commonWordsFirst ? ", common words first" : "");
}

class FirstPageTest : public ::testing::TestWithParam<FirstPageCase> {};

// Runs the same input twice through one searcher, first without and then with a first-page
// callback. The one-step result is the reference: the final two-step list must equal it row by
// row, and the page given to the callback must equal its beginning.
TEST_P(FirstPageTest, FirstPageAndWholeListAreTheOneStepList) {
    const FirstPageCase& c = GetParam();
    QString why;
    const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(c.edition), &why);
    if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
    db::Connection conn;
    conn.setDatabasePath(path);
    conn.connect(false);
    // The edition's language is read from the table itself: limit 0 fetches no rows, yet the
    // cursor still knows its columns.
    const bool russian =
        db::Cursor(conn, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
    // These are globals shared with the other tests in the process, so they are put back to false
    // below.
    RussianEdition = RussianData = russian;
    FormKanjiArray(conn, false);
    WordIndex index;
    index.load(conn, russian ? QStringLiteral("Russian") : QStringLiteral("Meaning"));

    WordSearchInput in;
    in.reading = QString::fromUtf8(c.reading);
    in.meaning = QString::fromUtf8(c.meaning);
    // With 0 the box keeps its default state and the search goes by reading and meaning alone.
    if (c.boxKanji) {
        in.box.kanji = {c.boxKanji, 0, 0, 0};
        in.box.mode = c.mode;
    }
    in.scope.CommonWordsFirst = c.commonWordsFirst;
    in.russianData = in.russianEdition = russian;
    in.interfaceLanguage = russian ? 2 : 1;
    const WordSearcher searcher(conn, &index);
    const WordSearchOutcome one = searcher.run(in);
    int pages = 0;
    std::optional<WordSearchOutcome> first;
    // The outcome is copied, because it is examined only after run has returned. The counter shows
    // how often the callback came.
    const WordSearchOutcome two = searcher.run(in, nullptr, [&](const WordSearchOutcome& o) {
        ++pages;
        first = o;
    });
    // Reset after both searches but before the first ASSERT, which returns from the test on
    // failure and would leave the globals set for the next case.
    RussianEdition = RussianData = false;

    ASSERT_EQ(one.kind, WordSearchOutcome::Kind::Found);
    ASSERT_EQ(two.kind, one.kind);
    EXPECT_FALSE(two.words.firstPageOnly);
    EXPECT_EQ(two.words.FoundTangoL, one.words.FoundTangoL);
    // WQOrder holds, for each place in the list, the index of its row in WQ. Order and size are
    // asserted first, so the loop below can index both lists with the same i.
    ASSERT_EQ(two.words.WQOrder, one.words.WQOrder);
    ASSERT_EQ(two.words.WQ.size(), one.words.WQ.size());
    for (size_t i = 0; i < one.words.WQ.size(); ++i)
        ASSERT_EQ(Describe(two.words.WQ[i]), Describe(one.words.WQ[i])) << "row " << i;

    const int total = int(one.words.WQOrder.size());
    // A list of exactly PageSize words still counts as one page, so the callback must not come for
    // it.
    if (total <= WordPage::PageSize) {
        EXPECT_EQ(pages, 0) << "a list of one page comes whole";
        return;
    }
    // Also guards the next line: without a call, first would be empty and must not be
    // dereferenced.
    ASSERT_EQ(pages, 1);
    const FoundWords& f = first->words;
    EXPECT_TRUE(f.firstPageOnly);
    EXPECT_EQ(first->kind, WordSearchOutcome::Kind::Found);
    EXPECT_EQ(first->sql, one.sql);
    EXPECT_EQ(f.FoundTangoL, one.words.FoundTangoL);
    // The first step already has the full length, with unfilled places still to come; equal sizes
    // also keep the indexing below in range.
    ASSERT_EQ(f.WQOrder.size(), one.words.WQOrder.size());
    ASSERT_EQ(f.WQ.size(), one.words.WQ.size());
    // Place PageSize - 1 is the last one that must be filled; from place PageSize on, each must
    // hold -1.
    for (int p = 0; p < total; ++p) {
        if (p >= WordPage::PageSize) {
            ASSERT_EQ(f.WQOrder[size_t(p)], -1) << "place " << p;
            continue;
        }
        // A first-page row sits at the same WQ index as in the whole list, so i serves both. Rows
        // belonging to later places are not compared.
        const int i = one.words.WQOrder[size_t(p)];
        ASSERT_EQ(f.WQOrder[size_t(p)], i) << "place " << p;
        ASSERT_EQ(Describe(f.WQ[size_t(i)]), Describe(one.words.WQ[size_t(i)])) << "place " << p;
    }
}

// 日 is kanji 2160 in both editions.
INSTANTIATE_TEST_SUITE_P(FullDatabase, FirstPageTest,
                         ::testing::Values(FirstPageCase{"zorvane", "", "a", 0, true},
                                           FirstPageCase{"zorvane", "", "a", 0, false},
                                           FirstPageCase{"zorvane", "", "water", 0, true},
                                           FirstPageCase{"zorvane", "", "to eat", 0, true},
                                           FirstPageCase{"zorvane", "", "the", 0, true},
                                           FirstPageCase{"zorvane", "kou", "", 0, true},
                                           FirstPageCase{"zorvane", "ta.ru", "", 0, true},
                                           FirstPageCase{"zorvane", "ka", "", 0, true},
                                           FirstPageCase{"zorvane", "ka", "", 0, false},
                                           FirstPageCase{"zorvane", "shi", "to", 0, true},
                                           FirstPageCase{"zorvane", "", "", 2160, true},
                                           FirstPageCase{"velmora", "", "в", 0, true},
                                           FirstPageCase{"velmora", "", "вода", 0, true},
                                           // Short literals, picked by a row's first or last bytes.
                                           FirstPageCase{"zorvane", "", "an", 0, true},
                                           FirstPageCase{"zorvane", "", "in", 0, false},
                                           FirstPageCase{"zorvane", "a", "", 0, true},
                                           FirstPageCase{"zorvane", "o", "a", 0, true},
                                           FirstPageCase{"velmora", "", "я", 0, false},
                                           FirstPageCase{"velmora", "", "a", 0, true},
                                           FirstPageCase{"velmora", "ka", "", 0, true},
                                           // The benchmark's other searches.
                                           FirstPageCase{"zorvane", "taberu", "", 0, true},
                                           FirstPageCase{"zorvane", "たべる", "", 0, true},
                                           FirstPageCase{"zorvane", "", "", 2160, true, BoxMode::Tails},
                                           FirstPageCase{"velmora", "kou", "", 0, true},
                                           FirstPageCase{"velmora", "", "", 2160, false}),
                         [](const ::testing::TestParamInfo<FirstPageCase>& info) {
                             // Builds the case's name from the parts that are set. The mode is not
                             // among them, so cases 10 and 22 both give "zorvane kanji 2160 common
                             // first"; the index at the end keeps the names unique, as googletest
                             // requires.
                             const FirstPageCase& c = info.param;
                             std::string text = c.edition;
                             if (*c.reading) text += std::string(" reading ") + c.reading;
                             if (*c.meaning) text += std::string(" meaning ") + c.meaning;
                             if (c.boxKanji) text += " kanji " + std::to_string(c.boxKanji);
                             if (c.commonWordsFirst) text += " common first";
                             return testsupport::CaseName(text) + "_" + std::to_string(info.index);
                         });

}  // namespace
