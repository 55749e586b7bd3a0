// The rules that tie the side panels, the extra entries and the entry's
// width together, as tables.
#include "data/ProgramState.h"
#include "mainwindow/PanelRules.h"

#include <gtest/gtest.h>

using namespace panelrules;

namespace {

// Rows pass both halves of the state through Remember. With three panels the previous pair resets
// to -1, -1. With fewer, the pair open before moves there, so {0, -1} becomes previous {0, -1},
// but a pair with nothing open leaves the old previous values, 7 and 7, in place.
TEST(PanelRules, OpenFramesAreRememberedForLOandRO) {
    const struct {
        const char* name;
        PanelTabs before;
        int panelsN;
        // In order: left container shown, left button pressed, right shown, right pressed, and the
        // Kanji flag. A hidden container gives -1 whatever is pressed; a shown one with -1 pressed
        // keeps its value. The Kanji flag gives 4 on the right even though that container is
        // hidden.
        BarState bars;
        PanelTabs after;
    } cases[] = {
        {"three panels: both sides, no previous pair kept", {4, 0, -1, -1}, 3, {true, 1, true, 2, false}, {1, 2, -1, -1}},
        {"hidden containers", {1, 2, -1, -1}, 3, {false, 1, false, 2, false}, {-1, -1, -1, -1}},
        {"nothing pressed keeps the value", {3, 1, -1, -1}, 3, {true, -1, true, -1, false}, {3, 1, -1, -1}},
        {"two panels keep the pair before", {0, -1, 9, 9}, 2, {false, -1, true, 3, false}, {-1, 3, 0, -1}},
        {"two panels, nothing open before: no previous pair", {-1, -1, 7, 7}, 2, {true, 2, false, -1, false}, {2, -1, 7, 7}},
        {"one panel: Kanji pressed", {-1, 0, 0, 0}, 1, {false, -1, false, 0, true}, {-1, 4, -1, 0}},
    };
    for (const auto& c : cases) {
        // Remember changes its argument in place, so each row works on a copy of its const
        // starting state.
        PanelTabs t = c.before;
        Remember(t, c.panelsN, c.bars);
        EXPECT_EQ(t.left, c.after.left) << c.name;
        EXPECT_EQ(t.right, c.after.right) << c.name;
        EXPECT_EQ(t.previousLeft, c.after.previousLeft) << c.name;
        EXPECT_EQ(t.previousRight, c.after.previousRight) << c.name;
    }
}

// The previous pair is put on the side opposite the open frame. An open right frame gives {0, -1};
// an open left one alone gives -1 and, on the right, 4 with one panel or 0 with two.
TEST(PanelRules, PreviousPairAtStart) {
    const struct {
        int panelsN, left, right, previousLeft, previousRight;
    } cases[] = {
        {1, -1, 4, 0, -1}, {2, 0, -1, -1, 0}, {1, 2, -1, -1, 4}, {2, -1, 1, 0, -1}, {3, 4, 0, 0, -1},
    };
    for (const auto& c : cases) {
        // The 5s are filler that no row expects back, so a field StartPrevious failed to write
        // would show.
        PanelTabs t{c.left, c.right, 5, 5};
        StartPrevious(t, c.panelsN);
        EXPECT_EQ(t.previousLeft, c.previousLeft) << c.panelsN << " " << c.left << " " << c.right;
        EXPECT_EQ(t.previousRight, c.previousRight) << c.panelsN << " " << c.left << " " << c.right;
    }
}

TEST(PanelRules, EntryFoldsBackBeforeASideFrameOpens) {
    const struct {
        int level;
        bool fromRight, swapped;
        int folded;
    } cases[] = {
        {4, false, false, 2}, {3, false, false, 2}, {2, false, false, 2},  // left frame, left column
        {4, true, false, 3},  {3, true, false, 3},                        // right frame: three columns only
        {4, true, true, 2},   {3, true, true, 2},                         // swapped: right frames on the left
        {4, false, true, 3},  {3, false, true, 3},
    };
    // The result is 2 when fromRight equals swapped, otherwise 3: level 4 from the right unswapped
    // gives 3, swapped gives 2.
    for (const auto& c : cases)
        EXPECT_EQ(FoldedEntryLevel(c.level, c.fromRight, c.swapped), c.folded)
            << c.level << " " << c.fromRight << " " << c.swapped;
}

TEST(PanelRules, WhichExtraEntryARequestReaches) {
    // fromEntry, toEntry, panelsN -> side (0 the main entry)
    const struct {
        // With three panels a request reaches the side it names, unless it comes from that same
        // entry, which gives 0. With two panels, requests for 1 or 2 from the main entry both land
        // on side 2; with one, they stay at 0.
        int from, to, panelsN, side;
    } open[] = {
        {0, 1, 3, 1}, {0, 2, 3, 2}, {1, 1, 3, 0}, {2, 2, 3, 0}, {1, 2, 3, 2}, {2, 1, 3, 1},
        {0, 1, 2, 2}, {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 1, 1, 0}, {0, 2, 1, 0}, {0, 0, 3, 0},
    };
    for (const auto& c : open) EXPECT_EQ(ExtraEntrySide(c.from, c.to, c.panelsN), c.side) << c.from << c.to << c.panelsN;
    // Swapping exchanges 1 and 2 when there are three panels. Two panels give 2 even for entry 1,
    // and one panel gives 0.
    const struct {
        int e, panelsN;
        bool swapped;
        int hidden;
    } hide[] = {{1, 3, false, 1}, {2, 3, false, 2}, {1, 3, true, 2}, {2, 3, true, 1}, {1, 2, false, 2}, {1, 1, false, 0}};
    for (const auto& c : hide) EXPECT_EQ(ExtraEntryToHide(c.e, c.panelsN, c.swapped), c.hidden) << c.e << c.panelsN;
    // Help returns only if it was covered. With three panels that also takes entry 1 unswapped or
    // entry 2 swapped.
    const struct {
        int e;
        bool swapped;
        int panelsN;
        bool covered, returns;
    } help[] = {{1, false, 3, true, true}, {1, true, 3, true, false}, {2, false, 3, true, false},
                {2, true, 3, true, true},  {2, false, 2, true, true}, {1, false, 3, false, false}};
    for (const auto& c : help)
        EXPECT_EQ(HelpReturnsAfterClose(c.e, c.swapped, c.panelsN, c.covered), c.returns) << c.e << c.swapped << c.panelsN;
}

TEST(PanelRules, EntryWidthAndLayoutMode) {
    const struct {
        int level, mode, panelsN, newMode;
    } cases[] = {
        {4, 2, 3, 3}, {4, 4, 3, 3}, {4, 5, 3, 3}, {4, 3, 3, 3}, {3, 4, 3, 3}, {3, 2, 3, 2},
        {3, 5, 2, 4}, {3, 5, 3, 2}, {2, 5, 3, 5}, {4, 4, 2, 4},
    };
    // The label joins the inputs without spaces: 352 is level 3, mode 5, two panels, where mode 4
    // is expected; 353 expects mode 2.
    for (const auto& c : cases)
        EXPECT_EQ(LayoutModeForEntryWidth(c.level, c.mode, c.panelsN), c.newMode) << c.level << c.mode << c.panelsN;
}

// Boxes 1 to 3 need the table and boxes 4 and 5 the dictionary; 0 and the out-of-range 9 give no
// focus.
TEST(PanelRules, StartFocusNeedsItsBoxOnView) {
    const struct {
        int box, mode;
        bool table, dictionary;
        int focus;
    } cases[] = {
        {1, 3, true, true, 1}, {2, 4, true, false, 2}, {3, 6, true, false, 3}, {1, 2, false, true, 0},
        {1, 3, false, true, 0}, {4, 1, false, true, 4}, {5, 3, true, true, 5},
        {5, 4, true, false, 0},  // the word dictionary closed
        {4, 2, true, false, 0}, {0, 3, true, true, 0}, {9, 3, true, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartFocus(c.box, c.mode, c.table, c.dictionary), c.focus) << c.box << " " << c.mode;
}

TEST(PanelRules, RandomlyChosenHeading) {
    EXPECT_TRUE(SaysRandomlyChosen(false, 48, 9));
    // This row and the next pin the limit for size 24: 12 passes and 11 does not, while 9 is
    // enough at 48.
    EXPECT_TRUE(SaysRandomlyChosen(false, 24, 12));
    EXPECT_FALSE(SaysRandomlyChosen(false, 24, 11));
    EXPECT_FALSE(SaysRandomlyChosen(true, 48, 20));
    // The two leading spaces belong to the text in each language, so a changed translation must
    // keep them.
    EXPECT_EQ(RandomlyChosenText(LangEnglish), QStringLiteral("  (randomly chosen)"));
    EXPECT_EQ(RandomlyChosenText(LangRussian), QStringLiteral("  (выбрана случайно)"));
    EXPECT_EQ(RandomlyChosenText(LangItalian), QStringLiteral("  (scelta random)"));
}

}  // namespace
