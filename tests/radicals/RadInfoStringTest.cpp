#include "toolkit/RadInfoString.h"

#include "settings/HintText.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RadInfoStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn.setDatabasePath(dir.filePath(QStringLiteral("radinfo.db")));
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        conn.exec(QStringLiteral("Create table Elements (ID integer primary key,Radical integer,R1 integer,R2 "
                                 "integer,R3 integer,R4 integer,R5 integer,R6 integer,R7 integer,R8 integer,Decomp "
                                 "integer DEFAULT 6,Glyph integer,Altern integer,Str integer,Eng,Rus,Jap,Info,KNomer "
                                 "integer)"));
        conn.exec(editor::StructureTableSql());
        QuoteOpen = QStringLiteral("\u201C");
        QuoteClose = QStringLiteral("\u201D");
    }
    void TearDown() override
    {
        RussianEdition = false;
        conn.disconnect();
        ClearKanjiArrays();
    }
    void element(int code, int glyph, int kNomer, const char* eng, const char* rus, const char* jap, const char* info,
                 int str = 5, int r1 = 0)
    {
        db::Statement st(conn, QStringLiteral("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Glyph,Altern,"
                                              "Str,Eng,Rus,Jap,Info,KNomer) values (?,?,0,0,0,0,0,0,0,?,0,?,?,?,?,"
                                              "?,?)"));
        st.bind(1, code).bind(2, r1).bind(3, glyph).bind(4, str).bind(5, QString::fromUtf8(eng));
        st.bind(6, QString::fromUtf8(rus)).bind(7, QString::fromUtf8(jap)).bind(8, QString::fromUtf8(info));
        st.bind(9, kNomer);
        st.run();
    }
    void kanji(int nomer, const char* nick, const char* onyomi, int utility, int strokes = 4)
    {
        db::Statement st(conn, QStringLiteral("Insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Utility,Str,Uncd) "
                                              "values (?,?,?,'',?,?,0)"));
        st.bind(1, nomer).bind(2, QString::fromUtf8(nick)).bind(3, QString::fromUtf8(onyomi));
        st.bind(4, utility).bind(5, strokes);
        st.run();
    }
    void contains(int kanjiNumber, int code)
    {
        db::Statement st(conn, QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9) values "
                                              "(?,0,0,0,0,0,0,0,0,?)"));
        st.bind(1, kanjiNumber).bind(2, code);
        st.run();
    }
    QString info(int code, int strN = 0)
    {
        FormKanjiArray(conn, false);
        TRadInfoStrings source(conn);
        int s = strN;
        lastStrN = 0;
        const QString r = source.RadInfoStringByCode(code, s);
        lastStrN = s;
        phonetics = source.Phonetics;
        return r;
    }
    QTemporaryDir dir;
    db::Connection conn;
    int lastStrN = 0;
    std::array<QString, 3> phonetics;
};

TEST_F(RadInfoStringTest, StoredStringInBothEditions)
{
    element(1, 2244, 0, "white", "белый", "shiro", "1U184#106P&haku18", 5);
    EXPECT_EQ(info(1), QStringLiteral("02244white\\г@shiro1U184#106P&haku18S5"));
    EXPECT_EQ(lastStrN, 5);
    RussianEdition = true;
    EXPECT_EQ(info(1), QStringLiteral("02244x\\белый@shiro1U184#106P&haku18S5"));
    RussianEdition = false;
    EXPECT_EQ(info(1, -11), QStringLiteral("02244white\\г@shiro1U184#106P&haku18"));
    EXPECT_EQ(lastStrN, -11);
}

TEST_F(RadInfoStringTest, EmptyNameLeavesNamesOut)
{
    element(2, 61, 0, "", "рот", "", "2U3", 3);
    EXPECT_EQ(info(2, -11), QStringLiteral("000612U3"));
    RussianEdition = true;
    EXPECT_EQ(info(2, -11), QStringLiteral("00061x\\рот2U3"));
}

TEST_F(RadInfoStringTest, QuotesAndBackslashesOfTheStoredCode)
{
    element(3, 100, 0, "a", "", "", "1U3Qa0100''word''\\слово", 2);
    EXPECT_EQ(info(3, -11), QStringLiteral("00100a\\г1U3Qa0100\u201Cword\u201D\\слово"));
    EXPECT_FALSE(KeepBackslashes);
}

TEST_F(RadInfoStringTest, PictureGlyphAndItsKanjiNumber)
{
    element(4, 8123, 45, "x", "", "", "0U2", 3);
    EXPECT_TRUE(info(4, -11).startsWith(QStringLiteral("08123")));
    // A generated string stands for the kanji: its number leads, names and
    // statistics come from it. A kanji numbered among the pictures
    // (8000-9999) would name another picture: the radical's own stays.
    element(5, 8123, 45, "x", "", "", "", 3);
    kanji(45, "hand", "*shu*", 5, 4);
    EXPECT_TRUE(info(5, -11).startsWith(QStringLiteral("00045hand\\г1U"))) << info(5, -11).toStdString();
    EXPECT_EQ(lastStrN, 4) << "a generated string gives the kanji's strokes";
    element(6, 8124, 8500, "x", "", "", "", 3);
    EXPECT_TRUE(info(6, -11).startsWith(QStringLiteral("08124"))) << info(6, -11).toStdString();
}

// Every glyph number reads back whole, with or without names after it: the
// radicals of five-digit glyphs (亻 12628) and those from 6356 on (刂 7040)
// were cut to four digits, and a string without names runs on into the
// class digit.
TEST_F(RadInfoStringTest, GlyphNumbersOfEveryWidthReadBack)
{
    struct Case { int glyph; const char* eng; const char* info; };
    const Case cases[] = {
        {12628, "person", "1U3"}, {12158, "", "1U2"},  {10000, "", "0"},  {7040, "knife", "0U5"},
        {6356, "", "5U1"},        {1262, "", "8U4"},   {1, "", "1"},      {8046, "jade", "0U3"},
        {9999, "", "99"},         {13108, "x", "1#2"},
    };
    int code = 500;
    for (const Case& c : cases) {
        ++code;
        element(code, c.glyph, 0, c.eng, "", "", c.info, 3);
        const QString s = info(code, -11);
        EXPECT_EQ(RadInfoGlyphNumber(s), c.glyph) << s.toStdString();
        const QString names = QString::fromUtf8(c.eng).isEmpty() ? QString() : QString::fromUtf8(c.eng) + QStringLiteral("\\г");
        EXPECT_EQ(RadInfoBody(s), names + QString::fromUtf8(c.info)) << s.toStdString();
    }
    // Strings that do not start with a glyph field.
    for (const char* bad : {"", "123", "12a45x\\г1", "-1234"}) {
        EXPECT_EQ(RadInfoGlyphNumber(QString::fromUtf8(bad)), 0) << bad;
        EXPECT_EQ(RadInfoBody(QString::fromUtf8(bad)), QString()) << bad;
    }
    EXPECT_EQ(RadInfoBody(QStringLiteral("00000")), QString());  // kana: glyph 0, nothing after
    EXPECT_EQ(RadInfoBody(QStringLiteral("000000")), QStringLiteral("0"));
}

TEST(InfoStringNameTest, NumbersAreWrittenOutSoTheNameEndsWhereItShould)
{
    const struct { const char* meaning; const char* name; } cases[] = {
        {"9th calendar sign", "ninth calendar sign"},
        {"12th lunar month", "twelfth lunar month"},
        {"100th of yen", "hundredth of yen"},
        {"10", "ten"},
        {"7th", "seventh"},
        {"25 sheets", "sheets"},  // no word for it: the digits go
        {"west", "west"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoStringName(QString::fromUtf8(c.meaning)), QString::fromUtf8(c.name)) << c.meaning;
}

TEST_F(RadInfoStringTest, AKanjiMeaningWithDigitsStillEndsBeforeTheClass)
{
    // 壬's meaning: read as written, its "9" would join the class digit.
    kanji(30, "9th calendar sign", "*jin*", 5);
    element(30, 30, 0, "", "", "", "");
    contains(30, 30);
    const QString s = info(30, -11);
    EXPECT_EQ(RadInfoGlyphNumber(s), 30) << s.toStdString();
    EXPECT_TRUE(RadInfoBody(s).startsWith(QStringLiteral("ninth calendar sign\\г1U"))) << s.toStdString();
}

TEST_F(RadInfoStringTest, GeneratedReadingStatistics)
{
    // Radical 10 is kanji 10; its kanji are the Structure rows naming it.
    kanji(10, "ten", "*kaku*", 5);
    kanji(11, "k11", "*kaku*", 30);
    kanji(12, "k12", "*sen*", 20);
    element(10, 10, 0, "ten", "", "", "");
    contains(10, 10);
    contains(11, 10);
    EXPECT_EQ(info(10, -11), QStringLiteral("00010ten\\г1U1Pkaku2*0011"));
    EXPECT_EQ(phonetics[0], QStringLiteral("kaku"));
    contains(12, 10);  // three rows, two sharing: no sound component
    EXPECT_EQ(info(10, -11), QStringLiteral("00010ten\\г1U2*0012*0011"));

    // Eight rows, three sharing a reading: shared by no more than half.
    kanji(20, "twenty", "*ko*", 5);
    element(20, 20, 0, "twenty", "", "", "");
    const char* readings[] = {"*ko*", "*ko*,*ku*", "*ko*", "*a*", "*b*", "*c*", "*d*", "*e*"};
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            kanji(20 + i, "k", readings[i], 75);
        contains(20 + i, 20);
    }
    EXPECT_EQ(info(20, -11), QStringLiteral("00020twenty\\г1U7P&ko3"));
}

TEST_F(RadInfoStringTest, ClassByUtilityGrade)
{
    struct Case { int grade; const char* cls; };
    int code = 100;
    for (const Case& c : {Case{18, "1U"}, Case{19, "5U"}, Case{21, "5U"}, Case{22, "1U"}, Case{48, "1U"},
                          Case{49, "5U"}}) {
        ++code;
        kanji(code, "", "", c.grade);
        element(code, code, 0, "", "", "", "");
        EXPECT_EQ(info(code, -11), QString::number(code).rightJustified(5, QLatin1Char('0')) + QLatin1String(c.cls) +
                                       QLatin1Char('0'))
            << c.grade;
    }
}

TEST_F(RadInfoStringTest, ElementsBuiltOnTheRadicalCountToo)
{
    kanji(30, "base", "", 5);
    kanji(31, "k", "", 40);
    kanji(32, "k", "", 90);  // too rare for an example
    element(30, 30, 0, "base", "", "", "");
    element(300, 8200, 0, "bigger", "", "", "x", 6, 30);  // an element made of radical 30
    contains(31, 300);
    contains(32, 30);
    EXPECT_EQ(info(30, -11), QStringLiteral("00030base\\г1U1*0031"));
}

// The pad's drawn-cut rows let it find a kanji by the code its rules build
// (国 as 囗 王 丶, read as 氷); a radical page shows the kanji that hold the
// radical in the rows a learner reads, further rows of other cuts included.
TEST_F(RadInfoStringTest, ThePadsDrawnCutRowsGiveNoExamplesCountsOrReadings)
{
    kanji(40, "ice", "*hyou*", 5);
    kanji(41, "k41", "*hyou*", 20);  // through a further row of its own cut
    kanji(42, "k42", "*koku*", 2);   // through a drawn-cut row only, the most used
    kanji(43, "k43", "*hyou*", 30);  // through its main row, with a drawn-cut row beside it
    kanji(44, "k44", "*sen*", 10);   // a main row holding the codes of a listed row
    element(40, 40, 0, "ice", "", "", "");
    auto row = [this](int k, int r1, int r2, bool altern) {
        db::Statement st(conn, QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern) "
                                              "values (?,?,?,0,0,0,0,0,0,0,?)"));
        st.bind(1, k).bind(2, r1).bind(3, r2).bind(4, altern ? 1 : 0);
        st.run();
    };
    row(40, 40, 0, false);
    row(41, 7, 0, false);
    row(41, 40, 8, true);
    row(42, 9, 0, false);
    row(42, 9, 40, true);
    row(43, 40, 7, false);
    row(43, 40, 9, true);
    row(44, 40, 11, false);
    const QString withPadRows = info(40, -11);
    EXPECT_EQ(withPadRows, QStringLiteral("00040ice\\г1U4Phyou3*0042*0044"))
        << "a database without the list reads every row";

    for (const QString& sql : editor::DrawnCutStructureTableSql())
        conn.exec(sql);
    conn.exec(QStringLiteral("Insert into DrawnCutStructure values (42,9,40,0,0,0,0,0,0,0),(43,40,9,0,0,0,0,0,0,0),"
                             "(44,40,11,0,0,0,0,0,0,0)"));
    // Only further rows are the pad's: 44's main row still counts.
    EXPECT_EQ(info(40, -11), QStringLiteral("00040ice\\г1U3Phyou3*0044*0041"));
    // The list names rows by their whole content: a row that only shares
    // the kanji and the radical with a listed one still counts.
    conn.exec(QStringLiteral("Delete from DrawnCutStructure"));
    conn.exec(QStringLiteral("Insert into DrawnCutStructure values (42,9,40,5,0,0,0,0,0,0)"));
    EXPECT_EQ(info(40, -11), withPadRows);
}

TEST_F(RadInfoStringTest, EditorBuildOfAPictureWithoutKanji)
{
    contains(40, 400);
    contains(41, 400);
    FormKanjiArray(conn, false);
    TRadInfoStrings source(conn);
    int s = -11;
    EXPECT_EQ(source.GeneratedForEditor(400, 8300, 0, false, s), QStringLiteral("83000U2"));
    element(400, 8300, 0, "", "", "", "");
    EXPECT_EQ(source.RadInfoStringByCode(400, s), QStringLiteral("083005U1"));
}

TEST_F(RadInfoStringTest, UnknownCodeAndCodeBookString)
{
    EXPECT_TRUE(info(9999).isEmpty());
    // The code book's string of a code that has no Elements row reads back
    // the code book's glyph, whatever its width.
    for (const CodeBookEntry& e : ShippedCodeBook().entries()) {
        const QString s = CodeBookInfoString(e.code);
        ASSERT_EQ(RadInfoGlyphNumber(s), e.glyph) << e.code << " " << s.toStdString();
        EXPECT_TRUE(RadInfoBody(s).endsWith(e.bushu > 0 ? QStringLiteral("#%1").arg(e.bushu)
                                                         : QString(e.kanji > 0 ? QLatin1Char('1') : QLatin1Char('0'))))
            << s.toStdString();
    }
    EXPECT_TRUE(CodeBookInfoString(-1).isEmpty());
    EXPECT_EQ(PaddedGlyphNumber(7), QStringLiteral("0007"));
    EXPECT_EQ(PaddedGlyphNumber(10234), QStringLiteral("10234"));
}

// The radical hint reads its names from the string's body, after the glyph
// number, whatever the glyph's width: a name there is never "Unnamed".
TEST_F(RadInfoStringTest, HintNamesTheRadicalAfterItsGlyphNumber)
{
    element(401, 123, 0, "tree", "дерево", "ki", "1U75", 4);
    element(402, 12345, 0, "cloth", "ткань", "haba", "1U50", 3);
    element(403, 8300, 0, "", "", "", "0U2", 2);
    const struct {
        int code;
        const char* name;
        const char* japanese;
    } cases[] = {
        {401, "Tree", "ki"},
        {402, "Cloth", "haba"},
        {403, "", ""},
    };
    for (const auto& c : cases) {
        const QString s = info(c.code);
        const RadicalHintParts p = ComposeRadicalHint(RadInfoBody(s), 5, HintChoices{}, false, 10, 0);
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << s.toStdString();
        EXPECT_EQ(p.unnamed, *c.name == 0) << s.toStdString();
        EXPECT_EQ(p.japanese, QString::fromUtf8(c.japanese)) << s.toStdString();
    }
}

}  // namespace
