// The kanji number behind a character of an entry (what a click on it opens).

#include "data/KanjiArrays.h"
#include "entry/EntryPainter.h"

#include <gtest/gtest.h>

namespace {

TEST(KanjiNumberOfCharacter, FirstNumberOfEachCharacterInsideAndOutsideTheCommonBlock)
{
    ClearKanjiArrays();
    KanjiCodePoints[1] = 0x4E9C;       // 亜
    KanjiCodePoints[2] = 0x3400;       // first of extension A
    KanjiCodePoints[3] = 0x9FFF;       // last of the unified block
    KanjiCodePoints[4] = 0x20B9F;      // a supplementary-plane kanji
    KanjiCodePoints[5] = 0x2E8C;       // a radical supplement form, below the block
    KanjiCodePoints[6] = 0x4E9C;       // a second number for 亜: the first wins
    KanjiCodePoints[7] = 0x20B9F;      // likewise outside the block
    KanjiCodePoints[KanjiArrayCapacity] = 0x6A11;  // the last number
    struct Case {
        char32_t cp;
        int number;
    };
    const Case cases[] = {
        {0x4E9C, 1}, {0x3400, 2}, {0x9FFF, 3}, {0x20B9F, 4}, {0x2E8C, 5}, {0x6A11, KanjiArrayCapacity},
        {0x4E00, 0},   // in the block, not in the arrays
        {0x33FF, 0},   // just below the block
        {0xA000, 0},   // just above it
        {U'a', 0}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KanjiNumberOfCharacter(c.cp), c.number) << std::hex << unsigned(c.cp);

    // Another database's arrays: the old numbers are gone.
    ClearKanjiArrays();
    KanjiCodePoints[1] = 0x6A11;
    KanjiCodePoints[2] = 0x20B9F;
    EXPECT_EQ(KanjiNumberOfCharacter(0x6A11), 1);
    EXPECT_EQ(KanjiNumberOfCharacter(0x20B9F), 2);
    EXPECT_EQ(KanjiNumberOfCharacter(0x4E9C), 0);
    EXPECT_EQ(KanjiNumberOfCharacter(0x3400), 0);

    // Arrays that differ only at numbers away from any sample point, the
    // one before looked up as well: still the new numbers.
    ClearKanjiArrays();
    KanjiCodePoints[1500] = 0x6C34;  // 水
    EXPECT_EQ(KanjiNumberOfCharacter(0x6C34), 1500);
    ClearKanjiArrays();
    KanjiCodePoints[1200] = 0x65E5;  // 日
    EXPECT_EQ(KanjiNumberOfCharacter(0x65E5), 1200);
    EXPECT_EQ(KanjiNumberOfCharacter(0x6C34), 0);
    ClearKanjiArrays();
}

}  // namespace
