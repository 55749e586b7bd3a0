// Where the kun and meaning sections break into columns at fold levels 2, 3
// and 4: one column at level 2, the widened layout at levels 3 and 4 (cuts
// only at recorded edges, the heading at the head of the second column when
// the kuns fill the first, tall kuns beside many meanings).
#include "entry/EntryColumns.h"
#include "entry/EntryWideColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QList<int> steps(int step, int count) {
    QList<int> e;
    for (int i = 1; i <= count; ++i) e << i * step;
    return e;
}

QList<bool> endsEvery(int lines, int count) {
    QList<bool> e;
    for (int i = 0; i < count; ++i) e << ((i + 1) % lines == 0);
    return e;
}

// "K0:0-60@114+60 M0:0-60@212+60" (section, column, rows, top, visible height).
std::string describe(const ColumnLayout& L) {
    std::string s;
    for (const ColumnBox& b : L.Boxes) {
        if (!s.empty()) s += ' ';
        s += b.Section + std::to_string(b.Column) + ':' + std::to_string(b.From) + '-' + std::to_string(b.To) + '@' +
             std::to_string(b.Y) + '+' + std::to_string(b.Height);
    }
    s += " H" + std::to_string(L.HeadingColumn) + '@' + std::to_string(L.HeadingY);
    return s;
}

// Meaning lines (a column may end before them) from the ends of meanings.
QList<bool> linesAfter(const QList<bool>& ends) {
    QList<bool> lines;
    for (qsizetype i = 0; i < ends.size(); ++i) lines << (i == 0 || ends[i - 1]);
    return lines;
}

// Every line reaching x 300 of its picture.
QList<RightReach> reaches(const QList<int>& edges) {
    QList<RightReach> r;
    int top = 0;
    for (int e : edges) {
        r << RightReach{top, 300};
        top = e;
    }
    return r;
}

// The widened entry of the program: a frame 606 high, sections to y 600,
// a basic width of 400 in a frame 1210 wide (second column at 418 at level
// 3; at 410 and 810 at level 4).
WideColumnInput widened(int level, const QList<int>& kuns, const QList<int>& meanings, const QList<bool>& ends) {
    WideColumnInput in;
    in.Level = level;
    in.Limit = 600;
    in.FrameHeight = 606;
    in.FirstTop = 114;
    in.BasicWidth = 400;
    in.FormWidth = 1210;
    in.KunEdges = kuns;
    in.KunReaches = reaches(kuns);
    in.MeaningEdges = meanings;
    in.MeaningLines = linesAfter(ends);
    in.MeaningReaches = reaches(meanings);
    return in;
}

// "K1:0-450@10,114+450 M1:0-100@429,460+100 H429@438 P413,114,450" (box
// rows, place and visible height; the heading's line; each separator).
std::string describe(const WideLayout& L) {
    std::string s;
    for (const WideBox& b : L.Boxes) {
        if (b.Section == 'K' && b.To <= b.From) continue;  // no kuns: the frame shows no kun box
        if (!s.empty()) s += ' ';
        s += b.Section + std::to_string(b.Index);
        if (b.Hidden) {
            s += ":hidden";
            continue;
        }
        s += ':' + std::to_string(b.From) + '-' + std::to_string(b.To) + '@' + std::to_string(b.X) + ',' +
             std::to_string(b.Y) + '+' + std::to_string(b.Height);
    }
    if (L.HasHeading) s += " H" + std::to_string(L.HeadingLeft) + '@' + std::to_string(L.HeadingTop);
    for (const WidePartition& p : L.Partitions)
        if (p.Height > 0) s += " P" + std::to_string(p.X) + ',' + std::to_string(p.Top) + ',' + std::to_string(p.Height);
    return s;
}

TEST(EntryColumns, BreaksAtEachFoldLevel) {
    struct Case {
        const char* name;
        int level;
        QList<int> kuns;
        QList<int> meanings;
        QList<bool> ends;
        const char* expected;
    };
    const Case oneColumn[] = {
        {"level 2 shares the room, kuns giving way to the compounds", 2, {100, 200, 300, 400}, steps(25, 20),
         endsEvery(4, 20), "K0:0-400@114+300 M0:0-500@452+125 H0@430"},
        {"level 2 without kuns", 2, {}, steps(25, 4), endsEvery(2, 4), "M0:0-100@152+100 H0@130"},
        {"level 2 without meanings", 2, steps(100, 6), {}, {}, "K0:0-600@114+400 H0@-1"},
    };
    for (const Case& c : oneColumn) {
        SCOPED_TRACE(c.name);
        ColumnInput in;
        in.KunEdges = c.kuns;
        in.MeaningEdges = c.meanings;
        in.MeaningEnds = c.ends;
        const ColumnLayout L = ArrangeColumns(in);
        EXPECT_EQ(describe(L), c.expected);
        EXPECT_EQ(L.Columns, 1);
    }
    // Levels 3 and 4 lay the sections out as the widened entry does.
    const Case widenedCases[] = {
        {"short entry stays in one column", 3, {30, 60}, {20, 40, 60}, {false, true, true},
         "K1:0-60@10,114+60 M1:0-60@10,212+60 H0@190"},
        // The first column ends at the last line that fits: what follows
        // the last whole meaning would not fit one column. The rest is too
        // tall to end on the limit line and has no heading over it: it
        // starts at the frame's top, cut to whole lines, and scrolls.
        {"level 3 meanings under the kuns go on in the second column", 3, {100, 200}, steps(25, 40),
         endsEvery(4, 40), "K1:0-200@10,114+200 M1:0-250@10,352+250 M2:250-1000@418,10+575 H0@330 P394,10,587"},
        {"level 3 heading moves to the second column", 3, {460}, steps(25, 10), endsEvery(5, 10),
         "K1:0-460@10,114+460 M1:0-250@418,136+250 H418@114 P394,114,460"},
        {"level 3 tall kuns with many meanings side by side", 3, steps(50, 12), steps(25, 30), endsEvery(3, 30),
         "K1:0-600@10,114+450 M1:0-750@418,32+550 H418@10"},
        {"level 3 kuns over two columns, meanings under the second", 3, steps(50, 12), steps(25, 4),
         endsEvery(2, 4), "K1:0-450@10,114+450 K2:450-600@429,266+150 M1:0-100@429,460+100 H429@438 P413,114,450"},
        {"level 4 meanings over three columns", 4, {}, steps(25, 60), endsEvery(5, 60),
         "M1:0-425@10,152+425 M2:425-975@410,30+550 M3:975-1500@810,30+525 H0@130 P357,114,565 P767,10,565"},
        // No kuns: the first column still ends at the last line that fits,
        // the rest starts at the frame's top and scrolls.
        {"level 3 without kuns keeps the lines that fit", 3, {}, steps(25, 60), endsEvery(5, 60),
         "M1:0-450@10,152+450 M2:450-1500@418,10+575 H0@130 P394,10,587"},
    };
    for (const Case& c : widenedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(ArrangeWideColumns(widened(c.level, c.kuns, c.meanings, c.ends))), c.expected);
    }
}

// One column keeps room for the names under cut meanings, and a folded
// entry shows its first kuns or meaning lines when not everything fits.
TEST(EntryColumns, OneColumnKeepsRoomForNamesAndFollowsTheFoldedCounts) {
    struct Case {
        const char* name;
        int allowance, visibleKuns, visibleCompounds;
        const char* expected;
    };
    const Case cases[] = {
        {"as before", 0, 100, 100, "K0:0-400@114+300 M0:0-500@452+125 H0@430"},
        {"names keep 120 under the meanings", 120, 100, 100, "K0:0-400@114+300 M0:0-500@452+25 H0@430"},
        {"one kun shown, the rest to the meanings", 0, 1, 100, "K0:0-400@114+100 M0:0-500@252+325 H0@230"},
        {"four meaning lines shown", 0, 100, 5, "K0:0-400@114+300 M0:0-500@452+100 H0@430"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnInput in;
        in.KunEdges = {100, 200, 300, 400};
        in.MeaningEdges = steps(25, 20);
        in.MeaningEnds = endsEvery(4, 20);
        in.NamesAllowance = c.allowance;
        in.VisibleKuns = c.visibleKuns;
        in.VisibleCompounds = c.visibleCompounds;
        EXPECT_EQ(describe(ArrangeColumns(in)), c.expected);
    }
    // Everything fits: the counts change nothing.
    ColumnInput small;
    small.KunEdges = {30, 60};
    small.MeaningEdges = {20, 40, 60};
    small.MeaningEnds = {false, true, true};
    small.VisibleKuns = 1;
    EXPECT_EQ(describe(ArrangeColumns(small)), "K0:0-60@114+60 M0:0-60@212+60 H0@190");
}

// How many kuns and meaning lines one column shows: both grow together,
// kuns three times as tall as the compounds give way, the folded counts
// stop them, all lines taken leave room for more kuns, and the larger side
// gives up lines until they fit.
TEST(EntryColumns, OneColumnChoosesItsKunsAndLines) {
    struct Case {
        const char* name;
        QList<int> kuns, lines;
        int room, allowance, visibleKuns, border, visibleCompounds, meaningHeight;
        int K, J, visibleKunsAfter;
    };
    const Case cases[] = {
        {"kuns over three times the compounds give way", {100, 200, 300, 400}, steps(25, 20), 448, 0, 100, 100, 100,
         500, 3, 5, 3},
        {"the names' allowance takes meaning lines", {100, 200, 300, 400}, steps(25, 20), 448, 120, 100, 100, 100,
         500, 3, 1, 3},
        {"the folded kun count stops the kuns", {100, 200, 300}, steps(25, 20), 448, 0, 2, 100, 100, 500, 2, 9, 2},
        {"the sub-meaning border stops the kuns", {100, 150, 300}, steps(25, 20), 448, 0, 100, 2, 100, 500, 2, 11,
         100},
        {"the folded line count stops the lines", {100, 200, 300, 400}, steps(25, 20), 448, 0, 100, 100, 5, 500, 3,
         5, 3},
        {"all lines taken: more kuns, then a short picture gives up a line", {50, 100, 150, 400}, {25, 50}, 300, 0, 1,
         100, 100, 50, 3, 1, 1},
        {"all lines taken: more kuns, then the tall last kun goes", {50, 100, 150, 400}, {25, 50}, 300, 0, 1, 100,
         100, 200, 3, 2, 1},
        {"a short kun before the last: lines give way", {20, 600}, steps(25, 20), 448, 0, 100, 100, 100, 500, 2, 0,
         100},
        {"everything fits", {30, 60}, {20, 40, 60}, 448, 0, 100, 100, 100, 60, 2, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownCounts got = ChooseShownCounts(c.kuns, c.lines, c.room, c.allowance, c.visibleKuns, c.border,
                                                  c.visibleCompounds, c.meaningHeight);
        EXPECT_EQ(got.Kuns, c.K);
        EXPECT_EQ(got.Lines, c.J);
        EXPECT_EQ(got.VisibleKuns, c.visibleKunsAfter);
    }
}

// One column with the small glyphs: a meaning box that shows less than
// 1/1.2 of its picture grows by 22 when there is room, the kun box moving
// up 2; a tall next line is shown as far as the frame allows unless names
// or readings stand in the way.
TEST(EntryColumns, OneColumnGrowsAShortMeaningBox) {
    struct Case {
        const char* name;
        bool smallGlyphs, names;
        QList<int> kuns, lines;
        const char* expected;
    };
    const Case cases[] = {
        {"grows with the small glyphs", true, false, {105, 205, 305, 405}, steps(25, 20),
         "K0:0-405@112+305 M0:0-500@453+147 H0@431"},
        {"stays with the larger ones", false, false, {105, 205, 305, 405}, steps(25, 20),
         "K0:0-405@114+305 M0:0-500@457+125 H0@435"},
        {"a tall next line shown to the frame", false, false, {100, 200}, {25, 50, 75, 100, 400},
         "K0:0-200@114+100 M0:0-400@252+346 H0@230"},
        {"not with names", false, true, {100, 200}, {25, 50, 75, 100, 400}, "K0:0-200@114+100 M0:0-400@252+100 H0@230"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnInput in;
        in.KunEdges = c.kuns;
        in.MeaningEdges = c.lines;
        in.MeaningEnds = endsEvery(1, int(c.lines.size()));
        in.SmallGlyphs = c.smallGlyphs;
        in.HasNames = c.names;
        EXPECT_EQ(describe(ArrangeColumns(in)), c.expected);
    }
}

// The heading's line stands the section gap under the kun box, or under
// the header when there are no kuns (as under an empty kun box); a nominal
// meaning raises it in the first column only.
TEST(EntryColumns, HeadingLineFollowsTheKunBox) {
    struct Case {
        const char* name;
        int level;
        QList<int> kuns;
        int upShift;
        const char* expected;
    };
    const Case cases[] = {
        {"under the kuns", 2, {30, 60}, 0, "K0:0-60@114+60 M0:0-100@212+100 H0@190"},
        {"under the header without kuns", 2, {}, 0, "M0:0-100@152+100 H0@130"},
        {"raised under the kuns", 2, {30, 60}, 32, "K0:0-60@114+60 M0:0-100@180+100 H0@158"},
        {"raised under the header", 3, {}, 32, "M1:0-100@10,120+100 H0@98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.level >= 3) {
            WideColumnInput in = widened(c.level, c.kuns, steps(25, 4), endsEvery(2, 4));
            in.UpShift = c.upShift;
            EXPECT_EQ(describe(ArrangeWideColumns(in)), c.expected);
            continue;
        }
        ColumnInput in;
        in.KunEdges = c.kuns;
        in.MeaningEdges = steps(25, 4);
        in.MeaningEnds = endsEvery(2, 4);
        in.UpShift = c.upShift;
        EXPECT_EQ(describe(ArrangeColumns(in)), c.expected);
    }
}

// Whatever the edges, every row of both sections is in exactly one box, the
// boxes of a section follow each other, only the last box of a section
// scrolls, and no box passes the limit: one column within it, the widened
// entry's columns within the 12 rows a last line may pass it by (the frame
// cuts a box at its own bottom), all inside the frame's width.
TEST(EntryColumns, BoxesCoverEachSectionOnceWithinTheLimit) {
    for (int level = 2; level <= 4; ++level)
        for (int kunStep : {0, 30, 90, 170})
            for (int kuns : {1, 3, 9})
                for (int lines : {1, 7, 33, 120}) {
                    const QList<int> kunEdges = kunStep ? steps(kunStep, kuns) : QList<int>{};
                    const QList<int> meaningEdges = steps(23, lines);
                    // Section, rows, top, visible height of every box shown.
                    struct Shown {
                        char section;
                        int from, to, y, height, x, width;
                    };
                    QList<Shown> shown;
                    int bound = 0, formWidth = 0;
                    std::string trace;
                    if (level == 2) {
                        ColumnInput in;
                        in.KunEdges = kunEdges;
                        in.MeaningEdges = meaningEdges;
                        in.MeaningEnds = endsEvery(3, lines);
                        const ColumnLayout L = ArrangeColumns(in);
                        for (const ColumnBox& b : L.Boxes) {
                            EXPECT_EQ(b.Column, 0);
                            shown << Shown{b.Section, b.From, b.To, b.Y, b.Height, 10, 0};
                        }
                        bound = in.Limit;
                        trace = describe(L);
                    } else {
                        const WideColumnInput in = widened(level, kunEdges, meaningEdges, endsEvery(3, lines));
                        const WideLayout L = ArrangeWideColumns(in);
                        for (const WideBox& b : L.Boxes)
                            if (!b.Hidden && b.To > b.From) shown << Shown{b.Section, b.From, b.To, b.Y, b.Height - b.HeadRows, b.X, b.Width};
                        bound = in.Limit + 12;
                        formWidth = in.FormWidth;
                        trace = describe(L);
                    }
                    SCOPED_TRACE("level " + std::to_string(level) + ": " + trace);
                    for (char section : {'K', 'M'}) {
                        const QList<int>& edges = section == 'K' ? kunEdges : meaningEdges;
                        int next = 0;
                        QList<Shown> mine;
                        for (const Shown& b : shown)
                            if (b.section == section) mine << b;
                        for (int i = 0; i < mine.size(); ++i) {
                            const Shown& b = mine[i];
                            EXPECT_EQ(b.from, next);
                            EXPECT_TRUE(edges.contains(b.to));
                            if (i + 1 < mine.size()) {
                                EXPECT_GE(b.height, b.to - b.from) << "only the last box scrolls";
                            }
                            EXPECT_GE(b.y, 0);
                            EXPECT_LE(b.y + b.height, bound);
                            if (formWidth > 0) {
                                EXPECT_LE(b.x + b.width, formWidth);
                            }
                            next = b.to;
                        }
                        EXPECT_EQ(next, edges.isEmpty() ? 0 : edges.last());
                    }
                }
}

// A scrolling kun box ends at any line, not only where a whole kun ends: a
// short first kun before a tall one must not leave a box one line high. One
// column ends at a line; the widened entry ends the first kun column at the
// last numbered sub-meaning of the tall kun that starts above the kuns'
// height limit (146 above the frame's bottom), and there the box scrolls.
TEST(EntryColumns, ScrollingKunBoxEndsAtALine) {
    {
        SCOPED_TRACE("level 2 over many meanings");
        ColumnInput in;
        in.Limit = 600;
        in.KunEdges = {20, 600};  // one short kun, then one of many lines
        in.KunLineEdges = steps(20, 30);
        in.MeaningEdges = steps(25, 20);
        in.MeaningEnds = endsEvery(4, 20);
        EXPECT_EQ(describe(ArrangeColumns(in)), "K0:0-600@114+220 M0:0-500@372+225 H0@350");
    }
    {
        SCOPED_TRACE("level 3 beside many meanings");
        WideColumnInput in = widened(3, {20, 600}, steps(25, 40), endsEvery(4, 40));
        // The tall kun numbers a sub-meaning on every line from row 20.
        QList<KunSubMeaning> subs;
        for (int top = 22; top < 600; top = top == 22 ? 40 : top + 20) subs << KunSubMeaning{top, subs.isEmpty() ? 0 : top - 2};
        in.KunSubMeanings = {{}, subs};
        EXPECT_EQ(describe(ArrangeWideColumns(in)), "K1:0-600@10,114+458 M1:0-1000@418,32+550 H418@10");
    }
}

// A box that scrolls takes its room when whole lines would fill little of
// it: a tall second line (a compound over several rows) must not leave one
// line over blank room. Lines that fill most of the room still end it.
TEST(EntryColumns, ScrollingBoxFillsItsRoomPastATallLine) {
    struct Case {
        const char* name;
        QList<int> kuns;
        QList<int> meanings;
        const char* expected;
    };
    const Case cases[] = {
        {"meanings past a tall second line", {}, {22, 112, 134}, "M0:0-134@152+82 H0@130"},
        {"meanings whose lines fill most of the room", {}, {22, 44, 66, 90, 134}, "M0:0-134@152+66 H0@130"},
        {"kuns past a tall second kun", {22, 130, 134}, {}, "K0:0-134@114+122 H0@-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnInput in;
        in.Limit = 236;
        in.KunEdges = c.kuns;
        in.MeaningEdges = c.meanings;
        for (qsizetype i = 0; i < c.meanings.size(); ++i) in.MeaningEnds << true;
        EXPECT_EQ(describe(ArrangeColumns(in)), c.expected);
    }
}

// The lowest y of the sections: the frame's bottom less what the header
// takes past its design (kanji panel bottom 80, heading 18, first On label
// 25), never under the frame's bottom.
TEST(EntryColumns, LimitFollowsTheHeader) {
    struct Case {
        const char* name;
        int frame, panelBottom, heading, on;
        double workScale;
        int limit;
    };
    const Case cases[] = {
        {"the designed header", 600, 80, 18, 25, 1.0, 593},
        {"a lower panel, a shorter heading and On line", 600, 83, 14, 20, 1.0, 599},
        {"larger fonts take their growth", 500, 97, 22, 28, 1.0, 469},
        {"a half is rounded to the even neighbour", 600, 89, 18, 25, 1.25, 592},
        {"work scale 2 stops a pixel above the frame's bottom", 600, 80, 18, 25, 2.0, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SectionsLimit(c.frame, c.panelBottom, c.heading, c.on, c.workScale), c.limit);
    }
}

// One column chooses its kuns and lines in the limit less 147 (the header
// and the heading), less a reading group under the heading and 6: the kuns
// give way to it, and the meanings under it still show whole.
TEST(EntryColumns, ReadingsUnderTheHeadingTakeTheirRoom) {
    struct Case {
        const char* name;
        bool readings;
        const char* expected;
    };
    const Case cases[] = {
        {"no reading group", false, "K0:0-400@114+340 M0:0-100@487+100 H0@469"},
        {"a reading group 20 high", true, "K0:0-400@114+320 M0:0-100@487+100 H0@449"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnInput in;
        in.Limit = 600;
        in.SectionGap = 15;
        in.HeadingHeight = 18 + (c.readings ? 20 : 0);
        in.ReadingsUnderHeading = c.readings;
        in.ReadingsHeight = 20;
        in.KunEdges = steps(20, 20);
        in.MeaningEdges = steps(25, 4);
        in.MeaningEnds = endsEvery(1, 4);
        EXPECT_EQ(ShownRoom(in), c.readings ? 427 : 453);
        EXPECT_EQ(describe(ArrangeColumns(in)), c.expected);
    }
}

// A meaning box a pixel short of its rows, or taller than they are, shows
// exactly its rows; other boxes keep their heights.
TEST(EntryColumns, MeaningBoxesWithinAPixelShowTheirRows) {
    struct Case {
        const char* name;
        char section;
        bool hidden;
        int from, to, height, expected;
    };
    const Case cases[] = {
        {"one pixel short", 'M', false, 0, 200, 199, 200},
        {"one pixel short in a continued column", 'M', false, 300, 500, 199, 200},
        {"two pixels short: it scrolls", 'M', false, 0, 200, 198, 198},
        {"taller than its rows", 'M', false, 0, 200, 230, 200},
        {"a kun box is left alone", 'K', false, 0, 200, 199, 199},
        {"a hidden box is left alone", 'M', true, 0, 200, 199, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnBox b;
        b.Section = c.section;
        b.Hidden = c.hidden;
        b.From = c.from;
        b.To = c.to;
        b.Height = c.height;
        QList<ColumnBox> boxes{b};
        FitMeaningBoxesToTheirRows(boxes);
        EXPECT_EQ(boxes[0].Height, c.expected);
    }
}

}  // namespace
