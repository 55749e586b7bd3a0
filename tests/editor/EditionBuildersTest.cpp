/*
 * Checks that rows of a master database come out of the edition builders in the right form, order
 * and number. The fixture opens two SQLite files in a temporary directory and points one build
 * context at both; the tests fill the master, run a builder and read the edition back through
 * cursors. The schema test differs: it has BuildEditionFile write a whole file and compares the
 * stored CREATE texts. The stop flag and the Russian-data switch are globals outside the fixture,
 * so they have to be put back between tests.
 */
#include "editor/DefaultDatabase.h"
#include "editor/EditionBuilders.h"
#include "platform/db/Database.h"
#include "search/RadicalTableCodes.h"
#include "data/ProgramState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

// Decodes the literal as UTF-8, which the Cyrillic test strings need to compare equal to what
// comes back from the database.
QString u(const char* s) { return QString::fromUtf8(s); }

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and Google Test then skips the test body, so
        // no test runs without a directory for its files.
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("master.db"))});
        // Neither file exists yet in the new directory, so both connections pass true; the schema
        // test passes false when it opens a file that has already been built.
        master.connect(true);
        CreateMasterTables(master);
        edition.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("edition.db"))});
        edition.connect(true);
        // The context holds plain pointers to the fixture's connections, so it can be used only
        // while the fixture lives.
        ctx.master = &master;
        ctx.edition = &edition;
        BuildStopRequested = false;
    }
    void TearDown() override {
        // Tests set these globals and do not restore them. A stop flag left on would cut later
        // builds short after their first row, and RussianData would leak into tests that expect
        // the default.
        BuildStopRequested = false;
        RussianData = false;
    }

    // A master Kanji row; every numeric column the builder needs has a value.
    void addKanji(int nomer, const QVariantMap& values = {}) {
        // The first six columns, their marks and their values stand in the same order. The
        // defaults give strokes 5, utility 60 and a code of 0x4e00 plus the number, so kanji 1
        // gets 0x4e01.
        QString cols = u("Nomer,Str,Utility,Uncd,FrOfUse,StrZ");
        QString marks = u("?,?,?,?,?,?");
        QVariantList params{nomer, 5, 60, 0x4e00 + nomer, 0, 0};
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (QStringList{u("Str"), u("Utility"), u("Uncd"), u("FrOfUse"), u("StrZ")}.contains(it.key())) {
                // A default column is overwritten in place, since naming it twice in the insert
                // would not do. The position in this list must match the order in params: Uncd is
                // at index 3 and so replaces the fourth value.
                params[QStringList{u("Nomer"), u("Str"), u("Utility"), u("Uncd"), u("FrOfUse"), u("StrZ")}.indexOf(it.key())] =
                    it.value();
                continue;
            }
            // Name, mark and value are added in the same pass, so they stay aligned whatever order
            // the map yields its keys in. Column names go into the SQL text as they are; only the
            // values are bound.
            cols += u(",") + it.key();
            marks += u(",?");
            params << it.value();
        }
        db::Statement st(master, u("Insert into Kanji (") + cols + u(") values (") + marks + u(")"));
        // Statement parameters count from 1, the list from 0.
        for (int i = 0; i < params.size(); ++i) st.bind(i + 1, params[i]);
        st.run();
    }

    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing. toInt() turns that into 0, so a caller expecting 0 could not tell the two apart.
    QVariant editionValue(const QString& sql) {
        db::Cursor c(edition, sql);
        return c.isEmpty() ? QVariant() : c.field(0).value();
    }

    // Declared before the connections so that it is destroyed after them: members go in reverse
    // order, and the files should be closed before their directory is removed.
    QTemporaryDir dir;
    db::Connection master;
    db::Connection edition;
    BuildContext ctx;
};

// The statements exactly as the schema fixes them, written out here apart
// from the code that creates them.
struct ExpectedTable {
    const char* name;
    const char* create;
    std::vector<const char*> indexes;
};

// The two editions differ only in column names: RusNick and Russian against Nick and Meanings in
// Kanji, Russian against Meaning in Tango, Rus against Eng in Elements. Structure and Unfolded are
// the same in both. The comparison is by text, so a changed space or default in the builder's
// statement has to be repeated here.
std::vector<ExpectedTable> expectedSchema(bool velmora) {
    const char* kanji =
        velmora ? "Create table Kanji (Nomer integer primary key,RusNick,Onyomi,Kunyomi,Russian,Compounds,Str integer "
                  "DEFAULT 0,Utility integer DEFAULT 0,KunUtility,Uncd integer,FrOfUse integer,Bushu,Pinyin,Dicts,Layout,"
                  "StrZ integer DEFAULT 0,Concise,Yo,UC,UCN,SodZizazur integer DEFAULT 0,SodKakijun,SodWWWJDIC integer "
                  "DEFAULT 0);"
                : "Create table Kanji (Nomer integer primary key,Nick,Onyomi,Kunyomi,Meanings,Compounds,Str integer "
                  "DEFAULT 0,Utility integer DEFAULT 0,KunUtility,Uncd integer,FrOfUse integer,Bushu,Pinyin,Dicts,Layout,"
                  "StrZ integer DEFAULT 0,Concise,Yo,UC,UCN,SodZizazur integer DEFAULT 0,SodKakijun,SodWWWJDIC integer "
                  "DEFAULT 0);";
    const char* tango =
        velmora ? "Create table Tango (Nomer integer primary key,Section integer DEFAULT 1,Anchor integer DEFAULT 0,K1 "
                  "integer DEFAULT 0,K2 integer DEFAULT 0,K3 integer DEFAULT 0,K4 integer DEFAULT 0,Kana,Reading,Russian,"
                  "Hyphens,Yo,MN integer DEFAULT 0,Utility integer DEFAULT 10,UC,MurmurHash BIGINT);"
                : "Create table Tango (Nomer integer primary key,Section integer DEFAULT 1,Anchor integer DEFAULT 0,K1 "
                  "integer DEFAULT 0,K2 integer DEFAULT 0,K3 integer DEFAULT 0,K4 integer DEFAULT 0,Kana,Reading,Meaning,"
                  "Hyphens,Yo,MN integer DEFAULT 0,Utility integer DEFAULT 10,UC,MurmurHash BIGINT);";
    const char* elements =
        velmora ? "Create table Elements (ID integer primary key,Radical integer,R1 integer,R2 integer,R3 integer,R4 "
                  "integer,R5 integer,R6 integer,R7 integer,R8 integer,Decomp integer DEFAULT 6,Glyph integer,Altern "
                  "integer,Str integer,Rus,Jap,Info,KNomer integer);"
                : "Create table Elements (ID integer primary key,Radical integer,R1 integer,R2 integer,R3 integer,R4 "
                  "integer,R5 integer,R6 integer,R7 integer,R8 integer,Decomp integer DEFAULT 6,Glyph integer,Altern "
                  "integer,Str integer,Eng,Jap,Info,KNomer integer);";
    return {
        {"Kanji", kanji, {"Create index kanji_k_index on Kanji (Nomer);"}},
        {"Tango",
         tango,
         {"Create index tango_t_index on Tango (Nomer);", "Create index tango_k_index on Tango (K1,K2,K3,K4);",
          "Create index tango_h_index on Tango (MurmurHash);"}},
        {"Elements",
         elements,
         {"Create index elements_n_index on Elements (Radical);",
          "Create index elements_r_index on Elements (R1,R2,R3,R4,R5,R6,R7,R8);"}},
        {"Structure",
         "Create table Structure (ID integer primary key,KNomer integer,R1 integer,R2 integer,R3 integer,R4 integer,R5 "
         "integer,R6 integer,R7 integer,R8 integer,R9 integer,Altern integer DEFAULT 0,Substitute,Layout);",
         {"Create index structure_k_index on Structure (KNomer);",
          "Create index structure_r_index on Structure (R1,R2,R3,R4,R5,R6,R7,R8,R9);"}},
        {"Unfolded",
         "Create table Unfolded (ID integer primary key,KNomer integer,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12,R13,R14,"
         "R15,R16,R17,R18,R19,DLevel integer DEFAULT 0,Altern integer DEFAULT 0,Doubles);",
         {"Create index unfolded_k_index on Unfolded (KNomer);",
          "Create index unfolded_r_index on Unfolded (R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12,R13,R14,R15,R16,R17,R18,R19);"}},
    };
}

// SQLite keeps a CREATE text as written, with its first keywords in capitals
// and without the closing ";".
QString asStored(const char* statement) {
    QString s = u(statement);
    if (s.endsWith(QLatin1Char(';'))) s.chop(1);
    // Both prefixes are 13 characters long, counting the closing space. "Create table Kanji (Nomer
    // integer" becomes "CREATE TABLE Kanji (Nomer integer"; the rest keeps its case.
    if (s.startsWith(u("Create table "))) s.replace(0, 13, u("CREATE TABLE "));
    if (s.startsWith(u("Create index "))) s.replace(0, 13, u("CREATE INDEX "));
    return s;
}

// Builds each edition into a file of its own, so the second build cannot inherit tables from the
// first.
TEST_F(BuilderTest, CreatedSchemaEqualsTheStatements) {
    addKanji(1);
    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "velmora" : "zorvane");
        const QString out = dir.filePath(velmora ? u("v.db") : u("z.db"));
        BuildEditionFile(master, out, velmora ? Edition::Velmora : Edition::Zorvane, {}, {}, nullptr);
        db::Connection built({u("DriverID=SQLite"), u("Database=") + out});
        built.connect(false);
        QStringList tables;
        for (const ExpectedTable& t : expectedSchema(velmora)) {
            tables << u(t.name);
            db::Cursor c(built, u("Select sql from sqlite_master where type='table' and name=?"), {u(t.name)});
            ASSERT_EQ(c.recordCount(), 1) << t.name;
            EXPECT_EQ(c.field(0).asString(), asStored(t.create));
            QStringList expectedIndexes;
            for (const char* i : t.indexes) expectedIndexes << asStored(i);
            QStringList indexes;
            db::Cursor ic(built, u("Select sql from sqlite_master where type='index' and tbl_name=? order by name"),
                          {u(t.name)});
            for (; !ic.eof(); ic.next()) indexes << ic.field(0).asString();
            // Both lists are sorted by full text, because the query orders by index name and the
            // expected list follows the order of the schema.
            expectedIndexes.sort();
            indexes.sort();
            EXPECT_EQ(indexes, expectedIndexes) << t.name;
        }
        // The loop above finds only missing or altered tables. Comparing the complete name lists
        // also catches a table that should not be there.
        QStringList builtTables = built.tableNames();
        builtTables.sort();
        tables.sort();
        EXPECT_EQ(builtTables, tables);
    }
}

// The rows go in out of order on purpose. Structure must come out by KNomer and then Altern,
// Elements by Radical and then Altern, each closed by a row whose key is -1.
TEST_F(BuilderTest, EndMarkersAreTheLastRowsAndRowsKeepTheirOrder) {
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern,Substitute,Layout) values (5,10,11,1,'alt','V'),"
                  "(5,12,0,0,'',''),(2,7,0,0,'x',''),(0,1,0,0,'skipped','')"));
    master.exec(u("Insert into Elements (Radical,R1,Altern,Str,Eng,Rus,Jap,Info,KNomer) values "
                  "(30,1,1,4,'b','б','','i',0),(30,2,0,4,'a','а','','1U2',0),(13,0,0,1,'one','один','ichi','9',0),"
                  "(-4,0,0,0,'','','','',0)"));
    RuzezazToStructure(ctx);
    RuzezazToElements(ctx);

    db::Cursor s(edition, u("Select KNomer,R1,Altern,Substitute,Layout from Structure order by ID"));
    ASSERT_EQ(s.recordCount(), 4);
    // Four rows went in and four come out, but not the same four: the one with KNomer 0 is dropped
    // and the end marker is added. For kanji 5 the row with Altern 0 comes first although it was
    // inserted second.
    const int structure[][3] = {{2, 7, 0}, {5, 12, 0}, {5, 10, 1}, {-1, 0, 0}};
    for (const auto& row : structure) {
        EXPECT_EQ(s.field(0).asInteger(), row[0]);
        EXPECT_EQ(s.field(1).asInteger(), row[1]);
        EXPECT_EQ(s.field(2).asInteger(), row[2]);
        // A further row keeps the layout of its own cut.
        EXPECT_EQ(s.field(4).asString(), row[2] ? u("V") : QString());
        s.next();
    }
    s.last();
    EXPECT_EQ(s.fieldByName(u("Substitute")).asString(), QString());

    db::Cursor e(edition, u("Select Radical,R1,Altern,Eng,Info from Elements order by ID"));
    // Here too the count stays at four: the row with Radical -4 is left out and the marker takes
    // its place.
    ASSERT_EQ(e.recordCount(), 4);
    EXPECT_EQ(e.field(0).asInteger(), 13);
    e.next();
    EXPECT_EQ(e.field(1).asInteger(), 2);  // standard decomposition first
    EXPECT_EQ(e.field(4).asString(), u("1U2"));
    e.next();
    EXPECT_EQ(e.field(1).asInteger(), 1);
    EXPECT_EQ(e.field(4).asString(), QString());  // no info for a non-standard decomposition
    e.last();
    EXPECT_EQ(e.field(0).asInteger(), -1);
}

// The list of the pad's drawn-cut rows goes into the edition beside
// Structure, whose rows stay as they are; a master without the list makes
// an edition without it.
TEST_F(BuilderTest, ThePadsDrawnCutRowsAreListedBesideStructure) {
    master.exec(u("Insert into Structure (KNomer,R1,R2,R3,Altern) values (5,10,0,0,0),(5,10,11,12,1),(6,20,0,0,0)"));
    RuzezazToStructure(ctx);
    EXPECT_FALSE(edition.tableExists(u("DrawnCutStructure")));

    // The list table is made in the master with the builder's own statements, so its ten columns
    // fit the insert below: KNomer and then R1 to R9.
    for (const QString& sql : DrawnCutStructureTableSql()) master.exec(sql);
    master.exec(u("Insert into DrawnCutStructure values (5,10,11,12,0,0,0,0,0,0)"));
    RuzezazToStructure(ctx);
    // Three master rows and the marker. This is the second build into the same edition, so a count
    // of 4 also shows that the rows were replaced and not appended.
    EXPECT_EQ(editionValue(u("Select Count(*) from Structure")).toInt(), 4);
    // A listed row is found again only by equality in all ten columns. R4 to R9 were not given in
    // the Structure insert, yet they must read as 0 in the edition, because in SQL a NULL equals
    // nothing and the join would lose the row.
    db::Cursor c(edition, u("Select s.KNomer,s.R2,s.Altern from Structure s, DrawnCutStructure d where "
                            "s.KNomer=d.KNomer and s.R1=d.R1 and s.R2=d.R2 and s.R3=d.R3 and s.R4=d.R4 and "
                            "s.R5=d.R5 and s.R6=d.R6 and s.R7=d.R7 and s.R8=d.R8 and s.R9=d.R9"));
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.field(0).asInteger(), 5);
    EXPECT_EQ(c.field(1).asInteger(), 11);
    EXPECT_EQ(c.field(2).asInteger(), 1);
}

// The flag is already set when the builders start, so each writes one row, then the marker: two
// records instead of four for Structure and three for Elements. Nothing sets the flag again
// between the calls, so the Structure builder must not clear it.
TEST_F(BuilderTest, StopAfterTheFirstRowStillWritesTheMarker) {
    master.exec(u("Insert into Structure (KNomer,R1) values (1,5),(2,6),(3,7)"));
    master.exec(u("Insert into Elements (Radical,R1,Str) values (1,5,1),(2,6,1)"));
    BuildStopRequested = true;
    RuzezazToStructure(ctx);
    RuzezazToElements(ctx);
    db::Cursor s(edition, u("Select KNomer from Structure order by ID"));
    ASSERT_EQ(s.recordCount(), 2);
    EXPECT_EQ(s.field(0).asInteger(), 1);
    s.last();
    EXPECT_EQ(s.field(0).asInteger(), -1);
    db::Cursor e(edition, u("Select Radical from Elements order by ID"));
    ASSERT_EQ(e.recordCount(), 2);
    e.last();
    EXPECT_EQ(e.field(0).asInteger(), -1);
}

TEST_F(BuilderTest, ElementStrokesNamesAndGeneratedInfo) {
    // The first index is the column of the radical table and the second the row. With Str NULL the
    // column serves as the stroke count, so this code must yield 3.
    const int col3 = RadicalTableCodes[3][1];
    const int col10 = RadicalTableCodes[10][2];
    // A backslash in Eng and Info parts the English text from the Russian. From Info "x\икс1U" one
    // edition keeps "x1U" and the other "икс1U": the tail starting at the digit belongs to both.
    master.exec(QString(u("Insert into Elements (Radical,Str,Eng,Rus,Jap,Info,KNomer) values "
                          "(%1,NULL,'water\\вода','вода','mi''zu','x\\икс1U',0),(%2,NULL,'','','','',0),"
                          "(5999,NULL,'','','','',0),(5998,'',' ','','','',0)"))
                    .arg(col3)
                    .arg(col10));
    // The radical information code stands behind this callback; here it
    // answers with a fixed string for one element and nothing for the rest.
    ctx.radInfoString = [&](int code, int& strokes, const ElementsSourceRow&) -> QString {
        if (code == col10) {
            strokes = 17;
            // Taken apart as follows: the four leading characters go, the backslash splits English
            // from Russian, each double quote becomes two single quotes, and "12U4" moves to Info.
            // That leaves big''river for one edition and ''большая'' река for the other.
            return u("0123big\"river\\\"большая\" река12U4");
        }
        return QString();
    };
    for (const bool velmora : {false, true}) {
        ctx.target = velmora ? Edition::Velmora : Edition::Zorvane;
        RuzezazToElements(ctx);
        const QString nameCol = velmora ? u("Rus") : u("Eng");
        db::Cursor e(edition, u("Select Radical,Str,") + nameCol + u(",Jap,Info from Elements order by ID"));
        // Four elements and the marker, in both passes: the second build replaces the table of the
        // first, now with the other name column.
        ASSERT_EQ(e.recordCount(), 5);
        ASSERT_TRUE(e.locate(u("Radical"), col3));
        EXPECT_EQ(e.field(1).asInteger(), 3);  // the radical table's column
        EXPECT_EQ(e.field(2).asString(), velmora ? u("вода") : u("water"));
        EXPECT_EQ(e.field(3).asString(), u("mi'zu"));
        EXPECT_EQ(e.field(4).asString(), velmora ? u("икс1U") : u("x1U"));
        ASSERT_TRUE(e.locate(u("Radical"), col10));
        EXPECT_EQ(e.field(1).asInteger(), 17);  // the generated info may set the count
        EXPECT_EQ(e.field(2).asString(), velmora ? u("''большая'' река") : u("big''river"));
        EXPECT_EQ(e.field(4).asString(), u("12U4"));
        ASSERT_TRUE(e.locate(u("Radical"), 5999));
        EXPECT_EQ(e.field(1).asInteger(), 0);  // no cell, no count
        EXPECT_EQ(e.field(4).asString(), QString());
    }
    // The reverse lookup gives column as x and row as y. A code that is not in the table gives (0,
    // 0), so that point means "not found".
    EXPECT_EQ(ButtonByCode(col10), QPoint(10, 2));
    EXPECT_EQ(ButtonByCode(RadicalTableCodes[1][1]), QPoint(1, 1));
    EXPECT_EQ(ButtonByCode(999999), QPoint(0, 0));
}

TEST_F(BuilderTest, KanjiValuesAreBoundAndStoredInTheirEditionForm) {
    // Bound as a value, this text cannot end the statement early. It must arrive whole, with only
    // its double quotes turned into pairs of single ones.
    const QString evil = u("x'); DROP TABLE Kanji; --\"q\"");
    master.exec(u("Create table JWords (Nomer INTEGER PRIMARY KEY, NewNomer INTEGER)"));
    // Word numbers are translated from Nomer to NewNomer: 123 becomes 45 and 456 becomes 46. 789
    // has no row, to show what happens to an unknown word.
    master.exec(u("Insert into JWords values (123,45),(456,46)"));
    addKanji(1, {{u("Nick"), evil},
                 {u("Onyomi"), u("KAN")},
                 {u("Kunyomi"), u("ka*=00123*>note*mi*")},
                 {u("Meanings"), u("Han - China/\"Sino-\"")},
                 {u("Compounds"), u("1:123,2:456,3:789")},
                 {u("Bushu"), u("12/85")},
                 {u("Concise"), u("it's")},
                 {u("Layout"), u("V3")},
                 {u("RefT"), 808},
                 {u("JLPT"), 2},
                 {u("FreshChanges"), -1}});
    addKanji(2, {{u("Nick"), u("-ness")}, {u("Onyomi"), u("-")}});
    addKanji(3);
    // The first list fills all three Sod columns of kanji 1 with 1, abc and 2. The second, split
    // by a bar, gives kanji 3 only its SodKakijun. Kanji 2 is in neither.
    ctx.sodLines = {u("1,abc,2")};
    ctx.sod2Lines = {u("3|zz")};
    RuzezazToKanji(ctx);

    EXPECT_TRUE(edition.tableExists(u("Kanji")));
    db::Cursor k(edition, u("Select * from Kanji order by Nomer"));
    ASSERT_EQ(k.recordCount(), 3);
    EXPECT_EQ(k.fieldByName(u("Nick")).asString(), u("x'); DROP TABLE Kanji; --''q''"));
    EXPECT_EQ(k.fieldByName(u("Onyomi")).asString(), u("*KAN*"));
    // The reference =00123 is renumbered and padded to five digits again, and the part beginning
    // with ">" is dropped.
    EXPECT_EQ(k.fieldByName(u("Kunyomi")).asString(), u("ka*=00045*mi*"));
    // The spaced hyphen becomes a long dash, the slash gets a backslash before it, and so do the
    // word after the opening quote and its hyphen.
    EXPECT_EQ(k.fieldByName(u("Meanings")).asString(), u("Han — China\\/''\\Sino\\-''"));
    // The unknown word loses its number but keeps its place, so "3:789" shrinks to "3", and the
    // build goes on with a message instead of failing.
    EXPECT_EQ(k.fieldByName(u("Compounds")).asString(), u("1:45,2:46,3"));
    EXPECT_EQ(k.fieldByName(u("Bushu")).asString(), u("*12*85*"));
    EXPECT_EQ(k.fieldByName(u("Concise")).asString(), u("it's"));  // not escaped, and no longer a failure
    EXPECT_EQ(k.fieldByName(u("Layout")).asString(), u("v"));
    EXPECT_EQ(k.fieldByName(u("Dicts")).asString(), u("T808#2"));
    EXPECT_EQ(k.fieldByName(u("Uncd")).asInteger(), 0x4e01);
    EXPECT_EQ(k.fieldByName(u("SodZizazur")).asInteger(), 1);
    EXPECT_EQ(k.fieldByName(u("SodKakijun")).asString(), u("abc"));
    EXPECT_EQ(k.fieldByName(u("SodWWWJDIC")).asInteger(), 2);
    EXPECT_EQ(ctx.messages, QStringList{u("No such word: 789 (in kanji 1)")});
    k.next();
    // A nick with a leading hyphen is followed by a second form without it, after the "*#*"
    // separator.
    EXPECT_EQ(k.fieldByName(u("Nick")).asString(), u("-ness*#*ness*"));
    EXPECT_EQ(k.fieldByName(u("Onyomi")).asString(), u("-"));
    EXPECT_EQ(k.fieldByName(u("Bushu")).asString(), u("**"));
    EXPECT_EQ(k.fieldByName(u("Dicts")).asString(), QString());  // no books, not marked fresh
    EXPECT_TRUE(k.fieldByName(u("SodKakijun")).isNull());  // no list line: 0, null, 0
    k.next();
    EXPECT_EQ(k.fieldByName(u("SodKakijun")).asString(), u("zz"));
    EXPECT_EQ(k.fieldByName(u("SodZizazur")).asInteger(), 0);
}

// The first build must succeed, since its table is what the failed second one has to leave behind.
TEST_F(BuilderTest, AFailedKanjiBuildLeavesThePreviousTable) {
    addKanji(1);
    RuzezazToKanji(ctx);
    // SQLite stores the empty string as text even in an integer column, so the builder meets a
    // value that is neither NULL nor a number.
    master.exec(u("Update Kanji set Str='' where Nomer=1"));
    addKanji(2);
    try {
        RuzezazToKanji(ctx);
        FAIL() << "an empty stroke count must stop the build";
    } catch (const BuildError& e) {
        // The message must name both the kanji and the column, so that the faulty master row can
        // be found.
        EXPECT_TRUE(e.message().contains(u("Kanji 1"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u("Str")));
    }
    // The master now holds two kanji, so one record means the old table is still there, neither
    // emptied nor partly refilled. The transaction must be closed as well, or later work on this
    // connection would fall inside it.
    EXPECT_EQ(db::Cursor(edition, u("Select Nomer from Kanji")).recordCount(), 1);
    EXPECT_FALSE(edition.inTransaction());
}

// Covers the Russian columns and the usage counts, which are kept in Compounds of kanji 5526, the
// first row here.
TEST_F(BuilderTest, VelmoraKanjiRowsAndScopeCounts) {
    RussianData = true;
    ctx.target = Edition::Velmora;
    addKanji(5526, {{u("RusNick"), u("Ёлка")}, {u("Russian"), u("Ёлка и Ель")}, {u("Utility"), 7}});
    addKanji(5527, {{u("Utility"), 7}});
    addKanji(5528, {{u("Utility"), 35}});
    addKanji(6356, {{u("Meanings"), u("Late")}, {u("Utility"), 61}});
    RuzezazToKanji(ctx);
    db::Cursor k(edition, u("Select RusNick,Russian,Yo,UC,UCN,Compounds from Kanji order by Nomer"));
    // The nick is stored in lower case, followed by a form with "е" for "ё"; the Russian text
    // below keeps only the form with "е".
    EXPECT_EQ(k.field(0).asString(), u("ёлка*#*елка*"));
    EXPECT_EQ(k.field(1).asString(), u("елка и ель"));
    EXPECT_EQ(k.field(2).asString(), u("1"));
    // Counted from 1, the capitals of "Ёлка и Ель" stand at places 1 and 8. The nick has just the
    // one at 1.
    EXPECT_EQ(k.field(3).asString(), u("1*8*"));
    EXPECT_EQ(k.field(4).asString(), u("1*"));
    // Groups 7..21, then 50 (31-54), 55 and 60.
    EXPECT_EQ(k.field(5).asString(), u("=2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,"));
    k.last();
    EXPECT_EQ(k.field(1).asString(), u("Late"));  // from 6356 on: the English column, case kept
}

}  // namespace
