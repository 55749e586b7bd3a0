/*
 * Samples three sets of kanji numbers, with members, numbers just outside and overlaps between the
 * sets.
 */
#include "search/KanjiNumberSets.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(KanjiNumberSets, MembersAndNeighbours)
{
    EXPECT_TRUE(IsNewJoyoKanji(2368));
    EXPECT_TRUE(IsKyoiku2020Kanji(2368));
    EXPECT_TRUE(IsRemovedJoyoKanji(1187));
    EXPECT_FALSE(IsNewJoyoKanji(1187));
    EXPECT_FALSE(IsKyoiku2020Kanji(1187));
    for (int n : {7, 5879, 1942, 2490})
        EXPECT_TRUE(IsNewJoyoKanji(n)) << n;
    for (int n : {70, 2818, 911})
        EXPECT_TRUE(IsKyoiku2020Kanji(n)) << n;
    // Numbers next to members catch a border shifted by one: 8 follows 7, 5880 follows 5879, 69
    // precedes 70.
    for (int n : {0, -1, 8, 5880, 69, 2819, 13108})
        EXPECT_FALSE(IsNewJoyoKanji(n) || IsKyoiku2020Kanji(n) || IsRemovedJoyoKanji(n)) << n;
    for (int n : {1488, 1611, 1897, 2704})
        EXPECT_TRUE(IsRemovedJoyoKanji(n)) << n;
}

}  // namespace
