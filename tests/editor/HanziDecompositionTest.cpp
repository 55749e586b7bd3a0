// cjk-decomp and KRADFILE-U as decomposition sources: reading the files,
// the layout codes from the placements, and the import on a small code book.
#include "data/CodeBook.h"
#include "editor/DecompositionImport.h"
#include "editor/HanziDecompositions.h"
#include "editor/KanjiLayout.h"
#include "editor/StrokePositions.h"

#include <gtest/gtest.h>

#include <map>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
char32_t cp(const char* s) { return u(s).toUcs4().value(0); }

TEST(HanziFiles, ReadTheModuleTextAndSkipDamagedLines) {
    CjkDecompositions cjk;
    cjk.parse(u("module.exports = `休:a(亻,木)\n森:r3tr(木)\n立:d/t(亠,䒑)\n10018:rrefl(㇉)\nbroken line\n:a(x)\n言:lock(亠,"
                "37244)\n37244:d(二,口)`;"));
    EXPECT_EQ(cjk.size(), 6);
    EXPECT_EQ(cjk.badLines(), 2);
    ASSERT_TRUE(cjk.find(u("立")));
    EXPECT_EQ(cjk.find(u("立"))->op, u("d"));  // the changed-part mark goes
    EXPECT_EQ(cjk.find(u("言"))->parts, (QStringList{u("亠"), u("37244")}));
    EXPECT_EQ(CjkDecompositions::expandedParts(*cjk.find(u("森"))), (QStringList{u("木"), u("木"), u("木")}));
    EXPECT_EQ(cjk.find(u("x")), nullptr);

    KradfileU krad;
    krad.parse(u("module.exports = `#\n# comment : with colon\n体 : 木 一 ⺅\n口 : 囗 口 口\nnoise\n`;"));
    EXPECT_EQ(krad.size(), 2);
    EXPECT_EQ(krad.radicalsOf(u("体")), (QStringList{u("木"), u("一"), u("⺅")}));
    EXPECT_EQ(krad.radicalsOf(u("口")), (QStringList{u("囗"), u("口")}));
}

LayoutNode leaf(int code) {
    LayoutNode n;
    n.code = code;
    return n;
}
LayoutNode node(Placement p, std::vector<LayoutNode> kids) {
    LayoutNode n;
    n.placement = p;
    n.children = std::move(kids);
    return n;
}

TEST(KanjiLayoutCodes, PlacementsGiveTheTableRows) {
    using P = Placement;
    const struct {
        LayoutNode tree;
        const char* code;
        std::vector<int> order;
    } cases[] = {
        {node(P::Across, {leaf(1), leaf(2)}), "H", {1, 2}},
        {node(P::Across, {leaf(1), node(P::Across, {leaf(2), leaf(3)})}), "H", {1, 2, 3}},  // merged into one row
        {node(P::Down, {leaf(1), leaf(2), leaf(3), leaf(4)}), "V", {1, 2, 3, 4}},
        {node(P::Enclosed, {leaf(1), leaf(2)}), "E", {1, 2}},
        {node(P::BottomLeft, {leaf(1), leaf(2)}), "R", {1, 2}},
        {node(P::TopLeft, {leaf(1), node(P::Down, {leaf(2), leaf(3)})}), "GV", {1, 2, 3}},
        {node(P::Top, {leaf(1), leaf(2)}), "EB", {1, 2}},
        {node(P::TopRight, {leaf(1), leaf(2)}), "LB", {1, 2}},
        {node(P::Triangle, {leaf(5), leaf(5), leaf(5)}), "P", {5, 5, 5}},
        {node(P::Across, {node(P::Down, {leaf(1), leaf(2)}), leaf(3)}), "VH", {1, 2, 3}},
        {node(P::Across, {leaf(1), node(P::Down, {leaf(2), leaf(3)})}), "HV", {1, 2, 3}},
        {node(P::Down, {leaf(1), node(P::Across, {leaf(2), leaf(3)})}), "T", {1, 2, 3}},
        {node(P::Down, {node(P::Across, {leaf(1), leaf(2)}), leaf(3)}), "B", {1, 2, 3}},
        {node(P::Down, {leaf(1), node(P::Down, {leaf(2), node(P::Across, {leaf(3), leaf(4)})})}), "TT", {1, 2, 3, 4}},
        {node(P::Across, {leaf(1), node(P::Down, {leaf(2), node(P::Enclosed, {leaf(3), leaf(4)})})}), "HVE",
         {1, 2, 3, 4}},
        {node(P::Across, {leaf(1), node(P::Down, {node(P::Enclosed, {leaf(2), leaf(3)}), leaf(4)})}), "HEV",
         {1, 2, 3, 4}},
        // HVG's test of the wrapped part refuses 緩 drawn as it is written: not given.
        {node(P::Across, {leaf(1), node(P::Down, {leaf(2), node(P::TopLeft, {leaf(3), leaf(4)})})}), "",
         {1, 2, 3, 4}},
        {node(P::Across, {leaf(1), node(P::Down, {node(P::Across, {leaf(2), leaf(3)}),
                                                  node(P::Across, {leaf(4), leaf(5)})})}),
         "H4", {1, 2, 3, 4, 5}},
        {node(P::Across, {leaf(1), node(P::Down, {node(P::Enclosed, {leaf(2), leaf(3)}), leaf(4), leaf(5)})}), "Y",
         {1, 2, 3, 4, 5}},
        {node(P::Down, {node(P::Across, {leaf(1), node(P::Down, {leaf(2), leaf(3), leaf(4)})}), leaf(5)}), "Z",
         {1, 2, 3, 4, 5}},
        {node(P::Enclosed, {leaf(1), node(P::Down, {leaf(2), leaf(3), leaf(4)})}), "EV3", {1, 2, 3, 4}},
        {node(P::Down, {leaf(1), leaf(2)}), "V", {1, 2}},
        {node(P::Other, {leaf(1), leaf(2)}), "", {1, 2}},  // interlocked parts: no row fits
        {node(P::Across, {leaf(1), node(P::Other, {leaf(2), leaf(3)})}), "", {1, 2, 3}},
        {node(P::Down, {node(P::Across, {leaf(7)})}), "", {7}},  // one part: nothing to place
        {node(P::Across, {leaf(1), node(P::TopRight, {leaf(2), leaf(3)})}), "HLB", {1, 2, 3}},
        {node(P::Across, {node(P::TopLeft, {leaf(1), leaf(2)}), leaf(3)}), "GR", {1, 2, 3}},
        {node(P::BottomLeft, {leaf(1), node(P::TopLeft, {leaf(2), leaf(3)})}), "RG", {1, 2, 3}},
        // H looks at three slots side by side: a column after two leaves still fits...
        {node(P::Across, {leaf(1), leaf(2), node(P::Down, {leaf(3), leaf(4)})}), "H", {1, 2, 3, 4}},
        // ...a column before them does not.
        {node(P::Across, {node(P::Down, {leaf(1), leaf(2)}), leaf(3), leaf(4)}), "", {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const LayoutNode n = NormalisedLayout(c.tree);
        EXPECT_EQ(LayoutCodeOf(n), u(c.code)) << c.code;
        EXPECT_EQ(LayoutLeafCodes(n), c.order) << c.code;
    }
    EXPECT_EQ(PlacementOfOperator(u("sbl")), Placement::BottomLeft);
    EXPECT_EQ(PlacementOfOperator(u("lock")), Placement::Interlocked);
    EXPECT_EQ(PlacementOfOperator(u("wbr")), Placement::WithinBottomRight);
    EXPECT_EQ(PlacementOfOperator(u("me")), Placement::Other);
    // Drawn within each other: no row names the tree itself.
    EXPECT_EQ(LayoutCodeOf(NormalisedLayout(node(P::Within, {leaf(1), leaf(2)}))), u(""));
    EXPECT_EQ(PlacementOfOperator(u("split")), Placement::Enclosed);  // 衣 around 口 in 哀
}

// A small code book and cjk-decomp list, no composition trees.
class HanziImport : public ::testing::Test {
protected:
    void SetUp() override {
        // code shape strokes glyph kanji bushu cell status clue english russian
        book.parse(u("2009\t亻\t2\t12628\t0\t9\t2.1\tchosen\t\tperson\t\n"
                     "121\t木\t4\t1\t1\t75\t4.1\tchosen\t\ttree\t\n"
                     "19\t一\t1\t2\t2\t1\t1.1\tchosen\t\tone\t\n"
                     "104\t本\t5\t3\t3\t0\t5.50\tchosen\t\tbook\t\n"
                     "2031\t囗\t3\t4\t4\t31\t3.7\tchosen\t\tbox\t\n"
                     "116\t王\t4\t5\t5\t96\t4.13\tchosen\t\tking\t\n"
                     "13\t丶\t1\t6\t6\t3\t1.2\tchosen\t\tdot\t\n"
                     "2162\t辶\t3\t7\t7\t162\t3.17\tchosen\t\troad\t\n"
                     "8\t日\t4\t8\t8\t72\t4.5\tchosen\t\tsun\t\n"
                     "211\t十\t2\t9\t9\t24\t2.5\tchosen\t\tten\t\n"
                     "61\t口\t3\t10\t10\t30\t3.8\tchosen\t\tmouth\t\n"
                     "300\t杏\t7\t12\t12\t0\t7.9\tchosen\t\tapricot\t\n"));
        ASSERT_TRUE(book.errors().isEmpty()) << book.errors().join(u("\n")).toStdString();
        cjk.parse(u("休:a(亻,木)\n体:a(亻,本)\n本:wb(木,一)\n国:s(囗,玉)\n玉:wb(王,丶)\n"
                    "早:d(日,十)\n道:sbl(辶,首)\n首:d(䒑,自)\n古:d(十,口)\n晶:r3tr(日)\n"
                    "梧:a(木,吾)\n吾:d(五,口)\n杏:d(木,口)\n"));
        krad.parse(u("道 : 辶 首 自 目 丷 一\n梧 : 口 木\n呆 : 木 口\n吕 : 囗 口\n"));
    }
    std::map<int, MasterStructureRow> build(const std::vector<DecompositionKanji>& kanji, DecompositionTables* out) {
        DecompositionImporter importer(book, [](const QString&) { return std::nullopt; });
        importer.setCjkDecompositions(&cjk);
        importer.setKradfileU(&krad);
        if (!strokes.empty())
            importer.setStrokeBoxes([this](char32_t c) { return strokes.count(c) ? strokes.at(c) : std::vector<StrokeBox>(); });
        DecompositionTables t = importer.build(kanji);
        std::map<int, MasterStructureRow> rows;
        for (const MasterStructureRow& r : t.structure) rows[r.knomer] = r;
        if (out) *out = std::move(t);
        return rows;
    }
    static std::vector<int> parts(const MasterStructureRow& r) {
        std::vector<int> v;
        for (int p : r.parts)
            if (p) v.push_back(p);
        return v;
    }
    CodeBook book;
    CjkDecompositions cjk;
    KradfileU krad;
    std::map<char32_t, std::vector<StrokeBox>> strokes;
};

TEST_F(HanziImport, StructureLayoutAndTheEnclosureFirst) {
    DecompositionTables t;
    const auto rows = build({{11, cp("休"), 6}, {12, cp("国"), 8}, {13, cp("早"), 6}, {14, cp("晶"), 12},
                             {15, cp("体"), 7}, {16, cp("道"), 12}, {17, cp("古"), 5}},
                            &t);
    const struct {
        int nomer;
        std::vector<int> parts;
        const char* layout;
        const char* why;
    } cases[] = {
        {11, {2009, 121}, "H", "side by side"},
        // No tree row for a frame around two parts: the pad's rows tried on
        // them laid out as cjk-decomp places them (丶 within 王's bottom).
        {12, {2031, 116, 13}, "LRB", "玉's parts within 囗"},
        {13, {8, 211}, "V", "one above the other"},
        {14, {8, 8, 8}, "P", "three of one part"},
        {15, {2009, 104}, "H", "本 is a code of the book"},
        {17, {211, 61}, "V", "from cjk-decomp alone"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(rows.count(c.nomer)) << c.why;
        EXPECT_EQ(parts(rows.at(c.nomer)), c.parts) << c.why;
        EXPECT_EQ(rows.at(c.nomer).layout, u(c.layout)) << c.why;
    }
    // 首 resolves to no codes here: the radicals of KRADFILE-U that the book knows.
    ASSERT_TRUE(rows.count(16));
    EXPECT_EQ(parts(rows.at(16)), (std::vector<int>{2162, 19}));
    EXPECT_EQ(t.fromKradfile, 1);
    EXPECT_EQ(t.layouts, 6);

    // 本 broken by cjk-decomp, so 亻 + 木 reach 体 at the deeper depths.
    const auto book = std::find_if(t.elements.begin(), t.elements.end(),
                                   [](const MasterElementRow& r) { return r.radical == 104; });
    ASSERT_NE(book, t.elements.end());
    EXPECT_EQ(book->parts[0], 121);
    EXPECT_EQ(book->parts[1], 19);
}

TEST_F(HanziImport, LayoutsOfPartsCutOtherwiseAndOfOneElementKanji) {
    DecompositionTables t;
    const auto rows = build({{18, cp("梧"), 11}, {19, cp("杏"), 7}}, &t);
    const struct {
        int nomer;
        std::vector<int> parts;
        const char* layout;
        const char* why;
    } cases[] = {
        // KRADFILE-U's 口 and 木; cjk-decomp cuts 梧 into 木 and 吾, whose 五
        // the book lacks: 口 goes to 吾, and the parts are put in its order.
        {18, {121, 61}, "H", "parts sorted into cjk-decomp's cut"},
        {19, {300}, "V", "one element: its own parts 木 over 口"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(rows.count(c.nomer)) << c.why;
        EXPECT_EQ(parts(rows.at(c.nomer)), c.parts) << c.why;
        EXPECT_EQ(rows.at(c.nomer).layout, u(c.layout)) << c.why;
    }
    EXPECT_EQ(t.layoutsFromPartition, 1);
    EXPECT_EQ(t.layoutsOfElement, 1);
}

TEST_F(HanziImport, StrokesPlacePartsListedOutOfStrokeOrder) {
    // No list places 呆; KRADFILE-U names 木 first, but its strokes come
    // after 口's: only the order 口, 木 cuts the boxes apart.
    const StrokeBox mouth{20, 10, 80, 40}, tree{10, 50, 90, 100};
    strokes[cp("呆")] = {mouth, mouth, mouth, tree, tree, tree, tree};
    DecompositionTables t;
    const auto rows = build({{20, cp("呆"), 7}}, &t);
    ASSERT_TRUE(rows.count(20));
    EXPECT_EQ(parts(rows.at(20)), (std::vector<int>{61, 121}));
    EXPECT_EQ(rows.at(20).layout, u("V"));

    // 囗 and 口 have three strokes each: side by side either could be left.
    const StrokeBox left{5, 10, 45, 100}, right{55, 10, 100, 100};
    strokes[cp("吕")] = {left, left, left, right, right, right};
    const auto twins = build({{21, cp("吕"), 6}}, nullptr);
    ASSERT_TRUE(twins.count(21));
    EXPECT_EQ(parts(twins.at(21)).size(), 2u);
    EXPECT_EQ(twins.at(21).layout, u(""));
}

}  // namespace

namespace {

TEST(StrokePositionsTest, PathBoxesAndThePlacementOfParts) {
    // Absolute and relative commands, numbers run together as KanjiVG writes them.
    const std::vector<StrokeBox> boxes = StrokeBoxesOfSvg(QString::fromUtf8(
        "<svg><path id=\"kvg:x-s1\" d=\"M10,20c1,2,3,4,5,6\"/>\n<path id=\"kvg:x-s2\" d=\"M50.5.5C60,10,70,10,80,30s5-5,10,0\"/></svg>"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[0].left, 10);
    EXPECT_DOUBLE_EQ(boxes[0].top, 20);
    EXPECT_DOUBLE_EQ(boxes[0].right, 15);
    EXPECT_DOUBLE_EQ(boxes[0].bottom, 26);
    EXPECT_DOUBLE_EQ(boxes[1].left, 50.5);
    EXPECT_DOUBLE_EQ(boxes[1].top, 0.5);
    EXPECT_DOUBLE_EQ(boxes[1].right, 90);
    EXPECT_DOUBLE_EQ(boxes[1].bottom, 30);
    EXPECT_TRUE(StrokeBoxesOfSvg(QString::fromUtf8("<svg><path d=\"\"/><p")).size() <= 1u);

    const StrokeBox left{5, 10, 40, 100}, right{45, 10, 100, 100}, topRight{45, 5, 100, 50},
        bottomRight{45, 55, 100, 100}, top{10, 5, 100, 40}, bottom{10, 45, 100, 100}, whole{5, 5, 100, 100};
    const struct {
        std::vector<StrokeBox> boxes;
        const char* code;
    } cases[] = {
        {{left, right}, "H"},
        {{top, bottom}, "V"},
        {{left, topRight, bottomRight}, "HV"},
        {{top, StrokeBox{10, 45, 50, 100}, StrokeBox{55, 45, 100, 100}}, "T"},
        {{whole, StrokeBox{30, 30, 70, 70}}, ""},  // one inside the other: no cut
        {{right, left}, ""},                       // parts out of stroke order
    };
    for (const auto& c : cases) {
        std::vector<int> codes;
        for (size_t i = 0; i < c.boxes.size(); ++i) codes.push_back(int(i) + 1);
        const std::optional<LayoutNode> tree = LayoutFromBoxes(codes, c.boxes);
        EXPECT_EQ(tree ? LayoutCodeOf(NormalisedLayout(*tree)) : QString(), u(c.code)) << c.code;
    }
}

}  // namespace
