// A word of the word dictionary offered to a flashcard group: its meaning as
// stored (quotes, capitals and yo by position, references to other words)
// becomes the short meaning the group keeps, read from a small words table in
// either edition's columns; a word group file reads the same meaning.

#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "drills/GroupWords.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StoredWord {
    int nomer;
    const char* meaning;
    const char* uc;
    const char* yo;
};

// English data (column Meaning).
const StoredWord kEnglish[] = {
    {1, "#\\n\\#\\ ''big'' deal\\;\\ more", "", ""},
    {2, "^0\\1", "", ""},         // word 1's meaning
    {3, "^0\\2", "", ""},         // through word 2 to word 1: two steps
    {4, "^0\\3", "", ""},         // three steps: one too many
    {5, "^0\\999", "", ""},       // no such word
    {6, "^0\\12345678", "", ""},  // too long to be a word's number
    {7, "(\\n\\)\\ water", "", ""},
};

// Russian data (column Russian); the positions of the capitals count the
// letters of the text without its backslashes.
const StoredWord kRussian[] = {
    {16901, "$\\#\\n\\#\\ собака \\(11-\\й знак китайского зодиака\\)", "6*", ""},
    {12, "#\\adv\\#\\ а\\!", "7*", ""},
    {20, "#\\n\\#\\ елка\\;\\ ель", "", "1"},
    {21, "#\\n\\#\\ ежик", "5*", "1"},
    {22, "#\\n\\#\\ собака", "x*", ""},  // a damaged list: no capital, no failure
    {23, "^0\\16901", "", ""},
    {24, "^0\\999", "", ""},
};

void fill(db::Connection& c, bool russian, const StoredWord* rows, size_t n) {
    c.exec(editor::TangoTableSql(russian));
    db::Statement st(c, QStringLiteral("insert into Tango (Nomer,K1,Kana,Reading,%1,UC,Yo,MurmurHash) "
                                       "values (?,0,'0inu','inu',?,?,?,?)")
                            .arg(russian ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
    for (size_t i = 0; i < n; ++i) {
        st.reset();
        st.bind(1, rows[i].nomer)
            .bind(2, QString::fromUtf8(rows[i].meaning))
            .bind(3, QString::fromUtf8(rows[i].uc))
            .bind(4, QString::fromUtf8(rows[i].yo))
            .bind(5, qint64(1000 + rows[i].nomer));
        st.run();
    }
}

TEST(WordOffer, MeaningsOfStoredWords) {
    testsupport::ProgramGlobalsScope globals;
    QuoteOpen = QStringLiteral("“");
    QuoteClose = QStringLiteral("”");
    QTemporaryDir dir;
    db::Connection en({QStringLiteral("Database=") + dir.filePath(QStringLiteral("en.db"))});
    en.connect(true);
    fill(en, false, kEnglish, std::size(kEnglish));
    db::Connection ru({QStringLiteral("Database=") + dir.filePath(QStringLiteral("ru.db"))});
    ru.connect(true);
    fill(ru, true, kRussian, std::size(kRussian));

    struct Case {
        const char* name;
        bool russian;
        int language;
        int nomer;
        const char* offered;  // with the offer
        const char* kept;     // read from a group file
    };
    const Case cases[] = {
        {"doubled quotes", false, LangEnglish, 1, "“big” deal", "“big” deal"},
        {"reference", false, LangEnglish, 2, "“big” deal", "“big” deal"},
        {"reference to a reference", false, LangEnglish, 3, "“big” deal", "“big” deal"},
        {"three references", false, LangEnglish, 4, "|(link)", "^1"},
        {"reference to a missing word", false, LangEnglish, 5, "|(link)", "^999"},
        {"reference too long", false, LangEnglish, 6, "|(link)", "^12345678"},
        {"plain", false, LangItalian, 7, "water", "water"},
        {"capital past the backslashes", true, LangRussian, 16901, "Собака", "Собака"},
        {"capital of a one-letter gloss", true, LangRussian, 12, "А!", "А!"},
        {"yo", true, LangRussian, 20, "ёлка", "ёлка"},
        {"capital yo", true, LangRussian, 21, "Ёжик", "Ёжик"},
        {"damaged capitals", true, LangRussian, 22, "собака", "собака"},
        {"reference, Russian", true, LangRussian, 23, "Собака", "Собака"},
        {"missing word, Russian interface", true, LangRussian, 24, "|(ссылка)", "^999"},
        {"missing word, English interface", true, LangEnglish, 24, "|(link)", "^999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterfaceLanguage = c.language;
        const drills::TangoWords words(c.russian ? ru : en);
        const std::optional<drills::DGItem> item = words.offered(c.nomer);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->TM, QString::fromUtf8(c.offered));
        EXPECT_EQ(item->TI, c.nomer);
        EXPECT_EQ(item->Kanji, 1000 + c.nomer);
        EXPECT_EQ(item->TT, QStringLiteral("inu"));
        const std::optional<drills::GroupWord> kept = words.byKey(1000 + c.nomer);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->TM, QString::fromUtf8(c.kept));
    }
    // A number the table lacks offers nothing.
    EXPECT_FALSE(drills::TangoWords(en).offered(999));
}

}  // namespace
