// The pad's search by drawn radicals on a small database of its own: which
// rows match (all drawn radicals among the first columns, no further radical,
// unfolded deep enough, repeats), the 50-result limit, a changed database,
// and the SQL text the request stands for.

#include "RecogniserTestSupport.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/PadStateOps.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace recogniser;

namespace {

class PadSearch : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TTheDataModule> module;

    void SetUp() override
    {
        rectest::FreshPad(200);
        module = std::make_unique<TTheDataModule>();
        module->FDConnection.setDatabasePath(dir.filePath(QStringLiteral("pad.db")));
        // Shared, as the program runs when its locking option says so.
        module->FDConnection.setParam(QStringLiteral("LockingMode"), QStringLiteral("Normal"));
        module->FDConnection.connect(true);
        db::Connection& c = module->FDConnection;
        c.exec(QStringLiteral("CREATE TABLE Structure (ID integer primary key, KNomer integer, R1 integer, R2 integer, "
                              "R3 integer, R4 integer, R5 integer, R6 integer, R7 integer, R8 integer, R9 integer, "
                              "Altern integer DEFAULT 0)"));
        QString unfolded = QStringLiteral("CREATE TABLE Unfolded (ID integer primary key, KNomer integer");
        for (int k = 1; k <= 19; ++k)
            unfolded += QStringLiteral(", R%1").arg(k);
        c.exec(unfolded + QStringLiteral(", DLevel integer DEFAULT 0, Altern integer DEFAULT 0, Doubles)"));
        c.exec(QStringLiteral("CREATE TABLE Kanji (Nomer INTEGER, Layout)"));
        TheDataModule = module.get();
    }
    void TearDown() override
    {
        TheDataModule = nullptr;
        ForgetPadSearchRows();
        ResetRecogniserState();
    }

    void unfoldedRow(int kanji, std::vector<int> radicals, int dlevel = 6, const char* doubles = "")
    {
        db::Statement st(module->FDConnection,
                         QStringLiteral("INSERT INTO Unfolded (KNomer, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, "
                                        "R12, R13, R14, R15, R16, R17, R18, R19, DLevel, Doubles) VALUES (?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        st.bind(1, kanji);
        radicals.resize(19, 0);
        for (int k = 0; k < 19; ++k)
            st.bind(2 + k, radicals[size_t(k)]);
        st.bind(21, dlevel);
        st.bind(22, QString::fromUtf8(doubles));
        st.run();
    }
    void structureRow(int kanji, std::vector<int> radicals, int altern = 0, const char* layout = nullptr)
    {
        db::Statement st(module->FDConnection,
                         QStringLiteral("INSERT INTO Structure (KNomer, R1, R2, R3, R4, R5, R6, R7, R8, R9, Altern) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        st.bind(1, kanji);
        radicals.resize(9, 0);
        for (int k = 0; k < 9; ++k)
            st.bind(2 + k, radicals[size_t(k)]);
        st.bind(11, altern);
        st.run();
        if (!layout)
            return;
        // The test added the Layout column.
        db::Statement set(module->FDConnection,
                          QStringLiteral("UPDATE Structure SET Layout = ? WHERE ID = last_insert_rowid()"));
        set.bind(1, QString::fromLatin1(layout));
        set.run();
    }
    static void drawn(const std::vector<int>& codes)
    {
        ClearRecognizedRadicals();
        for (size_t k = 0; k < codes.size(); ++k)
            RecognizedRadicals[k + 1].Code = codes[k];
    }
    static std::vector<int> found(int table = 2)
    {
        PadSearchKanji.fill(0);
        QuilloFullSearch(table);
        std::vector<int> v;
        for (int i = 1; i <= 50 && PadSearchKanji[i] > 0; ++i)
            v.push_back(PadSearchKanji[i]);
        return v;
    }
};

TEST_F(PadSearch, RowsThatHoldExactlyTheDrawnRadicals)
{
    unfoldedRow(527, {2009, 121});
    unfoldedRow(528, {121, 2009});            // any order of the columns
    unfoldedRow(529, {2009, 121, 19});        // a further radical
    unfoldedRow(530, {2009, 121}, 4);         // not unfolded deep enough
    unfoldedRow(531, {2009, 3732});           // 121 has no alternatives
    unfoldedRow(527, {2009, 121});            // a second row of the same kanji
    const struct { std::vector<int> drawn; std::vector<int> kanji; } cases[] = {
        {{2009, 121}, {527, 528}},
        {{121, 2009}, {527, 528}},
        {{2009, 121, 19}, {529}},
        {{2009}, {}},
        {{2009, 121, -19}, {527, 528}},       // a withdrawn radical is not searched
        {{433, 2009}, {527, 528}},            // 433 is searched as 121
    };
    for (const auto& c : cases) {
        ClearRecognizedRadicals();
        for (size_t k = 0; k < c.drawn.size(); ++k)
            RecognizedRadicals[k + 1].Code = c.drawn[k];
        EXPECT_EQ(found(), c.kanji) << c.drawn.size() << " radicals, first " << c.drawn[0];
    }
}

TEST_F(PadSearch, AlternativesAndRepeats)
{
    unfoldedRow(10, {3732, 85});               // 4 stands for 4 or 3732, 85 for 85 or 625
    unfoldedRow(11, {121, 121}, 6, "*121:2*");
    unfoldedRow(12, {121, 121, 121}, 6, "*121:3*121:2*");   // as the builder writes repeats
    unfoldedRow(13, {121, 8}, 6, "");
    drawn({4, 625});
    EXPECT_EQ(found(), std::vector<int>{10});
    drawn({121, 121});
    EXPECT_EQ(found(), std::vector<int>{11});
    drawn({121, 121, 121});
    EXPECT_EQ(found(), std::vector<int>{12});

    // In Structure no row holds a radical twice.
    structureRow(11, {121, 121});
    drawn({121, 121});
    PadSearchKanji.fill(0);
    QuilloFullSearch(1);
    EXPECT_EQ(PadSearchKanji[1], 0);
}

// The rows store one code per shape; a drawn code of the same shape finds
// them too, and still finds rows of its own.
TEST_F(PadSearch, ADrawnCodeFindsTheStoredCodeOfItsShape)
{
    unfoldedRow(20, {663, 61});    // 道 under its table code
    unfoldedRow(21, {425, 61});    // 道 under the code a rule emits
    unfoldedRow(22, {1000, 61});   // 戔 under its table code
    structureRow(23, {1000, 61});
    unfoldedRow(24, {128, 413});   // 粘 with 占, which the rules build as 古 (1168) there
    unfoldedRow(25, {128, 1168});
    const struct { std::vector<int> drawn; int table; std::vector<int> kanji; } cases[] = {
        {{128, 1168}, 2, {24, 25}},
        {{128, 413}, 2, {24}},     // 占 drawn as itself is not widened to 古
        {{425, 61}, 2, {20, 21}},
        {{61, 425}, 2, {20, 21}},
        {{663, 61}, 2, {20}},      // the stored code is not widened back
        {{861, 61}, 2, {22}},
        {{861, 61}, 1, {23}},
    };
    for (const auto& c : cases) {
        drawn(c.drawn);
        EXPECT_EQ(found(c.table), c.kanji) << "first " << c.drawn[0] << ", table " << c.table;
    }
    // The layout check takes the stored code as the drawn radical.
    RecognizedRadicals[1].Code = 425;
    CandidateStructure.fill(0);
    CandidateStructure[1] = 663;
    EXPECT_TRUE(RadicalFillsStructureSlot(1, 1));
    CandidateStructure[1] = 1000;
    EXPECT_FALSE(RadicalFillsStructureSlot(1, 1));
    RecognizedRadicals[1].Code = 1168;
    CandidateStructure[1] = 413;
    EXPECT_TRUE(RadicalFillsStructureSlot(1, 1));
}

// A repeat is read as the single radical is: ⺩ (2) drawn twice finds 王
// (116) stored twice, as 班 holds it, and a row holding the shape once does
// not count as a repeat.
TEST_F(PadSearch, ARepeatedDrawnCodeFindsTheStoredShapeRepeated)
{
    unfoldedRow(30, {116, 285, 116}, 6, "*116:2*");
    unfoldedRow(31, {116, 285, 19}, 6, "");           // 王 once only
    unfoldedRow(32, {2, 285, 2}, 6, "*2:2*");          // the drawn code's own rows still count
    const struct { std::vector<int> drawn; std::vector<int> kanji; } cases[] = {
        {{2, 285, 2}, {30, 32}},
        {{116, 285, 116}, {30, 32}},                    // 王 and ⺩ are each other's alternatives
        {{2, 285, 19}, {31}},
    };
    for (const auto& c : cases) {
        drawn(c.drawn);
        EXPECT_EQ(found(), c.kanji) << c.drawn[0] << " " << c.drawn[1] << " " << c.drawn[2];
    }
}

// One stored part stands for one drawn radical: ⺮ (2118) accepts the 竹
// (776) the rows store, and so does a drawn 776, yet a row with one 竹 and
// another part holds only one of them.
TEST_F(PadSearch, AStoredPartAnswersOneDrawnRadicalOnly)
{
    unfoldedRow(40, {776, 19});
    unfoldedRow(41, {776, 776}, 6, "*776:2*");
    unfoldedRow(42, {19, 776});
    structureRow(40, {776, 19});
    structureRow(41, {776, 776});
    const struct { std::vector<int> drawn; int table; std::vector<int> kanji; } cases[] = {
        {{2118, 776}, 2, {41}},
        {{776, 2118}, 2, {41}},
        {{2118, 776}, 1, {41}},
        {{2118, 19}, 2, {40, 42}},
        {{19, 2118}, 1, {40}},
    };
    for (const auto& c : cases) {
        drawn(c.drawn);
        EXPECT_EQ(found(c.table), c.kanji) << "first " << c.drawn[0] << ", table " << c.table;
    }
}

TEST_F(PadSearch, FiftyResultsAreKeptFiftyOneAreNot)
{
    for (int k = 1; k <= 50; ++k)
        unfoldedRow(100 + k, {19, 13});
    drawn({19, 13});
    EXPECT_EQ(found().size(), 50u);
    // The database changed: the next search sees the new row.
    unfoldedRow(151, {19, 13});
    PadSearchKanji[1] = 7;
    QuilloFullSearch(2);
    EXPECT_EQ(PadSearchKanji[1], 7);   // too many: nothing stored
}

TEST_F(PadSearch, AChangeByAnotherConnectionIsSeen)
{
    unfoldedRow(527, {2009, 121});
    drawn({2009, 121});
    EXPECT_EQ(found(), std::vector<int>{527});
    {
        // Another program (or the editor's own connection) writes to the file.
        db::Connection other({QStringLiteral("Database=") + module->FDConnection.databasePath()});
        other.connect();
        other.exec(QStringLiteral("INSERT INTO Unfolded (KNomer, R1, R2, R3, DLevel) VALUES (600, 121, 2009, 0, 6)"));
    }
    EXPECT_EQ(found(), (std::vector<int>{527, 600}));
}

TEST_F(PadSearch, TooManyRadicalsFindNothing)
{
    std::vector<int> ten{8, 19, 13, 24, 23, 121, 2009, 208, 4, 85};
    structureRow(90, std::vector<int>(ten.begin(), ten.begin() + 9));
    unfoldedRow(90, ten);
    ClearRecognizedRadicals();
    for (size_t k = 0; k < ten.size(); ++k)
        RecognizedRadicals[k + 1].Code = ten[k];
    EXPECT_EQ(found(), std::vector<int>{90});   // ten radicals: Unfolded only
    PadSearchKanji.fill(0);
    QuilloFullSearch(1);
    EXPECT_EQ(PadSearchKanji[1], 0);
    EXPECT_TRUE(BuildPadSearchRequest(1).tooManyRadicals);
}

TEST_F(PadSearch, StoredRadicalsAndLayoutOfACandidate)
{
    structureRow(527, {2009, 104}, 1);   // an alternative decomposition comes first
    structureRow(527, {2009, 121});
    module->FDConnection.exec(QStringLiteral("INSERT INTO Kanji VALUES (527, 'h'), (528, '')"));
    FilterAndGetDBRads(527);
    EXPECT_EQ(CandidateDBRads[1], 2009);
    EXPECT_EQ(CandidateDBRads[2], 121);
    GetLayout(527);
    EXPECT_EQ(CandidateLayout, "H");
    GetLayout(528);
    EXPECT_EQ(CandidateLayout, "");
    FilterAndGetDBRads(999);
    EXPECT_EQ(CandidateDBRads[1], 0);
}

// A kanji found through another of its rows is checked by how that row's
// parts stand: a further row by the layout stored with it, another main row
// (another form of a part) or a further row of as many parts by the
// kanji's, a further row with none by what its first part implies.
TEST_F(PadSearch, AKanjiFoundThroughAnotherRowIsCheckedByThatRowsLayout)
{
    db::Connection& c = module->FDConnection;
    c.exec(QStringLiteral("ALTER TABLE Structure ADD COLUMN Layout"));
    const auto row = [&](int kanji, std::vector<int> parts, int altern, const char* layout) {
        structureRow(kanji, parts, altern, layout);
        unfoldedRow(kanji, parts);
    };
    // 森: three 木 (P), and 木 over 林 as a further cut.
    row(1435, {121, 121, 121}, 0, "P");
    row(1435, {121, 337}, 1, "V");
    // 想: 相 over 心, and its main row with ⺗, the form the pad builds.
    row(1657, {418, 58}, 0, "V");
    row(1657, {418, 2061}, 0, "V");
    // 街: 彳 圭 亍 side by side, and 圭 inside 行 with no layout of its own.
    row(307, {2060, 334, 727}, 0, "H");
    row(307, {14, 334}, 1, "");
    // A kanji with a further row only.
    row(5000, {2009, 121}, 1, "H");
    c.exec(QStringLiteral("INSERT INTO Kanji VALUES (1435, 'p'), (1657, 'v'), (307, 'h'), (5000, '')"));
    const struct {
        const char* what;
        std::vector<rectest::RadicalBox> drawn;
        int kanji;   // 0: refused
    } cases[] = {
        {"木 over 林", {{121, 60, 20, 140, 90}, {337, 30, 100, 170, 180}}, 1435},
        {"木 beside 林", {{121, 20, 40, 90, 170}, {337, 110, 40, 180, 170}}, 0},
        {"相 over ⺗", {{418, 60, 20, 140, 90}, {2061, 30, 100, 170, 180}}, 1657},
        {"相 beside ⺗", {{418, 20, 40, 90, 170}, {2061, 110, 40, 180, 170}}, 0},
        {"圭 inside 行", {{14, 20, 20, 180, 180}, {334, 70, 50, 130, 150}}, 307},
        {"亻 beside 木, a further row alone", {{2009, 20, 40, 90, 170}, {121, 110, 40, 180, 170}}, 5000},
    };
    for (const auto& k : cases) {
        rectest::FreshPad(200);
        rectest::PutRadicals(k.drawn);
        SelectCandidateKanji();
        EXPECT_EQ(BestCandidateKanji, k.kanji) << k.what;
    }
}

TEST_F(PadSearch, WithoutADatabaseNothingIsFound)
{
    TheDataModule = nullptr;
    drawn({2009, 121});
    PadSearchKanji[1] = 5;
    QuilloFullSearch(2);
    EXPECT_EQ(PadSearchKanji[1], 5);
}

TEST(PadSearchSql, TheRequestAsText)
{
    rectest::FreshPad(200);
    RecognizedRadicals[1].Code = 4;
    RecognizedRadicals[2].Code = 85;
    EXPECT_EQ(PadSearchSql(BuildPadSearchRequest(2)),
              "Select Distinct KNomer from Unfolded where\n"
              // 85 (丂) with its alternative 625 (千), which is drawn as 万, stored as 454
              "(((R1 in (4,3732,267)) or (R2 in (4,3732,267))) and ((R1 in (85,625,454)) or (R2 in (85,625,454))))\n"
              "and (R3=0)\n"
              "and (DLevel>4)\n"
              "order by KNomer");
    RecognizedRadicals[2].Code = 4;
    EXPECT_EQ(PadSearchSql(BuildPadSearchRequest(2)),
              "Select Distinct KNomer from Unfolded where\n"
              "(((R1 in (4,3732,267)) or (R2 in (4,3732,267))) and ((R1 in (4,3732,267)) or (R2 in (4,3732,267))))\n"
              "and (R3=0)\n"
              "and (DLevel>4)\n"
              "and \n"
              "(Unfolded.Doubles like '%*4:2*%' or Unfolded.Doubles like '%*3732:2*%' or Unfolded.Doubles like '%*267:2*%')\n"
              "order by KNomer");
    EXPECT_NE(PadSearchSql(BuildPadSearchRequest(1)).find("and KNomer>10000"), std::string::npos);
    // Eight radicals ask for an empty ninth column; nine have no further column to ask for.
    for (int r = 1; r <= 8; ++r)
        RecognizedRadicals[r].Code = 100 + r;
    EXPECT_NE(PadSearchSql(BuildPadSearchRequest(2)).find("\nand (R9=0)\n"), std::string::npos);
    RecognizedRadicals[9].Code = 109;
    EXPECT_EQ(PadSearchSql(BuildPadSearchRequest(2)).find("=0)"), std::string::npos);
    ClearRecognizedRadicals();
    RecognizedRadicals[1].Code = 121;
    RecognizedRadicals[2].Code = 8;
    EXPECT_EQ(PadSearchSql(BuildPadSearchRequest(1)),
              "Select Distinct KNomer, R1, R2, R3, R4, R5, R6, R7, R8, R9 from Structure where\n"
              "((R1=121 or R2=121) and (R1=8 or R2=8))\n"
              "and (R3=0)\n"
              "order by KNomer");
    ResetRecogniserState();
}

}  // namespace

// The Search button's search finds what the candidates find from the same
// radicals: a drawn code kept whole only in Structure rows (䍑 557, drawn as
// 彦 559, which has no table cell) finds the rows holding it among others
// there; codes that all have cells are searched in Unfolded alone; a lone
// code finds the kanji it stands for; and a drawn code's own shape counts
// although the four alternatives kept leave the code out (卄 407, drawn as
// 廾 1049, has itself sixth).
TEST_F(PadSearch, TheSearchButtonFindsWhatTheCandidatesFind)
{
    module->FDConnection.exec(QStringLiteral("INSERT INTO Kanji VALUES (600, 'h'), (601, 'h'), (602, 'lb'), (194, '')"));
    structureRow(600, {559, 1002});
    unfoldedRow(600, {1002, 187, 29, 5});
    structureRow(601, {121, 2009, 19});        // found in Structure only
    unfoldedRow(602, {283, 1049});
    const struct {
        std::vector<int> drawn;
        std::vector<int> kanji;
    } cases[] = {
        {{557, 1002}, {600}},
        {{121, 2009}, {}},
        {{116}, {194}},                      // 王's single-radical kanji
        {{283, 407}, {602}},
    };
    for (const auto& c : cases) {
        drawn(c.drawn);
        RadicalsInReadingOrder.fill(0);
        for (size_t k = 0; k < c.drawn.size(); ++k)
            RadicalsInReadingOrder[k + 1] = int(k + 1);
        ASSERT_TRUE(QuilloPartialSearch(false));
        EXPECT_EQ(PartialSearchKanji, c.kanji) << "first " << c.drawn[0];
    }
}

// Codes listed as stopping the search are those no decomposition held; rows
// cut as the drawings show now hold some (1845 in 侮), and a listed code of
// a shape the dictionary stores under another code (品 1069, stored 495)
// plays that code: the search runs for both. Without such rows the same
// drawings find nothing, and rows added later are seen.
TEST_F(PadSearch, AListedCodeThatARowHoldsIsSearched)
{
    db::Connection& c = module->FDConnection;
    c.exec(QStringLiteral("ALTER TABLE Structure ADD COLUMN Layout"));
    c.exec(QStringLiteral("INSERT INTO Kanji VALUES (1662, 'hv'), (1669, 'hv'), (2428, 'h')"));
    // Each kanji's first cut into two parts (喿 899, 每 1068) holds none of
    // the drawn codes.
    structureRow(1662, {2064, 899}, 0, "H");
    structureRow(1669, {291, 899}, 0, "H");
    structureRow(2428, {2009, 1068}, 0, "H");
    // One part on the left, the others stacked on the right.
    const auto leftOfStack = [](std::vector<int> codes) {
        std::vector<rectest::RadicalBox> boxes{{codes[0], 20, 20, 70, 180}};
        const int n = int(codes.size()) - 1;
        for (int k = 0; k < n; ++k)
            boxes.push_back({codes[size_t(k + 1)], 90, 20 + k * 160 / n, 180, 20 + (k + 1) * 160 / n - 10});
        return boxes;
    };
    const struct {
        const char* what;
        std::vector<rectest::RadicalBox> drawn;
        int kanji;
    } cases[] = {
        {"扌 beside 品 over 木, stored with 495", leftOfStack({2064, 1069, 121}), 1662},
        {"火 beside 品 over 木, stored with 1069", leftOfStack({291, 1069, 121}), 1669},
        {"亻 beside ⺊ 1845 𠂇", leftOfStack({2009, 111, 1845, 36}), 2428},
    };
    const auto best = [](const std::vector<rectest::RadicalBox>& drawn) {
        rectest::FreshPad(200);
        rectest::PutRadicals(drawn);
        SelectCandidateKanji();
        return BestCandidateKanji;
    };
    for (const auto& k : cases)
        EXPECT_EQ(best(k.drawn), 0) << "no row holds the code yet: " << k.what;
    structureRow(1662, {2064, 495, 121}, 0, "HV");
    structureRow(1669, {291, 1069, 121}, 1, "HV");
    structureRow(2428, {2009, 111, 1845, 36}, 1, "HV3");
    for (const auto& k : cases)
        EXPECT_EQ(best(k.drawn), k.kanji) << k.what;
}

namespace {

// The kanji a radical code stands for, read from the radical array as the
// pad names its radical cells: the first main row among the array's first
// 2,950 rows; its glyph when that is a kanji, else its kanji number.
TEST(RadicalKanjiNumberOfACode, FirstMainRowsGlyphOrKanjiNumber)
{
    ClearRadicalArrays();
    TRadicalRow none{};
    none.fill(0);
    none[raRadical] = -1;
    RadicalArray.assign(3005, none);
    struct Row {
        int at, code, altern, glyph, kanji;
    };
    const Row rows[] = {
        {10, 500, 1, 111, 0},      {11, 500, 0, 222, 0},    {12, 500, 0, 333, 0},
        {13, 501, 0, 8051, 1847},  // a glyph that is no kanji: the row's kanji number
        {14, 502, 0, 0, 9097},     // no glyph: none, whatever the kanji number
        {15, 503, 1, 444, 0},      // only a variant row
        {16, 504, 0, 8100, 0},     // neither
        {2960, 505, 0, 555, 0},    // beyond the rows looked at
    };
    for (const Row& r : rows) {
        TRadicalRow row{};
        row[raRadical] = r.code;
        row[raAltern] = r.altern;
        row[raGlyph] = r.glyph;
        row[raKNomer] = r.kanji;
        RadicalArray[size_t(r.at)] = row;
        if (RadicalArrayStart[size_t(r.code)] == 0)
            RadicalArrayStart[size_t(r.code)] = r.at;
    }
    const struct {
        int code, kanji;
    } cases[] = {{500, 222}, {501, 1847}, {502, 0}, {503, 0}, {504, 0}, {505, 0}, {506, 0}, {0, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RadicalKanjiNumber(c.code), c.kanji) << c.code;
    ClearRadicalArrays();
}

}  // namespace
