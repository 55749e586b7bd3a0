// What a word search that fails says: the Kanji => Words search one text,
// the reading and meaning search another, and a third when the failure left
// a transaction to roll back; in the interface language.

#include "WordsFixture.h"

#include "words/WordSearch.h"

#include <gtest/gtest.h>

using namespace words;

namespace {

TEST(SearchFailure, MessageByKindAndLanguage) {
    struct C {
        bool position, transaction;
        int language;
        const char* text;
    };
    const C cases[] = {
        {true, false, 1, "The search failed."},
        {true, true, 2, "Программа не смогла выполнить запрос."},
        {false, false, 1, "Data output error."},
        {false, false, 2, "Ошибка вывода данных."},
        {false, true, 1, "Word search failed."},
        {false, true, 2, "Сбой поиска слов."},
        {false, false, 3, "Data output error."},  // no Italian text: the English one
    };
    for (const C& c : cases)
        EXPECT_EQ(SearchFailureMessage(c.position, c.transaction, c.language), QString::fromUtf8(c.text))
            << c.position << c.transaction << c.language;
}

// The searches fail for real: radical mode needs the decomposition table the
// fixture lacks; a reading search without the words table finds no table.
TEST(SearchFailure, FailedSearchesReportTheirText) {
    struct C {
        const char* why;
        bool radicals;
        bool dropWords;
        bool openTransaction;
        const char* text;
    };
    const C cases[] = {
        {"radical mode without Unfolded", true, false, false, "The search failed."},
        {"reading without Tango", false, true, false, "Data output error."},
        {"reading without Tango in a transaction", false, true, true, "Word search failed."},
    };
    for (const C& c : cases) {
        wordsfixture::Db fx;
        if (c.dropWords) fx.conn.exec(QStringLiteral("drop table Tango"));
        if (c.openTransaction) fx.conn.beginTransaction();
        WordSearchInput in;
        if (c.radicals) {
            in.box.radicalMode = true;
            in.box.radicals[0][0] = 12;
        } else {
            in.reading = QStringLiteral("mizu");
        }
        const WordSearchOutcome o = WordSearcher(fx.conn, nullptr).run(in);
        EXPECT_EQ(o.kind, WordSearchOutcome::Kind::Failed) << c.why;
        EXPECT_EQ(o.positionSearch, c.radicals) << c.why;
        EXPECT_EQ(o.message, QString::fromUtf8(c.text)) << c.why;
        EXPECT_FALSE(fx.conn.inTransaction()) << c.why << ": the failure's transaction is rolled back";
    }
}

}  // namespace
