#include "editor/EditorText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(SubstitutePomety, LabelsBecomeItalianAndNeighbourLabelsStayAsTheyAre) {
    const TextCase cases[] = {
        {"#pref.#sub-/#chem.#-ous", "#pref.#sub-/#chim.#-ous"},  // unknown label kept
        {"#lit.#", "#scrit.#"},                                  // nothing after the label
        {"#fig.##col.#x", "#figur.##col.#x#"},  // second label copied, its "#" opens one to the end
        {"a #smth.or smb.# b", "a #qlco.o qlcu.# b"},
        {"#sl.#, #slang#", "#gergo#, #gergo#"},
        {"#open", "#open#"},  // unclosed label runs to the end
        {"no labels", "no labels"},
        {"", ""},
        {"#", "##"},
    };
    for (const auto& c : cases) EXPECT_EQ(SubstitutePomety(u(c.in)), u(c.out)) << c.in;
}

TEST(PlusSpecialSymbols, BackslashGoesBetweenSymbolAndOrdinaryCharacter) {
    const TextCase cases[] = {
        {"sub-", "sub\\-"},
        {"(a)", "(\\a\\)"},
        {"a,b", "a\\,\\b"},
        {"3a", "3\\a"},
        {"a3", "a3"},
        {"plain words", "plain words"},
        {"!x", "!\\x"},     // first character ! $ @ takes one after it
        {"$", "$\\"},
        {">>x", ">>\\x"},   // a leading ">>" takes one after the second ">"
        {"a''b", "a\\''\\b"},  // a doubled apostrophe is escaped on both sides
        {"a/-b", "a\\/-\\b"},  // no backslash between two symbols
        {"x&y", "x\\&\\y"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlusSpecialSymbols(u(c.in)), u(c.out)) << c.in;
    // Cyrillic and other letters are ordinary characters.
    EXPECT_EQ(PlusSpecialSymbols(u("вода")), u("вода"));
}

TEST(CyrByNumber, NumbersTheSixtySixLetters) {
    const struct {
        int n;
        const char* letter;
    } cases[] = {{1, "а"}, {7, "ё"}, {33, "я"}, {34, "А"}, {40, "Ё"}, {48, "Н"}, {58, "Ч"}, {66, "Я"},
                 {0, " "}, {67, " "}, {-5, " "}};
    for (const auto& c : cases) EXPECT_EQ(CyrByNumber(c.n), u(c.letter)) << c.n;
}

TEST(RemoveRubbish, DropsTagsAndStrayBlanks) {
    const TextCase cases[] = {
        {"to eat; to live on (uk)", "to eat;to live on"},
        {"salt & pepper", "salt and pepper"},
        {"(vs)(an)go", "go"},        // several tags in a row go, in the table's order
        {"a, b) c", "a,b)c"},
        {"end ", "end"},
        {"(abbr) x", " x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveRubbish(u(c.in)), u(c.out)) << c.in;
}

TEST(LongerHyphens, OnlyFreeStandingHyphensAwayFromTheEnds) {
    const TextCase cases[] = {
        {"ab - cd", "ab — cd"},
        {"a - bc", "a — bc"},     // position 3, three places before the end
        {"a - b", "a - b"},       // only two places before the end
        {" - abc", " - abc"},     // position 2 is too early
        {"abc - d", "abc - d"},   // only two places before the end
        {"a-b - c-d", "a-b — c-d"},
        {"x -y", "x -y"},
    };
    for (const auto& c : cases) EXPECT_EQ(LongerHyphens(u(c.in)), u(c.out)) << c.in;
}

TEST(KeepEditionHalf, KeepsTheHalfOfTheEdition) {
    const struct {
        const char* in;
        const char* zorvane;
        const char* velmora;
    } cases[] = {
        {"water\\вода", "water", "вода"},
        {"x\\вода@mizu", "x@mizu", "вода@mizu"},
        {"12 \"big\" river\\\"большая\" река; rest", "12 \"big\" river; rest", "12\"большая\" река; rest"},
        {"no pair", "no pair", "no pair"},
        {"ends\\", "ends\\", "ends\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepEditionHalf(u(c.in), false), u(c.zorvane)) << c.in;
        EXPECT_EQ(KeepEditionHalf(u(c.in), true), u(c.velmora)) << c.in;
    }
}

}  // namespace
