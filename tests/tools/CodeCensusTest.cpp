// The code-book census (tools/codecensus): which KanjiVG group a radical's
// strokes are, and, run over a fixed sample of KanjiVG drawings through the
// recognition chain, that the code book names each code by the shape its
// strokes clearly form.

#include "CodeCensus.h"
#include "DrawingEvaluation.h"

#include "common/TestSupport.h"
#include "data/CodeBook.h"
#include "editor/KanjiVgElements.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using codecensus::ShapeOfStrokes;
using editor::KvgGroup;

KvgGroup group(const char* element, int first, int strokes, std::vector<KvgGroup> children = {}, int part = 0)
{
    KvgGroup g;
    g.element = QString::fromUtf8(element);
    g.firstStroke = first;
    g.strokes = strokes;
    g.part = part;
    g.children = std::move(children);
    return g;
}

// 国 as KanjiVG draws it: 囗 split around 玉 (strokes 1-2, 3-7, 8), and 玉
// as 王 (3-6) and a dot (7).
KvgGroup country()
{
    KvgGroup k = group("国", 1, 8,
                       {group("囗", 1, 2, {}, 1), group("玉", 3, 5, {group("王", 3, 4)}), group("囗", 8, 1, {}, 2)});
    k.strokeTypes = {"㇑", "㇕", "㇐", "㇐", "㇑a", "㇐", "㇔", "㇐"};
    return k;
}

TEST(CodeCensusShape, StrokesAreNamedByTheGroupThatHoldsThemExactly)
{
    const KvgGroup k = country();
    struct Case {
        std::vector<int> strokes;
        const char* shape;
        bool exact;
        bool whole;
    } cases[] = {
        {{3, 4, 5, 6}, "王", true, false},
        {{3, 4, 5, 6, 7}, "玉", true, false},
        {{1, 2, 8}, "囗", true, false},            // the pieces of a split element together
        {{1, 2}, "{囗}", false, false},             // one piece alone is not the element
        {{3, 4, 5, 6, 7, 8}, "{玉+囗}", false, false},
        {{2, 3, 4, 5, 6}, "{㇕+王}", false, false},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "国", true, true},
    };
    for (const Case& c : cases) {
        const codecensus::DrawnShape s = ShapeOfStrokes(k, c.strokes);
        EXPECT_EQ(s.shape, QString::fromUtf8(c.shape)) << c.shape;
        EXPECT_EQ(s.exact, c.exact) << c.shape;
        EXPECT_EQ(s.whole, c.whole) << c.shape;
    }
    // A part KanjiVG marks as drawn only in part names no shape.
    KvgGroup partial = country();
    partial.children[1].children[0].partial = true;
    EXPECT_FALSE(ShapeOfStrokes(partial, {3, 4, 5, 6}).exact);
    // One that names the full form it is reduced from is drawn as itself (王 for 玉).
    partial.children[1].children[0].original = QStringLiteral("玉");
    EXPECT_EQ(ShapeOfStrokes(partial, {3, 4, 5, 6}).shape, QStringLiteral("王"));
}

TEST(CodeCensusVerdict, AClearMajorityOfTwoKanjiOrMoreJudgesTheBook)
{
    CodeBook book;
    book.parse(QStringLiteral("61\t口\t3\t845\t845\t30\t3.8\tpinned\tx\tmouth\tрот\n"
                              "267\t幺\t3\t3615\t3615\t52\t3.25\tchosen\tx\t\t\n"));
    auto tally = [](std::initializer_list<std::pair<const char*, const char*>> drawn) {
        codecensus::CodeTally t;
        for (const auto& [shape, kanji] : drawn) {
            t.kanjiByShape[QString::fromUtf8(shape)].insert(QString::fromUtf8(kanji));
            ++t.instances[QString::fromUtf8(shape)];
            t.strokes[QString::fromUtf8(shape)] = 3;
            ++t.types[QString::fromUtf8(shape)][QStringLiteral("abc")];
            ++t.total;
        }
        return t;
    };
    struct Case {
        const char* what;
        int code;
        codecensus::CodeTally tally;
        bool clear, disagrees;
    } cases[] = {
        {"drawn as the book says", 61, tally({{"口", "吾"}, {"口", "可"}, {"口", "和"}}), true, false},
        {"drawn as another shape in three kanji", 267, tally({{"寸", "付"}, {"寸", "村"}, {"寸", "対"}, {"{㇐+㇒}", "敘"}}),
         true, true},
        {"one kanji is no evidence", 267, tally({{"寸", "付"}, {"寸", "付"}}), false, false},
        {"no clear majority", 267, tally({{"寸", "付"}, {"寸", "村"}, {"{a}", "x"}, {"{b}", "y"}}), false, false},
        {"a Kangxi radical is its ideograph", 61, tally({{"⼝", "吾"}, {"⼝", "可"}}), true, false},
    };
    for (const Case& c : cases) {
        const codecensus::Verdict v = codecensus::Judge(c.code, c.tally, book);
        EXPECT_EQ(v.clear, c.clear) << c.what;
        EXPECT_EQ(v.disagrees, c.disagrees) << c.what;
    }
}

// 侮 drawn: 亻 (1-2) and 毎 (3-9) with 𠂉 (3-4) and 母 (5-9). The rules'
// radicals decide which groups they cut: the codes filling a group are its
// cut (one code that is the group's own is left out when printed), a pair
// of neighbours whose strokes a code crosses is cut together.
TEST(CodeCensusCuts, GroupsFilledByTheRulesCodesGiveTheirCuts)
{
    const KvgGroup k = group("侮", 1, 9,
                             {group("亻", 1, 2), group("毎", 3, 7, {group("𠂉", 3, 2), group("母", 5, 5)})});
    auto r = [](int code, std::vector<int> strokes, bool live = true) {
        return codecensus::DrawnRadical{code, live, std::move(strokes)};
    };
    using Cuts = std::vector<codecensus::DrawnCut>;
    auto cut = [](std::vector<const char*> elements, std::vector<int> codes) {
        QStringList e;
        for (const char* x : elements)
            e << QString::fromUtf8(x);
        return codecensus::DrawnCut{e, std::move(codes), {}};
    };
    const struct {
        std::vector<codecensus::DrawnRadical> radicals;
        Cuts cuts;
        const char* why;
    } cases[] = {
        {{r(2009, {1, 2}), r(111, {3, 5}), r(36, {4, 6}), r(1845, {7, 8, 9})},
         {cut({"亻"}, {2009}), cut({"毎"}, {111, 36, 1845}), cut({"𠂉", "母"}, {111, 36, 1845})},
         "毎 filled by three codes, in order of their first stroke; 𠂉 and 母 crossed, so cut together"},
        {{r(2009, {1, 2}), r(1068, {3, 4, 5, 6, 7, 8, 9})}, {cut({"亻"}, {2009}), cut({"毎"}, {1068}), cut({"𠂉", "母"}, {1068})},
         "one code for each of 亻 and 毎, so 𠂉 and 母 are joined"},
        {{r(2009, {1, 2, 3}), r(1068, {4, 5, 6, 7, 8, 9})}, {cut({"亻", "毎"}, {2009, 1068})},
         "a code across 亻 and 毎: the pair is cut together, neither alone"},
        {{r(2009, {1, 2}), r(1068, {3, 4, 5, 6, 7, 8, 9}, false), r(5, {3, 4, 5, 6, 7, 8})}, {cut({"亻"}, {2009})},
         "a withdrawn radical counts for nothing, a stroke left over fills no group"},
    };
    for (const auto& c : cases) {
        Cuts got = codecensus::CutsOfDrawing(k, c.radicals);
        Cuts want = c.cuts;
        // The whole kanji is a group too: leave it out here.
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const codecensus::DrawnCut& d) { return d.elements == QStringList{"侮"}; }),
                  got.end());
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got.size(), want.size()) << c.why;
        for (size_t n = 0; n < got.size(); ++n) {
            EXPECT_EQ(got[n].elements, want[n].elements) << c.why;
            EXPECT_EQ(got[n].codes, want[n].codes) << c.why;
        }
    }
    // Each code's strokes, numbered within 毎's seven: ⺊ took its first and
    // third, 𠂇 its second and fourth.
    const Cuts split0 = codecensus::CutsOfDrawing(k, cases[0].radicals);
    const auto mei = std::find_if(split0.begin(), split0.end(),
                                  [](const codecensus::DrawnCut& d) { return d.elements == QStringList{"毎"}; });
    ASSERT_NE(mei, split0.end());
    EXPECT_EQ(mei->strokes, (std::vector<std::vector<int>>{{1, 3}, {2, 4}, {5, 6, 7}}));
    // Evidence is counted by kanji: one kanji drawn twice is one.
    codecensus::CutCensus census;
    const std::vector<codecensus::DrawnRadical> split = cases[0].radicals;
    census.add(QStringLiteral("侮"), k, split);
    census.add(QStringLiteral("侮"), k, split);
    census.add(QStringLiteral("悔"), k, split);
    const auto seen = census.kanji().find(cut({"毎"}, {111, 36, 1845}));
    ASSERT_NE(seen, census.kanji().end());
    EXPECT_EQ(seen->second, (std::set<QString>{QStringLiteral("侮"), QStringLiteral("悔")}));
    EXPECT_EQ(census.counts().at(seen->first), 3);
    EXPECT_EQ(census.seen().at(QStringList{QStringLiteral("毎")}), 3);
    EXPECT_EQ(census.usualStrokes(seen->first), mei->strokes);

    // 飯's left side is 食 drawn in part, and KanjiVG names that form 飠: the
    // form named as itself is a shape the codes cut; a part drawn only in
    // part under its own name is not.
    KvgGroup rice = group("飯", 1, 12, {group("飠", 1, 8), group("反", 9, 4)});
    rice.children[0].partial = true;
    const std::vector<codecensus::DrawnRadical> drawn = {r(3707, {1, 2, 3}), r(1792, {4, 5, 6, 7, 8}),
                                                         r(332, {9, 10, 11, 12})};
    auto cutOf = [&drawn](const KvgGroup& kanji, const char* element) {
        const Cuts all = codecensus::CutsOfDrawing(kanji, drawn);
        return std::find_if(all.begin(), all.end(), [element](const codecensus::DrawnCut& d) {
                   return d.elements == QStringList{QString::fromUtf8(element)};
               }) != all.end();
    };
    EXPECT_FALSE(cutOf(rice, "飠"));
    rice.children[0].original = QStringLiteral("食");
    EXPECT_TRUE(cutOf(rice, "飠"));
    rice.children[0].original = QStringLiteral("飠");
    EXPECT_FALSE(cutOf(rice, "飠"));
}

// The hand-like copies' cuts: listed after the clean drawings' own, when
// seen in two kanji and with two seeds; one kanji, one seed, or a cut the
// clean drawings list already is no further row.
TEST(CodeCensusCuts, HandLikeCopiesListCutsSeenInTwoKanjiWithTwoSeeds)
{
    const KvgGroup k = group("侮", 1, 9,
                             {group("亻", 1, 2), group("毎", 3, 7, {group("𠂉", 3, 2), group("母", 5, 5)})});
    using Radicals = std::vector<codecensus::DrawnRadical>;
    const Radicals split = {{2009, true, {1, 2}}, {111, true, {3, 5}}, {36, true, {4, 6}}, {1845, true, {7, 8, 9}}};
    const Radicals across = {{2009, true, {1, 2, 3}}, {1068, true, {4, 5, 6, 7, 8, 9}}};
    // Stroke 3 in both codes, as a merged stroke counts with each.
    const Radicals shared = {{2009, true, {1, 2, 3}}, {1068, true, {3, 4, 5, 6, 7, 8, 9}}};
    const codecensus::DrawnCut mei{{QStringLiteral("毎")}, {111, 36, 1845}, {}};
    const codecensus::DrawnCut pair{{QStringLiteral("亻"), QStringLiteral("毎")}, {2009, 1068}, {}};
    struct Drawn {
        const char* kanji;
        int copy;   // 0: clean
        const Radicals* radicals;
    };
    const struct {
        std::vector<Drawn> drawings;
        bool meiDrawn, meiWobbled, pairWobbled;
        const char* why;
    } cases[] = {
        {{{"侮", 1, &split}, {"悔", 2, &split}}, false, true, false, "two kanji, two seeds"},
        {{{"侮", 1, &split}, {"悔", 1, &split}, {"梅", 1, &split}}, false, false, false, "three kanji but one seed"},
        {{{"侮", 1, &split}, {"侮", 2, &split}, {"侮", 3, &split}}, false, false, false, "three seeds but one kanji"},
        {{{"侮", 0, &split}, {"悔", 0, &split}, {"侮", 1, &split}, {"悔", 2, &split}}, true, false, false,
         "the clean drawings list it already"},
        {{{"侮", 0, &split}, {"侮", 1, &split}, {"悔", 2, &split}, {"梅", 1, &across}, {"海", 3, &across}}, false, true,
         true, "one clean kanji is no evidence; the copies list both cuts"},
        {{{"侮", 1, &shared}, {"悔", 2, &shared}, {"梅", 3, &shared}}, false, false, false,
         "a stroke two codes share places no part"},
        {{{"侮", 1, &split}, {"悔", 2, &split}, {"梅", 3, &across}, {"海", 1, &across}, {"晦", 2, &across}}, false, false,
         true, "毎 cut in two of its five drawings, under half"},
    };
    auto holds = [](const std::vector<codecensus::DrawnCut>& cuts, const codecensus::DrawnCut& cut) {
        return std::any_of(cuts.begin(), cuts.end(), [&cut](const codecensus::DrawnCut& d) {
            return d.elements == cut.elements && d.codes == cut.codes;
        });
    };
    for (const auto& c : cases) {
        codecensus::CutCensus clean, wobbled;
        for (const Drawn& d : c.drawings)
            (d.copy == 0 ? clean : wobbled).add(QString::fromUtf8(d.kanji), k, *d.radicals, d.copy);
        const codecensus::ListedCuts listed = codecensus::ListCuts(clean, wobbled, 2, 2, 0.5);
        EXPECT_EQ(holds(listed.drawn, mei), c.meiDrawn) << c.why;
        EXPECT_EQ(holds(listed.wobbled, mei), c.meiWobbled) << c.why;
        EXPECT_EQ(holds(listed.wobbled, pair), c.pairWobbled) << c.why;
        // 亻 and 母 are each one code: readings for the code book, never listed.
        for (const auto* cuts : {&listed.drawn, &listed.wobbled})
            for (const codecensus::DrawnCut& d : *cuts)
                EXPECT_GE(d.elements.size() + d.codes.size(), 3u) << c.why;
    }
}

// 壊's right side as three neighbours, 十 (1-2), 罒 (3-7) and 衣 (8-13) in a
// plain group: a run is cut where the codes fill it together and no cut
// between its groups leaves runs the codes fill apart.
TEST(CodeCensusCuts, RunsOfNeighboursAreCutWhereNoShorterRunsFillThem)
{
    KvgGroup k = group("壊", 1, 16, {group("土", 1, 3), group("", 4, 13,
                                                               {group("十", 4, 2), group("罒", 6, 5), group("衣", 11, 6)})});
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int s = from; s <= to; ++s)
            v.push_back(s);
        return v;
    };
    const struct {
        std::vector<codecensus::DrawnRadical> radicals;
        QStringList run;              // the run of three and more cut, empty for none
        std::vector<int> codes;
        const char* why;
    } cases[] = {
        {{{137, true, range(1, 3)}, {304, true, range(4, 16)}}, {"十", "罒", "衣"}, {304}, "one code over the three"},
        {{{137, true, range(1, 3)}, {11, true, range(4, 8)}, {22, true, range(9, 16)}}, {"十", "罒", "衣"}, {11, 22},
         "two codes crossing between them"},
        {{{137, true, range(1, 3)}, {11, true, range(4, 10)}, {305, true, range(11, 16)}}, {}, {},
         "十 罒 filled apart from 衣: the pair is cut, not the three"},
    };
    for (const auto& c : cases) {
        std::vector<codecensus::DrawnCut> longRuns;
        for (const codecensus::DrawnCut& d : codecensus::CutsOfDrawing(k, c.radicals))
            if (d.elements.size() >= 3)
                longRuns.push_back(d);
        if (c.run.isEmpty()) {
            EXPECT_TRUE(longRuns.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(longRuns.size(), 1u) << c.why;
        EXPECT_EQ(longRuns.front().elements, c.run) << c.why;
        EXPECT_EQ(longRuns.front().codes, c.codes) << c.why;
    }
    const std::vector<codecensus::DrawnCut> apart = codecensus::CutsOfDrawing(k, cases[2].radicals);
    EXPECT_TRUE(std::any_of(apart.begin(), apart.end(), [](const codecensus::DrawnCut& d) {
        return d.elements == QStringList{"十", "罒"} && d.codes == std::vector<int>{11};
    }));
}

TEST(CodeCensusSample, TheCodeBookNamesEveryCodeByItsClearlyDrawnShape)
{
    const QString svgs = editor::FindKanjiVgSvgFolder(testsupport::sourcePath(QStringLiteral(".")));
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (svgs.isEmpty() || node.isEmpty())
        GTEST_SKIP() << "node or the KanjiVG packages are not installed";
    // Kanji that share parts, so that most codes are drawn in two or more.
    const QString sample = QString::fromUtf8(
        "付対寺射封尊導村討時持守原厚厄圧灰円同内肉再七切宇芋光晃戦成式武戸所房肩"
        "思急恋息意百宿縮乗剰休体明林森校語話読海池指打投紙線組絵花草茶薬"
        "劣労効勅勘児往徹削消宵侶宮");
    QTemporaryDir dir;
    QProcess p;
    p.start(node, {testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), dir.path(), sample});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const QHash<char32_t, KvgGroup> drawings = editor::LoadKanjiVgElements(svgs);
    codecensus::Census census;
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.wks")}, QDir::Files)) {
        const QString kanji = wkseval::ExpectedCharacter(name);
        const pad::DrawingReadResult read = pad::ReadDrawingFile(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(read.ok) << name.toStdString();
        const auto it = drawings.constFind(kanji.toUcs4().front());
        ASSERT_NE(it, drawings.constEnd()) << name.toStdString();
        census.add(kanji, *it, codecensus::RunAndReadRadicals(read.drawing));
    }
    ASSERT_EQ(census.kanjiCount(), int(sample.toUcs4().size()));
    int clear = 0;
    for (const auto& [code, tally] : census.codes()) {
        const codecensus::Verdict v = codecensus::Judge(code, tally, ShippedCodeBook());
        clear += v.clear;
        const CodeBookEntry* e = ShippedCodeBook().byCode(code);
        // A line that keeps its shape against the drawings (a rule's table
        // fixes it, or another cell shows the drawn shape) says so in its clue.
        const bool kept = e && e->clue.contains(QStringLiteral("kept: drawn as %1 ").arg(v.drawn));
        // A code built from all the strokes of a kanji is that kanji, not a
        // stand-in: the pad shows a lone radical's kanji as the candidate.
        EXPECT_FALSE(e && e->shape == QStringLiteral("\u3013") && v.whole && !v.drawn.isEmpty() && !kept)
            << "code " << code << " is built whole as " << v.drawn.toStdString() << " but stands in";
        if (kept)
            continue;
        EXPECT_FALSE(v.disagrees) << "code " << code << " is " << v.bookShape.toStdString() << " in the book, drawn as "
                                  << v.drawn.toStdString() << " in " << v.drawnKanji << " kanji";
    }
    EXPECT_GT(clear, 20);
}

}  // namespace
