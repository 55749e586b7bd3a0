// The Russian edition's element names: the code book's Russian name, never
// an English word from the kanji array, on the full default database.
#include "data/CodeBook.h"
#include "editor/EditionBuilders.h"
#include "platform/db/Database.h"

#include "common/FullDatabase.h"

#include <QStringList>

#include <memory>

#include "toolkit/TextHelpers.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }


TEST(RussianElementName, TheMastersNameElseARussianGeneratedOne) {
    const struct {
        const char* master;
        const char* generated;
        const char* name;
    } cases[] = {
        {"сосуд для вина", "west", "сосуд для вина"},  // the book's name beats the kanji's meaning
        {"дерево", "лес", "дерево"},
        {"  рот ", "", "рот"},
        {"", "сто", "сто"},                  // a kanji whose data are Russian
        {"", "west", ""},                    // English: the page says "не назван"
        {"", "рис rice", ""},                // half translated is not Russian
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RussianElementName(u(c.master), u(c.generated)), u(c.name)) << c.master << " / " << c.generated;
}

class VelmoraElements : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        const QString path = testsupport::FullDefaultDatabase(u("velmora"), &why);
        if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
        conn = testsupport::ConnectedDatabase(path);
    }
    std::unique_ptr<db::Connection> conn;
};

TEST_F(VelmoraElements, RusIsTheCodeBooksRussianNameAndNeverEnglish) {
    db::Statement st(*conn, u("Select Radical, Rus from Elements where Radical>0"));
    QStringList english, wrong;
    int rows = 0;
    while (st.step()) {
        ++rows;
        const int code = st.columnInt(0);
        const QString rus = st.columnText(1);
        if (ContainsLatinLetter(rus)) english << QStringLiteral("%1 %2").arg(code).arg(rus);
        const CodeBookEntry* e = ShippedCodeBook().byCode(code);
        if (e && !e->russian.isEmpty() && rus != e->russian)
            wrong << QStringLiteral("%1 %2 (book: %3)").arg(code).arg(rus, e->russian);
    }
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(english.isEmpty()) << "English names in Elements.Rus: " << english.join(", ").toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << "names other than the code book's: " << wrong.join(", ").toStdString();

    // The elements a learner meets first, by their table cells.
    for (const char* shape : {"酉", "亻", "木", "口", "氵"}) {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (code == 0 || e->column > 0) code = e->code;
        ASSERT_GT(code, 0) << shape;
        db::Cursor c(*conn, u("Select Rus from Elements where Radical=?"), {code});
        ASSERT_FALSE(c.isEmpty()) << shape;
        const QString rus = c.field(0).asString();
        EXPECT_FALSE(rus.isEmpty()) << shape;
        EXPECT_EQ(rus, ShippedCodeBook().byCode(code)->russian) << shape;
    }
}

}  // namespace
