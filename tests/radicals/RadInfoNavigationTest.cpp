// The radical frame's history and the cells its arrows lead to.
#include "radicals/RadInfoNavigation.h"

#include <gtest/gtest.h>

using namespace radinfo;

// Checks the page history and the arrow targets of the radical frame without a window or database.
// History is driven through push, back and forward, whose results are null when there is nowhere
// to go. The arrow tests compare cell tags, numbers that pack a column and a row.
TEST(RadInfoHistory, BackThenANewPageDropsTheForwardEntries) {
    History h;
    EXPECT_FALSE(h.canGoBack());
    EXPECT_EQ(h.back(), nullptr);
    h.push({1, 1, 100, {}});
    h.push({1, 2, 200, {}});
    h.push({1, 3, 300, {}});
    // Two steps back from 300 pass 200 and reach 100, the oldest entry.
    ASSERT_NE(h.back(), nullptr);
    const HistoryEntry* e = h.back();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->C, 100);
    EXPECT_FALSE(h.canGoBack());
    EXPECT_TRUE(h.canGoForward());
    // Pushing while standing on 100 discards 200 and 300, so 100 and 400 remain.
    h.push({2, 5, 400, {}});
    EXPECT_EQ(h.size(), 2);
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.forward(), nullptr);
    EXPECT_EQ(h.back()->C, 100);
    EXPECT_EQ(h.forward()->C, 400);
}

TEST(RadInfoHistory, TheSameRadicalTwiceIsOneEntry) {
    History h;
    h.push({1, 1, 100, {}});
    h.push({1, 1, 100, {}});
    EXPECT_EQ(h.size(), 1);
    // A radical not in the table keeps its string and strokes for going back.
    h.push({0, 7, 555, QStringLiteral("08123x")});
    // Radical 100 was pushed before, but the current entry is now 555, so this adds a new entry
    // and back returns 555.
    h.push({1, 1, 100, {}});
    const HistoryEntry* e = h.back();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->H, 0);
    EXPECT_EQ(e->V, 7);
    EXPECT_EQ(e->S, QStringLiteral("08123x"));
}

TEST(RadInfoArrows, NeighboursAndDisabledArrows) {
    struct Case {
        int H, V;
        Arrow arrow;
        bool enabled;
        int tag;  // 0: not checked
    };
    const Case cases[] = {
        {3, 76, Up, true, 377},  {3, 76, Down, true, 375}, {3, 76, Right, true, 372}, {1, 25, Down, false, 0},
        {7, 66, Right, true, 587}, {1, 5, Left, false, 0},  {10, 5, Right, false, 0},   {2, 10, Left, true, 110},
        {2, 10, Right, true, 310}, {5, 1, Up, false, 0},    {4, 74, Down, true, 479},   {4, 74, Right, true, 489},
        {4, 90, Left, true, 579}, {5, 86, Left, true, 667}, {5, 83, Right, true, 493},  {6, 69, Right, true, 675},
        {3, 70, Left, true, 378}, {8, 50, Down, false, 0},  {5, 80, Left, true, 572},   {6, 75, Left, true, 669},
    };
    for (const Case& c : cases) {
        const ArrowTargets a = AssignArrowTags(c.H, c.V);
        EXPECT_EQ(a.enabled[c.arrow], c.enabled) << c.H << "/" << c.V << " arrow " << c.arrow;
        // A disabled arrow leads nowhere, so its cases carry tag 0 and just the enabled flag is
        // compared.
        if (c.tag) {
            EXPECT_EQ(a.tag[c.arrow], c.tag) << c.H << "/" << c.V << " arrow " << c.arrow;
        }
    }
}

// A tag is column times 100 plus row: 1031 is column 10, row 31. A tag below 100 is a row in
// column 4, so 12 gives 4/12.
TEST(RadInfoArrows, CellTags) {
    EXPECT_EQ(DecodeCellTag(570), QPoint(5, 70));
    EXPECT_EQ(DecodeCellTag(12), QPoint(4, 12));
    EXPECT_EQ(DecodeCellTag(1031), QPoint(10, 31));
}
