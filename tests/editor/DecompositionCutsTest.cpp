// Structure rows that add up to their kanji's strokes, the other cuts of a
// kanji stored beside its main row, and the forms the pad builds, on a small
// code book with cjk-decomp, KRADFILE-U and KanjiVG groups made here.
#include "common/TestSupport.h"
#include "data/CodeBook.h"
#include "editor/DecompositionImport.h"
#include "editor/HanziDecompositions.h"
#include "editor/KanjiVgElements.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
char32_t cp(const char* s) { return u(s).toUcs4().value(0); }

// A KanjiVG group of `strokes` strokes from `first` on, with its groups.
KvgGroup group(const char* element, int first, int strokes, std::vector<KvgGroup> children = {}) {
    KvgGroup g;
    g.element = u(element);
    g.firstStroke = first;
    g.strokes = strokes;
    g.children = std::move(children);
    return g;
}

enum : int {
    kTree = 121, kMouth = 61, kSun = 8, kGrove = 337, kLack = 239, kClaw = 15, kPerson = 613, kBamboo = 776,
    kBambooTop = 2118, kMutual = 418, kHeart = 58, kHeartBottom = 2061, kWoman = 23, kMarket = 845, kLid = 294,
    kCloth = 22, kElderSister = 763, kClamour = 556, kDog = 170
};

class DecompositionCuts : public ::testing::Test {
protected:
    void SetUp() override {
        // code shape strokes glyph kanji bushu cell status clue english russian
        bookText = u("121\t木\t4\t1\t1\t75\t4.1\tchosen\t\ttree\t\n"
                     "61\t口\t3\t2\t2\t30\t3.8\tchosen\t\tmouth\t\n"
                     "8\t日\t4\t3\t3\t72\t4.5\tchosen\t\tsun\t\n"
                     "337\t林\t8\t4\t4\t0\t8.18\tchosen\t\tgrove\t\n"
                     "239\t欠\t4\t5\t5\t76\t4.2\tchosen\t\tlack\t\n"
                     "15\t⺈\t2\t8001\t0\t0\t2.3\tchosen\t\tbound\t\n"
                     "613\t人\t2\t6\t6\t9\t2.15\tchosen\t\tperson\t\n"
                     "776\t竹\t6\t7\t7\t118\t6.19\tchosen\t\tbamboo\t\n"
                     "2118\t⺮\t6\t8002\t0\t118\t6.4\tchosen\t\tbamboo (top)\t\n"
                     "418\t相\t9\t8\t8\t0\t9.30\tchosen\t\tmutual\t\n"
                     "58\t心\t4\t9\t9\t61\t4.79\tchosen\t\theart\t\n"
                     "2061\t⺗\t4\t8003\t0\t61\t4.9\tchosen\t\theart (bottom)\t\n"
                     "23\t女\t3\t10\t10\t38\t3.20\tchosen\t\twoman\t\n"
                     "845\t市\t5\t11\t11\t0\t5.31\tchosen\t\tmarket\t\n"
                     "294\t亠\t2\t8004\t0\t8\t2.20\tchosen\t\tlid\t\n"
                     "22\t巾\t3\t12\t12\t50\t3.21\tchosen\t\tcloth\t\n"
                     "104\t本\t5\t13\t13\t0\t5.50\tchosen\t\tbook\t\n"
                     "763\t姉\t8\t14\t14\t0\t8.28\tchosen\t\telder sister\t\n"
                     "556\t吅\t6\t8005\t0\t0\t-\tchosen\t\tclamour\t\n"
                     "170\t犬\t4\t15\t15\t94\t4.40\tchosen\t\tdog\t\n");
        book.parse(bookText);
        ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
        cjkText = u("林:a(木,木)\n森:r3tr(木)\n欠:d(⺈,人)\n吹:a(口,欠)\n箱:d(竹,相)\n想:d(相,心)\n"
                    "市:d(亠,巾)\n呆:d(日,本)\n凸:d(口,木)\n吅:a(口,口)\n");
        cjk.parse(cjkText);
        // KanjiVG: 森 as 木 over 林, 姉 as 女 and 市, 吹 as 口 and 欠.
        kvg.insert(cp("森"), group("森", 1, 12,
                                   {group("木", 1, 4), group("林", 5, 8, {group("木", 5, 4), group("木", 9, 4)})}));
        kvg.insert(cp("姉"), group("姉", 1, 8, {group("女", 1, 3), group("市", 4, 5)}));
        kvg.insert(cp("吹"), group("吹", 1, 7, {group("口", 1, 3), group("欠", 4, 4)}));
    }
    DecompositionTables build(const std::vector<DecompositionKanji>& kanji) {
        // One composition tree: 哭 as 口 口 犬, where the pad builds 吅.
        trees.insert(u("哭"), {"口", "口", "犬"});
        DecompositionImporter importer(book, [this](const QString& c) -> std::optional<KanjiTreeNode> {
            if (!trees.contains(c)) return std::nullopt;
            KanjiTreeNode tree;
            tree.element = c;
            for (const char* part : trees.value(c)) {
                KanjiTreeNode child;
                child.element = u(part);
                tree.children.push_back(child);
            }
            return tree;
        });
        importer.setCjkDecompositions(&cjk);
        importer.setRadkfile(u("$ 木 4\n呆\n$ 口 3\n呆\n"));
        importer.setKanjiVg(&kvg, strokeBoxes);
        importer.setDrawnCuts(drawnCuts);
        return importer.build(kanji);
    }
    // The book with more lines.
    void addToBook(const QString& lines) {
        book.parse(bookText + lines);
        ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
    }
    static std::vector<int> parts(const MasterStructureRow& r) {
        std::vector<int> v;
        for (int p : r.parts)
            if (p) v.push_back(p);
        return v;
    }
    // The kanji's rows: the main rows first, then the further ones.
    static std::vector<std::vector<int>> rowsOf(const DecompositionTables& t, int nomer, bool altern) {
        std::vector<std::vector<int>> out;
        for (const MasterStructureRow& r : t.structure)
            if (r.knomer == nomer && r.altern == altern) out.push_back(parts(r));
        return out;
    }
    static std::vector<std::vector<int>> rowsOf(const DecompositionTables& t, int nomer) {
        std::vector<std::vector<int>> out = rowsOf(t, nomer, false);
        for (const std::vector<int>& r : rowsOf(t, nomer, true)) out.push_back(r);
        return out;
    }
    QString bookText;
    CodeBook book;
    QString cjkText;
    CjkDecompositions cjk;
    QHash<char32_t, KvgGroup> kvg;
    QHash<QString, std::vector<const char*>> trees;  // kanji -> the parts of its composition tree
    std::function<std::vector<StrokeBox>(char32_t)> strokeBoxes;  // KanjiVG's stroke boxes; none by default
    std::vector<DrawnCutRow> drawnCuts;  // the cuts the pad's rules build; none by default
};

TEST_F(DecompositionCuts, ARowThatDoesNotAddUpTakesAnotherSourcesCut) {
    // cjk-decomp's 日 and 本 make 9 of 呆's 7 strokes (a cut near enough for
    // the lists); RADKFILE's 木 and 口 add up. 凸's lists miss (口 木 is 7
    // for 5): it keeps its row and is counted as left.
    const DecompositionTables t = build({{1, cp("呆"), 7}, {2, cp("凸"), 5}, {3, cp("吹"), 7}});
    EXPECT_EQ(rowsOf(t, 1).front(), (std::vector<int>{kTree, kMouth}));
    EXPECT_EQ(rowsOf(t, 2).front(), (std::vector<int>{kMouth, kTree}));
    EXPECT_EQ(t.rowsNotAddingUp, 2);
    EXPECT_EQ(t.rowsMended, 1);
    EXPECT_EQ(t.rowsStillNotAddingUp, 1);
    EXPECT_EQ(t.rowsNotAddingUpSamples, QStringList{u("凸")});
}

TEST_F(DecompositionCuts, TheOtherCutsOfAKanjiAreFurtherRows) {
    const DecompositionTables t = build({{1, cp("森"), 12}, {2, cp("姉"), 8}, {3, cp("吹"), 7}, {4, cp("林"), 8},
                                         {5, cp("市"), 5}});
    const struct {
        int nomer;
        std::vector<std::vector<int>> rows;
        const char* why;
    } cases[] = {
        {1, {{kTree, kTree, kTree}, {kTree, kGrove}}, "林 drawn whole over the three trees"},
        {2, {{kElderSister}, {kWoman, kMarket}}, "a table shape, drawn as 女 and 市"},
        {3, {{kMouth, kLack}, {kMouth, kClaw, kPerson}}, "欠 drawn split"},
        {4, {{kGrove}}, "a table shape keeps its one row"},
    };
    for (const auto& c : cases) EXPECT_EQ(rowsOf(t, c.nomer), c.rows) << c.why;
    EXPECT_EQ(t.otherCuts, 3);
}

TEST_F(DecompositionCuts, TheFormThePadBuildsTakesTheStandardFormsSlot) {
    const DecompositionTables t = build({{1, cp("箱"), 15}, {2, cp("想"), 13}, {3, cp("竹"), 6}, {4, cp("心"), 4}});
    const struct {
        int nomer;
        std::vector<std::vector<int>> rows;
        const char* why;
    } cases[] = {
        {1, {{kBambooTop, kMutual}, {kBamboo, kMutual}}, "⺮ on top, 竹 kept as the second main row"},
        {2, {{kMutual, kHeartBottom}, {kMutual, kHeart}}, "⺗ at the bottom"},
        {3, {{kBamboo}}, "the kanji that is the standard form keeps it"},
        {4, {{kHeart}}, "the kanji that is the standard form keeps it"},
    };
    // Both main rows: a click on either cell finds the kanji; the pad reads the first.
    for (const auto& c : cases) EXPECT_EQ(rowsOf(t, c.nomer, false), c.rows) << c.why;
    EXPECT_EQ(t.drawnForms, 2);
    // The layout found for the standard form stays true for the drawn one.
    const auto box = std::find_if(t.structure.begin(), t.structure.end(),
                                  [](const MasterStructureRow& r) { return r.knomer == 1 && !r.altern; });
    ASSERT_NE(box, t.structure.end());
    EXPECT_EQ(box->layout, u("V"));
}

// Where the census found the rules build the standard form's own code from
// its strokes, the pad draws that form as itself: the rows keep it.
TEST_F(DecompositionCuts, AStandardFormTheRulesBuildAsItselfKeepsItsCode) {
    book.parse(bookText.replace(u("4.79\tchosen\t\theart"),
                                u("4.79\tchosen\tdrawn as 心 in 147 of its 147 radicals, 143 kanji\theart")));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
    const DecompositionTables t = build({{1, cp("箱"), 15}, {2, cp("想"), 13}});
    EXPECT_EQ(rowsOf(t, 1, false), (std::vector<std::vector<int>>{{kBambooTop, kMutual}, {kBamboo, kMutual}}));
    EXPECT_EQ(rowsOf(t, 2, false), (std::vector<std::vector<int>>{{kMutual, kHeart}}));
    EXPECT_EQ(t.drawnForms, 1);
}

// 允 296 is drawn from the strokes of 云, which the book holds only for
// that: 伝 stores 云 whole first, for the pad, and keeps the row it had
// without it (二 厶) for the radical search; 会, a shape of the book, keeps
// its parts as before.
TEST(DecompositionDrawnShapes, AShapeHeldForTheDrawnCodeStandsWholeBesideTheOldRow) {
    enum : int { kPersonLeft = 2009, kTwo = 7, kPrivate = 34, kPerson = 613, kAllow = 296, kCloud = 3903, kMeet = 21 };
    CodeBook book;
    book.parse(u("2009\t亻\t2\t8001\t0\t9\t2.1\tchosen\t\tperson\t\n"
                 "7\t二\t2\t1\t1\t7\t2.13\tchosen\t\ttwo\t\n"
                 "34\t厶\t2\t2\t2\t28\t2.30\tchosen\t\tprivate\t\n"
                 "613\t人\t2\t3\t3\t9\t2.15\tchosen\t\tperson\t\n"
                 "21\t会\t6\t4\t4\t0\t6.59\tchosen\t\tmeeting\t\n"
                 "296\t允\t4\t5\t5\t0\t4.45\tchosen\tkept: drawn as 云 in 17 kanji (云、伝), but a note\tlicense\t\n"
                 "3903\t云\t4\t6\t6\t0\t-\tchosen\tthe shape the rules build code 296 (允) from, which keeps its "
                 "own (codecensus); stored whole so the drawn code finds it\t\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
    EXPECT_EQ(book.drawnShapeAlias(kAllow), kCloud);
    CjkDecompositions cjk;
    cjk.parse(u("伝:a(亻,云)\n云:d(二,厶)\n会:d(人,云)\n"));
    auto decompose = [&cjk](const CodeBook& b) {
        DecompositionImporter importer(b, [](const QString&) -> std::optional<KanjiTreeNode> { return std::nullopt; });
        importer.setCjkDecompositions(&cjk);
        return importer.build({{1, cp("伝"), 6}});
    };
    DecompositionTables t = decompose(book);
    KeepRowsWithoutDrawnShapes(t, decompose(book.without(HeldForTheDrawnCode)), [](const QString&) { return std::vector<int>(); });
    std::vector<std::vector<int>> main;
    for (const MasterStructureRow& r : t.structure)
        if (r.knomer == 1 && !r.altern) main.push_back(LeadingCodes(r.parts));
    EXPECT_EQ(main, (std::vector<std::vector<int>>{{kPersonLeft, kCloud}, {kPersonLeft, kTwo, kPrivate}}));
    EXPECT_EQ(t.drawnShapesSplit, 1);
    const auto meet = std::find_if(t.elements.begin(), t.elements.end(),
                                   [](const MasterElementRow& e) { return e.radical == kMeet; });
    ASSERT_NE(meet, t.elements.end());
    EXPECT_EQ(LeadingCodes(meet->parts), (std::vector<int>{kPerson, kTwo, kPrivate}));
    // The pad searches the Unfolded rows when all it read has a table cell
    // (允 has): the held shape is kept whole there beside its parts.
    const auto cloud = std::find_if(t.elements.begin(), t.elements.end(),
                                    [](const MasterElementRow& e) { return e.radical == kCloud; });
    ASSERT_NE(cloud, t.elements.end());
    EXPECT_EQ(cloud->decomp, DecompHeldShape);
}

TEST_F(DecompositionCuts, APartOffTheTableStandsInTheMainRowAsThePadBuildsIt) {
    // 吅 is off the table, so the radical search reads it as its parts at
    // every depth; the pad builds it whole, and its layout is the main row's.
    const DecompositionTables t = build({{1, cp("哭"), 10}});
    EXPECT_EQ(rowsOf(t, 1), (std::vector<std::vector<int>>{{kClamour, kDog}, {kMouth, kMouth, kDog}}));
    EXPECT_EQ(t.mainRowsAsDrawn, 1);
    EXPECT_EQ(t.otherCuts, 0);
}

// KanjiVG's cut one level deeper is a further row too (姉: 女 亠 巾 beside
// 女 市), and a part KanjiVG splits around others counts by its own pieces
// where one piece lies inside another part (党: 尚 over 儿, 兄's 口 inside
// 尚), so that cut adds up and is stored.
TEST_F(DecompositionCuts, KanjiVgsDeeperCutsAndPartsSplitAcrossGroups) {
    enum : int { kStill = 1446, kLegs = 20, kElder = 471, kSmall = 18, kCover = 83 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("1446\t尚\t8\t16\t16\t0\t8.40\tchosen\t\tstill\t\n"
                                        "20\t儿\t2\t17\t17\t10\t2.25\tchosen\t\tlegs\t\n"
                                        "471\t兄\t5\t18\t18\t0\t5.40\tchosen\t\telder brother\t\n"
                                        "18\t⺌\t3\t8006\t0\t42\t3.30\tchosen\t\tsmall\t\n"
                                        "83\t冖\t2\t8007\t0\t14\t2.30\tchosen\t\tcover\t\n")));
    trees.insert(u("党"), {"⺌", "冖", "兄"});
    kvg.insert(cp("姉"), group("姉", 1, 8, {group("女", 1, 3), group("市", 4, 5, {group("亠", 4, 2), group("巾", 6, 3)})}));
    KvgGroup inner = group("兄", 6, 3, {group("口", 6, 3)});
    inner.part = 1;
    KvgGroup outer = group("兄", 9, 2, {group("儿", 9, 2)});
    outer.part = 2;
    kvg.insert(cp("党"), group("党", 1, 10, {group("尚", 1, 8, {group("⺌", 1, 3), group("冂", 4, 2), inner}), outer}));
    const DecompositionTables t = build({{1, cp("姉"), 8}, {2, cp("党"), 10}});
    EXPECT_EQ(rowsOf(t, 1), (std::vector<std::vector<int>>{{kElderSister}, {kWoman, kMarket}, {kWoman, kLid, kCloth}}));
    // Not 尚 and 兄, 13 strokes of 10.
    EXPECT_EQ(rowsOf(t, 2), (std::vector<std::vector<int>>{{kSmall, kCover, kElder}, {kStill, kLegs}}));
    EXPECT_EQ(t.rowsNotAddingUp, 0);
}

// 𠀝 is off the table and built whole by the pad; its code lists 下 before
// 上, while 峠's tree has 上 then 下: the parts still join, and the main row
// keeps that cut even though cjk-decomp's own parts (山 and 𠧗, which is 上
// over 下) would place the three parts.
TEST_F(DecompositionCuts, PartsThePadBuildsWholeJoinInAnyOrder) {
    enum : int { kMountain = 238, kUp = 301, kDown = 552, kUpDown = 1423 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("238\t山\t3\t16\t16\t46\t3.40\tchosen\t\tmountain\t\n"
                                        "301\t上\t3\t17\t17\t0\t3.41\tchosen\t\tup\t\n"
                                        "552\t下\t3\t18\t18\t0\t3.42\tchosen\t\tdown\t\n"
                                        "1423\t𠀝\t6\t8575\t0\t0\t-\tchosen\t\t\t\n")));
    cjk.parse(cjkText + u("𠀝:d(下,上)\n峠:a(山,𠧗)\n𠧗:d(上,下)\n"));
    trees.insert(u("峠"), {"山", "上", "下"});
    const DecompositionTables t = build({{1, cp("峠"), 9}});
    EXPECT_EQ(rowsOf(t, 1), (std::vector<std::vector<int>>{{kMountain, kUpDown}, {kMountain, kUp, kDown}}));
    EXPECT_EQ(t.mainRowsAsDrawn, 1);
}

// cjk-decomp wraps 旦 in 尺 from the bottom left (昼: sbl); KanjiVG draws
// 旦 under 尺's roof reaching below its leg, which the pad's table reads as a
// wrap from the top left. 辻's 辶 does wrap from the bottom left and keeps it.
TEST_F(DecompositionCuts, AWrapTheDrawingRefusesTakesTheOneItShows) {
    enum : int { kFoot = 3912, kDawn = 1234, kRoad = 2162, kTen = 211 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("3912\t尺\t4\t16\t16\t0\t4.60\tchosen\t\tfoot\t\n"
                                        "1234\t旦\t5\t17\t17\t0\t5.60\tchosen\t\tdawn\t\n"
                                        "2162\t辶\t3\t8008\t0\t162\t3.60\tchosen\t\troad\t\n"
                                        "211\t十\t2\t18\t18\t24\t2.60\tchosen\t\tten\t\n")));
    cjk.parse(cjkText + u("昼:sbl(尺,旦)\n辻:sbl(辶,十)\n"));
    kvg.insert(cp("昼"), group("昼", 1, 9, {group("尺", 1, 4), group("旦", 5, 5)}));
    KvgGroup road = group("辶", 3, 3);
    road.position = u("nyo");
    kvg.insert(cp("辻"), group("辻", 1, 5, {group("十", 1, 2), road}));
    // 尺 across the top and down the left to two thirds; 旦 low on the right,
    // down to the foot. 辻: 十 high on the right, 辶 along the left and foot.
    const std::map<char32_t, std::vector<StrokeBox>> boxes = {
        {cp("昼"), {{15, 10, 90, 20}, {15, 25, 90, 30}, {12, 10, 20, 70}, {30, 30, 90, 65},
                    {35, 55, 85, 60}, {35, 55, 40, 85}, {35, 55, 85, 70}, {35, 80, 85, 85}, {20, 95, 95, 98}}},
        {cp("辻"), {{40, 30, 95, 35}, {65, 10, 70, 70}, {10, 10, 20, 20}, {10, 30, 25, 40}, {10, 40, 95, 97}}},
    };
    strokeBoxes = [boxes](char32_t k) {
        const auto it = boxes.find(k);
        return it == boxes.end() ? std::vector<StrokeBox>() : it->second;
    };
    const DecompositionTables t = build({{1, cp("昼"), 9}, {2, cp("辻"), 5}});
    const struct {
        int nomer;
        const char* layout;
        std::vector<int> row;
    } cases[] = {{1, "G", {kFoot, kDawn}}, {2, "R", {kRoad, kTen}}};
    for (const auto& c : cases) {
        const auto main = std::find_if(t.structure.begin(), t.structure.end(),
                                       [&c](const MasterStructureRow& r) { return r.knomer == c.nomer && !r.altern; });
        ASSERT_NE(main, t.structure.end());
        EXPECT_EQ(parts(*main), c.row);
        EXPECT_EQ(main->layout, u(c.layout)) << c.nomer;
    }
    EXPECT_EQ(t.surroundsMended, 1);
    EXPECT_EQ(t.surroundsMendedSamples, QStringList{u("昼")});
}

// A row no source mends takes KanjiVG's groups with the strokes no group
// holds standing as those strokes' codes, in stroke order (権: 木, 𠂉, the
// stroke ㇐, 隹); a stroke of a kind the book has no code for mends nothing.
TEST_F(DecompositionCuts, AStrokeInNoGroupStandsAsItself) {
    enum : int { kHat = 43, kOne = 19, kBird = 88, kTen = 211 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("43\t𠂉\t2\t8006\t0\t0\t2.40\tchosen\t\t\t\n"
                                        "19\t一\t1\t16\t16\t1\t1.1\tchosen\t\tone\t\n"
                                        "88\t隹\t8\t17\t17\t172\t8.60\tchosen\t\tbird\t\n"
                                        "211\t十\t2\t18\t18\t24\t2.60\tchosen\t\tten\t\n")));
    trees.insert(u("権"), {"木", "𠂉", "十", "隹"});
    trees.insert(u("雈"), {"木", "𠂉", "十", "隹"});  // drawn here as 権 is, a stroke told otherwise
    auto drawn = [](const char* kanji, const char* topStroke) {
        KvgGroup k = group(kanji, 1, 15, {group("木", 1, 4), group("", 5, 11, {group("𠂉", 5, 2), group("隹", 8, 8)})});
        k.strokeTypes = {u("㇐"), u("㇑"), u("㇒"), u("㇔"), u("㇒"), u("㇐"), u(topStroke)};
        for (int i = 0; i < 8; ++i) k.strokeTypes.push_back(u("㇐"));
        return k;
    };
    kvg.insert(cp("権"), drawn("権", "㇐a"));
    kvg.insert(cp("雈"), drawn("雈", "㇞"));
    // Three strokes in no group, each of a kind the book has (𠂉 not named
    // here): too many to stand as themselves.
    trees.insert(u("灌"), {"木", "𠂉", "十", "隹"});
    KvgGroup threeBare = drawn("灌", "㇐");
    threeBare.children[1].children.erase(threeBare.children[1].children.begin());
    threeBare.strokeTypes[4] = u("㇐");
    kvg.insert(cp("灌"), threeBare);
    const DecompositionTables t = build({{1, cp("権"), 15}, {2, cp("雈"), 15}, {3, cp("灌"), 15}});
    EXPECT_EQ(rowsOf(t, 1, false), (std::vector<std::vector<int>>{{kTree, kHat, kOne, kBird}}));
    EXPECT_EQ(rowsOf(t, 2, false), (std::vector<std::vector<int>>{{kTree, kHat, kTen, kBird}}));
    EXPECT_EQ(rowsOf(t, 3, false), (std::vector<std::vector<int>>{{kTree, kHat, kTen, kBird}}));
    EXPECT_EQ(t.rowsMended, 1);
    EXPECT_EQ(t.rowsNotAddingUpSamples, (QStringList{u("雈"), u("灌")}));
}

// The pad's rules build 市 as 亠 and 巾 in two kanji: every kanji holding
// 市 takes that cut as a further row, 市 itself too. A cut seen in one
// kanji only is no evidence: its line is refused and stores nothing. A pair
// cut replaces the two parts only where they stand next to each other in
// the drawn order.
TEST_F(DecompositionCuts, ARecurringDrawnCutIsAFurtherRowOfEveryKanjiHoldingThePart) {
    cjk.parse(cjkText + u("柿:a(木,市)\n帝:a(口,帀)\n帀:d(亠,巾)\n吊:a(口,币)\n币:d(巾,亠)\n"));
    kvg.insert(cp("柿"), group("柿", 1, 9, {group("木", 1, 4), group("市", 5, 5)}));
    // Stroke boxes of 柿: 木 on the left, 市 on the right, whose first and
    // third strokes the rules take for 亠, over the other three as 巾 (drawn
    // so here to show the evidence's strokes place the parts, not their runs).
    strokeBoxes = [](char32_t k) {
        std::vector<StrokeBox> boxes;
        if (k != cp("柿")) return boxes;
        for (int i = 0; i < 4; ++i) boxes.push_back({0, 0, 40, 100});
        const StrokeBox top{50, 0, 100, 30}, low{50, 40, 100, 100};
        for (const StrokeBox& b : {top, low, top, low, low}) boxes.push_back(b);
        return boxes;
    };
    QStringList errors;
    drawnCuts = ParseDrawnCuts(u("# drawn cuts\n"
                                 "市\t294 22\t亠 巾\t1,3 2,4,5\t2\t2\t5\t姉柿\n"
                                 "木\t61 8\t口 日\t1,2,3 4\t1\t1\t9\t森\n"
                                 "亠 巾\t845\t市\t1,2,3,4,5\t3\t3\t4\t帝帯師\n"),
                               book, &errors);
    ASSERT_EQ(drawnCuts.size(), 2u);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(u("line 3"))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(u("fewer than 2"))) << errors.front().toStdString();

    const DecompositionTables t = build({{1, cp("姉"), 8}, {2, cp("柿"), 9}, {3, cp("市"), 5}, {4, cp("森"), 12},
                                         {5, cp("帝"), 8}, {6, cp("吊"), 8}});
    const struct {
        int nomer;
        std::vector<std::vector<int>> rows;
        const char* why;
    } cases[] = {
        {1, {{kElderSister}, {kWoman, kMarket}, {kWoman, kLid, kCloth}}, "姉 holds 市 in its KanjiVG cut"},
        {2, {{kTree, kMarket}, {kTree, kLid, kCloth}}, "柿 holds 市"},
        {3, {{kMarket}, {kLid, kCloth}}, "市 itself"},
        {4, {{kTree, kTree, kTree}, {kTree, kGrove}}, "the cut of 木 has one kanji of evidence"},
        {5, {{kMouth, kLid, kCloth}, {kMouth, kMarket}}, "亠 next to 巾 joined"},
        {6, {{kMouth, kCloth, kLid}}, "巾 before 亠: not the pair"},
    };
    for (const auto& c : cases) EXPECT_EQ(rowsOf(t, c.nomer), c.rows) << c.why;
    EXPECT_EQ(t.drawnCutRows, 4);
    // The new row of 柿 is placed by the strokes the cut's codes hold: 木
    // beside 亠 over 巾.
    const auto further = std::find_if(t.structure.begin(), t.structure.end(), [](const MasterStructureRow& r) {
        return r.knomer == 2 && r.altern;
    });
    ASSERT_NE(further, t.structure.end());
    EXPECT_EQ(further->layout, u("HV"));
}

// A further row that only a drawn cut gives is the pad's reading of the
// kanji (柿 as 木 亠 巾) and is marked so; a row that another source cuts
// the same way (KanjiVG's deeper cut of 姉) and the further rows of other
// cuts are decompositions a learner reads, and are not.
TEST_F(DecompositionCuts, ARowOnlyADrawnCutGivesIsMarkedAsThePads) {
    cjk.parse(cjkText + u("柿:a(木,市)\n"));
    QStringList errors;
    drawnCuts = ParseDrawnCuts(u("市\t294 22\t亠 巾\t1,3 2,4,5\t2\t2\t5\t姉柿\n"), book, &errors);
    ASSERT_EQ(drawnCuts.size(), 1u) << errors.join(u("\n")).toStdString();
    kvg.insert(cp("姉"),
               group("姉", 1, 8, {group("女", 1, 3), group("市", 4, 5, {group("亠", 4, 2), group("巾", 6, 3)})}));
    const DecompositionTables t = build({{1, cp("姉"), 8}, {2, cp("柿"), 9}, {3, cp("森"), 12}, {4, cp("吹"), 7}});
    const struct {
        int nomer;
        std::vector<int> row;
        bool drawnCutOnly;
        const char* why;
    } cases[] = {
        {1, {kElderSister}, false, "a main row"},
        {1, {kWoman, kMarket}, false, "KanjiVG's cut"},
        {1, {kWoman, kLid, kCloth}, false, "KanjiVG's deeper cut, the same as the drawn one"},
        {2, {kTree, kMarket}, false, "a main row"},
        {2, {kTree, kLid, kCloth}, true, "only the drawn cut of 市"},
        {3, {kTree, kGrove}, false, "KanjiVG's cut, 林 drawn whole"},
        {4, {kMouth, kClaw, kPerson}, false, "欠 drawn split"},
    };
    for (const auto& c : cases) {
        const auto row = std::find_if(t.structure.begin(), t.structure.end(), [&c](const MasterStructureRow& r) {
            return r.knomer == c.nomer && parts(r) == c.row;
        });
        ASSERT_NE(row, t.structure.end()) << c.why;
        EXPECT_EQ(row->drawnCutOnly, c.drawnCutOnly) << c.why;
    }
    EXPECT_EQ(std::count_if(t.structure.begin(), t.structure.end(),
                            [](const MasterStructureRow& r) { return r.drawnCutOnly; }),
              1);
}

// A part the book has no line for stands in the rows under the code the
// import gives it; a drawn cut of that part must find it there too.
TEST_F(DecompositionCuts, ADrawnCutOfAPartTheBookLacksReplacesItsNewCode) {
    cjk.parse(cjkText + u("杏:a(⺍,口)\n"));
    trees.insert(u("杏"), {"⺍", "口"});
    QStringList errors;
    drawnCuts = ParseDrawnCuts(u("⺍\t15 613\t⺈ 人\t1,2 3,4\t2\t2\t2\t杏学\n"), book, &errors);
    ASSERT_EQ(drawnCuts.size(), 1u) << errors.join(u("\n")).toStdString();
    const DecompositionTables t = build({{7, cp("杏"), 7}});
    const std::vector<std::vector<int>> rows = rowsOf(t, 7);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.front().size(), 2u);
    EXPECT_GE(rows.front().front(), FirstNewElementCode) << "⺍ has no book line";
    const std::vector<int> cut{kClaw, kPerson, kMouth};
    EXPECT_NE(std::find(rows.begin(), rows.end(), cut), rows.end()) << "the cut of ⺍ is a further row";
}

// A drawn cut's codes count the strokes the evidence gives them, not the
// book's: 革's 𡉽 is drawn on six strokes, its book line has seven. Here 欠
// is cut as ⺈ and 木 on two strokes each, which the book counts 2 + 4.
TEST_F(DecompositionCuts, ADrawnCutCountsTheStrokesItsEvidenceGivesItsCodes) {
    QStringList errors;
    drawnCuts = ParseDrawnCuts(u("欠\t15 121\t⺈ 木\t1,2 3,4\t2\t2\t5\t吹炊\n"), book, &errors);
    ASSERT_EQ(drawnCuts.size(), 1u) << errors.join(u("\n")).toStdString();
    const DecompositionTables t = build({{8, cp("吹"), 7}});
    const std::vector<std::vector<int>> rows = rowsOf(t, 8, true);
    const std::vector<int> cut{kMouth, kClaw, kTree};
    EXPECT_NE(std::find(rows.begin(), rows.end(), cut), rows.end()) << "口 with 欠 as drawn adds up to 7";
    // A kanji whose own count the cut does not reach takes no such row
    // (undrawn, so only its count decides).
    kvg.remove(cp("吹"));
    const DecompositionTables off = build({{8, cp("吹"), 8}});
    const std::vector<std::vector<int>> offRows = rowsOf(off, 8, true);
    EXPECT_EQ(std::find(offRows.begin(), offRows.end(), cut), offRows.end());
}

TEST(DrawnCutsFile, BadLinesAreRefusedWithAClearMessage) {
    CodeBook book;
    book.parse(u("294\t亠\t2\t8004\t0\t8\t2.20\tchosen\t\tlid\t\n"
                 "22\t巾\t3\t12\t12\t50\t3.21\tchosen\t\tcloth\t\n"
                 "6041\tら\t2\t0\t0\t0\t-\tpinned\tkana syllable table\thiragana ra\t\n"));
    ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"市\t294 22\t亠 巾\t1,2 3,4,5\t2\t2\t5", "7 fields where 8 are wanted"},
        {"市\t294 23\t亠 巾\t1,2 3,4,5\t2\t2\t5\t姉柿", "code \"23\" is not in the code book"},
        {"市\t294 x\t亠 巾\t1,2 3,4,5\t2\t2\t5\t姉柿", "code \"x\" is not in the code book"},
        {"市\t294 22\t亠 币\t1,2 3,4,5\t2\t2\t5\t姉柿", "code 22 is 巾 in the code book, not 币"},
        {"市\t294 22\t亠\t1,2 3,4,5\t2\t2\t5\t姉柿", "2 codes and 1 shapes"},
        {"市\t294 22\t亠 巾\t1,2 3,4,5\t3\t3\t5\t姉柿", "kanji count \"3\" does not match the 2 kanji listed"},
        {"市\t294 22\t亠 巾\t1,2 3,4,5\t1\t1\t5\t姉", "seen in 1 kanji, fewer than 2"},
        {"市 巾 亠 市 巾\t294 22\t亠 巾\t1,2 3,4,5\t2\t2\t5\t姉柿", "is not one element or a run of up to 4"},
        {"市巾\t294 22\t亠 巾\t1,2 3,4,5\t2\t2\t5\t姉柿", "is not one element or a run of up to 4"},
        {"市\t22\t巾\t1,2,3,4,5\t2\t2\t5\t姉柿", "one element built as one code is a reading for the code book"},
        {"市\t294 6041\t亠 ら\t1,2 3,4,5\t2\t2\t5\t姉柿", "a kana code is no part of a kanji"},
        {"市\t294 22\t亠 巾\t1,2 2,3,4\t2\t2\t5\t姉柿", "strokes \"1,2 2,3,4\" are not each stroke of the element once"},
        {"市\t294 22\t亠 巾\t1,2 4,5\t2\t2\t5\t姉柿", "are not each stroke of the element once"},
        {"市\t294 22\t亠 巾\t1,2,3,4,5\t2\t2\t5\t姉柿", "for 2 codes"},
    };
    for (const auto& c : cases) {
        QStringList errors;
        const std::vector<DrawnCutRow> rows = ParseDrawnCuts(u("# header\n\n") + u(c.line) + u("\n"), book, &errors);
        EXPECT_TRUE(rows.empty()) << c.line;
        ASSERT_EQ(errors.size(), 1) << c.line;
        EXPECT_TRUE(errors.front().startsWith(u("drawn cuts, line 3: "))) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(u(c.message))) << errors.front().toStdString();
    }
    QStringList errors;
    const std::vector<DrawnCutRow> rows =
        ParseDrawnCuts(u("市\t294 22\t亠 巾\t1,3 2,4,5\t2\t3\t5\t姉柿\r\n"), book, &errors);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(rows.front().elements, QStringList{u("市")});
    EXPECT_EQ(rows.front().codes, (std::vector<int>{294, 22}));
    EXPECT_EQ(rows.front().strokes, (std::vector<std::vector<int>>{{1, 3}, {2, 4, 5}}));
    EXPECT_EQ(rows.front().kanji, u("姉柿"));
}

// Every line of the shipped file is one makedb keeps: a line the reader
// refuses (a code the book renames, strokes two codes share) is evidence lost
// without a word but makedb's report.
TEST(DrawnCutsFile, TheShippedFileIsReadWhole) {
    QFile file(testsupport::sourcePath(u("data/drawn-cuts.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList errors;
    const std::vector<DrawnCutRow> rows = ParseDrawnCuts(text, ShippedCodeBook(), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(long(rows.size()),
              std::count_if(lines.begin(), lines.end(), [](const QString& l) { return !l.startsWith(QLatin1Char('#')); }));
}

}  // namespace

// A further row that splits one part of the main row into that part's own
// parts stands as the main row with the part placed as its own row places
// it: 試 (言 beside 式, 式 as 弋 round 工 from the top right) is HLB, 箱 (⺮
// over 相, 相 as 木 beside 目) is T, not VH, and 想 (相 over ⺗, the first
// part split) is B, not HV.
TEST_F(DecompositionCuts, AFurtherRowSplittingOnePartTakesTheJoinedLayout) {
    enum : int { kSay = 2149, kStyle = 826, kPile = 284, kCraft = 47, kEye = 226 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("2149\t言\t7\t16\t16\t149\t7.1\tchosen\t\tsay\t\n"
                                        "826\t式\t6\t17\t17\t56\t-\tchosen\t\tstyle\t\n"
                                        "284\t弋\t3\t18\t18\t56\t3.34\tchosen\t\tpiling\t\n"
                                        "47\t工\t3\t19\t19\t48\t3.13\tchosen\t\tcraft\t\n"
                                        "226\t目\t5\t20\t20\t109\t5.6\tchosen\t\teye\t\n")));
    cjk.parse(cjkText + u("試:a(言,式)\n式:str(弋,工)\n相:a(木,目)\n"));
    kvg.insert(cp("試"), group("試", 1, 13, {group("言", 1, 7), group("式", 8, 6, {group("弋", 8, 3), group("工", 11, 3)})}));
    kvg.insert(cp("箱"), group("箱", 1, 15, {group("竹", 1, 6), group("相", 7, 9, {group("木", 7, 4), group("目", 11, 5)})}));
    kvg.insert(cp("想"), group("想", 1, 13, {group("相", 1, 9, {group("木", 1, 4), group("目", 5, 5)}), group("心", 10, 4)}));
    // 式 and 相 as the book numbers them, so their own rows are found.
    const DecompositionTables t = build({{1, cp("試"), 13}, {17, cp("式"), 6}, {3, cp("箱"), 15}, {8, cp("相"), 9},
                                         {5, cp("想"), 13}});
    const struct {
        int nomer;
        std::vector<int> row;
        const char* layout;
    } cases[] = {
        {1, {kSay, kPile, kCraft}, "HLB"},
        {3, {kBambooTop, kTree, kEye}, "T"},
        {5, {kTree, kEye, kHeartBottom}, "B"},
    };
    for (const auto& c : cases) {
        const auto further = std::find_if(t.structure.begin(), t.structure.end(), [&c](const MasterStructureRow& r) {
            return r.knomer == c.nomer && r.altern && parts(r) == c.row;
        });
        ASSERT_NE(further, t.structure.end()) << c.nomer;
        EXPECT_EQ(further->layout, u(c.layout)) << c.nomer;
    }
    EXPECT_EQ(t.furtherRowsOfSplitPart, 3);
}

// cjk-decomp sets 朕 beside 言 in 謄, but KanjiVG draws 朕 in two pieces,
// 月 down the left and the rest over 言: 朕 wraps 言 from the top left, and
// the pad refuses the side by side on that drawing.
TEST_F(DecompositionCuts, APartDrawnInPiecesRoundTheOtherIsAFrame) {
    enum : int { kSay = 2149, kMajestic = 1131 };
    ASSERT_NO_FATAL_FAILURE(addToBook(u("2149\t言\t7\t16\t16\t149\t7.1\tchosen\t\tsay\t\n"
                                        "1131\t朕\t10\t17\t17\t74\t-\tchosen\t\tmajestic plural\t\n")));
    cjk.parse(cjkText + u("謄:a(朕,言)\n"));
    KvgGroup left = group("朕", 1, 4, {group("月", 1, 4)});
    left.part = 1;
    left.position = u("left");
    KvgGroup top = group("朕", 5, 6);
    top.part = 2;
    top.position = u("top");
    KvgGroup bottom = group("言", 11, 7);
    bottom.position = u("bottom");
    KvgGroup right = group("", 5, 13, {top, bottom});
    right.position = u("right");
    kvg.insert(cp("謄"), group("謄", 1, 17, {left, right}));
    strokeBoxes = [](char32_t k) {
        std::vector<StrokeBox> boxes;
        if (k != cp("謄")) return boxes;
        for (int i = 0; i < 4; ++i) boxes.push_back({5, 5, 40, 95});
        for (int i = 0; i < 6; ++i) boxes.push_back({45, 5, 95, 45});
        for (int i = 0; i < 7; ++i) boxes.push_back({50, 52, 95, 95});
        return boxes;
    };
    const DecompositionTables t = build({{1, cp("謄"), 17}});
    const auto main = std::find_if(t.structure.begin(), t.structure.end(),
                                   [](const MasterStructureRow& r) { return r.knomer == 1 && !r.altern; });
    ASSERT_NE(main, t.structure.end());
    EXPECT_EQ(parts(*main), (std::vector<int>{kMajestic, kSay}));
    EXPECT_EQ(main->layout, u("G"));
    EXPECT_EQ(t.framesDrawnRoundSamples, QStringList{u("謄 G")});
}
