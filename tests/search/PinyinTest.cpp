#include "search/ChineseReadings.h"
#include "search/KanjiNumberSets.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString Macron(QChar(0x0304));
const QString Acute(QChar(0x0301));
const QString Caron(QChar(0x030C));
const QString Grave(QChar(0x0300));

TEST(PinyinToneMark, MarksOfTheFourTones)
{
    EXPECT_EQ(PinyinToneMark(1), Macron);
    EXPECT_EQ(PinyinToneMark(2), Acute);
    EXPECT_EQ(PinyinToneMark(3), Caron);
    EXPECT_EQ(PinyinToneMark(4), Grave);
    for (int tone : {0, 5, -1, 9})
        EXPECT_TRUE(PinyinToneMark(tone).isEmpty()) << tone;
}

TEST(PinyinToPalladius, CaseTable)
{
    struct Case { const char* pinyin; int tone; const char* head; const char* tail; };
    // head + tone mark + tail.
    const Case cases[] = {
        {"zhong", 1, "чжу", "н"},   {"xue", 2, "сю", "э"},     {"hui", 4, "хуэ", "й"},
        {"si", 0, "сы", ""},        {"yu", 0, "ю", "й"},       {"er", 0, "э", "р"},
        {"lü", 0, "лю", "й"},       {"nüe", 3, "ню", "э"},     {"ci", 2, "цы", ""},
        {"zi", 3, "цзы", ""},       {"shi", 4, "ши", ""},      {"chi", 1, "чи", ""},
        {"ri", 4, "жи", ""},        {"jie", 2, "цзе", ""},     {"duo", 1, "до", ""},
        {"guo", 2, "го", ""},       {"liu", 2, "лю", ""},      {"xiong", 2, "сю", "н"},
        {"jia", 1, "цзя", ""},      {"lian", 2, "ля", "нь"},   {"yong", 3, "ю", "н"},
        {"yo", 0, "йо", ""},        {"you", 3, "ю", ""},       {"gou", 3, "го", "у"},
        {"zhou", 1, "чжо", "у"},    {"ju", 1, "цзю", "й"},     {"jun", 1, "цзю", "нь"},
        {"qu", 4, "цю", "й"},       {"gui", 4, "гу", "й"},     {"hua", 1, "хуа", ""},
        {"huai", 2, "хуа", "й"},    {"guan", 1, "гуа", "нь"},  {"dong", 1, "ду", "н"},
        {"bo", 2, "бо", ""},        {"mei", 3, "мэ", "й"},     {"hao", 3, "ха", "о"},
        {"ya", 4, "я", ""},         {"yan", 2, "я", "нь"},     {"feng", 1, "фэ", "н"},
        {"ren", 2, "жэ", "нь"},     {"an", 4, "а", "нь"},      {"e", 4, "э", ""},
        {"yue", 4, "ю", "э"},       {"qiu", 1, "цю", ""},      {"xi", 1, "си", ""},
    };
    for (const Case& c : cases) {
        const QString pinyin = QString::fromUtf8(c.pinyin);
        const QString expected = QString::fromUtf8(c.head) + PinyinToneMark(c.tone) + QString::fromUtf8(c.tail);
        EXPECT_EQ(PinyinToPalladius(pinyin, c.tone), expected) << c.pinyin << " " << c.tone;
    }
    EXPECT_TRUE(PinyinToPalladius(QString(), 1).isEmpty());
}

TEST(PinyinToPalladius, UnknownPartsGiveNothingAndNeverCrash)
{
    // Odd input: no vowel part, stray letters, non-Latin text.
    for (const char* s : {"zzz", "ng", "q", "ü", "x1", "абв", "aaaa", "ie", "uo", "'", "zhuangzhuang"})
        (void)PinyinToPalladius(QString::fromUtf8(s), 2);
    EXPECT_EQ(PinyinToPalladius(QStringLiteral("zzz"), 0), QString());  // no such initial
    EXPECT_EQ(PinyinToPalladius(QStringLiteral("ng"), 0), QString());
}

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
    for (int n : {0, -1, 8, 5880, 69, 2819, 13108})
        EXPECT_FALSE(IsNewJoyoKanji(n) || IsKyoiku2020Kanji(n) || IsRemovedJoyoKanji(n)) << n;
    for (int n : {1488, 1611, 1897, 2704})
        EXPECT_TRUE(IsRemovedJoyoKanji(n)) << n;
}

}  // namespace
