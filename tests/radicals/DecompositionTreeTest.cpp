// The decomposition tree and the one-radical search on small fixture
// databases, and the one-radical search against Unfolded on the full one.
#include "common/FullDatabase.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "radicals/DecompositionTree.h"
#include "radicals/OneRadicalSearch.h"
#include "toolkit/RadInfoString.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace radinfo;

namespace {

// Each test gets its own empty SQLite file with the Kanji, Elements and Structure tables, and the
// helpers add one row per call. A test therefore has to insert every kanji, element and structure
// row that its tree or search is to meet.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn.setDatabasePath(dir.filePath(QStringLiteral("tree.db")));
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        // This form of the table has the Eng column that element() fills.
        // NamesShowDoubledQuotesAsQuoteMarks drops it and creates the form with Rus instead.
        conn.exec(editor::ElementsTableSql(false));
        conn.exec(editor::StructureTableSql());
    }
    // Adds one Elements row. An element that cannot be split further is written with its own code
    // as its single part, as in element(11, 0, {11}). There are eight part fields, so a longer
    // list would run on into the parameter for Decomp.
    void element(int code, int decomp, std::initializer_list<int> parts, int glyph = 8000, const char* name = "",
                 int altern = 0) {
        db::Statement st(conn, QStringLiteral("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Glyph,"
                                              "Altern,Str,Eng,Jap,Info,KNomer) values (?,?,?,?,?,?,?,?,?,?,?,?,3,?,'','',0)"));
        st.bind(1, code);
        // Parameter 1 is the code, so the parts start at 2 and zeros fill up to 9: {11, 12} binds
        // 2 = 11, 3 = 12 and 4 to 9 = 0.
        int k = 2;
        for (int p : parts) st.bind(k++, p);
        while (k <= 9) st.bind(k++, 0);
        // Str is the constant 3 in the statement and takes no parameter, so the name in the
        // fourteenth column is parameter 13.
        st.bind(10, decomp).bind(11, glyph).bind(12, altern).bind(13, QString::fromUtf8(name));
        st.run();
    }
    // Adds one Structure row, which has nine part fields where Elements has eight. Altern 0 marks
    // the kanji's main row and 1 a further decomposition. The substitute text names codes to
    // exchange: "40-41" puts 41 where the row says 40.
    void structure(int kanji, std::initializer_list<int> parts, int altern = 0, const char* substitute = "") {
        db::Statement st(conn, QStringLiteral("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern,Substitute) "
                                              "values (?,?,?,?,?,?,?,?,?,?,?,?)"));
        st.bind(1, kanji);
        int k = 2;
        for (int p : parts) st.bind(k++, p);
        while (k <= 10) st.bind(k++, 0);
        st.bind(11, altern).bind(12, QString::fromUtf8(substitute));
        st.run();
    }
    // The bushu text holds key radical numbers between asterisks, such as "*9*" or "*149*6*". The
    // stroke count matters to KeyRadicalKanji, which prefers the simplest kanji.
    void kanji(int nomer, const char* bushu = "", int strokes = 5) {
        db::Statement st(conn, QStringLiteral("Insert into Kanji (Nomer,Bushu,Utility,Str) values (?,?,1,?)"));
        st.bind(1, nomer).bind(2, QString::fromUtf8(bushu)).bind(3, strokes);
        st.run();
    }
    // Shown rows in order: "name@row".
    QStringList shown(const DecompositionTree& t) {
        // The sort key is T * 100 + L + 1, so entries order by T, then by L, then by name.
        // Dividing by 100 gives T back as long as L + 1 stays between 0 and 99: T 1 with L 2 gives
        // 103, printed as "@1".
        std::vector<std::pair<int, QString>> s;
        // Slots with code 0 or a negative T are left out, which is how the parts of a folded
        // element drop from the list. A node without a name is listed by its code, so the root of
        // kanji 100 reads "100".
        for (const DecRad& n : t.DR)
            if (n.Code != 0 && n.T >= 0) s.push_back({n.T * 100 + n.L + 1, n.Name.isEmpty() ? QString::number(n.Code) : n.Name});
        std::sort(s.begin(), s.end());
        QStringList out;
        for (const auto& [key, name] : s) out << QStringLiteral("%1@%2").arg(name).arg(key / 100);
        return out;
    }
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, and then the directory with its database file is removed.
    QTemporaryDir dir;
    db::Connection conn;
};

}  // namespace

// Slots 1 to 6 come out as 10, 20, 11, 12, 13, 14, and the root makes seven nodes. Code 20 stands
// twice in the structure row but takes one slot.
TEST_F(TreeFixture, BuildsFoldsAndSumsUp) {
    kanji(100);
    structure(100, {10, 20, 20});
    element(10, 5, {11, 12}, 8000, "ten");
    element(11, 0, {11}, 8001, "eleven");
    element(12, 2, {13, 14}, 8002, "twelve");
    element(13, 0, {13}, 8003, "thirteen");
    element(14, 0, {14}, 8004, "fourteen");
    element(20, 0, {20}, 8005, "twenty");
    DecompositionTree t;
    t.Decompose(conn, 100, false);

    // Breadth first: the root's parts, then theirs; repeated parts make one node.
    ASSERT_EQ(t.NodeCount(), 7);
    EXPECT_EQ(t.DR[1].Code, 10);
    EXPECT_EQ(t.DR[2].Code, 20);
    EXPECT_EQ(t.DR[2].M, 2);
    EXPECT_EQ(t.DR[3].Code, 11);
    EXPECT_EQ(t.DR[5].A, 4);
    EXPECT_EQ(t.MinRadN, 3);
    // Element 12 (level 2) starts folded; 10 (level 5) is always open.
    EXPECT_TRUE(t.DR[1].IsOpen);
    EXPECT_FALSE(t.DR[4].IsOpen);
    // With 12 folded, the tree ends in 11, 12 and 20, which gives the count of 3. The upper number
    // 4 in the sentence below comes from counting 20 for both of its places.
    EXPECT_EQ(shown(t), (QStringList{"100@0", "ten@0", "eleven@0", "twelve@1", "twenty@2"}));
    EXPECT_EQ(t.MaxRadN, 3);
    EXPECT_EQ(t.WriteMainLabel(1), QStringLiteral("This kanji can be decomposed into  3 - 4  elements."));
    // Asked again, the repeated part is not counted twice.
    EXPECT_EQ(t.WriteMainLabel(2), QString::fromUtf8("Иероглиф можно разбить на  3 - 4  элемента."));

    // The argument is a slot number, not a code: slot 4 holds element 12. Opening it puts 13 and
    // 14 in its place, so the count rises from 3 to 4 and "twenty" moves from row 2 to row 3. The
    // second toggle undoes this.
    t.ToggleNode(4);
    EXPECT_EQ(shown(t), (QStringList{"100@0", "ten@0", "eleven@0", "twelve@1", "thirteen@1", "fourteen@2", "twenty@3"}));
    EXPECT_EQ(t.MaxRadN, 4);
    t.ToggleNode(4);
    EXPECT_EQ(t.MaxRadN, 3);
}

TEST_F(TreeFixture, AlternativesSubstitutesAndKeyRadicals) {
    kanji(200, "*9*");
    // The substitution applies to the finished tree: element 40 is in the row, yet "instead" (41)
    // is shown and "replaced" is not.
    structure(200, {30, 40}, 0, "40-41");
    structure(200, {50}, 1);
    element(30, 0, {30}, 8010, "a");
    element(40, 0, {40}, 8011, "replaced");
    element(41, 0, {41}, 8012, "instead");
    element(50, 0, {50}, 8013, "other");
    element(306, 0, {306}, 8014, "person");
    DecompositionTree t;
    // Key radical 9 is translated to element code 30, and 0 means that no code is known. This is
    // what makes IsKeyRadical(30) true below.
    t.BushuCode = [](int b) { return b == 9 ? 30 : 0; };
    t.Decompose(conn, 200, false);
    EXPECT_TRUE(t.ADforKanji);
    // Two structure rows give two choices, numbered from 1: choice 1 is the Altern 0 row and
    // choice 2 the Altern 1 row. The third stays hidden.
    EXPECT_TRUE(t.ADVisible[1][1] && t.ADVisible[1][2]);
    EXPECT_FALSE(t.ADVisible[1][3]);
    EXPECT_EQ(shown(t), (QStringList{"200@0", "a@0", "instead@1"}));
    EXPECT_EQ(t.Bushu1, 9);
    EXPECT_TRUE(t.IsKeyRadical(30));
    EXPECT_TRUE(t.IsKeyRadical(306));  // counts as key radical 9 too
    EXPECT_FALSE(t.IsKeyRadical(41));

    EXPECT_FALSE(t.ChooseAlternative(1, 1));  // chosen already
    ASSERT_TRUE(t.ChooseAlternative(1, 2));
    // Choosing changes nothing on view until the tree is built again. Passing true keeps the
    // choice just made, whereas the first build with false started from the main row.
    t.Decompose(conn, 200, true);
    EXPECT_EQ(shown(t), (QStringList{"200@0", "other@0"}));
    EXPECT_EQ(t.MaxRadN, 1);
    EXPECT_EQ(t.WriteMainLabel(1), QStringLiteral("This kanji contains just one element."));
}

// The pad's drawn-cut rows (国 as 囗 and the code it reads as 氷) are no
// alternative decompositions: a kanji offers its own rows only.
TEST_F(TreeFixture, ThePadsDrawnCutRowsAreNoAlternatives) {
    kanji(300);
    structure(300, {60, 61});
    structure(300, {60, 62}, 1);  // the pad's
    structure(300, {60, 63, 64}, 1);
    element(60, 0, {60}, 8020, "frame");
    element(61, 0, {61}, 8021, "jewel");
    element(62, 0, {62}, 8022, "ice");
    element(63, 0, {63}, 8023, "king");
    element(64, 0, {64}, 8024, "dot");
    for (const QString& sql : editor::DrawnCutStructureTableSql()) conn.exec(sql);
    // The kanji and its codes have to match a Structure row for that row to be left out; here it
    // is {60, 62}. The numbering closes up over the gap, so choice 2 below is {60, 63, 64}, the
    // third row inserted.
    conn.exec(QStringLiteral("Insert into DrawnCutStructure values (300,60,62,0,0,0,0,0,0,0)"));
    DecompositionTree t;
    t.Decompose(conn, 300, false);
    EXPECT_TRUE(t.ADVisible[1][1] && t.ADVisible[1][2]);
    EXPECT_FALSE(t.ADVisible[1][3]);
    ASSERT_TRUE(t.ChooseAlternative(1, 2));
    t.Decompose(conn, 300, true);
    EXPECT_EQ(shown(t), (QStringList{"300@0", "frame@0", "king@1", "dot@2"}));
}

// Kanji 10 and 11 both have 9 as their first key, and 11 wins with 2 strokes against 7. Kanji 12
// stands for 149 but not for its second key 6. Kanji 14 names 300, which is beyond the 214
// classical radicals.
TEST_F(TreeFixture, ClassicalRadicalsKnownByTheirSimplestKanji) {
    kanji(10, "*9*", 7);
    kanji(11, "*9*", 2);
    kanji(12, "*149*6*", 7);
    kanji(13, "", 1);
    kanji(14, "*300*", 1);
    const auto k = KeyRadicalKanji(conn);
    EXPECT_EQ(k[9], 11);
    EXPECT_EQ(k[149], 12);
    EXPECT_EQ(k[6], 0);  // a second key does not stand for the radical
    EXPECT_EQ(k[1], 0);

    // A node whose glyph is that kanji is the key, whatever its code.
    kanji(20, "*149*");
    structure(20, {40});
    element(40, 0, {40}, 12, "say");
    DecompositionTree t;
    // The lambda holds k by reference, so k has to outlive every use of the tree.
    t.BushuGlyph = [&k](int b) { return k[size_t(b)]; };
    t.Decompose(conn, 20, false);
    // IsKeyRadical takes an element code and has no BushuCode to go by here, so 40 is not
    // recognised. IsKeyNode takes a slot number and can compare the node's glyph 12 with k[149].
    EXPECT_FALSE(t.IsKeyRadical(40));
    EXPECT_TRUE(t.IsKeyNode(1));
}

TEST_F(TreeFixture, RadicalDecompositionAndOneElementSentences) {
    element(60, 2, {61, 62}, 8020, "sixty");
    element(61, 0, {61}, 8021, "one");
    element(62, 0, {62}, 8022, "two");
    DecompositionTree t;
    // Has to be set before Decompose, which then reads 60 as an element code. No Kanji or
    // Structure row exists for it in this test.
    t.IsRadicalDecomposition = true;
    t.Decompose(conn, 60, false);
    // Below level 4 the radical is its own single part, folded.
    EXPECT_EQ(t.MinRadN, 0);
    EXPECT_EQ(t.DR[1].Code, 60);
    EXPECT_EQ(t.MaxRadN, 1);
    EXPECT_EQ(t.WriteMainLabel(1), QStringLiteral("This radical contains just one element and by default cannot be decomposed."));
    EXPECT_EQ(t.WriteMainLabel(3),
              QString::fromUtf8("Questo radicale contiene solo un elemento e per default non può essere decomposto."));
}

// Elements 70 and 71 contain themselves and each other at level 6, so following their parts would
// never end. The limits on nodes and levels have to stop the build and still leave a usable count.
TEST_F(TreeFixture, ElementsThatContainThemselvesStopAtTheLimits) {
    kanji(300);
    structure(300, {70, 70, 71});
    element(70, 6, {70, 71}, 8030, "loop");
    element(71, 6, {70, 71, 71}, 8031, "back");
    DecompositionTree t;
    t.Decompose(conn, 300, false);
    EXPECT_LE(t.NodeCount(), MaxNodes);
    for (const DecRad& n : t.DR) EXPECT_LT(n.L, MaxLevels);
    EXPECT_GE(t.MaxRadN, 1);
}

// Kanji 1 is found through element 6, kanji 2 directly and once although it holds 5 twice, and
// kanji 3 through its further row. Kanji 4 is missed because element 7 has level 1, below the
// depth of 2. Passing true for the last argument drops kanji 3.
TEST_F(TreeFixture, OneRadicalSearchFollowsLargerElementsAndStandardRows) {
    element(5, 0, {5});
    element(6, 5, {5, 9});  // contains 5
    element(7, 1, {5});     // level 1: not searched through at depth 2
    kanji(1);
    kanji(2);
    kanji(3);
    kanji(4);
    structure(1, {6});
    structure(2, {5, 5});
    structure(3, {8});
    structure(3, {5}, 1);  // only in a non-standard row
    structure(4, {7});
    std::vector<int> found = OneRadicalSearch(conn, 5, 2, false);
    // Sorted so that the comparison does not depend on the order in which the search returns the
    // kanji.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{1, 2, 3}));
    found = OneRadicalSearch(conn, 5, 2, true);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{1, 2}));
    EXPECT_TRUE(OneRadicalSearch(conn, 999, 2, false).empty());
}

// A further row only the pad's drawn cuts give (kanji 2 as 8 and the code 5
// the pad builds) finds nothing with non-standard decompositions; a genuine
// further row does, and a main row of the same codes as a listed one too.
TEST_F(TreeFixture, OneRadicalSearchSkipsThePadsDrawnCutRows) {
    element(5, 0, {5});
    element(6, 5, {5, 9});
    for (int k = 1; k <= 4; ++k) kanji(k);
    structure(1, {8});
    structure(1, {6}, 1);  // genuine, through the element holding 5
    structure(2, {8, 9});
    structure(2, {8, 5}, 1);
    structure(3, {8, 6}, 1);
    structure(4, {8, 5});
    for (const QString& sql : editor::DrawnCutStructureTableSql()) conn.exec(sql);
    conn.exec(QStringLiteral("Insert into DrawnCutStructure values (2,8,5,0,0,0,0,0,0,0), (3,8,6,0,0,0,0,0,0,0), "
                             "(4,8,5,0,0,0,0,0,0,0)"));
    std::vector<int> found = OneRadicalSearch(conn, 5, 2, false);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{1, 4}));
    found = OneRadicalSearch(conn, 5, 2, true);
    EXPECT_EQ(found, (std::vector<int>{4}));
}

TEST(OneRadicalSearchFullDatabase, EqualsTheUnfoldedRowsThatHoldTheCode) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    // Unfolded always spells out elements of level 6 and above into their
    // parts, so only the lower ones (the radicals of the table) stand in it.
    std::vector<int> codes;
    {
        db::Cursor c(conn, QStringLiteral("Select distinct Radical from Elements where Radical>0 and Decomp<6 order by Radical"));
        for (c.first(); !c.eof(); c.next()) codes.push_back(c.field(0).asInteger());
    }
    // Keeps the test from passing on an empty or badly reduced dictionary, where the loop would
    // have little to compare.
    ASSERT_GT(codes.size(), 600u);
    const QString notDrawn = NotDrawnCutUnfoldedSql(conn, QStringLiteral("Unfolded"));
    int compared = 0;
    for (int code : codes) {
        std::vector<int> found = OneRadicalSearch(conn, code, 2, false);
        std::set<int> a(found.begin(), found.end());
        // The set drops repeats, so a smaller size than the vector's means that the search
        // returned some kanji more than once.
        EXPECT_EQ(a.size(), found.size()) << "code " << code << " lists a kanji twice";
        // Both leave out the rows only the pad's drawn cuts give.
        QString sql = QStringLiteral("Select distinct KNomer from Unfolded, Kanji where KNomer=Kanji.Nomer and %1 and (R1=?")
                          .arg(notDrawn);
        // Unfolded has 19 code columns. R1 is in the text already and the loop adds R2 to R19, so
        // the same code is bound 19 times below.
        for (int n = 2; n <= 19; ++n) sql += QStringLiteral(" or R%1=?").arg(n);
        sql += QLatin1Char(')');
        QVariantList params;
        for (int n = 1; n <= 19; ++n) params << code;
        db::Cursor c(conn, sql, params);
        std::set<int> b;
        for (c.first(); !c.eof(); c.next()) b.insert(c.field(0).asInteger());
        std::vector<int> onlySearch, onlyUnfolded;
        // set_difference needs sorted input, which std::set provides. Taking the difference both
        // ways lets a failure name the kanji each side has alone.
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlySearch));
        std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyUnfolded));
        EXPECT_TRUE(onlySearch.empty() && onlyUnfolded.empty())
            << "code " << code << ": found only by the search " << ::testing::PrintToString(onlySearch)
            << ", only in Unfolded " << ::testing::PrintToString(onlyUnfolded);
        ++compared;
    }
    EXPECT_EQ(compared, int(codes.size()));
}

TEST_F(TreeFixture, UserNamesShowInBracketsOutsideTheMasterDatabase) {
    kanji(100);
    structure(100, {10, 20});
    element(10, 0, {10}, 8000, "ten");
    element(20, 0, {20}, 8001, "twenty");
    struct Case {
        bool master;
        QStringList names;
    } cases[] = {
        {false, {"100@0", "(my ten)@0", "twenty@1"}},
        {true, {"100@0", "ten@0", "twenty@1"}},  // the maintainers see the data's own names
    };
    for (const Case& c : cases) {
        DecompositionTree t;
        // An empty result means that the user has no name for the code, and the data's name is
        // shown without brackets, as for "twenty".
        t.UserName = [](int code) { return code == 10 ? QStringLiteral("my ten") : QString(); };
        t.MasterDatabase = c.master;
        t.Decompose(conn, 100, false);
        EXPECT_EQ(shown(t), c.names) << c.master;
    }
}

// Russian element names and kanji meanings keep a typed quote doubled; the
// tree shows them between the page's quote marks. The name column follows
// the edition, also in the master database that holds both.
TEST_F(TreeFixture, NamesShowDoubledQuotesAsQuoteMarks) {
    // The quote marks are program-wide variables, so they are put back at the end for the tests
    // that follow.
    const QString savedOpen = QuoteOpen, savedClose = QuoteClose;
    QuoteOpen = QString::fromUtf8("«");
    QuoteClose = QString::fromUtf8("»");
    kanji(100);
    structure(100, {10, 20});
    struct Case {
        const char* label;
        bool master;  // both name columns
        bool russian;
        QStringList names;
    } cases[] = {
        {"velmora", false, true, {"100@0", "знак «ключ»@0", "«большой» кандзи@1"}},
        {"master, Russian", true, true, {"100@0", "знак «ключ»@0", "«большой» кандзи@1"}},
        {"master, English", true, false, {"100@0", "key sign@0", "«большой» кандзи@1"}},
    };
    for (const Case& c : cases) {
        // SetUp has already created Elements with the English name column, so it has to go before
        // the form for this case can be created.
        conn.exec(QStringLiteral("Drop table Elements"));
        if (c.master) {
            // The master's list creates other tables too. Picking out the Elements statement
            // leaves the Kanji and Structure tables from SetUp, with their rows, in place.
            for (const QString& sql : editor::MasterTableSql())
                if (sql.contains(QLatin1String("table Elements"))) conn.exec(sql);
        } else {
            conn.exec(editor::ElementsTableSql(true));
        }
        // In an SQL literal two quotes stand for one, so four in a row store the doubled quote
        // that the tree has to turn into « or ». Element 20 has no name, and its glyph 44 leads to
        // the kanji meaning below.
        conn.exec(c.master ? QStringLiteral("Insert into Elements (Radical,R1,Decomp,Glyph,Rus,Eng) values "
                                            "(10,10,0,8000,'знак ''''ключ''''','key sign'),"
                                            "(20,20,0,44,'','')")
                           : QStringLiteral("Insert into Elements (Radical,R1,Decomp,Glyph,Str,Rus,Jap,Info,KNomer) "
                                            "values (10,10,0,8000,3,'знак ''''ключ''''','','',0),"
                                            "(20,20,0,44,3,'','','',0)"));
        DecompositionTree t;
        t.RussianEdition = c.russian;
        // Only the part of the meaning before the asterisk is shown, and its doubled quotes are
        // replaced as well.
        t.KanjiMeaning = [](int k) {
            return std::pair<QString, int>(k == 44 ? QString::fromUtf8("''большой'' кандзи*крупный") : QString(), 1);
        };
        t.Decompose(conn, 100, false);
        EXPECT_EQ(shown(t), c.names) << c.label;
    }
    QuoteOpen = savedOpen;
    QuoteClose = savedClose;
}
