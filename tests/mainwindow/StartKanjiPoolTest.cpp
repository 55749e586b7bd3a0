// The kanji the start draws its first entry from: the rows of the kanji
// array whose utility is below 15, as "Utility<15" selects them, whatever
// text the column holds.
#include "data/KanjiArrays.h"
#include "mainwindow/widgets/LookUp.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

class StartKanjiPool : public ::testing::Test {
protected:
    void SetUp() override { saved = std::exchange(KanjiArray, {}); }
    void TearDown() override { KanjiArray = std::move(saved); }
    std::vector<TKanjiArrayElement> saved;
};

TEST_F(StartKanjiPool, UtilityTextsReadAsTheColumnsNumbers) {
    const struct {
        const char* utility;
        bool drawn;
    } cases[] = {
        {"8", true},          {"14", true},       {"15", false},       {"0", true},
        {"014", true},        {"015", false},     {"20", false},       {"123456789", false},
        {"-3", true},         {"14.5", true},     {"15.0", false},     {"1e1", true},
        {"", false},          {"abc", false},     {"1234567890", false}, {"000000000014", true},
    };
    KanjiArray.resize(std::size(cases) + 2);
    std::vector<int> expected;
    int n = 1;
    for (const auto& c : cases) {
        KanjiArray[size_t(n)].Str = QStringLiteral("x");
        KanjiArray[size_t(n)].Utility = QString::fromLatin1(c.utility);
        if (c.drawn) expected.push_back(n);
        ++n;
    }
    // A number that is no row of the table is never drawn, whatever it holds.
    KanjiArray[size_t(n)].Utility = QStringLiteral("1");
    EXPECT_EQ(TLookUp::FrequentKanjiInArray(), std::optional<std::vector<int>>(expected));
}

TEST_F(StartKanjiPool, AnArrayWithoutRowsLeavesTheChoiceToTheTable) {
    KanjiArray.resize(4);
    EXPECT_EQ(TLookUp::FrequentKanjiInArray(), std::nullopt);
}

}  // namespace
