// The sections of a widened entry: where the first kun column is cut, how
// the kun and meaning boxes stand in two columns (fold level 3) or three
// (level 4), where the columns start from the right edges their neighbours
// reached, where the heading and the lines between columns go.
#include "entry/EntryWideColumns.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>

#include <string>

namespace {

QList<int> steps(int step, int count) {
    QList<int> e;
    for (int i = 1; i <= count; ++i) e << i * step;
    return e;
}

// Meaning lines at `first`, first + every, ... (1-based), compounds between.
QList<bool> meaningLinesFrom(int first, int every, int count) {
    QList<bool> e;
    for (int i = 1; i <= count; ++i) e << (i >= first && (i - first) % every == 0);
    return e;
}

// Every line reaching `right`, its top where the line before it ends.
QList<RightReach> reachesOf(const QList<int>& edges, int right) {
    QList<RightReach> r;
    int top = 0;
    for (int e : edges) {
        r << RightReach{top, right};
        top = e;
    }
    return r;
}

// "K1 0-450 (10,114) 377x450 | M1 hidden | H 418@10 | P 413,114,450"
std::string describe(const WideLayout& L) {
    std::string s;
    for (const WideBox& b : L.Boxes) {
        if (!s.empty()) s += " | ";
        s += b.Section + std::to_string(b.Index);
        if (b.Hidden) {
            s += " hidden";
            continue;
        }
        s += ' ' + std::to_string(b.From) + '-' + std::to_string(b.To) + " (" + std::to_string(b.X) + ',' +
             std::to_string(b.Y) + ") " + std::to_string(b.Width) + 'x' + std::to_string(b.Height);
    }
    if (L.HasHeading) s += " | H " + std::to_string(L.HeadingLeft) + '@' + std::to_string(L.HeadingTop);
    for (const WidePartition& p : L.Partitions)
        if (p.Height > 0) s += " | P " + std::to_string(p.X) + ',' + std::to_string(p.Top) + ',' + std::to_string(p.Height);
    return s;
}

WideColumnInput frame(int level, const QList<int>& kuns, const QList<int>& meanings, const QList<bool>& lines) {
    WideColumnInput in;
    in.Level = level;
    in.Limit = 600;
    in.FrameHeight = 606;
    in.FirstTop = 114;
    in.BasicWidth = 400;
    in.FormWidth = 1210;
    in.KunEdges = kuns;
    in.KunReaches = reachesOf(kuns, 300);
    in.MeaningEdges = meanings;
    in.MeaningLines = lines;
    in.MeaningReaches = reachesOf(meanings, 300);
    return in;
}

// A kun from `top` to `bottom` with numbered sub-meanings starting at the
// given rows, each box before one ending 2 above it.
KunRecord kun(int top, int bottom, const QList<int>& subTops = {}) {
    KunRecord k{top, bottom, {}};
    for (qsizetype s = 0; s < subTops.size(); ++s) k.SubMeanings << KunSubMeaning{subTops[s], s == 0 ? 0 : subTops[s] - 2};
    return k;
}

}  // namespace

// The first kun column is cut where the kuns pass the height limit (400
// here), followed from the top: a second or third sub-meaning starting below
// the line sends its kun on whole; a kun starting below it ends the column
// at the last sub-meaning (from the second) of the kun before that starts
// above the line, else before that kun; the column's end counts as the start
// of one more kun; the first column is never left empty.
TEST(EntryWideColumns, TheFirstKunColumnIsCutBeforeTheKunOrSubMeaningThatPassesTheLimit) {
    struct Case {
        const char* name;
        QList<KunRecord> kuns;
        int cut;
    };
    const Case cases[] = {
        {"nothing passes the limit", {kun(0, 150), kun(150, 390, {152, 300})}, 0},
        {"the second sub-meaning starts below the line: its kun moves on whole",
         {kun(0, 150), kun(150, 480, {152, 410}), kun(480, 520)}, 150},
        {"the third starts below it: the kun moves on whole",
         {kun(0, 150), kun(150, 480, {152, 300, 420}), kun(480, 520)}, 150},
        {"the first sub-meaning starts below it: the kun moves on whole",
         {kun(0, 150), kun(150, 395), kun(395, 480, {402, 430})}, 395},
        {"the fourth starts below it: the next kun's start cuts at the third",
         {kun(0, 150), kun(150, 500, {152, 250, 350, 420}), kun(500, 560)}, 348},
        {"sub-meanings 1 and 2 start above the line, the second runs past, the next kun starts below: cut at 2",
         {kun(0, 150), kun(150, 430, {152, 300}), kun(430, 500)}, 298},
        {"a kun without sub-meanings runs past and the next starts below: cut before it",
         {kun(0, 150), kun(150, 430), kun(430, 500)}, 150},
        {"five sub-meanings, the third starting above the line, the fourth and fifth below, a kun below: cut at 3",
         {kun(0, 150), kun(150, 480, {152, 220, 330, 410, 450}), kun(480, 520)}, 328},
        {"the same kun last: its end stands for the next kun's start", {kun(0, 150), kun(150, 480, {152, 220, 330, 410, 450})},
         328},
        {"a last kun without sub-meanings passing the line: cut before it", {kun(0, 150), kun(150, 430)}, 150},
        {"the first kun alone taller than the limit: the column holds it whole", {kun(0, 600, {3, 420}), kun(600, 650)},
         600},
        {"the first kun alone taller, its second sub-meaning above the line, its third below: cut at the second",
         {kun(0, 600, {3, 300, 420}), kun(600, 650)}, 298},
        {"the only kun, its second sub-meaning below the line: no cut (the first column would be empty)",
         {kun(0, 600, {3, 420})}, 0},
        {"no kuns", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KunColumnCut(c.kuns, 400), c.cut);
    }
}

// Two columns: the second starts 18 right of the basic width; the first case
// that applies decides the arrangement.
TEST(EntryWideColumns, TwoColumnsTakeTheFirstArrangementThatApplies) {
    struct Case {
        const char* name;
        QList<int> kuns, meanings;
        QList<bool> lines;
        const char* expected;
    };
    const Case cases[] = {
        {"everything fits in one column", {30, 60}, {20, 40, 60}, {true, false, true},
         "K1 0-60 (10,114) 377x60 | M1 0-60 (10,212) 377x60 | H 0@190"},
        {"tall kuns and many meanings: meanings on the right under their heading, cut to whole lines",
         steps(50, 12), steps(25, 30), meaningLinesFrom(1, 3, 30),
         "K1 0-600 (10,114) 377x450 | M1 0-750 (418,32) 377x550 | H 418@10"},
        {"tall kuns over two columns, the meanings under the second, bottoms aligned", steps(50, 12), steps(25, 4),
         meaningLinesFrom(1, 2, 4),
         "K1 0-450 (10,114) 377x450 | K2 450-600 (429,266) 377x150 | M1 0-100 (429,460) 377x100 | H 429@438 | P "
         "413,114,450"},
        {"kuns almost the column's height: meanings on the right from 136", {420}, steps(25, 10),
         meaningLinesFrom(1, 5, 10), "K1 0-420 (10,114) 377x420 | M1 0-250 (418,136) 377x250 | H 418@114 | P 394,114,420"},
        {"meanings under the kuns end with a whole meaning, the rest at the top of the second column", {100, 200},
         steps(25, 24), meaningLinesFrom(1, 4, 24),
         "K1 0-200 (10,114) 377x200 | M1 0-200 (10,352) 377x200 | M2 200-600 (418,114) 377x400 | H 0@330 | P "
         "394,114,438"},
        {"every line would fit under the kuns but the last meaning moves on: it opens the second column",
         {100, 200}, steps(25, 10), meaningLinesFrom(1, 4, 10),
         "K1 0-200 (10,114) 377x200 | M1 0-200 (10,352) 377x200 | M2 200-250 (418,114) 377x50 | H 0@330 | P "
         "394,114,438"},
        {"the rest too tall for the second column, its heading in the first: it starts at the frame's top and "
         "scrolls, cut to whole lines",
         {100, 200}, steps(25, 60), meaningLinesFrom(1, 4, 60),
         "K1 0-200 (10,114) 377x200 | M1 0-250 (10,352) 377x250 | M2 250-1500 (418,10) 377x575 | H 0@330 | P "
         "394,10,587"},
        {"not even the first meaning line fits under the kuns: heading at 114, meanings from 136", {400},
         steps(70, 10), meaningLinesFrom(1, 2, 10),
         "K1 0-400 (10,114) 377x400 | M1 hidden | M2 0-700 (418,136) 377x420 | H 418@114 | P 394,114,442"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WideLayout L = ArrangeWideColumns(frame(3, c.kuns, c.meanings, c.lines));
        EXPECT_EQ(describe(L), c.expected);
        EXPECT_EQ(L.SecondColumnX, 418);
    }
    // Larger radical cells keep the second column further off.
    WideColumnInput wide = frame(3, {420}, steps(25, 10), meaningLinesFrom(1, 5, 10));
    wide.CellPitch = 30;
    const WideLayout L = ArrangeWideColumns(wide);
    EXPECT_EQ(L.SecondColumnX, 450);
    ASSERT_FALSE(L.Partitions.isEmpty());
    EXPECT_EQ(L.Partitions[0].X, 410);
}

// Three columns: each column starts a gap right of the widest thing above
// the previous column's cut, never left of a third of the window; a list
// that would not fit right of the third column stays in one scrolling box.
TEST(EntryWideColumns, ThreeColumnsStandFromTheRightEdgesReached) {
    struct Case {
        const char* name;
        int formWidth;
        QList<int> kuns, meanings;
        QList<bool> lines;
        int reach;
        const char* expected;
        int second, third;
    };
    const Case cases[] = {
        {"meanings over three columns", 1210, {}, steps(25, 60), meaningLinesFrom(1, 5, 60), 300,
         "K1 0-0 (10,114) 0x0 | M1 0-425 (10,152) 300x425 | M2 425-975 (410,30) 320x550 | M3 975-1500 (810,30) "
         "300x525 | H 0@130 | P 357,114,565 | P 767,10,565",
         410, 810},
        {"a cut one line after a meaning's start ends the column before that meaning", 1210, {}, steps(25, 60),
         meaningLinesFrom(2, 5, 60), 300,
         "K1 0-0 (10,114) 0x0 | M1 0-400 (10,152) 300x400 | M2 400-950 (410,30) 320x550 | M3 950-1500 (810,30) "
         "300x550 | H 0@130 | P 357,114,565 | P 767,10,565",
         410, 810},
        {"the rest does not fit right of the third column: one wide box that scrolls", 900, {}, steps(25, 60),
         meaningLinesFrom(1, 5, 60), 300,
         "K1 0-0 (10,114) 0x0 | M1 0-425 (10,152) 300x425 | M2 425-1500 (387,30) 330x550 | H 0@130 | P 345,30,545",
         387, 764},
        {"tall kuns and a long wide list side by side", 1000, steps(50, 14), steps(25, 30), meaningLinesFrom(1, 3, 30),
         370, "K1 0-700 (10,114) 390x450 | M1 0-750 (450,32) 390x550 | H 450@10", 450, 764},
        {"kuns over two columns, the meanings under the second", 1210, steps(50, 12), steps(25, 4),
         meaningLinesFrom(1, 2, 4), 300,
         "K1 0-450 (10,114) 300x450 | K2 450-600 (410,30) 300x150 | M1 0-100 (410,218) 300x100 | H 410@196", 410,
         810},
        {"a narrow window still leaves the basic width to each column", 300, {30, 60}, {20, 40, 60},
         {true, false, true}, 300, "K1 0-60 (10,114) 300x60 | M1 0-60 (10,212) 300x60 | H 0@190", 387, 764},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WideColumnInput in = frame(4, c.kuns, c.meanings, c.lines);
        in.FormWidth = c.formWidth;
        in.KunReaches = reachesOf(c.kuns, c.reach);
        in.MeaningReaches = reachesOf(c.meanings, c.reach);
        const WideLayout L = ArrangeWideColumns(in);
        EXPECT_EQ(describe(L), c.expected);
        EXPECT_EQ(L.SecondColumnX, c.second);
        EXPECT_EQ(L.ThirdColumnX, c.third);
    }
}

// A wide line above the cut pushes the next column right; one below it
// (shown in the next column) does not.
TEST(EntryWideColumns, OnlyTheLinesAboveTheCutWidenAColumn) {
    WideColumnInput in = frame(4, {}, steps(25, 60), meaningLinesFrom(1, 5, 60));
    in.MeaningReaches = reachesOf(in.MeaningEdges, 300);
    in.MeaningReaches[3].Right = 420;   // line 4, in the first column
    in.MeaningReaches[30].Right = 700;  // line 31, in the second
    const WideLayout L = ArrangeWideColumns(in);
    const WideBox* first = L.box('M', 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width, 420);
    EXPECT_EQ(L.SecondColumnX, 10 + 420 + 23);
    const WideBox* second = L.box('M', 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->X, L.SecondColumnX);
}

// Sub-meanings only say where the first kun column is cut: a kun box that
// has to end above the limit ends at a kun's end, even where a sub-meaning
// starts closer to the limit.
TEST(EntryWideColumns, KunBoxesFittedToTheLimitEndAtAKunsEnd) {
    // Level 3, tall kuns and many meanings side by side. The sixth kun (from
    // 450) has its second sub-meaning below the cut line (460): the first
    // column is cut at its top; its sub-meanings 2 and 3 start at 468 and
    // 490, the box could reach 486.
    WideColumnInput three = frame(3, {100, 200, 300, 400, 450, 900}, steps(25, 30), meaningLinesFrom(1, 3, 30));
    three.KunSubMeanings = {{}, {}, {}, {}, {}, {{450, 0}, {468, 467}, {490, 489}}};
    const WideLayout L3 = ArrangeWideColumns(three);
    const WideBox* k = L3.box('K', 1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(L3.box('K', 2), nullptr);
    EXPECT_EQ(k->Height, 450);
    EXPECT_EQ(k->To, 900) << "the box scrolls through every kun";

    // Level 4, the kuns over two columns, the second too tall for the
    // meanings under it: it ends at the last kun end above the limit (550
    // into it), not at the sub-meaning starting 10 below that.
    QList<int> kuns = steps(50, 22);
    WideColumnInput four = frame(4, kuns, {20, 40}, {true, true});
    four.KunSubMeanings.resize(kuns.size());
    four.KunSubMeanings[19] = {{1000, 0}, {1012, 1010}, {1030, 1028}};  // the kun from 1000 to 1050
    const WideLayout L4 = ArrangeWideColumns(four);
    const WideBox* k1 = L4.box('K', 1);
    const WideBox* k2 = L4.box('K', 2);
    ASSERT_NE(k1, nullptr);
    ASSERT_NE(k2, nullptr);
    EXPECT_EQ(k1->To, 450);
    EXPECT_EQ(k2->From, 450);
    EXPECT_EQ(k2->Height, 550);
    const WideBox* m = L4.box('M', 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->X, L4.ThirdColumnX);
}

// Two kun columns with all meanings under the second: its bottom lines up
// with the first column's, unless that lifts the second kun box over the
// frame's top.
TEST(EntryWideColumns, TheSecondColumnEndsWithTheFirstOnlyWhenItsKunsStayInTheFrame) {
    struct Case {
        const char* name;
        QList<int> meanings;
        const char* expected;
    };
    // The fifth kun's second sub-meaning starts below the cut line: the
    // first column ends at 400, far above the limit.
    const Case cases[] = {
        {"short meanings: bottoms aligned", {50, 100},
         "K1 0-400 (10,114) 377x400 | K2 400-700 (429,66) 377x300 | M1 0-100 (429,410) 377x100 | H 429@388 | P "
         "413,66,448"},
        {"taller meanings: aligned, the kun box would start at 6; it stays at 10 and the meanings end on the limit",
         {80, 160},
         "K1 0-400 (10,114) 377x400 | K2 400-700 (429,10) 377x300 | M1 0-160 (429,441) 377x160 | H 418@419 | P "
         "413,10,586"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WideColumnInput in = frame(3, {100, 200, 300, 400, 700}, c.meanings, {true, true});
        in.KunSubMeanings = {{}, {}, {}, {}, {{403, 0}, {480, 477}}};
        const WideLayout L = ArrangeWideColumns(in);
        EXPECT_EQ(describe(L), c.expected);
        for (const WideBox& b : L.Boxes) EXPECT_GE(b.Y, 10) << b.Section << b.Index;
    }
}

// Names go 16 under the meanings of that second column. The column is
// lowered only as far as leaves them their room: lowered all the way, the
// box would then be cut for the names and scroll under blank room. Names
// too tall even for the column at its top leave it there.
TEST(EntryWideColumns, TheSecondColumnLowersOnlyAsFarAsTheNamesUnderItFit) {
    struct Case {
        const char* name;
        int names;
        bool lowered;    // the second column stands lower than at its top
        bool namesFit;   // the names fit whole under the meanings
    };
    const Case cases[] = {
        {"no names: aligned with the first column", 0, true, true},
        {"short names fit under the aligned box", 60, true, true},
        {"taller names: lowered less, they fit", 100, true, true},
        {"names that fit only under a column at its top: its kuns stay at the top", 140, false, true},
        {"names too tall for the column: it stays at its top", 200, false, false},
    };
    WideColumnInput in = frame(3, {100, 200, 300, 400, 700}, {50, 100}, {true, true});
    in.KunSubMeanings = {{}, {}, {}, {}, {{403, 0}, {480, 477}}};
    in.NamesHeight = 0;
    const WideLayout top = [&] {
        WideColumnInput tall = in;
        tall.NamesHeight = 1000;
        return ArrangeWideColumns(tall);
    }();
    const WideBox* k1 = top.box('K', 1);
    const WideBox* k2Top = top.box('K', 2);
    ASSERT_NE(k1, nullptr);
    ASSERT_NE(k2Top, nullptr);
    EXPECT_EQ(k2Top->Y, 10) << describe(top);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.NamesHeight = c.names;
        const WideLayout L = ArrangeWideColumns(in);
        SCOPED_TRACE(describe(L));
        const WideBox* k2 = L.box('K', 2);
        const WideBox* m = L.box('M', 1);
        ASSERT_NE(k2, nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Height, m->To - m->From) << "the meanings show whole";
        EXPECT_EQ(k2->Y > 10, c.lowered);
        EXPECT_EQ(m->bottom() + 16 + c.names <= in.Limit, c.namesFit);
        // Never lower than the first column's end.
        EXPECT_LE(m->bottom(), k1->bottom());
        EXPECT_GE(k2->Y, 10);
    }
    // A short second kun box: aligned all the way, the column leaves blank
    // room at its top that holds the names whole, and it stays aligned.
    WideColumnInput shortKuns = frame(3, {100, 200, 300, 400, 520}, {50, 100}, {true, true});
    shortKuns.KunSubMeanings = {{}, {}, {}, {}, {{403, 0}, {480, 477}}};
    shortKuns.NamesHeight = 100;
    const WideLayout L = ArrangeWideColumns(shortKuns);
    SCOPED_TRACE(describe(L));
    const WideBox* ka = L.box('K', 1);
    const WideBox* kb = L.box('K', 2);
    const WideBox* m = L.box('M', 1);
    ASSERT_NE(ka, nullptr);
    ASSERT_NE(kb, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->bottom() + 16 + shortKuns.NamesHeight, shortKuns.Limit) << "the names do not fit under it";
    EXPECT_EQ(m->bottom(), ka->bottom() - 4) << "the column ends where the first does";
    EXPECT_GE(kb->Y - 16 - 114, shortKuns.NamesHeight) << "the top of the column holds the names";
}

// Three columns, two of them kuns: when not one meaning line fits under the
// second kun column, the meanings start the third, and their heading goes
// with them.
TEST(EntryWideColumns, AHeadingMovedOnGoesToTheColumnOfItsMeanings) {
    WideColumnInput in = frame(4, steps(50, 18), steps(70, 10), meaningLinesFrom(1, 2, 10));
    const WideLayout L = ArrangeWideColumns(in);
    const WideBox* k2 = L.box('K', 2);
    const WideBox* m1 = L.box('M', 1);
    const WideBox* m2 = L.box('M', 2);
    ASSERT_NE(k2, nullptr);
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    EXPECT_TRUE(m1->Hidden);
    EXPECT_EQ(m2->X, L.ThirdColumnX);
    EXPECT_EQ(L.HeadingLeft, m2->X);
    EXPECT_EQ(m2->Y, L.HeadingTop + in.HeadingHeight);
}

// A second kun column that goes on inside the first kun opens with that
// kun's header rows; inside a later kun it starts at the cut alone. Kuns
// taller than the column with no cut at all stay in one column on the left
// and scroll, the meanings on the right: a second kun box would repeat rows.
TEST(EntryWideColumns, TheSecondKunColumnOpensWithTheFirstKunsHeaderOnlyInsideIt) {
    struct Case {
        const char* name;
        int level;
        QList<int> kuns;
        QList<QList<KunSubMeaning>> subs;
        int cut;   // where the second kun column starts; 0: no second kun column
        int head;  // header rows shown above it
    };
    // The cut line is 460; the first kun's header ends at 25.
    const Case cases[] = {
        {"level 3, cut before the first kun's third sub-meaning", 3, {600, 650},
         {{{3, 0}, {300, 298}, {420, 418}, {470, 468}}, {}}, 418, 25},
        {"level 4, the same kuns", 4, {600, 650}, {{{3, 0}, {300, 298}, {420, 418}, {470, 468}}, {}}, 418, 25},
        {"level 3, cut inside the second kun: no header repeated", 3, {100, 600, 650},
         {{}, {{103, 0}, {300, 298}, {420, 418}, {470, 468}}, {}}, 418, 0},
        {"level 3, the only kun, no sub-meanings: one kun column", 3, {700}, {}, 0, 0},
        {"level 3, the only kun, its second sub-meaning below the line: one kun column", 3, {700},
         {{{3, 0}, {480, 478}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WideColumnInput in = frame(c.level, c.kuns, {20, 40}, {true, true});
        in.KunSubMeanings = c.subs;
        in.FirstKunHeader = 25;
        const WideLayout L = ArrangeWideColumns(in);
        const WideBox* k1 = L.box('K', 1);
        const WideBox* k2 = L.box('K', 2);
        const WideBox* m1 = L.box('M', 1);
        ASSERT_NE(k1, nullptr);
        ASSERT_NE(m1, nullptr);
        const int picture = c.kuns.last();
        if (c.cut == 0) {
            EXPECT_EQ(k2, nullptr);
            EXPECT_EQ(k1->To, picture) << "the box scrolls through the whole kun";
            EXPECT_LE(k1->bottom(), in.Limit);
            EXPECT_GT(m1->X, k1->right()) << "the meanings stand right of the kuns, not over them";
            continue;
        }
        ASSERT_NE(k2, nullptr);
        EXPECT_EQ(k1->To, c.cut);
        EXPECT_EQ(k2->From, c.cut);
        EXPECT_EQ(k2->HeadRows, c.head);
        EXPECT_EQ(k2->Height, c.head + picture - c.cut) << "the header and every row from the cut";
        EXPECT_GE(m1->Y, k2->bottom()) << "the meanings under the second kun column";
    }
}

// Two kun columns and meanings too long to stand under the second: the
// meanings go to the third column, and what does not fit there scrolls in
// that one box; no box is laid over another.
TEST(EntryWideColumns, MeaningsInTheThirdColumnBesideTwoKunColumnsOverlapNothing) {
    const struct {
        int kuns;   // 50 high each: 18 take two columns, 22 fill the second
        int lines;
        int reach;  // how far right the meaning lines reach
    } cases[] = {{18, 12, 300}, {18, 40, 300}, {18, 40, 100}, {22, 12, 100}, {22, 40, 100}, {22, 80, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kuns) + " kuns, " + std::to_string(c.lines) + " lines reaching " +
                     std::to_string(c.reach));
        WideColumnInput in = frame(4, steps(50, c.kuns), steps(30, c.lines), meaningLinesFrom(1, 2, c.lines));
        in.MeaningReaches = reachesOf(in.MeaningEdges, c.reach);
        const WideLayout L = ArrangeWideColumns(in);
        SCOPED_TRACE(describe(L));
        ASSERT_NE(L.box('K', 2), nullptr);
        const WideBox* m1 = L.box('M', 1);
        ASSERT_NE(m1, nullptr);
        for (const WideBox& a : L.Boxes)
            for (const WideBox& b : L.Boxes)
                if (&a != &b && !a.Hidden && !b.Hidden) {
                    EXPECT_FALSE(QRect(a.X, a.Y, a.Width, a.Height).intersects(QRect(b.X, b.Y, b.Width, b.Height)))
                        << a.Section << a.Index << " over " << b.Section << b.Index;
                }
        // Every meaning line can be reached in some box.
        int shownTo = 0;
        for (const WideBox& b : L.Boxes)
            if (b.Section == 'M' && !b.Hidden) shownTo = std::max(shownTo, b.To);
        EXPECT_EQ(shownTo, in.MeaningEdges.last());
    }
}

// A line between columns starts under the variant forms beside the big
// kanji that reach over it (辨's fourth form stood on the line when the
// first column was narrow); its foot stays where it was, and a line clear
// of them is left alone.
TEST(EntryWideColumns, ALineBetweenColumnsStartsUnderTheLinksItWouldCross) {
    struct Line {
        int X = 0, Top = 0, Height = 0;
    };
    const QRect form(380, 20, 49, 49), caption(370, 70, 80, 16);
    const struct {
        const char* what;
        Line line;
        QList<QRect> items;
        int top, height;
    } cases[] = {
        {"clear of every item", {300, 10, 500}, {form, caption}, 10, 500},
        {"through a form and its caption: under the caption", {400, 10, 500}, {form, caption}, 90, 420},
        {"the caption listed first", {400, 10, 500}, {caption, form}, 90, 420},
        {"2 right of a form's edge still meets it", {430, 10, 500}, {form}, 73, 437},
        {"3 right of it is clear", {432, 10, 500}, {form}, 10, 500},
        {"the pair's second line (X + 2) 2 left of it meets it", {376, 10, 500}, {form}, 73, 437},
        {"starting under the items", {400, 120, 300}, {form, caption}, 120, 300},
        {"an item past its foot", {400, 10, 5}, {form}, 10, 5},
        {"a line not set stays unset", {400, 10, 0}, {form}, 10, 0},
        {"an item wholly over it: nothing left", {400, 30, 30}, {QRect(380, 10, 49, 100)}, 114, 0},
    };
    for (const auto& c : cases) {
        QList<Line> lines{c.line, Line{620, 10, 500}};
        KeepLinesOffItems(lines, c.items);
        EXPECT_EQ(lines[0].Top, c.top) << c.what;
        EXPECT_EQ(lines[0].Height, c.height) << c.what;
        EXPECT_EQ(lines[1].Top, 10) << c.what << ": the other line is clear of these items";
        EXPECT_EQ(lines[0].Top + lines[0].Height, std::max(c.line.Top + c.line.Height, lines[0].Top)) << c.what;
    }
}
