// The decompositions of the full default database as a learner meets them:
// clicking the parts of a kanji finds it, every kanji has a Structure, the
// handwriting pad's layout codes are there. Skipped without the Debian
// dictionary files or the npm decomposition data.
#include "data/CodeBook.h"
#include "editor/DefaultDatabase.h"
#include "editor/DefaultDecompositions.h"
#include "platform/db/Database.h"
#include "search/Decomposition.h"
#include "search/RadicalSearch.h"

#include <QFile>
#include <QProcess>
#include "common/FullDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Why the full database cannot be made here; empty when it can.
QString missingData() {
    if (!QFile::exists(u("/usr/share/edict/kanjidic2.xml.gz"))) return u("kanjidic-xml is not installed");
    const QStringList missing = MissingDecompositionSources(DefaultDecompositionSources());
    if (!missing.isEmpty()) return u("decomposition data missing: ") + missing.join(u("; "));
    return QString();
}

QString fullDatabase() { return testsupport::FullDefaultDatabase(u("zorvane")); }

int tableCode(const char* shape) {
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

class FullDecompositions : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = missingData(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        const QString path = fullDatabase();
        ASSERT_FALSE(path.isEmpty());
        conn.setParams({u("DriverID=SQLite"), u("Database=") + path});
        conn.connect(false);
        data.load(conn);
    }
    int kanjiNumber(const char* kanji) {
        db::Cursor n(conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        return n.isEmpty() ? 0 : int(n.field(0).asInteger());
    }
    db::Connection conn;
    search::DecompositionData data;
};

TEST_F(FullDecompositions, PartsALearnerClicksFindTheKanji) {
    const struct {
        std::vector<const char*> parts;
        const char* kanji;
        int depth;  // 2 "Maximum" (the default), 1 "Extra"
    } cases[] = {
        {{"亻", "木"}, "体", 2},       {{"言", "舌"}, "話", 2},       {{"言", "千", "口"}, "話", 2},
        {{"立", "木", "見"}, "親", 2}, {{"立", "木", "目"}, "親", 2}, {{"雨", "日"}, "電", 2},
        {{"亻", "木"}, "休", 2},       {{"氵", "千", "口"}, "活", 2}, {{"言", "千", "口"}, "話", 1},
        {{"日", "立"}, "暗", 2},       {{"糸", "幺", "小"}, "維", 1}, {{"⻌", "韋"}, "違", 2},
        {{"⻌", "軍"}, "運", 2},       {{"⻌", "首"}, "道", 2},       {{"⻌", "首"}, "導", 2},
        {{"辶", "十"}, "辻", 2},       {{"衤", "日"}, "複", 2},       {{"衤", "夂"}, "複", 2},
        {{"月", "口"}, "絹", 2},       {{"亻", "目", "八"}, "側", 2},
        // Parts the walk meets first through a kanji's further row, and its
        // main row reaches too: found without non-standard decompositions.
        {{"一", "口", "亅"}, "可", 2}, {{"氵", "口", "十", "㇒"}, "活", 2},
        {{"亻", "目", "八", "刂"}, "側", 2},
        // Kanji that are one element, found by the radical they are filed under.
        {{"一"}, "三", 2},             {{"一", "二"}, "三", 2},       {{"一"}, "三", 1},
        // Inner parts of elements the code book has no code for; 丂, which
        // the rules build, has a cell of its own.
        {{"工", "丂"}, "巧", 2},       {{"王", "罒"}, "環", 2},       {{"⻌", "口"}, "追", 2},
        {{"氵", "厂"}, "派", 2},       {{"衤", "日"}, "複", 1},       {{"犭", "⺋"}, "犯", 2},
        // A form the pad builds and its standard form: either cell finds the
        // kanji. The pad builds 想's 心 as itself now: its cell finds it.
        {{"心", "木", "目"}, "想", 2}, {{"竹", "木"}, "箱", 2}, {{"⺮", "木"}, "箱", 2},
        // A shape held for the code the pad builds from it (云): the parts
        // the kanji had without it find it still.
        {{"亻", "二", "厶"}, "伝", 2}, {{"⻖", "今", "二", "厶"}, "陰", 2},
    };
    for (const auto& c : cases) {
        search::RadicalSearchInput in;
        int i = 0;
        for (const char* p : c.parts) {
            in.selectedRadicals[size_t(i++)] = tableCode(p);
            ASSERT_NE(tableCode(p), 0) << p;
        }
        in.depth = c.depth;
        const search::RadicalSearchResult r = search::TheSearch(conn, data, in);
        ASSERT_FALSE(r.failed) << r.message.toStdString();
        const int k = kanjiNumber(c.kanji);
        EXPECT_NE(std::find(r.kanji.begin(), r.kanji.end(), k), r.kanji.end())
            << c.kanji << " at depth " << c.depth << " among " << r.kanji.size();
    }
}

TEST_F(FullDecompositions, EveryKanjiHasAStructureAndCompoundRadicalsHaveParts) {
    auto count = [&](const char* sql) {
        db::Statement st(conn, u(sql));
        return st.step() ? st.columnInt(0) : -1;
    };
    EXPECT_GE(count("Select count(distinct KNomer) from Structure where KNomer>0"), 13108 * 99 / 100);
    EXPECT_GE(count("Select count(distinct KNomer) from Structure where KNomer between 1 and 6355"), 6355 * 99 / 100);
    // Table radicals that are kanji of five strokes or more break into smaller codes.
    for (const char* shape : {"本", "見", "言", "鳥", "申", "舌", "音"}) {
        db::Cursor row(conn, u("Select R1,R2 from Elements where Radical=?"), {tableCode(shape)});
        ASSERT_FALSE(row.isEmpty()) << shape;
        EXPECT_NE(row.field(0).asInteger(), 0) << shape;
    }
    // No Structure row names a code that has no Elements row.
    EXPECT_EQ(count("Select count(*) from Structure s where s.KNomer>0 and s.R1>0 and not exists "
                    "(Select 1 from Elements e where e.Radical=s.R1)"),
              0);
    // Parts stand in R1, R2 ... with no empty slot between them: the
    // Unfolded builder stops at the first empty one.
    QString gaps = u("Select group_concat(KNomer) from Structure where 0");
    for (int i = 1; i < 9; ++i)
        gaps += u(" or (R%1=0 and R%2>0)").arg(i).arg(i + 1);
    db::Statement st(conn, gaps);
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.columnText(0).isEmpty()) << "Structure rows with a gap, kanji " << st.columnText(0).toStdString();
}

TEST_F(FullDecompositions, CompoundRadicalsBreakAtTheDefaultDepthSimpleOnesStayWhole) {
    // Decomp above 2 breaks at the default depth "Maximum". 元 and 宣 are
    // kanji filed under a classical radical, not forms of one.
    const struct {
        const char* shape;
        bool broken;
    } cases[] = {
        {"音", true}, {"貝", true},  {"舌", true},  {"見", true},  {"糸", true},  {"元", true}, {"宣", true},
        {"木", false}, {"目", false}, {"口", false}, {"田", false}, {"米", false}, {"亻", false}, {"飠", false},
    };
    for (const auto& c : cases) {
        db::Cursor row(conn, u("Select Decomp,R1 from Elements where Radical=? and Altern=0"), {tableCode(c.shape)});
        ASSERT_FALSE(row.isEmpty()) << c.shape;
        EXPECT_EQ(row.field(0).asInteger() > 2, c.broken) << c.shape << " Decomp " << row.field(0).asInteger();
    }
    // The walk radical as the kanji shows it: ⻌ in the Jouyou kanji's own
    // rows, 辶 in the others; the two-dot rows of the Jouyou kanji stay as
    // alternatives.
    auto mainRowHas = [&](const char* kanji, const char* shape) {
        db::Cursor c(conn, u("Select count(*) from Structure where KNomer=? and Altern=0 and "
                             "? in (R1,R2,R3,R4,R5,R6,R7,R8,R9)"),
                     {kanjiNumber(kanji), tableCode(shape)});
        return c.field(0).asInteger() > 0;
    };
    EXPECT_TRUE(mainRowHas("違", "⻌"));
    EXPECT_FALSE(mainRowHas("違", "辶"));
    EXPECT_TRUE(mainRowHas("辻", "辶"));
    EXPECT_FALSE(mainRowHas("辻", "⻌"));
}

TEST_F(FullDecompositions, LayoutCodesAndTheEnclosureFirst) {
    const struct {
        const char* kanji;
        const char* layout;  // stored in lower case
        const char* first;   // the shapes R1 of the Structure may have
    } cases[] = {
        {"休", "h", "亻"}, {"字", "v", "宀"},   {"国", "e", "囗"},  {"週", "r", "辶⻌"},
        {"近", "r", "辶⻌"}, {"晶", "p", "日"}, {"店", "g", "广"}, {"間", "eb", "門"},
    };
    for (const auto& c : cases) {
        const int k = kanjiNumber(c.kanji);
        db::Cursor layout(conn, u("Select Layout from Kanji where Nomer=?"), {k});
        EXPECT_EQ(layout.field(0).asString(), u(c.layout)) << c.kanji;
        db::Cursor s(conn, u("Select R1 from Structure where KNomer=? and Altern=0"), {k});
        ASSERT_FALSE(s.isEmpty()) << c.kanji;
        const CodeBookEntry* e = ShippedCodeBook().byCode(int(s.field(0).asInteger()));
        ASSERT_TRUE(e) << c.kanji;
        EXPECT_TRUE(u(c.first).contains(e->shape)) << c.kanji << " starts with " << e->shape.toStdString();
    }
}

TEST_F(FullDecompositions, LayoutsWhereTheListsCutOtherwiseAndOfOneElementKanji) {
    // Parts sorted into cjk-decomp's cut (賊: 貝 beside 戈 over 十; 殿: 尸
    // over 共 beside 殳), frames open at the bottom left (可), and kanji that
    // are one element placed by the element's parts (三: 一 over 二); 陰 is ⻖
    // beside a column of two (今 over 云, which the book holds whole for the
    // code the pad builds from it). 械 and 橋, whose
    // right parts the code book now names whole (戒, 喬), stand side by side.
    const struct {
        const char* kanji;
        const char* layout;
    } cases[] = {
        {"右", "g"}, {"可", "lb"}, {"賊", "hlb"}, {"陰", "hv"}, {"殿", "gr"}, {"械", "h"}, {"橋", "h"},
        {"三", "v"}, {"因", "e"},  {"四", "e"},   {"候", "h"},
    };
    for (const auto& c : cases) {
        db::Cursor layout(conn, u("Select Layout from Kanji where Nomer=?"), {kanjiNumber(c.kanji)});
        ASSERT_FALSE(layout.isEmpty()) << c.kanji;
        EXPECT_EQ(layout.field(0).asString(), u(c.layout)) << c.kanji;
    }
}

TEST_F(FullDecompositions, LayoutsFromKanjiVgsPositionsAndEveryCodeARowOfThePad) {
    // Kinds only KanjiVG's positions give here: 門 round 口 (cjk-decomp has
    // them side by side), 辶 under a column of three, a frame round a part.
    // 遠's row is 辶 and 袁, as its strokes add up (土 口 衣 hold two more).
    const struct {
        const char* kanji;
        const char* layout;
    } cases[] = {{"問", "eb"}, {"遠", "r"}, {"達", "rv"}, {"遣", "rv"}, {"回", "e"},
                 {"岡", "eb"}, {"包", "lb"}, {"付", "h"}};
    for (const auto& c : cases) {
        db::Cursor layout(conn, u("Select Layout from Kanji where Nomer=?"), {kanjiNumber(c.kanji)});
        ASSERT_FALSE(layout.isEmpty()) << c.kanji;
        EXPECT_EQ(layout.field(0).asString(), u(c.layout)) << c.kanji;
    }
    // Every stored code is a row the pad knows, and a kanji of several parts
    // with a layout keeps a Structure the code's slots can be filled from.
    const QStringList rows = u("H V E R G GV GH HV HV3 HV4 VH V3H HVH T T3 B B3 LB RB LRB LT RT EH EV EV2 EV3 EH3 EB "
                               "EVV EB2 EBH EBB HEB HEV HLB ET EHB VHV VHB HE VE VE3 VEV RV HG VG GR GE E2 RG RVH "
                               "EL ER HR VR M Z Y N TT HVB HVE HVG D H4 K NU HE2 P PH")
                                 .split(QLatin1Char(' '));
    db::Cursor codes(conn, u("Select Distinct Upper(Layout) from Kanji where Layout<>''"));
    for (; !codes.eof(); codes.next())
        EXPECT_TRUE(rows.contains(codes.field(0).asString())) << codes.field(0).asString().toStdString();
}

TEST_F(FullDecompositions, PartsNoTreePlacesGetTheRowThePadAcceptsTheirDrawingBy) {
    // Drawn through each other (央, 東), a frame split round its middle (粥),
    // a part cut into strokes (叫), 辶 KanjiVG marks under a part of two.
    const struct {
        const char* kanji;
        const char* layout;
    } cases[] = {{"央", "e"}, {"東", "e"}, {"粥", "e"}, {"朮", "e"}, {"叫", "h"}, {"迅", "rv"}};
    for (const auto& c : cases) {
        db::Cursor layout(conn, u("Select Layout from Kanji where Nomer=?"), {kanjiNumber(c.kanji)});
        ASSERT_FALSE(layout.isEmpty()) << c.kanji;
        EXPECT_EQ(layout.field(0).asString(), u(c.layout)) << c.kanji;
    }
}

// The shares the layouts reach (makedb prints them with the reasons for
// the rest): a fall shows a source or a step lost.
TEST_F(FullDecompositions, LayoutSharesHoldTheirFloor) {
    auto share = [this](const QString& where) {
        db::Cursor all(conn, u("Select Count(*), Sum(Layout<>'') from Kanji where ") + where);
        return 100.0 * double(all.field(1).asInteger()) / double(std::max<qint64>(1, all.field(0).asInteger()));
    };
    EXPECT_GE(share(u("Nomer between 1 and 6355")), 95.0);
    EXPECT_GE(share(u("Utility between 1 and 10")), 96.0);
    EXPECT_GE(share(u("Nomer in (Select KNomer from Structure)")), 92.5);
}

TEST_F(FullDecompositions, APartThePadBuildsOffTheTableStaysWholeInTheMainRow) {
    // The tree cuts 畳 into 田 冖 且 and 緊 into 臣 又 糸; the pad's rules build
    // 冝 and 臤, so the main row keeps them and the tree's row is the alternative.
    auto code = [](const char* shape) {
        const auto entries = ShippedCodeBook().byShape(u(shape));
        return entries.isEmpty() ? 0 : entries.first()->code;
    };
    auto rows = [&](const char* kanji, int altern) {
        std::vector<std::vector<int>> out;
        db::Statement st(conn, u("Select R1,R2,R3,R4 from Structure where KNomer=? and Altern=? order by ID"));
        st.bind(1, kanjiNumber(kanji));
        st.bind(2, altern);
        while (st.step()) {
            std::vector<int> r;
            for (int k = 0; k < 4 && st.columnInt(k) != 0; ++k) r.push_back(st.columnInt(k));
            out.push_back(r);
        }
        return out;
    };
    const struct {
        const char* kanji;
        std::vector<const char*> main;
        std::vector<const char*> tree;
    } cases[] = {
        {"畳", {"田", "冝"}, {"田", "冖", "且"}},
        {"緊", {"臤", "糸"}, {"臣", "又", "糸"}},
        {"明", {"日", "月"}, {}},   // both parts on the table: one row as before
    };
    for (const auto& c : cases) {
        std::vector<int> main, tree;
        for (const char* p : c.main) main.push_back(tableCode(p) ? tableCode(p) : code(p));
        for (const char* p : c.tree) tree.push_back(tableCode(p) ? tableCode(p) : code(p));
        const auto standard = rows(c.kanji, 0);
        ASSERT_EQ(standard.size(), 1u) << c.kanji;
        EXPECT_EQ(standard[0], main) << c.kanji;
        const auto alternatives = rows(c.kanji, 1);
        if (tree.empty())
            EXPECT_TRUE(alternatives.empty()) << c.kanji;
        else
            EXPECT_NE(std::find(alternatives.begin(), alternatives.end(), tree), alternatives.end()) << c.kanji;
    }
}

TEST_F(FullDecompositions, ElementsCarryNamesAndInfo) {
    int named = 0;
    int withInfo = 0;
    int rows = 0;
    db::Statement st(conn, u("Select Radical,Eng,Info from Elements where Radical>0 and Altern=0"));
    while (st.step()) {
        const CodeBookEntry* e = ShippedCodeBook().byCode(st.columnInt(0));
        if (!e || e->english.isEmpty() || !e->english[0].isLetter()) continue;
        ++rows;
        if (!st.columnText(1).isEmpty()) ++named;
        if (!st.columnText(2).isEmpty()) ++withInfo;
    }
    ASSERT_GT(rows, 500);
    EXPECT_EQ(named, rows);
    EXPECT_EQ(withInfo, rows);
}

}  // namespace

namespace {

// Every Structure row of a kanji, each sorted, the main row first.
std::vector<std::vector<int>> sortedRows(db::Connection& conn, int kanji) {
    std::vector<std::vector<int>> out;
    db::Statement st(conn, u("Select R1,R2,R3,R4,R5,R6,R7,R8,R9 from Structure where KNomer=? order by Altern, ID"));
    st.bind(1, kanji);
    while (st.step()) {
        std::vector<int> r;
        for (int k = 0; k < 9 && st.columnInt(k) != 0; ++k) r.push_back(st.columnInt(k));
        std::sort(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

std::vector<int> sortedCodes(const std::vector<const char*>& shapes) {
    std::vector<int> out;
    for (const char* s : shapes) out.push_back(ShippedCodeBook().decompositionCode(u(s)));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(FullDecompositions, MainRowsAddUpToTheirKanjisStrokes) {
    // Rows the lists cut wrongly (焼 as 火 廾 儿, 記 as 言 几) take a cut that
    // adds up: the main row's parts hold every stroke of the kanji once.
    for (const char* kanji : {"焼", "記", "巻", "槽", "明", "森"}) {
        const int k = kanjiNumber(kanji);
        db::Cursor strokes(conn, u("Select Str from Kanji where Nomer=?"), {k});
        db::Statement st(conn, u("Select R1,R2,R3,R4,R5,R6,R7,R8,R9 from Structure where KNomer=? and Altern=0"));
        st.bind(1, k);
        ASSERT_TRUE(st.step()) << kanji;
        qint64 sum = 0;
        for (int i = 0; i < 9 && st.columnInt(i) != 0; ++i) {
            db::Cursor e(conn, u("Select Str from Elements where Radical=? and Altern=0"), {st.columnInt(i)});
            ASSERT_FALSE(e.isEmpty()) << kanji;
            sum += e.field(0).asInteger();
        }
        EXPECT_EQ(sum, strokes.field(0).asInteger()) << kanji;
    }
}

TEST_F(FullDecompositions, TheCutsThePadDrawsAreRowsOfTheKanji) {
    const struct {
        const char* kanji;
        std::vector<const char*> main;
        std::vector<const char*> drawn;  // another row of the kanji
    } cases[] = {
        {"吹", {"口", "欠"}, {"口", "⺈", "人"}},                 // 欠 drawn split
        {"激", {"氵", "白", "方", "攵"}, {"氵", "敫"}},           // 敫 off the table, drawn split
        {"森", {"木", "木", "木"}, {"木", "林"}},                 // 林 drawn whole
        {"姉", {"姉"}, {"女", "市"}},                            // a table shape, drawn as its parts
        {"箱", {"⺮", "相"}, {"竹", "相"}},                       // the form the pad builds is the main row's
        {"想", {"相", "心"}, {"木", "目", "心"}},                 // KanjiVG's deeper cut; 心 is built as itself
        {"竹", {"竹"}, {}},                                      // the standard form itself stays
        {"伝", {"亻", "云"}, {"亻", "二", "厶"}},                  // 云 held whole for 允's code, the old row kept
    };
    for (const auto& c : cases) {
        const auto rows = sortedRows(conn, kanjiNumber(c.kanji));
        ASSERT_FALSE(rows.empty()) << c.kanji;
        EXPECT_EQ(rows.front(), sortedCodes(c.main)) << c.kanji;
        if (c.drawn.empty()) EXPECT_EQ(rows.size(), 1u) << c.kanji;
        else EXPECT_NE(std::find(rows.begin() + 1, rows.end(), sortedCodes(c.drawn)), rows.end()) << c.kanji;
    }
    // No row of 想 holds ⺗: the pad builds its 心 as itself.
    const int bottomHeart = tableCode("⺗");
    ASSERT_NE(bottomHeart, 0);
    for (const auto& row : sortedRows(conn, kanjiNumber("想")))
        EXPECT_EQ(std::find(row.begin(), row.end(), bottomHeart), row.end());
}
