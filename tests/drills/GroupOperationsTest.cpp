// Group operations, marks and queries as a table of cases over one small set.

#include "drills/FlashcardGroups.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace drills;

namespace {

// A nonzero `ti` makes the item a word: `Kanji` then holds the word's key and `TI` its row. With
// the default 0 the item is a plain kanji and `value` is its number. The value is 64-bit and
// signed because word keys can be negative, as -77 is below.
DGItem item(qint64 value, int ti = 0) {
    DGItem it;
    it.Kanji = value;
    it.TI = ti;
    return it;
}

// "kanji" holds 1 2 3, "words" two words and kanji 4, "empty" nothing.
GroupSet makeSet() {
    // Every case and query below counts on these exact names, positions and items, so a change
    // here must be carried into the expected strings and indexes.
    GroupSet s;
    s.DG.resize(3);
    s.DG[0].Name = QStringLiteral("kanji");
    s.DG[0].Items = {item(1), item(2), item(3)};
    s.DG[1].Name = QStringLiteral("Words");
    // The capital in the name matters: adding "WORDS" must collide with it although the case
    // differs. The group mixes two words with one kanji, so kanji are present but are not the
    // majority.
    s.DG[1].Items = {item(-77, 10), item(88, 11), item(4)};
    s.DG[2].Name = QStringLiteral("empty");
    return s;
}

// Renders the whole set as one string, so a single comparison covers the order of groups, their
// names, the order of items and their marks. "*" stands before a difficult item and "#" before an
// easy one: kanji 1 2 3 with 2 marked easy gives "kanji:1,#2,3", and a group without items ends at
// its colon. Rows and descriptions are not in the string, so a case cannot notice a change in
// them.
QString names(const GroupSet& s) {
    QStringList l;
    for (const TDG& g : s.DG) {
        QStringList items;
        for (const DGItem& it : g.Items)
            items << (it.Difficult ? QStringLiteral("*") : QString()) + (it.Easy ? QStringLiteral("#") : QString()) +
                         QString::number(it.Kanji);
        l << g.Name + QLatin1Char(':') + items.join(QLatin1Char(','));
    }
    return l.join(QLatin1Char(' '));
}

// Passed to AddKanji as its filter. In the list 3, 5, 150, 6 added to group 0, kanji 150 gets 60
// and is skipped, 3 is there already, and 5 and 6 get 1 and go in, so two are added.
int utility(int k) { return k >= 100 ? 60 : 1; }  // kanji 100 and above: not edited yet

}  // namespace

// Each case applies one operation to a fresh set, then checks the returned figure and the state of
// the whole set. An operation that is refused must therefore also leave the groups as they were.
TEST(GroupOperations, Table) {
    struct Case {
        const char* name;
        // The figure differs from case to case: an index, a count, a bool as 0 or 1, or a
        // GroupError cast to int.
        std::function<int(GroupSet&)> op;  // returns a figure the case checks
        int result;
        QString after;
    };
    // What names() gives for an untouched makeSet(). Since "empty" is the last group and has no
    // items, text appended here reads in two ways: " new:" is a fourth group, while "1" is an item
    // inside "empty".
    const QString start = QStringLiteral("kanji:1,2,3 Words:-77,88,4 empty:");
    const std::vector<Case> cases = {
        {"new group", [](GroupSet& s) { int i = -1; s.Adding(QStringLiteral("new"), {}, &i); return i; }, 3,
         start + QStringLiteral(" new:")},
        {"new group, name taken in other case",
         [](GroupSet& s) { return int(s.Adding(QStringLiteral("WORDS"), {})); }, int(GroupError::DuplicateName), start},
        {"new group, empty name", [](GroupSet& s) { return int(s.Adding(QString(), {})); },
         int(GroupError::EmptyName), start},
        // A name is kept as typed, blanks included.
        {"new group of blanks", [](GroupSet& s) { return int(s.Adding(QStringLiteral("  "), {})); },
         int(GroupError::None), start + QStringLiteral("   :")},
        {"new group keeps its blanks", [](GroupSet& s) { return int(s.Adding(QStringLiteral(" new "), {})); },
         int(GroupError::None), start + QStringLiteral("  new :")},
        // Blanks at a name's end do not make it another name.
        {"new group, taken name with a blank after it",
         [](GroupSet& s) { return int(s.Adding(QStringLiteral("kanji "), {})); }, int(GroupError::DuplicateName), start},
        {"new group, name taken by one with a blank after it",
         [](GroupSet& s) {
             // The rename sets up a stored name with a blank at its end. "Empty" must still
             // collide with it, so the comparison ignores case and the end blank together.
             s.Rename(2, QStringLiteral("empty "), {});
             return int(s.Adding(QStringLiteral("Empty"), {}));
         },
         int(GroupError::DuplicateName), QStringLiteral("kanji:1,2,3 Words:-77,88,4 empty :")},
        {"new group, a bracket is part of the name",
         [](GroupSet& s) { return int(s.Adding(QStringLiteral("kanji [2]"), {})); }, int(GroupError::None),
         start + QStringLiteral(" kanji [2]:")},
        {"rename to blanks", [](GroupSet& s) { return int(s.Rename(2, QStringLiteral(" "), {})); },
         int(GroupError::None), QStringLiteral("kanji:1,2,3 Words:-77,88,4  :")},
        {"rename to nothing", [](GroupSet& s) { return int(s.Rename(2, QString(), {})); }, int(GroupError::EmptyName),
         start},
        {"rename to a taken name is allowed",
         [](GroupSet& s) { return int(s.Rename(2, QStringLiteral("kanji"), {})); }, int(GroupError::None),
         QStringLiteral("kanji:1,2,3 Words:-77,88,4 kanji:")},
        {"move up", [](GroupSet& s) { return int(s.MoveGroupUp(1)); }, 1,
         QStringLiteral("Words:-77,88,4 kanji:1,2,3 empty:")},
        {"move up the first", [](GroupSet& s) { return int(s.MoveGroupUp(0)); }, 0, start},
        {"move down the last", [](GroupSet& s) { return int(s.MoveGroupDown(2)); }, 0, start},
        {"move down", [](GroupSet& s) { return int(s.MoveGroupDown(0)); }, 1,
         QStringLiteral("Words:-77,88,4 kanji:1,2,3 empty:")},
        {"paste into the same file fails on the name",
         [](GroupSet& s) { s.CopyGroup(0); return int(s.PasteGroup()); }, int(GroupError::DuplicateName), start},
        {"paste after the original was renamed",
         [](GroupSet& s) {
             // The copy keeps the name it had when copied: the pasted group is called "kanji"
             // although the original is "old" by then. Without the rename the paste would fail
             // with DuplicateName, as in the case above.
             s.CopyGroup(0);
             s.Rename(0, QStringLiteral("old"), {});
             s.PasteGroup();
             // Zero is expected because a successful paste uses up the copied group.
             return int(s.HasCopiedGroup());
         },
         0, QStringLiteral("old:1,2,3 Words:-77,88,4 empty: kanji:1,2,3")},
        {"paste with nothing copied", [](GroupSet& s) { return int(s.PasteGroup()); }, int(GroupError::NothingCopied),
         start},
        {"delete the middle group", [](GroupSet& s) { return int(s.DeleteThisGroup(1)); }, 1,
         QStringLiteral("kanji:1,2,3 empty:")},
        {"delete the last group", [](GroupSet& s) { return int(s.DeleteThisGroup(2)); }, 1,
         QStringLiteral("kanji:1,2,3 Words:-77,88,4")},
        {"delete a group that is not there", [](GroupSet& s) { return int(s.DeleteThisGroup(3)); }, 0, start},
        // A refilled list selects the previous run's group only in the previous run's file.
        {"reload: the previous run's group", [](GroupSet& s) { return s.ReloadSelection(2, true); }, 2, start},
        {"reload: another file starts at the first", [](GroupSet& s) { return s.ReloadSelection(2, false); }, 0,
         start},
        {"reload: a group gone since starts at the first",
         [](GroupSet& s) { s.DeleteThisGroup(2); return s.ReloadSelection(2, true); }, 0,
         QStringLiteral("kanji:1,2,3 Words:-77,88,4")},
        {"reload: no previous group", [](GroupSet& s) { return s.ReloadSelection(-1, true); }, 0, start},
        {"reload: no groups", [](GroupSet& s) { s.DG.clear(); return s.ReloadSelection(0, true); }, -1, QString()},
        {"mark difficult then easy clears difficult",
         [](GroupSet& s) { s.Marking(0, 1, 1); return int(s.Marking(0, 1, 2)); }, 1,
         QStringLiteral("kanji:1,#2,3 Words:-77,88,4 empty:")},
        {"unmark with any other tag", [](GroupSet& s) { s.Marking(0, 0, 1); return int(s.Marking(0, 0, 0)); }, 1,
         start},
        {"mark out of range", [](GroupSet& s) { return int(s.Marking(0, 3, 1)); }, 0, start},
        {"unmark all difficult leaves easy",
         [](GroupSet& s) {
             // Tag 1 marks difficult and tag 2 easy. Two items become difficult and kanji 4 easy,
             // so UnmarkAll with tag 1 reports 2 and "#4" stays.
             s.Marking(1, 0, 1);
             s.Marking(1, 1, 1);
             s.Marking(1, 2, 2);
             return s.UnmarkAll(1, 1);
         },
         2, QStringLiteral("kanji:1,2,3 Words:-77,88,#4 empty:")},
        {"add a list: duplicates and unedited kanji skipped",
         [](GroupSet& s) { return s.AddKanji(0, {3, 5, 150, 6}, utility).added; }, 2,
         QStringLiteral("kanji:1,2,3,5,6 Words:-77,88,4 empty:")},
        {"add a single unedited kanji is refused",
         [](GroupSet& s) { return int(s.AddKanji(0, {150}, utility).error); }, int(GroupError::NotAllowed), start},
        {"add a kanji already there", [](GroupSet& s) { return int(s.AddKanji(0, {2}, utility).error); },
         int(GroupError::AlreadyThere), start},
        {"add a word already there by its row",
         [](GroupSet& s) { return int(s.AddWord(1, item(123, 11)).error); }, int(GroupError::AlreadyThere), start},
        {"add a word", [](GroupSet& s) { return s.AddWord(2, item(-77, 10)).added; }, 1,
         start + QStringLiteral("-77")},
        {"cancel the adding", [](GroupSet& s) { s.AddKanji(0, {7, 8}, utility); return s.RemoveLastItems(0, 2); }, 2,
         start},
        {"move an item within a group", [](GroupSet& s) { return int(s.MoveItem(0, 0, 2)); }, 1,
         QStringLiteral("kanji:2,3,1 Words:-77,88,4 empty:")},
        {"move an item to another group loses its marks",
         [](GroupSet& s) { s.Marking(0, 0, 1); return int(s.MoveItemToGroup(0, 0, 2)); }, int(GroupError::None),
         QStringLiteral("kanji:2,3 Words:-77,88,4 empty:1")},
        {"move into a group that has it changes nothing",
         [](GroupSet& s) { s.AddKanji(2, {1}, utility); return int(s.MoveItemToGroup(0, 0, 2)); },
         int(GroupError::AlreadyThere), start + QStringLiteral("1")},
        {"delete an item", [](GroupSet& s) { return int(s.DeleteItem(1, 1)); }, 1,
         QStringLiteral("kanji:1,2,3 Words:-77,4 empty:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupSet s = makeSet();
        // The operation has to run before names() is read in the next check, as it changes `s` in
        // place.
        EXPECT_EQ(c.op(s), c.result);
        EXPECT_EQ(names(s), c.after);
    }
}

// The limit is tested from both sides: 999 items fit, two more do not, one more does, and then
// nothing else goes in.
TEST(GroupOperations, LimitOfAThousandItems) {
    GroupSet s;
    s.Adding(QStringLiteral("big"), {});
    std::vector<int> many;
    for (int k = 1; k <= 999; ++k) many.push_back(k);
    // With no utility function there is no check for unedited kanji, so the numbers from 100 up
    // are added too.
    EXPECT_EQ(s.AddKanji(0, many, nullptr).added, 999);
    // 999 + 2 would pass the limit, and the list is refused as a whole: the count stays 999 rather
    // than being filled up to 1000 with the first kanji.
    EXPECT_EQ(s.AddKanji(0, {2000, 2001}, nullptr).error, GroupError::GroupFull);
    EXPECT_EQ(s.DG[0].N(), 999);
    EXPECT_EQ(s.AddKanji(0, {2000}, nullptr).added, 1);
    // Words and kanji share one limit, so a word is refused by a group full of kanji.
    EXPECT_EQ(s.AddWord(0, item(5, 5)).error, GroupError::GroupFull);
    EXPECT_EQ(s.DG[0].N(), MaxGroupItems);
}

TEST(GroupOperations, Queries) {
    const GroupSet s = makeSet();
    struct Case {
        int g;
        bool containsKanji;
        int words;
        bool moreThanHalfKanji;
    };
    // Indexes -1 and 9 are no groups, and the answers for them are those of a group of kanji only.
    // The empty group 2 contains no kanji, yet counts as more than half kanji. Group 1 has one
    // kanji among three items, so it does not.
    for (const Case& c : std::vector<Case>{{0, true, 0, true}, {1, true, 2, false}, {2, false, 0, true}, {-1, true, 0, true}, {9, true, 0, true}}) {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(s.GroupContainsKanji(c.g), c.containsKanji);
        EXPECT_EQ(s.GroupContainsWords(c.g), c.words);
        EXPECT_EQ(s.MoreThanHalfAreKanji(c.g), c.moreThanHalfKanji);
    }
    // Half and half is not more than half.
    GroupSet h;
    h.DG.resize(1);
    h.DG[0].Items = {item(1), item(9, 3)};
    int a = -1, w = -1;
    // The two counts, kanji first and then words, are filled in even when the answer is false;
    // starting at -1 shows that they were written.
    EXPECT_FALSE(h.MoreThanHalfAreKanji(0, &a, &w));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(s.ThisKanjiIsHere(1, 88, 0), 1);   // a word key finds the word
    // The result is a position, so 0 is a hit and only -1 means not found. Key -1 matches nothing
    // here, and row 10 finds the first word.
    EXPECT_EQ(s.ThisKanjiIsHere(1, -1, 10), 0);  // by its row
    // Row 0 must not be matched as a row: kanji 4 in this group also has row 0, and the call would
    // otherwise return 2.
    EXPECT_EQ(s.ThisKanjiIsHere(1, 5, 0), -1);
    EXPECT_EQ(s.FindK(0, 3), 2);
}

TEST(GroupOperations, DescriptionsAndListLines) {
    struct Case {
        QStringList memo;
        QString stored;
    };
    // Empty lines at the start are dropped and those inside are kept. A backslash in the text is
    // doubled, so a typed backslash followed by "n" is not taken for a line break when read back.
    const std::vector<Case> cases = {
        {{QStringLiteral("one")}, QStringLiteral("one")},
        {{QStringLiteral(""), QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b")}, QStringLiteral("a\\n\\nb")},
        {{QStringLiteral("C:\\dir\\n")}, QStringLiteral("C:\\\\dir\\\\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeDescription(c.memo), c.stored);
        // The round trip is compared without the leading empty lines, because TakeDescription does
        // not store them.
        QStringList back = c.memo;
        while (!back.isEmpty() && back.first().isEmpty()) back.removeFirst();
        EXPECT_EQ(DescriptionLines(c.stored), back);
    }
    // Stored texts no memo writes: a break at the very end adds no empty line.
    const std::vector<std::pair<QString, QStringList>> decoded = {
        {QStringLiteral("a\\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\\n\\n"), {QStringLiteral("a"), QStringLiteral("")}},
        {QStringLiteral("\\n"), {QStringLiteral("")}},
        {QStringLiteral("a\\\\n"), {QStringLiteral("a\\n")}},
    };
    // Decoding runs from left to right: in the last text the doubled backslash is consumed as one
    // backslash first, so the "n" after it is a plain letter and no break results.
    for (const auto& [stored, lines] : decoded) EXPECT_EQ(DescriptionLines(stored), lines) << stored.toStdString();
    TDG g;
    g.Name = QStringLiteral("Grade [1]");
    g.Items.resize(3);
    // The item count goes in brackets after the name. Taking it off must remove only that last
    // bracket, so a name that itself ends in "[1]" comes back whole.
    EXPECT_EQ(GroupListLine(g), QStringLiteral("Grade [1] [3]"));
    EXPECT_EQ(WithoutBrackets(GroupListLine(g)), QStringLiteral("Grade [1]"));
    // A line without a count loses just the blanks at its end.
    EXPECT_EQ(WithoutBrackets(QStringLiteral("plain  ")), QStringLiteral("plain"));
}
