/*
 * Checks how the in-memory kanji, radical and structure arrays are formed, first through the text
 * functions for kun readings and nicks, then through arrays loaded from a small temporary
 * database. The database tests insert rows, call a Form function and read the global arrays and
 * their start indexes. Rows count from 1, a start index of 0 means the code has no row, and a row
 * of code -1 ends the array. Because the arrays and the RussianData flag are global, a test that
 * changes them has to put them back.
 */
#include "data/KanjiArrays.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "data/ProgramState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(KanjiArrayKunText, CaseTable)
{
    struct Case { int kanji; const char* kunyomi; const char* concise; const char* kun; };
    // An empty concise text selects from the full list, where "miru" and "Lnote" join without a
    // separator and "Qref" is dropped. With ordinals the first token does count: "13" gives "one,
    // three". Ordinals have to ascend, so "31" gives just "three", and in "#mark*one*two" the
    // marked token takes no number, which makes "two" ordinal 2.
    const Case cases[] = {
        // Full list: the first token is never taken, capitals and "&"-bound readings neither.
        {1, "aka*akai*akarui|more*after", "", "akai, akarui"},
        {1, "x*kaku*/*egaku", "|4", "kaku / egaku"},
        {1, "x*miru*Lnote*Qref*mieru", "", "miruLnote, mieru"},
        {1, "x*Big*small*a2b*ok", "", "small, ok"},
        {1, "x*#k&*hidden*shown", "", "shown"},
        {1, "x*tag&*hidden*shown", "", "tag&, shown"},
        {1, "x*$skip*kept", "", "kept"},
        {1, "", "", ""},
        // Concise list: ordinals 1 and 3; a bracketed part changes nothing.
        {1, "one*two*three*four", "13", "one, three"},
        {1, "one*two*three*four", "1[7]3", "one, three"},
        {1, "one*two*three*four", "0", ""},
        {1, "one*two*three*four", "31", "three"},
        {1, "#mark*one*two", "2", "two"},
        {1, "one*two=*skip*three", "3", "three"},
        {1, "one*Two*three", "12", "one"},
        {1, "one*two*+note*three", "12", "one"},
        {1, "one*two*+note*three", "2", "two"},
        {1, "one*two|three", "3", ""},
        // Kanji 2494 always reads "kata".
        {2494, "hen*kata", "", "kata"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KanjiArrayKunText(c.kanji, QString::fromUtf8(c.kunyomi), QString::fromUtf8(c.concise)),
                  QString::fromUtf8(c.kun))
            << c.kunyomi << " / " << c.concise;
}

TEST(KanjiArrayNick, RussianNickIsCutBeforeTheReference)
{
    struct Case { const char* nick; const char* ucn; const char* expected; };
    RussianData = true;  // Cyrillic capitals only with the Russian data
    // The star before the reference stays when there are several words ("вода*река*") but goes
    // when there is one ("вода"). In the capital positions, "1*" raises the first letter.
    const Case cases[] = {
        {"вода*река*#12", "", "вода*река*"},
        {"вода*#12", "", "вода"},
        {"вода*река", "", "вода*река"},
        {"москва", "1*", "Москва"},
        {"москва", "x*", "москва"},  // damaged capital positions: as stored
    };
    for (const Case& c : cases)
        EXPECT_EQ(KanjiArrayNickText(true, QString::fromUtf8(c.nick), QString::fromUtf8(c.ucn), false),
                  QString::fromUtf8(c.expected))
            << c.nick;
    // With the first argument false the reference is not cut; with the last one true the capital
    // positions are not applied.
    EXPECT_EQ(KanjiArrayNickText(false, QStringLiteral("water*#12"), QString(), false), QStringLiteral("water*#12"));
    EXPECT_EQ(KanjiArrayNickText(true, QStringLiteral("москва"), QStringLiteral("1*"), true), QStringLiteral("москва"));
    // The checks above are EXPECTs, which do not leave the function, so this reset is reached even
    // when one fails. An ASSERT could leave the flag set for later tests.
    RussianData = false;
}

// Gives each test its own database file with empty Kanji, Elements and Structure tables, built
// from the editor's own schema.
class ArraysFromDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn.setDatabasePath(dir.filePath(QStringLiteral("arrays.db")));
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        conn.exec(editor::ElementsTableSql(false));
        conn.exec(editor::StructureTableSql());
    }
    void TearDown() override
    {
        // Closes the file before the temporary directory is removed. The arrays outlive the
        // fixture, so they are cleared here or the next test would see these rows.
        conn.disconnect();
        ClearKanjiArrays();
        ClearRadicalArrays();
    }
    void element(int radical, int r1, int r2, int glyph, int altern = 0)
    {
        db::Statement st(conn, QStringLiteral("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Glyph,"
                                              "Altern,Str,Eng,Jap,Info,KNomer) values (?,?,?,0,0,0,0,0,0,6,?,?,3,"
                                              "'','','',0)"));
        // Bind positions count the question marks, not the columns: glyph is the fourth parameter
        // although Glyph is the eleventh column.
        st.bind(1, radical).bind(2, r1).bind(3, r2).bind(4, glyph).bind(5, altern);
        st.run();
    }
    void structure(int knomer, int r1, int r9)
    {
        db::Statement st(conn, QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern) "
                                              "values (?,?,0,0,0,0,0,0,0,?,1)"));
        st.bind(1, knomer).bind(2, r1).bind(3, r9);
        st.run();
    }
    // Declared before the connection and so destroyed after it: the directory must outlast the
    // open file.
    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(ArraysFromDatabase, RadicalArrayWithItsStartIndex)
{
    element(-1, 0, 0, 0);  // a marker row first, as some builders write it
    element(2, 5, 6, 8046);
    element(2, 7, 0, 8047, 1);
    element(5, 0, 0, 2160);
    element(7000, 0, 0, 1);  // above the indexed codes
    element(-1, 0, 0, 0);
    ASSERT_TRUE(FormRadicalArray(conn));
    // Six rows were inserted, but the two marker rows of code -1 are not counted.
    EXPECT_EQ(RadicalArrayRowCount(), 4);
    EXPECT_EQ(RadicalArray[1][raRadical], 2);
    EXPECT_EQ(RadicalArray[1][raR2], 6);
    EXPECT_EQ(RadicalArray[1][raGlyph], 8046);
    EXPECT_EQ(RadicalArray[2][raAltern], 1);
    EXPECT_EQ(RadicalArray[5][raRadical], -1) << "the end row";
    EXPECT_EQ(RadicalArrayStart[2], 1);
    // Code 2 takes rows 1 and 2, so code 5 starts at row 3.
    EXPECT_EQ(RadicalArrayStart[5], 3);
    EXPECT_EQ(RadicalArrayStart[1], 0) << "code 1 has no row";
    EXPECT_EQ(RadicalArrayStart[3], 0);
    EXPECT_EQ(RadicalArrayStart[6000], 0);
    // A scan from a start row stops at a change of code or at -1.
    int rows = 0;
    for (int k = RadicalArrayStart[2]; RadicalArray[k][raRadical] == 2; ++k)
        ++rows;
    EXPECT_EQ(rows, 2);
}

TEST_F(ArraysFromDatabase, StructureArrayLeavesR9Out)
{
    structure(-1, 0, 0);
    structure(3, 13, 99);
    structure(3, 19, 0);
    structure(13107, 5, 0);
    ASSERT_TRUE(FormStructureArray(conn));
    EXPECT_EQ(StructureArrayRowCount(), 3);
    EXPECT_EQ(StructureArray[1][saKNomer], 3);
    EXPECT_EQ(StructureArray[1][saR1], 13);
    // The 99 stored in R9 must not reach the array.
    EXPECT_EQ(StructureArray[1][saUnused], 0);
    EXPECT_EQ(StructureArray[1][saAltern], 1);
    EXPECT_EQ(StructureArray[4][saKNomer], -1);
    EXPECT_EQ(StructureArrayStart[3], 1);
    EXPECT_EQ(StructureArrayStart[13107], 3);
    EXPECT_EQ(StructureArrayStart[4], 0);
}

TEST_F(ArraysFromDatabase, StructureValuesBeyondSixteenBitsReadAsZero)
{
    struct Case { int r1; int expected; };
    // Out-of-range values become 0 instead of wrapping: cut to sixteen bits, 70000 would read as
    // 4464 and -40000 as 25536.
    const Case cases[] = {{4295, 4295}, {32767, 32767}, {32768, 0}, {70000, 0}, {-5, -5}, {-40000, 0}};
    // Kanji numbers run from 1 to 6, so each case is found again through its own start index.
    for (size_t i = 0; i < std::size(cases); ++i)
        structure(int(i) + 1, cases[i].r1, 0);
    structure(40000, 7, 0);  // a damaged kanji number: a row of code 0, indexed nowhere
    ASSERT_TRUE(FormStructureArray(conn));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int k = StructureArrayStart[i + 1];
        // Stops before row 0 is read as if it were data when the kanji has no start index.
        ASSERT_GT(k, 0) << cases[i].r1;
        EXPECT_EQ(StructureArray[size_t(k)][saR1], cases[i].expected) << cases[i].r1;
    }
    EXPECT_EQ(StructureArrayRowCount(), int(std::size(cases)) + 1);
    // The damaged row comes seventh, after the six cases. Its number 40000 reads as 0, while its
    // R1 of 7 is kept.
    EXPECT_EQ(StructureArray[std::size(cases) + 1][saKNomer], 0);
    EXPECT_EQ(StructureArray[std::size(cases) + 1][saR1], 7);
    EXPECT_EQ(StructureArray[std::size(cases) + 2][saKNomer], -1) << "the end row";
}

TEST_F(ArraysFromDatabase, EmptyTablesGiveOnlyTheEndRow)
{
    element(-1, 0, 0, 0);
    ASSERT_TRUE(FormRadicalArray(conn));
    EXPECT_EQ(RadicalArrayRowCount(), 0);
    EXPECT_EQ(RadicalArray[1][raRadical], -1);
    EXPECT_EQ(RadicalArrayStart[1], 0);
    // A missing table differs from an empty one: the Form function has to report failure.
    conn.exec(QStringLiteral("Drop table Structure"));
    EXPECT_FALSE(FormStructureArray(conn));
}

TEST_F(ArraysFromDatabase, MoreRowsThanTheCapacityStillEndWithTheEndRow)
{
    // One transaction for all the inserts avoids a commit per row, which would be slow for this
    // many.
    conn.beginTransaction();
    // Two rows share each code, so the codes rise half as fast as the rows: i = 0 and 1 give code
    // 1, i = 2 and 3 give code 2.
    for (int i = 0; i < RadicalArrayCapacity + 10; ++i)
        element(1 + i / 2, 0, 0, 1);
    conn.commit();
    ASSERT_TRUE(FormRadicalArray(conn));
    EXPECT_EQ(RadicalArrayRowCount(), RadicalArrayCapacity + 10);
    EXPECT_EQ(RadicalArray[RadicalArrayCapacity + 11][raRadical], -1);
    // Row i is stored at i + 1. With an even capacity the last code covers i = capacity + 8 and
    // capacity + 9, so it starts at row capacity + 9.
    EXPECT_EQ(RadicalArrayStart[1 + (RadicalArrayCapacity + 9) / 2], RadicalArrayCapacity + 9);
}

TEST_F(ArraysFromDatabase, KanjiArrayFromTheKanjiTable)
{
    // Number 20000 is there to show that loading still succeeds with it. Kanji 2494 holds "kata"
    // twice but must show it once.
    conn.exec(QStringLiteral(
        "Insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Compounds,Str,Utility,Uncd,Concise) values "
        "(1,'Asia','*a*','x*tsugu*',"
        "'c',7,60,20124,''),(2494,'one-sided','*hen*','00*kata*kata*','',4,12,29255,''),"
        "(20000,'out','','','',1,1,1,'')"));
    ASSERT_TRUE(FormKanjiArray(conn, false));
    EXPECT_EQ(KanjiArray[1].Nick, QStringLiteral("Asia"));
    EXPECT_EQ(KanjiArray[1].Onyomi, QStringLiteral("*a*"));
    EXPECT_EQ(KanjiArray[1].KunText, QStringLiteral("tsugu"));
    // Utility and Str are numbers in the table but text in the array; the code point goes to a
    // separate array of integers.
    EXPECT_EQ(KanjiArray[1].Utility, QStringLiteral("60"));
    EXPECT_EQ(KanjiArray[1].Str, QStringLiteral("7"));
    EXPECT_EQ(KanjiCodePoints[1], 20124);
    EXPECT_EQ(KanjiArray[2494].KunText, QStringLiteral("kata"));
    EXPECT_TRUE(KanjiArray[2].Nick.isEmpty());
    // One element again after an edit.
    conn.exec(QStringLiteral("Update Kanji set Nick='Asia, Asian' where Nomer=1"));
    EXPECT_TRUE(RefreshKanjiArrayElement(conn, 1, false));
    EXPECT_EQ(KanjiArray[1].Nick, QStringLiteral("Asia, Asian"));
    // Kanji 3 has no row in the table, so there is nothing to refresh and the call returns false.
    EXPECT_FALSE(RefreshKanjiArrayElement(conn, 3, false));
    conn.exec(QStringLiteral("Drop table Kanji"));
    EXPECT_FALSE(FormKanjiArray(conn, false));
}

}  // namespace

#include <QRandomGenerator>

namespace {

// Damaged column texts: any mix of the syntax characters never crashes.
TEST(KanjiArrayKunText, SurvivesArbitraryText)
{
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    QRandomGenerator rng(20261213);
    const QString alphabet = QStringLiteral("*|/&=$#+-'[]0123456789aZkQLм ,;");
    for (int i = 0; i < 3000; ++i) {
        QString k, c;
        // The length is drawn once, from 0 to 29, so empty text is tried too.
        for (int n = int(rng.bounded(30)); n > 0; --n)
            k += alphabet[int(rng.bounded(alphabet.size()))];
        for (int n = int(rng.bounded(8)); n > 0; --n)
            c += alphabet[int(rng.bounded(alphabet.size()))];
        const QString kun = KanjiArrayKunText(1, k, c);
        // Leaves room for one-letter readings, where ", " adds two characters to each letter. The
        // nick call after it has no expected value; it just has to return.
        EXPECT_LE(kun.size(), k.size() * 3 + 3);
        (void)KanjiArrayNickText(true, k, c, false);
    }
}

}  // namespace
