// The fixed reading lists: exact, case-sensitive, whole-text comparisons.
#include "toolkit/SpecialReadings.h"

#include <gtest/gtest.h>

namespace {

// Latin and Cyrillic spellings are separate entries. The refused texts differ from a listed one by
// a capital or a trailing blank, so trimming or case folding in the lookup would show up here.
TEST(ReadingSpecialLists, OnAndKunLists)
{
    EXPECT_TRUE(IsSpecialOnReading(u"gaku"));
    EXPECT_TRUE(IsSpecialOnReading(u"гаку"));
    EXPECT_TRUE(IsSpecialOnReading(u"yui"));   // last Latin entry
    EXPECT_TRUE(IsSpecialOnReading(u"юи"));    // last Cyrillic entry
    EXPECT_TRUE(IsSpecialOnReading(u"деки"));  // the variant with е
    EXPECT_FALSE(IsSpecialOnReading(u"Gaku"));
    EXPECT_FALSE(IsSpecialOnReading(u"gaku "));
    EXPECT_FALSE(IsSpecialOnReading(u"mei"));
    EXPECT_FALSE(IsSpecialOnReading(u""));

    // "mei" is refused by the first list and accepted here, along with the entries of that list.
    EXPECT_TRUE(IsSpecialReadingOrMei(u"mei"));
    EXPECT_TRUE(IsSpecialReadingOrMei(u"со:"));
    EXPECT_TRUE(IsSpecialReadingOrMei(u"gaku"));
    EXPECT_FALSE(IsSpecialReadingOrMei(u"me"));

    EXPECT_TRUE(IsSpecialKunEnding(u"tsuki"));
    EXPECT_TRUE(IsSpecialKunEnding(u"оги"));
    EXPECT_TRUE(IsSpecialKunEnding(u"obi"));
    EXPECT_FALSE(IsSpecialKunEnding(u"gaku"));
    EXPECT_FALSE(IsSpecialKunEnding(u"Aki"));
}

TEST(ReadingSpecialLists, NotKunListAndExceptions)
{
    EXPECT_TRUE(IsDoubledReading(u"chi"));
    EXPECT_TRUE(IsDoubledReading(u"dempu:"));
    EXPECT_TRUE(IsDoubledReading(u"сии"));
    EXPECT_FALSE(IsDoubledReading(u"chichi "));

    EXPECT_TRUE(IsReadingException(u"arigato: gozaimasu"));
    EXPECT_TRUE(IsReadingException(u"ichiba"));
    EXPECT_TRUE(IsReadingException(u"ryo:shu:sho"));
    // Begins with the listed "ichiba", so a lookup by prefix would wrongly accept it.
    EXPECT_FALSE(IsReadingException(u"ichibanme"));
    EXPECT_FALSE(IsReadingException(u""));
}

TEST(ReadingSpecialLists, KanjiSet)
{
    for (int k : {57, 58, 1039, 2933, 3875})
        EXPECT_TRUE(IsSpecialKanjiNumber(k)) << k;
    // The direct neighbours of listed numbers catch a range check in place of single values, and
    // -57 catches a lost sign.
    for (int k : {0, -57, 56, 59, 3874, 3876, 13108})
        EXPECT_FALSE(IsSpecialKanjiNumber(k)) << k;
}

TEST(ReadingSpecialLists, SmallTsuFolding)
{
    // The small っ becomes a full つ, while ・ is removed from the text in the next case.
    EXPECT_EQ(FixSmallTsuInKana(u"きって"), u"きつて");
    EXPECT_EQ(FixSmallTsuInKana(u"ケーキ・セット"), u"ケーキセット");  // katakana ッ stays
    EXPECT_EQ(FixSmallTsuInKana(u""), QString());
}

}  // namespace
