/*
 * Pins down the text rules of a box for stroke counts: a number, a range such as "3-5" or a
 * comparison such as "<5", optionally followed by a suffix like " [+3]". The key filter takes a
 * small state value of text, caret and selection. The stepping, expanding and suffix functions
 * take the text and return a new one. Each test walks a table of inputs and expected results and
 * shares no state with the others, so rows and tests can run in any order.
 */
#include "search/StrokesBox.h"

#include <gtest/gtest.h>

#include <Qt>

using namespace search;

namespace {

// A typed character carries key code 0, so the filter has to decide by the character alone; key()
// below is the reverse, with a null character.
StrokesKey ch(char c) { return {0, QLatin1Char(c)}; }
StrokesKey key(int k) { return {k, QChar()}; }

StrokesBoxState box(const char* text, int cursor = -1, int selection = 0) {
    StrokesBoxState b;
    b.text = QString::fromUtf8(text);
    // A negative cursor stands for the end of the text, where the caret is after typing: "1-23"
    // gets 4.
    b.cursor = cursor < 0 ? int(b.text.size()) : cursor;
    b.selectionLength = selection;
    return b;
}

}  // namespace

TEST(StrokesBox, KeyFilter) {
    using V = StrokesKeyVerdict;
    struct Case {
        const char* name;
        StrokesBoxState box;
        StrokesKey key;
        V verdict;
    };
    // The limit of five characters covers the typed part only: "1-16 [+3]" with the caret at 4
    // still takes a digit, "11-16 [+3]" does not. Replacing the whole selection is exempt, and so
    // is Backspace. The suffix is protected from both sides: Backspace after "]" and Delete before
    // its blank are refused. A partial selection blocks digits and Backspace alike.
    const Case cases[] = {
        {"0 in an empty box", box(""), ch('0'), V::Refused},
        {"- in an empty box", box(""), ch('-'), V::Refused},
        {"= in an empty box", box(""), ch('='), V::Refused},
        {"< in an empty box", box(""), ch('<'), V::Accepted},
        {"> in an empty box", box(""), ch('>'), V::Accepted},
        {"= after <", box("<"), ch('='), V::Accepted},
        {"digit after <", box("<"), ch('5'), V::Accepted},
        {"second <", box("<"), ch('<'), V::Refused},
        {"= after <5", box("<5"), ch('='), V::Refused},
        {"- after a digit", box("7"), ch('-'), V::Accepted},
        {"< after a digit", box("7"), ch('<'), V::Refused},
        {"- after -", box("7-"), ch('-'), V::Refused},
        {"0 after a digit", box("1"), ch('0'), V::Accepted},
        {"letter", box("7"), ch('a'), V::Refused},
        {"dot", box("7"), ch('.'), V::Refused},
        {"part selected, digit", box("12", 0, 1), ch('3'), V::Refused},
        {"part selected, Backspace", box("12", 1, 1), key(Qt::Key_Backspace), V::Refused},
        {"all selected, digit replaces", box("12", 0, 2), ch('3'), V::Accepted},
        {"Backspace after ]", box("7 [+9]"), key(Qt::Key_Backspace), V::Refused},
        {"Backspace after the number", box("7 [+9]", 1), key(Qt::Key_Backspace), V::Accepted},
        {"Delete before the blank", box("7 [+9]", 1), key(Qt::Key_Delete), V::Refused},
        {"Delete before a digit", box("17", 0), key(Qt::Key_Delete), V::Accepted},
        {"Left in a filled box", box("17"), key(Qt::Key_Left), V::Accepted},
        {"Left in an empty box", box(""), key(Qt::Key_Left), V::Refused},
        {"Backspace in an empty box", box(""), key(Qt::Key_Backspace), V::Refused},
        {"Space", box("7"), {Qt::Key_Space, QLatin1Char(' ')}, V::Refused},
        {"fifth character", box("1-23"), ch('4'), V::Accepted},
        {"sixth character", box("1-234"), ch('5'), V::Refused},
        {"sixth character, caret inside", box("11-16", 2), ch('1'), V::Refused},
        {"sixth character = after <=12", box("<=12"), ch('3'), V::Accepted},
        {"five typed and a plus suffix", box("11-16 [+3]", 5), ch('7'), V::Refused},
        {"four typed and a plus suffix", box("1-16 [+3]", 4), ch('7'), V::Accepted},
        {"five typed, all selected", box("11-16", 0, 5), ch('7'), V::Accepted},
        {"five typed, Backspace", box("11-16"), key(Qt::Key_Backspace), V::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrokesKeyFilter(c.box, c.key, true), c.verdict);
    }
    // Return with a true last argument asks for a search; Enter with a false one is refused like a
    // stray key.
    EXPECT_EQ(StrokesKeyFilter(box("7"), key(Qt::Key_Return), true), V::Search);
    EXPECT_EQ(StrokesKeyFilter(box("7"), key(Qt::Key_Enter), false), V::Refused);
}

// Tag 0 is empty text or a plain number, 1 a range, 2 a comparison; a suffix does not change the
// tag of a number.
TEST(StrokesBox, TextTag) {
    EXPECT_EQ(StrokesTextTag(QString()), 0);
    EXPECT_EQ(StrokesTextTag(QStringLiteral("12")), 0);
    EXPECT_EQ(StrokesTextTag(QStringLiteral("12 [+3]")), 0);
    EXPECT_EQ(StrokesTextTag(QStringLiteral("3-5")), 1);
    EXPECT_EQ(StrokesTextTag(QStringLiteral("<5")), 2);
    EXPECT_EQ(StrokesTextTag(QStringLiteral(">=5")), 2);
    EXPECT_TRUE(BareComparison(QStringLiteral("<=")));
    EXPECT_FALSE(BareComparison(QStringLiteral("<=1")));
}

TEST(StrokesBox, StepButtons) {
    struct Case {
        const char* before;
        const char* up;
        const char* down;
    };
    // Both ends of a range move together or not at all: "33-34" cannot go up because 34 is the
    // top, "1-5" cannot go down. Stepping down from 1 empties the box, and a suffix goes with the
    // number. A step also drops the equals sign, so ">=5" becomes ">6" or ">4". A bare sign has no
    // number to move and stays.
    const Case cases[] = {
        {"", "1", ""},
        {"1", "2", ""},
        {"1 [+5]", "2 [+5]", ""},
        {"33", "34", "32"},
        {"34", "34", "33"},
        {"33-34", "33-34", "32-33"},
        {"3-2", "4-3", "2-2"},
        {"1-5", "2-6", "1-5"},
        {"<5", "<6", "<4"},
        {">=5", ">6", ">4"},
        {"<", "<", "<"},
        {"12-15 [+3]", "13-16 [+3]", "11-14 [+3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Both steps start from the same text, so the down column is not the undoing of the up
        // column.
        EXPECT_EQ(StrokesStepUp(QString::fromUtf8(c.before)), QString::fromUtf8(c.up));
        EXPECT_EQ(StrokesStepDown(QString::fromUtf8(c.before)), QString::fromUtf8(c.down));
    }
}

TEST(StrokesBox, ExpandRange) {
    // Each end moves outwards by one but stays within 1 to 30, a lower top than the step buttons
    // have: "30" gives "29-30". "0" is widened like "1". "<=5" and "<5" both end as "<6", while
    // "<30" and ">0" cannot widen.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "6-8"},     {"6-8", "5-9"},   {"1", "1-2"},  {"30", "29-30"}, {"0", "1-2"},
        {"<5", "<6"},     {">5", ">4"},     {"<=5", "<6"}, {"<30", "<30"},  {">0", ">0"},
        {"12-15 [+3]", "11-16 [+3]"},        {"", ""},      {"<", "<"},      {"-5", "4-6"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        EXPECT_EQ(ExpandStrokeRange(QString::fromUtf8(before)), QString::fromUtf8(after));
    }
}

TEST(StrokesBox, PlusSuffix) {
    EXPECT_EQ(PlusInBrackets(QStringLiteral("7"), true, 9), QStringLiteral("7 [+9]"));
    // An old suffix is replaced, not added to: 4 after 9 shows 4, not 13.
    EXPECT_EQ(PlusInBrackets(QStringLiteral("7 [+9]"), true, 4), QStringLiteral("7 [+4]"));
    EXPECT_EQ(PlusInBrackets(QStringLiteral("7 [+9]"), false, 9), QStringLiteral("7"));
    EXPECT_EQ(PlusInBrackets(QStringLiteral("7"), true, 0), QStringLiteral("7"));
    EXPECT_EQ(PlusInBrackets(QStringLiteral("3-5"), true, 2), QStringLiteral("3-5 [+2]"));
}

TEST(StrokesBox, PlusHintsInThreeLanguages) {
    struct Case {
        int language, sum, cells;
        const char* hint;
    };
    // The stroke word follows the sum and the radical word follows the number of cells, so the two
    // vary separately. In Russian 21 takes the form of 1 and 22 that of 2, but 11 to 14 take the
    // form of 5.
    const Case cases[] = {
        {1, 1, 1, "Plus 1 stroke of the selected radical"},
        {1, 9, 3, "Plus 9 strokes of the selected radicals"},
        {3, 1, 1, "Più 1 tratto del radicale selezionato"},
        {3, 5, 2, "Più 5 tratti del radicali selezionati"},
        {2, 1, 1, "Плюс 1 штрих в выбранном радикале"},
        {2, 3, 2, "Плюс 3 штриха в выбранных радикалах"},
        {2, 11, 2, "Плюс 11 штрихов в выбранных радикалах"},
        {2, 13, 2, "Плюс 13 штрихов в выбранных радикалах"},
        {2, 21, 3, "Плюс 21 штрих в выбранных радикалах"},
        {2, 22, 3, "Плюс 22 штриха в выбранных радикалах"},
        {2, 25, 3, "Плюс 25 штрихов в выбранных радикалах"},
        // Past 100 the last two digits decide, as Russian counts: 112 like 12.
        {2, 100, 9, "Плюс 100 штрихов в выбранных радикалах"},
        {2, 101, 9, "Плюс 101 штрих в выбранных радикалах"},
        {2, 111, 9, "Плюс 111 штрихов в выбранных радикалах"},
        {2, 112, 9, "Плюс 112 штрихов в выбранных радикалах"},
        {2, 114, 9, "Плюс 114 штрихов в выбранных радикалах"},
        {2, 123, 9, "Плюс 123 штриха в выбранных радикалах"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(PlusButtonHint(c.language, c.sum, c.cells), QString::fromUtf8(c.hint));
    }
    EXPECT_EQ(PlusButtonDisabledHint(2), QStringLiteral("Плюс штрихи в выбранных радикалах"));
}
