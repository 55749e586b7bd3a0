// Layout codes the pad's own rows accept: parts laid where a drawing puts
// them, the frame rows kept for real frames, the strokes of parts no group
// names found by their kinds, and the pad's state left as it was.
#include "editor/PadRuleLayout.h"

#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Codes the pad's tables map to themselves.
constexpr int Mouth = 61, Tree = 147, Big = 17, Frame = 29, Road = 2162, Sun = 8, Line = 19;

PlacedPart part(int code, double l, double t, double r, double b, int strokes = 3, const char* position = "") {
    PlacedPart p;
    p.code = code;
    p.box = StrokeBox{l, t, r, b};
    p.strokes = strokes;
    p.position = u(position);
    return p;
}

TEST(PadRuleLayout, RowsThatAcceptTheDrawing) {
    const struct {
        const char* what;
        std::vector<PlacedPart> parts;
        const char* code;  // "" : none
        std::vector<int> order;
    } cases[] = {
        {"side by side, given right first", {part(Tree, 55, 12, 97, 97), part(Mouth, 12, 30, 45, 80)}, "H", {Mouth, Tree}},
        {"one above another", {part(Mouth, 30, 55, 80, 97), part(Sun, 30, 12, 80, 45)}, "V", {Sun, Mouth}},
        {"inside a frame of two strokes", {part(Frame, 12, 12, 97, 97, 2), part(Mouth, 40, 40, 70, 70)}, "E", {Frame, Mouth}},
        // A single stroke holds nothing, however it stands.
        {"inside one stroke", {part(Line, 12, 12, 97, 97, 1), part(Mouth, 40, 40, 70, 70)}, "", {}},
        {"wrapped from the bottom left, marked so",
         {part(Road, 12, 20, 97, 97, 3, "nyo"), part(Mouth, 45, 12, 90, 70)}, "R", {Road, Mouth}},
        {"the same, unmarked", {part(Road, 12, 20, 97, 97, 3), part(Mouth, 45, 12, 90, 70)}, "", {}},
        {"one part", {part(Mouth, 12, 12, 97, 97)}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<OrderedLayout> got = LayoutAcceptedByPad(c.parts);
        if (!*c.code) {
            EXPECT_FALSE(got && got->code != u("H") && got->code != u("V")) << qPrintable(got ? got->code : QString());
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->code, u(c.code));
        EXPECT_EQ(got->codes, c.order);
    }
}

// Every row that accepts the parts in the order given, the first in the
// first slot: the wrap from the top left and the one from the bottom left
// differ by where the held part ends.
TEST(PadRuleLayout, CodesAcceptingThePartsInTheirOrder) {
    auto has = [](const std::vector<QString>& codes, const char* code) {
        return std::find(codes.begin(), codes.end(), u(code)) != codes.end();
    };
    const struct {
        const char* what;
        std::vector<PlacedPart> parts;
        std::vector<const char*> accepted;
        std::vector<const char*> refused;
    } cases[] = {
        {"side by side", {part(Mouth, 12, 30, 45, 80), part(Tree, 55, 12, 97, 97)}, {"H"}, {"V"}},
        {"the same, right part first", {part(Tree, 55, 12, 97, 97), part(Mouth, 12, 30, 45, 80)}, {}, {"H", "V"}},
        {"one above another", {part(Sun, 30, 12, 80, 45), part(Mouth, 30, 55, 80, 97)}, {"V"}, {"H"}},
        {"held under a roof, reaching below its frame",
         {part(Frame, 12, 10, 90, 70, 4), part(Sun, 35, 55, 95, 98)}, {"G"}, {"R"}},
        {"held above the frame's foot", {part(Road, 10, 10, 95, 97, 3), part(Mouth, 40, 10, 95, 70)}, {"R"}, {}},
        {"one part", {part(Mouth, 12, 12, 97, 97)}, {}, {"H", "V", "E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QString> got = LayoutCodesAcceptedByPad(c.parts);
        for (const char* code : c.accepted) EXPECT_TRUE(has(got, code)) << code;
        for (const char* code : c.refused) EXPECT_FALSE(has(got, code)) << code;
    }
}

TEST(PadRuleLayout, ThePadsStateIsLeftAsItWas) {
    recogniser::RecognizedRadicals[1].Code = 4242;
    recogniser::DrawingUnit = 7;
    recogniser::CandidateLayout = "VE";
    ASSERT_TRUE(LayoutAcceptedByPad({part(Mouth, 12, 30, 45, 80), part(Tree, 55, 12, 97, 97)}));
    ASSERT_FALSE(LayoutCodesAcceptedByPad({part(Mouth, 12, 30, 45, 80), part(Tree, 55, 12, 97, 97)}).empty());
    EXPECT_EQ(recogniser::RecognizedRadicals[1].Code, 4242);
    EXPECT_EQ(recogniser::RecognizedRadicals[2].Code, 0);
    EXPECT_EQ(recogniser::DrawingUnit, 7);
    EXPECT_EQ(recogniser::CandidateLayout, "VE");
    recogniser::RecognizedRadicals[1].Code = 0;
    recogniser::DrawingUnit = 0;
    recogniser::CandidateLayout.clear();
}

TEST(PadRuleLayout, StrokeKinds) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"㇐", "㇐a", true},   {"㇆a", "㇕b", true},  // a hook more or less
        {"㇔/㇀", "㇀", true}, {"㇑", "㇐", false},  {"㇟", "㇗", true}, {"", "㇐", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameStrokeKind(u(c.a), u(c.b)), c.same) << c.a << " " << c.b;
    using Ways = std::vector<std::vector<QString>>;
    EXPECT_EQ(StrokeKindsOfShape(u("㇆"), {}), Ways{{u("㇆")}});
    EXPECT_EQ(StrokeKindsOfShape(u("乚"), {}), Ways{{u("㇟")}});
    EXPECT_TRUE(StrokeKindsOfShape(u("口"), {}).empty());
    EXPECT_EQ(StrokeKindsOfShape(u("口"), Ways{{u("㇑"), u("㇕"), u("㇐")}}).size(), 1u);
}

// 央 as KanjiVG draws it: two strokes of a frame no group names, then a 大 group.
struct Drawing {
    KvgGroup kanji;
    std::vector<StrokeBox> strokes;
};

Drawing centreDrawing() {
    Drawing d;
    d.kanji.element = u("央");
    d.kanji.firstStroke = 1;
    d.kanji.strokes = 5;
    d.kanji.strokeTypes = {u("㇑a"), u("㇕b"), u("㇐"), u("㇒"), u("㇏")};
    KvgGroup big;
    big.element = u("大");
    big.firstStroke = 3;
    big.strokes = 3;
    d.kanji.children.push_back(big);
    d.strokes = {{25, 20, 28, 60}, {25, 20, 85, 60}, {12, 45, 97, 50}, {20, 12, 55, 97}, {55, 50, 97, 97}};
    return d;
}

KvgShapeLookup lookupOf(std::map<int, std::pair<const char*, std::vector<QString>>> shapes) {
    KvgShapeLookup l;
    l.family = [](const QString& s) { return s; };
    l.shapeOfCode = [shapes](int c) { return shapes.count(c) ? u(shapes.at(c).first) : QString(); };
    l.strokesOfCode = [shapes](int c) {
        return shapes.count(c) ? std::max<int>(1, int(shapes.at(c).second.size())) : 0;
    };
    l.strokeKindsOfShape = [shapes](const QString& s) {
        for (const auto& [code, v] : shapes)
            if (u(v.first) == s && !v.second.empty()) return std::vector<std::vector<QString>>{v.second};
        return std::vector<std::vector<QString>>();
    };
    return l;
}

TEST(PadRuleLayout, PartsFoundInADrawing) {
    const Drawing d = centreDrawing();
    const KvgShapeLookup lookup = lookupOf({{Frame, {"冂", {u("㇑"), u("㇆a")}}}, {Big, {"大", {u("㇐"), u("㇒"), u("㇏")}}}});
    // 冂 by the kinds of its strokes, drawn with another hook than alone.
    const std::vector<PlacedPart> parts = PartBoxesInKanjiVg(d.kanji, d.strokes, {Big, Frame}, lookup);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].code, Frame);
    EXPECT_EQ(parts[1].strokes, 2);
    EXPECT_DOUBLE_EQ(parts[1].box.right, 85);
    EXPECT_EQ(parts[0].strokes, 3);
    // Through each other: the big part holds the frame's centre.
    const std::optional<OrderedLayout> got = KanjiVgLayoutAcceptedByPad(d.kanji, d.strokes, {Frame, Big}, lookup);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, u("E"));

    // A part no group names and no kind finds: alone it takes the strokes
    // left; two such parts cannot be told apart.
    const KvgShapeLookup blind = lookupOf({{Frame, {"冂", {}}}, {Line, {"丨", {}}}, {Big, {"大", {u("㇐"), u("㇒"), u("㇏")}}}});
    const std::vector<PlacedPart> alone = PartBoxesInKanjiVg(d.kanji, d.strokes, {Frame, Big}, blind);
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[0].strokes, 2);
    EXPECT_TRUE(PartBoxesInKanjiVg(d.kanji, d.strokes, {Frame, Line, Big}, blind).empty());
    // Strokes left over the kanji out of turn are no part unless they are its count.
    Drawing split = centreDrawing();
    split.kanji.children[0].firstStroke = 2;  // 大 drawn second to fourth: strokes 1 and 5 are left
    EXPECT_TRUE(PartBoxesInKanjiVg(split.kanji, split.strokes, {Line, Big}, blind).empty());
    KvgShapeLookup twoStrokeFrame = blind;
    twoStrokeFrame.strokesOfCode = [](int c) { return c == Frame ? 2 : 3; };
    EXPECT_EQ(PartBoxesInKanjiVg(split.kanji, split.strokes, {Frame, Big}, twoStrokeFrame).size(), 2u);
}

TEST(PadRuleLayout, PartsSharingAStrokeBothHaveIt) {
    // 十 over 申 as in 專, the long vertical belonging to both, and a frame
    // of two strokes no kind finds, which takes the two strokes left.
    Drawing d;
    d.kanji.element = u("専");
    d.kanji.firstStroke = 1;
    d.kanji.strokes = 7;
    d.kanji.strokeTypes = {u("㇐"), u("㇑"), u("㇕"), u("㇐"), u("㇐"), u("㇑"), u("㇆")};
    d.strokes = {{20, 15, 90, 18}, {54, 10, 56, 98}, {30, 30, 80, 70}, {30, 50, 80, 52},
                 {30, 68, 80, 70}, {10, 75, 12, 99}, {10, 75, 99, 99}};
    constexpr int Ten = 211, Stretch = 1065;
    const KvgShapeLookup l = lookupOf({{Ten, {"十", {u("㇐"), u("㇑")}}},
                                       {Stretch, {"申", {u("㇑"), u("㇕"), u("㇐"), u("㇐")}}},
                                       {Frame, {"冂", {}}}});
    const std::vector<PlacedPart> parts = PartBoxesInKanjiVg(d.kanji, d.strokes, {Ten, Stretch, Frame}, l);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].strokes, 2);
    EXPECT_EQ(parts[1].strokes, 4);
    EXPECT_DOUBLE_EQ(parts[1].box.bottom, 98);  // the shared vertical
    EXPECT_EQ(parts[2].strokes, 2);
    EXPECT_DOUBLE_EQ(parts[2].box.top, 75);
}

TEST(PadRuleLayout, APartDrawnInsideAnothersGroupSharesItsStrokes) {
    // 烏-like: a 鳥 group of four strokes holding a 灬 group of its last two.
    Drawing d;
    d.kanji.element = u("烏");
    d.kanji.firstStroke = 1;
    d.kanji.strokes = 4;
    d.kanji.strokeTypes = {u("㇑"), u("㇕"), u("㇔"), u("㇔")};
    KvgGroup bird;
    bird.element = u("鳥");
    bird.firstStroke = 1;
    bird.strokes = 4;
    KvgGroup fire;
    fire.element = u("灬");
    fire.firstStroke = 3;
    fire.strokes = 2;
    bird.children.push_back(fire);
    d.kanji.children.push_back(bird);
    d.strokes = {{20, 12, 30, 70}, {20, 12, 90, 70}, {20, 80, 40, 95}, {60, 80, 80, 95}};
    constexpr int Bird = 640, Fire = 387;
    const std::vector<PlacedPart> parts =
        PartBoxesInKanjiVg(d.kanji, d.strokes, {Fire, Bird}, lookupOf({{Bird, {"鳥", {}}}, {Fire, {"灬", {}}}}));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].strokes, 4);
    EXPECT_EQ(parts[0].strokes, 2);
    EXPECT_DOUBLE_EQ(parts[0].box.top, 80);
}

TEST(PadRuleLayout, PartsOfAPlacementTree) {
    auto leaf = [](int code) {
        LayoutNode n;
        n.code = code;
        return n;
    };
    // 遡-like: 辶 around a column of two.
    LayoutNode column;
    column.placement = Placement::Down;
    column.children = {leaf(Sun), leaf(Mouth)};
    LayoutNode wrap;
    wrap.placement = Placement::BottomLeft;
    wrap.children = {leaf(Road), column};
    const std::vector<PlacedPart> parts = PartBoxesOfTree(wrap, [](int) { return 3; });
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].position, u("nyo"));
    EXPECT_LT(parts[1].box.bottom, parts[2].box.top);
    EXPECT_GT(parts[1].box.left, parts[0].box.left);
    const std::optional<OrderedLayout> got = LayoutAcceptedByPad(parts);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, u("RV"));
    EXPECT_EQ(got->codes, (std::vector<int>{Road, Sun, Mouth}));

    // Drawn within a frame of three strokes, towards its top: the frame holds it.
    LayoutNode within;
    within.placement = Placement::WithinTop;
    within.children = {leaf(Frame), leaf(Mouth)};
    const std::vector<PlacedPart> inside = PartBoxesOfTree(within, [](int) { return 3; });
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_LT(inside[1].box.bottom, (inside[0].box.top + inside[0].box.bottom) / 2 + 1);
    const std::optional<OrderedLayout> held = LayoutAcceptedByPad(inside);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->codes, (std::vector<int>{Frame, Mouth}));

    LayoutNode other;
    other.placement = Placement::Other;
    other.children = {leaf(Sun), leaf(Mouth)};
    EXPECT_TRUE(PartBoxesOfTree(other, [](int) { return 3; }).empty());
}

}  // namespace
