// The browsing history of an entry and the neighbouring-number buttons.
#include "data/ProgramState.h"
#include "entry/EntryHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using entryhistory::KanjiHistory;

namespace {

// One step of a browsing session: a kanji shown (from anywhere but the
// arrows), or "<" / ">" for the back and forward arrows.
struct Step {
    char op;  // 's' shown, '<' back, '>' forward
    int kanji = 0;
};

struct HistoryCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> row;  // expected Row after the steps, without the empty first element
    int shown;             // the kanji the history points at
    bool back, forward;    // arrows enabled
};

// The arrows follow the main window: a step moves the pointer, the entry
// then shows that kanji, and the showing is not pushed again.
void run(KanjiHistory& h, const Step& s) {
    if (s.op == 's') {
        h.Shown(s.kanji, false);
    } else {
        const int k = s.op == '<' ? h.Back() : h.Forward();
        if (k) h.Shown(k, true);
    }
}

TEST(EntryHistory, BackAndForwardAsATable) {
    const HistoryCase cases[] = {
        {"empty", {}, {}, 0, false, false},
        {"one kanji", {{'s', 10}}, {10}, 10, false, false},
        {"the same kanji twice is kept once", {{'s', 10}, {'s', 10}}, {10}, 10, false, false},
        {"the same kanji again after another is kept", {{'s', 10}, {'s', 20}, {'s', 10}}, {10, 20, 10}, 10, true, false},
        {"three kanji", {{'s', 1}, {'s', 2}, {'s', 3}}, {1, 2, 3}, 3, true, false},
        {"back once", {{'s', 1}, {'s', 2}, {'s', 3}, {'<'}}, {1, 2, 3}, 2, true, true},
        {"back to the start", {{'s', 1}, {'s', 2}, {'s', 3}, {'<'}, {'<'}}, {1, 2, 3}, 1, false, true},
        {"back beyond the start does nothing", {{'s', 1}, {'s', 2}, {'<'}, {'<'}, {'<'}}, {1, 2}, 1, false, true},
        {"back and forward again", {{'s', 1}, {'s', 2}, {'s', 3}, {'<'}, {'<'}, {'>'}}, {1, 2, 3}, 2, true, true},
        {"forward beyond the end does nothing", {{'s', 1}, {'s', 2}, {'<'}, {'>'}, {'>'}}, {1, 2}, 2, true, false},
        {"back, back, then a new kanji drops the forward part",
         {{'s', 1}, {'s', 2}, {'s', 3}, {'<'}, {'<'}, {'s', 9}}, {1, 9}, 9, true, false},
        {"showing the kanji already pointed at keeps the forward part",
         {{'s', 1}, {'s', 2}, {'s', 3}, {'<'}, {'s', 2}}, {1, 2, 3}, 2, true, true},
        {"forward on an empty history", {{'>'}}, {}, 0, false, false},
    };
    for (const HistoryCase& c : cases) {
        KanjiHistory h;
        for (const Step& s : c.steps) run(h, s);
        const std::vector<int> row(h.Row.begin() + 1, h.Row.end());
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(h.Row.value(0), 0) << c.name;
        EXPECT_EQ(h.Current(), c.shown) << c.name;
        EXPECT_EQ(h.CanGoBack(), c.back) << c.name;
        EXPECT_EQ(h.CanGoForward(), c.forward) << c.name;
    }
}

// A pointer left out of range (a history edited from outside) is brought
// back to the last element instead of reading past the array.
TEST(EntryHistory, PointerOutOfRangeIsMended) {
    KanjiHistory h;
    h.Row = {0, 5, 6};
    h.Pointer = 7;
    h.Shown(8, false);
    EXPECT_EQ(h.Row, (QList<int>{0, 5, 6, 8}));
    EXPECT_EQ(h.Pointer, 3);
    h.Row.clear();
    h.Pointer = 0;
    h.Shown(4, false);
    EXPECT_EQ(h.Row, (QList<int>{0, 4}));
}

TEST(EntryHistory, NeighbouringNumbersAndTheirHints) {
    const struct {
        int nomer, previous, next;
        int language;
        const char *previousHint, *nextHint;
    } cases[] = {
        {1, 0, 2, LangEnglish, "", "Entry 2<k>>"},
        {2, 1, 3, LangEnglish, "Entry 1<k><", "Entry 3<k>>"},
        {500, 499, 501, LangRussian, "Статья 499<k><", "Статья 501<k>>"},
        {13107, 13106, 13108, LangItalian, "Voce 13106<k><", "Voce 13108<k>>"},
        {13108, 13107, 0, LangEnglish, "Entry 13107<k><", ""},
        {0, 0, 0, LangEnglish, "", ""},
        {13109, 0, 0, LangEnglish, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entryhistory::PreviousNumber(c.nomer), c.previous) << c.nomer;
        EXPECT_EQ(entryhistory::NextNumber(c.nomer), c.next) << c.nomer;
        EXPECT_EQ(entryhistory::PreviousButtonHint(c.nomer, c.language), QString::fromUtf8(c.previousHint)) << c.nomer;
        EXPECT_EQ(entryhistory::NextButtonHint(c.nomer, c.language), QString::fromUtf8(c.nextHint)) << c.nomer;
    }
}

}  // namespace

namespace {

// The heading fitted to a width: every character one unit wide, so the
// widths below count characters.
TEST(EntryHeadingFit, NumberIsNeverCut) {
    const auto chars = [](const QString& s) { return int(s.size()); };
    const struct {
        const char* heading;
        int width;
        const char* shown;
    } cases[] = {
        {" Entry 1042", 11, " Entry 1042"},                                  // fits
        {" Entry 1042", 10, "1042"},                                         // the word goes, the number stays
        {" Entry 1042", 4, "1042"},
        {" Entry 1042", 3, "\u2026"},                                         // not even the number: no part of it
        {" Entry 1042", 0, ""},
        {" Entry 1042 \u2014 concise", 21, " Entry 1042 \u2014 concise"},
        {" Entry 1042 \u2014 concise", 16, " Entry 1042 \u2014 c\u2026"},    // the rest elided
        {" Entry 1042 \u2014 concise", 13, " Entry 1042\u2026"},             // no blank before the ellipsis
        {" Статья 7 \u2014 сжато", 11, " Статья 7\u2026"},
        {" Voce 13108", 6, "13108"},
        {"Welcome", 4, "Wel\u2026"},                                         // no number: the text elided
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryhistory::FitEntryHeading(QString::fromUtf8(c.heading), c.width, chars), QString::fromUtf8(c.shown))
            << c.heading << " in " << c.width;
}

}  // namespace
