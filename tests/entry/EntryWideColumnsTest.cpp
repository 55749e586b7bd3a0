// The sections of a widened entry: how the kun and meaning boxes stand in
// two columns (fold level 3) or three (level 4), where the columns start from
// the right edges their neighbours reached, where the heading and the lines
// between columns go.
#include "entry/EntryWideColumns.h"

#include <gtest/gtest.h>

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

}  // namespace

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
