// Layout codes from KanjiVG's element groups, on hand-made groups: each
// kind of position KanjiVG writes, the Structure codes sorted into the
// groups, and the rows the pad checks only on their first slots.
#include "editor/KanjiVgLayout.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A group: element, position, its own strokes (before its subgroups') and
// subgroups. Stroke numbers are given out in file order by `numbered`.
struct G {
    const char* element = "";
    const char* position = "";
    int strokes = 0;
    std::vector<G> kids = {};
    int part = 0;
};

KvgGroup build(const G& g, int& next) {
    KvgGroup out;
    out.element = u(g.element);
    out.position = u(g.position);
    out.part = g.part;
    out.firstStroke = g.strokes > 0 ? next : 0;
    next += g.strokes;
    out.strokes = g.strokes;
    for (const G& k : g.kids) {
        out.children.push_back(build(k, next));
        if (out.firstStroke == 0) out.firstStroke = out.children.back().firstStroke;
        out.strokes += out.children.back().strokes;
    }
    return out;
}

KvgGroup numbered(const G& g) {
    int next = 1;
    return build(g, next);
}

// Shapes stand for themselves; a code is its shape's place in this list.
const QStringList kShapes = {u("?"),  u("首"), u("辶"), u("囗"), u("玉"), u("王"), u("丶"), u("門"), u("口"),
                             u("衤"), u("𠂉"), u("日"), u("夂"), u("宀"), u("子"), u("广"), u("厶"), u("匚"),
                             u("斤"), u("凵"), u("乂"), u("勹"), u("己"), u("彳"), u("土"), u("亍"), u("山"),
                             u("系"), u("攵"), u("衣"), u("木"), u("人")};

int code(const char* shape) { return int(kShapes.indexOf(u(shape))); }

KvgShapeLookup lookup() {
    static const QHash<QString, int> strokes = {
        {u("首"), 9}, {u("辶"), 3}, {u("囗"), 3}, {u("玉"), 5}, {u("王"), 4}, {u("丶"), 1}, {u("門"), 8},
        {u("口"), 3}, {u("衤"), 5}, {u("𠂉"), 2}, {u("日"), 4}, {u("夂"), 3}, {u("宀"), 3}, {u("子"), 3},
        {u("广"), 3}, {u("厶"), 2}, {u("匚"), 2}, {u("斤"), 4}, {u("凵"), 2}, {u("乂"), 2}, {u("勹"), 2},
        {u("己"), 3}, {u("彳"), 3}, {u("土"), 3}, {u("亍"), 3}, {u("山"), 3}, {u("系"), 7}, {u("攵"), 4},
        {u("衣"), 6}, {u("木"), 4}, {u("人"), 2}};
    KvgShapeLookup l;
    // KanjiVG writes 辶 as ⻌; the book may have either.
    l.family = [](const QString& s) { return s == u("⻌") ? u("辶") : s; };
    l.shapeOfCode = [](int c) { return c > 0 && c < kShapes.size() ? kShapes[c] : QString(); };
    l.strokesOfCode = [](int c) { return c > 0 && c < kShapes.size() ? strokes.value(kShapes[c]) : 0; };
    return l;
}

std::vector<int> codes(std::initializer_list<const char*> shapes) {
    std::vector<int> out;
    for (const char* s : shapes) out.push_back(code(s));
    return out;
}

}  // namespace

TEST(KanjiVgLayout, EachPositionGivesItsRowAndTheFrameComesFirst) {
    const struct {
        const char* what;
        G kanji;
        std::vector<int> structure;
        const char* layout;
        std::vector<int> order;
    } cases[] = {
        {"道: nyo wraps nyoc",
         {"道", "", 0, {{"首", "nyoc", 9}, {"⻌", "nyo", 3}}},
         codes({"首", "辶"}), "R", codes({"辶", "首"})},
        {"国: 囗 in two parts round 玉",
         {"国", "", 0, {{"囗", "kamae", 2, {}, 1}, {"玉", "", 0, {{"王", "", 4}, {"丶", "", 1}}}, {"囗", "kamae", 1, {}, 2}}},
         codes({"玉", "囗"}), "E", codes({"囗", "玉"})},
        {"問: 門 over 口",
         {"問", "", 0, {{"門", "kamae", 0, {{"", "left", 4}, {"", "right", 4}}}, {"口", "", 3}}},
         codes({"口", "門"}), "EB", codes({"門", "口"})},
        {"字: top and bottom", {"字", "", 0, {{"宀", "top", 3}, {"子", "bottom", 3}}}, codes({"子", "宀"}), "V",
         codes({"宀", "子"})},
        {"広: tare and tarec", {"広", "", 0, {{"广", "tare", 3}, {"厶", "tarec", 2}}}, codes({"厶", "广"}), "G",
         codes({"广", "厶"})},
        {"品: one 口 over a pair",
         {"品", "", 0, {{"口", "top", 3}, {"", "bottom", 0, {{"口", "left", 3}, {"口", "right", 3}}}}},
         codes({"口", "口", "口"}), "T", codes({"口", "口", "口"})},
        {"匠: 匚 open at the right", {"匠", "", 0, {{"匚", "kamae", 2}, {"斤", "", 4}}}, codes({"斤", "匚"}), "EL",
         codes({"匚", "斤"})},
        {"凶: 凵 open at the top", {"凶", "", 0, {{"乂", "", 2}, {"凵", "kamae", 2}}}, codes({"乂", "凵"}), "ET",
         codes({"凵", "乂"})},
        {"包: 勹 round 己", {"包", "", 0, {{"勹", "kamae", 2}, {"己", "", 3}}}, codes({"己", "勹"}), "LB",
         codes({"勹", "己"})},
        // 行 cut round 圭 stays three columns (HVH: 彳, the two 土, 亍); its
        // right part has no element of its own and is found by its strokes.
        {"街: 行 in two parts round 土 over 土",
         {"街", "", 0,
          {{"行", "kamae", 0, {{"彳", "left", 3}}, 1},
           {"", "", 0, {{"土", "top", 3}, {"土", "bottom", 3}}},
           {"行", "kamae", 3, {}, 2}}},
         codes({"彳", "亍", "土", "土"}), "HVH", codes({"彳", "土", "土", "亍"})},
        // A middle column KanjiVG does not break down: H looks at one part
        // of each column only.
        {"徽: three columns, the middle one unplaced",
         {"徽", "", 0, {{"彳", "left", 3}, {"", "", 0, {{"山", "", 3}, {"系", "", 7}}}, {"攵", "right", 4}}},
         codes({"彳", "山", "系", "攵"}), "H", codes({"彳", "山", "攵", "系"})},
        // KanjiVG writes 𠆢 where the Structure has 人: found by its strokes
        // in the unnamed group with room for them, then in that group.
        {"a shape written otherwise, in an unnamed group",
         {"?", "", 0, {{"口", "left", 3}, {"", "right", 0, {{"𠆢", "top", 2}, {"木", "bottom", 4}}}}},
         codes({"口", "人", "木"}), "HV", codes({"口", "人", "木"})},
        {"遠: 辶 under a column of three",
         {"遠", "", 0, {{"", "nyoc", 0, {{"土", "top", 3}, {"口", "", 3}, {"衣", "bottom", 6}}}, {"⻌", "nyo", 3}}},
         codes({"衣", "口", "土", "辶"}), "RV", codes({"辶", "土", "口", "衣"})},
    };
    for (const auto& c : cases) {
        const KvgGroup g = numbered(c.kanji);
        const std::optional<LayoutNode> tree = LayoutFromKanjiVg(g, {}, c.structure, lookup());
        ASSERT_TRUE(tree) << c.what;
        const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(*tree));
        EXPECT_EQ(placed.code, u(c.layout)) << c.what;
        EXPECT_EQ(placed.codes, c.order) << c.what;
    }
}

TEST(KanjiVgLayout, BoxesPlaceUnmarkedGroupsAndOverlapGivesNothing) {
    // 複: 衤 left of 复, whose three parts carry no position; their stroke
    // boxes stand one above another.
    const G fuku{"複", "", 0,
                 {{"衤", "left", 5}, {"复", "right", 0, {{"𠂉", "", 2}, {"日", "", 4}, {"夂", "", 3}}}}};
    std::vector<StrokeBox> strokes(5, StrokeBox{10, 10, 40, 100});
    for (int i = 0; i < 2; ++i) strokes.push_back({50, 5, 100, 25});
    for (int i = 0; i < 4; ++i) strokes.push_back({55, 30, 95, 60});
    for (int i = 0; i < 3; ++i) strokes.push_back({50, 65, 100, 100});
    const auto tree = LayoutFromKanjiVg(numbered(fuku), strokes, codes({"衤", "日", "𠂉", "夂"}), lookup());
    ASSERT_TRUE(tree);
    const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(*tree));
    EXPECT_EQ(placed.code, u("HV3"));
    EXPECT_EQ(placed.codes, codes({"衤", "𠂉", "日", "夂"}));

    // The same parts drawn through each other: no row is true of them.
    std::vector<StrokeBox> crossing(5, StrokeBox{10, 10, 40, 100});
    for (int i = 0; i < 9; ++i) crossing.push_back({50, 10, 100, 100});
    const auto tangled = LayoutFromKanjiVg(numbered(fuku), crossing, codes({"衤", "日", "𠂉", "夂"}), lookup());
    ASSERT_TRUE(tangled);
    EXPECT_TRUE(LayoutCodeAndOrder(NormalisedLayout(*tangled)).code.isEmpty());
}

TEST(KanjiVgLayout, AGroupKanjiVgDoesNotBreakIsCutByItsStrokeRuns) {
    // 口 beside a shape X of seven strokes KanjiVG leaves whole (another
    // list says what it holds): three strokes above, four below.
    KvgShapeLookup l = lookup();
    l.familiesUnder = [](const QString& s) {
        return s == u("X") ? QSet<QString>{u("X"), u("山"), u("斤"), u("土")} : QSet<QString>{s};
    };
    const G kanji{"?", "", 0, {{"口", "left", 3}, {"X", "right", 7}}};
    std::vector<StrokeBox> strokes(3, StrokeBox{5, 30, 35, 70});
    for (int i = 0; i < 3; ++i) strokes.push_back({45, 5, 100, 45});
    for (int i = 0; i < 4; ++i) strokes.push_back({45, 55, 100, 100});
    const auto tree = LayoutFromKanjiVg(numbered(kanji), strokes, codes({"斤", "口", "山"}), l);
    ASSERT_TRUE(tree);
    const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(*tree));
    EXPECT_EQ(placed.code, u("HV"));
    EXPECT_EQ(placed.codes, codes({"口", "山", "斤"}));

    // Two parts of three strokes each with six strokes over each other:
    // either could be on top, so the group stays unplaced and no row is true.
    const G same{"?", "", 0, {{"口", "left", 3}, {"X", "right", 6}}};
    strokes.pop_back();
    const auto unsure = LayoutFromKanjiVg(numbered(same), strokes, codes({"土", "口", "山"}), l);
    ASSERT_TRUE(unsure);
    EXPECT_TRUE(LayoutCodeAndOrder(NormalisedLayout(*unsure)).code.isEmpty());
}

TEST(KanjiVgLayout, StructuresTheGroupsDoNotFitGetNoCode) {
    const G ji{"字", "", 0, {{"宀", "top", 3}, {"子", "bottom", 3}}};
    // 木 is in no group and no group of four strokes is left for it.
    EXPECT_FALSE(LayoutFromKanjiVg(numbered(ji), {}, codes({"宀", "木"}), lookup()));
    // One code: nothing to place.
    EXPECT_FALSE(LayoutFromKanjiVg(numbered(ji), {}, codes({"宀"}), lookup()));
    // 国 with 王 and 丶 for 玉: the enclosed pair has no place of its own,
    // and E tests two parts only.
    const G koku{"国", "", 0,
                 {{"囗", "kamae", 2, {}, 1}, {"玉", "", 0, {{"王", "", 4}, {"丶", "", 1}}}, {"囗", "kamae", 1, {}, 2}}};
    const auto tree = LayoutFromKanjiVg(numbered(koku), {}, codes({"囗", "王", "丶"}), lookup());
    ASSERT_TRUE(tree);
    EXPECT_TRUE(LayoutCodeAndOrder(NormalisedLayout(*tree)).code.isEmpty());
    // Left and top marks among siblings: no single direction.
    const G mixed{"?", "", 0, {{"木", "left", 4}, {"日", "top", 4}}};
    const auto none = LayoutFromKanjiVg(numbered(mixed), {}, codes({"木", "日"}), lookup());
    ASSERT_TRUE(none);
    EXPECT_TRUE(LayoutCodeAndOrder(NormalisedLayout(*none)).code.isEmpty());
}

TEST(KanjiVgLayout, OneElementKanjiByItsOwnGroups) {
    auto byShape = [](const QString& s) { return int(kShapes.indexOf(s) > 0 ? kShapes.indexOf(s) : 0); };
    // 林-like: 木 beside 木.
    const G twoTrees{"林", "", 0, {{"木", "left", 4}, {"木", "right", 4}}};
    const auto tree = KanjiVgPartsLayout(numbered(twoTrees), {}, byShape);
    ASSERT_TRUE(tree);
    EXPECT_EQ(LayoutCodeOf(NormalisedLayout(*tree)), u("H"));
    // 羽-like: two unnamed halves still stand side by side; 衣-like: 亠 over
    // an unnamed part.
    const G halves{"羽", "", 0, {{"", "left", 3}, {"", "right", 3}}};
    const auto wings = KanjiVgPartsLayout(numbered(halves), {}, byShape);
    ASSERT_TRUE(wings);
    EXPECT_EQ(LayoutCodeOf(NormalisedLayout(*wings)), u("H"));
    const G robe{"衣", "", 0, {{"亠", "top", 2}, {"", "bottom", 4}}};
    const auto cloth = KanjiVgPartsLayout(numbered(robe), {}, byShape);
    ASSERT_TRUE(cloth);
    EXPECT_EQ(LayoutCodeOf(NormalisedLayout(*cloth)), u("V"));
    // Groups drawn through each other (東: 木, 日, 木) and a kanji of no
    // groups: nothing.
    const G east{"東", "", 0, {{"木", "", 2}, {"日", "", 4}, {"木", "", 2}}};
    const std::vector<StrokeBox> crossing(8, StrokeBox{10, 10, 100, 100});
    EXPECT_FALSE(KanjiVgPartsLayout(numbered(east), crossing, byShape));
    EXPECT_FALSE(KanjiVgPartsLayout(numbered(G{"一", "", 1}), {}, byShape));
}

TEST(KanjiVgLayout, TheTopLevelCutThatChecksAnotherListsCut) {
    // 慰: 尉 over 心, whatever another list says of it.
    const G comfort{"慰", "", 0, {{"尉", "top", 0, {{"", "left", 8}, {"寸", "right", 3}}}, {"心", "bottom", 4}}};
    EXPECT_EQ(KanjiVgTopPlacement(numbered(comfort), {}), Placement::Down);
    const G woods{"林", "", 0, {{"木", "left", 4}, {"木", "right", 4}}};
    EXPECT_EQ(KanjiVgTopPlacement(numbered(woods), {}), Placement::Across);
    // One group around the rest: the placement inside it.
    const G wrapped{"?", "", 0, {{"?", "", 0, {{"宀", "top", 3}, {"子", "bottom", 3}}}}};
    EXPECT_EQ(KanjiVgTopPlacement(numbered(wrapped), {}), Placement::Down);
    const G east{"東", "", 0, {{"木", "", 2}, {"日", "", 4}, {"木", "", 2}}};
    EXPECT_EQ(KanjiVgTopPlacement(numbered(east), std::vector<StrokeBox>(8, StrokeBox{10, 10, 100, 100})),
              Placement::Other);
    EXPECT_EQ(KanjiVgTopPlacement(numbered(G{"一", "", 1}), {}), Placement::Other);
}

TEST(KanjiLayoutOrder, RowsCheckedOnTheirFirstSlotsOnlyWhereTheCutMakesThemTrue) {
    auto leaf = [](int c) {
        LayoutNode n;
        n.code = c;
        return n;
    };
    auto node = [](Placement p, std::vector<LayoutNode> kids) {
        LayoutNode n;
        n.placement = p;
        n.children = std::move(kids);
        return n;
    };
    const struct {
        const char* what;
        LayoutNode tree;
        const char* layout;
        std::vector<int> order;
    } cases[] = {
        {"a column of five over a pair: V sees the five",
         node(Placement::Down, {leaf(1), leaf(2), leaf(3), leaf(4), node(Placement::Across, {leaf(5), leaf(6)})}),
         "V", {1, 2, 3, 4, 5, 6}},
        {"three columns, the first a stack: H takes its top",
         node(Placement::Across, {node(Placement::Down, {leaf(1), leaf(2)}), leaf(3), leaf(4)}), "H", {1, 3, 4, 2}},
        {"two columns, the second a stack of pairs: no row",
         node(Placement::Across,
              {leaf(1), node(Placement::Down, {leaf(2), node(Placement::Across, {leaf(3), leaf(4)})})}),
         "", {}},
        {"a pair over a stack: V would put side-by-side parts one above another",
         node(Placement::Down, {node(Placement::Across, {leaf(1), leaf(2)}), leaf(3), leaf(4)}), "", {}},
        {"the tree's own row keeps reading order",
         node(Placement::Across, {leaf(1), node(Placement::Down, {leaf(2), leaf(3)})}), "HV", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(c.tree));
        EXPECT_EQ(placed.code, u(c.layout)) << c.what;
        EXPECT_EQ(placed.codes, c.order) << c.what;
    }
}
